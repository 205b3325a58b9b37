// server_dialog_util.cpp - the script driver of the server's dialogs.
#include "server_dialog_util.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

namespace dialogtest {

namespace {
// run_script publishes the script through g_script, installs driver and calls open; the modal loop
// inside open then calls driver back. driver spends one step or one box answer per call, and the
// steps use the input helpers below to work the dialog. One global holds the running script, so
// runs cannot nest.
DialogScript* g_script = nullptr;   // the script running, null between runs

BOOL driver(PlatformModal* m, void*)
{
    DialogScript& s = *g_script;
    if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
        // Recorded before the answers are checked, so a box that finds no answer left still
        // appears in boxes.
        s.boxes.push_back(((const PlatformMessageBox*)m->request)->text);
        if (s.answered >= s.answers.size())
            return FALSE;
        platform_end_modal(m, s.answers[s.answered++]);
        return TRUE;
    }
    // Depth 1 limits the steps to the outermost dialog; a dialog opened on top of it uses none up.
    if (m->kind != PLATFORM_MODAL_DIALOG || m->depth != 1 || s.next >= s.steps.size())
        return FALSE;
    s.steps[s.next++](m->window);
    return TRUE;
}
}  // namespace

void* server_entry(const char* name)
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded. The dlclose below drops
    // just the reference taken here, so entry stays usable while the server's own load lasts.
    void* lib = dlopen(QEL3D_CONTROL_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_TRUE(lib);
    void* entry = lib ? dlsym(lib, name) : nullptr;
    EXPECT_TRUE(entry) << name;
    if (lib)
        dlclose(lib);
    return entry;
}

int run_script(DialogScript& script, const std::function<int()>& open)
{
    // Both positions rewind, but boxes is not cleared: a script run twice collects the texts of
    // both runs.
    script.next = script.answered = 0;
    g_script = &script;
    platform_set_modal_driver(driver, nullptr);
    int r = open();
    platform_set_modal_driver(nullptr, nullptr);
    g_script = nullptr;
    EXPECT_EQ(script.next, script.steps.size()) << "steps left over";
    return r;
}

void chars(const std::string& text)
{
    // The unsigned char cast keeps bytes above 0x7F from being sign-extended: 0xE9 is posted as
    // 0xE9.
    for (char c : text)
        PostMessageA(GetFocus(), WM_CHAR, (WPARAM)(unsigned char)c, 0);
}

void key(UINT vk)
{
    platform_inject_key(nullptr, vk, TRUE);
    platform_inject_key(nullptr, vk, FALSE);
}

void press(HWND dialog, int id)
{
    HWND b = GetDlgItem(dialog, id);
    RECT rc;
    GetClientRect(b, &rc);
    platform_inject_mouse(b, WM_LBUTTONDOWN, rc.right / 2, rc.bottom / 2, 0);
    platform_inject_mouse(b, WM_LBUTTONUP, rc.right / 2, rc.bottom / 2, 0);
}

void retype(HWND dialog, int id, const std::string& text)
{
    HWND edit = GetDlgItem(dialog, id);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // With no text to replace the selection, a backspace has to delete it.
    if (text.empty())
        PostMessageA(edit, WM_CHAR, VK_BACK, 1);
    chars(text);
}

std::string text_of(HWND dialog, int id)
{
    // Text longer than 511 characters comes back cut.
    char buf[512] = {};
    GetWindowTextA(GetDlgItem(dialog, id), buf, sizeof buf);
    return buf;
}

HWND grid_of(HWND dialog)
{
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(c, name, sizeof name);
        if (strcmp(name, "JXGrid") == 0)
            return c;
    }
    return nullptr;
}

}  // namespace dialogtest
