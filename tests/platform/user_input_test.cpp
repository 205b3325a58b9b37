// user_input_test.cpp - injected mouse and key messages: wParam/lParam
// packing, key state while handling, double clicks, capture and focus.
#include "user_test_util.h"

#include <gtest/gtest.h>

using namespace usertest;

namespace {

// The bases are destroyed after the destructor body below, so the windows listed in made can still
// be used for cleaning up there.
struct UserInputTest : testing::Test, Fixture {
    // Key state outlives a test, so a Shift left down would turn up in the next test's key flags.
    // Keys are released through the first window made. If that window is gone, nothing is
    // injected, so a test that destroys its first window must end with its keys already up.
    ~UserInputTest() override
    {
        // leave no key held for the next test
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetAsyncKeyState((int)vk) < 0 && !made.empty() && IsWindow(made[0]))
                platform_inject_key(made[0], vk, FALSE, 1, PLATFORM_INJECT_SEND);
        // A move with 0 for keys reports no button and no modifier held.
        if (!made.empty() && IsWindow(made[0]))
            platform_inject_mouse(made[0], WM_MOUSEMOVE, 0, 0, 0, PLATFORM_INJECT_SEND);
    }
};

// Takes the oldest match in log order, or null when the window never got the message. The pointer
// leads into the log itself, so it must not be used after log().clear() or after more messages
// have been recorded.
const Received* first(HWND wnd, UINT msg)
{
    for (const Received& r : log())
        if (r.wnd == wnd && r.msg == msg)
            return &r;
    return nullptr;
}

}  // namespace

TEST_F(UserInputTest, MouseMessagesPackKeysAndSignedCoordinates)
{
    const char* cls = recording_class("UserInputMouse");
    HWND w = make(cls, WS_VISIBLE, 100, 100, 200, 200);
    struct Case {
        UINT   msg;
        int    x, y;
        WPARAM keys, want_wp;
    };
    // The keys argument gives what else is held; the message's own button is then added on a press
    // and taken out on a release. A right press with MK_LBUTTON (1) gives 1 | 2 = 3, while a left
    // release with MK_LBUTTON gives 0.
    const Case cases[] = {
        {WM_MOUSEMOVE, 10, 20, 0, 0},
        {WM_MOUSEMOVE, -5, -7, MK_SHIFT, MK_SHIFT},            // left of and above the window
        {WM_LBUTTONDOWN, 3, 4, MK_CONTROL, MK_LBUTTON | MK_CONTROL},
        {WM_LBUTTONUP, 3, 4, MK_LBUTTON, 0},                    // its own button is up again
        {WM_RBUTTONDOWN, 50, 60, MK_LBUTTON, MK_LBUTTON | MK_RBUTTON},
        {WM_MBUTTONDOWN, 1, 1, 0, MK_MBUTTON},
        {WM_MBUTTONUP, 1, 1, MK_SHIFT | MK_CONTROL, MK_SHIFT | MK_CONTROL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "msg=" << std::hex << c.msg << " keys=" << c.keys);
        log().clear();
        // With no mode argument the message is queued, so nothing is in the log until pump() runs.
        ASSERT_TRUE(platform_inject_mouse(w, c.msg, c.x, c.y, c.keys));
        pump();
        // Searched by message rather than read from log()[0], because pumping a visible window can
        // deliver other messages as well.
        const Received* r = first(w, c.msg);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->wp, c.want_wp);
        EXPECT_EQ(GET_X_LPARAM(r->lp), c.x);
        EXPECT_EQ(GET_Y_LPARAM(r->lp), c.y);
        // Coordinates are signed 16-bit halves: -5 is packed as 0xFFFB, which would read as 65531
        // without the cast to short.
        EXPECT_EQ((short)LOWORD(r->lp), c.x);
    }
    // A key message is refused by the mouse entry point rather than passed on.
    EXPECT_FALSE(platform_inject_mouse(w, WM_KEYDOWN, 0, 0, 0));
}

TEST_F(UserInputTest, KeyStateIsThatOfTheMessageBeingHandled)
{
    const char* cls = recording_class("UserInputKeyState");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 50, 50);
    // Clears out what creating the window queued, so that the input below is all that waits.
    pump();
    platform_inject_key(w, VK_SHIFT, TRUE);
    platform_inject_mouse(w, WM_LBUTTONDOWN, 5, 5, PLATFORM_KEYS_CURRENT);
    // the events happened, but the thread has not taken them yet
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    // GetAsyncKeyState changes at injection, GetKeyState only when the thread takes the message.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    // The releases are queued before anything is pumped. By the time the press is handled both
    // keys are physically up again, so the state its handler sees has to come from the message's
    // place in the queue.
    platform_inject_key(w, VK_SHIFT, FALSE);
    platform_inject_mouse(w, WM_LBUTTONUP, 5, 5, PLATFORM_KEYS_CURRENT);
    log().clear();
    pump();
    const Received* down = first(w, WM_LBUTTONDOWN);
    const Received* shift_up = first(w, WM_KEYUP);
    const Received* up = first(w, WM_LBUTTONUP);
    ASSERT_TRUE(down && shift_up && up);
    // The shift and lbutton fields hold the key state noted while that message was handled; a
    // negative value means down.
    EXPECT_LT(down->shift, 0);
    EXPECT_LT(down->lbutton, 0);
    // MK_LBUTTON | MK_SHIFT is 1 | 4 = 5. Shift gets in through PLATFORM_KEYS_CURRENT, as the
    // press itself names no keys.
    EXPECT_EQ(down->wp, (WPARAM)(MK_LBUTTON | MK_SHIFT));
    EXPECT_GE(shift_up->shift, 0);
    // Shift was released before the button, so the button still counts as held here.
    EXPECT_LT(shift_up->lbutton, 0);
    EXPECT_GE(up->lbutton, 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(UserInputTest, SentInputUpdatesTheKeyStateFirst)
{
    const char* cls = recording_class("UserInputSend");
    // The style lacks WS_VISIBLE: sent input reaches a hidden window too.
    HWND w = make(cls, 0, 0, 0, 50, 50);
    log().clear();
    // No Control key was injected. MK_CONTROL in the keys argument is enough to make VK_CONTROL
    // read as down in the handler.
    platform_inject_mouse(w, WM_RBUTTONDOWN, 2, 3, MK_CONTROL, PLATFORM_INJECT_SEND);
    ASSERT_EQ(log().size(), 1u);   // no queue involved
    EXPECT_LT(log()[0].rbutton, 0);
    EXPECT_LT(log()[0].control, 0);
    // Passing 0 for keys lets go of Control along with the right button, which the last check
    // relies on.
    platform_inject_mouse(w, WM_RBUTTONUP, 2, 3, 0, PLATFORM_INJECT_SEND);
    EXPECT_GE(GetKeyState(VK_RBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(UserInputTest, KeyMessagesPackRepeatScanCodeAndTransitions)
{
    const char* cls = recording_class("UserInputKeys");
    HWND w = make(cls, 0, 0, 0, 50, 50);
    struct Case {
        UINT  vk;
        bool  down;
        UINT  repeat;
        UINT  want_msg;
        DWORD want_lp;
    };
    // Rows run in order and build on the key state left by earlier ones: R's second press has bit
    // 30 set because the first left it down, and X becomes a WM_SYSKEY message because Alt is
    // held. Example: 0xC14B0001 is transition (bit 31), previous state (bit 30), extended (bit
    // 24), scan code 0x4B and a repeat count of 1. Keep each release after its press.
    const Case cases[] = {
        {'R', true, 1, WM_KEYDOWN, 0x00130001},               // scan code 0x13
        {'R', true, 3, WM_KEYDOWN, 0x40130003},               // auto-repeat: was down
        {'R', false, 1, WM_KEYUP, 0xC0130001},                // previous state and transition
        {VK_ESCAPE, true, 1, WM_KEYDOWN, 0x00010001},
        {VK_ESCAPE, false, 1, WM_KEYUP, 0xC0010001},
        {VK_LEFT, true, 1, WM_KEYDOWN, 0x014B0001},           // extended key
        {VK_LEFT, false, 1, WM_KEYUP, 0xC14B0001},
        {VK_MENU, true, 1, WM_SYSKEYDOWN, 0x20380001},        // Alt: context bit
        {'X', true, 1, WM_SYSKEYDOWN, 0x202D0001},
        {'X', false, 1, WM_SYSKEYUP, 0xE02D0001},
        {VK_MENU, false, 1, WM_SYSKEYUP, 0xE0380001},
        {VK_CONTROL, true, 1, WM_KEYDOWN, 0x001D0001},
        {VK_CONTROL, false, 1, WM_KEYUP, 0xC01D0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk=" << c.vk << " down=" << c.down);
        log().clear();
        ASSERT_TRUE(platform_inject_key(w, c.vk, c.down, c.repeat, PLATFORM_INJECT_SEND));
        // One message per injected key; no character message comes with it.
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].msg, c.want_msg);
        EXPECT_EQ(log()[0].wp, (WPARAM)c.vk);
        EXPECT_EQ((DWORD)log()[0].lp, c.want_lp);
        // As a signed 32-bit number 0xC0130001 is negative and would widen to 0xFFFFFFFFC0130001.
        // The check presumes an LPARAM wider than 32 bits.
        EXPECT_GE(log()[0].lp, 0);   // not sign-extended
    }
}

TEST_F(UserInputTest, KeysGoToTheFocusWindow)
{
    const char* cls = recording_class("UserInputFocus");
    HWND a = make(cls, WS_VISIBLE, 0, 0, 50, 50);
    HWND b = make(cls, WS_VISIBLE, 0, 0, 50, 50);
    // SetFocus returns the former focus window; null shows that creating visible windows gave
    // neither of them the focus.
    EXPECT_EQ(SetFocus(a), nullptr);
    log().clear();
    EXPECT_EQ(SetFocus(b), a);
    // The loser is told before the winner, and each message names the other window in wParam.
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].wnd, a);
    EXPECT_EQ(log()[0].msg, (UINT)WM_KILLFOCUS);
    EXPECT_EQ((HWND)log()[0].wp, b);
    EXPECT_EQ(log()[1].wnd, b);
    EXPECT_EQ(log()[1].msg, (UINT)WM_SETFOCUS);
    EXPECT_EQ((HWND)log()[1].wp, a);
    EXPECT_EQ(GetFocus(), b);
    log().clear();
    // A null window means whichever window has the focus, here b.
    platform_inject_key(nullptr, 'Z', TRUE, 1, PLATFORM_INJECT_SEND);
    platform_inject_key(nullptr, 'Z', FALSE, 1, PLATFORM_INJECT_SEND);
    EXPECT_EQ(messages_of(b, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    DestroyWindow(b);
    // Focus does not fall back to a when b is destroyed, so the next key has no receiver and is
    // refused.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(platform_inject_key(nullptr, 'Z', TRUE));
}

TEST_F(UserInputTest, DoubleClicksOnlyForClassesThatAskAndOnlyWhenQuickAndClose)
{
    const char* plain = recording_class("UserInputSingle");
    const char* dbl = recording_class("UserInputDouble", CS_DBLCLKS);
    HWND p = make(plain, WS_VISIBLE, 0, 0, 50, 50);
    HWND d = make(dbl, WS_VISIBLE, 0, 0, 50, 50);
    struct Case {
        const char* what;
        HWND wnd;
        int  dx;
        DWORD wait;
        UINT want;
    };
    const Case cases[] = {
        {"quick on a double-click class", d, 0, 100, WM_LBUTTONDBLCLK},
        {"within the slop", d, 2, 100, WM_LBUTTONDBLCLK},
        {"too far", d, 3, 100, WM_LBUTTONDOWN},
        {"too slow", d, 0, 500, WM_LBUTTONDOWN},
        {"plain class", p, 0, 100, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Time moves only by these calls as far as the test is concerned; 10000 is well past the
        // wait of 500 that already counts as too slow.
        platform_advance_clock(10000);   // forget earlier clicks
        platform_inject_mouse(c.wnd, WM_LBUTTONDOWN, 10, 10, 0, PLATFORM_INJECT_SEND);
        platform_inject_mouse(c.wnd, WM_LBUTTONUP, 10, 10, 0, PLATFORM_INJECT_SEND);
        platform_advance_clock(c.wait);
        // Drops the first click, so log()[0] below is the second press.
        log().clear();
        platform_inject_mouse(c.wnd, WM_LBUTTONDOWN, 10 + c.dx, 10, 0, PLATFORM_INJECT_SEND);
        platform_inject_mouse(c.wnd, WM_LBUTTONUP, 10 + c.dx, 10, 0, PLATFORM_INJECT_SEND);
        ASSERT_FALSE(log().empty());
        EXPECT_EQ(log()[0].msg, c.want);
        // A double click carries the same button flag as a plain press.
        EXPECT_EQ(log()[0].wp, (WPARAM)MK_LBUTTON);
    }
    // a third quick press is a plain press again
    platform_advance_clock(10000);
    log().clear();
    // The clock stands still through all three clicks. The third press would pair with the second
    // on time and distance alone, so the double click must have used up the click before it.
    for (int i = 0; i < 3; i++) {
        platform_inject_mouse(d, WM_LBUTTONDOWN, 10, 10, 0, PLATFORM_INJECT_SEND);
        platform_inject_mouse(d, WM_LBUTTONUP, 10, 10, 0, PLATFORM_INJECT_SEND);
    }
    EXPECT_EQ(messages_of(d, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(UserInputTest, CaptureTakesTheMouseInItsOwnCoordinates)
{
    const char* cls = recording_class("UserInputCapture");
    HWND a = make(cls, WS_VISIBLE, 0, 0, 100, 100);
    HWND b = make(cls, WS_VISIBLE, 300, 0, 100, 100);
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    log().clear();
    // Aimed at b but delivered to a: (10, 20) in b is (310, 20) on the screen, and a starts at (0,
    // 0).
    platform_inject_mouse(b, WM_MOUSEMOVE, 10, 20, 0, PLATFORM_INJECT_SEND);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].wnd, a);
    EXPECT_EQ(GET_X_LPARAM(log()[0].lp), 310);   // b's point seen from a
    EXPECT_EQ(GET_Y_LPARAM(log()[0].lp), 20);

    log().clear();
    // The window losing the capture is notified, with the new holder in lParam; after
    // ReleaseCapture there is no new holder and lParam is 0.
    EXPECT_EQ(SetCapture(b), a);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].wnd, a);
    EXPECT_EQ(log()[0].msg, (UINT)WM_CAPTURECHANGED);
    EXPECT_EQ((HWND)log()[0].lp, b);
    log().clear();
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].wnd, b);
    EXPECT_EQ(log()[0].lp, 0);
    log().clear();
    platform_inject_mouse(b, WM_MOUSEMOVE, 10, 20, 0, PLATFORM_INJECT_SEND);
    EXPECT_EQ(log().at(0).wnd, b);

    // Destroying the holder must end the capture, or later mouse input would go to a dead window.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UserInputTest, WheelAndCursorPosition)
{
    const char* cls = recording_class("UserInputWheel");
    HWND w = make(cls, WS_VISIBLE, 40, 30, 100, 100);
    log().clear();
    // The point is given in client coordinates but arrives in screen coordinates: 40 + 5 = 45 and
    // 30 + 6 = 36.
    ASSERT_TRUE(platform_inject_wheel(w, 5, 6, -WHEEL_DELTA, MK_SHIFT, PLATFORM_INJECT_SEND));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].msg, (UINT)WM_MOUSEWHEEL);
    // The wheel distance is signed: -120 sits in the high word as 0xFF88, hence the cast.
    EXPECT_EQ((short)HIWORD(log()[0].wp), -WHEEL_DELTA);
    EXPECT_EQ(LOWORD(log()[0].wp), MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(log()[0].lp), 45);   // screen coordinates
    EXPECT_EQ(GET_Y_LPARAM(log()[0].lp), 36);
    POINT p;
    // Injecting the wheel also moved the cursor to that same point.
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 45);
    EXPECT_EQ(p.y, 36);
}

TEST_F(UserInputTest, DisabledWindowsTakeNoInput)
{
    const char* cls = recording_class("UserInputDisabled");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 100, 100);
    // Disabling can send messages of its own, so the log is cleared after it.
    EnableWindow(w, FALSE);
    log().clear();
    EXPECT_FALSE(platform_inject_mouse(w, WM_LBUTTONDOWN, 1, 1, 0, PLATFORM_INJECT_SEND));
    EXPECT_FALSE(platform_inject_key(w, 'A', TRUE, 1, PLATFORM_INJECT_SEND));
    EXPECT_TRUE(log().empty());
}

TEST_F(UserInputTest, ToggleBitFlipsOnEachPress)
{
    const char* cls = recording_class("UserInputToggle");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    // Taken as found, because Caps Lock may already be on when the test starts.
    int before = GetKeyState(VK_CAPITAL) & 1;
    platform_inject_key(w, VK_CAPITAL, TRUE, 1, PLATFORM_INJECT_SEND);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, before ^ 1);
    EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
    platform_inject_key(w, VK_CAPITAL, FALSE, 1, PLATFORM_INJECT_SEND);
    // With the key up the high bit is clear, so the whole value equals the toggle bit and can be
    // compared unmasked.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), before ^ 1);   // up, still toggled
    // A second press flips the bit back, which also leaves Caps Lock as it was for later tests.
    platform_inject_key(w, VK_CAPITAL, TRUE, 1, PLATFORM_INJECT_SEND);
    platform_inject_key(w, VK_CAPITAL, FALSE, 1, PLATFORM_INJECT_SEND);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), before);
}
