// gdi_dc_test.cpp - device contexts: defaults, selection, SaveDC/RestoreDC,
// device capabilities, map modes and clipping.
#include "platform/gdi.h"

#include <gtest/gtest.h>

namespace {

// Restores the screen setting a test changed.
struct ScreenDepth {
    explicit ScreenDepth(int bpp) { platform_set_screen_depth(bpp); }
    // Sets 32 bits whatever the depth was before, so 32 is the setting that tests without this
    // guard run under.
    ~ScreenDepth() { platform_set_screen_depth(32); }
};

TEST(GdiDc, NewContextsHaveThePlatformDefaults) {
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // The memory context must start with the same attributes as the screen context it was made
    // from; the two differ only in the checks after the loop.
    for (HDC dc : {screen, mem}) {
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
        EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
        EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
        EXPECT_EQ(GetMapMode(dc), MM_TEXT);
        EXPECT_EQ(GetTextAlign(dc), (UINT)(TA_LEFT | TA_TOP | TA_NOUPDATECP));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    }
    EXPECT_EQ(GetObjectType(screen), (DWORD)OBJ_DC);
    EXPECT_EQ(GetObjectType(mem), (DWORD)OBJ_MEMDC);
    // a memory context starts with a 1x1 monochrome bitmap
    BITMAP bm = {};
    // The result is the number of bytes written, so a stale or wrong handle fails here before bm
    // is read.
    ASSERT_EQ(GetObjectA(GetCurrentObject(mem, OBJ_BITMAP), sizeof bm, &bm), (int)sizeof bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(CreateDCA("NOSUCHDRIVER", nullptr, nullptr, nullptr), nullptr);
    DeleteDC(mem);
    DeleteDC(screen);
}

TEST(GdiDc, BitmapIsSelectedIntoOneMemoryContextAtATime) {
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(a, bm);
    EXPECT_NE(old, nullptr);
    // The bitmap is still in a, so b refuses it with null and keeps its own.
    EXPECT_EQ(SelectObject(b, bm), nullptr);
    // Selecting the old bitmap back hands out bm, which frees it for b on the next line.
    EXPECT_EQ(SelectObject(a, old), (HGDIOBJ)bm);
    EXPECT_NE(SelectObject(b, bm), nullptr);
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(SelectObject(screen, bm), nullptr);   // only memory contexts take bitmaps
    DeleteDC(screen);
    DeleteDC(a);
    DeleteDC(b);
    // Works only after b, which held the bitmap, is gone.
    EXPECT_TRUE(DeleteObject(bm));
}

TEST(GdiDc, RestoreDcBringsBackAttributesObjectsAndClip) {
    // Counted before the first object is created; the last line compares against it, so whatever
    // the test creates must be deleted by then.
    int live = platform_live_gdi_objects();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(64, 64, 1, 32, nullptr);
    SelectObject(dc, bm);
    HPEN pen1 = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, pen1);
    SetTextColor(dc, RGB(1, 2, 3));
    IntersectClipRect(dc, 0, 0, 32, 32);
    // The result is the depth of the saved stack, which serves later as an absolute level for
    // RestoreDC.
    int level1 = SaveDC(dc);
    EXPECT_EQ(level1, 1);

    HPEN pen2 = CreatePen(PS_DASH, 1, RGB(0, 255, 0));
    SelectObject(dc, pen2);
    // The pen is no longer current, but the saved level still refers to it, so the object must
    // outlive its handle.
    DeleteObject(pen1);   // still saved in level 1
    SetTextColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, TRANSPARENT);
    SetMapMode(dc, MM_ANISOTROPIC);
    // Window extent 10 over viewport extent 20 makes one logical unit two device pixels.
    SetWindowExtEx(dc, 10, 10, nullptr);
    SetViewportExtEx(dc, 20, 20, nullptr);
    SetViewportOrgEx(dc, 3, 4, nullptr);
    MoveToEx(dc, 7, 8, nullptr);
    SetBrushOrgEx(dc, 2, 2, nullptr);
    SetROP2(dc, R2_XORPEN);
    SetPolyFillMode(dc, WINDING);
    // In device units this runs from 0 * 2 + 3 = 3 to 4 * 2 + 3 = 11 across and from 4 to 12 down,
    // all inside the 32 x 32 clip already set.
    IntersectClipRect(dc, 0, 0, 4, 4);
    int level2 = SaveDC(dc);
    EXPECT_EQ(level2, 2);
    // Made after the second save, so the restore below must drop it.
    SetTextColor(dc, RGB(7, 8, 9));

    // relative restore: the latest level
    ASSERT_TRUE(RestoreDC(dc, -1));
    // The colour current at the second save, which shows that only one level was taken off.
    EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // clip is [0, 11)x[0, 12) device ([0,8)x[0,8) device from level 1 ... in logical units)
    ASSERT_TRUE(RestoreDC(dc, level1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
    POINT p;
    GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p.x, 0);
    GetBrushOrgEx(dc, &p);
    EXPECT_EQ(p.x, 0);
    GetViewportOrgEx(dc, &p);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The 32 x 32 clip from before the first save. MM_TEXT is back, so logical and device units
    // agree here.
    EXPECT_EQ(box.right, 32);
    EXPECT_EQ(box.bottom, 32);
    // the pen deleted while saved is back in the context
    LOGPEN lp = {};
    EXPECT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_PEN), sizeof lp, &lp), 0);   // its handle is stale
    // The old handle value still comes back although it names nothing. This also takes the deleted
    // pen out of its last place of use, so it no longer counts as live at the end.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), (HGDIOBJ)pen1);
    // nothing left to restore; bad levels fail
    EXPECT_FALSE(RestoreDC(dc, -1));
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, 0));
    // The stack is empty again, so numbering starts over at 1.
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_FALSE(RestoreDC(dc, 2));
    // One level is saved, and -2 asks for the one below it.
    EXPECT_FALSE(RestoreDC(dc, -2));
    DeleteObject(pen2);
    DeleteDC(dc);
    // The bitmap stayed selected to the end, so the context is deleted first.
    DeleteObject(bm);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST(GdiDc, DeviceCapsFollowTheScreenSetting) {
    struct Case { int depth; int bits; int raster_palette; int numcolors; int sizepalette; int reserved; };
    // Only the 8 bit screen has a palette, with 256 entries of which 20 are reserved. At 32 bits
    // the number of colours does not fit the field's meaning and is given as -1.
    const Case cases[] = {
        {32, 32, 0, -1, 0, 0},
        {8, 8, RC_PALETTE, 20, 256, 20},
        {1, 1, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // Comes before the contexts so that they are created at this depth, and is destroyed at
        // the end of each round, after they are deleted.
        ScreenDepth setting(c.depth);
        HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        HDC mem = CreateCompatibleDC(screen);
        for (HDC dc : {screen, mem}) {
            EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
            // The memory context answers for its device and not for the 1 x 1 monochrome bitmap
            // selected in it.
            EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
            EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
            // Only the palette bit is compared, as the other capability bits are not part of this
            // case.
            EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, c.raster_palette);
            EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT);
            EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.numcolors);
            EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.sizepalette);
            EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), c.reserved);
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
            EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
            EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1024);
        }
        // a compatible bitmap of the screen has the screen's depth
        HBITMAP bm = CreateCompatibleBitmap(screen, 10, 10);
        BITMAP info = {};
        GetObjectA(bm, sizeof info, &info);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        DeleteObject(bm);
        DeleteDC(mem);
        DeleteDC(screen);
    }
}

TEST(GdiDc, CompatibleBitmapSizesFailCleanly) {
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    // The screen context is already counted, so the refused calls alone could change the number.
    int live = platform_live_gdi_objects();
    // A zero or negative side, one side that is too long, and a pair whose product is the problem:
    // 30000 x 30000 at 4 bytes is 3.6 billion bytes, more than a signed 32 bit size can hold.
    const SIZE bad[] = {{0, 10}, {10, 0}, {-5, 5}, {100000, 10}, {30000, 30000}};
    for (SIZE s : bad)
        EXPECT_EQ(CreateCompatibleBitmap(screen, s.cx, s.cy), nullptr) << s.cx << "x" << s.cy;
    EXPECT_EQ(CreateBitmap(0, 0, 1, 1, nullptr), nullptr);
    // Two planes are refused; depth has to come from the bits per pixel.
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    EXPECT_EQ(platform_live_gdi_objects(), live);
    // a fresh memory context is monochrome: so are bitmaps compatible with it
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP mono = CreateCompatibleBitmap(mem, 8, 8);
    BITMAP info = {};
    GetObjectA(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Eight pixels need one byte, and rows are rounded up to 16 bits.
    EXPECT_EQ(info.bmWidthBytes, 2);
    DeleteObject(mono);
    DeleteDC(mem);
    DeleteDC(screen);
}

TEST(GdiMapping, ModesConvertBothWays) {
    struct Case {
        const char* name;
        int mode;
        POINT worg, wext, vorg, vext;   // ext as POINT for brevity; unused for fixed modes
        POINT lp, dp;
    };
    // Each point is ((lp - worg) * vext / wext) + vorg. For aniso, (300 - 100) * 100 / 200 = 100;
    // for aniso-flip, 7 * -10 / 10 + 50 = 43. In the fixed modes one inch is 96 pixels and y
    // points up, so 1000 and -2000 thousandths give 96 and 192. The isotropic viewport of 400 x
    // 200 shrinks to 200 x 200 to keep units square, a factor of 2. All values divide evenly, so
    // the way back is exact.
    const Case cases[] = {
        {"text", MM_TEXT, {0, 0}, {1, 1}, {10, 20}, {1, 1}, {5, 5}, {15, 25}},
        {"text-worg", MM_TEXT, {-3, 4}, {1, 1}, {0, 0}, {1, 1}, {0, 0}, {3, -4}},
        {"aniso", MM_ANISOTROPIC, {100, 100}, {200, 100}, {0, 0}, {100, 200}, {300, 150}, {100, 100}},
        {"aniso-flip", MM_ANISOTROPIC, {0, 0}, {10, 10}, {50, 50}, {10, -10}, {7, 7}, {57, 43}},
        {"hienglish", MM_HIENGLISH, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, -2000}, {96, 192}},
        {"himetric", MM_HIMETRIC, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {2540, 2540}, {96, -96}},
        {"loenglish", MM_LOENGLISH, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 0}, {48, 0}},
        {"twips", MM_TWIPS, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1440, 0}, {96, 0}},
        {"iso", MM_ISOTROPIC, {0, 0}, {100, 100}, {0, 0}, {400, 200}, {100, 100}, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDC dc = CreateCompatibleDC(nullptr);
        // The mode comes first, because it decides whether extents can be set at all.
        SetMapMode(dc, c.mode);
        SetWindowOrgEx(dc, c.worg.x, c.worg.y, nullptr);
        SetViewportOrgEx(dc, c.vorg.x, c.vorg.y, nullptr);
        if (c.mode == MM_ANISOTROPIC || c.mode == MM_ISOTROPIC) {
            // The window comes before the viewport, since MM_ISOTROPIC fits the viewport to the
            // window's proportions.
            SetWindowExtEx(dc, c.wext.x, c.wext.y, nullptr);
            SetViewportExtEx(dc, c.vext.x, c.vext.y, nullptr);
        }
        POINT p = c.lp;
        ASSERT_TRUE(LPtoDP(dc, &p, 1));
        EXPECT_EQ(p.x, c.dp.x);
        EXPECT_EQ(p.y, c.dp.y);
        // p now holds the device point, so this converts the result of the first call back and
        // must give lp again.
        ASSERT_TRUE(DPtoLP(dc, &p, 1));
        EXPECT_EQ(p.x, c.lp.x);
        EXPECT_EQ(p.y, c.lp.y);
        DeleteDC(dc);
    }
}

TEST(GdiMapping, ExtentsChangeOnlyInScalableModes) {
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE s;
    // The call reports success although the extent stays 1, so the result does not tell whether it
    // took effect.
    EXPECT_TRUE(SetWindowExtEx(dc, 50, 50, nullptr));   // ignored under MM_TEXT
    GetWindowExtEx(dc, &s);
    EXPECT_EQ(s.cx, 1);
    SetMapMode(dc, MM_ANISOTROPIC);
    EXPECT_FALSE(SetWindowExtEx(dc, 0, 5, nullptr));    // zero extent refused
    EXPECT_TRUE(SetWindowExtEx(dc, 50, 60, &s));
    // s received the extent in force before the call, and 1 shows that the refused call changed
    // nothing.
    EXPECT_EQ(s.cx, 1);
    GetWindowExtEx(dc, &s);
    EXPECT_EQ(s.cy, 60);
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
    GetWindowExtEx(dc, &s);
    // Returning to MM_TEXT discards the extent of 50.
    EXPECT_EQ(s.cx, 1);
    EXPECT_EQ(SetMapMode(dc, 99), 0);
    EXPECT_FALSE(LPtoDP(dc, nullptr, 2));
    DeleteDC(dc);
}

TEST(GdiClip, ClipOperationsAndVisibility) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(100, 100, 1, 32, nullptr);
    SelectObject(dc, bm);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 100);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // 0 means that no clip has been set, though GetClipBox already reports the bitmap's own 100 x
    // 100 area.
    EXPECT_EQ(GetClipRgn(dc, probe), 0);

    EXPECT_EQ(IntersectClipRect(dc, 10, 10, 60, 60), SIMPLEREGION);
    // The square from 10 to 60 now has a hole from 20 to 30, so it is no longer a single
    // rectangle.
    EXPECT_EQ(ExcludeClipRect(dc, 20, 20, 30, 30), COMPLEXREGION);
    struct Probe { RECT r; BOOL visible; };
    const Probe probes[] = {
        {{0, 0, 10, 10}, FALSE},    // right/bottom exclusive: touches only
        {{0, 0, 11, 11}, TRUE},
        {{21, 21, 29, 29}, FALSE},  // inside the hole
        {{25, 25, 35, 35}, TRUE},
        {{60, 60, 70, 70}, FALSE},
    };
    // A rectangle counts as visible as soon as any part of it is inside the clip, so the one at
    // (25, 25) passes though it starts in the hole.
    for (const Probe& p : probes)
        EXPECT_EQ(RectVisible(dc, &p.r), p.visible) << p.r.left << "," << p.r.top;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    // The box spans the outer bounds and does not show the hole.
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 60);
    EXPECT_EQ(GetClipRgn(dc, probe), 1);
    EXPECT_TRUE(PtInRegion(probe, 10, 10));
    EXPECT_FALSE(PtInRegion(probe, 25, 25));

    // the clip lives in device units: a later mapping does not move it
    SetViewportOrgEx(dc, 5, 5, nullptr);
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    // The edge is still at device 10, read through the new origin as 10 - 5.
    EXPECT_EQ(box.left, 5);
    HRGN r = CreateRectRgn(90, 90, 200, 200);
    // A region is taken in device units whatever the mapping, and it replaces the earlier clip
    // rather than cutting it down.
    EXPECT_EQ(SelectClipRgn(dc, r), SIMPLEREGION);
    EXPECT_TRUE(PtVisible(dc, 85, 85));      // device (90, 90)
    // 84 + 5 is device 89, one pixel left of the region.
    EXPECT_FALSE(PtVisible(dc, 84, 85));
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(dc, probe), 0);
    // In device units this begins at 205, past the edge of the 100 pixel bitmap, so nothing is
    // left.
    EXPECT_EQ(IntersectClipRect(dc, 200, 200, 300, 300), NULLREGION);
    DeleteObject(r);
    DeleteObject(probe);
    DeleteDC(dc);
    DeleteObject(bm);
}

TEST(GdiDc, AttributeSettersRefuseBadValues) {
    HDC dc = CreateCompatibleDC(nullptr);
    struct Case { const char* name; int (*set)(HDC, int); int bad; int good; };
    // Each bad value lies just outside its setter's range, such as 17 for raster modes that run
    // from 1 to 16.
    const Case cases[] = {
        {"bkmode", SetBkMode, 3, TRANSPARENT},
        {"rop2", SetROP2, 17, R2_XORPEN},
        {"fill", SetPolyFillMode, 0, WINDING},
        {"stretch", SetStretchBltMode, 5, COLORONCOLOR},
        {"arc", SetArcDirection, 3, AD_CLOCKWISE},
        {"graphics", SetGraphicsMode, 0, GM_ADVANCED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0 can serve as the failure result because it is not a valid value for these settings.
        EXPECT_EQ(c.set(dc, c.bad), 0);
        int old = c.set(dc, c.good);
        EXPECT_NE(old, 0);
        // Putting the old value back returns the one just set, which shows that it was stored, and
        // leaves the context as it was.
        EXPECT_EQ(c.set(dc, old), c.good);
        EXPECT_EQ(c.set(nullptr, c.good), 0);
    }
    // The top byte of a colour says how to read it, and 5 is not a known kind.
    EXPECT_EQ(SetTextColor(dc, 0x05000000), CLR_INVALID);
    // The previous colour is still black, so the refused value was not stored.
    EXPECT_EQ(SetTextColor(dc, PALETTERGB(1, 2, 3)), RGB(0, 0, 0));
    // The palette marker in the top byte is kept and not reduced to a plain RGB value.
    EXPECT_EQ(GetTextColor(dc), PALETTERGB(1, 2, 3));
    DeleteDC(dc);
}

}  // namespace
