// text3d_test_util.h - a graph drawing into a white memory bitmap for the
// text tests, text matrices, and the pixel questions the tests ask.
//
// The canvas graph owns its context and bitmap; the graph is destroyed
// with the context detached first, so the graph frees only its own fonts.
#pragma once

#include "core/graph.h"
#include "core/graph_ops.h"
#include "engine/qel3d.h"
#include "render/text.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cstring>

namespace text3dtest {

// A frame-to-device matrix: x' = tx + sx x, y' = ty + sy y.
inline Qel3dMatrix frame_matrix(double sx, double sy, double tx, double ty)
{
    Qel3dMatrix m = {};
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    m.m[2][2] = 1;
    m.m[0][3] = tx;
    m.m[1][3] = ty;
    m.m[3][3] = 1;
    return m;
}

// The bounding box of the pixels that are not white; empty when none.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;   // inclusive
    int count = 0;
    bool empty() const { return count == 0; }
};

struct CanvasGraph {
    Qel3dGraph* g = Qel3dCreateGraph();
    HDC         dc = nullptr;
    HBITMAP     bm = nullptr;
    HGDIOBJ     old_bm = nullptr;
    int         w, h;

    CanvasGraph(int width, int height) : w(width), h(height)
    {
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bm = CreateCompatibleBitmap(screen, w, h);
        DeleteDC(screen);
        old_bm = SelectObject(dc, bm);
        clear();
        setup_dc(g, dc);
    }
    ~CanvasGraph()
    {
        g->dc = nullptr;
        Qel3dDestroyGraph(g);
        SelectObject(dc, old_bm);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    CanvasGraph(const CanvasGraph&) = delete;
    CanvasGraph& operator=(const CanvasGraph&) = delete;

    void clear()
    {
        RECT r = { 0, 0, w, h };
        FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    bool inked(int x, int y) const { return (GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF; }
    // Ink inside [x0, x1) x [y0, y1).
    Ink ink(int x0, int y0, int x1, int y1) const
    {
        Ink k;
        for (int y = std::max(y0, 0); y < std::min(y1, h); y++)
            for (int x = std::max(x0, 0); x < std::min(x1, w); x++)
                if (inked(x, y)) {
                    k.left = std::min(k.left, x);
                    k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y);
                    k.bottom = std::max(k.bottom, y);
                    k.count++;
                }
        return k;
    }
    Ink ink() const { return ink(0, 0, w, h); }

    // A TrueType block of the given face and cell height [pixels].
    static Qel3dFontBlock truetype_block(const char* face, int height, int size)
    {
        Qel3dFontBlock b = {};
        b.desc.lfHeight = height;
        b.desc.lfWeight = FW_NORMAL;
        b.desc.lfCharSet = ANSI_CHARSET;
        b.desc.lfOutPrecision = OUT_TT_PRECIS;
        strncpy(b.desc.lfFaceName, face, LF_FACESIZE - 1);
        b.stroke_font = 13;
        b.stroke_size = size;
        return b;
    }
};

// Makes a stroke font and size the graph's current text descriptor.
inline void use_stroke_font(Qel3dGraph* g, int font, int size)
{
    Qel3dFontBlock b = {};
    b.stroke_font = font;
    b.stroke_size = size;
    set_text_font(g, &b);
}

}  // namespace text3dtest
