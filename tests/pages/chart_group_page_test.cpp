// chart_group_page_test.cpp - the chart group page in the frame over a
// control made through the registry: the type tabs rebuilt for a new
// chart type, the data panel's layouts, counts, series, enabling, files
// and dialogs, the labels, the elevation and bar colours seen in the
// drawn chart, run mode, Cancel and Apply, and a picture of every tab.
#include "chart_pages_util.h"

#include "common/temp_path.h"

#include <memory>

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


// Pixels of a strong red (shaded faces included).
int red_pixels(const Picture& p)
{
    int n = 0;
    for (uint32_t c : p.pixels) {
        int r = (int)((c >> 16) & 0xFF), g = (int)((c >> 8) & 0xFF), b = (int)(c & 0xFF);
        n += r > 120 && g < r / 3 && b < r / 3;
    }
    return n;
}

// Chooses entry `index` of list `id` as a user's pick does.
void choose(const Frame& f, int id, int index)
{
    SendMessageA(f.item(id), CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), (LPARAM)f.item(id));
}

int list_count(const Frame& f, int id) { return (int)SendMessageA(f.item(id), CB_GETCOUNT, 0, 0); }

// A key to the focus, as the keyboard delivers it.
void press_key(UINT vk, UINT mod = 0) { pagetest::Frame{}.key(vk, mod); }
void type_chars(const std::string& text)
{
    for (char c : text)
        PostMessageA(GetFocus(), WM_CHAR, (WPARAM)(unsigned char)c, 1);
}
void click_button(HWND dialog, int id) { pagetest::Frame{ dialog }.click(GetDlgItem(dialog, id)); }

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
    Dispatch bar_colors() const { return walk(chart_, "ChartArea.Bar.Colors"); }
    // The dialog the page opens: one function per round of its loop;
    // message boxes over it are closed with `box_answer`.
    void answer_dialog(std::vector<std::function<void(HWND)>> rounds, int box_answer = IDOK)
    {
        auto shared = std::make_shared<std::vector<std::function<void(HWND)>>>(std::move(rounds));
        nested_ = [shared, box_answer](PlatformModal* m) {
            if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
                platform_end_modal(m, box_answer);
                return TRUE;
            }
            if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 2)
                return FALSE;
            if ((size_t)m->round < shared->size())
                (*shared)[(size_t)m->round](m->window);
            return TRUE;
        };
    }
    // Message boxes answered with `answer`, file prompts cancelled.
    void answer_boxes(int answer)
    {
        nested_ = [answer](PlatformModal* m) {
            if (m->kind != PLATFORM_MODAL_MESSAGE_BOX)
                return FALSE;
            platform_end_modal(m, answer);
            return TRUE;
        };
    }
    // Point data: series of the point counts given.
    void point_data(const std::vector<int>& points)
    {
        data().put("Layout", Variant::from_i2(3));
        data().put("NumSeries", Variant::from_i4((LONG)points.size()));
        for (size_t s = 0; s < points.size(); s++)
            for (int p = 0; p < points[s]; p++)
                Dispatch::from(data().get("PointSeries", { Variant::from_i4((LONG)s + 1) }))
                    .call("Add", { Variant::from_r8(p), Variant::from_r8(p + 1.0), Variant::from_r8(s + 0.5) });
        host::pump_messages();
    }
};


TEST_F(ChartGroupPageTest, AChartTypeChangeBuildsTheTypeTabsAgain)
{
    // the type chosen on General (index of the list: Surface, Bar, Scatter)
    struct Case {
        int index;
        std::vector<std::string> tabs;
    };
    const std::vector<std::string> common = { "General", "Data", "Labels", "Elevation", "Internet" };
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> v = common;
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    const Case cases[] = {
        { 1, with({ "Bar", "Bar Colors" }) }, { 2, with({ "Scatter" }) }, { 0, with({ "Surface" }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        group().put("ChartType", Variant::from_i2(0));
        std::vector<std::string> tabs;
        std::string shown;
        on_tab(kGeneral, {
            [&](const Frame& f) { choose(f, 312, c.index); },
            [&](const Frame& f) {
                tabs = chartpages::tab_captions(f, kTabs);
                shown = chartpages::shown(f, 312) ? "General" : "";
            },
        });
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(shown, "General") << "the tab shown before is chosen again";
        EXPECT_EQ(group().get("ChartType").as_i4(), c.index == 1 ? 1 : c.index == 2 ? 2 : 0);
    }

    // a type tab that goes gives way to the new type's first
    group().put("ChartType", Variant::from_i2(0));
    std::vector<std::string> tabs;
    bool bar_panel = false, surface_panel = true;
    on_tab(kTypeTab, {
        [&](const Frame&) { group().put("ChartType", Variant::from_i2(1)); },
        [&](const Frame& f) { InvalidateRect(f.page(), nullptr, TRUE); },
        [&](const Frame& f) {
            tabs = chartpages::tab_captions(f, kTabs);
            bar_panel = chartpages::shown(f, 259);
            surface_panel = chartpages::shown(f, 214);
        },
    });
    EXPECT_EQ(tabs, with({ "Bar", "Bar Colors" }));
    EXPECT_TRUE(bar_panel);
    EXPECT_FALSE(surface_panel);
}

TEST_F(ChartGroupPageTest, TheContourDataListsNoPointLayout)
{
    int elevation = 0, contour = 0;
    on_tab(kData, {
        [&](const Frame& f) {
            elevation = list_count(f, 334);
            chartpages::click_tree_item(f, kDataTree, 2);
        },
        [&](const Frame& f) { contour = list_count(f, 334); },
    });
    EXPECT_EQ(elevation, 3);
    EXPECT_EQ(contour, 2);
}

TEST_F(ChartGroupPageTest, ChangingBetweenGridAndPointAsksAndNoKeepsTheLayout)
{
    // (list index chosen, answer, layout after, box asked)
    struct Case {
        int index, answer;
        LONG layout;
        bool asked;
    };
    const Case cases[] = { { 2, IDNO, 1, true }, { 2, IDYES, 3, true }, { 1, IDNO, 2, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 10 + c.answer);
        data().put("Layout", Variant::from_i2(1));
        data().put("RowCount", Variant::from_i4(4));
        data().put("ColumnCount", Variant::from_i4(4));
        boxes_.clear();
        answer_boxes(c.answer);
        std::string rows_label;
        on_tab(kData, {
            [&](const Frame& f) { choose(f, 334, c.index); },
            [&](const Frame& f) { rows_label = f.text_of(335); },
        });
        EXPECT_EQ(data().get("Layout").as_i4(), c.layout);
        ASSERT_EQ(boxes_.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes_[0].text, "Data conversion not provided. Changing layouts will erase all data.\r\n"
                                      "Do you wish to continue?");
            EXPECT_EQ(boxes_[0].type & 0xF, (UINT)MB_YESNO);
        }
        EXPECT_EQ(rows_label, c.layout == 3 ? "&NumSeries:" : "&RowCount:");
        if (c.layout != 3) {
            EXPECT_EQ(data().get("RowCount").as_i4(), 4) << "the grid is kept";
        }
    }
}

TEST_F(ChartGroupPageTest, EnablingFollowsTheData)
{
    // (setup, the controls enabled among the data panel's)
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<int> on;
    };
    const std::vector<int> ids = { 334, 336, 337, 338, kLoad, kSave, kEnter, kSmooth, kEditData, kEditRow, kEditCol };
    auto grid = [&](short layout, LONG rows, LONG columns) {
        return [=, this] {
            data().put("Layout", Variant::from_i2(layout));
            data().put("RowCount", Variant::from_i4(rows));
            data().put("ColumnCount", Variant::from_i4(columns));
        };
    };
    const Case cases[] = {
        { "a grid", grid(1, 5, 5), ids },
        { "no data", grid(1, 0, 5), { 334, 336, 337, 338, kLoad } },
        { "an irregular grid of one row", grid(2, 1, 3),
          { 334, 336, 337, 338, kLoad, kSave, kEnter, kSmooth, kEditData, kEditCol } },
        { "no series", [this] { point_data({}); }, { 334, 336, kLoad } },
        { "a first series without points", [this] { point_data({ 0, 2 }); },
          { 334, 336, 337, 338, kLoad, kSave, kEnter } },
        { "a first series with points", [this] { point_data({ 2 }); },
          { 334, 336, 337, 338, kLoad, kSave, kEnter, kEditData } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        std::vector<int> on;
        on_tab(kData, { [&](const Frame& f) {
            for (int id : ids)
                if (chartpages::shown(f, id) && chartpages::enabled(f, id))
                    on.push_back(id);
        } });
        EXPECT_EQ(on, c.on);
    }
    // the root chooses no data: nothing but the tree
    std::vector<int> on;
    on_tab(kData, {
        [](const Frame& f) { chartpages::click_tree_item(f, kDataTree, 0); },
        [&](const Frame& f) {
            for (int id : ids)
                if (chartpages::enabled(f, id))
                    on.push_back(id);
        },
    });
    EXPECT_TRUE(on.empty());
}

TEST_F(ChartGroupPageTest, TheCurrentSeriesStaysAmongTheSeries)
{
    point_data({ 0, 2, 1 });
    // (typed into 336 or 338, the current series shown, Edit Data enabled)
    struct Step {
        int id;
        const char* typed;
        const char* current;
        bool edit;
    };
    const Step script[] = {
        { 338, "0", "1", false }, { 338, "4", "1", false }, { 338, "2", "2", true },
        { 338, "3", "3", true },  { 336, "2", "2", true },  { 336, "1", "1", false },
    };
    std::vector<std::string> current;
    std::vector<bool> edit;
    std::vector<pagetest::Step> steps;
    for (const Step& s : script) {
        steps.push_back([s](const Frame& f) {
            f.set_text(s.id, s.typed);
            chartpages::leave(f, 334);
        });
        steps.push_back([&](const Frame& f) {
            current.push_back(f.text_of(338));
            edit.push_back(chartpages::enabled(f, kEditData));
        });
    }
    on_tab(kData, steps);
    for (size_t i = 0; i < std::size(script); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(current[i], script[i].current);
        EXPECT_EQ(edit[i], script[i].edit);
    }
    EXPECT_EQ(data().get("NumSeries").as_i4(), 1);
}

TEST_F(ChartGroupPageTest, RowCountTypedResizesTheDataAndTheEditingDialogShowsIt)
{
    Picture before = chart_picture();
    // the dialog's last row takes a value: the grid has the new size
    answer_dialog({
        [](HWND) { press_key(VK_END, VK_CONTROL); },
        [](HWND) {
            type_chars("9");
            press_key(VK_RETURN);
        },
        [](HWND d) { click_button(d, 485); },
    });
    Picture resized;
    on_tab(kData, {
        [](const Frame& f) {
            f.set_text(336, "5");
            chartpages::leave(f, 334);
        },
        [&](const Frame&) { resized = chart_picture(); },
        [](const Frame& f) { f.click_item(kEditData); },
    });
    EXPECT_EQ(data().get("RowCount").as_i4(), 5);
    EXPECT_EQ(data().get("ColumnCount").as_i4(), 20);
    EXPECT_FALSE(resized == before);
    EXPECT_DOUBLE_EQ(data().get("Value", { Variant::from_i4(5), Variant::from_i4(1) }).as_r8(), 9);
    EXPECT_FALSE(chart_picture() == resized) << "the edited value is drawn";
}

TEST_F(ChartGroupPageTest, EditDataEditsTheCurrentSeries)
{
    point_data({ 0, 2 });
    answer_dialog({
        [](HWND) {
            type_chars("7");
            press_key(VK_RETURN);
        },
        [](HWND d) { click_button(d, 485); },
    });
    on_tab(kData, {
        [](const Frame& f) {
            f.set_text(338, "2");
            chartpages::leave(f, 334);
        },
        [](const Frame& f) { f.click_item(kEditData); },
    });
    Dispatch second = Dispatch::from(data().get("PointSeries", { Variant::from_i4(2) }));
    EXPECT_DOUBLE_EQ(Dispatch::from(second.call("Item", { Variant::from_i4(1) })).get("X").as_r8(), 7);
    EXPECT_EQ(Dispatch::from(data().get("PointSeries", { Variant::from_i4(1) })).get("Count").as_i4(), 0);
}

TEST_F(ChartGroupPageTest, EnterSeriesDataOpensOnTheCurrentSeries)
{
    point_data({ 1, 3 });
    std::string series, points;
    answer_dialog({
        [&](HWND d) {
            char text[32] = {};
            GetDlgItemTextA(d, 526, text, sizeof text);
            series = text;
            GetDlgItemTextA(d, 530, text, sizeof text);
            points = text;
            HWND e = GetDlgItem(d, 535);
            SetWindowTextA(e, "4");
            SendMessageA(e, EM_SETMODIFY, TRUE, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(535, EN_KILLFOCUS), (LPARAM)e);
            click_button(d, IDOK);
        },
    });
    on_tab(kData, {
        [](const Frame& f) {
            f.set_text(338, "2");
            chartpages::leave(f, 334);
        },
        [](const Frame& f) { f.click_item(kEnter); },
    });
    EXPECT_EQ(series, "2");
    EXPECT_EQ(points, "3");
    Dispatch second = Dispatch::from(data().get("PointSeries", { Variant::from_i4(2) }));
    EXPECT_DOUBLE_EQ(Dispatch::from(second.call("Item", { Variant::from_i4(1) })).get("X").as_r8(), 4);
}

TEST_F(ChartGroupPageTest, EnterDataReachesTheChartAndMarksThePageChangedHoweverItCloses)
{
    // (point data, the edit typed into, its text, how the dialog closes)
    struct Case {
        bool point;
        int edit;
        const char* typed;
        bool esc;
    };
    const Case cases[] = { { false, 358, "5", true }, { false, 358, "-2", false }, { true, 535, "3", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point) + c.typed);
        data().put("Layout", Variant::from_i2(1));
        data().put("RowCount", Variant::from_i4(6));
        data().put("ColumnCount", Variant::from_i4(6));
        if (c.point)
            point_data({ 1, 2 });
        data().put("IsBatched", Variant::from_bool(true));
        host::pump_messages();
        Picture before = chart_picture();
        answer_dialog({
            [c](HWND d) {
                HWND e = GetDlgItem(d, c.edit);
                SetWindowTextA(e, c.typed);
                SendMessageA(e, EM_SETMODIFY, TRUE, 0);
                SendMessageA(d, WM_COMMAND, MAKEWPARAM(c.edit, EN_KILLFOCUS), (LPARAM)e);
                if (c.esc)
                    press_key(VK_ESCAPE);
                else
                    click_button(d, IDOK);
            },
        });
        bool apply = false;
        Picture entered;
        on_tab(kData, {
            [](const Frame& f) { f.click_item(kEnter); },
            [&](const Frame& f) {
                apply = IsWindowEnabled(f.button(PLATFORM_FRAME_APPLY)) != FALSE;
                entered = chart_picture();
            },
        });
        EXPECT_TRUE(apply) << "the page is changed";
        EXPECT_TRUE(data().get("IsBatched").as_bool()) << "the batch flag is as it was";
        if (c.point) {
            Dispatch series = Dispatch::from(data().get("PointSeries", { Variant::from_i4(1) }));
            EXPECT_DOUBLE_EQ(Dispatch::from(series.call("Item", { Variant::from_i4(1) })).get("X").as_r8(), 3);
        } else {
            EXPECT_DOUBLE_EQ(data().get("Value", { Variant::from_i4(1), Variant::from_i4(1) }).as_r8(), atof(c.typed));
            EXPECT_FALSE(entered == before) << "the entered value is drawn";
        }
        data().put("IsBatched", Variant::from_bool(false));
    }
}

TEST_F(ChartGroupPageTest, SmoothSmoothsTheData)
{
    data().put("RowCount", Variant::from_i4(5));
    data().put("ColumnCount", Variant::from_i4(5));
    for (int r = 1; r <= 5; r++)
        for (int col = 1; col <= 5; col++)
            data().put("Value", Variant::from_r8(r == 3 && col == 3 ? 10 : 0),
                       { Variant::from_i4(r), Variant::from_i4(col) });
    answer_dialog({ [](HWND d) {
        SetDlgItemTextA(d, 346, "0.5");
        click_button(d, IDOK);
    } });
    on_tab(kData, { [](const Frame& f) { f.click_item(kSmooth); } });
    double centre = data().get("Value", { Variant::from_i4(3), Variant::from_i4(3) }).as_r8();
    double next = data().get("Value", { Variant::from_i4(3), Variant::from_i4(2) }).as_r8();
    EXPECT_LT(centre, 10);
    EXPECT_GT(next, 0);
}

TEST_F(ChartGroupPageTest, EditRowAndColumnEditTheDeltas)
{
    for (int mode : { 2, 3 }) {
        SCOPED_TRACE(mode);
        answer_dialog({
            [](HWND) {
                type_chars("0.25");
                press_key(VK_RETURN);
            },
            [](HWND d) { click_button(d, 485); },
        });
        on_tab(kData, { [mode](const Frame& f) { f.click_item(mode == 2 ? kEditRow : kEditCol); } });
        EXPECT_DOUBLE_EQ(data().get(mode == 2 ? "RowDelta" : "ColumnDelta", { Variant::from_i4(1) }).as_r8(), 0.25);
    }
}

TEST_F(ChartGroupPageTest, ANumberEditMarksThePageChangedOnlyWhenItSetsSomething)
{
    // (typed into RowMeshFilter, null: only passed through; page changed)
    struct Case {
        const char* typed;
        bool changed;
        LONG filter;
    };
    const Case cases[] = { { nullptr, false, 0 }, { "3", true, 3 } };
    Dispatch surface = walk(chart_, "ChartArea.Surface");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "-");
        surface.put("RowMeshFilter", Variant::from_i4(0));
        boxes_.clear();
        answer_boxes(IDOK);
        bool apply = true;
        on_tab(kTypeTab, {
            [&](const Frame& f) {
                if (c.typed)
                    f.set_text(219, c.typed);
                else
                    SetFocus(f.item(219));
            },
            [](const Frame& f) { chartpages::leave(f, 220); },
            [&](const Frame& f) { apply = IsWindowEnabled(f.button(PLATFORM_FRAME_APPLY)) != FALSE; },
        });
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(apply, c.changed);
        EXPECT_EQ(surface.get("RowMeshFilter").as_i4(), c.filter);
    }
}

TEST_F(ChartGroupPageTest, ASetterRefusalIsReportedAndChangesNothing)
{
    boxes_.clear();
    answer_boxes(IDOK);
    on_tab(kData, {
        [](const Frame& f) {
            f.set_text(336, "2000000000");
            chartpages::leave(f, 334);
        },
        [](const Frame&) {},
    });
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_FALSE(boxes_[0].text.empty());
    EXPECT_EQ(data().get("RowCount").as_i4(), 20);
}

TEST_F(ChartGroupPageTest, DataFilesGoThroughThePromptsAndABadOneIsReported)
{
    data().put("Value", Variant::from_r8(7.25), { Variant::from_i4(2), Variant::from_i4(2) });
    host::pump_messages();
    Picture saved_picture = chart_picture();
    std::string path = test_temp_path("group.dat");
    nested_ = chartpages::answer_file(PLATFORM_MODAL_SAVE_FILE, path);
    on_tab(kData, { [](const Frame& f) { f.click_item(kSave); } });
    EXPECT_TRUE(boxes_.empty());

    data().put("RowCount", Variant::from_i4(3));
    host::pump_messages();
    nested_ = chartpages::answer_file(PLATFORM_MODAL_OPEN_FILE, path);
    std::string rows;
    on_tab(kData, {
        [](const Frame& f) { f.click_item(kLoad); },
        [&](const Frame& f) { rows = f.text_of(336); },
    });
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(rows, "20");
    EXPECT_DOUBLE_EQ(data().get("Value", { Variant::from_i4(2), Variant::from_i4(2) }).as_r8(), 7.25);
    EXPECT_TRUE(chart_picture() == saved_picture) << ctltest::first_difference(chart_picture(), saved_picture);

    std::string bad = test_temp_path("bad.dat");
    FILE* f = fopen(bad.c_str(), "wb");
    ASSERT_TRUE(f);
    fputs("not a data file\n", f);
    fclose(f);
    nested_ = chartpages::answer_file(PLATFORM_MODAL_OPEN_FILE, bad);
    on_tab(kData, { [](const Frame& f) { f.click_item(kLoad); } });
    ASSERT_EQ(boxes_.size(), 1u) << boxes_[0].text << "|" << boxes_.back().text;
    EXPECT_EQ(boxes_[0].text, "Error in file access.");
    EXPECT_EQ(data().get("RowCount").as_i4(), 20);
}

TEST_F(ChartGroupPageTest, RunModeHidesTheButtonsOfHiddenElements)
{
    run_mode();
    hide_element(344);
    bool edit_data = true, edit_row = false, text = false, save = false;
    std::vector<std::string> tabs;
    run_page(CLSID_ChartGroupPage, {
        [&](const Frame& f) {
            tabs = chartpages::tab_captions(f, kTabs);
            chartpages::click_tab(f, kTabs, kData);
        },
        [&](const Frame& f) {
            edit_data = chartpages::shown(f, kEditData);
            edit_row = chartpages::shown(f, kEditRow);
            save = chartpages::shown(f, kSave);
            chartpages::click_tab(f, kTabs, kLabels);
        },
        [&](const Frame& f) {
            text = chartpages::shown(f, 343);
            f.press_cancel();
        },
    });
    EXPECT_FALSE(edit_data);
    EXPECT_TRUE(edit_row);
    EXPECT_TRUE(save);
    EXPECT_TRUE(text);
    EXPECT_EQ(tabs.size(), 6u);

    // safe for scripting: no Save in run mode
    auto safety = host::ComPtr<IUnknown>::share(container_->control()).query<IObjectSafety>(IID_IObjectSafety);
    ASSERT_TRUE(safety);
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                INTERFACESAFE_FOR_UNTRUSTED_CALLER),
              S_OK);
    bool load = false;
    on_tab(kData, { [&](const Frame& f) {
        save = chartpages::shown(f, kSave);
        load = chartpages::shown(f, kLoad);
    } });
    EXPECT_FALSE(save);
    EXPECT_TRUE(load);
}

TEST_F(ChartGroupPageTest, RunModeShowsATypeTabOnlyWithAllItsElements)
{
    // (chart type, element hidden, the tabs after Internet)
    struct Case {
        short type, hidden;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        { 0, 241, {} },       { 0, 86, { "Surface" } },        { 2, 86, {} },
        { 1, 222, { "Bar" } }, { 1, 10, {} },                   { 1, 85, { "Bar", "Bar Colors" } },
    };
    run_mode();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.hidden));
        chart_.call("ShowChartEditorElement", { Variant::from_i2(c.hidden), Variant::from_bool(false) });
        group().put("ChartType", Variant::from_i2(c.type));
        std::vector<std::string> tabs;
        run_page(CLSID_ChartGroupPage, { [&](const Frame& f) {
            tabs = chartpages::tab_captions(f, kTabs);
            f.press_cancel();
        } });
        std::vector<std::string> common = { "General", "Data", "Labels", "Elevation" };
        if (c.hidden != 85)
            common.push_back("Internet");
        common.insert(common.end(), c.tabs.begin(), c.tabs.end());
        EXPECT_EQ(tabs, common);
        chart_.call("ShowChartEditorElement", { Variant::from_i2(c.hidden), Variant::from_bool(true) });
    }
}

TEST_F(ChartGroupPageTest, LabelsAreAddedEditedAndRemoved)
{
    Dispatch rows = walk(group(), "RowLabels"), columns = walk(group(), "ColumnLabels");
    columns.call("Add", { Variant::from_utf8("North") });
    answer_dialog({ [](HWND d) {
        SetDlgItemTextA(d, 379, "East");
        click_button(d, IDOK);
    } });
    std::vector<std::string> added, removed;
    std::string count;
    on_tab(kLabels, {
        [](const Frame& f) { chartpages::click_tree_item(f, kLabelTree, 0); },
        [](const Frame& f) { f.click_item(341); },
        [&](const Frame& f) {
            added = chartpages::tree_texts(f, kLabelTree);
            count = f.text_of(345);
            f.set_text(343, "West");
            chartpages::leave(f, 341);
        },
        [](const Frame& f) { chartpages::click_tree_item(f, kLabelTree, 3); },
        [](const Frame& f) { f.click_item(342); },
        [&](const Frame& f) { removed = chartpages::tree_texts(f, kLabelTree); },
    });
    EXPECT_EQ(added, (std::vector<std::string>{ "Row Labels", "East", "Column Labels", "North" }));
    EXPECT_EQ(count, " Count: 1");
    EXPECT_EQ(removed, (std::vector<std::string>{ "Row Labels", "West", "Column Labels" }));
    ASSERT_EQ(rows.get("Count").as_i4(), 1);
    EXPECT_EQ(Dispatch::from(rows.call("Item", { Variant::from_i4(1) })).get("Text").as_utf8(), "West");
    EXPECT_EQ(columns.get("Count").as_i4(), 0);
}

TEST_F(ChartGroupPageTest, ALabelAutomationRemovedIsLeftAlone)
{
    Dispatch rows = walk(group(), "RowLabels");
    rows.call("Add", { Variant::from_utf8("Gone") });
    bool text_enabled = true, remove_enabled = true;
    on_tab(kLabels, {
        [](const Frame& f) { chartpages::click_tree_item(f, kLabelTree, 1); },
        [&](const Frame&) { rows.call("Remove", { Variant::from_i4(1) }); },
        [](const Frame& f) { chartpages::click_tree_item(f, kLabelTree, 0); },
        [](const Frame& f) { chartpages::click_tree_item(f, kLabelTree, 1); },
        [&](const Frame& f) {
            text_enabled = chartpages::enabled(f, 343);
            remove_enabled = chartpages::enabled(f, 342);
            SetWindowTextA(f.item(343), "Back");
            SendMessageA(f.item(343), EM_SETMODIFY, TRUE, 0);
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(343, EN_KILLFOCUS), (LPARAM)f.item(343));
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(342, BN_CLICKED), (LPARAM)f.item(342));
        },
    });
    EXPECT_FALSE(text_enabled);
    EXPECT_FALSE(remove_enabled);
    EXPECT_EQ(rows.get("Count").as_i4(), 0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ChartGroupPageTest, ElevationColoursByTheirNames)
{
    Dispatch elevation = walk(group(), "Elevation");
    Picture before = chart_picture();
    on_tab(kElevation, {
        [](const Frame& f) {
            f.set_text(327, "Red");
            chartpages::leave(f, 324);
        },
        [](const Frame& f) { chartpages::click_tree_item(f, kElevationTree, 2); },
        [](const Frame& f) {
            f.set_text(324, "#00ff00");
            chartpages::leave(f, 327);
        },
    });
    EXPECT_EQ(elevation.get("MeshTopColor").as_i4(), 0x0000FF);
    EXPECT_EQ(elevation.get("ShadedTopColor").as_i4(), 0x00FF00);
    EXPECT_GT(red_pixels(chart_picture()), red_pixels(before));
}

TEST_F(ChartGroupPageTest, ABarColourAddedColoursItsBarAndItsRemovalRestoresIt)
{
    group().put("ChartType", Variant::from_i2(1));
    data().put("RowCount", Variant::from_i4(3));
    data().put("ColumnCount", Variant::from_i4(4));
    walk(group(), "Elevation").put("IsShaded", Variant::from_bool(true));   // bars show their colours shaded
    host::pump_messages();
    Picture before = chart_picture();
    const int bar_colors_tab = 6;
    // a row beyond the data's is refused by the dialog, which stays open
    answer_dialog({
        [](HWND d) {
            SetDlgItemTextA(d, 421, "4");
            SetDlgItemTextA(d, 423, "3");
            click_button(d, IDOK);
        },
        [](HWND d) {
            SetDlgItemTextA(d, 421, "2");
            SetDlgItemTextA(d, 426, "#ff0000");
            SendMessageA(GetDlgItem(d, 426), EM_SETMODIFY, TRUE, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(426, EN_KILLFOCUS), (LPARAM)GetDlgItem(d, 426));
            click_button(d, IDOK);
        },
    });
    boxes_.clear();
    std::vector<std::string> tree;
    Picture coloured;
    bool remove_at_root = true, color_at_root = true;
    on_tab(bar_colors_tab, {
        [&](const Frame& f) {
            remove_at_root = chartpages::enabled(f, 268);
            color_at_root = chartpages::enabled(f, 277);
            f.click_item(267);
        },
        [&](const Frame& f) {
            tree = chartpages::tree_texts(f, kBarTree);
            coloured = chart_picture();
        },
        [](const Frame& f) { f.click_item(268); },
    });
    EXPECT_FALSE(remove_at_root);
    EXPECT_FALSE(color_at_root);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Enter an integer between 0 and 3.");
    EXPECT_EQ(tree, (std::vector<std::string>{ "BarColors", "2,3" }));
    EXPECT_GT(red_pixels(coloured), red_pixels(before) + 10);
    EXPECT_EQ(bar_colors().get("Count").as_i4(), 0);
    EXPECT_TRUE(chart_picture() == before) << ctltest::first_difference(chart_picture(), before);
}

TEST_F(ChartGroupPageTest, ABarColourEntryTakesItsColourFromThePanel)
{
    group().put("ChartType", Variant::from_i2(1));
    bar_colors().call("Add", { Variant::from_i4(0), Variant::from_i4(4), Variant::from_i4(0x00FF00) });
    host::pump_messages();
    std::string shown;
    on_tab(6, {
        [](const Frame& f) { chartpages::click_tree_item(f, kBarTree, 1); },
        [&](const Frame& f) {
            shown = f.text_of(277);
            f.set_text(280, "Red");
            chartpages::leave(f, 277);
        },
    });
    EXPECT_EQ(shown, "#00ff00");
    Dispatch entry = Dispatch::from(bar_colors().call("Item", { Variant::from_i4(0), Variant::from_i4(4) }));
    EXPECT_EQ(entry.get("Color").as_i4(), 0x0000FF);
}

TEST_F(ChartGroupPageTest, CancelRestoresThePictureApplyKeepsIt)
{
    Picture before = chart_picture();
    auto edit = [](const Frame& f) {
        f.set_text(336, "6");
        chartpages::leave(f, 334);
    };
    run_page(CLSID_ChartGroupPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kData); },
        edit,
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kGeneral); },
        [](const Frame& f) { f.click_item(316); },
        [](const Frame& f) { f.press_cancel(); },
    });
    EXPECT_TRUE(chart_picture() == before) << ctltest::first_difference(chart_picture(), before);
    EXPECT_EQ(data().get("RowCount").as_i4(), 20);

    run_page(CLSID_ChartGroupPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kData); },
        edit,
        [](const Frame& f) { f.press_apply(); },
        [](const Frame& f) { f.press_cancel(); },
    });
    EXPECT_FALSE(chart_picture() == before);
    EXPECT_EQ(data().get("RowCount").as_i4(), 6);
}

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
