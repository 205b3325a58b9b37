// text_bench.cpp - speed of text output: 1,000 TextOutA strings of about 20
// characters in a 12-point face into an 800 x 600 32-bit bitmap.
//
// The strings are laid out in rows down the bitmap, cycling through a few
// texts so that glyph caches are warm after the first pass, as they are when
// a chart draws its axis labels. Further cases measure the extents alone
// and the outline reads of 3D text.

#include "platform/gdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

const char* const kStrings[] = {
    "Axis title: 12.5 %  ",
    "Temperature (deg C) ",
    "Quarterly sales 2026",
    "-1.25e+03 .. 4.5e+02",
    "Label \xe9t\xe9 \x80 42.0 ",
};
constexpr int kStringCount = sizeof kStrings / sizeof kStrings[0];

struct Surface {
    HDC     dc = nullptr;
    HBITMAP bm = nullptr;
    HGDIOBJ old_bm = nullptr;
    HFONT   font = nullptr;
    HGDIOBJ old_font = nullptr;
    Surface()
    {
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bm = CreateCompatibleBitmap(screen, 800, 600);
        DeleteDC(screen);
        old_bm = SelectObject(dc, bm);
        // 12 points at 96 dpi: an em of 16 pixels.
        font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
        old_font = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
    }
    ~Surface()
    {
        SelectObject(dc, old_font);
        DeleteObject(font);
        SelectObject(dc, old_bm);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

void BM_TextOut1000Strings(benchmark::State& state)
{
    Surface s;
    for (auto _ : state) {
        for (int i = 0; i < 1000; i++) {
            const char* t = kStrings[i % kStringCount];
            // 40 rows of 25 strings, spread over the whole bitmap.
            TextOutA(s.dc, (i % 25) * 30, (i / 25) * 15, t, (int)strlen(t));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TextOut1000Strings)->Unit(benchmark::kMillisecond);

void BM_TextExtent1000Strings(benchmark::State& state)
{
    Surface s;
    SIZE sz;
    for (auto _ : state) {
        for (int i = 0; i < 1000; i++) {
            const char* t = kStrings[i % kStringCount];
            GetTextExtentPoint32A(s.dc, t, (int)strlen(t), &sz);
            benchmark::DoNotOptimize(sz);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TextExtent1000Strings)->Unit(benchmark::kMillisecond);

// The engine's 3D text reads outlines at the em square (2048 units): one
// size query and one fetch per character, as it does.
void BM_GlyphOutline1000Chars(benchmark::State& state)
{
    Surface s;
    HFONT big = CreateFontA(-2048, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ prev = SelectObject(s.dc, big);
    const MAT2 id = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    std::vector<uint8_t> buf(1 << 16);
    GLYPHMETRICS gm;
    for (auto _ : state) {
        for (int i = 0; i < 1000; i++) {
            UINT ch = (uint8_t)kStrings[i % kStringCount][i % 20];
            DWORD n = GetGlyphOutlineA(s.dc, ch, GGO_NATIVE, &gm, 0, nullptr, &id);
            if (n != GDI_ERROR && n <= buf.size())
                GetGlyphOutlineA(s.dc, ch, GGO_NATIVE, &gm, n, buf.data(), &id);
        }
        benchmark::ClobberMemory();
    }
    SelectObject(s.dc, prev);
    DeleteObject(big);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GlyphOutline1000Chars)->Unit(benchmark::kMillisecond);

}  // namespace
