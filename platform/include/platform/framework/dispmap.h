// dispmap.h - dispatch-map rows made from member functions.
//
// A row names its types explicitly, as a type library does; the C++
// signature of the member must fit them (checked at compile time):
//
//   afxdisp::property<&CAxis::GetTitle, &CAxis::SetTitle, VT_BSTR>("Title", 3)
//   afxdisp::property<&CCtrl::GetShow, &CCtrl::SetShow, VT_BOOL, VT_I2>("ShowChartEditorElement", 40)
//   afxdisp::property_ref<&CCtrl::GetFont, &CCtrl::SetFont, &CCtrl::SetFont, VT_DISPATCH>("Font", DISPID_FONT)
//   afxdisp::method<&CCtrl::Load, VT_BOOL, VT_BSTR>("Load", 15)
//   afxdisp::method<&CColl::Item, VT_DISPATCH, VT_VARIANT | VTS_OPTIONAL>("Item", 0)
//
// A property's type follows the accessors, then the types of its index
// parameters (the getter takes the indices, the setter the indices and the
// value). `nullptr` for an accessor leaves that half out (read-only or
// write-only). The types a declared VARTYPE takes in C++:
//
//   VT_I2 short            VT_I4 LONG or DWORD      VT_UI4 DWORD
//   VT_R4 float            VT_R8, VT_DATE double    VT_CY CY      VT_UI1 BYTE
//   VT_BOOL bool, BOOL or VARIANT_BOOL (results: true gives VARIANT_TRUE)
//   VT_BSTR parameters: LPCTSTR (8-bit, valid during the call), BSTR
//           (borrowed) or const CString&; results: BSTR (handed over) or CString
//   VT_DISPATCH / VT_UNKNOWN parameters borrowed, results handed over with
//           their reference
//   VT_VARIANT parameters: const VARIANT& (as the caller gave it, possibly
//           by reference); results: VARIANT (handed over)
//   VT_BYREF | T: a pointer to T's C++ type (VT_BYREF | VT_VARIANT: VARIANT*)
//
// Rows for properties described by a table of the class's own are plain
// AFX_DISPMAP_ENTRY values whose `data` points at the description; see
// cmdtarget.h for the function signature.
#pragma once

#include "platform/framework/cmdtarget.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace afxdisp {

template <class F> struct member_fn;
template <class C, class R, class... A> struct member_fn<R (C::*)(A...)> {
    using cls = C;
    using ret = R;
    using args = std::tuple<A...>;
};
template <class C, class R, class... A> struct member_fn<R (C::*)(A...) const> : member_fn<R (C::*)(A...)> {};

// Whether C++ type T may carry a value of declared type VT.
template <class T, unsigned VT> constexpr bool fits()
{
    using U = std::remove_cvref_t<T>;
    constexpr unsigned base = VT & ~(VTS_OPTIONAL | VT_BYREF);
    if constexpr ((VT & VTS_OPTIONAL) != 0 && base != VT_VARIANT) {
        return false;   // only VARIANT parameters may be left out
    } else if constexpr ((VT & VT_BYREF) != 0) {
        if constexpr (!std::is_pointer_v<U>)
            return false;
        else if constexpr (base == VT_VARIANT)
            return std::is_same_v<U, VARIANT*>;
        else
            return fits<std::remove_pointer_t<U>, base>() && !std::is_same_v<U, const char*>;
    } else if constexpr (base == VT_EMPTY) {
        return std::is_void_v<U>;
    } else if constexpr (base == VT_I2) {
        return std::is_same_v<U, short>;
    } else if constexpr (base == VT_I4) {
        return std::is_same_v<U, LONG> || std::is_same_v<U, DWORD>;
    } else if constexpr (base == VT_UI4) {
        return std::is_same_v<U, DWORD>;
    } else if constexpr (base == VT_UI1) {
        return std::is_same_v<U, BYTE>;
    } else if constexpr (base == VT_R4) {
        return std::is_same_v<U, float>;
    } else if constexpr (base == VT_R8 || base == VT_DATE) {
        return std::is_same_v<U, double>;
    } else if constexpr (base == VT_CY) {
        return std::is_same_v<U, CY>;
    } else if constexpr (base == VT_BOOL) {
        return std::is_same_v<U, bool> || std::is_same_v<U, BOOL> || std::is_same_v<U, VARIANT_BOOL>;
    } else if constexpr (base == VT_BSTR) {
        return std::is_same_v<U, BSTR> || std::is_same_v<U, const char*> || std::is_same_v<U, CString>;
    } else if constexpr (base == VT_DISPATCH) {
        return std::is_same_v<U, IDispatch*>;
    } else if constexpr (base == VT_UNKNOWN) {
        return std::is_same_v<U, IUnknown*>;
    } else if constexpr (base == VT_VARIANT) {
        return std::is_same_v<U, VARIANT>;
    } else {
        return false;
    }
}

// A parameter taken from its coerced VARIANT; holds what a conversion
// needs to keep alive for the call.
template <class P, unsigned VT> struct Arg {
    using U = std::remove_cvref_t<P>;
    static constexpr unsigned base = VT & ~(VTS_OPTIONAL | VT_BYREF);
    CString text;   // an 8-bit copy of a BSTR argument

    P get(VARIANT& v)
    {
        if constexpr ((VT & VT_BYREF) != 0) {
            return static_cast<U>(v.byref);
        } else if constexpr (base == VT_VARIANT) {
            return v;
        } else if constexpr (base == VT_BOOL) {
            if constexpr (std::is_same_v<U, VARIANT_BOOL>)
                return v.boolVal;
            else
                return (U)(v.boolVal != 0);
        } else if constexpr (base == VT_BSTR) {
            if constexpr (std::is_same_v<U, BSTR>) {
                return v.bstrVal;
            } else {
                text = AfxStringFromBSTR(v.bstrVal);
                if constexpr (std::is_same_v<U, CString>)
                    return text;
                else
                    return (LPCTSTR)text;
            }
        } else if constexpr (base == VT_I2) {
            return v.iVal;
        } else if constexpr (base == VT_I4) {
            return (U)v.lVal;
        } else if constexpr (base == VT_UI4) {
            return v.ulVal;
        } else if constexpr (base == VT_UI1) {
            return v.bVal;
        } else if constexpr (base == VT_R4) {
            return v.fltVal;
        } else if constexpr (base == VT_R8) {
            return v.dblVal;
        } else if constexpr (base == VT_DATE) {
            return v.date;
        } else if constexpr (base == VT_CY) {
            return v.cyVal;
        } else if constexpr (base == VT_DISPATCH) {
            return v.pdispVal;
        } else if constexpr (base == VT_UNKNOWN) {
            return v.punkVal;
        }
    }
};

// Stores a member's result as declared type VT.
template <unsigned VT, class R> void put_result(VARIANT* out, R&& r)
{
    using U = std::remove_cvref_t<R>;
    if constexpr (VT == VT_VARIANT) {
        *out = r;   // handed over as it is
    } else if constexpr (VT == VT_BOOL) {
        out->vt = VT_BOOL;
        out->boolVal = r ? VARIANT_TRUE : VARIANT_FALSE;
    } else if constexpr (VT == VT_BSTR) {
        out->vt = VT_BSTR;
        if constexpr (std::is_same_v<U, BSTR>)
            out->bstrVal = r;
        else
            out->bstrVal = r.AllocSysString();
    } else {
        out->vt = (VARTYPE)VT;
        if constexpr (VT == VT_I2) out->iVal = r;
        else if constexpr (VT == VT_I4) out->lVal = (LONG)r;
        else if constexpr (VT == VT_UI4) out->ulVal = r;
        else if constexpr (VT == VT_UI1) out->bVal = r;
        else if constexpr (VT == VT_R4) out->fltVal = r;
        else if constexpr (VT == VT_R8) out->dblVal = r;
        else if constexpr (VT == VT_DATE) out->date = r;
        else if constexpr (VT == VT_CY) out->cyVal = r;
        else if constexpr (VT == VT_DISPATCH) out->pdispVal = r;
        else if constexpr (VT == VT_UNKNOWN) out->punkVal = r;
    }
}

template <unsigned... V> struct Types {
    static constexpr unsigned list[sizeof...(V) + 1] = { V..., 0 };   // +1: never empty
    static constexpr UINT count = sizeof...(V);
};

// Calls `fn` on `self` with args[0..] converted, then (for a put) the value
// args[n] converted as `VT`; stores the result as `RVT`.
template <auto Fn, unsigned RVT, class ParamTypes, size_t... I>
void call(CCmdTarget* self, VARIANT* args, VARIANT* result, std::index_sequence<I...>)
{
    using M = member_fn<decltype(Fn)>;
    using Tuple = typename M::args;
    auto* obj = static_cast<typename M::cls*>(self);
    std::tuple<Arg<std::tuple_element_t<I, Tuple>, ParamTypes::list[I]>...> holders;
    if constexpr (std::is_void_v<typename M::ret>) {
        (obj->*Fn)(std::get<I>(holders).get(args[I])...);
    } else {
        put_result<RVT>(result, (obj->*Fn)(std::get<I>(holders).get(args[I])...));
    }
}

template <auto Fn, unsigned RVT, class ParamTypes> constexpr bool signature_fits()
{
    using M = member_fn<decltype(Fn)>;
    using Tuple = typename M::args;
    if constexpr (std::tuple_size_v<Tuple> != ParamTypes::count) {
        return false;
    } else {
        return []<size_t... I>(std::index_sequence<I...>) {
            return (fits<typename M::ret, RVT>() || (RVT == VT_EMPTY && std::is_void_v<typename M::ret>)) &&
                   (fits<std::tuple_element_t<I, Tuple>, ParamTypes::list[I]>() && ...);
        }(std::make_index_sequence<ParamTypes::count>());
    }
}

template <auto Fn, unsigned RVT, class ParamTypes>
void thunk(CCmdTarget* self, const AFX_DISPMAP_ENTRY&, VARIANT* args, VARIANT* result)
{
    call<Fn, RVT, ParamTypes>(self, args, result, std::make_index_sequence<ParamTypes::count>());
}

template <auto Fn, unsigned RVT, class ParamTypes> constexpr AFX_DISPFN make_thunk()
{
    if constexpr (std::is_same_v<decltype(Fn), std::nullptr_t>) {
        return nullptr;
    } else {
        static_assert(signature_fits<Fn, RVT, ParamTypes>(),
                      "the member's C++ signature does not fit the declared VARTYPEs");
        return &thunk<Fn, RVT, ParamTypes>;
    }
}

template <auto Get, auto Set, unsigned VT, unsigned... P>
constexpr AFX_DISPMAP_ENTRY property(const char* name, DISPID dispid)
{
    return AFX_DISPMAP_ENTRY{ name, dispid, afxDispProperty, (VARTYPE)VT, Types<P...>::list,
                              Types<P...>::count, make_thunk<Get, VT, Types<P...>>(),
                              make_thunk<Set, VT_EMPTY, Types<P..., VT>>(), nullptr, nullptr };
}

template <auto Get, auto Set, auto SetRef, unsigned VT, unsigned... P>
constexpr AFX_DISPMAP_ENTRY property_ref(const char* name, DISPID dispid)
{
    return AFX_DISPMAP_ENTRY{ name, dispid, afxDispProperty, (VARTYPE)VT, Types<P...>::list,
                              Types<P...>::count, make_thunk<Get, VT, Types<P...>>(),
                              make_thunk<Set, VT_EMPTY, Types<P..., VT>>(),
                              make_thunk<SetRef, VT_EMPTY, Types<P..., VT>>(), nullptr };
}

template <auto Fn, unsigned RVT, unsigned... P>
constexpr AFX_DISPMAP_ENTRY method(const char* name, DISPID dispid)
{
    return AFX_DISPMAP_ENTRY{ name, dispid, afxDispMethod, (VARTYPE)RVT, Types<P...>::list,
                              Types<P...>::count, make_thunk<Fn, RVT, Types<P...>>(), nullptr, nullptr,
                              nullptr };
}

}  // namespace afxdisp
