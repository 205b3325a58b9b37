// user.h - the window calls of the platform layer: window classes, windows,
// messages and timers, painting, input, message boxes, modeless dialogs,
// menus and the clipboard.
//
// The layer is headless: a window is a record with a client area and its
// own surface bitmap, never a thing on a display. Windows have no frame,
// so the window rectangle and the client rectangle have the same size.
// Every call validates its handles: a null, stale or destroyed window
// fails like the platform call (0, NULL, FALSE) with
// ERROR_INVALID_WINDOW_HANDLE, never a crash. Nothing ever waits for a
// person: message boxes go to a hook, GetMessageA never blocks.
//
// Windows and their message queues belong to the thread that created them;
// SendMessageA calls the window procedure directly on the calling thread.
//
// The standard controls (controls.h) and the dialog manager with its
// modal loops (dialogs.h) come with this header.
//
// [SECTION] constants     [SECTION] records      [SECTION] classes
// [SECTION] windows       [SECTION] messages     [SECTION] painting
// [SECTION] drawing helpers  [SECTION] scrolling  [SECTION] input
// [SECTION] message boxes    [SECTION] menus      [SECTION] clipboard
// [SECTION] test hooks
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

// {==== [SECTION] constants
// messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#define WM_XBUTTONDBLCLK 0x020D
#define WM_MOUSELAST 0x020E
#define WM_CAPTURECHANGED 0x0215
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINTCLIENT 0x0318
#define WM_USER 0x0400
#define WHEEL_DELTA 120

// WM_SIZE wParam
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_MOUSEACTIVATE answers
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3

// mouse key bits (wParam of mouse messages)
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_XBUTTON1 0x0020
#define MK_XBUTTON2 0x0040

// virtual keys (letters and digits are their upper-case ASCII codes)
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F10 0x79
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_POPUPWINDOW 0x80880000L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define CW_USEDEFAULT ((int)0x80000000)

// window long indexes
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_HINSTANCE GWLP_HINSTANCE
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA
// class long indexes
#define GCLP_MENUNAME (-8)
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_HICON (-14)
#define GCLP_HMODULE (-16)
#define GCL_CBWNDEXTRA (-18)
#define GCL_CBCLSEXTRA (-20)
#define GCLP_WNDPROC (-24)
#define GCL_STYLE (-26)
// dialog window longs: in the dialog's extra bytes
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 24

// ShowWindow commands
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)

// PeekMessage
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// system colours (GetSysColor; a class brush may be an index + 1)
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24

// GetSystemMetrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_CXFOCUSBORDER 83
#define SM_CYFOCUSBORDER 84

// DrawTextA
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// DrawEdge: edges, then the sides and options
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER 0x0003
#define BDR_INNER 0x000C
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// scroll bars: requests (WM_HSCROLL / WM_VSCROLL low word), bars, masks
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
// ScrollWindowEx
#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004

// cursors and icons (LoadCursorA / LoadIconA with no module)
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// message boxes
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// menus
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_SEPARATOR 0x00000800L
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// errors of the window layer
#define ERROR_INVALID_MENU_HANDLE 1401
#define ERROR_INVALID_CURSOR_HANDLE 1402
#define ERROR_TLW_WITH_WSCHILD 1406
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_WINDOW_OF_OTHER_THREAD 1408
#define ERROR_CLASS_HAS_WINDOWS 1412
#define ERROR_INVALID_INDEX 1413
// }====

// {==== [SECTION] records
typedef LRESULT (CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR (CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef int* LPINT;

struct WNDCLASSA {
    UINT      style;
    WNDPROC   lpfnWndProc;
    int       cbClsExtra;      // [bytes]
    int       cbWndExtra;      // [bytes]
    HINSTANCE hInstance;
    HICON     hIcon;
    HCURSOR   hCursor;
    HBRUSH    hbrBackground;   // a brush, a system colour index + 1, or NULL
    LPCSTR    lpszMenuName;
    LPCSTR    lpszClassName;
};
typedef WNDCLASSA* LPWNDCLASSA;

struct WNDCLASSEXA {
    UINT      cbSize;          // sizeof(WNDCLASSEXA)
    UINT      style;
    WNDPROC   lpfnWndProc;
    int       cbClsExtra;
    int       cbWndExtra;
    HINSTANCE hInstance;
    HICON     hIcon;
    HCURSOR   hCursor;
    HBRUSH    hbrBackground;
    LPCSTR    lpszMenuName;
    LPCSTR    lpszClassName;
    HICON     hIconSm;
};

struct CREATESTRUCTA {
    LPVOID    lpCreateParams;
    HINSTANCE hInstance;
    HMENU     hMenu;           // child windows: the identifier
    HWND      hwndParent;
    int       cy, cx, y, x;
    LONG      style;
    LPCSTR    lpszName;
    LPCSTR    lpszClass;
    DWORD     dwExStyle;
};
typedef CREATESTRUCTA* LPCREATESTRUCTA;

struct MSG {
    HWND   hwnd;
    UINT   message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD  time;               // layer clock [ms] when the message was made
    POINT  pt;                 // cursor position then [screen]
};
typedef MSG* LPMSG;

// WM_WINDOWPOSCHANGING: the place a window is about to take; the window
// may change x, y, cx, cy and flags before it happens.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int  x, y, cx, cy;         // relative to the parent's client area
    UINT flags;                // SWP_ bits
};
typedef WINDOWPOS* LPWINDOWPOS;

// WM_HELP: lParam points to this record.
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002
struct HELPINFO {
    UINT      cbSize;          // sizeof(HELPINFO)
    int       iContextType;    // HELPINFO_
    int       iCtrlId;         // the control (or menu item) help was asked for
    HANDLE    hItemHandle;     // its window (or menu)
    DWORD_PTR dwContextId;     // the window's help context
    POINT     MousePos;        // [screen]
};
typedef HELPINFO* LPHELPINFO;

// WM_NOTIFY: lParam points to this header, usually at the start of a
// larger record of the notification's own.
struct NMHDR {
    HWND     hwndFrom;
    UINT_PTR idFrom;
    UINT     code;
};
typedef NMHDR* LPNMHDR;

struct SCROLLINFO {
    UINT cbSize;               // sizeof(SCROLLINFO)
    UINT fMask;                // SIF_ bits: which fields are read or written
    int  nMin, nMax;           // range, inclusive
    UINT nPage;                // page size, 0..range
    int  nPos;
    int  nTrackPos;            // while the thumb is dragged
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

struct PAINTSTRUCT {
    HDC  hdc;
    BOOL fErase;               // the background still needs erasing
    RECT rcPaint;              // bounding box of the update region [client]
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;
// }====

// {==== [SECTION] classes
// RegisterClassA answers the class atom, or 0: ERROR_CLASS_ALREADY_EXISTS
// when the instance already has a class of that name (names compare
// without case; a CS_GLOBALCLASS class clashes with any instance),
// ERROR_INVALID_PARAMETER for a missing procedure or name or bad sizes
// (extra bytes are limited to 0..4096).
ATOM     RegisterClassA(const WNDCLASSA* wc);
ATOM     RegisterClassExA(const WNDCLASSEXA* wc);
BOOL     UnregisterClassA(LPCSTR name, HINSTANCE instance);
BOOL     GetClassInfoA(HINSTANCE instance, LPCSTR name, LPWNDCLASSA wc);
BOOL     GetClassInfoExA(HINSTANCE instance, LPCSTR name, WNDCLASSEXA* wc);
int      GetClassNameA(HWND wnd, LPSTR buf, int size);
ULONG_PTR GetClassLongPtrA(HWND wnd, int index);
// }====

// {==== [SECTION] windows
// CreateWindowExA sends WM_CREATE (a -1 answer destroys the window and
// fails the call), then WM_SIZE (SIZE_RESTORED, client size) and WM_MOVE,
// then shows the window when WS_VISIBLE is given. CW_USEDEFAULT places a
// window at (0, 0) and sizes it 640 x 480. Positions are held to
// -32768..32767 and sizes to 0..32767, what the messages can report; a
// window too large for a surface has none (GetDC fails, painting still
// validates). A WS_CHILD window needs a parent; hMenu is its identifier.
// For other windows `parent` is the owner.
HWND     CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR name, DWORD style, int x, int y,
                         int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                         LPVOID param);
#define CreateWindowA(cls, name, style, x, y, w, h, parent, menu, inst, param) \
    CreateWindowExA(0, cls, name, style, x, y, w, h, parent, menu, inst, param)
// Destroys the owned windows, sends WM_DESTROY to the window and then to
// its children as they are destroyed; the handles are stale afterwards.
BOOL     DestroyWindow(HWND wnd);
BOOL     IsWindow(HWND wnd);
BOOL     IsWindowVisible(HWND wnd);   // the window and all its ancestors
BOOL     IsWindowEnabled(HWND wnd);
BOOL     IsChild(HWND parent, HWND wnd);
// Relatives: GW_CHILD the first child, GW_OWNER the owner; the GW_HWND
// commands walk a child's siblings in creation order (NULL past an end,
// and for top-level windows).
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
HWND     GetWindow(HWND wnd, UINT cmd);
BOOL     ShowWindow(HWND wnd, int cmd);   // answers whether it was visible before
BOOL     EnableWindow(HWND wnd, BOOL enable);   // answers whether it was disabled before
HWND     GetParent(HWND wnd);   // the parent of a child, the owner of a popup
HWND     GetDesktopWindow();
BOOL     GetClientRect(HWND wnd, LPRECT rc);
BOOL     GetWindowRect(HWND wnd, LPRECT rc);   // [screen]
// Moving or sizing sends WM_SIZE (wParam SIZE_RESTORED; lParam low word
// the client width, high word the height) when the size changed, and
// WM_MOVE when the position changed. Growing invalidates the new strips,
// or the whole client area for CS_HREDRAW / CS_VREDRAW classes.
BOOL     MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint);
BOOL     SetWindowPos(HWND wnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL     SetWindowTextA(HWND wnd, LPCSTR text);   // sends WM_SETTEXT
int      GetWindowTextA(HWND wnd, LPSTR buf, int size);   // sends WM_GETTEXT
int      GetWindowTextLengthA(HWND wnd);
// Index >= 0 addresses the window's extra bytes (index + 8 must fit in
// cbWndExtra, else 0 with ERROR_INVALID_INDEX); negative indexes are GWL*.
// Set answers the previous value.
LONG_PTR GetWindowLongPtrA(HWND wnd, int index);
LONG_PTR SetWindowLongPtrA(HWND wnd, int index, LONG_PTR value);
LONG     GetWindowLongA(HWND wnd, int index);
LONG     SetWindowLongA(HWND wnd, int index, LONG value);
BOOL     ClientToScreen(HWND wnd, LPPOINT pt);
BOOL     ScreenToClient(HWND wnd, LPPOINT pt);
// The deepest visible, enabled-or-not window under a screen point, or NULL.
// Points outside a window's region pass through to what lies beneath.
HWND     WindowFromPoint(POINT pt);
// The child of `parent` (visible or not) under a point of the parent's
// client area; the parent itself when no child is there; NULL outside the
// parent (its rectangle or region) or for a bad window.
HWND     ChildWindowFromPoint(HWND parent, POINT pt);
// Window regions: the part of a window that exists on the screen, in
// window coordinates (the window's upper-left corner at 0, 0). Nothing of
// the window or its children is composed outside it, and hit-testing
// and injected mouse input pass through there. SetWindowRgn takes the
// region over: the caller neither uses nor deletes it again, and the
// window deletes it when it gets another or goes; NULL removes it. With
// `redraw` the window is invalidated and erased. Answers 0 for a bad
// window or region (the caller keeps the region then), else nonzero.
int      SetWindowRgn(HWND wnd, HRGN rgn, BOOL redraw);
// The window's region copied into `dst` (GetWindowRgn) or its bounds
// (GetWindowRgnBox): NULLREGION, SIMPLEREGION or COMPLEXREGION; ERROR
// when the window has none or an argument is bad.
int      GetWindowRgn(HWND wnd, HRGN dst);
int      GetWindowRgnBox(HWND wnd, LPRECT rc);
// }====

// {==== [SECTION] messages
// SendMessageA calls the window procedure now and answers its result; the
// procedure may write into a record passed through lParam.
LRESULT  SendMessageA(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT  CallWindowProcA(WNDPROC proc, HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT  DefWindowProcA(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// PostMessageA queues the message (FIFO) on the window's thread; a NULL
// window posts a thread message to the calling thread.
BOOL     PostMessageA(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
void     PostQuitMessage(int exit_code);
// Takes, in this order: posted and input messages (FIFO), WM_QUIT after
// PostQuitMessage, WM_PAINT for a visible window of the thread with an
// update region, WM_TIMER for a due timer. `wnd` NULL: any window of the thread and thread
// messages; (HWND)-1: thread messages only; else that window only. A
// range of 0, 0 takes every message. With PM_REMOVE an input message
// updates the thread's key state (GetKeyState) as it is taken.
BOOL     PeekMessageA(LPMSG msg, HWND wnd, UINT first, UINT last, UINT remove);
// Timers run on the layer clock (platform_advance_clock): when it reaches
// a timer's expiry, PeekMessageA makes one WM_TIMER (wParam the id, lParam
// the TIMERPROC), after everything else, however many periods went by.
// SetTimer answers the id (a new one for a NULL window), 0 on failure;
// periods are held to 10..0x7FFFFFFF ms. Destroying a window kills its timers.
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL     KillTimer(HWND wnd, UINT_PTR id);
// Like PeekMessageA with PM_REMOVE; answers 0 for WM_QUIT, -1 for a bad
// window filter. It never blocks (nor moves the clock to the next timer):
// when nothing at all is waiting it answers 0 with a WM_QUIT of exit code
// 0, ending the caller's loop.
BOOL     GetMessageA(LPMSG msg, HWND wnd, UINT first, UINT last);
// Posts WM_CHAR (WM_SYSCHAR) for keys that make a character.
BOOL     TranslateMessage(const MSG* msg);
LRESULT  DispatchMessageA(const MSG* msg);
DWORD    GetMessageTime();
DWORD    GetMessagePos();   // packed screen point, x low word, y high word
// }====

// {==== [SECTION] painting
// Update regions are in client coordinates and clipped to the client
// area; `erase` marks that the next BeginPaint sends WM_ERASEBKGND.
BOOL     InvalidateRect(HWND wnd, const RECT* rc, BOOL erase);   // NULL: the whole client
BOOL     InvalidateRgn(HWND wnd, HRGN rgn, BOOL erase);
BOOL     ValidateRect(HWND wnd, const RECT* rc);
BOOL     ValidateRgn(HWND wnd, HRGN rgn);
BOOL     GetUpdateRect(HWND wnd, LPRECT rc, BOOL erase);   // whether there is an update region
int      GetUpdateRgn(HWND wnd, HRGN rgn, BOOL erase);
// Sends WM_PAINT now when the visible window has an update region.
BOOL     UpdateWindow(HWND wnd);
// BeginPaint: a window context clipped to the update region, erased first
// when asked (WM_ERASEBKGND); the window is validated. EndPaint frees it.
HDC      BeginPaint(HWND wnd, LPPAINTSTRUCT ps);
BOOL     EndPaint(HWND wnd, const PAINTSTRUCT* ps);
// GetDC(NULL) answers a context of the whole screen; GetDC(wnd) a context
// drawing on the window's surface, clipped to its client area.
HDC      GetDC(HWND wnd);
int      ReleaseDC(HWND wnd, HDC dc);
HWND     WindowFromDC(HDC dc);   // NULL for contexts that belong to no window
// The layer's fixed colour scheme; 0 for an unknown index.
DWORD    GetSysColor(int index);
// A solid brush of the system colour, shared and never freed (DeleteObject
// leaves it alone); NULL for an unknown index.
HBRUSH   GetSysColorBrush(int index);
// }====

// {==== [SECTION] drawing helpers
// Rectangle arithmetic: right and bottom are exclusive; an empty rectangle
// has right <= left or bottom <= top. FALSE for a null argument.
BOOL     SetRect(LPRECT rc, int left, int top, int right, int bottom);
BOOL     SetRectEmpty(LPRECT rc);
BOOL     CopyRect(LPRECT dst, const RECT* src);
BOOL     OffsetRect(LPRECT rc, int dx, int dy);
BOOL     InflateRect(LPRECT rc, int dx, int dy);
BOOL     IsRectEmpty(const RECT* rc);
BOOL     EqualRect(const RECT* a, const RECT* b);
BOOL     PtInRect(const RECT* rc, POINT pt);
// Intersection / union into `dst` (empty {0,0,0,0} when there is none);
// answers whether the result is non-empty.
BOOL     IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL     UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL     SubtractRect(LPRECT dst, const RECT* a, const RECT* b);
// Metrics of the layer's fixed desktop: 17-pixel scroll bars, 23-pixel
// captions, 1-pixel borders, 2-pixel edges; the screen size follows the
// screen setting. 0 for an unknown index.
int      GetSystemMetrics(int index);
// Draws text in `rc` with the context's font and colours, as DT_ flags
// say: one line or several (split at line breaks, and between words at
// the rectangle's width with DT_WORDBREAK), tabs expanded every 8 average
// widths with DT_EXPANDTABS, "&" marking the next character as the access
// key (drawn underlined, "&&" for an "&") unless DT_NOPREFIX, and a cut
// single line ending in "..." with DT_END_ELLIPSIS. DT_VCENTER and
// DT_BOTTOM place a single line. DT_CALCRECT draws nothing and sets `rc`
// to the text's box (left and top kept; with DT_WORDBREAK the width too).
// Answers the text's height, or 0 on failure; `len` -1 takes a
// zero-terminated text.
int      DrawTextA(HDC dc, LPCSTR text, int len, LPRECT rc, UINT format);
// The 3-D edges of the platform: BDR_ outer and inner lines in the system
// colours (light and highlight on the raised sides, shadow and dark shadow
// on the sunken ones) along the BF_ sides; BF_MIDDLE fills the inside with
// the face colour, BF_ADJUST leaves `rc` as the inside, BF_FLAT and
// BF_MONO draw flat lines in shadow (or frame) colour.
BOOL     DrawEdge(HDC dc, LPRECT rc, UINT edge, UINT flags);
// A dotted frame drawn by inverting every other pixel: drawing it twice
// leaves the pixels as they were.
BOOL     DrawFocusRect(HDC dc, const RECT* rc);
// }====

// {==== [SECTION] scrolling
// A window's own bars (SB_HORZ, SB_VERT) keep their values and draw
// nothing (windows have no frame); SB_CTL addresses a SCROLLBAR control
// through its SBM_ messages. Positions are held to min..max - page + 1.
int      SetScrollInfo(HWND wnd, int bar, LPCSCROLLINFO si, BOOL redraw);   // the new position
BOOL     GetScrollInfo(HWND wnd, int bar, LPSCROLLINFO si);
int      SetScrollPos(HWND wnd, int bar, int pos, BOOL redraw);   // the old position
int      GetScrollPos(HWND wnd, int bar);
BOOL     SetScrollRange(HWND wnd, int bar, int min, int max, BOOL redraw);
BOOL     GetScrollRange(HWND wnd, int bar, LPINT min, LPINT max);
BOOL     ShowScrollBar(HWND wnd, int bar, BOOL show);
// Moves the pixels of `scroll` (NULL: the client area) by dx, dy within
// `clip` (NULL: the client area). The part uncovered is returned in
// `update_rgn` / `update_rc` and, with SW_INVALIDATE, added to the update
// region (erased with SW_ERASE); what was already to be painted moves
// along. SW_SCROLLCHILDREN moves the children that lie in `scroll` (all
// of them when it is NULL). Answers the update region's kind, ERROR for
// a bad window.
int      ScrollWindowEx(HWND wnd, int dx, int dy, const RECT* scroll, const RECT* clip,
                        HRGN update_rgn, LPRECT update_rc, UINT flags);
BOOL     ScrollWindow(HWND wnd, int dx, int dy, const RECT* scroll, const RECT* clip);
// }====

// {==== [SECTION] input
// Key state as of the message being handled: high bit (negative) = down,
// low bit = toggled. The thread's state changes when an input message is
// taken from the queue or an injected input message is sent.
SHORT    GetKeyState(int vk);
SHORT    GetAsyncKeyState(int vk);   // the state as injected, queue or not
// Capture: mouse input goes to the capturing window, in its coordinates.
// The window losing the capture gets WM_CAPTURECHANGED (lParam = new one).
HWND     SetCapture(HWND wnd);
BOOL     ReleaseCapture();
HWND     GetCapture();
// Focus: keys go to the focus window; WM_KILLFOCUS to the old one (wParam
// = new), then WM_SETFOCUS to the new one (wParam = old).
HWND     SetFocus(HWND wnd);
HWND     GetFocus();
BOOL     GetCursorPos(LPPOINT pt);
BOOL     SetCursorPos(int x, int y);
HCURSOR  LoadCursorA(HINSTANCE instance, LPCSTR name);   // system cursors need no module
HICON    LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR  SetCursor(HCURSOR cursor);   // answers the previous one
HCURSOR  GetCursor();
BOOL     DestroyCursor(HCURSOR cursor);
UINT     GetDoubleClickTime();        // [ms]
// }====

// {==== [SECTION] message boxes
// MessageBoxA never shows anything: the call is recorded and answered by
// the hook (see test hooks), else by the configured answer, else by the
// box's default button (IDOK for MB_OK).
int      MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL     MessageBeep(UINT type);
// }====

// {==== [SECTION] menus
// The system menu holds SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE,
// SC_MAXIMIZE, a separator and SC_CLOSE; `revert` drops it (answers NULL).
HMENU    GetSystemMenu(HWND wnd, BOOL revert);
HMENU    CreatePopupMenu();
HMENU    CreateMenu();
// Frees the menu and the submenus of its MF_POPUP items.
BOOL     DestroyMenu(HMENU menu);
// MF_STRING items carry `text` ("&" marks the access key); MF_SEPARATOR
// items none; MF_POPUP items take the submenu handle as `id`, which the
// menu then owns. MF_GRAYED, MF_DISABLED and MF_CHECKED set the state.
BOOL     AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
// Before the item at `item` (MF_BYPOSITION) or with that identifier; an
// item not found appends.
BOOL     InsertMenuA(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text);
BOOL     DeleteMenu(HMENU menu, UINT item, UINT flags);
// Answers the previous state (MF_GRAYED / MF_DISABLED bits) or -1 when
// the item does not exist.
BOOL     EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD    CheckMenuItem(HMENU menu, UINT item, UINT flags);   // old MF_CHECKED bit, or -1
UINT     GetMenuState(HMENU menu, UINT item, UINT flags);   // (UINT)-1 when missing
int      GetMenuItemCount(HMENU menu);
UINT     GetMenuItemID(HMENU menu, int pos);   // (UINT)-1 for a submenu or a bad position
int      GetMenuStringA(HMENU menu, UINT item, LPSTR buf, int size, UINT flags);
// Shows the menu at the screen point (moved to stay on the screen) and
// runs its modal loop (dialogs.h): the queue is handled, then the modal
// driver is called; without one the menu closes unchosen. While it runs,
// keys go to the menu (arrows, Return, Esc, access keys) and a press on
// another window closes it; a click (release) on an enabled item chooses
// it. Closing sends WM_MENUSELECT (0xFFFF, NULL) to the owner unless
// TPM_NONOTIFY. With TPM_RETURNCMD the answer is the chosen identifier
// (0 for none); otherwise a choice is posted to `owner` as WM_COMMAND
// and the answer is TRUE. FALSE for a bad menu or owner.
BOOL     TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                        const RECT* unused);
// The screen rectangle of the item at position `pos` of a menu being
// tracked (the driver clicks there); FALSE when the menu is not shown.
BOOL     GetMenuItemRect(HWND owner, HMENU menu, UINT pos, LPRECT rc);
// }====

// {==== [SECTION] clipboard
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define ERROR_CLIPBOARD_NOT_OPEN 1418

// What CF_METAFILEPICT data holds (in a moveable global block).
struct METAFILEPICT {
    LONG      mm;      // mapping mode
    LONG      xExt;    // suggested size; 0 under MM_ANISOTROPIC: none
    LONG      yExt;
    HMETAFILE hMF;
};

// One clipboard for the process. Open it (with a window, or NULL), empty
// it to take it over, set data, close it. The clipboard owns what it was
// given: global blocks (CF_TEXT, CF_DIB, CF_METAFILEPICT with its metafile
// ...) and graphics objects (CF_BITMAP, CF_PALETTE, CF_ENHMETAFILE), freed
// when emptied or replaced.
BOOL     OpenClipboard(HWND owner);
BOOL     CloseClipboard();
BOOL     EmptyClipboard();
HANDLE   SetClipboardData(UINT format, HANDLE data);   // the data, or NULL when not open
HANDLE   GetClipboardData(UINT format);                // NULL when absent or not open
BOOL     IsClipboardFormatAvailable(UINT format);
int      CountClipboardFormats();
HWND     GetClipboardOwner();
// }====

// {==== [SECTION] test hooks
// The window's surface: 32 bits per pixel, or the screen depth setting,
// sized to its client area (at least 1 x 1). The handle stays the
// window's; do not delete it. NULL for a bad window.
HBITMAP  platform_window_surface(HWND wnd);

// Input injection. Mouse coordinates are client coordinates of `wnd`; a
// capturing window receives the message instead, in its own coordinates;
// without a capture, a point outside the region of `wnd` or of one of its
// ancestors goes to the window beneath (WindowFromPoint), in its own.
// `keys` is the MK_ state held during the event (other buttons, shift,
// control; the event's own button follows from the message), or
// PLATFORM_KEYS_CURRENT for the state as it is. A button-down on a
// CS_DBLCLKS window becomes a double click when the previous down of the
// same button hit the same window less than GetDoubleClickTime() earlier
// (layer clock) and within 2 pixels. Messages are posted unless
// PLATFORM_INJECT_SEND is given. FALSE for a bad or disabled window, no
// window beneath a point a region leaves out, or a message that is not a
// mouse message.
#define PLATFORM_KEYS_CURRENT ((WPARAM)-1)
#define PLATFORM_INJECT_SEND 0x0001
#define PLATFORM_KEY_EXTENDED 0x0002
BOOL     platform_inject_mouse(HWND wnd, UINT msg, int x, int y, WPARAM keys, UINT flags = 0);
BOOL     platform_inject_wheel(HWND wnd, int x, int y, int delta, WPARAM keys, UINT flags = 0);
// A key going down (repeat > 1: auto-repeat count) or up, delivered to
// `wnd` or, when it is NULL, the focus window. Alt held (or F10) makes
// WM_SYSKEYDOWN / WM_SYSKEYUP. lParam: repeat count bits 0-15, scan code
// 16-23, extended 24, Alt 29, previous state 30, transition 31.
BOOL     platform_inject_key(HWND wnd, UINT vk, BOOL down, UINT repeat = 1, UINT flags = 0);
// The layer clock behind message times and double clicks; it moves only
// when a test advances it.
void     platform_advance_clock(DWORD ms);
DWORD    platform_clock();

// Message boxes: every call is recorded (oldest first). The hook, when
// set, answers; otherwise the configured answer; otherwise, when a modal
// driver is installed (dialogs.h), the box becomes a dialog of its own
// (text static id 0xFFFF, one push button per answer, its id the answer)
// that the driver ends; otherwise the default button answers.
struct PlatformMessageBox {
    HWND        owner;
    std::string text;
    std::string caption;
    UINT        type;
};
typedef int (*PlatformMessageBoxHook)(const PlatformMessageBox& box, void* user);
void     platform_set_message_box_hook(PlatformMessageBoxHook hook, void* user);
void     platform_set_message_box_answer(int answer);
const std::vector<PlatformMessageBox>& platform_message_boxes();
void     platform_clear_message_boxes();

// Window pictures: the window and its visible descendants composed as
// they lie, each from its own surface after pending paints are done and
// within the window regions of it and its ancestors, with
// the visible popups it owns (drop-down lists, menus) on top; a top-level
// window with WS_CAPTION gets a caption bar (SM_CYCAPTION high, its text
// and a close box) above its client area. A 32-bit bitmap the caller
// deletes; NULL for a bad window.
HBITMAP  platform_window_picture(HWND wnd);
BOOL     platform_save_window_png(HWND wnd, const char* path);
// }====

#include "platform/controls.h"
#include "platform/dialogs.h"
