// axes.cpp - the axes as far as the view set-up and the plot cube need
// them: data ranges, the cube's edge and face flags, and the layouts that
// hand setup_view its projected box and data box.
//
// The projected box is the extent of the eight cube corners in view space
// (the flat frame in cube units); the data box is the range the
// normalisation maps onto the cube. Annotation and titles belong to the
// axis module, which widens both boxes inside these layouts and fills the
// drawings; until then the axes draw nothing and the steps stay 0.
// Invariant: after a 3D layout the axis state's ends equal the data box.
#include "axes.h"

#include "engine/qel3d_matrix.h"

#include <cmath>

const signed char qel3d_cube_corners[8][3] = {
    { -1, -1, -1 }, { -1, -1, 1 }, { -1, 1, 1 }, { -1, 1, -1 },   // 0-3
    { 1, 1, -1 },   { 1, 1, 1 },   { 1, -1, 1 }, { 1, -1, -1 },   // 4-7
};
const unsigned char qel3d_cube_edges[12][2] = {
    { 0, 7 }, { 1, 6 }, { 3, 4 }, { 2, 5 },   // X edges 0-3
    { 0, 3 }, { 1, 2 }, { 7, 4 }, { 6, 5 },   // Y edges 4-7
    { 0, 1 }, { 3, 2 }, { 7, 6 }, { 4, 5 },   // Z edges 8-11
};
const unsigned char qel3d_cube_faces[6][4] = {
    { 0, 1, 2, 3 }, { 4, 5, 6, 7 },   // x = -1, x = +1
    { 0, 7, 6, 1 }, { 2, 5, 4, 3 },   // y = -1, y = +1
    { 0, 3, 4, 7 }, { 1, 6, 5, 2 },   // floor z = -1, ceiling z = +1
};

namespace {

constexpr double UNSET = QEL3D_UNSET_BOUND;

double lesser(double a, double b) { return a < b ? a : b; }
double greater(double a, double b) { return a > b ? a : b; }

bool grid_usable(const Qel3dGraph* g)
{
    const Qel3dDerivedData& d = g->surface_derived;
    return d.usable && !d.empty && d.kind != QEL3D_POINT && d.x && d.y && g->num_x_indices > 0 &&
           g->num_y_indices > 0;
}

// A bound pair that can be mapped: unset or reversed ends become a unit
// range around what is known.
void sane_range(double* lo, double* hi)
{
    if (*lo == UNSET || !std::isfinite(*lo))
        *lo = (*hi == UNSET || !std::isfinite(*hi)) ? 0 : *hi - 1;
    if (*hi == UNSET || !std::isfinite(*hi))
        *hi = *lo + 1;
    if (*hi < *lo) {
        double t = *lo;
        *lo = *hi;
        *hi = t;
    }
}

// Edge e lies on face f when both its corners are corners of the face.
bool edge_on_face(int f, int e)
{
    int found = 0;
    for (int k = 0; k < 4; k++)
        found += qel3d_cube_faces[f][k] == qel3d_cube_edges[e][0] ||
                 qel3d_cube_faces[f][k] == qel3d_cube_edges[e][1];
    return found == 2;
}

bool face_holds_corner(int f, int c)
{
    for (int k = 0; k < 4; k++)
        if (qel3d_cube_faces[f][k] == c)
            return true;
    return false;
}

void set_edge(Qel3dGraph* g, int e, int behind, int annotated)
{
    g->edge_flags[e][0] = (unsigned char)behind;
    g->edge_flags[e][1] = (unsigned char)annotated;
}

// The eye sees one face: every edge lies behind the data; the seen face's
// four edges carry the annotation.
void flag_edges_one_face(Qel3dGraph* g, int outside)
{
    struct Row { int bit, face; unsigned char edges[4]; };
    static const Row rows[] = {
        { 1, 1, { 6, 7, 10, 11 } },   // ex >= 1
        { 2, 0, { 4, 5, 8, 9 } },     // ex <= -1
        { 4, 3, { 2, 3, 9, 11 } },    // ey >= 1
        { 8, 2, { 0, 1, 8, 10 } },    // ey <= -1
        { 16, 5, { 1, 3, 5, 7 } },    // ez >= 1
        { 32, 4, { 0, 2, 4, 6 } },    // ez <= -1
    };
    for (int e = 0; e < 12; e++)
        set_edge(g, e, 1, 0);
    for (int f = 0; f < 6; f++)
        g->face_flags[f] = 2;
    for (const Row& r : rows) {
        if (!(outside & r.bit))
            continue;
        g->face_flags[r.face] = 1;
        for (unsigned char e : r.edges)
            g->edge_flags[e][1] = 1;
    }
}

// Within an axis's group of four edges, bit 1 of an edge's position is the
// side of the lower of the two other axes and bit 0 that of the higher.
int side_bit(int axis, int other)
{
    int low = axis == 0 ? 1 : 0;
    return other == low ? 2 : 1;
}

// The eye sees two faces: the edge where they meet is in front, the rest
// behind; the annotation goes on the outline edges on the eye's sides.
void flag_edges_two_faces(Qel3dGraph* g, int outside, const double e[3])
{
    int a = !(outside & 3) ? 0 : !(outside & 12) ? 1 : 2;
    int code = 0;
    for (int o = 0; o < 3; o++)
        if (o != a && e[o] >= 1)
            code |= side_bit(a, o);
    int nearest = a * 4 + code;
    for (int k = 0; k < 4; k++) {
        int edge = a * 4 + k;
        if (k == code)
            set_edge(g, edge, 0, 0);
        else if (k == 3 - code)
            set_edge(g, edge, 1, 0);
        else
            set_edge(g, edge, 1, 1);
    }
    for (int b = 0; b < 3; b++) {
        if (b == a)
            continue;
        int t = 3 - a - b;
        int bit = side_bit(b, t);
        bool want = e[t] >= 1;
        for (int k = 0; k < 4; k++)
            set_edge(g, b * 4 + k, 1, ((k & bit) != 0) == want);
    }
    for (int f = 0; f < 6; f++)
        g->face_flags[f] = edge_on_face(f, nearest) ? 1 : 2;
}

// The eye sees three faces: the three edges at the nearest corner are in
// front; the six outline edges carry the annotation.
void flag_edges_three_faces(Qel3dGraph* g, int farthest, int nearest)
{
    for (int e = 0; e < 12; e++) {
        int c0 = qel3d_cube_edges[e][0], c1 = qel3d_cube_edges[e][1];
        bool at_near = c0 == nearest || c1 == nearest;
        bool at_far = c0 == farthest || c1 == farthest;
        set_edge(g, e, !at_near, !at_near && !at_far);
    }
    for (int f = 0; f < 6; f++)
        g->face_flags[f] = face_holds_corner(f, nearest) ? 1 : 2;
}

}  // namespace

void axis_data_ranges(const Qel3dGraph* g, double lo[3], double hi[3])
{
    lo[0] = g->xmin, hi[0] = g->xmax;
    lo[1] = g->ymin, hi[1] = g->ymax;
    lo[2] = g->zmin, hi[2] = g->zmax;
    bool origin_in_z = g->type == 1 || (g->type == 2 && g->draw_drop_lines);
    if (grid_usable(g)) {
        const Qel3dDerivedData& d = g->surface_derived;
        double x0 = d.x[g->first_x_index], x1 = d.x[g->last_x_index];
        double y0 = d.y[g->first_y_index], y1 = d.y[g->last_y_index];
        if (g->type == 1) {
            double wx = (x1 - x0) * 0.05 + (g->xbar_format == 0 ? g->min_x_spacing * 0.5 : 0);
            double wy = (y1 - y0) * 0.05 + (g->ybar_format == 0 ? g->min_y_spacing * 0.5 : 0);
            x0 -= wx, x1 += wx, y0 -= wy, y1 += wy;
        }
        lo[0] = lesser(x0, g->xmin), hi[0] = greater(x1, g->xmax);
        lo[1] = lesser(y0, g->ymin), hi[1] = greater(y1, g->ymax);
    } else if (g->surface_derived.kind == QEL3D_POINT) {
        origin_in_z = g->draw_drop_lines;
    }
    if (origin_in_z) {
        lo[2] = lesser(lo[2], g->zorigin);
        hi[2] = greater(hi[2], g->zorigin);
    }
    for (int a = 0; a < 3; a++)
        sane_range(&lo[a], &hi[a]);
}

void compute_edge_flags(Qel3dGraph* g)
{
    Qel3dMatrix m;
    matrix_identity(&m);
    matrix_scale_axis_in_place(&m, 1, -1, 1);
    matrix_multiply(&m, &g->persp, &m);
    matrix_multiply(&m, &g->rot, &m);
    matrix_scale(&m, g->xscale_norm, g->yscale_norm, g->zscale_norm);
    int nearest = 0, farthest = 0;
    double zmax = -1e308, zmin = 1e308;
    for (int c = 0; c < 8; c++) {
        Qel3dPoint p = { double(qel3d_cube_corners[c][0]), double(qel3d_cube_corners[c][1]),
                         double(qel3d_cube_corners[c][2]), 1 };
        transform_point(&m, &p, &g->cube_corners[c]);
        if (g->cube_corners[c].z > zmax)
            zmax = g->cube_corners[c].z, nearest = c;
        if (g->cube_corners[c].z < zmin)
            zmin = g->cube_corners[c].z, farthest = c;
    }
    const double e[3] = { g->eye.x / g->xscale_norm, g->eye.y / g->yscale_norm,
                          g->eye.z / g->zscale_norm };
    int outside = 0, axes_out = 0;
    for (int a = 0; a < 3; a++) {
        int bits = (e[a] >= 1 ? 1 : 0) | (e[a] <= -1 ? 2 : 0);
        outside |= bits << (2 * a);
        axes_out += bits != 0;
    }
    if (axes_out == 1)
        flag_edges_one_face(g, outside);
    else if (axes_out == 2)
        flag_edges_two_faces(g, outside, e);
    else if (axes_out == 3)
        flag_edges_three_faces(g, farthest, nearest);
    // The annotation positions (near, far, none) are the axis module's.
    const int shown[3] = { g->xaxis_show, g->yaxis_show, g->zaxis_show };
    for (int a = 0; a < 3; a++)
        if (!shown[a])
            for (int k = 0; k < 4; k++)
                set_edge(g, a * 4 + k, 0, 0);
}

void layout_axes_3d(Qel3dGraph* g, double box[4], double data[6])
{
    compute_edge_flags(g);
    double x0 = 1e308, x1 = -1e308, y0 = 1e308, y1 = -1e308;
    for (const Qel3dPoint& p : g->cube_corners) {
        x0 = lesser(x0, p.x), x1 = greater(x1, p.x);
        y0 = lesser(y0, p.y), y1 = greater(y1, p.y);
    }
    // The corners were taken with y mirrored (downward); the box is y up.
    box[0] = x0, box[1] = -y1, box[2] = x1 - x0, box[3] = y1 - y0;
    double lo[3], hi[3];
    axis_data_ranges(g, lo, hi);
    for (int a = 0; a < 3; a++) {
        data[a] = lo[a];
        data[3 + a] = hi[a] - lo[a];
        g->axis[a].min = lo[a];
        g->axis[a].max = hi[a];
        g->axis[a].step = 0;
    }
}

void layout_axes_flat(Qel3dGraph* g, double box[4], double data[6])
{
    for (int f = 0; f < 5; f++)
        g->face_flags[f] = 1;
    g->face_flags[5] = 2;   // grid lines lie in the plane of the map
    double lo[2] = { g->xmin, g->ymin }, hi[2] = { g->xmax, g->ymax };
    if (grid_usable(g)) {
        const Qel3dDerivedData& d = g->surface_derived;
        lo[0] = lesser(lo[0], d.x[g->first_x_index]);
        hi[0] = greater(hi[0], d.x[g->last_x_index]);
        lo[1] = lesser(lo[1], d.y[g->first_y_index]);
        hi[1] = greater(hi[1], d.y[g->last_y_index]);
    }
    for (int a = 0; a < 2; a++) {
        sane_range(&lo[a], &hi[a]);
        g->axis[a].step = 0, g->axis[a].min = lo[a], g->axis[a].max = hi[a];
        data[a] = lo[a];
        data[3 + a] = hi[a] - lo[a];
    }
    g->axis[2].step = 0, g->axis[2].min = -1, g->axis[2].max = 1;
    data[2] = 0, data[5] = 0;
    double hx = g->xscale_norm, hy = g->yscale_norm;
    box[0] = -hx, box[1] = -hy, box[2] = 2 * hx, box[3] = 2 * hy;
}

void draw_axes_3d(Qel3dGraph*) {}
void draw_axes_flat(Qel3dGraph*) {}
