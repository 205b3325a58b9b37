# conftest.py - what the control's Python tests share: the control
# registered in design form (its full path) into a registry file of the
# test's own by the registration tool, and a check that nothing was left
# behind. Tests make their controls themselves (qel3d.Dispatch(PROGID)),
# as a script does, so the check sees them go.
import gc
import os
import struct
import subprocess

import pytest

import qel3d

PROGID = "QvVirez3U8.Control.1"
LIBRARY = os.environ["QEL3D_CONTROL_LIBRARY"]
REGSVR = os.environ["QEL3D_REGSVR"]
SOURCE = "Quendravolix Chart 8.0 3D"


def error_code(code, base=10000):
    """The HRESULT of error `code` raised by an object with a control."""
    return 0x800A0000 | ((base + code) & 0xFFFF)


@pytest.fixture(scope="session")
def registered(tmp_path_factory):
    path = tmp_path_factory.mktemp("control") / "registry.txt"
    env = dict(os.environ, QEL3D_REGISTRY=str(path))
    done = subprocess.run([REGSVR, "/design", LIBRARY], env=env, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return path


@pytest.fixture
def registry(registered, monkeypatch):
    path = registered
    monkeypatch.setenv("QEL3D_REGISTRY", str(path))
    gc.collect()
    before = qel3d.live_counts()
    yield path
    gc.collect()
    qel3d.free_unused_libraries()
    assert qel3d.live_counts() == before


def reset_members(version=(8, 0, 7)):
    """The members' slices of a reset chart as a writer of `version` put
    them: chart area, the control's border and interior, header, footer
    and legend (the classes there so far; the others' slices are still
    empty)."""
    border = struct.pack("<hi", 0, 2)
    image = ((struct.pack("<?h", False, 1) + b"\x00" if version >= (5, 0, 1) else b"")
             + (struct.pack("<?", False) if version >= (5, 255, 0) else b"")     # HasMinimumSize
             + (struct.pack("<?", False) if version >= (7, 0, 3) else b""))      # IsTransparent
    side = struct.pack("<i?", 0, True)            # computed, before any layout

    def interior(background, foreground):
        return struct.pack("<ii", background, foreground) + image
    area = (struct.pack("<????", False, False, False, False)   # ceiling's and floor's projections
            + struct.pack("<idd", -1, 100.0, 100.0)            # data area, XScale, YScale
            + border + interior(-1, -1) + side * 4
            + struct.pack("<???ii", False, True, True, 1, 1)    # surface
            + struct.pack("<?ddd", True, 1.0, 0.0, 0.0)         # viewport
            + struct.pack("<dddd", 2.5, 45.0, 0.0, 45.0))       # view
    owned = border + interior(-1, -1) + side * 2
    return area + border + interior(0xFFFFFF, 0) + owned * 3
