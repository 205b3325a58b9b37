// grid_p.h - what the data grid's files share: the per-window record, the
// module-wide mouse and focus record, geometry and the internal calls.
//
// The record is made by JXGridCreate and freed at WM_DESTROY; every field
// is set before the window exists. Geometry is derived from three font
// measures (character width, row text height, descent): a row is rh + 5
// pixels high, column i is widths[i] * cw + 5 wide, and the last pixel of
// each pitch is the grid line. The module-wide record holds only what is
// about one interaction at a time (the focused grid, the drag or resize),
// and forgets a grid the moment that grid goes.
#pragma once

#include "jxgrid.h"

#include "platform/gdi.h"
#include "platform/kernel.h"

#include <string>
#include <vector>

struct JXGridState {
    // windows
    HWND wnd = nullptr;       // the grid
    HWND vbar = nullptr;      // vertical scroll bar child
    HWND hbar = nullptr;      // horizontal scroll bar child
    HWND corner = nullptr;    // the static between the bars
    HWND edit = nullptr;      // the in-place edit
    HWND parent = nullptr;    // notices and message boxes go here
    // layout
    int  vbarWidth = 0;       // [pixels] 0 while hidden
    int  hbarHeight = 0;      // [pixels] 0 while hidden
    int  maxFirstRow = 0;     // largest first visible row (0 while all fits)
    int  maxFirstColumn = 0;
    RECT client = {}, cells = {}, rowHeaders = {}, columnHeaders = {}, topLeft = {};
    RECT hbarRect = {}, vbarRect = {}, cornerRect = {};
    int  firstColumn = 0, firstRow = 0;
    int  cw = 8;              // [pixels] average character width of the window font
    int  rh = 16;             // [pixels] line spacing: height plus external leading
    int  descent = 3;         // [pixels]
    int  digits = 0;          // integer part of log10(rowCount), 0 without rows
    // cells
    int  row = 0, column = 0;           // current cell
    int  columnCount = 1, rowCount = 0;
    const int32_t* rowColumnCounts = nullptr;   // the caller's, or null
    int  headerLines = 0;               // 0, 1 or 2
    std::vector<int> widths;            // [characters] per column, changed by resizing
    int  selectionKind = 0;             // 0 none, 4 a block
    bool modified = false;
    bool editMode = false;
    // from the descriptor
    int32_t              layout = 0;
    void**               rows = nullptr;        // the caller's
    JXGridColumn*        columns = nullptr;     // the caller's
    HINSTANCE            instance = nullptr;    // strings and classes
    JXGridCreateRowProc  createRow = nullptr;
    JXGridRowChangedProc rowChanged = nullptr;
    void*                user1 = nullptr;
    void*                user2 = nullptr;
    // selection: anchor and end are cells; the block's ends are exclusive
    int  anchorColumn = 0, anchorRow = 0, endColumn = 0, endRow = 0;
    JXGridBlock block = {};
    std::string fillError;              // the last JXGridFillDown text
};

// What one interaction holds, module-wide: one grid is handled at a time.
struct GridMouse {
    JXGridState* focused = nullptr;   // the grid whose edit has the focus
    JXGridState* owner = nullptr;     // the grid the mode below belongs to
    int   mode = 0;                   // 0 idle, 1 dragging a selection, 2 resizing, 4 popup or action
    POINT last = {};                  // last mouse position [grid client]
    int   border = -1;                // column whose right border the mouse hovers, else -1
    int   resizing = -1;              // column being resized
    int   lineX = -1;                 // x of the inverted resize line, -1 when none is drawn
    HDC   lineDC = nullptr;           // window context the line is drawn with
    WNDPROC editProc = nullptr;       // the EDIT class's procedure
    WNDPROC staticProc = nullptr;     // the STATIC class's procedure
};
GridMouse& grid_mouse();

// {==== geometry (grid_window.cpp)
JXGridState* grid_state(HWND wnd);
const JXGridColumn& grid_column(const JXGridState* g, int column);
int   grid_column_offset(const JXGridState* g, int column);
int   grid_row_pitch(const JXGridState* g);
int   grid_column_pitch(const JXGridState* g, int column);
// The row's value for the column, null when the row is missing or the
// column lies beyond the row's column count.
char* grid_cell_value(const JXGridState* g, int row, int column);
bool  grid_cell_exists(const JXGridState* g, int row, int column);
// Left edge of a column [client x], counting from the first visible one
// (columns before it lie left of the cell area).
int   grid_column_left(const JXGridState* g, int column);
int   grid_row_top(const JXGridState* g, int row);
RECT  grid_cell_rect(const JXGridState* g, int row, int column);
int   grid_row_at(const JXGridState* g, int y);
int   grid_column_at(const JXGridState* g, int x);
int   grid_visible_rows(const JXGridState* g);      // fully visible, from the first one
int   grid_visible_columns(const JXGridState* g);
int   grid_last_column_right(const JXGridState* g);  // [client x] right edge of the last column
void  grid_layout(JXGridState* g);
void  grid_scroll_rows(JXGridState* g, int first);
void  grid_scroll_columns(JXGridState* g, int first);
void  grid_invalidate_row(JXGridState* g, int row);
void  grid_notify_modified(JXGridState* g, bool modified);
void  grid_notify_selection(JXGridState* g);
// A text of the grid's module (the built-in one when the module lacks it).
std::string grid_text(const JXGridState* g, int id);
void  grid_error_box(JXGridState* g, const std::string& text);
// }====

// {==== painting (grid_paint.cpp)
void  grid_paint(JXGridState* g);
void  grid_draw_frame(JXGridState* g);
void  grid_place_edit(JXGridState* g);
// Repaints the cells that entered or left the selection.
void  grid_selection_changed(JXGridState* g, const JXGridBlock& old);
bool  grid_in_block(const JXGridState* g, int row, int column);
// }====

// {==== values and commits (grid_edit.cpp)
std::string grid_format_cell(const JXGridState* g, int row, int column);
int   grid_move(JXGridState* g, int row, int column);
int   grid_commit(JXGridState* g);
void  grid_load_edit(JXGridState* g);
void  grid_reset_selection(JXGridState* g);
void  grid_set_end(JXGridState* g, int row, int column);
bool  grid_fill_possible(const JXGridState* g);
void  grid_scroll_into_view(JXGridState* g, int row, int column);
void  grid_column_action(JXGridState* g);
bool  grid_check_column(const JXGridColumn& c);
LRESULT CALLBACK grid_popup_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// }====

// {==== input (grid_input.cpp)
void  grid_key_down(JXGridState* g, UINT vk);
bool  grid_mouse_message(JXGridState* g, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK grid_edit_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK grid_corner_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
void  grid_end_mouse(JXGridState* g);
void  grid_set_hover_cursor(JXGridState* g);
// }====
