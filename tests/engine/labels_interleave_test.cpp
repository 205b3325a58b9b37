// labels_interleave_test.cpp - chart labels drawn between the cells of a
// surface: a label comes after the cells behind its plane and before the
// cells in front of it, whichever quadrants its box crosses, above the cube
// or below it; and the pieces that decide it (the side a cell shows, the
// cells still to be drawn behind a label).
#include "recording_device.h"
#include "view_test_util.h"

#include "engine/qel3d_matrix.h"
#include "render/graph_area.h"
#include "render/label_queues.h"
#include "render/point_cache.h"
#include "render/surface_traversal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using viewtest::ViewGraph;

constexpr int kNx = 9, kNy = 7;   // grid points; cells are one fewer

bool same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// A shaded tilted plane over [0, 8] x [0, 6] with one label attached at
// (4.2, 3.3, z) in the given plane, seen after turning about Z.
struct InterleaveGraph : ViewGraph {
    Qel3dText* t;
    InterleaveGraph(int plane, double z, double zrotation)
    {
        g->draw_mesh = 0;
        g->draw_shaded = 1;
        g->zrotation = zrotation;
        g->zmin_use_default = 1;   // room below the cube for a label under the surface
        grid(kNx, kNy, 0, 0, 1, 1, [](int i, int j) { return 1 + 0.1 * i + 0.05 * j; });
        t = Qel3dCreateText(g);
        const char* lines[] = { "A label", nullptr };
        Qel3dTextSetValues(t, TEXT_STRINGS, lines, TEXT_PLANE, plane, TEXT_ATTACH_METHOD, 2,
                           TEXT_ATTACH_POINT_X, 4.2, TEXT_ATTACH_POINT_Y, 3.3,
                           TEXT_ATTACH_POINT_Z, z, TEXT_BACKGROUND_COLOR, RGB(0, 255, 0), 0);
        update();
    }
    POINT cached(int i, int j) const
    {
        return { g->point_cache[i][j].x, g->point_cache[i][j].y };
    }
};

// Where each cell and the label's box were filled in a recorded drawing:
// positions in the sequence of fills, -1 for what was not filled.
struct FillOrder {
    int cell[kNx - 1][kNy - 1];
    int label = -1;

    FillOrder(const InterleaveGraph& ig, const RecordingDevice& rec)
    {
        for (auto& row : cell)
            for (int& c : row)
                c = -1;
        int n = 0;
        for (const DeviceCall& c : rec.calls(DevOp::plot_fillpolygon)) {
            if (c.points.size() < 4)
                continue;
            if (same(c.points[0], ig.t->box[0]) && same(c.points[2], ig.t->box[2]))
                label = n;
            for (int i = 0; i + 1 < kNx; i++)
                for (int j = 0; j + 1 < kNy; j++)
                    if (same(c.points[0], ig.cached(i, j)) &&
                        same(c.points[1], ig.cached(i, j + 1)) &&
                        same(c.points[2], ig.cached(i + 1, j + 1)) &&
                        same(c.points[3], ig.cached(i + 1, j)))
                        cell[i][j] = n;
            n++;
        }
    }
};

}  // namespace

TEST(LabelsInterleave, LabelComesAfterTheCellsBehindItAndBeforeThoseInFront) {
    // Views from either side of the label's plane, walked X outer and Y
    // outer, with the eye's row or column splitting the label's box.
    struct Case { int plane; double zrotation; };
    const Case cases[] = { { 2, 0 }, { 2, 45 }, { 2, 180 }, { 4, 45 }, { 4, 90 }, { 4, 270 } };
    for (const Case& c : cases)
        for (double z : { 1.9, 1.2 }) {   // above the surface there, and under it
            SCOPED_TRACE(testing::Message() << "plane " << c.plane << " turned " << c.zrotation
                                            << " z " << z);
            InterleaveGraph ig(c.plane, z, c.zrotation);
            ASSERT_TRUE(ig.t->visible);
            EXPECT_EQ(ig.t->below, z < 1.5);
            RecordingDevice rec(ig.g);
            draw_graph_area(ig.g);
            FillOrder order(ig, rec);
            ASSERT_GE(order.label, 0) << "the label's box was not filled";
            // The label's plane and the eye, across it [data units].
            Qel3dPoint eye;
            transform_point_sparse(&ig.g->norm_inv, &ig.g->eye, &eye);
            const bool yz = c.plane == 4;
            const double cut = yz ? 4.2 : 3.3, eye_side = (yz ? eye.x : eye.y) - cut;
            int behind = 0, in_front = 0;
            for (int i = 0; i + 1 < kNx; i++)
                for (int j = 0; j + 1 < kNy; j++) {
                    // Cells of the box's span only: the others do not meet it.
                    int along = yz ? j : i;
                    if (along < ig.t->covered_first ||
                        along >= ig.t->covered_first + ig.t->cell_count)
                        continue;
                    SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
                    ASSERT_GE(order.cell[i][j], 0) << "cell not filled";
                    double lo = (yz ? i : j) - cut, hi = lo + 1;
                    if (lo * eye_side < 0 && hi * eye_side <= 0) {
                        behind++;
                        EXPECT_LT(order.cell[i][j], order.label) << "a cell behind the label";
                    } else if (lo * eye_side >= 0 && hi * eye_side > 0) {
                        in_front++;
                        EXPECT_GT(order.cell[i][j], order.label) << "a cell in front";
                    }
                }
            EXPECT_GT(behind, 0);
            EXPECT_GT(in_front, 0);
        }
}

TEST(LabelsInterleave, CellShowsItsUndersideWhenSeenFromBelow) {
    // The default view looks down on the plane; tipped under the XY plane
    // it looks up at every cell, the eye cell included.
    for (double xrotation : { 45.0, -45.0 }) {
        SCOPED_TRACE(testing::Message() << "xrotation " << xrotation);
        InterleaveGraph ig(2, 1.9, 30);
        ig.g->xrotation = xrotation;
        ig.update();
        prepare_redraw(ig.g);
        bool from_below = (ig.g->eye_code & 0x20) != 0;
        EXPECT_EQ(from_below, xrotation < 0);
        for (int i = 0; i + 1 < kNx; i++)
            for (int j = 0; j + 1 < kNy; j++)
                EXPECT_EQ(label_cell_seen_from_below(ig.g, i, j), from_below ? 1 : 0)
                    << i << "," << j;
        // Indices outside the window take the nearest cell.
        EXPECT_EQ(label_cell_seen_from_below(ig.g, -5, 99), from_below ? 1 : 0);
    }
}

TEST(LabelsInterleave, SubBoundsNarrowToTheCoveredCellsNotYetReached) {
    // Eye cell (4, 3) with the eye row and column drawn apart: X cells
    // 0..3 low, 5..7 high; Y cells 0..2 low, 4..5 high.
    const Qel3dEyeCell bounds = { 4, 3, 0, 3, 5, 7, 0, 2, 4, 5 };
    struct Case {
        const char* name;
        int plane, region, first;
        std::vector<int> marks;      // the covered cells' marks
        bool found;
        int low, low_last, high_first, high;   // along the span axis
    };
    const Case cases[] = {
        { "all reached", 2, 6, 2, { 1, 1, 1 }, false, 0, 0, 0, 0 },
        { "none covered", 2, 6, 2, {}, false, 0, 0, 0, 0 },
        // High side only: the walk stops short of the eye's row.
        { "region 6, beyond the eye", 2, 6, 5, { -1, -1 }, true, 5, 4, 5, 7 },
        // Reaching across the eye's row: the whole pair of quadrants.
        { "region 6, across the eye", 2, 6, 2, { 1, -1, -1, -1 }, true, 0, 3, 5, 7 },
        { "region 9, low side", 2, 9, 1, { -1, 1 }, true, 0, 1, 2, 1 },
        { "region 9, across", 4, 9, 1, { -1, -1, -1, -1 }, true, 0, 2, 4, 5 },
        { "region 7 along Y, low side", 4, 7, 0, { -1, -1 }, true, 0, 1, 2, 1 },
        { "region 8 along X, low side", 2, 8, 1, { -1, -1 }, true, 0, 2, 3, 2 },
        // Up to the eye's column, not into it.
        { "region 7 along Y, to the eye", 4, 7, 2, { -1, -1 }, true, 0, 2, 4, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qel3dText t = {};
        t.plane = c.plane;
        t.covered_first = c.first;
        std::vector<int> marks = c.marks;
        t.cells = marks.empty() ? nullptr : marks.data();
        t.cell_count = (int)marks.size();
        Qel3dEyeCell out = {};
        ASSERT_EQ(label_sub_bounds(&t, &bounds, c.region, &out), c.found);
        if (!c.found)
            continue;
        const bool y = c.plane == 4;
        EXPECT_EQ(y ? out.y0 : out.x0, c.low);
        EXPECT_EQ(y ? out.yl : out.xl, c.low_last);
        EXPECT_EQ(y ? out.yu : out.xu, c.high_first);
        EXPECT_EQ(y ? out.y1 : out.x1, c.high);
        // The other axis and the eye cell are left as they were.
        EXPECT_EQ(y ? out.x0 : out.y0, y ? bounds.x0 : bounds.y0);
        EXPECT_EQ(y ? out.x1 : out.y1, y ? bounds.x1 : bounds.y1);
        EXPECT_EQ(out.m, bounds.m);
        EXPECT_EQ(out.o, bounds.o);
    }
}
