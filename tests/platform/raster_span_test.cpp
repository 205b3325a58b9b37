// raster_span_test.cpp - raster operations, spans and rectangles against
// their truth tables and the per-pixel reference, in every pixel format.
#include "raster_reference.h"

#include <gtest/gtest.h>

#include <random>

using namespace plat;

namespace {

using Target = rref::Surface;

Paint random_pattern(std::mt19937& rng, int bpp)
{
    Paint p;
    p.pattern = true;
    for (auto& row : p.pat)
        for (auto& v : row)
            v = rng() & pixel_mask(bpp);
    // The cast comes before the subtraction because rng() is unsigned: a remainder of 0 must give
    // -9, not a huge positive number. The origin runs from -9 to 9, so negative offsets are tried
    // too.
    p.org_x = static_cast<int>(rng() % 19) - 9;
    p.org_y = static_cast<int>(rng() % 19) - 9;
    return p;
}

}  // namespace

TEST(RasterRop2, EachCodeFollowsItsTruthTable) {
    struct Case { int rop; uint32_t want; };
    // Each nibble holds all four pairs of destination and pen bit: the top nibbles 1010 and 0011
    // give (d, p) = (1,0), (0,0), (1,1), (0,1). No two codes can therefore share an expected byte.
    const uint32_t d = 0xA5, p = 0x3C;
    const Case cases[] = {
        { R2_BLACK,       0x00 },
        { R2_NOTMERGEPEN, 0x42 },   // ~(p | d)
        { R2_MASKNOTPEN,  0x81 },   // ~p & d
        { R2_NOTCOPYPEN,  0xC3 },   // ~p
        { R2_MASKPENNOT,  0x18 },   // p & ~d
        { R2_NOT,         0x5A },   // ~d
        { R2_XORPEN,      0x99 },   // p ^ d
        { R2_NOTMASKPEN,  0xDB },   // ~(p & d)
        { R2_MASKPEN,     0x24 },   // p & d
        { R2_NOTXORPEN,   0x66 },   // ~(p ^ d)
        { R2_NOP,         0xA5 },   // d
        { R2_MERGENOTPEN, 0xE7 },   // ~p | d
        { R2_COPYPEN,     0x3C },   // p
        { R2_MERGEPENNOT, 0x7E },   // p | ~d
        { R2_MERGEPEN,    0xBD },   // p | d
        { R2_WHITE,       0xFF },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rop=" << c.rop);
        EXPECT_EQ(apply_rop2(c.rop, d, p) & 0xFF, c.want);
        EXPECT_EQ(apply_rop2(c.rop, d, p), rref::rop2(c.rop, d, p));
    }
}

TEST(RasterRop2, UnknownCodeLeavesTheDestination) {
    // The valid codes run from R2_BLACK, 1, to R2_WHITE, 16, so 0 and 17 are the nearest values
    // outside.
    for (int rop : {0, -1, 17, 1000})
        EXPECT_EQ(apply_rop2(rop, 0x123456, 0xABCDEF), 0x123456u) << rop;
}

TEST(RasterRop3, NamedCodesFollowTheirFormulas) {
    // In each byte, bit i holds bit 2 of i in p, bit 1 in s and bit 0 in d, so all eight input
    // combinations occur: bit 6 reads p=1, s=1, d=0. The low byte of a result therefore spells out
    // the code's truth table, as s | d gives 0xEE for SRCPAINT.
    const uint32_t p = 0xF0F0F0F0, s = 0xCCCCCCCC, d = 0xAAAAAAAA;
    struct Case { DWORD rop; uint32_t want; const char* name; };
    const Case cases[] = {
        { SRCCOPY,     s,            "SRCCOPY" },
        { SRCPAINT,    s | d,        "SRCPAINT" },
        { SRCAND,      s & d,        "SRCAND" },
        { SRCINVERT,   s ^ d,        "SRCINVERT" },
        { SRCERASE,    s & ~d,       "SRCERASE" },
        { NOTSRCCOPY,  ~s,           "NOTSRCCOPY" },
        { NOTSRCERASE, ~(s | d),     "NOTSRCERASE" },
        { MERGECOPY,   p & s,        "MERGECOPY" },
        { MERGEPAINT,  ~s | d,       "MERGEPAINT" },
        { PATCOPY,     p,            "PATCOPY" },
        { PATPAINT,    p | ~s | d,   "PATPAINT" },
        { PATINVERT,   p ^ d,        "PATINVERT" },
        { DSTINVERT,   ~d,           "DSTINVERT" },
        { BLACKNESS,   0u,           "BLACKNESS" },
        { WHITENESS,   0xFFFFFFFFu,  "WHITENESS" },
        { 0x00A000C9u, p & d,        "DPa" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(apply_rop3(c.rop, d, s, p), c.want);
        // On the canonical operands the result is the truth-table byte itself.
        EXPECT_EQ(apply_rop3(c.rop, d, s, p) & 0xFF, (c.rop >> 16) & 0xFF);
    }
}

TEST(RasterRop3, RandomCodesMatchTheTruthTable) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; i++) {
        // The truth table sits in bits 16 to 23 and the low word is random, so most codes drawn
        // are not named ones. 2000 draws give each of the 256 tables about eight tries.
        const DWORD rop = (rng() & 0xFF) << 16 | (rng() & 0xFFFF);
        const uint32_t d = rng(), s = rng(), p = rng();
        ASSERT_EQ(apply_rop3(rop, d, s, p), rref::rop3(rop, d, s, p))
            << "case " << i << " rop=" << std::hex << rop << " d=" << d << " s=" << s << " p=" << p;
    }
}

// Random spans and rectangles, every format, every ROP2, solid and pattern
// paints, under one clip rectangle and under several: equal to the
// reference everywhere.
TEST(RasterSpan, MatchesReferenceInEveryFormatAndRop) {
    // On the 37 x 19 surface the bands close rows 0, 1 and 9 to 11, open x 3 to 16 and 20 to 29 on
    // rows 2 to 8, and open the full width from row 12 down. A span can thus be dropped, cut in
    // two or left whole.
    const std::vector<RECT> clips[] = {
        {},                                                   // whole bitmap
        {{3, 2, 17, 9}, {20, 2, 30, 9}, {0, 12, 37, 19}},     // bands
    };
    for (int bpp : {1, 8, 32})
        for (int rop = R2_BLACK; rop <= R2_WHITE; rop++)
            for (int pat = 0; pat < 2; pat++)
                for (int ci = 0; ci < 2; ci++) {
                    // Unique for each combination and never 0, which would give an all-zero
                    // bitmap. With bpp 8, rop 13, pattern 1 and clip 0 it is 8000 + 130 + 2 + 0 +
                    // 1 = 8133.
                    const uint32_t seed = static_cast<uint32_t>(bpp * 1000 + rop * 10 + pat * 2 + ci + 1);
                    SCOPED_TRACE(testing::Message() << "seed=" << seed << " bpp=" << bpp << " rop=" << rop
                                                    << " pattern=" << pat << " clip=" << ci);
                    std::mt19937 rng(seed);
                    Target fast(37, 19, bpp, rop, seed, clips[ci]);
                    Target ref(fast);
                    for (int k = 0; k < 12; k++) {
                        Paint p = pat ? random_pattern(rng, bpp) : Paint::solid(rng() & pixel_mask(bpp));
                        // x runs from -6 to 43 on a width of 37 and y from -4 to 22 on a height of
                        // 19, so primitives cross every side. x1 may also be at or left of x0; the
                        // reference loop then plots nothing and the fast code must agree.
                        const int x0 = static_cast<int>(rng() % 50) - 6, x1 = static_cast<int>(rng() % 50) - 6;
                        const int y0 = static_cast<int>(rng() % 27) - 4, y1 = static_cast<int>(rng() % 27) - 4;
                        if (k % 2) {
                            raster_span(fast.t, y0, x0, x1, p);
                            for (int x = x0; x < x1; x++)
                                rref::plot(ref.t, p, x, y0);
                        } else {
                            const RECT r = {x0, y0, x1, y1};
                            raster_fill_rect(fast.t, r, p);
                            rref::fill_rect(ref.t, r, p);
                        }
                        ASSERT_EQ(rref::first_difference(fast.bm, ref.bm), "") << "after primitive " << k;
                    }
                }
}

// Every span on a small bitmap under a clip of two rectangles: pixels
// outside the clip never change, pixels inside change exactly when the
// span covers them (R2_NOT changes every pixel it writes).
TEST(RasterSpan, ClipIsExactForEverySpan) {
    const std::vector<RECT> clip = {{2, 1, 6, 4}, {1, 4, 9, 6}};
    for (int bpp : {1, 8, 32})
        for (int y = -1; y <= 7; y++)
            for (int x0 = -2; x0 <= 11; x0++)
                for (int x1 = x0; x1 <= 11; x1++) {
                    // All 105 pairs with x0 <= x1 are tried on nine rows in three formats,
                    // including zero-length spans and rows -1 and 7 just off the bitmap. A fresh
                    // surface each time keeps one inversion from undoing another.
                    Target t(10, 7, bpp, R2_NOT, 99, clip);
                    const Bitmap before = t.bm;
                    raster_span(t.t, y, x0, x1, Paint::solid(0));
                    for (int py = 0; py < 7; py++)
                        for (int px = 0; px < 10; px++) {
                            // For y=4 and x 0 to 3, pixels 1 and 2 must change: the second
                            // rectangle starts at x=1, and 3 is the excluded end.
                            const bool want = py == y && px >= x0 && px < x1 && rref::in_clip(clip, px, py);
                            const bool changed = rref::get_px(t.bm, px, py) != rref::get_px(before, px, py);
                            ASSERT_EQ(changed, want) << "bpp=" << bpp << " span y=" << y << " [" << x0 << ","
                                                     << x1 << ") pixel " << px << "," << py;
                        }
                }
}

TEST(RasterRect, RightAndBottomEdgesAreExclusive) {
    for (int bpp : {1, 8, 32}) {
        Target t(12, 12, bpp, R2_COPYPEN);
        raster_fill_rect(t.t, RECT{2, 3, 7, 9}, Paint::solid(1));
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 12; x++)
                EXPECT_EQ(rref::get_px(t.bm, x, y), (x >= 2 && x < 7 && y >= 3 && y < 9) ? 1u : 0u)
                    << "bpp=" << bpp << " " << x << "," << y;
    }
}

TEST(RasterRect, EmptyAndInvertedRectanglesDrawNothing) {
    Target t(8, 8, 32, R2_NOT);
    // These have no width, no height, and both axes inverted. {6,6,2,2} must count as empty and
    // not be reordered into {2,2,6,6}.
    for (const RECT& r : {RECT{3, 3, 3, 6}, RECT{3, 3, 6, 3}, RECT{6, 6, 2, 2}})
        raster_fill_rect(t.t, r, Paint::solid(0));
    EXPECT_EQ(rref::first_difference(t.bm, rref::make_bitmap(8, 8, 32)), "");
}

TEST(RasterSpan, CopyPenOn32BitsClearsTheUnusedByte) {
    Target t(4, 1, 32, R2_NOT);
    // Inverting a zero pixel gives 0xFFFFFFFF, yet the stored value must be 0x00FFFFFF, so the top
    // byte has to be cleared when the pixel is written.
    raster_span(t.t, 0, 0, 4, Paint::solid(0));
    EXPECT_EQ(rref::get_px(t.bm, 2, 0), 0x00FFFFFFu);
}

TEST(RasterSpan, UnusableTargetsDrawNothing) {
    Bitmap bm = rref::make_bitmap(8, 8, 32, 5);
    const Bitmap before = bm;
    std::vector<RECT> clip = {{0, 0, 8, 8}};
    std::vector<RECT> none;
    std::vector<RECT> outside = {{20, 20, 30, 30}};
    RasterTarget t;
    t.bm = nullptr;
    t.clip = &clip;
    raster_fill_rect(t, RECT{0, 0, 8, 8}, Paint::solid(1));   // no bitmap
    t.bm = &bm;
    t.clip = nullptr;
    raster_fill_rect(t, RECT{0, 0, 8, 8}, Paint::solid(1));   // no clip list
    t.clip = &none;
    raster_fill_rect(t, RECT{0, 0, 8, 8}, Paint::solid(1));   // empty clip
    t.clip = &outside;
    // The rectangle does overlap this clip, so only a check against the 8 x 8 bitmap itself
    // prevents writes past its end.
    raster_fill_rect(t, RECT{0, 0, 40, 40}, Paint::solid(1)); // clip beyond the bitmap
    EXPECT_EQ(rref::first_difference(bm, before), "");

    Bitmap shortbits = bm;   // fewer bytes than its size claims
    // 64 pixels of 4 bytes need 256 bytes, while width and height still claim 8 x 8. The call must
    // notice the shortage before it writes, and must not grow the vector.
    shortbits.bits.resize(10);
    t.bm = &shortbits;
    t.clip = &clip;
    raster_fill_rect(t, RECT{0, 0, 8, 8}, Paint::solid(1));
    EXPECT_EQ(shortbits.bits.size(), 10u);
}
