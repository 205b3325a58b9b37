// grid_paint.cpp - painting the data grid: grid lines, the area beyond
// the data, raised headers with their texts, the cells, the selection and
// the current-cell frame.
//
// Only the rows and columns that meet the update rectangle are drawn, so a
// scroll that uncovers one row costs one row of cells. The selection is
// part of the picture: a cell of the block (the current cell excepted) is
// drawn inverted while the grid has the focus, and a change of the block
// repaints just the cells that entered or left it. The frame is drawn
// after each paint, over the cell it marks, in the colour of the edit's
// state.
#include "grid_p.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const COLORREF kHeaderFace = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kGridLine = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kBeyond = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kEmptyCell = RGB(0x80, 0x80, 0x80);
const COLORREF kReadOnlyText = RGB(0x7F, 0x7F, 0x7F);
const COLORREF kFrameIdle = RGB(0x80, 0x80, 0x80);      // the grid lacks the focus
const COLORREF kFrameChanged = RGB(0xFF, 0x00, 0x00);   // the edit holds an uncommitted change
const COLORREF kFrameClean = RGB(0x00, 0xFF, 0x00);

// Brushes and the glyph pen of one paint, made once.
struct Brushes {
    HBRUSH face = CreateSolidBrush(kHeaderFace);
    HBRUSH line = CreateSolidBrush(kGridLine);
    HBRUSH beyond = CreateSolidBrush(kBeyond);
    HBRUSH empty = CreateSolidBrush(kEmptyCell);
    HBRUSH grey = CreateSolidBrush(kReadOnlyText);   // a read-only column's glyphs
    HPEN   glyph = CreatePen(PS_SOLID, 1, kReadOnlyText);
    HBRUSH white = (HBRUSH)GetStockObject(WHITE_BRUSH);
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    Brushes() = default;
    Brushes(const Brushes&) = delete;
    Brushes& operator=(const Brushes&) = delete;
    ~Brushes()
    {
        DeleteObject(face);
        DeleteObject(line);
        DeleteObject(beyond);
        DeleteObject(empty);
        DeleteObject(grey);
        DeleteObject(glyph);
    }
};

void fill(HDC dc, int l, int t, int r, int b, HBRUSH brush)
{
    RECT rc = {l, t, r, b};
    FillRect(dc, &rc, brush);
}

// A header cell: face, raised edge (white top and left, black bottom and
// right), text centred.
void header_cell(HDC dc, const RECT& rc, const std::string& text, const Brushes& br)
{
    FillRect(dc, &rc, br.face);
    fill(dc, rc.left, rc.top, rc.right, rc.top + 1, br.white);
    fill(dc, rc.left, rc.top, rc.left + 1, rc.bottom, br.white);
    fill(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom, br.black);
    fill(dc, rc.right - 1, rc.top, rc.right, rc.bottom, br.black);
    if (!text.empty()) {
        RECT t = rc;
        DrawTextA(dc, text.c_str(), (int)text.size(), &t,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

std::string number(long long n)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%lld", n);
    return buf;
}

std::string text_or_empty(const char* s) { return s ? s : ""; }

std::string row_header_text(const JXGridState* g, int n)
{
    const JXGridColumn& c0 = grid_column(g, 0);
    std::string prefix = text_or_empty(c0.prefix), prefix2 = text_or_empty(c0.prefix2);
    switch (g->layout) {
    case 1: {
        int field = std::clamp((int)std::floor(std::log10((double)g->rowCount + 1)), 3, 10);
        char buf[48];
        snprintf(buf, sizeof buf, "%*d", field, n + 1);
        return (c0.choices ? prefix : std::string()) + buf;
    }
    case 5: return prefix + number(n + 1);
    case 2: return n == 0 ? prefix + "1" : prefix2 + number(n);
    case 3: return (n % 2 ? prefix2 : prefix) + number(n / 2 + 1);
    case 4: return prefix;
    }
    return std::string();
}

std::string column_header_text(const JXGridState* g, int i)
{
    const JXGridColumn& c0 = grid_column(g, 0);
    switch (g->layout) {
    case 1: return text_or_empty(g->columns[i].header);
    case 5: return text_or_empty(c0.header) + number(i + 1);
    }
    return c0.choices ? text_or_empty(c0.header) : number(i + 1);
}

// The tree-line glyph of a type 8 cell: a triangle for codes 4-7, a bar
// going down (1, 5), through (2, 6) or up (3, 7), and a stub for the odd
// codes.
void glyph_cell(const JXGridState* g, HDC dc, const RECT& rc, int column, int code,
                const Brushes& br)
{
    FillRect(dc, &rc, br.white);
    code &= 7;
    if (!code)
        return;
    const JXGridColumn& c = grid_column(g, column);
    bool readonly = (c.flags & JXGRID_READONLY) != 0;
    int cw = g->cw, rh = g->rh;
    int x0 = rc.left + (c.width * cw - 9 * cw / 4) / 2;
    int m = rc.top + rh / 2, t = rh / 8;
    HGDIOBJ old_pen = SelectObject(dc, br.glyph);
    HGDIOBJ old_brush = SelectObject(dc, readonly ? br.grey : br.black);
    if (code >= 4) {
        POINT tri[3] = {{x0 + 5 * cw / 4, rc.top + rh / 4},
                        {x0 + 5 * cw / 4, rc.top + 3 * rh / 4},
                        {x0 + 9 * cw / 4, m}};
        Polygon(dc, tri, 3);
    }
    int bar_l = x0 + 3 * cw / 8, bar_r = x0 + 6 * cw / 8;
    switch (code & 3) {
    case 1: Rectangle(dc, bar_l, m - t, bar_r, rc.bottom); break;
    case 2: Rectangle(dc, bar_l, rc.top, bar_r, rc.bottom); break;
    case 3: Rectangle(dc, bar_l, rc.top, bar_r, m + t); break;
    }
    if (code & 1)
        Rectangle(dc, bar_l, m - t, x0 + 5 * cw / 4, m + t);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
}

// A cell within `rc` (its pitch less the grid lines).
void paint_cell(const JXGridState* g, HDC dc, const RECT& rc, int row, int column, bool focused,
                const Brushes& br)
{
    const JXGridColumn& c = grid_column(g, column);
    char* value = grid_cell_value(g, row, column);
    if (!value) {
        FillRect(dc, &rc, br.empty);
    } else if (c.type == JXGRID_GLYPH) {
        glyph_cell(g, dc, rc, column, (unsigned char)*value, br);
    } else {
        std::string text = grid_format_cell(g, row, column);
        bool grey = (c.flags & JXGRID_READONLY) && !c.action;
        SetTextColor(dc, grey ? kReadOnlyText : RGB(0, 0, 0));
        ExtTextOutA(dc, rc.left + 2, rc.top + 2, ETO_CLIPPED | ETO_OPAQUE, &rc, text.c_str(),
                    (UINT)text.size(), nullptr);
    }
    if (focused && grid_in_block(g, row, column) && !(row == g->row && column == g->column))
        InvertRect(dc, &rc);
}

}  // namespace

bool grid_in_block(const JXGridState* g, int row, int column)
{
    const JXGridBlock& b = g->block;
    return g->selectionKind == 4 && row >= b.firstRow && row < b.endRow && column >= b.firstColumn &&
           column < b.endColumn;
}

void grid_paint(JXGridState* g)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(g->wnd, &ps);
    if (!dc)
        return;
    if (IsRectEmpty(&ps.rcPaint)) {
        EndPaint(g->wnd, &ps);
        return;
    }
    const RECT& up = ps.rcPaint;
    const RECT& cells = g->cells;
    Brushes br;
    IntersectClipRect(dc, 0, 0, cells.right, cells.bottom);
    int pitch = grid_row_pitch(g);
    int last_right = grid_last_column_right(g);
    int rows_bottom = grid_row_top(g, g->rowCount);   // below the last row
    int right = std::min<int>(last_right, cells.right);
    int bottom = std::min<int>(rows_bottom, cells.bottom);
    // rows and columns meeting the update rectangle, with the left edges of
    // the columns up to c1 taken once: lefts[c - firstColumn]
    int r0 = g->firstRow + std::max(0, (int)(up.top - cells.top) / pitch);
    int r1 = std::min(g->rowCount, g->firstRow + (int)(std::min(up.bottom, cells.bottom) - cells.top + pitch - 1) / pitch);
    int c0 = g->firstColumn, c1 = g->firstColumn;
    std::vector<int> lefts = {(int)cells.left};
    for (; c1 < g->columnCount && lefts.back() < std::min(up.right, cells.right); c1++) {
        int next = lefts.back() + grid_column_pitch(g, c1);
        if (next <= up.left)
            c0 = c1 + 1;
        lefts.push_back(next);
    }
    auto left = [&](int c) { return lefts[(size_t)(c - g->firstColumn)]; };
    // grid lines: the last pixel of each pitch
    for (int r = r0; r < r1; r++) {
        int y = grid_row_top(g, r) + pitch - 1;
        fill(dc, cells.left, y, right, y + 1, br.line);
    }
    for (int c = c0; c < c1; c++) {
        int x = left(c + 1) - 1;
        fill(dc, x, cells.top, x + 1, bottom, br.line);
    }
    // beyond the data
    if (rows_bottom <= cells.bottom) {
        fill(dc, 0, rows_bottom - 1, right, rows_bottom, br.black);
        fill(dc, 0, rows_bottom, cells.right, cells.bottom, br.beyond);
    }
    if (last_right <= cells.right) {
        fill(dc, last_right - 1, 0, last_right, bottom, br.black);
        fill(dc, last_right, 0, cells.right, cells.bottom, br.beyond);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    if (g->topLeft.bottom > 0 && up.left < g->topLeft.right && up.top < g->topLeft.bottom)
        header_cell(dc, g->topLeft, std::string(), br);
    if (up.top < g->columnHeaders.bottom)
        for (int c = c0; c < c1; c++)
            header_cell(dc, RECT{left(c), 0, left(c + 1), g->columnHeaders.bottom}, column_header_text(g, c), br);
    if (up.left < g->rowHeaders.right)
        for (int r = r0; r < r1; r++) {
            int y = grid_row_top(g, r);
            header_cell(dc, RECT{0, y, g->rowHeaders.right, y + pitch}, row_header_text(g, r), br);
        }
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));   // behind every cell's text
    bool focused = grid_mouse().focused == g;
    for (int r = r0; r < r1; r++) {
        int y = grid_row_top(g, r);
        for (int c = c0; c < c1; c++)
            paint_cell(g, dc, RECT{left(c), y, left(c + 1) - 1, y + pitch - 1}, r, c, focused, br);
    }
    EndPaint(g->wnd, &ps);
    grid_draw_frame(g);
    grid_place_edit(g);
}

void grid_draw_frame(JXGridState* g)
{
    if (g->rowCount == 0 || g->row < g->firstRow || g->column < g->firstColumn)
        return;
    HDC dc = GetDC(g->wnd);
    if (!dc)
        return;
    IntersectClipRect(dc, g->cells.left, g->cells.top, g->cells.right, g->cells.bottom);
    RECT rc = grid_cell_rect(g, g->row, g->column);
    COLORREF colour = grid_mouse().focused != g ? kFrameIdle
                      : SendMessageA(g->edit, EM_GETMODIFY, 0, 0) ? kFrameChanged
                                                                   : kFrameClean;
    HBRUSH brush = CreateSolidBrush(colour);
    int side = g->cw / 2, edge = g->rh / 8;
    const RECT bars[] = {
        {rc.left, rc.top, rc.left + side, rc.bottom},
        {rc.right - side, rc.top, rc.right, rc.bottom},
        {rc.left, rc.top, rc.right, rc.top + edge},
        {rc.left, rc.bottom - edge, rc.right, rc.bottom},
    };
    for (const RECT& b : bars)
        FillRect(dc, &b, brush);
    DeleteObject(brush);
    ReleaseDC(g->wnd, dc);
}

void grid_place_edit(JXGridState* g)
{
    if (!g->edit)
        return;
    bool shown = g->rowCount > 0 && g->row >= g->firstRow &&
                 g->row < g->firstRow + grid_visible_rows(g) && g->column >= g->firstColumn &&
                 g->column < g->firstColumn + grid_visible_columns(g);
    if (shown) {
        RECT rc = grid_cell_rect(g, g->row, g->column);
        RECT now;
        GetWindowRect(g->edit, &now);
        POINT at = {now.left, now.top};
        ScreenToClient(g->wnd, &at);
        int w = g->widths[(size_t)g->column] * g->cw;
        if (at.x != rc.left + 2 || at.y != rc.top + 2 || now.right - now.left != w ||
            now.bottom - now.top != g->rh)
            MoveWindow(g->edit, rc.left + 2, rc.top + 2, w, g->rh, FALSE);
    }
    ShowWindow(g->edit, shown ? SW_SHOWNA : SW_HIDE);
}

void grid_selection_changed(JXGridState* g, const JXGridBlock& old)
{
    if (grid_mouse().focused != g)
        return;
    JXGridBlock now = g->block;
    auto in = [](const JXGridBlock& b, int r, int c) {
        return r >= b.firstRow && r < b.endRow && c >= b.firstColumn && c < b.endColumn;
    };
    int rows = grid_visible_rows(g) + 1, columns = grid_visible_columns(g) + 1;
    bool any = false;
    for (int r = g->firstRow; r < std::min(g->rowCount, g->firstRow + rows); r++)
        for (int c = g->firstColumn; c < std::min(g->columnCount, g->firstColumn + columns); c++)
            if (in(old, r, c) != in(now, r, c)) {
                RECT rc = grid_cell_rect(g, r, c);
                InvalidateRect(g->wnd, &rc, FALSE);
                any = true;
            }
    if (any)
        UpdateWindow(g->wnd);
}
