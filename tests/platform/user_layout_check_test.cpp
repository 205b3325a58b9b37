// user_layout_check_test.cpp - the layout check templates are held to:
// controls inside the dialog, none overlapping (containers aside), texts
// fitting as their controls draw them.
#include "widget_test_util.h"

#include "platform/jxcontrols.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Builds small dialogs from in-memory templates and compares what platform_check_dialog_layout
// reports with what each layout should give. LayoutTest::build makes the dialog, the check returns
// a list of problems, and describe turns that list into text for a failed expectation. One test
// walks a table of layouts, the other two cover checking by a list of ids and tabs added at run
// time. The tests that use JXTabControl register the control classes before building a dialog and
// unregister them after destroying it.
const HINSTANCE module = (HINSTANCE)(uintptr_t)0x7600;

struct LayoutTest : testing::Test, WidgetFixture {
    // Positions and sizes are dialog units, not pixels. The template only points at the caller's
    // items, so the vector has to live until the create call returns. The dialog has no WS_VISIBLE
    // and is never shown here, so the check must go by each control's own visible style. A failed
    // creation comes back as null, which the table test asserts on.
    HWND build(const std::vector<DialogItemTemplate>& items, int cx = 200, int cy = 100)
    {
        DialogTemplate t = {"Layout", WS_POPUP | WS_CAPTION, 0, 0, cx, cy, items.data(), (int)items.size()};
        HWND dlg = CreateDialogIndirectParamA(module, &t, nullptr, nullptr, 0);
        made.push_back(dlg);
        return dlg;
    }
};

// Gives one entry per problem, such as "5 overlaps 6 (...); ", and an empty string for no
// problems.
std::string describe(const std::vector<PlatformLayoutProblem>& v)
{
    std::string s;
    for (const auto& p : v)
        s += std::to_string(p.id) + " " + p.what + " " + std::to_string(p.other) + " (" + p.detail + "); ";
    return s;
}

}  // namespace

TEST_F(LayoutTest, EachKindOfFaultIsFoundAndNothingElse)
{
    ASSERT_TRUE(JXControlsRegister(module));
    // The expected problems are compared as an ordered list. An overlap is listed once, under the
    // id of the earlier control: edits 5 and 6 give only {5, "overlaps"}.
    struct Case {
        const char* name;
        std::vector<DialogItemTemplate> items;
        std::vector<std::pair<int, std::string>> problems;   // (id, what)
    };
    // The dialog is 200 by 100 units. Edit 4 ends at 180 + 40 = 220, so it is outside. Edits 5 and
    // 6 cover 10 to 50 and 40 to 80 across, 10 to 22 and 15 to 27 down, so they share 10 by 7
    // units. Group 16 ends at 105 while edit 17 runs from 90 to 130, which crosses its edge, but
    // edit 15 ends at 80 and stays inside group 13.
    const std::vector<Case> cases = {
        {"a sound page",
         {{"STATIC", "&Width:", 1, WS_VISIBLE, 7, 7, 30, 8},
          {"EDIT", "", 2, WS_VISIBLE | WS_BORDER, 40, 5, 40, 12},
          {"BUTTON", "Is&Default", 3, WS_VISIBLE | BS_AUTOCHECKBOX, 90, 6, 60, 10},
          {"BUTTON", "OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON, 150, 80, 40, 14}},
         {}},
        {"outside the dialog", {{"EDIT", "", 4, WS_VISIBLE | WS_BORDER, 180, 5, 40, 12}}, {{4, "outside"}}},
        {"overlapping edits",
         {{"EDIT", "", 5, WS_VISIBLE | WS_BORDER, 10, 10, 40, 12}, {"EDIT", "", 6, WS_VISIBLE | WS_BORDER, 40, 15, 40, 12}},
         {{5, "overlaps"}}},
        {"a label too narrow", {{"STATIC", "A label much too long", 7, WS_VISIBLE | SS_LEFTNOWORDWRAP, 5, 5, 30, 8}},
         {{7, "text"}}},
        {"a wrapped label too short", {{"STATIC", "one two three four five six", 8, WS_VISIBLE, 5, 5, 30, 8}},
         {{8, "text"}}},
        {"a wrapped label with room", {{"STATIC", "one two three four five six", 9, WS_VISIBLE, 5, 5, 30, 40}}, {}},
        {"a push button too narrow", {{"BUTTON", "&Define Custom Colors", 10, WS_VISIBLE, 5, 5, 30, 14}},
         {{10, "text"}}},
        {"a check box caption cut", {{"BUTTON", "HasMinimumSi&ze", 11, WS_VISIBLE | BS_AUTOCHECKBOX, 5, 5, 40, 10}},
         {{11, "text"}}},
        {"an edit too low for a line", {{"EDIT", "", 12, WS_VISIBLE | WS_BORDER, 5, 5, 40, 5}}, {{12, "text"}}},
        {"a group holding controls",
         {{"BUTTON", "Color:", 13, WS_VISIBLE | BS_GROUPBOX, 5, 5, 100, 50},
          {"STATIC", "R&GB:", 14, WS_VISIBLE, 12, 20, 20, 8},
          {"EDIT", "", 15, WS_VISIBLE | WS_BORDER, 40, 18, 40, 12}},
         {}},
        {"a control across a group's edge",
         {{"BUTTON", "Color:", 16, WS_VISIBLE | BS_GROUPBOX, 5, 5, 100, 50},
          {"EDIT", "", 17, WS_VISIBLE | WS_BORDER, 90, 18, 40, 12}},
         {{16, "overlaps"}}},
        {"a tab control holding a panel",
         {{"JXTabControl", nullptr, 18, WS_VISIBLE, 2, 2, 196, 96},
          {"EDIT", "", 19, WS_VISIBLE | WS_BORDER, 20, 30, 40, 12}},
         {}},
        {"hidden controls are not seen",
         {{"EDIT", "", 20, WS_VISIBLE | WS_BORDER, 10, 10, 40, 12}, {"EDIT", "", 21, WS_BORDER, 10, 10, 40, 12}},
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HWND dlg = build(k.items);
        ASSERT_TRUE(dlg);
        auto got = platform_check_dialog_layout(dlg);
        // Only id and kind are compared. The other id and the detail text stay out of the table
        // and show up through describe when a case fails.
        std::vector<std::pair<int, std::string>> ids;
        for (const auto& p : got)
            ids.emplace_back(p.id, p.what);
        EXPECT_EQ(ids, k.problems) << describe(got);
        // The dialog goes before the classes are unregistered below, as Win32 refuses to
        // unregister a class that still has windows.
        DestroyWindow(dlg);
    }
    EXPECT_TRUE(JXControlsUnregister(module));
}

TEST_F(LayoutTest, AListOfIdsChecksOnePanelOfManyLaidOverEachOther)
{
    // two panels on the same place, as a page's tabs have them
    HWND dlg = build({{"STATIC", "&Width:", 151, WS_VISIBLE, 7, 7, 30, 8},
                      {"EDIT", "", 153, WS_VISIBLE | WS_BORDER, 40, 5, 40, 12},
                      {"STATIC", "&Left:", 178, WS_VISIBLE, 7, 7, 30, 8},
                      {"EDIT", "", 183, WS_VISIBLE | WS_BORDER, 40, 5, 40, 12}});
    // The two problems are 151 with 178 and 153 with 183. The labels end at 37 and the edits start
    // at 40, so no label meets an edit.
    EXPECT_EQ(platform_check_dialog_layout(dlg).size(), 2u);   // all shown: they overlap
    const int border[] = {151, 153}, location[] = {178, 183};
    EXPECT_TRUE(platform_check_dialog_layout(dlg, border, 2).empty());
    EXPECT_TRUE(platform_check_dialog_layout(dlg, location, 2).empty());
    // An id with no control behind it is a problem of its own. Control 151 is sound, so only 999
    // is reported.
    const int missing[] = {151, 999};
    auto got = platform_check_dialog_layout(dlg, missing, 2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 999);
}

TEST_F(LayoutTest, TabsWiderThanTheirControlAreFound)
{
    ASSERT_TRUE(JXControlsRegister(module));
    HWND dlg = build({{"JXTabControl", nullptr, 30, WS_VISIBLE, 2, 2, 80, 40}});
    HWND tabs = GetDlgItem(dlg, 30);
    SendMessageA(tabs, JXTABS_ADDTAB, (WPARAM)-1, (LPARAM)"General");
    // One tab fits the 80 units. Checking this first shows that the later problem comes from the
    // four added tabs and not from the control itself.
    EXPECT_TRUE(platform_check_dialog_layout(dlg).empty());
    for (const char* s : {"Border", "Interior", "Font", "Location"})
        SendMessageA(tabs, JXTABS_ADDTAB, (WPARAM)-1, (LPARAM)s);
    auto got = platform_check_dialog_layout(dlg);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].what, "text");
    DestroyWindow(dlg);
    EXPECT_TRUE(JXControlsUnregister(module));
}
