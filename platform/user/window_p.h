// window_p.h - windows, classes, menus and thread queues as the window
// layer keeps them. Private to platform/user.
//
// User objects (windows, menus, cursors) live in one handle table of their
// own: value = 0x40000000 | generation << 16 | slot (14-bit generation), so
// a window handle seldom shares a value with a graphics handle (and each
// table checks the kind besides), and a destroyed window's handle stays
// stale until its slot comes round again under a new generation. Window
// procedures can destroy windows at any time, so code that sends a message
// looks the window up again by handle afterwards instead of keeping the
// record pointer.
#pragma once

#include "gdi/objects_p.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace plat {

enum class UserKind : uint8_t { Window, Menu, Cursor };

struct UserObject {
    UserKind kind;
    uint32_t handle = 0;       // current handle value, 0 once freed
    explicit UserObject(UserKind k) : kind(k) {}
    virtual ~UserObject() = default;
};

struct WindowClass {
    std::string name;
    ATOM        atom = 0;
    UINT        style = 0;          // CS_ bits
    WNDPROC     proc = nullptr;
    HINSTANCE   instance = nullptr;
    HICON       icon = nullptr, icon_small = nullptr;
    HCURSOR     cursor = nullptr;
    HBRUSH      background = nullptr;   // borrowed; a system colour index + 1 counts too
    std::string menu_name;
    std::vector<uint8_t> class_extra;   // cbClsExtra bytes
    int         window_extra = 0;   // cbWndExtra [bytes]
    int         windows = 0;        // live windows of the class (blocks unregistering)
    bool        system = false;     // the layer's own (dialogs, buttons, desktop)
};

struct MenuItem {
    UINT        id;
    UINT        state;              // MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_CHECKED
    std::string text;               // "&" marks the access key
    HMENU       submenu = nullptr;  // MF_POPUP items: owned
};

struct Menu : UserObject {
    Menu() : UserObject(UserKind::Menu) {}
    std::vector<MenuItem> items;
};

struct Cursor : UserObject {
    Cursor() : UserObject(UserKind::Cursor) {}
    WORD        id = 0;             // IDC_ / IDI_ number
    bool        icon = false;
};

// What a built-in control keeps beyond the window record; owned by the
// window and freed with it. Each control class derives its own.
struct ControlState {
    virtual ~ControlState() = default;
};

// Scroll bar values of a window's own bars (SB_HORZ, SB_VERT): kept and
// answered, never drawn, since windows have no frame to draw them in.
struct ScrollValues {
    int  min = 0, max = 100;        // range, inclusive (a window's bars start at 0..100)
    UINT page = 0;
    int  pos = 0, track = 0;
};

struct Window : UserObject {
    Window() : UserObject(UserKind::Window) {}
    ~Window() override;
    std::shared_ptr<WindowClass> cls;   // shared with the class table while registered
    WNDPROC     proc = nullptr;
    HINSTANCE   instance = nullptr;
    DWORD       style = 0, ex_style = 0;
    HWND        parent = nullptr;   // child windows only
    HWND        owner = nullptr;    // top-level windows only
    std::vector<HWND> children;     // creation order
    RECT        rect = {};          // relative to the parent's client area, [screen] at top level
    std::string text;
    std::vector<uint8_t> extra;     // cbWndExtra bytes
    LONG_PTR    user_data = 0;
    LONG_PTR    id = 0;             // child identifier
    std::thread::id thread;         // owning thread (its queue gets the posted messages)
    uint64_t    order = 0;          // creation sequence, for stable scans
    bool        destroying = false; // DestroyWindow under way: no new messages
    // painting
    std::vector<RECT> update;       // [client], non-overlapping
    bool        erase = false;      // WM_ERASEBKGND due at the next BeginPaint
    Bitmap*     surface = nullptr;  // referenced; the window's pixels
    HBITMAP     surface_handle = nullptr;   // the table's name for `surface`
    std::vector<HDC> dcs;           // contexts of GetDC / BeginPaint not yet released
    // The window region: nothing of the window or its children shows or
    // takes the mouse outside it. Null: the whole window.
    Region*     region = nullptr;   // referenced, [window] coordinates
    HRGN        region_handle = nullptr;    // the table's name for `region`, given by SetWindowRgn
    // dialogs and menus
    bool        dialog = false;
    bool        dialog_ended = false;
    INT_PTR     dialog_result = 0;
    HMENU       system_menu = nullptr;   // owned
    std::unique_ptr<ControlState> state;   // built-in controls only
    HWND        last_focus = nullptr;  // top-level windows: the last window inside that had the focus
    ScrollValues scroll[2];         // SB_HORZ, SB_VERT
    // A part of the client area a picture leaves out, showing what lies
    // beneath (a group box's inside); empty for none.
    RECT        see_through = {};
    // double clicks
    UINT        last_down = 0;      // last button-down message, 0 after a double click
    DWORD       last_down_time = 0;
    POINT       last_down_pt = {};
};

// A timer of a thread: WM_TIMER comes when the layer clock reaches `due`.
struct Timer {
    HWND      wnd;          // null: a thread timer
    UINT_PTR  id;
    UINT      elapse;       // [ms]
    DWORD     due;          // layer clock [ms]
    TIMERPROC proc;         // called by DispatchMessageA instead of the window procedure
};

// One thread's messages and input state.
struct ThreadState {
    struct Queued {
        MSG  msg;
        bool input = false;                 // carries a key state
        std::array<BYTE, 256> keys{};       // the key state after the event
    };
    std::deque<Queued> posted;
    bool     quit = false;
    int      quit_code = 0;
    std::array<BYTE, 256> keys{};           // 0x80 down, 0x01 toggled
    HWND     capture = nullptr;
    HWND     focus = nullptr;
    DWORD    msg_time = 0;                  // of the message last taken
    POINT    msg_pos = {};
    std::vector<Timer> timers;              // of this thread's windows and the thread itself
};

// Sets the last error and answers `r`, through the layer's one failure
// point (platform_fail).
template <class R> R user_fail(DWORD err, R r) { return platform_fail(r, err); }

// {==== handle table
HANDLE      user_handle_new(UserObject* o);   // takes ownership; NULL when the table is full
UserObject* user_handle_get(const void* h, UserKind k);
void        user_handle_free(UserObject* o);  // handle becomes stale; o is deleted
Window*     win_get(HWND h);                  // null for stale, null or non-window handles
Menu*       menu_get(HMENU h);
// Every live window, in creation order (snapshot: safe across sends).
std::vector<HWND> win_all();
// }====

// {==== classes
std::shared_ptr<WindowClass> class_find(LPCSTR name, HINSTANCE instance);
void        class_register_system();          // the layer's own classes, once
// }====

// {==== threads and queues
ThreadState& thread_state();                   // the calling thread's
ThreadState& thread_state_of(std::thread::id id);
void        queue_post(std::thread::id thread, const ThreadState::Queued& q);
void        queue_drop_window(HWND wnd);       // forget posted messages and timers of a dying window
// The first due timer passing the window filter, as a WM_TIMER message;
// taking it (`remove`) sets its next expiry.
bool        timer_take(ThreadState& ts, HWND filter, bool remove, MSG* msg);
DWORD       clock_now();
POINT       cursor_pos();
void        set_cursor_pos(POINT p);
// }====

// {==== windows
POINT       win_client_origin(const Window* w);   // [screen]
RECT        win_client_rect(const Window* w);     // {0, 0, width, height}
bool        win_visible(const Window* w);         // it and every ancestor
LRESULT     win_send(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// }====

// {==== painting
void        paint_resize_surface(Window* w);      // after the client size changed
void        paint_release(Window* w);             // surface, contexts and region of a dying window
bool        paint_needed(const Window* w);
// Lets go of an object a window holds a reference to besides the handle
// table's: the table's goes too (the handle turns stale) unless a caller
// deleted the handle already.
void        held_release(GdiObject* o, const void* handle);
// Whether the screen point lies inside the region of the window and of
// each of its ancestors (true for windows without one).
bool        win_region_holds(const Window* w, POINT screen);
// }====

// {==== input and focus
void        input_forget_window(HWND wnd);        // capture and focus of a dying window
// }====

// {==== dialogs
LRESULT CALLBACK dialog_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK button_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// }====

}  // namespace plat
