// contour_draw_lines_test.cpp - contour lines on the device: the width and
// dash rules of a level's style, whole contours in polylines of at most
// 300 points, and the segments of one cell.
#include "zones_test_util.h"
#include "recording_device.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zonetest::ZoneChart;

// The peak lies between grid nodes, at (3.2, 2.9), so the highest sampled value is about -0.22, at
// node (3, 3).
double cone(int i, int j)
{
    return -std::hypot(i - 3.2, j - 2.9);
}

TEST(ContourDrawStyle, WidthAndPatternOfALevel)
{
    const int blue = 0xFF0000;
    // width and pattern go into the style, and drawn is the expected return value. In attributes
    // the first number is the line width, where a style width of 1 becomes 0 and larger widths
    // stay; the second is 1 for a solid line and 2 for a dashed one. With surface_3d set, a dashed
    // pattern is drawn solid and no dashes are sent.
    struct Case {
        const char*      name;
        int              width, pattern;
        bool             surface_3d;
        int              drawn;
        std::vector<int> attributes;   // setlineattributes, empty when not called
        bool             dashes;
    };
    const Case cases[] = {
        { "thin_solid", 1, QEL3D_LPAT_SOLID, false, 1, { 0, 1, 2, 3 }, false },
        { "wide_solid", 3, QEL3D_LPAT_SOLID, false, 1, { 3, 1, 2, 3 }, false },
        { "dashed_on_a_map", 1, QEL3D_LPAT_LONGDASH, false, 1, { 0, 2, 2, 2 }, true },
        { "wide_dotted_on_a_map", 2, QEL3D_LPAT_DOTTED, false, 1, { 2, 2, 2, 2 }, true },
        { "dashed_on_a_surface", 1, QEL3D_LPAT_DASHDOT, true, 1, { 0, 1, 2, 3 }, false },
        { "no_width", 0, QEL3D_LPAT_SOLID, false, 0, {}, false },
        { "no_pattern", 2, QEL3D_LPAT_NONE, false, 0, {}, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ZoneChart c;
        c.g->draw_mesh = k.surface_3d;
        c.styles({ { 0, blue, k.width, k.pattern } });
        c.grid(5, 5, 0, 0, 1, 1, cone);
        // The recorder is created after the chart is set up, so the log holds what the style call
        // itself sends.
        RecordingDevice rec(c.g);
        EXPECT_EQ(set_contour_line_style(c.g, 0), k.drawn);
        // A return of 0 must also mean that the device was not touched, not even for the colour.
        if (!k.drawn) {
            EXPECT_TRUE(rec.calls().empty()) << rec.dump();
            continue;
        }
        ASSERT_NE(rec.first(DevOp::setforeground), nullptr);
        EXPECT_EQ(rec.first(DevOp::setforeground)->ints[0], blue);
        ASSERT_NE(rec.first(DevOp::setlineattributes), nullptr);
        EXPECT_EQ(rec.first(DevOp::setlineattributes)->ints, k.attributes);
        const DeviceCall* d = rec.first(DevOp::setdashes);
        // Checks both ways: dashes must be sent for a dashed line and must not be sent for a solid
        // one.
        ASSERT_EQ(d != nullptr, k.dashes) << rec.dump();
        if (d) {
            const Qel3dDashRow* row = dash_row(k.pattern);
            EXPECT_EQ(d->ints[0], k.pattern);
            EXPECT_EQ(d->dashes, std::vector<int>(row->lengths, row->lengths + row->count));
        }
    }
}

// The screen points of a contour, in order.
std::vector<POINT> contour_points(const Qel3dContour& c)
{
    std::vector<POINT> v;
    for (const Qel3dContourPoint* p = c.first; p; p = p->next)
        v.push_back({ p->screen_x, p->screen_y });
    return v;
}

// POINT is a plain Windows structure without an equality operator, so the coordinates are compared
// one by one.
bool same(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

TEST(ContourDrawLines, LongContoursRunInPolylinesOfAtMost300Points)
{
    ZoneChart c;
    c.g->draw_zones = 0;
    c.g->draw_contours = 1;
    c.g->num_distn_levels = 4;
    // A fine cone: its closed contours have far more than 300 points.
    c.grid(260, 240, 0, 0, 1, 1, [](int i, int j) { return -std::hypot(i - 131.3, j - 118.6); });
    c.prepare();
    RecordingDevice rec(c.g);
    draw_contour_lines(c.g);
    std::vector<DeviceCall> runs = rec.calls(DevOp::plot_drawlines);
    // r moves on through all the runs and is not reset per contour, so the runs must come in
    // contour order, and a run left over at the end shows up in the count check below.
    size_t r = 0, longest = 0;
    for (int n = 0; n < c.g->contour.contour_count; n++) {
        std::vector<POINT> want = contour_points(c.g->contour.contours[n]);
        longest = std::max(longest, want.size());
        // The runs of this contour, each starting where the last one ended.
        std::vector<POINT> got;
        // Takes runs until the contour has all its points. The second condition stops the loop
        // when the device got too few runs, and the size check after it then reports the contour.
        while (got.size() < want.size() && r < runs.size()) {
            const std::vector<POINT>& p = runs[r++].points;
            ASSERT_LE(p.size(), 300u);
            ASSERT_GE(p.size(), 2u);
            if (!got.empty()) {
                ASSERT_TRUE(same(got.back(), p[0])) << "contour " << n;
                // A later run repeats the last point of the one before, so that the line has no
                // gap; the repeated point is left out when the runs are joined.
                got.insert(got.end(), p.begin() + 1, p.end());
            } else {
                got = p;
            }
        }
        ASSERT_EQ(got.size(), want.size()) << "contour " << n;
        for (size_t k = 0; k < want.size(); k++)
            ASSERT_TRUE(same(got[k], want[k])) << "contour " << n << " point " << k;
    }
    EXPECT_EQ(r, runs.size());
    // Guards the test itself: two runs cover at most 599 points, since they share one, so a
    // contour of more than 600 needs at least three.
    EXPECT_GT(longest, 600u);
}

TEST(ContourDrawLines, ContourOf301PointsIsTwoPolylines)
{
    // Runs share their joining point: 301 points give a full run of 300, then points 300 and 301
    // as a run of 2. 599 points fit two full runs, 300 + 300 - 1. A single point has no line to
    // draw and gives no run.
    struct Case { int points; std::vector<size_t> runs; };
    const Case cases[] = {
        { 301, { 300, 2 } }, { 300, { 300 } }, { 599, { 300, 300 } }, { 2, { 2 } }, { 1, {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.points);
        ZoneChart c;
        c.g->draw_contours = 1;
        c.grid(3, 3, 0, 0, 1, 1, [](int i, int j) { return double(i + j); });
        c.prepare();
        // One contour of the given length in place of the traced ones.
        std::vector<Qel3dContourPoint> pts(k.points);
        // Links the points into a list that ends in null. The vector already has its full size, so
        // the addresses stay valid. Point n gets x = n, which lets a run's start be read as an
        // index.
        for (int n = 0; n < k.points; n++)
            pts[n] = { n + 1 < k.points ? &pts[n + 1] : nullptr, 0, 0, 0, n, 2 * n };
        Qel3dContour one = { &pts[0], 0 };
        // The graph's own state is kept aside because its contour array is about to be replaced by
        // a local variable. It must be put back before the chart goes out of scope, or the graph
        // would be left with a pointer to that local and lose its own array.
        Qel3dContourState saved = c.g->contour;
        c.g->contour.contours = &one;
        c.g->contour.contour_count = 1;
        RecordingDevice rec(c.g);
        draw_contour_lines(c.g);
        c.g->contour = saved;
        std::vector<DeviceCall> runs = rec.calls(DevOp::plot_drawlines);
        ASSERT_EQ(runs.size(), k.runs.size());
        for (size_t n = 0; n < runs.size(); n++) {
            EXPECT_EQ(runs[n].points.size(), k.runs[n]);
            // A full run moves on by 299 points, not 300: for 599 points the second run starts at
            // x = 299, the last point of the first.
            EXPECT_EQ(runs[n].points[0].x, int(n * 299));
        }
    }
}

TEST(ContourDrawLines, NothingWithoutContoursOrWithAnUndrawnStyle)
{
    ZoneChart c;
    c.g->draw_contours = 1;
    c.grid(6, 6, 0, 0, 1, 1, cone);
    c.prepare();
    // Without this check the test would also pass on a chart that has no contours at all.
    ASSERT_GT(c.g->contour.contour_count, 0);
    {
        c.g->draw_contours = 0;
        RecordingDevice rec(c.g);
        draw_contour_lines(c.g);
        EXPECT_TRUE(rec.calls().empty());
        c.g->draw_contours = 1;
    }
    c.styles({ { 0, 0, 0, QEL3D_LPAT_SOLID } });
    RecordingDevice rec(c.g);
    draw_contour_lines(c.g);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}

TEST(ContourDrawCell, EachSegmentFromEndOneToEndTwo)
{
    ZoneChart c;
    c.g->draw_mesh = 1;
    c.g->draw_zones = 0;
    c.g->draw_contours = 1;
    c.levels({ 3, 5, 7 });
    // Only the corner (1, 0) is high, so each of the levels 3, 5 and 7 cuts the cell once around
    // it. Along an edge from 1 to 9 they lie at 1/4, 1/2 and 3/4, which gives three segments.
    c.grid(2, 2, 0, 0, 1, 1, [](int i, int j) { return i && !j ? 9.0 : 1.0; });
    c.prepare();
    RecordingDevice rec(c.g);
    draw_cell_contours(c.g, 0, 0);
    const Qel3dContourCell& cell = c.g->contour.cells[0];
    ASSERT_EQ(cell.list_count[0], 3);
    std::vector<DeviceCall> lines = rec.calls(DevOp::plot_drawline);
    ASSERT_EQ(lines.size(), 3u);
    // The lines must follow the order of the cell's list, and each must keep its direction from
    // end1 to end2.
    for (int n = 0; n < 3; n++) {
        const Qel3dCellSegment& s = cell.lists[0][n];
        EXPECT_EQ(lines[n].ints, (std::vector<int>{ s.end1->screen_x, s.end1->screen_y,
                                                   s.end2->screen_x, s.end2->screen_y }));
    }
    // One style per segment, set before it.
    EXPECT_EQ(rec.count(DevOp::setlineattributes), 3);
    EXPECT_LT(rec.find(DevOp::setlineattributes), rec.find(DevOp::plot_drawline));
}

}  // namespace
