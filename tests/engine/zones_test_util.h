// zones_test_util.h - charts for the zone and contour drawing tests: a view
// graph with chosen levels and styles, the band arithmetic the drawing must
// agree with, and a 32-bit picture to draw into.
#pragma once

#include "common/temp_path.h"
#include "view_test_util.h"

#include "core/contour.h"
#include "core/graph_ops.h"
#include "core/win_device.h"
#include "render/graph_area.h"
#include "render/point_cache.h"
#include "render/zones.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace zonetest {

// Twice the signed area of a closed polygon (shoelace), exact.
inline long long twice_area(const std::vector<POINT>& p)
{
    long long s = 0;
    for (size_t k = 0; k < p.size(); k++) {
        const POINT& a = p[k];
        const POINT& b = p[(k + 1) % p.size()];
        s += (long long)a.x * b.y - (long long)b.x * a.y;
    }
    return s;
}

// Band of a value among ascending levels: how many levels lie below it.
inline int band_of(const std::vector<double>& levels, double v)
{
    int n = 0;
    while (n < (int)levels.size() && levels[n] < v)
        n++;
    return n;
}

struct ZoneChart : viewtest::ViewGraph {
    explicit ZoneChart(Qel3dRect area = { 0, 0, 400, 400 }) : ViewGraph(area)
    {
        g->draw_mesh = 0;
        g->draw_zones = 1;
    }
    // Levels from a table (set before the data).
    void levels(std::vector<double> v)
    {
        Qel3dDistnTable t = { (int)v.size(), v.data() };
        Qel3dSetValues(g, DISTN_TABLE, &t, DISTN_METHOD, 1, 0);
    }
    // Replaces the contour styles by a list of the given ones.
    void styles(std::vector<Qel3dContourStyle> v)
    {
        std::vector<Qel3dContourStyle*> list;
        for (Qel3dContourStyle& s : v)
            list.push_back(&s);
        list.push_back(nullptr);
        set_contour_styles(g, list.data());
    }
    std::vector<double> level_values() const
    {
        return std::vector<double>(g->contour.levels, g->contour.levels + g->contour.level_count);
    }
    // The fill colour the drawing must use for a band.
    int band_fill(int band) const
    {
        int k = contour_style_index(band, g->contour.level_count, g->contour_style_count);
        return g->contour_styles[k]->fill_color;
    }
    // What a graph-area drawing does first: the cache and projected contours.
    void prepare()
    {
        g->draw_mode = make_draw_mode(g);
        prepare_redraw(g);
    }
    // The projected corner (i, j) of the grid.
    POINT at(int i, int j) const
    {
        const Qel3dCachedPoint& p = g->point_cache[i][j];
        return POINT{ p.x, p.y };
    }
};

// A 32-bit picture selected into the chart's context while it lives.
struct Picture {
    Qel3dGraph* g;
    HDC         dc;
    HBITMAP     bitmap;
    HGDIOBJ     old;
    Picture(ZoneChart& chart, int width, int height) : g(chart.g), dc(chart.dc)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        g->width = width;
        g->height = height;
        setup_dc(g, dc);
    }
    ~Picture()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    COLORREF pixel(POINT p) const { return GetPixel(dc, p.x, p.y) & 0xFFFFFF; }
    bool save(const std::string& name) const
    {
        std::string path = test_temp_path(name);
        return platform_save_dc_png(dc, path.c_str());
    }
};

}  // namespace zonetest
