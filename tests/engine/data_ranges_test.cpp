// data_ranges_test.cpp - data validation at recompute and the data ranges.
//
// The graph here is a bare zeroed record with only the fields these rules
// read set up, so the tests depend on the range rules alone, not on the
// defaults or the resource setters.

#include "engine/qel3d_data.h"

#include "core/derived_data.h"
#include "core/graph.h"
#include "engine/qel3d.h"
#include "data_test_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Marks a bound as not set yet. RangeGraph starts the axis and contour bounds at it, and
// compute_data_ranges must treat it as "no previous range" rather than as a very large number.
constexpr double kUnset = 1e308;

// A graph record holding the data the way the resource setters leave it.
struct RangeGraph {
    // make_unique value-initializes the record, so fields the constructor leaves alone start at
    // zero: no data sets, type 0, debug off, empty derived records.
    std::unique_ptr<Qel3dGraph> g = std::make_unique<Qel3dGraph>();
    // Data sets to free with the graph. A set must be listed here just once, since the destructor
    // frees each entry.
    std::vector<Qel3dData*> owned;

    // Gives the bounds the state of a graph on which nobody has set a range: values unset,
    // use-default flags on. A test that wants a fixed bound has to write the value and also clear
    // its flag.
    RangeGraph()
    {
        g->xmin = g->xmax = g->ymin = g->ymax = g->zmin = g->zmax = kUnset;
        g->xmin_use_default = g->xmax_use_default = 1;
        g->ymin_use_default = g->ymax_use_default = 1;
        g->zmin_use_default = g->zmax_use_default = 1;
        g->contour_low = g->contour_high = kUnset;
        // Starts at 1 so that a test can see compute_data_ranges clear it; from a zeroed record
        // the check for 0 would prove nothing.
        g->computed = 1;
    }
    // The derived records go first because they can point into the arrays of the data sets, such
    // as the grid values or the x positions of an irregular grid. The sets are then freed with
    // their arrays.
    ~RangeGraph()
    {
        free_derived_data(&g->surface_derived);
        free_derived_data(&g->zone_derived);
        for (Qel3dData* d : owned)
            Qel3dDataFree(d, 1);
    }
    // Takes ownership of d. The old derived record is freed before build_derived_data fills it
    // again, otherwise what it held would leak; on the first call the record is still zeroed, and
    // freeing it must be harmless. A replaced data set stays in owned until the end. The record
    // describes d as it is at this moment, so values and sizes should be in place before the call.
    void surface(Qel3dData* d)
    {
        owned.push_back(d);
        free_derived_data(&g->surface_derived);
        g->surface_data = d;
        build_derived_data(d, &g->surface_derived);
    }
    // Same order and ownership as surface(), for the zone slot. Whether the zone grid matches the
    // surface is not checked here but in compute_data_ranges.
    void zone(Qel3dData* d)
    {
        owned.push_back(d);
        free_derived_data(&g->zone_derived);
        g->zone_data = d;
        build_derived_data(d, &g->zone_derived);
    }
    // Lets tests write g->field for the record itself, while g.surface() and g.owned reach the
    // wrapper; compute_data_ranges needs the raw pointer, hence g.g.get().
    Qel3dGraph* operator->() { return g.get(); }
};

// Regular grid whose value at (i, j) is f(i, j).
template <class F>
Qel3dData* grid(int nx, int ny, double xstep, double ystep, double x0, double y0, F f,
                double hole = -999)
{
    // The create call wants the hole value before the steps and origins, unlike this helper, which
    // takes it last so that most tests can leave it at -999.
    Qel3dData* d = Qel3dDataCreateGrid(nx, ny, hole, xstep, ystep, x0, y0, 1);
    for (int i = 0; i < nx; i++)
        for (int j = 0; j < ny; j++)
            d->grid.values[i][j] = f(i, j);
    return d;
}

// Each row has its own band of values: row i runs from i * 10 to i * 10 + ny - 1. As long as ny is
// at most 10, the Z range tells exactly which rows were looked at.
Qel3dData* ramp(int nx, int ny)
{
    return grid(nx, ny, 1, 1, 0, 0, [](int i, int j) { return i * 10.0 + j; });
}

}  // namespace

// fix_range works in place on the bounds and their flags. A flag that ends up as 1 says the bound
// no longer is the one the caller fixed, so the wanted flags matter as much as the wanted values.
TEST(DataRanges, FixRangeMakesMinBelowMax)
{
    struct Case {
        const char* name;
        double min, max;
        int min_flag, max_flag;
        // The data's own minimum and maximum, which a bad bound falls back to.
        double a, b;
        double want_min, want_max;
        int want_min_flag, want_max_flag;
    };
    // An equal pair is widened by 1 where that makes a difference. Near 1e17 doubles lie 16 apart,
    // so adding 1 changes nothing; adding 10 rounds to the next double, hence 1e17 - 16 and 1e17 +
    // 16. A bound with flag 0 is kept if it can be: 3, 3 with data 0 to 10 keeps the 3 and moves
    // only the max to 10. Data that is not finite gives [0, 1].
    const Case cases[] = {
        { "already apart",      1, 2,   0, 0, 5, 5,       1, 2,               0, 0 },
        { "single value",       5, 5,   1, 1, 5, 5,       4, 6,               1, 1 },
        { "huge single value",  1e17, 1e17, 1, 1, 1e17, 1e17, 1e17 - 16, 1e17 + 16, 1, 1 },
        { "max takes data",     3, 3,   0, 0, 0, 10,      3, 10,              0, 1 },
        { "min takes data",     8, 2,   0, 1, 1, 2,       1, 2,               1, 1 },
        { "reversed, fixed",    9, 1,   1, 1, 4, 4,       3, 5,               1, 1 },
        { "nan bound",          NAN, 4, 0, 1, 0, 4,       0, 4,               1, 1 },
        { "infinite data",      2, 2,   1, 1, INFINITY, INFINITY, 0, 1,       1, 1 },
        { "zero",               0, 0,   1, 1, 0, 0,       -1, 1,              1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double min = c.min, max = c.max;
        int min_flag = c.min_flag, max_flag = c.max_flag;
        fix_range(&min, &max, &min_flag, &max_flag, c.a, c.b);
        EXPECT_EQ(min, c.want_min);
        EXPECT_EQ(max, c.want_max);
        EXPECT_EQ(min_flag, c.want_min_flag);
        EXPECT_EQ(max_flag, c.want_max_flag);
    }
}

// The last position is origin + (count - 1) * step: x ends at -1 + 4 * 0.5 = 1 and y at 10 + 3 * 2
// = 16. The Z extremes are 0 - 3 * 0.5 = -1.5 and 4 - 0 = 4. All of these are exact in binary, so
// plain equality is enough.
TEST(DataRanges, DefaultBoundsSpacingsAndWindowOfARegularGrid)
{
    RangeGraph g;
    g.surface(grid(5, 4, 0.5, 2, -1, 10, [](int i, int j) { return i - j * 0.5; }));
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->surface_derived.usable, 1);
    EXPECT_EQ(g->xmin, -1);
    EXPECT_EQ(g->xmax, 1);
    EXPECT_EQ(g->ymin, 10);
    EXPECT_EQ(g->ymax, 16);
    EXPECT_EQ(g->xmin_use_default, 1);  // the flags stay as they were
    EXPECT_EQ(g->min_x_spacing, 0.5);
    EXPECT_EQ(g->min_y_spacing, 2);
    EXPECT_EQ(g->first_x_index, 0);
    EXPECT_EQ(g->last_x_index, 4);
    EXPECT_EQ(g->num_x_indices, 5);
    EXPECT_EQ(g->num_y_indices, 4);
    EXPECT_EQ(g->first_x, -1);
    EXPECT_EQ(g->first_y, 10);
    EXPECT_EQ(g->zmin_derived, -1.5);
    EXPECT_EQ(g->zmax_derived, 4);
    EXPECT_EQ(g->zmin, -1.5);
    EXPECT_EQ(g->zmax, 4);
    EXPECT_EQ(g->contour_low, -1.5);  // no zone data: the Z range
    EXPECT_EQ(g->contour_high, 4);
    EXPECT_EQ(g->computed, 0);
}

// The window is rounded outwards to whole rows, so that 2.5 to 4.5 would need rows 2 to 5, and is
// clipped to the data. A surface needs two rows to have any cell, so equal bounds at 3 give rows 3
// and 4, and at the last row 9 the window grows backwards to 8. Bars manage with one row unless
// xbar_format is 1. Reversed bounds act like equal ones at xmin.
TEST(DataRanges, WindowFollowsFixedAxisBounds)
{
    struct Case {
        const char* name;
        int type, xbar_format;
        double xmin, xmax;
        int first, last;
    };
    const Case cases[] = {
        { "on positions",          0, 0, 2,   5,   2, 5 },
        { "max between positions", 0, 0, 2,   4.5, 2, 5 },
        { "min between positions", 0, 0, 2.5, 5,   2, 5 },
        { "beyond the data",       0, 0, -10, 99,  0, 9 },
        { "surface min = max",     0, 0, 3,   3,   3, 4 },
        { "surface min = max last", 0, 0, 9,  9,   8, 9 },
        { "bars min = max",        1, 0, 3,   3,   3, 3 },
        { "bar format min = max",  1, 1, 3,   3,   3, 4 },
        { "surface reversed",      0, 0, 6,   2,   6, 7 },
        { "bars reversed",         1, 0, 6,   2,   6, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeGraph g;
        g.surface(ramp(10, 3));
        g->type = c.type;
        g->xbar_format = c.xbar_format;
        g->xmin = c.xmin;
        g->xmax = c.xmax;
        // Without this the bounds would count as defaults and be overwritten with the data's own.
        g->xmin_use_default = g->xmax_use_default = 0;
        compute_data_ranges(g.g.get());
        EXPECT_EQ(g->first_x_index, c.first);
        EXPECT_EQ(g->last_x_index, c.last);
        EXPECT_EQ(g->num_x_indices, c.last - c.first + 1);
        // ramp() has origin 0 and step 1, so a position equals its index.
        EXPECT_EQ(g->first_x, c.first);
        // fixed bounds are kept as given
        EXPECT_EQ(g->xmin, c.xmin);
        EXPECT_EQ(g->xmax, c.xmax);
        // the Z range is that of the rows in view
        EXPECT_EQ(g->zmin_derived, c.first * 10);
        // Column 2 is the last one of the ramp, so rows 2 to 5 span 20 to 52.
        EXPECT_EQ(g->zmax_derived, c.last * 10 + 2);
    }
}

TEST(DataRanges, OnePositionAxesGetAnExtent)
{
    RangeGraph g;
    g.surface(grid(1, 3, 1, 1, 4, 0, [](int, int j) { return j * 2.0; }));
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->surface_derived.usable, 1);
    EXPECT_EQ(g->xmin, 3);  // x = 4 alone would give a zero-width axis
    EXPECT_EQ(g->xmax, 5);
    EXPECT_EQ(g->ymin, 0);
    EXPECT_EQ(g->ymax, 2);
    EXPECT_EQ(g->min_x_spacing, 4);  // the one position itself
    EXPECT_EQ(g->first_x_index, 0);
    EXPECT_EQ(g->last_x_index, 0);
    EXPECT_EQ(g->num_x_indices, 1);
    EXPECT_EQ(g->num_y_indices, 3);
    EXPECT_EQ(g->zmin, 0);
    EXPECT_EQ(g->zmax, 4);

    RangeGraph single;
    // The y position is tiny but not zero. It still gives a spacing of 1 below, so the test for
    // zero has to allow for a tolerance.
    single.surface(grid(1, 1, 1, 1, 0, 1e-30, [](int, int) { return 5.0; }));
    compute_data_ranges(single.g.get());
    EXPECT_EQ(single->xmin, -1);
    EXPECT_EQ(single->xmax, 1);
    EXPECT_EQ(single->min_x_spacing, 1);  // a position of 0 gives spacing 1
    EXPECT_EQ(single->min_y_spacing, 1);
    EXPECT_EQ(single->zmin, 4);  // a flat surface of 5
    EXPECT_EQ(single->zmax, 6);
}

// The widening seen in the fix_range cases, here reached from the data: the Z bounds start unset
// and both come from a single repeated value.
TEST(DataRanges, FlatSurfacesAreWidenedByAPowerOfTen)
{
    struct Case { double value, zmin, zmax; };
    const Case cases[] = { { 5, 4, 6 }, { 1e17, 1e17 - 16, 1e17 + 16 }, { -0.5, -1.5, 0.5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RangeGraph g;
        double v = c.value;
        g.surface(grid(3, 3, 1, 1, 0, 0, [v](int, int) { return v; }));
        compute_data_ranges(g.g.get());
        EXPECT_EQ(g->zmin, c.zmin);
        EXPECT_EQ(g->zmax, c.zmax);
    }
}

TEST(DataRanges, HolesAtTheEdgesStayOutOfTheZRange)
{
    // holes fill the first and last row; the extremes sit just inside
    auto f = [](int i, int j) {
        // If these rows were counted, the minimum would be -999 instead of -7.
        if (i == 0 || i == 4)
            return -999.0;
        return i == 1 && j == 0 ? -7.0 : (i == 3 && j == 3 ? 12.0 : 1.0);
    };
    RangeGraph g;
    g.surface(grid(5, 4, 1, 1, 0, 0, f));
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->zmin_derived, -7);
    EXPECT_EQ(g->zmax_derived, 12);

    // a window of only the hole rows: nothing in view
    RangeGraph edge;
    edge.surface(grid(5, 4, 1, 1, 0, 0, f));
    edge->type = 1;  // bars: a one-row window is allowed
    edge->xmin = edge->xmax = 4;
    edge->xmin_use_default = edge->xmax_use_default = 0;
    // Row 4 holds nothing but holes and no Z range was set before, so the result is the fallback
    // [0, 1].
    compute_data_ranges(edge.g.get());
    EXPECT_EQ(edge->first_x_index, 4);
    EXPECT_EQ(edge->last_x_index, 4);
    EXPECT_EQ(edge->zmin_derived, 0);
    EXPECT_EQ(edge->zmax_derived, 1);
}

// A previous range survives only if both of its ends are set. With zmin = 2 and zmax unset there
// is no whole range to keep, so the 2 is dropped as well and [0, 1] is used.
TEST(DataRanges, AllHolesKeepAWholePreviousRangeOrFallBack)
{
    auto holes = [](int, int) { return -999.0; };
    struct Case {
        const char* name;
        double zmin, zmax;
        int flags;  // both use-default flags
        double want_min, want_max;
        const char* last_message;
    };
    const Case cases[] = {
        { "previous range",  2, 8, 0, 2, 8, "        Previous Z range maintained.\n" },
        { "never set",       kUnset, kUnset, 1, 0, 1, "        Z range set to [0, 1].\n" },
        { "only zmin set",   2, kUnset, 0, 0, 1, "        Z range set to [0, 1].\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        RangeGraph g;
        g->debug = 1;
        g.surface(grid(3, 3, 1, 1, 0, 0, holes));
        g->zmin = c.zmin;
        g->zmax = c.zmax;
        g->zmin_use_default = g->zmax_use_default = c.flags;
        compute_data_ranges(g.g.get());
        EXPECT_EQ(g->zmin_derived, c.want_min);
        EXPECT_EQ(g->zmax_derived, c.want_max);
        EXPECT_LT(g->zmin, g->zmax);
        EXPECT_NE(g->zmax, kUnset);
        const auto& m = MessageCapture::messages;
        // Stops the test before the indexing below could run past the end. More messages may
        // follow the three, so the count is not checked exactly.
        ASSERT_GE(m.size(), 3u);
        EXPECT_EQ(m[0], "QEL/3d: Warning on XtNqel3dSurfaceData.\n");
        EXPECT_EQ(m[1], "        Viewing portion contains only holes.\n");
        EXPECT_EQ(m[2], c.last_message);
    }
}

// A fixed Z bound may lie outside the data but must not cut into it. zmin = 5 would hide the
// values 0 and 1, so it becomes 0 and its flag turns to default; zmax = 20 is above 11 and stays.
// The full comparison of messages also shows that zmax is not reported.
TEST(DataRanges, InvalidZBoundsAreReplacedAndReported)
{
    MessageCapture capture;
    RangeGraph g;
    g->debug = 1;
    g.surface(ramp(2, 2));  // values 0 .. 11
    g->zmin = 5;            // above the data minimum
    g->zmax = 20;           // fine
    g->zmin_use_default = g->zmax_use_default = 0;
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->zmin, 0);
    EXPECT_EQ(g->zmin_use_default, 1);
    EXPECT_EQ(g->zmax, 20);
    EXPECT_EQ(g->zmax_use_default, 0);
    const std::vector<std::string> want = {
        "QEL/3d: Warning on XtNqel3dZMin.\n",
        "        Value specified: 5 is invalid.\n",
        "        Using default value!\n",
    };
    EXPECT_EQ(MessageCapture::messages, want);
}

TEST(DataRanges, UnusableDataIsReportedAndSkipped)
{
    MessageCapture capture;
    RangeGraph g;
    g->debug = 1;
    g.surface(grid(3, 3, 1, 0, 0, 0, [](int, int) { return 1.0; }));
    // The x flags still say default, so usable data would have replaced this value; that it stays
    // shows the ranges were skipped.
    g->xmin = 42;
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->surface_derived.usable, 0);
    EXPECT_EQ(g->xmin, 42);  // no range was taken from it
    EXPECT_EQ(g->computed, 0);
    const std::vector<std::string> want = {
        "QEL/3d: Error in XtNqel3dSurfaceData.\n",
        "        Must have a positive ystep.\n",
    };
    EXPECT_EQ(MessageCapture::messages, want);
}

// The sizes and steps agree and only the x origin differs, 1 against 0, which is enough to reject
// the zone data. The contour range is then the surface's 0 to 22, with no trace of the zone's 100.
TEST(DataRanges, ZoneDataOnAnotherGridFallsBackToTheSurface)
{
    MessageCapture capture;
    RangeGraph g;
    g->debug = 1;
    g.surface(ramp(3, 3));
    g.zone(grid(3, 3, 1, 1, 1, 0, [](int, int) { return 100.0; }));
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->zone_derived.usable, 0);
    EXPECT_EQ(g->contour_low, 0);
    EXPECT_EQ(g->contour_high, 22);
    ASSERT_EQ(MessageCapture::messages.size(), 2u);
    EXPECT_EQ(MessageCapture::messages[0], "QEL/3d: Error in XtNqel3dZoneData.\n");
    EXPECT_EQ(MessageCapture::messages[1],
              "        X origin in surface and zone data do not match.\n");
}

TEST(DataRanges, ContourRangeComesFromZoneCellsWithoutHoles)
{
    RangeGraph g;
    // the surface has a hole where the zone data has its extreme
    g.surface(grid(3, 3, 1, 1, 0, 0, [](int i, int j) { return i == 2 && j == 2 ? -999.0 : 1.0; }));
    // Each set has its own hole value, -5 here and -999 for the surface. With cells (0, 0) and (2,
    // 2) left out, i + j runs from 1 to 3.
    g.zone(grid(3, 3, 1, 1, 0, 0, [](int i, int j) {
        return i == 0 && j == 0 ? -5.0 : (i == 2 && j == 2 ? 50.0 : i + j * 1.0);
    }, -5));
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->zone_derived.usable, 1);
    EXPECT_EQ(g->contour_low, 1);   // -5 is the zone's hole
    EXPECT_EQ(g->contour_high, 3);  // 50 lies over a surface hole
}

// The surface values run from 3 to 5. With bars the contour range is stretched to take in zorigin,
// so its low end drops to -2.
TEST(DataRanges, BarContourRangeReachesTheOrigin)
{
    RangeGraph g;
    g.surface(grid(2, 2, 1, 1, 0, 0, [](int i, int j) { return 3.0 + i + j; }));
    g->type = 1;
    g->zorigin = -2;
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->contour_low, -2);
    EXPECT_EQ(g->contour_high, 5);
    EXPECT_EQ(g->zmin, 3);  // the Z range itself is the data's
}

// The x gaps are 3, 0.25 and 6.75, so the spacing is 0.25. xmin = 3.1 lies between positions 3 and
// 3.25, and the window starts at the one before it, index 1.
TEST(DataRanges, IrregularGridsUseTheirSmallestSpacing)
{
    RangeGraph g;
    Qel3dData* d = Qel3dDataCreateIrGrid(4, 2, -1, 1);
    const double x[] = { 0, 3, 3.25, 10 };
    for (int i = 0; i < 4; i++)
        d->irgrid.x[i] = x[i];
    d->irgrid.y[0] = -2;
    d->irgrid.y[1] = 2;
    g.surface(d);
    g->xmin = 3.1;
    g->xmin_use_default = 0;
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->min_x_spacing, 0.25);
    EXPECT_EQ(g->min_y_spacing, 4);
    EXPECT_EQ(g->first_x_index, 1);
    EXPECT_EQ(g->first_x, 3);
    EXPECT_EQ(g->xmax, 10);
}

// A lone point is widened by 1 on each axis. In the larger set a point with a hole or a NaN in one
// coordinate is dropped whole: the 50s, x = 4 and x = 3 must not show up. What is left is (0, 0,
// 0), (2, -3, 7) and (1, 1, 1).
TEST(DataRanges, PointDataRangesSkipHoles)
{
    RangeGraph one;
    Qel3dData* p = Qel3dDataCreatePoint(1, 1, -1, 1);
    p->point.series[0].points[0] = { 1, 2, 3 };
    one.surface(p);
    compute_data_ranges(one.g.get());
    EXPECT_EQ(one->xmin, 0);
    EXPECT_EQ(one->xmax, 2);
    EXPECT_EQ(one->ymin, 1);
    EXPECT_EQ(one->ymax, 3);
    EXPECT_EQ(one->zmin, 2);
    EXPECT_EQ(one->zmax, 4);

    RangeGraph many;
    Qel3dData* q = Qel3dDataCreatePoint(2, 3, -1, 1);
    q->point.series[0].points[0] = { 0, 0, 0 };
    q->point.series[0].points[1] = { -1, 50, 50 };  // a hole in x
    q->point.series[0].points[2] = { 4, NAN, 1 };   // not a number: left out
    q->point.series[1].points[0] = { 2, -3, 7 };
    q->point.series[1].points[1] = { 3, 1, -1 };    // a hole in z
    q->point.series[1].points[2] = { 1, 1, 1 };
    many.surface(q);
    compute_data_ranges(many.g.get());
    EXPECT_EQ(many->xmin, 0);
    EXPECT_EQ(many->xmax, 2);
    EXPECT_EQ(many->ymin, -3);
    EXPECT_EQ(many->ymax, 1);
    EXPECT_EQ(many->zmin, 0);
    EXPECT_EQ(many->zmax, 7);
}

// Point data has no rows to choose a window from, and reversed bounds are repaired here, whereas
// the grid window test expects them back unchanged.
TEST(DataRanges, PointDataReversedBoundsAreFixed)
{
    RangeGraph g;
    Qel3dData* p = Qel3dDataCreatePoint(1, 2, -1, 1);
    p->point.series[0].points[0] = { 0, 0, 0 };
    p->point.series[0].points[1] = { 10, 20, 30 };
    g.surface(p);
    g->xmin = 8;
    g->xmax = 2;
    g->xmin_use_default = g->xmax_use_default = 0;
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->xmin, 8);
    EXPECT_EQ(g->xmax, 10);  // the max gave way to the data's
    EXPECT_EQ(g->xmax_use_default, 1);
}

TEST(DataRanges, PointDataOfOnlyHolesGetsUnitRanges)
{
    MessageCapture capture;
    RangeGraph g;
    g->debug = 1;
    Qel3dData* p = Qel3dDataCreatePoint(2, 1, -1, 1);
    p->point.series[0].points[0] = { -1, -1, -1 };
    // Only y is a hole, yet x = 1 and z = 2 must not count either; with them the ranges would not
    // be [0, 1].
    p->point.series[1].points[0] = { 1, -1, 2 };
    g.surface(p);
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->xmin, 0);
    EXPECT_EQ(g->xmax, 1);
    EXPECT_EQ(g->zmin, 0);
    EXPECT_EQ(g->zmax, 1);
    ASSERT_GE(MessageCapture::messages.size(), 2u);
    EXPECT_EQ(MessageCapture::messages[1], "        Data set contains only holes.\n");
}

TEST(DataRanges, ADataSetChangedBehindTheGraphIsNotUsed)
{
    RangeGraph g;
    g.surface(ramp(3, 3));
    // the caller swaps in bigger rows without setting the data again
    Qel3dData* d = g->surface_data;
    Qel3dData* bigger = ramp(5, 5);
    // Rows and sizes are swapped together, so each set still matches its own arrays and can be
    // freed normally. The derived record still describes the 3 by 3 rows, and that mismatch is
    // what compute_data_ranges has to notice.
    std::swap(d->grid.values, bigger->grid.values);
    std::swap(d->grid.nx, bigger->grid.nx);
    std::swap(d->grid.ny, bigger->grid.ny);
    // Now holds the small rows that the derived record points to, so it has to live until that
    // record is freed.
    g.owned.push_back(bigger);
    compute_data_ranges(g.g.get());
    EXPECT_EQ(g->surface_derived.usable, 0);
}

// Uses a real graph and the public setter, where the other tests call build_derived_data through
// RangeGraph. The setter has to keep the records in step with the data, while the data sets stay
// the caller's.
TEST(DataRanges, SettingTheDataResourcesBuildsAndFreesTheRecords)
{
    Qel3dGraph* g = Qel3dCreateGraph();
    ASSERT_NE(g, nullptr);
    Qel3dData* surface = ramp(4, 3);
    Qel3dData* zone = ramp(4, 3);
    ASSERT_EQ(Qel3dSetValues(g, SURFACE_DATA, surface, ZONE_DATA, zone, 0), 1);
    EXPECT_EQ(g->surface_derived.kind, QEL3D_DATA_GRID);
    EXPECT_EQ(g->surface_derived.nx, 4);
    // The record shares the set's rows instead of copying them, so a set must not be freed while a
    // record still points to it.
    EXPECT_EQ(g->zone_derived.values, zone->grid.values);

    // a new data set replaces the record; the old positions are freed
    Qel3dData* ir = Qel3dDataCreateIrGrid(2, 2, 0, 1);
    ir->irgrid.x[1] = 1;
    ir->irgrid.y[1] = 1;
    ASSERT_EQ(Qel3dSetValues(g, SURFACE_DATA, ir, 0), 1);
    EXPECT_EQ(g->surface_derived.kind, QEL3D_DATA_IRGRID);
    EXPECT_EQ(g->surface_derived.x, ir->irgrid.x);
    // The cast makes the argument a data pointer in the variable argument list. Clearing the
    // resource must also reset the record, seen by its kind going back to 0.
    ASSERT_EQ(Qel3dSetValues(g, ZONE_DATA, (Qel3dData*)nullptr, 0), 1);
    EXPECT_EQ(g->zone_derived.kind, 0);

    Qel3dDestroyGraph(g);  // frees the records, never the data sets
    EXPECT_EQ(ir->irgrid.x[1], 1);
    Qel3dDataFree(surface, 1);
    Qel3dDataFree(zone, 1);
    Qel3dDataFree(ir, 1);
}

// Zone data that is usable but all holes does not fall back to the surface, unlike zone data on
// another grid: the surface's 0 to 11 appears in neither case. A set range such as -3 to 9 is
// kept, an unset one becomes [0, 1].
TEST(DataRanges, ZoneDataOfOnlyHolesKeepsOrResetsTheContourRange)
{
    struct Case { double low, high; double want_low, want_high; const char* last; };
    const Case cases[] = {
        { -3, 9, -3, 9, "        Previous distribution levels maintained.\n" },
        { kUnset, kUnset, 0, 1, "        Distribution range set to [0, 1].\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        MessageCapture capture;
        RangeGraph g;
        g->debug = 1;
        g.surface(ramp(2, 2));
        g.zone(grid(2, 2, 1, 1, 0, 0, [](int, int) { return -999.0; }));
        g->contour_low = c.low;
        g->contour_high = c.high;
        compute_data_ranges(g.g.get());
        EXPECT_EQ(g->contour_low, c.want_low);
        EXPECT_EQ(g->contour_high, c.want_high);
        const std::vector<std::string> want = {
            "QEL/3d: Warning on XtNqel3dZoneData.\n",
            "        Viewing portion contains only holes.\n",
            c.last,
        };
        EXPECT_EQ(MessageCapture::messages, want);
    }
}
