// updown.cpp - the up-down control (UPDOWN_CLASSA): two arrows stepping a
// position within a range, optionally showing it in a buddy window.
//
// A step asks the parent first (UDN_DELTAPOS, a non-zero answer refuses),
// then moves the position, writes the buddy's text with UDS_SETBUDDYINT
// and reports WM_VSCROLL / WM_HSCROLL SB_THUMBPOSITION; releasing the
// arrow reports SB_ENDSCROLL. With UDS_ARROWKEYS the buddy's procedure is
// wrapped so that its Up and Down keys step the control; the wrapping is
// undone when the buddy changes or either window goes.
#include "controls_p.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

namespace plat {

namespace {

// Steps a number when an arrow is pressed or an arrow key reaches the wrapped buddy. Both paths
// meet in step, which reads the position through current, asks the parent, and then stores, shows
// and reports the new value. Per-window data lives in UpDownState, while the map behind wrapped()
// is shared by all up-downs and links a buddy back to its control. The range may run either way,
// so code that compares against it goes through lo and hi. Calls that reach the parent can run
// foreign code, so state is fetched again before it is used after the UDN_DELTAPOS query.
struct UpDownState : ControlBase {
    int  lower = 100, upper = 0;   // the platform's first range runs down from 100
    int  pos = 0;
    HWND buddy = nullptr;
    int  pressed = 0;              // +1 up arrow held, -1 down arrow held, 0 none
    bool stepped = false;          // a step happened during the press
};

// Buddies whose keys an up-down takes: buddy -> (up-down, the buddy's own procedure).
struct Wrapped {
    HWND    updown;
    WNDPROC proc;
};
// buddy_proc is given only the buddy's handle, so this map is how it finds the control to step and
// the procedure to pass messages on to. A buddy has at most one entry.
std::map<HWND, Wrapped>& wrapped()
{
    static std::map<HWND, Wrapped> m;
    return m;
}

bool horizontal(HWND wnd) { return (win_style(wnd) & UDS_HORZ) != 0; }

// The buddy's text as a number (thousands separators allowed); false when
// it is not one.
bool read_buddy(HWND buddy, int* out)
{
    std::string t;
    for (char c : window_text(buddy))
        if (c != ',')
            t += c;
    // Every comma is dropped wherever it stands, so "1,234" reads as 1234 and "1,2" as 12.
    const char* p = t.c_str();
    while (*p == ' ')
        p++;
    // An empty or all-blank text is refused here; strtol would return 0 for it and leave nothing
    // behind to show the failure.
    if (!*p)
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long v = strtol(p, &end, 10);
    while (*end == ' ')
        end++;
    // Anything left after the number and its trailing blanks, as in "12x", makes the text invalid.
    // The INT limits matter where long is wider than int.
    if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *out = (int)v;
    return true;
}

void write_buddy(HWND wnd, UpDownState* st)
{
    if (!st->buddy || !(win_style(wnd) & UDS_SETBUDDYINT))
        return;
    // The magnitude is taken as long long because INT_MIN has no positive counterpart in int.
    std::string digits = std::to_string(std::abs((long long)st->pos));
    // Works from the right so that earlier insertions do not shift later ones: 1234567 has 7
    // digits, so commas go in at 4 and then at 1, giving 1,234,567. The sign is added afterwards,
    // or -123 would be grouped as "-,123".
    if (!(win_style(wnd) & UDS_NOTHOUSANDS))
        for (int i = (int)digits.size() - 3; i > 0; i -= 3)
            digits.insert((size_t)i, ",");
    if (st->pos < 0)
        digits.insert(0, "-");
    SetWindowTextA(st->buddy, digits.c_str());
}

int lo(const UpDownState* st) { return std::min(st->lower, st->upper); }
int hi(const UpDownState* st) { return std::max(st->lower, st->upper); }

// The position, refreshed from a buddy that shows it; `error` when the
// buddy's text is not a number in range.
int current(HWND wnd, UpDownState* st, bool* error)
{
    *error = false;
    // A valid text the user typed replaces the stored position. On a bad or out-of-range text the
    // last stored position is kept and returned along with the error.
    if (st->buddy && (win_style(wnd) & UDS_SETBUDDYINT)) {
        int v;
        if (read_buddy(st->buddy, &v) && v >= lo(st) && v <= hi(st))
            st->pos = v;
        else
            *error = true;
    }
    return st->pos;
}

// A positive delta moves towards upper, a negative one towards lower. The steps below depend on
// their order: the parent is asked before anything changes, and the new position is stored and
// shown before the scroll message goes out.
void step(HWND wnd, int delta)
{
    UpDownState* st = state_of<UpDownState>(wnd);
    if (!st)
        return;
    bool error;
    int pos = current(wnd, st, &error);
    NMUPDOWN nm = {};
    nm.iPos = pos;
    nm.iDelta = delta;
    if (notify_parent(wnd, &nm.hdr, UDN_DELTAPOS))
        return;   // the parent refused the step
    // The parent's handler may have destroyed the control, so the old pointer must not be used
    // after the notification.
    if (!(st = state_of<UpDownState>(wnd)))
        return;
    // With the initial range (lower 100, upper 0) dir is -1, so a delta of +1 at position 50 gives
    // 49.
    int dir = st->upper >= st->lower ? 1 : -1;
    int target = pos + dir * delta;
    if (target < lo(st) || target > hi(st)) {
        // Wrapping goes to the opposite end and drops the excess: in a range of 0 to 100, a step
        // of 5 from 98 reaches 103 and lands on 0. Without UDS_WRAP it stops at 100.
        if (win_style(wnd) & UDS_WRAP)
            target = target < lo(st) ? hi(st) : lo(st);
        else
            target = std::clamp(target, lo(st), hi(st));
    }
    // At a limit nothing changes and nothing is reported. After a read error the step goes on even
    // so, which replaces the buddy's unusable text with the position.
    if (target == st->pos && !error)
        return;
    st->pos = target;
    st->stepped = true;
    write_buddy(wnd, st);
    Window* w = win_get(wnd);
    if (w && w->parent)
        SendMessageA(w->parent, horizontal(wnd) ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_THUMBPOSITION, (WORD)target), (LPARAM)wnd);
}

LRESULT CALLBACK buddy_proc(HWND buddy, UINT msg, WPARAM wp, LPARAM lp)
{
    auto it = wrapped().find(buddy);
    if (it == wrapped().end())
        return DefWindowProcA(buddy, msg, wp, lp);
    // A copy, because the entry can vanish while a message is handled: the erase on WM_DESTROY
    // removes it, yet w.proc is still needed for the final call.
    Wrapped w = it->second;
    if (msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN) && IsWindow(w.updown)) {
        step(w.updown, wp == VK_UP ? 1 : -1);
        return 0;
    }
    // Key-up ends a keyboard step as releasing the button ends a mouse step. Both keys are
    // swallowed, so the buddy's own procedure does not see them.
    if (msg == WM_KEYUP && (wp == VK_UP || wp == VK_DOWN) && IsWindow(w.updown)) {
        Window* u = win_get(w.updown);
        if (u && u->parent)
            SendMessageA(u->parent, horizontal(w.updown) ? WM_HSCROLL : WM_VSCROLL,
                         MAKEWPARAM(SB_ENDSCROLL, 0), (LPARAM)w.updown);
        return 0;
    }
    if (msg == WM_DESTROY)
        wrapped().erase(buddy);
    return CallWindowProcA(w.proc, buddy, msg, wp, lp);
}

void unwrap(HWND buddy)
{
    auto it = wrapped().find(buddy);
    if (it == wrapped().end())
        return;
    // The procedure is put back only while buddy_proc is still the current one; if something else
    // was installed over it, that one stays in place.
    if (IsWindow(buddy) && (WNDPROC)GetWindowLongPtrA(buddy, GWLP_WNDPROC) == buddy_proc)
        SetWindowLongPtrA(buddy, GWLP_WNDPROC, (LONG_PTR)it->second.proc);
    wrapped().erase(it);
}

// Takes a buddy: its keys (UDS_ARROWKEYS) and its place (UDS_ALIGN*).
HWND set_buddy(HWND wnd, UpDownState* st, HWND buddy)
{
    HWND old = st->buddy;
    // Unwrapping comes first even when the same buddy is set again. Otherwise buddy_proc would be
    // saved as the buddy's own procedure and would call itself without end.
    if (old)
        unwrap(old);
    st->buddy = IsWindow(buddy) ? buddy : nullptr;
    if (!st->buddy)
        return old;
    DWORD style = win_style(wnd);
    if (style & UDS_ARROWKEYS) {
        auto proc = (WNDPROC)SetWindowLongPtrA(buddy, GWLP_WNDPROC, (LONG_PTR)buddy_proc);
        wrapped()[buddy] = Wrapped{wnd, proc};
    }
    Window* b = win_get(buddy);
    Window* u = win_get(wnd);
    // Both windows are placed in the same coordinates, which only works for siblings.
    if (b && u && (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) && b->parent == u->parent) {
        // A copy, since the first MoveWindow changes the buddy. The control takes its width out of
        // the buddy: with a buddy from 10 to 110 and a control 16 wide, UDS_ALIGNRIGHT leaves the
        // buddy 10 to 94 and puts the control at 94 to 110.
        RECT br = b->rect;
        int w = u->rect.right - u->rect.left;
        int h = br.bottom - br.top;
        if (style & UDS_ALIGNRIGHT) {
            MoveWindow(buddy, br.left, br.top, std::max<int>(br.right - br.left - w, 0), h, TRUE);
            MoveWindow(wnd, br.right - w, br.top, w, h, TRUE);
        } else {
            MoveWindow(buddy, br.left + w, br.top, std::max<int>(br.right - br.left - w, 0), h, TRUE);
            MoveWindow(wnd, br.left, br.top, w, h, TRUE);
        }
    }
    return old;
}

// The half that belongs to an arrow, used for both painting and hit testing so that they agree.
// For dir +1 it is the right or the top half. An odd pixel goes to the right or bottom one: width
// 17 splits into 8 and 9.
RECT half(HWND wnd, int dir)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    if (horizontal(wnd)) {
        int mid = rc.right / 2;
        return dir > 0 ? RECT{mid, 0, rc.right, rc.bottom} : RECT{0, 0, mid, rc.bottom};
    }
    int mid = rc.bottom / 2;
    return dir > 0 ? RECT{0, 0, rc.right, mid} : RECT{0, mid, rc.right, rc.bottom};
}

void paint(HWND wnd, UpDownState* st)
{
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    bool enabled = IsWindowEnabled(wnd) != 0;
    for (int dir : {1, -1}) {
        RECT r = half(wnd, dir);
        draw_button_face(p.dc, r, st->pressed == dir);
        Arrow a = horizontal(wnd) ? (dir > 0 ? Arrow::Right : Arrow::Left) : (dir > 0 ? Arrow::Up : Arrow::Down);
        draw_arrow(p.dc, r, a, enabled);
    }
}

// Takes long long so that a caller's value reaches the clamp unnarrowed; lo and hi put the bounds
// in order, as std::clamp requires.
int clamp_pos(const UpDownState* st, long long v)
{
    return (int)std::clamp<long long>(v, lo(st), hi(st));
}

}  // namespace

LRESULT CALLBACK updown_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    UpDownState* st = state_of<UpDownState>(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        if (win_style(wnd) & UDS_AUTOBUDDY) {
            Window* w = win_get(wnd);
            Window* p = w ? win_get(w->parent) : nullptr;
            if (p) {
                // The automatic buddy is the sibling just before this control in the parent's
                // child list; a first child gets none.
                auto it = std::find(p->children.begin(), p->children.end(), wnd);
                if (it != p->children.begin())
                    set_buddy(wnd, st, *(it - 1));
            }
        }
        return 0;
    case UDM_SETRANGE:
        // The words are signed 16-bit values, so 0xFFFF means -1. Upper is in the low word here,
        // whereas UDM_SETRANGE32 passes lower first, in wp.
        st->upper = (SHORT)LOWORD(lp);
        st->lower = (SHORT)HIWORD(lp);
        st->pos = clamp_pos(st, st->pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG((WORD)st->upper, (WORD)st->lower);
    case UDM_SETRANGE32:
        st->lower = (int)wp;
        st->upper = (int)lp;
        st->pos = clamp_pos(st, st->pos);
        return 0;
    case UDM_GETRANGE32:
        if (wp)
            *(int*)wp = st->lower;
        if (lp)
            *(int*)lp = st->upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int old = st->pos;
        st->pos = clamp_pos(st, msg == UDM_SETPOS ? (SHORT)LOWORD(lp) : (int)lp);
        write_buddy(wnd, st);
        return old;
    }
    case UDM_GETPOS: {
        bool error;
        int pos = current(wnd, st, &error);
        // The low word holds only 16 bits of the position, so 70000 comes back as 4464;
        // UDM_GETPOS32 returns it whole.
        return MAKELONG((WORD)pos, error ? 1 : 0);
    }
    case UDM_GETPOS32: {
        bool error;
        int pos = current(wnd, st, &error);
        if (lp)
            *(BOOL*)lp = error;
        return pos;
    }
    case UDM_SETBUDDY:
        return (LRESULT)set_buddy(wnd, st, (HWND)wp);
    case UDM_GETBUDDY:
        return (LRESULT)(IsWindow(st->buddy) ? st->buddy : nullptr);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(wnd))
            return 0;
        RECT up = half(wnd, 1);
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // A point outside the up half counts as the down arrow.
        st->pressed = PtInRect(&up, pt) ? 1 : -1;
        st->stepped = false;
        SetCapture(wnd);
        InvalidateRect(wnd, nullptr, TRUE);
        // The step comes last because the parent's handlers may destroy the control; st is not
        // touched afterwards.
        step(wnd, st->pressed);
        return 0;
    }
    case WM_LBUTTONUP:
        if (st->pressed) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler then
            // finds no press to cancel.
            st->pressed = 0;
            if (GetCapture() == wnd)
                ReleaseCapture();
            InvalidateRect(wnd, nullptr, TRUE);
            Window* w = win_get(wnd);
            // SB_ENDSCROLL is sent only if the press moved something, so a refused step or one
            // stuck at a limit ends silently.
            if (st->stepped && w && w->parent)
                SendMessageA(w->parent, horizontal(wnd) ? WM_HSCROLL : WM_VSCROLL,
                             MAKEWPARAM(SB_ENDSCROLL, (WORD)st->pos), (LPARAM)wnd);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window cancels the press without an SB_ENDSCROLL.
        if (st->pressed) {
            st->pressed = 0;
            InvalidateRect(wnd, nullptr, TRUE);
        }
        return 0;
    case WM_DESTROY:
        if (st->buddy)
            unwrap(st->buddy);
        return 0;
    case WM_PAINT:
        paint(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat
