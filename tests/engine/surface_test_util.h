// surface_test_util.h - a graph with grid data, its view and a projected
// point cache, for tests of the surface cells and their traversal.
//
// The cache is filled here the way the redraw fills it (every visible grid
// point through D, holes at the floor, mesh flags from XMESH_SHOW and
// YMESH_SHOW on every index) so that a test can then move single points to
// make a twisted or off-screen cell. The eye is placed in normalised space
// and the eye code made to match, which fixes the drawing order.
#pragma once

#include "recording_device.h"
#include "render/surface_cells.h"
#include "render/surface_traversal.h"
#include "render/view.h"
#include "view_test_util.h"

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace surfacetest {

struct SurfaceGraph : viewtest::ViewGraph {
    using ViewGraph::ViewGraph;

    ~SurfaceGraph() { free_cache(); }

    void free_cache()
    {
        if (g->point_cache)
            for (Qel3dCachedPoint** row = g->point_cache; *row; row++)
                free(*row);
        free(g->point_cache);
        free(g->xmesh_flags);
        free(g->ymesh_flags);
        g->point_cache = nullptr;
        g->xmesh_flags = g->ymesh_flags = nullptr;
        g->point_cache_rows = 0;
    }

    // Projects the visible window into a fresh cache and sets every mesh flag
    // the show resources allow.
    void build_cache()
    {
        free_cache();
        const Qel3dDerivedData& d = g->surface_derived;
        g->point_cache = (Qel3dCachedPoint**)calloc(size_t(d.nx) + 1, sizeof(Qel3dCachedPoint*));
        g->point_cache_rows = d.nx;
        for (int i = 0; i < d.nx; i++)
            g->point_cache[i] = (Qel3dCachedPoint*)calloc(size_t(d.ny), sizeof(Qel3dCachedPoint));
        for (int i = g->first_x_index; i <= g->last_x_index; i++)
            for (int j = g->first_y_index; j <= g->last_y_index; j++) {
                Qel3dCachedPoint& c = g->point_cache[i][j];
                double z = d.values[i][j];
                c.hole = z == d.hole;
                POINT p = project_to_device(&g->data_to_device, d.x[i], d.y[j],
                                            c.hole ? g->zmin : z);
                c.x = p.x, c.y = p.y;
            }
        g->xmesh_flags = (unsigned char*)calloc(size_t(d.ny), 1);
        g->ymesh_flags = (unsigned char*)calloc(size_t(d.nx), 1);
        for (int j = 0; j < d.ny; j++)
            g->xmesh_flags[j] = g->xmesh_show ? 1 : 0;
        for (int i = 0; i < d.nx; i++)
            g->ymesh_flags[i] = g->ymesh_show ? 1 : 0;
    }

    // Eye at normalised (x, y) above the XY plane; the eye code follows from
    // the cube's half-lengths.
    void place_eye(double x, double y)
    {
        g->eye.x = x, g->eye.y = y;
        double hx = g->xscale_norm, hy = g->yscale_norm;
        int code = 0x10;
        if (x >= hx) code |= 1;
        if (x <= -hx) code |= 2;
        if (y >= hy) code |= 4;
        if (y <= -hy) code |= 8;
        g->eye_code = code;
    }

    // Chooses the renderer as the driver does, for tests of single cells.
    void choose_renderer()
    {
        g->grid_slots.renderer = choose_cell_renderer(make_draw_mode(g), g->draw_hidden_lines);
    }

    POINT at(int i, int j) const
    {
        const Qel3dCachedPoint& c = g->point_cache[i][j];
        return POINT{ c.x, c.y };
    }
    void move(int i, int j, POINT p)
    {
        g->point_cache[i][j].x = p.x;
        g->point_cache[i][j].y = p.y;
    }
};

// An undirected segment between two device points.
using Segment = std::pair<std::pair<int, int>, std::pair<int, int>>;
inline Segment segment(POINT a, POINT b)
{
    std::pair<int, int> u{ a.x, a.y }, v{ b.x, b.y };
    return u < v ? Segment{ u, v } : Segment{ v, u };
}

// Every straight piece drawn by line and polyline calls of either group.
inline std::multiset<Segment> drawn_segments(const RecordingDevice& rec)
{
    std::multiset<Segment> out;
    for (const DeviceCall& c : rec.calls()) {
        if (c.op == DevOp::drawline || c.op == DevOp::plot_drawline) {
            out.insert(segment({ c.ints[0], c.ints[1] }, { c.ints[2], c.ints[3] }));
        } else if (c.op == DevOp::drawlines || c.op == DevOp::plot_drawlines) {
            std::vector<POINT> p = c.absolute_points();
            for (size_t k = 1; k < p.size(); k++)
                out.insert(segment(p[k - 1], p[k]));
        }
    }
    return out;
}

}  // namespace surfacetest
