// readers_test.cpp - the page's value readers as a user meets them: what
// a text typed into an edit or a colour box becomes, the reports of bad
// numbers (with the offending text selected afterwards) and the texts
// refused without a word; the panels' enable rules and access keys.
#include "pages_test_util.h"

#include "engine/qel3d_names.h"

namespace {

using pagetest::Frame;
using pagetest::PagesTest;
using pagetest::walk;
using host::Variant;

constexpr int kInteriorTab = 1, kLocationTab = 3;

TEST_F(PagesTest, ReadersTakeTheirFormsAndReportOrRefuseTheRest)
{
    struct Case {
        const char* what;
        int owner, tab, id;
        const char* text;
        const char* object;
        const char* property;
        long before, want;        // the value put before the frame, the one after the text
        const char* box;          // the report shown, or null for none
        const char* shown;        // what the RGB edit shows afterwards (colour cases), or null
    };
    const Case cases[] = {
        { "an integer with blanks and a tab after it", kOwnerChartArea, kLocationTab, 183, "12  \t", "ChartArea.Location.Left", "Value", 5, 12, nullptr, nullptr },
        { "an integer followed by a letter", kOwnerChartArea, kLocationTab, 183, "12a", "ChartArea.Location.Left", "Value", 5, 5, "Enter an integer.", nullptr },
        { "an integer beyond 32 bits", kOwnerChartArea, kLocationTab, 183, "4294967296", "ChartArea.Location.Left", "Value", 5, 5, "Value is not within allowable range.", nullptr },
        { "#abc", kOwnerHeader, kInteriorTab, 171, "#abc", "Header.Interior", "BackgroundColor", -1, 0xC0B0A0, nullptr, "#a0b0c0" },
        { "#abcd refused silently", kOwnerHeader, kInteriorTab, 171, "#abcd", "Header.Interior", "BackgroundColor", 0x123456, 0x123456, nullptr, "#563412" },
        { "12 digits refused in an RGB edit", kOwnerHeader, kInteriorTab, 171, "#aaaabbbbcccc", "Header.Interior", "BackgroundColor", 0x123456, 0x123456, nullptr, "#563412" },
        { "an empty RGB edit is no colour", kOwnerHeader, kInteriorTab, 171, "", "Header.Interior", "BackgroundColor", 0x123456, -1, nullptr, "" },
        { "a name with a blank", kOwnerHeader, kInteriorTab, 173, "Navy Blue", "Header.Interior", "BackgroundColor", -1, 0x800000, nullptr, "#000080" },
        { "Red by name", kOwnerHeader, kInteriorTab, 173, "Red", "Header.Interior", "BackgroundColor", -1, 0x0000FF, nullptr, "#ff0000" },
        { "an unknown name", kOwnerHeader, kInteriorTab, 173, "Reddish", "Header.Interior", "BackgroundColor", 0x0000FF, 0x0000FF, nullptr, "#ff0000" },
        { "(Undefined) left as it is", kOwnerHeader, kInteriorTab, 173, "(Undefined)", "Header.Interior", "BackgroundColor", 0x123456, 0x123456, nullptr, "#563412" },
        { "an empty name box is no colour", kOwnerHeader, kInteriorTab, 173, "", "Header.Interior", "BackgroundColor", 0x123456, -1, nullptr, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        walk(chart_, c.object).put(c.property, Variant::from_i4(c.before));
        boxes_.clear();
        std::string shown, name_shown;
        DWORD selection = 0;
        HWND focus = nullptr, edit = nullptr;
        run_frame({
            [&](const Frame& f) {
                f.choose_tree_item(c.owner);
                f.choose_tab(c.tab);
            },
            [&](const Frame& f) {
                f.set_text(c.id, c.text);
                f.key(VK_TAB);
            },
            [&](const Frame& f) {
                shown = f.text_of(171);
                name_shown = f.text_of(173);
                focus = GetFocus();
                edit = f.item(c.id);
                selection = (DWORD)SendMessageA(edit, EM_GETSEL, 0, 0);
                f.press_ok();
            },
        });
        EXPECT_EQ(walk(chart_, c.object).get(c.property).as_i4(), c.want);
        if (c.box) {
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].text, c.box);
            // back in the offending edit, all of its text selected
            EXPECT_EQ(focus, edit);
            EXPECT_EQ(LOWORD(selection), 0);
            EXPECT_EQ(HIWORD(selection), strlen(c.text));
        } else {
            EXPECT_TRUE(boxes_.empty()) << boxes_[0].text;
        }
        if (c.shown) {
            EXPECT_EQ(shown, c.shown);
        }
        if (c.shown) {
            // the name box shows the colour's name, "(Undefined)" for one without
            const char* name = Qel3dColorToName((int)c.want);
            EXPECT_EQ(name_shown, *name ? name : "(Undefined)");
        }
    }
}

TEST_F(PagesTest, LocationSidesFollowTheirOwner)
{
    struct Case {
        int owner;
        bool size_enabled, size_checked, place_enabled;
    };
    const Case cases[] = {
        { kOwnerChartArea, true, true, true },   // a fresh chart area's sides are laid out
        { kOwnerLegend, false, true, true },
        { kOwnerHeader, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        run_frame({
            [&](const Frame& f) {
                f.choose_tree_item(c.owner);
                f.choose_tab(kLocationTab);
            },
            [&](const Frame& f) {
                for (int id : { 185, 189, 186, 190 })
                    EXPECT_EQ(IsWindowEnabled(f.item(id)) != FALSE, c.size_enabled) << id;
                for (int id : { 189, 190 })
                    EXPECT_EQ(SendMessageA(f.item(id), BM_GETCHECK, 0, 0) == BST_CHECKED, c.size_checked) << id;
                for (int id : { 183, 187, 182, 188 })
                    EXPECT_EQ(IsWindowEnabled(f.item(id)) != FALSE, c.place_enabled) << id;
                f.press_cancel();
            },
        });
    }
}

TEST_F(PagesTest, AccessKeysReachOnlyTheVisibleControls)
{
    HWND focus = nullptr, width = nullptr;
    std::string hidden_label, shown_label;
    run_frame({
        [](const Frame& f) {
            f.choose_tree_item(kOwnerChartArea);
            f.choose_tab(kLocationTab);
        },
        [](const Frame& f) {
            f.focus(183);
            f.key('W', VK_MENU);   // Alt+W: "&Width:"
        },
        [&](const Frame& f) {
            focus = GetFocus();
            width = f.item(185);
            // the border's "&Width:" rests hidden with its key turned off
            hidden_label = f.text_of(151);
            shown_label = f.text_of(180);
            f.press_cancel();
        },
    });
    EXPECT_EQ(focus, width);
    EXPECT_EQ(hidden_label, "!Width:");
    EXPECT_EQ(shown_label, "&Width:");
}

}  // namespace

namespace {

// The page's tree keeps its selection: only the page's own rebuild may
// empty it; the tab chosen follows its panel to the next part that has it.
TEST_F(PagesTest, TreeAndTabChoicesSurviveAsTheyShould)
{
    BOOL emptied = TRUE;
    int kept = -1;
    bool location_shown = false, border_shown = false;
    run_frame({
        [&](const Frame& f) {
            HWND tree = f.item(kTestPageTree);
            emptied = (BOOL)SendMessageA(tree, JXTREE_SETSEL, (WPARAM)-1, 0);
            kept = (int)SendMessageA(tree, JXTREE_GETSEL, 0, 0);
            f.choose_tab(kLocationTab);
        },
        [](const Frame& f) { f.choose_tree_item(kOwnerChartArea); },
        [&](const Frame& f) {
            location_shown = IsWindowVisible(f.item(183));   // Location again, on the chart area
            f.choose_tree_item(kOwnerHeader);
        },
        [](const Frame& f) { f.choose_tab(5); },              // the header's Font
        [](const Frame& f) { f.choose_tree_item(kOwnerChartArea); },
        [&](const Frame& f) {
            border_shown = IsWindowVisible(f.item(153)) && !IsWindowVisible(f.item(239));   // no Font there: the first tab
            f.press_cancel();
        },
    });
    EXPECT_FALSE(emptied);
    EXPECT_EQ(kept, kOwnerHeader);
    EXPECT_TRUE(location_shown);
    EXPECT_TRUE(border_shown);
}

}  // namespace

namespace {

// A value the object refuses: its own message, the object as it was, and
// the frame goes on.
TEST_F(PagesTest, AValueTheObjectRefusesShowsItsMessage)
{
    bool still_open = false;
    run_frame({
        [](const Frame& f) { f.choose_tree_item(kOwnerPlotCube); },
        [](const Frame& f) {
            f.set_text(173, "0x05000000");   // read as a colour value, one the object cannot translate
            f.key(VK_TAB);
        },
        [&](const Frame& f) {
            still_open = IsWindow(f.window) && f.page();
            f.press_ok();
        },
    });
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Argument is invalid.");
    EXPECT_TRUE(still_open);
    EXPECT_EQ(walk(chart_, "ChartArea.PlotCube.Interior").get("BackgroundColor").as_i4(), -1);
}

}  // namespace
