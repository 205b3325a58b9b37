// transform.cpp - the 4x4 matrix and 3-vector operations behind every
// projection.
//
// Matrices are plain values; products go through a temporary unless the
// caller promises distinct operands (matrix_multiply_to). The in-place
// rotation exists for its exact quarter turns: axis and label placement
// and interactive rotation need 0 and +-1 entries, not 6e-17.
#include "engine/qel3d_matrix.h"

#include <cmath>
#include <cstring>

namespace {

// The starting value for the rotation, translation, scale and perspective builders, which
// overwrite only the entries they need.
const Qel3dMatrix identity_table = {{
    {1, 0, 0, 0},
    {0, 1, 0, 0},
    {0, 0, 1, 0},
    {0, 0, 0, 1},
}};

const double pi = 3.141592653589793;

double radians(double degrees) { return degrees / 180.0 * pi; }

// The two columns an axis mixes, as (u, v) with u <- c.u + s.v, v <- c.v - s.u.
struct ColumnPair { int u, v; };
// Y lists its columns as (2, 0), not (0, 2), so one sign pattern in matrix_rotate_in_place turns
// all three axes in the same sense as matrix_rotate.
const ColumnPair axis_columns[3] = {
    {1, 2},   // X
    {2, 0},   // Y
    {0, 1},   // Z
};

}  // namespace

void matrix_identity(Qel3dMatrix* m) { *m = identity_table; }

void matrix_copy(const Qel3dMatrix* src, Qel3dMatrix* dst) { *dst = *src; }

// c must be neither a nor b: entries written early would be read again as operands of later ones.
void matrix_multiply_to(const Qel3dMatrix* a, const Qel3dMatrix* b, Qel3dMatrix* c)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            c->m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] +
                         a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
}

void matrix_multiply(const Qel3dMatrix* a, const Qel3dMatrix* b, Qel3dMatrix* c)
{
    // The temporary lets c be an operand; the builders below depend on it when they pass m as both
    // input and result.
    Qel3dMatrix t;
    matrix_multiply_to(a, b, &t);
    *c = t;
}

// The new rotation goes on the right, so with column vectors the last one added acts first on a
// point. An inverse therefore needs the negated angles in reverse order, as setup_view does for
// rot_inv. An axis outside 0..2 multiplies by the identity.
void matrix_rotate(Qel3dMatrix* m, int axis, double degrees)
{
    double c = std::cos(radians(degrees));
    double s = std::sin(radians(degrees));
    Qel3dMatrix t = identity_table;
    switch (axis) {
    case 0: t.m[1][1] = c; t.m[1][2] = -s; t.m[2][1] = s; t.m[2][2] = c; break;
    case 1: t.m[0][0] = c; t.m[0][2] = s;  t.m[2][0] = -s; t.m[2][2] = c; break;
    case 2: t.m[0][0] = c; t.m[0][1] = -s; t.m[1][0] = s; t.m[1][1] = c; break;
    default: break;
    }
    matrix_multiply(m, &t, m);
}

void matrix_rotate_in_place(Qel3dMatrix* m, int axis, double degrees)
{
    if (axis < 0 || axis > 2 || degrees == 0.0)
        return;
    const int u = axis_columns[axis].u, v = axis_columns[axis].v;
    // Exact quarter turns first: no sine or cosine is computed for them.
    double c, s;
    // The match is exact: 270 or -180 takes the sine and cosine path and may leave tiny residues.
    if (degrees == 90.0)       { c = 0.0;  s = 1.0; }
    else if (degrees == -90.0) { c = 0.0;  s = -1.0; }
    else if (degrees == 180.0) { c = -1.0; s = 0.0; }
    else                       { c = std::cos(radians(degrees)); s = std::sin(radians(degrees)); }
    for (int r = 0; r < 4; r++) {
        // Both old values are saved first, because the second assignment still needs the u entry
        // that the first one replaces.
        const double a = m->m[r][u], b = m->m[r][v];
        if (s == 0.0) {            // 180: negate both
            m->m[r][u] = -a;
            m->m[r][v] = -b;
        } else if (c == 0.0) {     // +-90: swap with one sign flip
            m->m[r][u] = s * b;
            m->m[r][v] = -s * a;
        } else {
            m->m[r][u] = c * a + s * b;
            m->m[r][v] = c * b - s * a;
        }
    }
}

void matrix_translate(Qel3dMatrix* m, double tx, double ty, double tz)
{
    Qel3dMatrix t = identity_table;
    t.m[0][3] = tx;
    t.m[1][3] = ty;
    t.m[2][3] = tz;
    matrix_multiply(m, &t, m);
}

void matrix_translate_in_place(Qel3dMatrix* m, double tx, double ty, double tz)
{
    // Right-multiplying by a translation changes only column 3, so the full product is avoided.
    // With m scaling x by 2, tx = 3 adds 6 to m[0][3].
    const double d[3] = {tx, ty, tz};
    for (int k = 0; k < 3; k++) {
        if (d[k] == 0.0)
            continue;
        for (int r = 0; r < 4; r++)
            m->m[r][3] += d[k] * m->m[r][k];
    }
}

void matrix_scale(Qel3dMatrix* m, double sx, double sy, double sz)
{
    Qel3dMatrix t = identity_table;
    t.m[0][0] = sx;
    t.m[1][1] = sy;
    t.m[2][2] = sz;
    matrix_multiply(m, &t, m);
}

void matrix_scale_axis_in_place(Qel3dMatrix* m, double sx, double sy, double sz)
{
    // One factor is applied per call, the first that is not 1 in the order y, x, z: (2, 3, 1)
    // multiplies column 1 by 3 and leaves column 0 alone.
    int col;
    double f;
    if (sy != 1.0)      { col = 1; f = sy; }
    else if (sx != 1.0) { col = 0; f = sx; }
    else if (sz != 1.0) { col = 2; f = sz; }
    else                return;
    for (int r = 0; r < 4; r++)
        m->m[r][col] = (f == -1.0) ? -m->m[r][col] : m->m[r][col] * f;
}

void matrix_perspective(Qel3dMatrix* m, double d)
{
    *m = identity_table;
    // The resulting w is 1 - z/d for a point with w = 1: at d = 10, z = 5 gives 0.5, and z = d,
    // where setup_view puts the eye, gives 0. d must not be zero.
    m->m[3][2] = -1.0 / d;
}

void transform_point_sparse(const Qel3dMatrix* m, const Qel3dPoint* p, Qel3dPoint* q)
{
    double r[4];
    for (int i = 0; i < 4; i++)
        r[i] = (p->w == 1.0) ? m->m[i][3] : (p->w == 0.0 ? 0.0 : p->w * m->m[i][3]);
    const double c[3] = {p->x, p->y, p->z};
    for (int k = 0; k < 3; k++) {
        if (c[k] == 0.0)
            continue;
        for (int i = 0; i < 4; i++)
            r[i] += c[k] * m->m[i][k];
    }
    // p is fully read by now, so q may be the same point.
    point_divide_by_w(r, q);
}

void vector_subtract(const Qel3dVector* a, const Qel3dVector* b, Qel3dVector* out)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z};
}

double vector_dot(const Qel3dVector* a, const Qel3dVector* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

void vector_cross(const Qel3dVector* a, const Qel3dVector* b, Qel3dVector* out)
{
    *out = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
}

void vector_normalize(const Qel3dVector* v, Qel3dVector* out)
{
    const double len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
    // The negated test also catches NaN. Components near 1e200 overflow when squared and give the
    // zero vector too, while (3, 0, 4) gives (0.6, 0, 0.8).
    if (!(len > 0.0) || !std::isfinite(len)) {
        *out = {0.0, 0.0, 0.0};
        return;
    }
    const double inv = 1.0 / len;
    *out = {v->x * inv, v->y * inv, v->z * inv};
}
