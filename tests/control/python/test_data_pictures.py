# test_data_pictures.py - what the chart's data draw, set from a script:
# the default surface, an irregular grid, point series, and the shaded
# relief and a subset of the default surface made by the data object and
# put in its slot. Each picture is checked against the chart without data
# where the chart area's Location lies: the data draw inside it, each kind
# of data draws a picture of its own, and the points' symbols show.
from PIL import ImageChops

import qel3d
from test_chart_pictures import area_of, hosted, picture


def irregular(data):
    data.Layout = 2
    data.RowCount, data.ColumnCount = 4, 5
    for i, delta in enumerate((0.5, 2.0, 0.25), start=1):
        qel3d.put(data, "RowDelta", i, delta)
    for r in range(1, 5):
        for c in range(1, 6):
            qel3d.put(data, "Value", r, c, (r - 2.5) ** 2 + c * 0.5)


def points(data):
    data.Parent.ChartType = 2       # scatter: the chart type that shows points
    data.Layout = 3
    data.NumSeries = 2
    for s, z in ((1, 1.0), (2, 3.0)):
        series = data.PointSeries(s)
        for i in range(8):
            series.Add(float(i), float(i % 3) + s, z + i * 0.25)


def derived(make):
    def put(data):
        made = make(data)
        data.Parent.ElevationData = made
    return put


CASES = [
    ("default surface", lambda data: None),
    ("irregular grid", irregular),
    ("point series", points),
    ("shaded relief", derived(lambda d: d.CreateShaded(45, 45, 1, 0.2, 0.8))),
    ("subset", derived(lambda d: d.CreateSubset(1.6, 1.6, 3.0, 3.0, 8, 8, 1))),
]


def changed_pixels(a, b):
    diff = ImageChops.difference(a, b).convert("L")
    return diff.getbbox(), sum(1 for v in diff.getdata() if v)


def test_each_kind_of_data_draws_inside_the_chart_area(registry, tmp_path):
    with hosted() as chart:
        empty = picture(chart, tmp_path / "empty.png")
    pictures = {}
    for name, fill in CASES:
        with hosted(data=True) as chart:
            data = chart.ChartGroups(1).ElevationData
            fill(data)
            im = picture(chart, tmp_path / (name.replace(" ", "_") + ".png"))
            area = area_of(chart)
            del data
        box, count = changed_pixels(empty, im)
        assert box is not None and count > 300, (name, count)
        assert (box[0] >= area[0] and box[1] >= area[1] and box[2] <= area[2] and box[3] <= area[3]), (name, box, area)
        pictures[name] = im
    # The series' symbols are in colour; nothing else of these charts is.
    coloured = sum(1 for r, g, b in pictures["point series"].getdata() if max(r, g, b) - min(r, g, b) > 100)
    assert coloured > 100, coloured
    names = [name for name, _ in CASES]
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            assert changed_pixels(pictures[a], pictures[b])[1] > 100, (a, b)
