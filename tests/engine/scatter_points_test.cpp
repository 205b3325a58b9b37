// scatter_points_test.cpp - drawing scatter points: data styles per series,
// holes and out-of-range points, drop lines and their order, the
// farthest-first order in 3D, flat point and grid data, symbol sizes in the
// device's coordinate scale, and the pixels of a whole graph area.
#include "recording_device.h"
#include "view_test_util.h"

#include "platform/gdi_canvas.h"
#include "render/graph_area.h"
#include "render/legend_size.h"
#include "render/point_cache.h"
#include "render/scatter.h"
#include "render/surface_traversal.h"
#include "render/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

using viewtest::ViewGraph;

constexpr double kHole = -999;

// A scatter chart (TYPE 2) of point data; flat or 3D.
struct ScatterGraph : ViewGraph {
    explicit ScatterGraph(bool flat, Qel3dRect area = { 0, 0, 400, 300 }) : ViewGraph(area)
    {
        g->type = 2;
        if (flat) {
            g->draw_mesh = 0;
            g->draw_shaded = 0;
            g->draw_contours = 1;
        }
    }
    // nseries series of npoints points each, point (s, k) at f(s, k).
    void points(int nseries, int npoints, Qel3dTriple (*f)(int, int))
    {
        Qel3dData* d = Qel3dDataCreatePoint(nseries, npoints, kHole, 1);
        for (int s = 0; s < nseries; s++)
            for (int k = 0; k < npoints; k++)
                d->point.series[s].points[k] = f(s, k);
        take(d);
    }
    // Gives the graph its own data styles (copied by the setter).
    void styles(std::vector<Qel3dDataStyle> list)
    {
        std::vector<Qel3dDataStyle*> ptrs;
        for (Qel3dDataStyle& s : list)
            ptrs.push_back(&s);
        ptrs.push_back(nullptr);
        Qel3dSetValues(g, DATA_STYLES, ptrs.data(), 0);
    }
    // What a graph-area drawing prepares before the data: eye code, cache.
    void prepare()
    {
        g->draw_mode = make_draw_mode(g);
        prepare_redraw(g);
        ASSERT_TRUE(g->point_cache);
    }
    Qel3dCachedPoint& entry(int row, int k) { return g->point_cache[row][k]; }
};

Qel3dTriple spread(int s, int k) { return { 1.0 * k + 0.5 * s, 2.0 * s - 0.3 * k, 0.7 * k - s }; }

// Boxes make the centre easy to read back: fillrectangle(x - a/2, y - a/2).
Qel3dDataStyle box_style(int color, int size = 6)
{
    return { QEL3D_LPAT_SOLID, 0x000000, 1, QEL3D_SYMBOL_BOX, color, size };
}

// Centres of the boxes drawn, in order.
std::vector<std::pair<int, int>> box_centres(const RecordingDevice& rec, int size = 6)
{
    std::vector<std::pair<int, int>> out;
    for (const DeviceCall& c : rec.calls(DevOp::plot_fillrectangle))
        out.push_back({ c.ints[0] + size / 2, c.ints[1] + size / 2 });
    return out;
}

// The fill colours set before each symbol, in order.
std::vector<int> fill_colours(const RecordingDevice& rec)
{
    std::vector<int> out;
    for (const DeviceCall& c : rec.calls(DevOp::setsolidfill))
        out.push_back(c.ints[0]);
    return out;
}

// {==== flat point data

TEST(ScatterFlat, EachSeriesTakesItsStyleAndHolesAndOutOfRangePointsAreSkipped)
{
    ScatterGraph v(true);
    v.g->xmax = 2.2, v.g->xmax_use_default = 0;   // series 1 point 2 (x 2.5) lies beyond
    v.g->draw_drop_lines = 1;                     // never drawn on a flat chart
    v.points(2, 3, [](int s, int k) {
        Qel3dTriple t = spread(s, k);
        if (s == 1 && k == 1)
            t.z = kHole;
        return t;
    });
    v.styles({ box_style(0x0000FF), box_style(0x00FF00) });
    v.prepare();
    ASSERT_TRUE(v.entry(1, 2).out_of_range);
    RecordingDevice rec(v.g);
    draw_scatter_flat(v.g);
    EXPECT_EQ(fill_colours(rec), (std::vector<int>{ 0x0000FF, 0x0000FF, 0x0000FF, 0x00FF00 }));
    std::vector<std::pair<int, int>> want;
    for (auto [s, k] : { std::pair{ 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 } })
        want.push_back({ v.entry(s, k).x, v.entry(s, k).y });
    EXPECT_EQ(box_centres(rec), want);
    EXPECT_EQ(rec.count(DevOp::plot_drawline), 0) << rec.dump();
    for (int k = 0; k < 3; k++)
        EXPECT_TRUE(v.entry(0, k).drawn) << k;
    EXPECT_TRUE(v.entry(1, 0).drawn);
    EXPECT_FALSE(v.entry(1, 1).drawn);
    EXPECT_FALSE(v.entry(1, 2).drawn);

    rec.clear();
    draw_scatter_flat(v.g);   // drawn points are not drawn again
    EXPECT_EQ(rec.count(DevOp::plot_fillrectangle), 0);
}

TEST(ScatterFlat, SeriesWithoutAStyleTakeTheDefaultOfTheirPositionModuloEight)
{
    ScatterGraph v(true);
    v.points(10, 1, [](int s, int) { return Qel3dTriple{ 1.0 * s, 0.5 * s, 0.1 * s }; });
    const Qel3dDataStyle* defaults = v.g->data_styles.defaults;
    ASSERT_NE(defaults, nullptr);
    // The list the graph grew for its ten series.
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(series_data_style(v.g, i)->symbol_color, defaults[i % 8].symbol_color) << i;
    v.prepare();
    RecordingDevice rec(v.g);
    draw_points_flat(v.g);
    std::vector<int> want;
    for (int i = 0; i < 10; i++)
        if (defaults[i % 8].symbol_size > 0 && defaults[i % 8].symbol_shape != 1)
            want.push_back(defaults[i % 8].symbol_color);
    EXPECT_EQ(fill_colours(rec), want);
}

TEST(ScatterFlat, StyleIndexesPastTheListOrNegativeFallBackToTheDefaults)
{
    ScatterGraph v(true);
    v.points(1, 1, spread);
    v.styles({ box_style(0x123456), box_style(0x654321) });
    ASSERT_EQ(v.g->data_styles.count, 2);
    const Qel3dDataStyle* defaults = v.g->data_styles.defaults;
    EXPECT_EQ(series_data_style(v.g, 0)->symbol_color, 0x123456);
    EXPECT_EQ(series_data_style(v.g, 1)->symbol_color, 0x654321);
    struct Case { int index, row; };
    for (const Case& c : { Case{ 2, 2 }, Case{ 9, 1 }, Case{ 17, 1 }, Case{ INT_MAX, INT_MAX % 8 },
                           Case{ -1, 0 }, Case{ INT_MIN, 0 } })
        EXPECT_EQ(series_data_style(v.g, c.index), &defaults[c.row]) << c.index;
}

// }====
// {==== one point: symbol sizes and the drawn mark

TEST(ScatterPoint, SymbolSizeIsScaledByTheCoordinateScale)
{
    ScatterGraph v(true);
    v.points(1, 1, spread);
    v.prepare();
    Qel3dCachedPoint e = { 1000, 2000, 0, 0, 0 };
    struct Case { int scale, size, want; };
    const Case cases[] = {
        { 1, 6, 6 },
        { 3, 6, 18 },
        { 10, 7, 70 },
        { 4, INT_MAX, QEL3D_SYMBOL_MAX_SIZE },   // no wrap into a negative size
        { 0, 5, 5 },                              // a scale below 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " size " << c.size);
        RecordingDevice rec(v.g);
        qel3d_ops.coordinate_scale = c.scale;   // put back by the recorder
        Qel3dDataStyle s = box_style(0xFF, c.size);
        e.drawn = 0;
        draw_point(v.g, &s, &e, 0, 0);
        ASSERT_EQ(rec.count(DevOp::plot_fillrectangle), 1);
        const DeviceCall* r = rec.first(DevOp::plot_fillrectangle);
        EXPECT_EQ(r->ints[2], c.want);
        EXPECT_EQ(r->ints[3], c.want);
        EXPECT_EQ(r->ints[0], 1000 - c.want / 2);
        EXPECT_TRUE(e.drawn);
    }
}

TEST(ScatterPoint, NoSymbolStillMarksThePointDrawn)
{
    ScatterGraph v(true);
    v.points(1, 1, spread);
    v.prepare();
    struct Case { int shape, size; };
    const Case cases[] = {
        { QEL3D_SYMBOL_NONE, 7 }, { QEL3D_SYMBOL_BOX, 0 }, { QEL3D_SYMBOL_BOX, -5 },
        { QEL3D_SYMBOL_DOT, INT_MIN }, { 0, 7 }, { 17, 7 }, { -3, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " size " << c.size);
        RecordingDevice rec(v.g);
        Qel3dDataStyle s = { QEL3D_LPAT_SOLID, 0, 1, c.shape, 0xFF, c.size };
        Qel3dCachedPoint e = { 50, 60, 0, 0, 0 };
        draw_point(v.g, &s, &e, 0, 0);
        for (DevOp op : { DevOp::plot_fillrectangle, DevOp::plot_fillarc, DevOp::plot_fillpolygon,
                          DevOp::plot_drawline, DevOp::plot_drawarc, DevOp::plot_drawrectangle })
            EXPECT_EQ(rec.count(op), 0) << rec.dump();
        EXPECT_TRUE(e.drawn);
    }
}

// }====
// {==== drop lines

// A 3D scatter chart whose data reaches below and above ZORIGIN.
struct DropGraph : ScatterGraph {
    DropGraph() : ScatterGraph(false)
    {
        g->draw_drop_lines = 1;
        points(1, 3, [](int, int k) { return Qel3dTriple{ 1.0 * k, 2.0 - k, 2.0 * k - 1 }; });
        g->zorigin = 0.25;
        update();
        prepare();
    }
};

TEST(ScatterDropLine, RunsFromThePointToItsFootAtZOrigin)
{
    DropGraph v;
    Qel3dDataStyle s = { QEL3D_LPAT_SHORTDASH, 0x00AA00, 2, QEL3D_SYMBOL_NONE, 0, 0 };
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        RecordingDevice rec(v.g);
        Qel3dCachedPoint& e = v.entry(0, k);
        const Qel3dTriple& t = v.data->point.series[0].points[k];
        draw_point(v.g, &s, &e, t.x, t.y);
        ASSERT_EQ(rec.count(DevOp::plot_drawline), 1) << rec.dump();
        POINT foot = project_to_device(&v.g->data_to_device, t.x, t.y, 0.25);
        EXPECT_EQ(rec.first(DevOp::plot_drawline)->ints,
                  (std::vector<int>{ e.x, e.y, foot.x, foot.y }));
        // The line's own style: its colour, width and dashes before the line.
        int line = rec.find(DevOp::plot_drawline);
        int colour = rec.find(DevOp::setlinecolor);
        ASSERT_GE(colour, 0);
        EXPECT_LT(colour, line);
        EXPECT_EQ(rec.calls()[colour].ints[0], 0x00AA00);
        const DeviceCall* attrs = rec.last(DevOp::setlineattributes);
        ASSERT_NE(attrs, nullptr);
        EXPECT_EQ(attrs->ints[0], 2);
        EXPECT_EQ(attrs->ints[1], 2);   // dashed
        EXPECT_EQ(rec.count(DevOp::setdashes), 1);
    }
}

TEST(ScatterDropLine, AHoleDropsToZMin)
{
    DropGraph v;
    Qel3dDataStyle s = { QEL3D_LPAT_SOLID, 0, 1, QEL3D_SYMBOL_NONE, 0, 0 };
    Qel3dCachedPoint e = { 120, 80, 0, 1, 0 };
    RecordingDevice rec(v.g);
    draw_point(v.g, &s, &e, 1.5, 0.5);
    POINT foot = project_to_device(&v.g->data_to_device, 1.5, 0.5, v.g->zmin);
    ASSERT_EQ(rec.count(DevOp::plot_drawline), 1);
    EXPECT_EQ(rec.first(DevOp::plot_drawline)->ints, (std::vector<int>{ 120, 80, foot.x, foot.y }));
}

TEST(ScatterDropLine, NoneWithoutTheFlagAnInvisibleLineOrOnAFlatChart)
{
    struct Case { const char* what; int flag, pattern, width; bool flat; };
    const Case cases[] = {
        { "flag off", 0, QEL3D_LPAT_SOLID, 1, false },
        { "pattern none", 1, QEL3D_LPAT_NONE, 1, false },
        { "width 0", 1, QEL3D_LPAT_SOLID, 0, false },
        { "negative width", 1, QEL3D_LPAT_SOLID, -4, false },
        { "flat chart", 1, QEL3D_LPAT_SOLID, 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropGraph v;
        v.g->draw_drop_lines = c.flag;
        if (c.flat) {
            v.g->draw_mesh = v.g->draw_shaded = 0;
            v.g->draw_contours = 1;
        }
        Qel3dDataStyle s = { c.pattern, 0, c.width, QEL3D_SYMBOL_BOX, 0xFF, 5 };
        RecordingDevice rec(v.g);
        draw_point(v.g, &s, &v.entry(0, 1), 1, 1);
        EXPECT_EQ(rec.count(DevOp::plot_drawline), 0) << rec.dump();
        EXPECT_EQ(rec.count(DevOp::plot_fillrectangle), 1);
    }
}

TEST(ScatterDropLine, SeenFromBelowOverTheDataTheLineCoversTheSymbol)
{
    struct Case { int eye_code; bool line_last; };
    const Case cases[] = {
        { 0x20, true }, { 0x21, true }, { 0x22, true }, { 0x24, true }, { 0x28, true },
        { 0x25, false }, { 0x2A, false }, { 0x10, false }, { 0x11, false }, { 0x15, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye code " << std::hex << c.eye_code);
        DropGraph v;
        v.g->eye_code = c.eye_code;
        Qel3dDataStyle s = { QEL3D_LPAT_SOLID, 0, 1, QEL3D_SYMBOL_BOX, 0xFF, 5 };
        RecordingDevice rec(v.g);
        draw_point(v.g, &s, &v.entry(0, 1), 1, 1);
        int line = rec.find(DevOp::plot_drawline), symbol = rec.find(DevOp::plot_fillrectangle);
        ASSERT_GE(line, 0);
        ASSERT_GE(symbol, 0);
        EXPECT_EQ(line > symbol, c.line_last);
    }
}

// }====
// {==== 3D order

TEST(Scatter3d, PointsAreDrawnFromTheFarthestToTheNearest)
{
    ScatterGraph v(false);
    v.g->xrotation = 70, v.g->zrotation = 35;
    v.points(3, 6, [](int s, int k) {
        return Qel3dTriple{ std::cos(k + 2.0 * s) * (k + 1), std::sin(k * 1.3 + s) * 3, 0.4 * k + s };
    });
    v.styles({ box_style(1), box_style(2), box_style(3) });
    v.update();
    v.prepare();
    Qel3dPoint eye;
    transform_point(&v.g->norm_inv, &v.g->eye, &eye);
    // Each drawn box back to its point, by its centre and colour.
    std::map<std::pair<int, int>, double> distance;
    std::map<std::pair<int, int>, int> series_at;
    for (int s = 0; s < 3; s++)
        for (int k = 0; k < 6; k++) {
            const Qel3dTriple& t = v.data->point.series[s].points[k];
            auto key = std::pair{ v.entry(s, k).x, v.entry(s, k).y };
            ASSERT_FALSE(distance.count(key)) << "two points on one pixel";
            distance[key] = std::hypot(t.x - eye.x, t.y - eye.y, t.z - eye.z);
            series_at[key] = s + 1;
        }
    RecordingDevice rec(v.g);
    draw_scatter_3d(v.g);
    std::vector<std::pair<int, int>> drawn = box_centres(rec);
    std::vector<int> colours = fill_colours(rec);
    ASSERT_EQ(drawn.size(), 18u);
    double last = 1e300;
    for (size_t n = 0; n < drawn.size(); n++) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(distance.count(drawn[n]));
        EXPECT_LE(distance[drawn[n]], last + 1e-9);
        last = distance[drawn[n]];
        EXPECT_EQ(colours[n], series_at[drawn[n]]);   // each series keeps its style
    }
}

TEST(Scatter3d, HolesAndPointsOutOfRangeAreSkipped)
{
    ScatterGraph v(false);
    v.points(1, 5, [](int, int k) {
        return Qel3dTriple{ 1.0 * k, 1.0 * k, k == 1 ? kHole : 0.5 * k };
    });
    v.g->xmax = 3.5, v.g->xmax_use_default = 0;   // x 4 lies beyond
    v.styles({ box_style(5) });
    v.update();
    v.prepare();
    RecordingDevice rec(v.g);
    draw_scatter_3d(v.g);
    std::vector<std::pair<int, int>> want;
    for (int k : { 0, 2, 3 })
        want.push_back({ v.entry(0, k).x, v.entry(0, k).y });
    std::vector<std::pair<int, int>> got = box_centres(rec);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST(Scatter3d, ACacheThatNoLongerFitsTheDataDrawsNothing)
{
    ScatterGraph v(false);
    v.points(2, 4, spread);
    v.prepare();
    // The caller grows a series in place after the cache was made.
    ASSERT_EQ(Qel3dDataSetSeriesSize(&v.data->point.series[1], 40), 1);
    RecordingDevice rec(v.g);
    draw_scatter_3d(v.g);
    draw_scatter_flat(v.g);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}

TEST(Scatter3d, GridDataAsScatterDrawsOneSymbolPerGridPoint)
{
    ScatterGraph v(false);
    v.grid(4, 3, 0, 0, 1, 1, [](int i, int j) { return i == 2 && j == 1 ? kHole : 0.5 * i + j; });
    v.styles({ box_style(0x0A0B0C) });
    v.prepare();
    RecordingDevice rec(v.g);
    draw_grid_data(v.g);
    std::vector<std::pair<int, int>> got = box_centres(rec), want;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 3; j++)
            if (!(i == 2 && j == 1))
                want.push_back({ v.entry(i, j).x, v.entry(i, j).y });
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    for (int c : fill_colours(rec))
        EXPECT_EQ(c, 0x0A0B0C);
}

// }====
// {==== flat grid data

TEST(ScatterFlatGrid, VisibleGridPointsColumnByColumnWithTheFirstStyle)
{
    ScatterGraph v(true);
    v.g->xmin = 1, v.g->xmin_use_default = 0;   // the window starts at column 1
    v.grid(4, 3, 0, 0, 1, 1, [](int i, int j) { return i == 2 && j == 0 ? kHole : 1.0 * i - j; });
    v.styles({ box_style(0x00FFFF), box_style(0xFF0000) });
    ASSERT_EQ(v.g->first_x_index, 1);
    v.prepare();
    RecordingDevice rec(v.g);
    draw_scatter_flat(v.g);
    std::vector<std::pair<int, int>> want;
    for (int i = 1; i < 4; i++)
        for (int j = 0; j < 3; j++)
            if (!(i == 2 && j == 0))
                want.push_back({ v.entry(i, j).x, v.entry(i, j).y });
    EXPECT_EQ(box_centres(rec), want);
    for (int c : fill_colours(rec))
        EXPECT_EQ(c, 0x00FFFF);
    EXPECT_FALSE(v.entry(0, 0).drawn);
    EXPECT_FALSE(v.entry(2, 0).drawn);
}

// }====
// {==== pixels of the whole graph area

TEST(ScatterPixels, EverySymbolShowsInItsSeriesColourInFlatAnd3D)
{
    for (bool flat : { true, false }) {
        SCOPED_TRACE(flat ? "flat" : "3D");
        GdiCanvas canvas(400, 300);
        ScatterGraph v(flat);
        v.g->dc = canvas.dc;
        v.g->draw_drop_lines = 1;
        v.points(2, 3, [](int s, int k) {
            return Qel3dTriple{ 1.0 + 2.0 * k, 1.0 + 3.0 * s, 1.0 * (k + s) };
        });
        v.styles({ box_style(0x0000FF, 9), box_style(0x00FF00, 9) });
        // Axis ranges wider than the data keep the symbols off the frame.
        v.g->xmin = 0, v.g->xmax = 6, v.g->ymin = 0, v.g->ymax = 5, v.g->zmin = -1, v.g->zmax = 4;
        v.g->xmin_use_default = v.g->xmax_use_default = v.g->ymin_use_default = 0;
        v.g->ymax_use_default = v.g->zmin_use_default = v.g->zmax_use_default = 0;
        v.update();
        draw_graph_area(v.g);
        ASSERT_TRUE(v.g->point_cache);
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < 3; k++) {
                SCOPED_TRACE(testing::Message() << s << "," << k);
                const Qel3dCachedPoint& e = v.entry(s, k);
                EXPECT_TRUE(e.drawn);
                COLORREF want = s == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0);
                // The centre and the box's corners; boxes of 9 reach 4 out.
                for (auto [dx, dy] : { std::pair{ 0, 0 }, { -4, -4 }, { 4, 4 }, { -4, 4 } })
                    EXPECT_EQ(canvas.at(e.x + dx, e.y + dy), want) << dx << "," << dy;
                EXPECT_NE(canvas.at(e.x + 6, e.y - 6), want);
            }
    }
}

// }====
// {==== layout

TEST(ScatterLayout, ALegendOfSeriesWithoutStringsTakesNoRoom)
{
    // No series has a legend string, so the legend has no entry to lay out;
    // an anchored legend once divided by its zero rows here.
    for (int anchor : { 0, 1, 2, 4, 8 }) {
        SCOPED_TRACE(testing::Message() << "anchor " << anchor);
        ScatterGraph v(false);
        v.g->legend_anchor = anchor;
        v.g->legend_show = 1;
        v.points(3, 4, spread);
        int line_height = -1, width = -1, height = -1;
        measure_legend(v.g, &line_height, &width, &height);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

// }====

}  // namespace
