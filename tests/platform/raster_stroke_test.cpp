// raster_stroke_test.cpp - cosmetic lines (end pixels, octants, dashes,
// clipping) and geometric strokes (caps, joins, dashes, overlaps).
#include "raster_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>

using namespace plat;
using rref::Surface;

namespace {

const uint32_t kInk = 0x00336699;

StrokeStyle cosmetic(int dash = PS_SOLID)
{
    StrokeStyle s;
    s.dash = dash;
    return s;
}

StrokeStyle geometric(double width, int cap, int join, int dash = PS_SOLID)
{
    StrokeStyle s;
    s.geometric = true;
    s.width = width;
    s.cap = cap;
    s.join = join;
    s.dash = dash;
    return s;
}

// Takes the points by value so tests can pass brace lists, and the copy keeps data() valid for the
// whole call. With closed set, the last point is joined to the first, which the caller does not
// repeat.
void stroke(Surface& sf, std::vector<PointD> pts, const StrokeStyle& s, bool closed = false)
{
    raster_stroke(sf.t, pts.data(), static_cast<int>(pts.size()), closed, s, Paint::solid(kInk));
}

// A set holds each pixel once and forgets the drawing order, so double painting shows only on an
// XOR surface, where the second write restores the background.
std::set<std::pair<int, int>> painted(const Surface& s, uint32_t bg = 0)
{
    std::set<std::pair<int, int>> r;
    for (int y = 0; y < s.bm.height; y++)
        for (int x = 0; x < s.bm.width; x++)
            if (s.at(x, y) != bg)
                r.insert({x, y});
    return r;
}

std::set<std::pair<int, int>> reference_line(POINT a, POINT b, int w, int h)
{
    std::set<std::pair<int, int>> r;
    for (const POINT& p : rref::line_pixels(a, b))
        if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h)
            r.insert({p.x, p.y});
    return r;
}

bool box_is(const RECT& r, int l, int t, int rt, int b)
{
    return r.left == l && r.top == t && r.right == rt && r.bottom == b;
}

}  // namespace

// {==== cosmetic

TEST(RasterCosmetic, LineEndPixelsInEveryOctant) {
    struct Case { POINT a, b; const char* name; };
    // From (3,3) to (5,4) the exact line passes (4, 3.5), a tie between two rows. The case is run
    // both ways because a tie is where the two directions could round differently.
    const Case cases[] = {
        {{5, 10}, {15, 10}, "horizontal right"},  {{15, 10}, {5, 10}, "horizontal left"},
        {{10, 5}, {10, 15}, "vertical down"},     {{10, 15}, {10, 5}, "vertical up"},
        {{5, 5}, {15, 15}, "diagonal down-right"}, {{15, 15}, {5, 5}, "diagonal up-left"},
        {{5, 15}, {15, 5}, "diagonal up-right"},   {{15, 5}, {5, 15}, "diagonal down-left"},
        {{2, 8}, {18, 13}, "shallow, octant 0"},   {{8, 2}, {13, 18}, "steep, octant 1"},
        {{12, 2}, {7, 18}, "steep, octant 2"},     {{18, 8}, {2, 13}, "shallow, octant 3"},
        {{18, 13}, {2, 8}, "shallow, octant 4"},   {{13, 18}, {8, 2}, "steep, octant 5"},
        {{7, 18}, {12, 2}, "steep, octant 6"},     {{2, 13}, {18, 8}, "shallow, octant 7"},
        {{3, 3}, {5, 4}, "half way ties"},         {{5, 4}, {3, 3}, "half way ties reversed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(21, 21, 32, R2_COPYPEN);
        stroke(s, {{double(c.a.x), double(c.a.y)}, {double(c.b.x), double(c.b.y)}}, cosmetic());
        const auto got = painted(s);
        EXPECT_EQ(got, reference_line(c.a, c.b, 21, 21));
        EXPECT_TRUE(got.count({c.a.x, c.a.y})) << "first point drawn";
        EXPECT_FALSE(got.count({c.b.x, c.b.y})) << "last point left out";
        // Each step along the longer axis yields one pixel and the end is excluded: (2,8) to
        // (18,13) moves 16 by 5 and so paints 16 pixels.
        const long n = std::max(std::labs(c.b.x - c.a.x), std::labs(c.b.y - c.a.y));
        EXPECT_EQ(static_cast<long>(got.size()), n) << "one pixel per step of the major axis";
    }
}

TEST(RasterCosmetic, EitherDirectionCoversTheSamePixels) {
    std::mt19937 rng(11);
    for (int i = 0; i < 300; i++) {
        const POINT a = {LONG(rng() % 40), LONG(rng() % 40)}, b = {LONG(rng() % 40), LONG(rng() % 40)};
        if (a.x == b.x && a.y == b.y)
            continue;
        Surface f(40, 40, 8, R2_COPYPEN), r(40, 40, 8, R2_COPYPEN);
        stroke(f, {{double(a.x), double(a.y)}, {double(b.x), double(b.y)}}, cosmetic());
        stroke(r, {{double(b.x), double(b.y)}, {double(a.x), double(a.y)}}, cosmetic());
        auto pf = painted(f), pr = painted(r);
        // Each run leaves out its own last point, so b is added to the forward set and a to the
        // reverse one. The sets then match only if ties round to the same pixel in both
        // directions.
        pf.insert({b.x, b.y});
        pr.insert({a.x, a.y});
        ASSERT_EQ(pf, pr) << "case " << i << " a=" << a.x << "," << a.y << " b=" << b.x << "," << b.y;
    }
}

// Random lines, some far outside, under a banded clip or none, XOR so a
// pixel drawn twice would vanish: equal to the reference pixels inside the
// clip.
TEST(RasterCosmetic, RandomLinesUnderClipMatchReference) {
    const std::vector<RECT> clip = {{3, 0, 30, 10}, {0, 10, 37, 25}, {10, 25, 20, 31}};
    for (uint32_t seed = 1; seed <= 300; seed++) {
        std::mt19937 rng(seed);
        // Every fourth seed spreads coordinates over -1982 to 2017, the others over -12 to 47.
        // Multiples of four are even, so the long lines go with the whole-bitmap clip chosen
        // below.
        const int span = seed % 4 == 0 ? 4000 : 60;
        auto coord = [&] { return static_cast<LONG>(rng() % span) - span / 2 + 18; };
        const POINT a = {coord(), coord()}, b = {coord(), coord()};
        const int bpp = seed % 3 == 0 ? 1 : seed % 3 == 1 ? 8 : 32;
        // Odd seeds clip to bands, even ones to the whole bitmap (the
        // single-rectangle path).
        Surface fast(37, 31, bpp, R2_XORPEN, seed, seed % 2 ? clip : std::vector<RECT>{});
        Surface ref(fast);
        raster_stroke(fast.t, std::vector<PointD>{{double(a.x), double(a.y)}, {double(b.x), double(b.y)}}.data(),
                      2, false, cosmetic(), Paint::solid(1));
        for (const POINT& p : rref::line_pixels(a, b))
            rref::plot(ref.t, Paint::solid(1), p.x, p.y);
        ASSERT_EQ(rref::first_difference(fast.bm, ref.bm), "")
            << "seed=" << seed << " bpp=" << bpp << " clip=" << seed % 2 << " line " << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    }
}

TEST(RasterCosmetic, ClosedPolylineDrawsEachVertexOnce) {
    const std::vector<PointD> tri = {{3, 3}, {20, 6}, {8, 18}};
    Surface s(24, 24, 32, R2_XORPEN);
    // Every segment omits its end point, which the next one draws as its start; the closing
    // segment from (8,18) stops short of (3,3) in the same way. A vertex drawn twice would XOR
    // back to 0 and drop out of the painted set.
    stroke(s, tri, cosmetic(), true);
    std::set<std::pair<int, int>> want;
    for (int i = 0; i < 3; i++) {
        const POINT a = {LONG(tri[i].x), LONG(tri[i].y)}, b = {LONG(tri[(i + 1) % 3].x), LONG(tri[(i + 1) % 3].y)};
        for (const auto& p : reference_line(a, b, 24, 24))
            want.insert(p);
    }
    EXPECT_EQ(painted(s), want);
    for (const PointD& v : tri)
        EXPECT_EQ(s.at(int(v.x), int(v.y)), kInk) << "vertex " << v.x << "," << v.y;
}

TEST(RasterCosmetic, DegenerateLinesAndTheLastPixel) {
    struct Case { std::vector<PointD> pts; bool last; size_t want; const char* name; };
    // From x=2 to 9 there are 7 pixels, plus 1 with last_pixel, and the polyline adds 4 down for
    // 11. (2.4,5.6) and (8.6,5.4) round to (2,6) and (9,5), again 7. A single point has no
    // segment, so last_pixel adds nothing there, while two equal points do give one pixel.
    const Case cases[] = {
        {{{5, 5}}, false, 0, "one point"},
        {{{5, 5}}, true, 0, "one point, last pixel"},
        {{{5, 5}, {5, 5}}, false, 0, "zero length"},
        {{{5, 5}, {5, 5}}, true, 1, "zero length, last pixel"},
        {{{2, 5}, {9, 5}}, true, 8, "last pixel drawn"},
        {{{2, 5}, {9, 5}, {9, 9}}, false, 11, "polyline"},
        {{{2.4, 5.6}, {8.6, 5.4}}, false, 7, "fractional points round"},
    };
    for (const Case& c : cases) {
        Surface s(12, 12, 32, R2_XORPEN);
        StrokeStyle st = cosmetic();
        st.last_pixel = c.last;
        stroke(s, c.pts, st);
        EXPECT_EQ(painted(s).size(), c.want) << c.name;
    }
}

// Pixels along a path, in drawing order, for the pattern checks.
static std::vector<std::pair<int, int>> path_pixels(const std::vector<PointD>& pts)
{
    std::vector<std::pair<int, int>> r;
    // A vertex enters the list once, as the start of the segment that follows it, and the path's
    // last point is left out. Writing i + 1 < size() also handles an empty path, where size() - 1
    // would wrap around.
    for (size_t i = 0; i + 1 < pts.size(); i++)
        for (const POINT& p : rref::line_pixels({LONG(pts[i].x), LONG(pts[i].y)}, {LONG(pts[i + 1].x), LONG(pts[i + 1].y)}))
            r.push_back({p.x, p.y});
    return r;
}

TEST(RasterCosmetic, DashPatternsRunOnAcrossVertices) {
    struct Case { int dash; std::vector<int> on_off; const char* name; };
    const Case cases[] = {
        {PS_DASH, {18, 6}, "dash"},
        {PS_DOT, {3, 3}, "dot"},
        {PS_DASHDOT, {9, 6, 3, 6}, "dash dot"},
        {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}, "dash dot dot"},
        {PS_ALTERNATE, {1, 1}, "alternate"},
    };
    // Across a corner and back: the pattern must not restart at vertices.
    const std::vector<PointD> path = {{2, 3}, {70, 3}, {70, 40}, {10, 45}};
    const auto order = path_pixels(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(80, 50, 8, R2_COPYPEN);
        stroke(s, path, cosmetic(c.dash));
        int period = 0;
        for (int v : c.on_off)
            period += v;
        for (size_t i = 0; i < order.size(); i++) {
            // Takes run lengths off pos until it falls inside a run; pos starts below the period,
            // so k stays in range. For dash dot, i=40 gives 16, less 9 is 7, less 6 is 1, inside
            // run 2, which is even and so on.
            int pos = static_cast<int>(i % period), k = 0;
            while (pos >= c.on_off[k])
                pos -= c.on_off[k++];
            const bool on = k % 2 == 0;
            ASSERT_EQ(s.at(order[i].first, order[i].second) != 0, on) << "pixel " << i << " of the path";
        }
    }
}

TEST(RasterCosmetic, UserStyleOddCountSwapsOnAndOff) {
    StrokeStyle st = cosmetic(PS_USERSTYLE);
    st.user = {4, 2, 1};   // 4 on, 2 off, 1 on, then 4 off, 2 on, 1 off
    Surface s(40, 3, 8, R2_COPYPEN);
    stroke(s, {{0, 1}, {40, 1}}, st);
    // The three lengths sum to 7, but the on and off roles repeat only after 14 pixels. The string
    // holds two such rounds, and the loop stops at its terminator, x=28.
    const char* want = "1111001000011011110010000110";
    for (int x = 0; want[x]; x++)
        EXPECT_EQ(s.at(x, 1) != 0, want[x] == '1') << "x=" << x;
}

TEST(RasterCosmetic, GapPaintFillsTheOffPixels) {
    StrokeStyle st = cosmetic(PS_DOT);
    const Paint bg = Paint::solid(0x00FFFFFF);
    // The style holds a pointer, so bg must outlive the stroke call. Without a gap paint, the off
    // pixels keep what was there, as the dash pattern test expects.
    st.gap = &bg;
    Surface s(12, 3, 32, R2_COPYPEN);
    stroke(s, {{0, 1}, {12, 1}}, st);
    for (int x = 0; x < 12; x++)
        EXPECT_EQ(s.at(x, 1), (x % 6) < 3 ? kInk : 0x00FFFFFFu) << "x=" << x;
}

TEST(RasterCosmetic, HugeLinesDrawOnlyTheirVisiblePart) {
    Surface s(50, 20, 32, R2_COPYPEN);
    stroke(s, {{-1e15, 7}, {1e15, 7}}, cosmetic());
    stroke(s, {{-3e9, -3e9}, {3e9, 3e9}}, cosmetic(PS_DOT));
    int dots = 0;
    for (const auto& [x, y] : painted(s)) {
        EXPECT_TRUE(y == 7 || x == y) << x << "," << y;
        dots += y != 7;
    }
    for (int x = 0; x < 50; x++)
        EXPECT_EQ(s.at(x, 7), kInk) << x;
    // Twenty pixels of the diagonal are visible, (0,0) to (19,19). At three on and three off, 9 to
    // 11 of them are painted depending on the phase, and (7,7) is not counted because it lies on
    // the solid row, which can lower the count to 8.
    EXPECT_GE(dots, 8);
    EXPECT_LE(dots, 12);
}

// }====

// {==== geometric

TEST(RasterGeometric, HorizontalCapsCoverTheirBoxes) {
    struct Case { double width; int cap; RECT box; const char* name; };
    // A pixel is covered when its integer point lies between the edges, half a width either side
    // of the line: width 3 at y=10 spans 8.5 to 11.5, rows 9 to 11. Width 4 spans 8 to 12, where
    // row 8 counts and row 12 does not. A square cap of width 5 stretches x to 7.5 and 22.5,
    // columns 8 to 22.
    const Case cases[] = {
        {3, PS_ENDCAP_FLAT,   {10, 9, 20, 12}, "flat, width 3: three rows, the line's length"},
        {4, PS_ENDCAP_FLAT,   {10, 8, 20, 12}, "flat, width 4"},
        {3, PS_ENDCAP_SQUARE, {9, 9, 22, 12},  "square, width 3: half a width longer each end"},
        {5, PS_ENDCAP_SQUARE, {8, 8, 23, 13},  "square, width 5"},
        {5, PS_ENDCAP_ROUND,  {8, 8, 23, 13},  "round, width 5"},
    };
    for (const Case& c : cases) {
        Surface s(32, 24, 32, R2_COPYPEN);
        stroke(s, {{10, 10}, {20, 10}}, geometric(c.width, c.cap, PS_JOIN_BEVEL));
        const RECT r = rref::painted_box(s, 0);
        EXPECT_TRUE(box_is(r, c.box.left, c.box.top, c.box.right, c.box.bottom))
            << c.name << ": got " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        const size_t full = static_cast<size_t>((c.box.right - c.box.left) * (c.box.bottom - c.box.top));
        // Round caps cut the corners of their box; the others fill it.
        if (c.cap == PS_ENDCAP_ROUND) {
            // The corner (8,8) is 2.83 from the line's end at (10,10), beyond the radius of 2.5,
            // while (8,10) is 2 away and inside.
            EXPECT_LT(painted(s).size(), full) << c.name;
            EXPECT_EQ(s.at(8, 8), 0u) << c.name;
            EXPECT_EQ(s.at(8, 10), kInk) << c.name;
        } else {
            EXPECT_EQ(painted(s).size(), full) << c.name;
        }
    }
}

TEST(RasterGeometric, JoinsShapeTheOuterCorner) {
    // An L turning at (30, 30), width 8: the miter's corner reaches (34, 34),
    // a round join stays within 4 of the vertex, a bevel cuts at x + y = 64.
    struct Case { int join; bool p33_33, p33_32, p31_32; };
    // (33,33) is 4.24 from the vertex, so only the miter reaches it. (33,32) is 3.61 away, inside
    // the round join, but its sum of 65 is beyond the bevel. (31,32) sums to 63 and lies inside
    // all three.
    const Case cases[] = {
        {PS_JOIN_MITER, true, true, true},
        {PS_JOIN_ROUND, false, true, true},
        {PS_JOIN_BEVEL, false, false, true},
    };
    for (const Case& c : cases) {
        Surface s(48, 48, 32, R2_COPYPEN);
        stroke(s, {{10, 30}, {30, 30}, {30, 10}}, geometric(8, PS_ENDCAP_FLAT, c.join));
        SCOPED_TRACE(testing::Message() << "join " << c.join);
        EXPECT_EQ(s.at(33, 33) != 0, c.p33_33);
        EXPECT_EQ(s.at(33, 32) != 0, c.p33_32);
        EXPECT_EQ(s.at(31, 32) != 0, c.p31_32);
        EXPECT_EQ(s.at(29, 29), kInk) << "inner corner";
        EXPECT_EQ(s.at(20, 20), 0u) << "inside the L";
    }
}

TEST(RasterGeometric, MiterLimitFallsBackToBevel) {
    // Turning back at a 10 degree angle: the miter would be 11.5 widths long,
    // past the limit of 10. At 60 degrees it is 2 widths and kept.
    auto tip_painted = [](double half_angle_deg) {
        const double a = half_angle_deg * M_PI / 180, len = 60;
        Surface s(140, 60, 8, R2_COPYPEN);
        const PointD v = {100, 30};
        stroke(s, {{v.x - len * std::cos(a), v.y - len * std::sin(a)}, v,
                   {v.x - len * std::cos(a), v.y + len * std::sin(a)}},
               geometric(4, PS_ENDCAP_FLAT, PS_JOIN_MITER));
        // Past the vertex along the bisector, inside the miter's reach.
        const double reach = 2 / std::sin(a);
        return s.at(static_cast<int>(v.x + std::min(reach, 30.0) - 2), 30) != 0;
    };
    EXPECT_FALSE(tip_painted(5));
    EXPECT_TRUE(tip_painted(30));
}

TEST(RasterGeometric, ZeroLengthSegmentIsADotUnderRoundAndSquareCaps) {
    struct Case { int cap; size_t min_px, max_px; bool corner; };
    // The box runs from 8 to 12 on both axes. An exact disc of radius 2.5 loses only its four
    // corners, which leaves 21 of 25 pixels, so (8,8) tells the disc from the square.
    const Case cases[] = {
        {PS_ENDCAP_ROUND, 15, 25, false},   // a disc of diameter 5: about 20 pixels
        {PS_ENDCAP_SQUARE, 25, 25, true},   // a 5 x 5 square
        {PS_ENDCAP_FLAT, 0, 0, false},
    };
    for (const Case& c : cases) {
        Surface s(20, 20, 32, R2_COPYPEN);
        stroke(s, {{10, 10}, {10, 10}}, geometric(5, c.cap, PS_JOIN_ROUND));
        const size_t n = painted(s).size();
        EXPECT_GE(n, c.min_px) << "cap " << c.cap;
        EXPECT_LE(n, c.max_px) << "cap " << c.cap;
        EXPECT_EQ(s.at(8, 8) != 0, c.corner) << "cap " << c.cap;
        if (c.max_px) {
            EXPECT_EQ(s.at(10, 10), kInk);
        }
    }
    // One point makes no segment, unlike the two equal points above, so even a round cap has
    // nothing to sit on.
    Surface one(20, 20, 32, R2_COPYPEN);
    stroke(one, {{10, 10}}, geometric(5, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
    EXPECT_TRUE(painted(one).empty()) << "a one-point polyline draws nothing";
}

// Strokes whose pieces overlap (self-crossing, tight turns, caps over
// joins) paint each pixel once: XOR on black gives the same set as COPY.
TEST(RasterGeometric, OverlapsArePaintedOnce) {
    const int caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    const int joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
    for (uint32_t seed = 1; seed <= 40; seed++) {
        std::mt19937 rng(seed);
        std::vector<PointD> pts;
        const int n = 2 + static_cast<int>(rng() % 6);
        for (int i = 0; i < n; i++)
            pts.push_back({double(rng() % 400) / 10, double(rng() % 400) / 10});
        // Cap and join come from seed % 3 and seed / 3 % 3, so nine seeds in a row cover all nine
        // pairs and 40 seeds meet each at least four times. The width runs from 1 to 8.9.
        StrokeStyle st = geometric(1 + double(rng() % 80) / 10, caps[seed % 3], joins[(seed / 3) % 3],
                                   seed % 4 == 0 ? PS_DASHDOT : PS_SOLID);
        const bool closed = seed % 5 == 0;
        Surface copy(40, 40, 32, R2_COPYPEN), xored(40, 40, 32, R2_XORPEN);
        stroke(copy, pts, st, closed);
        stroke(xored, pts, st, closed);
        ASSERT_EQ(rref::first_difference(copy.bm, xored.bm), "")
            << "seed=" << seed << " width=" << st.width << " cap=" << st.cap << " join=" << st.join;
    }
}

TEST(RasterGeometric, DashesScaleWithTheWidth) {
    Surface s(60, 10, 8, R2_COPYPEN);
    // Geometric dashes are measured in widths: three on and one off make 6 and 2 pixels at width
    // 2, where the cosmetic PS_DASH runs 18 and 6 pixels.
    stroke(s, {{0, 5}, {60, 5}}, geometric(2, PS_ENDCAP_FLAT, PS_JOIN_BEVEL, PS_DASH));
    // 6 on, 2 off
    for (int x = 0; x < 60; x++)
        EXPECT_EQ(s.at(x, 5) != 0, x % 8 < 6) << "x=" << x;
}

TEST(RasterGeometric, UserDashesWithFlatAndRoundCaps) {
    // The engine's dotted lines: width 3, flat ends, dashes 1 on 5 off.
    StrokeStyle st = geometric(3, PS_ENDCAP_FLAT, PS_JOIN_BEVEL, PS_USERSTYLE);
    // User lengths are not multiplied by the width: the marks are 1 pixel long every 6, though the
    // line is 3 rows thick.
    st.user = {1, 5};
    Surface s(40, 10, 8, R2_COPYPEN);
    stroke(s, {{0, 5}, {40, 5}}, st);
    for (int x = 0; x < 40; x++)
        EXPECT_EQ(s.at(x, 5) != 0, x % 6 == 0) << "x=" << x;
    EXPECT_EQ(rref::painted_box(s, 0).bottom - rref::painted_box(s, 0).top, 3);

    // Zero-length dashes under round caps are dots.
    st = geometric(4, PS_ENDCAP_ROUND, PS_JOIN_ROUND, PS_USERSTYLE);
    // Each dot is two round caps of radius 2 back to back, at 5, 15, 25 and 35. The gap samples
    // lie 5 from the nearest centre.
    st.user = {0, 10};
    Surface d(45, 12, 8, R2_COPYPEN);
    stroke(d, {{5, 6}, {45, 6}}, st);
    for (int x : {5, 15, 25, 35})
        EXPECT_NE(d.at(x, 6), 0u) << "dot at " << x;
    for (int x : {10, 20, 30})
        EXPECT_EQ(d.at(x, 6), 0u) << "gap at " << x;
}

TEST(RasterGeometric, ClosedOutlineHasJoinsAllRound) {
    Surface s(24, 24, 32, R2_COPYPEN);
    // The outer edges lie 1 outside the path, at 4 and 16, so 15 is the last painted column and
    // row. Pixel (4,4) is covered only if the first vertex gets a join too; two flat ends meeting
    // there would leave it blank.
    stroke(s, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, geometric(2, PS_ENDCAP_FLAT, PS_JOIN_MITER), true);
    const RECT r = rref::painted_box(s, 0);
    EXPECT_TRUE(box_is(r, 4, 4, 16, 16)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    for (const auto& [x, y] : {std::pair{4, 4}, {15, 4}, {15, 15}, {4, 15}})
        EXPECT_EQ(s.at(x, y), kInk) << "corner " << x << "," << y;
    EXPECT_EQ(s.at(10, 10), 0u);
}

TEST(RasterGeometric, HugeDashedLineDrawsItsVisiblePart) {
    Surface s(64, 8, 8, R2_COPYPEN);
    stroke(s, {{-1e12, 4}, {1e12, 4}}, geometric(2, PS_ENDCAP_FLAT, PS_JOIN_ROUND, PS_DOT));
    int on = 0;
    for (int x = 0; x < 64; x++)
        on += s.at(x, 4) != 0;
    EXPECT_EQ(on, 32);
}

TEST(RasterGeometric, BadInputDrawsNothing) {
    // R2_NOT changes any pixel it writes, so a bad stroke that got through would show. Converting
    // NaN or infinity to an integer is undefined in C++, so such points must be rejected before
    // any rounding.
    Surface s(16, 16, 32, R2_NOT);
    const Bitmap before = s.bm;
    stroke(s, {{1, 1}, {NAN, 5}}, geometric(3, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
    stroke(s, {{1, 1}, {INFINITY, 5}}, cosmetic());
    stroke(s, {{1, 1}, {9, 9}}, geometric(NAN, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
    // Called directly because stroke() takes pointer and count from one vector and could not pair
    // a null pointer with a count of 4.
    raster_stroke(s.t, nullptr, 4, false, cosmetic(), Paint::solid(1));
    StrokeStyle zeros = geometric(2, PS_ENDCAP_FLAT, PS_JOIN_ROUND, PS_USERSTYLE);
    zeros.user = {0, 0};   // no period: drawn solid, not looped on forever
    // This line needs its own surface, since it must be drawn while s has to stay untouched.
    Surface z(16, 16, 8, R2_COPYPEN);
    stroke(z, {{0, 8}, {16, 8}}, zeros);
    EXPECT_EQ(rref::first_difference(s.bm, before), "");
    EXPECT_EQ(z.at(7, 8), kInk & 0xFF);
}

// }====

// Wide, dashed and cosmetic strokes under a clip of two rectangles: no pixel
// outside the clip changes, whatever the stroke (R2_NOT shows every write).
TEST(RasterStrokeClip, NothingOutsideTheClipChanges) {
    const std::vector<RECT> clip = {{4, 3, 20, 9}, {8, 9, 26, 17}};
    const int dashes[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOTDOT};
    for (uint32_t seed = 1; seed <= 60; seed++) {
        std::mt19937 rng(seed);
        std::vector<PointD> pts;
        for (int i = 0; i < 4; i++)
            pts.push_back({double(rng() % 500) / 10 - 10, double(rng() % 400) / 10 - 10});
        // The dash index follows the seed's parity: odd seeds make geometric strokes with PS_DASH
        // or PS_DASHDOTDOT, even seeds make cosmetic ones with PS_SOLID or PS_DOT. Changing either
        // modulus alters which styles meet the clip.
        StrokeStyle st = seed % 2 ? geometric(1 + seed % 7, PS_ENDCAP_SQUARE, PS_JOIN_MITER, dashes[seed % 4])
                                  : cosmetic(dashes[seed % 4]);
        Surface s(32, 24, seed % 3 == 0 ? 1 : 32, R2_NOT, seed, clip);
        const Bitmap before = s.bm;
        stroke(s, pts, st, seed % 5 == 0);
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 32; x++)
                if (!rref::in_clip(clip, x, y)) {
                    ASSERT_EQ(rref::get_px(s.bm, x, y), rref::get_px(before, x, y))
                        << "seed=" << seed << " pixel " << x << "," << y;
                }
    }
}
