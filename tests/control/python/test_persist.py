# test_persist.py - the chart archive as a script host keeps it: the bytes
# of a fresh control, the same bytes in a stream, a chart file, a compound
# file (read back by olefile) and a property bag, and chart files with the
# untrusted-caller rule and a failing disk.
import os
import resource
import signal
import struct

import olefile
import pytest

import qel3d
from conftest import PROGID, reset_members, surface_of

CONTROL_CLSID = "BBFE3130-FC0E-40DA-B4E0-26C07D7D9B05"


# A fresh 200 x 200 control: version, revision, ChartID, extent (HIMETRIC),
# stock properties, the members, then IsDoubleBuffered, PreviewMethod,
# AllowUserChanges, UseTrueType, FontRotation and an empty
# PropertyPageHelpfile.
FRESH = bytes.fromhex("00000800 0700 0b") + b"JX_CHART.3D" + bytes.fromhex(
    "ac140000 ac140000 00000000") + reset_members() + bytes.fromhex("01 0000 01 00 0200 00")


def fresh_of(control):
    """FRESH with the chart's elevation data holding the default surface."""
    return (FRESH[:30] + reset_members(surface=surface_of(control)) +
            FRESH[30 + len(reset_members()):])


def new_control():
    control = qel3d.Dispatch(PROGID)
    qel3d.init_new(control)
    return control


def unusual(control):
    control.IsDoubleBuffered = False
    control.PreviewMethod = 100
    control.AllowUserChanges = False
    control.UseTrueType = True
    control.FontRotation = 1
    control.PropertyPageHelpfile = "help.chm"


def test_every_form_carries_the_same_archive(registry, tmp_path):
    control = new_control()
    assert len(FRESH) == 38 + len(reset_members())
    assert qel3d.save_stream(control, False) == fresh_of(control)

    unusual(control)
    saved = qel3d.save_stream(control, False)
    path = str(tmp_path / "chart.vk3")
    assert control.Save(path) is True
    with open(path, "rb") as f:
        assert f.read() == saved
    other = new_control()
    assert other.Load(path) is True
    assert qel3d.save_stream(other, False) == saved
    assert other.Save(path) is True                 # save, load, save: the same bytes
    with open(path, "rb") as f:
        assert f.read() == saved

    storage = str(tmp_path / "chart.stg")
    qel3d.save_storage(control, storage)
    with olefile.OleFileIO(storage) as ole:
        assert ole.root.clsid == CONTROL_CLSID
        assert ole.listdir() == [["Contents"]]
        assert ole.openstream("Contents").read() == saved

    bag = qel3d.PropertyBag()
    qel3d.save_bag(control, bag)
    for key, value in (("_Version", 0x00080000), ("_Revision", 7), ("_ExtentX", 5292), ("_ExtentY", 5292),
                       ("_StockProps", 0), ("DataPath", "")):
        assert bag[key] == value, key
    blob = bytes(bag["ControlProperties"])
    assert struct.unpack_from("<I", blob)[0] == len(saved)
    assert blob[4:] == saved
    from_bag = qel3d.Dispatch(PROGID)
    qel3d.load_bag(from_bag, bag)
    assert qel3d.save_stream(from_bag, False) == saved


def test_bags_refuse_blobs_longer_than_they_hold(registry):
    control = new_control()
    unusual(control)
    before = qel3d.save_stream(control, False)
    bag = qel3d.PropertyBag()
    bag["_Version"] = 0x00080000
    bag["ControlProperties"] = struct.pack("<I", 1000) + FRESH
    with pytest.raises(qel3d.ComError):
        qel3d.load_bag(control, bag)
    assert qel3d.save_stream(control, False) == before


def test_scripts_of_a_page_can_neither_write_nor_read_local_files(registry, tmp_path):
    writer = new_control()
    unusual(writer)
    path = tmp_path / "chart.vk3"
    assert writer.Save(str(path)) is True

    control = new_control()
    qel3d.set_safety(control, 1, 1)
    before = qel3d.save_stream(control, False)
    target = tmp_path / "never.vk3"
    assert control.Save(str(target)) is False
    assert not target.exists()
    assert control.Load(str(path)) is False
    for url in (str(path), "file://" + str(path)):
        assert control.LoadURL(url) is False
        control.DataPath = url
        assert control.DataPath == ""
    assert qel3d.save_stream(control, False) == before


def test_a_failing_write_leaves_the_old_file_as_it_was(registry, tmp_path):
    control = new_control()
    path = tmp_path / "chart.vk3"
    assert control.Save(str(path)) is True
    old = path.read_bytes()
    unusual(control)
    # Writes past 10 bytes fail (the disk is "full"); nothing may be lost.
    soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    handler = signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (10, hard))
    try:
        saved = control.Save(str(path))
    finally:
        resource.setrlimit(resource.RLIMIT_FSIZE, (soft, hard))
        signal.signal(signal.SIGXFSZ, handler)
    assert saved is False
    assert path.read_bytes() == old
    assert sorted(os.listdir(tmp_path)) == ["chart.vk3"]   # no temporary file left
    assert control.Save(str(path)) is True
    assert path.read_bytes() != old


def test_reset_and_the_gated_defaults_of_old_files(registry, tmp_path):
    control = new_control()
    unusual(control)
    control.Reset()
    assert qel3d.save_stream(control, False) == fresh_of(control)
    # A 1.0 file: no revision, no ChartID, only IsDoubleBuffered of the
    # control's own values; everything later is at its reset value.
    unusual(control)
    old = struct.pack("<Iiii", 0x00010000, 5292, 5292, 0) + reset_members((1, 0, 0)) + struct.pack("<B", 0)
    path = tmp_path / "old.vk3"
    path.write_bytes(old)
    assert control.Load(str(path)) is True
    assert (control.IsDoubleBuffered, control.PreviewMethod, control.AllowUserChanges, control.UseTrueType,
            control.FontRotation, control.PropertyPageHelpfile) == (False, 0, True, False, 2, "")
