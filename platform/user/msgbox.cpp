// msgbox.cpp - message boxes without a person: recorded, then answered by
// a hook, a configured button, or a modal driver working a real box.
//
// Every call is kept in order so tests can read what would have been
// shown. The answer comes from the hook when one is set, else from the
// configured answer; else, with a modal driver installed, the box is
// built as a dialog (the text, then one push button per answer, the
// default one marked) and run modally so that the driver can look at it,
// press its buttons or end it; else from the box's default button, which
// is what a person pressing Return would get.
#include "controls_p.h"

#include <algorithm>

namespace {

struct MessageBoxState {
    std::vector<PlatformMessageBox> shown;
    PlatformMessageBoxHook hook = nullptr;
    void*  hook_user = nullptr;   // borrowed; handed back to the hook
    int    answer = 0;            // 0: the default button
};

MessageBoxState& boxes()
{
    static MessageBoxState s;
    return s;
}

// The buttons of each MB_ type, left to right (0: none).
const int* buttons_of(UINT type)
{
    static const int buttons[][3] = {
        {IDOK, 0, 0},                   // MB_OK
        {IDOK, IDCANCEL, 0},            // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},   // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},        // MB_YESNOCANCEL
        {IDYES, IDNO, 0},               // MB_YESNO
        {IDRETRY, IDCANCEL, 0},         // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},   // MB_CANCELTRYCONTINUE
    };
    UINT kind = type & MB_TYPEMASK;
    return kind < sizeof buttons / sizeof buttons[0] ? buttons[kind] : nullptr;
}

int default_button(UINT type)
{
    const int* b = buttons_of(type);
    if (!b)
        return 0;
    int index = (int)((type & MB_DEFMASK) >> 8);
    if (index > 2 || b[index] == 0)
        index = 0;   // a default beyond the box's buttons falls back to the first
    return b[index];
}

const char* button_text(int id)
{
    struct Label {
        int         id;
        const char* text;
    };
    static const Label labels[] = {
        {IDOK, "OK"},         {IDCANCEL, "Cancel"},     {IDABORT, "&Abort"},
        {IDRETRY, "&Retry"},  {IDIGNORE, "&Ignore"},    {IDYES, "&Yes"},
        {IDNO, "&No"},        {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"},
    };
    for (const Label& l : labels)
        if (l.id == id)
            return l.text;
    return "";
}

bool has_button(UINT type, int id)
{
    const int* b = buttons_of(type);
    return b && id && std::find(b, b + 3, id) != b + 3;
}

// The box's own procedure: a button ends it with its id; Esc (IDCANCEL)
// counts only where the box has Cancel, or is a lone OK.
INT_PTR CALLBACK box_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        UINT type = (UINT)lp;
        if (HWND def = GetDlgItem(dlg, default_button(type)))
            SetFocus(def);
        return FALSE;
    }
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        UINT type = (UINT)GetWindowLongPtrA(dlg, DWLP_USER);
        int id = LOWORD(wp);
        if (id == IDCANCEL && !has_button(type, IDCANCEL) && (type & MB_TYPEMASK) == MB_OK)
            id = IDOK;
        if (has_button(type, id))
            EndDialog(dlg, id);
        return TRUE;
    }
    return FALSE;
}

// The box as a dialog: the text above a row of buttons, sized in dialog
// units from the text's measured extent.
int run_box(const PlatformMessageBox& box)
{
    using namespace plat;
    constexpr int margin = 7, button_cx = 50, button_cy = 14, gap = 4;   // [dialog units]
    constexpr int max_text_px = 400;                                     // [pixels] before wrapping
    LONG base = GetDialogBaseUnits();
    int bx = LOWORD(base), by = HIWORD(base);
    HFONT font = dialog_font(nullptr);
    SIZE text = text_box(font, box.text, max_text_px, DT_WORDBREAK | DT_NOPREFIX);
    int text_cx = (text.cx * 4 + bx - 1) / bx + 1, text_cy = (text.cy * 8 + by - 1) / by;
    const int* ids = buttons_of(box.type);
    int count = (int)std::count_if(ids, ids + 3, [](int id) { return id != 0; });
    int row_cx = count * button_cx + (count - 1) * gap;
    int cx = std::max(text_cx, row_cx) + 2 * margin;
    int cy = margin + text_cy + margin + button_cy + margin;
    std::vector<DialogItemTemplate> items;
    items.push_back({"STATIC", box.text.c_str(), 0xFFFF, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin,
                     margin, cx - 2 * margin, text_cy});
    int def = default_button(box.type);
    int x = (cx - row_cx) / 2;
    for (int i = 0; i < 3; i++) {
        if (!ids[i])
            continue;
        DWORD style = WS_VISIBLE | WS_TABSTOP | (ids[i] == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                      (items.size() == 1 ? WS_GROUP : 0);
        items.push_back({"BUTTON", button_text(ids[i]), ids[i], style, x, cy - margin - button_cy,
                         button_cx, button_cy});
        x += button_cx + gap;
    }
    DialogTemplate t = {box.caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                        0, 0, cx, cy, items.data(), (int)items.size()};
    HWND owner = modal_owner(box.owner);
    HWND dlg = dialog_from_template(nullptr, &t, owner, box_proc, (LPARAM)box.type);
    if (!dlg)
        return def;
    PlatformMessageBox request = box;   // the record list may grow while the box runs
    return (int)modal_run(dlg, PLATFORM_MODAL_MESSAGE_BOX, &request, owner, def);
}

}  // namespace

using namespace plat;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (owner && !win_get(owner))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, 0);
    int fallback = default_button(type);
    if (!fallback)
        return user_fail(ERROR_INVALID_PARAMETER, 0);   // an unknown button set
    MessageBoxState& s = boxes();
    s.shown.push_back(PlatformMessageBox{owner, text ? text : "", caption ? caption : "Error", type});
    PlatformMessageBox box = s.shown.back();
    if (s.hook)
        return s.hook(box, s.hook_user);
    if (s.answer)
        return s.answer;
    if (modal_driver_installed())
        return run_box(box);
    return fallback;
}

BOOL MessageBeep(UINT) { return TRUE; }

void platform_set_message_box_hook(PlatformMessageBoxHook hook, void* user)
{
    boxes().hook = hook;
    boxes().hook_user = user;
}

void platform_set_message_box_answer(int answer) { boxes().answer = answer; }

const std::vector<PlatformMessageBox>& platform_message_boxes() { return boxes().shown; }

void platform_clear_message_boxes() { boxes().shown.clear(); }
