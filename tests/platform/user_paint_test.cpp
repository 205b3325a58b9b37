// user_paint_test.cpp - update regions, WM_PAINT, BeginPaint clipping and
// erasing, window contexts drawing on the window's surface.
#include "common/temp_path.h"
#include "user_test_util.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>

using namespace usertest;

namespace {

// Drives the platform's window painting through real windows and checks it from two sides: the
// messages that reach the window procedure and the pixels left on the window's surface. A test
// makes a window, usually pumps once to use up the paint caused by showing it, and then
// invalidates, moves or draws. Some tests install a handler() that answers WM_PAINT, while others
// read the recorded log(). Clearing the log or pumping at the right moment matters, because
// messages left from creation would otherwise be counted. Pixel checks copy the surface into
// Pixels, whose colours compare directly with COLORREF values.
struct UserPaintTest : testing::Test, Fixture {};

// The window's surface as 0x00RRGGBB pixels, top row first.
struct Pixels {
    // Both sizes stay 0 and px stays empty when there was no surface to read, so box_of() and
    // count_of() then find nothing.
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    // Swaps the channel order: the buffer keeps red in bits 16 to 23, while a COLORREF keeps red
    // in its lowest byte. There is no bounds check, so x and y must lie inside w and h.
    COLORREF at(int x, int y) const
    {
        uint32_t v = px[(size_t)y * w + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Bounding box of the pixels of one colour; empty when none.
    RECT box_of(COLORREF c) const
    {
        // The box starts inside out, so the first match sets all four sides. Right and bottom are
        // exclusive: a match at x = 19 gives right = 20. Since a match makes right at least 1,
        // right == 0 at the end means that no pixel matched.
        RECT r = {w, h, 0, 0};
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (at(x, y) == c) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r.right ? r : RECT{0, 0, 0, 0};
    }
    int count_of(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                n += at(x, y) == c;
        return n;
    }
};

// Copies the surface through GetDIBits, which converts it to 32 bits whatever its own depth. The
// bitmap still belongs to the window, so it is not deleted here. The copy is a snapshot: drawing
// done later needs another call.
Pixels surface_pixels(HWND wnd)
{
    Pixels p;
    HBITMAP bm = platform_window_surface(wnd);
    BITMAP info = {};
    if (!bm || !GetObjectA(bm, sizeof info, &info))
        return p;
    p.w = info.bmWidth;
    p.h = info.bmHeight;
    p.px.assign((size_t)p.w * p.h, 0);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.w;
    bi.bmiHeader.biHeight = -p.h;   // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    // GetDIBits wants some device context for the conversion, and the screen's will do because the
    // bitmap is not selected into it.
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bm, 0, (UINT)p.h, p.px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return p;
}

// Fills r with its right and bottom edges excluded, as FillRect does, so {10, 5, 20, 15} covers 10
// by 10 pixels. The brush is deleted at once, which keeps the count of live GDI objects unchanged.
void fill(HDC dc, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

bool same_rect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string str(const RECT& r)
{
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

// The four numbers go through the variable arguments because the commas between them would
// otherwise split them into separate macro parameters. The first argument is evaluated again for
// the message when the check fails, so it should have no side effects.
#define EXPECT_RECT(a, ...) EXPECT_TRUE(same_rect(a, RECT{__VA_ARGS__})) << str(a)

const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 128, 0);

}  // namespace

TEST_F(UserPaintTest, OnePaintPerInvalidationCoveringTheUnion)
{
    const char* cls = recording_class("UserPaintUnion");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 100, 80);
    pump();   // the paint of being shown
    std::vector<RECT> painted;
    // Installed after the first pump, so the paint of being shown is not recorded in painted.
    handler() = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        painted.push_back(ps.rcPaint);
        EndPaint(wnd, &ps);
        return true;
    };
    RECT a = {10, 10, 20, 20}, b = {30, 5, 40, 15}, outside = {90, 70, 200, 200};
    // The expected union takes the smallest left and top and the largest right and bottom: left 10
    // from a, top 5 from b, and 100 by 80 from the third rectangle once it is cut to the client
    // area.
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    InvalidateRect(w, &outside, FALSE);   // clipped to the client area
    RECT upd;
    EXPECT_TRUE(GetUpdateRect(w, &upd, FALSE));
    EXPECT_RECT(upd, 10, 5, 100, 80);
    EXPECT_TRUE(painted.empty());   // nothing until the queue is read
    pump();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_RECT(painted[0], 10, 5, 100, 80);
    pump();
    EXPECT_EQ(painted.size(), 1u);   // validated: no second paint
    EXPECT_FALSE(GetUpdateRect(w, &upd, FALSE));
    EXPECT_RECT(upd, 0, 0, 0, 0);
}

TEST_F(UserPaintTest, PaintComesAfterPostedMessages)
{
    const char* cls = recording_class("UserPaintOrder");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 30, 30);
    PostMessageA(w, WM_USER, 0, 0);
    // Showing the window made its paint due before WM_USER was posted. Clearing here drops the
    // creation messages but leaves both of these pending.
    log().clear();
    pump();
    // WM_PAINT is produced from the update region when no posted message is waiting, so the later
    // WM_USER still arrives first.
    EXPECT_EQ(messages_of(w, {WM_USER, WM_PAINT}), (std::vector<UINT>{WM_USER, WM_PAINT}));
}

TEST_F(UserPaintTest, UpdateWindowPaintsNowAndOnlyWhenNeeded)
{
    const char* cls = recording_class("UserPaintUpdate");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 30, 30);
    log().clear();
    EXPECT_TRUE(UpdateWindow(w));
    EXPECT_EQ(messages_of(w, {WM_PAINT}).size(), 1u);   // synchronously, from being shown
    log().clear();
    UpdateWindow(w);
    EXPECT_TRUE(messages_of(w, {WM_PAINT}).empty());
    // A null rectangle stands for the whole client area, which makes a paint due again after the
    // empty second call.
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
    EXPECT_EQ(messages_of(w, {WM_PAINT}).size(), 1u);
    MSG m;
    // The synchronous paint must also have emptied the update region, or a WM_PAINT would still be
    // found here.
    EXPECT_FALSE(PeekMessageA(&m, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(UserPaintTest, HiddenWindowsWaitUntilShown)
{
    const char* cls = recording_class("UserPaintHidden");
    HWND w = make(cls, 0, 0, 0, 30, 30);
    InvalidateRect(w, nullptr, TRUE);
    log().clear();
    // Neither the queue nor a direct UpdateWindow may paint while the window is hidden, yet the
    // invalidation must not stop the paint that follows showing it.
    pump();
    UpdateWindow(w);
    EXPECT_TRUE(messages_of(w, {WM_PAINT}).empty());
    ShowWindow(w, SW_SHOW);
    pump();
    // The erase comes second because BeginPaint sends WM_ERASEBKGND while WM_PAINT is already
    // being handled.
    EXPECT_EQ(messages_of(w, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(UserPaintTest, WindowContextDrawsOnTheSurface)
{
    const char* cls = recording_class("UserPaintDraw");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 64, 48);
    // Uses up the first paint, so that nothing queued can draw over the fills made below outside
    // WM_PAINT.
    pump();
    HDC dc = GetDC(w);
    ASSERT_TRUE(dc);
    EXPECT_EQ(WindowFromDC(dc), w);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_RECT(box, 0, 0, 64, 48);
    fill(dc, RECT{10, 5, 20, 15}, red);
    fill(dc, RECT{60, 40, 100, 100}, blue);   // runs off the client area
    EXPECT_EQ(ReleaseDC(w, dc), 1);
    Pixels p = surface_pixels(w);
    ASSERT_EQ(p.w, 64);
    ASSERT_EQ(p.h, 48);
    EXPECT_RECT(p.box_of(red), 10, 5, 20, 15);
    EXPECT_EQ(p.count_of(red), 100);
    // Of the blue rectangle, only the 4 by 8 corner inside the 64 by 48 client area may reach the
    // surface.
    EXPECT_RECT(p.box_of(blue), 60, 40, 64, 48);
    // After ReleaseDC the handle is used only to show that it no longer leads to a window.
    EXPECT_FALSE(IsWindow(WindowFromDC(dc)));
}

TEST_F(UserPaintTest, BeginPaintClipsToTheUpdateRegion)
{
    const char* cls = recording_class("UserPaintClip");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 50, 50);
    pump();
    RECT box = {};
    int clip_kind = ERROR;
    handler() = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        clip_kind = GetClipBox(dc, &box);
        // The fill deliberately covers the whole client area, so any limit on the result comes
        // from the clip region that BeginPaint set.
        fill(dc, RECT{0, 0, 50, 50}, red);   // only the update region changes
        EndPaint(wnd, &ps);
        return true;
    };
    RECT a = {0, 0, 10, 10}, b = {20, 20, 30, 25};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    UpdateWindow(w);
    // Two separate rectangles cannot be one, hence COMPLEXREGION, while the clip box is their
    // bounding box {0, 0, 30, 25}.
    EXPECT_EQ(clip_kind, COMPLEXREGION);
    EXPECT_RECT(box, 0, 0, 30, 25);
    Pixels p = surface_pixels(w);
    // 10 by 10 pixels from a and 10 by 5 from b. The point (15, 15) checked below lies inside the
    // bounding box but in neither rectangle, so clipping to the box alone would fail there.
    EXPECT_EQ(p.count_of(red), 100 + 50);
    EXPECT_EQ(p.at(0, 0), red);
    EXPECT_EQ(p.at(25, 22), red);
    EXPECT_NE(p.at(15, 15), red);
}

TEST_F(UserPaintTest, EraseUsesTheClassBrushAndReportsIt)
{
    HBRUSH brush = CreateSolidBrush(green);
    const char* with = recording_class("UserPaintBrush", 0, 0, brush);
    const char* without = recording_class("UserPaintNoBrush");
    HWND a = make(with, WS_VISIBLE, 0, 0, 40, 30);
    HWND b = make(without, WS_VISIBLE, 0, 0, 40, 30);
    pump();
    EXPECT_EQ(surface_pixels(a).count_of(green), 40 * 30);   // shown: erased all over
    HDC dc = GetDC(a);
    // Painting all of it blue first means that any green found later must come from a new erase.
    fill(dc, RECT{0, 0, 40, 30}, blue);
    ReleaseDC(a, dc);
    // Starting at -1, which counts as true, lets EXPECT_FALSE(erase_a) fail if the window was
    // never painted.
    BOOL erase_a = -1, erase_b = -1;
    handler() = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        // fErase tells the painter whether the background still has to be erased, so it differs
        // between a window with a class brush and one without.
        BeginPaint(wnd, &ps);
        (wnd == a ? erase_a : erase_b) = ps.fErase;
        EndPaint(wnd, &ps);
        return true;
    };
    RECT part = {5, 5, 15, 10};
    InvalidateRect(a, &part, TRUE);
    InvalidateRect(b, &part, TRUE);
    pump();
    EXPECT_FALSE(erase_a);   // erased by the class brush
    EXPECT_TRUE(erase_b);    // left to the window
    Pixels p = surface_pixels(a);
    EXPECT_RECT(p.box_of(green), 5, 5, 15, 10);
    // without the erase flag the background stays
    InvalidateRect(a, nullptr, FALSE);
    log().clear();
    pump();
    EXPECT_TRUE(messages_of(a, {WM_ERASEBKGND}).empty());
    // The 50 pixels are the 10 by 5 part erased earlier. A further erase would have turned all
    // 1200 green.
    EXPECT_EQ(surface_pixels(a).count_of(green), 50);
    // The window goes first, because its class erases with this brush.
    DestroyWindow(a);
    DeleteObject(brush);
}

TEST_F(UserPaintTest, ValidatingPartsAndRegions)
{
    const char* cls = recording_class("UserPaintValidate");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 40, 40);
    pump();
    InvalidateRect(w, nullptr, FALSE);
    RECT left = {0, 0, 20, 40};
    ValidateRect(w, &left);
    RECT upd;
    GetUpdateRect(w, &upd, FALSE);
    // Taking the left half off the 40 by 40 region leaves one rectangle starting at x = 20.
    // Validating its top ten rows next moves the top to 10, and the rest is still a single
    // rectangle.
    EXPECT_RECT(upd, 20, 0, 40, 40);

    HRGN rgn = CreateRectRgn(20, 0, 40, 10);
    ValidateRgn(w, rgn);
    // GetUpdateRgn fills in an existing region, so an empty one has to be made first.
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(w, got, FALSE), SIMPLEREGION);
    GetRgnBox(got, &upd);
    EXPECT_RECT(upd, 20, 10, 40, 40);

    ValidateRgn(w, nullptr);   // the whole window
    EXPECT_EQ(GetUpdateRgn(w, got, FALSE), NULLREGION);
    InvalidateRgn(w, rgn, FALSE);
    GetUpdateRect(w, &upd, FALSE);
    EXPECT_RECT(upd, 20, 0, 40, 10);
    ValidateRect(w, nullptr);

    DeleteObject(rgn);
    // A bad handle must fail rather than act like a null region, which would mean the whole
    // window. The next check shows that nothing became invalid.
    EXPECT_FALSE(InvalidateRgn(w, rgn, FALSE));   // a deleted region
    EXPECT_FALSE(GetUpdateRect(w, &upd, FALSE));
    DeleteObject(got);
}

TEST_F(UserPaintTest, GrowingInvalidatesTheNewStripsAndKeepsThePicture)
{
    const char* keep = recording_class("UserPaintGrow");
    const char* redraw = recording_class("UserPaintRedraw", CS_HREDRAW | CS_VREDRAW);
    HWND a = make(keep, WS_VISIBLE, 0, 0, 20, 20);
    HWND b = make(redraw, WS_VISIBLE, 0, 0, 20, 20);
    pump();
    HDC dc = GetDC(a);
    fill(dc, RECT{0, 0, 20, 20}, blue);
    ReleaseDC(a, dc);

    // No pump may come between the moves and the checks, since painting would validate the regions
    // being examined.
    MoveWindow(a, 0, 0, 30, 25, TRUE);
    MoveWindow(b, 0, 0, 30, 25, TRUE);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // Growing from 20 by 20 to 30 by 25 uncovers a strip on the right and one below, together an L
    // shape. The points test the right strip, the lower strip and the old area in turn.
    EXPECT_EQ(GetUpdateRgn(a, rgn, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(rgn, 25, 5));
    EXPECT_TRUE(PtInRegion(rgn, 5, 22));
    EXPECT_FALSE(PtInRegion(rgn, 5, 5));
    RECT upd;
    GetUpdateRect(b, &upd, FALSE);
    // With the two redraw class styles a change in size invalidates the whole client area,
    // including the part that was already there.
    EXPECT_RECT(upd, 0, 0, 30, 25);
    DeleteObject(rgn);

    Pixels p = surface_pixels(a);
    EXPECT_EQ(p.w, 30);
    EXPECT_EQ(p.h, 25);
    // The old picture is carried over to the larger surface at the same origin.
    EXPECT_RECT(p.box_of(blue), 0, 0, 20, 20);
}

TEST_F(UserPaintTest, PrintClientCarriesTheContextAndDefaultDrawsNothing)
{
    const char* cls = recording_class("UserPaintPrint");
    HWND w = make(cls, 0, 0, 0, 20, 20);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 20, 20);
    HGDIOBJ old = SelectObject(mem, bm);
    fill(mem, RECT{0, 0, 20, 20}, blue);
    // Drops the creation messages, so that the single entry expected below is the WM_PRINTCLIENT
    // itself.
    log().clear();
    EXPECT_EQ(SendMessageA(w, WM_PRINTCLIENT, (WPARAM)mem, 0), 0);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ((HDC)log()[0].wp, mem);
    EXPECT_EQ(GetPixel(mem, 10, 10), blue);
    EXPECT_EQ(WindowFromDC(mem), nullptr);
    EXPECT_EQ(WindowFromDC(screen), nullptr);
    // The bitmap must leave the context before it is deleted, as a bitmap still selected cannot
    // be.
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST_F(UserPaintTest, ContextsLeftOpenAreFreedWithTheWindow)
{
    const char* cls = recording_class("UserPaintLeak");
    // Counted after the class is registered and before the window exists, so the final comparison
    // covers just what the window and its contexts allocate.
    int before = platform_live_gdi_objects();
    HWND w = CreateWindowExA(0, cls, "", WS_VISIBLE, 0, 0, 30, 30, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(w);
    HDC other = GetDC(w);
    // The refused release leaves this context open as well, so destroying the window has two of
    // them to free.
    EXPECT_EQ(ReleaseDC(nullptr, other), 0);   // not the screen's, not that window's
    DestroyWindow(w);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);   // stale now
    EXPECT_EQ(ReleaseDC(w, dc), 0);
    EXPECT_EQ(platform_live_gdi_objects(), before);
}

TEST_F(UserPaintTest, SurfaceFollowsTheScreenDepth)
{
    const char* cls = recording_class("UserPaintDepth");
    platform_set_screen_depth(8);
    HWND w8 = make(cls, 0, 0, 0, 16, 8);
    // The depth goes back to 32 before the assertion, since a failing ASSERT leaves the test and
    // would keep 8 for those that follow. It also shows that the window keeps the depth it was
    // made under.
    platform_set_screen_depth(32);
    BITMAP info = {};
    ASSERT_TRUE(GetObjectA(platform_window_surface(w8), sizeof info, &info));
    EXPECT_EQ(info.bmBitsPixel, 8);

}

TEST_F(UserPaintTest, PaintedSurfaceSavesAsPng)
{
    HBRUSH white = (HBRUSH)GetStockObject(WHITE_BRUSH);
    const char* cls = recording_class("UserPaintPng", 0, 0, white);
    // At three bytes a pixel, a row of 33 takes 99 bytes, which is not a multiple of four, so a
    // mistake in row padding would shift the decoded picture.
    HWND w = make(cls, WS_VISIBLE, 0, 0, 33, 17);
    handler() = [](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        fill(dc, RECT{4, 3, 12, 9}, red);
        EndPaint(wnd, &ps);
        return true;
    };
    // Paints at once, so the surface holds the erased background and the red box before it is
    // saved.
    UpdateWindow(w);
    std::string path = test_temp_path("user_paint_surface.png");
    ASSERT_TRUE(platform_save_bitmap_png(platform_window_surface(w), path.c_str()));
    png_image img = {};
    // libpng's simplified reader requires the version to be set before reading starts. The format
    // is set between the two read calls and asks for three bytes a pixel, whatever the file holds.
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    img.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
    // The pixels are already in memory, so the file can go before the checks that might end the
    // test.
    remove(path.c_str());
    ASSERT_EQ(img.width, 33u);
    ASSERT_EQ(img.height, 17u);
    RECT box = {33, 17, 0, 0};
    int whites = 0;
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 33; x++) {
            const png_byte* p = &rgb[((size_t)y * 33 + x) * 3];
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
            whites += p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
    EXPECT_RECT(box, 4, 3, 12, 9);
    // 561 pixels in all less the 48 red ones leaves 513 white.
    EXPECT_EQ(whites, 33 * 17 - 8 * 6);   // the class brush erased the rest
}

TEST_F(UserPaintTest, WindowTooLargeForASurfaceStillStopsPainting)
{
    const char* cls = recording_class("UserPaintHuge");
    HWND w = make(cls, WS_VISIBLE, 2000000000, -2000000000, 32000, 32000);
    ASSERT_TRUE(w);
    RECT rc;
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, 32767);   // held to what messages can carry
    EXPECT_EQ(rc.top, -32768);
    // The position is held to the signed 16-bit range, but the size of 32000 is kept, so the right
    // edge may lie beyond 32767.
    EXPECT_EQ(rc.right, 32767 + 32000);
    EXPECT_EQ(GetDC(w), nullptr);   // 4 GB of pixels are refused
    // If the region stayed invalid, another WM_PAINT would be produced each time the queue ran
    // empty.
    EXPECT_EQ(pump(), 1);           // one WM_PAINT, validated though nothing could draw
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    MoveWindow(w, 0, 0, 20, 10, TRUE);   // small again: a surface after all
    HDC dc = GetDC(w);
    EXPECT_NE(dc, nullptr);
    ReleaseDC(w, dc);
}

TEST_F(UserPaintTest, ShowingAParentRepaintsItsChildren)
{
    const char* cls = recording_class("UserPaintTree");
    HWND top = make(cls, WS_VISIBLE, 0, 0, 50, 50);
    HWND child = make(cls, WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, top);
    pump();
    ShowWindow(top, SW_HIDE);
    ShowWindow(top, SW_SHOW);
    // Cleared after showing and before pumping, so the counts below hold just the paints that
    // follow from showing the parent again. The child was validated earlier and never hidden
    // itself.
    log().clear();
    pump();
    EXPECT_EQ(messages_of(top, {WM_PAINT}).size(), 1u);
    EXPECT_EQ(messages_of(child, {WM_PAINT}).size(), 1u);
}

TEST_F(UserPaintTest, UpdateRectCanEraseFirstAndNullInvalidatesEveryWindow)
{
    const char* cls = recording_class("UserPaintEraseNow");
    HWND a = make(cls, WS_VISIBLE, 0, 0, 20, 20);
    HWND b = make(cls, WS_VISIBLE, 0, 0, 20, 20);
    pump();
    RECT part = {2, 2, 6, 6};
    InvalidateRect(a, &part, TRUE);
    log().clear();
    RECT upd;
    EXPECT_TRUE(GetUpdateRect(a, &upd, TRUE));
    EXPECT_EQ(messages_of(a, {WM_ERASEBKGND}).size(), 1u);
    // The update region outlasts the erase, so the call still returns TRUE. The log is not cleared
    // in between, which is why a second WM_ERASEBKGND would make the count 2.
    EXPECT_TRUE(GetUpdateRect(a, &upd, TRUE));   // erased once; still to be painted
    EXPECT_EQ(messages_of(a, {WM_ERASEBKGND}).size(), 1u);
    pump();
    // The pump before this left both windows validated, so the update regions found next can come
    // only from the call with a null window.
    EXPECT_TRUE(InvalidateRect(nullptr, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(a, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(b, nullptr, FALSE));
}
