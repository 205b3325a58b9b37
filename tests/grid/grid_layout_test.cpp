// grid_layout_test.cpp - the data grid's creation and layout: bars shown
// or hidden by the grid's extent, header heights, the row-header width
// with its prefix, column counts, rows without all their columns, a grid
// without rows, and descriptors that are refused.
#include "grid_test_util.h"

#include <cmath>

using namespace gridtest;

namespace {

struct GridLayoutTest : GridFixture {};

TEST_F(GridLayoutTest, BarsFollowTheExtentAndAllFittingKeepsTheFirstCellAtZero)
{
    struct Case {
        const char* name;
        int w, h, rows, columns, header_lines;
        bool vbar, hbar;
    };
    const Case cases[] = {
        {"small fits", 400, 300, 3, 3, 1, false, false},
        {"many rows", 400, 300, 100, 2, 1, true, false},
        {"many columns", 400, 300, 3, 50, 1, false, true},
        {"both", 800, 600, 1000, 1000, 1, true, true},
        {"no header", 400, 300, 3, 3, 0, false, false},
        {"two header lines", 400, 300, 3, 3, 2, false, false},
        {"rows fit until a horizontal bar comes", 300, -1, 5, 20, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleRows rows(c.rows, c.columns);
        JXGridColumn col = double_column();
        col.header = c.header_lines ? "Y" : "";
        col.header2 = c.header_lines == 2 ? "second" : nullptr;
        int h = c.h;
        if (h < 0) {
            // five pixels more than the rows and the header take
            HWND probe = uniform(rows, &col, c.columns, 5, c.w, 400);
            h = (state(probe)->rh + 5) * (c.rows + 1) + 5;
            DestroyWindow(probe);
        }
        HWND g = uniform(rows, &col, c.columns, 5, c.w, h);
        ASSERT_TRUE(g);
        JXGridState* s = state(g);
        EXPECT_EQ(IsWindowVisible(s->vbar) != 0, c.vbar);
        EXPECT_EQ(IsWindowVisible(s->hbar) != 0, c.hbar);
        EXPECT_EQ(IsWindowVisible(s->corner) != 0, c.vbar && c.hbar);
        EXPECT_EQ(s->vbarWidth, c.vbar ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        EXPECT_EQ(s->hbarHeight, c.hbar ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        int want_header = c.header_lines == 2   ? (s->rh - s->descent) * 2 + 10
                          : c.header_lines == 1 ? s->rh + 5
                                                : 0;
        EXPECT_EQ(s->headerLines, c.header_lines);
        EXPECT_EQ(s->cells.top, want_header);
        if (!c.vbar) {
            EXPECT_EQ(s->maxFirstRow, 0);
            EXPECT_EQ(s->firstRow, 0);
        }
        if (!c.hbar) {
            EXPECT_EQ(s->maxFirstColumn, 0);
            EXPECT_EQ(s->firstColumn, 0);
        }
        // a bar's range covers every row (column); scrolling to its end shows the last one whole
        if (c.vbar) {
            grid_scroll_rows(s, s->maxFirstRow);
            EXPECT_LE(grid_row_top(s, c.rows - 1) + grid_row_pitch(s), s->cells.bottom);
        }
        if (c.hbar) {
            grid_scroll_columns(s, s->maxFirstColumn);
            EXPECT_LE(grid_column_left(s, c.columns - 1) + grid_column_pitch(s, c.columns - 1),
                      s->cells.right);
        }
        DestroyWindow(g);
    }
}

TEST_F(GridLayoutTest, RowHeadersAreAsWideAsTheirPrefixAndTheLastColumnStaysReachable)
{
    // one row of deltas headed "Row Delta": just too wide with the prefix,
    // though an estimate without it would fit
    DoubleRows rows(1, 9);
    JXGridColumn col = double_column(8);
    col.prefix = "Row Delta";
    col.header = " ";
    HWND probe = uniform(rows, &col, 9, 4, 400, 200);
    ASSERT_TRUE(probe);
    JXGridState* p = state(probe);
    int cw = p->cw;
    int pitches = 9 * (8 * cw + 5);
    int header_w = ((int)strlen("Row Delta") + 1 + 2) * cw + 5;
    EXPECT_EQ(p->rowHeaders.right, header_w);
    DestroyWindow(probe);
    int width = header_w + pitches - cw;   // short of the real extent by less than a column
    HWND g = uniform(rows, &col, 9, 4, width, 200);
    JXGridState* s = state(g);
    ASSERT_TRUE(IsWindowVisible(s->hbar));
    grid_scroll_columns(s, s->maxFirstColumn);
    EXPECT_LE(grid_column_left(s, 8) + grid_column_pitch(s, 8), s->cells.right);
}

TEST_F(GridLayoutTest, AColumnCountOfZeroGivesOneColumnAndShortRowsShowGreyCells)
{
    DoubleRows rows(3, 3);
    JXGridColumn col = double_column();
    HWND one = uniform(rows, &col, 0);
    ASSERT_TRUE(one);
    EXPECT_EQ(state(one)->columnCount, 1);
    DestroyWindow(one);

    const int32_t counts[] = {3, 2, 3};
    JXGridCreateInfo info = make_info(5, rows.rows.data(), 3, &col, 3);
    info.rowColumnCounts = counts;
    HWND g = grid(info, 500, 300);
    ASSERT_TRUE(g);
    widgettest::Surface s(g);
    POINT beyond = cell_centre(g, 1, 2), inside = cell_centre(g, 1, 1);
    EXPECT_EQ(s.at(beyond.x, beyond.y), 0x808080u);
    EXPECT_EQ(s.at(inside.x + 30, inside.y), 0xFFFFFFu);
    EXPECT_EQ(grid_format_cell(state(g), 1, 2), "");
    EXPECT_EQ(grid_format_cell(state(g), 1, 1), "1001");
}

TEST_F(GridLayoutTest, UnusableDescriptorsAreRefused)
{
    DoubleRows rows(2, 2);
    JXGridColumn good = double_column();
    struct Case {
        const char* name;
        void (*spoil)(JXGridCreateInfo& info, JXGridColumn& c);
    };
    const Case cases[] = {
        {"no descriptors", [](JXGridCreateInfo& i, JXGridColumn&) { i.columns = nullptr; }},
        {"record layout without descriptors",
         [](JXGridCreateInfo& i, JXGridColumn&) { i.layout = 1; i.columns = nullptr; }},
        {"negative rows", [](JXGridCreateInfo& i, JXGridColumn&) { i.rowCount = -1; }},
        {"rows missing", [](JXGridCreateInfo& i, JXGridColumn&) { i.rows = nullptr; }},
        {"type 10", [](JXGridCreateInfo&, JXGridColumn& c) { c.type = 10; }},
        {"no format", [](JXGridCreateInfo&, JXGridColumn& c) { c.format = nullptr; }},
        {"two conversions", [](JXGridCreateInfo&, JXGridColumn& c) { c.format = "%g %g"; }},
        {"string conversion", [](JXGridCreateInfo&, JXGridColumn& c) { c.format = "%s"; }},
        {"integer conversion for a double", [](JXGridCreateInfo&, JXGridColumn& c) { c.format = "%d"; }},
        {"long double", [](JXGridCreateInfo&, JXGridColumn& c) { c.format = "%Lg"; }},
        {"star width", [](JXGridCreateInfo&, JXGridColumn& c) { c.format = "%*g"; }},
        {"text without capacity",
         [](JXGridCreateInfo&, JXGridColumn& c) { c.type = JXGRID_TEXT; c.capacity = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JXGridColumn col = good;
        JXGridCreateInfo info = make_info(5, rows.rows.data(), 2, &col, 2);
        c.spoil(info, col);
        EXPECT_EQ(grid(info), nullptr);
    }
    // formats that are one conversion of their type
    struct Fine {
        int         type;
        const char* format;
    };
    const Fine fine[] = {
        {JXGRID_DOUBLE, "%.14lg"}, {JXGRID_FLOAT, "v=%8.3f%%"}, {JXGRID_INT32, "%ld"},
        {JXGRID_INT16, "%hd"},     {JXGRID_UINT32, "%08X"},     {JXGRID_UINT16, "%u"},
    };
    for (const Fine& f : fine) {
        SCOPED_TRACE(f.format);
        JXGridColumn col = good;
        col.type = f.type;
        col.format = f.format;
        EXPECT_TRUE(grid_check_column(col));
    }
}

TEST_F(GridLayoutTest, AGridWithoutRowsHasNoCurrentCellAndIgnoresInput)
{
    JXGridColumn col = double_column();
    JXGridCreateInfo info = make_info(5, nullptr, 0, &col, 3);
    HWND g = grid(info, 400, 300);
    ASSERT_TRUE(g);
    JXGridState* s = state(g);
    EXPECT_EQ(s->digits, 0);
    EXPECT_FALSE(IsWindowVisible(s->edit));
    focus(g);
    forget_notices();
    press(VK_DOWN);
    press(VK_END, VK_CONTROL);
    type_chars("5");
    press(VK_RETURN);
    widgettest::click(g, 100, 100);
    press(VK_F4);
    EXPECT_EQ(JXGridSetCurrentCell(g, 0, 0), JXGRID_OUTSIDE);
    EXPECT_EQ(count_notices(JXGRID_NOTICE_MODIFIED, 1), 0);
    EXPECT_TRUE(platform_message_boxes().empty());
    EXPECT_STREQ(JXGridFillDown(g), "Origin row for Fill is empty.");
    widgettest::Surface pic(g);   // paints without a cell to frame
}

TEST_F(GridLayoutTest, CreationSendsTheModifiedNoticeAndDestructionForgetsTheFocusedGrid)
{
    DoubleRows rows(3, 3);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 3);
    ASSERT_TRUE(g);
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices()[0].msg, (UINT)JXGRID_NOTICE_MODIFIED);
    EXPECT_EQ(notices()[0].wp, 0u);
    focus(g);
    EXPECT_EQ(grid_mouse().focused, state(g));
    DestroyWindow(g);
    EXPECT_EQ(grid_mouse().focused, nullptr);
    // another grid works as if the first had never been
    HWND h = uniform(rows, &col, 3);
    focus(h);
    press(VK_DOWN);
    int r = -1, c = -1;
    current(h, &r, &c);
    EXPECT_EQ(r, 1);
}

}  // namespace
