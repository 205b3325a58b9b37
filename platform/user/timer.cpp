// timer.cpp - timers on the layer clock.
//
// Timers belong to the thread that sets them and live in its state; the
// clock moves only when a test advances it, so a timer fires exactly when
// a test says time has passed. Like the platform, an overdue timer makes
// one WM_TIMER however many periods went by, and the next expiry counts
// from the moment the message is taken.
#include "window_p.h"

#include <algorithm>

namespace plat {

namespace {

constexpr UINT min_elapse = 10;           // [ms] shorter periods are lengthened
constexpr UINT max_elapse = 0x7FFFFFFF;   // [ms]
constexpr UINT_PTR first_thread_id = 0x7FF0;   // ids handed out for window-less timers

// Whether `due` has come on the clock (differences survive wrap-around).
bool reached(DWORD due) { return (int32_t)(clock_now() - due) >= 0; }

}  // namespace

bool timer_take(ThreadState& ts, HWND filter, bool remove, MSG* msg)
{
    for (Timer& t : ts.timers) {
        if (!reached(t.due))
            continue;
        bool passes = filter == (HWND)-1 ? !t.wnd : (!filter || t.wnd == filter);
        if (!passes)
            continue;
        *msg = MSG{t.wnd, WM_TIMER, t.id, (LPARAM)t.proc, clock_now(), cursor_pos()};
        if (remove)
            t.due = clock_now() + t.elapse;
        return true;
    }
    return false;
}

}  // namespace plat

using namespace plat;

UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (wnd) {
        Window* w = win_get(wnd);
        if (!w)
            return user_fail(ERROR_INVALID_WINDOW_HANDLE, (UINT_PTR)0);
        if (w->thread != std::this_thread::get_id())
            return user_fail(ERROR_ACCESS_DENIED, (UINT_PTR)0);
    }
    ThreadState& ts = thread_state();
    elapse = std::clamp(elapse, min_elapse, max_elapse);
    auto same = [&](const Timer& t) { return t.wnd == wnd && t.id == id; };
    if (!wnd) {
        // a thread timer gets an id of its own unless it names one it has
        if (std::none_of(ts.timers.begin(), ts.timers.end(), same)) {
            id = first_thread_id;
            while (std::any_of(ts.timers.begin(), ts.timers.end(),
                               [&](const Timer& t) { return !t.wnd && t.id == id; }))
                id++;
        }
    }
    Timer fresh = {wnd, id, elapse, clock_now() + elapse, proc};
    auto it = std::find_if(ts.timers.begin(), ts.timers.end(), same);
    if (it != ts.timers.end())
        *it = fresh;   // setting it again restarts it
    else
        ts.timers.push_back(fresh);
    return wnd && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND wnd, UINT_PTR id)
{
    ThreadState& ts = thread_state();
    size_t before = ts.timers.size();
    std::erase_if(ts.timers, [&](const Timer& t) { return t.wnd == wnd && t.id == id; });
    return ts.timers.size() != before ? TRUE : user_fail(ERROR_INVALID_PARAMETER, FALSE);
}
