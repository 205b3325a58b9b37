// Height queries on analytic grids: a plane z = 2u + v (u, v the grid
// indexes as fractions) is reproduced exactly by bilinear interpolation, so
// every answer inside the grid is known; holes, the outside and other chart
// types give their markers. The drag query is checked by projecting a
// chosen height and asking for it back from its pixel.
#include "resource_test_util.h"
#include "view_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace restest;

namespace {

constexpr double HOLE = -999;

// 4 x 3 grid over x 10 .. 16 (step 2), y -1 .. 0 (step 0.5), z = 2i + j.
struct PlaneGraph : viewtest::ViewGraph {
    // hole_i, hole_j: a grid point made a hole (-1: none).
    explicit PlaneGraph(int hole_i = -1, int hole_j = -1)
    {
        grid(4, 3, 10, -1, 2, 0.5, [=](int i, int j) {
            return i == hole_i && j == hole_j ? HOLE : 2.0 * i + j;
        }, HOLE);
    }
    static double plane(double x, double y) { return 2 * (x - 10) / 2 + (y + 1) / 0.5; }
};

}  // namespace

TEST(SurfaceValues, InterpolationReproducesThePlane) {
    PlaneGraph pg;
    struct Case { double x, y; };
    const Case cases[] = {
        { 10, -1 }, { 12, -0.5 }, { 16, 0 },   // grid positions and the far corner
        { 11, -0.75 },                          // a cell's middle
        { 16, -0.3 }, { 13.7, 0 },              // on the last lines
        { 10.001, -0.999 }, { 15.9, -0.01 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        EXPECT_NEAR(Qel3dZInterpolate(pg.g, c.x, c.y), PlaneGraph::plane(c.x, c.y), 1e-12);
    }
}

TEST(SurfaceValues, CellWithCornersZeroToThreeAnswersOneAndAHalfInTheMiddle) {
    viewtest::ViewGraph vg;
    const double corner[2][2] = { { 0, 1 }, { 2, 3 } };
    vg.grid(2, 2, 0, 0, 1, 1, [&](int i, int j) { return corner[i][j]; });
    EXPECT_DOUBLE_EQ(Qel3dZInterpolate(vg.g, 0.5, 0.5), 1.5);
    EXPECT_DOUBLE_EQ(Qel3dZInterpolate(vg.g, 1, 0), 2);
    EXPECT_DOUBLE_EQ(Qel3dZInterpolate(vg.g, 1, 1), 3);
}

TEST(SurfaceValues, OutsideOtherChartsAndHolesGiveTheirMarkers) {
    PlaneGraph pg;
    Qel3dSetValues(pg.g, DEBUG, 1, 0);
    {
        MessageLog log;
        const double outside[][2] = { { 9, -0.5 }, { 17, -0.5 }, { 12, -2 }, { 12, 1 },
                                      { std::nan(""), -0.5 } };
        for (const auto& p : outside)
            EXPECT_EQ(Qel3dZInterpolate(pg.g, p[0], p[1]), 1e308) << p[0] << "," << p[1];
        EXPECT_TRUE(log.contains("Qel3dZInterpolate: \nPoint --> (9,-0.5) not inside xy-grid!"));
    }
    // One hole corner darkens every point of the cells around it.
    PlaneGraph holed(1, 1);
    for (double x : { 10.5, 12.0, 13.9 })
        EXPECT_EQ(Qel3dZInterpolate(holed.g, x, -0.6), HOLE) << x;
    EXPECT_NEAR(Qel3dZInterpolate(holed.g, 15, -0.25), PlaneGraph::plane(15, -0.25), 1e-12);

    MessageLog log;
    Qel3dSetValues(pg.g, TYPE, 1, 0);
    EXPECT_EQ(Qel3dZInterpolate(pg.g, 15, -0.25), 1e308);
    EXPECT_TRUE(log.contains("\nData must be of type QEL3D_TYPE_SURFACE!"));
    EXPECT_EQ(Qel3dZInterpolate(nullptr, 15, -0.25), 0);
}

TEST(SurfaceValues, SingleLineGridsAndMissingDataStayInside) {
    viewtest::ViewGraph vg;
    EXPECT_EQ(Qel3dZInterpolate(vg.g, 0, 0), 1e308);   // no data at all
    vg.grid(1, 3, 5, 0, 1, 1, [](int, int j) { return 10.0 * j; });
    EXPECT_DOUBLE_EQ(Qel3dZInterpolate(vg.g, 5, 1.5), 15);
    EXPECT_DOUBLE_EQ(Qel3dZInterpolate(vg.g, 5, 2), 20);
    EXPECT_EQ(Qel3dZInterpolate(vg.g, 5.5, 1), 1e308);
}

TEST(SurfaceValues, PointDataAnswersTheHoleValue) {
    viewtest::ViewGraph vg;
    Qel3dData* d = Qel3dDataCreatePoint(1, 2, -5, 1);
    d->point.series[0].points[0] = { 0, 0, 0 };
    d->point.series[0].points[1] = { 1, 1, 1 };
    vg.take(d);
    EXPECT_EQ(Qel3dZInterpolate(vg.g, 0.5, 0.5), -5);
    EXPECT_EQ(Qel3dComputeZValue(vg.g, 0, 2, 0, 0), -5);   // point index = count
    EXPECT_EQ(Qel3dComputeZValue(vg.g, 1, 0, 0, 0), -5);   // no such series
    EXPECT_EQ(Qel3dComputeZValue(vg.g, -1, 0, 0, 0), -5);
}

TEST(SurfaceValues, DragAnswersTheHeightDrawnAtThePixel) {
    PlaneGraph pg;
    struct Case { int row, column; double z; };
    const Case cases[] = {
        { 0, 0, 0 },      // the current value of (0, 0)
        { 2, 1, 5 },      // the current value of (2, 1)
        { 2, 1, 1.5 },    // lower
        { 3, 2, 7.5 },    // higher than the current 8 - 0.5
        { 1, 2, 6.0 },
    };
    const Qel3dDerivedData& d = pg.g->surface_derived;
    double zrange = pg.g->zmax - pg.g->zmin;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row=" << c.row << " column=" << c.column
                                        << " z=" << c.z);
        POINT p = project_to_device(&pg.g->data_to_device, d.x[c.row], d.y[c.column], c.z);
        double z = Qel3dComputeZValue(pg.g, c.row, c.column, p.x, p.y);
        // Pixels are whole: the answer is good to about a pixel's worth of z.
        EXPECT_NEAR(z, c.z, zrange * 0.02);
    }
}

TEST(SurfaceValues, DragRefusesBadIndexesAndHoles) {
    PlaneGraph pg(2, 2);
    Qel3dSetValues(pg.g, DEBUG, 1, 0);
    MessageLog log;
    struct Case { int row, column; };
    const Case cases[] = { { -1, 0 }, { 0, -1 }, { 4, 0 }, { 0, 3 }, { 2, 2 } };
    for (const Case& c : cases)
        EXPECT_EQ(Qel3dComputeZValue(pg.g, c.row, c.column, 100, 100), HOLE)
            << c.row << "," << c.column;
    EXPECT_TRUE(log.contains("Qel3dComputeZValue: Indices out of range!"));
    EXPECT_TRUE(log.contains("Qel3dComputeZValue: Can't compute z value for a hole!"));
    EXPECT_EQ(Qel3dComputeZValue(nullptr, 0, 0, 0, 0), 0);
}
