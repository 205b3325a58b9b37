// axis_annotation.cpp - annotation positions on the cube edges, the plane
// and turn of an edge's labels, and drawing one tick, label or title.
//
// A label is placed in three steps: the edge frame puts local X along the
// edge, the plane matrix turns local Y into the cube face that shows the
// annotation best (the one seen more edge-on is skipped), and the label
// matrix offsets and turns the text from its tick. Each step can leave the
// text seen from behind; the checks here turn it back by the sign of its
// projected triangle, so what reaches draw_text is never mirrored.
#include "axis_annotation.h"

#include "axes.h"
#include "core/device_ops.h"
#include "engine/qel3d_matrix.h"
#include "number_format.h"
#include "text.h"
#include "view.h"

#include <cmath>
#include <cstdio>

namespace {

// Half extents of the cube; a zero one would put the eye at infinity.
double half_extent(const Qel3dGraph* g, int axis)
{
    const double h[3] = { g->xscale_norm, g->yscale_norm, g->zscale_norm };
    return h[axis] != 0 && std::isfinite(h[axis]) ? h[axis] : 1;
}

Qel3dPoint apply(const Qel3dMatrix* m, double x, double y, double z)
{
    Qel3dPoint p = { x, y, z, 1 };
    transform_point(m, &p, &p);
    return p;
}

// Midpoint of an edge in unit-cube coordinates (0 along its own axis).
Qel3dVector edge_middle(int e)
{
    const signed char* a = qel3d_cube_corners[qel3d_cube_edges[e][0]];
    const signed char* b = qel3d_cube_corners[qel3d_cube_edges[e][1]];
    return { (a[0] + b[0]) * 0.5, (a[1] + b[1]) * 0.5, (a[2] + b[2]) * 0.5 };
}

// > 0 when the text rectangle of width w and height s runs round on the
// device the way it runs in the text frame (y down in both).
double frame_turn(const Qel3dMatrix* m, double s, double w)
{
    Qel3dPoint p1 = apply(m, 0, -0.5 * s, 0), p2 = apply(m, w, -0.5 * s, 0);
    Qel3dPoint p3 = apply(m, w, 0.5 * s, 0);
    return (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
}

}  // namespace

// {==== positions

double annotation_label_width(Qel3dGraph* g, double minimum, double maximum)
{
    double r = maximum - minimum;
    double d = nice_number(r, QEL3D_NICE_CEILING) / 10;
    char a[QEL3D_AXIS_LABEL_SIZE], b[QEL3D_AXIS_LABEL_SIZE];
    std::snprintf(a, sizeof a, " %g ", nice_number(minimum, QEL3D_NICE_CEILING) + d);
    std::snprintf(b, sizeof b, " %g ", nice_number(maximum, QEL3D_NICE_ROUND) - d);
    int w1 = text_width(g, a), w2 = text_width(g, b);
    return w1 > w2 ? w1 : w2;
}

void apply_annotation_position(Qel3dGraph* g, int position, int first, int last, double ex,
                               double ey, double ez)
{
    if (first < 0 || last > 11 || first > last)
        return;
    if (position == 3) {
        for (int e = first; e <= last; e++)
            g->edge_flags[e][1] = 0;
        return;
    }
    if (position != 1 && position != 2)
        return;
    int nearest = -1, farthest = -1;
    double dnear = 0, dfar = 0;
    for (int e = first; e <= last; e++) {
        if (!g->edge_flags[e][1])
            continue;
        Qel3dVector m = edge_middle(e);
        double d = (m.x - ex) * (m.x - ex) + (m.y - ey) * (m.y - ey) + (m.z - ez) * (m.z - ez);
        if (nearest < 0) {
            nearest = farthest = e;
            dnear = dfar = d;
        } else if (d > dfar) {
            farthest = e, dfar = d;
        } else if (d < dnear) {
            nearest = e, dnear = d;
        }
    }
    if (nearest == farthest)
        return;   // one candidate, or all at one distance: all stay
    g->edge_flags[position == 1 ? farthest : nearest][1] = 0;
}

void apply_annotation_positions(Qel3dGraph* g)
{
    double ex = g->eye.x / half_extent(g, 0), ey = g->eye.y / half_extent(g, 1);
    double ez = g->eye.z / half_extent(g, 2);
    const int positions[3] = { g->xanno_position, g->yanno_position, g->zanno_position };
    for (int a = 0; a < 3; a++)
        apply_annotation_position(g, positions[a], a * 4, a * 4 + 3, ex, ey, ez);
}
// }====

// {==== placement

void edge_frame(const Qel3dGraph* g, Qel3dMatrix* out, int edge)
{
    matrix_identity(out);
    if (edge < 0 || edge > 11)
        return;
    Qel3dVector m = edge_middle(edge);
    matrix_translate_in_place(out, m.x * half_extent(g, 0), m.y * half_extent(g, 1),
                              m.z * half_extent(g, 2));
    if (edge / 4 == 1)
        matrix_rotate_in_place(out, 2, 90);
    else if (edge / 4 == 2)
        matrix_rotate_in_place(out, 1, -90);
}

void annotation_plane(const Qel3dGraph* g, Qel3dMatrix* plane, const Qel3dMatrix* frame,
                      int edge, int* flags)
{
    // Per edge: labels on the negative side of local y, and the turn (in
    // degrees about local X) that takes local y into the edge's other face.
    static const bool negative[12] = { 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1 };
    static const double turn[12] = { 90, -90, -90, 90, -90, 90, 90, -90, -90, 90, 90, -90 };
    matrix_identity(plane);
    *flags = (*flags & ~(QEL3D_ANNO_MIRRORED | QEL3D_ANNO_REVERSED)) | QEL3D_ANNO_PLACED;
    if (edge < 0 || edge > 11)
        return;
    Qel3dMatrix t;
    matrix_identity(&t);
    matrix_scale_axis_in_place(&t, 1, -1, 1);
    matrix_multiply(&t, &g->persp, &t);
    matrix_multiply(&t, &g->rot, &t);
    matrix_multiply(&t, frame, &t);
    Qel3dPoint o = apply(&t, 0, 0, 0);
    Qel3dPoint py = apply(&t, 0, 1, 0), pz = apply(&t, 0, 0, 1);
    Qel3dVector vy = { py.x - o.x, py.y - o.y, py.z - o.z };
    Qel3dVector vz = { pz.x - o.x, pz.y - o.y, pz.z - o.z };
    vector_normalize(&vy, &vy);
    vector_normalize(&vz, &vz);
    double dy = vy.z, dz = vz.z;
    *flags = negative[edge] ? *flags | QEL3D_ANNO_NEGATIVE : *flags & ~QEL3D_ANNO_NEGATIVE;
    int axis = edge / 4;
    double sx = g->rot.m[0][axis], sy = g->rot.m[1][axis];
    bool behind;
    if (std::fabs(dy) > std::fabs(dz)) {
        // The face through the edge that holds local Z is seen more openly.
        matrix_rotate_in_place(plane, 0, turn[edge]);
        behind = turn[edge] > 0 ? dy > 0 : dy < 0;
    } else {
        behind = dz < 0;
    }
    if (behind) {
        *flags |= QEL3D_ANNO_MIRRORED;
        sx = -sx;
    }
    int tn = (*flags & QEL3D_ANNO_ACROSS) ? (sy >= 0 ? 1 : 3) : (sx >= 0 ? 0 : 2);
    *flags = (*flags & ~QEL3D_ANNO_TURN) | (tn << 2);
    double run = g->cube_corners[qel3d_cube_edges[edge][1]].x -
                 g->cube_corners[qel3d_cube_edges[edge][0]].x;
    if (behind)
        run = -run;
    if (run < 0)
        *flags |= QEL3D_ANNO_REVERSED;
}

double label_placement(Qel3dMatrix* out, double s, double w, int flags)
{
    struct Row { double x, y, negative_y, angle, extent; };
    const Row rows[4] = {
        { -0.5 * w, 1.15 * s, -1.15 * s, 0, 1.65 * s },             // along the edge
        { 0, 0.65 * s, -w - 0.65 * s, 90, 0.65 * s + w },            // turned +90
        { 0.5 * w, 1.15 * s, -1.15 * s, 180, 1.65 * s },             // upside down
        { 0, w + 0.65 * s, -0.65 * s, -90, 0.65 * s + w },           // turned -90
    };
    const Row& r = rows[anno_turn(flags)];
    matrix_identity(out);
    matrix_translate_in_place(out, r.x, (flags & QEL3D_ANNO_NEGATIVE) ? r.negative_y : r.y, 0);
    matrix_rotate_in_place(out, 2, r.angle);
    if (flags & QEL3D_ANNO_MIRRORED) {
        matrix_translate_in_place(out, w, 0, 0);
        matrix_rotate_in_place(out, 1, 180);
    }
    return r.extent;
}

void extend_label_box(const Qel3dMatrix* m, double s, double w, double box[4])
{
    const double corners[4][2] = { { 0, -s / 2 }, { 0, s / 2 }, { w, s / 2 }, { w, -s / 2 } };
    for (const auto& c : corners) {
        Qel3dPoint p = apply(m, c[0], c[1], 0);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        box[0] = std::fmin(box[0], p.x), box[1] = std::fmax(box[1], p.x);
        box[2] = std::fmin(box[2], p.y), box[3] = std::fmax(box[3], p.y);
    }
}
// }====

// {==== drawing

void draw_axis_label(Qel3dGraph* g, const Qel3dMatrix* tick, const char* string, int flags,
                     double s, double w, bool tick_only)
{
    Qel3dMatrix label;
    label_placement(&label, s, w, flags);
    double len = 0.5 * s * (tick_only ? 0.6 : 1) * ((flags & QEL3D_ANNO_NEGATIVE) ? -1 : 1);
    POINT a = project_to_device(tick, 0, 0, 0), b = project_to_device(tick, 0, len, 0);
    qel3d_ops.plot_drawline(g, a.x, a.y, b.x, b.y);
    if (tick_only || !string)
        return;
    Qel3dMatrix m;
    matrix_multiply(tick, &label, &m);
    if (frame_turn(&m, s, w) < 0) {
        if (flags & QEL3D_ANNO_ACROSS) {
            matrix_translate_in_place(&m, w, 0, 0);
            matrix_rotate_in_place(&m, 1, 180);
        } else {
            matrix_rotate_in_place(&m, 0, 180);
        }
    }
    draw_text(g, &m, string);
}

void draw_axis_title(Qel3dGraph* g, const Qel3dMatrix* matrix, const char* string, int flags,
                     double s, double w)
{
    Qel3dMatrix m = *matrix;
    if (frame_turn(&m, s, w) < 0) {
        if (flags & QEL3D_ANNO_ACROSS) {
            matrix_translate_in_place(&m, w, 0, 0);
            matrix_rotate_in_place(&m, 2, 180);
            matrix_translate_in_place(&m, w, 0, 0);
            matrix_rotate_in_place(&m, 1, 180);
        } else {
            matrix_rotate_in_place(&m, 0, 180);
        }
    }
    draw_text(g, &m, string);
}
// }====
