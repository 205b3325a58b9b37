// wnd.cpp - CWnd: the handle map, the framework's window and dialog
// procedures, message-map dispatch, message boxes and the framework's texts.
//
// The maps are per thread, as windows are. A permanent entry exists
// while an object is tied to its window; temporary objects are made on
// demand for windows nobody tied and swept once their windows are gone,
// so a pointer FromHandle gave stays good while its window lives.
//
// Every message an object handles runs through dispatch(): under the
// object's module state, with the message kept for Default(), and with
// every exception stopped there (shown, unless it is a CUserException).
#include "platform/framework/stdctrls.h"

#include "framework_p.h"

#include "platform/framework/app.h"
#include "platform/dialogs.h"

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace {

// Set once the thread's maps are gone (at exit, before the modules'
// last stops): a flag without a destructor, readable to the end.
thread_local bool t_maps_gone = false;

struct HandleMaps {
    std::unordered_map<HWND, CWnd*> permanent;   // objects tied to their windows, not owned
    std::map<std::pair<HWND, std::type_index>, std::unique_ptr<CWnd>> temporary;   // owned
    size_t sweep_at = 64;                        // temporaries before the next sweep
    CWnd* creating = nullptr;                    // the dialog object whose window is being made
    std::vector<MSG> current;                    // messages being handled, innermost last
    ~HandleMaps() { t_maps_gone = true; }
};

HandleMaps& maps()
{
    thread_local HandleMaps m;
    return m;
}

// Drops the temporaries whose windows are gone.
void sweep()
{
    auto& t = maps().temporary;
    for (auto it = t.begin(); it != t.end();)
        it = IsWindow(it->first.first) ? std::next(it) : t.erase(it);
    maps().sweep_at = std::max<size_t>(64, t.size() * 2);
}

// The framework's own texts, for the ids a module's table lacks.
struct FrameworkText {
    UINT id;
    const char* text;
};
constexpr FrameworkText framework_texts[] = {
    { AFX_IDP_PARSE_INT, "Enter an integer." },
    { AFX_IDP_PARSE_REAL, "Enter a number." },
    { AFX_IDP_PARSE_INT_RANGE, "Enter an integer between %1 and %2." },
    { AFX_IDP_PARSE_REAL_RANGE, "Enter a number between %1 and %2." },
    { AFX_IDP_PARSE_STRING_SIZE, "Enter no more than %1 characters." },
    { AFX_IDP_INTERNAL_FAILURE, "The operation could not be completed." },
};

// The window a framework message box belongs to.
HWND box_owner()
{
    if (const PlatformModal* m = platform_current_modal(); m && IsWindow(m->window))
        return m->window;
    HWND top = GetFocus();
    while (top && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    return top;
}

}  // namespace

// {==== texts and message boxes
CString AfxLoadFrameworkString(UINT id)
{
    CString s;
    if (s.LoadString(id))
        return s;
    for (const FrameworkText& t : framework_texts)
        if (t.id == id)
            return CString(t.text);
    return CString();
}

void AfxFormatString2(CString& out, UINT id, LPCTSTR s1, LPCTSTR s2)
{
    out = AfxLoadFrameworkString(id);
    out.Replace("%1", s1 ? s1 : "");
    out.Replace("%2", s2 ? s2 : "");
}

void AfxFormatString1(CString& out, UINT id, LPCTSTR s1) { AfxFormatString2(out, id, s1, nullptr); }

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    return MessageBoxA(box_owner(), text ? text : "", AfxGetAppName(), type);
}

int AfxMessageBox(UINT id, UINT type, UINT help_id)
{
    return AfxMessageBox(AfxLoadFrameworkString(id), type, help_id == (UINT)-1 ? id : help_id);
}

void AfxReportExceptionInFlight()
{
    CString text;
    try {
        throw;
    } catch (CUserException&) {
        return;
    } catch (CException& e) {
        text = e.GetErrorText();
    } catch (...) {
    }
    if (text.IsEmpty())
        text = AfxLoadFrameworkString(AFX_IDP_INTERNAL_FAILURE);
    try {
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        // a box that cannot be shown leaves nothing more to do
    }
}
// }====

// {==== handle map
CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd)
        let_go();
}

CWnd* CWnd::FromHandlePermanent(HWND wnd)
{
    auto& p = maps().permanent;
    auto it = p.find(wnd);
    return it == p.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND wnd) { return FromHandleAs<CWnd>(wnd); }

void AfxSweepTemporaryWindows()
{
    if (!t_maps_gone)
        sweep();
}

CWnd* CWnd::temporary(HWND wnd, const std::type_info& type, CWnd* (*make)())
{
    auto& t = maps().temporary;
    auto key = std::make_pair(wnd, std::type_index(type));
    auto it = t.find(key);
    if (it != t.end()) {
        it->second->m_hWnd = wnd;
        return it->second.get();
    }
    if (t.size() >= maps().sweep_at)
        sweep();
    // owned by no module: a module may unload while its windows' temporaries live
    AFX_MANAGE_STATE(fw::process_module_state());
    std::unique_ptr<CWnd> w(make());
    w->m_hWnd = wnd;
    return t.emplace(key, std::move(w)).first->second.get();
}

BOOL CWnd::Attach(HWND wnd)
{
    if (m_hWnd || !IsWindow(wnd) || FromHandlePermanent(wnd))
        return FALSE;
    maps().permanent[wnd] = this;
    m_hWnd = wnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND wnd = m_hWnd;
    if (wnd) {
        auto& p = maps().permanent;
        auto it = p.find(wnd);
        if (it != p.end() && it->second == this)
            p.erase(it);
    }
    m_hWnd = nullptr;
    return wnd;
}

BOOL CWnd::SubclassWindow(HWND wnd)
{
    if (!Attach(wnd))
        return FALSE;
    m_pfnSuper = (WNDPROC)SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, (int)id));
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper && IsWindow(m_hWnd) && GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == (LONG_PTR)&AfxWndProc)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::let_go() { UnsubclassWindow(); }

void CWnd::SetCreating(CWnd* wnd) { maps().creating = wnd; }
// }====

// {==== dispatch
LRESULT CWnd::dispatch(CWnd* w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool* handled, bool map_only)
{
    AFX_MANAGE_STATE(w->m_pModuleState);
    maps().current.push_back(MSG{ hwnd, msg, wp, lp, 0, { 0, 0 } });
    LRESULT r = 0;
    *handled = true;
    try {
        if (map_only)
            *handled = w->OnWndMsg(msg, wp, lp, &r) != FALSE;
        else
            r = w->WindowProc(msg, wp, lp);
    } catch (...) {
        r = 0;
        AfxReportExceptionInFlight();
    }
    maps().current.pop_back();
    if (msg == WM_DESTROY && FromHandlePermanent(hwnd) == w) {
        // the window's last message: the object lets go of it
        w->let_go();
        try {
            w->PostNcDestroy();
        } catch (...) {
            AfxReportExceptionInFlight();
        }
    }
    return r;
}

LRESULT CALLBACK AfxWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CWnd* w = CWnd::FromHandlePermanent(wnd);
    if (!w)
        return DefWindowProcA(wnd, msg, wp, lp);
    bool handled = false;
    return CWnd::dispatch(w, wnd, msg, wp, lp, &handled, false);
}

// Dialogs: the first message the dialog procedure sees ties the window to
// the object being created and subclasses it; from then on AfxWndProc
// handles every message before the dialog's class procedure, which calls
// this procedure again only to be told FALSE (the default work follows).
INT_PTR CALLBACK AfxDlgProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (CWnd::FromHandlePermanent(wnd))
        return FALSE;
    CWnd* w = maps().creating;
    if (!w || !w->SubclassWindow(wnd))
        return FALSE;
    maps().creating = nullptr;
    bool handled = false;
    LRESULT r = CWnd::dispatch(w, wnd, msg, wp, lp, &handled, true);
    if (handled && IsWindow(wnd))
        SetWindowLongPtrA(wnd, DWLP_MSGRESULT, r);
    return handled ? (msg == WM_INITDIALOG ? (INT_PTR)r : TRUE) : FALSE;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    if (OnWndMsg(msg, wp, lp, &r))
        return r;
    return DefWindowProc(msg, wp, lp);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    return AfxDispatchMessageMap(this, GetMessageMap(), msg, wp, lp, result);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (m_pfnSuper)
        return CallWindowProcA(m_pfnSuper, m_hWnd, msg, wp, lp);
    return DefWindowProcA(m_hWnd, msg, wp, lp);
}

LRESULT CWnd::Default()
{
    auto& cur = maps().current;
    if (cur.empty())
        return 0;
    MSG m = cur.back();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND wnd = m_hWnd;
    BOOL ok = ::DestroyWindow(wnd);
    if (m_hWnd == wnd && !IsWindow(wnd))
        let_go();   // an attached (not subclassed) window sends us nothing
    return ok;
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT msg, WPARAM wp, LPARAM lp, UINT* id)
{
    UINT code = 0, from = 0;
    bool keyed = msg == WM_COMMAND || msg == WM_NOTIFY;
    if (msg == WM_COMMAND) {
        code = HIWORD(wp);
        from = LOWORD(wp);
    } else if (msg == WM_NOTIFY) {
        if (!lp)
            return nullptr;
        const NMHDR* h = (const NMHDR*)lp;
        code = h->code;
        from = (UINT)h->idFrom;
    }
    for (; map; map = map->pBaseMap)
        for (size_t i = 0; i < map->count; i++) {
            const AFX_MSGMAP_ENTRY& e = map->entries[i];
            if (e.message != msg || !e.handler)
                continue;
            if (keyed && (e.code != code || from < e.first_id || from > e.last_id))
                continue;
            *id = from;
            return &e;
        }
    return nullptr;
}

BOOL AfxDispatchMessageMap(CCmdTarget* self, const AFX_MSGMAP* map, UINT msg, WPARAM wp, LPARAM lp,
                           LRESULT* result)
{
    UINT id = 0;
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map, msg, wp, lp, &id);
    if (!e)
        return FALSE;
    *result = e->handler(self, id, wp, lp);
    return TRUE;
}

CScrollBar* afxmsg::scroll_bar_of(LPARAM lp) { return CWnd::FromHandleAs<CScrollBar>((HWND)lp); }

// CWnd's map is empty: every ON_WM_ handler below is named by a derived map.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
int  CWnd::OnCreate(LPCREATESTRUCTA) { return (int)Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return (BOOL)Default(); }
// }====

// {==== window calls
LRESULT CWnd::SendMessage(UINT msg, WPARAM wp, LPARAM lp) const { return SendMessageA(m_hWnd, msg, wp, lp); }
BOOL CWnd::PostMessage(UINT msg, WPARAM wp, LPARAM lp) const { return PostMessageA(m_hWnd, msg, wp, lp); }
void CWnd::SetWindowText(LPCTSTR text) { SetWindowTextA(m_hWnd, text); }
int  CWnd::GetWindowText(LPTSTR buf, int size) const { return GetWindowTextA(m_hWnd, buf, size); }

void CWnd::GetWindowText(CString& text) const
{
    int n = GetWindowTextLengthA(m_hWnd);
    LPTSTR buf = text.GetBuffer(n);
    int got = GetWindowTextA(m_hWnd, buf, n + 1);
    text.ReleaseBuffer(got);
}

int  CWnd::GetWindowTextLength() const { return GetWindowTextLengthA(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int w, int h, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
void CWnd::MoveWindow(LPCRECT rc, BOOL repaint)
{
    ::MoveWindow(m_hWnd, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::GetClientRect(LPRECT rc) const { ::GetClientRect(m_hWnd, rc); }
void CWnd::GetWindowRect(LPRECT rc) const { ::GetWindowRect(m_hWnd, rc); }
void CWnd::ClientToScreen(LPPOINT pt) const { ::ClientToScreen(m_hWnd, pt); }
void CWnd::ScreenToClient(LPPOINT pt) const { ::ScreenToClient(m_hWnd, pt); }

void CWnd::ClientToScreen(LPRECT rc) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)&rc->left);
    ::ClientToScreen(m_hWnd, (LPPOINT)&rc->right);
}

void CWnd::ScreenToClient(LPRECT rc) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)&rc->left);
    ::ScreenToClient(m_hWnd, (LPPOINT)&rc->right);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rc, BOOL erase) { ::InvalidateRect(m_hWnd, rc, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
DWORD CWnd::GetStyle() const { return (DWORD)GetWindowLongA(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)GetWindowLongA(m_hWnd, GWL_EXSTYLE); }
int  CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
HFONT CWnd::GetFont() const { return (HFONT)SendMessageA(m_hWnd, WM_GETFONT, 0, 0); }
void CWnd::SetFont(HFONT font, BOOL redraw) { SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)font, redraw); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = m_hWnd;
    while (top && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD))
        top = ::GetParent(top);
    return FromHandle(top);
}

BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return MessageBoxA(m_hWnd, text ? text : "", caption ? caption : AfxGetAppName(), type);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::SetDlgItemText(int id, LPCTSTR text) { SetDlgItemTextA(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND c = ::GetDlgItem(m_hWnd, id);
    text.Empty();
    if (!c)
        return 0;
    FromHandle(c)->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL is_signed) { ::SetDlgItemInt(m_hWnd, id, value, is_signed); }
UINT CWnd::GetDlgItemInt(int id, BOOL* ok, BOOL is_signed) const { return ::GetDlgItemInt(m_hWnd, id, ok, is_signed); }
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
LRESULT CWnd::SendDlgItemMessage(int id, UINT msg, WPARAM wp, LPARAM lp) const
{
    return SendDlgItemMessageA(m_hWnd, id, msg, wp, lp);
}
// }====

// {==== wrappers' text readers
namespace {

// An item's text of a list (LB_) or combo (CB_) box through its length and text messages.
void item_text(const CWnd& box, UINT len_msg, UINT text_msg, int index, CString& text)
{
    int n = (int)box.SendMessage(len_msg, (WPARAM)index);
    text.Empty();
    if (n < 0)
        return;
    LPTSTR buf = text.GetBuffer(n);
    int got = (int)box.SendMessage(text_msg, (WPARAM)index, (LPARAM)buf);
    text.ReleaseBuffer(got < 0 ? 0 : got);
}

}  // namespace

void CListBox::GetText(int index, CString& text) const { item_text(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text); }
void CComboBox::GetLBText(int index, CString& text) const { item_text(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text); }

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    char buf[512];
    int n = ::GetMenuStringA(m_hMenu, item, buf, sizeof buf, flags);
    text = CString(buf, n > 0 ? n : 0);
    return text.GetLength();
}
// }====
