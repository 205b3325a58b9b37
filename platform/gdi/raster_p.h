// raster_p.h - the rasteriser: spans, polygons, strokes and arcs on bitmap
// pixels, in device coordinates. Private to platform/.
//
// Everything here is aliased and follows the platform's pixel conventions:
// pixel (x, y) is sampled at the integer point (x, y); a polygon covers the
// points inside it plus those on its top and left edges (right and bottom
// edges are exclusive); a cosmetic line leaves out its last point. Spans
// are clipped against the target's clip rectangles before any pixel is
// touched, and each span is written with the target's ROP2 in one loop.
// The slow per-pixel reference these must match lives in the tests.
#pragma once

#include "objects_p.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

// Where pixels go. `clip` holds device rectangles already intersected with
// the bitmap's bounds (non-overlapping); empty means nothing is drawn.
struct RasterTarget {
    Bitmap*                  bm = nullptr;
    const std::vector<RECT>* clip = nullptr;
    int                      rop2 = R2_COPYPEN;
};

// What a pixel is painted with, as device pixel values of the target's
// format (see Bitmap): one value, or an 8x8 pattern aligned to an origin.
struct Paint {
    bool     pattern = false;
    uint32_t pixel = 0;
    uint32_t pat[8][8] = {};   // pat[(y - org_y) & 7][(x - org_x) & 7]
    int      org_x = 0, org_y = 0;
    static Paint solid(uint32_t p) { Paint q; q.pixel = p; return q; }
};

// The binary raster operation on one pixel value (all 16 codes), on all 32
// bits; keep the bits of the pixel format with pixel_mask(). A code outside
// R2_BLACK..R2_WHITE leaves `dst` as it is (R2_NOP).
uint32_t apply_rop2(int rop2, uint32_t dst, uint32_t pen);
// The bits a pixel of `bpp` bits per pixel holds: 1, 0xFF or 0x00FFFFFF.
inline uint32_t pixel_mask(int bpp) { return bpp == 1 ? 1u : bpp == 8 ? 0xFFu : 0x00FFFFFFu; }
// The ternary raster operation on one pixel value: bit i of the ROP3 code
// (bits 16-23 of the DWORD) is the result for P, S, D bits (P << 2 | S << 1 | D).
uint32_t apply_rop3(DWORD rop, uint32_t dst, uint32_t src, uint32_t pat);

// Span [x0, x1) on row y.
void raster_span(const RasterTarget& t, int y, int x0, int x1, const Paint& p);
// Rectangle [left, right) x [top, bottom).
void raster_fill_rect(const RasterTarget& t, const RECT& r, const Paint& p);

struct PointD { double x, y; };

// Fills polygons (each closed implicitly) with ALTERNATE or WINDING; all
// polygons' edges count together, as for PolyPolygon. Draws nothing for a
// null pointer, a negative count or a non-finite coordinate; coordinates
// far outside the surface are fine. Any mode other than WINDING is
// ALTERNATE.
void raster_fill_polygons(const RasterTarget& t, const PointD* pts, const int* counts, int polys,
                          int fill_mode, const Paint& p);

// How a stroke is drawn, in device units.
struct StrokeStyle {
    bool   geometric = false;      // false: cosmetic, one pixel wide
    double width = 1.0;            // geometric width [device pixels]
    int    dash = PS_SOLID;        // PS_SOLID .. PS_ALTERNATE (PS_NULL never reaches here)
    std::vector<double> user;      // PS_USERSTYLE: on/off lengths [device pixels]
    int    cap = PS_ENDCAP_ROUND;  // geometric only
    int    join = PS_JOIN_ROUND;   // geometric only
    bool   last_pixel = false;     // cosmetic: also draw the final point of an open line
    const Paint* gap = nullptr;    // cosmetic styled: paints the off pixels (OPAQUE
                                   // background) when set; borrowed for the call
};

// Strokes a polyline (closed: back to the first point). Cosmetic strokes step
// pixel by pixel with the platform's dash patterns; geometric strokes are
// outlined with caps, joins and dashes and filled in one pass (WINDING), so
// overlaps are painted once under any ROP2.
//
// Cosmetic: points are rounded to pixels; each segment draws its first
// pixel and leaves out its last, so a closed line draws every vertex once;
// halfway cases go to the smaller coordinate (the same pixels either way
// round). Pattern lengths [pixels, on/off]: PS_DASH 18/6, PS_DOT 3/3,
// PS_DASHDOT 9/6/3/6, PS_DASHDOTDOT 9/3/3/3/3/3, PS_ALTERNATE 1/1; the
// pattern runs on across vertices. PS_USERSTYLE lengths repeat; an odd
// count swaps on and off each time round.
// Geometric: the width is at least one pixel; stock dashes are in widths
// (PS_DASH 3/1, PS_DOT 1/1, PS_DASHDOT 3/1/1/1, PS_DASHDOTDOT 3/1/1/1/1/1),
// each dash gets the pen's caps, a zero-length dash is a dot under round and
// square caps, joins past the miter limit of 10 fall back to bevels. A
// pattern whose period is under one pixel draws solid.
// Fewer than two points draw nothing, as do non-finite coordinates.
void raster_stroke(const RasterTarget& t, const PointD* pts, int count, bool closed,
                   const StrokeStyle& s, const Paint& p);

// Points of the elliptic arc inscribed in the box [l, r) x [t, b) from the
// ray through (xs, ys) to the ray through (xe, ye), counter-clockwise when
// `clockwise` is false (in device space, y down). Start == end gives a full
// turn. The points lie on the ellipse whose extreme points are the box's
// edge midpoints, minus one on the right and bottom (the platform draws an
// ellipse inside its box, right and bottom exclusive). The rays' directions
// are taken from the box's centre; a ray along an axis starts or ends the
// arc exactly on that axis point. First and last points are the arc's ends
// (equal for a full turn); chords stay within a quarter pixel of the curve.
// Empty for a box less than a pixel wide or high, or non-finite input.
std::vector<PointD> raster_arc_points(double l, double t, double r, double b,
                                      double xs, double ys, double xe, double ye, bool clockwise);

// Polygons of integer device points as the drawing calls give them: each is
// filled with `fill` (under the fill mode, all together as for PolyPolygon)
// unless it is null, then outlined closed with `pen` and `ink` unless they
// are null. The pixels are those of raster_fill_polygons and raster_stroke
// on the same points; small cells inside one clip rectangle take exact
// integer paths, and fill and outline share one clipped target. Counts as
// for raster_fill_polygons; an outline needs at least two points.
void raster_polygons(const RasterTarget& t, const POINT* pts, const int* counts, int polys, int fill_mode,
                     const Paint* fill, const StrokeStyle* pen, const Paint* ink);
class SpanWriter;
// The same with `w`, the caller's writer of `fill` (of `ink` when there is
// no fill) on t, which a context drawing many cells keeps from one to the
// next; w writes `fill` again when the call returns.
void raster_polygons(const RasterTarget& t, SpanWriter& w, const POINT* pts, const int* counts, int polys,
                     int fill_mode, const Paint* fill, const StrokeStyle* pen, const Paint* ink);

// [SECTION] Shared by the rasteriser's own files

// Stores v in the n pixels at px (none when n <= 0), two at a time: the
// pairs may overlap, which a plain store does not mind. For the short runs
// of small shapes, where a loop of single stores is mostly loop.
inline void fill_short32(uint32_t* px, int n, uint32_t v)
{
    if (n <= 1) {
        if (n == 1)
            *px = v;
        return;
    }
    const uint64_t two = static_cast<uint64_t>(v) << 32 | v;
    uint32_t* const last = px + n - 2;
    for (; px < last; px += 2)
        std::memcpy(px, &two, sizeof two);
    std::memcpy(last, &two, sizeof two);
}

// Stores v in the n pixels at px, four at a time (the last four may
// overlap the ones before): a background fill covers whole rows, and one
// store a pixel is most of its time.
inline void fill_run32(uint32_t* px, int n, uint32_t v)
{
    if (n < 8) {
        fill_short32(px, n, v);
        return;
    }
    const uint32_t four[4] = {v, v, v, v};
    uint32_t* const last = px + n - 4;
    for (; px < last; px += 4)
        std::memcpy(px, four, sizeof four);
    std::memcpy(last, four, sizeof four);
}

// A paint and a ROP2 folded into per-pixel masks: with the pen value fixed,
// every ROP2 is dst -> (dst & and) ^ xor, so one loop serves all sixteen
// codes and both paint kinds. Spans are clipped against the target's clip
// rectangles and the bitmap's bounds; nothing outside them is touched.
// Borrows the target's bitmap and clip list: they must outlive the writer.
class SpanWriter {
public:
    SpanWriter() = default;   // empty: writes nothing
    SpanWriter(const RasterTarget& t, const Paint& p) { reset(t, p); }
    // Makes this the writer of `p` on `t`, as a new one would be.
    void reset(const RasterTarget& t, const Paint& p);
    // Writes with `p` under `rop2` from now on, to the same pixels: cheaper
    // than a new writer when one shape is filled, then outlined.
    void set_paint(int rop2, const Paint& p);
    bool empty() const { return nclip_ == 0; }
    // Bounding box of everything this writer may touch.
    const RECT& bounds() const { return bounds_; }
    // Inline for the common case, one clip rectangle: tiny primitives are
    // mostly per-span overhead.
    void span(int y, int x0, int x1) const
    {
        if (y < bounds_.top || y >= bounds_.bottom)
            return;
        if (x0 < bounds_.left)
            x0 = bounds_.left;
        if (x1 > bounds_.right)
            x1 = bounds_.right;
        if (x0 >= x1)
            return;
        if (nclip_ != 1)
            span_clipped(y, x0, x1);
        else if (fill32_)
            fill_run32(bm_->row32(y) + x0, x1 - x0, xor_[0][0]);
        else
            row(y, x0, x1);
    }
    void pixel(int x, int y) const { span(y, x, x + 1); }
    // True when bounds() is the whole clip: a caller that keeps to bounds()
    // may then write with with_pixel_writer() or with_span_writer().
    bool single_rect() const { return nclip_ == 1; }
    // Calls f(put), where put(x, y) writes one pixel inside bounds() of a
    // single-rectangle writer; put is made for the format and paint, so the
    // caller's loop has no dispatch in it.
    template <class F>
    void with_pixel_writer(F&& f) const
    {
        uint8_t* const row0 = row0_;
        const ptrdiff_t pitch = pitch_;
        const uint32_t a = and_[0][0], b = xor_[0][0];
        if (pattern_ || bm_->bpp == 1) {
            f([this](int x, int y) { row(y, x, x + 1); });
        } else if (fill32_) {
            f([=](int x, int y) { reinterpret_cast<uint32_t*>(row0 + y * pitch)[x] = b; });
        } else if (bm_->bpp == 32) {
            f([=](int x, int y) {
                uint32_t& d = reinterpret_cast<uint32_t*>(row0 + y * pitch)[x];
                d = (d & a) ^ b;
            });
        } else {
            f([=](int x, int y) {
                uint8_t& d = row0[y * pitch + x];
                d = static_cast<uint8_t>((d & a) ^ b);
            });
        }
    }
    // For a single-rectangle writer of a solid paint on 8 or 32 bpp: calls
    // f(row0, pitch, size, put) and answers true, where row0 + y * pitch +
    // x * size is the address of pixel (x, y) and put(address) writes it;
    // the caller keeps to bounds(). False otherwise, with f not called.
    // Lets a line walk step an address instead of recomputing it.
    template <class F>
    bool with_pixel_store(F&& f) const
    {
        if (nclip_ != 1 || pattern_ || bm_->bpp == 1)
            return false;
        const uint32_t a = and_[0][0], b = xor_[0][0];
        if (fill32_)
            f(row0_, pitch_, 4, [=](uint8_t* d) { *reinterpret_cast<uint32_t*>(d) = b; });
        else if (bm_->bpp == 32)
            f(row0_, pitch_, 4, [=](uint8_t* d) {
                uint32_t& px = *reinterpret_cast<uint32_t*>(d);
                px = (px & a) ^ b;
            });
        else
            f(row0_, pitch_, 1, [=](uint8_t* d) { *d = static_cast<uint8_t>((*d & a) ^ b); });
        return true;
    }
    // with_pixel_store for the plain store of a solid R2_COPYPEN on 32 bpp
    // only, the chart's common writer: the caller's walk is made once.
    template <class F>
    bool with_plain_store32(F&& f) const
    {
        if (nclip_ != 1 || !fill32_)
            return false;
        const uint32_t b = xor_[0][0];
        f(row0_, pitch_, 4, [=](uint8_t* d) { *reinterpret_cast<uint32_t*>(d) = b; });
        return true;
    }
    // Calls f(put), where put(y, x0, x1) writes the span [x0, x1) of row y,
    // both inside bounds() of a single-rectangle writer (an empty span is
    // fine); like with_pixel_writer, dispatched once for the whole shape.
    template <class F>
    __attribute__((always_inline)) void with_span_writer(F&& f) const
    {
        if (fill32_) {
            uint8_t* const row0 = row0_;
            const ptrdiff_t pitch = pitch_;
            const uint32_t b = xor_[0][0];
            f([=](int y, int x0, int x1) { fill_short32(reinterpret_cast<uint32_t*>(row0 + y * pitch) + x0, x1 - x0, b); });
        } else {
            f([this](int y, int x0, int x1) {
                if (x0 < x1)
                    row(y, x0, x1);
            });
        }
    }

private:
    void span_clipped(int y, int x0, int x1) const;   // within bounds_, several clip rectangles
    void row(int y, int x0, int x1) const;            // already clipped
    void set_pattern(int rop2, const Paint& p, uint32_t mask);
    Bitmap*     bm_ = nullptr;   // borrowed
    uint8_t*    row0_ = nullptr; // row 0 of bm_'s pixels
    ptrdiff_t   pitch_ = 0;      // bytes from a row to the next below; negative when bottom-up
    const RECT* clip_ = nullptr; // borrowed, nclip_ entries
    int         nclip_ = 0;
    RECT        bounds_ = {0, 0, 0, 0};
    bool        pattern_ = false;
    bool        fill_ = false;   // solid R2_COPYPEN: a plain store
    bool        fill32_ = false; // fill_ on 32 bpp
    int         org_x_ = 0, org_y_ = 0;
    // [pattern row][pattern column]; a solid paint sets [0][0] only. Left
    // uninitialised otherwise: a writer is made per primitive, and tiny
    // primitives are the common case.
    uint32_t    and_[8][8];
    uint32_t    xor_[8][8];
    uint8_t     and1_[8], xor1_[8];   // 1 bpp: a whole byte per pattern row ([0] when solid)
};

// The (and, xor) pair that applies ROP2 code `rop` with pen value `pen`:
// the results for an all-zero and an all-one destination give both. The
// same minterms as apply_rop2, kept inline: writers are made per primitive.
inline void fold_rop2(int rop, uint32_t pen, uint32_t mask, uint32_t& and_mask, uint32_t& xor_mask)
{
    uint32_t f0 = 0, f1 = 0;   // results for dst = 0 and dst = all ones
    if (rop >= R2_BLACK && rop <= R2_WHITE) {
        const unsigned table = unsigned(rop - 1);
        f0 = ((table & 1) ? ~pen : 0) | ((table & 4) ? pen : 0);
        f1 = ((table & 2) ? ~pen : 0) | ((table & 8) ? pen : 0);
    } else {
        f1 = ~0u;   // R2_NOP
    }
    f0 &= mask;
    f1 &= mask;
    and_mask = f0 ^ f1;
    xor_mask = f0;
}

// Inline for solid paints: a small cell sets two of them.
inline void SpanWriter::set_paint(int rop, const Paint& p)
{
    if (nclip_ == 0)
        return;
    const uint32_t mask = pixel_mask(bm_->bpp);
    org_x_ = p.org_x;
    org_y_ = p.org_y;
    pattern_ = p.pattern;
    if (pattern_) {
        set_pattern(rop, p, mask);
        return;
    }
    fold_rop2(rop, p.pixel & mask, mask, and_[0][0], xor_[0][0]);
    // 1 bpp: a byte is eight pixels of the same pen bit.
    and1_[0] = (and_[0][0] & 1) ? 0xFF : 0;
    xor1_[0] = (xor_[0][0] & 1) ? 0xFF : 0;
    fill_ = and_[0][0] == 0;
    fill32_ = fill_ && bm_->bpp == 32;
}

// Whether p lies in b, right and bottom exclusive.
inline bool point_inside(const RECT& b, POINT p)
{
    return p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
}

// A walk of the cosmetic segment with no clip test and no rounding,
// stepping a pixel address: the pixels of the segment from a to c inside a
// writer's bounds, `steps` of them from a on (the last point of a segment
// is the next one's first), `extra` adding the last. row0 + y * pitch + x *
// size addresses pixel (x, y), put(address) writes it.
template <class Put>
inline void integer_segment(uint8_t* row0, ptrdiff_t pitch, int size, Put put, POINT a, POINT c, bool extra)
{
    const int dx = c.x - a.x, dy = c.y - a.y, adx = std::abs(dx), ady = std::abs(dy);
    const ptrdiff_t xstep = dx < 0 ? -size : size, ystep = dy < 0 ? -pitch : pitch;
    // Halves go to the smaller coordinate (as the general stroke's): the
    // minor step comes at e >= 0 when the minor axis runs negative,
    // at e >= 1 (`bump`) otherwise.
    int dmaj = adx, dmin = ady, bump = dy >= 0;
    ptrdiff_t major = xstep, minor = ystep;
    if (adx < ady) {
        dmaj = ady;
        dmin = adx;
        bump = dx >= 0;
        major = ystep;
        minor = xstep;
    }
    const int steps = dmaj + (extra ? 1 : 0);
    uint8_t* d = row0 + a.y * pitch + static_cast<ptrdiff_t>(a.x) * size;
    if (dmin == 0) {
        // Along an axis, as cell edges often are: no minor steps.
        for (int i = 0; i < steps; i++, d += major)
            put(d);
        return;
    }
    // The error term less the bump: the minor step comes when it is
    // not negative.
    const int dmin2 = 2 * dmin, dmaj2 = 2 * dmaj;
    int e = -dmaj - bump;
    for (int i = steps; i > 0; i--) {
        put(d);
        d += major;
        e += dmin2;
        if (e >= 0) {
            d += minor;
            e -= dmaj2;
        }
    }
}

// The exact path of a solid cosmetic line through n integer points that all
// lie inside the bounds of a single-rectangle writer (right and bottom
// exclusive), with the pixels raster_stroke draws for them. False, with
// nothing drawn, when the line does not qualify.
bool stroke_integer_inside(const SpanWriter& w, const POINT* p, int n, bool closed, bool last_pixel);
// stroke_segment_inside past its bounds test, for any writer.
bool stroke_segment_stores(const SpanWriter& w, POINT a, POINT c, bool last_pixel);
// The same for the one open segment from a to c: LineTo's common case, a
// pixel or two on a fine grid, so inline for the plain store.
inline bool stroke_segment_inside(const SpanWriter& w, POINT a, POINT c, bool last_pixel)
{
    const RECT& b = w.bounds();
    if (!point_inside(b, a) || !point_inside(b, c))
        return false;
    return w.with_plain_store32([&](uint8_t* row0, ptrdiff_t pitch, int size, auto put) {
        integer_segment(row0, pitch, size, put, a, c, last_pixel);
    }) || stroke_segment_stores(w, a, c, last_pixel);
}

// The exact fill of one polygon of n integer points that all lie inside
// the bounds of a single-rectangle writer (right and bottom edges
// included) and that is monotone in y, with the pixels
// raster_fill_polygons draws for it (under either fill rule). False, with
// nothing drawn, when the polygon does not qualify.
bool fill_polygon_integer_inside(const SpanWriter& w, const POINT* p, int n);
// The rows of a triangle with its corners sorted by y (a.y <= m.y <= c.y,
// a.y < c.y), all inside the bounds of a single-rectangle writer.
void fill_triangle_rows(const SpanWriter& w, POINT a, POINT m, POINT c);
// Inline for a triangle, the most common cell part: sorting and testing it
// are a few instructions, and most triangles of a fine grid cover no row.
inline bool fill_integer_inside(const SpanWriter& w, const POINT* p, int n)
{
    if (n != 3 || !w.single_rect())
        return fill_polygon_integer_inside(w, p, n);
    POINT a = p[0], m = p[1], c = p[2];   // sorted by y below: a top, c bottom
    if (m.y < a.y)
        std::swap(a, m);
    if (c.y < m.y) {
        std::swap(c, m);
        if (m.y < a.y)
            std::swap(a, m);
    }
    const RECT& b = w.bounds();
    const LONG x0 = std::min({a.x, m.x, c.x}), x1 = std::max({a.x, m.x, c.x});
    if (x0 < b.left || x1 > b.right || a.y < b.top || c.y > b.bottom)
        return false;
    if (a.y != c.y)   // flat: no row to fill
        fill_triangle_rows(w, a, m, c);
    return true;
}

}  // namespace plat
