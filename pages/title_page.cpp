// title_page.cpp - CTitlePropPage, the page of the chart's header and
// footer: a tree chooses the title, tabs its parts.
//
// The title is chosen by the text of the tree's selected item, so the
// root chooses none: then every panel is disabled (the page's object is
// not present). Rebuilding the tree raises the rebuild flag, and the
// tree's own selection notices meanwhile are ignored.
#include "page_classes.h"
#include "tabbed_page.h"

#include "engine/qel3d.h"
#include "model/title.h"

namespace {

using namespace qel_cells;

// Builds the dialog template and runs the page for the two titles the control holds. The tree's
// selection decides which title BindObjects points m_title and the shared panels' pointers at, and
// the current tab is then refreshed. Edits on the general panel go through the title's automation
// object, after which UpdateTitle reads the values back into the controls. The other tabs show the
// base's shared panels.
constexpr UINT kTemplate = 113;
constexpr int kTabsId = 203;
constexpr int kTreeId = 177;
constexpr int kTreeWidth = 70;
constexpr UINT kRootText = 123;     // "Titles"
constexpr UINT kHeaderText = 120;   // "Header"
constexpr UINT kFooterText = 119;   // "Footer"
// The order is tied to kShared: kGeneral must stay 0 and the rest follow that array, as the panel
// is found at code - 1 (kLocation is 2, so entry 1, Location).
enum Code { kGeneral, kLabel, kLocation, kBorder, kInterior, kFont, kImage };
constexpr QelTab kTabs[] = {
    { kGeneral, 112, nullptr, 121 }, { kLabel, 121, nullptr, 122 },    { kLocation, 122, nullptr, 123 },
    { kBorder, 113, nullptr, 124 },  { kInterior, 114, nullptr, 125 }, { kFont, 118, nullptr, 126 },
    { kImage, 194, nullptr, 127 },
};
// The shared panel of each code after the title's own.
constexpr QelPanel kShared[] = { QelPanel::Label, QelPanel::Location, QelPanel::Border, QelPanel::Interior,
                                 QelPanel::Font, QelPanel::Image };
constexpr int kTitleIds[] = { 168, 167, 191 };
constexpr int kAdjustType = 64;

void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth + kTreeWidth + kQelGap, kQelPageHeight, kTabsId, kTreeId,
                    kTreeWidth, &body);
    int width = body.right - body.left;
    QelLayout(out.items, body.left, body.top, width)
        .row({ label("Ad&just:", 167, 30), drop_list(168, 100) })
        .row({ check("Is&Showing", 191, 60) });
    // The shared panels are laid at the same corner as the title's own controls, so they overlap
    // and rely on ShowPanelCode to show one at a time.
    for (QelPanel p : kShared)
        qel_layout_panel(p, out.items, body.left, body.top, width);
}
QelPageTemplate theTemplate(kTemplate, &build_template);

class CTitlePropPage : public CQelTabbedPage {
public:
    CTitlePropPage() : CQelTabbedPage(kTemplate, 117, 5, kTabsId, kTreeId, kTabs) {}

protected:
    void BuildTree() override
    {
        if (!m_tree || !m_tree->m_hWnd)
            return;
        // Deleting and selecting items can call OnTreeSelection on a half-built tree; the flag
        // makes it return at once, and the base binds the objects after BuildTree.
        QelFlagScope<bool> rebuild(m_treeRebuild, true);
        DeleteAllTreeItems();
        m_tree->AddItem(Caption(kRootText), 0);
        int header = m_tree->AddItem(Caption(kHeaderText), 1);
        m_tree->AddItem(Caption(kFooterText), 1);
        m_tree->Expand(0, TRUE);
        SelectTreeItem(header);
    }

    void BindObjects() override
    {
        CString chosen = m_tree ? GetTreeItemText(m_tree->GetSel()) : CString();
        m_title = nullptr;
        if (m_control && chosen == Caption(kHeaderText))
            m_title = &m_control->m_header;
        else if (m_control && chosen == Caption(kFooterText))
            m_title = &m_control->m_footer;
        m_label = m_title ? &m_title->m_text : nullptr;
        // A null title clears these pointers too, so none is left on the title chosen before.
        BindFramed(m_title);
        m_font = m_title ? &m_title->m_font : nullptr;
        m_display.SetFont(m_font);
        SetObjectPresent(m_title != nullptr);
    }

    void OnTreeSelection() override
    {
        if (m_treeRebuild)
            return;
        BindObjects();
        RefreshCurrentTab();
    }

    void ShowPanelCode(int code, bool show) override
    {
        if (code == kGeneral) {
            ShowAndEnableControls(kTitleIds, show, m_title != nullptr);
            if (show && m_title) {
                FillEnumBoxById(this, Qel3dTypeEnumNames(kAdjustType), 168, true);
                UpdateTitle(false);
            }
            return;
        }
        ShowPanel(kShared[code - 1], show);
        // Disabled after ShowPanel, so that showing the panel cannot enable the two again.
        if (code == kLocation && show)
            EnableControls({ 180, 181 }, false);
    }

    bool OnPageCommand(int id, UINT code) override
    {
        // Other notices are left unhandled by returning false; these two count as handled even
        // while the root is chosen.
        if (!(id == 168 && code == CBN_SELENDOK) && !(id == 191 && code == BN_CLICKED))
            return false;
        if (!m_title)
            return true;
        QelObject title(m_title->GetIDispatch(FALSE));
        if (id == 168) {
            if (short adjust = 0; ReadEnumChoice(168, Qel3dTypeEnumNames(kAdjustType), adjust))
                Guard(id, [&] { title.put_short("Adjust", adjust); });
        } else {
            Guard(id, [&] { title.put_bool("IsShowing", IsDlgButtonChecked(191) == BST_CHECKED); });
        }
        // Reads the object back even after a reported error, so the controls show what the title
        // really holds.
        UpdateTitle(true);
        return true;
    }

private:
    void UpdateTitle(bool by_user)
    {
        if (!m_title || CurrentCode() != kGeneral)
            return;
        QelObject title(m_title->GetIDispatch(FALSE));
        SetEnumChoice(168, Qel3dResourceEnumNames(HEADER_ADJUST), title.get_long("Adjust"));
        SetCheck(191, title.get_bool("IsShowing"));
        if (by_user)
            SetChanged();
    }

    // Points at a member of the control, so the page does not own it; BindObjects sets it anew on
    // each tree choice.
    CTitle* m_title = nullptr;   // the title chosen; null for the root
};

}  // namespace

AFX_CREATEFN qel_title_page_creator() { return &afx_create_object<CTitlePropPage>; }
