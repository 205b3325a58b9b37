// picture.cpp - a window and what lies on it composed into one bitmap, as
// a person would see it: the test's way to look at dialogs.
//
// Each window paints into its own surface; the picture first lets every
// visible window in the tree finish its pending paints, then copies the
// surfaces parent first and children in their order over it (a later
// child on top), each clipped to its parent and to the window regions of
// it and its ancestors, leaving out the part a window lets show through
// (a group box's inside). The visible popups the
// window owns (a dropped combo list, a menu) come last, on top. A
// captioned top-level window gets a caption bar above its client area,
// since windows here have no frame of their own.
#include "controls_p.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

struct Canvas {
    uint32_t* px;   // 0x00RRGGBB, top-down
    int       w, h;
};

// The window's surface as 32-bit rows, top-down.
std::vector<uint32_t> pixels_of(Window* w, int* width, int* height)
{
    RECT rc = win_client_rect(w);
    *width = rc.right;
    *height = rc.bottom;
    std::vector<uint32_t> px((size_t)std::max(*width, 0) * std::max(*height, 0));
    HBITMAP bm = w->surface_handle;
    if (px.empty() || !bm)
        return px;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = *width;
    bi.bmiHeader.biHeight = -*height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bm, 0, (UINT)*height, px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return px;
}

// Copies the window at (ox, oy) of the canvas within `clip` and, when
// given, `mask` (canvas rectangles the window regions of its ancestors
// leave), then its visible children over it.
void compose(Canvas& c, HWND wnd, int ox, int oy, RECT clip, const std::vector<RECT>* mask = nullptr)
{
    Window* w = win_get(wnd);
    if (!w || !(w->style & WS_VISIBLE))
        return;
    int sw, sh;
    std::vector<uint32_t> px = pixels_of(w, &sw, &sh);
    RECT self = {ox, oy, ox + sw, oy + sh};
    IntersectRect(&clip, &clip, &self);
    std::vector<RECT> own;   // the mask narrowed by this window's region
    if (w->region) {
        own = w->region->rects;
        for (RECT& r : own)
            OffsetRect(&r, ox, oy);
        if (mask)
            own = rects_combine(*mask, own, RGN_AND);
        mask = &own;
    }
    RECT hole = w->see_through;
    OffsetRect(&hole, ox, oy);
    for (const RECT& part : mask ? rects_intersect_rect(*mask, clip) : std::vector<RECT>{clip})
        for (int y = part.top; y < part.bottom; y++)
            for (int x = part.left; x < part.right; x++) {
                if (PtInRect(&hole, POINT{x, y}))
                    continue;
                c.px[(size_t)y * c.w + x] = px[(size_t)(y - oy) * sw + (x - ox)] & 0xFFFFFF;
            }
    for (HWND child : std::vector<HWND>(w->children)) {
        Window* cw = win_get(child);
        if (cw)
            compose(c, child, ox + cw->rect.left, oy + cw->rect.top, clip, mask);
    }
}

// Lets every visible window of the tree, and its owned popups, paint.
void finish_paints(HWND wnd)
{
    UpdateWindow(wnd);
    for (HWND h : win_all())
        if (Window* o = win_get(h); o && o->owner == wnd && (o->style & WS_VISIBLE))
            UpdateWindow(h);
}

void draw_caption(HDC dc, const RECT& bar, const std::string& text)
{
    fill_sys(dc, bar, COLOR_ACTIVECAPTION);
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    int box = bar.bottom - bar.top - 4;
    RECT tr = {bar.left + 6, bar.top, bar.right - box - 6, bar.bottom};
    DrawTextA(dc, text.c_str(), (int)text.size(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    DeleteObject(font);
    // the close box: a face with an X
    RECT close = {bar.right - box - 2, bar.top + 2, bar.right - 2, bar.bottom - 2};
    draw_button_face(dc, close, false);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ op = SelectObject(dc, pen);
    for (int t = 0; t < 2; t++) {
        MoveToEx(dc, close.left + 4 + t, close.top + 4, nullptr);
        LineTo(dc, close.right - 4 + t, close.bottom - 4);
        MoveToEx(dc, close.right - 5 + t, close.top + 4, nullptr);
        LineTo(dc, close.left + 3 + t, close.bottom - 4);
    }
    SelectObject(dc, op);
    DeleteObject(pen);
}

}  // namespace

}  // namespace plat

using namespace plat;

HBITMAP platform_window_picture(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HBITMAP) nullptr);
    finish_paints(wnd);
    if (!(w = win_get(wnd)))
        return nullptr;
    RECT wr;
    GetWindowRect(wnd, &wr);
    bool caption = !w->parent && (w->style & WS_CAPTION) == WS_CAPTION;
    int cap = caption ? GetSystemMetrics(SM_CYCAPTION) : 0;
    int width = std::max<int>(wr.right - wr.left, 1), height = std::max<int>(wr.bottom - wr.top + cap, 1);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm)
        return nullptr;
    Canvas c = {(uint32_t*)bits, width, height};
    uint32_t face = GetSysColor(COLOR_3DFACE);
    std::fill(c.px, c.px + (size_t)width * height,
              (uint32_t)(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face)));
    compose(c, wnd, 0, cap, RECT{0, cap, width, height});
    // the popups it owns, where they lie on the screen
    for (HWND h : win_all()) {
        Window* o = win_get(h);
        if (!o || o->owner != wnd || !(o->style & WS_VISIBLE))
            continue;
        RECT orc;
        GetWindowRect(h, &orc);
        compose(c, h, orc.left - wr.left, orc.top - wr.top + cap, RECT{0, cap, width, height});
    }
    if (caption) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        draw_caption(dc, RECT{0, 0, width, cap}, w->text);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    return bm;
}

BOOL platform_save_window_png(HWND wnd, const char* path)
{
    HBITMAP bm = platform_window_picture(wnd);
    if (!bm)
        return FALSE;
    BOOL ok = platform_save_bitmap_png(bm, path);
    DeleteObject(bm);
    return ok;
}
