// dialogs.h - the dialog manager: templates, modeless and modal dialogs,
// keyboard navigation, the modal loop and its driver, the layout check.
//
// Templates are records of our own (modules carry no dialog resources):
// registered by name or number for a module instance, or handed to the
// Indirect calls. A dialog is a window of class "#32770" whose procedure
// calls the caller's dialog procedure first and does the default work
// when it answers FALSE. Its controls are created in template order, which
// is the tab order; a later control lies on top of an earlier one.
//
// Modal loops never wait. A modal dialog, message box, popup menu, common
// dialog or property frame handles everything queued, then calls the
// modal driver a test installed (which may inject input, save pictures or
// end it) and handles the queue again, until it has ended. Without a
// driver, or when the driver answers FALSE, it ends cancelled: a dialog
// is sent WM_COMMAND IDCANCEL (and ended with IDCANCEL if it stays), a
// menu closes unchosen, a common dialog answers FALSE.
//
// [SECTION] constants   [SECTION] templates   [SECTION] dialogs
// [SECTION] controls of a dialog   [SECTION] modal driver
// [SECTION] layout check
#pragma once

#include "platform/user.h"

#include <string>
#include <vector>

// {==== [SECTION] constants
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DM_GETDEFID (WM_USER + 0)   // answers MAKELONG(id, DC_HASDEFID), or 0
#define DM_SETDEFID (WM_USER + 1)   // wParam the id
#define DC_HASDEFID 0x534B
// }====

// {==== [SECTION] templates
// One control of a template. Rectangles are in dialog units of the
// template's font (MapDialogRect). The class is any window class name:
// "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR",
// UPDOWN_CLASSA, the module's own classes. WS_CHILD is implied; a control
// is shown at creation only with WS_VISIBLE.
struct DialogItemTemplate {
    LPCSTR class_name;
    LPCSTR text;               // window text; NULL for none
    int    id;
    DWORD  style;
    int    x, y, cx, cy;       // [dialog units]
    DWORD  ex_style = 0;
};

// A dialog. `font_face` and `font_points` name its font (NULL: "MS Sans
// Serif" 8, the platform's dialog font); every control gets it through
// WM_SETFONT. A WS_CHILD template with DS_CONTROL makes a dialog inside
// another one (a property page): the dialog manager walks into it as if
// its controls were the parent's. WS_VISIBLE shows a modeless dialog at
// creation; a modal one is always shown.
struct DialogTemplate {
    LPCSTR caption;
    DWORD  style;
    int    x, y, cx, cy;       // [dialog units]; a child's relative to the parent's client area
    const DialogItemTemplate* items;
    int    item_count;
    LPCSTR font_face = nullptr;
    WORD   font_points = 8;
    DWORD  ex_style = 0;
};
typedef const DialogTemplate* LPCDLGTEMPLATEA;

// The older pixel form (print-abort dialogs): rectangles in pixels, every
// item shown.
struct PlatformDialogItem {
    LPCSTR class_name;
    LPCSTR text;
    int    id;
    DWORD  style;     // WS_CHILD and WS_VISIBLE are implied
    int    x, y, cx, cy;
};
struct PlatformDialogTemplate {
    LPCSTR caption;
    DWORD  style;     // WS_VISIBLE shows the dialog at creation
    int    x, y, cx, cy;
    const PlatformDialogItem* items;
    int    item_count;
};

// Registers a copy of the template under `name` (a text, compared without
// case, or MAKEINTRESOURCEA(number)) for the instance, replacing one of
// the same name. FALSE with ERROR_INVALID_PARAMETER for a missing name,
// template, item class or a negative count.
BOOL     platform_register_dialog(HINSTANCE instance, LPCSTR name, const DialogTemplate* t);
BOOL     platform_register_dialog(HINSTANCE instance, LPCSTR name, const PlatformDialogTemplate* t);
BOOL     platform_unregister_dialog(HINSTANCE instance, LPCSTR name);
// The registered template, NULL when there is none (stays valid until it
// is replaced or unregistered). The pixel form answers NULL.
const DialogTemplate* platform_find_dialog(HINSTANCE instance, LPCSTR name);
// }====

// {==== [SECTION] dialogs
// Creation: the dialog window, its font, the controls in order (each sent
// WM_SETFONT), then WM_INITDIALOG (wParam the first tab stop, lParam
// `param`); an answer of TRUE gives that control the focus. Fails with
// ERROR_RESOURCE_NAME_NOT_FOUND for a template that is not registered for
// the instance, with the failing creation's error for a control whose
// class is unknown (nothing is left behind).
HWND     CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc,
                            LPARAM param);
HWND     CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND owner,
                                    DLGPROC proc, LPARAM param);
// Modal: the owner's top-level window is disabled, the dialog shown and
// the modal loop runs until EndDialog; the dialog is destroyed and the
// owner enabled again. Answers EndDialog's result, -1 when the dialog
// cannot be made.
INT_PTR  DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc,
                         LPARAM param);
INT_PTR  DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND owner, DLGPROC proc,
                                 LPARAM param);
// Ends a modal dialog's loop with `result`; a modeless dialog is hidden.
BOOL     EndDialog(HWND dlg, INT_PTR result);
LRESULT  DefDlgProcA(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The dialog's part of a message for it or any window inside it (FALSE
// for others, which the caller dispatches). Asking the focused control's
// WM_GETDLGCODE first:
//   Tab / Shift+Tab  the next / previous visible, enabled WS_TABSTOP
//                    control (an edit gets all its text selected);
//   arrows           the next / previous control of the focus's group
//                    (WS_GROUP starts one), checking an auto radio button;
//   Return           the focused push button, else the default button
//                    (DM_GETDEFID; nothing when it is disabled), else IDOK;
//   Esc              WM_COMMAND IDCANCEL;
//   Alt+letter, or a letter a control without DLGC_WANTCHARS does not
//                    take: the access key, searched from the focus on among
//                    the visible, enabled statics and buttons whose text
//                    marks it with "&"; a static passes the focus to the
//                    control after it (when that one is visible and
//                    enabled), a push button is clicked, another button
//                    focused and clicked.
// Everything else is translated and dispatched. The navigation spans the
// top dialog and the DS_CONTROL dialogs inside it.
BOOL     IsDialogMessageA(HWND dlg, LPMSG msg);
HWND     GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);
HWND     GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous);
// Dialog units to pixels with the dialog's font: x · base width / 4,
// y · base height / 8, rounded (base width: the average width of the 52
// letters A-Z a-z; base height: the font's height).
BOOL     MapDialogRect(HWND dlg, LPRECT rc);
// The base units of the dialog font "MS Sans Serif" 8: MAKELONG(width, height).
LONG     GetDialogBaseUnits();
// }====

// {==== [SECTION] controls of a dialog
// The direct child with the identifier (GetDlgItem looks into no deeper
// windows; NULL when there is none).
HWND     GetDlgItem(HWND dlg, int id);
int      GetDlgCtrlID(HWND wnd);
BOOL     SetDlgItemTextA(HWND dlg, int id, LPCSTR text);
UINT     GetDlgItemTextA(HWND dlg, int id, LPSTR buf, int size);
BOOL     SetDlgItemInt(HWND dlg, int id, UINT value, BOOL is_signed);
// The control's text as a decimal number (blanks around it allowed);
// `ok` (may be NULL) says whether it read as one in range; 0 when not.
UINT     GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL is_signed);
BOOL     CheckDlgButton(HWND dlg, int id, UINT check);
UINT     IsDlgButtonChecked(HWND dlg, int id);
// Checks `check` and unchecks the other buttons with ids first..last.
BOOL     CheckRadioButton(HWND dlg, int first, int last, int check);
LRESULT  SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp);
// }====

// {==== [SECTION] modal driver
#define PLATFORM_MODAL_DIALOG 1        // DialogBox...; request: NULL
#define PLATFORM_MODAL_MESSAGE_BOX 2   // request: const PlatformMessageBox*
#define PLATFORM_MODAL_MENU 3          // TrackPopupMenu; request: the HMENU
#define PLATFORM_MODAL_OPEN_FILE 4     // request: OPENFILENAMEA*
#define PLATFORM_MODAL_SAVE_FILE 5     // request: OPENFILENAMEA*
#define PLATFORM_MODAL_FONT 6          // request: CHOOSEFONTA*
#define PLATFORM_MODAL_COLOR 7         // request: CHOOSECOLORA*
#define PLATFORM_MODAL_FRAME 8         // a property frame (platform_run_modal)
#define PLATFORM_MODAL_MAX_ROUNDS 1000 // driver calls before a loop ends cancelled

struct PlatformModal {
    int   kind;        // PLATFORM_MODAL_
    HWND  window;      // the modal window: the dialog, the box, the menu's window
    HWND  owner;       // disabled while it runs; NULL for none
    void* request;     // the kind's record (see the kinds), owned by the caller of the modal call
    int   round;       // 0 at the first driver call, then 1, 2, ...
    int   depth;       // 1 for the outermost modal loop, 2 for one run from inside it, ...
};
// Called once per round with the queue handled. TRUE: handle the queue
// and call again (unless the modal has ended); FALSE: nothing more to do,
// end it cancelled if it is still open. The driver may run nested modal
// loops (pressing a button that opens a message box): it is then called
// for those too, with a greater depth.
typedef BOOL (*PlatformModalDriver)(PlatformModal* modal, void* user);
void     platform_set_modal_driver(PlatformModalDriver driver, void* user);
// Ends the modal with `result` as if it had ended itself: EndDialog for
// dialogs and boxes (the box answers `result`), the item identifier (0
// for none) for menus, IDOK or IDCANCEL for common dialogs (IDOK takes the
// request as the driver left it: what the driver wrote there is the
// answer). FALSE when `modal` is not running.
BOOL     platform_end_modal(const PlatformModal* modal, INT_PTR result);
// The innermost modal running, or NULL.
const PlatformModal* platform_current_modal();
// Runs the modal loop over a dialog made elsewhere (a property frame):
// disables its owner, shows it, loops until EndDialog, destroys it and
// enables the owner again. Answers EndDialog's result; -1 for a bad window.
INT_PTR  platform_run_modal(HWND window, int kind, void* request);
// }====

// {==== [SECTION] layout check
// What a template's author must fix: a control outside the dialog's
// client area, two controls overlapping (a group box, a JXTabControl or a
// frame static may hold controls that lie wholly inside it), or a text
// that does not fit its control as the control draws it (measured with
// the control's font, box and margins).
struct PlatformLayoutProblem {
    int         id;        // the control at fault
    int         other;     // the one it overlaps, else 0
    std::string what;      // "outside", "overlaps" or "text"
    std::string detail;    // readable numbers
};
// Checks the listed controls of a live dialog, or (ids NULL) its visible
// direct children. Empty when all is well.
std::vector<PlatformLayoutProblem> platform_check_dialog_layout(HWND dlg, const int* ids = nullptr,
                                                                int count = 0);
// }====
