// menu.cpp - menus: system menus, popup menus and their items, and
// TrackPopupMenu with the menu window it shows.
//
// A menu is a list of items (identifier, state bits, text, submenu) in a
// user handle. A tracked menu is drawn in a popup window of class
// "#32768" whose item rectangles are laid out once; the modal loop routes
// keys to it, and a choice ends the loop with the item's identifier.
// Submenus are listed (with an arrow) but not opened.
#include "controls_p.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace plat {

namespace {

// State of one "#32768" window, filled in by TrackPopupMenu after the window is created. The
// rectangles are in the same order as the menu's items, so one index serves both lists, and they
// stay as laid out for as long as the menu is up.
struct MenuWindow : ControlState {
    HMENU menu = nullptr;
    HWND  owner = nullptr;
    UINT  flags = 0;           // TPM_
    // -1 while nothing is highlighted, as when the menu opens.
    int   hot = -1;            // highlighted position
    std::vector<RECT> rects;   // each item's [client]
};

constexpr int menu_pad_x = 20;   // [pixels] room for the check mark, and for the arrow
constexpr int separator_height = 9;

HFONT menu_font() { return (HFONT)GetStockObject(DEFAULT_GUI_FONT); }

int item_height() { return font_height(menu_font()) + 6; }

// The MenuItem a call names by identifier or position.
MenuItem* find_item(Menu* m, UINT item, UINT flags, size_t* pos = nullptr)
{
    // A separator can be named only by position, so its identifier never shadows a real item. When
    // nothing matches, `pos` is left untouched, which InsertMenuA relies on.
    for (size_t i = 0; i < m->items.size(); i++) {
        MenuItem& it = m->items[i];
        bool match = (flags & MF_BYPOSITION) ? i == item : !(it.state & MF_SEPARATOR) && it.id == item;
        if (match) {
            if (pos)
                *pos = i;
            return &it;
        }
    }
    return nullptr;
}

MenuItem* menu_item(HMENU menu, UINT item, UINT flags)
{
    Menu* m = menu_get(menu);
    if (!m)
        return user_fail(ERROR_INVALID_MENU_HANDLE, (MenuItem*)nullptr);
    return find_item(m, item, flags);
}

// Fills `out` from AppendMenuA-style arguments. It returns false only when MF_POPUP is given and
// `id` is not a menu handle; the callers then drop the half-filled item.
bool make_item(UINT flags, UINT_PTR id, LPCSTR text, MenuItem* out)
{
    out->state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    out->id = (UINT)id;
    out->submenu = nullptr;
    if (flags & MF_POPUP) {
        if (!menu_get((HMENU)id))
            return false;
        out->submenu = (HMENU)id;
        // With MF_POPUP, `id` carried the submenu's handle, so the item has no identifier of its
        // own and gets -1.
        out->id = (UINT)-1;
    }
    out->text = !(flags & MF_SEPARATOR) && text ? text : "";
    return true;
}

void free_menu(Menu* m)
{
    // A menu owns its submenus: they are freed first, depth first, while the items still hold
    // their handles.
    for (MenuItem& it : m->items)
        if (Menu* sub = menu_get(it.submenu))
            free_menu(sub);
    user_handle_free(m);
}

// Stricter than what can be highlighted: grey items and items with a submenu can become hot, but
// Enter, a click or their letter does nothing.
bool choosable(const MenuItem& it)
{
    return !(it.state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) && !it.submenu;
}

int item_at(const MenuWindow& mw, LPARAM lp)
{
    POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // PtInRect leaves out the right and bottom edges, so a point on the border between two rows
    // belongs to the lower one. The frame around the rows gives -1.
    for (size_t i = 0; i < mw.rects.size(); i++)
        if (PtInRect(&mw.rects[i], pt))
            return (int)i;
    return -1;
}

void set_hot(HWND wnd, MenuWindow* mw, int hot)
{
    // Mouse moves within one row end here, which saves a repaint and a repeated WM_MENUSELECT for
    // each of them.
    if (mw->hot == hot)
        return;
    mw->hot = hot;
    InvalidateRect(wnd, nullptr, TRUE);
    Menu* m = menu_get(mw->menu);
    if (m && hot >= 0 && !(mw->flags & TPM_NONOTIFY)) {
        const MenuItem& it = m->items[(size_t)hot];
        WORD f = (WORD)(it.state | (it.submenu ? MF_POPUP : 0) | 0x80 /* MF_HILITE */);
        // A submenu item is reported by position, since its identifier is just -1; other items are
        // reported by identifier.
        SendMessageA(mw->owner, WM_MENUSELECT, MAKEWPARAM(it.submenu ? hot : (WORD)it.id, f),
                     (LPARAM)mw->menu);
    }
}

void choose(HWND wnd, MenuWindow* mw, int pos)
{
    Menu* m = menu_get(mw->menu);
    // `pos` is -1 when a click hit no row or Enter came with nothing highlighted. An item with
    // identifier 0 ends the loop with the same value as Escape.
    if (m && pos >= 0 && pos < (int)m->items.size() && choosable(m->items[(size_t)pos]))
        modal_end(wnd, m->items[(size_t)pos].id);
}

// The next highlightable position from `from` in direction `step`.
int next_hot(const Menu& m, int from, int step)
{
    int n = (int)m.items.size();
    for (int k = 1; k <= n; k++) {
        // With nothing highlighted, Down starts at the first item and Up at the last. Adding n
        // keeps the remainder from going negative: with 7 items, Up from 0 gives (0 - 1 + 7) % 7 =
        // 6. In the system menu, Down from 4 skips the separator at 5 and lands on 6. At k = n the
        // search is back at `from`, so a lone item finds itself.
        int i = ((from < 0 && step < 0 ? n : from) + step * k % n + n) % n;
        if (!(m.items[(size_t)i].state & MF_SEPARATOR))
            return i;
    }
    return -1;
}

void paint_menu(HWND wnd, MenuWindow* mw)
{
    ControlPaint p(wnd);
    Menu* m = menu_get(mw->menu);
    if (!p.dc || !m)
        return;
    SelectObject(p.dc, menu_font());
    fill_sys(p.dc, p.rc, COLOR_MENU);
    RECT frame = p.rc;
    DrawEdge(p.dc, &frame, EDGE_RAISED, BF_RECT);
    // Bounded by both lists, because the rectangles were fixed at opening while the item list can
    // still change.
    for (size_t i = 0; i < m->items.size() && i < mw->rects.size(); i++) {
        const MenuItem& it = m->items[i];
        RECT r = mw->rects[i];
        if (it.state & MF_SEPARATOR) {
            RECT line = {r.left + 2, r.top + separator_height / 2, r.right - 2, r.top + separator_height / 2 + 2};
            DrawEdge(p.dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        bool hot = (int)i == mw->hot;
        bool grey = (it.state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (hot)
            fill_sys(p.dc, r, COLOR_HIGHLIGHT);
        SetTextColor(p.dc, GetSysColor(grey ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        RECT tr = {r.left + menu_pad_x, r.top, r.right - menu_pad_x, r.bottom};
        // Without DT_NOPREFIX, DrawTextA shows the '&' in a text as an underline below the next
        // letter, the one WM_CHAR looks for.
        DrawTextA(p.dc, it.text.c_str(), (int)it.text.size(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (it.state & MF_CHECKED) {
            // A 9 by 9 mark centred in the row: in a row 19 high it starts 5 below the top.
            RECT c = {r.left + 4, r.top + (r.bottom - r.top - 9) / 2, r.left + 13, 0};
            c.bottom = c.top + 9;
            fill_color(p.dc, c, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        }
        if (it.submenu) {
            RECT a = {r.right - menu_pad_x, r.top, r.right - 4, r.bottom};
            draw_arrow(p.dc, a, Arrow::Right, !grey);
        }
    }
}

// Finds the window showing `menu`, or null. TrackPopupMenu uses it to refuse showing the same menu
// twice, which keeps the lookup by menu handle unambiguous.
MenuWindow* tracked(HMENU menu)
{
    for (HWND h : win_all())
        if (has_class(h, "#32768"))
            if (auto* mw = state_of<MenuWindow>(h); mw && mw->menu == menu)
                return mw;
    return nullptr;
}

HWND tracked_window(HMENU menu)
{
    for (HWND h : win_all())
        if (has_class(h, "#32768"))
            if (auto* mw = state_of<MenuWindow>(h); mw && mw->menu == menu)
                return h;
    return nullptr;
}

}  // namespace

LRESULT CALLBACK menu_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    MenuWindow* mw = state_of<MenuWindow>(wnd);
    // Null once the menu's handle no longer resolves, even though its window is still up; the
    // cases below check for that before they use the items.
    Menu* m = mw ? menu_get(mw->menu) : nullptr;
    if (!mw)
        return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_PAINT:
        paint_menu(wnd, mw);
        return 0;
    case WM_MOUSEMOVE: {
        int at = item_at(*mw, lp);
        // Over a separator or outside the rows the previous highlight stays.
        if (at >= 0 && m && !(m->items[(size_t)at].state & MF_SEPARATOR))
            set_hot(wnd, mw, at);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The choice is made on button release. The right button counts only if the caller passed
        // TPM_RIGHTBUTTON, but its release is swallowed either way.
        if (msg == WM_LBUTTONUP || (mw->flags & TPM_RIGHTBUTTON))
            choose(wnd, mw, item_at(*mw, lp));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!m)
            return 0;
        if (wp == VK_UP || wp == VK_DOWN)
            set_hot(wnd, mw, next_hot(*m, mw->hot, wp == VK_DOWN ? 1 : -1));
        else if (wp == VK_RETURN)
            choose(wnd, mw, mw->hot);
        else if (wp == VK_ESCAPE || wp == VK_MENU)
            modal_end(wnd, 0);
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR: {
        if (!m)
            return 0;
        char c = (char)tolower((int)wp);
        for (size_t i = 0; i < m->items.size(); i++) {
            const std::string& t = m->items[i].text;
            size_t a = t.find('&');
            // The letter after the first '&' is compared without case: "Mi&nimize" answers to n
            // and N. The length test covers a text ending in '&'. Items that can't be chosen are
            // passed over, so a later item with the same letter still gets its turn.
            if (a != std::string::npos && a + 1 < t.size() && tolower(t[a + 1]) == c &&
                choosable(m->items[i])) {
                choose(wnd, mw, (int)i);
                break;
            }
        }
        return 0;
    }
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace plat

using namespace plat;

HMENU GetSystemMenu(HWND wnd, BOOL revert)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HMENU) nullptr);
    Menu* m = menu_get(w->system_menu);
    // Reverting drops the window's own copy and returns null; the next call without `revert`
    // builds the default menu again.
    if (revert) {
        if (m)
            user_handle_free(m);
        w->system_menu = nullptr;
        return nullptr;
    }
    if (!m) {
        m = new Menu;
        // The 0 marks the separator, here and in the loop below.
        const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
        const char* texts[] = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close"};
        for (int i = 0; i < 7; i++)
            m->items.push_back(MenuItem{ids[i], ids[i] ? 0u : (UINT)MF_SEPARATOR, texts[i]});
        w->system_menu = (HMENU)user_handle_new(m);
    }
    return w->system_menu;
}

// Both calls create the same kind of empty menu.
HMENU CreatePopupMenu() { return (HMENU)user_handle_new(new Menu); }
HMENU CreateMenu() { return (HMENU)user_handle_new(new Menu); }

BOOL DestroyMenu(HMENU menu)
{
    Menu* m = menu_get(menu);
    if (!m)
        return user_fail(ERROR_INVALID_MENU_HANDLE, FALSE);
    free_menu(m);
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = menu_get(menu);
    if (!m)
        return user_fail(ERROR_INVALID_MENU_HANDLE, FALSE);
    MenuItem it;
    // The item is built before the list is touched, so a bad submenu handle leaves the menu
    // unchanged.
    if (!make_item(flags, id, text, &it))
        return user_fail(ERROR_INVALID_MENU_HANDLE, FALSE);
    m->items.push_back(it);
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = menu_get(menu);
    if (!m)
        return user_fail(ERROR_INVALID_MENU_HANDLE, FALSE);
    MenuItem it;
    if (!make_item(flags, id, text, &it))
        return user_fail(ERROR_INVALID_MENU_HANDLE, FALSE);
    // Starts at the end, so an `item` that isn't found makes the insert an append.
    size_t pos = m->items.size();
    find_item(m, item, flags & MF_BYPOSITION, &pos);
    m->items.insert(m->items.begin() + (ptrdiff_t)std::min(pos, m->items.size()), it);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags)
{
    Menu* m = menu_get(menu);
    if (!m)
        return user_fail(ERROR_INVALID_MENU_HANDLE, FALSE);
    size_t pos;
    if (!find_item(m, item, flags, &pos))
        return FALSE;
    // The submenu goes first: erasing the item would lose its handle.
    if (Menu* sub = menu_get(m->items[pos].submenu))
        free_menu(sub);
    m->items.erase(m->items.begin() + (ptrdiff_t)pos);
    return TRUE;
}

namespace {

// Sets the `mask` bits of an item's state from `flags`; the old bits, or
// -1 when the item does not exist.
LONG set_state_bits(HMENU menu, UINT item, UINT flags, UINT mask)
{
    MenuItem* i = menu_item(menu, item, flags);
    if (!i)
        return -1;
    UINT old = i->state & mask;
    // `flags` both selects the item (by MF_BYPOSITION) and supplies the new bits. Bits in `mask`
    // that `flags` lacks are cleared, so MF_ENABLED, which is 0, clears both the grey and the
    // disabled bit.
    i->state = (i->state & ~mask) | (flags & mask);
    return (LONG)old;
}

}  // namespace

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    return set_state_bits(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    return (DWORD)set_state_bits(menu, item, flags, MF_CHECKED);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* i = menu_item(menu, item, flags);
    return i ? i->state : (UINT)-1;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = menu_get(menu);
    return m ? (int)m->items.size() : user_fail(ERROR_INVALID_MENU_HANDLE, -1);
}

UINT GetMenuItemID(HMENU menu, int pos)
{
    Menu* m = menu_get(menu);
    if (!m || pos < 0 || pos >= (int)m->items.size() || m->items[(size_t)pos].submenu)
        return (UINT)-1;
    return m->items[(size_t)pos].id;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buf, int size, UINT flags)
{
    MenuItem* i = menu_item(menu, item, flags);
    if (!i)
        return 0;
    // With no buffer the result is the text's length, not counting a terminator.
    if (!buf || size <= 0)
        return (int)i->text.size();
    return (int)copy_text(i->text, buf, (size_t)size);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    Menu* m = menu_get(menu);
    if (!m)
        return user_fail(ERROR_INVALID_MENU_HANDLE, FALSE);
    if (!win_get(owner))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (tracked(menu))
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);   // already showing
    bool notify = !(flags & TPM_NONOTIFY);
    if (notify)
        SendMessageA(owner, WM_INITMENUPOPUP, (WPARAM)menu, 0);
    // The owner may have changed or destroyed the menu while handling WM_INITMENUPOPUP, so it is
    // looked up again, and measured only now.
    if (!(m = menu_get(menu)))
        return FALSE;
    // lay the items out
    int ih = item_height(), width = 0, height = 2;
    std::vector<RECT> rects;
    for (const MenuItem& it : m->items) {
        int h = (it.state & MF_SEPARATOR) ? separator_height : ih;
        width = std::max(width, (int)text_box(menu_font(), it.text, 0, DT_SINGLELINE).cx);
        // The right edge waits until the widest text is known. With rows 19 high, an item, a
        // separator and an item take 2-21, 21-30 and 30-49, and the window is 51 high.
        rects.push_back(RECT{2, height, 0, height + h});
        height += h;
    }
    width += 2 * menu_pad_x + 4;
    height += 2;
    for (RECT& r : rects)
        r.right = width - 2;
    if (flags & TPM_CENTERALIGN)
        x -= width / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= width;
    if (flags & TPM_VCENTERALIGN)
        y -= height / 2;
    else if (flags & TPM_BOTTOMALIGN)
        y -= height;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Too far right, the menu slides left; too low, it flips up by its full height. The clamp to 0
    // comes last, so a menu larger than the screen keeps its top left corner visible.
    if (x + width > sw)
        x = sw - width;
    if (y + height > sh)
        y -= height;   // above the point instead
    x = std::max(x, 0);
    y = std::max(y, 0);
    HWND wnd = CreateWindowExA(WS_EX_TOPMOST, "#32768", "", WS_POPUP, x, y, width, height, owner,
                               nullptr, nullptr, nullptr);
    if (!wnd)
        return FALSE;
    MenuWindow* mw = state_of<MenuWindow>(wnd);
    mw->menu = menu;
    mw->owner = owner;
    mw->flags = flags;
    mw->rects = rects;
    // Blocks until modal_end, with the chosen identifier or 0 if dismissed.
    INT_PTR id = modal_run(wnd, PLATFORM_MODAL_MENU, menu, nullptr, 0);
    // The owner may have been destroyed during the loop. Flags of 0xFFFF with no menu tell it that
    // the menu has closed.
    if (notify && IsWindow(owner))
        SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (flags & TPM_RETURNCMD)
        return (BOOL)id;
    // Posted, not sent, so the owner gets the command from its queue rather than inside this call.
    if (id && IsWindow(owner))
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM((WORD)id, 0), 0);
    return TRUE;
}

// Works only while the menu is being shown, because the rectangles belong to its window; they are
// client coordinates, moved to the screen below.
BOOL GetMenuItemRect(HWND, HMENU menu, UINT pos, LPRECT rc)
{
    HWND wnd = tracked_window(menu);
    MenuWindow* mw = wnd ? state_of<MenuWindow>(wnd) : nullptr;
    if (!mw || !rc || pos >= mw->rects.size())
        return FALSE;
    *rc = mw->rects[pos];
    POINT o = {0, 0};
    ClientToScreen(wnd, &o);
    OffsetRect(rc, o.x, o.y);
    return TRUE;
}
