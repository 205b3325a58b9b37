// bars_geometry_test.cpp - the box of a bar in fixed and histogram format,
// which faces are drawn for the eye, holes, flat bars and culling.
#include "bars_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace bartest;

TEST(BarsGeometry, BoxFollowsFormatAndSpacing)
{
    // A 4 x 3 grid with steps 2 along X and 1 along Y.
    struct Case {
        int    xformat, yformat;
        double xspacing, yspacing;
        int    i, j;
        double xmin, xmax, ymin, ymax;
    };
    const Case cases[] = {
        { 0, 0, 100, 100, 1, 1, 1, 3, 0.5, 1.5 },   // fixed, full step: bars touch
        { 0, 0, 50, 80, 1, 1, 1.5, 2.5, 0.6, 1.4 },  // fixed, part of the step
        { 0, 0, 0, 0, 3, 2, 6, 6, 2, 2 },            // no width at all
        { 1, 1, 50, 50, 1, 1, 2, 4, 1, 2 },          // histogram: spacing has no effect
        { 1, 0, 100, 50, 2, 0, 4, 6, -0.25, 0.25 },  // mixed formats
        { 0, 1, 50, 100, 0, 1, -0.5, 0.5, 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.xformat << "," << c.yformat
                                        << " spacing " << c.xspacing << "," << c.yspacing
                                        << " bar " << c.i << "," << c.j);
        BarChart v;
        v.g->xbar_format = c.xformat, v.g->ybar_format = c.yformat;
        v.grid(4, 3, 0, 0, 2, 1, [](int, int) { return 1.0; });
        v.g->xbar_spacing = c.xspacing, v.g->ybar_spacing = c.yspacing;
        Qel3dBarBox b;
        ASSERT_TRUE(bar_box(v.g, c.i, c.j, &b));
        EXPECT_DOUBLE_EQ(b.xmin, c.xmin);
        EXPECT_DOUBLE_EQ(b.xmax, c.xmax);
        EXPECT_DOUBLE_EQ(b.ymin, c.ymin);
        EXPECT_DOUBLE_EQ(b.ymax, c.ymax);
        // c0 (Xmax, Ymin), c1 (Xmin, Ymin), c2 (Xmin, Ymax), c3 (Xmax, Ymax).
        const double want[4][2] = { { c.xmax, c.ymin }, { c.xmin, c.ymin }, { c.xmin, c.ymax },
                                    { c.xmax, c.ymax } };
        for (int k = 0; k < 4; k++) {
            EXPECT_DOUBLE_EQ(b.corner[k].x, want[k][0]) << "corner " << k;
            EXPECT_DOUBLE_EQ(b.corner[k].y, want[k][1]) << "corner " << k;
            EXPECT_EQ(b.corner[k].w, 1);
        }
    }
}

TEST(BarsGeometry, FullSpacingMakesNeighboursTouch)
{
    BarChart v;
    v.g->xbar_spacing = v.g->ybar_spacing = 100;
    v.grid(5, 5, 0, 0, 1.5, 0.5, [](int, int) { return 1.0; });
    for (int i = 0; i + 1 < 5; i++) {
        Qel3dBarBox a, b;
        ASSERT_TRUE(bar_box(v.g, i, i, &a));
        ASSERT_TRUE(bar_box(v.g, i + 1, i + 1, &b));
        EXPECT_DOUBLE_EQ(a.xmax, b.xmin);
        EXPECT_DOUBLE_EQ(a.ymax, b.ymin);
    }
}

TEST(BarsGeometry, BoxRefusesWhatNamesNoBar)
{
    struct Case { int xformat, i, j; const char* what; };
    const Case cases[] = {
        { 1, 3, 0, "histogram bar at the last grid line" },
        { 0, 4, 0, "beyond the grid" },
        { 0, -1, 0, "negative index" },
        { 0, 0, 3, "beyond the grid in Y" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        v.g->xbar_format = c.xformat;
        v.grid(4, 3, 0, 0, 1, 1, [](int, int) { return 1.0; });
        Qel3dBarBox b;
        EXPECT_FALSE(bar_box(v.g, c.i, c.j, &b));
    }
    BarChart empty;
    Qel3dBarBox b;
    EXPECT_FALSE(bar_box(empty.g, 0, 0, &b)) << "no data";
    EXPECT_FALSE(bar_box(nullptr, 0, 0, &b));
}

TEST(BarsGeometry, SpacingOutOfRangeIsHeldToIt)
{
    // The resource setter clamps, but the record can be written directly;
    // no spacing may turn a bar inside out or send it to infinity.
    struct Case { double spacing, width; };
    const Case cases[] = { { NAN, 0 }, { -50, 0 }, { 250, 1 }, { INFINITY, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spacing " << c.spacing);
        BarChart v;
        v.grid(3, 3, 0, 0, 1, 1, [](int, int) { return 1.0; });
        v.g->xbar_spacing = c.spacing;
        Qel3dBarBox b;
        ASSERT_TRUE(bar_box(v.g, 1, 1, &b));
        EXPECT_DOUBLE_EQ(b.xmax - b.xmin, c.width);
        EXPECT_TRUE(std::isfinite(b.xmin) && std::isfinite(b.xmax));
    }
}

TEST(BarsGeometry, EndFacesDrawnOnlyFromOutside)
{
    // Corners c0..c3 of a box seen from above run clockwise on the screen
    // (y downward); seen from below, counter-clockwise.
    const POINT cw[5] = { { 20, 20 }, { 10, 20 }, { 10, 10 }, { 20, 10 }, { 20, 20 } };
    const POINT ccw[5] = { { 20, 20 }, { 20, 10 }, { 10, 10 }, { 10, 20 }, { 20, 20 } };
    struct Case { const POINT* face; int which; bool drawn; const char* what; };
    const Case cases[] = {
        { cw, 4, true, "upper face seen from above" },
        { ccw, 4, false, "upper face seen from below" },
        { cw, 5, false, "lower face seen from above" },
        { ccw, 5, true, "lower face seen from below" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        RecordingDevice rec(v.g);
        draw_bar_face(v.g, c.face, c.face, c.which, 1);
        EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), c.drawn ? 1 : 0);
    }
    BarChart v;
    RecordingDevice rec(v.g);
    draw_bar_face(v.g, cw, cw, -1, 1);
    draw_bar_face(v.g, cw, cw, 6, 0);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}

TEST(BarsGeometry, DrawnFacesAllFaceTheEye)
{
    // Bars up and down seen from above, and from below: every face a
    // drawing fills must turn its outer side to the eye. A side or upper
    // face seen from outside runs clockwise on the screen (positive
    // shoelace sum, y downward); a lower face, whose corners run the same
    // way as the upper one's, counter-clockwise.
    struct Case { double xrotation; const char* what; };
    const Case cases[] = { { 45, "from above" }, { -45, "from below" } };
    auto f = [](int i, int j) { return (i + j) % 3 == 0 ? -2.0 : 1.0 + i; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        v.g->xrotation = c.xrotation;
        v.bars(6, 5, f);
        std::vector<std::vector<POINT>> lower_faces;
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 5; j++)
                lower_faces.push_back(quad(v.ring(i, j, std::min(0.0, f(i, j))).p));
        RecordingDevice rec(v.g);
        draw_grid_data(v.g);
        std::vector<Fill> fl = fills(rec);
        int lower = 0;
        for (const Fill& p : fl) {
            ASSERT_EQ(p.points.size(), 4u);
            bool is_lower = false;
            for (const auto& q : lower_faces)
                is_lower = is_lower || same(p.points, q);
            lower += is_lower;
            if (is_lower)
                EXPECT_LE(twice_area(p.points), 0) << "a lower face seen from inside";
            else
                EXPECT_GE(twice_area(p.points), 0) << "a face turned away from the eye";
        }
        // Each of the 30 bars shows one end and at most two sides.
        EXPECT_GE((int)fl.size(), 30);
        EXPECT_LE((int)fl.size(), 90);
        if (c.xrotation < 0)
            EXPECT_EQ(lower, 30) << "from below every bar shows its lower end";
        else
            EXPECT_EQ(lower, 0);
    }
}

TEST(BarsGeometry, RegionChoosesTheSideFaces)
{
    // One bar of a 3 x 3 chart drawn as if seen from each region: the
    // fills are the seen end face, then the side faces toward the eye.
    struct Case { int region; std::vector<int> sides; };
    const Case cases[] = {
        { 1, {} }, { 2, { 3 } }, { 3, { 1 } }, { 4, { 0 } }, { 5, { 2 } },
        { 6, { 0, 3 } }, { 7, { 0, 1 } }, { 8, { 2, 3 } }, { 9, { 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "region " << c.region);
        BarChart v;
        v.bars(3, 3, [](int, int) { return 2.0; });
        Qel3dBarRing top = v.ring(1, 1, 2.0), base = v.ring(1, 1, 0);
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, 1, 1, c.region);
        std::vector<Fill> f = fills(rec);
        ASSERT_EQ(f.size(), 1 + c.sides.size());
        EXPECT_TRUE(same(f[0].points, quad(top.p))) << "the top first";
        for (size_t k = 0; k < c.sides.size(); k++)
            EXPECT_TRUE(same(f[1 + k].points, side(base, top, c.sides[k]))) << "side " << k;
        EXPECT_TRUE(v.g->point_cache[1][1].drawn);
    }
}

TEST(BarsGeometry, HolesAndBadValuesDrawNothingAndStayUnmarked)
{
    struct Case { double value; const char* what; };
    const Case cases[] = { { -999, "hole" }, { NAN, "not a number" }, { INFINITY, "infinite" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        double value = c.value;
        v.bars(3, 3, [value](int i, int j) { return i == 1 && j == 1 ? value : 1.0; });
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, 1, 1, 6);
        EXPECT_TRUE(rec.calls().empty()) << rec.dump();
        EXPECT_FALSE(v.g->point_cache[1][1].drawn);
        draw_bar_cell(v.g, 0, 0, 6);
        EXPECT_TRUE(v.g->point_cache[0][0].drawn) << "the neighbours are drawn";
    }
}

TEST(BarsGeometry, FlatBarIsStillDrawnAndMarked)
{
    BarChart v;
    v.g->zorigin = 1.5;
    v.bars(3, 3, [](int, int) { return 1.5; });
    RecordingDevice rec(v.g);
    draw_bar_cell(v.g, 1, 1, 6);
    EXPECT_TRUE(v.g->point_cache[1][1].drawn);
    std::vector<Fill> f = fills(rec);
    ASSERT_FALSE(f.empty());
    Qel3dBarRing r = v.ring(1, 1, 1.5);
    EXPECT_TRUE(same(f[0].points, quad(r.p)));
}

TEST(BarsGeometry, DrawnMarkAndBadArgumentsStopTheBar)
{
    BarChart v;
    v.bars(3, 3, [](int, int) { return 1.0; });
    RecordingDevice rec(v.g);
    draw_bar_cell(v.g, 1, 1, 1);
    rec.clear();
    draw_bar_cell(v.g, 1, 1, 1);
    EXPECT_TRUE(rec.calls().empty()) << "a bar is drawn once per redraw";
    for (int region : { 0, 10, -3 })
        draw_bar_cell(v.g, 0, 0, region);
    draw_bar_cell(v.g, 5, 0, 1);
    draw_bar_cell(v.g, 0, -1, 1);
    draw_bar_cell(nullptr, 0, 0, 1);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    EXPECT_FALSE(v.g->point_cache[0][0].drawn);
}

TEST(BarsGeometry, BarsOutsideTheGraphAreaAreCulled)
{
    BarChart v;
    v.g->view_normalized = 0;
    v.bars(3, 3, [](int, int) { return 1.0; });
    // Move the graph area far away from the projected chart.
    v.g->graph_rect = { 5000, 5000, 100, 100 };
    RecordingDevice rec(v.g);
    draw_bar_cell(v.g, 1, 1, 1);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_FALSE(v.g->point_cache[1][1].drawn);
    v.g->view_normalized = 1;   // a normalised view culls nothing
    draw_bar_cell(v.g, 1, 1, 1);
    EXPECT_TRUE(v.g->point_cache[1][1].drawn);
}

TEST(BarsGeometry, OneRowOfFixedBarsIsDrawnButNotOfHistogramBars)
{
    for (int format = 0; format <= 1; format++) {
        SCOPED_TRACE(format ? "histogram" : "fixed");
        BarChart v;
        v.g->xbar_format = format;
        v.bars(1, 4, [](int, int j) { return 1.0 + j; });
        RecordingDevice rec(v.g);
        draw_grid_data(v.g);
        if (format)
            EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), 0);
        else
            EXPECT_GE(rec.count(DevOp::plot_fillpolygon), 4);
    }
}
