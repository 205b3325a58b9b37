// surface_bench.cpp - full redraws of shaded and meshed surfaces at 800 x 600.
//
// Each iteration is the main redraw with every region changed: recompute of
// the ranges and the view, the projected-point cache, the plot cube and the
// surface cells far to near, into a memory context of the chart's size. The
// grids are smooth hills of n x n points; the wire-frame case shows the
// fast mesh path.
#include "bench_charts.h"
#include "core/graph.h"
#include "core/graph_ops.h"
#include "core/redraw.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 800, kHeight = 600;

struct Chart {
    HWND        window = nullptr;
    Qel3dGraph* g = nullptr;
    Qel3dData*  data = nullptr;
    HDC         dc = CreateCompatibleDC(nullptr);
    HBITMAP     bm = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ     old = SelectObject(dc, bm);

    Chart(int n, int mesh, int shaded, int hidden)
    {
        Qel3dInitialize(GetModuleHandleA(nullptr));
        window = CreateWindowExA(0, "QvVirez3US8", "Surface", WS_OVERLAPPED, 0, 0, kWidth,
                                 kHeight, nullptr, nullptr, nullptr, nullptr);
        g = Qel3dCreateGraph();
        Qel3dAttachWindow(g, window);
        if (g->graph_rect.width < 1)   // no layout yet: the whole window
            g->graph_rect = { 0, 0, kWidth, kHeight };
        data = bench_hills(n);
        Qel3dSetValues(g, SURFACE_DATA, data, DRAW_MESH, mesh, DRAW_SHADED, shaded,
                       DRAW_HIDDEN_LINES, hidden, 0);
        setup_dc(g, dc);
    }
    ~Chart()
    {
        g->dc = nullptr;
        Qel3dSetValues(g, SURFACE_DATA, nullptr, 0);
        Qel3dDestroyGraph(g);
        DestroyWindow(window);
        Qel3dDataFree(data, 1);
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

void BM_SurfaceRedrawShadedMesh(benchmark::State& st)
{
    Chart c(int(st.range(0)), 1, 1, 0);
    for (auto _ : st)
        redraw(c.g, QEL3D_CHANGED_ALL);
    st.counters["cells"] = double((st.range(0) - 1) * (st.range(0) - 1));
}

void BM_SurfaceRedrawWireMesh(benchmark::State& st)
{
    Chart c(int(st.range(0)), 1, 0, 1);
    for (auto _ : st)
        redraw(c.g, QEL3D_CHANGED_ALL);
}

}  // namespace

BENCHMARK(BM_SurfaceRedrawShadedMesh)->ArgName("n")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceRedrawWireMesh)->ArgName("n")->Arg(100)->Unit(benchmark::kMillisecond);
