// raster_integer_test.cpp - the exact integer paths for small cells and
// solid cosmetic outlines (raster_polygons, and the same points through
// raster_fill_polygons and raster_stroke) against the per-pixel reference,
// bottom-up surfaces, and polygons whose device points leave the POINT range.
#include "platform/gdi.h"
#include "raster_reference.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

using namespace plat;
using rref::Surface;

namespace {

std::vector<PointD> as_double(const std::vector<POINT>& pts)
{
    std::vector<PointD> d;
    for (const POINT& p : pts)
        d.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    return d;
}

// The reference picture of what raster_polygons draws: the fill of all
// polygons, then each one's closed cosmetic outline.
void reference_polygons(Surface& s, const std::vector<POINT>& pts, const std::vector<int>& counts, int mode,
                        const Paint* fill, const Paint* ink)
{
    const std::vector<PointD> d = as_double(pts);
    if (fill)
        rref::fill_polygons(s.t, d.data(), counts.data(), static_cast<int>(counts.size()), mode, *fill);
    if (!ink)
        return;
    size_t at = 0;
    for (int n : counts) {
        for (int i = 0; n >= 2 && i < n; i++)
            for (const POINT& q : rref::line_pixels(pts[at + i], pts[at + (i + 1) % n]))
                rref::plot(s.t, *ink, q.x, q.y);
        at += n;
    }
}

// A seeded scene of chart-like cells: mostly small integer polygons inside
// the surface, some over its edges or the clip's, a few bigger and
// non-convex ones, now and then two polygons at once.
struct Scene {
    std::vector<POINT> pts;
    std::vector<int>   counts;
    int                mode;
};

Scene random_scene(std::mt19937& rng, int w, int h)
{
    Scene s;
    const int polys = rng() % 6 == 0 ? 2 : 1;
    for (int k = 0; k < polys; k++) {
        const int n = 3 + static_cast<int>(rng() % (rng() % 4 == 0 ? 8 : 3));
        const int size = rng() % 5 == 0 ? 20 : 2 + static_cast<int>(rng() % 6);
        const int cx = static_cast<int>(rng() % (w + 8)) - 4, cy = static_cast<int>(rng() % (h + 8)) - 4;
        for (int i = 0; i < n; i++)
            s.pts.push_back({cx + static_cast<int>(rng() % (2 * size + 1)) - size,
                             cy + static_cast<int>(rng() % (2 * size + 1)) - size});
        s.counts.push_back(n);
    }
    s.mode = rng() % 2 ? WINDING : ALTERNATE;
    return s;
}

}  // namespace

// Fill and outline together, the fill alone and the outline alone, on every
// format under copy and XOR (double painting shows), with no clip, one inner
// clip rectangle (the fast paths' case) and bands (the general one).
TEST(RasterIntegerPath, CellsMatchReference) {
    const std::vector<std::vector<RECT>> clips = {{}, {{3, 2, 35, 27}}, {{0, 0, 40, 12}, {5, 12, 33, 30}}};
    for (uint32_t seed = 1; seed <= 600; seed++) {
        std::mt19937 rng(seed);
        const int bpp = seed % 5 == 0 ? 1 : seed % 5 == 1 ? 8 : 32;
        const int rop = seed % 3 == 0 ? R2_XORPEN : seed % 3 == 1 ? R2_COPYPEN : R2_MERGEPEN;
        const std::vector<RECT>& clip = clips[seed % clips.size()];
        const Paint brush = Paint::solid(0x5A3C96 & pixel_mask(bpp));
        const Paint ink = Paint::solid(0xA5C369 & pixel_mask(bpp));
        const int parts = (seed / 7) % 3;   // 0 both, 1 fill only, 2 outline only
        const Paint* fill = parts == 2 ? nullptr : &brush;
        const Paint* line = parts == 1 ? nullptr : &ink;
        const StrokeStyle pen;   // cosmetic, solid
        Surface fast(40, 30, bpp, rop, seed, clip);
        Surface split(fast), ref(fast);
        for (int shape = 0; shape < 8; shape++) {
            const Scene sc = random_scene(rng, 40, 30);
            const int polys = static_cast<int>(sc.counts.size());
            raster_polygons(fast.t, sc.pts.data(), sc.counts.data(), polys, sc.mode, fill, line ? &pen : nullptr,
                            line);
            const std::vector<PointD> d = as_double(sc.pts);
            if (fill)
                raster_fill_polygons(split.t, d.data(), sc.counts.data(), polys, sc.mode, *fill);
            for (int k = 0, at = 0; line && k < polys; at += sc.counts[k], k++)
                raster_stroke(split.t, d.data() + at, sc.counts[k], true, pen, *line);
            reference_polygons(ref, sc.pts, sc.counts, sc.mode, fill, line);
            const std::string id = "seed=" + std::to_string(seed) + " bpp=" + std::to_string(bpp) +
                                   " rop=" + std::to_string(rop) + " clip=" + std::to_string(seed % clips.size()) +
                                   " parts=" + std::to_string(parts) + " shape " + std::to_string(shape) + " " +
                                   rref::describe(sc.pts, sc.counts);
            ASSERT_EQ(rref::first_difference(fast.bm, ref.bm), "") << "raster_polygons " << id;
            ASSERT_EQ(rref::first_difference(split.bm, ref.bm), "") << "fill and stroke " << id;
        }
    }
}

// A cosmetic line runs between its points rounded to pixels (halves up),
// so points off the grid, halves included, take the same integer walk.
TEST(RasterIntegerPath, OffGridOutlinesMatchReference) {
    const StrokeStyle pen;
    const Paint ink = Paint::solid(0x00C0FFEE);
    for (uint32_t seed = 1; seed <= 200; seed++) {
        std::mt19937 rng(seed);
        const int n = 2 + static_cast<int>(rng() % 5);
        const bool closed = seed % 2 == 0;
        std::vector<PointD> pts;
        std::vector<POINT> rounded;
        for (int i = 0; i < n; i++) {
            const double x = static_cast<double>(rng() % 160) / 4 - 1, y = static_cast<double>(rng() % 120) / 4 - 1;
            pts.push_back({x, y});
            rounded.push_back({static_cast<LONG>(std::floor(x + 0.5)), static_cast<LONG>(std::floor(y + 0.5))});
        }
        Surface fast(40, 30, seed % 3 == 0 ? 8 : 32, R2_XORPEN, seed), ref(fast);
        raster_stroke(fast.t, pts.data(), n, closed, pen, ink);
        for (int i = 0; i + 1 < n || (closed && i < n); i++)
            for (const POINT& q : rref::line_pixels(rounded[i], rounded[(i + 1) % n]))
                rref::plot(ref.t, ink, q.x, q.y);
        ASSERT_EQ(rref::first_difference(fast.bm, ref.bm), "")
            << "seed=" << seed << " closed=" << closed << " " << rref::describe(pts, {n});
    }
}

// A dashed, geometric or pattern-painted outline leaves the integer path
// but still draws as raster_stroke does.
TEST(RasterIntegerPath, OtherPensAndPaintsDrawAsTheGeneralPath) {
    StrokeStyle dashed;
    dashed.dash = PS_DOT;
    StrokeStyle wide;
    wide.geometric = true;
    wide.width = 3;
    Paint pattern;
    pattern.pattern = true;
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++)
            pattern.pat[r][c] = (r + c) % 3 ? 0x102030 : 0xF0E0D0;
    const Paint solid = Paint::solid(0x00FF8040);
    struct Case { const char* name; StrokeStyle pen; const Paint* ink; };
    const Case cases[] = {
        {"dotted", dashed, &solid},
        {"geometric", wide, &solid},
        {"pattern ink", StrokeStyle{}, &pattern},
    };
    const std::vector<POINT> pts = {{4, 3}, {30, 6}, {26, 22}, {6, 18}};
    const std::vector<int> counts = {4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface fast(40, 30, 32, R2_XORPEN, 7), split(fast);
        raster_polygons(fast.t, pts.data(), counts.data(), 1, ALTERNATE, &pattern, &c.pen, c.ink);
        const std::vector<PointD> d = as_double(pts);
        raster_fill_polygons(split.t, d.data(), counts.data(), 1, ALTERNATE, pattern);
        raster_stroke(split.t, d.data(), 4, true, c.pen, *c.ink);
        EXPECT_EQ(rref::first_difference(fast.bm, split.bm), "");
    }
}

TEST(RasterIntegerPath, BadArgumentsDrawNothing) {
    const std::vector<POINT> pts = {{4, 3}, {30, 6}, {26, 22}};
    const int three = 3, negative = -1;
    const Paint p = Paint::solid(0x00FFFFFF);
    const StrokeStyle pen;
    Surface s(40, 30, 32, R2_COPYPEN);
    raster_polygons(s.t, nullptr, &three, 1, ALTERNATE, &p, &pen, &p);
    raster_polygons(s.t, pts.data(), nullptr, 1, ALTERNATE, &p, &pen, &p);
    raster_polygons(s.t, pts.data(), &three, 0, ALTERNATE, &p, &pen, &p);
    raster_polygons(s.t, pts.data(), &negative, 1, ALTERNATE, &p, &pen, &p);
    raster_polygons(s.t, pts.data(), &three, 1, ALTERNATE, &p, &pen, nullptr);   // a pen without ink
    raster_polygons(s.t, pts.data(), &three, 1, ALTERNATE, nullptr, nullptr, nullptr);
    EXPECT_EQ(rref::painted_box(s, 0).right, 0);
}

// Rows of a bottom-up bitmap are stored last first; every path must find
// them through the bitmap's row order. The fast picture, read upside down in
// memory, is the reference's on a top-down bitmap.
TEST(RasterIntegerPath, BottomUpSurfacesDrawTheirOwnRows) {
    const StrokeStyle pen;
    const Paint brush = Paint::solid(0x00204080), ink = Paint::solid(0x00FFEE00);
    struct Case { const char* name; std::vector<POINT> pts; int bpp; };
    const Case cases[] = {
        {"cell inside", {{5, 3}, {11, 4}, {12, 9}, {4, 8}}, 32},
        {"cell inside, 8 bits", {{5, 3}, {11, 4}, {12, 9}, {4, 8}}, 8},
        {"over the edge", {{-6, 2}, {30, 5}, {20, 40}}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int h = 24, n = static_cast<int>(c.pts.size());
        Surface fast(32, h, c.bpp, R2_XORPEN), ref(fast);
        fast.bm.bottom_up = true;
        raster_polygons(fast.t, c.pts.data(), &n, 1, ALTERNATE, &brush, &pen, &ink);
        // Non-integer points take the clipped general paths.
        std::vector<PointD> shifted = as_double(c.pts);
        for (PointD& p : shifted)
            p.x += 0.25;
        raster_stroke(fast.t, shifted.data(), n, false, pen, ink);
        reference_polygons(ref, c.pts, {n}, ALTERNATE, &brush, &ink);
        for (int i = 0; i + 1 < n; i++) {
            const POINT a = {c.pts[i].x, c.pts[i].y}, b = {c.pts[i + 1].x, c.pts[i + 1].y};
            for (const POINT& q : rref::line_pixels(a, b))
                rref::plot(ref.t, ink, q.x, q.y);
        }
        for (int y = 0; y < h; y++)
            for (int x = 0; x < 32; x++)
                ASSERT_EQ(rref::get_px(fast.bm, x, h - 1 - y), rref::get_px(ref.bm, x, y)) << x << "," << y;
    }
}

// A logical point shifted past the range of POINT by the mapping still
// draws its visible part, as the same shape in device units does.
TEST(RasterIntegerPath, PolygonBeyondThePointRangeDrawsItsVisiblePart) {
    const int w = 40, h = 30;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ old_bm = SelectObject(dc, bm);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    SetViewportOrgEx(dc, 100, 0, nullptr);
    // Device x of the second vertex is INT_MAX + 100.
    const POINT pts[3] = {{-110, 0}, {INT_MAX, 0}, {-110, 20}};
    ASSERT_TRUE(Polygon(dc, pts, 3));

    Surface ref(w, h, 32, R2_COPYPEN);
    const PointD d[3] = {{-10, 0}, {static_cast<double>(INT_MAX) + 100, 0}, {-10, 20}};
    const int three = 3;
    rref::fill_polygons(ref.t, d, &three, 1, ALTERNATE, Paint::solid(0x0000FF));
    int painted = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const COLORREF want = rref::get_px(ref.bm, x, y) ? RGB(0, 0, 255) : RGB(0, 0, 0);
            ASSERT_EQ(GetPixel(dc, x - 100, y), want) << x << "," << y;
            painted += want != 0;
        }
    EXPECT_GT(painted, 300);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_bm);
    DeleteObject(brush);
    DeleteObject(bm);
    DeleteDC(dc);
}
