// view_bench.cpp - the per-redraw projection work: building the projected-
// point cache of a large grid, and a nearest-point pick over it.
//
// A 500 x 500 surface at the default view: every grid point goes through D
// once per redraw, so this bounds what a redraw spends before drawing.
#include "core/graph.h"
#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "render/picking.h"
#include "render/point_cache.h"
#include "render/view.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct BigSurface {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dData*  data = Qel3dDataCreateGrid(500, 500, -1e300, 0.02, 0.02, 0, 0, 1);
    HDC         dc = CreateCompatibleDC(nullptr);

    BigSurface()
    {
        for (int i = 0; i < 500; i++)
            for (int j = 0; j < 500; j++)
                data->grid.values[i][j] = std::sin(i * 0.026) * std::cos(j * 0.018);
        g->graph_rect = { 0, 0, 800, 600 };
        g->width = 800;   // the window the layout fits the graph area into
        g->height = 600;
        g->dc = dc;
        Qel3dSetValues(g, SURFACE_DATA, data, 0);
        update_axis_scales(g);
        recompute(g, QEL3D_CHANGED_ALL);
        setup_view(g);
    }
    ~BigSurface()
    {
        g->dc = nullptr;
        Qel3dDestroyGraph(g);
        Qel3dDataFree(data, 1);
        DeleteDC(dc);
    }
};

void BM_BuildPointCache500x500(benchmark::State& st)
{
    BigSurface s;
    for (auto _ : st) {
        build_point_cache(s.g);
        benchmark::DoNotOptimize(s.g->point_cache);
    }
    st.SetItemsProcessed(st.iterations() * 500 * 500);
}
BENCHMARK(BM_BuildPointCache500x500)->Unit(benchmark::kMillisecond);

void BM_NearestProjectedPoint500x500(benchmark::State& st)
{
    BigSurface s;
    s.g->draw_mesh = 0;   // a flat map: picking scans the cache
    s.g->draw_contours = 1;
    setup_view(s.g);
    build_point_cache(s.g);
    int row, column;
    int64_t d2;
    for (auto _ : st)
        benchmark::DoNotOptimize(nearest_projected_point(s.g, 400, 300, &row, &column, &d2));
    st.SetItemsProcessed(st.iterations() * 500 * 500);
}
BENCHMARK(BM_NearestProjectedPoint500x500)->Unit(benchmark::kMillisecond);

}  // namespace
