// paint.cpp - window surfaces, update regions, WM_PAINT and window device
// contexts.
//
// Each window owns a surface bitmap the size of its client area (at least
// 1 x 1, so a context always has pixels to point at) at the screen depth;
// its contexts draw on it directly, in client coordinates. The update
// region is a banded rectangle list in client coordinates, always inside
// the client area; a BeginPaint context is clipped to it and the window is
// validated at once. Contexts a window hands out are remembered so that
// destroying the window frees the ones its users forgot to release.
#include "window_p.h"

#include "gdi/bitmap_p.h"
#include "gdi/dc_p.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// A context on the window's surface: the whole client area, or `clip`.
HDC window_dc(Window* w, const std::vector<RECT>* clip)
{
    if (!w->surface)
        return user_fail(ERROR_NOT_ENOUGH_MEMORY, (HDC) nullptr);
    DC* d = dc_alloc(DcType::Window, w->surface, w->surface->bpp);
    d->window = (void*)(uintptr_t)w->handle;
    RECT client = win_client_rect(w);
    if (clip || rect_empty(client)) {
        dc_set_clip(d, true, clip ? *clip : std::vector<RECT>{});
    }
    HDC dc = dc_new(d);
    if (dc)
        w->dcs.push_back(dc);
    return dc;
}

void surface_drop(Window* w)
{
    held_release(w->surface, w->surface_handle);
    w->surface = nullptr;
    w->surface_handle = nullptr;
}

// WM_ERASEBKGND now, on a context clipped to the update region; answers
// whether the window erased it.
bool erase_now(HWND wnd)
{
    Window* w = win_get(wnd);
    std::vector<RECT> clip = w->update;
    HDC dc = window_dc(w, &clip);
    if (!dc)
        return false;
    w->erase = false;
    bool erased = win_send(wnd, WM_ERASEBKGND, (WPARAM)dc, 0) != 0;
    ReleaseDC(wnd, dc);
    return erased;
}

Region* region_arg(HRGN rgn) { return handle_as<Region>(rgn, Kind::Region); }

}  // namespace

void paint_resize_surface(Window* w)
{
    RECT client = win_client_rect(w);
    w->update = rects_intersect_rect(w->update, client);
    int cx = std::max<int>(client.right, 1), cy = std::max<int>(client.bottom, 1);
    int depth = platform_screen_depth();
    if (w->surface && w->surface->width == cx && w->surface->height == cy && w->surface->bpp == depth)
        return;
    Bitmap* fresh = bitmap_new(cx, cy, depth);
    if (!fresh)
        return;   // keeps drawing on the old surface
    Bitmap* old = w->surface;
    if (old && old->bpp == fresh->bpp) {
        // what was drawn stays where it was; only the new strips need painting
        int rows = std::min(old->height, cy);
        size_t bytes = (size_t)std::min(old->stride, fresh->stride);
        for (int y = 0; y < rows; y++)
            memcpy(fresh->row8(y), old->row8(y), bytes);
    }
    HBITMAP h = handle_register<HBITMAP>(fresh);
    if (!h)
        return;
    obj_ref(fresh);
    surface_drop(w);
    w->surface = fresh;
    w->surface_handle = h;
}

bool paint_needed(const Window* w)
{
    return !w->destroying && !w->update.empty() && win_visible(w);
}

void held_release(GdiObject* o, const void* handle)
{
    if (!o)
        return;
    if (handle_get(handle) == o)
        DeleteObject((HGDIOBJ)handle);
    obj_unref(o);   // the window's own
}

void paint_release(Window* w)
{
    for (HDC dc : std::vector<HDC>(w->dcs))
        if (dc_get(dc))
            DeleteDC(dc);
    w->dcs.clear();
    surface_drop(w);
    held_release(w->region, w->region_handle);
    w->region = nullptr;
    w->region_handle = nullptr;
}

}  // namespace plat

using namespace plat;

namespace {

// Adds to (RGN_OR) or takes from (RGN_DIFF) the update region; a null
// list means the whole client area.
BOOL change_update(HWND wnd, const std::vector<RECT>* rects, int mode, bool erase)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    RECT client = win_client_rect(w);
    std::vector<RECT> part = rects ? rects_intersect_rect(*rects, client) : std::vector<RECT>{client};
    if (rect_empty(client))
        part.clear();
    w->update = rects_combine(w->update, part, mode);
    if (mode == RGN_OR && !part.empty())
        w->erase |= erase;
    if (w->update.empty())
        w->erase = false;
    return TRUE;
}

// An inverted rectangle covers nothing.
std::vector<RECT> one_rect(const RECT& r)
{
    return rect_empty(r) ? std::vector<RECT>{} : std::vector<RECT>{r};
}

}  // namespace

BOOL InvalidateRect(HWND wnd, const RECT* rc, BOOL erase)
{
    if (!wnd) {
        // the platform's meaning: every window
        for (HWND h : win_all())
            InvalidateRect(h, rc, erase);
        return TRUE;
    }
    std::vector<RECT> r;
    if (rc)
        r = one_rect(*rc);
    return change_update(wnd, rc ? &r : nullptr, RGN_OR, erase);
}

BOOL InvalidateRgn(HWND wnd, HRGN rgn, BOOL erase)
{
    Region* r = region_arg(rgn);
    if (rgn && !r)
        return user_fail(ERROR_INVALID_HANDLE, FALSE);
    return change_update(wnd, r ? &r->rects : nullptr, RGN_OR, erase);
}

BOOL ValidateRect(HWND wnd, const RECT* rc)
{
    std::vector<RECT> r;
    if (rc)
        r = one_rect(*rc);
    return change_update(wnd, rc ? &r : nullptr, RGN_DIFF, false);
}

BOOL ValidateRgn(HWND wnd, HRGN rgn)
{
    Region* r = region_arg(rgn);
    if (rgn && !r)
        return user_fail(ERROR_INVALID_HANDLE, FALSE);
    return change_update(wnd, r ? &r->rects : nullptr, RGN_DIFF, false);
}

BOOL GetUpdateRect(HWND wnd, LPRECT rc, BOOL erase)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    bool any = !w->update.empty();
    if (rc)
        *rc = rects_bounds(w->update);
    if (erase && any && w->erase)
        erase_now(wnd);
    return any;
}

int GetUpdateRgn(HWND wnd, HRGN rgn, BOOL erase)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, ERROR);
    Region* r = region_arg(rgn);
    if (!r)
        return user_fail(ERROR_INVALID_HANDLE, ERROR);
    r->rects = w->update;
    int kind = rects_complexity(r->rects);
    if (erase && kind != NULLREGION && w->erase)
        erase_now(wnd);
    return kind;
}

BOOL UpdateWindow(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (paint_needed(w))
        win_send(wnd, WM_PAINT, 0, 0);
    w = win_get(wnd);
    for (HWND c : w ? std::vector<HWND>(w->children) : std::vector<HWND>{})
        if (win_get(c))
            UpdateWindow(c);
    return TRUE;
}

HDC BeginPaint(HWND wnd, LPPAINTSTRUCT ps)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HDC) nullptr);
    if (!ps)
        return user_fail(ERROR_INVALID_PARAMETER, (HDC) nullptr);
    std::vector<RECT> region = w->update;
    bool erase = w->erase;
    memset(ps, 0, sizeof *ps);
    ps->rcPaint = rects_bounds(region);
    // validated before the erase, so invalidations made while painting
    // stay, and also when no context can be had, so WM_PAINT stops coming
    w->update.clear();
    w->erase = false;
    HDC dc = window_dc(w, &region);
    if (!dc)
        return nullptr;
    ps->hdc = dc;
    if (erase)
        ps->fErase = win_send(wnd, WM_ERASEBKGND, (WPARAM)dc, 0) == 0;
    return dc;
}

BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps)
{
    if (!win_get(wnd))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (!ps)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    ReleaseDC(wnd, ps->hdc);
    return TRUE;
}

HDC GetDC(HWND wnd)
{
    if (!wnd)
        return dc_new_screen();
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HDC) nullptr);
    return window_dc(w, nullptr);
}

int ReleaseDC(HWND wnd, HDC dc)
{
    DC* d = dc_get(dc);
    if (!d)
        return 0;
    if (d->type == DcType::Screen)
        return DeleteDC(dc);   // any window value: screen contexts belong to none
    if (d->type != DcType::Window || d->window != (void*)wnd)
        return 0;
    if (Window* w = win_get(wnd))
        std::erase(w->dcs, dc);
    return DeleteDC(dc);
}

HWND WindowFromDC(HDC dc)
{
    DC* d = dc_get(dc);
    if (!d || d->type != DcType::Window)
        return nullptr;
    HWND wnd = (HWND)d->window;
    return win_get(wnd) ? wnd : nullptr;
}

DWORD GetSysColor(int index)
{
    static const COLORREF colors[] = {
        RGB(200, 200, 200),   // COLOR_SCROLLBAR
        RGB(0, 0, 0),         // COLOR_BACKGROUND
        RGB(153, 180, 209),   // COLOR_ACTIVECAPTION
        RGB(191, 205, 219),   // COLOR_INACTIVECAPTION
        RGB(240, 240, 240),   // COLOR_MENU
        RGB(255, 255, 255),   // COLOR_WINDOW
        RGB(100, 100, 100),   // COLOR_WINDOWFRAME
        RGB(0, 0, 0),         // COLOR_MENUTEXT
        RGB(0, 0, 0),         // COLOR_WINDOWTEXT
        RGB(0, 0, 0),         // COLOR_CAPTIONTEXT
        RGB(180, 180, 180),   // COLOR_ACTIVEBORDER
        RGB(244, 247, 252),   // COLOR_INACTIVEBORDER
        RGB(171, 171, 171),   // COLOR_APPWORKSPACE
        RGB(0, 120, 215),     // COLOR_HIGHLIGHT
        RGB(255, 255, 255),   // COLOR_HIGHLIGHTTEXT
        RGB(240, 240, 240),   // COLOR_BTNFACE
        RGB(160, 160, 160),   // COLOR_BTNSHADOW
        RGB(109, 109, 109),   // COLOR_GRAYTEXT
        RGB(0, 0, 0),         // COLOR_BTNTEXT
        RGB(0, 0, 0),         // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),   // COLOR_BTNHIGHLIGHT
        RGB(105, 105, 105),   // COLOR_3DDKSHADOW
        RGB(227, 227, 227),   // COLOR_3DLIGHT
        RGB(0, 0, 0),         // COLOR_INFOTEXT
        RGB(255, 255, 225),   // COLOR_INFOBK
    };
    if (index < 0 || index >= (int)(sizeof colors / sizeof colors[0]))
        return 0;
    return colors[index];
}

HBRUSH GetSysColorBrush(int index)
{
    constexpr int count = COLOR_INFOBK + 1;
    static GdiObject* brushes[count] = {};
    if (index < 0 || index >= count)
        return user_fail(ERROR_INVALID_PARAMETER, (HBRUSH) nullptr);
    if (!brushes[index]) {
        auto* b = new Brush;
        b->color = GetSysColor(index);
        brushes[index] = stock_register(b);   // shared: DeleteObject leaves it alone
    }
    return (HBRUSH)obj_handle(brushes[index]);
}

HBITMAP platform_window_surface(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HBITMAP) nullptr);
    return handle_get(w->surface_handle, Kind::Bitmap) ? w->surface_handle : nullptr;
}
