// dialogs.cpp - the add and select dialogs: their templates, data
// exchange, the bar colour dialog's colour and the attach method's groups.
//
// [SECTION] templates   [SECTION] the bar colour dialog
// [SECTION] data exchange   [SECTION] the attach method dialog
#include "dialogs.h"

#include "engine/qel3d_names.h"
#include "engine/qel3d_palette.h"
#include "page_base.h"

#include <iterator>

namespace {

using namespace qel_cells;

// {==== [SECTION] templates
constexpr int kMargin = kQelDialogMargin;

// The width left for the rows comes back through width, and each builder hands it to QelLayout, so
// this call has to come before any row is laid out. bottom puts OK and Cancel below the controls
// instead of at the right.
void dialog_frame(QelPageTemplate::Built& out, LPCSTR caption, int cx, int cy, bool bottom, int* width)
{
    qel_layout_dialog(out.dialog, out.items, caption, cx, cy,
                      bottom ? QelDialogButtons::OkCancelBottom : QelDialogButtons::OkCancelRight, width);
}
void show_all(QelPageTemplate::Built& out) { qel_show_all(out.items); }

// The ids 426, 427 and 429 are the ones the message map and ShowColor use for the same colour as
// hex text, button and name, so a change here must be made there too.
void build_bar_color(QelPageTemplate::Built& out)
{
    int w = 0;
    dialog_frame(out, "Add Bar Color", 207, 111, false, &w);
    QelLayout(out.items, kMargin, kMargin, w)
        .row({ label("&Row:", -1, 30), edit(421, 40) })
        .row({ label("&Column:", -1, 30), edit(423, 40) })
        .group_begin(424, "Color:")
        .row({ label("R&GB:", 425, 24), edit(426, 44), color_button(427) })
        .row({ label("&Name:", 428, 24), name_box(429, 0) })
        .group_end();
    show_all(out);
}

// A text dialog: "&Text:" over a one-line or a multi-line edit.
void text_dialog(QelPageTemplate::Built& out, LPCSTR caption, int id, bool lines)
{
    int w = 0;
    // The height 92 appears again in the multi-line edit's height, which is what remains after two
    // margins and the label's row; change both together.
    dialog_frame(out, caption, 183, 92, false, &w);
    QelLayout l(out.items, kMargin, kMargin, w);
    l.row({ label("&Text:", -1, 30) });
    // With ES_WANTRETURN the Enter key starts a new line in the edit instead of pressing the
    // default button.
    if (lines)
        l.block({ "EDIT", nullptr, id, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | kTab, 0 },
                92 - 2 * kMargin - kQelRowStep);
    else
        l.row({ edit(id, 0) });
    show_all(out);
}
void build_label(QelPageTemplate::Built& out) { text_dialog(out, "Add Label", 453, true); }
void build_one_line_label(QelPageTemplate::Built& out) { text_dialog(out, "Add Label", 379, false); }

void build_contour_level(QelPageTemplate::Built& out)
{
    int w = 0;
    dialog_frame(out, "Add Contour Level", 165, 68, false, &w);
    QelLayout(out.items, kMargin, kMargin, w).row({ label("&Value:", -1, 26), edit(381, 0) });
    show_all(out);
}

void build_value_label(QelPageTemplate::Built& out)
{
    int w = 0;
    dialog_frame(out, "Add Value Label", 172, 95, false, &w);
    QelLayout(out.items, kMargin, kMargin, w)
        .row({ label("&Value:", -1, 26), edit(415, 0) })
        .row({ label("&Label:", -1, 26), edit(417, 0) });
    show_all(out);
}

// The labels beside the edits carry ids of their own rather than -1, because Choose enables and
// disables them by id together with their edits.
void build_attach_method(QelPageTemplate::Built& out)
{
    int w = 0;
    dialog_frame(out, "Select Attach Method", 249, 133, true, &w);
    QelLayout(out.items, kMargin, kMargin, w)
        .group_begin(-1, "Attach Method")
        .row({ radio("C&oordinates", 454, 76, WS_GROUP), label("&X:", 457, 10), edit(458, 30), label("&Y:", 459, 10),
               edit(460, 30) })
        .row({ radio("&DataCoordinates", 455, 76), label("X:", 461, 10), edit(462, 28), label("Y:", 463, 10),
               edit(464, 28), label("Z:", 465, 10), edit(466, 28) })
        .row({ radio("Data&Index", 456, 76), label("&Row:", 467, 20), edit(468, 28), label("&Column:", 469, 30),
               edit(470, 28) })
        .group_end();
    show_all(out);
}

QelPageTemplate theBarColorTemplate(kQelAddBarColorDialog, &build_bar_color);
QelPageTemplate theLabelTemplate(kQelAddLabelDialog, &build_label);
QelPageTemplate theContourLevelTemplate(kQelAddContourLevelDialog, &build_contour_level);
QelPageTemplate theOneLineLabelTemplate(kQelAddOneLineLabelDialog, &build_one_line_label);
QelPageTemplate theValueLabelTemplate(kQelAddValueLabelDialog, &build_value_label);
QelPageTemplate theAttachMethodTemplate(kQelSelectAttachMethodDialog, &build_attach_method);
// }====

// The attach method's radio buttons with the method each stands for and
// the edits and labels of its group.
struct Method {
    // The button's control id and the value stored in m_nAttachMethod; the two do not run in the
    // same order: 454, 455 and 456 stand for 1, 2 and 0.
    int radio, method;
    // Only the first count entries are control ids; the rest of a shorter row is zero and must not
    // be looked up.
    int ids[6];
    int count;
};
// The button ids must stay within 454 to 456, the range that both the message map and
// CheckRadioButton are given.
constexpr Method kMethods[] = {
    { 454, 1, { 458, 457, 460, 459 }, 4 },
    { 455, 2, { 462, 461, 464, 463, 466, 465 }, 6 },
    { 456, 0, { 468, 467, 470, 469 }, 4 },
};

}  // namespace

// {==== [SECTION] the bar colour dialog
BEGIN_MESSAGE_MAP(CAddBarColorDialog, CDialog)
    ON_WM_DESTROY()
    ON_WM_DRAWITEM()
    ON_BN_CLICKED(427, &CAddBarColorDialog::OnChooser)
    ON_CBN_KILLFOCUS(429, &CAddBarColorDialog::OnNameKillFocus)
    ON_CBN_SELENDOK(429, &CAddBarColorDialog::OnNameChosen)
    ON_EN_KILLFOCUS(426, &CAddBarColorDialog::OnRgbKillFocus)
END_MESSAGE_MAP()

BOOL CAddBarColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Each opening starts from white, whatever m_color held before.
    m_color = 0xFFFFFF;
    // The names must be in the box before ShowColor looks for the current one among them.
    FillColorNameBox(GetDlgItemAs<CComboBox>(429), false);
    ShowColor();
    return TRUE;
}

// Each range check directly follows the exchange of its own edit, so that a refused number returns
// the focus to that edit. Zero is accepted, and the upper limits must be set before the exchange
// runs.
void CAddBarColorDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 421, m_nRow);
    DDV_MinMaxInt(dx, m_nRow, 0, m_nMaxRow);
    DDX_Text(dx, 423, m_nColumn);
    DDV_MinMaxInt(dx, m_nColumn, 0, m_nMaxColumn);
}

// Brings the graph's sample, the hex text, the name and the button in line with m_color; the
// colour handlers call it only after the page reports success.
void CAddBarColorDialog::ShowColor()
{
    if (m_pGraph)
        Qel3dSetSampleColor(m_pGraph, (int)m_color);
    char hex[16] = "";
    Qel3dColorToHex((int)m_color, hex);
    SetDlgItemText(426, hex);
    CString name = Qel3dColorToName((int)m_color);
    if (name.IsEmpty())
        name = LoadText(kQelUndefinedColor);
    if (auto* box = GetDlgItemAs<CComboBox>(429)) {
        // A name not in the list gives -1, and selecting -1 clears the box's text. The text is
        // therefore written after SetCurSel; the other order would leave the box blank.
        int at = box->FindStringExact(-1, name);
        box->SetCurSel(at);
        if (at < 0)
            box->SetWindowText(name);
    }
    // The button is drawn by OnDrawItem from m_color, so it shows a new colour only once it is
    // repainted.
    if (CWnd* b = GetDlgItem(427))
        b->Invalidate(FALSE);
}

void CAddBarColorDialog::OnChooser()
{
    if (m_pPage && m_pPage->ChooseColor(m_color, this))
        ShowColor();
}

void CAddBarColorDialog::OnNameKillFocus()
{
    if (m_pPage && m_pPage->ReadColorName(GetDlgItem(429), m_color))
        ShowColor();
}

// Picking from the list applies the colour at once, without waiting for the box to lose the focus
// as a typed name does.
void CAddBarColorDialog::OnNameChosen()
{
    if (m_pPage && m_pPage->ReadColorList(GetDlgItem(429), m_color, false))
        ShowColor();
}

void CAddBarColorDialog::OnRgbKillFocus()
{
    if (m_pPage && m_pPage->ReadRgbEdit(GetDlgItem(426), m_color))
        ShowColor();
}

void CAddBarColorDialog::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id == 427 && m_pPage)
        m_pPage->DrawColorButton(GetDlgItem(427), item, m_color);
    else
        CDialog::OnDrawItem(id, item);
}

// Done when the window is destroyed, so OK and Cancel both remove the sample; m_pGraph must stay
// valid until then.
void CAddBarColorDialog::OnDestroy()
{
    // the sample leaves the palette, which is built again without it
    if (m_pGraph) {
        Qel3dSetSampleColor(m_pGraph, -1);
        Qel3dUpdatePalette(m_pGraph);
    }
    CDialog::OnDestroy();
}
// }====

// {==== [SECTION] data exchange
void CAddLabelDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 453, m_strText);
}

void CAddContourLevelDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 381, m_dValue);
}

void CAddOneLineLabelDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 379, m_strText);
}

void CAddValueLabelDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 415, m_dValue);
    DDX_Text(dx, 417, m_strText);
}
// }====

// {==== [SECTION] the attach method dialog
BEGIN_MESSAGE_MAP(CSelectAttachMethodDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 454, 456, &CSelectAttachMethodDialog::OnMethod)
END_MESSAGE_MAP()

BOOL CSelectAttachMethodDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A method not in the table falls back to button 456. For example 2 selects 455, while 7
    // selects 456 and Choose then sets m_nAttachMethod to 0.
    int radio = 456;
    for (const Method& m : kMethods)
        if (m.method == m_nAttachMethod)
            radio = m.radio;
    Choose(radio);
    return TRUE;
}

// All seven edits are exchanged whichever method is chosen, so the disabled ones must hold
// readable numbers too.
void CSelectAttachMethodDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 458, m_nPixelX);
    DDX_Text(dx, 460, m_nPixelY);
    DDX_Text(dx, 462, m_dDataX);
    DDX_Text(dx, 464, m_dDataY);
    DDX_Text(dx, 466, m_dDataZ);
    DDX_Text(dx, 468, m_nRow);
    DDX_Text(dx, 470, m_nColumn);
}

void CSelectAttachMethodDialog::OnMethod(UINT id) { Choose((int)id); }

void CSelectAttachMethodDialog::Choose(int radio)
{
    CheckRadioButton(454, 456, radio);
    for (const Method& m : kMethods) {
        // The member follows the click at once, not the data exchange, so it has already changed
        // even if the dialog is then cancelled.
        if (m.radio == radio)
            m_nAttachMethod = m.method;
        // Choosing 454 enables 458, 457, 460 and 459 and disables the ten controls of the other
        // two rows.
        for (int i = 0; i < m.count; i++)
            if (CWnd* c = GetDlgItem(m.ids[i]))
                c->EnableWindow(m.radio == radio);
    }
}
// }====
