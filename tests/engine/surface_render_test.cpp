// surface_render_test.cpp - surfaces drawn through the standard device into
// a bitmap: colours by facing, holes, and lines hidden behind the surface.
#include "view_test_util.h"

#include "render/point_cache.h"
#include "render/surface_cells.h"
#include "render/surface_traversal.h"
#include "render/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kW = 400, kH = 300;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A graph drawing into a kW x kH 32-bit bitmap, white to start with.
struct Canvas : viewtest::ViewGraph {
    HBITMAP bm = CreateBitmap(kW, kH, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);

    Canvas() : ViewGraph({ 0, 0, kW, kH })
    {
        clear();
        g->draw_mesh = 0, g->draw_shaded = 1;
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
    }
    void clear()
    {
        RECT r = { 0, 0, kW, kH };
        HBRUSH b = CreateSolidBrush(kWhite);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    // Sets the grid and draws the surface alone (no cube, no axes).
    void draw(int nx, int ny, const std::function<double(int, int)>& f)
    {
        grid(nx, ny, 0, 0, 1, 1, f);
        redraw();
    }
    void redraw()
    {
        update();
        clear();
        prepare_redraw(g);
        draw_grid_data(g);
    }
    COLORREF at(POINT p) const { return GetPixel(dc, p.x, p.y); }
    // 1 when every pixel of the 3 x 3 block around p has colour c.
    bool block_is(POINT p, COLORREF c) const
    {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (GetPixel(dc, p.x + dx, p.y + dy) != c)
                    return false;
        return true;
    }
    POINT project(double x, double y, double z) const
    {
        return project_to_device(&g->data_to_device, x, y, z);
    }
};

COLORREF as_colorref(int bgr) { return COLORREF(bgr); }   // both are 0x00BBGGRR

}  // namespace

TEST(SurfaceRender, ShadedSurfaceTakesTopColourAboveAndBottomColourBelow)
{
    // A height field seen from above shows only its top; turned below the
    // XY plane the same surface shows its underside. The surface is level,
    // so that every cell stays large enough to hold its centre pixel.
    struct Case { double xrotation; int want; const char* what; };
    const int top = 0x3050D0, bottom = 0x20A040;
    const Case cases[] = { { 45, top, "default view" }, { -45, bottom, "from below" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas v;
        v.g->surface_top_color = top, v.g->surface_bottom_color = bottom;
        v.g->xrotation = c.xrotation;
        v.draw(20, 20, [](int, int) { return 5.0; });
        int checked = 0;
        for (int i = 0; i < 19; i++)
            for (int j = 0; j < 19; j++) {
                POINT p = cell_centre_point(v.g, i, j);
                ASSERT_EQ(v.at(p), as_colorref(c.want)) << "cell " << i << "," << j;
                checked++;
            }
        EXPECT_EQ(checked, 19 * 19);
        EXPECT_EQ(GetPixel(v.dc, 1, 1), kWhite);   // the corner stays background
    }
}

TEST(SurfaceRender, HoledCellsLeaveTheBackgroundVisible)
{
    Canvas v;
    auto f = [](int i, int j) { return i == 10 && j == 10 ? -999.0 : 0.1 * i + 0.05 * j; };
    v.draw(20, 20, f);
    // The four cells around the hole are not drawn: where the surface
    // would be, the background shows.
    EXPECT_TRUE(v.block_is(v.project(10, 10, f(10, 9)), kWhite));
    EXPECT_TRUE(v.block_is(v.project(9.6, 10.4, f(10, 9)), kWhite));
    EXPECT_EQ(v.at(cell_centre_point(v.g, 5, 5)), as_colorref(v.g->surface_top_color));
    EXPECT_EQ(v.at(cell_centre_point(v.g, 11, 11)), as_colorref(v.g->surface_top_color));
}

TEST(SurfaceRender, HiddenLineMeshHidesTheLinesBehindARidge)
{
    // A tall ridge along X at Y index 10. Only X mesh lines are shown, so
    // the near slope carries lines at its top and its base alone, and the
    // line just behind the ridge's base projects into its bare middle.
    for (int hidden = 1; hidden >= 0; hidden--) {
        SCOPED_TRACE(hidden ? "lines shown" : "lines hidden");
        Canvas v;
        v.g->draw_mesh = 1, v.g->draw_shaded = 0, v.g->draw_hidden_lines = hidden;
        v.g->ymesh_show = 0;
        auto f = [](int, int j) { return j == 10 ? 3.0 : 0.0; };
        v.draw(20, 20, f);
        // Behind is the side of the ridge away from the eye.
        int jb = v.g->eye.y > 0 ? 9 : 11;
        int behind = 0, shown = 0;
        for (int i = 4; i < 15; i++) {
            POINT a = v.project(i, jb, 0), b = v.project(i + 1, jb, 0);
            POINT mid = { (a.x + b.x) / 2, (a.y + b.y) / 2 };
            behind += v.block_is(mid, kWhite);
            shown += !v.block_is(mid, kWhite);
        }
        if (hidden) {
            EXPECT_EQ(shown, 11) << "the back line is drawn when nothing hides it";
        } else {
            EXPECT_EQ(behind, 11) << "the ridge hides the line behind it";
        }
        // The ridge's own top line shows either way.
        POINT a = v.project(9, 10, 3), b = v.project(10, 10, 3);
        EXPECT_FALSE(v.block_is({ (a.x + b.x) / 2, (a.y + b.y) / 2 }, kWhite));
    }
}

TEST(SurfaceRender, SolidSurfaceHangsWallsInItsHoles)
{
    Canvas v;
    v.g->solid_surface = 1;
    const int bottom = 0x204080;
    v.g->surface_bottom_color = bottom;
    auto f = [](int i, int j) { return i >= 8 && i <= 11 && j >= 8 && j <= 11 ? -999.0 : 1.0; };
    v.draw(20, 20, f);
    // Through the opening (grid lines 7 to 12) the far walls show in the
    // bottom colour; the surface around it keeps its top colour.
    int x0 = kW, y0 = kH, x1 = 0, y1 = 0;
    for (int x : { 7, 12 })
        for (int y : { 7, 12 })
            for (double z : { 0.0, 1.0 }) {
                POINT p = v.project(x, y, z);
                x0 = std::min(x0, int(p.x)), x1 = std::max(x1, int(p.x));
                y0 = std::min(y0, int(p.y)), y1 = std::max(y1, int(p.y));
            }
    auto wall_pixels = [&] {
        int n = 0;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                n += GetPixel(v.dc, x, y) == as_colorref(bottom);
        return n;
    };
    EXPECT_GT(wall_pixels(), 200);
    EXPECT_EQ(v.at(cell_centre_point(v.g, 3, 3)), as_colorref(v.g->surface_top_color));
    // Without SOLID_SURFACE the opening is bare.
    v.g->solid_surface = 0;
    v.redraw();
    EXPECT_EQ(wall_pixels(), 0);
    EXPECT_EQ(v.at(cell_centre_point(v.g, 3, 3)), as_colorref(v.g->surface_top_color));
}
