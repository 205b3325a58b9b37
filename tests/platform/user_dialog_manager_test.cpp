// user_dialog_manager_test.cpp - dialogs from dialog-unit templates:
// units, Tab order, arrows in a group, the default button, Esc, access
// keys (never answered by hidden or disabled controls), WM_NEXTDLGCTL and
// dialogs inside dialogs.
#include "widget_test_util.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// A fixed number cast to a handle. It serves as the key under which templates are registered and
// found, so the same value must be used for both.
const HINSTANCE module = (HINSTANCE)(uintptr_t)0x7200;

// The numbers say nothing about Tab order, which follows the position in items: IDOK is 1, yet it
// comes after kApply with 230.
enum : int {
    kNameLabel = 100, kName = 101, kWidthLabel = 180, kWidth = 185, kHiddenLabel = 151, kHiddenWidth = 153,
    kWideLabel = 516, kWide = 511, kOne = 201, kTwo = 202, kThree = 203, kCheck = 210, kOff = 220, kGone = 221,
    kApply = 230,
};

// The order matters: a label passes its access key on to the control after it, and Tab goes from
// top to bottom. WS_GROUP on the first radio starts the group and WS_GROUP on the check box ends
// it. Hidden and disabled edits stand between the usable ones so that a walk has something to
// skip. Positions and sizes are in dialog units, not pixels.
const DialogItemTemplate items[] = {
    {"STATIC", "&Name:", kNameLabel, WS_VISIBLE, 5, 5, 40, 8},
    {"EDIT", "Fred", kName, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 4, 60, 12},
    {"STATIC", "&Width:", kHiddenLabel, 0, 5, 20, 40, 8},
    {"EDIT", "1", kHiddenWidth, WS_BORDER | WS_TABSTOP, 50, 19, 60, 12},
    {"STATIC", "&Width:", kWidthLabel, WS_VISIBLE, 5, 20, 40, 8},
    {"EDIT", "2", kWidth, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 50, 19, 60, 12},
    {"STATIC", "&Wide:", kWideLabel, WS_VISIBLE, 5, 35, 40, 8},
    {"EDIT", "3", kWide, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_DISABLED, 50, 34, 60, 12},
    {"BUTTON", "&One", kOne, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 120, 5, 50, 10},
    {"BUTTON", "&Two", kTwo, WS_VISIBLE | BS_AUTORADIOBUTTON, 120, 17, 50, 10},
    {"BUTTON", "T&hree", kThree, WS_VISIBLE | BS_AUTORADIOBUTTON, 120, 29, 50, 10},
    {"BUTTON", "&Check", kCheck, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 120, 45, 50, 10},
    {"EDIT", "", kOff, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_DISABLED, 5, 50, 40, 12},
    {"EDIT", "", kGone, WS_BORDER | WS_TABSTOP, 5, 65, 40, 12},
    {"BUTTON", "&Apply", kApply, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 60, 80, 40, 14},
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 105, 80, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 150, 80, 40, 14},
};

const DialogTemplate page = {"Manager", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 200, 100, items,
                             (int)(sizeof items / sizeof items[0])};

struct DialogManagerTest : testing::Test, WidgetFixture {
    HWND dlg = nullptr;
    void SetUp() override
    {
        dlg = CreateDialogIndirectParamA(module, &page, nullptr, recording_dialog_proc, 0);
        made.push_back(dlg);
        ASSERT_TRUE(dlg);
    }
    int focus_id() { return GetDlgCtrlID(GetFocus()); }
    // Clears the notes after the focus has moved, so that messages caused by the move itself are
    // not taken for the effect of the key that follows.
    void focus(int id)
    {
        SetFocus(GetDlgItem(dlg, id));
        notes().clear();
    }
};

}  // namespace

TEST_F(DialogManagerTest, TabVisitsTheVisibleEnabledTabStopsInOrder)
{
    // WM_INITDIALOG answered TRUE: the first tab stop has the focus, all selected
    EXPECT_EQ(focus_id(), kName);
    // The result packs the start in the low word and the end in the high word; 0 and 4 cover all
    // of "Fred".
    EXPECT_EQ(SendDlgItemMessageA(dlg, kName, EM_GETSEL, 0, 0), MAKELONG(0, 4));
    // The walk passes over the hidden and disabled edits and over the second and third radios,
    // which have no WS_TABSTOP. After Cancel it wraps around to the first edit.
    const int order[] = {kWidth, kOne, kCheck, kApply, IDOK, IDCANCEL, kName};
    for (int id : order) {
        key(VK_TAB, dlg);
        EXPECT_EQ(focus_id(), id);
    }
    // The forward walk ended on the last entry, so going back starts at the one before it: index
    // 5, Cancel, down to index 0, the width edit.
    for (int i = (int)(sizeof order / sizeof order[0]) - 2; i >= 0; i--) {
        key(VK_TAB, dlg, VK_SHIFT);
        EXPECT_EQ(focus_id(), order[i]);
    }
    // WM_NEXTDLGCTL: the next one, the previous one, a named one
    focus(kName);
    // With a FALSE lParam, wParam is a direction: 0 for the next control, nonzero for the previous
    // one. With TRUE it is the handle of the control to focus.
    SendMessageA(dlg, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(focus_id(), kWidth);
    SendMessageA(dlg, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(focus_id(), kName);
    SendMessageA(dlg, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(dlg, kApply), TRUE);
    EXPECT_EQ(focus_id(), kApply);
}

TEST_F(DialogManagerTest, ArrowsMoveWithinTheGroupAndChooseItsRadios)
{
    focus(kOne);
    const int down[] = {kTwo, kThree, kOne};   // the group ends before the check box
    for (int id : down) {
        key(VK_DOWN, dlg);
        EXPECT_EQ(focus_id(), id);
        EXPECT_EQ(IsDlgButtonChecked(dlg, id), (UINT)BST_CHECKED);
    }
    // Up from the first radio wraps to the last one in the group. Choosing that one unchecks the
    // radio that was left.
    key(VK_UP, dlg);
    EXPECT_EQ(focus_id(), kThree);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kOne), (UINT)BST_UNCHECKED);
    // Two clicks: one when the Down keys passed over it, one from the Up key.
    EXPECT_EQ(commands_of(kThree), (std::vector<int>{BN_CLICKED, BN_CLICKED}));
    // an edit keeps its arrows
    focus(kName);
    key(VK_DOWN, dlg);
    EXPECT_EQ(focus_id(), kName);
}

TEST_F(DialogManagerTest, ReturnPressesTheDefaultButtonAndEscapeCancels)
{
    struct Case {
        const char* name;
        int         focus;
        UINT        vk;
        int         def_id;     // DM_SETDEFID first (0: leave)
        bool        disable;    // the default button disabled first
        int         command;    // the WM_COMMAND id the dialog gets, 0 for none
    };
    // A push button with the focus answers Return itself, ahead of the default button. If the
    // default is disabled, no other button takes its place.
    const Case cases[] = {
        {"return in an edit", kName, VK_RETURN, 0, false, IDOK},
        {"return on a push button", IDCANCEL, VK_RETURN, 0, false, IDCANCEL},
        {"another default", kName, VK_RETURN, kApply, false, kApply},
        {"a disabled default does nothing", kName, VK_RETURN, kApply, true, 0},
        {"escape", kName, VK_ESCAPE, 0, false, IDCANCEL},
        {"escape on a button", kCheck, VK_ESCAPE, 0, false, IDCANCEL},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The dialog is shared by all rows, so the default and the enabled state are set anew each
        // time; otherwise the row with the disabled button would affect the ones after it.
        SendMessageA(dlg, DM_SETDEFID, k.def_id ? k.def_id : IDOK, 0);
        EnableWindow(GetDlgItem(dlg, kApply), !k.disable);
        focus(k.focus);
        key(k.vk, dlg);
        std::vector<int> got;
        // Edits send WM_COMMAND too, for focus and text changes, so the code is checked as well.
        // The command from Esc has code 0, which is BN_CLICKED, and is therefore counted.
        for (const Note& n : notes())
            if (n.msg == WM_COMMAND && n.code == BN_CLICKED)
                got.push_back(n.id);
        EXPECT_EQ(got, k.command ? std::vector<int>{k.command} : std::vector<int>{});
    }
    // the default moves its style along
    SendMessageA(dlg, DM_SETDEFID, kApply, 0);
    // The id is in the low word, and DC_HASDEFID in the high word says that there is a default at
    // all.
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(kApply, DC_HASDEFID));
    // A button's kind is a number in the low style bits and not a single flag, so the bits are
    // masked out before comparing.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dlg, kApply), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dlg, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(DialogManagerTest, AccessKeysReachOnlyVisibleEnabledControls)
{
    struct Case {
        const char* name;
        int         from;
        UINT        vk;
        UINT        mod;       // VK_MENU for Alt, 0 for a plain letter
        int         focus;     // afterwards
        int         clicked;   // a BN_CLICKED that came, 0 for none
    };
    // The rows show what an access key does by kind of control: a label passes the focus to its
    // edit, radios and check boxes take it and are clicked, and a push button is clicked while the
    // focus stays put. Without Alt, a letter works as an access key from a button but is plain
    // text in an edit.
    const Case cases[] = {
        // three "&W" labels: one hidden, one whose edit is disabled, one shown
        {"Alt+W reaches the shown Width edit", kName, 'W', VK_MENU, kWidth, 0},
        {"and again from there", kWidth, 'W', VK_MENU, kWidth, 0},
        {"from a button too", IDCANCEL, 'W', VK_MENU, kWidth, 0},
        {"Alt+N from elsewhere", kCheck, 'N', VK_MENU, kName, 0},
        {"a radio is focused and chosen", kName, 'T', VK_MENU, kTwo, kTwo},
        {"a check box too", kName, 'C', VK_MENU, kCheck, kCheck},
        {"a push button is pressed, the focus stays", kName, 'A', VK_MENU, kName, kApply},
        {"a plain letter on a button", kOne, 'H', 0, kThree, kThree},
        {"a plain letter in an edit is typed", kName, 'W', 0, kName, 0},
        {"no control has the key", kName, 'Q', VK_MENU, kName, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        focus(k.from);
        key(k.vk, dlg, k.mod);
        EXPECT_EQ(focus_id(), k.focus);
        std::vector<int> clicked;
        for (const Note& n : notes())
            if (n.msg == WM_COMMAND && n.code == BN_CLICKED)
                clicked.push_back(n.id);
        EXPECT_EQ(clicked, k.clicked ? std::vector<int>{k.clicked} : std::vector<int>{});
    }
    EXPECT_EQ(text_of(GetDlgItem(dlg, kName)), "w");   // typed over the text Alt+N selected
    // the hidden label's control answers once it is shown and the other hidden
    ShowWindow(GetDlgItem(dlg, kWidthLabel), SW_HIDE);
    // Label and edit are swapped together, because the key needs a visible label to match and a
    // visible, enabled control to receive the focus.
    ShowWindow(GetDlgItem(dlg, kWidth), SW_HIDE);
    ShowWindow(GetDlgItem(dlg, kHiddenLabel), SW_SHOW);
    ShowWindow(GetDlgItem(dlg, kHiddenWidth), SW_SHOW);
    focus(kName);
    key('W', dlg, VK_MENU);
    EXPECT_EQ(focus_id(), kHiddenWidth);
}

TEST_F(DialogManagerTest, DialogUnitsFollowTheDialogFont)
{
    // the base units measured independently: "MS Sans Serif" 8 at 96 dpi
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    // The height of -11 used for the font is 8 points in pixels: 8 * 96 / 72 = 10.67, rounded.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE ext;
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &ext);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    // The average width of the 52 letters, rounded to the nearest pixel by adding half of 52. A
    // text 340 pixels wide gives 366 / 52 = 7, while 315 gives 341 / 52 = 6.
    int bx = (ext.cx + 26) / 52, by = tm.tmHeight;
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(bx, by));
    // Four horizontal units make one base width and eight vertical units one base height, so left
    // and top must come out as bx and by. Right and bottom are the size given in the template.
    RECT r = {4, 8, 200, 100};
    ASSERT_TRUE(MapDialogRect(dlg, &r));
    EXPECT_EQ(r.left, bx);
    EXPECT_EQ(r.top, by);
    // Rounded to the nearest pixel by adding half the divisor. If by is 13, the bottom is (1300 +
    // 4) / 8 = 163, where plain division would give 162.
    EXPECT_EQ(r.right, (200 * bx + 2) / 4);
    EXPECT_EQ(r.bottom, (100 * by + 4) / 8);
    RECT client;
    GetClientRect(dlg, &client);
    // The size in a template is that of the client area; the caption and borders come on top of
    // it.
    EXPECT_EQ(client.right, r.right);
    EXPECT_EQ(client.bottom, r.bottom);
    // a control's rectangle is its template's in those units
    RECT er;
    GetWindowRect(GetDlgItem(dlg, kName), &er);
    // The control's rectangle is in screen coordinates, so the client area's origin is needed
    // there to get back to the template's position.
    POINT o = {0, 0};
    ClientToScreen(dlg, &o);
    EXPECT_EQ(er.left - o.x, (50 * bx + 2) / 4);
    EXPECT_EQ(er.right - er.left, (60 * bx + 2) / 4);
    EXPECT_EQ(SendMessageA(GetDlgItem(dlg, kName), WM_GETFONT, 0, 0), SendMessageA(dlg, WM_GETFONT, 0, 0));
    EXPECT_FALSE(MapDialogRect(GetDlgItem(dlg, kName), &r));   // not a dialog
}

TEST_F(DialogManagerTest, ItemCallsReadAndWriteControls)
{
    struct Case {
        const char* text;
        BOOL        is_signed;
        UINT        value;
        BOOL        ok;
    };
    // Spaces around the number are accepted, but a letter after it is not. A minus sign needs the
    // signed form. A number that does not fit in 32 bits fails and gives 0, while 4294967295 is
    // the largest unsigned value and still passes.
    const Case cases[] = {
        {"42", FALSE, 42, TRUE},   {"  -7  ", TRUE, (UINT)-7, TRUE}, {"-7", FALSE, 0, FALSE},
        {"12a", TRUE, 0, FALSE},   {"", TRUE, 0, FALSE},            {"99999999999", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
    };
    for (const Case& k : cases) {
        SetDlgItemTextA(dlg, kName, k.text);
        // Starts as the opposite of the expected result, so the check fails if the call does not
        // write it.
        BOOL ok = !k.ok;
        EXPECT_EQ(GetDlgItemInt(dlg, kName, &ok, k.is_signed), k.value) << k.text;
        EXPECT_EQ(ok, k.ok) << k.text;
    }
    // The value travels as a UINT; the TRUE makes it be read as signed again, otherwise it would
    // appear as a large positive number.
    EXPECT_TRUE(SetDlgItemInt(dlg, kName, (UINT)-15, TRUE));
    EXPECT_EQ(text_of(GetDlgItem(dlg, kName)), "-15");
    EXPECT_TRUE(CheckDlgButton(dlg, kCheck, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), (UINT)BST_CHECKED);
    EXPECT_FALSE(CheckDlgButton(dlg, 9999, BST_CHECKED));
    EXPECT_EQ(GetDlgItem(dlg, 9999), nullptr);
}

TEST_F(DialogManagerTest, RegisteredTemplatesAndBadOnes)
{
    // A template can be registered under a number, wrapped by MAKEINTRESOURCEA, and the later
    // calls find it by module and number.
    ASSERT_TRUE(platform_register_dialog(module, MAKEINTRESOURCEA(154), &page));
    const DialogTemplate* found = platform_find_dialog(module, MAKEINTRESOURCEA(154));
    ASSERT_TRUE(found);
    EXPECT_STREQ(found->caption, "Manager");
    EXPECT_EQ(found->item_count, page.item_count);
    EXPECT_STREQ(found->items[4].text, "&Width:");
    EXPECT_EQ(platform_find_dialog(module, MAKEINTRESOURCEA(155)), nullptr);
    HWND again = CreateDialogParamA(module, MAKEINTRESOURCEA(154), nullptr, recording_dialog_proc, 0);
    made.push_back(again);
    EXPECT_TRUE(IsWindowVisible(again));
    // One item of an unknown class makes the whole creation fail; the caller gets null and not a
    // dialog with a control missing.
    const DialogItemTemplate bad_items[] = {{"NoSuchClass", "x", 1, WS_VISIBLE, 0, 0, 10, 10}};
    DialogTemplate bad = {"Bad", WS_POPUP, 0, 0, 50, 50, bad_items, 1};
    EXPECT_EQ(CreateDialogIndirectParamA(module, &bad, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CANNOT_FIND_WND_CLASS);
    // A negative count is refused at registration, so such a template cannot be found later.
    bad.item_count = -1;
    EXPECT_FALSE(platform_register_dialog(module, "bad", &bad));
    EXPECT_EQ(CreateDialogIndirectParamA(module, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_TRUE(platform_unregister_dialog(module, MAKEINTRESOURCEA(154)));
    // The second removal finds nothing left under that number and says so.
    EXPECT_FALSE(platform_unregister_dialog(module, MAKEINTRESOURCEA(154)));
}

TEST_F(DialogManagerTest, NavigationWalksIntoDialogsInsideDialogs)
{
    // a frame with OK and Cancel and a page inside it, as property pages are
    const DialogItemTemplate frame_items[] = {
        {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 100, 40, 14},
        {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 145, 100, 40, 14},
    };
    const DialogTemplate frame_t = {"Frame", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 120, frame_items, 2};
    const DialogItemTemplate page_items[] = {
        {"STATIC", "&Left:", 178, WS_VISIBLE, 5, 5, 30, 8},
        {"EDIT", "", 183, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 40, 4, 40, 12},
        {"EDIT", "", 182, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 40, 20, 40, 12},
    };
    // WS_CHILD puts the page inside the frame, and DS_CONTROL lets it work as part of the parent
    // dialog, so navigation can pass between the two.
    const DialogTemplate page_t = {"", WS_CHILD | WS_VISIBLE | DS_CONTROL, 5, 5, 190, 90, page_items, 3};
    HWND frame = CreateDialogIndirectParamA(module, &frame_t, nullptr, recording_dialog_proc, 0);
    made.push_back(frame);
    // Not added to made, unlike the frame: a child window is destroyed together with its parent.
    HWND inner = CreateDialogIndirectParamA(module, &page_t, frame, recording_dialog_proc, 0);
    ASSERT_TRUE(inner);
    EXPECT_EQ(GetParent(inner), frame);
    SetFocus(GetDlgItem(frame, IDCANCEL));
    // The page was created after the frame's buttons and so comes after Cancel. Tab goes into it,
    // visits its two edits, and wraps to OK in the frame.
    const HWND order[] = {GetDlgItem(inner, 183), GetDlgItem(inner, 182), GetDlgItem(frame, IDOK)};
    for (HWND h : order) {
        key(VK_TAB, frame);
        EXPECT_EQ(GetFocus(), h);
    }
    // keys in the page, handled by the page's own loop, work as in the frame's
    SetFocus(GetDlgItem(inner, 182));
    notes().clear();
    // The keys now go in with the page as the dialog. The label's Alt+L must move the focus back
    // to the edit after it, and Esc must still produce one cancel command.
    key('L', inner, VK_MENU);
    EXPECT_EQ(GetFocus(), GetDlgItem(inner, 183));
    key(VK_ESCAPE, inner);
    EXPECT_EQ(commands_of(IDCANCEL), std::vector<int>{BN_CLICKED});
    // a hidden page takes no part
    ShowWindow(inner, SW_HIDE);
    SetFocus(GetDlgItem(frame, IDOK));
    // The page's edits keep their own WS_VISIBLE style, but controls in a hidden parent are not
    // visible, so Tab moves between the frame's two buttons.
    key(VK_TAB, frame);
    EXPECT_EQ(GetFocus(), GetDlgItem(frame, IDCANCEL));
    key(VK_TAB, frame);
    EXPECT_EQ(GetFocus(), GetDlgItem(frame, IDOK));
}
