// area_pages_test.cpp - the chart area, plot cube and view pages in the
// frame over the control's own server: their fields reach the objects
// and the picture, a refused perspective is reported with the edit's
// text selected, the plot cube's interior keeps its background only, and
// run mode can leave the view page without its one tab.
#include "chart_pages_util.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using host::Variant;
using pagetest::walk;

class AreaPagesTest : public ChartPagesTest {};

TEST_F(AreaPagesTest, RotationTypedReachesTheViewAndThePicture)
{
    Picture before = chart_picture();
    run_page(CLSID_View3DPage, {
        [](const Frame& f) {
            f.set_text(233, "30");
            chartpages::leave(f, 235);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_EQ(walk(chart_, "ChartArea.View3D").get("XRotation").as_r8(), 30.0);
    EXPECT_FALSE(chart_picture() == before);
}

TEST_F(AreaPagesTest, RefusedPerspectiveIsReportedWithTheTextSelected)
{
    double kept = walk(chart_, "ChartArea.View3D").get("Perspective").as_r8();
    int focus = 0;
    DWORD selection = 0;
    std::string shown;
    run_page(CLSID_View3DPage, {
        [](const Frame& f) {
            f.set_text(231, "0.5");
            chartpages::leave(f, 233);
        },
        [](const Frame&) {},
        [&](const Frame& f) {
            focus = GetDlgCtrlID(GetFocus());
            selection = (DWORD)SendMessageA(f.item(231), EM_GETSEL, 0, 0);
            shown = f.text_of(231);
            f.press_cancel();
        },
    });
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_FALSE(boxes_[0].text.empty());
    EXPECT_EQ(boxes_[0].text.find("Enter"), std::string::npos) << "the object's own text, not a reader's";
    EXPECT_EQ(focus, 231);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), shown.size());
    EXPECT_EQ(walk(chart_, "ChartArea.View3D").get("Perspective").as_r8(), kept);
}

TEST_F(AreaPagesTest, RunModeWithTheViewsElementHiddenShowsNoTabAndNoPanel)
{
    run_mode();
    hide_element(261);
    std::vector<std::string> tabs;
    bool panel = true;
    run_page(CLSID_View3DPage, {
        [&](const Frame& f) {
            tabs = chartpages::tab_captions(f, 229);
            panel = chartpages::shown(f, 231) || chartpages::shown(f, 230);
            f.press_cancel();
        },
    });
    EXPECT_TRUE(tabs.empty());
    EXPECT_FALSE(panel);
}

TEST_F(AreaPagesTest, PlotCubeFieldsAndItsInteriorsBackgroundOnly)
{
    bool background = false, foreground = true;
    std::vector<std::string> tabs;
    run_page(CLSID_PlotCubePage, {
        [&](const Frame& f) {
            tabs = chartpages::tab_captions(f, 207);
            f.set_text(251, "2");
            chartpages::leave(f, 253);
        },
        [](const Frame& f) { chartpages::click_tab(f, 207, 1); },
        [](const Frame& f) { f.click_item(208); },
        [](const Frame& f) { chartpages::click_tab(f, 207, 3); },
        [](const Frame& f) {
            f.set_text(223, "0.5");
            chartpages::leave(f, 226);
        },
        [](const Frame& f) { chartpages::click_tab(f, 207, 4); },
        [&](const Frame& f) {
            background = chartpages::shown(f, 171) && chartpages::shown(f, 173);
            foreground = chartpages::shown(f, 159) || chartpages::shown(f, 165);
            f.press_ok();
        },
    });
    EXPECT_EQ(tabs, (std::vector<std::string>{ "General", "Ceiling", "Floor", "Viewport", "Interior" }));
    EXPECT_EQ(walk(chart_, "ChartArea.PlotCube").get("XScale").as_r8(), 2.0);
    EXPECT_TRUE(walk(chart_, "ChartArea.PlotCube.Ceiling.Projection").get("IsContoured").as_bool());
    EXPECT_EQ(walk(chart_, "ChartArea.Viewport").get("ScaleFactor").as_r8(), 0.5);
    EXPECT_TRUE(background);
    EXPECT_FALSE(foreground);
}

TEST_F(AreaPagesTest, ChartAreaLocationTakesItsWidth)
{
    bool width_on = false;
    run_page(CLSID_ChartAreaPage, {
        [&](const Frame& f) {
            width_on = chartpages::enabled(f, 185);
            f.set_text(185, "200");
            chartpages::leave(f, 186);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_TRUE(width_on);
    EXPECT_EQ(walk(chart_, "ChartArea.Location.Width").get("Value").as_i4(), 200);
}

}  // namespace
