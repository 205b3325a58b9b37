// jx_tree.cpp - the tree control (class "JXTreeControl"): an ordered list
// of levelled items, drawn indented, with one selected item.
//
// The structure is implicit in the levels: an item's parent is the
// nearest earlier item with a smaller level, its subtree the items after
// it with greater levels. Every selection change passes one function
// (change), which asks the parent first (JXTREE_SELCHANGING, refusable)
// and tells it afterwards (JXTREE_SELCHANGED, then the command code 5);
// the actions are those of jxcontrols.h. Rows are laid out on demand from
// the shown items (those whose ancestors are all expanded).
#include "controls_p.h"

#include "platform/jxcontrols.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Starts expanded at level 0, so a freshly added item is a shown root until JXTREE_SETLEVEL gives
// it depth. Whether it has children is not stored; the levels of its neighbours decide that.
struct TreeItem {
    std::string text;
    LPARAM      data = 0;
    int         mark = 0;
    bool        expanded = true;
    int         level = 0;
};

struct TreeState : ControlBase {
    std::vector<TreeItem> items;
    // Index into items, not into rows, and -1 for none. Every insert or erase before it has to
    // shift it.
    int  sel = -1;
    // Counts rows, not items: under a collapsed item the two differ. It has to be clamped again
    // whenever rows disappear.
    int  top = 0;          // first shown row
    bool focused = false;
};

constexpr int indent = 16;       // [pixels] per level
// Odd, so the box has a middle pixel. The offsets 4 and 5 in paint() are that middle for a size of
// 9 and have to change with it.
constexpr int box_size = 9;      // [pixels] the expand box
constexpr int mark_width = 12;   // [pixels] the mark's column

// Null when the window carries no tree state. Callers ask again after anything that runs the
// parent's code, because the control may be gone by then.
TreeState* tree_of(HWND wnd) { return state_of<TreeState>(wnd); }

bool valid(const TreeState* st, int i) { return i >= 0 && i < (int)st->items.size(); }

// One past the last item below `i`. With levels 0 1 2 1 0, subtree_end(0) is 4 and subtree_end(1)
// is 3; a leaf gives i + 1. `i` must be valid.
int subtree_end(const TreeState* st, int i)
{
    int e = i + 1;
    while (e < (int)st->items.size() && st->items[(size_t)e].level > st->items[(size_t)i].level)
        e++;
    return e;
}

// Walks back to the first smaller level, passing siblings and their subtrees. With levels 0 1 2 1
// the parent of item 3 is item 0. Levels may skip, so an item of level 2 straight after one of
// level 0 is its child. Answers -1 for a root.
int parent_of(const TreeState* st, int i)
{
    for (int k = i - 1; k >= 0; k--)
        if (st->items[(size_t)k].level < st->items[(size_t)i].level)
            return k;
    return -1;
}

bool has_children(const TreeState* st, int i) { return subtree_end(st, i) > i + 1; }

// The shown items in order: the rows.
std::vector<int> rows_of(const TreeState* st)
{
    std::vector<int> rows;
    for (int i = 0; i < (int)st->items.size(); i++) {
        rows.push_back(i);
        // Jumps to the last item of the hidden subtree and lets the loop's i++ step past it. For a
        // collapsed leaf this leaves `i` where it is. Flags inside the subtree are not looked at,
        // so they keep their state for the next expand.
        if (!st->items[(size_t)i].expanded)
            i = subtree_end(st, i) - 1;
    }
    return rows;
}

// The same for every row, which is what lets hit testing and layout work by plain division and
// multiplication.
int row_height(HWND wnd) { return font_height(control_font(wnd)) + 4; }

RECT inner(HWND wnd) { return inside_border(wnd); }

// Counts whole rows only, and at least 1, so that a tiny control still pages and scrolls by
// something.
int visible_rows(HWND wnd)
{
    RECT in = inner(wnd);
    return std::max<int>((in.bottom - in.top) / row_height(wnd), 1);
}

void scroll_to(HWND wnd, TreeState* st, int item)
{
    std::vector<int> rows = rows_of(st);
    auto it = std::find(rows.begin(), rows.end(), item);
    // An item under a collapsed ancestor has no row, so there is nothing to scroll to.
    // JXTREE_SHOWITEM expands the ancestors first for this reason.
    if (it == rows.end())
        return;
    int r = (int)(it - rows.begin()), v = visible_rows(wnd);
    // Scrolls by the least that brings the row in. With 5 visible rows and top 0, row 7 gives top
    // 7 - 5 + 1 = 3, so rows 3 to 7 show and the wanted one is last.
    if (r < st->top)
        st->top = r;
    else if (r >= st->top + v)
        st->top = r - v + 1;
}

void clamp_top(HWND wnd, TreeState* st)
{
    int n = (int)rows_of(st).size();
    // Keeps the last page full: 12 rows with 5 visible allow top 0 to 7. The inner max matters
    // when everything fits, as std::clamp needs its upper bound not to be below the lower one.
    st->top = std::clamp(st->top, 0, std::max(0, n - visible_rows(wnd)));
}

void redraw(HWND wnd) { InvalidateRect(wnd, nullptr, TRUE); }

// Moves the selection to `to` (-1: none), asking the parent first; `keep`
// is where a refused JXTREE_ACTION_EMPTY change goes instead (-2: stay).
// Answers whether the selection is `to` afterwards.
bool change(HWND wnd, int to, int action, int keep = -2)
{
    TreeState* st = tree_of(wnd);
    if (!st)
        return false;
    int old = st->sel;
    // Choosing the selected item again counts as success and sends the parent nothing.
    if (to == old)
        return true;
    JXTREE_NOTIFY nm = {};
    nm.action = action;
    nm.old_item = old;
    nm.new_item = to;
    bool refused = notify_parent(wnd, &nm.hdr, JXTREE_SELCHANGING) != 0;
    // The parent's handler may have destroyed the control or changed its state, so the pointer
    // from before the call must not be used again.
    if (!(st = tree_of(wnd)))
        return false;
    if (refused) {
        // A refusal normally ends here with the selection untouched. Only a `keep` that names a
        // real item, or -1, and differs from the old selection lets the change go on to that place
        // instead.
        if (keep == -2 || keep == old || !(valid(st, keep) || keep == -1))
            return false;
        to = keep;
    }
    st->sel = to;
    // Done before the parent is told, so its handler finds both the selection and the scroll
    // position already final.
    if (to >= 0)
        scroll_to(wnd, st, to);
    redraw(wnd);
    // The structure is filled afresh because the parent had access to it during the first
    // notification, and new_item may now be `keep` rather than what was asked.
    nm = {};
    nm.action = action;
    nm.old_item = old;
    nm.new_item = to;
    notify_parent(wnd, &nm.hdr, JXTREE_SELCHANGED);
    notify_command(wnd, JXTREE_SELECTION_COMMAND);
    // False after a refusal even if the selection moved to `keep`, since it is then not where the
    // caller wanted it.
    return !refused;
}

// Erases items [i, end) and repairs selection and scrolling. The caller passes a valid, non-empty
// range that ends on a subtree boundary. It does not go through change(), because the selection
// and the erase have to be settled together.
bool remove_items(HWND wnd, int i, int end)
{
    TreeState* st = tree_of(wnd);
    int sel = st->sel;
    int removed = end - i;
    if (sel >= i && sel < end) {
        // the selection would become empty: the parent may keep one
        int remaining = (int)st->items.size() - removed;
        // An index in the list as it will be after the erase: the item that slides into the gap,
        // or else the one before it. Of 5 items, removing [1, 3) leaves 3 and keeps 1, which was
        // item 3; removing [3, 5) keeps 2. Removing everything gives -1.
        int keep = i < remaining ? i : i - 1;
        JXTREE_NOTIFY nm = {};
        nm.action = JXTREE_ACTION_EMPTY;
        nm.old_item = sel;
        nm.new_item = -1;
        bool refused = notify_parent(wnd, &nm.hdr, JXTREE_SELCHANGING) != 0;
        // The question went to the parent while the items were still in place, so both the control
        // and the range are checked again before erasing.
        if (!(st = tree_of(wnd)) || end > (int)st->items.size())
            return false;
        st->items.erase(st->items.begin() + i, st->items.begin() + end);
        // A refusal does not stop the deletion; it only makes the selection land on the neighbour.
        // When no item is left, the selection is empty whatever the parent answered.
        st->sel = refused && keep >= 0 ? keep : -1;
        clamp_top(wnd, st);
        redraw(wnd);
        nm.new_item = st->sel;
        notify_parent(wnd, &nm.hdr, JXTREE_SELCHANGED);
        notify_command(wnd, JXTREE_SELECTION_COMMAND);
        return true;
    }
    st->items.erase(st->items.begin() + i, st->items.begin() + end);
    // A selection behind the gap stays on the same item by moving its index: selection 6 after
    // removing [2, 5) becomes 3. The parent is not told, as the selected item is unchanged.
    if (sel >= end)
        st->sel -= removed;
    clamp_top(wnd, st);
    redraw(wnd);
    return true;
}

// Expands or collapses; a collapse that hides the selection asks the
// parent (a message: JXTREE_ACTION_EMPTY; the user: the selection moves
// to the collapsed item).
bool expand(HWND wnd, int i, bool open, bool by_user)
{
    TreeState* st = tree_of(wnd);
    if (!valid(st, i))
        return false;
    // Set before the selection moves, because change() scrolls by the rows and has to see them as
    // they are after the collapse.
    st->items[(size_t)i].expanded = open;
    if (!open && st->sel > i && st->sel < subtree_end(st, i)) {
        if (by_user)
            change(wnd, i, JXTREE_ACTION_SELECT);
        else
            change(wnd, -1, JXTREE_ACTION_EMPTY, i);
    }
    // change() runs the parent's code, so the state is fetched again. The clamp is needed because
    // a collapse can leave top beyond the last full page.
    if ((st = tree_of(wnd)))
        clamp_top(wnd, st);
    redraw(wnd);
    return true;
}

// The row rectangle of an item, and where its box and text go.
bool item_rect(HWND wnd, const TreeState* st, int item, RECT* out)
{
    std::vector<int> rows = rows_of(st);
    auto it = std::find(rows.begin(), rows.end(), item);
    // False for an item hidden by a collapsed ancestor. An item merely scrolled out still gets a
    // rectangle, above or below the visible area: with top 3, row 1 lies two row heights above the
    // inner edge.
    if (it == rows.end())
        return false;
    RECT in = inner(wnd);
    int h = row_height(wnd);
    int r = (int)(it - rows.begin()) - st->top;
    *out = RECT{in.left, in.top + r * h, in.right, in.top + (r + 1) * h};
    return true;
}

// At level 2 the box starts 2 + 2 * 16 = 34 pixels into the row. Painting and click testing both
// take it from here, so they stay in step.
int box_left(const RECT& row, const TreeItem& it) { return row.left + 2 + it.level * indent; }

// Room for the box and the mark is kept even when an item has neither, so texts of one level line
// up. At level 2 that is 34 + 9 + 4 + 12 = 59 pixels.
int text_left(const RECT& row, const TreeItem& it) { return box_left(row, it) + box_size + 4 + mark_width; }

int item_at(HWND wnd, const TreeState* st, POINT pt)
{
    RECT in = inner(wnd);
    if (!PtInRect(&in, pt))
        return -1;
    std::vector<int> rows = rows_of(st);
    // The whole width of a row counts, not just its text, and a row cut off at the bottom can be
    // hit too. Below the last row the answer is -1.
    int r = st->top + (pt.y - in.top) / row_height(wnd);
    return r >= 0 && r < (int)rows.size() ? rows[(size_t)r] : -1;
}

void paint(HWND wnd, TreeState* st)
{
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    bool enabled = IsWindowEnabled(wnd) != 0;
    fill_sys(p.dc, p.rc, COLOR_WINDOW);
    paint_border(wnd, p.dc);
    RECT in = inner(wnd);
    // Rows and long texts may reach over the border, so drawing is clipped to the inside.
    // SelectClipRgn works on a copy, which is why the region can be deleted at once.
    HRGN clip = CreateRectRgnIndirect(&in);
    SelectClipRgn(p.dc, clip);
    DeleteObject(clip);
    HFONT font = control_font(wnd);
    for (int item : rows_of(st)) {
        RECT row;
        // Rows scrolled off the top are skipped; the first one below the bottom edge ends the
        // loop, as rows come in order.
        if (!item_rect(wnd, st, item, &row) || row.bottom <= in.top)
            continue;
        if (row.top >= in.bottom)
            break;
        const TreeItem& it = st->items[(size_t)item];
        int bx = box_left(row, it), by = row.top + (row.bottom - row.top - box_size) / 2;
        if (has_children(st, item)) {
            RECT box = {bx, by, bx + box_size, by + box_size};
            fill_sys(p.dc, box, COLOR_WINDOW);
            frame_color(p.dc, box, GetSysColor(COLOR_BTNSHADOW));
            // The bar alone makes a minus for an expanded item; a collapsed one gets the stem as
            // well, which makes a plus.
            RECT bar = {bx + 2, by + 4, bx + box_size - 2, by + 5};
            fill_color(p.dc, bar, GetSysColor(COLOR_WINDOWTEXT));
            if (!it.expanded) {
                RECT stem = {bx + 4, by + 2, bx + 5, by + box_size - 2};
                fill_color(p.dc, stem, GetSysColor(COLOR_WINDOWTEXT));
            }
        }
        // Any non-zero mark draws the same 7 x 7 square; the value itself only matters to the
        // program that set it.
        if (it.mark) {
            int mx = bx + box_size + 4;
            RECT m = {mx + 2, by + 1, mx + 9, by + box_size - 1};
            fill_color(p.dc, m, GetSysColor(COLOR_WINDOWTEXT));
        }
        int tx = text_left(row, it);
        SIZE sz = text_box(font, it.text, 0, DT_SINGLELINE | DT_NOPREFIX);
        // The highlight hugs the text with 2 pixels on each side, and stops at the inner edge for
        // a text that is too long.
        RECT tr = {tx, row.top, std::min<LONG>(tx + sz.cx + 4, in.right), row.bottom};
        bool sel = item == st->sel;
        if (sel)
            fill_sys(p.dc, tr, COLOR_HIGHLIGHT);
        SetTextColor(p.dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = {tr.left + 2, tr.top, tr.right, tr.bottom};
        DrawTextA(p.dc, it.text.c_str(), (int)it.text.size(), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (sel && st->focused)
            DrawFocusRect(p.dc, &tr);
    }
    SelectClipRgn(p.dc, nullptr);
}

// The shown item `step` rows from the selection.
int row_step(const TreeState* st, int step)
{
    std::vector<int> rows = rows_of(st);
    if (rows.empty())
        return -1;
    auto it = std::find(rows.begin(), rows.end(), st->sel);
    // With no selection, or one that is not among the rows, any step leads to the first row.
    // Otherwise the clamp stops at the ends: from row 1, a page up of 5 gives -4 and so row 0.
    int r = it == rows.end() ? 0 : (int)(it - rows.begin()) + step;
    return rows[(size_t)std::clamp(r, 0, (int)rows.size() - 1)];
}

void key_down(HWND wnd, TreeState* st, WPARAM vk)
{
    int sel = st->sel;
    switch (vk) {
    case VK_UP: change(wnd, row_step(st, -1), JXTREE_ACTION_SELECT); return;
    case VK_DOWN: change(wnd, row_step(st, 1), JXTREE_ACTION_SELECT); return;
    case VK_PRIOR: change(wnd, row_step(st, -visible_rows(wnd)), JXTREE_ACTION_SELECT); return;
    case VK_NEXT: change(wnd, row_step(st, visible_rows(wnd)), JXTREE_ACTION_SELECT); return;
    // Item 0 has no ancestors and so is always a row; the last item may be hidden, which is why
    // End asks for the rows.
    case VK_HOME: change(wnd, st->items.empty() ? -1 : 0, JXTREE_ACTION_SELECT); return;
    case VK_END: {
        std::vector<int> rows = rows_of(st);
        if (!rows.empty())
            change(wnd, rows.back(), JXTREE_ACTION_SELECT);
        return;
    }
    case VK_LEFT:
        if (!valid(st, sel))
            return;
        // The first press collapses an open item, the next goes to its parent. On a root that is
        // closed or has no children nothing happens.
        if (has_children(st, sel) && st->items[(size_t)sel].expanded)
            expand(wnd, sel, false, true);
        else if (int p = parent_of(st, sel); p >= 0)
            change(wnd, p, JXTREE_ACTION_SELECT);
        return;
    case VK_RIGHT:
        if (!valid(st, sel) || !has_children(st, sel))
            return;
        if (!st->items[(size_t)sel].expanded)
            expand(wnd, sel, true, true);
        else
            change(wnd, sel + 1, JXTREE_ACTION_SELECT);
        return;
    }
}

LRESULT relative(const TreeState* st, int i, int code)
{
    if (!valid(st, i))
        return -1;
    int level = st->items[(size_t)i].level;
    switch (code) {
    case JXTREE_NEXTSIBLING: {
        int e = subtree_end(st, i);
        // The item after the subtree has a level no greater than this one's. An equal level is the
        // next sibling; a smaller one means the parent's children have ended.
        return e < (int)st->items.size() && st->items[(size_t)e].level == level ? e : -1;
    }
    case JXTREE_PREVSIBLING:
        // Deeper items belong to earlier siblings and are passed over; a shallower one is the
        // parent, so there is no earlier sibling.
        for (int k = i - 1; k >= 0; k--) {
            int l = st->items[(size_t)k].level;
            if (l == level)
                return k;
            if (l < level)
                return -1;
        }
        return -1;
    case JXTREE_FIRSTCHILD:
        return has_children(st, i) ? i + 1 : -1;
    case JXTREE_LASTCHILD: {
        int last = -1;
        // Compares parents rather than levels because children may differ in level: with levels 0
        // 2 1, items 1 and 2 are both children of item 0, and the last child is 2.
        for (int k = i + 1; k < subtree_end(st, i); k++)
            if (parent_of(st, k) == i)
                last = k;
        return last;
    }
    }
    return -1;
}

LRESULT tree_message(HWND wnd, TreeState* st, UINT msg, WPARAM wp, LPARAM lp)
{
    // Most messages carry the item index in wParam. `ok` is worked out once, before any case
    // changes the list.
    int i = (int)wp;
    bool ok = valid(st, i);
    switch (msg) {
    case JXTREE_ADDITEM: {
        // A negative index or one past the end appends. The index actually used is the answer.
        int at = i < 0 || i > (int)st->items.size() ? (int)st->items.size() : i;
        TreeItem it;
        it.text = lp ? (LPCSTR)lp : "";
        st->items.insert(st->items.begin() + at, it);
        // Keeps the selection on the same item: inserting at 1 with 3 selected makes it 4. An
        // empty selection stays -1, since `at` is never negative.
        if (st->sel >= at)
            st->sel++;
        redraw(wnd);
        return at;
    }
    case JXTREE_GETCOUNT:
        return (LRESULT)st->items.size();
    case JXTREE_GETTEXTLEN:
        return ok ? (LRESULT)st->items[(size_t)i].text.size() : -1;
    case JXTREE_GETTEXT:
        if (!ok || !lp)
            return -1;
        // Copies the terminating zero too, so the caller's buffer needs the length from
        // JXTREE_GETTEXTLEN plus one. The answer leaves the zero out.
        memcpy((char*)lp, st->items[(size_t)i].text.c_str(), st->items[(size_t)i].text.size() + 1);
        return (LRESULT)st->items[(size_t)i].text.size();
    case JXTREE_SETTEXT:
        if (!ok)
            return FALSE;
        st->items[(size_t)i].text = lp ? (LPCSTR)lp : "";
        redraw(wnd);
        return TRUE;
    case JXTREE_GETITEMRECT:
        return ok && lp && item_rect(wnd, st, i, (RECT*)lp);
    case JXTREE_DELETEITEM:
        // The item's whole subtree goes with it.
        return ok && remove_items(wnd, i, subtree_end(st, i));
    case JXTREE_GETLEVEL:
        return ok ? st->items[(size_t)i].level : -1;
    case JXTREE_SETLEVEL:
        if (!ok || (int)lp < 0)
            return FALSE;
        // Only this item's level changes, and that can regroup its neighbours: with levels 0 1 1,
        // setting the first to 1 leaves it without children.
        st->items[(size_t)i].level = (int)lp;
        redraw(wnd);
        return TRUE;
    case JXTREE_GETEXPANDED:
        return ok ? st->items[(size_t)i].expanded : -1;
    case JXTREE_EXPAND:
        return expand(wnd, i, lp != 0, false);
    case JXTREE_GETMARK:
        return ok ? st->items[(size_t)i].mark : -1;
    case JXTREE_SETMARK:
        if (!ok)
            return FALSE;
        st->items[(size_t)i].mark = (int)lp;
        redraw(wnd);
        return TRUE;
    case JXTREE_GETSEL:
        return st->sel;
    case JXTREE_SETSEL:
        if (i != -1 && !ok)
            return FALSE;
        return change(wnd, i, i == -1 ? JXTREE_ACTION_EMPTY : JXTREE_ACTION_SELECT);
    case JXTREE_GETDATA:
        return ok ? st->items[(size_t)i].data : 0;
    case JXTREE_SETDATA:
        if (!ok)
            return FALSE;
        st->items[(size_t)i].data = lp;
        return TRUE;
    case JXTREE_DELETEALL:
        return st->items.empty() || remove_items(wnd, 0, (int)st->items.size());
    case JXTREE_GETPARENT:
        return ok ? parent_of(st, i) : -1;
    case JXTREE_GETRELATIVE:
        // Each of the two messages accepts only its own pair of codes, so a child code sent here
        // answers -1. relative() checks the index itself.
        return lp == JXTREE_NEXTSIBLING || lp == JXTREE_PREVSIBLING ? relative(st, i, (int)lp) : -1;
    case JXTREE_GETCHILD:
        return lp == JXTREE_FIRSTCHILD || lp == JXTREE_LASTCHILD ? relative(st, i, (int)lp) : -1;
    case JXTREE_RECALC:
        if (wp) {
            clamp_top(wnd, st);
            redraw(wnd);
        }
        return TRUE;
    case JXTREE_REFRESHITEM:
        if (!ok)
            return FALSE;
        redraw(wnd);
        return TRUE;
    case JXTREE_SHOWITEM:
        if (!ok)
            return FALSE;
        // Goes up by levels, which do not depend on what is expanded, so it reaches every ancestor
        // even when several are collapsed.
        for (int p = parent_of(st, i); p >= 0; p = parent_of(st, p))
            st->items[(size_t)p].expanded = true;
        scroll_to(wnd, st, i);
        redraw(wnd);
        return TRUE;
    }
    return 0;
}

// Has to name every case of tree_message(). A message left out here never gets there and ends up
// in control_default.
bool is_tree_message(UINT msg)
{
    switch (msg) {
    case JXTREE_ADDITEM: case JXTREE_GETCOUNT: case JXTREE_GETTEXTLEN: case JXTREE_GETTEXT:
    case JXTREE_SETTEXT: case JXTREE_GETITEMRECT: case JXTREE_DELETEITEM: case JXTREE_GETLEVEL:
    case JXTREE_SETLEVEL: case JXTREE_GETEXPANDED: case JXTREE_EXPAND: case JXTREE_GETMARK:
    case JXTREE_SETMARK: case JXTREE_GETSEL: case JXTREE_SETSEL: case JXTREE_GETDATA:
    case JXTREE_SETDATA: case JXTREE_DELETEALL: case JXTREE_GETPARENT: case JXTREE_GETRELATIVE:
    case JXTREE_GETCHILD: case JXTREE_RECALC: case JXTREE_REFRESHITEM: case JXTREE_SHOWITEM:
        return true;
    }
    return false;
}

}  // namespace

LRESULT CALLBACK jx_tree_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    TreeState* st = tree_of(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    if (is_tree_message(msg))
        return tree_message(wnd, st, msg, wp, lp);
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Taking the focus can run other windows' code, so the state is looked up again before it
        // is used.
        if (!click_focus(wnd) || !(st = tree_of(wnd)))
            return 0;
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        int item = item_at(wnd, st, pt);
        if (item < 0)
            return 0;
        RECT row;
        item_rect(wnd, st, item, &row);
        int bx = box_left(row, st->items[(size_t)item]);
        // Two extra pixels at the right make the box easier to hit, and its height is not tested.
        // At level 1 the zone is 18 to 28 pixels into the row.
        bool on_box = pt.x >= bx && pt.x < bx + box_size + 2;
        // On an item without children both the box zone and a double click fall through to plain
        // selection.
        if (has_children(st, item) && (on_box || msg == WM_LBUTTONDBLCLK)) {
            expand(wnd, item, !st->items[(size_t)item].expanded, true);
            return 0;
        }
        change(wnd, item, JXTREE_ACTION_SELECT);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // Three rows a notch: a delta of 120 takes 3 off top, -240 adds 6. Integer division comes
        // first, so less than a full notch scrolls nothing. clamp_top then brings the result back
        // into range.
        st->top -= (SHORT)HIWORD(wp) / WHEEL_DELTA * 3;
        clamp_top(wnd, st);
        redraw(wnd);
        return 0;
    case WM_KEYDOWN:
        key_down(wnd, st, wp);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = msg == WM_SETFOCUS;
        redraw(wnd);
        return 0;
    case WM_PAINT:
        paint(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat
