// scatter_symbols_test.cpp - the sixteen symbol shapes: the primitives
// each asks the device for, with their places and sizes, the line widths
// they set, and the pixels they leave through the standard device.
#include "recording_device.h"

#include "core/graph_ops.h"
#include "platform/gdi_canvas.h"
#include "render/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A call as a short text: the operation and its numbers, with the points of
// polygons made absolute (their mode-2 offsets summed) so that the text
// says where each corner lies.
std::string describe(const DeviceCall& c)
{
    if (c.op != DevOp::plot_fillpolygon)
        return c.str();
    std::ostringstream s;
    s << c.name() << "(mode " << c.ints[2] << ":";
    for (const POINT& p : c.absolute_points())
        s << " " << p.x << "," << p.y;
    s << ")";
    return s.str();
}

std::vector<std::string> describe_all(const RecordingDevice& rec)
{
    std::vector<std::string> out;
    for (const DeviceCall& c : rec.calls())
        out.push_back(describe(c));
    return out;
}

class ScatterSymbols : public testing::Test {
protected:
    Qel3dGraph* g = Qel3dCreateGraph();
    void TearDown() override { Qel3dDestroyGraph(g); }

    // What symbol_function and the shape ask of the device for `shape` of
    // style size `size`, drawn at size `size` around (x, y).
    std::vector<std::string> draw(int shape, int size, int x, int y)
    {
        RecordingDevice rec(g);
        Qel3dSymbolFunc f = symbol_function(g, shape, size);
        EXPECT_NE(f, nullptr);
        if (f)
            f(g, size, x, y);
        return describe_all(rec);
    }
};

// Size 14 around (100, 80): a / 2 = 7, (a + 1) / 2 = 7, d = 9 (14 / sqrt 2 =
// 9.9), e = 4 (14 / 2 sqrt 2 = 4.95), line shapes of width 14 / 7 = 2.
TEST_F(ScatterSymbols, EveryShapeDrawsItsPrimitivesAtItsPlace)
{
    struct Case {
        int                      shape;
        std::vector<std::string> calls;
    };
    const std::string thin = "setlineattributes(1, 1, 2, 3)";
    const std::string wide = "setlineattributes(2, 1, 2, 3)";
    const std::string vert = "plot_drawline(100, 73, 100, 87)";
    const std::string horiz = "plot_drawline(93, 80, 107, 80)";
    const Case cases[] = {
        { 1, {} },
        { 2, { "plot_fillarc(93, 73, 15, 15, 0, 23040)" } },
        { 3, { "plot_fillrectangle(93, 73, 14, 14)" } },
        { 4, { "plot_fillpolygon(mode 2: 91,89 100,71 109,89)" } },
        { 5, { "plot_fillpolygon(mode 2: 100,70 91,80 100,90 110,80)" } },
        { 6, { thin, horiz, vert, "plot_drawline(96, 76, 105, 85)", "plot_drawline(96, 84, 105, 75)" } },
        { 7, { wide, vert } },
        { 8, { wide, horiz } },
        { 9, { wide, vert, horiz } },
        { 10, { thin, "plot_drawarc(93, 73, 13, 13, 0, 23040)" } },
        { 11, { thin, "plot_drawrectangle(93, 73, 13, 13)" } },
        { 12, { "plot_fillpolygon(mode 2: 91,71 100,89 109,71)" } },
        { 13, { wide, "plot_drawline(94, 74, 107, 87)", "plot_drawline(94, 86, 107, 73)" } },
        { 14, { "plot_drawline(91, 89, 109, 89)", "plot_drawline(91, 89, 100, 71)",
                "plot_drawline(109, 89, 100, 71)" } },
        { 15, { "plot_drawline(91, 80, 100, 71)", "plot_drawline(100, 71, 109, 80)",
                "plot_drawline(109, 80, 100, 89)", "plot_drawline(100, 89, 91, 80)" } },
        { 16, { "plot_drawline(91, 71, 109, 71)", "plot_drawline(91, 71, 100, 89)",
                "plot_drawline(109, 71, 100, 89)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        EXPECT_EQ(draw(c.shape, 14, 100, 80), c.calls);
    }
}

TEST_F(ScatterSymbols, ShapesOutsideTheTableDrawNothingAndSetNoLine)
{
    for (int shape : { 0, -1, 17, 1000, INT_MIN, INT_MAX }) {
        SCOPED_TRACE(testing::Message() << "shape " << shape);
        EXPECT_TRUE(draw(shape, 14, 50, 50).empty());
    }
}

TEST_F(ScatterSymbols, LineShapesTakeASeventhOfTheSizeAsWidth)
{
    struct Case { int size, width; };
    const Case cases[] = {
        { 1, 1 }, { 6, 1 }, { 13, 1 }, { 14, 2 }, { 20, 2 }, { 21, 3 }, { 700, 100 },
        { 100000, 100 },   // a style's line width stops at 100 pixels
    };
    for (int shape : { 7, 8, 9, 13 })
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " size " << c.size);
            RecordingDevice rec(g);
            symbol_function(g, shape, c.size);
            ASSERT_EQ(rec.count(DevOp::setlineattributes), 1);
            EXPECT_EQ(rec.first(DevOp::setlineattributes)->ints,
                      (std::vector<int>{ c.width, 1, 2, 3 }));
        }
    // The star, circle and square keep one pixel however large they are.
    for (int shape : { 6, 10, 11 }) {
        RecordingDevice rec(g);
        symbol_function(g, shape, 70);
        ASSERT_EQ(rec.count(DevOp::setlineattributes), 1) << shape;
        EXPECT_EQ(rec.first(DevOp::setlineattributes)->ints[0], 1) << shape;
    }
}

TEST_F(ScatterSymbols, HugeSizesAndFarCentresKeepEveryCoordinateInRange)
{
    // Without the limits, x + 2d and a + 1 would wrap around.
    for (int shape = 2; shape <= 16; shape++) {
        SCOPED_TRACE(testing::Message() << "shape " << shape);
        RecordingDevice rec(g);
        symbol_function(g, shape, INT_MAX)(g, INT_MAX, INT_MAX, INT_MIN);
        ASSERT_GT(rec.calls().size(), 0u);
        for (const DeviceCall& c : rec.calls()) {
            if (c.op == DevOp::setlineattributes)
                continue;
            std::vector<POINT> pts = c.absolute_points();
            for (const POINT& p : pts) {
                EXPECT_GT(p.x, 0) << describe(c);
                EXPECT_LT(p.y, 0) << describe(c);
            }
            // Extents of rectangles and arcs stay positive.
            if (c.op == DevOp::plot_fillrectangle || c.op == DevOp::plot_drawrectangle ||
                c.op == DevOp::plot_fillarc || c.op == DevOp::plot_drawarc) {
                EXPECT_GT(c.ints[2], 0) << describe(c);
                EXPECT_LE(c.ints[2], QEL3D_SYMBOL_MAX_SIZE + 1) << describe(c);
                EXPECT_GT(c.ints[0], 0) << describe(c);
                EXPECT_LT(c.ints[1], 0) << describe(c);
            }
            if (c.op == DevOp::plot_drawline) {
                EXPECT_GT(c.ints[0], 0) << describe(c);
                EXPECT_GT(c.ints[2], 0) << describe(c);
                EXPECT_LT(c.ints[1], 0) << describe(c);
                EXPECT_LT(c.ints[3], 0) << describe(c);
            }
        }
    }
}

// {==== pixels through the standard device

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;   // inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class ScatterSymbolPixels : public testing::Test {
protected:
    static constexpr int W = 80, H = 80, CX = 40, CY = 40;
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr int kBlue = 0xFF0000;   // 0x00BBGGRR
    GdiCanvas   canvas{ W, H };
    Qel3dGraph* g = Qel3dCreateGraph();

    void SetUp() override
    {
        ASSERT_NE(g, nullptr);
        setup_dc(g, canvas.dc);
    }
    void TearDown() override { Qel3dDestroyGraph(g); }

    // Draws the shape in blue as draw_point would; answers the ink's box and
    // checks that every inked pixel is blue.
    Box draw(int shape, int size)
    {
        qel3d_ops.setlinecolor(g, kBlue);
        qel3d_ops.setsolidfill(g, kBlue);
        symbol_function(g, shape, size)(g, size, CX, CY);
        Box b;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                COLORREF c = canvas.at(x, y);
                if (c == kWhite)
                    continue;
                EXPECT_EQ(c, RGB(0, 0, 255)) << x << "," << y;
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
        return b;
    }
    bool inked(int x, int y) const { return canvas.at(x, y) != kWhite; }
};

// Ink boxes of size 14 around (40, 40), lines leaving out their last pixel
// and fills their right and bottom edges.
TEST_F(ScatterSymbolPixels, EveryShapeCoversItsBox)
{
    struct Case { int shape, left, top, right, bottom; bool centre; };
    const Case cases[] = {
        { 2, 33, 33, 47, 47, true },    // dot spans a + 1
        { 3, 33, 33, 46, 46, true },    // box spans a
        { 4, 32, 32, 48, 48, true },    // the apex row has no width
        { 5, 31, 31, 49, 49, true },    // diamond: one more right, up and down
        { 6, 33, 33, 46, 46, true },
        { 7, 39, 33, 40, 46, true },    // two pixels wide
        { 8, 33, 39, 46, 40, true },
        { 9, 33, 33, 46, 46, true },
        { 10, 34, 34, 46, 46, false },  // circle spans a - 1 (arcs sit one unit in)
        { 11, 33, 33, 46, 46, false },  // square a - 1 wide, its far edges drawn
        { 12, 31, 31, 48, 48, true },
        { 13, 34, 33, 47, 47, true },   // two-pixel lines reach one further
        { 14, 31, 32, 49, 49, false },
        { 15, 31, 31, 49, 49, false },
        { 16, 31, 31, 49, 48, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        RECT all = { 0, 0, W, H };
        FillRect(canvas.dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
        Box b = draw(c.shape, 14);
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.top, c.top);
        EXPECT_EQ(b.right, c.right);
        EXPECT_EQ(b.bottom, c.bottom);
        EXPECT_EQ(inked(CX, CY), c.centre);
    }
}

TEST_F(ScatterSymbolPixels, NoneDrawsNoPixel)
{
    Box b = draw(QEL3D_SYMBOL_NONE, 14);
    EXPECT_EQ(b.right, INT_MIN);
}

// }====

}  // namespace
