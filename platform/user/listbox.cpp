// listbox.cpp - the LISTBOX class, and the list core it shares with the
// combo box: items, selection, scrolling, hit testing and painting.
//
// LB_ messages change the list silently; clicks and keys change it as the
// user does and report LBN_SELCHANGE (with LBS_NOTIFY). A list with
// WS_VSCROLL whose items do not all fit draws a bar at its right, which
// takes clicks like a scroll bar control would and scrolls the list.
#include "controls_p.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace plat {

// {==== list core
int ListCore::add(const std::string& text)
{
    int at = count();
    // Goes before the first item that is greater, ignoring case, so equal texts keep the order in
    // which they were added: "b" added to a, b, c lands at 2. An unsorted list appends.
    if (sorted)
        for (int i = 0; i < count(); i++)
            if (strcasecmp(text.c_str(), items[(size_t)i].text.c_str()) < 0) {
                at = i;
                break;
            }
    return insert(at, text);
}

int ListCore::insert(int at, const std::string& text)
{
    // Any index out of range means the end. A sorted list is not put in order here; only add()
    // looks for the right place.
    if (at < 0 || at > count())
        at = count();
    items.insert(items.begin() + at, ListItem{text});
    // The current item stays the same one: with cur 2, an insert at 2 or before makes it 3. An
    // empty cur of -1 is never moved.
    if (cur >= at)
        cur++;
    return at;
}

bool ListCore::remove(int i)
{
    if (!valid(i))
        return false;
    items.erase(items.begin() + i);
    // Removing the current item leaves none current; removing an earlier one shifts the index, so
    // cur 4 becomes 3 when item 2 goes.
    if (cur == i)
        cur = -1;
    else if (cur > i)
        cur--;
    // top may have pointed at the item just removed from the end. An empty list gets 0.
    top = std::clamp(top, 0, std::max(count() - 1, 0));
    return true;
}

int ListCore::find(int start, const std::string& text, bool exact) const
{
    int n = count();
    if (start < -1 || start >= n)
        start = -1;
    // Looks after `start` first, wraps round and tries `start` itself last: with 4 items and start
    // 2 the order is 3, 0, 1, 2. A start of -1 gives 0 to 3. In an empty list the loop does not
    // run, so there is no division by zero.
    for (int k = 1; k <= n; k++) {
        int i = (start + k) % n;
        const std::string& t = items[(size_t)i].text;
        bool hit = exact ? strcasecmp(t.c_str(), text.c_str()) == 0
                         : strncasecmp(t.c_str(), text.c_str(), text.size()) == 0;
        if (hit)
            return i;
    }
    return -1;
}

LRESULT ListCore::text(int i, LPSTR buf) const
{
    if (!valid(i))
        return -1;
    const std::string& t = items[(size_t)i].text;
    // Without a buffer only the length is answered, which is how LB_GETTEXTLEN uses it.
    if (buf)
        memcpy(buf, t.c_str(), t.size() + 1);   // the caller's buffer holds GETTEXTLEN + 1
    return (LRESULT)t.size();
}

// A height set by the program wins over the font's; 0 stands for none set.
int ListCore::height(HFONT font) const { return item_h > 0 ? item_h : font_height(font) + 2; }

int ListCore::visible(const RECT& area, HFONT font) const
{
    // Whole items only, and at least 1: an area 100 high with items of 15 shows 6.
    return std::max<int>((area.bottom - area.top) / height(font), 1);
}

void ListCore::show(int i, const RECT& area, HFONT font)
{
    // An index of -1 is ignored, so callers may pass cur without testing it.
    if (!valid(i))
        return;
    int v = visible(area, font);
    if (i < top)
        top = i;
    else if (i >= top + v)
        top = i - v + 1;
    top = std::clamp(top, 0, std::max(count() - 1, 0));
}

int ListCore::at(const RECT& area, HFONT font, POINT pt) const
{
    if (!PtInRect(&area, pt))
        return -1;
    // An item cut off at the bottom can still be hit; the space below the last item answers -1.
    int i = top + (pt.y - area.top) / height(font);
    return valid(i) ? i : -1;
}

namespace {

bool needs_bar(RECT area, const ListCore& list, HFONT font, bool bar)
{
    // The bar takes width only, so the answer is the same for the full area and for the area
    // without the bar. Callers rely on that when they pass either.
    return bar && list.count() > list.visible(area, font);
}

RECT bar_rect(RECT area) { return RECT{area.right - scroll_size, area.top, area.right, area.bottom}; }

ScrollValues bar_values(const ListCore& list, const RECT& area, HFONT font)
{
    ScrollValues v;
    v.min = 0;
    // The range is inclusive and the page is part of it, as in Windows scroll bars: 20 items with
    // 6 visible give max 19, and the last useful position is 19 - 6 + 1 = 14.
    v.max = std::max(list.count() - 1, 0);
    v.page = (UINT)list.visible(area, font);
    v.pos = list.top;
    return v;
}

}  // namespace

// The one place where the bar's width is taken off. Painting, hit testing and item rectangles all
// go through it, so they agree on where items end.
RECT list_items_area(RECT area, const ListCore& list, HFONT font, bool bar)
{
    if (needs_bar(area, list, font, bar))
        area.right -= scroll_size;
    return area;
}

void paint_list(HDC dc, RECT area, const ListCore& list, HFONT font, bool focused, bool enabled,
                bool multiple, bool bar)
{
    RECT items = list_items_area(area, list, font, bar);
    fill_sys(dc, area, COLOR_WINDOW);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    int h = list.height(font);
    for (int i = list.top; i < list.count(); i++) {
        int y = items.top + (i - list.top) * h;
        if (y >= items.bottom)
            break;
        // The last row is cut at the area's edge so that its highlight does not run over what lies
        // below.
        RECT r = {items.left, y, items.right, std::min<LONG>(y + h, items.bottom)};
        // A list with multiple selection keeps a flag in each item; otherwise cur alone is the
        // selection and the flags are ignored.
        bool sel = multiple ? list.items[(size_t)i].selected : i == list.cur;
        if (sel)
            fill_sys(dc, r, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT tr = {r.left + 2, r.top, r.right - 1, r.bottom};
        const std::string& t = list.items[(size_t)i].text;
        DrawTextA(dc, t.c_str(), (int)t.size(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The focus frame follows cur, which in a multiple selection list may be an item that is
        // not selected.
        if (focused && i == list.cur)
            DrawFocusRect(dc, &r);
    }
    // The font has to be out of the device context again before its owner may delete it.
    SelectObject(dc, old);
    if (needs_bar(area, list, font, bar))
        paint_scroll(dc, bar_rect(area), true, bar_values(list, items, font), enabled);
}
// }====

namespace {

// The ListCore is the part the combo box shares; what is added here serves only a list that is a
// window of its own.
struct ListState : ControlBase {
    ListCore list;
    bool focused = false;
    int  anchor = -1;   // extended selection: where Shift ranges start
    bool scrolling = false;   // a press on the bar is held
    int  grab = 0;
};

// True for both styles of multiple selection; user_select tells them apart.
bool multiple(HWND wnd) { return (win_style(wnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool notifies(HWND wnd) { return (win_style(wnd) & LBS_NOTIFY) != 0; }
bool has_bar(HWND wnd) { return (win_style(wnd) & WS_VSCROLL) != 0; }

RECT inner(HWND wnd) { return inside_border(wnd); }

RECT items_area(HWND wnd, const ListState* st)
{
    return list_items_area(inner(wnd), st->list, control_font(wnd), has_bar(wnd));
}

// The user's choice of item `i`: the selection moves (and, in a list of
// several, the item alone is chosen, toggled or ranged) and the parent
// hears of it.
void user_select(HWND wnd, ListState* st, int i, bool toggle, bool range)
{
    ListCore& l = st->list;
    if (!l.valid(i))
        return;
    bool changed = false;
    if (!multiple(wnd)) {
        // Choosing the current item again changes nothing, and the parent then hears nothing.
        changed = l.cur != i;
        l.cur = i;
    } else {
        bool extended = (win_style(wnd) & LBS_EXTENDEDSEL) != 0;
        // Without the extended style every choice toggles its item; with it, only Ctrl or the
        // space key does.
        if (!extended || toggle) {
            l.items[(size_t)i].selected = !l.items[(size_t)i].selected;
            changed = true;
        } else {
            // Selects everything between anchor and item, in either direction, and clears the
            // rest: anchor 5 and item 2 select 2 to 5. Without Shift, or with an anchor that is no
            // longer valid, the range is the item alone.
            int a = range && l.valid(st->anchor) ? st->anchor : i;
            for (int k = 0; k < l.count(); k++) {
                bool sel = k >= std::min(a, i) && k <= std::max(a, i);
                changed |= l.items[(size_t)k].selected != sel;
                l.items[(size_t)k].selected = sel;
            }
        }
        // A Shift choice leaves the anchor alone, so the next one stretches or shrinks the range
        // from the same end.
        if (!range)
            st->anchor = i;
        changed |= l.cur != i;
        l.cur = i;
    }
    l.show(i, items_area(wnd, st), control_font(wnd));
    InvalidateRect(wnd, nullptr, TRUE);
    // Comes last, when selection, scrolling and repaint are settled, because the parent's handler
    // may query the list or change it. Nothing here touches the state afterwards.
    if (changed && notifies(wnd))
        notify_command(wnd, LBN_SELCHANGE);
}

void paint(HWND wnd, ListState* st)
{
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    fill_sys(p.dc, p.rc, COLOR_WINDOW);
    paint_border(wnd, p.dc);
    paint_list(p.dc, inner(wnd), st->list, control_font(wnd), st->focused, IsWindowEnabled(wnd) != 0,
               multiple(wnd), has_bar(wnd));
}

LRESULT list_message(HWND wnd, ListState* st, UINT msg, WPARAM wp, LPARAM lp)
{
    ListCore& l = st->list;
    int i = (int)wp;
    // The argument is evaluated before the call, so the list has already changed when the repaint
    // is requested.
    auto changed = [&](LRESULT r) {
        InvalidateRect(wnd, nullptr, TRUE);
        return r;
    };
    switch (msg) {
    case LB_ADDSTRING:
        return changed(l.add(lp ? (LPCSTR)lp : ""));
    case LB_INSERTSTRING:
        // Past the end is an error here, although insert() would append. A negative index gets
        // through and does append, which is the documented use of -1.
        if (i > l.count())
            return LB_ERR;
        return changed(l.insert(i, lp ? (LPCSTR)lp : ""));
    case LB_DELETESTRING:
        return l.remove(i) ? changed(l.count()) : LB_ERR;
    case LB_RESETCONTENT:
        // The item data goes with the items. A set item height and the sort order remain.
        l.items.clear();
        l.cur = -1;
        l.top = 0;
        return changed(0);
    case LB_GETCOUNT:
        return l.count();
    case LB_GETTEXT:
        return l.text(i, (LPSTR)lp);
    case LB_GETTEXTLEN:
        return l.text(i, nullptr);
    case LB_GETITEMDATA:
        return l.valid(i) ? l.items[(size_t)i].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!l.valid(i))
            return LB_ERR;
        l.items[(size_t)i].data = lp;
        return TRUE;
    case LB_GETCURSEL:
        if (multiple(wnd))
            return l.cur;
        return l.cur;
    case LB_SETCURSEL:
        if (multiple(wnd))
            return LB_ERR;
        // An invalid index, -1 included, clears the selection, and the answer is then LB_ERR even
        // when clearing was intended.
        l.cur = l.valid(i) ? i : -1;
        l.show(l.cur, items_area(wnd, st), control_font(wnd));
        changed(0);
        return l.cur >= 0 ? l.cur : LB_ERR;
    case LB_SETSEL: {
        // wParam the state, lParam the item (-1: all)
        if (!multiple(wnd))
            return LB_ERR;
        int item = (int)lp;
        if (item == -1) {
            for (ListItem& it : l.items)
                it.selected = wp != 0;
        } else if (l.valid(item)) {
            l.items[(size_t)item].selected = wp != 0;
        } else {
            return LB_ERR;
        }
        return changed(0);
    }
    case LB_GETSEL:
        if (!l.valid(i))
            return LB_ERR;
        return multiple(wnd) ? l.items[(size_t)i].selected : i == l.cur;
    case LB_GETSELCOUNT:
        if (!multiple(wnd))
            return LB_ERR;
        return std::count_if(l.items.begin(), l.items.end(), [](const ListItem& it) { return it.selected; });
    case LB_GETSELITEMS: {
        if (!multiple(wnd))
            return LB_ERR;
        int n = 0;
        // wParam is the number of ints the caller's array holds; filling stops there. The answer
        // is how many were written, in ascending order.
        for (int k = 0; k < l.count() && n < i; k++)
            if (l.items[(size_t)k].selected)
                ((int*)lp)[n++] = k;
        return n;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return l.find(i, lp ? (LPCSTR)lp : "", msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        // Searches by prefix, beginning after the given item; -1 searches from the top.
        int at = l.find(i, lp ? (LPCSTR)lp : "", false);
        if (at < 0 || multiple(wnd))
            return LB_ERR;
        l.cur = at;
        l.show(at, items_area(wnd, st), control_font(wnd));
        return changed(at);
    }
    case LB_GETTOPINDEX:
        return l.top;
    case LB_SETTOPINDEX:
        // An empty list accepts 0, so resetting the scroll position does not fail there.
        if (!l.valid(i) && !(i == 0 && l.count() == 0))
            return LB_ERR;
        l.top = i;
        return changed(0);
    case LB_GETCARETINDEX:
        return l.cur;
    case LB_SETCARETINDEX:
        if (!l.valid(i))
            return LB_ERR;
        // In a single selection list cur is the selection itself, so the call succeeds there
        // without moving anything.
        if (multiple(wnd))
            l.cur = i;
        return changed(0);
    case LB_GETITEMHEIGHT:
        return l.height(control_font(wnd));
    case LB_SETITEMHEIGHT:
        // 0 is refused because item_h uses it to mean the font's height.
        if (LOWORD(lp) == 0 || LOWORD(lp) > 255)
            return LB_ERR;
        l.item_h = LOWORD(lp);
        return changed(0);
    case LB_GETITEMRECT: {
        if (!l.valid(i) || !lp)
            return LB_ERR;
        RECT a = items_area(wnd, st);
        int h = l.height(control_font(wnd));
        *(RECT*)lp = RECT{a.left, a.top + (i - l.top) * h, a.right, a.top + (i - l.top + 1) * h};
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        RECT a = items_area(wnd, st);
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        int at = l.at(a, control_font(wnd), pt);
        // The high word says whether the point was on an item: 0 for a hit, 1 for a miss with the
        // nearest index in the low word. With top 2 and 10 items, a point beside the list five
        // rows down gives 7 and 1.
        if (at >= 0)
            return MAKELONG(at, 0);
        int below = std::clamp(l.top + (pt.y - a.top) / l.height(control_font(wnd)), 0,
                               std::max(l.count() - 1, 0));
        return MAKELONG(below, 1);
    }
    }
    return LB_ERR;
}

// A press on the list's own scroll bar; answers whether it was there.
bool bar_press(HWND wnd, ListState* st, POINT pt)
{
    // Runs before the item hit test on every press. Arrows and page areas scroll once; any other
    // part of the bar starts a drag that lasts until the button is released.
    RECT in = inner(wnd);
    HFONT font = control_font(wnd);
    if (!has_bar(wnd) || st->list.count() <= st->list.visible(in, font))
        return false;
    RECT bar = bar_rect(in), items = list_items_area(in, st->list, font, true);
    ScrollValues v = bar_values(st->list, items, font);
    int hit = scroll_hit(bar, true, v, pt);
    if (hit < 0)
        return false;
    int page = st->list.visible(items, font);
    int top = st->list.top;
    if (hit == SB_LINEUP)
        top--;
    else if (hit == SB_LINEDOWN)
        top++;
    else if (hit == SB_PAGEUP)
        top -= page;
    else if (hit == SB_PAGEDOWN)
        top += page;
    else {
        st->scrolling = true;
        st->grab = 0;
        // With the capture held, moves and the release arrive even when the pointer leaves the
        // list.
        SetCapture(wnd);
        top = scroll_track(bar, true, v, pt, st->grab);
    }
    // Steps are taken without looking at the limits, such as -1 from a line up at the top; this
    // brings them back into the bar's range.
    st->list.top = scroll_clamp(v, top);
    InvalidateRect(wnd, nullptr, TRUE);
    return true;
}

}  // namespace

LRESULT CALLBACK listbox_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ListState* st = state_of<ListState>(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    // Every message in the LB_ range is answered by list_message, so one it does not handle gives
    // LB_ERR and does not reach the default procedure.
    if (msg >= LB_ADDSTRING && msg <= LB_ITEMFROMPOINT)
        return list_message(wnd, st, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        // Read once, at creation; the other styles are read from the window each time they are
        // needed.
        st->list.sorted = (win_style(wnd) & LBS_SORT) != 0;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Moving the focus notifies the parent, which may destroy the list, so the state is
        // fetched again.
        if (!click_focus(wnd) || !(st = state_of<ListState>(wnd)))
            return 0;
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (bar_press(wnd, st, pt))
            return 0;
        int i = st->list.at(items_area(wnd, st), control_font(wnd), pt);
        if (i < 0)
            return 0;
        // The first press of the pair has already made the selection; selecting again would undo
        // it in a list that toggles.
        if (msg == WM_LBUTTONDBLCLK) {
            if (notifies(wnd))
                notify_command(wnd, LBN_DBLCLK);
            return 0;
        }
        user_select(wnd, st, i, (wp & MK_CONTROL) != 0, (wp & MK_SHIFT) != 0);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->scrolling) {
            RECT in = inner(wnd);
            HFONT font = control_font(wnd);
            // The bar's position and range are worked out anew on each move, so items added during
            // a drag are taken into account.
            RECT items = list_items_area(in, st->list, font, true);
            ScrollValues v = bar_values(st->list, items, font);
            st->list.top = scroll_track(bar_rect(in), true, v, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, st->grab);
            InvalidateRect(wnd, nullptr, TRUE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (st->scrolling) {
            st->scrolling = false;
            // Another window may have taken the capture meanwhile, and it must not lose it here.
            if (GetCapture() == wnd)
                ReleaseCapture();
        }
        return 0;
    case WM_MOUSEWHEEL: {
        // A notch towards the user (-120) moves down 3 items. The division comes first, so less
        // than a full notch gives 0.
        int lines = -(SHORT)HIWORD(wp) / WHEEL_DELTA * 3;
        st->list.top = std::clamp(st->list.top + lines, 0, std::max(st->list.count() - 1, 0));
        InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    }
    case WM_KEYDOWN: {
        ListCore& l = st->list;
        int page = l.visible(items_area(wnd, st), control_font(wnd));
        // May run out of range and is clamped below: page up from 3 with 6 visible gives -3 and so
        // item 0. With nothing current, Down gives 0.
        int to = l.cur;
        switch (wp) {
        case VK_UP: to = l.cur - 1; break;
        case VK_DOWN: to = l.cur + 1; break;
        case VK_PRIOR: to = l.cur - page; break;
        case VK_NEXT: to = l.cur + page; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = l.count() - 1; break;
        case VK_SPACE:
            if (multiple(wnd) && l.valid(l.cur))
                user_select(wnd, st, l.cur, true, false);
            return 0;
        default: return 0;
        }
        if (l.count())
            user_select(wnd, st, std::clamp(to, 0, l.count() - 1), false, GetKeyState(VK_SHIFT) < 0);
        return 0;
    }
    case WM_CHAR: {
        char c = (char)wp;
        // Space is left to WM_KEYDOWN, which toggles with it. The unsigned cast keeps bytes above
        // 127 from counting as negative and being dropped.
        if ((unsigned char)c <= ' ')
            return 0;
        // The search starts after the current item, so pressing the same letter again goes through
        // all items that begin with it and wraps round.
        int at = st->list.find(st->list.cur, std::string(1, c), false);
        if (at >= 0)
            user_select(wnd, st, at, false, false);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = msg == WM_SETFOCUS;
        InvalidateRect(wnd, nullptr, TRUE);
        if (notifies(wnd))
            notify_command(wnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        paint(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat
