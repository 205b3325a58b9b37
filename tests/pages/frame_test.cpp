// frame_test.cpp - the live-edit and apply model through the property
// frame: a change shows in the chart at once, Cancel gives the picture
// back pixel for pixel, Apply then Cancel keeps the change, a switch to
// another page keeps it too (the chart area is the part edited there);
// the colour chooser colours the header.
#include "pages_test_util.h"

namespace {

using ctltest::Picture;
using pagetest::count_of;
using pagetest::Frame;
using pagetest::location_box;
using pagetest::PagesTest;
using pagetest::walk;
using host::Variant;

constexpr int kInteriorTab = 1;
constexpr uint32_t kRedPixel = 0xFF0000;
constexpr COLORREF kGreen = RGB(0, 160, 32);
constexpr uint32_t kGreenPixel = 0x00A020;   // kGreen as a picture holds it

class FrameTest : public PagesTest {
protected:
    // The chart area's box as the chart laid it out.
    RECT area_box() const { return location_box(chart_, "ChartArea"); }
    // The chart area chosen in the tree, its interior's tab.
    static void choose_area_interior(const Frame& f)
    {
        f.choose_tree_item(kOwnerChartArea);
        f.choose_tab(kInteriorTab);
    }
    // Types "Red" into the background name box and leaves it.
    static void make_red(const Frame& f)
    {
        f.retype(173, "Red");
        f.key(VK_TAB);
    }
    // After `choose` has shown an interior tab, the background's colour
    // button (172) opens the colour chooser, which answers green with OK;
    // then OK. The chooser was asked from the colour held, in full form.
    void choose_green(pagetest::Step choose)
    {
        nested_ = [](PlatformModal* m) {
            if (m->kind != PLATFORM_MODAL_COLOR)
                return FALSE;
            auto* cc = (CHOOSECOLORA*)m->request;
            cc->rgbResult = kGreen;
            platform_end_modal(m, IDOK);
            return TRUE;
        };
        run_frame({
            std::move(choose),
            [](const Frame& f) { f.click_item(172); },
            [](const Frame& f) { f.press_ok(); },
        });
        ASSERT_FALSE(platform_common_dialogs().empty());
        const PlatformCommonDialog& asked = platform_common_dialogs().back();
        EXPECT_EQ(asked.kind, PLATFORM_MODAL_COLOR);
        EXPECT_EQ(asked.flags & (CC_RGBINIT | CC_FULLOPEN), (DWORD)(CC_RGBINIT | CC_FULLOPEN));
    }
    OLE_COLOR area_background() { return (OLE_COLOR)walk(chart_, "ChartArea.Interior").get("BackgroundColor").as_i4(); }
    // Makes the chart area red, then (after `between` when given) closes the
    // frame with OK or Cancel; the chart's picture just before the close.
    Picture redden_and_close(bool ok, pagetest::Step between = {})
    {
        Picture before_close;
        std::vector<pagetest::Step> steps = { choose_area_interior, make_red };
        if (between)
            steps.push_back(between);
        steps.push_back([&](const Frame& f) {
            before_close = chart_picture();
            ok ? f.press_ok() : f.press_cancel();
        });
        run_frame(steps);
        return before_close;
    }
};

TEST_F(FrameTest, CancelGivesThePictureBackAndApplyKeepsTheChange)
{
    Picture before = chart_picture();
    ASSERT_EQ(count_of(before, area_box(), kRedPixel), 0);
    Picture during = redden_and_close(false);
    EXPECT_GT(count_of(during, area_box(), kRedPixel), 0) << "the chart changes while the frame is open";
    EXPECT_EQ(area_background(), (OLE_COLOR)-1);
    Picture after = chart_picture();
    EXPECT_TRUE(after == before) << ctltest::first_difference(after, before);

    during = redden_and_close(false, [](const Frame& f) { f.press_apply(); });
    EXPECT_EQ(area_background(), (OLE_COLOR)0x0000FF);
    after = chart_picture();
    EXPECT_TRUE(after == during) << ctltest::first_difference(after, during);
}

// A batched chart draws nothing meanwhile; the frame's close ends the
// editing, and the chart then shows what was done.
TEST_F(FrameTest, ABatchedChartShowsTheEditsWhenTheFrameCloses)
{
    chart_.put("IsBatched", Variant::from_bool(true));
    Picture during = redden_and_close(true);
    EXPECT_EQ(count_of(during, area_box(), kRedPixel), 0) << "nothing is drawn while batched";
    host::pump_messages();
    EXPECT_GT(count_of(chart_picture(), area_box(), kRedPixel), 0);
    EXPECT_EQ(area_background(), (OLE_COLOR)0x0000FF);
}

TEST_F(FrameTest, SwitchingPagesKeepsTheEditsUntilTheFrameCloses)
{
    struct Case {
        bool ok;
        OLE_COLOR want;
    };
    for (const Case& c : { Case{ true, 0x0000FF }, Case{ false, (OLE_COLOR)-1 } }) {
        SCOPED_TRACE(c.ok ? "OK" : "Cancel");
        walk(chart_, "ChartArea.Interior").put("BackgroundColor", Variant::from_i4(-1));
        OLE_COLOR on_second_page = 0;
        run_frame(
            {
                choose_area_interior,
                make_red,
                // the frame's own tab strip: the second page
                [](const Frame& f) { pagetest::click_tab(f.button(PLATFORM_FRAME_TABS), 1); },
                [&](const Frame& f) {
                    on_second_page = area_background();
                    ASSERT_EQ(platform_property_frames().back().current, 1);
                    c.ok ? f.press_ok() : f.press_cancel();
                },
            },
            { CLSID_TestPanelsPage, CLSID_TestPanelsPage });
        EXPECT_EQ(on_second_page, (OLE_COLOR)0x0000FF);
        EXPECT_EQ(area_background(), c.want);
    }
}

TEST_F(FrameTest, TheColourChooserColoursTheChartArea)
{
    ASSERT_NO_FATAL_FAILURE(choose_green(choose_area_interior));
    EXPECT_EQ(area_background(), (OLE_COLOR)kGreen);
    EXPECT_GT(count_of(chart_picture(), area_box(), kGreenPixel), 0);
}

TEST_F(FrameTest, TheColourChooserColoursTheHeader)
{
    walk(chart_, "Header.Text").put("Text", Variant::from_utf8("Quarterly figures"));
    walk(chart_, "Header").put("IsShowing", Variant::from_bool(true));
    host::pump_messages();
    RECT header = location_box(chart_, "Header");
    ASSERT_GT(header.right - header.left, 0);
    EXPECT_EQ(count_of(chart_picture(), header, kGreenPixel), 0);
    // the header is the page's first choice
    ASSERT_NO_FATAL_FAILURE(choose_green([](const Frame& f) { f.choose_tab(kInteriorTab); }));
    EXPECT_EQ((OLE_COLOR)walk(chart_, "Header.Interior").get("BackgroundColor").as_i4(), (OLE_COLOR)kGreen);
    // most of the header's box shows the colour chosen
    int area = (header.right - header.left) * (header.bottom - header.top);
    EXPECT_GT(count_of(chart_picture(), header, kGreenPixel), area / 2);
}

}  // namespace
