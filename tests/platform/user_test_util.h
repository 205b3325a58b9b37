// user_test_util.h - a recording window class for the window layer tests.
//
// Each test registers its own class name (classes outlive a test when the
// whole program runs in one process) and reads the messages its windows
// received from the log, in order.
#pragma once

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <functional>
#include <string>
#include <vector>

namespace usertest {

struct Received {
    HWND   wnd;
    UINT   msg;
    WPARAM wp;
    LPARAM lp;
    SHORT  shift, control, lbutton, rbutton;   // GetKeyState while it was handled
};

inline std::vector<Received>& log()
{
    static std::vector<Received> v;
    return v;
}

// A test may take over a message: return true and set *result.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
inline Handler& handler()
{
    static Handler h;
    return h;
}

inline LRESULT CALLBACK recording_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    log().push_back(Received{wnd, msg, wp, lp, GetKeyState(VK_SHIFT), GetKeyState(VK_CONTROL),
                             GetKeyState(VK_LBUTTON), GetKeyState(VK_RBUTTON)});
    LRESULT r = 0;
    if (handler() && handler()(wnd, msg, wp, lp, &r))
        return r;
    return DefWindowProcA(wnd, msg, wp, lp);
}

// Registers (once per process) a recording class, global so windows of
// any module instance find it; answers its name.
inline const char* recording_class(const char* name, UINT style = 0, int extra = 0,
                                   HBRUSH background = nullptr)
{
    WNDCLASSA wc = {};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = recording_proc;
    wc.cbWndExtra = extra;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
    return name;
}

// The messages of one window in the log, optionally only those in `only`.
inline std::vector<UINT> messages_of(HWND wnd, std::vector<UINT> only = {})
{
    std::vector<UINT> out;
    for (const Received& r : log()) {
        if (r.wnd != wnd)
            continue;
        bool keep = only.empty();
        for (UINT m : only)
            keep |= m == r.msg;
        if (keep)
            out.push_back(r.msg);
    }
    return out;
}

// Takes and dispatches everything waiting on this thread.
inline int pump()
{
    MSG m;
    int n = 0;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT)
            break;
        TranslateMessage(&m);
        DispatchMessageA(&m);
        n++;
    }
    return n;
}

// Fixture base: a clean log and hook, and every window made through
// `make` destroyed at the end.
struct Fixture {
    std::vector<HWND> made;
    Fixture()
    {
        log().clear();
        handler() = nullptr;
    }
    ~Fixture()
    {
        handler() = nullptr;
        for (HWND w : made)
            if (IsWindow(w))
                DestroyWindow(w);
        ReleaseCapture();
        SetFocus(nullptr);
        pump();
        log().clear();
    }
    HWND make(const char* cls, DWORD style, int x, int y, int w, int h, HWND parent = nullptr,
              int id = 0)
    {
        HWND wnd = CreateWindowExA(0, cls, "", style, x, y, w, h, parent, (HMENU)(INT_PTR)id,
                                   nullptr, nullptr);
        made.push_back(wnd);
        return wnd;
    }
};

}  // namespace usertest
