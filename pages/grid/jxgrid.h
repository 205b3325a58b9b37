// jxgrid.h - the data grid: a spreadsheet-like child window that shows and
// edits rows of typed values living in the caller's memory.
//
// The grid never owns the data. The caller hands it an array of row
// pointers and column descriptors; the grid reads and writes the values in
// place and asks `createRow` for a row that does not exist yet (its
// answer is written into the caller's row array). Descriptors, their
// texts, the row array and the row column counts must outlive the window.
// Everything runs on the parent's thread; the parent hears of changes
// through two sent notices (JXGRID_NOTICE_MODIFIED, JXGRID_NOTICE_SELECTION).
//
// [SECTION] values and flags   [SECTION] records   [SECTION] entry points
#pragma once

#include "platform/user.h"

#include <cstdint>

// {==== [SECTION] values and flags
// Value types of a column (size in bytes; the blank value stored for an
// empty text under JXGRID_BLANK, shown as an empty cell).
enum {
    JXGRID_DOUBLE = 0,    // 8, smallest normal double
    JXGRID_FLOAT = 1,     // 4, smallest normal float
    JXGRID_INT32 = 2,     // 4, 0x80000000
    JXGRID_INT16 = 3,     // 2, 0x8000
    JXGRID_UINT32 = 4,    // 4, 0xFFFFFFFF
    JXGRID_UINT16 = 5,    // 2, 0xFFFF
    JXGRID_CHAR = 6,      // 1, 127
    JXGRID_TEXT = 7,      // `capacity`, zero-terminated
    JXGRID_GLYPH = 8,     // 1, tree-line glyph code 0..7, never edited
    JXGRID_CHOICE = 9,    // 2, set only through the choice popup
};

// Column flags.
#define JXGRID_READONLY 0x01       // never stored by typing; shown grey without an action
#define JXGRID_SKIP 0x04           // navigation passes over the column
#define JXGRID_BLANK 0x08          // an empty text stores the type's blank value
#define JXGRID_NOFILL 0x10         // a block holding the column cannot be filled
#define JXGRID_FILLVALIDATE 0x20   // fill asks `validate` for each cell; a refusal keeps the cell
#define JXGRID_FILLSTORED 0x40     // fill calls `stored` for each filled cell

// Result codes; also the string ids of the texts that have one.
#define JXGRID_OK 3021              // success, or nothing to commit
#define JXGRID_BADFLOAT 3022        // "Bad floating point format."
#define JXGRID_BADINT 3023          // "Invalid number."
#define JXGRID_READONLYTEXT 3024    // "This field cannot be modified."
#define JXGRID_PARSEFAILED 3031     // commit refused: the text did not parse
#define JXGRID_REFUSED 3032         // commit refused by the column's validate
#define JXGRID_CANNOTSTORE 3033     // commit failed: nothing could be stored
#define JXGRID_OUTSIDE 3034         // move refused: outside the grid (or no column to go to)
#define JXGRID_ISREADONLY 3035      // commit refused: read-only column
// Other string ids of the grid's module.
#define JXGRID_CAPTION 3001         // "Error"
#define JXGRID_NOMEMORY 3002        // "Out of memory trying to alloc array."
#define JXGRID_FILLEMPTY 3046       // "Origin row for Fill is empty."

// Notices sent to the parent; lParam is the grid window.
#define JXGRID_NOTICE_MODIFIED (WM_USER + 1)    // wParam the modified flag, each time it is set
#define JXGRID_NOTICE_SELECTION (WM_USER + 2)   // wParam 1 when the selection can be filled

#define JXGRID_DRAG_TIMER 101                   // timer id while a selection is dragged
#define JXGRID_DRAG_PERIOD 10                   // [ms] its period
// }====

// {==== [SECTION] records
struct JXGridState;   // the grid's own record (window extra word 0)

struct JXGridChoice {
    int32_t     value;   // stored into the cell when chosen
    const char* text;    // menu item text; shown in a type 9 cell holding `value`
};

struct JXGridChoiceList {
    int16_t             count;    // items in `items`
    const JXGridChoice* items;
    int32_t             result;   // written by the popup: the chosen value, -1 when none
};

// Callbacks. Error texts returned stay the caller's; null means accepted.
typedef void* (*JXGridCreateRowProc)(JXGridState* grid, int row);          // null: out of memory
typedef const char* (*JXGridValidateProc)(HWND grid, void* value);         // before a store
typedef const char* (*JXGridActionProc)(HWND grid, void* value);           // replaces the popup
typedef void (*JXGridStoredProc)(HWND grid, void* value, int offset);      // after a store
typedef void (*JXGridRowChangedProc)(HWND grid);                           // the current row changed

struct JXGridColumn {
    int32_t             width;      // initial width [average character widths]
    int32_t             offset;     // layout 1: byte offset in the row record; else the stride [bytes]
    int32_t             capacity;   // type 7: buffer size with the terminating zero [bytes]
    const char*         prefix;     // row-header prefix (first form)
    const char*         prefix2;    // row-header prefix (second form)
    const char*         header;     // column-header text
    const char*         header2;    // second header line: makes the header two lines tall, not drawn
    int32_t             type;       // JXGRID_DOUBLE .. JXGRID_CHOICE
    const char*         format;     // types 0-5: printf format, exactly one conversion of the type
    JXGridChoiceList*   choices;    // optional: the popup's items
    JXGridValidateProc  validate;   // optional
    JXGridActionProc    action;     // optional
    JXGridStoredProc    stored;     // optional
    uint8_t             flags;      // JXGRID_READONLY ...
};

struct JXGridCreateInfo {
    int32_t              layout;            // 1: one descriptor per column; else one for all; also the row headers
    void**               rows;              // row pointers (null: the row does not exist yet); written by createRow
    int32_t              rowCount;          // >= 0
    const int32_t*       rowColumnCounts;   // optional: leading columns existing in each row
    JXGridColumn*        columns;           // layout 1: columnCount descriptors; else one
    int32_t              columnCount;       // below 1 is taken as 1
    JXGridCreateRowProc  createRow;         // optional
    void*                user1;             // kept, not interpreted
    void*                user2;
    JXGridRowChangedProc rowChanged;        // optional
};

// A selected block: first column and row, end column and row (exclusive).
struct JXGridBlock {
    int firstColumn, firstRow, endColumn, endRow;
};
// }====

// {==== [SECTION] entry points
// Registers "JXGrid" and then "JXPopup" for the instance; answers the
// popup class's atom. A repeated registration fails harmlessly (0).
ATOM        JXGridRegister(HINSTANCE instance);
// Removes both classes again (before the instance goes away).
void        JXGridUnregister(HINSTANCE instance);
// The grid window, a visible child of `parent`; null when the descriptor
// is unusable (no descriptors, a negative row count, rows missing, a type
// outside 0..9, a format that is not one conversion of its type, a text
// column without capacity) or the window cannot be made. Sends the
// modified notice (0) before it returns.
HWND        JXGridCreate(HINSTANCE instance, HWND parent, int x, int y, int width, int height,
                         const JXGridCreateInfo* info);
BOOL        JXGridGetCurrentCell(HWND grid, int* row, int* column);
// Commits, then moves to the row and the first column at or after
// `column` that navigation does not skip, scrolls it into view and makes
// it the selection. Answers JXGRID_OK or the refusal's code.
int         JXGridSetCurrentCell(HWND grid, int row, int column);
BOOL        JXGridGetSelection(HWND grid, JXGridBlock* block);
BOOL        JXGridGetModified(HWND grid);
void        JXGridSetModified(HWND grid, BOOL modified);   // also sends the modified notice
BOOL        JXGridIsEditing(HWND grid);
// Copies the block's origin row into the block; null, or an error text
// kept by the grid until its next call.
const char* JXGridFillDown(HWND grid);
// The record's window and user pointers (for createRow), and the user
// pointers from the window (for the other callbacks).
HWND        JXGridWindow(const JXGridState* grid);
void*       JXGridUser(const JXGridState* grid, int which);   // 1 or 2
void*       JXGridGetUser(HWND grid, int which);
// }====
