// commdlg.h - the common dialogs: open and save file, font and colour.
//
// Each call records the request (platform_common_dialogs), builds a real
// dialog with the platform's control identifiers and runs it modally
// (dialogs.h): the modal driver may work its controls and press OK, or
// write the answer into the request itself and end it with
// platform_end_modal(modal, IDOK). Without a driver the dialog ends
// cancelled: the call answers FALSE and CommDlgExtendedError() 0. A hook
// (the *_ENABLEHOOK flags) sees every message of the dialog first,
// WM_INITDIALOG with the request as lParam, and may hide or change its
// controls; a non-zero answer keeps the dialog's own handling away.
//
// [SECTION] file dialogs   [SECTION] font dialog   [SECTION] colour dialog
// [SECTION] errors         [SECTION] test hooks
#pragma once

#include "platform/dialogs.h"
#include "platform/gdi.h"

#include <string>
#include <utility>
#include <vector>

typedef UINT_PTR (CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (CALLBACK* LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// Control identifiers the common dialogs share with their hooks and
// templates.
#define chx1 0x0410   // 1040
#define chx2 0x0411
#define psh3 0x0402   // 1026 Apply
#define pshHelp 0x040E   // 1038
#define grp1 0x0430   // 1072
#define grp2 0x0431
#define stc1 0x0440   // 1088
#define stc2 0x0441
#define stc3 0x0442   // 1090
#define stc4 0x0443   // 1091
#define stc5 0x0444
#define lst1 0x0460   // 1120
#define cmb1 0x0470   // 1136
#define cmb2 0x0471
#define cmb3 0x0472   // 1138
#define cmb4 0x0473   // 1139
#define edt1 0x0480   // 1152

// {==== [SECTION] file dialogs
// The dialog: the folder (stc1), the file list (lst1: the folder's files
// that match the filter), "File &name:" (stc3) and its edit (edt1),
// "Files of &type:" (stc2) and the filter list (cmb1), "Open as
// &read-only" (chx1, hidden with OFN_HIDEREADONLY), "&Open" or "&Save"
// (IDOK), Cancel, "&Help" (pshHelp, with OFN_SHOWHELP). The folder is
// lpstrInitialDir, else that of lpstrFile, else the current one; it never
// changes, so the current directory never does either (OFN_NOCHANGEDIR has
// nothing to undo). A name with "*" or "?" in the edit - the initial one
// too - filters the list. OK with a name: a relative one is taken in the
// folder and given lpstrDefExt when it has no extension; then
//   OFN_PATHMUSTEXIST: its folder must exist ("Path does not exist."),
//   OFN_FILEMUSTEXIST (open): the file must exist ("File not found."),
//   OFN_OVERWRITEPROMPT (save): an existing file is replaced only after
//     a Yes to "... already exists. Do you want to replace it?",
// each shown in a message box (the dialog stays otherwise); then
// lpstrFile, nFileOffset, nFileExtension, lpstrFileTitle, nFilterIndex
// (from 1) and OFN_READONLY are written. A path longer than nMaxFile
// fails with FNERR_BUFFERTOOSMALL (the size needed in lpstrFile's first
// two bytes).
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAMEA {
    DWORD         lStructSize;       // sizeof(OPENFILENAMEA)
    HWND          hwndOwner;
    HINSTANCE     hInstance;         // with OFN_ENABLETEMPLATE: the template's module
    LPCSTR        lpstrFilter;       // pairs of description, pattern ("*.bmp;*.dib"), ending in ""
    LPSTR         lpstrCustomFilter; // not used
    DWORD         nMaxCustFilter;
    DWORD         nFilterIndex;      // the pair chosen, from 1; 0 takes the first
    LPSTR         lpstrFile;         // in: the initial name; out: the chosen path
    DWORD         nMaxFile;          // [chars] of lpstrFile, with the terminator
    LPSTR         lpstrFileTitle;    // out: the file name without its folder (may be NULL)
    DWORD         nMaxFileTitle;
    LPCSTR        lpstrInitialDir;
    LPCSTR        lpstrTitle;        // NULL: "Open" or "Save As"
    DWORD         Flags;
    WORD          nFileOffset;       // out: where the name starts in lpstrFile
    WORD          nFileExtension;    // out: where its extension starts (after the "."), or its end
    LPCSTR        lpstrDefExt;       // without the "."
    LPARAM        lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR        lpTemplateName;
    void*         pvReserved;
    DWORD         dwReserved;
    DWORD         FlagsEx;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;

BOOL     GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL     GetSaveFileNameA(LPOPENFILENAMEA ofn);
// }====

// {==== [SECTION] font dialog
// The dialog: "&Font:" (stc1) and the faces (cmb1), "Font st&yle:" (stc2)
// and the styles (cmb2: Regular, Italic, Bold, Bold Italic), "&Size:"
// (stc3) and the point sizes (cmb3), with CF_EFFECTS the group "Effects"
// (grp1) with "Stri&keout" (chx1) and "&Underline" (chx2) and "&Color:"
// (stc4) with the colours (cmb4); the group "Sample" (grp2) with
// "AaBbYyZz" in the chosen font (stc5); OK, Cancel, "&Help" (pshHelp,
// CF_SHOWHELP) and "&Apply" (psh3, CF_APPLY). CF_INITTOLOGFONTSTRUCT starts
// from lpLogFont. OK writes lpLogFont (lfHeight = -points at the screen's
// 96 dots per inch), iPointSize [tenths of a point], rgbColors,
// nFontType and, with CF_USESTYLE, lpszStyle; a size that is no number
// stays with "Size must be a number.". WM_CHOOSEFONT_GETLOGFONT (lParam a
// LOGFONTA*) answers the font chosen so far.
#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_ENABLEHOOK 0x00000008
#define CF_ENABLETEMPLATE 0x00000010
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_USESTYLE 0x00000080
#define CF_EFFECTS 0x00000100
#define CF_APPLY 0x00000200
#define CF_LIMITSIZE 0x00002000
#define CF_FIXEDPITCHONLY 0x00004000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_NOFACESEL 0x00080000
#define CF_NOSTYLESEL 0x00100000
#define CF_NOSIZESEL 0x00200000
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400
#define SCREEN_FONTTYPE 0x2000
#define PRINTER_FONTTYPE 0x4000
#define WM_CHOOSEFONT_GETLOGFONT (WM_USER + 1)

struct CHOOSEFONTA {
    DWORD        lStructSize;        // sizeof(CHOOSEFONTA)
    HWND         hwndOwner;
    HDC          hDC;                // printer fonts: not used
    LOGFONTA*    lpLogFont;          // in with CF_INITTOLOGFONTSTRUCT; out
    INT          iPointSize;         // out [tenths of a point]
    DWORD        Flags;
    COLORREF     rgbColors;          // in and out with CF_EFFECTS
    LPARAM       lCustData;
    LPCFHOOKPROC lpfnHook;
    LPCSTR       lpTemplateName;     // with CF_ENABLETEMPLATE: a registered template of hInstance
    HINSTANCE    hInstance;
    LPSTR        lpszStyle;          // with CF_USESTYLE: in and out, LF_FACESIZE characters
    WORD         nFontType;          // out
    WORD         wReserved;
    INT          nSizeMin;           // with CF_LIMITSIZE [points]
    INT          nSizeMax;
};
typedef CHOOSEFONTA* LPCHOOSEFONTA;

BOOL     ChooseFontA(LPCHOOSEFONTA cf);
// }====

// {==== [SECTION] colour dialog
// The dialog: "&Basic colors:" over 48 swatches (COLOR_BOX1), "&Custom
// colors:" over the 16 of lpCustColors (COLOR_CUSTOM1), "&Define Custom
// Colors >>" (COLOR_MIX, disabled with CC_PREVENTFULLOPEN), OK, Cancel,
// "&Help" (pshHelp, CC_SHOWHELP); its open part - shown from the start
// with CC_FULLOPEN, else after COLOR_MIX - has the current colour
// (COLOR_CURRENT), "&Red:", "&Green:", "Bl&ue:" edits (COLOR_RED,
// COLOR_GREEN, COLOR_BLUE, 0 to 255) and "&Add to Custom Colors"
// (COLOR_ADD). A click on a swatch makes its colour current; CC_RGBINIT
// starts from rgbResult (else black). OK writes rgbResult and the custom
// colours.
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708
#define COLOR_CURRENT 709
#define COLOR_ADD 712
#define COLOR_MIX 719
#define COLOR_BOX1 720
#define COLOR_CUSTOM1 721

struct CHOOSECOLORA {
    DWORD        lStructSize;        // sizeof(CHOOSECOLORA)
    HWND         hwndOwner;
    HWND         hInstance;          // with CC_ENABLETEMPLATE: the template's module (as a handle)
    COLORREF     rgbResult;          // in with CC_RGBINIT; out
    COLORREF*    lpCustColors;       // 16 colours, in and out (required)
    DWORD        Flags;
    LPARAM       lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR       lpTemplateName;
};
typedef CHOOSECOLORA* LPCHOOSECOLORA;

BOOL     ChooseColorA(LPCHOOSECOLORA cc);
// }====

// {==== [SECTION] errors
// What the last common dialog of the thread failed with; 0 after a
// success or a cancel.
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_NOHOOK 0x000B
#define CDERR_DIALOGFAILURE 0xFFFF
#define CFERR_MAXLESSTHANMIN 0x2002
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003
DWORD    CommDlgExtendedError();
// }====

// {==== [SECTION] test hooks
// Every request as it came (oldest first).
struct PlatformCommonDialog {
    int         kind;          // PLATFORM_MODAL_OPEN_FILE, _SAVE_FILE, _FONT, _COLOR
    HWND        owner;
    DWORD       flags;
    // file dialogs
    std::string title;
    std::vector<std::pair<std::string, std::string>> filter;   // (description, pattern)
    DWORD       filter_index;
    std::string file, initial_dir, default_ext;
    // font dialog
    LOGFONTA    font;          // lpLogFont as given (zeros when NULL)
    INT         size_min, size_max;
    // font and colour dialogs
    COLORREF    color;         // rgbColors / rgbResult as given
    std::vector<COLORREF> custom;   // the colour dialog's 16 custom colours
};
const std::vector<PlatformCommonDialog>& platform_common_dialogs();
void     platform_clear_common_dialogs();
// }====
