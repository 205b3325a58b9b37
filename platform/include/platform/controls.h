// controls.h - the standard controls of the window layer: their class
// names, styles, messages, notifications and records.
//
// Every control is a built-in window class found from any module: BUTTON,
// STATIC, EDIT, LISTBOX, COMBOBOX, SCROLLBAR and the up-down control
// (UPDOWN_CLASSA). Each paints itself into its own surface with the font
// WM_SETFONT gave it (the dialog font in a dialog) and reports to its
// parent: WM_COMMAND (low word the id, high word the code, lParam the
// control) for the old controls, WM_NOTIFY for the up-down control, and
// WM_HSCROLL / WM_VSCROLL for scroll bars and up-down. Notifications are
// sent for what the user does (injected input) and, where the platform
// sends them, for messages; a control never notifies from inside its own
// creation.
//
// [SECTION] common     [SECTION] buttons     [SECTION] statics
// [SECTION] edits      [SECTION] list boxes  [SECTION] combo boxes
// [SECTION] scroll bars  [SECTION] up-down
#pragma once

#include "platform/user.h"

// {==== [SECTION] common
// WM_GETDLGCODE answers: what keys a control handles itself, and what
// kind of control it is to the dialog manager. lParam of the query is the
// MSG about to be handled (or NULL); DLGC_WANTMESSAGE says that one is
// the control's.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// WM_NOTIFY codes every control may send
#define NM_FIRST 0U
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)

// WM_DRAWITEM: the parent paints an owner-drawn control into hDC.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
struct DRAWITEMSTRUCT {
    UINT      CtlType;         // ODT_
    UINT      CtlID;
    UINT      itemID;          // 0 for buttons
    UINT      itemAction;      // ODA_
    UINT      itemState;       // ODS_
    HWND      hwndItem;
    HDC       hDC;             // a context on the control's surface, valid during the message
    RECT      rcItem;          // [control client]
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
// }====

// {==== [SECTION] buttons
// Class "BUTTON". A click (press and release inside, Space, BM_CLICK or
// an access key) acts by style: auto check boxes toggle, auto 3-state
// boxes go unchecked - checked - indeterminate, auto radio buttons check
// themselves and uncheck the auto radio buttons of their group (siblings
// from the one with WS_GROUP to the next); then BN_CLICKED. Radio and
// owner-drawn buttons report a double click as BN_DOUBLECLICKED, others
// as another press. Owner-drawn buttons are painted by the parent through
// WM_DRAWITEM; group boxes take no input.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
// }====

// {==== [SECTION] statics
// Class "STATIC": text (left, centred, right; word-wrapped unless
// SS_LEFTNOWORDWRAP or SS_SIMPLE), filled and framed rectangles, etched
// lines. "&" marks an access key unless SS_NOPREFIX; the key moves the
// focus to the next control. SS_NOTIFY reports clicks.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_ENDELLIPSIS 0x00004000L
#define SS_SUNKEN 0x00001000L
#define STN_CLICKED 0
#define STN_DBLCLK 1
// }====

// {==== [SECTION] edits
// Class "EDIT": one line, or several with ES_MULTILINE (lines end in
// "\r\n"; without ES_AUTOHSCROLL they also wrap between words at the
// width; Return starts a line only with ES_WANTRETURN, otherwise it goes
// to the dialog's default button). The text is limited to EM_LIMITTEXT
// characters (30000 at first; 0 means 0x7FFFFFFE). User edits - typing,
// Backspace, Delete, cut, paste, clear, undo - set the modify flag and
// send EN_UPDATE then EN_CHANGE; WM_SETTEXT clears the flag and sends
// EN_CHANGE for one-line edits only. ES_READONLY refuses user edits,
// ES_NUMBER refuses typed characters other than digits. Ctrl+C, Ctrl+X,
// Ctrl+V and Ctrl+Z copy, cut, paste (CF_TEXT) and undo; one level of
// undo, which EM_UNDO swaps back and forth. Focus changes send
// EN_SETFOCUS and EN_KILLFOCUS; the selection shows only while focused
// (always with ES_NOHIDESEL).
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501
// }====

// {==== [SECTION] list boxes
// Class "LISTBOX": items of text and a data word, one selected (or many
// with LBS_MULTIPLESEL / LBS_EXTENDEDSEL), kept sorted with LBS_SORT.
// Clicks and the arrow, page, Home and End keys move the selection and,
// with LBS_NOTIFY, send LBN_SELCHANGE (LBN_DBLCLK on a double click);
// LB_ messages change it silently.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NOSEL 0x4000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_ITEMFROMPOINT 0x01A9
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
// }====

// {==== [SECTION] combo boxes
// Class "COMBOBOX": a selection field over a list. CBS_DROPDOWNLIST shows
// the chosen item; CBS_DROPDOWN and CBS_SIMPLE hold an edit child (id
// 1001) for typed text. The list drops below the field as a popup of its
// own; the height a template or MoveWindow gives a drop-down combo is the
// dropped extent, the window itself is one field high. Notifications:
//   - a user choice on a closed list (arrow keys, wheel): CBN_SELCHANGE,
//     then CBN_SELENDOK;
//   - dropping (click on the field, F4, Alt+Down): CBN_DROPDOWN; in the
//     open list each move of the selection sends CBN_SELCHANGE; closing
//     with a choice (click on an item, Return, F4) sends CBN_SELENDOK,
//     without one (Esc, a click elsewhere, losing the focus,
//     CB_SHOWDROPDOWN FALSE) CBN_SELENDCANCEL; then CBN_CLOSEUP;
//   - typing in the edit: CBN_EDITUPDATE, CBN_EDITCHANGE;
//   - focus entering and leaving the combo (its edit included):
//     CBN_SETFOCUS, CBN_KILLFOCUS.
// CB_SETCURSEL and the other CB_ messages send nothing.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define COMBO_EDIT_ID 1001   // the edit child of an editable combo
// }====

// {==== [SECTION] scroll bars
// Class "SCROLLBAR" (SBS_VERT or horizontal): arrows, trough and thumb.
// Clicks and keys send WM_VSCROLL / WM_HSCROLL to the parent (low word
// the SB_ request, high word the position for SB_THUMBTRACK and
// SB_THUMBPOSITION, lParam the bar), then SB_ENDSCROLL; the parent moves
// the thumb with SBM_SETPOS or SetScrollInfo.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
// }====

// {==== [SECTION] up-down
// Class UPDOWN_CLASSA: two arrows stepping a position within a range.
// A click on an arrow (or Up / Down in the buddy with UDS_ARROWKEYS)
// first sends WM_NOTIFY UDN_DELTAPOS with NMUPDOWN (the position and the
// step); a non-zero answer refuses the step. Otherwise the position moves
// (held to the range, or wrapped with UDS_WRAP), the buddy's text is set
// to it with UDS_SETBUDDYINT (thousands separated by "," unless
// UDS_NOTHOUSANDS), and WM_VSCROLL (WM_HSCROLL with UDS_HORZ) reports
// SB_THUMBPOSITION with the position, then SB_ENDSCROLL. The up arrow
// moves towards the range's upper value. With UDS_SETBUDDYINT the buddy's
// text, when it reads as a number, is the position a step starts from.
// UDS_AUTOBUDDY takes the previous sibling as buddy; UDS_ALIGNRIGHT and
// UDS_ALIGNLEFT place the control at the buddy's edge and narrow the
// buddy by the control's width.
#define UPDOWN_CLASSA "msctls_updown32"
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UD_MAXVAL 0x7FFF
#define UD_MINVAL (-UD_MAXVAL)
#define UDM_SETRANGE (WM_USER + 101)     // lParam MAKELONG(upper, lower)
#define UDM_GETRANGE (WM_USER + 102)     // answers MAKELONG(upper, lower)
#define UDM_SETPOS (WM_USER + 103)       // lParam low word; answers the old position
#define UDM_GETPOS (WM_USER + 104)       // answers MAKELONG(pos, error)
#define UDM_SETBUDDY (WM_USER + 105)     // wParam the buddy; answers the old one
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETRANGE32 (WM_USER + 111)   // wParam lower, lParam upper
#define UDM_GETRANGE32 (WM_USER + 112)   // wParam int* lower, lParam int* upper
#define UDM_SETPOS32 (WM_USER + 113)     // lParam the position; answers the old one
#define UDM_GETPOS32 (WM_USER + 114)     // lParam BOOL* error (or NULL)
#define UDN_FIRST (0U - 721)
#define UDN_DELTAPOS (UDN_FIRST - 1)
struct NMUPDOWN {
    NMHDR hdr;
    int   iPos;                // the position before the step
    int   iDelta;              // the step asked for: +1 up, -1 down
};
typedef NMUPDOWN* LPNMUPDOWN;
// }====
