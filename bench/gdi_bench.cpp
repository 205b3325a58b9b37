// gdi_bench.cpp - speed of the drawing path through a device context:
// small outlined polygons (the chart's surface cells) and full-surface fills.
#include "platform/gdi.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;

// A memory context on an 800x600 32-bit bitmap.
struct Surface {
    HDC     dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    ~Surface()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

// 20,000 quadrilaterals of about 5x5 pixels, slightly skewed, over the
// surface, each filled with a solid brush and outlined with a cosmetic pen.
void BM_GdiPolygonQuads(benchmark::State& state)
{
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(40, 120, 200));
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    SelectObject(s.dc, brush);
    SelectObject(s.dc, pen);
    std::vector<POINT> quads;
    for (int i = 0; i < 20000; i++) {
        int x = (i * 7) % (kWidth - 8), y = (i * 13 / 7) % (kHeight - 8), k = i % 3;
        quads.push_back({x, y});
        quads.push_back({x + 5, y + k});
        quads.push_back({x + 5 + k, y + 5});
        quads.push_back({x + k, y + 5 - k});
    }
    for (auto _ : state) {
        for (size_t i = 0; i < quads.size(); i += 4)
            Polygon(s.dc, &quads[i], 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 20000);
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(pen);
}
BENCHMARK(BM_GdiPolygonQuads)->Unit(benchmark::kMillisecond);

void BM_GdiFillRectFullSurface(benchmark::State& state)
{
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(200, 30, 60));
    RECT r = {0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(s.dc, &r, brush);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
    DeleteObject(brush);
}
BENCHMARK(BM_GdiFillRectFullSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
