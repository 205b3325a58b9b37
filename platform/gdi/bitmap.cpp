// bitmap.cpp - device-dependent bitmaps: CreateBitmap, CreateCompatibleBitmap,
// GetBitmapBits/SetBitmapBits, and the pixel/colour helpers of bitmap_p.h.
//
// Pixels are kept at 1, 8 or 32 bits (see Bitmap); other depths asked for
// are widened to 32 bits. Sizes are checked before anything is allocated,
// so zero, negative or absurd sizes fail cleanly. Rows the caller hands in
// or gets out are word-aligned, as the platform's bitmap bits are.
#include "dc_p.h"
#include "bitmap_p.h"

#include <cstring>
#include <new>

namespace plat {

Bitmap* bitmap_new(int width, int height, int bpp)
{
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        (bpp != 1 && bpp != 8 && bpp != 32))
        return nullptr;
    int stride = bitmap_stride(width, bpp);
    if ((size_t)stride * (size_t)height > kMaxBitmapBytes)
        return nullptr;
    auto* bm = new (std::nothrow) Bitmap;
    if (!bm)
        return nullptr;
    try {
        bm->bits.assign((size_t)stride * (size_t)height, 0);
    } catch (const std::bad_alloc&) {
        delete bm;
        return nullptr;
    }
    bm->width = width;
    bm->height = height;
    bm->bpp = bpp;
    bm->stride = stride;
    if (bpp == 1)
        bm->colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    if (bpp == 8) {
        bm->colors.assign(system_palette(), system_palette() + 256);
        bm->device_palette = true;
    }
    return bm;
}

COLORREF bitmap_pixel_color(const Bitmap* bm, uint32_t pixel)
{
    if (bm->bpp == 32)
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    if (pixel >= bm->colors.size())
        return 0;
    const RGBQUAD& q = bm->colors[pixel];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

uint32_t bitmap_nearest_pixel(const Bitmap* bm, COLORREF c, bool statics_only)
{
    if (bm->bpp == 32)
        return pixel32_of(c);
    if (statics_only && bm->colors.size() == 256) {
        RGBQUAD statics[20];
        for (int i = 0; i < 20; i++)
            statics[i] = bm->colors[(size_t)static_color_slot(i)];
        return (uint32_t)static_color_slot(nearest_entry(statics, 20, c));
    }
    if (bm->colors.empty())
        return 0;
    return (uint32_t)nearest_entry(bm->colors.data(), (int)bm->colors.size(), c);
}

}  // namespace plat

using namespace plat;

namespace {

// Bytes per row of the caller's bits: word-aligned.
int word_stride(int width, int bpp) { return ((width * bpp + 15) / 16) * 2; }

// Copies word-aligned rows of depth `bpp` in, or out, of `bm`.
void transfer_rows(Bitmap* bm, int bpp, uint8_t* ext, size_t size, bool into_bitmap)
{
    int ws = word_stride(bm->width, bpp);
    for (int y = 0; y < bm->height && (size_t)(y + 1) * ws <= size; y++) {
        uint8_t* e = ext + (size_t)y * ws;
        if (bpp == bm->bpp) {
            int n = bpp == 32 ? bm->width * 4 : bpp == 8 ? bm->width : (bm->width + 7) / 8;
            if (into_bitmap)
                std::memcpy(bm->row8(y), e, (size_t)n);
            else
                std::memcpy(e, bm->row8(y), (size_t)n);
            continue;
        }
        // 24 or 16 bits per pixel widened into 32 (only on the way in)
        for (int x = 0; x < bm->width; x++) {
            uint32_t v;
            if (bpp == 24)
                v = (uint32_t)e[3 * x + 2] << 16 | (uint32_t)e[3 * x + 1] << 8 | e[3 * x];
            else {
                unsigned w = e[2 * x] | e[2 * x + 1] << 8;
                unsigned r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
                v = (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
            }
            bm->row32(y)[x] = v;
        }
    }
}

HBITMAP make_bitmap(int w, int h, UINT planes, UINT bpp, const void* bits)
{
    if (planes != 1 || (bpp != 1 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
        return platform_fail(HBITMAP(nullptr));
    Bitmap* bm = bitmap_new(w, h, bpp == 1 || bpp == 8 ? (int)bpp : 32);
    if (!bm)
        return platform_fail(HBITMAP(nullptr), ERROR_NOT_ENOUGH_MEMORY);
    if (bits)
        transfer_rows(bm, (int)bpp, (uint8_t*)const_cast<void*>(bits),
                      (size_t)word_stride(w, (int)bpp) * (size_t)h, true);
    return handle_register<HBITMAP>(bm);
}

}  // namespace

HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits)
{
    return make_bitmap(w, h, planes, bpp, bits);
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm)
{
    if (!bm)
        return platform_fail(HBITMAP(nullptr));
    return make_bitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

// A bitmap in the context's format: for a memory context the format of the
// bitmap selected into it (so a fresh memory context gives monochrome), for
// other contexts the device's depth.
HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(HBITMAP(nullptr), ERROR_INVALID_HANDLE);
    int bpp = d->depth;
    if (d->type == DcType::Memory && d->s.bitmap)
        bpp = d->s.bitmap->bpp;
    bpp = bpp == 1 || bpp == 8 ? bpp : 32;
    Bitmap* bm = bitmap_new(w, h, bpp);
    if (!bm)
        return platform_fail(HBITMAP(nullptr), ERROR_NOT_ENOUGH_MEMORY);
    if (bpp == 8 && d->type == DcType::Memory && d->s.bitmap && !d->s.bitmap->device_palette) {
        bm->colors = d->s.bitmap->colors;
        bm->device_palette = false;
    }
    return handle_register<HBITMAP>(bm);
}

LONG GetBitmapBits(HBITMAP h, LONG size, LPVOID bits)
{
    auto* bm = handle_as<Bitmap>(h, Kind::Bitmap);
    if (!bm || size < 0)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    LONG total = (LONG)((size_t)word_stride(bm->width, bm->bpp) * (size_t)bm->height);
    if (!bits)
        return total;
    LONG n = std::min(size, total);
    std::vector<uint8_t> all((size_t)total);
    transfer_rows(bm, bm->bpp, all.data(), all.size(), false);
    std::memcpy(bits, all.data(), (size_t)n);
    return n;
}

LONG SetBitmapBits(HBITMAP h, DWORD size, const void* bits)
{
    auto* bm = handle_as<Bitmap>(h, Kind::Bitmap);
    if (!bm || !bits || bm->stock)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    size_t total = (size_t)word_stride(bm->width, bm->bpp) * (size_t)bm->height;
    std::vector<uint8_t> all(total);
    transfer_rows(bm, bm->bpp, all.data(), all.size(), false);
    size_t n = std::min<size_t>(size, total);
    std::memcpy(all.data(), bits, n);
    transfer_rows(bm, bm->bpp, all.data(), all.size(), true);
    return (LONG)n;
}
