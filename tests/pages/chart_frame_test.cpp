// chart_frame_test.cpp - the chart's own pages together in one frame:
// Cancel after edits on several pages gives the picture back pixel for
// pixel, Apply then Cancel keeps them, a switch of pages keeps what is
// not applied yet; and every tab of every page is laid out by the rules
// and saved as a picture.
#include "chart_pages_util.h"

#include "common/temp_path.h"
#include "platform/registry.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using chartpages::Step;
using host::Variant;
using pagetest::walk;

// The pages built, their tab controls and tab counts.
struct Page {
    CLSID clsid;
    int   tabs, count;
    const char* name;
};
const Page kPages[] = {
    { CLSID_ControlPage, 249, 4, "control" },     { CLSID_TitlePage, 203, 7, "titles" },
    { CLSID_LegendPage, 199, 8, "legend" },       { CLSID_ChartAreaPage, 206, 4, "chart_area" },
    { CLSID_PlotCubePage, 207, 5, "plot_cube" },  { CLSID_View3DPage, 229, 1, "view" },
    { CLSID_AxisPage, 283, 7, "axes" },
};

void frame_tab(const Frame& f, int page) { pagetest::click_tab(f.button(PLATFORM_FRAME_TABS), page); }

class ChartFrameTest : public ChartPagesTest {
protected:
    // Header text on the titles page, then the rotation on the view page,
    // typed as a user types them.
    std::vector<Step> edit_two_pages()
    {
        return {
            [](const Frame& f) { chartpages::click_tab(f, 203, 1); },
            [](const Frame& f) { f.retype(170, "Edited"); },
            [](const Frame& f) { chartpages::leave(f, 177); },
            [](const Frame& f) { frame_tab(f, 1); },
            [](const Frame& f) { f.retype(233, "10"); },
            [](const Frame& f) { chartpages::leave(f, 235); },
        };
    }
};

TEST_F(ChartFrameTest, CancelUndoesEveryPageApplyKeeps)
{
    Picture before = chart_picture();
    std::vector<Step> steps = edit_two_pages();
    std::string header_meanwhile;
    steps.push_back([&](const Frame& f) {
        header_meanwhile = walk(chart_, "Header.Text").get("Text").as_utf8();
        f.press_cancel();
    });
    run_frame(steps, { CLSID_TitlePage, CLSID_View3DPage });
    EXPECT_EQ(header_meanwhile, "Edited") << "the switch of pages keeps the edit";
    Picture after = chart_picture();
    EXPECT_TRUE(after == before) << ctltest::first_difference(after, before);
    EXPECT_EQ(walk(chart_, "Header.Text").get("Text").as_utf8(), "");

    steps = edit_two_pages();
    steps.push_back([](const Frame& f) { f.press_apply(); });
    steps.push_back([](const Frame& f) { f.press_cancel(); });
    run_frame(steps, { CLSID_TitlePage, CLSID_View3DPage });
    EXPECT_EQ(walk(chart_, "Header.Text").get("Text").as_utf8(), "Edited");
    EXPECT_EQ(walk(chart_, "ChartArea.View3D").get("XRotation").as_r8(), 10.0);
}

TEST_F(ChartFrameTest, EveryTabOfEveryPageIsLaidOutAndSaved)
{
    walk(chart_, "Legend.Labels").call("Add", { Variant::from_utf8("Shallow") });
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.name);
        std::vector<Step> steps;
        int saved = 0;
        for (int tab = 0; tab < p.count; tab++) {
            steps.push_back([&p, tab](const Frame& f) { chartpages::click_tab(f, p.tabs, tab); });
            steps.push_back([&, tab](const Frame& f) {
                EXPECT_EQ((int)SendMessageA(f.item(p.tabs), JXTABS_GETCUR, 0, 0), tab);
                for (const PlatformLayoutProblem& pr : platform_check_dialog_layout(f.page()))
                    ADD_FAILURE() << "tab " << tab << ": control " << pr.id << " " << pr.what << " " << pr.other
                                  << " " << pr.detail;
                std::string path = test_temp_path(std::string(p.name) + std::to_string(tab) + ".png");
                saved += platform_save_window_png(f.window, path.c_str()) != FALSE;
                if (tab + 1 == p.count)
                    f.press_cancel();
            });
        }
        run_page(p.clsid, steps);
        EXPECT_EQ(saved, p.count);
    }
}

TEST_F(ChartFrameTest, PagesAreRegisteredUnderTheirNamesAndProgIds)
{
    struct Case {
        CLSID clsid;
        const char* name;
        const char* progid;
    };
    const Case cases[] = {
        { CLSID_ControlPage, "3D Chart Property Page", "QvVirez3U8.Virez3UPropPage" },
        { CLSID_TitlePage, "Title  Property Page", "QvVirez3U8.TitlePropPage" },
        { CLSID_LegendPage, "Legend Property Page", "QvVirez3U8.LegendPropPage" },
        { CLSID_ChartAreaPage, "ChartArea Property Page", "QvVirez3U8.ChartAreaPropPage" },
        { CLSID_PlotCubePage, "PlotCube Property Page", "QvVirez3U8.PlotCubePropPage" },
        { CLSID_View3DPage, "View3D Property Page", "QvVirez3U8.View3DPropPage" },
        { CLSID_AxisPage, "Axes Property Page", "QvVirez3U8.AxisPropPage" },
    };
    auto value = [](const std::string& key) {
        char buf[256] = {};
        LONG size = sizeof buf;
        return RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), buf, &size) == ERROR_SUCCESS ? std::string(buf) : "";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progid);
        char16_t wide[40] = {};
        StringFromGUID2(c.clsid, wide, 40);
        std::string id;
        for (int i = 0; wide[i]; i++)
            id += (char)wide[i];
        EXPECT_EQ(value("CLSID\\" + id), c.name);
        EXPECT_EQ(value(std::string(c.progid) + "\\CLSID"), id);
        host::ComPtr<IUnknown> page;
        EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.out_void()), S_OK);
    }
}

}  // namespace
