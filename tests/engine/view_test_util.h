// view_test_util.h - a graph set up for view and picking tests: defaults,
// a grid or point data set, the data ranges computed, a memory device
// context and a graph-area rectangle, then the view.
#pragma once

#include "core/graph.h"
#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "render/view.h"

#include <functional>

namespace viewtest {

struct ViewGraph {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dData*  data = nullptr;
    HDC         dc = CreateCompatibleDC(nullptr);

    explicit ViewGraph(Qel3dRect area = { 0, 0, 400, 300 })
    {
        fix_graph_area(area);
        // Without a window the layout would put a legend at the origin,
        // over the graph area, where picking finds it first.
        g->legend_show = 0;
        g->dc = dc;
    }
    ~ViewGraph()
    {
        g->dc = nullptr;
        Qel3dDestroyGraph(g);
        if (data)
            Qel3dDataFree(data, 1);
        DeleteDC(dc);
    }
    // The graph area as fixed positions, so that every recompute's layout
    // keeps it whatever the window size.
    void fix_graph_area(const Qel3dRect& area)
    {
        g->graph_rect = area;
        g->graph_x = area.x;
        g->graph_y = area.y;
        g->graph_width = area.width;
        g->graph_height = area.height;
        g->graph_x_use_default = g->graph_y_use_default = 0;
        g->graph_width_use_default = g->graph_height_use_default = 0;
    }
    // No ticks, labels or titles on any axis, for tests of the cube and
    // the frame alone (annotation widens the view and draws lines).
    void cube_only()
    {
        g->xanno_method = g->yanno_method = g->zanno_method = 0;
    }
    ViewGraph(const ViewGraph&) = delete;
    ViewGraph& operator=(const ViewGraph&) = delete;

    // A regular nx x ny grid over [x0, x0 + (nx-1) xstep] x [...] with
    // values f(i, j).
    void grid(int nx, int ny, double x0, double y0, double xstep, double ystep,
              const std::function<double(int, int)>& f, double hole = -999)
    {
        Qel3dData* d = Qel3dDataCreateGrid(nx, ny, hole, xstep, ystep, x0, y0, 1);
        for (int i = 0; i < nx; i++)
            for (int j = 0; j < ny; j++)
                d->grid.values[i][j] = f(i, j);
        take(d);
    }
    void take(Qel3dData* d)
    {
        Qel3dSetValues(g, SURFACE_DATA, d, 0);
        if (data)
            Qel3dDataFree(data, 1);
        data = d;
        update();
    }
    // Ranges, axis scales and the view for the current resources.
    void update()
    {
        update_axis_scales(g);
        recompute(g, QEL3D_CHANGED_ALL);
        setup_view(g);
    }
};

}  // namespace viewtest
