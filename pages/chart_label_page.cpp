// chart_label_page.cpp - CChartLabelPropPage, the chart labels page: the
// control's chart labels in a tree, each label's name, switches, adjust
// and plane, its attachment and offsets, its fonts, and its text,
// border, interior and image through the shared panels.
//
// Every handler acts only while a label is chosen and still belongs to
// the control; with the root chosen (or a label automation removed) the
// panels are cleared and disabled, and nothing is written. An attach
// method chosen in its dialog is written with the label batched, so the
// chart moves the label in one update; the label's batching is as it was
// on every way out, also when the label refuses a value.
#include "dialogs.h"
#include "list_page.h"
#include "model/chart_label.h"
#include "page_classes.h"

namespace {

using namespace qel_cells;

constexpr UINT kTemplate = 215;
// OnPageCommand's switch repeats some of these numbers as literals: its case 432 is kIds.remove,
// so changing the id here means changing it there too.
constexpr QelListIds kIds = { .tabs = 434, .tree = 430, .add = 431, .remove = 432, .count = 433 };
constexpr int kTreeWidth = 80;
// These codes tie kTabs to ShowPanelCode, and the update methods compare them with CurrentCode().
// A new tab needs an enumerator, a row in kTabs and a case in ShowPanelCode.
enum Code { kGeneral, kAttach, kLabel, kBorder, kInterior, kFont, kImage };
constexpr QelTab kTabs[] = {
    { kGeneral, 112, nullptr, 201 }, { kAttach, 178, nullptr, 202 },   { kLabel, 121, nullptr, 203 },
    { kBorder, 113, nullptr, 204 },  { kInterior, 114, nullptr, 205 }, { kFont, 118, nullptr, 206 },
    { kImage, 194, nullptr, 208 },
};
constexpr short kFontSizeElement = 207;   // the Font tab needs it beside its own

// Each of these arrays is one panel that ShowOwn shows, enables and clears as a unit, so a control
// added in build_template must be listed here as well. The first id also serves as the Guard id
// while the panel loads.
constexpr int kGeneralIds[] = { 437, 438, 435, 436, 441, 442, 439, 440 };
constexpr int kAttachIds[] = { 212, 213, 443, 444, 445, 446, 447 };
constexpr int kFontIds[] = { 448, 449, 450, 451, 542, 543, 544 };
constexpr int kPlaneType = 79;
constexpr LONG kByPixel = 1, kByData = 2;   // attach methods; 0, by data index, is the default case

// Every panel is laid out from the same x, y and width, so the panels lie on top of one another in
// the body beside the tree. ShowPanelCode then shows or hides each one by its code.
void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_list_page(out, kIds, kTreeWidth, kQelPageHeight, &body);
    int x = body.left, y = body.top, width = body.right - body.left;
    QelLayout(out.items, x, y, width)
        .row({ check("Is&Showing", 437, 56), check("Is&Connected", 438, 64) })
        .row({ label("&Name:", 435, 34), edit(436, 0) })
        .row({ label("Ad&just:", 441, 34), drop_list(442, 90) })
        .row({ label("&Plane:", 439, 34), drop_list(440, 90) });
    QelLayout(out.items, x, y, width)
        .row({ button("Attach&Method...", 212, 70) })
        .block({ "STATIC", "", 213, SS_LEFT, 0 }, 18)
        .group_begin(443, "Offsets")
        .row({ label("&Horizontal:", 444, 42), edit(445, 40), label("&Vertical:", 446, 34), edit(447, 40) })
        .group_end();
    // The TrueType edit takes what its row leaves over: the width less 40 for the label, 16 for
    // the button and two gaps. With a width of 200 and a gap of 4 that would be 200 - 40 - 16 - 8
    // = 136. It is read-only because its text comes from UpdateFont.
    QelLayout(out.items, x, y, width)
        .row({ label("Stro&ke:", 448, 40), drop_list(449, 110) })
        .row({ label("&Size:", 450, 40), edit(451, 40) })
        .row({ label("Tr&ueType:", 542, 40),
               { "EDIT", nullptr, 543, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | kTab, width - 40 - 16 - 2 * kQelGap },
               button("...", 544, 16) });
    for (QelPanel p : { QelPanel::Label, QelPanel::Border, QelPanel::Interior, QelPanel::Image })
        qel_layout_panel(p, out.items, x, y, width);
}
QelPageTemplate theTemplate(kTemplate, &build_template);

// Control runs in two paths. A change of selection or tab goes through BindObjects and
// ShowPanelCode, which load the panel from the label; a command goes through OnPageCommand, which
// writes one property and then reloads the panel with by_user true, marking the page changed. Both
// paths work on m_current.
class CChartLabelPropPage : public CQelListPage {
public:
    CChartLabelPropPage() : CQelListPage(kTemplate, 176, 9, kIds, kTabs) {}

protected:
    QelObject Collection() override { return Chart().child("ChartLabels"); }
    CString   RootText() override { return Caption(177); }
    CString   EntryText(const QelObject& label, int) override { return label.get_text("Name"); }

    bool TabWanted(const QelTab& tab) override
    {
        // The element check only narrows the base class's answer. If the font size element is not
        // visible the whole Font tab goes, not just its size box.
        return CQelListPage::TabWanted(tab) && (tab.code != kFont || ElementVisible(kFontSizeElement));
    }

    // Turns the chosen label into pointers to its own members for the shared panels. The pointers
    // own nothing and are replaced together; without a label they all become null, so no panel
    // keeps pointing into the label chosen before.
    void BindObjects() override
    {
        m_current = Current();
        CChartLabel* label = m_current ? qel_object_of<CChartLabel>(m_current.get()) : nullptr;
        m_border = label ? &label->m_border : nullptr;
        m_interior = label ? &label->m_interior : nullptr;
        m_image = label ? &label->m_interior.m_image : nullptr;
        m_label = label ? &label->m_text : nullptr;
        m_font = label ? &label->m_font : nullptr;
        // The display may have no window yet, and then there is nothing to hand the font to.
        if (m_display.m_hWnd)
            m_display.SetFont(m_font);
    }

    void ShowPanelCode(int code, bool show) override
    {
        switch (code) {
        case kGeneral: ShowOwn(kGeneralIds, show, &CChartLabelPropPage::UpdateGeneral); break;
        case kAttach: ShowOwn(kAttachIds, show, &CChartLabelPropPage::UpdateAttach); break;
        case kFont: ShowOwn(kFontIds, show, &CChartLabelPropPage::UpdateFont); break;
        case kLabel: ShowShared(QelPanel::Label, show); break;
        case kBorder: ShowShared(QelPanel::Border, show); break;
        case kInterior: ShowShared(QelPanel::Interior, show); break;
        case kImage: ShowShared(QelPanel::Image, show); break;
        }
    }

    bool OnPageCommand(int id, UINT code) override
    {
        // Edits are taken when they lose the focus, not at each keystroke, and lists when a choice
        // is accepted, so a list closed by cancelling writes nothing.
        bool click = code == BN_CLICKED, left = code == EN_KILLFOCUS, chosen = code == CBN_SELENDOK;
        // Add is handled ahead of the label check because it must work with the root chosen, when
        // m_current is empty.
        if (click && id == kIds.add) {
            OnAdd();
            return true;
        }
        // Id and notification must both match: losing the focus counts for edit 436, but a click
        // with that id gives false and the command is left to others.
        bool own = (click && (id == kIds.remove || id == 437 || id == 438 || id == 212 || id == 544)) ||
                   (left && (id == 436 || id == 445 || id == 447 || id == 451)) ||
                   (chosen && (id == 442 || id == 440 || id == 449));
        if (!own)
            return false;
        // nothing acts without a label of the control's
        m_current = Current();
        // The command still counts as handled, though nothing was written.
        if (!m_current)
            return true;
        switch (id) {
        case 432: OnRemove(); break;
        case 437:
        case 438: {
            bool on = IsDlgButtonChecked(id) == BST_CHECKED;
            Guard(id, [&] { m_current.put_bool(id == 437 ? "IsShowing" : "IsConnected", on); });
            // Reading the label back makes the controls show the value it really holds, which need
            // not be the one entered. The other cases reload for the same reason.
            UpdateGeneral(true);
            break;
        }
        case 436: {
            CString name;
            if (!ReadEditText(436, name))
                break;
            Guard(id, [&] { m_current.put_text("Name", name); });
            int item = FindItem(m_current);
            // The tree entry takes the name read back from the label, not the typed one, so tree
            // and label agree.
            if (item > 0)
                m_tree->SetText(item, m_current.get_text("Name"));
            m_tree->RefreshItem(0);
            UpdateGeneral(true);
            break;
        }
        case 442:
        case 440: PutChoice(id, m_current, id == 442 ? "Adjust" : "Plane", &CChartLabelPropPage::UpdateGeneral); break;
        case 212: OnAttachMethod(); break;
        case 445:
        case 447: {
            LONG value = 0;
            if (!ReadEditLong(id, value))
                break;
            Guard(id, [&] { m_current.put_long(id == 445 ? "HorizontalOffset" : "VerticalOffset", value); });
            UpdateAttach(true);
            break;
        }
        case 449: PutChoice(id, m_current.child("CubeFont"), "Type", &CChartLabelPropPage::UpdateFont); break;
        case 451: {
            LONG size = 0;
            if (!ReadEditLong(id, size))
                break;
            Guard(id, [&] { m_current.child("CubeFont").put_long("Size", size); });
            UpdateFont(true);
            break;
        }
        case 544:
            // A label attached by pixel picks its font size in the chooser. For the other attach
            // methods the chooser hides the size, which edit 451 sets instead.
            OnFontChooser(m_current.get_long("AttachMethod") == kByPixel
                              ? CFontDialogEx::kHideColor
                              : CFontDialogEx::kHideColor | CFontDialogEx::kHideSize);
            UpdateFont(true);
            break;
        }
        return true;
    }

private:
    using Update = void (CChartLabelPropPage::*)(bool);

    // Filling a list, reading its choice and setting its choice all go through this one table, so
    // entries and values can't drift apart. The default serves list 449.
    static const Qel3dEnumName* EnumTable(int id)
    {
        switch (id) {
        case 442: return Qel3dResourceEnumNames(TEXT_ADJUST);
        case 440: return Qel3dTypeEnumNames(kPlaneType);
        default: return Qel3dResourceEnumNames(TEXT_STROKE_FONT);
        }
    }

    // A panel of the page's own: shown, enabled with a label, loaded or cleared.
    void ShowOwn(std::span<const int> ids, bool show, Update update)
    {
        bool present = (bool)m_current;
        // This enables the whole panel alike, so it must come before the update: UpdateFont
        // afterwards switches off the controls that don't apply.
        ShowAndEnableControls(ids, show, present);
        if (!show)
            return;
        // Only the lists in this panel are filled; for kFontIds that is 449 alone. They must be
        // filled before the update selects an entry in them.
        for (int id : { 442, 440, 449 })
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                FillEnumBoxById(this, EnumTable(id), id, true);
        // Passing false loads the values without marking the page changed.
        if (present)
            Guard(ids[0], [&] { (this->*update)(false); });
        else
            ClearControls(ids);
        if (!present)
            SetDlgItemText(213, "");
    }

    void ShowShared(QelPanel panel, bool show)
    {
        if (!m_current)
            ClearPanel(panel);
        ShowPanel(panel, show);
    }

    // A list's choice written to `target` as the value of its entry.
    void PutChoice(int id, const QelObject& target, const char* name, Update update)
    {
        short value = 0;
        if (!ReadEnumChoice(id, EnumTable(id), value))
            return;
        // `target` may be a temporary, as the CubeFont child is; it lives until this call ends,
        // and the lambda holds it by reference.
        Guard(id, [&] { target.put_short(name, value); });
        (this->*update)(true);
    }

    void SetChoice(int id, LONG value) { SetEnumChoice(id, EnumTable(id), value); }

    void UpdateGeneral(bool by_user)
    {
        // Nothing is loaded unless this panel's tab is current and a label is chosen. UpdateAttach
        // and UpdateFont keep the same rule.
        if (!m_current || CurrentCode() != kGeneral)
            return;
        SetCheck(437, m_current.get_bool("IsShowing"));
        SetCheck(438, m_current.get_bool("IsConnected"));
        SetDlgItemText(436, m_current.get_text("Name"));
        SetChoice(442, m_current.get_long("Adjust"));
        SetChoice(440, m_current.get_long("Plane"));
        if (by_user)
            SetChanged();
    }

    void UpdateAttach(bool by_user)
    {
        if (!m_current || CurrentCode() != kAttach)
            return;
        SetDlgItemText(213, Description(m_current));
        SetEditLong(445, m_current.get_long("HorizontalOffset"));
        SetEditLong(447, m_current.get_long("VerticalOffset"));
        if (by_user)
            SetChanged();
    }

    static CString Description(const QelObject& label)
    {
        // Only the child object that fits the attach method is read. Method 1 with X = 10 and Y =
        // 20 gives "X = 10, Y = 20" on the second line of the built-in format. The getters must
        // match the format: get_long for %ld, get_double for %lg.
        switch (label.get_long("AttachMethod")) {
        case kByPixel: {
            QelObject at = label.child("AttachCoord");
            return FormatText(179, "By Coordinates:\r\nX = %ld, Y = %ld", { at.get_long("X"), at.get_long("Y") });
        }
        case kByData: {
            QelObject at = label.child("AttachDataCoord");
            return FormatText(180, "By DataCoordinates:\r\nX = %lg, Y = %lg, Z = %lg",
                              { at.get_double("X"), at.get_double("Y"), at.get_double("Z") });
        }
        default: {
            QelObject at = label.child("AttachDataIndex");
            return FormatText(181, "By DataIndex:\r\nRow = %ld, Column = %ld",
                              { at.get_long("Row"), at.get_long("Column") });
        }
        }
    }

    void UpdateFont(bool by_user)
    {
        if (!m_current || CurrentCode() != kFont)
            return;
        QelObject cube = m_current.child("CubeFont");
        SetChoice(449, cube.get_long("Type"));
        SetEditLong(451, cube.get_long("Size"));
        SetDlgItemText(543, m_font ? m_font->GetFontText(true) : CString());
        bool true_type = m_control->GetUseTrueType(), pixel = m_current.get_long("AttachMethod") == kByPixel;
        // Without TrueType, a label not attached by pixel gets stroke and size, and one attached
        // by pixel gets only the chooser. With TrueType, size and chooser are on and stroke is
        // off, whatever the attach method.
        bool stroke = !true_type && !pixel, size = true_type || !pixel, chooser = true_type || pixel;
        const std::pair<int, bool> rules[] = { { 448, stroke }, { 449, stroke }, { 450, size },   { 451, size },
                                               { 542, chooser }, { 543, chooser }, { 544, chooser } };
        for (auto [id, on] : rules)
            EnableControl(id, on);
        if (by_user)
            SetChanged();
    }

    void OnAdd()
    {
        // OnPageCommand calls this before its own label check, so the control is tested here.
        if (!m_control)
            return;
        CAddLabelDialog dialog(GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        // The label has its text and name before InsertEntry puts it in the tree. Every new label
        // is named "Label", so names may repeat and can't identify a label.
        Guard(kIds.add, [&] {
            QelObject label(Collection().call("Add").as_object());
            label.child("Text").put_text("Text", dialog.m_strText);
            label.put_text("Name", "Label");
            InsertEntry(label, -1);
        });
        UpdateListControls();
        SetChanged();
    }

    void OnRemove()
    {
        // The label leaves the collection while m_current still refers to it; only then does its
        // tree entry go.
        Guard(kIds.remove, [&] { Collection().call("Remove", { QelVariant::of_object(m_current.get()) }); });
        DeleteCurrent();
        UpdateListControls();
        SetChanged();
    }

    void OnAttachMethod()
    {
        CSelectAttachMethodDialog dialog(GetParent());
        QelObject pixel = m_current.child("AttachCoord"), data = m_current.child("AttachDataCoord"),
                  index = m_current.child("AttachDataIndex");
        // The dialog starts with the values of all three methods, not just the current one,
        // because all of them are written back on OK.
        dialog.m_nAttachMethod = (int)m_current.get_long("AttachMethod");
        dialog.m_nPixelX = (int)pixel.get_long("X");
        dialog.m_nPixelY = (int)pixel.get_long("Y");
        dialog.m_dDataX = data.get_double("X");
        dialog.m_dDataY = data.get_double("Y");
        dialog.m_dDataZ = data.get_double("Z");
        dialog.m_nRow = (int)index.get_long("Row");
        dialog.m_nColumn = (int)index.get_long("Column");
        if (DoModalDialog(dialog) != IDOK)
            return;
        // one update of the chart: the label batched around the writes,
        // and its batching as it was however they end
        bool batched = m_current.get_bool("IsBatched");
        // If a write fails, the ones after it in this block are skipped, so restoring IsBatched
        // can't be its last step.
        Guard(212, [&] {
            m_current.put_bool("IsBatched", true);
            m_current.put_long("AttachMethod", dialog.m_nAttachMethod);
            pixel.put_long("X", dialog.m_nPixelX);
            pixel.put_long("Y", dialog.m_nPixelY);
            data.put_double("X", dialog.m_dDataX);
            data.put_double("Y", dialog.m_dDataY);
            data.put_double("Z", dialog.m_dDataZ);
            index.put_long("Row", dialog.m_nRow);
            index.put_long("Column", dialog.m_nColumn);
        });
        // This has a Guard of its own so that it runs after a failed write too. A label that was
        // unbatched goes from false to true and back to false; one already batched stays batched.
        Guard(212, [&] { m_current.put_bool("IsBatched", batched); });
        UpdateAttach(true);
    }

    // BindObjects sets this on a change of selection and OnPageCommand sets it again before acting
    // on a label; the update methods and handlers rely on that and don't look the label up
    // themselves.
    QelObject m_current;   // the label chosen; empty for the root or a label no longer the control's
};

}  // namespace

// The class sits in an unnamed namespace, so this function is the way for other source files to
// create the page.
AFX_CREATEFN qel_chart_label_page_creator() { return &afx_create_object<CChartLabelPropPage>; }
