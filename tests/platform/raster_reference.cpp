// raster_reference.cpp - the per-pixel reference rasteriser.
//
// Deliberately slow and literal: each decision is the definition applied to
// one pixel, so that it can be read and trusted at a glance.
#include "raster_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace rref {

plat::Bitmap make_bitmap(int w, int h, int bpp, uint32_t seed)
{
    plat::Bitmap bm;
    bm.width = w;
    bm.height = h;
    bm.bpp = bpp;
    bm.stride = ((w * bpp + 31) / 32) * 4;
    bm.bits.assign(static_cast<size_t>(bm.stride) * h, 0);
    uint32_t s = seed;
    for (auto& b : bm.bits) {
        s = s * 1664525u + 1013904223u;
        b = seed ? static_cast<uint8_t>(s >> 24) : 0;
    }
    // Keep the unused top byte of 32-bit pixels clear, as real bitmaps do.
    if (bpp == 32)
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                put_px(bm, x, y, get_px(bm, x, y) & 0x00FFFFFF);
    return bm;
}

uint32_t get_px(const plat::Bitmap& bm, int x, int y)
{
    const uint8_t* row = bm.bits.data() + static_cast<size_t>(y) * bm.stride;
    switch (bm.bpp) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 8: return row[x];
    default: {
        const uint8_t* p = row + 4 * x;
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    }
}

void put_px(plat::Bitmap& bm, int x, int y, uint32_t v)
{
    uint8_t* row = bm.bits.data() + static_cast<size_t>(y) * bm.stride;
    switch (bm.bpp) {
    case 1: {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
        row[x / 8] = (v & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
        break;
    }
    case 8: row[x] = static_cast<uint8_t>(v); break;
    default:
        for (int i = 0; i < 4; i++)
            row[4 * x + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

Surface::Surface(int w, int h, int bpp, int rop, uint32_t seed, std::vector<RECT> c)
    : bm(make_bitmap(w, h, bpp, seed)), clip(std::move(c))
{
    if (clip.empty())
        clip.push_back({0, 0, w, h});
    t.bm = &bm;
    t.clip = &clip;
    t.rop2 = rop;
}

Surface::Surface(const Surface& o) : bm(o.bm), clip(o.clip), t(o.t)
{
    t.bm = &bm;
    t.clip = &clip;
}

uint32_t Surface::at(int x, int y) const { return get_px(bm, x, y); }

RECT painted_box(const Surface& s, uint32_t bg)
{
    RECT r = {s.bm.width, s.bm.height, 0, 0};
    for (int y = 0; y < s.bm.height; y++)
        for (int x = 0; x < s.bm.width; x++)
            if (s.at(x, y) != bg) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

std::string first_difference(const plat::Bitmap& a, const plat::Bitmap& b)
{
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++)
            if (get_px(a, x, y) != get_px(b, x, y)) {
                std::ostringstream o;
                o << x << "," << y << ": " << std::hex << get_px(a, x, y) << " vs " << get_px(b, x, y);
                return o.str();
            }
    return "";
}

uint32_t rop2(int code, uint32_t dst, uint32_t pen)
{
    if (code < 1 || code > 16)
        return dst;
    uint32_t r = 0;
    for (int bit = 0; bit < 32; bit++) {
        const int p = (pen >> bit) & 1, d = (dst >> bit) & 1;
        r |= static_cast<uint32_t>(((code - 1) >> (2 * p + d)) & 1) << bit;
    }
    return r;
}

uint32_t rop3(DWORD rop, uint32_t dst, uint32_t src, uint32_t pat)
{
    const uint32_t table = (rop >> 16) & 0xFF;
    uint32_t r = 0;
    for (int bit = 0; bit < 32; bit++) {
        const int p = (pat >> bit) & 1, s = (src >> bit) & 1, d = (dst >> bit) & 1;
        r |= ((table >> (4 * p + 2 * s + d)) & 1) << bit;
    }
    return r;
}

bool in_clip(const std::vector<RECT>& clip, int x, int y)
{
    for (const RECT& r : clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

uint32_t paint_at(const plat::Paint& p, int x, int y)
{
    if (!p.pattern)
        return p.pixel;
    // The pattern tiles the plane from its origin, also at negative offsets.
    const int c = ((x - p.org_x) % 8 + 8) % 8, r = ((y - p.org_y) % 8 + 8) % 8;
    return p.pat[r][c];
}

void plot(const plat::RasterTarget& t, const plat::Paint& p, int x, int y)
{
    plat::Bitmap& bm = *t.bm;
    if (x < 0 || y < 0 || x >= bm.width || y >= bm.height || !in_clip(*t.clip, x, y))
        return;
    const uint32_t mask = plat::pixel_mask(bm.bpp);
    put_px(bm, x, y, rop2(t.rop2, get_px(bm, x, y) & mask, paint_at(p, x, y) & mask) & mask);
}

void fill_rect(const plat::RasterTarget& t, const RECT& r, const plat::Paint& p)
{
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            plot(t, p, x, y);
}

// The sample point is inside when the edges crossing its row at or left of
// it give an odd count (ALTERNATE) or a non-zero sum of directions
// (WINDING). An edge covers the rows from its upper end, inclusive, to its
// lower end, exclusive; a crossing exactly at the point counts, which puts
// left edges inside and right edges outside.
bool inside_polygons(const plat::PointD* pts, const int* counts, int polys, int fill_mode,
                     double x, double y)
{
    int crossings = 0, winding = 0;
    const plat::PointD* poly = pts;
    for (int k = 0; k < polys; poly += counts[k], k++) {
        const int n = counts[k];
        for (int i = 0; i < n; i++) {
            plat::PointD a = poly[i], b = poly[(i + 1) % n];
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            if (!(a.y <= y && y < b.y))
                continue;
            const double xc = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (xc <= x) {
                crossings++;
                winding += dir;
            }
        }
    }
    return fill_mode == WINDING ? winding != 0 : (crossings & 1) != 0;
}

void fill_polygons(const plat::RasterTarget& t, const plat::PointD* pts, const int* counts,
                   int polys, int fill_mode, const plat::Paint& p)
{
    for (int y = 0; y < t.bm->height; y++)
        for (int x = 0; x < t.bm->width; x++)
            if (inside_polygons(pts, counts, polys, fill_mode, x, y))
                plot(t, p, x, y);
}

// Along the major axis every pixel is visited; the minor coordinate is the
// exact line's, rounded to nearest with halves going to the smaller value
// (the division is exact at halves, so ceil(t - 0.5) rounds them down).
std::vector<POINT> line_pixels(POINT a, POINT b)
{
    std::vector<POINT> out;
    const long dx = b.x - a.x, dy = b.y - a.y;
    const bool xmajor = std::labs(dx) >= std::labs(dy);
    const long n = xmajor ? std::labs(dx) : std::labs(dy);
    for (long i = 0; i < n; i++) {
        POINT q;
        if (xmajor) {
            q.x = a.x + (dx > 0 ? i : -i);
            const double t = static_cast<double>((q.x - a.x) * dy) / dx;
            q.y = a.y + static_cast<LONG>(std::ceil(t - 0.5));
        } else {
            q.y = a.y + (dy > 0 ? i : -i);
            const double t = static_cast<double>((q.y - a.y) * dx) / dy;
            q.x = a.x + static_cast<LONG>(std::ceil(t - 0.5));
        }
        out.push_back(q);
    }
    return out;
}

}  // namespace rref
