# test_text_pictures.py - what the chart's texts draw, set through the
# object model only and checked where the objects' Locations (or the
# chart group's mappings) say they lie: the titles' alignments and
# borders, the legend's anchors and orientations with its title, chart
# labels attached by pixel, data coordinate and data index with their
# connecting lines, stroke and TrueType text, and a picture behind a label
# that gives it its size.
import pytest
from PIL import Image, ImageChops

from test_chart_pictures import SIZE, bmp_file, hosted, picture

GREEN, BLUE = (0, 255, 0), (0, 0, 255)
REF_GREEN, REF_RED = 0x00FF00, 0x0000FF
# Anchors by side: east, west or neither; north, south or neither.
EAST, WEST = {1, 17, 33}, {2, 18, 34}
NORTH, SOUTH = {16, 17, 18}, {32, 33, 34}


def box_of(obj):
    """(left, top, right, bottom) as the object's Location reports it."""
    loc = obj.Location
    return loc.Left.Value, loc.Top.Value, loc.Left.Value + loc.Width.Value, loc.Top.Value + loc.Height.Value


def colour_box(im, rgb):
    """The bounding box of the pixels of one colour; None without any."""
    mask = Image.eval(ImageChops.difference(im, Image.new("RGB", im.size, rgb)).convert("L"),
                      lambda v: 255 if v == 0 else 0)
    return mask.getbbox()


def near(point, box, by):
    return box[0] - by <= point[0] < box[2] + by and box[1] - by <= point[1] < box[3] + by


def inside(outer, inner, by=0):
    return (inner[0] >= outer[0] - by and inner[1] >= outer[1] - by and inner[2] <= outer[2] + by
            and inner[3] <= outer[3] + by)


# {==== titles
@pytest.mark.parametrize("owner", ["Header", "Footer"])
def test_a_titles_alignment_places_its_lines_in_its_box(registry, tmp_path, owner):
    with hosted() as chart:
        title = getattr(chart, owner)
        title.Text.Text = "A much wider first line\r\nX"
        where = {}
        for adjust in (1, 2, 3):          # left, right, centre
            title.Adjust = adjust
            im = picture(chart, tmp_path / ("adjust%d.png" % adjust))
            box = box_of(title)
            lower = im.crop((box[0], (box[1] + box[3]) // 2, box[2], box[3]))
            dark = Image.eval(lower.convert("L"), lambda v: 255 if v < 100 else 0).getbbox()
            assert dark is not None, adjust
            where[adjust] = (dark[0] + dark[2]) / 2 / lower.width
        assert where[1] < 0.25 and where[2] > 0.75 and 0.4 < where[3] < 0.6, where


@pytest.mark.parametrize("owner", ["Header", "Footer"])
def test_a_titles_background_and_border_stand_in_its_box(registry, tmp_path, owner):
    with hosted() as chart:
        title = getattr(chart, owner)
        title.Text.Text = "Boxed"
        title.Interior.BackgroundColor = REF_RED
        im = picture(chart, tmp_path / "plain.png")
        box = box_of(title)
        assert colour_box(im, (255, 0, 0)) == box
        for width in (3, 6):
            title.Border.Type, title.Border.Width = 1, width
            im = picture(chart, tmp_path / ("border%d.png" % width))
            box = box_of(title)
            middle = (box[1] + box[3]) // 2
            edge = [im.getpixel((box[0] + i, middle)) for i in range(width)]
            assert im.getpixel((box[0] - 1, middle)) == (255, 255, 255), (width, box)
            assert im.getpixel((box[0] + width + 1, middle)) == (255, 0, 0), (width, box)
            assert all(p not in ((255, 0, 0), (255, 255, 255)) for p in edge), edge


def test_a_hidden_title_draws_nothing_and_shows_its_text_again(registry, tmp_path):
    with hosted() as chart:
        header = chart.Header
        header.Text.Text = "Shown"
        shown = picture(chart, tmp_path / "shown.png")
        header.IsShowing = False
        hidden = picture(chart, tmp_path / "hidden.png")
        assert ImageChops.difference(shown, hidden).getbbox() is not None
        header.IsShowing = True
        assert ImageChops.difference(shown, picture(chart, tmp_path / "again.png")).getbbox() is None
# }====


# {==== the legend
def test_the_legend_stands_where_its_anchor_says_in_each_orientation(registry, tmp_path):
    with hosted(data=True) as chart:
        chart.ChartArea.PlotCube.Floor.Projection.IsZoned = True   # zones give the legend entries
        legend = chart.Legend
        legend.Text.Text = "Heights"
        sizes = {}
        for orientation in (1, 2):
            legend.Orientation = orientation
            for anchor in (1, 2, 16, 17, 18, 32, 33, 34):
                legend.Anchor = anchor
                im = picture(chart, tmp_path / ("o%d_a%d.png" % (orientation, anchor)))
                box, area = box_of(legend), box_of(chart.ChartArea)
                case = (orientation, anchor, box, area)
                assert box[2] > box[0] and box[3] > box[1], case
                if anchor in EAST:
                    assert box[0] >= area[2], case
                elif anchor in WEST:
                    assert box[2] <= area[0], case
                if anchor == 16:
                    assert box[3] <= area[1], case
                elif anchor == 32:
                    assert box[1] >= area[3], case
                elif anchor in NORTH:
                    assert box[1] < SIZE[1] // 4, case
                elif anchor in SOUTH:
                    assert box[3] > SIZE[1] * 3 // 4, case
                else:
                    assert box[1] < SIZE[1] // 2 < box[3], case
                # The legend draws in its box: hidden, the box shows something else.
                legend.IsShowing = False
                bare = picture(chart, tmp_path / "bare.png")
                legend.IsShowing = True
                assert ImageChops.difference(im.crop(box), bare.crop(box)).getbbox() is not None, case
                sizes[(orientation, anchor)] = (box[2] - box[0], box[3] - box[1])
        assert sizes[(1, 1)] != sizes[(2, 1)]


def test_the_legend_title_draws_inside_the_legend(registry, tmp_path):
    with hosted(data=True) as chart:
        chart.ChartArea.PlotCube.Floor.Projection.IsZoned = True
        legend = chart.Legend
        untitled = picture(chart, tmp_path / "untitled.png")
        before = box_of(legend)
        legend.Text.Text = "Heights"
        titled = picture(chart, tmp_path / "titled.png")
        after = box_of(legend)
        changed = ImageChops.difference(untitled, titled).getbbox()
        assert changed is not None and inside(after, changed, 2), (changed, after)
        assert after[3] - after[1] > before[3] - before[1]
# }====


# {==== chart labels
def attach(chart, label, method):
    """Attaches `label` by `method` and answers the pixel it is attached to."""
    label.AttachMethod = method
    group = chart.ChartGroups(1)
    if method == 1:
        label.AttachCoord.X, label.AttachCoord.Y = 120, 200
        label.HorizontalOffset, label.VerticalOffset = 70, -50
        return 120, 200
    if method == 2:
        label.AttachDataCoord.X, label.AttachDataCoord.Y, label.AttachDataCoord.Z = 2.0, 2.0, 1.5
        at = group.DataCoordToCoordObject(2.0, 2.0, 1.5)
        return at.X, at.Y
    # 0-based as the text object keeps them: row 4, column 7 is the
    # group's (5, 8).
    label.AttachDataIndex.Row, label.AttachDataIndex.Column = 4, 7
    at = group.DataIndexToCoordObject(5, 8)
    return at.X, at.Y


@pytest.mark.parametrize("method", [1, 2, 0], ids=["pixel", "data coordinate", "data index"])
def test_a_chart_label_stands_off_its_point_with_a_line_to_it(registry, tmp_path, method):
    with hosted(data=True) as chart:
        label = chart.ChartLabels.Add()
        label.Text.Text = "Peak"
        label.Interior.BackgroundColor = REF_GREEN
        point = attach(chart, label, method)
        connected = picture(chart, tmp_path / "connected.png")
        box = colour_box(connected, GREEN)
        assert box is not None and not near(point, box, 2), (box, point)
        label.IsConnected = False
        loose = picture(chart, tmp_path / "loose.png")
        line = ImageChops.difference(connected, loose).getbbox()
        # The line runs from the point to the label's box.
        assert line is not None and near(point, line, 3), (line, point)
        assert near((line[0], line[1]), box, 3) or near((line[2] - 1, line[3] - 1), box, 3) or \
            near((line[0], line[3] - 1), box, 3) or near((line[2] - 1, line[1]), box, 3), (line, box)
        assert colour_box(loose, GREEN) == box


def test_stroke_text_follows_the_cube_font_and_truetype_text_the_font(registry, tmp_path):
    with hosted(data=True) as chart:
        label = chart.ChartLabels.Add()
        label.Text.Text = "Peak"
        label.Interior.BackgroundColor = REF_GREEN
        attach(chart, label, 2)

        def size():
            box = colour_box(picture(chart, tmp_path / "size.png"), GREEN)
            return box[2] - box[0], box[3] - box[1]
        # Attached to data, the text is drawn in the cube's space with the
        # stroke font.
        small = size()
        label.CubeFont.Size = 300
        large = size()
        assert large[0] > small[0] and large[1] > small[1], (small, large)
        # Attached to a pixel, it is drawn on the window with the font.
        attach(chart, label, 1)
        before = size()
        label.CubeFont.TrueType.Size = 30
        after = size()
        assert after[0] > before[0] and after[1] > before[1], (before, after)
        assert label.Font.Size == 30


def test_a_picture_behind_a_label_gives_it_at_least_its_size(registry, tmp_path):
    path = str(tmp_path / "blue.bmp")
    bmp_file(path, 90, 60, lambda x, y: BLUE)
    with hosted() as chart:
        label = chart.ChartLabels.Add()
        label.Text.Text = "x"
        attach(chart, label, 1)
        image = label.Interior.Image
        image.FileName = path
        image.HasMinimumSize = False
        free = colour_box(picture(chart, tmp_path / "free.png"), BLUE)
        image.HasMinimumSize = True
        held = colour_box(picture(chart, tmp_path / "held.png"), BLUE)
        assert held is not None and held[2] - held[0] >= 90 and held[3] - held[1] >= 60, held
        assert free is None or free[2] - free[0] < 90, free
# }====
