// zones_mesh_test.cpp - mesh lines of a zoned surface: each side of a cell
// split at the contour crossings on it, every piece in its band's colour.
#include "zones_test_util.h"
#include "recording_device.h"

#include <gtest/gtest.h>

namespace {

using zonetest::ZoneChart;

// A one-cell surface with corner 0, at (1, 0), above the levels.
struct MeshCell : ZoneChart {
    explicit MeshCell(std::vector<double> lv)
    {
        g->draw_mesh = 1;
        levels(lv);
        grid(2, 2, 0, 0, 1, 1, [](int i, int j) { return i && !j ? 9.0 : 1.0; });
        prepare();
        g->color_depth = 24;
    }
};

struct Piece {
    POINT a, b;
    int   colour;
};

std::vector<Piece> recorded_pieces(const RecordingDevice& rec)
{
    std::vector<Piece> v;
    int colour = -2;
    for (const DeviceCall& c : rec.calls()) {
        if (c.op == DevOp::setlinecolor)
            colour = c.ints[0];
        else if (c.op == DevOp::plot_drawline)
            v.push_back({ { c.ints[0], c.ints[1] }, { c.ints[2], c.ints[3] }, colour });
    }
    return v;
}

TEST(ZonesMesh, SidesSplitAtCrossingsAndColouredByBand)
{
    MeshCell c({ 3, 5, 7 });
    RecordingDevice rec(c.g);
    EXPECT_EQ(draw_cell_zone_mesh(c.g, 0, 0), 1);
    std::vector<Piece> pieces = recorded_pieces(rec);
    // The two sides at corner 0 are crossed three times each; the others not.
    ASSERT_EQ(pieces.size(), 4u + 4u + 1u + 1u);
    // Side y(j) first, walked from corner 0: bands 3, 2, 1, 0.
    POINT c0 = c.at(1, 0), c3 = c.at(0, 0);
    EXPECT_EQ(pieces[0].a.x, c0.x);
    EXPECT_EQ(pieces[0].a.y, c0.y);
    EXPECT_EQ(pieces[3].b.x, c3.x);
    EXPECT_EQ(pieces[3].b.y, c3.y);
    for (int n = 0; n < 4; n++) {
        EXPECT_EQ(pieces[n].colour, c.band_fill(3 - n)) << n;
        if (n > 0) {   // unbroken: each piece starts where the last ended
            EXPECT_EQ(pieces[n].a.x, pieces[n - 1].b.x);
            EXPECT_EQ(pieces[n].a.y, pieces[n - 1].b.y);
        }
        // Along the side: x falls, y stays.
        EXPECT_LE(pieces[n].b.x, pieces[n].a.x);
    }
    // Side y(j+1), one piece below every level.
    EXPECT_EQ(pieces[4].colour, c.band_fill(0));
    // Side x(i+1) from corner 0 upward: bands 3, 2, 1, 0 again.
    for (int n = 0; n < 4; n++)
        EXPECT_EQ(pieces[5 + n].colour, c.band_fill(3 - n)) << n;
    EXPECT_EQ(pieces[9].colour, c.band_fill(0));
}

TEST(ZonesMesh, MeshFlagsChooseTheSides)
{
    MeshCell c({ 5 });
    c.g->ymesh_show = 0;
    RecordingDevice rec(c.g);
    EXPECT_EQ(draw_cell_zone_mesh(c.g, 0, 0), 1);
    // Only the two X mesh lines: y(j) split once, y(j+1) whole.
    EXPECT_EQ(rec.count(DevOp::plot_drawline), 3);
    c.g->xmesh_show = 0;
    rec.clear();
    EXPECT_EQ(draw_cell_zone_mesh(c.g, 0, 0), 1);
    EXPECT_EQ(rec.count(DevOp::plot_drawline), 0);
}

TEST(ZonesMesh, ByCellsEachSideIsOnePiece)
{
    MeshCell c({ 3, 5, 7 });
    c.g->zone_method = 1;
    RecordingDevice rec(c.g);
    draw_cell_zone_mesh(c.g, 0, 0);
    std::vector<Piece> pieces = recorded_pieces(rec);
    ASSERT_EQ(pieces.size(), 4u);
    // Side y(j): corners 9 and 1, mean 5, on the level: band 1.
    EXPECT_EQ(pieces[0].colour, c.band_fill(1));
}

TEST(ZonesMesh, OneBitDevicesDrawInTheForeground)
{
    MeshCell c({ 5 });
    c.g->color_depth = 1;
    c.g->foreground = 0x111111;
    c.g->graph_foreground = -1;
    RecordingDevice rec(c.g);
    draw_cell_zone_mesh(c.g, 0, 0);
    ASSERT_GT(rec.count(DevOp::setlinecolor), 0);
    for (const DeviceCall& call : rec.calls(DevOp::setlinecolor))
        EXPECT_EQ(call.ints[0], 0x111111);
    c.g->graph_foreground = 0x222222;
    rec.clear();
    draw_cell_zone_mesh(c.g, 0, 0);
    EXPECT_EQ(rec.first(DevOp::setlinecolor)->ints[0], 0x222222);
}

TEST(ZonesMesh, HoleCellsAreLeftToThePlainMesh)
{
    ZoneChart c;
    c.g->draw_mesh = 1;
    c.grid(3, 3, 0, 0, 1, 1, [](int i, int j) { return i == 1 && j == 1 ? -999.0 : i - j; });
    c.prepare();
    RecordingDevice rec(c.g);
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++)
            EXPECT_EQ(draw_cell_zone_mesh(c.g, i, j), 0);
    EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
