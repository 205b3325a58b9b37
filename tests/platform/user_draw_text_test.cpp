// user_draw_text_test.cpp - the window layer's drawing helpers: DrawTextA
// layouts and ink, DrawEdge colours, DrawFocusRect, rectangles, metrics.
#include "widget_test_util.h"

#include <gtest/gtest.h>

namespace {

// A white 32-bit canvas with the dialog-sized GUI font selected.
struct Canvas {
    HDC dc;
    HBITMAP bm;
    HGDIOBJ old_bm, old_font;
    void* bits = nullptr;
    int w, h;
    Canvas(int width = 200, int height = 60) : w(width), h(height)
    {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_bm = SelectObject(dc, bm);
        old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT all = {0, 0, w, h};
        FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
        SetBkMode(dc, TRANSPARENT);
    }
    ~Canvas()
    {
        SelectObject(dc, old_font);
        SelectObject(dc, old_bm);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    uint32_t at(int x, int y) const { return ((const uint32_t*)bits)[(size_t)y * w + x] & 0xFFFFFF; }
    // The box of the pixels that are not white; empty when there are none.
    RECT ink() const
    {
        RECT r = {w, h, 0, 0};
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (at(x, y) != 0xFFFFFF) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    int ink_in_rows(int top, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; y++)
            for (int x = 0; x < w; x++)
                n += at(x, y) != 0xFFFFFF;
        return n;
    }
    SIZE extent(const char* s) const
    {
        SIZE sz;
        GetTextExtentPoint32A(dc, s, (int)strlen(s), &sz);
        return sz;
    }
    int line_height() const
    {
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        return tm.tmHeight;
    }
};

bool is(const RECT& r, LONG l, LONG t, LONG rt, LONG b)
{
    return r.left == l && r.top == t && r.right == rt && r.bottom == b;
}

}  // namespace

TEST(DrawText, CalcRectLaysTheTextOutAsItWouldDraw)
{
    Canvas c;
    int lh = c.line_height();
    struct Case {
        const char* name;
        const char* text;
        UINT        format;
        int         width;        // of the rectangle given
        const char* widest;       // the line whose extent the width must be, or NULL
        int         lines;
    };
    const Case cases[] = {
        {"one line", "Font style:", DT_SINGLELINE, 300, "Font style:", 1},
        {"prefix hidden", "&Width:", DT_SINGLELINE, 300, "Width:", 1},
        {"prefix kept", "&Width:", DT_SINGLELINE | DT_NOPREFIX, 300, "&Width:", 1},
        {"double ampersand", "R&&D", DT_SINGLELINE, 300, "R&D", 1},
        {"line breaks", "ab\r\nabcd\nc", 0, 300, "abcd", 3},
        {"breaks in one line", "ab\r\ncd", DT_SINGLELINE, 300, nullptr, 1},
        {"word wrap", "one two three", DT_WORDBREAK, c.extent("one two").cx, "one two", 2},
        {"word too long", "antidisestablishment x", DT_WORDBREAK, 20, "antidisestablishment", 2},
        {"ellipsis", "abcdefghijklmnopqrstuvwxyz", DT_SINGLELINE | DT_END_ELLIPSIS, 60, nullptr, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RECT rc = {5, 7, 5 + k.width, 7};
        int got = DrawTextA(c.dc, k.text, -1, &rc, k.format | DT_CALCRECT);
        EXPECT_EQ(got, k.lines * lh);
        EXPECT_EQ(rc.left, 5);
        EXPECT_EQ(rc.top, 7);
        EXPECT_EQ(rc.bottom - rc.top, k.lines * lh);
        if (k.widest) {
            EXPECT_EQ(rc.right - rc.left, c.extent(k.widest).cx);
        }
        if (k.format & DT_END_ELLIPSIS) {
            EXPECT_LE(rc.right - rc.left, k.width);
        }
    }
    EXPECT_EQ(c.ink().right, 0);   // measuring draws nothing
}

TEST(DrawText, PlacesAndClipsItsInk)
{
    struct Case {
        const char* name;
        UINT        format;
        const char* text;
    };
    const Case cases[] = {
        {"left", DT_SINGLELINE, "Mid"},
        {"centre", DT_SINGLELINE | DT_CENTER | DT_VCENTER, "Mid"},
        {"right bottom", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, "Mid"},
        {"clipped", DT_SINGLELINE, "Wider than the box by far"},
        {"not clipped", DT_SINGLELINE | DT_NOCLIP, "Wider than the box by far"},
    };
    RECT box = {40, 10, 120, 50};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c;
        RECT rc = box;
        int got = DrawTextA(c.dc, k.text, -1, &rc, k.format);
        RECT ink = c.ink();
        ASSERT_LT(ink.left, ink.right);
        bool clip = !(k.format & DT_NOCLIP);
        if (clip) {
            EXPECT_GE(ink.left, box.left);
            EXPECT_LE(ink.right, box.right);
            EXPECT_GE(ink.top, box.top);
            EXPECT_LE(ink.bottom, box.bottom);
        } else {
            EXPECT_GT(ink.right, box.right);
        }
        int left_gap = ink.left - box.left, right_gap = box.right - ink.right;
        int top_gap = ink.top - box.top, bottom_gap = box.bottom - ink.bottom;
        if (k.format & DT_CENTER) {
            EXPECT_NEAR(left_gap, right_gap, 3);
            EXPECT_NEAR(top_gap, bottom_gap, 4);
            EXPECT_EQ(got, (box.bottom - box.top - c.line_height()) / 2 + c.line_height());
        } else if (k.format & DT_RIGHT) {
            EXPECT_LT(right_gap, 3);
            EXPECT_LT(bottom_gap, 5);
        } else if (clip) {
            EXPECT_LT(left_gap, 3);
            EXPECT_LT(top_gap, 5);
        }
    }
}

TEST(DrawText, TheAccessKeyIsUnderlined)
{
    // the same letters with and without the mark: only the marked one has
    // ink in the row under the baseline
    TEXTMETRICA tm;
    int under[2];
    for (int marked = 0; marked < 2; marked++) {
        Canvas c;
        GetTextMetricsA(c.dc, &tm);
        RECT rc = {10, 10, 190, 50};
        DrawTextA(c.dc, marked ? "&WWW" : "WWW", -1, &rc, DT_SINGLELINE);
        under[marked] = c.ink_in_rows(10 + tm.tmAscent + 1, 10 + tm.tmAscent + 2);
        if (marked) {
            // under the first letter only
            SIZE w;
            GetTextExtentPoint32A(c.dc, "W", 1, &w);
            for (int x = 10 + w.cx + 1; x < 190; x++)
                EXPECT_EQ(c.at(x, 10 + tm.tmAscent + 1), 0xFFFFFFu) << x;
        }
    }
    EXPECT_EQ(under[0], 0);
    EXPECT_GT(under[1], 3);
    Canvas c;
    RECT rc = {10, 10, 190, 50};
    EXPECT_EQ(DrawTextA(nullptr, "x", 1, &rc, 0), 0);
    EXPECT_EQ(DrawTextA(c.dc, nullptr, 1, &rc, 0), 0);
}

TEST(DrawEdge, EachRingTakesItsSystemColours)
{
    struct Case {
        UINT edge, flags;
        int  outer_tl, inner_tl, outer_br, inner_br;   // COLOR_ indexes
    };
    const Case cases[] = {
        {EDGE_RAISED, BF_RECT, COLOR_3DLIGHT, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DSHADOW},
        {EDGE_SUNKEN, BF_RECT, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DLIGHT},
        {EDGE_ETCHED, BF_RECT, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edge);
        Canvas c(40, 40);
        RECT rc = {5, 5, 35, 35};
        ASSERT_TRUE(DrawEdge(c.dc, &rc, k.edge, k.flags | BF_ADJUST | BF_MIDDLE));
        EXPECT_EQ(rc.left, 7);
        EXPECT_EQ(rc.bottom, 33);
        EXPECT_EQ(c.at(10, 5), widgettest::rgb_of(GetSysColor(k.outer_tl)));
        EXPECT_EQ(c.at(10, 6), widgettest::rgb_of(GetSysColor(k.inner_tl)));
        EXPECT_EQ(c.at(10, 34), widgettest::rgb_of(GetSysColor(k.outer_br)));
        EXPECT_EQ(c.at(33, 10), widgettest::rgb_of(GetSysColor(k.inner_br)));
        EXPECT_EQ(c.at(20, 20), widgettest::rgb_of(GetSysColor(COLOR_3DFACE)));
        EXPECT_EQ(c.at(2, 2), 0xFFFFFFu);
    }
}

TEST(DrawFocusRect, DrawingItTwiceLeavesThePixels)
{
    Canvas c(30, 30);
    RECT rc = {4, 4, 24, 20};
    ASSERT_TRUE(DrawFocusRect(c.dc, &rc));
    int inverted = 0;
    for (int x = 4; x < 24; x++)
        inverted += c.at(x, 4) == 0;
    EXPECT_EQ(inverted, 10);   // every other pixel of the top edge
    EXPECT_EQ(c.at(10, 10), 0xFFFFFFu);
    DrawFocusRect(c.dc, &rc);
    EXPECT_EQ(c.ink().right, 0);
}

TEST(Rects, ArithmeticKeepsRightAndBottomExclusive)
{
    RECT a = {0, 0, 10, 10}, b = {5, 5, 15, 15}, r;
    EXPECT_TRUE(IntersectRect(&r, &a, &b));
    EXPECT_TRUE(is(r, 5, 5, 10, 10));
    RECT apart = {10, 0, 20, 10};
    EXPECT_FALSE(IntersectRect(&r, &a, &apart));   // touching is not overlapping
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_TRUE(UnionRect(&r, &a, &b));
    EXPECT_TRUE(is(r, 0, 0, 15, 15));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 9}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    RECT top = {0, 0, 10, 4};
    EXPECT_TRUE(SubtractRect(&r, &a, &top));
    EXPECT_TRUE(is(r, 0, 4, 10, 10));
    EXPECT_TRUE(SubtractRect(&r, &a, &b));   // a corner cut leaves it whole
    EXPECT_TRUE(EqualRect(&r, &a));
    r = a;
    OffsetRect(&r, 3, -2);
    InflateRect(&r, 1, 1);
    EXPECT_TRUE(is(r, 2, -3, 14, 9));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

TEST(SystemMetrics, FixedDesktopAndScreenSize)
{
    struct Case {
        int index, value;
    };
    const Case cases[] = {
        {SM_CXVSCROLL, 17}, {SM_CYCAPTION, 23}, {SM_CXBORDER, 1}, {SM_CXEDGE, 2},
        {SM_CXMENUCHECK, 13}, {SM_CMONITORS, 1}, {12345, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(GetSystemMetrics(k.index), k.value) << k.index;
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), GetDeviceCaps(dc, VERTRES));
    ReleaseDC(nullptr, dc);
    HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
    ASSERT_TRUE(face);
    EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), face);
    DeleteObject(face);   // shared: it stays
    LOGBRUSH lb = {};
    EXPECT_EQ(GetObjectA(face, sizeof lb, &lb), (int)sizeof lb);
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}
