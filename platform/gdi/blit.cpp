// blit.cpp - rectangle and pixel transfers on a context: PatBlt, BitBlt,
// StretchBlt, FillRect, FrameRect, InvertRect, GetPixel, SetPixel.
//
// Raster operations that do not read the source are ROP2 codes in disguise
// (the truth table over pattern and destination), so PatBlt, FillRect and
// friends go to the span filler. Transfers that read a source go through
// blit_to_device, which evaluates the full ternary table per pixel.
// Monochrome conversion follows the platform: colour to mono gives 1 where
// the source equals its context's background colour; mono to colour paints
// 0 bits in the destination's text colour and 1 bits in its background.
#include "blit_p.h"
#include "record_p.h"
#include "bitmap_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

uint32_t pixel_mask_of(int bpp) { return bpp == 1 ? 1u : bpp == 8 ? 0xFFu : 0xFFFFFFu; }

// The ROP2 code with the truth table of a ternary code that ignores the source.
int rop3_to_rop2(DWORD rop)
{
    unsigned t = (rop >> 16) & 0xFF;
    unsigned r = (t & 1) | ((t >> 1) & 1) << 1 | ((t >> 4) & 1) << 2 | ((t >> 5) & 1) << 3;
    return (int)r + 1;
}

// Source positions feeding destination position i of n, from m source
// positions: [first, last).
void sample_range(long long i, long long n, int m, int* first, int* last)
{
    if (m > n) {
        *first = (int)(i * m / n);
        *last = std::max(*first + 1, (int)((i + 1) * m / n));
    } else {
        *first = (int)((2 * i + 1) * m / (2 * n));
        *last = *first + 1;
    }
}

// Combines the source pixels that fall onto one destination pixel.
uint32_t combine(const SourceImage& s, int c0, int c1, int r0, int r1, int mode, int bpp)
{
    if (c1 - c0 == 1 && r1 - r0 == 1)
        return s.px[(size_t)r0 * s.w + c0];
    uint32_t acc = mode == BLACKONWHITE ? 0xFFFFFFFFu : 0;
    unsigned sum[3] = {0, 0, 0}, n = 0;
    bool any = false;
    for (int r = r0; r < r1; r++)
        for (int c = c0; c < c1; c++) {
            uint32_t v = s.px[(size_t)r * s.w + c];
            if (v == kNoPixel)
                continue;
            if (mode == COLORONCOLOR || (mode == HALFTONE && bpp != 32))
                return v;
            any = true;
            if (mode == BLACKONWHITE)
                acc &= v;
            else if (mode == WHITEONBLACK)
                acc |= v;
            else {
                sum[0] += (v >> 16) & 0xFF;
                sum[1] += (v >> 8) & 0xFF;
                sum[2] += v & 0xFF;
                n++;
            }
        }
    if (!any)
        return kNoPixel;
    if (mode == HALFTONE)
        return (sum[0] / n) << 16 | (sum[1] / n) << 8 | sum[2] / n;
    return acc;
}

}  // namespace

bool rop_uses_source(DWORD rop)
{
    unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) ^ t) & 0x33;
}

bool rop_uses_pattern(DWORD rop)
{
    unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 4) ^ t) & 0x0F;
}

uint32_t PixelMapper::operator()(COLORREF c)
{
    if (c == last_in)
        return last_out;
    last_in = c;
    if (bm->bpp == 32)
        return last_out = bitmap_nearest_pixel(bm, c);
    for (const auto& e : recent)
        if (e.first == c)
            return last_out = e.second;
    last_out = bitmap_nearest_pixel(bm, c);
    if (recent.size() < 64)
        recent.push_back({c, last_out});
    return last_out;
}

void blit_to_device(DC* dst, int x0, int y0, int x1, int y1, const SourceImage* src, bool flip_x,
                    bool flip_y, DWORD rop)
{
    RasterTarget t = dc_raster_target(dst);
    Bitmap* bm = t.bm;
    if (!bm)
        return;
    Paint pat;
    if (rop_uses_pattern(rop) && !brush_paint(dst, dst->s.brush, &pat))
        return;   // a null brush paints nothing
    RECT dr = rect_normalized(x0, y0, x1, y1);
    long long w = (long long)dr.right - dr.left, h = (long long)dr.bottom - dr.top;
    if (w == 0 || h == 0)
        return;
    flip_x = flip_x != (x1 < x0);
    flip_y = flip_y != (y1 < y0);

    if (!src) {
        // no source: the span filler does it with the matching ROP2
        t.rop2 = rop3_to_rop2(rop);
        if (!rop_uses_pattern(rop))
            pat = Paint::solid(0);
        raster_fill_rect(t, dr, pat);
        return;
    }
    // only the visible part of the destination is sampled, so a huge
    // stretch costs no more than the pixels it can touch
    RECT vis = {dr.right, dr.bottom, dr.left, dr.top};
    for (const RECT& c : *t.clip) {
        vis.left = std::min(vis.left, std::max(c.left, dr.left));
        vis.top = std::min(vis.top, std::max(c.top, dr.top));
        vis.right = std::max(vis.right, std::min(c.right, dr.right));
        vis.bottom = std::max(vis.bottom, std::min(c.bottom, dr.bottom));
    }
    if (vis.left >= vis.right || vis.top >= vis.bottom)
        return;
    int vw = vis.right - vis.left, vh = vis.bottom - vis.top;
    std::vector<int> c0((size_t)vw), c1((size_t)vw), r0((size_t)vh), r1((size_t)vh);
    for (int i = 0; i < vw; i++) {
        long long k = (long long)vis.left + i - dr.left;
        sample_range(flip_x ? w - 1 - k : k, w, src->w, &c0[(size_t)i], &c1[(size_t)i]);
    }
    for (int j = 0; j < vh; j++) {
        long long k = (long long)vis.top + j - dr.top;
        sample_range(flip_y ? h - 1 - k : k, h, src->h, &r0[(size_t)j], &r1[(size_t)j]);
    }
    uint32_t mask = pixel_mask_of(bm->bpp);
    int mode = dst->s.stretch_mode;
    bool copy = (rop & 0xFF0000) == (SRCCOPY & 0xFF0000);
    for (const RECT& c : *t.clip) {
        RECT r = {std::max(c.left, dr.left), std::max(c.top, dr.top), std::min(c.right, dr.right),
                  std::min(c.bottom, dr.bottom)};
        for (int y = r.top; y < r.bottom; y++) {
            size_t j = (size_t)(y - vis.top);
            const uint32_t* prow = pat.pat[(y - pat.org_y) & 7];
            for (int x = r.left; x < r.right; x++) {
                size_t i = (size_t)(x - vis.left);
                uint32_t s = combine(*src, c0[i], c1[i], r0[j], r1[j], mode, bm->bpp);
                if (s == kNoPixel)
                    continue;
                uint32_t v = s;
                if (!copy) {
                    uint32_t p = pat.pattern ? prow[(x - pat.org_x) & 7] : pat.pixel;
                    v = apply_rop3(rop, bitmap_get_pixel(bm, x, y), s, p) & mask;
                }
                bitmap_set_pixel(bm, x, y, v);
            }
        }
    }
}

}  // namespace plat

using namespace plat;

namespace {

// The source rectangle [x0, x1) x [y0, y1) of a context's bitmap, in the
// destination's format, following the monochrome conversion rules.
bool gather_from_dc(DC* src, DC* dst, RECT r, SourceImage* out)
{
    Bitmap* sb = src->recorder ? nullptr : src->target();
    Bitmap* db = dst->target();
    if (!sb || !db)
        return false;
    long long w = (long long)r.right - r.left, h = (long long)r.bottom - r.top;
    if (w * h > (long long)kMaxSourcePixels)
        return false;
    out->w = (int)w;
    out->h = (int)h;
    out->px.assign((size_t)out->w * out->h, kNoPixel);
    bool mono_in = sb->bpp == 1, mono_out = db->bpp == 1;
    uint32_t src_bk = dc_color_to_pixel(src, src->s.bk_color);
    uint32_t fg = dc_color_to_pixel(dst, dst->s.text_color), bg = dc_color_to_pixel(dst, dst->s.bk_color);
    bool raw = sb->bpp == db->bpp &&
               (sb->bpp != 8 || (sb->colors.size() == db->colors.size() &&
                                 std::memcmp(sb->colors.data(), db->colors.data(),
                                             sb->colors.size() * sizeof(RGBQUAD)) == 0));
    PixelMapper map(db);
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, sb->height); y++)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, sb->width); x++) {
            uint32_t v = bitmap_get_pixel(sb, x, y);
            if (mono_in && !mono_out)
                v = v ? bg : fg;
            else if (!mono_in && mono_out)
                v = v == src_bk ? 1 : 0;
            else if (!raw)
                v = map(bitmap_pixel_color(sb, v));
            out->px[(size_t)(y - r.top) * out->w + (x - r.left)] = v;
        }
    return true;
}

}  // namespace

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    DC* d = dc_get(dst);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    if (d->recorder)
        return rec_blt(d, x, y, w, h, src, sx, sy, sw, sh, rop);
    POINT p0 = dc_lp_to_dp(d, {x, y}), p1 = dc_lp_to_dp(d, {add_sat(x, w), add_sat(y, h)});
    if (!rop_uses_source(rop)) {
        blit_to_device(d, p0.x, p0.y, p1.x, p1.y, nullptr, false, false, rop);
        return TRUE;
    }
    DC* s = dc_get(src);
    if (!s)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    POINT q0 = dc_lp_to_dp(s, {sx, sy}), q1 = dc_lp_to_dp(s, {add_sat(sx, sw), add_sat(sy, sh)});
    RECT sr = rect_normalized(q0.x, q0.y, q1.x, q1.y);
    if (sr.left == sr.right || sr.top == sr.bottom || p0.x == p1.x || p0.y == p1.y)
        return TRUE;
    SourceImage img;
    if (!gather_from_dc(s, d, sr, &img))
        return platform_fail(FALSE);
    blit_to_device(d, p0.x, p0.y, p1.x, p1.y, &img, q1.x < q0.x, q1.y < q0.y, rop);
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
{
    return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop)
{
    if (rop_uses_source(rop))
        return platform_fail(FALSE);
    return StretchBlt(dc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

namespace {

// Fills device rectangles with a brush, plainly (no ROP2).
int fill_device_rects(DC* d, const RECT* rects, int n, const Brush* b)
{
    Paint p;
    if (!brush_paint(d, b, &p))
        return TRUE;
    RasterTarget t = dc_raster_target(d);
    t.rop2 = R2_COPYPEN;
    if (!t.bm)
        return TRUE;
    for (int i = 0; i < n; i++)
        raster_fill_rect(t, rects[i], p);
    return TRUE;
}

RECT device_rect(const DC* d, const RECT& r)
{
    POINT p0 = dc_lp_to_dp(d, {r.left, r.top}), p1 = dc_lp_to_dp(d, {r.right, r.bottom});
    return rect_normalized(p0.x, p0.y, p1.x, p1.y);
}

}  // namespace

namespace {

// FillRect and FrameRect: the whole rectangle, or its one-pixel border.
int brush_rect(HDC dc, const RECT* r, HBRUSH brush, bool frame)
{
    DC* d = dc_get(dc);
    auto* b = handle_as<Brush>(brush, Kind::Brush);
    if (!d || !r || !b)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    if (d->recorder)
        return rec_brush_rect(d, *r, b, frame);
    RECT q = device_rect(d, *r);
    if (!frame || (long long)q.right - q.left < 2 || (long long)q.bottom - q.top < 2)
        return fill_device_rects(d, &q, 1, b);
    // top, bottom, then the sides between them: every edge pixel once
    RECT edges[4] = {{q.left, q.top, q.right, q.top + 1},
                     {q.left, q.bottom - 1, q.right, q.bottom},
                     {q.left, q.top + 1, q.left + 1, q.bottom - 1},
                     {q.right - 1, q.top + 1, q.right, q.bottom - 1}};
    return fill_device_rects(d, edges, 4, b);
}

}  // namespace

int FillRect(HDC dc, const RECT* r, HBRUSH brush) { return brush_rect(dc, r, brush, false); }
int FrameRect(HDC dc, const RECT* r, HBRUSH brush) { return brush_rect(dc, r, brush, true); }

BOOL InvertRect(HDC dc, const RECT* r)
{
    if (!r)
        return platform_fail(FALSE);
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    POINT p0 = dc_lp_to_dp(d, {r->left, r->top}), p1 = dc_lp_to_dp(d, {r->right, r->bottom});
    blit_to_device(d, p0.x, p0.y, p1.x, p1.y, nullptr, false, false, DSTINVERT);
    return TRUE;
}

namespace {

// The device position of a logical point when it is drawable (inside the
// surface and the clip).
bool pixel_at(DC* d, int x, int y, POINT* dp)
{
    *dp = dc_lp_to_dp(d, {x, y});
    RasterTarget t = dc_raster_target(d);
    for (const RECT& c : *t.clip)
        if (dp->x >= c.left && dp->x < c.right && dp->y >= c.top && dp->y < c.bottom)
            return true;
    return false;
}

}  // namespace

namespace {

// Reads the pixel, or writes `c` first when `set`; CLR_INVALID outside the
// surface or the clip.
COLORREF pixel_call(HDC dc, int x, int y, bool set, COLORREF c)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(CLR_INVALID, ERROR_INVALID_HANDLE);
    if (set && d->recorder)
        return rec_draw(d, RecOp::SetPixel, {x, y, (int)c}) ? c : CLR_INVALID;
    POINT p;
    if (!pixel_at(d, x, y, &p))
        return CLR_INVALID;
    if (set)
        bitmap_set_pixel(d->target(), p.x, p.y, dc_color_to_pixel(d, c));
    return dc_pixel_to_color(d, bitmap_get_pixel(d->target(), p.x, p.y));
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) { return pixel_call(dc, x, y, false, 0); }
// The colour actually set (the nearest the surface holds).
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c) { return pixel_call(dc, x, y, true, c); }
BOOL SetPixelV(HDC dc, int x, int y, COLORREF c) { return SetPixel(dc, x, y, c) != CLR_INVALID; }

BOOL GdiFlush() { return TRUE; }
