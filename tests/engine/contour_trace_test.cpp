#include "core/contour.h"
#include "engine/qel3d_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

// A grid of f(x, y) over evenly spaced positions, traced as a whole window.
struct TraceGrid {
    std::vector<double> x, y;
    std::vector<std::vector<double>> storage;
    std::vector<double*> rows;
    Qel3dContourContext context{};
    Qel3dContourState state{};

    TraceGrid(int nx, int ny, double x0, double x1, double y0, double y1,
              const std::function<double(double, double)>& f, double hole = -999)
    {
        for (int i = 0; i < nx; i++)
            x.push_back(x0 + (x1 - x0) * i / (nx - 1));
        for (int j = 0; j < ny; j++)
            y.push_back(y0 + (y1 - y0) * j / (ny - 1));
        storage.assign(nx, std::vector<double>(ny));
        for (int i = 0; i < nx; i++)
            for (int j = 0; j < ny; j++)
                storage[i][j] = f(x[i], y[j]);
        for (auto& r : storage)
            rows.push_back(r.data());
        context.data = { rows.data(), x.data(), y.data(), hole };
        context.surface = context.data;
        context.nx = nx;
        context.ny = ny;
    }
    ~TraceGrid() { free_traced_contours(&state); }

    int trace(const std::vector<double>& levels)
    {
        return trace_grid(&context, levels.data(), (int)levels.size(), 1, &state);
    }
    std::vector<const Qel3dContour*> contours_of(int level) const
    {
        std::vector<const Qel3dContour*> v;
        for (int n = 0; n < state.contour_count; n++)
            if (state.contours[n].level == level)
                v.push_back(&state.contours[n]);
        return v;
    }
    const Qel3dContourCell& cell(int i, int j) const
    {
        return state.cells[i * (context.ny - 1) + j];
    }
};

std::vector<const Qel3dContourPoint*> points_of(const Qel3dContour* c)
{
    std::vector<const Qel3dContourPoint*> v;
    for (const Qel3dContourPoint* p = c->first; p; p = p->next)
        v.push_back(p);
    return v;
}

} // namespace

TEST(ContourTrace, ConeGivesOneClosedCirclePerLevel) {
    TraceGrid g(41, 41, -10, 10, -10, 10, [](double x, double y) { return 10 - std::hypot(x, y); });
    const std::vector<double> levels = { 1, 3, 5, 7, 9 };
    ASSERT_EQ(g.trace(levels), 1);
    for (int k = 0; k < (int)levels.size(); k++) {
        SCOPED_TRACE(testing::Message() << "level " << levels[k]);
        auto contours = g.contours_of(k);
        ASSERT_EQ(contours.size(), 1u);
        auto pts = points_of(contours[0]);
        ASSERT_GT(pts.size(), 8u);
        // Closed: the trace came back to its starting edge.
        EXPECT_EQ(pts.front()->x, pts.back()->x);
        EXPECT_EQ(pts.front()->y, pts.back()->y);
        double radius = 10 - levels[k];
        // Linear interpolation of r along an edge of length h errs by at
        // most h^2 / (8 r) inward.
        double tolerance = 0.5 * 0.5 / (8 * radius) + 1e-12;
        for (const Qel3dContourPoint* p : pts) {
            double r = std::hypot(p->x, p->y);
            EXPECT_NEAR(r, radius, tolerance);
            EXPECT_EQ(p->z, levels[k]);  // no zone data: points carry the level
        }
    }
}

TEST(ContourTrace, RidgeContoursRunFromBorderToBorder) {
    // A ridge along y: each level is two lines x = +-sqrt(-L), entered from
    // the bottom border and ending at the top one.
    TraceGrid g(30, 20, -3, 3, 0, 4, [](double x, double) { return -x * x; });
    ASSERT_EQ(g.trace({ -4, -1 }), 1);
    for (int k = 0; k < 2; k++) {
        auto contours = g.contours_of(k);
        ASSERT_EQ(contours.size(), 2u) << "level " << k;
        for (const Qel3dContour* c : contours) {
            auto pts = points_of(c);
            EXPECT_EQ(pts.front()->y, 0.0);
            EXPECT_EQ(pts.back()->y, 4.0);
            EXPECT_EQ(pts.size(), 20u);  // one point per row
        }
    }
}

TEST(ContourTrace, ContourStartedInItsMiddleSplitsIntoTwoOpenOnes) {
    // Level lines y = L + x^2/10 dip in the middle, so the first edge the
    // walk meets is mid-line: the contour is followed both ways from it.
    TraceGrid g(21, 21, -5, 5, -5, 5, [](double x, double y) { return y - 0.1 * x * x; });
    ASSERT_EQ(g.trace({ -2 }), 1);
    auto contours = g.contours_of(0);
    ASSERT_EQ(contours.size(), 2u);
    auto a = points_of(contours[0]), b = points_of(contours[1]);
    EXPECT_EQ(a.front()->x, b.front()->x);  // both start on the same edge
    EXPECT_EQ(a.front()->y, b.front()->y);
    EXPECT_DOUBLE_EQ(std::min(a.back()->x, b.back()->x), -5.0);
    EXPECT_DOUBLE_EQ(std::max(a.back()->x, b.back()->x), 5.0);
}

TEST(ContourTrace, SaddleCellsCutOffTheirHigherCorners) {
    // One cell, all four sides crossed. Corners: 0 (i+1,j), 1 (i+1,j+1),
    // 2 (i,j+1), 3 (i,j).
    struct Case { double c3, c0, c1, c2; int high_a, high_b; };
    const Case cases[] = {
        { 1, 0, 1, 0, 1, 3 },  // (0,0) and (1,1) high
        { 0, 1, 0, 1, 0, 2 },  // (1,0) and (0,1) high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "high corners " << c.high_a << "," << c.high_b);
        double v[2][2] = { { c.c3, c.c2 }, { c.c0, c.c1 } };  // v[i][j]
        TraceGrid g(2, 2, 0, 1, 0, 1, [&](double x, double y) { return v[(int)x][(int)y]; });
        ASSERT_EQ(g.trace({ 0.5 }), 1);
        const Qel3dContourCell& cell = g.cell(0, 0);
        EXPECT_EQ(cell.segment_count, 2);
        for (int list = 0; list < QEL3D_CELL_LISTS; list++) {
            int want = (list == c.high_a || list == c.high_b) ? 1 : 0;
            EXPECT_EQ(cell.list_count[list], want) << "list " << list;
        }
        for (int list : { c.high_a, c.high_b }) {
            const Qel3dCellSegment& s = cell.lists[list][0];
            EXPECT_EQ(s.side2, list);
            EXPECT_EQ(s.side1, (list + 3) % 4);
        }
    }
}

TEST(ContourTrace, HolesEndTracesAndFlagTheirCells) {
    TraceGrid g(21, 21, -10, 10, -10, 10, [](double x, double y) {
        return (x == 5 && y == 0) ? -999 : 10 - std::hypot(x, y);
    });
    ASSERT_EQ(g.trace({ 5 }), 1);
    // The circle r = 5 passes the hole at (5, 0): it opens there and ends
    // at the hole's cells from both sides.
    auto contours = g.contours_of(0);
    ASSERT_EQ(contours.size(), 2u);
    int hole_cells = 0;
    for (int i = 0; i < 20; i++) {
        for (int j = 0; j < 20; j++) {
            const Qel3dContourCell& cell = g.cell(i, j);
            bool corner_hole = (i == 15 || i == 14) && (j == 10 || j == 9);
            EXPECT_EQ(cell.hole, corner_hole ? 1 : 0) << i << "," << j;
            if (cell.hole) {
                hole_cells++;
                EXPECT_EQ(cell.segment_count, 0);
            }
        }
    }
    EXPECT_EQ(hole_cells, 4);
    for (const Qel3dContour* c : contours) {
        auto pts = points_of(c);
        const Qel3dContourPoint* end = pts.back();
        // Each half ends on the boundary of the 2x2 block of hole cells.
        EXPECT_GE(end->x, 4.0);
        EXPECT_LE(end->x, 6.0);
        EXPECT_GE(end->y, -1.0);
        EXPECT_LE(end->y, 1.0);
    }
}

TEST(ContourTrace, LevelOnAGridValueStartsOnlyWhereItIsTheLowerEnd) {
    // z = x on x = 0..4: level 2 lies exactly on column x = 2.
    TraceGrid g(5, 4, 0, 4, 0, 3, [](double x, double) { return x; });
    ASSERT_EQ(g.trace({ 2 }), 1);
    auto contours = g.contours_of(0);
    ASSERT_EQ(contours.size(), 1u);
    auto pts = points_of(contours[0]);
    ASSERT_EQ(pts.size(), 4u);
    for (const Qel3dContourPoint* p : pts)
        EXPECT_EQ(p->x, 2.0);
    // The contour runs through the cells right of the column, whose lower
    // side it touches.
    for (int j = 0; j < 3; j++) {
        EXPECT_EQ(g.cell(2, j).segment_count, 1) << j;
        EXPECT_EQ(g.cell(1, j).segment_count, 0) << j;
    }
}

TEST(ContourTrace, CellListsRunCounterClockwiseFromTheirCorner) {
    // A plane rising to corner 1: low levels cut off corner 3, high ones
    // corner 1; each list starts with the segment nearest its corner.
    TraceGrid g(2, 2, 0, 1, 0, 1, [](double x, double y) { return x + y; });
    const std::vector<double> levels = { 0.25, 0.5, 0.75, 1.25, 1.5, 1.75 };
    ASSERT_EQ(g.trace(levels), 1);
    const Qel3dContourCell& cell = g.cell(0, 0);
    ASSERT_EQ(cell.list_count[3], 3);
    ASSERT_EQ(cell.list_count[1], 3);
    EXPECT_EQ(cell.segment_count, 6);
    const int corner3_order[] = { 0, 1, 2 };  // nearest (0,0) first
    const int corner1_order[] = { 5, 4, 3 };  // nearest (1,1) first
    for (int n = 0; n < 3; n++) {
        EXPECT_EQ(cell.lists[3][n].level, corner3_order[n]);
        EXPECT_EQ(cell.lists[1][n].level, corner1_order[n]);
    }
}

TEST(ContourTrace, EverySideStraddlingALevelHoldsOneSegmentEnd) {
    // On random grids (no value on a level), a cell side crossed by level k
    // carries exactly one segment end of level k, and an uncrossed one none.
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0, 1);
        std::vector<double> noise(13 * 9);
        for (double& v : noise)
            v = u(rng);
        int n = 0;
        TraceGrid g(13, 9, 0, 12, 0, 8, [&](double, double) { return noise[n++]; });
        const std::vector<double> levels = { 0.1, 0.3, 0.5, 0.7, 0.9 };
        ASSERT_EQ(g.trace(levels), 1);
        int total = 0;
        for (int i = 0; i < 12; i++) {
            for (int j = 0; j < 8; j++) {
                const Qel3dContourCell& cell = g.cell(i, j);
                const int di[4] = { 1, 1, 0, 0 }, dj[4] = { 0, 1, 1, 0 };
                for (int k = 0; k < (int)levels.size(); k++) {
                    int ends[4] = { 0, 0, 0, 0 };
                    for (int list = 0; list < QEL3D_CELL_LISTS; list++)
                        for (int m = 0; m < cell.list_count[list]; m++)
                            if (cell.lists[list][m].level == k) {
                                ends[cell.lists[list][m].side1]++;
                                ends[cell.lists[list][m].side2]++;
                            }
                    for (int s = 0; s < 4; s++) {
                        double a = g.storage[i + di[s]][j + dj[s]];
                        double b = g.storage[i + di[(s + 1) % 4]][j + dj[(s + 1) % 4]];
                        int want = (a - levels[k]) * (b - levels[k]) < 0 ? 1 : 0;
                        EXPECT_EQ(ends[s], want) << "cell " << i << "," << j << " side " << s
                                                 << " level " << k;
                    }
                }
                total += cell.segment_count;
            }
        }
        int points = 0;
        for (int c = 0; c < g.state.contour_count; c++)
            points += (int)points_of(&g.state.contours[c]).size() - 1;
        EXPECT_EQ(total, points);  // every step of a contour is one segment
    }
}

TEST(ContourTrace, ZoneDataPointsTakeTheSurfaceHeight) {
    // Contours of zone data z = x lie on the surface s = 2y + 1.
    TraceGrid zone(6, 6, 0, 5, 0, 5, [](double x, double) { return x; });
    TraceGrid surface(6, 6, 0, 5, 0, 5, [](double, double y) { return 2 * y + 1; });
    zone.context.surface = surface.context.data;
    zone.context.has_zone = 1;
    ASSERT_EQ(zone.trace({ 2.5 }), 1);
    ASSERT_EQ(zone.state.contour_count, 1);
    for (const Qel3dContourPoint* p : points_of(&zone.state.contours[0])) {
        EXPECT_EQ(p->x, 2.5);
        EXPECT_DOUBLE_EQ(p->z, 2 * p->y + 1);
    }
}

TEST(ContourTrace, WindowOfOneRowOrColumnHasNoCells) {
    for (int nx : { 1, 4 }) {
        int ny = nx == 1 ? 4 : 1;
        TraceGrid g(std::max(nx, 2), std::max(ny, 2), 0, 1, 0, 1,
                    [](double x, double y) { return x + y; });
        g.context.nx = nx;
        g.context.ny = ny;
        ASSERT_EQ(g.trace({ 0.5 }), 1);
        EXPECT_EQ(g.state.cell_count, 0);
        EXPECT_EQ(g.state.contour_count, 0);
        EXPECT_NE(g.state.cells, nullptr);  // traced, with nothing in it
    }
}

TEST(ContourTrace, SubWindowIsTracedInItsOwnIndices) {
    TraceGrid g(10, 10, 0, 9, 0, 9, [](double x, double y) { return x + y; });
    g.context.x0 = 2;
    g.context.y0 = 3;
    g.context.nx = 4;
    g.context.ny = 3;
    ASSERT_EQ(g.trace({ 7.5 }), 1);
    EXPECT_EQ(g.state.cell_count, 3 * 2);
    ASSERT_EQ(g.state.contour_count, 1);
    for (const Qel3dContourPoint* p : points_of(&g.state.contours[0])) {
        EXPECT_DOUBLE_EQ(p->x + p->y, 7.5);
        EXPECT_GE(p->x, 2.0);
        EXPECT_LE(p->x, 5.0);
        EXPECT_GE(p->y, 3.0);
        EXPECT_LE(p->y, 5.0);
    }
}

TEST(ContourTrace, ManyLevelsKeepTheirIndices) {
    // More than 256 levels: level indices and per-cell counts must not wrap.
    TraceGrid g(2, 2, 0, 1, 0, 1, [](double x, double) { return x * 1000; });
    std::vector<double> levels;
    for (int k = 0; k < 600; k++)
        levels.push_back(k + 0.5);
    ASSERT_EQ(g.trace(levels), 1);
    const Qel3dContourCell& cell = g.cell(0, 0);
    EXPECT_EQ(cell.segment_count, 600);
    EXPECT_EQ(cell.list_count[4], 600);
    EXPECT_EQ(g.state.contour_count, 600);
    for (int k = 0; k < 600; k++)
        EXPECT_EQ(cell.lists[4][k].level, 599 - k);  // side 1 runs towards smaller x
}

TEST(ContourTrace, ProjectionTransformsDividesByWAndRounds) {
    TraceGrid g(11, 11, 0, 10, 0, 10, [](double x, double y) { return x + 2 * y; });
    ASSERT_EQ(g.trace({ 7.3 }), 1);
    // Scale by 10, shift by (100, 200), z into x; w = 2 halves everything.
    const Qel3dMatrix m = { { { 10, 0, 1, 100 }, { 0, 10, 0, 200 }, { 0, 0, 1, 0 }, { 0, 0, 0, 2 } } };
    for (int flat : { 0, 1 }) {
        SCOPED_TRACE(flat ? "flat" : "with z");
        project_contour_points(&g.state, &m, flat);
        for (const Qel3dContourPoint* p : points_of(&g.state.contours[0])) {
            double z = flat ? 0 : p->z;
            EXPECT_EQ(p->screen_x, (int)((10 * p->x + z + 100) / 2 + 0.5));
            EXPECT_EQ(p->screen_y, (int)((10 * p->y + 200) / 2 + 0.5));
        }
    }
}
