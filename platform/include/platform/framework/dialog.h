// dialog.h - CDialog and dialog data exchange (DDX / DDV), with the one
// number reader that the exchange, the property pages' readers and the
// data dialogs share.
//
// A CDialog names its template by id or name, looked up among the
// templates registered for the resource module (AfxGetResourceHandle, see
// platform_register_dialog), or is handed a template (InitModalIndirect,
// CreateIndirect). Its controls are created with the module's instance
// (AfxGetInstanceHandle), which finds the window classes the module
// registered. DoModal runs DialogBoxIndirectParamA, so the platform's
// modal loop and its test driver work it; Create makes it modeless.
// The dialog window is subclassed from its first message on: everything
// runs through the message map, then the dialog manager's default work.
//
// Data exchange: UpdateData(FALSE) moves members into controls,
// UpdateData(TRUE) moves them back and checks them; both run
// DoDataExchange with a CDataExchange. A value that does not read or
// fails its check shows its prompt (AfxMessageBox), gives the control the
// focus with all its text selected, and makes UpdateData answer FALSE:
// OnOK then leaves the dialog open.
//
// [SECTION] numbers   [SECTION] CDialog   [SECTION] data exchange
#pragma once

#include "platform/framework/wnd.h"

struct DialogTemplate;

// {==== [SECTION] numbers
// What reading a number gave.
enum AfxNumberResult {
    afxNumberOk,      // read, and within range
    afxNumberBad,     // not a number of the asked kind
    afxNumberRange,   // a number, but outside the range (or not finite)
};
// A base-10 integer, optionally signed: blanks and tabs may stand before
// and after it, nothing else. `*out` is set only for afxNumberOk.
AfxNumberResult AfxParseInteger(LPCTSTR text, long long min, long long max, long long* out);
// A decimal floating-point number ("1.5", "-2e3", ".5"), blanks and tabs
// around it; no hexadecimal form. Results that are not finite or whose
// magnitude exceeds `max_abs` are afxNumberRange. Read the same in every
// locale.
AfxNumberResult AfxParseReal(LPCTSTR text, double max_abs, double* out);
// }====

// {==== [SECTION] CDialog
class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT template_id, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR template_name, CWnd* parent = nullptr);
    // A modeless dialog still open is destroyed.
    ~CDialog() override;

    // The template used instead of a named one (kept by the caller).
    BOOL InitModalIndirect(const DialogTemplate* t, CWnd* parent = nullptr);
    // Runs the dialog modally: EndDialog's result, IDCANCEL when the modal
    // driver cancels it, -1 when it cannot be made (no template).
    virtual INT_PTR DoModal();
    // Modeless; FALSE when it cannot be made.
    BOOL Create(UINT template_id, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR template_name, CWnd* parent = nullptr);
    virtual BOOL CreateIndirect(const DialogTemplate* t, CWnd* parent);
    void EndDialog(int result);

    // WM_INITDIALOG: the default moves the members into the controls
    // (UpdateData(FALSE)) and answers TRUE (the first control gets the focus).
    virtual BOOL OnInitDialog();
    // IDOK: UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    // IDCANCEL (Esc, closing, the modal driver giving up): EndDialog(IDCANCEL).
    virtual void OnCancel();

    BOOL UpdateData(BOOL save = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    void GotoDlgCtrl(CWnd* ctl);   // focus, text selected in an edit
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;        // MAKELONG(id, DC_HASDEFID), 0 for none
    BOOL MapDialogRect(LPRECT rc) const;

    CWnd* m_pParentWnd = nullptr;  // the owner asked for; NULL: the running modal window

    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

protected:
    // The template in use: the one given, else the registered one; NULL when none.
    const DialogTemplate* FindTemplate() const;
    // The window the dialog is owned by: m_pParentWnd's, else the modal window running.
    HWND OwnerWindow() const;

    UINT    m_nIDTemplate = 0;              // template number, 0 when named or given
    CString m_strTemplateName;              // template name when named
    const DialogTemplate* m_lpDialogTemplate = nullptr;   // borrowed: the caller's template
    bool    m_bModal = false;               // running in DoModal
};
// }====

// {==== [SECTION] data exchange
class CDataExchange {
public:
    CDataExchange(CWnd* dlg, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dlg) {}

    // The control with id `id` of the dialog, made the one a failure
    // focuses. A missing control fails the exchange (without a prompt).
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);   // the same; a failure then selects its text
    // Focuses the last prepared control (all its text selected when it is
    // an edit) and throws CUserException, which UpdateData catches.
    [[noreturn]] void Fail();

    BOOL  m_bSaveAndValidate;    // TRUE: controls to members, checked
    CWnd* m_pDlgWnd;             // the dialog; borrowed
    int   m_idLastControl = 0;   // the control the next failure is about
    BOOL  m_bEditLastControl = FALSE;
};

// Text of an edit (or any control) as a number or text. Saving: a text
// that does not read as the member's type shows 61712 "Enter an integer."
// (integers) or 61713 "Enter a number." (reals) and fails. Loading:
// integers in decimal, double as "%.15g", float as "%.7g".
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, short& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
// A check box: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* dx, int id, int& value);
// A group of radio buttons starting at `id` (the one with WS_GROUP) up to
// the next WS_GROUP: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Ties `control` to the dialog's control (subclassing it) the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Checks when saving, right after the DDX of the same control: a value
// outside min..max shows 61714 "Enter an integer between %1 and %2." or
// 61715 "Enter a number between %1 and %2." and fails.
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxLong(CDataExchange* dx, long value, long min, long max);
void DDV_MinMaxDouble(CDataExchange* dx, double const& value, double min, double max);
// Saving: a longer text shows 61716 "Enter no more than %1 characters."
// and fails. Loading: limits the edit to `max_chars`.
void DDV_MaxChars(CDataExchange* dx, CString const& value, int max_chars);
// }====
