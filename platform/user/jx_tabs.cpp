// jx_tabs.cpp - the tab control (class "JXTabControl"): a row of tabs over
// a framed body, one tab current, and the class registration of both
// page controls.
//
// The current tab is drawn in the window colour, raised into the body,
// the others in the face colour a little lower, so that the current one
// stands out in pictures. A user's change (click, Left / Right) asks the
// parent first (TCN_SELCHANGING) and reports WM_COMMAND code 5 and
// TCN_SELCHANGE after; messages change it silently.
#include "controls_p.h"

#include "platform/jxcontrols.h"

#include <algorithm>
#include <cstring>

namespace plat {

// Window messages enter through jx_tabs_window_proc, which looks up the control's state by handle,
// passes the control's own messages to tabs_message and turns clicks and arrow keys into calls of
// select_by_user. Painting, hit testing and the item rectangle query take their geometry from
// layout, which measures afresh on each call, so changed captions or settings leave no stale
// rectangles. Handlers that change tabs or settings only invalidate the window. The tree's window
// procedure is declared here so that one table can register both classes, which must happen before
// a window of either is created.
LRESULT CALLBACK jx_tree_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

namespace {

struct Tab {
    std::string caption;
    LPARAM      data = 0;
};

struct TabsState : ControlBase {
    std::vector<Tab> tabs;
    // Index into tabs, or -1 when no tab is current.
    int  cur = -1;
    JXTABS_INFO info = {};   // the settable fields as the caller last wrote them
    bool focused = false;
};

TabsState* tabs_of(HWND wnd) { return state_of<TabsState>(wnd); }

// False for -1 too; callers rely on this before they cast an index to size_t.
bool valid(const TabsState* st, int i) { return i >= 0 && i < (int)st->tabs.size(); }

// Zero or less in the settings means automatic: a font 13 high gives tabs 21 high.
int tab_height(HWND wnd, const TabsState* st)
{
    return st->info.tab_height > 0 ? st->info.tab_height : font_height(control_font(wnd)) + 8;
}

int tab_margin(const TabsState* st) { return st->info.margin > 0 ? st->info.margin : 6; }

// Each tab's rectangle [client], left to right from x = 2.
std::vector<RECT> layout(HWND wnd, const TabsState* st)
{
    // With the default margin of 6, a caption 40 wide needs 52; a minimum width of 60 widens that
    // to 60, so the first tab spans 2 to 62 and the next starts at 62.
    std::vector<RECT> out;
    HFONT font = control_font(wnd);
    int x = 2, h = tab_height(wnd, st);
    for (const Tab& t : st->tabs) {
        int w = text_box(font, t.caption, 0, DT_SINGLELINE).cx + 2 * tab_margin(st);
        w = std::max(w, st->info.min_tab_width);
        out.push_back(RECT{x, 0, x + w, h});
        x += w;
    }
    return out;
}

// Every change by click or key passes here. An index out of range or already current ends quietly,
// before the parent hears of it.
void select_by_user(HWND wnd, int to)
{
    TabsState* st = tabs_of(wnd);
    if (!st || !valid(st, to) || to == st->cur)
        return;
    NMHDR hdr = {};
    if (notify_parent(wnd, &hdr, TCN_SELCHANGING))
        return;   // refused
    // The parent's handler may have destroyed the window or removed tabs, so the state is fetched
    // and the index checked again.
    if (!(st = tabs_of(wnd)) || !valid(st, to))
        return;
    // Set before both reports, so a parent that asks for the current tab in its handler gets the
    // new one. The state is not touched after them, as those handlers may destroy the window as
    // well.
    st->cur = to;
    InvalidateRect(wnd, nullptr, TRUE);
    notify_command(wnd, JXTABS_SELECTION_COMMAND);
    hdr = {};
    notify_parent(wnd, &hdr, TCN_SELCHANGE);
}

void paint(HWND wnd, TabsState* st)
{
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    bool enabled = IsWindowEnabled(wnd) != 0;
    fill_sys(p.dc, p.rc, COLOR_BTNFACE);
    int h = tab_height(wnd, st);
    // The body starts one row above the tabs' bottom and is drawn first. With a height of 21 its
    // edge takes rows 20 and 21; the current tab, stretched to 22, paints over both and so opens
    // into the body.
    RECT body = {p.rc.left, h - 1, p.rc.right, p.rc.bottom};
    DrawEdge(p.dc, &body, EDGE_RAISED, BF_RECT);
    std::vector<RECT> rects = layout(wnd, st);
    for (size_t i = 0; i < rects.size(); i++) {
        bool cur = (int)i == st->cur;
        RECT r = rects[i];
        if (!cur)
            r.top += 2;   // the others sit lower
        else
            r.bottom += 1;   // the current one joins the body
        fill_sys(p.dc, r, cur ? COLOR_WINDOW : COLOR_BTNFACE);
        // No bottom edge, which would draw a line between tab and body.
        DrawEdge(p.dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        RECT tr = r;
        InflateRect(&tr, -tab_margin(st) / 2, 0);
        draw_label(p.dc, st->tabs[i].caption, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
        if (cur && st->focused) {
            RECT f = r;
            InflateRect(&f, -3, -3);
            DrawFocusRect(p.dc, &f);
        }
    }
}

LRESULT tabs_message(HWND wnd, TabsState* st, UINT msg, WPARAM wp, LPARAM lp)
{
    int i = (int)wp;
    switch (msg) {
    case JXTABS_GETINFO: {
        auto* info = (JXTABS_INFO*)lp;
        if (!info || info->size != (int)sizeof(JXTABS_INFO))
            return FALSE;
        *info = st->info;
        // The caller must fill in size beforehand, or the request is refused. The counts below
        // come from the live state, since the stored copy holds zeros there.
        info->size = sizeof(JXTABS_INFO);
        info->count = (int)st->tabs.size();
        info->current = st->cur;
        info->rows = 1;
        return TRUE;
    }
    case JXTABS_SETINFO: {
        auto* info = (const JXTABS_INFO*)lp;
        if (!info || info->size != (int)sizeof(JXTABS_INFO))
            return FALSE;
        // Replaces all settings at once; a height or margin left at zero returns to its default.
        st->info = *info;
        st->info.count = st->info.current = st->info.rows = 0;   // read-only: answered, never kept
        InvalidateRect(wnd, nullptr, TRUE);
        return TRUE;
    }
    case JXTABS_GETCUR:
        return st->cur;
    case JXTABS_SETCUR: {
        // -1 is accepted and leaves no tab current.
        if (i != -1 && !valid(st, i))
            return -1;
        int old = st->cur;
        st->cur = i;
        InvalidateRect(wnd, nullptr, TRUE);
        return old;
    }
    case JXTABS_GETITEM: {
        auto* item = (JXTABS_ITEM*)lp;
        if (!valid(st, i) || !item)
            return FALSE;
        if ((item->mask & JXTABS_ITEM_TEXT) && item->text_max > 0)
            copy_text(st->tabs[(size_t)i].caption, item->text, (size_t)item->text_max);
        if (item->mask & JXTABS_ITEM_DATA)
            item->data = st->tabs[(size_t)i].data;
        return TRUE;
    }
    case JXTABS_SETITEM: {
        auto* item = (const JXTABS_ITEM*)lp;
        if (!valid(st, i) || !item)
            return FALSE;
        if (item->mask & JXTABS_ITEM_TEXT)
            st->tabs[(size_t)i].caption = item->text ? item->text : "";
        if (item->mask & JXTABS_ITEM_DATA)
            st->tabs[(size_t)i].data = item->data;
        InvalidateRect(wnd, nullptr, TRUE);
        return TRUE;
    }
    case JXTABS_GETITEMRECT: {
        if (!valid(st, i) || !lp)
            return FALSE;
        *(RECT*)lp = layout(wnd, st)[(size_t)i];
        return TRUE;
    }
    case JXTABS_ADDTAB: {
        // An index outside 0 to the count appends: with three tabs, -1 and 7 both give 3.
        int at = i < 0 || i > (int)st->tabs.size() ? (int)st->tabs.size() : i;
        st->tabs.insert(st->tabs.begin() + at, Tab{lp ? (LPCSTR)lp : ""});
        // Keeps the same tab current when one goes in at or before it: current 1, insertion at 1,
        // current becomes 2. With -1 nothing moves, so a first tab does not become current by
        // itself.
        if (st->cur >= at)
            st->cur++;
        InvalidateRect(wnd, nullptr, TRUE);
        return at;
    }
    case JXTABS_DELETEALL:
        st->tabs.clear();
        st->cur = -1;
        InvalidateRect(wnd, nullptr, TRUE);
        return TRUE;
    }
    return 0;
}

// Must list each message tabs_message handles; one left out would go to control_default instead.
bool is_tabs_message(UINT msg)
{
    switch (msg) {
    case JXTABS_GETINFO: case JXTABS_GETCUR: case JXTABS_GETITEM: case JXTABS_GETITEMRECT:
    case JXTABS_ADDTAB: case JXTABS_DELETEALL: case JXTABS_SETINFO: case JXTABS_SETCUR:
    case JXTABS_SETITEM:
        return true;
    }
    return false;
}

LRESULT CALLBACK jx_tabs_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    TabsState* st = tabs_of(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    if (is_tabs_message(msg))
        return tabs_message(wnd, st, msg, wp, lp);
    switch (msg) {
    case WM_CREATE:
        st->info.size = sizeof(JXTABS_INFO);
        return 0;
    case WM_GETDLGCODE:
        // Asks a dialog to leave the arrow keys to this control rather than move the focus with
        // them.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so a quick second press arrives as a double click and has to
    // select like a first.
    case WM_LBUTTONDBLCLK: {
        // Taking the focus can run other handlers, so the state is looked up again.
        if (!click_focus(wnd) || !(st = tabs_of(wnd)))
            return 0;
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        std::vector<RECT> rects = layout(wnd, st);
        for (size_t i = 0; i < rects.size(); i++)
            if (PtInRect(&rects[i], pt)) {
                select_by_user(wnd, (int)i);
                break;
            }
        return 0;
    }
    case WM_KEYDOWN:
        if (wp == VK_LEFT || wp == VK_RIGHT) {
            int to = st->cur + (wp == VK_RIGHT ? 1 : -1);
            // Stops at the ends without wrapping: on the last of three tabs, Right gives 3,
            // clamped to 2, which is already current. The inner max keeps the clamp's bounds in
            // order when there are no tabs; the resulting 0 is then rejected as invalid.
            select_by_user(wnd, std::clamp(to, 0, std::max((int)st->tabs.size() - 1, 0)));
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = msg == WM_SETFOCUS;
        InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    case WM_SIZE:
    case WM_PAINT:
        paint(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

struct JxClass {
    const char* name;
    WNDPROC     proc;
    int         brush;   // system colour index + 1
};
const JxClass jx_classes[] = {
    {JXTREE_CLASSA, jx_tree_window_proc, COLOR_WINDOW + 1},
    {JXTABS_CLASSA, jx_tabs_window_proc, COLOR_BTNFACE + 1},
};

}  // namespace

}  // namespace plat

using namespace plat;

BOOL JXControlsRegister(HINSTANCE instance)
{
    BOOL all = TRUE;
    for (const JxClass& c : jx_classes) {
        WNDCLASSA wc = {};
        // A class already registered for this instance with the same procedure counts as success,
        // so repeated calls are harmless.
        if (GetClassInfoA(instance, c.name, &wc) && wc.hInstance == instance && wc.lpfnWndProc == c.proc)
            continue;   // already there
        wc = {};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = c.proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // A system colour index plus one stands in for a brush handle, so there is no brush to
        // create or free.
        wc.hbrBackground = (HBRUSH)(ULONG_PTR)c.brush;
        wc.lpszClassName = c.name;
        if (!RegisterClassA(&wc))
            all = FALSE;
    }
    return all;
}

// Tries both classes even if the first fails; TRUE means both were removed.
BOOL JXControlsUnregister(HINSTANCE instance)
{
    BOOL all = TRUE;
    for (const JxClass& c : jx_classes)
        if (!UnregisterClassA(c.name, instance))
            all = FALSE;
    return all;
}
