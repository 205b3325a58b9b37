// gdi_blit_test.cpp - PatBlt, BitBlt, StretchBlt, FillRect, FrameRect,
// pattern brushes, pixels and the monochrome conversions.
#include "gdi_canvas.h"

#include <functional>

namespace {

// Reference: the truth table applied bit by bit.
uint32_t rop3_reference(DWORD rop, uint32_t d, uint32_t s, uint32_t p)
{
    uint32_t r = 0;
    // Covers the three colour bytes; the top byte of the result stays 0.
    for (int bit = 0; bit < 24; bit++) {
        // The pattern bit counts 4, the source bit 2 and the destination bit 1. With pattern 1,
        // source 0 and destination 1 the index is 5.
        int idx = (int)((p >> bit) & 1) << 2 | (int)((s >> bit) & 1) << 1 | (int)((d >> bit) & 1);
        // The table is the third byte of the code. For SRCCOPY it is 0xCC, binary 11001100, with
        // ones at 2, 3, 6 and 7, the indexes whose source bit is 1.
        r |= ((rop >> 16 >> idx) & 1u) << bit;
    }
    return r;
}

// Swaps red and blue, since a COLORREF keeps red in the low byte: 0xF0A05A becomes 0x5AA0F0. The
// raster codes work bit by bit, so the swap changes no result as long as D, S, P and the expected
// value all go through it.
COLORREF to_colorref(uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

COLORREF kRedish() { return RGB(200, 30, 40); }

TEST(GdiBlitRop3, EachCodeFollowsItsTruthTable) {
    // The red bytes F0, CC and AA run through all eight combinations of destination, source and
    // pattern bit, so one pixel tests a whole truth table and two different codes cannot give the
    // same colour. Keep this property when changing the values.
    const uint32_t D = 0xF0A05A, S = 0xCC33AA, P = 0xAA0FF0;   // 0x00RRGGBB
    struct Case { const char* name; DWORD rop; uint32_t want; };
    // The complement also sets the unused top byte, hence the masks with 0xFFFFFF.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, S},            {"SRCAND", SRCAND, S & D},
        {"SRCPAINT", SRCPAINT, S | D},      {"SRCINVERT", SRCINVERT, S ^ D},
        {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
        {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
        {"PATCOPY", PATCOPY, P},            {"DPa", 0x00A000C9, D & P},
        {"MERGECOPY", MERGECOPY, S & P},    {"PATINVERT", PATINVERT, P ^ D},
        {"BLACKNESS", BLACKNESS, 0},        {"WHITENESS", WHITENESS, 0xFFFFFF},
        {"SRCERASE", SRCERASE, S & ~D & 0xFFFFFF},
        {"MERGEPAINT", MERGEPAINT, (~S | D) & 0xFFFFFF},
        {"PATPAINT", PATPAINT, (P | ~S | D) & 0xFFFFFF},
    };
    GdiCanvas src(4, 4, 32, to_colorref(S));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each code, because the blit overwrites the destination value that the
        // next case needs.
        GdiCanvas dst(4, 4, 32, to_colorref(D));
        HBRUSH br = CreateSolidBrush(to_colorref(P));
        HGDIOBJ old = SelectObject(dst.dc, br);
        // Covers pixels 1 and 2 each way, which leaves a ring one pixel wide to show any write
        // outside.
        ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, c.rop));
        EXPECT_EQ(dst.at(1, 1), to_colorref(c.want));
        // The same blit is held against the written formula and the reference, so the named codes
        // also check the reference before the loop below relies on it.
        EXPECT_EQ(dst.at(2, 2), to_colorref(rop3_reference(c.rop, D, S, P)));
        EXPECT_EQ(dst.at(0, 0), to_colorref(D));   // outside the rectangle
        EXPECT_EQ(dst.at(3, 3), to_colorref(D));
        SelectObject(dst.dc, old);
        DeleteObject(br);
    }
    // every code, against the reference
    for (DWORD idx = 0; idx < 256; idx++) {
        // Only the table byte is set and the low word is 0, so the blit has to work from the table
        // alone.
        DWORD rop = idx << 16;
        GdiCanvas dst(2, 1, 32, to_colorref(D));
        HBRUSH br = CreateSolidBrush(to_colorref(P));
        HGDIOBJ old = SelectObject(dst.dc, br);
        BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, rop);
        ASSERT_EQ(dst.at(0, 0), to_colorref(rop3_reference(rop, D, S, P))) << "rop index " << idx;
        // The brush leaves the context before it is deleted.
        SelectObject(dst.dc, old);
        DeleteObject(br);
    }
}

TEST(GdiBlitRop3, PatBltNeedsNoSourceAndRefusesOne) {
    GdiCanvas c(10, 10, 32, RGB(0x10, 0x20, 0x30));
    HBRUSH br = CreateSolidBrush(RGB(0xF0, 0x0F, 0xFF));
    SelectObject(c.dc, br);
    ASSERT_TRUE(PatBlt(c.dc, 2, 2, 3, 3, 0x00A000C9));   // D and P
    // Channel by channel: 10 and F0 give 10, 20 and 0F give 00, 30 and FF give 30.
    EXPECT_EQ(c.at(2, 2), RGB(0x10, 0x00, 0x30));
    EXPECT_EQ(c.at(5, 5), RGB(0x10, 0x20, 0x30));
    // negative extents cover the rectangle to the left/above
    ASSERT_TRUE(PatBlt(c.dc, 10, 10, -2, -2, PATCOPY));
    // From 10 with extent -2 the fill covers 8 and 9, so (8, 8) is painted and (7, 7) is not.
    EXPECT_EQ(c.at(8, 8), RGB(0xF0, 0x0F, 0xFF));
    EXPECT_EQ(c.at(7, 7), RGB(0x10, 0x20, 0x30));
    // SRCCOPY depends on a source, which PatBlt does not have.
    EXPECT_FALSE(PatBlt(c.dc, 0, 0, 1, 1, SRCCOPY));
    EXPECT_FALSE(PatBlt(nullptr, 0, 0, 1, 1, PATCOPY));
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(c.dc, 0, 0, 10, 10, PATCOPY));   // a null brush paints nothing
    EXPECT_EQ(c.at(0, 0), RGB(0x10, 0x20, 0x30));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(br);
}

TEST(GdiBlitMono, ColourToMonoMarksTheSourceBackground) {
    GdiCanvas src(3, 1, 32, RGB(0, 0, 0));
    SetPixel(src.dc, 0, 0, RGB(10, 20, 30));
    SetPixel(src.dc, 1, 0, RGB(200, 200, 200));
    // White is lighter than the background colour used here, so a conversion by brightness would
    // set this pixel's bit.
    SetPixel(src.dc, 2, 0, RGB(255, 255, 255));
    // The colour that becomes 1 is read from the source context, so setting it on mono would have
    // no effect.
    SetBkColor(src.dc, RGB(10, 20, 30));
    GdiCanvas mono(3, 1, 1, RGB(0, 0, 0));
    ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 3, 1, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(mono.at(0, 0), RGB(255, 255, 255));   // equal to the background: 1
    EXPECT_EQ(mono.at(1, 0), RGB(0, 0, 0));         // any other colour: 0, even a light one
    EXPECT_EQ(mono.at(2, 0), RGB(0, 0, 0));
}

TEST(GdiBlitMono, MonoToColourPaintsTextAndBackgroundColours) {
    GdiCanvas mono(2, 1, 1, RGB(0, 0, 0));
    SetPixel(mono.dc, 1, 0, RGB(255, 255, 255));
    GdiCanvas dst(2, 1, 32);
    // In this direction the two colours come from the destination context, the opposite of the
    // conversion to monochrome.
    SetTextColor(dst.dc, RGB(200, 0, 0));
    SetBkColor(dst.dc, RGB(0, 0, 200));
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.at(0, 0), RGB(200, 0, 0));   // 0 bit: destination text colour
    EXPECT_EQ(dst.at(1, 0), RGB(0, 0, 200));   // 1 bit: destination background colour
}

TEST(GdiBlitStretch, StretchAndMirror) {
    GdiCanvas src(2, 2, 32);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc, 1, 0, RGB(0, 255, 0));
    SetPixel(src.dc, 0, 1, RGB(0, 0, 255));
    SetPixel(src.dc, 1, 1, RGB(0, 0, 0));
    GdiCanvas dst(8, 8, 32);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 2, 2, SRCCOPY));
    // Each source pixel grows to a 4 x 4 block, so the top left quarter is 16 red pixels.
    EXPECT_EQ(dst.count(RGB(255, 0, 0), 4, 4), 16);
    EXPECT_EQ(dst.at(7, 0), RGB(0, 255, 0));
    EXPECT_EQ(dst.at(0, 7), RGB(0, 0, 255));
    // a negative destination width mirrors horizontally
    GdiCanvas m(2, 2, 32);
    // From x = 2 with width -2 the target is still columns 0 and 1, but source column 0 lands in
    // column 1.
    ASSERT_TRUE(StretchBlt(m.dc, 2, 0, -2, 2, src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(m.at(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(m.at(1, 0), RGB(255, 0, 0));
    // shrinking under COLORONCOLOR keeps whole source pixels
    GdiCanvas s(1, 1, 32);
    // The default mode combines the pixels it drops, which could give a colour that is not in the
    // source.
    SetStretchBltMode(s.dc, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(s.dc, 0, 0, 1, 1, dst.dc, 0, 0, 8, 8, SRCCOPY));
    COLORREF got = s.at(0, 0);
    // Which of the four source colours survives is left open; 0 is the black one.
    EXPECT_TRUE(got == RGB(255, 0, 0) || got == RGB(0, 255, 0) || got == RGB(0, 0, 255) || got == 0) << std::hex << got;
    // overlapping copy within one bitmap reads the source before writing
    GdiCanvas o(4, 1, 32);
    SetPixel(o.dc, 0, 0, RGB(1, 1, 1));
    SetPixel(o.dc, 1, 0, RGB(2, 2, 2));
    // Source columns 0 and 1 go to 1 and 2. Copying in place from the left would overwrite column
    // 1 before it is read and leave (1, 1, 1) in column 2.
    ASSERT_TRUE(BitBlt(o.dc, 1, 0, 2, 1, o.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(o.at(1, 0), RGB(1, 1, 1));
    EXPECT_EQ(o.at(2, 0), RGB(2, 2, 2));
}

TEST(GdiFill, FillRectAndFrameRectEdges) {
    GdiCanvas c(10, 10, 32);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Four columns, 2 to 5, by five rows, 3 to 7.
    RECT r = {2, 3, 6, 8};
    ASSERT_TRUE(FillRect(c.dc, &r, red));
    EXPECT_EQ(c.count(RGB(255, 0, 0), 10, 10), 4 * 5);   // right and bottom exclusive
    EXPECT_EQ(c.at(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(c.at(5, 7), RGB(255, 0, 0));
    EXPECT_EQ(c.at(6, 7), RGB(255, 255, 255));
    EXPECT_EQ(c.at(5, 8), RGB(255, 255, 255));
    GdiCanvas f(10, 10, 32);
    ASSERT_TRUE(FrameRect(f.dc, &r, red));
    // The frame is one pixel wide: two rows of 4, plus the 3 remaining rows at each side, 14 in
    // all.
    EXPECT_EQ(f.count(RGB(255, 0, 0), 10, 10), 2 * 4 + 2 * 3);
    EXPECT_EQ(f.at(3, 4), RGB(255, 255, 255));
    EXPECT_EQ(f.at(5, 7), RGB(255, 0, 0));
    EXPECT_EQ(FillRect(c.dc, &r, nullptr), 0);
    EXPECT_EQ(FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(c.bm)), 0);   // wrong kind
    DeleteObject(red);
}

TEST(GdiFill, MonoPatternBrushUsesTextAndBackgroundColours) {
    // rows alternate 0xAA / 0x55: a checkerboard, bit 7 is x = 0
    const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // Rows of a monochrome bitmap are padded to 16 bits; the 8 pixels are in the low byte of each
    // WORD, which comes first in memory.
    HBITMAP pat = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH br = CreatePatternBrush(pat);
    DeleteObject(pat);   // the brush keeps its own copy
    ASSERT_NE(br, nullptr);
    struct Case { POINT org; COLORREF at00; };
    // An origin of (1, 0) moves the pattern by one column and swaps the colours at (0, 0); (8, 8)
    // is a whole tile and changes nothing.
    const Case cases[] = {{{0, 0}, RGB(0, 0, 255)}, {{1, 0}, RGB(255, 0, 0)}, {{8, 8}, RGB(0, 0, 255)}};
    for (const Case& k : cases) {
        GdiCanvas c(16, 16, 32);
        SetTextColor(c.dc, RGB(255, 0, 0));
        SetBkColor(c.dc, RGB(0, 0, 255));
        SetBrushOrgEx(c.dc, k.org.x, k.org.y, nullptr);
        RECT r = {0, 0, 16, 16};
        FillRect(c.dc, &r, br);
        SCOPED_TRACE(testing::Message() << "org " << k.org.x);
        EXPECT_EQ(c.at(0, 0), k.at00);   // bit 1 -> background colour
        EXPECT_NE(c.at(1, 0), k.at00);
        EXPECT_EQ(c.at(1, 1), k.at00);
        // Half of the 256 pixels, whatever the origin.
        EXPECT_EQ(c.count(RGB(255, 0, 0), 16, 16), 128);
    }
    DeleteObject(br);
}

TEST(GdiFill, ColourPatternBrushTilesFromTheBrushOrigin) {
    GdiCanvas tile(8, 8, 32, RGB(0, 0, 0));
    SetPixel(tile.dc, 0, 0, RGB(0, 255, 0));
    HBRUSH br = CreatePatternBrush(tile.bm);
    GdiCanvas c(20, 20, 32);
    SetBrushOrgEx(c.dc, 3, 2, nullptr);
    RECT r = {0, 0, 20, 20};
    FillRect(c.dc, &r, br);
    // From origin (3, 2) with a period of 8 the marked pixel falls on columns 3, 11 and 19 and
    // rows 2, 10 and 18: 3 x 3 marks.
    EXPECT_EQ(c.count(RGB(0, 255, 0), 20, 20), 9);
    EXPECT_EQ(c.at(3, 2), RGB(0, 255, 0));
    EXPECT_EQ(c.at(11, 10), RGB(0, 255, 0));
    EXPECT_EQ(c.at(4, 2), RGB(0, 0, 0));
    DeleteObject(br);
}

TEST(GdiPixels, GetAndSetPixelHonourBoundsAndClip) {
    GdiCanvas c(4, 4, 32);
    // The result is the colour really stored, which the monochrome case below depends on.
    EXPECT_EQ(SetPixel(c.dc, 1, 1, RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(9, 9, 9));
    const POINT outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 4}};
    for (POINT p : outside) {
        EXPECT_EQ(GetPixel(c.dc, p.x, p.y), CLR_INVALID);
        EXPECT_EQ(SetPixel(c.dc, p.x, p.y, 0), CLR_INVALID);
    }
    IntersectClipRect(c.dc, 0, 0, 2, 2);
    // The point is on the bitmap but outside the clip, so the clip alone makes this fail.
    EXPECT_EQ(SetPixel(c.dc, 3, 3, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    // on a monochrome bitmap a colour becomes black or white
    GdiCanvas m(2, 2, 1);
    EXPECT_EQ(SetPixel(m.dc, 0, 0, RGB(250, 240, 230)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(m.dc, 1, 0, RGB(20, 10, 40)), RGB(0, 0, 0));
}

TEST(GdiClip, BlitsStayInsideTheClip) {
    GdiCanvas c(10, 10, 32);
    // Both clip changes below are undone together by the one restore.
    SaveDC(c.dc);
    IntersectClipRect(c.dc, 2, 2, 5, 5);
    ExcludeClipRect(c.dc, 3, 3, 4, 4);
    PatBlt(c.dc, 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(c.at(3, 3), CLR_INVALID);   // in the hole: not visible
    // The clip has to go before the count, because GetPixel gives CLR_INVALID for points outside
    // it.
    RestoreDC(c.dc, -1);
    // The 3 x 3 clip has 9 pixels, less the one in the hole.
    EXPECT_EQ(c.count(RGB(0, 0, 0), 10, 10), 8);
    EXPECT_EQ(c.at(3, 3), RGB(255, 255, 255));
    PatBlt(c.dc, 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(c.count(RGB(0, 0, 0), 10, 10), 100);
}

}  // namespace

namespace {

// The mask idiom the chart's image drawing uses: a monochrome mask from the
// source's background colour, then AND/OR passes through colour bitmaps.
TEST(GdiBlitMono, TransparentCopyThroughMasks) {
    const COLORREF key = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    GdiCanvas src(4, 4, 32, key);
    SetPixel(src.dc, 1, 1, kRedish());
    SetPixel(src.dc, 2, 2, kRedish());
    GdiCanvas dst(4, 4, 32, blue);
    GdiCanvas mask(4, 4, 1), inverse(4, 4, 1), work(4, 4, 32);
    // With the key as background, key pixels become 1 in the mask and the two image pixels 0.
    COLORREF old_bk = SetBkColor(src.dc, key);
    BitBlt(mask.dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
    // Must come before src is the target of a monochrome blit: 1 bits are painted in its
    // background colour, and with green still set the AND would reduce (200, 30, 40) to (0, 30,
    // 0).
    SetBkColor(src.dc, old_bk);
    BitBlt(inverse.dc, 0, 0, 4, 4, mask.dc, 0, 0, NOTSRCCOPY);
    BitBlt(work.dc, 0, 0, 4, 4, dst.dc, 0, 0, SRCCOPY);
    // White keeps the blue and black clears it, which cuts black holes where the image pixels will
    // go.
    BitBlt(work.dc, 0, 0, 4, 4, mask.dc, 0, 0, SRCAND);
    // Turns the key pixels of src black and keeps the image. It changes src itself, so the mask
    // must be made first.
    BitBlt(src.dc, 0, 0, 4, 4, inverse.dc, 0, 0, SRCAND);
    // At each pixel one side is now black, so OR merges the two without mixing colours.
    BitBlt(work.dc, 0, 0, 4, 4, src.dc, 0, 0, SRCPAINT);
    BitBlt(dst.dc, 0, 0, 4, 4, work.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.at(1, 1), kRedish());
    EXPECT_EQ(dst.at(2, 2), kRedish());
    // The 16 pixels less the two image pixels.
    EXPECT_EQ(dst.count(blue, 4, 4), 14);
}

}  // namespace
