// contour_trace.cpp - tracing contour lines cell by cell through a grid.
//
// The walk visits every grid edge once per level it straddles and follows
// each contour from its first crossed edge through neighbouring cells until
// it closes on that edge, leaves the window or meets a hole; an open
// contour is then followed from the same edge the other way. Each edge
// keeps one visited bit per level, so no contour is traced twice.
// Invariant: after tracing, every cell's lists hold the segments of the
// contours that cross it, lists 0..3 by the corner they cut off and list 4
// the ones joining opposite sides, each sorted counter-clockwise along the
// boundary by the end that lies on the list's side.
#include "core/contour.h"

#include "core/derived_data.h"
#include "core/graph.h"
#include "core/graph_ops.h"
#include "core/messages.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_matrix.h"
#include "engine/qel3d_util.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// Contour points are carved out of blocks, so a trace of many points costs
// few allocations and freeing is one walk over the blocks.
struct Qel3dPointBlock {
    Qel3dPointBlock*  next;  // owned; the block filled before this one
    int               used;  // points handed out
    Qel3dContourPoint points[2048];
};

namespace {

// Corner c of cell (i, j) is value (i + corner_di[c], j + corner_dj[c]);
// side s joins corner s and corner (s + 1) % 4.
const int corner_di[4] = { 1, 1, 0, 0 };
const int corner_dj[4] = { 0, 1, 1, 0 };

// Leaving a cell through side s moves to the neighbour (i + step_di[s],
// j + step_dj[s]), which is entered through side (s + 2) % 4.
const int step_di[4] = { 1, 0, -1, 0 };
const int step_dj[4] = { 0, 1, 0, -1 };

struct Corner {
    double x, y, z;
};

// The point where level L crosses the side from a to b by linear
// interpolation; the midpoint when the side is level. Swapping a and b
// negates numerator and denominator, so both cells sharing an edge compute
// the same point.
void crossing(const Corner& a, const Corner& b, double L, double* x, double* y)
{
    if (a.z == b.z) {
        *x = (a.x + b.x) / 2;
        *y = (a.y + b.y) / 2;
        return;
    }
    *x = ((L - a.z) * b.x - (L - b.z) * a.x) / (b.z - a.z);
    *y = ((L - a.z) * b.y - (L - b.z) * a.y) / (b.z - a.z);
}

struct Tracer {
    const Qel3dContourContext* c;
    Qel3dContourState*         out;
    const double*              levels;
    int                        level_count;
    int                        nx, ny;
    int64_t                    y_edges;         // number of y-edges, NX * (NY - 1)
    size_t                     bytes_per_edge;  // (levels + 7) / 8
    uint8_t*                   bits;            // owned; visited bit per edge and level
    int64_t                    start_edge;      // edge the current trace began on
    Qel3dContourPoint*         last;            // last point of the newest contour
    bool                       failed;          // memory ran out; results are dropped

    double z(int i, int j) const { return c->data.values[c->x0 + i][c->y0 + j]; }
    double px(int i) const { return c->data.x[c->x0 + i]; }
    double py(int j) const { return c->data.y[c->y0 + j]; }

    int64_t y_edge(int i, int j) const { return (int64_t)j * nx + i; }
    int64_t x_edge(int i, int j) const { return y_edges + (int64_t)i * ny + j; }

    // Edge under side s of cell (i, j).
    int64_t side_edge(int i, int j, int s) const
    {
        switch (s) {
        case 0: return y_edge(i + 1, j);
        case 1: return x_edge(i, j + 1);
        case 2: return y_edge(i, j);
        default: return x_edge(i, j);
        }
    }

    bool visited(int64_t edge, int k) const
    {
        return bits[(size_t)edge * bytes_per_edge + (size_t)(k >> 3)] & (1u << (k & 7));
    }
    void visit(int64_t edge, int k)
    {
        bits[(size_t)edge * bytes_per_edge + (size_t)(k >> 3)] |= (uint8_t)(1u << (k & 7));
    }

    Qel3dContourCell& cell(int i, int j) const { return out->cells[(size_t)i * (ny - 1) + j]; }

    Qel3dContourPoint* new_point();
    bool start_contour(int i, int j, int k, const Corner& p, const Corner& q);
    bool add_point(int i, int j, double x, double y);
    double surface_height(int i, int j, double x, double y) const;
    bool add_segment(Qel3dContourCell& cell, int exit_side);
    void trace_from_edge(int i, int j, int e, int k, bool d);
    void trace_edge(int64_t edge, double a, double b, int i, int j, int side, int ni, int nj,
                    int nside, bool d);
};

Qel3dContourPoint* Tracer::new_point()
{
    Qel3dPointBlock* b = out->point_blocks;
    if (!b || b->used == (int)(sizeof b->points / sizeof b->points[0])) {
        b = (Qel3dPointBlock*)malloc(sizeof(Qel3dPointBlock));
        if (!b)
            return nullptr;
        b->next = out->point_blocks;
        b->used = 0;
        out->point_blocks = b;
    }
    return &b->points[b->used++];
}

bool Tracer::start_contour(int i, int j, int k, const Corner& p, const Corner& q)
{
    Qel3dContourState* s = out;
    if (s->contour_count == s->contour_capacity) {
        if (s->contour_capacity > INT_MAX / 2)
            return false;
        int cap = s->contour_capacity ? s->contour_capacity * 2 : 64;
        Qel3dContour* grown = (Qel3dContour*)realloc(s->contours, (size_t)cap * sizeof(Qel3dContour));
        if (!grown)
            return false;
        s->contours = grown;
        s->contour_capacity = cap;
    }
    s->contours[s->contour_count++] = Qel3dContour{ nullptr, k };
    last = nullptr;
    double x, y;
    crossing(p, q, levels[k], &x, &y);
    return add_point(i, j, x, y);
}

// Height of the surface at (x, y) inside cell (i, j): linear along the
// cell side the point lies on, else the mean of the two bilinear orders;
// the surface's hole value when a corner it needs is a hole.
double Tracer::surface_height(int i, int j, double x, double y) const
{
    const Qel3dContourGrid& g = c->surface;
    int gi = c->x0 + i, gj = c->y0 + j;
    double H = g.hole;
    double s00 = g.values[gi][gj], s10 = g.values[gi + 1][gj];
    double s01 = g.values[gi][gj + 1], s11 = g.values[gi + 1][gj + 1];
    double x0 = g.x[gi], x1 = g.x[gi + 1], y0 = g.y[gj], y1 = g.y[gj + 1];
    double tx = (x - x0) / (x1 - x0), ty = (y - y0) / (y1 - y0);
    if (x == x0)
        return (s00 == H || s01 == H) ? H : s00 + (s01 - s00) * ty;
    if (y == y0)
        return (s00 == H || s10 == H) ? H : s00 + (s10 - s00) * tx;
    if (y == y1)
        return (s01 == H || s11 == H) ? H : s01 + (s11 - s01) * tx;
    if (s00 == H || s10 == H || s01 == H || s11 == H)
        return H;
    double along_x = (s00 + (s10 - s00) * tx) + ((s01 + (s11 - s01) * tx) - (s00 + (s10 - s00) * tx)) * ty;
    double along_y = (s00 + (s01 - s00) * ty) + ((s10 + (s11 - s10) * ty) - (s00 + (s01 - s00) * ty)) * tx;
    return (along_x + along_y) / 2;
}

bool Tracer::add_point(int i, int j, double x, double y)
{
    Qel3dContourPoint* p = new_point();
    if (!p)
        return false;
    Qel3dContour& contour = out->contours[out->contour_count - 1];
    p->next = nullptr;
    p->x = x;
    p->y = y;
    p->z = c->has_zone ? surface_height(i, j, x, y) : levels[contour.level];
    p->screen_x = p->screen_y = 0;
    if (last)
        last->next = p;
    else
        contour.first = p;
    last = p;
    return true;
}

// Files the piece from the cell's entry point to the newest point under
// the corner it cuts off, or under list 4 when it joins opposite sides.
bool Tracer::add_segment(Qel3dContourCell& cell, int exit_side)
{
    int e = cell.entry_side;
    Qel3dCellSegment seg;
    int list;
    if (exit_side == (e + 1) % 4) {  // cuts off corner exit_side
        list = exit_side;
        seg = { cell.trace_level, (uint8_t)e, (uint8_t)exit_side, cell.entry_point, last };
    } else if (e == (exit_side + 1) % 4) {  // cuts off corner e
        list = e;
        seg = { cell.trace_level, (uint8_t)exit_side, (uint8_t)e, last, cell.entry_point };
    } else {
        list = 4;
        bool across_x = (e % 2) == 0;  // sides 0 and 2 lie at constant x
        double from = across_x ? cell.entry_point->x : cell.entry_point->y;
        double to = across_x ? last->x : last->y;
        if (to < from)
            seg = { cell.trace_level, (uint8_t)exit_side, (uint8_t)e, last, cell.entry_point };
        else
            seg = { cell.trace_level, (uint8_t)e, (uint8_t)exit_side, cell.entry_point, last };
    }
    int n = cell.list_count[list];
    if ((n & (n - 1)) == 0) {  // capacity is the power of two at or above n
        if (n > INT_MAX / 2)
            return false;
        size_t cap = n ? (size_t)n * 2 : 1;
        Qel3dCellSegment* grown =
            (Qel3dCellSegment*)realloc(cell.lists[list], cap * sizeof(Qel3dCellSegment));
        if (!grown)
            return false;
        cell.lists[list] = grown;
    }
    cell.lists[list][n] = seg;
    cell.list_count[list] = n + 1;
    cell.segment_count++;
    return true;
}

// Follows level k from cell (i, j), entered through side e. d tells which
// way the higher values lie: the exit sides are tried turning towards the
// higher corner of the entry side first, which decides saddles and keeps
// the higher values on one side of the contour all along.
void Tracer::trace_from_edge(int i, int j, int e, int k, bool d)
{
    const double L = levels[k];
    bool first = true;
    const double hole = c->data.hole;
    while (!failed && i >= 0 && i < nx - 1 && j >= 0 && j < ny - 1) {
        Corner p[4];
        for (int q = 0; q < 4; q++) {
            double v = z(i + corner_di[q], j + corner_dj[q]);
            if (v == hole)
                return;
            p[q] = { px(i + corner_di[q]), py(j + corner_dj[q]), v };
        }
        if (first) {
            if (!start_contour(i, j, k, p[e], p[(e + 1) % 4])) {
                failed = true;
                return;
            }
            first = false;
        }
        int exit_side = -1;
        for (int t = 1; t <= 3; t++) {
            int s = (e + (d ? t : 4 - t)) % 4;
            int64_t edge = side_edge(i, j, s);
            double a = p[s].z, b = p[(s + 1) % 4].z;
            if (edge == start_edge || (!visited(edge, k) && (a - L) * (b - L) <= 0)) {
                exit_side = s;
                break;
            }
        }
        if (exit_side < 0)
            return;
        Qel3dContourCell& here = cell(i, j);
        here.trace_level = k;
        here.entry_side = (uint8_t)e;
        here.entry_point = last;
        double x, y;
        crossing(p[exit_side], p[(exit_side + 1) % 4], L, &x, &y);
        if (!add_point(i, j, x, y) || !add_segment(here, exit_side)) {
            failed = true;
            return;
        }
        int64_t edge = side_edge(i, j, exit_side);
        visit(edge, k);
        if (edge == start_edge)
            return;  // closed
        i += step_di[exit_side];
        j += step_dj[exit_side];
        e = (exit_side + 2) % 4;
    }
}

// Starts the traces of every level the edge from value a to value b
// straddles: a level equal to the lower end starts one, a level equal to
// the higher end does not. The first trace goes into cell (i, j) through
// side; an open contour is then followed into (ni, nj) through nside.
void Tracer::trace_edge(int64_t edge, double a, double b, int i, int j, int side, int ni,
                        int nj, int nside, bool d)
{
    double lo = std::min(a, b), hi = std::max(a, b);
    const double* first = std::lower_bound(levels, levels + level_count, lo);
    for (int k = (int)(first - levels); k < level_count && levels[k] < hi && !failed; k++) {
        if (levels[k] < lo || visited(edge, k))
            continue;
        start_edge = edge;
        trace_from_edge(i, j, side, k, d);
        if (!visited(edge, k))
            trace_from_edge(ni, nj, nside, k, !d);
    }
}

void free_cells(Qel3dContourState* s)
{
    if (s->cells) {
        for (int n = 0; n < s->cell_count; n++)
            if (s->cells[n].segment_count)  // most cells hold no segment
                for (Qel3dCellSegment* list : s->cells[n].lists)
                    free(list);
        free(s->cells);
    }
    s->cells = nullptr;
    s->cell_count = 0;
}

// Position of a segment's end 2 along its side, counter-clockwise: up side
// 0, leftwards along side 1, down side 2, rightwards along side 3.
double boundary_position(const Qel3dCellSegment& s)
{
    switch (s.side2) {
    case 0: return s.end2->y;
    case 1: return -s.end2->x;
    case 2: return -s.end2->y;
    default: return s.end2->x;
    }
}

bool compare_segments(const Qel3dCellSegment& a, const Qel3dCellSegment& b)
{
    if (a.side2 != b.side2)
        return a.side2 < b.side2;
    return boundary_position(a) < boundary_position(b);
}

void mark_hole_cells(Qel3dContourState* s, int i, int j, int nx, int ny)
{
    for (int ci = i - 1; ci <= i; ci++)
        for (int cj = j - 1; cj <= j; cj++)
            if (ci >= 0 && ci < nx - 1 && cj >= 0 && cj < ny - 1)
                s->cells[(size_t)ci * (ny - 1) + cj].hole = 1;
}

} // namespace

void free_traced_contours(Qel3dContourState* s)
{
    if (!s)
        return;
    while (Qel3dPointBlock* b = s->point_blocks) {
        s->point_blocks = b->next;
        free(b);
    }
    free(s->contours);
    s->contours = nullptr;
    s->contour_count = 0;
    s->contour_capacity = 0;
    free_cells(s);
    s->grid_nx = s->grid_ny = 0;
}

void free_contour_results(Qel3dContourState* s)
{
    if (!s)
        return;
    free_traced_contours(s);
    free(s->levels);
    s->levels = nullptr;
    s->level_count = 0;
}

int trace_grid(const Qel3dContourContext* context, const double* levels, int level_count,
               int trace_lines, Qel3dContourState* state)
{
    free_traced_contours(state);
    const int nx = context->nx, ny = context->ny;
    if (nx < 0 || ny < 0 || (level_count > 0 && !levels))
        return 0;
    int64_t cells = (nx > 1 && ny > 1) ? (int64_t)(nx - 1) * (ny - 1) : 0;
    if (cells > INT_MAX)
        return 0;
    state->cells = (Qel3dContourCell*)calloc((size_t)std::max<int64_t>(cells, 1),
                                             sizeof(Qel3dContourCell));
    if (!state->cells)
        return 0;
    state->cell_count = (int)cells;
    state->grid_nx = nx;
    state->grid_ny = ny;

    Tracer t{};
    t.c = context;
    t.out = state;
    t.levels = levels;
    t.level_count = level_count < 0 ? 0 : level_count;
    t.nx = nx;
    t.ny = ny;
    t.y_edges = (int64_t)nx * std::max(ny - 1, 0);
    t.bytes_per_edge = ((size_t)t.level_count + 7) / 8;
    t.start_edge = -1;
    bool tracing = trace_lines && t.level_count > 0 && cells > 0;
    if (tracing) {
        uint64_t edges = (uint64_t)t.y_edges + (uint64_t)(nx - 1) * (uint64_t)ny;
        if (edges > SIZE_MAX / t.bytes_per_edge
            || !(t.bits = (uint8_t*)calloc((size_t)edges, t.bytes_per_edge))) {
            free_traced_contours(state);
            return 0;
        }
    }

    const double hole = context->data.hole;
    for (int j = 0; j < ny && !t.failed; j++) {
        for (int i = 0; i < nx && !t.failed; i++) {
            double h = t.z(i, j);
            if (h == hole) {
                mark_hole_cells(state, i, j, nx, ny);
                continue;
            }
            if (!tracing)
                continue;
            double l, u;
            if (i < nx - 1 && (l = t.z(i + 1, j)) != hole)
                t.trace_edge(t.x_edge(i, j), h, l, i, j, 3, i, j - 1, 1, l >= h);
            if (j < ny - 1 && (u = t.z(i, j + 1)) != hole)
                t.trace_edge(t.y_edge(i, j), h, u, i, j, 2, i - 1, j, 0, u < h);
        }
    }
    free(t.bits);
    if (t.failed) {
        free_traced_contours(state);
        return 0;
    }
    if (tracing) {
        for (int n = 0; n < state->cell_count; n++) {
            Qel3dContourCell& cell = state->cells[n];
            for (int list = 0; list < QEL3D_CELL_LISTS; list++)
                if (cell.list_count[list] > 1)
                    std::stable_sort(cell.lists[list], cell.lists[list] + cell.list_count[list],
                                     compare_segments);
        }
    }
    return 1;
}

// {==== contour points as data, projection

Qel3dData* contour_point_data(const Qel3dContourState* state, int first, int last, int step,
                              double hole)
{
    const int n = state->level_count;
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    step = std::max(step, 1);
    if (last < first)
        return nullptr;  // the clamped range selects no level
    const int selected = (last - first) / step + 1;

    // Series of level k, or -1 when k is not selected.
    auto series_of = [&](int k) {
        if (k < first || k > last || (k - first) % step != 0)
            return -1;
        return (k - first) / step;
    };
    std::vector<size_t> counts;
    try {
        counts.assign((size_t)selected, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const Qel3dContourCell* cells = state->cells;
    const int cell_count = cells ? state->cell_count : 0;
    for (int c = 0; c < cell_count; c++)
        for (int list = 0; list < QEL3D_CELL_LISTS; list++)
            for (int m = 0; m < cells[c].list_count[list]; m++) {
                int s = series_of(cells[c].lists[list][m].level);
                if (s >= 0)
                    counts[(size_t)s]++;
            }

    Qel3dData* data = Qel3dDataCreatePoint(n, 0, hole, 0);
    if (!data)
        return nullptr;
    Qel3dSeries* series = data->point.series;
    for (int s = 0; s < selected; s++) {
        if (counts[(size_t)s] == 0)
            continue;
        if (counts[(size_t)s] > (size_t)INT_MAX
            || !Qel3dDataSetSeriesSize(&series[s], (int)counts[(size_t)s])) {
            report_message(nullptr, "Qel3dDataContours: Unable to allocate series!\n");
            Qel3dDataFree(data, 1);
            return nullptr;
        }
    }
    std::fill(counts.begin(), counts.end(), 0);  // now the fill cursors
    for (int c = 0; c < cell_count; c++)
        for (int list = 0; list < QEL3D_CELL_LISTS; list++)
            for (int m = 0; m < cells[c].list_count[list]; m++) {
                const Qel3dCellSegment& seg = cells[c].lists[list][m];
                int s = series_of(seg.level);
                if (s >= 0)
                    series[s].points[counts[(size_t)s]++] = { seg.end1->x, seg.end1->y, seg.end1->z };
            }
    return data;
}

void project_contour_points(Qel3dContourState* state, const Qel3dMatrix* m, int flat_z)
{
    for (int c = 0; c < state->contour_count; c++) {
        for (Qel3dContourPoint* p = state->contours[c].first; p; p = p->next) {
            Qel3dPoint q = { p->x, p->y, flat_z ? 0.0 : p->z, 1.0 };
            transform_point(m, &q, &q);
            p->screen_x = round_to_int(q.x);
            p->screen_y = round_to_int(q.y);
        }
    }
}

// }====

// {==== the graph's contours

namespace {

bool projects(const Qel3dGraph* g, int bit)
{
    return g->type == 0 && ((g->project_zmin | g->project_zmax) & bit);
}

bool lines_wanted(const Qel3dGraph* g)
{
    return g->draw_contours || projects(g, 1);
}

bool zones_wanted(const Qel3dGraph* g)
{
    return g->draw_zones || projects(g, 2);
}

// A record the tracer can read over the whole window.
bool grid_record(const Qel3dDerivedData& d, const Qel3dGraph* g)
{
    if (!d.usable || (d.kind != QEL3D_DATA_GRID && d.kind != QEL3D_DATA_IRGRID)
        || !d.values || !d.x || !d.y)
        return false;
    return g->first_x_index >= 0 && g->first_y_index >= 0 && g->num_x_indices >= 0
           && g->num_y_indices >= 0 && g->first_x_index + g->num_x_indices <= d.nx
           && g->first_y_index + g->num_y_indices <= d.ny;
}

} // namespace

int set_contour_context(const Qel3dGraph* g, Qel3dContourContext* context)
{
    const Qel3dDerivedData& s = g->surface_derived;
    if (!grid_record(s, g))
        return 0;
    const Qel3dDerivedData& z = g->zone_derived;
    bool zone = grid_record(z, g) && z.nx == s.nx && z.ny == s.ny;
    context->surface = { s.values, s.x, s.y, s.hole };
    context->data = zone ? Qel3dContourGrid{ z.values, z.x, z.y, z.hole } : context->surface;
    context->has_zone = zone;
    context->nx = g->num_x_indices;
    context->ny = g->num_y_indices;
    context->x0 = g->first_x_index;
    context->y0 = g->first_y_index;
    return 1;
}

void free_contour_lists(Qel3dGraph* graph)
{
    if (graph)
        free_traced_contours(&graph->contour);
}

void free_contour_state(Qel3dGraph* graph)
{
    if (graph)
        free_contour_results(&graph->contour);
}

void trace_contours(Qel3dGraph* g)
{
    free_contour_lists(g);
    Qel3dContourContext context{};
    if (g->type != 0 || !set_contour_context(g, &context))
        return;
    bool tracing = lines_wanted(g) || (zones_wanted(g) && g->zone_method == 0);
    if (!g->contour.levels)
        compute_levels(g);
    trace_grid(&context, g->contour.levels, g->contour.level_count, tracing, &g->contour);
}

void prepare_contours(Qel3dGraph* g)
{
    if (!g->contours_needed || g->surface_derived.kind == QEL3D_POINT)
        return;
    bool lines = lines_wanted(g), zones = zones_wanted(g);
    if (!lines && !zones)
        return;
    const Qel3dContourState& s = g->contour;
    bool missing_lines = !s.contours || !s.cells;
    if ((lines && missing_lines) || (zones && g->zone_method == 0 && missing_lines)
        || (zones && g->zone_method == 1 && !s.cells))
        trace_contours(g);
}

Qel3dData* Qel3dDataContours(Qel3dGraph* g, int first, int last, int step)
{
    if (!g || g->type != 0 || !(g->draw_contours || g->draw_zones) || last < first)
        return nullptr;
    if (g->changed & (QEL3D_CHANGED_GRAPH | QEL3D_CHANGED_LEGEND | QEL3D_CHANGED_DATA))
        recompute(g, g->changed);
    // Also for a graph never drawn: its contours are traced here.
    prepare_contours(g);
    return contour_point_data(&g->contour, first, last, step, g->surface_derived.hole);
}

// }====
