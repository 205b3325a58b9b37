// text_canvas.h - a white 32-bit memory context for the text tests, and the
// pixel questions they ask of it.
//
// Each canvas owns its context and bitmap and frees both, along with any
// font it was given, so the tests can check that nothing leaks. Pixels are
// read and cleared on the bitmap's memory directly, so the text tests rest
// on no drawing call but the ones they test.
#pragma once

#include "gdi/objects_p.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace text_test {

// The bounding box of the pixels of one colour; empty when none.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;   // right and bottom exclusive
    int count = 0;                                  // pixels of the colour
    bool empty() const { return count == 0; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class TextCanvas {
public:
    TextCanvas(int w, int h) : w_(w), h_(h)
    {
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        dc_ = CreateCompatibleDC(screen);
        bm_ = CreateCompatibleBitmap(screen, w, h);
        DeleteDC(screen);
        old_bm_ = SelectObject(dc_, bm_);
        clear(RGB(255, 255, 255));
    }
    ~TextCanvas()
    {
        if (old_font_)
            SelectObject(dc_, old_font_);
        if (font_)
            DeleteObject(font_);
        SelectObject(dc_, old_bm_);
        DeleteObject(bm_);
        DeleteDC(dc_);
    }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return w_; }
    int height() const { return h_; }

    void clear(COLORREF c)
    {
        plat::Bitmap* b = bitmap();
        for (int y = 0; y < h_; y++)
            std::fill(b->row32(y), b->row32(y) + w_, (uint32_t)GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    }

    COLORREF pixel(int x, int y) const
    {
        uint32_t p = bitmap()->row32(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    // Selects a font the canvas owns from now on (the previous one is freed).
    void use_font(HFONT f)
    {
        ASSERT_NE(f, nullptr);
        HGDIOBJ prev = SelectObject(dc_, f);
        if (!old_font_)
            old_font_ = prev;
        if (font_)
            DeleteObject(font_);
        font_ = f;
    }

    InkBox ink(COLORREF c) const
    {
        InkBox b;
        b.left = w_;
        b.top = h_;
        for (int y = 0; y < h_; y++)
            for (int x = 0; x < w_; x++)
                if (pixel(x, y) == c) {
                    b.count++;
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x + 1);
                    b.bottom = std::max(b.bottom, y + 1);
                }
        if (!b.count)
            b = InkBox();
        return b;
    }

    // Pixels that are neither of two colours.
    int others(COLORREF a, COLORREF b) const
    {
        int n = 0;
        for (int y = 0; y < h_; y++)
            for (int x = 0; x < w_; x++) {
                COLORREF p = pixel(x, y);
                n += p != a && p != b;
            }
        return n;
    }

private:
    plat::Bitmap* bitmap() const
    {
        plat::Bitmap* b = plat::handle_as<plat::Bitmap>(bm_, plat::Kind::Bitmap);
        EXPECT_TRUE(b && b->bpp == 32);
        return b;
    }

    int     w_, h_;
    HDC     dc_ = nullptr;
    HBITMAP bm_ = nullptr;
    HGDIOBJ old_bm_ = nullptr;
    HFONT   font_ = nullptr;
    HGDIOBJ old_font_ = nullptr;
};

// Live graphics objects once the layer's lazily made shared objects (the
// screen surface among them) exist, so a count taken before a test can be
// compared with one taken after.
inline int live_objects()
{
    { TextCanvas warm(1, 1); }
    return platform_live_gdi_objects();
}

inline HFONT make_font(int height, const char* face = "Arial", int weight = FW_NORMAL, int escapement = 0,
                       bool underline = false, bool strike = false, bool italic = false)
{
    return CreateFontA(height, 0, escapement, escapement, weight, italic, underline, strike, ANSI_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

}  // namespace text_test
