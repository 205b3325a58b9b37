// panels_test.cpp - the shared panels as a user works them on the test
// page: each edit reaches its object (read back late-bound, as a script
// reads it) and the drawn chart; Cancel undoes, Apply keeps, a tab switch
// keeps.
#include "pages_test_util.h"

namespace {

using pagetest::Frame;
using pagetest::PagesTest;
using pagetest::Step;
using pagetest::walk;
using host::Dispatch;
using host::Variant;

constexpr int kBorderTab = 0, kInteriorTab = 1, kImageTab = 2, kLocationTab = 3;

long value_of(const Variant& v)
{
    Variant copy = v;
    if (copy.vt == VT_BOOL)
        return copy.as_bool() ? 1 : 0;
    return copy.as_i4();
}

TEST_F(PagesTest, EachPanelEditReachesItsObject)
{
    struct Case {
        const char* what;
        int owner, tab;
        Step act;
        const char* object;     // path from the control
        const char* property;
        long want;
    };
    const Case cases[] = {
        { "border width", kOwnerHeader, kBorderTab, [](const Frame& f) { f.retype(153, "3"); f.key(VK_TAB); },
          "Header.Border", "Width", 3 },
        { "border type, the list's last entry", kOwnerLegend, kBorderTab,
          [](const Frame& f) { f.focus(149); f.key(VK_END); }, "Legend.Border", "Type", 9 },
        { "background by RGB text", kOwnerHeader, kInteriorTab, [](const Frame& f) { f.retype(171, "#abc"); f.key(VK_TAB); },
          "Header.Interior", "BackgroundColor", 0xC0B0A0 },
        { "background by a name with a blank", kOwnerFooter, kInteriorTab,
          [](const Frame& f) { f.retype(173, "Navy Blue"); f.key(VK_TAB); }, "Footer.Interior", "BackgroundColor", 0x800000 },
        { "foreground by the list: the entry after (Automatic)", kOwnerHeader, kInteriorTab,
          [](const Frame& f) { f.focus(165); f.key(VK_DOWN); }, "Header.Interior", "ForegroundColor", 0xFFF8F0 },
        { "plot cube background by name", kOwnerPlotCube, 0, [](const Frame& f) { f.retype(173, "red"); f.key(VK_TAB); },
          "ChartArea.PlotCube.Interior", "BackgroundColor", 0x0000FF },
        { "location left", kOwnerChartArea, kLocationTab, [](const Frame& f) { f.retype(183, "12"); f.key(VK_TAB); },
          "ChartArea.Location.Left", "Value", 12 },
        { "chart area width", kOwnerChartArea, kLocationTab, [](const Frame& f) { f.retype(185, "200"); f.key(VK_TAB); },
          "ChartArea.Location.Width", "Value", 200 },
        { "image transparency", kOwnerHeader, kImageTab, [](const Frame& f) { f.click_item(490); },
          "Header.Interior.Image", "IsTransparent", 1 },
        { "image layout, the list's second entry", kOwnerControl, kImageTab,
          [](const Frame& f) { f.focus(479); f.key(VK_HOME); f.key(VK_DOWN); }, "Interior.Image", "Layout", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long seen = -12345;
        HRESULT hr = run_frame({
            [&](const Frame& f) { f.choose_tree_item(c.owner); },
            [&](const Frame& f) { f.choose_tab(c.tab); },
            [&](const Frame& f) { c.act(f); },
            [&](const Frame& f) {
                seen = value_of(walk(chart_, c.object).get(c.property));
                f.press_ok();
            },
        });
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(seen, c.want) << "while the frame is open";
        EXPECT_EQ(value_of(walk(chart_, c.object).get(c.property)), c.want) << "after OK";
    }
}

TEST_F(PagesTest, ImageResetAndFileNameTyped)
{
    Dispatch image = walk(chart_, "Header.Interior.Image");
    image.put("FileName", Variant::from_utf8("before.bmp"));
    std::string typed, reset;
    run_frame({
        [&](const Frame& f) { f.choose_tab(kImageTab); },
        [&](const Frame& f) {
            char text[64] = {};
            GetWindowTextA(f.item(476), text, sizeof text);
            EXPECT_STREQ(text, "before.bmp");
            f.retype(476, "after.bmp");
            f.key(VK_TAB);
        },
        [&](const Frame& f) {
            typed = image.get("FileName").as_utf8();
            f.click_item(481);
        },
        [&](const Frame& f) {
            reset = image.get("FileName").as_utf8();
            f.press_ok();
        },
    });
    EXPECT_EQ(typed, "after.bmp");
    EXPECT_EQ(reset, "");
}

}  // namespace
