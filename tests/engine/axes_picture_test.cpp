// axes_picture_test.cpp - an annotated chart drawn into a bitmap and saved
// as PNG: ink must lie beside the annotated cube edges, outside the cube,
// and the view must make room for it inside the graph area.
#include "common/temp_path.h"
#include "view_test_util.h"

#include "render/axes.h"
#include "render/graph_area.h"
#include "render/view.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using viewtest::ViewGraph;

std::string scratch(const char* name)
{
    return test_temp_path(name);
}

double ramp(int i, int j) { return i * 10.0 + j * 5.0; }

struct Box { int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1; };

// Bounding box of the pixels that are not white.
Box ink_box(HDC dc, int w, int h)
{
    Box b;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (GetPixel(dc, x, y) != 0xFFFFFF)
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y),
                b.y1 = std::max(b.y1, y);
    return b;
}

// Non-white pixels in the rectangle [x0, x1) x [y0, y1).
int ink_in(HDC dc, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(y0, 0); y < y1; y++)
        for (int x = std::max(x0, 0); x < x1; x++)
            n += GetPixel(dc, x, y) != 0xFFFFFF && GetPixel(dc, x, y) != CLR_INVALID;
    return n;
}

TEST(AxesPicture, AnnotatedCubeHasInkBesideItsAnnotatedEdges)
{
    const int W = 400, H = 300;
    ViewGraph v({ 0, 0, W, H });
    HBITMAP bm = CreateCompatibleBitmap(v.dc, W, H);
    HGDIOBJ old = SelectObject(v.dc, bm);
    v.g->type = 1;   // an empty bar chart: the cube and its axes alone
    v.g->draw_mesh = 0;
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    setup_dc(v.g, v.dc);
    draw_graph_area(v.g);
    ASSERT_TRUE(platform_save_dc_png(v.dc, scratch("axes_annotated_cube.png").c_str()));
    Qel3dMatrix m;
    cube_matrix(v.g, &m);
    int cx0 = W, cx1 = 0, cy0 = H, cy1 = 0;
    for (const auto& c : qel3d_cube_corners) {
        POINT p = project_to_device(&m, c[0], c[1], c[2]);
        cx0 = std::min(cx0, int(p.x)), cx1 = std::max(cx1, int(p.x));
        cy0 = std::min(cy0, int(p.y)), cy1 = std::max(cy1, int(p.y));
    }
    // The view made room for the labels: all ink lies inside the margin.
    Box ink = ink_box(v.dc, W, H);
    EXPECT_GE(ink.x0, 2);
    EXPECT_LE(ink.x1, W - 3);
    EXPECT_GE(ink.y0, 2);
    EXPECT_LE(ink.y1, H - 3);
    EXPECT_TRUE(ink.x0 < cx0 - 3 || ink.x1 > cx1 + 3 || ink.y1 > cy1 + 3)
        << "no ink outside the cube " << cx0 << ".." << cx1 << " x " << cy0 << ".." << cy1;
    int annotated = 0;
    for (int e = 0; e < 12; e++) {
        if (!v.g->edge_flags[e][1])
            continue;
        annotated++;
        // Beside the middle of the edge, on the side away from the cube's
        // centre, something is written.
        POINT a = project_to_device(&m, qel3d_cube_corners[qel3d_cube_edges[e][0]][0],
                                    qel3d_cube_corners[qel3d_cube_edges[e][0]][1],
                                    qel3d_cube_corners[qel3d_cube_edges[e][0]][2]);
        POINT b = project_to_device(&m, qel3d_cube_corners[qel3d_cube_edges[e][1]][0],
                                    qel3d_cube_corners[qel3d_cube_edges[e][1]][1],
                                    qel3d_cube_corners[qel3d_cube_edges[e][1]][2]);
        int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        int dx = mx - (cx0 + cx1) / 2, dy = my - (cy0 + cy1) / 2;
        int ox = mx + (dx > 0 ? 4 : -40), oy = my + (dy > 0 ? 4 : -40);
        EXPECT_GT(ink_in(v.dc, ox, oy, ox + 36, oy + 36), 0) << "edge " << e;
    }
    EXPECT_EQ(annotated, 6);
    SelectObject(v.dc, old);
    DeleteObject(bm);
}

}  // namespace
