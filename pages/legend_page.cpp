// legend_page.cpp - CLegendPropPage, the page of the chart's legend: its
// general settings, its title's text, its labels and, through the shared
// panels, its location, border, interior, font and image.
//
// The labels tree (on the "Labels" tab) holds one item per label of the
// collection, in order, each holding its label. Before a handler uses
// the chosen label, and before every exchange and tab shown, the page
// brings the tree in step: when the collection counted a change, or its
// labels are no longer the tree's (a script added or removed one), the
// tree is built anew. So a label removed by automation is never used,
// and Add's place comes from a tree in step with the collection.
#include "page_classes.h"
#include "tabbed_page.h"

#include "dialogs.h"
#include "engine/qel3d.h"
#include "model/legend.h"

namespace {

using namespace qel_cells;

constexpr UINT kTemplate = 117;
constexpr int kTabsId = 199;
constexpr int kTreeId = 243;
constexpr UINT kRootText = 128;    // "Legend Labels"
// The codes from kLocation on must stay in the order of kShared, since ShowPanelCode picks the
// panel by code - kLocation: kBorder is 4 and kLocation 3, so the border tab takes kShared[1].
enum Code { kGeneral, kTitle, kLabels, kLocation, kBorder, kInterior, kFont, kImage };
constexpr QelTab kTabs[] = {
    { kGeneral, 112, nullptr, 141 }, { kTitle, 182, nullptr, 148 },    { kLabels, 126, nullptr, 142 },
    { kLocation, 122, nullptr, 143 }, { kBorder, 113, nullptr, 144 }, { kInterior, 114, nullptr, 145 },
    { kFont, 118, nullptr, 146 },    { kImage, 194, nullptr, 147 },
};
// The shared panel of each code from kLocation on.
constexpr QelPanel kShared[] = { QelPanel::Location, QelPanel::Border, QelPanel::Interior, QelPanel::Font,
                                 QelPanel::Image };

// The general panel's lists: the property, its list and label, its table
// (engine type) and the resource whose table finds the selection.
struct List {
    // Passed by name both to the write in OnPageCommand and to the read in UpdateGeneral.
    const char* property;
    // `type` names the table that fills the list and turns a chosen index into a value; `resource`
    // names the one that turns the property's value back into an index. Both must hold the same
    // values in the same order, or the list shows another item than the one stored.
    int list, label, type, resource;
};
constexpr List kLists[] = {
    { "Anchor", 192, 193, 66, LEGEND_ANCHOR },
    { "Orientation", 194, 195, 65, LEGEND_ORIENTATION },
    { "Type", 198, 197, 72, LEGEND_STYLE },
    { "DistributionRange", 497, 496, 81, LEGEND_DISTN_RANGE },
};
// A panel is hidden control by control, so every control of its rows has to be named here, labels
// included; one left out would not follow the tab.
constexpr int kGeneralIds[] = { 192, 193, 194, 195, 198, 197, 497, 496, 196 };
constexpr int kTitleIds[] = { 499, 498 };
constexpr int kLabelsIds[] = { 243, 244, 246, 249, 250 };
// Kept apart from kLabelsIds because these three also need a chosen label before they are enabled.
constexpr int kLabelIds[] = { 248, 247, 245 };

// Every panel is laid over the same body rectangle, each QelLayout starting again at its top-left
// corner. Which panel is seen is settled later by ShowPanelCode.
void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth, kQelPageHeight, kTabsId, 0, 0, &body);
    int width = body.right - body.left;
    QelLayout(out.items, body.left, body.top, width)
        .row({ label("A&nchor:", 193, 40), drop_list(192, 90), check("Is&Showing", 196, 60) })
        .row({ label("&Orientation:", 195, 40), drop_list(194, 90) })
        .row({ label("&Type:", 197, 40), drop_list(198, 90) })
        .row({ label("&Range:", 496, 40), drop_list(497, 90) });
    QelLayout(out.items, body.left, body.top, width).row({ label("&Text:", 498, 30), edit(499, 0) });
    int tree = 90;
    QelLayout l(out.items, body.left, body.top, width);
    l.column(0, tree).block({ JXTREE_CLASSA, nullptr, kTreeId, WS_BORDER | WS_TABSTOP, 0 }, body.bottom - body.top);
    // The second column starts at tree + kQelGap and is narrower by the same amount, so both
    // columns together fill the body's width exactly.
    l.column(tree + kQelGap, width - tree - kQelGap)
        .row({ button("A&dd...", 244, 44), button("&Remove", 245, 44) })
        .row({ static_text(246, 0) })
        .row({ label("&Text:", 248, 44), edit(247, 0) })
        .row({ label("Label&Filter:", 249, 44), edit(250, 40) });
    for (QelPanel p : kShared)
        qel_layout_panel(p, out.items, body.left, body.top, width);
}
QelPageTemplate theTemplate(kTemplate, &build_template);

// A user's change travels one way: OnPageCommand reads the control, writes the value through the
// legend's dispatch interface inside Guard, and an Update method then reads the property back into
// the controls. The page thus shows what the legend holds, not what was typed.
class CLegendPropPage : public CQelTabbedPage {
public:
    CLegendPropPage() : CQelTabbedPage(kTemplate, 125, 6, kTabsId, kTreeId, kTabs) {}


protected:
    QelObject Legend() const { return QelObject(m_control ? m_control->m_legend.GetIDispatch(FALSE) : nullptr); }
    QelObject Labels() const
    {
        return QelObject(m_control ? m_control->m_legend.m_labels.GetIDispatch(FALSE) : nullptr);
    }

    void BuildTree() override
    {
        // The answer is dropped because the fill below already covers whatever was counted so far.
        if (m_control)
            m_control->m_legend.m_labels.GetChangeCount(TRUE);
        if (!m_tree->m_hWnd)
            return;
        {
            // While the flag is set OnTreeSelection returns at once, so the notices sent while the
            // tree is emptied and filled never reach the panels. The inner braces end it before
            // BindSelection.
            QelFlagScope<bool> rebuild(m_treeRebuild, true);
            DeleteAllTreeItems();
            int root = m_tree->AddItem(Caption(kRootText), 0);
            if (m_control) {
                CLabelCollection& labels = m_control->m_legend.m_labels;
                for (size_t i = 0; i < labels.size(); i++) {
                    // Label i lands on item i + 1, behind the root; InStep and BindSelection both
                    // count on that offset.
                    int item = m_tree->AddItem(labels.at(i)->GetText(), 1);
                    SetTreeItemObject(item, labels.at(i)->GetIDispatch(FALSE));
                }
            }
            m_tree->Expand(root, TRUE);
            SelectTreeItem(m_tree->GetCount() > 1 ? 1 : root);
        }
        BindSelection();
    }

    // True means the tree was built anew. The selection is then on the first label, or on the
    // root, and not where it was, so no item number or label may be kept across this call.
    bool Resync(bool refresh) override
    {
        if (!m_control || !m_tree->m_hWnd)
            return false;
        // Both tests are needed: InStep compares interfaces only and cannot notice a label whose
        // text alone changed, while the count may be zero although the labels differ.
        bool counted = m_control->m_legend.m_labels.GetChangeCount(TRUE) != 0;
        if (!counted && InStep())
            return false;
        BuildTree();
        if (refresh)
            RefreshCurrentTab();
        return true;
    }

    void BindObjects() override
    {
        // The pointers taken here lead into the control's own legend. They are borrowed, and have
        // to be bound again whenever m_control changes.
        CLegend* legend = m_control ? &m_control->m_legend : nullptr;
        BindFramed(legend);
        m_font = legend ? &legend->m_font : nullptr;
        m_display.SetFont(m_font);
        SetObjectPresent(legend != nullptr);
        BindSelection();
    }

    void OnTreeSelection() override
    {
        if (m_treeRebuild)
            return;
        // The focus moves before the new label is bound. An edit that still had it gets its
        // kill-focus notice while m_current is the earlier label, so OnText stores the text there
        // and not in the label just clicked.
        m_tree->SetFocus();
        BindSelection();
        RefreshCurrentTab();
    }

    void ShowPanelCode(int code, bool show) override
    {
        bool present = m_control != nullptr;
        switch (code) {
        case kGeneral:
            ShowAndEnableControls(kGeneralIds, show, present);
            if (show && present) {
                // The lists are filled before UpdateGeneral selects by index, as an empty list has
                // nothing to select.
                for (const List& l : kLists)
                    FillEnumBoxById(this, Qel3dTypeEnumNames(l.type), l.list, true);
                UpdateGeneral(false);
            }
            return;
        case kTitle:
            ShowAndEnableControls(kTitleIds, show, present);
            if (show && present)
                UpdateTitle(false);
            return;
        case kLabels:
            ShowAndEnableControls(kLabelsIds, show, present);
            ShowAndEnableControls(kLabelIds, show, present && m_current);
            if (show && present)
                UpdateLabels(false);
            return;
        default:
            // The codes below kLocation are handled above, so the index runs from 0 to 4: kImage
            // is 7 and takes kShared[4].
            ShowPanel(kShared[code - kLocation], show);
            if (code == kLocation && show)
                EnableControls({ 180, 181 }, false);
        }
    }

    // True ends the matter; false lets the base offer the command to the shared panels.
    bool OnPageCommand(int id, UINT code) override
    {
        if (!m_control)
            return false;
        bool click = code == BN_CLICKED, left = code == EN_KILLFOCUS;
        for (const List& l : kLists) {
            if (id != l.list || code != CBN_SELENDOK)
                continue;
            if (short value = 0; ReadEnumChoice(l.list, Qel3dTypeEnumNames(l.type), value))
                Guard(id, [&] { Legend().put_short(l.property, value); });
            // Runs whether or not the write succeeded, so a refused choice gives way to the value
            // the legend still has.
            UpdateGeneral(true);
            return true;
        }
        CString text;
        if (click && id == 196) {
            Guard(id, [&] { Legend().put_bool("IsShowing", IsDlgButtonChecked(196) == BST_CHECKED); });
            UpdateGeneral(true);
        } else if (left && id == 499) {
            if (ReadEditText(499, text)) {
                Guard(id, [&] { Legend().child("Text").put_text("Text", text); });
                UpdateTitle(true);
            }
        } else if (left && id == 250) {
            LONG every = 0;
            if (ReadEditLong(250, every)) {
                // A filter below 1 is raised to 1: typing 0 or -5 stores 1, and UpdateLabels puts
                // that into the edit.
                Guard(id, [&] { Legend().put_long("LabelFilter", std::max<LONG>(every, 1)); });
                UpdateLabels(true);
            }
        } else if (click && id == 244) {
            OnAdd();
        } else if (click && id == 245) {
            OnRemove();
        } else if (left && id == 247) {
            OnText();
        } else {
            return false;
        }
        return true;
    }

private:
    // The tree's labels are the collection's, in its order.
    bool InStep()
    {
        CLabelCollection& labels = m_control->m_legend.m_labels;
        int count = m_tree->GetCount();
        // The root counts as one item. Testing the count first also keeps the loop from asking for
        // items that do not exist.
        if (count != (int)labels.size() + 1)
            return false;
        // Comparing addresses is enough because each item holds a reference to its label: a
        // removed label's address cannot go to a new one while its item stands.
        for (size_t i = 0; i < labels.size(); i++)
            if ((IDispatch*)GetTreeItemData((int)i + 1) != labels.at(i)->GetIDispatch(FALSE))
                return false;
        return true;
    }

    // The label of the selected item (a child of the root), or none.
    void BindSelection()
    {
        // Cleared first, so every case that fails the test below leaves no label chosen.
        m_current = nullptr;
        m_currentItem = m_tree && m_tree->m_hWnd ? m_tree->GetSel() : -1;
        // The item number becomes an index into the collection (item 3 is at(2)), which holds only
        // while the tree is in step.
        if (m_control && m_currentItem > 0 && InStep())
            m_current = m_control->m_legend.m_labels.at((size_t)m_currentItem - 1);
        m_label = m_current;
        if (CurrentCode() == kLabels)
            UpdateCount();
    }

    void UpdateCount()
    {
        SetCountText(246, (int)(m_control ? m_control->m_legend.m_labels.size() : 0));
    }

    void UpdateGeneral(bool by_user)
    {
        if (CurrentCode() != kGeneral)
            return;
        QelObject legend = Legend();
        for (const List& l : kLists)
            SetEnumChoice(l.list, Qel3dResourceEnumNames(l.resource), legend.get_long(l.property));
        SetCheck(196, legend.get_bool("IsShowing"));
        if (by_user)
            SetChanged();
    }

    void UpdateTitle(bool by_user)
    {
        if (CurrentCode() != kTitle)
            return;
        SetDlgItemText(499, Legend().child("Text").get_text("Text"));
        if (by_user)
            SetChanged();
    }

    void UpdateLabels(bool by_user)
    {
        if (CurrentCode() != kLabels)
            return;
        UpdateCount();
        SetEditLong(250, Legend().get_long("LabelFilter"));
        SetDlgItemText(247, m_current ? m_current->GetText() : CString());
        ShowAndEnableControls(kLabelIds, true, m_current != nullptr);
        if (by_user)
            SetChanged();
    }

    // The tree's selection handled as a click on it would be.
    void Selected(int item)
    {
        // Does not rely on a notice from the tree for a selection set by program; binding and
        // refresh are done here.
        SelectTreeItem(item);
        BindSelection();
        UpdateLabels(true);
    }

    void OnAdd()
    {
        // The new label's place is worked out from the selection, so the tree must match the
        // collection first.
        Resync(false);
        CAddOneLineLabelDialog dialog(GetParent());
        if (DoModalDialog(dialog) == IDCANCEL)
            return;
        // right after the label chosen (the root: first), counting from 1
        int after = m_current ? m_currentItem : 0;
        // With item 2 chosen the collection is asked for place 3 and the tree item goes in before
        // item 3; with the root chosen both are 1.
        LONG position = after + 1;
        QelObject added;
        Guard(244, [&] {
            added = QelObject(Labels().call("Add", { QelVariant::of_text(dialog.m_strText), QelVariant::of_long(position) })
                                  .as_object());
        });
        // Still empty when the call threw or gave no object; the tree is then left as it was.
        if (!added) {
            UpdateLabels(false);
            return;
        }
        int item = InsertTreeItem(m_tree, after + 1, dialog.m_strText, 1);
        SetTreeItemObject(item, added.get());
        m_tree->Expand(0, TRUE);
        Selected(item);
    }

    void OnRemove()
    {
        Resync(false);
        if (!m_current)
            return;
        int item = m_currentItem;
        // Set as the last step inside Guard, so it stays false when Remove throws and the item is
        // kept.
        bool removed = false;
        Guard(245, [&] {
            Labels().call("Remove", { QelVariant::of_object(m_current->GetIDispatch(FALSE)) });
            removed = true;
        });
        if (!removed) {
            UpdateLabels(false);
            return;
        }
        Selected(DeleteChosenItem(m_tree, item));
    }

    void OnText()
    {
        CString text;
        if (!ReadEditText(247, text))
            return;
        Resync(false);
        if (!m_current)
            return;
        Guard(247, [&] { QelObject(m_current->GetIDispatch(FALSE)).put_text("Text", text); });
        // The text comes from the label and not from the edit, so a refused text never reaches the
        // tree.
        m_tree->SetText(m_currentItem, m_current->GetText());
        m_tree->RefreshItem(m_currentItem);
        UpdateLabels(true);
    }

    // Holds no reference of its own; BindSelection has to set it again after each change of tree
    // or collection.
    CLabel* m_current = nullptr;   // the label chosen; null for the root or none
    int     m_currentItem = -1;    // its tree item (the selection)
};

}  // namespace

// The class is local to this file, so other code can create the page only through this function.
AFX_CREATEFN qel_legend_page_creator() { return &afx_create_object<CLegendPropPage>; }
