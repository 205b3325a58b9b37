// raster_bench.cpp - speed of the rasteriser on its own: many tiny filled
// and outlined quadrilaterals, the shape of a dense surface chart.
#include "gdi/raster_p.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace plat;

namespace {

// The target holds pointers to this object's own bitmap and clip list, so a Canvas must stay where
// it was built: a copy's target would still point into the source.
struct Canvas {
    Bitmap bm;
    std::vector<RECT> clip;
    RasterTarget t;
    Canvas(int w, int h)
    {
        bm.width = w;
        bm.height = h;
        bm.bpp = 32;
        bm.stride = w * 4;
        // Widened before multiplying, so the byte count is computed in size_t: 3200 * 600 =
        // 1,920,000 for an 800 x 600 canvas.
        bm.bits.assign(static_cast<size_t>(bm.stride) * h, 0);
        clip.push_back({0, 0, w, h});
        t.bm = &bm;
        t.clip = &clip;
    }
};

// 20,000 skewed quadrilaterals of about 5 x 5 pixels over 800 x 600.
std::vector<PointD> quads()
{
    // The fixed seed gives each run the same shapes, which keeps timings comparable.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> jitter(-1, 1);
    std::vector<PointD> pts;
    for (int i = 0; i < 20000; i++) {
        // Origins stop at 789 and 589, so corners stay below 795 and 595; jitter can still take
        // one to -1, just outside the clip.
        const double x = static_cast<double>(rng() % 790), y = static_cast<double>(rng() % 590);
        const double q[4][2] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
        for (const auto& c : q)
            pts.push_back({x + c[0] + jitter(rng), y + c[1] + jitter(rng)});
    }
    return pts;
}

// range(0): 1 fill, 2 outline, 3 both
void BM_RasterQuads(benchmark::State& state)
{
    Canvas c(800, 600);
    const std::vector<PointD> pts = quads();
    const Paint fill = Paint::solid(0x00C08040), line = Paint::solid(0);
    const StrokeStyle pen;   // cosmetic, solid
    const int four = 4;
    // The argument is a bit mask: 3 sets both flags, 2 only the outline.
    const bool filled = state.range(0) & 1, outlined = state.range(0) & 2;
    for (auto _ : state) {
        for (size_t i = 0; i < pts.size(); i += 4) {
            if (filled)
                raster_fill_polygons(c.t, &pts[i], &four, 1, ALTERNATE, fill);
            if (outlined)
                raster_stroke(c.t, &pts[i], 4, true, pen, line);
        }
        benchmark::ClobberMemory();
    }
    // An item is one quadrilateral, counted once even when it is both filled and outlined.
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_RasterQuads)->ArgName("fill1_outline2")->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RasterFullSurfaceRect(benchmark::State& state)
{
    Canvas c(800, 600);
    for (auto _ : state) {
        raster_fill_rect(c.t, RECT{0, 0, 800, 600}, Paint::solid(0x00FFFFFF));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasterFullSurfaceRect)->Unit(benchmark::kMicrosecond);

}  // namespace
