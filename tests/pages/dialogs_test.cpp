// dialogs_test.cpp - the add and select dialogs on their own, run modally
// in this process and worked through the modal driver: the attach
// method's radio groups, a number the framework refuses, the bar colour's
// palette entry that goes with the dialog, and every template's layout.
#include "control_test_util.h"
#include "dialogs.h"
#include "page_base.h"
#include "page_kit.h"
#include "server_dialog_util.h"

#include "engine/qel3d.h"
#include "engine/qel3d_palette.h"
#include "platform/controls.h"
#include "platform/framework/app.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using dialogtest::press;

// Runs `dialog` with `step` called for each round of its own loop (round,
// the dialog window) until the step ends it; message boxes on the way are
// answered OK and kept in *boxes.
INT_PTR run(CDialog& dialog, std::function<void(PlatformModal*)> step, std::vector<std::string>* boxes = nullptr)
{
    // The driver callback below captures nothing, because it is passed as a plain function next to
    // a void* user value. Everything it needs therefore travels in this struct, which lives on the
    // stack for one call of run.
    struct Run {
        std::function<void(PlatformModal*)> step;
        std::vector<std::string>* boxes;
    } r{ std::move(step), boxes };
    platform_set_modal_driver(
        [](PlatformModal* m, void* user) -> BOOL {
            auto* r = (Run*)user;
            // Tested before the depth check, so a message box raised on top of the dialog is
            // answered at whatever depth it runs. The step never sees it; it only finds the text
            // in *boxes on a later round.
            if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
                if (r->boxes)
                    r->boxes->push_back(((const PlatformMessageBox*)m->request)->text);
                platform_end_modal(m, IDOK);
                return TRUE;
            }
            // Only the outermost dialog is driven. FALSE tells the platform that this driver did
            // not handle the modal.
            if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 1)
                return FALSE;
            r->step(m);
            return TRUE;
        },
        &r);
    INT_PTR result = dialog.DoModal();
    // The driver holds the address of the local r, so it has to be removed before this function
    // returns.
    platform_set_modal_driver(nullptr, nullptr);
    return result;
}

class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Comes first because the next line registers the templates from whatever
        // AfxGetResourceHandle() returns at that moment.
        ctltest::use_control_resources();
        ASSERT_TRUE(QelPageTemplate::RegisterAll(AfxGetResourceHandle()));
    }
};

TEST_F(DialogsTest, AttachMethodChoosesItsRadioAndGroup)
{
    // (method given, radio checked, method on OK)
    struct Case {
        int given, radio, taken;
    };
    // The last two rows are out of range on either side: 7 and -3 both check radio 456 and come
    // back as 0, so OK rewrites an unknown method instead of handing it back unchanged.
    const Case cases[] = { { 1, 454, 1 }, { 2, 455, 2 }, { 0, 456, 0 }, { 7, 456, 0 }, { -3, 456, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CSelectAttachMethodDialog d;
        d.m_nAttachMethod = c.given;
        d.m_dDataX = 1.5;
        int checked = 0;
        // Both start at the value that fails, so the checks on them cannot pass unless the step
        // really ran.
        bool own_group = false, other_groups = true;
        INT_PTR r = run(d, [&](PlatformModal* m) {
            for (int id : { 454, 455, 456 })
                if (IsDlgButtonChecked(m->window, id) == BST_CHECKED)
                    checked = id;
            // data index: its edits only
            own_group = IsWindowEnabled(GetDlgItem(m->window, 468)) && IsWindowEnabled(GetDlgItem(m->window, 470));
            // Joined with || so that one enabled edit from either of the other groups is enough to
            // fail the check.
            other_groups = IsWindowEnabled(GetDlgItem(m->window, 458)) || IsWindowEnabled(GetDlgItem(m->window, 462));
            press(m->window, IDOK);
        });
        EXPECT_EQ(r, IDOK);
        EXPECT_EQ(checked, c.radio);
        EXPECT_EQ(d.m_nAttachMethod, c.taken);
        // The X edit is not touched, so 1.5 has to survive the trip into the control and back,
        // even in the cases where its group is not the one chosen.
        EXPECT_EQ(d.m_dDataX, 1.5);
        // The edits sampled above, 468 and 470, belong to the data index group, so the flags only
        // mean something when 456 is the radio checked.
        if (c.radio == 456) {
            EXPECT_TRUE(own_group);
            EXPECT_FALSE(other_groups);
        }
    }
}

TEST_F(DialogsTest, AttachMethodFollowsAClickAndReadsTheEditsBack)
{
    CSelectAttachMethodDialog d;
    int round = 0;
    INT_PTR r = run(d, [&](PlatformModal* m) {
        // The click and the checks are in separate rounds, which lets the dialog's own loop run
        // between them before the enabled states are read.
        if (round++ == 0) {
            press(m->window, 455);
            return;
        }
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m->window, 466)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m->window, 468)));
        SetDlgItemTextA(m->window, 466, "-2.25");
        press(m->window, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(d.m_nAttachMethod, 2);
    // Exact comparison is fine here: -2.25 has an exact binary form, so parsing the text loses
    // nothing.
    EXPECT_EQ(d.m_dDataZ, -2.25);
}

// Round 0 types "ten" and presses OK, and run answers the refusal box and records it. The first
// later round that finds a recorded box types 2.5 and presses OK again, which ends the dialog with
// IDOK.
TEST_F(DialogsTest, TextInANumberIsRefusedAndTheDialogStaysOpen)
{
    CAddContourLevelDialog d;
    std::vector<std::string> boxes;
    int round = 0;
    bool open_after_prompt = false;
    INT_PTR r = run(
        d,
        [&](PlatformModal* m) {
            if (round++ == 0) {
                SetDlgItemTextA(m->window, 381, "ten");
                press(m->window, IDOK);
                return;
            }
            // Rounds that come before the box is recorded do nothing, and open_after_prompt keeps
            // the second OK from being pressed twice.
            if (!boxes.empty() && !open_after_prompt) {
                open_after_prompt = IsWindow(m->window) != FALSE;
                SetDlgItemTextA(m->window, 381, "2.5");
                press(m->window, IDOK);
            }
        },
        &boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Enter a number.");
    EXPECT_TRUE(open_after_prompt);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(d.m_dValue, 2.5);
}

TEST_F(DialogsTest, TextsAndValuesComeBackOnOkOnly)
{
    CAddValueLabelDialog v;
    EXPECT_EQ(run(v, [](PlatformModal* m) {
                  SetDlgItemTextA(m->window, 415, "5");
                  SetDlgItemTextA(m->window, 417, "five");
                  press(m->window, IDOK);
              }),
              IDOK);
    EXPECT_EQ(v.m_dValue, 5);
    EXPECT_STREQ(v.m_strText, "five");

    CAddOneLineLabelDialog one;
    EXPECT_EQ(run(one, [](PlatformModal* m) {
                  SetDlgItemTextA(m->window, 379, "typed");
                  press(m->window, IDCANCEL);
              }),
              IDCANCEL);
    // IDCANCEL skips the copy from the edit to the member, so "typed" never arrives and the member
    // keeps what it was constructed with.
    EXPECT_STREQ(one.m_strText, "");

    CAddLabelDialog lines;
    EXPECT_EQ(run(lines, [](PlatformModal* m) {
                  SetDlgItemTextA(m->window, 453, "one\r\ntwo");
                  press(m->window, IDOK);
              }),
              IDOK);
    // The line break comes back as the CR LF pair that a multiline edit uses, not reduced to a
    // single LF.
    EXPECT_STREQ(lines.m_strText, "one\r\ntwo");
}

TEST_F(DialogsTest, BarColorCancelledLeavesNoExtraPaletteEntry)
{
    // The palette counts below need an 8-bit screen, and the depth is set before the graph is
    // created and its palette built.
    platform_set_screen_depth(8);
    Qel3dGraph* graph = Qel3dCreateGraph();
    ASSERT_NE(graph, nullptr);
    Qel3dUpdatePalette(graph);
    // With a count of 0 and a null buffer, GetPaletteEntries copies nothing and returns the number
    // of entries. A graph without a palette counts as 0.
    auto entries = [&] { HPALETTE p = Qel3dGetPalette(graph); return p ? (int)GetPaletteEntries(p, 0, 0, nullptr) : 0; };
    int before = entries();
    ASSERT_GT(before, 0);

    // white first; then a colour the chart does not use, typed as RGB
    CQelOlePropertyPage page(0, 0);
    // The dialog holds plain pointers to the graph and the page. The page is declared first, so it
    // outlives the dialog.
    CAddBarColorDialog d;
    d.m_pGraph = graph;
    d.m_pPage = &page;
    int during = 0, round = 0;
    std::string first_rgb, first_name, rgb;
    int names = 0;
    auto text = [](HWND w, int id) {
        char buf[64] = {};
        GetDlgItemTextA(w, id, buf, sizeof buf);
        return std::string(buf);
    };
    EXPECT_EQ(run(d, [&](PlatformModal* m) {
                  if (round++ == 0) {
                      first_rgb = text(m->window, 426);
                      first_name = text(m->window, 429);
                      names = (int)SendDlgItemMessageA(m->window, 429, CB_GETCOUNT, 0, 0);
                      HWND edit = GetDlgItem(m->window, 426);
                      SetFocus(edit);
                      SetWindowTextA(edit, "#123456");
                      // SetWindowText clears an edit's modified flag, so it is set by hand to make
                      // the text look typed. Moving the focus to 421 then makes the edit lose
                      // focus, as it would when a person leaves the box.
                      SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
                      SetFocus(GetDlgItem(m->window, 421));
                      return;
                  }
                  // One round later the typed colour has been taken up, so the count includes the
                  // entry for the sample. It is read before Cancel, which is expected to give that
                  // entry back.
                  during = entries();
                  rgb = text(m->window, 426);
                  press(m->window, IDCANCEL);
              }),
              IDCANCEL);
    // Has to be read before the graph is destroyed, since entries() asks the graph for its
    // palette.
    int after = entries();
    Qel3dDestroyGraph(graph);
    platform_set_screen_depth(32);
    EXPECT_EQ(first_rgb, "#ffffff");
    EXPECT_EQ(first_name, "White");
    EXPECT_EQ(rgb, "#123456");
    // An OLE_COLOR keeps red in the low byte: #123456 is red 12, green 34, blue 56, which gives
    // 0x563412. The member holds the typed colour even though the dialog was cancelled.
    EXPECT_EQ(d.m_color, (OLE_COLOR)0x563412);
    EXPECT_EQ(during, before + 1) << "the sample has a palette entry of its own";
    EXPECT_EQ(after, before);
    EXPECT_EQ(names, 227) << "the names without \"(Automatic)\"";
}

TEST_F(DialogsTest, EveryTemplateIsLaidOutAndSaved)
{
    struct Shot {
        // A factory rather than an instance, so each dialog is created inside its own loop pass,
        // under its own trace name, and deleted at the end of it.
        std::function<CDialog*()> make;
        const char* name;
        UINT id;
    };
    const Shot shots[] = {
        { [] { return new CAddBarColorDialog; }, "bar_color", kQelAddBarColorDialog },
        { [] { return new CAddLabelDialog; }, "label", kQelAddLabelDialog },
        { [] { return new CAddContourLevelDialog; }, "contour_level", kQelAddContourLevelDialog },
        { [] { return new CAddOneLineLabelDialog; }, "one_line_label", kQelAddOneLineLabelDialog },
        { [] { return new CAddValueLabelDialog; }, "value_label", kQelAddValueLabelDialog },
        { [] { return new CSelectAttachMethodDialog; }, "attach_method", kQelSelectAttachMethodDialog },
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        std::unique_ptr<CDialog> d(s.make());
        std::string path = test_temp_path(std::string(s.name) + ".png");
        run(*d, [&](PlatformModal* m) {
            // every control shows, so the rules see them all
            int shown = 0;
            // Walks the direct children only. IsWindowVisible is also false while a parent is
            // hidden, so the count matches the template's only when the dialog itself is on
            // screen.
            for (HWND c = GetWindow(m->window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                shown += IsWindowVisible(c) != FALSE;
            EXPECT_EQ(shown, QelPageTemplate::Find(s.id)->item_count);
            for (const PlatformLayoutProblem& p : platform_check_dialog_layout(m->window))
                ADD_FAILURE() << "control " << p.id << " " << p.what << " " << p.other << " " << p.detail;
            EXPECT_TRUE(platform_save_window_png(m->window, path.c_str()));
            platform_end_modal(m, IDCANCEL);
        });
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        unsigned char sig[8] = {};
        EXPECT_EQ(fread(sig, 1, 8, f), 8u);
        fclose(f);
        // A PNG begins with an eight-byte signature whose bytes 1 to 3 spell PNG; byte 0 is not a
        // letter, which is why the test looks at index 1.
        EXPECT_EQ(sig[1], 'P');
    }
}

}  // namespace
