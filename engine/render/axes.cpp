// axes.cpp - data ranges, the cube's edge and face flags, the axis
// layouts that hand setup_view its projected box and data box, and the
// drawing of ticks, labels and titles in 3D and on a flat map.
//
// The projected box is the extent of the cube corners and of every label
// and title in view space (the flat frame and its labels in cube units);
// the data box is the range the normalisation maps onto the cube, grown
// where value labels would overhang the cube's ends. Layout and drawing
// walk the same annotated values (axis_labels), so what is measured is
// what is drawn. Invariant: after a layout the axis state's ends equal the
// data box, and an axis with a step has max > min.
//
// [SECTION] flags and ranges   [SECTION] device context
// [SECTION] annotated values   [SECTION] 3D layout and drawing
// [SECTION] flat layout and drawing
#include "axes.h"

#include "axis_annotation.h"
#include "labels.h"
#include "core/device_ops.h"
#include "engine/qel3d_matrix.h"
#include "engine/qel3d_util.h"
#include "number_format.h"
#include "text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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

// {==== [SECTION] flags and ranges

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
    apply_annotation_positions(g);
    const int shown[3] = { g->xaxis_show, g->yaxis_show, g->zaxis_show };
    for (int a = 0; a < 3; a++)
        if (!shown[a])
            for (int k = 0; k < 4; k++)
                set_edge(g, a * 4 + k, 0, 0);
}
// }====


// {==== [SECTION] device context

DcState prepare_dc(Qel3dGraph* g, const Qel3dMatrix* base, Qel3dMatrix* out)
{
    DcState s;
    if (out)
        *out = *base;
    s.dc = g->dc;
    if (!s.dc || GetDeviceCaps(s.dc, TECHNOLOGY) == DT_METAFILE)
        return s;
    s.active = true;
    s.font = SelectObject(s.dc, GetStockObject(ANSI_VAR_FONT));
    GetViewportOrgEx(s.dc, &s.view_org);
    GetWindowOrgEx(s.dc, &s.window_org);
    GetViewportExtEx(s.dc, &s.view_ext);
    GetWindowExtEx(s.dc, &s.window_ext);
    s.map_mode = SetMapMode(s.dc, MM_TEXT);
    if (!out)
        return s;
    SetViewportOrgEx(s.dc, 0, 0, nullptr);
    SetWindowOrgEx(s.dc, 0, 0, nullptr);
    double sx = s.window_ext.cx ? double(s.view_ext.cx) / s.window_ext.cx : 1;
    double sy = s.window_ext.cy ? double(s.view_ext.cy) / s.window_ext.cy : 1;
    Qel3dMatrix m;
    matrix_identity(&m);
    matrix_translate_in_place(&m, s.view_org.x, s.view_org.y, 0);
    matrix_scale(&m, sx, sy, 1);
    matrix_translate_in_place(&m, -s.window_org.x, -s.window_org.y, 0);
    matrix_multiply(&m, base, out);
    return s;
}

void restore_dc(Qel3dGraph* g, const DcState& s)
{
    if (!s.active)
        return;
    if (s.map_mode)
        SetMapMode(s.dc, s.map_mode);
    SetWindowExtEx(s.dc, s.window_ext.cx, s.window_ext.cy, nullptr);
    SetViewportExtEx(s.dc, s.view_ext.cx, s.view_ext.cy, nullptr);
    SetWindowOrgEx(s.dc, s.window_org.x, s.window_org.y, nullptr);
    SetViewportOrgEx(s.dc, s.view_org.x, s.view_org.y, nullptr);
    if (s.font)
        SelectObject(s.dc, s.font);
    // Axis text may have selected another font meanwhile; the device layer
    // must not believe it is still there.
    if ((HGDIOBJ)g->selected_font != s.font)
        g->selected_font = nullptr;
}
// }====

// {==== [SECTION] annotated values

namespace {

// What one axis reads of the graph, so that X, Y and Z share one code path.
struct AxisSource {
    int                     method;       // XANNO_METHOD ..
    const double*           grid;         // X or Y grid positions; NULL for Z and point data
    int                     grid_count;
    int                     first, last;  // visible window of the grid
    char* const*            data_labels;  // NULL when none (always for Z)
    int                     data_label_count;
    Qel3dValueLabel* const* value_labels; // NULL-terminated or NULL
    int                     value_label_count;
    int                     bar_midpoints;// bar chart with XBAR_FORMAT (YBAR_FORMAT) 1
    const char*             title;
    double                  half;         // half extent of the cube on this axis
};

AxisSource axis_source(const Qel3dGraph* g, int a)
{
    AxisSource s{};
    const Qel3dDerivedData& d = g->surface_derived;
    bool grid = grid_usable(g) && a < 2;
    const int methods[3] = { g->xanno_method, g->yanno_method, g->zanno_method };
    const char* titles[3] = { g->xaxis_title, g->yaxis_title, g->zaxis_title };
    const double halves[3] = { g->xscale_norm, g->yscale_norm, g->zscale_norm };
    s.method = methods[a];
    s.title = titles[a] && titles[a][0] ? titles[a] : nullptr;
    s.half = halves[a];
    if (grid) {
        s.grid = a == 0 ? d.x : d.y;
        s.grid_count = a == 0 ? d.nx : d.ny;
        s.first = a == 0 ? g->first_x_index : g->first_y_index;
        s.last = a == 0 ? g->last_x_index : g->last_y_index;
        if (s.first < 0)
            s.first = 0;
        if (s.last > s.grid_count - 1)
            s.last = s.grid_count - 1;
        s.data_labels = a == 0 ? g->xdata_labels : g->ydata_labels;
        s.data_label_count = a == 0 ? g->xdata_label_count : g->ydata_label_count;
        if (!s.data_labels)
            s.data_label_count = 0;
        s.bar_midpoints = g->type == 1 && (a == 0 ? g->xbar_format : g->ybar_format) == 1;
    }
    Qel3dValueLabel* const* lists[3] = { g->xvalue_labels, g->yvalue_labels, g->zvalue_labels };
    const int counts[3] = { g->xvalue_label_count, g->yvalue_label_count, g->zvalue_label_count };
    s.value_labels = lists[a];
    s.value_label_count = lists[a] ? counts[a] : 0;
    return s;
}

// Position value of data label i: its grid value, or for bars in histogram
// format the middle of i and i + 1. False past the labels or the grid.
bool data_label_value(const AxisSource& s, int i, double* v)
{
    if (!s.grid || i < 0 || i >= s.data_label_count || i >= s.grid_count - s.bar_midpoints)
        return false;
    *v = s.bar_midpoints ? (s.grid[i] + s.grid[i + 1]) * 0.5 : s.grid[i];
    return true;
}

const char* value_label_text(const Qel3dValueLabel* l) { return l->text ? l->text : ""; }

struct Label {
    double      value;
    std::string text;
    bool        minor;   // a tick without label
};

// Most ticks a drawing makes of one axis; the steps of axis_ticks stay far
// below it, this only guards a state written by someone else.
constexpr int MAX_TICKS = 4 * QEL3D_MAX_AXIS_TICKS;

std::string axis_text(const Qel3dAxisState& st, double v)
{
    char buf[QEL3D_AXIS_LABEL_SIZE];
    format_axis_value(buf, sizeof buf, v, st.precision, st.magnitude, st.format);
    return buf;
}

// The annotation of one axis: every tick (labelled and minor) when
// all_ticks, else for the values method only the first and last labelled
// ones. Sets the first annotated value when all_ticks.
std::vector<Label> axis_labels(Qel3dAxisState& st, const AxisSource& s, bool all_ticks)
{
    std::vector<Label> out;
    if (s.method == 1) {
        if (!(st.step > 0) || !(st.max > st.min))
            return out;
        if (!all_ticks) {
            double f1 = ceil_eps(st.min / st.step) * st.step;
            double f2 = floor_eps(st.max / st.step) * st.step;
            out.push_back({ f1, axis_text(st, f1), false });
            out.push_back({ f2, axis_text(st, f2), false });
            return out;
        }
        double b = st.step / 2;
        double first = ceil_eps(st.min / b) * b;
        bool labelled = ceil_eps(st.min / st.step) * st.step - first <= b / 2;
        st.first_value = labelled ? first : first + b;
        double n = std::floor(floor_eps(st.max / b) - first / b + 0.5);
        if (!(n >= 0))
            return out;
        if (n > MAX_TICKS)
            n = MAX_TICKS;
        for (int i = 0; i <= int(n); i++) {
            double v = first + i * b;
            bool minor = (i % 2 == 0) != labelled;
            out.push_back({ v, minor ? std::string() : axis_text(st, v), minor });
        }
    } else if (s.method == 2) {
        if (!s.grid || s.data_label_count <= 0)
            return out;
        if (all_ticks)
            st.first_value = s.grid[0];
        for (int j = s.first; j <= s.last; j++) {
            double v;
            if (!data_label_value(s, j, &v))
                break;
            out.push_back({ v, s.data_labels[j] ? s.data_labels[j] : "", false });
        }
    } else if (s.method == 3) {
        if (!s.value_labels || !s.value_labels[0])
            return out;
        if (all_ticks)
            st.first_value = s.value_labels[0]->value;
        for (int i = 0; i < s.value_label_count && s.value_labels[i]; i++) {
            const Qel3dValueLabel* l = s.value_labels[i];
            if (l->value >= st.min && l->value <= st.max)
                out.push_back({ l->value, value_label_text(l), false });
        }
    }
    return out;
}

// The longest label of an axis in characters: 10 for values, else the
// longest data or value label lying in [axis minimum, axis maximum].
int axis_label_length(const Qel3dAxisState& st, const AxisSource& s)
{
    size_t n = 0;
    if (s.method == 1)
        return 10;
    if (s.method == 2) {
        for (int i = 0; i < s.data_label_count; i++) {
            double v;
            if (!data_label_value(s, i, &v))
                break;
            if (v >= st.min && v <= st.max && s.data_labels[i])
                n = std::max(n, std::strlen(s.data_labels[i]));
        }
    } else if (s.method == 3) {
        for (int i = 0; i < s.value_label_count && s.value_labels && s.value_labels[i]; i++)
            if (s.value_labels[i]->value >= st.min && s.value_labels[i]->value <= st.max)
                n = std::max(n, std::strlen(value_label_text(s.value_labels[i])));
    }
    return int(n > 1000 ? 1000 : n);
}

double font_height(const Qel3dFontBlock& f) { return f.stroke_size * 0.002; }

double label_width(Qel3dGraph* g, const std::string& text) { return text_width(g, text.c_str()); }

// mirror y x P x R: normalised space to view space (y down).
void view_matrix(const Qel3dGraph* g, Qel3dMatrix* t)
{
    matrix_identity(t);
    matrix_scale_axis_in_place(t, 1, -1, 1);
    matrix_multiply(t, &g->persp, t);
    matrix_multiply(t, &g->rot, t);
}

// QEL3D_ANNO_ACROSS for an axis: always for text labels of two or more
// characters, else when the axis runs more up the screen than across.
int writing_direction(const Qel3dGraph* g, int a, int length, int method)
{
    if (length >= 2 && method != 1)
        return QEL3D_ANNO_ACROSS;
    int annotated = 0;
    for (int k = 0; k < 4; k++)
        annotated += g->edge_flags[a * 4 + k][1] != 0;
    double dx, dy;
    if (annotated == 1) {
        const Qel3dPoint& p0 = g->cube_corners[qel3d_cube_edges[a * 4][0]];
        const Qel3dPoint& p1 = g->cube_corners[qel3d_cube_edges[a * 4][1]];
        dx = p1.x - p0.x, dy = p1.y - p0.y;
    } else {
        Qel3dMatrix pr;
        matrix_multiply(&g->persp, &g->rot, &pr);
        dx = pr.m[0][a], dy = -pr.m[1][a];
    }
    return std::fabs(dy) > std::fabs(dx) ? QEL3D_ANNO_ACROSS : 0;
}

bool axis_annotated(const Qel3dGraph* g, int a)
{
    for (int k = 0; k < 4; k++)
        if (g->edge_flags[a * 4 + k][1])
            return true;
    return false;
}

void choose_ticks(Qel3dAxisState& st, double size, double length, double factor, double lo,
                  double hi, bool exact)
{
    Qel3dTicks t = axis_ticks(size, length, factor, lo, hi, exact);
    st.step = t.step, st.min = t.min, st.max = t.max;
    st.precision = int16_t(t.precision < INT16_MIN ? INT16_MIN
                           : t.precision > INT16_MAX ? INT16_MAX : t.precision);
    st.magnitude = int16_t(axis_magnitude(t.min, t.max));
    axis_number_format(st.precision, st.magnitude, st.format);
}

// Position along the edge of value v: -h at the axis minimum, +h at the maximum.
double edge_position(const Qel3dAxisState& st, double h, double v)
{
    return ((v - st.min) * 2 / (st.max - st.min) - 1) * h;
}

// Title matrix in the frame of an annotated edge: offset from the axis
// line, centred, and turned back when the plane is seen from behind.
void title_matrix(Qel3dMatrix* m, const Qel3dMatrix* edge_plane, int flags, double offset,
                  double tw, bool reversed_turn)
{
    *m = *edge_plane;
    matrix_scale_axis_in_place(m, 1, -1, 1);
    matrix_translate_in_place(m, -0.5 * tw, (flags & QEL3D_ANNO_NEGATIVE) ? -offset : offset, 0);
    if (reversed_turn && (flags & QEL3D_ANNO_REVERSED)) {
        matrix_translate_in_place(m, tw, 0, 0);
        matrix_rotate_in_place(m, 2, 180);
    }
    if (flags & QEL3D_ANNO_MIRRORED) {
        matrix_translate_in_place(m, tw, 0, 0);
        matrix_rotate_in_place(m, 1, 180);
    }
}

constexpr int AXIS_ORDER[3] = { 2, 0, 1 };   // Z, X, Y: as the layouts and drawings go

}  // namespace

void axis_label_lengths(Qel3dGraph* g, int lengths[3])
{
    for (int a = 0; a < 3; a++)
        lengths[a] = axis_label_length(g->axis[a], axis_source(g, a));
}
// }====

// {==== [SECTION] 3D layout and drawing

void layout_axes_3d(Qel3dGraph* g, double box[4], double data[6])
{
    DcState dcs = prepare_dc(g, nullptr, nullptr);
    compute_edge_flags(g);
    double pb[4] = { 1e308, -1e308, 1e308, -1e308 };   // min x, max x, min y, max y
    for (const Qel3dPoint& p : g->cube_corners) {
        pb[0] = lesser(pb[0], p.x), pb[1] = greater(pb[1], p.x);
        pb[2] = lesser(pb[2], p.y), pb[3] = greater(pb[3], p.y);
    }
    double lo[3], hi[3];
    axis_data_ranges(g, lo, hi);
    // The axis ends start from the bounds (the label lengths count the
    // labels inside them); the ticks then choose them from the data box.
    const double bounds[3][2] = { { g->xmin, g->xmax }, { g->ymin, g->ymax },
                                  { g->zmin, g->zmax } };
    for (int a = 0; a < 3; a++) {
        data[a] = lo[a];
        data[3 + a] = hi[a] - lo[a];
        g->axis[a].min = bounds[a][0];
        g->axis[a].max = bounds[a][1];
        g->axis[a].step = 0;
    }
    Qel3dMatrix t;
    view_matrix(g, &t);
    int lengths[3];
    axis_label_lengths(g, lengths);
    bool bars = g->type == 1;
    double s = font_height(g->axis_font), st = font_height(g->axis_title_font);
    for (int a : AXIS_ORDER) {
        if (!axis_annotated(g, a))
            continue;
        Qel3dAxisState& ax = g->axis[a];
        AxisSource src = axis_source(g, a);
        double h = src.half;
        set_text_font(g, &g->axis_font);
        int flags = writing_direction(g, a, lengths[a], src.method);
        bool across = flags & QEL3D_ANNO_ACROSS;
        double size = across ? s : annotation_label_width(g, lo[a], hi[a]) * 0.002;
        choose_ticks(ax, size, 2 * h, across ? 2 : 1.5, lo[a], hi[a], a == 2 && bars);
        data[a] = ax.min;
        data[3 + a] = ax.max - ax.min;
        for (int e = a * 4; e < a * 4 + 4; e++) {
            if (!g->edge_flags[e][1])
                continue;
            Qel3dMatrix frame, plane, em;
            edge_frame(g, &frame, e);
            annotation_plane(g, &plane, &frame, e, &flags);
            matrix_multiply(&t, &frame, &em);
            set_text_font(g, &g->axis_font);
            double reach = 0;
            std::vector<Label> labels = axis_labels(ax, src, false);
            for (const Label& l : labels) {
                double w = label_width(g, l.text) * 0.002;
                Qel3dMatrix m = em, lm;
                matrix_translate_in_place(&m, h - (ax.max - l.value) * 2 * h / (ax.max - ax.min),
                                          0, 0);
                matrix_multiply(&m, &plane, &m);
                matrix_scale_axis_in_place(&m, 1, -1, 1);
                reach = std::fmax(reach, std::fabs(label_placement(&lm, s, w, flags)));
                matrix_multiply(&m, &lm, &m);
                extend_label_box(&m, s, w, pb);
            }
            if (src.method == 1 && labels.size() == 2 && !(a == 2 && bars) && h > 0) {
                // Labels that overhang the cube's ends: grow the data range so
                // that the data shrink inside and the labels stay within.
                double half_label = size / 2, r = ax.max - ax.min;
                double p1 = h - (ax.max - labels[0].value) * 2 * h / r;
                double p2 = h - (ax.max - labels[1].value) * 2 * h / r;
                if (p1 - half_label < -h) {
                    data[a] = ax.max + (p1 - half_label - h) * r / (2 * h);
                    data[3 + a] = ax.max - data[a];
                }
                if (p2 + half_label > h)
                    data[3 + a] = (p2 + half_label - h) * r / (2 * h) + ax.max - data[a];
            }
            if (src.title) {
                set_text_font(g, &g->axis_title_font);
                double tw = text_width(g, src.title) * 0.002;
                reach += st;
                ax.title_offset = reach;
                Qel3dMatrix ep, m;
                matrix_multiply(&em, &plane, &ep);
                title_matrix(&m, &ep, flags, reach, tw, false);
                extend_label_box(&m, st, tw, pb);
            }
        }
    }
    restore_dc(g, dcs);
    fit_chart_labels(g, data);
    for (int a = 0; a < 3; a++) {
        g->axis[a].min = data[a];
        g->axis[a].max = data[a] + data[3 + a];
    }
    // The corners were taken with y mirrored (downward); the box is y up.
    box[0] = pb[0], box[1] = -pb[3], box[2] = pb[1] - pb[0], box[3] = pb[3] - pb[2];
}

void fit_chart_labels(Qel3dGraph* g, double data[6])
{
    if (!g->labels)
        return;
    const double hole = g->surface_derived.hole;
    const bool points = g->surface_derived.kind == QEL3D_POINT;
    const double half[2] = { g->xscale_norm, g->yscale_norm };
    // Per axis (X, Y): the range the labels reach, and the extent the
    // previous pass measured their half sizes by.
    double reach_lo[2] = { data[0], data[1] }, reach_hi[2] = { data[0] + data[3], data[1] + data[4] };
    double extent[2] = { data[3], data[4] };
    // A label's half size in data units depends on the extent it widens,
    // so a few passes let the widened extent settle.
    for (int pass = 0; pass < 3; pass++) {
        for (Qel3dText** p = g->labels; *p; p++) {
            Qel3dText* t = *p;
            double x, y, z;
            int row, column;
            if (!label_position(g, t, &x, &y, &z, &row, &column, false))
                continue;
            if (points && (x == hole || y == hole || z == hole))
                continue;
            const int a = t->plane == 4 ? 1 : 0;
            if (!(half[a] > 0))
                continue;
            const double at = a == 1 ? y : x;
            const double u = (t->title.font.stroke_size * 0.0015 + t->block_width * 0.5) * 0.5;
            const double w = u * extent[a] / half[a];
            reach_lo[a] = lesser(reach_lo[a], at - w);
            reach_hi[a] = greater(reach_hi[a], at + w);
        }
        bool grew = false;
        for (int a = 0; a < 2; a++) {
            double e = reach_hi[a] - reach_lo[a];
            grew = grew || e > extent[a];
            extent[a] = e;
        }
        if (!grew)
            break;
    }
    for (int a = 0; a < 2; a++) {
        double end = data[a] + data[3 + a];
        if (reach_lo[a] < data[a])
            data[a] = reach_lo[a];
        data[3 + a] = greater(reach_hi[a], end) - data[a];
    }
}

void draw_axes_3d(Qel3dGraph* g)
{
    Qel3dMatrix dm;
    DcState dcs = prepare_dc(g, &g->chart, &dm);
    set_region_foreground(g, QEL3D_FG_GRAPH, -1);
    int lengths[3];
    axis_label_lengths(g, lengths);
    double s = font_height(g->axis_font), st = font_height(g->axis_title_font);
    for (int a : AXIS_ORDER) {
        Qel3dAxisState& ax = g->axis[a];
        if (!axis_annotated(g, a) || !(ax.max > ax.min))
            continue;
        AxisSource src = axis_source(g, a);
        int flags = writing_direction(g, a, lengths[a], src.method);
        for (int e = a * 4; e < a * 4 + 4; e++) {
            if (!g->edge_flags[e][1])
                continue;
            Qel3dMatrix frame, plane, df;
            edge_frame(g, &frame, e);
            annotation_plane(g, &plane, &frame, e, &flags);
            matrix_multiply(&dm, &frame, &df);
            set_text_font(g, &g->axis_font);
            for (const Label& l : axis_labels(ax, src, true)) {
                Qel3dMatrix m = df;
                matrix_translate_in_place(&m, edge_position(ax, src.half, l.value), 0, 0);
                matrix_multiply(&m, &plane, &m);
                matrix_scale_axis_in_place(&m, 1, -1, 1);
                draw_axis_label(g, &m, l.text.c_str(), flags, s, label_width(g, l.text) * 0.002,
                                l.minor);
            }
            if (src.title) {
                set_text_font(g, &g->axis_title_font);
                double tw = text_width(g, src.title) * 0.002;
                Qel3dMatrix dp, m;
                matrix_multiply(&df, &plane, &dp);
                title_matrix(&m, &dp, flags, ax.title_offset, tw, true);
                if (g->font_rotation != 0)
                    draw_axis_title(g, &m, src.title, flags, st, tw);
                else
                    draw_text_mode(g, &m, src.title, 1);
            }
        }
    }
    restore_dc(g, dcs);
}
// }====

// {==== [SECTION] flat layout and drawing

void layout_axes_flat(Qel3dGraph* g, double box[4], double data[6])
{
    DcState dcs = prepare_dc(g, nullptr, nullptr);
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
    double left = -hx, bottom = -hy, right = hx, top = hy;
    double s = font_height(g->axis_font), st = font_height(g->axis_title_font);
    const int shown[2] = { g->xaxis_show, g->yaxis_show };
    for (int a = 0; a < 2; a++) {
        if (!shown[a])
            continue;
        Qel3dAxisState& ax = g->axis[a];
        AxisSource src = axis_source(g, a);
        double h = src.half;
        set_text_font(g, &g->axis_font);
        // X labels run along their axis; Y labels stack up theirs, so their
        // height is what counts.
        if (a == 0)
            choose_ticks(ax, annotation_label_width(g, lo[0], hi[0]) * 0.002, 2 * h, 1.5, lo[0],
                         hi[0], false);
        else
            choose_ticks(ax, s, 2 * h, 2, lo[1], hi[1], false);
        data[a] = ax.min;
        data[3 + a] = ax.max - ax.min;
        double widest = 0;   // size units
        if (src.method == 1) {
            double w0 = label_width(g, axis_text(ax, ax.min));
            double w1 = label_width(g, axis_text(ax, ax.max));
            widest = std::fmax(w0, w1);
            if (a == 0) {
                left = lesser(left, -hx - w0 * 0.001);
                right = greater(right, hx + w1 * 0.001);
            }
        } else {
            for (const Label& l : axis_labels(ax, src, false)) {
                double w = label_width(g, l.text);
                widest = std::fmax(widest, w);
                if (a == 0) {
                    double p = h - (ax.max - l.value) * 2 * h / (ax.max - ax.min);
                    left = lesser(left, p - w * 0.001);
                    right = greater(right, p + w * 0.001);
                }
            }
        }
        Qel3dMatrix unused;
        double reach = 0;
        if (widest > 0)
            reach = label_placement(&unused, s, widest * 0.002,
                                    a == 0 ? QEL3D_ANNO_PLACED
                                           : QEL3D_ANNO_PLACED | QEL3D_ANNO_NEGATIVE | 4);
        if (a == 0) {
            bottom = lesser(bottom, -hy - reach);
        } else if (widest > 0) {
            left = lesser(left, -hx - reach);
            bottom = lesser(bottom, -hy - 0.5 * s);
            top = greater(top, hy + 0.5 * s);
        }
        if (src.title) {
            set_text_font(g, &g->axis_title_font);
            double half_tw = text_width(g, src.title) * 0.001;
            ax.title_offset = 0.25 * s + reach;
            if (a == 0) {
                left = lesser(left, -half_tw);
                right = greater(right, half_tw);
                bottom = lesser(bottom, -hy - reach - st - 0.25 * s);
            } else {
                left = lesser(left, -hx - reach - st - 0.25 * s);
                bottom = lesser(bottom, -half_tw);
                top = greater(top, half_tw);
            }
        }
    }
    restore_dc(g, dcs);
    box[0] = left, box[1] = bottom, box[2] = right - left, box[3] = top - bottom;
}

void draw_axes_flat(Qel3dGraph* g)
{
    Qel3dMatrix dm;
    DcState dcs = prepare_dc(g, &g->viewport, &dm);
    set_region_foreground(g, QEL3D_FG_GRAPH, -1);
    double s = font_height(g->axis_font), st = font_height(g->axis_title_font);
    double hx = g->xscale_norm, hy = g->yscale_norm;
    const int shown[2] = { g->xaxis_show, g->yaxis_show };
    for (int a = 0; a < 2; a++) {
        Qel3dAxisState& ax = g->axis[a];
        if (!shown[a] || !(ax.max > ax.min))
            continue;
        AxisSource src = axis_source(g, a);
        // X along the bottom, labels below; Y up the left side, turned.
        int flags = a == 0 ? QEL3D_ANNO_PLACED : QEL3D_ANNO_PLACED | QEL3D_ANNO_NEGATIVE | 4;
        set_text_font(g, &g->axis_font);
        for (const Label& l : axis_labels(ax, src, true)) {
            Qel3dMatrix m = dm;
            if (a == 0) {
                matrix_translate_in_place(&m, edge_position(ax, hx, l.value), -hy, 0);
                matrix_scale_axis_in_place(&m, 1, -1, 1);
            } else {
                matrix_translate_in_place(&m, -hx, edge_position(ax, hy, l.value), 0);
                matrix_scale_axis_in_place(&m, 1, -1, 1);
                matrix_rotate_in_place(&m, 2, -90);
            }
            draw_axis_label(g, &m, l.text.c_str(), flags, s, label_width(g, l.text) * 0.002,
                            l.minor);
        }
        if (src.title) {
            set_text_font(g, &g->axis_title_font);
            double tw = text_width(g, src.title) * 0.002;
            Qel3dMatrix m = dm;
            matrix_scale_axis_in_place(&m, 1, -1, 1);
            if (a == 0) {
                matrix_translate_in_place(&m, -0.5 * tw, ax.title_offset + hy + 0.5 * st, 0);
            } else {
                matrix_translate_in_place(&m, -hx - ax.title_offset - 0.5 * st, 0.5 * tw, 0);
                matrix_rotate_in_place(&m, 2, -90);
            }
            if (g->font_rotation == 2)
                draw_text_mode(g, &m, src.title, 1);
            else
                draw_text(g, &m, src.title);
        }
    }
    restore_dc(g, dcs);
}
// }====
