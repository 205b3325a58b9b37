// list_page.h - CQelListPage, what the pages over a collection share: a
// tree with a root and one child per entry (each child holding its
// entry's dispatch interface), "A&dd..." and "&Remove" buttons and a
// " Count: " line under the tree.
//
// Entries are found by the tree, never by a position kept aside: an
// entry that automation removed while the page is open stays alive
// through its item's reference, and the page takes it for no entry
// (Current is empty) once it is no longer connected to the control.
// Before an exchange and before a tab shows, the tree is compared with
// the collection, so a change made by a script while the page is open is
// shown when the user comes back to it.
#pragma once

#include "tabbed_page.h"

#include <vector>

// The ids of a list page's own controls, and the editor elements that
// must be visible in run mode for Add and Remove to show (0: always).
struct QelListIds {
    int    tabs, tree, add, remove, count;   // count 0: none
    LPCSTR add_text = "A&dd...";
    short  add_element = 0, remove_element = 0;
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
    // A paint first brings the tree in step with the collection.
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

protected:
    // The collection as a script sees it, the root's caption and an
    // entry's tree text.
    virtual QelObject Collection() = 0;
    virtual CString   RootText() = 0;
    // `position` is the entry's 1-based place.
    virtual CString   EntryText(const QelObject& entry, int position) = 0;
    // The base's caption `caption` followed by `position` ("Style1").
    CString NumberedText(UINT caption, int position) const;
    // The entries in order (by Count and Item).
    virtual std::vector<QelObject> Entries();
    // Changes the collection counted since the last call (the model's own
    // count of changes that did not come through the page); 0 by default.
    virtual ULONG TakeChangeCount() { return 0; }

    // Empties the tree and fills it again; the item selected before (by
    // position) is selected again, or the root.
    void BuildTree() override;
    // The entry of the selected item when it is still the control's; empty otherwise.
    QelObject Current();
    // The item that holds `entry`; -1.
    int FindItem(const QelObject& entry);
    // A new item for `entry` before `before` (-1: at the end), selected;
    // the items are numbered again.
    void InsertEntry(const QelObject& entry, int before);
    // Every item's text from its entry and place.
    void Renumber();
    // The selected entry's item deleted; the next (or previous) one selected.
    void DeleteCurrent();
    // " Count: n" and Remove enabled by the selection.
    void UpdateListControls();
    // The tree's selection changed: the panels follow it.
    void OnTreeSelection() override;
    // A collection changed elsewhere (counted, or other entries than the
    // tree's): the tree filled again, keeping the entry chosen.
    bool Resync(bool refresh) override;
    void ShowTab(int index, bool show) override;

    QelListIds m_ids;
};
