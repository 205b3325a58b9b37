// gdi_bench.cpp - speed of the drawing path through a device context:
// small outlined polygons (the chart's surface cells), a fine chart's calls
// per cell part, and full-surface fills.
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

// A fine chart's cell part as the engine draws it, 100,000 times: the null
// pen selected around an opaque Polygon of a triangle a pixel or two across,
// then its outer edge as MoveToEx and LineTo in the selected pen. Measures
// the calls more than the pixels (most such triangles cover no row).
void BM_GdiChartCellCalls(benchmark::State& state)
{
    Surface s;
    HBRUSH brush = CreateSolidBrush(RGB(40, 120, 200));
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    SelectObject(s.dc, brush);
    SelectObject(s.dc, pen);
    SetBkMode(s.dc, TRANSPARENT);
    constexpr int kParts = 100000;
    std::vector<POINT> tris;
    for (int i = 0; i < kParts; i++) {
        int x = 100 + (i * 7) % 600, y = 100 + (i * 13 / 7) % 400, k = i % 3;
        tris.push_back({x, y});
        tris.push_back({x + 1, y + k % 2});
        tris.push_back({x + k % 2, y + 1 + k / 2});
    }
    HGDIOBJ null_pen = GetStockObject(NULL_PEN);
    for (auto _ : state) {
        for (size_t i = 0; i < tris.size(); i += 3) {
            HGDIOBJ was = SelectObject(s.dc, null_pen);
            SetBkMode(s.dc, OPAQUE);
            Polygon(s.dc, &tris[i], 3);
            SetBkMode(s.dc, TRANSPARENT);
            SelectObject(s.dc, was);
            MoveToEx(s.dc, tris[i + 1].x, tris[i + 1].y, nullptr);
            LineTo(s.dc, tris[i + 2].x, tris[i + 2].y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParts);
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(pen);
}
BENCHMARK(BM_GdiChartCellCalls)->Unit(benchmark::kMillisecond);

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
