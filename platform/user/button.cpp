// button.cpp - the BUTTON class: push, default, check, 3-state, radio,
// group and owner-drawn buttons.
//
// A press is tracked from the button going down (mouse or Space) to its
// release over the button; the click then acts by style (the auto styles
// change their own check, an auto radio button unchecks its group) and
// tells the parent BN_CLICKED. Check state lives in the button's record;
// BM_SETCHECK changes it without telling anyone.
#include "controls_p.h"

#include <algorithm>

namespace plat {

namespace {

// Turns mouse, keyboard and BM_ messages into presses and clicks, and draws each button kind from
// one per-window record. button_window_proc looks the record up for every message and passes it to
// small helpers. Mouse release, Space release and BM_CLICK all end in click, which updates the
// check, marks the window for repainting and notifies the parent last. State changes do not draw;
// paint reads the record when WM_PAINT comes. Sending a message or moving the focus can run code
// that destroys the window, so the record is fetched again, or no longer used, after such calls.
struct ButtonState : ControlBase {
    UINT check = BST_UNCHECKED;
    bool pushed = false;     // drawn pressed
    bool tracking = false;   // the mouse went down on it and is captured
    bool space = false;      // Space went down on it
    bool focused = false;
};

bool is_check_kind(int k)
{
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}
bool is_radio_kind(int k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
bool is_push_kind(int k) { return k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON; }

// The kind is read from the style on each use and not kept in ButtonState, so a BM_SETSTYLE takes
// effect at once.
int kind_of(HWND wnd) { return (int)(win_style(wnd) & BS_TYPEMASK); }

// The other auto radio buttons of the button's group lose their check.
void uncheck_group(HWND wnd)
{
    Window* w = win_get(wnd);
    Window* p = w ? win_get(w->parent) : nullptr;
    if (!p)
        return;
    // This is a copy because SendMessageA below runs other window procedures, which could change
    // the parent's child list during the loop.
    std::vector<HWND> sibs = p->children;
    auto at = std::find(sibs.begin(), sibs.end(), wnd) - sibs.begin();
    ptrdiff_t first = at, last = at + 1;
    // A group runs from a child with WS_GROUP up to, but not including, the next one. For children
    // A(group) B C D(group) and a click on C at index 2, first walks back to 0 and last stops at
    // 3, so A, B and C are covered.
    while (first > 0 && !(win_style(sibs[(size_t)first]) & WS_GROUP))
        first--;
    while (last < (ptrdiff_t)sibs.size() && !(win_style(sibs[(size_t)last]) & WS_GROUP))
        last++;
    // The clicked button is skipped because click has already checked it.
    for (ptrdiff_t i = first; i < last; i++)
        if (sibs[(size_t)i] != wnd && button_kind(sibs[(size_t)i]) == BS_AUTORADIOBUTTON)
            SendMessageA(sibs[(size_t)i], BM_SETCHECK, BST_UNCHECKED, 0);
}

void click(HWND wnd)
{
    // The enabled test sits here so that BM_CLICK is refused on a disabled button just as a key or
    // mouse click is.
    int k = kind_of(wnd);
    if (k == BS_GROUPBOX || !IsWindowEnabled(wnd))
        return;
    if (ButtonState* st = state_of<ButtonState>(wnd)) {
        // Only the auto kinds change here; for the plain ones the parent must send BM_SETCHECK.
        // The 3-state cycle is 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
        if (k == BS_AUTOCHECKBOX)
            st->check = st->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        else if (k == BS_AUTO3STATE)
            st->check = (st->check + 1) % 3;
        else if (k == BS_AUTORADIOBUTTON)
            st->check = BST_CHECKED;
    }
    // This comes before the notification, so a parent that reads the group on BN_CLICKED already
    // finds the other buttons cleared.
    if (k == BS_AUTORADIOBUTTON)
        uncheck_group(wnd);
    InvalidateRect(wnd, nullptr, TRUE);
    // The parent may destroy the button while handling this, so nothing touches the window
    // afterwards.
    notify_command(wnd, BN_CLICKED);
}

void set_pushed(HWND wnd, ButtonState* st, bool pushed)
{
    // WM_MOUSEMOVE calls this for every move during a press; without the test each move would
    // cause a repaint.
    if (st->pushed != pushed) {
        st->pushed = pushed;
        InvalidateRect(wnd, nullptr, TRUE);
    }
}

bool inside(HWND wnd, LPARAM lp)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    // While captured, the mouse can be left of or above the button, so the coordinates must be
    // read as signed: x = -5 read with LOWORD would become 65531. PtInRect leaves out the right
    // and bottom edges.
    POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    return PtInRect(&rc, pt);
}

// The check box or radio circle, by the text side.
RECT box_rect(HWND wnd, const RECT& client)
{
    // Centred vertically: a box of 13 in a client area 21 high starts 4 pixels down.
    int top = client.top + (client.bottom - client.top - check_box_size) / 2;
    int left = (win_style(wnd) & BS_LEFTTEXT) ? client.right - check_box_size : client.left;
    return RECT{left, top, left + check_box_size, top + check_box_size};
}

void paint_check(HDC dc, const RECT& box, UINT check, bool radio, bool enabled)
{
    // Gray marks both an indeterminate check and a disabled button.
    COLORREF mark = GetSysColor(check == BST_INDETERMINATE || !enabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    if (radio) {
        HBRUSH bg = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        HPEN edge = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        HGDIOBJ ob = SelectObject(dc, bg), op = SelectObject(dc, edge);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        // The previous brush and pen go back first, because a GDI object must not be deleted while
        // it is selected into a DC.
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(bg);
        DeleteObject(edge);
        if (check) {
            HBRUSH dot = CreateSolidBrush(mark);
            HPEN none = (HPEN)GetStockObject(NULL_PEN);
            ob = SelectObject(dc, dot);
            op = SelectObject(dc, none);
            Ellipse(dc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
            SelectObject(dc, ob);
            SelectObject(dc, op);
            DeleteObject(dot);
        }
        return;
    }
    RECT in = box;
    fill_sys(dc, in, enabled && check != BST_INDETERMINATE ? COLOR_WINDOW : COLOR_BTNFACE);
    // BF_ADJUST shrinks `in` to the area inside the edge, and the tick below is placed relative to
    // that.
    DrawEdge(dc, &in, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (!check)
        return;
    // a tick three pixels thick through the 9 x 9 inside
    HPEN pen = CreatePen(PS_SOLID, 1, mark);
    HGDIOBJ op = SelectObject(dc, pen);
    // The same line is drawn three times, each a pixel lower. The first pass goes from (1,3) down
    // to (3,5) and up to (8,0).
    for (int t = 0; t < 3; t++) {
        POINT tick[3] = {{in.left + 1, in.top + 3 + t}, {in.left + 3, in.top + 5 + t},
                         {in.left + 8, in.top + t}};
        Polyline(dc, tick, 3);
    }
    SelectObject(dc, op);
    DeleteObject(pen);
}

UINT text_format(HWND wnd, UINT horizontal_default)
{
    DWORD s = win_style(wnd);
    UINT f = horizontal_default;
    // BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so the masked value must be compared
    // whole; testing one bit would take centred text for left or right. With neither bit set the
    // caller's default stays.
    if ((s & BS_CENTER) == BS_LEFT)
        f = DT_LEFT;
    else if ((s & BS_CENTER) == BS_RIGHT)
        f = DT_RIGHT;
    else if ((s & BS_CENTER) == BS_CENTER)
        f = DT_CENTER;
    // DT_VCENTER works only with DT_SINGLELINE, so multiline text starts at the top of its
    // rectangle.
    if (s & BS_MULTILINE)
        return f | DT_WORDBREAK;
    return f | DT_SINGLELINE | DT_VCENTER;
}

void paint(HWND wnd)
{
    ButtonState* st = state_of<ButtonState>(wnd);
    if (!st)
        return;
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    int k = kind_of(wnd);
    bool enabled = IsWindowEnabled(wnd) != 0;
    std::string text = window_text(wnd);
    RECT rc = p.rc;
    if (k == BS_OWNERDRAW) {
        fill_sys(p.dc, rc, COLOR_BTNFACE);
        Window* w = win_get(wnd);
        // The parent draws the content; the record's pressed and focus flags and the enabled state
        // reach it as ODS_ bits.
        DRAWITEMSTRUCT dis = {ODT_BUTTON, (UINT)w->id, 0, ODA_DRAWENTIRE,
                              (st->pushed ? (UINT)ODS_SELECTED : 0u) |
                                  (st->focused ? (UINT)ODS_FOCUS : 0u) |
                                  (enabled ? 0u : (UINT)ODS_DISABLED),
                              wnd, p.dc, rc, 0};
        if (HWND parent = w->parent)
            SendMessageA(parent, WM_DRAWITEM, (WPARAM)w->id, (LPARAM)&dis);
        return;
    }
    fill_sys(p.dc, rc, COLOR_BTNFACE);
    if (k == BS_GROUPBOX) {
        int th = font_height(control_font(wnd));
        // The frame's top edge runs through the middle of the caption line: with a font height of
        // 16 it lies 8 pixels down.
        RECT frame = {rc.left, rc.top + th / 2, rc.right, rc.bottom};
        DrawEdge(p.dc, &frame, EDGE_ETCHED, BF_RECT);
        if (!text.empty()) {
            RECT tr = button_text_rect(wnd, rc);
            SIZE box = text_box(control_font(wnd), text, 0, DT_SINGLELINE);
            // Covers the frame line behind the caption with two spare pixels on each side, cut off
            // at the text rectangle's right end.
            RECT behind = {tr.left - 2, tr.top, std::min(tr.left + box.cx + 2, tr.right), tr.top + th};
            fill_sys(p.dc, behind, COLOR_BTNFACE);
            draw_label(p.dc, text, tr, DT_LEFT | DT_SINGLELINE, enabled);
        }
        return;
    }
    if (is_push_kind(k)) {
        RECT face = rc;
        if (k == BS_DEFPUSHBUTTON) {
            frame_color(p.dc, face, GetSysColor(COLOR_WINDOWFRAME));
            InflateRect(&face, -1, -1);
        }
        draw_button_face(p.dc, face, st->pushed);
        RECT tr = button_text_rect(wnd, rc);
        // The label moves with the pressed face by one pixel each way.
        if (st->pushed)
            OffsetRect(&tr, 1, 1);
        draw_label(p.dc, text, tr, text_format(wnd, DT_CENTER), enabled);
        if (st->focused) {
            RECT f = face;
            InflateRect(&f, -3, -3);
            DrawFocusRect(p.dc, &f);
        }
        return;
    }
    // check boxes and radio buttons
    paint_check(p.dc, box_rect(wnd, rc), is_check_kind(k) || is_radio_kind(k) ? st->check : 0,
                is_radio_kind(k), enabled);
    RECT tr = button_text_rect(wnd, rc);
    UINT format = text_format(wnd, DT_LEFT);
    draw_label(p.dc, text, tr, format, enabled);
    if (st->focused && !text.empty()) {
        SIZE box = text_box(control_font(wnd), text, tr.right - tr.left, format);
        // Follows the label's vertical placement: a text 14 high in a 20 high rectangle starts 3
        // pixels down, while wrapped text starts at the top.
        int top = (format & DT_VCENTER) ? tr.top + (tr.bottom - tr.top - box.cy) / 2 : tr.top;
        RECT f = {tr.left - 1, top - 1, std::min(tr.left + box.cx + 1, tr.right), top + box.cy + 1};
        DrawFocusRect(p.dc, &f);
    }
}

UINT dialog_code(HWND wnd)
{
    // The dialog code uses these answers to move the default button and to handle radio groups.
    // Check boxes fall through to plain DLGC_BUTTON.
    switch (kind_of(wnd)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    }
    return DLGC_BUTTON;
}

}  // namespace

RECT button_text_rect(HWND wnd, const RECT& client)
{
    int k = (int)(win_style(wnd) & BS_TYPEMASK);
    RECT r = client;
    if (k == BS_GROUPBOX) {
        int th = font_height(control_font(wnd));
        return RECT{client.left + group_margin, client.top, client.right - group_margin,
                    client.top + th};
    }
    if (is_push_kind(k) || k == BS_OWNERDRAW) {
        InflateRect(&r, -push_margin_x, -push_margin_y);
        return r;
    }
    // The text gives up the box and its gap on the side where box_rect puts the box, so both must
    // test BS_LEFTTEXT alike.
    int box = check_box_size + check_text_gap;
    if (win_style(wnd) & BS_LEFTTEXT)
        r.right -= box;
    else
        r.left += box;
    return r;
}

LRESULT CALLBACK button_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ButtonState* st = state_of<ButtonState>(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    int k = kind_of(wnd);
    switch (msg) {
    case WM_SIZE:
        if (k == BS_GROUPBOX) {
            // pictures show the controls inside a group box through it
            Window* w = win_get(wnd);
            int th = font_height(control_font(wnd));
            // Inside the etched frame and below the caption: a 200 x 100 box with a font height of
            // 16 gives {2, 18, 198, 98}.
            w->see_through = RECT{2, th + 2, LOWORD(lp) - 2, HIWORD(lp) - 2};
        }
        return 0;
    case WM_GETDLGCODE:
        return dialog_code(wnd);
    case BM_GETCHECK:
        return is_check_kind(k) || is_radio_kind(k) ? st->check : 0;
    case BM_SETCHECK: {
        UINT c = (UINT)wp;
        // A two-state button cannot be indeterminate, so 2 becomes checked there; values above 2
        // become unchecked on any kind.
        if (c == BST_INDETERMINATE && k != BS_3STATE && k != BS_AUTO3STATE)
            c = BST_CHECKED;
        if (c > BST_INDETERMINATE)
            c = BST_UNCHECKED;
        if ((is_check_kind(k) || is_radio_kind(k)) && st->check != c) {
            st->check = c;
            InvalidateRect(wnd, nullptr, TRUE);
        }
        return 0;
    }
    case BM_GETSTATE:
        // The check takes the low two bits and the flags lie above it: checked with focus is 1 | 8
        // = 9.
        return st->check | (st->pushed ? BST_PUSHED : 0) | (st->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        set_pushed(wnd, st, wp != 0);
        return 0;
    case BM_SETSTYLE: {
        Window* w = win_get(wnd);
        // Only the low word holds button styles; the WS_ bits in the high word must survive.
        w->style = (w->style & ~0xFFFFu) | ((DWORD)wp & 0xFFFFu);
        if (LOWORD(lp))
            InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        click(wnd);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Other kinds treat the second press as a normal one, so two quick clicks on an auto check
        // box toggle it twice.
        if (is_radio_kind(k) || k == BS_OWNERDRAW) {
            notify_command(wnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (k == BS_GROUPBOX)
            return 0;
        // Taking the focus sends messages that may destroy the button, so the record is looked up
        // again before it is written.
        if (!click_focus(wnd) || !(st = state_of<ButtonState>(wnd)))
            return 0;
        st->tracking = true;
        SetCapture(wnd);
        set_pushed(wnd, st, true);
        return 0;
    case WM_MOUSEMOVE:
        if (st->tracking)
            set_pushed(wnd, st, inside(wnd, lp));
        return 0;
    case WM_LBUTTONUP: {
        if (!st->tracking)
            return 0;
        // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows does not
        // see a press to cancel.
        st->tracking = false;
        bool hit = inside(wnd, lp);
        set_pushed(wnd, st, false);
        // Released before click, so a handler that runs its own message loop does not find the
        // mouse still captured.
        if (GetCapture() == wnd)
            ReleaseCapture();
        if (hit)
            click(wnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse during the press: the button comes up and no click
        // follows.
        if (st->tracking && (HWND)lp != wnd) {
            st->tracking = false;
            set_pushed(wnd, st, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_SPACE && k != BS_GROUPBOX) {
            st->space = true;
            set_pushed(wnd, st, true);
        }
        return 0;
    case WM_KEYUP:
        if (wp == VK_SPACE && st->space) {
            // Cleared before click, since the parent may move the focus in its handler and
            // WM_KILLFOCUS looks at this flag.
            st->space = false;
            set_pushed(wnd, st, false);
            click(wnd);
        }
        return 0;
    case WM_CHAR:
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = msg == WM_SETFOCUS;
        // Losing the focus with Space held cancels the press; the later key release then finds
        // `space` false and does not click.
        if (!st->focused && st->space) {
            st->space = false;
            set_pushed(wnd, st, false);
        }
        InvalidateRect(wnd, nullptr, TRUE);
        if (win_style(wnd) & BS_NOTIFY)
            notify_command(wnd, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        paint(wnd);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat
