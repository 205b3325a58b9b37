# test_axes.py - the chart area's axes as a script meets them: the fixed
# collection's lookup, the Z axis's origin and the batching around it, a
# bound fixed and computed again, the code one axis's change writes.
import pytest

import qel3d
from conftest import PROGID, error_code

NO_SUCH_ITEM, INVALID_VALUE, NO_SUCH_PROPERTY = 7, 4, 5


def new_control():
    control = qel3d.Dispatch(PROGID)
    qel3d.init_new(control)
    return control


def test_the_collection_holds_x_y_and_z(registry):
    axes = new_control().ChartArea.Axes
    assert axes.Count == 3
    assert [a.Name for a in axes] == ["X", "Y", "Z"]
    assert axes("z").Name == "Z" and axes("Y").Name == "Y" and axes(1).Name == "X"
    assert axes.Item(3) == axes("Z")
    assert axes("W") is None            # a name of no axis: Nothing
    for index in (0, 4):
        with pytest.raises(qel3d.ComError) as e:
            axes(index)
        assert e.value.hresult == error_code(NO_SUCH_ITEM)


@pytest.mark.parametrize("batched", [False, True])
def test_the_origin_put_leaves_the_batching_as_it_was(registry, batched):
    control = new_control()
    control.IsBatched = batched
    z = control.ChartArea.Axes("Z")
    z.Origin = 1.5
    assert z.Origin == 1.5
    assert control.IsBatched == batched
    for name in ("X", "Y"):
        with pytest.raises(qel3d.ComError) as e:
            control.ChartArea.Axes(name).Origin = 1.0
        assert e.value.hresult == error_code(NO_SUCH_PROPERTY)
        assert control.IsBatched == batched
    with pytest.raises(qel3d.ComError) as e:
        z.Origin = float("nan")
    assert e.value.hresult == error_code(INVALID_VALUE)
    assert z.Origin == 1.5 and control.IsBatched == batched


@pytest.mark.parametrize("bound", ["Min", "Max"])
def test_a_bound_is_fixed_by_a_value_and_computed_again_by_its_flag(registry, bound):
    control = new_control()
    value = getattr(control.ChartArea.Axes("Y"), bound)
    held = value.Value
    assert value.IsDefault
    value.Value = held                  # the value it holds: still computed
    assert value.IsDefault
    value.Value = 1e308                 # the unset value: the flag as it was
    assert value.IsDefault
    value.Value = 5.0
    assert not value.IsDefault and value.Value == 5.0
    value.Value = 1e308
    assert not value.IsDefault
    value.IsDefault = True              # computed again at the next layout
    assert value.IsDefault


def test_one_axis_changed_writes_one_item_block(registry):
    recorder = qel3d.CodeRecorder()
    control = new_control()
    control.ChartArea.Axes("Y").IsShowing = False
    assert recorder.generate(control) == 0
    assert recorder.lines == [
        "control.IsBatched = True",
        "declare aChartArea ChartArea", "aChartArea = control.ChartArea", "begin",
        "declare aAxisCollection AxisCollection", "aAxisCollection = aChartArea.Axes", "begin",
        "declare aAxis Axis", "aAxis = aAxisCollection.Item(2)", "begin",
        "aAxis.IsShowing = False",
        "end", "end", "end",
        "control.IsBatched = False",
    ]


def test_the_axes_share_one_pair_of_fonts(registry):
    axes = new_control().ChartArea.Axes
    assert axes(2).AnnotationFont == axes(1).AnnotationFont == axes(3).AnnotationFont
    assert axes("z").TitleFont == axes("x").TitleFont
    assert axes(1).TitleFont != axes(1).AnnotationFont
    axes(2).AnnotationFont.Size = 300
    assert axes(3).AnnotationFont.Size == 300


def test_value_labels_are_found_by_value_object_or_position(registry):
    labels = new_control().ChartArea.Axes(2).ValueLabels
    one = labels.Add(1, "one")
    labels.Add(2, "two")
    assert labels.Count == 2 and len(list(labels)) == 2
    assert labels.Item(2).Value == 2.0
    assert labels.Item(2.0).Label.Text == "two"
    assert labels(one) == one and one.Parent == labels
    for index in (1.5, 0, 3, "one"):
        with pytest.raises(qel3d.ComError) as e:
            labels.Item(index)
        assert e.value.hresult == error_code(NO_SUCH_ITEM)
    with pytest.raises(qel3d.ComError) as e:
        labels.Add(float("inf"), "far")
    assert e.value.hresult == error_code(INVALID_VALUE)
    assert labels.Count == 2


def test_a_removed_value_label_keeps_its_value_and_loses_its_chart(registry):
    labels = new_control().ChartArea.Axes("X").ValueLabels
    first = labels.Add(5, "first")
    second = labels.Add(5, "second")
    assert first.Label.Text == second.Label.Text == "second"
    labels.Remove(first)
    assert second.Label.Text == "second"        # its own value's entry, still there
    assert first.Value == 5.0
    with pytest.raises(qel3d.ComError) as e:
        first.Label.Text
    assert e.value.hresult == 0x80040200 + 10000 + 12
    second.Value = 10
    assert labels(1).Label.Text == "second" and labels(10.0) == second
    second._Value = 12                         # the default member
    assert labels(12.0)._Value == 12.0 and labels(1).Label.Text == "second"
    labels.RemoveAll()
    assert labels.Count == 0
