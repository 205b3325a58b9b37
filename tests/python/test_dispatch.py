# test_dispatch.py - the script host drives the test server late-bound:
# creation, every VARIANT type there and back, names in any case, methods
# and parameterised properties, the default member, iteration, and
# failures as qel3d.ComError with the object's details.
import pytest

import qel3d
from conftest import CLSID, PROGID

VT_ARRAY = 0x2000
VT_I4, VT_R8, VT_BSTR, VT_DISPATCH, VT_BOOL, VT_VARIANT, VT_UI1, VT_EMPTY = 3, 5, 8, 9, 11, 12, 17, 0


def test_made_by_progid_or_clsid(registry):
    a = qel3d.Dispatch(PROGID)
    b = qel3d.Dispatch(CLSID.lower())
    a.LongValue = 5
    assert (a.LongValue, b.LongValue) == (5, 0)
    assert a != b and a == a
    for name, hresult in [("Qel3dTest.NoSuchClass.1", 0x800401F3),
                          ("{00000000-0000-0000-0000-00000000ABCD}", 0x80040154)]:
        with pytest.raises(qel3d.ComError) as e:
            qel3d.Dispatch(name)
        assert e.value.hresult == hresult


@pytest.mark.parametrize("name, value, back", [
    ("ShortValue", -1234, -1234),
    ("LongValue", -2000000000, -2000000000),
    ("FloatValue", 1.5, 1.5),
    ("DoubleValue", -2.5e300, -2.5e300),
    ("CurrencyValue", 12345.6789, 12345.6789),
    ("Text", "a\0b é€ \U0001F600", "a\0b é€ \U0001F600"),
    ("Flag", True, True),
    ("Anything", None, None),
    ("Anything", 2 ** 40, float(2 ** 40)),
    ("Anything", [1, "two", 3.0, None], [1, "two", 3.0, None]),
    ("Bytes", b"\x00\x01\xff", b"\x00\x01\xff"),
    ("Bytes", bytearray(b"xyz"), b"xyz"),
    ("Grid", [[1, 2, 3], [4, 5, 6]], [[1, 2, 3], [4, 5, 6]]),
    ("Grid", [[[1, 2]], [["x"]]], [[[1, 2]], [["x"]]]),
])
def test_each_type_comes_back(registry, name, value, back):
    server = qel3d.Dispatch(PROGID)
    setattr(server, name, value)
    got = getattr(server, name)
    assert got == back and type(got) is type(back)


def test_objects_go_both_ways(registry):
    server = qel3d.Dispatch(PROGID)
    other = qel3d.Dispatch(PROGID)
    server.Object = other
    assert server.Object == other
    assert server.VarTypeOf(other) == VT_DISPATCH
    # Nothing is an object that is none: a put by reference that clears.
    assert not qel3d.Nothing and repr(qel3d.Nothing) == "qel3d.Nothing"
    assert server.VarTypeOf(qel3d.Nothing) == VT_DISPATCH
    server.Object = qel3d.Nothing
    assert server.Object is None


def test_arrays_arrive_as_the_server_reads_them(registry):
    server = qel3d.Dispatch(PROGID)
    rows = [[1, 2, 3], [4, 5, 6]]
    assert server.VarTypeOf(rows) == VT_ARRAY | VT_VARIANT
    assert server.VarTypeOf(b"ab") == VT_ARRAY | VT_UI1
    for i in range(2):
        for j in range(3):
            assert server.Element(rows, i, j) == rows[i][j]
    with pytest.raises(ValueError):
        server.Grid = [[1, 2], [3]]
    with pytest.raises(qel3d.ComError) as e:
        server.Grid = [1, 2, 3]      # one dimension: the property refuses it
    assert e.value.hresult == 0x80020005
    with pytest.raises(OverflowError):
        server.Anything = 2 ** 60 + 1
    with pytest.raises(TypeError):
        server.Anything = object()


def test_a_ref_argument_goes_by_reference(registry):
    server = qel3d.Dispatch(PROGID)
    rows = qel3d.Ref([[1, 2, 3], [4, 5, 6]])
    count = qel3d.Ref(7)
    # The server sees the VARIANT behind the reference, and reads through it.
    assert server.VarTypeOf(count) == VT_I4
    assert server.Element(rows, 1, 2) == 6
    assert count.value == 7 and rows.value == [[1, 2, 3], [4, 5, 6]]
    with pytest.raises(qel3d.ComError):
        server.Element(qel3d.Ref(5), 0, 0)    # not an array, also by reference


def test_names_in_any_case(registry):
    server = qel3d.Dispatch(PROGID)
    server.longvalue = 11
    assert server.LONGVALUE == 11 and server.LongValue == 11
    assert server.echo("x") == "x" and server.ECHO(2) == 2
    assert not hasattr(server, "NoSuchMember")
    with pytest.raises(qel3d.UnknownNameError) as e:
        server.NoSuchMember
    assert isinstance(e.value, qel3d.ComError) and e.value.hresult == 0x80020006


def test_parameterised_property_and_default_member(registry):
    server = qel3d.Dispatch(PROGID)
    qel3d.put(server, "Cell", 1, 2, 4.25)
    assert server.Cell(1, 2) == 4.25 and server.cell(2, 1) == 0.0
    with pytest.raises(qel3d.ComError) as e:
        server.Cell(3, 0)
    assert e.value.hresult == 0x8002000B
    items = server.Items
    items.Add("first")
    items.Add(2)
    assert items.Count == 2
    assert items(1) == "first" and items(2) == 2
    assert [x for x in items] == ["first", 2]
    assert list(server.Items) == ["first", 2]
    with pytest.raises(qel3d.ComError):
        iter(server)          # the control is no collection


def test_errors_carry_the_objects_details(registry):
    server = qel3d.Dispatch(PROGID)
    with pytest.raises(qel3d.ComError) as e:
        server.RaiseDispatch(7)
    err = e.value
    assert err.hresult == 0x80040207
    assert err.description == "The test server raised this on purpose."
    assert err.source == "Qel3dTest.Server"
    assert err.helpfile == "qel3dtest.chm"
    assert err.helpcontext == 1007

    # A bare HRESULT from Invoke: the details come from the error object.
    with pytest.raises(qel3d.ComError) as e:
        server.RaiseHResult(0x800A2712 - 2 ** 32)     # as a signed 32-bit value
    err = e.value
    assert err.hresult == 0x800A2712
    assert err.description == "The test server failed through an error object."
    assert err.source == "Qel3dTest.Server"
    assert err.helpcontext == 2000

    with pytest.raises(qel3d.ComError) as e:
        server.ShortValue = 70000
    assert e.value.hresult == 0x8002000A and e.value.description == ""
