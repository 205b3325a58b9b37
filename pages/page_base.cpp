// page_base.cpp - CQelOlePropertyPage: binding, the apply model, tabs,
// readers and reports, colours, help.
//
// [SECTION] construction and binding   [SECTION] the page's interface
// [SECTION] tabs and controls          [SECTION] readers and reports
// [SECTION] colours                    [SECTION] help
#include "page_base.h"

#include "engine/qel3d_palette.h"
#include "platform/framework/app.h"
#include "platform/help.h"
#include "platform/kernel.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The caption strings, in the order of the page's captions array.
constexpr UINT kCaptionIds[58] = {
    112, 113, 114, 118, 119, 120, 121, 122, 123, 126, 128, 133, 134, 136, 142, 143, 144, 235, 238, 241,
    147, 148, 149, 150, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 239, 242,
    170, 171, 172, 173, 174, 177, 178, 182, 183, 184, 185, 194, 208, 213, 214, 215, 236, 240,
};

// The message map's command ranges and the IgnoreApply loop both rest on these bounds, so a
// control that is to notify the page needs an id within them.
constexpr int kFirstNotifyId = 146;   // the pages' controls that notify
constexpr int kLastNotifyId = 552;
constexpr DISPID kChartDispatchId = 24;
// While either stored coordinate has this value PlaceFrame leaves the frame alone. Zero could not
// serve, being a real position.
constexpr LONG kNoPlace = (LONG)0x80000000;

// A button of the styles whose click is a user's change.
bool is_change_button(HWND wnd)
{
    char cls[16] = {};
    GetClassNameA(wnd, cls, sizeof cls);
    if (strcasecmp(cls, "BUTTON") != 0)
        return false;
    // The low four bits hold the button's kind as one number, not as separate flags, so the kinds
    // are compared whole. A group box matches none of them.
    DWORD type = (DWORD)GetWindowLongA(wnd, GWL_STYLE) & 0xF;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == BS_OWNERDRAW;
}

CString window_text(HWND wnd)
{
    int n = GetWindowTextLengthA(wnd);
    // One byte more for the terminating zero. The text is then taken up to its first zero, as the
    // announced length may be larger than what is really copied.
    std::string buf((size_t)n + 1, '\0');
    GetWindowTextA(wnd, buf.data(), n + 1);
    return CString(buf.c_str());
}

bool readable_file(const CString& path)
{
    if (path.IsEmpty())
        return false;
    // Opening the file is the test: a file that exists but may not be read fails, and so does a
    // directory.
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(f);
    return true;
}

// A help path the page must never hand on: a URL or a moniker, and while
// scripts may drive the control, a share on another machine.
bool refused_help_path(const CString& path, bool safe_for_scripting)
{
    std::string p = (LPCTSTR)path;
    std::string lower;
    for (char c : p)
        lower.push_back((char)tolower((unsigned char)c));
    if (lower.find("://") != std::string::npos || lower.compare(0, 3, "mk:") == 0 ||
        lower.find("::") != std::string::npos)
        return true;
    // Either slash counts, also mixed, so "//host/x" is a share and "C:\x" is not. Such a path is
    // refused only while `safe_for_scripting` is set.
    bool unc = p.size() >= 2 && (p[0] == '\\' || p[0] == '/') && (p[1] == '\\' || p[1] == '/');
    return unc && safe_for_scripting;
}

COLORREF rgb_of(OLE_COLOR color)
{
    // An OLE_COLOR may name a system colour instead of holding red, green and blue; the
    // translation resolves it, and a failure gives black.
    COLORREF rgb = 0;
    if (FAILED(OleTranslateColor(color, nullptr, &rgb)))
        rgb = 0;
    return rgb;
}

}  // namespace

// {==== [SECTION] construction and binding
BEGIN_MESSAGE_MAP(CQelOlePropertyPage, COlePropertyPage)
    ON_WM_DESTROY()
    ON_WM_DRAWITEM()
    ON_MESSAGE(kQelReportError, &CQelOlePropertyPage::OnReportError)
    ON_MESSAGE(kQelReportException, &CQelOlePropertyPage::OnReportException)
    ON_CONTROL_RANGE(EN_CHANGE, kFirstNotifyId, kLastNotifyId, &CQelOlePropertyPage::OnEditChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, kFirstNotifyId, kLastNotifyId, &CQelOlePropertyPage::OnComboChange)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstNotifyId, kLastNotifyId, &CQelOlePropertyPage::OnClicked)
    ON_CONTROL_RANGE(EN_KILLFOCUS, kFirstNotifyId, kLastNotifyId, &CQelOlePropertyPage::OnEditKillFocus)
    ON_CONTROL_RANGE(CBN_SELENDOK, kFirstNotifyId, kLastNotifyId, &CQelOlePropertyPage::OnComboSelEndOk)
    ON_CONTROL_RANGE(CBN_KILLFOCUS, kFirstNotifyId, kLastNotifyId, &CQelOlePropertyPage::OnComboKillFocus)
    // code 5 is the kit's selection notice and a combo's CBN_EDITCHANGE
    ON_CONTROL_RANGE(JXTABS_SELECTION_COMMAND, 0, 0xFFFF, &CQelOlePropertyPage::OnSelectionCommand)
    ON_NOTIFY_RANGE(TCN_SELCHANGE, 0, 0xFFFF, &CQelOlePropertyPage::OnTabSelChange)
    ON_NOTIFY_RANGE(JXTREE_SELCHANGING, 0, 0xFFFF, &CQelOlePropertyPage::OnTreeSelChanging)
END_MESSAGE_MAP()

CQelOlePropertyPage::CQelOlePropertyPage(UINT template_id, UINT caption_id)
    : COlePropertyPage(template_id, caption_id)
{
    LoadCaptions();
    SetHelpInfo(kQelHelpDocument, kQelHelpFile, 1);
}

CQelOlePropertyPage::~CQelOlePropertyPage()
{
    // the window (and with it the tree's references) goes first
    if (m_hWnd)
        DestroyWindow();
    // Each entry stands for one AddRef made by SetTreeItemObject. Usually OnDestroy has emptied
    // the set; this releases what no tree could give back.
    for (IDispatch* d : m_treeObjects)
        d->Release();
    m_treeObjects.clear();
    // Comes last, so the control outlives the references to objects that may belong to it.
    set_control(nullptr);
}

bool CQelOlePropertyPage::LoadCaptions()
{
    bool all = true;
    // LoadString stands to the left of &&, so one missing string makes the result false without
    // stopping the rest from loading.
    for (size_t i = 0; i < std::size(kCaptionIds); i++)
        all = m_captions[i].LoadString(kCaptionIds[i]) && all;
    return all;
}

CString CQelOlePropertyPage::Caption(UINT id) const
{
    // Position i in kCaptionIds is position i in m_captions; an id outside the table gives an
    // empty text.
    for (size_t i = 0; i < std::size(kCaptionIds); i++)
        if (kCaptionIds[i] == id)
            return m_captions[i];
    return CString();
}

void CQelOlePropertyPage::set_control(CQel3dCtrl* control)
{
    // Binding the same control again must not touch its count.
    if (control == m_control)
        return;
    // The new control is referenced before the old one is let go, and m_control is switched before
    // the release, so whatever the release sets off already finds the new binding.
    if (control)
        control->ExternalAddRef();
    CQel3dCtrl* old = m_control;
    m_control = control;
    if (old)
        old->ExternalRelease();
}

CQel3dCtrl* CQelOlePropertyPage::FindControl()
{
    ULONG count = 0;
    LPDISPATCH* objects = GetObjectArray(&count);
    // With no object or with several the present binding is kept, not cleared.
    if (count != 1 || !objects || !objects[0])
        return m_control;
    if (CQel3dCtrl* own = qel_module_control_of(objects[0]))
        return own;
    // a container's wrapper around the control: the control names itself
    LCID lcid = 0;
    if (IPropertyPageSite* site = GetPageSite(); !site || FAILED(site->GetLocaleID(&lcid)))
        lcid = 0;
    DISPPARAMS none = {};
    VARIANT result;
    VariantInit(&result);
    CQel3dCtrl* found = nullptr;
    // Both result types can be read through punkVal, since the pointers share the union's storage
    // and IDispatch derives from IUnknown.
    if (SUCCEEDED(objects[0]->Invoke(kChartDispatchId, IID_NULL, lcid, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                                     nullptr)) &&
        (result.vt == VT_DISPATCH || result.vt == VT_UNKNOWN))
        found = qel_module_control_of(result.punkVal);
    // Drops the reference that came with the result. What is returned is a plain pointer; Bind
    // hands it straight to set_control, which takes the page's own reference.
    VariantClear(&result);
    return found;
}

void CQelOlePropertyPage::Bind() { set_control(FindControl()); }

bool CQelOlePropertyPage::IsLastOpenPage() const
{
    // True when place 0 is this page and place 1 is empty. The cast matters because the list holds
    // QelPageLink pointers, whose address may differ from the page's own.
    return m_control && m_control->GetOpenPage(0) == static_cast<const QelPageLink*>(this) &&
           !m_control->GetOpenPage(1);
}

BOOL CQelOlePropertyPage::OnInitDialog()
{
    COlePropertyPage::OnInitDialog();
    Bind();
    if (m_control) {
        // The snapshot has to exist before the page can edit anything, since OnDeactivate goes
        // back to it on a cancel.
        m_control->EnsureSnapshot();
        // Tested before AddOpenPage, after which the list is no longer empty. Only the first page
        // of a frame places it; later ones would move it under the user.
        if (!m_control->GetOpenPage(0))
            PlaceFrame();
        m_control->AddOpenPage(this);
    }
    // Stops the framework from marking the page dirty on every notice of these controls; the
    // handlers below decide that themselves.
    for (int id = kFirstNotifyId; id < kLastNotifyId; id++)
        IgnoreApply((UINT)id);
    BindControls();
    // FALSE tells the dialog manager not to set the focus to the first control.
    return FALSE;
}

void CQelOlePropertyPage::OnObjectsChanged()
{
    if (!m_hWnd)
        return;
    // The page must leave the list of the control it was added to, so this comes before Bind
    // replaces m_control. Before the window exists there is nothing to do, as OnInitDialog binds
    // and registers.
    if (m_control)
        m_control->RemoveOpenPage(this);
    Bind();
    if (m_control)
        m_control->AddOpenPage(this);
}

void CQelOlePropertyPage::BindControls()
{
    // pages tie their tab control and tree in DoDataExchange
}

void CQelOlePropertyPage::DoDataExchange(CDataExchange* dx) { COlePropertyPage::DoDataExchange(dx); }

void CQelOlePropertyPage::OnDataExchange(bool saving)
{
    if (m_control && !saving)
        RefreshCurrentTab();
}

BOOL CQelOlePropertyPage::CreateIndirect(const DialogTemplate* t, CWnd* parent)
{
    // the kit's classes are registered for the module's own instance
    return COlePropertyPage::CreateIndirect(t, parent);
}

void CQelOlePropertyPage::PlaceFrame()
{
    if (!m_control || m_control->m_framePosX == kNoPlace || m_control->m_framePosY == kNoPlace)
        return;
    CWnd* frame = GetTopLevelParent();
    if (!frame || frame == this)
        return;
    RECT place;
    frame->GetWindowRect(&place);
    // These are the primary monitor's measures, so a frame that was closed on another monitor is
    // brought back onto the primary one.
    RECT desk = { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    LONG w = place.right - place.left, h = place.bottom - place.top;
    LONG x = std::max<LONG>(m_control->m_framePosX, 0);
    LONG y = std::max<LONG>(m_control->m_framePosY, 0);
    // A frame 400 wide with a stored x of 900 on a screen of 1024 would end at 1300, so x becomes
    // 624.
    if (x + w > desk.right)
        x = desk.right - w;
    if (y + h > desk.bottom)
        y = desk.bottom - h;
    // a frame larger than the desktop keeps its top-left corner on it
    x = std::max<LONG>(x, 0);
    y = std::max<LONG>(y, 0);
    frame->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQelOlePropertyPage::OnDestroy()
{
    COlePropertyPage::OnDestroy();
    // A window gets WM_DESTROY before its children are destroyed, so the tree can still be asked
    // which objects its items hold.
    DeleteAllTreeItems();
    // reports still queued die with the page
    m_reports.clear();
    if (!m_control)
        return;
    m_control->RemoveOpenPage(this);
    // Another page is still registered, so the frame stays open and neither commit nor place is
    // due yet.
    if (m_control->GetOpenPage(0))
        return;
    // the frame is closing
    if (m_control->GetIsBatched())
        m_control->SetPending(TRUE);
    m_control->CommitChanges();
    if (CWnd* frame = GetTopLevelParent(); frame && frame != this) {
        RECT place;
        frame->GetWindowRect(&place);
        // Stored in the control, which outlives the page; PlaceFrame reads it when the next
        // frame's first page opens.
        m_control->m_framePosX = place.left;
        m_control->m_framePosY = place.top;
    }
}

BOOL CQelOlePropertyPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    // The handlers run first because they are what sets m_changed, which the test below reads.
    BOOL handled = COlePropertyPage::OnWndMsg(msg, wp, lp, result);
    // A zero high word is BN_CLICKED and a non-zero lp the button. OnClicked returns without
    // setting the modified flag when the page or a panel took the click, so the flag is set here
    // for a click that changed something.
    if (msg == WM_COMMAND && HIWORD(wp) == 0 && m_changed && lp && is_change_button((HWND)lp))
        COlePropertyPage::SetModifiedFlag(TRUE);
    return handled;
}
// }====

// {==== [SECTION] the page's interface
void CQelOlePropertyPage::OnDeactivate()
{
    // only the frame's close leaves one page registered (a tab switch
    // activates the next page first); an OK applied everything before
    if (IsLastOpenPage()) {
        // OnApply's TakeSnapshot moves the point that is gone back to, so a cancel undoes only
        // what was edited after the last apply.
        if (m_control->IsEditedSinceSnapshot())
            m_control->RestoreSnapshot();
        else
            m_control->DiscardSnapshot();
    }
}

BOOL CQelOlePropertyPage::IsPageDirty() const { return m_changed || COlePropertyPage::IsPageDirty(); }

HRESULT CQelOlePropertyPage::OnApply()
{
    // the value typed into the last edit still counts
    if (int id = m_lastEditId) {
        m_lastEditId = 0;
        HWND edit = ::GetDlgItem(m_hWnd, id);
        // Applying by keyboard leaves the focus in the edit, so no kill-focus notice came. This
        // message makes the edit send one, and the value is stored as if the user had left it. It
        // must precede the test of m_changed, which that handler may set.
        if (edit && SendMessageA(edit, EM_GETMODIFY, 0, 0))
            SendMessageA(edit, WM_KILLFOCUS, 0, 0);
    }
    if (m_changed && m_control) {
        if (!m_control->TakeSnapshot()) {
            ShowMessageId(AFX_IDP_INTERNAL_FAILURE, MB_OK | MB_ICONEXCLAMATION);
            return E_FAIL;   // still dirty: a Cancel goes back to the last snapshot
        }
        // DISPID_UNKNOWN tells listeners that no single property is named, so any may have
        // changed.
        m_control->BoundPropertyChanged(DISPID_UNKNOWN);
        m_changed = false;
        COlePropertyPage::SetModifiedFlag(FALSE);
    }
    return COlePropertyPage::OnApply();
}
// }====

// {==== [SECTION] tabs and controls
void CQelOlePropertyPage::SelectTab(int index)
{
    int count = m_tabs && m_tabs->m_hWnd ? m_tabs->GetCount() : 0;
    // The others are hidden before the chosen tab is shown, so a control that two tabs share ends
    // up visible. An index out of range hides every tab and shows none.
    for (int i = 0; i < count; i++)
        if (i != index)
            ShowTab(i, false);
    if (index >= 0 && index < count)
        ShowTab(index, true);
}

void CQelOlePropertyPage::ShowTab(int index, bool show)
{
    // Hiding leaves m_currentTab as it is. Derived pages do the actual work on the panels.
    if (show)
        m_currentTab = index;
}

void CQelOlePropertyPage::SaveTabSelection()
{
    m_tabRestorePending = true;
    m_savedTabCount = m_tabs && m_tabs->m_hWnd ? m_tabs->GetCount() : 0;
    m_savedTabIndex = -1;
    m_savedTabRead = false;
    if (m_savedTabCount > 0) {
        // The tab is remembered by its item data, because after the tabs are built anew the same
        // index may belong to another tab. RestoreTabSelection is the other half and acts once per
        // save.
        m_savedTabIndex = m_tabs->GetCurSel();
        m_savedTabRead = m_tabs->GetItemData(m_savedTabIndex, &m_savedTabData);
    }
}

void CQelOlePropertyPage::RestoreTabSelection()
{
    if (!m_tabRestorePending)
        return;
    m_tabRestorePending = false;
    int count = m_tabs && m_tabs->m_hWnd ? m_tabs->GetCount() : 0;
    int index;
    // No tabs, or tabs without a selection before, give -1. The first tab is taken when there were
    // no tabs before, when the data could not be read, or when no tab carries it any more. Data
    // saved from tab 3 and now found on tab 1 selects tab 1.
    if (count == 0)
        index = -1;
    else if (m_savedTabCount == 0)
        index = 0;
    else if (m_savedTabIndex < 0)
        index = -1;
    else if (!m_savedTabRead)
        index = 0;
    else
        index = std::max(FindTabByData(m_savedTabData), 0);
    if (count > 0)
        m_tabs->SetCurSel(index);
    if (index < 0) {
        // no tab: every panel hides, none is read
        HideEveryTab();
        return;
    }
    SelectTab(index);
}

void CQelOlePropertyPage::HideEveryTab()
{
    int count = m_tabs && m_tabs->m_hWnd ? m_tabs->GetCount() : 0;
    for (int i = 0; i < count; i++)
        ShowTab(i, false);
}

int CQelOlePropertyPage::FindTabByData(LPARAM data)
{
    int count = m_tabs && m_tabs->m_hWnd ? m_tabs->GetCount() : 0;
    for (int i = 0; i < count; i++) {
        LPARAM d = 0;
        if (m_tabs->GetItemData(i, &d) && d == data)
            return i;
    }
    return -1;
}

void CQelOlePropertyPage::ShowControls(std::span<const int> ids, bool show)
{
    // Ids without a control on this page are passed over. SW_SHOWNA shows a control without
    // activating it.
    for (int id : ids)
        if (HWND c = ::GetDlgItem(m_hWnd, id))
            ::ShowWindow(c, show ? SW_SHOWNA : SW_HIDE);
}

void CQelOlePropertyPage::EnableControls(std::span<const int> ids, bool enable)
{
    for (int id : ids)
        if (HWND c = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(c, enable);
}

void CQelOlePropertyPage::ShowAndEnableControl(int id, bool show, bool enable)
{
    HWND c = ::GetDlgItem(m_hWnd, id);
    if (!c)
        return;
    // a hidden control must not answer its access key: "&" rests as "!"
    CString text = window_text(c);
    if (!text.IsEmpty()) {
        // "&Text:" rests as "!Text:" while hidden and is turned back when shown. Only the first
        // mark is exchanged, so a caption must have no "!" of its own, or showing the control
        // would make an access key of it.
        int at = text.Find(show ? '!' : '&');
        if (at >= 0) {
            text.SetAt(at, show ? '&' : '!');
            ::SetWindowTextA(c, text);
        }
    }
    ::ShowWindow(c, show ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(c, show && enable);
}

void CQelOlePropertyPage::ShowAndEnableControls(std::span<const int> ids, bool show, bool enable)
{
    for (int id : ids)
        ShowAndEnableControl(id, show, enable);
}

bool CQelOlePropertyPage::ReadEditText(int id, CString& text)
{
    HWND c = ::GetDlgItem(m_hWnd, id);
    // An edit the user only passed through is not read, so leaving it stores nothing and does not
    // mark the page changed.
    if (!c || !SendMessageA(c, EM_GETMODIFY, 0, 0))
        return false;
    text = window_text(c);
    return true;
}

bool CQelOlePropertyPage::ReadEditLong(int id, LONG& value)
{
    CString text;
    if (!ReadEditText(id, text))
        return false;
    long long v = 0;
    switch (AfxParseInteger(text, INT32_MIN, INT32_MAX, &v)) {
    case afxNumberOk:
        value = (LONG)v;
        return true;
    case afxNumberRange:
        // The negative id asks FocusReported to select the control's text as well: -250 leads to
        // control 250. `value` is left untouched on failure.
        ReportError(kQelValueOutOfRange, -id);
        return false;
    default:
        ReportError(AFX_IDP_PARSE_INT, -id);
        return false;
    }
}

bool CQelOlePropertyPage::ReadEditDouble(int id, double& value)
{
    CString text;
    if (!ReadEditText(id, text))
        return false;
    double v = 0;
    switch (AfxParseReal(text, HUGE_VAL, &v)) {
    case afxNumberOk:
        value = v;
        return true;
    case afxNumberRange:
        ReportError(kQelValueOutOfRange, -id);
        return false;
    default:
        ReportError(AFX_IDP_PARSE_REAL, -id);
        return false;
    }
}

void CQelOlePropertyPage::SetEditLong(int id, LONG value)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%ld", (long)value);
    SetDlgItemText(id, buf);
}

void CQelOlePropertyPage::SetEditDouble(int id, double value)
{
    char buf[64];
    // %g keeps six significant digits, so 1234567 shows as 1.23457e+06. The property does not lose
    // the rest as long as the edit is untouched, since ReadEditDouble reads only a modified one.
    snprintf(buf, sizeof buf, "%g", value);
    SetDlgItemText(id, buf);
}

void CQelOlePropertyPage::SetCheck(int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }

void CQelOlePropertyPage::SetEnumChoice(int id, const Qel3dEnumName* table, int value)
{
    // The table's index is used as the list's, so the list must have been filled in the table's
    // order.
    SendDlgItemMessage(id, CB_SETCURSEL, (WPARAM)EnumIndexOf(table, value));
}

void CQelOlePropertyPage::SetCountText(int id, long count)
{
    char n[24];
    snprintf(n, sizeof n, "%ld", count);
    SetDlgItemText(id, LoadText(kQelCountText) + n);
}

bool CQelOlePropertyPage::ReadEnumChoice(int id, const Qel3dEnumName* table, short& value)
{
    int index = (int)SendDlgItemMessage(id, CB_GETCURSEL);
    // Without a choice the list answers CB_ERR, which is -1.
    if (index < 0)
        return false;
    value = (short)EnumValueAt(table, index);
    return true;
}

CString CQelOlePropertyPage::GetTreeItemText(int item, CSftTree* tree)
{
    // In all the tree helpers a null `tree` stands for the page's own, and a tree without a window
    // is quietly passed over.
    tree = tree ? tree : m_tree;
    return tree && tree->m_hWnd ? tree->GetText(item) : CString();
}

LPARAM CQelOlePropertyPage::GetTreeItemData(int item, CSftTree* tree)
{
    tree = tree ? tree : m_tree;
    return tree && tree->m_hWnd ? tree->GetData(item) : 0;
}

void CQelOlePropertyPage::SetTreeItemData(int item, LPARAM data, CSftTree* tree)
{
    tree = tree ? tree : m_tree;
    if (tree && tree->m_hWnd)
        tree->SetData(item, data);
}

void CQelOlePropertyPage::SelectTreeItem(int item, CSftTree* tree)
{
    tree = tree ? tree : m_tree;
    if (!tree || !tree->m_hWnd)
        return;
    tree->SetSel(item);
    tree->ShowItem(item);
}

// Gives up the object the item held, takes a reference to the new one and stores its pointer as
// the item's data. A null object just empties the item.
void CQelOlePropertyPage::SetTreeItemObject(int item, IDispatch* object, CSftTree* tree)
{
    tree = tree ? tree : m_tree;
    if (!tree || !tree->m_hWnd || item < 0 || item >= tree->GetCount())
        return;
    release_tree_objects(tree, item, item + 1);
    if (object) {
        object->AddRef();
        // The set tells references from plain numbers stored by SetTreeItemData;
        // release_tree_objects lets go only of what it finds here.
        m_treeObjects.insert(object);
    }
    tree->SetData(item, (LPARAM)object);
}

// `end` is exclusive. The set's entry and the item's data are cleared before Release, so nothing
// that runs during it meets a pointer already given up.
void CQelOlePropertyPage::release_tree_objects(CSftTree* tree, int first, int end)
{
    for (int i = first; i < end; i++) {
        auto* d = (IDispatch*)tree->GetData(i);
        auto at = m_treeObjects.find(d);
        if (d && at != m_treeObjects.end()) {
            m_treeObjects.erase(at);
            tree->SetData(i, 0);
            d->Release();
        }
    }
}

void CQelOlePropertyPage::DeleteTreeItem(int item, CSftTree* tree)
{
    tree = tree ? tree : m_tree;
    if (!tree || !tree->m_hWnd)
        return;
    QelFlagScope<bool> rebuild(m_treeRebuild, true);
    // The range covers the item and all its descendants. It must be released while the items
    // exist, as their data is the only link from item to object.
    release_tree_objects(tree, item, tree->SubtreeEnd(item));
    tree->DeleteItem(item);
}

void CQelOlePropertyPage::DeleteAllTreeItems(CSftTree* tree)
{
    tree = tree ? tree : m_tree;
    if (!tree || !tree->m_hWnd)
        return;
    // Besides quieting the selection handlers, the flag lets the tree go without a selection,
    // which OnTreeSelChanging otherwise refuses.
    QelFlagScope<bool> rebuild(m_treeRebuild, true);
    release_tree_objects(tree, 0, tree->GetCount());
    tree->DeleteAll();
}
// }====

// {==== [SECTION] readers and reports
void CQelOlePropertyPage::SetChanged()
{
    // Makes OnApply take a new snapshot. The control is told as well, because its other open pages
    // work on the same model.
    m_changed = true;
    if (m_control)
        m_control->NoteEdited();
}

bool CQelOlePropertyPage::ReadRgbEditById(int id, OLE_COLOR& color)
{
    CWnd* c = GetDlgItem(id);
    return c && ReadRgbEdit(c, color);
}

bool CQelOlePropertyPage::ReadRgbEdit(CWnd* edit, OLE_COLOR& color)
{
    if (!edit || !edit->SendMessage(EM_GETMODIFY))
        return false;
    CString text = window_text(edit->m_hWnd);
    // only "#" with exactly three or six digits (the engine takes twelve too)
    const char* s = text;
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n')
        s++;
    // "#F00" and "#FF0000" pass; "#FF00" has four digits and fails, as does a trailing blank.
    // Blank text skips this test and is left to Qel3dHexToColor. The first character is not zero
    // here, so s[1] can always be read.
    if (*s) {
        size_t digits = 0;
        while (isxdigit((unsigned char)s[1 + digits]))
            digits++;
        if (s[0] != '#' || (digits != 3 && digits != 6) || s[1 + digits] != '\0')
            return false;
    }
    int c = 0;
    // An unchanged colour also answers false, so the caller has nothing to store.
    if (!Qel3dHexToColor(s, &c) || (OLE_COLOR)c == color)
        return false;
    color = (OLE_COLOR)c;
    return true;
}

bool CQelOlePropertyPage::ReadColorNameById(int id, OLE_COLOR& color)
{
    CWnd* c = GetDlgItem(id);
    return c && ReadColorName(c, color);
}

bool CQelOlePropertyPage::ReadColorName(CWnd* box, OLE_COLOR& color)
{
    if (!box)
        return false;
    CString text = window_text(box->m_hWnd);
    // This text stands for a colour without a name, so it is not looked up as one.
    if (text == LoadText(kQelUndefinedColor))
        return false;
    // case and every white space are ignored in a name ("Navy Blue")
    std::string squeezed;
    for (const char* p = text; *p; p++)
        if (!isspace((unsigned char)*p))
            squeezed.push_back(*p);
    int c = 0;
    if (!Qel3dNameToColor(squeezed.c_str(), &c) || (OLE_COLOR)c == color)
        return false;
    color = (OLE_COLOR)c;
    return true;
}

bool CQelOlePropertyPage::IsColorEdit(const QelColorIds& c, int id, UINT code)
{
    // Has to be asked before ReadColorEdit, which does not check the notice code for the edit and
    // the button.
    return (id == c.rgb && code == EN_KILLFOCUS) || (id == c.chooser && code == BN_CLICKED) ||
           (id == c.name && (code == CBN_KILLFOCUS || code == CBN_SELENDOK));
}

bool CQelOlePropertyPage::ReadColorEdit(const QelColorIds& c, int id, UINT code, OLE_COLOR& color)
{
    if (id == c.rgb)
        return ReadRgbEditById(id, color);
    if (id == c.chooser)
        return ChooseColor(color);
    // At this notice the box's edit part does not yet show the new choice, so the colour comes
    // from the list index. When the focus leaves, the typed name is read instead.
    if (code == CBN_SELENDOK)
        return ReadColorListById(id, color, c.automatic);
    return ReadColorNameById(id, color);
}

bool CQelOlePropertyPage::ReadColorListById(int id, OLE_COLOR& color, bool with_automatic)
{
    CWnd* c = GetDlgItem(id);
    return c && ReadColorList(c, color, with_automatic);
}

bool CQelOlePropertyPage::ReadColorList(CWnd* box, OLE_COLOR& color, bool with_automatic)
{
    if (!box)
        return false;
    int index = (int)box->SendMessage(CB_GETCURSEL);
    int c = 0;
    // `with_automatic` must be the value the box was filled with, since it decides which colour an
    // index stands for.
    if (!GetColorNameEntry(index, nullptr, 0, with_automatic, &c) || (OLE_COLOR)c == color)
        return false;
    color = (OLE_COLOR)c;
    return true;
}

void CQelOlePropertyPage::ReportError(UINT string_id, int focus_id)
{
    // Posted and not shown at once: the readers run while the focus is moving, and a message box
    // opened then would break into that change.
    if (m_hWnd)
        PostMessage(kQelReportError, string_id, focus_id);
}

void CQelOlePropertyPage::ReportException(CException* e, int focus_id)
{
    if (!m_hWnd || !e)
        return;
    char text[256] = {};
    e->GetErrorMessage(text, sizeof text);
    // The element's address travels in the message, so the container must keep its elements in
    // place while others are added or removed.
    m_reports.emplace_back(text);
    PostMessage(kQelReportException, (WPARAM)focus_id, (LPARAM)&m_reports.back());
}

LRESULT CQelOlePropertyPage::OnReportError(WPARAM wp, LPARAM lp)
{
    ShowMessageId((UINT)wp, MB_OK, (UINT)-1);
    FocusReported((int)lp);
    return 0;
}

LRESULT CQelOlePropertyPage::OnReportException(WPARAM wp, LPARAM lp)
{
    // only a text this page posted and still owns is shown
    for (auto it = m_reports.begin(); it != m_reports.end(); ++it) {
        // lp is only compared and never followed, so a message whose text was cleared meanwhile
        // finds no match and is ignored.
        if ((LPARAM)&*it != lp)
            continue;
        // Copied and erased before the box opens, because its message loop can deliver further
        // reports and change the container. The iterator is invalid afterwards, hence the break.
        CString text(it->c_str());
        m_reports.erase(it);
        ShowMessage(text, MB_OK);
        FocusReported((int)(INT_PTR)wp);
        break;
    }
    return 0;
}

void CQelOlePropertyPage::FocusReported(int focus_id)
{
    HWND c = focus_id ? ::GetDlgItem(m_hWnd, focus_id < 0 ? -focus_id : focus_id) : nullptr;
    // A control on a tab that has been left is hidden and must not receive the focus.
    if (!c || !::IsWindowVisible(c))
        return;
    ::SetFocus(c);
    if (focus_id < 0) {
        SendMessageA(c, EM_SETSEL, 0, -1);
        SendMessageA(c, EM_SCROLLCARET, 0, 0);
    }
}

int CQelOlePropertyPage::GetFocusId()
{
    HWND focus = ::GetFocus();
    return focus && ::IsChild(m_hWnd, focus) ? ::GetDlgCtrlID(focus) : 0;
}

void CQelOlePropertyPage::RestoreFocus(int id)
{
    // Does nothing in user mode, nor when no control of the page had the focus before.
    if (!m_control || m_control->AmbientUserMode() || !id)
        return;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
    if (HWND c = ::GetDlgItem(m_hWnd, id))
        SendMessage(WM_NEXTDLGCTL, (WPARAM)c, TRUE);
}

int CQelOlePropertyPage::ShowMessage(LPCTSTR text, UINT type, UINT help_id)
{
    // Read before the box opens, since the focus moves into the box.
    int focus = GetFocusId();
    int r = AfxMessageBox(text, type, help_id);
    RestoreFocus(focus);
    return r;
}

int CQelOlePropertyPage::ShowMessageId(UINT id, UINT type, UINT help_id)
{
    CString text = LoadText(id);
    // Ids such as AFX_IDP_PARSE_INT belong to the framework, so its own strings are the second
    // choice.
    if (text.IsEmpty())
        text = AfxLoadFrameworkString(id);
    return ShowMessage(text, type, help_id == (UINT)-1 ? 0 : help_id);
}

INT_PTR CQelOlePropertyPage::DoModalDialog(CDialog& dialog)
{
    int focus = GetFocusId();
    INT_PTR r = dialog.DoModal();
    RestoreFocus(focus);
    return r;
}

void CQelOlePropertyPage::OnEditChange(UINT id)
{
    m_lastEditId = (int)id;
    HWND c = ::GetDlgItem(m_hWnd, (int)id);
    // The notice also comes when the page sets the text itself; the modify flag is what tells the
    // user's typing from that.
    if (c && SendMessageA(c, EM_GETMODIFY, 0, 0))
        COlePropertyPage::SetModifiedFlag(TRUE);
}

void CQelOlePropertyPage::OnComboChange(UINT id)
{
    HWND c = ::GetDlgItem(m_hWnd, (int)id);
    char cls[16] = {};
    // The class is checked because other kinds of control use the same notice numbers, and
    // OnSelectionCommand passes on any control within the range.
    if (c && GetClassNameA(c, cls, sizeof cls) && !strcasecmp(cls, "COMBOBOX"))
        COlePropertyPage::SetModifiedFlag(TRUE);
}

void CQelOlePropertyPage::OnClicked(UINT id)
{
    // The page comes first and the shared panels second. Only a click neither of them takes marks
    // the page modified here.
    if (OnPageCommand((int)id, BN_CLICKED) || HandlePanelCommand(id, BN_CLICKED))
        return;
    HWND c = ::GetDlgItem(m_hWnd, (int)id);
    if (c && is_change_button(c))
        COlePropertyPage::SetModifiedFlag(TRUE);
}

void CQelOlePropertyPage::OnEditKillFocus(UINT id)
{
    // An edit's value is stored when the focus leaves it, not at each key, so a half-typed number
    // is not reported as an error.
    if (!OnPageCommand((int)id, EN_KILLFOCUS))
        HandlePanelCommand(id, EN_KILLFOCUS);
}
void CQelOlePropertyPage::OnComboSelEndOk(UINT id)
{
    if (!OnPageCommand((int)id, CBN_SELENDOK))
        HandlePanelCommand(id, CBN_SELENDOK);
}
void CQelOlePropertyPage::OnComboKillFocus(UINT id)
{
    if (!OnPageCommand((int)id, CBN_KILLFOCUS))
        HandlePanelCommand(id, CBN_KILLFOCUS);
}

void CQelOlePropertyPage::OnSelectionCommand(UINT id)
{
    // The code is shared by several kinds of control, so the id decides: the page's tabs, then its
    // tree, and lastly a combo within the notify range.
    if (m_tabs && m_tabs->m_hWnd && (int)id == m_tabs->GetDlgCtrlID())
        SelectTab(m_tabs->GetCurSel());
    else if (m_tree && m_tree->m_hWnd && (int)id == m_tree->GetDlgCtrlID())
        OnTreeSelection();
    else if ((int)id >= kFirstNotifyId && (int)id <= kLastNotifyId)
        OnComboChange(id);
}

void CQelOlePropertyPage::OnTabSelChange(UINT id, NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_tabs && m_tabs->m_hWnd && (int)id == m_tabs->GetDlgCtrlID())
        SelectTab(m_tabs->GetCurSel());
}

void CQelOlePropertyPage::OnTreeSelChanging(UINT, NMHDR* hdr, LRESULT* result)
{
    // the selection is kept unless the page itself empties the tree
    auto* n = (JXTREE_NOTIFY*)hdr;
    *result = n && n->action == JXTREE_ACTION_EMPTY && !m_treeRebuild ? TRUE : FALSE;
}
// }====

// {==== [SECTION] colours
bool CQelOlePropertyPage::ChooseColor(OLE_COLOR& color, CWnd* parent)
{
    // A colour of -1 means none, so the dialog then starts on black. `color` stays as it was when
    // the user cancels.
    CColorDialog dialog(color == (OLE_COLOR)-1 ? 0 : rgb_of(color), CC_RGBINIT | CC_FULLOPEN,
                        parent ? parent : GetParent());
    if (DoModalDialog(dialog) == IDCANCEL)
        return false;
    color = (OLE_COLOR)dialog.GetColor();
    return true;
}

void CQelOlePropertyPage::RebuildPalette()
{
    if (m_control && m_control->GetGraph())
        Qel3dUpdatePalette(m_control->GetGraph());
}

void CQelOlePropertyPage::DrawColorButtonById(int id, LPDRAWITEMSTRUCT item, OLE_COLOR color)
{
    if (CWnd* c = GetDlgItem(id))
        DrawColorButton(c, item, color);
}

void CQelOlePropertyPage::DrawColorButton(CWnd* button, LPDRAWITEMSTRUCT item, OLE_COLOR color)
{
    if (!button || !item)
        return;
    HDC dc = item->hDC;
    // The palette belongs to the graph. It is only selected here and never deleted.
    HPALETTE palette = m_control && m_control->GetGraph() ? Qel3dGetPalette(m_control->GetGraph()) : nullptr;
    HPALETTE old_palette = nullptr;
    if (palette) {
        old_palette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    // PALETTERGB matches the colour against the selected palette on devices that have one. No
    // colour shows as the plain button face.
    COLORREF fill = color == (OLE_COLOR)-1 ? GetSysColor(COLOR_BTNFACE) : PALETTERGB(GetRValue(rgb_of(color)),
                                                                                     GetGValue(rgb_of(color)),
                                                                                     GetBValue(rgb_of(color)));
    RECT r = item->rcItem;
    RECT inner = { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &inner, brush);
    DeleteObject(brush);
    auto frame = [&](RECT f, COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        FrameRect(dc, &f, b);
        DeleteObject(b);
    };
    // FrameRect draws lines one unit wide, so two nested frames make the thick black border of a
    // focused button.
    if (item->itemState & ODS_FOCUS) {
        frame(r, RGB(0, 0, 0));
        frame(RECT{ r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 }, RGB(0, 0, 0));
    } else if (item->itemState & ODS_SELECTED) {
        frame(r, GetSysColor(COLOR_BTNSHADOW));
    } else {
        DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
        // One pixel further in than the raised edge, so the shadow lies inside it at the bottom
        // and right.
        RECT shade = { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
        HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        RECT bottom = { shade.left, shade.bottom - 1, shade.right, shade.bottom };
        RECT right = { shade.right - 1, shade.top, shade.right, shade.bottom };
        FillRect(dc, &bottom, b);
        FillRect(dc, &right, b);
        DeleteObject(b);
    }
    CString text = window_text(button->m_hWnd);
    COLORREF old_bk = SetBkColor(dc, fill);
    int old_mode = SetBkMode(dc, OPAQUE);
    DrawTextA(dc, text, -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, old_mode);
    SetBkColor(dc, old_bk);
    // Drawn last, since the focus rectangle is made by inverting pixels and the text's opaque
    // background would cover it.
    if (item->itemState & ODS_FOCUS) {
        RECT focus = { r.left + 3, r.top + 3, r.right - 3, r.bottom - 3 };
        DrawFocusRect(dc, &focus);
    }
    // The device context is borrowed from the system, so its former palette goes back in before
    // returning.
    if (palette)
        SelectPalette(dc, old_palette, FALSE);
}
// }====

// {==== [SECTION] help
void CQelOlePropertyPage::SetHelpContext(DWORD context)
{
    // Kept besides the framework's copy because OnHelp opens the help itself and needs the number.
    m_helpContext = context;
    SetHelpInfo(kQelHelpDocument, kQelHelpFile, context);
}

BOOL CQelOlePropertyPage::OnHelp(LPCTSTR help_dir)
{
    QelOpenHelp(m_hWnd, m_control, help_dir, m_helpContext);
    return TRUE;
}

// Tries three places in turn: the file the control names, in user mode only; the help directory;
// the Help folder below the Windows directory. The last is passed on without a test.
void QelOpenHelp(HWND owner, CQel3dCtrl* control, LPCTSTR help_dir, DWORD context)
{
    CString path;
    if (control && control->AmbientUserMode()) {
        path = control->m_strPropertyPageHelpfile;
        if (refused_help_path(path, control->m_bSafeForScripting))
            path.Empty();
    }
    // An empty path is not readable, so a refused or unset name falls through to the next place.
    if (!readable_file(path)) {
        path = CString(help_dir) + "\\" + kQelHelpFile;
        if (!readable_file(path)) {
            char windows[MAX_PATH + 1] = {};
            UINT n = GetWindowsDirectoryA(windows, sizeof windows);
            // GetWindowsDirectoryA answers 0 on failure and the size needed when the buffer is too
            // small; only a length that fits is a path.
            path = CString(n && n < sizeof windows ? windows : "") + "\\Help\\" + kQelHelpFile;
        }
    }
    bool chm = path.GetLength() >= 4 && path.Right(4).CompareNoCase(".chm") == 0;
    // The two viewers take different commands: context 0 opens the default topic of a .chm file,
    // while for the older format context 1 opens the contents.
    if (chm)
        HtmlHelpA(owner, path, context ? HH_HELP_CONTEXT : HH_DISPLAY_TOPIC, context);
    else
        WinHelpA(owner, path, context == 1 ? HELP_CONTENTS : HELP_CONTEXT, context);
}
// }====
