// png.cpp - writing a bitmap, or the surface a context draws on, as a PNG
// file (8-bit RGB), for tests, debugging and the host programs.
//
// libpng reports errors by longjmp; everything that must be released is
// created before the setjmp point and released on both paths, and a file
// that could not be written completely is removed again.
#include "dc_p.h"
#include "bitmap_p.h"

#include <png.h>

#include <cstdio>
#include <vector>

using namespace plat;

namespace {

bool write_png(Bitmap* bm, const char* path)
{
    if (!bm || !path || bm->width < 1 || bm->height < 1)
        return false;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row((size_t)bm->width * 3);
    bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, (png_uint_32)bm->width, (png_uint_32)bm->height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < bm->height; y++) {
            for (int x = 0; x < bm->width; x++) {
                COLORREF c = bitmap_pixel_color(bm, bitmap_get_pixel(bm, x, y));
                row[3 * (size_t)x] = GetRValue(c);
                row[3 * (size_t)x + 1] = GetGValue(c);
                row[3 * (size_t)x + 2] = GetBValue(c);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::remove(path);
    return ok;
}

}  // namespace

BOOL platform_save_bitmap_png(HBITMAP bm, const char* path)
{
    return write_png(handle_as<Bitmap>(bm, Kind::Bitmap), path) ? TRUE : platform_fail(FALSE);
}

BOOL platform_save_dc_png(HDC dc, const char* path)
{
    DC* d = dc_get(dc);
    return d && write_png(d->target(), path) ? TRUE : platform_fail(FALSE);
}
