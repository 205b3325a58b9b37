// controls.cpp - what the built-in controls share: notifications, fonts,
// the paint record, small drawing pieces and text measures.
//
// Measures go through the screen context with the control's font, the
// same calls the controls paint with, so that what the layout check
// measures is what the controls draw.
#include "controls_p.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace plat {

LRESULT control_default(HWND wnd, ControlBase* st, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SETFONT:
        st->font = (HFONT)wp;
        if (LOWORD(lp))
            InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return (LRESULT)st->font;
    case WM_ENABLE:
    case WM_SIZE:
        InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT:
        InvalidateRect(wnd, nullptr, TRUE);
        break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

bool has_border(HWND wnd)
{
    Window* w = win_get(wnd);
    return w && ((w->style & WS_BORDER) || (w->ex_style & WS_EX_CLIENTEDGE));
}

RECT inside_border(HWND wnd)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    if (has_border(wnd))
        InflateRect(&rc, -2, -2);
    return rc;
}

void paint_border(HWND wnd, HDC dc)
{
    if (!has_border(wnd))
        return;
    RECT rc;
    GetClientRect(wnd, &rc);
    DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT);
}

bool click_focus(HWND wnd)
{
    if (GetFocus() != wnd)
        SetFocus(wnd);
    return IsWindow(wnd) != 0;
}

LRESULT copy_text(const std::string& text, char* buf, size_t size)
{
    if (!buf || size == 0)
        return 0;
    size_t n = std::min(text.size(), size - 1);
    memcpy(buf, text.data(), n);
    buf[n] = 0;
    return (LRESULT)n;
}

HFONT control_font(HWND wnd)
{
    auto f = (HFONT)SendMessageA(wnd, WM_GETFONT, 0, 0);
    return f ? f : (HFONT)GetStockObject(SYSTEM_FONT);
}

LRESULT notify_command(HWND control, WORD code)
{
    Window* w = win_get(control);
    if (!w || !w->parent)
        return 0;
    return SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM((WORD)w->id, code), (LPARAM)control);
}

LRESULT notify_parent(HWND control, NMHDR* hdr, UINT code)
{
    Window* w = win_get(control);
    if (!w || !w->parent)
        return 0;
    hdr->hwndFrom = control;
    hdr->idFrom = (UINT_PTR)w->id;
    hdr->code = code;
    return SendMessageA(w->parent, WM_NOTIFY, (WPARAM)w->id, (LPARAM)hdr);
}

DWORD win_style(HWND wnd)
{
    Window* w = win_get(wnd);
    return w ? w->style : 0;
}

bool has_class(HWND wnd, const char* name)
{
    Window* w = win_get(wnd);
    return w && strcasecmp(w->cls->name.c_str(), name) == 0;
}

int button_kind(HWND wnd)
{
    return has_class(wnd, "BUTTON") ? (int)(win_style(wnd) & BS_TYPEMASK) : -1;
}

std::string window_text(HWND wnd)
{
    int n = GetWindowTextLengthA(wnd);
    std::string s((size_t)std::max(n, 0) + 1, '\0');
    int got = GetWindowTextA(wnd, s.data(), (int)s.size());
    s.resize((size_t)std::max(got, 0));
    return s;
}

ControlPaint::ControlPaint(HWND w) : wnd(w)
{
    dc = BeginPaint(wnd, &ps);
    GetClientRect(wnd, &rc);
    if (dc) {
        old_font = SelectObject(dc, control_font(wnd));
        SetBkMode(dc, TRANSPARENT);
    }
}

ControlPaint::~ControlPaint()
{
    if (dc) {
        SelectObject(dc, old_font);
        EndPaint(wnd, &ps);
    }
}

void fill_color(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &rc, b);
    DeleteObject(b);
}

void fill_sys(HDC dc, const RECT& rc, int color_index) { FillRect(dc, &rc, GetSysColorBrush(color_index)); }

void frame_color(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH b = CreateSolidBrush(color);
    FrameRect(dc, &rc, b);
    DeleteObject(b);
}

void draw_label(HDC dc, const std::string& text, RECT rc, UINT format, bool enabled)
{
    COLORREF old = SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), (int)text.size(), &rc, format);
    SetBkMode(dc, mode);
    SetTextColor(dc, old);
}

void draw_arrow(HDC dc, const RECT& rc, Arrow dir, bool enabled)
{
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int cx = rc.left + w / 2, cy = rc.top + h / 2;
    int r = std::max(2, std::min(w, h) / 4);   // half the base of the triangle
    POINT p[3];
    switch (dir) {
    case Arrow::Up:    p[0] = {cx - r, cy + r / 2}; p[1] = {cx + r, cy + r / 2}; p[2] = {cx, cy - r / 2 - 1}; break;
    case Arrow::Down:  p[0] = {cx - r, cy - r / 2}; p[1] = {cx + r, cy - r / 2}; p[2] = {cx, cy + r / 2 + 1}; break;
    case Arrow::Left:  p[0] = {cx + r / 2, cy - r}; p[1] = {cx + r / 2, cy + r}; p[2] = {cx - r / 2 - 1, cy}; break;
    case Arrow::Right: p[0] = {cx - r / 2, cy - r}; p[1] = {cx - r / 2, cy + r}; p[2] = {cx + r / 2 + 1, cy}; break;
    }
    COLORREF c = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    HBRUSH b = CreateSolidBrush(c);
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, pen);
    Polygon(dc, p, 3);
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(b);
    DeleteObject(pen);
}

void draw_button_face(HDC dc, RECT rc, bool pressed)
{
    fill_sys(dc, rc, COLOR_BTNFACE);
    DrawEdge(dc, &rc, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

namespace {

// A screen context with the font selected, for measuring.
struct MeasureDC {
    HDC     dc;
    HGDIOBJ old;
    explicit MeasureDC(HFONT font) : dc(GetDC(nullptr))
    {
        old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
    }
    ~MeasureDC()
    {
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
};

}  // namespace

SIZE text_size(HFONT font, const std::string& text)
{
    MeasureDC m(font);
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(m.dc, text.c_str(), (int)text.size(), &sz);
    return sz;
}

int font_height(HFONT font)
{
    MeasureDC m(font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(m.dc, &tm);
    return tm.tmHeight;
}

SIZE text_box(HFONT font, const std::string& text, int width, UINT format)
{
    MeasureDC m(font);
    RECT rc = {0, 0, width > 0 ? width : 0x3FFFFFFF, 0};
    DrawTextA(m.dc, text.c_str(), (int)text.size(), &rc, format | DT_CALCRECT);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace plat
