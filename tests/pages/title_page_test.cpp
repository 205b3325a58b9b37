// title_page_test.cpp - the titles page in the frame over the control's
// own server: the tree chooses the header or footer (the root none),
// edits on its tabs reach the title and show in the chart's header
// region, and run mode leaves out hidden tabs.
#include "chart_pages_util.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using chartpages::Step;
using host::Variant;
using pagetest::count_of;
using pagetest::walk;

// Each test hands run_page a list of steps that work the titles page, then checks the result
// outside the page: through walk on the chart's objects, or by counting pixels in the drawn chart.
// The steps fill local variables by reference, and the tests read these only after run_page has
// returned. The numbers passed to the frame are control ids, while the Tab values are positions in
// the tab row.
constexpr int kTabs = 203, kTree = 177;
enum Tab { kGeneral, kLabel, kLocation, kBorder, kInterior, kFont, kImage };

// Pixels that differ between two pictures in the rectangle.
int differing(const Picture& a, const Picture& b, RECT r)
{
    // The rectangle is clamped to the size of a alone, and b is read at the same points, so both
    // pictures must have the same size.
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, a.height); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, a.width); x++)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

class TitlePageTest : public ChartPagesTest {
protected:
    // Asked of the chart at each call, so it gives the header's place as it is now, not as it was
    // before an edit.
    RECT header_box() const { return pagetest::location_box(chart_, "Header"); }
};

TEST_F(TitlePageTest, TextTypedOnTheLabelTabShowsInTheHeader)
{
    // Taken before the page opens, as the reference for the pixel comparison at the end.
    Picture before = chart_picture();
    std::vector<std::string> tree;
    run_page(CLSID_TitlePage, {
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kTree);
            chartpages::click_tab(f, kTabs, kLabel);
        },
        [](const Frame& f) {
            f.set_text(170, "North Sea");
            chartpages::leave(f, kTree);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_EQ(tree, (std::vector<std::string>{ "Titles", "Header", "Footer" }));
    // No step clicked the tree, so the text went to the item the page starts on, the header; the
    // footer stays empty.
    EXPECT_EQ(walk(chart_, "Header.Text").get("Text").as_utf8(), "North Sea");
    EXPECT_EQ(walk(chart_, "Footer.Text").get("Text").as_utf8(), "");
    EXPECT_GT(differing(chart_picture(), before, header_box()), 0);
}

TEST_F(TitlePageTest, ColourNameFillsTheHeaderAndTheFooterTakesItsAdjust)
{
    walk(chart_, "Header.Text").put("Text", Variant::from_utf8("Header"));
    walk(chart_, "Footer.Text").put("Text", Variant::from_utf8("Footer"));
    run_page(CLSID_TitlePage, {
        [](const Frame& f) {
            // the header: its background red
            chartpages::click_tab(f, kTabs, kInterior);
        },
        [](const Frame& f) {
            f.retype(173, "Red");
            f.key(VK_TAB);
        },
        [](const Frame& f) {
            // the footer, left adjusted
            chartpages::click_tree_item(f, kTree, 2);
            // The Interior tab is still open from the first step, so the General tab has to be
            // chosen again for the footer.
            chartpages::click_tab(f, kTabs, kGeneral);
        },
        [](const Frame& f) {
            HWND list = f.item(168);
            SendMessageA(list, CB_SETCURSEL, 0, 0);
            // CB_SETCURSEL sends the parent no notification, so the message a user's choice would
            // cause is sent by hand.
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(168, CBN_SELENDOK), (LPARAM)list);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    // The property is a COLORREF with red in the low byte, 0x0000FF; the picture holds red in the
    // high byte, hence 0xFF0000 below.
    EXPECT_EQ(walk(chart_, "Header.Interior").get("BackgroundColor").as_i4(), 0x0000FF);
    EXPECT_GT(count_of(chart_picture(), header_box(), 0xFF0000), 0);
    // List entry 0 stands for the value 1. The header must not have it, which shows that the tree
    // click moved the edit to the footer.
    EXPECT_EQ(walk(chart_, "Footer").get("Adjust").as_i4(), 1);
    EXPECT_NE(walk(chart_, "Header").get("Adjust").as_i4(), 1);
}

TEST_F(TitlePageTest, TheRootDisablesEveryPanelAndLocationItsSize)
{
    // one control of each tab's panel
    const int probe[] = { 168, 170, 183, 149, 173, 240, 476 };
    std::vector<bool> on_root, on_header;
    bool size_off = false;
    std::vector<Step> steps;
    auto read_tabs = [&](std::vector<bool>* out) {
        // Two steps per tab, a click and then a look, so one call adds 14 steps.
        for (int tab = 0; tab < 7; tab++) {
            steps.push_back([tab](const Frame& f) { chartpages::click_tab(f, kTabs, tab); });
            // tab and out are captured by value because both are gone when the step runs; what is
            // captured by reference lives until the test ends.
            steps.push_back([&, tab, out](const Frame& f) {
                out->push_back(chartpages::shown(f, probe[tab]) && chartpages::enabled(f, probe[tab]));
                // Only the pass over the header records the size controls; the pass over the root
                // leaves size_off alone.
                if (out == &on_header && tab == kLocation)
                    size_off = !chartpages::enabled(f, 185) && !chartpages::enabled(f, 186) &&
                               !chartpages::enabled(f, 180) && !chartpages::enabled(f, 181) &&
                               chartpages::enabled(f, 178);
            });
        }
    };
    read_tabs(&on_header);
    // Sits between the two passes, so the first reads the header's panels and the second those of
    // the root.
    steps.push_back([](const Frame& f) { chartpages::click_tree_item(f, kTree, 0); });
    read_tabs(&on_root);
    steps.push_back([](const Frame& f) { f.press_cancel(); });
    run_page(CLSID_TitlePage, steps);
    EXPECT_EQ(on_header, std::vector<bool>(7, true));
    EXPECT_EQ(on_root, std::vector<bool>(7, false));
    EXPECT_TRUE(size_off);
}

TEST_F(TitlePageTest, RunModeWithoutTheFontTab)
{
    // Run mode and the hidden element are set before the page opens, since the tabs are read in
    // its first step.
    run_mode();
    hide_element(126);
    std::vector<std::string> tabs;
    run_page(CLSID_TitlePage, {
        [&](const Frame& f) {
            tabs = chartpages::tab_captions(f, kTabs);
            f.press_cancel();
        },
    });
    // Without Font, Image moves up from position 6 to 5, so the Tab values past kInterior do not
    // fit this page.
    EXPECT_EQ(tabs, (std::vector<std::string>{ "General", "Label", "Location", "Border", "Interior", "Image" }));
}

}  // namespace
