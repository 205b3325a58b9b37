# test_styles.py - the styles, contours, elevation and bars of the chart
# group and the chart area as a script reaches them from the control: each
# member's value after Reset, a value put and read back (with the engine's
# clamps), a value refused with the code and the value unchanged, the
# Parent of every object, and that no member the objects answer is missing
# from the table.
import re
import subprocess
import sys

import pytest

import qel3d
from conftest import PROGID, check_every_member_has_a_row, error_code, reset_control, walk

OUT_OF_RANGE, INVALID_ENUM, INVALID_VALUE, READ_ONLY = 2, 3, 4, 1
UNTRANSLATABLE = 0x05000000          # no colour and no system colour

GROUP = "ChartGroups(1)"
STYLE = GROUP + ".Styles(1)"
CONTOUR = GROUP + ".Contour"
CSTYLE = CONTOUR + ".Styles(1)"

# path from the control, member, value after Reset, value put, value read
# back, a value refused (None: nothing refused) and its error.
ROWS = [
    (GROUP + ".Elevation", "IsMeshed", True, False, False, None, None),
    (GROUP + ".Elevation", "IsShaded", False, True, True, None, None),
    (GROUP + ".Elevation", "IsTransparent", False, True, True, None, None),
    (GROUP + ".Elevation", "MeshTopColor", 0, 0x0000FF, 0x0000FF, UNTRANSLATABLE, INVALID_VALUE),
    (GROUP + ".Elevation", "MeshBottomColor", 0, -1, 0, UNTRANSLATABLE, INVALID_VALUE),
    (GROUP + ".Elevation", "ShadedTopColor", 0xD3D3D3, -1, 0xD3D3D3, UNTRANSLATABLE, INVALID_VALUE),
    (GROUP + ".Elevation", "ShadedBottomColor", 0x707070, 0x00FF00, 0x00FF00, UNTRANSLATABLE, INVALID_VALUE),
    (GROUP + ".Elevation", "HasDropLines", False, True, True, None, None),
    (STYLE + ".Line", "Pattern", 2, 1, 1, 0, INVALID_ENUM),
    (STYLE + ".Line", "Pattern", 2, 7, 7, 8, INVALID_ENUM),
    (STYLE + ".Line", "Color", 0x507FFF, 0x00FF00, 0x00FF00, UNTRANSLATABLE, INVALID_VALUE),
    (STYLE + ".Line", "Width", 1, 500, 100, None, None),
    (STYLE + ".Line", "Width", 1, -5, 0, None, None),
    (STYLE + ".Symbol", "Shape", 2, 1, 1, 0, INVALID_ENUM),
    (STYLE + ".Symbol", "Shape", 2, 16, 16, 17, INVALID_ENUM),
    (STYLE + ".Symbol", "Color", 0xCD0000, -1, -1, UNTRANSLATABLE, INVALID_VALUE),
    (STYLE + ".Symbol", "Size", 7, 40000, 32767, None, None),
    (CONTOUR, "IsContoured", False, True, True, None, None),
    (CONTOUR, "IsZoned", False, True, True, None, None),
    (CONTOUR, "ZoneMethod", 0, 1, 1, 2, INVALID_ENUM),
    (CONTOUR + ".Levels", "IsDefault", True, False, False, None, None),
    (CONTOUR + ".Levels", "NumLevels", 10, 150, 100, None, None),
    (CONTOUR + ".Levels", "NumLevels", 10, -3, 0, None, None),
    (CSTYLE + ".LineStyle", "Pattern", 2, 7, 7, 8, INVALID_ENUM),
    (CSTYLE + ".LineStyle", "Pattern", 2, 1, 1, 0, INVALID_ENUM),
    (CSTYLE + ".LineStyle", "Color", 0, 0x00FF00, 0x00FF00, UNTRANSLATABLE, INVALID_VALUE),
    (CSTYLE + ".LineStyle", "Width", 1, 500, 500, None, None),
    (CSTYLE + ".FillStyle", "Color", 0xFF0000, 0x0000FF, 0x0000FF, UNTRANSLATABLE, INVALID_VALUE),
    (CONTOUR + ".Styles(100).FillStyle", "Color", 0x090BFF, -1, -1, None, None),
    ("ChartArea.Bar", "RowFormat", 0, 1, 1, 2, INVALID_ENUM),
    ("ChartArea.Bar", "ColumnFormat", 0, 1, 1, 2, INVALID_ENUM),
    ("ChartArea.Bar", "RowSpacing", 80.0, 150.0, 100.0, None, None),
    ("ChartArea.Bar", "RowSpacing", 80.0, -5.0, 0.0, None, None),
    ("ChartArea.Bar", "ColumnSpacing", 80.0, 30.0, 30.0, None, None),
]


@pytest.mark.parametrize("path, name, default, value, back, refused, code", ROWS,
                         ids=["%s.%s=%s" % (r[0], r[1], r[3]) for r in ROWS])
def test_member(registry, path, name, default, value, back, refused, code):
    control = reset_control()   # items live while their control does
    obj = walk(control, path)
    assert getattr(obj, name) == default
    if value is not None:
        setattr(obj, name, value)
        assert getattr(obj, name) == back
    if refused is not None:
        before = getattr(obj, name)
        with pytest.raises(qel3d.ComError) as e:
            setattr(obj, name, refused)
        assert e.value.hresult == error_code(code)
        assert getattr(obj, name) == before


PARENTS = [
    (GROUP + ".Elevation", GROUP), (GROUP + ".Styles", GROUP), (STYLE, GROUP + ".Styles"),
    (STYLE + ".Line", STYLE), (STYLE + ".Symbol", STYLE),
    (CONTOUR, GROUP), (CONTOUR + ".Levels", CONTOUR), (CONTOUR + ".Styles", CONTOUR),
    (CSTYLE, CONTOUR + ".Styles"), (CSTYLE + ".LineStyle", CSTYLE), (CSTYLE + ".FillStyle", CSTYLE),
    ("ChartArea.Bar", "ChartArea"), ("ChartArea.Bar.Colors", "ChartArea.Bar"),
]


@pytest.mark.parametrize("path, parent", PARENTS, ids=[p[0] for p in PARENTS])
def test_parent(registry, path, parent):
    control = reset_control()
    assert walk(control, path).Parent == walk(control, parent)


# What each object holds besides the rows above: children, collection
# members and default members.
OTHERS = {
    GROUP + ".Styles": {"Count", "Add", "Remove", "Item", "_Item", "RemoveAll", "_NewEnum"},
    STYLE: {"Line", "Symbol"},
    GROUP + ".Contour": {"Levels", "Styles"},
    CONTOUR + ".Levels": {"Add", "Remove", "CalcIndex", "Load", "Save", "Value", "_Value", "LoadURL"},
    CONTOUR + ".Styles": {"Count", "Add", "Remove", "CalcIndex", "Reset", "Load", "Save", "Item", "_Item",
                          "RemoveAll", "_NewEnum"},
    CSTYLE: {"LineStyle", "FillStyle"},
    CSTYLE + ".FillStyle": {"_Color"},
    "ChartArea.Bar": {"Colors"},
    "ChartArea.Bar.Colors": {"Count", "Add", "Remove", "Item", "_Item", "RemoveAll", "_NewEnum"},
}


def test_every_member_the_objects_answer_has_its_row(registry):
    # one object of each class
    check_every_member_has_a_row(reset_control(), ROWS, PARENTS, OTHERS, [path for path, _ in PARENTS])


def test_chart_styles_as_a_script_edits_them(registry):
    control = reset_control()
    styles = walk(control, GROUP + ".Styles")
    assert styles.Count == 1
    added = styles.Add()
    assert (added.Line.Color, added.Symbol.Shape) == (0x228B22, 5)
    first = styles.Add(1)
    assert styles.Count == 3 and styles(1) == first and styles.Item(3) == added
    assert [s.Line.Color for s in styles] == [0x507FFF, 0x507FFF, 0x228B22]
    assert styles.Remove(first) is True
    for bad in (0, 3, "first"):
        with pytest.raises(qel3d.ComError) as e:
            styles.Item(bad)
        assert e.value.hresult == error_code(7)
    styles.RemoveAll()
    assert styles.Count == 1
    assert styles.Remove(1) is False


def test_contour_styles_as_a_script_edits_them(registry, tmp_path):
    control = reset_control()
    styles = walk(control, CONTOUR + ".Styles")
    assert styles.Count == 100 and styles(0) == styles(1)
    assert styles.Remove(1) is True
    assert styles(1).FillStyle.Color == 0xFF0800
    assert styles.CalcIndex(1) == 1
    styles.RemoveAll()
    assert styles.Count == 0 and styles.CalcIndex(1) == 0
    styles.Add().FillStyle.Color = 0x00FF00
    styles.Add(1)
    assert [s.FillStyle.Color for s in styles] == [0, 0x00FF00]
    path = str(tmp_path / "two.sty")
    assert styles.Save(path) is True
    other = reset_control()
    assert walk(other, CONTOUR + ".Styles").Load(path) is True
    assert [s.FillStyle.Color for s in walk(other, CONTOUR + ".Styles")] == [0, 0x00FF00]
    styles.Reset()
    assert styles.Count == 100


@pytest.fixture
def level_server(tmp_path):
    """An HTTP server on 127.0.0.1 serving tmp_path, its base URL."""
    process = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1",
                                "--directory", str(tmp_path), "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = process.stdout.readline().decode()
    port = int(re.search(r"port (\d+)", line).group(1))
    yield "http://127.0.0.1:%d/" % port
    process.kill()
    process.wait()


def test_levels_load_from_a_file_and_from_http(registry, tmp_path, level_server):
    with qel3d.Container(400, 300) as host:
        chart = host.create(PROGID)
        qel3d.pump()                   # drawn once: the levels follow the data
        levels = chart.ChartGroups(1).Contour.Levels
        computed = [levels.Value(i) for i in range(1, levels.NumLevels + 1)]
        assert len(computed) == 10 and computed == sorted(computed)
        assert levels.Value(0) == 1e308 and levels.Value(11) == 1e308
        assert levels.CalcIndex(computed[0] - 1) == 1 and levels.CalcIndex(computed[-1] + 1) == 11
        levels.Add(computed[-1] + 1)
        path = tmp_path / "eleven.lvl"
        assert levels.Save(str(path)) is True
        levels.IsDefault = True
        assert levels.NumLevels == 11
        levels.NumLevels = 10
        assert levels.LoadURL(level_server + "eleven.lvl") is True
        # The file keeps the levels to its own precision.
        assert (levels.IsDefault, levels.NumLevels) == (False, 11)
        assert levels.Value(11) == pytest.approx(computed[-1] + 1)
        with pytest.raises(qel3d.ComError) as e:
            levels.NumLevels = 5
        assert e.value.hresult == error_code(READ_ONLY)
        levels.IsDefault = True
        assert levels.LoadURL(level_server + "missing.lvl") is False
        assert levels.IsDefault is True
        assert levels.Load(str(path)) is True and levels.NumLevels == 11
        # A page's script reads no local file, and writes none.
        qel3d.set_safety(chart, 1, 1)
        levels.IsDefault = True
        assert levels.Load(str(path)) is False
        assert levels.LoadURL("file://" + str(path)) is False
        assert levels.Save(str(tmp_path / "refused.lvl")) is False
        assert not (tmp_path / "refused.lvl").exists()
        assert levels.LoadURL(level_server + "eleven.lvl") is True


def test_bar_colours_as_a_script_sets_them(registry):
    control = reset_control()
    colors = control.ChartArea.Bar.Colors
    red = colors.Add(None, None, 0x0000FF)
    assert (red.DataIndex.Row, red.DataIndex.Column) == (0, 0)
    colors.Add(2, 3, 0xFF0000)
    assert colors(2, 3).Color == 0xFF0000 and colors(0, 0).Color == 0x0000FF
    assert colors.Add(-1, 3, 1) is None
    with pytest.raises(qel3d.ComError) as e:
        red.DataIndex.Row = 4
    assert e.value.hresult == error_code(READ_ONLY)
    assert red.Parent == colors and red() == 0x0000FF
    colors.RemoveAll()
    assert colors.Count == 0
