// raster_reference.h - a slow, per-pixel rasteriser that the span
// rasteriser in platform/gdi must match pixel for pixel.
//
// Every function here decides one pixel at a time straight from the
// definition: raster operations bit by bit from their truth tables, polygon
// coverage by counting edge crossings at the pixel's integer sample point,
// line pixels by rounding the exact line. Nothing is shared with the fast
// code except the records, so an error in one shows up as a difference.
#pragma once

#include "gdi/raster_p.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace rref {

// A bitmap of `bpp` bits per pixel filled from `seed` (0: all zero).
plat::Bitmap make_bitmap(int w, int h, int bpp, uint32_t seed = 0);
uint32_t get_px(const plat::Bitmap& bm, int x, int y);

// A bitmap with its clip list and a target aimed at both; copies aim at
// their own bitmap. No clip rectangles given: the whole bitmap.
struct Surface {
    plat::Bitmap bm;
    std::vector<RECT> clip;
    plat::RasterTarget t;
    Surface(int w, int h, int bpp, int rop, uint32_t seed = 0, std::vector<RECT> c = {});
    Surface(const Surface& o);
    uint32_t at(int x, int y) const;
};
// Bounding box of the pixels that differ from `bg`; {w, h, 0, 0} when none.
RECT painted_box(const Surface& s, uint32_t bg);
void put_px(plat::Bitmap& bm, int x, int y, uint32_t v);
// First pixel where two bitmaps differ, as "x,y: a vs b"; empty when equal.
std::string first_difference(const plat::Bitmap& a, const plat::Bitmap& b);
// Polygons as "{(x,y)(x,y)...} ...", for failure messages (P: PointD or POINT).
template <class P>
std::string describe(const std::vector<P>& pts, const std::vector<int>& counts)
{
    std::ostringstream o;
    size_t i = 0;
    for (int n : counts) {
        o << "{";
        for (int k = 0; k < n; k++, i++)
            o << "(" << pts[i].x << "," << pts[i].y << ")";
        o << "} ";
    }
    return o.str();
}

uint32_t rop2(int code, uint32_t dst, uint32_t pen);
uint32_t rop3(DWORD rop, uint32_t dst, uint32_t src, uint32_t pat);

bool in_clip(const std::vector<RECT>& clip, int x, int y);
uint32_t paint_at(const plat::Paint& p, int x, int y);
// Writes one pixel through the target's clip and ROP2.
void plot(const plat::RasterTarget& t, const plat::Paint& p, int x, int y);

void fill_rect(const plat::RasterTarget& t, const RECT& r, const plat::Paint& p);
bool inside_polygons(const plat::PointD* pts, const int* counts, int polys, int fill_mode,
                     double x, double y);
void fill_polygons(const plat::RasterTarget& t, const plat::PointD* pts, const int* counts,
                   int polys, int fill_mode, const plat::Paint& p);

// Pixels of the cosmetic line from a to b (integer points), end excluded,
// in drawing order.
std::vector<POINT> line_pixels(POINT a, POINT b);

}  // namespace rref
