// zones_bench.cpp - drawing a flat zone map with its contour lines.
//
// A 200 x 200 grid of overlapping ripples at 20 levels, drawn through the
// standard device into a 32-bit picture of 800 x 800: the cutting of the
// cells the contours cross, the band batches and the fills, with and
// without the contour lines on top, and the same map by cells.
#include "core/contour.h"
#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "render/graph_area.h"
#include "render/point_cache.h"
#include "render/view.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct ZoneMap {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dData*  data = Qel3dDataCreateGrid(200, 200, -1e300, 0.02, 0.02, 0, 0, 1);
    HDC         dc = CreateCompatibleDC(nullptr);
    HBITMAP     bitmap = nullptr;
    HGDIOBJ     old = nullptr;

    explicit ZoneMap(int zone_method)
    {
        BITMAPINFO bi{};
        bi.bmiHeader = { sizeof bi.bmiHeader, 800, -800, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        for (int i = 0; i < 200; i++)
            for (int j = 0; j < 200; j++) {
                double x = i * 0.02, y = j * 0.02;
                data->grid.values[i][j] = std::sin(x * 1.3) * std::cos(y * 0.9)
                                          + 0.5 * std::sin((x + y) * 2.1);
            }
        g->graph_rect = { 0, 0, 800, 800 };
        g->width = g->height = 800;
        setup_dc(g, dc);
        Qel3dSetValues(g, SURFACE_DATA, data, DRAW_MESH, 0, DRAW_ZONES, 1, DRAW_CONTOURS, 1,
                       NUM_DISTN_LEVELS, 20, ZONE_METHOD, zone_method, 0);
        update_axis_scales(g);
        recompute(g, QEL3D_CHANGED_ALL);
        setup_view(g);
        g->draw_mode = make_draw_mode(g);
        prepare_redraw(g);
    }
    ~ZoneMap()
    {
        Qel3dSetValues(g, SURFACE_DATA, nullptr, 0);
        g->dc = nullptr;
        Qel3dDestroyGraph(g);
        Qel3dDataFree(data, 1);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void BM_FlatZoneMap200x200x20(benchmark::State& st)
{
    ZoneMap m((int)st.range(0));
    for (auto _ : st) {
        draw_zones_flat(m.g);
        if (st.range(1))
            draw_contour_lines(m.g);
    }
    st.counters["contours"] = m.g->contour.contour_count;
}

}  // namespace

// Arguments: ZONE_METHOD (0 by contours, 1 by cells), contour lines drawn.
BENCHMARK(BM_FlatZoneMap200x200x20)
    ->Args({ 0, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 0 })
    ->Unit(benchmark::kMillisecond);
