// page_layout.cpp - the row layout and the eight panels' descriptions.
//
// A static's top sits 2 units below its row's top and a check box's 1, so
// that their text lines up with the edit or list beside them.
#include "page_layout.h"

#include "platform/controls.h"
#include "platform/jxcontrols.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// {==== the panels' ids
constexpr int kBorderIds[] = { 149, 146, 153, 151 };
// The order matters: the first six ids are the background group, the last six the foreground group
// with its frame 155. qel_interior_foreground_ids cuts the list at index 6, so a new id must go
// into its own half.
constexpr int kInteriorIds[] = { 171, 175, 173, 176, 172, 174, 159, 157, 165, 163, 161, 155 };
// The sample, 242, is left out of this list because it must stay disabled; ShowPanel shows and
// hides it separately.
constexpr int kFontIds[] = { 238, 239, 240, 241 };
constexpr int kLabelIds[] = { 170, 169 };
constexpr int kLocationIds[] = { 183, 178, 187, 182, 179, 188, 185, 180, 189, 186, 181, 190 };
constexpr int kImageIds[] = { 475, 476, 477, 478, 479, 480, 481, 495, 490 };
constexpr int kLineStyleIds[] = { 510, 515, 511, 516, 512, 517, 514, 518, 513, 519 };
constexpr int kSymbolStyleIds[] = { 500, 505, 501, 506, 502, 507, 504, 508, 503, 509 };
// }====

// {==== cells
using namespace qel_cells;

// The height of a cell of class `cls` and style, and its offset in the row.
int default_height(const QelCell& c)
{
    if (!strcmp(c.class_name, "STATIC"))
        return 8;
    // The low four bits of a button's style are its type. Anything but a check box gets the push
    // button's 14, which is why radio() brings its own height of 10.
    if (!strcmp(c.class_name, "BUTTON"))
        return (c.style & 0xF) == BS_AUTOCHECKBOX ? 10 : 14;
    return 12;
}
int row_offset(const QelCell& c)
{
    // The offsets centre each class on the same line, 7 units below the row's top: a static at 3 +
    // 8/2, an edit at 1 + 12/2, a check box at 2 + 10/2 and a push button at 0 + 14/2. Change a
    // default height and its offset together.
    if (!strcmp(c.class_name, "STATIC"))
        return 3;
    if (!strcmp(c.class_name, "BUTTON"))
        return (c.style & 0xF) == BS_AUTOCHECKBOX || (c.style & 0xF) == BS_AUTORADIOBUTTON ? 2 : 0;
    return 1;
}
// }====

// A colour group: the RGB edit with its "..." button, and the name box.
void color_group(QelLayout& l, int group, LPCSTR caption, LPCSTR rgb, int rgb_label, int rgb_edit, int chooser,
                 LPCSTR name, int name_label, int name_box_id)
{
    // The group comes out 46 units high: 11 for the caption, 18 for the row with the 14-unit
    // button and 17 for the name box's row. The name box has width 0 and so fills the group up to
    // its inset.
    l.group_begin(group, caption)
        .row({ label(rgb, rgb_label, 24), edit(rgb_edit, 44), color_button(chooser) })
        .row({ label(name, name_label, 24), name_box(name_box_id, 0) })
        .group_end();
}

}  // namespace

// The spans point at constant arrays with static storage, so callers may keep them. A value
// outside the enum gives an empty span.
std::span<const int> qel_panel_ids(QelPanel panel)
{
    switch (panel) {
    case QelPanel::Border: return kBorderIds;
    case QelPanel::Interior: return kInteriorIds;
    case QelPanel::Font: return kFontIds;
    case QelPanel::Label: return kLabelIds;
    case QelPanel::Location: return kLocationIds;
    case QelPanel::Image: return kImageIds;
    case QelPanel::LineStyle: return kLineStyleIds;
    case QelPanel::SymbolStyle: return kSymbolStyleIds;
    }
    return {};
}

std::span<const int> qel_interior_foreground_ids() { return std::span<const int>(kInteriorIds).subspan(6); }

// {==== QelLayout
QelLayout::QelLayout(std::vector<DialogItemTemplate>& out, int x, int y, int width)
    : m_out(out), m_left(x), m_top(y), m_x(x), m_y(y), m_w(width)
{
}

QelLayout& QelLayout::row(std::initializer_list<QelCell> cells)
{
    // Inside a group box cells keep 6 units from both of its sides.
    int inset = m_group >= 0 ? 6 : 0;
    int x = m_x + inset, right = m_x + m_w - inset;
    int tallest = 0;
    for (const QelCell& c : cells) {
        // A cell of width 0 runs to the right edge, so it belongs last in its row; a cell after it
        // would start beyond the edge.
        int cx = c.cx ? c.cx : right - x;
        int cy = c.cy ? c.cy : default_height(c);
        m_out.push_back(DialogItemTemplate{ c.class_name, c.text, c.id, c.style, x, m_y + row_offset(c), cx, cy });
        x += cx + kQelGap;
        // A combo box's cy includes its dropped list, 100 units for example, but only the closed
        // 12 may count towards the row's height.
        tallest = std::max(tallest, row_offset(c) + (c.cy && !strcmp(c.class_name, "COMBOBOX") ? 12 : cy));
    }
    // kQelRowStep is a minimum. A lone static needs 3 + 8 + 4 = 15 and gets 16; a row with an edit
    // needs 1 + 12 + 4 and takes 17.
    m_y += std::max(kQelRowStep, tallest + kQelGap);
    return *this;
}

QelLayout& QelLayout::block(const QelCell& c, int height)
{
    int inset = m_group >= 0 ? 6 : 0;
    // The height given here wins over the cell's own cy, and there is no row offset, so the
    // control's top is exactly the current position.
    m_out.push_back(DialogItemTemplate{ c.class_name, c.text, c.id, c.style, m_x + inset, m_y,
                                        c.cx ? c.cx : m_w - 2 * inset, height });
    m_y += height + kQelGap;
    return *this;
}

QelLayout& QelLayout::group_begin(int id, LPCSTR caption)
{
    // The frame is remembered by index, not by pointer, because later cells can move the vector's
    // storage. There is one slot for an open group, so groups cannot be nested.
    m_group = (int)m_out.size();
    m_groupTop = m_y;
    m_out.push_back(DialogItemTemplate{ "BUTTON", caption, id, BS_GROUPBOX, m_x, m_y, m_w, 0 });
    m_y += 11;
    return *this;
}

QelLayout& QelLayout::group_end()
{
    if (m_group >= 0) {
        // The height was 0 until now, as it is known only once the rows are in. It includes the
        // gap after the last row, which serves as the frame's bottom margin.
        m_out[(size_t)m_group].cy = m_y - m_groupTop;
        m_y += kQelGap;
    }
    m_group = -1;
    return *this;
}

QelLayout& QelLayout::column(int x, int width)
{
    // x counts from the area's corner, not from the previous column. Close an open group first:
    // group_end measures from the current row position, which is set back to the top here.
    m_x = m_left + x;
    m_w = width;
    m_y = m_top;
    return *this;
}
// }====

void qel_layout_panel(QelPanel panel, std::vector<DialogItemTemplate>& out, int x, int y, int width)
{
    QelLayout l(out, x, y, width);
    // Two columns share the width less one gap: an area of 230 gives 113 for each, the second
    // starting at 117.
    int half = (width - kQelGap) / 2;
    switch (panel) {
    case QelPanel::Border:
        l.row({ label("&Type:", 146, 30), drop_list(149, 100) }).row({ label("&Width:", 151, 30), edit(153, 40) });
        break;
    case QelPanel::Interior:
        l.column(0, half);
        color_group(l, 174, "Background Color:", "R&GB:", 175, 171, 172, "&Name:", 176, 173);
        l.column(half + kQelGap, half);
        color_group(l, 155, "Foreground Color:", "RG&B:", 157, 159, 161, "Na&me:", 163, 165);
        break;
    case QelPanel::Font:
        // The edit takes what the label, the button and two gaps leave: 230 - 46 - 16 - 8 = 160.
        l.row({ label("D&escription:", 238, 46), { "EDIT", nullptr, 239, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | kTab, width - 46 - 16 - 2 * kQelGap }, button("...", 240, 16) })
            .group_begin(241, "Sample")
            .block({ "EDIT", nullptr, 242, ES_READONLY | WS_DISABLED, 0 }, 30)
            .group_end();
        break;
    case QelPanel::Label:
        l.row({ label("&Text:", 169, 30) })
            .block({ "EDIT", nullptr, 170, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | kTab, 0 }, 48);
        break;
    case QelPanel::Location: {
        struct Side { LPCSTR label; int label_id, edit_id; LPCSTR check_text; int check_id; };
        const Side sides[] = {
            { "&Left:", 178, 183, " &IsDefault ", 187 },
            { "&Top:", 179, 182, " I&sDefault ", 188 },
            { "&Width:", 180, 185, " Is&Default ", 189 },
            { "&Height:", 181, 186, " IsD&efault ", 190 },
        };
        for (const Side& s : sides)
            l.row({ label(s.label, s.label_id, 30), edit(s.edit_id, 44), check(s.check_text, s.check_id, 60) });
        break;
    }
    case QelPanel::Image:
        l.row({ label("&File:", 475, 30), edit(476, width - 30 - 16 - 2 * kQelGap), button("...", 477, 16) })
            .row({ label("&Layout:", 478, 30), drop_list(479, 100), button("&Reset", 481, 40) })
            .row({ check("Is&Embedded", 480, 60), check("Is&Transparent", 490, 66), check("HasMinimumSi&ze", 495, 78) });
        break;
    case QelPanel::LineStyle:
    case QelPanel::SymbolStyle: {
        bool line = panel == QelPanel::LineStyle;
        // Offsets 5 to 9 are the labels and the frame: with b = 510 the list is 510, its label 515
        // and the group box 519.
        int b = line ? 510 : 500;   // the styles' ids run parallel: list, edit, RGB, "...", name box
        l.column(0, half)
            .row({ label(line ? "&Pattern:" : "S&hape:", b + 5, 30), drop_list(b, half - 30 - kQelGap) })
            .row({ label(line ? "&Width:" : "&Size:", b + 6, 30), edit(b + 1, 40) });
        l.column(half + kQelGap, half);
        color_group(l, b + 9, "Color:", "R&GB:", b + 7, b + 2, b + 3, "&Name:", b + 8, b + 4);
        break;
    }
    }
}

void qel_layout_page(DialogTemplate& t, std::vector<DialogItemTemplate>& out, int cx, int cy, int tabs_id,
                     int tree_id, int tree_width, RECT* body)
{
    // The item pointer and count stay empty here, since out may still grow;
    // QelPageTemplate::RegisterAll fills them in after the build.
    t = DialogTemplate{};
    t.caption = "";
    t.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    int x = 4;
    if (tree_id) {
        out.push_back(DialogItemTemplate{ JXTREE_CLASSA, nullptr, tree_id, WS_BORDER | WS_TABSTOP | WS_VISIBLE, x, 4,
                                          tree_width, cy - 8 });
        x += tree_width + kQelGap;
    }
    // On a 250 x 110 page without a tree the tab control is 242 x 102 at (4, 4), and the body runs
    // from (10, 22) to (240, 102). The body's last two numbers are edges, not a width and height.
    out.push_back(DialogItemTemplate{ JXTABS_CLASSA, nullptr, tabs_id, WS_TABSTOP | WS_VISIBLE, x, 4, cx - x - 4, cy - 8 });
    // the tab row takes 14 units; the body keeps 6 from every side
    *body = RECT{ x + 6, 4 + 14 + 4, cx - 4 - 6, cy - 4 - 4 };
}

void qel_layout_dialog(DialogTemplate& t, std::vector<DialogItemTemplate>& out, LPCSTR caption, int cx, int cy,
                       QelDialogButtons buttons, int* width)
{
    constexpr int kMargin = kQelDialogMargin, kButtonWidth = 50;
    t = DialogTemplate{};
    t.caption = caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.font_face = "MS Sans Serif";
    t.font_points = 8;
    const QelCell ok = { "BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, kButtonWidth, 14 };
    const QelCell cancel = { "BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, kButtonWidth, 14 };
    switch (buttons) {
    case QelDialogButtons::OkCancelBottom: {
        // The two buttons and their gap end at the right margin: with cx = 200 they start at 89
        // and end at 193.
        int x = cx - kMargin - 2 * kButtonWidth - kQelGap;
        QelLayout(out, x, cy - kMargin - 14, 2 * kButtonWidth + kQelGap).row({ ok, cancel });
        *width = cx - 2 * kMargin;
        break;
    }
    case QelDialogButtons::OkCancelRight:
    case QelDialogButtons::OkRight: {
        // Two rows of one button each put Cancel 18 units below OK. The third margin taken from
        // the width separates the dialog's controls from the buttons: cx = 200 leaves 129, from 7
        // to 136, with the buttons at 143.
        QelLayout l(out, cx - kMargin - kButtonWidth, kMargin, kButtonWidth);
        l.row({ ok });
        if (buttons == QelDialogButtons::OkCancelRight)
            l.row({ cancel });
        *width = cx - 3 * kMargin - kButtonWidth;
        break;
    }
    }
}

void qel_show_all(std::vector<DialogItemTemplate>& out)
{
    // The cells carry no WS_VISIBLE of their own, so call this after the last control has been
    // added.
    for (DialogItemTemplate& item : out)
        item.style |= WS_VISIBLE;
}
