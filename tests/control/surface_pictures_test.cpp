// surface_pictures_test.cpp - what the plot cube, view, viewport and surface
// draw: the properties set through the object model, the pictures checked
// where the chart area's Location lies, on a control that shows a surface
// (ctltest::InProcessChart).
#include "window_test_util.h"

#include "common/temp_path.h"
#include "ctrl.h"
#include "engine/qel3d_data.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using ctltest::Picture;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;   // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    int  width() const { return right - left; }
    int  height() const { return bottom - top; }
    bool holds(const Box& b) const
    {
        return b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom;
    }
};

// The pixels of `a` that differ from `b` (or, without `b`, that differ
// from `background`), as their count and bounding box.
struct Pixels {
    int count = 0;
    Box box;
};
Pixels where(const Picture& a, const std::function<bool(int x, int y)>& pick)
{
    Pixels p;
    p.box = { a.width, a.height, 0, 0 };
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++)
            if (pick(x, y)) {
                p.count++;
                p.box = { std::min(p.box.left, x), std::min(p.box.top, y), std::max(p.box.right, x + 1),
                          std::max(p.box.bottom, y + 1) };
            }
    return p;
}
Pixels differences(const Picture& a, const Picture& b)
{
    return where(a, [&](int x, int y) { return a.at(x, y) != b.at(x, y); });
}

class SurfacePictureTest : public ctltest::PictureTest {
protected:
    // The chart area as its Location reports it (laid out by the last paint).
    Box area()
    {
        host::Dispatch l = at("ChartArea.Location");
        int x = host::Dispatch::from(l.get("Left")).get("Value").as_i4();
        int y = host::Dispatch::from(l.get("Top")).get("Value").as_i4();
        int w = host::Dispatch::from(l.get("Width")).get("Value").as_i4();
        int h = host::Dispatch::from(l.get("Height")).get("Value").as_i4();
        return { x, y, x + w, y + h };
    }
    // What the chart draws in its area apart from the area's background.
    Pixels drawn(const Picture& p)
    {
        Box a = area();
        uint32_t background = p.at(a.left + 3, a.top + 3);
        return where(p, [&](int x, int y) {
            return x > a.left + 4 && x < a.right - 4 && y > a.top + 4 && y < a.bottom - 4 && p.at(x, y) != background;
        });
    }
    // The picture after `set`, and what changed against the one before.
    Pixels change(const std::string& path, const char* name, const host::Variant& value, Picture* after = nullptr)
    {
        Picture before = shot();
        at(path).put(name, value);
        Picture now = shot();
        if (after)
            *after = now;
        return differences(before, now);
    }
};

TEST_F(SurfacePictureTest, TheSurfaceIsDrawnInsideTheChartArea)
{
    Picture p = shot();
    Pixels chart = drawn(p);
    EXPECT_GT(chart.count, 5000);
    EXPECT_TRUE(area().holds(chart.box));
}

TEST_F(SurfacePictureTest, TheDataAreaColourFillsPartOfTheCube)
{
    Picture p;
    Pixels c = change("ChartArea.PlotCube.Interior", "BackgroundColor", host::Variant::from_i4(0xFF00FF), &p);
    Box a = area();
    Pixels magenta = where(p, [&](int x, int y) { return p.at(x, y) == 0xFF00FF; });
    EXPECT_GT(magenta.count, 1000);
    EXPECT_TRUE(a.holds(magenta.box));
    EXPECT_TRUE(a.holds(c.box));
}

// Each switch draws on its plane: the zones in colours of the levels, the
// floor's below the ceiling's, beside the legend that then shows.
TEST_F(SurfacePictureTest, ProjectionsDrawOnTheirPlanes)
{
    Box zones[2];
    int i = 0;
    for (const char* plane : { "Floor", "Ceiling" }) {
        SCOPED_TRACE(plane);
        std::string path = std::string("ChartArea.PlotCube.") + plane + ".Projection";
        Picture plain = shot();
        at(path).put("IsContoured", host::Variant::from_bool(true));
        Pixels lines = differences(plain, shot());
        EXPECT_GT(lines.count, 100);
        at(path).put("IsContoured", host::Variant::from_bool(false));
        at(path).put("IsZoned", host::Variant::from_bool(true));
        Picture p = shot();
        Box a = area();
        host::Dispatch legend = at("Legend.Location");
        int legend_left = host::Dispatch::from(legend.get("Left")).get("Value").as_i4();
        Pixels coloured = where(p, [&](int x, int y) {
            uint32_t c = p.at(x, y);
            int r = (int)(c >> 16 & 0xFF), g = (int)(c >> 8 & 0xFF), b = (int)(c & 0xFF);
            return x < legend_left && std::max({ r, g, b }) - std::min({ r, g, b }) > 60;
        });
        EXPECT_GT(coloured.count, 2000);
        EXPECT_TRUE(a.holds(coloured.box));
        zones[i++] = coloured.box;
        at(path).put("IsZoned", host::Variant::from_bool(false));
    }
    EXPECT_GT(zones[0].bottom, zones[1].bottom + 40);
    EXPECT_GT(zones[0].top, zones[1].top + 40);
}

// The viewport scales the picture and shifts it along one axis at a time.
TEST_F(SurfacePictureTest, TheViewportScalesAndShiftsThePicture)
{
    Box full = drawn(shot()).box;
    at("ChartArea.Viewport").put("ScaleFactor", host::Variant::from_r8(0.5));
    Box half = drawn(shot()).box;
    EXPECT_NEAR(half.width(), full.width() / 2.0, full.width() * 0.1);
    EXPECT_NEAR(half.height(), full.height() / 2.0, full.height() * 0.1);
    at("ChartArea.Viewport").put("HorizontalShift", host::Variant::from_r8(0.25));
    Box across = drawn(shot()).box;
    EXPECT_GT(std::abs(across.left - half.left), 20);
    EXPECT_NEAR(across.top, half.top, 2);
    at("ChartArea.Viewport").put("HorizontalShift", host::Variant::from_r8(0));
    at("ChartArea.Viewport").put("VerticalShift", host::Variant::from_r8(0.25));
    Box moved = drawn(shot()).box;
    EXPECT_GT(std::abs(moved.top - half.top), 20);
    EXPECT_NEAR(moved.left, half.left, 2);
    EXPECT_TRUE(area().holds(moved));
}

// Each rotation turns the picture, which stays in the area; turning about
// X towards the top view flattens the cube's picture.
TEST_F(SurfacePictureTest, RotationsTurnThePicture)
{
    Box a = area();
    for (const char* name : { "XRotation", "YRotation", "ZRotation" }) {
        SCOPED_TRACE(name);
        double was = at("ChartArea.View3D").get(name).as_r8();
        Pixels c = change("ChartArea.View3D", name, host::Variant::from_r8(was + 30));
        EXPECT_GT(c.count, 1000);
        EXPECT_TRUE(a.holds(c.box));
        at("ChartArea.View3D").put(name, host::Variant::from_r8(was));
    }
    Box side = drawn(shot()).box;
    at("ChartArea.View3D").put("XRotation", host::Variant::from_r8(85));
    Box top = drawn(shot()).box;
    EXPECT_NE(side.height(), top.height());
}

// Row mesh lines: all of them, every second, none; a filter above the
// data's rows keeps the rows' count.
TEST_F(SurfacePictureTest, MeshFiltersThinTheMeshLines)
{
    host::Dispatch surface = at("ChartArea.Surface");
    Pixels all = change("ChartArea.Surface", "IsRowMeshShowing", host::Variant::from_bool(false));
    surface.put("IsRowMeshShowing", host::Variant::from_bool(true));
    Picture full = shot();
    surface.put("RowMeshFilter", host::Variant::from_i4(2));
    Pixels half = differences(full, shot());
    EXPECT_GT(all.count, 1000);
    EXPECT_GT(half.count, all.count / 4);
    EXPECT_LT(half.count, all.count * 3 / 4);
    host::Dispatch data = host::Dispatch::from(
        host::Dispatch::from(at("ChartGroups").get("Item", { host::Variant::from_i4(1) })).get("ElevationData"));
    int rows = data.get("RowCount").as_i4(), columns = data.get("ColumnCount").as_i4();
    ASSERT_EQ(rows, 40);   // peaks.dat's grid, above every filter the chart sets itself
    surface.put("RowMeshFilter", host::Variant::from_i4(1000));
    surface.put("ColumnMeshFilter", host::Variant::from_i4(1000));
    EXPECT_EQ(surface.get("RowMeshFilter").as_i4(), rows);
    EXPECT_EQ(surface.get("ColumnMeshFilter").as_i4(), columns);
}

// The legend's frame: every border type draws on the edge of the box the
// legend's Location reports, which stays clear without one (the legend
// shows once the floor's zones do).
TEST_F(SurfacePictureTest, EveryLegendBorderTypeDrawsOnTheLegendsEdge)
{
    at("ChartArea.PlotCube.Floor.Projection").put("IsZoned", host::Variant::from_bool(true));
    host::Dispatch border = at("Legend.Border");
    border.put("Width", host::Variant::from_i4(3));
    auto edge = [&](const Picture& p) {
        host::Dispatch l = at("Legend.Location");
        auto side = [&](const char* name) { return host::Dispatch::from(l.get(name)).get("Value").as_i4(); };
        Box b = { side("Left"), side("Top"), side("Left") + side("Width"), side("Top") + side("Height") };
        EXPECT_FALSE(b.empty());
        uint32_t inner = p.at(b.left + 4, b.top + 4);
        return where(p, [&](int x, int y) {
            bool in = x >= b.left && x < b.right && y >= b.top && y < b.bottom;
            bool ring = x < b.left + 3 || x >= b.right - 3 || y < b.top + 3 || y >= b.bottom - 3;
            return in && ring && p.at(x, y) != inner;
        }).count;
    };
    EXPECT_EQ(edge(shot()), 0);
    for (short type = 1; type <= 9; type++) {
        SCOPED_TRACE(type);
        border.put("Type", host::Variant::from_i2(type));
        EXPECT_GT(edge(shot()), 40);
    }
}

// A solid surface gains its skirt below the surface.
TEST_F(SurfacePictureTest, ASolidSurfaceIsDrawnWithItsSkirt)
{
    Pixels c = change("ChartArea.Surface", "IsSolid", host::Variant::from_bool(true));
    EXPECT_GT(c.count, 500);
    EXPECT_TRUE(area().holds(c.box));
}

}  // namespace
