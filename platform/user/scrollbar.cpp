// scrollbar.cpp - scroll bars: the SCROLLBAR control, the bar geometry
// lists share, the scroll calls on windows, and ScrollWindowEx.
//
// A bar is two arrows and a trough with a thumb whose length shows the
// page and whose place shows the position. The control never moves its
// own thumb for a click: it tells the parent (WM_VSCROLL / WM_HSCROLL)
// and the parent sets the position, as on the platform. A window's own
// bars only keep their values, since windows have no frame to draw them.
#include "controls_p.h"
#include "gdi/bitmap_p.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Rectangles are in the same coordinates as the bar passed to parts(). While thumb_shown is false,
// thumb stays an empty rectangle at zero and means nothing.
struct Parts {
    RECT up, down, thumb;   // arrows and thumb; the trough lies between the arrows
    bool thumb_shown;
};

// Both ends count: min 0 and max 99 give 100 positions.
int span(const ScrollValues& v) { return v.max - v.min + 1; }

// The one place that lays a bar out. scroll_hit, scroll_track and paint_scroll all go through it,
// so what is drawn and what a press lands on agree.
Parts parts(const RECT& bar, bool vertical, const ScrollValues& v)
{
    int len = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    // On a short bar each arrow shrinks to half the length at most, so the two never overlap; a
    // bar 20 pixels long has arrows of no more than 10.
    int arrow = std::min(scroll_size, len / 2);
    Parts p = {};
    if (vertical) {
        p.up = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
        p.down = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    } else {
        p.up = RECT{bar.left, bar.top, bar.left + arrow, bar.bottom};
        p.down = RECT{bar.right - arrow, bar.top, bar.right, bar.bottom};
    }
    int trough = len - 2 * arrow;
    int range = span(v);
    // A thumb needs more than one position, at least 8 pixels of trough, and a page that does not
    // already cover the range. A page of 0 means no page size is known, which still allows a
    // thumb.
    p.thumb_shown = range > 1 && trough >= 8 && (v.page == 0 || (int)v.page < range);
    if (!p.thumb_shown)
        return p;
    // With trough 100 and range 100, a page of 25 gives a 25 pixel thumb, while a page of 5 is
    // raised to the minimum of 8. The product is taken in long long because trough times page can
    // exceed an int.
    int thumb = v.page ? std::max(8, (int)((long long)trough * v.page / range)) : std::min(scroll_size, trough);
    // The steps between the first and the last position scroll_clamp allows: range 100 with page
    // 25 gives 75, with no page 99. At least 1, since it is divided by below.
    int travel = std::max(range - (v.page ? (int)v.page : 1), 1);
    int at = (int)((long long)(trough - thumb) * (std::clamp(v.pos, v.min, v.max) - v.min) / travel);
    // The position was limited only to min..max, not by the page. With trough 100, thumb 25 and
    // travel 75, position 90 would start at 90 and stick out of the trough; it is pulled back to
    // 75.
    at = std::clamp(at, 0, trough - thumb);
    int start = arrow + at;
    if (vertical)
        p.thumb = RECT{bar.left, bar.top + start, bar.right, bar.top + start + thumb};
    else
        p.thumb = RECT{bar.left + start, bar.top, bar.left + start + thumb, bar.bottom};
    return p;
}

struct ScrollState : ControlBase {
    ScrollValues v;
    bool tracking = false;   // a press is held
    // The SB_ code scroll_hit answered for the press, or -1 before the first one.
    int  hit = -1;           // what it pressed
    int  grab = 0;           // [pixels] from the thumb's start to the press
    bool focused = false;
    ScrollState() { v.max = 0; }   // a control starts with an empty range
};

bool vertical_of(HWND wnd) { return (win_style(wnd) & SBS_VERT) != 0; }

// The parent runs its handler before this returns and may move or destroy the bar, so callers
// should not rely on their state pointer afterwards. The position travels in a 16-bit word: 70000
// arrives as 4464, and the full value is read from nTrackPos with SBM_GETSCROLLINFO.
void tell(HWND wnd, int code, int pos = 0)
{
    Window* w = win_get(wnd);
    if (!w || !w->parent)
        return;
    SendMessageA(w->parent, vertical_of(wnd) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM((WORD)code, (WORD)pos), (LPARAM)wnd);
}

// SBM_SETSCROLLINFO's work on a bar's values; answers the position.
int set_info(ScrollValues& v, const SCROLLINFO& si)
{
    // The range goes first because the page is limited by it, and the position by both. A maximum
    // below the minimum collapses to a single position.
    if (si.fMask & SIF_RANGE) {
        v.min = si.nMin;
        v.max = std::max(si.nMax, si.nMin);
    }
    if (si.fMask & SIF_PAGE)
        v.page = std::min<UINT>(si.nPage, (UINT)span(v));
    if (si.fMask & SIF_POS)
        v.pos = si.nPos;
    // Done even when no position was given, since a new range or page can leave the old one out of
    // reach: at position 90, shrinking 0..99 with page 10 to 0..50 moves it to 41. SIF_TRACKPOS is
    // not handled here; callers store it themselves.
    v.pos = scroll_clamp(v, v.pos);
    return v.pos;
}

// Fills only the fields fMask asks for; the others keep what the caller had in them.
void get_info(const ScrollValues& v, SCROLLINFO& si)
{
    if (si.fMask & SIF_RANGE) {
        si.nMin = v.min;
        si.nMax = v.max;
    }
    if (si.fMask & SIF_PAGE)
        si.nPage = v.page;
    if (si.fMask & SIF_POS)
        si.nPos = v.pos;
    if (si.fMask & SIF_TRACKPOS)
        si.nTrackPos = v.track;
}

void paint(HWND wnd, ScrollState* st)
{
    ControlPaint p(wnd);
    if (p.dc)
        paint_scroll(p.dc, p.rc, vertical_of(wnd), st->v, IsWindowEnabled(wnd) != 0);
}

// One table serves both directions because the platform gives SB_LINEUP and SB_LINELEFT, and the
// other pairs, the same values. Other keys answer -1, as 0 is SB_LINEUP.
int key_code(WPARAM vk)
{
    switch (vk) {
    case VK_UP: case VK_LEFT: return SB_LINEUP;
    case VK_DOWN: case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    }
    return -1;
}

}  // namespace

// The last position is the one that puts the page's end on max: 0..99 with page 10 stops at 90.
// Pages 0 and 1 both let the position reach max.
int scroll_clamp(const ScrollValues& v, int pos)
{
    int hi = v.max - std::max((int)v.page - 1, 0);
    // A range set without a page can leave the old page larger than the range: 0..5 with page 10
    // makes hi -4. Raising it to min keeps the bounds in the order std::clamp requires, so the
    // position becomes 0.
    return std::clamp(pos, v.min, std::max(hi, v.min));
}

// Answers the SB_ code for the part under the point, or -1 outside the bar and in a trough without
// a thumb.
int scroll_hit(const RECT& bar, bool vertical, const ScrollValues& v, POINT pt)
{
    if (!PtInRect(&bar, pt))
        return -1;
    Parts p = parts(bar, vertical, v);
    if (PtInRect(&p.up, pt))
        return SB_LINEUP;
    if (PtInRect(&p.down, pt))
        return SB_LINEDOWN;
    // Tested after the arrows, so they still answer when there is no thumb.
    if (!p.thumb_shown)
        return -1;
    if (PtInRect(&p.thumb, pt))
        return SB_THUMBTRACK;
    int at = vertical ? pt.y : pt.x, thumb = vertical ? p.thumb.top : p.thumb.left;
    return at < thumb ? SB_PAGEUP : SB_PAGEDOWN;
}

// The inverse of parts(): from a pointer place to the position whose thumb would lie there. `grab`
// is taken off so that the thumb keeps its place under the pointer instead of jumping its start to
// it.
int scroll_track(const RECT& bar, bool vertical, const ScrollValues& v, POINT pt, int grab)
{
    Parts p = parts(bar, vertical, v);
    if (!p.thumb_shown)
        return v.pos;
    int len = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int arrow = vertical ? p.up.bottom - p.up.top : p.up.right - p.up.left;
    int thumb = vertical ? p.thumb.bottom - p.thumb.top : p.thumb.right - p.thumb.left;
    // Here the room the thumb's start can move in, with the thumb's own length already taken off,
    // unlike `trough` in parts().
    int trough = len - 2 * arrow - thumb;
    int at = (vertical ? pt.y - bar.top : pt.x - bar.left) - arrow - grab;
    int travel = std::max(span(v) - (v.page ? (int)v.page : 1), 1);
    // With 150 pixels of room and a travel of 75, a thumb start 50 pixels in gives min + 25. A
    // pointer dragged past either end stays at that end, and a thumb that fills the trough leaves
    // no room, which would otherwise divide by zero.
    int pos = v.min + (trough > 0 ? (int)((long long)std::clamp(at, 0, trough) * travel / trough) : 0);
    return scroll_clamp(v, pos);
}

void paint_scroll(HDC dc, const RECT& bar, bool vertical, const ScrollValues& v, bool enabled)
{
    fill_sys(dc, bar, COLOR_SCROLLBAR);
    Parts p = parts(bar, vertical, v);
    // A disabled bar and one with nothing to scroll look the same: arrows drawn as not live, and
    // no thumb.
    bool live = enabled && p.thumb_shown;
    draw_button_face(dc, p.up, false);
    draw_button_face(dc, p.down, false);
    draw_arrow(dc, p.up, vertical ? Arrow::Up : Arrow::Left, live);
    draw_arrow(dc, p.down, vertical ? Arrow::Down : Arrow::Right, live);
    if (live)
        draw_button_face(dc, p.thumb, false);
}

LRESULT CALLBACK scrollbar_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ScrollState* st = state_of<ScrollState>(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_GETDLGCODE:
        // In a dialog this keeps the arrow keys coming here as WM_KEYDOWN instead of moving the
        // focus between controls.
        return DLGC_WANTARROWS;
    // Answers the position before the change, whereas SBM_SETSCROLLINFO answers the one after it.
    // The parent is not told of positions set by message.
    case SBM_SETPOS: {
        int old = st->v.pos;
        st->v.pos = scroll_clamp(st->v, (int)wp);
        if (lp)
            InvalidateRect(wnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETPOS:
        return st->v.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = st->v.pos;
        SCROLLINFO si = {sizeof si, SIF_RANGE, (int)wp, (int)lp, 0, 0, 0};
        // Goes through set_info so that the position is brought into the new range as well.
        set_info(st->v, si);
        if (msg == SBM_SETRANGEREDRAW)
            InvalidateRect(wnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETRANGE:
        if (wp)
            *(int*)wp = st->v.min;
        if (lp)
            *(int*)lp = st->v.max;
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* si = (const SCROLLINFO*)lp;
        if (!si)
            return st->v.pos;
        int pos = set_info(st->v, *si);
        if (si->fMask & SIF_TRACKPOS)
            st->v.track = si->nTrackPos;
        if (wp)
            InvalidateRect(wnd, nullptr, TRUE);
        return pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = (SCROLLINFO*)lp;
        if (!si)
            return FALSE;
        get_info(st->v, *si);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        RECT rc;
        GetClientRect(wnd, &rc);
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        bool vertical = vertical_of(wnd);
        int hit = scroll_hit(rc, vertical, st->v, pt);
        if (hit < 0 || !IsWindowEnabled(wnd))
            return 0;
        if (win_style(wnd) & WS_TABSTOP)
            SetFocus(wnd);
        // SetFocus sends messages whose handlers may destroy the bar, so the state is looked up
        // again before it is written to.
        if (!(st = state_of<ScrollState>(wnd)))
            return 0;
        st->tracking = true;
        st->hit = hit;
        // The capture keeps the moves and the release coming here when the pointer leaves the bar.
        SetCapture(wnd);
        if (hit == SB_THUMBTRACK) {
            Parts p = parts(rc, vertical, st->v);
            st->grab = vertical ? pt.y - p.thumb.top : pt.x - p.thumb.left;
            // A press on the thumb tells the parent nothing yet. Starting from the current
            // position means the first message comes only when a move reaches a different one.
            st->v.track = st->v.pos;
        } else {
            tell(wnd, hit);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->tracking && st->hit == SB_THUMBTRACK) {
            RECT rc;
            GetClientRect(wnd, &rc);
            POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            int track = scroll_track(rc, vertical_of(wnd), st->v, pt, st->grab);
            if (track != st->v.track) {
                // Stored before the parent is told, so a handler that asks for nTrackPos gets the
                // new value.
                st->v.track = track;
                tell(wnd, SB_THUMBTRACK, track);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (st->tracking) {
            // Cleared before the capture is let go, so that messages sent during the release find
            // the press already over.
            st->tracking = false;
            if (GetCapture() == wnd)
                ReleaseCapture();
            // A drag ends with the last tracked position; then every kind of press, arrows and
            // trough included, ends with SB_ENDSCROLL.
            if (st->hit == SB_THUMBTRACK)
                tell(wnd, SB_THUMBPOSITION, st->v.track);
            tell(wnd, SB_ENDSCROLL);
        }
        return 0;
    // When another window takes the capture during a press, the press is dropped, and a later
    // button release sends the parent nothing.
    case WM_CAPTURECHANGED:
        st->tracking = false;
        return 0;
    case WM_KEYDOWN:
        if (int code = key_code(wp); code >= 0)
            tell(wnd, code);
        return 0;
    case WM_KEYUP:
        if (key_code(wp) >= 0)
            tell(wnd, SB_ENDSCROLL);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = msg == WM_SETFOCUS;
        return 0;
    case WM_PAINT:
        paint(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat

using namespace plat;

namespace {

// A window's own bar, or null (SB_CTL and bad arguments).
ScrollValues* own_bar(HWND wnd, int bar)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (ScrollValues*)nullptr);
    if (bar != SB_HORZ && bar != SB_VERT)
        return user_fail(ERROR_INVALID_PARAMETER, (ScrollValues*)nullptr);
    // SB_HORZ is 0 and SB_VERT is 1, so the bar number is the index. The pointer leads into the
    // window's own record and must not outlive it.
    return &w->scroll[bar];
}

}  // namespace

// With SB_CTL the handle is the scroll bar control itself. For a window's own bar `redraw` has no
// effect. Answers the position after limiting, which can differ from the one asked for.
int SetScrollInfo(HWND wnd, int bar, LPCSCROLLINFO si, BOOL redraw)
{
    if (!si)
        return 0;
    if (bar == SB_CTL)
        return (int)SendMessageA(wnd, SBM_SETSCROLLINFO, redraw, (LPARAM)si);
    ScrollValues* v = own_bar(wnd, bar);
    if (!v)
        return 0;
    if (si->fMask & SIF_TRACKPOS)
        v->track = si->nTrackPos;
    return set_info(*v, *si);
}

BOOL GetScrollInfo(HWND wnd, int bar, LPSCROLLINFO si)
{
    if (!si)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    if (bar == SB_CTL)
        return (BOOL)SendMessageA(wnd, SBM_GETSCROLLINFO, 0, (LPARAM)si);
    ScrollValues* v = own_bar(wnd, bar);
    if (!v)
        return FALSE;
    get_info(*v, *si);
    return TRUE;
}

// Unlike SetScrollInfo, this answers the position before the change.
int SetScrollPos(HWND wnd, int bar, int pos, BOOL redraw)
{
    if (bar == SB_CTL)
        return (int)SendMessageA(wnd, SBM_SETPOS, (WPARAM)pos, redraw);
    ScrollValues* v = own_bar(wnd, bar);
    if (!v)
        return 0;
    int old = v->pos;
    v->pos = scroll_clamp(*v, pos);
    return old;
}

int GetScrollPos(HWND wnd, int bar)
{
    if (bar == SB_CTL)
        return (int)SendMessageA(wnd, SBM_GETPOS, 0, 0);
    ScrollValues* v = own_bar(wnd, bar);
    return v ? v->pos : 0;
}

BOOL SetScrollRange(HWND wnd, int bar, int min, int max, BOOL redraw)
{
    SCROLLINFO si = {sizeof si, SIF_RANGE, min, max, 0, 0, 0};
    if (bar == SB_CTL) {
        // Checked up front because the message answers a position, from which a bad handle could
        // not be told.
        if (!win_get(wnd))
            return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
        SendMessageA(wnd, SBM_SETSCROLLINFO, redraw, (LPARAM)&si);
        return TRUE;
    }
    ScrollValues* v = own_bar(wnd, bar);
    if (!v)
        return FALSE;
    set_info(*v, si);
    return TRUE;
}

BOOL GetScrollRange(HWND wnd, int bar, LPINT min, LPINT max)
{
    SCROLLINFO si = {sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(wnd, bar, &si))
        return FALSE;
    if (min)
        *min = si.nMin;
    if (max)
        *max = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND wnd, int bar, BOOL show)
{
    if (!win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (bar == SB_CTL)
        ShowWindow(wnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
}

namespace {

// Moves the surface's pixels of `dest` - dx, dy to `dest` row by row, as a
// copy through a context would, without converting each pixel; false for
// a surface this cannot do (1 bit, or `dest` outside it).
bool move_surface_pixels(Window* w, const RECT& dest, int dx, int dy)
{
    // Only depths of whole bytes per pixel are moved here, and both the target and the place it is
    // read from must lie inside the surface; otherwise the caller copies through contexts.
    Bitmap* bm = w->surface;
    if (!bm || (bm->bpp != 32 && bm->bpp != 8) || dest.left < 0 || dest.top < 0 ||
        dest.right > bm->width || dest.bottom > bm->height || dest.left - dx < 0 ||
        dest.right - dx > bm->width || dest.top - dy < 0 || dest.bottom - dy > bm->height)
        return false;
    size_t bytes = (size_t)bm->bpp / 8, n = (size_t)(dest.right - dest.left) * bytes;
    // rows in the order that reads each source row before it is written over
    int step = dy > 0 ? -1 : 1, y = dy > 0 ? dest.bottom - 1 : dest.top;
    // When dy is 0 each row is moved within itself, so source and target can overlap; memmove
    // allows that where memcpy would not.
    for (int k = dest.top; k < dest.bottom; k++, y += step)
        memmove(bm->row8(y) + (size_t)dest.left * bytes, bm->row8(y - dy) + (size_t)(dest.left - dx) * bytes, n);
    return true;
}

}  // namespace

int ScrollWindowEx(HWND wnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_rgn,
                   LPRECT update_rc, UINT flags)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, ERROR);
    RECT client = win_client_rect(w);
    RECT area = scroll ? *scroll : client, limit = clip ? *clip : client;
    IntersectRect(&area, &area, &client);
    IntersectRect(&limit, &limit, &client);
    // the pixels: what lies in the area moves by (dx, dy), kept within `limit`
    RECT moved = area;
    OffsetRect(&moved, dx, dy);
    RECT dest;
    IntersectRect(&dest, &moved, &limit);
    // Pixels that would leave the area are dropped. For an area of rows 0..100 and dy -10, the
    // moved rows are -10..90 and dest is 0..90, which leaves rows 90..100 uncovered.
    IntersectRect(&dest, &dest, &area);
    if (!IsRectEmpty(&dest) && move_surface_pixels(w, dest, dx, dy)) {
        // moved in place
    } else if (HDC dc = GetDC(wnd)) {
        if (!IsRectEmpty(&dest)) {
            int cx = dest.right - dest.left, cy = dest.bottom - dest.top;
            // Copied out to a bitmap and back, so that overlapping source and target cannot spoil
            // each other.
            HDC mem = CreateCompatibleDC(dc);
            HBITMAP copy = CreateCompatibleBitmap(dc, cx, cy);
            HGDIOBJ old = SelectObject(mem, copy);
            BitBlt(mem, 0, 0, cx, cy, dc, dest.left - dx, dest.top - dy, SRCCOPY);
            BitBlt(dc, dest.left, dest.top, cx, cy, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteObject(copy);
            DeleteDC(mem);
        }
        ReleaseDC(wnd, dc);
    }
    // what was due for painting in the area moves along
    std::vector<RECT> due;
    // Each due rectangle is cut to the area before and after the shift: with dy -10, due rows
    // 20..30 become 10..20. Parts outside the area stay due where they are.
    for (RECT r : w->update) {
        RECT in;
        if (IntersectRect(&in, &r, &area)) {
            OffsetRect(&in, dx, dy);
            if (IntersectRect(&in, &in, &area))
                due.push_back(in);
        }
    }
    // The old entries must go before the shifted ones are added; the other way round this would
    // remove the shifted ones too.
    w->update = rects_combine(w->update, std::vector<RECT>{area}, RGN_DIFF);
    w->update = rects_combine(w->update, due, RGN_OR);
    // uncovered: the part of area (within limit) no moved pixel reached
    std::vector<RECT> uncovered = rects_combine(std::vector<RECT>{area}, std::vector<RECT>{dest}, RGN_DIFF);
    uncovered = rects_intersect_rect(uncovered, limit);
    if (flags & SW_SCROLLCHILDREN) {
        // Walks a copy, looking each child up again, because moving a child can run handlers that
        // change the list or destroy windows.
        for (HWND c : std::vector<HWND>(w->children)) {
            Window* cw = win_get(c);
            if (!cw)
                continue;
            RECT cr = cw->rect, in;
            // Without a scroll rectangle every child moves; with one, only children that touch the
            // area, and those move whole.
            if (!scroll || IntersectRect(&in, &cr, &area))
                SetWindowPos(c, nullptr, cr.left + dx, cr.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Handlers run while the children moved may have destroyed this window.
    if (!(w = win_get(wnd)))
        return ERROR;
    // The region and the bounds are filled in whether or not SW_INVALIDATE is set, so a caller can
    // do its own repainting from them.
    if (update_rgn)
        if (Region* r = handle_as<Region>(update_rgn, Kind::Region))
            r->rects = uncovered;
    if (update_rc)
        *update_rc = rects_bounds(uncovered);
    if (flags & SW_INVALIDATE) {
        for (const RECT& r : uncovered)
            InvalidateRect(wnd, &r, (flags & SW_ERASE) != 0);
    }
    return rects_complexity(uncovered);
}

BOOL ScrollWindow(HWND wnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    // Children move along only when the whole client area scrolls.
    UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    // ERROR is 0 and NULLREGION is 1, so a scroll that uncovers nothing still counts as success.
    return ScrollWindowEx(wnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
