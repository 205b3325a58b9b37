# test_values.py - Python values to VARIANTs and back, through a property
# bag of the platform (which keeps what it is given and hands back
# copies): each type's VARTYPE on the way in and its value on the way out.
import pytest

import qel3d

VT_ARRAY = 0x2000


@pytest.mark.parametrize("value, vartype, back", [
    (None, 0, None),
    (True, 11, True),
    (False, 11, False),
    (7, 3, 7),
    (-2 ** 31, 3, -2 ** 31),
    (2 ** 31, 5, float(2 ** 31)),          # beyond 32 bits: a double, exactly
    (-2 ** 53, 5, float(-2 ** 53)),
    (0.1, 5, 0.1),
    ("", 8, ""),
    ("a\0b é€ \U0001F600", 8, "a\0b é€ \U0001F600"),
    (b"", VT_ARRAY | 17, b""),
    (b"\x00\xff", VT_ARRAY | 17, b"\x00\xff"),
    (bytearray(b"ab"), VT_ARRAY | 17, b"ab"),
    ([], VT_ARRAY | 12, []),
    ([1, "x", None, 2.5], VT_ARRAY | 12, [1, "x", None, 2.5]),
    ((1, 2), VT_ARRAY | 12, [1, 2]),
    ([[1, 2, 3], [4, 5, 6]], VT_ARRAY | 12, [[1, 2, 3], [4, 5, 6]]),
    ([[]], VT_ARRAY | 12, [[]]),
    ([[[1], [2]], [[3], [4]]], VT_ARRAY | 12, [[[1], [2]], [[3], [4]]]),
])
def test_values_there_and_back(value, vartype, back):
    bag = qel3d.PropertyBag()
    bag["v"] = value
    assert bag.vartype("V") == vartype
    got = bag["V"]
    assert got == back and type(got) is type(back)


@pytest.mark.parametrize("value, error", [
    (2 ** 53 + 1, OverflowError),
    (2 ** 80, OverflowError),
    ([[1, 2], [3]], ValueError),
    (object(), TypeError),
    ({"a": 1}, TypeError),
    ([1, object()], TypeError),
])
def test_values_refused_whole(value, error):
    bag = qel3d.PropertyBag()
    with pytest.raises(error):
        bag["v"] = value
    assert "v" not in bag


def test_failures_are_com_errors():
    with pytest.raises(qel3d.ComError) as e:
        qel3d.Dispatch("Qel3dTest.NoSuchClass.1")
    assert e.value.hresult == 0x800401F3 and "no class" in e.value.description
    with pytest.raises(KeyError):
        qel3d.PropertyBag()["missing"]
    assert issubclass(qel3d.UnknownNameError, qel3d.ComError)
    assert issubclass(qel3d.UnknownNameError, AttributeError)
    assert repr(qel3d.Ref(3)) == "qel3d.Ref(3)"
