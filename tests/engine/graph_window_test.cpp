// Attaching a window to a graph: geometry, name, extra bytes, and what
// detaching and destroying leave behind.
#include "resource_test_util.h"

#include "core/device_ops.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <gtest/gtest.h>

using namespace restest;

namespace {

const char* test_class()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.cbWndExtra = 8;   // the graph's address, as in the engine's class
        wc.lpszClassName = "GraphWindowTestClass";
        RegisterClassA(&wc);
        registered = true;
    }
    return "GraphWindowTestClass";
}

HWND make_window(const char* text, HWND parent = nullptr)
{
    return CreateWindowExA(0, test_class(), text, parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 320,
                           200, parent, nullptr, nullptr, nullptr);
}

// A window of the engine's class (Qel3dInitialize registers it).
HWND make_engine_window()
{
    return CreateWindowExA(0, "QvVirez3US8", "", WS_OVERLAPPED, 0, 0, 320, 200, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

TEST(GraphWindow, AttachTakesGeometryNameAndParent) {
    HWND parent = make_window("host");
    HWND window = make_window("Pressure chart", parent);
    ASSERT_TRUE(parent && window);
    Qel3dGraph* g = Qel3dCreateGraph();
    ASSERT_EQ(Qel3dAttachWindow(g, window), 1);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(get_int(g, WIDTH), client.right - client.left);
    EXPECT_EQ(get_int(g, HEIGHT), client.bottom - client.top);
    EXPECT_STREQ((const char*)get_ptr(g, NAME), "Pressure chart");
    EXPECT_EQ((Qel3dGraph*)GetWindowLongPtrA(window, 0), g);
    EXPECT_EQ(g->notify_window, parent);
    EXPECT_NE(g->mem_dc, nullptr);   // DOUBLE_BUFFER: a back buffer exists
    EXPECT_NE(g->back_buffer, nullptr);

    Qel3dSetNotifyWindow(g, nullptr);
    EXPECT_EQ(g->notify_window, nullptr);
    Qel3dDestroyGraph(g);
    EXPECT_FALSE(IsWindow(window));   // the graph's window goes with it
    DestroyWindow(parent);
}

TEST(GraphWindow, WindowWithoutTextNamesTheGraphByTheEngineWindows) {
    // One more than the windows of the engine's class in existence, the one
    // being attached included; windows of other classes do not count.
    ASSERT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);
    HWND other = make_window("");
    HWND first = make_engine_window();
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dAttachWindow(g, first);
    EXPECT_STREQ((const char*)get_ptr(g, NAME), "Qel3d2");

    // Windows count from their creation, with or without a graph.
    HWND second = make_engine_window(), third = make_engine_window();
    Qel3dGraph* h = Qel3dCreateGraph();
    Qel3dAttachWindow(h, third);
    EXPECT_STREQ((const char*)get_ptr(h, NAME), "Qel3d4");
    // Destroying a window that no graph holds, or a graph with its window,
    // takes the window out of the count; detaching alone does not.
    DestroyWindow(second);
    Qel3dDestroyGraph(g);
    Qel3dAttachWindow(h, first = make_engine_window());
    EXPECT_STREQ((const char*)get_ptr(h, NAME), "Qel3d3");
    Qel3dDestroyGraph(h);
    DestroyWindow(third);
    DestroyWindow(other);
}

TEST(GraphWindow, TheStippleGoesWithTheLastEngineWindow) {
    ASSERT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);
    HWND a = make_engine_window(), b = make_engine_window();
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dAttachWindow(g, a);
    HBITMAP stipple = stipple_pattern();
    ASSERT_NE(stipple, nullptr);
    Qel3dDestroyGraph(g);   // a goes, b still may draw with it
    EXPECT_EQ(GetObjectType(stipple), (DWORD)OBJ_BITMAP);
    EXPECT_EQ(stipple_pattern(), stipple);
    DestroyWindow(b);
    EXPECT_EQ(GetObjectType(stipple), 0u);
}

TEST(GraphWindow, BadArgumentsAttachNothing) {
    Qel3dGraph* g = Qel3dCreateGraph();
    EXPECT_EQ(Qel3dAttachWindow(g, nullptr), 0);
    EXPECT_EQ(Qel3dAttachWindow(nullptr, make_window("x")), 0);
    HWND gone = make_window("gone");
    DestroyWindow(gone);
    EXPECT_EQ(Qel3dAttachWindow(g, gone), 0);   // a stale window
    EXPECT_EQ(g->window, nullptr);
    Qel3dDestroyGraph(g);
}

TEST(GraphWindow, DestroyReleasesTheWindowsObjects) {
    Qel3dDestroyGraph(Qel3dCreateGraph());
    int objects = platform_live_gdi_objects();
    HWND window = make_window("w");
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dAttachWindow(g, window);
    Qel3dSetValues(g, WIDTH, 100, HEIGHT, 80, 0);   // re-creates the back buffer
    Qel3dDestroyGraph(g);
    EXPECT_EQ(platform_live_gdi_objects(), objects);
}
