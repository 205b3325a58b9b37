// grid_edit.cpp - the data grid's values: formats checked at creation,
// parsing and formatting by column type, the commit of the in-place
// edit's text, moving the current cell, the selection, fill and the
// column action and choice popup.
//
// Every store passes one function (store_value) and every refusal one
// function (refuse), so a value reaches the caller's row only after it
// parsed, its row exists and the column's check accepted it. Numbers are
// read by the framework's one reader: blanks may follow, nothing else, and
// a value the column's type cannot hold is refused rather than cut.
// Texts are built per call, bounded by the value's own size.
#include "grid_p.h"

#include "platform/framework/dialog.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// {==== types
struct TypeInfo {
    int         size;       // [bytes] 0: the column's capacity
    const char* convs;      // printf conversions the format may use (null: no format)
    const char* lengths;    // length modifiers allowed before them
    long long   min, max;   // integer types: the range
};
// Indexed directly by a column's type, so the entries must stay in the order of the JXGRID_
// constants. grid_check_column rejects types outside the table. The range columns are read for the
// integer types alone.
const TypeInfo kTypes[] = {
    {8, "eEfFgGaA", "l", 0, 0},                 // JXGRID_DOUBLE
    {4, "eEfFgGaA", "l", 0, 0},                 // JXGRID_FLOAT
    {4, "di", "hl", INT32_MIN, INT32_MAX},      // JXGRID_INT32
    {2, "di", "hl", INT16_MIN, INT16_MAX},      // JXGRID_INT16
    {4, "uxXo", "hl", 0, UINT32_MAX},           // JXGRID_UINT32
    {2, "uxXo", "hl", 0, UINT16_MAX},           // JXGRID_UINT16
    {1, nullptr, nullptr, 0, 0},                // JXGRID_CHAR
    {0, nullptr, nullptr, 0, 0},                // JXGRID_TEXT
    {1, nullptr, nullptr, 0, 0},                // JXGRID_GLYPH
    {2, nullptr, nullptr, 0, 0},                // JXGRID_CHOICE
};

// The number of bytes a cell occupies and that store_value and load_value copy. For text it is the
// full capacity, terminator included.
int value_size(const JXGridColumn& c)
{
    return c.type == JXGRID_TEXT ? c.capacity : kTypes[c.type].size;
}

bool is_float(int type) { return type == JXGRID_DOUBLE || type == JXGRID_FLOAT; }
// Relies on the four integer types having consecutive values. The tests against JXGRID_CHAR and
// JXGRID_UINT16 further down depend on the constants' order in the same way.
bool is_integer(int type) { return type >= JXGRID_INT32 && type <= JXGRID_UINT16; }

// The one conversion of a column format: where it starts and ends, and
// its letter. False unless the format holds exactly one conversion (plus
// any "%%") of the column's type, without '*' widths.
struct Conversion {
    size_t start = 0, end = 0;   // [start, end) is "%...x"
    char   letter = 0;
};
// Walks the format as printf would: flags, width, precision, one length modifier, then the letter.
// "%.14lg" for a double gives start 0, end 6 and letter g. "%lld" fails because the second l is
// not a conversion letter, and "%*d" fails at the star.
bool find_conversion(const char* f, int type, Conversion* out)
{
    const TypeInfo& t = kTypes[type];
    if (!f || !t.convs)
        return false;
    int found = 0;
    for (size_t i = 0; f[i]; i++) {
        if (f[i] != '%')
            continue;
        size_t s = i++;
        if (f[i] == '%')
            continue;
        // strchr also finds the terminating zero, so f[i] is tested first here and below; without
        // it the scan would run past the end of the format.
        while (f[i] && strchr("-+ #0", f[i]))
            i++;
        while (isdigit((unsigned char)f[i]))
            i++;
        if (f[i] == '.') {
            i++;
            while (isdigit((unsigned char)f[i]))
                i++;
        }
        if (f[i] && strchr(t.lengths, f[i]))
            i++;
        if (!f[i] || !strchr(t.convs, f[i]))
            return false;
        out->start = s;
        out->end = i + 1;
        out->letter = f[i];
        found++;
    }
    return found == 1;
}

// The format printed with the value widened: the length modifier becomes
// "ll" for integers, nothing for reals.
std::string print(const char* f, int type, double real, long long whole)
{
    Conversion cv;
    if (!find_conversion(f, type, &cv))
        return std::string();
    // Takes everything before the letter, then strips the modifier. For an int16 column "%5hd"
    // becomes "%5", then "%5lld"; for a double "%.14lg" becomes "%.14g". The argument is passed as
    // long long or double whatever the column's size, so the modifier has to match that and not
    // the cell.
    std::string spec(f + cv.start, f + cv.end - 1);
    while (!spec.empty() && (spec.back() == 'l' || spec.back() == 'h'))
        spec.pop_back();
    std::string fmt = std::string(f, cv.start) + spec + (is_integer(type) ? "ll" : "") + cv.letter +
                      std::string(f + cv.end);
    // snprintf cuts a longer result at 127 characters.
    char buf[128];
    if (is_integer(type))
        snprintf(buf, sizeof buf, fmt.c_str(), whole);
    else
        snprintf(buf, sizeof buf, fmt.c_str(), real);
    return buf;
}
// }====

// {==== values
// A parsed value, in the column type's own form.
struct Value {
    union {
        double   d;
        float    f;
        int32_t  i32;
        int16_t  i16;
        uint32_t u32;
        uint16_t u16;
        char     ch;
        uint8_t  byte;
    } n;
    std::string text;   // type 7
    // Clears the widest member, so a Value that nothing fills reads as zero in the narrower ones
    // too.
    Value() { n.d = 0; }
    void* data() { return &n; }
};
// A text's pointer leads into the string's own buffer and lasts until v.text changes, so callbacks
// get it for the length of the call.
void* value_pointer(Value& v, const JXGridColumn& c)
{
    return c.type == JXGRID_TEXT ? (void*)v.text.data() : v.data();
}

// Each type gives up one value to mean "blank", and a cell holding that value is shown empty in a
// column with the blank flag. DBL_MIN and FLT_MIN are the smallest positive normal numbers, not
// the most negative ones. Types without a case leave the value as it was.
void set_blank(Value& v, int type)
{
    switch (type) {
    case JXGRID_DOUBLE: v.n.d = DBL_MIN; break;
    case JXGRID_FLOAT: v.n.f = FLT_MIN; break;
    case JXGRID_INT32: v.n.i32 = INT32_MIN; break;
    case JXGRID_INT16: v.n.i16 = INT16_MIN; break;
    case JXGRID_UINT32: v.n.u32 = UINT32_MAX; break;
    case JXGRID_UINT16: v.n.u16 = UINT16_MAX; break;
    case JXGRID_CHAR: v.n.ch = 127; break;
    }
}

// The casts narrow without a test; for typed numbers parse has already applied the type's limits.
void set_integer(Value& v, int type, long long x)
{
    switch (type) {
    case JXGRID_DOUBLE: v.n.d = (double)x; break;
    case JXGRID_FLOAT: v.n.f = (float)x; break;
    case JXGRID_INT32: v.n.i32 = (int32_t)x; break;
    case JXGRID_INT16: v.n.i16 = (int16_t)x; break;
    case JXGRID_UINT32: v.n.u32 = (uint32_t)x; break;
    case JXGRID_UINT16:
    case JXGRID_CHOICE: v.n.u16 = (uint16_t)x; break;
    case JXGRID_CHAR:
    case JXGRID_GLYPH: v.n.byte = (uint8_t)x; break;
    }
}

// Reads `text` for the column; false with the error text's id.
bool parse(const JXGridColumn& c, const std::string& text, Value* v, int* error)
{
    const char* s = text.c_str();
    // Leading blanks are dropped for every type, so a text column given "  ab" stores "ab".
    while (isspace((unsigned char)*s))
        s++;
    // Tested before the numeric readers, so an emptied edit in a column that allows blanks becomes
    // the blank value and not a number error.
    if (!*s && (c.flags & JXGRID_BLANK) && c.type <= JXGRID_CHAR) {
        set_blank(*v, c.type);
        return true;
    }
    if (is_float(c.type)) {
        double d = 0;
        // The limit follows the column type: 1e39 fits a double but is refused for a float column,
        // before the cast below could overflow.
        if (AfxParseReal(s, c.type == JXGRID_DOUBLE ? DBL_MAX : FLT_MAX, &d) != afxNumberOk) {
            *error = JXGRID_BADFLOAT;
            return false;
        }
        if (c.type == JXGRID_DOUBLE)
            v->n.d = d;
        else
            v->n.f = (float)d;
        return true;
    }
    if (is_integer(c.type)) {
        long long x = 0;
        const TypeInfo& t = kTypes[c.type];
        // The limits come from kTypes, so 40000 is refused in an int16 column, whose maximum is
        // 32767.
        if (AfxParseInteger(s, t.min, t.max, &x) != afxNumberOk) {
            *error = JXGRID_BADINT;
            return false;
        }
        set_integer(*v, c.type, x);
        return true;
    }
    // An empty edit without the blank flag gives character 0, which grid_format_cell shows as an
    // empty cell.
    if (c.type == JXGRID_CHAR)
        v->n.ch = *s;
    else if (c.type == JXGRID_TEXT)
        v->text = s;
    return true;
}

// Copies the value into the cell by the type's size; a text is cut to
// the capacity and always ends there.
void store_value(const JXGridColumn& c, char* cell, Value& v)
{
    if (c.type == JXGRID_TEXT) {
        // One byte is kept for the terminator: a capacity of 8 stores up to 7 characters, and a
        // capacity of 1 stores just the zero.
        size_t n = std::min(v.text.size(), (size_t)std::max(0, c.capacity - 1));
        memcpy(cell, v.text.data(), n);
        cell[n] = 0;
        return;
    }
    memcpy(cell, v.data(), (size_t)value_size(c));
}

// The cell's value read back into a Value.
void load_value(const JXGridColumn& c, const char* cell, Value* v)
{
    if (c.type == JXGRID_TEXT) {
        // The caller's buffer need not hold a terminator. When none lies within the capacity, all
        // of its bytes are the text and nothing beyond them is read.
        const char* end = (const char*)memchr(cell, 0, (size_t)c.capacity);
        v->text.assign(cell, end ? (size_t)(end - cell) : (size_t)c.capacity);
        return;
    }
    memcpy(v->data(), cell, (size_t)value_size(c));
}

// Compares bytes, so the match is with the exact blank value. Callers test for a type up to
// JXGRID_CHAR first, since set_blank has no value for the others.
bool is_blank(const JXGridColumn& c, const char* cell)
{
    Value v, b;
    load_value(c, cell, &v);
    set_blank(b, c.type);
    return memcmp(v.data(), b.data(), (size_t)value_size(c)) == 0;
}

std::string edit_text(const JXGridState* g)
{
    int len = GetWindowTextLengthA(g->edit);
    std::string s((size_t)len + 1, '\0');
    GetWindowTextA(g->edit, s.data(), len + 1);
    // GetWindowTextLengthA may report more than the text holds, so the string is cut at the actual
    // terminator.
    s.resize(strlen(s.c_str()));
    return s;
}

bool column_in_row(const JXGridState* g, int row, int column)
{
    // Without a count array every row has all the columns.
    return !g->rowColumnCounts || column < g->rowColumnCounts[row];
}

// The row, asked of createRow when it does not exist yet; false (the
// out-of-memory message shown) when it cannot be had.
bool ensure_row(JXGridState* g, int row)
{
    if (g->rows[row])
        return true;
    void* made = g->createRow ? g->createRow(g, row) : nullptr;
    if (!made) {
        grid_error_box(g, grid_text(g, JXGRID_NOMEMORY));
        return false;
    }
    g->rows[row] = made;
    return true;
}

// A refused commit: the reason shown, the typed text kept for correction.
int refuse(JXGridState* g, const std::string& text, int code)
{
    grid_error_box(g, text);
    // The flag decides what the next grid_commit does. After a parse or check failure it stays
    // set, so the same text is tried again and the cell cannot be left until it is accepted. For a
    // read-only column it is cleared, so the next commit finds nothing to store and the user can
    // move on.
    SendMessageA(g->edit, EM_SETMODIFY, code != JXGRID_ISREADONLY, 0);
    g->editMode = true;
    SetFocus(g->edit);
    grid_draw_frame(g);
    return code;
}

// The current cell's value as the action callback reads it: the edit's
// text parsed, or for glyph and choice columns the cell's own value.
bool action_value(JXGridState* g, const JXGridColumn& c, Value* v)
{
    if (c.type == JXGRID_GLYPH || c.type == JXGRID_CHOICE) {
        // A cell with no address leaves the value at zero and the action still runs.
        if (const char* cell = grid_cell_value(g, g->row, g->column))
            load_value(c, cell, v);
        return true;
    }
    int error = 0;
    // Text that does not parse stops the action without a message; the error code is dropped here.
    return parse(c, edit_text(g), v, &error);
}

// Shows the choices as a popup menu under (or over) the edit; true with
// the chosen value when one was chosen.
bool run_popup(JXGridState* g, JXGridChoiceList* list, int32_t* chosen)
{
    HWND popup = CreateWindowExA(0, "JXPopup", "", WS_CHILD | WS_BORDER | WS_CLIPCHILDREN, 0, 0,
                                 300, 400, g->wnd, nullptr, g->instance, nullptr);
    if (!popup)
        return false;
    // grid_popup_proc reads the list from this slot and writes the choice into list->result.
    // Messages sent while the window is being created find the slot empty and get default
    // handling.
    SetWindowLongPtrA(popup, 0, (LONG_PTR)list);
    list->result = -1;
    HMENU menu = CreatePopupMenu();
    // identifiers are the index + 1: a menu reports no choice as 0
    for (int i = 0; i < list->count; i++)
        AppendMenuA(menu, MF_STRING, (UINT_PTR)i + 1, list->items[i].text ? list->items[i].text : "");
    int font_h = 16;
    if (HDC dc = GetDC(nullptr)) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        TEXTMETRICA tm = {};
        if (GetTextMetricsA(dc, &tm))
            font_h = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    int border = GetSystemMetrics(SM_CYBORDER);
    // An estimate of the menu's height for placing it: 5 items with a 16 pixel font and 1 pixel
    // borders give 5 * 18 + 2 = 92.
    int height = list->count * (font_h + 2 * border) + 2 * border;
    RECT er;
    GetWindowRect(g->edit, &er);
    int y = er.bottom + 3;
    // An edit from 1000 to 1020 on a 1080 pixel screen would put a 92 pixel menu at 1023, ending
    // at 1115, so it goes above, at 905. When it does not fit there either, it is centred on the
    // cell area, whose client coordinates are first turned into screen ones.
    if (y + height > GetSystemMetrics(SM_CYSCREEN)) {
        y = er.top - 3 - height;
        if (y < 0) {
            POINT top = {0, g->cells.top}, bottom = {0, g->cells.bottom};
            ClientToScreen(g->wnd, &top);
            ClientToScreen(g->wnd, &bottom);
            y = (top.y + bottom.y) / 2 - height / 2;
        }
    }
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, er.left, y, 0, popup, nullptr);
    DestroyMenu(menu);
    bool got = false;
    MSG m;
    // TrackPopupMenu posts the choice as WM_COMMAND instead of returning it, so the message is
    // still queued at this point. Dispatching it here lets grid_popup_proc set list->result before
    // it is read below. A cancelled menu queues no command and the loop ends with got false.
    while (!got && IsWindow(popup) && PeekMessageA(&m, popup, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&m);
        got = m.message == WM_COMMAND;
    }
    *chosen = list->result;
    PostMessageA(popup, WM_CLOSE, 0, 0);
    if (IsWindow(g->edit))
        SetFocus(g->edit);
    return got;
}
// }====

}  // namespace

bool grid_check_column(const JXGridColumn& c)
{
    // Comes first because the type indexes kTypes in the format check.
    if (c.type < JXGRID_DOUBLE || c.type > JXGRID_CHOICE)
        return false;
    if (c.type == JXGRID_TEXT && c.capacity < 1)
        return false;
    if (c.choices && (c.choices->count < 0 || (c.choices->count > 0 && !c.choices->items)))
        return false;
    Conversion cv;
    // Types after JXGRID_UINT16 are shown without printf and need no format; the numeric ones must
    // have one that print can rewrite.
    return c.type > JXGRID_UINT16 || find_conversion(c.format, c.type, &cv);
}

std::string grid_format_cell(const JXGridState* g, int row, int column)
{
    const char* cell = grid_cell_value(g, row, column);
    if (!cell)
        return std::string();
    const JXGridColumn& c = grid_column(g, column);
    if ((c.flags & JXGRID_BLANK) && c.type <= JXGRID_CHAR && is_blank(c, cell))
        return std::string();
    Value v;
    load_value(c, cell, &v);
    switch (c.type) {
    case JXGRID_DOUBLE: return print(c.format, c.type, v.n.d, 0);
    case JXGRID_FLOAT: return print(c.format, c.type, v.n.f, 0);
    case JXGRID_INT32: return print(c.format, c.type, 0, v.n.i32);
    case JXGRID_INT16: return print(c.format, c.type, 0, v.n.i16);
    case JXGRID_UINT32: return print(c.format, c.type, 0, v.n.u32);
    case JXGRID_UINT16: return print(c.format, c.type, 0, v.n.u16);
    // A zero character gives an empty string, not a string containing a zero byte.
    case JXGRID_CHAR: return v.n.ch ? std::string(1, v.n.ch) : std::string();
    case JXGRID_TEXT: return v.text;
    case JXGRID_CHOICE:
        // The first item with the cell's value supplies the text; a value that matches no item is
        // shown empty.
        if (c.choices)
            for (int i = 0; i < c.choices->count; i++)
                if (c.choices->items[i].value == v.n.u16)
                    return c.choices->items[i].text ? c.choices->items[i].text : "";
        return std::string();
    }
    return std::string();
}

// Moves the edit's text into the current cell. An edit without the modified flag returns JXGRID_OK
// at once, so calling this with nothing typed does no work. On any other return code the cell
// keeps its old value and the edit keeps the typed text.
int grid_commit(JXGridState* g)
{
    g->editMode = false;
    if (g->rowCount == 0 || !SendMessageA(g->edit, EM_GETMODIFY, 0, 0))
        return JXGRID_OK;
    const JXGridColumn& c = grid_column(g, g->column);
    if (c.flags & JXGRID_READONLY)
        return refuse(g, grid_text(g, JXGRID_READONLYTEXT), JXGRID_ISREADONLY);
    // a cell beyond its row's columns, or of a kind never typed, takes nothing
    if (!column_in_row(g, g->row, g->column) || c.type == JXGRID_GLYPH || c.type == JXGRID_CHOICE) {
        SendMessageA(g->edit, EM_SETMODIFY, FALSE, 0);
        return JXGRID_OK;
    }
    Value v;
    int error = 0;
    if (!parse(c, edit_text(g), &v, &error))
        return refuse(g, grid_text(g, error), JXGRID_PARSEFAILED);
    grid_notify_modified(g, true);
    // ensure_row has already shown its message, so this keeps the text for another try as refuse
    // does, but without a second box.
    if (!ensure_row(g, g->row)) {
        SendMessageA(g->edit, EM_SETMODIFY, TRUE, 0);
        g->editMode = true;
        SetFocus(g->edit);
        return JXGRID_CANNOTSTORE;
    }
    // The check sees the parsed value before the row does; a null return accepts it and a text is
    // the reason for refusing.
    if (c.validate)
        if (const char* why = c.validate(g->wnd, value_pointer(v, c)))
            return refuse(g, why, JXGRID_REFUSED);
    // The address is taken after ensure_row, since the row may not have existed until then.
    char* cell = grid_cell_value(g, g->row, g->column);
    store_value(c, cell, v);
    // Cleared before the callback, so a commit that the callback sets off finds nothing pending.
    SendMessageA(g->edit, EM_SETMODIFY, FALSE, 0);
    if (c.stored)
        c.stored(g->wnd, cell, grid_column_offset(g, g->column));
    return JXGRID_OK;
}

void grid_load_edit(JXGridState* g)
{
    if (g->rowCount == 0) {
        SetWindowTextA(g->edit, "");
        SendMessageA(g->edit, EM_SETREADONLY, TRUE, 0);
        return;
    }
    const JXGridColumn& c = grid_column(g, g->column);
    std::string text = c.type == JXGRID_GLYPH ? std::string() : grid_format_cell(g, g->row, g->column);
    // A text capacity of 20 allows 19 typed characters. The limit is kept at 1 or more because
    // EM_LIMITTEXT reads 0 as the largest possible limit.
    int limit = c.type == JXGRID_CHAR ? 1 : c.type == JXGRID_TEXT ? std::max(1, c.capacity - 1) : 32;
    SendMessageA(g->edit, EM_LIMITTEXT, (WPARAM)limit, 0);
    SetWindowTextA(g->edit, text.c_str());
    SendMessageA(g->edit, EM_SETMODIFY, FALSE, 0);
    // The whole text is selected, so the first key typed replaces the old value.
    SendMessageA(g->edit, EM_SETSEL, 0, -1);
    SendMessageA(g->edit, EM_SETREADONLY, (c.flags & JXGRID_READONLY) != 0, 0);
}

int grid_move(JXGridState* g, int row, int column)
{
    // The commit comes before anything changes: a refused value keeps the current cell where it is
    // and its code goes back to the caller. Moving to the current cell is therefore a plain commit
    // and reload.
    int r = grid_commit(g);
    if (r != JXGRID_OK)
        return r;
    // Checked after the commit, so a move past the edge still stores what was typed.
    if (row < 0 || row >= g->rowCount || column < 0 || column >= g->columnCount)
        return JXGRID_OUTSIDE;
    int old_row = g->row, old_column = g->column;
    // The new position is set before the edit is placed and loaded, because grid_load_edit reads
    // the current cell from the state.
    g->row = row;
    g->column = column;
    grid_place_edit(g);
    if (old_row != row || old_column != column) {
        RECT rc = grid_cell_rect(g, old_row, old_column);
        InvalidateRect(g->wnd, &rc, FALSE);
    }
    grid_load_edit(g);
    UpdateWindow(g->wnd);
    grid_draw_frame(g);
    // Called last, when the edit already shows the new cell, and skipped for a move within the
    // same row.
    if (old_row != row && g->rowChanged)
        g->rowChanged(g->wnd);
    return JXGRID_OK;
}

void grid_reset_selection(JXGridState* g)
{
    g->selectionKind = 4;
    g->anchorRow = g->endRow = g->row;
    g->anchorColumn = g->endColumn = g->column;
    // A block's ends are exclusive and columns come before rows: row 2, column 3 gives {3, 2, 4,
    // 3}. Repainting the old block is left to the caller, as JXGridFillDown does with
    // grid_selection_changed.
    g->block = JXGridBlock{g->column, g->row, g->column + 1, g->row + 1};
    if (g->wnd && g->rowCount > 0)
        grid_notify_selection(g);
}

// Stretches the block from the fixed anchor to the given cell, in either direction. Anchor row 5,
// column 2 and end row 3, column 4 give {2, 3, 5, 6}. The grid needs at least one row and one
// column, as std::clamp requires its lower bound not to exceed the upper.
void grid_set_end(JXGridState* g, int row, int column)
{
    JXGridBlock old = g->block;
    g->selectionKind = 4;
    g->endRow = std::clamp(row, 0, g->rowCount - 1);
    g->endColumn = std::clamp(column, 0, g->columnCount - 1);
    g->block = JXGridBlock{std::min(g->anchorColumn, g->endColumn), std::min(g->anchorRow, g->endRow),
                           std::max(g->anchorColumn, g->endColumn) + 1,
                           std::max(g->anchorRow, g->endRow) + 1};
    grid_selection_changed(g, old);
    grid_notify_selection(g);
}

bool grid_fill_possible(const JXGridState* g)
{
    const JXGridBlock& b = g->block;
    // A pending edit rules a fill out, and so does a block of one cell. The long long factor keeps
    // the product of a large block from overflowing int.
    if (SendMessageA(g->edit, EM_GETMODIFY, 0, 0) ||
        (b.endRow - b.firstRow) * (long long)(b.endColumn - b.firstColumn) <= 1)
        return false;
    for (int c = b.firstColumn; c < b.endColumn; c++)
        if (grid_column(g, c).flags & JXGRID_NOFILL)
            return false;
    return true;
}

void grid_scroll_into_view(JXGridState* g, int row, int column)
{
    // With first row 0 and 10 rows visible, going to row 12 scrolls to row 3, so rows 3 to 12
    // show. The max with 1 covers a window too low for one full row.
    int rows = grid_visible_rows(g);
    if (row < g->firstRow)
        grid_scroll_rows(g, row);
    else if (row >= g->firstRow + std::max(1, rows))
        grid_scroll_rows(g, row - std::max(1, rows) + 1);
    if (column < g->firstColumn) {
        grid_scroll_columns(g, column);
    } else if (column >= g->firstColumn + std::max(1, grid_visible_columns(g))) {
        // the least scroll: the column becomes the last fully visible one
        int first = column, room = g->cells.right - g->cells.left - grid_column_pitch(g, column);
        // Walks left while whole columns still fit. In 300 pixels with columns of 80, showing
        // column 6 leaves 220, then 140, then 60 after taking in columns 5 and 4; column 3 does
        // not fit, so the first column is 4.
        while (first > 0 && room - grid_column_pitch(g, first - 1) >= 0)
            room -= grid_column_pitch(g, --first);
        grid_scroll_columns(g, first);
    }
    grid_place_edit(g);
}

void grid_column_action(JXGridState* g)
{
    if (g->rowCount == 0)
        return;
    JXGridColumn& c = const_cast<JXGridColumn&>(grid_column(g, g->column));
    GridMouse& m = grid_mouse();
    m.mode = 4;
    m.owner = g;
    Value v;
    // An action takes precedence; the choice list is offered when the column has none.
    if (c.action) {
        if (action_value(g, c, &v) && ensure_row(g, g->row)) {
            // A null return means success, and the edit is reloaded because the callback may have
            // changed the cell. A returned text is shown, and the edit is marked modified so that
            // its content is still to be committed.
            if (const char* why = c.action(g->wnd, value_pointer(v, c))) {
                grid_error_box(g, why);
                SendMessageA(g->edit, EM_SETMODIFY, TRUE, 0);
            } else {
                grid_load_edit(g);
                SendMessageA(g->edit, EM_SETSEL, 0, -1);
            }
            grid_draw_frame(g);
        }
    } else if (c.choices && c.choices->count > 0) {
        int32_t chosen = -1;
        // The order matters: a row is created only once something has been chosen for a cell that
        // its row has.
        if (run_popup(g, c.choices, &chosen) && column_in_row(g, g->row, g->column) &&
            ensure_row(g, g->row)) {
            // The menu reports an item's value, so a text column looks up the matching text. When
            // several items share the value, the last one with a text is taken.
            if (c.type == JXGRID_TEXT) {
                for (int i = 0; i < c.choices->count; i++)
                    if (c.choices->items[i].value == chosen && c.choices->items[i].text)
                        v.text = c.choices->items[i].text;
            } else {
                set_integer(v, c.type, chosen);
            }
            store_value(c, grid_cell_value(g, g->row, g->column), v);
            grid_invalidate_row(g, g->row);
            grid_notify_modified(g, true);
            UpdateWindow(g->wnd);
        }
    }
    // Released only while this grid still holds it, since a callback or the menu may have passed
    // the mouse state on.
    if (m.owner == g) {
        m.mode = 0;
        m.owner = nullptr;
    }
}

LRESULT CALLBACK grid_popup_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* list = (JXGridChoiceList*)GetWindowLongPtrA(wnd, 0);
    if (msg == WM_COMMAND && list) {
        // Undoes the index + 1 used when the menu was filled: identifier 3 is item 2.
        int index = (int)LOWORD(wp) - 1;
        if (index >= 0 && index < list->count)
            list->result = list->items[index].value;
        return 0;
    }
    // This combination means the menu has closed. It arrives during TrackPopupMenu, before
    // run_popup dispatches the posted WM_COMMAND, so a choice made overwrites this -1.
    if (msg == WM_MENUSELECT && list && HIWORD(wp) == 0xFFFF && lp == 0) {
        list->result = -1;
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// Copies the top of the selected block into the rest of it. Null means the fill ran, or that the
// window is not a grid; otherwise the result is an error text held in the grid's state, so it
// outlives the call.
const char* JXGridFillDown(HWND grid)
{
    JXGridState* g = grid_state(grid);
    if (!g)
        return nullptr;
    // A copy, because resetting the selection at the end overwrites the grid's own block.
    const JXGridBlock b = g->block;
    int origin = b.firstRow;
    if (g->rowCount == 0 || !g->rows[origin] || !column_in_row(g, origin, b.firstColumn)) {
        g->fillError = grid_text(g, JXGRID_FILLEMPTY);
        return g->fillError.c_str();
    }
    bool records = g->layout == 1;
    for (int col = b.firstColumn; col < b.endColumn; col++) {
        const JXGridColumn& c = grid_column(g, col);
        if (c.flags & JXGRID_NOFILL)
            continue;
        // In layout 1 each column is filled from its own top cell; in the others the block's top
        // left cell fills everything. For 3 rows by 2 columns that is two sources and 4 cells
        // written, or one source and 5 cells.
        const char* src = grid_cell_value(g, origin, records ? col : b.firstColumn);
        if (!src)
            continue;
        Value v;
        load_value(c, src, &v);
        // With a single source the first row is included, since its other columns are to be filled
        // too; the dst == src test then skips the source itself.
        for (int r = records ? origin + 1 : origin; r < b.endRow; r++) {
            char* dst = grid_cell_value(g, r, col);
            // Cells without an address are passed over; a fill does not ask createRow for new
            // rows.
            if (!dst || dst == src)
                continue;
            // a value the column refuses leaves the cell as it was
            if ((c.flags & JXGRID_FILLVALIDATE) && c.validate && c.validate(g->wnd, value_pointer(v, c)))
                continue;
            store_value(c, dst, v);
            if ((c.flags & JXGRID_FILLSTORED) && c.stored)
                c.stored(g->wnd, dst, grid_column_offset(g, col));
        }
    }
    for (int r = b.firstRow; r < b.endRow; r++)
        if (r >= g->firstRow && r <= g->firstRow + grid_visible_rows(g)) {
            int top = grid_row_top(g, r);
            RECT rc = {g->cells.left, top, grid_last_column_right(g), top + grid_row_pitch(g)};
            InvalidateRect(g->wnd, &rc, FALSE);
        }
    // The current cell may be among those filled, so the edit takes its value again.
    grid_load_edit(g);
    // Kept before the reset, so that grid_selection_changed can compare the old block with the new
    // one-cell block.
    JXGridBlock old = g->block;
    grid_reset_selection(g);
    grid_selection_changed(g, old);
    grid_notify_modified(g, true);
    return nullptr;
}
