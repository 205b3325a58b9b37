// view.h - the view chain from data coordinates to device pixels, and the
// small integer geometry the renderers share.
//
// setup_view builds N (data -> normalised cube), R (rotation), P
// (perspective), V (view -> device) and D = V.P.R.N with their inverses,
// the chart matrix C = V.P.R and the eye point. A flat chart (no bar type,
// neither DRAW_MESH nor DRAW_SHADED) has R = P = identity and a z-flattening
// N. Invariant: every matrix stays finite whatever the resources hold; zero
// ranges, empty areas and zero scales fall back to a unit factor instead of
// dividing by zero or mirroring the chart.
#pragma once

#include "core/graph.h"
#include "engine/qel3d_util.h"

#include <cstdint>

// 1 when the chart is drawn as a flat map: TYPE is not 1 (bar) and neither
// DRAW_MESH nor DRAW_SHADED is set.
int  is_flat_chart(const Qel3dGraph* graph);
// DRAW_MESH 1 + DRAW_SHADED 2 + DRAW_ZONES 4 + DRAW_CONTOURS 8.
int  make_draw_mode(const Qel3dGraph* graph);
// The graph-area rectangle inside its border.
Qel3dRect inner_graph_area(const Qel3dGraph* graph);
// The coordinate scale of the installed device table; 1 when it is not
// positive (a zero factor would collapse the view and make V singular).
int  view_coordinate_scale();

// Rebuilds the whole view state. Without a device context and without a
// window the old view is kept.
void setup_view(Qel3dGraph* graph);
// V and V^-1 from a projected box (left, bottom, width, height) in view
// space, keeping the reference box while the view is zoomed.
void fit_viewport(Qel3dGraph* graph, const double box[4]);
// D = V.P.R.N again after N changed (C is kept).
void update_data_to_device(Qel3dGraph* graph);
// The part of a reference box that the viewport shows at this scale and
// translation (the box is changed in place).
void visible_box(const Qel3dGraph* graph, double box[4], double scale, double xtranslate,
                 double ytranslate);

// The chart matrix times the cube's half-lengths: unit-cube corners to
// device coordinates (V.P.R.S, so it also serves a flat chart).
void cube_matrix(const Qel3dGraph* graph, Qel3dMatrix* out);
// Device point of (x, y, z) through m, rounded the device way; saturated,
// (0, 0) for a NaN result. Inline: every grid point and twisted cell of a
// redraw is projected.
inline POINT project_to_device(const Qel3dMatrix* m, double x, double y, double z)
{
    Qel3dPoint p = { x, y, z, 1 };
    transform_point(m, &p, &p);
    return POINT{ round_to_int(p.x), round_to_int(p.y) };
}

// Orientation tests on device points (y downward), with wide products
// so that coordinates anywhere in the int range cannot overflow.
// orient_positive: 1 when (B.y - A.y)(C.x - A.x) - (C.y - A.y)(B.x - A.x)
// is positive, i.e. A -> B -> C turns clockwise on the screen.
int  orient_positive(POINT a, POINT b, POINT c);
// 1 when the closed polygon runs counter-clockwise on the screen (its
// shoelace sum is negative); zero area gives 0. Inline for a triangle (its
// sum is the cross product of two of its sides), which a twisted cell is
// drawn as.
int  polygon_sum_is_negative(const POINT* points, int count);   // count >= 3
inline int polygon_is_ccw(const POINT* points, int count)
{
    if (!points || count < 3)
        return 0;
    if (count == 3) {
        // Products of 33-bit differences may overflow 64 bits; then the
        // sum settles it.
        const int64_t ux = int64_t(points[1].x) - points[0].x, uy = int64_t(points[1].y) - points[0].y;
        const int64_t vx = int64_t(points[2].x) - points[0].x, vy = int64_t(points[2].y) - points[0].y;
        int64_t a, b, cross;
        if (!__builtin_mul_overflow(ux, vy, &a) && !__builtin_mul_overflow(vx, uy, &b) &&
            !__builtin_sub_overflow(a, b, &cross))
            return cross < 0;
    }
    return polygon_sum_is_negative(points, count);
}
