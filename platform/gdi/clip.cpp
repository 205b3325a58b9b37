// clip.cpp - the clip region of a context: IntersectClipRect,
// ExcludeClipRect, SelectClipRgn, GetClipBox, GetClipRgn, RectVisible.
//
// The clip is kept in device coordinates (a banded rectangle list), so a
// later change of mapping does not move it; rectangles given in logical
// units are converted when they arrive. No clip (has_clip false) means the
// whole surface; drawing always intersects with the surface as well.
#include "dc_p.h"
#include "record_p.h"

namespace plat {

namespace {

RECT device_rect(const DC* d, int l, int t, int r, int b)
{
    POINT p0 = dc_lp_to_dp(d, {l, t}), p1 = dc_lp_to_dp(d, {r, b});
    return rect_normalized(p0.x, p0.y, p1.x, p1.y);
}

// The clip in force, intersected with the surface.
std::vector<RECT> visible(const DC* d)
{
    RECT b = d->device_bounds();
    return d->s.has_clip ? rects_intersect_rect(d->s.clip, b) : std::vector<RECT>{b};
}

int set_clip(DC* d, std::vector<RECT> rects)
{
    dc_set_clip(d, true, std::move(rects));
    return rects_complexity(visible(d));
}

}  // namespace

}  // namespace plat

using namespace plat;

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(ERROR, ERROR_INVALID_HANDLE);
    rec_state(dc, RecOp::IntersectClip, {left, top, right, bottom});
    RECT r = device_rect(d, left, top, right, bottom);
    return set_clip(d, d->s.has_clip ? rects_intersect_rect(d->s.clip, r) : rects_intersect_rect({r}, r));
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(ERROR, ERROR_INVALID_HANDLE);
    rec_state(dc, RecOp::ExcludeClip, {left, top, right, bottom});
    RECT r = device_rect(d, left, top, right, bottom);
    std::vector<RECT> base = d->s.has_clip ? d->s.clip : std::vector<RECT>{d->device_bounds()};
    return set_clip(d, rects_combine(base, {r}, RGN_DIFF));
}

int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode)
{
    DC* d = dc_get(dc);
    if (!d || mode < RGN_AND || mode > RGN_COPY)
        return platform_fail(ERROR, ERROR_INVALID_HANDLE);
    if (!rgn) {
        if (mode != RGN_COPY)
            return platform_fail(ERROR);
        dc_set_clip(d, false, {});
        rec_state(dc, RecOp::ResetClip, {});
        return SIMPLEREGION;
    }
    auto* g = handle_as<Region>(rgn, Kind::Region);
    if (!g)
        return platform_fail(ERROR, ERROR_INVALID_HANDLE);
    if (mode == RGN_COPY)
        return set_clip(d, g->rects);
    std::vector<RECT> base = d->s.has_clip ? d->s.clip : std::vector<RECT>{d->device_bounds()};
    return set_clip(d, rects_combine(base, g->rects, mode));
}

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

int GetClipBox(HDC dc, LPRECT r)
{
    DC* d = dc_get(dc);
    if (!d || !r)
        return platform_fail(ERROR, ERROR_INVALID_HANDLE);
    std::vector<RECT> v = visible(d);
    RECT b = rects_bounds(v);
    POINT p0 = dc_dp_to_lp(d, {b.left, b.top}), p1 = dc_dp_to_lp(d, {b.right, b.bottom});
    *r = rect_normalized(p0.x, p0.y, p1.x, p1.y);
    return rects_complexity(v);
}

// 1 with the clip copied into `rgn`, 0 when there is no clip, -1 on error.
int GetClipRgn(HDC dc, HRGN rgn)
{
    DC* d = dc_get(dc);
    auto* g = handle_as<Region>(rgn, Kind::Region);
    if (!d || !g)
        return platform_fail(-1, ERROR_INVALID_HANDLE);
    if (!d->s.has_clip)
        return 0;
    g->rects = d->s.clip;
    return 1;
}

BOOL RectVisible(HDC dc, const RECT* r)
{
    DC* d = dc_get(dc);
    if (!d || !r)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    RECT q = device_rect(d, r->left, r->top, r->right, r->bottom);
    return !rects_intersect_rect(visible(d), q).empty();
}

BOOL PtVisible(HDC dc, int x, int y)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    POINT p = dc_lp_to_dp(d, {x, y});
    return !rects_intersect_rect(visible(d), {p.x, p.y, p.x + 1, p.y + 1}).empty();
}
