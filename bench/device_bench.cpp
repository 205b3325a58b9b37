// device_bench.cpp - the cost of drawing one surface cell through the
// standard device operations.
//
// A shaded surface sets a fill colour and fills a four-point polygon (in
// offsets) per cell, then outlines it; each colour change makes and
// deletes one brush or pen. The benchmark draws a 100 x 100 cell patch of
// 8 x 8 pixel cells into a 32-bit memory context, so the figure is the
// attribute churn plus the fills, per cell.
#include "core/graph_ops.h"
#include "core/win_device.h"

#include <benchmark/benchmark.h>

static void BM_DeviceShadedCells(benchmark::State& st)
{
    const int cells = 100, size = 8;
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateBitmap(cells * size, cells * size, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    Qel3dGraph* g = Qel3dCreateGraph();
    setup_dc(g, dc);
    const bool outline = st.range(0) != 0;
    for (auto _ : st) {
        for (int j = 0; j < cells; j++)
            for (int i = 0; i < cells; i++) {
                POINT cell[4] = { { i * size, j * size }, { size, 1 }, { 0, size }, { -size, -1 } };
                qel3d_ops.setsolidfill(g, (i * 7 + j * 13) & 0xFFFFFF);
                qel3d_ops.plot_fillpolygon(g, cell, 4, 0, 2);
                if (outline) {
                    qel3d_ops.setlinecolor(g, 0);
                    qel3d_ops.plot_drawlines(g, cell, 4, 2);
                }
            }
    }
    st.SetItemsProcessed(st.iterations() * cells * cells);
    g->dc = nullptr;
    Qel3dDestroyGraph(g);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    DeleteDC(screen);
}
BENCHMARK(BM_DeviceShadedCells)->Arg(0)->Arg(1)->ArgName("outline")->Unit(benchmark::kMillisecond);
