// raster_arc_test.cpp - arc flattening: extreme points of whole ellipses,
// quadrant rays landing on the axis points, direction, flatness.
#include "raster_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace plat;

namespace {

struct Box { double l, t, r, b; };

// Centre and radii of the ellipse drawn in a box (right and bottom exclusive).
void ellipse_of(const Box& b, double& cx, double& cy, double& rx, double& ry)
{
    cx = (b.l + b.r - 1) / 2;
    cy = (b.t + b.b - 1) / 2;
    rx = (b.r - 1 - b.l) / 2;
    ry = (b.b - 1 - b.t) / 2;
}

}  // namespace

TEST(RasterArc, FullEllipseTouchesItsBoxInsideTheExclusiveEdges) {
    const Box boxes[] = {{10, 20, 50, 40}, {0, 0, 7, 7}, {3, 4, 4 + 200, 4 + 31}, {-20, -10, 21, 11}};
    for (const Box& b : boxes)
        for (bool cw : {false, true})
            for (double start : {0.0, 0.3, 1.0, 2.7}) {
                // Start and end on the same ray, at any angle: a whole turn.
                const double ox = (b.l + b.r) / 2, oy = (b.t + b.b) / 2;
                const double xs = ox + 100 * std::cos(start), ys = oy + 100 * std::sin(start);
                const auto pts = raster_arc_points(b.l, b.t, b.r, b.b, xs, ys, xs, ys, cw);
                SCOPED_TRACE(testing::Message() << "box " << b.l << "," << b.t << "," << b.r << "," << b.b
                                                << " cw=" << cw << " start=" << start);
                ASSERT_GE(pts.size(), 8u);
                double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
                for (const PointD& p : pts) {
                    minx = std::min(minx, p.x);
                    maxx = std::max(maxx, p.x);
                    miny = std::min(miny, p.y);
                    maxy = std::max(maxy, p.y);
                }
                EXPECT_EQ(minx, b.l);
                EXPECT_EQ(maxx, b.r - 1);
                EXPECT_EQ(miny, b.t);
                EXPECT_EQ(maxy, b.b - 1);
                EXPECT_NEAR(pts.front().x, pts.back().x, 1e-9);
                EXPECT_NEAR(pts.front().y, pts.back().y, 1e-9);
            }
}

TEST(RasterArc, QuadrantRaysLandOnTheAxisPoints) {
    const Box b = {10, 20, 51, 41};   // centre (30, 30) both ways
    double cx, cy, rx, ry;
    ellipse_of(b, cx, cy, rx, ry);
    const double ox = (b.l + b.r) / 2, oy = (b.t + b.b) / 2;
    struct Ray { double x, y; PointD on; const char* name; };
    const Ray rays[] = {
        {ox + 90, oy, {cx + rx, cy}, "right"},
        {ox, oy + 90, {cx, cy + ry}, "bottom"},
        {ox - 3, oy, {cx - rx, cy}, "left"},
        {ox, oy - 1, {cx, cy - ry}, "top"},
    };
    for (const Ray& s : rays)
        for (const Ray& e : rays)
            for (bool cw : {false, true}) {
                const auto pts = raster_arc_points(b.l, b.t, b.r, b.b, s.x, s.y, e.x, e.y, cw);
                SCOPED_TRACE(testing::Message() << s.name << " to " << e.name << " cw=" << cw);
                ASSERT_GE(pts.size(), 2u);
                EXPECT_EQ(pts.front().x, s.on.x);
                EXPECT_EQ(pts.front().y, s.on.y);
                EXPECT_EQ(pts.back().x, e.on.x);
                EXPECT_EQ(pts.back().y, e.on.y);
            }
}

TEST(RasterArc, DirectionIsCounterClockwiseOnScreenByDefault) {
    // From the right end to the left end: counter-clockwise on screen (y
    // down) passes over the top, clockwise under the bottom.
    const Box b = {0, 0, 41, 21};
    const double ox = 20.5, oy = 10.5;
    struct Case { bool cw; bool above; };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        const auto pts = raster_arc_points(b.l, b.t, b.r, b.b, ox + 50, oy, ox - 50, oy, c.cw);
        ASSERT_GE(pts.size(), 3u);
        for (size_t i = 1; i + 1 < pts.size(); i++)
            EXPECT_EQ(pts[i].y < 10, c.above) << "point " << i << " cw=" << c.cw;
        // A quarter: counter-clockwise from the right goes up to the top.
        const auto q = raster_arc_points(b.l, b.t, b.r, b.b, ox + 50, oy, ox, oy - 50, c.cw);
        const double span = c.cw ? 3 : 1;   // quarter turns covered
        EXPECT_NEAR(static_cast<double>(q.size()) / pts.size(), span / 2, 0.1) << "cw=" << c.cw;
    }
}

TEST(RasterArc, OffAxisRaysMeetTheEllipseOnTheRay) {
    const Box b = {0, 0, 101, 41};
    double cx, cy, rx, ry;
    ellipse_of(b, cx, cy, rx, ry);
    const double ox = 50.5, oy = 20.5;
    for (double a : {0.2, 1.0, 2.0, 3.5, 5.0}) {
        const double xs = ox + 7 * std::cos(a), ys = oy + 7 * std::sin(a);
        const auto pts = raster_arc_points(b.l, b.t, b.r, b.b, xs, ys, ox + 50, oy, false);
        ASSERT_FALSE(pts.empty());
        const PointD p = pts.front();
        // On the ellipse, and on the ray's side, in its direction.
        EXPECT_NEAR(std::pow((p.x - cx) / rx, 2) + std::pow((p.y - cy) / ry, 2), 1, 1e-9) << a;
        // The ray's direction is taken from the box's centre and laid
        // through the ellipse's.
        const double ux = std::cos(a), uy = std::sin(a);
        EXPECT_NEAR((p.x - cx) * uy - (p.y - cy) * ux, 0, 1e-9) << a;
        EXPECT_GT((p.x - cx) * ux + (p.y - cy) * uy, 0) << a;
    }
}

TEST(RasterArc, ChordsStayWithinHalfAPixel) {
    for (const Box& b : {Box{0, 0, 9, 5}, Box{0, 0, 300, 120}, Box{0, 0, 4000, 3000}}) {
        double cx, cy, rx, ry;
        ellipse_of(b, cx, cy, rx, ry);
        const auto pts = raster_arc_points(b.l, b.t, b.r, b.b, 1e4, cy, 1e4, cy, false);
        for (size_t i = 0; i + 1 < pts.size(); i++) {
            const PointD m = {(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2};
            // Distance to the curve along the ray from the centre bounds the
            // true distance from above.
            const double rho = std::hypot((m.x - cx) / rx, (m.y - cy) / ry);
            const double ray_len = std::hypot(m.x - cx, m.y - cy) / rho;
            ASSERT_LE(ray_len * (1 - rho), 0.5) << "box width " << b.r << " chord " << i;
        }
    }
}

TEST(RasterArc, DegenerateBoxesAndBadInput) {
    EXPECT_TRUE(raster_arc_points(5, 5, 5, 20, 0, 0, 0, 0, false).empty()) << "zero width";
    EXPECT_TRUE(raster_arc_points(5, 5, 20, 5, 0, 0, 0, 0, false).empty()) << "zero height";
    EXPECT_TRUE(raster_arc_points(0, 0, NAN, 10, 0, 0, 0, 0, false).empty());
    EXPECT_TRUE(raster_arc_points(0, 0, 10, 10, INFINITY, 0, 0, 0, false).empty());
    // An inverted box is the same box.
    const auto a = raster_arc_points(20, 30, 0, 0, 100, 15, 100, 15, false);
    const auto b = raster_arc_points(0, 0, 20, 30, 100, 15, 100, 15, false);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
}

// The flattened ellipse filled as a polygon stays inside its box.
TEST(RasterArc, FilledEllipseStaysInsideItsBox) {
    rref::Surface s(40, 30, 32, R2_COPYPEN);
    const auto pts = raster_arc_points(5, 4, 35, 26, 100, 15, 100, 15, false);
    const int n = static_cast<int>(pts.size());
    raster_fill_polygons(s.t, pts.data(), &n, 1, ALTERNATE, Paint::solid(1));
    const RECT r = rref::painted_box(s, 0);
    EXPECT_GE(r.left, 5);
    EXPECT_GE(r.top, 4);
    EXPECT_LE(r.right, 35);
    EXPECT_LE(r.bottom, 26);
    EXPECT_EQ(s.at(20, 15), 1u);
}
