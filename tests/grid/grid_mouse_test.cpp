// grid_mouse_test.cpp - the data grid from the mouse: clicks, a drag
// selection scrolled by the timer past the edge, column resizing (one
// column, and every column with Shift), the capture lost mid-way, hover
// cursors, the activation click and the right press.
#include "grid_test_util.h"

using namespace gridtest;

namespace {

struct GridMouseTest : GridFixture {};

void send_mouse(HWND g, UINT msg, POINT p, WPARAM keys = 0)
{
    platform_inject_mouse(g, msg, p.x, p.y, keys, PLATFORM_INJECT_SEND);
}

TEST_F(GridMouseTest, ADragSelectsAndTheTimerScrollsPastTheEdge)
{
    DoubleRows rows(1000, 1000);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 1000);
    JXGridState* s = state(g);
    focus(g);
    forget_notices();
    send_mouse(g, WM_LBUTTONDOWN, cell_centre(g, 1, 1), MK_LBUTTON);
    int r, c;
    current(g, &r, &c);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(GetCapture(), g);
    EXPECT_EQ(grid_mouse().mode, 1);
    // below the cell area: each tick scrolls a row in and takes it into the block
    POINT below = {cell_centre(g, 1, 2).x, s->cells.bottom + 5};
    send_mouse(g, WM_MOUSEMOVE, below, MK_LBUTTON);
    int first = s->firstRow;
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 5; i++) {
        platform_advance_clock(JXGRID_DRAG_PERIOD);
        widgettest::pump();
    }
    EXPECT_GE(s->firstRow, first + 5);
    JXGridBlock b;
    JXGridGetSelection(g, &b);
    EXPECT_EQ(b.firstRow, 1);
    EXPECT_EQ(b.firstColumn, 1);
    EXPECT_EQ(b.endRow, 2 + 6);   // a row more at the move and at each of the five ticks
    EXPECT_EQ(s->firstRow, first + 5);
    EXPECT_EQ(b.endColumn, 3);
    EXPECT_GT(count_notices(JXGRID_NOTICE_SELECTION, 1), 5);
    send_mouse(g, WM_LBUTTONUP, below);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(grid_mouse().mode, 0);
    // the timer is gone: time passing changes nothing
    JXGridBlock after = b;
    JXGridGetSelection(g, &after);
    int rows_then = s->firstRow;
    platform_advance_clock(100);
    widgettest::pump();
    EXPECT_EQ(s->firstRow, rows_then);
    current(g, &r, &c);
    EXPECT_EQ(r, 1);   // dragging moves the end, never the current cell
}

TEST_F(GridMouseTest, ColumnsResizeByTheirBorderAndAllOfThemWithShift)
{
    DoubleRows rows(20, 6);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 6, 5, 800, 400);
    JXGridState* s = state(g);
    focus(g);
    int border = grid_column_left(s, 1) + grid_column_pitch(s, 1) - 1;
    POINT on = {border, s->columnHeaders.bottom / 2};
    send_mouse(g, WM_MOUSEMOVE, on);
    EXPECT_EQ(grid_mouse().border, 1);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    widgettest::Surface before(g);
    send_mouse(g, WM_LBUTTONDOWN, on, MK_LBUTTON);
    EXPECT_EQ(grid_mouse().mode, 2);
    POINT to = {border + 4 * s->cw, on.y};
    send_mouse(g, WM_MOUSEMOVE, to, MK_LBUTTON);
    // the inverted line follows the mouse down the cell area
    widgettest::Surface mid(g);
    int y = s->cells.top + 3 * grid_row_pitch(s) + 2;
    EXPECT_EQ(mid.at(to.x, y), ~before.at(to.x, y) & 0xFFFFFFu);
    EXPECT_EQ(mid.at(border, y), before.at(border, y));
    send_mouse(g, WM_LBUTTONUP, to);
    EXPECT_EQ(grid_mouse().mode, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    int left = grid_column_left(s, 1);
    EXPECT_EQ(s->widths[1], (to.x - left) / s->cw);
    EXPECT_EQ(s->widths[0], 10);
    // with Shift every column takes the width
    border = grid_column_left(s, 0) + grid_column_pitch(s, 0) - 1;
    on = POINT{border, on.y};
    send_mouse(g, WM_MOUSEMOVE, on);
    send_mouse(g, WM_LBUTTONDOWN, on, MK_LBUTTON);
    to = POINT{grid_column_left(s, 0) + 3 * s->cw + 1, on.y};
    send_mouse(g, WM_MOUSEMOVE, to, MK_LBUTTON);
    send_mouse(g, WM_LBUTTONUP, to, MK_SHIFT);
    for (int w : s->widths)
        EXPECT_EQ(w, 3);
    // never narrower than one character
    on = POINT{grid_column_left(s, 2) + grid_column_pitch(s, 2) - 1, on.y};
    send_mouse(g, WM_MOUSEMOVE, on);
    send_mouse(g, WM_LBUTTONDOWN, on, MK_LBUTTON);
    send_mouse(g, WM_LBUTTONUP, POINT{0, on.y});
    EXPECT_EQ(s->widths[2], 1);
}

TEST_F(GridMouseTest, LosingTheCaptureEndsADragOrAResize)
{
    DoubleRows rows(50, 6);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 6, 5, 600, 300);
    JXGridState* s = state(g);
    focus(g);
    // a resize: its line is erased and its context let go
    widgettest::Surface clean(g);
    POINT on = {grid_column_left(s, 0) + grid_column_pitch(s, 0) - 1, s->columnHeaders.bottom / 2};
    send_mouse(g, WM_MOUSEMOVE, on);
    send_mouse(g, WM_LBUTTONDOWN, on, MK_LBUTTON);
    send_mouse(g, WM_MOUSEMOVE, POINT{on.x + 30, on.y}, MK_LBUTTON);
    ASSERT_EQ(grid_mouse().mode, 2);
    ASSERT_TRUE(grid_mouse().lineDC);
    SetCapture(parent_wnd);
    EXPECT_EQ(grid_mouse().mode, 0);
    EXPECT_EQ(grid_mouse().lineDC, nullptr);
    EXPECT_EQ(grid_mouse().lineX, -1);
    ReleaseCapture();
    widgettest::Surface after(g);
    EXPECT_EQ(after.px, clean.px);
    EXPECT_EQ(s->widths[0], 10);
    // a drag: its timer killed
    send_mouse(g, WM_LBUTTONDOWN, cell_centre(g, 2, 2), MK_LBUTTON);
    ASSERT_EQ(grid_mouse().mode, 1);
    send_mouse(g, WM_MOUSEMOVE, POINT{cell_centre(g, 2, 2).x, s->cells.bottom + 3}, MK_LBUTTON);
    SetCapture(parent_wnd);
    ReleaseCapture();
    EXPECT_EQ(grid_mouse().mode, 0);
    int first = s->firstRow;
    platform_advance_clock(200);
    widgettest::pump();
    EXPECT_EQ(s->firstRow, first);
}

TEST_F(GridMouseTest, ClicksHoverAndActivation)
{
    DoubleRows rows(8, 8);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 8, 5, 700, 300);
    JXGridState* s = state(g);
    // unfocused: the arrow; the activating press focuses and is eaten
    send_mouse(g, WM_MOUSEMOVE, cell_centre(g, 2, 2));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessageA(g, WM_MOUSEACTIVATE, (WPARAM)parent_wnd, 0), MA_ACTIVATEANDEAT);
    EXPECT_EQ(GetFocus(), s->edit);
    send_mouse(g, WM_MOUSEMOVE, cell_centre(g, 2, 2));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_CROSS));
    forget_notices();
    widgettest::click(g, cell_centre(g, 3, 4).x, cell_centre(g, 3, 4).y);
    int r, c;
    current(g, &r, &c);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(count_notices(JXGRID_NOTICE_SELECTION, 0), 1);
    // presses on headers and beyond the last row do nothing
    widgettest::click(g, cell_centre(g, 0, 1).x, s->columnHeaders.bottom / 2);
    widgettest::click(g, s->rowHeaders.right / 2, cell_centre(g, 5, 0).y);
    widgettest::click(g, cell_centre(g, 0, 1).x, grid_row_top(s, 8) + 5);
    current(g, &r, &c);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c, 4);
    // a click on the edit goes to the grid outside edit mode; a double click starts editing
    POINT e = {5, 5};
    platform_inject_mouse(s->edit, WM_LBUTTONDOWN, e.x, e.y, 0);
    platform_inject_mouse(s->edit, WM_LBUTTONUP, e.x, e.y, 0);
    platform_inject_mouse(s->edit, WM_LBUTTONDOWN, e.x, e.y, 0);
    platform_inject_mouse(s->edit, WM_LBUTTONUP, e.x, e.y, 0);
    widgettest::pump();
    EXPECT_TRUE(JXGridIsEditing(g));
    // in edit mode arrows move the caret, not the cell
    press(VK_LEFT);
    current(g, &r, &c);
    EXPECT_EQ(c, 4);
    // a right press in edit mode commits (Enter) and edit mode ends
    platform_inject_mouse(s->edit, WM_RBUTTONDOWN, e.x, e.y, 0);
    widgettest::pump();
    EXPECT_FALSE(JXGridIsEditing(g));
}

}  // namespace
