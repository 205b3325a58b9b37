// surface_traversal.cpp - the eye cell, the far-to-near walk over the grid,
// the solid surface's side walls and base plate, and the fast wire-frame
// mesh.
//
// The quadrants are walked from their far corners toward the eye, then the
// eye row and column, then the eye cell itself; with the eye outside the
// data along an axis the quadrants beyond it are empty ranges. Side walls
// and the base plate come after all cells, since they lie behind or below
// every cell that could cover them only when they face the eye. The fast
// mesh draws, segment by segment, exactly what the cells' mesh edges would:
// a segment shows when one of the two cells beside it has no hole corner.
#include "surface_traversal.h"

#include "core/contour.h"
#include "core/device_ops.h"
#include "surface_cells.h"
#include "view.h"

#include <cstdlib>
#include <utility>

// {==== [SECTION] eye cell and regions

namespace {

bool grid_usable(const Qel3dGraph* g)
{
    const Qel3dDerivedData& d = g->surface_derived;
    return d.usable && !d.empty && (d.kind == QEL3D_DATA_GRID || d.kind == QEL3D_DATA_IRGRID) &&
           d.x && d.y && d.values && d.nx > 0 && d.ny > 0;
}

// Whether cells along an axis stand on grid points (fixed-format bars and
// scatter) rather than between grid lines.
bool cells_on_points(const Qel3dGraph* g, int bar_format)
{
    return g->type == 2 || (g->type == 1 && bar_format == 0);
}

// Cell index of v along one axis of positions p[0..n-1] (see x_cell_index).
int axis_cell_index(const Qel3dGraph* g, double v, const double* p, int n, int first, int last,
                    int bar_format, int normalized)
{
    int k = lower_index(v, p, n);
    if (cells_on_points(g, bar_format)) {
        if (k > n - 2)
            k = n - 1;
        else if (2 * v > p[k] + p[k + 1])
            k++;
        return k < first ? first : k > last ? last : k;
    }
    int upper = normalized || g->type == 1 ? last - 1 : last;
    if (k > upper)
        k = upper;
    return k < first ? first : k;
}

// Data extent [lo, hi] of cell k along an axis: the grid interval, or the
// bar's width around its grid point.
void cell_extent(const Qel3dGraph* g, const double* p, int n, int k, int bar_format,
                 double spacing, double bar_spacing, double* lo, double* hi)
{
    if (cells_on_points(g, bar_format)) {
        double half = spacing * bar_spacing / 200;
        *lo = p[k] - half, *hi = p[k] + half;
        return;
    }
    *lo = p[k];
    *hi = k + 1 < n ? p[k + 1] : p[k];
}

// Eye coordinate a (0 X, 1 Y) in data units.
double eye_data(const Qel3dGraph* g, int a)
{
    double e = a == 0 ? g->eye.x : g->eye.y;
    double f = g->norm.m[a][a];
    return f != 0 ? (e - g->norm.m[a][3]) / f : e;
}

}  // namespace

int x_cell_index(const Qel3dGraph* g, double x, int normalized)
{
    const Qel3dDerivedData& d = g->surface_derived;
    if (!grid_usable(g))
        return 0;
    if (normalized && g->norm.m[0][0] != 0)
        x = (x - g->norm.m[0][3]) / g->norm.m[0][0];
    return axis_cell_index(g, x, d.x, d.nx, g->first_x_index, g->last_x_index, g->xbar_format,
                           normalized);
}

int y_cell_index(const Qel3dGraph* g, double y, int normalized)
{
    const Qel3dDerivedData& d = g->surface_derived;
    if (!grid_usable(g))
        return 0;
    if (normalized && g->norm.m[1][1] != 0)
        y = (y - g->norm.m[1][3]) / g->norm.m[1][1];
    return axis_cell_index(g, y, d.y, d.ny, g->first_y_index, g->last_y_index, g->ybar_format,
                           normalized);
}

int last_x_cell(const Qel3dGraph* g)
{
    return cells_on_points(g, g->xbar_format) ? g->last_x_index : g->last_x_index - 1;
}

int last_y_cell(const Qel3dGraph* g)
{
    return cells_on_points(g, g->ybar_format) ? g->last_y_index : g->last_y_index - 1;
}

void compute_eye_cell(Qel3dGraph* g)
{
    if (!g || !grid_usable(g))
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    Qel3dEyeCell e;
    e.x0 = g->first_x_index, e.y0 = g->first_y_index;
    e.x1 = last_x_cell(g), e.y1 = last_y_cell(g);
    e.m = x_cell_index(g, g->eye.x, 1);
    e.o = y_cell_index(g, g->eye.y, 1);
    e.xl = e.m - 1, e.xu = e.m + 1, e.yl = e.o - 1, e.yu = e.o + 1;
    double lo, hi;
    double ex = eye_data(g, 0), ey = eye_data(g, 1);
    cell_extent(g, d.x, d.nx, e.m, g->xbar_format, g->min_x_spacing, g->xbar_spacing, &lo, &hi);
    if (ex < lo)
        e.xu = e.m;
    if (ex > hi)
        e.xl = e.m;
    cell_extent(g, d.y, d.ny, e.o, g->ybar_format, g->min_y_spacing, g->ybar_spacing, &lo, &hi);
    if (ey < lo)
        e.yu = e.o;
    if (ey > hi)
        e.yl = e.o;
    g->eye_cell = e;
}

int classify_cell(const Qel3dEyeCell* b, int i, int j)
{
    bool xlow, xrow, xhigh, ylow, ycol, yhigh;
    if (b->xl < b->x0)
        xlow = false, xrow = false, xhigh = true;
    else if (b->xu > b->x1)
        xlow = true, xrow = false, xhigh = false;
    else
        xlow = i <= b->xl, xrow = i == b->m, xhigh = i >= b->xu;
    if (b->yl < b->y0)
        ylow = false, ycol = false, yhigh = true;
    else if (b->yu > b->y1)
        ylow = true, ycol = false, yhigh = false;
    else
        ylow = j <= b->yl, ycol = j == b->o, yhigh = j >= b->yu;
    if (xrow && ycol) return 1;
    if (xrow && yhigh) return 2;
    if (xrow && ylow) return 3;
    if (xhigh && ycol) return 4;
    if (xlow && ycol) return 5;
    if (xhigh && yhigh) return 6;
    if (xhigh && ylow) return 7;
    if (xlow && yhigh) return 8;
    return 9;
}
// }====

// {==== [SECTION] traversal

namespace {

// The indices from start to end by step, or none when start lies beyond end.
bool range_empty(int start, int end, int step)
{
    return step > 0 ? start > end : start < end;
}

}  // namespace

namespace {

// One walk over the rectangle, X or Y in the outer loop.
void traverse(Qel3dGraph* g, int xs, int xe, int xstep, int ys, int ye, int ystep, int region,
              bool x_outer)
{
    if (range_empty(xs, xe, xstep) || range_empty(ys, ye, ystep))
        return;
    int os = x_outer ? xs : ys, oe = x_outer ? xe : ye, ostep = x_outer ? xstep : ystep;
    int is = x_outer ? ys : xs, ie = x_outer ? ye : xe, istep = x_outer ? ystep : xstep;
    for (int o = os;; o += ostep) {
        for (int n = is;; n += istep) {
            g->grid_slots.visit(g, x_outer ? o : n, x_outer ? n : o, region);
            if (n == ie)
                break;
        }
        if (o == oe)
            break;
    }
}

}  // namespace

void traverse_x_outer(Qel3dGraph* g, int xs, int xe, int xstep, int ys, int ye, int ystep,
                      int region)
{
    traverse(g, xs, xe, xstep, ys, ye, ystep, region, true);
}

void traverse_y_outer(Qel3dGraph* g, int xs, int xe, int xstep, int ys, int ye, int ystep,
                      int region)
{
    traverse(g, xs, xe, xstep, ys, ye, ystep, region, false);
}
// }====

// {==== [SECTION] walls, base and the fast mesh

namespace {

POINT cache_point(const Qel3dGraph* g, int i, int j)
{
    const Qel3dCachedPoint& c = g->point_cache[i][j];
    return POINT{ c.x, c.y };
}

// A grid point of a border wall: border index b and running index k, along
// X (x_border: (b, k)) or along Y ((k, b)).
struct BorderAxis {
    bool x_border;
    void at(int b, int k, int* i, int* j) const
    {
        *i = x_border ? b : k;
        *j = x_border ? k : b;
    }
};

void border_wall(Qel3dGraph* g, BorderAxis axis, int b, int n, int k0, int k1)
{
    if (!g->solid_surface || !(g->draw_shaded || g->draw_mesh) || k1 < k0)
        return;
    auto hole = [&](int bb, int k) {
        int i, j;
        axis.at(bb, k, &i, &j);
        return grid_point_is_hole(g, i, j);
    };
    auto surface = [&](int k) {
        int i, j;
        axis.at(b, k, &i, &j);
        return cache_point(g, i, j);
    };
    auto floor = [&](int k) {
        int i, j;
        axis.at(b, k, &i, &j);
        return project_floor_point(g, i, j);
    };
    auto usable = [&](int k) { return !hole(b, k) && !hole(n, k); };
    POINT* poly = static_cast<POINT*>(malloc(sizeof(POINT) * size_t(k1 - k0 + 4)));
    if (!poly)
        return;   // no wall rather than a partial one
    for (int k = k0; k <= k1;) {
        if (!usable(k)) {
            k++;
            continue;
        }
        int start = k;
        while (k + 1 <= k1 && usable(k + 1))
            k++;
        int end = k++;
        if (end == start)
            continue;   // a single usable point makes no wall
        int count = 0;
        poly[count++] = floor(start);
        for (int r = start; r <= end; r++)
            poly[count++] = surface(r);
        poly[count++] = floor(end);
        poly[count] = poly[0];
        if (g->draw_shaded) {
            use_surface_fill(g, g->surface_bottom_color);
            qel3d_ops.plot_fillpolygon(g, poly, count, 3, 1);
        } else if (!g->draw_hidden_lines) {
            fill_background(g, poly, count);
        }
        use_surface_line(g, g->mesh_bottom_color);
        qel3d_ops.plot_drawlines(g, poly, count + 1, 1);
    }
    free(poly);
    if (!g->draw_mesh)
        return;
    bool show = axis.x_border ? g->xmesh_show : g->ymesh_show;
    const unsigned char* flags = axis.x_border ? g->xmesh_flags : g->ymesh_flags;
    if (!show || !flags)
        return;
    for (int k = k0; k <= k1; k++) {
        if (!flags[k] || !usable(k))
            continue;
        bool neighbour = (k > k0 && !hole(b, k - 1)) || (k < k1 && !hole(b, k + 1));
        if (!neighbour)
            continue;
        use_surface_line(g, g->mesh_bottom_color);
        POINT f = floor(k), s = surface(k);
        qel3d_ops.plot_drawline(g, f.x, f.y, s.x, s.y);
    }
}

bool cell_clear(const Qel3dGraph* g, int i, int j)
{
    return !grid_point_is_hole(g, i, j) && !grid_point_is_hole(g, i, j + 1) &&
           !grid_point_is_hole(g, i + 1, j) && !grid_point_is_hole(g, i + 1, j + 1);
}

// Collects the points of one mesh line into polylines of at most
// QEL3D_FAST_MESH_POINTS, drawn through the annotation group.
struct FastLine {
    Qel3dGraph* g;
    POINT       points[QEL3D_FAST_MESH_POINTS];
    int         count = 0;

    void flush()
    {
        if (count >= 2)
            qel3d_ops.drawlines(g, points, count, 1);
        count = 0;
    }
    // Segment a-b of the line; a continues the current polyline or starts one.
    void segment(POINT a, POINT b)
    {
        if (count == 0)
            points[count++] = a;
        points[count++] = b;
        if (count == QEL3D_FAST_MESH_POINTS) {
            flush();
            points[count++] = b;   // the next polyline joins on
        }
    }
};

}  // namespace

void draw_x_border_wall(Qel3dGraph* g, int border, int inner, int j_start, int j_end)
{
    border_wall(g, BorderAxis{ true }, border, inner, j_start, j_end);
}

void draw_y_border_wall(Qel3dGraph* g, int border, int inner, int i_start, int i_end)
{
    border_wall(g, BorderAxis{ false }, border, inner, i_start, i_end);
}

void draw_solid_base(Qel3dGraph* g, int i0, int i1, int j0, int j1)
{
    const Qel3dDerivedData& d = g->surface_derived;
    for (int i = i0; i <= i1 && i + 1 < d.nx; i++) {
        for (int j = j0; j <= j1 && j + 1 < d.ny; j++) {
            if (!cell_clear(g, i, j))
                continue;
            POINT f[5] = { project_floor_point(g, i, j), project_floor_point(g, i, j + 1),
                           project_floor_point(g, i + 1, j + 1), project_floor_point(g, i + 1, j),
                           {} };
            f[4] = f[0];
            if (g->draw_shaded) {
                use_surface_fill(g, g->surface_bottom_color);
                qel3d_ops.plot_fillpolygon(g, f, 4, 3, 1);
            }
            if (!g->draw_mesh)
                continue;
            if (!g->draw_shaded && !g->draw_hidden_lines)
                fill_background(g, f, 4);
            use_surface_line(g, g->mesh_bottom_color);
            auto xm = [g](int k) { return g->xmesh_show && g->xmesh_flags && g->xmesh_flags[k]; };
            auto ym = [g](int k) { return g->ymesh_show && g->ymesh_flags && g->ymesh_flags[k]; };
            bool e[4] = { xm(j), xm(j + 1), ym(i), ym(i + 1) };
            if (e[0] && e[1] && e[2] && e[3]) {
                qel3d_ops.plot_drawlines(g, f, 5, 1);
                continue;
            }
            // Edge ends (corner indices into f) in drawing order.
            static const int ends[4][2] = { { 3, 0 }, { 1, 2 }, { 0, 1 }, { 2, 3 } };
            for (int k = 0; k < 4; k++)
                if (e[k])
                    qel3d_ops.plot_drawline(g, f[ends[k][0]].x, f[ends[k][0]].y, f[ends[k][1]].x,
                                            f[ends[k][1]].y);
        }
    }
}

void draw_mesh_fast(Qel3dGraph* g)
{
    if (!g->point_cache)
        return;
    const int i0 = g->first_x_index, i1 = g->last_x_index;
    const int j0 = g->first_y_index, j1 = g->last_y_index;
    qel3d_ops.setlinecolor(g, g->mesh_bottom_color);
    FastLine* line = static_cast<FastLine*>(malloc(sizeof(FastLine)));
    if (!line)
        return;
    line->g = g;
    line->count = 0;
    // A segment of the mesh line shows when a cell on either side of it is
    // drawn, that is lies in the window and has no hole corner.
    if (g->ymesh_show && g->ymesh_flags) {
        for (int i = i0; i <= i1; i++) {
            if (!g->ymesh_flags[i])
                continue;
            for (int j = j0; j < j1; j++) {
                bool shown = (i > i0 && cell_clear(g, i - 1, j)) || (i < i1 && cell_clear(g, i, j));
                if (shown)
                    line->segment(cache_point(g, i, j), cache_point(g, i, j + 1));
                else
                    line->flush();
            }
            line->flush();
        }
    }
    if (g->xmesh_show && g->xmesh_flags) {
        for (int j = j0; j <= j1; j++) {
            if (!g->xmesh_flags[j])
                continue;
            for (int i = i0; i < i1; i++) {
                bool shown = (j > j0 && cell_clear(g, i, j - 1)) || (j < j1 && cell_clear(g, i, j));
                if (shown)
                    line->segment(cache_point(g, i, j), cache_point(g, i + 1, j));
                else
                    line->flush();
            }
            line->flush();
        }
    }
    free(line);
}
// }====

// {==== [SECTION] driver

void draw_scatter_cell(Qel3dGraph* g, int i, int j, int)
{
    if (i < 0 || i >= g->point_cache_rows || !g->point_cache[i] || j < 0 ||
        j >= g->surface_derived.ny)
        return;
    const Qel3dCachedPoint& c = g->point_cache[i][j];
    if (c.drawn || c.out_of_range || c.hole)
        return;
    if (!g->view_normalized) {
        const Qel3dDerivedData& d = g->surface_derived;
        POINT base = project_to_device(&g->data_to_device, d.x[i], d.y[j], g->zorigin);
        int k = view_coordinate_scale();
        int x0 = c.x / k, y0 = c.y / k, x1 = base.x / k, y1 = base.y / k;
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        const Qel3dRect& a = g->graph_rect;
        if (x0 >= a.x + a.width || y0 >= a.y + a.height || a.x >= x1 || a.y >= y1)
            return;
    }
    draw_grid_point_symbol(g, i, j);
}

namespace {

// Whether the grid is large enough for the chart type to draw anything.
bool grid_drawable(const Qel3dGraph* g)
{
    const Qel3dDerivedData& d = g->surface_derived;
    switch (g->type) {
    case 0: return d.nx >= 2 && d.ny >= 2;
    case 1: return !(g->xbar_format == 1 && d.nx < 2) && !(g->ybar_format == 1 && d.ny < 2);
    case 2: return d.nx >= 1 && d.ny >= 1;
    default: return false;
    }
}

// The side walls the eye sees, by the low bits of the eye code.
void draw_side_walls(Qel3dGraph* g, const Qel3dEyeCell& e)
{
    const int lx = g->last_x_index, ly = g->last_y_index;
    auto last_x = [&] { draw_x_border_wall(g, lx, lx - 1, e.y0, e.y1 + 1); };
    auto first_x = [&] { draw_x_border_wall(g, e.x0, e.x0 + 1, e.y0, e.y1 + 1); };
    auto last_y = [&] { draw_y_border_wall(g, ly, ly - 1, e.x0, e.x1 + 1); };
    auto first_y = [&] { draw_y_border_wall(g, e.y0, e.y0 + 1, e.x0, e.x1 + 1); };
    switch (g->eye_code & 0x0F) {
    case 1: last_x(); break;
    case 2: first_x(); break;
    case 4: last_y(); break;
    case 8: first_y(); break;
    case 5: last_y(), last_x(); break;
    case 6: last_y(), first_x(); break;
    case 9: first_y(), last_x(); break;
    case 10: first_y(), first_x(); break;
    default: break;
    }
}

}  // namespace

void draw_grid_data(Qel3dGraph* g)
{
    if (!g || !grid_usable(g) || !g->point_cache || !grid_drawable(g))
        return;
    if ((g->type == 0 || g->type == 1) && (g->draw_zones || g->draw_contours))
        prepare_contours(g);
    int mode = make_draw_mode(g);
    if (g->type == 0) {
        if ((mode == 1 || mode == 5) && !g->xmesh_show && !g->ymesh_show)
            return;
        if (mode == 1 && !g->solid_surface && g->draw_hidden_lines && g->label_count == 0 &&
            g->mesh_top_color == g->mesh_bottom_color) {
            draw_mesh_fast(g);
            return;
        }
    }
    Qel3dGridSlots& s = g->grid_slots;
    s.draw_cell = g->type == 0 ? draw_surface_cell : g->type == 1 ? draw_bar_cell
                                                                  : draw_scatter_cell;
    s.visit = g->label_count > 0 ? visit_cell_with_labels : s.draw_cell;
    if (Qel3dCellRenderer r = choose_cell_renderer(mode, g->draw_hidden_lines))
        s.renderer = r;
    int side = g->eye_code & 0x0F;
    s.traverse = side == 4 || side == 8 ? traverse_x_outer : traverse_y_outer;

    // Made again here so that the walk always fits the grid being drawn.
    compute_eye_cell(g);
    const Qel3dEyeCell e = g->eye_cell;
    if (g->type == 0 && g->label_count > 0)
        flush_outer_label_queues(g);
    // Colours set by one cell hold for the next only while nothing else
    // draws between cells.
    forget_surface_colours(g);
    s.colours_known = s.visit == draw_surface_cell;
    s.traverse(g, e.x1, e.xu, -1, e.y1, e.yu, -1, 6);
    s.traverse(g, e.x1, e.xu, -1, e.y0, e.yl, 1, 7);
    s.traverse(g, e.x0, e.xl, 1, e.y1, e.yu, -1, 8);
    s.traverse(g, e.x0, e.xl, 1, e.y0, e.yl, 1, 9);
    if (e.xu == e.xl + 2) {
        for (int y = e.y1; y >= e.yu; y--)
            s.visit(g, e.m, y, 2);
        for (int y = e.y0; y <= e.yl; y++)
            s.visit(g, e.m, y, 3);
    }
    if (e.yu == e.yl + 2) {
        for (int x = e.x1; x >= e.xu; x--)
            s.visit(g, x, e.o, 4);
        for (int x = e.x0; x <= e.xl; x++)
            s.visit(g, x, e.o, 5);
        if (e.xu == e.xl + 2)
            s.visit(g, e.m, e.o, 1);
    }
    if (g->type == 0 && g->solid_surface) {
        draw_side_walls(g, e);
        if (g->eye_code & 0x20)
            draw_solid_base(g, e.x0, e.x1, e.y0, e.y1);
    }
    s.colours_known = 0;
}
// }====
