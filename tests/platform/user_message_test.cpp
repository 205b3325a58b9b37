// user_message_test.cpp - sending, posting, peeking, the quit message,
// translation of keys into characters.
#include "user_test_util.h"

#include <gtest/gtest.h>

#include <thread>

using namespace usertest;

namespace {

// Checks how messages travel: sent ones run at once, posted ones wait in the queue of the window's
// thread until they are peeked, fetched or pumped. Windows of a recording class write what they
// receive to a shared log, which the tests clear before counting. Keys are injected and time moves
// only when a test advances the layer's clock, so no test has to sleep.
struct UserMessageTest : testing::Test, Fixture {};

// Travels as a pointer in lParam, so that the receiver can write into the sender's own variable.
struct SizeRecord {
    int cx, cy;
};

}  // namespace

TEST_F(UserMessageTest, SendIsSynchronousAndTheReceiverWritesBack)
{
    const char* cls = recording_class("UserMessageSend");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    // Answers only the test's message and returns false for others, such as those sent during
    // creation or destruction.
    handler() = [](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
        if (msg != WM_USER + 10)
            return false;
        auto* rec = (SizeRecord*)lp;
        rec->cx = rec->cx * 2;
        rec->cy = (int)wp;
        *r = 1234;
        return true;
    };
    // The record lives on the stack, which works because the send finishes before the call
    // returns. cx goes from 200 to 400 and cy takes the 300 passed in wParam.
    SizeRecord rec = {200, 0};
    EXPECT_EQ(SendMessageA(w, WM_USER + 10, 300, (LPARAM)&rec), 1234);
    EXPECT_EQ(rec.cx, 400);
    EXPECT_EQ(rec.cy, 300);
    EXPECT_EQ(log().back().msg, (UINT)(WM_USER + 10));   // handled before SendMessageA returned
}

TEST_F(UserMessageTest, PostedMessagesArriveInOrderOnlyWhenPumped)
{
    const char* cls = recording_class("UserMessagePost");
    HWND a = make(cls, 0, 0, 0, 10, 10);
    HWND b = make(cls, 0, 0, 0, 10, 10);
    log().clear();
    // Odd numbers go to a and even ones to b. The order has to hold across both windows and not
    // just within each.
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(PostMessageA(i % 2 ? a : b, WM_USER + i, (WPARAM)i, 0));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(pump(), 5);
    ASSERT_EQ(log().size(), 5u);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(log()[(size_t)i].msg, (UINT)(WM_USER + i));
        EXPECT_EQ(log()[(size_t)i].wnd, i % 2 ? a : b);
    }
}

TEST_F(UserMessageTest, PeekFiltersByWindowAndRange)
{
    const char* cls = recording_class("UserMessagePeek");
    HWND a = make(cls, 0, 0, 0, 10, 10);
    HWND b = make(cls, 0, 0, 0, 10, 10);
    PostMessageA(a, WM_USER + 1, 0, 0);
    PostMessageA(b, WM_USER + 2, 0, 0);
    PostMessageA(nullptr, WM_USER + 3, 0, 0);   // a thread message
    PostMessageA(a, WM_USER + 4, 0, 0);

    MSG m;
    // PM_NOREMOVE leaves it first in line
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, (UINT)(WM_USER + 1));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, (UINT)(WM_USER + 1));

    // A window filter reaches past older messages: this takes b's message while WM_USER + 1 for a
    // is still first in line.
    ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)(WM_USER + 2));
    EXPECT_FALSE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
    // The handle -1 selects only messages posted without a window.
    ASSERT_TRUE(PeekMessageA(&m, (HWND)-1, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)(WM_USER + 3));
    EXPECT_EQ(m.hwnd, nullptr);
    // The range skips WM_USER + 1, which is older but below it, and leaves that message for the
    // next peek.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 4, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)(WM_USER + 4));
    ASSERT_TRUE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)(WM_USER + 1));
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));

    HWND gone = make(cls, 0, 0, 0, 10, 10);
    DestroyWindow(gone);
    EXPECT_FALSE(PeekMessageA(&m, gone, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
    // The error result is -1 and not 0, so a loop that tests only for nonzero would go on with an
    // unfilled message.
    EXPECT_EQ(GetMessageA(&m, gone, 0, 0), -1);
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(UserMessageTest, GetMessageEndsTheLoopInsteadOfWaiting)
{
    const char* cls = recording_class("UserMessageLoop");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    PostMessageA(w, WM_USER, 0, 0);
    // The quit is posted between two ordinary messages to show that it waits until the queue holds
    // no others.
    PostQuitMessage(3);
    PostMessageA(w, WM_USER + 1, 0, 0);
    MSG m;
    int dispatched = 0;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        DispatchMessageA(&m);
        dispatched++;
    }
    // posted messages come before the quit, which carries its code
    EXPECT_EQ(dispatched, 2);
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    // an empty queue with nothing to wait for ends the loop the same way
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 0u);
}

TEST_F(UserMessageTest, QuitIsNotSeenThroughAWindowFilter)
{
    const char* cls = recording_class("UserMessageQuitFilter");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    PostQuitMessage(0);
    MSG m;
    // The filtered peek must neither return the quit nor use it up, as the next peek still has to
    // find it.
    EXPECT_FALSE(PeekMessageA(&m, w, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));   // taken once
}

TEST_F(UserMessageTest, TranslateMakesCharactersFromTheKeyState)
{
    const char* cls = recording_class("UserMessageChar");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 10, 10);
    struct Case {
        UINT vk;
        bool shift;
        char want;   // 0: no WM_CHAR
    };
    // The shifted 1 giving '!' assumes a US key layout. Escape does make a character, 0x1B, while
    // the arrow and Shift keys make none.
    const Case cases[] = {
        {'A', false, 'a'}, {'A', true, 'A'}, {'7', false, '7'}, {'1', true, '!'},
        {VK_SPACE, false, ' '}, {VK_ESCAPE, false, 0x1B}, {VK_LEFT, false, 0}, {VK_SHIFT, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk=" << c.vk << " shift=" << c.shift);
        // The release of Shift is injected before anything is pumped. The character must therefore
        // follow the key state that belongs to its own key press, not the state at the end of the
        // queue.
        if (c.shift)
            platform_inject_key(w, VK_SHIFT, TRUE);
        platform_inject_key(w, c.vk, TRUE);
        platform_inject_key(w, c.vk, FALSE);
        if (c.shift)
            platform_inject_key(w, VK_SHIFT, FALSE);
        log().clear();
        pump();
        std::vector<WPARAM> chars;
        for (const Received& r : log())
            if (r.msg == WM_CHAR)
                chars.push_back(r.wp);
        // The cast through BYTE keeps a char with its high bit set from being sign-extended.
        if (c.want)
            EXPECT_EQ(chars, std::vector<WPARAM>{(WPARAM)(BYTE)c.want});
        else
            EXPECT_TRUE(chars.empty());
    }
}

TEST_F(UserMessageTest, CharacterComesRightAfterItsKey)
{
    const char* cls = recording_class("UserMessageCharOrder");
    HWND w = make(cls, WS_VISIBLE, 0, 0, 10, 10);
    platform_inject_key(w, 'Q', TRUE);
    platform_inject_key(w, 'Q', FALSE);
    log().clear();
    pump();
    // The key release is already queued when the press is translated, so the character has to get
    // in ahead of it.
    EXPECT_EQ(messages_of(w, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(UserMessageTest, MessagesCarryTheLayerClock)
{
    const char* cls = recording_class("UserMessageTime");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    // Both messages are fetched after the clock has moved, so the first one still carrying t0
    // shows that the time is taken at posting.
    DWORD t0 = platform_clock();
    PostMessageA(w, WM_USER, 0, 0);
    platform_advance_clock(250);
    PostMessageA(w, WM_USER + 1, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.time, t0);
    EXPECT_EQ(GetMessageTime(), t0);
    ASSERT_TRUE(PeekMessageA(&m, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.time, t0 + 250);
}

TEST_F(UserMessageTest, OtherThreadsPostIntoTheWindowsOwnQueue)
{
    const char* cls = recording_class("UserMessageThreads");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    std::thread poster([w] {
        for (int i = 0; i < 100; i++)
            PostMessageA(w, WM_USER, (WPARAM)i, 0);
        // the other thread's own queue stays its own
        PostMessageA(nullptr, WM_USER + 1, 0, 0);
    });
    // Joining before the pump means that all posts are in the queue, so the count is exact.
    poster.join();
    log().clear();
    // Exactly 100 also shows that the thread message, posted by the other thread without a window,
    // did not land in this queue.
    EXPECT_EQ(pump(), 100);
    ASSERT_EQ(log().size(), 100u);
    for (size_t i = 0; i < 100; i++)
        EXPECT_EQ(log()[i].wp, (WPARAM)i);
}

namespace {

// Global because a timer callback is a plain function with no place for user data.
int g_timer_calls = 0;
void CALLBACK count_timer(HWND, UINT, UINT_PTR, DWORD) { g_timer_calls++; }

}  // namespace

TEST_F(UserMessageTest, TimersFireOnTheLayerClockOncePerExpiry)
{
    const char* cls = recording_class("UserMessageTimer");
    HWND w = make(cls, 0, 0, 0, 10, 10);
    EXPECT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
    log().clear();
    // One tick short of the period gives nothing, and the next tick completes the 100.
    platform_advance_clock(99);
    pump();
    EXPECT_TRUE(messages_of(w, {WM_TIMER}).empty());
    platform_advance_clock(1);
    pump();
    ASSERT_EQ(messages_of(w, {WM_TIMER}).size(), 1u);
    EXPECT_EQ(log().back().wp, 7u);
    platform_advance_clock(1000);   // ten periods late: still one message
    pump();
    // The log is not cleared in between, so this counts the first message plus one for the late
    // expiry.
    EXPECT_EQ(messages_of(w, {WM_TIMER}).size(), 2u);
    EXPECT_TRUE(KillTimer(w, 7));
    EXPECT_FALSE(KillTimer(w, 7));
    platform_advance_clock(1000);
    pump();
    EXPECT_EQ(messages_of(w, {WM_TIMER}).size(), 2u);

    // a timer procedure is called instead of the window procedure
    g_timer_calls = 0;
    // Without a window the given id is not used. The returned one is needed to stop the timer.
    UINT_PTR id = SetTimer(nullptr, 0, 50, count_timer);
    EXPECT_NE(id, 0u);
    platform_advance_clock(50);
    pump();
    EXPECT_EQ(g_timer_calls, 1);
    KillTimer(nullptr, id);
    // a posted WM_TIMER with an address nobody set calls nothing
    PostMessageA(w, WM_TIMER, 9, (LPARAM)count_timer);
    pump();
    EXPECT_EQ(g_timer_calls, 1);

    SetTimer(w, 8, 10, nullptr);
    DestroyWindow(w);   // its timers go with it
    platform_advance_clock(100);
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    // A destroyed window cannot get a new timer, and 0 reports the failure.
    EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
}
