// qel3d_matrix.h - 4x4 homogeneous matrices, points and 3-vectors.
//
// Every projection of the engine, data coordinates to plot cube to device
// pixels, is composed from these. Conventions every caller relies on:
// points are column vectors mapped as M.p; a transform added to M makes
// M.T (the one added last acts first); angles are in degrees, positive
// counter-clockwise about the positive axis; transformed points are divided
// by their w and come back with w = 1. Nothing here allocates.
#pragma once

struct Qel3dMatrix {
    double m[4][4];   // m[row][column]
};

struct Qel3dPoint {
    double x, y, z, w;
};

struct Qel3dVector {
    double x, y, z;
};

// {==== constructors and in-place modifiers
void matrix_identity(Qel3dMatrix* m);
void matrix_copy(const Qel3dMatrix* src, Qel3dMatrix* dst);
// M <- M.R, R a rotation about axis 0 (X), 1 (Y) or 2 (Z); sine and cosine
// always computed, so a quarter turn leaves entries of about 6e-17.
void matrix_rotate(Qel3dMatrix* m, int axis, double degrees);
// The same product computed on the two columns the axis mixes, with exact
// results at 0, 90, -90 and 180 degrees; another axis leaves M unchanged.
void matrix_rotate_in_place(Qel3dMatrix* m, int axis, double degrees);
void matrix_translate(Qel3dMatrix* m, double tx, double ty, double tz);
void matrix_translate_in_place(Qel3dMatrix* m, double tx, double ty, double tz);
void matrix_scale(Qel3dMatrix* m, double sx, double sy, double sz);
// Scales one column only: column 1 when sy != 1 (negated when sy = -1),
// else column 0 when sx != 1, else column 2 when sz != 1.
void matrix_scale_axis_in_place(Qel3dMatrix* m, double sx, double sy, double sz);
// M <- identity with m32 = -1/d: the eye at z = d looking toward -z.
void matrix_perspective(Qel3dMatrix* m, double d);
// }====

// {==== products and transforms
// C <- A.B; C may be A or B.
void matrix_multiply(const Qel3dMatrix* a, const Qel3dMatrix* b, Qel3dMatrix* c);
// C <- A.B written straight into C, which must be neither A nor B.
void matrix_multiply_to(const Qel3dMatrix* a, const Qel3dMatrix* b, Qel3dMatrix* c);
// The perspective division both transforms end with: q <- r / r[3], q.w = 1.
inline void point_divide_by_w(const double r[4], Qel3dPoint* q)
{
    const double inv = 1.0 / r[3];
    q->x = r[0] * inv;
    q->y = r[1] * inv;
    q->z = r[2] * inv;
    q->w = 1.0;
}
// q <- M.p / w', q.w = 1; p and q may be the same point. A w' of 0 gives
// infinities, which the device conversions saturate. Inline: a redraw
// projects every grid point and the centre of every twisted cell.
inline void transform_point(const Qel3dMatrix* m, const Qel3dPoint* p, Qel3dPoint* q)
{
    double r[4];
    for (int i = 0; i < 4; i++) {
        const double* row = m->m[i];
        double acc = row[0] * p->x + row[1] * p->y + row[2] * p->z;
        r[i] = acc + (p->w == 1.0 ? row[3] : row[3] * p->w);
    }
    point_divide_by_w(r, q);
}
// The same, but a component of p that is exactly 0 touches nothing, so an
// infinite matrix entry against a zero component yields no NaN.
void transform_point_sparse(const Qel3dMatrix* m, const Qel3dPoint* p, Qel3dPoint* q);
// }====

// {==== vectors
void   vector_subtract(const Qel3dVector* a, const Qel3dVector* b, Qel3dVector* out);
double vector_dot(const Qel3dVector* a, const Qel3dVector* b);
void   vector_cross(const Qel3dVector* a, const Qel3dVector* b, Qel3dVector* out);
// out = v / |v|; a zero (or non-finite) vector gives the zero vector rather
// than NaNs, so lighting and picking stay defined on degenerate cells.
void   vector_normalize(const Qel3dVector* v, Qel3dVector* out);
// }====
