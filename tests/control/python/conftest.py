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


def reset_control():
    """A control made as a script makes it, reset to the chart's defaults."""
    control = qel3d.Dispatch(PROGID)
    control.Reset()
    return control


def walk(obj, path):
    """The object at `path` below `obj`: member gets, "Axes(2)" a get of
    Axes and then its item 2."""
    for name in path.split("."):
        name, _, index = name.partition("(")
        obj = getattr(obj, name)
        if index:
            obj = obj(int(index.rstrip(")")))
    return obj


def check_every_member_has_a_row(control, rows, parents, others, paths):
    """Each object at `paths` (one object of each class) answers members,
    and every one of them is listed: a row's member, Parent where `parents`
    gives one, or among the path's `others`."""
    listed = {}
    for path, name, *_ in rows:
        listed.setdefault(path, set()).add(name)
    for path, _ in parents:
        listed.setdefault(path, set()).add("Parent")
    for path, names in others.items():
        listed.setdefault(path, set()).update(names)
    for path in paths:
        answered = set(qel3d.member_names(walk(control, path)))
        assert answered, path
        assert answered <= listed[path], (path, answered - listed[path])


def data_slice(count=0, origin=0.0, delta=0.0, values=(), data_path=True):
    """A data object's slice: a grid of count x count values saved with the
    chart (DataPath only in descriptions of 5.0.2 and later)."""
    return (struct.pack("<B", 1) + b"\0" + (b"\0" if data_path else b"") + struct.pack("<hii", 1, count, count) +
            struct.pack("<5d", 1e308, delta, delta, origin, origin) + struct.pack("<%dd" % len(values), *values))


def group_tail(version=(8, 0, 7)):
    """What a reset group saves after its data: its elevation (drop lines
    from 6.0.1 on), its contour, no row and no column labels, from 6.0.1
    on its styles (one series: the first row of the default table), chart
    type 0."""
    out = struct.pack("<???iiii", True, False, False, 0, 0, 0xD3D3D3, 0x707070)
    if version >= (6, 0, 1):
        out += struct.pack("<?", False)
    # contour: computed levels, the internal styles, no lines, no zones
    out += struct.pack("<i?i??h", 10, True, 0, False, False, 0)
    out += struct.pack("<ii", 0, 0)
    if version >= (6, 0, 1):
        out += struct.pack("<i", 1) + struct.pack("<hiihii", 2, 0x507FFF, 1, 2, 0xCD0000, 7)
    return out + struct.pack("<h", 0)


def groups_slice(surface=None, data_path=True, version=(8, 0, 7)):
    """The chart groups' slice: one group, its elevation data (the 20 x 20
    default surface of `surface`'s values, or an empty grid), its empty
    contour data and the rest of a reset group."""
    elevation = (data_slice(20, 1.571, 0.08268421052631579, surface, data_path) if surface
                 else data_slice(data_path=data_path))
    return struct.pack("<i", 1) + elevation + data_slice(data_path=data_path) + group_tail(version)


def surface_of(control):
    """The values of the chart's elevation data, row by row."""
    data = control.ChartGroups(1).ElevationData
    return [data.Value(r, c) for r in range(1, data.RowCount + 1) for c in range(1, data.ColumnCount + 1)]


def reset_members(version=(8, 0, 7), surface=None, groups=None, before_groups=False):
    """The members' slices of a chart as a writer of `version` put them:
    chart area, the control's border and interior, the chart groups
    (`groups`, else groups_slice with `surface`: a reset chart's default
    surface, or an empty grid), header, footer and legend (the classes
    there so far; the others' slices are still empty). With
    `before_groups`, only the slices that come before the chart groups'."""
    border = struct.pack("<hi", 0, 2)
    image = ((struct.pack("<?h", False, 1) + b"\x00" if version >= (5, 0, 1) else b"")
             + (struct.pack("<?", False) if version >= (5, 255, 0) else b"")     # HasMinimumSize
             + (struct.pack("<?", False) if version >= (7, 0, 3) else b""))      # IsTransparent
    side = struct.pack("<i?", 0, True)            # computed, before any layout

    def interior(background, foreground):
        return struct.pack("<ii", background, foreground) + image
    bound = struct.pack("<d?", 0.0, True)          # computed, none yet before a paint
    grid = ((struct.pack("<hii", 2, -1, 1) if version >= (5, 255, 0) else b"")   # style
            + struct.pack("<h", 0))                                             # planes
    position = struct.pack("<h", 0) if version >= (8, 0, 7) else b""

    font = (b"\x01" if version >= (6, 0, 1) else b"") + struct.pack("<hi", 13, 80)   # ambient TrueType, stroke

    def axis(z):
        return (font * 2 + b"\x00"                                       # shared fonts, no title
                + bound * 2 + struct.pack("<i", 0)                       # no value labels
                + grid + struct.pack("<?h", True, 1)                     # IsShowing, AnnotationMethod
                + (struct.pack("<d", 0.0) if z else b"") + position)     # Z's Origin
    axes = struct.pack("<i", 3) + axis(False) + axis(False) + axis(True)
    area = (struct.pack("<????", False, False, False, False)   # ceiling's and floor's projections
            + struct.pack("<idd", -1, 100.0, 100.0)            # data area, XScale, YScale
            + border + interior(-1, -1) + side * 4 + axes
            + struct.pack("<ihhdd", 0, 0, 0, 80.0, 80.0)       # bar: no colours, fixed, spacings
            + struct.pack("<???ii", False, True, True, 1, 1)    # surface
            + struct.pack("<?ddd", True, 1.0, 0.0, 0.0)         # viewport
            + struct.pack("<dddd", 2.5, 45.0, 0.0, 45.0))       # view
    owned = border + interior(-1, -1) + side * 2
    # A title: no text, the ambient font, showing, centred.
    title = owned + b"\0" + struct.pack("<??h", True, True, 3)
    # The legend: no labels, the ambient font, no title (from 5.255.0),
    # showing, east, vertical, continuous, then LabelFilter and
    # DistributionRange (from 5.255.0).
    titled = version >= (5, 255, 0)
    legend = (owned + struct.pack("<i?", 0, True) + (b"\0" if titled else b"")
              + struct.pack("<?hhh", True, 1, 1, 2) + (struct.pack("<hh", 1, 1) if titled else b""))
    chart_labels = struct.pack("<i", 0)
    if groups is None:
        groups = groups_slice(surface, version >= (5, 0, 2), version)
    before = area + border + interior(0xFFFFFF, 0)
    return before + groups + title * 2 + legend + chart_labels if not before_groups else before


def chart_archive(groups, version=(8, 0, 7)):
    """A chart archive of `version` of a reset chart's values with `groups`
    as the chart groups' slice."""
    major, minor, revision = version
    out = struct.pack("<I", major << 16 | minor)
    if version > (1, 0, 0):
        out += struct.pack("<h", revision)
    if version >= (2, 0, 0):
        out += b"\x0bJX_CHART.3D"
    out += struct.pack("<iii", 5292, 5292, 0) + reset_members(version, groups=groups) + struct.pack("<B", 1)
    for since, value in (((1, 1, 1), struct.pack("<h", 0)), ((1, 1, 3), b"\x01"), ((6, 0, 1), b"\x00"),
                         ((7, 0, 2), struct.pack("<h", 2)), ((8, 0, 6), b"\x00")):
        if version >= since:
            out += value
    return out


def groups_at(version=(8, 0, 7)):
    """Where the chart groups' slice starts in a reset chart's archive of
    the current version: after the control level's first part (version,
    revision, ChartID, extents, stock properties: 30 bytes) and the
    members' slices before it."""
    return 30 + len(reset_members(version, before_groups=True))
