// surface_cells_test.cpp - one surface cell through the recording device:
// segment crossing, the renderers by draw mode, the split of twisted cells,
// hole walls and their masks, culling.
#include "surface_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>

using surfacetest::SurfaceGraph;

namespace {

// A gently sloped 6 x 6 grid seen from the default view, nothing twisted.
struct CellFixture : SurfaceGraph {
    explicit CellFixture(int hole_at_i = -1, int hole_at_j = -1)
    {
        grid(6, 6, 0, 0, 1, 1, [=](int i, int j) {
            return i == hole_at_i && j == hole_at_j ? -999.0 : 0.1 * i + 0.05 * j;
        });
        g->view_normalized = 1;
        build_cache();
        choose_renderer();
    }
};

// The corner index (0..3 for P0..P3 of cell (i, j)) a device point is at;
// -1 for none (the centre of a split cell).
int corner_of(const SurfaceGraph& s, int i, int j, POINT p)
{
    const POINT c[4] = { s.at(i, j), s.at(i, j + 1), s.at(i + 1, j + 1), s.at(i + 1, j) };
    for (int k = 0; k < 4; k++)
        if (c[k].x == p.x && c[k].y == p.y)
            return k;
    return -1;
}

}  // namespace

TEST(SurfaceGeometry, SegmentsIntersectFollowsClosedSegments)
{
    struct Case { int x1, y1, x2, y2, x3, y3, x4, y4, want; const char* what; };
    const Case cases[] = {
        { 0, 0, 10, 10, 0, 10, 10, 0, 1, "an X" },
        { 0, 0, 10, 0, 10, 0, 20, 5, 1, "touching end points" },
        { 0, 0, 10, 0, 5, 0, 15, 0, 1, "collinear overlap" },
        { 0, 0, 10, 0, 11, 0, 20, 0, 0, "collinear apart" },
        { 0, 0, 10, 0, 0, 1, 10, 1, 0, "parallel" },
        { 0, 0, 10, 0, 5, 0, 5, 9, 1, "T junction" },
        { 0, 0, 10, 10, 6, 0, 20, 1, 0, "extents overlap, lines miss" },
        { 0, 0, 4, 4, 5, 5, 9, 9, 0, "collinear diagonal apart" },
        // Products of these differences overflow 64 bits in a naive formula.
        { -2000000000, -2000000000, 2000000000, 2000000000, -2000000000, 2000000000,
          2000000000, -2000000000, 1, "huge X" },
        { -2000000000, 0, 2000000000, 1, -2000000000, 2, 2000000000, 3, 0, "huge parallel" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(segments_intersect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.want);
        // The test is symmetric in the two segments and in their directions.
        EXPECT_EQ(segments_intersect(c.x3, c.y3, c.x4, c.y4, c.x1, c.y1, c.x2, c.y2), c.want);
        EXPECT_EQ(segments_intersect(c.x2, c.y2, c.x1, c.y1, c.x4, c.y4, c.x3, c.y3), c.want);
    }
}

TEST(SurfaceCells, RenderersFillAndMeshByDrawModeAndHiddenLines)
{
    struct Case { int mesh, shaded, hidden; int fills, fill_color, lines; };
    const int bg = 0x123456, top = 0x00AA00;
    const Case cases[] = {
        { 1, 0, 0, 1, bg, 4 },    // mesh: background fill, then the mesh
        { 1, 0, 1, 0, -1, 4 },    // wire: the mesh alone
        { 0, 1, 0, 1, top, 0 },   // shaded
        { 0, 1, 1, 1, top, 0 },   // shaded ignores hidden lines
        { 1, 1, 0, 1, top, 4 },   // shaded and mesh
        { 1, 1, 1, 1, top, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mesh " << c.mesh << " shaded " << c.shaded
                                        << " hidden " << c.hidden);
        CellFixture s;
        s.g->graph_background.color = bg;
        s.g->surface_top_color = top;
        s.g->draw_mesh = c.mesh, s.g->draw_shaded = c.shaded, s.g->draw_hidden_lines = c.hidden;
        s.choose_renderer();
        RecordingDevice rec(s.g);
        draw_surface_cell(s.g, 2, 2, 1);
        ASSERT_EQ(rec.count(DevOp::plot_fillpolygon), c.fills) << rec.dump();
        if (c.fills) {
            EXPECT_EQ(rec.last(DevOp::setsolidfill)->ints[0], c.fill_color);
        }
        EXPECT_EQ(rec.count(DevOp::plot_drawline), c.lines);
        // The mesh comes after the fill so that it stays on top.
        if (c.fills && c.lines) {
            EXPECT_LT(rec.find(DevOp::plot_fillpolygon), rec.find(DevOp::plot_drawline));
        }
        EXPECT_EQ(s.g->point_cache[2][2].drawn, 1);
    }
    EXPECT_EQ(choose_cell_renderer(4, 0), nullptr);
    EXPECT_EQ(choose_cell_renderer(8, 1), nullptr);
    EXPECT_EQ(choose_cell_renderer(12, 0), nullptr);
}

TEST(SurfaceCells, FacingPicksTopOrBottomColours)
{
    CellFixture s;
    s.g->draw_mesh = 1, s.g->draw_shaded = 1;
    s.g->surface_top_color = 0x0000FF, s.g->surface_bottom_color = 0x00FF00;
    s.g->mesh_top_color = 0x010101, s.g->mesh_bottom_color = 0x020202;
    s.choose_renderer();
    const POINT p[5] = { s.at(2, 2), s.at(2, 3), s.at(3, 3), s.at(3, 2), s.at(2, 2) };
    bool below = polygon_is_ccw(p, 4);
    // Mirroring the cell turns it over.
    for (int flip = 0; flip < 2; flip++) {
        SCOPED_TRACE(flip);
        if (flip) {
            POINT a = s.at(2, 3), b = s.at(3, 2);
            s.move(2, 3, b), s.move(3, 2, a);
            s.g->point_cache[2][2].drawn = 0;
        }
        bool seen_below = flip ? !below : below;
        RecordingDevice rec(s.g);
        draw_surface_cell(s.g, 2, 2, 1);
        EXPECT_EQ(rec.first(DevOp::setsolidfill)->ints[0], seen_below ? 0x00FF00 : 0x0000FF);
        EXPECT_EQ(rec.first(DevOp::setlinecolor)->ints[0], seen_below ? 0x020202 : 0x010101);
    }
}

TEST(SurfaceCells, TwistedCellSplitsFarTriangleFirstBySide)
{
    // Swapping two neighbouring corners makes the edges leaving them cross:
    // swapping P2, P3 crosses edges 1 and 3, swapping P1, P2 edges 0 and 2.
    struct Case { int region, swap_a, swap_b, split; int order[4][2]; };
    const Case cases[] = {
        { 2, 2, 3, 1, { { 1, 2 }, { 0, 1 }, { 2, 3 }, { 3, 0 } } },
        { 3, 2, 3, 1, { { 3, 0 }, { 2, 3 }, { 0, 1 }, { 1, 2 } } },
        { 4, 1, 2, 1, { { 2, 3 }, { 1, 2 }, { 3, 0 }, { 0, 1 } } },
        { 5, 1, 2, 1, { { 0, 1 }, { 3, 0 }, { 1, 2 }, { 2, 3 } } },
        // A side split tests one pair of edges only.
        { 2, 1, 2, 0, {} },
        { 4, 2, 3, 0, {} },
        // A corner split tests both pairs.
        { 6, 2, 3, 1, { { 1, 2 }, { 2, 3 }, { 3, 0 }, { 0, 1 } } },
        { 7, 1, 2, 1, { { 2, 3 }, { 3, 0 }, { 0, 1 }, { 1, 2 } } },
        { 8, 2, 3, 1, { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 } } },
        { 9, 1, 2, 1, { { 3, 0 }, { 0, 1 }, { 1, 2 }, { 2, 3 } } },
        // The eye cell is never split.
        { 1, 2, 3, 0, {} },
    };
    const int di[4] = { 0, 0, 1, 1 }, dj[4] = { 0, 1, 1, 0 };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "region " << c.region << " swap P" << c.swap_a
                                        << " P" << c.swap_b);
        CellFixture s;
        s.g->draw_mesh = 0, s.g->draw_shaded = 1;
        s.choose_renderer();
        POINT a = s.at(2 + di[c.swap_a], 2 + dj[c.swap_a]);
        POINT b = s.at(2 + di[c.swap_b], 2 + dj[c.swap_b]);
        s.move(2 + di[c.swap_a], 2 + dj[c.swap_a], b);
        s.move(2 + di[c.swap_b], 2 + dj[c.swap_b], a);
        RecordingDevice rec(s.g);
        draw_surface_cell(s.g, 2, 2, c.region);
        std::vector<DeviceCall> fills = rec.calls(DevOp::plot_fillpolygon);
        if (!c.split) {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_GE(fills[0].ints[0], 4);
            continue;
        }
        ASSERT_EQ(fills.size(), 4u) << rec.dump();
        POINT centre = cell_centre_point(s.g, 2, 2);
        for (int t = 0; t < 4; t++) {
            SCOPED_TRACE(t);
            ASSERT_EQ(fills[t].ints[0], 3);
            EXPECT_EQ(fills[t].points[0].x, centre.x);
            EXPECT_EQ(fills[t].points[0].y, centre.y);
            EXPECT_EQ(corner_of(s, 2, 2, fills[t].points[1]), c.order[t][0]);
            EXPECT_EQ(corner_of(s, 2, 2, fills[t].points[2]), c.order[t][1]);
        }
    }
}

TEST(SurfaceCells, SplitCellsDrawOnlyOuterMeshEdgesAndZonesKeepCellsWhole)
{
    for (int zones = 0; zones < 2; zones++) {
        SCOPED_TRACE(zones);
        CellFixture s;
        s.g->draw_mesh = 1, s.g->draw_shaded = 1, s.g->draw_zones = zones;
        s.choose_renderer();
        s.g->xmesh_flags[3] = 0;   // the X mesh line of edge 1 is hidden
        POINT a = s.at(3, 3), b = s.at(3, 2);
        s.move(3, 3, b), s.move(3, 2, a);
        RecordingDevice rec(s.g);
        draw_surface_cell(s.g, 2, 2, 8);
        POINT centre = cell_centre_point(s.g, 2, 2);
        if (zones) {
            EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), 1);
            EXPECT_EQ(rec.count(DevOp::plot_drawline), 3);
            continue;
        }
        EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), 4);
        std::vector<DeviceCall> lines = rec.calls(DevOp::plot_drawline);
        EXPECT_EQ(lines.size(), 3u) << rec.dump();
        for (const DeviceCall& l : lines) {
            EXPECT_FALSE(l.ints[0] == centre.x && l.ints[1] == centre.y);
            EXPECT_FALSE(l.ints[2] == centre.x && l.ints[3] == centre.y);
        }
    }
}

TEST(SurfaceCells, HoledCellDrawsNothingButIsMarked)
{
    CellFixture s(3, 3);
    s.g->draw_shaded = 1;
    s.choose_renderer();
    RecordingDevice rec(s.g);
    for (int region = 1; region <= 9; region++) {
        s.g->point_cache[2][2].drawn = 0;
        draw_surface_cell(s.g, 2, 2, region);
        EXPECT_EQ(s.g->point_cache[2][2].drawn, 1);
    }
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}

namespace {

// The cell edges (0..3) of cell (i, j) whose wall was drawn: the wall's
// top line joins the edge's two cached points.
std::vector<int> walls_drawn(const SurfaceGraph& s, const RecordingDevice& rec, int i, int j)
{
    const POINT c[4] = { s.at(i, j), s.at(i, j + 1), s.at(i + 1, j + 1), s.at(i + 1, j) };
    std::vector<int> edges;
    for (int e = 0; e < 4; e++) {
        surfacetest::Segment want = surfacetest::segment(c[e], c[(e + 1) % 4]);
        for (const DeviceCall& l : rec.calls(DevOp::plot_drawline))
            if (surfacetest::segment({ l.ints[0], l.ints[1] }, { l.ints[2], l.ints[3] }) == want) {
                edges.push_back(e);
                break;
            }
    }
    return edges;
}

}  // namespace

TEST(SurfaceCells, HoleWallsFaceTheEyeByRegion)
{
    // Cell (2, 2) with its corner P2 = (3, 3) a hole: edges 1 and 2 end in
    // the hole; the neighbours across edges 0 and 3 are drawn, so those two
    // get walls unless the region's mask turns them away from the eye.
    struct Case { int region; std::vector<int> walls; };
    const Case cases[] = {
        { 1, { 0, 3 } }, { 2, { 0 } }, { 3, { 0, 3 } }, { 4, { 3 } }, { 5, { 0, 3 } },
        { 6, {} },       { 7, { 3 } }, { 8, { 0 } },    { 9, { 0, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "region " << c.region);
        CellFixture s(3, 3);
        s.g->solid_surface = 1, s.g->draw_shaded = 1;
        s.choose_renderer();
        RecordingDevice rec(s.g);
        draw_surface_cell(s.g, 2, 2, c.region);
        EXPECT_EQ(walls_drawn(s, rec, 2, 2), c.walls) << rec.dump();
        EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), int(c.walls.size()));
    }
}

TEST(SurfaceCells, WallBitsCombineWithoutCarrying)
{
    // P0 = (2, 2) a hole: its bits 0x81 and region 2's mask bit 0x80 meet.
    // Added, they would carry into bit 8 and clear the hole bit of edge 3.
    CellFixture s(2, 2);
    s.g->solid_surface = 1, s.g->draw_shaded = 1;
    s.choose_renderer();
    RecordingDevice rec(s.g);
    draw_surface_cell(s.g, 2, 2, 2);
    EXPECT_EQ(walls_drawn(s, rec, 2, 2), (std::vector<int>{ 1, 2 })) << rec.dump();
}

TEST(SurfaceCells, NoWallTowardsMissingNeighbours)
{
    struct Case { int hole_i, hole_j, cell_i, cell_j; std::vector<int> walls; const char* what; };
    const Case cases[] = {
        // Hole (1, 1) in cell (0, 0): edges 0 and 3 lie on the window border.
        { 1, 1, 0, 0, {}, "border" },
        // Hole (3, 3) in cell (2, 2), with (1, 2) a hole too: cell (1, 2)
        // across edge 0 is not drawn.
        { 3, 3, 2, 2, { 3 }, "holed neighbour" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellFixture s(c.hole_i, c.hole_j);
        if (c.cell_i == 2)
            s.g->point_cache[1][2].hole = 1;
        s.g->solid_surface = 1, s.g->draw_shaded = 1;
        s.choose_renderer();
        RecordingDevice rec(s.g);
        draw_surface_cell(s.g, c.cell_i, c.cell_j, 1);
        EXPECT_EQ(walls_drawn(s, rec, c.cell_i, c.cell_j), c.walls) << rec.dump();
    }
    CellFixture s;
    EXPECT_EQ(mark_missing_neighbours(s.g, 0, 0), 0x10 | 0x80);
    EXPECT_EQ(mark_missing_neighbours(s.g, 4, 4), 0x20 | 0x40);
    EXPECT_EQ(mark_missing_neighbours(s.g, 2, 2), 0);
}

TEST(SurfaceCells, HoleWallFillFollowsDrawMode)
{
    struct Case { int mesh, shaded, hidden; int fill; };
    const int bottom = 0x224466, bg = 0x00FFFF;
    const Case cases[] = {
        { 0, 1, 0, bottom }, { 1, 0, 0, bg }, { 1, 0, 1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mesh << c.shaded << c.hidden);
        CellFixture s(3, 3);
        s.g->draw_mesh = c.mesh, s.g->draw_shaded = c.shaded, s.g->draw_hidden_lines = c.hidden;
        s.g->surface_bottom_color = bottom, s.g->graph_background.color = bg;
        s.g->mesh_bottom_color = 0x0A0B0C;
        RecordingDevice rec(s.g);
        draw_hole_wall(s.g, 2, 2, 2, 3);
        if (c.fill == -1) {
            EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), 0);
        } else {
            EXPECT_EQ(rec.first(DevOp::setsolidfill)->ints[0], c.fill);
        }
        EXPECT_EQ(rec.first(DevOp::setlinecolor)->ints[0], 0x0A0B0C);
        // Floor and top edges always; with a mesh, both vertical edges too.
        std::multiset<surfacetest::Segment> seg = surfacetest::drawn_segments(rec);
        POINT fa = project_floor_point(s.g, 2, 2), fb = project_floor_point(s.g, 2, 3);
        EXPECT_EQ(seg.count(surfacetest::segment(fa, fb)), 1u);
        EXPECT_EQ(seg.count(surfacetest::segment(s.at(2, 2), s.at(2, 3))), 1u);
        EXPECT_EQ(seg.count(surfacetest::segment(fa, s.at(2, 2))), c.mesh ? 1u : 0u);
        EXPECT_EQ(seg.count(surfacetest::segment(fb, s.at(2, 3))), c.mesh ? 1u : 0u);
    }
}

TEST(SurfaceCells, CellsOutsideTheGraphAreaAreCulledUnlessNormalised)
{
    for (int normalized = 0; normalized < 2; normalized++) {
        SCOPED_TRACE(normalized);
        CellFixture s;
        s.g->draw_shaded = 1, s.g->view_normalized = normalized;
        s.choose_renderer();
        const int di[4] = { 0, 0, 1, 1 }, dj[4] = { 0, 1, 1, 0 };
        for (int k = 0; k < 4; k++) {
            POINT p = s.at(2 + di[k], 2 + dj[k]);
            s.move(2 + di[k], 2 + dj[k], { p.x + 5000, p.y });
        }
        RecordingDevice rec(s.g);
        draw_surface_cell(s.g, 2, 2, 1);
        EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), normalized);
        EXPECT_EQ(s.g->point_cache[2][2].drawn, normalized);
        // A cell in view is drawn either way.
        draw_surface_cell(s.g, 0, 0, 1);
        EXPECT_EQ(s.g->point_cache[0][0].drawn, 1);
    }
}

TEST(SurfaceCells, DrawnOrUncachedCellsAreSkipped)
{
    CellFixture s;
    s.g->draw_shaded = 1;
    s.choose_renderer();
    RecordingDevice rec(s.g);
    s.g->point_cache[1][1].drawn = 1;
    draw_surface_cell(s.g, 1, 1, 1);
    draw_surface_cell(s.g, 5, 0, 1);    // no row 6
    draw_surface_cell(s.g, 0, 5, 1);    // no column 6
    draw_surface_cell(s.g, -1, 0, 1);
    draw_surface_cell(s.g, 1, 2, 0);    // no such region
    draw_surface_cell(s.g, 1, 2, 10);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}
