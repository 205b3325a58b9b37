// view_cube_test.cpp - the graph area's drawing order and the plot cube:
// which edges and faces are drawn behind the data, the flat frame, the
// rotation feedback, and pictures of the empty cube at four rotations
// (written as PNG files, checked by their pixels).
#include "common/temp_path.h"
#include "view_test_util.h"
#include "recording_device.h"

#include "core/contour.h"
#include "render/axes.h"
#include "render/graph_area.h"
#include "render/plot_cube.h"
#include "render/point_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using viewtest::ViewGraph;

double hill(int i, int j) { return i * j * 0.1; }

// Zones and contour lines draw nothing without styles, so only the frame
// and the cube remain to be counted.
void without_contour_styles(Qel3dGraph* g)
{
    free_contour_styles(g->contour_styles);
    g->contour_styles = nullptr;
    g->contour_style_count = 0;
}

int count_behind(const Qel3dGraph* g)
{
    int n = 0;
    for (const auto& f : g->edge_flags)
        n += f[0] != 0;
    return n;
}

POINT project_corner(const Qel3dGraph* g, int c)
{
    Qel3dMatrix m;
    cube_matrix(g, &m);
    return project_to_device(&m, qel3d_cube_corners[c][0], qel3d_cube_corners[c][1],
                             qel3d_cube_corners[c][2]);
}

TEST(ViewCubeFlags, ThreeSeenFacesLeaveTheNearestCornersEdgesInFront)
{
    ViewGraph v;
    v.grid(4, 4, 0, 0, 1, 1, hill);   // default view: XROTATION 45, ZROTATION 45
    EXPECT_EQ(count_behind(v.g), 9);
    // The three front edges meet at the corner nearest the eye.
    int nearest = 0;
    for (int c = 1; c < 8; c++)
        if (v.g->cube_corners[c].z > v.g->cube_corners[nearest].z)
            nearest = c;
    int faces_front = 0;
    for (int e = 0; e < 12; e++) {
        bool at_nearest = qel3d_cube_edges[e][0] == nearest || qel3d_cube_edges[e][1] == nearest;
        EXPECT_EQ(v.g->edge_flags[e][0] == 0, at_nearest) << "edge " << e;
    }
    for (int f : v.g->face_flags)
        faces_front += f == 1;
    EXPECT_EQ(faces_front, 3);
}

TEST(ViewCubeFlags, HiddenAxisEdgesAreDrawnNeitherBehindNorInFront)
{
    ViewGraph v;
    v.g->xaxis_show = 0;
    v.grid(4, 4, 0, 0, 1, 1, hill);
    for (int e = 0; e < 4; e++)
        EXPECT_EQ(v.g->edge_flags[e][0], 0) << e;
    RecordingDevice rec(v.g);
    draw_front_edges(v.g);
    // Only the front edges of the Y and Z axes remain.
    Qel3dMatrix m;
    cube_matrix(v.g, &m);
    for (const DeviceCall& c : rec.calls(DevOp::plot_drawline)) {
        bool found = false;
        for (int e = 4; e < 12; e++) {
            POINT a = project_corner(v.g, qel3d_cube_edges[e][0]);
            POINT b = project_corner(v.g, qel3d_cube_edges[e][1]);
            found |= c.ints == std::vector<int>{ int(a.x), int(a.y), int(b.x), int(b.y) };
        }
        EXPECT_TRUE(found) << c.str();
    }
    EXPECT_EQ(rec.count(DevOp::plot_drawline), 2);
}

TEST(ViewGraphArea, ThreeDimensionalOrderIsBackgroundClipCubeThenUnclip)
{
    ViewGraph v;
    v.fix_graph_area({ 10, 20, 300, 200 });
    v.g->data_area_background.color = 0x00FF00;
    v.g->xmesh_show = v.g->ymesh_show = 0;   // the mesh itself adds no calls
    v.cube_only();
    v.grid(4, 4, 0, 0, 1, 1, hill);
    RecordingDevice rec(v.g);
    draw_graph_area(v.g);
    EXPECT_EQ(v.g->draw_mode, 1);
    const auto& calls = rec.calls();
    ASSERT_FALSE(calls.empty());
    const DeviceCall* fill = rec.first(DevOp::fillrectangle);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->ints, (std::vector<int>{ 10, 20, 300, 200 }));
    int clip = rec.find(DevOp::setclip);
    ASSERT_GE(clip, 0);
    EXPECT_TRUE(calls[clip].has_rect);
    EXPECT_LT(rec.find(DevOp::fillrectangle), clip);
    // Back faces filled before the edges behind the data, all inside the clip.
    EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), 3);
    EXPECT_GT(rec.find(DevOp::plot_fillpolygon), clip);
    EXPECT_GT(rec.find(DevOp::plot_drawline), rec.find(DevOp::plot_fillpolygon));
    EXPECT_EQ(rec.count(DevOp::plot_drawline), 9);
    EXPECT_EQ(calls.back().op, DevOp::setclip);
    EXPECT_FALSE(calls.back().has_rect);
    // The cache was prepared for the renderers.
    ASSERT_NE(v.g->point_cache, nullptr);
}

TEST(ViewGraphArea, NoFaceFillWithoutDataAreaColour)
{
    ViewGraph v;
    v.g->xmesh_show = v.g->ymesh_show = 0;   // the mesh itself adds no calls
    v.cube_only();
    v.grid(4, 4, 0, 0, 1, 1, hill);
    RecordingDevice rec(v.g);
    draw_graph_area(v.g);
    EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), 0);
    EXPECT_EQ(rec.count(DevOp::plot_drawline), 9);
}

TEST(ViewGraphArea, FlatChartFillsThenOutlinesTheFrame)
{
    ViewGraph v({ 0, 0, 300, 300 });
    v.g->draw_mesh = 0;
    v.g->draw_contours = 1;
    v.g->data_area_background.color = 0x123456;
    v.cube_only();
    v.grid(4, 4, 0, 0, 1, 1, hill);
    without_contour_styles(v.g);
    RecordingDevice rec(v.g);
    draw_graph_area(v.g);
    ASSERT_EQ(rec.count(DevOp::plot_fillpolygon), 1);
    ASSERT_EQ(rec.count(DevOp::plot_drawlines), 1);
    EXPECT_LT(rec.find(DevOp::plot_fillpolygon), rec.find(DevOp::plot_drawlines));
    std::vector<POINT> outline = rec.first(DevOp::plot_drawlines)->points;
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[4].x, outline[0].x);
    EXPECT_EQ(outline[4].y, outline[0].y);
    // A square frame in a square area: 4 pixels to spare on every side.
    EXPECT_EQ(outline[0].x, 4);      // (-1, -1): left, bottom
    EXPECT_EQ(outline[0].y, 296);
    EXPECT_EQ(outline[2].x, 296);    // (1, 1): right, top
    EXPECT_EQ(outline[2].y, 4);
    EXPECT_EQ(rec.calls().back().op, DevOp::setclip);
}

TEST(ViewGraphArea, CubeProjectionPutsEverythingBackAsItWas)
{
    ViewGraph v;
    v.g->project_zmin = 3;
    v.g->draw_contours = 1;
    v.grid(4, 4, 0, 0, 1, 1, hill);
    prepare_redraw(v.g);
    ASSERT_NE(v.g->point_cache, nullptr);
    Qel3dMatrix n = v.g->norm, d = v.g->data_to_device;
    Qel3dCachedPoint before = v.g->point_cache[3][3];
    draw_cube_projection(v.g, 2, -v.g->zscale_norm);
    EXPECT_EQ(0, memcmp(&n, &v.g->norm, sizeof n));
    EXPECT_EQ(0, memcmp(&d, &v.g->data_to_device, sizeof d));
    EXPECT_EQ(v.g->draw_contours, 1);
    EXPECT_EQ(v.g->draw_zones, 0);
    EXPECT_EQ(v.g->point_cache[3][3].x, before.x);
    EXPECT_EQ(v.g->point_cache[3][3].y, before.y);
}

TEST(ViewGraphArea, ProjectionSeenFromOutsideBringsTheFrontEdges)
{
    // Seen from above, the floor's inside faces the eye: its projection lies
    // under the data. The ceiling is seen from outside: its projection lies
    // over the data, and the three front edges are drawn after it.
    struct Case { double xrot; int zmin, zmax, lines; };
    const Case cases[] = {
        { 45, 1, 0, 9 }, { 45, 0, 1, 12 }, { 45, 2, 3, 12 },
        { -35, 1, 0, 12 }, { -35, 0, 1, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xrot << " " << c.zmin << " " << c.zmax);
        ViewGraph v;
        v.g->xrotation = c.xrot;
        v.g->project_zmin = c.zmin;
        v.g->project_zmax = c.zmax;
        v.g->xmesh_show = v.g->ymesh_show = 0;   // the mesh itself adds no calls
        v.cube_only();
        v.grid(4, 4, 0, 0, 1, 1, hill);
        without_contour_styles(v.g);
        RecordingDevice rec(v.g);
        draw_graph_area(v.g);
        EXPECT_EQ(rec.count(DevOp::plot_drawline), c.lines);
    }
}

TEST(ViewFeedback, PreviewPaintsTheLastOneOverAndEachGraphKeepsItsOwn)
{
    ViewGraph a, b({ 0, 0, 200, 150 });
    a.grid(4, 4, 0, 0, 1, 1, hill);
    b.grid(4, 4, 0, 0, 1, 1, hill);
    a.g->interaction_mode = 2;   // turning about Z
    RecordingDevice rec(a.g);
    draw_feedback(a.g, 0);
    // Nothing to erase yet: 15 segments in the foreground, 3 of them dashed.
    EXPECT_EQ(rec.count(DevOp::drawline), 15);
    EXPECT_EQ(rec.count(DevOp::setdashes), 3);
    const Qel3dFeedbackSegment marker = a.g->feedback[14];
    Qel3dMatrix m;
    cube_matrix(a.g, &m);
    POINT lo = project_to_device(&m, 0, 0, -1.5), hi = project_to_device(&m, 0, 0, 1.5);
    EXPECT_EQ(marker.x1, lo.x);
    EXPECT_EQ(marker.y1, lo.y);
    EXPECT_EQ(marker.x2, hi.x);
    EXPECT_EQ(marker.y2, hi.y);
    std::vector<DeviceCall> first = rec.calls(DevOp::drawline);

    draw_feedback(b.g, 0);   // another chart's preview does not touch a's
    rec.clear();
    a.g->xrotation = 50;
    setup_view(a.g);
    draw_feedback(a.g, 0);
    std::vector<DeviceCall> lines = rec.calls(DevOp::drawline);
    ASSERT_EQ(lines.size(), 30u);
    for (size_t k = 0; k < 15; k++)
        EXPECT_EQ(lines[k].ints, first[k].ints) << k;   // a's own old feedback painted over
    const DeviceCall* erase = rec.first(DevOp::setlinecolor);
    EXPECT_EQ(erase->ints[0], 0xFFFFFF);
    EXPECT_EQ(rec.last(DevOp::setlinecolor)->ints[0], 0);

    draw_feedback_cube(a.g, 0, 1);
    rec.clear();
    draw_feedback(a.g, 0);
    EXPECT_EQ(rec.count(DevOp::drawline), 15);   // reset: nothing left to erase
}

// {==== pictures of the empty cube

std::string scratch(const std::string& name) { return test_temp_path(name); }

bool near_colour(HDC dc, int x, int y, COLORREF c)
{
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++)
            if (GetPixel(dc, x + dx, y + dy) == c)
                return true;
    return false;
}

TEST(ViewCubePicture, EmptyCubeAtFourRotations)
{
    struct Case { const char* name; double xrot, yrot, zrot; };
    const Case cases[] = {
        { "default", 45, 0, 45 },
        { "low_turned", 20, 0, 120 },
        { "steep_tilted", 70, 15, 200 },
        { "from_below", -35, 0, -30 },
    };
    const COLORREF white = 0xFFFFFF, black = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGraph v({ 0, 0, 320, 240 });
        HBITMAP bm = CreateCompatibleBitmap(v.dc, 320, 240);
        HGDIOBJ old = SelectObject(v.dc, bm);
        // The cube alone: a bar chart with nothing to draw has no data on it.
        v.g->type = 1;
        v.g->draw_mesh = 0;
        v.g->xrotation = c.xrot, v.g->yrotation = c.yrot, v.g->zrotation = c.zrot;
        v.cube_only();
        v.grid(4, 4, 0, 0, 1, 1, hill);
        setup_dc(v.g, v.dc);
        PatBlt(v.dc, 0, 0, 320, 240, BLACKNESS);   // the graph area must cover this
        draw_graph_area(v.g);
        ASSERT_TRUE(platform_save_dc_png(v.dc, scratch(std::string("view_cube_") + c.name + ".png").c_str()));
        // Behind edges drawn, edges in front left out (nothing is in front yet).
        int x0 = 320, x1 = -1, y0 = 240, y1 = -1;
        for (int e = 0; e < 12; e++) {
            POINT a = project_corner(v.g, qel3d_cube_edges[e][0]);
            POINT b = project_corner(v.g, qel3d_cube_edges[e][1]);
            int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            if (v.g->edge_flags[e][0])
                EXPECT_TRUE(near_colour(v.dc, mx, my, black)) << "edge " << e;
            else
                EXPECT_EQ(GetPixel(v.dc, mx, my), white) << "edge " << e;
        }
        for (int x = 0; x < 320; x++)
            for (int y = 0; y < 240; y++)
                if (GetPixel(v.dc, x, y) != white)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                    y1 = std::max(y1, y);
        // The drawn cube spans the fit: 4 pixels to spare in the limiting direction.
        int cx0 = 320, cx1 = -1, cy0 = 240, cy1 = -1;
        for (int k = 0; k < 8; k++) {
            POINT p = project_corner(v.g, k);
            cx0 = std::min(cx0, int(p.x)), cx1 = std::max(cx1, int(p.x));
            cy0 = std::min(cy0, int(p.y)), cy1 = std::max(cy1, int(p.y));
        }
        EXPECT_NEAR(x0, cx0, 1);
        EXPECT_NEAR(x1, cx1, 1);
        EXPECT_NEAR(y0, cy0, 1);
        EXPECT_NEAR(y1, cy1, 1);
        EXPECT_TRUE((std::abs(y0 - 4) <= 1 && std::abs(y1 - 235) <= 1) ||
                    (std::abs(x0 - 4) <= 1 && std::abs(x1 - 315) <= 1))
            << x0 << " " << x1 << " " << y0 << " " << y1;
        SelectObject(v.dc, old);
        DeleteObject(bm);
    }
}
// }====

}  // namespace
