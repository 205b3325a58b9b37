// raster_poly.cpp - scanline filling of polygons with the ALTERNATE and
// WINDING rules.
//
// Classic edge table and active edge list: edges are sorted by their first
// row, each row's crossings are sorted and turned into spans. Pixel (x, y)
// is sampled at the integer point; an edge covers the rows from its upper
// end (inclusive) to its lower end (exclusive), and a pixel whose point lies
// on a crossing counts that crossing, so left and top edges are inside and
// right and bottom edges outside. The crossing on row y is computed directly
// as x0 + (y - y0) * dx / dy rather than by stepping, so it is exact whenever
// the true crossing is representable (integer vertices landing on integer
// points), which is where the edge rule decides. Scratch buffers are
// per-thread and reused, so a small polygon costs no heap allocation.
#include "raster_p.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

struct Edge {
    double x0, y0;   // upper end
    double x1, y1;   // lower end, y1 > y0
    int    top;      // first row covered, already cut to the clip bounds
    int    bottom;   // one past the last row covered
    int    dir;      // +1 when the polygon runs downwards along it, -1 upwards
};

struct Crossing {
    int x;     // ceil of the exact crossing, clamped near the clip bounds
    int dir;
};

struct PolyScratch {
    std::vector<Edge>     edges;
    std::vector<int>      active;      // indexes into edges
    std::vector<Crossing> crossings;
};

thread_local PolyScratch scratch;

// Row range [top, bottom) of an edge from y0 < y1, cut to [lo, hi);
// false when the edge covers no row there.
bool edge_rows(double y0, double y1, int lo, int hi, int& top, int& bottom)
{
    const double t = std::ceil(y0), b = std::ceil(y1);
    if (t >= hi || b <= lo || t >= b)
        return false;
    top = t <= lo ? lo : static_cast<int>(t);
    bottom = b >= hi ? hi : static_cast<int>(b);
    return top < bottom;
}

// Ceil of `x` as an int in [lo, hi]; NaN goes to lo. Values beyond the
// clip bounds only need to stay beyond them.
int clamp_ceil(double x, int lo, int hi)
{
    const double c = std::ceil(x);
    if (c >= hi)
        return hi;
    if (c > lo)
        return static_cast<int>(c);
    return lo;
}

}  // namespace

void raster_fill_polygons(const RasterTarget& t, const PointD* pts, const int* counts, int polys,
                          int fill_mode, const Paint& p)
{
    if (!pts || !counts || polys <= 0)
        return;
    long long total = 0;
    for (int k = 0; k < polys; k++) {
        if (counts[k] < 0)
            return;   // cannot tell where the next polygon starts
        total += counts[k];
    }
    for (long long i = 0; i < total; i++)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y))
            return;

    SpanWriter w(t, p);
    if (w.empty())
        return;
    const RECT& b = w.bounds();

    PolyScratch& s = scratch;
    s.edges.clear();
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
            Edge e;
            if (!edge_rows(a.y, c.y, b.top, b.bottom, e.top, e.bottom))
                continue;
            e.x0 = a.x;
            e.y0 = a.y;
            e.x1 = c.x;
            e.y1 = c.y;
            e.dir = dir;
            s.edges.push_back(e);
        }
    }
    if (s.edges.empty())
        return;
    std::sort(s.edges.begin(), s.edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });

    const bool winding = fill_mode == WINDING;
    const int xlo = b.left - 1, xhi = b.right + 1;
    const size_t ne = s.edges.size();
    size_t next = 0;
    s.active.clear();
    int y = s.edges[0].top;
    while (next < ne || !s.active.empty()) {
        if (s.active.empty() && y < s.edges[next].top)
            y = s.edges[next].top;   // skip rows no edge covers
        while (next < ne && s.edges[next].top == y)
            s.active.push_back(static_cast<int>(next++));

        s.crossings.clear();
        const double yd = y;
        for (int idx : s.active) {
            const Edge& e = s.edges[idx];
            const double xc = e.x0 + (yd - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            // Insertion keeps the few crossings of a row sorted.
            Crossing c = {clamp_ceil(xc, xlo, xhi), e.dir};
            s.crossings.push_back(c);
            size_t j = s.crossings.size() - 1;
            while (j > 0 && s.crossings[j - 1].x > c.x) {
                s.crossings[j] = s.crossings[j - 1];
                j--;
            }
            s.crossings[j] = c;
        }

        const size_t nc = s.crossings.size();
        if (winding) {
            int wind = 0, start = 0;
            for (size_t i = 0; i < nc; i++) {
                if (wind == 0)
                    start = s.crossings[i].x;
                wind += s.crossings[i].dir;
                if (wind == 0)
                    w.span(y, start, s.crossings[i].x);
            }
        } else {
            for (size_t i = 0; i + 1 < nc; i += 2)
                w.span(y, s.crossings[i].x, s.crossings[i + 1].x);
        }

        y++;
        // Edges whose last row was the one just drawn leave the list.
        size_t keep = 0;
        for (int idx : s.active)
            if (s.edges[idx].bottom > y)
                s.active[keep++] = idx;
        s.active.resize(keep);
    }
}

}  // namespace plat
