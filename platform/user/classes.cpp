// classes.cpp - window classes: registration, lookup and class longs.
//
// A class is known by its name (compared without case) together with the
// module instance that registered it; CS_GLOBALCLASS classes are found
// from every instance, and the layer's own classes (dialogs, buttons,
// statics, the desktop) come last. Windows share their class record, so
// a class stays readable for as long as any of its windows lives, and a
// class with live windows cannot be unregistered. The built-in classes
// are rows of one table.
#include "controls_p.h"

#include <cstring>
#include <strings.h>

namespace plat {

namespace {

// Extra bytes beyond this are a caller's mistake, not a request to honour.
constexpr int max_extra_bytes = 4096;

struct ClassTable {
    std::vector<std::shared_ptr<WindowClass>> classes;   // registration order
    ATOM next_atom = 0xC000;                              // the platform's string-atom range
    bool system_done = false;
};

ClassTable& table()
{
    static ClassTable t;
    return t;
}

bool name_matches(const WindowClass& c, LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return c.atom == (ATOM)(ULONG_PTR)name;
    return strcasecmp(c.name.c_str(), name) == 0;
}

bool is_global(const WindowClass& c) { return (c.style & CS_GLOBALCLASS) != 0; }

// The registered class with this name and instance, for registering and
// unregistering (no fallback to global or system classes).
std::shared_ptr<WindowClass> class_exact(LPCSTR name, HINSTANCE instance)
{
    for (auto& c : table().classes)
        if (!c->system && c->instance == instance && name_matches(*c, name))
            return c;
    return nullptr;
}

ATOM class_add(const WNDCLASSEXA& wc)
{
    if (!wc.lpfnWndProc || !wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) ||
        !wc.lpszClassName[0] || wc.cbClsExtra < 0 || wc.cbClsExtra > max_extra_bytes ||
        wc.cbWndExtra < 0 || wc.cbWndExtra > max_extra_bytes)
        return user_fail(ERROR_INVALID_PARAMETER, (ATOM)0);
    class_register_system();
    for (auto& c : table().classes) {
        if (c->system || !name_matches(*c, wc.lpszClassName))
            continue;
        // same module, or two global classes: the name is taken
        if (c->instance == wc.hInstance || (is_global(*c) && (wc.style & CS_GLOBALCLASS)))
            return user_fail(ERROR_CLASS_ALREADY_EXISTS, (ATOM)0);
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->atom = table().next_atom++;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->icon_small = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
        c->menu_name = wc.lpszMenuName;
    c->class_extra.assign((size_t)wc.cbClsExtra, 0);
    c->window_extra = wc.cbWndExtra;
    table().classes.push_back(c);
    return c->atom;
}

// The fields WNDCLASSA and WNDCLASSEXA share, copied either way.
template <class To, class From> void copy_common_fields(To& to, const From& from)
{
    to.style = from.style;
    to.lpfnWndProc = from.lpfnWndProc;
    to.cbClsExtra = from.cbClsExtra;
    to.cbWndExtra = from.cbWndExtra;
    to.hInstance = from.hInstance;
    to.hIcon = from.hIcon;
    to.hCursor = from.hCursor;
    to.hbrBackground = from.hbrBackground;
    to.lpszMenuName = from.lpszMenuName;
    to.lpszClassName = from.lpszClassName;
}

WNDCLASSEXA class_describe(const WindowClass& c)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.cbClsExtra = (int)c.class_extra.size();
    wc.cbWndExtra = c.window_extra;
    wc.hInstance = c.instance;
    wc.hIcon = c.icon;
    wc.hCursor = c.cursor;
    wc.hbrBackground = c.background;
    wc.lpszMenuName = c.menu_name.empty() ? nullptr : c.menu_name.c_str();
    wc.lpszClassName = c.name.c_str();   // stays valid while the class is registered
    wc.hIconSm = c.icon_small;
    return wc;
}

}  // namespace

std::shared_ptr<WindowClass> class_find(LPCSTR name, HINSTANCE instance)
{
    if (!name || (!IS_INTRESOURCE(name) && !name[0]))
        return nullptr;
    class_register_system();
    // the instance's own classes win over global ones, which win over the layer's
    for (int pass = 0; pass < 3; pass++)
        for (auto& c : table().classes) {
            bool take = pass == 0   ? !c->system && c->instance == instance
                        : pass == 1 ? !c->system && is_global(*c)
                                    : c->system;
            if (take && name_matches(*c, name))
                return c;
        }
    return nullptr;
}

void class_register_system()
{
    ClassTable& t = table();
    if (t.system_done)
        return;
    t.system_done = true;
    struct SystemClass {
        const char* name;
        WNDPROC     proc;
        int         extra;
        UINT        style;
        int         brush;   // system colour index + 1, 0 for none
    };
    constexpr UINT redraw = CS_HREDRAW | CS_VREDRAW;
    const SystemClass rows[] = {
        {"#32770", dialog_window_proc, DLGWINDOWEXTRA, CS_DBLCLKS | CS_SAVEBITS, COLOR_3DFACE + 1},  // dialogs
        {"BUTTON", button_window_proc, 0, CS_DBLCLKS | redraw, COLOR_BTNFACE + 1},
        {"STATIC", static_window_proc, 0, CS_DBLCLKS | redraw, COLOR_3DFACE + 1},
        {"#32769", DefWindowProcA, 0, 0, COLOR_BACKGROUND + 1},   // the desktop
        {"#32768", menu_window_proc, 0, CS_SAVEBITS, COLOR_MENU + 1},   // popup menus
        {"EDIT", edit_window_proc, 0, CS_DBLCLKS, COLOR_WINDOW + 1},
        {"LISTBOX", listbox_window_proc, 0, CS_DBLCLKS, COLOR_WINDOW + 1},
        {"COMBOBOX", combo_window_proc, 0, CS_DBLCLKS | redraw, COLOR_WINDOW + 1},
        {"ComboLBox", combo_list_window_proc, 0, CS_DBLCLKS | CS_SAVEBITS, COLOR_WINDOW + 1},
        {"SCROLLBAR", scrollbar_window_proc, 0, CS_DBLCLKS | redraw, COLOR_SCROLLBAR + 1},
        {UPDOWN_CLASSA, updown_window_proc, 0, redraw, COLOR_BTNFACE + 1},
        {"#ColorGrid", color_grid_window_proc, 0, CS_DBLCLKS | redraw, COLOR_BTNFACE + 1},   // colour swatches
    };
    for (const SystemClass& r : rows) {
        auto c = std::make_shared<WindowClass>();
        c->name = r.name;
        c->atom = t.next_atom++;
        c->style = r.style | CS_GLOBALCLASS;
        c->proc = r.proc;
        c->window_extra = r.extra;
        c->background = r.brush ? (HBRUSH)(ULONG_PTR)r.brush : nullptr;
        c->system = true;
        t.classes.push_back(c);
    }
}

}  // namespace plat

using namespace plat;

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc)
        return user_fail(ERROR_INVALID_PARAMETER, (ATOM)0);
    WNDCLASSEXA ex = {};
    ex.cbSize = sizeof ex;
    copy_common_fields(ex, *wc);
    return class_add(ex);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA))
        return user_fail(ERROR_INVALID_PARAMETER, (ATOM)0);
    return class_add(*wc);
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE instance)
{
    if (!name)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    std::shared_ptr<WindowClass> c = class_exact(name, instance);
    if (!c)
        return user_fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    if (c->windows > 0)
        return user_fail(ERROR_CLASS_HAS_WINDOWS, FALSE);
    auto& v = table().classes;
    for (size_t i = 0; i < v.size(); i++)
        if (v[i] == c) {
            v.erase(v.begin() + (ptrdiff_t)i);
            break;
        }
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR name, LPWNDCLASSA wc)
{
    if (!wc)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    WNDCLASSEXA ex = {};
    if (!GetClassInfoExA(instance, name, &ex))
        return FALSE;
    copy_common_fields(*wc, ex);
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR name, WNDCLASSEXA* wc)
{
    if (!wc)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    std::shared_ptr<WindowClass> c = class_find(name, instance);
    if (!c)
        return user_fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    *wc = class_describe(*c);
    return c->atom;
}

int GetClassNameA(HWND wnd, LPSTR buf, int size)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, 0);
    if (!buf || size <= 0)
        return user_fail(ERROR_INSUFFICIENT_BUFFER, 0);
    size_t n = std::min(w->cls->name.size(), (size_t)size - 1);
    memcpy(buf, w->cls->name.data(), n);
    buf[n] = 0;
    return (int)n;
}

ULONG_PTR GetClassLongPtrA(HWND wnd, int index)
{
    Window* w = win_get(wnd);
    if (!w)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (ULONG_PTR)0);
    const WindowClass& c = *w->cls;
    if (index >= 0) {
        if ((size_t)index + sizeof(ULONG_PTR) > c.class_extra.size())
            return user_fail(ERROR_INVALID_INDEX, (ULONG_PTR)0);
        ULONG_PTR v;
        memcpy(&v, c.class_extra.data() + index, sizeof v);
        return v;
    }
    switch (index) {
    case GCLP_MENUNAME: return (ULONG_PTR)(c.menu_name.empty() ? nullptr : c.menu_name.c_str());
    case GCLP_HBRBACKGROUND: return (ULONG_PTR)c.background;
    case GCLP_HCURSOR: return (ULONG_PTR)c.cursor;
    case GCLP_HICON: return (ULONG_PTR)c.icon;
    case GCLP_HMODULE: return (ULONG_PTR)c.instance;
    case GCL_CBWNDEXTRA: return (ULONG_PTR)c.window_extra;
    case GCL_CBCLSEXTRA: return c.class_extra.size();
    case GCLP_WNDPROC: return (ULONG_PTR)c.proc;
    case GCL_STYLE: return c.style;
    }
    return user_fail(ERROR_INVALID_INDEX, (ULONG_PTR)0);
}
