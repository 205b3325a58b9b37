// tabbed_page.cpp - CQelTabbedPage: the tab table, the build order and
// the panel of each tab.
#include "tabbed_page.h"

#include "automation/module_object.h"

// Runs a property page from a fixed table of tabs, each row tying a panel code to a caption and an
// editor element. A rebuild goes tree, objects, tabs, since a page may bind its objects from the
// tree's selection and its panels then show them. The code travels as the tab's item data:
// BuildTabs stores it, ShowTab and CurrentCode read it back, so a tab's index need not match its
// row. The table is kept as a span without a copy, so it must outlive the page.
CQelTabbedPage::CQelTabbedPage(UINT template_id, UINT caption_id, DWORD help, int tabs_id, int tree_id,
                               std::span<const QelTab> tabs)
    : CQelOlePropertyPage(template_id, caption_id), m_tabsId(tabs_id), m_treeId(tree_id), m_tabRows(tabs)
{
    SetHelpContext(help);
}

BOOL CQelTabbedPage::OnInitDialog()
{
    CQelOlePropertyPage::OnInitDialog();
    BuildTree();
    BindObjects();
    BuildTabs();
    if (m_tabs->GetCount() > 0)
        m_tabs->SetCurSel(0);
    SelectTab(0);
    return FALSE;
}

void CQelTabbedPage::OnObjectsChanged()
{
    CQelOlePropertyPage::OnObjectsChanged();
    if (!m_hWnd)
        return;
    // The selection is saved before BuildTabs resets the tab control, and put back once the new
    // tabs exist.
    SaveTabSelection();
    BindControls();
    BuildTree();
    BindObjects();
    BuildTabs();
    RestoreTabSelection();
}

void CQelTabbedPage::DoDataExchange(CDataExchange* dx)
{
    // A resync that rebuilt was also asked to refresh the tab showing, so the values are exchanged
    // here only when it returns false.
    if (!Resync(true))
        OnDataExchange(dx->m_bSaveAndValidate != FALSE);
    DDX_Control(dx, m_tabsId, m_tabsControl);
    if (m_treeId)
        DDX_Control(dx, m_treeId, m_treeControl);
    CQelOlePropertyPage::DoDataExchange(dx);
}

void CQelTabbedPage::BindControls()
{
    m_tabs = &m_tabsControl;
    m_tree = m_treeId ? &m_treeControl : nullptr;
}

bool CQelTabbedPage::TabWanted(const QelTab& tab) { return ElementVisible(tab.element); }

void CQelTabbedPage::BuildTabs()
{
    HideEveryTab();
    for (const QelTab& t : m_tabRows)
        ShowPanelCode(t.code, false);
    m_tabs->ResetTabs();
    for (const QelTab& t : m_tabRows)
        if (TabWanted(t))
            m_tabs->AddTab(t.caption ? Caption(t.caption) : CString(t.text), (LPARAM)t.code);
}

void CQelTabbedPage::ShowTab(int index, bool show)
{
    // The resync may rebuild the tabs, so it comes before the item data at `index` is read.
    if (show)
        Resync(false);
    CQelOlePropertyPage::ShowTab(index, show);
    LPARAM code = 0;
    if (!m_tabs || !m_tabs->GetItemData(index, &code))
        return;
    ShowPanelCode((int)code, show);
    if (!show)
        return;
    for (const QelTab& t : m_tabRows)
        if (t.code == (int)code)
            SetHelpContext((DWORD)t.element);
}

QelObject CQelTabbedPage::ChartGroup(const char* path) const
{
    QelObject groups = Chart().child("ChartGroups");
    QelObject group = groups ? QelObject(groups.call("Item", { QelVariant::of_long(1) }).as_object()) : QelObject();
    return group && path ? group.walk(path) : group;
}

void CQelTabbedPage::HideGated(std::span<const QelGate> gates)
{
    for (const QelGate& g : gates)
        if (!ElementVisible(g.element))
            ShowAndEnableControl(g.id, false, false);
}

int CQelTabbedPage::CurrentCode()
{
    LPARAM code = 0;
    if (!m_tabs || !m_tabs->m_hWnd || !m_tabs->GetItemData(m_currentTab, &code))
        return -1;
    return (int)code;
}

int CQelTabbedPage::InsertTreeItem(CSftTree* tree, int before, LPCTSTR text, int level)
{
    // With 5 items, a `before` of -1 or 5 appends, while 0 to 4 insert.
    if (before < 0 || before >= tree->GetCount())
        return tree->AddItem(text, level);
    int item = (int)tree->SendMessage(JXTREE_ADDITEM, (WPARAM)before, (LPARAM)text);
    if (item >= 0)
        tree->SendMessage(JXTREE_SETLEVEL, (WPARAM)item, (LPARAM)level);
    return item;
}

QelObject CQelTabbedPage::TreeItemObject(CSftTree* tree, int item)
{
    bool there = tree && tree->m_hWnd && item >= 0 && item < tree->GetCount();
    auto* d = there ? (IDispatch*)GetTreeItemData(item, tree) : nullptr;
    return d && qel_module_control_of(d) == m_control ? QelObject(d) : QelObject();
}

int CQelTabbedPage::DeleteChosenItem(CSftTree* tree, int item)
{
    int next = (int)tree->SendMessage(JXTREE_GETRELATIVE, (WPARAM)item, JXTREE_NEXTSIBLING);
    if (next < 0)
        next = (int)tree->SendMessage(JXTREE_GETRELATIVE, (WPARAM)item, JXTREE_PREVSIBLING);
    if (next < 0)
        next = 0;
    // The subtree is measured before the delete, and a next sibling moves up by its size: deleting
    // item 3 with two children removes 3 rows, so the sibling at 6 is returned as 3. A previous
    // sibling or the root lies above and keeps its index.
    int removed = tree->SubtreeEnd(item) - item;
    DeleteTreeItem(item, tree);
    return next > item ? next - removed : next;
}
