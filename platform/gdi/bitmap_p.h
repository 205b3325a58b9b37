// bitmap_p.h - pixel access and colour conversion on Bitmap records, shared
// by the bitmap, DIB, blit, brush and palette modules. Private to platform/.
//
// Pixel values are in the bitmap's own format (see Bitmap in objects_p.h):
// 0/1 at 1 bpp, a colour-table index at 8 bpp, 0x00RRGGBB at 32 bpp. These
// helpers are for per-call and per-blit work; the rasteriser writes spans
// directly.
#pragma once

#include "objects_p.h"

namespace plat {

// Largest bitmap the layer makes: either side at most kMaxBitmapSide, and
// at most kMaxBitmapBytes of pixels, so an absurd request fails instead of
// allocating gigabytes.
constexpr int    kMaxBitmapSide = 32767;
constexpr size_t kMaxBitmapBytes = size_t(1) << 28;

inline int bitmap_stride(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

// New bitmap of 1, 8 or 32 bpp filled with zero bits, not yet registered;
// 1 bpp gets the black/white table, 8 bpp the system palette (device
// format). Null when the size is not positive, too large, or memory runs out.
Bitmap*  bitmap_new(int width, int height, int bpp);

inline uint32_t bitmap_get_pixel(Bitmap* bm, int x, int y)
{
    switch (bm->bpp) {
    case 1:  return (bm->row8(y)[x >> 3] >> (7 - (x & 7))) & 1;
    case 8:  return bm->row8(y)[x];
    default: return bm->row32(y)[x] & 0xFFFFFF;
    }
}

inline void bitmap_set_pixel(Bitmap* bm, int x, int y, uint32_t v)
{
    switch (bm->bpp) {
    case 1: {
        uint8_t& b = bm->row8(y)[x >> 3];
        uint8_t m = (uint8_t)(0x80 >> (x & 7));
        b = (uint8_t)(v & 1 ? b | m : b & ~m);
        break;
    }
    case 8:  bm->row8(y)[x] = (uint8_t)v; break;
    default: bm->row32(y)[x] = v & 0xFFFFFF; break;
    }
}

// The colour a pixel value shows.
COLORREF bitmap_pixel_color(const Bitmap* bm, uint32_t pixel);
// The pixel value nearest to a plain RGB colour (ignores flag bytes).
// `statics_only`: on a device-format 8-bit bitmap, consider only the 20
// static colours (plain colours on a palette device).
uint32_t bitmap_nearest_pixel(const Bitmap* bm, COLORREF c, bool statics_only = false);
// The 32-bit pixel value (0x00RRGGBB) of a plain RGB colour.
inline uint32_t pixel32_of(COLORREF c)
{
    return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c);
}
// Index of the nearest colour in a table of RGBQUAD or PALETTEENTRY
// (squared RGB distance; the first wins ties); 0 for an empty table.
inline int channel_r(const RGBQUAD& q) { return q.rgbRed; }
inline int channel_g(const RGBQUAD& q) { return q.rgbGreen; }
inline int channel_b(const RGBQUAD& q) { return q.rgbBlue; }
inline int channel_r(const PALETTEENTRY& e) { return e.peRed; }
inline int channel_g(const PALETTEENTRY& e) { return e.peGreen; }
inline int channel_b(const PALETTEENTRY& e) { return e.peBlue; }
template <class Entry> int nearest_entry(const Entry* table, int n, COLORREF c)
{
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < n; i++) {
        int dr = channel_r(table[i]) - r, dg = channel_g(table[i]) - g, db = channel_b(table[i]) - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

// The system palette of the 8-bit screen setting (256 entries); device
// format 8-bit bitmaps copy it when made and when a palette is realised.
RGBQUAD* system_palette();

}  // namespace plat
