// grid_lines.cpp - grid lines on the back faces of the plot cube, or in
// the plane of a flat map.
//
// A grid line runs across one face at an annotated position of one axis:
// the values method's labelled ticks (from the first annotated value the
// axis drawing has just set), the data labels' grid positions, or the
// value labels that have a text. Lines are drawn only strictly inside the
// axis ends, so a line never lies on the cube's own edge. Invariant: the
// drawing leaves a thin solid line behind, whatever the axis styles were.
#include "axes.h"
#include "core/device_ops.h"
#include "graph_area.h"
#include "view.h"

#include <cmath>

namespace {

enum {
    AXIS_X = 3, AXIS_Y = 12, AXIS_Z = 48,   // a plane is the sum of its two axes
    PLANE_XY = AXIS_X + AXIS_Y, PLANE_XZ = AXIS_X + AXIS_Z, PLANE_YZ = AXIS_Y + AXIS_Z,
};

// Most lines one axis draws on one face; the axis steps stay far below,
// this only guards a step written by someone else.
constexpr int MAX_GRID_LINES = 1000;

struct GridPass {
    Qel3dGraph*        g;
    const Qel3dMatrix* m;       // unit cube -> device
    int                masks[3];  // plane sets of X, Y, Z in force
};

int axis_index(int axis) { return axis == AXIS_X ? 0 : axis == AXIS_Y ? 1 : 2; }

void draw_grid_line(const GridPass& p, double t, int axis, int plane, const signed char* f)
{
    // Axis, the other axis the plane must hold, the mask bit, and the two
    // ends; 'f' stands for the face corner's coordinate, 't' for the line's.
    struct Row { int axis, other, bit; signed char from[3], to[3]; };
    enum { T = 2, F = 3 };   // placeholders in the end points
    static const Row rows[] = {
        { AXIS_X, AXIS_Y, 1, { T, -1, F }, { T, 1, F } },
        { AXIS_X, AXIS_Z, 2, { T, F, -1 }, { T, F, 1 } },
        { AXIS_Y, AXIS_X, 1, { -1, T, F }, { 1, T, F } },
        { AXIS_Y, AXIS_Z, 4, { F, T, -1 }, { F, T, 1 } },
        { AXIS_Z, AXIS_X, 2, { -1, F, T }, { 1, F, T } },
        { AXIS_Z, AXIS_Y, 4, { F, -1, T }, { F, 1, T } },
    };
    int mask = p.masks[axis_index(axis)];
    for (const Row& r : rows) {
        if (r.axis != axis || plane != axis + r.other || !(mask & r.bit))
            continue;
        Qel3dGraph* g = p.g;
        const Qel3dGridStyle* styles[3] = { &g->xgrid_style, &g->ygrid_style, &g->zgrid_style };
        const Qel3dLineStyle& style = styles[axis_index(axis)]->current;
        if (style.width <= 0 || style.pattern == QEL3D_LPAT_NONE)
            return;
        apply_line_style(g, &style, g->graph_foreground != -1 ? g->graph_foreground : g->foreground);
        double a[3], b[3];
        for (int k = 0; k < 3; k++) {
            a[k] = r.from[k] == T ? t : r.from[k] == F ? f[k] : r.from[k];
            b[k] = r.to[k] == T ? t : r.to[k] == F ? f[k] : r.to[k];
        }
        POINT pa = project_to_device(p.m, a[0], a[1], a[2]);
        POINT pb = project_to_device(p.m, b[0], b[1], b[2]);
        qel3d_ops.plot_drawline(g, pa.x, pa.y, pb.x, pb.y);
        qel3d_ops.setlineattributes(g, 0, 1, 2, 3);
        return;
    }
}

void grid_line_at(const GridPass& p, const Qel3dAxisState& st, double v, int axis, int plane,
                  const signed char* f)
{
    if (!(st.max - st.min + 1 != 1) || !(v > st.min && v < st.max))
        return;
    draw_grid_line(p, (v - st.min) * 2 / (st.max - st.min) - 1, axis, plane, f);
}

void draw_grid_lines_of_axis(const GridPass& p, int axis, int plane, const signed char* f)
{
    Qel3dGraph* g = p.g;
    int a = axis_index(axis);
    const Qel3dAxisState& st = g->axis[a];
    const int methods[3] = { g->xanno_method, g->yanno_method, g->zanno_method };
    if (methods[a] == 1) {
        if (!(st.step + 1 != 1) || !(st.step > 0))
            return;
        double n = std::floor((st.max - st.first_value) / st.step) + 1;
        if (!(n > 0))
            return;
        int count = n > MAX_GRID_LINES ? MAX_GRID_LINES : int(n);
        for (int k = 0; k < count; k++)
            grid_line_at(p, st, st.first_value + k * st.step, axis, plane, f);
    } else if (methods[a] == 2) {
        const Qel3dDerivedData& d = g->surface_derived;
        if (a == 2 || d.kind == QEL3D_POINT || !d.usable || !d.x || !d.y)
            return;
        const double* grid = a == 0 ? d.x : d.y;
        int grid_count = a == 0 ? d.nx : d.ny;
        int labels = a == 0 ? (g->xdata_labels ? g->xdata_label_count : 0)
                            : (g->ydata_labels ? g->ydata_label_count : 0);
        bool mid = g->type == 1 && (a == 0 ? g->xbar_format : g->ybar_format) == 1;
        for (int i = 0; i < labels && i < grid_count - (mid ? 1 : 0); i++)
            grid_line_at(p, st, mid ? (grid[i] + grid[i + 1]) * 0.5 : grid[i], axis, plane, f);
    } else if (methods[a] == 3) {
        Qel3dValueLabel* const* lists[3] = { g->xvalue_labels, g->yvalue_labels,
                                             g->zvalue_labels };
        for (Qel3dValueLabel* const* l = lists[a]; l && *l; l++)
            if ((*l)->text && (*l)->text[0])
                grid_line_at(p, st, (*l)->value, axis, plane, f);
    }
}

}  // namespace

void draw_grid_lines(Qel3dGraph* g)
{
    bool flat = is_flat_chart(g);
    GridPass p = { g, nullptr, { g->xgrid_lines, g->ygrid_lines, g->zgrid_lines } };
    if (flat) {
        // A map has one plane of its own, whatever planes were asked for.
        p.masks[0] = p.masks[0] ? 1 : 0;
        p.masks[1] = p.masks[1] ? 1 : 0;
        p.masks[2] = 0;
    }
    if (!p.masks[0] && !p.masks[1] && !p.masks[2])
        return;
    Qel3dMatrix m;
    cube_matrix(g, &m);
    p.m = &m;
    const int shown[3] = { g->xaxis_show, g->yaxis_show, g->zaxis_show };
    const int axes[3] = { AXIS_X, AXIS_Y, AXIS_Z };
    for (int f = 0; f < 6; f++) {
        if (g->face_flags[f] == 1)
            continue;
        const signed char* c0 = qel3d_cube_corners[qel3d_cube_faces[f][0]];
        const signed char* c1 = qel3d_cube_corners[qel3d_cube_faces[f][1]];
        const signed char* c2 = qel3d_cube_corners[qel3d_cube_faces[f][2]];
        Qel3dVector u = { double(c1[0] - c0[0]), double(c1[1] - c0[1]), double(c1[2] - c0[2]) };
        Qel3dVector w = { double(c2[0] - c1[0]), double(c2[1] - c1[1]), double(c2[2] - c1[2]) };
        Qel3dVector n;
        vector_cross(&u, &w, &n);
        double nx = std::fabs(n.x), ny = std::fabs(n.y), nz = std::fabs(n.z);
        int plane = nx > std::fmax(ny, nz) ? PLANE_YZ : ny > std::fmax(nz, nx) ? PLANE_XZ : PLANE_XY;
        for (int a = 0; a < 3; a++)
            if ((plane & axes[a]) == axes[a] && shown[a] && p.masks[a] > 0)
                draw_grid_lines_of_axis(p, axes[a], plane, c0);
    }
}
