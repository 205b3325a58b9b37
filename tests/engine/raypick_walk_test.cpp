// raypick_walk_test.cpp - ray and triangle, the walk over surface cells and
// bars, and the pixel queries that cast rays.
#include "view_test_util.h"

#include "render/graph_area.h"
#include "render/picking.h"
#include "render/point_cache.h"
#include "render/ray_pick.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using viewtest::ViewGraph;

// The ray tests aim in data coordinates, while pick_cell_by_ray is given points in normalised
// space; this carries a point across through the graph's norm matrix, so grid() must have run
// first.
Qel3dPoint to_norm(const Qel3dGraph* g, double x, double y, double z)
{
    Qel3dPoint p = { x, y, z, 1 }, q;
    transform_point(&g->norm, &p, &q);
    return q;
}

// The eye of the pixel rays, in normalised space.
Qel3dPoint eye_of(const Qel3dGraph* g)
{
    // The eye stands on the view axis at twice the perspective depth. The inverse rotation takes
    // it back to where the unrotated surface lies, so the result belongs to the angles the graph
    // has now.
    Qel3dPoint e = { 0, 0, 2 * g->perspective_depth, 1 }, q;
    transform_point_sparse(&g->rot_inv, &e, &q);
    return q;
}

// The hit is in normalised space and needs norm_inv to be read as data. t counts in lengths of the
// aiming segment: 0 is its start, 1 the point aimed at, and less than 1 means something nearer was
// struck.
struct Pick {
    int        found, row, column;
    Qel3dPoint hit;
    double     t;
};

// Ray from data point a through data point b.
Pick cast(Qel3dGraph* g, const Qel3dPoint& a, const Qel3dPoint& b)
{
    // Zeroed first, so the -1 that the miss test expects in row and column has to be written by
    // pick_cell_by_ray itself.
    Pick p{};
    Qel3dPoint from = to_norm(g, a.x, a.y, a.z), through = to_norm(g, b.x, b.y, b.z);
    p.found = pick_cell_by_ray(g, &from, &through, &p.hit, &p.row, &p.column, &p.t);
    return p;
}

// Doubles as a visibility check: t close to 1 says the data point is in plain sight, a clearly
// smaller t says that something hides it from the eye.
Pick cast_from_eye(Qel3dGraph* g, const Qel3dPoint& through_data)
{
    Pick p{};
    Qel3dPoint from = eye_of(g);
    Qel3dPoint through = to_norm(g, through_data.x, through_data.y, through_data.z);
    p.found = pick_cell_by_ray(g, &from, &through, &p.hit, &p.row, &p.column, &p.t);
    return p;
}

// The ray hit cell (i, j) just where it was aimed.
void expect_aimed_hit(const Pick& p, int i, int j)
{
    // A failed ASSERT leaves only this helper, so the loops that call it go on with the next cell.
    ASSERT_EQ(p.found, 1);
    EXPECT_EQ(p.row, i);
    EXPECT_EQ(p.column, j);
    // The right cell alone is not enough; t of 1 also shows that the ray met it at the aimed point
    // and not earlier.
    EXPECT_NEAR(p.t, 1, 1e-9);
}

// Linear in i and j, so the four corners of a cell lie in one plane and their average is the
// height at its centre: cell (0, 0) has 1, 1.3, 0.8 and 1.1, which gives 1.05.
double tilted(int i, int j) { return 1 + 0.3 * i - 0.2 * j; }

// X, Y and Z angles. The Z angles are spread around the circle so that rays enter the grid from
// different sides.
const double kRotations[][3] = {
    { 60, 0, 30 }, { 45, 0, 135 }, { 30, 0, 225 }, { 75, 0, 315 }, { 20, 10, 80 },
};

TEST(RayPickTriangle, HitsInsideAndOnEdgesOnlyInFront)
{
    const Qel3dPoint p0 = { 0, 0, 0, 1 }, p1 = { 1, 0, 0, 1 }, p2 = { 0, 1, 0, 1 };
    // d is not of unit length and t counts in multiples of it: from height 1 with d.z = -0.5 the
    // plane is reached at t = 2. nearest goes in as the bound a hit has to beat and comes out as
    // the t of the hit.
    struct Case { Qel3dPoint o, d; double nearest; int want; double want_t; };
    // Inside means x + y of at most 1 in the plane z = 0. The last case reaches (0.3, 0.3, 0) at t
    // = 1, sum 0.6, a hit; 0.6 and 0.6 sum to 1.2, a miss.
    const Case cases[] = {
        { { 0.2, 0.2, 1, 1 }, { 0, 0, -1, 1 }, 1e308, 1, 1 },      // straight down inside
        { { 0.5, 0.5, 2, 1 }, { 0, 0, -1, 1 }, 1e308, 1, 2 },      // on the hypotenuse
        { { 0, 0, 1, 1 }, { 0, 0, -0.5, 1 }, 1e308, 1, 2 },        // on a corner
        { { 0.6, 0.6, 1, 1 }, { 0, 0, -1, 1 }, 1e308, 0, 0 },      // outside the triangle
        { { 0.2, 0.2, 1, 1 }, { 0, 0, 1, 1 }, 1e308, 0, 0 },       // plane behind the origin
        { { 0.2, 0.2, 1, 1 }, { 1, 0, 0, 1 }, 1e308, 0, 0 },       // parallel to the plane
        { { 0.2, 0.2, 1, 1 }, { 0, 0, -1, 1 }, 0.5, 0, 0 },        // not nearer than a hit
        { { 0.2, 0.2, -1, 1 }, { 0.1, 0.1, 1, 1 }, 1e308, 1, 1 },  // from below, slanted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.o.x << "," << c.o.y << "," << c.o.z << " d "
                                        << c.d.x << "," << c.d.y << "," << c.d.z);
        double nearest = c.nearest;
        // Starts off the plane, so the z check below cannot pass on a hit point that was left
        // unwritten.
        Qel3dPoint hit = { -7, -7, -7, 1 };
        EXPECT_EQ(ray_hits_triangle(&c.o, &c.d, &p0, &p1, &p2, &hit, &nearest), c.want);
        if (c.want) {
            EXPECT_DOUBLE_EQ(nearest, c.want_t);
            EXPECT_NEAR(hit.z, 0, 1e-12);
        } else {
            // Compared exactly, because a miss must leave the bound untouched for whichever
            // triangle is tried next.
            EXPECT_EQ(nearest, c.nearest);
        }
    }
}

TEST(RayPickWalk, RayThroughCellCentrePicksItAtEveryRotation)
{
    for (const auto& rot : kRotations) {
        ViewGraph v;
        v.g->xrotation = rot[0], v.g->yrotation = rot[1], v.g->zrotation = rot[2];
        v.grid(7, 6, -3, 2, 1, 0.5, tilted);
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 5; j++) {
                SCOPED_TRACE(testing::Message() << "rot " << rot[0] << "," << rot[1] << ","
                                                << rot[2] << " cell " << i << "," << j);
                // Seven by six grid lines make six by five cells. For cell (2, 3) the centre is x
                // = -3 + 2 + 0.5 = -0.5 and y = 2 + 1.5 + 0.25 = 3.75.
                double x = -3 + i + 0.5, y = 2 + 0.5 * j + 0.25;
                double z = (tilted(i, j) + tilted(i + 1, j) + tilted(i, j + 1) +
                            tilted(i + 1, j + 1)) / 4;
                // A plane hides no part of itself.
                expect_aimed_hit(cast_from_eye(v.g, { x, y, z, 1 }), i, j);
            }
    }
}

TEST(RayPickWalk, MissesAnswerMinusOne)
{
    ViewGraph v;
    v.grid(5, 5, 0, 0, 1, 1, [](int, int) { return 1.0; });
    struct Case { const char* name; Qel3dPoint a, b; };
    // The sheet lies at height 1 over 0 to 4 both ways. The ray "over everything" sinks 1 for
    // every 6 along X, so it is still at about 4.17 when it leaves the grid at x = 4. The last
    // case has a zero direction and must still give an answer.
    const Case cases[] = {
        { "beside the data", { 6, -1, 3, 1 }, { 7, 2, 0, 1 } },
        { "over everything", { -1, 2, 5, 1 }, { 5, 2, 4, 1 } },
        { "pointing away", { 2, 2, 3, 1 }, { 2.1, 2.2, 4, 1 } },
        { "below the sheet", { -1, 2, 0.5, 1 }, { 6, 2, 0.5, 1 } },
        { "no direction", { 2, 2, 3, 1 }, { 2, 2, 3, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pick p = cast(v.g, c.a, c.b);
        EXPECT_EQ(p.found, 0);
        // Row 0 and column 0 name a real cell, so a miss has to be told apart by -1.
        EXPECT_EQ(p.row, -1);
        EXPECT_EQ(p.column, -1);
    }
    // This ray has no X or Y movement and crosses no grid line, so the cell must come from the
    // start point alone: 2.5 falls in cell 2 both ways.
    Pick down = cast(v.g, { 2.5, 2.5, 3, 1 }, { 2.5, 2.5, 0, 1 });   // straight down still hits
    EXPECT_EQ(down.found, 1);
    EXPECT_EQ(down.row, 2);
    EXPECT_EQ(down.column, 2);
}

// Flat at 0 with a ridge of 10 along row 4: a level ray along +X at
// height 0.5 meets the rise in cell 3 and the fall in cell 4.
double ridge(int i, int) { return i == 4 ? 10.0 : 0.0; }

TEST(RayPickWalk, HoledCellIsPassedOver)
{
    ViewGraph v;
    v.grid(7, 4, 0, 0, 1, 1, ridge);
    const Qel3dPoint a = { -2, 1.5, 0.5, 1 }, b = { 8, 1.5, 0.5, 1 };
    Pick p = cast(v.g, a, b);
    ASSERT_EQ(p.found, 1);
    EXPECT_EQ(p.row, 3);
    EXPECT_EQ(p.column, 1);
    Qel3dPoint hit;
    transform_point(&v.g->norm_inv, &p.hit, &hit);
    // The rise climbs from 0 at x = 3 to 10 at x = 4, so height 0.5 is reached at 3 + 0.5 / 10 =
    // 3.05.
    EXPECT_NEAR(hit.x, 3.05, 1e-9);
    EXPECT_NEAR(hit.z, 0.5, 1e-9);

    v.data->grid.values[3][1] = -999;   // holes cells (2..3, 0..1)
    // The hole was written straight into the grid values, so the graph is brought up to date
    // before the next cast.
    v.update();
    p = cast(v.g, a, b);
    ASSERT_EQ(p.found, 1);
    // With cell (3, 1) gone the ray passes under the ridge and meets the falling side from
    // beneath, at 5 - 0.5 / 10 = 4.95.
    EXPECT_EQ(p.row, 4);
    EXPECT_EQ(p.column, 1);
    transform_point(&v.g->norm_inv, &p.hit, &hit);
    EXPECT_NEAR(hit.x, 4.95, 1e-9);
}

TEST(RayPickWalk, SolidSurfaceIsHitOnItsWall)
{
    ViewGraph v;
    v.grid(5, 5, 0, 0, 1, 1, [](int i, int j) { return 4.0 + 0.1 * i + 0.1 * j; });
    // Level, below the surface but above the cube's floor.
    double zfloor = v.g->norm_inv.m[2][2] * -v.g->zscale_norm + v.g->norm_inv.m[2][3];
    // zfloor is normalised height -zscale_norm turned back into data. The ray runs a thousandth of
    // the gap below 4, the lowest surface value: with a floor at 3 it would be at 3.999.
    double z = 4 - 0.001 * (4 - zfloor);
    const Qel3dPoint a = { -3, 1.5, z, 1 }, b = { 9, 1.5, z, 1 };
    v.g->solid_surface = 0;
    // The same ray finds nothing while the surface is not solid, which proves that the hit below
    // comes from the wall.
    EXPECT_EQ(cast(v.g, a, b).found, 0);
    v.g->solid_surface = 1;
    Pick p = cast(v.g, a, b);
    ASSERT_EQ(p.found, 1);
    EXPECT_EQ(p.row, 0);
    EXPECT_EQ(p.column, 1);
    Qel3dPoint hit;
    transform_point(&v.g->norm_inv, &p.hit, &hit);
    EXPECT_NEAR(hit.x, 0, 1e-9);   // the low-X wall
}

// Cells lie between grid lines, so one line in X gives none, even though the ray is aimed exactly
// at an existing grid point, (0, 2) at height 2.
TEST(RayPickWalk, OneGridLineSurfaceHasNoCells)
{
    ViewGraph v;
    v.grid(1, 5, 0, 0, 1, 1, [](int, int j) { return 1.0 * j; });
    EXPECT_EQ(cast(v.g, { 0, 2, 5, 1 }, { 0, 2, 0, 1 }).found, 0);
}

TEST(RayPickBars, RayDownOntoEachBarPicksIt)
{
    for (int format : { 0, 1 }) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        ViewGraph v;
        v.g->type = 1;
        v.g->xbar_format = v.g->ybar_format = format;
        // Heights grow with i and j and the rays come from lower X and Y, so the bars passed on
        // the way are shorter than the target and cannot take the hit.
        v.grid(4, 3, 0, 0, 1, 1, [](int i, int j) { return 1.0 + i + 2 * j; });
        // Format 0 centres a bar on each grid point, 4 by 3 of them; format 1 puts the bars
        // between grid lines, which leaves 3 by 2 with centres half a step further on.
        int ni = format ? 3 : 4, nj = format ? 2 : 3;
        for (int i = 0; i < ni; i++)
            for (int j = 0; j < nj; j++) {
                SCOPED_TRACE(testing::Message() << i << "," << j);
                double x = format ? i + 0.5 : i, y = format ? j + 0.5 : j;
                // Slanted from above, so the walk has to cross cells.
                expect_aimed_hit(cast(v.g, { x - 4, y - 3, 40, 1 }, { x, y, 1.0 + i + 2 * j, 1 }),
                                 i, j);
            }
    }
}

TEST(RayPickBars, LevelRayHitsTheFirstBarStandingInItsWay)
{
    ViewGraph v;
    v.g->type = 1;
    v.g->zorigin = 0;
    // A single column is enough for bars, unlike cells. At height 1 the ray clears bar 0, which
    // ends at 0.2, and runs into the bars of height 3.
    v.grid(5, 1, 0, 0, 1, 1, [](int i, int) { return i == 0 ? 0.2 : 3.0; });
    const Qel3dPoint a = { -3, 0, 1, 1 }, b = { 8, 0, 1, 1 };
    Pick p = cast(v.g, a, b);
    ASSERT_EQ(p.found, 1);
    EXPECT_EQ(p.row, 1);   // bar 0 is too low
    v.data->grid.values[1][0] = -999;
    v.update();
    p = cast(v.g, a, b);
    ASSERT_EQ(p.found, 1);
    // A hole removes just its own bar, so the next one in line is struck.
    EXPECT_EQ(p.row, 2);
}

TEST(RayPickBars, PixelOverABarTopPicksThatBar)
{
    for (const auto& rot : kRotations) {
        ViewGraph v;
        v.g->type = 1;
        v.g->xrotation = rot[0], v.g->yrotation = rot[1], v.g->zrotation = rot[2];
        v.grid(4, 3, 0, 0, 1, 1, [](int i, int j) { return 1.0 + 0.5 * i + 0.25 * j; });
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 3; j++) {
                SCOPED_TRACE(testing::Message() << "rot " << rot[0] << "," << rot[2] << " bar "
                                                << i << "," << j);
                Qel3dCoordResult top;
                data_to_pixel(v.g, i, j, 1.0 + 0.5 * i + 0.25 * j, &top);
                Qel3dIndexResult picked;
                ASSERT_EQ(pixel_to_index(v.g, top.pixel_x, top.pixel_y, &picked), -100);
                // The top's centre may be hidden behind a taller neighbour.
                Pick p = cast_from_eye(v.g, { double(i), double(j), 1.0 + 0.5 * i + 0.25 * j, 1 });
                // The cast serves as the reference: the pixel must answer whichever bar this ray
                // strikes first, be it the aimed one or a neighbour in front.
                ASSERT_EQ(p.found, 1);
                EXPECT_EQ(picked.row, p.row);
                EXPECT_EQ(picked.column, p.column);
                // Only when the ray gets all the way to the top centre is that bar known to be
                // visible, and then the pixel must name it.
                if (p.t > 1 - 1e-9) {
                    EXPECT_EQ(picked.row, i);
                    EXPECT_EQ(picked.column, j);
                }
            }
    }
}

// Pixel of data point (x, y, z), and the data point under that pixel.
TEST(RayPickQueries, PixelToDataRoundTripsWithinAPixel)
{
    for (const auto& rot : kRotations) {
        ViewGraph v;
        v.g->xrotation = rot[0], v.g->yrotation = rot[1], v.g->zrotation = rot[2];
        v.grid(7, 6, -3, 2, 1, 0.5, tilted);
        for (double fx : { 0.3, 2.5, 4.9 })
            for (double fy : { 0.2, 1.7, 4.4 }) {
                SCOPED_TRACE(testing::Message() << "rot " << rot[0] << "," << rot[2] << " at "
                                                << fx << "," << fy);
                // Truncation gives the cell that holds the point: fx = 2.5 and fy = 1.7 lie in
                // cell (2, 1), at x = -0.5 and y = 2.85.
                int i = int(fx), j = int(fy);
                double x = -3 + fx, y = 2 + 0.5 * fy;
                double z = interpolate_cell_z(v.g, i, j, x, y);
                Qel3dCoordResult to, back, again;
                data_to_pixel(v.g, x, y, z, &to);
                ASSERT_EQ(pixel_to_data(v.g, to.pixel_x, to.pixel_y, &back), -100);
                // The return value is not taken as proof of a point; an x of 1e308 is ruled out
                // before it is used as data.
                ASSERT_NE(back.x, 1e308);
                data_to_pixel(v.g, back.x, back.y, back.z, &again);
                // Compared in pixels, not in data units, since one pixel can span a wide stretch
                // of a surface seen at a slant. One pixel either way is left for rounding.
                EXPECT_LE(std::abs(again.pixel_x - to.pixel_x), 1);
                EXPECT_LE(std::abs(again.pixel_y - to.pixel_y), 1);
            }
    }
}

TEST(RayPickQueries, VisibleGridPointsAnswerTheirIndex)
{
    for (const auto& rot : kRotations) {
        ViewGraph v;
        v.g->xrotation = rot[0], v.g->yrotation = rot[1], v.g->zrotation = rot[2];
        v.grid(5, 4, 0, 0, 1, 1, tilted);
        // These loops run over grid points, not cells, so the last row and column, which begin no
        // cell, are asked for as well.
        for (int i = 0; i < 5; i++)
            for (int j = 0; j < 4; j++) {
                SCOPED_TRACE(testing::Message() << "rot " << rot[0] << "," << rot[2] << " at "
                                                << i << "," << j);
                Qel3dIndexResult at, picked;
                index_to_pixel(v.g, i, j, &at);
                ASSERT_EQ(pixel_to_index(v.g, at.pixel_x, at.pixel_y, &picked), -100);
                EXPECT_EQ(picked.row, i);
                EXPECT_EQ(picked.column, j);
                // The pixel asked about is the grid point's own, so nothing may lie between them.
                EXPECT_EQ(picked.distance, 0);
            }
    }
}

TEST(RayPickQueries, GridPointBehindAHillIsNotPicked)
{
    ViewGraph v;
    v.g->xrotation = 20, v.g->yrotation = 0, v.g->zrotation = 0;
    // A tall wall along column 2 hides one side of the grid from a low eye.
    v.grid(5, 5, 0, 0, 1, 1, [](int, int j) { return j == 2 ? 20.0 : 0.0; });
    // Which side the wall hides depends on the rotation, so it is found by casting at (2, 0) and
    // (2, 4) instead of being assumed.
    int hidden = -1;
    for (int j : { 0, 4 }) {
        Pick p = cast_from_eye(v.g, { 2, double(j), 0, 1 });
        if (p.found && p.t < 0.99)
            hidden = j;
    }
    // Without a hidden point the checks below would prove nothing, and -1 would be used as a
    // column.
    ASSERT_GE(hidden, 0) << "the wall hides neither side";
    Qel3dIndexResult at, picked;
    index_to_pixel(v.g, 2, hidden, &at);
    ASSERT_EQ(pixel_to_index(v.g, at.pixel_x, at.pixel_y, &picked), -100);
    ASSERT_GE(picked.row, 0);
    EXPECT_FALSE(picked.row == 2 && picked.column == hidden);
    // What is answered is itself in plain sight.
    Pick seen = cast_from_eye(v.g, { double(picked.row), double(picked.column),
                                     picked.column == 2 ? 20.0 : 0.0, 1 });
    EXPECT_EQ(seen.found, 1);
    // A smaller t would mean that the answered point is itself covered by something nearer.
    EXPECT_GE(seen.t, 0.9999999999);
}

}  // namespace
