// view_setup_test.cpp - the view chain: where the default view puts the
// cube, rotation directions, inverses, the zoomed fit, flat charts and
// degenerate inputs (zero ranges, tiny areas, zero box), and the integer
// orientation tests.
#include "view_test_util.h"

#include "render/axes.h"

#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using viewtest::ViewGraph;

// On a 5 x 7 grid the values run from -1.5 at (2, 0) to 5.5 at (0, 6) and (4, 6), so the z range
// is not zero there.
double bump(int i, int j) { return (i - 2) * (i - 2) + (j - 3) * 0.5; }

// The input w is 1, so the translations in the matrix count. The same point serves as input and
// output of transform_point.
Qel3dPoint apply(const Qel3dMatrix& m, double x, double y, double z)
{
    Qel3dPoint p = { x, y, z, 1 };
    transform_point(&m, &p, &p);
    return p;
}

// NaN fails here as well as infinity, so a division by a zero range or a zero size shows up
// whichever of the two it left behind.
bool all_finite(const Qel3dMatrix& m)
{
    for (auto& row : m.m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// The elements are checked one by one, so a failure names the matrix and the element that is off.
// A singular matrix cannot pass, whatever stands in for its inverse.
void expect_identity(const Qel3dMatrix& a, const Qel3dMatrix& b, const char* what)
{
    Qel3dMatrix p;
    matrix_multiply(&a, &b, &p);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_NEAR(p.m[r][c], r == c ? 1.0 : 0.0, 1e-12) << what << " [" << r << "][" << c << "]";
}

// Device extent of the eight corners of the data box through D.
struct Extent { double x0 = 1e308, x1 = -1e308, y0 = 1e308, y1 = -1e308; };
// A negative corner coordinate picks the axis minimum, any other the maximum. The extent starts
// inside out, so the first corner replaces all four limits. The whole set of corners is needed
// because under rotation and perspective the outermost one depends on the view.
Extent data_box_extent(const Qel3dGraph* g)
{
    Extent e;
    for (const auto& c : qel3d_cube_corners) {
        Qel3dPoint p = apply(g->data_to_device, c[0] < 0 ? g->axis[0].min : g->axis[0].max,
                             c[1] < 0 ? g->axis[1].min : g->axis[1].max,
                             c[2] < 0 ? g->axis[2].min : g->axis[2].max);
        e.x0 = std::fmin(e.x0, p.x), e.x1 = std::fmax(e.x1, p.x);
        e.y0 = std::fmin(e.y0, p.y), e.y1 = std::fmax(e.y1, p.y);
    }
    return e;
}

// Either direction may be the one that limits the fit, so the test accepts 4 pixel gaps on one
// pair of opposite sides and asks the other pair only to be equal and no smaller.
TEST(ViewSetup, DefaultViewFitsCubeWithFourPixelMargin)
{
    struct Case { Qel3dRect area; int border, border_width; };
    const Case cases[] = {
        { { 0, 0, 400, 300 }, 0, 2 },     // wide: height limits
        { { 10, 20, 200, 500 }, 0, 2 },   // tall: width limits
        { { 5, 5, 300, 300 }, 1, 6 },     // square inside a plain border
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width << "x" << c.area.height);
        ViewGraph v(c.area);
        // Set before grid(), whose update() recomputes the view: a border changed later would not
        // be in the matrices read below.
        v.g->graph_border = c.border;
        v.g->graph_border_width = c.border_width;
        // Ticks and labels would widen the fitted box, and the corners of the data box would then
        // stop short of the margin.
        v.cube_only();
        v.grid(5, 7, 0, 0, 1, 1, bump);
        Qel3dRect in = inner_graph_area(v.g);
        Extent e = data_box_extent(v.g);
        double left = e.x0 - in.x, right = in.x + in.width - e.x1;
        double top = e.y0 - in.y, bottom = in.y + in.height - e.y1;
        bool x_limits = std::fabs(left - 4) < 1e-9 && std::fabs(right - 4) < 1e-9;
        bool y_limits = std::fabs(top - 4) < 1e-9 && std::fabs(bottom - 4) < 1e-9;
        EXPECT_TRUE(x_limits || y_limits) << left << " " << right << " " << top << " " << bottom;
        // Centred in the other direction, and inside the margin.
        EXPECT_NEAR(left, right, 1e-9);
        EXPECT_NEAR(top, bottom, 1e-9);
        // Left equals right and top equals bottom by now, so looking at two sides covers all four.
        EXPECT_GE(std::fmin(left, top), 4 - 1e-9);
    }
}

// The device checks move one data unit from (2, 3, 5) along an axis and look where the point goes.
// The threshold of 1 pixel tells a real move from rounding.
TEST(ViewSetup, ZeroRotationShowsZUpXRightYAway)
{
    ViewGraph v;
    v.g->xrotation = v.g->yrotation = v.g->zrotation = 0;
    v.grid(5, 7, 0, 0, 1, 1, bump);
    const Qel3dMatrix& d = v.g->data_to_device;
    Qel3dPoint o = apply(d, 2, 3, 5);
    EXPECT_GT(apply(d, 3, 3, 5).x, o.x + 1);          // X to the right
    EXPECT_NEAR(apply(d, 3, 3, 5).y, o.y, 1e-9);
    // Device y grows downwards, so a higher z must give a smaller y.
    EXPECT_LT(apply(d, 2, 3, 6).y, o.y - 1);          // Z up the screen
    EXPECT_NEAR(apply(d, 2, 3, 6).x, o.x, 1e-9);
    // Y goes into the screen: away from the eye in view space.
    Qel3dPoint a = { 0, 0, 0, 1 }, b = { 0, 1, 0, 1 };
    // Only R is applied here: the question is depth along the view axis, which device x and y do
    // not show. The eye sits at positive view z, so the farther point has the smaller z.
    transform_point(&v.g->rot, &a, &a);
    transform_point(&v.g->rot, &b, &b);
    EXPECT_LT(b.z, a.z);
    EXPECT_EQ(v.g->eye.x, 0);
    EXPECT_NEAR(v.g->eye.y, -5, 1e-12);   // the eye in front, on -Y at 2 x depth
}

TEST(ViewSetup, InversesUndoTheirMatrices)
{
    const double rotations[][3] = { { 45, 0, 45 }, { 30, 20, 10 }, { 90, 0, 180 }, { -60, 15, 300 } };
    for (const auto& r : rotations) {
        SCOPED_TRACE(testing::Message() << r[0] << "," << r[1] << "," << r[2]);
        ViewGraph v;
        v.g->xrotation = r[0], v.g->yrotation = r[1], v.g->zrotation = r[2];
        // The offsets and unequal steps give N both a translation and different scales: x runs
        // from -3 to -1 and y from 10 to 22, so an inverse that forgot either would not cancel.
        v.grid(5, 7, -3, 10, 0.5, 2, bump);
        expect_identity(v.g->norm, v.g->norm_inv, "N");
        expect_identity(v.g->rot, v.g->rot_inv, "R");
        expect_identity(v.g->viewport, v.g->viewport_inv, "V");
        // The eye is the view-space eye carried back by R^-1.
        Qel3dPoint e = v.g->eye;
        transform_point(&v.g->rot, &e, &e);
        EXPECT_NEAR(e.x, 0, 1e-12);
        EXPECT_NEAR(e.y, 0, 1e-12);
        EXPECT_NEAR(e.z, 2 * v.g->perspective_depth, 1e-12);
        // D = C.N
        Qel3dMatrix cn;
        matrix_multiply(&v.g->chart, &v.g->norm, &cn);
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_NEAR(cn.m[i][j], v.g->data_to_device.m[i][j], 1e-9);
    }
}

TEST(ViewSetup, NormalisationMapsDataBoxOntoCube)
{
    ViewGraph v;
    v.g->xscale = 2;   // x half-length 1, y and z 0.5
    v.grid(5, 7, -3, 10, 0.5, 2, bump);
    const double h[3] = { v.g->xscale_norm, v.g->yscale_norm, v.g->zscale_norm };
    EXPECT_EQ(h[0], 1.0);
    EXPECT_EQ(h[1], 0.5);
    // p is the low corner of the data box and q the same corner with axis a alone raised to its
    // maximum. For a = 0 that asks for p.x = -1 and q.x = 1, for a = 1 for p.y = -0.5 and q.y =
    // 0.5.
    for (int a = 0; a < 3; a++) {
        double lo[3] = { v.g->axis[0].min, v.g->axis[1].min, v.g->axis[2].min };
        double hi[3] = { lo[0], lo[1], lo[2] };
        hi[a] = v.g->axis[a].max;
        Qel3dPoint p = apply(v.g->norm, lo[0], lo[1], lo[2]);
        Qel3dPoint q = apply(v.g->norm, hi[0], hi[1], hi[2]);
        const double pv[3] = { p.x, p.y, p.z }, qv[3] = { q.x, q.y, q.z };
        EXPECT_NEAR(pv[a], -h[a], 1e-12) << "axis " << a;
        EXPECT_NEAR(qv[a], h[a], 1e-12) << "axis " << a;
    }
}

TEST(ViewSetup, ZoomedViewKeepsReferenceBoxWhileRotating)
{
    ViewGraph v;
    v.grid(5, 7, 0, 0, 1, 1, bump);
    double ref[4];
    std::copy(v.g->reference_box, v.g->reference_box + 4, ref);
    Qel3dMatrix fitted = v.g->viewport;
    // From here the view counts as zoomed: setup_view must keep the stored box instead of fitting
    // the newly projected one, or the chart would change size while it turns.
    v.g->view_normalized = 0;
    v.g->xrotation = 70;
    v.g->zrotation = 10;
    setup_view(v.g);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(v.g->reference_box[i], ref[i]);
    // The x scale and the y offset stand for the whole viewport: an unchanged reference box in an
    // unchanged area has to give the same mapping.
    EXPECT_EQ(v.g->viewport.m[0][0], fitted.m[0][0]);
    EXPECT_EQ(v.g->viewport.m[1][3], fitted.m[1][3]);
    // Normalised again, the fit follows the new projected box.
    v.g->view_normalized = 1;
    setup_view(v.g);
    // Element 3 is the height of the box, which changes with the new tilt.
    EXPECT_NE(v.g->reference_box[3], ref[3]);
}

TEST(ViewSetup, VisibleBoxScalesAndShifts)
{
    ViewGraph v;
    double box[4] = { -1, -2, 4, 8 };
    // The box is x, y, width, height and is changed in place. The size is divided by the scale, 4
    // / 2 = 2 and 8 / 2 = 4, while the shifts are fractions of the size before that division.
    visible_box(v.g, box, 2, 0.25, -0.5);
    EXPECT_EQ(box[0], 0);    // -1 + 4 * 0.25
    EXPECT_EQ(box[1], -6);   // -2 + 8 * -0.5
    EXPECT_EQ(box[2], 2);
    EXPECT_EQ(box[3], 4);
}

TEST(ViewSetup, FlatChartFlattensZWithoutRotation)
{
    ViewGraph v;
    // Contours without the mesh make the chart flat. Both switches are set before grid(), because
    // the view is built there.
    v.g->draw_mesh = 0;
    v.g->draw_contours = 1;
    v.grid(5, 7, 0, 0, 1, 1, bump);
    Qel3dMatrix id;
    matrix_identity(&id);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            EXPECT_EQ(v.g->rot.m[r][c], id.m[r][c]);
            EXPECT_EQ(v.g->persp.m[r][c], id.m[r][c]);
        }
    EXPECT_EQ(v.g->norm.m[2][2], 0);
    // Both z values lie far outside the data, yet with a zero z scale they have to land on exactly
    // the same device point.
    Qel3dPoint a = apply(v.g->data_to_device, 1, 2, -50);
    Qel3dPoint b = apply(v.g->data_to_device, 1, 2, 80);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    // y up the screen, x to the right
    EXPECT_GT(apply(v.g->data_to_device, 2, 2, 0).x, a.x);
    EXPECT_LT(apply(v.g->data_to_device, 1, 3, 0).y, a.y);
}

TEST(ViewSetup, DegenerateInputsGiveFiniteUnmirroredViews)
{
    struct Case { const char* name; int nx, ny; Qel3dRect area; bool flat; };
    // A single column or row has a zero x or y range to divide by. In the 5 x 3 area a 4 pixel
    // margin on each side would leave 5 - 8 = -3 by 3 - 8 = -5, and a scale with that sign would
    // turn the picture over, which the sign checks below catch.
    const Case cases[] = {
        { "one-column flat grid", 1, 5, { 0, 0, 400, 300 }, true },
        { "one-row flat grid", 5, 1, { 0, 0, 400, 300 }, true },
        { "area under the margin", 5, 5, { 0, 0, 5, 3 }, false },
        { "empty area", 5, 5, { 0, 0, 0, 0 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGraph v(c.area);
        if (c.flat) {
            v.g->draw_mesh = 0;
            v.g->draw_contours = 1;
        }
        v.grid(c.nx, c.ny, 2, 3, 1, 1, bump);
        EXPECT_TRUE(all_finite(v.g->data_to_device));
        EXPECT_TRUE(all_finite(v.g->viewport_inv));
        EXPECT_TRUE(all_finite(v.g->norm_inv));
        EXPECT_GT(v.g->viewport.m[0][0], 0);   // x not mirrored
        EXPECT_LT(v.g->viewport.m[1][1], 0);   // y up the screen
        EXPECT_GT(v.g->norm.m[0][0], 0);
        EXPECT_GT(v.g->norm.m[1][1], 0);
        // The chart stays inside the area, however small.
        if (c.area.width > 0) {
            // The empty area has no inside to stay within, so it is left out here; for it the
            // finite values and the signs are the whole test.
            Extent e = data_box_extent(v.g);
            EXPECT_GE(e.x0, c.area.x - 1e-9);
            EXPECT_LE(e.x1, c.area.x + c.area.width + 1e-9);
            EXPECT_GE(e.y0, c.area.y - 1e-9);
            EXPECT_LE(e.y1, c.area.y + c.area.height + 1e-9);
        }
    }
}

TEST(ViewSetup, NoDeviceAndNoWindowKeepsTheOldView)
{
    ViewGraph v;
    v.grid(5, 7, 0, 0, 1, 1, bump);
    Qel3dMatrix before = v.g->data_to_device;
    // The graph was never attached to a window, so with dc gone there is nothing to take a context
    // from. The changed rotation makes sure that a recomputed matrix would differ from the saved
    // one.
    v.g->dc = nullptr;
    v.g->xrotation = 10;
    setup_view(v.g);
    EXPECT_EQ(0, memcmp(&before, &v.g->data_to_device, sizeof before));
    v.g->dc = v.dc;
}

TEST(ViewSetup, AttachedWindowLendsItsContextForTheSetUp)
{
    // The window class has to be registered before a window of it can be created.
    ASSERT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);
    HWND chart = CreateWindowExA(0, "QvVirez3US8", "view", WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(chart, nullptr);
    {
        ViewGraph v;
        v.g->dc = nullptr;
        Qel3dHoldRepaint(v.g, 1);
        ASSERT_EQ(Qel3dAttachWindow(v.g, chart), 1);
        v.fix_graph_area({ 0, 0, 400, 300 });
        v.cube_only();
        v.grid(5, 7, 0, 0, 1, 1, bump);
        EXPECT_EQ(v.g->dc, nullptr);   // given back afterwards
        Qel3dRect in = inner_graph_area(v.g);
        Extent e = data_box_extent(v.g);
        // In a 400 x 300 area the height limits the fit, so the gap at the top is the 4 pixel
        // margin itself.
        EXPECT_NEAR(e.y0 - in.y, 4, 1e-9);   // the view was fitted all the same
    }
    DestroyWindow(chart);
}

// The wanted result is 1 when the cross product (b - a) x (c - a) is negative: in the second case
// 0 * 0 - 10 * 10 = -100. At the ends of the range a difference is 4294967295 and its square about
// 1.8e19, more than a signed 64-bit integer holds, so plain integer arithmetic would get the sign
// wrong.
TEST(ViewGeometry, OrientationHoldsAtTheEndsOfTheIntRange)
{
    struct Case { POINT a, b, c; int want; };
    const Case cases[] = {
        { { 0, 0 }, { 10, 0 }, { 0, 10 }, 0 },
        { { 0, 0 }, { 0, 10 }, { 10, 0 }, 1 },
        { { 0, 0 }, { 5, 5 }, { 10, 10 }, 0 },   // collinear
        { { INT_MIN, INT_MIN }, { INT_MAX, INT_MIN }, { INT_MAX, INT_MAX }, 0 },
        { { INT_MIN, INT_MIN }, { INT_MAX, INT_MAX }, { INT_MAX, INT_MIN }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        EXPECT_EQ(orient_positive(c.a, c.b, c.c), c.want);
        POINT poly[3] = { c.a, c.b, c.c };
        // For a triangle the polygon test must agree with the three-point one, collinear points
        // included.
        EXPECT_EQ(polygon_is_ccw(poly, 3), c.want);
    }
}

}  // namespace
