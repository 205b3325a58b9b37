// raster_poly_test.cpp - polygon filling: the edge rule, both fill rules,
// and equality with the per-pixel reference on seeded random polygons.
#include "raster_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

using namespace plat;

namespace {

using rref::Surface;
using rref::describe;

}  // namespace

// The fill samples at whole coordinates: a crossing exactly at the pixel counts, and an edge
// leaves out its lower end. So column 0 and row 0 are inside while column 10 and row 10 are not.
// Reversing the vertex order only flips the sign of the winding sum, which stays non-zero, so both
// orders must give the same 10 by 10 block.
TEST(RasterPolygon, SquareCoversLeftAndTopEdgesOnly) {
    const PointD cw[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const PointD ccw[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (const PointD* pts : {cw, ccw})
        for (int mode : {ALTERNATE, WINDING}) {
            Surface s(14, 14, 32, R2_COPYPEN);
            const int n = 4;
            raster_fill_polygons(s.t, pts, &n, 1, mode, Paint::solid(0xFF0000));
            for (int y = 0; y < 14; y++)
                for (int x = 0; x < 14; x++)
                    ASSERT_EQ(s.at(x, y), (x < 10 && y < 10) ? 0xFF0000u : 0u) << x << "," << y << " mode " << mode;
        }
}

TEST(RasterPolygon, StarCentreFollowsTheFillRule) {
    // A five-pointed star drawn in one stroke around a centre of (20, 20).
    std::vector<PointD> star;
    for (int i = 0; i < 5; i++) {
        // Steps of 144 degrees join every second tip, so the outline goes round the centre twice.
        // The first vertex lands at (20, 2).
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back({20 + 18 * std::cos(a), 20 + 18 * std::sin(a)});
    }
    struct Case { int mode; bool centre; };
    // At the centre two edges running the same way lie to the left: the count of 2 is even, so
    // ALTERNATE leaves a hole, while the winding sum is 2 in size, so WINDING fills it.
    for (const Case& c : {Case{ALTERNATE, false}, Case{WINDING, true}}) {
        Surface s(40, 40, 8, R2_COPYPEN);
        const int n = 5;
        raster_fill_polygons(s.t, star.data(), &n, 1, c.mode, Paint::solid(7));
        EXPECT_EQ(s.at(20, 20) == 7, c.centre) << "mode " << c.mode;
        // Three rows below the tip the arm reaches just under one pixel to each side, so column 20
        // is the only one covered in this row.
        EXPECT_EQ(s.at(20, 5), 7u) << "top point arm, mode " << c.mode;
        EXPECT_EQ(s.at(1, 1), 0u);
    }
}

TEST(RasterPolygon, OverlapsArePaintedOnceUnderXor) {
    // Two squares in one call, same orientation, overlapping in [4,6)x[4,6).
    const PointD pts[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {4, 4}, {10, 4}, {10, 10}, {4, 10}};
    const int counts[] = {4, 4};
    Surface s(12, 12, 32, R2_XORPEN);
    raster_fill_polygons(s.t, pts, counts, 2, WINDING, Paint::solid(0x00FF00));
    // The surface starts at zero, so painting the overlap once per square would XOR it back to 0.
    // The colour survives only if both polygons are resolved into one set of spans first.
    EXPECT_EQ(s.at(5, 5), 0x00FF00u);
    EXPECT_EQ(s.at(1, 1), 0x00FF00u);
    EXPECT_EQ(s.at(9, 9), 0x00FF00u);
    EXPECT_EQ(s.at(7, 1), 0u);
    // ALTERNATE leaves the overlap out.
    Surface a(12, 12, 32, R2_XORPEN);
    raster_fill_polygons(a.t, pts, counts, 2, ALTERNATE, Paint::solid(0x00FF00));
    // Row 5 crosses the left edges at x = 0 and x = 4 before reaching x = 5, an even count.
    EXPECT_EQ(a.at(5, 5), 0u);
    EXPECT_EQ(a.at(1, 1), 0x00FF00u);
}

TEST(RasterPolygon, TinyAndDegenerateShapes) {
    // The box has exclusive right and bottom edges. {8, 8, 0, 0} is what painted_box returns for
    // an 8 by 8 surface with nothing painted, since it starts from width, height, 0, 0 and never
    // shrinks or grows.
    struct Case { std::vector<PointD> pts; RECT box; const char* name; };
    const Case cases[] = {
        {{{2, 2}, {3, 2}, {3, 3}, {2, 3}}, {2, 2, 3, 3}, "unit square: one pixel"},
        {{{2.5, 2.5}, {3.5, 2.5}, {3.5, 3.5}, {2.5, 3.5}}, {3, 3, 4, 4}, "offset unit square"},
        {{{2.2, 2.2}, {2.8, 2.2}, {2.8, 2.8}, {2.2, 2.8}}, {8, 8, 0, 0}, "no sample point inside"},
        {{{1, 1}, {6, 1}, {6, 1}}, {8, 8, 0, 0}, "flat"},
        {{{1, 1}, {5, 5}}, {8, 8, 0, 0}, "two points"},
        {{{0, 0}, {8, 0}, {0, 8}}, {0, 0, 8, 8}, "triangle"},
    };
    for (const Case& c : cases) {
        Surface s(8, 8, 32, R2_COPYPEN);
        const int n = static_cast<int>(c.pts.size());
        raster_fill_polygons(s.t, c.pts.data(), &n, 1, ALTERNATE, Paint::solid(1));
        const RECT r = rref::painted_box(s, 0);
        EXPECT_TRUE(r.left == c.box.left && r.top == c.box.top && r.right == c.box.right && r.bottom == c.box.bottom)
            << c.name << ": got " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(RasterPolygon, BadInputDrawsNothing) {
    // R2_NOT inverts the destination whatever the paint is, so a touched pixel shows even with
    // paint 0 on a zero background.
    Surface s(8, 8, 32, R2_NOT);
    const Bitmap before = s.bm;
    const PointD sq[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    const PointD nan[] = {{0, 0}, {NAN, 0}, {8, 8}, {0, 8}};
    const PointD inf[] = {{0, 0}, {INFINITY, 0}, {8, 8}, {0, 8}};
    // The first count is valid on its own; the negative second one must reject the whole call
    // before the first square is painted.
    const int four = 4, negative[] = {4, -4};
    raster_fill_polygons(s.t, nullptr, &four, 1, WINDING, Paint::solid(0));
    raster_fill_polygons(s.t, sq, nullptr, 1, WINDING, Paint::solid(0));
    raster_fill_polygons(s.t, sq, &four, 0, WINDING, Paint::solid(0));
    raster_fill_polygons(s.t, sq, negative, 2, WINDING, Paint::solid(0));
    raster_fill_polygons(s.t, nan, &four, 1, WINDING, Paint::solid(0));
    raster_fill_polygons(s.t, inf, &four, 1, WINDING, Paint::solid(0));
    EXPECT_EQ(rref::first_difference(s.bm, before), "");
}

// 1e12 does not fit a 32-bit integer, so edges have to be limited to the surface before they
// become pixel columns and rows.
TEST(RasterPolygon, HugeCoordinatesAreCutToTheSurface) {
    const PointD pts[] = {{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}};
    const int n = 4;
    Surface s(16, 16, 8, R2_COPYPEN);
    raster_fill_polygons(s.t, pts, &n, 1, ALTERNATE, Paint::solid(3));
    const RECT r = rref::painted_box(s, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 16);
    EXPECT_EQ(r.bottom, 16);
}

// Seeded random polygons, one or more per call, with integer, quarter and
// arbitrary coordinates (integers and quarters hit the edge rule exactly),
// both fill rules, XOR so that double painting shows, under a banded clip.
TEST(RasterPolygon, RandomPolygonsMatchReference) {
    // The bands do not overlap, and the middle one is narrower, so spans in rows 12 to 19 are cut
    // at columns 5 and 33.
    const std::vector<RECT> clip = {{0, 0, 40, 12}, {5, 12, 33, 20}, {0, 20, 40, 30}};
    for (uint32_t seed = 1; seed <= 300; seed++) {
        std::mt19937 rng(seed);
        const int kind = seed % 3;   // 0 integer, 1 quarter, 2 arbitrary
        const int polys = 1 + static_cast<int>(rng() % 3);
        std::vector<PointD> pts;
        std::vector<int> counts;
        for (int k = 0; k < polys; k++) {
            const int n = 3 + static_cast<int>(rng() % 8);
            counts.push_back(n);
            for (int i = 0; i < n; i++) {
                // Quarter steps from -5 to 44.75 across and -5 to 32.25 down let shapes hang over
                // each side of the 40 by 30 surface.
                double x = static_cast<double>(rng() % 200) / 4 - 5, y = static_cast<double>(rng() % 150) / 4 - 5;
                if (kind == 0) {
                    x = std::floor(x);
                    y = std::floor(y);
                } else if (kind == 2) {
                    x += std::uniform_real_distribution<double>(0, 1)(rng);
                    y += std::uniform_real_distribution<double>(0, 1)(rng);
                }
                pts.push_back({x, y});
            }
        }
        // Dividing by 3 first keeps the fill rule independent of kind: seeds 3, 4 and 5 run the
        // three kinds under WINDING, and 6, 7 and 8 run them under ALTERNATE.
        const int mode = (seed / 3) % 2 ? WINDING : ALTERNATE;
        const int bpp = seed % 5 == 0 ? 1 : seed % 5 == 1 ? 8 : 32;
        // An empty clip list makes Surface use one rectangle covering the whole bitmap. The seed
        // also fills the bitmap with noise, so XOR works on varied destinations.
        Surface fast(40, 30, bpp, R2_XORPEN, seed, seed % 2 ? clip : std::vector<RECT>{});
        // The copy has the same starting pixels but points its target at its own bitmap and clip,
        // so the two fills cannot touch each other.
        Surface ref(fast);
        Paint p = Paint::solid(0x5A5A5A & pixel_mask(bpp));
        if (seed % 7 == 0) {
            p.pattern = true;
            for (int r = 0; r < 8; r++)
                for (int c = 0; c < 8; c++)
                    p.pat[r][c] = (rng() & pixel_mask(bpp)) | 1;
        }
        raster_fill_polygons(fast.t, pts.data(), counts.data(), polys, mode, p);
        rref::fill_polygons(ref.t, pts.data(), counts.data(), polys, mode, p);
        ASSERT_EQ(rref::first_difference(fast.bm, ref.bm), "")
            << "seed=" << seed << " bpp=" << bpp << " mode=" << mode << " clip=" << seed % 2 << " polygons "
            << describe(pts, counts);
    }
}
