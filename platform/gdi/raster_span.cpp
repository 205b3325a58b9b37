// raster_span.cpp - raster operations and clipped span writing, the layer
// every other drawing call ends in.
//
// A paint and a ROP2 are folded once per primitive into an (and, xor) mask
// pair per pattern cell, so a span is one loop of dst = (dst & a) ^ b for any
// of the sixteen codes; a solid R2_COPYPEN span is a plain fill. Spans are
// half-open, [x0, x1) on one row, and are cut to the bitmap's bounds and to
// each clip rectangle before any pixel is touched; the clip rectangles do not
// overlap, so every pixel is written at most once per span.
#include "raster_p.h"

#include <algorithm>

namespace plat {

// Bit (2p + d) of (code - 1) is the result for pen bit p and destination
// bit d; the four minterms are taken whole-word at once.
uint32_t apply_rop2(int rop2, uint32_t dst, uint32_t pen)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return dst;
    const unsigned table = unsigned(rop2 - 1);
    uint32_t r = 0;
    if (table & 1) r |= ~pen & ~dst;
    if (table & 2) r |= ~pen & dst;
    if (table & 4) r |= pen & ~dst;
    if (table & 8) r |= pen & dst;
    return r;
}

// Bit (4p + 2s + d) of the truth-table byte is the result for the bits
// p, s, d; each set bit adds its minterm.
uint32_t apply_rop3(DWORD rop, uint32_t dst, uint32_t src, uint32_t pat)
{
    const unsigned table = (rop >> 16) & 0xFF;
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; i++) {
        if (!(table & (1u << i)))
            continue;
        const uint32_t p = (i & 4) ? pat : ~pat;
        const uint32_t s = (i & 2) ? src : ~src;
        const uint32_t d = (i & 1) ? dst : ~dst;
        r |= p & s & d;
    }
    return r;
}

namespace {

// The pixel store of a bitmap is usable: formats we know and enough bytes.
bool bitmap_usable(const Bitmap* bm)
{
    if (!bm || bm->width <= 0 || bm->height <= 0)
        return false;
    if (bm->bpp != 1 && bm->bpp != 8 && bm->bpp != 32)
        return false;
    const long long min_stride = (static_cast<long long>(bm->width) * bm->bpp + 7) / 8;
    return bm->stride >= min_stride &&
           bm->bits.size() >= static_cast<size_t>(bm->stride) * static_cast<size_t>(bm->height);
}

template <class Px>
void row_solid(Px* px, int x0, int x1, uint32_t a, uint32_t b)
{
    for (int x = x0; x < x1; x++)
        px[x] = static_cast<Px>((px[x] & a) ^ b);
}

template <class Px>
void row_pattern(Px* px, int x0, int x1, const uint32_t* a, const uint32_t* b, int org_x)
{
    for (int x = x0; x < x1; x++) {
        const int i = (x - org_x) & 7;
        px[x] = static_cast<Px>((px[x] & a[i]) ^ b[i]);
    }
}

// Bounding box of n > 0 rectangles; out of line, so that the common single
// rectangle costs a writer nothing.
__attribute__((noinline)) RECT bounding_box(const RECT* r, int n)
{
    RECT b = r[0];
    for (int i = 1; i < n; i++) {
        b.left = std::min(b.left, r[i].left);
        b.top = std::min(b.top, r[i].top);
        b.right = std::max(b.right, r[i].right);
        b.bottom = std::max(b.bottom, r[i].bottom);
    }
    return b;
}

}  // namespace

void SpanWriter::reset(const RasterTarget& t, const Paint& p)
{
    nclip_ = 0;
    bounds_ = {0, 0, 0, 0};
    if (!bitmap_usable(t.bm) || !t.clip || t.clip->empty())
        return;
    bm_ = t.bm;
    clip_ = t.clip->data();
    nclip_ = static_cast<int>(t.clip->size());
    bounds_ = nclip_ == 1 ? clip_[0] : bounding_box(clip_, nclip_);
    bounds_.left = std::max<LONG>(bounds_.left, 0);
    bounds_.top = std::max<LONG>(bounds_.top, 0);
    bounds_.right = std::min<LONG>(bounds_.right, bm_->width);
    bounds_.bottom = std::min<LONG>(bounds_.bottom, bm_->height);
    if (bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom) {
        nclip_ = 0;
        return;
    }
    row0_ = bm_->row8(0);
    pitch_ = bm_->bottom_up ? -static_cast<ptrdiff_t>(bm_->stride) : bm_->stride;
    set_paint(t.rop2, p);
}

// Out of line, so that the solid case, per primitive, stays a small leaf.
__attribute__((noinline)) void SpanWriter::set_pattern(int rop, const Paint& p, uint32_t mask)
{
    fill_ = fill32_ = false;
    for (int r = 0; r < 8; r++) {
        for (int c = 0; c < 8; c++)
            fold_rop2(rop, p.pat[r][c] & mask, mask, and_[r][c], xor_[r][c]);
        // 1 bpp: a byte covers eight columns, and the pattern repeats every
        // eight, so each pattern row gives one byte pair for the whole row.
        uint8_t a = 0, b = 0;
        for (int j = 0; j < 8; j++) {
            const int c = (j - org_x_) & 7;
            a |= static_cast<uint8_t>((and_[r][c] & 1) << (7 - j));
            b |= static_cast<uint8_t>((xor_[r][c] & 1) << (7 - j));
        }
        and1_[r] = a;
        xor1_[r] = b;
    }
}

void SpanWriter::span_clipped(int y, int x0, int x1) const
{
    for (int i = 0; i < nclip_; i++) {
        const RECT& c = clip_[i];
        if (y < c.top || y >= c.bottom)
            continue;
        const int a = std::max<int>(x0, c.left), b = std::min<int>(x1, c.right);
        if (a < b)
            row(y, a, b);
    }
}

void SpanWriter::row(int y, int x0, int x1) const
{
    const int pr = pattern_ ? (y - org_y_) & 7 : 0;
    switch (bm_->bpp) {
    case 32: {
        uint32_t* px = bm_->row32(y);
        if (fill_)
            fill_run32(px + x0, x1 - x0, xor_[0][0]);
        else if (!pattern_)
            row_solid(px, x0, x1, and_[0][0], xor_[0][0]);
        else
            row_pattern(px, x0, x1, and_[pr], xor_[pr], org_x_);
        break;
    }
    case 8: {
        uint8_t* px = bm_->row8(y);
        if (fill_)
            std::fill(px + x0, px + x1, static_cast<uint8_t>(xor_[0][0]));
        else if (!pattern_)
            row_solid(px, x0, x1, and_[0][0], xor_[0][0]);
        else
            row_pattern(px, x0, x1, and_[pr], xor_[pr], org_x_);
        break;
    }
    default: {
        // Whole bytes in the middle, masked partial bytes at the ends.
        uint8_t* px = bm_->row8(y);
        const uint8_t a = and1_[pr], b = xor1_[pr];
        const int first = x0 >> 3;
        const int last = (x1 - 1) >> 3;
        const uint8_t head = static_cast<uint8_t>(0xFFu >> (x0 & 7));
        const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - ((x1 - 1) & 7)));
        if (first == last) {
            const uint8_t m = head & tail;
            px[first] = static_cast<uint8_t>((px[first] & (a | ~m)) ^ (b & m));
            break;
        }
        px[first] = static_cast<uint8_t>((px[first] & (a | ~head)) ^ (b & head));
        for (int i = first + 1; i < last; i++)
            px[i] = static_cast<uint8_t>((px[i] & a) ^ b);
        px[last] = static_cast<uint8_t>((px[last] & (a | ~tail)) ^ (b & tail));
        break;
    }
    }
}

void raster_span(const RasterTarget& t, int y, int x0, int x1, const Paint& p)
{
    if (x0 >= x1)
        return;
    SpanWriter w(t, p);
    w.span(y, x0, x1);
}

void raster_fill_rect(const RasterTarget& t, const RECT& r, const Paint& p)
{
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    SpanWriter w(t, p);
    const RECT& b = w.bounds();
    const int y0 = std::max<int>(r.top, b.top), y1 = std::min<int>(r.bottom, b.bottom);
    for (int y = y0; y < y1; y++)
        w.span(y, r.left, r.right);
}

}  // namespace plat
