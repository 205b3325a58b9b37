// dialog_template.cpp - dialog templates: registration, dialog units and
// building a dialog window with its controls from a template.
//
// Both template forms are kept as one stored record: the dialog-unit form
// and the older pixel form (whose items are always shown). A registered
// template also keeps a DialogTemplate view of itself whose strings point
// into the stored copy, handed out by platform_find_dialog; records are
// held by pointer so that a view stays where it is while others come and go.
#include "controls_p.h"

#include <cstdio>
#include <list>
#include <memory>
#include <strings.h>

namespace plat {

namespace {

// Every string is an owned copy, so the caller's template can be freed as soon as it has been
// stored.
struct StoredItem {
    std::string class_name, text;
    int   id;
    DWORD style, ex_style;
    int   x, y, cx, cy;
};

struct StoredTemplate {
    HINSTANCE   instance = nullptr;
    std::string name;   // empty when known by number
    WORD        number = 0;
    bool        pixels = false;   // the older form: pixel rectangles, items always shown
    std::string caption;
    DWORD       style = 0, ex_style = 0;
    int         x = 0, y = 0, cx = 0, cy = 0;
    std::string font_face;
    WORD        font_points = 8;
    std::vector<StoredItem> items;
    // what platform_find_dialog hands out, pointing into the strings above
    std::vector<DialogItemTemplate> view_items;
    // Valid only in the record make_view ran on. A copied StoredTemplate has a view that still
    // points into the source's strings, so build_dialog reads the stored fields and never this
    // one.
    DialogTemplate view = {};
};

std::list<std::unique_ptr<StoredTemplate>>& templates()
{
    // Built on first use, so a registration made from another file's static initialiser already
    // finds a constructed list.
    static std::list<std::unique_ptr<StoredTemplate>> t;
    return t;
}

bool template_matches(const StoredTemplate& t, HINSTANCE instance, LPCSTR name)
{
    if (t.instance != instance || !name)
        return false;
    // A number matches only records without a string name, and a non-empty string never matches a
    // numbered record, whose name is empty. String names compare without regard to case.
    if (IS_INTRESOURCE(name))
        return t.name.empty() && t.number == (WORD)(ULONG_PTR)name;
    return strcasecmp(t.name.c_str(), name) == 0;
}

// The result points into the registry and dies when that template is unregistered or registered
// again.
const StoredTemplate* template_find(HINSTANCE instance, LPCSTR name)
{
    for (auto& t : templates())
        if (template_matches(*t, instance, name))
            return t.get();
    return nullptr;
}

// Null is refused, and with it the number 0. An empty string is refused because an empty stored
// name marks a numbered record.
bool name_valid(LPCSTR name) { return name && (IS_INTRESOURCE(name) || name[0]); }

// The dialog-unit form copied into a stored record; false for a template
// the layer cannot build (no items array, an item without a class).
bool store(const DialogTemplate& t, StoredTemplate& s)
{
    if (t.item_count < 0 || (t.item_count && !t.items))
        return false;
    s.caption = t.caption ? t.caption : "";
    s.style = t.style;
    s.ex_style = t.ex_style;
    s.x = t.x, s.y = t.y, s.cx = t.cx, s.cy = t.cy;
    s.font_face = t.font_face ? t.font_face : "";
    s.font_points = t.font_points ? t.font_points : 8;
    for (int i = 0; i < t.item_count; i++) {
        const DialogItemTemplate& it = t.items[i];
        // Items before the bad one are already in `s` by now, so a caller must discard the record
        // when this returns false.
        if (!it.class_name || (!IS_INTRESOURCE(it.class_name) && !it.class_name[0]))
            return false;
        s.items.push_back(StoredItem{it.class_name, it.text ? it.text : "", it.id, it.style,
                                     it.ex_style, it.x, it.y, it.cx, it.cy});
    }
    return true;
}

// The strings must be final before this runs, since the view keeps their c_str() pointers. The
// items pointer is taken after the loop, because view_items may move its storage while it grows.
void make_view(StoredTemplate& s)
{
    s.view_items.clear();
    for (const StoredItem& it : s.items)
        s.view_items.push_back(DialogItemTemplate{it.class_name.c_str(), it.text.c_str(), it.id,
                                                  it.style, it.x, it.y, it.cx, it.cy, it.ex_style});
    s.view = DialogTemplate{s.caption.c_str(), s.style, s.x, s.y, s.cx, s.cy,
                            s.view_items.data(), (int)s.view_items.size(),
                            s.font_face.empty() ? nullptr : s.font_face.c_str(), s.font_points,
                            s.ex_style};
}

BOOL add_template(HINSTANCE instance, LPCSTR name, std::unique_ptr<StoredTemplate> s)
{
    s->instance = instance;
    if (IS_INTRESOURCE(name))
        s->number = (WORD)(ULONG_PTR)name;
    else
        s->name = name;
    make_view(*s);
    // Registering a name again replaces the old template. The old one goes only now, when `s`
    // holds its own copies, so a caller may pass in the very view that platform_find_dialog
    // returned for this name.
    platform_unregister_dialog(instance, name);
    templates().push_back(std::move(s));
    return TRUE;
}

// {==== fonts and units
constexpr const char* dialog_face = "MS Sans Serif";
constexpr int dialog_points = 8;

// Computes a * b / c rounded to nearest, halves away from zero, with a 64-bit product so that it
// cannot overflow. 8 * 96 / 72 gives (768 + 36) / 72 = 11, and -3 * 6 / 4 gives (-18 - 2) / 4 =
// -5. `c` must be positive.
int mul_div(int a, int b, int c)
{
    long long p = (long long)a * b;
    return (int)((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

HFONT make_font(const std::string& face, int points)
{
    LOGFONTA lf = {};
    HDC screen = GetDC(nullptr);
    // A negative height asks for the character height rather than the cell height; 8 points at 96
    // dots per inch become -11.
    lf.lfHeight = -mul_div(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.empty() ? dialog_face : face.c_str());
    return CreateFontIndirectA(&lf);
}

// The base units of a font: the average width of the 52 letters and the
// font's height.
SIZE base_units(HFONT font)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE ext = text_size(font, letters);
    // Adding 26, half of 52, rounds the average to nearest: a width of 300 gives 326 / 52 = 6
    // where plain division would give 5.
    return SIZE{(ext.cx + 26) / 52, font_height(font)};
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. Edges
// are mapped, not sizes, so controls that share an edge still share it. With a base width of 6, x
// from 1 to 2 maps to 2 to 3, one pixel wide, though a width of 1 mapped alone would give 2.
RECT map_units(const RECT& r, SIZE base)
{
    return RECT{mul_div(r.left, base.cx, 4), mul_div(r.top, base.cy, 8), mul_div(r.right, base.cx, 4),
                mul_div(r.bottom, base.cy, 8)};
}
// }====

}  // namespace

DialogState::~DialogState()
{
    // Only the font build_dialog made is deleted. `font` may since have been changed by WM_SETFONT
    // to one that belongs to the caller.
    if (own_font)
        DeleteObject(own_font);
}

// Null for a window that is not flagged as a dialog. build_dialog sets the flag after
// CreateWindowExA returns, so messages handled during creation get null here, which dialog_default
// allows for.
DialogState* dialog_state(HWND dlg)
{
    Window* w = win_get(dlg);
    return w && w->dialog ? state_of<DialogState>(dlg) : nullptr;
}

HFONT dialog_font(HWND dlg)
{
    DialogState* st = dialog_state(dlg);
    return st && st->font ? st->font : (HFONT)GetStockObject(DEFAULT_GUI_FONT);
}

namespace {

// Where a dialog of this template goes: a child's rectangle relative to
// its parent, a popup's on the screen (relative to the owner's client
// area unless DS_ABSALIGN; centred on the owner or screen with DS_CENTER).
RECT dialog_place(const StoredTemplate& t, SIZE base, HWND owner)
{
    RECT r = {t.x, t.y, t.x + t.cx, t.y + t.cy};
    if (!t.pixels)
        r = map_units(r, base);
    if (t.style & WS_CHILD)
        return r;
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner)
        GetWindowRect(owner, &area);
    // Centring ignores the template's own position and takes precedence over DS_ABSALIGN. Nothing
    // is clamped: a dialog 700 wide over an area from 0 to 640 starts at x = -30.
    if (t.style & DS_CENTER) {
        int w = r.right - r.left, h = r.bottom - r.top;
        int x = area.left + (area.right - area.left - w) / 2;
        int y = area.top + (area.bottom - area.top - h) / 2;
        return RECT{x, y, x + w, y + h};
    }
    if (owner && !(t.style & DS_ABSALIGN) && !t.pixels)
        OffsetRect(&r, area.left, area.top);
    return r;
}

// Creates the window hidden, then its controls, then sends WM_INITDIALOG and shows it last. Caller
// code can run at many of these steps and destroy the dialog, hence the repeated IsWindow checks
// and the null result. `t` must stay unchanged throughout, so both callers pass a record of their
// own.
HWND build_dialog(HINSTANCE instance, const StoredTemplate& t, HWND owner, DLGPROC proc,
                  LPARAM param)
{
    if (owner && !win_get(owner))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
    if ((t.style & WS_CHILD) && !owner)
        return user_fail(ERROR_TLW_WITH_WSCHILD, (HWND) nullptr);
    HFONT font = make_font(t.font_face, t.font_points ? t.font_points : dialog_points);
    SIZE base = base_units(font);
    RECT place = dialog_place(t, base, owner);
    // Visibility is held back until WM_INITDIALOG has been answered, so the dialog is not shown
    // half built.
    DWORD style = t.style & ~WS_VISIBLE;
    if (!(style & WS_CHILD))
        style |= WS_POPUP;
    // This style lets navigation walk into a child dialog's controls as part of the dialog around
    // it.
    DWORD ex = t.ex_style | ((t.style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
    HWND dlg = CreateWindowExA(ex, "#32770", t.caption.c_str(), style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, owner,
                               nullptr, instance, nullptr);
    if (!dlg) {
        // No DialogState owns the font yet, so it has to be deleted here. Once own_font is set
        // below, the state's destructor does that.
        DeleteObject(font);
        return nullptr;
    }
    // Must come before dialog_state, which returns null for a window without this flag.
    win_get(dlg)->dialog = true;
    DialogState* st = dialog_state(dlg);
    st->font = st->own_font = font;
    st->base = base;
    // Set only after creation, so the caller's procedure does not see the creation messages; the
    // WM_SETFONT below does reach it.
    SetWindowLongPtrA(dlg, DWLP_DLGPROC, (LONG_PTR)proc);
    SendMessageA(dlg, WM_SETFONT, (WPARAM)font, FALSE);
    HWND first = nullptr;
    for (const StoredItem& it : t.items) {
        RECT r = {it.x, it.y, it.x + it.cx, it.y + it.cy};
        DWORD item_style = it.style | WS_CHILD;
        if (t.pixels)
            item_style |= WS_VISIBLE;
        else
            r = map_units(r, base);
        HWND c = CreateWindowExA(it.ex_style, it.class_name.c_str(), it.text.c_str(), item_style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, dlg,
                                 (HMENU)(INT_PTR)it.id, instance, nullptr);
        if (!c) {
            // Read before DestroyWindow, whose own work could overwrite the error that is to be
            // reported.
            DWORD err = GetLastError();
            DestroyWindow(dlg);
            return user_fail(err, (HWND) nullptr);
        }
        SendMessageA(c, WM_SETFONT, (WPARAM)font, FALSE);
        if (!IsWindow(dlg))
            return nullptr;
        first = first ? first : c;
        // The state is fetched again because the messages above may have run caller code. The
        // first default push button wins, and an identifier of 0 counts as none.
        if ((st = dialog_state(dlg)) && !st->def_id && button_kind(c) == BS_DEFPUSHBUTTON)
            st->def_id = it.id;
    }
    HWND focus = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (!focus)
        focus = first;
    // A TRUE answer asks for the focus to be set here; FALSE means the procedure has placed it
    // itself. The control is checked again because the procedure may have destroyed it.
    if (SendMessageA(dlg, WM_INITDIALOG, (WPARAM)focus, param) && focus && IsWindow(focus))
        dialog_focus(focus);
    if (!IsWindow(dlg))
        return nullptr;
    if (t.style & WS_VISIBLE)
        ShowWindow(dlg, SW_SHOW);
    // Showing the window sends messages too, so the dialog may be gone by now.
    return IsWindow(dlg) ? dlg : nullptr;
}

}  // namespace

// Builds the dialog of a registered template or of a caller's record.
HWND dialog_from_name(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    const StoredTemplate* found = template_find(instance, name);
    if (!found)
        return user_fail(ERROR_RESOURCE_NAME_NOT_FOUND, (HWND) nullptr);
    StoredTemplate t = *found;   // a procedure may register templates while we build
    return build_dialog(instance, t, owner, proc, param);
}

HWND dialog_from_template(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND owner, DLGPROC proc,
                          LPARAM param)
{
    // A one-time record that lives on the stack until the build ends. It needs no view, as it
    // never enters the registry.
    StoredTemplate s;
    if (!t || !store(*t, s))
        return user_fail(ERROR_INVALID_PARAMETER, (HWND) nullptr);
    return build_dialog(instance, s, owner, proc, param);
}

}  // namespace plat

using namespace plat;

BOOL platform_register_dialog(HINSTANCE instance, LPCSTR name, const DialogTemplate* t)
{
    auto s = std::make_unique<StoredTemplate>();
    // A failure here leaves the registry untouched, so an earlier template of the same name stays
    // in place.
    if (!name_valid(name) || !t || !store(*t, *s))
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    return add_template(instance, name, std::move(s));
}

// The pixel form sets no font and no extended styles, so its dialogs get the default face at 8
// points.
BOOL platform_register_dialog(HINSTANCE instance, LPCSTR name, const PlatformDialogTemplate* t)
{
    if (!name_valid(name) || !t || t->item_count < 0 || (t->item_count && !t->items))
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    auto s = std::make_unique<StoredTemplate>();
    s->pixels = true;
    s->caption = t->caption ? t->caption : "";
    s->style = t->style;
    s->x = t->x, s->y = t->y, s->cx = t->cx, s->cy = t->cy;
    for (int i = 0; i < t->item_count; i++) {
        const PlatformDialogItem& it = t->items[i];
        if (!it.class_name)
            return user_fail(ERROR_INVALID_PARAMETER, FALSE);
        s->items.push_back(StoredItem{it.class_name, it.text ? it.text : "", it.id, it.style, 0,
                                      it.x, it.y, it.cx, it.cy});
    }
    return add_template(instance, name, std::move(s));
}

// Frees the record, which ends the life of a view handed out for it. Returns FALSE when nothing
// matched.
BOOL platform_unregister_dialog(HINSTANCE instance, LPCSTR name)
{
    auto& v = templates();
    size_t before = v.size();
    v.remove_if([&](const std::unique_ptr<StoredTemplate>& t) {
        return template_matches(*t, instance, name);
    });
    return v.size() != before;
}

const DialogTemplate* platform_find_dialog(HINSTANCE instance, LPCSTR name)
{
    const StoredTemplate* t = template_find(instance, name);
    // A pixel template is reported as not found: its rectangles would be taken for dialog units if
    // the view were registered or built again.
    return t && !t->pixels ? &t->view : nullptr;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc,
                        LPARAM param)
{
    return dialog_from_name(instance, template_name, owner, proc, param);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND owner, DLGPROC proc,
                                LPARAM param)
{
    return dialog_from_template(instance, t, owner, proc, param);
}

// Uses the base units saved when the dialog was built, so a later WM_SETFONT does not change the
// mapping.
BOOL MapDialogRect(HWND dlg, LPRECT rc)
{
    DialogState* st = dialog_state(dlg);
    if (!st)
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (!rc)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    *rc = map_units(*rc, st->base);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    static SIZE base = {0, 0};
    // Measured once and kept; a width of 0 means not measured yet. A base of 6 by 13 is returned
    // as 0x000D0006, width in the low word.
    if (!base.cx) {
        HFONT f = make_font("", dialog_points);
        base = base_units(f);
        DeleteObject(f);
    }
    return MAKELONG((WORD)base.cx, (WORD)base.cy);
}
