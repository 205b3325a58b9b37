// region.cpp - regions and the rectangle-list arithmetic behind regions and
// clipping.
//
// A rectangle list is banded: rectangles of one band share top and bottom,
// bands are sorted top-down and rectangles within a band left to right,
// none overlap. Combining sweeps the union of both lists' band edges and,
// per band, the x intervals of each side, so the result is banded again.
// Lists here are short (clips and chart regions), so the quadratic sweep
// is plenty.
#include "dc_p.h"

#include <algorithm>

namespace plat {

namespace {

using Span = std::pair<int, int>;   // [x0, x1)

// x intervals of `a` covering the band [y0, y1), sorted and merged.
void band_spans(const std::vector<RECT>& a, int y0, int y1, std::vector<Span>* out)
{
    out->clear();
    // rects_combine cuts its bands at every top and bottom of both lists, so a non-empty rectangle
    // either spans [y0, y1) completely or misses it; partial cover needs no handling.
    for (const RECT& r : a)
        if (r.top <= y0 && r.bottom >= y1 && r.left < r.right)
            out->push_back({r.left, r.right});
    std::sort(out->begin(), out->end());
    // Merges in place: n counts the finished spans and never passes the read position, so no
    // unread span is overwritten. Sorting by start means only the last finished span can touch the
    // next: [0, 5), [5, 8), [10, 12) becomes [0, 8), [10, 12).
    size_t n = 0;
    for (const Span& s : *out) {
        if (n && s.first <= (*out)[n - 1].second)
            (*out)[n - 1].second = std::max((*out)[n - 1].second, s.second);
        else
            (*out)[n++] = s;
    }
    out->resize(n);
}

// Only RGN_DIFF depends on which side is which. RGN_COPY would take the default branch and give
// `a`, though CombineRgn copies without coming here.
bool keep(int mode, bool in_a, bool in_b)
{
    switch (mode) {
    case RGN_AND:  return in_a && in_b;
    case RGN_OR:   return in_a || in_b;
    case RGN_XOR:  return in_a != in_b;
    case RGN_DIFF: return in_a && !in_b;
    default:       return in_a;
    }
}

bool covers(const std::vector<Span>& s, int x)
{
    for (const Span& v : s)
        if (v.first <= x && x < v.second)
            return true;
    return false;
}

}  // namespace

// Neither input has to be banded, and rectangles without area are ignored. Example for RGN_OR: {0,
// 0, 10, 10} and {5, 5, 15, 15} give the edges 0, 5, 10, 15 and the result {0, 0, 10, 5}, {0, 5,
// 15, 10}, {5, 10, 15, 15}.
std::vector<RECT> rects_combine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode)
{
    std::vector<int> ys;
    for (const auto* list : {&a, &b})
        for (const RECT& r : *list)
            if (r.left < r.right && r.top < r.bottom) {
                ys.push_back(r.top);
                ys.push_back(r.bottom);
            }
    std::sort(ys.begin(), ys.end());
    // A repeated edge would make a band of zero height and put empty rectangles in the result.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<RECT> out;
    std::vector<Span> sa, sb, res, prev;
    size_t prev_start = 0;   // first rectangle of the previous band in `out`
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list; with no
    // edges the result is empty.
    for (size_t i = 0; i + 1 < ys.size(); i++) {
        int y0 = ys[i], y1 = ys[i + 1];
        band_spans(a, y0, y1, &sa);
        band_spans(b, y0, y1, &sb);
        std::vector<int> xs;
        for (const auto* s : {&sa, &sb})
            for (const Span& v : *s) {
                xs.push_back(v.first);
                xs.push_back(v.second);
            }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        res.clear();
        // xs holds every span end of both sides, so membership cannot change between two
        // neighbours and testing the left end decides the whole interval.
        for (size_t j = 0; j + 1 < xs.size(); j++) {
            if (!keep(mode, covers(sa, xs[j]), covers(sb, xs[j])))
                continue;
            // Joins kept intervals that touch, so that equal cover gives equal `res` whatever
            // edges cut it; the comparison with `prev` below relies on that.
            if (!res.empty() && res.back().second == xs[j])
                res.back().second = xs[j + 1];
            else
                res.push_back({xs[j], xs[j + 1]});
        }
        // `prev` survives an empty band, but the bottom == y0 test then fails, so bands are not
        // grown across a gap.
        if (res.empty())
            continue;
        // same intervals as the band just above, touching it? grow that band
        if (!prev.empty() && res == prev && out.back().bottom == y0) {
            for (size_t k = prev_start; k < out.size(); k++)
                out[k].bottom = y1;
            continue;
        }
        // Must be taken before the pushes: it marks where this band starts, for growing it later.
        prev_start = out.size();
        for (const Span& v : res)
            out.push_back({v.first, y0, v.second, y1});
        prev = res;
    }
    return out;
}

// Each rectangle is clipped on its own, so order and banding carry over from `a`. Neighbouring
// bands that become alike are not joined here, unlike in rects_combine.
std::vector<RECT> rects_intersect_rect(const std::vector<RECT>& a, const RECT& r)
{
    std::vector<RECT> out;
    for (const RECT& q : a) {
        RECT c = {std::max(q.left, r.left), std::max(q.top, r.top), std::min(q.right, r.right),
                  std::min(q.bottom, r.bottom)};
        if (c.left < c.right && c.top < c.bottom)
            out.push_back(c);
    }
    return out;
}

// Judges by count alone, so a plain rectangle reads as SIMPLEREGION only while it is stored as one
// piece; this is why rects_combine grows matching bands.
int rects_complexity(const std::vector<RECT>& a)
{
    return a.empty() ? NULLREGION : a.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT rects_bounds(const std::vector<RECT>& a)
{
    if (a.empty())
        return {0, 0, 0, 0};
    // Starts from a real rectangle, since starting from zeros would pull the origin into the box.
    RECT b = a[0];
    for (const RECT& r : a) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

// Accepts corners in any order: (10, 5, 0, 0) gives {0, 0, 10, 5}.
RECT rect_normalized(int l, int t, int r, int b)
{
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

RECT Region::bounds() const { return rects_bounds(rects); }

// Left and top edges are inside, right and bottom edges outside, so a point on an edge shared by
// two rectangles belongs to just one.
bool Region::contains(int x, int y) const
{
    for (const RECT& r : rects)
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom)
            return true;
    return false;
}

}  // namespace plat

using namespace plat;

namespace {

// A rectangle without width or height becomes an empty list, which keeps "no rectangles" the one
// form of an empty region and lets rects_complexity answer NULLREGION.
std::vector<RECT> single(int l, int t, int r, int b)
{
    RECT n = rect_normalized(l, t, r, b);
    if (n.left == n.right || n.top == n.bottom)
        return {};
    return {n};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto* r = new Region;
    r->rects = single(left, top, right, bottom);
    return handle_register<HRGN>(r);
}

HRGN CreateRectRgnIndirect(const RECT* r)
{
    if (!r)
        return platform_fail(HRGN(nullptr));
    return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

// `dst` must already be a region; its old contents are replaced. For RGN_COPY `b` is ignored and
// may be null.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    auto* d = handle_as<Region>(dst, Kind::Region);
    auto* ra = handle_as<Region>(a, Kind::Region);
    auto* rb = handle_as<Region>(b, Kind::Region);
    if (!d || !ra || mode < RGN_AND || mode > RGN_COPY || (mode != RGN_COPY && !rb))
        return platform_fail(ERROR);
    // The result is complete before it is assigned, so `dst` may be the same region as `a` or `b`.
    d->rects = mode == RGN_COPY ? ra->rects : rects_combine(ra->rects, rb->rects, mode);
    return rects_complexity(d->rects);
}

// An empty region succeeds with a zero box; the return value is what identifies it.
int GetRgnBox(HRGN rgn, LPRECT r)
{
    auto* g = handle_as<Region>(rgn, Kind::Region);
    if (!g || !r)
        return platform_fail(ERROR);
    *r = g->bounds();
    return rects_complexity(g->rects);
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    auto* g = handle_as<Region>(rgn, Kind::Region);
    return g && g->contains(x, y);
}

// Moving every rectangle by the same amount keeps the list banded, so no recombining is needed.
int OffsetRgn(HRGN rgn, int dx, int dy)
{
    auto* g = handle_as<Region>(rgn, Kind::Region);
    if (!g)
        return platform_fail(ERROR);
    for (RECT& r : g->rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    return rects_complexity(g->rects);
}

// Changes the region behind an existing handle, with the same corner and empty rules as
// CreateRectRgn.
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom)
{
    auto* g = handle_as<Region>(rgn, Kind::Region);
    if (!g)
        return platform_fail(FALSE);
    g->rects = single(left, top, right, bottom);
    return TRUE;
}
