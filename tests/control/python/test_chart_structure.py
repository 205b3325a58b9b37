# test_chart_structure.py - the chart area and everything below it, and the
# borders, interiors, images and locations of the control, the titles and
# the legend, as a script reaches them from the control: each member's
# value after Reset, a value put and read back (with the engine's clamps),
# one value it refuses with the code, description and value unchanged,
# the Parent of every object, and that no member the objects answer is
# missing from this table.
import math

import pytest

import qel3d
from conftest import check_every_member_has_a_row, error_code, reset_control, walk

OUT_OF_RANGE, INVALID_ENUM, INVALID_VALUE, NO_SUCH_PROPERTY = 2, 3, 4, 5
DESCRIPTIONS = {
    OUT_OF_RANGE: "Value is not within allowable range.",
    INVALID_ENUM: "Enumerated value not within range.",
    INVALID_VALUE: "Argument is invalid.",
    NO_SUCH_PROPERTY: "Property does not exist.",
}
NAN, INF = float("nan"), float("inf")
UNTRANSLATABLE = 0x05000000          # no colour and no system colour

# path from the control, member, value after Reset, value put, value read
# back, a value refused (None: the member refuses nothing) and its error.
ROWS = [
    ("ChartArea.View3D", "Perspective", 2.5, 4.0, 4.0, 0.999, OUT_OF_RANGE),
    ("ChartArea.View3D", "XRotation", 45.0, -30.0, -30.0, NAN, INVALID_VALUE),
    ("ChartArea.View3D", "YRotation", 0.0, 400.0, 400.0, INF, INVALID_VALUE),
    ("ChartArea.View3D", "ZRotation", 45.0, 720.5, 720.5, -INF, INVALID_VALUE),
    ("ChartArea.Viewport", "IsNormalized", True, False, False, None, None),
    ("ChartArea.Viewport", "ScaleFactor", 1.0, 30.0, 30.0, 30.0001, OUT_OF_RANGE),
    ("ChartArea.Viewport", "HorizontalShift", 0.0, -1.5, -1.5, NAN, INVALID_VALUE),
    ("ChartArea.Viewport", "VerticalShift", 0.0, 2.25, 2.25, INF, INVALID_VALUE),
    # The engine keeps 1 to 10000.
    ("ChartArea.PlotCube", "XScale", 100.0, 0.5, 1.0, NAN, INVALID_VALUE),
    ("ChartArea.PlotCube", "YScale", 100.0, 20000.0, 10000.0, INF, INVALID_VALUE),
    ("ChartArea.PlotCube.Floor.Projection", "IsContoured", False, True, True, None, None),
    ("ChartArea.PlotCube.Floor.Projection", "IsZoned", False, True, True, None, None),
    ("ChartArea.PlotCube.Ceiling.Projection", "IsContoured", False, True, True, None, None),
    ("ChartArea.PlotCube.Ceiling.Projection", "IsZoned", False, True, True, None, None),
    ("ChartArea.PlotCube.Interior", "BackgroundColor", -1, 0x00FF00, 0x00FF00, UNTRANSLATABLE, INVALID_VALUE),
    ("ChartArea.Surface", "IsSolid", False, True, True, None, None),
    ("ChartArea.Surface", "IsRowMeshShowing", True, False, False, None, None),
    ("ChartArea.Surface", "IsColumnMeshShowing", True, False, False, None, None),
    # Below 1 the engine stores 0; without data nothing bounds a filter.
    ("ChartArea.Surface", "RowMeshFilter", 1, -5, 0, None, None),
    ("ChartArea.Surface", "ColumnMeshFilter", 1, 1000, 20, None, None),     # held to the data's 20 columns
    ("ChartArea.Location.Left", "Value", 0, 10, 10, None, None),
    ("ChartArea.Location.Top", "Value", 0, 20, 20, None, None),
    ("ChartArea.Location.Width", "Value", 0, 300, 300, None, None),
    ("ChartArea.Location.Height", "Value", 0, 200, 200, None, None),
    ("ChartArea.Location.Left", "IsDefault", True, False, False, None, None),
    ("ChartArea.Location.Height", "IsDefault", True, False, False, None, None),
    ("Header.Location.Width", "Value", 0, None, 0, 100, NO_SUCH_PROPERTY),
    ("Legend.Location.Height", "Value", 0, None, 0, 100, NO_SUCH_PROPERTY),
]

# The axes: each axis's own values, its bounds, its grid lines and their
# style (the engine keeps a grid line 0 to 100 pixels wide).
for n, axis_name in enumerate("XYZ", 1):
    axis = "ChartArea.Axes(%d)" % n
    ROWS += [
        (axis, "Name", axis_name, None, axis_name, None, None),
        (axis, "IsShowing", True, False, False, None, None),
        (axis, "AnnotationMethod", 1, 3, 3, 4, INVALID_ENUM),
        (axis, "AnnotationPosition", 0, 3, 3, -1, INVALID_ENUM),
        (axis + ".MajorGrid", "IsOnXYPlane", False, True, True, None, None),
        (axis + ".MajorGrid", "IsOnXZPlane", False, True, True, None, None),
        (axis + ".MajorGrid", "IsOnYZPlane", False, True, True, None, None),
        (axis + ".MajorGrid.Style", "Pattern", 2, 7, 7, 0, INVALID_ENUM),
        (axis + ".MajorGrid.Style", "Color", -1, 0x00FF00, 0x00FF00, UNTRANSLATABLE, INVALID_VALUE),
        (axis + ".MajorGrid.Style", "Width", 1, 500, 100, None, None),
        # The fonts every axis shares, its own title.
        (axis + ".AnnotationFont", "Size", 80, 200, 200, 1001, OUT_OF_RANGE),
        (axis + ".TitleFont", "Type", 13, 3, 3, 17, INVALID_ENUM),
        (axis + ".Title", "Text", "", axis_name + " distance", axis_name + " distance", None, None),
        (axis + ".ValueLabels", "Count", 0, None, 0, None, None),
    ]
    for bound in ("Min", "Max"):
        ROWS += [
            (axis + "." + bound, "Value", 0.0, 5.0, 5.0, NAN, INVALID_VALUE),
            (axis + "." + bound, "IsDefault", True, False, False, None, None),
        ]
ROWS.append(("ChartArea.Axes(3)", "Origin", 0.0, -2.5, -2.5, INF, INVALID_VALUE))

# The members every border, interior and image has, per owner (object ids
# 1 control, 5 chart area, 2 header, 3 footer, 4 legend), and the
# locations of the titles and the legend.
OWNERS = ["", "ChartArea.", "Header.", "Footer.", "Legend."]
for owner in OWNERS:
    control_own = owner == ""
    ROWS += [
        (owner + "Border", "Type", 0, 9, 9, 10, INVALID_ENUM),
        (owner + "Border", "Width", 2, 5, 5, None, None),
        # The control's interior is white on black; every other has no colour.
        (owner + "Interior", "BackgroundColor", 0xFFFFFF if control_own else -1, 0x0000FF, 0x0000FF,
         UNTRANSLATABLE, INVALID_VALUE),
        (owner + "Interior", "ForegroundColor", 0 if control_own else -1, 0xFF0000, 0xFF0000,
         UNTRANSLATABLE, INVALID_VALUE),
        (owner + "Interior.Image", "FileName", "", "picture.bmp", "picture.bmp", None, None),
        (owner + "Interior.Image", "Layout", 1, 7, 7, 8, INVALID_ENUM),
        (owner + "Interior.Image", "IsEmbedded", False, True, True, None, None),
        (owner + "Interior.Image", "HasMinimumSize", False, True, True, None, None),
        (owner + "Interior.Image", "IsTransparent", False, True, True, None, None),
    ]
for owner in ["Header.", "Footer.", "Legend."]:
    ROWS += [
        (owner + "Location.Left", "Value", 0, 10, 10, None, None),
        (owner + "Location.Top", "Value", 0, 20, 20, None, None),
        (owner + "Location.Left", "IsDefault", True, False, False, None, None),
        (owner + "Location.Top", "IsDefault", True, False, False, None, None),
    ]


def same(a, b):
    if isinstance(a, float) and isinstance(b, float):
        return a == b or (math.isnan(a) and math.isnan(b))
    return a == b


@pytest.mark.parametrize("path, name, default, value, back, refused, code", ROWS,
                         ids=["%s.%s" % (r[0], r[1]) for r in ROWS])
def test_member(registry, path, name, default, value, back, refused, code):
    control = reset_control()
    obj = walk(control, path)
    assert same(getattr(obj, name), default)
    if value is not None:
        setattr(obj, name, value)
        assert same(getattr(obj, name), back)
    if refused is not None:
        before = getattr(obj, name)
        with pytest.raises(qel3d.ComError) as e:
            setattr(obj, name, refused)
        assert e.value.hresult == error_code(code)
        assert e.value.description == DESCRIPTIONS[code]
        assert same(getattr(obj, name), before)


# Members that do not exist for their owner: a get and a put refuse.
LACKING = [
    ("ChartArea.PlotCube.Interior", "ForegroundColor", 0),
    ("ChartArea.PlotCube.Interior.Image", "FileName", "x.bmp"),   # the data area has no picture
    ("ChartArea.PlotCube.Interior.Image", "IsEmbedded", True),
    ("Header.Location.Width", "IsDefault", False),
    ("Legend.Location.Height", "IsDefault", False),
    ("ChartArea.Axes(1)", "Origin", 1.0),    # only Z has one
    ("ChartArea.Axes(2)", "Origin", 1.0),
]


@pytest.mark.parametrize("path, name, value", LACKING, ids=["%s.%s" % (r[0], r[1]) for r in LACKING])
def test_members_an_owner_lacks(registry, path, name, value):
    obj = walk(reset_control(), path)
    for access in (lambda: getattr(obj, name), lambda: setattr(obj, name, value)):
        with pytest.raises(qel3d.ComError) as e:
            access()
        assert e.value.hresult == error_code(NO_SUCH_PROPERTY)
        assert e.value.description == DESCRIPTIONS[NO_SUCH_PROPERTY]


def test_the_default_members(registry):
    control = reset_control()
    border = control.ChartArea.Border
    border._Type = 3
    assert border.Type == 3
    side = control.ChartArea.Location.Left
    side._Value = 44
    assert side.Value == 44 and side() == 44


# Each object's Parent is the object it was reached from.
PARENTS = [
    ("ChartArea", ""), ("ChartArea.View3D", "ChartArea"), ("ChartArea.Viewport", "ChartArea"),
    ("ChartArea.Surface", "ChartArea"), ("ChartArea.PlotCube", "ChartArea"),
    ("ChartArea.PlotCube.Floor", "ChartArea.PlotCube"), ("ChartArea.PlotCube.Ceiling", "ChartArea.PlotCube"),
    ("ChartArea.PlotCube.Floor.Projection", "ChartArea.PlotCube.Floor"),
    ("ChartArea.PlotCube.Ceiling.Projection", "ChartArea.PlotCube.Ceiling"),
    ("ChartArea.PlotCube.Interior", "ChartArea.PlotCube"),
    ("ChartArea.Location", "ChartArea"), ("ChartArea.Location.Left", "ChartArea.Location"),
    ("ChartArea.Location.Top", "ChartArea.Location"), ("ChartArea.Location.Width", "ChartArea.Location"),
    ("ChartArea.Location.Height", "ChartArea.Location"),
    ("Header", ""), ("Footer", ""), ("Legend", ""),
    ("Header.Location", "Header"), ("Legend.Location", "Legend"),
    ("ChartArea.Axes", "ChartArea"),
] + [("ChartArea.Axes(%d)" % n, "ChartArea.Axes") for n in (1, 2, 3)] \
  + [("ChartArea.Axes(%d).%s" % (n, part), "ChartArea.Axes(%d)" % n) for n in (1, 2, 3)
     for part in ("Min", "Max", "MajorGrid")] \
  + [("ChartArea.Axes(%d).MajorGrid.Style" % n, "ChartArea.Axes(%d).MajorGrid" % n) for n in (1, 2, 3)] \
  + [("ChartArea.Axes(%d).%s" % (n, part), "ChartArea.Axes(%d)" % n) for n in (1, 2, 3)
     for part in ("Title", "ValueLabels")] \
  + [("ChartArea.Axes(%d).%s" % (n, font), "ChartArea.Axes(1)") for n in (1, 2, 3)   # one pair, X's
     for font in ("AnnotationFont", "TitleFont")] \
  + [(owner + part, owner.rstrip(".")) for owner in OWNERS for part in ("Border", "Interior")] \
  + [(owner + "Interior.Image", owner + "Interior") for owner in OWNERS]


@pytest.mark.parametrize("path, parent", PARENTS, ids=[p[0] for p in PARENTS])
def test_parent(registry, path, parent):
    control = reset_control()
    expected = walk(control, parent) if parent else control
    assert walk(control, path).Parent == expected


# What each object holds besides the rows above (children and the default
# members that repeat one of its properties).
CHILDREN = {
    "ChartArea": {"Border", "Location", "Interior", "Viewport", "PlotCube", "View3D", "Surface", "Bar", "Axes"},
    "ChartArea.Axes": {"Count", "Item", "_Item", "_NewEnum"},
    "ChartArea.Axes(1)": {"_IsShowing", "Min", "Max", "MajorGrid", "Origin", "AnnotationFont", "TitleFont", "Title",
                          "ValueLabels"},
    "ChartArea.Axes(1).ValueLabels": {"Add", "Remove", "Item", "_Item", "RemoveAll", "_NewEnum"},
    "ChartArea.Axes(1).MajorGrid": {"Style"},
    "ChartArea.Axes(1).Min": {"_Value"},
    "ChartArea.PlotCube": {"Ceiling", "Floor", "Interior"},
    "ChartArea.PlotCube.Floor": {"Projection"},
    "ChartArea.PlotCube.Ceiling": {"Projection"},
    "ChartArea.Location": {"Left", "Top", "Width", "Height"},
    "ChartArea.Border": {"_Type"},
    "ChartArea.Interior": {"Image"},
    "ChartArea.Location.Left": {"_Value"},
}


def test_every_member_the_objects_answer_has_its_row(registry):
    # One object of each class stands for its class.
    check_every_member_has_a_row(reset_control(), ROWS, PARENTS, CHILDREN, (
        "ChartArea", "ChartArea.View3D", "ChartArea.Viewport", "ChartArea.Surface", "ChartArea.PlotCube",
        "ChartArea.PlotCube.Floor", "ChartArea.PlotCube.Ceiling", "ChartArea.PlotCube.Floor.Projection",
        "ChartArea.Location", "ChartArea.Location.Left", "ChartArea.Border", "ChartArea.Interior",
        "ChartArea.Interior.Image", "ChartArea.Axes", "ChartArea.Axes(1)", "ChartArea.Axes(1).MajorGrid",
        "ChartArea.Axes(1).MajorGrid.Style", "ChartArea.Axes(1).Min", "ChartArea.Axes(1).ValueLabels"))
