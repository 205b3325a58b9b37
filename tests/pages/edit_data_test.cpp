// edit_data_test.cpp - the chart data editing dialog on a real control's
// elevation data: keys into its grid, Apply and what the data object and
// the chart show then, Cancel, Esc, the delta dialogs, the dialog's
// minimum size and five-fifths buttons, and dialogs with nothing to edit.
#include "pages_test_util.h"

#include "edit_chart_data_dlg.h"
#include "platform/help.h"
#include "server_dialog_util.h"

#include <functional>

using namespace pagetest;

namespace {

using namespace dialogtest;
using GridStep = std::function<void(HWND dialog, HWND grid)>;

class EditDataTest : public PagesTest {
protected:
    // Walks from the chart to its first group's elevation data on every call, so a read made while
    // the dialog is open sees the object as it is then. Item counts from 1.
    Dispatch data() const
    {
        Dispatch groups = walk(chart_, "ChartGroups");
        return Dispatch::from(Dispatch::from(groups.call("Item", { Variant::from_i4(1) })).get("ElevationData"));
    }
    // Row and column count from 1 here, while JXGridSetCurrentCell counts from 0: value(1, 1) is
    // the grid's cell (0, 0).
    double value(int row, int column) const { return data().get("Value", { Variant::from_i4(row), Variant::from_i4(column) }).as_r8(); }
    // Opens the dialog in the server on the control and runs the steps,
    // one per round of its modal loop; the dialog's result.
    int open(int mode, std::vector<GridStep> steps, int series = 0)
    {
        using Entry = int (*)(IDispatch*, int, int);
        // The dialog runs inside the server, so its entry point is looked up there by name.
        // Without it open returns -2, which is neither IDOK nor IDCANCEL and so fails the tests
        // that check the result.
        auto entry = (Entry)server_entry("qel_test_edit_chart_data");
        if (!entry)
            return -2;
        // Starts from a fresh script, so a test can call open several times without steps or state
        // left over from the previous run.
        run_ = DialogScript{};
        // Each step is copied into its wrapper, and the grid is looked up again from the dialog
        // for every round.
        for (GridStep& s : steps)
            run_.steps.push_back([s](HWND dialog) { s(dialog, grid_of(dialog)); });
        return run_script(run_, [&] { return entry(chart_.ptr(), mode, series); });
    }
    DialogScript run_;
};

// Three cells meet three fates: the first is committed and applied, the second is committed,
// survives Esc, is retyped and then applied, and the third is committed but dropped by Cancel.
// Return only moves a value into the grid; the data object changes at Apply.
TEST_F(EditDataTest, KeysApplyAndCancelReachTheDataObjectOnlyWhenApplied)
{
    double first = value(1, 1), second = value(2, 1), third = value(3, 1);
    ctltest::Picture before = chart_picture();
    int r = open(1, {
        [&](HWND dlg, HWND grid) {
            ASSERT_TRUE(grid);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, kQelEditDataApply)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, kQelEditDataFill)));
            chars("7.5");
            key(VK_RETURN);   // commits; the dialog stays
        },
        [&](HWND dlg, HWND) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, kQelEditDataApply)));
            EXPECT_DOUBLE_EQ(value(1, 1), first);   // not yet applied
            press(dlg, kQelEditDataApply);
        },
        [&](HWND dlg, HWND) {
            EXPECT_DOUBLE_EQ(value(1, 1), 7.5);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, kQelEditDataApply)));
            // Apply left the first cell current, so one step down reaches the cell that value(2,
            // 1) reads.
            key(VK_DOWN);
            chars("9");
            key(VK_RETURN);   // committed, not applied
            key(VK_ESCAPE);   // the grid is modified: Esc stays in the grid
        },
        [&](HWND dlg, HWND) {
            EXPECT_TRUE(IsWindow(dlg));
            char typed[32] = {};
            GetWindowTextA(GetFocus(), typed, sizeof typed);
            EXPECT_STREQ(typed, "9");   // the committed change stays in the grid
            EXPECT_DOUBLE_EQ(value(2, 1), second);
            // Typing replaces the cell's text instead of adding to it: 4 typed over 9 is applied
            // as 4.0, not 94.
            chars("4");
            key(VK_RETURN);
            press(dlg, kQelEditDataApply);   // a second Apply hands over another copy
        },
        [&](HWND dlg, HWND) {
            EXPECT_DOUBLE_EQ(value(2, 1), 4.0);
            key(VK_DOWN);
            chars("11");
            key(VK_RETURN);
            press(dlg, kQelEditDataCancel);
        },
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_DOUBLE_EQ(value(1, 1), 7.5);
    EXPECT_DOUBLE_EQ(value(2, 1), 4.0);
    EXPECT_DOUBLE_EQ(value(3, 1), third);   // typed, then cancelled
    // Lets the chart handle its pending messages before its picture is taken and compared.
    host::pump_messages();
    EXPECT_NE(chart_picture().pixels, before.pixels);   // the chart draws the applied values
}

TEST_F(EditDataTest, OkAppliesAndTheDeltaDialogOfARegularGridHasOneCell)
{
    int r = open(1, {
        [&](HWND, HWND) {
            chars("-3");
            key(VK_RETURN);
            // Esc after a committed change does not close the dialog, so the next step still finds
            // it open and can press OK.
            key(VK_ESCAPE);
        },
        [&](HWND dlg, HWND) { press(dlg, kQelEditDataOk); },
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_DOUBLE_EQ(value(1, 1), -3.0);

    // Read before the edit so that the test can show 0.25 was not already the delta.
    double delta = data().get("RowDelta", { Variant::from_i4(1) }).as_r8();
    r = open(2, {
        [&](HWND, HWND grid) {
            // A regular grid has a single spacing for its rows, so the cell beside the first is
            // outside the grid. The next call makes (0, 0) current, and the typed value goes
            // there.
            EXPECT_EQ(JXGridSetCurrentCell(grid, 0, 1), JXGRID_OUTSIDE);
            EXPECT_EQ(JXGridSetCurrentCell(grid, 0, 0), JXGRID_OK);
            chars("0.25");
            key(VK_RETURN);
        },
        [&](HWND dlg, HWND) { press(dlg, kQelEditDataOk); },
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_NE(delta, 0.25);
    EXPECT_DOUBLE_EQ(data().get("RowDelta", { Variant::from_i4(1) }).as_r8(), 0.25);
}

TEST_F(EditDataTest, TheDialogStopsAt350By200WithItsButtonsInEqualFifths)
{
    open(1, {
        [&](HWND dlg, HWND grid) {
            // Asks for less than the minimum in both directions; the window has to come out at 350
            // by 200 instead.
            MoveWindow(dlg, 0, 0, 120, 90, TRUE);
            RECT wr, cr;
            GetWindowRect(dlg, &wr);
            EXPECT_EQ(wr.right - wr.left, 350);
            EXPECT_EQ(wr.bottom - wr.top, 200);
            GetClientRect(dlg, &cr);
            int w = cr.right;
            const int ids[] = { kQelEditDataOk, kQelEditDataCancel, kQelEditDataApply, kQelEditDataFill,
                                kQelEditDataHelp };
            RECT apply;
            GetWindowRect(GetDlgItem(dlg, kQelEditDataApply), &apply);
            // Each button is centred in a fifth of the client width. With w = 340 and b = 50, a
            // fifth is 68 and o is 9, so button 2 starts at 136 + 9 = 145.
            int b = apply.right - apply.left, o = (w / 5 - b) / 2;
            for (int i = 0; i < 5; i++) {
                RECT rc;
                GetWindowRect(GetDlgItem(dlg, ids[i]), &rc);
                POINT p = { rc.left, rc.top };
                // GetWindowRect reports screen coordinates, while the expected positions are
                // relative to the dialog's client area.
                ScreenToClient(dlg, &p);
                // Multiplying before dividing keeps the rounding from adding up: for w = 342 the
                // last fifth starts at 4 * 342 / 5 = 273, whereas 4 * (342 / 5) would give 272.
                EXPECT_EQ(p.x, i * w / 5 + o) << i;
                EXPECT_EQ(p.y, cr.bottom - 30) << i;
            }
            RECT g;
            GetWindowRect(grid, &g);
            EXPECT_EQ(g.right - g.left, w - 10);
            EXPECT_EQ(g.bottom - g.top, cr.bottom - 50);
            press(dlg, kQelEditDataCancel);
        },
    });
}

TEST_F(EditDataTest, HelpOpensTheTopicOfTheMode)
{
    const DWORD topics[] = { 344, 345, 346 };
    for (int mode = 1; mode <= 3; mode++) {
        SCOPED_TRACE(mode);
        // Empties the recorded calls, so the count of one below belongs to this mode alone.
        platform_clear_help_calls();
        open(mode, {
            [&](HWND dlg, HWND) { press(dlg, kQelEditDataHelp); },
            [&](HWND dlg, HWND) { press(dlg, kQelEditDataCancel); },
        });
        ASSERT_EQ(platform_help_calls().size(), 1u);
        const PlatformHelpCall& call = platform_help_calls()[0];
        EXPECT_EQ(call.api, "HtmlHelp");
        EXPECT_EQ(call.command, (UINT)HH_HELP_CONTEXT);
        // Modes count from 1 and the array from 0, so mode 2 expects topics[1], which is 345.
        EXPECT_EQ(call.data, topics[mode - 1]);
        // Searches for the name within the string, so a folder in front of it does not matter.
        EXPECT_NE(call.file.find("zemb3d8u.chm"), std::string::npos);
    }
}

TEST_F(EditDataTest, AChangedSizeShowsAndNothingToEditCancelsTheDialog)
{
    // Changed before the dialog opens. With five rows the last grid row is 4, and row 5 is already
    // outside.
    data().put("RowCount", Variant::from_i4(5));
    int r = open(1, {
        [&](HWND dlg, HWND grid) {
            EXPECT_EQ(JXGridSetCurrentCell(grid, 4, 0), JXGRID_OK);
            EXPECT_EQ(JXGridSetCurrentCell(grid, 5, 0), JXGRID_OUTSIDE);
            press(dlg, kQelEditDataCancel);
        },
    });
    EXPECT_EQ(r, IDCANCEL);
    // an irregular grid of one row has no row deltas
    data().put("Layout", Variant::from_i2(2));
    data().put("RowCount", Variant::from_i4(1));
    EXPECT_EQ(open(2, {}), IDCANCEL);
    // point data whose series has no point
    data().put("Layout", Variant::from_i2(3));
    data().put("NumSeries", Variant::from_i4(1));
    Dispatch series = Dispatch::from(data().get("PointSeries", { Variant::from_i4(1) }));
    series.call("RemoveAll");
    EXPECT_EQ(open(1, {}), IDCANCEL);
    // NumSeries is 1 at this point, so series 4 is past the end. The result is the same IDCANCEL
    // as for an empty series, not an error code of its own.
    EXPECT_EQ(open(1, {}, 4), IDCANCEL);   // no such series
}

}  // namespace
