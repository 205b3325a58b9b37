// raster_crossings_test.cpp - polygons whose rows cross many edges (as huge
// stroke outlines do) fill like the per-pixel reference under both rules.
#include "raster_reference.h"

#include <gtest/gtest.h>

#include <random>

using namespace plat;

namespace {

TEST(RasterManyCrossings, ZigzagsMatchReference)
{
    for (uint32_t seed = 1; seed <= 40; seed++) {
        std::mt19937 rng(seed);
        // a zigzag spanning every row: each row crosses ~2 edges per tooth
        const int teeth = 40 + static_cast<int>(rng() % 120);
        std::vector<PointD> pts;
        for (int i = 0; i < teeth; i++) {
            double x = 2 + 76.0 * i / teeth + std::uniform_real_distribution<double>(0, 0.5)(rng);
            pts.push_back({x, i % 2 ? 58.5 : 1.25});
        }
        for (int i = 0; i < teeth; i++)   // and back along other x, so rows see over 64 crossings
            pts.push_back({78 - 76.0 * i / teeth, i % 2 ? 3.0 : 57.0});
        std::vector<int> counts = {static_cast<int>(pts.size())};
        const int mode = seed % 2 ? WINDING : ALTERNATE;
        rref::Surface fast(80, 60, 32, R2_XORPEN, seed), ref(fast);
        Paint p = Paint::solid(0x5A5A5A);
        raster_fill_polygons(fast.t, pts.data(), counts.data(), 1, mode, p);
        rref::fill_polygons(ref.t, pts.data(), counts.data(), 1, mode, p);
        ASSERT_EQ(rref::first_difference(fast.bm, ref.bm), "") << "seed=" << seed << " teeth=" << teeth
                                                              << " mode=" << mode;
    }
}

}  // namespace
