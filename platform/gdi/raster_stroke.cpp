// raster_stroke.cpp - cosmetic and geometric strokes of polylines.
//
// Cosmetic strokes are one pixel wide and stepped Bresenham-style along the
// major axis; the minor coordinate is the exact line's rounded to nearest,
// halves to the smaller coordinate, so a line covers the same pixels in
// either direction. Steps outside the clip bounds are skipped arithmetically
// (a huge line costs what its visible part costs), and consecutive pixels of
// a row leave as one span; a solid line whose rounded points lie inside a
// single clip rectangle is walked with no clip test at all, stepping a pixel
// address. Geometric strokes become outlines - a rectangle per segment, a
// polygon per cap and join - all counter-clockwise, filled in one
// raster_fill_polygons call with WINDING: the pieces overlap, and the
// non-zero rule paints their union once. Scratch is per thread and reused.
#include "raster_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {

namespace {

// {==== dash patterns

// The stock patterns, on/off alternately starting on. Cosmetic lengths count
// pixels; geometric ones are pen widths, so wide dashes keep their shape.
struct DashRow {
    int    style;
    int    n;
    double cosmetic[6];    // [pixels]
    double geometric[6];   // [pen widths]
};

const DashRow stock_dashes[] = {
    {PS_DASH,       2, {18, 6},             {3, 1}},
    {PS_DOT,        2, {3, 3},              {1, 1}},
    {PS_DASHDOT,    4, {9, 6, 3, 6},        {3, 1, 1, 1}},
    {PS_DASHDOTDOT, 6, {9, 3, 3, 3, 3, 3},  {3, 1, 1, 1, 1, 1}},
    {PS_ALTERNATE,  2, {1, 1},              {1, 1}},
};

// Position in a dash pattern. Even entries are on, odd ones off; an odd
// user count is stored twice over, which swaps on and off each time round.
struct Dash {
    static constexpr int kMax = 64;
    double len[kMax];
    int    n = 0;        // 0: solid
    double period = 0;   // sum of len
    int    i = 0;        // current entry
    double left = 0;     // what remains of it

    bool solid() const { return n == 0; }
    bool on() const { return n == 0 || (i & 1) == 0; }

    // Moves on by `d` >= 0 along the pattern.
    void advance(double d)
    {
        if (n == 0)
            return;
        if (d > period)
            d = std::fmod(d, period);
        left -= d;
        while (left <= 0) {
            i = i + 1 < n ? i + 1 : 0;
            left += len[i];
        }
    }
};

Dash make_dash(const StrokeStyle& s, double unit)
{
    Dash d;
    if (s.dash == PS_SOLID)
        return d;
    if (s.dash == PS_USERSTYLE) {
        const int m = static_cast<int>(std::min<size_t>(s.user.size(), Dash::kMax / 2));
        const int reps = (m & 1) ? 2 : 1;
        for (int r = 0; r < reps; r++)
            for (int k = 0; k < m; k++) {
                const double v = s.user[k];
                d.len[d.n++] = std::isfinite(v) && v > 0 ? v : 0;
            }
    } else {
        for (const DashRow& row : stock_dashes)
            if (row.style == s.dash)
                for (int k = 0; k < row.n; k++)
                    d.len[d.n++] = (s.geometric ? row.geometric[k] : row.cosmetic[k]) * unit;
    }
    for (int k = 0; k < d.n; k++)
        d.period += d.len[k];
    // Sub-pixel periods would cost a piece per fraction of a pixel and
    // cannot show as dashes anyway.
    if (!(d.period >= 1) || !std::isfinite(d.period)) {
        d.n = 0;
        return d;
    }
    d.left = d.len[0];
    return d;
}

// }====

// {==== cosmetic strokes

// Consecutive pixels of one row gathered into a span.
struct RunWriter {
    const SpanWriter* w;
    int y = 0, x0 = 0, x1 = 0;   // current run, [x0, x1) on row y; empty when x0 == x1
    void add(int x, int py)
    {
        if (py == y && x == x1) {
            x1++;
            return;
        }
        if (py == y && x + 1 == x0) {
            x0--;
            return;
        }
        flush();
        y = py;
        x0 = x;
        x1 = x + 1;
    }
    void flush()
    {
        if (x0 < x1)
            w->span(y, x0, x1);
        x0 = x1 = 0;
    }
};

// Coordinates beyond this are clamped so that the step arithmetic below
// stays inside 64 bits; such points are far outside any surface.
constexpr double kCoordLimit = 1 << 29;

// Nearest integer, halves up, within the limit.
LONG round_coord(double v)
{
    v = std::clamp(v + 0.5, -kCoordLimit, kCoordLimit);
    const LONG i = static_cast<LONG>(v);   // towards zero
    return i > v ? i - 1 : i;
}

POINT to_pixel(PointD p) { return POINT{round_coord(p.x), round_coord(p.y)}; }

// One cosmetic segment, stepping along its major axis. Step i puts the
// pixel at major a + sa*i and minor b + sb*m(i), m(i) the nearest integer to
// i*dmin/dmaj with halves towards the smaller coordinate. `steps` pixels are
// drawn (the end is left out unless the caller asks for one more).
struct Segment {
    long long a, b;         // start, major and minor coordinates
    long long sa, sb;       // unit steps, +1 or -1
    long long dmaj, dmin;   // absolute extents, dmaj >= dmin
    bool      xmajor;
    bool      half_up;      // halves of m round up (the minor axis runs negative)

    long long m(long long i) const
    {
        if (dmaj == 0)
            return 0;
        const long long num = 2 * i * dmin + (half_up ? dmaj : -dmaj), den = 2 * dmaj;
        // floor((2 i dmin + dmaj) / 2dmaj) or ceil((2 i dmin - dmaj) / 2dmaj)
        if (half_up)
            return num / den;
        return num <= 0 ? -((-num) / den) : (num + den - 1) / den;
    }
    long long minor(long long i) const { return b + sb * m(i); }
};

Segment make_segment(POINT p, POINT q)
{
    Segment s;
    const long long dx = static_cast<long long>(q.x) - p.x, dy = static_cast<long long>(q.y) - p.y;
    s.xmajor = std::llabs(dx) >= std::llabs(dy);
    const long long dmaj = s.xmajor ? dx : dy, dmin = s.xmajor ? dy : dx;
    s.a = s.xmajor ? p.x : p.y;
    s.b = s.xmajor ? p.y : p.x;
    s.sa = dmaj < 0 ? -1 : 1;
    s.sb = dmin < 0 ? -1 : 1;
    s.dmaj = std::llabs(dmaj);
    s.dmin = std::llabs(dmin);
    s.half_up = dmin < 0;
    return s;
}

// First i in [lo, hi) with pred(i) true, for pred false...true over the range;
// hi when none.
template <class Pred>
long long first_true(long long lo, long long hi, Pred pred)
{
    while (lo < hi) {
        const long long mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Steps [from, to) of the segment's first `steps` whose pixels can be inside
// the bounds; the rest need no visit.
void visible_steps(const Segment& s, long long steps, const RECT& bounds, long long& from, long long& to)
{
    // Both ends inside: every step is (the common case, and no search). The
    // pixels drawn lie in the box of the segment's two end points.
    const long long a_end = s.a + s.sa * s.dmaj, b_end = s.b + s.sb * s.dmin;
    const long long a_lo = std::min(s.a, a_end), a_hi = std::max(s.a, a_end);
    const long long b_lo = std::min(s.b, b_end), b_hi = std::max(s.b, b_end);
    const long long amin0 = s.xmajor ? bounds.left : bounds.top, amax0 = s.xmajor ? bounds.right : bounds.bottom;
    const long long bmin0 = s.xmajor ? bounds.top : bounds.left, bmax0 = s.xmajor ? bounds.bottom : bounds.right;
    if (a_lo >= amin0 && a_hi < amax0 && b_lo >= bmin0 && b_hi < bmax0) {
        from = 0;
        to = steps;
        return;
    }
    const long long amin = s.xmajor ? bounds.left : bounds.top, amax = s.xmajor ? bounds.right : bounds.bottom;
    const long long bmin = s.xmajor ? bounds.top : bounds.left, bmax = s.xmajor ? bounds.bottom : bounds.right;
    // Major axis: a + sa*i in [amin, amax)
    long long lo, hi;
    if (s.sa > 0) {
        lo = amin - s.a;
        hi = amax - s.a;
    } else {
        lo = s.a - amax + 1;
        hi = s.a - amin + 1;
    }
    from = std::max(0LL, lo);
    to = std::min(steps, hi);
    if (from >= to)
        return;
    // Minor axis: monotonic in i, so the inside steps are one interval.
    if (s.sb > 0) {
        from = first_true(from, to, [&](long long i) { return s.minor(i) >= bmin; });
        to = first_true(from, to, [&](long long i) { return s.minor(i) >= bmax; });
    } else {
        from = first_true(from, to, [&](long long i) { return s.minor(i) < bmax; });
        to = first_true(from, to, [&](long long i) { return s.minor(i) < bmin; });
    }
}

// Steps [from, to) of a solid segment, from error term e and minor step mi:
// a shallow line's pixels of one row leave as one span, a steep line's one
// by one.
void solid_steps(const SpanWriter& w, const Segment& s, long long from, long long to, long long mi, long long e,
                 long long bump)
{
    long long major = s.a + s.sa * from, minor = s.b + s.sb * mi;
    const long long dmin2 = 2 * s.dmin, dmaj2 = 2 * s.dmaj;
    if (w.single_rect()) {
        // Every visible step is inside the bounds: plain stores, and a
        // branch-free minor step (short lines mispredict otherwise).
        w.with_pixel_writer([&](auto put) {
            int ma = static_cast<int>(major), mi_ = static_cast<int>(minor);
            const int sa = static_cast<int>(s.sa), sb = static_cast<int>(s.sb);
            const int n = static_cast<int>(to - from);
            auto walk = [&](auto plot) {
                for (int i = 0; i < n; i++) {
                    plot(ma, mi_);
                    ma += sa;
                    e += dmin2;
                    const long long step = -static_cast<long long>(e >= bump);
                    mi_ += sb & static_cast<int>(step);
                    e -= dmaj2 & step;
                }
            };
            if (s.xmajor)
                walk([&](int a, int b) { put(a, b); });
            else
                walk([&](int a, int b) { put(b, a); });
        });
        return;
    }
    if (!s.xmajor) {
        for (long long i = from; i < to; i++) {
            w.pixel(static_cast<int>(minor), static_cast<int>(major));
            major += s.sa;
            e += dmin2;
            if (e >= bump) {
                minor += s.sb;
                e -= dmaj2;
            }
        }
        return;
    }
    long long run = major;   // first pixel of the current row's run
    for (long long i = from; i < to; i++) {
        e += dmin2;
        if (e >= bump) {   // the next pixel is on the next row
            w.span(static_cast<int>(minor), static_cast<int>(std::min(run, major)),
                   static_cast<int>(std::max(run, major)) + 1);
            minor += s.sb;
            e -= dmaj2;
            run = major + s.sa;
        }
        major += s.sa;
    }
    if (run != major) {
        const long long last = major - s.sa;
        w.span(static_cast<int>(minor), static_cast<int>(std::min(run, last)), static_cast<int>(std::max(run, last)) + 1);
    }
}

void cosmetic_segment(const Segment& s, long long steps, Dash& dash, RunWriter& on, RunWriter* off,
                      const RECT& bounds)
{
    long long from, to;
    visible_steps(s, steps, bounds, from, to);
    if (from >= to) {
        dash.advance(static_cast<double>(steps));
        return;
    }
    dash.advance(static_cast<double>(from));
    // Error term of the incremental form: e = 2 i dmin - (2 m + 1) dmaj;
    // m steps up when e > 0 (halves down) or e >= 0 (halves up).
    long long mi = from == 0 ? 0 : s.m(from);
    long long e = 2 * from * s.dmin - (2 * mi + 1) * s.dmaj;
    long long major = s.a + s.sa * from;
    const long long bump = s.half_up ? 0 : 1;
    if (dash.solid()) {
        solid_steps(*on.w, s, from, to, mi, e, bump);
        return;
    }
    for (long long i = from; i < to; i++) {
        const long long minor = s.b + s.sb * mi;
        const int x = static_cast<int>(s.xmajor ? major : minor), y = static_cast<int>(s.xmajor ? minor : major);
        if (dash.on())
            on.add(x, y);
        else if (off)
            off->add(x, y);
        dash.advance(1);
        major += s.sa;
        e += 2 * s.dmin;
        if (e >= bump) {
            mi++;
            e -= 2 * s.dmaj;
        }
    }
    dash.advance(static_cast<double>(steps - to));
}

void cosmetic_polyline(const SpanWriter& w, const SpanWriter* gap, Dash& dash, const PointD* pts, int count,
                       bool closed, bool last_pixel)
{
    RunWriter on{&w}, off{gap ? gap : &w};
    const RECT& bounds = w.bounds();
    const int segs = closed ? count : count - 1;
    POINT a = to_pixel(pts[0]);
    for (int k = 0; k < segs; k++) {
        const POINT b = to_pixel(pts[k + 1 < count ? k + 1 : 0]);
        const Segment s = make_segment(a, b);
        // The last pixel of an open line is one step more on its last segment.
        const bool extra = last_pixel && !closed && k == segs - 1;
        cosmetic_segment(s, s.dmaj + (extra ? 1 : 0), dash, on, gap ? &off : nullptr, bounds);
        a = b;
    }
    on.flush();
    off.flush();
}

// Points of the lines that are tried on the exact integer path; longer
// lines are not dominated by per-call costs.
constexpr int kIntegerLine = 16;

void cosmetic_stroke(const RasterTarget& t, const PointD* pts, int count, bool closed, const StrokeStyle& st,
                     const Paint& p)
{
    SpanWriter w(t, p);
    if (w.empty())
        return;
    if (st.dash == PS_SOLID && count <= kIntegerLine) {
        // The line is drawn between its points rounded to pixels; when
        // those are inside, so is every pixel of it.
        POINT ip[kIntegerLine];
        for (int i = 0; i < count; i++)
            ip[i] = to_pixel(pts[i]);
        if (stroke_integer_inside(w, ip, count, closed, st.last_pixel))
            return;
    }
    Dash dash = make_dash(st, 1);
    dash.advance(0);   // a zero-length dash has no pixel: step over leading ones
    // Gaps get a writer of their own only when they are painted.
    if (st.gap && !dash.solid()) {
        const SpanWriter gap(t, *st.gap);
        cosmetic_polyline(w, &gap, dash, pts, count, closed, st.last_pixel);
    } else {
        cosmetic_polyline(w, nullptr, dash, pts, count, closed, st.last_pixel);
    }
}

// }====

// {==== geometric strokes

struct Vec {
    double x, y;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline Vec vec(PointD p) { return {p.x, p.y}; }
inline Vec normal(Vec u) { return {-u.y, u.x}; }

// Shorter segments than this count as a point: their direction is noise.
constexpr double kTiny = 1e-9;
// The platform's default miter limit: miter length over line width.
constexpr double kMiterLimit = 10;

// The outline polygons of one stroke, every one counter-clockwise on screen
// (positive shoelace area with y down is clockwise; the sign only has to be
// the same for all of them).
constexpr size_t kMaxCirclePoints = size_t(1) << 18;   // 4 MB of outline, filled in well under a second

struct Outline {
    std::vector<PointD> pts;
    std::vector<int>    counts;
    size_t              start = 0;

    void add(Vec v) { pts.push_back({v.x, v.y}); }
    void begin() { start = pts.size(); }
    void end()
    {
        const size_t n = pts.size() - start;
        if (n < 3) {
            pts.resize(start);
            return;
        }
        double area = 0;
        for (size_t i = 0; i < n; i++) {
            const PointD& a = pts[start + i];
            const PointD& b = pts[start + (i + 1) % n];
            area += a.x * b.y - b.x * a.y;
        }
        if (area == 0) {
            pts.resize(start);
            return;
        }
        if (area < 0)
            std::reverse(pts.begin() + static_cast<long>(start), pts.end());
        counts.push_back(static_cast<int>(n));
    }

    void circle(Vec c, double r)
    {
        // Chords within a quarter pixel of the circle.
        int n = 8;
        if (r > 0.25)
            n = std::max(8, static_cast<int>(std::ceil(M_PI / std::acos(1 - 0.25 / r))));
        n = std::min(n, 4096);
        // Round joins of a huge pen on a long path could run to billions of
        // points; past this budget they are left out (the segments remain).
        if (pts.size() + static_cast<size_t>(n) > kMaxCirclePoints)
            return;
        begin();
        for (int i = 0; i < n; i++) {
            const double a = 2 * M_PI * i / n;
            add(c + Vec{std::cos(a), std::sin(a)} * r);
        }
        end();
    }

    // Segment a-b as a rectangle of half width hw, extended by ea before a
    // and eb after b along its direction u.
    void segment(Vec a, Vec b, Vec u, double hw, double ea, double eb)
    {
        const Vec n = normal(u) * hw;
        const Vec p = a - u * ea, q = b + u * eb;
        begin();
        add(p + n);
        add(q + n);
        add(q - n);
        add(p - n);
        end();
    }

    // The wedge on the outer side of vertex v between a segment along u1 and
    // the next along u2 (unit vectors).
    void join(Vec v, Vec u1, Vec u2, double hw, int kind)
    {
        const double c = dot(u1, u2), turn = cross(u1, u2);
        if (std::fabs(turn) < kTiny && c > 0)
            return;   // straight on
        if (kind == PS_JOIN_ROUND) {
            circle(v, hw);
            return;
        }
        const double side = turn > 0 ? -1 : 1;   // the outer side's normal sign
        const Vec n1 = normal(u1) * (side * hw), n2 = normal(u2) * (side * hw);
        begin();
        add(v);
        add(v + n1);
        // The miter's length over the width is 1 / cos(turn / 2).
        if (kind == PS_JOIN_MITER && (1 + c) / 2 >= 1 / (kMiterLimit * kMiterLimit))
            add(v + (n1 + n2) * (1 / (1 + c)));
        add(v + n2);
        end();
    }
};

struct StrokeScratch {
    Outline             out;
    std::vector<Vec>    piece;   // the points of one dash or of the whole line
};

thread_local StrokeScratch stroke_scratch;

// Outlines one open or closed piece: points without repeats; `dir` is the
// direction a lone point's square cap takes.
void outline_piece(Outline& out, const std::vector<Vec>& v, bool closed, Vec dir, const StrokeStyle& s,
                   double hw)
{
    const size_t n = v.size();
    if (n == 0)
        return;
    if (n == 1) {
        if (s.cap == PS_ENDCAP_ROUND)
            out.circle(v[0], hw);
        else if (s.cap == PS_ENDCAP_SQUARE)
            out.segment(v[0], v[0], dir, hw, hw, hw);
        return;
    }
    const size_t segs = closed ? n : n - 1;
    const double ext = !closed && s.cap == PS_ENDCAP_SQUARE ? hw : 0;
    Vec prev_u = {0, 0};
    for (size_t i = 0; i < segs; i++) {
        const Vec a = v[i], b = v[(i + 1) % n];
        const Vec d = b - a;
        const Vec u = d * (1 / std::hypot(d.x, d.y));
        out.segment(a, b, u, hw, i == 0 ? ext : 0, i == segs - 1 ? ext : 0);
        if (i > 0)
            out.join(a, prev_u, u, hw, s.join);
        prev_u = u;
    }
    if (closed) {
        const Vec d = v[1] - v[0];
        out.join(v[0], prev_u, d * (1 / std::hypot(d.x, d.y)), hw, s.join);
    } else if (s.cap == PS_ENDCAP_ROUND) {
        out.circle(v[0], hw);
        out.circle(v[n - 1], hw);
    }
}

// Appends p to a piece unless it repeats the last point.
void piece_add(std::vector<Vec>& piece, Vec p)
{
    if (piece.empty() || std::hypot(p.x - piece.back().x, p.y - piece.back().y) >= kTiny)
        piece.push_back(p);
}

// Part of segment a + t (b - a), t in [0, 1], near enough to the bounds to
// matter; false when none is.
bool segment_window(Vec a, Vec b, const RECT& r, double margin, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double lo[2] = {r.left - margin, r.top - margin}, hi[2] = {r.right + margin, r.bottom + margin};
    const double p[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y};
    for (int k = 0; k < 2; k++) {
        if (d[k] == 0) {
            if (p[k] < lo[k] || p[k] > hi[k])
                return false;
            continue;
        }
        double ta = (lo[k] - p[k]) / d[k], tb = (hi[k] - p[k]) / d[k];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    return t0 <= t1;
}

// Walks the dash pattern along the stroke, outlining each dash as a piece of
// its own. Only the part of a segment near the drawable area is walked dash
// by dash; the rest just moves the pattern on, and a dash cut at the edge of
// that part gets its cap where nothing can see it.
struct DashWalk {
    Outline&          out;
    std::vector<Vec>& piece;   // the current dash; empty between dashes
    Dash&             dash;
    const StrokeStyle& s;
    double            hw;

    void finish(Vec u)
    {
        if (!piece.empty())
            outline_piece(out, piece, false, u, s, hw);
        piece.clear();
    }

    // Segment from a along u for len, of which [w0, w1] is near the bounds
    // (w0 > w1: none of it).
    void segment(Vec a, Vec u, double len, double w0, double w1)
    {
        if (w0 > w1) {
            finish(u);
            dash.advance(len);
            return;
        }
        double pos = w0;
        if (w0 > 0) {
            finish(u);
            dash.advance(w0);
        }
        if (dash.on())
            piece_add(piece, a + u * pos);
        while (pos < w1) {
            const double step = std::min(dash.left, w1 - pos);
            pos += step;
            dash.left -= step;
            if (dash.on())
                piece_add(piece, a + u * pos);
            // Entry used up: step to the next, through any of zero length
            // (a zero-length dash is outlined as a dot).
            while (dash.left <= 0) {
                if (dash.on())
                    finish(u);
                dash.i = dash.i + 1 < dash.n ? dash.i + 1 : 0;
                dash.left = dash.len[dash.i];
                if (dash.on())
                    piece_add(piece, a + u * pos);
            }
        }
        if (w1 < len) {
            finish(u);
            dash.advance(len - w1);
        }
    }
};

// Most dashes one stroke outlines; a wide pen's margin can bring a long
// stretch of a fine pattern near the target.
constexpr double kMaxDashPieces = 1 << 16;

// Length of the stroke near the target (walked dash by dash).
double dash_pieces(const PointD* pts, int count, bool closed, const RasterTarget& t, double width)
{
    if (!t.bm)
        return 0;
    const RECT b = {0, 0, t.bm->width, t.bm->height};
    const double margin = width * kMiterLimit + 2;
    double walked = 0;
    const int segs = closed ? count : count - 1;
    for (int k = 0; k < segs; k++) {
        const Vec a = vec(pts[k]), c = vec(pts[k + 1 < count ? k + 1 : 0]);
        double t0, t1;
        if (segment_window(a, c, b, margin, t0, t1))
            walked += (t1 - t0) * std::hypot(c.x - a.x, c.y - a.y);
    }
    return walked;
}

void geometric_stroke(const RasterTarget& t, const PointD* pts, int count, bool closed, const StrokeStyle& s,
                      const Paint& p)
{
    if (!std::isfinite(s.width))
        return;
    const double width = std::max(1.0, s.width), hw = width / 2;
    StrokeScratch& sc = stroke_scratch;
    sc.out.pts.clear();
    sc.out.counts.clear();
    std::vector<Vec>& piece = sc.piece;
    piece.clear();

    Dash dash = make_dash(s, width);
    if (!dash.solid() && dash_pieces(pts, count, closed, t, width) > kMaxDashPieces * dash.period)
        dash.n = 0;   // more dashes than memory should hold: too fine to show on this target anyway
    if (dash.solid()) {
        for (int i = 0; i < count; i++)
            piece_add(piece, vec(pts[i]));
        if (closed && piece.size() > 1 &&
            std::hypot(piece[0].x - piece.back().x, piece[0].y - piece.back().y) < kTiny)
            piece.pop_back();
        outline_piece(sc.out, piece, closed && piece.size() > 1, Vec{1, 0}, s, hw);
    } else {
        SpanWriter probe(t, p);
        if (probe.empty())
            return;
        // Caps and joins reach at most this far beyond the centre line.
        const double margin = width * kMiterLimit + 2;
        DashWalk walk{sc.out, piece, dash, s, hw};
        const int segs = closed ? count : count - 1;
        Vec u = {1, 0};
        for (int k = 0; k < segs; k++) {
            const Vec a = vec(pts[k]), b = vec(pts[k + 1 < count ? k + 1 : 0]);
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len < kTiny)
                continue;
            u = (b - a) * (1 / len);
            double t0, t1;
            if (!segment_window(a, b, probe.bounds(), margin, t0, t1))
                t0 = 1, t1 = 0;
            walk.segment(a, u, len, t0 * len, t1 * len);
        }
        walk.finish(u);
    }
    if (!sc.out.counts.empty())
        raster_fill_polygons(t, sc.out.pts.data(), sc.out.counts.data(), static_cast<int>(sc.out.counts.size()),
                             WINDING, p);
}

// }====

}  // namespace

bool stroke_integer_inside(const SpanWriter& w, const POINT* p, int count, bool closed, bool last_pixel)
{
    if (count < 2)
        return false;
    const RECT& b = w.bounds();
    for (int i = 0; i < count; i++)
        if (!point_inside(b, p[i]))
            return false;
    return w.with_pixel_store([&](uint8_t* row0, ptrdiff_t pitch, int size, auto put) {
        const int segs = closed ? count : count - 1;
        for (int k = 0; k < segs; k++)
            integer_segment(row0, pitch, size, put, p[k], p[k + 1 < count ? k + 1 : 0],
                            last_pixel && !closed && k == segs - 1);
    });
}

bool stroke_segment_stores(const SpanWriter& w, POINT a, POINT c, bool last_pixel)
{
    return w.with_pixel_store([&](uint8_t* row0, ptrdiff_t pitch, int size, auto put) {
        integer_segment(row0, pitch, size, put, a, c, last_pixel);
    });
}

void raster_stroke(const RasterTarget& t, const PointD* pts, int count, bool closed, const StrokeStyle& s,
                   const Paint& p)
{
    if (!pts || count < 2)
        return;
    for (int i = 0; i < count; i++)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y))
            return;
    if (s.geometric)
        geometric_stroke(t, pts, count, closed, s, p);
    else
        cosmetic_stroke(t, pts, count, closed, s, p);
}

}  // namespace plat
