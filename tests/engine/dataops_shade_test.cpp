// dataops_shade_test.cpp - shaded relief of grids: lit planes, the default
// scale, holes and refused inputs.
#include "dataops_test_util.h"
#include "data_test_messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dataops;

// Every value of an nx x ny result equals want.
void expect_all(Qel3dData* d, int nx, int ny, double want)
{
    for (int i = 0; i < nx; i++)
        for (int j = 0; j < ny; j++)
            ASSERT_NEAR(rows(d)[i][j], want, 1e-12) << i << "," << j;
}

TEST(DataOpsShade, FlatSurfaceLitFromAboveOrTheSide)
{
    DataPtr flat = regular(4, 3, 0, 0, 1, 2, [](double, double) { return 5.0; });
    struct Case { double sweep, rise, ambient, intensity, want; };
    const Case cases[] = {
        { 0, 90, 0.2, 0.5, 0.7 },
        { 33, 90, 0.6, 0.7, 1.0 },     // the sum is held to 1
        { 0, 90, -0.5, 0.3, 0.3 },     // ambient held to 0
        { 0, 90, 0.1, 2.0, 1.0 },      // intensity held to 1
        { 0, 0, 0.25, 0.9, 0.25 },     // grazing light leaves the ambient
        { 123, 0, 0.4, 0.9, 0.4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sweep << "/" << c.rise << " a " << c.ambient
                                        << " i " << c.intensity);
        DataPtr s(Qel3dDataShade(flat.get(), c.sweep, c.rise, 1, c.ambient, c.intensity));
        ASSERT_TRUE(s);
        ASSERT_EQ(s->kind, QEL3D_DATA_GRID);
        EXPECT_EQ(s->grid.nx, 4);
        EXPECT_EQ(s->grid.ny, 3);
        EXPECT_EQ(s->grid.hole, -100);
        EXPECT_EQ(s->grid.ystep, 2);
        expect_all(s.get(), 4, 3, c.want);
    }
}

// The plane z = 0.5 x + 0.25 y has the normal (-0.5, -0.25, 1) at scale 1,
// on any grid; its brightness is the same everywhere.
TEST(DataOpsShade, PlaneGivesOneBrightnessOnRegularAndIrregularGrids)
{
    auto plane = [](double x, double y) { return 0.5 * x + 0.25 * y; };
    DataPtr reg = regular(5, 4, -1, 2, 0.5, 1.5, plane);
    DataPtr irr = irregular({ 0, 0.3, 1.1, 2, 4.5 }, { -2, -1.5, 0, 0.2 }, plane);
    const double n[3] = { -0.5, -0.25, 1 };
    const double len = std::sqrt(0.25 + 0.0625 + 1);
    struct Light { double sweep, rise; };
    for (const Light& l : { Light{ 200, 50 }, Light{ 10, 30 }, Light{ 270, 75 } }) {
        double s = l.sweep * M_PI / 180, r = l.rise * M_PI / 180;
        double b = (n[0] * cos(r) * cos(s) + n[1] * cos(r) * sin(s) + n[2] * sin(r)) / len;
        double want = std::fmin(1, std::fmax(0, b)) * 0.8 + 0.1;
        for (Qel3dData* d : { reg.get(), irr.get() }) {
            SCOPED_TRACE(testing::Message() << "kind " << d->kind << " light " << l.sweep);
            DataPtr out(Qel3dDataShade(d, l.sweep, l.rise, 1, 0.1, 0.8));
            ASSERT_TRUE(out);
            ASSERT_EQ(out->kind, d->kind);
            expect_all(out.get(), 5, 4, want);
        }
    }
    // An irregular result keeps its own copy of the positions.
    DataPtr out(Qel3dDataShade(irr.get(), 0, 45, 1, 0, 1));
    ASSERT_TRUE(out);
    EXPECT_NE(out->irgrid.x, irr->irgrid.x);
    EXPECT_EQ(out->irgrid.x[2], 1.1);
    EXPECT_EQ(out->irgrid.y[3], 0.2);
}

TEST(DataOpsShade, ScaleZeroTakesTheMeanSlope)
{
    // Slopes 1 and 1: default scale 2 sqrt(3), k = 12, normal (-1, -1, 12).
    DataPtr d = regular(4, 4, 0, 0, 1, 1, [](double x, double y) { return x + y; });
    DataPtr out(Qel3dDataShade(d.get(), 0, 90, 0, 0, 1));
    ASSERT_TRUE(out);
    expect_all(out.get(), 4, 4, 12 / std::sqrt(146.0));
    // A flat surface has a zero default scale; its cells still face up.
    DataPtr flat = regular(3, 3, 0, 0, 1, 1, [](double, double) { return 2.0; });
    DataPtr lit(Qel3dDataShade(flat.get(), 0, 30, 0, 0, 1));
    ASSERT_TRUE(lit);
    expect_all(lit.get(), 3, 3, 0.5);
}

TEST(DataOpsShade, CellsWhoseDifferencesTouchAHoleAreHoles)
{
    DataPtr d = regular(5, 5, 0, 0, 1, 1, [](double x, double y) { return x * y; });
    d->grid.values[2][2] = -999;
    d->grid.values[4][4] = -999;
    DataPtr out(Qel3dDataShade(d.get(), 45, 45, 1, 0.1, 0.5));
    ASSERT_TRUE(out);
    // Cell (i, j) reads (i, j'), (i, j'+1), (i', j), (i'+1, j); the last row
    // and column look back.
    auto uses = [](int i, int j, int hi, int hj) {
        int ip = i < 4 ? i : 3, jp = j < 4 ? j : 3;
        return (i == hi && (jp == hj || jp + 1 == hj)) || (j == hj && (ip == hi || ip + 1 == hi));
    };
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 5; j++) {
            bool hole = uses(i, j, 2, 2) || uses(i, j, 4, 4);
            double v = out->grid.values[i][j];
            if (hole)
                EXPECT_EQ(v, -100) << i << "," << j;
            else
                EXPECT_TRUE(v >= 0 && v <= 1) << i << "," << j << " " << v;
        }
    EXPECT_EQ(d->grid.values[1][1], 1);   // the source is untouched
}

TEST(DataOpsShade, RefusesWhatItCannotShade)
{
    MessageCapture capture;
    EXPECT_EQ(Qel3dDataShade(nullptr, 0, 45, 1, 0, 1), nullptr);
    EXPECT_TRUE(MessageCapture::messages.empty());
    DataPtr thin = regular(1, 5, 0, 0, 1, 1, [](double, double) { return 1.0; });
    EXPECT_EQ(Qel3dDataShade(thin.get(), 0, 45, 1, 0, 1), nullptr);
    DataPtr points(Qel3dDataCreatePoint(1, 3, -999, 1));
    EXPECT_EQ(Qel3dDataShade(points.get(), 0, 45, 1, 0, 1), nullptr);
    ASSERT_EQ(MessageCapture::messages.size(), 2u);
    EXPECT_EQ(MessageCapture::messages[0], "Grid too small: need at least 2x2 grid.\n");
    EXPECT_EQ(MessageCapture::messages[1], "Need grid or irregular grid data\n");
    // Rows that were never allocated are refused too.
    DataPtr bare(Qel3dDataCreateGrid(3, 3, -999, 1, 1, 0, 0, 0));
    EXPECT_EQ(Qel3dDataShade(bare.get(), 0, 45, 1, 0, 1), nullptr);
}

}  // namespace
