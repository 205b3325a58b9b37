// user_scroll_updown_test.cpp - scroll bars, the up-down control and
// ScrollWindowEx: what clicks and keys report, what the messages keep,
// and where scrolled pixels go.
#include "widget_test_util.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Clicks, drags and keys are injected into scroll bars and up-down controls, and the notifications
// their parent receives are compared with expected lists. scrolls() filters the recorded notes
// down to scroll messages, and notify_answer() lets a test play the parent that accepts or refuses
// an up-down step. Since notes build up, they are cleared before each action whose messages are
// checked. The last test scrolls a window's contents and examines its surface, its update region
// and the place of a child.
struct ScrollTest : testing::Test, WidgetFixture {};

// Returns copies in the order they arrived, so the result stays valid when notes() is cleared.
std::vector<Note> scrolls()
{
    std::vector<Note> v;
    for (const Note& n : notes())
        if (n.msg == WM_VSCROLL || n.msg == WM_HSCROLL)
            v.push_back(n);
    return v;
}

}  // namespace

TEST_F(ScrollTest, ScrollBarsTellTheParentAndKeepTheirValues)
{
    HWND p = parent();
    HWND bar = control("SCROLLBAR", "", SBS_VERT | WS_TABSTOP, 60, 10, 10, 17, 200, p);
    // After the size and mask come minimum 0, maximum 99, page 10 and position 50. The highest
    // position is therefore 99 - 10 + 1 = 90, so that the last page ends at 99.
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 99, 10, 50, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 50);
    struct Case {
        const char* name;
        int         y;             // click height; -1: keys
        UINT        vk;
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {"up arrow", 5, 0, {SB_LINEUP, SB_ENDSCROLL}},
        {"down arrow", 195, 0, {SB_LINEDOWN, SB_ENDSCROLL}},
        {"trough above the thumb", 30, 0, {SB_PAGEUP, SB_ENDSCROLL}},
        {"trough below the thumb", 170, 0, {SB_PAGEDOWN, SB_ENDSCROLL}},
        {"key down", -1, VK_DOWN, {SB_LINEDOWN, SB_ENDSCROLL}},
        {"key next page", -1, VK_NEXT, {SB_PAGEDOWN, SB_ENDSCROLL}},
        {"key home", -1, VK_HOME, {SB_TOP, SB_ENDSCROLL}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        notes().clear();
        if (k.y >= 0) {
            click(bar, 8, k.y);
        } else {
            // Keys go to the window with the focus, so the bar must have it first.
            SetFocus(bar);
            key(k.vk);
        }
        std::vector<int> codes;
        for (const Note& n : scrolls()) {
            EXPECT_EQ(n.msg, (UINT)WM_VSCROLL);
            EXPECT_EQ(n.id, 60);
            codes.push_back(n.code);
        }
        EXPECT_EQ(codes, k.codes);
        EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 50);   // the parent moves it, not the bar
    }
    // dragging the thumb reports its track, then the position
    SCROLLINFO got = {sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nPage, 10u);
    notes().clear();
    // the thumb's middle: the trough is 200 - 2 arrows long
    int trough = 200 - 2 * 17, thumb = trough * 10 / 100, at = 17 + (trough - thumb) * 50 / 90 + thumb / 2;
    platform_inject_mouse(bar, WM_LBUTTONDOWN, 8, at, 0);
    // Moves far past the end of the trough, so the reported position has to be held to 90.
    platform_inject_mouse(bar, WM_MOUSEMOVE, 8, 199, MK_LBUTTON);
    platform_inject_mouse(bar, WM_LBUTTONUP, 8, 199, 0);
    pump();
    std::vector<Note> s = scrolls();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].code, SB_THUMBTRACK);
    EXPECT_EQ(s[0].extra, 90);   // the last position a page of 10 can show
    EXPECT_EQ(s[1].code, SB_THUMBPOSITION);
    EXPECT_EQ(s[1].extra, 90);
    EXPECT_EQ(s[2].code, SB_ENDSCROLL);
    // positions are held to the range less the page
    EXPECT_EQ(SendMessageA(bar, SBM_SETPOS, 500, FALSE), 50);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 90);
    int lo = -1, hi = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 99);
    // a window's own bars keep values and draw nothing
    EXPECT_EQ(GetScrollPos(p, SB_VERT), 0);
    EXPECT_TRUE(SetScrollRange(p, SB_VERT, 0, 10, FALSE));
    // This range has no page, so the position is held to the maximum of 10. The returned 0 is the
    // position before the call.
    EXPECT_EQ(SetScrollPos(p, SB_VERT, 12, TRUE), 0);
    EXPECT_EQ(GetScrollPos(p, SB_VERT), 10);
}

TEST_F(ScrollTest, UpDownStepsAskTheParentAndWriteTheBuddy)
{
    HWND p = parent();
    HWND edit = control("EDIT", "", WS_BORDER | ES_NUMBER, 70, 10, 10, 60, 20, p);
    HWND spin = control(UPDOWN_CLASSA, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 71, 0,
                        0, 14, 20, p);
    // placed at the buddy's right edge, the buddy narrowed
    EXPECT_EQ(SendMessageA(spin, UDM_GETBUDDY, 0, 0), (LRESULT)edit);
    RECT er, sr;
    GetWindowRect(edit, &er);
    GetWindowRect(spin, &sr);
    // The edit gives up the 14 pixels of the up-down control: 60 - 14 = 46.
    EXPECT_EQ(er.right - er.left, 46);
    EXPECT_EQ(sr.left, er.right);
    // the platform's first range runs from 100 down to 0
    EXPECT_EQ(SendMessageA(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));
    SendMessageA(spin, UDM_SETRANGE32, 0, 1500);
    // One step up from 999 crosses into four digits, which brings the thousands separator into the
    // buddy's text.
    SendMessageA(spin, UDM_SETPOS32, 0, 999);
    EXPECT_EQ(text_of(edit), "999");
    struct Case {
        const char* name;
        int         where;      // +1 up arrow, -1 down arrow, 2 Up key in the buddy
        LRESULT     answer;     // the parent's to UDN_DELTAPOS
        int         pos;        // afterwards
        const char* text;
    };
    // The cases run in order on the same control, each starting where the one before ended: 999,
    // 1000, 1000, 999.
    const Case cases[] = {
        {"up", 1, 0, 1000, "1,000"},
        {"refused", 1, 1, 1000, "1,000"},
        {"down", -1, 0, 999, "999"},
        {"key in the buddy", 2, 0, 1000, "1,000"},
    };
    int lp_iPos = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.where == 2)
            SetFocus(edit);
        notes().clear();
        notify_answer() = [&](NMHDR* h) -> LRESULT {
            lp_iPos = ((NMUPDOWN*)h)->iPos;
            return k.answer;
        };
        if (k.where == 2) {
            key(VK_UP);
        } else {
            RECT rc;
            GetClientRect(spin, &rc);
            click(spin, rc.right / 2, k.where > 0 ? 2 : rc.bottom - 2);
        }
        // Starts as TRUE, so the check passes only if the control really writes FALSE.
        BOOL error = TRUE;
        EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, (LPARAM)&error), k.pos);
        EXPECT_FALSE(error);
        EXPECT_EQ(text_of(edit), k.text);
        ASSERT_FALSE(notes().empty());
        EXPECT_EQ(notes()[0].msg, (UINT)WM_NOTIFY);
        EXPECT_EQ(notes()[0].code, (int)UDN_DELTAPOS);
        // iPos holds the position before the step. For "up" that is 1000 - 1 = 999, for "down" 999
        // + 1 = 1000, and a refused step leaves it at 1000.
        EXPECT_EQ(lp_iPos, k.answer ? 1000 : k.pos - (k.where == -1 ? -1 : 1));
        std::vector<Note> s = scrolls();
        // A nonzero answer to UDN_DELTAPOS cancels the step, so no scroll messages may follow it.
        if (k.answer) {
            EXPECT_TRUE(s.empty());
        } else {
            ASSERT_GE(s.size(), 2u);
            EXPECT_EQ(s[0].code, SB_THUMBPOSITION);
            EXPECT_EQ(s[0].extra, k.pos);
            EXPECT_EQ(s.back().code, SB_ENDSCROLL);
        }
    }
    // The handler refers to the loop's k, which no longer exists, so it must be removed before the
    // next click.
    notify_answer() = nullptr;
    // the buddy's own text is where a step starts; nonsense reports an error
    SetWindowTextA(edit, "12");
    click(spin, 5, 2);
    // The step starts from the 12 typed into the buddy, not from the 1000 the control held before.
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 13);
    SetWindowTextA(edit, "x");
    BOOL error = FALSE;
    SendMessageA(spin, UDM_GETPOS32, 0, (LPARAM)&error);
    EXPECT_TRUE(error);
    // UDM_GETPOS reports the same error through a nonzero high word.
    EXPECT_EQ(HIWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 1);
}

TEST_F(ScrollTest, UpDownRangesEndOrWrap)
{
    HWND p = parent();
    struct Case {
        DWORD style;
        int   lower, upper, start, where, want;
    };
    const Case cases[] = {
        {0, 0, 10, 10, 1, 10},          // held at the top
        {UDS_WRAP, 0, 10, 10, 1, 0},    // wraps round
        {UDS_WRAP, 0, 10, 0, -1, 10},
        {0, 100, 0, 50, 1, 49},         // a reversed range: up goes towards 0
    };
    for (const Case& k : cases) {
        HWND spin = control(UPDOWN_CLASSA, "", k.style, 72, 10, 10, 14, 20, p);
        // UDM_SETRANGE takes the upper limit in the low word and the lower limit in the high word,
        // so the order here is the reverse of the fields in Case.
        SendMessageA(spin, UDM_SETRANGE, 0, MAKELONG((short)k.upper, (short)k.lower));
        SendMessageA(spin, UDM_SETPOS, 0, MAKELONG((short)k.start, 0));
        // The control is 20 pixels high, so y = 2 hits the upper arrow and y = 17 the lower one.
        click(spin, 5, k.where > 0 ? 2 : 17);
        EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), k.want) << k.style << " " << k.start;
        DestroyWindow(spin);
    }
}

TEST_F(ScrollTest, ScrollWindowExMovesPixelsAndUncoversAStrip)
{
    HWND w = parent(100, 100);
    // Paints and validates first, so that the update region found later comes from the scroll
    // alone.
    UpdateWindow(w);
    ValidateRect(w, nullptr);
    HDC dc = GetDC(w);
    RECT mark = {10, 40, 20, 50};
    FillRect(dc, &mark, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(w, dc);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    RECT update;
    // A negative dy moves the contents up. The bottom 20 rows, 80 to 100, have nothing to take
    // their place, so they are returned in rgn and update, and SW_INVALIDATE makes them due for
    // painting.
    int kind = ScrollWindowEx(w, 0, -20, nullptr, nullptr, rgn, &update, SW_INVALIDATE);
    EXPECT_EQ(kind, SIMPLEREGION);
    EXPECT_EQ(update.top, 80);
    EXPECT_EQ(update.bottom, 100);
    HBITMAP surface = platform_window_surface(w);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, surface);
    // The mark was at rows 40 to 50 and now covers 20 to 30. Row 45 took its pixels from row 65,
    // which was outside the mark.
    EXPECT_EQ(GetPixel(mem, 15, 25), RGB(0, 0, 0));   // moved up by 20
    EXPECT_NE(GetPixel(mem, 15, 45), RGB(0, 0, 0));
    // The surface belongs to the window, so it is taken out of the context but not deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    RECT due;
    ASSERT_TRUE(GetUpdateRect(w, &due, FALSE));
    EXPECT_EQ(due.top, 80);
    DeleteObject(rgn);
    // children move along with SW_SCROLLCHILDREN
    HWND child = control("STATIC", "x", 0, 1, 5, 50, 10, 10, w);
    ScrollWindowEx(w, 3, 0, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
    RECT cr, pr;
    GetWindowRect(child, &cr);
    GetWindowRect(w, &pr);
    // The child began at x = 5 and moved 3 to the right with the contents.
    EXPECT_EQ(cr.left - pr.left, 8);
    EXPECT_EQ(ScrollWindowEx(nullptr, 0, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
}
