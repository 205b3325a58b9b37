# test_control.py - the control's own members and its errors as a script
# sees them.
import pytest

import qel3d
from conftest import PROGID, SOURCE, error_code

INVALID_ENUM = 3


def test_made_by_progid_with_its_defaults(registry):
    control = qel3d.Dispatch(PROGID)
    assert control.ErrorOffset == 10000
    assert control.IsBatched is False
    assert control.IsDoubleBuffered is True
    assert control.PreviewMethod == 0
    assert control.AllowUserChanges is True
    assert control.UseTrueType is False
    assert control.FontRotation == 2
    assert control.PropertyPageHelpfile == ""
    assert control.ChartDispatch == control
    assert control.Border == control.CBorder
    assert control.Header != control.Footer
    control.Font.Bold = True                        # the stock font, handled by the framework
    assert control.Font.Bold is True
    control.ValidateInstance("any name")            # does nothing


def test_chart_editor_elements(registry):
    control = qel3d.Dispatch(PROGID)
    assert control.ShowChartEditorElement(5, False) is True
    assert control.ShowChartEditorElement(5, False) is False
    assert control.IsChartEditorElementVisible(5) is False
    for element in (448, -1, -16):
        assert control.ShowChartEditorElement(element, True) is False
        assert control.IsChartEditorElementVisible(element) is False
    assert control.IsChartEditorElementVisible(447) is True


@pytest.mark.parametrize("name, value", [("PreviewMethod", 50), ("PreviewMethod", -1), ("FontRotation", 3)])
def test_enumerated_puts_refuse_what_is_no_constant(registry, name, value):
    control = qel3d.Dispatch(PROGID)
    before = getattr(control, name)
    with pytest.raises(qel3d.ComError) as e:
        setattr(control, name, value)
    assert e.value.hresult == error_code(INVALID_ENUM)
    assert e.value.description == "Enumerated value not within range."
    assert e.value.helpcontext == 110
    assert e.value.source == SOURCE
    assert getattr(control, name) == before


def test_error_offset_of_one_control_changes_every_controls_codes(registry):
    control = qel3d.Dispatch(PROGID)
    other = qel3d.Dispatch(PROGID)
    other.ErrorOffset = 0
    try:
        with pytest.raises(qel3d.ComError) as e:
            control.PreviewMethod = 50
        assert e.value.hresult == 0x800A0000 + INVALID_ENUM
        assert control.ErrorOffset == 10000
    finally:
        other.ErrorOffset = 10000
