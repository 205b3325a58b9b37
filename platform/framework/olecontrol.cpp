// olecontrol.cpp - COleControl: window and messages, drawing, size,
// persistence, the stock font, events, the container and ambient
// properties, and the host-facing interfaces.
//
// Every interface method runs under the control's module state and inside
// AfxComCall, so exceptions of the control's code come back as HRESULTs.
// The window procedure is the one other entry from outside; it catches
// everything as well (a message that throws answers 0).
#include "platform/framework/olecontrol.h"
#include "platform/framework/app.h"
#include "platform/framework/olestream.h"
#include "platform/kernel.h"
#include "com/enum_p.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

// {==== helpers
LONG AfxHimetricFromPixels(int pixels) { return (LONG)(((LONGLONG)pixels * 2540 + (pixels < 0 ? -48 : 48)) / 96); }
int  AfxPixelsFromHimetric(LONG himetric)
{
    return (int)(((LONGLONG)himetric * 96 + (himetric < 0 ? -1270 : 1270)) / 2540);
}

namespace {

constexpr LONG kDefaultWidth = 100;    // [pixels] a new control's size
constexpr LONG kDefaultHeight = 50;
const char kDefaultClass[] = "AfxOleControl";

// Controls by window, for the window procedure.
std::unordered_map<HWND, COleControl*>& windows()
{
    static std::unordered_map<HWND, COleControl*> m;
    return m;
}

// The shift state of the stock events: 1 shift, 2 control, 4 alt.
short shift_state()
{
    return (short)((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                   (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}

RECT intersection(const RECT& a, const RECT& b)
{
    RECT r = { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom) };
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

template <class I> void release(I*& p)
{
    if (p) {
        I* q = p;
        p = nullptr;
        q->Release();
    }
}

// Text as task memory (the receiver's), as OLE hands strings out.
LPOLESTR task_string(const CString& s)
{
    BSTR b = s.AllocSysString();
    UINT n = SysStringLen(b);
    LPOLESTR out = (LPOLESTR)CoTaskMemAlloc((n + 1) * sizeof(OLECHAR));
    if (out) {
        std::memcpy(out, b, n * sizeof(OLECHAR));
        out[n] = 0;
    }
    SysFreeString(b);
    if (!out)
        AfxThrowMemoryException();
    return out;
}

// Verbs whose names are task memory: the snapshot's own, and a fresh copy
// for each one handed out.
struct VerbItems {
    typedef OLEVERB Item;
    static HRESULT copy(const OLEVERB& item, OLEVERB* out)
    {
        *out = item;
        try {
            out->lpszVerbName = task_string(CString(item.lpszVerbName));
        } catch (...) {
            out->lpszVerbName = nullptr;
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    static void clear(OLEVERB* out) { CoTaskMemFree(out->lpszVerbName); }
    static void drop(OLEVERB& item) { CoTaskMemFree(item.lpszVerbName); }
};
using EnumVerbs = plat::ListEnum<IEnumOLEVERB, OLEVERB, VerbItems>;
constexpr DWORD kVerbOnContainerMenu = 2;   // OLEVERBATTRIB_ONCONTAINERMENU

}  // namespace

AfxEventArg::AfxEventArg(LPCTSTR text)
{
    m_v.vt = VT_BSTR;
    m_v.bstrVal = CString(text).AllocSysString();
}

AfxEventArg::~AfxEventArg()
{
    if (m_v.vt == VT_BSTR)
        SysFreeString(m_v.bstrVal);
}
// }====

// {==== construction and maps
const AFX_INTERFACEMAP_ENTRY COleControl::interfaceEntries[] = {
    INTERFACE_PART(COleControl, IID_IOleObject, m_xOleObject),
    INTERFACE_PART(COleControl, IID_IOleInPlaceObject, m_xOleInPlaceObject),
    INTERFACE_PART(COleControl, IID_IOleWindow, m_xOleInPlaceObject),
    INTERFACE_PART(COleControl, IID_IOleInPlaceActiveObject, m_xOleInPlaceActiveObject),
    INTERFACE_PART(COleControl, IID_IOleControl, m_xOleControl),
    INTERFACE_PART(COleControl, IID_IViewObject, m_xViewObject),
    INTERFACE_PART(COleControl, IID_IViewObject2, m_xViewObject),
    INTERFACE_PART(COleControl, IID_IViewObjectEx, m_xViewObject),
    INTERFACE_PART(COleControl, IID_IPersist, m_xPersistStreamInit),
    INTERFACE_PART(COleControl, IID_IPersistStreamInit, m_xPersistStreamInit),
    INTERFACE_PART(COleControl, IID_IPersistStream, m_xPersistStreamInit),   // its methods are a prefix
    INTERFACE_PART(COleControl, IID_IPersistStorage, m_xPersistStorage),
    INTERFACE_PART(COleControl, IID_IPersistPropertyBag, m_xPersistPropertyBag),
    INTERFACE_PART(COleControl, IID_IProvideClassInfo, m_xProvideClassInfo),
    INTERFACE_PART(COleControl, IID_IConnectionPointContainer, m_xConnPtContainer),
    INTERFACE_PART(COleControl, IID_ISpecifyPropertyPages, m_xSpecifyPropertyPages),
};
const AFX_INTERFACEMAP COleControl::interfaceMap = { &CCmdTarget::interfaceMap, interfaceEntries,
                                                     std::size(interfaceEntries) };

COleControl::COleControl()
    : m_cxExtent(AfxHimetricFromPixels(kDefaultWidth)), m_cyExtent(AfxHimetricFromPixels(kDefaultHeight)),
      m_pEventConnPt(std::make_unique<PlatformConnectionPoint>(&m_xConnPtContainer, IID_IDispatch))
{
    EnableAutomation();
}

COleControl::~COleControl()
{
    deactivate();
    m_pEventConnPt->unadvise_all();
    m_xNotifyConnPt.unadvise_all();
    m_font.ReleaseFont();
    release(m_pViewAdvise);
    release(m_pAmbientDispatch);
    release(m_pControlSite);
    release(m_pClientSite);
}

void COleControl::InitializeIIDs(const IID* dispatch, const IID* events)
{
    m_iidDispatch = dispatch ? *dispatch : IID_NULL;
    m_iidEvents = events ? *events : IID_NULL;
    if (!m_pEventConnPt->count())   // sinks advised so far keep their point
        m_pEventConnPt = std::make_unique<PlatformConnectionPoint>(&m_xConnPtContainer, events ? *events : IID_IDispatch);
}

IUnknown* COleControl::GetInterface(const IID* iid)
{
    if (!IsEqualIID(m_iidDispatch, IID_NULL) && IsEqualIID(*iid, m_iidDispatch))
        return GetIDispatch(FALSE);
    return CCmdTarget::GetInterface(iid);
}


const IID& COleControl::GetDispatchIID() const
{
    return IsEqualIID(m_iidDispatch, IID_NULL) ? CCmdTarget::GetDispatchIID() : m_iidDispatch;
}
// }====

// {==== window
LRESULT CALLBACK afx_control_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto it = windows().find(wnd);
    if (it == windows().end())
        return DefWindowProcA(wnd, msg, wp, lp);
    COleControl* c = it->second;
    AFX_MANAGE_STATE(c->m_pModuleState);
    // The control lives until its message is done: a handler of an event
    // fired meanwhile may let go of the host's last reference, and the
    // class's procedure still works on the control's state after that.
    // A control already being destroyed (no references left) is not held.
    bool held = c->m_dwRef > 0;
    if (held)
        c->InternalAddRef();
    LRESULT r = 0;
    try {
        if (!c->OnWndMsg(msg, wp, lp, &r))
            r = c->DefWindowProc(msg, wp, lp);
    } catch (...) {
        r = 0;   // nothing crosses into the window system
    }
    if (msg == WM_DESTROY) {
        windows().erase(wnd);
        c->m_hWnd = nullptr;
    }
    if (held)
        c->InternalRelease();
    return r;
}

BOOL COleControl::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass) {
        static const bool registered = [] {
            WNDCLASSA wc = {};
            wc.style = CS_GLOBALCLASS;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = kDefaultClass;
            return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        }();
        if (!registered)
            return FALSE;
        cs.lpszClass = kDefaultClass;
    }
    return TRUE;
}

int COleControl::OnCreate(LPCREATESTRUCTA) { return 0; }

BOOL COleControl::CreateControlWindow(HWND parent, const RECT& pos, const RECT* clip)
{
    if (m_hWnd) {
        place_window(pos, clip);
        return TRUE;
    }
    RECT r = clip ? intersection(pos, *clip) : pos;
    CREATESTRUCTA cs = {};
    cs.hInstance = AfxGetInstanceHandle();
    cs.hwndParent = parent;
    cs.style = WS_CHILD | WS_CLIPSIBLINGS;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.right - r.left;
    cs.cy = r.bottom - r.top;
    if (!PreCreateWindow(cs))
        return FALSE;
    HWND wnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style & ~WS_VISIBLE, cs.x, cs.y,
                               cs.cx, cs.cy, parent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!wnd)
        return FALSE;
    m_hWnd = wnd;
    m_ptOffset = { pos.left - r.left, pos.top - r.top };
    windows()[wnd] = this;
    m_pfnSuper = (WNDPROC)SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)&afx_control_window_proc);
    if (OnCreate(&cs) == -1) {
        DestroyControlWindow();
        return FALSE;
    }
    return TRUE;
}

void COleControl::DestroyControlWindow()
{
    if (m_hWnd) {
        HWND wnd = m_hWnd;
        DestroyWindow(wnd);
        windows().erase(wnd);
        m_hWnd = nullptr;
    }
}

void COleControl::fit_window_to_extent()
{
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, AfxPixelsFromHimetric(m_cxExtent), AfxPixelsFromHimetric(m_cyExtent),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void COleControl::place_window(const RECT& pos, const RECT* clip)
{
    RECT r = clip ? intersection(pos, *clip) : pos;
    m_ptOffset = { pos.left - r.left, pos.top - r.top };
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT COleControl::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    return m_pfnSuper ? CallWindowProcA(m_pfnSuper, m_hWnd, msg, wp, lp) : DefWindowProcA(m_hWnd, msg, wp, lp);
}

BOOL COleControl::PreTranslateMessage(MSG*) { return FALSE; }

BOOL COleControl::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (AfxDispatchMessageMap(this, GetMessageMap(), msg, wp, lp, result))
        return TRUE;
    if (msg == WM_PAINT) {
        OnPaint();
        *result = 0;
        return TRUE;
    }
    return handle_stock_message(msg, wp, lp, result);
}

// The stock mouse and keyboard events, fired before the window class
// sees the message; a key a handler sets to 0 is not passed on.
BOOL COleControl::handle_stock_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    struct Button { UINT down, up, dblclk; short bit; };
    static const Button kButtons[] = {
        { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 1 },
        { WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 2 },
        { WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 4 },
    };
    LONG x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    for (const Button& b : kButtons) {
        if (msg == b.down || msg == b.dblclk) {
            bool was_down = (m_iButtonState & b.bit) != 0;
            m_iButtonState |= b.bit;
            if (msg == b.dblclk && b.bit == 1)
                FireDblClick();
            else if (!was_down)
                FireMouseDown(b.bit, shift_state(), x, y);
        } else if (msg == b.up) {
            bool was_down = (m_iButtonState & b.bit) != 0;
            m_iButtonState &= (short)~b.bit;
            FireMouseUp(b.bit, shift_state(), x, y);
            if (was_down && b.bit == 1)
                FireClick();
        } else {
            continue;
        }
        *result = DefWindowProc(msg, wp, lp);
        return TRUE;
    }
    if (msg == WM_MOUSEMOVE) {
        FireMouseMove(m_iButtonState, shift_state(), x, y);
        *result = DefWindowProc(msg, wp, lp);
        return TRUE;
    }
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYUP || msg == WM_CHAR) {
        short key = (short)wp;
        if (msg == WM_CHAR)
            FireKeyPress(&key);
        else if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN)
            FireKeyDown(&key, shift_state());
        else
            FireKeyUp(&key, shift_state());
        *result = key ? DefWindowProc(msg, (WPARAM)(USHORT)key, lp) : 0;
        return TRUE;
    }
    return FALSE;
}
// }====

// {==== drawing and size
void COleControl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (dc)
        DrawContent(dc);
    EndPaint(m_hWnd, &ps);
}

void COleControl::DrawContent(HDC dc)
{
    RECT rc = { 0, 0, 0, 0 };
    GetClientRect(m_hWnd, &rc);
    OnDraw(dc, rc, rc);
}

void COleControl::OnDraw(HDC, const RECT&, const RECT&) {}
void COleControl::OnDrawMetafile(HDC dc, const RECT& bounds) { OnDraw(dc, bounds, bounds); }
BOOL COleControl::OnGetColorSet(DVTARGETDEVICE*, HDC, LOGPALETTE**) { return FALSE; }

void COleControl::InvalidateControl(LPCRECT rect, BOOL erase)
{
    if (m_hWnd)
        InvalidateRect(m_hWnd, rect, erase);
}

void COleControl::GetControlSize(int* cx, int* cy)
{
    *cx = AfxPixelsFromHimetric(m_cxExtent);
    *cy = AfxPixelsFromHimetric(m_cyExtent);
}

BOOL COleControl::SetControlSize(int cx, int cy)
{
    SIZEL size = { AfxHimetricFromPixels(cx), AfxHimetricFromPixels(cy) };
    if (!OnSetExtent(&size))
        return FALSE;
    if (m_hWnd) {
        fit_window_to_extent();
        if (m_pInPlaceSite) {
            RECT r;
            GetWindowRect(m_hWnd, &r);
            HWND parent = GetParent(m_hWnd);
            POINT tl = { r.left, r.top };
            if (parent)
                ScreenToClient(parent, &tl);
            RECT pos = { tl.x + m_ptOffset.x, tl.y + m_ptOffset.y, tl.x + m_ptOffset.x + cx, tl.y + m_ptOffset.y + cy };
            m_pInPlaceSite->OnPosRectChange(&pos);
        }
    }
    return TRUE;
}

BOOL COleControl::OnSetExtent(LPSIZEL size)
{
    if (!size || size->cx < 0 || size->cy < 0)
        return FALSE;
    m_cxExtent = size->cx;
    m_cyExtent = size->cy;
    return TRUE;
}

void COleControl::SetModifiedFlag(BOOL modified) { m_bModified = modified; }
// }====

// {==== persistence
void COleControl::DoPropExchange(CPropExchange* px)
{
    ExchangeVersion(px, 0x00010000);
    ExchangeExtent(px);
    ExchangeStockProps(px);
}

void COleControl::OnResetState()
{
    CResetPropExchange px;
    DoPropExchange(&px);
}

void COleControl::Serialize(CArchive& ar)
{
    CArchivePropExchange px(ar);
    DoPropExchange(&px);
}

BOOL COleControl::ExchangeVersion(CPropExchange* px, DWORD version_default, BOOL convert)
{
    DWORD v = m_dwVersionLoaded;
    BOOL ok = px->ExchangeVersion(v, version_default, convert);
    if (px->IsLoading())
        m_dwVersionLoaded = v;
    return ok;
}

BOOL COleControl::ExchangeExtent(CPropExchange* px)
{
    LONG cx = m_cxExtent, cy = m_cyExtent;
    BOOL ok = PX_Long(px, "_ExtentX", cx, m_cxExtent);
    ok = PX_Long(px, "_ExtentY", cy, m_cyExtent) && ok;
    // A stored extent that is no size is ignored: the control keeps its own.
    if (px->IsLoading() && (cx != m_cxExtent || cy != m_cyExtent) && cx > 0 && cy > 0) {
        SIZEL size = { cx, cy };
        if (OnSetExtent(&size))
            fit_window_to_extent();
    }
    return ok;
}

void COleControl::ExchangeStockProps(CPropExchange* px)
{
    // The stock properties a "_StockProps" value may name, in its bit
    // order. Only the font is one of this framework's; the others are
    // read past, so that data naming them stays aligned.
    struct Stock { LONG bit; const char* name; VARTYPE vt; };
    static const Stock kStock[] = {
        { STOCKPROP_BACKCOLOR,   "BackColor",   VT_UI4 },
        { STOCKPROP_CAPTION,     "Caption",     VT_BSTR },
        { STOCKPROP_FONT,        "Font",        VT_EMPTY },
        { STOCKPROP_FORECOLOR,   "ForeColor",   VT_UI4 },
        { STOCKPROP_TEXT,        "Text",        VT_BSTR },
        { STOCKPROP_BORDERSTYLE, "BorderStyle", VT_I2 },
        { STOCKPROP_ENABLED,     "Enabled",     VT_BOOL },
        { STOCKPROP_APPEARANCE,  "Appearance",  VT_I2 },
    };
    LONG uses = m_font.m_pFont ? STOCKPROP_FONT : 0;
    LONG bits = px->IsLoading() ? 0 : uses;
    PX_Long(px, "_StockProps", bits, uses);
    IFontDisp* ambient = AmbientFont();
    try {
        for (const Stock& s : kStock) {
            if (!(bits & s.bit))
                continue;
            if (s.bit == STOCKPROP_FONT) {
                PX_Font(px, s.name, m_font, nullptr, ambient);
                continue;
            }
            CString text;
            DWORD word = 0;
            short value16 = 0;
            BOOL flag = TRUE;
            void* scratch = s.vt == VT_BSTR ? (void*)&text : s.vt == VT_UI4 ? (void*)&word
                          : s.vt == VT_I2 ? (void*)&value16 : (void*)&flag;
            px->ExchangeProp(s.name, s.vt, scratch, nullptr);
        }
    } catch (...) {
        if (ambient)
            ambient->Release();
        throw;
    }
    if (ambient)
        ambient->Release();
}

void COleControl::LoadGuarded(const std::function<void()>& load)
{
    try {
        load();
    } catch (...) {
        try {
            OnResetState();   // no half-loaded control
        } catch (...) {
        }
        throw;
    }
}

void COleControl::load_from_stream(IStream* stream)
{
    if (!stream)
        AfxThrowOleException(E_POINTER);
    LoadGuarded([&] {
        COleStreamFile file(stream);
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    });
    m_bModified = FALSE;
}

void COleControl::save_to_stream(IStream* stream, BOOL clear_dirty)
{
    if (!stream)
        AfxThrowOleException(E_POINTER);
    COleStreamFile file(stream);
    CArchive ar(&file, CArchive::store);
    try {
        Serialize(ar);
        ar.Close();
    } catch (...) {
        ar.Abort();   // nothing more of a failed save reaches the stream
        throw;
    }
    if (clear_dirty)
        m_bModified = FALSE;
}
// }====

// {==== stock font
CFontHolder& COleControl::InternalGetFont()
{
    if (!m_font.m_pFont) {
        IFontDisp* ambient = AmbientFont();
        try {
            m_font.InitializeFont(nullptr, ambient);
        } catch (...) {
            if (ambient)
                ambient->Release();
            throw;
        }
        if (ambient)
            ambient->Release();
    }
    return m_font;
}

IDispatch* COleControl::GetFont() { return InternalGetFont().GetFontDispatch(); }

void COleControl::SetFont(IDispatch* font)
{
    if (font) {
        if (!m_font.CopyFont(font))
            AfxThrowOleException(E_INVALIDARG);
    } else {
        IFontDisp* ambient = AmbientFont();
        try {
            m_font.InitializeFont(nullptr, ambient);
        } catch (...) {
            if (ambient)
                ambient->Release();
            throw;
        }
        if (ambient)
            ambient->Release();
    }
    OnFontChanged();
    SetModifiedFlag();
    BoundPropertyChanged(DISPID_FONT);
}

void COleControl::OnFontChanged() { InvalidateControl(); }

HRESULT COleControl::XFontNotification::OnChanged(DISPID)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        m_pThis->OnFontChanged();
        m_pThis->SetModifiedFlag();
        return S_OK;
    });
}

HRESULT COleControl::XFontNotification::OnRequestEdit(DISPID) { return S_OK; }

HRESULT COleControl::XFontNotification::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyNotifySink)) {
        *ppv = static_cast<IPropertyNotifySink*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}
// }====

// {==== events
void COleControl::fire_held(DISPID dispid, const AfxEventArg* args, size_t count)
{
    if (m_nFreezeEvents > 0)
        return;
    std::vector<VARIANT> reversed(count);
    for (size_t i = 0; i < count; i++)
        reversed[count - 1 - i] = args[i].value();
    DISPPARAMS params = { count ? reversed.data() : nullptr, nullptr, (UINT)count, 0 };
    m_pEventConnPt->for_each_sink([&](IUnknown* sink) {
        // A sink of the event interface is a dispatch interface too.
        static_cast<IDispatch*>(sink)->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                              nullptr, nullptr, nullptr);
    });
}

void COleControl::FireClick() { FireEvent(DISPID_CLICK); }
void COleControl::FireDblClick() { FireEvent(DISPID_DBLCLICK); }
void COleControl::FireKeyDown(short* key, short shift) { FireEvent(DISPID_KEYDOWN, key, shift); }
void COleControl::FireKeyUp(short* key, short shift) { FireEvent(DISPID_KEYUP, key, shift); }
void COleControl::FireKeyPress(short* key) { FireEvent(DISPID_KEYPRESS, key); }
void COleControl::FireMouseDown(short button, short shift, LONG x, LONG y) { FireEvent(DISPID_MOUSEDOWN, button, shift, x, y); }
void COleControl::FireMouseMove(short button, short shift, LONG x, LONG y) { FireEvent(DISPID_MOUSEMOVE, button, shift, x, y); }
void COleControl::FireMouseUp(short button, short shift, LONG x, LONG y) { FireEvent(DISPID_MOUSEUP, button, shift, x, y); }

void COleControl::FireError(SCODE sc, LPCTSTR description, UINT help_id)
{
    CString source = AfxGetAppName();
    CWinApp* app = AfxGetApp();
    CString help_file = app && app->m_pszHelpFilePath ? app->m_pszHelpFilePath : "";
    BSTR text = CString(description).AllocSysString();
    VARIANT_BOOL cancel = VARIANT_FALSE;
    try {
        FireEvent(DISPID_ERROREVENT, (short)HRESULT_CODE(sc), &text, (LONG)sc, (LPCTSTR)source,
                  (LPCTSTR)help_file, (LONG)help_id, AfxBoolRef{ &cancel });
        if (!cancel)
            MessageBoxA(m_hWnd, AfxStringFromBSTR(text), source, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        SysFreeString(text);
        throw;
    }
    SysFreeString(text);   // a handler may have replaced it
}

void COleControl::BoundPropertyChanged(DISPID dispid)
{
    m_xNotifyConnPt.for_each_sink([&](IUnknown* sink) { static_cast<IPropertyNotifySink*>(sink)->OnChanged(dispid); });
}

BOOL COleControl::BoundPropertyRequestEdit(DISPID dispid)
{
    BOOL ok = TRUE;
    m_xNotifyConnPt.for_each_sink([&](IUnknown* sink) {
        if (static_cast<IPropertyNotifySink*>(sink)->OnRequestEdit(dispid) == S_FALSE)
            ok = FALSE;
    });
    return ok;
}

void COleControl::ThrowError(SCODE sc, UINT description_id, UINT help_id)
{
    CString text;
    text.LoadString(description_id);
    ThrowError(sc, text.Left(255), help_id == (UINT)-1 ? description_id : help_id);
}

void COleControl::ThrowError(SCODE sc, LPCTSTR description, UINT help_context)
{
    COleDispatchException e(description, help_context, 0);
    e.m_scError = sc;
    throw e;
}
// }====

// {==== container and ambient properties
BOOL COleControl::GetAmbientProperty(DISPID dispid, VARTYPE vt, void* value)
{
    if (!m_pAmbientDispatch)
        return FALSE;
    VARIANT r;
    VariantInit(&r);
    DISPPARAMS none = { nullptr, nullptr, 0, 0 };
    if (FAILED(m_pAmbientDispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &r,
                                          nullptr, nullptr))) {
        VariantClear(&r);
        return FALSE;
    }
    if (vt == VT_UI4 && r.vt == VT_UI4) {
        *(DWORD*)value = r.ulVal;
        return TRUE;
    }
    if (FAILED(VariantChangeType(&r, &r, 0, vt == VT_UI4 ? (VARTYPE)VT_I4 : vt))) {
        VariantClear(&r);
        return FALSE;
    }
    BOOL ok = TRUE;
    switch (vt) {
    case VT_BOOL:     *(BOOL*)value = r.boolVal != 0; break;
    case VT_I4:       *(LONG*)value = r.lVal; break;
    case VT_UI4:      *(DWORD*)value = (DWORD)r.lVal; break;
    case VT_BSTR:     *(CString*)value = AfxStringFromBSTR(r.bstrVal); break;
    case VT_DISPATCH:
        *(IDispatch**)value = r.pdispVal;   // the reference passes to the caller
        r.vt = VT_EMPTY;
        break;
    default:          ok = FALSE;
    }
    VariantClear(&r);
    return ok;
}

BOOL COleControl::AmbientUserMode()
{
    BOOL v = TRUE;
    return GetAmbientProperty(DISPID_AMBIENT_USERMODE, VT_BOOL, &v) ? v : TRUE;
}

LCID COleControl::AmbientLocaleID()
{
    LONG v = 0;
    return GetAmbientProperty(DISPID_AMBIENT_LOCALEID, VT_I4, &v) ? (LCID)v : GetUserDefaultLCID();
}

IFontDisp* COleControl::AmbientFont()
{
    IDispatch* d = nullptr;
    if (!GetAmbientProperty(DISPID_AMBIENT_FONT, VT_DISPATCH, &d) || !d)
        return nullptr;
    IFontDisp* font = nullptr;
    if (FAILED(d->QueryInterface(IID_IFontDisp, (void**)&font)))
        font = nullptr;
    d->Release();
    return font;
}

OLE_COLOR COleControl::AmbientBackColor()
{
    DWORD v = 0;
    return GetAmbientProperty(DISPID_AMBIENT_BACKCOLOR, VT_UI4, &v) ? v : 0x80000000u | COLOR_WINDOW;
}

OLE_COLOR COleControl::AmbientForeColor()
{
    DWORD v = 0;
    return GetAmbientProperty(DISPID_AMBIENT_FORECOLOR, VT_UI4, &v) ? v : 0x80000000u | COLOR_WINDOWTEXT;
}

CString COleControl::AmbientDisplayName()
{
    CString v;
    GetAmbientProperty(DISPID_AMBIENT_DISPLAYNAME, VT_BSTR, &v);
    return v;
}

BOOL COleControl::AmbientUIDead()
{
    BOOL v = FALSE;
    return GetAmbientProperty(DISPID_AMBIENT_UIDEAD, VT_BOOL, &v) && v;
}

BOOL COleControl::AmbientShowHatching()
{
    BOOL v = TRUE;
    return GetAmbientProperty(DISPID_AMBIENT_SHOWHATCHING, VT_BOOL, &v) ? v : TRUE;
}

BOOL COleControl::AmbientShowGrabHandles()
{
    BOOL v = TRUE;
    return GetAmbientProperty(DISPID_AMBIENT_SHOWGRABHANDLES, VT_BOOL, &v) ? v : TRUE;
}

void COleControl::OnAmbientPropertyChange(DISPID) {}

void COleControl::PreModalDialog(HWND)
{
    if (m_nModalDepth++ == 0 && m_pInPlaceFrame)
        m_pInPlaceFrame->EnableModeless(FALSE);
}

void COleControl::PostModalDialog(HWND)
{
    if (m_nModalDepth > 0 && --m_nModalDepth == 0 && m_pInPlaceFrame)
        m_pInPlaceFrame->EnableModeless(TRUE);
}

BOOL COleControl::OnProperties(LPMSG, HWND parent, LPCRECT)
{
    // the container's own frame, else the platform's over the control's pages
    if (m_pControlSite && SUCCEEDED(m_pControlSite->ShowPropertyFrame()))
        return TRUE;
    ULONG count = 0;
    const CLSID* pages = GetPropPageIDs(count);
    if (!pages || count == 0)
        return FALSE;
    CString caption;
    if (UINT id = GetUserTypeNameID())
        caption.LoadString(id);
    BSTR caption_text = caption.AllocSysString();
    IUnknown* object = GetIDispatch(FALSE);
    HWND owner = parent && IsWindow(parent) ? parent : (m_hWnd ? ::GetParent(m_hWnd) : nullptr);
    PreModalDialog(owner);
    HRESULT hr = OleCreatePropertyFrame(owner, 0, 0, caption_text, 1, &object, count, pages, AmbientLocaleID(), 0,
                                        nullptr);
    PostModalDialog(owner);
    SysFreeString(caption_text);
    return SUCCEEDED(hr);
}

const CLSID* COleControl::GetPropPageIDs(ULONG& count)
{
    count = 0;
    return nullptr;
}

HRESULT COleControl::GetClassTypeInfo(ITypeInfo** out)
{
    *out = nullptr;
    BSTR path = m_pModuleState->m_strModulePath.AllocSysString();
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLib(path, &lib);
    SysFreeString(path);
    if (FAILED(hr))
        return hr;
    CLSID clsid;
    GetClassID(&clsid);
    hr = lib->GetTypeInfoOfGuid(clsid, out);
    lib->Release();
    return hr;
}
// }====

// {==== in-place activation
HRESULT COleControl::activate(LONG verb, HWND parent, LPCRECT pos)
{
    if (!m_bInPlaceActive) {
        IOleInPlaceSite* site = nullptr;
        if (m_pClientSite && FAILED(m_pClientSite->QueryInterface(IID_IOleInPlaceSite, (void**)&site)))
            site = nullptr;
        RECT p = pos ? *pos : RECT{ 0, 0, 0, 0 };
        RECT clip = p;
        if (site) {
            if (site->CanInPlaceActivate() != S_OK) {
                site->Release();
                return E_FAIL;
            }
            site->OnInPlaceActivate();
            HWND w = nullptr;
            if (SUCCEEDED(site->GetWindow(&w)) && w)
                parent = w;
            OLEINPLACEFRAMEINFO info = {};
            info.cb = sizeof info;
            if (FAILED(site->GetWindowContext(&m_pInPlaceFrame, &m_pInPlaceDoc, &p, &clip, &info))) {
                m_pInPlaceFrame = nullptr;
                m_pInPlaceDoc = nullptr;
                clip = p;
            }
            m_pInPlaceSite = site;
        } else if (!parent || !pos) {
            return E_INVALIDARG;
        }
        m_bInPlaceActive = true;
        if (!CreateControlWindow(parent, p, &clip)) {
            deactivate();
            return E_FAIL;
        }
    }
    if ((verb == OLEIVERB_UIACTIVATE || verb == OLEIVERB_PRIMARY) && !m_bUIActive) {
        m_bUIActive = true;
        if (m_pInPlaceSite)
            m_pInPlaceSite->OnUIActivate();
        if (m_pInPlaceFrame)
            m_pInPlaceFrame->SetActiveObject(&m_xOleInPlaceActiveObject, nullptr);
        if (m_pInPlaceDoc)
            m_pInPlaceDoc->SetActiveObject(&m_xOleInPlaceActiveObject, nullptr);
    }
    if (m_hWnd)
        ShowWindow(m_hWnd, SW_SHOW);
    return S_OK;
}

void COleControl::ui_deactivate()
{
    if (!m_bUIActive)
        return;
    m_bUIActive = false;
    if (m_pInPlaceFrame)
        m_pInPlaceFrame->SetActiveObject(nullptr, nullptr);
    if (m_pInPlaceDoc)
        m_pInPlaceDoc->SetActiveObject(nullptr, nullptr);
    if (m_pInPlaceSite)
        m_pInPlaceSite->OnUIDeactivate(FALSE);
}

void COleControl::deactivate()
{
    ui_deactivate();
    DestroyControlWindow();
    if (m_bInPlaceActive) {
        m_bInPlaceActive = false;
        if (m_pInPlaceSite)
            m_pInPlaceSite->OnInPlaceDeactivate();
    }
    release(m_pInPlaceDoc);
    release(m_pInPlaceFrame);
    release(m_pInPlaceSite);
}
// }====

// {==== IOleObject
// An interface method's body, under the module state and AfxComCall.
#define CONTROL_CALL(...)                       \
    AFX_MANAGE_STATE(m_pThis->m_pModuleState); \
    return AfxComCall([&]() -> HRESULT __VA_ARGS__)

HRESULT COleControl::XOleObject::SetClientSite(IOleClientSite* site)
{
    CONTROL_CALL({
        COleControl* c = m_pThis;
        release(c->m_pAmbientDispatch);
        release(c->m_pControlSite);
        release(c->m_pClientSite);
        if (site) {
            site->AddRef();
            c->m_pClientSite = site;
            if (FAILED(site->QueryInterface(IID_IOleControlSite, (void**)&c->m_pControlSite)))
                c->m_pControlSite = nullptr;
            if (FAILED(site->QueryInterface(IID_IDispatch, (void**)&c->m_pAmbientDispatch)))
                c->m_pAmbientDispatch = nullptr;
        }
        c->OnSetClientSite();
        return S_OK;
    });
}

HRESULT COleControl::XOleObject::GetClientSite(IOleClientSite** out)
{
    if (!out)
        return E_POINTER;
    *out = m_pThis->m_pClientSite;
    if (*out)
        (*out)->AddRef();
    return S_OK;
}

HRESULT COleControl::XOleObject::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

HRESULT COleControl::XOleObject::Close(DWORD save_option)
{
    CONTROL_CALL({
        COleControl* c = m_pThis;
        if (save_option == OLECLOSE_SAVEIFDIRTY && c->m_bModified && c->m_pClientSite)
            c->m_pClientSite->SaveObject();
        c->deactivate();
        return S_OK;
    });
}

HRESULT COleControl::XOleObject::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

HRESULT COleControl::XOleObject::GetMoniker(DWORD, DWORD, IMoniker** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT COleControl::XOleObject::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

HRESULT COleControl::XOleObject::GetClipboardData(DWORD, IDataObject** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT COleControl::XOleObject::DoVerb(LONG verb, LPMSG msg, IOleClientSite*, LONG, HWND parent, LPCRECT pos)
{
    CONTROL_CALL({
        COleControl* c = m_pThis;
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            return c->activate(verb, parent, pos);
        case OLEIVERB_HIDE:
            if (c->m_hWnd)
                ShowWindow(c->m_hWnd, SW_HIDE);
            return S_OK;
        case OLEIVERB_PROPERTIES:
            return c->OnProperties(msg, parent, pos) ? S_OK : E_FAIL;
        default:
            return E_NOTIMPL;
        }
    });
}

HRESULT COleControl::XOleObject::EnumVerbs(IEnumOLEVERB** out)
{
    static const char16_t kName[] = u"&Properties...";
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return AfxComCall([&] {
        std::vector<OLEVERB> verbs(1);
        verbs[0] = OLEVERB{ OLEIVERB_PROPERTIES, task_string(CString(kName)), 0, kVerbOnContainerMenu };
        return EnumVerbs::make(IID_IEnumOLEVERB, std::move(verbs), out);
    });
}

HRESULT COleControl::XOleObject::Update() { return S_OK; }
HRESULT COleControl::XOleObject::IsUpToDate() { return S_OK; }

HRESULT COleControl::XOleObject::GetUserClassID(CLSID* clsid) { return m_pThis->m_xPersistStreamInit.GetClassID(clsid); }

HRESULT COleControl::XOleObject::GetUserType(DWORD, LPOLESTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    CONTROL_CALL({
        CString text;
        UINT id = m_pThis->GetUserTypeNameID();
        if (!id || !text.LoadString(id))
            return E_FAIL;
        *name = task_string(text);
        return S_OK;
    });
}

HRESULT COleControl::XOleObject::SetExtent(DWORD aspect, SIZEL* size)
{
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    CONTROL_CALL({
        if (!m_pThis->OnSetExtent(size))
            return E_FAIL;
        m_pThis->fit_window_to_extent();
        return S_OK;
    });
}

HRESULT COleControl::XOleObject::GetExtent(DWORD aspect, SIZEL* size)
{
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    *size = { m_pThis->m_cxExtent, m_pThis->m_cyExtent };
    return S_OK;
}

HRESULT COleControl::XOleObject::Advise(IAdviseSink*, DWORD* cookie)
{
    if (cookie)
        *cookie = 0;
    return E_NOTIMPL;
}

HRESULT COleControl::XOleObject::Unadvise(DWORD) { return E_NOTIMPL; }

HRESULT COleControl::XOleObject::EnumAdvise(IEnumSTATDATA** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT COleControl::XOleObject::GetMiscStatus(DWORD, DWORD* status)
{
    if (!status)
        return E_POINTER;
    CONTROL_CALL({
        *status = m_pThis->GetMiscStatus();
        return S_OK;
    });
}

HRESULT COleControl::XOleObject::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }
// }====

// {==== IOleInPlaceObject, IOleInPlaceActiveObject, IOleControl
HRESULT COleControl::XOleInPlaceObject::GetWindow(HWND* wnd)
{
    if (!wnd)
        return E_POINTER;
    *wnd = m_pThis->m_hWnd;
    return *wnd ? S_OK : E_FAIL;
}

HRESULT COleControl::XOleInPlaceObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT COleControl::XOleInPlaceObject::InPlaceDeactivate()
{
    CONTROL_CALL({
        m_pThis->deactivate();
        return S_OK;
    });
}

HRESULT COleControl::XOleInPlaceObject::UIDeactivate()
{
    CONTROL_CALL({
        m_pThis->ui_deactivate();
        return S_OK;
    });
}

HRESULT COleControl::XOleInPlaceObject::SetObjectRects(LPCRECT pos, LPCRECT clip)
{
    if (!pos)
        return E_POINTER;
    CONTROL_CALL({
        COleControl* c = m_pThis;
        SIZEL size = { AfxHimetricFromPixels(pos->right - pos->left), AfxHimetricFromPixels(pos->bottom - pos->top) };
        if (AfxPixelsFromHimetric(c->m_cxExtent) != pos->right - pos->left ||
            AfxPixelsFromHimetric(c->m_cyExtent) != pos->bottom - pos->top)
            c->OnSetExtent(&size);
        c->place_window(*pos, clip);
        return S_OK;
    });
}

HRESULT COleControl::XOleInPlaceObject::ReactivateAndUndo() { return E_NOTIMPL; }

HRESULT COleControl::XOleInPlaceActiveObject::GetWindow(HWND* wnd) { return m_pThis->m_xOleInPlaceObject.GetWindow(wnd); }

HRESULT COleControl::XOleInPlaceActiveObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT COleControl::XOleInPlaceActiveObject::TranslateAccelerator(LPMSG msg)
{
    if (!msg)
        return E_POINTER;
    CONTROL_CALL({ return m_pThis->PreTranslateMessage(msg) ? S_OK : S_FALSE; });
}

HRESULT COleControl::XOleInPlaceActiveObject::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT COleControl::XOleInPlaceActiveObject::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT COleControl::XOleInPlaceActiveObject::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
HRESULT COleControl::XOleInPlaceActiveObject::EnableModeless(BOOL) { return S_OK; }

HRESULT COleControl::XOleControl::GetControlInfo(CONTROLINFO* info)
{
    if (!info)
        return E_POINTER;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

HRESULT COleControl::XOleControl::OnMnemonic(MSG*) { return E_NOTIMPL; }

HRESULT COleControl::XOleControl::OnAmbientPropertyChange(DISPID id)
{
    CONTROL_CALL({
        m_pThis->OnAmbientPropertyChange(id);
        return S_OK;
    });
}

HRESULT COleControl::XOleControl::FreezeEvents(BOOL freeze)
{
    int& n = m_pThis->m_nFreezeEvents;
    n = freeze ? n + 1 : std::max(n - 1, 0);
    return S_OK;
}
// }====

// {==== IViewObjectEx
HRESULT COleControl::XViewObject::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC draw, LPCRECTL bounds,
                                       LPCRECTL, PFN_DRAW_CONTINUE, ULONG_PTR)
{
    if (!draw || !bounds)
        return E_INVALIDARG;
    if (aspect != DVASPECT_CONTENT && aspect != DVASPECT_DOCPRINT)
        return E_INVALIDARG;
    CONTROL_CALL({
        RECT rc = { bounds->left, bounds->top, bounds->right, bounds->bottom };
        int saved = SaveDC(draw);   // the host's context comes back as it was
        try {
            if (GetDeviceCaps(draw, TECHNOLOGY) == DT_METAFILE)
                m_pThis->OnDrawMetafile(draw, rc);
            else
                m_pThis->OnDraw(draw, rc, rc);
        } catch (...) {
            RestoreDC(draw, saved);
            throw;
        }
        RestoreDC(draw, saved);
        return S_OK;
    });
}

HRESULT COleControl::XViewObject::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE* target, HDC target_info,
                                              LOGPALETTE** colors)
{
    if (!colors)
        return E_POINTER;
    *colors = nullptr;
    CONTROL_CALL({ return m_pThis->OnGetColorSet(target, target_info, colors) ? S_OK : S_FALSE; });
}

HRESULT COleControl::XViewObject::Freeze(DWORD, LONG, void*, DWORD* cookie)
{
    static DWORD next = 0;
    if (cookie)
        *cookie = ++next;
    return S_OK;
}

HRESULT COleControl::XViewObject::Unfreeze(DWORD) { return S_OK; }

HRESULT COleControl::XViewObject::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink)
{
    COleControl* c = m_pThis;
    // Every interface begins with IUnknown, so the sink is held as one.
    IUnknown* held = reinterpret_cast<IUnknown*>(sink);
    if (held)
        held->AddRef();
    release(c->m_pViewAdvise);
    c->m_pViewAdvise = held;
    c->m_dwViewAdviseAspects = aspects;
    c->m_dwViewAdviseFlags = flags;
    return S_OK;
}

HRESULT COleControl::XViewObject::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    COleControl* c = m_pThis;
    if (aspects)
        *aspects = c->m_dwViewAdviseAspects;
    if (flags)
        *flags = c->m_dwViewAdviseFlags;
    if (sink) {
        *sink = reinterpret_cast<IAdviseSink*>(c->m_pViewAdvise);
        if (c->m_pViewAdvise)
            c->m_pViewAdvise->AddRef();
    }
    return S_OK;
}

HRESULT COleControl::XViewObject::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size)
{
    return m_pThis->m_xOleObject.GetExtent(aspect, size);
}

HRESULT COleControl::XViewObject::GetRect(DWORD aspect, LPRECTL rect)
{
    if (!rect)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    *rect = { 0, 0, m_pThis->m_cxExtent, m_pThis->m_cyExtent };
    return S_OK;
}

HRESULT COleControl::XViewObject::GetViewStatus(DWORD* status)
{
    if (!status)
        return E_POINTER;
    *status = VIEWSTATUS_OPAQUE;
    return S_OK;
}

HRESULT COleControl::XViewObject::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT at, LONG, DWORD* result)
{
    if (!bounds || !result)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    *result = inside(*bounds, at) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return S_OK;
}

HRESULT COleControl::XViewObject::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG, DWORD* result)
{
    if (!bounds || !rect || !result)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    RECT r = intersection(*bounds, *rect);
    *result = r.right > r.left && r.bottom > r.top ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return S_OK;
}

HRESULT COleControl::XViewObject::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL)
{
    return E_NOTIMPL;
}
// }====

// {==== persistence interfaces
HRESULT COleControl::XPersistStreamInit::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    CONTROL_CALL({
        m_pThis->GetClassID(clsid);
        return S_OK;
    });
}

HRESULT COleControl::XPersistStreamInit::IsDirty() { return m_pThis->m_bModified ? S_OK : S_FALSE; }

HRESULT COleControl::XPersistStreamInit::Load(IStream* stream)
{
    CONTROL_CALL({
        m_pThis->load_from_stream(stream);
        return S_OK;
    });
}

HRESULT COleControl::XPersistStreamInit::Save(IStream* stream, BOOL clear_dirty)
{
    CONTROL_CALL({
        m_pThis->save_to_stream(stream, clear_dirty);
        return S_OK;
    });
}

HRESULT COleControl::XPersistStreamInit::GetSizeMax(ULARGE_INTEGER* size)
{
    if (size)
        size->QuadPart = 0;
    return E_NOTIMPL;
}

HRESULT COleControl::XPersistStreamInit::InitNew()
{
    CONTROL_CALL({
        m_pThis->OnResetState();
        m_pThis->m_bModified = FALSE;
        return S_OK;
    });
}

namespace {
const char16_t kContents[] = u"Contents";   // the stream a storage keeps the control in
}

HRESULT COleControl::XPersistStorage::GetClassID(CLSID* clsid) { return m_pThis->m_xPersistStreamInit.GetClassID(clsid); }
HRESULT COleControl::XPersistStorage::IsDirty() { return m_pThis->m_bModified ? S_OK : S_FALSE; }

HRESULT COleControl::XPersistStorage::InitNew(IStorage*) { return m_pThis->m_xPersistStreamInit.InitNew(); }

HRESULT COleControl::XPersistStorage::Load(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    CONTROL_CALL({
        IStream* stream = nullptr;
        HRESULT hr = storage->OpenStream(kContents, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
        if (FAILED(hr))
            return hr;
        try {
            m_pThis->load_from_stream(stream);
        } catch (...) {
            stream->Release();
            throw;
        }
        stream->Release();
        return S_OK;
    });
}

HRESULT COleControl::XPersistStorage::Save(IStorage* storage, BOOL same_as_load)
{
    if (!storage)
        return E_POINTER;
    CONTROL_CALL({
        CLSID clsid;
        m_pThis->GetClassID(&clsid);
        WriteClassStg(storage, clsid);
        IStream* stream = nullptr;
        HRESULT hr = storage->CreateStream(kContents, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
        if (FAILED(hr))
            return hr;
        try {
            m_pThis->save_to_stream(stream, same_as_load);
        } catch (...) {
            stream->Release();
            throw;
        }
        stream->Release();
        return S_OK;
    });
}

HRESULT COleControl::XPersistStorage::SaveCompleted(IStorage*) { return S_OK; }
HRESULT COleControl::XPersistStorage::HandsOffStorage() { return S_OK; }

HRESULT COleControl::XPersistPropertyBag::GetClassID(CLSID* clsid) { return m_pThis->m_xPersistStreamInit.GetClassID(clsid); }
HRESULT COleControl::XPersistPropertyBag::InitNew() { return m_pThis->m_xPersistStreamInit.InitNew(); }

HRESULT COleControl::XPersistPropertyBag::Load(IPropertyBag* bag, IErrorLog* log)
{
    if (!bag)
        return E_POINTER;
    CONTROL_CALL({
        COleControl* c = m_pThis;
        c->LoadGuarded([&] {
            CPropbagPropExchange px(bag, log, TRUE);
            c->DoPropExchange(&px);
        });
        c->m_bModified = FALSE;
        return S_OK;
    });
}

HRESULT COleControl::XPersistPropertyBag::Save(IPropertyBag* bag, BOOL clear_dirty, BOOL save_all)
{
    if (!bag)
        return E_POINTER;
    CONTROL_CALL({
        CPropbagPropExchange px(bag, nullptr, FALSE, save_all);
        m_pThis->DoPropExchange(&px);
        if (clear_dirty)
            m_pThis->m_bModified = FALSE;
        return S_OK;
    });
}
// }====

// {==== class information, connection points, property pages
HRESULT COleControl::XProvideClassInfo::GetClassInfo(ITypeInfo** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    CONTROL_CALL({ return m_pThis->GetClassTypeInfo(out); });
}

HRESULT COleControl::XConnPtContainer::EnumConnectionPoints(IEnumConnectionPoints** out)
{
    CONTROL_CALL({
        PlatformConnectionPoints points;
        points.add(m_pThis->m_pEventConnPt.get());
        points.add(&m_pThis->m_xNotifyConnPt);
        return points.EnumConnectionPoints(out);
    });
}

HRESULT COleControl::XConnPtContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** out)
{
    CONTROL_CALL({
        PlatformConnectionPoints points;
        points.add(m_pThis->m_pEventConnPt.get());
        points.add(&m_pThis->m_xNotifyConnPt);
        return points.FindConnectionPoint(riid, out);
    });
}

HRESULT COleControl::XSpecifyPropertyPages::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    pages->cElems = 0;
    pages->pElems = nullptr;
    CONTROL_CALL({
        ULONG n = 0;
        const CLSID* ids = m_pThis->GetPropPageIDs(n);
        if (!n || !ids)
            return S_OK;
        pages->pElems = (GUID*)CoTaskMemAlloc(n * sizeof(GUID));
        if (!pages->pElems)
            return E_OUTOFMEMORY;
        std::copy(ids, ids + n, pages->pElems);
        pages->cElems = n;
        return S_OK;
    });
}
// }====
