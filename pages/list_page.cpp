// list_page.cpp - CQelListPage: the tree of a collection's entries, its
// buttons and count.
#include "list_page.h"

using namespace qel_cells;

// Makes the dialog wider than a plain page by the tree and one gap, then cuts the tree short to
// make room below it.
void qel_layout_list_page(QelPageTemplate::Built& out, const QelListIds& ids, int tree_width, int cy, RECT* body)
{
    qel_layout_page(out.dialog, out.items, kQelPageWidth + tree_width + kQelGap, cy, ids.tabs, ids.tree, tree_width,
                    body);
    // the tree gives up its foot to the buttons and the count
    constexpr int kFoot = 34;
    for (DialogItemTemplate& item : out.items)
        if (item.id == ids.tree)
            item.cy -= kFoot;
    int half = (tree_width - kQelGap) / 2;
    // Marks where the foot's items begin, so that only these get WS_VISIBLE; the items laid out
    // before them keep their style.
    size_t first = out.items.size();
    QelLayout(out.items, 4, cy - 4 - kFoot + kQelGap, tree_width)
        .row({ button(ids.add_text, ids.add, half), button("&Remove", ids.remove, half) });
    if (ids.count)
        out.items.push_back(DialogItemTemplate{ "STATIC", "", ids.count, SS_LEFT, 4, cy - 4 - 8, tree_width, 8 });
    // shown whatever the tab, like the tree
    for (size_t i = first; i < out.items.size(); i++)
        out.items[i].style |= WS_VISIBLE;
}

CQelListPage::CQelListPage(UINT template_id, UINT caption_id, DWORD help, const QelListIds& ids,
                           std::span<const QelTab> tabs)
    : CQelTabbedPage(template_id, caption_id, help, ids.tabs, ids.tree, tabs), m_ids(ids)
{
}

// Exceptions from Count or Item pass through; BuildTree and Resync each catch them around their
// call.
std::vector<QelObject> CQelListPage::Entries()
{
    std::vector<QelObject> out;
    QelObject list = Collection();
    if (!list)
        return out;
    LONG count = list.get_long("Count");
    for (LONG i = 1; i <= count; i++)
        out.push_back(QelObject(list.call("Item", { QelVariant::of_long(i) }).as_object()));
    return out;
}

void CQelListPage::BuildTree()
{
    if (!m_tree || !m_tree->m_hWnd)
        return;
    // the tree's notices while it is emptied and filled change nothing
    QelFlagScope<bool> rebuild(m_treeRebuild, true);
    // No selection counts as the root.
    int before = std::max(m_tree->GetSel(), 0);
    for (int i = m_tree->GetCount() - 1; i >= 0; i--)
        m_tree->Expand(i, FALSE);
    DeleteAllTreeItems();
    m_tree->AddItem(RootText(), 0);
    if (m_control) {
        try {
            for (const QelObject& e : Entries()) {
                // The count before the item is added is the entry's 1-based place: with only the
                // root present it is 1.
                int item = m_tree->AddItem(EntryText(e, m_tree->GetCount()), 1);
                SetTreeItemObject(item, e.get());
            }
        } catch (CException&) {
            // an entry that does not answer ends the list
        }
    }
    m_tree->Expand(0, TRUE);
    // A tree that became shorter selects its last item: item 5 before and three items now gives
    // item 2.
    SelectTreeItem(std::min(before, m_tree->GetCount() - 1));
    UpdateListControls();
}

QelObject CQelListPage::Current()
{
    if (!m_tree || !m_tree->m_hWnd || !m_control)
        return QelObject();
    int item = m_tree->GetSel();
    return item > 0 ? TreeItemObject(m_tree, item) : QelObject();
}

// Compares interface pointers, so the collection must hand out the same pointer for an entry each
// time. Item 0 is the root and is passed over.
int CQelListPage::FindItem(const QelObject& entry)
{
    for (int i = 1; m_tree && i < m_tree->GetCount(); i++)
        if ((IDispatch*)GetTreeItemData(i) == entry.get())
            return i;
    return -1;
}

void CQelListPage::InsertEntry(const QelObject& entry, int before)
{
    // Nothing may stand before the root, so 0 and below mean the end.
    int item = InsertTreeItem(m_tree, before < 1 ? -1 : before, "", 1);
    if (item < 0)
        return;
    // The object must be in place before Renumber, which passes over items without one and would
    // leave the new item's text empty.
    SetTreeItemObject(item, entry.get());
    Renumber();
    SelectTreeItem(item);
    OnTreeSelection();
}

// One insertion or deletion shifts the place of all later entries, so every text is made again.
void CQelListPage::Renumber()
{
    for (int i = 1; i < m_tree->GetCount(); i++)
        if (QelObject entry = TreeItemObject(m_tree, i))
            m_tree->SetText(i, EntryText(entry, i));
    m_tree->RefreshItem(0);
}

// Touches the tree only; removing the entry from the collection is the caller's part.
void CQelListPage::DeleteCurrent()
{
    int item = m_tree->GetSel();
    if (item <= 0)
        return;
    DeleteTreeItem(item);
    Renumber();
    // The next entry has moved up into the freed place. After the last one, say item 3 of items 0
    // to 3, item 2 is chosen; after the only one, the root.
    SelectTreeItem(std::min(item, m_tree->GetCount() - 1));
    OnTreeSelection();
}

void CQelListPage::UpdateListControls()
{
    if (m_ids.count)
        SetCountText(m_ids.count, m_tree && m_tree->m_hWnd ? std::max(m_tree->GetCount() - 1, 0) : 0);
    // The root is no entry, so Remove needs an item above 0, while Add needs only a control.
    bool chosen = m_control && m_tree && m_tree->m_hWnd && m_tree->GetSel() > 0;
    ShowAndEnableControl(m_ids.add, !m_ids.add_element || ElementVisible(m_ids.add_element), m_control != nullptr);
    ShowAndEnableControl(m_ids.remove, !m_ids.remove_element || ElementVisible(m_ids.remove_element), chosen);
}

bool CQelListPage::Resync(bool refresh)
{
    // The flag test keeps a paint that arrives during BuildTree from starting a second fill.
    if (!m_control || !m_tree || !m_tree->m_hWnd || m_treeRebuild)
        return false;
    bool counted = TakeChangeCount() != 0;
    std::vector<QelObject> entries;
    try {
        entries = Entries();
    } catch (CException&) {
        return false;
    }
    // The root is left out of the count. Equal counts alone do not suffice, since one entry may
    // have replaced another, so the pointers are compared too.
    bool same = !counted && (int)entries.size() == m_tree->GetCount() - 1;
    for (size_t i = 0; same && i < entries.size(); i++)
        same = (IDispatch*)GetTreeItemData((int)i + 1) == entries[i].get();
    if (same)
        return false;
    // the entry chosen stays chosen where it still is
    QelObject chosen = Current();
    BuildTree();
    if (int item = chosen ? FindItem(chosen) : -1; item > 0)
        SelectTreeItem(item);
    // Selection first, then the objects bound to it, then the refresh that reads them.
    BindObjects();
    UpdateListControls();
    if (refresh)
        RefreshCurrentTab();
    return true;
}

void CQelListPage::ShowTab(int index, bool show)
{
    CQelTabbedPage::ShowTab(index, show);
    if (show)
        UpdateListControls();
}

void CQelListPage::OnTreeSelection()
{
    if (m_treeRebuild)
        return;
    BindObjects();
    UpdateListControls();
    RefreshCurrentTab();
}

void CQelListPage::SetChanged()
{
    CQelTabbedPage::SetChanged();
    SetModifiedFlag(TRUE);
}

BOOL CQelListPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    // An unchanged tree is left alone by Resync; filling it on each paint would call for yet
    // another paint.
    if (msg == WM_PAINT)
        Resync(true);
    return CQelTabbedPage::OnWndMsg(msg, wp, lp, result);
}

CString CQelListPage::NumberedText(UINT caption, int position) const
{
    char n[16];
    snprintf(n, sizeof n, "%d", position);
    return Caption(caption) + n;
}
