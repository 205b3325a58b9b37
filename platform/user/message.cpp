// message.cpp - thread queues and the message calls: send, post, peek,
// get, translate and dispatch, plus the layer clock.
//
// Each thread has one queue of posted and input messages, taken in FIFO
// order; WM_QUIT and WM_PAINT are not queued but made when nothing posted
// is left, as the platform does. Queues live in a table keyed by thread
// and are never freed, so a window can post to its thread's queue from
// anywhere. Input messages carry the key state after their event; taking
// one from the queue makes that the thread's state, which is what
// GetKeyState answers while the message is handled.
#include "window_p.h"

#include <map>
#include <mutex>

namespace plat {

namespace {

struct Queues {
    std::mutex lock;   // guards `threads` and every queue's `posted`
    std::map<std::thread::id, std::unique_ptr<ThreadState>> threads;
};

Queues& queues()
{
    static Queues q;
    return q;
}

// The layer clock starts away from 0 so that a zero time stamp stands out.
DWORD g_clock = 1000;
POINT g_cursor = {0, 0};

bool in_range(UINT msg, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

// Whether a message for `target` passes the window filter of a peek.
bool passes_filter(HWND target, HWND filter)
{
    if (filter == (HWND)-1)
        return target == nullptr;
    return !filter || target == filter;
}

}  // namespace

ThreadState& thread_state_of(std::thread::id id)
{
    Queues& q = queues();
    std::lock_guard<std::mutex> g(q.lock);
    std::unique_ptr<ThreadState>& s = q.threads[id];
    if (!s)
        s = std::make_unique<ThreadState>();
    return *s;
}

ThreadState& thread_state()
{
    thread_local ThreadState* mine = &thread_state_of(std::this_thread::get_id());
    return *mine;
}

void queue_post(std::thread::id thread, const ThreadState::Queued& m)
{
    ThreadState& ts = thread_state_of(thread);
    std::lock_guard<std::mutex> g(queues().lock);
    ts.posted.push_back(m);
}

void queue_drop_window(HWND wnd)
{
    Queues& q = queues();
    std::lock_guard<std::mutex> g(q.lock);
    for (auto& [id, ts] : q.threads) {
        std::erase_if(ts->posted, [wnd](const ThreadState::Queued& m) { return m.msg.hwnd == wnd; });
        std::erase_if(ts->timers, [wnd](const Timer& t) { return t.wnd == wnd; });
    }
}

DWORD clock_now() { return g_clock; }
POINT cursor_pos() { return g_cursor; }
void set_cursor_pos(POINT p) { g_cursor = p; }

}  // namespace plat

using namespace plat;

void platform_advance_clock(DWORD ms) { g_clock += ms; }
DWORD platform_clock() { return g_clock; }

LRESULT SendMessageA(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return win_send(wnd, msg, wp, lp); }

LRESULT CallWindowProcA(WNDPROC proc, HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return proc ? proc(wnd, msg, wp, lp) : 0;
}

BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    std::thread::id thread = std::this_thread::get_id();
    if (wnd) {
        Window* w = win_get(wnd);
        if (!w)
            return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
        thread = w->thread;
    }
    ThreadState::Queued q;
    q.msg = MSG{wnd, msg, wp, lp, clock_now(), cursor_pos()};
    queue_post(thread, q);
    return TRUE;
}

void PostQuitMessage(int exit_code)
{
    ThreadState& ts = thread_state();
    ts.quit = true;
    ts.quit_code = exit_code;
}

BOOL PeekMessageA(LPMSG msg, HWND wnd, UINT first, UINT last, UINT remove)
{
    if (!msg)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    if (wnd && wnd != (HWND)-1 && !win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    ThreadState& ts = thread_state();
    bool take = (remove & PM_REMOVE) != 0;

    // posted and input messages, oldest first
    {
        std::lock_guard<std::mutex> g(queues().lock);
        for (auto it = ts.posted.begin(); it != ts.posted.end(); ++it) {
            if (!passes_filter(it->msg.hwnd, wnd) || !in_range(it->msg.message, first, last))
                continue;
            *msg = it->msg;
            if (take) {
                ts.msg_time = it->msg.time;
                ts.msg_pos = it->msg.pt;
                if (it->input)
                    ts.keys = it->keys;
                ts.posted.erase(it);
            }
            return TRUE;
        }
    }

    // WM_QUIT is a thread message: a window filter never sees it
    if (ts.quit && (!wnd || wnd == (HWND)-1) && in_range(WM_QUIT, first, last)) {
        *msg = MSG{nullptr, WM_QUIT, (WPARAM)ts.quit_code, 0, clock_now(), cursor_pos()};
        if (take)
            ts.quit = false;
        return TRUE;
    }

    // WM_PAINT for the first window (in creation order) that needs it; it
    // stays due until the window is validated, whatever `remove` says
    if (wnd != (HWND)-1 && in_range(WM_PAINT, first, last)) {
        std::thread::id self = std::this_thread::get_id();
        for (HWND h : win_all()) {
            Window* w = win_get(h);
            if (w && w->thread == self && passes_filter(h, wnd) && paint_needed(w)) {
                *msg = MSG{h, WM_PAINT, 0, 0, clock_now(), cursor_pos()};
                return TRUE;
            }
        }
    }
    return in_range(WM_TIMER, first, last) && timer_take(ts, wnd, take, msg);
}

BOOL GetMessageA(LPMSG msg, HWND wnd, UINT first, UINT last)
{
    if (!msg)
        return user_fail(ERROR_INVALID_PARAMETER, -1);
    if (wnd && wnd != (HWND)-1 && !win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, -1);
    if (PeekMessageA(msg, wnd, first, last, PM_REMOVE))
        return msg->message != WM_QUIT;
    // Nothing will ever arrive (no person, no other source): end the loop.
    *msg = MSG{nullptr, WM_QUIT, 0, 0, clock_now(), cursor_pos()};
    return 0;
}

namespace {

// The character a key makes under the thread's key state (US layout), or
// 0 for keys that make none.
char key_char(UINT vk)
{
    const std::array<BYTE, 256>& k = thread_state().keys;
    bool shift = (k[VK_SHIFT] & 0x80) != 0;
    bool control = (k[VK_CONTROL] & 0x80) != 0;
    bool caps = (k[VK_CAPITAL] & 0x01) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (control)
            return (char)(vk - 'A' + 1);
        return (char)(shift != caps ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : (char)vk;
    struct KeyChar {
        UINT vk;
        char c;
    };
    static const KeyChar rows[] = {
        {VK_SPACE, ' '}, {VK_RETURN, '\r'}, {VK_ESCAPE, 0x1B}, {VK_BACK, 0x08}, {VK_TAB, '\t'},
    };
    for (const KeyChar& r : rows)
        if (r.vk == vk)
            return r.c;
    return 0;
}

}  // namespace

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN)
        return m == WM_KEYUP || m == WM_SYSKEYUP;
    char c = key_char((UINT)msg->wParam);
    if (c) {
        // the character comes next, before anything posted later
        ThreadState& ts = thread_state();
        ThreadState::Queued q;
        q.msg = *msg;
        q.msg.message = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        q.msg.wParam = (BYTE)c;
        std::lock_guard<std::mutex> g(queues().lock);
        ts.posted.push_front(q);
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->hwnd && !win_get(msg->hwnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (LRESULT)0);
    if (msg->message == WM_TIMER && msg->lParam) {
        // only a procedure some timer was set with is called: a posted
        // WM_TIMER must not make an address of anything it likes
        for (const Timer& t : thread_state().timers)
            if (t.wnd == msg->hwnd && t.id == msg->wParam && (LPARAM)t.proc == msg->lParam) {
                t.proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
                return 0;
            }
        return 0;
    }
    if (!msg->hwnd)
        return 0;   // thread messages have no procedure
    return win_send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return thread_state().msg_time; }

DWORD GetMessagePos()
{
    POINT p = thread_state().msg_pos;
    return (DWORD)MAKELONG((WORD)(SHORT)p.x, (WORD)(SHORT)p.y);
}
