# test_data_archive.py - the chart's data objects in the chart archive:
# the slice each layout writes (its items and their count), round trips,
# data kept in a file of its own, older descriptions, and archives whose
# counts promise more than they hold.
import struct

import pytest

import qel3d
from conftest import PROGID, chart_archive, data_slice, group_tail, groups_at, surface_of

HOLE = 1e308
CANNOT_CREATE = 8


def fresh():
    control = qel3d.Dispatch(PROGID)
    qel3d.init_new(control)
    return control


def group(control):
    return control.ChartGroups(1)


def elevation_slice(archive):
    """The bytes of the elevation data's slice, after ChartGroupCount."""
    return archive[groups_at() + 4:]


def load_bytes(control, tmp_path, data):
    path = tmp_path / "chart.vk3"
    path.write_bytes(data)
    return control.Load(str(path))


def test_a_default_elevation_data_writes_its_items_and_reads_back_equal(registry, tmp_path):
    control = fresh()
    surface = surface_of(control)
    assert len(surface) == 400 and surface[0] == 1.32608 and surface[399] == 1.42227
    archive = qel3d.save_stream(control, False)
    # 4 + 3 + 4 + 400 items: IsSaved, FileName, DataPath, Layout; RowCount,
    # ColumnCount, HoleValue; the first deltas and the origins; the values.
    want = (struct.pack("<B", 1) + b"\0\0" + struct.pack("<hii", 1, 20, 20) +
            struct.pack("<5d", HOLE, 0.08268421052631579, 0.08268421052631579, 1.571, 1.571) +
            struct.pack("<400d", *surface))
    assert len(want) == 1 + 1 + 1 + 2 + 4 + 4 + 8 + 4 * 8 + 400 * 8
    assert elevation_slice(archive)[:len(want)] == want
    other = qel3d.Dispatch(PROGID)
    assert load_bytes(other, tmp_path, archive) is True
    assert qel3d.save_stream(other, False) == archive
    data = group(other).ElevationData
    assert data.RowDelta(1) * 19 == pytest.approx(1.571)


def layouts():
    """(name, how the data is filled, the items its slice has after HoleValue)."""
    def irregular(d):
        d.Layout = 2
        d.RowCount = 3
        d.ColumnCount = 2
        d.RowOrigin, d.ColumnOrigin = 1.0, 2.0
        for i, v in ((1, 0.5), (2, 0.25)):
            qel3d.put(d, "RowDelta", i, v)
        qel3d.put(d, "ColumnDelta", 1, 4.0)
        d.CopyZArrayIn([[1, 2], [3, 4], [5, 6]])

    def points(d):
        d.Layout = 3
        d.NumSeries = 2
        d.PointSeries(1).Add(1, 2, 3)
        for p in ((4, 5, 6), (7, 8, 9), (10, 11, 12)):
            d.PointSeries(2).Add(*p)

    return [
        ("irregular grid", irregular, 3, 2,
         struct.pack("<2d", 1.0, 2.0) + struct.pack("<2d", 0.5, 0.25) + struct.pack("<d", 4.0) +
         struct.pack("<6d", 1, 2, 3, 4, 5, 6)),
        ("point data", points, 0, 0,
         struct.pack("<ii3di9d", 2, 1, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)),
    ]


@pytest.mark.parametrize("name, fill, rows, columns, items", layouts(), ids=[c[0] for c in layouts()])
def test_each_layout_writes_its_own_items(registry, tmp_path, name, fill, rows, columns, items):
    control = fresh()
    data = qel3d.Dispatch("QvVirez3U8.Data.1")
    fill(data)
    group(control).ElevationData = data
    archive = qel3d.save_stream(control, False)
    layout = 2 if rows else 3
    head = struct.pack("<B", 1) + b"\0\0" + struct.pack("<hii", layout, rows, columns) + struct.pack("<d", HOLE)
    assert elevation_slice(archive)[:len(head) + len(items)] == head + items
    other = fresh()
    assert load_bytes(other, tmp_path, archive) is True
    assert qel3d.save_stream(other, False) == archive
    back = group(other).ElevationData
    assert back.Layout == layout
    if layout == 3:
        assert [[(p.X, p.Y, p.Z) for p in back.PointSeries(s)] for s in (1, 2)] == \
               [[(1, 2, 3)], [(4, 5, 6), (7, 8, 9), (10, 11, 12)]]
    else:
        assert [back.RowDelta(1), back.RowDelta(2), back.ColumnDelta(1)] == [0.5, 0.25, 4.0]


def test_data_kept_in_a_file_of_its_own(registry, tmp_path):
    control = fresh()
    data = group(control).ElevationData
    data.IsSaved = False
    data.FileName = str(tmp_path / "d.dat")
    qel3d.put(data, "Value", 2, 3, 77.0)
    archive = qel3d.save_stream(control, False)
    name = data.FileName.encode()
    # Only the first four items; the values went to the file.
    assert elevation_slice(archive).startswith(struct.pack("<BB", 0, len(name)) + name + b"\0" +
                                               struct.pack("<h", 1) + struct.pack("<B", 1))
    assert (tmp_path / "d.dat").read_text().startswith("GRID 20 20")
    other = qel3d.Dispatch(PROGID)
    assert load_bytes(other, tmp_path, archive) is True
    back = group(other).ElevationData
    assert (back.IsSaved, back.RowCount, back.Value(2, 3)) == (False, 20, 77.0)
    # A file that cannot be written fails the save: the chart would lose its data.
    data.FileName = str(tmp_path / "no such folder" / "d.dat")
    with pytest.raises(qel3d.ComError):
        qel3d.save_stream(control, False)
    assert control.Save(str(tmp_path / "chart.vk3")) is False


def archive_with(elevation, data_path=True, count=1, version=(8, 0, 7)):
    """A chart archive whose chart groups carry `elevation` as the elevation
    data's slice (and `count` as ChartGroupCount)."""
    groups = struct.pack("<i", count) + elevation + data_slice(data_path=data_path) + group_tail(version)
    return chart_archive(groups, version)


def test_older_descriptions_have_no_data_path(registry, tmp_path):
    control = fresh()
    group(control).ElevationData.DataPath = "http://127.0.0.1:1/unused.dat"
    for version, data_path in (((5, 0, 1), False), ((5, 0, 2), True)):
        elevation = data_slice(1, 0, 0, [3.5], data_path=data_path)
        assert load_bytes(control, tmp_path, archive_with(elevation, data_path, version=version)) is True, version
        data = group(control).ElevationData
        assert (data.DataPath, data.RowCount, data.Value(1, 1)) == ("", 1, 3.5)


def promise(rows, columns, layout=1):
    return struct.pack("<B", 1) + b"\0\0" + struct.pack("<hii", layout, rows, columns) + struct.pack("<d", HOLE)


@pytest.mark.parametrize("name, elevation, count", [
    ("values cut short", data_slice(2, 0, 0, [1, 2, 3, 4])[:-8], 1),
    ("a grid bigger than the archive", promise(30000, 30000) + struct.pack("<4d", 0, 0, 0, 0), 1),
    ("an irregular grid bigger than the archive", promise(3000, 3000, 2) + struct.pack("<2d", 0, 0), 1),
    ("two billion series", promise(0, 0, 3) + struct.pack("<i", 2_000_000_000), 1),
    ("a series of two billion points", promise(0, 0, 3) + struct.pack("<ii", 1, 2_000_000_000), 1),
    ("a negative count", promise(-1, 2), 1),
    ("a layout that is none", struct.pack("<B", 1) + b"\0\0" + struct.pack("<h", 7), 1),
    ("two chart groups", data_slice(), 2),
])
def test_archives_that_promise_more_than_they_hold_fail_and_change_nothing(registry, tmp_path, name, elevation,
                                                                         count):
    control = fresh()
    before = qel3d.save_stream(control, False)
    assert load_bytes(control, tmp_path, archive_with(elevation, count=count)) is False
    assert qel3d.save_stream(control, False) == before
    assert control.IsBatched is False


def test_the_reset_gives_the_default_surface_back(registry):
    control = fresh()
    data = group(control).ElevationData
    data.RowCount = 3
    group(control).ContourData.RowCount = 4
    control.Reset()
    assert (data.RowCount, data.ColumnCount, data.RowOrigin) == (20, 20, 1.571)
    assert surface_of(control)[:3] == [1.32608, 1.4186, 1.49956]
    assert group(control).ContourData.RowCount == 0


def test_mesh_filters_load_against_the_data_loaded_with_them(registry, tmp_path):
    # The surface comes before the data in the archive, and the engine holds
    # a filter to the data shown: a load must not take the old data's size.
    saved = fresh()
    data = group(saved).ElevationData
    data.RowCount = 60
    data.ColumnCount = 100
    surface = saved.ChartArea.Surface
    surface.RowMeshFilter = 50
    surface.ColumnMeshFilter = 65
    assert (surface.RowMeshFilter, surface.ColumnMeshFilter) == (50, 65)
    archive = qel3d.save_stream(saved, False)
    for shown in [(20, 20), (2, 3)]:
        control = fresh()
        group(control).ElevationData.RowCount, group(control).ElevationData.ColumnCount = shown
        assert load_bytes(control, tmp_path, archive) is True
        loaded = control.ChartArea.Surface
        assert (loaded.RowMeshFilter, loaded.ColumnMeshFilter) == (50, 65), shown
        assert qel3d.save_stream(control, False) == archive


def test_rows_without_cells_cost_nothing_to_load(registry, tmp_path):
    # A quarter of a billion rows and no column: no cell to hold, and the
    # engine set gets no rows for them either.
    control = fresh()
    elevation = promise(268_435_456, 0) + struct.pack("<4d", 0, 0, 0, 0)
    assert load_bytes(control, tmp_path, archive_with(elevation)) is True
    data = group(control).ElevationData
    assert (data.RowCount, data.ColumnCount) == (268_435_456, 0)
    archive = qel3d.save_stream(control, False)
    other = fresh()
    assert load_bytes(other, tmp_path, archive) is True
    assert qel3d.save_stream(other, False) == archive
