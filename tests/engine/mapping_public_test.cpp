// mapping_public_test.cpp - the four mapping entry points a host calls,
// on charts drawn in an engine window: pixel to data coordinate and back,
// data index to pixel and back, in 3D and flat charts of grid and point
// data, and what they answer without a graph.
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

double plane(int i, int j) { return 1 + 0.5 * i + 0.25 * j; }

// A host window with an engine window of 400 x 300 in it and a graph
// attached, as a control holds one.
struct Host {
    HWND        parent = nullptr;
    HWND        chart = nullptr;
    Qel3dGraph* g = nullptr;
    Qel3dData*  data = nullptr;

    Host()
    {
        Qel3dInitialize(GetModuleHandleA(nullptr));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "MappingHost";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "MappingHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 600, 500, nullptr, nullptr, nullptr, nullptr);
        chart = CreateWindowExA(0, "QvVirez3US8", "Map", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                parent, nullptr, nullptr, nullptr);
        g = Qel3dCreateGraph();
        Qel3dAttachWindow(g, chart);
        Qel3dSetNotifyWindow(g, parent);
    }
    ~Host()
    {
        Qel3dDestroyGraph(g);
        if (data)
            Qel3dDataFree(data, 1);
        DestroyWindow(parent);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // A 6 x 5 grid over [0, 5] x [0, 4] holding the tilted plane.
    void grid()
    {
        data = Qel3dDataCreateGrid(6, 5, -999, 1, 1, 0, 0, 1);
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 5; j++)
                data->grid.values[i][j] = plane(i, j);
        Qel3dSetValues(g, SURFACE_DATA, data, 0);
    }
    // Two series of four points.
    void points()
    {
        data = Qel3dDataCreatePoint(2, 4, -999, 1);
        const Qel3dTriple pts[2][4] = {
            { { 0.5, 0.5, 1 }, { 2, 3, 4 }, { 4, 1, 2 }, { 3.5, 3.5, 3 } },
            { { 1, 3, 2.5 }, { 3, 0.5, 1.5 }, { 4.5, 2.5, 3.5 }, { 2.5, 2, 0.5 } },
        };
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < 4; k++)
                data->point.series[s].points[k] = pts[s][k];
        Qel3dSetValues(g, TYPE, 2, SURFACE_DATA, data, 0);
    }
    void draw()
    {
        InvalidateRect(chart, nullptr, FALSE);
        UpdateWindow(chart);
    }
};

// The flat and 3D looks of the same data.
struct Look {
    const char* name;
    int mesh, shaded, contours;
};
const Look looks[] = {
    { "3D mesh", 1, 0, 0 },
    { "3D shaded", 0, 1, 0 },
    { "flat contours", 0, 0, 1 },
};

void use_look(Host& h, const Look& l)
{
    Qel3dSetValues(h.g, DRAW_MESH, l.mesh, DRAW_SHADED, l.shaded, DRAW_CONTOURS, l.contours, 0);
    h.draw();
}

}  // namespace

TEST(MappingPublic, GridPointsGoToPixelsAndBack) {
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        Host h;
        h.grid();
        use_look(h, look);
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 5; j++) {
                SCOPED_TRACE(testing::Message() << "grid point " << i << "," << j);
                // The index and the coordinate of a grid point land on one pixel.
                Qel3dIndexResult at = {};
                Qel3dDataIndexToCoord(h.g, i, j, &at);
                EXPECT_EQ(at.row, i);
                EXPECT_EQ(at.column, j);
                Qel3dCoordResult to = {};
                double z = look.contours ? 0 : plane(i, j);
                Qel3dDataCoordToCoord(h.g, i, j, z, &to);
                EXPECT_EQ(to.x, i);
                EXPECT_EQ(to.z, z);
                EXPECT_NEAR(at.pixel_x, to.pixel_x, 1);
                EXPECT_NEAR(at.pixel_y, to.pixel_y, 1);
                // That pixel picks the grid point again.
                Qel3dIndexResult picked = {};
                ASSERT_EQ(Qel3dCoordToDataIndex(h.g, at.pixel_x, at.pixel_y, &picked),
                          QEL3D_REGION_GRAPH);
                EXPECT_EQ(picked.pixel_x, at.pixel_x);
                EXPECT_EQ(picked.row, i);
                EXPECT_EQ(picked.column, j);
                EXPECT_LE(picked.distance, 1);
            }
    }
}

TEST(MappingPublic, DataCoordinatesGoToPixelsAndBackWithinAPixel) {
    // Points inside the cells of the plane: in 3D the pixel shows the plane
    // there, in the flat chart the interpolated height.
    const double spots[][2] = { { 0.5, 0.5 }, { 2.3, 1.7 }, { 4.6, 3.2 }, { 1.2, 3.8 } };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        Host h;
        h.grid();
        use_look(h, look);
        for (const auto& s : spots) {
            double x = s[0], y = s[1], z = 1 + 0.5 * x + 0.25 * y;
            SCOPED_TRACE(testing::Message() << "spot " << x << "," << y);
            Qel3dCoordResult to = {};
            Qel3dDataCoordToCoord(h.g, x, y, look.contours ? 0 : z, &to);
            Qel3dCoordResult back = {};
            ASSERT_EQ(Qel3dCoordToDataCoord(h.g, to.pixel_x, to.pixel_y, &back),
                      QEL3D_REGION_GRAPH);
            EXPECT_EQ(back.pixel_x, to.pixel_x);
            EXPECT_EQ(back.pixel_y, to.pixel_y);
            ASSERT_LT(back.z, 1e308) << "nothing found under the pixel";
            // The plane is exact in the flat chart's interpolation.
            EXPECT_NEAR(back.z, 1 + 0.5 * back.x + 0.25 * back.y, 1e-9);
            Qel3dCoordResult again = {};
            Qel3dDataCoordToCoord(h.g, back.x, back.y, look.contours ? 0 : back.z, &again);
            EXPECT_NEAR(again.pixel_x, to.pixel_x, 1);
            EXPECT_NEAR(again.pixel_y, to.pixel_y, 1);
        }
    }
}

TEST(MappingPublic, SeriesPointsGoToPixelsAndBack) {
    const Look point_looks[] = { { "3D scatter", 1, 0, 0 }, { "flat scatter", 0, 0, 1 } };
    for (const Look& look : point_looks) {
        SCOPED_TRACE(look.name);
        Host h;
        h.points();
        use_look(h, look);
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < 4; k++) {
                SCOPED_TRACE(testing::Message() << "series " << s << " point " << k);
                const Qel3dTriple& p = h.data->point.series[s].points[k];
                Qel3dIndexResult at = {};
                Qel3dDataIndexToCoord(h.g, s, k, &at);
                Qel3dCoordResult to = {};
                Qel3dDataCoordToCoord(h.g, p.x, p.y, look.mesh ? p.z : 0, &to);
                EXPECT_NEAR(at.pixel_x, to.pixel_x, 1);
                EXPECT_NEAR(at.pixel_y, to.pixel_y, 1);
                Qel3dIndexResult picked = {};
                ASSERT_EQ(Qel3dCoordToDataIndex(h.g, at.pixel_x, at.pixel_y, &picked),
                          QEL3D_REGION_GRAPH);
                EXPECT_EQ(picked.row, s);
                EXPECT_EQ(picked.column, k);
                EXPECT_EQ(picked.distance, 0);
                // The point's pixel shows that point's coordinate (3D) or
                // its X and Y under the pixel and its Z (flat).
                Qel3dCoordResult back = {};
                ASSERT_EQ(Qel3dCoordToDataCoord(h.g, at.pixel_x, at.pixel_y, &back),
                          QEL3D_REGION_GRAPH);
                EXPECT_EQ(back.z, p.z);
                Qel3dCoordResult again = {};
                Qel3dDataCoordToCoord(h.g, back.x, back.y, look.mesh ? back.z : 0, &again);
                EXPECT_NEAR(again.pixel_x, at.pixel_x, 1);
                EXPECT_NEAR(again.pixel_y, at.pixel_y, 1);
            }
        // One past a series' last point has no pixel.
        Qel3dIndexResult past = {};
        Qel3dDataIndexToCoord(h.g, 1, 4, &past);
        EXPECT_EQ(past.pixel_x, -1);
        EXPECT_EQ(past.pixel_y, -1);
    }
}

TEST(MappingPublic, WithoutAGraphOrDataNothingIsMapped) {
    Qel3dCoordResult c = { 7, 8, 1, 2, 3 };
    EXPECT_EQ(Qel3dCoordToDataCoord(nullptr, 10, 10, &c), QEL3D_REGION_NONE);
    Qel3dDataCoordToCoord(nullptr, 4, 5, 6, &c);
    EXPECT_EQ(c.pixel_x, 7);   // the record is left as it was
    EXPECT_EQ(c.z, 3);
    Qel3dIndexResult r = { 7, 8, 1, 2, 3 };
    EXPECT_EQ(Qel3dCoordToDataIndex(nullptr, 10, 10, &r), QEL3D_REGION_NONE);
    Qel3dDataIndexToCoord(nullptr, 0, 0, &r);
    EXPECT_EQ(r.pixel_x, 7);
    EXPECT_EQ(r.row, 1);

    Host h;   // a graph, drawn, but no data set
    h.draw();
    Qel3dDataCoordToCoord(h.g, 4, 5, 6, &c);
    EXPECT_EQ(c.pixel_x, -1);
    EXPECT_EQ(c.pixel_y, -1);
    EXPECT_EQ(c.x, 4);
    Qel3dDataIndexToCoord(h.g, 0, 0, &r);
    EXPECT_EQ(r.pixel_x, -1);
    int region = Qel3dCoordToDataCoord(h.g, 100, 100, &c);
    EXPECT_EQ(c.x, 1e308);
    EXPECT_EQ(c.z, 1e308);
    EXPECT_EQ(Qel3dCoordToDataIndex(h.g, 100, 100, nullptr), region);   // no record needed
    EXPECT_EQ(Qel3dCoordToDataCoord(h.g, -5, -5, &c), QEL3D_REGION_NONE);
}
