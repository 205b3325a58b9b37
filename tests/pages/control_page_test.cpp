// control_page_test.cpp - the control's general page in the frame over a
// control made through the registry: its switches read back through the
// control's dispatch interface and their notices, Reset's prompt, chart
// files saved under the name the filter gives and loaded into another
// control, and the tabs and buttons run mode leaves out.
#include "chart_pages_util.h"

#include "common/temp_path.h"
#include "platform/commdlg.h"

#include <sys/stat.h>

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using host::Variant;
using pagetest::walk;

constexpr int kTabs = 249;

// True for whatever stat finds under the name, a directory as well as a file, and false when stat
// fails for any reason.
bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

class ControlPageTest : public ChartPagesTest {};

TEST_F(ControlPageTest, SwitchesReachTheControlWithTheirNotices)
{
    // The listener is made before the page opens and lives to the end of the test, so notices sent
    // while the page applies its changes are in its list.
    chartpages::ChangeNotices notices(container_->control());
    // The clicks below toggle, so the results at the end hold only from these starting values. The
    // test stops here if the defaults differ.
    ASSERT_TRUE(chart_.get("IsDoubleBuffered").as_bool());
    ASSERT_FALSE(chart_.get("UseTrueType").as_bool());
    // Both flags start at the opposite of what is expected, so a step that never ran shows up as a
    // failure.
    bool rotation_before = true, rotation_after = false;
    run_page(CLSID_ControlPage, {
        [&](const Frame& f) {
            // Read before any click, while UseTrueType is still off, and again one step after both
            // switches were clicked.
            rotation_before = chartpages::enabled(f, 547);
            f.click_item(254);
        },
        [&](const Frame& f) { f.click_item(258); },
        [&](const Frame& f) {
            rotation_after = chartpages::enabled(f, 547) && chartpages::enabled(f, 548);
            f.press_ok();
        },
    });
    EXPECT_FALSE(chart_.get("IsDoubleBuffered").as_bool());
    EXPECT_TRUE(chart_.get("UseTrueType").as_bool());
    EXPECT_FALSE(rotation_before) << "font rotation needs TrueType";
    EXPECT_TRUE(rotation_after);
    // Only the presence of the two ids is checked; further notices and their order are left open.
    EXPECT_NE(std::find(notices.seen.begin(), notices.seen.end(), 2), notices.seen.end());
    EXPECT_NE(std::find(notices.seen.begin(), notices.seen.end(), DISPID_UNKNOWN), notices.seen.end());
}

TEST_F(ControlPageTest, FontRotationChosenInTheList)
{
    // The rotation list is disabled without TrueType, as the test above shows, so it is switched
    // on before the page opens.
    chart_.put("UseTrueType", Variant::from_bool(true));
    LONG before = chart_.get("FontRotation").as_i4();
    run_page(CLSID_ControlPage, {
        [&](const Frame& f) {
            HWND list = f.item(547);
            // Picks an entry that is not the current one, whatever the chart starts with: from
            // entry 0 it goes to 1, from any other back to 0.
            int index = (int)SendMessageA(list, CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
            SendMessageA(list, CB_SETCURSEL, (WPARAM)index, 0);
            // CB_SETCURSEL does not notify the parent, so the page would not learn of the choice.
            // The notification a user's choice causes is sent by hand.
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(547, CBN_SELENDOK), (LPARAM)list);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_NE(chart_.get("FontRotation").as_i4(), before);
}

TEST_F(ControlPageTest, ResetAskedFirst)
{
    // No comes first and must leave everything as it was; Yes then has to clear a header that was
    // set again at the start of its round.
    for (int answer : { IDNO, IDYES }) {
        SCOPED_TRACE(answer);
        walk(chart_, "Header.Text").put("Text", Variant::from_utf8("Quarterly"));
        chartpages::Picture before = chart_picture();
        boxes_.clear();
        // Ends the prompt with this round's answer. It is set anew each round and returns FALSE
        // for any other kind of modal, which it leaves unanswered.
        nested_ = [&](PlatformModal* m) {
            if (m->kind != PLATFORM_MODAL_MESSAGE_BOX)
                return FALSE;
            platform_end_modal(m, answer);
            return TRUE;
        };
        run_page(CLSID_ControlPage, {
            [](const Frame& f) { f.click_item(549); },
            [](const Frame& f) { f.press_ok(); },
        });
        // One box in all: the click on Reset asks, and the OK that follows asks nothing more.
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_NE(boxes_[0].text.find("Do you wish to continue?"), std::string::npos);
        // The low four bits of the type hold the set of buttons; the mask drops the icon and
        // default button bits.
        EXPECT_EQ(boxes_[0].type & 0xF, (UINT)MB_YESNO);
        // After No even the OK must change nothing, so both the whole picture and the header text
        // are compared.
        if (answer == IDNO) {
            EXPECT_TRUE(chart_picture() == before) << ctltest::first_difference(chart_picture(), before);
            EXPECT_EQ(walk(chart_, "Header.Text").get("Text").as_utf8(), "Quarterly");
        } else {
            EXPECT_EQ(walk(chart_, "Header.Text").get("Text").as_utf8(), "");
        }
    }
}

TEST_F(ControlPageTest, SaveNamesTheFileByTheFilterAndItLoadsElsewhere)
{
    // A header text and a background colour both show in the picture, so equal pictures at the end
    // mean that the file carried them across.
    walk(chart_, "Header.Text").put("Text", Variant::from_utf8("Saved"));
    walk(chart_, "Interior").put("BackgroundColor", Variant::from_i4(0x00FFFF));
    // (filter chosen, name typed, file written)
    struct Case {
        // The filter index counts from 1, as in OPENFILENAME.
        DWORD filter;
        const char* typed;
        const char* written;
    };
    // Filter 1 adds .vk3 to a name without an extension, so chart becomes chart.vk3, but leaves
    // chart.old alone. Filter 2 writes the name just as typed.
    const Case cases[] = { { 1, "chart", "chart.vk3" }, { 2, "chart", "chart" }, { 1, "chart.old", "chart.old" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Each case has its own directory, such as save1chart.vk3 and save2chart. In a shared one,
        // the chart written by the second case could be taken for a file of another case.
        std::string dir = test_temp_path(std::string("save") + std::to_string(c.filter) + c.written);
        mkdir(dir.c_str(), 0700);
        std::string typed = dir + "/" + c.typed;
        nested_ = [&](PlatformModal* m) {
            if (m->kind != PLATFORM_MODAL_SAVE_FILE)
                return FALSE;
            // Stands in for the user: fills in the request the page passed to the dialog, with the
            // full path and the chosen filter, and closes it with OK.
            auto* ofn = (OPENFILENAMEA*)m->request;
            snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", typed.c_str());
            ofn->nFilterIndex = c.filter;
            platform_end_modal(m, IDOK);
            return TRUE;
        };
        run_page(CLSID_ControlPage, {
            [](const Frame& f) { f.click_item(256); },
            [](const Frame& f) { f.press_ok(); },
        });
        // The last entry is the dialog this case has just opened; earlier cases have left theirs
        // in the list before it.
        const PlatformCommonDialog& asked = platform_common_dialogs().back();
        EXPECT_EQ(asked.kind, PLATFORM_MODAL_SAVE_FILE);
        std::string written = dir + "/" + c.written;
        ASSERT_TRUE(exists(written));
        // Where an extension was added, the bare name must not have been written too. In the other
        // cases both names are the same file, which has just been found to exist.
        if (std::string(c.written) != c.typed) {
            EXPECT_FALSE(exists(typed));
        }
        // The file is loaded into a new control in a container of its own, so nothing can come
        // from the state of the control that saved it.
        host::Container other(400, 300);
        host::Dispatch second = other.create(QEL3D_CONTROL_PROGID);
        host::pump_messages();
        ASSERT_TRUE(second.call("Load", { Variant::from_utf8(written) }).as_bool());
        // The messages are pumped after the load so that the window is repainted before its
        // picture is taken.
        host::pump_messages();
        chartpages::Picture mine = chart_picture(), theirs = ctltest::window_picture(other.control_window());
        EXPECT_TRUE(mine == theirs) << ctltest::first_difference(mine, theirs);
    }
}

TEST_F(ControlPageTest, SaveWhileSafeForScriptingIsReportedAndWritesNothing)
{
    auto safety = host::ComPtr<IUnknown>::share(container_->control()).query<IObjectSafety>(IID_IObjectSafety);
    ASSERT_TRUE(safety);
    // The first flag argument selects the option and the second switches it on. Anything but S_OK
    // ends the test, because the refusal below depends on this setting.
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                INTERFACESAFE_FOR_UNTRUSTED_CALLER),
              S_OK);
    std::string typed = test_temp_path("refused");
    nested_ = [&](PlatformModal* m) {
        if (m->kind != PLATFORM_MODAL_SAVE_FILE)
            return FALSE;
        auto* ofn = (OPENFILENAMEA*)m->request;
        snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", typed.c_str());
        // With filter 1 a successful save would have written refused.vk3, which is why the last
        // check looks for that name.
        ofn->nFilterIndex = 1;
        platform_end_modal(m, IDOK);
        return TRUE;
    };
    run_page(CLSID_ControlPage, {
        [](const Frame& f) { f.click_item(256); },
        [](const Frame& f) { f.press_cancel(); },
    });
    ASSERT_EQ(boxes_.size(), 1u);
    // The refusal is reported after the file dialog was closed with OK, and the page stays open,
    // as the next step still presses its Cancel.
    EXPECT_EQ(boxes_[0].text, "Error in file access.");
    EXPECT_FALSE(exists(typed + ".vk3"));
}

TEST_F(ControlPageTest, LoadTakesAChartFileAndReportsABadOne)
{
    std::string good = test_temp_path("loaded.vk3"), bad = test_temp_path("bad.vk3");
    {
        // The good file is written by a second control, which is gone at the end of this block.
        // The header read later can therefore only have reached chart_ through the file.
        host::Container other(400, 300);
        host::Dispatch source = other.create(QEL3D_CONTROL_PROGID);
        walk(source, "Header.Text").put("Text", Variant::from_utf8("From file"));
        ASSERT_TRUE(source.call("Save", { Variant::from_utf8(good) }).as_bool());
    }
    // Eleven bytes of plain text under the right extension, so it is the content that must be
    // turned down and not the name.
    FILE* f = fopen(bad.c_str(), "wb");
    fputs("not a chart", f);
    fclose(f);
    for (const std::string& path : { good, bad }) {
        SCOPED_TRACE(path);
        // The list is emptied so that each round judges only its own boxes.
        boxes_.clear();
        nested_ = [&](PlatformModal* m) {
            // Only the open dialog is answered here. A message box gets FALSE, yet its text is
            // still found in boxes_ and the script goes on.
            if (m->kind == PLATFORM_MODAL_OPEN_FILE) {
                auto* ofn = (OPENFILENAMEA*)m->request;
                snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", path.c_str());
                platform_end_modal(m, IDOK);
                return TRUE;
            }
            return FALSE;
        };
        run_page(CLSID_ControlPage, {
            [](const Frame& f) { f.click_item(255); },
            [](const Frame& f) { f.press_ok(); },
        });
        if (path == good) {
            EXPECT_TRUE(boxes_.empty());
            EXPECT_EQ(walk(chart_, "Header.Text").get("Text").as_utf8(), "From file");
        } else {
            // (the control may tell what it found in the file first)
            ASSERT_FALSE(boxes_.empty());
            // The last box counts, since others may come before it.
            EXPECT_EQ(boxes_.back().text, "Error in file access.");
        }
    }
}

TEST_F(ControlPageTest, RunModeLeavesOutHiddenTabsAndButtons)
{
    std::vector<std::string> design, run;
    // Set to the opposite of the expected result, so that neither passes unless the step has read
    // the buttons.
    bool batched_shown = false, reset_shown = true;
    run_page(CLSID_ControlPage, {
        [&](const Frame& f) {
            design = chartpages::tab_captions(f, kTabs);
            f.press_cancel();
        },
    });
    // The design captions are taken before this call. From here on the control is in run mode, and
    // the page is opened a second time to be compared with the first.
    run_mode();
    hide_element(42);
    hide_element(303);
    run_page(CLSID_ControlPage, {
        [&](const Frame& f) {
            run = chartpages::tab_captions(f, kTabs);
            batched_shown = chartpages::shown(f, 257);
            reset_shown = chartpages::shown(f, 549);
            f.press_cancel();
        },
    });
    EXPECT_EQ(design, (std::vector<std::string>{ "General", "Border", "Interior", "Image" }));
    // Only Border is gone and the rest keep their order. Button 549, which is Reset, is hidden as
    // well, while 257 stays and shows that run mode alone does not remove the buttons.
    EXPECT_EQ(run, (std::vector<std::string>{ "General", "Interior", "Image" }));
    EXPECT_TRUE(batched_shown);
    EXPECT_FALSE(reset_shown);
}

TEST_F(ControlPageTest, BorderTabEditsTheControlsBorder)
{
    // Tabs count from 0, so 1 is Border, the second caption in the list above. The width is typed,
    // the edit is left for control 149, and OK follows in a step of its own.
    run_page(CLSID_ControlPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, 1); },
        [](const Frame& f) {
            f.set_text(153, "4");
            chartpages::leave(f, 149);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_EQ(walk(chart_, "Border").get("Width").as_i4(), 4);
}

}  // namespace
