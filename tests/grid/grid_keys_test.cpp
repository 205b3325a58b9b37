// grid_keys_test.cpp - the data grid from the keyboard: navigation and
// selection keys on a large grid of doubles and on a grid of mixed
// records, typed entries and their refusals, Esc, the clipboard through
// the in-place edit, fill and the choice popup.
#include "grid_test_util.h"

#include <cfloat>
#include <cstddef>

using namespace gridtest;

namespace {

// {==== a grid of mixed records
struct Record {
    // One member for each cell type under test, and two more doubles for the columns that allow
    // blanks or are skipped.
    double   d;
    float    f;
    int32_t  i;
    int16_t  s;
    uint16_t w;
    // Room for seven characters and the terminator.
    char     text[8];
    uint8_t  glyph;
    uint16_t choice;
    double   blank;
    double   skipped;
};

// A cell stores the number, not the position in this list, and shows the text beside it.
JXGridChoice kChoices[] = {{10, "ten"}, {20, "twenty"}, {30, "thirty"}};

// Holds everything the create info points to: the records, the row pointers, the columns and the
// choice list. It has to stay in place for as long as the grid uses it.
struct RecordGrid {
    std::vector<Record> data;
    std::vector<void*> rows;
    JXGridChoiceList list = {3, kChoices, -1};
    std::vector<JXGridColumn> columns;
    explicit RecordGrid(int n)
    {
        // Sized once, before addresses are taken, because growing the vector later would move the
        // records the row pointers aim at.
        data.resize((size_t)n);
        for (int r = 0; r < n; r++) {
            Record& x = data[(size_t)r];
            x = Record{};
            x.d = r + 0.5;
            x.f = 2.0f;
            x.i = r;
            x.s = -3;
            x.w = 7;
            strcpy(x.text, "t");
            x.glyph = (uint8_t)(r % 8);
            x.choice = 20;
            // An ordinary value, so that storing a blank is a visible change.
            x.blank = 1.0;
            rows.push_back(&x);
        }
        auto col = [](const char* header, int type, const char* format, size_t offset) {
            // Zeroing leaves a column without flags, capacity, choices or callbacks; those that
            // need them are set after the list.
            JXGridColumn c = {};
            c.width = 8;
            c.offset = (int)offset;
            c.header = header;
            c.type = type;
            c.format = format;
            return c;
        };
        // The numbers at the right are the column indexes used in the tests.
        columns = {
            col("D", JXGRID_DOUBLE, "%g", offsetof(Record, d)),        // 0
            col("F", JXGRID_FLOAT, "%g", offsetof(Record, f)),         // 1
            col("I", JXGRID_INT32, "%d", offsetof(Record, i)),         // 2
            col("S", JXGRID_INT16, "%hd", offsetof(Record, s)),        // 3
            col("W", JXGRID_UINT16, "%u", offsetof(Record, w)),        // 4
            col("T", JXGRID_TEXT, nullptr, offsetof(Record, text)),    // 5
            col("G", JXGRID_GLYPH, nullptr, offsetof(Record, glyph)),  // 6
            col("C", JXGRID_CHOICE, nullptr, offsetof(Record, choice)),  // 7
            col("B", JXGRID_DOUBLE, "%g", offsetof(Record, blank)),    // 8
            col("K", JXGRID_DOUBLE, "%g", offsetof(Record, skipped)),  // 9
        };
        // The limit for typed text, counting the terminator.
        columns[5].capacity = sizeof(Record::text);
        columns[7].choices = &list;
        columns[8].flags = JXGRID_BLANK;
        // The last column is the skipped one, so End has to stop at column 8.
        columns[9].flags = JXGRID_SKIP;
    }
    JXGridCreateInfo info()
    {
        return make_info(1, rows.data(), (int)rows.size(), columns.data(), (int)columns.size());
    }
};
// }====

struct GridKeysTest : GridFixture {};

struct Key {
    // A key with up to two modifiers held; 0 stands for none.
    UINT vk, mod, mod2;
};

TEST_F(GridKeysTest, NavigationAndSelectionKeysOnALargeGrid)
{
    // The cell at row r, column c starts as r * 1000 + c, which the later tests use to tell cells
    // apart.
    DoubleRows rows(1000, 1000);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 1000);
    ASSERT_TRUE(g);
    focus(g);
    // Page Down's target depends on the window's size, so it is measured and not written into the
    // table.
    int page = grid_visible_rows(state(g));
    ASSERT_GT(page, 5);
    struct Case {
        const char*      name;
        int              row, column;   // start
        std::vector<Key> keys;
        int              want_row, want_column;
        JXGridBlock      want_block;
    };
    // A block is first column, first row, end column, end row, with the ends exclusive. Shift+Down
    // twice and Shift+Right from (2,2) cover rows 2 to 4 and columns 2 to 3, hence {2, 2, 4, 5},
    // while the current cell stays at (2,2).
    const Case cases[] = {
        {"down", 0, 0, {{VK_DOWN, 0, 0}}, 1, 0, {0, 1, 1, 2}},
        {"up at the top stays", 0, 0, {{VK_UP, 0, 0}}, 0, 0, {0, 0, 1, 1}},
        {"ctrl+end: last row, first column", 3, 4, {{VK_END, VK_CONTROL, 0}}, 999, 0, {0, 999, 1, 1000}},
        {"shift+ctrl+end: block to the last row and column", 0, 0, {{VK_END, VK_SHIFT, VK_CONTROL}}, 0, 0,
         {0, 0, 1000, 1000}},
        {"end", 7, 2, {{VK_END, 0, 0}}, 7, 999, {999, 7, 1000, 8}},
        {"home", 5, 5, {{VK_HOME, 0, 0}}, 5, 0, {0, 5, 1, 6}},
        {"ctrl+home", 500, 500, {{VK_HOME, VK_CONTROL, 0}}, 0, 0, {0, 0, 1, 1}},
        {"page down", 0, 0, {{VK_NEXT, 0, 0}}, page, 0, {0, page, 1, page + 1}},
        {"tab at the last column stays", 0, 999, {{VK_TAB, 0, 0}}, 0, 999, {999, 0, 1000, 1}},
        {"shift+tab", 0, 3, {{VK_TAB, VK_SHIFT, 0}}, 0, 2, {2, 0, 3, 1}},
        {"shift+arrows grow the block", 2, 2, {{VK_DOWN, VK_SHIFT, 0}, {VK_DOWN, VK_SHIFT, 0}, {VK_RIGHT, VK_SHIFT, 0}},
         2, 2, {2, 2, 4, 5}},
        {"a move after a block resets it", 2, 2, {{VK_DOWN, VK_SHIFT, 0}, {VK_RIGHT, 0, 0}}, 2, 3, {3, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own start, so none depends on where the one before it ended.
        ASSERT_EQ(JXGridSetCurrentCell(g, c.row, c.column), JXGRID_OK);
        for (const Key& k : c.keys)
            press(k.vk, k.mod, k.mod2);
        int r = -1, col_at = -1;
        current(g, &r, &col_at);
        EXPECT_EQ(r, c.want_row);
        EXPECT_EQ(col_at, c.want_column);
        JXGridBlock b = {};
        JXGridGetSelection(g, &b);
        EXPECT_EQ(b.firstColumn, c.want_block.firstColumn);
        EXPECT_EQ(b.firstRow, c.want_block.firstRow);
        EXPECT_EQ(b.endColumn, c.want_block.endColumn);
        EXPECT_EQ(b.endRow, c.want_block.endRow);
        // after a move the current cell is in view with its edit on it
        if (b.endRow - b.firstRow > 1 || b.endColumn - b.firstColumn > 1)
            continue;
        // Only a block of a single cell gets here; with a larger one the current cell need not be
        // in view.
        JXGridState* s = state(g);
        RECT rc = grid_cell_rect(s, r, col_at);
        EXPECT_GE(rc.top, s->cells.top);
        EXPECT_LE(rc.bottom, s->cells.bottom);
        EXPECT_TRUE(IsWindowVisible(s->edit));
    }
    // The moves and blocks above must bring selection notices of both kinds, 1 and 0; the fill
    // tests read them as fill possible and not possible.
    EXPECT_GT(count_notices(JXGRID_NOTICE_SELECTION, 1), 0);
    EXPECT_GT(count_notices(JXGRID_NOTICE_SELECTION, 0), 0);
}

TEST_F(GridKeysTest, SkippedColumnsArePassedOverAndNeverEndlessly)
{
    RecordGrid rec(4);
    HWND g = grid(rec.info());
    ASSERT_TRUE(g);
    focus(g);
    int r, c;
    press(VK_END);
    current(g, &r, &c);
    EXPECT_EQ(c, 8);   // the last column navigation keeps
    // Only the skipped column lies further right, so the move has no target and stays.
    press(VK_RIGHT);
    current(g, &r, &c);
    EXPECT_EQ(c, 8);
    press(VK_HOME);
    current(g, &r, &c);
    EXPECT_EQ(c, 0);
    // A skipped column cannot be made current by a direct call either.
    EXPECT_EQ(JXGridSetCurrentCell(g, 1, 9), JXGRID_OUTSIDE);

    // every column skipped: nothing moves, nothing loops
    DoubleRows rows(3, 3);
    // The grid is uniform, so this one description makes all of its columns skipped.
    JXGridColumn col = double_column();
    col.flags = JXGRID_SKIP;
    HWND all = uniform(rows, &col, 3, 5, 400, 300);
    focus(all);
    // A search for the next column that is not skipped must give up here; a search without an end
    // would hang the test.
    for (UINT vk : {VK_RIGHT, VK_LEFT, VK_END, VK_HOME, VK_TAB, VK_DOWN}) {
        press(vk);
        current(all, &r, &c);
        EXPECT_EQ(c, 0);
    }
    EXPECT_EQ(JXGridSetCurrentCell(all, 1, 0), JXGRID_OUTSIDE);
}

TEST_F(GridKeysTest, ShiftAndCtrlAreReadAtEachKey)
{
    DoubleRows rows(10, 10);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 10, 5, 600, 400);
    focus(g);
    // Shift goes down on the grid and comes up while another window has the focus
    platform_inject_key(nullptr, VK_SHIFT, TRUE);
    // Lets the grid take the key press before the focus leaves it.
    widgettest::pump();
    // The release goes to the parent, so the grid gets no key-up message. A Shift state the grid
    // remembered from its own messages would still say "down" at the next arrow key.
    SetFocus(parent_wnd);
    platform_inject_key(parent_wnd, VK_SHIFT, FALSE);
    widgettest::pump();
    focus(g);
    press(VK_DOWN);
    int r, c;
    current(g, &r, &c);
    EXPECT_EQ(r, 1);   // a move, not a selection
    JXGridBlock b;
    JXGridGetSelection(g, &b);
    EXPECT_EQ(b.endRow - b.firstRow, 1);
}

TEST_F(GridKeysTest, TypedEntriesAreParsedByTheColumnTypeOrRefusedWithTheirMessage)
{
    RecordGrid rec(2);
    HWND g = grid(rec.info());
    ASSERT_TRUE(g);
    focus(g);
    struct Case {
        int         column;
        const char* typed;
        const char* message;   // "" when accepted
        const char* shown;     // the cell's text afterwards
    };
    // The cases share row 0 and build on one another: a refused text must leave what the last
    // accepted one stored, so "1.5x" still shows 1.5. The limits are those of the column's type:
    // 1e39 would fit a double but not the float of column 1, and 70000 is beyond a 16-bit signed
    // cell.
    const Case cases[] = {
        {0, "1.5  ", "", "1.5"},
        {0, "1.5x", "Bad floating point format.", "1.5"},
        {0, "inf", "Bad floating point format.", "1.5"},
        {0, "nan", "Bad floating point format.", "1.5"},
        {0, "1e999", "Bad floating point format.", "1.5"},
        {0, "-2e3", "", "-2000"},
        {1, "1e39", "Bad floating point format.", "2"},
        {1, "0.25", "", "0.25"},
        {2, "1e3", "Invalid number.", "0"},
        {2, "  42 ", "", "42"},
        {2, "99999999999", "Invalid number.", "42"},
        {3, "70000", "Invalid number.", "-3"},
        {3, "-32768", "", "-32768"},
        {4, "-1", "Invalid number.", "7"},
        {4, "65535", "", "65535"},
        {5, "abc", "", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " typed '" << c.typed << "'");
        platform_clear_message_boxes();
        // leave a refused text behind: Esc drops it
        press(VK_ESCAPE);
        // Moving away stores the pending text first, so a refused one still in the edit would make
        // this call fail.
        ASSERT_EQ(JXGridSetCurrentCell(g, 0, c.column), JXGRID_OK);
        type_chars(c.typed);
        // Return commits and stays in the cell, so the checks below look at the same one.
        press(VK_RETURN);
        std::vector<std::string> boxes = box_texts();
        if (*c.message) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], c.message);
            EXPECT_EQ(platform_message_boxes()[0].caption, "Error");
            EXPECT_EQ(platform_message_boxes()[0].owner, parent_wnd);
            // After a refusal the typed text is still in the edit for correction, and the cell
            // stays in edit mode.
            EXPECT_EQ(edit_text(g), c.typed);
            EXPECT_TRUE(JXGridIsEditing(g));
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_FALSE(JXGridIsEditing(g));
        }
        EXPECT_EQ(grid_format_cell(state(g), 0, c.column), c.shown);
    }
    press(VK_ESCAPE);
    // an empty text where blank is allowed stores the smallest normal double, shown empty
    ASSERT_EQ(JXGridSetCurrentCell(g, 1, 8), JXGRID_OK);
    // Typing and erasing a digit leaves the edit empty but modified, so there is something to
    // commit.
    type_chars("5\b");
    press(VK_RETURN);
    EXPECT_EQ(rec.data[1].blank, 2.2250738585072014e-308);
    EXPECT_EQ(grid_format_cell(state(g), 1, 8), "");
    EXPECT_EQ(edit_text(g), "");
    // the whole text is read; a text column keeps capacity - 1 characters and ends there
    ASSERT_EQ(JXGridSetCurrentCell(g, 1, 5), JXGRID_OK);
    SetWindowTextA(edit_of(g), "abcdefghijklmnop");
    // Setting an edit's text clears its modified flag; it is set again so that the grid takes the
    // text as typed.
    SendMessageA(edit_of(g), EM_SETMODIFY, TRUE, 0);
    press(VK_RETURN);
    // A capacity of 8 leaves room for seven letters.
    EXPECT_STREQ(rec.data[1].text, "abcdefg");
    ASSERT_EQ(JXGridSetCurrentCell(g, 1, 0), JXGRID_OK);
    // 124 characters with the number at the very end, so reading only the beginning would find
    // nothing but blanks.
    std::string long_number = std::string(120, ' ') + "3.25";
    SetWindowTextA(edit_of(g), long_number.c_str());
    SendMessageA(edit_of(g), EM_SETMODIFY, TRUE, 0);
    press(VK_RETURN);
    EXPECT_EQ(rec.data[1].d, 3.25);
}

// A validate callback gets the parsed value, not the text. It answers null to accept it, or the
// message to show.
const char* refuse_big(HWND, void* value)
{
    return *(double*)value > 100 ? "Too big." : nullptr;
}

TEST_F(GridKeysTest, AValidateRefusalKeepsTheTextTheRedFrameAndTheModifiedFlag)
{
    DoubleRows rows(5, 5);
    JXGridColumn col = double_column();
    col.validate = refuse_big;
    HWND g = uniform(rows, &col, 5, 5, 600, 400);
    focus(g);
    forget_notices();
    type_chars("500");
    press(VK_RETURN);
    ASSERT_EQ(box_texts(), std::vector<std::string>{"Too big."});
    // The check comes before the store, so the cell still has its first value.
    EXPECT_EQ(rows.at(0, 0), 0.0);
    EXPECT_EQ(edit_text(g), "500");
    // The grid counts as modified from the typing on, although nothing has been stored yet.
    EXPECT_TRUE(JXGridGetModified(g));
    EXPECT_EQ(count_notices(JXGRID_NOTICE_MODIFIED, 1), 1);
    // the refusal also refuses the move that would leave the cell
    press(VK_DOWN);
    int r, c;
    current(g, &r, &c);
    // Leaving the cell would commit the text again, and that is refused like Return was.
    EXPECT_EQ(r, 0);
    widgettest::Surface s(g);
    RECT rc = grid_cell_rect(state(g), 0, 0);
    // One pixel in from the cell's left edge at mid height, which is on the frame and clear of the
    // text.
    EXPECT_EQ(s.at(rc.left + 1, (rc.top + rc.bottom) / 2), 0xFF0000u);   // the left bar is red
    // accepted at last: the frame turns green
    SetWindowTextA(edit_of(g), "50");
    SendMessageA(edit_of(g), EM_SETMODIFY, TRUE, 0);
    press(VK_RETURN);
    EXPECT_EQ(rows.at(0, 0), 50.0);
    // Painted again after the commit; the first surface was made while the entry was refused.
    widgettest::Surface s2(g);
    EXPECT_EQ(s2.at(rc.left + 1, (rc.top + rc.bottom) / 2), 0x00FF00u);
}

TEST_F(GridKeysTest, EscRevertsOnlyTheTypedCell)
{
    DoubleRows rows(5, 5);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 5, 5, 600, 400);
    focus(g);
    type_chars("5");
    press(VK_RETURN);   // committed, nothing moves
    int r, c;
    current(g, &r, &c);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(rows.at(0, 0), 5.0);
    press(VK_DOWN);
    type_chars("7");
    // The first character replaced the 1000 that was shown; it was not added to it.
    EXPECT_EQ(edit_text(g), "7");
    press(VK_ESCAPE);
    EXPECT_EQ(edit_text(g), "1000");
    EXPECT_EQ(rows.at(1, 0), 1000.0);
    // Committed earlier, so Esc in another cell has no hold on it.
    EXPECT_EQ(rows.at(0, 0), 5.0);
    // With the flag clear, leaving the cell finds nothing to store.
    EXPECT_FALSE(SendMessageA(edit_of(g), EM_GETMODIFY, 0, 0));
}

TEST_F(GridKeysTest, ACellsTextGoesThroughTheClipboardIntoAnotherCell)
{
    DoubleRows rows(5, 5);
    rows.data[0][0] = 3.25;
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 5, 5, 600, 400);
    JXGridSetCurrentCell(g, 0, 0);
    focus(g);
    press('C', VK_CONTROL);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle stays the clipboard's, so it is unlocked but not freed.
    HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(h);
    EXPECT_STREQ((const char*)GlobalLock(h), "3.25");
    GlobalUnlock(h);
    CloseClipboard();
    int r, c;
    current(g, &r, &c);
    EXPECT_EQ(c, 0);   // Ctrl+C moved nothing
    JXGridSetCurrentCell(g, 2, 3);
    press('V', VK_CONTROL);
    // Pasting only changes the edit's text; Return stores it in the cell.
    press(VK_RETURN);
    EXPECT_EQ(rows.at(2, 3), 3.25);
}

TEST_F(GridKeysTest, FillDownCopiesTheOriginRowIntoTheBlock)
{
    // uniform rows: the block's first cell into every other cell of the block
    DoubleRows rows(6, 4);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 4, 5, 600, 400);
    // The origin holds 1001. The Shift keys then stretch the block over rows 1 to 3 and columns 1
    // to 2.
    JXGridSetCurrentCell(g, 1, 1);
    focus(g);
    forget_notices();
    press(VK_DOWN, VK_SHIFT);
    press(VK_DOWN, VK_SHIFT);
    press(VK_RIGHT, VK_SHIFT);
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().back().wp, 1u);   // fill is possible
    // Null means the fill was done; a text would be the reason it was not.
    EXPECT_EQ(JXGridFillDown(g), nullptr);
    for (int r = 1; r <= 3; r++)
        for (int c = 1; c <= 2; c++)
            EXPECT_EQ(rows.at(r, c), 1001.0) << r << "," << c;
    // The cells just below and to the right of the block keep their own values.
    EXPECT_EQ(rows.at(4, 1), 4001.0);
    EXPECT_EQ(rows.at(1, 3), 1003.0);
    EXPECT_TRUE(JXGridGetModified(g));
    JXGridBlock b;
    JXGridGetSelection(g, &b);
    EXPECT_EQ(b.endRow - b.firstRow, 1);   // reset to the current cell

    // one row of a uniform grid: the first selected cell into the others of that row
    JXGridSetCurrentCell(g, 5, 0);
    // Columns 0 to 2 of row 5, so the 5000 goes sideways and column 3 keeps 5003.
    press(VK_RIGHT, VK_SHIFT);
    press(VK_RIGHT, VK_SHIFT);
    EXPECT_EQ(JXGridFillDown(g), nullptr);
    EXPECT_EQ(rows.at(5, 1), 5000.0);
    EXPECT_EQ(rows.at(5, 2), 5000.0);
    EXPECT_EQ(rows.at(5, 3), 5003.0);
}

std::vector<double>& validated()
{
    static std::vector<double> v;
    return v;
}
const char* refuse_above_ten(HWND, void* value)
{
    // Noted before the decision, so refused values are in the list too.
    validated().push_back(*(double*)value);
    return *(double*)value > 10 ? "no" : nullptr;
}
int g_stored_calls = 0;
void count_stored(HWND, void*, int) { g_stored_calls++; }

TEST_F(GridKeysTest, FillOfRecordsValidatesBeforeStoringAndSkipsExcludedColumns)
{
    struct Pair {
        double a, b;
    };
    std::vector<Pair> data = {{20, 1}, {2, 2}, {3, 3}};
    std::vector<void*> ptrs = {&data[0], &data[1], &data[2]};
    JXGridColumn cols[2] = {double_column(), double_column()};
    cols[0].offset = 0;
    // The second double of a Pair starts 8 bytes in.
    cols[1].offset = 8;
    cols[0].validate = refuse_above_ten;
    cols[0].stored = count_stored;
    // Fill calls a column's validate and stored callbacks only when these flags ask for it. Column
    // 1 has both callbacks but the flag for stored alone.
    cols[0].flags = JXGRID_FILLVALIDATE | JXGRID_FILLSTORED;
    cols[1].validate = refuse_above_ten;
    cols[1].stored = count_stored;
    cols[1].flags = JXGRID_FILLSTORED;
    JXGridCreateInfo info = make_info(1, ptrs.data(), 3, cols, 2);
    HWND g = grid(info, 500, 300);
    focus(g);
    validated().clear();
    g_stored_calls = 0;
    press(VK_END, VK_SHIFT, VK_CONTROL);
    // A refused column does not make the whole fill fail: the answer is still null.
    EXPECT_EQ(JXGridFillDown(g), nullptr);
    EXPECT_EQ(data[1].a, 2.0);   // 20 refused: the cells keep their values
    EXPECT_EQ(data[2].a, 3.0);
    // The origin's 20 is checked once for each of the two target cells, and column 1's values are
    // not checked at all.
    EXPECT_EQ(validated(), (std::vector<double>{20, 20}));
    EXPECT_EQ(data[1].b, 1.0);   // no validation asked for: copied
    EXPECT_EQ(data[2].b, 1.0);
    // Just the two cells of column 1. Nothing was stored in column 0, so nothing is reported for
    // it.
    EXPECT_EQ(g_stored_calls, 2);

    // a column excluded from fill makes the block unfillable
    cols[1].flags = JXGRID_NOFILL;
    // The grid goes by the caller's column array, so the changed flag counts without making a new
    // grid.
    JXGridSetCurrentCell(g, 0, 0);
    forget_notices();
    press(VK_END, VK_SHIFT, VK_CONTROL);
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().back().wp, 0u);

    // an origin row that does not exist
    ptrs[0] = nullptr;
    JXGridSetCurrentCell(g, 0, 0);
    // Rows 0 and 1 of column 0 alone, which keeps the excluded column out of the block; the
    // missing origin row is then the reason given.
    press(VK_DOWN, VK_SHIFT);
    EXPECT_STREQ(JXGridFillDown(g), "Origin row for Fill is empty.");
}

// Tells the modal driver below which item to take and brings back how many it saw.
struct MenuChoice {
    int item;   // 1-based position to click, 0: close without a choice
    int seen_items = 0;
};
BOOL choose_item(PlatformModal* m, void* user)
{
    auto* c = (MenuChoice*)user;
    // Only menus are answered here; another kind of modal loop is ended without a choice.
    if (m->kind != PLATFORM_MODAL_MENU)
        return FALSE;
    c->seen_items = GetMenuItemCount((HMENU)m->request);
    if (c->item > 0) {
        // GetMenuItemID counts from 0, the choice from 1.
        UINT id = GetMenuItemID((HMENU)m->request, c->item - 1);
        platform_end_modal(m, (INT_PTR)id);
        return TRUE;
    }
    // FALSE closes the menu with nothing chosen.
    return FALSE;
}

TEST_F(GridKeysTest, TheChoicePopupStoresAChoiceAndNothingWithoutOne)
{
    RecordGrid rec(2);
    HWND g = grid(rec.info());
    JXGridSetCurrentCell(g, 0, 7);
    focus(g);
    EXPECT_EQ(edit_text(g), "twenty");
    // The cell starts at 20, the second choice, so picking the first and then the third changes it
    // both times.
    for (int item : {1, 3}) {
        MenuChoice choice{item};
        platform_set_modal_driver(choose_item, &choice);
        forget_notices();
        press(VK_F4);
        EXPECT_EQ(choice.seen_items, 3);
        EXPECT_EQ(rec.data[0].choice, kChoices[item - 1].value);
        // The list's result holds the chosen value, and goes back to -1 below when the menu closes
        // without a choice.
        EXPECT_EQ(rec.list.result, kChoices[item - 1].value);
        EXPECT_EQ(edit_text(g), kChoices[item - 1].text);
        EXPECT_EQ(count_notices(JXGRID_NOTICE_MODIFIED, 1), 1);
        EXPECT_EQ(GetFocus(), edit_of(g));
    }
    MenuChoice none{0};
    platform_set_modal_driver(choose_item, &none);
    forget_notices();
    press(VK_F4);
    EXPECT_EQ(none.seen_items, 3);
    // Still the 30 from the loop's last round.
    EXPECT_EQ(rec.data[0].choice, 30);
    EXPECT_EQ(rec.list.result, -1);
    EXPECT_EQ(count_notices(JXGRID_NOTICE_MODIFIED, 1), 0);
    // typing in a choice column outside edit mode does nothing; F3 does not edit it
    type_chars("x");
    press(VK_F3);
    EXPECT_FALSE(JXGridIsEditing(g));
    EXPECT_EQ(edit_text(g), "thirty");
}

// An action gets the parsed value and answers as a validate callback does: null, or the message to
// show.
const char* action_refuses(HWND, void* value) { return *(double*)value < 0 ? "Negative." : nullptr; }
// A column check or action that takes every value, counting its calls.
int g_accepted = 0;
const char* accept_counting(HWND, void*)
{
    g_accepted++;
    return nullptr;
}

TEST_F(GridKeysTest, AColumnActionReplacesThePopup)
{
    DoubleRows rows(3, 3);
    JXGridColumn col = double_column();
    col.action = action_refuses;
    HWND g = uniform(rows, &col, 3, 5, 500, 300);
    focus(g);
    type_chars("-4");
    press(VK_F4);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Negative."});
    // The refused text stays in the edit as a pending change.
    EXPECT_TRUE(SendMessageA(edit_of(g), EM_GETMODIFY, 0, 0));
    press(VK_ESCAPE);
    platform_clear_message_boxes();
    // Swapped while the grid is open; it reads the caller's column at the next key.
    col.action = accept_counting;
    g_accepted = 0;
    type_chars("4");
    press(VK_F4);
    EXPECT_EQ(g_accepted, 1);
    EXPECT_TRUE(platform_message_boxes().empty());
    // An accepted action does not store the typed 4.
    EXPECT_EQ(edit_text(g), "0");   // the cell's value loaded again
    type_chars("4x");
    press(VK_F4);   // does not parse: nothing
    EXPECT_EQ(g_accepted, 1);
}

// A createRow callback that fails, as if memory had run out.
void* no_memory(JXGridState*, int) { return nullptr; }

TEST_F(GridKeysTest, AMissingRowThatCannotBeMadeStopsTheCommit)
{
    DoubleRows rows(3, 3);
    // A null row pointer is a row that does not exist yet; its cells show empty, and a commit
    // needs it made first.
    rows.rows[1] = nullptr;
    JXGridColumn col = double_column();
    col.validate = accept_counting;
    col.stored = count_stored;
    col.action = nullptr;
    for (bool with_callback : {false, true}) {
        SCOPED_TRACE(with_callback ? "createRow fails" : "no createRow");
        JXGridCreateInfo info = make_info(5, rows.rows.data(), 3, &col, 3);
        info.createRow = with_callback ? no_memory : nullptr;
        HWND g = grid(info, 500, 300);
        platform_clear_message_boxes();
        g_accepted = g_stored_calls = 0;
        JXGridSetCurrentCell(g, 1, 1);
        focus(g);
        EXPECT_EQ(edit_text(g), "");
        type_chars("8");
        press(VK_RETURN);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Out of memory trying to alloc array."});
        // The row must exist before the callbacks come into play, so neither validate nor stored
        // is called when it cannot be made.
        EXPECT_EQ(g_accepted, 0);
        EXPECT_EQ(g_stored_calls, 0);
        EXPECT_EQ(rows.rows[1], nullptr);
        // The text is still pending and cannot be stored, so even a direct move is turned down.
        EXPECT_EQ(JXGridSetCurrentCell(g, 0, 0), JXGRID_CANNOTSTORE);
        // Drops the pending text so that the window goes without another attempt to store it.
        press(VK_ESCAPE);
        DestroyWindow(g);
    }
}

// Outlives the grid, which keeps a pointer to the row, and has one double for each of the three
// columns.
std::vector<double> g_made_row(3, 0.0);
void* make_row(JXGridState* grid, int row)
{
    EXPECT_EQ(row, 1);
    // The callback reaches its data through the user value given as user1 in the create info.
    EXPECT_EQ(JXGridUser(grid, 1), &g_made_row);
    return g_made_row.data();
}

TEST_F(GridKeysTest, AMissingRowIsMadeByCreateRowAndShortRowsTakeNothing)
{
    DoubleRows rows(3, 3);
    rows.rows[1] = nullptr;
    // Row 2 has only two columns, so its cell in column 2 is shown by the grid but is not part of
    // the row.
    const int32_t counts[] = {3, 3, 2};
    JXGridColumn col = double_column();
    col.validate = accept_counting;
    JXGridCreateInfo info = make_info(5, rows.rows.data(), 3, &col, 3);
    info.rowColumnCounts = counts;
    info.createRow = make_row;
    info.user1 = &g_made_row;
    HWND g = grid(info, 500, 300);
    JXGridSetCurrentCell(g, 1, 2);
    focus(g);
    type_chars("8");
    press(VK_RETURN);
    // The new row goes into the caller's own array of row pointers.
    EXPECT_EQ(rows.rows[1], g_made_row.data());
    EXPECT_EQ(g_made_row[2], 8.0);
    // beyond the row's column count: nothing stored, nothing called
    g_accepted = 0;
    JXGridSetCurrentCell(g, 2, 2);
    forget_notices();
    type_chars("9");
    press(VK_RETURN);
    // Memory for this value exists here and still holds 2002; it is the column count that keeps
    // the 9 out.
    EXPECT_EQ(rows.at(2, 2), 2002.0);
    EXPECT_EQ(g_accepted, 0);
    EXPECT_EQ(count_notices(JXGRID_NOTICE_MODIFIED, 1), 0);
    EXPECT_TRUE(platform_message_boxes().empty());
}

}  // namespace
