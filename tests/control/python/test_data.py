# test_data.py - the chart data object as a script uses it: made on its
# own by its ProgID, its properties and their rules, arrays in and out,
# data files and URLs, the operations that make new data objects, and its
# point series.
import os
import subprocess
import sys

import pytest

import qel3d
from conftest import error_code

DATA = "QvVirez3U8.Data.1"
HOLE = 1e308
INVALID_INDEX, OUT_OF_RANGE, INVALID_VALUE, NO_SUCH_ITEM = 0, 2, 4, 7
CANNOT_CREATE, TYPE_MISMATCH, BAD_DIMENSIONS, NOT_CONNECTED = 8, 9, 11, 12
DISP_E_TYPEMISMATCH = 0x80020005


def free_error(code):
    """The HRESULT of error `code` raised by an object without a control."""
    return 0x80040200 + 10000 + code


def raises(code, call, *args):
    with pytest.raises(qel3d.ComError) as e:
        call(*args)
    assert e.value.hresult == code, hex(e.value.hresult)
    return e.value


def grid(rows, columns, values=None, layout=1):
    d = qel3d.Dispatch(DATA)
    d.Layout = layout
    d.RowCount = rows
    d.ColumnCount = columns
    if values is not None:
        assert d.CopyZArrayIn(values) is True
    return d


def values_of(d):
    return [[d.Value(r, c) for c in range(1, d.ColumnCount + 1)] for r in range(1, d.RowCount + 1)]


def test_a_new_object_is_an_empty_grid(registry):
    d = qel3d.Dispatch(DATA)
    assert (d.Layout, d.RowCount, d.ColumnCount, d.HoleValue) == (1, 0, 0, HOLE)
    assert (d.RowOrigin, d.ColumnOrigin, d.RowDelta(1), d.ColumnDelta(7)) == (0, 0, 0, 0)
    assert (d.IsBatched, d.IsSaved, d.FileName, d.DataPath) == (False, True, "", "")
    raises(free_error(NOT_CONNECTED), lambda: d.Parent)
    assert d.NumSeries == 0
    raises(free_error(TYPE_MISMATCH), setattr, d, "NumSeries", 1)
    assert d.Save("unused") is False      # no data to write


# Property rules: the calls made on a new object, then what is read.
# A call is (member, index args, value, error or None).
PUTS = [
    ("plain values are stored",
     [("IsSaved", (), False, None), ("FileName", (), "d.dat", None), ("DataPath", (), "http://x/d.dat", None),
      ("IsBatched", (), True, None), ("HoleValue", (), -999.0, None)],
     [("IsSaved", (), False), ("FileName", (), "d.dat"), ("DataPath", (), "http://x/d.dat"),
      ("IsBatched", (), True), ("HoleValue", (), -999.0)]),
    ("a layout outside 1 to 3",
     [("Layout", (), 0, OUT_OF_RANGE), ("Layout", (), 4, OUT_OF_RANGE), ("Layout", (), 1, None)],
     [("Layout", (), 1)]),
    ("a negative count",
     [("RowCount", (), -1, OUT_OF_RANGE), ("ColumnCount", (), -5, OUT_OF_RANGE)],
     [("RowCount", (), 0), ("ColumnCount", (), 0)]),
    ("new cells hold the hole value as it was",
     [("HoleValue", (), -1.0, None), ("RowCount", (), 2, None), ("ColumnCount", (), 2, None),
      ("HoleValue", (), -2.0, None)],
     [("Value", (1, 1), -1.0), ("Value", (2, 2), -1.0), ("HoleValue", (), -2.0)]),
    ("a grid has one delta of each kind, whatever the index",
     [("RowCount", (), 3, None), ("RowDelta", (9,), 0.5, None), ("ColumnDelta", (0,), 0.25, None)],
     [("RowDelta", (1,), 0.5), ("RowDelta", (-4,), 0.5), ("ColumnDelta", (2,), 0.25)]),
    ("origins",
     [("RowOrigin", (), 1.5, None), ("ColumnOrigin", (), -2.0, None)],
     [("RowOrigin", (), 1.5), ("ColumnOrigin", (), -2.0)]),
    ("grid to irregular grid copies the delta, and back keeps it alone",
     [("RowCount", (), 4, None), ("ColumnCount", (), 2, None), ("RowDelta", (1,), 0.5, None),
      ("ColumnDelta", (1,), 2.0, None), ("Layout", (), 2, None)],
     [("RowDelta", (1,), 0.5), ("RowDelta", (2,), 0.5), ("RowDelta", (3,), 0.5), ("ColumnDelta", (1,), 2.0)]),
    ("an irregular grid's deltas are counted between rows",
     [("Layout", (), 2, None), ("RowCount", (), 3, None), ("ColumnCount", (), 1, None)],
     [("RowDelta", (2,), 1.0)]),
    ("values are kept across a resize, row by row",
     [("RowCount", (), 2, None), ("ColumnCount", (), 2, None), ("Value", (1, 2), 3.0, None),
      ("Value", (2, 1), 4.0, None), ("ColumnCount", (), 3, None), ("RowCount", (), 1, None)],
     [("Value", (1, 2), 3.0), ("Value", (1, 3), HOLE), ("RowCount", (), 1)]),
    ("point data ignores the grid's members",
     [("Layout", (), 3, None), ("RowCount", (), 5, None), ("RowOrigin", (), 2.0, None),
      ("RowDelta", (1,), 3.0, None), ("NumSeries", (), 2, None)],
     [("RowCount", (), 0), ("RowOrigin", (), 0.0), ("RowDelta", (1,), HOLE), ("NumSeries", (), 2)]),
]


@pytest.mark.parametrize("name, puts, reads", PUTS, ids=[c[0] for c in PUTS])
def test_property_rules(registry, name, puts, reads):
    d = qel3d.Dispatch(DATA)
    for member, index, value, error in puts:
        if error is None:
            qel3d.put(d, member, *index, value)
        else:
            raises(free_error(error), qel3d.put, d, member, *index, value)
    for member, index, want in reads:
        got = getattr(d, member)(*index) if index else getattr(d, member)
        assert got == want, member


# Errors of the indexed members, with the layout and size they meet.
INDEX_ERRORS = [
    ("Value", (0, 1), 1, INVALID_INDEX),
    ("Value", (1, -3), 1, INVALID_INDEX),
    ("Value", (3, 1), 1, NO_SUCH_ITEM),
    ("Value", (1, 3), 1, NO_SUCH_ITEM),
    ("Value", (1, 1), 3, NO_SUCH_ITEM),
    ("RowDelta", (0,), 2, INVALID_INDEX),
    ("RowDelta", (2,), 2, NO_SUCH_ITEM),
    ("ColumnDelta", (2,), 2, NO_SUCH_ITEM),
    ("PointSeries", (0,), 3, OUT_OF_RANGE),
    ("PointSeries", (1,), 1, TYPE_MISMATCH),
]


@pytest.mark.parametrize("member, index, layout, error", INDEX_ERRORS)
def test_indexed_members_refuse_what_is_not_there(registry, member, index, layout, error):
    d = grid(2, 2, layout=layout)
    raises(free_error(error), getattr(d, member), *index)
    if member != "PointSeries":
        raises(free_error(error), qel3d.put, d, member, *index, 1.0)


def test_an_irregular_grid_resizes_its_deltas_from_the_last_one(registry):
    d = grid(5, 1, layout=2)
    for i, delta in enumerate([1.0, 2.0, 3.0, 4.0], 1):
        qel3d.put(d, "RowDelta", i, delta)
    d.RowCount = 3
    assert [d.RowDelta(i) for i in (1, 2)] == [4.0, 4.0]
    qel3d.put(d, "RowDelta", 1, 7.0)
    d.RowCount = 5
    assert [d.RowDelta(i) for i in (1, 2, 3, 4)] == [7.0, 4.0, 4.0, 4.0]
    d.RowCount = 0          # no delta is asked for below one row
    d.RowCount = 1
    raises(free_error(NO_SUCH_ITEM), d.RowDelta, 1)


def test_the_default_member_is_value(registry):
    d = grid(2, 3, [[1, 2, 3], [4, 5, 6]])
    assert d(2, 3) == 6.0
    qel3d.put(d, "Value", 1, 1, 9.5)
    assert d(1, 1) == 9.5


# CopyZArrayIn takes element (i, j) of a list of rows as Value(i + 1, j + 1).
def test_arrays_in_and_out(registry):
    rows = [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 12]]
    d = grid(3, 4, rows)
    assert values_of(d) == rows
    out = qel3d.Ref([[0] * 4 for _ in range(3)])
    assert d.CopyZArrayOut(out) is True
    assert out.value == rows
    d.CopyZArrayIn([[2.9, -2.9, "3.5", True]] * 3)     # elements convert to doubles
    assert d.Value(1, 3) == 3.5 and d.Value(1, 4) == -1.0


@pytest.mark.parametrize("name, array, error", [
    ("swapped dimensions", [[1, 2, 3]] * 4, BAD_DIMENSIONS),
    ("one dimension", [1] * 12, TYPE_MISMATCH),
    ("no array", 7, TYPE_MISMATCH),
    ("a text that is no number", [[1, 2, 3, "x"]] * 3, None),
])
def test_arrays_that_do_not_fit_change_nothing(registry, name, array, error):
    d = grid(3, 4, [[1, 2, 3, 4]] * 3)
    d.IsBatched = False
    if error is None:
        raises(DISP_E_TYPEMISMATCH, d.CopyZArrayIn, array)
    else:
        raises(free_error(error), d.CopyZArrayIn, array)
        raises(free_error(error), d.CopyZArrayOut, array)
    assert values_of(d) == [[1, 2, 3, 4]] * 3
    assert d.IsBatched is False
    p = grid(0, 0, layout=3)
    raises(free_error(TYPE_MISMATCH), p.CopyZArrayIn, [[1]])


def test_point_series(registry):
    d = qel3d.Dispatch(DATA)
    d.Layout = 3
    d.NumSeries = 2
    raises(free_error(OUT_OF_RANGE), setattr, d, "NumSeries", -1)
    first = d.PointSeries(1)
    assert first.Parent == d and first.Count == 0
    a = first.Add(1, 2, 3)
    b = first.Add(4, 5, 6)
    assert (a.X, a.Y, a.Z) == (1, 2, 3) and a.Parent == first
    assert first.Item(0) == first.Item(1) == first(1) == a
    assert first.Item(b) == b
    assert [p.Z for p in first] == [3, 6]
    for index in (3, None, -1, "x"):
        raises(free_error(NO_SUCH_ITEM), first.Item, index)
    raises(free_error(INVALID_VALUE), first.Item, 1.5)
    b.Y = 50
    assert first(2).Y == 50
    first.Remove(a)
    assert first.Count == 1 and first(1) == b
    raises(free_error(NO_SUCH_ITEM), first.Remove, 2)
    first.RemoveAll()
    assert first.Count == 0
    # A point let go is detached: it keeps its values, its parent is gone.
    assert b.Y == 50
    raises(free_error(NOT_CONNECTED), lambda: b.Parent)
    # Shrinking drops series from the end, detached and emptied.
    second = d.PointSeries(2)
    second.Add(7, 8, 9)
    d.NumSeries = 1
    assert d.NumSeries == 1 and second.Count == 0
    raises(free_error(NOT_CONNECTED), lambda: second.Parent)


def write(path, text):
    path.write_text(text)
    return str(path)


FILES = [
    ("grid", "GRID 2 3\n-1\n0.5 0.25\n1 2\n1 2 3\n4 -1 6\n", 1,
     {"RowCount": 2, "ColumnCount": 3, "HoleValue": -1.0, "RowOrigin": 1.0, "ColumnOrigin": 2.0},
     [("RowDelta", 1, 0.5), ("ColumnDelta", 1, 0.25), ("Value", (2, 2), -1.0), ("Value", (2, 3), 6.0)]),
    ("irregular grid", "IRGRID 3 2\n1e308\n0 1 3\n10 20\n1 2\n3 4\n5 6\n", 2,
     {"RowCount": 3, "ColumnCount": 2, "RowOrigin": 0.0, "ColumnOrigin": 10.0},
     [("RowDelta", 1, 1.0), ("RowDelta", 2, 2.0), ("ColumnDelta", 1, 10.0), ("Value", (3, 2), 6.0)]),
    ("points", "POINT 2\n-9\n1\n1 2 3\n2\n4 5 6\n7 8 9\n", 3,
     {"NumSeries": 2, "HoleValue": -9.0}, []),
]


@pytest.mark.parametrize("name, text, layout, reads, indexed", FILES, ids=[f[0] for f in FILES])
def test_files_load_and_save_back_the_same(registry, tmp_path, name, text, layout, reads, indexed):
    d = qel3d.Dispatch(DATA)
    assert d.Load(write(tmp_path / "in.dat", text)) is True
    assert d.Layout == layout
    for member, want in reads.items():
        assert getattr(d, member) == want, member
    for member, index, want in indexed:
        index = index if isinstance(index, tuple) else (index,)
        assert getattr(d, member)(*index) == want, member
    if layout == 3:
        assert [(p.X, p.Y, p.Z) for p in d.PointSeries(2)] == [(4, 5, 6), (7, 8, 9)]
    # Changed after the load, the object saves what it holds now.
    if layout == 3:
        d.PointSeries(1).Add(0.5, 0.5, 0.5)
    else:
        qel3d.put(d, "Value", 1, 1, 42.0)
    saved = str(tmp_path / "out.dat")
    assert d.Save(saved) is True
    back = qel3d.Dispatch(DATA)
    assert back.Load(saved) is True
    if layout == 3:
        assert [[(p.X, p.Y, p.Z) for p in back.PointSeries(s)] for s in (1, 2)] == \
               [[(1, 2, 3), (0.5, 0.5, 0.5)], [(4, 5, 6), (7, 8, 9)]]
    else:
        assert values_of(back) == values_of(d)
        assert back.RowDelta(1) == d.RowDelta(1)


@pytest.mark.parametrize("text", [None, "", "SURFACE 2 2\n", "GRID 2 2\n-1\n1 1\n0 0\n1 2 3\n", "POINT x\n"])
def test_files_that_cannot_be_read_change_nothing(registry, tmp_path, text):
    d = grid(1, 1, [[5]])
    path = str(tmp_path / "missing.dat") if text is None else write(tmp_path / "bad.dat", text)
    raises(free_error(CANNOT_CREATE), d.Load, path)
    assert (d.RowCount, d.Value(1, 1)) == (1, 5.0)


# A local server on an ephemeral port, in a process of its own (the host
# holds the interpreter while a call downloads): each path answers its
# own way (tests/control/python/url_server.py).
@pytest.fixture
def server():
    script = os.path.join(os.path.dirname(__file__), "url_server.py")
    process = subprocess.Popen([sys.executable, script], stdout=subprocess.PIPE, text=True)
    try:
        port = int(process.stdout.readline())
        yield "http://127.0.0.1:%d" % port
    finally:
        process.kill()
        process.wait()
        process.stdout.close()


@pytest.mark.parametrize("path, loaded", [
    ("/grid.dat", True), ("/chunked", True), ("/slow", True), ("/late", True),
    ("/missing", False), ("/early", False),
])
def test_load_url(registry, server, path, loaded):
    d = grid(1, 1, [[5]])
    assert d.LoadURL(server + path) is loaded
    assert values_of(d) == ([[1, 2], [3, 4]] if loaded else [[5]])


def test_load_url_of_a_file_and_of_nothing(registry, tmp_path):
    d = qel3d.Dispatch(DATA)
    assert d.LoadURL("") is False
    assert d.LoadURL("http://127.0.0.1:1/nothing-listens") is False
    path = write(tmp_path / "u.dat", "GRID 1 2\n-1\n1 1\n0 0\n7 8\n")
    assert d.LoadURL("file://" + path) is True
    assert values_of(d) == [[7, 8]]
    bad = write(tmp_path / "bad.dat", "NOTHING\n")
    raises(free_error(CANNOT_CREATE), d.LoadURL, "file://" + bad)


def test_operations_make_new_objects(registry):
    rows = [[float(r * r + c) for c in range(5)] for r in range(5)]
    d = grid(5, 5, rows)
    d.RowDelta(1)
    qel3d.put(d, "RowDelta", 1, 1.0)
    qel3d.put(d, "ColumnDelta", 1, 1.0)
    copy = d.Copy()
    assert copy != d and values_of(copy) == rows and copy.RowDelta(1) == 1.0
    shaded = d.CreateShaded(45, 45, 0, 0.2, 0.8)
    assert (shaded.RowCount, shaded.ColumnCount) == (5, 5)
    assert all(0 <= v <= 1 or v == -100 for row in values_of(shaded) for v in row)
    subset = d.CreateSubset(0, 0, 4, 4, 9, 3, 1)
    assert (subset.Layout, subset.RowCount, subset.ColumnCount) == (1, 9, 3)
    assert subset.Value(9, 3) == pytest.approx(rows[4][4])
    raises(free_error(CANNOT_CREATE), d.CreateSubset, 0, 0, 4, 4, 9, 3, 3)
    raises(free_error(INVALID_VALUE), d.CreateContours, 2, 1, 1)
    raises(free_error(CANNOT_CREATE), d.CreateContours, 1, 2, 1)   # no chart to trace
    before = values_of(d)
    d.Smooth(0.5)
    after = values_of(d)
    assert after != before and after[2][2] != before[2][2]
    assert values_of(copy) == rows       # the copy is an object of its own
    p = grid(0, 0, layout=3)
    for call, args in ((p.CreateShaded, (1, 1, 1, 1, 1)), (p.CreateSubset, (0, 0, 1, 1, 2, 2, 1))):
        raises(free_error(TYPE_MISMATCH), call, *args)
    p.Smooth(0.5)                          # no data: nothing
    p.NumSeries = 1
    raises(free_error(TYPE_MISMATCH), p.Smooth, 0.5)


def test_update_data_value_counts_what_it_replaces(registry):
    d = grid(2, 3, [[HOLE, 1, HOLE], [2, HOLE, 1]])
    assert d.UpdateDataValue(HOLE, 0) == 3
    assert values_of(d) == [[0, 1, 0], [2, 0, 1]]
    assert d.UpdateDataValue(1, 5) == 2 and d.Value(2, 3) == 5
    p = qel3d.Dispatch(DATA)
    assert p.UpdateDataValue(1, 2) == 0
    p.Layout = 3
    p.NumSeries = 1
    point = p.PointSeries(1).Add(1, 1, 3)
    assert p.UpdateDataValue(1, 9) == 2
    assert (point.X, point.Y, point.Z) == (9, 9, 3)


def test_huge_sizes_are_refused_before_anything_changes(registry):
    # 1000 columns of 2,000,000,000 rows would be 16 TB: more than any
    # machine's memory, refused before an allocation is tried.
    d = grid(2, 1000)
    d.CopyZArrayIn([[c for c in range(1000)]] * 2)
    with pytest.raises(qel3d.ComError) as e:
        d.RowCount = 2_000_000_000
    assert e.value.hresult == 0x8007000E        # E_OUTOFMEMORY
    assert (d.RowCount, d.ColumnCount, d.Value(2, 1000)) == (2, 1000, 999)
    p = grid(0, 0, layout=3)
    with pytest.raises(qel3d.ComError) as e:
        p.NumSeries = 2_000_000_000
    assert e.value.hresult == 0x8007000E
    assert p.NumSeries == 0
