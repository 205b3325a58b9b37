// gridlines_draw_test.cpp - grid lines through the recording device: where
// they lie on the back faces, which positions each annotation method
// gives, and the cases that draw nothing.
#include "view_test_util.h"
#include "recording_device.h"

#include "render/axes.h"
#include "render/graph_area.h"
#include "render/view.h"

#include "engine/qel3d_contour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using viewtest::ViewGraph;

double ramp(int i, int j) { return i + j * 0.5; }

// The graph's axes drawn (they set the first annotated values), then the
// grid lines alone recorded.
std::vector<DeviceCall> grid_calls(Qel3dGraph* g)
{
    draw_axes_3d(g);
    RecordingDevice rec(g);
    draw_grid_lines(g);
    return rec.calls(DevOp::plot_drawline);
}

// Device end points of a line across the floor at unit-cube x = t.
std::pair<POINT, POINT> floor_line(const Qel3dGraph* g, double t)
{
    Qel3dMatrix m;
    cube_matrix(g, &m);
    return { project_to_device(&m, t, -1, -1), project_to_device(&m, t, 1, -1) };
}

// Maps the X axis range linearly onto -1..1, the range floor_line expects. With an axis from 0 to
// 4, the value 1 gives 1 * 2 / 4 - 1 = -0.5. The axis must have a non-zero length.
double unit_x(const Qel3dGraph* g, double v)
{
    return (v - g->axis[0].min) * 2 / (g->axis[0].max - g->axis[0].min) - 1;
}

struct GridChart {
    ViewGraph v;
    explicit GridChart(int nx = 5)
    {
        v.g->xgrid_lines = 1;   // the XY plane only
        v.g->ygrid_lines = v.g->zgrid_lines = 0;
        v.grid(nx, 5, 0, 0, 1, 1, ramp);
    }
};

TEST(GridlinesDraw, ValuesLinesFallOnLabelledTicksInsideTheEnds)
{
    GridChart s;
    Qel3dGraph* g = s.v.g;
    // floor_line gives points on the floor, so the expected positions hold only while the floor is
    // one of the back faces that carry the grid.
    ASSERT_EQ(g->face_flags[4], 2);   // seen from above: the floor is behind
    // The loop below advances by this step and would not end if it were zero.
    ASSERT_GT(g->axis[0].step, 0);
    std::vector<double> want;
    // Expected values are built up by the same repeated addition from the first annotated value. A
    // value on either end of the axis is left out: max by the loop condition, min by the test
    // inside.
    for (double v = g->axis[0].first_value; v < g->axis[0].max; v += g->axis[0].step)
        if (v > g->axis[0].min)
            want.push_back(v);
    std::vector<DeviceCall> lines = grid_calls(g);
    ASSERT_EQ(lines.size(), want.size());
    for (size_t k = 0; k < want.size(); k++) {
        SCOPED_TRACE(testing::Message() << "value " << want[k]);
        auto [a, b] = floor_line(g, unit_x(g, want[k]));
        EXPECT_EQ(lines[k].ints, (std::vector<int>{ a.x, a.y, b.x, b.y }));
    }
}

TEST(GridlinesDraw, StylesAndMasksThatDrawNothing)
{
    struct Case { const char* what; int width, pattern, mask, anno_position; };
    // Each row spoils one field of a set that would otherwise draw (width 1, pattern 2, mask 1,
    // position 0), so an empty result can be traced to that field.
    const Case cases[] = {
        { "width 0", 0, 2, 1, 0 },
        { "pattern none", 1, 1, 1, 0 },
        { "no plane", 1, 2, 0, 0 },
        { "no annotated edge", 1, 2, 1, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewGraph v;
        v.g->xgrid_lines = c.mask;
        v.g->ygrid_lines = v.g->zgrid_lines = 0;
        v.g->xanno_position = c.anno_position;
        v.grid(5, 5, 0, 0, 1, 1, ramp);
        // The style takes pattern, colour, width in that order, which is not the order of the
        // fields in Case.
        v.g->xgrid_style.current = { c.pattern, 0x0000FF, c.width };
        EXPECT_EQ(grid_calls(v.g).size(), 0u);
    }
}

TEST(GridlinesDraw, LineStyleColourThenThinSolidAfterwards)
{
    GridChart s;
    s.v.g->xgrid_style.current = { QEL3D_LPAT_LONGDASH, 0x00FF00, 3 };
    // The recorder is kept here instead of going through grid_calls, because that returns the line
    // calls alone and this test needs the colour and attribute calls around them.
    draw_axes_3d(s.v.g);
    RecordingDevice rec(s.v.g);
    draw_grid_lines(s.v.g);
    ASSERT_GT(rec.count(DevOp::plot_drawline), 0);
    const DeviceCall* colour = rec.first(DevOp::setlinecolor);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->ints[0], 0x00FF00);
    const DeviceCall* dashed = rec.first(DevOp::setlineattributes);
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->ints, (std::vector<int>{ 3, 2, 2, 3 }));
    // The first attribute call carries the grid's width 3 and the last one width 0, so drawing
    // that follows does not inherit the wide dashed line.
    const DeviceCall* last = rec.last(DevOp::setlineattributes);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->ints, (std::vector<int>{ 0, 1, 2, 3 }));
}

TEST(GridlinesDraw, ValueLabelWithoutTextGetsATickButNoLine)
{
    GridChart s;
    Qel3dGraph* g = s.v.g;
    // Both labels lie inside the axis and differ in their text, so the one line found, at 2.5,
    // must come from the label that has some.
    Qel3dValueLabel a = { 1.5, (char*)"" }, b = { 2.5, (char*)"b" };
    Qel3dValueLabel* list[] = { &a, &b, nullptr };
    Qel3dSetValues(g, XVALUE_LABELS, list, XANNO_METHOD, 3, 0);
    s.v.update();
    std::vector<DeviceCall> lines = grid_calls(g);
    ASSERT_EQ(lines.size(), 1u);
    auto [p, q] = floor_line(g, unit_x(g, 2.5));
    EXPECT_EQ(lines[0].ints, (std::vector<int>{ p.x, p.y, q.x, q.y }));
}

TEST(GridlinesDraw, HistogramBarsPutDataLabelLinesBetweenGridValues)
{
    GridChart s(4);
    Qel3dGraph* g = s.v.g;
    const char* names[] = { "a", "b", "c", "d", nullptr };
    Qel3dSetValues(g, TYPE, 1, XBAR_FORMAT, 1, XDATA_LABELS, names, XANNO_METHOD, 2, 0);
    s.v.update();
    std::vector<DeviceCall> lines = grid_calls(g);
    ASSERT_EQ(lines.size(), 3u);   // one fewer than the columns
    for (int k = 0; k < 3; k++) {
        // Columns sit at 0, 1, 2, 3, so the lines fall halfway between neighbours, at 0.5, 1.5 and
        // 2.5.
        auto [p, q] = floor_line(g, unit_x(g, k + 0.5));
        EXPECT_EQ(lines[k].ints, (std::vector<int>{ p.x, p.y, q.x, q.y })) << k;
    }
}

TEST(GridlinesDraw, FlatChartDrawsInItsOwnPlaneOnly)
{
    ViewGraph v({ 0, 0, 300, 300 });
    v.g->draw_mesh = 0;
    v.g->draw_contours = 1;
    v.g->xgrid_lines = 2;   // asks for the XZ plane: a map has only its own
    v.g->ygrid_lines = 0;
    v.g->zgrid_lines = 7;
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    // Contours without a mesh are what make the chart flat here. The test means nothing for a 3D
    // view, so this is checked before drawing.
    ASSERT_TRUE(is_flat_chart(v.g));
    // grid_calls would draw the 3D axes, so the flat ones are drawn here by hand, again before the
    // recorder starts.
    draw_axes_flat(v.g);
    RecordingDevice rec(v.g);
    draw_grid_lines(v.g);
    std::vector<DeviceCall> lines = rec.calls(DevOp::plot_drawline);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(lines.empty());
    for (const DeviceCall& c : lines)
        EXPECT_EQ(c.ints[0], c.ints[2]) << c.str();   // X lines run straight up the map
}

}  // namespace
