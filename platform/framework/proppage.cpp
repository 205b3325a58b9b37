// proppage.cpp - COlePropertyPage: the page's IPropertyPage2, its
// modified flag and the dialog it shows inside a frame.
//
// The page's dialog is made from its template turned into a control
// child (no caption or frame, DS_CONTROL), so the frame's dialog manager
// walks into it. Its size for GetPageInfo is measured by making a hidden
// dialog of the template's size and font: the same mapping the dialog
// manager applies when the page is shown.
#include "platform/framework/proppage.h"

#include "platform/dialogs.h"

namespace {

// A task-memory copy of the text (NULL for an empty one when `null_empty`).
LPOLESTR task_text(const CString& s, bool null_empty)
{
    if (s.IsEmpty() && null_empty)
        return nullptr;
    int n = MultiByteToWideChar(CP_ACP, 0, s, s.GetLength(), nullptr, 0);
    auto* out = (LPOLESTR)CoTaskMemAlloc(sizeof(OLECHAR) * (size_t)(n + 1));
    if (!out)
        return nullptr;
    MultiByteToWideChar(CP_ACP, 0, s, s.GetLength(), (LPWSTR)out, n);
    out[n] = 0;
    return out;
}

// The styles a page's template loses and gains inside a frame.
constexpr DWORD kFrameStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE;

}  // namespace

const AFX_INTERFACEMAP_ENTRY COlePropertyPage::interfaceEntries[] = {
    INTERFACE_PART(COlePropertyPage, IID_IPropertyPage, m_xPropertyPage),
    INTERFACE_PART(COlePropertyPage, IID_IPropertyPage2, m_xPropertyPage),
};
const AFX_INTERFACEMAP COlePropertyPage::interfaceMap = { &CCmdTarget::interfaceMap, interfaceEntries,
                                                          std::size(interfaceEntries) };

COlePropertyPage::COlePropertyPage(UINT template_id, UINT caption_id)
    : CDialog(template_id), m_idCaption(caption_id)
{
}

COlePropertyPage::~COlePropertyPage()
{
    if (m_hWnd)
        DestroyWindow();
    release_objects();
    if (m_pPageSite)
        m_pPageSite->Release();
}

void COlePropertyPage::OnFinalRelease()
{
    // a frame that never deactivated the page: the dialog goes while the
    // whole object still answers its messages
    if (m_hWnd)
        DestroyWindow();
    CDialog::OnFinalRelease();
}

void COlePropertyPage::release_objects()
{
    for (LPDISPATCH d : m_objects)
        if (d)
            d->Release();
    m_objects.clear();
}

void COlePropertyPage::SetModifiedFlag(BOOL modified)
{
    m_bDirty = modified ? TRUE : FALSE;
    if (m_pPageSite)
        m_pPageSite->OnStatusChange(modified ? PROPPAGESTATUS_DIRTY : PROPPAGESTATUS_CLEAN);
}

void COlePropertyPage::SetHelpInfo(LPCTSTR doc_string, LPCTSTR help_file, DWORD help_context)
{
    m_strDocString = doc_string;
    m_strHelpFile = help_file;
    m_dwHelpContext = help_context;
}

LPDISPATCH* COlePropertyPage::GetObjectArray(ULONG* count)
{
    if (count)
        *count = (ULONG)m_objects.size();
    return m_objects.empty() ? nullptr : m_objects.data();
}

void COlePropertyPage::OnSetPageSite() {}
void COlePropertyPage::OnObjectsChanged() {}
BOOL COlePropertyPage::OnHelp(LPCTSTR) { return FALSE; }
BOOL COlePropertyPage::OnEditProperty(DISPID) { return FALSE; }
BOOL COlePropertyPage::OnInitDialog() { return CDialog::OnInitDialog(); }
void COlePropertyPage::OnOK() {}
void COlePropertyPage::OnCancel() {}

BOOL COlePropertyPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_COMMAND && lp && !m_ignoreApply.count(LOWORD(wp))) {
        UINT code = HIWORD(wp);
        bool change = code == BN_CLICKED || code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == LBN_SELCHANGE;
        // the edit's flag tells a user's typing from the page's own SetWindowText
        if (code == EN_CHANGE)
            change = SendMessageA((HWND)lp, EM_GETMODIFY, 0, 0) != 0;
        // CBN_SELCHANGE and LBN_SELCHANGE share code 1, BN_CLICKED and a
        // menu share 0: only controls answer these (lp is the control)
        if (change)
            SetModifiedFlag(TRUE);
    }
    return CDialog::OnWndMsg(msg, wp, lp, result);
}

SIZE COlePropertyPage::PageSize() const
{
    const DialogTemplate* t = FindTemplate();
    if (!t)
        return SIZE{ 0, 0 };
    DialogTemplate probe = {};
    probe.caption = "";
    probe.style = WS_POPUP;
    probe.cx = t->cx;
    probe.cy = t->cy;
    probe.font_face = t->font_face;
    probe.font_points = t->font_points;
    HWND dlg = CreateDialogIndirectParamA(nullptr, &probe, nullptr, nullptr, 0);
    RECT rc = {};
    if (dlg) {
        ::GetClientRect(dlg, &rc);
        ::DestroyWindow(dlg);
    }
    return SIZE{ rc.right, rc.bottom };
}

// {==== IPropertyPage2
// Each call runs under the page's module state: its templates, strings
// and window classes are the module's.
HRESULT COlePropertyPage::XPropertyPage::SetPageSite(IPropertyPageSite* site)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        if (site)
            site->AddRef();
        if (m_pThis->m_pPageSite)
            m_pThis->m_pPageSite->Release();
        m_pThis->m_pPageSite = site;
        m_pThis->OnSetPageSite();
        return S_OK;
    });
}

HRESULT COlePropertyPage::XPropertyPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        COlePropertyPage* p = m_pThis;
        if (!IsWindow(parent) || !rect)
            return E_INVALIDARG;
        if (!p->m_hWnd) {
            const DialogTemplate* t = p->FindTemplate();
            if (!t)
                return E_FAIL;
            DialogTemplate child = *t;
            child.style = (t->style & ~kFrameStyles) | WS_CHILD | DS_CONTROL;
            child.x = child.y = 0;
            if (!p->CreateIndirect(&child, CWnd::FromHandle(parent)))
                return E_FAIL;
        }
        p->MoveWindow(rect, FALSE);
        return S_OK;
    });
}

HRESULT COlePropertyPage::XPropertyPage::Deactivate()
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        COlePropertyPage* p = m_pThis;
        if (!p->m_hWnd)
            return S_OK;
        p->OnDeactivate();
        // what the user typed stays in the members for a later Apply; a
        // value that does not pass keeps the dialog (its prompt was shown)
        if (p->m_bDirty && !p->UpdateData(TRUE))
            return E_FAIL;
        p->DestroyWindow();
        return S_OK;
    });
}

HRESULT COlePropertyPage::XPropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        if (!info)
            return E_POINTER;
        COlePropertyPage* p = m_pThis;
        CString title = p->m_strPageName;
        if (title.IsEmpty() && p->m_idCaption)
            title.LoadString(p->m_idCaption);
        info->cb = sizeof(PROPPAGEINFO);
        info->pszTitle = task_text(title, false);
        info->size = p->PageSize();
        info->pszDocString = task_text(p->m_strDocString, true);
        info->pszHelpFile = task_text(p->m_strHelpFile, true);
        info->dwHelpContext = p->m_dwHelpContext;
        return S_OK;
    });
}

HRESULT COlePropertyPage::XPropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        if (count && !objects)
            return E_POINTER;
        // every object must answer IDispatch before the old ones go
        std::vector<LPDISPATCH> taken;
        for (ULONG i = 0; i < count; i++) {
            LPDISPATCH d = nullptr;
            if (!objects[i] || FAILED(objects[i]->QueryInterface(IID_IDispatch, (void**)&d)) || !d) {
                for (LPDISPATCH t : taken)
                    t->Release();
                return E_NOINTERFACE;
            }
            taken.push_back(d);
        }
        COlePropertyPage* p = m_pThis;
        p->release_objects();
        p->m_objects = std::move(taken);
        p->OnObjectsChanged();
        if (p->m_hWnd)
            p->UpdateData(FALSE);
        return S_OK;
    });
}

HRESULT COlePropertyPage::XPropertyPage::Show(UINT cmd_show)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        if (!m_pThis->m_hWnd)
            return E_UNEXPECTED;
        m_pThis->ShowWindow((int)cmd_show);
        return S_OK;
    });
}

HRESULT COlePropertyPage::XPropertyPage::Move(LPCRECT rect)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        if (!rect)
            return E_POINTER;
        if (!m_pThis->m_hWnd)
            return E_UNEXPECTED;
        m_pThis->MoveWindow(rect, TRUE);
        return S_OK;
    });
}

HRESULT COlePropertyPage::XPropertyPage::IsPageDirty() { return m_pThis->IsPageDirty() ? S_OK : S_FALSE; }

HRESULT COlePropertyPage::XPropertyPage::Apply()
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] { return m_pThis->OnApply(); });
}

HRESULT COlePropertyPage::OnApply()
{
    if (!m_bDirty)
        return S_OK;
    if (m_hWnd && !UpdateData(TRUE))
        return E_FAIL;   // the prompt was shown; the page stays dirty
    SetModifiedFlag(FALSE);
    return S_OK;
}

HRESULT COlePropertyPage::XPropertyPage::Help(LPCOLESTR help_dir)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        CString dir(help_dir);
        return m_pThis->OnHelp(dir) ? S_OK : E_NOTIMPL;
    });
}

HRESULT COlePropertyPage::XPropertyPage::TranslateAccelerator(MSG* msg)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        if (!msg)
            return E_POINTER;
        return m_pThis->PreTranslateMessage(msg) ? S_OK : S_FALSE;
    });
}

HRESULT COlePropertyPage::XPropertyPage::EditProperty(DISPID dispid)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] { return m_pThis->OnEditProperty(dispid) ? S_OK : E_NOTIMPL; });
}
// }====
