// point_cache.cpp - the projected-point cache, mesh-line flags, depth order
// and eye code of a redraw.
//
// Everything here is owned by the graph and lives from one prepare_redraw
// to the next (or to the graph's destruction). The cache is an array of
// row pointers ending in NULL, each row holding at least one entry, so a
// reader can walk it without the data set's sizes. Failure to allocate
// leaves no cache: the renderers then draw less and the queries find
// nothing. Invariant: the cache, when present, matches the surface data
// record it was built from (rows = nx or series, entries = ny or points).
#include "point_cache.h"

#include "graph_area.h"
#include "view.h"
#include "core/contour.h"
#include "engine/qel3d_util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Entries a row needs for its data: a series' own point count for point data, else ny for each
// row. The count can be 0 or less, so callers raise it to at least 1.
int entries_in_row(const Qel3dDerivedData& d, int row)
{
    return d.kind == QEL3D_POINT ? d.series[row].npoints : d.ny;
}

void free_cache(Qel3dGraph* g)
{
    // The walk stops at the first NULL row, so it also copes with a cache whose rows were only
    // partly allocated. Clearing the fields afterwards makes a second call harmless.
    if (g->point_cache)
        for (Qel3dCachedPoint** row = g->point_cache; *row; row++)
            free(*row);
    free(g->point_cache);
    free(g->point_cache_counts);
    g->point_cache = nullptr;
    g->point_cache_counts = nullptr;
    g->point_cache_rows = 0;
}

// One flag per index of an axis: every step-th visible index from the
// first, and always the last visible one.
unsigned char* mesh_flags(int count, int show, int filter, double span, int first, int last)
{
    // At least one byte is requested, so a NULL result means failed memory and not an empty axis.
    // With lines switched off or an empty window the flags come back all zero.
    unsigned char* flags = (unsigned char*)calloc(count > 0 ? count : 1, 1);
    if (!flags || !show || last < first)
        return flags;
    int step = mesh_step(filter, span, last - first + 1);
    for (int k = first; k <= last; k += step)
        flags[k] = 1;
    // The stepping can miss the end: for indices 0 to 10 and step 4 the loop flags 0, 4 and 8, and
    // this adds 10.
    flags[last] = 1;
    return flags;
}

}  // namespace

int has_surface_data(const Qel3dGraph* graph)
{
    const Qel3dDerivedData& d = graph->surface_derived;
    return d.usable && !d.empty && d.kind != 0;
}

int visible_window(const Qel3dGraph* g, int* i0, int* i1, int* j0, int* j1)
{
    const Qel3dDerivedData& d = g->surface_derived;
    // The outputs stay untouched on this return, whereas an empty window returns 0 with the
    // clamped limits already written. Callers that use the limits regardless must initialise them
    // first.
    if (!has_surface_data(g) || d.kind == QEL3D_POINT)
        return 0;
    *i0 = std::max(g->first_x_index, 0);
    *i1 = std::min(g->last_x_index, d.nx - 1);
    *j0 = std::max(g->first_y_index, 0);
    *j1 = std::min(g->last_y_index, d.ny - 1);
    return *i0 <= *i1 && *j0 <= *j1;
}

int point_cache_fits(const Qel3dGraph* g)
{
    if (!g->point_cache || !has_surface_data(g))
        return 0;
    const Qel3dDerivedData& d = g->surface_derived;
    int rows = d.kind == QEL3D_POINT ? d.nseries : d.nx;
    // The row count is compared before the loop because point_cache_counts has only
    // point_cache_rows entries.
    if (rows != g->point_cache_rows)
        return 0;
    // The minimum of 1 mirrors build_point_cache, which gives an empty series one entry; without
    // it such a series would make the cache look stale each time.
    for (int r = 0; r < rows; r++)
        if (std::max(entries_in_row(d, r), 1) != g->point_cache_counts[r])
            return 0;
    return 1;
}

int mesh_step(int filter, double span, int visible)
{
    if (filter > 0)
        return filter;
    if (visible < 1)
        return 1;
    // Device units between neighbouring lines; none to spare (an empty or
    // undefined box) keeps only the first and last line.
    double spacing = span / visible;
    // Written as a negated test so that a NaN spacing is caught too. Returning the whole count as
    // the step makes mesh_flags mark just the two ends.
    if (!(spacing > 0) || !std::isfinite(spacing))
        return visible;
    // With span 300 and 100 visible indices the spacing is 3, 10 / 3 rounds down to 3, and lines
    // fall 9 units apart. The limits are checked while the step is still a double, so a huge value
    // from a tiny spacing is never converted to int.
    double step = std::floor(10.0 / spacing);
    return step >= visible ? visible : step < 1 ? 1 : int(step);
}

void free_point_structures(Qel3dGraph* graph)
{
    if (!graph)
        return;
    free_cache(graph);
    free(graph->xmesh_flags);
    free(graph->ymesh_flags);
    free(graph->depth_order);
    graph->xmesh_flags = graph->ymesh_flags = nullptr;
    // sort_points_by_depth keeps any list it finds, so this NULL is what makes it sort again after
    // the data or the eye has changed.
    graph->depth_order = nullptr;
    graph->depth_count = 0;
    free_label_queues(graph);
}

void project_point(const Qel3dGraph* graph, double x, double y, double z, double hole_z, int hole,
                   Qel3dCachedPoint* entry)
{
    POINT p = project_to_device(&graph->data_to_device, x, y, hole ? hole_z : z);
    entry->x = p.x;
    entry->y = p.y;
}

void project_points(Qel3dGraph* g)
{
    if (!g || !point_cache_fits(g))
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    const double h = d.hole;
    if (d.kind == QEL3D_POINT) {
        for (int s = 0; s < d.nseries; s++) {
            const Qel3dSeries& series = d.series[s];
            for (int k = 0; k < series.npoints; k++) {
                const Qel3dTriple& t = series.points[k];
                Qel3dCachedPoint& e = g->point_cache[s][k];
                e.hole = t.x == h || t.y == h || t.z == h;
                e.drawn = 0;
                // A point missing only its z still has a place on the XY plane and is projected at
                // zmin, marked as a hole. One missing x or y has no place, so it gets zero
                // coordinates and counts as out of range.
                if (t.x != h && t.y != h) {
                    e.out_of_range = t.x > g->xmax || t.x < g->xmin || t.y > g->ymax ||
                                     t.y < g->ymin || t.z > g->zmax || t.z < g->zmin;
                    project_point(g, t.x, t.y, t.z, g->zmin, e.hole, &e);
                } else {
                    e.out_of_range = 1;
                    e.x = e.y = 0;
                }
            }
        }
        return;
    }
    int i0, i1, j0, j1;
    // Grid data is projected for the visible window alone, which is why its entries are never
    // marked out of range.
    if (!visible_window(g, &i0, &i1, &j0, &j1))
        return;
    for (int i = i0; i <= i1; i++)
        for (int j = j0; j <= j1; j++) {
            double v = d.values[i][j];
            Qel3dCachedPoint& e = g->point_cache[i][j];
            e.hole = v == h;
            e.out_of_range = 0;
            e.drawn = 0;
            project_point(g, d.x[i], d.y[j], v, g->zmin, e.hole, &e);
        }
}

int build_point_cache(Qel3dGraph* g)
{
    if (!g || !has_surface_data(g))
        return 0;
    free_cache(g);
    const Qel3dDerivedData& d = g->surface_derived;
    int rows = d.kind == QEL3D_POINT ? d.nseries : d.nx;
    if (rows < 1)
        return 0;
    // The extra zeroed element is the NULL that ends the row array. As calloc clears every
    // pointer, the array is also properly ended while rows are still being added.
    g->point_cache = (Qel3dCachedPoint**)calloc(size_t(rows) + 1, sizeof(Qel3dCachedPoint*));
    g->point_cache_counts = (int*)calloc(size_t(rows), sizeof(int));
    if (!g->point_cache || !g->point_cache_counts) {
        free_cache(g);
        return 0;
    }
    for (int r = 0; r < rows; r++) {
        int n = std::max(entries_in_row(d, r), 1);
        g->point_cache[r] = (Qel3dCachedPoint*)calloc(size_t(n), sizeof(Qel3dCachedPoint));
        if (!g->point_cache[r]) {
            free_cache(g);
            return 0;
        }
        g->point_cache_counts[r] = n;
    }
    // Must be set before project_points, which checks the cache with point_cache_fits and would
    // otherwise return with all entries still zero.
    g->point_cache_rows = rows;
    project_points(g);
    if (g->type == 0 && g->draw_mesh && d.kind != QEL3D_POINT) {
        // A build does not always follow free_point_structures, so flags from an earlier build are
        // released here before their pointers are replaced.
        free(g->xmesh_flags);
        free(g->ymesh_flags);
        int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
        visible_window(g, &i0, &i1, &j0, &j1);
        const double* ref = g->reference_box;
        // X mesh lines are counted by Y index, hence ny and the j limits; the Y mesh flags below
        // use nx and the i limits. The minus sign gives a positive span when the viewport's Y
        // scale is negative, since mesh_step treats a span of zero or less as having no room.
        g->xmesh_flags = mesh_flags(d.ny, g->xmesh_show, g->xmesh_filter,
                                    ref[3] * -g->viewport.m[1][1], j0, j1);
        g->ymesh_flags = mesh_flags(d.nx, g->ymesh_show, g->ymesh_filter,
                                    ref[2] * g->viewport.m[0][0], i0, i1);
    }
    return 1;
}

void project_contours(Qel3dGraph* graph)
{
    if (graph)
        project_contour_points(&graph->contour, &graph->data_to_device,
                               graph->norm.m[2][2] == 0);
}

int eye_code(const Qel3dGraph* g)
{
    // The eye is in normalised space, so each axis end is scaled and shifted by norm before the
    // comparison. For example, scale 2, offset -1 and maximum 1 put the end at 1, and an eye at x
    // = 1.5 sets bit 1. An eye strictly between both ends sets neither bit of that axis.
    const Qel3dMatrix& n = g->norm;
    const Qel3dPoint& e = g->eye;
    int code = 0;
    if (e.x >= n.m[0][0] * g->axis[0].max + n.m[0][3])
        code |= 1;
    if (e.x <= n.m[0][0] * g->axis[0].min + n.m[0][3])
        code |= 2;
    if (e.y >= n.m[1][1] * g->axis[1].max + n.m[1][3])
        code |= 4;
    if (e.y <= n.m[1][1] * g->axis[1].min + n.m[1][3])
        code |= 8;
    const Qel3dMatrix* d = &g->data_to_device;
    double x0 = g->axis[0].min, x1 = g->axis[0].max;
    double y0 = g->axis[1].min, y1 = g->axis[1].max, z0 = g->axis[2].min;
    // Three corners of the floor are projected, and the turn they make on the device tells which
    // face of the XY plane is seen. Exactly one of 16 and 32 is added, so an eye beyond xmax and
    // below ymin gives 9 + 16 = 25 or 9 + 32 = 41.
    POINT a = project_to_device(d, x1, y0, z0);
    POINT b = project_to_device(d, x0, y0, z0);
    POINT c = project_to_device(d, x0, y1, z0);
    return code + (orient_positive(a, b, c) ? 32 : 16);
}

int sort_points_by_depth(Qel3dGraph* g)
{
    if (g->depth_order)
        return 1;
    const Qel3dDerivedData& d = g->surface_derived;
    if (!has_surface_data(g) || d.kind != QEL3D_POINT)
        return 0;
    size_t n = 0;
    // Negative counts add nothing here and run no pass of the filling loop below, so the list is
    // filled to exactly n entries.
    for (int s = 0; s < d.nseries; s++)
        n += size_t(std::max(d.series[s].npoints, 0));
    Qel3dDepthEntry* list = (Qel3dDepthEntry*)malloc(std::max(n, size_t(1)) * sizeof *list);
    if (!list)
        return 0;
    Qel3dPoint eye;
    // The points are kept in data units, so the eye is brought back from normalised space and the
    // distances are measured there.
    transform_point(&g->norm_inv, &g->eye, &eye);
    size_t k = 0;
    for (int s = 0; s < d.nseries; s++)
        for (int p = 0; p < d.series[s].npoints; p++) {
            const Qel3dTriple& t = d.series[s].points[p];
            bool hole = t.x == d.hole || t.y == d.hole || t.z == d.hole;
            double dx = t.x - eye.x, dy = t.y - eye.y, dz = t.z - eye.z;
            // A hole gets a huge distance so that it sorts to the front: distances 5, hole, 9
            // become hole, 9, 5. The stable sort keeps equal distances in series and point order.
            list[k++] = { s, p, hole ? 1e308 : std::sqrt(dx * dx + dy * dy + dz * dz) };
        }
    std::stable_sort(list, list + n, [](const Qel3dDepthEntry& a, const Qel3dDepthEntry& b) {
        return a.distance > b.distance;
    });
    g->depth_order = list;
    g->depth_count = int(n);
    return 1;
}

void prepare_redraw(Qel3dGraph* g)
{
    if (!g)
        return;
    // Runs before the contours_needed test, so a redraw that stops there holds no cache, flags or
    // depth order from the last one. The depth order is not rebuilt here; sort_points_by_depth
    // makes it on request.
    free_point_structures(g);
    if (!g->contours_needed)
        return;
    g->eye_code = 0;
    if (!is_flat_chart(g)) {
        g->eye_code = eye_code(g);
        if (g->surface_derived.kind != QEL3D_POINT)
            compute_eye_cell(g);
    }
    if (g->label_count > 0)
        prepare_label_queues(g);
    // A type 0 chart in draw_mode 8 goes on without a cache. The result is ignored because a
    // failed build leaves no cache, which readers must allow for anyway.
    if (!(g->type == 0 && g->draw_mode == 8))
        build_point_cache(g);
    if (g->type != 2 && (g->draw_contours || g->draw_zones))
        project_contours(g);
}
