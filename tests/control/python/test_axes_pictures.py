# test_axes_pictures.py - what the axes draw over the default surface, set
# through the object model only and checked by where pictures differ: the
# three annotation methods, the four annotation positions, titles in
# stroke fonts, grid lines on each plane that contains their axis in
# their style, and bounds fixed and computed again.
import pytest
from PIL import Image, ImageChops

from test_chart_pictures import hosted, picture, area_of, inside

RED = (255, 0, 0)
REF_RED = 0x0000FF
PLANES = {1: ("IsOnXYPlane", "IsOnXZPlane"), 2: ("IsOnXYPlane", "IsOnYZPlane"), 3: ("IsOnXZPlane", "IsOnYZPlane")}


def changed(a, b):
    """The box in which two pictures differ; None when they are the same."""
    return ImageChops.difference(a, b).getbbox()


def changed_count(a, b):
    return sum(1 for v in ImageChops.difference(a, b).convert("L").getdata() if v)


def count_of(im, rgb):
    return sum(1 for p in im.getdata() if p == rgb)


def test_each_annotation_method_draws_its_own_texts(registry, tmp_path):
    with hosted(data=True) as chart:
        group = chart.ChartGroups(1)
        for n in range(3):
            group.RowLabels.Add("Row %d" % n)
            group.ColumnLabels.Add("Column %d" % n)
        x = chart.ChartArea.Axes("X")
        x.ValueLabels.Add(2.0, "MMMM")
        x.ValueLabels.Add(3.0, "WWWW")
        shots = {}
        for method in (1, 2, 3):
            x.AnnotationMethod = method
            shots[method] = picture(chart, tmp_path / ("method%d.png" % method))
        area = area_of(chart)
        for a, b in ((1, 2), (1, 3), (2, 3)):
            box = changed(shots[a], shots[b])
            assert box is not None, (a, b)
            assert inside(area, box), (a, b, box, area)


@pytest.mark.parametrize("n", [1, 2, 3])
def test_each_annotation_position_draws_on_its_sides(registry, tmp_path, n):
    with hosted(data=True) as chart:
        axis = chart.ChartArea.Axes(n)
        shots = {}
        for position in (3, 0, 1, 2):          # none, both, near, far
            axis.AnnotationPosition = position
            shots[position] = picture(chart, tmp_path / ("position%d.png" % position))
        none = shots[3]
        both, near, far = (changed(none, shots[p]) for p in (0, 1, 2))
        # Four pictures, each side alone elsewhere, all in the chart area.
        assert both is not None and near is not None and far is not None and near != far, (both, near, far)
        assert changed(shots[0], shots[1]) is not None and changed(shots[0], shots[2]) is not None
        area = area_of(chart)
        assert inside(area, both) and inside(area, near) and inside(area, far)


def test_a_title_is_drawn_in_its_stroke_font_and_size(registry, tmp_path):
    with hosted(data=True) as chart:
        plain = picture(chart, tmp_path / "plain.png")
        y = chart.ChartArea.Axes("Y")
        y.Title.Text = "DEPTH"
        titled = picture(chart, tmp_path / "titled.png")
        box = changed(plain, titled)
        assert box is not None and inside(area_of(chart), box)
        font = y.TitleFont                     # shared by the three axes
        font.Type = 1                          # another stroke font: other strokes
        other = picture(chart, tmp_path / "other.png")
        assert changed(titled, other) is not None
        font.Type = 13
        assert changed(titled, picture(chart, tmp_path / "again.png")) is None
        font.Size = 200                        # larger: the title takes more room
        large = changed(plain, picture(chart, tmp_path / "large.png"))
        assert (large[2] - large[0]) * (large[3] - large[1]) > (box[2] - box[0]) * (box[3] - box[1])


@pytest.mark.parametrize("n", [1, 2, 3])
def test_grid_lines_stand_on_each_plane_of_their_axis_in_their_style(registry, tmp_path, n):
    with hosted(data=True) as chart:
        grid = chart.ChartArea.Axes(n).MajorGrid
        grid.Style.Color = REF_RED
        grid.Style.Width = 2
        area = area_of(chart)
        boxes = []
        for plane in PLANES[n]:
            setattr(grid, plane, True)
            im = picture(chart, tmp_path / ("%s.png" % plane))
            red = Image.eval(ImageChops.difference(im, Image.new("RGB", im.size, RED)).convert("L"),
                             lambda v: 255 if v == 0 else 0).getbbox()
            assert red is not None and inside(area, red), (plane, red)
            solid = count_of(im, RED)
            grid.Style.Pattern = 4             # dotted: fewer of its pixels
            dotted = count_of(picture(chart, tmp_path / ("%s_dotted.png" % plane)), RED)
            grid.Style.Pattern = 1             # none
            hidden = count_of(picture(chart, tmp_path / ("%s_none.png" % plane)), RED)
            assert solid > 200 and 0 < dotted < solid and hidden == 0, (plane, solid, dotted, hidden)
            grid.Style.Pattern = 2
            setattr(grid, plane, False)
            boxes.append(red)
        assert boxes[0] != boxes[1]            # two planes, two places


@pytest.mark.parametrize("axis, bound, value", [("Z", "Max", 10.0), ("X", "Min", 2.5), ("Y", "Max", 2.0)])
def test_a_fixed_bound_redraws_the_chart_and_its_flag_computes_it_again(registry, tmp_path, axis, bound, value):
    with hosted(data=True) as chart:
        plain = picture(chart, tmp_path / "plain.png")
        derived = getattr(chart.ChartArea.Axes(axis), bound)
        computed = derived.Value
        derived.Value = value
        fixed = picture(chart, tmp_path / "fixed.png")
        box = changed(plain, fixed)
        assert box is not None and inside(area_of(chart), box)
        assert derived.Value == value and not derived.IsDefault
        derived.IsDefault = True
        assert changed(plain, picture(chart, tmp_path / "computed.png")) is None
        assert derived.Value == computed
