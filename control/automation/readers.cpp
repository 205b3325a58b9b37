// readers.cpp - the VARIANT readers of the collections, the colour
// translation that lets -1 pass, and the dual-interface query.
//
// Invariant: a reader dereferences a by-reference VARIANT only after
// checking its pointer, and follows VT_VARIANT | VT_BYREF at most once, so
// a host's malformed argument is an invalid value, never a crash.
#include "automation/readers.h"

#include "automation/errors.h"
#include "qel3d/automation_enums.h"

namespace {

constexpr LONG kEmpty = -2;   // VT_EMPTY: no index given

bool is_ref(const VARIANT& v, VARTYPE base) { return v.vt == (VT_BYREF | base); }

// `v` or, for VT_VARIANT | VT_BYREF, the VARIANT it refers to; null when
// that pointer is null or refers to another reference to a VARIANT.
const VARIANT* through_reference(const VARIANT& v)
{
    if (!is_ref(v, VT_VARIANT))
        return &v;
    const VARIANT* inner = v.pvarVal;
    if (!inner || is_ref(*inner, VT_VARIANT))
        return nullptr;
    return inner;
}

// The 8-bit text of a string argument; false for a null reference.
bool text_of(const VARIANT& v, CString* out)
{
    if (v.vt == VT_BSTR) {
        *out = AfxStringFromBSTR(v.bstrVal);
        return true;
    }
    if (!v.pbstrVal)
        return false;
    *out = AfxStringFromBSTR(*v.pbstrVal);
    return true;
}

LONG report(int code, int* error, bool raise, bool with_control)
{
    if (error)
        *error = code;
    if (raise && code)
        qel_raise_error(code, with_control);
    return -1;
}

// One level of qel_read_index, the referenced VARIANT excluded.
LONG read_direct(const VARIANT& v, int* error, std::span<const char* const> names, bool raise, bool with_control)
{
    if (error)
        *error = 0;
    switch (v.vt) {
    case VT_EMPTY:
        return kEmpty;
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_BYREF | VT_I2:
        if (v.piVal)
            return *v.piVal;
        break;
    case VT_BYREF | VT_I4:
        if (v.plVal)
            return *v.plVal;
        break;
    case VT_BSTR:
    case VT_BYREF | VT_BSTR: {
        CString text;
        if (!text_of(v, &text))
            break;
        for (size_t i = 0; i < names.size(); i++)
            if (names[i] && text.CompareNoCase(names[i]) == 0)
                return (LONG)i + 1;
        return -1;
    }
    default:
        break;
    }
    return report(vkErrorInvalidValue, error, raise, with_control);
}

}  // namespace

LONG qel_read_index(const VARIANT& v, int* error, std::span<const char* const> names, bool raise, bool with_control)
{
    if (is_ref(v, VT_VARIANT)) {
        const VARIANT* inner = through_reference(v);
        if (!inner)
            return report(vkErrorInvalidValue, error, true, with_control);
        return read_direct(*inner, error, names, true, with_control);
    }
    return read_direct(v, error, names, raise, with_control);
}

LONG qel_read_index_zero_based(const VARIANT& v, bool raise, bool with_control)
{
    LONG n = qel_read_index(v, nullptr, {}, raise, with_control);
    return n >= 0 ? n - 1 : n;
}

int qel_read_number_or_index(const VARIANT& v, LONG* index, double* value, bool raise, bool with_control)
{
    const VARIANT* p = through_reference(v);
    if (!p) {
        report(vkErrorInvalidValue, nullptr, raise, with_control);
        *index = -1;
        return 0;
    }
    switch (p->vt) {
    case VT_R4:
        *value = p->fltVal;
        return 1;
    case VT_R8:
        *value = p->dblVal;
        return 1;
    case VT_BYREF | VT_R4:
    case VT_BYREF | VT_R8:
        if (!p->byref)
            break;
        *value = p->vt == (VT_BYREF | VT_R4) ? *p->pfltVal : *p->pdblVal;
        return 1;
    default: {
        LONG n = qel_read_index(*p, nullptr, {}, raise, with_control);
        *index = n >= 0 ? n - 1 : n;
        return 0;
    }
    }
    report(vkErrorInvalidValue, nullptr, raise, with_control);
    *index = -1;
    return 0;
}

int qel_find_item(const VARIANT& v, int* error, std::span<const char* const> names,
                  std::span<CCmdTarget* const> items, bool raise, bool with_control)
{
    if (error)
        *error = 0;
    const VARIANT* p = through_reference(v);
    if (!p)
        return (int)report(vkErrorInvalidValue, error, raise, with_control);
    IDispatch* disp = nullptr;
    if (p->vt == VT_DISPATCH)
        disp = p->pdispVal;
    else if (p->vt == (VT_BYREF | VT_DISPATCH))
        disp = p->ppdispVal ? *p->ppdispVal : nullptr;
    else {
        LONG n = qel_read_index(*p, error, names, raise, with_control);
        return n >= 1 && (size_t)n <= items.size() ? (int)n - 1 : -1;
    }
    // The same COM object answers the same IUnknown; a foreign object is
    // never taken for one of ours by its address.
    IUnknown* identity = nullptr;
    if (!disp || FAILED(disp->QueryInterface(IID_IUnknown, (void**)&identity)) || !identity)
        return -1;
    int found = -1;
    for (size_t i = 0; i < items.size() && found < 0; i++)
        if (items[i] && items[i]->GetInterface(&IID_IUnknown) == identity)
            found = (int)i;
    identity->Release();
    return found;
}

HRESULT qel_translate_color(OLE_COLOR color, HPALETTE palette, COLORREF* out)
{
    if (color == (OLE_COLOR)-1) {
        *out = (COLORREF)-1;
        return S_OK;
    }
    return OleTranslateColor(color, palette, out);
}

void qel_query_dual(IDispatch* disp, REFIID iid, void** out)
{
    *out = nullptr;
    if (!disp)
        return;
    HRESULT hr = disp->QueryInterface(iid, out);
    disp->Release();
    if (FAILED(hr) || !*out) {
        *out = nullptr;
        AfxThrowOleException(FAILED(hr) ? hr : E_NOINTERFACE);
    }
}
