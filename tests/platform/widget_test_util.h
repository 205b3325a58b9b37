// widget_test_util.h - what the control and dialog tests share: a parent
// that records its controls' notifications, input helpers that go through
// the queue as a person's would, and picture probes.
//
// Notifications are kept as (message, id, code) in order; WM_NOTIFY
// answers come from a test's function, so a test can refuse a step or a
// selection change. Input is injected (posted) and then pumped, through
// IsDialogMessageA when a dialog is given.
#pragma once

#include "user_test_util.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace widgettest {

struct Note {
    UINT msg;    // WM_COMMAND, WM_NOTIFY, WM_VSCROLL, WM_HSCROLL, WM_DRAWITEM
    int  id;     // the control's (the window's for scroll messages)
    int  code;   // the notification code, or the SB_ request
    int  extra;  // WM_NOTIFY up-down: iPos; scroll: the position; WM_DRAWITEM: itemState
    bool operator==(const Note& o) const
    {
        return msg == o.msg && id == o.id && code == o.code;
    }
};

inline std::vector<Note>& notes()
{
    static std::vector<Note> v;
    return v;
}

// The codes of one control's WM_COMMAND notifications, in order.
inline std::vector<int> commands_of(int id)
{
    std::vector<int> out;
    for (const Note& n : notes())
        if (n.msg == WM_COMMAND && n.id == id)
            out.push_back(n.code);
    return out;
}

// The answer a parent gives to WM_NOTIFY (default 0).
inline std::function<LRESULT(NMHDR*)>& notify_answer()
{
    static std::function<LRESULT(NMHDR*)> f;
    return f;
}

// Records a notification; answers what the parent answers.
inline LRESULT record_note(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND:
        notes().push_back(Note{msg, LOWORD(wp), HIWORD(wp), 0});
        return 0;
    case WM_NOTIFY: {
        auto* h = (NMHDR*)lp;
        int extra = 0;
        if (h->code == UDN_DELTAPOS)
            extra = ((NMUPDOWN*)lp)->iPos;
        notes().push_back(Note{msg, (int)h->idFrom, (int)h->code, extra});
        return notify_answer() ? notify_answer()(h) : 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        notes().push_back(Note{msg, GetDlgCtrlID((HWND)lp), LOWORD(wp), (SHORT)HIWORD(wp)});
        return 0;
    case WM_DRAWITEM: {
        auto* d = (DRAWITEMSTRUCT*)lp;
        notes().push_back(Note{msg, (int)d->CtlID, (int)d->CtlType, (int)d->itemState});
        return TRUE;
    }
    }
    return 0;
}

inline LRESULT CALLBACK parent_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND || msg == WM_NOTIFY || msg == WM_VSCROLL || msg == WM_HSCROLL ||
        msg == WM_DRAWITEM)
        return record_note(msg, wp, lp);
    return DefWindowProcA(wnd, msg, wp, lp);
}

// A dialog procedure that records the same way and answers WM_NOTIFY
// through DWLP_MSGRESULT.
inline INT_PTR CALLBACK recording_dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND || msg == WM_NOTIFY || msg == WM_VSCROLL || msg == WM_HSCROLL ||
        msg == WM_DRAWITEM) {
        LRESULT r = record_note(msg, wp, lp);
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, r);
        return TRUE;
    }
    return FALSE;
}

inline const char* parent_class()
{
    static bool done = false;
    if (!done) {
        WNDCLASSA wc = {};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = parent_proc;
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = "WidgetTestParent";
        RegisterClassA(&wc);
        done = true;
    }
    return "WidgetTestParent";
}

// Takes everything queued, through the dialog manager when `dlg` is given.
inline void pump(HWND dlg = nullptr)
{
    MSG m;
    for (int n = 0; n < 10000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); n++) {
        if (m.message == WM_QUIT)
            break;
        if (dlg && IsWindow(dlg) && IsDialogMessageA(dlg, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

inline std::string text_of(HWND w)
{
    char buf[1024] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

inline POINT center_of(HWND w)
{
    RECT rc;
    GetClientRect(w, &rc);
    return POINT{rc.right / 2, rc.bottom / 2};
}

// Input posted and not yet handled: what a modal driver does, leaving the
// handling to the modal loop.
inline void inject_click(HWND w, int x, int y, WPARAM keys = 0)
{
    platform_inject_mouse(w, WM_LBUTTONDOWN, x, y, keys);
    platform_inject_mouse(w, WM_LBUTTONUP, x, y, keys);
}

inline void inject_click_center(HWND w)
{
    POINT c = center_of(w);
    inject_click(w, c.x, c.y);
}

// A key pressed and released on the focus window, with modifiers held
// (VK_SHIFT, VK_CONTROL, VK_MENU; 0 for none).
inline void inject_key(UINT vk, UINT mod = 0, UINT mod2 = 0)
{
    if (mod)
        platform_inject_key(nullptr, mod, TRUE);
    if (mod2)
        platform_inject_key(nullptr, mod2, TRUE);
    platform_inject_key(nullptr, vk, TRUE);
    platform_inject_key(nullptr, vk, FALSE);
    if (mod2)
        platform_inject_key(nullptr, mod2, FALSE);
    if (mod)
        platform_inject_key(nullptr, mod, FALSE);
}

// The same, handled at once (through IsDialogMessageA when `dlg` is given).
inline void click(HWND w, int x, int y, HWND dlg = nullptr, WPARAM keys = 0)
{
    inject_click(w, x, y, keys);
    pump(dlg);
}

inline void click_center(HWND w, HWND dlg = nullptr)
{
    POINT c = center_of(w);
    click(w, c.x, c.y, dlg);
}

inline void key(UINT vk, HWND dlg = nullptr, UINT mod = 0, UINT mod2 = 0)
{
    inject_key(vk, mod, mod2);
    pump(dlg);
}

// Types letters, digits and blanks (upper case with Shift) into the focus.
inline void type(const std::string& text, HWND dlg = nullptr)
{
    for (char c : text) {
        bool upper = c >= 'A' && c <= 'Z';
        UINT vk = c == ' ' ? VK_SPACE : (UINT)toupper((unsigned char)c);
        key(vk, dlg, upper ? VK_SHIFT : 0);
    }
}

// The pixels of a window's surface after its pending paints.
struct Surface {
    std::vector<uint32_t> px;   // 0x00RRGGBB, top-down
    int w = 0, h = 0;
    explicit Surface(HWND wnd)
    {
        UpdateWindow(wnd);
        HBITMAP bm = platform_window_surface(wnd);
        BITMAP info = {};
        GetObjectA(bm, sizeof info, &info);
        w = info.bmWidth;
        h = info.bmHeight;
        px.resize((size_t)w * h);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, bm, 0, (UINT)h, px.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
    }
    uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
    // Pixels in the rectangle darker than `limit` on every channel.
    int dark(const RECT& r, int limit = 96) const
    {
        int n = 0;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, h); y++)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, w); x++) {
                uint32_t c = at(x, y);
                if ((int)(c >> 16 & 0xFF) < limit && (int)(c >> 8 & 0xFF) < limit && (int)(c & 0xFF) < limit)
                    n++;
            }
        return n;
    }
    int count(const RECT& r, uint32_t rgb) const
    {
        int n = 0;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, h); y++)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, w); x++)
                n += at(x, y) == rgb;
        return n;
    }
};

// 0x00RRGGBB of a COLORREF, as surfaces hold it.
inline uint32_t rgb_of(COLORREF c)
{
    return (uint32_t)(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

// Fixture base: a clean note list, no driver, the windows made destroyed.
struct WidgetFixture : usertest::Fixture {
    WidgetFixture()
    {
        notes().clear();
        notify_answer() = nullptr;
        platform_set_modal_driver(nullptr, nullptr);
    }
    ~WidgetFixture()
    {
        platform_set_modal_driver(nullptr, nullptr);
        notify_answer() = nullptr;
        notes().clear();
    }
    HWND parent(int w = 400, int h = 300)
    {
        return make(parent_class(), WS_VISIBLE, 10, 10, w, h);
    }
    HWND control(const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h,
                 HWND parent_wnd)
    {
        HWND c = CreateWindowExA(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, w, h, parent_wnd,
                                 (HMENU)(INT_PTR)id, nullptr, nullptr);
        SendMessageA(c, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
        return c;
    }
};

}  // namespace widgettest
