// palette_build_test.cpp - the logical palette: which colours it gathers
// and keeps, when it is replaced, and what a replacement tells the host.
#include "core/graph_ops.h"
#include "core/palette.h"
#include "core/win_device.h"
#include "engine/qel3d.h"
#include "engine/qel3d_palette.h"
#include "platform/gdi_canvas.h"
#include "platform/user_test_util.h"
#include "render/shades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

PALETTEENTRY pe(int c) { return { (BYTE)(c & 0xFF), (BYTE)(c >> 8 & 0xFF), (BYTE)(c >> 16 & 0xFF), 0 }; }
int colour_of(const PALETTEENTRY& e) { return e.peRed | e.peGreen << 8 | e.peBlue << 16; }

std::vector<int> palette_colours(HPALETTE pal)
{
    std::vector<int> out;
    UINT n = pal ? GetPaletteEntries(pal, 0, 0, nullptr) : 0;
    std::vector<PALETTEENTRY> e(n);
    if (n)
        GetPaletteEntries(pal, 0, n, e.data());
    for (const PALETTEENTRY& x : e)
        out.push_back(colour_of(x));
    return out;
}
bool pure(const PALETTEENTRY& e)
{
    for (BYTE c : { e.peRed, e.peGreen, e.peBlue })
        if (c != 0 && c != 0x80 && c != 0xFF)
            return false;
    return true;
}
int occurrences(const std::vector<int>& v, int c) { return (int)std::count(v.begin(), v.end(), c); }

// A graph drawing into an 8-bit memory context (a palette device).
class PaletteDevice : public testing::Test {
protected:
    void SetUp() override
    {
        platform_set_screen_depth(8);
        canvas = new GdiCanvas(16, 16, 8);
        g = Qel3dCreateGraph();
        ASSERT_NE(g, nullptr);
        setup_dc(g, canvas->dc);
        ASSERT_EQ(g->color_depth, 8);
    }
    void TearDown() override
    {
        Qel3dDestroyGraph(g);
        delete canvas;
        platform_set_screen_depth(32);
    }
    GdiCanvas*  canvas = nullptr;
    Qel3dGraph* g = nullptr;
};

TEST(PaletteOrder, PureColoursSortLastOtherwiseByValue)
{
    struct Case {
        int a, b, want;   // sign of compare(a, b)
    };
    const Case cases[] = {
        { 0x000001, 0x000002, -1 },   // by red
        { 0x000100, 0x0000FE, 1 },    // green outweighs red
        { 0x010000, 0x00FEFE, 1 },    // blue outweighs both
        { 0x0000FE, 0x0000FF, -1 },   // red 0xFF alone is pure
        { 0xFFFFFF, 0x010101, 1 },    // white is pure: after
        { 0x000000, 0xFEFEFE, 1 },    // so is black
        { 0x808000, 0x7F7F7F, 1 },    // 0x80 counts as pure
        { 0x000000, 0xFFFFFF, -1 },   // both pure: by value
        { 0x123456, 0x123456, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " vs " << c.b);
        int got = compare_palette_entries(pe(c.a), pe(c.b));
        EXPECT_EQ((got > 0) - (got < 0), c.want);
    }
    std::vector<PALETTEENTRY> v = { pe(0xFFFFFF), pe(5), pe(0), pe(5), pe(3), pe(0xFFFFFF) };
    v[1].peFlags = 7;   // the first of a run is the one kept
    sort_palette_entries(v);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(colour_of(v[0]), 3);
    EXPECT_EQ(colour_of(v[1]), 5);
    EXPECT_EQ(v[1].peFlags, 7);
    EXPECT_EQ(colour_of(v[2]), 0);
    EXPECT_EQ(colour_of(v[3]), 0xFFFFFF);
}

TEST(PaletteOrder, SamePaletteComparesEveryField)
{
    auto make = [](std::vector<PALETTEENTRY> e) {
        std::vector<BYTE> buf(sizeof(LOGPALETTE) + e.size() * sizeof(PALETTEENTRY));
        LOGPALETTE* lp = (LOGPALETTE*)buf.data();
        lp->palVersion = 0x300;
        lp->palNumEntries = (WORD)e.size();
        std::copy(e.begin(), e.end(), lp->palPalEntry);
        return CreatePalette(lp);
    };
    HPALETTE a = make({ pe(1), pe(2) }), b = make({ pe(1), pe(2) }), c = make({ pe(1), pe(3) }),
             d = make({ pe(1) });
    PALETTEENTRY flagged = pe(2);
    flagged.peFlags = PC_NOCOLLAPSE;
    HPALETTE e = make({ pe(1), flagged });
    EXPECT_EQ(same_palette(nullptr, nullptr), 1);
    EXPECT_EQ(same_palette(a, nullptr), 0);
    EXPECT_EQ(same_palette(nullptr, a), 0);
    EXPECT_EQ(same_palette(a, b), 1);
    EXPECT_EQ(same_palette(a, c), 0);
    EXPECT_EQ(same_palette(a, d), 0);
    EXPECT_EQ(same_palette(a, e), 0);
    for (HPALETTE p : { a, b, c, d, e })
        DeleteObject(p);
}

TEST(PaletteTrueColour, NoPaletteOnADeviceWithout)
{
    GdiCanvas canvas(8, 8);
    Qel3dGraph* g = Qel3dCreateGraph();
    setup_dc(g, canvas.dc);
    EXPECT_EQ(build_palette(g), 0);
    EXPECT_EQ(g->palette, nullptr);
    g->dc = nullptr;
    EXPECT_EQ(Qel3dGetPalette(g), nullptr);   // the true-colour screen
    EXPECT_EQ(Qel3dRealizePalette(g), 0);
    EXPECT_EQ(Qel3dGetPalette(nullptr), nullptr);
    Qel3dDestroyGraph(g);
}

TEST(PaletteTrueColour, MetafileGetsOneAnyway)
{
    GdiCanvas canvas(8, 8);
    Qel3dGraph* g = Qel3dCreateGraph();
    platform_dc_pretend_technology(canvas.dc, DT_METAFILE);
    setup_dc(g, canvas.dc);
    g->changed = 0;
    EXPECT_EQ(build_palette(g), 1);
    ASSERT_NE(g->palette, nullptr);
    std::vector<int> c = palette_colours(g->palette);
    // Gathered more than once (white is also the default background),
    // kept once.
    EXPECT_EQ(occurrences(c, 0xFFFFFF), 1);
    EXPECT_EQ(occurrences(c, 0x000000), 1);
    // The background's shades are in as well.
    EXPECT_EQ(occurrences(c, 0xF2F2F2), 1);
    EXPECT_EQ(occurrences(c, 0xA6A6A6), 1);
    EXPECT_TRUE(std::is_sorted(c.begin(), c.end(), [](int a, int b) {
        return compare_palette_entries(pe(a), pe(b)) < 0;
    }));
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);   // no sample: the redraw restarts
    platform_dc_pretend_technology(canvas.dc, -1);
    Qel3dDestroyGraph(g);
}

TEST_F(PaletteDevice, ScreenOfEightBitsGivesAPaletteWithoutAContext)
{
    g->dc = nullptr;
    HPALETTE p = Qel3dGetPalette(g);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Qel3dGetPalette(g), p);   // built once, then returned
    EXPECT_EQ(g->dc, nullptr);           // the temporary context is gone
    EXPECT_EQ(Qel3dRealizePalette(g), 1);
    g->foreground = 0x224466;
    Qel3dUpdatePalette(g);
    EXPECT_EQ(occurrences(palette_colours(g->palette), 0x224466), 1);
    EXPECT_EQ(g->dc, nullptr);
}

TEST_F(PaletteDevice, FailedCreationLeavesNoPaletteAndNothingLeaked)
{
    ASSERT_EQ(build_palette(g), 1);
    int live = platform_live_gdi_objects();
    g->foreground = 0x224466;
    platform_fail_nth_handle(1);
    EXPECT_EQ(build_palette(g), 0);
    platform_fail_nth_handle(0);
    EXPECT_EQ(g->palette, nullptr);
    EXPECT_EQ(platform_live_gdi_objects(), live - 1);
    // The next build succeeds and counts as a replacement.
    g->changed = 0;
    EXPECT_EQ(build_palette(g), 1);
    EXPECT_NE(g->palette, nullptr);
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);
}

TEST_F(PaletteDevice, MoreThan256ColoursKeepTheSmallestNonPure)
{
    // 300 distinct colours, none pure, through XY_COLORS.
    std::vector<Qel3dXYColor> cells(300);
    std::vector<Qel3dXYColor*> list;
    for (int i = 0; i < 300; i++) {
        cells[i] = { i, 0, (i % 100 + 1) | (i / 100 + 1) << 8 | 0x01 << 16 };
        list.push_back(&cells[i]);
    }
    list.push_back(nullptr);
    ASSERT_EQ(Qel3dSetValues(g, XY_COLORS, list.data(), 0), 1);
    ASSERT_EQ(g->xy_color_count, 300);
    build_palette(g);
    std::vector<int> kept = palette_colours(g->palette);
    ASSERT_EQ(kept.size(), 256u);
    long max_kept = 0;
    for (int c : kept) {
        EXPECT_FALSE(pure(pe(c))) << std::hex << c;
        max_kept = std::max(max_kept, (long)(c & 0xFF) + 256L * (c >> 8 & 0xFF) + 65536L * (c >> 16));
    }
    // Whatever was dropped sorts after everything kept.
    for (const Qel3dXYColor& x : cells) {
        int c = x.color;
        long k = (c & 0xFF) + 256L * (c >> 8 & 0xFF) + 65536L * (c >> 16);
        if (occurrences(kept, c) == 0) {
            EXPECT_GT(k, max_kept) << std::hex << c;
        }
    }
    EXPECT_EQ(occurrences(kept, cells[0].color), 1);
    EXPECT_EQ(occurrences(kept, 0xFFFFFF), 0);   // pure colours went first
}

TEST_F(PaletteDevice, IdenticalRebuildChangesNothingAndAChangeIsAnnouncedOnce)
{
    usertest::Fixture windows;
    const char* cls = usertest::recording_class("PaletteNotifyClass", 0, sizeof(void*));
    HWND notify = windows.make(cls, WS_POPUP, 0, 0, 10, 10);
    HWND engine = CreateWindowExA(0, cls, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(notify && engine);
    ASSERT_EQ(Qel3dAttachWindow(g, engine), 1);   // the graph destroys it
    Qel3dSetNotifyWindow(g, notify);
    setup_dc(g, canvas->dc);
    auto palette_messages = [&] {
        int n = 0;
        for (const usertest::Received& r : usertest::log())
            if (r.wnd == notify && r.msg == QEL3D_MSG_PALETTE) {
                EXPECT_EQ(r.wp, (WPARAM)engine);
                EXPECT_EQ(r.lp, 0);
                n++;
            }
        return n;
    };

    EXPECT_EQ(build_palette(g), 1);
    EXPECT_EQ(palette_messages(), 1);
    HPALETTE first = g->palette;
    g->changed = 0;
    qel3d_ops.setforeground(g, 0x123456);
    HPEN pen = g->draw.cached_pen;
    EXPECT_NE(pen, nullptr);

    EXPECT_EQ(build_palette(g), 0);
    EXPECT_EQ(g->palette, first);
    EXPECT_EQ(g->changed, 0);
    EXPECT_EQ(palette_messages(), 1);
    EXPECT_EQ(g->draw.cached_pen, pen);   // nothing discarded

    g->foreground = 0xABCDEF;   // (directly: a setter would redraw, and build, at once)
    g->changed = 0;
    EXPECT_EQ(build_palette(g), 1);
    EXPECT_EQ(palette_messages(), 2);
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);
    EXPECT_EQ(occurrences(palette_colours(g->palette), 0xABCDEF), 1);
    // Pens made under the old palette are gone; the context holds none.
    EXPECT_EQ(g->draw.cached_pen, nullptr);
    EXPECT_EQ(g->draw.cached_brush, nullptr);
    EXPECT_EQ(GetCurrentObject(canvas->dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(build_palette(g), 0);
    EXPECT_EQ(palette_messages(), 2);
}

TEST_F(PaletteDevice, SampleColourGetsAnEntryWithoutSchedulingARepaint)
{
    build_palette(g);
    g->changed = 0;
    Qel3dSetSampleColor(g, 0x345678);
    EXPECT_EQ(occurrences(palette_colours(g->palette), 0x345678), 1);
    EXPECT_EQ(g->changed, 0);
    // -1 closes the dialog: no rebuild, the entry stays until the next one.
    Qel3dSetSampleColor(g, -1);
    EXPECT_EQ(occurrences(palette_colours(g->palette), 0x345678), 1);
    EXPECT_EQ(build_palette(g), 1);
    EXPECT_EQ(occurrences(palette_colours(g->palette), 0x345678), 0);
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);
}

TEST_F(PaletteDevice, ContourStyleColoursFollowTheLevels)
{
    ASSERT_GT(g->contour_style_count, 20);
    int styles = g->contour_style_count;
    g->effective_levels = 10;
    auto has_style = [&](int k, const std::vector<int>& c) {
        return occurrences(c, g->contour_styles[k]->fill_color) > 0;
    };
    build_palette(g);
    std::vector<int> without = palette_colours(g->palette);
    g->draw_contours = 1;
    build_palette(g);
    std::vector<int> with = palette_colours(g->palette);
    for (int i = 0; i <= 10; i++) {
        int k = (int)((float)(styles - 1) * (float)i / 10.0f + 0.5f);
        EXPECT_TRUE(has_style(k, with)) << k;
    }
    // Only the styles the levels pick: style 1 lies between the picks of
    // levels 0 and 1, style 10 is the pick of level 1.
    EXPECT_FALSE(has_style(1, with));
    EXPECT_FALSE(has_style(10, without));
    // Zones projected onto the floor use the styles as well.
    g->draw_contours = 0;
    g->project_zmin = 2;
    build_palette(g);
    EXPECT_EQ(palette_colours(g->palette), with);
}

// A packed 8-bit DIB of 1 x 1 pixel whose colour table holds `colours`.
HGLOBAL dib_with_table(const std::vector<int>& colours)
{
    size_t size = sizeof(BITMAPINFOHEADER) + colours.size() * sizeof(RGBQUAD) + 4;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    BITMAPINFOHEADER* h = (BITMAPINFOHEADER*)GlobalLock(mem);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = h->biHeight = 1;
    h->biPlanes = 1;
    h->biBitCount = 8;
    h->biClrUsed = (DWORD)colours.size();
    RGBQUAD* table = (RGBQUAD*)(h + 1);
    for (size_t i = 0; i < colours.size(); i++)
        table[i] = { (BYTE)(colours[i] >> 16), (BYTE)(colours[i] >> 8), (BYTE)colours[i], 0 };
    GlobalUnlock(mem);
    return mem;
}

TEST_F(PaletteDevice, ImageColoursFillOnlyWhatTheChartLeaves)
{
    build_palette(g);
    std::vector<int> chart = palette_colours(g->palette);
    ASSERT_LT(chart.size(), 200u);
    // 256 colours, the first of them already the chart's.
    std::vector<int> table = { chart[0], 0xFFFFFF };
    for (int i = 0; table.size() < 256; i++)
        table.push_back(0x010000 * (i % 7 + 1) + 0x000101 * (i + 1));
    ASSERT_EQ(set_loaded_image_dib(&g->graph_image, dib_with_table(table)), 1);
    build_palette(g);
    std::vector<int> with = palette_colours(g->palette);
    EXPECT_EQ(with.size(), 256u);
    for (int c : chart)   // chart colours first: all kept
        EXPECT_EQ(occurrences(with, c), 1) << std::hex << c;
    // The table is taken in order until the palette is full.
    size_t added = 256 - chart.size();
    for (size_t i = 2; i < table.size(); i++)
        EXPECT_EQ(occurrences(with, table[i]), i < 2 + added ? 1 : 0) << i;

    // A small table adds just its missing colours.
    ASSERT_EQ(set_loaded_image_dib(&g->graph_image, dib_with_table({ 0x0A0B0C, chart[1] })), 1);
    build_palette(g);
    std::vector<int> small = palette_colours(g->palette);
    EXPECT_EQ(small.size(), chart.size() + 1);
    EXPECT_EQ(occurrences(small, 0x0A0B0C), 1);
    // A truncated block is read only as far as it goes.
    HGLOBAL cut = dib_with_table({ 0x0D0E0F });
    BITMAPINFOHEADER* h = (BITMAPINFOHEADER*)GlobalLock(cut);
    h->biClrUsed = 100000;
    GlobalUnlock(cut);
    ASSERT_EQ(set_loaded_image_dib(&g->graph_image, cut), 1);
    build_palette(g);
    EXPECT_EQ(occurrences(palette_colours(g->palette), 0x0D0E0F), 1);
}

TEST(PaletteShades, LightAndDarkShadesOfKnownColours)
{
    struct Case {
        int color, light, dark;
    };
    const Case cases[] = {
        { 0xFFFFFF, 0xF2F2F2, 0xA6A6A6 },   // white: light grey, never lighter
        { 0x0000FF, 0x8080FF, 0x0000A6 },   // saturated red: washed out
        { 0x000000, 0x808080, 0x000000 },   // black: value 50 at least
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        Qel3dColorRecord r = { c.color, -1, -1 };
        compute_shades(nullptr, &r);
        EXPECT_EQ(r.light, c.light);
        EXPECT_EQ(r.dark, c.dark);
    }
    Qel3dColorRecord kept = { 0xFFFFFF, 7, -1 };
    compute_shades(nullptr, &kept);
    EXPECT_EQ(kept.light, 7);   // only missing shades are made
    Qel3dColorRecord unset = { -1, -1, -1 };
    compute_shades(nullptr, &unset);
    EXPECT_EQ(unset.light, -1);
    EXPECT_EQ(unset.dark, -1);
}

TEST(PaletteShades, HsvOfPrimariesAndBack)
{
    struct Case {
        int r, g, b, hue, sat, val;
    };
    const Case cases[] = {
        { 255, 0, 0, 0, 100, 100 },     { 0, 255, 0, 120, 100, 100 },
        { 0, 0, 255, 240, 100, 100 },   { 255, 255, 0, 60, 100, 100 },
        { 128, 128, 128, 0, 0, 50 },    { 0, 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        Qel3dHsv h = rgb_to_hsv(c.r, c.g, c.b);
        EXPECT_EQ(h.hue, c.hue);
        EXPECT_EQ(h.saturation, c.sat);
        EXPECT_EQ(h.value, c.val);
        EXPECT_EQ(hsv_to_rgb(h.hue, h.saturation, h.value), c.r | c.g << 8 | c.b << 16);
    }
    EXPECT_EQ(hsv_to_rgb(360, 100, 100), 0x0000FF);   // 360 is 0
}

}  // namespace
