# test_chart_pictures.py - what the chart's structure draws, set through the
# object model only and checked in the picture where the chart area's
# Location says it lies: border types, interior colours, the seven layouts
# of a bitmap and a metafile picture, transparency, and an embedded picture
# shown after its file is gone.
import contextlib
import os
import struct

import pytest
from PIL import Image, ImageChops

import qel3d
from conftest import PROGID

SIZE = (400, 300)
RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)
# COLORREF values: red in the low byte.
REF_RED, REF_GREEN, REF_BLUE = 0x0000FF, 0x00FF00, 0xFF0000


@contextlib.contextmanager
def hosted(size=SIZE, data=False):
    """A chart without data, so that only its structure draws (with `data`,
    its default surface)."""
    with qel3d.Container(*size) as c:
        chart = c.create(PROGID)
        if not data:
            chart.ChartGroups(1).ElevationData.RowCount = 0
        yield chart


def picture(chart, path):
    qel3d.pump()
    assert chart.SaveImageAsPng(str(path), False) is True
    with Image.open(str(path)) as im:
        return im.convert("RGB")


def area_of(chart):
    """The chart area's rectangle (left, top, right, bottom) as its Location reports it."""
    loc = chart.ChartArea.Location
    return loc.Left.Value, loc.Top.Value, loc.Left.Value + loc.Width.Value, loc.Top.Value + loc.Height.Value


def inset(box, by):
    return box[0] + by, box[1] + by, box[2] - by, box[3] - by


def inside(outer, inner):
    return inner[0] >= outer[0] and inner[1] >= outer[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def bmp_file(path, w, h, pixel):
    """A 24-bit BMP whose pixel (x, y from the top) is pixel(x, y) as (r, g, b)."""
    row = (24 * w + 31) // 32 * 4
    rows = []
    for y in reversed(range(h)):
        line = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(w)))
        rows.append(line + b"\0" * (row - 3 * w))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


# {==== borders and colours
@pytest.mark.parametrize("owner", ["control", "chart area"])
def test_every_border_type_draws_in_its_owners_frame(registry, tmp_path, owner):
    with hosted() as chart:
        plain = picture(chart, tmp_path / "none.png")
        area = area_of(chart)
        frame = (0, 0) + SIZE if owner == "control" else area
        border = chart.Border if owner == "control" else chart.ChartArea.Border
        border.Width = 4
        for kind in range(1, 10):
            border.Type = kind
            drawn = picture(chart, tmp_path / ("type%d.png" % kind))
            changed = ImageChops.difference(plain, drawn).getbbox()
            assert changed is not None, kind
            assert inside(frame, changed), (kind, changed, frame)
            # The border keeps to its ring: the middle of the area is as before.
            middle = inset(area, 3 * 4 + 4)
            assert ImageChops.difference(plain.crop(middle), drawn.crop(middle)).getbbox() is None, kind
        border.Type = 0
        assert ImageChops.difference(plain, picture(chart, tmp_path / "again.png")).getbbox() is None


def test_interior_colours_fill_their_owners(registry, tmp_path):
    with hosted() as chart:
        chart.Interior.BackgroundColor = REF_BLUE
        chart.ChartArea.Interior.BackgroundColor = REF_GREEN
        chart.ChartArea.Interior.ForegroundColor = REF_RED
        chart.ChartArea.Border.Type = 4                    # plain: drawn in the foreground colour
        im = picture(chart, tmp_path / "colours.png")
        left, top, right, bottom = area_of(chart)
        assert im.getpixel((left - 2, top - 2)) == BLUE      # the control around the area
        assert im.getpixel((right + 1, bottom + 1)) == BLUE
        assert im.getpixel(((left + right) // 2, (top + bottom) // 2)) == GREEN
        assert im.getpixel((right - 10, bottom - 10)) == GREEN
        assert im.getpixel((left, (top + bottom) // 2)) == RED
        assert im.getpixel((right - 1, (top + bottom) // 2)) == RED
# }====


# {==== pictures
# A 60 x 30 bitmap: its left third red, the rest blue.
def thirds(x, y):
    return RED if x < 20 else BLUE


def layouts(box, iw, ih):
    """Where each layout puts a picture of iw x ih into the box: its
    rectangle before the box cuts it (the box cuts what lies outside)."""
    left, top, right, bottom = box
    bw, bh = right - left, bottom - top
    ratio = iw / ih
    to_width = (left, top + (bh - int(bw / ratio)) // 2, right, top + (bh - int(bw / ratio)) // 2 + int(bw / ratio))
    tall_w = int(bh * ratio)
    to_height = (left + (bw - tall_w) // 2, top, left + (bw - tall_w) // 2 + tall_w, bottom)
    # Fitted keeps the whole picture, crop-fitted fills the box.
    whole_by_width = bw / ratio <= bh
    return {
        1: (left + (bw - iw) // 2, top + (bh - ih) // 2, left + (bw - iw) // 2 + iw, top + (bh - ih) // 2 + ih),
        3: to_width if whole_by_width else to_height,
        4: box,
        5: to_width,
        6: to_height,
        7: to_height if whole_by_width else to_width,
    }


def expected_colour(rect, x, y, pattern, iw, ih, background):
    """The colour at (x, y) of a picture drawn into rect, or the background."""
    if not (rect[0] <= x < rect[2] and rect[1] <= y < rect[3]):
        return background
    px = (x - rect[0]) * iw // (rect[2] - rect[0])
    py = (y - rect[1]) * ih // (rect[3] - rect[1])
    return pattern(px, py)


def sample_points(box):
    left, top, right, bottom = box
    xs = [left + (right - left) * k // 16 for k in range(1, 16)]
    ys = [top + (bottom - top) * k // 8 for k in range(1, 8)]
    return [(x, y) for x in xs for y in ys]


def near_an_edge(rect, x, y, pattern_edges):
    """Samples within two pixels of a drawn edge are left out (rounding)."""
    edges_x = [rect[0], rect[2]] + [rect[0] + (rect[2] - rect[0]) * e // 60 for e in pattern_edges]
    return any(abs(x - e) <= 2 for e in edges_x) or any(abs(y - e) <= 2 for e in (rect[1], rect[3]))


def check_layouts(chart, tmp_path, pattern, iw, ih, edges):
    image = chart.ChartArea.Interior.Image
    box = area_of(chart)
    for layout, rect in layouts(box, iw, ih).items():
        image.Layout = layout
        im = picture(chart, tmp_path / ("layout%d.png" % layout))
        for x, y in sample_points(box):
            if near_an_edge(rect, x, y, edges):
                continue
            want = expected_colour(rect, x, y, pattern, iw, ih, GREEN)
            assert im.getpixel((x, y)) == want, (layout, x, y)
    # Tiled: copies from the area's top left corner, one after another.
    image.Layout = 2
    im = picture(chart, tmp_path / "tiled.png")
    left, top = box[0], box[1]
    checked = 0
    for tile_x in range(6):
        for tile_y in range(4):
            for px in (iw // 10, iw * 9 // 10):
                x, y = left + tile_x * iw + px, top + tile_y * ih + ih // 2
                if x < box[2] and y < box[3]:
                    assert im.getpixel((x, y)) == pattern(px, ih // 2), (tile_x, tile_y, px)
                    checked += 1
    assert checked >= 6


def test_the_seven_layouts_of_a_bitmap(registry, tmp_path):
    path = str(tmp_path / "thirds.bmp")
    bmp_file(path, 60, 30, thirds)
    with hosted() as chart:
        chart.ChartArea.Interior.BackgroundColor = REF_GREEN
        chart.ChartArea.Interior.Image.FileName = path
        check_layouts(chart, tmp_path, thirds, 60, 30, [20])


def test_the_seven_layouts_of_a_metafile(registry, tmp_path):
    # A red chart of 200 x 100, saved as an enhanced metafile.
    emf = str(tmp_path / "red.emf")
    with hosted((200, 100)) as red:
        red.Interior.BackgroundColor = REF_RED
        red.ChartArea.Interior.BackgroundColor = REF_RED
        qel3d.pump()
        assert red.DrawToFile(emf, 3) is True
    with hosted() as chart:
        chart.ChartArea.Interior.BackgroundColor = REF_GREEN
        chart.ChartArea.Interior.Image.FileName = emf
        check_layouts(chart, tmp_path, lambda x, y: RED, 200, 100, [])


def test_a_transparent_picture_lets_the_colour_of_its_corner_through(registry, tmp_path):
    path = str(tmp_path / "thirds.bmp")
    bmp_file(path, 60, 30, thirds)
    with hosted() as chart:
        chart.ChartArea.Interior.BackgroundColor = REF_GREEN
        image = chart.ChartArea.Interior.Image
        image.FileName = path
        image.Layout = 4
        box = area_of(chart)
        y = (box[1] + box[3]) // 2
        red_x, blue_x = box[0] + (box[2] - box[0]) // 6, box[0] + (box[2] - box[0]) * 2 // 3
        im = picture(chart, tmp_path / "opaque.png")
        assert (im.getpixel((red_x, y)), im.getpixel((blue_x, y))) == (RED, BLUE)
        image.IsTransparent = True
        im = picture(chart, tmp_path / "transparent.png")
        assert (im.getpixel((red_x, y)), im.getpixel((blue_x, y))) == (GREEN, BLUE)


def test_an_embedded_picture_shows_after_its_file_is_deleted(registry, tmp_path):
    path = str(tmp_path / "thirds.bmp")
    bmp_file(path, 60, 30, thirds)
    saved = str(tmp_path / "chart.vk3")
    with hosted() as chart:
        image = chart.ChartArea.Interior.Image
        image.FileName = path
        image.Layout = 4
        image.IsEmbedded = True
        assert chart.Save(saved) is True
    os.remove(path)
    with hosted() as chart:
        assert chart.Load(saved) is True
        assert chart.ChartArea.Interior.Image.FileName == path
        box = area_of(chart)
        y = (box[1] + box[3]) // 2
        im = picture(chart, tmp_path / "embedded.png")
        assert im.getpixel((box[0] + (box[2] - box[0]) // 6, y)) == RED
        assert im.getpixel((box[0] + (box[2] - box[0]) * 2 // 3, y)) == BLUE
        # Not embedded, the picture went with its file.
        chart.ChartArea.Interior.Image.IsEmbedded = False
        assert chart.Save(saved) is True
    with hosted() as chart:
        assert chart.Load(saved) is True
        im = picture(chart, tmp_path / "named.png")
        box = area_of(chart)
        assert im.getpixel((box[0] + (box[2] - box[0]) // 6, (box[1] + box[3]) // 2)) == WHITE
# }====
