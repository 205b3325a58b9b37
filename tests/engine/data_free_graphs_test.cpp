// data_free_graphs_test.cpp - freeing a data set that graphs show: every
// graph lets it go first, so that their next recompute and redraw read no
// freed memory (the sanitizer build sees any that would).
#include "resource_test_util.h"

#include "engine/qel3d.h"
#include "engine/qel3d_data.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace restest;

namespace {

// A graph drawn in an engine window of its own.
struct Chart {
    HWND        window;
    Qel3dGraph* g;
    Chart()
    {
        Qel3dInitialize(GetModuleHandleA(nullptr));
        window = CreateWindowExA(0, "QvVirez3US8", "chart", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300,
                                 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        g = Qel3dCreateGraph();
        Qel3dAttachWindow(g, window);
    }
    ~Chart() { Qel3dDestroyGraph(g); }
    void draw()
    {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    // Whether (x, y, z) still maps onto the window, i.e. the graph has data.
    bool maps()
    {
        Qel3dCoordResult r = {};
        Qel3dDataCoordToCoord(g, 1, 1, 1, &r);
        return r.pixel_x != -1;
    }
};

Qel3dData* make_grid()
{
    Qel3dData* d = Qel3dDataCreateGrid(5, 4, -999, 1, 1, 0, 0, 1);
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 4; j++)
            d->grid.values[i][j] = i * 0.5 + j;
    return d;
}

Qel3dData* make_points()
{
    Qel3dData* d = Qel3dDataCreatePoint(1, 3, -999, 1);
    const Qel3dTriple pts[] = { { 0, 0, 0 }, { 1, 2, 3 }, { 2, 1, 1 } };
    for (int k = 0; k < 3; k++)
        d->point.series[0].points[k] = pts[k];
    return d;
}

}  // namespace

TEST(DataFreeGraphs, EveryGraphShowingTheSetLetsItGoAndRedrawsWithoutIt) {
    struct Case { const char* name; Qel3dData* (*make)(); };
    const Case cases[] = { { "grid", make_grid }, { "points", make_points } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qel3dData* shared = c.make();
        Qel3dData* other = c.make();
        Chart surface, zones, apart;
        Qel3dSetValues(surface.g, SURFACE_DATA, shared, DRAW_MESH, 1, 0);
        Qel3dSetValues(zones.g, SURFACE_DATA, shared, ZONE_DATA, shared, DRAW_MESH, 0,
                       DRAW_ZONES, 1, 0);
        Qel3dSetValues(apart.g, SURFACE_DATA, other, 0);
        for (Chart* chart : { &surface, &zones, &apart }) {
            chart->draw();
            ASSERT_TRUE(chart->maps());
        }

        Qel3dDataFree(shared, 1);
        EXPECT_EQ(get_ptr(surface.g, SURFACE_DATA), nullptr);
        EXPECT_EQ(get_ptr(zones.g, SURFACE_DATA), nullptr);
        EXPECT_EQ(get_ptr(zones.g, ZONE_DATA), nullptr);
        EXPECT_EQ(get_ptr(apart.g, SURFACE_DATA), other) << "a graph of another set keeps it";
        // Each graph recomputes and redraws from what it has now.
        for (Chart* chart : { &surface, &zones, &apart })
            chart->draw();
        EXPECT_FALSE(surface.maps());
        EXPECT_FALSE(zones.maps());
        EXPECT_TRUE(apart.maps());

        // A set freed with nothing showing it frees only itself; then the
        // last graph's set goes as well.
        Qel3dDataFree(c.make(), 1);
        Qel3dDataFree(other, 1);
        apart.draw();
        EXPECT_FALSE(apart.maps());
    }
}

TEST(DataFreeGraphs, SetFreedWhileTheGraphHoldsItsRepaintIsNotReadLater) {
    // Changes pile up while repaint is held; the paint that finally comes
    // finds the set gone instead of reading it.
    Qel3dData* d = make_grid();
    Chart chart;
    Qel3dSetValues(chart.g, SURFACE_DATA, d, 0);
    chart.draw();
    Qel3dHoldRepaint(chart.g, 1);
    Qel3dSetValues(chart.g, XROTATION, 30.0, 0);
    std::vector<double*> rows(d->grid.values, d->grid.values + d->grid.nx);
    Qel3dDataFree(d, 0);   // shallow: the rows stay the caller's
    chart.draw();
    EXPECT_FALSE(chart.maps());
    for (double* row : rows)
        free(row);
}
