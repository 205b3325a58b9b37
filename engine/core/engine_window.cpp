// engine_window.cpp - the engine's window class and its procedure.
//
// The host creates its window with the engine's class; the window's eight
// extra bytes hold the graph attached to it. The procedure turns painting
// into repaints (into the window through BeginPaint, or into a context a
// host hands over), sizes into a new back buffer and a notification, and
// passes input to the user actions and on to the notify window. A window
// whose graph is gone (never attached, detached or destroyed) is left to
// DefWindowProcA, so its messages never reach a freed graph.
#include "graph_ops.h"
#include "redraw.h"
#include "region_seams.h"
#include "resource_table.h"
#include "win_device.h"
#include "render/action_bindings.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace {

// The instance the class was registered for; module-wide, set once at
// start-up.
HINSTANCE engine_instance = nullptr;

Qel3dGraph* graph_of(HWND window)
{
    return (Qel3dGraph*)GetWindowLongPtrA(window, 0);
}

bool same_caps(HDC a, HDC b)
{
    const int caps[] = { RASTERCAPS, COLORRES, BITSPIXEL, SIZEPALETTE };
    for (int cap : caps)
        if (GetDeviceCaps(a, cap) != GetDeviceCaps(b, cap))
            return false;
    return true;
}

// Marks the part of the host's window that the host context covered as
// painted: its clipping region, else its clip box. A context that cannot
// name its window stands for the whole engine window.
void validate_host(HWND window, HDC host)
{
    SetLastError(0);
    HWND owner = WindowFromDC(host);
    if (!owner) {
        if (GetLastError() == ERROR_CALL_NOT_IMPLEMENTED)
            ValidateRect(window, nullptr);
        return;
    }
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (clip && GetClipRgn(host, clip) == 1) {
        ValidateRgn(owner, clip);
    } else {
        RECT box;
        if (GetClipBox(host, &box) != ERROR)
            ValidateRect(owner, &box);
    }
    if (clip)
        DeleteObject(clip);
}

// A host asks for the picture in its own context. The back buffer serves
// only when the context maps and renders like the window; a host that
// scrolls the picture (negative origin) has it drawn at its window extent
// for this paint only.
void paint_into_host(Qel3dGraph* g, HWND window, HDC host)
{
    int double_buffer = g->double_buffer;
    int width = g->width, height = g->height;
    SIZE wext = {}, vext = {};
    POINT origin = {};
    GetWindowExtEx(host, &wext);
    GetViewportExtEx(host, &vext);
    GetWindowOrgEx(host, &origin);
    bool origin_changed = false;
    if (origin.x < 0 || origin.y < 0) {
        g->width = wext.cx;
        g->height = wext.cy;
        origin_changed = origin.x != g->paint_origin_x || origin.y != g->paint_origin_y;
        g->paint_origin_x = origin.x;
        g->paint_origin_y = origin.y;
    }
    bool resized = g->width != width || g->height != height;
    if (g->double_buffer && back_buffer_ready(g)) {
        if (wext.cx != vext.cx || wext.cy != vext.cy || origin_changed || resized ||
            !same_caps(g->mem_dc, host)) {
            g->double_buffer = 0;
            g->back_buffer_valid = 0;
        }
    }
    g->window_dc = host;
    setup_dc(g, host);
    if (resized || GetDeviceCaps(host, TECHNOLOGY) == DT_METAFILE)
        g->changed = QEL3D_CHANGED_ALL;
    repaint(g, 0);
    validate_host(window, host);
    g->double_buffer = double_buffer;
    if (resized) {
        // The layout was made for the host's size; the window needs its own.
        g->width = width;
        g->height = height;
        g->changed = QEL3D_CHANGED_ALL;
    }
}

void paint(Qel3dGraph* g, HWND window, HDC host)
{
    g->in_paint = 1;
    GetUpdateRect(window, &g->update_rect, FALSE);
    if (!host) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (dc) {
            g->window_dc = dc;
            setup_dc(g, dc);
            repaint(g, 0);
        }
        EndPaint(window, &ps);
    } else {
        paint_into_host(g, window, host);
    }
    g->dc = nullptr;
    g->window_dc = nullptr;
    g->update_rect = RECT{ 0, 0, 0, 0 };
    g->in_paint = 0;
}

// The host sees the picture through its print request: everything is
// drawn into its context, as in a paint.
void print_client(Qel3dGraph* g, HDC host)
{
    int in_paint = g->in_paint;
    g->in_paint = 1;
    g->window_dc = host;
    setup_dc(g, host);
    repaint(g, QEL3D_CHANGED_ALL);
    g->dc = nullptr;
    g->window_dc = nullptr;
    g->in_paint = in_paint;
}

bool is_button_down(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

bool is_button_up(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

// Mouse and key input: the user actions take what they handle, and the
// notify window sees every message.
LRESULT input(Qel3dGraph* g, HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    bool handled = true;
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        handled = modifier_keys() != 0 || (wparam & MK_RBUTTON) ||
                  action_binding_matches(g, message, wparam);
    else if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)
        handled = modifier_keys() != 0 || (wparam & MK_LBUTTON) ||
                  action_binding_matches(g, message, wparam);
    if (handled) {
        if (is_button_down(message))
            SetCapture(window);
        handle_input(g, message, wparam, lparam);
    }
    HWND notify = g->notify_window;
    LRESULT result = 0;
    if (notify && notify != window)
        result = SendMessageA(notify, message, wparam, lparam);
    if (is_button_up(message))
        ReleaseCapture();
    if (!notify || notify == window)
        result = DefWindowProcA(window, message, wparam, lparam);
    return result;
}

}  // namespace

int engine_windows = 0;

HINSTANCE engine_module() { return engine_instance ? engine_instance : GetModuleHandleA(nullptr); }

LRESULT CALLBACK graph_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    SetLastError(0);
    // Every window of the class counts, whether a graph ever takes it or
    // lets it go before it is destroyed.
    if (message == WM_CREATE) {
        engine_windows++;
        return DefWindowProcA(window, message, wparam, lparam);
    }
    Qel3dGraph* g = graph_of(window);
    if (message == WM_DESTROY) {
        if (g)
            detach_window(g);
        // The stipple outlives graphs only while some window may draw with it.
        if (engine_windows > 0 && --engine_windows == 0)
            delete_stipple_pattern();
        return DefWindowProcA(window, message, wparam, lparam);
    }
    if (!g)
        return DefWindowProcA(window, message, wparam, lparam);
    switch (message) {
    case WM_SIZE: {
        resize_back_buffer(g, LOWORD(lparam), HIWORD(lparam));
        Qel3dResizedInfo size = { g->width, g->height };
        if (g->notify_window)
            SendMessageA(g->notify_window, QEL3D_MSG_RESIZED, (WPARAM)window, (LPARAM)&size);
        return 0;
    }
    case WM_PAINT:
        paint(g, window, (HDC)wparam);
        return 0;
    case WM_ERASEBKGND:
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return input(g, window, message, wparam, lparam);
    case WM_QUERYNEWPALETTE:
        return realize_palette(g, 0);
    case WM_PALETTECHANGED:
        if ((HWND)wparam != window && g->palette)
            realize_palette(g, 1);
        break;
    case WM_PRINTCLIENT:
        print_client(g, (HDC)wparam);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

int Qel3dInitialize(HINSTANCE module)
{
    engine_instance = module;
    init_device_layer();
    index_resource_table();
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = graph_window_proc;
    wc.cbWndExtra = 8;   // the graph's address
    wc.hInstance = module;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = QEL3D_WINDOW_CLASS;
    // A second start-up of the module finds its class in place.
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        MessageBoxA(nullptr, "Cannot Initialize Quendravolix Chart 3D", "Error",
                    MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

void Qel3dTerminate()
{
    UnregisterClassA(QEL3D_WINDOW_CLASS, engine_instance);
}
