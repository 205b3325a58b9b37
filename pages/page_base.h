// page_base.h - CQelOlePropertyPage, the base of the control's property
// pages: binding to the one control a page edits, the live-edit and apply
// model, tabs with hidden access keys, value readers with their reports,
// colour choosers and owner-drawn colour buttons, help, and the shared
// editor panels (panels.cpp) that pages place on their dialogs.
//
// Live edits: every panel writes to the chart at once. The first page of
// a frame makes sure the control holds an edit snapshot; Apply takes a
// new one (the old one is dropped only once the new one is written). A
// frame activates a new page before it deactivates the old one, so the
// control's register of open pages is down to one page only when the
// frame closes: then Deactivate goes back to the snapshot when the chart
// was edited since it was taken (a Cancel; an OK applied every dirty page
// first, so nothing is left to undo and the snapshot is only dropped).
//
// Binding is by identity (automation/module_object.h): the object the
// frame hands over, or the control its ChartDispatch names, must be a
// live object of this module; anything else leaves the page unbound, and
// an unbound page shows its dialog but edits nothing. The page holds a
// reference on the control it is bound to.
//
// Reports: a reader that finds a bad value posts its report (2025 with a
// string id, 2026 with a text the page owns until the report is shown, or
// frees when the page goes first), so the handler that found it returns
// before the message box appears; the offending edit then gets the focus
// with its text selected.
//
// [SECTION] CQelOlePropertyPage
#pragma once

#include "ctrl.h"
#include "page_helpers.h"
#include "page_kit.h"
#include "page_layout.h"
#include "platform/framework/proppage.h"

#include <array>
#include <initializer_list>
#include <list>
#include <set>
#include <string>

class CQelFont;
class CLabel;
class CFillStyle;
class CLineStyle;
class CSymbolStyle;

// Messages of the page's own: the posted reports.
constexpr UINT kQelReportError = 2025;       // wParam the string id, lParam the focus id
constexpr UINT kQelReportException = 2026;   // wParam the focus id, lParam the text's key
// The help file of every page.
constexpr char kQelHelpFile[] = "zemb3d8u.chm";
constexpr char kQelHelpDocument[] = "Quendravolix Chart 8.0 3D Control";
// String ids.
constexpr UINT kQelUndefinedColor = 115;     // "(Undefined)"
constexpr UINT kQelValueOutOfRange = 103;    // "Value is not within allowable range."
constexpr UINT kQelCountText = 127;          // " Count: "

// The controls of a colour a page edits itself: an "RGB" edit, a chooser
// button and a colour-name box (listing "(Automatic)" first when `automatic`).
struct QelColorIds {
    int  rgb, chooser, name;
    bool automatic;
};

// Help topic `context` for the pages and their dialogs: in run mode the
// control's PropertyPageHelpfile (never a URL, a moniker or, while scripts
// may drive it, a share), else the help file in `help_dir`, else in the
// Windows directory's Help folder; a ".chm" file through HTML help.
void QelOpenHelp(HWND owner, CQel3dCtrl* control, LPCTSTR help_dir, DWORD context);

// {==== [SECTION] CQelOlePropertyPage
class CQelOlePropertyPage : public COlePropertyPage, public QelPageLink {
public:
    CQelOlePropertyPage(UINT template_id, UINT caption_id);
    ~CQelOlePropertyPage() override;

    // QelPageLink: the control marks the first open page modified.
    void SetModifiedFlag(BOOL modified) override { COlePropertyPage::SetModifiedFlag(modified); }

    // {== framework overrides
    BOOL OnInitDialog() override;
    void OnObjectsChanged() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnHelp(LPCTSTR help_dir) override;
    BOOL CreateIndirect(const DialogTemplate* t, CWnd* parent) override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    // The frame's close restores the snapshot after edits since it, or drops it.
    void OnDeactivate() override;
    // Dirty too after a change the page made itself (m_changed).
    BOOL IsPageDirty() const override;
    // Takes the last edit's typed value, snapshots the control's state when
    // the page changed it (a failed snapshot leaves the page dirty), then the
    // framework's Apply.
    HRESULT OnApply() override;
    void OnDestroy();
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    // }==

    // {== colours
    // The colour chooser on `parent` (default: the page's parent), preset
    // with `color`; true with the choice stored unless it was cancelled.
    virtual bool ChooseColor(OLE_COLOR& color, CWnd* parent = nullptr);
    // Readers of an "RGB" edit, a colour-name box by its text and by its
    // selection: true, with the colour stored, only when a new colour was
    // read (see page_base.cpp for the forms each takes).
    virtual bool ReadRgbEditById(int id, OLE_COLOR& color);
    virtual bool ReadRgbEdit(CWnd* edit, OLE_COLOR& color);
    virtual bool ReadColorNameById(int id, OLE_COLOR& color);
    virtual bool ReadColorName(CWnd* box, OLE_COLOR& color);
    virtual bool ReadColorListById(int id, OLE_COLOR& color, bool with_automatic);
    virtual bool ReadColorList(CWnd* box, OLE_COLOR& color, bool with_automatic);
    // Whether a notice edits the colour of `c` (its RGB edit left, its
    // chooser clicked, a name chosen or left); the colour that edit reads
    // into `color`, true only when it read one (the chooser: not cancelled).
    static bool IsColorEdit(const QelColorIds& c, int id, UINT code);
    bool ReadColorEdit(const QelColorIds& c, int id, UINT code, OLE_COLOR& color);
    // Paints an owner-drawn colour button (-1: the button-face colour).
    virtual void DrawColorButtonById(int id, LPDRAWITEMSTRUCT item, OLE_COLOR color);
    virtual void DrawColorButton(CWnd* button, LPDRAWITEMSTRUCT item, OLE_COLOR color);
    virtual void RebuildPalette();
    // }==

    // {== the page's state and services
    virtual void SetChanged();
    virtual INT_PTR DoModalDialog(CDialog& dialog);
    virtual int  ShowMessage(LPCTSTR text, UINT type = MB_OK, UINT help_id = 0);
    virtual int  ShowMessageId(UINT id, UINT type = MB_OK, UINT help_id = (UINT)-1);
    virtual void SetHelpContext(DWORD context);
    virtual int  GetFocusId();
    virtual void RestoreFocus(int id);
    virtual void OnDataExchange(bool saving);
    virtual bool LoadCaptions();
    virtual void SetObjectPresent(bool present) { m_objectPresent = present; }
    virtual bool IsObjectPresent() const { return m_objectPresent; }
    // The caption string `id` (one of the 58 loaded at construction); "" for another id.
    CString Caption(UINT id) const;
    CQel3dCtrl* GetControl() const { return m_control; }
    bool IsChanged() const { return m_changed; }
    DWORD GetHelpContext() const { return m_helpContext; }
    // }==

    // {== tabs
    virtual void SelectTab(int index);
    virtual void RefreshCurrentTab() { SelectTab(m_currentTab); }
    virtual int  GetCurrentTab() const { return m_currentTab; }
    virtual void SaveTabSelection();
    virtual void RestoreTabSelection();
    virtual int  FindTabByData(LPARAM data);
    // Hides the panel of every tab there is: a page calls it before it
    // builds its tabs anew, which may drop the tab whose panel shows.
    void HideEveryTab();
    // Every page overrides it (the panel of the tab's item data); the base
    // part notes the tab shown.
    virtual void ShowTab(int index, bool show);
    // }==

    // {== controls
    virtual void ShowControls(std::span<const int> ids, bool show);
    virtual void EnableControls(std::span<const int> ids, bool enable);
    void EnableControls(std::initializer_list<int> ids, bool enable)
    {
        EnableControls(std::span<const int>(ids.begin(), ids.size()), enable);
    }
    void EnableControl(int id, bool enable) { EnableControls({ id }, enable); }
    // Both, with the access-key swap; enabling is off while hidden.
    virtual void ShowAndEnableControls(std::span<const int> ids, bool show, bool enable);
    virtual void ShowAndEnableControl(int id, bool show, bool enable);
    virtual void ShowControl(int id, bool show) { ShowAndEnableControl(id, show, show); }
    // The edit's text when it was modified.
    virtual bool ReadEditText(int id, CString& text);
    // Numbers of a modified edit; a bad one is reported (focus back to it).
    virtual bool ReadEditLong(int id, LONG& value);
    virtual bool ReadEditDouble(int id, double& value);
    virtual void SetEditLong(int id, LONG value);
    virtual void SetEditDouble(int id, double value);
    // A check box ticked or cleared; the entry of `value` chosen in a list
    // filled from `table` (FillEnumBox).
    void SetCheck(int id, bool on);
    void SetEnumChoice(int id, const Qel3dEnumName* table, int value);
    // The value of the entry chosen in such a list; false while none is.
    bool ReadEnumChoice(int id, const Qel3dEnumName* table, short& value);
    // A list's " Count: n" line.
    void SetCountText(int id, long count);
    // }==

    // {== the tree (default: the page's)
    virtual CString GetTreeItemText(int item, CSftTree* tree = nullptr);
    virtual LPARAM  GetTreeItemData(int item, CSftTree* tree = nullptr);
    virtual void    SetTreeItemData(int item, LPARAM data, CSftTree* tree = nullptr);
    virtual void    SelectTreeItem(int item, CSftTree* tree = nullptr);
    // An item that carries an object holds a reference on it until the
    // item is deleted through these calls or the page's window goes.
    void SetTreeItemObject(int item, IDispatch* object, CSftTree* tree = nullptr);
    void DeleteTreeItem(int item, CSftTree* tree = nullptr);
    void DeleteAllTreeItems(CSftTree* tree = nullptr);
    // }==

    // {== the shared panels (panels.cpp)
    // Show: fills the lists and loads the controls when showing an object
    // that is present, then shows or hides the panel's controls. Update:
    // loads the controls from the object (marking the page changed when
    // `by_user`). Clear: empties them.
    virtual void ShowPanel(QelPanel panel, bool show);
    virtual void UpdatePanel(QelPanel panel, bool by_user);
    virtual void ClearPanel(QelPanel panel);
    // Empties edits and lists and clears check boxes among `ids`.
    void ClearControls(std::span<const int> ids);
    // Whether the panel has its object and the page's object is present.
    bool IsPanelPresent(QelPanel panel) const;
    // A colour of a panel: its controls and the object that holds it.
    struct ColorSlot;
    // }==

    // {== reports
    virtual void ReportException(CException* e, int focus_id);
    virtual void ReportError(UINT string_id, int focus_id);
    // }==

protected:
    // {== what derived pages add, in this order
    virtual void BindObjects() {}     // the panels' objects from the control
    virtual void BindControls();      // tabs and tree tied to their controls
    virtual void BuildTabs() {}
    // The tree's selection changed (code 5 of the page's tree).
    virtual void OnTreeSelection() {}
    // A notice of a page's own control (a click, a list's choice, an edit
    // or list left), asked before the shared panels: true when handled.
    virtual bool OnPageCommand(int /*id*/, UINT /*code*/) { return false; }
    // }==

    // The binding algorithm; the control found or null.
    CQel3dCtrl* FindControl();
    void Bind();
    void PlaceFrame();
    bool IsLastOpenPage() const;

    // {== handlers of every page: the panels' controls, the tab and tree notices
    void OnEditChange(UINT id);
    void OnComboChange(UINT id);
    void OnClicked(UINT id);
    void OnEditKillFocus(UINT id);
    void OnComboSelEndOk(UINT id);
    void OnComboKillFocus(UINT id);
    void OnSelectionCommand(UINT id);
    void OnTabSelChange(UINT id, NMHDR* hdr, LRESULT* result);
    void OnTreeSelChanging(UINT id, NMHDR* hdr, LRESULT* result);
    LRESULT OnReportError(WPARAM wp, LPARAM lp);
    LRESULT OnReportException(WPARAM wp, LPARAM lp);
    void FocusReported(int focus_id);
    // }==

    // {== panel work (panels.cpp)
    void FillPanelLists(QelPanel panel);
    void ApplyPanelEnableRules(QelPanel panel);
    const ColorSlot* FindColorSlot(int id) const;
    void ShowColor(const ColorSlot& slot);
    // A colour into an RGB edit, a name box and its button (`sample`: also
    // the chart's palette sample).
    void ShowColorIn(int rgb_id, int name_id, int chooser_id, OLE_COLOR color, bool sample);
    OLE_COLOR SlotColor(const ColorSlot& slot);
    void SetSlotColor(const ColorSlot& slot, OLE_COLOR color);
    bool HasSlot(const ColorSlot& slot) const;
    void OnColorEvent(const ColorSlot& slot, int id, UINT code);
    void OnImageFilePrompt();
    // The chooser on m_font; `hide` takes CFontDialogEx's flags. Run alone,
    // or followed by the font panel's reload.
    void RunFontChooser(int hide);
    void OnFontChooser(int hide = CFontDialogEx::kHideColor);
    bool HandlePanelCommand(UINT id, UINT code);
    // }==

    // {== members (pointers borrowed unless said)
    CQel3dCtrl* m_control = nullptr;    // the control edited (one reference); null while unbound
    CSftTabs*   m_tabs = nullptr;       // the page's tab control, set by BindControls
    CSftTree*   m_tree = nullptr;       // the page's tree, or null
    int  m_currentTab = 0;              // the tab whose panel shows
    bool m_objectPresent = true;        // the object the panels edit exists
    bool m_changed = false;             // a user change since the last Apply
    int  m_lastEditId = 0;              // the last edit that reported a change while modified
    CBorder*      m_border = nullptr;   // the panels' current objects
    CQelFont*     m_font = nullptr;
    CInterior*    m_interior = nullptr;
    CLabel*       m_label = nullptr;
    CLocation*    m_location = nullptr;
    CImage*       m_image = nullptr;
    CFillStyle*   m_fillStyle = nullptr;
    CLineStyle*   m_lineStyle = nullptr;
    CSymbolStyle* m_symbolStyle = nullptr;
    OLE_COLOR m_colorValue = 0;         // a derived page's own colour buttons (278, 325)
    bool  m_tabRestorePending = false;  // between SaveTabSelection and RestoreTabSelection
    DWORD m_helpContext = 1;            // the topic of the tab on show
    bool  m_treeRebuild = false;        // the page rebuilds its tree: emptying it is allowed
    std::array<CString, 58> m_captions; // the caption strings, in the order of kCaptionIds
    CEditDisplay m_display;             // the font sample, subclassed onto control 242
    int    m_savedTabCount = 0;         // SaveTabSelection's
    int    m_savedTabIndex = -1;
    bool   m_savedTabRead = false;
    LPARAM m_savedTabData = 0;
    // }==

private:
    std::multiset<IDispatch*> m_treeObjects;   // one reference each (SetTreeItemObject)
    std::list<std::string> m_reports;          // texts of posted 2026 reports, owned until shown
    void release_tree_objects(CSftTree* tree, int first, int end);
    void set_control(CQel3dCtrl* control);

public:
    DECLARE_MESSAGE_MAP()
};
// }====
