// legend_page_test.cpp - the legend page in the frame over the control's
// own server: the labels tree in step with the collection (Add's place,
// Remove's next selection, labels a script adds or removes meanwhile),
// the label filter's floor, the general lists and the title text.
#include "chart_pages_util.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using host::Variant;
using pagetest::walk;

constexpr int kTabs = 199, kTree = 243;
enum Tab { kGeneral, kTitle, kLabels };

class LegendPageTest : public ChartPagesTest {
protected:
    host::Dispatch labels() { return walk(chart_, "Legend.Labels"); }
    void add(const char* text) { labels().call("Add", { Variant::from_utf8(text) }); }
    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        LONG n = labels().get("Count").as_i4();
        for (LONG i = 1; i <= n; i++)
            out.push_back(host::Dispatch::from(labels().call("Item", { Variant::from_i4(i) })).get("Text").as_utf8());
        return out;
    }
    // The one-line label dialog answers `text` with OK.
    void answer_add(const std::string& text)
    {
        nested_ = [text](PlatformModal* m) {
            if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 2)
                return FALSE;
            if (m->round == 0) {
                SetDlgItemTextA(m->window, 379, text.c_str());
                pagetest::click_centre(GetDlgItem(m->window, IDOK));
            }
            return TRUE;
        };
    }
};

TEST_F(LegendPageTest, LabelFilterBelowOneIsStoredAsOne)
{
    struct Case {
        const char* typed;
        LONG stored;
    };
    const Case cases[] = { { "0", 1 }, { "-5", 1 }, { "3", 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        run_page(CLSID_LegendPage, {
            [](const Frame& f) { chartpages::click_tab(f, kTabs, kLabels); },
            [&](const Frame& f) {
                f.set_text(250, c.typed);
                chartpages::leave(f, kTree);
            },
            [&](const Frame& f) {
                shown = f.text_of(250);
                f.press_ok();
            },
        });
        EXPECT_EQ(walk(chart_, "Legend").get("LabelFilter").as_i4(), c.stored);
        EXPECT_EQ(shown, std::to_string(c.stored));
    }
}

TEST_F(LegendPageTest, AddPlacesTheLabelAfterTheOneChosenOrFirstUnderTheRoot)
{
    add("A");
    add("B");
    std::vector<std::string> tree_root, tree_after;
    std::string count;
    answer_add("First");
    run_page(CLSID_LegendPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kLabels); },
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 0); },
        [](const Frame& f) { f.click_item(244); },
        [&](const Frame& f) {
            tree_root = chartpages::tree_texts(f, kTree);
            EXPECT_EQ((int)SendMessageA(f.item(kTree), JXTREE_GETSEL, 0, 0), 1);
            EXPECT_TRUE(chartpages::enabled(f, 245));
            answer_add("AfterA");
            chartpages::click_tree_item(f, kTree, 2);   // "A"
        },
        [](const Frame& f) { f.click_item(244); },
        [&](const Frame& f) {
            tree_after = chartpages::tree_texts(f, kTree);
            count = f.text_of(246);
            f.press_ok();
        },
    });
    EXPECT_EQ(tree_root, (std::vector<std::string>{ "Legend Labels", "First", "A", "B" }));
    EXPECT_EQ(tree_after, (std::vector<std::string>{ "Legend Labels", "First", "A", "AfterA", "B" }));
    EXPECT_EQ(texts(), (std::vector<std::string>{ "First", "A", "AfterA", "B" }));
    EXPECT_EQ(count, " Count: 4");
}

TEST_F(LegendPageTest, RemovingTheLastLabelSelectsTheRoot)
{
    add("Only");
    std::vector<std::string> tree;
    bool text_on = true, remove_on = true;
    int selected = -1;
    run_page(CLSID_LegendPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kLabels); },
        [](const Frame& f) { f.click_item(245); },
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kTree);
            selected = (int)SendMessageA(f.item(kTree), JXTREE_GETSEL, 0, 0);
            text_on = chartpages::enabled(f, 247);
            remove_on = chartpages::enabled(f, 245);
            f.press_ok();
        },
    });
    EXPECT_EQ(tree, (std::vector<std::string>{ "Legend Labels" }));
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(text_on);
    EXPECT_FALSE(remove_on);
    EXPECT_TRUE(texts().empty());
}

TEST_F(LegendPageTest, LabelsAScriptChangesAppearWhenATabIsChosen)
{
    add("Kept");
    add("Dropped");
    std::vector<std::string> tree;
    std::string edited;
    run_page(CLSID_LegendPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kLabels); },
        [&](const Frame& f) {
            // "Dropped" chosen, then taken away by a script
            chartpages::click_tree_item(f, kTree, 2);
        },
        [&](const Frame& f) {
            labels().call("Remove", { Variant::from_i4(2) });
            add("Late");
            chartpages::click_tab(f, kTabs, kGeneral);
        },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kLabels); },
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kTree);
            // the text edit works on what the tree now shows
            chartpages::click_tree_item(f, kTree, 2);
        },
        [](const Frame& f) {
            f.set_text(247, "Later");
            chartpages::leave(f, kTree);
        },
        [&](const Frame& f) {
            edited = chartpages::tree_texts(f, kTree).at(2);
            f.press_ok();
        },
    });
    EXPECT_EQ(tree, (std::vector<std::string>{ "Legend Labels", "Kept", "Late" }));
    EXPECT_EQ(edited, "Later");
    EXPECT_EQ(texts(), (std::vector<std::string>{ "Kept", "Later" }));
}

TEST_F(LegendPageTest, GeneralListsAndTitleText)
{
    run_page(CLSID_LegendPage, {
        [](const Frame& f) {
            HWND list = f.item(194);   // orientation: the other one
            int at = (int)SendMessageA(list, CB_GETCURSEL, 0, 0);
            SendMessageA(list, CB_SETCURSEL, (WPARAM)(at == 0 ? 1 : 0), 0);
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(194, CBN_SELENDOK), (LPARAM)list);
            f.click_item(196);
        },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kTitle); },
        [](const Frame& f) {
            f.set_text(499, "Depth");
            chartpages::leave(f, 499 - 1);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    host::Dispatch legend = walk(chart_, "Legend");
    EXPECT_NE(legend.get("Orientation").as_i4(), 1);
    EXPECT_FALSE(legend.get("IsShowing").as_bool());
    EXPECT_EQ(walk(chart_, "Legend.Text").get("Text").as_utf8(), "Depth");
}

}  // namespace
