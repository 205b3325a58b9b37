// contour_style_page.cpp - CContourStylePropPage, the contour styles page:
// the first chart group's contour styles in a tree ("Style1", ... by
// place, a mark on the styles the levels use), Add after the chosen style,
// Remove, ResetStyles and styles files, and each style's zone colour and
// line (pattern, width, colour).
//
// The colour controls are the page's own; they read and write through
// the base's colour readers and chooser. Without a chosen style they show
// white, the first pattern and width 1, and are disabled.
#include "list_page.h"
#include "model/chart_group.h"
#include "model/contour_style.h"
#include "page_classes.h"

#include "platform/framework/commdlgs.h"

namespace {

using namespace qel_cells;

constexpr UINT kTemplate = 210;
constexpr QelListIds kIds = { .tabs = 395, .tree = 391, .add = 392, .remove = 393, .count = 394,
                              .add_text = "A&dd", .add_element = 104, .remove_element = 105 };
constexpr int kTreeWidth = 80;
enum Code { kGeneral, kFill, kLine };
constexpr QelTab kTabs[] = { { kGeneral, 112, nullptr, 101 }, { kFill, 185, nullptr, 102 }, { kLine, 170, nullptr, 103 } };
constexpr UINT kRootCaption = 172;    // "ContourStyles"
constexpr UINT kStyleCaption = 171;   // "Style"
constexpr UINT kFileError = 188;
constexpr int kLinePatternType = 73;
constexpr char kFilter[] = "Contour Styles Files (*.sty)|*.sty|All Files (*.*)|*.*||";

constexpr int kGeneralIds[] = { 388, 389, 390 };
constexpr int kFillIds[] = { 382, 383, 384, 385, 386, 387 };
constexpr int kLineIds[] = { 396, 397, 398, 399, 400, 401, 402, 403, 404, 405 };
// Pairs of a control and the element that can hide it. HideGated has to run after
// ShowAndEnableControls, which would otherwise show a hidden button again.
constexpr QelGate kGates[] = { { 388, 381 }, { 389, 382 }, { 390, 383 } };

// A colour of the page: its controls and the style part that holds it.
struct Color {
    QelColorIds ids;
    const char* part;   // "FillStyle" or "LineStyle"
};
// The order is a rule: UpdateStyle takes entry 0 for the fill and entry 1 for the line. OnColor
// goes the other way, from the first letter of the part, so a renamed part must still start with F
// for the fill alone.
constexpr Color kColors[] = { { { 384, 385, 387, false }, "FillStyle" }, { { 402, 403, 405, false }, "LineStyle" } };

void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_list_page(out, kIds, kTreeWidth, kQelPageHeight, &body);
    // Two columns with one gap between them: with a width of 200 and a gap of 4, half is 98 and
    // the right column starts at 102. The three layouts below start from the same x and y, so the
    // panels lie on top of each other and rely on only one tab being shown at a time.
    int x = body.left, y = body.top, width = body.right - body.left, half = (width - kQelGap) / 2;
    QelLayout(out.items, x, y, width)
        .row({ button("&Load...", 388, 44), button("&Save...", 389, 44), button("R&esetStyles", 390, 56) });
    QelLayout(out.items, x, y, width)
        .column(0, half)
        .group_begin(382, "Color:")
        .row({ label("R&GB:", 383, 24), edit(384, 44), color_button(385) })
        .row({ label("&Name:", 386, 24), name_box(387, 0) })
        .group_end();
    QelLayout(out.items, x, y, width)
        .column(0, half)
        .row({ label("&Pattern:", 396, 30), drop_list(397, half - 30 - kQelGap) })
        .row({ label("&Width:", 398, 30), edit(399, 40) })
        .column(half + kQelGap, half)
        .group_begin(400, "Color:")
        .row({ label("R&GB:", 401, 24), edit(402, 44), color_button(403) })
        .row({ label("&Name:", 404, 24), name_box(405, 0) })
        .group_end();
}
QelPageTemplate theTemplate(kTemplate, &build_template);

// Edits are written to the chosen style by property name, then UpdateStyle reads the part back, so
// the controls show what the style kept rather than what was typed. Changes to the collection go
// through OnButton, which also keeps the tree in step.
class CContourStylePropPage : public CQelListPage {
public:
    CContourStylePropPage() : CQelListPage(kTemplate, 169, 4, kIds, kTabs) {}

protected:
    QelObject Collection() override { return ChartGroup("Contour.Styles"); }
    CString RootText() override { return Caption(kRootCaption); }
    CString EntryText(const QelObject&, int position) override { return NumberedText(kStyleCaption, position); }
    // Zero without a control. OnButton also calls this straight after its own changes and drops
    // the number.
    ULONG TakeChangeCount() override
    {
        return m_control ? m_control->m_chartGroups.m_group.m_contour.m_styles.GetChangeCount(TRUE) : 0;
    }

    // The base must fill the tree first, since MarkInUse goes by the number of items in it.
    void BuildTree() override
    {
        CQelListPage::BuildTree();
        MarkInUse();
    }

    // Keeps the chosen style in m_current for ShowPanelCode and UpdateStyle. With the root chosen
    // there is no style, and both part pointers become null.
    void BindObjects() override
    {
        m_current = Current();
        CContourStyle* style = m_current ? qel_object_of<CContourStyle>(m_current.get()) : nullptr;
        m_lineStyle = style ? &style->m_line : nullptr;
        m_fillStyle = style ? &style->m_fill : nullptr;
    }

    void ShowPanelCode(int code, bool show) override
    {
        switch (code) {
        case kGeneral:
            // These buttons work on the whole collection, so they need a control but no chosen
            // style. The fill and line controls below need a style.
            ShowAndEnableControls(kGeneralIds, show, m_control != nullptr);
            HideGated(kGates);
            break;
        case kFill:
        case kLine: {
            // Both arms are made spans because the arrays differ in length (6 and 10); as plain
            // arrays they would decay to a pointer and lose their size.
            std::span<const int> ids = code == kFill ? std::span<const int>(kFillIds) : std::span<const int>(kLineIds);
            ShowAndEnableControls(ids, show, (bool)m_current);
            if (show) {
                // The lists are filled before UpdateStyle runs, because it selects entries in
                // them. Showing a tab is no edit, hence the false.
                FillColorNameBox(GetDlgItemAs<CComboBox>(code == kFill ? 387 : 405), false);
                if (code == kLine)
                    FillEnumBoxById(this, Qel3dTypeEnumNames(kLinePatternType), 397, true);
                Guard(ids[0], [&] { UpdateStyle(code, false); });
            }
            break;
        }
        }
    }

    // True means the command belongs to this page, even where nothing is done for want of a
    // control or a chosen style; any other command gives false.
    bool OnPageCommand(int id, UINT code) override
    {
        bool click = code == BN_CLICKED;
        // OnButton tests for add and remove as 392 and 393, so those numbers must change together
        // with kIds. Otherwise the button would fall into its default case, the file dialog.
        if (click && (id == kIds.add || id == kIds.remove || id == 388 || id == 389 || id == 390)) {
            if (m_control)
                OnButton(id);
            return true;
        }
        for (const Color& c : kColors) {
            if (!IsColorEdit(c.ids, id, code))
                continue;
            m_current = Current();
            if (m_current)
                OnColor(c, id, code);
            return true;
        }
        // A pattern counts once the user has accepted it in the list, and a width once the edit
        // loses the focus, so a half-typed number is not written.
        bool line = (id == 397 && code == CBN_SELENDOK) || (id == 399 && code == EN_KILLFOCUS);
        if (!line)
            return false;
        m_current = Current();
        if (!m_current)
            return true;
        QelObject style = m_current.child("LineStyle");
        if (id == 397) {
            if (short pattern = 0; ReadEnumChoice(397, Qel3dTypeEnumNames(kLinePatternType), pattern))
                Guard(id, [&] { style.put_short("Pattern", pattern); });
        } else {
            LONG width = 0;
            if (!ReadEditLong(399, width))
                return true;
            // A negative width is stored as 0: typing -3 writes 0, and the update below then shows
            // what the style holds.
            Guard(id, [&] { style.put_long("Width", std::max<LONG>(width, 0)); });
        }
        UpdateStyle(kLine, true);
        return true;
    }

private:
    // The in-use marks: with fewer levels than styles only the styles the
    // levels are drawn with, otherwise every style.
    void MarkInUse()
    {
        QelObject styles = Collection();
        if (!styles || !m_tree || !m_tree->m_hWnd)
            return;
        // The root is item 0, so the styles are items 1 to count, and used has one slot more to be
        // indexed by place. An empty tree gives a count of -1, an empty vector and no marks to
        // send.
        int count = m_tree->GetCount() - 1;
        std::vector<bool> used((size_t)count + 1, false);
        Guard(kIds.tree, [&] {
            LONG levels = m_control->m_chartGroups.m_group.m_contour.m_levels.LevelsInUse();
            if (levels >= count) {
                std::fill(used.begin(), used.end(), true);
            } else {
                // Two levels divide the surface into three zones, so one index more than the
                // levels is asked for. With 2 levels and 5 styles, CalcIndex is called for 1, 2
                // and 3, and only the places it returns are marked.
                for (LONG i = 1; i <= levels + 1; i++) {
                    LONG s = styles.call("CalcIndex", { QelVariant::of_long(i) }).as_long();
                    // An index outside the tree's places is passed over, as it would write beyond
                    // the vector.
                    if (s >= 1 && s <= count)
                        used[(size_t)s] = true;
                }
            }
        });
        // Unused styles are sent a 0 too, which clears a mark left from before the change.
        for (int i = 1; i <= count; i++)
            m_tree->SendMessage(JXTREE_SETMARK, (WPARAM)i, used[(size_t)i] ? 1 : 0);
    }

    // The automatic colour shows, and is sampled, as white.
    void ShowColorOf(const Color& c, OLE_COLOR color)
    {
        ShowColorIn(c.ids.rgb, c.ids.name, c.ids.chooser, color == (OLE_COLOR)-1 ? 0xFFFFFF : color, true);
    }

    void UpdateStyle(int code, bool by_user)
    {
        const Color& c = kColors[code == kFill ? 0 : 1];
        if (!m_current) {
            ShowColorOf(c, 0xFFFFFF);
            if (code == kLine) {
                SendDlgItemMessage(397, CB_SETCURSEL, 0);
                SetEditLong(399, 1);
            }
            // There is no style to edit here, so the page is not marked changed, whatever by_user
            // says.
            return;
        }
        QelObject part = m_current.child(c.part);
        ShowColorOf(c, (OLE_COLOR)part.get_long("Color"));
        if (code == kLine) {
            SetEnumChoice(397, Qel3dTypeEnumNames(kLinePatternType), part.get_long("Pattern"));
            SetEditLong(399, part.get_long("Width"));
        }
        if (by_user)
            SetChanged();
    }

    void OnColor(const Color& c, int id, UINT code)
    {
        QelObject part = m_current.child(c.part);
        // Starts from the stored colour. If ReadColorEdit gets no new one, nothing is written, and
        // the update puts the stored colour back in the controls without marking the page changed.
        OLE_COLOR color = (OLE_COLOR)part.get_long("Color");
        bool read = ReadColorEdit(c.ids, id, code, color);
        if (read)
            Guard(id, [&] { part.put_long("Color", (LONG)color); });
        UpdateStyle(c.part[0] == 'F' ? kFill : kLine, read);
    }

    // Add, Remove, Reset and a successful Load reach the common end, which marks the styles again
    // because their number may have changed. Save, a cancelled dialog and a failed file return
    // early and leave the page unmarked.
    void OnButton(int id)
    {
        QelObject styles = Collection();
        m_current = Current();
        switch (id) {
        case 392: {
            int item = m_tree->GetSel();
            // Item numbers equal style places: with Style3 chosen the new one goes in at 4, and
            // with the root chosen at 1.
            LONG before = m_current && item > 0 ? item + 1 : 1;
            Guard(id, [&] {
                QelObject style(styles.call("Add", { QelVariant::of_long(before) }).as_object());
                TakeChangeCount();
                // Inside the Guard, so an Add that fails puts no entry in the tree.
                InsertEntry(style, (int)before);
            });
            break;
        }
        case 393:
            if (!m_current)
                return;
            Guard(id, [&] {
                // The entry leaves the tree only if the collection reports the style as removed.
                if (styles.call("Remove", { QelVariant::of_object(m_current.get()) }).as_bool()) {
                    TakeChangeCount();
                    DeleteCurrent();
                }
            });
            break;
        case 390:
            Guard(id, [&] { styles.call("Reset"); });
            TakeChangeCount();
            // Any number of styles may differ after a reset, so the whole tree is built again and
            // its selection handled anew.
            BuildTree();
            OnTreeSelection();
            break;
        default: {
            bool load = id == 388;
            CFileDialog dialog(load, "sty", "*.sty", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, GetParent());
            if (DoModalDialog(dialog) != IDOK)
                return;
            // Stays false both when the call returns false and when it is cut short by an error.
            bool done = false;
            Guard(id, [&] { done = styles.call(load ? "Load" : "Save", { QelVariant::of_text(dialog.GetPathName()) }).as_bool(); });
            if (!done) {
                ShowMessageId(kFileError);
                return;
            }
            // Saving alters no style, so the tree and the changed state stay as they are.
            if (!load)
                return;
            TakeChangeCount();
            BuildTree();
            OnTreeSelection();
        }
        }
        MarkInUse();
        UpdateListControls();
        SetChanged();
    }

    QelObject m_current;   // the style chosen; empty for the root
};

}  // namespace

// The class is in an unnamed namespace, so this function is how other code gets to create the
// page.
AFX_CREATEFN qel_contour_style_page_creator() { return &afx_create_object<CContourStylePropPage>; }
