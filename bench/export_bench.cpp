// export_bench.cpp - PNG and JPEG export of an 800 x 600 chart.
//
// The chart is a shaded and meshed 40 x 40 surface. Two views of the same
// work: the whole byte export as a host calls it (redraw into the back
// buffer, capture, encode, twice for the size query and the fill), and
// the encoders alone on the captured DIB.
#include "core/graph.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_output.h"
#include "render/capture.h"
#include "render/image_export.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// One 800 x 600 chart for every benchmark of this file.
Qel3dGraph* bench_chart()
{
    static Qel3dGraph* g = [] {
        Qel3dInitialize(GetModuleHandleA(nullptr));
        HWND w = CreateWindowExA(0, "QvVirez3US8", "Export", WS_OVERLAPPED, 0, 0, 800, 600,
                                 nullptr, nullptr, nullptr, nullptr);
        Qel3dGraph* graph = Qel3dCreateGraph();
        Qel3dAttachWindow(graph, w);
        if (graph->graph_rect.width < 1)   // no layout yet: the whole window
            graph->graph_rect = { 0, 0, 800, 600 };
        const int n = 40;
        double step = 6.0 / (n - 1);
        // Kept for the life of the program, as the chart is.
        Qel3dData* data = Qel3dDataCreateGrid(n, n, -999, step, step, -3, -3, 1);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                double x = -3 + i * step, y = -3 + j * step;
                data->grid.values[i][j] = 3 * std::exp(-x * x - (y + 1) * (y + 1)) -
                                          std::exp(-(x + 1) * (x + 1) - y * y);
            }
        Qel3dSetValues(graph, BACKGROUND_COLOR, 0x00F0E0D0, SURFACE_DATA, data, DRAW_MESH, 1,
                       DRAW_SHADED, 1, 0);
        return graph;
    }();
    return g;
}

std::vector<BYTE> captured_dib()
{
    Qel3dDib dib;
    std::vector<BYTE> bytes;
    if (capture_dib(bench_chart(), &dib)) {
        bytes.assign(dib.data, dib.data + dib.size);
        free_dib(&dib);
    }
    return bytes;
}

void BM_ExportPngBytes800x600(benchmark::State& st)
{
    Qel3dGraph* g = bench_chart();
    std::vector<BYTE> out;
    for (auto _ : st) {
        int n = Qel3dSavePngBytes(g, nullptr, 0, 0);
        out.resize(n);
        benchmark::DoNotOptimize(Qel3dSavePngBytes(g, out.data(), n, 0));
    }
    st.counters["bytes"] = (double)out.size();
}

void BM_ExportJpegBytes800x600(benchmark::State& st)
{
    Qel3dGraph* g = bench_chart();
    std::vector<BYTE> out;
    for (auto _ : st) {
        int n = Qel3dSaveJpegBytes(g, nullptr, 0, 75, 0, 0, 0);
        out.resize(n);
        benchmark::DoNotOptimize(Qel3dSaveJpegBytes(g, out.data(), n, 75, 0, 0, 0));
    }
    st.counters["bytes"] = (double)out.size();
}

void BM_EncodePng800x600(benchmark::State& st)
{
    std::vector<BYTE> dib = captured_dib();
    size_t n = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(n = png_to_memory(dib.data(), dib.size(), 0, nullptr, 0));
    st.counters["bytes"] = (double)n;
}

void BM_EncodeJpeg800x600(benchmark::State& st)
{
    std::vector<BYTE> dib = captured_dib();
    Qel3dJpegOptions o = { 75, 0, 0, 0 };
    size_t n = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(n = jpeg_to_memory(dib.data(), dib.size(), &o, nullptr, 0));
    st.counters["bytes"] = (double)n;
}

}  // namespace

BENCHMARK(BM_ExportPngBytes800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJpegBytes800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePng800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJpeg800x600)->Unit(benchmark::kMillisecond);
