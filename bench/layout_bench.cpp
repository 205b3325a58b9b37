// layout_bench.cpp - the layout that every recompute runs: measuring the
// header, footer and legend and searching the free space for the graph
// area, and the free-space search on its own with every region placed so
// that it cuts the window into as many pieces as it can.
#include "core/graph.h"
#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "render/layout.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LayoutRegions(benchmark::State& state)
{
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dData* data = Qel3dDataCreateGrid(20, 20, -999, 1, 1, 0, 0, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    setup_dc(g, dc);
    g->width = 800;
    g->height = 600;
    const char* head[] = { "Rainfall by region", "2026", nullptr };
    const char* foot[] = { "Source: gauges", nullptr };
    Qel3dSetValues(g, HEADER_STRINGS, head, FOOTER_STRINGS, foot, HEADER_BORDER, 1,
                   SURFACE_DATA, data, DRAW_ZONES, 1, DRAW_SHADED, 1, 0);
    recompute(g, QEL3D_CHANGED_ALL);
    for (auto _ : state) {
        layout_regions(g);
        benchmark::DoNotOptimize(g->graph_rect);
    }
    Qel3dSetValues(g, SURFACE_DATA, nullptr, 0);
    g->dc = nullptr;
    Qel3dDestroyGraph(g);
    Qel3dDataFree(data, 1);
    DeleteDC(dc);
}
BENCHMARK(BM_LayoutRegions);

// Three regions inside the window, none a full band: up to a dozen pieces
// in several rows, the largest joined over chains of them.
void BM_LargestFreeRectangle(benchmark::State& state)
{
    const Qel3dRect occupied[3] = { { 300, 250, 200, 100 },   // legend in the middle
                                    { 100, 40, 150, 30 },     // header off centre
                                    { 500, 520, 200, 40 } };  // footer off centre
    for (auto _ : state) {
        Qel3dRectList list = rect_list_new({ 0, 0, 800, 600 });
        for (const Qel3dRect& r : occupied)
            rect_list_subtract(&list, r);
        Qel3dRect best = rect_list_largest(&list);
        benchmark::DoNotOptimize(best);
        rect_list_free(&list);
    }
}
BENCHMARK(BM_LargestFreeRectangle);

}  // namespace
