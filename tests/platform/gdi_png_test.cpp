// gdi_png_test.cpp - PNG files of bitmaps and context surfaces, read back
// with libpng's own decoder.
#include "gdi_canvas.h"
#include "common/temp_path.h"

#include <png.h>

#include <string>
#include <vector>

namespace {

std::string scratch(const char* name) { return test_temp_path(name); }

// The file's pixels as RGB, or empty when it does not decode.
std::vector<unsigned char> decode(const std::string& path, int* w, int* h)
{
    // libpng's simplified reader wants the structure zeroed and the version set before the first
    // call.
    png_image img = {};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return {};
    // The output format has to be chosen after the header is read and before PNG_IMAGE_SIZE, which
    // depends on it. RGB makes 3 bytes per pixel for mono files too, so 5x3 gives 45 bytes.
    img.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr))
        return {};
    *w = (int)img.width;
    *h = (int)img.height;
    return px;
}

TEST(GdiPng, SavedBitmapsDecodeToTheirPixels) {
    for (int bpp : {1, 32}) {
        SCOPED_TRACE(bpp);
        GdiCanvas c(5, 3, bpp, RGB(255, 255, 255));
        SetPixel(c.dc, 4, 2, RGB(0, 0, 0));
        if (bpp == 32)
            SetPixel(c.dc, 0, 0, RGB(10, 20, 30));
        std::string path = scratch(bpp == 1 ? "gdi_png_mono.png" : "gdi_png_rgb.png");
        ASSERT_TRUE(platform_save_dc_png(c.dc, path.c_str()));
        // decode leaves these alone on failure, so a file that does not decode fails the width
        // check before any pixel is read.
        int w = 0, h = 0;
        std::vector<unsigned char> px = decode(path, &w, &h);
        ASSERT_EQ(w, 5);
        ASSERT_EQ(h, 3);
        // Rows are packed without padding: (4,2) starts at byte (2*5+4)*3 = 42.
        auto at = [&](int x, int y) { const unsigned char* p = &px[(size_t)(y * w + x) * 3]; return RGB(p[0], p[1], p[2]); };
        EXPECT_EQ(at(4, 2), RGB(0, 0, 0));
        EXPECT_EQ(at(1, 1), RGB(255, 255, 255));
        if (bpp == 32) {
            EXPECT_EQ(at(0, 0), RGB(10, 20, 30));
        }
        // The bitmap is out of the context while it is saved by its own handle, and is selected
        // again afterwards.
        SelectObject(c.dc, c.old);
        ASSERT_TRUE(platform_save_bitmap_png(c.bm, path.c_str()));
        SelectObject(c.dc, c.bm);
        EXPECT_EQ(decode(path, &w, &h).size(), px.size());
    }
}

TEST(GdiPng, BadArgumentsFail) {
    GdiCanvas c(2, 2);
    EXPECT_FALSE(platform_save_dc_png(c.dc, "/nonexistent-dir/x.png"));
    EXPECT_FALSE(platform_save_dc_png(nullptr, scratch("gdi_png_none.png").c_str()));
    // A context handle stands in for a bitmap here, so the wrong kind must be refused.
    EXPECT_FALSE(platform_save_bitmap_png(reinterpret_cast<HBITMAP>(c.dc), scratch("gdi_png_none.png").c_str()));
    EXPECT_FALSE(platform_save_dc_png(c.dc, nullptr));
}

}  // namespace
