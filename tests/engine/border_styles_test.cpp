// The ten border styles: which edges come out in which shade, on a colour
// and a monochrome device, and the calls they make.
#include "recording_device.h"

#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "render/borders.h"
#include "render/shades.h"

#include "platform/gdi.h"
#include "platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
constexpr int kBackground = 0x0060A0C0;   // R C0, G A0, B 60
constexpr int kForeground = 0x000000FF;   // red

// A graph drawing into a 32-bit (or 1-bit) memory context of 120 x 70.
struct BorderCanvas {
    Qel3dGraph*      g = Qel3dCreateGraph();
    GdiCanvas        canvas;
    Qel3dColorRecord bg = { kBackground, -1, -1 };

    explicit BorderCanvas(int bpp = 32) : canvas(120, 70, bpp, kCanvas) { setup_dc(g, canvas.dc); }
    ~BorderCanvas()
    {
        g->dc = nullptr;
        Qel3dDestroyGraph(g);
    }
    void draw(int type, int width, const Qel3dRect& r = { 10, 10, 80, 40 })
    {
        draw_border(g, r, type, width, &bg, kForeground);
    }
    // One letter per pixel of a run of n pixels from (x, y) by (dx, dy):
    // L light, D dark, B background colour, F foreground, W untouched,
    // K black, ? anything else.
    std::string run(int x, int y, int dx, int dy, int n) const
    {
        Qel3dColorRecord shades = { kBackground, -1, -1 };
        compute_shades(nullptr, &shades);
        std::string s;
        for (int i = 0; i < n; i++) {
            COLORREF c = canvas.at(x + i * dx, y + i * dy);
            s += c == (COLORREF)shades.light ? 'L'
                 : c == (COLORREF)shades.dark ? 'D'
                 : c == (COLORREF)kBackground ? 'B'
                 : c == (COLORREF)kForeground ? 'F'
                 : c == kCanvas               ? 'W'
                 : c == 0                     ? 'K'
                                              : '?';
        }
        return s;
    }
};

}  // namespace

TEST(BorderStyles, EachStyleShadesItsEdges) {
    // Runs into the rectangle (10, 10, 80, 40) from the middle of each
    // edge: top and left from the outside in, bottom and right likewise.
    struct Case {
        const char* name;
        int type, width;
        const char *top, *left, *bottom, *right;
    };
    const Case cases[] = {
        { "3D out", 1, 6, "LLLLLLW", "LLLLLLW", "DDDDDDW", "DDDDDDW" },
        { "3D in", 2, 6, "DDDDDDW", "DDDDDDW", "LLLLLLW", "LLLLLLW" },
        { "plain", 4, 6, "FFFFFFW", "FFFFFFW", "FFFFFFW", "FFFFFFW" },
        { "etched in", 5, 6, "DDDLLLW", "DDDLLLW", "LLLDDDW", "LLLDDDW" },
        { "etched out", 6, 6, "LLLDDDW", "LLLDDDW", "DDDLLLW", "DDDLLLW" },
        // A sunken edge of 3, a body of 4 with a raised and a sunken line.
        { "frame in", 7, 7, "DDDBLBDW", "DDDBLBDW", "LLLBDBLW", "LLLBDBLW" },
        { "frame out", 8, 7, "LLLBLBDW", "LLLBLBDW", "DDDBDBLW", "DDDBDBLW" },
        // A narrow body has one line: raised for frame in.
        { "frame in narrow", 7, 4, "DDLBW", "DDLBW", "LLDBW", "LLDBW" },
        { "frame out narrow", 8, 4, "LLDBW", "LLDBW", "DDLBW", "DDLBW" },
        { "bevel", 9, 6, "BLBBBDW", "BLBBBDW", "BDBBBLW", "BDBBBLW" },
        { "unknown type draws 3D in", 12, 3, "DDDW", "DDDW", "LLLW", "LLLW" },
        { "negative type draws 3D in", -1, 2, "DDW", "DDW", "LLW", "LLW" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BorderCanvas bc;
        bc.draw(c.type, c.width);
        int n = (int)std::string(c.top).size();
        EXPECT_EQ(bc.run(50, 10, 0, 1, n), c.top);
        EXPECT_EQ(bc.run(10, 30, 1, 0, n), c.left);
        EXPECT_EQ(bc.run(50, 49, 0, -1, n), c.bottom);
        EXPECT_EQ(bc.run(89, 30, -1, 0, n), c.right);
        // Nothing outside the rectangle.
        EXPECT_EQ(bc.run(50, 9, 0, 0, 1), "W");
        EXPECT_EQ(bc.run(90, 30, 0, 0, 1), "W");
        EXPECT_EQ(bc.run(50, 50, 0, 0, 1), "W");
        // The shades were cached in the record.
        if (c.type != 4) {
            EXPECT_NE(bc.bg.light, -1);
        }
    }
}

TEST(BorderStyles, ShadowIsARaisedBoxWithAHalftoneBelowAndRight) {
    BorderCanvas bc;
    bc.draw(3, 6);
    // The box (10, 10, 74, 34) with a one-pixel raised edge.
    EXPECT_EQ(bc.run(50, 10, 0, 1, 2), "LW");
    EXPECT_EQ(bc.run(10, 30, 1, 0, 2), "LW");
    EXPECT_EQ(bc.run(50, 43, 0, -1, 2), "DW");
    EXPECT_EQ(bc.run(83, 30, -1, 0, 2), "DW");
    // Strips of six pixels, half black, half left as they were.
    std::string bottom = bc.run(16, 44, 1, 0, 74) + bc.run(16, 49, 1, 0, 74);
    std::string right = bc.run(84, 16, 0, 1, 34) + bc.run(89, 16, 0, 1, 34);
    for (const std::string& s : { bottom, right }) {
        int black = 0, white = 0;
        for (char ch : s) {
            black += ch == 'K';
            white += ch == 'W';
        }
        EXPECT_EQ(black + white, (int)s.size()) << s;
        EXPECT_NEAR(black, (int)s.size() / 2, 2) << s;
    }
    // The strips start one width in from the left and top.
    EXPECT_EQ(bc.run(12, 46, 0, 0, 1), "W");
    EXPECT_EQ(bc.run(86, 12, 0, 0, 1), "W");
}

TEST(BorderStyles, MonochromeDevicesUseBlackAndAHalftone) {
    // A 1-bit bitmap in a memory context; the depth a 1-bit device reports.
    BorderCanvas bc(1);
    bc.g->color_depth = 1;
    bc.draw(1, 4);
    // Raised: the dark side solid black, the light side a halftone.
    EXPECT_EQ(bc.run(50, 49, 0, -1, 4), "KKKK");
    EXPECT_EQ(bc.run(89, 30, -1, 0, 4), "KKKK");
    std::string top = bc.run(20, 10, 1, 0, 60) + bc.run(20, 11, 1, 0, 60);
    int black = 0;
    for (char ch : top)
        black += ch == 'K';
    EXPECT_NEAR(black, 60, 2) << top;
}

TEST(BorderStyles, NothingForTypeOrWidthZero) {
    for (int type : { 0, 1, 3, 9 })
        for (int width : { 0, -2 }) {
            if (type && width > 0)
                continue;
            SCOPED_TRACE(testing::Message() << "type " << type << " width " << width);
            BorderCanvas bc;
            RecordingDevice rec(bc.g);
            bc.draw(type, width);
            bc.draw(0, 5);
            EXPECT_TRUE(rec.calls().empty()) << rec.dump();
        }
}

TEST(BorderStyles, RectanglesFarOutsideAreLeftUndrawn) {
    BorderCanvas bc;
    RecordingDevice rec(bc.g);
    for (int type = 1; type <= 9; type++) {
        bc.draw(type, 5, { INT_MAX - 10, 0, 100, 10 });
        bc.draw(type, 5, { 0, INT_MIN, 10, 10 });
    }
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}

TEST(BorderStyles, OuterBorderGoesAroundTheWindowOnlyWithAWidth) {
    BorderCanvas bc;
    bc.g->width = 120;
    bc.g->height = 70;
    bc.g->border = 4;
    bc.g->background.color = kBackground;
    bc.g->foreground = kForeground;
    {
        RecordingDevice rec(bc.g);
        draw_outer_border(bc.g);   // BORDER_WIDTH 0
        EXPECT_TRUE(rec.calls().empty());
    }
    bc.g->border_width = 3;
    RecordingDevice rec(bc.g);
    draw_outer_border(bc.g);
    const DeviceCall* r = rec.first(DevOp::drawrectangle);
    ASSERT_NE(r, nullptr) << rec.dump();
    EXPECT_EQ(r->ints, (std::vector<int>{ 1, 1, 117, 67 }));
    const DeviceCall* a = rec.last(DevOp::setlineattributes);
    EXPECT_EQ(a->ints[0], 3);
}

TEST(BorderStyles, PlainStrokesOneWideOutlineInTheForeground) {
    BorderCanvas bc;
    RecordingDevice rec(bc.g);
    bc.draw(4, 5);
    const DeviceCall* fg = rec.last(DevOp::setlinecolor);
    ASSERT_NE(fg, nullptr);
    EXPECT_EQ(fg->ints[0], kForeground);
    const DeviceCall* a = rec.last(DevOp::setlineattributes);
    EXPECT_EQ(a->ints, (std::vector<int>{ 5, 1, 2, 1 }));   // solid, flat ends, mitred
    ASSERT_EQ(rec.count(DevOp::drawrectangle), 1);
    EXPECT_EQ(rec.first(DevOp::drawrectangle)->ints, (std::vector<int>{ 12, 12, 75, 35 }));
    EXPECT_EQ(rec.count(DevOp::fillpolygon), 0);
}

TEST(BorderStyles, WideBordersNeverCrossTheirInnerEdge) {
    BorderCanvas bc;
    RecordingDevice rec(bc.g);
    bc.draw(1, 30, { 0, 0, 40, 20 });
    std::vector<DeviceCall> bands = rec.calls(DevOp::fillpolygon);
    ASSERT_EQ(bands.size(), 2u);
    // The inner corners (x1, y2 + 1) and (x2 + 1, y1) with x2 and y2 held
    // at x1 and y1: the bands meet, they do not fold over.
    const std::vector<POINT>& p = bands[1].points;
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].x, 30);
    EXPECT_EQ(p[0].y, 31);
    EXPECT_EQ(p[4].x, 31);
    EXPECT_EQ(p[4].y, 30);
    EXPECT_EQ(p[5].x, 31);
    EXPECT_EQ(p[5].y, 31);
    // Sizes of shadow strips stay at 0 when the border is wider than the
    // rectangle.
    rec.clear();
    bc.draw(3, 30, { 0, 0, 20, 20 });
    for (const DeviceCall& c : rec.calls(DevOp::fillrectangle)) {
        EXPECT_GE(c.ints[2], 0);
        EXPECT_GE(c.ints[3], 0);
    }
}
