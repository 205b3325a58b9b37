// gdi_palette_test.cpp - logical palettes, realisation and nearest colours
// on the 8-bit screen setting, and palette-relative colours elsewhere.
#include "gdi_canvas.h"

#include <vector>

namespace {

// The screen depth is shared by the whole process, so the destructor puts 32 back even when an
// ASSERT leaves the test early. Declare it before the canvas, so that the depth is set when the
// canvas is built and lasts until it is gone.
struct EightBitScreen {
    EightBitScreen() { platform_set_screen_depth(8); }
    ~EightBitScreen() { platform_set_screen_depth(32); }
};

// Returns a palette that the caller must delete, or null if CreatePalette refuses it.
HPALETTE make_palette(const std::vector<PALETTEENTRY>& e)
{
    // LOGPALETTE already contains one entry, so the buffer has one to spare: three colours get
    // room for four.
    std::vector<uint8_t> buf(sizeof(LOGPALETTE) + e.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)e.size();
    for (size_t i = 0; i < e.size(); i++)
        lp->palPalEntry[i] = e[i];
    return CreatePalette(lp);
}

TEST(GdiPalette, EntriesReadWriteAndNearestIndex) {
    HPALETTE pal = make_palette({{10, 100, 200, 0}, {200, 100, 10, 0}, {0, 0, 0, 0}});
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 3u);
    PALETTEENTRY e[4] = {};
    // Four entries are asked for from index 1, but only 1 and 2 exist, so two are copied and e[0]
    // holds palette entry 1.
    EXPECT_EQ(GetPaletteEntries(pal, 1, 4, e), 2u);
    EXPECT_EQ(e[0].peRed, 200);
    WORD n = 0;
    // For a palette GetObjectA yields just the entry count, as a 2-byte WORD.
    EXPECT_EQ(GetObjectA(pal, sizeof n, &n), 2);
    EXPECT_EQ(n, 3);
    PALETTEENTRY w = {1, 2, 3, 0};
    EXPECT_EQ(SetPaletteEntries(pal, 2, 1, &w), 1u);
    EXPECT_EQ(GetPaletteEntries(pal, 2, 1, e), 1u);
    EXPECT_EQ(e[0].peBlue, 3);
    // Entry 1 is (200,100,10), off by 10 in each channel, while entry 0 differs by 180 in red and
    // 200 in blue.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(190, 90, 0)), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 90, 255)), 0u);
    EXPECT_EQ(GetNearestPaletteIndex(nullptr, 0), CLR_INVALID);
    LOGPALETTE bad = {0x200, 1, {{0, 0, 0, 0}}};
    EXPECT_EQ(CreatePalette(&bad), nullptr);
    // The version is corrected first, so that the zero count is the only reason left to refuse.
    bad.palVersion = 0x300;
    bad.palNumEntries = 0;
    EXPECT_EQ(CreatePalette(&bad), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    DeleteObject(pal);
}

TEST(GdiPalette, EightBitDeviceMapsToRealisedOrStaticColours) {
    EightBitScreen setting;
    GdiCanvas c(4, 4, 8);
    EXPECT_EQ(GetDeviceCaps(c.dc, BITSPIXEL), 8);
    // plain colours: the nearest static colour
    EXPECT_EQ(GetNearestColor(c.dc, RGB(250, 5, 5)), RGB(255, 0, 0));
    EXPECT_EQ(SetPixel(c.dc, 0, 0, RGB(250, 5, 5)), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 0));

    HPALETTE pal = make_palette({{10, 100, 200, 0}, {200, 100, 10, 0}, {255, 0, 0, 0}});
    HPALETTE old = SelectPalette(c.dc, pal, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(c.dc), 2u);   // red is a static colour already
    // palette-relative colours: the nearest entry of the realised palette
    EXPECT_EQ(SetPixel(c.dc, 1, 0, PALETTERGB(12, 98, 205)), RGB(10, 100, 200));
    // Reading the pixel back gives the palette entry's colour, not the (12,98,205) that was asked
    // for.
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(10, 100, 200));
    EXPECT_EQ(GetNearestColor(c.dc, PALETTERGB(190, 110, 0)), RGB(200, 100, 10));
    // a palette index names the entry itself
    EXPECT_EQ(SetPixel(c.dc, 2, 0, PALETTEINDEX(1)), RGB(200, 100, 10));
    // a plain colour still maps to the static colours only
    EXPECT_NE(GetNearestColor(c.dc, RGB(12, 98, 205)), RGB(10, 100, 200));
    // brushes follow the same rule
    HBRUSH br = CreateSolidBrush(PALETTERGB(11, 101, 199));
    RECT r = {0, 1, 4, 4};
    FillRect(c.dc, &r, br);
    // The fill covers rows 1 to 3, 4x3 = 12 pixels, and the pixel set earlier at (1,0) has the
    // same colour, which makes 13.
    EXPECT_EQ(c.count(RGB(10, 100, 200), 4, 4), 13);
    // The palette is taken out of the context before it is deleted. SelectPalette returns the one
    // it replaced.
    EXPECT_EQ(SelectPalette(c.dc, old, FALSE), pal);
    DeleteObject(br);
    DeleteObject(pal);

    PALETTEENTRY sys[256];
    EXPECT_EQ(GetSystemPaletteEntries(c.dc, 0, 256, sys), 256u);
    // The last slots of the system palette hold static colours: 255 is white and 249 is red, hence
    // no green there.
    EXPECT_EQ(sys[255].peRed, 255);
    EXPECT_EQ(sys[249].peGreen, 0);
}

TEST(GdiPalette, TrueColourDeviceTakesPaletteRelativeColoursAsRgb) {
    GdiCanvas c(2, 1, 32);
    HPALETTE pal = make_palette({{10, 100, 200, 0}});
    SelectPalette(c.dc, pal, TRUE);
    // A true-colour device has no palette to fill, so no entries are mapped.
    EXPECT_EQ(RealizePalette(c.dc), 0u);
    EXPECT_EQ(SetPixel(c.dc, 0, 0, PALETTERGB(12, 98, 205)), RGB(12, 98, 205));
    // An index still has to be looked up in the selected palette, whereas PALETTERGB above is used
    // exactly as given.
    EXPECT_EQ(SetPixel(c.dc, 1, 0, PALETTEINDEX(0)), RGB(10, 100, 200));
    SelectPalette(c.dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
}

}  // namespace

namespace {

// Shapes on palette and monochrome surfaces take the same colour mapping
// as pixels and fills.
TEST(GdiPalette, ShapesOnEightAndOneBitSurfaces) {
    {
        // The inner block ends the 8-bit setting before the monochrome canvas is made.
        EightBitScreen setting;
        GdiCanvas c(12, 12, 8);
        HPALETTE pal = make_palette({{30, 60, 90, 0}, {250, 200, 10, 0}});
        SelectPalette(c.dc, pal, FALSE);
        RealizePalette(c.dc);
        HBRUSH br = CreateSolidBrush(PALETTERGB(28, 62, 88));
        HPEN pen = CreatePen(PS_SOLID, 0, PALETTEINDEX(1));
        HGDIOBJ ob = SelectObject(c.dc, br), op = SelectObject(c.dc, pen);
        // The right and bottom edges are exclusive, so the outline starts at (1,1) in the pen
        // colour and (5,5) lies inside, in the brush colour.
        Rectangle(c.dc, 1, 1, 11, 11);
        EXPECT_EQ(c.at(5, 5), RGB(30, 60, 90));
        EXPECT_EQ(c.at(1, 1), RGB(250, 200, 10));
        SelectObject(c.dc, ob);
        SelectObject(c.dc, op);
        SelectPalette(c.dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(br);
        DeleteObject(pen);
        DeleteObject(pal);
    }
    GdiCanvas m(12, 12, 1);
    HBRUSH dark = CreateSolidBrush(RGB(30, 30, 60));
    HGDIOBJ ob = SelectObject(m.dc, dark);
    SelectObject(m.dc, GetStockObject(NULL_PEN));
    // With a null pen the rectangle comes out one pixel smaller at the right and bottom, so 13 is
    // needed to cover all 12x12 = 144 pixels.
    Rectangle(m.dc, 0, 0, 13, 13);
    EXPECT_EQ(m.count(RGB(0, 0, 0), 12, 12), 144);
    SelectObject(m.dc, ob);
    DeleteObject(dark);
}

}  // namespace
