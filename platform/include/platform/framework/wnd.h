// wnd.h - CWnd, the framework's window object: a C++ object tied to a
// window handle, whose messages run through the class's message map; the
// framework's message boxes and texts.
//
// Handle map: an object is tied to its window by Attach (the object only
// names the window) or SubclassWindow (the window's procedure becomes the
// framework's, so every message reaches WindowProc: the message map
// first, then DefWindowProc, which calls the procedure the window had).
// Each window has at most one tied object; FromHandle answers it, or a
// temporary plain CWnd for a window nobody tied (kept while the window
// lives; never delete it). FromHandleAs<T> answers a temporary of a
// wrapper class T (CEdit, CComboBox, ...), which adds no state of its own.
// When a subclassed window is destroyed, its object lets go of it after
// WM_DESTROY (m_hWnd becomes NULL) and PostNcDestroy runs.
//
// Failures inside handlers: no exception leaves the window procedure. A
// CUserException (the user was told already) ends the handler quietly;
// any other exception ends it and its message is shown in a message box
// (AfxMessageBox), the message's answer being 0.
//
// Messages run under the module state of the object (AFX_MANAGE_STATE),
// as interface calls do.
//
// [SECTION] texts and message boxes   [SECTION] CWnd
#pragma once

#include "platform/framework/cmdtarget.h"
#include "platform/framework/msgmap.h"

#include <typeinfo>

// {==== [SECTION] texts and message boxes
// Prompts of the framework's own (string ids of its table; a module's
// string table may hold its own text under the same id).
#define AFX_IDP_PARSE_INT        61712   // "Enter an integer."
#define AFX_IDP_PARSE_REAL       61713   // "Enter a number."
#define AFX_IDP_PARSE_INT_RANGE  61714   // "Enter an integer between %1 and %2."
#define AFX_IDP_PARSE_REAL_RANGE 61715   // "Enter a number between %1 and %2."
#define AFX_IDP_PARSE_STRING_SIZE 61716  // "Enter no more than %1 characters."
#define AFX_IDP_INTERNAL_FAILURE 61717   // "The operation could not be completed."

// Text `id` of the resource module (AfxGetResourceHandle), else the
// framework's own text for it, else "".
CString AfxLoadFrameworkString(UINT id);
// Text `id` with "%1" (and "%2") replaced by the arguments.
void AfxFormatString1(CString& out, UINT id, LPCTSTR s1);
void AfxFormatString2(CString& out, UINT id, LPCTSTR s1, LPCTSTR s2);

// A message box owned by the modal window running (or the focus's
// top-level window), captioned with the application's name. Answers the
// button chosen (through the platform's message box, so the modal driver
// or the box hook answers).
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT help_id = 0);
int AfxMessageBox(UINT id, UINT type = MB_OK, UINT help_id = (UINT)-1);
// Shows the message of the exception in flight (call in catch (...));
// a CUserException shows nothing.
void AfxReportExceptionInFlight();
// }====

// {==== [SECTION] CWnd
class CWnd : public CCmdTarget {
public:
    CWnd();
    // Lets go of the window (restoring its procedure when subclassed); the
    // window itself stays.
    ~CWnd() override;

    HWND m_hWnd = nullptr;   // the window; NULL when none is tied
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // {== handle map
    static CWnd* FromHandle(HWND wnd);            // NULL only for NULL
    static CWnd* FromHandlePermanent(HWND wnd);   // the tied object, or NULL
    // The tied object when it is a T, else a temporary T for the window.
    template <class T> static T* FromHandleAs(HWND wnd)
    {
        if (!wnd)
            return nullptr;
        if (T* t = dynamic_cast<T*>(FromHandlePermanent(wnd)))
            return t;
        return static_cast<T*>(temporary(wnd, typeid(T), [] { return static_cast<CWnd*>(new T); }));
    }
    // FALSE when this object has a window or `wnd` has an object already.
    BOOL Attach(HWND wnd);
    HWND Detach();
    BOOL SubclassWindow(HWND wnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    // }==

    // {== messages
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    // The object's handling: OnWndMsg, else DefWindowProc.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // The message map (most derived first): TRUE with *result when a row took it.
    virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // The window's own procedure (the one before subclassing).
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // DefWindowProc with the message being handled.
    LRESULT Default();
    // Keyboard messages offered before they are dispatched (by a property
    // frame through the page's TranslateAccelerator); TRUE eats one.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // After the window is gone and the object let go of it.
    virtual void PostNcDestroy();
    virtual BOOL DestroyWindow();
    // }==

    // {== text, state, place
    void SetWindowText(LPCTSTR text);
    int  GetWindowText(LPTSTR buf, int size) const;
    void GetWindowText(CString& text) const;
    int  GetWindowTextLength() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rc, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(LPRECT rc) const;
    void GetWindowRect(LPRECT rc) const;
    void ClientToScreen(LPPOINT pt) const;
    void ClientToScreen(LPRECT rc) const;
    void ScreenToClient(LPPOINT pt) const;
    void ScreenToClient(LPRECT rc) const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rc, BOOL erase = TRUE);
    void UpdateWindow();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    int  GetDlgCtrlID() const;
    HFONT GetFont() const;
    void SetFont(HFONT font, BOOL redraw = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;   // the top-level window above (itself for one)
    BOOL IsChild(const CWnd* wnd) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // A message box owned by this window, captioned with the application's
    // name when `caption` is NULL.
    int  MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
    // }==

    // {== controls
    CWnd* GetDlgItem(int id) const;
    template <class T> T* GetDlgItemAs(int id) const { return FromHandleAs<T>(::GetDlgItem(m_hWnd, id)); }
    void SetDlgItemText(int id, LPCTSTR text);
    int  GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL is_signed = TRUE);
    UINT GetDlgItemInt(int id, BOOL* ok = nullptr, BOOL is_signed = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int check);
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    // }==

    DECLARE_MESSAGE_MAP()

    // {== handlers the ON_WM_ rows name; each does the default work
    void OnDestroy();
    void OnClose();
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnWindowPosChanging(WINDOWPOS* pos);
    int  OnCreate(LPCREATESTRUCTA cs);
    BOOL OnEraseBkgnd(HDC dc);
    // }==

protected:
    WNDPROC m_pfnSuper = nullptr;   // the window's procedure before SubclassWindow; NULL when attached only

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    // The object a window made by the framework is for: set before a
    // dialog is created, taken by its first message (AfxDlgProc).
    static void SetCreating(CWnd* wnd);
    // Runs one message through the object, exceptions stopped there.
    static LRESULT dispatch(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool* handled, bool map_only);

private:
    static CWnd* temporary(HWND wnd, const std::type_info& type, CWnd* (*make)());
    void let_go();   // unsubclass and detach
};

// Drops the temporary objects whose windows are gone. A module calls it
// as it stops: a temporary of a wrapper class the module compiled (its
// code and vtable in the module) must not outlive the module.
void AfxSweepTemporaryWindows();

// The framework's procedure of subclassed windows.
LRESULT CALLBACK AfxWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The dialog procedure of the framework's dialogs (see CDialog).
INT_PTR CALLBACK AfxDlgProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// }====
