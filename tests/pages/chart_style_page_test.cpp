// chart_style_page_test.cpp - the chart styles page in the frame over a
// control made through the registry: styles added after the chosen one
// and removed (a style the data need refused with the control's text),
// the items numbered by place, the line and symbol panels writing the
// chosen style and seen in a scatter chart, a script's change shown when
// the user comes back, run mode and a picture of every tab.
#include "chart_pages_util.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using host::Dispatch;
using host::Variant;
using pagetest::walk;

// Drives the styles page through run_page and compares what its tree shows with what the control
// reports through automation. Styles carry no name of their own that would survive a move, so
// make_styles writes a style's place into its line width; after an add or remove, widths() tells
// which styles stayed and where they went. A test prepares the styles, runs the page step by step,
// copies what it needs out of the frame before closing it, and checks the control afterwards.
constexpr int kTree = 391, kTabs = 395, kAdd = 392, kRemove = 393, kCount = 394;

class ChartStylePageTest : public ChartPagesTest {
protected:
    // Walks from the chart again on every call, so a test sees the collection as it is now, also
    // after the page has changed it.
    Dispatch styles() const
    {
        return walk(Dispatch::from(walk(chart_, "ChartGroups").call("Item", { Variant::from_i4(1) })), "Styles");
    }
    Dispatch style(int i) const { return Dispatch::from(styles().call("Item", { Variant::from_i4(i) })); }
    LONG count() const { return styles().get("Count").as_i4(); }
    // The styles the data need, and `extra` more, each marked by its line's width (its place).
    void make_styles(int extra)
    {
        // RemoveAll leaves the styles the data need, so make_styles(0) followed by count() gives
        // that minimum.
        styles().call("RemoveAll");
        for (int i = 0; i < extra; i++)
            styles().call("Add");
        // Numbering comes after the adding so that the extra styles get a width too: two needed
        // styles and one extra end up with widths 1, 2 and 3.
        for (int i = 1; i <= count(); i++)
            walk(style(i), "Line").put("Width", Variant::from_i4(i));
    }
    std::vector<LONG> widths() const
    {
        std::vector<LONG> out;
        for (int i = 1; i <= count(); i++)
            out.push_back(walk(style(i), "Line").get("Width").as_i4());
        return out;
    }
};

TEST_F(ChartStylePageTest, RemovingAStyleTheDataUseIsRefusedAndChangesNothing)
{
    make_styles(0);
    LONG needed = count();
    ASSERT_GE(needed, 1);
    std::vector<std::string> before, after;
    run_page(CLSID_ChartStylePage, {
        [&](const Frame& f) {
            before = chartpages::tree_texts(f, kTree);
            // Item 0 of the tree is the root, so an item's index equals its style's number and
            // this picks the last style.
            chartpages::click_tree_item(f, kTree, (int)needed);
        },
        [](const Frame& f) { f.click_item(kRemove); },
        [&](const Frame& f) {
            after = chartpages::tree_texts(f, kTree);
            f.press_ok();
        },
    });
    // An ASSERT, because the next line indexes the first box.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "ChartStyle in use.");
    EXPECT_EQ(before, after);
    EXPECT_EQ(count(), needed);
    EXPECT_EQ(before.front(), "ChartStyles");
    EXPECT_EQ(before.back(), "Style" + std::to_string(needed));
}

TEST_F(ChartStylePageTest, RemovingTheSecondOfThreeNumbersTheRestAgain)
{
    make_styles(0);
    LONG needed = count();
    // Tops the list up to three: with one needed style two are added. With four needed none is
    // added, count() stays 4 and the test is skipped.
    make_styles(3 - (int)needed > 0 ? 3 - (int)needed : 0);
    if (count() != 3)
        GTEST_SKIP() << "the default data need " << needed << " styles";
    std::vector<std::string> tree;
    std::string shown_count;
    run_page(CLSID_ChartStylePage, {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 2); },
        [](const Frame& f) { f.click_item(kRemove); },
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kTree);
            shown_count = f.text_of(kCount);
            f.press_ok();
        },
    });
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(tree, (std::vector<std::string>{ "ChartStyles", "Style1", "Style2" }));
    EXPECT_EQ(shown_count, " Count: 2");
    // The captions alone would read Style1 and Style2 whichever style went. Widths 1 and 3 prove
    // that the second was removed and the third moved up.
    EXPECT_EQ(widths(), (std::vector<LONG>{ 1, 3 }));
}

TEST_F(ChartStylePageTest, AddGoesAfterTheChosenStyleOrToTheFront)
{
    // (item chosen, where the new style lands)
    struct Case {
        int chosen, landed;
    };
    // Choosing the root (item 0) puts the new style at place 1; choosing Style1 puts it at place
    // 2.
    const Case cases[] = { { 0, 1 }, { 1, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Both cases share one chart, so the style added by the first case is dropped and the
        // widths are written afresh.
        make_styles(0);
        LONG before = count();
        int selected = -1;
        std::vector<std::string> tree;
        run_page(CLSID_ChartStylePage, {
            [&](const Frame& f) { chartpages::click_tree_item(f, kTree, c.chosen); },
            [](const Frame& f) { f.click_item(kAdd); },
            [&](const Frame& f) {
                selected = (int)SendMessageA(f.item(kTree), JXTREE_GETSEL, 0, 0);
                tree = chartpages::tree_texts(f, kTree);
                f.press_ok();
            },
        });
        ASSERT_EQ(count(), before + 1);
        EXPECT_EQ(selected, c.landed);
        // Captions follow the place, so the last one is the new count wherever the style was
        // inserted.
        EXPECT_EQ(tree.back(), "Style" + std::to_string(before + 1));
        // the new one is the only style without its place as width
        std::vector<LONG> w = widths();
        for (int i = 1; i <= count(); i++) {
            // Styles before the new one keep their width, those after it moved up by one place.
            // With two styles and the new one at 2, place 1 still has width 1 and place 3 has
            // width 2; place 2 is not compared.
            if (i != c.landed) {
                EXPECT_EQ(w[(size_t)i - 1], i < c.landed ? i : i - 1) << i;
            }
        }
    }
}

TEST_F(ChartStylePageTest, LinePanelWritesTheChosenStyleAndTheScatterShowsIt)
{
    make_styles(0);
    Dispatch group = Dispatch::from(walk(chart_, "ChartGroups").call("Item", { Variant::from_i4(1) }));
    group.put("ChartType", Variant::from_i4(2));
    // Lets the change of chart type be drawn first; otherwise the pictures could differ because of
    // the type and not because of the style.
    host::pump_messages();
    Picture before = chart_picture();
    run_page(CLSID_ChartStylePage, {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
        [](const Frame& f) {
            // A width below zero is typed on purpose: the control is expected to end up with 0.
            f.set_text(511, "-3");
            // Leaving the edit is a part of the input, since the typed text is taken when the
            // focus moves on.
            chartpages::leave(f, 510);
        },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, 1); },
        [](const Frame& f) {
            f.set_text(501, "12");
            chartpages::leave(f, 500);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    // make_styles gave this style width 1, so 0 shows that the page wrote the limited value and
    // did not just drop the -3.
    EXPECT_EQ(walk(style(1), "Line").get("Width").as_i4(), 0);
    EXPECT_EQ(walk(style(1), "Symbol").get("Size").as_i4(), 12);
    EXPECT_FALSE(chart_picture() == before);
}

TEST_F(ChartStylePageTest, AScriptsChangeShowsWhenTheUserComesBack)
{
    make_styles(0);
    LONG before = count();
    std::vector<std::string> tree;
    run_page(CLSID_ChartStylePage, {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
        [&](const Frame&) { styles().call("Add"); },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, 1); },
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kTree);
            f.press_cancel();
        },
    });
    // The earlier styles, the added one and the root: with two styles before, four items.
    EXPECT_EQ(tree.size(), (size_t)before + 2);
}

TEST_F(ChartStylePageTest, RunModeHidesByElementsAndEveryTabIsLaidOut)
{
    make_styles(0);
    std::vector<std::string> design, run, saved;
    // Both start as the opposite of what is expected, so a step that never ran makes the test
    // fail.
    bool add_shown = true, remove_shown = false;
    run_page(CLSID_ChartStylePage, {
        [&](const Frame& f) {
            design = chartpages::tab_captions(f, kTabs);
            chartpages::click_tree_item(f, kTree, 1);
        },
        [&](const Frame& f) { saved.push_back(chartpages::check_and_save_tab(f, "chart_styles0")); },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, 1); },
        [&](const Frame& f) {
            saved.push_back(chartpages::check_and_save_tab(f, "chart_styles1"));
            f.press_cancel();
        },
    });
    run_mode();
    // With these two elements hidden, the LineStyle tab and the Add button are gone while
    // SymbolStyle and Remove stay, so run mode hides by element and not the page as a whole.
    hide_element(431);
    hide_element(433);
    run_page(CLSID_ChartStylePage, {
        [&](const Frame& f) {
            run = chartpages::tab_captions(f, kTabs);
            add_shown = chartpages::shown(f, kAdd);
            remove_shown = chartpages::shown(f, kRemove);
            f.press_cancel();
        },
    });
    EXPECT_EQ(design, (std::vector<std::string>{ "LineStyle", "SymbolStyle" }));
    EXPECT_EQ(run, (std::vector<std::string>{ "SymbolStyle" }));
    EXPECT_FALSE(add_shown);
    EXPECT_TRUE(remove_shown);
    // Counts the pictures taken, one per tab; their contents are not compared here.
    EXPECT_EQ(saved.size(), 2u);
}

}  // namespace
