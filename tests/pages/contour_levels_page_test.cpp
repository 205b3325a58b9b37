// contour_levels_page_test.cpp - the contour levels page in the frame over
// a control made through the registry: levels added in order and removed,
// a duplicate refused, the computed levels coming back with the last one
// removed, the count of computed levels, levels files saved and loaded
// through the file prompts, a script's change shown when the user comes
// back, run mode, and a picture of the page.
#include "chart_pages_util.h"

#include "common/temp_path.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using host::Dispatch;
using host::Variant;
using pagetest::walk;

// Tests the levels page against the control's own list of levels. table() sets a known list
// through automation, a nested_ handler answers the add dialog or file prompt that a click opens,
// and the steps copy the tree before the frame closes; values() then reads the control. The levels
// are either a table of given values or, with IsDefault on, computed by the control, and several
// tests cross from one state to the other.
constexpr int kTree = 369, kTabs = 372, kAdd = 370, kRemove = 371;

class ContourLevelsPageTest : public ChartPagesTest {
protected:
    Dispatch group() const { return Dispatch::from(walk(chart_, "ChartGroups").call("Item", { Variant::from_i4(1) })); }
    Dispatch levels() const { return walk(group(), "Contour.Levels"); }
    // Reads the levels by their one-based index, in the control's order, so comparing with a list
    // also checks the order.
    std::vector<double> values() const
    {
        std::vector<double> out;
        LONG n = levels().get("NumLevels").as_i4();
        for (LONG i = 1; i <= n; i++)
            out.push_back(levels().get("Value", { Variant::from_i4(i) }).as_r8());
        return out;
    }
    // A table of exactly `v`.
    void table(const std::vector<double>& v)
    {
        // Turned off before the levels are touched, because with IsDefault on the control lists
        // levels it computed itself.
        levels().put("IsDefault", Variant::from_bool(false));
        // Remove takes a level's value, not its index, so the first level's value is read and
        // handed back until none is left.
        while (levels().get("NumLevels").as_i4() > 0)
            levels().call("Remove", { Variant::from_r8(levels().get("Value", { Variant::from_i4(1) }).as_r8()) });
        for (double x : v)
            levels().call("Add", { Variant::from_r8(x) });
    }
    // Answers the add dialog with `value`.
    void answer_value(const std::string& value)
    {
        // The value is captured by copy, as the handler runs later, inside run_page. It also
        // closes message boxes, which the duplicate case needs to get past its warning.
        nested_ = [value](PlatformModal* m) {
            if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
                platform_end_modal(m, IDOK);
                return TRUE;
            }
            // Depth 2 is the add dialog opened over the frame; a modal at another depth is left to
            // the loop.
            if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 2)
                return FALSE;
            // Types and confirms on the first call only. Later calls for the same dialog still
            // return TRUE but do nothing, so the value is not entered twice.
            if (m->round == 0) {
                SetDlgItemTextA(m->window, 381, value.c_str());
                pagetest::Frame{ m->window }.click(GetDlgItem(m->window, IDOK));
            }
            return TRUE;
        };
    }
    std::vector<std::string> items_data(const Frame& f)
    {
        std::vector<std::string> out = chartpages::tree_texts(f, kTree);
        // Starts at 1 to leave the root bare, and joins an item's text and its data, as in
        // "0.25@2". This shows whether the page renumbered the data when items moved.
        for (size_t i = 1; i < out.size(); i++)
            out[i] += "@" + std::to_string(SendMessageA(f.item(kTree), JXTREE_GETDATA, i, 0));
        return out;
    }
};

TEST_F(ContourLevelsPageTest, AddKeepsTheOrderAndRefusesADuplicate)
{
    // (value typed, tree after, box shown)
    struct Case {
        const char* typed;
        std::vector<std::string> tree;
        const char* box;
    };
    // From -1, 0.5 and 2, typing 0.25 takes place 2, and the data of 0.5 and 2 rise to 3 and 4.
    // Typing 0.5 again leaves the tree as it was and brings the box.
    const Case cases[] = {
        { "0.25", { "ContourLevels", "-1@1", "0.25@2", "0.5@3", "2@4" }, nullptr },
        { "-3", { "ContourLevels", "-3@1", "-1@2", "0.5@3", "2@4" }, nullptr },
        { "7", { "ContourLevels", "-1@1", "0.5@2", "2@3", "7@4" }, nullptr },
        { "0.5", { "ContourLevels", "-1@1", "0.5@2", "2@3" }, "Duplicate entry found." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table({ -1, 0.5, 2 });
        answer_value(c.typed);
        // The cases share one fixture, so a box from an earlier case must not count for this one.
        boxes_.clear();
        std::vector<std::string> tree;
        run_page(CLSID_ContourLevelsPage, {
            [](const Frame& f) { f.click_item(kAdd); },
            [&](const Frame& f) {
                tree = items_data(f);
                f.press_ok();
            },
        });
        EXPECT_EQ(tree, c.tree);
        if (c.box) {
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].text, c.box);
        } else {
            EXPECT_TRUE(boxes_.empty());
        }
        // One less than the tree's items, for the root; it checks that the control got the level
        // and not just the tree.
        EXPECT_EQ(values().size(), c.tree.size() - 1);
    }
}

TEST_F(ContourLevelsPageTest, RemovingTheLastLevelTurnsTheComputedLevelsOn)
{
    // A single level, so that one removal empties the table.
    table({ 1.5 });
    bool levels_enabled_before = true, levels_enabled_after = false, remove_at_root = true;
    std::vector<std::string> tree;
    run_page(CLSID_ContourLevelsPage, {
        [&](const Frame& f) {
            levels_enabled_before = chartpages::enabled(f, 375);
            // Read before any item is clicked; Remove is expected to be off until a level is
            // chosen.
            remove_at_root = chartpages::enabled(f, kRemove);
            chartpages::click_tree_item(f, kTree, 1);
        },
        [](const Frame& f) { f.click_item(kRemove); },
        [&](const Frame& f) {
            levels_enabled_after = chartpages::enabled(f, 375) && chartpages::enabled(f, 374);
            tree = chartpages::tree_texts(f, kTree);
            f.press_ok();
        },
    });
    EXPECT_FALSE(levels_enabled_before);
    EXPECT_FALSE(remove_at_root);
    EXPECT_TRUE(levels_enabled_after);
    EXPECT_TRUE(levels().get("IsDefault").as_bool());
    // The root plus one item per level, which holds only if the page filled its tree again after
    // IsDefault came on.
    EXPECT_EQ(tree.size(), (size_t)levels().get("NumLevels").as_i4() + 1) << "the computed levels are listed";
}

TEST_F(ContourLevelsPageTest, RemoveNumbersTheFollowingItems)
{
    table({ 1, 2, 3 });
    std::vector<std::string> tree;
    run_page(CLSID_ContourLevelsPage, {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
        [](const Frame& f) { f.click_item(kRemove); },
        [&](const Frame& f) {
            tree = items_data(f);
            f.press_ok();
        },
    });
    // The texts 2 and 3 stay while their data drop from 2 and 3 to 1 and 2.
    EXPECT_EQ(tree, (std::vector<std::string>{ "ContourLevels", "2@1", "3@2" }));
    EXPECT_EQ(values(), (std::vector<double>{ 2, 3 }));
}

TEST_F(ContourLevelsPageTest, IsDefaultAndTheNumberOfComputedLevels)
{
    table({ 1, 2 });
    std::vector<std::string> tree;
    run_page(CLSID_ContourLevelsPage, {
        [](const Frame& f) { f.click_item(373); },
        [](const Frame& f) {
            f.set_text(375, "4");
            chartpages::leave(f, 373);
        },
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kTree);
            f.press_ok();
        },
    });
    EXPECT_TRUE(levels().get("IsDefault").as_bool());
    EXPECT_EQ(levels().get("NumLevels").as_i4(), 4);
    EXPECT_EQ(tree.size(), 5u);
}

TEST_F(ContourLevelsPageTest, ALevelsFileSavedAndLoadedGivesTheSameLevelsAndPicture)
{
    // Contours are switched on so that the picture depends on the levels and can show whether
    // loading restored them.
    walk(group(), "Contour").put("IsContoured", Variant::from_bool(true));
    table({ -0.5, 0.75, 1.25 });
    host::pump_messages();
    Picture saved_picture = chart_picture();
    std::string path = test_temp_path("levels.lvl");
    // Saving runs first, since the second pass loads the file that the first one wrote.
    for (bool load : { false, true }) {
        SCOPED_TRACE(load);
        if (load) {
            // Replaces the saved levels with another table, so the three values can only come back
            // from the file.
            table({ 3 });
            host::pump_messages();
        }
        std::vector<std::string> tree = use_file(CLSID_ContourLevelsPage, load ? 376 : 377,
                                                 load ? PLATFORM_MODAL_OPEN_FILE : PLATFORM_MODAL_SAVE_FILE, path, kTree);
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(tree, (std::vector<std::string>{ "ContourLevels", "-0.5", "0.75", "1.25" }));
    }
    EXPECT_EQ(values(), (std::vector<double>{ -0.5, 0.75, 1.25 }));
    EXPECT_TRUE(chart_picture() == saved_picture) << ctltest::first_difference(chart_picture(), saved_picture);
}

TEST_F(ContourLevelsPageTest, ABadFileIsReported)
{
    std::string path = test_temp_path("bad.lvl");
    FILE* f = fopen(path.c_str(), "wb");
    fputs("no levels here", f);
    fclose(f);
    table({ 1 });
    // This handler also closes the error box with OK, so the second step is reached.
    nested_ = chartpages::answer_file(PLATFORM_MODAL_OPEN_FILE, path);
    run_page(CLSID_ContourLevelsPage, {
        [](const Frame& f) { f.click_item(376); },
        [](const Frame& f) { f.press_ok(); },
    });
    ASSERT_FALSE(boxes_.empty());
    // Looks at the last box, so an earlier one would not fail the test.
    EXPECT_EQ(boxes_.back().text, "Error in file access.");
    // The level set before the load is still there: a file that cannot be read leaves the table
    // alone.
    EXPECT_EQ(values(), (std::vector<double>{ 1 }));
}

TEST_F(ContourLevelsPageTest, AScriptsChangeShowsAndRunModeGates)
{
    table({ 1 });
    std::vector<std::string> tree, run_tabs;
    std::string saved;
    run_page(CLSID_ContourLevelsPage, {
        [&](const Frame& f) {
            levels().call("Add", { Variant::from_r8(5) });
            // Marks the page for repainting, which happens once messages are processed; that is
            // why the tree is read in the next step and not in this one.
            InvalidateRect(f.page(), nullptr, TRUE);
        },
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kTree);
            saved = chartpages::check_and_save_tab(f, "contour_levels");
            f.press_cancel();
        },
    });
    EXPECT_EQ(tree, (std::vector<std::string>{ "ContourLevels", "1", "5" }));
    run_mode();
    for (short e : { 282, 421 })
        hide_element(e);
    // Set to the opposite of the expected values, so they must be overwritten by the step. With
    // 282 and 421 hidden, Add and the load button go while Remove and the save button stay.
    bool add = true, remove = false, load = true, save = false;
    run_page(CLSID_ContourLevelsPage, {
        [&](const Frame& f) {
            add = chartpages::shown(f, kAdd);
            remove = chartpages::shown(f, kRemove);
            load = chartpages::shown(f, 376);
            save = chartpages::shown(f, 377);
            f.press_cancel();
        },
    });
    EXPECT_FALSE(add);
    EXPECT_TRUE(remove);
    EXPECT_FALSE(load);
    EXPECT_TRUE(save);
    // Hidden in addition to the two elements above; after this the page has no tab left to show.
    hide_element(281);
    run_page(CLSID_ContourLevelsPage, {
        [&](const Frame& f) {
            run_tabs = chartpages::tab_captions(f, kTabs);
            f.press_cancel();
        },
    });
    EXPECT_TRUE(run_tabs.empty());
}

}  // namespace
