# test_chart_group.py - the control's chart groups from the script host:
# the collection that always holds the one group (its lookups and its
# enumerator), the group's chart type, and the mapping results, whose
# values a script may change without touching the chart.
import pytest

import qel3d
from conftest import PROGID, error_code

INVALID_ENUM, INVALID_VALUE, NO_SUCH_ITEM = 3, 4, 7


def fresh():
    control = qel3d.Dispatch(PROGID)
    qel3d.init_new(control)
    return control


def raises(code, call, *args):
    with pytest.raises(qel3d.ComError) as e:
        call(*args)
    assert e.value.hresult == error_code(code), hex(e.value.hresult)


def test_the_collection_holds_one_group_whatever_it_is_asked(registry):
    control = fresh()
    groups = control.ChartGroups
    assert groups.Count == 1
    group = groups.Item(1)
    assert groups(1) == group and group.Parent == groups and groups.Parent == control
    assert [g for g in groups] == [group]
    assert groups.Item("Group 1") is None          # a name finds nothing, and says nothing
    for index in (0, 2, -1):
        raises(NO_SUCH_ITEM, groups.Item, index)
    raises(INVALID_VALUE, groups.Item, qel3d.Nothing)
    assert groups.Count == 1
    del group, groups


@pytest.mark.parametrize("value", [0, 1, 2])
def test_the_chart_type_is_the_graphs_and_is_saved(registry, tmp_path, value):
    control = fresh()
    group = control.ChartGroups(1)
    group.ChartType = value
    assert group.ChartType == value and group() == value    # the default member
    path = tmp_path / "chart.vk3"
    assert control.Save(str(path)) is True
    other = fresh()
    assert other.Load(str(path)) is True
    assert other.ChartGroups(1).ChartType == value
    del group


@pytest.mark.parametrize("value", [-1, 3, 100])
def test_a_chart_type_that_is_none_is_refused(registry, value):
    group = fresh().ChartGroups(1)
    group.ChartType = 1
    raises(INVALID_ENUM, setattr, group, "ChartType", value)
    assert group.ChartType == 1
    del group


def test_result_objects_keep_what_a_script_puts_in_them(registry):
    group = fresh().ChartGroups(1)
    results = [(group.DataIndexToCoordObject(1, 1), {"X": 7, "Y": -3}),
               (group.CoordToDataCoordObject(-5, -5), {"Region": -100, "X": 1.5, "Y": 2.5, "Z": -0.5}),
               (group.CoordToDataIndexObject(-5, -5), {"Region": -99, "Row": 4, "Column": 5, "Distance": 6})]
    for result, values in results:
        for name, value in values.items():
            setattr(result, name, value)
        assert {name: getattr(result, name) for name in values} == values
    # Each call makes a new object.
    assert group.CoordToDataIndexObject(-5, -5).Row == 0
    del group, results, result
