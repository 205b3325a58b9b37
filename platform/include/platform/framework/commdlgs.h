// commdlgs.h - the framework's common dialogs: CFileDialog, CFontDialog
// and CColorDialog over the platform's GetOpenFileNameA /
// GetSaveFileNameA, ChooseFontA and ChooseColorA (commdlg.h).
//
// Each object holds the request record (m_ofn, m_cf, m_cc) that DoModal
// hands to the platform; a caller may change it before DoModal. The
// dialog's window is tied to the object (attached, not subclassed) for
// the length of DoModal through the request's hook, so a derived class
// can work the dialog's controls in OnInitDialog, which runs once the
// platform's own initialisation is done. DoModal answers IDOK or
// IDCANCEL; the results are read from the record afterwards.
#pragma once

#include "platform/commdlg.h"
#include "platform/framework/dialog.h"

class CCommonDialog : public CDialog {
public:
    explicit CCommonDialog(CWnd* parent) { m_pParentWnd = parent; }
    // The platform's dialog is initialised already: nothing to exchange.
    BOOL OnInitDialog() override { return TRUE; }
    // The hook every request carries: at WM_INITDIALOG (lParam the object,
    // from the request's lCustData) ties the window to the object and
    // answers OnInitDialog; lets go at WM_DESTROY.
    static UINT_PTR CALLBACK HookProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

protected:
    // Runs `call` (the platform's dialog function) with the hook in place.
    INT_PTR RunModal(BOOL (*call)(void*), void* request);
};

class CFileDialog : public CCommonDialog {
public:
    // `filter` in the framework's form: pairs separated by "|", ending "||".
    CFileDialog(BOOL open, LPCTSTR default_ext = nullptr, LPCTSTR file_name = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* parent = nullptr);
    INT_PTR DoModal() override;
    CString GetPathName() const { return m_szFileName; }

    OPENFILENAMEA m_ofn = {};

private:
    BOOL    m_bOpen;
    CString m_strFilter;               // the filter with "|" turned into terminators
    CString m_strDefExt;
    char    m_szFileName[MAX_PATH];    // in: the initial name; out: the chosen path
    char    m_szFileTitle[MAX_PATH];
};

class CFontDialog : public CCommonDialog {
public:
    // Starts from `font` when given (CF_INITTOLOGFONTSTRUCT).
    CFontDialog(const LOGFONTA* font = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS, HDC printer = nullptr,
                CWnd* parent = nullptr);
    INT_PTR DoModal() override;
    void GetCurrentFont(LOGFONTA* font) const { *font = m_lf; }
    int  GetSize() const { return m_cf.iPointSize; }   // [tenths of a point]

    CHOOSEFONTA m_cf = {};
    LOGFONTA    m_lf = {};             // in and out
};

class CColorDialog : public CCommonDialog {
public:
    CColorDialog(COLORREF init = 0, DWORD flags = 0, CWnd* parent = nullptr);
    INT_PTR  DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORA m_cc = {};

private:
    COLORREF m_custom[16] = {};        // the custom colours the request carries
};
