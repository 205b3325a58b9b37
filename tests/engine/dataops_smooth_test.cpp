// dataops_smooth_test.cpp - 3x3 smoothing of regular and irregular grids:
// constants, a spike, borders, holes and refused weights.
#include "dataops_test_util.h"
#include "data_test_messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dataops;

// A zero background makes a single raised cell the sole contributor, so each smoothed value is
// that cell's share and can be compared with a weight worked out by hand.
double zero(double, double) { return 0; }

// Holds only if the weights used are divided by their own sum, also at borders where some
// neighbours do not exist. The uneven positions check the same for weights that differ from cell
// to cell.
TEST(DataOpsSmooth, ConstantStaysConstant)
{
    auto c = [](double, double) { return 3.5; };
    DataPtr reg = regular(6, 5, 0, 0, 1, 2, c);
    DataPtr irr = irregular({ 0, 1, 1.5, 4, 7 }, { 0, 0.1, 2 }, c);
    for (Qel3dData* d : { reg.get(), irr.get() }) {
        SCOPED_TRACE(testing::Message() << "kind " << d->kind);
        Qel3dDataSmooth(d, 0.3);
        int nx = d->kind == QEL3D_DATA_GRID ? 6 : 5, ny = d->kind == QEL3D_DATA_GRID ? 5 : 3;
        for (int i = 0; i < nx; i++)
            for (int j = 0; j < ny; j++)
                EXPECT_NEAR(rows(d)[i][j], 3.5, 1e-12) << i << "," << j;
    }
}

// The centre keeps w and the eight neighbours share 1 - w in proportion to 1 / distance.
TEST(DataOpsSmooth, SpikeSpreadsInverselyToDistance)
{
    DataPtr d = regular(5, 5, 0, 0, 1, 1, zero);
    d->grid.values[2][2] = 1;
    const double w = 0.5;
    Qel3dDataSmooth(d.get(), w);
    // The weight of a neighbour at distance 1. Four of these and four diagonals at o / sqrt(2)
    // must add up to 1 - w, so o = 0.5 / 6.828, about 0.0732, and a diagonal gets about 0.0518.
    double o = (1 - w) / (2 * (1 + 1 + 2 / std::sqrt(2.0)));
    double** v = d->grid.values;
    EXPECT_NEAR(v[2][2], w, 1e-12);   // interior: the weights add up to 1
    for (int k : { 1, 3 }) {
        EXPECT_NEAR(v[k][2], o, 1e-12);
        EXPECT_NEAR(v[2][k], o, 1e-12);
        EXPECT_NEAR(v[k][k], o / std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(v[k][4 - k], o / std::sqrt(2.0), 1e-12);
    }
    // Both cells are outside the 3x3 reach of the spike. Smoothing works in place, so a pass that
    // read neighbours it had already smoothed would carry part of the spike through (3, 3) to (4,
    // 4).
    EXPECT_EQ(v[0][2], 0);
    EXPECT_EQ(v[4][4], 0);
}

TEST(DataOpsSmooth, UnequalStepsAndBordersWeighByDistance)
{
    // x step 1, y step 2: the y neighbours weigh half the x ones.
    DataPtr d = regular(3, 3, 0, 0, 1, 2, zero);
    d->grid.values[0][0] = 6;   // a corner: only three neighbours
    const double w = 0.2;
    Qel3dDataSmooth(d.get(), w);
    double e = std::sqrt(5.0);
    // With w = 0.2 this gives o of about 0.167, hence wx 0.167, wy 0.084 and wd 0.075. Then w + 2
    // wx + 2 wy + 4 wd is 1, the full interior sum.
    double o = (1 - w) / (2 * (0.5 + 1 + 2 / e));
    double wx = o, wy = o * 0.5, wd = o / e;
    double** v = d->grid.values;
    // At a border the sum runs over the cells that exist. The corner has one neighbour of each
    // sort, so it becomes 1.2 / 0.525, about 2.28, instead of losing the weight of the absent
    // five.
    EXPECT_NEAR(v[0][0], w * 6 / (w + wx + wy + wd), 1e-12);
    EXPECT_NEAR(v[1][0], wx * 6 / (w + 2 * wx + wy + 2 * wd), 1e-12);
    EXPECT_NEAR(v[0][1], wy * 6 / (w + wx + 2 * wy + 2 * wd), 1e-12);
    EXPECT_NEAR(v[1][1], wd * 6 / 1.0, 1e-12);
}

TEST(DataOpsSmooth, IrregularNeighboursWeighByTheirDistance)
{
    const std::vector<double> xs = { 0, 1, 3, 4, 6 }, ys = { 0, 2, 3, 5, 6 };
    DataPtr d = irregular(xs, ys, zero);
    d->irgrid.values[2][2] = 1;
    const double w = 0.4;
    Qel3dDataSmooth(d.get(), w);
    // Cell (1, 2): axis distances 1 (to x 0), 2 (to x 3), 1 and 2 in y.
    double dist[8] = { 1, 2, 1, 2, std::hypot(1, 1), std::hypot(1, 2), std::hypot(2, 1),
                       std::hypot(2, 2) };
    // The sum of the inverse distances, about 4.955, scales the neighbours' weights to 1 - w. The
    // spike is 2 away in x, so its share is 0.6 * 0.5 / 4.955, about 0.0605.
    double s = 0;
    for (double v : dist)
        s += 1 / v;
    EXPECT_NEAR(d->irgrid.values[1][2], (1 - w) * (1 / 2.0) / s, 1e-12);
    // Cell (1, 1) sees the spike diagonally, at hypot(2, 1).
    double dist11[8] = { 1, 2, 2, 1, std::hypot(1, 2), std::hypot(1, 1), std::hypot(2, 2),
                         std::hypot(2, 1) };
    s = 0;
    for (double v : dist11)
        s += 1 / v;
    EXPECT_NEAR(d->irgrid.values[1][1], (1 - w) * (1 / std::hypot(2, 1)) / s, 1e-12);
    EXPECT_NEAR(d->irgrid.values[2][2], w, 1e-12);
}

TEST(DataOpsSmooth, HolesStayAndIsolatedValuesBecomeHoles)
{
    DataPtr d = regular(3, 3, 0, 0, 1, 1, [](double, double) { return -999; });
    d->grid.values[1][1] = 4;
    Qel3dDataSmooth(d.get(), 0.5);
    EXPECT_EQ(d->grid.values[1][1], 4);   // its own weight is all there is
    EXPECT_EQ(d->grid.values[0][0], -999);
    // At weight 0 the centre no longer counts and its neighbours are all holes, so the weights sum
    // to zero. The cell becomes a hole instead of the result of 0 / 0.
    Qel3dDataSmooth(d.get(), 0);
    EXPECT_EQ(d->grid.values[1][1], -999);
}

TEST(DataOpsSmooth, RefusedWeightsAndDegenerateGridsChangeNothing)
{
    MessageCapture capture;
    auto wave = [](double x, double y) { return std::sin(x) + y * y; };
    struct Case { const char* name; DataPtr d; double weight; };
    Case cases[] = {
        { "weight 1", regular(4, 4, 0, 0, 1, 1, wave), 1 },
        { "weight 1.5", regular(4, 4, 0, 0, 1, 1, wave), 1.5 },
        { "weight -0.1", regular(4, 4, 0, 0, 1, 1, wave), -0.1 },
        { "weight NaN", regular(4, 4, 0, 0, 1, 1, wave), std::nan("") },
        { "zero x step", regular(4, 4, 0, 0, 0, 1, wave), 0.5 },
        { "one-row irregular grid", irregular({ 2 }, { 0, 1, 2, 3 }, wave), 0.5 },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Smoothing overwrites its argument, so the reference has to be copied before the call.
        // The comparison is exact: a refused grid must not even be rounded differently.
        DataPtr before(Qel3dDataCopy(c.d.get()));
        Qel3dDataSmooth(c.d.get(), c.weight);
        int nx = c.d->kind == QEL3D_DATA_GRID ? c.d->grid.nx : c.d->irgrid.nx;
        for (int i = 0; i < nx; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_EQ(rows(c.d.get())[i][j], rows(before.get())[i][j]) << i << "," << j;
    }
    // A repeated position is a zero distance on one side only, which
    // takes the other side's: every value stays finite.
    DataPtr rep = irregular({ 0, 1, 1, 2 }, { 0, 1, 2, 3 }, wave);
    Qel3dDataSmooth(rep.get(), 0.5);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_TRUE(std::isfinite(rep->irgrid.values[i][j])) << i << "," << j;
    // Unusable weights and degenerate grids are passed over silently. The null set below is silent
    // too, so the single message counted at the end comes from the point data.
    EXPECT_TRUE(MessageCapture::messages.empty());
    Qel3dDataSmooth(nullptr, 0.5);
    DataPtr points(Qel3dDataCreatePoint(1, 2, -999, 1));
    Qel3dDataSmooth(points.get(), 0.5);
    ASSERT_EQ(MessageCapture::messages.size(), 1u);
    EXPECT_EQ(MessageCapture::messages[0], "Need grid or irregular grid data\n");
}

}  // namespace
