// axis_page.cpp - CAxisPropPage, the page of the chart's three axes: the
// axes tree chooses the axis; tabs edit its general settings, scale,
// title and fonts, major grid planes and style, value labels and the
// annotation fonts.
//
// The value-label tree (on the "ValueLabels" tab) lists the chosen axis's
// value labels in ascending value, each item holding its label. Before a
// handler uses the chosen value label, and before every exchange and tab
// shown, the page brings it in step: when any axis's value-label
// collection counted a change, or the tree's labels are no longer the
// collection's, the objects are bound again and the tree rebuilt.
#include "page_classes.h"
#include "tabbed_page.h"

#include "dialogs.h"
#include "engine/qel3d.h"
#include "model/chart_area.h"
#include "model/value_label.h"

#include <set>

namespace {

using namespace qel_cells;

constexpr UINT kTemplate = 142;
constexpr int kTabsId = 283;
constexpr int kAxesTree = 284;
constexpr int kValueTree = 406;
constexpr int kTreeWidth = 60;
constexpr UINT kRootText = 147;        // "Axes"
constexpr UINT kValueRootText = 174;   // "Value Labels"
constexpr UINT kDuplicate = 106;       // "Duplicate entry found."
enum Code { kGeneral, kScale, kTitle, kGrid, kGridStyle, kValues, kFont };
constexpr QelTab kTabs[] = {
    { kGeneral, 112, nullptr, 61 },   { kScale, 148, nullptr, 62 },  { kTitle, 182, nullptr, 63 },
    { kGrid, 149, nullptr, 64 },      { kGridStyle, 213, nullptr, 67 }, { kValues, 173, nullptr, 65 },
    { kFont, 150, nullptr, 68 },
};
// A second element the font tab depends on besides its own 68 in kTabs; TabWanted asks for both
// outside design mode.
constexpr short kStrokeFontElement = 66;

// These lists do two jobs: ShowPanelCode shows and hides a tab's controls by them, and
// IsAxisControl finds in them the commands to swallow while no axis is chosen. A control added to
// the template has to be entered here too, or it stays on view over the other tabs.
constexpr int kGeneralIds[] = { 287, 285, 288, 550, 551, 309, 286 };
constexpr int kScaleIds[] = { 291, 289, 293, 292, 290, 294 };
constexpr int kTitleIds[] = { 296, 295, 301, 297, 298, 299, 300, 536, 537, 538 };
constexpr int kGridIds[] = { 366, 367, 368 };
constexpr int kValuesIds[] = { 406, 413, 407 };
// Kept apart from kValuesIds because these controls need a chosen value label, while the tree, the
// count and the Add button need only an axis.
constexpr int kValueIds[] = { 408, 409, 410, 411, 412 };
constexpr int kFontIds[] = { 304, 303, 302, 306, 305, 539, 540, 541 };
constexpr int kMethodType = 67, kPositionType = 84, kStrokeType = 76;

// The grid planes, and the axis across each.
struct Plane {
    int id;
    const char* property;
    int across;   // the axis whose plane it is not
};
// A plane is crossed by the one axis it does not contain: for the Z axis, Update disables 366
// (IsOnXYPlane) and leaves 367 and 368 enabled.
constexpr Plane kPlanes[] = { { 366, "IsOnXYPlane", kQelZAxisId },
                              { 367, "IsOnXZPlane", kQelYAxisId },
                              { 368, "IsOnYZPlane", kQelXAxisId } };

// The two cube-font panels: the font's property, its controls.
struct FontIds {
    const char* property;
    int list, size, text, chooser;
};
// These two constants are compared by address: FontOf returns a pointer to one of them, and the
// code tests that pointer or the property pointer, not the characters. Pass the constants
// themselves, never a copy built from another string.
constexpr FontIds kTitleFont = { "TitleFont", 298, 300, 537, 538 };
constexpr FontIds kAnnotationFont = { "AnnotationFont", 302, 305, 540, 541 };

void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth + kTreeWidth + kQelGap, kQelPageHeight, kTabsId, kAxesTree,
                    kTreeWidth, &body);
    int width = body.right - body.left;
    // Each call starts a fresh layout at the same corner, so the tabs' controls lie on top of one
    // another and ShowPanelCode decides which are seen. Called once for each tab laid out here;
    // the line style comes from the shared panel.
    auto area = [&] { return QelLayout(out.items, body.left, body.top, width); };
    area()
        .row({ check("Is&Showing", 287, 60) })
        .row({ label("Anno. &Method:", 285, 54), drop_list(288, 90) })
        .row({ label("Anno. &Position:", 550, 54), drop_list(551, 90) })
        .row({ label("&Origin:", 309, 54), edit(286, 60) });
    area()
        .row({ label("Mi&n:", 289, 24), edit(291, 70), check(" &IsDefault ", 293, 60) })
        .row({ label("Ma&x:", 290, 24), edit(292, 70), check(" I&sDefault ", 294, 60) });
    area()
        .row({ label("&Title:", 296, 30), edit(295, 0) })
        .group_begin(301, "TitleFont")
        .row({ label("Stro&ke:", 297, 36), drop_list(298, 70), label("&Size:", 299, 20), edit(300, 40) })
        .row({ label("Tr&ueType:", 536, 36), { "EDIT", nullptr, 537, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | kTab, 120 },
               button("...", 538, 16) })
        .group_end();
    area()
        .row({ check("IsOnXYPlane", 366, 70) })
        .row({ check("IsOnXZPlane", 367, 70) })
        .row({ check("IsOnYZPlane", 368, 70) });
    qel_layout_panel(QelPanel::LineStyle, out.items, body.left, body.top, width);
    int tree = 80;
    QelLayout l = area();
    // The tree takes the left 80 units over the full body height, and the second column starts
    // after it and the gap, using the width that remains.
    l.column(0, tree).block({ JXTREE_CLASSA, nullptr, kValueTree, WS_BORDER | WS_TABSTOP, 0 }, body.bottom - body.top);
    l.column(tree + kQelGap, width - tree - kQelGap)
        .row({ button("A&dd...", 407, 44), button("&Remove", 408, 44) })
        .row({ static_text(413, 0) })
        .row({ label("&Value:", 409, 26), edit(410, 0) })
        .row({ label("&Label:", 411, 26), edit(412, 0) });
    area()
        .group_begin(304, "AnnotationFont")
        .row({ label("Stro&ke:", 303, 36), drop_list(302, 70), label("&Size:", 306, 20), edit(305, 40) })
        .row({ label("Tr&ueType:", 539, 36), { "EDIT", nullptr, 540, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | kTab, 120 },
               button("...", 541, 16) })
        .group_end();
}
QelPageTemplate theTemplate(kTemplate, &build_template);

// Choosing an axis runs BindObjects, which sets m_axis and the base's m_label, m_lineStyle and
// m_font and rebuilds the value tree; then the current tab is filled by Update. Edits come back
// through OnPageCommand, are stored in the chart's objects inside Guard, and Update reads the
// result again, so the controls show what the object kept and not what was typed.
class CAxisPropPage : public CQelTabbedPage {
public:
    CAxisPropPage() : CQelTabbedPage(kTemplate, 146, 2, kTabsId, kAxesTree, kTabs) {}

    void DoDataExchange(CDataExchange* dx) override
    {
        // Attached ahead of the base's exchange, so that page methods called from there find the
        // value tree's window; BuildValueTree and Resync do nothing while it has none.
        DDX_Control(dx, kValueTree, m_valueTree);
        CQelTabbedPage::DoDataExchange(dx);
    }

protected:
    CAxisCollection* Axes() const { return m_control ? &m_control->m_chartArea.m_axes : nullptr; }
    // GetIDispatch(FALSE) adds no reference, so the pointer goes to the constructor and not to
    // adopt, which Labels uses for the reference that Item hands out. Without an axis the object
    // is empty.
    QelObject Axis() const { return QelObject(m_axis ? m_axis->GetIDispatch(FALSE) : nullptr); }

    bool TabWanted(const QelTab& tab) override
    {
        // In design mode the font tab follows the base's rule like the others; at run time both
        // elements have to be visible.
        if (tab.code == kFont && !InDesignMode())
            return ElementVisible(tab.element) && ElementVisible(kStrokeFontElement);
        return CQelTabbedPage::TabWanted(tab);
    }

    void BuildTree() override
    {
        if (!m_tree->m_hWnd)
            return;
        {
            // While the flag is set OnTreeSelection returns at once, so emptying and filling the
            // tree binds nothing halfway. The selection made below is therefore not bound here
            // either; m_axis follows at the next BindObjects.
            QelFlagScope<bool> rebuild(m_treeRebuild, true);
            DeleteAllTreeItems();
            int root = m_tree->AddItem(Caption(kRootText), 0);
            // Item 0 is the root and the axes follow from 1. Each item carries its axis's
            // IDispatch pointer, by which BindObjects finds the axis again.
            if (CAxisCollection* axes = Axes())
                for (CAxis& a : axes->m_axes)
                    SetTreeItemObject(m_tree->AddItem(a.m_strName, 1), a.GetIDispatch(FALSE));
            m_tree->Expand(root, TRUE);
            SelectTreeItem(m_tree->GetCount() > 1 ? 1 : root);
        }
        // Changes counted before the build are cleared, so the next Resync does not rebuild on
        // their account.
        TakeCounts();
    }

    // Returns whether the objects were bound again. That rebuilds the value tree and chooses its
    // first label, so a caller has to look at m_axis and m_value afresh afterwards. Pass refresh
    // as false where the caller updates the tab itself.
    bool Resync(bool refresh) override
    {
        if (!m_control || !m_valueTree.m_hWnd)
            return false;
        // TakeCounts stands first because it must run on every call to reset the counts.
        // ValuesInStep is the second net: reading a count resets it, so a change may already have
        // been taken by another reader.
        if (!TakeCounts() && ValuesInStep())
            return false;
        BindObjects();
        if (refresh)
            RefreshCurrentTab();
        return true;
    }

    void BindObjects() override
    {
        // Cleared first, so that the root, an empty tree or an axis no longer in the collection
        // leaves no old pointer behind.
        m_axis = nullptr;
        int item = m_tree && m_tree->m_hWnd ? m_tree->GetSel() : -1;
        if (CAxisCollection* axes = Axes())
            for (CAxis& a : axes->m_axes)
                if (item > 0 && (IDispatch*)GetTreeItemData(item) == a.GetIDispatch(FALSE))
                    m_axis = &a;
        m_label = m_axis ? &m_axis->m_title : nullptr;
        m_lineStyle = m_axis ? &m_axis->m_grid.m_style : nullptr;
        // The annotation font is only the starting choice; ChooseTrueType points m_font at the
        // title font when that one is edited.
        m_font = Axes() ? &Axes()->m_annotationFont.TrueTypeFont() : nullptr;
        SetObjectPresent(m_axis != nullptr);
        // Comes after m_axis is set, since Labels reads the chosen axis.
        BuildValueTree();
    }

    void OnTreeSelection() override
    {
        if (m_treeRebuild)
            return;
        BindObjects();
        RefreshCurrentTab();
    }

    // The line style panel is shared and returns early, as the base shows it. The other tabs are
    // shown from the id lists and then filled by Update, with by_user false so that merely opening
    // a tab does not mark the page changed.
    void ShowPanelCode(int code, bool show) override
    {
        bool present = m_axis != nullptr;
        switch (code) {
        case kGridStyle: ShowPanel(QelPanel::LineStyle, show); return;
        case kGeneral: ShowAndEnableControls(kGeneralIds, show, present); break;
        case kScale: ShowAndEnableControls(kScaleIds, show, present); break;
        case kTitle: ShowAndEnableControls(kTitleIds, show, present); break;
        case kGrid: ShowAndEnableControls(kGridIds, show, present); break;
        case kValues:
            ShowAndEnableControls(kValuesIds, show, present);
            ShowAndEnableControls(kValueIds, show, present && m_value);
            break;
        case kFont: ShowAndEnableControls(kFontIds, show, present); break;
        }
        if (show && present)
            Update(code, false);
    }

    // True means the command is dealt with, false passes it on. Branches that set panel end in the
    // common Update at the bottom; the value label handlers return directly because they refresh
    // the tab themselves.
    bool OnPageCommand(int id, UINT code) override
    {
        if (!m_control || id == kAxesTree)
            return false;
        bool click = code == BN_CLICKED, left = code == EN_KILLFOCUS, chosen = code == CBN_SELENDOK;
        int panel = -1;
        // The box gives only a position; the engine's enumeration table turns it into the value to
        // store. It has to be the same table Update filled the box from.
        auto list_value = [&](int type) { return (short)EnumValueAt(Qel3dTypeEnumNames(type), (int)SendDlgItemMessage(id, CB_GETCURSEL)); };
        double number = 0;
        LONG whole = 0;
        CString text;
        // With the root chosen, Axis() is empty and the branches below have nothing to store into,
        // so the page's own controls are answered here without effect.
        if (!m_axis && (click || left || chosen) && IsAxisControl(id))
            return true;
        if (click && id == 287) {
            Guard(id, [&] { Axis().put_bool("IsShowing", IsDlgButtonChecked(id) == BST_CHECKED); });
            panel = kGeneral;
        } else if (chosen && (id == 288 || id == 551)) {
            Guard(id, [&] {
                Axis().put_short(id == 288 ? "AnnotationMethod" : "AnnotationPosition",
                                 list_value(id == 288 ? kMethodType : kPositionType));
            });
            panel = kGeneral;
        } else if (left && id == 286) {
            // The panel is set even when the number does not read: the Update at the end then puts
            // the stored origin back into the edit.
            if (ReadEditDouble(id, number))
                Guard(id, [&] { Axis().put_double("Origin", number); });
            panel = kGeneral;
        } else if (left && (id == 291 || id == 292)) {
            if (ReadEditDouble(id, number))
                Guard(id, [&] { Axis().child(id == 291 ? "Min" : "Max").put_double("Value", number); });
            panel = kScale;
        } else if (click && (id == 293 || id == 294)) {
            Guard(id, [&] {
                Axis().child(id == 293 ? "Min" : "Max").put_bool("IsDefault", IsDlgButtonChecked(id) == BST_CHECKED);
            });
            panel = kScale;
        } else if (left && id == 295) {
            if (ReadEditText(id, text))
                Guard(id, [&] { Axis().child("Title").put_text("Text", text); });
            panel = kTitle;
        } else if (click && (id == 366 || id == 367 || id == 368)) {
            for (const Plane& p : kPlanes)
                if (p.id == id)
                    Guard(id, [&] { Axis().child("MajorGrid").put_bool(p.property, IsDlgButtonChecked(id) == BST_CHECKED); });
            panel = kGrid;
        } else if (const FontIds* f = FontOf(id)) {
            // Here the control is known but not the event, so each branch tests both, and other
            // notifications of these controls leave by return false. A negative size is stored as
            // 0: -5 becomes max(-5, 0) = 0.
            QelObject font = Axis().child(f->property);
            if (chosen && id == f->list)
                Guard(id, [&] { font.put_short("Type", list_value(kStrokeType)); });
            else if (left && id == f->size && ReadEditLong(id, whole))
                Guard(id, [&] { font.put_long("Size", std::max<LONG>(whole, 0)); });
            else if (click && id == f->chooser)
                ChooseTrueType(*f);
            else
                return false;
            panel = f == &kTitleFont ? kTitle : kFont;
        } else if (click && id == 407) {
            OnAdd();
            return true;
        } else if (click && id == 408) {
            OnRemove();
            return true;
        } else if (left && id == 410) {
            OnValue();
            return true;
        } else if (left && id == 412) {
            OnLabelText();
            return true;
        } else {
            return false;
        }
        Update(panel, true);
        return true;
    }

private:
    static bool IsAxisControl(int id)
    {
        // Spans, because the arrays differ in length and a braced list needs one element type.
        for (auto ids : { std::span<const int>(kGeneralIds), std::span<const int>(kScaleIds),
                          std::span<const int>(kTitleIds), std::span<const int>(kGridIds),
                          std::span<const int>(kValuesIds), std::span<const int>(kValueIds),
                          std::span<const int>(kFontIds) })
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                return true;
        return false;
    }
    static const FontIds* FontOf(int id)
    {
        // The read-only TrueType text is not matched, as it has nothing to commit.
        for (const FontIds* f : { &kTitleFont, &kAnnotationFont })
            if (id == f->list || id == f->size || id == f->chooser)
                return f;
        return nullptr;
    }

    // {== value labels
    // The change counts of every axis's value labels, taken and reset: whether any counted.
    bool TakeCounts()
    {
        // Every axis is read, without stopping at the first change, so that all counts are reset.
        // Counts of 0, 2 and 1 give 3 and true; a second call straight after gives 0 and false.
        ULONG sum = 0;
        if (CAxisCollection* axes = Axes())
            for (CAxis& a : axes->m_axes)
                sum += a.m_valueLabels.GetChangeCount(TRUE);
        return sum != 0;
    }

    // The chosen axis's value labels, in the collection's order.
    std::vector<CValueLabel*> Labels()
    {
        // The pointers returned hold no reference of their own: they are good only while the
        // collection keeps the labels, so the list is built anew for each use.
        std::vector<CValueLabel*> out;
        if (!m_axis)
            return out;
        CValueLabelCollection& labels = m_axis->m_valueLabels;
        // Item counts from 1, so the last index is GetCount() itself.
        for (LONG i = 1; i <= labels.GetCount(); i++) {
            VARIANT index;
            index.vt = VT_I4;
            index.lVal = i;
            QelObject item = QelObject::adopt(labels.Item(index));
            if (auto* v = qel_object_of<CValueLabel>(item.get()))
                out.push_back(v);
        }
        return out;
    }

    bool ValuesInStep()
    {
        std::vector<CValueLabel*> labels = Labels();
        // One more than the labels, for the root: three labels need four items.
        if (m_valueTree.GetCount() != (int)labels.size() + 1)
            return false;
        // Sets, because the tree is sorted by value while the collection keeps the order of
        // adding. Only the identity of the labels is compared, not their values or texts.
        std::set<IDispatch*> mine, theirs;
        for (int i = 1; i < m_valueTree.GetCount(); i++)
            mine.insert((IDispatch*)GetTreeItemData(i, &m_valueTree));
        for (CValueLabel* v : labels)
            theirs.insert(v->GetIDispatch(FALSE));
        return mine == theirs;
    }

    // The pointer stored in the item is only compared with the live labels and not followed, so an
    // item whose label has left the collection gives null. The root gives null as well.
    CValueLabel* LabelOf(int item)
    {
        if (item <= 0)
            return nullptr;
        auto* d = (IDispatch*)GetTreeItemData(item, &m_valueTree);
        for (CValueLabel* v : Labels())
            if (v->GetIDispatch(FALSE) == d)
                return v;
        return nullptr;
    }

    // Before the first child of greater value (equal values after the
    // others), as a child of the root.
    int InsertValueItem(CValueLabel* label)
    {
        int before = -1;
        // Relies on the items already standing in ascending order. With 1, 3, 3 and 5 in the tree,
        // a new 3 passes both equal values and stops at 5, item 4, so it goes in there; a 7 finds
        // nothing greater and before stays -1.
        for (int i = 1; i < m_valueTree.GetCount(); i++)
            if (CValueLabel* other = LabelOf(i); other && other->GetValue() > label->GetValue()) {
                before = i;
                break;
            }
        int item = InsertTreeItem(&m_valueTree, before, label->m_label.GetText(), 1);
        SetTreeItemObject(item, label->GetIDispatch(FALSE), &m_valueTree);
        return item;
    }

    void BuildValueTree()
    {
        if (!m_valueTree.m_hWnd)
            return;
        // The flag mutes both trees' selection handlers, since they test the same one.
        QelFlagScope<bool> rebuild(m_treeRebuild, true);
        DeleteAllTreeItems(&m_valueTree);
        int root = m_valueTree.AddItem(Caption(kValueRootText), 0);
        // Inserting one by one does the sorting: labels added as 5 and then 2 end up as 2, 5.
        for (CValueLabel* v : Labels())
            InsertValueItem(v);
        m_valueTree.Expand(root, TRUE);
        SelectTreeItem(m_valueTree.GetCount() > 1 ? 1 : root, &m_valueTree);
        // Set by hand because OnValueSelection is muted here. With no labels the root is selected
        // and m_value becomes null.
        m_value = LabelOf(m_valueTree.GetSel());
    }

    void OnValueSelection()
    {
        if (m_treeRebuild)
            return;
        // Done before m_value changes: an edit that loses the focus here sends its EN_KILLFOCUS at
        // once, while m_value is still the label the edit was filled from.
        m_valueTree.SetFocus();
        m_value = LabelOf(m_valueTree.GetSel());
        RefreshCurrentTab();
    }

    // The page is stricter than the collection, which lets two items share a value. Needs a chosen
    // axis; null for except tests all items, and OnValue passes its own label so that it does not
    // count as a duplicate of itself.
    bool HasValue(double value, const CValueLabel* except) { return m_axis->m_valueLabels.IsHeldByAnother(value, except); }

    // The common end of adding, removing and moving a label. Item 0, the root, gives a null
    // m_value, and Update then empties and disables the label's controls. The page is marked
    // changed, so call it only after a change was made or tried.
    void Chosen(int item)
    {
        SelectTreeItem(item, &m_valueTree);
        m_valueTree.Expand(0, TRUE);
        m_value = LabelOf(m_valueTree.GetSel());
        Update(kValues, true);
    }

    void OnAdd()
    {
        // The new item is placed among those in the tree, so the tree has to match the collection
        // first. Binding again may also change m_axis, hence the test after it.
        Resync(false);
        if (!m_axis)
            return;
        CAddValueLabelDialog dialog(GetParent());
        if (DoModalDialog(dialog) == IDCANCEL)
            return;
        if (HasValue(dialog.m_dValue, nullptr)) {
            ShowMessageId(kDuplicate, MB_OK);
            return;
        }
        // Declared outside the guarded call so that it stays empty when the addition is refused;
        // the tab is then only refreshed and the page not marked changed.
        QelObject added;
        Guard(407, [&] {
            added = QelObject(Axis().child("ValueLabels").call("Add", { QelVariant::of_double(dialog.m_dValue),
                                                                        QelVariant::of_text(dialog.m_strText) })
                                  .as_object());
        });
        // The page's own change is taken off the count, as the tree is brought up to date right
        // here. Otherwise the next Resync would rebuild it and move the choice to the first label.
        m_axis->m_valueLabels.GetChangeCount(TRUE);
        if (auto* v = qel_object_of<CValueLabel>(added.get())) {
            Chosen(InsertValueItem(v));
            return;
        }
        Update(kValues, false);
    }

    void OnRemove()
    {
        Resync(false);
        if (!m_value)
            return;
        int item = m_valueTree.GetSel();
        // Guard deals with a refusal itself, so the flag is how the code after it learns whether
        // the call went through; the tree item is deleted only then.
        bool removed = false;
        Guard(408, [&] {
            Axis().child("ValueLabels").call("Remove", { QelVariant::of_object(m_value->GetIDispatch(FALSE)) });
            removed = true;
        });
        // After a successful removal m_value must not be used until Chosen has set it again, as
        // the label may be gone.
        m_axis->m_valueLabels.GetChangeCount(TRUE);
        if (!removed) {
            Update(kValues, false);
            return;
        }
        Chosen(DeleteChosenItem(&m_valueTree, item));
    }

    void OnValue()
    {
        double value = 0;
        if (!ReadEditDouble(410, value))
            return;
        Resync(false);
        if (!m_value)
            return;
        // Leaving the edit with the value the label already has moves nothing. A duplicate is
        // reported, and the Update at the end restores the stored value.
        if (value != m_value->GetValue()) {
            if (HasValue(value, m_value)) {
                ShowMessageId(kDuplicate, MB_OK);
            } else {
                Guard(410, [&] { QelObject(m_value->GetIDispatch(FALSE)).put_double("Value", value); });
                m_axis->m_valueLabels.GetChangeCount(TRUE);
                // Kept in a local because deleting the tree item can change the selection and with
                // it m_value.
                CValueLabel* moved = m_value;
                DeleteTreeItem(m_valueTree.GetSel(), &m_valueTree);
                // Inserted by the value the label now holds. With 1, 2 and 3 in the tree, 1
                // becoming 2.5 leaves 2 and 3 after the deletion, and the label goes in before 3,
                // as item 2. If the value was refused, the label returns to its old place.
                Chosen(InsertValueItem(moved));
                return;
            }
        }
        Update(kValues, true);
    }

    void OnLabelText()
    {
        CString text;
        if (!ReadEditText(412, text))
            return;
        Resync(false);
        if (!m_value)
            return;
        Guard(412, [&] { QelObject(m_value->GetIDispatch(FALSE)).child("Label").put_text("Text", text); });
        int item = m_valueTree.GetSel();
        // The text is read back from the label, so a refused text leaves the tree showing the one
        // kept. The item stays where it is, since the order depends on values alone.
        m_valueTree.SetText(item, m_value->m_label.GetText());
        m_valueTree.RefreshItem(item);
        Update(kValues, true);
    }
    // }==

    // The TrueType chooser: colour hidden; size hidden too unless the
    // chart turns its texts (FontRotation none and neither mesh nor shading).
    void ChooseTrueType(const FontIds& f)
    {
        // The TrueType font belongs to the axes collection and does not depend on the axis chosen,
        // whereas the stroke type and size go through the axis's own property.
        CCubeFont& cube = f.property == kTitleFont.property ? Axes()->m_titleFont : Axes()->m_annotationFont;
        // Set before the chooser runs, which is given no font as an argument; it stays so until
        // BindObjects sets it again.
        m_font = &cube.TrueTypeFont();
        Qel3dGraph* graph = m_control->GetGraph();
        int mesh = 0, shaded = 0;
        Qel3dGetValues(graph, DRAW_MESH, &mesh, 0);
        Qel3dGetValues(graph, DRAW_SHADED, &shaded, 0);
        // With rotation 0, mesh 0 and shading 0 only the colour is hidden; shading 1 alone is
        // enough to hide the size too.
        bool flat = m_control->GetFontRotation() == 0 && mesh == 0 && shaded == 0;
        RunFontChooser(CFontDialogEx::kHideColor | (flat ? 0 : CFontDialogEx::kHideSize));
    }

    void UpdateFont(const FontIds& f)
    {
        QelObject font = Axis().child(f.property);
        SetEnumChoice(f.list, Qel3dTypeEnumNames(kStrokeType), font.get_long("Type"));
        SetEditLong(f.size, font.get_long("Size"));
        CCubeFont& cube = f.property == kTitleFont.property ? Axes()->m_titleFont : Axes()->m_annotationFont;
        SetDlgItemText(f.text, cube.TrueTypeFont().GetFontText(false));
        bool true_type = m_control->GetUseTrueType();
        // The stroke list and the TrueType chooser exclude each other by the control's
        // UseTrueType; the size edit is left as it is in either case.
        EnableControl(f.list, !true_type);
        EnableControls({ f.text, f.chooser }, true_type);
    }

    void Update(int code, bool by_user)
    {
        // Only the tab on view is filled; the others are filled when ShowPanelCode shows them.
        // Without an axis nothing is read and the page is not marked changed.
        if (!m_axis || CurrentCode() != code)
            return;
        QelObject axis = Axis();
        switch (code) {
        case kGeneral: {
            // The boxes are filled before SetEnumChoice, which needs the entry to be there to
            // select it.
            FillEnumBoxById(this, Qel3dTypeEnumNames(kMethodType), 288, true);
            FillEnumBoxById(this, Qel3dTypeEnumNames(kPositionType), 551, true);
            SetCheck(287, axis.get_bool("IsShowing"));
            SetEnumChoice(288, Qel3dTypeEnumNames(kMethodType), axis.get_long("AnnotationMethod"));
            SetEnumChoice(551, Qel3dTypeEnumNames(kPositionType), axis.get_long("AnnotationPosition"));
            // the origin is the Z axis's alone
            if (m_axis->IsZ())
                SetEditDouble(286, axis.get_double("Origin"));
            else
                SetDlgItemText(286, "");
            EnableControls({ 286, 309 }, m_axis->IsZ());
            break;
        }
        case kScale:
            for (const char* side : { "Min", "Max" }) {
                QelObject bound = axis.child(side);
                // The second letter tells the sides apart: 'i' in "Min", 'a' in "Max".
                bool min = side[1] == 'i';
                SetEditDouble(min ? 291 : 292, bound.get_double("Value"));
                SetCheck(min ? 293 : 294, bound.get_bool("IsDefault"));
            }
            break;
        case kTitle:
            FillEnumBoxById(this, Qel3dTypeEnumNames(kStrokeType), 298, true);
            SetDlgItemText(295, axis.child("Title").get_text("Text"));
            UpdateFont(kTitleFont);
            break;
        case kGrid: {
            QelObject grid = axis.child("MajorGrid");
            for (const Plane& p : kPlanes) {
                SetCheck(p.id, grid.get_bool(p.property));
                EnableControl(p.id, m_axis->GetObjectId() != p.across);
            }
            break;
        }
        case kValues: {
            SetCountText(413, (int)m_axis->m_valueLabels.GetCount());
            if (m_value) {
                char value[64];
                snprintf(value, sizeof value, "%g", m_value->GetValue());
                SetDlgItemText(410, value);
                SetDlgItemText(412, m_value->m_label.GetText());
            } else {
                SetDlgItemText(410, "");
                SetDlgItemText(412, "");
            }
            // Showing with true is right here because the test at the top has made sure that this
            // tab is the current one.
            ShowAndEnableControls(kValueIds, true, m_value != nullptr);
            break;
        }
        case kFont:
            FillEnumBoxById(this, Qel3dTypeEnumNames(kStrokeType), 302, true);
            UpdateFont(kAnnotationFont);
            break;
        default:
            break;
        }
        if (by_user)
            SetChanged();
    }

    void OnValueTreeCommand() { OnValueSelection(); }

    CAxis*       m_axis = nullptr;    // the axis chosen; null for the root
    // Borrowed from the axis's collection, which may drop the label between two commands; handlers
    // call Resync and test for null before using it.
    CValueLabel* m_value = nullptr;   // the value label chosen; null for none
    CSftTree     m_valueTree;

public:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAxisPropPage, CQelTabbedPage)
    ON_CONTROL(JXTREE_SELECTION_COMMAND, kValueTree, &CAxisPropPage::OnValueTreeCommand)
END_MESSAGE_MAP()

}  // namespace

AFX_CREATEFN qel_axis_page_creator() { return &afx_create_object<CAxisPropPage>; }
