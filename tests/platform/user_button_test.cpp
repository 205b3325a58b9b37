// user_button_test.cpp - buttons and statics: clicks, keys and messages
// against the check state and the notifications, owner drawing, and what
// the controls show.
#include "widget_test_util.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// gtest builds a new object for each test, so state held in WidgetFixture isn't carried from one
// test to the next.
struct ButtonTest : testing::Test, WidgetFixture {};

enum class Act { Click, ClickOutside, Space, BmClick, SetCheck1, SetCheck2, DoubleClick };

// Drives a button by one of three routes: injected mouse input, the keyboard, or messages sent
// straight to it. The table below can thus expect the same outcome from different routes.
void act(HWND b, Act a)
{
    POINT c = center_of(b);
    switch (a) {
    case Act::Click: click(b, c.x, c.y); break;
    case Act::ClickOutside:
        // pressed on it, released beside it: no click
        platform_inject_mouse(b, WM_LBUTTONDOWN, c.x, c.y, 0);
        // The controls in the table are 120 wide, so 500 beyond the centre is well outside. The
        // release still goes to the button, which has to notice by itself that it was let go
        // elsewhere.
        platform_inject_mouse(b, WM_LBUTTONUP, c.x + 500, c.y, 0);
        pump();
        break;
    case Act::Space:
        // Keys carry no target window here, so the button needs the focus first.
        SetFocus(b);
        key(VK_SPACE);
        break;
    case Act::BmClick: SendMessageA(b, BM_CLICK, 0, 0); break;
    case Act::SetCheck1: SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0); break;
    case Act::SetCheck2: SendMessageA(b, BM_SETCHECK, BST_INDETERMINATE, 0); break;
    case Act::DoubleClick:
        // Two plain presses at the same place are injected, not a double-click message. It is the
        // second press that must be recognised as a double click where the style reports one.
        platform_inject_mouse(b, WM_LBUTTONDOWN, c.x, c.y, 0);
        platform_inject_mouse(b, WM_LBUTTONUP, c.x, c.y, 0);
        platform_inject_mouse(b, WM_LBUTTONDOWN, c.x, c.y, 0);
        platform_inject_mouse(b, WM_LBUTTONUP, c.x, c.y, 0);
        pump();
        break;
    }
}

}  // namespace

TEST_F(ButtonTest, InputChangesCheckStateAndNotifiesByStyle)
{
    struct Case {
        const char*      name;
        DWORD            style;
        std::vector<Act> acts;
        UINT             check;        // BM_GETCHECK afterwards
        std::vector<int> codes;        // WM_COMMAND codes the parent got
    };
    // The check values are 0 unchecked, 1 checked and 2 indeterminate. An auto 3-state button goes
    // 0, 1, 2 and back to 0, while a two-state one turns a requested 2 into 1. BS_CHECKBOX stays
    // at 0 because it only notifies and leaves the change to its parent.
    const std::vector<Case> cases = {
        {"push click", BS_PUSHBUTTON, {Act::Click}, 0, {BN_CLICKED}},
        {"push released outside", BS_PUSHBUTTON, {Act::ClickOutside}, 0, {}},
        {"push by space", BS_DEFPUSHBUTTON, {Act::Space}, 0, {BN_CLICKED}},
        {"push double click is two", BS_PUSHBUTTON, {Act::DoubleClick}, 0, {BN_CLICKED, BN_CLICKED}},
        {"check box stays", BS_CHECKBOX, {Act::Click}, 0, {BN_CLICKED}},
        {"auto check toggles", BS_AUTOCHECKBOX, {Act::Click}, 1, {BN_CLICKED}},
        {"auto check twice", BS_AUTOCHECKBOX, {Act::Click, Act::BmClick}, 0, {BN_CLICKED, BN_CLICKED}},
        {"auto check by space", BS_AUTOCHECKBOX, {Act::Space}, 1, {BN_CLICKED}},
        {"set check is silent", BS_AUTOCHECKBOX, {Act::SetCheck1}, 1, {}},
        {"two states hold no third", BS_AUTOCHECKBOX, {Act::SetCheck2}, 1, {}},
        {"auto 3-state cycles", BS_AUTO3STATE, {Act::Click, Act::Click}, 2, {BN_CLICKED, BN_CLICKED}},
        {"auto 3-state wraps", BS_AUTO3STATE, {Act::SetCheck2, Act::Click}, 0, {BN_CLICKED}},
        {"radio double click", BS_AUTORADIOBUTTON, {Act::DoubleClick}, 1, {BN_CLICKED, BN_DOUBLECLICKED}},
        {"owner draw double click", BS_OWNERDRAW, {Act::DoubleClick}, 0, {BN_CLICKED, BN_DOUBLECLICKED}},
        {"group box takes nothing", BS_GROUPBOX, {Act::Click, Act::BmClick}, 0, {}},
    };
    HWND p = parent();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share one parent and the id 100, so notes left by the case before would be
        // counted again. The button is destroyed at the end of each round for the same reason: the
        // next one takes its id and place.
        notes().clear();
        HWND b = control("BUTTON", "&Go", k.style | WS_TABSTOP, 100, 10, 10, 120, 24, p);
        for (Act a : k.acts)
            act(b, a);
        EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), (LRESULT)k.check);
        EXPECT_EQ(commands_of(100), k.codes);
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, AutoRadioButtonsUncheckTheirGroupOnly)
{
    HWND p = parent();
    // two groups: 1, 2, 3 (WS_GROUP on 1) and 4, 5 (WS_GROUP on 4)
    HWND r[6] = {};
    for (int i = 1; i <= 5; i++)
        r[i] = control("BUTTON", "radio", BS_AUTORADIOBUTTON | (i == 1 || i == 4 ? WS_GROUP : 0), i, 10,
                       20 * i, 100, 18, p);
    click_center(r[1]);
    click_center(r[4]);
    click_center(r[3]);
    // Index 0 is unused so that indices equal ids. Clicking 4 leaves 1 checked, as it starts
    // another group; clicking 3 then clears 1, which leaves 3 and 4.
    const UINT want[] = {0, 0, 0, 1, 1, 0};
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ(SendMessageA(r[i], BM_GETCHECK, 0, 0), (LRESULT)want[i]) << i;
    // a plain radio button leaves its check to the parent
    HWND plain = control("BUTTON", "plain", BS_RADIOBUTTON | WS_GROUP, 9, 10, 150, 100, 18, p);
    click_center(plain);
    EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(commands_of(9), std::vector<int>{BN_CLICKED});
    // The range 1 to 3 is given by ids. Button 3 is still checked from the click above, so the
    // call has to clear it as well as check 2.
    EXPECT_TRUE(CheckRadioButton(p, 1, 3, 2));
    EXPECT_EQ(IsDlgButtonChecked(p, 2), (UINT)BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(p, 3), (UINT)BST_UNCHECKED);
}

TEST_F(ButtonTest, DisabledButtonsTakeNoInput)
{
    HWND p = parent();
    HWND b = control("BUTTON", "Off", BS_AUTOCHECKBOX | WS_DISABLED, 7, 10, 10, 100, 20, p);
    EXPECT_FALSE(platform_inject_mouse(b, WM_LBUTTONDOWN, 5, 5, 0));
    // A sent message doesn't pass through mouse input, where the disabled window was refused
    // above, so the button itself must ignore this one.
    SendMessageA(b, BM_CLICK, 0, 0);
    pump();
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(notes().empty());
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToPaint)
{
    HWND p = parent();
    HWND b = control("BUTTON", "...", BS_OWNERDRAW, 172, 10, 10, 40, 20, p);
    // UpdateWindow paints before it returns, so the request has reached the parent by the next
    // line without pumping messages.
    UpdateWindow(b);
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0].msg, (UINT)WM_DRAWITEM);
    EXPECT_EQ(notes()[0].id, 172);
    EXPECT_EQ(notes()[0].code, ODT_BUTTON);
    EXPECT_EQ(notes()[0].extra, 0);
    notes().clear();
    SetFocus(b);
    UpdateWindow(b);
    ASSERT_FALSE(notes().empty());
    // Gaining the focus may leave several notes, so only the last is examined. For WM_DRAWITEM,
    // extra carries the item state, which was 0 before.
    EXPECT_EQ(notes().back().extra & ODS_FOCUS, ODS_FOCUS);
    EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(ButtonTest, WhatTheButtonsShow)
{
    HWND p = parent();
    HWND off = control("BUTTON", "Box", BS_AUTOCHECKBOX, 1, 10, 10, 100, 20, p);
    HWND on = control("BUTTON", "Box", BS_AUTOCHECKBOX, 2, 10, 40, 100, 20, p);
    HWND radio_off = control("BUTTON", "Radio", BS_AUTORADIOBUTTON | WS_GROUP, 3, 10, 70, 100, 20, p);
    HWND radio_on = control("BUTTON", "Radio", BS_AUTORADIOBUTTON | WS_GROUP, 4, 10, 100, 100, 20, p);
    SendMessageA(on, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(radio_on, BM_SETCHECK, BST_CHECKED, 0);
    // A 14-pixel square, centred in the 20-pixel height of the controls. An unchecked box has dark
    // pixels of its own, so the checked one is measured against it and not against zero.
    RECT box = {0, 3, 14, 17};
    // a checked box or radio is darker inside its box than an unchecked one
    EXPECT_GT(Surface(on).dark(box), Surface(off).dark(box) + 6);
    EXPECT_GT(Surface(radio_on).dark(box), Surface(radio_off).dark(box) + 6);
    // the caption is inked right of the box
    RECT text = {17, 0, 100, 20};
    EXPECT_GT(Surface(off).dark(text), 10);
    // a pushed button looks different from a released one
    HWND push = control("BUTTON", "Push", BS_PUSHBUTTON, 5, 10, 130, 80, 24, p);
    // This picture must be taken before BM_SETSTATE, which changes only the pushed look and clicks
    // nothing.
    Surface up(push);
    SendMessageA(push, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    Surface down(push);
    EXPECT_NE(up.px, down.px);
    // disabled text is grey, not black
    HWND grey = control("STATIC", "Grey", SS_LEFT | WS_DISABLED, 6, 10, 160, 80, 20, p);
    Surface g(grey);
    EXPECT_EQ(g.dark(RECT{0, 0, 80, 20}, 40), 0);
    // Finding no dark pixels would also be true of a control that drew no text at all, so the grey
    // ones are counted too.
    EXPECT_GT(g.count(RECT{0, 0, 80, 20}, rgb_of(GetSysColor(COLOR_GRAYTEXT))), 10);
}

TEST_F(ButtonTest, StaticsDrawTheirKindAndReportClicksWhenAsked)
{
    HWND p = parent();
    struct Case {
        DWORD    style;
        int      color;     // COLOR_ of the middle, or -1 for text
    };
    const Case cases[] = {
        {SS_BLACKRECT, COLOR_WINDOWFRAME}, {SS_GRAYRECT, COLOR_BTNSHADOW}, {SS_WHITERECT, COLOR_WINDOW},
        {SS_BLACKFRAME, COLOR_BTNFACE},   {SS_ETCHEDFRAME, COLOR_BTNFACE},
    };
    for (const Case& k : cases) {
        HWND s = control("STATIC", "", k.style, 50, 10, 10, 40, 30, p);
        Surface sf(s);
        // (20, 15) is the middle of the 40 by 30 control. The rectangles fill it with their own
        // colour, while the frames draw only their edges and show the button face there.
        EXPECT_EQ(sf.at(20, 15), rgb_of(GetSysColor(k.color))) << k.style;
        DestroyWindow(s);
    }
    HWND quiet = control("STATIC", "Label", SS_LEFT, 60, 10, 10, 80, 20, p);
    HWND loud = control("STATIC", "Label", SS_LEFT | SS_NOTIFY, 61, 10, 40, 80, 20, p);
    click_center(quiet);
    // Both labels get the same click, and only the one with SS_NOTIFY may pass it on to the
    // parent.
    click_center(loud);
    EXPECT_TRUE(commands_of(60).empty());
    EXPECT_EQ(commands_of(61), std::vector<int>{STN_CLICKED});
    EXPECT_EQ(SendMessageA(loud, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // a label's text wraps between words within its width
    HWND wrap = control("STATIC", "one two three four five six", SS_LEFT, 62, 10, 70, 60, 60, p);
    Surface w(wrap);
    // Rows 15 to 30 lie below the first line of text, so ink there shows that the words were
    // wrapped.
    EXPECT_GT(w.dark(RECT{0, 15, 60, 30}), 5);   // a second line
    SetWindowTextA(wrap, "");
    // A fresh picture over the whole control: the old words must be erased, not just left undrawn.
    EXPECT_EQ(Surface(wrap).dark(RECT{0, 0, 60, 60}), 0);
}
