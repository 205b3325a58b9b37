// surface_traversal_test.cpp - the order in which grid cells are drawn, the
// fast wire-frame mesh against the cell path, side walls and the base plate,
// all through the recording device.
#include "surface_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using surfacetest::SurfaceGraph;

namespace {

struct GridFixture : SurfaceGraph {
    GridFixture(int nx, int ny, const std::vector<std::pair<int, int>>& holes = {})
    {
        grid(nx, ny, 0, 0, 1, 1, [&](int i, int j) {
            for (auto h : holes)
                if (h.first == i && h.second == j)
                    return -999.0;
            return 0.02 * i + 0.01 * j;
        });
        g->view_normalized = 1;
        build_cache();
    }
    double eye_data_x() const { return (g->eye.x - g->norm.m[0][3]) / g->norm.m[0][0]; }
    double eye_data_y() const { return (g->eye.y - g->norm.m[1][3]) / g->norm.m[1][1]; }
};

// The cells filled, in order, identified by their first corner.
std::vector<std::pair<int, int>> cells_filled(const GridFixture& s, const RecordingDevice& rec)
{
    std::map<std::pair<int, int>, std::pair<int, int>> by_point;
    const Qel3dDerivedData& d = s.g->surface_derived;
    for (int i = 0; i + 1 < d.nx; i++)
        for (int j = 0; j + 1 < d.ny; j++)
            by_point[{ s.at(i, j).x, s.at(i, j).y }] = { i, j };
    std::vector<std::pair<int, int>> out;
    for (const DeviceCall& c : rec.calls(DevOp::plot_fillpolygon)) {
        auto it = by_point.find({ c.points[0].x, c.points[0].y });
        out.push_back(it == by_point.end() ? std::pair{ -1, -1 } : it->second);
    }
    return out;
}

}  // namespace

TEST(SurfaceTraversal, CellsAreFilledFarToNearForEveryEyeSide)
{
    // The eye below, inside or beyond the data along each axis [cube
    // half-lengths]; inside lies within one cell, off its edges.
    const double side[3] = { -2.0, 0.1, 2.0 };
    for (double ex : side) {
        for (double ey : side) {
            SCOPED_TRACE(testing::Message() << "eye " << ex << ", " << ey);
            GridFixture s(5, 6);
            s.g->draw_mesh = 0, s.g->draw_shaded = 1;
            s.place_eye(ex * s.g->xscale_norm, ey * s.g->yscale_norm);
            RecordingDevice rec(s.g);
            draw_grid_data(s.g);
            std::vector<std::pair<int, int>> order = cells_filled(s, rec);
            ASSERT_EQ(order.size(), 4u * 5u) << rec.dump();
            std::map<std::pair<int, int>, int> when;
            for (size_t k = 0; k < order.size(); k++)
                when[order[k]] = int(k);
            ASSERT_EQ(when.size(), order.size()) << "a cell was filled twice";
            ASSERT_EQ(when.count({ -1, -1 }), 0u);
            // Of two cells sharing an edge, the one on the eye's side of the
            // edge comes later.
            double eye[2] = { s.eye_data_x(), s.eye_data_y() };
            for (auto [cell, t] : when) {
                for (int a = 0; a < 2; a++) {
                    std::pair<int, int> next = { cell.first + (a == 0), cell.second + (a == 1) };
                    if (!when.count(next))
                        continue;
                    double edge = a == 0 ? next.first : next.second;   // unit grid steps
                    if (eye[a] > edge) {
                        EXPECT_LT(t, when[next]) << "cells " << cell.first << "," << cell.second;
                    } else if (eye[a] < edge) {
                        EXPECT_GT(t, when[next]) << "cells " << cell.first << "," << cell.second;
                    }
                }
            }
            // An eye over the data looks down on the cell drawn last.
            if (ex == 0.1 && ey == 0.1) {
                EXPECT_EQ(order.back(), (std::pair<int, int>{ int(eye[0]), int(eye[1]) }));
            }
        }
    }
}

TEST(SurfaceTraversal, FastMeshDrawsTheCellPathSegments)
{
    struct Case { const char* what; std::vector<std::pair<int, int>> holes; };
    const Case cases[] = {
        { "no holes", {} },
        // Each segment of mesh line X = 3 between Y 3 and 4 has a good
        // neighbour point on either side, but both cells beside it are holed.
        { "holes on opposite sides", { { 2, 4 }, { 4, 3 } } },
        { "hole at a corner", { { 0, 0 } } },
        { "holes in a row", { { 5, 2 }, { 5, 3 }, { 5, 4 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridFixture s(9, 7, c.holes);
        s.g->draw_mesh = 1, s.g->draw_shaded = 0, s.g->draw_hidden_lines = 1;
        s.place_eye(0.3, -3);
        std::multiset<surfacetest::Segment> fast, cells;
        {
            RecordingDevice rec(s.g);
            draw_grid_data(s.g);
            ASSERT_GT(rec.count(DevOp::drawlines), 0) << "the fast path did not run";
            EXPECT_EQ(rec.count(DevOp::plot_drawline), 0);
            fast = surfacetest::drawn_segments(rec);
        }
        {
            s.g->mesh_top_color = 0x0000FF;   // two colours need the cell order
            RecordingDevice rec(s.g);
            draw_grid_data(s.g);
            ASSERT_EQ(rec.count(DevOp::drawlines), 0);
            cells = surfacetest::drawn_segments(rec);
        }
        std::set<surfacetest::Segment> fast_set(fast.begin(), fast.end());
        std::set<surfacetest::Segment> cell_set(cells.begin(), cells.end());
        EXPECT_EQ(fast.size(), fast_set.size()) << "a segment drawn twice";
        EXPECT_TRUE(fast_set == cell_set)
            << "fast " << fast_set.size() << " segments, cells " << cell_set.size();
    }
}

TEST(SurfaceTraversal, LongMeshLinesStayConnectedAcrossPolylines)
{
    GridFixture s(1203, 2);
    s.g->draw_mesh = 1, s.g->draw_hidden_lines = 1, s.g->ymesh_show = 0;
    s.build_cache();
    RecordingDevice rec(s.g);
    draw_mesh_fast(s.g);
    std::vector<DeviceCall> lines = rec.calls(DevOp::drawlines);
    // Two X mesh lines of 1203 points: 500 + 500 + 205 points each, the
    // joins shared.
    ASSERT_EQ(lines.size(), 6u);
    const int want[3] = { 500, 500, 205 };
    for (int k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines[k].ints[0], want[k % 3]);
        EXPECT_LE(lines[k].ints[0], QEL3D_FAST_MESH_POINTS);
        if (k % 3) {
            EXPECT_EQ(lines[k].points.front().x, lines[k - 1].points.back().x);
        }
    }
    EXPECT_EQ(surfacetest::drawn_segments(rec).size(), 2u * 1202u);
}

TEST(SurfaceTraversal, NothingDrawnForTooSmallGridsOrHiddenMeshLines)
{
    {
        GridFixture s(1, 5);
        s.g->draw_shaded = 1;
        RecordingDevice rec(s.g);
        draw_grid_data(s.g);
        EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    }
    for (int hidden = 0; hidden < 2; hidden++) {
        GridFixture s(4, 4);
        s.g->draw_mesh = 1, s.g->draw_hidden_lines = hidden;
        s.g->xmesh_show = s.g->ymesh_show = 0;
        s.place_eye(0, -3);
        RecordingDevice rec(s.g);
        draw_grid_data(s.g);
        EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    }
}

TEST(SurfaceTraversal, BorderWallsRunBetweenHoles)
{
    // Along X index 5 (inner 4): Y 3 is a hole on the border, Y 5 inside,
    // which leaves the runs 0..2, 4 alone (no wall) and 6..7.
    GridFixture s(6, 8, { { 5, 3 }, { 4, 5 } });
    s.g->solid_surface = 1, s.g->draw_shaded = 1, s.g->draw_mesh = 1;
    s.build_cache();
    RecordingDevice rec(s.g);
    draw_x_border_wall(s.g, 5, 4, 0, 7);
    std::vector<DeviceCall> fills = rec.calls(DevOp::plot_fillpolygon);
    ASSERT_EQ(fills.size(), 2u) << rec.dump();
    const int runs[2][2] = { { 0, 2 }, { 6, 7 } };
    for (int r = 0; r < 2; r++) {
        SCOPED_TRACE(r);
        const std::vector<POINT>& p = fills[r].points;
        int k0 = runs[r][0], k1 = runs[r][1];
        ASSERT_EQ(int(p.size()), k1 - k0 + 3);
        POINT f0 = project_floor_point(s.g, 5, k0), f1 = project_floor_point(s.g, 5, k1);
        EXPECT_EQ(p.front().x, f0.x);
        EXPECT_EQ(p.front().y, f0.y);
        EXPECT_EQ(p.back().x, f1.x);
        for (int k = k0; k <= k1; k++)
            EXPECT_EQ(p[1 + k - k0].y, s.at(5, k).y);
    }
    // Vertical mesh lines stand at usable points with a usable neighbour
    // along the border, even beside a run too short for a wall (4); at the
    // ends of a run the outline draws the same line once more.
    std::multiset<surfacetest::Segment> seg = surfacetest::drawn_segments(rec);
    const unsigned want[8] = { 2, 1, 2, 0, 1, 0, 2, 2 };
    for (int k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seg.count(surfacetest::segment(project_floor_point(s.g, 5, k), s.at(5, k))),
                  want[k]);
    }
}

TEST(SurfaceTraversal, SolidSurfaceSeenFromBelowDrawsTheBasePlateLast)
{
    GridFixture s(5, 5, { { 2, 2 } });
    s.g->solid_surface = 1, s.g->draw_shaded = 1, s.g->draw_mesh = 0;
    s.g->surface_bottom_color = 0x303030;
    s.place_eye(0.1, 0.1);
    s.g->eye_code = 0x20;
    RecordingDevice rec(s.g);
    draw_grid_data(s.g);
    std::vector<DeviceCall> fills = rec.calls(DevOp::plot_fillpolygon);
    // 12 cells without a hole corner are drawn, then the walls of the four
    // holed cells' outer edges, then 12 floor quads.
    ASSERT_GE(fills.size(), 24u);
    POINT f = project_floor_point(s.g, 4, 4);
    for (size_t k = fills.size() - 12; k < fills.size(); k++) {
        bool on_floor = false;
        for (POINT p : fills[k].points)
            on_floor |= p.x == f.x && p.y == f.y;
        if (k == fills.size() - 1) {
            EXPECT_TRUE(on_floor) << "the last quad lies under cell (3, 3)";
        }
        EXPECT_EQ(fills[k].ints[0], 4);
    }
    // Seen from above, no base.
    s.build_cache();
    s.g->eye_code = 0x10;
    RecordingDevice rec2(s.g);
    draw_grid_data(s.g);
    EXPECT_EQ(rec2.count(DevOp::plot_fillpolygon), int(fills.size()) - 12);
}

TEST(SurfaceTraversal, ClassifyCellNamesRegionsAroundTheEye)
{
    Qel3dEyeCell e = { 2, 3, 0, 1, 3, 5, 0, 2, 4, 6 };
    struct Case { int i, j, region; };
    const Case cases[] = {
        { 2, 3, 1 }, { 2, 5, 2 }, { 2, 0, 3 }, { 4, 3, 4 }, { 0, 3, 5 },
        { 5, 6, 6 }, { 3, 1, 7 }, { 1, 4, 8 }, { 0, 0, 9 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(classify_cell(&e, c.i, c.j), c.region) << c.i << "," << c.j;
    // With the eye beyond the last X cell every cell is low in X.
    Qel3dEyeCell beyond = { 5, 3, 0, 5, 6, 5, 0, 2, 4, 6 };
    EXPECT_EQ(classify_cell(&beyond, 5, 3), 5);
    EXPECT_EQ(classify_cell(&beyond, 5, 6), 8);
}

TEST(SurfaceTraversal, ColoursAreSetOnlyWhenTheyChangeAndAlwaysMatchTheFacing)
{
    // Walls in the holes alternate with surface cells, so the fill colour
    // changes back and forth while most neighbours share theirs.
    GridFixture s(12, 12, { { 5, 5 }, { 6, 8 }, { 9, 3 } });
    s.g->solid_surface = 1, s.g->draw_shaded = 1, s.g->draw_mesh = 1;
    s.g->surface_top_color = 0x0000AA, s.g->surface_bottom_color = 0x00AA00;
    s.g->mesh_top_color = 0x111111, s.g->mesh_bottom_color = 0x222222;
    s.place_eye(0.3, -3);
    RecordingDevice rec(s.g);
    draw_grid_data(s.g);
    int fill = -1, line = -1, fills = 0, cells = 0;
    for (const DeviceCall& c : rec.calls()) {
        if (c.op == DevOp::setsolidfill) {
            fill = c.ints[0];
        } else if (c.op == DevOp::setlinecolor) {
            line = c.ints[0];
        } else if (c.op == DevOp::plot_fillpolygon) {
            fills++;
            bool below = polygon_is_ccw(c.points.data(), c.ints[0]);
            bool cell = c.ints[0] == 3;   // a triangle of a split cell
            for (int i = 0; i < 11 && !cell; i++)
                for (int j = 0; j < 11 && !cell; j++)
                    cell = c.ints[0] == 4 && c.points[0].x == s.at(i, j).x &&
                           c.points[0].y == s.at(i, j).y && c.points[2].x == s.at(i + 1, j + 1).x;
            cells += cell;
            EXPECT_EQ(fill, cell && !below ? 0x0000AA : 0x00AA00) << c.str();
        } else if (c.op == DevOp::plot_drawline && line != 0x222222) {
            EXPECT_EQ(line, 0x111111);
        }
    }
    EXPECT_GT(cells, 80);
    EXPECT_GT(fills, cells);   // the walls
    EXPECT_LT(rec.count(DevOp::setsolidfill), fills / 2);
}

TEST(SurfaceTraversal, WireMeshTakesTheCellOrderWhenTheFastPathWouldBeWrong)
{
    // Two mesh colours, a solid surface or chart labels each need the cells.
    struct Case { const char* what; std::function<void(Qel3dGraph*)> set; };
    const Case cases[] = {
        { "two colours", [](Qel3dGraph* g) { g->mesh_top_color = 0x0000FF; } },
        { "solid", [](Qel3dGraph* g) { g->solid_surface = 1; } },
        { "chart label", [](Qel3dGraph* g) { ASSERT_NE(Qel3dCreateText(g), nullptr); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridFixture s(5, 5);
        s.g->draw_mesh = 1, s.g->draw_shaded = 0, s.g->draw_hidden_lines = 1;
        c.set(s.g);
        s.build_cache();   // a new label repaints, which rebuilds the cache its own way
        s.place_eye(0.3, -3);
        RecordingDevice rec(s.g);
        draw_grid_data(s.g);
        EXPECT_EQ(rec.count(DevOp::drawlines), 0);
        // Every cell drew its four mesh edges (the walls add their own).
        EXPECT_GE(rec.count(DevOp::plot_drawline), 16 * 4);
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_EQ(s.g->point_cache[i][j].drawn, 1) << i << "," << j;
    }
}
