# test_mapping.py - the chart group's conversions between window pixels
# and data, from the script host, on a chart drawn once in a container:
# every grid point of a flat chart found again under its own pixel, the
# regions the control's parts answer, the surface's height between grid
# points, and a dragged point's new value bringing it under the pixel.
import contextlib

import pytest

import qel3d
from conftest import PROGID

IN_CHART_AREA, IN_LEGEND, IN_HEADER, IN_FOOTER, NONE = -100, -99, -98, -97, -96
ROWS, COLUMNS = 6, 5
ROW_ORIGIN, ROW_DELTA, COLUMN_ORIGIN, COLUMN_DELTA = 2.0, 0.5, -1.0, 2.0


def hill(r, c):
    """A value of row r, column c (1-based) that is no plane."""
    return r * r * 0.1 + 0.3 * c


@contextlib.contextmanager
def drawn(value=hill):
    """A chart of ROWS x COLUMNS values, drawn once."""
    with qel3d.Container(400, 300) as c:
        chart = c.create(PROGID)
        data = chart.ChartGroups(1).ElevationData
        data.RowCount, data.ColumnCount = ROWS, COLUMNS
        data.RowOrigin, data.ColumnOrigin = ROW_ORIGIN, COLUMN_ORIGIN
        qel3d.put(data, "RowDelta", 1, ROW_DELTA)
        qel3d.put(data, "ColumnDelta", 1, COLUMN_DELTA)
        data.IsBatched = True
        for r in range(1, ROWS + 1):
            for col in range(1, COLUMNS + 1):
                qel3d.put(data, "Value", r, col, value(r, col))
        data.IsBatched = False
        qel3d.pump()
        yield chart
        del data


def centre(obj):
    loc = obj.Location
    return loc.Left.Value + loc.Width.Value // 2, loc.Top.Value + loc.Height.Value // 2


def test_every_point_of_a_flat_chart_is_found_under_its_pixel(registry):
    with drawn(lambda r, c: 1.0) as chart:
        group = chart.ChartGroups(1)
        for r in range(1, ROWS + 1):
            for col in range(1, COLUMNS + 1):
                at = group.DataIndexToCoordObject(r, col)
                found = group.CoordToDataIndexObject(at.X, at.Y)
                assert (found.Region, found.Row, found.Column, found.Distance) == (IN_CHART_AREA, r, col, 0)
                # Back to data units, inside the surface's edges.
                if 1 < r < ROWS and 1 < col < COLUMNS:
                    coord = group.CoordToDataCoordObject(at.X, at.Y)
                    assert coord.Region == IN_CHART_AREA
                    assert coord.X == pytest.approx(ROW_ORIGIN + (r - 1) * ROW_DELTA, abs=ROW_DELTA / 2)
                    assert coord.Y == pytest.approx(COLUMN_ORIGIN + (col - 1) * COLUMN_DELTA, abs=COLUMN_DELTA / 2)
                    assert coord.Z == pytest.approx(1.0)
        del group


def test_each_part_of_the_control_answers_its_region(registry):
    with drawn() as chart:
        chart.Header.Text.Text = "Head"
        chart.Footer.Text.Text = "Foot"
        chart.ChartArea.PlotCube.Floor.Projection.IsZoned = True   # the legend shows the zones
        qel3d.pump()
        group = chart.ChartGroups(1)
        for part, region in ((chart.Header, IN_HEADER), (chart.Footer, IN_FOOTER), (chart.Legend, IN_LEGEND),
                             (chart.ChartArea, IN_CHART_AREA)):
            x, y = centre(part)
            assert group.CoordToDataIndexObject(x, y).Region == region
            assert group.CoordToDataCoordObject(x, y).Region == region
        # Off the control: no region, no point, no coordinate.
        off = group.CoordToDataIndexObject(-5, -5)
        assert (off.Region, off.Row, off.Column) == (NONE, 0, 0)
        coord = group.CoordToDataCoordObject(-5, -5)
        assert (coord.Region, coord.X, coord.Y, coord.Z) == (NONE, 1e308, 1e308, 1e308)
        del group


@pytest.mark.parametrize("x, y", [(2.0, -1.0), (2.2, 0.5), (3.9, 6.9), (4.5, 7.0), (2.75, 3.0)])
def test_the_surface_value_is_the_bilinear_mean_of_its_cell(registry, x, y):
    with drawn() as chart:
        i, j = (x - ROW_ORIGIN) / ROW_DELTA, (y - COLUMN_ORIGIN) / COLUMN_DELTA
        r, c = min(int(i), ROWS - 2), min(int(j), COLUMNS - 2)   # the cell, 0-based
        fx, fy = i - r, j - c
        want = ((1 - fx) * (1 - fy) * hill(r + 1, c + 1) + fx * (1 - fy) * hill(r + 2, c + 1)
                + (1 - fx) * fy * hill(r + 1, c + 2) + fx * fy * hill(r + 2, c + 2))
        assert chart.ChartGroups(1).SurfaceValue(x, y) == pytest.approx(want)


def test_outside_the_grid_the_surface_has_no_value(registry):
    with drawn() as chart:
        assert chart.ChartGroups(1).SurfaceValue(100.0, 100.0) == 1e308


def test_a_dragged_value_put_back_brings_its_point_under_the_pixel(registry):
    with drawn() as chart:
        group = chart.ChartGroups(1)
        data = group.ElevationData
        at = group.DataIndexToCoordObject(3, 3)
        target = (at.X, at.Y - 20)
        z = group.DragZValue(3, 3, *target)
        assert z > hill(3, 3)          # higher on the window is higher in the data
        qel3d.put(data, "Value", 3, 3, z)
        qel3d.pump()
        now = group.DataIndexToCoordObject(3, 3)
        assert abs(now.X - target[0]) <= 1 and abs(now.Y - target[1]) <= 1
        found = group.CoordToDataIndexObject(*target)
        assert (found.Row, found.Column) == (3, 3)
        del group, data


def test_the_forms_with_results_by_reference_fill_a_scripts_variables(registry):
    with drawn() as chart:
        group = chart.ChartGroups(1)
        at = group.DataIndexToCoordObject(3, 4)
        # Variables holding any value: each takes the parameter's type and the result.
        x, y = qel3d.Ref(0), qel3d.Ref(0.0)
        group.DataIndexToCoord(3, 4, x, y)
        assert (x.value, y.value) == (at.X, at.Y)
        row, column, distance = qel3d.Ref(0), qel3d.Ref(0), qel3d.Ref(0)
        found = group.CoordToDataIndexObject(at.X, at.Y)
        assert group.CoordToDataIndex(at.X, at.Y, row, column, distance) == found.Region
        assert (row.value, column.value, distance.value) == (found.Row, found.Column, found.Distance)
        dx, dy, dz = qel3d.Ref(0.0), qel3d.Ref(0.0), qel3d.Ref(None)
        coord = group.CoordToDataCoordObject(at.X, at.Y)
        assert group.CoordToDataCoord(at.X, at.Y, dx, dy, dz) == coord.Region
        assert (dx.value, dy.value, dz.value) == (coord.X, coord.Y, coord.Z)
        with pytest.raises(qel3d.ComError) as e:
            group.CoordToDataCoord(at.X, at.Y, dx, dy, qel3d.Ref("no number"))
        assert e.value.hresult == 0x80020005          # DISP_E_TYPEMISMATCH: nothing to convert
        del group, at, found, coord
