// ray_pick.cpp - ray picking of surface cells and bars.
//
// The walk follows the ray's trace on the XY plane cell by cell, entering
// the visible window through the side it crosses first (or starting in the
// cell under the origin), and leaving each cell through the side its trace
// crosses next. Each cell is tested in three dimensions against the
// triangles of its surface (fanned around the cell centre, plus floor and
// walls for solid surfaces) or of its bar. The trace only moves in the
// direction of D along each axis, so the walk visits each row and column
// at most once and always ends; the first cell with a hit answers, with the
// nearest of its triangles.
#include "ray_pick.h"

#include "bars.h"
#include "graph_area.h"
#include "picking.h"
#include "point_cache.h"

#include <cmath>

namespace {

constexpr double FAR_AWAY = 1e308;          // the nearest distance before any hit
constexpr double EDGE_TOLERANCE = 1e-12;    // barycentric slack, so edges count
// A side counts when the trace crosses its line this far beyond its ends
// (in side lengths), so rays through corners and along edges are not lost.
constexpr double SIDE_LOW = -0.01, SIDE_HIGH = 1.01;

double coord(const Qel3dPoint& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

Qel3dPoint sub(const Qel3dPoint& a, const Qel3dPoint& b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z, 1 };
}

double dot(const Qel3dPoint& a, const Qel3dPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Normalised coordinate of data value v along axis a (0 X, 1 Y, 2 Z).
double normalised(const Qel3dGraph* g, int a, double v)
{
    return g->norm.m[a][a] * v + g->norm.m[a][3];
}

// One horizontal axis of the walk: the grid positions, the visible window
// along it and how a cell spans it.
struct WalkAxis {
    const double* p;         // grid positions [data units]; borrowed from the derived data
    int           n;         // positions
    int           first;     // first cell index of the walk
    int           last;      // last cell index, >= first
    bool          on_point;  // fixed bars: a cell surrounds its grid value
    double        half_end;  // fixed bars: reach beyond the end values [normalised]
    int           axis;      // 0 X, 1 Y
};

// [lo, hi] of cell k along the axis, in normalised units.
void cell_extent(const Qel3dGraph* g, const WalkAxis& a, int k, double* lo, double* hi)
{
    double c = normalised(g, a.axis, a.p[k]);
    if (!a.on_point) {
        *lo = c;
        *hi = normalised(g, a.axis, a.p[k + 1]);
        return;
    }
    *lo = k == a.first ? c - a.half_end : (normalised(g, a.axis, a.p[k - 1]) + c) / 2;
    *hi = k == a.last ? c + a.half_end : (c + normalised(g, a.axis, a.p[k + 1])) / 2;
}

// The walk's cells along axis a for grid positions [w0, w1] of the visible
// window; false when there is none (cells between grid lines need two).
bool walk_axis(const Qel3dGraph* g, int axis, int w0, int w1, bool on_point, WalkAxis* a)
{
    const Qel3dDerivedData& d = g->surface_derived;
    a->p = axis == 0 ? d.x : d.y;
    a->n = axis == 0 ? d.nx : d.ny;
    a->first = w0;
    a->last = on_point ? w1 : w1 - 1;
    a->on_point = on_point;
    double step = axis == 0 ? g->min_x_spacing : g->min_y_spacing;
    a->half_end = std::fabs(g->norm.m[axis][axis] * step * 0.5);
    if (!std::isfinite(a->half_end))
        a->half_end = 0;
    a->axis = axis;
    return a->last >= a->first;
}

// The cell of the walk containing normalised coordinate c.
int start_index(const Qel3dGraph* g, const WalkAxis& a, double c)
{
    double s = g->norm.m[a.axis][a.axis];
    double v = (c - g->norm.m[a.axis][3]) / s;
    int k = lower_index(v, a.p, a.n);
    if (a.on_point && k + 1 < a.n && v - a.p[k] > a.p[k + 1] - v)
        k++;
    return k < a.first ? a.first : k > a.last ? a.last : k;
}

// A rectangle of the walk in normalised X and Y: lo[0..1], hi[0..1].
struct Rect2 {
    double lo[2], hi[2];
};

// Side through which the trace from s along d leaves r: 0 low X, 1 high
// X, 2 low Y, 3 high Y; -1 when none is crossed. With `all` every side is
// tried, else only the sides d moves toward. *dist is the ray parameter.
int leaving_side(const Rect2& r, const double s[2], const double d[2], bool all, double* dist)
{
    int best = -1;
    for (int side = 0; side < 4; side++) {
        int a = side / 2, b = 1 - a;
        bool high = side % 2 == 1;
        if (!all && (high ? d[a] < 0 : d[a] > 0))
            continue;
        if (d[a] == 0)   // parallel to this side
            continue;
        double t = ((high ? r.hi[a] : r.lo[a]) - s[a]) / d[a];
        double len = r.hi[b] - r.lo[b];
        double along = s[b] + t * d[b] - r.lo[b];
        double pos = len != 0 ? along / len : along == 0 ? 0 : SIDE_HIGH + 1;
        if (!(pos >= SIDE_LOW && pos <= SIDE_HIGH))
            continue;
        if (best < 0 || t < *dist) {
            best = side;
            *dist = t;
        }
    }
    return best;
}

// Tests triangles given as corner indices into pts, in order; 1 when one
// was nearer than *nearest.
int hits_triangles(const Qel3dPoint* o, const Qel3dPoint* d, const Qel3dPoint* pts,
                   const int (*tri)[3], int count, Qel3dPoint* hit, double* nearest)
{
    int any = 0;
    for (int k = 0; k < count; k++)
        any |= ray_hits_triangle(o, d, &pts[tri[k][0]], &pts[tri[k][1]], &pts[tri[k][2]], hit,
                                 nearest);
    return any;
}

bool grid_ready(const Qel3dGraph* g)
{
    const Qel3dDerivedData& d = g->surface_derived;
    return has_surface_data(g) && d.kind != QEL3D_POINT && d.x && d.y && d.values;
}

}  // namespace

int ray_hits_triangle(const Qel3dPoint* o, const Qel3dPoint* d, const Qel3dPoint* p0,
                      const Qel3dPoint* p1, const Qel3dPoint* p2, Qel3dPoint* hit,
                      double* nearest)
{
    Qel3dPoint e1 = sub(*p1, *p0), e2 = sub(*p2, *p0);
    Qel3dPoint n = { e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                     e1.x * e2.y - e1.y * e2.x, 1 };
    double b = dot(n, *d);
    if (b == 0)
        return 0;
    double t = (dot(n, *p0) - dot(n, *o)) / b;
    if (!(t > 0))
        return 0;
    Qel3dPoint h = { o->x + t * d->x, o->y + t * d->y, o->z + t * d->z, 1 };
    *hit = h;
    // Project onto the plane of the two axes the normal leans on least, so
    // the triangle keeps the most area there.
    double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    int u, v;
    if (az > ax && az > ay)
        u = 1, v = 0;
    else if (ax >= ay)
        u = 1, v = 2;
    else
        u = 0, v = 2;
    double u0 = coord(*p0, u), v0 = coord(*p0, v);
    double du1 = coord(*p1, u) - u0, dv1 = coord(*p1, v) - v0;
    double du2 = coord(*p2, u) - u0, dv2 = coord(*p2, v) - v0;
    double hu = coord(h, u) - u0, hv = coord(h, v) - v0;
    double w = dv2 * du1 - dv1 * du2;
    if (w == 0)
        return 0;
    double beta = (dv2 * hu - hv * du2) / w;
    double gamma = (hv * du1 - dv1 * hu) / w;
    if (!(beta >= -EDGE_TOLERANCE && gamma >= -EDGE_TOLERANCE &&
          beta + gamma <= 1 + EDGE_TOLERANCE && t < *nearest))
        return 0;
    *nearest = t;
    return 1;
}

double grid_point_normalized(const Qel3dGraph* g, int i, int j, Qel3dPoint* out)
{
    const Qel3dDerivedData& d = g->surface_derived;
    *out = { normalised(g, 0, d.x[i]), normalised(g, 1, d.y[j]),
             normalised(g, 2, d.values[i][j]), 1 };
    return out->z;
}

int ray_hits_bar(const Qel3dGraph* g, const Qel3dPoint* o, const Qel3dPoint* d, int i, int j,
                 Qel3dPoint* hit, double* nearest)
{
    Qel3dBarBox box;
    if (!grid_ready(g) || !bar_box(g, i, j, &box))
        return 0;
    double top = normalised(g, 2, g->surface_derived.values[i][j]);
    double base = normalised(g, 2, g->zorigin);
    // Corners 0..3 at the value (T0..T3), 4..7 at ZORIGIN (B0..B3).
    Qel3dPoint pts[8];
    for (int k = 0; k < 4; k++) {
        double x = normalised(g, 0, box.corner[k].x), y = normalised(g, 1, box.corner[k].y);
        pts[k] = { x, y, top, 1 };
        pts[4 + k] = { x, y, base, 1 };
    }
    static const int tri[12][3] = {
        { 0, 1, 2 }, { 0, 3, 2 },   // value end
        { 4, 5, 6 }, { 4, 6, 7 },   // base end
        { 4, 5, 1 }, { 4, 0, 1 },   // side c0 c1
        { 5, 6, 2 }, { 5, 1, 2 },   // side c1 c2
        { 6, 7, 3 }, { 6, 2, 3 },   // side c2 c3
        { 7, 4, 0 }, { 7, 3, 0 },   // side c3 c0
    };
    return hits_triangles(o, d, pts, tri, 12, hit, nearest);
}

int ray_hits_cell(const Qel3dGraph* g, const Qel3dPoint* o, const Qel3dPoint* d, int i, int j,
                  Qel3dPoint* hit, double* nearest)
{
    const Qel3dDerivedData& sd = g->surface_derived;
    if (!grid_ready(g) || i < 0 || j < 0 || i + 1 >= sd.nx || j + 1 >= sd.ny)
        return 0;
    // 0 N(i, j), 1 N(i+1, j), 2 N(i, j+1), 3 N(i+1, j+1), 4 centre, then
    // the floor corners 5..8 (F0..F3) below (i+1, j), (i, j), (i, j+1),
    // (i+1, j+1).
    Qel3dPoint pts[9];
    grid_point_normalized(g, i, j, &pts[0]);
    grid_point_normalized(g, i + 1, j, &pts[1]);
    grid_point_normalized(g, i, j + 1, &pts[2]);
    grid_point_normalized(g, i + 1, j + 1, &pts[3]);
    pts[4] = { (pts[0].x + pts[1].x) / 2, (pts[0].y + pts[2].y) / 2,
               (pts[0].z + pts[1].z + pts[2].z + pts[3].z) / 4, 1 };
    static const int top[4][3] = { { 1, 0, 4 }, { 0, 2, 4 }, { 2, 3, 4 }, { 3, 1, 4 } };
    int any = hits_triangles(o, d, pts, top, 4, hit, nearest);
    if (!g->solid_surface)
        return any;
    const int above[4] = { 1, 0, 2, 3 };
    for (int k = 0; k < 4; k++)
        pts[5 + k] = { pts[above[k]].x, pts[above[k]].y, -g->zscale_norm, 1 };
    static const int column[10][3] = {
        { 5, 6, 7 }, { 5, 7, 8 },   // floor
        { 5, 6, 0 }, { 5, 1, 0 },   // low-Y wall
        { 6, 7, 2 }, { 6, 0, 2 },   // low-X wall
        { 7, 8, 3 }, { 7, 2, 3 },   // high-Y wall
        { 8, 5, 1 }, { 8, 3, 1 },   // high-X wall
    };
    return hits_triangles(o, d, pts, column, 10, hit, nearest) | any;
}

int ray_hits_grid_cell(const Qel3dGraph* g, const Qel3dPoint* o, const Qel3dPoint* d, int i,
                       int j, Qel3dPoint* hit, double* nearest)
{
    if (!grid_ready(g))
        return 0;
    const Qel3dDerivedData& sd = g->surface_derived;
    Qel3dPoint h;
    int found = 0;
    if (g->type == 1) {
        if (i < 0 || j < 0 || i >= sd.nx || j >= sd.ny)
            return 0;
        // A hole or a value that is not a number draws no bar.
        double v = sd.values[i][j];
        if (v == sd.hole || std::isnan(v))
            return 0;
        found = ray_hits_bar(g, o, d, i, j, &h, nearest);
    } else if (g->type == 0) {
        if (cell_has_hole(g, i, j))
            return 0;
        found = ray_hits_cell(g, o, d, i, j, &h, nearest);
    }
    if (!found)
        return 0;
    *hit = { o->x + *nearest * d->x, o->y + *nearest * d->y, o->z + *nearest * d->z, 1 };
    return 1;
}

int pick_cell_by_ray(Qel3dGraph* g, const Qel3dPoint* from, const Qel3dPoint* through,
                     Qel3dPoint* hit, int* row, int* column, double* nearest)
{
    if (!g || !from || !through || !hit || !row || !column || !nearest)
        return 0;
    *nearest = FAR_AWAY;
    *row = *column = -1;
    int i0, i1, j0, j1;
    if ((g->type != 0 && g->type != 1) || !grid_ready(g) ||
        !visible_window(g, &i0, &i1, &j0, &j1))
        return 0;
    WalkAxis ax[2];
    bool bars = g->type == 1;
    if (!walk_axis(g, 0, i0, i1, bars && g->xbar_format == 0, &ax[0]) ||
        !walk_axis(g, 1, j0, j1, bars && g->ybar_format == 0, &ax[1]))
        return 0;
    Qel3dPoint d = sub(*through, *from);
    const double dir[2] = { d.x, d.y };
    double s[2] = { from->x, from->y };

    Rect2 r;
    double unused;
    cell_extent(g, ax[0], ax[0].first, &r.lo[0], &unused);
    cell_extent(g, ax[0], ax[0].last, &unused, &r.hi[0]);
    cell_extent(g, ax[1], ax[1].first, &r.lo[1], &unused);
    cell_extent(g, ax[1], ax[1].last, &unused, &r.hi[1]);
    double t = 0;
    int side = leaving_side(r, s, dir, true, &t);
    bool outside = s[0] < r.lo[0] || s[0] > r.hi[0] || s[1] < r.lo[1] || s[1] > r.hi[1];
    if (side >= 0 && outside)
        s[0] += t * dir[0], s[1] += t * dir[1];
    int cell[2] = { start_index(g, ax[0], s[0]), start_index(g, ax[1], s[1]) };

    for (;;) {
        if (ray_hits_grid_cell(g, from, &d, cell[0], cell[1], hit, nearest)) {
            *row = cell[0];
            *column = cell[1];
            return 1;
        }
        for (int a = 0; a < 2; a++)
            cell_extent(g, ax[a], cell[a], &r.lo[a], &r.hi[a]);
        side = leaving_side(r, s, dir, false, &t);
        if (side < 0)
            return 0;
        int a = side / 2;
        cell[a] += side % 2 ? 1 : -1;
        if (cell[a] < ax[a].first || cell[a] > ax[a].last)
            return 0;
    }
}
