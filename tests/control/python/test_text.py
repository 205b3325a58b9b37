# test_text.py - the chart's texts as a script reaches them: the titles,
# the legend with its labels and title, the chart labels with their
# children (pixel coordinate, cube font, data coordinate and index) and
# the label collections: each member's value after Reset, a value put and
# read back, the values each refuses with the code and the value kept, and
# that no member these objects answer is missing from the table; then
# the collections' lookups and the texts' line rules.
import pytest

import qel3d
from conftest import PROGID, chart_archive, error_code, groups_slice

OUT_OF_RANGE, INVALID_ENUM, NO_SUCH_ITEM = 2, 3, 7
DETACHED = 0x80040200 + 10000 + 12   # not connected, raised by an object without a control

# path from the control ("Label" is a chart label just added), member,
# value after Reset, value put, value read back, values refused and their
# error.
ROWS = [
    ("Header", "Adjust", 3, 1, 1, (0, 4), INVALID_ENUM),
    ("Header", "IsShowing", True, False, False, (), None),
    ("Header.Text", "Text", "", "North", "North", (), None),
    ("Footer", "Adjust", 3, 2, 2, (0, 4), INVALID_ENUM),
    ("Footer", "IsShowing", True, False, False, (), None),
    ("Footer.Text", "Text", "", "South", "South", (), None),
    ("Legend", "Anchor", 1, 17, 17, (3, 19), INVALID_ENUM),
    ("Legend", "Orientation", 1, 2, 2, (0, 3), INVALID_ENUM),
    ("Legend", "IsShowing", True, False, False, (), None),
    ("Legend", "Type", 2, 1, 1, (0, 3), INVALID_ENUM),
    # 0 and below are taken as 1.
    ("Legend", "LabelFilter", 1, 3, 3, (), None),
    ("Legend", "LabelFilter", 1, 0, 1, (), None),
    ("Legend", "LabelFilter", 1, -5, 1, (), None),
    ("Legend", "DistributionRange", 1, 2, 2, (0, 3), INVALID_ENUM),
    ("Legend.Text", "Text", "", "Heights", "Heights", (), None),
    ("Legend.Labels", "Count", 0, None, 0, (), None),
    ("Label", "Name", "", "Peak", "Peak", (), None),
    ("Label", "IsShowing", True, False, False, (), None),
    ("Label", "IsBatched", False, True, True, (), None),
    ("Label", "IsConnected", True, False, False, (), None),
    ("Label", "AttachMethod", 0, 2, 2, (3, -1), INVALID_ENUM),
    ("Label", "Adjust", 3, 1, 1, (0, 4), INVALID_ENUM),
    # The engine draws the XY plane as the XZ plane: 1 is taken as 2.
    ("Label", "Plane", 2, 1, 2, (3, 0), INVALID_ENUM),
    ("Label", "Plane", 2, 4, 4, (), None),
    ("Label", "HorizontalOffset", 0, -7, -7, (), None),
    ("Label", "VerticalOffset", 0, 12, 12, (), None),
    ("Label.Text", "Text", "", "one\ntwo", "one\r\ntwo", (), None),
    ("Label.Border", "Type", 0, 9, 9, (10,), INVALID_ENUM),
    ("Label.Border", "Width", 2, 5, 5, (), None),
    ("Label.Interior", "BackgroundColor", -1, 0x0000FF, 0x0000FF, (), None),
    ("Label.Interior", "ForegroundColor", -1, 0x00FF00, 0x00FF00, (), None),
    ("Label.Interior.Image", "FileName", "", "picture.bmp", "picture.bmp", (), None),
    ("Label.Interior.Image", "Layout", 1, 7, 7, (8,), INVALID_ENUM),
    ("Label.Interior.Image", "HasMinimumSize", False, True, True, (), None),
    ("Label.Interior.Image", "IsTransparent", False, True, True, (), None),
    ("Label.AttachCoord", "X", 0, -5, -5, (), None),
    ("Label.AttachCoord", "Y", 0, 7, 7, (), None),
    ("Label.AttachDataCoord", "X", 0.0, 1.5, 1.5, (), None),
    ("Label.AttachDataCoord", "Z", 0.0, -2.0, -2.0, (), None),
    # 0-based as the engine keeps them: a new label stands at (0, 0).
    ("Label.AttachDataIndex", "Row", 0, 3, 3, (), None),
    ("Label.AttachDataIndex", "Column", 0, 4, 4, (), None),
    ("Label.CubeFont", "Type", 13, 0, 0, (17, -1), INVALID_ENUM),
    ("Label.CubeFont", "Stroke", 13, 16, 16, (17,), INVALID_ENUM),
    ("Label.CubeFont", "Size", 80, 1000, 1000, (1001, -1), OUT_OF_RANGE),
    # The engine keeps a label's stroke size from 1 on.
    ("Label.StrokeFont", "Size", 80, 0, 1, (1001,), OUT_OF_RANGE),
    ("ChartLabels", "Count", 1, None, 1, (), None),
    # The fonts (the font object's own members).
    ("Header.Font", "Bold", False, True, True, (), None),
    ("Legend.Font", "Italic", False, True, True, (), None),
    ("Label.Font", "Underline", False, True, True, (), None),
    ("Label.CubeFont.TrueType", "Bold", False, True, True, (), None),
]

# Members that are objects or methods, which the rows reach otherwise.
OBJECT_MEMBERS = {
    "Title": {"Parent", "Border", "Interior", "Location", "Font", "Text", "_IsShowing"},
    "Legend": {"Parent", "Border", "Interior", "Location", "Font", "Labels", "Text", "_IsShowing"},
    "ChartLabel": {"Parent", "Border", "Interior", "StrokeFont", "CubeFont", "AttachCoord", "AttachDataCoord",
                   "AttachDataIndex", "Font", "Text", "_IsShowing"},
    "Label": {"Parent", "_Text"},
    "Coord": {"Parent"},
    "CubeFont": {"Parent", "TrueType", "_Type"},
    "LabelCollection": {"Parent", "Add", "Remove", "Item", "_Item", "RemoveAll", "_NewEnum"},
    "ChartLabelCollection": {"Parent", "Add", "Remove", "Item", "_Item", "RemoveAll", "_NewEnum"},
}
# The class each path of the rows reaches; the first path of a class is
# the one whose members are checked.
PATH_TYPES = {
    "Header": "Title", "Footer": "Title", "Legend": "Legend", "Label": "ChartLabel",
    "Header.Text": "Label", "Footer.Text": "Label", "Legend.Text": "Label", "Label.Text": "Label",
    "Label.AttachCoord": "Coord", "Label.CubeFont": "CubeFont", "Label.StrokeFont": "CubeFont",
    "Legend.Labels": "LabelCollection", "ChartLabels": "ChartLabelCollection",
}


def reset_control():
    control = qel3d.Dispatch(PROGID)
    control.Reset()
    control.ChartLabels.Add()
    return control


def walk(control, path):
    names = path.split(".")
    obj = control.ChartLabels(1) if names[0] == "Label" else getattr(control, names[0])
    for name in names[1:]:
        obj = getattr(obj, name)
    return obj


@pytest.mark.parametrize("path, name, default, value, back, refused, code", ROWS,
                         ids=["%s.%s=%s" % (r[0], r[1], r[3]) for r in ROWS])
def test_member(registry, path, name, default, value, back, refused, code):
    control = reset_control()
    obj = walk(control, path)
    assert getattr(obj, name) == default
    if value is not None:
        setattr(obj, name, value)
        assert getattr(obj, name) == back
    for bad in refused:
        with pytest.raises(qel3d.ComError) as e:
            setattr(obj, name, bad)
        assert e.value.hresult == error_code(code)
        assert getattr(obj, name) == back


@pytest.mark.parametrize("type_name", sorted(OBJECT_MEMBERS))
def test_every_member_has_a_row(registry, type_name):
    control = reset_control()
    path = next(p for p, t in PATH_TYPES.items() if t == type_name)
    covered = {r[1] for r in ROWS if PATH_TYPES.get(r[0]) == type_name} | OBJECT_MEMBERS[type_name]
    assert set(qel3d.member_names(walk(control, path))) - covered == set()


def test_texts_keep_their_lines_without_blank_ones_and_at_most_a_hundred(registry):
    control = reset_control()
    text = control.Header.Text
    text.Text = "first\r\n\r\n\nsecond\r"
    assert text.Text == "first\r\nsecond"
    text.Text = "\n".join("line %d" % i for i in range(101))
    assert text.Text == "\r\n".join("line %d" % i for i in range(100))
    label = control.ChartLabels(1).Text
    label.Text = "\r\nx\n\ny\n"
    assert label.Text == "x\r\ny"


def test_a_hidden_title_keeps_its_text_and_shows_what_was_set_meanwhile(registry):
    control = reset_control()
    header = control.Header
    header.Text.Text = "Before"
    header.IsShowing = False
    assert header.Text.Text == "Before"
    header.Text.Text = "While hidden"
    assert not header.IsShowing
    header.IsShowing = True
    assert header.IsShowing and header.Text.Text == "While hidden"


def test_label_collections_find_by_text_index_and_object(registry):
    control = reset_control()
    labels = control.Legend.Labels
    for text in ("East", "West", "North"):
        labels.Add(text)
    assert [label.Text for label in labels] == ["East", "West", "North"]
    assert labels(0) == labels(1) and labels(1).Text == "East"
    assert labels("west").Text == "West"
    assert labels(labels(3)).Text == "North"
    with pytest.raises(qel3d.ComError) as e:
        labels(4)
    assert e.value.hresult == error_code(NO_SUCH_ITEM)
    labels.Add("South", 4)        # Count + 1 appends
    labels.Add("Centre", "west")  # before the one it names
    assert [label.Text for label in labels] == ["East", "Centre", "West", "North", "South"]
    labels.Remove("NORTH")
    labels.Remove(1)
    assert [label.Text for label in labels] == ["Centre", "West", "South"]
    with pytest.raises(qel3d.ComError) as e:
        labels.Add("x", "nowhere")
    assert e.value.hresult == error_code(NO_SUCH_ITEM)
    labels.RemoveAll()
    assert labels.Count == 0


def test_a_legend_label_past_the_end_fills_the_list_with_empty_entries(registry):
    control = reset_control()
    labels = control.Legend.Labels
    for text in ("a", "b", "c"):
        labels.Add(text)
    extra = labels.Add("d")
    extra.Text = "d"
    assert [label.Text for label in labels] == ["a", "b", "c", "d"]
    labels.Remove(4)
    assert [label.Text for label in labels] == ["a", "b", "c"]


def test_chart_labels_are_found_by_name_and_one_based_index(registry):
    control = reset_control()
    labels = control.ChartLabels
    first = labels(1)
    first.Name = "Label"
    second = labels.Add()
    assert labels.Count == 2 and second.Name == ""
    assert labels("LABEL") == first and labels(2) == second
    for bad in (0, 3, -1, "none"):
        with pytest.raises(qel3d.ComError) as e:
            labels(bad)
        assert e.value.hresult == error_code(NO_SUCH_ITEM)
    assert first.StrokeFont == first.CubeFont
    assert first.CubeFont.TrueType == first.Font
    first.Font.Bold = True
    assert first.CubeFont.TrueType.Bold


def test_a_removed_chart_label_is_detached(registry):
    control = reset_control()
    labels = control.ChartLabels
    kept = labels(1)
    text = kept.Text
    kept.Name = "Kept"
    labels.Remove("kept")
    assert labels.Count == 0 and kept.Name == "Kept"
    for put in (lambda: setattr(kept, "Adjust", 1), lambda: setattr(text, "Text", "x"),
                lambda: setattr(kept.CubeFont, "Size", 10)):
        with pytest.raises(qel3d.ComError) as e:
            put()
        assert e.value.hresult == DETACHED
    again = labels.Add()
    labels.RemoveAll()
    with pytest.raises(qel3d.ComError) as e:
        again.IsShowing = False
    assert e.value.hresult == DETACHED


def test_a_batched_chart_label_answers_its_pending_values(registry):
    control = reset_control()
    label = control.ChartLabels(1)
    label.IsBatched = True
    assert not control.IsBatched
    label.Adjust = 1
    label.Plane = 4
    label.Text.Text = "waiting"
    label.Interior.Image.FileName = "pending.bmp"
    assert (label.Adjust, label.Plane, label.Text.Text) == (1, 4, "waiting")
    assert label.Interior.Image.FileName == "pending.bmp"
    label.IsBatched = False
    assert (label.Adjust, label.Plane, label.Text.Text) == (1, 4, "waiting")


def test_row_and_column_labels_join_the_chart_group_and_its_archive(registry):
    control = reset_control()
    group = control.ChartGroups(1)
    for text in ("North", "South"):
        group.RowLabels.Add(text)
    group.ColumnLabels.Add("West")
    group.ColumnLabels(1).Text = "East"
    other = qel3d.Dispatch(PROGID)
    qel3d.load_stream(other, qel3d.save_stream(control, False))
    back = other.ChartGroups(1)
    assert [label.Text for label in back.RowLabels] == ["North", "South"]
    assert [label.Text for label in back.ColumnLabels] == ["East"]
    assert back.RowLabels.Parent == back


def test_older_descriptions_give_what_they_lack_its_default(registry, tmp_path):
    control = reset_control()
    legend = control.Legend
    legend.Text.Text = "Before"
    legend.LabelFilter = 3
    legend.DistributionRange = 2
    path = tmp_path / "old.vk3"
    path.write_bytes(chart_archive(groups_slice(version=(5, 0, 2)), (5, 0, 2)))
    assert control.Load(str(path)) is True
    assert (legend.Text.Text, legend.LabelFilter, legend.DistributionRange) == ("", 1, 1)
