// user_dialog_test.cpp - message boxes through the hook, modeless dialogs
// from registered templates, the print-abort pattern, system menus.
#include "user_test_util.h"

#include <gtest/gtest.h>

using namespace usertest;

namespace {

struct UserDialogTest : testing::Test, Fixture {
    ~UserDialogTest() override
    {
        platform_set_message_box_hook(nullptr, nullptr);
        platform_set_message_box_answer(0);
        platform_clear_message_boxes();
    }
};

// The abort dialog of a print job: Cancel sets the flag and destroys it.
struct AbortState {
    bool  aborted = false;
    HWND  dialog = nullptr;
    UINT  close_state = 0;   // of SC_CLOSE after WM_INITDIALOG
    LPARAM init_param = 0;
};
AbortState g_abort;

INT_PTR CALLBACK abort_dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        HMENU sys = GetSystemMenu(dlg, FALSE);
        EnableMenuItem(sys, SC_CLOSE, MF_GRAYED);
        g_abort.close_state = GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND);
        g_abort.init_param = lp;
        return 0;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
        g_abort.aborted = true;
        DestroyWindow(dlg);
        g_abort.dialog = nullptr;
        return 1;
    }
    return 0;
}

// The abort procedure's loop: every waiting message, the dialog first.
bool abort_proc_continue()
{
    if (g_abort.aborted)
        return false;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (!g_abort.dialog || !IsDialogMessageA(g_abort.dialog, &m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (g_abort.aborted)
            return false;
    }
    return true;
}

const HINSTANCE module = (HINSTANCE)(uintptr_t)0x5000;

void register_abort_template()
{
    static const PlatformDialogItem items[] = {
        {"STATIC", "Printing...", 100, 0, 10, 10, 180, 20},
        {"BUTTON", "Cancel", IDCANCEL, WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 40, 60, 24},
    };
    PlatformDialogTemplate t = {"Printing", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                100, 100, 200, 80, items, 2};
    ASSERT_TRUE(platform_register_dialog(module, "Abort", &t));
}

}  // namespace

TEST_F(UserDialogTest, MessageBoxesAreRecordedAndAnswered)
{
    EXPECT_EQ(MessageBoxA(nullptr, "Cannot Initialize", "Error", MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Retry?", nullptr, MB_RETRYCANCEL), IDRETRY);
    platform_set_message_box_answer(IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "Sure?", "Q", MB_OKCANCEL), IDCANCEL);
    const auto& shown = platform_message_boxes();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Cannot Initialize");
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].type, (UINT)MB_ICONEXCLAMATION);
    EXPECT_EQ(shown[2].caption, "Error");   // the platform's caption when none is given
    EXPECT_EQ(MessageBoxA(nullptr, "bad", "bad", 0x0F), 0);   // no such button set
    EXPECT_EQ(MessageBoxA((HWND)(uintptr_t)0x40000000, "x", "y", MB_OK), 0);   // bad owner
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
}

TEST_F(UserDialogTest, HookSeesTheBoxAndChoosesTheAnswer)
{
    struct Seen {
        std::string text;
        int calls = 0;
    } seen;
    platform_set_message_box_hook(
        [](const PlatformMessageBox& box, void* user) {
            auto* s = (Seen*)user;
            s->text = box.text;
            s->calls++;
            return IDRETRY;
        },
        &seen);
    EXPECT_EQ(MessageBoxA(nullptr, "Printer jammed", "Print", MB_ABORTRETRYIGNORE), IDRETRY);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.text, "Printer jammed");
}

TEST_F(UserDialogTest, MissingTemplateFailsAndPrintingGoesOn)
{
    g_abort = AbortState{};
    HWND dlg = CreateDialogParamA(module, "NoSuchTemplate", nullptr, abort_dialog_proc, 0);
    EXPECT_EQ(dlg, nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_TRUE(abort_proc_continue());
    EXPECT_FALSE(DestroyWindow(dlg));   // destroying the missing dialog does nothing
}

TEST_F(UserDialogTest, CancelButtonEndsThePrintJob)
{
    register_abort_template();
    const char* cls = recording_class("UserDialogOwner");
    HWND owner = make(cls, WS_VISIBLE, 0, 0, 300, 200);
    g_abort = AbortState{};
    g_abort.dialog = CreateDialogParamA(module, "abort", owner, abort_dialog_proc, 99);
    HWND dlg = g_abort.dialog;
    made.push_back(dlg);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(g_abort.init_param, 99);
    EXPECT_EQ(g_abort.close_state & MF_GRAYED, (UINT)MF_GRAYED);
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(GetParent(dlg), owner);
    char text[32];
    EXPECT_EQ(GetDlgItemTextA(dlg, 100, text, sizeof text), 11u);
    EXPECT_STREQ(text, "Printing...");
    EXPECT_TRUE(SetDlgItemTextA(dlg, 100, "Page 2"));
    GetDlgItemTextA(dlg, 100, text, sizeof text);
    EXPECT_STREQ(text, "Page 2");
    EXPECT_EQ(GetDlgItem(dlg, 555), nullptr);

    // pages print while the queue holds only ordinary messages
    PostMessageA(owner, WM_USER, 0, 0);
    EXPECT_TRUE(abort_proc_continue());
    EXPECT_EQ(messages_of(owner, {WM_USER}).size(), 1u);

    // a click on Cancel goes through the queue to the dialog procedure
    HWND cancel = GetDlgItem(dlg, IDCANCEL);
    ASSERT_TRUE(cancel);
    platform_inject_mouse(cancel, WM_LBUTTONDOWN, 5, 5, 0);
    platform_inject_mouse(cancel, WM_LBUTTONUP, 5, 5, 0);
    EXPECT_FALSE(abort_proc_continue());
    EXPECT_TRUE(g_abort.aborted);
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_FALSE(IsWindow(cancel));
    EXPECT_FALSE(abort_proc_continue());   // and stays aborted
}

TEST_F(UserDialogTest, EscapeInTheDialogIsCancel)
{
    register_abort_template();
    g_abort = AbortState{};
    g_abort.dialog = CreateDialogParamA(module, "Abort", nullptr, abort_dialog_proc, 0);
    ASSERT_TRUE(g_abort.dialog);
    HWND cancel = GetDlgItem(g_abort.dialog, IDCANCEL);
    EXPECT_NE(GetFocus(), cancel);   // WM_INITDIALOG answered 0: no focus given
    platform_inject_key(cancel, VK_ESCAPE, TRUE);
    platform_inject_key(cancel, VK_ESCAPE, FALSE);
    EXPECT_FALSE(abort_proc_continue());
    EXPECT_TRUE(g_abort.aborted);
}

TEST_F(UserDialogTest, EndDialogHidesAModelessDialog)
{
    register_abort_template();
    // answering TRUE to WM_INITDIALOG gives the first tab stop the focus
    HWND dlg = CreateDialogParamA(
        module, "Abort", nullptr,
        [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; }, 0);
    made.push_back(dlg);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL));
    EXPECT_TRUE(EndDialog(dlg, 7));
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_FALSE(IsWindowVisible(dlg));
    const char* cls = recording_class("UserDialogNotDialog");
    HWND plain = make(cls, 0, 0, 0, 5, 5);
    EXPECT_FALSE(EndDialog(plain, 1));
    // WM_CLOSE on a dialog presses Cancel, which nothing handles here
    SendMessageA(dlg, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dlg));
}

TEST_F(UserDialogTest, SystemMenuItemsKeepTheirState)
{
    const char* cls = recording_class("UserDialogMenu");
    HWND w = make(cls, 0, 0, 0, 5, 5);
    HMENU m = GetSystemMenu(w, FALSE);
    ASSERT_TRUE(m);
    EXPECT_EQ(GetSystemMenu(w, FALSE), m);
    EXPECT_EQ(GetMenuItemCount(m), 7);
    EXPECT_EQ(EnableMenuItem(m, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(m, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(m, 0x1234, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(m, 0x1234, MF_BYCOMMAND), (UINT)-1);
    EXPECT_EQ(EnableMenuItem(m, 6, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(m, SC_CLOSE, MF_BYCOMMAND), (UINT)MF_DISABLED);
    EXPECT_EQ(GetSystemMenu(w, TRUE), nullptr);
    EXPECT_EQ(GetMenuItemCount(m), -1);   // reverted: the copy is gone
    HMENU again = GetSystemMenu(w, FALSE);
    DestroyWindow(w);
    EXPECT_EQ(EnableMenuItem(again, SC_CLOSE, MF_GRAYED), -1);
}

TEST_F(UserDialogTest, OtherWindowsMessagesAreNotTheDialogs)
{
    register_abort_template();
    HWND dlg = CreateDialogParamA(module, "Abort", nullptr,
                                  [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    made.push_back(dlg);
    const char* cls = recording_class("UserDialogOther");
    HWND other = make(cls, 0, 0, 0, 5, 5);
    MSG m = {other, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_FALSE(IsDialogMessageA(dlg, &m));
    EXPECT_FALSE(IsDialogMessageA(nullptr, &m));
    m.hwnd = GetDlgItem(dlg, 100);
    m.message = WM_USER;
    EXPECT_TRUE(IsDialogMessageA(dlg, &m));   // taken and dispatched to the control
}
