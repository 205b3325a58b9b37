/*
 * Checks the 4x4 matrix, point and vector routines against results worked out independently: a
 * plain triple-loop product accumulated in long double, or small numbers worked by hand. The
 * matrices act on column vectors, with the translation in column 3, and a rotation, translation or
 * scale is expected to multiply the current matrix from the right, so the reference is the old
 * matrix times the elementary one. Random inputs come from fixed seeds, so a failure can be
 * repeated. Comparisons with the reference product allow 1e-12, while cases that promise exact
 * results use EXPECT_EQ or memcmp.
 */
#include "engine/qel3d_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Independent reference: rotation matrices written out from their textbook
// definition and multiplied with long double accumulation.
Qel3dMatrix ref_rotation(int axis, double deg)
{
    const long double a = (long double)deg * 3.141592653589793238462643383279L / 180.0L;
    const double c = (double)cosl(a), s = (double)sinl(a);
    Qel3dMatrix r;
    matrix_identity(&r);
    // p and q are the two coordinates the rotation mixes: (1,2) for axis 0, (0,2) for axis 1,
    // (0,1) for axis 2. Since p < q, m[p][q] lies above the diagonal.
    const int p = axis == 0 ? 1 : 0, q = axis == 2 ? 1 : 2;
    r.m[p][p] = c;
    r.m[q][q] = c;
    // X and Z: -s above the diagonal; Y: +s above.
    r.m[p][q] = axis == 1 ? s : -s;
    r.m[q][p] = axis == 1 ? -s : s;
    return r;
}

Qel3dMatrix ref_multiply(const Qel3dMatrix& a, const Qel3dMatrix& b)
{
    Qel3dMatrix c;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            long double acc = 0;
            for (int k = 0; k < 4; k++)
                acc += (long double)a.m[i][k] * b.m[k][j];
            c.m[i][j] = (double)acc;
        }
    return c;
}

// Fills the bottom row too, so the tests do not lean on it being 0 0 0 1.
Qel3dMatrix random_matrix(std::mt19937& rng)
{
    std::uniform_real_distribution<double> d(-3.0, 3.0);
    Qel3dMatrix m;
    for (auto& row : m.m)
        for (double& v : row)
            v = d(rng);
    return m;
}

void expect_near(const Qel3dMatrix& a, const Qel3dMatrix& b, double tol)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "entry " << i << "," << j;
}

}  // namespace

TEST(Transform, RotationsMatchTheReferenceOnEveryAxis) {
    std::mt19937 rng(7);
    const double angles[] = {0.0, 30.0, -45.0, 90.0, -90.0, 180.0, 271.5};
    for (int axis = 0; axis < 3; axis++)
        for (double deg : angles) {
            SCOPED_TRACE(testing::Message() << "axis=" << axis << " deg=" << deg);
            const Qel3dMatrix m = random_matrix(rng);
            const Qel3dMatrix want = ref_multiply(m, ref_rotation(axis, deg));
            // Both variants start from the same matrix and must agree with the same product.
            Qel3dMatrix a = m, b = m;
            matrix_rotate(&a, axis, deg);
            matrix_rotate_in_place(&b, axis, deg);
            expect_near(a, want, 1e-12);
            expect_near(b, want, 1e-12);
        }
}

TEST(Transform, InPlaceQuarterTurnsAreExact) {
    Qel3dMatrix m;
    matrix_identity(&m);
    matrix_rotate_in_place(&m, 0, 90.0);
    // A quarter turn about X takes (0,1,0) to (0,0,1). The exact comparison of q.y needs a cosine
    // of exactly 0; the cosine of the rounded pi/2, about 6.1e-17, would fail it.
    Qel3dPoint p = {0, 1, 0, 1}, q;
    transform_point(&m, &p, &q);
    EXPECT_EQ(q.x, 0.0);
    EXPECT_EQ(q.y, 0.0);
    EXPECT_EQ(q.z, 1.0);
    // Columns 0 and 3 are untouched.
    for (int r = 0; r < 4; r++) {
        EXPECT_EQ(m.m[r][0], r == 0 ? 1.0 : 0.0);
        EXPECT_EQ(m.m[r][3], r == 3 ? 1.0 : 0.0);
    }
    // 180 negates exactly the two mixed columns; 0 changes nothing.
    Qel3dMatrix n;
    matrix_identity(&n);
    matrix_rotate_in_place(&n, 2, 180.0);
    EXPECT_EQ(n.m[0][0], -1.0);
    EXPECT_EQ(n.m[1][1], -1.0);
    EXPECT_EQ(n.m[2][2], 1.0);
    EXPECT_EQ(n.m[0][1], 0.0);
    Qel3dMatrix z = n;
    matrix_rotate_in_place(&z, 1, 0.0);
    // Comparing bytes is stricter than EXPECT_EQ, which takes 0.0 and -0.0 as equal.
    EXPECT_EQ(0, memcmp(&z, &n, sizeof z));
    // The general form keeps its rounding: cos 90 is not exactly 0.
    Qel3dMatrix g;
    matrix_identity(&g);
    matrix_rotate(&g, 0, 90.0);
    EXPECT_NE(g.m[1][1], 0.0);
    EXPECT_NEAR(g.m[1][1], 0.0, 1e-16);
}

TEST(Transform, MultiplyMayWriteIntoAnInput) {
    std::mt19937 rng(11);
    const Qel3dMatrix a = random_matrix(rng), b = random_matrix(rng);
    const Qel3dMatrix want = ref_multiply(a, b);
    Qel3dMatrix x = a;
    // Writing straight into x would spoil the product: entry [0][1] still needs the old x[0][0]
    // after the new one is known.
    matrix_multiply(&x, &b, &x);
    expect_near(x, want, 1e-12);
    Qel3dMatrix y = b;
    // Here the later rows still need the old y: entry [1][0] reads y[0][0].
    matrix_multiply(&a, &y, &y);
    expect_near(y, want, 1e-12);
}

TEST(Transform, TranslateAndScaleEqualTheirProducts) {
    std::mt19937 rng(3);
    const Qel3dMatrix m = random_matrix(rng);
    Qel3dMatrix t, s;
    matrix_identity(&t);
    // Multiplying by t from the right changes column 3 alone: it gains 2.5 times column 0 and -4
    // times column 2.
    t.m[0][3] = 2.5; t.m[1][3] = 0.0; t.m[2][3] = -4.0;
    matrix_identity(&s);
    s.m[0][0] = 2.0; s.m[1][1] = -3.0; s.m[2][2] = 0.5;

    Qel3dMatrix a = m, b = m, c = m;
    matrix_translate(&a, 2.5, 0.0, -4.0);
    matrix_translate_in_place(&b, 2.5, 0.0, -4.0);
    matrix_scale(&c, 2.0, -3.0, 0.5);
    expect_near(a, ref_multiply(m, t), 1e-12);
    expect_near(b, ref_multiply(m, t), 1e-12);
    expect_near(c, ref_multiply(m, s), 1e-12);
}

TEST(Transform, ScaleAxisInPlaceTouchesOneColumn) {
    // The factors are tried in the order y, x, z, and the first that is not 1 is the one applied:
    // {2, 3, 1} multiplies column 1 by 3 and ignores the 2. A col of -1 matches no column, so the
    // whole matrix must stay as it was.
    struct Case { double sx, sy, sz; int col; double f; };
    const Case cases[] = {
        {2, 3, 1, 1, 3},     // y wins
        {1, -1, 5, 1, -1},   // y flip only
        {2, 1, 7, 0, 2},     // then x
        {1, 1, 7, 2, 7},     // then z
        {1, 1, 1, -1, 1},    // nothing
    };
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << "," << c.sz);
        const Qel3dMatrix m = random_matrix(rng);
        Qel3dMatrix a = m;
        matrix_scale_axis_in_place(&a, c.sx, c.sy, c.sz);
        for (int r = 0; r < 4; r++)
            for (int k = 0; k < 4; k++)
                EXPECT_EQ(a.m[r][k], k == c.col ? m.m[r][k] * c.f : m.m[r][k]);
    }
}

TEST(Transform, PerspectiveDividesByDepth) {
    Qel3dMatrix m;
    // With distance 10 a point at depth 5 is scaled by 10 / 5 = 2, so (1,1,5) becomes (2,2,10),
    // and w is brought back to 1.
    matrix_perspective(&m, 10.0);
    Qel3dPoint p = {1, 1, 5, 1}, q;
    transform_point(&m, &p, &q);
    EXPECT_DOUBLE_EQ(q.x, 2.0);
    EXPECT_DOUBLE_EQ(q.y, 2.0);
    EXPECT_DOUBLE_EQ(q.z, 10.0);
    EXPECT_EQ(q.w, 1.0);
    // In place, and the sparse form agrees.
    Qel3dPoint r = p;
    // Source and destination are one point, so the coordinates must be read before results are
    // stored over them.
    transform_point_sparse(&m, &r, &r);
    EXPECT_DOUBLE_EQ(r.x, 2.0);
    EXPECT_DOUBLE_EQ(r.z, 10.0);
}

TEST(Transform, SparseTransformIgnoresInfiniteEntriesAgainstZeros) {
    Qel3dMatrix m;
    matrix_identity(&m);
    m.m[0][2] = INFINITY;            // only reached through z
    Qel3dPoint p = {3, 4, 0, 1}, dense, sparse;
    transform_point(&m, &p, &dense);
    transform_point_sparse(&m, &p, &sparse);
    EXPECT_TRUE(std::isnan(dense.x));   // inf * 0
    EXPECT_EQ(sparse.x, 3.0);
    EXPECT_EQ(sparse.y, 4.0);
    // w = 0 starts from nothing: the translation column does not count.
    matrix_identity(&m);
    m.m[0][3] = 10.0;
    m.m[3][0] = 1.0;                 // w' = x, so the direction stays finite
    Qel3dPoint dir = {1, 0, 0, 0}, out;
    // x' = 1 and w' = 1, so x stays 1 after the division; the translation of 10 would show if w =
    // 0 were not honoured.
    transform_point_sparse(&m, &dir, &out);
    EXPECT_EQ(out.x, 1.0);
}

TEST(Transform, VectorOperations) {
    const Qel3dVector a = {1, 2, 3}, b = {4, 5, 6};
    Qel3dVector d, c, n;
    vector_subtract(&b, &a, &d);
    EXPECT_EQ(d.x, 3.0); EXPECT_EQ(d.y, 3.0); EXPECT_EQ(d.z, 3.0);
    EXPECT_EQ(vector_dot(&a, &b), 32.0);
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3); small integers, so the comparisons can be
    // exact.
    vector_cross(&a, &b, &c);
    EXPECT_EQ(c.x, -3.0); EXPECT_EQ(c.y, 6.0); EXPECT_EQ(c.z, -3.0);
    EXPECT_EQ(vector_dot(&c, &a), 0.0);
    vector_normalize(&b, &n);
    EXPECT_NEAR(vector_dot(&n, &n), 1.0, 1e-15);
    // A zero vector normalises to zero instead of NaNs.
    const Qel3dVector zero = {0, 0, 0};
    // n still holds the normalised b, so the zeros must really be written.
    vector_normalize(&zero, &n);
    EXPECT_EQ(n.x, 0.0); EXPECT_EQ(n.y, 0.0); EXPECT_EQ(n.z, 0.0);
}
