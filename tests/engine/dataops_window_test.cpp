// dataops_window_test.cpp - resampling a window of a grid onto a regular
// grid, linearly and along cubic splines, with holes and refusals.
#include "dataops_test_util.h"
#include "data_test_messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dataops;

constexpr int kLinear = 1, kSpline = 2;

// Every value of the regular result equals f at its position.
void expect_surface(const Qel3dData* out, const Surface& f, double tol)
{
    // Positions are rebuilt from the origin and step stored in the result, so a wrong origin or
    // step shows up as wrong values too.
    const Qel3dGridData& g = out->grid;
    for (int i = 0; i < g.nx; i++)
        for (int j = 0; j < g.ny; j++) {
            double x = g.xorigin + i * g.xstep, y = g.yorigin + j * g.ystep;
            ASSERT_NEAR(g.values[i][j], f(x, y), tol) << i << "," << j << " at " << x << "," << y;
        }
}

TEST(DataOpsWindow, ResamplesExactlyWhatEachMethodReproduces)
{
    auto plane = [](double x, double y) { return 2 * x - 3 * y + 1; };
    auto bowl = [](double x, double y) { return x * x - 0.5 * x + 2 * y * y; };
    struct Case { const char* name; Surface f; int method; bool irregular; };
    const Case cases[] = {
        { "plane, linear", plane, kLinear, false },
        { "plane, spline", plane, kSpline, false },
        { "plane, linear, irregular", plane, kLinear, true },
        // The end slopes come from parabolas, so quadratics come back exactly.
        { "bowl, spline", bowl, kSpline, false },
        { "bowl, spline, irregular", bowl, kSpline, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The regular source covers x from -2 to 2.8 and the irregular one to 3.1, both with y
        // from 0 to 3. The window lies inside both, so no hole can turn up among the compared
        // values.
        DataPtr src = c.irregular ? irregular({ -2, -1.2, 0, 0.5, 2, 3.1 }, { 0, 0.7, 1, 2.5, 3 }, c.f)
                                  : regular(7, 5, -2, 0, 0.8, 0.75, c.f);
        DataPtr out(Qel3dDataWindow(src.get(), -1.5, 0.2, 2.5, 2.9, 9, 7, c.method));
        ASSERT_TRUE(out);
        ASSERT_EQ(out->kind, QEL3D_DATA_GRID);
        EXPECT_EQ(out->grid.nx, 9);
        EXPECT_EQ(out->grid.ny, 7);
        EXPECT_DOUBLE_EQ(out->grid.xorigin, -1.5);
        // The samples include both ends of the window, so the step divides by one less than the
        // count: 4 / 8 = 0.5 in x and 2.7 / 6 = 0.45 in y.
        EXPECT_DOUBLE_EQ(out->grid.xstep, 0.5);
        EXPECT_DOUBLE_EQ(out->grid.yorigin, 0.2);
        EXPECT_DOUBLE_EQ(out->grid.ystep, 0.45);
        EXPECT_EQ(out->grid.hole, -999);
        expect_surface(out.get(), c.f, 1e-9);
    }
}

TEST(DataOpsWindow, LinearBetweenTwoSamples)
{
    // Rows 0 and 1 hold 0 and 2; row 2 is all holes.
    DataPtr src = regular(3, 2, 0, 0, 1, 1, [](double x, double) { return x == 2 ? -999 : 2 * x; });
    // With two usable samples along each axis the spline has to reduce to the straight line, so
    // both methods give 1 halfway between 0 and 2.
    for (int method : { kLinear, kSpline }) {
        DataPtr out(Qel3dDataWindow(src.get(), 0, 0, 1, 1, 3, 2, method));
        ASSERT_TRUE(out);
        EXPECT_DOUBLE_EQ(out->grid.values[0][0], 0);
        EXPECT_DOUBLE_EQ(out->grid.values[1][0], 1);
        // At x = 1 the source cell is [1, 2], whose far end is a hole.
        EXPECT_EQ(out->grid.values[2][1], -999);
    }
}

// The second call swaps both corners. The comparison has no tolerance, so the corners must be put
// in order before any arithmetic, and the origin is the lower corner either way.
TEST(DataOpsWindow, CornersInEitherOrderGiveTheSameGrid)
{
    DataPtr src = regular(6, 6, 0, 0, 1, 1, [](double x, double y) { return std::sin(x) * y; });
    DataPtr a(Qel3dDataWindow(src.get(), 0.5, 1, 4, 4.5, 8, 5, kSpline));
    DataPtr b(Qel3dDataWindow(src.get(), 4, 4.5, 0.5, 1, 8, 5, kSpline));
    ASSERT_TRUE(a && b);
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 5; j++)
            EXPECT_EQ(a->grid.values[i][j], b->grid.values[i][j]);
}

TEST(DataOpsWindow, OutsideTheDataAndNextToHolesAreHoles)
{
    auto plane = [](double x, double y) { return x + y; };
    DataPtr src = regular(5, 5, 0, 0, 1, 1, plane);
    // Reaching one unit beyond the data on each side.
    DataPtr out(Qel3dDataWindow(src.get(), -1, -1, 5, 5, 7, 7, kLinear));
    ASSERT_TRUE(out);
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 7; j++) {
            bool outside = i == 0 || j == 0 || i == 6 || j == 6;
            if (outside)
                EXPECT_EQ(out->grid.values[i][j], -999) << i << "," << j;
            else
                EXPECT_NEAR(out->grid.values[i][j], (i - 1) + (j - 1), 1e-12) << i << "," << j;
        }
    // A hole spoils the source cells around it, and only those: the cell
    // holding t is [q, q + 1], so the cells from 1 up to (not at) 3.
    src->grid.values[2][2] = -999;
    // Nine samples from 0 to 4 lie half a unit apart. Those at 1, 1.5, 2 and 2.5 on both axes
    // become holes, 16 of the 81. The sample at (1, 1) is among them although the source has a
    // value there, because its cell has the hole as a corner.
    DataPtr holed(Qel3dDataWindow(src.get(), 0, 0, 4, 4, 9, 9, kLinear));
    ASSERT_TRUE(holed);
    for (int i = 0; i < 9; i++)
        for (int j = 0; j < 9; j++) {
            double x = i * 0.5, y = j * 0.5;
            bool near_hole = x >= 1 && x < 3 && y >= 1 && y < 3;
            double v = holed->grid.values[i][j];
            if (near_hole)
                EXPECT_EQ(v, -999) << x << "," << y;
            else
                EXPECT_NEAR(v, x + y, 1e-12) << x << "," << y;
        }
    EXPECT_EQ(src->grid.values[1][1], 2);   // the source is untouched
}

TEST(DataOpsWindow, RefusesBadArguments)
{
    MessageCapture capture;
    DataPtr src = regular(4, 4, 0, 0, 1, 1, [](double x, double) { return x; });
    // A null source and a count below two per axis are refused without a message. One sample would
    // leave no interval to divide the window into.
    EXPECT_EQ(Qel3dDataWindow(nullptr, 0, 0, 1, 1, 3, 3, kLinear), nullptr);
    EXPECT_EQ(Qel3dDataWindow(src.get(), 0, 0, 1, 1, 1, 3, kLinear), nullptr);
    EXPECT_EQ(Qel3dDataWindow(src.get(), 0, 0, 1, 1, 3, 0, kLinear), nullptr);
    EXPECT_TRUE(MessageCapture::messages.empty());
    struct Case { double x0, y0, x1, y1; const char* message; };
    // Equal corners along one axis are enough for refusal. A width of 1e-20 counts as empty, and
    // an infinite or NaN corner is reported in the same way, since no usable step can come from
    // it.
    const Case cases[] = {
        { 1, 0, 1, 2, "Qel3dDataWindow: Data range is NULL!\n" },
        { 0, 1, 2, 1, "Qel3dDataWindow: Data range is NULL!\n" },
        { 0, 0, 1e-20, 2, "Qel3dDataWindow: Data range is NULL!\n" },
        { 0, 0, INFINITY, 2, "Qel3dDataWindow: Data range is NULL!\n" },
        { 0, NAN, 1, 2, "Qel3dDataWindow: Data range is NULL!\n" },
    };
    for (const Case& c : cases) {
        // The message list is shared and emptied when a capture starts, not between calls, so it
        // is cleared here to let each case expect exactly one message.
        MessageCapture::messages.clear();
        EXPECT_EQ(Qel3dDataWindow(src.get(), c.x0, c.y0, c.x1, c.y1, 3, 3, kLinear), nullptr);
        ASSERT_EQ(MessageCapture::messages.size(), 1u);
        EXPECT_EQ(MessageCapture::messages[0], c.message);
    }
    MessageCapture::messages.clear();
    DataPtr points(Qel3dDataCreatePoint(1, 2, -999, 1));
    EXPECT_EQ(Qel3dDataWindow(points.get(), 0, 0, 1, 1, 3, 3, kLinear), nullptr);
    // A zeroed record on the stack, with null arrays and a kind the engine does not know. The kind
    // has to be checked before any array is read. It is not put in a DataPtr, because nothing here
    // was allocated.
    Qel3dData odd = {};
    odd.kind = 9;
    EXPECT_EQ(Qel3dDataWindow(&odd, 0, 0, 1, 1, 3, 3, kLinear), nullptr);
    // The two refusals differ: point data is a known kind that cannot be resampled, while 9 is no
    // kind at all.
    ASSERT_EQ(MessageCapture::messages.size(), 2u);
    EXPECT_EQ(MessageCapture::messages[0], "Need grid or irregular grid data\n");
    EXPECT_EQ(MessageCapture::messages[1], "Qel3dDataWindow: Unrecognized Qel3d Data type!\n");
}

}  // namespace
