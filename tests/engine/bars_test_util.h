// bars_test_util.h - bar charts for the bar tests: a graph of TYPE 1 over a
// small grid with its view and redraw structures prepared, chosen levels
// and styles, the fill polygons a drawing asked for, and a 32-bit picture
// to draw into.
#pragma once

#include "recording_device.h"
#include "view_test_util.h"
#include "zones_test_util.h"

#include "core/contour.h"
#include "render/bars.h"
#include "render/point_cache.h"
#include "render/surface_traversal.h"
#include "render/view.h"

#include <functional>
#include <vector>

namespace bartest {

constexpr int kW = 400, kH = 300;
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct BarChart : viewtest::ViewGraph {
    HBITMAP bm = CreateBitmap(kW, kH, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);

    BarChart() : ViewGraph({ 0, 0, kW, kH })
    {
        g->type = 1;
        g->draw_mesh = 0, g->draw_shaded = 1;
        clear();
    }
    ~BarChart()
    {
        free_point_structures(g);
        SelectObject(dc, old);
        DeleteObject(bm);
    }
    BarChart(const BarChart&) = delete;
    BarChart& operator=(const BarChart&) = delete;

    void clear()
    {
        RECT r = { 0, 0, kW, kH };
        HBRUSH b = CreateSolidBrush(kWhite);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    // An nx x ny grid with unit steps from (0, 0) and values f(i, j), ready
    // to draw (view, cache, eye cell).
    void bars(int nx, int ny, const std::function<double(int, int)>& f)
    {
        grid(nx, ny, 0, 0, 1, 1, f);
        prepare();
    }
    // Levels from a table; call before bars().
    void levels(std::vector<double> v)
    {
        Qel3dDistnTable t = { (int)v.size(), v.data() };
        Qel3dSetValues(g, DISTN_TABLE, &t, DISTN_METHOD, 1, 0);
    }
    // Resources changed after bars(): ranges, view and cache again.
    void prepare()
    {
        update();
        g->draw_mode = make_draw_mode(g);
        prepare_redraw(g);
    }
    // The whole bar chart in eye order, onto a white picture.
    void draw()
    {
        clear();
        prepare();
        draw_grid_data(g);
    }
    // The band fill colour the drawing must use.
    int band_fill(int band) const
    {
        int k = contour_style_index(band, g->contour.level_count, g->contour_style_count);
        return g->contour_styles[k]->fill_color;
    }
    Qel3dBarRing ring(int i, int j, double z) const
    {
        Qel3dBarBox box;
        bar_box(g, i, j, &box);
        return project_box_corners(g, &box, z);
    }
    // Centre of the projected top of bar (i, j) at height z.
    POINT top_centre(int i, int j, double z) const
    {
        Qel3dBarBox box;
        bar_box(g, i, j, &box);
        return project_to_device(&g->data_to_device, (box.xmin + box.xmax) / 2,
                                 (box.ymin + box.ymax) / 2, z);
    }
    COLORREF at(POINT p) const { return GetPixel(dc, p.x, p.y); }
};

// The polygons of every plot_fillpolygon call, and the fill colour in force
// for each (the last setsolidfill or setfillcolor before it).
struct Fill {
    std::vector<POINT> points;
    int                color;
};
inline std::vector<Fill> fills(const RecordingDevice& rec)
{
    std::vector<Fill> out;
    int color = -2;
    for (const DeviceCall& c : rec.calls()) {
        if (c.op == DevOp::setsolidfill || c.op == DevOp::setfillcolor)
            color = c.ints[0];
        else if (c.op == DevOp::plot_fillpolygon)
            out.push_back({ c.absolute_points(), color });
    }
    return out;
}

// The four corners of a projected ring as a polygon.
inline std::vector<POINT> quad(const POINT* p) { return { p[0], p[1], p[2], p[3] }; }
// Side face k of the box between rings lower and upper, as draw_bar_face
// builds it.
inline std::vector<POINT> side(const Qel3dBarRing& lower, const Qel3dBarRing& upper, int k)
{
    int a = kBarFaceCorners[k][0], b = kBarFaceCorners[k][1];
    return { lower.p[a], lower.p[b], upper.p[b], upper.p[a] };
}

// Twice the signed area of a closed polygon on the screen (y downward):
// positive when it runs clockwise.
using zonetest::twice_area;

inline bool same(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); k++)
        if (a[k].x != b[k].x || a[k].y != b[k].y)
            return false;
    return true;
}

}  // namespace bartest
