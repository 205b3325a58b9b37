// window.cpp - the user handle table and windows: creation, destruction,
// geometry, text, window longs, visibility and the parent/owner tree.
//
// A window's rectangle is kept relative to its parent's client area (in
// screen coordinates for top-level windows); windows have no frame, so the
// client area is the whole window. Children are listed in z order, the
// last one on top; top-level windows likewise in `top_level`. Every entry
// point looks its window up by handle, and looks it up again after each
// message it sends, because a window procedure may destroy any window.
#include "window_p.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat {

Window::~Window() = default;

// {==== handle table
namespace {

constexpr uint32_t handle_tag = 0x40000000u;   // set in every user handle
constexpr uint32_t max_generation = 0x3FFF;    // 14 bits keep the tag and the sign bit clear
constexpr size_t   max_slots = 0xFFFF;

struct Slot {
    uint16_t    generation = 0;
    UserObject* obj = nullptr;   // owned
};

struct HandleTable {
    std::mutex          lock;
    std::vector<Slot>   slots = std::vector<Slot>(1);   // slot 0 is never used
    std::vector<uint16_t> free_slots;
    uint64_t            next_order = 1;
    // what is left at exit (shared cursors, windows never destroyed) goes with the table
    ~HandleTable()
    {
        for (Slot& s : slots)
            delete s.obj;
    }
};

HandleTable& handles()
{
    static HandleTable t;
    return t;
}

// Top-level windows in z order, the last on top.
std::vector<HWND>& top_level()
{
    static std::vector<HWND> v;
    return v;
}

}  // namespace

HANDLE user_handle_new(UserObject* o)
{
    HandleTable& t = handles();
    std::lock_guard<std::mutex> g(t.lock);
    uint16_t slot;
    if (!t.free_slots.empty()) {
        slot = t.free_slots.back();
        t.free_slots.pop_back();
    } else if (t.slots.size() <= max_slots) {
        slot = (uint16_t)t.slots.size();
        t.slots.emplace_back();
    } else {
        delete o;
        return user_fail(ERROR_NOT_ENOUGH_MEMORY, (HANDLE) nullptr);
    }
    Slot& s = t.slots[slot];
    s.generation = (uint16_t)(s.generation % max_generation + 1);
    s.obj = o;
    o->handle = handle_tag | (uint32_t)s.generation << 16 | slot;
    if (o->kind == UserKind::Window)
        static_cast<Window*>(o)->order = t.next_order++;
    return (HANDLE)(uintptr_t)o->handle;
}

UserObject* user_handle_get(const void* h, UserKind k)
{
    uintptr_t v = (uintptr_t)h;
    if ((v & ~(uintptr_t)0x7FFFFFFF) || !(v & handle_tag))
        return nullptr;
    uint32_t slot = v & 0xFFFF, generation = (v >> 16) & max_generation;
    HandleTable& t = handles();
    std::lock_guard<std::mutex> g(t.lock);
    if (slot == 0 || slot >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[slot];
    if (s.generation != generation || !s.obj || s.obj->kind != k)
        return nullptr;
    return s.obj;
}

void user_handle_free(UserObject* o)
{
    HandleTable& t = handles();
    {
        std::lock_guard<std::mutex> g(t.lock);
        uint32_t slot = o->handle & 0xFFFF;
        if (o->handle && slot < t.slots.size() && t.slots[slot].obj == o) {
            t.slots[slot].obj = nullptr;
            t.free_slots.push_back((uint16_t)slot);
        }
        o->handle = 0;
    }
    delete o;
}

Window* win_get(HWND h) { return static_cast<Window*>(user_handle_get(h, UserKind::Window)); }
Menu* menu_get(HMENU h) { return static_cast<Menu*>(user_handle_get(h, UserKind::Menu)); }

std::vector<HWND> win_all()
{
    HandleTable& t = handles();
    std::vector<std::pair<uint64_t, HWND>> v;
    {
        std::lock_guard<std::mutex> g(t.lock);
        for (const Slot& s : t.slots)
            if (s.obj && s.obj->kind == UserKind::Window)
                v.emplace_back(static_cast<Window*>(s.obj)->order, (HWND)(uintptr_t)s.obj->handle);
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HWND> out;
    for (auto& p : v)
        out.push_back(p.second);
    return out;
}
// }====

// {==== geometry helpers
POINT win_client_origin(const Window* w)
{
    POINT p = {0, 0};
    for (const Window* c = w; c; c = win_get(c->parent)) {
        p.x += c->rect.left;
        p.y += c->rect.top;
    }
    return p;
}

RECT win_client_rect(const Window* w)
{
    return RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
}

bool win_visible(const Window* w)
{
    for (const Window* c = w; c; c = win_get(c->parent))
        if (!(c->style & WS_VISIBLE))
            return false;
    return true;
}

LRESULT win_send(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (LRESULT)0);
    WNDPROC proc = w->proc;   // the record may be gone when the procedure returns
    return proc ? proc(wnd, msg, wp, lp) : 0;
}
// }====

}  // namespace plat

using namespace plat;

namespace {

// Default geometry for CW_USEDEFAULT: the platform cascades; a fixed place
// keeps headless runs reproducible.
constexpr int default_width = 640, default_height = 480;

// Windows still alive at exit (the desktop, a host's forgotten ones) let
// go of their surfaces while the graphics tables still exist: registered
// after the first surface was made, this runs before those tables go.
void release_surfaces_at_exit()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    std::atexit([] {
        for (HWND h : win_all())
            if (Window* w = win_get(h)) {
                w->state.reset();   // a control's state may hold graphics objects
                paint_release(w);
            }
    });
}

void unlink_from_parent(Window* w)
{
    std::vector<HWND>& list = w->parent ? win_get(w->parent)->children : top_level();
    HWND self = (HWND)(uintptr_t)w->handle;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void free_window(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return;
    for (HWND c : std::vector<HWND>(w->children))
        free_window(c);
    w = win_get(wnd);
    if (!w)
        return;
    if (w->parent && !win_get(w->parent))
        w->parent = nullptr;   // the parent went first; nothing to unlink from
    else
        unlink_from_parent(w);
    queue_drop_window(wnd);
    input_forget_window(wnd);
    w->state.reset();
    paint_release(w);
    if (Menu* m = menu_get(w->system_menu))
        user_handle_free(m);
    w->cls->windows--;
    user_handle_free(w);
}

// WM_DESTROY to the window, then to each child as it is destroyed; the
// children still exist while their parent handles the message.
void send_destroy(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return;
    w->destroying = true;
    w->style &= ~WS_VISIBLE;
    win_send(wnd, WM_DESTROY, 0, 0);
    w = win_get(wnd);
    if (!w)
        return;
    for (HWND c : std::vector<HWND>(w->children))
        if (Window* cw = win_get(c); cw && !cw->destroying)
            send_destroy(c);
}

// Positions and sizes are held to what the messages can report (16 bits),
// so that no sum overflows and no surface is asked for absurd sizes.
RECT window_rect(int x, int y, int cx, int cy)
{
    x = std::clamp(x, -32768, 32767);
    y = std::clamp(y, -32768, 32767);
    cx = std::clamp(cx, 0, 32767);
    cy = std::clamp(cy, 0, 32767);
    return RECT{x, y, x + cx, y + cy};
}

LPARAM pack_point(LONG x, LONG y) { return MAKELPARAM((WORD)(SHORT)x, (WORD)(SHORT)y); }

// Moves and sizes a window (rectangle relative to its parent), updating
// the surface and the update region, then tells the window: before with
// WM_WINDOWPOSCHANGING (which may change the place), after with WM_SIZE
// and WM_MOVE.
BOOL place_window(HWND wnd, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    RECT old = w->rect;
    int old_w = old.right - old.left, old_h = old.bottom - old.top;
    if (flags & SWP_NOMOVE) {
        x = old.left;
        y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = old_w;
        cy = old_h;
    }
    // the window may change its place before it is taken (a combo box
    // keeps its field height)
    WINDOWPOS pos = {wnd, nullptr, x, y, cx, cy, flags};
    win_send(wnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&pos);
    if (!(w = win_get(wnd)))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    x = pos.x, y = pos.y, cx = pos.cx, cy = pos.cy, flags = pos.flags;
    w->rect = window_rect(x, y, cx, cy);
    x = w->rect.left, y = w->rect.top;
    cx = w->rect.right - x, cy = w->rect.bottom - y;
    bool sized = cx != old_w || cy != old_h;
    bool moved = x != old.left || y != old.top;
    if (sized) {
        paint_resize_surface(w);
        if (!(flags & SWP_NOREDRAW)) {
            UINT cs = w->cls->style;
            if (((cs & CS_HREDRAW) && cx != old_w) || ((cs & CS_VREDRAW) && cy != old_h)) {
                InvalidateRect(wnd, nullptr, TRUE);
            } else {
                RECT right = {old_w, 0, cx, cy}, bottom = {0, old_h, cx, cy};
                InvalidateRect(wnd, &right, TRUE);
                InvalidateRect(wnd, &bottom, TRUE);
            }
        }
        win_send(wnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM((WORD)cx, (WORD)cy));
    }
    if (moved && win_get(wnd))
        win_send(wnd, WM_MOVE, 0, pack_point(x, y));
    if ((flags & SWP_SHOWWINDOW) && win_get(wnd))
        ShowWindow(wnd, SW_SHOW);
    if ((flags & SWP_HIDEWINDOW) && win_get(wnd))
        ShowWindow(wnd, SW_HIDE);
    return TRUE;
}

// Invalidates a window and its children, all of them, with erasing.
void invalidate_tree(HWND wnd)
{
    InvalidateRect(wnd, nullptr, TRUE);
    if (Window* w = win_get(wnd))
        for (HWND c : w->children)
            invalidate_tree(c);
}

}  // namespace

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR name, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param)
{
    std::shared_ptr<WindowClass> cls = class_find(class_name, instance);
    if (!cls)
        return user_fail(ERROR_CANNOT_FIND_WND_CLASS, (HWND) nullptr);
    Window* pw = nullptr;
    if (parent) {
        pw = win_get(parent);
        if (!pw || pw->destroying)
            return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    } else if (style & WS_CHILD) {
        return user_fail(ERROR_TLW_WITH_WSCHILD, (HWND) nullptr);
    }
    bool child = (style & WS_CHILD) != 0;
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : default_width;
        height = child ? 0 : default_height;
    }

    auto* w = new Window;
    w->cls = cls;
    w->proc = cls->proc;
    w->instance = instance;
    w->style = style & ~WS_VISIBLE;   // shown at the end, once it knows its size
    w->ex_style = ex_style;
    w->rect = window_rect(x, y, width, height);
    w->text = name && !IS_INTRESOURCE(name) ? name : "";
    w->extra.assign((size_t)cls->window_extra, 0);
    w->thread = std::this_thread::get_id();
    if (child) {
        w->parent = parent;
        w->id = (LONG_PTR)menu;
    } else if (pw) {
        // an owner is always a top-level window
        while (pw->parent)
            pw = win_get(pw->parent);
        w->owner = (HWND)(uintptr_t)pw->handle;
    }
    HWND wnd = (HWND)user_handle_new(w);
    if (!wnd)
        return nullptr;
    cls->windows++;
    (child ? win_get(parent)->children : top_level()).push_back(wnd);
    paint_resize_surface(w);
    release_surfaces_at_exit();

    CREATESTRUCTA cs = {param, instance, menu, parent, height, width, y, x,
                        (LONG)style, name, class_name, ex_style};
    if (win_send(wnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(wnd);
        return nullptr;
    }
    if (Window* cw = win_get(wnd)) {
        RECT rc = win_client_rect(cw);
        win_send(wnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM((WORD)rc.right, (WORD)rc.bottom));
    }
    if (Window* cw = win_get(wnd))
        win_send(wnd, WM_MOVE, 0, pack_point(cw->rect.left, cw->rect.top));
    if ((style & WS_VISIBLE) && win_get(wnd))
        ShowWindow(wnd, SW_SHOW);
    return win_get(wnd) ? wnd : nullptr;
}

BOOL DestroyWindow(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (w->cls->name == "#32769")
        return user_fail(ERROR_ACCESS_DENIED, FALSE);   // the desktop stays
    if (w->thread != std::this_thread::get_id())
        return user_fail(ERROR_ACCESS_DENIED, FALSE);
    if (w->destroying)
        return TRUE;   // re-entered from its own WM_DESTROY
    for (HWND h : win_all())
        if (Window* o = win_get(h); o && o->owner == wnd)
            DestroyWindow(h);
    send_destroy(wnd);
    free_window(wnd);
    return TRUE;
}

BOOL IsWindow(HWND wnd) { return win_get(wnd) != nullptr; }

BOOL IsWindowVisible(HWND wnd)
{
    Window* w = win_get(wnd);
    return w && win_visible(w);
}

BOOL IsWindowEnabled(HWND wnd)
{
    Window* w = win_get(wnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL IsChild(HWND parent, HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w || !win_get(parent))
        return FALSE;
    for (HWND p = w->parent; p; p = win_get(p) ? win_get(p)->parent : nullptr)
        if (p == parent)
            return TRUE;
    return FALSE;
}

HWND GetWindow(HWND wnd, UINT cmd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return w->owner;
    Window* p = win_get(w->parent);
    if (!p)
        return nullptr;   // top-level windows are kept in no sibling order
    const std::vector<HWND>& sibs = p->children;
    auto at = std::find(sibs.begin(), sibs.end(), wnd);
    switch (cmd) {
    case GW_HWNDFIRST: return sibs.front();
    case GW_HWNDLAST: return sibs.back();
    case GW_HWNDNEXT: return at != sibs.end() && at + 1 != sibs.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV: return at != sibs.end() && at != sibs.begin() ? *(at - 1) : nullptr;
    }
    return user_fail(ERROR_INVALID_PARAMETER, (HWND) nullptr);
}

BOOL ShowWindow(HWND wnd, int cmd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    bool was = (w->style & WS_VISIBLE) != 0;
    bool show = cmd != SW_HIDE;
    if (was == show || w->destroying)
        return was;
    win_send(wnd, WM_SHOWWINDOW, show, 0);
    if (!(w = win_get(wnd)))
        return was;
    if (show) {
        w->style |= WS_VISIBLE;
        invalidate_tree(wnd);   // nothing of it was drawn while hidden
    } else {
        w->style &= ~WS_VISIBLE;
    }
    return was;
}

BOOL EnableWindow(HWND wnd, BOOL enable)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    bool was_disabled = (w->style & WS_DISABLED) != 0;
    if (was_disabled == !enable)
        return was_disabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable && GetFocus() == wnd)
        SetFocus(nullptr);
    if (win_get(wnd))
        win_send(wnd, WM_ENABLE, enable, 0);
    return was_disabled;
}

HWND GetParent(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    if (w->style & WS_CHILD)
        return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetDesktopWindow()
{
    static HWND desktop = nullptr;
    if (!win_get(desktop)) {
        int cx = 1920, cy = 1080;
        if (HDC dc = GetDC(nullptr)) {
            cx = GetDeviceCaps(dc, HORZRES);
            cy = GetDeviceCaps(dc, VERTRES);
            ReleaseDC(nullptr, dc);
        }
        desktop = CreateWindowExA(0, "#32769", "", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr,
                                  nullptr, nullptr);
        if (Window* d = win_get(desktop)) {
            // visible without a paint due; behind everything, it never takes the mouse
            d->style |= WS_VISIBLE;
            top_level().erase(std::remove(top_level().begin(), top_level().end(), desktop),
                              top_level().end());
        }
    }
    return desktop;
}

BOOL GetClientRect(HWND wnd, LPRECT rc)
{
    // no frame: the client area is the window rectangle moved to (0, 0)
    if (!GetWindowRect(wnd, rc))
        return FALSE;
    *rc = RECT{0, 0, rc->right - rc->left, rc->bottom - rc->top};
    return TRUE;
}

BOOL GetWindowRect(HWND wnd, LPRECT rc)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (!rc)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    POINT o = win_client_origin(w);
    RECT c = win_client_rect(w);
    *rc = RECT{o.x, o.y, o.x + c.right, o.y + c.bottom};
    return TRUE;
}

BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(wnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND wnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (!(flags & SWP_NOZORDER) && (after == HWND_TOP || after == HWND_BOTTOM)) {
        unlink_from_parent(w);
        std::vector<HWND>& list = w->parent ? win_get(w->parent)->children : top_level();
        list.insert(after == HWND_TOP ? list.end() : list.begin(), wnd);
    }
    return place_window(wnd, x, y, cx, cy, flags);
}

BOOL SetWindowTextA(HWND wnd, LPCSTR text)
{
    if (!win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    return (BOOL)win_send(wnd, WM_SETTEXT, 0, (LPARAM)text);
}

int GetWindowTextA(HWND wnd, LPSTR buf, int size)
{
    if (!win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, 0);
    if (!buf || size <= 0)
        return 0;
    buf[0] = 0;
    return (int)win_send(wnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buf);
}

int GetWindowTextLengthA(HWND wnd)
{
    if (!win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, 0);
    return (int)win_send(wnd, WM_GETTEXTLENGTH, 0, 0);
}

namespace {

// The field's value as a long, replaced by `value` when given.
template <class T> LONG_PTR exchange(T& field, const LONG_PTR* value)
{
    LONG_PTR old = (LONG_PTR)field;
    if (value)
        field = (T)*value;
    return old;
}

// The window long at `index`, read (value null) or replaced; `bytes` is
// the width of the call (4 or 8) for extra-byte indexes. Answers the old
// value; `ok` false when the index is not valid for the window.
LONG_PTR window_long(Window* w, int index, size_t bytes, const LONG_PTR* value, bool* ok)
{
    *ok = true;
    if (index >= 0) {
        if ((size_t)index + bytes > w->extra.size()) {
            *ok = false;
            return 0;
        }
        LONG_PTR old = 0;
        if (bytes == sizeof(LONG_PTR)) {
            memcpy(&old, w->extra.data() + index, bytes);
        } else {
            LONG v;
            memcpy(&v, w->extra.data() + index, sizeof v);
            old = v;
        }
        if (value) {
            LONG narrow = (LONG)*value;
            memcpy(w->extra.data() + index, bytes == sizeof(LONG_PTR) ? (const void*)value : &narrow,
                   bytes);
        }
        return old;
    }
    // each long is a field of the record
    switch (index) {
    case GWLP_WNDPROC: return exchange(w->proc, value);
    case GWLP_HINSTANCE: return exchange(w->instance, value);
    case GWLP_HWNDPARENT: {
        LONG_PTR old = (LONG_PTR)(w->parent ? w->parent : w->owner);
        if (value && !w->parent)
            w->owner = win_get((HWND)*value) ? (HWND)*value : nullptr;
        return old;
    }
    case GWLP_ID: return exchange(w->id, value);
    case GWL_STYLE: return exchange(w->style, value);
    case GWL_EXSTYLE: return exchange(w->ex_style, value);
    case GWLP_USERDATA: return exchange(w->user_data, value);
    }
    *ok = false;
    return 0;
}

LONG_PTR window_long_call(HWND wnd, int index, size_t bytes, const LONG_PTR* value)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (LONG_PTR)0);
    bool ok;
    LONG_PTR old = window_long(w, index, bytes, value, &ok);
    return ok ? old : user_fail(ERROR_INVALID_INDEX, (LONG_PTR)0);
}

}  // namespace

LONG_PTR GetWindowLongPtrA(HWND wnd, int index)
{
    return window_long_call(wnd, index, sizeof(LONG_PTR), nullptr);
}

LONG_PTR SetWindowLongPtrA(HWND wnd, int index, LONG_PTR value)
{
    return window_long_call(wnd, index, sizeof(LONG_PTR), &value);
}

LONG GetWindowLongA(HWND wnd, int index)
{
    return (LONG)window_long_call(wnd, index, sizeof(LONG), nullptr);
}

LONG SetWindowLongA(HWND wnd, int index, LONG value)
{
    LONG_PTR v = value;
    return (LONG)window_long_call(wnd, index, sizeof(LONG), &v);
}

namespace {

BOOL map_point(HWND wnd, LPPOINT pt, int sign)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (!pt)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    POINT o = win_client_origin(w);
    pt->x += sign * o.x;
    pt->y += sign * o.y;
    return TRUE;
}

// Whether the screen point lies on the window: inside its rectangle and
// its region, if it has one.
bool on_window(HWND wnd, const Window* w, POINT pt)
{
    RECT rc;
    GetWindowRect(wnd, &rc);
    if (!PtInRect(&rc, pt))
        return false;
    return !w->region || w->region->contains(pt.x - rc.left, pt.y - rc.top);
}

// The deepest visible window of `list` (z order, last on top) under the
// screen point, or null.
HWND window_at(const std::vector<HWND>& list, POINT pt)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Window* w = win_get(*it);
        if (!w || !(w->style & WS_VISIBLE) || w->destroying || !on_window(*it, w, pt))
            continue;
        HWND inner = window_at(w->children, pt);
        return inner ? inner : *it;
    }
    return nullptr;
}

}  // namespace

BOOL ClientToScreen(HWND wnd, LPPOINT pt) { return map_point(wnd, pt, 1); }
BOOL ScreenToClient(HWND wnd, LPPOINT pt) { return map_point(wnd, pt, -1); }

HWND WindowFromPoint(POINT pt) { return window_at(top_level(), pt); }

HWND ChildWindowFromPoint(HWND parent, POINT pt)
{
    Window* p = win_get(parent);
    if (!p)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    POINT o = win_client_origin(p);
    POINT screen = {o.x + pt.x, o.y + pt.y};
    if (!on_window(parent, p, screen))
        return nullptr;
    // hidden and disabled children count too, as on the platform
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it)
        if (Window* c = win_get(*it); c && on_window(*it, c, screen))
            return *it;
    return parent;
}
