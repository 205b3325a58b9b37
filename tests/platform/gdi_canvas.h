// gdi_canvas.h - a memory context with its own bitmap, for pixel tests of
// the graphics layer.
#pragma once

#include "platform/gdi.h"

#include <gtest/gtest.h>

struct GdiCanvas {
    HDC     dc = nullptr;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    // A w x h bitmap of `bpp` bits (1, 8 or 32), filled with `fill`.
    GdiCanvas(int w, int h, int bpp = 32, COLORREF fill = RGB(255, 255, 255))
    {
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        // 8 bits: the screen's own format (set platform_set_screen_depth(8) first)
        bm = bpp == 8 ? CreateCompatibleBitmap(screen, w, h) : CreateBitmap(w, h, 1, (UINT)bpp, nullptr);
        DeleteDC(screen);
        old = SelectObject(dc, bm);
        HBRUSH b = CreateSolidBrush(fill);
        RECT r = {0, 0, w, h};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    ~GdiCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
    // Number of pixels of colour c in [0, w) x [0, h).
    int count(COLORREF c, int w, int h) const
    {
        int n = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                n += GetPixel(dc, x, y) == c;
        return n;
    }
};
