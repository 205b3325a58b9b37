// picking.cpp - pixel to region, data coordinate and data index; data
// coordinate and index to pixel.
//
// 3D grid picks cast rays through the ray-picking module; flat charts map
// the pixel linearly through the projected frame corners; point data picks
// the nearest projected point. Distances are squared pixel differences in
// 64 bits (two saturated int differences need 33 bits each). A query never
// reads outside the grid: one-row and one-column grids have cells of one
// corner pair, and positions are looked up only for indices that exist.
#include "picking.h"

#include "graph_area.h"
#include "point_cache.h"
#include "view.h"
#include "engine/qel3d_util.h"

#include <climits>
#include <cmath>

namespace {

constexpr double NO_VALUE = QEL3D_UNSET_BOUND;
// A ray that reaches the candidate point unobstructed ends at parameter 1;
// this much short of it still counts as reaching it.
constexpr double RAY_REACHES = 0.9999999999;

bool inside(const Qel3dRect& r, int x, int y)
{
    return x >= r.x && y >= r.y && int64_t(x) < int64_t(r.x) + r.width &&
           int64_t(y) < int64_t(r.y) + r.height;
}

int64_t distance2(const Qel3dCachedPoint& e, int x, int y)
{
    int64_t dx = int64_t(e.x) - x, dy = int64_t(e.y) - y;
    return dy * dy + dx * dx;
}

// (int) sqrt(d2), held to the int range.
int root_distance(int64_t d2)
{
    double s = std::sqrt(double(d2));
    return s >= double(INT_MAX) ? INT_MAX : int(s);
}

// A cache built for other data (the data set was replaced or resized
// since the last drawing) is dropped with the depth order and built again.
bool ensure_cache(Qel3dGraph* g)
{
    if (point_cache_fits(g))
        return true;
    if (g->point_cache)
        free_point_structures(g);
    return build_point_cache(g);
}

// The eye and the pixel (x, y) on the plane z = 0 of view space, both in
// normalised space.
void pixel_ray(const Qel3dGraph* g, int x, int y, Qel3dPoint* eye, Qel3dPoint* target)
{
    Qel3dPoint e = { 0, 0, 2 * g->perspective_depth, 1 };
    transform_point_sparse(&g->rot_inv, &e, eye);
    Qel3dPoint p = { double(x), double(y), 0, 1 };
    transform_point_sparse(&g->viewport_inv, &p, &p);
    transform_point_sparse(&g->rot_inv, &p, target);
}

// Linear map of a pixel coordinate through two frame pixels; a frame of
// no extent on this axis maps everything onto its start.
double frame_map(int pixel, int p0, int p1, double v0, double v1)
{
    if (p0 == p1)
        return v0;
    return double(int64_t(pixel) - p0) * (v1 - v0) / double(int64_t(p1) - p0) + v0;
}

// The flat chart's pixel to data mapping, with Z from the data under it.
void flat_pixel_to_data(Qel3dGraph* g, int x, int y, Qel3dCoordResult* r)
{
    const Qel3dDerivedData& d = g->surface_derived;
    bool points = d.kind == QEL3D_POINT;
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    if (!points && !visible_window(g, &i0, &i1, &j0, &j1))
        return;
    double xl = points ? g->xmin : d.x[i0], yl = points ? g->ymin : d.y[j0];
    double xh = points ? g->xmax : d.x[i1], yh = points ? g->ymax : d.y[j1];
    Qel3dPoint a = { xl, yl, 0, 1 }, b = { xh, yh, 0, 1 };
    transform_point_sparse(&g->data_to_device, &a, &a);
    transform_point_sparse(&g->data_to_device, &b, &b);
    int px0 = round_to_int(a.x), py0 = round_to_int(a.y);
    int px1 = round_to_int(b.x), py1 = round_to_int(b.y);
    r->x = frame_map(x, px0, px1, xl, xh);
    r->y = frame_map(y, py0, py1, yl, yh);
    if (px0 <= x && x <= px1 && py1 <= y && y <= py0 && ensure_cache(g)) {
        if (points) {
            int row, col;
            int64_t d2;
            if (nearest_projected_point(g, x, y, &row, &col, &d2))
                r->z = d.series[row].points[col].z;
            return;
        }
        int i = lower_index(r->x, d.x, d.nx), j = lower_index(r->y, d.y, d.ny);
        if (i == d.nx - 1 && i > 0)
            i--;
        if (j == d.ny - 1 && j > 0)
            j--;
        if (!cell_has_hole(g, i, j)) {
            r->z = interpolate_cell_z(g, i, j, r->x, r->y);
            return;
        }
    }
    r->x = r->y = r->z = NO_VALUE;
}

}  // namespace

int pixel_region(const Qel3dGraph* g, int x, int y)
{
    if (!g)
        return QEL3D_REGION_NONE;
    struct Row { const Qel3dRect* rect; int code; };
    const Row rows[] = {
        { &g->legend_rect, QEL3D_REGION_LEGEND },
        { &g->graph_rect, QEL3D_REGION_GRAPH },
        { &g->footer.rect, QEL3D_REGION_FOOTER },
        { &g->header.rect, QEL3D_REGION_HEADER },
    };
    for (const Row& r : rows)
        if (inside(*r.rect, x, y))
            return r.code;
    return QEL3D_REGION_NONE;
}

int cell_has_hole(const Qel3dGraph* g, int i, int j)
{
    const Qel3dDerivedData& d = g->surface_derived;
    if (i < 0 || j < 0 || i >= d.nx || j >= d.ny)
        return 1;
    for (int di = 0; di < 2; di++)
        for (int dj = 0; dj < 2; dj++)
            if (i + di < d.nx && j + dj < d.ny && d.values[i + di][j + dj] == d.hole)
                return 1;
    return 0;
}

double interpolate_cell_z(const Qel3dGraph* g, int i, int j, double x, double y)
{
    const Qel3dDerivedData& d = g->surface_derived;
    if (i < 0 || j < 0 || i >= d.nx || j >= d.ny)
        return NO_VALUE;
    int i1 = i + 1 < d.nx ? i + 1 : i, j1 = j + 1 < d.ny ? j + 1 : j;
    double fx = i1 != i && d.x[i1] != d.x[i] ? (x - d.x[i]) / (d.x[i1] - d.x[i]) : 0;
    double fy = j1 != j && d.y[j1] != d.y[j] ? (y - d.y[j]) / (d.y[j1] - d.y[j]) : 0;
    double* const* v = d.values;
    double zx0 = v[i][j] + (v[i1][j] - v[i][j]) * fx;
    double zx1 = v[i][j1] + (v[i1][j1] - v[i][j1]) * fx;
    return zx0 + (zx1 - zx0) * fy;
}

int nearest_projected_point(Qel3dGraph* g, int x, int y, int* row, int* column, int64_t* d2)
{
    *d2 = INT_MAX;
    if (!has_surface_data(g) || !ensure_cache(g))
        return 0;
    const Qel3dRect in = inner_graph_area(g);
    const int64_t start = *d2;
    auto consider = [&](int r, int c) {
        const Qel3dCachedPoint& e = g->point_cache[r][c];
        if (e.hole || e.out_of_range || !inside(in, e.x, e.y))
            return;
        int64_t d = distance2(e, x, y);
        if (d <= *d2) {
            *d2 = d;
            *row = r;
            *column = c;
        }
    };
    if (g->surface_derived.kind == QEL3D_POINT) {
        if (!sort_points_by_depth(g))
            return 0;
        for (int k = 0; k < g->depth_count; k++)
            consider(g->depth_order[k].series, g->depth_order[k].point);
    } else {
        int i0, i1, j0, j1;
        if (!visible_window(g, &i0, &i1, &j0, &j1))
            return 0;
        for (int i = i0; i <= i1; i++)
            for (int j = j0; j <= j1; j++)
                consider(i, j);
    }
    return *d2 != start;
}

int nearest_visible_grid_point(Qel3dGraph* g, int x, int y, int* row, int* column, int64_t* d2)
{
    int i0, i1, j0, j1;
    if (!visible_window(g, &i0, &i1, &j0, &j1) || !ensure_cache(g))
        return 0;
    const Qel3dDerivedData& d = g->surface_derived;
    const Qel3dRect in = inner_graph_area(g);
    double depth = 2 * g->perspective_depth;
    Qel3dPoint eye = { 0, 0, depth < 1000 ? depth : 1000, 1 };
    transform_point_sparse(&g->rot_inv, &eye, &eye);
    // Each round rejects one candidate, so the loop ends.
    for (;;) {
        int best_i = -1, best_j = -1;
        int64_t best = 0;
        for (int i = i0; i <= i1; i++)
            for (int j = j0; j <= j1; j++) {
                Qel3dCachedPoint& e = g->point_cache[i][j];
                if (e.hole || e.out_of_range)
                    continue;
                if (!g->view_normalized && !inside(in, e.x, e.y)) {
                    e.out_of_range = 1;
                    continue;
                }
                int64_t dist = distance2(e, x, y);
                if (best_i < 0 || dist < best)
                    best = dist, best_i = i, best_j = j;
            }
        if (best_i < 0)
            return 0;
        *row = best_i;
        *column = best_j;
        *d2 = best;
        Qel3dPoint p = { d.x[best_i], d.y[best_j], d.values[best_i][best_j], 1 };
        transform_point(&g->norm, &p, &p);
        Qel3dPoint hit;
        int hit_row, hit_column;
        double t = 0;
        if (pick_cell_by_ray(g, &eye, &p, &hit, &hit_row, &hit_column, &t) && t >= RAY_REACHES)
            return 1;
        g->point_cache[best_i][best_j].out_of_range = 1;
    }
}

int pixel_to_data(Qel3dGraph* g, int x, int y, Qel3dCoordResult* r)
{
    *r = { x, y, NO_VALUE, NO_VALUE, NO_VALUE };
    int code = pixel_region(g, x, y);
    if (code != QEL3D_REGION_GRAPH || !has_surface_data(g))
        return code;
    const Qel3dDerivedData& d = g->surface_derived;
    if (is_flat_chart(g)) {
        flat_pixel_to_data(g, x, y, r);
    } else if (d.kind != QEL3D_POINT) {
        Qel3dPoint eye, target, hit;
        int row, column;
        double t;
        pixel_ray(g, x, y, &eye, &target);
        if (pick_cell_by_ray(g, &eye, &target, &hit, &row, &column, &t)) {
            transform_point(&g->norm_inv, &hit, &hit);
            r->x = hit.x, r->y = hit.y, r->z = hit.z;
        }
    } else {
        int row, column;
        int64_t d2;
        if (nearest_projected_point(g, x, y, &row, &column, &d2)) {
            const Qel3dTriple& p = d.series[row].points[column];
            r->x = p.x, r->y = p.y, r->z = p.z;
        }
    }
    return QEL3D_REGION_GRAPH;
}

int pixel_to_index(Qel3dGraph* g, int x, int y, Qel3dIndexResult* r)
{
    *r = { x, y, -1, -1, 0 };
    int code = pixel_region(g, x, y);
    if (code == QEL3D_REGION_LEGEND && g->type == 2) {
        pick_legend_series(g, x, y, r);
        return code;
    }
    if (code != QEL3D_REGION_GRAPH || !has_surface_data(g))
        return code;
    bool grid3d = !is_flat_chart(g) && g->surface_derived.kind != QEL3D_POINT;
    int row, column;
    int64_t d2;
    if (grid3d && g->type == 1) {
        Qel3dPoint eye, target, hit;
        double t;
        pixel_ray(g, x, y, &eye, &target);
        if (pick_cell_by_ray(g, &eye, &target, &hit, &row, &column, &t))
            r->row = row, r->column = column;
    } else if (grid3d ? nearest_visible_grid_point(g, x, y, &row, &column, &d2)
                      : nearest_projected_point(g, x, y, &row, &column, &d2)) {
        r->row = row;
        r->column = column;
        r->distance = root_distance(d2);
    }
    return code;
}

void data_to_pixel(Qel3dGraph* g, double x, double y, double z, Qel3dCoordResult* r)
{
    *r = { -1, -1, x, y, z };
    if (!g || !has_surface_data(g))
        return;
    POINT p = project_to_device(&g->data_to_device, x, y, z);
    r->pixel_x = p.x;
    r->pixel_y = p.y;
}

void index_to_pixel(Qel3dGraph* g, int row, int column, Qel3dIndexResult* r)
{
    r->pixel_x = r->pixel_y = -1;
    r->distance = 0;
    if (!g || !has_surface_data(g))
        return;
    r->row = row;
    r->column = column;
    if (!ensure_cache(g))
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    bool exists;
    if (d.kind == QEL3D_POINT) {
        exists = row >= 0 && row < d.nseries && column >= 0 && column < d.series[row].npoints;
    } else {
        // Only the visible window is projected; elsewhere there is no pixel.
        int i0, i1, j0, j1;
        exists = visible_window(g, &i0, &i1, &j0, &j1) && row >= i0 && row <= i1 &&
                 column >= j0 && column <= j1;
    }
    if (exists) {
        r->pixel_x = g->point_cache[row][column].x;
        r->pixel_y = g->point_cache[row][column].y;
    }
}

// {==== public entry points
// A query given no result record still answers its region.
int Qel3dCoordToDataCoord(Qel3dGraph* graph, int x, int y, Qel3dCoordResult* result)
{
    Qel3dCoordResult scratch;
    if (!graph)
        return QEL3D_REGION_NONE;
    return pixel_to_data(graph, x, y, result ? result : &scratch);
}

int Qel3dCoordToDataIndex(Qel3dGraph* graph, int x, int y, Qel3dIndexResult* result)
{
    Qel3dIndexResult scratch;
    if (!graph)
        return QEL3D_REGION_NONE;
    return pixel_to_index(graph, x, y, result ? result : &scratch);
}

void Qel3dDataCoordToCoord(Qel3dGraph* graph, double x, double y, double z,
                           Qel3dCoordResult* result)
{
    if (graph && result)
        data_to_pixel(graph, x, y, z, result);
}

void Qel3dDataIndexToCoord(Qel3dGraph* graph, int row, int column, Qel3dIndexResult* result)
{
    if (graph && result)
        index_to_pixel(graph, row, column, result);
}
// }====
