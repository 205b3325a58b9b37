// readers.h - turning VARIANT arguments into numbers, positions and
// collection items; OLE_COLOR translation; the dual-interface query; a
// VARIANT owned for a scope.
//
// The readers take `with_control` (whether the caller has a control) only
// to pick the error path of qel_raise_error. With `raise` false they never
// throw for a bad VARIANT but report it in *error (0 or an ErrorConstants
// code).
//
// By-reference arguments: VT_VARIANT | VT_BYREF is followed one level
// only (a reference to a reference is an invalid value), and a null
// by-reference pointer is an invalid value, never dereferenced.
#pragma once

#include "platform/framework/cmdtarget.h"
#include "platform/ole.h"

#include <span>

// {==== readers
// The general reader: VT_EMPTY -2; VT_I2, VT_I4 (also by reference) the
// value; VT_BSTR (also by reference) the 1-based position of the first
// of `names` equal to it without regard to case, -1 when none matches or
// there are no names (error 0); VT_VARIANT by reference read through,
// raising on error whatever `raise` says; anything else -1 with
// vkErrorInvalidValue. `names` may be empty.
LONG qel_read_index(const VARIANT& v, int* error, std::span<const char* const> names, bool raise,
                    bool with_control);
// qel_read_index without names; results of 0 and more lowered by 1.
LONG qel_read_index_zero_based(const VARIANT& v, bool raise, bool with_control);
// VT_R4 and VT_R8 (also by reference): *value, answers 1; VT_VARIANT by
// reference read through; anything else read by qel_read_index into
// *index, 0-based (lowered by 1 when 0 or more), answers 0.
int  qel_read_number_or_index(const VARIANT& v, LONG* index, double* value, bool raise, bool with_control);

// The position (0-based) in `items` that `v` names: VT_DISPATCH the item
// that is the same COM object (IUnknown identity), else the 1-based index
// or name read by qel_read_index. -1 when nothing is found (error 0); an
// unreadable VARIANT raises vkErrorInvalidValue when `raise`, else gives
// -1 with that error.
int  qel_find_item(const VARIANT& v, int* error, std::span<const char* const> names,
                   std::span<CCmdTarget* const> items, bool raise, bool with_control);
// }====

// {==== colours and interfaces
// -1 (no colour) stays -1 and answers S_OK; any other value goes through
// OleTranslateColor.
HRESULT qel_translate_color(OLE_COLOR color, HPALETTE palette, COLORREF* out);
// For a non-null `disp` holding a reference: queries `iid` into *out and
// releases `disp`; a failure throws COleException with its code (and
// releases `disp` too). A null `disp` gives *out null.
void qel_query_dual(IDispatch* disp, REFIID iid, void** out);
// }====

// {==== QelOwnedVariant
// A VARIANT cleared when it goes, however the scope is left.
struct QelOwnedVariant : VARIANT {
    QelOwnedVariant() { VariantInit(this); }
    // A VT_BSTR of `text`.
    explicit QelOwnedVariant(const CString& text)
    {
        vt = VT_BSTR;
        bstrVal = text.AllocSysString();
    }
    ~QelOwnedVariant() { VariantClear(this); }
    QelOwnedVariant(const QelOwnedVariant&) = delete;
    QelOwnedVariant& operator=(const QelOwnedVariant&) = delete;
};
// }====
