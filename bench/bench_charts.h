// bench_charts.h - the charts the benchmarks share.
//
// Smooth hills with a ripple over [-3, 3] squared: every cell differs from
// its neighbours, so no drawing shortcut for flat or repeated cells hides
// the per-cell cost. A surface chart of them draws into a memory context
// of 800 x 600.
#pragma once

#include "core/graph.h"
#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <cmath>

// A new n x n grid owned by the caller (free it deep).
inline Qel3dData* bench_hills(int n)
{
    double step = 6.0 / (n - 1);
    Qel3dData* data = Qel3dDataCreateGrid(n, n, -999, step, step, -3, -3, 1);
    if (!data)
        return nullptr;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            double x = -3 + i * step, y = -3 + j * step;
            data->grid.values[i][j] = 3 * std::exp(-x * x - (y + 1) * (y + 1)) -
                                      std::exp(-(x + 1) * (x + 1) - y * y) +
                                      0.3 * std::sin(x) * std::cos(y);
        }
    return data;
}

// A graph in a window of its own showing n x n hills, set up to draw into
// a memory context of the chart's size; everything goes with it.
struct BenchSurfaceChart {
    static constexpr int kWidth = 800, kHeight = 600;
    HWND        window = nullptr;
    Qel3dGraph* g = nullptr;
    Qel3dData*  data = nullptr;
    HDC         dc = CreateCompatibleDC(nullptr);
    HBITMAP     bm = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ     old = SelectObject(dc, bm);

    BenchSurfaceChart(int n, int mesh, int shaded, int hidden)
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
    ~BenchSurfaceChart()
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
    BenchSurfaceChart(const BenchSurfaceChart&) = delete;
    BenchSurfaceChart& operator=(const BenchSurfaceChart&) = delete;
};
