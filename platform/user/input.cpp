// input.cpp - key state, mouse capture, focus, cursors and the injection
// of mouse and key input by tests.
//
// Two key states are kept, as on the platform: the asynchronous one, which
// follows injected events at once, and each thread's own, which follows
// the input messages as the thread takes them (or as an injected message
// is sent). wParam and lParam are packed as the platform packs them, from
// the asynchronous state after the event.
#include "window_p.h"

#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

std::array<BYTE, 256> g_async{};   // 0x80 down, 0x01 toggled
HCURSOR g_cursor = nullptr;

constexpr UINT double_click_ms = 500;
constexpr int double_click_slop = 2;   // [pixels] either way

struct ButtonRow {
    UINT down, up, dblclk;
    int  vk;
};
const ButtonRow button_rows[] = {
    {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, VK_LBUTTON},
    {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, VK_RBUTTON},
    {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, VK_MBUTTON},
};

struct MkRow {
    WPARAM mk;
    int    vk;
};
const MkRow mk_rows[] = {
    {MK_LBUTTON, VK_LBUTTON}, {MK_RBUTTON, VK_RBUTTON},   {MK_SHIFT, VK_SHIFT},
    {MK_CONTROL, VK_CONTROL}, {MK_MBUTTON, VK_MBUTTON},   {MK_XBUTTON1, VK_XBUTTON1},
    {MK_XBUTTON2, VK_XBUTTON2},
};

const ButtonRow* button_of(UINT msg)
{
    for (const ButtonRow& r : button_rows)
        if (msg == r.down || msg == r.up || msg == r.dblclk)
            return &r;
    return nullptr;
}

// A press flips the toggle bit, as caps lock shows.
void set_key(std::array<BYTE, 256>& k, int vk, bool down)
{
    BYTE toggle = k[vk] & 0x01;
    if (down && !(k[vk] & 0x80))
        toggle ^= 0x01;
    k[vk] = (BYTE)(toggle | (down ? 0x80 : 0));
}

WPARAM mk_state(const std::array<BYTE, 256>& k)
{
    WPARAM mk = 0;
    for (const MkRow& r : mk_rows)
        if (k[r.vk] & 0x80)
            mk |= r.mk;
    return mk;
}

// Holds exactly the MK_ state `keys` (no messages), except the button
// the event itself moves.
void hold_keys(WPARAM keys, int own_vk)
{
    if (keys == PLATFORM_KEYS_CURRENT)
        return;
    for (const MkRow& r : mk_rows)
        if (r.vk != own_vk && ((g_async[r.vk] & 0x80) != 0) != ((keys & r.mk) != 0))
            set_key(g_async, r.vk, (keys & r.mk) != 0);
}

// Posts the input message to the window's thread, or sends it now with
// the thread's key state brought up to the event first.
BOOL deliver(HWND target, UINT msg, WPARAM wp, LPARAM lp, UINT flags)
{
    Window* w = win_get(target);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    ThreadState::Queued q;
    q.msg = MSG{target, msg, wp, lp, clock_now(), cursor_pos()};
    q.input = true;
    q.keys = g_async;
    if (!(flags & PLATFORM_INJECT_SEND)) {
        queue_post(w->thread, q);
        return TRUE;
    }
    ThreadState& ts = thread_state_of(w->thread);
    ts.keys = q.keys;
    ts.msg_time = q.msg.time;
    ts.msg_pos = q.msg.pt;
    win_send(target, msg, wp, lp);
    return TRUE;
}

// The window that gets mouse input aimed at `wnd`: the capture, if any.
Window* mouse_target(Window* w)
{
    Window* c = win_get(thread_state_of(w->thread).capture);
    return c ? c : w;
}

// Set-1 scan codes of the keys tests press; letters by keyboard row.
BYTE scan_code(UINT vk)
{
    static const char* letter_rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const BYTE letter_starts[] = {0x10, 0x1E, 0x2C};
    for (int i = 0; i < 3; i++)
        if (const char* p = vk < 128 ? strchr(letter_rows[i], (int)vk) : nullptr; p && vk)
            return (BYTE)(letter_starts[i] + (p - letter_rows[i]));
    if (vk >= '1' && vk <= '9')
        return (BYTE)(0x02 + vk - '1');
    if (vk >= VK_F1 && vk <= VK_F10)
        return (BYTE)(0x3B + vk - VK_F1);
    struct ScanRow {
        UINT vk;
        BYTE scan;
    };
    static const ScanRow rows[] = {
        {'0', 0x0B},       {VK_ESCAPE, 0x01}, {VK_BACK, 0x0E},   {VK_TAB, 0x0F},
        {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {VK_SHIFT, 0x2A}, {VK_MENU, 0x38},
        {VK_SPACE, 0x39},  {VK_CAPITAL, 0x3A}, {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46},
        {VK_HOME, 0x47},   {VK_UP, 0x48},     {VK_PRIOR, 0x49},  {VK_LEFT, 0x4B},
        {VK_RIGHT, 0x4D},  {VK_END, 0x4F},    {VK_DOWN, 0x50},   {VK_NEXT, 0x51},
        {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {VK_F10 + 1, 0x57}, {VK_F12, 0x58},
    };
    for (const ScanRow& r : rows)
        if (r.vk == vk)
            return r.scan;
    return 0;
}

// The navigation cluster sits apart from the numeric pad: extended keys.
bool extended_key(UINT vk)
{
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
}

}  // namespace

void input_forget_window(HWND wnd)
{
    ThreadState& ts = thread_state();
    if (ts.capture == wnd)
        ts.capture = nullptr;
    if (ts.focus == wnd)
        ts.focus = nullptr;
}

}  // namespace plat

using namespace plat;

SHORT GetKeyState(int vk)
{
    BYTE k = thread_state().keys[(BYTE)vk];
    return (SHORT)(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) { return (SHORT)((g_async[(BYTE)vk] & 0x80) ? 0x8000 : 0); }

HWND SetCapture(HWND wnd)
{
    if (!win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    ThreadState& ts = thread_state();
    HWND old = win_get(ts.capture) ? ts.capture : nullptr;
    ts.capture = wnd;
    if (old && old != wnd)
        win_send(old, WM_CAPTURECHANGED, 0, (LPARAM)wnd);
    return old;
}

BOOL ReleaseCapture()
{
    ThreadState& ts = thread_state();
    HWND old = win_get(ts.capture) ? ts.capture : nullptr;
    ts.capture = nullptr;
    if (old)
        win_send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    HWND c = thread_state().capture;
    return win_get(c) ? c : nullptr;
}

HWND SetFocus(HWND wnd)
{
    if (wnd && !win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    ThreadState& ts = thread_state();
    HWND old = win_get(ts.focus) ? ts.focus : nullptr;
    if (old == wnd)
        return old;
    ts.focus = wnd;
    // the top-level window remembers it, to give it back after a modal loop
    for (Window* t = win_get(wnd); t; t = win_get(t->parent))
        if (!t->parent)
            t->last_focus = wnd;
    if (old)
        win_send(old, WM_KILLFOCUS, (WPARAM)wnd, 0);
    if (wnd && win_get(wnd) && ts.focus == wnd)
        win_send(wnd, WM_SETFOCUS, (WPARAM)old, 0);
    return old;
}

HWND GetFocus()
{
    HWND f = thread_state().focus;
    return win_get(f) ? f : nullptr;
}

BOOL GetCursorPos(LPPOINT pt)
{
    if (!pt)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    *pt = cursor_pos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    set_cursor_pos(POINT{x, y});
    return TRUE;
}

namespace {

// The shared system cursor or icon of a number; made once, never freed.
HCURSOR system_cursor(HINSTANCE instance, LPCSTR name, bool icon)
{
    struct Range {
        WORD first, last;
        bool icon;
    };
    static const Range ranges[] = {
        {32512, 32516, false}, {32640, 32651, false},   // IDC_ARROW.., IDC_SIZE..
        {32512, 32518, true},                            // IDI_APPLICATION..
    };
    if (instance || !name || !IS_INTRESOURCE(name))
        return user_fail(ERROR_RESOURCE_NAME_NOT_FOUND, (HCURSOR) nullptr);   // modules hold none
    WORD id = (WORD)(ULONG_PTR)name;
    bool known = false;
    for (const Range& r : ranges)
        known |= r.icon == icon && id >= r.first && id <= r.last;
    if (!known)
        return user_fail(ERROR_RESOURCE_NAME_NOT_FOUND, (HCURSOR) nullptr);
    static std::vector<HCURSOR> made;
    for (HCURSOR h : made) {
        auto* c = static_cast<Cursor*>(user_handle_get(h, UserKind::Cursor));
        if (c && c->id == id && c->icon == icon)
            return h;
    }
    auto* c = new Cursor;
    c->id = id;
    c->icon = icon;
    HCURSOR h = (HCURSOR)user_handle_new(c);
    if (h)
        made.push_back(h);
    return h;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return system_cursor(instance, name, false); }
HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return system_cursor(instance, name, true); }

HCURSOR SetCursor(HCURSOR cursor)
{
    if (cursor && !user_handle_get(cursor, UserKind::Cursor))
        return user_fail(ERROR_INVALID_CURSOR_HANDLE, (HCURSOR) nullptr);
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    return old;
}

HCURSOR GetCursor() { return g_cursor; }

BOOL DestroyCursor(HCURSOR cursor)
{
    // system cursors are shared and outlive every caller
    return user_handle_get(cursor, UserKind::Cursor) ? TRUE
                                                     : user_fail(ERROR_INVALID_CURSOR_HANDLE, FALSE);
}

UINT GetDoubleClickTime() { return double_click_ms; }

namespace {

// Where mouse input aimed at (x, y) of `wnd` goes, with the cursor moved
// there and `keys` held: the window, or the capturing one, or without a
// capture, when the window's region leaves the point out, the window
// beneath. Null for a bad or disabled target or nothing beneath.
Window* mouse_event(HWND wnd, int x, int y, WPARAM keys, int own_vk, POINT* screen)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (Window*)nullptr);
    POINT o = win_client_origin(w);
    *screen = POINT{o.x + x, o.y + y};
    bool captured = win_get(thread_state_of(w->thread).capture) != nullptr;
    Window* t = mouse_target(w);
    if (!captured && !win_region_holds(w, *screen) && !(t = win_get(WindowFromPoint(*screen))))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (Window*)nullptr);
    if (t->style & WS_DISABLED)
        return user_fail(ERROR_ACCESS_DENIED, (Window*)nullptr);
    set_cursor_pos(*screen);
    hold_keys(keys, own_vk);
    return t;
}

}  // namespace

BOOL platform_inject_mouse(HWND wnd, UINT msg, int x, int y, WPARAM keys, UINT flags)
{
    const ButtonRow* b = button_of(msg);
    if (msg != WM_MOUSEMOVE && !b)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    POINT screen;
    Window* t = mouse_event(wnd, x, y, keys, b ? b->vk : 0, &screen);
    if (!t)
        return FALSE;
    if (b)
        set_key(g_async, b->vk, msg != b->up);
    if (b && msg == b->down && (t->cls->style & CS_DBLCLKS)) {
        bool again = t->last_down == msg && clock_now() - t->last_down_time < double_click_ms &&
                     std::abs(screen.x - t->last_down_pt.x) <= double_click_slop &&
                     std::abs(screen.y - t->last_down_pt.y) <= double_click_slop;
        if (again) {
            msg = b->dblclk;
            t->last_down = 0;   // a third press starts over
        } else {
            t->last_down = msg;
            t->last_down_time = clock_now();
            t->last_down_pt = screen;
        }
    } else if (b && msg == b->dblclk) {
        t->last_down = 0;
    }
    POINT to = win_client_origin(t);
    LPARAM lp = MAKELPARAM((WORD)(SHORT)(screen.x - to.x), (WORD)(SHORT)(screen.y - to.y));
    return deliver((HWND)(uintptr_t)t->handle, msg, mk_state(g_async), lp, flags);
}

BOOL platform_inject_wheel(HWND wnd, int x, int y, int delta, WPARAM keys, UINT flags)
{
    POINT screen;
    Window* t = mouse_event(wnd, x, y, keys, 0, &screen);
    if (!t)
        return FALSE;
    // the wheel reports the point in screen coordinates
    WPARAM wp = MAKEWPARAM((WORD)mk_state(g_async), (WORD)(SHORT)delta);
    LPARAM lp = MAKELPARAM((WORD)(SHORT)screen.x, (WORD)(SHORT)screen.y);
    return deliver((HWND)(uintptr_t)t->handle, WM_MOUSEWHEEL, wp, lp, flags);
}

BOOL platform_inject_key(HWND wnd, UINT vk, BOOL down, UINT repeat, UINT flags)
{
    HWND target = wnd ? wnd : GetFocus();
    Window* w = win_get(target);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (vk == 0 || vk > 0xFE)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    if (w->style & WS_DISABLED)
        return user_fail(ERROR_ACCESS_DENIED, FALSE);
    bool was_down = (g_async[vk] & 0x80) != 0;
    bool alt_before = (g_async[VK_MENU] & 0x80) != 0;
    set_key(g_async, (int)vk, down);
    bool alt = down ? (g_async[VK_MENU] & 0x80) != 0 : alt_before;
    UINT msg = (alt || vk == VK_F10) ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                     : (down ? WM_KEYDOWN : WM_KEYUP);
    bool extended = (flags & PLATFORM_KEY_EXTENDED) || extended_key(vk);
    DWORD lp = (down ? (repeat ? repeat : 1) & 0xFFFF : 1) | (DWORD)scan_code(vk) << 16 |
               (extended ? 1u << 24 : 0) | (alt ? 1u << 29 : 0) |
               ((down ? was_down : true) ? 1u << 30 : 0) | (down ? 0 : 1u << 31);
    return deliver(target, msg, vk, (LPARAM)lp, flags);
}
