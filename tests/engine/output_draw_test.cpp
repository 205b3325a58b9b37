// Drawing the chart into a host's context: where each scale mode puts it,
// bitmap and vector formats alike, and what the drawing leaves as it was.
#include "output_test_util.h"

#include "engine/qel3d_output.h"
#include "render/draw_to_dc.h"

#include <gtest/gtest.h>

using namespace outtest;

namespace {

// Fills a canvas before drawing, so a pixel that still has this colour was not painted. Red and
// blue are equal, so it reads the same in either channel order.
constexpr COLORREF sentinel = 0x00FF00FF;

// RECT is a plain C struct without operator==, so the corners are compared one by one.
bool same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string show(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

}  // namespace

TEST(OutputDrawTarget, ScaleModesPlaceTheChart) {
    // Chart size w x h, target size tw x th, and the rectangle wanted with its corner at (10, 20).
    // Scaling 400 x 200 to a width of 300 gives a height of 300 x 200 / 400 = 150, so bottom is
    // 170. Scaling it to a height of 300 gives a width of 600, so right is 610 and runs past the
    // target.
    struct Case { int scale, w, h, tw, th; RECT want; };
    const Case cases[] = {
        { QEL3D_SCALE_NONE, 400, 200, 300, 300, { 10, 20, 410, 220 } },
        { QEL3D_SCALE_WIDTH, 400, 200, 300, 300, { 10, 20, 310, 170 } },
        { QEL3D_SCALE_HEIGHT, 400, 200, 300, 300, { 10, 20, 610, 320 } },
        { QEL3D_SCALE_FIT, 400, 200, 300, 300, { 10, 20, 310, 170 } },   // aspect 2
        { QEL3D_SCALE_FIT, 200, 400, 300, 300, { 10, 20, 160, 320 } },   // aspect 1/2
        { QEL3D_SCALE_FIT, 200, 200, 300, 100, { 10, 20, 110, 120 } },   // square, wide target
        { QEL3D_SCALE_FIT, 200, 200, 100, 300, { 10, 20, 110, 120 } },   // square, tall target
        { QEL3D_SCALE_FIT, 300, 200, 90, 100, { 10, 20, 100, 80 } },
        { QEL3D_SCALE_MAXIMUM, 400, 200, 300, 300, { 10, 20, 310, 320 } },
        { 99, 400, 200, 300, 300, { 10, 20, 310, 170 } },                // unknown: fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale=" << c.scale << " chart " << c.w << "x" << c.h
                                        << " into " << c.tw << "x" << c.th);
        RECT got = scaled_target(c.scale, c.w, c.h, 10, 20, c.tw, c.th);
        EXPECT_TRUE(same(got, c.want)) << show(got);
        // The unknown mode is checked only through its rectangle above.
        if (c.scale == QEL3D_SCALE_FIT) {   // inside the target, always
            EXPECT_LE(got.right - got.left, c.tw);
            EXPECT_LE(got.bottom - got.top, c.th);
        }
    }
    // Corners far out saturate instead of wrapping.
    RECT far = scaled_target(QEL3D_SCALE_MAXIMUM, 10, 10, INT_MAX - 5, 0, 100, 100);
    // INT_MAX - 5 + 100 does not fit in an int, so the right edge is held at the largest value.
    EXPECT_EQ(far.right, INT_MAX);
}

TEST(OutputDrawToDC, BitmapAndVectorChartsFillTheirTarget) {
    ChartWindow cw(400, 200);
    ASSERT_TRUE(cw.g);
    // Here the target's corner varies too. With the height mode, 400 x 200 into a height of 100
    // gives 200 x 100, well inside the 300 allowed.
    struct Case { int scale, left, top, tw, th; RECT want; };
    const Case cases[] = {
        { QEL3D_SCALE_NONE, 10, 20, 300, 300, { 10, 20, 410, 220 } },
        { QEL3D_SCALE_FIT, 10, 20, 300, 300, { 10, 20, 310, 170 } },
        { QEL3D_SCALE_MAXIMUM, 5, 6, 300, 300, { 5, 6, 305, 306 } },
        { QEL3D_SCALE_HEIGHT, 0, 0, 300, 100, { 0, 0, 200, 100 } },
        // A zero width targets the chart's own size: none and maximum agree.
        { QEL3D_SCALE_NONE, 30, 40, 0, 300, { 30, 40, 430, 240 } },
        { QEL3D_SCALE_MAXIMUM, 30, 40, 0, 300, { 30, 40, 430, 240 } },
    };
    for (int format : { QEL3D_FORMAT_BITMAP, QEL3D_FORMAT_ENHANCED, QEL3D_FORMAT_STANDARD }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format=" << format << " scale=" << c.scale
                                            << " target " << c.tw << "x" << c.th);
            // A fresh canvas for each case, so no earlier drawing widens the box. 640 x 480 holds
            // every target in the table; the farthest edges are 430 and 306.
            Canvas canvas(640, 480, sentinel);
            ASSERT_EQ(Qel3dDrawToDC(cw.g, canvas.dc, format, c.scale, c.left, c.top, c.tw, c.th),
                      1);
            // The bounding box of the painted pixels has to equal the target exactly: a smaller
            // one means the chart does not fill it, a larger one that drawing spilled over.
            RECT got = canvas.box_unlike(sentinel);
            EXPECT_TRUE(same(got, c.want)) << show(got);
            // The background shows at the top-left corner of the target.
            std::vector<uint32_t> px = canvas.pixels();
            // Pixels lie row by row, 640 to a row. The sample is one pixel in from the corner,
            // which keeps it off the edge.
            EXPECT_EQ(px[(size_t)(c.want.top + 1) * 640 + c.want.left + 1], 0x4080C0u);
        }
    }
}

TEST(OutputDrawToDC, BitmapAtActualSizeEqualsTheCapture) {
    ChartWindow cw(120, 80);
    ASSERT_TRUE(cw.g);
    Canvas a(120, 80, sentinel), b(120, 80, sentinel);
    // Zero width and height mean the chart's own size, so both canvases, made 120 x 80, are
    // covered without scaling.
    ASSERT_EQ(Qel3dDrawToDC(cw.g, a.dc, QEL3D_FORMAT_BITMAP, QEL3D_SCALE_NONE, 0, 0, 0, 0), 1);
    ASSERT_EQ(Qel3dDrawToDC(cw.g, b.dc, QEL3D_FORMAT_STANDARD, QEL3D_SCALE_NONE, 0, 0, 0, 0), 1);
    // At actual size the vector drawing and the bitmap are the same picture.
    EXPECT_TRUE(a.pixels() == b.pixels());
}

TEST(OutputDrawToDC, TheHostContextAndTheGraphComeBackAsTheyWere) {
    ChartWindow cw(100, 60);
    ASSERT_TRUE(cw.g);
    Canvas canvas(200, 200, sentinel);
    SetMapMode(canvas.dc, MM_TEXT);
    // An origin other than (0, 0), so that a drawing which resets it instead of restoring it is
    // caught.
    SetViewportOrgEx(canvas.dc, 3, 4, nullptr);
    HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
    for (int format : { QEL3D_FORMAT_BITMAP, QEL3D_FORMAT_METAFILE }) {
        ASSERT_EQ(Qel3dDrawToDC(cw.g, canvas.dc, format, QEL3D_SCALE_FIT, 0, 0, 50, 50), 1);
        EXPECT_EQ(GetMapMode(canvas.dc), MM_TEXT);
        POINT org;
        GetViewportOrgEx(canvas.dc, &org);
        EXPECT_EQ(org.x, 3);
        EXPECT_EQ(org.y, 4);
        EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
        // The graph borrows a context only for the time of the drawing; both fields must be empty
        // again afterwards.
        EXPECT_EQ(cw.g->dc, nullptr);
        EXPECT_EQ(cw.g->window_dc, nullptr);
    }
}

TEST(OutputDrawToDC, NothingToDrawOrNowhereToDrawGivesZero) {
    ChartWindow cw(100, 60);
    ASSERT_TRUE(cw.g);
    Canvas canvas(50, 50, sentinel);
    EXPECT_EQ(Qel3dDrawToDC(nullptr, canvas.dc, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(Qel3dDrawToDC(cw.g, nullptr, 1, 1, 0, 0, 0, 0), 0);
    // Zero is a valid size, standing for the chart's own, but a negative one is refused.
    EXPECT_EQ(Qel3dDrawToDC(cw.g, canvas.dc, 4, 1, 0, 0, -5, 10), 0);
    // A handle that is not null but no longer names a context, so a null test alone would not
    // refuse it.
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    EXPECT_EQ(Qel3dDrawToDC(cw.g, gone, 4, 1, 0, 0, 0, 0), 0);
    // A window of no size has no chart to draw.
    ASSERT_TRUE(MoveWindow(cw.window, 0, 0, 0, 30, TRUE));
    for (int format : { 1, 2, 3, 4 })
        EXPECT_EQ(Qel3dDrawToDC(cw.g, canvas.dc, format, 1, 0, 0, 0, 0), 0);
    // The box of a canvas nobody painted: left and top stay at the canvas size, right and bottom
    // at 0. None of the refused calls on it left a mark.
    EXPECT_TRUE(same(canvas.box_unlike(sentinel), RECT{ 50, 50, 0, 0 }));
}
