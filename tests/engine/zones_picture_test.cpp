// zones_picture_test.cpp - pictures of zoned and contoured charts drawn
// through the standard device: a zoned and a contoured surface, flat zone
// and contour maps, and floor and ceiling projections. Each is written as a
// PNG file and checked by its pixels: at sample points well inside a band
// the band's fill colour, on every traced segment its level's line colour.
#include "zones_test_util.h"

#include "render/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using zonetest::band_of;
using zonetest::Picture;
using zonetest::ZoneChart;

// A plane, so that the traced contours are exact and every point's band
// follows from its coordinates alone.
double plane(double x, double y)
{
    return x + 2 * y;
}

const std::vector<double> kLevels = { 1.3, 4.7, 8.1, 11.6, 15.2, 19.9, 24.4, 29.5 };

// Styles with distinct fills and lines, one per level and band.
std::vector<Qel3dContourStyle> distinct_styles()
{
    std::vector<Qel3dContourStyle> v;
    for (int k = 0; k <= (int)kLevels.size(); k++) {
        int fill = RGB(20 + 25 * k, 200 - 20 * k, 60 + (k % 3) * 60);
        int line = RGB(k % 2 ? 255 : 0, 0, 30 * k);
        v.push_back({ fill, line, 1, QEL3D_LPAT_SOLID });
    }
    return v;
}

// A 12 x 12 plane chart with those levels and styles, in a picture.
struct PlaneChart : ZoneChart {
    Picture pic;
    PlaneChart(int mesh, int shaded, int zones, int contours) : pic(*this, 400, 400)
    {
        g->draw_mesh = mesh;
        g->draw_shaded = shaded;
        g->draw_zones = zones;
        g->draw_contours = contours;
        levels(kLevels);
        styles(distinct_styles());
        grid(12, 12, 0, 0, 1, 1, [](int i, int j) { return plane(i, j); });
    }
    void draw(const char* name)
    {
        draw_graph_area(g);
        ASSERT_TRUE(pic.save(std::string("zones_") + name + ".png"));
    }
    int line_colour(int level) const
    {
        int k = contour_style_index(level, g->contour.level_count, g->contour_style_count);
        return g->contour_styles[k]->line_color;
    }
};

// D with every point moved onto the plane z of normalised space, as a
// floor or ceiling projection draws.
Qel3dMatrix onto_plane(const Qel3dGraph* g, double z)
{
    Qel3dMatrix n = g->norm, d;
    n.m[2][2] = 0;
    n.m[2][3] = z;
    matrix_multiply_to(&g->chart, &n, &d);
    return d;
}

// Samples a 4 x 4 raster of points in every cell, through m (z the plane's
// value when on_surface). A sample within `margin` of a level is skipped.
// Every other pixel must be its band's fill, or `other` (a line drawn
// over the zones); at least `percent` of them the fill.
void expect_bands(const PlaneChart& c, const Qel3dMatrix& m, bool on_surface, COLORREF other,
                  int percent)
{
    const double margin = 0.6;
    int checked = 0, filled = 0;
    for (int i = 0; i < 11; i++)
        for (int j = 0; j < 11; j++)
            for (int a = 0; a < 4; a++)
                for (int b = 0; b < 4; b++) {
                    double x = i + (a + 0.5) / 4, y = j + (b + 0.5) / 4, v = plane(x, y);
                    bool near = false;
                    for (double L : kLevels)
                        near |= std::fabs(v - L) < margin;
                    if (near)
                        continue;
                    POINT p = project_to_device(&m, x, y, on_surface ? v : 0);
                    COLORREF want = COLORREF(c.band_fill(band_of(kLevels, v)));
                    COLORREF got = c.pic.pixel(p);
                    checked++;
                    filled += got == want;
                    if (got != want) {
                        ASSERT_EQ(got, other) << "at " << x << ", " << y << " pixel " << p.x
                                              << ", " << p.y << " want " << std::hex << want;
                    }
                }
    ASSERT_GT(checked, 500);
    EXPECT_GE(filled * 100, checked * percent) << filled << " of " << checked;
}

bool near_colour(const Picture& pic, POINT p, COLORREF c)
{
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++)
            if (pic.pixel({ p.x + dx, p.y + dy }) == c)
                return true;
    return false;
}

// Every traced segment longer than a few pixels shows its level's line
// colour at its middle.
void expect_lines(const PlaneChart& c)
{
    const Qel3dContourState& s = c.g->contour;
    int checked = 0;
    for (int n = 0; n < s.cell_count; n++)
        for (int list = 0; list < QEL3D_CELL_LISTS; list++)
            for (int k = 0; k < s.cells[n].list_count[list]; k++) {
                const Qel3dCellSegment& seg = s.cells[n].lists[list][k];
                POINT a = { seg.end1->screen_x, seg.end1->screen_y };
                POINT b = { seg.end2->screen_x, seg.end2->screen_y };
                if (std::abs(a.x - b.x) + std::abs(a.y - b.y) < 6)
                    continue;
                POINT mid = { (a.x + b.x) / 2, (a.y + b.y) / 2 };
                checked++;
                EXPECT_TRUE(near_colour(c.pic, mid, COLORREF(c.line_colour(seg.level))))
                    << "cell " << n << " level " << seg.level << " at " << mid.x << ", " << mid.y;
            }
    EXPECT_GT(checked, 50);
}

TEST(ZonesPicture, FlatZoneMap)
{
    PlaneChart c(0, 0, 1, 0);
    c.draw("flat_zone_map");
    expect_bands(c, c.g->data_to_device, false, 0, 100);
}

TEST(ZonesPicture, FlatContourMap)
{
    PlaneChart c(0, 0, 0, 1);
    c.draw("flat_contour_map");
    expect_lines(c);
    // Away from the lines the map shows no zone colour.
    POINT p = project_to_device(&c.g->data_to_device, 0.3, 0.3, 0);
    for (int b = 0; b <= (int)kLevels.size(); b++)
        EXPECT_NE(c.pic.pixel(p), COLORREF(c.band_fill(b)));
}

TEST(ZonesPicture, FlatZoneAndContourMapByCells)
{
    PlaneChart c(0, 0, 1, 1);
    c.g->zone_method = 1;
    c.draw("flat_zone_cells_map");
    // Each cell one colour: its corners' mean.
    for (int i = 0; i < 11; i++)
        for (int j = 0; j < 11; j++) {
            double mean = plane(i + 0.5, j + 0.5);
            POINT p = project_to_device(&c.g->data_to_device, i + 0.3, j + 0.7, 0);
            COLORREF got = c.pic.pixel(p);
            bool line = false;
            for (size_t l = 0; l < kLevels.size(); l++)
                line |= got == COLORREF(c.line_colour(int(l)));
            if (!line) {
                EXPECT_EQ(got, COLORREF(c.band_fill(band_of(kLevels, mean)))) << i << " " << j;
            }
        }
}

TEST(ZonesPicture, ZonedSurface)
{
    PlaneChart c(0, 1, 1, 0);
    c.draw("zoned_surface");
    expect_bands(c, c.g->data_to_device, true, 0, 100);
}

TEST(ZonesPicture, ContouredSurface)
{
    PlaneChart c(0, 1, 0, 1);
    c.draw("contoured_surface");
    expect_lines(c);
}

TEST(ZonesPicture, FloorAndCeilingProjections)
{
    struct Case { const char* name; int floor, ceiling; double xrot; };
    const Case cases[] = {
        { "floor", 3, 0, 45 },      // the floor seen from inside, under the mesh
        { "ceiling", 0, 3, 45 },    // the ceiling seen from outside, over everything
        { "floor_from_below", 2, 0, -35 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlaneChart c(1, 0, 0, 0);
        c.g->draw_hidden_lines = 1;   // a wire mesh: the floor shows through
        c.g->project_zmin = k.floor;
        c.g->project_zmax = k.ceiling;
        c.g->xrotation = k.xrot;
        c.update();
        c.draw((std::string("projection_") + k.name).c_str());
        double z = k.floor ? -c.g->zscale_norm : c.g->zscale_norm;
        Qel3dMatrix m = onto_plane(c.g, z);
        // Mesh lines (black) may cross the floor; nothing crosses the ceiling
        // but its own contour lines.
        expect_bands(c, m, false, 0, k.floor ? 60 : 90);
    }
}

}  // namespace
