// user_list_combo_test.cpp - list boxes and combo boxes: the user's
// choices against the selection and the notification order, and what the
// LB_ and CB_ messages keep.
#include "widget_test_util.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Drives list boxes and combo boxes with injected keys, clicks and wheel turns, then compares the
// selection and the notification codes their parent received. The fixture's combo helper makes a
// filled combo and clears the recorded notes, so a test sees only what it caused itself. popup and
// item_point lead a click to a row of the dropped list, and popup relies on last_combo, which the
// test has to set. Messages sent by the program are expected to change the state without any
// notification, apart from CB_SHOWDROPDOWN.
struct ListComboTest : testing::Test, WidgetFixture {
    HWND p = nullptr;
    // The add message is a parameter because combo boxes and list boxes use different ones.
    void fill(HWND c, UINT add, std::initializer_list<const char*> items)
    {
        for (const char* s : items)
            SendMessageA(c, add, 0, (LPARAM)s);
    }
    // The parent is made once and shared by later combos of the same test. Without CBS_SORT the
    // items keep their order: Red 0, Green 1, Blue 2, Navy 3. The height of 120 is that of the
    // dropped control, not of the field.
    HWND combo(DWORD kind, int id = 40)
    {
        if (!p)
            p = parent();
        HWND c = control("COMBOBOX", "", kind | WS_TABSTOP, id, 10, 10, 120, 120, p);
        fill(c, CB_ADDSTRING, {"Red", "Green", "Blue", "Navy"});
        notes().clear();
        return c;
    }
    // The item row `i` of a dropped list, in the list popup's coordinates.
    POINT item_point(HWND c, int i)
    {
        // Rows start one pixel down and the point is the middle of row i: with a row height of 16,
        // row 2 gives y = 1 + 32 + 8 = 41.
        int h = (int)SendMessageA(c, CB_GETITEMHEIGHT, 0, 0);
        return POINT{20, 1 + h * i + h / 2};
    }
    // The dropped list: the window just below the field.
    HWND popup()
    {
        // Call this only while the list is open. With a closed list the point three pixels below
        // the field hits whatever window lies there.
        RECT field;
        GetWindowRect(last_combo, &field);
        return WindowFromPoint(POINT{(field.left + field.right) / 2, field.bottom + 3});
    }
    HWND last_combo = nullptr;
};

// OK or NO tells how an open list ended and comes before CU in each expected sequence that closes
// one.
const int SC = CBN_SELCHANGE, OK = CBN_SELENDOK, NO = CBN_SELENDCANCEL, DD = CBN_DROPDOWN, CU = CBN_CLOSEUP;

}  // namespace

TEST_F(ListComboTest, ComboNotificationsFollowOneRule)
{
    enum Act { Down, Up, F4, Enter, Esc, ClickField, ClickItem2, WheelDown, TypeB, SetCur, Blur, Show, Hide };
    // cursel is an index, with -1 for no selection, and dropped is the state after the last act.
    // codes holds the notifications in order, without the focus gain and edit codes that are
    // filtered out below.
    struct Case {
        const char*      name;
        DWORD            kind;
        std::vector<Act> acts;
        int              cursel;
        BOOL             dropped;
        std::vector<int> codes;
    };
    // A closed list treats each move as a finished choice, so Down twice gives SC, OK, SC, OK and
    // ends on 1. An open list reports each move with SC but a single OK or NO at the end: F4,
    // Down, Down, Return gives DD, SC, SC, OK, CU. Esc reports NO yet leaves the selection where
    // the arrows put it, here 0.
    const std::vector<Case> cases = {
        {"closed list: a key is a whole choice", CBS_DROPDOWNLIST, {Down}, 0, FALSE, {SC, OK}},
        {"closed list: two keys, two choices", CBS_DROPDOWNLIST, {Down, Down}, 1, FALSE, {SC, OK, SC, OK}},
        {"closed list: the wheel", CBS_DROPDOWNLIST, {WheelDown}, 0, FALSE, {SC, OK}},
        {"closed list: a letter", CBS_DROPDOWNLIST, {TypeB}, 2, FALSE, {SC, OK}},
        {"closed list: Up from nothing takes the first", CBS_DROPDOWNLIST, {Up}, 0, FALSE, {SC, OK}},
        {"open list: moves, then Return", CBS_DROPDOWNLIST, {F4, Down, Down, Enter}, 1, FALSE,
         {DD, SC, SC, OK, CU}},
        {"open list: Esc ends without a choice", CBS_DROPDOWNLIST, {F4, Down, Esc}, 0, FALSE, {DD, SC, NO, CU}},
        {"open list: a click on an item", CBS_DROPDOWNLIST, {ClickField, ClickItem2}, 2, FALSE,
         {DD, SC, OK, CU}},
        {"open list: losing the focus", CBS_DROPDOWNLIST, {ClickField, Blur}, -1, FALSE,
         {DD, NO, CU, CBN_KILLFOCUS}},
        {"CB_SETCURSEL says nothing", CBS_DROPDOWNLIST, {SetCur}, 3, FALSE, {}},
        {"CB_SHOWDROPDOWN", CBS_DROPDOWNLIST, {Show}, -1, TRUE, {DD}},
        {"CB_SHOWDROPDOWN FALSE cancels", CBS_DROPDOWNLIST, {Show, Hide}, -1, FALSE, {DD, NO, CU}},
        {"editable: the arrows choose", CBS_DROPDOWN, {Down}, 0, FALSE, {SC, OK}},
        {"editable: F4 opens", CBS_DROPDOWN, {F4, Down, Enter}, 0, FALSE, {DD, SC, OK, CU}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // last_combo has to follow each new combo, or popup would measure the field of a destroyed
        // one.
        HWND c = last_combo = combo(k.kind);
        SetFocus(c);
        // Taking the focus notifies the parent too, and that is not part of the case.
        notes().clear();
        for (Act a : k.acts) {
            switch (a) {
            case Down: key(VK_DOWN); break;
            case Up: key(VK_UP); break;
            case F4: key(VK_F4); break;
            case Enter: key(VK_RETURN); break;
            case Esc: key(VK_ESCAPE); break;
            case ClickField: click_center(c); break;
            case ClickItem2: {
                // The list is looked up only now because it is not on screen until ClickField has
                // opened it.
                HWND list = popup();
                ASSERT_TRUE(list);
                POINT pt = item_point(c, 2);
                click(list, pt.x, pt.y);
                break;
            }
            case WheelDown:
                // A negative delta turns the wheel towards the user, which moves the selection
                // down, here from none to 0.
                platform_inject_wheel(c, 5, 5, -WHEEL_DELTA, 0);
                pump();
                break;
            case TypeB: type("b"); break;
            case SetCur: SendMessageA(c, CB_SETCURSEL, 3, 0); break;
            case Blur: SetFocus(p); break;
            case Show: SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0); break;
            case Hide: SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0); break;
            }
        }
        EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), k.cursel);
        EXPECT_EQ(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0), k.dropped);
        std::vector<int> codes;
        // CBN_KILLFOCUS is kept on purpose: the case that loses the focus expects it after CU.
        for (int code : commands_of(40))
            if (code != CBN_SETFOCUS && code != CBN_EDITUPDATE && code != CBN_EDITCHANGE)
                codes.push_back(code);
        EXPECT_EQ(codes, k.codes);
        // Each case uses id 40 at the same place, so the old combo must go first. The
        // CB_SHOWDROPDOWN case also still has its list open here.
        DestroyWindow(c);
    }
}

TEST_F(ListComboTest, EditableCombosReportTypingNotTheirOwnText)
{
    HWND c = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND edit = GetDlgItem(c, COMBO_EDIT_ID);
    ASSERT_TRUE(edit);
    SetFocus(c);
    EXPECT_EQ(GetFocus(), edit);   // the combo hands the focus to its edit
    EXPECT_EQ(commands_of(40), std::vector<int>{CBN_SETFOCUS});
    notes().clear();
    type("Red");
    // Each typed character gives one update and change pair, so three letters make six codes.
    EXPECT_EQ(commands_of(40), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE,
                                                 CBN_EDITUPDATE, CBN_EDITCHANGE}));
    // This holds even though the text typed is exactly item 0.
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);   // typing chooses nothing
    EXPECT_EQ(text_of(c), "Red");
    notes().clear();
    // Neither a selection nor a text set by the program is reported. "Navy Blue" matches no item
    // and is shown all the same.
    SendMessageA(c, CB_SETCURSEL, 2, 0);
    SetWindowTextA(c, "Navy Blue");
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(text_of(edit), "Navy Blue");
    // Selecting an item replaces the text that was set by hand.
    SendMessageA(c, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(text_of(c), "Green");
    SetFocus(p);
    EXPECT_EQ(commands_of(40), std::vector<int>{CBN_KILLFOCUS});
}

TEST_F(ListComboTest, TheGivenHeightIsTheDroppedExtent)
{
    HWND c = combo(CBS_DROPDOWNLIST);
    RECT r, dropped;
    GetWindowRect(c, &r);
    EXPECT_LT(r.bottom - r.top, 40);   // one field high
    // Index -1 asks for the height of the field instead of that of a list row.
    EXPECT_EQ(r.bottom - r.top, SendMessageA(c, CB_GETITEMHEIGHT, (WPARAM)-1, 0));
    SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dropped);
    EXPECT_EQ(dropped.bottom - dropped.top, 120);
    // The new width applies to the field, but the new height of 200 changes only the dropped
    // extent.
    MoveWindow(c, 10, 10, 150, 200, TRUE);
    GetWindowRect(c, &r);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_LT(r.bottom - r.top, 40);
    SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dropped);
    EXPECT_EQ(dropped.bottom - dropped.top, 200);
}

TEST_F(ListComboTest, ComboMessagesKeepItemsAndData)
{
    // With CBS_SORT the order becomes Azure 0, Blue 1, Green 2, Navy 3, Red 4 once Azure is added.
    // The indexes below rest on it.
    HWND c = combo(CBS_DROPDOWNLIST | CBS_SORT, 41);
    fill(c, CB_ADDSTRING, {"Azure"});
    char buf[32];
    EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 0, (LPARAM)buf), 5);
    EXPECT_STREQ(buf, "Azure");   // sorted in
    // A start of -1 searches from the top. Case does not matter, and FINDSTRING accepts a prefix
    // while FINDSTRINGEXACT wants the whole text, so "Bl" fails there.
    EXPECT_EQ(SendMessageA(c, CB_FINDSTRING, (WPARAM)-1, (LPARAM)"n"), 3);   // "Navy"
    EXPECT_EQ(SendMessageA(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"blue"), 1);
    EXPECT_EQ(SendMessageA(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"Bl"), CB_ERR);
    EXPECT_EQ(SendMessageA(c, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"gr"), 2);
    EXPECT_EQ(text_of(c), "Green");
    EXPECT_EQ(SendMessageA(c, CB_SETITEMDATA, 2, 0x1234), CB_OKAY);
    EXPECT_EQ(SendMessageA(c, CB_GETITEMDATA, 2, 0), 0x1234);
    // The return value is the number of items left. Green moves from 2 to 1, and both the
    // selection and the item data must move with it.
    EXPECT_EQ(SendMessageA(c, CB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);   // the selection stays on "Green"
    EXPECT_EQ(SendMessageA(c, CB_GETITEMDATA, 1, 0), 0x1234);
    // An index out of range returns CB_ERR and also clears the selection that was there.
    EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 9, (LPARAM)buf), CB_ERR);
    SendMessageA(c, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(notes().empty());
}

TEST_F(ListComboTest, ListChoicesAndMessages)
{
    p = parent();
    HWND l = control("LISTBOX", "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 50, 10, 10, 100, 60, p);
    for (int i = 0; i < 12; i++)
        SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)("item " + std::to_string(i)).c_str());
    SetFocus(l);
    notes().clear();
    // With a row height of 16 this is 56 / 16 = 3, so Page Down from item 0 lands on item 3.
    int page = (60 - 4) / (int)SendMessageA(l, LB_GETITEMHEIGHT, 0, 0);   // whole rows inside the border
    struct Step {
        UINT vk;
        int  cur;
        bool notified;
    };
    // The steps build on each other, so their order matters. The second End finds the selection
    // already on 11 and must not notify.
    const Step steps[] = {
        {VK_DOWN, 0, true}, {VK_DOWN, 1, true}, {VK_END, 11, true}, {VK_END, 11, false},
        {VK_HOME, 0, true}, {VK_NEXT, page, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.vk);
        notes().clear();
        key(s.vk);
        EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), s.cur);
        EXPECT_EQ(commands_of(50), s.notified ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{});
    }
    // a click on an item; a double click reports itself
    RECT item;
    // Page Down may have scrolled the list. Going back to the top makes sure that item 2 is in
    // view before its rectangle is read.
    SendMessageA(l, LB_SETTOPINDEX, 0, 0);
    SendMessageA(l, LB_GETITEMRECT, 2, (LPARAM)&item);
    notes().clear();
    click(l, item.left + 5, item.top + 2);
    EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 2);
    // This press follows the click above at the same spot, so the two make a double click. The
    // selection is already on item 2, hence LBN_DBLCLK without a second LBN_SELCHANGE.
    platform_inject_mouse(l, WM_LBUTTONDOWN, item.left + 5, item.top + 2, 0);
    platform_inject_mouse(l, WM_LBUTTONUP, item.left + 5, item.top + 2, 0);
    pump();
    EXPECT_EQ(commands_of(50), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
    // messages are silent
    notes().clear();
    EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, 7, 0), 7);
    // The search runs from the top and takes the first prefix match, so "item 1" is found before
    // "item 10" and "item 11".
    EXPECT_EQ(SendMessageA(l, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)"item 1"), 1);
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(SendMessageA(l, LB_FINDSTRING, 1, (LPARAM)"item 1"), 10);   // after item 1: "item 10"
    EXPECT_EQ(SendMessageA(l, LB_GETTEXTLEN, 10, 0), 7);
    // Eleven of twelve items are left, and the selected "item 1" slides from index 1 to 0.
    EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 0, 0), 11);
    EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageA(l, LB_GETTEXT, 99, 0), LB_ERR);
    // a click on the list's own bar scrolls it
    int top = (int)SendMessageA(l, LB_GETTOPINDEX, 0, 0);
    RECT rc;
    GetClientRect(l, &rc);
    // The point six pixels in from the lower right corner is the bar's down arrow, which moves one
    // row. The bar is reached through client coordinates, so it lies inside the list's client
    // area.
    click(l, rc.right - 6, rc.bottom - 6);
    EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), top + 1);
}

TEST_F(ListComboTest, ListsOfSeveral)
{
    p = parent();
    HWND l = control("LISTBOX", "", LBS_NOTIFY | LBS_MULTIPLESEL, 51, 10, 10, 100, 100, p);
    for (const char* s : {"a", "b", "c", "d"})
        SendMessageA(l, LB_ADDSTRING, 0, (LPARAM)s);
    RECT r0, r2;
    SendMessageA(l, LB_GETITEMRECT, 0, (LPARAM)&r0);
    SendMessageA(l, LB_GETITEMRECT, 2, (LPARAM)&r2);
    click(l, 5, r0.top + 2);
    click(l, 5, r2.top + 2);
    EXPECT_EQ(SendMessageA(l, LB_GETSELCOUNT, 0, 0), 2);
    int picked[4] = {};
    // The 4 is the room in the buffer. The return value is the number of indexes written, in
    // ascending order.
    EXPECT_EQ(SendMessageA(l, LB_GETSELITEMS, 4, (LPARAM)picked), 2);
    EXPECT_EQ(picked[0], 0);
    EXPECT_EQ(picked[1], 2);
    click(l, 5, r0.top + 2);   // a click toggles
    EXPECT_EQ(SendMessageA(l, LB_GETSEL, 0, 0), 0);
    // An index of -1 applies the state to all items.
    SendMessageA(l, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendMessageA(l, LB_GETSELCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, 1, 0), LB_ERR);   // not for lists of several
}
