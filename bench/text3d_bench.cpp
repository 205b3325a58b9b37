// text3d_bench.cpp - speed of chart-space text: 1,000 axis labels of about
// 8 characters in stroke text, outline text and flat text into an
// 800 x 600 bitmap through the standard device.
//
// Labels are placed by a turned, slightly perspective text matrix, as the
// axes of a rotated chart place them; the current text descriptor is set
// once, as an axis sets it before its labels.
#include "core/device_ops.h"
#include "core/graph.h"
#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "render/text.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

const char* const kLabels[] = { "-1.25e+03", "450.0", "12.5 %", "Quarter 3", "0.001" };
constexpr int kLabelCount = sizeof kLabels / sizeof kLabels[0];

struct Chart {
    Qel3dGraph*    g = Qel3dCreateGraph();
    HDC            dc = nullptr;
    HBITMAP        bm = nullptr;
    HGDIOBJ        old_bm = nullptr;
    Qel3dFontBlock block = {};

    // use_truetype 0: stroke text; else rotation 2 draws outlines, 1 flat.
    Chart(int use_truetype, int rotation)
    {
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bm = CreateCompatibleBitmap(screen, 800, 600);
        DeleteDC(screen);
        old_bm = SelectObject(dc, bm);
        setup_dc(g, dc);
        g->type = 1;
        g->use_truetype = use_truetype;
        g->font_rotation = rotation;
        block.desc.lfHeight = -16;
        block.desc.lfCharSet = ANSI_CHARSET;
        block.desc.lfOutPrecision = OUT_TT_PRECIS;
        strcpy(block.desc.lfFaceName, "DejaVu Sans");
        block.stroke_font = 13;
        block.stroke_size = 60;
        set_text_font(g, &block);
        qel3d_ops.setsolidfill(g, 0);
        qel3d_ops.setlinecolor(g, 0);
    }
    ~Chart()
    {
        g->dc = nullptr;
        Qel3dDestroyGraph(g);
        font_block_free(&block);
        SelectObject(dc, old_bm);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

void draw_labels(Chart& c)
{
    for (int i = 0; i < 1000; i++) {
        Qel3dMatrix m = {};
        // 40 rows of 25 labels, each baseline turned a little and receding.
        m.m[0][0] = 250;
        m.m[0][1] = -40;
        m.m[1][0] = 40;
        m.m[1][1] = 250;
        m.m[0][3] = (i % 25) * 32;
        m.m[1][3] = (i / 25) * 15;
        m.m[2][2] = 1;
        m.m[3][0] = 0.05;
        m.m[3][3] = 1;
        draw_text(c.g, &m, kLabels[i % kLabelCount]);
    }
}

void run(benchmark::State& state, int use_truetype, int rotation)
{
    Chart c(use_truetype, rotation);
    for (auto _ : state) {
        draw_labels(c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_StrokeText1000Labels(benchmark::State& state)
{
    run(state, 0, 2);
}
BENCHMARK(BM_StrokeText1000Labels)->Unit(benchmark::kMillisecond);

void BM_OutlineText1000Labels(benchmark::State& state)
{
    run(state, 1, 2);
}
BENCHMARK(BM_OutlineText1000Labels)->Unit(benchmark::kMillisecond);

void BM_FlatText1000Labels(benchmark::State& state)
{
    run(state, 1, 1);
}
BENCHMARK(BM_FlatText1000Labels)->Unit(benchmark::kMillisecond);

void BM_OutlineWidth1000Labels(benchmark::State& state)
{
    Chart c(1, 2);
    for (auto _ : state)
        for (int i = 0; i < 1000; i++)
            benchmark::DoNotOptimize(text_width(c.g, kLabels[i % kLabelCount]));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OutlineWidth1000Labels)->Unit(benchmark::kMillisecond);

}  // namespace
