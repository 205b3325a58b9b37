// dual.cpp - the dual interfaces' path into a dispatch map's row.
//
// The row runs exactly as IDispatch::Invoke would run it after coercing
// the arguments, so the two paths cannot drift apart; only the error
// reporting differs (an HRESULT and an error object here, EXCEPINFO there).
#include "automation/dual.h"

BSTR qel_string_resource_bstr(UINT id)
{
    CString text;
    text.LoadString(id);
    return platform_bstr_from_text(text, text.GetLength());
}

HRESULT qel_dual_dispatch(CCmdTarget* self, REFIID source, DISPID dispid, WORD flags, VARIANT* args, UINT count,
                          VARIANT* result) noexcept
{
    const AFX_DISPMAP* map = self->GetDispatchMap();
    const AFX_DISPMAP_ENTRY* e = nullptr;
    try {
        e = map ? map->Find(dispid) : nullptr;
    } catch (...) {
        return qel_dual_handle_exception(source);   // a class table that does not build
    }
    if (!e)
        return E_NOTIMPL;
    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    AFX_DISPFN fn = !put ? e->get : (flags & DISPATCH_PROPERTYPUTREF) ? (e->putref ? e->putref : e->put) : e->put;
    if (!fn)
        return E_NOTIMPL;
    if (count != e->nParams + (put ? 1 : 0))
        return DISP_E_BADPARAMCOUNT;
    try {
        fn(self, *e, args, result);
        return S_OK;
    } catch (...) {
        VariantClear(result);
        return qel_dual_handle_exception(source);
    }
}
