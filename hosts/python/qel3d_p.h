// qel3d_p.h - what the parts of the Python script host share: the wrapped
// object, and the conversions between Python values and VARIANTs.
//
// Conversions (both ways unless noted): None - VT_EMPTY (VT_NULL and an
// omitted argument read as None too), bool - VT_BOOL, int - VT_I4 (an int
// outside 32 bits goes as VT_R8 when a double holds it exactly, else
// raises OverflowError; other integer types read as int), float - VT_R8
// (VT_R4, VT_DATE and VT_CY read as float), str - VT_BSTR, bytes or
// bytearray - a 1-dimensional VT_UI1 array, a Dispatch - VT_DISPATCH
// (VT_UNKNOWN reads as a Dispatch when it has IDispatch; qel3d.Nothing
// goes as a null VT_DISPATCH, which reads back as None), a list or tuple -
// a VT_VARIANT array: a list of rows (every item a list or tuple, all of
// one length) is 2-dimensional, element [i][j] at index i of dimension 1
// and j of dimension 2, lower bounds 0; other arrays read back as nested
// lists, dimension 1 outermost, whatever their lower bounds.
#pragma once

#include "host/dispatch.h"
#include "host/events.h"

#include <pybind11/pybind11.h>

#include <unordered_map>

namespace qel3d_py {

namespace py = pybind11;

// A COM object seen from Python.
struct Object {
    host::ComPtr<IDispatch> d;
    // What type information said about members already looked at.
    std::unordered_map<DISPID, host::MemberInfo> members;
};

host::Variant to_variant(py::handle value);
py::object    from_variant(const VARIANT& v);
py::object    wrap(host::ComPtr<IDispatch> d);   // a Dispatch, or None for NULL

// The Python classes made at import (ComError, UnknownNameError, Ref),
// and qel3d.Nothing.
struct Types {
    py::object com_error;
    py::object unknown_name_error;
    py::object ref;
    py::object nothing;
};
Types& types();

// Binders of each part, called by the module's init.
void bind_objects(py::module_& m);
void bind_events(py::module_& m);
void bind_hosting(py::module_& m);

}  // namespace qel3d_py
