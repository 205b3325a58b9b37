// dialog.cpp - the dialog window's procedure, its default work, keyboard
// navigation (IsDialogMessageA) and the calls on a dialog's controls.
//
// A dialog is a window of the layer's class "#32770" whose procedure calls
// the caller's dialog procedure first (kept in the extra bytes at
// DWLP_DLGPROC) and does the default dialog work when it answers FALSE.
// Navigation runs over the controls of the top dialog in creation order,
// walking into the DS_CONTROL dialogs among them as if their controls
// were the top dialog's own; a window inside a control (a combo box's
// edit) counts as that control. Every key is first offered to the window
// it was meant for through WM_GETDLGCODE.
#include "controls_p.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

// Sends WM_COMMAND for a control identifier as if its button was pressed.
void press(HWND dlg, int id)
{
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM((WORD)id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

// Messages whose answer is the dialog procedure's own return value rather
// than DWLP_MSGRESULT: WM_INITDIALOG, the WM_CTLCOLOR family, and the
// owner-drawn lists' item questions.
bool answers_directly(UINT msg)
{
    return msg == WM_INITDIALOG || (msg >= 0x0132 && msg <= 0x0138) || msg == 0x0039 ||
           msg == 0x002E || msg == 0x002F || msg == 0x0037;
}

// The controls navigation walks, in order, with the controls of DS_CONTROL
// dialogs in place of those dialogs.
void collect(HWND parent, std::vector<HWND>& out)
{
    Window* w = win_get(parent);
    if (!w)
        return;
    for (HWND c : std::vector<HWND>(w->children)) {
        if (is_control_parent(c))
            collect(c, out);
        else
            out.push_back(c);
    }
}

std::vector<HWND> controls_of(HWND root)
{
    std::vector<HWND> v;
    collect(root, v);
    return v;
}

// The control of `root`'s list that `wnd` is or lies in; null when none.
HWND item_of(HWND root, HWND wnd)
{
    for (HWND h = wnd; h && h != root; h = GetParent(h)) {
        HWND p = GetParent(h);
        if (p == root || (is_control_parent(p) && IsChild(root, p)))
            return h;
    }
    return nullptr;
}

int index_in(const std::vector<HWND>& v, HWND h)
{
    for (size_t i = 0; i < v.size(); i++)
        if (v[i] == h)
            return (int)i;
    return -1;
}

// Shown and enabled within the dialog: the control and each DS_CONTROL
// dialog around it up to the top one (which may itself be hidden while
// it is being made).
bool usable(HWND c)
{
    for (HWND h = c; h && !(win_style(h) & WS_POPUP) && GetParent(h); h = GetParent(h)) {
        if (!(win_style(h) & WS_VISIBLE) || (win_style(h) & WS_DISABLED))
            return false;
        if (!is_control_parent(GetParent(h)))
            break;
    }
    return true;
}

UINT dlg_code(HWND c, LPMSG msg = nullptr)
{
    return (UINT)SendMessageA(c, WM_GETDLGCODE, msg ? msg->wParam : 0, (LPARAM)msg);
}

// The access key a text marks with "&" (0 for none), lower case.
char access_char(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            i++;
            continue;
        }
        return (char)tolower((unsigned char)text[i + 1]);
    }
    return 0;
}

bool answers_access_keys(HWND c)
{
    if (has_class(c, "STATIC")) {
        DWORD type = win_style(c) & SS_TYPEMASK;
        bool text_kind = type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
        return text_kind && !(win_style(c) & SS_NOPREFIX);
    }
    return (dlg_code(c) & (DLGC_STATIC | DLGC_BUTTON)) != 0;
}

// Finds the control answering access key `ch` after `from` and acts on
// it; false when no visible, enabled control answers.
bool access_key(HWND root, HWND from, char ch)
{
    ch = (char)tolower((unsigned char)ch);
    if (!ch)
        return false;
    std::vector<HWND> list = controls_of(root);
    int n = (int)list.size();
    int start = index_in(list, item_of(root, from));
    for (int k = 1; k <= n; k++) {
        int i = ((start < 0 ? -1 : start) + k) % n;
        HWND c = list[(size_t)i];
        if (!usable(c) || !answers_access_keys(c) || access_char(window_text(c)) != ch)
            continue;
        UINT code = dlg_code(c);
        if (code & DLGC_STATIC) {
            // a label hands the focus to the control that follows it
            HWND next = nullptr;
            for (int j = i + 1; j < n && !next; j++)
                if (!(dlg_code(list[(size_t)j]) & DLGC_STATIC))
                    next = list[(size_t)j];
            if (next && usable(next)) {
                dialog_focus(next);
                return true;
            }
            continue;
        }
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            dialog_focus(c);
        SendMessageA(c, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

// Return: the focused push button, else the default button, else IDOK.
void press_default(HWND root, HWND target, UINT code)
{
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(target)) {
        notify_command(target, BN_CLICKED);
        return;
    }
    LRESULT def = SendMessageA(root, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = GetDlgItem(root, id);
    if (button && !IsWindowEnabled(button))
        return;   // a disabled default button does nothing
    SendMessageA(root, WM_COMMAND, MAKEWPARAM((WORD)id, BN_CLICKED), (LPARAM)button);
}

void set_default_id(HWND dlg, int id)
{
    DialogState* st = dialog_state(dlg);
    if (!st)
        return;
    int old = st->def_id;
    st->def_id = id;
    if (old == id)
        return;
    if (HWND b = GetDlgItem(dlg, old); b && button_kind(b) == BS_DEFPUSHBUTTON)
        SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (HWND b = GetDlgItem(dlg, id); b && button_kind(b) == BS_PUSHBUTTON)
        SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// What a dialog does with a message its procedure left alone.
LRESULT dialog_default(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    DialogState* st = dialog_state(wnd);
    switch (msg) {
    case WM_CLOSE:
        press(wnd, IDCANCEL);   // closing a dialog is its Cancel
        return 0;
    case WM_SETFONT:
        if (st)
            st->font = (HFONT)wp;
        return 0;
    case WM_GETFONT:
        return st ? (LRESULT)st->font : 0;
    case DM_GETDEFID:
        return st && st->def_id ? MAKELONG((WORD)st->def_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        set_default_id(wnd, (int)wp);
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND root = navigation_root(wnd);
        HWND target = LOWORD(lp) ? (HWND)wp : GetNextDlgTabItem(root, GetFocus(), wp != 0);
        if (target && IsWindow(target))
            dialog_focus(target);
        return 0;
    }
    case WM_SETFOCUS:
        if (HWND first = GetNextDlgTabItem(wnd, nullptr, FALSE))
            dialog_focus(first);
        return 0;
    case WM_GETDLGCODE:
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace

bool is_dialog(HWND wnd)
{
    Window* w = win_get(wnd);
    return w && w->dialog;
}

bool is_control_parent(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w || !w->parent)
        return false;
    return (w->ex_style & WS_EX_CONTROLPARENT) || (w->dialog && (w->style & DS_CONTROL));
}

HWND navigation_root(HWND dlg)
{
    while (is_control_parent(dlg))
        dlg = GetParent(dlg);
    return dlg;
}

void dialog_focus(HWND ctl)
{
    SetFocus(ctl);
    if (IsWindow(ctl) && (dlg_code(ctl) & DLGC_HASSETSEL))
        SendMessageA(ctl, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK dialog_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto proc = (DLGPROC)GetWindowLongPtrA(wnd, DWLP_DLGPROC);
    if (proc) {
        SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 0);
        INT_PTR r = proc(wnd, msg, wp, lp);
        if (!win_get(wnd))
            return r;   // the procedure destroyed its dialog
        if (r)
            return answers_directly(msg) ? r : GetWindowLongPtrA(wnd, DWLP_MSGRESULT);
    }
    return dialog_default(wnd, msg, wp, lp);
}

}  // namespace plat

using namespace plat;

LRESULT DefDlgProcA(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return dialog_window_proc(dlg, msg, wp, lp);
}

BOOL IsDialogMessageA(HWND dlg, LPMSG msg)
{
    if (!win_get(dlg) || !msg)
        return FALSE;
    if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))
        return FALSE;
    HWND root = navigation_root(dlg);
    UINT m = msg->message;
    if (m == WM_KEYDOWN) {
        UINT code = dlg_code(msg->hwnd, msg);
        bool shift = GetKeyState(VK_SHIFT) < 0;
        switch (msg->wParam) {
        case VK_TAB:
            if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE))
                break;
            if (HWND next = GetNextDlgTabItem(root, msg->hwnd, shift))
                dialog_focus(next);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE))
                break;
            HWND item = item_of(root, msg->hwnd);
            bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = item ? GetNextDlgGroupItem(root, item, back) : nullptr;
            if (next && next != item) {
                dialog_focus(next);
                // moving onto an auto radio button chooses it
                if (IsWindow(next) && button_kind(next) == BS_AUTORADIOBUTTON &&
                    SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
                    SendMessageA(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN:
            if (code & DLGC_WANTMESSAGE)
                break;
            press_default(root, msg->hwnd, code);
            return TRUE;
        case VK_ESCAPE:
            if (code & DLGC_WANTMESSAGE)
                break;
            press(root, IDCANCEL);
            return TRUE;
        }
    } else if (m == WM_SYSCHAR || m == WM_CHAR) {
        UINT code = dlg_code(msg->hwnd, msg);
        bool offer = m == WM_SYSCHAR || !(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE));
        if (offer && access_key(root, msg->hwnd, (char)msg->wParam))
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous)
{
    if (!win_get(dlg))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    HWND root = navigation_root(dlg);
    std::vector<HWND> list = controls_of(root);
    int n = (int)list.size();
    if (!n)
        return nullptr;
    int at = index_in(list, item_of(root, ctl));
    if (at < 0)
        at = previous ? n : -1;
    for (int k = 1; k <= n; k++) {
        int i = ((at + (previous ? -k : k)) % n + n) % n;
        HWND c = list[(size_t)i];
        if (usable(c) && (win_style(c) & WS_TABSTOP))
            return c;
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous)
{
    if (!win_get(dlg))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    Window* w = win_get(ctl);
    Window* p = w ? win_get(w->parent) : nullptr;
    if (!p)
        return nullptr;
    const std::vector<HWND> sibs = p->children;
    int at = index_in(sibs, ctl);
    // the group: from the nearest WS_GROUP at or before the control up
    // to the next WS_GROUP
    int first = at;
    while (first > 0 && !(win_style(sibs[(size_t)first]) & WS_GROUP))
        first--;
    int last = at + 1;
    while (last < (int)sibs.size() && !(win_style(sibs[(size_t)last]) & WS_GROUP))
        last++;
    int n = last - first;
    for (int k = 1; k < n; k++) {
        int i = first + ((at - first + (previous ? -k : k)) % n + n) % n;
        if (usable(sibs[(size_t)i]))
            return sibs[(size_t)i];
    }
    return ctl;
}

HWND GetDlgItem(HWND dlg, int id)
{
    Window* w = win_get(dlg);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    for (HWND c : w->children)
        if (Window* cw = win_get(c); cw && cw->id == id)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, 0);
    return w->parent ? (int)w->id : 0;
}

BOOL SetDlgItemTextA(HWND dlg, int id, LPCSTR text)
{
    HWND c = GetDlgItem(dlg, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dlg, int id, LPSTR buf, int size)
{
    HWND c = GetDlgItem(dlg, id);
    if (!c) {
        if (buf && size > 0)
            buf[0] = 0;
        return 0;
    }
    return (UINT)GetWindowTextA(c, buf, size);
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL is_signed)
{
    char text[16];
    if (is_signed)
        snprintf(text, sizeof text, "%d", (int)value);
    else
        snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dlg, id, text);
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL is_signed)
{
    if (ok)
        *ok = FALSE;
    HWND c = GetDlgItem(dlg, id);
    if (!c)
        return 0;
    std::string s = window_text(c);
    const char* p = s.c_str();
    while (*p == ' ' || *p == '\t')
        p++;
    if (!isdigit((unsigned char)*p) && !(is_signed && (*p == '-' || *p == '+')))
        return 0;
    if (!is_signed && (*p == '-' || *p == '+'))
        return 0;
    char* end = nullptr;
    errno = 0;
    long long v = strtoll(p, &end, 10);
    while (*end == ' ' || *end == '\t')
        end++;
    bool in_range = is_signed ? v >= INT_MIN && v <= INT_MAX : v >= 0 && v <= (long long)UINT_MAX;
    if (*end || errno == ERANGE || !in_range)
        return 0;
    if (ok)
        *ok = TRUE;
    return (UINT)v;
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check)
{
    HWND c = GetDlgItem(dlg, id);
    if (!c)
        return FALSE;
    SendMessageA(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id)
{
    HWND c = GetDlgItem(dlg, id);
    return c ? (UINT)SendMessageA(c, BM_GETCHECK, 0, 0) : 0;
}

BOOL CheckRadioButton(HWND dlg, int first, int last, int check)
{
    if (!win_get(dlg))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    for (int id = first; id <= last; id++)
        if (HWND c = GetDlgItem(dlg, id))
            SendMessageA(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND c = GetDlgItem(dlg, id);
    return c ? SendMessageA(c, msg, wp, lp) : 0;
}
