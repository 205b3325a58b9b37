// picking_query_test.cpp - pixel regions, data and index mapping in both
// directions, the projected-point cache and the mesh-line step.
#include "view_test_util.h"

#include "render/picking.h"
#include "render/point_cache.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using viewtest::ViewGraph;

// Marks a coordinate that has no value. The tests compare against it with exact equality, so it
// must be the very constant that the mapping functions store.
constexpr double kNoValue = 1e308;

// Linear in both indices, so interpolating between grid points reproduces it at fractional
// positions too. At row 0, column 0 it is 1, the value the one-row and one-column grids expect.
double plane(int i, int j) { return 1 + 0.5 * i + 0.25 * j; }

// The tests that want the flat view call this before handing over data, so the view is already
// flat when the grid is laid out.
void make_flat(ViewGraph& v)
{
    v.g->draw_mesh = 0;
    v.g->draw_contours = 1;
}

TEST(PickingRegion, RectanglesAnswerInPrecedenceOrder)
{
    // Rectangles are left, top, width, height. The legend below therefore covers x 300 to 379 and
    // y 100 to 159, and the footer's rows run from 330 to 359.
    ViewGraph v({ 0, 0, 400, 300 });
    v.g->legend_rect = { 300, 100, 80, 60 };   // inside the graph area
    v.g->header.rect = { 0, 300, 400, 30 };
    v.g->footer.rect = { 0, 330, 400, 30 };
    struct Case { int x, y, want; };
    const Case cases[] = {
        { 310, 110, -99 },   // legend wins over the graph area it lies in
        { 379, 159, -99 },   // last pixel inside the legend
        { 380, 159, -100 },  // right edge is exclusive
        { 0, 0, -100 },
        { 399, 299, -100 },
        { 10, 300, -98 },
        { 10, 345, -97 },
        { 400, 10, -96 },
        { -1, 10, -96 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixel_region(v.g, c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(PickingMap, WithoutSurfaceDataAnswersNoValue)
{
    ViewGraph v;
    Qel3dCoordResult r;
    data_to_pixel(v.g, 1.5, 2.5, 3.5, &r);
    EXPECT_EQ(r.pixel_x, -1);
    EXPECT_EQ(r.pixel_y, -1);
    EXPECT_EQ(r.x, 1.5);
    EXPECT_EQ(r.z, 3.5);
    // The return value is the region code, not a success flag: the pixel is inside the graph area,
    // so the answer is -100 even though no coordinate could be found.
    EXPECT_EQ(pixel_to_data(v.g, 50, 50, &r), -100);
    EXPECT_EQ(r.x, kNoValue);
    // The 7, 8 and 9 are marks that show which fields a call writes: index_to_pixel leaves the row
    // alone here, while pixel_to_index overwrites it with -1.
    Qel3dIndexResult ir = { 0, 0, 7, 8, 9 };
    index_to_pixel(v.g, 1, 1, &ir);
    EXPECT_EQ(ir.pixel_x, -1);
    EXPECT_EQ(ir.row, 7);   // not written without data
    EXPECT_EQ(pixel_to_index(v.g, 50, 50, &ir), -100);
    EXPECT_EQ(ir.row, -1);
}

TEST(PickingMap, FlatGridRoundTripsWithinOnePixel)
{
    ViewGraph v;
    make_flat(v);
    v.grid(9, 6, -2, 10, 0.5, 2, plane);
    // One pixel in data units, along each axis.
    double px_x = 1 / v.g->data_to_device.m[0][0], px_y = -1 / v.g->data_to_device.m[1][1];
    // The end values are the grid's own edges: 9 rows from -2 in steps of 0.5 end at 2, and 6
    // columns from 10 in steps of 2 end at 20. The round trip must not lose the border pixels.
    const double xs[] = { -2, -1.3, 0, 1.1, 2 };
    const double ys[] = { 10, 11.7, 14, 19.2, 20 };
    for (double x : xs)
        for (double y : ys) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            Qel3dCoordResult to, back;
            data_to_pixel(v.g, x, y, 0, &to);
            ASSERT_EQ(pixel_to_data(v.g, to.pixel_x, to.pixel_y, &back), -100);
            EXPECT_NEAR(back.x, x, px_x);
            EXPECT_NEAR(back.y, y, px_y);
            // The plane is linear, so interpolation is exact at (X, Y).
            double want_z = 1 + 0.5 * (back.x + 2) / 0.5 + 0.25 * (back.y - 10) / 2;
            // The expected z is computed from the returned x and y, not the requested ones,
            // because rounding to a pixel moves the point. That is why the tolerance can be so
            // much tighter than a pixel. At x = -1.3, y = 11.7 the fractional indices are 1.4 and
            // 0.85, giving 1 + 0.7 + 0.2125 = 1.9125.
            EXPECT_NEAR(back.z, want_z, 1e-9);
        }
}

TEST(PickingMap, FlatCellWithHoleCornerHasNoValue)
{
    ViewGraph v;
    make_flat(v);
    v.grid(4, 4, 0, 0, 1, 1, [](int i, int j) { return i == 1 && j == 2 ? -999.0 : 1.0 * i; });
    Qel3dCoordResult to, back;
    // (1.5, 2.5) lies in the cell of rows 1 to 2 and columns 2 to 3, which has the hole (1, 2) as
    // a corner. One missing corner is enough to void x and y as well as z.
    data_to_pixel(v.g, 1.5, 2.5, 0, &to);
    EXPECT_EQ(pixel_to_data(v.g, to.pixel_x, to.pixel_y, &back), -100);
    EXPECT_EQ(back.x, kNoValue);
    EXPECT_EQ(back.y, kNoValue);
    EXPECT_EQ(back.z, kNoValue);
    data_to_pixel(v.g, 2.5, 0.5, 0, &to);   // a cell without holes
    pixel_to_data(v.g, to.pixel_x, to.pixel_y, &back);
    // Each z equals its row index, and rows start at 0 with step 1, so the interpolated z must
    // match x.
    EXPECT_NEAR(back.z, back.x, 1e-9);
}

TEST(PickingMap, OneRowAndOneColumnFlatGridsStayInsideTheirArrays)
{
    struct Case { int nx, ny; };
    // With a single row or column a cell has no opposite corner to read, so interpolation must not
    // step to index 1 on that axis.
    for (const Case& c : { Case{ 1, 5 }, Case{ 5, 1 }, Case{ 1, 1 } }) {
        SCOPED_TRACE(testing::Message() << c.nx << "x" << c.ny);
        ViewGraph v;
        make_flat(v);
        v.grid(c.nx, c.ny, 3, 4, 1, 1, plane);
        Qel3dCoordResult to, back;
        data_to_pixel(v.g, 3, 4, 0, &to);
        EXPECT_EQ(pixel_to_data(v.g, to.pixel_x, to.pixel_y, &back), -100);
        EXPECT_NEAR(back.z, 1.0, 1e-9);
        EXPECT_EQ(back.x, 3);
        EXPECT_EQ(back.y, 4);
        // Calls the interpolation directly too, so the bounds are tested without the pixel mapping
        // in front of it.
        EXPECT_NEAR(interpolate_cell_z(v.g, 0, 0, 3, 4), 1.0, 1e-12);
    }
}

TEST(PickingMap, IndexToPixelOutsideTheWindowAnswersMinusOne)
{
    ViewGraph v;
    // Set before the grid is supplied, so that the window is computed with it. Rows 2 to 5 and
    // columns 0 to 4 are then inside.
    v.g->xmin = 2, v.g->xmin_use_default = 0;   // the window starts at row 2
    v.grid(6, 5, 0, 0, 1, 1, plane);
    ASSERT_EQ(v.g->first_x_index, 2);
    struct Case { int row, column; bool inside; };
    const Case cases[] = {
        { 2, 0, true }, { 5, 4, true }, { 1, 0, false }, { 0, 0, false },
        { 6, 0, false }, { 2, 5, false }, { -1, 0, false }, { 2, -1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        // Pixels and distance start with values that no case expects, so a field left unwritten
        // fails the test.
        Qel3dIndexResult r = { 5, 5, 0, 0, 9 };
        index_to_pixel(v.g, c.row, c.column, &r);
        EXPECT_EQ(r.row, c.row);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(r.distance, 0);
        if (!c.inside) {
            EXPECT_EQ(r.pixel_x, -1);
            EXPECT_EQ(r.pixel_y, -1);
            continue;
        }
        Qel3dCoordResult p;
        // Origin 0 and step 1 make row and column usable directly as x and y.
        data_to_pixel(v.g, c.row, c.column, plane(c.row, c.column), &p);
        EXPECT_EQ(r.pixel_x, p.pixel_x);
        EXPECT_EQ(r.pixel_y, p.pixel_y);
    }
}

// Point data of two series; point (s, k) at distinct places.
Qel3dData* scattered_points()
{
    Qel3dData* d = Qel3dDataCreatePoint(2, 4, -999, 1);
    // Point 2 of series 1, for example, is (2.5, 1.4, 0.4).
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 4; k++)
            d->point.series[s].points[k] = { k * 1.0 + s * 0.5, s * 2.0 - k * 0.3, k * 0.7 - s };
    return d;
}

TEST(PickingMap, PointDataRoundTripsIn3DAndFlat)
{
    for (bool flat : { false, true }) {
        SCOPED_TRACE(flat ? "flat" : "3D");
        ViewGraph v;
        if (flat)
            make_flat(v);
        v.take(scattered_points());
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < 4; k++) {
                const Qel3dTriple& p = v.data->point.series[s].points[k];
                Qel3dCoordResult to, back;
                data_to_pixel(v.g, p.x, p.y, p.z, &to);
                Qel3dIndexResult ir;
                // For point data the row is the series and the column is the point's place in it.
                ASSERT_EQ(pixel_to_index(v.g, to.pixel_x, to.pixel_y, &ir), -100);
                EXPECT_EQ(ir.row, s);
                EXPECT_EQ(ir.column, k);
                EXPECT_EQ(ir.distance, 0);
                Qel3dIndexResult at;
                index_to_pixel(v.g, s, k, &at);
                EXPECT_EQ(at.pixel_x, to.pixel_x);
                EXPECT_EQ(at.pixel_y, to.pixel_y);
                pixel_to_data(v.g, to.pixel_x, to.pixel_y, &back);
                // Exact equality holds because the answer is the stored z of the point that was
                // hit, not an interpolated one.
                EXPECT_EQ(back.z, p.z);
                if (!flat) {
                    EXPECT_EQ(back.x, p.x);
                    EXPECT_EQ(back.y, p.y);
                }
            }
        Qel3dIndexResult r;
        index_to_pixel(v.g, 1, 4, &r);   // one past the series' last point
        EXPECT_EQ(r.pixel_x, -1);
        EXPECT_EQ(r.pixel_y, -1);
    }
}

TEST(PickingMap, PointAtTheEyeGivesSaturatedPixels)
{
    ViewGraph v;
    v.grid(4, 4, 0, 0, 1, 1, plane);
    // The eye in data coordinates projects with w = 0.
    Qel3dPoint eye;
    transform_point(&v.g->norm_inv, &v.g->eye, &eye);
    Qel3dCoordResult r;
    data_to_pixel(v.g, eye.x, eye.y, eye.z, &r);
    // Dividing by a w of zero gives an infinity or a NaN, which plain C++ conversion to int leaves
    // undefined. Only the ends of the int range or 0 are accepted.
    for (int p : { r.pixel_x, r.pixel_y })
        EXPECT_TRUE(p == INT_MAX || p == INT_MIN || p == 0) << p;
}

TEST(PickingCache, DataChangedSinceTheLastDrawingRebuildsTheCache)
{
    ViewGraph v;
    v.take(scattered_points());
    ASSERT_TRUE(build_point_cache(v.g));
    ASSERT_TRUE(sort_points_by_depth(v.g));
    // The caller grows a series in place and replaces the grid's data set
    // without a redraw in between: the queries must not use the old cache.
    Qel3dSeries& s = v.data->point.series[1];
    ASSERT_EQ(Qel3dDataSetSeriesSize(&s, 9), 1);
    for (int k = 0; k < 9; k++)
        s.points[k] = { 0.1 * k, 0.2 * k, 0.3 * k };
    EXPECT_FALSE(point_cache_fits(v.g));
    Qel3dIndexResult r;
    // Point 8 exists only since the series grew from 4 points to 9, so a correct answer requires a
    // rebuilt cache.
    index_to_pixel(v.g, 1, 8, &r);
    Qel3dCoordResult want;
    data_to_pixel(v.g, 0.8, 1.6, 2.4, &want);
    EXPECT_EQ(r.pixel_x, want.pixel_x);
    EXPECT_EQ(r.pixel_y, want.pixel_y);
    EXPECT_EQ(v.g->depth_count, 0);   // the depth order went with the old cache
    int row, col;
    int64_t d2;
    // This query needs the depth order and makes it again: 4 points of the first series plus 9 of
    // the second are 13.
    EXPECT_TRUE(nearest_projected_point(v.g, want.pixel_x, want.pixel_y, &row, &col, &d2));
    EXPECT_EQ(v.g->depth_count, 13);

    Qel3dHoldRepaint(v.g, 1);   // no redraw rebuilds it on the way
    v.grid(3, 3, 0, 0, 1, 1, plane);   // fewer rows than series before
    EXPECT_FALSE(point_cache_fits(v.g));
    index_to_pixel(v.g, 2, 2, &r);
    data_to_pixel(v.g, 2, 2, plane(2, 2), &want);
    EXPECT_EQ(r.pixel_x, want.pixel_x);
    EXPECT_EQ(r.pixel_y, want.pixel_y);
}

TEST(PickingNearest, TiesGoToTheLaterPointAndOutsideIsSkipped)
{
    ViewGraph v;
    make_flat(v);
    v.grid(3, 3, 0, 0, 1, 1, plane);
    // The cache is built first to get arrays of the right shape, then its entries are overwritten
    // by hand. The data must not change afterwards, or a query would rebuild the cache and lose
    // them.
    ASSERT_TRUE(build_point_cache(v.g));
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            v.g->point_cache[i][j] = { 0, 0, 0, 1, 0 };   // holes are skipped
    v.g->point_cache[0][1] = { 100, 100, 0, 0, 0 };
    v.g->point_cache[2][0] = { 110, 100, 0, 0, 0 };
    v.g->point_cache[2][2] = { 500, 100, 0, 0, 0 };      // outside the inner area
    int row, col;
    int64_t d2;
    // Both candidates are 5 pixels away, at x 100 and x 110, so each has a squared distance of 25.
    ASSERT_TRUE(nearest_projected_point(v.g, 105, 100, &row, &col, &d2));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(d2, 25);
    // The entry at x 500 is only 20 pixels away but does not count, so the one at 110 wins from
    // 370 pixels away.
    ASSERT_TRUE(nearest_projected_point(v.g, 480, 100, &row, &col, &d2));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);
    v.g->point_cache[2][0].out_of_range = 1;
    ASSERT_TRUE(nearest_projected_point(v.g, 105, 100, &row, &col, &d2));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
}

TEST(PickingNearest, FarPointsNeedNoMoreThan64Bits)
{
    ViewGraph v;
    make_flat(v);
    // Large enough that the far point still counts as inside and really takes part in the
    // comparison.
    v.g->graph_rect = { INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX };
    v.grid(2, 2, 0, 0, 1, 1, plane);
    ASSERT_TRUE(build_point_cache(v.g));
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++)
            v.g->point_cache[i][j] = { 0, 0, 0, 1, 0 };
    // The squared distance is 2,500,000,000. Wrapped to 32 bits it would be negative and would
    // beat the 25 of the near point.
    v.g->point_cache[1][1] = { 40000, 30000, 0, 0, 0 };   // 50000 away: d2 > INT_MAX
    v.g->point_cache[0][0] = { 3, 4, 0, 0, 0 };
    int row, col;
    int64_t d2;
    ASSERT_TRUE(nearest_projected_point(v.g, 0, 0, &row, &col, &d2));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(d2, 25);
}

TEST(PickingCache, MeshStepNeverDividesByZeroOrWraps)
{
    struct Case { int filter; double span; int visible, want; };
    const Case cases[] = {
        { 3, 100, 10, 3 },        // an explicit filter is kept
        { 0, 100, 50, 5 },        // 2 units apart: every 5th
        { 0, 1000, 10, 1 },       // far apart: every line
        { 0, 0, 10, 10 },         // no span: first and last only
        { 0, -5, 10, 10 },
        { 0, NAN, 10, 10 },
        { 0, 70000, 7000, 1 },    // beyond 65536 units: no wrap to 4464
        { 0, 100, 0, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mesh_step(c.filter, c.span, c.visible), c.want)
            << c.filter << " " << c.span << " " << c.visible;
}

TEST(PickingCache, MeshFlagsMarkEveryStepAndTheLast)
{
    ViewGraph v;
    v.g->xmesh_filter = 3;
    v.g->ymesh_filter = 4;
    v.grid(6, 10, 0, 0, 1, 1, plane);
    ASSERT_TRUE(build_point_cache(v.g));
    ASSERT_NE(v.g->xmesh_flags, nullptr);
    // One flag per column. Column 9 is both a multiple of the step 3 and the last one.
    const unsigned char want_x[10] = { 1, 0, 0, 1, 0, 0, 1, 0, 0, 1 };
    for (int j = 0; j < 10; j++)
        EXPECT_EQ(v.g->xmesh_flags[j], want_x[j]) << j;
    // One flag per row. Step 4 marks rows 0 and 4, and row 5 is marked only because it is last.
    const unsigned char want_y[6] = { 1, 0, 0, 0, 1, 1 };
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(v.g->ymesh_flags[i], want_y[i]) << i;
}

TEST(PickingCache, EyeCodeTellsAboveFromBelow)
{
    struct Case { double xrot; int plane_bits; };
    const Case cases[] = { { 45, 16 }, { 10, 16 }, { -30, 32 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xrot);
        ViewGraph v;
        v.g->xrotation = c.xrot;
        v.g->zrotation = 30;
        v.grid(4, 4, 0, 0, 1, 1, plane);
        // The mask 48 keeps the bits 16 and 32, so the comparison also proves that just one of the
        // two is set.
        EXPECT_EQ(eye_code(v.g) & 48, c.plane_bits);
    }
    // Rotated 30 degrees about Z the eye sits beyond x min and y min.
    ViewGraph v;
    v.g->xrotation = 45;
    v.g->zrotation = 30;
    v.grid(4, 4, 0, 0, 1, 1, plane);
    // The mask 15 drops the above and below bits, and equality demands that the other two side
    // bits are clear.
    EXPECT_EQ(eye_code(v.g) & 15, 2 | 8);
}

}  // namespace
