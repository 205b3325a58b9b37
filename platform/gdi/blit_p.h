// blit_p.h - the pixel transfer core shared by BitBlt, StretchBlt,
// StretchDIBits and SetDIBitsToDevice. Private to platform/.
//
// A transfer first gathers its source into a SourceImage already in the
// destination's pixel format (so colour/monochrome rules and DIB decoding
// happen once per source pixel), then resamples it to the destination size
// under the stretch mode and writes it with the ternary raster operation,
// clipped. Because the source is a copy, overlapping transfers within one
// bitmap are safe.
#pragma once

#include "dc_p.h"

#include <vector>

namespace plat {

constexpr uint32_t kNoPixel = 0xFFFFFFFFu;   // source pixel outside its bitmap
// Largest source rectangle a transfer gathers [pixels]: as much as the
// largest bitmap holds, so absurd rectangles fail instead of allocating.
constexpr size_t kMaxSourcePixels = size_t(1) << 26;

struct SourceImage {
    int w = 0, h = 0;               // [pixels]
    std::vector<uint32_t> px;       // row-major, destination format or kNoPixel
};

// a + b held to the int range: callers' corner arithmetic must not overflow.
inline int add_sat(int a, int b)
{
    long long v = (long long)a + b;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int)v;
}

bool rop_uses_source(DWORD rop);
bool rop_uses_pattern(DWORD rop);

// Writes `src` (or no source when null) onto the device rectangle of `dst`
// whose corners are (x0, y0) and (x1, y1) (x1 < x0 or y1 < y0 mirrors),
// stretching `src` over it; `flip_x`/`flip_y` mirror the source as well.
// A rop that needs a pattern draws nothing with a null brush.
void blit_to_device(DC* dst, int x0, int y0, int x1, int y1, const SourceImage* src, bool flip_x,
                    bool flip_y, DWORD rop);

// Cache of colour -> destination pixel conversions for one transfer.
struct PixelMapper {
    explicit PixelMapper(Bitmap* dst) : bm(dst) {}
    uint32_t operator()(COLORREF c);
    Bitmap* bm;
    COLORREF last_in = 0xFFFFFFFFu;
    uint32_t last_out = 0;
    std::vector<std::pair<COLORREF, uint32_t>> recent;   // small cache for indexed targets
};

}  // namespace plat
