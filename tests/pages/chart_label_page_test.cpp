// chart_label_page_test.cpp - the chart labels page in the frame over a
// control made through the registry: labels added and removed through
// the tree's buttons, each panel's values read back through the labels'
// dispatch interfaces and seen in the drawn chart, the attachment's
// description and its dialog (a change redraws the chart once), the font
// panel's enabling, the root (or a label removed by automation) leaving
// every handler idle, Cancel and Apply, and a picture of every tab with
// the layout rules.
#include "chart_pages_util.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using host::Dispatch;
using host::Variant;
using pagetest::walk;

constexpr int kTree = 430, kTabs = 434, kAdd = 431, kRemove = 432, kCount = 433;
// The values are the tab positions handed to click_tab, and EveryTabIsSavedAndLaidOut walks them
// as an unbroken range from kGeneral to kImage. Their order must therefore match the captions that
// test expects.
enum Tab { kGeneral, kAttach, kLabel, kBorder, kInterior, kFont, kImage };

// The box of pixels of colour `rgb` (0x00RRGGBB); empty when none has it.
RECT box_of(const Picture& p, uint32_t rgb)
{
    // The box starts inside out, with left and top at the picture's size and right and bottom at
    // -1, so the first matching pixel sets all four sides.
    RECT r = { p.width, p.height, -1, -1 };
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            if (p.at(x, y) == rgb) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                // Right and bottom are one past the last match: a single pixel at (5, 7) gives the
                // box 5, 7, 6, 8.
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    // A match makes right at least 1, so a negative value can only mean that no pixel had the
    // colour.
    return r.right < 0 ? RECT{} : r;
}

// Shared helpers for the tests below. Labels are set up through dispatch calls, and the page's
// dialogs are answered by a handler stored in nested_, which has to be in place before run_page
// starts, because the dialogs open while it runs.
class ChartLabelPageTest : public ChartPagesTest {
protected:
    Dispatch labels() const { return walk(chart_, "ChartLabels"); }
    // A label of `text` drawn at pixel (x, y) on a red ground.
    Dispatch pixel_label(const std::string& text, int x, int y)
    {
        Dispatch label = Dispatch::from(labels().call("Add"));
        label.put("Name", Variant::from_utf8(text));
        walk(label, "Text").put("Text", Variant::from_utf8(text));
        // The control takes colours as 0x00BBGGRR, so 0x0000FF is red. In a picture the same red
        // is 0xFF0000, which is the value to pass to box_of.
        walk(label, "Interior").put("BackgroundColor", Variant::from_i4(0x0000FF));
        // Method 1 places the label by AttachCoord, so the X and Y put below decide where it is
        // drawn.
        label.put("AttachMethod", Variant::from_i4(1));
        walk(label, "AttachCoord").put("X", Variant::from_i4(x));
        walk(label, "AttachCoord").put("Y", Variant::from_i4(y));
        // Lets pending window messages, paints among them, be handled before the caller takes a
        // picture or starts counting paints.
        host::pump_messages();
        return label;
    }
    // The first label's attach method dialog opened from its tab, then `after`.
    HRESULT open_attach_dialog(std::vector<chartpages::Step> after)
    {
        // Tree item 0 is the root, so item 1 is the first label. It has to be chosen before button
        // 212 can open the dialog for it.
        std::vector<chartpages::Step> steps = {
            [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
            [](const Frame& f) { chartpages::click_tab(f, kTabs, kAttach); },
            [](const Frame& f) { f.click_item(212); },
        };
        // The caller's steps come after the click that opens the dialog, so they see the page once
        // the dialog has been answered.
        steps.insert(steps.end(), after.begin(), after.end());
        return run_page(CLSID_ChartLabelPage, std::move(steps));
    }
    // Answers the first dialog opened from the frame: `fill` works on its
    // window, then its OK button is clicked.
    void answer_dialog(std::function<void(HWND)> fill)
    {
        // `fill` is captured by copy because the handler runs later, inside run_page, when this
        // function has already returned.
        nested_ = [fill](PlatformModal* m) {
            // Only a dialog at depth 2, one opened on top of the frame, is answered here. FALSE
            // turns down the frame itself and message boxes.
            if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 2)
                return FALSE;
            // The handler can be called for several rounds of the same dialog. Filling and
            // clicking OK happen in round 0 only, so the dialog is not answered twice.
            if (m->round == 0) {
                fill(m->window);
                pagetest::Frame{ m->window }.click(GetDlgItem(m->window, IDOK));
            }
            return TRUE;
        };
    }
};

TEST_F(ChartLabelPageTest, AddNamesTheLabelLabelWithTheDialogsTextAndRemoveTakesItAway)
{
    Picture before = chart_picture();
    answer_dialog([](HWND d) { SetDlgItemTextA(d, 453, "Peak"); });
    std::vector<std::string> tree_after_add, tree_after_remove;
    std::string count_after_add;
    // Starts as the opposite of what is expected, so the test fails if the step that reads it
    // never runs.
    bool remove_enabled_at_root = true;
    Picture shown;
    run_page(CLSID_ChartLabelPage, {
        [&](const Frame& f) {
            remove_enabled_at_root = chartpages::enabled(f, kRemove);
            f.click_item(kAdd);
        },
        [&](const Frame& f) {
            tree_after_add = chartpages::tree_texts(f, kTree);
            count_after_add = f.text_of(kCount);
            // Apply comes before the picture is taken, in a step of its own. The Remove click that
            // follows chooses nothing in the tree first, so it relies on the added label still
            // being the chosen one.
            f.press_apply();
        },
        [&](const Frame&) { shown = chart_picture(); },
        [&](const Frame& f) { f.click_item(kRemove); },
        [&](const Frame& f) {
            tree_after_remove = chartpages::tree_texts(f, kTree);
            f.press_ok();
        },
    });
    EXPECT_FALSE(remove_enabled_at_root);
    EXPECT_EQ(tree_after_add, (std::vector<std::string>{ "Chart Labels", "Label" }));
    EXPECT_EQ(count_after_add, " Count: 1");
    EXPECT_FALSE(shown == before) << "the new label is drawn";
    EXPECT_EQ(tree_after_remove, (std::vector<std::string>{ "Chart Labels" }));
    EXPECT_EQ(labels().get("Count").as_i4(), 0);
    // The pictures are compared pixel for pixel: removing the label must leave no trace in the
    // chart.
    EXPECT_TRUE(chart_picture() == before) << ctltest::first_difference(chart_picture(), before);
}

TEST_F(ChartLabelPageTest, AddedLabelKeepsNameAndText)
{
    answer_dialog([](HWND d) { SetDlgItemTextA(d, 453, "Line one"); });
    run_page(CLSID_ChartLabelPage, {
        [](const Frame& f) { f.click_item(kAdd); },
        [](const Frame& f) { f.press_ok(); },
    });
    ASSERT_EQ(labels().get("Count").as_i4(), 1);
    Dispatch label = Dispatch::from(labels().call("Item", { Variant::from_i4(1) }));
    // The dialog's text goes to the label's Text only. The name stays the default "Label", which
    // is also what the tree shows.
    EXPECT_EQ(label.get("Name").as_utf8(), "Label");
    EXPECT_EQ(walk(label, "Text").get("Text").as_utf8(), "Line one");
}

TEST_F(ChartLabelPageTest, GeneralPanelWritesTheChosenLabel)
{
    // The first label is a bystander: the checks at the end show that edits made with the second
    // one chosen do not reach it.
    pixel_label("First", 40, 40);
    Dispatch second = pixel_label("Second", 120, 80);
    std::vector<std::string> tree;
    run_page(CLSID_ChartLabelPage, {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 2); },
        [](const Frame& f) {
            f.click_item(437);
            f.click_item(438);
        },
        [](const Frame& f) {
            // Setting the text alone is not enough; the name is written when the edit is left.
            f.set_text(436, "Renamed");
            chartpages::leave(f, 437);
        },
        [&](const Frame& f) {
            // Read in a later step than the edit, to show that the tree item follows the new name
            // while the page is still open.
            tree = chartpages::tree_texts(f, kTree);
            f.press_ok();
        },
    });
    EXPECT_FALSE(second.get("IsShowing").as_bool());
    EXPECT_FALSE(second.get("IsConnected").as_bool());
    EXPECT_EQ(second.get("Name").as_utf8(), "Renamed");
    EXPECT_EQ(tree, (std::vector<std::string>{ "Chart Labels", "First", "Renamed" }));
    Dispatch first = Dispatch::from(labels().call("Item", { Variant::from_i4(1) }));
    EXPECT_TRUE(first.get("IsShowing").as_bool());
}

TEST_F(ChartLabelPageTest, AttachmentIsDescribedByItsMethod)
{
    Dispatch label = Dispatch::from(labels().call("Add"));
    struct Case {
        int method;
        const char* text;
    };
    const Case cases[] = {
        { 0, "By DataIndex:\r\nRow = 3, Column = 2" },
        { 1, "By Coordinates:\r\nX = 17, Y = -4" },
        { 2, "By DataCoordinates:\r\nX = 1.5, Y = -2.25, Z = 0.001" },
    };
    // All three attachments get different values up front, so a description taken from the wrong
    // one shows the wrong numbers. The negative and fractional values cover sign and decimals.
    walk(label, "AttachDataIndex").put("Row", Variant::from_i4(3));
    walk(label, "AttachDataIndex").put("Column", Variant::from_i4(2));
    walk(label, "AttachCoord").put("X", Variant::from_i4(17));
    walk(label, "AttachCoord").put("Y", Variant::from_i4(-4));
    walk(label, "AttachDataCoord").put("X", Variant::from_r8(1.5));
    walk(label, "AttachDataCoord").put("Y", Variant::from_r8(-2.25));
    walk(label, "AttachDataCoord").put("Z", Variant::from_r8(0.001));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        label.put("AttachMethod", Variant::from_i4(c.method));
        std::string shown;
        // The page is opened anew for each method, since the method is changed by automation and
        // not through the page. Leaving by Cancel keeps one case from affecting the next.
        run_page(CLSID_ChartLabelPage, {
            [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
            [](const Frame& f) { chartpages::click_tab(f, kTabs, kAttach); },
            [&](const Frame& f) {
                shown = f.text_of(213);
                f.press_cancel();
            },
        });
        EXPECT_EQ(shown, c.text);
    }
}

TEST_F(ChartLabelPageTest, AttachMethodChangeMovesTheLabelAndEndsTheBatch)
{
    Dispatch label = pixel_label("Moved", 40, 40);
    // The label's red ground is what box_of finds, so the box tells where the label is drawn.
    RECT before = box_of(chart_picture(), 0xFF0000);
    ASSERT_GT(before.right, 0);
    answer_dialog([](HWND d) {
        // With method 1 in force, 458 and 460 are the X and Y edits, as the values read back below
        // confirm.
        SetDlgItemTextA(d, 458, "220");
        SetDlgItemTextA(d, 460, "160");
    });
    std::string described;
    open_attach_dialog({
        [&](const Frame& f) {
            described = f.text_of(213);
            f.press_ok();
        },
    });
    RECT after = box_of(chart_picture(), 0xFF0000);
    EXPECT_EQ(walk(label, "AttachCoord").get("X").as_i4(), 220);
    EXPECT_EQ(described, "By Coordinates:\r\nX = 220, Y = 160");
    EXPECT_FALSE(label.get("IsBatched").as_bool());
    // X goes from 40 to 220 and Y from 40 to 160, a move of 180 and 120 pixels. The limits of 100
    // and 60 check the direction and rough size of the move without fixing the exact pixel.
    EXPECT_GT(after.left, before.left + 100);
    EXPECT_GT(after.top, before.top + 60);
}

TEST_F(ChartLabelPageTest, AttachMethodChangeRedrawsTheChartOnce)
{
    // every attachment and the method change at once: one paint shows them
    Dispatch label = pixel_label("Once", 40, 40);
    host::pump_messages();
    pagetest::PaintCounter counter(container_->control_window());
    int at_ok = -1, after = -1;
    // answer_dialog does not fit here, because the paint count has to be read between filling the
    // dialog and clicking OK.
    nested_ = [&](PlatformModal* m) {
        if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 2)
            return FALSE;
        if (m->round == 0) {
            // CheckRadioButton changes the buttons without notifying the dialog, so the click
            // notice is sent by hand after it. Button 455 selects method 2, as the check on
            // AttachMethod shows.
            CheckRadioButton(m->window, 454, 456, 455);
            SendMessageA(m->window, WM_COMMAND, MAKEWPARAM(455, BN_CLICKED), (LPARAM)GetDlgItem(m->window, 455));
            for (int id : { 458, 460, 468, 470 })
                SetDlgItemTextA(m->window, id, "2");
            for (int id : { 462, 464, 466 })
                SetDlgItemTextA(m->window, id, "1.75");
            // Taken after the fields are filled, so paints caused by opening or filling the dialog
            // are not counted.
            at_ok = counter.paints();
            pagetest::Frame{ m->window }.click(GetDlgItem(m->window, IDOK));
        }
        return TRUE;
    };
    open_attach_dialog({
        [&](const Frame& f) {
            after = counter.paints();
            f.press_ok();
        },
    });
    EXPECT_EQ(label.get("AttachMethod").as_i4(), 2);
    EXPECT_EQ(walk(label, "AttachDataCoord").get("Z").as_r8(), 1.75);
    // Needed for the next check to mean anything: had the handler never run, at_ok would still be
    // -1, and a count of 0 in `after` would give a difference of 1 and pass.
    ASSERT_GE(at_ok, 0);
    EXPECT_EQ(after - at_ok, 1) << "paints of the chart for one change of the attachment";
}

TEST_F(ChartLabelPageTest, AttachRefusedStillEndsTheBatch)
{
    Dispatch label = pixel_label("Gone", 40, 40);
    // automation takes the label away while the dialog is open: its
    // attachment is refused, its batching comes back all the same
    nested_ = [&](PlatformModal* m) {
        // The refusal raises a message box while the page is running. It has to be ended here, or
        // the run would wait on it.
        if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
            platform_end_modal(m, IDOK);
            return TRUE;
        }
        if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 2)
            return FALSE;
        if (m->round == 0) {
            // The label leaves the collection between the opening of the dialog and its OK. The
            // test's own `label` reference still reaches the object, so IsBatched can be read at
            // the end.
            labels().call("Remove", { Variant::from_i4(1) });
            SetDlgItemTextA(m->window, 458, "220");
            pagetest::Frame{ m->window }.click(GetDlgItem(m->window, IDOK));
        }
        return TRUE;
    };
    open_attach_dialog({
        [](const Frame&) {},
        [](const Frame& f) { f.press_cancel(); },
    });
    EXPECT_FALSE(label.get("IsBatched").as_bool());
    ASSERT_FALSE(boxes_.empty()) << "the refusal is reported";
}

TEST_F(ChartLabelPageTest, FontPanelEnablesByTrueTypeAndAttachment)
{
    Dispatch label = Dispatch::from(labels().call("Add"));
    // (UseTrueType, attach method, stroke list, size edit, TrueType "...")
    struct Case {
        bool true_type;
        int method;
        bool stroke, size, chooser;
    };
    // The stroke list needs TrueType off and a method other than 1. The size edit is off only for
    // method 1 without TrueType. The chooser is on with TrueType or with method 1.
    const Case cases[] = {
        { false, 1, false, false, true },
        { false, 0, true, true, false },
        { false, 2, true, true, false },
        { true, 1, false, true, true },
        { true, 0, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.true_type << " " << c.method);
        chart_.put("UseTrueType", Variant::from_bool(c.true_type));
        label.put("AttachMethod", Variant::from_i4(c.method));
        // Each flag starts as the opposite of its expected value, so a case whose last step never
        // ran fails on all three checks.
        bool stroke = !c.stroke, size = !c.size, chooser = !c.chooser;
        run_page(CLSID_ChartLabelPage, {
            [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
            [](const Frame& f) { chartpages::click_tab(f, kTabs, kFont); },
            [&](const Frame& f) {
                stroke = chartpages::enabled(f, 449);
                size = chartpages::enabled(f, 451);
                // Both 544 and 543 must be enabled to count as true, so in the cases expecting
                // false, one of them being disabled is enough to pass.
                chooser = chartpages::enabled(f, 544) && chartpages::enabled(f, 543);
                f.press_cancel();
            },
        });
        EXPECT_EQ(stroke, c.stroke);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(chooser, c.chooser);
    }
}

TEST_F(ChartLabelPageTest, FontPanelWritesTheCubeFont)
{
    Dispatch label = Dispatch::from(labels().call("Add"));
    run_page(CLSID_ChartLabelPage, {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kFont); },
        [](const Frame& f) {
            f.set_text(451, "120");
            chartpages::leave(f, 449);
        },
        [](const Frame& f) {
            HWND list = f.item(449);
            // CB_SETCURSEL sends no notice to the parent, so CBN_SELENDOK is sent by hand to make
            // the page act on the choice. Entry 0 is read back below as Type 0.
            SendMessageA(list, CB_SETCURSEL, 0, 0);
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(449, CBN_SELENDOK), (LPARAM)list);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_EQ(walk(label, "CubeFont").get("Size").as_i4(), 120);
    EXPECT_EQ(walk(label, "CubeFont").get("Type").as_i4(), 0);
}

TEST_F(ChartLabelPageTest, RootOrARemovedLabelLeavesEveryHandlerIdle)
{
    Dispatch label = pixel_label("Kept", 40, 40);
    Picture before = chart_picture();
    std::vector<std::string> enabled_at_root;
    // root chosen: every own control disabled; then notices sent as if
    // the controls were worked change nothing
    auto work = [](const Frame& f) {
        for (int id : { 437, 438, 212 })
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)f.item(id));
        for (int id : { 436, 445, 447, 451 }) {
            // Setting an edit's text clears its modified flag, so the flag is set again
            // afterwards. Otherwise a handler that looks at it could ignore the notice, and the
            // test would pass for the wrong reason.
            SetWindowTextA(f.item(id), "77");
            SendMessageA(f.item(id), EM_SETMODIFY, TRUE, 0);
            SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)f.item(id));
        }
        SetWindowTextA(f.item(153), "9");
        SendMessageA(f.item(153), EM_SETMODIFY, TRUE, 0);
        SendMessageA(f.page(), WM_COMMAND, MAKEWPARAM(153, EN_KILLFOCUS), (LPARAM)f.item(153));
    };
    std::vector<pagetest::Step> steps = { [](const Frame& f) { chartpages::click_tree_item(f, kTree, 0); } };
    for (int tab : { kGeneral, kAttach, kLabel, kBorder, kInterior, kFont, kImage }) {
        steps.push_back([tab](const Frame& f) { chartpages::click_tab(f, kTabs, tab); });
        // `tab` is captured by copy because the loop is over by the time the step runs. The check
        // is a step apart from the click, so it sees the tab already changed.
        steps.push_back([&, tab](const Frame& f) {
            for (int id : { 437, 436, 442, 212, 445, 449, 451, 544, 170, 149, 153, 171, 476 })
                if (chartpages::shown(f, id) && chartpages::enabled(f, id))
                    enabled_at_root.push_back(std::to_string(tab) + ":" + std::to_string(id));
        });
    }
    steps.push_back(work);
    bool showing = false;
    LONG offset = -1;
    // Read between the two uses of `work`, so these values judge the root case alone, before the
    // label is removed.
    steps.push_back([&](const Frame&) {
        showing = label.get("IsShowing").as_bool();
        offset = label.get("HorizontalOffset").as_i4();
    });
    // a label removed by automation: its item stays, and nothing acts on it
    steps.push_back([&](const Frame&) { labels().call("Remove", { Variant::from_i4(1) }); });
    // The removed label's item can still be clicked in the tree, which puts the page on a label
    // the collection no longer holds when `work` runs again.
    steps.push_back([](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); });
    steps.push_back([](const Frame& f) { chartpages::click_tab(f, kTabs, kGeneral); });
    steps.push_back(work);
    steps.push_back([](const Frame& f) { f.press_ok(); });
    run_page(CLSID_ChartLabelPage, steps);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(enabled_at_root.empty()) << enabled_at_root.front();
    EXPECT_TRUE(showing);
    // Edit 445 writes HorizontalOffset, as the Cancel and Apply test shows, so a handler that was
    // not idle would have left 77 here instead of 0.
    EXPECT_EQ(offset, 0);
    // The name is read after both uses of `work`, which put "77" into name edit 436.
    EXPECT_EQ(label.get("Name").as_utf8(), "Kept");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ChartLabelPageTest, CancelRestoresThePictureApplyKeepsIt)
{
    pixel_label("Edited", 40, 40);
    Picture before = chart_picture();
    auto edit = [](const Frame& f) {
        f.set_text(445, "60");
        chartpages::leave(f, 212);
    };
    std::vector<pagetest::Step> open = {
        [](const Frame& f) { chartpages::click_tree_item(f, kTree, 1); },
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kAttach); },
    };
    // The opening steps are copied, so the Cancel run and the Apply run reach the same edit by the
    // same path.
    std::vector<pagetest::Step> cancel = open;
    cancel.push_back(edit);
    cancel.push_back([](const Frame& f) { f.press_cancel(); });
    run_page(CLSID_ChartLabelPage, cancel);
    EXPECT_TRUE(chart_picture() == before) << ctltest::first_difference(chart_picture(), before);

    std::vector<pagetest::Step> apply = open;
    apply.push_back(edit);
    apply.push_back([](const Frame& f) { f.press_apply(); });
    // Cancel after Apply: only what was not yet applied may be taken back, so the offset of 60 has
    // to survive.
    apply.push_back([](const Frame& f) { f.press_cancel(); });
    run_page(CLSID_ChartLabelPage, apply);
    EXPECT_FALSE(chart_picture() == before);
    EXPECT_EQ(Dispatch::from(labels().call("Item", { Variant::from_i4(1) })).get("HorizontalOffset").as_i4(), 60);
}

TEST_F(ChartLabelPageTest, EveryTabIsSavedAndLaidOut)
{
    // Without a label there would be no tree item 1 to choose, and the panels would be checked in
    // their disabled state.
    pixel_label("Shown", 40, 40);
    std::vector<std::string> saved, captions;
    std::vector<pagetest::Step> steps = { [&](const Frame& f) {
        captions = chartpages::tab_captions(f, kTabs);
        chartpages::click_tree_item(f, kTree, 1);
    } };
    for (int tab = kGeneral; tab <= kImage; tab++) {
        steps.push_back([tab](const Frame& f) { chartpages::click_tab(f, kTabs, tab); });
        steps.push_back([&, tab](const Frame& f) {
            // The number keeps the names apart, from chart_labels0 for General to chart_labels6
            // for Image.
            saved.push_back(chartpages::check_and_save_tab(f, "chart_labels" + std::to_string(tab)));
        });
    }
    steps.push_back([](const Frame& f) { f.press_cancel(); });
    run_page(CLSID_ChartLabelPage, steps);
    EXPECT_EQ(captions, (std::vector<std::string>{ "General", "Attach", "Label", "Border", "Interior", "Font", "Image" }));
    EXPECT_EQ(saved.size(), 7u);
}

TEST_F(ChartLabelPageTest, RunModeNeedsBothFontElements)
{
    run_mode();
    // Both elements are hidden before the page opens, and the captions are then expected without
    // Border and Font.
    hide_element(207);
    hide_element(204);
    std::vector<std::string> captions;
    bool add_shown = false;
    run_page(CLSID_ChartLabelPage, {
        [&](const Frame& f) {
            captions = chartpages::tab_captions(f, kTabs);
            add_shown = chartpages::shown(f, kAdd);
            f.press_cancel();
        },
    });
    // With two tabs gone the positions shift: Interior is at 3 here, not at kInterior, which is 4.
    // The Tab values are therefore not valid positions for click_tab in this setup.
    EXPECT_EQ(captions, (std::vector<std::string>{ "General", "Attach", "Label", "Interior", "Image" }));
    EXPECT_TRUE(add_shown);
}

}  // namespace
