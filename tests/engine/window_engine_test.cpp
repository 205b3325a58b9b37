// The engine window in a headless host: class registration, attaching,
// resizing, painting through the back buffer, host contexts, print
// requests and the notifications the host receives.
#include "common/temp_path.h"
#include "recording_device.h"
#include "resource_test_util.h"

#include "core/graph_ops.h"
#include "core/redraw.h"
#include "engine/qel3d.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace restest;

namespace {

// What the host window was told, copied during the message (the records
// live only that long).
struct HostNote {
    UINT   message;
    // The wParam as received. For RESIZED and PAINTED it is the handle of the chart window; for
    // mouse messages the tests only count the notes and do not read it.
    WPARAM window;
    int    cx, cy;    // RESIZED
    HDC    dc;        // PAINTED
    RECT   changed;   // PAINTED
};
// Shared by every test in the file: host_proc appends, and the fixture's SetUp and first_paint
// empty it. Adding or clearing notes can invalidate a pointer from last_note.
std::vector<HostNote> notes;

// The engine's two notifications are recorded and answered with 0. Mouse messages are recorded too
// but still go on to the default procedure, like everything else.
LRESULT CALLBACK host_proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == QEL3D_MSG_RESIZED) {
        const Qel3dResizedInfo* s = (const Qel3dResizedInfo*)lp;
        notes.push_back({ m, wp, s->cx, s->cy, nullptr, {} });
        return 0;
    }
    if (m == QEL3D_MSG_PAINTED) {
        const Qel3dPaintedInfo* p = (const Qel3dPaintedInfo*)lp;
        notes.push_back({ m, wp, 0, 0, p->dc, p->changed });
        return 0;
    }
    if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST)
        notes.push_back({ m, wp, 0, 0, nullptr, {} });
    return DefWindowProcA(w, m, wp, lp);
}

int count_notes(UINT message)
{
    int n = 0;
    for (const HostNote& note : notes)
        n += note.message == message;
    return n;
}

// Searches from the newest note back and gives null when there is none, so the tests check
// count_notes before they use the result. The pointer leads into notes and is good only until that
// changes.
const HostNote* last_note(UINT message)
{
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        if (it->message == message)
            return &*it;
    return nullptr;
}

bool same_rect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Region rectangles inside a 320 x 200 window, apart from each other and
// from the strip above the legend.
void place_regions(Qel3dGraph* g)
{
    // The header covers y 4 to 28, the graph 36 to 156 and the footer 168 to 192; the graph ends
    // at x 230 and the legend starts at 240. The background probes in
    // SavedSurfaceShowsTheChartBackground sit in these gaps, so moving a region may mean moving a
    // probe.
    g->header.rect = { 10, 4, 300, 24 };
    g->graph_rect = { 10, 36, 220, 120 };
    g->legend_rect = { 240, 100, 70, 56 };
    g->footer.rect = { 10, 168, 300, 24 };
}

// Reads what the window shows, not the back buffer, so comparing it with g->mem_dc tells whether
// the copy to the window took place.
COLORREF surface_pixel(HWND w, int x, int y)
{
    HDC dc = GetDC(w);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
}

// Paints past the engine, which learns nothing of it. A pixel that still has this colour later was
// not touched by a paint. The rectangle is larger than the windows used here and is clipped to
// them.
void fill_surface(HWND w, COLORREF color)
{
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(color);
    RECT all = { 0, 0, 4000, 4000 };
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
}

// A memory context with a bitmap of its own, as a host hands over.
struct MemoryContext {
    HDC     dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    MemoryContext(int width, int height)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        // The bitmap is made from the screen context, not from the new memory context: that one
        // starts with a 1 x 1 monochrome bitmap, and a bitmap compatible with it would be
        // monochrome as well.
        bitmap = CreateCompatibleBitmap(screen, width, height);
        old = SelectObject(dc, bitmap);
        ReleaseDC(nullptr, screen);
    }
    ~MemoryContext()
    {
        // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
        // in first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

class WindowEngine : public testing::Test {
protected:
    void SetUp() override
    {
        // Registers the chart's window class, which the second CreateWindowExA below depends on.
        ASSERT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = host_proc;
        wc.lpszClassName = "WindowEngineHost";
        // The class stays registered after the first test of the fixture, so a later call fails
        // because the name exists. The result is not checked; a missing class would show up as a
        // null host.
        RegisterClassA(&wc);
        host = CreateWindowExA(0, "WindowEngineHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               0, 0, 600, 500, nullptr, nullptr, nullptr, nullptr);
        // A child without a border, so its client area is the full 320 x 200 that the expected
        // rectangles are written for.
        chart = CreateWindowExA(0, "QvVirez3US8", "Pressure", WS_CHILD | WS_VISIBLE, 0, 0, 320,
                                200, host, nullptr, nullptr, nullptr);
        ASSERT_TRUE(host && chart);
        g = Qel3dCreateGraph();
        // Held before attaching, so that the tests decide when a paint happens: setters only
        // collect changes until paint_now().
        Qel3dHoldRepaint(g, 1);
        ASSERT_EQ(Qel3dAttachWindow(g, chart), 1);
        Qel3dSetNotifyWindow(g, host);
        place_regions(g);
        // Creating and attaching may already have sent messages; each test starts counting from
        // zero.
        notes.clear();
    }
    void TearDown() override
    {
        // Destroying the graph takes its attached chart window along, so the graph goes before the
        // host, the chart's parent. A test may already have destroyed the chart itself; the graph
        // outlives that.
        Qel3dDestroyGraph(g);
        DestroyWindow(host);
    }
    // What a host does after a change: invalidate, then paint at once.
    void paint_now(const RECT* area = nullptr)
    {
        // A null area means the whole client area, and FALSE asks for no background erase.
        // UpdateWindow sends WM_PAINT directly instead of queueing it, so the paint is over when
        // this returns.
        InvalidateRect(chart, area, FALSE);
        UpdateWindow(chart);
    }

    // The first picture, drawn whole.
    void first_paint()
    {
        // The recorder lasts only to the end of this function, so a test can set up its own
        // afterwards and see none of these calls. The notes of this paint are dropped for the same
        // reason.
        RecordingDevice warm(g, RecordingDevice::Forward);
        paint_now();
        notes.clear();
    }

    HWND host = nullptr;
    HWND chart = nullptr;
    Qel3dGraph* g = nullptr;
};

}  // namespace

TEST(WindowEngineClass, InitializeTwiceSucceedsWithTheClassStyles) {
    ASSERT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);
    // A second start-up without a Qel3dTerminate in between must count as success, although the
    // class exists already.
    EXPECT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "QvVirez3US8", &wc));
    EXPECT_EQ(wc.style, 0x400Bu);
    // Room for one 64-bit pointer: the window keeps its graph at offset 0, as
    // AttachedWindowNamesTheGraph reads it back.
    EXPECT_EQ(wc.cbWndExtra, 8);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.lpfnWndProc, &graph_window_proc);
    // Message boxes of other tests may be on the list, so only the last one is looked at, and an
    // empty list is fine too.
    EXPECT_TRUE(platform_message_boxes().empty() ||
                platform_message_boxes().back().text != "Cannot Initialize Quendravolix Chart 3D");
}

TEST(WindowEngineClass, TerminateUnregistersAndAStartUpRegistersAgain) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    ASSERT_EQ(Qel3dInitialize(module), 1);
    // One call has to be enough, however many successful start-ups came before; tests in this file
    // initialise without terminating.
    Qel3dTerminate();
    WNDCLASSA wc = {};
    EXPECT_FALSE(GetClassInfoA(module, "QvVirez3US8", &wc));
    EXPECT_EQ(CreateWindowExA(0, "QvVirez3US8", "", 0, 0, 0, 10, 10, nullptr, nullptr, module,
                              nullptr),
              nullptr);
    // Besides proving that a restart works, this leaves the class registered.
    ASSERT_EQ(Qel3dInitialize(module), 1);
    EXPECT_TRUE(GetClassInfoA(module, "QvVirez3US8", &wc));
}

TEST_F(WindowEngine, AttachedWindowNamesTheGraph) {
    // The name comes from the window title given in SetUp; nothing sets NAME itself.
    EXPECT_STREQ((const char*)get_ptr(g, NAME), "Pressure");
    EXPECT_EQ((Qel3dGraph*)GetWindowLongPtrA(chart, 0), g);
}

TEST_F(WindowEngine, ResizeSendsTheNewSizeAndMarksEverything) {
    // The new size differs from 320 x 200 in both directions, so a swapped or stale width or
    // height would show.
    ASSERT_TRUE(MoveWindow(chart, 0, 0, 400, 300, TRUE));
    ASSERT_EQ(count_notes(QEL3D_MSG_RESIZED), 1);
    const HostNote* n = last_note(QEL3D_MSG_RESIZED);
    EXPECT_EQ(n->window, (WPARAM)chart);
    EXPECT_EQ(n->cx, 400);
    EXPECT_EQ(n->cy, 300);
    EXPECT_EQ(get_int(g, WIDTH), 400);
    EXPECT_EQ(get_int(g, HEIGHT), 300);
    // Sent before anything is drawn.
    EXPECT_EQ(count_notes(QEL3D_MSG_PAINTED), 0);
    // The old buffer was made for 320 x 200, so nothing in it can be reused and the next paint has
    // to draw everything.
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);
    EXPECT_EQ(g->back_buffer_valid, 0);
}

TEST_F(WindowEngine, HoldRepaintKeepsChangesUntilThePaint) {
    first_paint();
    RecordingDevice rec(g);
    // With repainting held, the setter may only set the header's flag in g->changed. The recorder
    // proves that no drawing took place, and the paint below then clears the flags.
    Qel3dSetValues(g, HEADER_FOREGROUND_COLOR, 0x0000FF, 0);
    EXPECT_EQ(g->changed & QEL3D_CHANGED_HEADER, QEL3D_CHANGED_HEADER);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    EXPECT_EQ(count_notes(QEL3D_MSG_PAINTED), 0);
    paint_now();
    EXPECT_EQ(g->changed, 0);
    EXPECT_EQ(count_notes(QEL3D_MSG_PAINTED), 1);
}

TEST_F(WindowEngine, HeaderColourChangesOnlyTheHeader) {
    first_paint();
    Qel3dSetValues(g, HEADER_FOREGROUND_COLOR, 0x0000FF, 0);
    RECT area;
    ASSERT_EQ(Qel3dChangedArea(g, &area), 1);
    const Qel3dRect& h = g->header.rect;
    // The erase covers the right and bottom edge as well.
    RECT header = { h.x, h.y, h.x + h.width + 1, h.y + h.height + 1 };
    EXPECT_TRUE(same_rect(area, header)) << area.left << "," << area.top << "," << area.right
                                         << "," << area.bottom;

    RecordingDevice rec(g);
    // Only the changed area is invalidated. A second fill would mean that a region other than the
    // header was erased as well.
    paint_now(&area);
    std::vector<DeviceCall> fills = rec.calls(DevOp::fillrectangle);
    ASSERT_EQ(fills.size(), 1u) << rec.dump();
    // With the header at 10, 4 and 300 x 24 in size, the fill is 301 x 25 and the changed
    // rectangle runs from 10, 4 to 311, 29.
    EXPECT_EQ(fills[0].ints, (std::vector<int>{ h.x, h.y, h.width + 1, h.height + 1 }));
    ASSERT_EQ(count_notes(QEL3D_MSG_PAINTED), 1);
    const HostNote* n = last_note(QEL3D_MSG_PAINTED);
    EXPECT_EQ(n->window, (WPARAM)chart);
    EXPECT_NE(n->dc, nullptr);
    EXPECT_TRUE(same_rect(n->changed, header));
}

TEST_F(WindowEngine, PaintShowsTheBackBufferAndNotifies) {
    RecordingDevice rec(g, RecordingDevice::Forward);
    paint_now();
    ASSERT_EQ(count_notes(QEL3D_MSG_PAINTED), 1);
    EXPECT_EQ(g->back_buffer_valid, 1);
    EXPECT_EQ(g->drawn_once, 1);
    // The window shows exactly what the buffer holds.
    EXPECT_EQ(surface_pixel(chart, 7, 9), GetPixel(g->mem_dc, 7, 9));
    // The last pixel of the 320 x 200 window, so a copy that is one column or row short fails
    // here.
    EXPECT_EQ(surface_pixel(chart, 319, 199), GetPixel(g->mem_dc, 319, 199));
    // Paints leave no context behind.
    EXPECT_EQ(g->dc, nullptr);
    EXPECT_EQ(g->window_dc, nullptr);
    EXPECT_EQ(g->in_paint, 0);
}

TEST_F(WindowEngine, OpenBatchShowsTheLastPictureAndSendsNothing) {
    first_paint();
    // REPAINT 0 opens a batch. The first_paint() above is needed, since without a finished picture
    // in the back buffer there would be nothing to show meanwhile.
    Qel3dSetValues(g, REPAINT, 0, 0);
    Qel3dSetValues(g, BACKGROUND_COLOR, 0xFF0000, 0);
    const COLORREF green = RGB(0, 255, 0);
    fill_surface(chart, green);
    // A setter outside a paint has no window context to copy into.
    EXPECT_EQ(surface_pixel(chart, 50, 50), green);
    notes.clear();
    RecordingDevice rec(g);
    paint_now();
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
    EXPECT_EQ(count_notes(QEL3D_MSG_PAINTED), 0);
    // The green is gone although nothing was drawn: the paint only copied the back buffer, which
    // still holds the picture from before the new background colour.
    EXPECT_NE(surface_pixel(chart, 50, 50), green);
    EXPECT_EQ(surface_pixel(chart, 50, 50), GetPixel(g->mem_dc, 50, 50));
    EXPECT_NE(g->changed, 0);   // the batch's changes wait for REPAINT 1
}

TEST_F(WindowEngine, ResizeThenPaintDrawsAFreshWholePicture) {
    first_paint();
    MoveWindow(chart, 0, 0, 400, 300, TRUE);
    // Drops the RESIZED note, so that only what the paint sends is left.
    notes.clear();
    RecordingDevice rec(g);
    paint_now();
    const DeviceCall* fill = rec.first(DevOp::fillrectangle);
    ASSERT_NE(fill, nullptr) << rec.dump();
    EXPECT_EQ(fill->ints, (std::vector<int>{ 0, 0, 400, 300 }));
    ASSERT_EQ(count_notes(QEL3D_MSG_PAINTED), 1);
    RECT whole = { 0, 0, 400, 300 };
    EXPECT_TRUE(same_rect(last_note(QEL3D_MSG_PAINTED)->changed, whole));
    EXPECT_EQ(g->back_buffer_valid, 1);
}

TEST_F(WindowEngine, PrintClientDrawsEverythingIntoTheGivenContext) {
    first_paint();
    MemoryContext context(320, 200);
    HDC print = context.dc;
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT all = { 0, 0, 320, 200 };
    // Green marks the pixels that the print request leaves alone; the checks below look at one
    // inside the graph region.
    FillRect(print, &all, green);

    RecordingDevice rec(g, RecordingDevice::Forward);
    // Nothing has changed since first_paint(), so drawing only the changes would leave the context
    // empty. The request needs the whole picture, starting with a fill of all 320 x 200.
    SendMessageA(chart, WM_PRINTCLIENT, (WPARAM)print, 0);
    const DeviceCall* fill = rec.first(DevOp::fillrectangle);
    ASSERT_NE(fill, nullptr) << rec.dump();
    EXPECT_EQ(fill->ints, (std::vector<int>{ 0, 0, 320, 200 }));
    EXPECT_EQ(GetPixel(print, 100, 100), GetPixel(g->mem_dc, 100, 100));
    EXPECT_NE(GetPixel(print, 100, 100), RGB(0, 255, 0));
    EXPECT_EQ(g->dc, nullptr);
    EXPECT_EQ(g->window_dc, nullptr);
    DeleteObject(green);
}

TEST_F(WindowEngine, HostContextWithNegativeOriginKeepsTheWindowSize) {
    first_paint();
    MemoryContext context(640, 400);
    HDC dc = context.dc;
    // The mapping mode comes first, because in the default mode the calls that set the extents
    // have no effect.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 640, 400, nullptr);
    SetViewportExtEx(dc, 640, 400, nullptr);
    // With equal extents the scale is 1, and this origin puts logical 0, 0 at device 10, 10. The
    // expected size is still the full 640 x 400, so the offset must not be taken off or added.
    SetWindowOrgEx(dc, -10, -10, nullptr);

    RecordingDevice rec(g);
    SendMessageA(chart, WM_PAINT, (WPARAM)dc, 0);
    // Drawn at the host's extent, without the window-sized back buffer ...
    const DeviceCall* fill = rec.first(DevOp::fillrectangle);
    ASSERT_NE(fill, nullptr) << rec.dump();
    EXPECT_EQ(fill->ints, (std::vector<int>{ 0, 0, 640, 400 }));
    // ... and the window keeps its own size and buffer setting.
    EXPECT_EQ(get_int(g, WIDTH), 320);
    EXPECT_EQ(get_int(g, HEIGHT), 200);
    EXPECT_EQ(get_int(g, DOUBLE_BUFFER), 1);
    // That picture was drawn at another size, so the window's next paint has to draw everything
    // again at its own.
    EXPECT_EQ(g->changed, QEL3D_CHANGED_ALL);
}

TEST_F(WindowEngine, WindowWithoutGraphFallsBackToTheDefaultProcedure) {
    // A nonzero answer tells Windows that the background is taken care of.
    EXPECT_EQ(SendMessageA(chart, WM_ERASEBKGND, 0, 0), 1);   // the engine's answer
    // The graph outlives its window, but the handle and the buffer context tied to it must be
    // cleared; TearDown still destroys the graph afterwards.
    DestroyWindow(chart);
    EXPECT_EQ(g->window, nullptr);
    EXPECT_EQ(g->mem_dc, nullptr);

    HWND loose = CreateWindowExA(0, "QvVirez3US8", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                 host, nullptr, nullptr, nullptr);
    ASSERT_NE(loose, nullptr);
    notes.clear();
    // A window of the engine's class with no graph stored must answer just as the default
    // procedure does, and moving or painting it must neither fail nor notify the host.
    EXPECT_EQ(SendMessageA(loose, WM_ERASEBKGND, 0, 0), DefWindowProcA(loose, WM_ERASEBKGND, 0, 0));
    MoveWindow(loose, 0, 0, 150, 120, TRUE);
    InvalidateRect(loose, nullptr, FALSE);
    UpdateWindow(loose);
    EXPECT_TRUE(notes.empty());

    // Attached and then destroyed with its graph: the window goes too.
    Qel3dGraph* other = Qel3dCreateGraph();
    Qel3dAttachWindow(other, loose);
    Qel3dDestroyGraph(other);
    EXPECT_FALSE(IsWindow(loose));
}

TEST_F(WindowEngine, SavedSurfaceShowsTheChartBackground) {
    const int background = 0xC08040;   // 0x00BBGGRR
    Qel3dSetValues(g, BACKGROUND_COLOR, background, 0);
    // There was no paint before this one, so it draws the whole picture, including the new
    // background.
    paint_now();
    std::string path = test_temp_path("window_engine_paint.png");
    ASSERT_TRUE(platform_save_bitmap_png(platform_window_surface(chart), path.c_str()));

    png_image img = {};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    img.format = PNG_FORMAT_RGB;
    // The buffer size depends on the format, so img.format has to be set before this.
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    ASSERT_EQ(img.width, 320u);
    ASSERT_EQ(img.height, 200u);
    // Away from the regions the later drawing fills, the window shows the
    // background colour.
    const POINT probes[] = { { 2, 2 }, { 160, 31 }, { 235, 60 }, { 317, 197 } };
    // The points lie in the top left corner, between header and graph (28 < 31 < 36), between
    // graph and legend columns (230 < 235 < 240), and in the bottom right corner.
    for (POINT p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Rows are packed without padding at 3 bytes a pixel: for 2, 2 the offset is (2 * 320 + 2)
        // * 3 = 1926. The bytes come as red, green, blue, so 0xC08040 reads 40, 80, C0.
        const unsigned char* at = &px[((size_t)p.y * img.width + (size_t)p.x) * 3];
        EXPECT_EQ(at[0], 0x40);
        EXPECT_EQ(at[1], 0x80);
        EXPECT_EQ(at[2], 0xC0);
    }
}

TEST_F(WindowEngine, HandledButtonsCaptureTheMouseAndEveryButtonReachesTheHost) {
    struct Case {
        UINT   down, up;
        WPARAM keys;       // other buttons held
        bool   captured;   // handled by the engine's user actions
    };
    const Case cases[] = {
        { WM_LBUTTONDOWN, WM_LBUTTONUP, 0, false },
        { WM_LBUTTONDOWN, WM_LBUTTONUP, MK_RBUTTON, true },
        { WM_RBUTTONDOWN, WM_RBUTTONUP, 0, true },   // bound to properties by default
        { WM_RBUTTONDOWN, WM_RBUTTONUP, MK_LBUTTON, true },
        { WM_MBUTTONDOWN, WM_MBUTTONUP, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.down << " keys " << c.keys);
        notes.clear();
        // The cases press at the same spot, some with the same button. Moving the clock past the
        // double-click time keeps a press from pairing up with the one before.
        platform_advance_clock(GetDoubleClickTime() + 1);   // no double click
        ASSERT_TRUE(platform_inject_mouse(chart, c.down, 30, 40, c.keys, PLATFORM_INJECT_SEND));
        // Compared both ways: a press the engine does not handle must leave the mouse free.
        EXPECT_EQ(GetCapture() == chart, c.captured);
        ASSERT_TRUE(platform_inject_mouse(chart, c.up, 30, 40, c.keys, PLATFORM_INJECT_SEND));
        EXPECT_EQ(GetCapture(), nullptr);
        // The host gets both messages in each case, even while the chart has the capture.
        EXPECT_EQ(count_notes(c.down), 1);
        EXPECT_EQ(count_notes(c.up), 1);
    }
}

TEST_F(WindowEngine, NewBufferSizeOrBufferingDrawsTheWholePicture) {
    const struct { int id, value; } changes[] = {
        { WIDTH, 300 }, { HEIGHT, 180 }, { DOUBLE_BUFFER, 0 },
    };
    for (auto change : changes) {
        SCOPED_TRACE(change.id);
        // Puts buffering back on, so that first_paint() fills a valid buffer for the change to
        // spoil.
        Qel3dSetValues(g, DOUBLE_BUFFER, 1, 0);
        first_paint();
        Qel3dSetValues(g, change.id, change.value, 0);
        // Only matters after the change to DOUBLE_BUFFER 0: off and on again must not bring the
        // old picture back as valid.
        Qel3dSetValues(g, DOUBLE_BUFFER, 1, 0);
        EXPECT_EQ(g->back_buffer_valid, 0);
        RecordingDevice rec(g);
        paint_now();
        const DeviceCall* fill = rec.first(DevOp::fillrectangle);
        ASSERT_NE(fill, nullptr) << rec.dump();
        // The size is read from the graph because WIDTH and HEIGHT are not put back between the
        // passes.
        EXPECT_EQ(fill->ints, (std::vector<int>{ 0, 0, g->width, g->height }));
    }
}

TEST_F(WindowEngine, ForegroundPaletteRenewsTheBufferAndInvalidates) {
    EXPECT_EQ(SendMessageA(chart, WM_QUERYNEWPALETTE, 0, 0), 0);   // no palette yet
    first_paint();
    // LOGPALETTE has room for one entry; the second follows directly behind it in more, and
    // palNumEntries counts both.
    struct { LOGPALETTE head; PALETTEENTRY more[1]; } pal = {};
    pal.head.palVersion = 0x300;
    pal.head.palNumEntries = 2;
    pal.head.palPalEntry[0] = { 255, 255, 255, 0 };
    pal.more[0] = { 0, 0, 0, 0 };
    g->palette = CreatePalette(&pal.head);   // the graph owns it from here
    ASSERT_NE(g->palette, nullptr);
    RECT update;
    // Nothing may be waiting for a paint here, or the update region found below could be an old
    // one.
    ASSERT_FALSE(GetUpdateRect(chart, &update, FALSE));
    EXPECT_EQ(SendMessageA(chart, WM_QUERYNEWPALETTE, 0, 0), 1);
    EXPECT_EQ(g->back_buffer_valid, 0);
    EXPECT_TRUE(GetUpdateRect(chart, &update, FALSE));
    EXPECT_EQ(g->dc, nullptr);   // the context it took is given back
}

TEST_F(WindowEngine, HostMetafileContextGetsEverything) {
    first_paint();
    MemoryContext context(320, 200);
    ASSERT_TRUE(platform_dc_pretend_technology(context.dc, DT_METAFILE));
    RecordingDevice rec(g);
    SendMessageA(chart, WM_PAINT, (WPARAM)context.dc, 0);
    // The window had no changes left to draw, yet a metafile starts with no earlier picture and
    // needs the full fill.
    const DeviceCall* fill = rec.first(DevOp::fillrectangle);
    ASSERT_NE(fill, nullptr) << rec.dump();
    EXPECT_EQ(fill->ints, (std::vector<int>{ 0, 0, 320, 200 }));
    // Unlike the 640 x 400 host context above, this one has the window's own size, and no changes
    // are left pending.
    EXPECT_EQ(g->changed, 0);
    EXPECT_EQ(g->dc, nullptr);
}

TEST_F(WindowEngine, BufferThatCannotBeMadeLeavesDirectDrawing) {
    first_paint();
    // The buffer goes before the objects are counted, so the count at the end, taken without a
    // buffer too, can be compared.
    delete_back_buffer(g);
    int objects = platform_live_gdi_objects();
    // Each pass makes a later handle request fail, the first, second or third, so the buffer is
    // given up at different stages of being built.
    for (int n = 1; n <= 3; n++) {
        SCOPED_TRACE(n);
        delete_back_buffer(g);
        platform_fail_nth_handle(n);
        create_back_buffer(g);
        // Zero ends the failures, so the setter and the paint below get their handles.
        platform_fail_nth_handle(0);
        notes.clear();
        // A different colour in each pass, 0x102031 to 0x102033, so there is always a real change
        // to paint.
        Qel3dSetValues(g, BACKGROUND_COLOR, 0x102030 + n, 0);
        paint_now();
        // Drawn one way or the other, and shown.
        EXPECT_EQ(count_notes(QEL3D_MSG_PAINTED), 1);
        EXPECT_EQ(g->changed, 0);
        EXPECT_EQ(g->dc, nullptr);
    }
    delete_back_buffer(g);
    // Whatever a failed attempt had already created must be deleted again; one forgotten bitmap or
    // context would raise the count.
    EXPECT_EQ(platform_live_gdi_objects(), objects);
}

TEST_F(WindowEngine, HostWindowContextIsValidatedAfterThePaint) {
    first_paint();
    // Gives the host a pending update region, so that the check after the paint can see it
    // disappear.
    InvalidateRect(host, nullptr, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(host, &update, FALSE));
    HDC dc = GetDC(host);
    // The context belongs to the host window while the message goes to the chart, so it is the
    // host's update region that must be validated.
    SendMessageA(chart, WM_PAINT, (WPARAM)dc, 0);
    ReleaseDC(host, dc);
    EXPECT_FALSE(GetUpdateRect(host, &update, FALSE));
    EXPECT_EQ(get_int(g, DOUBLE_BUFFER), 1);
    EXPECT_EQ(g->window_dc, nullptr);
}
