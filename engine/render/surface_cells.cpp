// surface_cells.cpp - one surface cell: culling, hole codes, the split of a
// twisted cell, the renderers chosen by draw mode, and the walls that
// SOLID_SURFACE hangs below the edges of holes.
//
// The cell's hole code is a byte with two bits per corner: corner k sets
// bit k and the bit 4 + ((k + 3) mod 4), so that bits (k, 4 + k) together
// tell whether edge k has a holed end. Missing neighbours and the region's
// wall mask add high bits; a wall is drawn along edge k only while both of
// its bits stay clear. Bits are only ever combined with OR, so a bit set
// twice stays one bit. Per-cell work is integer arithmetic on the cached
// points; only split cells (the centre) and holed SOLID_SURFACE cells (the
// floor points) project anything.
#include "surface_cells.h"

#include "core/device_ops.h"
#include "view.h"

#include <cstdint>

// {==== [SECTION] geometry

namespace {

using wide = __int128;   // products of int differences need 66 bits

// Bounding box of device points, divided by the coordinate scale.
struct Box {
    int x0, y0, x1, y1;
    void add(POINT p, int k)
    {
        int x = p.x / k, y = p.y / k;
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
    }
};
constexpr Box kEmptyBox = { INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };

// 1 when the box misses the graph-area rectangle (edges exclusive as on
// the device).
bool outside_graph_area(const Qel3dGraph* g, const Box& b)
{
    const Qel3dRect& a = g->graph_rect;
    int64_t bw = int64_t(b.x1) - b.x0, bh = int64_t(b.y1) - b.y0;
    return b.x0 >= int64_t(a.x) + a.width || b.y0 >= int64_t(a.y) + a.height ||
           a.x >= b.x0 + bw || a.y >= b.y0 + bh;
}

const Qel3dCachedPoint* cached(const Qel3dGraph* g, int i, int j)
{
    if (!g->point_cache || i < 0 || i >= g->point_cache_rows || !g->point_cache[i])
        return nullptr;
    if (j < 0 || j >= g->surface_derived.ny)
        return nullptr;
    return &g->point_cache[i][j];
}

POINT cached_point(const Qel3dGraph* g, int i, int j)
{
    const Qel3dCachedPoint* c = cached(g, i, j);
    return c ? POINT{ c->x, c->y } : POINT{ 0, 0 };
}

bool in_window(const Qel3dGraph* g, int i, int j)
{
    return i >= g->first_x_index && i <= g->last_x_index && j >= g->first_y_index &&
           j <= g->last_y_index;
}

bool flag_set(const unsigned char* flags, int index, int count)
{
    return flags && index >= 0 && index < count && flags[index];
}
bool xmesh(const Qel3dGraph* g, int j)
{
    return flag_set(g->xmesh_flags, j, g->surface_derived.ny);
}
bool ymesh(const Qel3dGraph* g, int i)
{
    return flag_set(g->ymesh_flags, i, g->surface_derived.nx);
}

// Mesh flags of the edges of cell (i, j), edge k from Pk to Pk+1: edges 1
// and 3 run along X at Y index j + 1 and j, edges 0 and 2 along Y at X
// index i and i + 1.
struct EdgeFlags {
    bool edge[4];
};
inline EdgeFlags cell_mesh_flags(const Qel3dGraph* g, int i, int j)
{
    return { { ymesh(g, i), xmesh(g, j + 1), ymesh(g, i + 1), xmesh(g, j) } };
}

int background_color(const Qel3dGraph* g)
{
    return g->graph_background.color == -1 ? g->background.color : g->graph_background.color;
}

}  // namespace

namespace {

// segments_intersect on points; inline for the twist test of every cell.
__attribute__((always_inline)) inline bool segments_meet(POINT p1, POINT p2, POINT p3, POINT p4)
{
    // The extents must overlap first (closed intervals).
    auto lo = [](int a, int b) { return a < b ? a : b; };
    auto hi = [](int a, int b) { return a < b ? b : a; };
    if (hi(p1.x, p2.x) < lo(p3.x, p4.x) || hi(p3.x, p4.x) < lo(p1.x, p2.x))
        return false;
    if (hi(p1.y, p2.y) < lo(p3.y, p4.y) || hi(p3.y, p4.y) < lo(p1.y, p2.y))
        return false;
    int64_t ax = int64_t(p2.x) - p1.x, ay = int64_t(p2.y) - p1.y;
    int64_t bx = int64_t(p3.x) - p4.x, by = int64_t(p3.y) - p4.y;
    int64_t cx = int64_t(p1.x) - p3.x, cy = int64_t(p1.y) - p3.y;
    wide d = wide(ay) * bx - wide(ax) * by;
    wide alpha = wide(by) * cx - wide(bx) * cy;
    wide beta = wide(ax) * cy - wide(ay) * cx;
    if (d > 0)
        return alpha >= 0 && alpha <= d && beta >= 0 && beta <= d;
    return alpha >= d && alpha <= 0 && beta >= d && beta <= 0;
}

}  // namespace

int segments_intersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return segments_meet({ x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 });
}

POINT cell_centre_point(const Qel3dGraph* g, int i, int j)
{
    const Qel3dDerivedData& d = g->surface_derived;
    double x = (d.x[i] + d.x[i + 1]) / 2, y = (d.y[j] + d.y[j + 1]) / 2;
    double z = (d.values[i][j] + d.values[i][j + 1] + d.values[i + 1][j + 1] +
                d.values[i + 1][j]) / 4;
    return project_to_device(&g->data_to_device, x, y, z);
}

POINT project_floor_point(const Qel3dGraph* g, int i, int j)
{
    const Qel3dDerivedData& d = g->surface_derived;
    return project_to_device(&g->data_to_device, d.x[i], d.y[j], g->axis[2].min);
}

void set_surface_fill(Qel3dGraph* g, int color)
{
    qel3d_ops.setsolidfill(g, color);
    g->grid_slots.fill_color = color;
}

void set_surface_line(Qel3dGraph* g, int color)
{
    qel3d_ops.setlinecolor(g, color);
    g->grid_slots.line_color = color;
}

void forget_surface_colours(Qel3dGraph* g)
{
    // No colour is INT32_MIN, so the next use sets its colour.
    g->grid_slots.fill_color = g->grid_slots.line_color = INT32_MIN;
}

int grid_point_is_hole(const Qel3dGraph* g, int i, int j)
{
    if (!in_window(g, i, j))
        return 0;
    const Qel3dCachedPoint* c = cached(g, i, j);
    return c && c->hole;
}
// }====

// {==== [SECTION] renderers

void fill_background(Qel3dGraph* g, const POINT* points, int n)
{
    use_surface_fill(g, background_color(g));
    qel3d_ops.plot_fillpolygon(g, points, n, n > 3 ? 3 : 1, 1);
}

namespace {

// ccw: the polygon is seen from below (polygon_is_ccw), which picks the
// colours; a renderer works it out once for fill and mesh. Inline: every
// cell part is filled so.
__attribute__((always_inline)) inline void shaded_fill(Qel3dGraph* g, const POINT* p, int n, bool ccw)
{
    use_surface_fill(g, ccw ? g->surface_bottom_color : g->surface_top_color);
    qel3d_ops.plot_fillpolygon(g, p, n, n > 3 ? 3 : 1, 1);
}

void line(Qel3dGraph* g, POINT a, POINT b)
{
    qel3d_ops.plot_drawline(g, a.x, a.y, b.x, b.y);
}

void mesh_quad(Qel3dGraph* g, const POINT* p, int i, int j, bool ccw);

// The mesh of a renderer's polygon: a triangle's outer edge when its fifth
// point says so (inline: most cells are drawn as triangles), else the
// cell's edges.
__attribute__((always_inline)) inline void mesh_edges(Qel3dGraph* g, const POINT* p, int n, int i, int j,
                                                      bool ccw)
{
    if (n != 3) {
        mesh_quad(g, p, i, j, ccw);
        return;
    }
    if (!p[4].x)   // the outer edge of this triangle carries no mesh line
        return;
    use_surface_line(g, ccw ? g->mesh_bottom_color : g->mesh_top_color);
    line(g, p[1], p[2]);
}

// What a renderer fills before the mesh, and how it draws the mesh.
enum Fill { FillNone, FillBackground, FillShaded, FillZoneOrShaded };
enum Mesh { MeshNone, MeshPlain, MeshZonedOrPlain };

// One renderer of the table: a fill, a mesh, and the cell's contour
// segments on top. The zone operations take the whole cell relative to the
// visible window whatever part of it the renderer was given.
template <Fill F, Mesh M, bool Contours>
void render_cell(Qel3dGraph* g, const POINT* p, int n, int i, int j)
{
    int ri = i - g->first_x_index, rj = j - g->first_y_index;
    const bool ccw = (F == FillShaded || F == FillZoneOrShaded || M != MeshNone) && polygon_is_ccw(p, n);
    // The zones module sets colours of its own.
    auto zones = [g](int (*op)(Qel3dGraph*, int, int), int a, int b) {
        forget_surface_colours(g);
        return op(g, a, b);
    };
    if (F == FillBackground)
        fill_background(g, p, n);
    else if (F == FillShaded || (F == FillZoneOrShaded && !zones(draw_cell_zones, ri, rj)))
        shaded_fill(g, p, n, ccw);
    if (M == MeshPlain || (M == MeshZonedOrPlain && !zones(draw_cell_zone_mesh, ri, rj)))
        mesh_edges(g, p, n, i, j, ccw);
    if (Contours) {
        forget_surface_colours(g);
        draw_cell_contours(g, ri, rj);
    }
}

}  // namespace

namespace {

void mesh_quad(Qel3dGraph* g, const POINT* p, int i, int j, bool ccw)
{
    use_surface_line(g, ccw ? g->mesh_bottom_color : g->mesh_top_color);
    if (xmesh(g, j + 1))
        line(g, p[1], p[2]);
    if (xmesh(g, j))
        line(g, p[3], p[0]);
    if (ymesh(g, i))
        line(g, p[0], p[1]);
    if (ymesh(g, i + 1))
        line(g, p[2], p[3]);
}

}  // namespace

void draw_cell_mesh_edges(Qel3dGraph* g, const POINT* p, int n, int i, int j)
{
    mesh_edges(g, p, n, i, j, polygon_is_ccw(p, n));
}

const Qel3dCellRenderer render_mesh = render_cell<FillBackground, MeshPlain, false>;
const Qel3dCellRenderer render_mesh_wire = render_cell<FillNone, MeshPlain, false>;
const Qel3dCellRenderer render_shaded = render_cell<FillShaded, MeshNone, false>;
const Qel3dCellRenderer render_mesh_shaded = render_cell<FillShaded, MeshPlain, false>;
const Qel3dCellRenderer render_mesh_zoned = render_cell<FillBackground, MeshZonedOrPlain, false>;
const Qel3dCellRenderer render_mesh_zoned_wire = render_cell<FillNone, MeshZonedOrPlain, false>;
const Qel3dCellRenderer render_shaded_zoned = render_cell<FillZoneOrShaded, MeshNone, false>;
const Qel3dCellRenderer render_mesh_shaded_zoned = render_cell<FillZoneOrShaded, MeshPlain, false>;
const Qel3dCellRenderer render_mesh_contoured = render_cell<FillBackground, MeshPlain, true>;
const Qel3dCellRenderer render_mesh_contoured_wire = render_cell<FillNone, MeshPlain, true>;
const Qel3dCellRenderer render_shaded_contoured = render_cell<FillShaded, MeshNone, true>;
const Qel3dCellRenderer render_mesh_shaded_contoured = render_cell<FillShaded, MeshPlain, true>;
const Qel3dCellRenderer render_mesh_zoned_contoured =
    render_cell<FillBackground, MeshZonedOrPlain, true>;
const Qel3dCellRenderer render_mesh_zoned_contoured_wire =
    render_cell<FillNone, MeshZonedOrPlain, true>;
const Qel3dCellRenderer render_shaded_zoned_contoured =
    render_cell<FillZoneOrShaded, MeshNone, true>;
const Qel3dCellRenderer render_mesh_shaded_zoned_contoured =
    render_cell<FillZoneOrShaded, MeshPlain, true>;

Qel3dCellRenderer choose_cell_renderer(int draw_mode, int hidden_lines)
{
    // Rows by draw mode; only mesh without shading differs when hidden
    // lines are shown (nothing is filled behind the mesh).
    struct Row { Qel3dCellRenderer hidden, shown; };
    const Row rows[16] = {
        { nullptr, nullptr },                                               // 0
        { render_mesh, render_mesh_wire },                                  // 1
        { render_shaded, render_shaded },                                   // 2
        { render_mesh_shaded, render_mesh_shaded },                         // 3
        { nullptr, nullptr },                                               // 4
        { render_mesh_zoned, render_mesh_zoned_wire },                      // 5
        { render_shaded_zoned, render_shaded_zoned },                       // 6
        { render_mesh_shaded_zoned, render_mesh_shaded_zoned },             // 7
        { nullptr, nullptr },                                               // 8
        { render_mesh_contoured, render_mesh_contoured_wire },              // 9
        { render_shaded_contoured, render_shaded_contoured },               // 10
        { render_mesh_shaded_contoured, render_mesh_shaded_contoured },     // 11
        { nullptr, nullptr },                                               // 12
        { render_mesh_zoned_contoured, render_mesh_zoned_contoured_wire },  // 13
        { render_shaded_zoned_contoured, render_shaded_zoned_contoured },   // 14
        { render_mesh_shaded_zoned_contoured, render_mesh_shaded_zoned_contoured },  // 15
    };
    if (draw_mode < 0 || draw_mode > 15)
        return nullptr;
    return hidden_lines ? rows[draw_mode].shown : rows[draw_mode].hidden;
}
// }====

// {==== [SECTION] cells and walls

namespace {

// Corner order (a, b, c, d) of the split, and whether the region splits at
// the corners (6..9, both pairs of opposite edges tested) or at a side
// (2..5, one pair); the wall mask keeps the walls that face away undrawn.
struct RegionRow {
    int  order[4];
    bool corner;
    int  wall_mask;
};
const RegionRow kRegions[10] = {
    { { 0, 1, 2, 3 }, false, 0x00 },   // 0 (unused)
    { { 0, 1, 2, 3 }, false, 0x00 },   // 1 the eye cell: never split
    { { 0, 1, 2, 3 }, false, 0x88 },   // 2
    { { 2, 3, 0, 1 }, false, 0x22 },   // 3
    { { 1, 2, 3, 0 }, false, 0x11 },   // 4
    { { 3, 0, 1, 2 }, false, 0x44 },   // 5
    { { 1, 2, 3, 0 }, true, 0x99 },    // 6
    { { 2, 3, 0, 1 }, true, 0x33 },    // 7
    { { 0, 1, 2, 3 }, true, 0xCC },    // 8
    { { 3, 0, 1, 2 }, true, 0x66 },    // 9
};

bool crosses(const POINT* p, int a, int b, int c, int d)
{
    return segments_meet(p[a], p[b], p[c], p[d]);
}

// Draws the cell whole, or, when its projection is twisted, as four
// triangles fanned around the centre in far-to-near order.
void draw_cell_split(Qel3dGraph* g, const POINT* p, int i, int j, const RegionRow& row)
{
    const int a = row.order[0], b = row.order[1], c = row.order[2], d = row.order[3];
    bool twisted = crosses(p, b, c, d, a) || (row.corner && crosses(p, a, b, c, d));
    Qel3dCellRenderer render = g->grid_slots.renderer;
    if (!twisted || g->draw_zones) {
        render(g, p, 4, i, j);
        return;
    }
    // The side split paints the far side first, the corner split goes round.
    const int side[4][2] = { { b, c }, { a, b }, { c, d }, { d, a } };
    const int corner[4][2] = { { a, b }, { b, c }, { c, d }, { d, a } };
    const int (*tris)[2] = row.corner ? corner : side;
    POINT centre = cell_centre_point(g, i, j);
    // A triangle's outer edge joins consecutive corners u, u + 1: edge u.
    const EdgeFlags mesh = g->draw_mesh ? cell_mesh_flags(g, i, j) : EdgeFlags{};
    for (int t = 0; t < 4; t++) {
        int u = tris[t][0], v = tris[t][1];
        POINT tri[5] = { centre, p[u], p[v], centre, { mesh.edge[u], 0 } };
        render(g, tri, 3, i, j);
    }
}

// Offsets of the grid points at the ends of each cell edge's wall, from
// the lower grid point to the higher one.
const int kWallEnds[4][4] = {
    { 0, 0, 0, 1 },   // edge 0: (i, j) to (i, j+1)
    { 0, 1, 1, 1 },   // edge 1: (i, j+1) to (i+1, j+1)
    { 1, 0, 1, 1 },   // edge 2: (i+1, j) to (i+1, j+1)
    { 0, 0, 1, 0 },   // edge 3: (i, j) to (i+1, j)
};

// The traversal mostly walks a row of cells one X index after the other,
// either way, and each grid row of the point cache and of the data is an
// allocation of its own, far from the next, which the processor does not
// fetch ahead: the rows the neighbouring cells need next are fetched while
// this one is drawn (a cell of a fine grid is drawn in a few hundred cycles,
// and fetching its points took as long). Rows i and i + 1 are this cell's.
// Inline: a call of a function that only prefetches has no effect the
// compiler sees, and it drops the call.
__attribute__((always_inline)) inline void prefetch_neighbour_rows(const Qel3dGraph* g, int i, int j)
{
    const double* const* values = g->surface_derived.values;
    if (i >= 1) {
        __builtin_prefetch(&g->point_cache[i - 1][j]);
        __builtin_prefetch(&values[i - 1][j]);
    }
    if (i + 2 < g->point_cache_rows) {
        __builtin_prefetch(&g->point_cache[i + 2][j]);
        __builtin_prefetch(&values[i + 2][j]);
    }
}

}  // namespace

int mark_missing_neighbours(const Qel3dGraph* g, int i, int j)
{
    auto hole = [g](int a, int b) { return grid_point_is_hole(g, a, b); };
    int bits = 0;
    if (i <= g->first_x_index || hole(i - 1, j) || hole(i - 1, j + 1))
        bits |= 0x10;
    if (j <= g->first_y_index || hole(i, j - 1) || hole(i + 1, j - 1))
        bits |= 0x80;
    if (i >= g->last_x_index - 1 || hole(i + 2, j) || hole(i + 2, j + 1))
        bits |= 0x40;
    if (j >= g->last_y_index - 1 || hole(i, j + 2) || hole(i + 1, j + 2))
        bits |= 0x20;
    return bits;
}

void draw_surface_cell(Qel3dGraph* g, int i, int j, int region)
{
    if (region < 1 || region > 9 || !g->grid_slots.renderer)
        return;
    const Qel3dCachedPoint* row0 = cached(g, i, j);
    const Qel3dCachedPoint* row1 = cached(g, i + 1, j);
    if (!row0 || !row1 || !cached(g, i, j + 1) || row0->drawn)
        return;
    prefetch_neighbour_rows(g, i, j);
    const Qel3dCachedPoint* corner[4] = { row0, row0 + 1, row1 + 1, row1 };
    static const int hole_bits[4] = { 0x81, 0x12, 0x24, 0x48 };
    POINT p[5];
    int code = 0;
    for (int k = 0; k < 4; k++) {
        p[k] = { corner[k]->x, corner[k]->y };
        if (corner[k]->hole)
            code |= hole_bits[k];
    }
    p[4] = p[0];
    bool has_hole = code & 0x0F;
    bool walls = g->solid_surface && has_hole;
    POINT floor[4];
    if (walls) {
        static const int di[4] = { 0, 0, 1, 1 }, dj[4] = { 0, 1, 1, 0 };
        for (int k = 0; k < 4; k++)
            floor[k] = project_floor_point(g, i + di[k], j + dj[k]);
    }
    if (!g->view_normalized) {
        int k = view_coordinate_scale();
        Box box = kEmptyBox;
        for (int c = 0; c < 4; c++)
            box.add(p[c], k);
        if (walls)
            for (int c = 0; c < 4; c++)
                box.add(floor[c], k);
        if (outside_graph_area(g, box))
            return;
    }
    const RegionRow& row = kRegions[region];
    if (!has_hole) {
        if (region == 1)
            g->grid_slots.renderer(g, p, 4, i, j);
        else
            draw_cell_split(g, p, i, j, row);
    }
    if (walls) {
        code |= mark_missing_neighbours(g, i, j) | (row.wall_mask & 0xF0);
        static const int edge_bits[4] = { 0x11, 0x22, 0x44, 0x88 };
        for (int e = 0; e < 4; e++) {
            if (code & edge_bits[e])
                continue;
            const int* w = kWallEnds[e];
            draw_hole_wall(g, i + w[0], j + w[1], i + w[2], j + w[3]);
        }
    }
    g->point_cache[i][j].drawn = 1;
}

void draw_hole_wall(Qel3dGraph* g, int i1, int j1, int i2, int j2)
{
    POINT fa = project_floor_point(g, i1, j1), fb = project_floor_point(g, i2, j2);
    POINT pa = cached_point(g, i1, j1), pb = cached_point(g, i2, j2);
    POINT wall[5] = { fa, pa, pb, fb, fa };
    if (g->draw_shaded) {
        use_surface_fill(g, g->surface_bottom_color);
        qel3d_ops.plot_fillpolygon(g, wall, 4, 3, 1);
    } else if (!g->draw_hidden_lines) {
        fill_background(g, wall, 4);
    }
    use_surface_line(g, g->mesh_bottom_color);
    line(g, fa, fb);
    line(g, pa, pb);
    if (!g->draw_mesh)
        return;
    bool along_y = i1 == i2;
    bool show = along_y ? g->xmesh_show : g->ymesh_show;
    bool at_a = show && (along_y ? xmesh(g, j1) : ymesh(g, i1));
    bool at_b = show && (along_y ? xmesh(g, j2) : ymesh(g, i2));
    if (at_a)
        line(g, fa, pa);
    if (at_b)
        line(g, fb, pb);
    if (at_a && at_b)
        return;
    // An end without a mesh line still gets its vertical edge where the
    // wall ends: the surface goes no further along the wall, or no hole
    // beside the end opens onto the wall's side.
    auto outside_or_hole = [g](int a, int b) {
        return !in_window(g, a, b) || grid_point_is_hole(g, a, b);
    };
    auto end_edge = [&](int ei, int ej, int ni, int nj) {
        if (outside_or_hole(ni, nj))
            return true;
        int si = along_y ? 1 : 0, sj = along_y ? 0 : 1;
        return !grid_point_is_hole(g, ei - si, ej - sj) && !grid_point_is_hole(g, ei + si, ej + sj);
    };
    int ni = i1 - (i2 - i1), nj = j1 - (j2 - j1);
    if (!at_a && end_edge(i1, j1, ni, nj))
        line(g, fa, pa);
    ni = i2 + (i2 - i1), nj = j2 + (j2 - j1);
    if (!at_b && end_edge(i2, j2, ni, nj))
        line(g, fb, pb);
}
// }====
