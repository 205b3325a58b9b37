// contour_levels_page.cpp - CContourLevelsPropPage, the contour levels
// page: the first chart group's contour levels in a tree (each item's
// data its 1-based level index), whether they are computed and how many,
// a level added in order or removed, and levels files.
//
// The tree is kept ascending as the levels are: a new level goes before
// the first greater one and every item from there on is numbered again;
// a value already there is refused. Removing the last level turns the
// computed levels back on, so the chart never draws a contour without
// levels. A change a script made while the page was open is shown when
// the user comes back to the page.
#include "dialogs.h"
#include "list_page.h"
#include "model/chart_group.h"
#include "page_classes.h"

#include "platform/framework/commdlgs.h"

#include <cmath>

namespace {

using namespace qel_cells;

constexpr UINT kTemplate = 224;
constexpr QelListIds kIds = { .tabs = 372, .tree = 369, .add = 370, .remove = 371, .count = 0 };
constexpr int kTreeWidth = 80;
constexpr QelTab kTabs[] = { { 0, 112, nullptr, 281 } };
constexpr short kAddElement = 282, kRemoveElement = 283;
constexpr QelGate kFileGates[] = { { 376, 421 }, { 377, 422 } };   // Load and Save
constexpr DWORD kHelp = 13;
constexpr UINT kRootCaption = 166;   // "ContourLevels"
constexpr UINT kDuplicate = 106;     // "Duplicate entry found."
constexpr UINT kFileError = 188;     // "Error in file access."
constexpr char kFilter[] = "Contour Levels Files (*.lvl)|*.lvl|All Files (*.*)|*.*||";
constexpr int kPanelIds[] = { 373, 374, 375, 376, 377 };

void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_list_page(out, kIds, kTreeWidth, kQelPageHeight, &body);
    QelLayout(out.items, body.left, body.top, body.right - body.left)
        .row({ check("&IsDefault", 373, 50) })
        .row({ label("Le&vels:", 374, 30), edit(375, 40) })
        .row({ button("&Load...", 376, 44), button("&Save...", 377, 44) });
}
QelPageTemplate theTemplate(kTemplate, &build_template);

CString level_text(double value)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%lg", value);
    return buf;
}

class CContourLevelsPropPage : public CQelTabbedPage {
public:
    CContourLevelsPropPage() : CQelTabbedPage(kTemplate, 138, kHelp, kIds.tabs, kIds.tree, kTabs) {}

protected:
    // The tab's help is the page's, whatever its element.
    void ShowTab(int index, bool show) override
    {
        CQelTabbedPage::ShowTab(index, show);
        if (show)
            SetHelpContext(kHelp);
    }

    void BuildTree() override
    {
        if (!m_tree || !m_tree->m_hWnd)
            return;
        QelFlagScope<bool> rebuild(m_treeRebuild, true);
        int before = std::max(m_tree->GetSel(), 0);
        DeleteAllTreeItems();
        m_tree->AddItem(Caption(kRootCaption), 0);
        m_shown.clear();
        if (QelObject levels = Levels()) {
            try {
                m_shown = Values(levels);
            } catch (CException&) {
                m_shown.clear();   // levels that do not answer show none
            }
            for (size_t i = 0; i < m_shown.size(); i++)
                m_tree->AddItem(level_text(m_shown[i]), 1, (LPARAM)(i + 1));
        }
        m_tree->Expand(0, TRUE);
        SelectTreeItem(before < m_tree->GetCount() ? before : 0);
    }

    bool Resync(bool refresh) override
    {
        if (!m_control || !m_tree || !m_tree->m_hWnd || m_treeRebuild)
            return false;
        bool counted = m_control->m_chartGroups.m_group.m_contour.m_levels.GetChangeCount(TRUE) != 0;
        std::vector<double> now;
        try {
            now = Values(Levels());
        } catch (CException&) {
            return false;
        }
        if (!counted && now == m_shown)
            return false;
        BuildTree();
        if (refresh)
            RefreshCurrentTab();
        return true;
    }

    void OnTreeSelection() override
    {
        if (!m_treeRebuild)
            UpdateButtons();
    }

    void ShowPanelCode(int, bool show) override
    {
        bool present = (bool)Levels();
        ShowAndEnableControls(kPanelIds, show, present);
        HideGated(kFileGates);
        if (show)
            UpdateGeneral(false);
    }

    bool OnPageCommand(int id, UINT code) override
    {
        bool click = code == BN_CLICKED;
        bool own = (click && (id == 370 || id == 371 || id == 373 || id == 376 || id == 377)) ||
                   (code == EN_KILLFOCUS && id == 375);
        if (!own)
            return false;
        QelObject levels = Levels();
        if (!levels)
            return true;
        switch (id) {
        case 370: OnAdd(levels); break;
        case 371: OnRemove(levels); break;
        case 373:
            Guard(id, [&] { levels.put_bool("IsDefault", IsDlgButtonChecked(373) == BST_CHECKED); });
            BuildTree();
            UpdateGeneral(true);
            break;
        case 375: {
            LONG count = 0;
            if (!ReadEditLong(375, count))
                break;
            Guard(id, [&] { levels.put_long("NumLevels", count); });
            BuildTree();
            UpdateGeneral(true);
            break;
        }
        case 376:
        case 377: OnFile(levels, id == 376); break;
        }
        return true;
    }

    // A paint first shows a change made elsewhere.
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        if (msg == WM_PAINT)
            Resync(true);
        return CQelTabbedPage::OnWndMsg(msg, wp, lp, result);
    }

    void SetChanged() override
    {
        CQelTabbedPage::SetChanged();
        SetModifiedFlag(TRUE);
    }

private:
    QelObject Levels() { return ChartGroup("Contour.Levels"); }

    static std::vector<double> Values(const QelObject& levels)
    {
        std::vector<double> out;
        LONG n = levels ? levels.get_long("NumLevels") : 0;
        for (LONG i = 1; i <= n; i++)
            out.push_back(levels.get("Value", { QelVariant::of_long(i) }).as_double());
        return out;
    }

    void UpdateButtons()
    {
        bool present = m_control && (bool)Levels();
        bool chosen = present && m_tree->GetSel() > 0;
        ShowAndEnableControl(kIds.add, ElementVisible(kAddElement), present);
        ShowAndEnableControl(kIds.remove, ElementVisible(kRemoveElement), chosen);
    }

    void UpdateGeneral(bool by_user)
    {
        UpdateButtons();
        QelObject levels = Levels();
        if (!levels)
            return;
        bool computed = levels.get_bool("IsDefault");
        SetCheck(373, computed);
        SetEditLong(375, levels.get_long("NumLevels"));
        EnableControls({ 374, 375 }, computed);
        if (by_user)
            SetChanged();
    }

    void OnAdd(const QelObject& levels)
    {
        CAddContourLevelDialog dialog(GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        double value = dialog.m_dValue;
        // before the first greater level, or at the end
        int before = m_tree->GetCount();
        for (int item = 1; item < m_tree->GetCount(); item++) {
            double at = m_shown[(size_t)item - 1];
            if (at == value) {
                ShowMessageId(kDuplicate);
                return;
            }
            if (at > value) {
                before = item;
                break;
            }
        }
        bool added = false;
        Guard(kIds.add, [&] {
            levels.call("Add", { QelVariant::of_double(value) });
            added = true;
        });
        if (!added)
            return;
        int item = InsertTreeItem(m_tree, before < m_tree->GetCount() ? before : -1, level_text(value), 1);
        m_shown.insert(m_shown.begin() + (before - 1), value);
        Renumber();
        SelectTreeItem(item);
        UpdateGeneral(true);
    }

    void OnRemove(const QelObject& levels)
    {
        int item = m_tree->GetSel();
        if (item <= 0)
            return;
        bool removed = false;
        Guard(kIds.remove, [&] {
            double value = levels.get("Value", { QelVariant::of_long((LONG)GetTreeItemData(item)) }).as_double();
            levels.call("Remove", { QelVariant::of_double(value) });
            removed = true;
            // no contour without levels: the computed ones again
            if (levels.get_long("NumLevels") == 0)
                levels.put_bool("IsDefault", true);
        });
        if (!removed)
            return;
        DeleteTreeItem(item);
        if ((size_t)item - 1 < m_shown.size())
            m_shown.erase(m_shown.begin() + (item - 1));
        Renumber();
        if (levels.get_bool("IsDefault"))
            BuildTree();
        SelectTreeItem(std::min(item, m_tree->GetCount() - 1));
        UpdateGeneral(true);
    }

    // Each item's data its place again.
    void Renumber()
    {
        for (int i = 1; i < m_tree->GetCount(); i++)
            SetTreeItemData(i, (LPARAM)i);
    }

    void OnFile(const QelObject& levels, bool load)
    {
        CFileDialog dialog(load, "lvl", "*.lvl", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        bool done = false;
        Guard(load ? 376 : 377, [&] {
            done = levels.call(load ? "Load" : "Save", { QelVariant::of_text(dialog.GetPathName()) }).as_bool();
        });
        if (!done) {
            ShowMessageId(kFileError);
            return;
        }
        if (load) {
            BuildTree();
            UpdateGeneral(true);
        }
    }

    std::vector<double> m_shown;   // the levels the tree shows, in its order
};

}  // namespace

AFX_CREATEFN qel_contour_levels_page_creator() { return &afx_create_object<CContourLevelsPropPage>; }
