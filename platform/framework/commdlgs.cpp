// commdlgs.cpp - the framework's common dialogs over the platform's.
#include "platform/framework/commdlgs.h"

#include <cstring>

UINT_PTR CALLBACK CCommonDialog::HookProc(HWND dlg, UINT msg, WPARAM, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        auto* self = (CCommonDialog*)lp;
        if (!self || !self->Attach(dlg))
            return TRUE;
        return self->OnInitDialog();
    }
    // the dialog's own procedure keeps its record in DWLP_USER: the
    // object is found through the handle map
    if (msg == WM_DESTROY)
        if (auto* self = dynamic_cast<CCommonDialog*>(CWnd::FromHandlePermanent(dlg)))
            self->Detach();
    return 0;
}

INT_PTR CCommonDialog::RunModal(BOOL (*call)(void*), void* request)
{
    BOOL ok = call(request);
    if (m_hWnd)
        Detach();
    return ok ? IDOK : IDCANCEL;
}

namespace {

// The hook sees WM_INITDIALOG's lParam as the request; the object rides in
// lCustData, so the hook is given a small shim per request kind.
template <class R> UINT_PTR CALLBACK hook_of(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG)
        lp = lp ? ((R*)lp)->lCustData : 0;
    return CCommonDialog::HookProc(dlg, msg, wp, lp);
}

HWND owner_of(CWnd* parent)
{
    if (parent && IsWindow(parent->m_hWnd))
        return parent->m_hWnd;
    const PlatformModal* m = platform_current_modal();
    return m && IsWindow(m->window) ? m->window : nullptr;
}

}  // namespace

// {==== CFileDialog
CFileDialog::CFileDialog(BOOL open, LPCTSTR default_ext, LPCTSTR file_name, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : CCommonDialog(parent), m_bOpen(open)
{
    m_szFileName[0] = m_szFileTitle[0] = 0;
    if (file_name)
        strncpy(m_szFileName, file_name, sizeof m_szFileName - 1);
    m_szFileName[sizeof m_szFileName - 1] = 0;
    m_strDefExt = default_ext;
    m_strFilter = filter;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
}

INT_PTR CFileDialog::DoModal()
{
    // "a|b|c|d||" becomes "a\0b\0c\0d\0\0"
    std::string filter((LPCTSTR)m_strFilter);
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    filter.push_back('\0');
    filter.push_back('\0');
    m_ofn.hwndOwner = owner_of(m_pParentWnd);
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : filter.c_str();
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : (LPCTSTR)m_strDefExt;
    m_ofn.lCustData = (LPARAM)this;
    m_ofn.lpfnHook = &hook_of<OPENFILENAMEA>;
    auto call = m_bOpen ? [](void* r) { return GetOpenFileNameA((LPOPENFILENAMEA)r); }
                        : [](void* r) { return GetSaveFileNameA((LPOPENFILENAMEA)r); };
    INT_PTR r = RunModal(call, &m_ofn);
    m_ofn.lpstrFilter = nullptr;   // pointed into the local copy
    return r;
}
// }====

// {==== CFontDialog
CFontDialog::CFontDialog(const LOGFONTA* font, DWORD flags, HDC printer, CWnd* parent) : CCommonDialog(parent)
{
    m_cf.lStructSize = sizeof m_cf;
    m_cf.hDC = printer;
    m_cf.Flags = flags | CF_ENABLEHOOK;
    if (font) {
        m_lf = *font;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = owner_of(m_pParentWnd);
    m_cf.lpLogFont = &m_lf;
    m_cf.lCustData = (LPARAM)this;
    m_cf.lpfnHook = &hook_of<CHOOSEFONTA>;
    return RunModal([](void* r) { return ChooseFontA((LPCHOOSEFONTA)r); }, &m_cf);
}
// }====

// {==== CColorDialog
CColorDialog::CColorDialog(COLORREF init, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = init;
    m_cc.Flags = flags | CC_ENABLEHOOK | (init ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = owner_of(m_pParentWnd);
    m_cc.lpCustColors = m_custom;
    m_cc.lCustData = (LPARAM)this;
    m_cc.lpfnHook = &hook_of<CHOOSECOLORA>;
    return RunModal([](void* r) { return ChooseColorA((LPCHOOSECOLORA)r); }, &m_cc);
}
// }====
