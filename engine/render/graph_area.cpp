// graph_area.cpp - drawing the graph area in its fixed order.
//
// The order decides what covers what: in 3D the back of the cube, a floor
// or ceiling projection seen from inside and the grid lines lie under the
// data, and a projection seen from outside (with the cube edges in front)
// over it; a flat map is filled, zoned and contoured, annotated and then
// framed. The graph area is clipped to its inner rectangle while it is
// drawn, and the clip is always removed at the end.
#include "graph_area.h"

#include "axes.h"
#include "plot_cube.h"
#include "point_cache.h"
#include "view.h"
#include "core/device_ops.h"
#include "core/region_seams.h"

namespace {

constexpr int FLOOR = 4, CEILING = 5;

bool has_image(const Qel3dImageBlock& b)
{
    return b.image || (b.file_name && b.file_name[0]);
}

// A face is seen from inside when its corners, taken in reverse order,
// run counter-clockwise on the screen.
bool face_seen_from_inside(const Qel3dGraph* g, int face)
{
    Qel3dMatrix m;
    cube_matrix(g, &m);
    POINT p[4];
    for (int k = 0; k < 4; k++) {
        const signed char* c = qel3d_cube_corners[qel3d_cube_faces[face][3 - k]];
        p[k] = project_to_device(&m, c[0], c[1], c[2]);
    }
    return polygon_is_ccw(p, 4);
}

void draw_3d(Qel3dGraph* g)
{
    if (!has_surface_data(g))
        return;
    const double hz = g->zscale_norm;
    bool projecting = g->type == 0 && (g->project_zmin || g->project_zmax);
    bool floor_back = projecting && face_seen_from_inside(g, FLOOR);
    bool ceiling_back = projecting && face_seen_from_inside(g, CEILING);
    prepare_redraw(g);
    draw_axes_3d(g);
    draw_plot_cube(g);
    if (g->type == 0) {
        if (g->project_zmin && floor_back)
            draw_cube_projection(g, g->project_zmin, -hz);
        if (g->project_zmax && ceiling_back)
            draw_cube_projection(g, g->project_zmax, hz);
    }
    draw_grid_lines(g);
    if (g->contours_needed) {
        if (g->surface_derived.kind == QEL3D_POINT)
            draw_scatter_3d(g);
        else
            draw_surface_or_bars(g);
    }
    if (g->type == 0) {
        if (g->project_zmax && !ceiling_back) {
            draw_cube_projection(g, g->project_zmax, hz);
            draw_front_edges(g);
        }
        if (g->project_zmin && !floor_back) {
            draw_cube_projection(g, g->project_zmin, -hz);
            draw_front_edges(g);
        }
    }
}

void draw_flat(Qel3dGraph* g)
{
    bool zones = g->zone_derived.usable && !g->zone_derived.empty;
    if (!g->contours_needed || !(has_surface_data(g) || zones))
        return;
    prepare_redraw(g);
    draw_frame_2d(g, 1);
    bool maps = g->surface_derived.kind != QEL3D_POINT && g->type != 2;
    if (maps) {
        draw_zones_flat(g);
        draw_contour_lines(g);
    }
    draw_axes_flat(g);
    draw_grid_lines(g);
    draw_frame_2d(g, 0);
    if (!maps)
        draw_scatter_flat(g);
    draw_data_labels(g);
}

}  // namespace

void draw_graph_background(Qel3dGraph* g)
{
    Qel3dRect in = inner_graph_area(g);
    qel3d_ops.setfillstyle(g, 1);
    set_fill_and_background(g, graph_background(g)->color);
    qel3d_ops.fillrectangle(g, in.x, in.y, in.width, in.height);
    if (has_image(g->image) && g->graph_background.color == -1)
        qel3d_ops.drawimage(g, &g->image, 0, 0, g->width, g->height, 0, 0, g->width, g->height);
    if (has_image(g->graph_image))
        qel3d_ops.drawimage(g, &g->graph_image, in.x, in.y, in.width, in.height, in.x, in.y,
                            in.width, in.height);
    if (g->graph_border)
        draw_border(g, g->graph_rect, g->graph_border, g->graph_border_width, graph_background(g),
                    graph_foreground(g));
    qel3d_ops.setclip(g, &in);
}

void draw_graph_area(Qel3dGraph* g)
{
    if (!g)
        return;
    g->draw_mode = make_draw_mode(g);
    draw_graph_background(g);
    if (is_flat_chart(g))
        draw_flat(g);
    else
        draw_3d(g);
    qel3d_ops.setclip(g, nullptr);
}

void draw_cube_projection(Qel3dGraph* g, int bits, double z)
{
    if (!g->contours_needed)
        return;
    int contours = g->draw_contours, zones = g->draw_zones;
    double m22 = g->norm.m[2][2], m23 = g->norm.m[2][3];
    // Every data point lands on the plane z of normalised space.
    g->norm.m[2][2] = 0;
    g->norm.m[2][3] = z;
    g->draw_contours = (bits & 1) != 0;
    g->draw_zones = (bits & 2) != 0;
    update_data_to_device(g);
    project_points(g);
    project_contours(g);
    draw_zones_projected(g);
    draw_contour_lines(g);
    g->draw_contours = contours;
    g->draw_zones = zones;
    g->norm.m[2][2] = m22;
    g->norm.m[2][3] = m23;
    update_data_to_device(g);
    project_contours(g);
    project_points(g);
}
