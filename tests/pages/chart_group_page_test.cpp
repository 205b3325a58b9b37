// chart_group_page_test.cpp - the chart group page in the frame over a
// control made through the registry: the type tabs rebuilt for a new
// chart type, the data panel's layouts, counts, series, enabling, files
// and dialogs, the labels, the elevation and bar colours seen in the
// drawn chart, run mode, Cancel and Apply, and a picture of every tab.
#include "chart_pages_util.h"

#include "common/temp_path.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using host::Dispatch;
using host::Variant;
using pagetest::walk;

constexpr int kTabs = 310, kDataTree = 329, kLabelTree = 340, kElevationTree = 328, kBarTree = 266;
constexpr int kLoad = 330, kSave = 331, kSmooth = 332, kEnter = 339, kEditData = 482, kEditRow = 483, kEditCol = 484;
enum Tab { kGeneral, kData, kLabels, kElevation, kInternet, kTypeTab };

class ChartGroupPageTest : public ChartPagesTest {
protected:
    Dispatch group() const { return Dispatch::from(walk(chart_, "ChartGroups").call("Item", { Variant::from_i4(1) })); }
    Dispatch data() const { return walk(group(), "ElevationData"); }
    // Opens the page on tab `tab`, runs `steps`, then presses OK.
    void on_tab(int tab, std::vector<pagetest::Step> steps)
    {
        steps.insert(steps.begin(), [tab](const Frame& f) { chartpages::click_tab(f, kTabs, tab); });
        steps.push_back([](const Frame& f) { f.press_ok(); });
        run_page(CLSID_ChartGroupPage, steps);
    }
};

TEST_F(ChartGroupPageTest, EveryTabIsSavedAndLaidOut)
{
    for (short type : { 0, 2, 1 }) {
        SCOPED_TRACE(type);
        group().put("ChartType", Variant::from_i2(type));
        host::pump_messages();
        std::vector<std::string> captions;
        size_t saved = 0;
        std::vector<pagetest::Step> steps = { [&](const Frame& f) { captions = chartpages::tab_captions(f, kTabs); } };
        for (int tab = 0; tab < 7; tab++) {
            steps.push_back([tab](const Frame& f) { chartpages::click_tab(f, kTabs, tab); });
            steps.push_back([&, tab, type](const Frame& f) {
                if (tab >= (int)captions.size())
                    return;
                chartpages::check_and_save_tab(f, "chart_group" + std::to_string(type) + "-" + std::to_string(tab));
                saved++;
            });
        }
        steps.push_back([](const Frame& f) { f.press_cancel(); });
        run_page(CLSID_ChartGroupPage, steps);
        std::vector<std::string> common = { "General", "Data", "Labels", "Elevation", "Internet" };
        if (type == 0)
            common.push_back("Surface");
        if (type == 2)
            common.push_back("Scatter");
        if (type == 1) {
            common.push_back("Bar");
            common.push_back("Bar Colors");
        }
        EXPECT_EQ(captions, common);
        EXPECT_EQ(saved, common.size());
    }
}

}  // namespace
