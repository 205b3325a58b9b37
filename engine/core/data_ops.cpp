// data_ops.cpp - operations on grid data sets: shaded relief, 3x3
// smoothing, and resampling a window onto a new regular grid.
//
// All three read regular and irregular grids through one view of their
// positions, and treat holes as missing: a hole never feeds a value, and
// a result value that would depend on one is a hole itself. Only smoothing
// changes its source; shading and windowing build new data sets owned by
// the caller and free everything they made when a step fails. Weights and
// steps that would divide by zero (zero grid steps, repeated positions)
// leave values as they were instead of writing NaNs into the data.
#include "engine/qel3d_data.h"

#include "derived_data.h"
#include "messages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

constexpr double PI = 3.141592653589793;
constexpr double SHADE_HOLE = -100;        // hole value of every shaded result
constexpr double DIFF_UNUSABLE = 1e308;    // a difference this large marks no slope
constexpr int    METHOD_SPLINE = 2;        // windowing method of cubic splines

// A grid data set of either kind, read through one shape.
struct GridView {
    int           nx, ny;
    double        hole;
    double**      v;         // the data set's rows; borrowed
    const double* x;         // irregular positions, NULL for a regular grid; borrowed
    const double* y;
    double        xstep, ystep, xorigin, yorigin;   // regular grids only

    double xat(int i) const { return x ? x[i] : xorigin + i * xstep; }
    double yat(int j) const { return y ? y[j] : yorigin + j * ystep; }
    // Distance from row i to row i + 1 (column j to j + 1), signed.
    double dx(int i) const { return x ? x[i + 1] - x[i] : xstep; }
    double dy(int j) const { return y ? y[j + 1] - y[j] : ystep; }
};

// The view of a grid data set; false for other kinds and for grids whose
// rows or positions are missing.
bool grid_view(const Qel3dData* data, GridView* g)
{
    if (data->kind == QEL3D_DATA_GRID) {
        const Qel3dGridData& s = data->grid;
        *g = { s.nx, s.ny, s.hole, s.values, nullptr, nullptr,
               s.xstep, s.ystep, s.xorigin, s.yorigin };
    } else if (data->kind == QEL3D_DATA_IRGRID) {
        const Qel3dIrGridData& s = data->irgrid;
        *g = { s.nx, s.ny, s.hole, s.values, s.x, s.y, 0, 0, 0, 0 };
        if (s.nx > 0 && s.ny > 0 && (!s.x || !s.y))
            return false;
    } else {
        return false;
    }
    if (g->nx < 0 || g->ny < 0 || (g->nx > 0 && g->ny > 0 && !g->v))
        return false;
    for (int i = 0; i < g->nx && g->ny > 0; i++)
        if (!g->v[i])
            return false;
    return true;
}

// Point data is refused with the message the callers know.
bool refuse_point_data(const Qel3dData* data)
{
    if (data->kind != QEL3D_POINT)
        return false;
    report_message(nullptr, "Need grid or irregular grid data\n");
    return true;
}

double clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }   // NaN gives 0

double** rows_of(Qel3dData* d) { return d->kind == QEL3D_DATA_GRID ? d->grid.values : d->irgrid.values; }

// A freshly allocated array of n doubles, or NULL.
std::unique_ptr<double[]> scratch(size_t n)
{
    return std::unique_ptr<double[]>(new (std::nothrow) double[n ? n : 1]);
}

}  // namespace

// {==== shading

namespace {

// The differences of cell (i, j) along x and y, taken toward the next row
// and column (toward the previous one on the last); false when they touch
// a hole or come out unusable.
bool cell_slopes(const GridView& g, int i, int j, int* ip, int* jp, double* dzx, double* dzy)
{
    *ip = i < g.nx - 1 ? i : g.nx - 2;
    *jp = j < g.ny - 1 ? j : g.ny - 2;
    double a = g.v[i][*jp], b = g.v[i][*jp + 1], c = g.v[*ip][j], d = g.v[*ip + 1][j];
    if (a == g.hole || b == g.hole || c == g.hole || d == g.hole)
        return false;
    *dzy = b - a;
    *dzx = d - c;
    return *dzx != DIFF_UNUSABLE && *dzy != DIFF_UNUSABLE;
}

// Mean signed slope sum over the usable cells, times sqrt(3); 0 without one.
double default_shade_scale(const GridView& g)
{
    double sum = 0;
    long count = 0;
    for (int i = 0; i < g.nx; i++)
        for (int j = 0; j < g.ny; j++) {
            int ip, jp;
            double dzx, dzy;
            if (!cell_slopes(g, i, j, &ip, &jp, &dzx, &dzy))
                continue;
            sum += dzx / g.dx(ip) + dzy / g.dy(jp);
            count++;
        }
    return count ? sum / count * std::sqrt(3.0) : 0;
}

// An empty result shaped like the source: same kind, size and positions.
Qel3dData* shade_result(const Qel3dData* src, const GridView& g)
{
    if (src->kind == QEL3D_DATA_GRID)
        return Qel3dDataCreateGrid(g.nx, g.ny, SHADE_HOLE, g.xstep, g.ystep, g.xorigin,
                                   g.yorigin, 1);
    Qel3dData* d = Qel3dDataCreateIrGrid(g.nx, g.ny, SHADE_HOLE, 1);
    if (d) {
        std::copy(g.x, g.x + g.nx, d->irgrid.x);
        std::copy(g.y, g.y + g.ny, d->irgrid.y);
    }
    return d;
}

}  // namespace

Qel3dData* Qel3dDataShade(const Qel3dData* data, double sweep, double rise, double scale,
                          double ambient, double intensity)
{
    if (!data || refuse_point_data(data))
        return nullptr;
    GridView g;
    if (!grid_view(data, &g))
        return nullptr;
    if (g.nx < 2 || g.ny < 2) {
        report_message(nullptr, "Grid too small: need at least 2x2 grid.\n");
        return nullptr;
    }
    Qel3dData* out = shade_result(data, g);
    if (!out) {
        report_message(nullptr, "Can't create second data set\n");
        return nullptr;
    }
    double s = sweep * PI / 180, r = rise * PI / 180;
    const double lx = std::cos(r) * std::cos(s), ly = std::cos(r) * std::sin(s),
                 lz = std::sin(r);
    ambient = clamp01(ambient);
    intensity = clamp01(intensity);
    if (scale == 0)
        scale = default_shade_scale(g);
    const double k = scale * scale;
    double** res = rows_of(out);
    for (int i = 0; i < g.nx; i++)
        for (int j = 0; j < g.ny; j++) {
            int ip, jp;
            double dzx, dzy;
            if (!cell_slopes(g, i, j, &ip, &jp, &dzx, &dzy)) {
                res[i][j] = SHADE_HOLE;
                continue;
            }
            double nx = -g.dy(jp) * dzx, ny = -g.dx(ip) * dzy, nz = g.dx(ip) * g.dy(jp) * k;
            double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            // A flat cell under a zero scale has no normal from the formula;
            // its surface faces straight up.
            double b = len > 0 ? (nx * lx + ny * ly + nz * lz) / len : lz;
            res[i][j] = clamp01(clamp01(b) * intensity + ambient);
        }
    return out;
}

// }====

// {==== smoothing

namespace {

// Neighbour offsets: the four axis neighbours, then the four diagonals.
struct Offset { int di, dj; };
constexpr Offset kNeighbours[8] = {
    { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 },      // 0..3 axis
    { -1, -1 }, { -1, 1 }, { 1, -1 }, { 1, 1 },    // 4..7 diagonal
};

// Weights of the eight neighbours of a regular grid, each inversely
// proportional to its distance and adding up to 1 - w; false when a step
// is zero or the weights are not finite.
bool regular_weights(const GridView& g, double w, double out[8])
{
    double gx = std::fabs(g.xstep), hy = std::fabs(g.ystep);
    double e = std::sqrt(g.xstep * g.xstep + g.ystep * g.ystep);
    if (!(gx > 0 && hy > 0 && e > 0))
        return false;
    double o = (1 - w) / (2 * (gx / hy + 1 + 2 * gx / e));
    const double axis[4] = { o, o, o * gx / hy, o * gx / hy };
    for (int k = 0; k < 8; k++) {
        out[k] = k < 4 ? axis[k] : o * gx / e;
        if (!std::isfinite(out[k]))
            return false;
    }
    return true;
}

// Weights of the neighbours of cell (i, j) of an irregular grid; false
// when a distance stays zero (one row or column, repeated positions).
bool irregular_weights(const GridView& g, int i, int j, double w, double out[8])
{
    auto gap = [](const double* p, int n, int a, int b) {
        return b < 0 || b >= n ? 0.0 : std::fabs(p[a] - p[b]);
    };
    double xm = gap(g.x, g.nx, i, i - 1), xp = gap(g.x, g.nx, i, i + 1);
    double ym = gap(g.y, g.ny, j, j - 1), yp = gap(g.y, g.ny, j, j + 1);
    if (xm == 0)
        xm = xp;
    if (xp == 0)
        xp = xm;
    if (yp == 0)
        yp = ym;
    if (ym == 0)
        ym = yp;
    const double dist[8] = {
        xm, xp, ym, yp,
        std::hypot(xm, ym), std::hypot(xm, yp), std::hypot(xp, ym), std::hypot(xp, yp),
    };
    double sum = 0;
    for (double d : dist) {
        if (!(d > 0) || !std::isfinite(1 / d))
            return false;
        sum += 1 / d;
    }
    for (int k = 0; k < 8; k++)
        out[k] = (1 - w) / dist[k] / sum;
    return true;
}

}  // namespace

void Qel3dDataSmooth(Qel3dData* data, double weight)
{
    if (!data || refuse_point_data(data))
        return;
    GridView g;
    if (!(weight >= 0 && weight < 1) || !grid_view(data, &g) || g.nx == 0 || g.ny == 0)
        return;
    double wreg[8];
    bool regular = !g.x;
    if (regular && !regular_weights(g, weight, wreg))
        return;
    // Every new value is computed from the old ones, so the old grid is
    // kept aside whole; without the memory nothing changes.
    size_t n = size_t(g.nx) * size_t(g.ny);
    std::unique_ptr<double[]> old = scratch(n);
    if (!old)
        return;
    for (int i = 0; i < g.nx; i++)
        std::copy(g.v[i], g.v[i] + g.ny, old.get() + size_t(i) * g.ny);
    auto at = [&](int i, int j) { return old[size_t(i) * g.ny + j]; };
    for (int i = 0; i < g.nx; i++)
        for (int j = 0; j < g.ny; j++) {
            double c = at(i, j);
            if (c == g.hole)
                continue;
            double wirr[8];
            const double* wk = wreg;
            if (!regular) {
                if (!irregular_weights(g, i, j, weight, wirr))
                    continue;
                wk = wirr;
            }
            double total = weight, sum = weight * c;
            for (int k = 0; k < 8; k++) {
                int a = i + kNeighbours[k].di, b = j + kNeighbours[k].dj;
                if (a < 0 || b < 0 || a >= g.nx || b >= g.ny || at(a, b) == g.hole)
                    continue;
                total += wk[k];
                sum += wk[k] * at(a, b);
            }
            g.v[i][j] = total == 0 ? g.hole : sum / total;
        }
}

// }====

// {==== windowing

namespace {

// Slopes s[0..K-1] and the quadratic and cubic coefficients c, d of each
// interval of the cubic spline through K >= 3 points with strictly
// increasing x. The end slopes are those of the parabolas through the end
// triples; the interior ones solve the tridiagonal system of continuous
// curvature by elimination without pivoting (the matrix is diagonally
// dominant). tmp holds 2K doubles.
void spline_slopes(const double* x, const double* y, int K, double* s, double* c, double* d,
                   double* tmp)
{
    auto h = [&](int i) { return x[i] - x[i - 1]; };
    auto m = [&](int i) { return (y[i] - y[i - 1]) / h(i); };
    s[0] = m(1) + (m(2) - m(1)) * (x[0] - x[1]) / (x[2] - x[0]);
    s[K - 1] = m(K - 1) + (m(K - 1) - m(K - 2)) * (x[K - 1] - x[K - 2]) / (x[K - 1] - x[K - 3]);
    double* cp = tmp;       // eliminated super-diagonal
    double* rp = tmp + K;   // eliminated right-hand side
    for (int i = 1; i <= K - 2; i++) {
        double a = h(i + 1), b = 2 * (h(i) + h(i + 1)), up = h(i);
        double rhs = 3 * (h(i + 1) * m(i) + h(i) * m(i + 1));
        if (i == 1)
            rhs -= a * s[0];
        if (i == K - 2)
            rhs -= up * s[K - 1], up = 0;
        if (i == 1) {   // s[0] is known: no sub-diagonal to eliminate
            cp[i] = up / b;
            rp[i] = rhs / b;
            continue;
        }
        double denom = b - a * cp[i - 1];
        cp[i] = up / denom;
        rp[i] = (rhs - a * rp[i - 1]) / denom;
    }
    for (int i = K - 2; i >= 1; i--)
        s[i] = rp[i] - (i < K - 2 ? cp[i] * s[i + 1] : 0);
    for (int i = 0; i < K - 1; i++) {
        double hh = x[i + 1] - x[i], mm = (y[i + 1] - y[i]) / hh;
        c[i] = (3 * mm - 2 * s[i] - s[i + 1]) / hh;
        d[i] = (s[i] + s[i + 1] - 2 * mm) / (hh * hh);
    }
}

// Scratch for resampling lines of up to n samples.
struct LineScratch {
    std::unique_ptr<double[]> mem;   // owned; 7n doubles
    double *kx, *ky, *s, *c, *d, *tmp;

    bool init(int n)
    {
        mem = scratch(size_t(n) * 7);
        if (!mem)
            return false;
        double* p = mem.get();
        kx = p, ky = p + n, s = p + 2 * n, c = p + 3 * n, d = p + 4 * n, tmp = p + 5 * n;
        return true;
    }
};

// Resamples the n values src(k) at increasing positions p onto N outputs
// at a + l * b, written through dst(l). Holes stay holes: an output is a
// hole outside the kept samples and wherever the source cell under it has
// a hole at either end.
template <class Src, class Dst>
void resample_line(Src src, const double* p, int n, double a, double b, int N, int method,
                   double hole, LineScratch& w, Dst dst)
{
    int K = 0;
    for (int k = 0; k < n; k++)
        if (src(k) != hole)
            w.kx[K] = p[k], w.ky[K] = src(k), K++;
    if (K >= 3 && method == METHOD_SPLINE) {
        spline_slopes(w.kx, w.ky, K, w.s, w.c, w.d, w.tmp);
    } else {
        for (int i = 0; i + 1 < K; i++) {
            w.s[i] = (w.ky[i + 1] - w.ky[i]) / (w.kx[i + 1] - w.kx[i]);
            w.c[i] = w.d[i] = 0;
        }
    }
    for (int l = 0; l < N; l++) {
        double t = a + l * b;
        if (K == 0 || !(t >= w.kx[0] && t <= w.kx[K - 1])) {
            dst(l, hole);
            continue;
        }
        int q = lower_index(t, p, n);
        if (src(q) == hole || (q < n - 1 && src(q + 1) == hole)) {
            dst(l, hole);
            continue;
        }
        if (K == 1) {   // t equals the only kept position
            dst(l, w.ky[0]);
            continue;
        }
        // The interval ends at the first kept position not below t.
        int end = int(std::lower_bound(w.kx + 1, w.kx + K, t) - w.kx);
        int i = end - 1;
        double u = t - w.kx[i];
        dst(l, w.ky[i] + w.s[i] * u + w.c[i] * u * u + w.d[i] * u * u * u);
    }
}

}  // namespace

Qel3dData* Qel3dDataWindow(const Qel3dData* data, double xstart, double ystart, double xend,
                           double yend, int nxout, int nyout, int method)
{
    if (!data || nxout <= 1 || nyout <= 1 || refuse_point_data(data))
        return nullptr;
    double x0 = std::min(xstart, xend), xr = std::max(xstart, xend) - x0;
    double y0 = std::min(ystart, yend), yr = std::max(ystart, yend) - y0;
    // A range that is not finite cannot be stepped through either.
    if (xr + 1 == 1 || yr + 1 == 1 || !std::isfinite(xr) || !std::isfinite(yr)) {
        report_message(nullptr, "Qel3dDataWindow: Data range is NULL!\n");
        return nullptr;
    }
    double xs = xr / (nxout - 1), ys = yr / (nyout - 1);
    if (data->kind != QEL3D_DATA_GRID && data->kind != QEL3D_DATA_IRGRID) {
        report_message(nullptr, "Qel3dDataWindow: Unrecognized Qel3d Data type!\n");
        return nullptr;
    }
    GridView g;
    if (!grid_view(data, &g))
        return nullptr;
    int longest = std::max(g.nx, g.ny);
    std::unique_ptr<double[]> pos = scratch(size_t(g.nx) + size_t(g.ny));
    LineScratch w;
    if (!pos || !w.init(longest))
        return nullptr;
    double* px = pos.get();
    double* py = pos.get() + g.nx;
    for (int i = 0; i < g.nx; i++)
        px[i] = g.xat(i);
    for (int j = 0; j < g.ny; j++)
        py[j] = g.yat(j);

    Qel3dData* mid = g.x ? Qel3dDataCreateIrGrid(nxout, g.ny, g.hole, 1)
                         : Qel3dDataCreateGrid(nxout, g.ny, g.hole, xs, g.ystep, x0, g.yorigin, 1);
    Qel3dData* out = Qel3dDataCreateGrid(nxout, nyout, g.hole, xs, ys, x0, y0, 1);
    if (!mid || !out) {
        Qel3dDataFree(mid, 1);
        Qel3dDataFree(out, 1);
        return nullptr;
    }
    if (g.x) {
        std::copy(g.y, g.y + g.ny, mid->irgrid.y);
        for (int l = 0; l < nxout; l++)
            mid->irgrid.x[l] = x0 + l * xs;
    }
    double** m = rows_of(mid);
    for (int j = 0; j < g.ny; j++)
        resample_line([&](int k) { return g.v[k][j]; }, px, g.nx, x0, xs, nxout, method, g.hole,
                      w, [&](int l, double v) { m[l][j] = v; });
    double** r = out->grid.values;
    for (int l = 0; l < nxout; l++)
        resample_line([&](int k) { return m[l][k]; }, py, g.ny, y0, ys, nyout, method, g.hole,
                      w, [&](int k, double v) { r[l][k] = v; });
    Qel3dDataFree(mid, 1);
    return out;
}

// }====
