// labels_pixel_test.cpp - chart labels placed by window pixel: the block
// centred on the attach pixel plus offset, the connecting line clipped to
// the box side facing the attach pixel, hiding, and the whole-window
// change a label outside the graph area causes.
#include "recording_device.h"

#include "core/graph_ops.h"
#include "core/region_seams.h"
#include "engine/qel3d.h"
#include "render/labels.h"

#include "platform/gdi.h"
#include "platform/gdi_canvas.h"

#include <gtest/gtest.h>

namespace {

// A graph with one pixel label "Peak" (40 pixels at 10 a character, a font
// 16 high) and a plain one-pixel border: a block of 44 x 20.
struct PixelLabelGraph {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText*  t = Qel3dCreateText(g);

    PixelLabelGraph()
    {
        const char* lines[] = { "Peak", nullptr };
        Qel3dTextSetValues(t, TEXT_STRINGS, lines, TEXT_ATTACH_METHOD, 1, TEXT_ATTACH_PIXEL_X,
                           100, TEXT_ATTACH_PIXEL_Y, 80, TEXT_BORDER, 4, TEXT_BORDER_WIDTH, 1, 0);
        t->title.font.height = 16;
        t->title.font.ascent = 12;
    }
    ~PixelLabelGraph()
    {
        g->dc = nullptr;
        Qel3dDestroyGraph(g);
    }
    void offset(int dx, int dy) { Qel3dTextSetValues(t, TEXT_OFFSET_X, dx, TEXT_OFFSET_Y, dy, 0); }
};

}  // namespace

TEST(LabelsPixel, BlockCentredOnAttachPixelPlusOffsetWithLineToFacingEdge) {
    struct Case { const char* name; int dx, dy; Qel3dRect rect; bool line; POINT end; };
    const Case cases[] = {
        // box to the right: the line ends at its left edge's middle
        { "right", 50, 0, { 128, 70, 44, 20 }, true, { 128, 80 } },
        // box above: the bottom edge's middle
        { "above", 0, -40, { 78, 30, 44, 20 }, true, { 100, 50 } },
        // box below and left (225 degrees... -135): the upper-right corner
        { "below left", -60, 60, { 18, 130, 44, 20 }, true, { 62, 130 } },
        // no offset: no line
        { "none", 0, 0, { 78, 70, 44, 20 }, false, {} },
        // the attach pixel lies within the box's width: no line
        { "overlapping", 10, 0, { 88, 70, 44, 20 }, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelLabelGraph lg;
        RecordingDevice rec(lg.g);
        rec.set_char_width(10);
        lg.offset(c.dx, c.dy);
        draw_chart_labels(lg.g);
        const Qel3dRect& r = lg.t->title.rect;
        EXPECT_EQ(r.x, c.rect.x);
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);
        const DeviceCall* text = rec.first(DevOp::drawstring_aligned);
        ASSERT_NE(text, nullptr) << rec.dump();
        EXPECT_EQ(text->text, "Peak");
        const DeviceCall* line = rec.last(DevOp::drawline);
        if (!c.line) {
            // The border's lines come before; none leaves the attach pixel.
            for (const DeviceCall& d : rec.calls(DevOp::drawline))
                EXPECT_FALSE(d.ints[0] == 100 && d.ints[1] == 80) << d.str();
            continue;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->ints, (std::vector<int>{ 100, 80, (int)c.end.x, (int)c.end.y }));
    }
}

TEST(LabelsPixel, LineShowOffAndTextShowOffDrawNoLineAndNothing) {
    PixelLabelGraph lg;
    lg.offset(50, 0);
    {
        RecordingDevice rec(lg.g);
        Qel3dTextSetValues(lg.t, TEXT_LINE_SHOW, 0, 0);
        draw_chart_labels(lg.g);
        EXPECT_NE(rec.first(DevOp::drawstring_aligned), nullptr);
        for (const DeviceCall& d : rec.calls(DevOp::drawline))
            EXPECT_FALSE(d.ints[0] == 100 && d.ints[1] == 80) << d.str();
    }
    RecordingDevice rec(lg.g);
    Qel3dTextSetValues(lg.t, TEXT_LINE_SHOW, 1, TEXT_SHOW, 0, 0);
    draw_chart_labels(lg.g);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    EXPECT_EQ(lg.t->title.rect.width, 0);
}

TEST(LabelsPixel, ClipPicksTheEdgeOrCornerBySector) {
    // Box centre (100, 100), half sizes 20 x 10, attach pixel far away on
    // the side the offset points from.
    struct Case { int dx, dy, px, py; bool draw; int cx, cy; };
    const Case cases[] = {
        { 100, 0, 0, 100, true, 80, 100 },     // right: left edge
        { 100, -100, 0, 200, true, 80, 110 },  // up-right: lower-left corner
        { 0, -100, 100, 200, true, 100, 110 }, // above: bottom edge
        { -100, -100, 200, 200, true, 120, 110 },
        { -100, 0, 200, 100, true, 120, 100 }, // left: right edge
        { -100, 100, 200, 0, true, 120, 90 },
        { 0, 100, 100, 0, true, 100, 90 },     // below: top edge
        { 100, 100, 0, 0, true, 80, 90 },
        { 100, 0, 90, 100, false, 100, 100 },  // attach pixel inside the box's width
        { 0, 0, 0, 0, false, 100, 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.dx << "," << c.dy);
        int cx = 100, cy = 100;
        EXPECT_EQ(clip_label_line(c.dx, c.dy, 20, 10, c.px, c.py, &cx, &cy), c.draw);
        EXPECT_EQ(cx, c.cx);
        EXPECT_EQ(cy, c.cy);
    }
}

TEST(LabelsPixel, RealDevicePaintsBackgroundBorderAndLine) {
    GdiCanvas canvas(300, 200, 32, RGB(255, 255, 255));
    PixelLabelGraph lg;
    Qel3dTextSetValues(lg.t, TEXT_BACKGROUND_COLOR, RGB(255, 0, 0), TEXT_FOREGROUND_COLOR,
                       RGB(0, 0, 255), 0);
    lg.offset(100, 0);
    setup_dc(lg.g, canvas.dc);
    draw_chart_labels(lg.g);
    const Qel3dRect r = lg.t->title.rect;
    ASSERT_GT(r.width, 20);
    ASSERT_GT(r.height, 8);
    // Centred on (200, 80).
    EXPECT_NEAR(r.x + r.width / 2, 200, 1);
    EXPECT_NEAR(r.y + r.height / 2, 80, 1);
    // Red inside the border, off the text: the first column inside.
    EXPECT_EQ(canvas.at(r.x + 1, r.y + r.height / 2), RGB(255, 0, 0));
    // The plain border in the label colour on each side.
    EXPECT_EQ(canvas.at(r.x, r.y + r.height / 2), RGB(0, 0, 255));
    EXPECT_EQ(canvas.at(r.x + r.width - 1, r.y + r.height / 2), RGB(0, 0, 255));
    // The line runs from the attach pixel to the left edge, in that colour.
    for (int x : { 100, 120, r.x - 2 })
        EXPECT_EQ(canvas.at(x, 80), RGB(0, 0, 255)) << "x " << x;
    EXPECT_EQ(canvas.at(99, 80), RGB(255, 255, 255));
    lg.g->dc = nullptr;
}

TEST(LabelsPixel, LabelOutsideTheGraphAreaChangesTheWholeWindow) {
    PixelLabelGraph lg;
    HDC dc = CreateCompatibleDC(nullptr);
    lg.g->dc = dc;
    lg.g->width = 500;
    lg.g->height = 400;
    lg.g->graph_rect = { 50, 50, 300, 200 };
    lg.g->graph_x = 50;
    lg.g->graph_y = 50;
    lg.g->graph_width = 300;
    lg.g->graph_height = 200;
    lg.g->graph_x_use_default = lg.g->graph_y_use_default = 0;
    lg.g->graph_width_use_default = lg.g->graph_height_use_default = 0;
    lg.g->legend_show = 0;
    struct Case { const char* name; int px, py; bool whole; };
    const Case cases[] = {
        { "inside", 150, 150, false },
        { "sticking out left", 55, 150, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qel3dTextSetValues(lg.t, TEXT_ATTACH_PIXEL_X, c.px, TEXT_ATTACH_PIXEL_Y, c.py, 0);
        {
            RecordingDevice rec(lg.g);
            draw_chart_labels(lg.g);
        }
        lg.g->changed = QEL3D_CHANGED_FOOTER;
        RECT area = {};
        ASSERT_TRUE(Qel3dChangedArea(lg.g, &area));
        bool whole = area.left == 0 && area.top == 0 && area.right == 500 && area.bottom == 400;
        EXPECT_EQ(whole, c.whole) << area.left << "," << area.top << "," << area.right << ","
                                  << area.bottom;
    }
    lg.g->dc = nullptr;
    DeleteDC(dc);
}
