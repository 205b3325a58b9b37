# test_action_maps.py - the control's ActionMaps as a script uses them:
# the engine's default bindings, adding, changing, finding and removing
# bindings with their normalised keys, and the errors each refusal gives.
import pytest

import qel3d
from conftest import PROGID, error_code

INVALID_ENUM, INVALID_VALUE, DUPLICATE, NO_SUCH_ITEM, NOT_CONNECTED = 3, 4, 6, 7, 12

# The engine's defaults as stored (message, modifier, keycode, action), in
# the order they are set; each goes in front, so a fresh collection lists
# them in the reverse order.
DEFAULTS = [
    (519, 16, 0, 1), (519, 20, 0, 1), (519, 24, 0, 1), (513, 9, 0, 7), (256, 0, 82, 11),
    (512, 16, 0, 4), (512, 24, 0, 5), (512, 20, 0, 6), (512, 9, 0, 8), (256, 1, 27, 10),
    (520, 0, 0, 2), (520, 4, 0, 2), (520, 8, 0, 2), (514, 8, 0, 9), (256, 16, 27, 3),
    (256, 24, 27, 3), (256, 20, 27, 3), (256, 16, 88, 100), (256, 16, 89, 101), (256, 16, 90, 102),
    (256, 16, 69, 103), (256, 16, 78, 104), (516, 2, 0, 12), (257, 1, 17, 10), (257, 20, 17, 2),
    (257, 24, 16, 2), (257, 4, 17, 2), (257, 8, 16, 2),
]


def bindings(maps):
    return [(m.Message, m.Modifier, m.Keycode, m.Action) for m in maps]


def test_a_fresh_control_lists_the_defaults_in_the_engines_order(registry):
    control = qel3d.Dispatch(PROGID)
    maps = control.ActionMaps
    assert maps.Count == 28
    assert bindings(maps) == list(reversed(DEFAULTS))
    assert maps.Item(513, 9, 0).Action == 7
    assert maps(513, 9, 0).Action == 7              # the default member
    assert control.ActionMaps(513, 9, 0).Modifier == 9
    assert maps.Parent == control
    assert maps.Item(513, 9, 0).Parent == maps


# Each case starts from a fresh control: the calls in order, then what the
# collection holds. A call is (method, args, the error it raises or None).
CASES = [
    ("button-down gains its button",
     [("Add", (513, 0, 0, 7), None)], 29, [((513, 1, 0), 7)]),
    ("a normalised key already bound",
     [("Add", (513, 8, 0, 7), DUPLICATE)], 28, [((513, 9, 0), 7)]),
    ("button-up loses its button",
     [("Add", (517, 2, 0, 9), None)], 29, [((517, 0, 0), 9)]),
    ("a letter key is upper case",
     [("Add", (256, 0, 97, 11), None)], 29, [((256, 0, 65), 11)]),
    ("an action that is no constant",
     [("Add", (256, 0, 70, 13), INVALID_ENUM)], 28, []),
    ("action none",
     [("Add", (256, 0, 70, 0), INVALID_VALUE)], 28, []),
    ("Item asks for the stored key exactly",
     [("Item", (513, 8, 0), NO_SUCH_ITEM), ("Item", (513, 9, 0), None)], 28, [((513, 9, 0), 7)]),
    ("Remove normalises",
     [("Remove", (513, 8, 0), None), ("Item", (513, 9, 0), NO_SUCH_ITEM)], 27, []),
    ("Remove of a key not bound",
     [("Remove", (600, 0, 0), NO_SUCH_ITEM)], 28, []),
    ("RemoveAll then Reset gives the defaults",
     [("RemoveAll", (), None), ("Reset", (), None)], 28, [((513, 9, 0), 7), ((519, 16, 0), 1)]),
    ("Reset keeps another key's binding",
     [("Add", (256, 0, 65, 11), None), ("Reset", (), None)], 29, [((256, 0, 65), 11)]),
    ("Reset puts a default's action back",
     [("Item", (513, 9, 0), None)], 28, [((513, 9, 0), 7)]),
]


@pytest.mark.parametrize("name, calls, count, holds", CASES, ids=[c[0] for c in CASES])
def test_edge_cases(registry, name, calls, count, holds):
    control = qel3d.Dispatch(PROGID)
    maps = control.ActionMaps
    for method, args, error in calls:
        if error is None:
            getattr(maps, method)(*args)
        else:
            with pytest.raises(qel3d.ComError) as e:
                getattr(maps, method)(*args)
            assert e.value.hresult == error_code(error), method
    assert maps.Count == count
    assert len(list(maps)) == count
    for key, action in holds:
        assert maps.Item(*key).Action == action


def test_action_put_rebinds_and_is_not_checked_against_the_constants(registry):
    control = qel3d.Dispatch(PROGID)
    maps = control.ActionMaps
    zoom = maps.Item(513, 9, 0)
    zoom.Action = 200
    assert maps.Item(513, 9, 0).Action == 200
    assert [b for b in bindings(maps) if b[:3] == (513, 9, 0)] == [(513, 9, 0, 200)]
    with pytest.raises(qel3d.ComError) as e:
        zoom.Action = 0
    assert e.value.hresult == error_code(INVALID_VALUE)
    assert zoom.Action == 200
    for read_only in ("Message", "Modifier", "Keycode"):
        with pytest.raises(qel3d.ComError) as e:
            setattr(zoom, read_only, 1)
        assert e.value.hresult == 0x80020003      # DISP_E_MEMBERNOTFOUND


def test_maps_let_go_are_detached(registry):
    control = qel3d.Dispatch(PROGID)
    maps = control.ActionMaps
    removed = maps.Item(513, 9, 0)
    cleared = maps.Item(519, 16, 0)
    maps.Remove(513, 9, 0)
    maps.RemoveAll()
    assert maps.Count == 0
    for m, key in ((removed, (513, 9, 0)), (cleared, (519, 16, 0))):
        assert (m.Message, m.Modifier, m.Keycode) == key     # its own values still answer
        with pytest.raises(qel3d.ComError) as e:
            m.Action = 4
        assert e.value.hresult == 0x80040200 + 10000 + NOT_CONNECTED
        assert e.value.description == "The object has been disconnected from its parent."
        with pytest.raises(qel3d.ComError):
            m.Parent
    # The engine's table is empty: a default key is free again.
    maps.Add(513, 9, 0, 5)
    assert bindings(maps) == [(513, 9, 0, 5)]
