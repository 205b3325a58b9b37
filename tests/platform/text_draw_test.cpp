// text_draw_test.cpp - TextOutA and ExtTextOutA pixels: where text lands
// for each alignment, rotation, opaque cells, bands, clipping, the current
// position and mapping modes.

#include "text_canvas.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using namespace text_test;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

struct Drawn {
    InkBox ink;
    SIZE   extent;
    TEXTMETRICA tm;
};

// Draws `s` in red, transparent, with `align` at (x, y) on a fresh canvas.
Drawn draw(TextCanvas& c, HFONT f, const char* s, int x, int y, UINT align)
{
    c.use_font(f);
    SetTextColor(c.dc(), kRed);
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextAlign(c.dc(), align);
    Drawn d = {};
    GetTextMetricsA(c.dc(), &d.tm);
    GetTextExtentPoint32A(c.dc(), s, (int)strlen(s), &d.extent);
    EXPECT_TRUE(TextOutA(c.dc(), x, y, s, (int)strlen(s)));
    d.ink = c.ink(kRed);
    return d;
}

}  // namespace

TEST(TextDraw, InkStaysInsideTheExtentBox)
{
    TextCanvas c(120, 60);
    Drawn d = draw(c, make_font(-24), "H", 20, 10, TA_LEFT | TA_TOP);
    ASSERT_FALSE(d.ink.empty());
    EXPECT_GE(d.ink.left, 20);
    EXPECT_LE(d.ink.right, 20 + d.extent.cx);
    EXPECT_GE(d.ink.top, 10);
    EXPECT_LE(d.ink.bottom, 10 + d.extent.cy);
    // The capital stands on the baseline, ascent rows below the top.
    EXPECT_EQ(d.ink.bottom, 10 + d.tm.tmAscent);
    // Aliased: nothing but text colour and background.
    EXPECT_EQ(c.others(kWhite, kRed), 0);
}

TEST(TextDraw, AlignmentMovesTheBox)
{
    struct Case { const char* name; UINT align; int box_left_dx; int box_top_dy; };
    // Offsets of the extent box's left and top from the reference point, in
    // units of the extent's width (w), ascent (a) and height (h); encoded
    // below as 0 = 0, 1 = -w/2 or -a, 2 = -w or -h.
    const Case cases[] = {
        {"left top", TA_LEFT | TA_TOP, 0, 0},
        {"center top", TA_CENTER | TA_TOP, 1, 0},
        {"right top", TA_RIGHT | TA_TOP, 2, 0},
        {"left baseline", TA_LEFT | TA_BASELINE, 0, 1},
        {"center baseline", TA_CENTER | TA_BASELINE, 1, 1},
        {"right bottom", TA_RIGHT | TA_BOTTOM, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TextCanvas c(240, 120);
        const int x = 120, y = 60;
        Drawn d = draw(c, make_font(-20), "HIH", x, y, k.align);
        ASSERT_FALSE(d.ink.empty());
        int w = d.extent.cx;
        int left = x - (k.box_left_dx == 0 ? 0 : k.box_left_dx == 1 ? w / 2 : w);
        int top = y - (k.box_top_dy == 0 ? 0 : k.box_top_dy == 1 ? d.tm.tmAscent : d.tm.tmHeight);
        EXPECT_GE(d.ink.left, left - 1);
        EXPECT_LE(d.ink.right, left + w + 1);
        EXPECT_GE(d.ink.top, top);
        EXPECT_LE(d.ink.bottom, top + d.tm.tmHeight);
        // Capitals end exactly on the baseline.
        EXPECT_EQ(d.ink.bottom, top + d.tm.tmAscent);
        // The ink is nearly as wide as the box: the box really moved with it.
        EXPECT_GT(d.ink.width(), w * 2 / 3);
    }
}

TEST(TextDraw, BaselineAlignmentPutsTheBaselineAtY)
{
    TextCanvas c(200, 100);
    Drawn d = draw(c, make_font(-30, "Times New Roman"), "Hxg", 10, 60, TA_LEFT | TA_BASELINE);
    ASSERT_FALSE(d.ink.empty());
    // 'g' descends below the baseline; 'H' reaches up to the cap height.
    EXPECT_GT(d.ink.bottom, 60);
    EXPECT_LE(d.ink.bottom, 60 + d.tm.tmDescent);
    EXPECT_GE(d.ink.top, 60 - d.tm.tmAscent);
    // The bottom row of 'H' alone is the row just above y.
    TextCanvas h(200, 100);
    Drawn dh = draw(h, make_font(-30, "Times New Roman"), "H", 10, 60, TA_LEFT | TA_BASELINE);
    EXPECT_EQ(dh.ink.bottom, 60);
}

TEST(TextDraw, EscapementTurnsTheBox)
{
    // dir: where the text runs from the reference point; up: where the
    // capitals rise from the baseline (device, y down).
    struct Case { int esc; int dir_x, dir_y, up_x, up_y; };
    const Case cases[] = {
        {0, 1, 0, 0, -1},
        {900, 0, -1, -1, 0},
        {1800, -1, 0, 0, 1},
        {2700, 0, 1, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "escapement " << k.esc);
        TextCanvas c(300, 300);
        const int x = 150, y = 150;
        Drawn d = draw(c, make_font(-20, "Arial", FW_NORMAL, k.esc), "HHHHHH", x, y, TA_LEFT | TA_BASELINE);
        ASSERT_FALSE(d.ink.empty());
        if (k.dir_x == 0)
            EXPECT_GT(d.ink.height(), d.ink.width() * 2);
        else
            EXPECT_GT(d.ink.width(), d.ink.height() * 2);
        // The ink's centre: half the extent along the text, half the cap
        // height (about 7 pixels here) across it.
        int cx = (d.ink.left + d.ink.right) / 2, cy = (d.ink.top + d.ink.bottom) / 2;
        int half = d.extent.cx / 2;
        EXPECT_NEAR(cx, x + k.dir_x * half + k.up_x * 7, 3);
        EXPECT_NEAR(cy, y + k.dir_y * half + k.up_y * 7, 3);
        EXPECT_EQ(c.others(kWhite, kRed), 0);
    }
}

TEST(TextDraw, OpaqueFillsTheCell)
{
    TextCanvas c(160, 80);
    c.use_font(make_font(-24));
    SetTextColor(c.dc(), kRed);
    SetBkColor(c.dc(), kBlue);
    SetBkMode(c.dc(), OPAQUE);
    SetTextAlign(c.dc(), TA_LEFT | TA_TOP);
    SIZE ext;
    GetTextExtentPoint32A(c.dc(), "Cell", 4, &ext);
    ASSERT_TRUE(TextOutA(c.dc(), 30, 20, "Cell", 4));
    InkBox blue = c.ink(kBlue);
    InkBox red = c.ink(kRed);
    ASSERT_FALSE(blue.empty());
    EXPECT_EQ(blue.left, 30);
    EXPECT_EQ(blue.top, 20);
    EXPECT_EQ(blue.right, 30 + ext.cx);
    EXPECT_EQ(blue.bottom, 20 + ext.cy);
    // The cell holds only background and text; the text lies inside it.
    EXPECT_EQ(blue.count + red.count, ext.cx * ext.cy);
    EXPECT_GE(red.left, blue.left);
    EXPECT_LE(red.right, blue.right);

    // Rotated a quarter turn, the cell stands up.
    TextCanvas r(160, 160);
    r.use_font(make_font(-24, "Arial", FW_NORMAL, 900));
    SetBkColor(r.dc(), kBlue);
    SetBkMode(r.dc(), OPAQUE);
    ASSERT_TRUE(TextOutA(r.dc(), 40, 140, "Cell", 4));
    InkBox turned = r.ink(kBlue);
    EXPECT_NEAR(turned.height(), ext.cx, 2);
    EXPECT_NEAR(turned.width(), ext.cy, 2);
}

TEST(TextDraw, UnderlineAndStrikeOutDrawBands)
{
    struct Case { bool under, strike; };
    for (Case k : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(k.under ? "underline" : "strike-out");
        TextCanvas c(200, 80);
        // Dots and spaces leave most columns empty; a band fills every one.
        Drawn d = draw(c, make_font(-24, "Arial", FW_NORMAL, 0, k.under, k.strike), ". . . .", 10, 50,
                       TA_LEFT | TA_BASELINE);
        ASSERT_FALSE(d.ink.empty());
        int full_rows = 0, band_row = -1;
        for (int y = 0; y < c.height(); y++) {
            int n = 0;
            for (int x = 10; x < 10 + d.extent.cx; x++)
                n += c.pixel(x, y) == kRed;
            if (n == d.extent.cx) {
                full_rows++;
                band_row = y;
            }
        }
        EXPECT_GE(full_rows, 1);
        if (k.under)
            EXPECT_GT(band_row, 50 - 1);   // below the baseline
        else
            EXPECT_LT(band_row, 50 - 3);   // well above it
    }
}

TEST(TextDraw, ClipIsHonoured)
{
    TextCanvas c(200, 80);
    c.use_font(make_font(-40));
    SetTextColor(c.dc(), kRed);
    SetBkColor(c.dc(), kBlue);
    SetBkMode(c.dc(), OPAQUE);
    IntersectClipRect(c.dc(), 0, 0, 40, 30);
    ASSERT_TRUE(TextOutA(c.dc(), 10, 10, "WWWW", 4));
    InkBox red = c.ink(kRed), blue = c.ink(kBlue);
    ASSERT_FALSE(red.empty());
    EXPECT_LE(red.right, 40);
    EXPECT_LE(red.bottom, 30);
    EXPECT_LE(blue.right, 40);
    EXPECT_LE(blue.bottom, 30);
}

TEST(TextDraw, ExtTextOutOpaqueRectAndClip)
{
    TextCanvas c(200, 80);
    c.use_font(make_font(-40));
    SetTextColor(c.dc(), kRed);
    SetBkColor(c.dc(), kBlue);
    SetBkMode(c.dc(), TRANSPARENT);
    // An empty string with ETO_OPAQUE still fills the rectangle.
    RECT r = {5, 6, 25, 16};
    ASSERT_TRUE(ExtTextOutA(c.dc(), 0, 0, ETO_OPAQUE, &r, "", 0, nullptr));
    InkBox blue = c.ink(kBlue);
    EXPECT_EQ(blue.left, 5);
    EXPECT_EQ(blue.top, 6);
    EXPECT_EQ(blue.right, 25);
    EXPECT_EQ(blue.bottom, 16);
    EXPECT_EQ(blue.count, 200);
    // ETO_CLIPPED keeps the text inside the rectangle.
    c.clear(kWhite);
    RECT clip = {50, 0, 80, 80};
    ASSERT_TRUE(ExtTextOutA(c.dc(), 40, 10, ETO_CLIPPED, &clip, "MMMM", 4, nullptr));
    InkBox red = c.ink(kRed);
    ASSERT_FALSE(red.empty());
    EXPECT_GE(red.left, 50);
    EXPECT_LE(red.right, 80);
    // A dx array places every character where the caller says.
    c.clear(kWhite);
    const INT dx[3] = {30, 30, 30};
    ASSERT_TRUE(ExtTextOutA(c.dc(), 10, 10, 0, nullptr, "lll", 3, dx));
    InkBox l3 = c.ink(kRed);
    c.clear(kWhite);
    ASSERT_TRUE(ExtTextOutA(c.dc(), 10, 10, 0, nullptr, "l", 1, nullptr));
    InkBox l1 = c.ink(kRed);
    EXPECT_EQ(l3.left, l1.left);
    EXPECT_EQ(l3.right, l1.right + 60);
}

TEST(TextDraw, UpdateCpMovesThePosition)
{
    TextCanvas c(240, 60);
    c.use_font(make_font(-20));
    SetTextAlign(c.dc(), TA_UPDATECP | TA_TOP | TA_LEFT);
    SetTextColor(c.dc(), kRed);
    SetBkMode(c.dc(), TRANSPARENT);
    SIZE ext;
    GetTextExtentPoint32A(c.dc(), "abc", 3, &ext);
    MoveToEx(c.dc(), 15, 10, nullptr);
    ASSERT_TRUE(TextOutA(c.dc(), 200, 200, "abc", 3));   // x, y are ignored
    POINT p;
    GetCurrentPositionEx(c.dc(), &p);
    EXPECT_EQ(p.x, 15 + ext.cx);
    EXPECT_EQ(p.y, 10);
    InkBox first = c.ink(kRed);
    EXPECT_GE(first.left, 15);
    EXPECT_LT(first.bottom, 40);
    // Right alignment draws before the position and moves it back.
    SetTextAlign(c.dc(), TA_UPDATECP | TA_RIGHT);
    ASSERT_TRUE(TextOutA(c.dc(), 0, 0, "abc", 3));
    GetCurrentPositionEx(c.dc(), &p);
    EXPECT_EQ(p.x, 15);
}

TEST(TextDraw, MappingModeScalesTextAndPosition)
{
    // On MM_HIENGLISH y grows upwards and 1000 units are an inch (96 px).
    TextCanvas hi(200, 200);
    SetMapMode(hi.dc(), MM_HIENGLISH);
    Drawn dh = draw(hi, make_font(-250), "H", 500, -500, TA_LEFT | TA_BASELINE);
    TextCanvas px(200, 200);
    Drawn dp = draw(px, make_font(-24), "H", 48, 48, TA_LEFT | TA_BASELINE);   // 250 units = 24 px
    ASSERT_FALSE(dh.ink.empty());
    EXPECT_EQ(dh.ink.height(), dp.ink.height());
    EXPECT_EQ(dh.ink.width(), dp.ink.width());
    EXPECT_EQ(dh.ink.left, dp.ink.left);
    EXPECT_EQ(dh.ink.bottom, dp.ink.bottom);   // upright, not mirrored by the flipped axis
}

TEST(TextDraw, TextColourGoesThroughTheRop)
{
    TextCanvas c(100, 60);
    c.clear(RGB(0, 0, 0));
    c.use_font(make_font(-30));
    SetTextColor(c.dc(), kWhite);
    SetBkMode(c.dc(), TRANSPARENT);
    SetROP2(c.dc(), R2_NOTCOPYPEN);   // spans take the ROP like every other output
    ASSERT_TRUE(TextOutA(c.dc(), 10, 10, "X", 1));
    // R2_NOTCOPYPEN of white is black: nothing but black on the canvas.
    EXPECT_EQ(c.ink(RGB(0, 0, 0)).count, c.width() * c.height());
}

TEST(TextDraw, NothingLeaksAcrossManyFonts)
{
    int live = live_objects();
    {
        TextCanvas c(100, 40);
        for (int h = 6; h < 60; h += 3) {
            c.use_font(make_font(-h, h % 2 ? "Arial" : "Courier New", h % 3 ? FW_NORMAL : FW_BOLD, (h * 100) % 3600));
            EXPECT_TRUE(TextOutA(c.dc(), 5, 5, "Leak?", 5));
        }
    }
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST(TextDraw, FarCoordinatesAreClippedSafely)
{
    TextCanvas c(60, 40);
    c.use_font(make_font(-20));
    SetTextColor(c.dc(), kRed);
    SetBkMode(c.dc(), OPAQUE);
    struct Case { int x, y; };
    const Case cases[] = {{INT_MAX, 0}, {INT_MIN, INT_MIN}, {0, INT_MAX}, {-1000000000, 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
        EXPECT_TRUE(TextOutA(c.dc(), k.x, k.y, "far away", 8));
        const INT dx[3] = {INT_MAX, INT_MIN, INT_MAX};
        EXPECT_TRUE(ExtTextOutA(c.dc(), k.x, k.y, 0, nullptr, "abc", 3, dx));
    }
    EXPECT_EQ(c.ink(kRed).count, 0);
}

TEST(TextDraw, PixelsMatchTheGlyphBitmap)
{
    // TextOutA paints the glyph bitmap GetGlyphOutlineA gives, for glyphs
    // from the cache and for glyphs too large to cache, which are rendered
    // clipped to the canvas (the 1000-pixel 'W' overhangs it).
    struct Case { int height; char ch; int x, y; };
    const Case cases[] = {
        {-13, 'g', 10, 30}, {-40, '&', 20, 80}, {-40, '\xe9', 5, 60}, {-1000, 'W', -100, 700}, {-1000, 'o', -30, 400},
    };
    const MAT2 id = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "height=" << k.height << " char=" << int((uint8_t)k.ch));
        TextCanvas c(300, 300);
        draw(c, make_font(k.height, "Times New Roman"), std::string(1, k.ch).c_str(), k.x, k.y, TA_LEFT | TA_BASELINE);
        GLYPHMETRICS gm = {};
        DWORD need = GetGlyphOutlineA(c.dc(), (uint8_t)k.ch, GGO_BITMAP, &gm, 0, nullptr, &id);
        ASSERT_NE(need, GDI_ERROR);
        std::vector<uint8_t> bits(need);
        ASSERT_EQ(GetGlyphOutlineA(c.dc(), (uint8_t)k.ch, GGO_BITMAP, &gm, need, bits.data(), &id), need);
        const int pitch = ((gm.gmBlackBoxX + 31) / 32) * 4;
        const int left = k.x + gm.gmptGlyphOrigin.x, top = k.y - gm.gmptGlyphOrigin.y;
        int mismatches = 0, set = 0;
        for (int y = 0; y < c.height(); y++)
            for (int x = 0; x < c.width(); x++) {
                int bx = x - left, by = y - top;
                bool want = bx >= 0 && by >= 0 && bx < (int)gm.gmBlackBoxX && by < (int)gm.gmBlackBoxY &&
                            ((bits[by * pitch + bx / 8] >> (7 - bx % 8)) & 1);
                bool got = c.pixel(x, y) == kRed;
                set += got;
                mismatches += want != got;
            }
        EXPECT_GT(set, 0);
        // FreeType's rasteriser works a large bitmap in bands, and a band
        // edge can settle a rare interior pixel of the whole-glyph bitmap
        // differently: allow one in a thousand there.
        if (k.height > -1000) {
            EXPECT_EQ(mismatches, 0);
        } else {
            EXPECT_LE(mismatches, set / 1000);
        }
    }
}

TEST(TextDraw, EveryBitmapDepthTakesText)
{
    // Text reaches 1-bit and 8-bit targets through the same spans, in the
    // colour each format makes of the text colour.
    struct Case { int depth; COLORREF ink; };
    const Case cases[] = {{1, RGB(0, 0, 0)}, {8, kRed}, {32, kRed}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << k.depth);
        platform_set_screen_depth(k.depth);
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bm = CreateCompatibleBitmap(screen, 80, 40);
        DeleteDC(screen);
        HGDIOBJ old_bm = SelectObject(dc, bm);
        PatBlt(dc, 0, 0, 80, 40, WHITENESS);
        HFONT f = make_font(-24);
        HGDIOBJ old_font = SelectObject(dc, f);
        SetTextColor(dc, k.ink);
        SetBkMode(dc, TRANSPARENT);
        SIZE ext;
        GetTextExtentPoint32A(dc, "Hi", 2, &ext);
        ASSERT_TRUE(TextOutA(dc, 10, 5, "Hi", 2));
        int inked = 0, stray = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 80; x++) {
                COLORREF p = GetPixel(dc, x, y);
                bool in_box = x >= 10 && x < 10 + ext.cx && y >= 5 && y < 5 + ext.cy;
                inked += p == k.ink;
                stray += p == k.ink && !in_box;
                EXPECT_TRUE(p == k.ink || p == kWhite) << x << "," << y;
            }
        EXPECT_GT(inked, 20);
        EXPECT_EQ(stray, 0);
        SelectObject(dc, old_font);
        DeleteObject(f);
        SelectObject(dc, old_bm);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    platform_set_screen_depth(32);
}
