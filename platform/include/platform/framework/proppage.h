// proppage.h - COlePropertyPage, the framework's property page: a dialog
// template shown inside a property frame, told about its site and the
// objects it edits through IPropertyPage2.
//
// Protocol (as a frame drives it, see OleCreatePropertyFrame in ole.h):
// SetPageSite, SetObjects, GetPageInfo, then Activate (the page's dialog
// is made from its template as a control child of the frame, at the
// rectangle given, hidden), Show, Move, and at the end Deactivate (the
// dialog is destroyed), SetObjects(0), SetPageSite(NULL). A page may be
// activated and deactivated several times while the frame lives.
//
// Modified flag: the page is dirty after SetModifiedFlag(TRUE), and by
// itself when one of its controls reports a user's change (BN_CLICKED,
// EN_CHANGE of an edit whose modify flag is set, CBN_SELCHANGE,
// CBN_EDITCHANGE, LBN_SELCHANGE), unless IgnoreApply named that control.
// Each change of the flag tells the site (OnStatusChange), which enables
// the frame's Apply. Apply runs UpdateData(TRUE) while the dialog exists
// (a value that does not pass keeps the page dirty and fails Apply), then
// clears the flag. Deactivate of a dirty page runs UpdateData(TRUE) too,
// so that the values typed stay in the members for the Apply to come; a
// value that does not pass fails Deactivate and keeps the dialog.
//
// A derived page adds work to Deactivate, IsPageDirty and Apply through
// the overridables OnDeactivate, IsPageDirty and OnApply.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/ole.h"

#include <set>
#include <vector>

class COlePropertyPage : public CDialog {
public:
    // The template (registered for the resource module) and the string
    // id of the page's title.
    COlePropertyPage(UINT template_id, UINT caption_id);
    ~COlePropertyPage() override;

    // {== what a page uses
    void SetModifiedFlag(BOOL modified = TRUE);
    BOOL IsModified() const { return m_bDirty; }
    // Change notifications of control `id` no longer mark the page dirty.
    void IgnoreApply(UINT id) { m_ignoreApply.insert(id); }
    // What GetPageInfo reports for help; NULL leaves a text empty.
    void SetHelpInfo(LPCTSTR doc_string, LPCTSTR help_file = nullptr, DWORD help_context = 0);
    // The title instead of the caption string.
    void SetPageName(LPCTSTR name) { m_strPageName = name; }
    // The objects (borrowed: valid until the next SetObjects), and their count.
    LPDISPATCH* GetObjectArray(ULONG* count);
    IPropertyPageSite* GetPageSite() const { return m_pPageSite; }   // no reference added
    // }==

    // {== overridables
    virtual void OnSetPageSite();
    // After SetObjects (with the dialog made or not).
    virtual void OnObjectsChanged();
    // Help for the page; FALSE lets the frame show the help file of the page's info.
    virtual BOOL OnHelp(LPCTSTR help_dir);
    // Focus the control of property `dispid`; FALSE: the page has none.
    virtual BOOL OnEditProperty(DISPID dispid);
    // Deactivate with the dialog made, before its values are taken in and
    // it is destroyed.
    virtual void OnDeactivate() {}
    // What IsPageDirty answers: the modified flag.
    virtual BOOL IsPageDirty() const { return m_bDirty; }
    // Apply: a dirty page takes in the values typed (FALSE when one does
    // not pass: its prompt was shown and the page stays dirty) and is clean.
    virtual HRESULT OnApply();
    BOOL OnInitDialog() override;
    // Inside a frame the frame's buttons end things: the page's OK and
    // Cancel do nothing.
    void OnOK() override;
    void OnCancel() override;
    // }==

    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnFinalRelease() override;
    DECLARE_INTERFACE_MAP()

protected:
    struct XPropertyPage : AfxInterface<COlePropertyPage, IPropertyPage2> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) override;
        HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, BOOL modal) override;
        HRESULT STDMETHODCALLTYPE Deactivate() override;
        HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override;
        HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override;
        HRESULT STDMETHODCALLTYPE Show(UINT cmd_show) override;
        HRESULT STDMETHODCALLTYPE Move(LPCRECT rect) override;
        HRESULT STDMETHODCALLTYPE IsPageDirty() override;
        HRESULT STDMETHODCALLTYPE Apply() override;
        HRESULT STDMETHODCALLTYPE Help(LPCOLESTR help_dir) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* msg) override;
        HRESULT STDMETHODCALLTYPE EditProperty(DISPID dispid) override;
    } m_xPropertyPage{this};

    // The page's size [pixels] from its template and font; {0, 0} without one.
    SIZE PageSize() const;

private:
    void release_objects();

    UINT m_idCaption;                        // string id of the title
    CString m_strPageName;                   // the title when set; else the caption string
    CString m_strDocString;                  // SetHelpInfo's
    CString m_strHelpFile;
    DWORD   m_dwHelpContext = 0;
    BOOL    m_bDirty = FALSE;
    std::set<UINT> m_ignoreApply;            // control ids that never mark the page dirty
    IPropertyPageSite* m_pPageSite = nullptr;   // one reference
    std::vector<LPDISPATCH> m_objects;       // one reference each
};
