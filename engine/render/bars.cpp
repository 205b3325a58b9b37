// bars.cpp - one bar of a bar chart: its box, the faces the eye sees, and
// the painting of every draw mode.
//
// A bar is painted from its lower face L and upper face U (the base face at
// ZORIGIN and the value face, in the order of their heights). Banded modes
// walk the contour levels between the two ends once, projecting each ring
// as they reach it, so a bar costs no memory whatever the number of levels;
// zone k of the walk lies between the ring below it (L for the first) and
// the ring above it (U for the last). Colours go to the device for every
// bar: the contour styles of one bar leave the line in a state the next bar
// cannot predict.
#include "bars.h"

#include "core/contour.h"
#include "core/device_ops.h"
#include "core/messages.h"
#include "surface_cells.h"
#include "view.h"
#include "zones.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

const int kBarFaceCorners[4][2] = {
    { 1, 2 },   // 0 low X
    { 2, 3 },   // 1 high Y
    { 3, 0 },   // 2 high X
    { 0, 1 },   // 3 low Y
};

// {==== [SECTION] box and faces

namespace {

bool grid_ready(const Qel3dGraph* g)
{
    const Qel3dDerivedData& d = g->surface_derived;
    return d.usable && !d.empty && (d.kind == QEL3D_DATA_GRID || d.kind == QEL3D_DATA_IRGRID) &&
           d.x && d.y && d.values && d.nx > 0 && d.ny > 0;
}

// Half the width of a bar standing on a grid point: spacing percent of the
// bar step. A spacing outside 0..100 (or not a number) is held to that
// range, and a step that is not finite gives a bar of no width rather than
// corners at infinity.
double half_width(double step, double spacing)
{
    if (!(spacing >= 0))
        spacing = 0;
    if (spacing > 100)
        spacing = 100;
    double h = step * spacing / 200;
    return std::isfinite(h) && h > 0 ? h : 0;
}

// [lo, hi] of bar k along an axis of n positions p; false when k names no
// bar (a histogram bar needs the next grid line).
bool axis_extent(const double* p, int n, int k, bool on_point, double step, double spacing,
                 double* lo, double* hi)
{
    if (k < 0 || k >= n)
        return false;
    if (on_point) {
        double h = half_width(step, spacing);
        *lo = p[k] - h, *hi = p[k] + h;
        return true;
    }
    if (k + 1 >= n)
        return false;
    *lo = p[k], *hi = p[k + 1];
    return true;
}

}  // namespace

int bar_box(const Qel3dGraph* g, int i, int j, Qel3dBarBox* box)
{
    if (!g || !box || !grid_ready(g))
        return 0;
    const Qel3dDerivedData& d = g->surface_derived;
    // Scatter points and fixed-format bars stand on grid points; histogram
    // bars (and surface cells) fill the interval to the next grid line.
    bool x_point = g->type == 2 || (g->type == 1 && g->xbar_format == 0);
    bool y_point = g->type == 2 || (g->type == 1 && g->ybar_format == 0);
    double x0, x1, y0, y1;
    if (!axis_extent(d.x, d.nx, i, x_point, g->min_x_spacing, g->xbar_spacing, &x0, &x1) ||
        !axis_extent(d.y, d.ny, j, y_point, g->min_y_spacing, g->ybar_spacing, &y0, &y1))
        return 0;
    box->xmin = x0, box->xmax = x1, box->ymin = y0, box->ymax = y1;
    box->corner[0] = { x1, y0, 0, 1 };
    box->corner[1] = { x0, y0, 0, 1 };
    box->corner[2] = { x0, y1, 0, 1 };
    box->corner[3] = { x1, y1, 0, 1 };
    return 1;
}

Qel3dBarRing project_box_corners(const Qel3dGraph* g, const Qel3dBarBox* box, double z)
{
    Qel3dBarRing r;
    for (int k = 0; k < 4; k++)
        r.p[k] = project_to_device(&g->data_to_device, box->corner[k].x, box->corner[k].y, z);
    r.p[4] = r.p[0];
    return r;
}

void draw_bar_face(Qel3dGraph* g, const POINT* upper, const POINT* lower, int face, int style)
{
    if (face < 0 || face > 5)
        return;
    POINT side[5];
    const POINT* poly = side;
    if (face == 4) {
        // Seen from above, the corners c0, c1, c2 turn clockwise on the
        // screen (y downward), which orient_positive answers with 0; it is
        // exact for any device coordinates.
        if (orient_positive(upper[0], upper[1], upper[2]))
            return;
        poly = upper;
    } else if (face == 5) {
        if (!orient_positive(lower[0], lower[1], lower[2]))
            return;
        poly = lower;
    } else {
        int a = kBarFaceCorners[face][0], b = kBarFaceCorners[face][1];
        side[0] = lower[a], side[1] = lower[b], side[2] = upper[b], side[3] = upper[a];
        side[4] = side[0];
    }
    switch (style) {
    case 0:
        qel3d_ops.plot_drawlines(g, poly, 5, 1);
        break;
    case 1:
        qel3d_ops.plot_fillpolygon(g, poly, 4, 3, 1);
        break;
    case 3:
        fill_background(g, poly, 4);
        break;
    case 4:
        fill_background(g, poly, 4);
        qel3d_ops.setlinecolor(g, g->mesh_top_color);
        qel3d_ops.plot_drawlines(g, poly, 5, 1);
        break;
    default:
        break;
    }
}

void draw_bar_face_edges(Qel3dGraph* g, const POINT* ring, int k1, int k2)
{
    for (int k : { k1, k2 }) {
        if (k < 0 || k > 3)
            continue;
        POINT a = ring[kBarFaceCorners[k][0]], b = ring[kBarFaceCorners[k][1]];
        qel3d_ops.plot_drawline(g, a.x, a.y, b.x, b.y);
    }
}

void draw_bar_box(Qel3dGraph* g, const POINT* upper, const POINT* lower, int k1, int k2,
                  int style)
{
    for (int face : { 4, 5, k1, k2 })
        draw_bar_face(g, upper, lower, face, style);
}

void fill_bar_box(Qel3dGraph* g, const POINT* upper, const POINT* lower, int k1, int k2,
                  int grows_up, const Qel3dXYColor* entry)
{
    int color = grows_up ? g->surface_top_color : g->surface_bottom_color;
    if (entry && entry->color != -1)
        color = entry->color;
    else if (entry)
        report_message(g, "Error:  Tried to use unallocated Qel3dXYColor\n");
    qel3d_ops.setsolidfill(g, color);
    for (int face : { grows_up ? 5 : 4, grows_up ? 4 : 5, k1, k2 })
        draw_bar_face(g, upper, lower, face, 1);
}
// }====

// {==== [SECTION] painting

namespace {

// What the painting of one bar reads; k1 and k2 may be changed by a mode.
struct BarPaint {
    Qel3dGraph*        g;
    const Qel3dBarBox* box;
    const POINT*       U;            // upper face; borrowed
    const POINT*       L;            // lower face; borrowed
    int                k1, k2;       // visible side faces, -1 none
    double             lo, hi;       // heights of L and U [data units]
    int                grows_up;     // value >= ZORIGIN
    int                mesh_color;   // MESH_TOP_COLOR up, MESH_BOTTOM_COLOR down
    const double*      lev;          // contour levels, ascending; borrowed
    int                n;            // levels in lev
    int                k0;           // zone of lo: the levels strictly below it

    void hide() const { draw_bar_box(g, U, L, k1, k2, 3); }
    void outline() const { draw_bar_box(g, U, L, k1, k2, 0); }
    void foreground(int color) const { qel3d_ops.setlinecolor(g, color); }
    // The default solid line in FOREGROUND_COLOR.
    void default_line() const { set_region_foreground(g, QEL3D_FG_CHART, -1); }
    void edges(const POINT* ring) const { draw_bar_face_edges(g, ring, k1, k2); }
    void polyline(const POINT* ring) const { qel3d_ops.plot_drawlines(g, ring, 5, 1); }
    void line(POINT a, POINT b) const { qel3d_ops.plot_drawline(g, a.x, a.y, b.x, b.y); }

    // Closed outlines of both ends and the four vertical edges.
    void wire_box() const
    {
        polyline(U);
        polyline(L);
        for (int c = 0; c < 4; c++)
            line(L[c], U[c]);
    }
    // The vertical edges of the visible side faces from ring prev up to top.
    void verticals(const POINT* prev, const POINT* top) const
    {
        for (int k : { k1, k2 }) {
            if (k < 0)
                continue;
            for (int c : kBarFaceCorners[k])
                line(prev[c], top[c]);
        }
    }
    // The visible side faces of the band between rings prev and top, in the
    // current fill.
    void quads(const POINT* prev, const POINT* top) const
    {
        draw_bar_face(g, top, prev, k1, 1);
        draw_bar_face(g, top, prev, k2, 1);
    }
    // Level k's contour line; false when its style draws none.
    bool level_style(int k) const { return set_contour_line_style(g, k) != 0; }

    // Calls band(k, prev, top, last) for every zone k the bar passes
    // through, from zone k0 up: prev and top are the rings at its lower and
    // upper end (L for the first, U for the last). A level exactly at lo
    // opens a band of no height; a level at hi makes no ring.
    template <class Band> void walk_bands(Band band) const
    {
        Qel3dBarRing below, ring;
        const POINT* prev = L;
        int k = k0;
        for (; k < n && lev[k] < hi; k++) {
            ring = project_box_corners(g, box, lev[k]);
            band(k, prev, ring.p, false);
            below = ring;
            prev = below.p;
        }
        band(k, prev, U, true);
    }

    // The rings at the levels strictly between the ends: closed polylines
    // (whole) or the edges of the visible side faces. A level whose style
    // draws no line is drawn in the line in force.
    void inner_rings(bool whole) const
    {
        for (int k = 0; k < n; k++) {
            if (!(lo < lev[k] && lev[k] < hi))
                continue;
            Qel3dBarRing r = project_box_corners(g, box, lev[k]);
            level_style(k);
            if (whole)
                polyline(r.p);
            else
                edges(r.p);
        }
    }

    // Mesh: hidden faces filled over (unless hidden lines are shown), then
    // outlines in the mesh colour or, for a zone of zone data, its colour.
    void mesh(int zone) const
    {
        bool wire = g->draw_hidden_lines;
        if (!wire)
            hide();
        if (zone < 0)
            foreground(mesh_color);
        else
            set_zone_mesh_colour(g, zone);
        if (wire)
            wire_box();
        else
            outline();
    }

    // Side faces filled band by band in their zones' colours; with rings,
    // each contour ring drawn over the band above it.
    void band_fill(bool rings) const
    {
        if (set_zone_fill(g, k0))
            draw_bar_face(g, U, L, 5, 1);
        walk_bands([&](int k, const POINT* prev, const POINT* top, bool last) {
            if (set_zone_fill(g, k)) {
                quads(prev, top);
                if (last)
                    draw_bar_face(g, U, prev, 4, 1);
            }
            if (!rings)
                return;
            // The ring below band k is level k - 1; the first band has none
            // of its own, and the last one draws its ring once U is on.
            if ((last ? k > 0 : k > k0) && level_style(k - 1))
                edges(prev);
        });
    }

    // Mesh lines coloured by zone: vertical edges band by band.
    void mesh_zoned()
    {
        bool wire = g->draw_hidden_lines;
        if (wire)
            k1 = 0, k2 = 2;   // between them these faces hold all four vertical edges
        else
            hide();
        set_zone_mesh_colour(g, k0);
        if (wire) {
            polyline(L);
        } else {
            edges(L);
            draw_bar_face(g, U, L, 5, 0);
        }
        walk_bands([&](int k, const POINT* prev, const POINT* top, bool last) {
            set_zone_mesh_colour(g, k);
            verticals(prev, top);
            if (!last)
                return;
            if (wire) {
                polyline(U);
            } else {
                edges(U);
                draw_bar_face(g, U, L, 4, 0);
            }
        });
    }

    void mesh_zoned_contoured() const
    {
        hide();
        set_zone_mesh_colour(g, k0);
        edges(L);
        draw_bar_face(g, U, L, 5, 0);
        walk_bands([&](int k, const POINT* prev, const POINT* top, bool last) {
            set_zone_mesh_colour(g, k);
            verticals(prev, top);
            if (!last) {
                if (level_style(k))
                    edges(top);
                return;
            }
            edges(U);
            draw_bar_face(g, U, L, 4, 0);
        });
    }

    void all_four() const
    {
        if (set_zone_fill(g, k0))
            draw_bar_face(g, U, L, 5, 1);
        walk_bands([&](int k, const POINT* prev, const POINT* top, bool last) {
            bool filled = set_zone_fill(g, k);
            if (!last) {
                if (filled)
                    quads(prev, top);
                if (level_style(k))
                    edges(top);
                if (k == k0 && k > 0 && level_style(k - 1))
                    edges(L);
                return;
            }
            if (filled)
                for (int face : { k1, k2, 4 })
                    draw_bar_face(g, U, prev, face, 1);
            if (k > 0 && level_style(k - 1))
                edges(prev);
            default_line();
            foreground(mesh_color);
            outline();
        });
    }

    void fill(const Qel3dXYColor* entry) const { fill_bar_box(g, U, L, k1, k2, grows_up, entry); }

    void paint(int mode, const Qel3dXYColor* entry)
    {
        bool hidden = g->draw_hidden_lines;
        switch (mode) {
        case 1: mesh(-1); break;
        case 2: fill(entry); break;
        case 3: fill(entry), foreground(mesh_color), outline(); break;
        case 4:
        case 6: band_fill(false); break;
        case 5: mesh_zoned(); break;
        case 7: band_fill(false), foreground(mesh_color), outline(); break;
        case 8:
            default_line();
            foreground(mesh_color);
            if (!hidden)
                hide();
            inner_rings(hidden);
            break;
        case 9:
            if (!hidden)
                draw_bar_box(g, U, L, k1, k2, 4);
            foreground(mesh_color);
            outline();
            default_line();
            inner_rings(hidden);
            break;
        case 10: fill(entry), foreground(g->mesh_top_color), inner_rings(false); break;
        case 11:
            fill(entry);
            default_line();
            inner_rings(false);
            default_line();
            foreground(mesh_color);
            outline();
            break;
        case 12:
        case 14: band_fill(true); break;
        case 13: mesh_zoned_contoured(); break;
        case 15: all_four(); break;
        default: break;
        }
    }

    // With zone data a bar is one colour, its zone's: banded modes fall
    // back to their unbanded forms.
    void paint_zone(int mode, int zone) const
    {
        static const int kZoneMode[16] = { 0, 1, 2, 3, 2, 1, 2, 3, 0, 0, 0, 0, 2, 1, 2, 3 };
        switch (kZoneMode[mode & 15]) {
        case 1: mesh(zone); break;
        case 2:
        case 3:
            if (set_zone_fill(g, zone))
                draw_bar_box(g, U, L, k1, k2, 1);
            if (kZoneMode[mode & 15] == 3)
                foreground(mesh_color), outline();
            break;
        default: break;
        }
    }
};

// The zone data's grid when it can colour the bars: DRAW_ZONES on and a
// usable set over the same grid as the surface data.
const Qel3dDerivedData* zone_grid_data(const Qel3dGraph* g)
{
    const Qel3dDerivedData& s = g->surface_derived;
    const Qel3dDerivedData& z = g->zone_derived;
    if (!g->draw_zones || !z.usable || z.empty || !z.values || z.nx != s.nx || z.ny != s.ny)
        return nullptr;
    return &z;
}

// 1 when the bounding box of both faces misses the graph area (edges
// exclusive, device coordinates divided by the coordinate scale).
bool outside_graph_area(const Qel3dGraph* g, const Qel3dBarRing& a, const Qel3dBarRing& b)
{
    int k = view_coordinate_scale();
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const Qel3dBarRing* r : { &a, &b }) {
        for (int c = 0; c < 4; c++) {
            int64_t x = r->p[c].x / k, y = r->p[c].y / k;
            x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1;
            y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
        }
    }
    const Qel3dRect& area = g->graph_rect;
    return x0 >= int64_t(area.x) + area.width || y0 >= int64_t(area.y) + area.height ||
           area.x >= x1 || area.y >= y1;
}

}  // namespace

const Qel3dXYColor* bar_color_entry(const Qel3dGraph* g, int i, int j)
{
    if (!g || !g->xy_colors)
        return nullptr;
    // The count and the list's terminator should agree; trust the shorter.
    int count = 0;
    while (count < g->xy_color_count && g->xy_colors[count])
        count++;
    for (int k = count - 1; k >= 0; k--) {
        const Qel3dXYColor* e = g->xy_colors[k];
        if ((e->x == -1 || e->x == i) && (e->y == -1 || e->y == j))
            return e;
    }
    return nullptr;
}

void draw_bar(Qel3dGraph* g, int i, int j, int k1, int k2, const Qel3dBarBox* box,
              const Qel3dBarRing* value_face, const Qel3dBarRing* base_face)
{
    if (!g || !box || !value_face || !base_face)
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    if (i < 0 || i >= d.nx || j < 0 || j >= d.ny || !d.values)
        return;
    double z = d.values[i][j];
    BarPaint p;
    p.g = g;
    p.box = box;
    p.grows_up = z >= g->zorigin;
    p.U = p.grows_up ? value_face->p : base_face->p;
    p.L = p.grows_up ? base_face->p : value_face->p;
    p.k1 = k1, p.k2 = k2;
    p.lo = p.grows_up ? g->zorigin : z;
    p.hi = p.grows_up ? z : g->zorigin;
    p.mesh_color = p.grows_up ? g->mesh_top_color : g->mesh_bottom_color;
    p.lev = g->contour.levels;
    p.n = p.lev ? g->contour.level_count : 0;
    p.k0 = 0;
    while (p.k0 < p.n && p.lev[p.k0] < p.lo)
        p.k0++;
    int mode = make_draw_mode(g);
    if (const Qel3dDerivedData* zone = zone_grid_data(g)) {
        p.paint_zone(mode, level_band(g, zone->values[i][j]));
        return;
    }
    p.paint(mode, g->draw_shaded ? bar_color_entry(g, i, j) : nullptr);
}

void draw_bar_cell(Qel3dGraph* g, int i, int j, int region)
{
    // Visible side faces (k1, k2) by region; the eye cell sees no side.
    static const int kSides[10][2] = {
        { -1, -1 },   // 0 (not a region)
        { -1, -1 },   // 1 the eye cell
        { 3, -1 },    // 2 beyond the eye in Y: its low-Y side
        { 1, -1 },    // 3 before the eye in Y: its high-Y side
        { 0, -1 },    // 4 beyond in X: low-X side
        { 2, -1 },    // 5 before in X: high-X side
        { 0, 3 },     // 6
        { 0, 1 },     // 7
        { 2, 3 },     // 8
        { 1, 2 },     // 9
    };
    if (!g || region < 1 || region > 9 || !g->point_cache)
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    if (i < 0 || i >= g->point_cache_rows || !g->point_cache[i] || j < 0 || j >= d.ny)
        return;
    Qel3dCachedPoint& mark = g->point_cache[i][j];
    Qel3dBarBox box;
    if (mark.drawn || !bar_box(g, i, j, &box))
        return;
    double z = d.values[i][j];
    // A value that is no finite number would put the bar's end at the
    // device's edge (or at 0, 0); it is skipped like a hole.
    if (z == d.hole || !std::isfinite(z) || !std::isfinite(g->zorigin))
        return;
    Qel3dBarRing value = project_box_corners(g, &box, z);
    Qel3dBarRing base = project_box_corners(g, &box, g->zorigin);
    if (!g->view_normalized && outside_graph_area(g, value, base))
        return;
    draw_bar(g, i, j, kSides[region][0], kSides[region][1], &box, &value, &base);
    mark.drawn = 1;
}
// }====
