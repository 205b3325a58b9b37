# test_codegen.py - the control's generated code as a design environment
# written in the script host records it.
import qel3d
from conftest import PROGID

BATCHED = ["control.IsBatched = True", "control.IsBatched = False"]


def new_control():
    control = qel3d.Dispatch(PROGID)
    qel3d.init_new(control)
    return control


def test_a_default_control_writes_only_the_two_batch_puts(registry):
    recorder = qel3d.CodeRecorder()
    control = new_control()
    assert recorder.generate(control) == 0
    assert recorder.lines == BATCHED
    control.FontRotation = 1
    assert recorder.generate(control) == 0
    assert recorder.lines == BATCHED + ["control.FontRotation = vk3dFontRotation2D (1)"]
    control.FontRotation = 2                      # the default again: not written
    control.UseTrueType = True
    assert recorder.generate(control) == 0
    assert recorder.lines == ["control.IsBatched = True", "control.UseTrueType = True", "control.IsBatched = False"]


def test_a_failing_host_call_is_the_result(registry):
    recorder = qel3d.CodeRecorder()
    control = new_control()
    control.IsDoubleBuffered = False
    recorder.fail_call(2, 0x80070005)
    assert recorder.generate(control) == 0x80070005
    assert recorder.lines == ["control.IsBatched = True"]
    assert recorder.generate(control) == 0     # the failure was for one call only
    assert len(recorder.lines) == 3


def test_the_chart_group_and_its_data_through_the_driver(registry):
    # The group from Item(1), an indexed put and a method call as the
    # design environment's generator is told them.
    recorder = qel3d.CodeRecorder()
    control = new_control()
    group = control.ChartGroups(1)
    group.ChartType = 1
    assert recorder.generate(control) == 0
    assert recorder.lines == [
        "control.IsBatched = True",
        "declare aChartGroupCollection ChartGroupCollection", "aChartGroupCollection = control.ChartGroups", "begin",
        "declare aChartGroup ChartGroup", "aChartGroup = aChartGroupCollection.Item(1)", "begin",
        "aChartGroup.ChartType = vk3dTypeBar (1)",
        "end", "end",
        "control.IsBatched = False"]
    data = group.ContourData
    data.RowCount = 1
    data.ColumnCount = 1
    qel3d.put(data, "Value", 1, 1, 0.5)
    elevation = group.ElevationData
    elevation.Layout = 3
    elevation.NumSeries = 1
    elevation.PointSeries(1).Add(1.0, 2.0, 3.0)
    assert recorder.generate(control) == 0
    lines = recorder.lines
    assert "aData.Value(1, 1) = 0.5" in lines
    assert "aDataCoordCollection = aData.PointSeries(1)" in lines
    assert "aDataCoordCollection.Add(1, 2, 3)" in lines
    assert "?" not in lines
