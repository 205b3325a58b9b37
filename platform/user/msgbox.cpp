// msgbox.cpp - message boxes without a person: recorded, then answered by
// a hook or a configured button.
//
// Every call is kept in order so tests can read what would have been
// shown; the answer comes from the hook when one is set, else from the
// configured answer, else from the box's default button, which is what a
// person pressing Return would get.
#include "window_p.h"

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

// The buttons of each MB_ type, left to right.
int default_button(UINT type)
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
    if (kind >= sizeof buttons / sizeof buttons[0])
        return 0;
    int index = (int)((type & MB_DEFMASK) >> 8);
    if (index > 2 || buttons[kind][index] == 0)
        index = 0;   // a default beyond the box's buttons falls back to the first
    return buttons[kind][index];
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
    if (s.hook)
        return s.hook(s.shown.back(), s.hook_user);
    return s.answer ? s.answer : fallback;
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
