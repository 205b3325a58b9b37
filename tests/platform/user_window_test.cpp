// user_window_test.cpp - window classes, creation and destruction order,
// window longs, geometry, text and stale handles.
#include "user_test_util.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace usertest;

namespace {

// Fixture's constructor empties the shared log and handler, so a body starts from nothing. Its
// destructor clears the handler before it destroys the windows listed in made. That order matters,
// because many handlers capture locals by reference and those locals are gone by then. Windows
// created by calling CreateWindowExA directly must be pushed onto made by hand to be cleaned up.
// recording_proc logs a message before it asks the handler, so a message the handler takes over
// still shows in the log.
struct UserWindowTest : testing::Test, Fixture {};

// Builds distinct module handles that name no loaded module, for example fake_instance(3) is
// 0x3000. They are only stored and compared. Pass n above 0, since 0 would give a null instance.
HINSTANCE fake_instance(int n) { return (HINSTANCE)(uintptr_t)(0x1000 * n); }

}  // namespace

// Calls RegisterClassA itself instead of recording_class, because it needs the returned atom and
// an instance of its own, and recording_class drops both.
TEST_F(UserWindowTest, RegisteringTwiceReportsTheExistingClass)
{
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = recording_proc;
    wc.cbWndExtra = 8;
    wc.hInstance = fake_instance(1);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "UserWindowTwice";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // Clears the error code so the value read below must come from the refused registration.
    SetLastError(0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_ALREADY_EXISTS);
    // names compare without case
    wc.lpszClassName = "userwindowTWICE";
    EXPECT_EQ(RegisterClassA(&wc), 0);

    WNDCLASSA got = {};
    ASSERT_TRUE(GetClassInfoA(fake_instance(1), "UserWindowTwice", &got));
    // CS_VREDRAW 1, CS_HREDRAW 2, CS_DBLCLKS 8 and CS_GLOBALCLASS 0x4000 add up to 0x400B, so the
    // style comes back unchanged, global bit included.
    EXPECT_EQ(got.style, 0x400Bu);
    EXPECT_EQ(got.cbWndExtra, 8);
    EXPECT_EQ(got.lpfnWndProc, recording_proc);
    EXPECT_EQ(got.hCursor, wc.hCursor);
    // a global class is found from another module too
    EXPECT_TRUE(GetClassInfoA(fake_instance(2), "UserWindowTwice", &got));

    EXPECT_TRUE(UnregisterClassA("UserWindowTwice", fake_instance(1)));
    EXPECT_FALSE(GetClassInfoA(fake_instance(1), "UserWindowTwice", &got));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_DOES_NOT_EXIST);
    // wc still holds the name in its other casing, so the class is registered as "userwindowTWICE"
    // and then unregistered below under the first spelling.
    EXPECT_NE(RegisterClassA(&wc), 0);   // registering again after unregistering works
    EXPECT_TRUE(UnregisterClassA("UserWindowTwice", fake_instance(1)));
}

// Each row spoils one field and keeps the others valid, so a refusal can be put down to that
// field. The names are unique to the row, which rules out a clash with an existing class.
TEST_F(UserWindowTest, BadClassRecordsAreRefused)
{
    struct Case {
        const char* what;
        WNDPROC     proc;
        const char* name;
        int         extra;
    };
    const Case cases[] = {
        {"no procedure", nullptr, "UserWindowBad1", 0},
        {"no name", recording_proc, nullptr, 0},
        {"empty name", recording_proc, "", 0},
        {"negative extra", recording_proc, "UserWindowBad2", -4},
        {"absurd extra", recording_proc, "UserWindowBad3", 1 << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = c.proc;
        wc.lpszClassName = c.name;
        wc.cbWndExtra = c.extra;
        EXPECT_EQ(RegisterClassA(&wc), 0);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    }
    // With no record at all only the zero result is checked, not the error code.
    EXPECT_EQ(RegisterClassA(nullptr), 0);
}

// recording_class leaves hInstance null, so unregistering passes a null instance too. The same
// call fails while the window exists and succeeds once it is gone, which shows the window was the
// only obstacle.
TEST_F(UserWindowTest, ClassWithWindowsCannotBeUnregistered)
{
    const char* cls = recording_class("UserWindowBusy");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    ASSERT_TRUE(w);
    EXPECT_FALSE(UnregisterClassA(cls, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_HAS_WINDOWS);
    // The handle stays in made after this. Fixture's destructor asks IsWindow first, so it is not
    // destroyed twice.
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA(cls, nullptr));
}

TEST_F(UserWindowTest, CreationSendsCreateThenSizeAndDestroyGoesParentFirst)
{
    const char* cls = recording_class("UserWindowOrder");
    CREATESTRUCTA seen = {};
    int param = 42;
    // Copies the CREATESTRUCTA because the pointer in lp is only good while WM_CREATE is being
    // handled. Returning false passes the message on to DefWindowProcA, so creation goes ahead.
    handler() = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
        if (msg == WM_CREATE)
            seen = *(CREATESTRUCTA*)lp;
        return false;
    };
    HWND parent = CreateWindowExA(0, cls, "Parent", WS_VISIBLE, 5, 6, 300, 200, nullptr, nullptr,
                                  fake_instance(3), &param);
    // Recorded before the assertion, since a failing ASSERT leaves the body at once. A null handle
    // in the list does no harm, because IsWindow refuses it.
    made.push_back(parent);
    ASSERT_TRUE(parent);
    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.cx, 300);
    EXPECT_EQ(seen.cy, 200);
    EXPECT_EQ(seen.x, 5);
    EXPECT_STREQ(seen.lpszName, "Parent");
    EXPECT_EQ(seen.hInstance, fake_instance(3));

    // messages_of drops whatever is not in the list, so this pins the relative order of four
    // messages and allows others in between.
    std::vector<UINT> order = messages_of(parent, {WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW});
    EXPECT_EQ(order, (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    for (const Received& r : log())
        if (r.wnd == parent && r.msg == WM_SIZE) {
            // The window has no border or caption, so its client area equals the 300 by 200 it was
            // created with.
            EXPECT_EQ(LOWORD(r.lp), 300);
            EXPECT_EQ(HIWORD(r.lp), 200);
        }

    // For a WS_CHILD window the menu argument of CreateWindowExA carries the control id, which is
    // how make passes the 7 that GetDlgCtrlID answers below.
    HWND child = make(cls, WS_CHILD | WS_VISIBLE, 1, 2, 50, 40, parent, 7);
    HWND grandchild = make(cls, WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, child, 8);
    ASSERT_TRUE(child && grandchild);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_TRUE(IsChild(parent, grandchild));

    // WM_DESTROY: the window first, then its children, all still alive then
    bool children_alive_at_parent_destroy = false;
    // Looks at the children from inside the parent's WM_DESTROY, as they are gone by the time
    // DestroyWindow returns. Assigning here also replaces the creation handler.
    handler() = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_DESTROY && wnd == parent)
            children_alive_at_parent_destroy = IsWindow(child) && IsWindow(grandchild);
        return false;
    };
    log().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    std::vector<HWND> destroyed;
    for (const Received& r : log())
        if (r.msg == WM_DESTROY)
            destroyed.push_back(r.wnd);
    // One DestroyWindow call goes down the tree from the top, parent, child, then grandchild, with
    // one WM_DESTROY for each.
    EXPECT_EQ(destroyed, (std::vector<HWND>{parent, child, grandchild}));
    EXPECT_TRUE(children_alive_at_parent_destroy);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(UserWindowTest, CreateAnsweringMinusOneFailsTheCreation)
{
    const char* cls = recording_class("UserWindowRefuse");
    // Setting *r and returning true makes recording_proc answer -1 without reaching
    // DefWindowProcA. The other messages still get their default handling.
    handler() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg != WM_CREATE)
            return false;
        *r = -1;
        return true;
    };
    HWND w = CreateWindowExA(0, cls, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, nullptr);
    ASSERT_FALSE(log().empty());
    // CreateWindowExA answers null here, so the log is the only place to learn which handle the
    // failed window had.
    HWND tried = log().front().wnd;
    EXPECT_FALSE(IsWindow(tried));
    // A refused window had already seen WM_CREATE, so it gets WM_DESTROY as well and can release
    // what it set up.
    EXPECT_EQ(messages_of(tried, {WM_CREATE, WM_DESTROY}), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
}

// Without WS_CHILD, the parent argument of CreateWindowExA names an owner. Destroying the owner
// takes both owned windows along, although they are not its children.
TEST_F(UserWindowTest, OwnedWindowsGoWithTheirOwner)
{
    const char* cls = recording_class("UserWindowOwner");
    HWND owner = make(cls, 0, 0, 0, 10, 10);
    HWND popup = make(cls, WS_POPUP, 0, 0, 10, 10, owner);
    HWND overlapped = make(cls, 0, 0, 0, 10, 10, owner);
    EXPECT_EQ(GetParent(popup), owner);      // a popup answers its owner
    EXPECT_EQ(GetParent(overlapped), nullptr);
    // GetParent answers null for an owned overlapped window, so its owner has to be read through
    // GWLP_HWNDPARENT.
    EXPECT_EQ((HWND)GetWindowLongPtrA(overlapped, GWLP_HWNDPARENT), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(IsWindow(overlapped));
}

TEST_F(UserWindowTest, ExtraBytesAndWindowLongsRoundTrip)
{
    // 16 extra bytes hold two pointer-sized values of 8 bytes, at offsets 0 and 8.
    const char* cls = recording_class("UserWindowExtra", 0, 16);
    HWND w = CreateWindowExA(0, cls, "", 0, 0, 0, 10, 10, nullptr, nullptr, fake_instance(9), nullptr);
    made.push_back(w);
    ASSERT_TRUE(w);
    EXPECT_EQ(GetWindowLongPtrA(w, 0), 0);   // zeroed at creation
    int record = 0;
    EXPECT_EQ(SetWindowLongPtrA(w, 0, (LONG_PTR)&record), 0);
    EXPECT_EQ(SetWindowLongPtrA(w, 8, -5), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, 0), (LONG_PTR)&record);
    EXPECT_EQ(GetWindowLongPtrA(w, 8), -5);
    EXPECT_EQ(SetWindowLongPtrA(w, 0, 0), (LONG_PTR)&record);   // answers the old value

    // out of the extra bytes
    SetLastError(0);
    // An access must fit as a whole: 9 + 8 = 17 runs past the 16 bytes, although offset 9 itself
    // lies inside them. A stored zero would also answer 0, so the error code tells the two apart.
    EXPECT_EQ(GetWindowLongPtrA(w, 9), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_INDEX);
    EXPECT_EQ(SetWindowLongPtrA(w, 16, 1), 0);
    // A 4-byte read at 12 ends exactly at 16 and is allowed. The value stored at 8 is
    // 0xFFFFFFFFFFFFFFFB, whose upper four bytes are all ones and read as -1.
    EXPECT_EQ(GetWindowLongA(w, 12), -1);   // the high half of -5
    EXPECT_EQ(GetWindowLongPtrA(w, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, -1000), 0);

    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_HINSTANCE), (LONG_PTR)fake_instance(9));
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), (LONG_PTR)recording_proc);
    SetWindowLongPtrA(w, GWLP_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 77);
}

TEST_F(UserWindowTest, ReplacedProcedureReceivesTheMessages)
{
    const char* cls = recording_class("UserWindowSubclass");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    // Static because a lambda that captures nothing is needed to convert to WNDPROC, and because
    // Fixture destroys the window through this procedure after the body has returned.
    static WNDPROC previous;
    static int seen;
    // Reset on entry, since a static keeps its count if the test runs again in the same process.
    seen = 0;
    WNDPROC mine = [](HWND wnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_USER + 5)
            seen++;
        return CallWindowProcA(previous, wnd, msg, wp, lp);
    };
    previous = (WNDPROC)SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)mine);
    EXPECT_EQ(previous, recording_proc);
    SendMessageA(w, WM_USER + 5, 0, 0);
    EXPECT_EQ(seen, 1);
    // The log is written by recording_proc, so one entry shows that the replacement passed the
    // message on to the old procedure.
    EXPECT_EQ(messages_of(w, {WM_USER + 5}).size(), 1u);
}

TEST_F(UserWindowTest, MovingSendsSizeWithTheNewClientSize)
{
    const char* cls = recording_class("UserWindowMove");
    HWND w = make(cls, WS_VISIBLE, 10, 20, 100, 50);
    log().clear();
    EXPECT_TRUE(MoveWindow(w, 10, 20, 400, 300, TRUE));
    // The position stays at 10, 20, so only WM_SIZE is expected and no WM_MOVE.
    ASSERT_EQ(messages_of(w, {WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_SIZE}));
    for (const Received& r : log())
        if (r.msg == WM_SIZE) {
            EXPECT_EQ(r.wp, (WPARAM)SIZE_RESTORED);
            EXPECT_EQ(r.lp, MAKELPARAM(400, 300));
        }
    RECT rc;
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 400);
    EXPECT_EQ(rc.bottom, 300);
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, 10);
    // Window rectangles are in screen coordinates: top 20 plus height 300 gives bottom 320.
    EXPECT_EQ(rc.bottom, 320);

    log().clear();
    // SWP_NOSIZE makes the two zeros for width and height be ignored, so the window moves without
    // shrinking.
    EXPECT_TRUE(SetWindowPos(w, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_EQ(messages_of(w, {WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_MOVE}));
    log().clear();
    EXPECT_TRUE(SetWindowPos(w, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_TRUE(messages_of(w, {WM_SIZE, WM_MOVE}).empty());   // nothing changed
}

TEST_F(UserWindowTest, AWindowMayChangeItsPlaceBeforeItIsTaken)
{
    const char* cls = recording_class("UserWindowPosChanging");
    HWND w = make(cls, WS_VISIBLE, 10, 20, 100, 50);
    // the window holds its height at 30 and sees where it was asked to go
    WINDOWPOS asked = {};
    // Installed after creation, so only the later moves pass through it. The WINDOWPOS in lp can
    // be written to, and what the handler leaves there is what the window gets.
    handler() = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
        if (msg != WM_WINDOWPOSCHANGING)
            return false;
        auto* pos = (WINDOWPOS*)lp;
        // Copied before the height is changed, so asked keeps the requested 150 while the window
        // ends up 30 high.
        asked = *pos;
        pos->cy = 30;
        *r = 0;
        return true;
    };
    log().clear();
    EXPECT_TRUE(MoveWindow(w, 5, 6, 200, 150, TRUE));
    EXPECT_EQ(asked.hwnd, w);
    EXPECT_EQ(asked.x, 5);
    EXPECT_EQ(asked.cx, 200);
    EXPECT_EQ(asked.cy, 150);
    RECT rc;
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 200);
    EXPECT_EQ(rc.bottom, 30);
    EXPECT_EQ(messages_of(w, {WM_WINDOWPOSCHANGING, WM_SIZE, WM_MOVE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_SIZE, WM_MOVE}));
    // SWP_NOSIZE: the size asked is the present one
    EXPECT_TRUE(SetWindowPos(w, nullptr, 1, 1, 999, 999, SWP_NOSIZE | SWP_NOZORDER));
    // The 999s never reach the window: it sees its present 200 by 30, the height being what the
    // handler forced in the first move.
    EXPECT_EQ(asked.cx, 200);
    EXPECT_EQ(asked.cy, 30);
    handler() = nullptr;
}

TEST_F(UserWindowTest, ChildCoordinatesMapThroughTheParents)
{
    const char* cls = recording_class("UserWindowMap");
    HWND top = make(cls, WS_VISIBLE, 100, 50, 300, 200);
    HWND child = make(cls, WS_CHILD | WS_VISIBLE, 10, 20, 100, 100, top);
    POINT p = {1, 2};
    EXPECT_TRUE(ClientToScreen(child, &p));
    // Offsets add up through the parents: 100 + 10 + 1 = 111 across and 50 + 20 + 2 = 72 down.
    EXPECT_EQ(p.x, 111);
    EXPECT_EQ(p.y, 72);
    // p still holds the screen point, so going back into top takes off only top's origin: 111 -
    // 100 = 11 and 72 - 50 = 22.
    EXPECT_TRUE(ScreenToClient(top, &p));
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 22);
    EXPECT_EQ(WindowFromPoint(POINT{111, 72}), child);
    // This point is 5, 5 inside top, above and left of the child, which starts at 10, 20.
    EXPECT_EQ(WindowFromPoint(POINT{105, 55}), top);
    EXPECT_EQ(WindowFromPoint(POINT{5000, 5000}), nullptr);
    ShowWindow(child, SW_HIDE);
    // A hidden child is skipped, so the same point now answers the window behind it.
    EXPECT_EQ(WindowFromPoint(POINT{111, 72}), top);
}

TEST_F(UserWindowTest, TextGoesThroughTheWindowProcedure)
{
    const char* cls = recording_class("UserWindowText");
    HWND w = CreateWindowExA(0, cls, "First name", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    made.push_back(w);
    char buf[64];
    EXPECT_EQ(GetWindowTextLengthA(w), 10);
    EXPECT_EQ(GetWindowTextA(w, buf, sizeof buf), 10);
    EXPECT_STREQ(buf, "First name");
    EXPECT_TRUE(SetWindowTextA(w, "Qel3d graph"));
    // Exactly one WM_SETTEXT is logged, from SetWindowTextA. The title given at creation did not
    // arrive as one.
    EXPECT_EQ(messages_of(w, {WM_SETTEXT}).size(), 1u);
    // a short buffer gets a truncated, terminated copy
    EXPECT_EQ(GetWindowTextA(w, buf, 4), 3);
    // The size counts the terminator, so 4 leaves room for three characters, and the answer is the
    // number copied without it.
    EXPECT_STREQ(buf, "Qel");
    EXPECT_EQ(GetWindowTextA(w, buf, 0), 0);
    SetWindowTextA(w, nullptr);
    EXPECT_EQ(GetWindowTextLengthA(w), 0);
}

TEST_F(UserWindowTest, VisibilityFollowsTheAncestors)
{
    const char* cls = recording_class("UserWindowVisible");
    HWND top = make(cls, 0, 0, 0, 10, 10);
    HWND child = make(cls, WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, top);
    // The child has WS_VISIBLE itself but counts as invisible while its parent is hidden. Showing
    // the parent is enough to change the answer.
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));   // answers the previous state
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_TRUE(IsWindowEnabled(top));
    // EnableWindow answers whether the window was disabled before the call, so disabling an
    // enabled window gives false and enabling it again gives true.
    EXPECT_FALSE(EnableWindow(top, FALSE));
    EXPECT_FALSE(IsWindowEnabled(top));
    EXPECT_TRUE(EnableWindow(top, TRUE));
}

TEST_F(UserWindowTest, StaleAndWrongHandlesFailCleanly)
{
    const char* cls = recording_class("UserWindowStale");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 10, 10);
    DestroyWindow(w);
    // A live handle of another kind, which must not pass for a window. It is freed only after the
    // loop so that it stays live throughout.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // Mixes a handle that was valid until just now, null, made-up values, a brush and -1, so a
    // lookup has to check more than whether the value is non-null.
    const HWND bad[] = {w, nullptr, (HWND)(uintptr_t)0x12345, (HWND)brush, (HWND)(uintptr_t)0x40010001,
                        (HWND)(intptr_t)-1};
    RECT rc;
    POINT pt = {0, 0};
    char buf[8];
    PAINTSTRUCT ps;
    for (HWND h : bad) {
        SCOPED_TRACE(testing::Message() << "hwnd=" << (void*)h);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_EQ(SendMessageA(h, WM_USER, 1, 2), 0);
        EXPECT_EQ(GetWindowLongPtrA(h, 0), 0);
        EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 1), 0);
        EXPECT_FALSE(GetClientRect(h, &rc));
        EXPECT_FALSE(GetWindowRect(h, &rc));
        EXPECT_FALSE(MoveWindow(h, 0, 0, 5, 5, TRUE));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(SetWindowTextA(h, "x"));
        EXPECT_EQ(GetWindowTextA(h, buf, sizeof buf), 0);
        EXPECT_FALSE(ClientToScreen(h, &pt));
        EXPECT_FALSE(ValidateRect(h, nullptr));
        EXPECT_FALSE(UpdateWindow(h));
        EXPECT_EQ(BeginPaint(h, &ps), nullptr);
        EXPECT_FALSE(EndPaint(h, &ps));
        EXPECT_EQ(SetCapture(h), nullptr);
        EXPECT_FALSE(platform_inject_mouse(h, WM_MOUSEMOVE, 1, 1, 0));
        EXPECT_EQ(GetClassNameA(h, buf, sizeof buf), 0);
        EXPECT_EQ(platform_window_surface(h), nullptr);
        EXPECT_EQ(GetDlgItem(h, 1), nullptr);
        EXPECT_EQ(GetSystemMenu(h, FALSE), nullptr);
        // Null has a meaning of its own in these three calls: InvalidateRect takes it for all
        // windows, PostMessageA for the current thread and GetDC for the screen.
        if (h) {
            EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
            EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
            EXPECT_EQ(GetDC(h), nullptr);
        }
    }
    DeleteObject(brush);
}

TEST_F(UserWindowTest, ChildWithoutParentAndUnknownClassFail)
{
    // Registered first, so the missing parent is the only reason left for the first creation to
    // fail.
    recording_class("UserWindowOrphan");
    EXPECT_EQ(CreateWindowExA(0, "UserWindowOrphan", "", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_TLW_WITH_WSCHILD);
    EXPECT_EQ(CreateWindowExA(0, "UserWindowNoSuchClass", "", 0, 0, 0, 5, 5, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(UserWindowTest, DestroyingItselfInsideAMessageIsSafe)
{
    const char* cls = recording_class("UserWindowSuicide");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 10, 10);
    // Destroys the window while its own procedure is still running, then calls DestroyWindow again
    // from the WM_DESTROY this causes. If that inner call sent WM_DESTROY once more, the handler
    // would recurse without end.
    handler() = [](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_USER + 1)
            DestroyWindow(wnd);
        if (msg == WM_DESTROY)
            DestroyWindow(wnd);   // re-entry does nothing more
        return false;
    };
    // Posted, not sent, so both messages are queued before pump dispatches the first. The second
    // then waits for a window that the first destroys.
    PostMessageA(w, WM_USER + 1, 0, 0);
    PostMessageA(w, WM_USER + 2, 0, 0);   // dropped with the window
    pump();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(messages_of(w, {WM_DESTROY}).size(), 1u);
    EXPECT_TRUE(messages_of(w, {WM_USER + 2}).empty());
}

TEST_F(UserWindowTest, ClassNameAndCursors)
{
    const char* cls = recording_class("UserWindowNamed");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    char buf[32];
    // The answer is the length without the terminator, as strlen counts it.
    EXPECT_EQ(GetClassNameA(w, buf, sizeof buf), (int)strlen(cls));
    EXPECT_STREQ(buf, cls);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);   // shared
    EXPECT_NE(LoadCursorA(nullptr, IDC_CROSS), arrow);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, "NoSuchCursor"), nullptr);
    HCURSOR before = SetCursor(arrow);
    // Puts the earlier cursor back and, through the returned value, checks that arrow really was
    // the current one.
    EXPECT_EQ(SetCursor(before), arrow);
    EXPECT_TRUE(DestroyCursor(arrow));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);   // shared cursors are never freed
}

TEST_F(UserWindowTest, ExtendedRecordAndDesktop)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = recording_proc;
    wc.cbClsExtra = 8;
    wc.lpszClassName = "UserWindowEx";
    // A system colour index stands in for a brush when 1 is added, which keeps index 0 apart from
    // a null brush.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    ATOM atom = RegisterClassExA(&wc);
    ASSERT_NE(atom, 0);
    WNDCLASSEXA got = {};
    EXPECT_EQ(GetClassInfoExA(nullptr, "UserWindowEx", &got), atom);
    EXPECT_EQ(got.cbClsExtra, 8);
    EXPECT_EQ(got.hbrBackground, wc.hbrBackground);
    wc.cbSize = 12;
    EXPECT_EQ(RegisterClassExA(&wc), 0);   // a record of another size
    // windows can be made by atom too
    HWND w = CreateWindowExA(0, MAKEINTRESOURCEA(atom), "", 0, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    made.push_back(w);
    ASSERT_TRUE(w);
    EXPECT_EQ(GetClassLongPtrA(w, GCL_CBCLSEXTRA), 8u);
    // The 8 class bytes hold one 8-byte value at offset 0. At offset 4 the read would end at 12,
    // past the end, so it is refused.
    EXPECT_EQ(GetClassLongPtrA(w, 0), 0u);
    EXPECT_EQ(GetClassLongPtrA(w, 4), 0u);   // beyond the class bytes
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_INDEX);

    HWND desk = GetDesktopWindow();
    ASSERT_TRUE(desk);
    EXPECT_EQ(GetDesktopWindow(), desk);
    // The desktop window cannot be destroyed by a caller, and the calls that follow still use it.
    EXPECT_FALSE(DestroyWindow(desk));
    RECT rc;
    GetClientRect(desk, &rc);
    HDC screen = GetDC(nullptr);
    // The desktop's client area starts at 0, so its right edge equals the screen width in pixels
    // that the screen's device context reports.
    EXPECT_EQ(rc.right, GetDeviceCaps(screen, HORZRES));
    ReleaseDC(nullptr, screen);
}
