// label_queues.cpp - where chart labels attached to data stand in the
// drawing in progress, and the queues that interleave them with the cells.
//
// The geometry is made once per drawing from the view (D, N^-1 and the eye)
// and the label's measured block; the queue table has one entry per grid
// point of the data (nx rows of ny), each a depth-sorted list of borrowed
// labels. A label goes into the queue of its attach cell, and of each cell
// under its box, at the grid point the traversal reaches last of those that
// matter, so its text is drawn on top of the cells beneath it. Invariant:
// queue arrays are owned by the table, the labels in them by the graph.
#include "label_queues.h"

#include "graph_area.h"
#include "labels.h"
#include "point_cache.h"
#include "surface_traversal.h"
#include "view.h"

#include "core/device_ops.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_matrix.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

namespace {

constexpr double NO_DEPTH = 1e308;

bool grid_queues(const Qel3dGraph* g)
{
    return g->label_queues && g->surface_derived.kind != QEL3D_POINT;
}

Qel3dLabelCell* queue_cell(Qel3dGraph* g, int i, int j)
{
    if (!grid_queues(g) || i < 0 || j < 0 || i >= g->surface_derived.nx ||
        j >= g->label_queue_ny)
        return nullptr;
    return &g->label_queues[i][j];
}

// Inserts the label into a grid point's queue; a failed allocation leaves
// the queue as it was (the label is still finished at the end).
void queue_at(Qel3dGraph* g, Qel3dText* t, int i, int j)
{
    Qel3dLabelCell* c = queue_cell(g, i, j);
    if (!c)
        return;
    if (Qel3dText** grown = label_list_insert(c->queue, t, true))
        c->queue = grown;
}

bool build_queue_table(Qel3dGraph* g)
{
    const Qel3dDerivedData& d = g->surface_derived;
    int nx = d.nx, ny = std::max(d.ny, 1);
    Qel3dLabelCell** rows = (Qel3dLabelCell**)calloc((size_t)nx + 1, sizeof(Qel3dLabelCell*));
    if (!rows)
        return false;
    for (int i = 0; i < nx; i++) {
        rows[i] = (Qel3dLabelCell*)calloc((size_t)ny, sizeof(Qel3dLabelCell));
        if (!rows[i]) {
            for (int k = 0; k < i; k++)
                free(rows[k]);
            free(rows);
            return false;
        }
    }
    g->label_queues = rows;
    g->label_queue_ny = ny;
    return true;
}

POINT device_point(const Qel3dGraph* g, double x, double y, double z)
{
    return project_to_device(&g->data_to_device, x, y, z);
}

// The box's bounding rectangle [pixels], shifted by (dx, dy) pixels, where
// the redraw looks for labels leaving the graph area.
void keep_box_rect(Qel3dText* t, int dx, int dy)
{
    long long k = view_coordinate_scale();
    long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
    for (int c = 0; c < 4; c++) {
        x0 = std::min<long long>(x0, t->box[c].x);
        y0 = std::min<long long>(y0, t->box[c].y);
        x1 = std::max<long long>(x1, t->box[c].x);
        y1 = std::max<long long>(y1, t->box[c].y);
    }
    long long w = (x1 - x0) / k + 1, h = (y1 - y0) / k + 1;
    long long left = x0 / k + dx, top = y0 / k + dy;
    if (w > INT_MAX || h > INT_MAX || left < INT_MIN || left > INT_MAX || top < INT_MIN ||
        top > INT_MAX) {
        t->title.rect = {};
        return;
    }
    t->title.rect = { (int)left, (int)top, (int)w, (int)h };
}

// The geometry of one label whose attach point is (x, y, z) in cell
// (row, column), and its queue entries.
void place_label(Qel3dGraph* g, Qel3dText* t, double x, double y, double z, int row, int column)
{
    const bool point_data = g->surface_derived.kind == QEL3D_POINT;
    const bool flat = is_flat_chart(g);
    // Spans of the axes as laid out: a bar chart's are wider than its
    // resources', and the cube maps those spans onto its edges.
    const double xr = g->axis[0].max - g->axis[0].min, yr = g->axis[1].max - g->axis[1].min;
    const double zr = g->axis[2].max - g->axis[2].min;
    const double hx = g->xscale_norm, hy = g->yscale_norm, hz = g->zscale_norm;
    const double s = t->title.font.stroke_size * QEL3D_LABEL_GAP;
    t->line_drawn = t->text_drawn = t->behind_drawn = 0;

    if (g->type == 1)
        z = std::max(z, g->zorigin);
    else if (g->type == 2 && g->draw_drop_lines)
        z = t->below ? std::min(z, g->zorigin) : std::max(z, g->zorigin);
    double h;
    if (t->below) {
        h = g->zmin - s * zr / hz;
        z = std::max(z, h);
    } else {
        h = g->zmax + s * zr / hz;
        z = std::min(z, h);
    }
    t->sort_depth = point_data ? eye_distance(g, x, y, h) : eye_distance(g, x, y, z);
    t->anchor = device_point(g, x, y, z);
    t->foot = device_point(g, x, y, h);
    t->attach_row = row;
    t->attach_column = column;

    const double s2 = 2 * s;
    const double w = (t->block_width * 0.5 + s2) * 0.5;
    const double half = t->block_height * 0.5 + s2;
    const bool along_y = !flat && t->plane == 4;
    double lo, hi;
    if (along_y) {
        lo = y - w * yr / hy;
        hi = y + w * yr / hy;
    } else {
        lo = x - w * xr / hx;
        hi = x + w * xr / hx;
    }
    free(t->cells);
    t->cells = nullptr;
    t->cell_count = t->covered_first = 0;

    // Box corners as (along, across) pairs in the label's plane.
    double a0, a1;
    if (flat) {
        double tt = half * yr / (2 * hy);
        a0 = y - tt;
        a1 = y + tt;
        POINT c[4] = { device_point(g, lo, a0, g->zmin), device_point(g, lo, a1, g->zmin),
                       device_point(g, hi, a1, g->zmin), device_point(g, hi, a0, g->zmin) };
        std::copy(c, c + 4, t->box);
        queue_at(g, t, row, column);
    } else {
        double tt = half * zr / hz;
        a0 = t->below ? h - tt : h;
        a1 = t->below ? h : h + tt;
        auto corner = [&](double along, double up) {
            return along_y ? device_point(g, x, along, up) : device_point(g, along, y, up);
        };
        POINT c[4] = { corner(lo, a0), corner(lo, a1), corner(hi, a1), corner(hi, a0) };
        std::copy(c, c + 4, t->box);
        if (!point_data && g->label_queues) {
            int first = along_y ? y_cell_index(g, lo, 0) : x_cell_index(g, lo, 0);
            int last = along_y ? y_cell_index(g, hi, 0) : x_cell_index(g, hi, 0);
            int count = last - first + 1;
            if (count > 0)
                t->cells = (int*)malloc(sizeof(int) * (size_t)count);
            if (t->cells) {
                t->covered_first = first;
                t->cell_count = count;
                for (int k = 0; k < count; k++) {
                    int i = along_y ? row : first + k, j = along_y ? first + k : column;
                    t->cells[k] = queue_label_in_cell(g, t, &g->eye_cell, i, j, t->plane,
                                                      t->attach_method)
                                      ? -2
                                      : -1;
                }
            }
        }
    }
    t->box[4] = t->box[0];
    // A flat label is drawn at its pixel offset from the point.
    keep_box_rect(t, flat ? t->offset_x : 0, flat ? t->offset_y : 0);
}

// The label's drawn marks as complete.
bool label_complete(const Qel3dText* t)
{
    return t->line_drawn && t->text_drawn;
}

// Last visible grid index along X and Y.
void last_grid_indices(const Qel3dGraph* g, int* last_i, int* last_j)
{
    const Qel3dDerivedData& d = g->surface_derived;
    *last_i = std::min(g->last_x_index, d.nx - 1);
    *last_j = std::min(g->last_y_index, d.ny - 1);
}

// Points next to the last cells: a surface's last grid points are no cell
// of their own, so their queues are flushed with the cell before them.
void flush_corner_labels(Qel3dGraph* g, int i, int j)
{
    if (g->type != 0)
        return;
    int li, lj;
    last_grid_indices(g, &li, &lj);
    if (i + 1 == li)
        process_cell_labels(g, i + 1, j, 0);
    if (j + 1 == lj)
        process_cell_labels(g, i, j + 1, 0);
    if (i + 1 == li && j + 1 == lj)
        process_cell_labels(g, i + 1, j + 1, 0);
}

}  // namespace

double eye_distance(const Qel3dGraph* g, double x, double y, double z)
{
    double hole = g->surface_derived.hole;
    if (x == hole || y == hole || z == hole)
        return NO_DEPTH;
    Qel3dPoint e;
    transform_point_sparse(&g->norm_inv, &g->eye, &e);
    double dx = e.x - x, dy = e.y - y, dz = e.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int queue_label_in_cell(Qel3dGraph* g, Qel3dText* t, const Qel3dEyeCell* b, int i, int j,
                        int plane, int method)
{
    const int r = classify_cell(b, i, j);
    const bool yz = plane == 4, by_index = method == 0;
    const int X0 = b->x0, X1 = b->x1, Y0 = b->y0, Y1 = b->y1;
    int result = 0;
    switch (r) {
    case 2:
        result = j == Y1;
        break;
    case 3:
        if (!yz && plane == 2) {
            result = j == Y0;
            if (by_index)
                j--;
        }
        break;
    case 4:
        result = i == X1;
        break;
    case 5:
        if (yz) {
            result = i == X0;
            if (by_index)
                i--;
        }
        break;
    case 6:
        result = i == X1 || j == Y1;
        if (by_index && yz && b->xu == b->xl + 2 && i == b->xu)
            i--;
        if (by_index && !yz && b->yu == b->yl + 2 && j == b->yu)
            j--;
        break;
    case 7:
        if (yz) {
            result = i == X1;
            if (by_index && b->xu == b->xl + 2 && i == b->xu)
                i--;
        } else {
            result = i == X1 || j == Y0;
            if (by_index)
                j--;
        }
        break;
    case 8:
        if (yz) {
            result = i == X0 || j == Y1;
            if (by_index)
                i--;
        } else {
            result = j == Y1;
            if (by_index && b->yu == b->yl + 2 && j == b->yu)
                j--;
        }
        break;
    case 9:
        if (yz) {
            result = i == X0;
            if (by_index)
                i--;
        } else {
            result = j == Y0;
            if (by_index)
                j--;
        }
        break;
    default:
        break;
    }
    queue_at(g, t, std::max(i, X0), std::max(j, Y0));
    return result;
}

void prepare_label_queues(Qel3dGraph* g)
{
    if (!g || !g->labels)
        return;
    free_label_queues(g);
    if (!has_surface_data(g))
        return;
    // Without a queue table the labels are still placed and drawn at the
    // end of the surface, only not interleaved with its cells.
    if (g->surface_derived.kind != QEL3D_POINT && g->surface_derived.nx > 0)
        build_queue_table(g);
    for (Qel3dText** p = g->labels; *p; p++) {
        Qel3dText* t = *p;
        double x, y, z;
        int row, column;
        if (t->attach_method == 1)
            continue;
        if (!t->visible || !label_position(g, t, &x, &y, &z, &row, &column, false)) {
            t->title.rect = {};
            t->line_drawn = t->text_drawn = 1;   // nothing to draw this time
            continue;
        }
        place_label(g, t, x, y, z, row, column);
    }
}

void free_label_queues(Qel3dGraph* g)
{
    if (!g || !g->label_queues)
        return;
    for (Qel3dLabelCell** row = g->label_queues; *row; row++) {
        for (int j = 0; j < g->label_queue_ny; j++)
            label_list_free((*row)[j].queue, false);
        free(*row);
    }
    free(g->label_queues);
    g->label_queues = nullptr;
    g->label_queue_ny = 0;
}

void process_label_in_cell(Qel3dGraph* g, Qel3dText* t, int row, int column, int sweep,
                           int allow_text)
{
    if (!g || g->label_count <= 0 || !t || !t->show || label_complete(t))
        return;
    if (row < g->first_x_index || row > g->last_x_index || column < g->first_y_index ||
        column > g->last_y_index)
        return;
    const bool yz = t->plane == 4;
    const int axis = yz ? column : row;
    const bool line_cell = axis == (yz ? t->attach_column : t->attach_row) && !t->line_drawn;
    int k = axis - t->covered_first;
    int* mark = t->cells && k >= 0 && k < t->cell_count ? &t->cells[k] : nullptr;
    if (sweep && (!mark || *mark != -2 || (line_cell && t->attach_method == 2)))
        return;
    if (mark)
        *mark = 1;
    bool all_reached = true;
    for (int c = 0; c < t->cell_count; c++)
        all_reached = all_reached && t->cells[c] >= 0;
    bool text = !t->text_drawn && (allow_text || all_reached);
    if (line_cell || text)
        draw_queued_label(g, t, line_cell, text);
}

void process_cell_labels(Qel3dGraph* g, int row, int column, int sweep)
{
    Qel3dLabelCell* c = queue_cell(g, row, column);
    if (!c || c->done || !c->queue)
        return;
    bool done = true;
    for (Qel3dText** p = c->queue; *p; p++) {
        process_label_in_cell(g, *p, row, column, sweep, 0);
        done = done && label_complete(*p);
    }
    c->done = done;
}

void finish_queued_labels(Qel3dGraph* g)
{
    if (!g || !g->labels)
        return;
    for (Qel3dText** p = g->labels; *p; p++) {
        Qel3dText* t = *p;
        if (t->attach_method != 1 && t->visible && !label_complete(t))
            draw_queued_label(g, t, !t->line_drawn, !t->text_drawn);
    }
}

// {==== finer interleaving
int label_cell_seen_from_below(const Qel3dGraph* g, int i, int j)
{
    const int x0 = g->first_x_index, x1 = g->last_x_index - 1;
    const int y0 = g->first_y_index, y1 = g->last_y_index - 1;
    if (x1 < x0 || y1 < y0 || !g->point_cache || x1 + 1 >= g->point_cache_rows)
        return 0;
    i = std::clamp(i, x0, x1);
    j = std::clamp(j, y0, y1);
    auto at = [g](int a, int b) { return POINT{ g->point_cache[a][b].x, g->point_cache[a][b].y }; };
    const POINT p[4] = { at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j) };
    const int region = classify_cell(&g->eye_cell, i, j);
    if (region == 1)
        return polygon_is_ccw(p, 4);
    // turn[k]: the turn at corner Pk.
    int turn[4], positive = 0;
    for (int k = 0; k < 4; k++)
        positive += turn[k] = orient_positive(p[(k + 3) % 4], p[k], p[(k + 1) % 4]) ? 1 : 0;
    if (positive != 2)
        return positive >= 3;
    // Two and two: the corner that faces the eye cell decides.
    switch (region) {
    case 2: case 6: return turn[1];
    case 3: case 9: return turn[3];
    case 4: case 7: return turn[2];
    case 5: case 8: return turn[0];
    default: return 0;
    }
}

bool label_sub_bounds(const Qel3dText* t, const Qel3dEyeCell* bounds, int region,
                      Qel3dEyeCell* out)
{
    if (t->cell_count <= 0 || !t->cells)
        return false;
    int a = -1, b = -1;
    for (int k = 0; k < t->cell_count; k++)
        if (t->cells[k] < 0) {
            if (a < 0)
                a = t->covered_first + k;
            b = t->covered_first + k;
        }
    if (a < 0)
        return false;
    *out = *bounds;
    const bool along_y = t->plane == 4;
    int& low = along_y ? out->y0 : out->x0;
    int& low_last = along_y ? out->yl : out->xl;
    int& high_first = along_y ? out->yu : out->xu;
    int& high = along_y ? out->y1 : out->x1;
    // Whether the whole quadrant pair is needed, unnarrowed: the uncovered
    // part of the span reaches across the eye's row or column.
    bool keep = false;
    switch (region) {
    case 6:
        b = high;
        keep = low_last >= a;
        break;
    case 7:
        if (along_y) {
            a = low;
            keep = b >= high_first;
        } else {
            b = high;
            keep = low_last >= a;
        }
        break;
    case 8:
        if (along_y) {
            b = high;
            keep = low_last >= a;
        } else {
            a = low;
            keep = b >= high_first;
        }
        break;
    case 9:
        a = low;
        keep = b >= high_first;
        break;
    default:
        break;
    }
    if (keep)
        return true;
    if (low_last < b) {
        if (b < high_first) {
            if (low_last < a)
                a = low_last + 1;
            b = high_first - 1;
        } else if (low_last < a) {
            if (a < high_first) {
                a = low_last + 1;
            } else {
                high_first = a;
                low_last = a - 1;
            }
        }
    } else {
        high_first = b + 1;
        low_last = b;
    }
    low = a;
    high = b;
    return true;
}

namespace {

// One walk of the drawing's traversal: from start to end by step along an
// axis (an empty walk when start lies beyond end).
struct Walk {
    int start, end, step;
};

void walk(Qel3dGraph* g, Walk x, Walk y, int region)
{
    g->grid_slots.traverse(g, x.start, x.end, x.step, y.start, y.end, y.step, region);
}

// The quadrant region of a cell high or low in X and in Y.
int quadrant(bool high_x, bool high_y)
{
    return high_x ? (high_y ? 6 : 7) : (high_y ? 8 : 9);
}

}  // namespace

void draw_cells_behind_label(Qel3dGraph* g, Qel3dText* t, int region, const Qel3dEyeCell* bounds,
                             int i, int j, int after)
{
    Qel3dEyeCell n;
    if (t->behind_drawn || !g->grid_slots.traverse || !label_sub_bounds(t, bounds, region, &n))
        return;
    t->behind_drawn = 1;
    if (region < 6)
        return;
    const int d = after ? 0 : 1;
    const bool hx = region == 6 || region == 7, hy = region == 6 || region == 8;
    const Walk high_x = { n.x1, n.xu, -1 }, low_x = { n.x0, n.xl, 1 };
    const Walk high_y = { n.y1, n.yu, -1 }, low_y = { n.y0, n.yl, 1 };
    // Far to near: the cells beyond this one across the span, on the
    // cell's own side of the eye along the span first, then the other side,
    // then the eye's row or column between them.
    if (t->plane == 4) {
        const Walk across = hx ? Walk{ n.x1, i + d, -1 } : Walk{ n.x0, i - d, 1 };
        walk(g, across, hy ? high_y : low_y, quadrant(hx, hy));
        walk(g, across, hy ? low_y : high_y, quadrant(hx, !hy));
        if (n.yu == n.yl + 2)
            walk(g, across, Walk{ n.o, n.o, 1 }, hx ? 4 : 5);
    } else {
        const Walk across = hy ? Walk{ n.y1, j + d, -1 } : Walk{ n.y0, j - d, 1 };
        walk(g, hx ? high_x : low_x, across, quadrant(hx, hy));
        walk(g, hx ? low_x : high_x, across, quadrant(!hx, hy));
        if (n.xu == n.xl + 2)
            walk(g, Walk{ n.m, n.m, 1 }, across, hy ? 2 : 3);
    }
}
// }====

// {==== traversal seams
void visit_cell_with_labels(Qel3dGraph* g, int i, int j, int region)
{
    Qel3dLabelCell* c = queue_cell(g, i, j);
    if (!c || !c->queue) {
        g->grid_slots.draw_cell(g, i, j, region);
        // The last grid points of a surface are no cell of their own; their
        // queues go with the cell before them whatever this one holds.
        flush_corner_labels(g, i, j);
        return;
    }
    const Qel3dEyeCell bounds = g->eye_cell;
    auto pending = [](const Qel3dText* t) { return !label_complete(t) && t->show && t->cells; };
    // A label on the far side of the surface from the eye goes before this
    // cell, which then covers it, after the cells behind it.
    for (Qel3dText** p = c->queue; *p; p++) {
        Qel3dText* t = *p;
        if (!pending(t))
            continue;
        const int below = label_cell_seen_from_below(g, t->attach_row, t->attach_column);
        bool before = false;
        if (t->attach_method == 2 && t->below != below) {
            draw_cells_behind_label(g, t, region, &bounds, i, j, 0);
            before = true;
        } else if (t->attach_method == 0 && region >= 1 && region <= 5 && below) {
            before = true;
        }
        if (before) {
            process_label_in_cell(g, t, i, j, 0, !t->text_drawn);
            flush_corner_labels(g, i, j);
        }
    }
    g->grid_slots.draw_cell(g, i, j, region);
    process_cell_labels(g, i, j, 0);
    flush_corner_labels(g, i, j);
    // What the labels still wait for: the cells behind them, drawn now so
    // that their text comes before the nearer cells.
    for (Qel3dText** p = c->queue; *p; p++)
        if (pending(*p) && !(*p)->behind_drawn)
            draw_cells_behind_label(g, *p, region, &bounds, i, j, 1);
}

void flush_outer_label_queues(Qel3dGraph* g)
{
    if (!g || !grid_queues(g))
        return;
    const Qel3dEyeCell e = g->eye_cell;
    auto sweep = [g](int i, int j) { process_cell_labels(g, i, j, 1); };
    if (e.y1 >= e.yu && e.x1 >= e.xu) {
        sweep(e.x1 + 1, e.y1 + 1);
        for (int y = e.y1; y >= e.yu; y--)
            sweep(e.x1 + 1, y);
        for (int x = e.x1; x >= e.xu; x--)
            sweep(x, e.y1 + 1);
    }
    if (e.yl >= e.y0 && e.x1 >= e.xu) {
        sweep(e.x1 + 1, e.y0);
        for (int y = e.y0 + 1; y <= e.yl + 1; y++)
            sweep(e.x1 + 1, y);
        for (int x = e.x1; x >= e.xu; x--)
            sweep(x, e.y0);
    }
    if (e.y1 >= e.yu && e.xl >= e.x0) {
        sweep(e.x0, e.y1 + 1);
        for (int y = e.y1; y >= e.yu; y--)
            sweep(e.x0, y);
        for (int x = e.x0 + 1; x <= e.xl + 1; x++)
            sweep(x, e.y1 + 1);
    }
    if (e.yl >= e.y0 && e.xl >= e.x0) {
        sweep(e.x0, e.y0);
        for (int y = e.y0 + 1; y <= e.yl + 1; y++)
            sweep(e.x0, y);
        for (int x = e.x0 + 1; x <= e.xl + 1; x++)
            sweep(x, e.y0);
    }
    if (e.xu == e.xl + 2) {
        if (e.y1 >= e.yu) {
            sweep(e.m, e.y1 + 1);
            sweep(e.m + 1, e.y1 + 1);
        }
        if (e.yl >= e.y0) {
            sweep(e.m, e.y0);
            sweep(e.m + 1, e.y0);
        }
    }
    if (e.yu == e.yl + 2) {
        if (e.x1 >= e.xu) {
            sweep(e.x1 + 1, e.o);
            sweep(e.x1 + 1, e.o + 1);
        }
        if (e.xl >= e.x0) {
            sweep(e.x0, e.o);
            sweep(e.x0, e.o + 1);
        }
    }
}
// }====
