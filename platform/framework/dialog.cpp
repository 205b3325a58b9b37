// dialog.cpp - CDialog: templates, modal and modeless creation, the
// default OK and Cancel, and UpdateData.
//
// The dialog's window is made by the platform's dialog calls with
// AfxDlgProc as dialog procedure and the object set as the one being
// created; the first message ties and subclasses the window (wnd.cpp).
#include "platform/framework/dialog.h"

#include "platform/framework/app.h"
#include "platform/dialogs.h"

CDialog::CDialog(UINT template_id, CWnd* parent) : m_pParentWnd(parent), m_nIDTemplate(template_id) {}

CDialog::CDialog(LPCTSTR template_name, CWnd* parent) : m_pParentWnd(parent)
{
    if (IS_INTRESOURCE(template_name))
        m_nIDTemplate = (UINT)(ULONG_PTR)template_name;
    else
        m_strTemplateName = template_name;
}

CDialog::~CDialog()
{
    if (m_hWnd && !m_bModal)
        DestroyWindow();
}

BOOL CDialog::InitModalIndirect(const DialogTemplate* t, CWnd* parent)
{
    if (!t)
        return FALSE;
    m_lpDialogTemplate = t;
    if (parent)
        m_pParentWnd = parent;
    return TRUE;
}

const DialogTemplate* CDialog::FindTemplate() const
{
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    LPCSTR name = m_nIDTemplate ? MAKEINTRESOURCEA(m_nIDTemplate) : (LPCSTR)m_strTemplateName;
    if (!m_nIDTemplate && m_strTemplateName.IsEmpty())
        return nullptr;
    return platform_find_dialog(AfxGetResourceHandle(), name);
}

HWND CDialog::OwnerWindow() const
{
    if (m_pParentWnd && IsWindow(m_pParentWnd->m_hWnd))
        return m_pParentWnd->m_hWnd;
    const PlatformModal* m = platform_current_modal();
    return m && IsWindow(m->window) ? m->window : nullptr;
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* t = FindTemplate();
    if (!t || m_hWnd)
        return -1;
    m_bModal = true;
    SetCreating(this);
    INT_PTR r = DialogBoxIndirectParamA(AfxGetInstanceHandle(), t, OwnerWindow(), &AfxDlgProc, (LPARAM)this);
    SetCreating(nullptr);
    m_bModal = false;
    if (m_hWnd)
        Detach();   // made, but never told its end (cannot happen with the platform's loop)
    return r;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent)
{
    m_nIDTemplate = template_id;
    m_strTemplateName.Empty();
    m_pParentWnd = parent;
    return CreateIndirect(FindTemplate(), parent);
}

BOOL CDialog::Create(LPCTSTR template_name, CWnd* parent)
{
    CDialog named(template_name, parent);
    m_nIDTemplate = named.m_nIDTemplate;
    m_strTemplateName = named.m_strTemplateName;
    m_pParentWnd = parent;
    return CreateIndirect(FindTemplate(), parent);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* t, CWnd* parent)
{
    if (!t || m_hWnd)
        return FALSE;
    if (parent)
        m_pParentWnd = parent;
    SetCreating(this);
    HWND wnd = CreateDialogIndirectParamA(AfxGetInstanceHandle(), t, OwnerWindow(), &AfxDlgProc, (LPARAM)this);
    SetCreating(nullptr);
    if (!wnd && m_hWnd)
        Detach();
    return wnd != nullptr && m_hWnd == wnd;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wp, lp, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL save)
{
    CDataExchange dx(this, save);
    try {
        DoDataExchange(&dx);
    } catch (CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::GotoDlgCtrl(CWnd* ctl)
{
    if (ctl)
        SendMessage(WM_NEXTDLGCTL, (WPARAM)ctl->m_hWnd, TRUE);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, FALSE); }
void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return (DWORD)SendMessage(DM_GETDEFID); }
BOOL CDialog::MapDialogRect(LPRECT rc) const { return ::MapDialogRect(m_hWnd, rc); }

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
