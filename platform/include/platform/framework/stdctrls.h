// stdctrls.h - thin wrappers over the standard controls and menus: each
// call is the control's message (controls.h), nothing is kept in the
// object but the handle.
//
// A wrapper gets its window by DDX_Control (subclassed, lives with the
// dialog), by SubclassDlgItem or Attach, or as a temporary from
// CWnd::GetDlgItemAs<CEdit>(id). The wrappers add no state to CWnd, which
// is what lets a temporary be made for any window.
//
// [SECTION] buttons, statics, edits   [SECTION] lists   [SECTION] bars
// [SECTION] menus
#pragma once

#include "platform/framework/wnd.h"

// {==== [SECTION] buttons, statics, edits
class CStatic : public CWnd {};

class CButton : public CWnd {
public:
    int  GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, (WPARAM)check); }
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, (WPARAM)pushed); }
    // The low 16 bits of a window style belong to the control class and the high 16 hold the
    // general WS_ bits, so the mask leaves only the button's part: 0x50010003 gives 0x0003.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
};

class CEdit : public CWnd {
public:
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    // Programs set or clear the flag here, while typing by the user sets it. COlePropertyPage
    // consults this flag on EN_CHANGE, so an edit whose flag is clear does not mark its page
    // dirty.
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, (WPARAM)modified); }
    // Packed selection: start in the low word, end in the high word.
    DWORD GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }
    // Each position comes back through its own pointer as a full 32-bit value, so this form also
    // serves text too long for the packed one, whose halves stop at 65535.
    void GetSel(int& start, int& end) const { SendMessage(EM_GETSEL, (WPARAM)&start, (LPARAM)&end); }
    // Positions count characters from 0 and `end` is exclusive; (0, -1) selects all the text, and
    // a start of -1 removes the selection.
    void SetSel(int start, int end, BOOL no_scroll = FALSE)
    {
        SendMessage(EM_SETSEL, (WPARAM)start, (LPARAM)end);
        // EM_SETSEL by itself does not scroll, so a selection outside the visible text stays out
        // of view unless the caret is scrolled to.
        if (!no_scroll)
            SendMessage(EM_SCROLLCARET);
    }
    void ReplaceSel(LPCTSTR text, BOOL can_undo = FALSE) { SendMessage(EM_REPLACESEL, can_undo, (LPARAM)text); }
    // Bounds what the user can type or paste, not text set by the program; 0 asks for the
    // control's largest limit rather than for none at all.
    void LimitText(int chars = 0) { SendMessage(EM_LIMITTEXT, (WPARAM)chars); }
    UINT GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
    BOOL SetReadOnly(BOOL read_only = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, read_only); }
    int  GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
    BOOL CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
};
// }====

// {==== [SECTION] lists
class CListBox : public CWnd {
public:
    int  GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int  GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    // An index of -1 clears the selection, and the answer is then LB_ERR although nothing failed.
    // The parent gets no LBN_SELCHANGE for a selection made by message, so code that relies on
    // that notification must act itself.
    int  SetCurSel(int index) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)index); }
    // In a sorted list the item lands at its sorted place, so use the index answered, not the
    // count, to reach it afterwards. Negative answers are errors.
    int  AddString(LPCTSTR text) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)text); }
    // Ignores the sort style and puts the item exactly at `index`; -1 appends.
    int  InsertString(int index, LPCTSTR text) { return (int)SendMessage(LB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
    // Items after `index` move down by one, so a loop that deletes several should run from the
    // last to the first.
    int  DeleteString(UINT index) { return (int)SendMessage(LB_DELETESTRING, index); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int  GetTextLen(int index) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)index); }
    void GetText(int index, CString& text) const;
    // An item that stores -1 as its data cannot be told from LB_ERR, the answer for a bad index.
    DWORD_PTR GetItemData(int index) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)index); }
    int  SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(LB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
    // Matches items that begin with `text`, ignoring case. The search starts at the item after
    // `after` and wraps round to the top; -1 searches from the first item.
    int  FindString(int after, LPCTSTR text) const { return (int)SendMessage(LB_FINDSTRING, (WPARAM)after, (LPARAM)text); }
    int  FindStringExact(int after, LPCTSTR text) const
    {
        return (int)SendMessage(LB_FINDSTRINGEXACT, (WPARAM)after, (LPARAM)text);
    }
    int  SelectString(int after, LPCTSTR text) { return (int)SendMessage(LB_SELECTSTRING, (WPARAM)after, (LPARAM)text); }
    int  GetSel(int index) const { return (int)SendMessage(LB_GETSEL, (WPARAM)index); }
    // For multiple-selection lists; SetCurSel serves the single-selection ones. Unlike the other
    // index messages, this one takes the flag first and the index in the LPARAM, where -1 means
    // every item.
    int  SetSel(int index, BOOL select = TRUE) { return (int)SendMessage(LB_SETSEL, select, (LPARAM)index); }
    int  GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
    int  SetTopIndex(int index) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)index); }
    int  GetItemHeight(int index) const { return (int)SendMessage(LB_GETITEMHEIGHT, (WPARAM)index); }
};

class CComboBox : public CWnd {
public:
    int  GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int  GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    // As in the list box, -1 clears the selection and no CBN_SELCHANGE follows, so a property page
    // that selects this way is not marked dirty by it.
    int  SetCurSel(int index) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)index); }
    int  AddString(LPCTSTR text) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text); }
    int  InsertString(int index, LPCTSTR text) { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
    int  DeleteString(UINT index) { return (int)SendMessage(CB_DELETESTRING, index); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int  GetLBTextLen(int index) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)index); }
    void GetLBText(int index, CString& text) const;
    DWORD_PTR GetItemData(int index) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)index); }
    int  SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(CB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
    int  FindString(int after, LPCTSTR text) const { return (int)SendMessage(CB_FINDSTRING, (WPARAM)after, (LPARAM)text); }
    int  FindStringExact(int after, LPCTSTR text) const
    {
        return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)after, (LPARAM)text);
    }
    int  SelectString(int after, LPCTSTR text) { return (int)SendMessage(CB_SELECTSTRING, (WPARAM)after, (LPARAM)text); }
    int  GetItemHeight(int index) const { return (int)SendMessage(CB_GETITEMHEIGHT, (WPARAM)index); }
    // An index of -1 sets the height of the selection field instead of that of the list items.
    int  SetItemHeight(int index, UINT height) { return (int)SendMessage(CB_SETITEMHEIGHT, (WPARAM)index, (LPARAM)height); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
    BOOL LimitText(int chars) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)chars); }
    DWORD GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
    // Both positions share one LPARAM, start in the low word and end in the high, so each is cut
    // to 16 bits. (0, -1) packs to 0xFFFF0000, which selects all the text.
    BOOL SetEditSel(int start, int end) { return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)); }
};
// }====

// {==== [SECTION] bars
class CScrollBar : public CWnd {
public:
    int  GetScrollPos() const { return (int)SendMessage(SBM_GETPOS); }
    int  SetScrollPos(int pos, BOOL redraw = TRUE) { return (int)SendMessage(SBM_SETPOS, (WPARAM)pos, redraw); }
    void GetScrollRange(LPINT min, LPINT max) const { SendMessage(SBM_GETRANGE, (WPARAM)min, (LPARAM)max); }
    void SetScrollRange(int min, int max, BOOL redraw = TRUE)
    {
        // The redraw choice is part of the message itself here, as both parameters are taken up by
        // the range.
        SendMessage(redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, (WPARAM)min, (LPARAM)max);
    }
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE)
    {
        return ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw) != 0 || info->fMask == 0;
    }
    BOOL GetScrollInfo(LPSCROLLINFO info) const { return ::GetScrollInfo(m_hWnd, SB_CTL, info); }
};

// The plain calls carry 16-bit values packed in words, while those ending in 32 carry full
// integers; a range beyond -32768 to 32767 needs the latter for both range and position.
class CSpinButtonCtrl : public CWnd {
public:
    // The message wants the upper bound in the low word. For -5 to 100 it packs 0xFFFB0064.
    void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, (WPARAM)lower, (LPARAM)upper); }
    void GetRange(int& lower, int& upper) const
    {
        DWORD r = (DWORD)SendMessage(UDM_GETRANGE);
        // The cast to short restores the sign lost in the unsigned word: 0xFFFB reads as -5, not
        // 65531.
        lower = (short)HIWORD(r);
        upper = (short)LOWORD(r);
    }
    void GetRange32(int& lower, int& upper) const { SendMessage(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
    // Answers the previous position, sign restored from its low word.
    int  SetPos(int pos) { return (short)LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(pos, 0))); }
    // The caller must split the answer: position -3 without error arrives as 65533, and only
    // (short)LOWORD makes it -3 again.
    int  GetPos() const { return (int)SendMessage(UDM_GETPOS); }   // MAKELONG(pos, error)
    int  SetPos32(int pos) { return (int)SendMessage(UDM_SETPOS32, 0, (LPARAM)pos); }
    int  GetPos32(BOOL* error = nullptr) const { return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)error); }
    // Answers the previous buddy, or NULL if there was none; a NULL argument passes a null handle.
    CWnd* SetBuddy(CWnd* buddy) { return FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)(buddy ? buddy->m_hWnd : nullptr))); }
    CWnd* GetBuddy() const { return FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
};
// }====

// {==== [SECTION] menus
// A menu handle holder. Menus made with CreatePopupMenu are the object's:
// destroyed with it unless detached.
class CMenu {
public:
    CMenu() = default;
    ~CMenu() { DestroyMenu(); }
    // Copying is barred because two holders of one handle would each destroy it.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    BOOL  CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL  CreateMenu() { return Attach(::CreateMenu()); }
    // Takes over ownership of `menu`, whoever made it. A holder that already has a menu refuses
    // and keeps its own, and the caller still owns the one it offered.
    BOOL  Attach(HMENU menu)
    {
        if (m_hMenu || !menu)
            return FALSE;
        m_hMenu = menu;
        return TRUE;
    }
    // The caller becomes the owner. Do this once a menu has been added to another as a popup,
    // since destroying the parent destroys its submenus too.
    HMENU Detach()
    {
        HMENU m = m_hMenu;
        m_hMenu = nullptr;
        return m;
    }
    BOOL  DestroyMenu()
    {
        // The handle is dropped before it is destroyed, so a second call, or the destructor after
        // an explicit call, finds NULL and answers FALSE.
        HMENU m = Detach();
        return m ? ::DestroyMenu(m) : FALSE;
    }
    BOOL  AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::AppendMenuA(m_hMenu, flags, id, text); }
    BOOL  InsertMenu(UINT item, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr)
    {
        return ::InsertMenuA(m_hMenu, item, flags, id, text);
    }
    BOOL  DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(m_hMenu, item, flags); }
    // Answers the item's previous state, or (UINT)-1 when there is no such item. `flags` also says
    // whether `item` is an id (MF_BYCOMMAND, the value 0) or a position (MF_BYPOSITION).
    UINT  EnableMenuItem(UINT item, UINT flags) { return (UINT)::EnableMenuItem(m_hMenu, item, flags); }
    UINT  CheckMenuItem(UINT item, UINT flags) { return (UINT)::CheckMenuItem(m_hMenu, item, flags); }
    // For an item that opens a submenu, the low byte holds the flags and the high byte the
    // submenu's item count, so test single bits rather than the whole value.
    UINT  GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    int   GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // An item that opens a submenu has no command id and answers (UINT)-1.
    UINT  GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
    int   GetMenuString(UINT item, CString& text, UINT flags) const;
    // Runs the menu's modal loop (user.h): with TPM_RETURNCMD the chosen id.
    BOOL  TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr) const
    {
        // `x` and `y` are screen coordinates. With TPM_RETURNCMD a result of 0 means that nothing
        // was chosen, so an item with id 0 could not be told from a cancelled menu.
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
    }
};
// }====
