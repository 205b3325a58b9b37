// view.cpp - view set-up: the matrix chain from data coordinates through
// the normalised plot cube and the rotated, perspective view to device
// pixels.
//
// D = V.P.R.N maps data to device; the inverses let picking walk back from
// a pixel. The viewport fit scales the projected box into the inner graph
// area with a 4-pixel margin on each side of the limiting direction and
// centres it in the other; while VIEW_NORMALIZED is 0 the box taken at the
// last normalised set-up is kept, so zooming and rotating do not refit.
// Every divisor is checked first: a zero range, an empty box or an inner
// area under the margin gives a unit factor or a one-pixel span, never an
// infinite or mirrored matrix.
#include "view.h"

#include "axes.h"
#include "core/device_ops.h"
#include "core/redraw.h"
#include "engine/qel3d_util.h"

#include <cmath>
#include <cstdint>

namespace {

// The margin left in the limiting direction of the fit, both sides together.
constexpr double FIT_MARGIN = 8.0;
constexpr double UNSET = QEL3D_UNSET_BOUND;

// Scale factor mapping a data range onto 2 * half: 1 when the range is 0,
// negative or not finite (a flat axis or an unset bound), or when the
// factor itself would not be finite (a denormal range).
double axis_factor(double half, double range)
{
    if (!(range > 0) || !std::isfinite(range))
        return 1.0;
    double f = 2.0 * half / range;
    return std::isfinite(f) && f != 0 ? f : 1.0;
}

// N and N^-1 for the data box; flat_z maps every z onto the plane z = 0.
void build_normalisation(Qel3dGraph* g, const double data[6], bool flat_z)
{
    const double half[3] = { g->xscale_norm, g->yscale_norm, g->zscale_norm };
    matrix_identity(&g->norm);
    matrix_identity(&g->norm_inv);
    for (int a = 0; a < 3; a++) {
        if (flat_z && a == 2) {
            g->norm.m[2][2] = 0;
            g->norm_inv.m[2][2] = 0;
            continue;
        }
        double f = axis_factor(half[a], data[3 + a]);
        double offset = -half[a] - f * data[a];
        if (!std::isfinite(offset))   // an unset bound: keep the cube centred
            offset = 0;
        g->norm.m[a][a] = f;
        g->norm.m[a][3] = offset;
        g->norm_inv.m[a][a] = 1.0 / f;
        g->norm_inv.m[a][3] = -offset / f;
    }
}

// D = V.P.R.N, and C = V.P.R on the way.
void chain_matrices(Qel3dGraph* g, bool keep_chart)
{
    Qel3dMatrix vp, vpr;
    matrix_multiply_to(&g->viewport, &g->persp, &vp);
    matrix_multiply_to(&vp, &g->rot, &vpr);
    if (!keep_chart)
        g->chart = vpr;
    matrix_multiply_to(&vpr, &g->norm, &g->data_to_device);
}

}  // namespace

void update_data_to_device(Qel3dGraph* graph)
{
    chain_matrices(graph, true);
}

namespace {

bool box_unset(const double box[4])
{
    for (int i = 0; i < 4; i++)
        if (box[i] == UNSET)
            return true;
    return false;
}

}  // namespace

int is_flat_chart(const Qel3dGraph* graph)
{
    return graph->type != 1 && !graph->draw_mesh && !graph->draw_shaded;
}

int make_draw_mode(const Qel3dGraph* graph)
{
    return (graph->draw_mesh ? 1 : 0) | (graph->draw_shaded ? 2 : 0) |
           (graph->draw_zones ? 4 : 0) | (graph->draw_contours ? 8 : 0);
}

Qel3dRect inner_graph_area(const Qel3dGraph* graph)
{
    return inset_for_border(graph->graph_rect, graph->graph_border, graph->graph_border_width);
}

int view_coordinate_scale()
{
    return qel3d_ops.coordinate_scale > 0 ? qel3d_ops.coordinate_scale : 1;
}

void fit_viewport(Qel3dGraph* graph, const double box[4])
{
    if (!graph || !box)
        return;
    Qel3dRect in = inner_graph_area(graph);
    double* ref = graph->reference_box;
    if (graph->view_normalized || box_unset(ref))
        for (int i = 0; i < 4; i++)
            ref[i] = box[i];
    double b[4] = { ref[0], ref[1], ref[2], ref[3] };
    visible_box(graph, b, graph->view_scale, graph->view_xtranslate, graph->view_ytranslate);
    double left = b[0], bottom = b[1], w = b[2], h = b[3];
    // An empty or undefined box has no extent to fit: treat it as one unit.
    if (!(w > 0) || !std::isfinite(w))
        w = 1;
    if (!(h > 0) || !std::isfinite(h))
        h = 1;
    if (!std::isfinite(left))
        left = 0;
    if (!std::isfinite(bottom))
        bottom = 0;
    double iw = in.width, ih = in.height;
    double u = ih > iw / w * h ? (iw - FIT_MARGIN) / w : (ih - FIT_MARGIN) / h;
    if (!(u > 0)) {
        // An area under the margin is filled without one; an empty area
        // still gets a positive scale, so the chart is never mirrored.
        u = iw / w < ih / h ? iw / w : ih / h;
        if (!(u > 0))
            u = 1.0 / (w > h ? w : h);
    }
    double tx = (iw - u * w) * 0.5 + (in.x - left * u);
    double ty = (ih + u * h) * 0.5 + (in.y + bottom * u);
    double k = view_coordinate_scale();
    double su = k * u, stx = k * tx, sty = k * ty;
    matrix_identity(&graph->viewport);
    graph->viewport.m[0][0] = su;
    graph->viewport.m[1][1] = -su;
    graph->viewport.m[0][3] = stx;
    graph->viewport.m[1][3] = sty;
    matrix_identity(&graph->viewport_inv);
    graph->viewport_inv.m[0][0] = 1.0 / su;
    graph->viewport_inv.m[1][1] = 1.0 / -su;
    graph->viewport_inv.m[0][3] = -stx / su;
    graph->viewport_inv.m[1][3] = -sty / -su;
}

void visible_box(const Qel3dGraph*, double box[4], double scale, double xtranslate,
                 double ytranslate)
{
    if (!box)
        return;
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    box[0] += box[2] * xtranslate;
    box[1] += box[3] * ytranslate;
    box[2] /= scale;
    box[3] /= scale;
}

void setup_view(Qel3dGraph* graph)
{
    if (!graph || (!graph->dc && !graph->window))
        return;
    // The axis layouts measure text, so they need a context: the window's
    // for the duration when none is current.
    bool obtained = !graph->dc && get_dc(graph);
    double d = 2.0 * graph->perspective_depth;
    double box[4] = { 0, 0, 1, 1 };
    double data[6] = { 0, 0, 0, 1, 1, 1 };
    if (!is_flat_chart(graph)) {
        matrix_identity(&graph->rot);
        matrix_rotate(&graph->rot, 0, -90);
        matrix_rotate(&graph->rot, 0, graph->xrotation);
        matrix_rotate(&graph->rot, 1, graph->yrotation);
        matrix_rotate(&graph->rot, 2, graph->zrotation);
        matrix_identity(&graph->rot_inv);
        matrix_rotate(&graph->rot_inv, 2, -graph->zrotation);
        matrix_rotate(&graph->rot_inv, 1, -graph->yrotation);
        matrix_rotate(&graph->rot_inv, 0, -graph->xrotation);
        matrix_rotate(&graph->rot_inv, 0, 90);
        Qel3dPoint eye = { 0, 0, d, 1 };
        transform_point_sparse(&graph->rot_inv, &eye, &graph->eye);
        matrix_perspective(&graph->persp, d);
        layout_axes_3d(graph, box, data);
        fit_viewport(graph, box);
        build_normalisation(graph, data, false);
        chain_matrices(graph, false);
    } else {
        matrix_identity(&graph->rot);
        matrix_identity(&graph->rot_inv);
        matrix_identity(&graph->persp);
        graph->eye = { 0, 0, d, 1 };
        layout_axes_flat(graph, box, data);
        fit_viewport(graph, box);
        build_normalisation(graph, data, true);
        chain_matrices(graph, true);
    }
    if (obtained)
        release_dc(graph);
}

void cube_matrix(const Qel3dGraph* graph, Qel3dMatrix* out)
{
    Qel3dMatrix vp;
    matrix_multiply_to(&graph->viewport, &graph->persp, &vp);
    matrix_multiply_to(&vp, &graph->rot, out);
    matrix_scale(out, graph->xscale_norm, graph->yscale_norm, graph->zscale_norm);
}

// Differences of ints need 33 bits and their products 66, so the exact
// sign comes from 128-bit arithmetic.
using wide = __int128;

int orient_positive(POINT a, POINT b, POINT c)
{
    wide v = wide(int64_t(b.y) - a.y) * (int64_t(c.x) - a.x) -
             wide(int64_t(c.y) - a.y) * (int64_t(b.x) - a.x);
    return v > 0;
}

int polygon_sum_is_negative(const POINT* points, int count)
{
    // Each product of two coordinates is exact in 64 bits; only the sums
    // can overflow, and then the wide sum below settles it.
    int64_t sum = 0;
    bool overflow = false;
    POINT p = points[count - 1];
    for (int i = 0; i < count; i++) {
        const POINT q = points[i];
        int64_t term;
        overflow |= __builtin_sub_overflow(int64_t(p.x) * q.y, int64_t(q.x) * p.y, &term);
        overflow |= __builtin_add_overflow(sum, term, &sum);
        p = q;
    }
    if (!overflow)
        return sum < 0;
    wide total = 0;
    for (int i = 0; i < count; i++) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        total += wide(int64_t(a.x) * b.y) - wide(int64_t(b.x) * a.y);
    }
    return total < 0;
}
