// text3d_flat_test.cpp - flat text: where drawstring is asked to draw
// (the capitals centred on the frame's x axis around the middle of the
// string), turning and height from the projected frame, and the device
// state put back afterwards.
#include "recording_device.h"
#include "text3d_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

using text3dtest::CanvasGraph;
using text3dtest::frame_matrix;
using text3dtest::Ink;

namespace {

const char* const kFace = "DejaVu Sans";
constexpr int kSize = 100;        // 0.2 frame units: a 40-pixel cell at 200 pixels a unit
constexpr double kPixels = 200;

struct FlatGraph : CanvasGraph {
    Qel3dFontBlock block = truetype_block(kFace, -20, kSize);

    FlatGraph(int rotation, int type = 0) : CanvasGraph(300, 300)
    {
        g->type = type;
        g->draw_mesh = g->draw_shaded = 0;
        g->use_truetype = 1;
        g->font_rotation = rotation;
        set_text_font(g, &block);
        qel3d_ops.setlinecolor(g, 0);
    }
    ~FlatGraph() { font_block_free(&block); }
};

// Baseline to the right, turned to run down the screen, and to the left.
Qel3dMatrix along_x()
{
    return frame_matrix(kPixels, kPixels, 50, 100);
}
Qel3dMatrix down_screen()
{
    Qel3dMatrix m = frame_matrix(0, 0, 150, 50);
    m.m[0][1] = -kPixels;
    m.m[1][0] = kPixels;
    return m;
}
Qel3dMatrix to_the_left()
{
    return frame_matrix(-kPixels, kPixels, 250, 100);
}

// Device point of the middle of the string on its baseline line.
POINT middle(const Qel3dMatrix& m, int width)
{
    double x = width * 0.001;
    return POINT{ (int)std::lround(m.m[0][0] * x + m.m[0][3]),
                  (int)std::lround(m.m[1][0] * x + m.m[1][3]) };
}

}  // namespace

TEST(Text3dFlatText, CapitalsAreCentredOnTheFrameAxis)
{
    FlatGraph fg(1);
    int width = text_width(fg.g, "HH");
    ASSERT_GT(width, 0);
    struct Case { const char* name; Qel3dMatrix m; int rx, ry; };   // r moves x by rx, y by ry
    const Case cases[] = {
        { "along x", along_x(), 0, 1 },
        { "down the screen", down_screen(), -1, 0 },
        { "to the left (turned over)", to_the_left(), 0, 1 },
    };
    double r = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice rec(fg.g);
        draw_text(fg.g, &c.m, "HH");
        ASSERT_EQ(rec.count(DevOp::drawstring), 1);
        const DeviceCall* s = rec.first(DevOp::drawstring);
        EXPECT_EQ(s->text, "HH");
        POINT a = middle(c.m, width);
        int dx = s->ints[0] - a.x, dy = s->ints[1] - a.y;
        if (r < 0)
            r = dy;
        EXPECT_GT(r, 4);
        EXPECT_LT(r, 20);
        EXPECT_NEAR(dx, c.rx * r, 1);
        EXPECT_NEAR(dy, c.ry * r, 1);
    }
}

TEST(Text3dFlatText, InkFollowsTheProjectedBaseline)
{
    struct Case { const char* name; Qel3dMatrix m; bool upright; };
    const Case cases[] = {
        { "along x", along_x(), false },
        { "down the screen", down_screen(), true },
        { "to the left", to_the_left(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatGraph fg(1);
        int width = text_width(fg.g, "HHH");
        draw_text(fg.g, &c.m, "HHH");
        Ink k = fg.ink();
        ASSERT_FALSE(k.empty());
        int w = k.right - k.left + 1, h = k.bottom - k.top + 1;
        EXPECT_EQ(h > w, c.upright);
        // The ink is centred on the middle of the string.
        POINT a = middle(c.m, width);
        EXPECT_NEAR((k.left + k.right) / 2.0, a.x, 2);
        EXPECT_NEAR((k.top + k.bottom) / 2.0, a.y, 2);
        // Capitals of a 40-pixel cell (0.73 of a 34-pixel em).
        EXPECT_NEAR(std::min(w, h), 25, 2);
    }
}

// Rotation 0 on a flat chart keeps the block's own height but still turns
// with the baseline; on a chart that is not flat the text stays level and
// takes its height from the frame.
TEST(Text3dFlatText, RotationZeroFollowsTheChartKind)
{
    struct Case { const char* name; int type; bool upright; int cap; };
    const Case cases[] = {
        { "flat chart", 0, true, 15 },       // 0.73 of the block's 20-pixel em
        { "bar chart", 1, false, 25 },       // from the 40-pixel projected cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatGraph fg(0, c.type);
        Qel3dMatrix m = down_screen();
        draw_text_mode(fg.g, &m, "HHH", 0);
        Ink k = fg.ink();
        ASSERT_FALSE(k.empty());
        int w = k.right - k.left + 1, h = k.bottom - k.top + 1;
        EXPECT_EQ(h > w, c.upright);
        EXPECT_NEAR(std::min(w, h), c.cap, 2);
    }
}

TEST(Text3dFlatText, DeviceStateIsPutBack)
{
    FlatGraph fg(1);
    HGDIOBJ font = GetCurrentObject(fg.dc, OBJ_FONT);
    UINT align = GetTextAlign(fg.dc);
    Qel3dMatrix m = along_x();
    draw_text(fg.g, &m, "Axis");
    EXPECT_EQ(GetCurrentObject(fg.dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextAlign(fg.dc), align);
    EXPECT_EQ(fg.g->selected_font, (HFONT)font);
}

TEST(Text3dFlatText, FontThatCannotBeMadeDrawsWithTheSelectedOne)
{
    FlatGraph fg(1);
    Qel3dMatrix m = along_x();
    HGDIOBJ font = GetCurrentObject(fg.dc, OBJ_FONT);
    int live = platform_live_gdi_objects();
    RecordingDevice rec(fg.g);
    platform_fail_nth_handle(1);
    draw_text(fg.g, &m, "Axis");
    platform_fail_nth_handle(0);
    EXPECT_EQ(rec.count(DevOp::drawstring), 1);
    EXPECT_EQ(GetCurrentObject(fg.dc, OBJ_FONT), font);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST(Text3dFlatText, RepeatedTextLeaksNoFonts)
{
    FlatGraph fg(1);
    Qel3dMatrix m = down_screen();
    draw_text(fg.g, &m, "warm-up");
    int live = platform_live_gdi_objects();
    for (int i = 0; i < 20; i++) {
        set_text_font(fg.g, &fg.block);
        draw_text(fg.g, &m, "12.5");
    }
    EXPECT_EQ(platform_live_gdi_objects(), live);
}
