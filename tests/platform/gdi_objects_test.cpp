// gdi_objects_test.cpp - handles, object lifetimes, stock objects, pens,
// brushes and regions of the graphics layer.
#include "platform/gdi.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Each family's creator, and a handle of another kind for wrong-kind checks.
struct Family {
    const char* name;
    // Each call makes a fresh object that the caller owns and must delete. The lambdas below
    // capture nothing, so they convert to this plain function pointer.
    HGDIOBJ (*make)();
};

const Family kFamilies[] = {
    {"pen", [] { return (HGDIOBJ)CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }},
    {"brush", [] { return (HGDIOBJ)CreateSolidBrush(RGB(4, 5, 6)); }},
    {"bitmap", [] { return (HGDIOBJ)CreateBitmap(8, 8, 1, 1, nullptr); }},
    {"region", [] { return (HGDIOBJ)CreateRectRgn(0, 0, 4, 4); }},
    {"palette", [] {
         // A single entry fits the one-element array inside LOGPALETTE, so no larger buffer is
         // needed here.
         LOGPALETTE lp = {0x300, 1, {{1, 2, 3, 0}}};
         return (HGDIOBJ)CreatePalette(&lp);
     }},
};

TEST(GdiHandles, FitInPositiveInt32AndSurviveRoundTrip) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        HGDIOBJ h = f.make();
        ASSERT_NE(h, nullptr);
        uintptr_t v = reinterpret_cast<uintptr_t>(h);
        // Handles must stay below 2^31 because callers may keep them in an int. With bit 31 set,
        // 0x80000001 would become a negative int and come back through intptr_t as
        // 0xFFFFFFFF80000001 in a 64-bit process, which is another handle.
        EXPECT_LT(v, 0x80000000u);
        int as_int = (int)v;
        HGDIOBJ back = reinterpret_cast<HGDIOBJ>((intptr_t)as_int);
        EXPECT_NE(GetObjectType(back), 0u);
        // Deleting through the round-tripped value shows that it names the same object, and it
        // also frees that object.
        EXPECT_TRUE(DeleteObject(back));
    }
}

TEST(GdiHandles, StaleNullAndWrongKindFailCleanly) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        HGDIOBJ h = f.make();
        // This is an assert because every check below relies on the handle being stale.
        ASSERT_TRUE(DeleteObject(h));
        // stale: every use fails the way the platform call fails
        EXPECT_FALSE(DeleteObject(h));
        EXPECT_EQ(GetObjectType(h), 0u);
        char buf[64];
        EXPECT_EQ(GetObjectA(h, sizeof buf, buf), 0);
        EXPECT_EQ(SelectObject(dc, h), nullptr);
        // a new object may reuse the slot; the old handle still fails
        HGDIOBJ h2 = f.make();
        // The values must differ even if the slot is reused, so a handle has to carry more than
        // the slot's position.
        EXPECT_NE(h2, h);
        // The stale delete runs while h2 is alive. If it reached the reused slot it would free h2,
        // and the next line would then fail.
        EXPECT_FALSE(DeleteObject(h));
        EXPECT_TRUE(DeleteObject(h2));
    }
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_EQ(GetObjectType(nullptr), 0u);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);
    // garbage values that are no handle at all
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(uintptr_t(0x7FFF1234))));
    // This value needs 40 bits. A lookup that cut it to 32 bits would go on with 0xADBEEF12
    // instead of refusing it.
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(uintptr_t(0xDEADBEEF12))));

    // wrong kind: a brush is no pen, a pen no region, a context no object
    HBRUSH br = CreateSolidBrush(0);
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    RECT box;
    EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(pen), &box), ERROR);
    // RGN_COPY reads just the first source, so the null second source is legal and the error must
    // come from the brush handles.
    EXPECT_EQ(CombineRgn(reinterpret_cast<HRGN>(br), reinterpret_cast<HRGN>(br), nullptr, RGN_COPY), ERROR);
    EXPECT_EQ(GetPaletteEntries(reinterpret_cast<HPALETTE>(pen), 0, 1, nullptr), 0u);
    EXPECT_EQ(CreatePatternBrush(reinterpret_cast<HBITMAP>(br)), nullptr);
    EXPECT_EQ(SelectPalette(dc, reinterpret_cast<HPALETTE>(br), FALSE), nullptr);
    // Contexts are released with DeleteDC, so DeleteObject has to refuse one. The context is still
    // needed by the checks that follow.
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(pen), BITSPIXEL), 0);
    EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(br), 0), CLR_INVALID);
    DeleteObject(br);
    DeleteObject(pen);
    DeleteDC(dc);
    // Context handles go stale like object handles: queries answer 0 and a second DeleteDC fails.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(GdiHandles, DeletedSelectedObjectLivesUntilDeselected) {
    // The count is taken before anything is made, so the checks below are relative and do not
    // depend on what else the process holds.
    int live = platform_live_gdi_objects();
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(9, 8, 7));
    HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // Deleting a selected pen reports success at once, but the object itself is released later,
    // when the context lets go of it.
    EXPECT_TRUE(DeleteObject(pen));
    // the handle is stale for everyone, but the context still holds the pen
    EXPECT_EQ(GetObjectType(pen), 0u);
    // The two extra objects are the context and the pen it still holds.
    EXPECT_EQ(platform_live_gdi_objects(), live + 2);
    // deselecting frees it; SelectObject still names what it replaced
    EXPECT_EQ(SelectObject(dc, old), (HGDIOBJ)pen);
    // Only the context is left over the baseline, so the pen was freed by the deselection and not
    // by DeleteDC.
    EXPECT_EQ(platform_live_gdi_objects(), live + 1);
    DeleteDC(dc);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST(GdiHandles, StockObjectsAreNeverDeleted) {
    const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                         WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                         SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT};
    for (int i : stock) {
        SCOPED_TRACE(i);
        HGDIOBJ h = GetStockObject(i);
        ASSERT_NE(h, nullptr);
        // DeleteObject answers TRUE for a stock object yet leaves it alone. The next two lines
        // prove that by getting the same handle again, still with a valid type.
        EXPECT_TRUE(DeleteObject(h));
        EXPECT_EQ(GetStockObject(i), h);
        EXPECT_NE(GetObjectType(h), 0u);
    }
    EXPECT_EQ(GetStockObject(-1), nullptr);
    // Index 9 is a gap between NULL_PEN (8) and OEM_FIXED_FONT (10), so a plain upper and lower
    // bound check would not be enough to refuse it.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(1000), nullptr);
}

TEST(GdiHandles, StockFontsCarryTheirDescription) {
    struct Case { int index; const char* face; };
    const Case cases[] = {{SYSTEM_FONT, "System"}, {ANSI_VAR_FONT, "MS Sans Serif"},
                          {ANSI_FIXED_FONT, "Courier"}, {DEFAULT_GUI_FONT, "MS Shell Dlg"}};
    for (const Case& c : cases) {
        LOGFONTA lf = {};
        // GetObjectA returns the number of bytes written, so equality means that the whole
        // LOGFONTA was filled in.
        ASSERT_EQ(GetObjectA(GetStockObject(c.index), sizeof lf, &lf), (int)sizeof lf);
        EXPECT_STREQ(lf.lfFaceName, c.face);
        // Only zero is ruled out, since a height may be negative (character height) or positive
        // (cell height).
        EXPECT_NE(lf.lfHeight, 0);
        EXPECT_EQ(GetObjectType(GetStockObject(c.index)), (DWORD)OBJ_FONT);
    }
}

TEST(GdiHandles, InjectedFailureLeavesNothingBehind) {
    int live = platform_live_gdi_objects();
    // each maker with the handles it makes before its own (helpers)
    struct Maker { int helpers; HGDIOBJ (*make)(); };
    // The helpers count tells the loop below how many creations to fail in turn. It must match the
    // handles a lambda makes before its result, or the error check lands on the wrong creation.
    const Maker makers[] = {
        {0, [] { return (HGDIOBJ)CreatePen(PS_DASH, 1, 0); }},
        {0, [] { return (HGDIOBJ)CreateSolidBrush(0); }},
        {0, [] { return (HGDIOBJ)CreateBitmap(16, 16, 1, 32, nullptr); }},
        {0, [] { return (HGDIOBJ)CreateRectRgn(0, 0, 1, 1); }},
        {0, [] { return (HGDIOBJ)CreateCompatibleDC(nullptr); }},
        {0, [] { return (HGDIOBJ)CreateDCA("DISPLAY", nullptr, nullptr, nullptr); }},
        {0, [] {
            LOGBRUSH lb = {BS_SOLID, 0, 0};
            const DWORD d[] = {4, 2};
            return (HGDIOBJ)ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &lb, 2, d);
        }},
        {0, [] {
            LOGPALETTE lp = {0x300, 1, {{1, 2, 3, 0}}};
            return (HGDIOBJ)CreatePalette(&lp);
        }},
        {1, [] {
            // When this first creation fails, screen is null and CreateCompatibleBitmap must pass
            // the failure on by returning null.
            HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
            HBITMAP bm = CreateCompatibleBitmap(screen, 4, 4);
            // The helper goes before the return, so the bitmap is the sole handle that the loop
            // has to free.
            DeleteDC(screen);
            return (HGDIOBJ)bm;
        }},
        {1, [] {
            // Monochrome rows are padded to 16 bits, so each 8-pixel row takes one WORD and uses
            // half of it.
            static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
            HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows);
            HBRUSH br = CreatePatternBrush(bm);
            // The bitmap is deleted whether or not the brush was made. If the second creation
            // fails, this is what keeps the live count level.
            DeleteObject(bm);
            return (HGDIOBJ)br;
        }},
        {0, [] {
            BITMAPINFO bi = {};
            bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = nullptr;
            return (HGDIOBJ)CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        }},
    };
    for (const Maker& m : makers) {
        // With one helper this runs for 1 and 2: first the helper fails, then the object itself.
        // Either way the maker must return null.
        for (int nth = 1; nth <= m.helpers + 1; nth++) {
            // The failure is armed again before every call, so the count starts afresh for each
            // maker.
            platform_fail_nth_handle(nth);
            EXPECT_EQ(m.make(), nullptr) << nth;
            // The error code is checked just for the maker's own creation. After a failed helper,
            // later calls work on a null handle and may set a different error.
            if (nth == m.helpers + 1) {
                EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_ENOUGH_MEMORY);
            }
        }
        // Zero turns the injection off. The same call must then succeed, which shows that the
        // nulls above came from the injection and not from bad arguments.
        platform_fail_nth_handle(0);
        HGDIOBJ h = m.make();
        ASSERT_NE(h, nullptr);
        // CreateCompatibleDC gives OBJ_MEMDC and CreateDCA gives OBJ_DC. Both need DeleteDC, as
        // DeleteObject refuses contexts.
        if (GetObjectType(h) == OBJ_MEMDC || GetObjectType(h) == OBJ_DC)
            DeleteDC((HDC)h);
        else
            DeleteObject(h);
    }
    platform_fail_nth_handle(0);
    // Any object left by a failed or a successful run would show up here as a higher count.
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST(GdiPens, GetObjectAnswersLogpenOrExtlogpen) {
    HPEN pen = CreatePen(PS_DASHDOT, 0, RGB(10, 20, 30));
    LOGPEN lp = {};
    // A null buffer asks for the size needed and copies nothing.
    EXPECT_EQ(GetObjectA(pen, 0, nullptr), (int)sizeof(LOGPEN));
    ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), (int)sizeof lp);
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_DASHDOT);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
    EXPECT_EQ(GetObjectType(pen), (DWORD)OBJ_PEN);
    EXPECT_EQ(GetObjectA(pen, 4, &lp), 0);   // buffer too small
    DeleteObject(pen);

    LOGBRUSH lb = {BS_SOLID, RGB(1, 2, 3), 0};
    const DWORD dashes[] = {6, 2, 1, 2};
    DWORD style = PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER;
    // Four entries give the pattern 6 on, 2 off, 1 on, 2 off. The count argument must match the
    // array length.
    HPEN ext = ExtCreatePen(style, 5, &lb, 4, dashes);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(GetObjectType(ext), (DWORD)OBJ_EXTPEN);
    int n = GetObjectA(ext, 0, nullptr);
    // Four DWORD entries take 16 bytes after the fixed fields. The size may be larger than that
    // sum, because the structure can end in padding.
    ASSERT_GE(n, (int)(offsetof(EXTLOGPEN, elpStyleEntry) + 16));
    std::vector<unsigned char> buf((size_t)n);
    ASSERT_EQ(GetObjectA(ext, n, buf.data()), n);
    EXTLOGPEN e;
    // EXTLOGPEN declares one dash entry, so this copy takes the fixed fields and the first dash.
    // The full list is read from the buffer by offset below.
    std::memcpy(&e, buf.data(), sizeof e);
    EXPECT_EQ(e.elpPenStyle, style);
    EXPECT_EQ(e.elpWidth, 5u);
    EXPECT_EQ(e.elpColor, RGB(1, 2, 3));
    EXPECT_EQ(e.elpNumEntries, 4u);
    DWORD got[4];
    std::memcpy(got, buf.data() + offsetof(EXTLOGPEN, elpStyleEntry), sizeof got);
    EXPECT_EQ(std::vector<DWORD>(got, got + 4), std::vector<DWORD>(dashes, dashes + 4));
    DeleteObject(ext);
}

TEST(GdiPens, ExtCreatePenRefusesWhatThePlatformRefuses) {
    LOGBRUSH solid = {BS_SOLID, 0, 0}, hatched = {BS_HATCHED, 0, HS_CROSS};
    const DWORD one[] = {3}, zeros[] = {0, 0};
    // One array of 17 twos serves both sides of the limit: 16 entries are accepted and 17 are
    // refused.
    DWORD many[17];
    for (DWORD& d : many)
        d = 2;
    struct Case { DWORD style; DWORD width; const LOGBRUSH* lb; DWORD n; const DWORD* dashes; bool ok; };
    const Case cases[] = {
        {PS_COSMETIC | PS_SOLID, 1, &solid, 0, nullptr, true},
        {PS_COSMETIC | PS_ALTERNATE, 1, &solid, 0, nullptr, true},
        {PS_COSMETIC | PS_USERSTYLE, 1, &solid, 1, one, true},
        {PS_COSMETIC | PS_SOLID, 3, &solid, 0, nullptr, false},          // cosmetic is 1 wide
        {PS_COSMETIC | PS_SOLID, 1, &hatched, 0, nullptr, false},        // cosmetic is solid
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 7, &hatched, 0, nullptr, true},
        {PS_GEOMETRIC | PS_ALTERNATE, 7, &solid, 0, nullptr, false},
        {PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 0, nullptr, false},     // no entries
        {PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 2, zeros, false},       // all zero
        {PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 17, many, false},       // more than 16
        {PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 16, many, true},
        {PS_GEOMETRIC | PS_DASH, 2, &solid, 1, one, false},              // entries without USERSTYLE
        {PS_GEOMETRIC | PS_SOLID | 0x300, 2, &solid, 0, nullptr, false}, // unknown cap
        {PS_GEOMETRIC | PS_SOLID | 0x3000, 2, &solid, 0, nullptr, false},// unknown join
        {PS_GEOMETRIC | PS_SOLID, 2, nullptr, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "style=" << c.style << " n=" << c.n);
        HPEN p = ExtCreatePen(c.style, c.width, c.lb, c.n, c.dashes);
        EXPECT_EQ(p != nullptr, c.ok);
        // In the refused cases p is null, and DeleteObject then just returns FALSE.
        DeleteObject(p);
    }
    // CreatePen has no parameter for dash entries, so it cannot make a user-styled pen.
    EXPECT_EQ(CreatePen(PS_USERSTYLE, 1, 0), nullptr);
    EXPECT_EQ(CreatePen(PS_SOLID, -2, 0), nullptr);
    HPEN frame = CreatePen(PS_INSIDEFRAME, 4, 0);
    EXPECT_NE(frame, nullptr);
    DeleteObject(frame);
}

TEST(GdiBrushes, GetObjectAnswersLogbrush) {
    HBITMAP bm = CreateBitmap(8, 8, 1, 1, nullptr);
    struct Case { LOGBRUSH in; bool ok; };
    // HS_DIAGCROSS is 5, the highest hatch, so 6 is the first value out of range. For BS_PATTERN
    // the hatch field carries a bitmap handle, which 12345 is not.
    const Case cases[] = {
        {{BS_SOLID, RGB(1, 2, 3), 0}, true},
        {{BS_NULL, 0, 0}, true},
        {{BS_HATCHED, RGB(4, 5, 6), HS_DIAGCROSS}, true},
        {{BS_HATCHED, 0, 6}, false},
        {{BS_PATTERN, 0, (ULONG_PTR)bm}, true},
        {{BS_PATTERN, 0, 12345}, false},
        {{99, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style=" << c.in.lbStyle);
        HBRUSH b = CreateBrushIndirect(&c.in);
        ASSERT_EQ(b != nullptr, c.ok);
        if (!b)
            continue;
        LOGBRUSH out = {};
        ASSERT_EQ(GetObjectA(b, sizeof out, &out), (int)sizeof out);
        EXPECT_EQ(out.lbStyle, c.in.lbStyle);
        // The colour has a meaning only for solid and hatched brushes, so it is not compared for
        // the others.
        if (c.in.lbStyle == BS_SOLID || c.in.lbStyle == BS_HATCHED) {
            EXPECT_EQ(out.lbColor, c.in.lbColor);
        }
        // For a pattern brush this expects the very bitmap handle that was passed in, which is why
        // bm stays alive until after the loop.
        if (c.in.lbStyle != BS_SOLID && c.in.lbStyle != BS_NULL) {
            EXPECT_EQ(out.lbHatch, c.in.lbHatch);
        }
        DeleteObject(b);
    }
    DeleteObject(bm);
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
}

TEST(GdiRegions, CombineFollowsEachMode) {
    // two overlapping squares: [0,10)x[0,10) and [5,15)x[5,15)
    struct Case { int mode; int area; int complexity; std::vector<POINT> in, out; };
    // Each square covers 100 points and they share 5x5 = 25. That gives 100+100-25 = 175 for OR,
    // 200-50 = 150 for XOR and 100-25 = 75 for DIFF, while COPY takes the first square alone.
    const Case cases[] = {
        {RGN_AND, 25, SIMPLEREGION, {{5, 5}, {9, 9}}, {{4, 4}, {10, 10}}},
        {RGN_OR, 175, COMPLEXREGION, {{0, 0}, {14, 14}, {9, 5}}, {{14, 0}, {0, 14}}},
        {RGN_XOR, 150, COMPLEXREGION, {{0, 0}, {14, 14}}, {{5, 5}, {9, 9}}},
        {RGN_DIFF, 75, COMPLEXREGION, {{0, 0}, {9, 4}, {4, 9}}, {{5, 5}, {12, 12}}},
        {RGN_COPY, 100, SIMPLEREGION, {{0, 0}, {9, 9}}, {{10, 10}}},
    };
    // The corners of b are given in reverse, and it must still act as [5,15)x[5,15). CombineRgn
    // needs an existing destination, so d starts as an empty region.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(15, 15, 5, 5), d = CreateRectRgn(0, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode=" << c.mode);
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.complexity);
        int area = 0;
        // The scan runs from -1 to 15, one step outside the union on every side, so a region that
        // spills over an edge gives too large an area.
        for (int y = -1; y < 16; y++)
            for (int x = -1; x < 16; x++)
                area += PtInRegion(d, x, y) ? 1 : 0;
        EXPECT_EQ(area, c.area);
        for (POINT p : c.in)
            EXPECT_TRUE(PtInRegion(d, p.x, p.y)) << p.x << "," << p.y;
        for (POINT p : c.out)
            EXPECT_FALSE(PtInRegion(d, p.x, p.y)) << p.x << "," << p.y;
    }
    RECT box;
    // The loop ended with RGN_COPY in d, so the union is built again for the box and offset
    // checks.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(GetRgnBox(d, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 15);
    EXPECT_EQ(OffsetRgn(d, 100, 0), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(d, 100, 0));
    // Passing one region as both sources is allowed, and subtracting it from itself leaves
    // nothing.
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    // The modes run from RGN_AND (1) to RGN_COPY (5), so 0 is invalid.
    EXPECT_EQ(CombineRgn(d, a, b, 0), ERROR);
    for (HRGN r : {a, b, d})
        DeleteObject(r);
}

}  // namespace
