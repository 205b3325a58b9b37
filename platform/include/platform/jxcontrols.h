// jxcontrols.h - the tree and tab controls of the property pages: window
// classes "JXTreeControl" and "JXTabControl", their messages with the
// meaning of wParam and lParam, their records and notifications.
//
// The two classes are registered for a module instance (JXControlsRegister,
// at the control module's start-up) so that dialogs created with that
// instance find them. Their message numbers overlap with different
// meanings (1044 deletes a tree item but adds a tab): each set below
// belongs to its own class only.
//
// The tree is an ordered list of items, each with a text, a data word, a
// mark, an expanded flag and a level; an item's parent is the nearest item
// before it with a smaller level, and its children follow it with greater
// levels. An item shows when every ancestor is expanded. Items are named
// by their index in the list, which changes as items are added or deleted
// before them.
//
// [SECTION] registration   [SECTION] tree   [SECTION] tabs
#pragma once

#include "platform/user.h"

// {==== [SECTION] registration
#define JXTREE_CLASSA "JXTreeControl"
#define JXTABS_CLASSA "JXTabControl"
// Registers both classes for `instance`. TRUE when both are registered
// for it afterwards (a second call finds them and changes nothing).
BOOL     JXControlsRegister(HINSTANCE instance);
// Unregisters both; FALSE when either was not registered or still has
// windows (ERROR_CLASS_HAS_WINDOWS), the other being unregistered anyway.
BOOL     JXControlsUnregister(HINSTANCE instance);
// }====

// {==== [SECTION] tree
// Messages: wParam, lParam -> answer. "item" is an index; a bad one
// answers -1 (or FALSE, or 0 where said).
#define JXTREE_ADDITEM 1031      // position to insert before (-1: at the end), LPCSTR text -> the new item, -1
                                            //      (level 0, data 0, no mark, expanded)
#define JXTREE_GETCOUNT 1032     // 0, 0 -> items
#define JXTREE_GETTEXTLEN 1033   // item, 0 -> characters
#define JXTREE_GETTEXT 1034      // item, LPSTR buffer of GETTEXTLEN + 1 -> characters
#define JXTREE_SETTEXT 1035      // item, LPCSTR text -> TRUE
#define JXTREE_GETITEMRECT 1036  // item, RECT* -> TRUE with its row [client], FALSE when not shown
#define JXTREE_DELETEITEM 1044   // item, 0 -> TRUE; its descendants go with it
#define JXTREE_GETLEVEL 1045     // item, 0 -> level (0 for a root)
#define JXTREE_SETLEVEL 1046     // item, level >= 0 -> TRUE
#define JXTREE_GETEXPANDED 1053  // item, 0 -> 1 expanded, 0 collapsed
#define JXTREE_EXPAND 1054       // item, 1 expand / 0 collapse -> TRUE
#define JXTREE_GETMARK 1055      // item, 0 -> the mark
#define JXTREE_SETMARK 1056      // item, mark (0: none) -> TRUE
#define JXTREE_GETSEL 1060       // 0, 0 -> the selected item, -1 for none
#define JXTREE_SETSEL 1061       // item (-1: none), 0 -> TRUE; FALSE when refused
#define JXTREE_GETDATA 1062      // item, 0 -> the data word (0 for a bad item)
#define JXTREE_SETDATA 1063      // item, data -> TRUE
#define JXTREE_DELETEALL 1074    // 0, 0 -> TRUE
#define JXTREE_GETPARENT 1076    // item, 0 -> the parent, -1 for a root item
#define JXTREE_GETRELATIVE 1078  // item, JXTREE_PREVSIBLING / JXTREE_NEXTSIBLING -> item, -1 at the end
#define JXTREE_GETCHILD 1080     // item, JXTREE_FIRSTCHILD / JXTREE_LASTCHILD -> item, -1 for none
#define JXTREE_RECALC 1089       // 1, 0 -> TRUE: lays the items out again (after emptying); 0 does nothing
#define JXTREE_REFRESHITEM 1121  // item, 0 -> TRUE: measures the item again (after renaming) and repaints
#define JXTREE_SHOWITEM 1130     // item, 0 -> TRUE: expands its ancestors and scrolls it into view

#define JXTREE_FIRSTCHILD 1
#define JXTREE_LASTCHILD 2
#define JXTREE_PREVSIBLING 3
#define JXTREE_NEXTSIBLING 4

// Notifications. Before the selection changes the parent gets WM_NOTIFY
// JXTREE_SELCHANGING (a non-zero answer refuses the change); after it
// changed, WM_NOTIFY JXTREE_SELCHANGED, then WM_COMMAND with the code
// JXTREE_SELECTION_COMMAND. Both WM_NOTIFY messages carry JXTREE_NOTIFY.
//   action JXTREE_ACTION_SELECT: an item is chosen - a click, a key or
//     JXTREE_SETSEL. Collapsing by click or key moves the selection from a
//     hidden descendant to the collapsed item, also with this action.
//   action JXTREE_ACTION_EMPTY: the selection would become empty - the
//     selected item (or an ancestor) is deleted, the tree is emptied, an
//     ancestor of it is collapsed by JXTREE_EXPAND, or JXTREE_SETSEL -1.
//     Refused, the selection goes to the nearest item that remains: the
//     one taking a deleted item's place (else the one before it), or the
//     collapsed ancestor. Emptying the whole tree leaves nothing to keep.
// Changes a message makes while the selection stays send nothing.
#define JXTREE_SELCHANGED ((UINT)-402)
#define JXTREE_SELCHANGING ((UINT)-405)
#define JXTREE_SELECTION_COMMAND 5
#define JXTREE_ACTION_SELECT 0
#define JXTREE_ACTION_EMPTY 1
struct JXTREE_NOTIFY {
    NMHDR hdr;
    int   action;      // JXTREE_ACTION_
    int   old_item;    // the selection before, -1 for none
    int   new_item;    // the selection after, -1 for none
};
// Input: a click selects the item of its row (on an item's box it expands
// or collapses it; a double click does too); Up and Down move among the
// shown items, Home and End to the ends, Left collapses or goes to the
// parent, Right expands or goes to the first child.
// }====

// {==== [SECTION] tabs
// The information block: int fields, numbered by position.
struct JXTABS_INFO {
    int size;            // 0  sizeof(JXTABS_INFO), set by the caller
    int count;           // 1  tabs (read only)
    int current;         // 2  the current tab, -1 for none (read only)
    int rows;            // 3  rows of tabs: 1 (read only)
    int tab_height;      // 4  [pixels] 0: from the font
    int min_tab_width;   // 5  [pixels]
    int margin;          // 6  [pixels] between a caption and its tab's sides; 0: 6
    int reserved7;       // 7
    int reserved8;       // 8
    int reserved9;       // 9
    int option10;        // 10 an option of the block: kept and read back, changes nothing drawn
    int reserved11;      // 11
    int option12;        // 12 an option of the block: kept and read back, changes nothing drawn
    int reserved13;      // 13
    int reserved14;      // 14
    int reserved15;      // 15
};

// A tab's item record.
#define JXTABS_ITEM_TEXT 0x0001
#define JXTABS_ITEM_DATA 0x0002
struct JXTABS_ITEM {
    UINT   mask;         // JXTABS_ITEM_: the fields read (SETITEM) or filled (GETITEM)
    LPSTR  text;         // GETITEM: a buffer of text_max characters (cut, terminated); SETITEM: the caption
    int    text_max;
    LPARAM data;         // the tab's item data word (0 for a new tab)
};

#define JXTABS_GETINFO 1038      // 0, JXTABS_INFO* -> TRUE (FALSE for a bad size)
#define JXTABS_GETCUR 1039       // 0, 0 -> the current tab, -1 for none
#define JXTABS_GETITEM 1040      // tab, JXTABS_ITEM* -> TRUE
#define JXTABS_GETITEMRECT 1041  // tab, RECT* -> TRUE with the tab [client]
#define JXTABS_ADDTAB 1044       // position (-1: at the end), LPCSTR caption -> the tab's index, -1
#define JXTABS_DELETEALL 1048    // 0, 0 -> TRUE; no tab is current
#define JXTABS_SETINFO 1050      // 0, const JXTABS_INFO* -> TRUE; the read-only fields are ignored
#define JXTABS_SETCUR 1051       // tab (-1: none), 0 -> the previous current tab; -1 for a bad tab (nothing changes)
#define JXTABS_SETITEM 1052      // tab, const JXTABS_ITEM* -> TRUE

// A click on a tab or Left / Right with the focus makes another tab
// current as the user's choice: WM_NOTIFY TCN_SELCHANGING first (a
// non-zero answer refuses), then WM_COMMAND with the code
// JXTABS_SELECTION_COMMAND and WM_NOTIFY TCN_SELCHANGE. JXTABS_SETCUR
// notifies nothing.
#define TCN_FIRST (0U - 550)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)
#define JXTABS_SELECTION_COMMAND 5
// }====
