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
