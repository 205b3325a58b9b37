// scatter.cpp - drawing scatter points in 3D and on flat charts.
//
// Every driver reads the device points of the projected-point cache and
// marks each entry drawn once its point is done, so a point is never drawn
// twice in one redraw whichever path reaches it first. There is no depth
// buffer: in 3D the painter's order of the depth list decides what covers
// what, and the chart labels attached to points join that order by their
// own depth. Invariant: a cache entry is read only through indices checked
// against the cache's row and entry counts, so a cache that no longer
// matches the data draws nothing instead of reading past a row.
#include "scatter.h"

#include "graph_area.h"
#include "point_cache.h"
#include "surface_traversal.h"
#include "symbols.h"
#include "view.h"
#include "core/device_ops.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The cache entry of (row, k), or NULL when the cache has no such entry.
Qel3dCachedPoint* cache_entry(const Qel3dGraph* g, int row, int k)
{
    if (!g->point_cache || !g->point_cache_counts || row < 0 || row >= g->point_cache_rows ||
        k < 0 || k >= g->point_cache_counts[row])
        return nullptr;
    return &g->point_cache[row][k];
}

bool is_point_data(const Qel3dGraph* g)
{
    return has_surface_data(g) && g->surface_derived.kind == QEL3D_POINT;
}

// The line of the eye's sight falls on the symbol from below: the data is
// seen from underneath with the eye over its X and Y range, or beside just
// one side of it.
bool drop_line_after_symbol(const Qel3dGraph* g)
{
    int side = g->eye_code & 0x0F;
    return (g->eye_code & 0x20) && (side == 0 || side == 1 || side == 2 || side == 4 || side == 8);
}

void draw_symbol(Qel3dGraph* g, const Qel3dDataStyle* s, const Qel3dCachedPoint* e)
{
    if (s->symbol_size <= 0 || s->symbol_shape == QEL3D_SYMBOL_NONE)
        return;
    qel3d_ops.setlinecolor(g, s->symbol_color);
    qel3d_ops.setsolidfill(g, s->symbol_color);
    Qel3dSymbolFunc f = symbol_function(g, s->symbol_shape, s->symbol_size);
    // Scaled in 64 bits: a large style size times the device's coordinate
    // scale must not wrap into a negative size.
    int64_t size = int64_t(view_coordinate_scale()) * s->symbol_size;
    f(g, int(size < QEL3D_SYMBOL_MAX_SIZE ? size : QEL3D_SYMBOL_MAX_SIZE), e->x, e->y);
}

// A chart label attached to a point of point data, by its series and
// point index, where the point has no hole.
bool label_on_point(const Qel3dGraph* g, const Qel3dText* t)
{
    const Qel3dDerivedData& d = g->surface_derived;
    int s = t->attach_index_series, k = t->attach_index_point;
    if (s < 0 || s >= d.nseries || k < 0 || k >= d.series[s].npoints)
        return false;
    const Qel3dTriple& p = d.series[s].points[k];
    return p.x != d.hole && p.y != d.hole && p.z != d.hole;
}

// The graph's point labels by decreasing depth (labels of equal depth in
// list order); count set. NULL with count 0 when there are none or memory
// runs out.
Qel3dText** point_labels_by_depth(const Qel3dGraph* g, int* count)
{
    *count = 0;
    if (!g->labels || g->label_count <= 0)
        return nullptr;
    Qel3dText** list = (Qel3dText**)malloc(sizeof(Qel3dText*) * size_t(g->label_count));
    if (!list)
        return nullptr;
    int n = 0;
    for (Qel3dText** t = g->labels; *t && n < g->label_count; t++) {
        if (!label_on_point(g, *t))
            continue;
        // Insertion keeps equal depths in list order; there are few labels.
        int at = n;
        while (at > 0 && list[at - 1]->sort_depth < (*t)->sort_depth) {
            list[at] = list[at - 1];
            at--;
        }
        list[at] = *t;
        n++;
    }
    *count = n;
    return list;
}

}  // namespace

const Qel3dDataStyle* series_data_style(const Qel3dGraph* g, int index)
{
    const Qel3dDataStyles& ds = g->data_styles;
    if (index >= 0 && index < ds.count && ds.list && ds.list[index])
        return ds.list[index];
    if (!ds.defaults)
        return nullptr;
    return &ds.defaults[index > 0 ? index % 8 : 0];
}

void draw_drop_line(Qel3dGraph* g, const Qel3dDataStyle* s, const Qel3dCachedPoint* e, double x,
                    double y)
{
    if (!g || !s || !e || is_flat_chart(g) || !g->draw_drop_lines || s->line_width <= 0 ||
        s->line_pattern == QEL3D_LPAT_NONE)
        return;
    const Qel3dLineStyle line = { s->line_pattern, s->line_color, s->line_width };
    apply_line_style(g, &line, -1);
    POINT foot = project_to_device(&g->data_to_device, x, y, e->hole ? g->zmin : g->zorigin);
    qel3d_ops.plot_drawline(g, e->x, e->y, foot.x, foot.y);
}

void draw_point(Qel3dGraph* g, const Qel3dDataStyle* s, Qel3dCachedPoint* e, double x, double y)
{
    if (!g || !e)
        return;
    if (s) {
        bool line_last = drop_line_after_symbol(g);
        if (!line_last)
            draw_drop_line(g, s, e, x, y);
        draw_symbol(g, s, e);
        if (line_last)
            draw_drop_line(g, s, e, x, y);
    }
    e->drawn = 1;
}

void draw_scatter_3d(Qel3dGraph* g)
{
    if (!g || !is_point_data(g) || !point_cache_fits(g) || !sort_points_by_depth(g))
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    int nlabels = 0;
    Qel3dText** labels = point_labels_by_depth(g, &nlabels);
    int next = 0;
    for (int k = 0; k < g->depth_count; k++) {
        const Qel3dDepthEntry& p = g->depth_order[k];
        // Labels farther away than this point go under it.
        for (; next < nlabels && labels[next]->sort_depth > p.distance; next++)
            draw_queued_label(g, labels[next], 1, 1);
        Qel3dCachedPoint* e = cache_entry(g, p.series, p.point);
        if (!e || p.point >= d.series[p.series].npoints || e->drawn || e->hole || e->out_of_range)
            continue;
        const Qel3dTriple& t = d.series[p.series].points[p.point];
        draw_point(g, series_data_style(g, p.series), e, t.x, t.y);
    }
    for (; next < nlabels; next++)
        draw_queued_label(g, labels[next], 1, 1);
    free(labels);
}

void draw_points_flat(Qel3dGraph* g)
{
    if (!g || !is_point_data(g) || !point_cache_fits(g))
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    for (int s = 0; s < d.nseries; s++) {
        const Qel3dDataStyle* style = series_data_style(g, s);
        for (int k = 0; k < d.series[s].npoints; k++) {
            Qel3dCachedPoint* e = cache_entry(g, s, k);
            if (!e || e->drawn || e->hole || e->out_of_range)
                continue;
            const Qel3dTriple& t = d.series[s].points[k];
            draw_point(g, style, e, t.x, t.y);
        }
    }
}

void draw_grid_points_flat(Qel3dGraph* g)
{
    int i0, i1, j0, j1;
    if (!g || is_point_data(g) || !point_cache_fits(g) || !visible_window(g, &i0, &i1, &j0, &j1))
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    const Qel3dDataStyle* style = series_data_style(g, 0);
    for (int i = i0; i <= i1; i++)
        for (int j = j0; j <= j1; j++) {
            Qel3dCachedPoint* e = cache_entry(g, i, j);
            if (e && !e->drawn && !e->hole)
                draw_point(g, style, e, d.x[i], d.y[j]);
        }
}

void draw_scatter_flat(Qel3dGraph* g)
{
    if (g && is_point_data(g))
        draw_points_flat(g);
    else
        draw_grid_points_flat(g);
}

void draw_grid_point_symbol(Qel3dGraph* g, int i, int j)
{
    if (!g || is_point_data(g) || !has_surface_data(g))
        return;
    const Qel3dDerivedData& d = g->surface_derived;
    Qel3dCachedPoint* e = cache_entry(g, i, j);
    if (e && i < d.nx && j < d.ny)
        draw_point(g, series_data_style(g, 0), e, d.x[i], d.y[j]);
}
