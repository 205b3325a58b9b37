// convert.cpp - Python values to VARIANTs and back (see qel3d_p.h).
#include "qel3d_p.h"

#include <cmath>
#include <cstring>

namespace qel3d_py {

namespace {

constexpr long long kExactDouble = 1LL << 53;   // larger integers would not survive a double

// Builds an array of VARIANTs: 2-dimensional when every item is a list or tuple, otherwise
// 1-dimensional, with any nested list becoming an array inside its cell through to_variant. An
// empty list gives one dimension of no elements.
host::Variant array_from(py::sequence seq)
{
    size_t rows = py::len(seq);
    bool two_d = rows > 0;
    size_t cols = 0;
    for (size_t i = 0; i < rows && two_d; i++) {
        py::handle item = seq[i];
        // The first item that is not a row ends the test, so order matters for uneven input: [[1],
        // [2, 3], 4] raises, while [[1], 4, [2, 3]] becomes a 1-dimensional array.
        if (!py::isinstance<py::list>(item) && !py::isinstance<py::tuple>(item)) {
            two_d = false;
        } else if (i == 0) {
            cols = py::len(item);
        } else if (py::len(item) != cols) {
            throw py::value_error("a list of rows must have rows of one length");
        }
    }
    if (rows > 0xFFFFFFFFu || cols > 0xFFFFFFFFu)
        throw py::value_error("a list too long for an array");
    SAFEARRAYBOUND bounds[2] = { { static_cast<ULONG>(rows), 0 }, { static_cast<ULONG>(cols), 0 } };
    SAFEARRAY* raw = SafeArrayCreate(VT_VARIANT, two_d ? 2 : 1, bounds);
    if (!raw)
        throw host::ComError(E_OUTOFMEMORY, "no memory for an array");
    // Adopted before it is filled, so an exception from a conversion below also frees the array
    // and the cells already written.
    host::Variant out = host::Variant::adopt_array(raw, VT_VARIANT);
    void* data = nullptr;
    host::check(SafeArrayAccessData(raw, &data), "SafeArrayAccessData");
    auto* cells = static_cast<VARIANT*>(data);
    try {
        // Dimension 1 varies fastest: element (i, j) is cell i + j * rows.
        for (size_t i = 0; i < rows; i++) {
            if (!two_d) {
                // The cells of a new array are empty VARIANTs, so move_into has nothing to leak by
                // overwriting them.
                to_variant(seq[i]).move_into(&cells[i]);
                continue;
            }
            py::sequence row = py::reinterpret_borrow<py::sequence>(seq[i]);
            // With 2 rows of 3, element (1, 2) goes to cell 1 + 2 * 2 = 5, the last of the six.
            for (size_t j = 0; j < cols; j++)
                to_variant(row[j]).move_into(&cells[i + j * rows]);
        }
    } catch (...) {
        // The array must be unlocked before `out` is destroyed, because a locked SAFEARRAY refuses
        // to be destroyed.
        SafeArrayUnaccessData(raw);
        throw;
    }
    SafeArrayUnaccessData(raw);
    return out;
}

// Element `at` of array `a` (element type `vt`) as a Python value.
py::object element(SAFEARRAY* a, VARTYPE vt, LONG* at)
{
    void* p = nullptr;
    host::check(SafeArrayPtrOfIndex(a, at, &p), "SafeArrayPtrOfIndex");
    if (vt == VT_VARIANT)
        return from_variant(*static_cast<VARIANT*>(p));
    VARIANT view;   // borrows the element: nothing here is freed
    VariantInit(&view);
    view.vt = vt;
    // The members of the value union share one address, so the raw element bytes can be read
    // through whichever member `vt` selects.
    std::memcpy(&view.llVal, p, std::min<size_t>(SafeArrayGetElemsize(a), 16));
    return from_variant(view);
}

// Makes one list level per dimension, with dimension 1 outermost, so a 2-dimensional array comes
// back as the list of rows array_from takes. `at` is shared by the whole recursion: entries below
// `dim` are already fixed by the callers.
py::object array_level(SAFEARRAY* a, VARTYPE vt, UINT dims, UINT dim, LONG* at)
{
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(a, dim + 1, &lo);
    SafeArrayGetUBound(a, dim + 1, &hi);
    py::list out;
    for (LONG k = lo; k <= hi; k++) {
        at[dim] = k;
        out.append(dim + 1 == dims ? element(a, vt, at) : array_level(a, vt, dims, dim + 1, at));
    }
    return out;
}

py::object array_to(SAFEARRAY* a, VARTYPE declared)
{
    if (!a)
        return py::none();
    VARTYPE vt = declared;
    // The type recorded in the array replaces the declared one, which is only the starting value.
    SafeArrayGetVartype(a, &vt);
    UINT dims = SafeArrayGetDim(a);
    // Only a 1-dimensional byte array becomes bytes; one with more dimensions becomes nested lists
    // of integers.
    if (vt == VT_UI1 && dims == 1) {
        LONG lo = 0, hi = -1;
        SafeArrayGetLBound(a, 1, &lo);
        SafeArrayGetUBound(a, 1, &hi);
        void* data = nullptr;
        host::check(SafeArrayAccessData(a, &data), "SafeArrayAccessData");
        // Copies the data, so the array can be unlocked straight after.
        py::bytes b(static_cast<const char*>(data), static_cast<size_t>(hi - lo + 1));
        SafeArrayUnaccessData(a);
        return b;
    }
    std::vector<LONG> at(dims, 0);
    return array_level(a, vt, dims, 0, at.data());
}

}  // namespace

host::Variant to_variant(py::handle o)
{
    if (o.is_none())
        return host::Variant();
    // Must come before the integer test: Python's bool is a subclass of int, and True would
    // otherwise be passed as the number 1.
    if (PyBool_Check(o.ptr()))
        return host::Variant::from_bool(o.ptr() == Py_True);
    if (PyLong_Check(o.ptr())) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(o.ptr(), &overflow);
        // 2147483647 goes as VT_I4 and 2147483648 as VT_R8, so the larger one would read back as a
        // float. 2**53 + 1 raises OverflowError.
        if (!overflow && v >= INT32_MIN && v <= INT32_MAX)
            return host::Variant::from_i4(static_cast<LONG>(v));
        if (!overflow && v >= -kExactDouble && v <= kExactDouble)
            return host::Variant::from_r8(static_cast<double>(v));
        PyErr_SetString(PyExc_OverflowError, "an integer too large to pass without losing digits");
        throw py::error_already_set();
    }
    if (PyFloat_Check(o.ptr()))
        return host::Variant::from_r8(PyFloat_AS_DOUBLE(o.ptr()));
    if (PyUnicode_Check(o.ptr()))
        return host::Variant::from_utf8(o.cast<std::string>());
    if (PyBytes_Check(o.ptr()))
        return host::Variant::from_bytes(PyBytes_AS_STRING(o.ptr()), static_cast<size_t>(PyBytes_GET_SIZE(o.ptr())));
    if (PyByteArray_Check(o.ptr()))
        return host::Variant::from_bytes(PyByteArray_AS_STRING(o.ptr()),
                                         static_cast<size_t>(PyByteArray_GET_SIZE(o.ptr())));
    // Compared by identity with the module's single Nothing. It becomes a null object, whereas
    // None becomes a default Variant.
    if (o.is(types().nothing))
        return host::Variant::from_dispatch(nullptr);
    if (py::isinstance<Object>(o))
        return host::Variant::from_dispatch(o.cast<Object&>().d.get());
    // Here a Ref is passed by value, as whatever its .value holds now.
    if (py::isinstance(o, types().ref))
        return to_variant(o.attr("value"));
    // Other iterables, such as a range or a generator, are not expanded and end in the TypeError.
    if (py::isinstance<py::list>(o) || py::isinstance<py::tuple>(o))
        return array_from(py::reinterpret_borrow<py::sequence>(o));
    throw py::type_error("cannot pass a " + std::string(py::str(o.get_type().attr("__name__"))) + " to COM");
}

py::object from_variant(const VARIANT& in)
{
    // Tested before VT_ARRAY because a by-reference array holds a pointer to the array pointer,
    // not the array itself. VariantCopyInd makes an owned copy, which is then converted.
    if (in.vt & VT_BYREF) {
        host::Variant v;
        host::check(VariantCopyInd(&v, const_cast<VARIANT*>(&in)), "VariantCopyInd");
        return from_variant(v);
    }
    if (in.vt & VT_ARRAY)
        return array_to(in.parray, VARTYPE(in.vt & VT_TYPEMASK));
    switch (in.vt) {
    case VT_EMPTY: case VT_NULL: return py::none();
    case VT_I1: return py::int_(in.cVal);
    case VT_UI1: return py::int_(in.bVal);
    case VT_I2: return py::int_(in.iVal);
    case VT_UI2: return py::int_(in.uiVal);
    case VT_I4: return py::int_(in.lVal);
    case VT_UI4: return py::int_(in.ulVal);
    case VT_INT: return py::int_(in.intVal);
    case VT_UINT: return py::int_(in.uintVal);
    case VT_I8: return py::int_(in.llVal);
    case VT_UI8: return py::int_(in.ullVal);
    case VT_R4: return py::float_(in.fltVal);
    case VT_R8: return py::float_(in.dblVal);
    case VT_DATE: return py::float_(in.date);
    // Currency is an integer count of ten-thousandths: 125000 gives 12.5. Very large amounts can
    // lose digits in the double.
    case VT_CY: return py::float_(static_cast<double>(in.cyVal.int64) / 10000.0);
    case VT_BOOL: return py::bool_(in.boolVal != VARIANT_FALSE);
    case VT_BSTR: {
        std::string s = host::utf8(in.bstrVal);
        return py::reinterpret_steal<py::object>(PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()),
                                                                      "replace"));
    }
    // The marker for an omitted argument reads as None. Other codes become unsigned numbers:
    // 0x80004005 is 2147500037, not a negative value.
    case VT_ERROR:
        if (in.scode == DISP_E_PARAMNOTFOUND)
            return py::none();
        return py::int_(static_cast<uint32_t>(in.scode));
    case VT_DISPATCH: return wrap(host::ComPtr<IDispatch>::share(in.pdispVal));
    case VT_UNKNOWN: {
        if (!in.punkVal)
            return py::none();
        host::ComPtr<IDispatch> d;
        // Object holds an IDispatch, so an object that offers only IUnknown raises here.
        host::check(in.punkVal->QueryInterface(IID_IDispatch, d.out_void()), "an object without IDispatch");
        return wrap(d);
    }
    default:
        throw host::ComError(DISP_E_BADVARTYPE, "a value of VARTYPE " + std::to_string(in.vt));
    }
}

py::object wrap(host::ComPtr<IDispatch> d)
{
    // A null object therefore reaches Python as None, not as Nothing.
    if (!d)
        return py::none();
    return py::cast(Object{ std::move(d), {} });
}

}  // namespace qel3d_py
