// zones.cpp - band styles, the cell view of a drawing pass, and mesh lines
// coloured by band.
//
// A drawing pass reads three structures made at different times: the cell
// table (traced once per change), the projected-point cache (per redraw)
// and the graph's visible window (per setting). zone_grid checks once that
// they agree, so the per-cell code can index all three without checks of
// its own. A mesh side is walked from its start corner to its end corner
// through the crossings on it, which the sorted cell lists already hold in
// that order.
#include "zones.h"

#include "core/device_ops.h"

namespace {

// Corner c of cell (i, j) is grid point (i + corner_di[c], j + corner_dj[c]).
const int corner_di[4] = { 1, 1, 0, 0 };
const int corner_dj[4] = { 0, 1, 1, 0 };

// A mesh side of a cell and the way it is walked. The side carries a mesh
// line when the flag of its grid line is set: the X mesh flags are indexed
// by Y index (lines along x), the Y mesh flags by X index.
struct MeshSide {
    int side;        // cell side 0..3
    int start, end;  // corners walked from and to
    int along_x;     // 1: an X mesh line (XMESH_SHOW), 0: a Y mesh line
    int offset;      // the grid line is j + offset (X) or i + offset (Y)
};
const MeshSide mesh_sides[4] = {
    { 3, 0, 3, 1, 0 },  // at y(j)
    { 1, 1, 2, 1, 1 },  // at y(j+1)
    { 0, 0, 1, 0, 1 },  // at x(i+1)
    { 2, 3, 2, 0, 0 },  // at x(i)
};

struct MeshWalk {
    Qel3dGraph*         g;
    const Qel3dZoneGrid* grid;
    POINT               at;     // where the walk stands
    double              value;  // contoured value there

    // Draws the piece from where the walk stands to p, in the band of the
    // mean of its ends' values, and moves on to p.
    void to(POINT p, double v)
    {
        set_zone_mesh_colour(g, level_band(g, (value + v) / 2));
        qel3d_ops.plot_drawline(g, at.x, at.y, p.x, p.y);
        at = p;
        value = v;
    }
    void to_end_on(const Qel3dCellSegment& s, int side)
    {
        const Qel3dContourPoint* p = s.side1 == side ? s.end1 : s.end2;
        to(POINT{ p->screen_x, p->screen_y }, grid->state->levels[s.level]);
    }
};

}  // namespace

const Qel3dContourStyle* contour_style_of(const Qel3dGraph* g, int k)
{
    if (!g || !g->contour_styles || g->contour_style_count <= 0)
        return nullptr;
    return g->contour_styles[contour_style_index(k, g->contour.level_count,
                                                 g->contour_style_count)];
}

int view_is_flat(const Qel3dGraph* g)
{
    return g->norm.m[2][2] == 0;
}

int set_zone_fill(Qel3dGraph* g, int band)
{
    const Qel3dContourStyle* s = contour_style_of(g, band);
    if (!s || s->fill_color == -1)
        return 0;
    qel3d_ops.setsolidfill(g, s->fill_color);
    return 1;
}

void set_zone_mesh_colour(Qel3dGraph* g, int band)
{
    if (g->color_depth > 1) {
        if (const Qel3dContourStyle* s = contour_style_of(g, band))
            qel3d_ops.setlinecolor(g, s->fill_color);
        return;
    }
    qel3d_ops.setlinecolor(g, g->graph_foreground != -1 ? g->graph_foreground : g->foreground);
}

int zone_grid(const Qel3dGraph* g, Qel3dZoneGrid* grid)
{
    if (!g || !set_contour_context(g, &grid->context))
        return 0;
    const Qel3dContourState& s = g->contour;
    const Qel3dContourContext& c = grid->context;
    // The cell table must have been traced over this window, and the cache
    // built from the same surface record.
    if (!s.cells || s.grid_nx != c.nx || s.grid_ny != c.ny || c.nx < 2 || c.ny < 2)
        return 0;
    if (!g->point_cache || g->point_cache_rows != g->surface_derived.nx)
        return 0;
    grid->state = &s;
    grid->cache = g->point_cache;
    return 1;
}

int zone_cell(const Qel3dZoneGrid& grid, int i, int j, Qel3dZoneCell* out)
{
    const Qel3dContourContext& c = grid.context;
    if (i < 0 || j < 0 || i >= c.nx - 1 || j >= c.ny - 1)
        return 0;
    out->cell = &grid.state->cells[(size_t)i * (c.ny - 1) + j];
    for (int k = 0; k < 4; k++) {
        int gi = c.x0 + i + corner_di[k], gj = c.y0 + j + corner_dj[k];
        const Qel3dCachedPoint& p = grid.cache[gi][gj];
        out->corner[k] = POINT{ p.x, p.y };
        out->value[k] = c.data.values[gi][gj];
    }
    return 1;
}

int draw_cell_zone_mesh(Qel3dGraph* g, int i, int j)
{
    Qel3dZoneGrid grid;
    Qel3dZoneCell zc;
    if (!zone_grid(g, &grid) || !zone_cell(grid, i, j, &zc) || zc.cell->hole)
        return 0;
    const Qel3dContourContext& c = grid.context;
    const Qel3dContourCell& cell = *zc.cell;
    for (const MeshSide& m : mesh_sides) {
        const unsigned char* flags = m.along_x ? g->xmesh_flags : g->ymesh_flags;
        int show = m.along_x ? g->xmesh_show : g->ymesh_show;
        int line = m.along_x ? c.y0 + j + m.offset : c.x0 + i + m.offset;
        if (!show || !flags || !flags[line])
            continue;
        MeshWalk walk{ g, &grid, zc.corner[m.start], zc.value[m.start] };
        if (g->zone_method != 1) {
            // Nearest the start corner first: its own list in order, the
            // strips, then the end corner's list from its far end.
            for (int n = 0; n < cell.list_count[m.start]; n++)
                walk.to_end_on(cell.lists[m.start][n], m.side);
            for (int n = 0; n < cell.list_count[4]; n++) {
                const Qel3dCellSegment& s = cell.lists[4][n];
                if (s.side1 == m.side || s.side2 == m.side)
                    walk.to_end_on(s, m.side);
            }
            for (int n = cell.list_count[m.end] - 1; n >= 0; n--)
                walk.to_end_on(cell.lists[m.end][n], m.side);
        }
        walk.to(zc.corner[m.end], zc.value[m.end]);
    }
    return 1;
}
