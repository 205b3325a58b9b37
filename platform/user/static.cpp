// static.cpp - the STATIC class: text labels, filled and framed
// rectangles, etched lines and owner-drawn statics.
//
// Text statics draw with DrawTextA as their style says (word-wrapped by
// default, one line for SS_SIMPLE), grey while disabled; the layout check
// measures them with the same format (static_text_format).
#include "controls_p.h"

namespace plat {

namespace {

// Paints a static control according to its style and turns clicks into parent notifications.
// static_window_proc hands WM_PAINT to paint, which picks one drawing by the style's type value,
// and passes messages it does not handle to control_default. Text kinds take their DrawTextA flags
// from static_text_format. The state adds nothing to ControlBase; style, text and enabled state
// are read from the window at each paint.
struct StaticState : ControlBase {};

// The type is one value, not a set of flags, so it is compared whole: SS_ICON is 3, and a bit test
// would take it for both SS_CENTER (1) and SS_RIGHT (2).
bool is_text_kind(DWORD type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

void paint(HWND wnd)
{
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    DWORD style = win_style(wnd), type = style & SS_TYPEMASK;
    RECT rc = p.rc;
    // the filled and framed kinds: (type, colour, filled)
    struct Shape {
        DWORD type;
        int   color;
        bool  filled;
    };
    static const Shape shapes[] = {
        {SS_BLACKRECT, COLOR_WINDOWFRAME, true},  {SS_GRAYRECT, COLOR_BTNSHADOW, true},
        {SS_WHITERECT, COLOR_WINDOW, true},       {SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
        {SS_GRAYFRAME, COLOR_BTNSHADOW, false},   {SS_WHITEFRAME, COLOR_WINDOW, false},
    };
    // The background must come first, since frames, etched lines and text cover only part of the
    // area.
    fill_sys(p.dc, rc, COLOR_BTNFACE);
    for (const Shape& s : shapes)
        if (s.type == type) {
            if (s.filled)
                fill_sys(p.dc, rc, s.color);
            else
                frame_color(p.dc, rc, GetSysColor(s.color));
        }
    if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME) {
        UINT sides = type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT;
        DrawEdge(p.dc, &rc, EDGE_ETCHED, sides);
    } else if (type == SS_OWNERDRAW) {
        Window* w = win_get(wnd);
        DRAWITEMSTRUCT dis = {ODT_STATIC, (UINT)w->id, 0, ODA_DRAWENTIRE,
                              IsWindowEnabled(wnd) ? 0u : (UINT)ODS_DISABLED, wnd, p.dc, rc, 0};
        if (w->parent)
            SendMessageA(w->parent, WM_DRAWITEM, (WPARAM)w->id, (LPARAM)&dis);
    } else if (is_text_kind(type)) {
        draw_label(p.dc, window_text(wnd), rc, static_text_format(style), IsWindowEnabled(wnd) != 0);
    }
    // Drawn last so that the edge lies over the content. rc is still the whole area here, because
    // the DrawEdge call above does not pass BF_ADJUST.
    if (style & SS_SUNKEN)
        DrawEdge(p.dc, &rc, BDR_SUNKENOUTER, BF_RECT);
}

}  // namespace

UINT static_text_format(DWORD style)
{
    DWORD type = style & SS_TYPEMASK;
    UINT f = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // DT_VCENTER works only together with DT_SINGLELINE, so SS_CENTERIMAGE forces one line.
    // SS_CENTER | SS_CENTERIMAGE gives DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS,
    // while plain SS_CENTER gives DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS.
    if (type == SS_SIMPLE || (style & SS_CENTERIMAGE))
        f |= DT_SINGLELINE | ((style & SS_CENTERIMAGE) ? DT_VCENTER : 0);
    else if (type != SS_LEFTNOWORDWRAP)
        f |= DT_WORDBREAK;
    if (style & SS_NOPREFIX)
        f |= DT_NOPREFIX;
    if (style & SS_ENDELLIPSIS)
        f |= DT_END_ELLIPSIS;
    return f | DT_EXPANDTABS;
}

bool static_has_text(DWORD style) { return is_text_kind(style & SS_TYPEMASK); }

LRESULT CALLBACK static_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    StaticState* st = state_of<StaticState>(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Without SS_NOTIFY the click is still consumed, but the parent hears nothing.
        if (win_style(wnd) & SS_NOTIFY)
            notify_command(wnd, msg == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
        return 0;
    case WM_PAINT:
        paint(wnd);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat
