// modal.cpp - modal loops and the modal driver: DialogBox, EndDialog and
// the loop every modal window (dialog, message box, menu, common dialog,
// property frame) runs.
//
// Nothing here waits. A loop handles what is queued, calls the driver a
// test installed, and handles the queue again, until the window it runs
// over has ended (modal_end, EndDialog) or is gone. Without a driver, or
// once the driver says it has nothing more to do, the window is cancelled
// the way a person would cancel it (WM_COMMAND IDCANCEL for dialogs), and
// ended by force if it stays. Loops nest: the running ones form a stack,
// innermost last, which platform_current_modal reads.
#include "controls_p.h"

#include <algorithm>

namespace plat {

namespace {

struct DriverSlot {
    PlatformModalDriver fn = nullptr;
    void*               user = nullptr;   // borrowed; handed back to the driver
};

DriverSlot& driver()
{
    static DriverSlot d;
    return d;
}

std::vector<PlatformModal*>& running()
{
    static std::vector<PlatformModal*> v;
    return v;
}

// More messages in one go than this means a window that never validates
// its paint; the loop moves on instead of spinning.
constexpr int max_messages_per_pump = 100000;

// Keys go to the menu window while a menu runs, and a press elsewhere
// closes it unchosen; answers whether the message was the menu's.
bool menu_takes(HWND menu, const MSG& m)
{
    if (m.hwnd == menu)
        return false;
    if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) {
        TranslateMessage(&m);   // its character comes next, to the menu too
        SendMessageA(menu, m.message, m.wParam, m.lParam);
        return true;
    }
    bool press = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN ||
                 m.message == WM_MBUTTONDOWN;
    if (press) {
        modal_end(menu, 0);
        return true;
    }
    return false;
}

// Handles what is queued for the thread, the modal window's keys through
// the dialog manager; answers false when WM_QUIT came.
bool pump(HWND wnd, int kind)
{
    MSG m;
    for (int n = 0; n < max_messages_per_pump && !modal_ended(wnd); n++) {
        if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            return true;
        if (m.message == WM_QUIT) {
            PostQuitMessage((int)m.wParam);   // for the loop outside this one
            return false;
        }
        if (kind == PLATFORM_MODAL_MENU && menu_takes(wnd, m))
            continue;
        if (is_dialog(wnd) && IsDialogMessageA(wnd, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return true;
}

// Ends the window as a person cancelling it would: Cancel for dialogs;
// then by force when it is still open.
void cancel(HWND wnd, int kind, INT_PTR cancel_result)
{
    if (kind != PLATFORM_MODAL_MENU && is_dialog(wnd)) {
        SendMessageA(wnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     (LPARAM)GetDlgItem(wnd, IDCANCEL));
        pump(wnd, kind);
    }
    if (!modal_ended(wnd))
        modal_end(wnd, cancel_result);
}

INT_PTR loop(HWND wnd, int kind, void* request, HWND owner, INT_PTR cancel_result)
{
    PlatformModal m = {kind, wnd, owner, request, 0, (int)running().size() + 1};
    running().push_back(&m);
    bool alive = pump(wnd, kind);
    while (!modal_ended(wnd)) {
        DriverSlot d = driver();
        if (!alive || !d.fn || m.round >= PLATFORM_MODAL_MAX_ROUNDS) {
            cancel(wnd, kind, cancel_result);
            break;
        }
        BOOL again = d.fn(&m, d.user);
        m.round++;
        alive = pump(wnd, kind);
        if (!again && !modal_ended(wnd)) {
            cancel(wnd, kind, cancel_result);
            break;
        }
    }
    running().erase(std::remove(running().begin(), running().end(), &m), running().end());
    Window* w = win_get(wnd);
    return w && w->dialog_ended ? w->dialog_result : cancel_result;
}

}  // namespace

void modal_end(HWND wnd, INT_PTR result)
{
    if (Window* w = win_get(wnd)) {
        w->dialog_result = result;
        w->dialog_ended = true;
    }
}

bool modal_ended(HWND wnd)
{
    Window* w = win_get(wnd);
    return !w || w->dialog_ended || w->destroying;
}

bool modal_driver_installed() { return driver().fn != nullptr; }

HWND modal_owner(HWND wnd)
{
    HWND top = wnd;
    while (top && (win_style(top) & WS_CHILD))
        top = GetParent(top);
    return top;
}

INT_PTR modal_run(HWND wnd, int kind, void* request, HWND owner, INT_PTR cancel_result)
{
    bool disable = owner && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    ShowWindow(wnd, SW_SHOW);
    // the modal window is active: the focus goes into it
    HWND f = GetFocus();
    if (IsWindow(wnd) && kind != PLATFORM_MODAL_MENU && f != wnd && !IsChild(wnd, f))
        SetFocus(wnd);
    INT_PTR result = loop(wnd, kind, request, owner, cancel_result);
    if (disable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(wnd))
        DestroyWindow(wnd);
    // the owner is active again: its last focused window gets the focus back
    Window* o = win_get(owner);
    HWND back = o ? o->last_focus : nullptr;
    if (kind != PLATFORM_MODAL_MENU && !GetFocus() && IsWindow(back) && IsWindowVisible(back) &&
        IsWindowEnabled(back))
        SetFocus(back);
    return result;
}

}  // namespace plat

using namespace plat;

BOOL EndDialog(HWND dlg, INT_PTR result)
{
    Window* w = win_get(dlg);
    if (!w || !w->dialog)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    modal_end(dlg, result);
    ShowWindow(dlg, SW_HIDE);
    return TRUE;
}

namespace {

INT_PTR dialog_box(HWND dlg, HWND owner)
{
    if (!dlg)
        return -1;
    return modal_run(dlg, PLATFORM_MODAL_DIALOG, nullptr, owner, IDCANCEL);
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc,
                        LPARAM param)
{
    HWND top = modal_owner(owner);
    return dialog_box(dialog_from_name(instance, template_name, top, proc, param), top);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND owner, DLGPROC proc,
                                LPARAM param)
{
    HWND top = modal_owner(owner);
    return dialog_box(dialog_from_template(instance, t, top, proc, param), top);
}

void platform_set_modal_driver(PlatformModalDriver fn, void* user)
{
    driver().fn = fn;
    driver().user = user;
}

BOOL platform_end_modal(const PlatformModal* modal, INT_PTR result)
{
    auto& v = running();
    if (!modal || std::find(v.begin(), v.end(), modal) == v.end())
        return FALSE;
    if (is_dialog(modal->window))
        return EndDialog(modal->window, result);
    modal_end(modal->window, result);
    return TRUE;
}

const PlatformModal* platform_current_modal()
{
    return running().empty() ? nullptr : running().back();
}

INT_PTR platform_run_modal(HWND window, int kind, void* request)
{
    Window* w = win_get(window);
    if (!w || w->parent)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (INT_PTR)-1);
    return modal_run(window, kind, request, w->owner, IDCANCEL);
}
