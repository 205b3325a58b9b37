// page_kit.h - the pages' wrappers of the tree and tab kit (CSftTree,
// CSftTabs), the kit's registration for the module, and the list of the
// pages' dialog templates that the module registers at start-up.
//
// The wrappers are thin: each call is one kit message (jxcontrols.h),
// nothing is kept in the object but the handle, so a page ties them to
// its controls with DDX_Control. Templates are built once, from each
// page's own description, by a registrar object the page's source file
// defines; the module registers every one of them for its resource
// instance when it starts and removes them when it stops.
#pragma once

#include "platform/dialogs.h"
#include "platform/framework/wnd.h"
#include "platform/jxcontrols.h"

#include <vector>

// {==== the tab control
class CSftTabs : public CWnd {
public:
    int  GetCount() const;
    int  GetCurSel() const { return (int)SendMessage(JXTABS_GETCUR); }
    // The previous current tab; -1 for a bad tab (nothing changes).
    int  SetCurSel(int tab) { return (int)SendMessage(JXTABS_SETCUR, (WPARAM)tab); }
    // A new tab at the end with the item data `data`; its index, -1.
    int  AddTab(LPCTSTR caption, LPARAM data);
    // The tab's item data; false when the tab cannot be read.
    bool GetItemData(int tab, LPARAM* data) const;
    // Every tab deleted, and the two options the pages always set (10, 12).
    void ResetTabs();
};
// }====

// {==== the tree control
class CSftTree : public CWnd {
public:
    int  GetCount() const { return (int)SendMessage(JXTREE_GETCOUNT); }
    // A new item at the end on `level`; its index, -1.
    int  AddItem(LPCTSTR text, int level, LPARAM data = 0);
    CString GetText(int item) const;
    BOOL SetText(int item, LPCTSTR text) { return (BOOL)SendMessage(JXTREE_SETTEXT, (WPARAM)item, (LPARAM)text); }
    LPARAM GetData(int item) const { return (LPARAM)SendMessage(JXTREE_GETDATA, (WPARAM)item); }
    BOOL SetData(int item, LPARAM data) { return (BOOL)SendMessage(JXTREE_SETDATA, (WPARAM)item, data); }
    int  GetLevel(int item) const { return (int)SendMessage(JXTREE_GETLEVEL, (WPARAM)item); }
    int  GetSel() const { return (int)SendMessage(JXTREE_GETSEL); }
    BOOL SetSel(int item) { return (BOOL)SendMessage(JXTREE_SETSEL, (WPARAM)item); }
    BOOL ShowItem(int item) { return (BOOL)SendMessage(JXTREE_SHOWITEM, (WPARAM)item); }
    BOOL RefreshItem(int item) { return (BOOL)SendMessage(JXTREE_REFRESHITEM, (WPARAM)item); }
    BOOL Expand(int item, BOOL expand) { return (BOOL)SendMessage(JXTREE_EXPAND, (WPARAM)item, expand); }
    BOOL DeleteItem(int item) { return (BOOL)SendMessage(JXTREE_DELETEITEM, (WPARAM)item); }
    BOOL DeleteAll() { return (BOOL)SendMessage(JXTREE_DELETEALL); }
    // The item and its descendants: [item, end).
    int  SubtreeEnd(int item) const;
};
// }====

// {==== registration
// The kit's window classes for the module instance (its dialogs find them).
bool qel_register_page_kit(HINSTANCE module);
void qel_unregister_page_kit(HINSTANCE module);

// A dialog template of the pages, built by `build` when the module
// starts (into storage the registrar keeps) and registered under `id`.
class QelPageTemplate {
public:
    struct Built {
        DialogTemplate                  dialog = {};
        std::vector<DialogItemTemplate> items;   // texts are static literals
    };
    QelPageTemplate(UINT id, void (*build)(Built& out));
    QelPageTemplate(const QelPageTemplate&) = delete;
    QelPageTemplate& operator=(const QelPageTemplate&) = delete;

    // Every template of the module, for its resource instance.
    static bool RegisterAll(HINSTANCE resources);
    static void UnregisterAll(HINSTANCE resources);
    // The template as built (for the layout checks); null before RegisterAll.
    static const DialogTemplate* Find(UINT id);

private:
    UINT   m_id;
    void (*m_build)(Built& out);
    Built  m_built;
    QelPageTemplate* m_pNext;           // the module's list, newest first
};
// }====
