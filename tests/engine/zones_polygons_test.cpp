// zones_polygons_test.cpp - zone polygons of grid cells: on a flat map the
// pieces of every cell tile it exactly and take the style of their band;
// single cells cut into the pieces their contours make; fills of -1 are
// left out; rectangles stay upright when an axis runs the other way.
#include "zones_test_util.h"
#include "recording_device.h"

#include "render/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using zonetest::band_of;
using zonetest::twice_area;
using zonetest::ZoneChart;

// A fill drawn by the flat zone map: a polygon, or a rectangle as its four
// corners, with the fill colour in force.
struct Fill {
    std::vector<POINT> points;
    int                colour;
    bool               rectangle;
};

std::vector<Fill> recorded_fills(const RecordingDevice& rec)
{
    std::vector<Fill> fills;
    int colour = -2;
    for (const DeviceCall& c : rec.calls()) {
        if (c.op == DevOp::setsolidfill)
            colour = c.ints[0];
        else if (c.op == DevOp::plot_fillpolygon)
            fills.push_back({ c.absolute_points(), colour, false });
        else if (c.op == DevOp::plot_fillrectangle) {
            int x = c.ints[0], y = c.ints[1], w = c.ints[2], h = c.ints[3];
            fills.push_back({ { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } }, colour, true });
        }
    }
    return fills;
}

// The closed box of cell (i, j) of a flat chart, in device pixels.
struct Box {
    int x0, y0, x1, y1;
    bool holds(const std::vector<POINT>& pts) const
    {
        for (const POINT& p : pts)
            if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1)
                return false;
        return true;
    }
    long long twice_area() const { return 2LL * (x1 - x0) * (y1 - y0); }
};

Box cell_box(const ZoneChart& c, int i, int j)
{
    POINT a = c.at(i, j), b = c.at(i + 1, j + 1);
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

// Checks that every cell of an nx x ny flat chart is covered by fills
// that lie inside it and whose areas add up to its own, each fill counted
// in exactly one cell.
void expect_cells_tiled(const ZoneChart& c, int nx, int ny, const std::vector<Fill>& fills)
{
    std::vector<bool> used(fills.size());
    for (int i = 0; i < nx - 1; i++)
        for (int j = 0; j < ny - 1; j++) {
            Box box = cell_box(c, i, j);
            long long sum = 0;
            for (size_t f = 0; f < fills.size(); f++)
                if (!used[f] && box.holds(fills[f].points)) {
                    used[f] = true;
                    sum += std::llabs(twice_area(fills[f].points));
                }
            EXPECT_EQ(sum, box.twice_area()) << "cell " << i << " " << j;
        }
    for (size_t f = 0; f < fills.size(); f++)
        EXPECT_TRUE(used[f]) << "fill " << f << " lies in no cell";
}

TEST(ZonesTiling, PiecesOfEveryCellAddUpToTheCell)
{
    struct Case {
        const char* name;
        double (*f)(int, int);
        int levels;
    };
    const Case cases[] = {
        { "cone", [](int i, int j) { return -std::hypot(i - 4.3, j - 3.7); }, 12 },
        { "saddles", [](int i, int j) { return std::sin(i * 0.9) * std::cos(j * 1.1); }, 9 },
        { "plane_on_levels", [](int i, int j) { return double(i + 2 * j); }, 11 },
        { "many_levels", [](int i, int j) { return double(i * i + j); }, 60 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ZoneChart c;
        c.g->num_distn_levels = k.levels;
        c.grid(9, 8, 0, 0, 1, 1, [&](int i, int j) { return k.f(i, j); });
        c.prepare();
        RecordingDevice rec(c.g);
        draw_zones_flat(c.g);
        std::vector<Fill> fills = recorded_fills(rec);
        ASSERT_FALSE(fills.empty());
        expect_cells_tiled(c, 9, 8, fills);
    }
}

TEST(ZonesTiling, RectanglesStayUprightWhenAnAxisRunsTheOtherWay)
{
    ZoneChart c;
    c.g->num_distn_levels = 5;
    c.grid(6, 5, 0, 0, 1, 1, [](int i, int j) { return i * 0.5 + j * j * 0.2; });
    c.prepare();
    // Mirror X on the device: the grid and contour points alike.
    const int w = c.g->graph_rect.width;
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 5; j++)
            c.g->point_cache[i][j].x = w - c.g->point_cache[i][j].x;
    for (int n = 0; n < c.g->contour.contour_count; n++)
        for (Qel3dContourPoint* p = c.g->contour.contours[n].first; p; p = p->next)
            p->screen_x = w - p->screen_x;
    RecordingDevice rec(c.g);
    draw_zones_flat(c.g);
    ASSERT_GT(rec.count(DevOp::plot_fillrectangle), 0);
    for (const DeviceCall& r : rec.calls(DevOp::plot_fillrectangle)) {
        EXPECT_GT(r.ints[2], 0) << r.str();
        EXPECT_GT(r.ints[3], 0) << r.str();
    }
    expect_cells_tiled(c, 6, 5, recorded_fills(rec));
}

TEST(ZonesTiling, ProjectedPiecesCoverTheFlattenedGrid)
{
    for (int floor : { 1, 0 }) {
        SCOPED_TRACE(floor ? "floor" : "ceiling");
        ZoneChart c;
        c.g->draw_mesh = 1;
        c.g->draw_zones = 0;
        // A peak whose contours all close inside the grid: on a slanted
        // border a rounded crossing would leave the straight border line.
        c.levels({ -2.2, -1.7, -1.2, -0.7, -0.3 });
        (floor ? c.g->project_zmin : c.g->project_zmax) = 2;
        c.grid(7, 6, 0, 0, 1, 1, [](int i, int j) { return -std::hypot(i - 3, j - 2.5); });
        c.prepare();
        double z = floor ? -c.g->zscale_norm : c.g->zscale_norm;
        RecordingDevice rec(c.g);
        draw_cube_projection(c.g, 2, z);
        // The border of the grid flattened onto the plane, as the pieces'
        // corners were projected.
        Qel3dMatrix n = c.g->norm, d;
        n.m[2][2] = 0;
        n.m[2][3] = z;
        matrix_multiply_to(&c.g->chart, &n, &d);
        std::vector<POINT> border;
        for (int i = 0; i < 6; i++)
            border.push_back(project_to_device(&d, i, 0, 0));
        for (int j = 0; j < 5; j++)
            border.push_back(project_to_device(&d, 6, j, 0));
        for (int i = 6; i > 0; i--)
            border.push_back(project_to_device(&d, i, 5, 0));
        for (int j = 5; j > 0; j--)
            border.push_back(project_to_device(&d, 0, j, 0));
        long long sum = 0;
        for (const Fill& f : recorded_fills(rec))
            sum += std::llabs(twice_area(f.points));
        EXPECT_GT(rec.count(DevOp::plot_fillpolygon), 30);
        EXPECT_EQ(sum, std::llabs(twice_area(border)));
    }
}

TEST(ZonesTiling, APaintDrawsOnlyTheCellsItsUpdateRectangleMeets)
{
    ZoneChart c;
    c.g->num_distn_levels = 6;
    c.g->view_normalized = 0;
    c.grid(9, 9, 0, 0, 1, 1, [](int i, int j) { return std::hypot(i - 4.2, j - 3.9); });
    c.prepare();
    c.g->in_paint = 1;
    c.g->update_rect = { 100, 100, 160, 140 };
    RecordingDevice rec(c.g);
    draw_zones_flat(c.g);
    std::vector<Fill> fills = recorded_fills(rec);
    long long drawn = 0, meeting = 0;
    for (const Fill& f : fills)
        drawn += std::llabs(twice_area(f.points));
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) {
            Box b = cell_box(c, i, j);
            if (b.x0 < 160 && b.x1 >= 100 && b.y0 < 140 && b.y1 >= 100)
                meeting += b.twice_area();
        }
    EXPECT_GT(meeting, 0);
    EXPECT_EQ(drawn, meeting);
    c.g->in_paint = 0;
}

TEST(ZonesBands, EveryPieceTakesTheStyleOfItsBand)
{
    const std::vector<double> levels = { 1.3, 4.7, 8.1, 11.6 };
    for (int method : { 0, 1 }) {
        SCOPED_TRACE(method ? "by cells" : "by contours");
        ZoneChart c;
        c.levels(levels);
        c.g->zone_method = method;
        // A plane: the traced contours are exact, so every piece lies in
        // one band of the true values.
        auto f = [](double x, double y) { return x + 2 * y; };
        c.grid(6, 6, 0, 0, 1, 1, [&](int i, int j) { return f(i, j); });
        ASSERT_EQ(c.level_values(), levels);
        c.prepare();
        RecordingDevice rec(c.g);
        draw_zones_flat(c.g);
        std::vector<Fill> fills = recorded_fills(rec);
        ASSERT_FALSE(fills.empty());
        POINT o = c.at(0, 0), e = c.at(5, 5);
        std::map<int, int> per_band;
        for (const Fill& fill : fills) {
            // The centre of the piece in data coordinates.
            double sx = 0, sy = 0;
            for (const POINT& p : fill.points)
                sx += p.x, sy += p.y;
            sx /= fill.points.size();
            sy /= fill.points.size();
            double x = 5.0 * (sx - o.x) / (e.x - o.x), y = 5.0 * (sy - o.y) / (e.y - o.y);
            double v = f(x, y);
            if (method == 1) {
                // A whole cell, coloured by the mean of its corners.
                int i = int(x), j = int(y);
                v = (f(i, j) + f(i + 1, j) + f(i, j + 1) + f(i + 1, j + 1)) / 4;
                EXPECT_TRUE(fill.rectangle);
            }
            int band = band_of(levels, v);
            per_band[band]++;
            EXPECT_EQ(fill.colour, c.band_fill(band)) << "at " << x << ", " << y;
        }
        // Cell means run from 1.5 to 13.5: by cells band 0 stays empty.
        EXPECT_EQ(per_band.size(), levels.size() + (method ? 0 : 1));
        expect_cells_tiled(c, 6, 6, fills);
    }
}

// One cell from corner values: corner 0 is (i+1, j), 1 (i+1, j+1),
// 2 (i, j+1), 3 (i, j).
struct CellCase {
    const char*         name;
    double              corner[4];
    std::vector<double> levels;
    std::vector<int>    sizes;   // points of the pieces, in drawing order
    std::vector<int>    bands;   // band of each piece
};

TEST(ZonesCell, PiecesOfOneCellInDrawingOrder)
{
    const CellCase cases[] = {
        { "corner_0_cut_off", { 9, 1, 1, 1 }, { 5 }, { 3, 5 }, { 1, 0 } },
        { "saddle", { 9, 1, 9, 1 }, { 5 }, { 3, 3, 6 }, { 1, 1, 0 } },
        { "three_strips", { 1, 9, 9, 1 }, { 3, 5, 7 }, { 4, 4, 4, 4 }, { 0, 1, 2, 3 } },
        { "no_contour", { 2, 3, 4, 2.5 }, { 5 }, { 4 }, { 0 } },
        { "nested_corner", { 9, 1, 1, 1 }, { 3, 5, 7 }, { 3, 4, 4, 5 }, { 3, 2, 1, 0 } },
    };
    for (const CellCase& k : cases) {
        SCOPED_TRACE(k.name);
        ZoneChart c;
        c.g->draw_mesh = 1;   // a 3D surface: pieces are filled as they are cut
        c.levels(k.levels);
        static const int di[4] = { 1, 1, 0, 0 }, dj[4] = { 0, 1, 1, 0 };
        c.grid(2, 2, 0, 0, 1, 1, [&](int i, int j) {
            for (int q = 0; q < 4; q++)
                if (di[q] == i && dj[q] == j)
                    return k.corner[q];
            return 0.0;
        });
        c.prepare();
        RecordingDevice rec(c.g);
        EXPECT_EQ(draw_cell_zones(c.g, 0, 0), 1);
        std::vector<Fill> fills = recorded_fills(rec);
        ASSERT_EQ(fills.size(), k.sizes.size()) << rec.dump();
        for (size_t n = 0; n < fills.size(); n++) {
            EXPECT_EQ(fills[n].points.size(), size_t(k.sizes[n])) << "piece " << n;
            EXPECT_EQ(fills[n].colour, c.band_fill(k.bands[n])) << "piece " << n;
        }
    }
}

TEST(ZonesCell, HoleCellsAndCellsOutsideTheWindowDrawNothing)
{
    ZoneChart c;
    c.g->draw_mesh = 1;
    c.grid(3, 3, 0, 0, 1, 1, [](int i, int j) { return i == 2 && j == 2 ? -999.0 : i + j; });
    c.prepare();
    RecordingDevice rec(c.g);
    EXPECT_EQ(draw_cell_zones(c.g, 1, 1), 0);
    EXPECT_EQ(draw_cell_zones(c.g, 2, 0), 0);
    EXPECT_EQ(draw_cell_zones(c.g, -1, 0), 0);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    EXPECT_EQ(draw_cell_zones(c.g, 0, 0), 1);
    EXPECT_GT(rec.count(DevOp::plot_fillpolygon), 0);
}

TEST(ZonesFill, FillOfMinusOneIsNeitherFilledNorOutlined)
{
    const int red = 0x0000FF;
    ZoneChart c;
    c.levels({ 2.5 });
    // Band 0 (below the level) takes the first style, band 1 the second.
    c.styles({ { -1, 0, 1, QEL3D_LPAT_SOLID }, { red, 0, 1, QEL3D_LPAT_SOLID } });
    c.grid(4, 4, 0, 0, 1, 1, [](int i, int j) { return double(i + j); });
    c.prepare();
    // Polygon pieces are outlined through a pen selected into the context:
    // record while forwarding so that the outlines reach the picture.
    zonetest::Picture pic(c, 400, 400);
    c.prepare();
    RecordingDevice rec(c.g, RecordingDevice::Forward);
    draw_zones_flat(c.g);
    ASSERT_GT(rec.count(DevOp::setsolidfill), 0);
    for (const DeviceCall& call : rec.calls(DevOp::setsolidfill))
        EXPECT_EQ(call.ints[0], red);
    // Only the pieces above the level: their outlines are the only lines.
    long long filled = 0;
    for (const Fill& f : recorded_fills(rec))
        filled += std::llabs(twice_area(f.points));
    Box all = { c.at(0, 0).x, c.at(3, 3).y, c.at(3, 3).x, c.at(0, 0).y };
    EXPECT_GT(filled, all.twice_area() / 4);
    EXPECT_LT(filled, all.twice_area() * 3 / 4);
    // The corner at the lowest values keeps the background.
    POINT low = { c.at(0, 0).x + 5, c.at(0, 0).y - 5 };
    POINT high = { c.at(3, 3).x - 5, c.at(3, 3).y + 5 };
    EXPECT_NE(pic.pixel(low), COLORREF(red));
    EXPECT_EQ(pic.pixel(high), COLORREF(red));
}

TEST(ZonesFill, WithoutStylesNothingIsFilled)
{
    ZoneChart c;
    c.grid(4, 4, 0, 0, 1, 1, [](int i, int j) { return double(i * j); });
    free_contour_styles(c.g->contour_styles);
    c.g->contour_styles = nullptr;
    c.g->contour_style_count = 0;
    c.prepare();
    RecordingDevice rec(c.g);
    draw_zones_flat(c.g);
    draw_zones_projected(c.g);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}

TEST(ZonesBatches, EachBandsFillIsSetOncePerHundredPieces)
{
    ZoneChart c;
    c.g->num_distn_levels = 3;
    c.g->zone_method = 1;
    // 30 x 30 cells of one value: 900 rectangles of one band.
    c.grid(31, 31, 0, 0, 1, 1, [](int, int) { return 0.25; });
    c.g->contour_low = 0, c.g->contour_high = 1;
    free_contour_state(c.g);
    compute_levels(c.g);
    trace_contours(c.g);
    c.prepare();
    RecordingDevice rec(c.g);
    draw_zones_flat(c.g);
    EXPECT_EQ(rec.count(DevOp::plot_fillrectangle), 900);
    EXPECT_EQ(rec.count(DevOp::setsolidfill), 9);
}

}  // namespace
