// window_region.cpp - window regions: SetWindowRgn, GetWindowRgn,
// GetWindowRgnBox, and the test hit-testing makes of them.
//
// A window region is the part of the window that exists on the screen:
// composing (picture.cpp) leaves out every pixel of the window and of its
// children outside it, and hit-testing passes through there to what lies
// beneath. It is kept in window coordinates, which here are the client
// coordinates too, since windows have no frame. The window holds the
// region object itself, not a copy, and a reference of its own besides
// the handle table's, so a caller who deletes the handle after handing it
// over takes nothing from under the window; the handle is deleted when
// the window gets another region or goes (paint_release).
#include "window_p.h"

namespace plat {

bool win_region_holds(const Window* w, POINT screen)
{
    for (const Window* c = w; c; c = win_get(c->parent)) {
        if (!c->region)
            continue;
        POINT o = win_client_origin(c);
        if (!c->region->contains(screen.x - o.x, screen.y - o.y))
            return false;
    }
    return true;
}

}  // namespace plat

using namespace plat;

int SetWindowRgn(HWND wnd, HRGN rgn, BOOL redraw)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, 0);
    auto* r = handle_as<Region>(rgn, Kind::Region);
    if (rgn && !r)
        return user_fail(ERROR_INVALID_HANDLE, 0);   // nothing taken over: the caller keeps it
    if (r != w->region) {
        obj_ref(r);
        held_release(w->region, w->region_handle);
        w->region = r;
        w->region_handle = rgn;
    }
    if (redraw)
        InvalidateRect(wnd, nullptr, TRUE);
    return 1;
}

int GetWindowRgn(HWND wnd, HRGN dst)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, ERROR);
    auto* d = handle_as<Region>(dst, Kind::Region);
    if (!d)
        return user_fail(ERROR_INVALID_HANDLE, ERROR);
    if (!w->region)
        return ERROR;
    d->rects = w->region->rects;
    return rects_complexity(d->rects);
}

int GetWindowRgnBox(HWND wnd, LPRECT rc)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, ERROR);
    if (!rc)
        return user_fail(ERROR_INVALID_PARAMETER, ERROR);
    if (!w->region)
        return ERROR;
    *rc = w->region->bounds();
    return rects_complexity(w->region->rects);
}
