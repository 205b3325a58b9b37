// dialog.cpp - modeless dialogs from registered templates, push buttons,
// dialog keyboard handling and system menus.
//
// A dialog is a window of the layer's class "#32770" whose procedure calls
// the caller's dialog procedure first (kept in the extra bytes at
// DWLP_DLGPROC) and does the default dialog work when it answers FALSE.
// Templates come from platform_register_dialog, as modules here carry no
// dialog resources; a template's items become child windows in order.
#include "window_p.h"

#include <cstring>
#include <strings.h>

namespace {

struct StoredItem {
    std::string class_name, text;
    int   id;
    DWORD style;
    int   x, y, cx, cy;
};

struct StoredTemplate {
    HINSTANCE   instance;
    std::string name;   // empty when known by number
    WORD        number = 0;
    std::string caption;
    DWORD       style;
    int         x, y, cx, cy;
    std::vector<StoredItem> items;
};

std::vector<StoredTemplate>& templates()
{
    static std::vector<StoredTemplate> t;
    return t;
}

bool template_matches(const StoredTemplate& t, HINSTANCE instance, LPCSTR name)
{
    if (t.instance != instance || !name)
        return false;
    if (IS_INTRESOURCE(name))
        return t.name.empty() && t.number == (WORD)(ULONG_PTR)name;
    return strcasecmp(t.name.c_str(), name) == 0;
}

const StoredTemplate* template_find(HINSTANCE instance, LPCSTR name)
{
    for (const StoredTemplate& t : templates())
        if (template_matches(t, instance, name))
            return &t;
    return nullptr;
}

LRESULT notify_parent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (!parent)
        return 0;
    return SendMessageA(parent, WM_COMMAND, MAKEWPARAM((WORD)GetDlgCtrlID(control), code),
                        (LPARAM)control);
}

// Sends WM_COMMAND for a control identifier as if its button was pressed.
void press(HWND dlg, int id)
{
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM((WORD)id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

// The identifier Return presses: the default push button, else IDOK.
int default_id(HWND dlg)
{
    plat::Window* w = plat::win_get(dlg);
    for (HWND c : w ? w->children : std::vector<HWND>{}) {
        plat::Window* cw = plat::win_get(c);
        if (cw && (cw->style & 0x0F) == BS_DEFPUSHBUTTON && !strcasecmp(cw->cls->name.c_str(), "BUTTON"))
            return (int)cw->id;
    }
    return IDOK;
}

// Messages whose answer is the dialog procedure's own return value rather
// than DWLP_MSGRESULT.
bool answers_directly(UINT msg) { return msg == WM_INITDIALOG; }

}  // namespace

namespace plat {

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
    if (msg == WM_CLOSE) {
        press(wnd, IDCANCEL);   // closing a dialog is its Cancel
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

LRESULT CALLBACK button_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // extra bytes 0..7: whether the button is held down by the mouse
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetWindowLongPtrA(wnd, 0, 1);
        SetCapture(wnd);
        return 0;
    case WM_LBUTTONUP: {
        bool held = GetWindowLongPtrA(wnd, 0) != 0;
        SetWindowLongPtrA(wnd, 0, 0);
        if (GetCapture() == wnd)
            ReleaseCapture();
        RECT rc;
        GetClientRect(wnd, &rc);
        int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (held && x >= 0 && y >= 0 && x < rc.right && y < rc.bottom)
            notify_parent(wnd, BN_CLICKED);
        return 0;
    }
    case BM_CLICK:
        notify_parent(wnd, BN_CLICKED);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace plat

using namespace plat;

BOOL platform_register_dialog(HINSTANCE instance, LPCSTR name, const PlatformDialogTemplate* t)
{
    if (!name || !t || t->item_count < 0 || (t->item_count && !t->items) ||
        (!IS_INTRESOURCE(name) && !name[0]))
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    StoredTemplate s;
    s.instance = instance;
    if (IS_INTRESOURCE(name))
        s.number = (WORD)(ULONG_PTR)name;
    else
        s.name = name;
    s.caption = t->caption ? t->caption : "";
    s.style = t->style;
    s.x = t->x, s.y = t->y, s.cx = t->cx, s.cy = t->cy;
    for (int i = 0; i < t->item_count; i++) {
        const PlatformDialogItem& it = t->items[i];
        if (!it.class_name)
            return user_fail(ERROR_INVALID_PARAMETER, FALSE);
        s.items.push_back(StoredItem{it.class_name, it.text ? it.text : "", it.id, it.style, it.x,
                                     it.y, it.cx, it.cy});
    }
    platform_unregister_dialog(instance, name);
    templates().push_back(std::move(s));
    return TRUE;
}

BOOL platform_unregister_dialog(HINSTANCE instance, LPCSTR name)
{
    auto& v = templates();
    size_t before = v.size();
    std::erase_if(v, [&](const StoredTemplate& t) { return template_matches(t, instance, name); });
    return v.size() != before;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc,
                        LPARAM param)
{
    const StoredTemplate* found = template_find(instance, template_name);
    if (!found)
        return user_fail(ERROR_RESOURCE_NAME_NOT_FOUND, (HWND) nullptr);
    if (owner && !win_get(owner))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    StoredTemplate t = *found;   // a procedure may register templates while we build
    DWORD style = t.style & ~WS_VISIBLE;
    if (!(style & WS_CHILD))
        style |= WS_POPUP;
    HWND dlg = CreateWindowExA(0, "#32770", t.caption.c_str(), style, t.x, t.y, t.cx, t.cy, owner,
                               nullptr, instance, nullptr);
    if (!dlg)
        return nullptr;
    win_get(dlg)->dialog = true;
    SetWindowLongPtrA(dlg, DWLP_DLGPROC, (LONG_PTR)proc);
    HWND first = nullptr, first_tab = nullptr;
    for (const StoredItem& it : t.items) {
        HWND c = CreateWindowExA(0, it.class_name.c_str(), it.text.c_str(),
                                 it.style | WS_CHILD | WS_VISIBLE, it.x, it.y, it.cx, it.cy, dlg,
                                 (HMENU)(INT_PTR)it.id, instance, nullptr);
        if (!c) {
            DWORD err = GetLastError();
            DestroyWindow(dlg);
            return user_fail(err, (HWND) nullptr);
        }
        first = first ? first : c;
        if (!first_tab && (it.style & WS_TABSTOP))
            first_tab = c;
    }
    HWND focus = first_tab ? first_tab : first;
    if (SendMessageA(dlg, WM_INITDIALOG, (WPARAM)focus, param) && focus && IsWindow(focus))
        SetFocus(focus);
    if (!IsWindow(dlg))
        return nullptr;
    if (t.style & WS_VISIBLE)
        ShowWindow(dlg, SW_SHOW);
    return IsWindow(dlg) ? dlg : nullptr;
}

BOOL EndDialog(HWND dlg, INT_PTR result)
{
    Window* w = win_get(dlg);
    if (!w || !w->dialog)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    w->dialog_result = result;
    w->dialog_ended = true;
    ShowWindow(dlg, SW_HIDE);
    return TRUE;
}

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
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        press(dlg, IDCANCEL);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        press(dlg, default_id(dlg));
        return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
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

LRESULT SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND c = GetDlgItem(dlg, id);
    return c ? SendMessageA(c, msg, wp, lp) : 0;
}

HMENU GetSystemMenu(HWND wnd, BOOL revert)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HMENU) nullptr);
    Menu* m = menu_get(w->system_menu);
    if (revert) {
        if (m)
            user_handle_free(m);
        w->system_menu = nullptr;
        return nullptr;
    }
    if (!m) {
        m = new Menu;
        m->items = {{SC_RESTORE, 0}, {SC_MOVE, 0},     {SC_SIZE, 0}, {SC_MINIMIZE, 0},
                    {SC_MAXIMIZE, 0}, {0, MF_SEPARATOR}, {SC_CLOSE, 0}};
        w->system_menu = (HMENU)user_handle_new(m);
    }
    return w->system_menu;
}

namespace {

MenuItem* menu_item(HMENU menu, UINT item, UINT flags)
{
    Menu* m = menu_get(menu);
    if (!m)
        return user_fail(ERROR_INVALID_MENU_HANDLE, (MenuItem*)nullptr);
    if (flags & MF_BYPOSITION)
        return item < m->items.size() ? &m->items[item] : nullptr;
    for (MenuItem& i : m->items)
        if (!(i.state & MF_SEPARATOR) && i.id == item)
            return &i;
    return nullptr;
}

}  // namespace

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* i = menu_item(menu, item, flags);
    if (!i)
        return -1;
    UINT old = i->state & (MF_GRAYED | MF_DISABLED);
    i->state = (i->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return (BOOL)old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* i = menu_item(menu, item, flags);
    return i ? i->state : (UINT)-1;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = menu_get(menu);
    return m ? (int)m->items.size() : user_fail(ERROR_INVALID_MENU_HANDLE, -1);
}
