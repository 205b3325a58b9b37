# test_styles_pictures.py - what the styles, contours, elevation and bars
# draw, set from a script and checked by the colours the picture shows:
# zones in the colours of loaded styles and levels, one style changed,
# the shaded surface's and the mesh's colours, shaded bars in a row
# colour and a cell colour.
from test_chart_pictures import hosted, picture

MAGENTA, CYAN = (255, 0, 255), (0, 255, 255)
REF_MAGENTA, REF_CYAN = 0xFF00FF, 0xFFFF00   # COLORREF: red in the low byte


def count(im, rgb, tolerance=8):
    return sum(1 for p in im.getdata() if all(abs(a - b) <= tolerance for a, b in zip(p, rgb)))


def test_zones_take_the_loaded_styles_and_levels(registry, tmp_path):
    styles_file, levels_file = tmp_path / "two.sty", tmp_path / "one.lvl"
    styles_file.write_text("magenta black 1 Solid\ncyan black 1 Solid\n")
    with hosted(data=True) as chart:
        contour = chart.ChartGroups(1).Contour
        picture(chart, tmp_path / "first.png")       # drawn once: the levels follow the data
        middle = contour.Levels.Value(5)
        contour.Levels.IsDefault = False
        for v in [contour.Levels.Value(i) for i in range(1, contour.Levels.NumLevels + 1)]:
            if v != middle:
                contour.Levels.Remove(v)
        assert contour.Levels.NumLevels == 1
        assert contour.Levels.Save(str(levels_file)) is True
        contour.Levels.IsDefault = True
        assert contour.Styles.Load(str(styles_file)) is True
        assert contour.Levels.Load(str(levels_file)) is True
        contour.IsZoned = True
        chart.ChartGroups(1).Elevation.IsMeshed = False
        zoned = picture(chart, tmp_path / "zoned.png")
        below, above = count(zoned, MAGENTA), count(zoned, CYAN)
        assert below > 500 and above > 500, (below, above)
        # One style changed: its zone changes colour.
        contour.Styles(2).FillStyle.Color = REF_MAGENTA
        changed = picture(chart, tmp_path / "changed.png")
        assert count(changed, CYAN) < 50 and count(changed, MAGENTA) > below + above // 2


def test_the_shaded_surface_and_the_mesh_take_their_colours(registry, tmp_path):
    with hosted(data=True) as chart:
        elevation = chart.ChartGroups(1).Elevation
        elevation.IsShaded = True
        elevation.ShadedTopColor = REF_MAGENTA
        elevation.ShadedBottomColor = REF_CYAN
        shaded = picture(chart, tmp_path / "shaded.png")
        magentas = sum(1 for r, g, b in shaded.getdata() if r > 100 and b > 100 and g < r // 2)
        assert magentas > 500, magentas
        elevation.IsShaded = False
        elevation.MeshTopColor = REF_CYAN
        mesh = picture(chart, tmp_path / "mesh.png")
        assert count(mesh, CYAN, 40) > 200


def hue(im, rgb):
    """Pixels of the hue of `rgb` (a lit face keeps the hue, not the value)."""
    def like(p):
        top = max(p)
        return top > 60 and all((c > top * 0.6) == (want == 255) for c, want in zip(p, rgb))
    return sum(1 for p in im.getdata() if like(p))


def test_shaded_bars_show_a_row_colour_and_a_cell_colour(registry, tmp_path):
    with hosted(data=True) as chart:
        chart.ChartGroups(1).ChartType = 1
        chart.ChartGroups(1).Elevation.IsShaded = True     # the cells' colours fill shaded bars
        plain = picture(chart, tmp_path / "bars.png")
        assert hue(plain, MAGENTA) == 0 and hue(plain, CYAN) == 0
        colors = chart.ChartArea.Bar.Colors
        colors.Add(3, 0, REF_MAGENTA)
        row = picture(chart, tmp_path / "row.png")
        colors.Add(10, 10, REF_CYAN)
        cell = picture(chart, tmp_path / "cell.png")
        assert hue(row, MAGENTA) > 100 and hue(cell, CYAN) > 20
        # Histogram formats close the gaps: the row's bars cover more.
        chart.ChartArea.Bar.RowFormat = 1
        chart.ChartArea.Bar.ColumnFormat = 1
        closed = picture(chart, tmp_path / "closed.png")
        assert hue(closed, MAGENTA) > hue(cell, MAGENTA)
