// list_page.h - CQelListPage, what the pages over a collection share: a
// tree with a root and one child per entry (each child holding its
// entry's dispatch interface), "A&dd..." and "&Remove" buttons and a
// " Count: " line under the tree.
//
// Entries are found by the tree, never by a position kept aside: an
// entry that automation removed while the page is open stays alive
// through its item's reference, and the page takes it for no entry
// (Current is empty) once it is no longer connected to the control.
#pragma once

#include "tabbed_page.h"

#include <vector>

// The ids of a list page's own controls.
struct QelListIds {
    int tabs, tree, add, remove, count;
};

// The page's frame: tree at the left over the buttons and the count, the
// tab control beside them; the body of the tab control in *body.
void qel_layout_list_page(QelPageTemplate::Built& out, const QelListIds& ids, int tree_width, int cy, RECT* body);

class CQelListPage : public CQelTabbedPage {
public:
    CQelListPage(UINT template_id, UINT caption_id, DWORD help, const QelListIds& ids, std::span<const QelTab> tabs);

    // A user's change also makes the page dirty for the frame (Apply on),
    // whichever control made it.
    void SetChanged() override;

protected:
    // The collection as a script sees it, the root's caption and an
    // entry's tree text.
    virtual QelObject Collection() = 0;
    virtual CString   RootText() = 0;
    virtual CString   EntryText(const QelObject& entry) = 0;
    // The entries in order (by Count and Item).
    virtual std::vector<QelObject> Entries();

    // Empties the tree and fills it again; the item selected before (by
    // position) is selected again, or the root.
    void BuildTree() override;
    // The entry of the selected item when it is still the control's; empty otherwise.
    QelObject Current();
    // The item that holds `entry`; -1.
    int FindItem(const QelObject& entry);
    // A new item for `entry` before `before` (-1: at the end), selected.
    void InsertEntry(const QelObject& entry, int before);
    // The selected entry's item deleted; the next (or previous) one selected.
    void DeleteCurrent();
    // " Count: n" and Remove enabled by the selection.
    void UpdateListControls();
    // The tree's selection changed: the panels follow it.
    void OnTreeSelection() override;

    QelListIds m_ids;
};
