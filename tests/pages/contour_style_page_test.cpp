// contour_style_page_test.cpp - the contour styles page in the frame over
// a control made through the registry: the in-use marks, Add at the front
// without a chosen style, a negative line width stored as 0, a zone
// colour chosen by name recolouring the zones in the picture, a styles
// file saved and loaded, and a picture of every tab.
#include "chart_pages_util.h"

#include "common/temp_path.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using host::Dispatch;
using host::Variant;
using pagetest::walk;

// Ids of the page's controls: the styles tree, its tab control and the Add button. Tabs count from
// 0, while row 0 of the tree is its ContourStyles root, so row 1 is Style1.
constexpr int kTree = 391, kTabs = 395, kAdd = 392;

// Each helper walks down again from chart_, so what a test reads after the page has closed is the
// collection as it stands then, not one held from before.
class ContourStylePageTest : public ChartPagesTest {
protected:
    Dispatch contour() const
    {
        return walk(Dispatch::from(walk(chart_, "ChartGroups").call("Item", { Variant::from_i4(1) })), "Contour");
    }
    Dispatch styles() const { return walk(contour(), "Styles"); }
    Dispatch style(int i) const { return Dispatch::from(styles().call("Item", { Variant::from_i4(i) })); }
    // `n` styles, each line's width its place.
    void make_styles(int n)
    {
        // Emptying first makes the count exactly n whatever the chart began with. The width then
        // serves as a tag: a style with width 1 found at place 2 is the former first one, moved
        // back by an insertion.
        styles().call("RemoveAll");
        for (int i = 1; i <= n; i++) {
            styles().call("Add");
            walk(style(i), "LineStyle").put("Width", Variant::from_i4(i));
        }
    }
};

TEST_F(ContourStylePageTest, OnlyTheStylesTheLevelsUseAreMarked)
{
    make_styles(6);
    Dispatch levels = walk(contour(), "Levels");
    // Two levels divide the data into three zones, which is why the loop below asks CalcIndex for
    // 1 to 3 and not for 1 to 2.
    levels.put("IsDefault", Variant::from_bool(true));
    levels.put("NumLevels", Variant::from_i4(2));
    std::vector<int> marks;
    std::vector<LONG> expected;
    for (int s = 1; s <= 6; s++)
        expected.push_back(0);
    // CalcIndex answers with a place counted from 1 and the vector counts from 0. An answer of 4
    // sets expected[3]; two zones sharing a style set the same entry twice, which does no harm.
    for (int i = 1; i <= 3; i++)
        expected[(size_t)styles().call("CalcIndex", { Variant::from_i4(i) }).as_i4() - 1] = 1;
    run_page(CLSID_ContourStylePage, {
        [&](const Frame& f) {
            // The marks are collected while the page is open and compared after run_page returns,
            // when its windows are no longer needed.
            for (int i = 1; i <= 6; i++)
                marks.push_back((int)SendMessageA(f.item(kTree), JXTREE_GETMARK, i, 0));
            f.press_cancel();
        },
    });
    ASSERT_EQ(marks.size(), 6u);
    // Only zero against non-zero is compared, so the value the tree uses for a mark is free to
    // change.
    for (size_t i = 0; i < 6; i++)
        EXPECT_EQ(marks[i] != 0, expected[i] != 0) << i;
    // At least one style must be marked and, below, at least one must not. Otherwise a setup in
    // which all six styles are alike would prove nothing about telling them apart.
    EXPECT_LT(std::count(marks.begin(), marks.end(), 0), 6);
    EXPECT_GT(std::count(marks.begin(), marks.end(), 0), 0);
}

TEST_F(ContourStylePageTest, AddWithoutAChosenStyleGoesToTheFrontAndANegativeWidthIsZero)
{
    make_styles(2);
    std::vector<std::string> tree;
    // No tree row is clicked before Add, which is the case under test. The width is also typed
    // without a click on a row, so it goes to the style that Add left current.
    run_page(CLSID_ContourStylePage, {
        [](const Frame& f) { f.click_item(kAdd); },
        [&](const Frame& f) { tree = chartpages::tree_texts(f, kTree); },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, 2); },
        [](const Frame& f) {
            f.set_text(399, "-3");
            chartpages::leave(f, 397);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_EQ(tree, (std::vector<std::string>{ "ContourStyles", "Style1", "Style2", "Style3" }));
    ASSERT_EQ(styles().get("Count").as_i4(), 3);
    // Widths 1 and 2 move on to places 2 and 3. Had Add appended instead, place 1 would still hold
    // width 1.
    EXPECT_EQ(walk(style(1), "LineStyle").get("Width").as_i4(), 0) << "the new style at the front took the width";
    EXPECT_EQ(walk(style(2), "LineStyle").get("Width").as_i4(), 1);
    EXPECT_EQ(walk(style(3), "LineStyle").get("Width").as_i4(), 2);
}

TEST_F(ContourStylePageTest, AZoneColourChosenByNameRecoloursThePicture)
{
    make_styles(3);
    // Zones are switched on and the messages pumped before the first picture, so that the two
    // pictures differ by the colour and not by the zoning.
    contour().put("IsZoned", Variant::from_bool(true));
    host::pump_messages();
    Picture before = chart_picture();
    run_page(CLSID_ContourStylePage, {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, 1); },
        [](const Frame& f) {
            f.set_text(387, "Red");
            chartpages::leave(f, 384);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    // Colours hold red in the lowest byte, so pure red is 0x0000FF.
    EXPECT_EQ(walk(style(1), "FillStyle").get("Color").as_i4(), 0x0000FF);
    EXPECT_FALSE(chart_picture() == before);
}

TEST_F(ContourStylePageTest, AStylesFileSavedAndLoadedGivesTheSameStyles)
{
    make_styles(3);
    std::string path = test_temp_path("styles.sty");
    // The order matters: the first round writes the file that the second one reads.
    for (bool load : { false, true }) {
        SCOPED_TRACE(load);
        // Cutting the styles down to one before loading makes a load that does nothing visible,
        // since the tree would then have two rows and not four.
        if (load)
            make_styles(1);
        std::vector<std::string> tree = use_file(CLSID_ContourStylePage, load ? 388 : 389,
                                                 load ? PLATFORM_MODAL_OPEN_FILE : PLATFORM_MODAL_SAVE_FILE, path, kTree);
        EXPECT_TRUE(boxes_.empty());
        // The root and three styles, in both rounds.
        EXPECT_EQ(tree.size(), 4u);
    }
    ASSERT_EQ(styles().get("Count").as_i4(), 3);
    // Width 3 can only have come from the file, as make_styles(1) left a single style of width 1.
    EXPECT_EQ(walk(style(3), "LineStyle").get("Width").as_i4(), 3);
}

TEST_F(ContourStylePageTest, EveryTabIsLaidOut)
{
    make_styles(2);
    std::vector<std::string> captions, saved;
    // The first step also chooses Style1, so the tabs are laid out and saved with a style to show.
    std::vector<pagetest::Step> steps = { [&](const Frame& f) {
        captions = chartpages::tab_captions(f, kTabs);
        chartpages::click_tree_item(f, kTree, 1);
    } };
    for (int tab = 0; tab < 3; tab++) {
        // The steps run after this loop has ended, so tab is captured by value; the vectors
        // outlive run_page and are captured by reference.
        steps.push_back([tab](const Frame& f) { chartpages::click_tab(f, kTabs, tab); });
        steps.push_back([&, tab](const Frame& f) {
            saved.push_back(chartpages::check_and_save_tab(f, "contour_styles" + std::to_string(tab)));
        });
    }
    steps.push_back([](const Frame& f) { f.press_cancel(); });
    run_page(CLSID_ContourStylePage, steps);
    EXPECT_EQ(captions, (std::vector<std::string>{ "General", "FillStyle", "LineStyle" }));
    EXPECT_EQ(saved.size(), 3u);
}

}  // namespace
