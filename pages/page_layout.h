// page_layout.h - where the controls of the pages' templates lie: a row
// layout that places each panel's controls from a short description, and
// the id lists of the eight shared panels.
//
// Every page is 250 x 110 dialog units (unless its densest panel needs
// more): a tab control, optionally a tree at the left, and the panels of
// all its tabs laid over one another in the tab control's body. A panel
// is described as rows of cells (a label, its control, a button ...);
// the layout puts cells left to right with a fixed gap and rows one
// under another, and frames rows in group boxes where asked. Positions are
// thus derived, never typed in, and the layout check of the tests holds
// them to the rules (inside the dialog, no overlaps, texts fit).
#pragma once

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <span>
#include <vector>

// {==== the shared panels
enum class QelPanel { Border, Interior, Font, Label, Location, Image, LineStyle, SymbolStyle };
constexpr int kQelPanelCount = 8;

// The ids a panel shows and hides together, in the order they are used.
std::span<const int> qel_panel_ids(QelPanel panel);
// The interior's foreground group (hidden for the plot cube's interior).
std::span<const int> qel_interior_foreground_ids();
// }====

// {==== layout
// Sizes [dialog units].
constexpr int kQelPageWidth = 250;
constexpr int kQelPageHeight = 110;
constexpr int kQelRowStep = 16;     // from one row to the next
constexpr int kQelGap = 4;          // between cells of a row

// One control of a row. cx 0: the rest of the row; cy 0: the class's height.
struct QelCell {
    LPCSTR class_name;
    LPCSTR text;
    int    id;
    DWORD  style;
    int    cx;
    int    cy = 0;
};

// The cells the templates are made of.
namespace qel_cells {
constexpr DWORD kTab = WS_TABSTOP;
constexpr QelCell label(LPCSTR text, int id, int cx) { return { "STATIC", text, id, SS_LEFT, cx }; }
constexpr QelCell edit(int id, int cx) { return { "EDIT", nullptr, id, ES_AUTOHSCROLL | WS_BORDER | kTab, cx }; }
constexpr QelCell drop_list(int id, int cx) { return { "COMBOBOX", nullptr, id, CBS_DROPDOWNLIST | WS_VSCROLL | kTab, cx, 100 }; }
constexpr QelCell name_box(int id, int cx)
{
    return { "COMBOBOX", nullptr, id, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | kTab, cx, 100 };
}
constexpr QelCell button(LPCSTR text, int id, int cx) { return { "BUTTON", text, id, BS_PUSHBUTTON | kTab, cx }; }
constexpr QelCell color_button(int id) { return { "BUTTON", "...", id, BS_OWNERDRAW | kTab, 16 }; }
constexpr QelCell check(LPCSTR text, int id, int cx) { return { "BUTTON", text, id, BS_AUTOCHECKBOX | kTab, cx }; }
constexpr QelCell radio(LPCSTR text, int id, int cx, DWORD group = 0)
{
    return { "BUTTON", text, id, (DWORD)(BS_AUTORADIOBUTTON | kTab | group), cx, 10 };
}
constexpr QelCell static_text(int id, int cx) { return { "STATIC", "", id, SS_LEFT, cx }; }
// Arrows that step the edit before them (its buddy), set at its right edge.
constexpr QelCell up_down(int id)
{
    return { UPDOWN_CLASSA, nullptr, id, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 10, 12 };
}
}  // namespace qel_cells

class QelLayout {
public:
    // Controls go into `out`, within the area at (x, y) of `width`.
    QelLayout(std::vector<DialogItemTemplate>& out, int x, int y, int width);
    // The next row; a cell of cx 0 takes what remains.
    QelLayout& row(std::initializer_list<QelCell> cells);
    // A cell of its own height (a multi-line edit, a sample).
    QelLayout& block(const QelCell& cell, int height);
    // A group box around the rows up to group_end.
    QelLayout& group_begin(int id, LPCSTR caption);
    QelLayout& group_end();
    // A new column at `x` of `width` (relative to the area), starting at the area's top.
    QelLayout& column(int x, int width);
    int bottom() const { return m_y; }

private:
    std::vector<DialogItemTemplate>& m_out;
    int m_left, m_top;            // the area's corner
    int m_x, m_y, m_w;            // the current column and the next row's top
    int m_group = -1;             // index in m_out of the open group box, -1 none
    int m_groupTop = 0;
};

// Adds the panel's controls to `out` in the area given, hidden (a panel
// shows when its tab is chosen).
void qel_layout_panel(QelPanel panel, std::vector<DialogItemTemplate>& out, int x, int y, int width);

// A page's frame: the template of size cx x cy with a tab control `tabs`
// and, when tree_id is not 0, a tree of `tree_width` at the left. The body
// of the tab control (where panels go) is given back in *body.
void qel_layout_page(DialogTemplate& t, std::vector<DialogItemTemplate>& out, int cx, int cy, int tabs_id,
                     int tree_id, int tree_width, RECT* body);

// A modal dialog's frame in the pages' font, cx x cy, with its buttons:
// OK and Cancel at the top right, in a row at the bottom right, or OK
// alone at the top right. The width left for the dialog's own controls
// (from x = kQelDialogMargin) in *width.
enum class QelDialogButtons { OkCancelRight, OkCancelBottom, OkRight };
constexpr int kQelDialogMargin = 7;
void qel_layout_dialog(DialogTemplate& t, std::vector<DialogItemTemplate>& out, LPCSTR caption, int cx, int cy,
                       QelDialogButtons buttons, int* width);
// Every control of a dialog shows from the start (a page's panels show
// only with their tab).
void qel_show_all(std::vector<DialogItemTemplate>& out);
// }====
