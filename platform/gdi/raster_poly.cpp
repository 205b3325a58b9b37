// raster_poly.cpp - scanline filling of polygons with the ALTERNATE and
// WINDING rules.
//
// Classic edge table and active edge list: edges are sorted by their first
// row, each row's crossings are sorted and turned into spans. Pixel (x, y)
// is sampled at the integer point; an edge covers the rows from its upper
// end (inclusive) to its lower end (exclusive), and a pixel whose point lies
// on a crossing counts that crossing, so left and top edges are inside and
// right and bottom edges outside. Where the edge rule decides - a crossing
// on or next to an integer - the crossing on row y is x0 + (y - y0) * dx / dy
// computed directly, which is exact whenever the true crossing is
// representable (integer vertices landing on integer points); elsewhere the
// cheaper x0 + (y - y0) * slope gives the same pixel. A monotone polygon
// with integer vertices inside one clip rectangle - a chart's cell - takes
// exact integer crossings stepped without division instead. Scratch buffers
// are per-thread and reused, so a small polygon costs no heap allocation.
#include "raster_p.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

struct Edge {
    double x0, y0;   // upper end
    double x1, y1;   // lower end, y1 > y0
    double slope;    // dx / dy
    double tol;      // crossings this near an integer are settled exactly
    int    top;      // first row covered, already cut to the clip bounds
    int    bottom;   // one past the last row covered
    int    dir;      // +1 when the polygon runs downwards along it, -1 upwards
};

struct Crossing {
    int x;     // ceil of the exact crossing, clamped near the clip bounds
    int dir;
};

// Heap scratch for polygons with more edges than fit on the stack; kept
// per thread and reused.
struct PolyScratch {
    std::vector<Edge>     edges;
    std::vector<int>      active;
    std::vector<Crossing> crossings;
};

thread_local PolyScratch scratch;

// Edges that fit in stack buffers: the common small polygon needs no heap.
constexpr int kStackEdges = 32;

// Ceil of x, for x already within int range.
inline int ceil_int(double x)
{
    const int i = static_cast<int>(x);
    return i < x ? i + 1 : i;
}

// Row range [top, bottom) of an edge from y0 < y1, cut to [lo, hi);
// false when the edge covers no row there.
bool edge_rows(double y0, double y1, int lo, int hi, int& top, int& bottom)
{
    if (y0 >= hi || y1 <= lo)
        return false;
    top = y0 <= lo ? lo : ceil_int(y0);
    bottom = y1 >= hi ? hi : ceil_int(y1);
    return top < bottom;
}

// Ceil of `x` as an int in [lo, hi]; NaN goes to lo. Values beyond the
// clip bounds only need to stay beyond them.
int clamp_ceil(double x, int lo, int hi)
{
    if (x >= hi)
        return hi;
    if (x > lo)
        return ceil_int(x);
    return lo;
}

// Fills in e's geometry for the edge from upper end a to lower end c
// (a.y < c.y); its rows are the caller's.
void make_edge(PointD a, PointD c, int dir, Edge& e)
{
    e.x0 = a.x;
    e.y0 = a.y;
    e.x1 = c.x;
    e.y1 = c.y;
    e.dir = dir;
    e.slope = (c.x - a.x) / (c.y - a.y);
    // Stepping by the slope and the exact formula differ by a few units in
    // the last place of the coordinates; only near an integer can that
    // change a pixel. A vertical edge is exact.
    e.tol = c.x == a.x ? -1 : 1e-13 * (1 + std::fabs(a.x) + std::fabs(c.x));
}

// Where edge e crosses row y, as the first pixel at or right of it, in
// [lo, hi].
inline int crossing(const Edge& e, int y, int lo, int hi)
{
    const double yd = y;
    const double xs = e.x0 + (yd - e.y0) * e.slope;
    const int cx = clamp_ceil(xs, lo, hi);
    if (cx > lo && cx < hi) {
        const double r = cx - xs;   // [0, 1)
        if (r <= e.tol || r >= 1 - e.tol)
            return clamp_ceil(e.x0 + (yd - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), lo, hi);
    }
    return cx;
}

// Fills one polygon that is monotone in y - each row meets it exactly
// twice, as for every convex polygon - by walking its two chains from the
// top vertex down together: no edge table, no sorting, one span a row, the
// same under both fill rules (the two crossings run in opposite directions).
// The crossings are computed as in the general path. False, with nothing
// drawn, when the polygon is not monotone.
bool fill_monotone(const SpanWriter& w, const PointD* p, int n)
{
    if (n < 3 || n > kStackEdges)
        return false;
    int top = 0, bot = 0;
    double min_x = p[0].x, max_x = p[0].x;
    for (int i = 1; i < n; i++) {
        if (p[i].y < p[top].y)
            top = i;
        if (p[i].y > p[bot].y)
            bot = i;
        min_x = std::min(min_x, p[i].x);
        max_x = std::max(max_x, p[i].x);
    }
    if (p[top].y == p[bot].y)
        return true;   // flat: no row to fill
    const RECT& b = w.bounds();
    Edge chain[2][kStackEdges];
    int len[2] = {0, 0};
    for (int side = 0; side < 2; side++) {
        const int step = side == 0 ? 1 : -1;   // forwards, backwards
        for (int i = top; i != bot;) {
            int j = i + step;
            j = j == n ? 0 : j < 0 ? n - 1 : j;
            const PointD& u = p[i];
            const PointD& v = p[j];
            i = j;
            if (v.y < u.y)
                return false;
            if (v.y == u.y)
                continue;
            Edge& e = chain[side][len[side]++];
            e.top = clamp_ceil(u.y, b.top, b.bottom);
            e.bottom = clamp_ceil(v.y, b.top, b.bottom);
            make_edge(u, v, 0, e);
        }
    }
    const int y0 = clamp_ceil(p[top].y, b.top, b.bottom), y1 = clamp_ceil(p[bot].y, b.top, b.bottom);
    const int xlo = b.left - 1, xhi = b.right + 1;
    const Edge* ea = chain[0];
    const Edge* eb = chain[1];
    const Edge* const enda = chain[0] + len[0];
    const Edge* const endb = chain[1] + len[1];
    auto rows = [&](auto put) {
        for (int y = y0; y < y1; y++) {
            while (ea->bottom <= y && ea + 1 < enda)
                ea++;
            while (eb->bottom <= y && eb + 1 < endb)
                eb++;
            const int c0 = crossing(*ea, y, xlo, xhi), c1 = crossing(*eb, y, xlo, xhi);
            put(y, std::min(c0, c1), std::max(c0, c1));
        }
    };
    // Well inside one clip rectangle every crossing lands inside it (right
    // edge included: spans end there) and no span needs cutting.
    if (w.single_rect() && min_x >= b.left && max_x <= b.right - 1 && p[top].y >= b.top && p[bot].y <= b.bottom)
        w.with_span_writer(rows);
    else
        rows([&](int y, int x0, int x1) { w.span(y, x0, x1); });
    return true;
}

// An edge of integer end points stepped row by row without division: on row
// y its crossing is x0 + (y - y0) dx / dy, and the first pixel at or right
// of it is x = x0 + ceil((y - y0) dx / dy). With dx = q dy + r (0 <= r < dy)
// the numerator grows by q dy + r a row; `err` = (y - y0) dx - (x - x0) dy
// stays in (-dy, 0], and x takes one more step when it turns positive.
struct IntEdge {
    int x;       // first pixel at or right of the crossing on the current row
    int err;     // (-dy, 0]
    int q, r;    // floor(dx / dy) and the remainder, 0 <= r < dy
    int dy;      // > 0
    int bottom;  // one past the last row covered

    // Starts on the upper end's row, for the edge from a down to c.
    void start(POINT a, POINT c)
    {
        const int dx = c.x - a.x;
        dy = c.y - a.y;
        bottom = c.y;
        x = a.x;
        err = 0;
        // Steep edges (the common case in small cells) need no division.
        if (dx >= 0 && dx < dy) {
            q = 0;
            r = dx;
        } else if (dx < 0 && -dx < dy) {
            q = -1;
            r = dx + dy;
        } else {
            q = dx / dy;
            r = dx % dy;
            if (r < 0) {
                q--;
                r += dy;
            }
        }
    }
    void step()
    {
        x += q;
        err += r;
        if (err > 0) {
            x++;
            err -= dy;
        }
    }
};

}  // namespace

// The exact path for the common small cell: one monotone polygon with
// integer vertices inside the writer's bounds (so nothing needs clipping and
// every value stays small), its two chains walked from the top vertex down
// together like fill_monotone, with IntEdge crossings and unchecked span
// writes. The pixels are those of the general path, whose crossings are
// exact for such vertices.
namespace {

}  // namespace

// A triangle is always monotone, so its two chains are the edge from its
// top vertex to its bottom one and the two edges through the third (less
// the flat ones). Each span runs between the crossings of the two edges
// active on its row whichever chain they belong to, so these are the
// general walk's spans.
void fill_triangle_rows(const SpanWriter& w, POINT a, POINT m, POINT c)
{
    w.with_span_writer([&](auto put) {
        IntEdge whole, part;
        whole.start(a, c);
        int y = a.y;
        auto rows = [&](int end) {
            for (; y < end; y++) {
                put(y, std::min(whole.x, part.x), std::max(whole.x, part.x));
                whole.step();
                part.step();
            }
        };
        if (m.y > a.y) {
            part.start(a, m);
            rows(m.y);
        }
        if (c.y > m.y) {
            part.start(m, c);
            rows(c.y);
        }
    });
}

bool fill_polygon_integer_inside(const SpanWriter& w, const POINT* p, int n)
{
    if (n < 3 || !w.single_rect())
        return false;
    if (n == 3)
        return fill_integer_inside(w, p, n);
    const RECT& b = w.bounds();
    // One pass: every vertex inside, the top and bottom vertex (the first of
    // least and of greatest y), and how often the direction in y turns round
    // the polygon - twice for a monotone one (never when it is flat).
    int top = 0, bot = 0, turns = 0, first = 0, last = 0;   // first, last: signs of non-flat edges
    for (int i = 0; i < n; i++) {
        const POINT v = p[i];
        if (v.x < b.left || v.x > b.right || v.y < b.top || v.y > b.bottom)
            return false;
        top = v.y < p[top].y ? i : top;
        bot = v.y > p[bot].y ? i : bot;
        const int next_y = p[i + 1 < n ? i + 1 : 0].y;
        const int sign = (next_y > v.y) - (next_y < v.y);
        if (sign != 0) {
            turns += last != 0 && sign != last;
            first = first ? first : sign;
            last = sign;
        }
    }
    turns += last != first;
    if (turns > 2)
        return false;
    if (p[top].y == p[bot].y)
        return true;   // flat: no row to fill
    // Moves `at` on round the polygon (step +1 or -1) past flat edges to the
    // end of the next edge going down, which e then follows.
    auto next_edge = [&](int& at, int step, IntEdge& e) {
        for (;;) {
            int j = at + step;
            j = j == n ? 0 : j < 0 ? n - 1 : j;
            const bool down = p[j].y > p[at].y;
            if (down)
                e.start(p[at], p[j]);
            at = j;
            if (down)
                return;
        }
    };
    w.with_span_writer([&](auto put) {
        IntEdge ea, eb;
        int at_a = top, at_b = top;   // chain a runs forwards, b backwards
        next_edge(at_a, 1, ea);
        next_edge(at_b, -1, eb);
        int y = p[top].y;
        const int y_end = p[bot].y;
        for (;;) {
            const int band_end = std::min(ea.bottom, eb.bottom);
            for (; y < band_end; y++) {
                put(y, std::min(ea.x, eb.x), std::max(ea.x, eb.x));
                ea.step();
                eb.step();
            }
            if (y == y_end)
                break;
            // A chain whose edge ended goes on with its next, starting here.
            if (ea.bottom == y)
                next_edge(at_a, 1, ea);
            if (eb.bottom == y)
                next_edge(at_b, -1, eb);
        }
    });
    return true;
}

namespace {

// Points in all polygons; -1 when a count is negative (where the next
// polygon starts is then unknown).
long long point_total(const int* counts, int polys)
{
    long long total = 0;
    for (int k = 0; k < polys; k++) {
        if (counts[k] < 0)
            return -1;
        total += counts[k];
    }
    return total;
}

// Heap scratch of raster_polygons for points it hands on as PointD.
thread_local std::vector<PointD> point_scratch;

// Integer copies of n points into `out`; false when any is not an integer
// inside [lo_x, hi_x] x [lo_y, hi_y] (NaN never is).
bool integer_points(const PointD* p, int n, LONG lo_x, LONG lo_y, LONG hi_x, LONG hi_y, POINT* out)
{
    for (int i = 0; i < n; i++) {
        // Range first: the casts below need values inside LONG.
        if (!(p[i].x >= lo_x && p[i].x <= hi_x && p[i].y >= lo_y && p[i].y <= hi_y))
            return false;
        out[i] = {static_cast<LONG>(p[i].x), static_cast<LONG>(p[i].y)};
        if (out[i].x != p[i].x || out[i].y != p[i].y)
            return false;
    }
    return true;
}

}  // namespace

// Crossings of a row kept sorted by insertion up to this many.
constexpr int kInsertionCrossings = 64;

void raster_fill_polygons(const RasterTarget& t, const PointD* pts, const int* counts, int polys,
                          int fill_mode, const Paint& p)
{
    if (!pts || !counts || polys <= 0)
        return;
    const long long total = point_total(counts, polys);
    if (total < 0)
        return;
    for (long long i = 0; i < total; i++)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y))
            return;

    SpanWriter w(t, p);
    if (w.empty())
        return;
    if (polys == 1) {
        const int n = counts[0];
        const RECT& b = w.bounds();
        POINT ip[kStackEdges];
        if (n <= kStackEdges && integer_points(pts, n, b.left, b.top, b.right, b.bottom, ip) &&
            fill_integer_inside(w, ip, n))
            return;
        if (fill_monotone(w, pts, n))
            return;
    }
    const RECT& b = w.bounds();

    Edge stack_edges[kStackEdges];
    int stack_active[kStackEdges];
    Crossing stack_crossings[kStackEdges];
    Edge* edges = stack_edges;
    int* active = stack_active;
    Crossing* crossings = stack_crossings;
    if (total > kStackEdges) {
        PolyScratch& s = scratch;
        s.edges.resize(static_cast<size_t>(total));
        s.active.resize(static_cast<size_t>(total));
        s.crossings.resize(static_cast<size_t>(total));
        edges = s.edges.data();
        active = s.active.data();
        crossings = s.crossings.data();
    }

    int ne = 0;
    const PointD* poly = pts;
    for (int k = 0; k < polys; poly += counts[k], k++) {
        const int n = counts[k];
        for (int i = 0; i < n; i++) {
            PointD a = poly[i], c = poly[i + 1 < n ? i + 1 : 0];
            int dir = 1;
            if (a.y == c.y)
                continue;   // horizontal edges cross no row
            if (a.y > c.y) {
                std::swap(a, c);
                dir = -1;
            }
            if (edge_rows(a.y, c.y, b.top, b.bottom, edges[ne].top, edges[ne].bottom))
                make_edge(a, c, dir, edges[ne++]);
        }
    }
    if (ne == 0)
        return;
    auto by_top = [](const Edge& l, const Edge& r) { return l.top < r.top; };
    if (ne <= 16) {
        for (int i = 1; i < ne; i++)
            for (int j = i; j > 0 && by_top(edges[j], edges[j - 1]); j--)
                std::swap(edges[j], edges[j - 1]);
    } else {
        std::sort(edges, edges + ne, by_top);
    }

    const bool winding = fill_mode == WINDING;
    const int xlo = b.left - 1, xhi = b.right + 1;
    int next = 0, nactive = 0;
    int y = edges[0].top;
    while (next < ne || nactive > 0) {
        if (nactive == 0 && y < edges[next].top)
            y = edges[next].top;   // skip rows no edge covers
        while (next < ne && edges[next].top == y)
            active[nactive++] = next++;
        // The active set holds until an edge starts or ends: a band of rows.
        int band_end = next < ne ? edges[next].top : b.bottom;
        for (int k = 0; k < nactive; k++)
            band_end = std::min(band_end, edges[active[k]].bottom);

        if (nactive == 2) {
            // A row crosses closed polygons as often downwards as upwards,
            // so two edges bound one span under either rule.
            // Crossings go first, a batch of rows at a time, so that their
            // arithmetic overlaps instead of waiting on each span.
            const Edge& e0 = edges[active[0]];
            const Edge& e1 = edges[active[1]];
            constexpr int kBatch = 16;
            int lo[kBatch], hi[kBatch];
            while (y < band_end) {
                const int n = std::min(kBatch, band_end - y);
                for (int j = 0; j < n; j++) {
                    const int c0 = crossing(e0, y + j, xlo, xhi), c1 = crossing(e1, y + j, xlo, xhi);
                    lo[j] = std::min(c0, c1);
                    hi[j] = std::max(c0, c1);
                }
                for (int j = 0; j < n; j++)
                    w.span(y + j, lo[j], hi[j]);
                y += n;
            }
        }
        for (; y < band_end; y++) {
            int nc = 0;
            if (nactive <= kInsertionCrossings) {
                for (int k = 0; k < nactive; k++) {
                    const Edge& e = edges[active[k]];
                    // Insertion keeps the few crossings of a row sorted.
                    const Crossing c = {crossing(e, y, xlo, xhi), e.dir};
                    int j = nc++;
                    while (j > 0 && crossings[j - 1].x > c.x) {
                        crossings[j] = crossings[j - 1];
                        j--;
                    }
                    crossings[j] = c;
                }
            } else {
                // many (a huge stroke outline): insertion would be quadratic
                for (int k = 0; k < nactive; k++)
                    crossings[nc++] = {crossing(edges[active[k]], y, xlo, xhi), edges[active[k]].dir};
                std::sort(crossings, crossings + nc, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            }
            if (winding) {
                int wind = 0, start = 0;
                for (int i = 0; i < nc; i++) {
                    if (wind == 0)
                        start = crossings[i].x;
                    wind += crossings[i].dir;
                    if (wind == 0)
                        w.span(y, start, crossings[i].x);
                }
            } else {
                for (int i = 0; i + 1 < nc; i += 2)
                    w.span(y, crossings[i].x, crossings[i + 1].x);
            }
        }

        // Edges whose last row was the band's last leave the list.
        int keep = 0;
        for (int k = 0; k < nactive; k++)
            if (edges[active[k]].bottom > y)
                active[keep++] = active[k];
        nactive = keep;
    }
}

void raster_polygons(const RasterTarget& t, const POINT* pts, const int* counts, int polys, int fill_mode,
                     const Paint* fill, const StrokeStyle* pen, const Paint* ink)
{
    if (!pts || !counts || polys <= 0 || (!pen) != (!ink) || (!fill && !pen))
        return;
    SpanWriter w(t, fill ? *fill : *ink);
    raster_polygons(t, w, pts, counts, polys, fill_mode, fill, pen, ink);
}

void raster_polygons(const RasterTarget& t, SpanWriter& w, const POINT* pts, const int* counts, int polys,
                     int fill_mode, const Paint* fill, const StrokeStyle* pen, const Paint* ink)
{
    if (!pts || !counts || polys <= 0 || (!pen) != (!ink) || (!fill && !pen))
        return;
    const long long total = point_total(counts, polys);
    if (total < 0 || w.empty())
        return;
    // What the fast paths decline goes the general way, as PointD.
    const PointD* as_double = nullptr;
    auto doubles = [&] {
        if (!as_double) {
            std::vector<PointD>& d = point_scratch;
            d.resize(static_cast<size_t>(total));
            for (long long i = 0; i < total; i++)
                d[static_cast<size_t>(i)] = {static_cast<double>(pts[i].x), static_cast<double>(pts[i].y)};
            as_double = d.data();
        }
        return as_double;
    };
    if (fill && !(polys == 1 && fill_integer_inside(w, pts, counts[0])))
        raster_fill_polygons(t, doubles(), counts, polys, fill_mode, *fill);
    if (!pen)
        return;
    const bool solid = !pen->geometric && pen->dash == PS_SOLID;
    if (solid && fill)
        w.set_paint(t.rop2, *ink);
    long long at = 0;
    for (int k = 0; k < polys; at += counts[k], k++) {
        const int n = counts[k];
        if (n < 2 || (solid && stroke_integer_inside(w, pts + at, n, true, false)))
            continue;
        raster_stroke(t, doubles() + at, n, true, *pen, *ink);
    }
    if (solid && fill)
        w.set_paint(t.rop2, *fill);   // the caller's writer is the fill's again
}

}  // namespace plat
