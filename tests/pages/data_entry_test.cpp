// data_entry_test.cpp - Enter Data, Enter Series Data and Smooth Data on a
// real control's elevation data, worked by keys: the current cell and its
// up-downs, the delta edits by layout, the hole value's prompt, reports
// and single redraw, the number of points, refused texts, the weight's
// range, the dialogs that have nothing to edit, and the data editing
// dialog after the number of points changed.
#include "pages_test_util.h"

#include "data_entry_dialogs.h"
#include "grid/jxgrid.h"
#include "server_dialog_util.h"

#include <cmath>

using namespace pagetest;

namespace {

using namespace dialogtest;

// The value is passed to the server's test entry as a plain int to choose the dialog, so the
// numbers must stay the same on both sides.
enum Which { kEnterData = 0, kEnterSeriesData = 1, kSmoothData = 2 };

// The helpers read and write the elevation data of chart group 1 through automation, past the
// dialogs. A test can thus set up data, check what a dialog wrote, and change data while one is
// open.
class DataEntryTest : public PagesTest {
protected:
    // Fetched again on every call, so a change of layout or of the series never leaves a test
    // holding an older object.
    Dispatch data() const
    {
        Dispatch groups = walk(chart_, "ChartGroups");
        return Dispatch::from(Dispatch::from(groups.call("Item", { Variant::from_i4(1) })).get("ElevationData"));
    }
    double value(int row, int column) const
    {
        return data().get("Value", { Variant::from_i4(row), Variant::from_i4(column) }).as_r8();
    }
    void set_value(int row, int column, double v) const
    {
        // The new value comes first and the indices follow in their own list, row before column,
        // both counted from 1.
        data().put("Value", Variant::from_r8(v), { Variant::from_i4(row), Variant::from_i4(column) });
    }
    double number(const char* name, int index = 0) const
    {
        // Index 0 means a property without an index, such as HoleValue. That is free to use
        // because rows, columns and deltas count from 1.
        return index ? data().get(name, { Variant::from_i4(index) }).as_r8() : data().get(name).as_r8();
    }
    LONG points(int series) const
    {
        return Dispatch::from(data().get("PointSeries", { Variant::from_i4(series) })).get("Count").as_i4();
    }
    Dispatch point(int series, int i) const
    {
        Dispatch s = Dispatch::from(data().get("PointSeries", { Variant::from_i4(series) }));
        return Dispatch::from(s.call("Item", { Variant::from_i4(i) }));
    }
    // A grid of rows x columns (layout 1 grid, 2 irregular).
    void grid(short layout, int rows, int columns) const
    {
        // A count of 0 is accepted too; the test of dialogs with nothing to edit relies on it.
        data().put("Layout", Variant::from_i2(layout));
        data().put("RowCount", Variant::from_i4(rows));
        data().put("ColumnCount", Variant::from_i4(columns));
    }
    // Point data of `series` empty series.
    void point_data(int series) const
    {
        data().put("Layout", Variant::from_i2(3));
        data().put("NumSeries", Variant::from_i4(series));
    }
    // Opens dialog `which` in the server and runs the script; its result.
    int open(Which which, double* weight = nullptr)
    {
        using Entry = int (*)(IDispatch*, int, double*);
        // The entry is looked up by name in the server. If it is not there the result is -2, which
        // is neither IDOK nor IDCANCEL, so the caller's check fails instead of a null pointer
        // being called.
        auto entry = (Entry)server_entry("qel_test_data_entry");
        if (!entry)
            return -2;
        // The entry is given a real double for every dialog, 0 where the caller has no weight. The
        // result is copied back only if the caller passed a place for it.
        double w = weight ? *weight : 0;
        int r = run_script(run_, [&] { return entry(chart_.ptr(), which, &w); });
        if (weight)
            *weight = w;
        return r;
    }
    // Holds the steps to run, the answers for message boxes in the order they appear, and the
    // texts of the boxes that came up. Loops over cases assign a new one so that nothing carries
    // over.
    DialogScript run_;
};

// A control that does not exist counts as disabled, since GetDlgItem then gives null and
// IsWindowEnabled gives FALSE.
bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// A step that types `text` into edit `id` and leaves it with Tab (one
// edit per step: the loop must see the focus leave it).
DialogStep type_in(int id, std::string text)
{
    // Captured by value, because the step runs long after type_in has returned.
    return [id, text](HWND d) {
        retype(d, id, text);
        key(VK_TAB);
    };
}
DialogStep press_ok()
{
    return [](HWND d) { press(d, IDOK); };
}

// {==== Enter Data
TEST_F(DataEntryTest, ACellOutsideTheGridIsRowOneAndTheUpDownsStepWithinIt)
{
    grid(1, 3, 3);
    // Column 1 holds three different values, so the text of edit 358 alone tells which row the
    // dialog is showing.
    set_value(1, 1, 1.25);
    set_value(2, 1, 5.5);
    set_value(3, 1, -2);
    run_.steps = {
        [&](HWND d) {
            EXPECT_EQ(text_of(d, 347), "1e+308");
            EXPECT_EQ(text_of(d, 358), "1.25");
            EXPECT_EQ(text_of(d, 360), "1");
            EXPECT_EQ(text_of(d, 363), "1");
            int lower = 0, upper = 0;
            // The range of the row up-down follows the grid: 1 to 3 for three rows.
            SendMessageA(GetDlgItem(d, 362), UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
            EXPECT_EQ(lower, 1);
            EXPECT_EQ(upper, 3);
            // Row 7 is outside 1 to 3. The next step finds row 1 with its value, and the empty box
            // list at the end shows that this happens without a message.
            retype(d, 360, "7");
            key(VK_TAB);
        },
        [&](HWND d) {
            EXPECT_EQ(text_of(d, 360), "1");
            EXPECT_EQ(text_of(d, 358), "1.25");
            retype(d, 360, "2 \t ");   // blanks after the number are allowed
            key(VK_TAB);
        },
        [&](HWND d) {
            EXPECT_EQ(text_of(d, 360), "2");
            EXPECT_EQ(text_of(d, 358), "5.5");
            // Tab has moved the focus on, and the arrow key goes to the window that has it, so the
            // row edit must get it back first.
            SetFocus(GetDlgItem(d, 360));
            key(VK_UP);   // the up-down steps the edit, which moves the cell
        },
        [&](HWND d) {
            EXPECT_EQ(text_of(d, 360), "3");
            EXPECT_EQ(text_of(d, 358), "-2");
            key(VK_UP);   // past the range: nothing moves
        },
        [&](HWND d) {
            // The up-down stops at 3 and does not wrap round to 1.
            EXPECT_EQ(text_of(d, 360), "3");
            // Row 3 is current here, so 4.5 belongs in cell (3, 1). The check that (1, 1) still
            // holds 1.25 catches a value written to the wrong row.
            retype(d, 358, "4.5");
            key(VK_TAB);
        },
        press_ok(),
    };
    EXPECT_EQ(open(kEnterData), IDOK);
    EXPECT_EQ(value(3, 1), 4.5);
    EXPECT_EQ(value(1, 1), 1.25);
    EXPECT_TRUE(run_.boxes.empty());
}

TEST_F(DataEntryTest, TheDeltaEditsAreEnabledOnlyWhereTheLayoutHasADelta)
{
    // a grid has one delta (row and column 1); an irregular grid one
    // between each two rows (columns)
    struct Case {
        short layout;
        bool  enabled[3];   // rows (and columns) 1..3
    };
    // With three rows an irregular grid has 3 - 1 = 2 deltas, so the third place has none.
    const Case cases[] = { { 1, { true, false, false } }, { 2, { true, true, false } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        grid(c.layout, 3, 3);
        run_ = DialogScript{};
        for (int i = 1; i <= 3; i++) {
            // Both i and on are captured by value in the step, which runs only after this loop has
            // moved on.
            bool on = c.enabled[i - 1];
            run_.steps.push_back([&, i, on](HWND d) {
                SCOPED_TRACE(i);
                EXPECT_EQ(enabled(d, 354), on);
                EXPECT_EQ(enabled(d, 356), on);
                // The text must be empty exactly when the edit is disabled, so no delta of an
                // earlier row is left standing there.
                EXPECT_EQ(text_of(d, 354).empty(), !on);
                EXPECT_EQ(text_of(d, 356).empty(), !on);
            });
            if (on) {
                // the delta of the current row and column is the one edited
                run_.steps.push_back(type_in(354, std::to_string(i) + ".5"));
                run_.steps.push_back(type_in(356, std::to_string(i) + ".25"));
            }
            // Moves on to the next row and column. After the last round this types 4, which is
            // outside the grid; no further check depends on where that leads.
            run_.steps.push_back(type_in(360, std::to_string(i + 1)));
            run_.steps.push_back(type_in(363, std::to_string(i + 1)));
        }
        run_.steps.push_back(press_ok());
        EXPECT_EQ(open(kEnterData), IDOK);
        for (int i = 1; i <= 3; i++)
            if (c.enabled[i - 1]) {
                // For i = 2 in the irregular grid the script typed 2.5 and 2.25, and these must be
                // found at index 2. A dialog that always wrote the first delta would fail here.
                EXPECT_EQ(number("RowDelta", i), i + 0.5) << i;
                EXPECT_EQ(number("ColumnDelta", i), i + 0.25) << i;
            }
    }
}

TEST_F(DataEntryTest, TheHoleValueAsksWhetherTheHolesFollow)
{
    struct Case {
        int         holes;    // cells set to the old hole value
        int         answer;   // to the question
        const char* report;   // the box after it, "" for none
    };
    // With two holes, cells (1, 1) and (2, 2) hold 1e308. Yes turns them into 0 and reports two
    // items; No leaves them and reports nothing.
    const Case cases[] = {
        { 2, IDYES, "2 items updated." },
        { 0, IDYES, "No items with the value <1e+308> found to update." },
        { 2, IDNO, "" },
    };
    for (const Case& c : cases) {
        // The case with No is traced as -1, since its number of holes is the same as in the first
        // case.
        SCOPED_TRACE(c.answer == IDYES ? c.holes : -1);
        grid(1, 3, 3);
        // The case before has left the hole value at 0, so it is put back before the cells are
        // filled.
        data().put("HoleValue", Variant::from_r8(1e308));
        // The diagonal gets 1, 2 and 3, then the first cells are overwritten with the hole value.
        // At most two are, so (3, 3) keeps 3 and shows that ordinary values are not touched.
        for (int i = 1; i <= 3; i++)
            set_value(i, i, i);
        for (int i = 1; i <= c.holes; i++)
            set_value(i, i, 1e308);
        // Repaints still due from the setup are worked off before the counter is made, otherwise
        // they would be counted with the dialog's own.
        host::pump_messages();
        PaintCounter counter(container_->control_window());
        run_ = DialogScript{};
        // The second answer closes the report. With No there is no report and it stays unused.
        run_.answers = { c.answer, IDOK };
        run_.steps = {
            type_in(347, "0"),
            [&](HWND d) {
                // the replaced values, the hole value and the end of the batch: one rebuild
                EXPECT_EQ(counter.paints(), 1);
                EXPECT_EQ(text_of(d, 347), "0");
                // The cell shown is (1, 1): 0 once replaced, 1e+308 when No kept it, and its plain
                // value 1 when there were no holes.
                EXPECT_EQ(text_of(d, 358), c.holes && c.answer == IDYES ? "0" : c.holes ? "1e+308" : "1");
                press(d, IDOK);
            },
        };
        EXPECT_EQ(open(kEnterData), IDOK);
        ASSERT_GE(run_.boxes.size(), 1u);
        EXPECT_EQ(run_.boxes[0],
                  "Do you also wish to change all existing hole values in the data from <1e+308> to <0>?");
        // A missing second box is compared as an empty text, which is what the case with No
        // expects.
        EXPECT_EQ(run_.boxes.size() > 1 ? run_.boxes[1] : std::string(), c.report);
        EXPECT_EQ(number("HoleValue"), 0.0);
        EXPECT_FALSE(data().get("IsBatched").as_bool()) << "the batch ends";
        bool replaced = c.answer == IDYES;
        for (int i = 1; i <= c.holes; i++)
            EXPECT_EQ(value(i, i), replaced ? 0.0 : 1e308) << i;
        EXPECT_EQ(value(3, 3), 3.0);
    }
}

TEST_F(DataEntryTest, ATextThatIsNoNumberIsRefusedAndAppliesNothing)
{
    struct Case {
        int         id;
        const char* text;
        const char* prompt;
    };
    // The list goes beyond letters: inf, nan and 0x10 are forms strtod would take, 1e999 is too
    // large for a double, and 99999999999 is above the 32-bit limit of 2147483647. A row or column
    // must also be whole, so 2.5 is refused there.
    const Case cases[] = {
        { 348, "1.5x", "Enter a number." },   { 352, "abc", "Enter a number." },
        { 358, "inf", "Enter a number." },    { 358, "1e999", "Enter a number." },
        { 358, "nan", "Enter a number." },    { 354, "", "Enter a number." },
        { 347, "0x10", "Enter a number." },   { 360, "2.5", "Enter an integer." },
        { 363, "99999999999", "Enter an integer." },
    };
    // Set up once for all cases. That is enough because a refused text must change nothing, and
    // each case checks this for the next.
    grid(1, 3, 3);
    set_value(1, 1, 7);
    data().put("RowOrigin", Variant::from_r8(10));
    data().put("ColumnOrigin", Variant::from_r8(20));
    // The delta is not set by the test, so the value it has now is kept for comparison.
    double delta = number("RowDelta", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        run_ = DialogScript{};
        run_.answers = { IDOK };
        run_.steps = {
            [&](HWND d) {
                retype(d, c.id, c.text);
                key(VK_TAB);
            },
            [&](HWND d) {
                // This also covers the refused row and column texts: the current cell has not
                // moved.
                EXPECT_EQ(text_of(d, 360), "1");
                EXPECT_EQ(text_of(d, 358), "7");   // the data's value shown again
                press(d, IDOK);
            },
        };
        EXPECT_EQ(open(kEnterData), IDOK);
        // Exactly one box, although OK is pressed afterwards. The refused text has been replaced
        // by then, so closing finds nothing to complain about.
        ASSERT_EQ(run_.boxes.size(), 1u);
        EXPECT_EQ(run_.boxes[0], c.prompt);
        EXPECT_EQ(value(1, 1), 7.0);
        EXPECT_EQ(number("RowOrigin"), 10.0);
        EXPECT_EQ(number("ColumnOrigin"), 20.0);
        EXPECT_EQ(number("RowDelta", 1), delta);
        EXPECT_EQ(number("HoleValue"), 1e308);
    }
}

TEST_F(DataEntryTest, EnterAndEscBothKeepTheValueTyped)
{
    // there is no cancel: a value typed and not yet left is entered either way
    for (UINT vk : { VK_RETURN, VK_ESCAPE }) {
        SCOPED_TRACE(vk);
        grid(1, 3, 3);
        // Put back to 10 in each round, so the second cannot pass on the -3.5 that the first one
        // left.
        data().put("RowOrigin", Variant::from_r8(10));
        run_ = DialogScript{};
        run_.steps = {
            [&](HWND d) {
                // There is no Tab after the text, so no step takes the focus from the edit, and
                // the value has to be entered by the closing itself.
                retype(d, 348, "-3.5");
                key(vk);   // the dialog closes without leaving the edit
            },
        };
        // The two keys differ only in the result the dialog returns; the origin is stored with
        // both.
        EXPECT_EQ(open(kEnterData), vk == VK_RETURN ? IDOK : IDCANCEL);
        EXPECT_EQ(number("RowOrigin"), -3.5);
    }
}

TEST_F(DataEntryTest, ACellThatAutomationTookAwayIsNotWrittenAndTheFirstIsShown)
{
    grid(1, 3, 3);
    set_value(1, 1, 7);
    // Row 3 is current when the script cuts the grid to two rows. The first 5 was meant for row 3
    // and is dropped, and the dialog shows row 1 with its 7. The second 5 is typed with row 1 in
    // view and is stored there.
    run_.steps = {
        type_in(360, "3"),
        [&](HWND) { data().put("RowCount", Variant::from_i4(2)); },   // a script, while the dialog is open
        type_in(358, "5"),
        [&](HWND d) {
            EXPECT_EQ(text_of(d, 360), "1");
            EXPECT_EQ(text_of(d, 358), "7");
        },
        type_in(358, "5"),
        press_ok(),
    };
    EXPECT_EQ(open(kEnterData), IDOK);
    // The text is streamed only if the check fails, and then there is at least one box to index.
    EXPECT_TRUE(run_.boxes.empty()) << run_.boxes[0];
    EXPECT_EQ(value(1, 1), 5.0);
}
// }====

// {==== Enter Series Data
TEST_F(DataEntryTest, TheNumberOfPointsGrowsAndShrinksTheSeries)
{
    // Both series start empty, so each point counted below was made by the dialog.
    point_data(2);
    ASSERT_EQ(points(1), 0);
    // One answer for each of the three refused counts further down.
    run_.answers = { IDOK, IDOK, IDOK };
    run_.steps = {
        [&](HWND d) {
            // an empty first series gets its point at once
            EXPECT_EQ(points(1), 1);
            EXPECT_EQ(text_of(d, 530), "1");
            EXPECT_EQ(text_of(d, 526), "1");
            EXPECT_EQ(text_of(d, 527), "1");
            EXPECT_EQ(text_of(d, 535), "1e+308");
        },
        type_in(530, "2.5"),
        [&](HWND d) {
            // A count of 2.5 gives 3 points. Cutting off the fraction would give 2, and so would
            // rounding halves to the even number.
            EXPECT_EQ(points(1), 3);
            EXPECT_EQ(text_of(d, 530), "3");
            int lower = 0, upper = 0;
            SendMessageA(GetDlgItem(d, 529), UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
            EXPECT_EQ(upper, 3);
        },
        type_in(527, "3"),
        type_in(535, "1.5"),
        type_in(534, "2.5"),
        type_in(533, "3.5"),
        [&](HWND) {
            // The three edits map to X, Y and Z in falling order of id: 535, 534, 533. Three
            // different values show up a mix-up.
            Dispatch p = point(1, 3);
            EXPECT_EQ(p.get("X").as_r8(), 1.5);
            EXPECT_EQ(p.get("Y").as_r8(), 2.5);
            EXPECT_EQ(p.get("Z").as_r8(), 3.5);
        },
        // counts that are no number, not finite or beyond the limit; not above 0
        type_in(530, "many"),
        type_in(530, "inf"),
        type_in(530, "1e300"),
        type_in(530, "-4"),
        [&](HWND d) {
            // None of the four texts changed the series, and the count is shown again as 3.
            EXPECT_EQ(points(1), 3);
            EXPECT_EQ(text_of(d, 530), "3");
        },
        type_in(530, "2"),   // shrinking lowers the current point
        [&](HWND d) {
            // Point 3 was current and no longer exists with two points, so the last one left, 2,
            // takes its place.
            EXPECT_EQ(points(1), 2);
            EXPECT_EQ(text_of(d, 527), "2");
            SetFocus(GetDlgItem(d, 526));
            key(VK_UP);   // series 2, empty: it gets its point
        },
        [&](HWND d) {
            EXPECT_EQ(text_of(d, 526), "2");
            // Moving to an empty series is enough to change the data, since it is given a point
            // there and then.
            EXPECT_EQ(points(2), 1);
            EXPECT_EQ(text_of(d, 527), "1");
        },
        type_in(526, "9"),   // no such series: the first
        [&](HWND d) {
            // Series 1 has kept the two points it was left with, so its count shows 2 again.
            EXPECT_EQ(text_of(d, 526), "1");
            EXPECT_EQ(text_of(d, 530), "2");
            press(d, IDOK);
        },
    };
    EXPECT_EQ(open(kEnterSeriesData), IDOK);
    // Three boxes for four refused counts: many, inf and 1e300 are reported, while -4 is put back
    // without a message.
    EXPECT_EQ(run_.boxes, (std::vector<std::string>{ "Enter a number.", "Enter a number.", "Enter a number." }));
}

TEST_F(DataEntryTest, TheSeriesHoleValueAsksAsEnterDataDoes)
{
    // The series is empty here and gets its point when the dialog opens. All three coordinates of
    // that point are the hole value, which makes them the three items of the report.
    point_data(1);
    run_.answers = { IDYES, IDOK };
    run_.steps = {
        type_in(532, "-1"),
        press_ok(),
    };
    EXPECT_EQ(open(kEnterSeriesData), IDOK);
    ASSERT_EQ(run_.boxes.size(), 2u);
    EXPECT_EQ(run_.boxes[0], "Do you also wish to change all existing hole values in the data from <1e+308> to <-1>?");
    EXPECT_EQ(run_.boxes[1], "3 items updated.");   // the one point's X, Y and Z
    EXPECT_EQ(number("HoleValue"), -1.0);
    EXPECT_EQ(point(1, 1).get("Z").as_r8(), -1.0);
    EXPECT_FALSE(data().get("IsBatched").as_bool());
}

TEST_F(DataEntryTest, APointOrSeriesThatAutomationTookAwayIsNeverWritten)
{
    // (what a script does while the dialog is open, the X of the point
    // shown then; null: nothing is left to edit)
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* shown;
    };
    // Looks the series up on each call, so after the series were made anew it gives the new one
    // and not the one removed.
    auto series = [&](int s) { return Dispatch::from(data().get("PointSeries", { Variant::from_i4(s) })); };
    // Removing point 1 moves the point with X 2 into first place, hence the 2. A series made anew
    // is empty and gets a point at the hole value. The last two leave no series to show.
    const Case cases[] = {
        { "the current point removed", [&] { series(1).call("Remove", { Variant::from_i4(1) }); }, "2" },
        { "the series made anew", [&] {
              data().put("NumSeries", Variant::from_i4(0));
              data().put("NumSeries", Variant::from_i4(1));
          }, "1e+308" },
        { "no series", [&] { data().put("NumSeries", Variant::from_i4(0)); }, nullptr },
        { "a grid", [&] { data().put("Layout", Variant::from_i2(1)); }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        point_data(1);
        series(1).call("Add", { Variant::from_r8(1), Variant::from_r8(1), Variant::from_r8(1) });
        series(1).call("Add", { Variant::from_r8(2), Variant::from_r8(2), Variant::from_r8(2) });
        run_ = DialogScript{};
        // The change comes between the dialog showing the point and the next value being typed, so
        // 4 is meant for a point that is no longer the one on view.
        run_.steps = {
            [&](HWND) { c.change(); },
            type_in(535, "4"),
        };
        // Where nothing is left to edit, the dialog closes by itself with IDCANCEL, so no further
        // steps are added for it.
        if (c.shown)
            run_.steps.insert(run_.steps.end(), {
                [&](HWND d) {
                    // the typed value went nowhere; the first point is shown as it is now
                    EXPECT_EQ(text_of(d, 527), "1");
                    EXPECT_EQ(text_of(d, 535), c.shown);
                },
                type_in(535, "4"),
                press_ok(),
            });
        EXPECT_EQ(open(kEnterSeriesData), c.shown ? IDOK : IDCANCEL);
        EXPECT_TRUE(run_.boxes.empty());
        if (c.shown) {
            // The second 4 was typed with the present first point in view, and that one is stored.
            EXPECT_EQ(point(1, 1).get("X").as_r8(), 4.0);
        }
    }
}

TEST_F(DataEntryTest, TheDataEditingDialogShowsTheNewNumberOfPoints)
{
    point_data(1);
    run_.steps = {
        type_in(530, "4"),
        press_ok(),
    };
    ASSERT_EQ(open(kEnterSeriesData), IDOK);
    ASSERT_EQ(points(1), 4);
    using Entry = int (*)(IDispatch*, int, int);
    // A second entry with its own signature: the last two arguments are ints, and there is no
    // weight.
    auto entry = (Entry)server_entry("qel_test_edit_chart_data");
    ASSERT_TRUE(entry);
    DialogScript grid_run;
    grid_run.steps = { [&](HWND d) {
        HWND g = grid_of(d);
        ASSERT_TRUE(g);
        // Grid rows count from 0, so row 3 is the fourth point and the last. Row 4 must lie
        // outside, which shows that the grid took the new count and has no spare row.
        EXPECT_EQ(JXGridSetCurrentCell(g, 3, 0), JXGRID_OK);
        EXPECT_EQ(JXGridSetCurrentCell(g, 4, 0), JXGRID_OUTSIDE);
        press(d, 486);   // Cancel
    } };
    EXPECT_EQ(run_script(grid_run, [&] { return entry(chart_.ptr(), 1, 0); }), IDCANCEL);
}
// }====

// {==== Smooth Data and the dialogs with nothing to edit
TEST_F(DataEntryTest, TheWeightMustLieBetweenZeroAndOne)
{
    struct Case {
        const char* text;
        const char* prompt;   // "" when taken
        double      weight;
    };
    // The upper limit itself is allowed. For the refused texts the weight is 0.25 at the end,
    // because the second step types it again before OK.
    const Case cases[] = {
        { "0.5", "", 0.5 },
        { "1", "", 1.0 },
        { "1.5", "Enter a number between 0 and 1.", 0.25 },
        { "-0.1", "Enter a number between 0 and 1.", 0.25 },
        { "heavy", "Enter a number.", 0.25 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        run_ = DialogScript{};
        run_.answers = { IDOK };
        run_.steps = {
            [&](HWND d) {
                // The weight handed in by the caller is the one first shown.
                EXPECT_EQ(text_of(d, 346), "0.25");
                retype(d, 346, c.text);
                press(d, IDOK);
            },
            [&](HWND d) {
                // still open after a refusal: take a good weight
                retype(d, 346, "0.25");
                press(d, IDOK);
            },
        };
        // A weight that is taken closes the dialog in the first step, so the second would find no
        // dialog to work on and is dropped.
        if (!*c.prompt)
            run_.steps.pop_back();
        double weight = 0.25;
        EXPECT_EQ(open(kSmoothData, &weight), IDOK);
        EXPECT_EQ(run_.boxes, *c.prompt ? std::vector<std::string>{ c.prompt } : std::vector<std::string>{});
        EXPECT_EQ(weight, c.weight);
    }
}

TEST_F(DataEntryTest, EveryDialogShowsAllItsControlsWithinTheLayoutRules)
{
    struct Case {
        Which       which;
        const char* caption;
        int         controls;   // labels, edits, up-downs, group boxes, buttons
    };
    // The sums follow the order given above, leaving out kinds a dialog does not have: Enter Data
    // has eight labels, eight edits, two up-downs and one button, 19 in all. Adding a control to a
    // dialog means changing its sum here.
    const Case cases[] = {
        { kEnterData, "Enter Data", 8 + 8 + 2 + 1 },
        { kEnterSeriesData, "Enter Series Data", 7 + 7 + 2 + 2 + 1 },
        { kSmoothData, "Smooth Data", 1 + 1 + 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The dialogs need data to stay open: without a grid or a series they end at once, as the
        // next test shows.
        if (c.which == kEnterData)
            grid(1, 3, 3);
        else
            point_data(1);
        run_ = DialogScript{};
        run_.steps = { [&](HWND d) {
            char caption[64] = {};
            GetWindowTextA(d, caption, sizeof caption);
            EXPECT_STREQ(caption, c.caption);
            // Each problem found is a failure of its own and does not stop the step, so one run
            // lists them all and the dialog is still closed.
            for (const PlatformLayoutProblem& p : platform_check_dialog_layout(d))
                ADD_FAILURE() << "control " << p.id << " " << p.what << " " << p.other << " " << p.detail;
            int shown = 0;
            // Counts the dialog's direct children that are visible, so a control that exists but
            // was left hidden makes the number too small.
            for (HWND w = GetWindow(d, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
                shown += IsWindowVisible(w) != FALSE;
            EXPECT_EQ(shown, c.controls);
            press(d, IDOK);
        } };
        EXPECT_EQ(open(c.which), IDOK);
    }
}

TEST_F(DataEntryTest, ADialogWithNothingToEditEndsAtOnce)
{
    struct Case {
        const char* what;
        Which       which;
        std::function<void()> make;
    };
    // Each case lacks something different: rows, columns, or the right kind of data for the
    // dialog. The no series case must stay last, because the check after the loop reads the state
    // it leaves.
    const Case cases[] = {
        { "no rows", kEnterData, [&] { grid(1, 0, 3); } },
        { "no columns", kEnterData, [&] { grid(2, 3, 0); } },
        { "point data", kEnterData, [&] { point_data(2); } },
        { "a grid", kEnterSeriesData, [&] { grid(1, 3, 3); } },
        { "no series", kEnterSeriesData, [&] { point_data(0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // The script has no steps, so nothing presses a button and IDCANCEL must come from the
        // dialog itself.
        run_ = DialogScript{};
        EXPECT_EQ(open(c.which), IDCANCEL);
        EXPECT_TRUE(run_.boxes.empty());
        EXPECT_EQ(number("HoleValue"), 1e308);
    }
    // An empty series is given a point, but a missing series must not be created just by opening
    // the dialog.
    EXPECT_EQ(data().get("NumSeries").as_i4(), 0) << "no series made";
}
// }====

}  // namespace
