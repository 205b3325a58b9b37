// gdi_draw_test.cpp - the line and shape calls through a context: that the
// context feeds the rasteriser the right device shapes, pens and brushes
// (the rasteriser's own pixel rules are tested with it).
#include "gdi_canvas.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// Bounding box of the pixels that are not `bg`; {0,0,0,0} when none.
RECT painted_box(const GdiCanvas& c, int w, int h, COLORREF bg = kWhite)
{
    // Starts inside out, left at w and right at 0, so the first painted pixel sets all four edges.
    // Right and bottom are exclusive: a lone pixel at (3, 4) gives {3, 4, 4, 5}.
    RECT r = {w, h, 0, 0};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (c.at(x, y) != bg) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    // A painted pixel makes right at least 1, so 0 can only mean that none was found.
    return r.right ? r : RECT{0, 0, 0, 0};
}

void expect_box(const RECT& got, const RECT& want)
{
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

TEST(GdiDraw, LineToLeavesOutItsLastPixelAndMovesThePosition) {
    struct Case { POINT from, to; };
    const Case cases[] = {{{1, 1}, {6, 1}}, {{6, 2}, {1, 2}}, {{3, 0}, {3, 7}}, {{0, 0}, {5, 5}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from.x << "," << k.from.y << " -> " << k.to.x << "," << k.to.y);
        GdiCanvas c(10, 10);
        POINT old;
        MoveToEx(c.dc, k.from.x, k.from.y, &old);
        ASSERT_TRUE(LineTo(c.dc, k.to.x, k.to.y));
        EXPECT_EQ(c.at(k.from.x, k.from.y), kBlack);
        EXPECT_EQ(c.at(k.to.x, k.to.y), kWhite);
        // One pixel per step along the longer axis: (1, 1) to (6, 1) draws x = 1 to 5, five
        // pixels, and the diagonal to (5, 5) draws five as well.
        int len = std::max(std::abs(k.to.x - k.from.x), std::abs(k.to.y - k.from.y));
        EXPECT_EQ(c.count(kBlack, 10, 10), len);
        POINT pos;
        GetCurrentPositionEx(c.dc, &pos);
        EXPECT_EQ(pos.x, k.to.x);
        EXPECT_EQ(pos.y, k.to.y);
    }
}

TEST(GdiDraw, PolylineToContinuesFromThePosition) {
    GdiCanvas c(10, 10);
    MoveToEx(c.dc, 1, 1, nullptr);
    const POINT pts[] = {{5, 1}, {5, 5}};
    ASSERT_TRUE(PolylineTo(c.dc, pts, 2));
    // Two runs of 4: (1, 1) to (4, 1), then (5, 1) to (5, 4). The corner is left out by the first
    // and drawn by the second.
    EXPECT_EQ(c.count(kBlack, 10, 10), 8);
    EXPECT_EQ(c.at(5, 5), kWhite);
    POINT pos;
    GetCurrentPositionEx(c.dc, &pos);
    EXPECT_EQ(pos.y, 5);
    EXPECT_FALSE(Polyline(c.dc, pts, 1));
    EXPECT_FALSE(Polyline(nullptr, pts, 2));
    EXPECT_FALSE(LineTo(nullptr, 1, 1));
    const DWORD counts[] = {2, 2};
    const POINT two[] = {{0, 8}, {4, 8}, {6, 8}, {9, 8}};
    ASSERT_TRUE(PolyPolyline(c.dc, two, counts, 2));
    EXPECT_EQ(c.at(3, 8), kBlack);
    // x = 4 is the left-out end of the first line and x = 5 lies in the gap: the two polylines are
    // not joined.
    EXPECT_EQ(c.at(4, 8), kWhite);
    EXPECT_EQ(c.at(5, 8), kWhite);
    EXPECT_EQ(c.at(8, 8), kBlack);
}

TEST(GdiDraw, RectangleEdgesWithAndWithoutAPen) {
    HBRUSH red = CreateSolidBrush(kRed);
    {
        GdiCanvas c(10, 10);
        SelectObject(c.dc, red);
        ASSERT_TRUE(Rectangle(c.dc, 2, 2, 7, 6));
        expect_box(painted_box(c, 10, 10), {2, 2, 7, 6});   // right and bottom exclusive
        EXPECT_EQ(c.at(2, 2), kBlack);
        EXPECT_EQ(c.at(6, 5), kBlack);
        EXPECT_EQ(c.at(3, 3), kRed);
        // The box is 5 by 4; a one-pixel outline leaves 3 by 2 inside.
        EXPECT_EQ(c.count(kRed, 10, 10), 3 * 2);
        // A brush must not be selected in a context when it is deleted, so a stock brush takes its
        // place; the tests below do the same.
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    }
    {
        GdiCanvas c(10, 10);
        SelectObject(c.dc, red);
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        ASSERT_TRUE(Rectangle(c.dc, 2, 2, 7, 6));
        // no outline: the fill is one pixel smaller on the right and bottom
        expect_box(painted_box(c, 10, 10), {2, 2, 6, 5});
        EXPECT_EQ(c.count(kRed, 10, 10), 4 * 3);
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    }
    {
        GdiCanvas c(10, 10);
        SelectObject(c.dc, GetStockObject(NULL_BRUSH));
        ASSERT_TRUE(Rectangle(c.dc, 2, 2, 7, 6));
        // Two full rows of 5 and, on the 2 rows between them, the two side pixels: 14.
        EXPECT_EQ(c.count(kBlack, 10, 10), 2 * 5 + 2 * 2);
        EXPECT_EQ(c.at(3, 3), kWhite);
    }
    DeleteObject(red);
}

TEST(GdiDraw, MappingScalesShapesAndGeometricPensOnly) {
    struct Case { const char* name; HPEN pen; int thickness; };
    LOGBRUSH lb = {BS_SOLID, kBlack, 0};
    const Case cases[] = {
        {"cosmetic CreatePen 0", CreatePen(PS_SOLID, 0, kBlack), 1},
        {"cosmetic ExtCreatePen", ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &lb, 0, nullptr), 1},
        {"geometric 3 at scale 2", ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, &lb, 0, nullptr), 6},
        {"CreatePen 2 at scale 2", CreatePen(PS_SOLID, 2, kBlack), 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GdiCanvas c(40, 40);
        // The mode comes first: the extent calls have no effect in MM_TEXT.
        SetMapMode(c.dc, MM_ANISOTROPIC);
        SetWindowExtEx(c.dc, 1, 1, nullptr);
        SetViewportExtEx(c.dc, 2, 2, nullptr);
        SelectObject(c.dc, k.pen);
        MoveToEx(c.dc, 2, 10, nullptr);
        LineTo(c.dc, 18, 10);   // device (4, 20) to (36, 20)
        SetMapMode(c.dc, MM_TEXT);   // read pixels in device units
        int n = 0;
        // Column 20 is in the middle of the line, so the count is its thickness without any end
        // cap. Width 3 at scale 2 gives 6; the cosmetic pens ignore the scale and give 1.
        for (int y = 0; y < 40; y++)
            n += c.at(20, y) == kBlack;
        EXPECT_EQ(n, k.thickness);
        EXPECT_EQ(c.at(0, 20), kWhite);
        SelectObject(c.dc, GetStockObject(BLACK_PEN));
        DeleteObject(k.pen);
    }
    // shapes follow the mapping, here with y up
    GdiCanvas c(40, 40);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 10, 10, nullptr);
    // The negative extent turns y upward and the origin below moves logical 0 to device row 40: y
    // = 1 goes to 40 - 2 = 38 and y = 6 to 40 - 12 = 28.
    SetViewportExtEx(c.dc, 20, -20, nullptr);
    SetViewportOrgEx(c.dc, 0, 40, nullptr);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(c.dc, 1, 1, 5, 6);   // device x [2, 10), y [28, 38)
    SetMapMode(c.dc, MM_TEXT);
    // Leaving the mapping mode does not clear the origin; without this line the pixel reads would
    // be 40 rows off.
    SetViewportOrgEx(c.dc, 0, 0, nullptr);
    expect_box(painted_box(c, 40, 40), {2, 28, 9, 37});
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(GdiDraw, PolygonFillModes) {
    // two squares, both clockwise, overlapping in [4, 6) x [4, 6)
    const POINT pts[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {4, 4}, {10, 4}, {10, 10}, {4, 10}};
    const INT counts[] = {4, 4};
    struct Case { int mode; COLORREF overlap; };
    // A point in the overlap is enclosed twice in the same direction. ALTERNATE counts crossings,
    // an even number there, and leaves it unfilled; WINDING adds up directions, gets a non-zero
    // sum, and fills.
    const Case cases[] = {{ALTERNATE, kWhite}, {WINDING, kRed}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        GdiCanvas c(12, 12);
        HBRUSH red = CreateSolidBrush(kRed);
        SelectObject(c.dc, red);
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        SetPolyFillMode(c.dc, k.mode);
        ASSERT_TRUE(PolyPolygon(c.dc, pts, counts, 2));
        EXPECT_EQ(c.at(1, 1), kRed);
        EXPECT_EQ(c.at(8, 8), kRed);
        EXPECT_EQ(c.at(5, 5), k.overlap);
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(red);
    }
    GdiCanvas c(12, 12);
    EXPECT_FALSE(Polygon(c.dc, pts, 1));
    const INT bad[] = {4, 1};
    // One count below 2 fails the whole call, although the first polygon is valid.
    EXPECT_FALSE(PolyPolygon(c.dc, pts, bad, 2));
}

TEST(GdiDraw, PolygonIsFilledThenOutlined) {
    GdiCanvas c(12, 12);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(c.dc, red);
    // The third side, back to (1, 1), is not listed; Polygon adds it. Pixels inside have x greater
    // than y, so (8, 4) is filled and (2, 8) is not.
    const POINT tri[] = {{1, 1}, {10, 1}, {10, 10}};
    ASSERT_TRUE(Polygon(c.dc, tri, 3));
    EXPECT_EQ(c.at(1, 1), kBlack);
    EXPECT_EQ(c.at(10, 10), kBlack);   // closed: every vertex drawn
    EXPECT_EQ(c.at(10, 5), kBlack);
    EXPECT_EQ(c.at(8, 4), kRed);
    EXPECT_EQ(c.at(2, 8), kWhite);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiDraw, EllipseStaysInsideItsBox) {
    struct Case { RECT box; };
    // The last box is one pixel wide, yet the ellipse must still reach all 25 rows.
    const Case cases[] = {{{2, 3, 20, 15}}, {{0, 0, 9, 9}}, {{5, 5, 6, 30}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.box.left << "," << k.box.top << "," << k.box.right << "," << k.box.bottom);
        GdiCanvas c(32, 32);
        SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
        ASSERT_TRUE(Ellipse(c.dc, k.box.left, k.box.top, k.box.right, k.box.bottom));
        expect_box(painted_box(c, 32, 32), k.box);
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    }
}

TEST(GdiDraw, PieArcAndChordFollowTheArcDirection) {
    // start on the right, end at the top: a counter-clockwise quarter is the
    // top-right one; clockwise, the other three quarters
    struct Case { int dir; COLORREF top_right, bottom_left; };
    const Case cases[] = {{AD_COUNTERCLOCKWISE, kRed, kWhite}, {AD_CLOCKWISE, kWhite, kRed}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dir);
        GdiCanvas c(24, 24);
        HBRUSH red = CreateSolidBrush(kRed);
        SelectObject(c.dc, red);
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        SetArcDirection(c.dc, k.dir);
        // The last four arguments are two points that give directions from the centre: (21, 10) to
        // the right and (10, 0) straight up. With no pen the two radii are not outlined.
        ASSERT_TRUE(Pie(c.dc, 0, 0, 21, 21, 21, 10, 10, 0));
        EXPECT_EQ(c.at(15, 5), k.top_right);
        EXPECT_EQ(c.at(5, 15), k.bottom_left);
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(red);
    }
    GdiCanvas a(24, 24);
    MoveToEx(a.dc, 3, 3, nullptr);
    // No direction is set here; a new context starts counter-clockwise.
    ASSERT_TRUE(Arc(a.dc, 0, 0, 21, 21, 21, 10, 10, 0));
    EXPECT_EQ(painted_box(a, 24, 24).bottom <= 11, true);   // only the top-right quarter
    EXPECT_GT(a.count(kBlack, 24, 24), 10);
    POINT pos;
    GetCurrentPositionEx(a.dc, &pos);
    EXPECT_EQ(pos.x, 3);   // Arc leaves the current position alone
    GdiCanvas ch(24, 24);
    SelectObject(ch.dc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(Chord(ch.dc, 0, 0, 21, 21, 21, 10, 10, 0));
    // The chord runs roughly along y = x - 10. (17, 3) is above it, 3 < 7, and (11, 9) below, 9 >
    // 1.
    EXPECT_EQ(ch.at(17, 3), kBlack);    // between the arc and the chord
    EXPECT_EQ(ch.at(11, 9), kWhite);    // on the centre's side of the chord
    SelectObject(ch.dc, GetStockObject(WHITE_BRUSH));
}

TEST(GdiDraw, NullPenInsideFrameAndRop2) {
    GdiCanvas c(20, 20);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Rectangle(c.dc, 2, 2, 10, 10);
    EXPECT_EQ(c.count(kWhite, 20, 20), 400);   // nothing at all
    HPEN frame = CreatePen(PS_INSIDEFRAME, 4, kBlack);
    SelectObject(c.dc, frame);
    Rectangle(c.dc, 2, 2, 18, 18);
    expect_box(painted_box(c, 20, 20), {2, 2, 18, 18});   // the wide pen stays inside the box
    EXPECT_EQ(c.at(5, 10), kBlack);
    EXPECT_EQ(c.at(6, 10), kWhite);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    DeleteObject(frame);
    // XOR with the white pen inverts: white ^ white is black, and the second pass brings white
    // back. Row 0 lies outside the frame, so it starts white.
    SetROP2(c.dc, R2_XORPEN);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 20, 0);
    EXPECT_EQ(c.at(5, 0), kBlack);   // white xor white
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 20, 0);
    EXPECT_EQ(c.at(5, 0), kWhite);
}

TEST(GdiDraw, ClipAndRegionFills) {
    GdiCanvas c(20, 20);
    IntersectClipRect(c.dc, 5, 0, 10, 20);
    MoveToEx(c.dc, 0, 3, nullptr);
    LineTo(c.dc, 20, 3);
    // Lifts the clip, which would cut off the region fills as well.
    SelectClipRgn(c.dc, nullptr);
    expect_box(painted_box(c, 20, 20), {5, 3, 10, 4});
    HRGN a = CreateRectRgn(0, 10, 4, 14), b = CreateRectRgn(2, 12, 6, 16);
    // The region a may be both source and result. The two 4 by 4 squares share 2 by 2 pixels, so
    // the union has 28.
    CombineRgn(a, a, b, RGN_OR);
    HBRUSH red = CreateSolidBrush(kRed);
    ASSERT_TRUE(FillRgn(c.dc, a, red));
    EXPECT_EQ(c.count(kRed, 20, 20), 16 + 16 - 4);
    EXPECT_FALSE(FillRgn(c.dc, a, nullptr));
    EXPECT_FALSE(FillRgn(c.dc, nullptr, red));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(PaintRgn(c.dc, b));
    // The 5 pixels of the clipped line are still there, plus the 16 of b, which PaintRgn fills
    // with the selected brush.
    EXPECT_EQ(c.count(kBlack, 20, 20), 5 + 16);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(GdiDraw, StyledCosmeticLinesFillGapsWhenOpaque) {
    struct Case { int mode; bool gaps_in_background; };
    const Case cases[] = {{OPAQUE, true}, {TRANSPARENT, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        GdiCanvas c(40, 3);
        HPEN dash = CreatePen(PS_DASH, 0, kBlack);
        SelectObject(c.dc, dash);
        SetBkMode(c.dc, k.mode);
        SetBkColor(c.dc, kRed);
        MoveToEx(c.dc, 0, 1, nullptr);
        LineTo(c.dc, 40, 1);
        int black = c.count(kBlack, 40, 3), red = c.count(kRed, 40, 3);
        EXPECT_GT(black, 10);
        EXPECT_LT(black, 40);
        // The exact dash length is left open; what counts is that dashes and gaps together make up
        // the 40 pixels, or that no gap is coloured.
        EXPECT_EQ(red, k.gaps_in_background ? 40 - black : 0);
        SelectObject(c.dc, GetStockObject(BLACK_PEN));
        DeleteObject(dash);
    }
}

}  // namespace

namespace {

// Extreme coordinates and sizes: every call returns, draws only inside the
// surface, and leaks nothing.
TEST(GdiDrawExtremes, HugeCoordinatesAreHarmless) {
    // The lowest int is written as a subtraction because 0x80000000 does not fit an int.
    const int big = 0x7FFFFFFF, small = -0x7FFFFFFF - 1;
    // Taken before the canvases exist, so the final count covers them and shows whether the brush
    // was given back.
    int live = platform_live_gdi_objects();
    GdiCanvas c(16, 16);
    GdiCanvas src(4, 4);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(c.dc, red);
    const POINT quad[] = {{small, small}, {big, small}, {big, big}, {small, big}};
    Polygon(c.dc, quad, 4);
    Polyline(c.dc, quad, 4);
    MoveToEx(c.dc, small, 3, nullptr);
    LineTo(c.dc, big, 3);
    Rectangle(c.dc, small, small, big, big);
    Ellipse(c.dc, -100000, -100000, 100000, 100000);
    Pie(c.dc, small, small, big, big, 0, 0, 0, 0);
    Ellipse(c.dc, small, small, big, big);
    RoundRect(c.dc, small, small, big, big, big, big);
    Chord(c.dc, small, 0, big, 16, small, small, big, big);
    // small + big is -1, so this target ends left of the surface; the next call puts the source
    // rectangle outside src instead.
    StretchBlt(c.dc, small, small, big, big, src.dc, 0, 0, 4, 4, SRCCOPY);
    StretchBlt(c.dc, 0, 0, 16, 16, src.dc, small, small, big, big, SRCCOPY);
    PatBlt(c.dc, small, small, big, big, PATCOPY);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const uint32_t px[4] = {0xFF0000, 0xFF00, 0xFF, 0};
    // 1 << 20 fits easily, but its square does not fit 32 bits. The results are not checked, only
    // that the calls return.
    for (int v : {big, small, 1 << 20}) {
        StretchDIBits(c.dc, 0, 0, 16, 16, v, v, 2, 2, px, &bi, DIB_RGB_COLORS, SRCCOPY);
        StretchDIBits(c.dc, 0, 0, 16, 16, 0, 0, v, v, px, &bi, DIB_RGB_COLORS, SRCCOPY);
        StretchDIBits(c.dc, v, v, v, v, 0, 0, 2, 2, px, &bi, DIB_RGB_COLORS, SRCCOPY);
        SetDIBitsToDevice(c.dc, 0, 0, 2, 2, v, v, 0, 2, px, &bi, DIB_RGB_COLORS);
        SetDIBitsToDevice(c.dc, v, v, 2, 2, 0, 0, 0, 2, px, &bi, DIB_RGB_COLORS);
    }
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 1, 1, nullptr);
    // Logical 5 now maps to about 5 * 2^31, past the int range.
    SetViewportExtEx(c.dc, big, big, nullptr);
    LineTo(c.dc, 5, 5);
    Rectangle(c.dc, -3, -3, 3, 3);
    SetMapMode(c.dc, MM_TEXT);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    EXPECT_EQ(c.at(0, 0) == CLR_INVALID, false);
    EXPECT_EQ(platform_live_gdi_objects(), live + 4);   // the two canvases
}

}  // namespace

namespace {

TEST(GdiDraw, RoundRectStaysInItsBoxWithCutCorners) {
    GdiCanvas c(30, 30);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(RoundRect(c.dc, 2, 3, 26, 21, 10, 8));
    expect_box(painted_box(c, 30, 30), {2, 3, 26, 21});
    EXPECT_EQ(c.at(2, 3), kWhite);     // corners are rounded off
    EXPECT_EQ(c.at(25, 20), kWhite);
    // The corner ellipse is 10 by 8, so the curves take 5 columns and 4 rows at each corner; x =
    // 14 and y = 12 are clear of them.
    EXPECT_EQ(c.at(14, 3), kBlack);    // straight edges reach the box
    EXPECT_EQ(c.at(2, 12), kBlack);
    EXPECT_EQ(c.at(14, 12), kBlack);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(GdiDraw, InvertRectFlipsEveryBit) {
    GdiCanvas c(6, 6, 32, RGB(0x12, 0x34, 0x56));
    RECT r = {1, 1, 4, 4};
    ASSERT_TRUE(InvertRect(c.dc, &r));
    // Each channel becomes 255 minus itself: 0x12 gives 0xED.
    EXPECT_EQ(c.at(1, 1), RGB(0xED, 0xCB, 0xA9));
    EXPECT_EQ(c.at(4, 4), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(c.count(RGB(0xED, 0xCB, 0xA9), 6, 6), 9);
    EXPECT_FALSE(InvertRect(nullptr, &r));
}

TEST(GdiMapping, OffsetOriginsMoveDrawing) {
    GdiCanvas c(10, 10);
    POINT old;
    OffsetViewportOrgEx(c.dc, 3, 0, &old);
    // Device = logical - window origin + viewport origin: x = 0 - 0 + 3 and y = 0 - (-2) + 0.
    OffsetWindowOrgEx(c.dc, 0, -2, nullptr);   // logical (0, 0) lands on device (3, 2)
    EXPECT_EQ(old.x, 0);
    SetPixel(c.dc, 0, 0, kBlack);
    // Both origins go back to 0 so that the checks below read device pixels.
    SetViewportOrgEx(c.dc, 0, 0, nullptr);
    SetWindowOrgEx(c.dc, 0, 0, nullptr);
    EXPECT_EQ(c.at(3, 2), kBlack);
    EXPECT_EQ(c.count(kBlack, 10, 10), 1);
}

}  // namespace
