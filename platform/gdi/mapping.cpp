// mapping.cpp - map modes, window and viewport origins and extents, and
// the logical <-> device conversions every drawing call goes through.
//
// device = (logical - window origin) * viewport extent / window extent
//          + viewport origin, per axis, rounded to the nearest integer
// (halves up). The fixed metric and English modes use the layer's 96
// pixels per logical inch, y up. MM_ISOTROPIC shrinks the viewport extent
// so that one logical unit is as long on both axes.
#include "dc_p.h"
#include "record_p.h"

#include <climits>
#include <cmath>

namespace plat {

namespace {

int round_to_int(double v)
{
    double r = std::floor(v + 0.5);
    return r < INT_MIN ? INT_MIN : r > INT_MAX ? INT_MAX : (int)r;
}

struct FixedMode {
    int  mode;
    LONG units_per_inch;   // window extent for 96 viewport pixels
};

const FixedMode kFixedModes[] = {
    {MM_LOMETRIC, 254},
    {MM_HIMETRIC, 2540},
    {MM_LOENGLISH, 100},
    {MM_HIENGLISH, 1000},
    {MM_TWIPS, 1440},
};

bool scalable(const DC* d) { return d->s.map_mode == MM_ISOTROPIC || d->s.map_mode == MM_ANISOTROPIC; }

// Makes x and y units equally long on the device under MM_ISOTROPIC by
// shrinking the larger viewport extent, keeping its sign.
void fix_isotropic(DC* d)
{
    if (d->s.map_mode != MM_ISOTROPIC)
        return;
    SIZE& v = d->s.viewport_ext;
    const SIZE& w = d->s.window_ext;
    double sx = std::fabs((double)v.cx / w.cx), sy = std::fabs((double)v.cy / w.cy);
    if (sx > sy)
        v.cx = (v.cx < 0 ? -1 : 1) * round_to_int(std::fabs((double)w.cx) * sy);
    else if (sy > sx)
        v.cy = (v.cy < 0 ? -1 : 1) * round_to_int(std::fabs((double)w.cy) * sx);
}

}  // namespace

PointD dc_lp_to_dp_d(const DC* dc, double x, double y)
{
    const DCState& s = dc->s;
    return {(x - s.window_org.x) * s.viewport_ext.cx / s.window_ext.cx + s.viewport_org.x,
            (y - s.window_org.y) * s.viewport_ext.cy / s.window_ext.cy + s.viewport_org.y};
}

POINT dc_lp_to_dp(const DC* dc, POINT p)
{
    PointD d = dc_lp_to_dp_d(dc, p.x, p.y);
    return {round_to_int(d.x), round_to_int(d.y)};
}

POINT dc_dp_to_lp(const DC* dc, POINT p)
{
    const DCState& s = dc->s;
    double x = (double)(p.x - s.viewport_org.x) * s.window_ext.cx / s.viewport_ext.cx + s.window_org.x;
    double y = (double)(p.y - s.viewport_org.y) * s.window_ext.cy / s.viewport_ext.cy + s.window_org.y;
    return {round_to_int(x), round_to_int(y)};
}

double dc_scale_x(const DC* dc) { return (double)dc->s.viewport_ext.cx / dc->s.window_ext.cx; }
double dc_scale_y(const DC* dc) { return (double)dc->s.viewport_ext.cy / dc->s.window_ext.cy; }

}  // namespace plat

using namespace plat;

int SetMapMode(HDC dc, int mode)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return platform_fail(0);
    int old = d->s.map_mode;
    d->s.map_mode = mode;
    if (mode == MM_TEXT) {
        d->s.window_ext = {1, 1};
        d->s.viewport_ext = {1, 1};
    }
    for (const FixedMode& f : kFixedModes)
        if (f.mode == mode) {
            d->s.window_ext = {f.units_per_inch, f.units_per_inch};
            d->s.viewport_ext = {96, -96};
        }
    fix_isotropic(d);
    rec_state(dc, RecOp::SetMapMode, {mode});
    return old;
}

int GetMapMode(HDC dc)
{
    DC* d = dc_get(dc);
    return d ? d->s.map_mode : platform_fail(0, ERROR_INVALID_HANDLE);
}

namespace {

enum class Field { WindowOrg, ViewportOrg };

BOOL set_org(HDC dc, Field f, int x, int y, bool offset, LPPOINT old)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    POINT& p = f == Field::WindowOrg ? d->s.window_org : d->s.viewport_org;
    if (old)
        *old = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    rec_state(dc, f == Field::WindowOrg ? RecOp::SetWindowOrg : RecOp::SetViewportOrg, {p.x, p.y});
    return TRUE;
}

// Extents change only under MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the
// call is accepted and ignored); zero extents are refused.
BOOL set_ext(HDC dc, bool window, int x, int y, LPSIZE old)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    SIZE& e = window ? d->s.window_ext : d->s.viewport_ext;
    if (old)
        *old = e;
    if (!scalable(d))
        return TRUE;
    if (x == 0 || y == 0)
        return platform_fail(FALSE);
    e = {x, y};
    fix_isotropic(d);
    rec_state(dc, window ? RecOp::SetWindowExt : RecOp::SetViewportExt, {x, y});
    return TRUE;
}

template <class T> BOOL get_value(HDC dc, T DCState::*field, T* out)
{
    DC* d = dc_get(dc);
    if (!d || !out)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    *out = d->s.*field;
    return TRUE;
}

BOOL convert(HDC dc, LPPOINT pts, int count, bool to_device)
{
    DC* d = dc_get(dc);
    if (!d || count < 0 || (count > 0 && !pts))
        return platform_fail(FALSE);
    for (int i = 0; i < count; i++)
        pts[i] = to_device ? dc_lp_to_dp(d, pts[i]) : dc_dp_to_lp(d, pts[i]);
    return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) { return set_org(dc, Field::WindowOrg, x, y, false, old); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) { return set_org(dc, Field::ViewportOrg, x, y, false, old); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT old) { return set_org(dc, Field::WindowOrg, dx, dy, true, old); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old) { return set_org(dc, Field::ViewportOrg, dx, dy, true, old); }
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE old) { return set_ext(dc, true, x, y, old); }
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE old) { return set_ext(dc, false, x, y, old); }
BOOL GetWindowOrgEx(HDC dc, LPPOINT org) { return get_value(dc, &DCState::window_org, org); }
BOOL GetViewportOrgEx(HDC dc, LPPOINT org) { return get_value(dc, &DCState::viewport_org, org); }
BOOL GetWindowExtEx(HDC dc, LPSIZE ext) { return get_value(dc, &DCState::window_ext, ext); }
BOOL GetViewportExtEx(HDC dc, LPSIZE ext) { return get_value(dc, &DCState::viewport_ext, ext); }
BOOL DPtoLP(HDC dc, LPPOINT pts, int count) { return convert(dc, pts, count, false); }
BOOL LPtoDP(HDC dc, LPPOINT pts, int count) { return convert(dc, pts, count, true); }
