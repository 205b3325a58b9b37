// defproc.cpp - DefWindowProcA: what a window does with a message its own
// procedure leaves alone.
//
// Only what a headless window can mean is handled: text, painting and
// erasing, closing, activation answers. Everything else answers 0, which
// is also the platform's answer to WM_PRINTCLIENT and WM_QUERYNEWPALETTE.
#include "window_p.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cstring>

using namespace plat;

LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (LRESULT)0);
    switch (msg) {
    case WM_SETTEXT:
        w->text = lp ? (LPCSTR)lp : "";
        return TRUE;
    case WM_GETTEXT: {
        if (!lp || wp == 0)
            return 0;
        size_t n = std::min(w->text.size(), (size_t)wp - 1);
        memcpy((char*)lp, w->text.data(), n);
        ((char*)lp)[n] = 0;
        return (LRESULT)n;
    }
    case WM_GETTEXTLENGTH:
        return (LRESULT)w->text.size();
    case WM_PAINT: {
        // painting nothing still validates, so WM_PAINT stops coming
        PAINTSTRUCT ps;
        if (BeginPaint(wnd, &ps))
            EndPaint(wnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->background;
        if (!brush || !wp)
            return 0;
        // a small value names a system colour (index + 1)
        bool system_colour = (ULONG_PTR)brush <= 31;
        if (system_colour)
            brush = CreateSolidBrush(GetSysColor((int)(ULONG_PTR)brush - 1));
        RECT rc = win_client_rect(w);
        FillRect((HDC)wp, &rc, brush);
        if (system_colour)
            DeleteObject(brush);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(wnd);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    }
    return 0;
}
