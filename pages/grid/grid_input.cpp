// grid_input.cpp - the data grid's keyboard and mouse: navigation and
// selection keys, clicks, dragging a selection, resizing a column, and the
// in-place edit's and the corner's own window procedures.
//
// Shift and Ctrl are read at each key and click (GetKeyState), never kept.
// A drag or resize owns the capture; losing it, by release or otherwise,
// ends the interaction in one place (grid_end_mouse): timer killed, line
// erased, context released, mode 0. Outside edit mode the edit takes only
// typed characters; keys and clicks go to the grid.
#include "grid_p.h"

#include <algorithm>

namespace {

// GetKeyState sets the high bit of its SHORT while a key is down, so a held key reads as negative;
// the toggle bit at the low end has no influence.
bool key_held(int vk) { return GetKeyState(vk) < 0; }

// A mouse point of the edit in the grid's coordinates.
LPARAM to_grid(HWND edit, HWND grid, LPARAM lp)
{
    // The SHORT casts keep the sign. With the capture held the mouse can be left of or above the
    // window, and -5 would otherwise read as 65531.
    POINT p = {(SHORT)LOWORD(lp), (SHORT)HIWORD(lp)};
    ClientToScreen(edit, &p);
    ScreenToClient(grid, &p);
    return MAKELPARAM(p.x, p.y);
}

bool skipped(const JXGridState* g, int column)
{
    return (grid_column(g, column).flags & JXGRID_SKIP) != 0;
}

// Tests from itself first, then walks by step, which must not be 0. The result is -1 when the walk
// leaves the columns without a hit.
int first_unskipped(const JXGridState* g, int from, int step)
{
    for (int c = from; c >= 0 && c < g->columnCount; c += step)
        if (!skipped(g, c))
            return c;
    return -1;
}

// At least 1, so the page keys still move in a grid too low to show one full row.
int page_rows(const JXGridState* g) { return std::max(1, grid_visible_rows(g)); }

// Shift with a moving key: the selection's end moves, the current cell stays.
bool extend(JXGridState* g, UINT vk, bool ctrl)
{
    // Starts from the selection's end, not from the current cell, so repeated presses keep growing
    // or shrinking the same block.
    int r = g->endRow, c = g->endColumn;
    switch (vk) {
    case VK_UP: r--; break;
    case VK_DOWN: r++; break;
    case VK_PRIOR: r -= page_rows(g); break;
    case VK_NEXT: r += page_rows(g); break;
    case VK_LEFT: c--; break;
    case VK_RIGHT: c++; break;
    case VK_HOME:
        c = 0;
        if (ctrl)
            r = 0;
        break;
    case VK_END:
        c = g->columnCount - 1;
        if (ctrl)
            r = g->rowCount - 1;
        break;
    // False hands the key back to grid_key_down, which then treats it as an ordinary key; this is
    // how Shift+Tab gets through.
    default: return false;
    }
    // Needs at least one row, as std::clamp is undefined when the upper bound is below the lower;
    // grid_key_down leaves early on an empty grid.
    r = std::clamp(r, 0, g->rowCount - 1);
    c = std::clamp(c, 0, g->columnCount - 1);
    // the end scrolls into view by the change
    if (r < g->firstRow)
        grid_scroll_rows(g, r);
    else if (r >= g->firstRow + page_rows(g))
        grid_scroll_rows(g, r - page_rows(g) + 1);
    // Scrolls just far enough to make c the last full column: with first column 2, three visible
    // and c = 5, the new first column is 2 + (5 - 5 + 1) = 3.
    if (c < g->firstColumn)
        grid_scroll_columns(g, c);
    else if (c >= g->firstColumn + std::max(1, grid_visible_columns(g)))
        grid_scroll_columns(g, g->firstColumn + (c - (g->firstColumn + grid_visible_columns(g)) + 1));
    grid_set_end(g, r, c);
    UpdateWindow(g->wnd);
    return true;
}

// Moves the current cell and drops any larger selection. The pending edit is committed first; if
// the commit or the move is refused, the selection stays as it was.
void go_to(JXGridState* g, int row, int column)
{
    if (grid_commit(g) != JXGRID_OK)
        return;
    // A copy, because the block changes below and grid_selection_changed compares the old one with
    // the new.
    JXGridBlock old = g->block;
    grid_scroll_into_view(g, row, column);
    if (grid_move(g, row, column) != JXGRID_OK)
        return;
    grid_reset_selection(g);
    grid_selection_changed(g, old);
}

// Choice columns never enter edit mode. In the others the caret goes behind the last character
// with nothing selected, and grid_edit_proc then leaves all keys but Return and Escape to the
// edit.
void edit_mode_on(JXGridState* g)
{
    if (grid_column(g, g->column).type == JXGRID_CHOICE)
        return;
    g->editMode = true;
    int len = GetWindowTextLengthA(g->edit);
    SendMessageA(g->edit, EM_SETSEL, (WPARAM)len, len);
}

// The resize line: one inverted pixel column from the headers' top to the
// cell area's bottom; drawn twice it is gone.
void invert_line(JXGridState* g, int x)
{
    GridMouse& m = grid_mouse();
    if (!m.lineDC)
        return;
    RECT rc = {x, g->columnHeaders.top, x + 1, g->cells.bottom};
    InvertRect(m.lineDC, &rc);
}

// Erases the line at its recorded x before drawing the new one, so at most one is on screen; a
// negative x only erases.
void move_line(JXGridState* g, int x)
{
    GridMouse& m = grid_mouse();
    if (m.lineX >= 0)
        invert_line(g, m.lineX);
    m.lineX = x;
    if (x >= 0)
        invert_line(g, x);
}

// Runs on mouse moves and on timer ticks alike, so the selection goes on scrolling and growing
// while the mouse rests outside the cells.
void drag_step(JXGridState* g)
{
    GridMouse& m = grid_mouse();
    POINT p = m.last;
    const RECT& cells = g->cells;
    int r = grid_row_at(g, std::max<int>(p.y, cells.top));
    int c = grid_column_at(g, std::max<int>(p.x, cells.left));
    bool inside = PtInRect(&cells, p);
    // A tick or move that stays on the same end cell changes nothing and costs no repaint.
    if (inside && r == g->endRow && c == g->endColumn)
        return;
    if (p.x < cells.left) {
        grid_scroll_columns(g, g->firstColumn - 1);
        c = g->block.firstColumn - 1;
    } else if (p.x >= cells.right) {
        grid_scroll_columns(g, g->firstColumn + 1);
        // The block's end is exclusive, so it already names the next column: a block of columns 2
        // to 4 has endColumn 5, and 5 becomes the new end. Leftwards, one has to be subtracted.
        c = g->block.endColumn;
    }
    if (p.y < cells.top) {
        grid_scroll_rows(g, g->firstRow - 1);
        r = g->block.firstRow - 1;
    } else if (p.y >= cells.bottom) {
        grid_scroll_rows(g, g->firstRow + 1);
        r = g->block.endRow;
    }
    grid_set_end(g, r, c);
    UpdateWindow(g->wnd);
}

void left_press(JXGridState* g, POINT p)
{
    GridMouse& m = grid_mouse();
    if (g->rowCount == 0)
        return;
    // The border was found by the last idle WM_MOUSEMOVE; a press on it starts a resize instead of
    // a selection.
    if (m.border >= 0 && PtInRect(&g->columnHeaders, p)) {
        m.mode = 2;
        m.owner = g;
        m.resizing = m.border;
        SetCapture(g->wnd);
        m.lineDC = GetDC(g->wnd);
        // The line starts on the column's grid line, the last pixel of its pitch.
        move_line(g, grid_column_left(g, m.resizing) + grid_column_pitch(g, m.resizing) - 1);
        return;
    }
    // The area right of the last column or below the last row holds no cells, so a press there
    // does nothing.
    if (!PtInRect(&g->cells, p) || p.x >= grid_last_column_right(g) ||
        p.y >= grid_row_top(g, g->rowCount))
        return;
    int r = grid_row_at(g, p.y), c = grid_column_at(g, p.x);
    JXGridBlock old = g->block;
    // A skipped column or a refused move resets the selection but starts no drag, so neither timer
    // nor capture is taken.
    if (skipped(g, c) || grid_move(g, r, c) != JXGRID_OK) {
        grid_reset_selection(g);
        grid_selection_changed(g, old);
        return;
    }
    grid_reset_selection(g);
    grid_selection_changed(g, old);
    m.mode = 1;
    m.owner = g;
    m.last = p;
    SetCapture(g->wnd);
    SetTimer(g->wnd, JXGRID_DRAG_TIMER, JXGRID_DRAG_PERIOD, nullptr);
}

void finish_resize(JXGridState* g, POINT p)
{
    GridMouse& m = grid_mouse();
    // Read before grid_end_mouse, which sets resizing back to -1.
    int column = m.resizing;
    int left = grid_column_left(g, column);
    // Pixels become whole characters, rounded down and never below 1: with cw 8 and left 100, a
    // release at 187 gives 87 / 8 = 10.
    int width = std::max(1, (int)(std::min<int>(p.x, g->cells.right) - left) / g->cw);
    // With Shift held at the release, every column gets the new width.
    bool all = key_held(VK_SHIFT);
    // Must come before grid_layout: the line is erased by inverting the same pixels again, and its
    // height is taken from the current layout.
    grid_end_mouse(g);
    if (column < 0 || column >= g->columnCount)
        return;
    if (all)
        std::fill(g->widths.begin(), g->widths.end(), width);
    else
        g->widths[(size_t)column] = width;
    grid_layout(g);
    InvalidateRect(g->wnd, nullptr, FALSE);
    grid_move(g, g->row, g->column);
    UpdateWindow(g->wnd);
}

}  // namespace

// Does nothing for a grid that does not own the interaction, so it can be called for any grid
// without disturbing another's drag.
void grid_end_mouse(JXGridState* g)
{
    GridMouse& m = grid_mouse();
    if (m.owner != g)
        return;
    int mode = m.mode;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once; that handler then finds no owner and does not come back here.
    m.mode = 0;
    m.owner = nullptr;
    if (mode == 1)
        KillTimer(g->wnd, JXGRID_DRAG_TIMER);
    if (mode == 2) {
        // The erase needs lineDC, so it precedes the release of the context.
        move_line(g, -1);
        if (m.lineDC)
            ReleaseDC(g->wnd, m.lineDC);
        m.lineDC = nullptr;
        m.resizing = -1;
    }
    // When another window has already taken the capture, it is left alone.
    if (GetCapture() == g->wnd)
        ReleaseCapture();
}

void grid_set_hover_cursor(JXGridState* g)
{
    GridMouse& m = grid_mouse();
    bool focused = m.focused == g;
    // A grid without the focus shows the arrow even over a column border.
    LPCSTR name = !focused ? IDC_ARROW : m.border >= 0 ? IDC_SIZEWE : IDC_CROSS;
    SetCursor(LoadCursorA(nullptr, name));
}

void grid_key_down(JXGridState* g, UINT vk)
{
    if (g->rowCount == 0)
        return;
    bool shift = key_held(VK_SHIFT), ctrl = key_held(VK_CONTROL);
    if (vk == VK_F3 && !shift && !ctrl) {
        edit_mode_on(g);
        return;
    }
    if (vk == VK_F4 && !shift && !ctrl) {
        grid_column_action(g);
        return;
    }
    // Shift with a moving key ends here; any other key goes on as if Shift were only a modifier.
    if (shift && extend(g, vk, ctrl))
        return;
    if (vk != VK_TAB && vk != VK_ESCAPE)
        grid_scroll_into_view(g, g->row, g->column);
    if (vk == VK_RETURN) {
        grid_move(g, g->row, g->column);
        return;
    }
    if (vk == VK_ESCAPE) {
        grid_load_edit(g);
        grid_move(g, g->row, g->column);
        grid_scroll_into_view(g, g->row, g->column);
        return;
    }
    // a row step and a column step, or a jump to a column
    int a = 0, b = 0, to_column = -1, to_row = -1;
    switch (vk) {
    case VK_TAB: b = shift ? -1 : 1; break;
    case VK_UP: a = -1; break;
    case VK_DOWN: a = 1; break;
    case VK_PRIOR: a = -page_rows(g); break;
    case VK_NEXT: a = page_rows(g); break;
    case VK_LEFT: b = -1; break;
    case VK_RIGHT: b = 1; break;
    case VK_HOME:
        to_column = 0;
        if (ctrl)
            to_row = 0;
        break;
    // Ctrl+End goes to the first column of the last row, whereas Shift+Ctrl+End in extend reaches
    // the last column.
    case VK_END:
        to_column = g->columnCount - 1;
        if (ctrl) {
            to_row = g->rowCount - 1;
            to_column = 0;
        }
        break;
    default: return;
    }
    // Steps stop at the edges: Page Up by 10 from row 3 gives -7, clamped to 0. Tab likewise stays
    // in its row and does not wrap.
    int row = std::clamp(to_row >= 0 ? to_row : g->row + a, 0, g->rowCount - 1);
    int column = to_column >= 0 ? to_column : std::clamp(g->column + b, 0, g->columnCount - 1);
    const JXGridBlock& sel = g->block;
    bool single = sel.endRow - sel.firstRow == 1 && sel.endColumn - sel.firstColumn == 1;
    // Nothing to do when the target is the current cell, unless a larger block is selected: Up in
    // row 0 still goes on, so that go_to reduces the selection.
    if (row == g->row && column == g->column && single && !skipped(g, column))
        return;
    if (skipped(g, column)) {
        if (to_column >= 0) {
            // a jump takes the nearest column navigation keeps
            bool from_right = vk == VK_END && !ctrl;
            column = first_unskipped(g, column, from_right ? -1 : 1);
        } else if (b != 0) {
            // Continues in the direction of the step; with no column left that way the key has no
            // effect.
            column = first_unskipped(g, column, b);
        } else {
            column = -1;   // a column that is skipped throughout
        }
        if (column < 0)
            return;
    }
    go_to(g, row, column);
}

// Returns true when the message is dealt with here. The point p means something only for messages
// that carry a position; the timer and capture cases do not read it.
bool grid_mouse_message(JXGridState* g, UINT msg, WPARAM, LPARAM lp)
{
    GridMouse& m = grid_mouse();
    POINT p = {(SHORT)LOWORD(lp), (SHORT)HIWORD(lp)};
    switch (msg) {
    case WM_MOUSEACTIVATE:
        if (GetFocus() == g->edit)
            return false;
        // The focus change runs grid_edit_proc's WM_SETFOCUS before returning, so the cursor call
        // below already sees this grid as focused.
        SetFocus(g->edit);
        grid_place_edit(g);
        grid_set_hover_cursor(g);
        return true;
    case WM_MOUSEMOVE:
        // The border is looked up only while idle, so it stays fixed during a drag or resize.
        if (m.mode == 0) {
            m.border = -1;
            if (PtInRect(&g->columnHeaders, p)) {
                int x = g->cells.left;
                for (int i = g->firstColumn; i < g->columnCount && x < g->cells.right; i++) {
                    x += grid_column_pitch(g, i);
                    // x - 1 is the column's grid line, and half a character either side counts as
                    // a hit: with cw 8 and the line at 134, positions 130 to 138.
                    if (std::abs(p.x - (x - 1)) <= g->cw / 2) {
                        m.border = i;
                        break;
                    }
                }
            }
            grid_set_hover_cursor(g);
        } else if (m.owner == g && m.mode == 1) {
            m.last = p;
            drag_step(g);
        } else if (m.owner == g && m.mode == 2) {
            move_line(g, std::clamp<int>(p.x, g->cells.left, g->cells.right - 1));
        }
        return true;
    case WM_TIMER:
        // KillTimer does not remove a tick already in the queue, so a late one is ignored here.
        if (m.owner == g && m.mode == 1)
            drag_step(g);
        return true;
    case WM_LBUTTONDOWN:
        if (m.mode != 0)
            return true;
        // a click gives the grid the focus (this layer sends no activation message)
        if (GetFocus() != g->edit)
            SetFocus(g->edit);
        left_press(g, p);
        return true;
    case WM_LBUTTONUP:
        if (m.owner == g && m.mode == 2)
            finish_resize(g, p);
        else if (m.owner == g && m.mode == 1)
            grid_end_mouse(g);
        return true;
    case WM_LBUTTONDBLCLK:
        if (g->rowCount > 0)
            edit_mode_on(g);
        return true;
    case WM_RBUTTONDOWN: {
        if (m.mode != 0 || g->rowCount == 0)
            return true;
        if (GetFocus() != g->edit)
            SetFocus(g->edit);
        // Selects the cell as a left press would; the drag that this starts is ended at once.
        left_press(g, p);
        if (m.owner == g && m.mode == 1)
            grid_end_mouse(g);
        RECT er;
        GetWindowRect(g->edit, &er);
        POINT s = p;
        ClientToScreen(g->wnd, &s);
        // The column's action runs only if the click lies on the visible edit, compared in screen
        // coordinates as GetWindowRect delivers them.
        if (IsWindowVisible(g->edit) && PtInRect(&er, s))
            grid_column_action(g);
        return true;
    }
    case WM_CAPTURECHANGED:
        // lp is the window gaining the capture; the grid taking it again itself is no loss.
        if (m.owner == g && (m.mode == 1 || m.mode == 2) && (HWND)lp != g->wnd)
            grid_end_mouse(g);
        return true;
    }
    return false;
}

LRESULT CALLBACK grid_edit_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    GridMouse& m = grid_mouse();
    HWND grid_wnd = GetParent(wnd);
    JXGridState* g = grid_state(grid_wnd);
    WNDPROC base = m.editProc;
    // Without a grid record or a saved class procedure the message gets plain default handling.
    if (!g || !base)
        return base ? CallWindowProcA(base, wnd, msg, wp, lp) : DefWindowProcA(wnd, msg, wp, lp);
    bool choice = g->rowCount > 0 && grid_column(g, g->column).type == JXGRID_CHOICE;
    switch (msg) {
    case WM_SETFOCUS: {
        LRESULT r = CallWindowProcA(base, wnd, msg, wp, lp);
        m.focused = g;
        const JXGridBlock& b = g->block;
        // Only a block of several cells needs the full repaint. The product is 64-bit, since
        // 100000 rows by 30000 columns would overflow an int.
        if ((b.endRow - b.firstRow) * (long long)(b.endColumn - b.firstColumn) > 1)
            InvalidateRect(grid_wnd, nullptr, FALSE);
        UpdateWindow(grid_wnd);
        grid_draw_frame(g);
        grid_place_edit(g);
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = CallWindowProcA(base, wnd, msg, wp, lp);
        if (m.focused == g)
            m.focused = nullptr;
        const JXGridBlock& b = g->block;
        if ((b.endRow - b.firstRow) * (long long)(b.endColumn - b.firstColumn) > 1)
            InvalidateRect(grid_wnd, nullptr, FALSE);
        grid_draw_frame(g);
        return r;
    }
    case WM_SETCURSOR:
        if (g->editMode)
            break;
        // TRUE stops the edit from setting its own text cursor, so the one chosen by the grid
        // remains.
        return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (g->editMode && wp != VK_RETURN && wp != VK_ESCAPE) {
            LRESULT r = CallWindowProcA(base, wnd, msg, wp, lp);
            // The edit notifies its parent while handling a key, and the grid may be gone
            // afterwards along with its record; hence the test before g is used again.
            if (IsWindow(grid_wnd))
                grid_draw_frame(g);
            return r;
        }
        return SendMessageA(grid_wnd, msg, wp, lp);
    case WM_CHAR:
        // Tab, Return and Escape were handled as key presses; their characters must not reach the
        // edit as text.
        if (wp == '\t' || wp == '\r' || wp == 0x1B)
            return 0;
        if (choice && !g->editMode)
            return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        if (g->editMode)
            break;
        // Outside edit mode the edit merely covers the current cell, so its clicks are passed on
        // in grid coordinates and can start a drag.
        return SendMessageA(grid_wnd, msg, wp, to_grid(wnd, grid_wnd, lp));
    case WM_RBUTTONDOWN:
        if (g->editMode) {
            // In edit mode a right click acts as the Return key.
            SendMessageA(grid_wnd, WM_KEYDOWN, VK_RETURN, 0);
            return 0;
        }
        if (choice)
            return SendMessageA(grid_wnd, msg, wp, to_grid(wnd, grid_wnd, lp));
        break;
    }
    return CallWindowProcA(base, wnd, msg, wp, lp);
}

LRESULT CALLBACK grid_corner_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(wnd, &ps)) {
            RECT rc;
            GetClientRect(wnd, &rc);
            FillRect(dc, &rc, GetSysColorBrush(COLOR_SCROLLBAR));
            EndPaint(wnd, &ps);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased; WM_PAINT fills the whole area, and a separate erase
        // would only flicker.
        return 1;
    case WM_MOVE:
    case WM_SIZE:
        InvalidateRect(wnd, nullptr, FALSE);
        break;
    }
    WNDPROC base = grid_mouse().staticProc;
    return base ? CallWindowProcA(base, wnd, msg, wp, lp) : DefWindowProcA(wnd, msg, wp, lp);
}
