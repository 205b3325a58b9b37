// ctrl_window.cpp - the control's window: its class and its tie to the
// graph, its size before it exists, its colours, the keys and buttons it
// watches, painting and drawing into foreign contexts, Refresh and the
// view object.
//
// The window is of the engine's class, so the engine's procedure draws
// the chart and takes the mouse and keys; the framework subclasses it, so
// the control sees every message first. A paint hands the engine the
// paint's context under a mapping from the client area to the bounds the
// framework asks for; in a web page each paint first sets the window's
// region to its client area. Invariant: no paint runs inside another;
// while the window paints (or a paint notice is handled) a repaint request
// only invalidates, and the next WM_PAINT draws it.
#include "ctrl.h"

#include "control_module.h"
#include "engine/qel3d_palette.h"
#include "platform/framework/app.h"
#include "platform/kernel.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>

namespace {

// The engine's window class, registered by its start-up.
const char kChartWindowClass[] = "QvVirez3US8";

// The text a failed paint adds when the system's message leaves room.
const char kResetNotice[] = "\nThis is an unrecoverable error, so the Chart has been Reset.";
constexpr int kSystemMessageMax = 256;   // [characters] of the system's message
constexpr int kNoticeRoomMax = 192;      // a message this long or shorter gets the notice
constexpr SCODE kOutOfMemoryStatus = (SCODE)0x800A0007;   // the Error event's status for lack of memory

// Keys that containers take for moving between controls; the control
// offers them to the host's KeyDown and KeyUp handlers before that.
bool is_navigation_key(WPARAM vk) { return vk == VK_TAB || (vk >= VK_LEFT && vk <= VK_DOWN); }

// The stock key events' shift state: 1 shift, 2 control, 4 alt.
short shift_state()
{
    return (short)((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                   (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}

// v * num / den truncated toward zero, in 64 bits and clamped to an int.
int scaled(LONGLONG v, LONGLONG num, LONGLONG den)
{
    LONGLONG r = v * num / den;
    return (int)std::clamp<LONGLONG>(r, INT_MIN, INT_MAX);
}

// Sets the window's region to its client area (in window coordinates);
// without a region to give, the window keeps what it has.
void clip_to_client_area(HWND wnd)
{
    RECT client = {}, frame = {};
    POINT origin = { 0, 0 };
    if (!GetClientRect(wnd, &client) || !GetWindowRect(wnd, &frame) || !ClientToScreen(wnd, &origin))
        return;
    OffsetRect(&client, origin.x - frame.left, origin.y - frame.top);
    HRGN region = CreateRectRgnIndirect(&client);
    if (region && !SetWindowRgn(wnd, region, FALSE))
        DeleteObject(region);   // not taken over
}

}  // namespace

// {==== the window and the graph
BOOL CQel3dCtrl::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.lpszClass = kChartWindowClass;
    if (cs.dwExStyle & WS_EX_NOPARENTNOTIFY)
        cs.dwExStyle = 0;
    return COleControl::PreCreateWindow(cs);
}

int CQel3dCtrl::OnCreate(LPCREATESTRUCTA cs)
{
    if (COleControl::OnCreate(cs) == -1)
        return -1;
    Qel3dAttachWindow(m_pGraph, m_hWnd);
    Qel3dSetNotifyWindow(m_pGraph, m_hWnd);
    // The engine's resource module: the control's texts in the user's
    // language when a language module lies beside them.
    if (HINSTANCE module = Qel3dGetResourceModule(m_pGraph))
        AfxSetResourceHandle(module);
    return 0;
}

BOOL CQel3dCtrl::OnSetExtent(LPSIZEL size)
{
    // Without a window the graph learns its size from the extent; with one
    // the window's size reaches it through WM_SIZE.
    if (size && size->cx >= 0 && size->cy >= 0 && !m_hWnd && m_pGraph) {
        HDC screen = GetDC(nullptr);
        int dpi_x = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
        int dpi_y = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        int cx = scaled(size->cx, dpi_x, 2540), cy = scaled(size->cy, dpi_y, 2540);
        Qel3dSetValues(m_pGraph, WIDTH, cx, HEIGHT, cy, 0);
    }
    return COleControl::OnSetExtent(size);
}

BOOL CQel3dCtrl::OnGetColorSet(DVTARGETDEVICE*, HDC, LOGPALETTE** colors)
{
    HPALETTE palette = Qel3dGetPalette(m_pGraph);
    if (!palette || !colors)
        return FALSE;
    UINT n = GetPaletteEntries(palette, 0, 0, nullptr);
    if (n == 0 || n > 0xFFFF)
        return FALSE;
    size_t bytes = offsetof(LOGPALETTE, palPalEntry) + n * sizeof(PALETTEENTRY);
    auto* set = static_cast<LOGPALETTE*>(CoTaskMemAlloc(bytes));
    if (!set)
        AfxThrowMemoryException();
    set->palVersion = 0x300;
    set->palNumEntries = (WORD)n;
    GetPaletteEntries(palette, 0, n, set->palPalEntry);
    *colors = set;
    return TRUE;
}

void CQel3dCtrl::OnSetClientSite() { m_nWebPageHost = -1; }   // a new container is asked afresh
// }====

// {==== input
BOOL CQel3dCtrl::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    // A navigation key the host's handlers saw already in
    // PreTranslateMessage goes straight on, so they see it once.
    bool offered = m_offeredKey.message != 0 && msg == m_offeredKey.message && wp == m_offeredKey.wParam &&
                   lp == m_offeredKey.lParam;
    m_offeredKey = {};
    if (offered) {
        *result = DefWindowProc(msg, wp, lp);
        return TRUE;
    }
    // The framework's record of the buttons can miss an up that went to
    // another window (a capture elsewhere): a move reads the keyboard.
    if (msg == WM_MOUSEMOVE)
        m_iButtonState = (short)((GetKeyState(VK_LBUTTON) < 0 ? 1 : 0) | (GetKeyState(VK_RBUTTON) < 0 ? 2 : 0) |
                                 (GetKeyState(VK_MBUTTON) < 0 ? 4 : 0));
    BOOL handled = COleControl::OnWndMsg(msg, wp, lp, result);
    // The engine lets go of a language module with its window.
    if (msg == WM_DESTROY)
        AfxSetResourceHandle(qel_control_resources());
    return handled;
}

BOOL CQel3dCtrl::PreTranslateMessage(MSG* msg)
{
    m_offeredKey = {};
    if ((msg->message != WM_KEYDOWN && msg->message != WM_KEYUP) || !is_navigation_key(msg->wParam))
        return COleControl::PreTranslateMessage(msg);
    short key = (short)msg->wParam;
    if (msg->message == WM_KEYDOWN)
        FireKeyDown(&key, shift_state());
    else
        FireKeyUp(&key, shift_state());
    if (key == 0)
        return TRUE;   // the handler took it: the engine never sees it
    msg->wParam = (WPARAM)(USHORT)key;
    m_offeredKey = *msg;
    return FALSE;
}
// }====

// {==== painting
void CQel3dCtrl::Refresh()
{
    Qel3dRealizePalette(m_pGraph);
    COleControl::InvalidateControl();   // also while batched
    if (m_hWnd && !IsPainting())
        UpdateWindow(m_hWnd);
}

void CQel3dCtrl::OnPaint()
{
    PaintScope scope(this);
    bool web_page = IsWebPageHost();
    PAINTSTRUCT ps = {};
    bool failed = true;
    DWORD code = 0;   // the platform's last error, taken first thing
    CString what;
    try {
        HDC dc = BeginPaint(m_hWnd, &ps);
        if (!dc)
            AfxThrowResourceException();
        // A page draws nothing of the control outside its client area.
        if (web_page)
            clip_to_client_area(GetOuterWindow());
        DrawContent(dc);
        failed = false;
    } catch (CException& e) {
        code = GetLastError();
        what = e.GetErrorText();
    } catch (std::bad_alloc&) {
        code = GetLastError();
        what = CMemoryException().GetErrorText();
    } catch (...) {
        code = GetLastError();
    }
    if (failed)
        OnPaintFailed(code, what);
    // A web page validates the window itself, but never after a failure:
    // an invalid window would come back to paint (and fail) for ever.
    if (!web_page || failed)
        ValidateRect(m_hWnd, nullptr);
    EndPaint(m_hWnd, &ps);
}

void CQel3dCtrl::OnPaintFailed(DWORD code, const CString& what)
{
    // A failure while the first one resets the chart is not handled again.
    if (m_bPaintFailed)
        return;
    m_bPaintFailed = true;
    try {
        OnResetState();
        BoundPropertyChanged(DISPID_UNKNOWN);
        char text[kSystemMessageMax + 1] = "";
        DWORD n = code ? FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr)
                       : 0;
        // Without a system message the exception says what went wrong.
        CString message = n ? CString(text) : what;
        if (message.GetLength() <= kNoticeRoomMax)
            message += kResetNotice;
        FireError(code == ERROR_NOT_ENOUGH_MEMORY ? kOutOfMemoryStatus : E_FAIL, message);
    } catch (...) {
        // Nothing more can be done for this paint; the next one starts clean.
    }
    m_bPaintFailed = false;
}

void CQel3dCtrl::OnDraw(HDC dc, const RECT& bounds, const RECT& invalid)
{
    if (!m_hWnd) {
        COleControl::OnDraw(dc, bounds, invalid);
        return;
    }
    // Nothing fits in no room (and no scale can be had from it).
    if (bounds.right == bounds.left || bounds.bottom == bounds.top)
        return;
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    LONGLONG cw = client.right - client.left, ch = client.bottom - client.top;
    SetMapMode(dc, MM_ANISOTROPIC);
    if (GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE) {
        // The chart's client-sized drawing is scaled into the bounds through
        // the window alone (a metafile keeps no viewport). The source is
        // the window bounds the host gave IViewObject::Draw, when usable.
        POINT corner[2] = { { bounds.left, bounds.top }, { bounds.right, bounds.bottom } };
        LPtoDP(dc, corner, 2);
        LONGLONG w = (LONGLONG)corner[1].x - corner[0].x, h = (LONGLONG)corner[1].y - corner[0].y;
        if (w == 0 || h == 0)
            return;
        LONGLONG stored_h = (LONGLONG)m_metafileBounds[3] - m_metafileBounds[1];
        LONGLONG sw = (LONGLONG)m_metafileBounds[2] - m_metafileBounds[0] + 1, sh = stored_h + 1;
        if (sw < 2 || stored_h < 1 || stored_h > 0x7FFFFFFE) {
            sw = w + 1;
            sh = h + 1;
        }
        int ox = scaled(-(LONGLONG)corner[0].x, cw, w), oy = scaled(-(LONGLONG)corner[0].y, ch, h);
        int fx = scaled(sw - corner[0].x, cw, w), fy = scaled(sh - corner[0].y, ch, h);
        SetWindowOrgEx(dc, ox, oy, nullptr);
        SetWindowExtEx(dc, (int)std::clamp<LONGLONG>((LONGLONG)fx - ox, INT_MIN, INT_MAX),
                       (int)std::clamp<LONGLONG>((LONGLONG)fy - oy, INT_MIN, INT_MAX), nullptr);
    } else {
        // A window clipped at its left or top shows the chart shifted by
        // the clipped part.
        POINT window_org = { client.left, client.top }, viewport_org = { bounds.left, bounds.top };
        POINT off = m_ptOffset;
        if (!IsWebPageHost() && cw > 0 && ch > 0 && (off.x < 0 || off.y < 0)) {
            window_org = { window_org.x + off.x, window_org.y + off.y };
            viewport_org = { viewport_org.x + off.x, viewport_org.y + off.y };
        }
        SetWindowOrgEx(dc, window_org.x, window_org.y, nullptr);
        SetWindowExtEx(dc, client.right - window_org.x, client.bottom - window_org.y, nullptr);
        SetViewportOrgEx(dc, viewport_org.x, viewport_org.y, nullptr);
        SetViewportExtEx(dc, bounds.right - viewport_org.x, bounds.bottom - viewport_org.y, nullptr);
    }
    DefWindowProc(WM_PAINT, (WPARAM)dc, 0);   // the engine draws into the host's context
}
// }====

// {==== the view object
HRESULT CQel3dCtrl::XQelViewObject::Draw(DWORD aspect, LONG index, void* aspect_info, DVTARGETDEVICE* target,
                                         HDC target_info, HDC draw, LPCRECTL bounds, LPCRECTL window_bounds,
                                         PFN_DRAW_CONTINUE keep_going, ULONG_PTR keep_going_arg)
{
    if (window_bounds) {
        LONG* b = static_cast<CQel3dCtrl*>(m_pThis)->m_metafileBounds;
        b[0] = window_bounds->left;
        b[1] = window_bounds->top;
        b[2] = window_bounds->right;
        b[3] = window_bounds->bottom;
    }
    return XViewObject::Draw(aspect, index, aspect_info, target, target_info, draw, bounds, window_bounds, keep_going,
                             keep_going_arg);
}

HRESULT CQel3dCtrl::XQelViewObject::GetColorSet(DWORD aspect, LONG index, void*, DVTARGETDEVICE* target,
                                                HDC target_info, LOGPALETTE** colors)
{
    return XViewObject::GetColorSet(aspect, index, nullptr, target, target_info, colors);
}

HRESULT CQel3dCtrl::XQelViewObject::Freeze(DWORD, LONG, void*, DWORD* cookie)
{
    if (cookie)
        *cookie = 0;
    return E_NOTIMPL;
}

HRESULT CQel3dCtrl::XQelViewObject::Unfreeze(DWORD) { return E_NOTIMPL; }
// }====
