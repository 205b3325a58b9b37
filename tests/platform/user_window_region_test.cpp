// user_window_region_test.cpp - window regions: what SetWindowRgn takes
// over and GetWindowRgn answers, and what a region cuts from the composed
// picture, from hit-testing and from injected mouse input.
#include "widget_test_util.h"

#include <gtest/gtest.h>

using namespace widgettest;
using usertest::log;
using usertest::recording_class;

namespace {

struct WindowRegionTest : testing::Test, WidgetFixture {};

// The colour of a pixel of a composed window picture, as 0x00RRGGBB.
uint32_t pixel_of(HBITMAP picture, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return rgb_of(c);
}

HWND stale_window() { return (HWND)(uintptr_t)0x40001234; }

}  // namespace

TEST_F(WindowRegionTest, TheWindowTakesTheRegionOverAndAnswersCopiesOfIt)
{
    int live = platform_live_gdi_objects();
    HWND w = make(recording_class("RegionOwner"), WS_VISIBLE, 0, 0, 100, 50);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(w, copy), ERROR);   // none at first
    RECT box = {};
    EXPECT_EQ(GetWindowRgnBox(w, &box), ERROR);

    struct Case {
        const char* what;
        RECT        a, b;       // the region: a, or a and b
        int         type;
        RECT        box;
        POINT       in, out;    // [window]
    };
    const Case cases[] = {
        {"rectangle", {5, 5, 50, 40}, {}, SIMPLEREGION, {5, 5, 50, 40}, {5, 39}, {50, 20}},
        {"two rectangles", {0, 0, 10, 10}, {20, 20, 30, 30}, COMPLEXREGION, {0, 0, 30, 30}, {25, 25}, {15, 15}},
        {"empty", {}, {}, NULLREGION, {0, 0, 0, 0}, {-1, -1}, {0, 0}},
    };
    HRGN previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HRGN r = CreateRectRgnIndirect(&c.a);
        if (!IsRectEmpty(&c.b)) {
            HRGN b = CreateRectRgnIndirect(&c.b);
            CombineRgn(r, r, b, RGN_OR);
            DeleteObject(b);
        }
        EXPECT_NE(SetWindowRgn(w, r, FALSE), 0);
        EXPECT_EQ(GetObjectType(r), (DWORD)OBJ_REGION);   // held, not copied
        if (previous) {
            EXPECT_EQ(GetObjectType(previous), 0u);        // the one it replaced is deleted
        }
        previous = r;
        EXPECT_EQ(GetWindowRgn(w, copy), c.type);
        EXPECT_EQ(GetRgnBox(copy, &box), c.type);
        EXPECT_TRUE(EqualRect(&box, &c.box));
        EXPECT_EQ(GetWindowRgnBox(w, &box), c.type);
        EXPECT_TRUE(EqualRect(&box, &c.box));
        if (c.in.x >= 0) {
            EXPECT_TRUE(PtInRegion(copy, c.in.x, c.in.y));
        }
        EXPECT_FALSE(PtInRegion(copy, c.out.x, c.out.y));
    }
    // Setting the region it holds keeps it; no region removes it.
    EXPECT_NE(SetWindowRgn(w, previous, FALSE), 0);
    EXPECT_EQ(GetObjectType(previous), (DWORD)OBJ_REGION);
    EXPECT_NE(SetWindowRgn(w, nullptr, FALSE), 0);
    EXPECT_EQ(GetObjectType(previous), 0u);
    EXPECT_EQ(GetWindowRgn(w, copy), ERROR);

    // A caller deleting a region it gave away takes nothing from the
    // window; the window deletes the one it holds when it goes.
    HRGN given = CreateRectRgn(1, 2, 3, 4);
    SetWindowRgn(w, given, FALSE);
    EXPECT_TRUE(DeleteObject(given));
    EXPECT_EQ(GetWindowRgnBox(w, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.bottom, 4);
    HRGN last = CreateRectRgn(0, 0, 8, 8);
    SetWindowRgn(w, last, FALSE);
    DestroyWindow(w);
    EXPECT_EQ(GetObjectType(last), 0u);
    DeleteObject(copy);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST_F(WindowRegionTest, BadArgumentsFailAndLeaveEverythingAsItWas)
{
    HWND w = make(recording_class("RegionBad"), WS_VISIBLE, 0, 0, 100, 50);
    HRGN kept = CreateRectRgn(0, 0, 10, 10);
    SetWindowRgn(w, kept, FALSE);
    HRGN r = CreateRectRgn(0, 0, 5, 5), copy = CreateRectRgn(0, 0, 0, 0);
    RECT box;

    EXPECT_EQ(SetWindowRgn(stale_window(), r, TRUE), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetObjectType(r), (DWORD)OBJ_REGION);   // still the caller's
    EXPECT_EQ(SetWindowRgn(w, (HRGN)GetStockObject(WHITE_BRUSH), FALSE), 0);   // not a region
    EXPECT_EQ(GetWindowRgn(stale_window(), copy), ERROR);
    EXPECT_EQ(GetWindowRgn(w, nullptr), ERROR);
    EXPECT_EQ(GetWindowRgnBox(stale_window(), &box), ERROR);
    EXPECT_EQ(GetWindowRgnBox(w, nullptr), ERROR);
    EXPECT_EQ(ChildWindowFromPoint(stale_window(), POINT{0, 0}), nullptr);

    EXPECT_EQ(GetObjectType(kept), (DWORD)OBJ_REGION);
    EXPECT_EQ(GetWindowRgnBox(w, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10);
    DeleteObject(r);
    DeleteObject(copy);
}

TEST_F(WindowRegionTest, RedrawRepaintsTheWindowAndNoRedrawLeavesItAlone)
{
    HWND w = make(recording_class("RegionRedraw"), WS_VISIBLE, 0, 0, 100, 50);
    UpdateWindow(w);
    RECT update;
    ASSERT_FALSE(GetUpdateRect(w, &update, FALSE));
    SetWindowRgn(w, CreateRectRgn(0, 0, 20, 20), FALSE);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    SetWindowRgn(w, CreateRectRgn(0, 0, 30, 30), TRUE);
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update.right, 100);
    EXPECT_EQ(update.bottom, 50);
    log().clear();
    UpdateWindow(w);
    EXPECT_EQ(usertest::messages_of(w, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

// A parent with a bordered edit and a window holding a child, each cut by
// a region: the edit's frame and the part of the holder (and of its
// child) right of x = 30 show the parent and give the mouse to it.
TEST_F(WindowRegionTest, OutsideItsRegionAWindowShowsAndHitsWhatLiesBeneath)
{
    HWND p = make(recording_class("RegionBack", 0, 0, (HBRUSH)(COLOR_HIGHLIGHT + 1)), WS_VISIBLE, 10, 10, 200, 100);
    HWND edit = control("EDIT", "", WS_BORDER, 1, 10, 10, 60, 30, p);
    HWND holder = make(recording_class("RegionHolder", 0, 0, (HBRUSH)(COLOR_INFOBK + 1)), WS_CHILD | WS_VISIBLE,
                       100, 10, 60, 40, p);
    HWND inner = make(recording_class("RegionInner", 0, 0, (HBRUSH)(COLOR_WINDOWTEXT + 1)), WS_CHILD | WS_VISIBLE,
                      20, 10, 40, 20, holder);
    const uint32_t back = rgb_of(GetSysColor(COLOR_HIGHLIGHT));

    struct Probe {
        const char* what;
        POINT       at;       // [parent client]
        bool        cut;      // outside a region once they are set
        HWND        top;      // the deepest window there without regions
        HWND        child;    // the parent's child there without regions
    };
    const Probe probes[] = {
        {"edit frame", {10, 10}, true, edit, edit},
        {"edit frame, far corner", {69, 39}, true, edit, edit},
        {"edit inside", {40, 25}, false, edit, edit},
        {"holder's child inside", {125, 30}, false, inner, holder},
        {"holder's child outside", {140, 30}, true, inner, holder},
        {"holder outside", {145, 15}, true, holder, holder},
        {"parent", {80, 80}, false, p, p},
    };
    HBITMAP plain = platform_window_picture(p);
    ASSERT_TRUE(plain);
    SetWindowRgn(edit, CreateRectRgn(2, 2, 58, 28), FALSE);
    SetWindowRgn(holder, CreateRectRgn(0, 0, 30, 40), FALSE);
    HBITMAP cut = platform_window_picture(p);
    ASSERT_TRUE(cut);
    for (const Probe& pr : probes) {
        SCOPED_TRACE(pr.what);
        uint32_t before = pixel_of(plain, pr.at.x, pr.at.y), after = pixel_of(cut, pr.at.x, pr.at.y);
        EXPECT_EQ(before == back, pr.top == p);
        EXPECT_EQ(after, pr.cut ? back : before);
        POINT screen = {pr.at.x + 10, pr.at.y + 10};
        EXPECT_EQ(WindowFromPoint(screen), pr.cut ? p : pr.top);
        EXPECT_EQ(ChildWindowFromPoint(p, pr.at), pr.cut ? p : pr.child);
    }
    DeleteObject(plain);
    DeleteObject(cut);
    // outside its own region there is no window to find a child in
    EXPECT_EQ(ChildWindowFromPoint(holder, POINT{45, 5}), nullptr);
    EXPECT_EQ(ChildWindowFromPoint(holder, POINT{25, 20}), inner);

    // A click the holder's region leaves out goes to the parent, in its
    // coordinates; one inside stays; a capture takes either.
    struct Click {
        const char* what;
        POINT       at;       // [inner client]
        bool        capture;
        HWND        to;
        POINT       got;      // [receiver's client]
    };
    const Click clicks[] = {
        {"outside", {20, 10}, false, p, {140, 30}},
        {"inside", {2, 2}, false, inner, {2, 2}},
        {"outside, captured", {20, 10}, true, inner, {20, 10}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        if (c.capture)
            SetCapture(inner);
        log().clear();
        ASSERT_TRUE(platform_inject_mouse(inner, WM_LBUTTONDOWN, c.at.x, c.at.y, 0, PLATFORM_INJECT_SEND));
        platform_inject_mouse(inner, WM_LBUTTONUP, c.at.x, c.at.y, 0, PLATFORM_INJECT_SEND);
        ReleaseCapture();
        const usertest::Received* down = nullptr;
        for (const usertest::Received& r : log())
            if (r.msg == WM_LBUTTONDOWN)
                down = &r;
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->wnd, c.to);
        EXPECT_EQ((SHORT)LOWORD(down->lp), c.got.x);
        EXPECT_EQ((SHORT)HIWORD(down->lp), c.got.y);
    }
    // An empty region on the parent, far from other windows: nothing lies
    // beneath, so the click goes nowhere.
    SetWindowPos(p, nullptr, 30000, 30000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowRgn(p, CreateRectRgn(0, 0, 0, 0), FALSE);
    EXPECT_EQ(WindowFromPoint(POINT{30122, 30022}), nullptr);
    EXPECT_FALSE(platform_inject_mouse(inner, WM_LBUTTONDOWN, 2, 2, 0, PLATFORM_INJECT_SEND));
}
