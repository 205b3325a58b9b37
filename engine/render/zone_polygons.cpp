// zone_polygons.cpp - cutting grid cells into zone polygons at the traced
// contours, and filling them: at once on a 3D surface, batched by band on
// a flat map or a floor or ceiling projection.
//
// A cell is cut from its corners inwards: each corner keeps the boundary
// it has reached (the corner itself, or the last segment cut off it), every
// segment cuts the piece between that boundary and itself, strips between
// opposite sides follow, and the boundaries left over close the remaining
// polygon. Boundaries are held by value in the cell's own frame, never in
// storage shared between cells or polygons, so a polygon can never see a
// vertex another piece has reused. Invariant: the pieces of a cell share
// their vertices exactly, so their signed areas add up to the cell's; no
// piece has more than QEL3D_ZONE_POINTS points.
//
// Batches gather the polygons (or rectangles) of each band so that a band's
// fill is set once per QEL3D_ZONE_BATCH entries; they live only while one
// flat pass runs and belong to it.
#include "zones.h"

#include "graph_area.h"
#include "view.h"
#include "core/device_ops.h"
#include "core/win_device.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Most points of a zone piece: the remaining polygon joins four corner
// boundaries of at most two points each.
constexpr int QEL3D_ZONE_POINTS = 8;
// Entries of one band's batch before it is flushed.
constexpr int QEL3D_ZONE_BATCH = 100;

struct Vertex {
    POINT  p;      // projected point
    double value;  // contoured value: the corner's, or the crossing's level
};

// Where the cutting has reached at one corner: the corner itself, one
// strip end, or the two ends of the last segment cut off the corner, in
// counter-clockwise order.
struct Boundary {
    Vertex v[2];
    int    n;
};

// A polygon or a rectangle waiting in a batch.
struct ZoneEntry {
    int   count;                      // polygon points; 0 for a rectangle
    POINT points[QEL3D_ZONE_POINTS];  // the points, or {x, y} and {width, height}
};

struct ZoneBatch {
    ZoneEntry* entries;  // owned; QEL3D_ZONE_BATCH entries, made on first use
    int        count;    // entries in use
};

typedef void (*ZoneFlush)(Qel3dGraph* graph, ZoneBatch* batch, int band);

// The batches of one flat pass, one per band.
struct ZoneBatches {
    ZoneBatch* bands;       // owned; band_count entries
    int        band_count;  // level count + 1
    ZoneFlush  flush;       // flush_zone_polygons or flush_zone_rectangles
};

// Fills the polygon now, in its band's fill.
void fill_polygon_now(Qel3dGraph* g, const POINT* p, int n, int band)
{
    if (set_zone_fill(g, band))
        qel3d_ops.plot_fillpolygon(g, p, n, n > 3 ? 3 : 1, 1);
}

// Fills every polygon of the batch in the band's fill, each outlined in the
// same colour by a pen of its own, which closes the hairline gaps between
// neighbouring polygons; empties the batch.
void flush_zone_polygons(Qel3dGraph* g, ZoneBatch* batch, int band)
{
    const Qel3dContourStyle* s = contour_style_of(g, band);
    if (s && s->fill_color != -1 && set_zone_fill(g, band)) {
        HPEN pen = CreatePen(PS_SOLID, 0, device_color(g, s->fill_color));
        for (int e = 0; e < batch->count; e++) {
            const ZoneEntry& z = batch->entries[e];
            qel3d_ops.plot_fillpolygon(g, z.points, z.count, z.count > 3 ? 3 : 1, 1);
            HGDIOBJ old = pen && g->dc ? SelectObject(g->dc, pen) : nullptr;
            if (!old)
                continue;  // an outline in another colour would show
            qel3d_ops.plot_drawlines(g, z.points, z.count, 1);
            const POINT& a = z.points[0];
            const POINT& b = z.points[z.count - 1];
            qel3d_ops.plot_drawline(g, a.x, a.y, b.x, b.y);
            SelectObject(g->dc, old);
        }
        if (pen)
            DeleteObject(pen);
    }
    batch->count = 0;
}

void flush_zone_rectangles(Qel3dGraph* g, ZoneBatch* batch, int band)
{
    if (set_zone_fill(g, band))
        for (int e = 0; e < batch->count; e++) {
            const POINT* r = batch->entries[e].points;
            qel3d_ops.plot_fillrectangle(g, r[0].x, r[0].y, r[1].x, r[1].y);
        }
    batch->count = 0;
}

// The batch entry to fill next for band, flushing a full batch first; NULL
// when the batch cannot be made (the caller then draws at once).
ZoneEntry* batch_slot(Qel3dGraph* g, ZoneBatches* b, int band)
{
    if (!b || !b->bands || band < 0 || band >= b->band_count)
        return nullptr;
    ZoneBatch& batch = b->bands[band];
    if (!batch.entries) {
        batch.entries = (ZoneEntry*)malloc(QEL3D_ZONE_BATCH * sizeof(ZoneEntry));
        if (!batch.entries)
            return nullptr;
    }
    if (batch.count == QEL3D_ZONE_BATCH)
        b->flush(g, &batch, band);
    return &batch.entries[batch.count++];
}

bool alloc_batches(Qel3dGraph* g, ZoneBatches* b, ZoneFlush flush)
{
    b->band_count = g->contour.level_count + 1;
    b->bands = (ZoneBatch*)calloc((size_t)b->band_count, sizeof(ZoneBatch));
    b->flush = flush;
    return b->bands != nullptr;
}

// Flushes every batch, band 0 first, and frees them.
void finish_batches(Qel3dGraph* g, ZoneBatches* b)
{
    if (!b->bands)
        return;
    for (int band = 0; band < b->band_count; band++) {
        ZoneBatch& batch = b->bands[band];
        if (batch.count)
            b->flush(g, &batch, band);
        free(batch.entries);
    }
    free(b->bands);
    b->bands = nullptr;
}

// Fills a polygon of the cell in the band of the mean of its vertices'
// values: at once on a 3D view (or when no batch can take it), else into
// the band's batch.
void emit_zone_polygon(Qel3dGraph* g, ZoneBatches* batches, const Vertex* v, int n)
{
    if (n < 3)
        return;
    POINT p[QEL3D_ZONE_POINTS];
    double sum = 0;
    for (int k = 0; k < n; k++) {
        p[k] = v[k].p;
        sum += v[k].value;
    }
    int band = level_band(g, sum / n);
    ZoneEntry* slot = view_is_flat(g) ? batch_slot(g, batches, band) : nullptr;
    if (!slot) {
        fill_polygon_now(g, p, n, band);
        return;
    }
    slot->count = n;
    std::copy(p, p + n, slot->points);
}

// Collects the vertices of one piece; never more than QEL3D_ZONE_POINTS.
struct Piece {
    Vertex v[QEL3D_ZONE_POINTS];
    int    n = 0;

    void add(const Vertex& x)
    {
        if (n < QEL3D_ZONE_POINTS)
            v[n++] = x;
    }
    void add(const Boundary& b)
    {
        for (int k = 0; k < b.n; k++)
            add(b.v[k]);
    }
    void add_reversed(const Boundary& b)
    {
        for (int k = b.n - 1; k >= 0; k--)
            add(b.v[k]);
    }
};

Vertex crossing_vertex(const Qel3dContourPoint* p, double level)
{
    return Vertex{ POINT{ p->screen_x, p->screen_y }, level };
}

// Cuts the cell into its zone pieces and emits each. With ZoneCells the
// cell is one piece.
void cut_cell(Qel3dGraph* g, ZoneBatches* batches, const Qel3dZoneGrid& grid,
              const Qel3dZoneCell& zc)
{
    Boundary bound[4];
    for (int c = 0; c < 4; c++)
        bound[c] = Boundary{ { Vertex{ zc.corner[c], zc.value[c] } }, 1 };
    const Qel3dContourCell& cell = *zc.cell;
    const double* levels = grid.state->levels;
    if (g->zone_method != 1 && levels) {
        // Corner pieces, nearest the corner first: a triangle, then the
        // quadrilaterals between successive segments.
        for (int c = 0; c < 4; c++)
            for (int n = 0; n < cell.list_count[c]; n++) {
                const Qel3dCellSegment& s = cell.lists[c][n];
                Vertex a = crossing_vertex(s.end1, levels[s.level]);
                Vertex b = crossing_vertex(s.end2, levels[s.level]);
                Piece piece;
                piece.add_reversed(bound[c]);
                piece.add(a);
                piece.add(b);
                emit_zone_polygon(g, batches, piece.v, piece.n);
                bound[c] = Boundary{ { a, b }, 2 };
            }
        // Strips between opposite sides, from the side the first one lies
        // nearest to: y(j) for segments from x(i) to x(i+1), else x(i+1).
        if (cell.list_count[4] > 0) {
            bool across_x = cell.lists[4][0].side1 % 2 == 0;
            int ca = across_x ? 3 : 0, cb = across_x ? 0 : 1;
            for (int n = 0; n < cell.list_count[4]; n++) {
                const Qel3dCellSegment& s = cell.lists[4][n];
                Vertex a = crossing_vertex(s.end1, levels[s.level]);
                Vertex b = crossing_vertex(s.end2, levels[s.level]);
                Piece piece;
                piece.add(b);
                piece.add(a);
                piece.add(bound[ca]);
                piece.add(bound[cb]);
                emit_zone_polygon(g, batches, piece.v, piece.n);
                bound[ca] = Boundary{ { a }, 1 };
                bound[cb] = Boundary{ { b }, 1 };
            }
        }
    }
    Piece rest;
    for (int c : { 2, 3, 0, 1 })
        rest.add(bound[c]);
    emit_zone_polygon(g, batches, rest.v, rest.n);
}

// Zones of cell (i, j) into batches (NULL: filled at once); 0 for a hole
// cell or one outside the window.
int cell_zones(Qel3dGraph* g, ZoneBatches* batches, const Qel3dZoneGrid& grid, int i, int j)
{
    Qel3dZoneCell zc;
    if (!zone_cell(grid, i, j, &zc) || zc.cell->hole)
        return 0;
    cut_cell(g, batches, grid, zc);
    return 1;
}

// The rectangle between corners 3 and 1 of a cell on a flat view, with a
// positive width and height whichever way the axes run.
void cell_rectangle(const Qel3dZoneCell& zc, POINT* origin, POINT* size)
{
    int x0 = zc.corner[3].x, x1 = zc.corner[0].x;
    int y0 = zc.corner[2].y, y1 = zc.corner[3].y;
    *origin = POINT{ std::min(x0, x1), std::min(y0, y1) };
    *size = POINT{ std::abs(x1 - x0), std::abs(y1 - y0) };
}

// 1 when the cell is to be drawn in this pass: always for a normalised
// view or outside a paint, else when its box (device units) meets the
// update rectangle.
bool cell_in_update(const Qel3dGraph* g, const Qel3dZoneCell& zc)
{
    const RECT& u = g->update_rect;
    if (g->view_normalized || !g->in_paint || u.left >= u.right || u.top >= u.bottom)
        return true;
    int k = view_coordinate_scale();
    int x0 = zc.corner[0].x, x1 = x0, y0 = zc.corner[0].y, y1 = y0;
    for (const POINT& p : zc.corner) {
        x0 = std::min<int>(x0, p.x), x1 = std::max<int>(x1, p.x);
        y0 = std::min<int>(y0, p.y), y1 = std::max<int>(y1, p.y);
    }
    return x0 / k < u.right && x1 / k >= u.left && y0 / k < u.bottom && y1 / k >= u.top;
}

// Flags of the rows (axis 0) or columns (axis 1) whose cells have zero
// extent on a flat view; owned by the caller (free). NULL when memory runs
// out, and nothing is skipped then.
unsigned char* zero_extent_flags(const Qel3dZoneGrid& grid, int axis)
{
    const Qel3dContourContext& c = grid.context;
    int n = (axis == 0 ? c.nx : c.ny) - 1;
    unsigned char* flags = (unsigned char*)calloc((size_t)n, 1);
    if (!flags)
        return nullptr;
    for (int k = 0; k < n; k++) {
        const Qel3dCachedPoint& a = axis == 0 ? grid.cache[c.x0 + k][c.y0]
                                              : grid.cache[c.x0][c.y0 + k];
        const Qel3dCachedPoint& b = axis == 0 ? grid.cache[c.x0 + k + 1][c.y0]
                                              : grid.cache[c.x0][c.y0 + k + 1];
        flags[k] = axis == 0 ? a.x == b.x : a.y == b.y;
    }
    return flags;
}

}  // namespace

int draw_cell_zones(Qel3dGraph* g, int i, int j)
{
    Qel3dZoneGrid grid;
    return zone_grid(g, &grid) && cell_zones(g, nullptr, grid, i, j);
}

void draw_zones_flat(Qel3dGraph* g)
{
    Qel3dZoneGrid grid;
    if (!g || !g->draw_zones || !zone_grid(g, &grid))
        return;
    const bool by_cells = g->zone_method == 1;
    unsigned char* skip_row = zero_extent_flags(grid, 0);
    unsigned char* skip_column = zero_extent_flags(grid, 1);
    ZoneBatches batches{};
    alloc_batches(g, &batches, by_cells ? flush_zone_rectangles : flush_zone_polygons);
    const int nx = grid.context.nx, ny = grid.context.ny;
    for (int i = 0; i < nx - 1; i++) {
        if (skip_row && skip_row[i])
            continue;
        for (int j = 0; j < ny - 1; j++) {
            Qel3dZoneCell zc;
            if ((skip_column && skip_column[j]) || !zone_cell(grid, i, j, &zc) || zc.cell->hole
                || !cell_in_update(g, zc))
                continue;
            if (!by_cells && zc.cell->segment_count) {
                cut_cell(g, &batches, grid, zc);
                continue;
            }
            POINT origin, size;
            cell_rectangle(zc, &origin, &size);
            if (!by_cells) {
                // One band throughout: filled at once in the band of a corner.
                if (set_zone_fill(g, level_band(g, zc.value[3])))
                    qel3d_ops.plot_fillrectangle(g, origin.x, origin.y, size.x, size.y);
                continue;
            }
            double mean = (zc.value[0] + zc.value[1] + zc.value[2] + zc.value[3]) / 4;
            int band = level_band(g, mean);
            if (ZoneEntry* slot = batch_slot(g, &batches, band)) {
                slot->count = 0;
                slot->points[0] = origin;
                slot->points[1] = size;
            } else if (set_zone_fill(g, band)) {
                qel3d_ops.plot_fillrectangle(g, origin.x, origin.y, size.x, size.y);
            }
        }
    }
    finish_batches(g, &batches);
    free(skip_row);
    free(skip_column);
}

void draw_zones_projected(Qel3dGraph* g)
{
    Qel3dZoneGrid grid;
    if (!g || !g->draw_zones || !zone_grid(g, &grid))
        return;
    ZoneBatches batches{};
    alloc_batches(g, &batches, flush_zone_polygons);
    for (int i = 0; i < grid.context.nx - 1; i++)
        for (int j = 0; j < grid.context.ny - 1; j++) {
            Qel3dZoneCell zc;
            if (zone_cell(grid, i, j, &zc) && !zc.cell->hole && cell_in_update(g, zc))
                cut_cell(g, &batches, grid, zc);
        }
    finish_batches(g, &batches);
}
