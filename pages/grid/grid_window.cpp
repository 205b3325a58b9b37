// grid_window.cpp - the data grid's window: its classes, creation and
// destruction, geometry, the layout on each size, scrolling and the
// notices to the parent.
//
// The layout decides the bars from the real extent of the grid (the row
// headers as wide as their longest text), so every column and row can be
// scrolled to. Scrolling moves the pixels already drawn and invalidates
// only the strip that came into view; everything visible is painted from
// the caller's rows on demand (grid_paint.cpp).
#include "grid_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

const char kGridClass[] = "JXGrid";
const char kPopupClass[] = "JXPopup";

struct BuiltInText {
    int         id;
    const char* text;
};
// What the grid says when its module has no text of its own.
const BuiltInText kTexts[] = {
    {JXGRID_CAPTION, "Error"},
    {JXGRID_NOMEMORY, "Out of memory trying to alloc array."},
    {JXGRID_BADFLOAT, "Bad floating point format."},
    {JXGRID_BADINT, "Invalid number."},
    {JXGRID_READONLYTEXT, "This field cannot be modified."},
    {JXGRID_FILLEMPTY, "Origin row for Fill is empty."},
};

int text_length(const char* s) { return s ? (int)strlen(s) : 0; }

bool nonempty(const char* s) { return s && *s; }

// A failed GetDC or GetTextMetricsA leaves cw, rh and descent as they were. The floor of 1 keeps
// both cell measures positive, and with them the pitches that other methods divide by.
void read_font(JXGridState* g)
{
    HDC dc = GetDC(g->wnd);
    if (!dc)
        return;
    TEXTMETRICA tm = {};
    if (GetTextMetricsA(dc, &tm)) {
        g->cw = std::max<int>(1, tm.tmAveCharWidth);
        g->rh = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
        g->descent = tm.tmDescent;
    }
    ReleaseDC(g->wnd, dc);
}

// Runs inside WM_CREATE, so g->wnd must already be set. On false the children already made are
// left to go down with the parent window, because WM_CREATE then returns -1.
bool make_children(JXGridState* g, HINSTANCE instance)
{
    GridMouse& m = grid_mouse();
    DWORD child = WS_CHILD;
    g->vbar = CreateWindowExA(0, "SCROLLBAR", "", child | SBS_VERT, 0, 0, 0, 0, g->wnd, nullptr,
                              instance, nullptr);
    g->hbar = CreateWindowExA(0, "SCROLLBAR", "", child | SBS_HORZ, 0, 0, 0, 0, g->wnd, nullptr,
                              instance, nullptr);
    g->corner = CreateWindowExA(0, "STATIC", "", child | SS_GRAYRECT, 0, 0, 0, 0, g->wnd,
                                nullptr, instance, nullptr);
    g->edit = CreateWindowExA(0, "EDIT", "", child | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0,
                              g->wnd, nullptr, instance, nullptr);
    if (!g->vbar || !g->hbar || !g->corner || !g->edit)
        return false;
    WNDPROC edit_old = (WNDPROC)SetWindowLongPtrA(g->edit, GWLP_WNDPROC, (LONG_PTR)grid_edit_proc);
    WNDPROC static_old =
        (WNDPROC)SetWindowLongPtrA(g->corner, GWLP_WNDPROC, (LONG_PTR)grid_corner_proc);
    // The old procedures are kept once for all grids. Controls of one system class start with the
    // same procedure, so the first grid's value serves later ones too.
    if (!m.editProc)
        m.editProc = edit_old;
    if (!m.staticProc)
        m.staticProc = static_old;
    return true;
}

// Frees the record on WM_DESTROY. The shared mouse record must drop its pointers to this grid
// first, and the window slot is cleared so that messages arriving later, such as WM_NCDESTROY,
// find no state and go to DefWindowProcA.
void destroy_state(JXGridState* g)
{
    GridMouse& m = grid_mouse();
    if (m.owner == g)
        grid_end_mouse(g);
    if (m.focused == g)
        m.focused = nullptr;
    SetWindowLongPtrA(g->wnd, 0, 0);
    delete g;
}

// Turns a bar's message into a wanted first row or column. The target may lie outside the grid,
// for example -1 after SB_LINEUP at the top, because grid_scroll_rows and grid_scroll_columns
// clamp it.
void on_scroll(JXGridState* g, bool vertical, WPARAM wp)
{
    int first = vertical ? g->firstRow : g->firstColumn;
    int page = vertical ? grid_visible_rows(g) : grid_visible_columns(g);
    // With no whole row or column in view the page would be 0 and paging would stand still.
    if (page < 1)
        page = 1;
    int to = first;
    switch (LOWORD(wp)) {
    case SB_LINEUP: to = first - 1; break;
    case SB_LINEDOWN: to = first + 1; break;
    case SB_PAGEUP: to = first - page; break;
    case SB_PAGEDOWN: to = first + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // the message's 16-bit position cuts a longer grid: the bar's own is whole
        to = (int)HIWORD(wp);
        int count = vertical ? g->rowCount : g->columnCount;
        SCROLLINFO si = {sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // Position 70000 arrives in the message as 70000 - 65536 = 4464, so a count above 65535
        // asks the bar for its 32-bit tracking position. If that call fails, the short value
        // stands.
        if (count > 0xFFFF && GetScrollInfo(vertical ? g->vbar : g->hbar, SB_CTL, &si))
            to = si.nTrackPos;
        break;
    }
    default: return;
    }
    if (vertical)
        grid_scroll_rows(g, to);
    else
        grid_scroll_columns(g, to);
    // Paints the uncovered strip at once, so the picture keeps up while the thumb is dragged.
    UpdateWindow(g->wnd);
}

LRESULT CALLBACK grid_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    JXGridState* g = grid_state(wnd);
    if (msg == WM_CREATE) {
        // The record comes in through the last argument of CreateWindowExA. Messages sent before
        // WM_CREATE find an empty slot and take the default path below.
        auto* cs = (CREATESTRUCTA*)lp;
        g = (JXGridState*)cs->lpCreateParams;
        g->wnd = wnd;
        SetWindowLongPtrA(wnd, 0, (LONG_PTR)g);
        read_font(g);
        if (make_children(g, cs->hInstance))
            return 0;
        // With the slot empty, the WM_DESTROY that follows the -1 does not reach destroy_state.
        // Otherwise the record would be deleted there and again in JXGridCreate.
        SetWindowLongPtrA(wnd, 0, 0);   // JXGridCreate frees the record
        return -1;
    }
    if (!g)
        return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_DESTROY:
        destroy_state(g);
        return 0;
    case WM_SIZE:
        grid_layout(g);
        grid_place_edit(g);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, so Windows does not clear it before grid_paint draws
        // and the grid does not flicker.
        return 1;
    case WM_PAINT:
        grid_paint(g);
        return 0;
    case WM_SETFOCUS:
        // the grid works through its edit: the focus belongs there
        SetFocus(g->edit);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        on_scroll(g, msg == WM_VSCROLL, wp);
        return 0;
    case WM_KEYDOWN:
        grid_key_down(g, (UINT)wp);
        return 0;
    case WM_COMMAND:
        // The frame's colour shows the edit's modify flag, so a change of the text has to redraw
        // it.
        if ((HWND)lp == g->edit && HIWORD(wp) == EN_CHANGE)
            grid_draw_frame(g);
        return 0;
    }
    if (grid_mouse_message(g, msg, wp, lp))
        return msg == WM_MOUSEACTIVATE ? MA_ACTIVATEANDEAT : 0;
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The whole descriptor is checked before anything is made.
bool usable(const JXGridCreateInfo* info)
{
    if (!info || !info->columns || info->rowCount < 0 || (info->rowCount > 0 && !info->rows))
        return false;
    // Layout 1 describes each column on its own. The other layouts take columns[0] for every
    // column, so one description is checked there, whatever columnCount says.
    int count = info->layout == 1 ? std::max(1, info->columnCount) : 1;
    for (int i = 0; i < count; i++)
        if (!grid_check_column(info->columns[i]))
            return false;
    if (info->rowColumnCounts)
        for (int r = 0; r < info->rowCount; r++)
            if (info->rowColumnCounts[r] < 0)
                return false;
    return true;
}

}  // namespace

// One record shared by all grids, made on the first call. It holds which grid has the focus, which
// one owns the mouse action, and the old procedures of the subclassed controls.
GridMouse& grid_mouse()
{
    static GridMouse m;
    return m;
}

// {==== entry points
ATOM JXGridRegister(HINSTANCE instance)
{
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = grid_window_proc;
    // Room for one 64-bit pointer at offset 0, where WM_CREATE stores the grid's state and
    // grid_state reads it.
    wc.cbWndExtra = 8;
    wc.hInstance = instance;
    wc.lpszClassName = kGridClass;
    RegisterClassA(&wc);
    wc.lpfnWndProc = grid_popup_proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    return RegisterClassA(&wc);
}

void JXGridUnregister(HINSTANCE instance)
{
    UnregisterClassA(kGridClass, instance);
    UnregisterClassA(kPopupClass, instance);
}

// Builds the state first and the window second, since CreateWindowExA already sends WM_CREATE and
// WM_SIZE and the layout needs the columns and widths. Returns null on a bad descriptor, lack of
// memory or a failed window, with the record freed.
HWND JXGridCreate(HINSTANCE instance, HWND parent, int x, int y, int width, int height,
                  const JXGridCreateInfo* info)
{
    if (!usable(info))
        return nullptr;
    auto* g = new (std::nothrow) JXGridState;
    if (!g)
        return nullptr;
    g->layout = info->layout;
    // The caller's pointers are kept, not the data behind them: rows, columns and counts must stay
    // valid as long as the grid lives. The info structure itself is not needed after the call.
    g->rows = info->rows;
    g->rowCount = info->rowCount;
    g->rowColumnCounts = info->rowColumnCounts;
    g->columns = info->columns;
    g->columnCount = std::max(1, info->columnCount);
    g->createRow = info->createRow;
    g->rowChanged = info->rowChanged;
    g->user1 = info->user1;
    g->user2 = info->user2;
    g->instance = instance;
    g->parent = parent;
    // One less than the number of digits: 99 rows give 1, 100 rows give 2. grid_layout adds the
    // missing character back in its row-header width. The test avoids the logarithm of 0.
    g->digits = g->rowCount > 0 ? (int)std::floor(std::log10((double)g->rowCount)) : 0;
    try {
        g->widths.resize((size_t)g->columnCount);
    } catch (const std::bad_alloc&) {
        delete g;
        return nullptr;
    }
    bool one = false, two = false;
    for (int i = 0; i < g->columnCount; i++) {
        const JXGridColumn& c = grid_column(g, i);
        // Widths are in characters and at least 1, so no column can vanish. They are the grid's
        // own copy, and the column pitches are taken from here rather than from the description.
        g->widths[(size_t)i] = std::max(1, c.width);
        one |= nonempty(c.header);
        two |= nonempty(c.header2);
    }
    // A single second header text gives all columns the two-line height.
    g->headerLines = two ? 2 : one ? 1 : 0;
    HWND wnd = CreateWindowExA(0, kGridClass, "",
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP, x,
                               y, width, height, parent, nullptr, instance, g);
    if (!wnd) {
        delete g;
        return nullptr;
    }
    // no selection yet: the block is the current cell, nothing is told
    g->selectionKind = 0;
    // The ends are exclusive, so this block holds just cell 0, 0.
    g->block = JXGridBlock{0, 0, 1, 1};
    grid_load_edit(g);
    // The parent receives this notice before JXGridCreate returns, so it must take the window
    // handle from the message, not from its own variable.
    grid_notify_modified(g, false);
    return wnd;
}

BOOL JXGridGetCurrentCell(HWND grid, int* row, int* column)
{
    JXGridState* g = grid_state(grid);
    if (!g)
        return FALSE;
    if (row)
        *row = g->row;
    if (column)
        *column = g->column;
    return TRUE;
}

// Moves to the cell asked for, or to the next column on the right that is not marked JXGRID_SKIP:
// with columns 2 and 3 marked, a call for 2 lands on 4. Returns JXGRID_OUTSIDE if the row or
// column does not exist or no such column is left.
int JXGridSetCurrentCell(HWND grid, int row, int column)
{
    JXGridState* g = grid_state(grid);
    if (!g || row < 0 || row >= g->rowCount || column < 0)
        return JXGRID_OUTSIDE;
    while (column < g->columnCount && (grid_column(g, column).flags & JXGRID_SKIP))
        column++;
    if (column >= g->columnCount)
        return JXGRID_OUTSIDE;
    // The edit's pending text is committed while its old cell is still current. If that fails,
    // nothing moves and the caller gets the commit's code.
    int r = grid_commit(g);
    if (r != JXGRID_OK)
        return r;
    // Copied before the move and the reset, because grid_selection_changed compares the old block
    // with the new one to find the cells to repaint.
    JXGridBlock old = g->block;
    grid_scroll_into_view(g, row, column);
    r = grid_move(g, row, column);
    grid_reset_selection(g);
    grid_selection_changed(g, old);
    return r;
}

BOOL JXGridGetSelection(HWND grid, JXGridBlock* block)
{
    JXGridState* g = grid_state(grid);
    if (!g || !block)
        return FALSE;
    *block = g->block;
    return TRUE;
}

BOOL JXGridGetModified(HWND grid)
{
    JXGridState* g = grid_state(grid);
    return g && g->modified;
}

void JXGridSetModified(HWND grid, BOOL modified)
{
    if (JXGridState* g = grid_state(grid))
        grid_notify_modified(g, modified != FALSE);
}

BOOL JXGridIsEditing(HWND grid)
{
    JXGridState* g = grid_state(grid);
    return g && g->editMode;
}

HWND JXGridWindow(const JXGridState* grid) { return grid ? grid->wnd : nullptr; }

void* JXGridUser(const JXGridState* grid, int which)
{
    if (!grid)
        return nullptr;
    return which == 1 ? grid->user1 : which == 2 ? grid->user2 : nullptr;
}

void* JXGridGetUser(HWND grid, int which) { return JXGridUser(grid_state(grid), which); }
// }====

// {==== geometry
JXGridState* grid_state(HWND wnd)
{
    char name[16] = {};
    if (!IsWindow(wnd) || !GetClassNameA(wnd, name, sizeof name) || strcmp(name, kGridClass) != 0)
        return nullptr;
    return (JXGridState*)GetWindowLongPtrA(wnd, 0);
}

const JXGridColumn& grid_column(const JXGridState* g, int column)
{
    return g->layout == 1 ? g->columns[column] : g->columns[0];
}

// In layout 1 the offset is the field's place within the row's record. In the others it is the
// step between equal elements: with an offset of 8, column 3 starts at byte 24.
int grid_column_offset(const JXGridState* g, int column)
{
    return g->layout == 1 ? g->columns[column].offset : column * g->columns[0].offset;
}

// Text height, 2 pixels of margin above and below, and 1 pixel of grid line: rh 16 gives 21.
// grid_cell_rect leaves the line out, hence its 4 instead of 5.
int grid_row_pitch(const JXGridState* g) { return g->rh + 5; }

int grid_column_pitch(const JXGridState* g, int column)
{
    return g->widths[(size_t)column] * g->cw + 5;
}

// The range tests come first because the later ones index by row. A null row pointer means the row
// has no data yet, and rowColumnCounts, if given, can make single rows shorter than the grid.
bool grid_cell_exists(const JXGridState* g, int row, int column)
{
    if (row < 0 || row >= g->rowCount || column < 0 || column >= g->columnCount || !g->rows[row])
        return false;
    return !g->rowColumnCounts || column < g->rowColumnCounts[row];
}

// Points into the caller's own row, so a write through it changes the caller's data. Null stands
// for a cell that does not exist.
char* grid_cell_value(const JXGridState* g, int row, int column)
{
    if (!grid_cell_exists(g, row, column))
        return nullptr;
    return (char*)g->rows[row] + grid_column_offset(g, column);
}

// Measured from firstColumn, which sits at cells.left. Columns scrolled off to the left get a
// smaller x, which grid_scroll_columns uses to find its distance.
int grid_column_left(const JXGridState* g, int column)
{
    int x = g->cells.left;
    if (column >= g->firstColumn) {
        for (int i = g->firstColumn; i < column; i++)
            x += grid_column_pitch(g, i);
    } else {
        for (int i = column; i < g->firstColumn; i++)
            x -= grid_column_pitch(g, i);
    }
    return x;
}

int grid_row_top(const JXGridState* g, int row)
{
    return g->cells.top + (row - g->firstRow) * grid_row_pitch(g);
}

RECT grid_cell_rect(const JXGridState* g, int row, int column)
{
    int x = grid_column_left(g, column), y = grid_row_top(g, row);
    return RECT{x, y, x + g->widths[(size_t)column] * g->cw + 4, y + g->rh + 4};
}

// With cells.top 21, pitch 21 and firstRow 10, y 70 gives 49 / 21 = 2, so row 12. The result stops
// at the last row but has no lower limit: far above the cells it can be negative, and an empty
// grid gives -1.
int grid_row_at(const JXGridState* g, int y)
{
    int r = (y - g->cells.top) / grid_row_pitch(g) + g->firstRow;
    return std::min(r, g->rowCount - 1);
}

// An x left of the cells gives firstColumn, and one beyond the last column gives the last.
int grid_column_at(const JXGridState* g, int x)
{
    int left = g->cells.left;
    for (int i = g->firstColumn; i < g->columnCount; i++) {
        left += grid_column_pitch(g, i);
        if (x < left)
            return i;
    }
    return g->columnCount - 1;
}

// Counts whole rows. A row cut off at the bottom is left out, so a caller that wants it too must
// add one.
int grid_visible_rows(const JXGridState* g)
{
    int h = g->cells.bottom - g->cells.top;
    return std::max(0, std::min(h / grid_row_pitch(g), g->rowCount - g->firstRow));
}

// Counts whole columns: 200 pixels of room and pitches of 85 give 2, with the third cut off.
int grid_visible_columns(const JXGridState* g)
{
    int room = g->cells.right - g->cells.left, n = 0;
    for (int i = g->firstColumn; i < g->columnCount; i++) {
        room -= grid_column_pitch(g, i);
        if (room < 0)
            break;
        n++;
    }
    return n;
}

// Stops adding once past the client area, so a wide grid costs no more than its visible columns.
// The result is then some x at or beyond the client's right edge, not the real end of the grid.
int grid_last_column_right(const JXGridState* g)
{
    int x = g->cells.left;
    for (int i = g->firstColumn; i < g->columnCount && x < g->client.right; i++)
        x += grid_column_pitch(g, i);
    return x;
}
// }====

// {==== layout
void grid_layout(JXGridState* g)
{
    GetClientRect(g->wnd, &g->client);
    int W = g->client.right, H = g->client.bottom;
    int pitch = grid_row_pitch(g);
    int header = g->headerLines == 2 ? (g->rh - g->descent) * 2 + 10
                 : g->headerLines == 1 ? pitch : 0;
    const JXGridColumn& c0 = grid_column(g, 0);
    int prefix = std::max(text_length(c0.prefix), text_length(c0.prefix2));
    int row_header = (prefix + std::max(1, g->digits) + 2) * g->cw + 5;
    // the extent decides the bars: real header height and row-header width
    long long total_h = header + (long long)pitch * g->rowCount;
    long long total_w = row_header;
    for (int i = 0; i < g->columnCount; i++)
        total_w += grid_column_pitch(g, i);
    int vw = 0, hh = 0, width = W;
    if (H < total_h) {
        vw = GetSystemMetrics(SM_CXVSCROLL);
        width -= vw;
    } else {
        g->firstRow = 0;
    }
    if (width < total_w) {
        hh = GetSystemMetrics(SM_CYHSCROLL);
        // The horizontal bar takes height and can itself call for the vertical one. With 200
        // pixels of height, 190 needed and a bar of 17, the rows fit until the bar leaves 183. The
        // width needs no second test, as the horizontal bar is already decided.
        if (!vw && H - hh < total_h)
            vw = GetSystemMetrics(SM_CXVSCROLL);
    } else {
        g->firstColumn = 0;
    }
    g->vbarWidth = vw;
    g->hbarHeight = hh;
    // Where both bars show, each is one pixel longer, and the corner begins where they end.
    g->vbarRect = RECT{W - vw, 0, W, H - hh + (hh ? 1 : 0)};
    g->hbarRect = RECT{0, H - hh, W - vw + (vw ? 1 : 0), H};
    g->cornerRect = RECT{g->hbarRect.right, g->vbarRect.bottom, W, H};
    g->topLeft = RECT{0, 0, row_header, header};
    g->rowHeaders = RECT{0, header, row_header, H - hh};
    g->columnHeaders = RECT{row_header, 0, W - vw, header};
    g->cells = RECT{row_header, header, W - vw, H - hh};
    struct Child {
        HWND  wnd;
        RECT* rc;
        bool  shown;
    };
    const Child children[] = {
        {g->vbar, &g->vbarRect, vw > 0},
        {g->hbar, &g->hbarRect, hh > 0},
        {g->corner, &g->cornerRect, vw > 0 && hh > 0},
    };
    for (const Child& ch : children) {
        MoveWindow(ch.wnd, ch.rc->left, ch.rc->top, ch.rc->right - ch.rc->left,
                   ch.rc->bottom - ch.rc->top, TRUE);
        ShowWindow(ch.wnd, ch.shown ? SW_SHOWNA : SW_HIDE);
    }
    // the largest first row leaves the last rows filling the cell area
    int room = g->cells.bottom - g->cells.top;
    g->maxFirstRow = 0;
    // Counts back from the last row until the area is full. For 50 rows, 100 pixels and a pitch of
    // 21, rows 49 to 46 leave 16 and row 45 overruns, so the result is 46. The loop ends there,
    // whatever the row count; if all rows fit, the result stays 0.
    for (int r = g->rowCount - 1; r >= 0; r--) {
        room -= pitch;
        if (room <= 0) {
            g->maxFirstRow = std::min(r + 1, g->rowCount);
            break;
        }
    }
    room = g->cells.right - g->cells.left;
    g->maxFirstColumn = 0;
    for (int i = g->columnCount - 1; i >= 0; i--) {
        room -= grid_column_pitch(g, i);
        if (room <= 0) {
            g->maxFirstColumn = std::min(i + 1, g->columnCount);
            break;
        }
    }
    // If even the last row is taller than the area, the loop yields rowCount itself, one past the
    // end. An empty grid must still give 0, or the clamp below would get an upper bound under its
    // lower one.
    g->maxFirstRow = std::min(g->maxFirstRow, std::max(0, g->rowCount - 1));
    g->maxFirstColumn = std::min(g->maxFirstColumn, g->columnCount - 1);
    // A window that has grown may allow less scrolling than before, so the old position is pulled
    // back. This has to precede the bar settings, because the visible counts depend on the first
    // row and column.
    g->firstRow = std::clamp(g->firstRow, 0, g->maxFirstRow);
    g->firstColumn = std::clamp(g->firstColumn, 0, g->maxFirstColumn);
    SCROLLINFO si = {sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    si.nMax = std::max(0, g->rowCount - 1);
    // Windows lets the thumb reach nMax - nPage + 1. With 50 rows and 4 visible that is 49 - 4 + 1
    // = 46, in step with maxFirstRow above.
    si.nPage = (UINT)grid_visible_rows(g);
    si.nPos = g->firstRow;
    SetScrollInfo(g->vbar, SB_CTL, &si, TRUE);
    si.nMax = g->columnCount - 1;
    si.nPage = (UINT)grid_visible_columns(g);
    si.nPos = g->firstColumn;
    SetScrollInfo(g->hbar, SB_CTL, &si, TRUE);
}
// }====

// {==== scrolling
void grid_scroll_rows(JXGridState* g, int first)
{
    first = std::clamp(first, 0, g->maxFirstRow);
    if (first == g->firstRow)
        return;
    // Negative when the content moves up: going from first row 10 to 12 at a pitch of 21 gives
    // -42, and the bottom 42 pixels need painting. The row headers belong to the area because they
    // move with their rows.
    int dy = (g->firstRow - first) * grid_row_pitch(g);
    g->firstRow = first;
    RECT area = {g->rowHeaders.left, g->cells.top, g->cells.right, g->cells.bottom};
    int h = area.bottom - area.top;
    int right = std::min<int>(grid_last_column_right(g), g->cells.right);
    // At a distance of the whole height or more, none of the old pixels can be reused.
    if (std::abs(dy) >= h) {
        InvalidateRect(g->wnd, &area, FALSE);
    } else {
        // Without flags the call neither invalidates the uncovered part nor moves child windows.
        // The strip is therefore invalidated here, and grid_place_edit moves the edit to its cell.
        ScrollWindowEx(g->wnd, 0, dy, &area, &area, nullptr, nullptr, 0);
        RECT strip = dy < 0 ? RECT{area.left, area.bottom + dy, right, area.bottom}
                            : RECT{area.left, area.top, right, area.top + dy};
        InvalidateRect(g->wnd, &strip, FALSE);
    }
    grid_place_edit(g);
    SetScrollPos(g->vbar, SB_CTL, first, TRUE);
}

void grid_scroll_columns(JXGridState* g, int first)
{
    // Without a horizontal bar all columns fit and grid_layout has set firstColumn to 0.
    if (!g->hbarHeight)
        return;
    first = std::clamp(first, 0, g->maxFirstColumn);
    if (first == g->firstColumn)
        return;
    // Must come before firstColumn changes, since grid_column_left measures from it. From column 0
    // to 2 with pitches of 85 and 45, the distance is -130.
    int dx = grid_column_left(g, g->firstColumn) - grid_column_left(g, first);
    g->firstColumn = first;
    // Starts at the top of the column headers, which have to move along with their columns.
    RECT area = {g->cells.left, g->columnHeaders.top, g->cells.right, g->cells.bottom};
    int w = area.right - area.left;
    if (std::abs(dx) >= w) {
        InvalidateRect(g->wnd, &area, FALSE);
    } else {
        ScrollWindowEx(g->wnd, dx, 0, &area, &area, nullptr, nullptr, 0);
        RECT strip = dx < 0 ? RECT{area.right + dx, area.top, area.right, area.bottom}
                            : RECT{area.left, area.top, area.left + dx, area.bottom};
        InvalidateRect(g->wnd, &strip, FALSE);
    }
    grid_place_edit(g);
    SetScrollPos(g->hbar, SB_CTL, first, TRUE);
}

void grid_invalidate_row(JXGridState* g, int row)
{
    int top = grid_row_top(g, row);
    RECT rc = {g->rowHeaders.left, top, grid_last_column_right(g), top + grid_row_pitch(g)};
    InvalidateRect(g->wnd, &rc, FALSE);
    // The edit holds its own text over the current cell, so repainting the row alone would leave
    // the old value on show.
    if (row == g->row)
        grid_load_edit(g);
}
// }====

// {==== notices and texts
void grid_notify_modified(JXGridState* g, bool modified)
{
    g->modified = modified;
    SendMessageA(g->parent, JXGRID_NOTICE_MODIFIED, modified ? 1 : 0, (LPARAM)g->wnd);
}

// Here wParam tells the parent whether a fill is possible with the present selection.
void grid_notify_selection(JXGridState* g)
{
    SendMessageA(g->parent, JXGRID_NOTICE_SELECTION, grid_fill_possible(g) ? 1 : 0, (LPARAM)g->wnd);
}

// A string resource in the module passed at creation takes precedence over the built-in text, so a
// program can supply its own wording. An id found in neither gives an empty string.
std::string grid_text(const JXGridState* g, int id)
{
    char buf[512];
    if (LoadStringA(g->instance, (UINT)id, buf, sizeof buf) > 0)
        return buf;
    for (const BuiltInText& t : kTexts)
        if (t.id == id)
            return t.text;
    return std::string();
}

// The box is owned by the parent and modal: the call returns once the user has closed it.
void grid_error_box(JXGridState* g, const std::string& text)
{
    std::string caption = grid_text(g, JXGRID_CAPTION);
    MessageBoxA(g->parent, text.c_str(), caption.c_str(), MB_OK);
}
// }====
