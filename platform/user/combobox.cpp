// combobox.cpp - the COMBOBOX class: a selection field over a list that
// drops down in a popup of its own ("ComboLBox"), with an edit child for
// the editable kinds.
//
// The field is one line high whatever height the combo is given: that
// height (from the template, MoveWindow or SetWindowPos, caught in
// WM_WINDOWPOSCHANGING) is kept as the extent of the dropped list. The
// notifications follow one rule (see controls.h): a user's choice on a
// closed list is CBN_SELCHANGE then CBN_SELENDOK; in an open list each
// move is CBN_SELCHANGE and closing says CBN_SELENDOK or CBN_SELENDCANCEL,
// then CBN_CLOSEUP; CB_ messages notify nothing. Text the combo puts into
// its own edit is not reported as the user's editing.
#include "controls_p.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Runs a combo box as up to three cooperating windows: the combo, an edit child and a popup list.
// The combo's record owns the items; the popup keeps only the combo's handle and draws and scrolls
// that same list. Keys, wheel, typed letters and list clicks all reach user_select, which moves
// the selection, updates the edit and notifies the parent, while drop and close create and destroy
// the popup. The edit is subclassed so that combo_key sees its keys first. Sent messages may
// destroy the combo, so code that needs the record after them asks combo_state again and stops on
// null.
struct ComboState : ControlBase {
    ListCore list;
    HWND edit = nullptr;        // CBS_DROPDOWN, CBS_SIMPLE: the edit child
    WNDPROC edit_proc = nullptr;   // the edit's own procedure, under ours
    HWND popup = nullptr;       // the dropped list while it shows
    bool dropped = false;
    int  drop_height = 0;       // [pixels] field and list, as the combo was sized
    bool sizing = false;        // the combo is setting its own height
    bool filling = false;       // the combo is writing its edit's text
    bool focused = false;       // the focus is in the combo (or its edit)
};

// The link from the popup back to its combo, null until drop fills it in after CreateWindowExA has
// returned.
struct PopupState : ControlState {
    HWND combo = nullptr;
};

int kind(HWND wnd) { return (int)(win_style(wnd) & 0x3); }
bool editable(HWND wnd) { return kind(wnd) == CBS_DROPDOWN || kind(wnd) == CBS_SIMPLE; }

ComboState* combo_state(HWND wnd)
{
    // The class is checked before the record is read as a ComboState, because handles come from
    // GetParent and from the popup as well as from the combo's own procedure.
    return has_class(wnd, "COMBOBOX") ? state_of<ComboState>(wnd) : nullptr;
}

// The 8 extra pixels cover the edit's inset of 3 above and below, plus 2 to spare: a font height
// of 16 gives a field of 24 and an edit of 18.
int field_height(HWND wnd) { return font_height(control_font(wnd)) + 8; }

RECT field_rect(HWND wnd)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    rc.bottom = std::min<LONG>(rc.bottom, field_height(wnd));
    return rc;
}

RECT button_rect(HWND wnd)
{
    RECT f = field_rect(wnd);
    // Set in by the two pixels of the sunken edge. With a field 120 wide and a button width of 16
    // it spans 102 to 118.
    return RECT{f.right - 2 - combo_button_width, f.top + 2, f.right - 2, f.bottom - 2};
}

// CBS_SIMPLE: the list shows inside the combo, below the field.
RECT simple_list_rect(HWND wnd)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    // When the client area is no higher than the field, top equals bottom and the list is empty;
    // paint tests for that.
    rc.top = std::min<LONG>(rc.bottom, field_height(wnd));
    return rc;
}

void set_field_height(HWND wnd, ComboState* st)
{
    // A simple combo shows its list inside the window, so it keeps the height it was given.
    if (kind(wnd) == CBS_SIMPLE)
        return;
    RECT rc;
    GetClientRect(wnd, &rc);
    // SetWindowPos sends WM_WINDOWPOSCHANGING before it returns. The flag tells that handler not
    // to store the one-line height as the dropped extent.
    st->sizing = true;
    SetWindowPos(wnd, nullptr, 0, 0, rc.right, field_height(wnd), SWP_NOMOVE | SWP_NOZORDER);
    if ((st = combo_state(wnd)))
        st->sizing = false;
}

void place_edit(HWND wnd, ComboState* st)
{
    if (!st->edit)
        return;
    RECT f = field_rect(wnd);
    // A simple combo has no arrow button, so its edit reaches to 3 pixels from the field's right
    // end; otherwise it stops a pixel before the button.
    int right = kind(wnd) == CBS_SIMPLE ? f.right - 3 : button_rect(wnd).left - 1;
    MoveWindow(st->edit, 3, 3, std::max<int>(right - 3, 0), std::max<int>(f.bottom - 6, 0), TRUE);
}

// The field's text follows the selection.
void fill_edit(HWND wnd, ComboState* st)
{
    if (!st->edit)
        return;
    // With nothing selected the edit is emptied.
    std::string t = st->list.valid(st->list.cur) ? st->list.items[(size_t)st->list.cur].text : "";
    // The edit reports the new text through WM_COMMAND while SetWindowTextA is still running, so
    // the flag must be up around the call; WM_COMMAND checks it before passing on an edit
    // notification.
    st->filling = true;
    SetWindowTextA(st->edit, t.c_str());
    SendMessageA(st->edit, EM_SETSEL, 0, -1);
    if ((st = combo_state(wnd)))
        st->filling = false;
}

void redraw(HWND wnd, ComboState* st)
{
    InvalidateRect(wnd, nullptr, TRUE);
    if (st->popup)
        InvalidateRect(st->popup, nullptr, TRUE);
}

RECT popup_place(HWND wnd, ComboState* st)
{
    RECT w;
    GetWindowRect(wnd, &w);
    int h = st->list.height(control_font(wnd));
    // The room left below the field, but at least one row and the two border pixels. With a field
    // of 24, an extent of 120 and rows of 16 this is 96.
    int want = std::max(st->drop_height - (w.bottom - w.top), h + 2);
    int items = std::max(st->list.count(), 1) * h + 2;
    // The popup shrinks to its items: 3 rows of 16 need 50, so 50 is used, while 10 rows need 162
    // and are held to 96. An empty list still gets one row.
    int height = std::min(want, items);
    int top = w.bottom;
    if (top + height > GetSystemMetrics(SM_CYSCREEN))
        top = w.top - height;   // above the field when it would pass the screen's bottom
    return RECT{w.left, top, w.right, top + height};
}

RECT popup_area(HWND popup)
{
    RECT rc;
    GetClientRect(popup, &rc);
    // Leaves out the one-pixel frame the popup paints. Painting, hit testing and scrolling all
    // start from this rectangle and must agree.
    InflateRect(&rc, -1, -1);
    return rc;
}

void drop(HWND wnd)
{
    ComboState* st = combo_state(wnd);
    if (!st || st->dropped || kind(wnd) == CBS_SIMPLE)
        return;
    notify_command(wnd, CBN_DROPDOWN);   // the parent may fill the list now
    // The parent may have destroyed the combo or opened the list itself while handling the
    // notification. Measuring comes after this, so items it has just added count towards the
    // height.
    if (!(st = combo_state(wnd)) || st->dropped)
        return;
    RECT r = popup_place(wnd, st);
    HWND popup = CreateWindowExA(WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | WS_BORDER, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, wnd, nullptr, nullptr, nullptr);
    if (!popup || !(st = combo_state(wnd)))
        return;
    // The popup's procedure finds the list only through this handle, so it is set before the popup
    // is shown.
    state_of<PopupState>(popup)->combo = wnd;
    SendMessageA(popup, WM_SETFONT, (WPARAM)control_font(wnd), FALSE);
    st->popup = popup;
    st->dropped = true;
    // Scrolls the selected item into view before the popup appears.
    st->list.show(st->list.cur, popup_area(popup), control_font(wnd));
    // Shown without activation, so the focus stays in the combo; losing it would make focus_out
    // close the list again.
    ShowWindow(popup, SW_SHOWNA);
    redraw(wnd, st);
}

// Closes the open list; `chosen` says whether the user made a choice.
void close(HWND wnd, bool chosen)
{
    ComboState* st = combo_state(wnd);
    if (!st || !st->dropped)
        return;
    // The record is marked closed before DestroyWindow, so a close that arrives during the
    // destruction finds nothing to do and the popup is not destroyed twice.
    st->dropped = false;
    HWND popup = st->popup;
    st->popup = nullptr;
    DestroyWindow(popup);
    if ((st = combo_state(wnd)))
        redraw(wnd, st);
    // Sent once the list is down, so a parent that asks CB_GETDROPPEDSTATE from its handler is
    // told it is closed.
    notify_command(wnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    notify_command(wnd, CBN_CLOSEUP);
}

// The user moves the selection to `i`: CBN_SELCHANGE, and on a closed
// list at once CBN_SELENDOK.
void user_select(HWND wnd, int i)
{
    ComboState* st = combo_state(wnd);
    // Choosing the current item again is silent, so an arrow key at the end of the list or a mouse
    // moving within one row sends nothing.
    if (!st || !st->list.valid(i) || i == st->list.cur)
        return;
    st->list.cur = i;
    fill_edit(wnd, st);
    if (!(st = combo_state(wnd)))
        return;
    if (st->popup)
        st->list.show(i, popup_area(st->popup), control_font(wnd));
    // Taken before the notification, whose handler may open or close the list. A simple combo's
    // list counts as open, so its mouse code sends CBN_SELENDOK itself.
    bool open = st->dropped || kind(wnd) == CBS_SIMPLE;
    redraw(wnd, st);
    notify_command(wnd, CBN_SELCHANGE);
    if (!open)
        notify_command(wnd, CBN_SELENDOK);
}

// The keys a combo handles, whether they came to it or to its edit;
// answers whether the key was the combo's.
bool combo_key(HWND wnd, UINT msg, WPARAM vk)
{
    ComboState* st = combo_state(wnd);
    if (!st)
        return false;
    bool alt = msg == WM_SYSKEYDOWN;
    bool open = st->dropped;
    // F4 and Alt with an arrow open or close the list; closing this way accepts the selection.
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (open)
            close(wnd, true);
        else
            drop(wnd);
        return true;
    }
    // Enter and Escape belong to the combo only while the list is open; otherwise they go on to
    // the edit or the default handling.
    if (open && vk == VK_RETURN) {
        close(wnd, true);
        return true;
    }
    if (open && vk == VK_ESCAPE) {
        close(wnd, false);
        return true;
    }
    // the edit keeps the keys that move its own caret
    bool moves = vk == VK_UP || vk == VK_DOWN ||
                 (!st->edit && (vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END ||
                                vk == VK_LEFT || vk == VK_RIGHT));
    if (!moves || alt)
        return false;
    ListCore& l = st->list;
    // A page is the number of rows the popup shows, or a single item when it is closed.
    int page = st->popup ? l.visible(popup_area(st->popup), control_font(wnd)) : 1;
    int to = l.cur;
    switch (vk) {
    // With no selection (-1) Up goes to the first item, and Down gets there too, since -1 + 1 is
    // 0.
    case VK_UP: case VK_LEFT: to = l.cur < 0 ? 0 : l.cur - 1; break;
    case VK_DOWN: case VK_RIGHT: to = l.cur + 1; break;
    case VK_PRIOR: to = l.cur - page; break;
    case VK_NEXT: to = l.cur + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = l.count() - 1; break;
    }
    // An empty list would give clamp an upper bound of -1, below its lower one, hence the test.
    // With 5 items, item 3 selected and a page of 4, Page Down aims at 7 and lands on 4.
    if (l.count())
        user_select(wnd, std::clamp(to, 0, l.count() - 1));
    // The key counts as handled even if the selection could not move, so it does not reach the
    // edit.
    return true;
}

// Focus left the combo and its edit: an open list closes unchosen.
void focus_out(HWND wnd, HWND to)
{
    ComboState* st = combo_state(wnd);
    // A move between the combo and its own edit is not a loss of focus.
    if (!st || !st->focused || to == wnd || (to && IsChild(wnd, to)))
        return;
    // Cleared first, so a second report caused by the calls below is ignored. The parent hears of
    // the closing list before it gets CBN_KILLFOCUS.
    st->focused = false;
    close(wnd, false);
    if ((st = combo_state(wnd)))
        redraw(wnd, st);
    notify_command(wnd, CBN_KILLFOCUS);
}

void focus_in(HWND wnd)
{
    ComboState* st = combo_state(wnd);
    // An editable combo hands its focus to the edit; the flag keeps CBN_SETFOCUS to one for each
    // time the focus enters.
    if (!st || st->focused)
        return;
    st->focused = true;
    redraw(wnd, st);
    notify_command(wnd, CBN_SETFOCUS);
}

// The edit child's procedure over its own: the combo's keys and focus.
LRESULT CALLBACK combo_edit_proc(HWND edit, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND combo = GetParent(edit);
    ComboState* st = combo_state(combo);
    // Falls back to the edit class's procedure when the combo's record is gone, or when a message
    // comes before WM_CREATE has stored the old procedure.
    WNDPROC base = st && st->edit_proc ? st->edit_proc : edit_window_proc;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo_key(combo, msg, wp))
            return 0;
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcA(base, edit, msg, wp, lp);
        auto* m = (const MSG*)lp;
        // With the list open, Enter and Escape are claimed from the dialog, which would otherwise
        // use them for its default and Cancel buttons. The message pointer may be null when the
        // dialog only asks in general.
        if (st && st->dropped && m && m->message == WM_KEYDOWN &&
            (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    }
    return CallWindowProcA(base, edit, msg, wp, lp);
}

void paint(HWND wnd, ComboState* st)
{
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    bool enabled = IsWindowEnabled(wnd) != 0;
    fill_sys(p.dc, p.rc, COLOR_BTNFACE);
    RECT f = field_rect(wnd);
    RECT box = f;
    fill_sys(p.dc, box, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    DrawEdge(p.dc, &box, EDGE_SUNKEN, BF_RECT);
    if (kind(wnd) != CBS_SIMPLE) {
        RECT b = button_rect(wnd);
        draw_button_face(p.dc, b, st->dropped);
        draw_arrow(p.dc, b, Arrow::Down, enabled);
    }
    // This kind has no edit, so the combo draws the selected text itself. The highlight shows only
    // while it has the focus and the list is closed.
    if (kind(wnd) == CBS_DROPDOWNLIST) {
        RECT t = {f.left + 3, f.top + 3, button_rect(wnd).left - 1, f.bottom - 3};
        bool hl = st->focused && !st->dropped && enabled;
        if (hl)
            fill_sys(p.dc, t, COLOR_HIGHLIGHT);
        if (st->list.valid(st->list.cur)) {
            const std::string& s = st->list.items[(size_t)st->list.cur].text;
            SetTextColor(p.dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : hl ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT tr = {t.left + 1, t.top, t.right, t.bottom};
            // DT_NOPREFIX keeps an ampersand in an item as a plain character.
            DrawTextA(p.dc, s.c_str(), (int)s.size(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (st->focused && !st->dropped)
            DrawFocusRect(p.dc, &t);
    }
    if (kind(wnd) == CBS_SIMPLE) {
        RECT l = simple_list_rect(wnd);
        if (!IsRectEmpty(&l)) {
            RECT in = l;
            DrawEdge(p.dc, &in, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            paint_list(p.dc, in, st->list, control_font(wnd), false, enabled, false, true);
        }
    }
}

LRESULT combo_message(HWND wnd, ComboState* st, UINT msg, WPARAM wp, LPARAM lp)
{
    ListCore& l = st->list;
    // WPARAM is narrowed to int so that an index passed as -1 arrives as -1.
    int i = (int)wp;
    switch (msg) {
    case CB_ADDSTRING:
        // Marking the windows before the item is added is enough, since drawing waits for
        // WM_PAINT.
        redraw(wnd, st);
        return l.add(lp ? (LPCSTR)lp : "");
    case CB_INSERTSTRING:
        // An index equal to the count is let through and puts the string at the end.
        if (i > l.count())
            return CB_ERR;
        redraw(wnd, st);
        return l.insert(i, lp ? (LPCSTR)lp : "");
    case CB_DELETESTRING:
        if (!l.remove(i))
            return CB_ERR;
        redraw(wnd, st);
        return l.count();
    case CB_RESETCONTENT:
        l.items.clear();
        // The selection goes before fill_edit runs, which then empties the edit.
        l.cur = -1;
        l.top = 0;
        fill_edit(wnd, st);
        if ((st = combo_state(wnd)))
            redraw(wnd, st);
        return CB_OKAY;
    case CB_GETCOUNT:
        return l.count();
    case CB_GETCURSEL:
        return l.cur;
    case CB_SETCURSEL:
        // Any index that is not valid clears the selection; the answer is then CB_ERR, also for a
        // caller who passed -1 to do just that.
        l.cur = l.valid(i) ? i : -1;
        fill_edit(wnd, st);
        if ((st = combo_state(wnd)))
            redraw(wnd, st);
        return l.valid(i) ? i : CB_ERR;
    case CB_GETLBTEXT:
        return l.text(i, (LPSTR)lp);
    case CB_GETLBTEXTLEN:
        return l.text(i, nullptr);
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return l.find(i, lp ? (LPCSTR)lp : "", msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        int at = l.find(i, lp ? (LPCSTR)lp : "", false);
        if (at < 0)
            return CB_ERR;
        l.cur = at;
        fill_edit(wnd, st);
        if ((st = combo_state(wnd)))
            redraw(wnd, st);
        return at;
    }
    case CB_GETITEMDATA:
        return l.valid(i) ? l.items[(size_t)i].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!l.valid(i))
            return CB_ERR;
        l.items[(size_t)i].data = lp;
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wp)
            drop(wnd);
        else
            close(wnd, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return st->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lp)
            return CB_ERR;
        RECT w;
        GetWindowRect(wnd, &w);
        // The window rectangle stretched to the dropped extent, never less than its present
        // height: a top of 50 and an extent of 120 give a bottom of 170.
        w.bottom = w.top + std::max<LONG>(st->drop_height, w.bottom - w.top);
        *(RECT*)lp = w;
        return CB_OKAY;
    }
    case CB_SETITEMHEIGHT:
        // Index -1 means the selection field; the request is accepted but changes nothing.
        if (i == -1)
            return CB_OKAY;   // the field follows the font
        if (LOWORD(lp) == 0)
            return CB_ERR;
        l.item_h = LOWORD(lp);
        redraw(wnd, st);
        return CB_OKAY;
    case CB_GETITEMHEIGHT:
        return i == -1 ? field_height(wnd) : l.height(control_font(wnd));
    case CB_GETEDITSEL:
        return st->edit ? SendMessageA(st->edit, EM_GETSEL, wp, lp) : CB_ERR;
    case CB_SETEDITSEL:
        if (!st->edit)
            return CB_ERR;
        // The two ends come packed as 16-bit values and are widened with their sign, so a high
        // word of 0xFFFF becomes -1: start 0 and end -1 select the whole text.
        SendMessageA(st->edit, EM_SETSEL, (WPARAM)(SHORT)LOWORD(lp), (LPARAM)(SHORT)HIWORD(lp));
        return TRUE;
    case CB_LIMITTEXT:
        if (!st->edit)
            return CB_ERR;
        SendMessageA(st->edit, EM_LIMITTEXT, wp, 0);
        return TRUE;
    }
    return CB_ERR;
}

}  // namespace

ListCore* combo_list(HWND combo)
{
    // The pointer is borrowed from the combo's record and must not be kept past a call that could
    // destroy the combo.
    ComboState* st = combo_state(combo);
    return st ? &st->list : nullptr;
}

void combo_list_choice(HWND combo, int index, bool chosen)
{
    // The popup calls this for hovering and for the final release. On release the item is usually
    // current already, so user_select does nothing and only the closing is reported.
    user_select(combo, index);
    if (chosen)
        close(combo, true);
}

LRESULT CALLBACK combo_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ComboState* st = combo_state(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    // The combo's own messages are taken as one range; numbers within it that combo_message does
    // not know answer CB_ERR.
    if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT)
        return combo_message(wnd, st, msg, wp, lp);
    switch (msg) {
    case WM_CREATE: {
        auto* cs = (const CREATESTRUCTA*)lp;
        st->list.sorted = (win_style(wnd) & CBS_SORT) != 0;
        if (editable(wnd)) {
            DWORD es = WS_CHILD | WS_VISIBLE | ((win_style(wnd) & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
            // Created with no size; place_edit gives it one when WM_SIZE arrives.
            HWND edit = CreateWindowExA(0, "EDIT", "", es, 0, 0, 0, 0, wnd, (HMENU)COMBO_EDIT_ID,
                                        cs ? cs->hInstance : nullptr, nullptr);
            if (!edit || !(st = combo_state(wnd)))
                return -1;
            st->edit = edit;
            // The old procedure is kept because combo_edit_proc passes on to it what the combo
            // does not take.
            st->edit_proc = (WNDPROC)SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)combo_edit_proc);
        }
        // the given height is the dropped extent; the window is one field high
        if (cs)
            SetWindowPos(wnd, nullptr, 0, 0, cs->cx, cs->cy, SWP_NOMOVE | SWP_NOZORDER);
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        auto* pos = (WINDOWPOS*)lp;
        // Moves that leave the size alone are passed over, since cy means nothing then. Sizing to
        // 120 with a field height of 24 stores 120 as the extent and makes the window 24 high.
        if (pos && !(pos->flags & SWP_NOSIZE) && kind(wnd) != CBS_SIMPLE) {
            if (!st->sizing)
                st->drop_height = pos->cy;
            pos->cy = field_height(wnd);
        }
        return 0;
    }
    case WM_SIZE:
        place_edit(wnd, st);
        return 0;
    case WM_SETFONT:
        // The font is stored first because the field height is worked out from it. The edit is
        // then placed explicitly, since WM_SIZE need not come if the height stays the same.
        st->font = (HFONT)wp;
        if (st->edit)
            SendMessageA(st->edit, WM_SETFONT, wp, lp);
        if ((st = combo_state(wnd))) {
            set_field_height(wnd, st);
            if ((st = combo_state(wnd)))
                place_edit(wnd, st);
        }
        InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return (LRESULT)st->font;
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_WANTARROWS;
        auto* m = (const MSG*)lp;
        if (st->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_SETTEXT:
        if (st->edit) {
            st->filling = true;
            SetWindowTextA(st->edit, lp ? (LPCSTR)lp : "");
            if ((st = combo_state(wnd)))
                st->filling = false;
            return TRUE;
        } else {
            // Without an edit the text can only be that of an item: a full match becomes the
            // selection, and anything else fails and changes nothing.
            int at = st->list.find(-1, lp ? (LPCSTR)lp : "", true);
            if (at < 0)
                return CB_ERR;
            st->list.cur = at;
            redraw(wnd, st);
            return TRUE;
        }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (st->edit)
            return SendMessageA(st->edit, msg, wp, lp);
        std::string t = st->list.valid(st->list.cur) ? st->list.items[(size_t)st->list.cur].text : "";
        return msg == WM_GETTEXTLENGTH ? (LRESULT)t.size() : copy_text(t, (char*)lp, wp);
    }
    case WM_COMMAND:
        // from the edit child
        if ((HWND)lp == st->edit && st->edit) {
            WORD code = HIWORD(wp);
            // The edit's notification does not say where the focus went, so GetFocus supplies the
            // window that focus_out compares.
            if (code == EN_SETFOCUS)
                focus_in(wnd);
            else if (code == EN_KILLFOCUS)
                focus_out(wnd, GetFocus());
            else if (!st->filling && code == EN_UPDATE)
                notify_command(wnd, CBN_EDITUPDATE);
            else if (!st->filling && code == EN_CHANGE)
                notify_command(wnd, CBN_EDITCHANGE);
        }
        return 0;
    case WM_SETFOCUS:
        if (st->edit) {
            // focus_in is not called here; the edit's EN_SETFOCUS leads to it through WM_COMMAND.
            SetFocus(st->edit);
            if (IsWindow(st->edit))
                SendMessageA(st->edit, EM_SETSEL, 0, -1);
        } else {
            focus_in(wnd);
        }
        return 0;
    case WM_KILLFOCUS:
        focus_out(wnd, (HWND)wp);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (kind(wnd) == CBS_SIMPLE) {
            RECT l = simple_list_rect(wnd);
            // Steps inside the sunken edge, so that the rows tested are those paint has drawn.
            InflateRect(&l, -2, -2);
            int i = st->list.at(list_items_area(l, st->list, control_font(wnd), true), control_font(wnd), pt);
            if (i >= 0) {
                user_select(wnd, i);
                // Sent for each click on an item, even the current one, for which user_select
                // stays silent.
                notify_command(wnd, CBN_SELENDOK);
            }
            return 0;
        }
        // The focus is taken only if it is outside the combo, so a click on the arrow does not
        // pull it out of the edit and select its text again.
        if (GetFocus() != wnd && !IsChild(wnd, GetFocus())) {
            SetFocus(wnd);
            if (!(st = combo_state(wnd)))
                return 0;
        }
        RECT b = button_rect(wnd), f = field_rect(wnd);
        // Without an edit the whole field works as the button.
        bool on_button = PtInRect(&b, pt) || (!st->edit && PtInRect(&f, pt));
        if (on_button) {
            if (st->dropped)
                close(wnd, true);
            else
                drop(wnd);
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (!st->dropped && st->list.count()) {
            // One item per message, whatever the distance turned. From no selection either
            // direction ends on the first item, as -2 is clamped to 0.
            int step = (SHORT)HIWORD(wp) > 0 ? -1 : 1;
            user_select(wnd, std::clamp(st->list.cur + step, 0, st->list.count() - 1));
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo_key(wnd, msg, wp))
            return 0;
        break;
    case WM_CHAR:
        // Space and control characters such as Enter and Escape are not searched for. The search
        // starts from the current selection.
        if (!st->edit && (unsigned char)wp > ' ') {
            int at = st->list.find(st->list.cur, std::string(1, (char)wp), false);
            if (at >= 0)
                user_select(wnd, at);
        }
        return 0;
    case WM_ENABLE:
        if (st->edit)
            EnableWindow(st->edit, (BOOL)wp);
        InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    case WM_DESTROY:
        if (st->popup) {
            HWND p = st->popup;
            // Cleared before the popup is destroyed, as in close, but the parent gets no
            // notifications because the combo itself is going.
            st->popup = nullptr;
            st->dropped = false;
            DestroyWindow(p);
        }
        return 0;
    case WM_PAINT:
        paint(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

LRESULT CALLBACK combo_list_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    PopupState* ps = state_of<PopupState>(wnd);
    HWND combo = ps ? ps->combo : nullptr;
    ListCore* list = combo_list(combo);
    if (!list)
        return DefWindowProcA(wnd, msg, wp, lp);
    HFONT font = control_font(combo);
    RECT area = popup_area(wnd);
    switch (msg) {
    case WM_PAINT: {
        ControlPaint p(wnd);
        if (p.dc) {
            frame_color(p.dc, p.rc, GetSysColor(COLOR_WINDOWFRAME));
            paint_list(p.dc, area, *list, font, false, true, false, true);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // Uses the same area and font as painting, so the row under the mouse is the one that is
        // seen there.
        int i = list->at(list_items_area(area, *list, font, true), font, pt);
        // Moving over a row already selects it; only the release also closes the list. A release
        // outside the rows leaves it open.
        if (i >= 0)
            combo_list_choice(combo, i, msg == WM_LBUTTONUP);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // Three rows a notch, against the sign of the wheel: 120 gives -3 and 240 gives -6, while
        // less than a full notch divides to 0.
        int lines = -(SHORT)HIWORD(wp) / WHEEL_DELTA * 3;
        // Only the scroll position moves and the selection stays. The inner max keeps the upper
        // bound at 0 for an empty list.
        list->top = std::clamp(list->top + lines, 0, std::max(list->count() - 1, 0));
        InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    }
    case WM_ERASEBKGND:
        // Answers that the background is done, so the default fill does not flash before WM_PAINT
        // draws the rows.
        return 1;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace plat
