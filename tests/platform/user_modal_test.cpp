// user_modal_test.cpp - modal loops that never wait: dialogs, message
// boxes and popup menus ended by the test's driver, or cancelled without
// one; nesting, owners, the round limit.
#include "widget_test_util.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Runs dialogs, message boxes and popup menus to their end without ever waiting for a person. A
// modal call hands control to the installed driver, which injects input or ends the loop, and the
// loop then works through that input until it has a result. Script is the driver used here: it
// records each call and passes it to a function the test supplies. modal_proc notes button clicks
// in g_seen, and ModalTest gives each test a fresh g_seen and an owner window whose edit has the
// focus.
const HINSTANCE module = (HINSTANCE)(uintptr_t)0x7300;
// The click on this button opens a message box from inside the dialog, for the nesting test.
constexpr int kAsk = 300;

const DialogItemTemplate items[] = {
    {"EDIT", "", 101, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 5, 5, 60, 12},
    {"BUTTON", "&Ask", kAsk, WS_VISIBLE | WS_TABSTOP, 5, 25, 40, 14},
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 25, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 105, 25, 40, 14},
};
// The count at the end must match the items array. The style has no WS_VISIBLE, so it is the modal
// loop that shows the dialog.
const DialogTemplate box = {"Modal", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 150, 45, items, 4};

struct Seen {
    std::vector<int> commands;   // what the dialog procedure got
    // Makes the dialog record a Cancel without ending, so that the loop has to end it by itself.
    bool ignore_cancel = false;
};
Seen g_seen;

// Clicks are recorded before they are acted on, so an ignored Cancel still shows in g_seen. TRUE
// for WM_INITDIALOG lets the dialog manager choose the first focus.
INT_PTR CALLBACK modal_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED)
        return FALSE;
    int id = LOWORD(wp);
    g_seen.commands.push_back(id);
    if (id == kAsk) {
        // This runs a second modal loop inside the first one's command, and the dialog ends only
        // after the box has been answered. Adding 1000 keeps the result apart from the dialog's
        // own ids: IDNO is 7, so No gives 1007.
        int answer = MessageBoxA(dlg, "Replace it?", "Question", MB_YESNO | MB_ICONQUESTION);
        EndDialog(dlg, 1000 + answer);
    } else if (id == IDOK || (id == IDCANCEL && !g_seen.ignore_cancel)) {
        EndDialog(dlg, id);
    }
    return TRUE;
}

// A scripted driver: one function per call, with what it saw.
struct Script {
    std::function<BOOL(PlatformModal*)> step;
    // Copies, because the tests read them after the loop has ended. The handles inside may name
    // windows that are gone by then.
    std::vector<PlatformModal> calls;   // copies of what it was called with
    // The call is recorded before the step runs, so outer calls come before nested ones. With no
    // step set it answers FALSE, meaning there is nothing to do.
    static BOOL CALLBACK drive(PlatformModal* m, void* user)
    {
        auto* s = (Script*)user;
        s->calls.push_back(*m);
        return s->step ? s->step(m) : FALSE;
    }
    // Hands out a raw pointer to this object, so the Script must stay alive and in place for each
    // modal call it is to drive. In return, step can be replaced without installing again.
    void install() { platform_set_modal_driver(drive, this); }
};

struct ModalTest : testing::Test, WidgetFixture {
    HWND owner = nullptr, owner_edit = nullptr;
    // g_seen outlives a single test, so it is reset here. The focus goes to the edit so that a
    // test can see it come back after the dialog.
    void SetUp() override
    {
        g_seen = Seen{};
        owner = parent(300, 200);
        owner_edit = control("EDIT", "", WS_BORDER, 9, 5, 5, 80, 20, owner);
        SetFocus(owner_edit);
    }
    // The hook and the recorded boxes are not tied to this object, so they are cleared here and do
    // not reach the next test, even when an assertion ends this one early.
    ~ModalTest() override
    {
        platform_set_message_box_hook(nullptr, nullptr);
        platform_clear_message_boxes();
    }
};

}  // namespace

TEST_F(ModalTest, TheDriverWorksTheDialogWhileTheOwnerIsDisabled)
{
    Script s;
    bool owner_enabled = true, shown = false;
    // The states are captured inside the driver because the owner is enabled again and the dialog
    // gone once the call returns. TRUE tells the loop to go on and handle the injected click.
    s.step = [&](PlatformModal* m) {
        owner_enabled = IsWindowEnabled(owner);
        shown = IsWindowVisible(m->window);
        EXPECT_EQ(platform_current_modal(), m);
        inject_click_center(GetDlgItem(m->window, IDOK));
        return TRUE;
    };
    s.install();
    // The owner passed is a child control on purpose: the loop must find and disable its top-level
    // window.
    EXPECT_EQ(DialogBoxIndirectParamA(module, &box, owner_edit, modal_proc, 0), IDOK);
    ASSERT_EQ(s.calls.size(), 1u);
    EXPECT_EQ(s.calls[0].kind, PLATFORM_MODAL_DIALOG);
    EXPECT_EQ(s.calls[0].owner, owner);   // the top-level window of the given one
    EXPECT_EQ(s.calls[0].depth, 1);
    EXPECT_EQ(s.calls[0].round, 0);
    EXPECT_FALSE(owner_enabled);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsWindow(s.calls[0].window));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner_edit);   // the focus comes back
    EXPECT_EQ(platform_current_modal(), nullptr);
    EXPECT_EQ(g_seen.commands, std::vector<int>{IDOK});
}

TEST_F(ModalTest, WithoutADriverOrWithOneDoneItEndsCancelled)
{
    // In each case the dialog gets exactly one Cancel command. The driver, where there is one, is
    // asked once and not again after its FALSE.
    struct Case {
        const char* name;
        bool        driver;         // installed, answering FALSE at once
        bool        ignore_cancel;  // the dialog does not end on Cancel
        INT_PTR     result;
        std::vector<int> commands;
    };
    // In the last case modal_proc ignores the Cancel. The loop still ends the dialog and returns
    // IDCANCEL.
    const Case cases[] = {
        {"no driver", false, false, IDCANCEL, {IDCANCEL}},
        {"a driver with nothing to do", true, false, IDCANCEL, {IDCANCEL}},
        {"a dialog that stays is ended", false, true, IDCANCEL, {IDCANCEL}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_seen = Seen{};
        g_seen.ignore_cancel = k.ignore_cancel;
        Script s;
        if (k.driver)
            s.install();
        else
            platform_set_modal_driver(nullptr, nullptr);
        EXPECT_EQ(DialogBoxIndirectParamA(module, &box, owner, modal_proc, 0), k.result);
        EXPECT_EQ(g_seen.commands, k.commands);
        EXPECT_EQ(s.calls.size(), k.driver ? 1u : 0u);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    // A template that cannot be found gives -1, which is no button id.
    EXPECT_EQ(DialogBoxParamA(module, "NoSuchTemplate", owner, modal_proc, 0), -1);
}

TEST_F(ModalTest, ADriverThatNeverEndsItIsStoppedAtTheRoundLimit)
{
    g_seen.ignore_cancel = true;
    Script s;
    // Claims progress without making any, so the loop asks again each round. Rounds count from 0,
    // so the last one seen is PLATFORM_MODAL_MAX_ROUNDS - 1.
    s.step = [](PlatformModal*) { return TRUE; };
    s.install();
    EXPECT_EQ(DialogBoxIndirectParamA(module, &box, owner, modal_proc, 0), IDCANCEL);
    EXPECT_EQ((int)s.calls.size(), PLATFORM_MODAL_MAX_ROUNDS);
    EXPECT_EQ(s.calls.back().round, PLATFORM_MODAL_MAX_ROUNDS - 1);
}

TEST_F(ModalTest, ABoxOpenedInsideADialogIsDrivenOneLevelDeeper)
{
    Script s;
    std::string box_text;
    // The same step serves both levels and tells them apart by kind. The click on Ask makes
    // modal_proc open the box, which calls the step again at depth 2.
    s.step = [&](PlatformModal* m) {
        if (m->kind == PLATFORM_MODAL_DIALOG) {
            inject_click_center(GetDlgItem(m->window, kAsk));   // opens the box: the driver runs again inside
            return TRUE;
        }
        EXPECT_EQ(m->kind, PLATFORM_MODAL_MESSAGE_BOX);
        EXPECT_EQ(m->depth, 2);
        // For a message box the request points to its description. The text is copied out for the
        // check after the loop.
        box_text = ((const PlatformMessageBox*)m->request)->text;
        // the box has its text and one button per answer
        EXPECT_EQ(text_of(GetDlgItem(m->window, 0xFFFF)), "Replace it?");
        EXPECT_TRUE(GetDlgItem(m->window, IDYES));
        EXPECT_EQ(GetDlgItem(m->window, IDCANCEL), nullptr);
        EXPECT_EQ(GetFocus(), GetDlgItem(m->window, IDYES));   // the default button
        inject_click_center(GetDlgItem(m->window, IDNO));
        return TRUE;
    };
    s.install();
    EXPECT_EQ(DialogBoxIndirectParamA(module, &box, owner, modal_proc, 0), 1000 + IDNO);
    EXPECT_EQ(box_text, "Replace it?");
    ASSERT_EQ(platform_message_boxes().size(), 1u);
    EXPECT_EQ(platform_message_boxes()[0].caption, "Question");
}

TEST_F(ModalTest, MessageBoxesThroughTheDriverAndAroundIt)
{
    Script s;
    s.step = [](PlatformModal* m) {
        // Ends the box with an answer directly, with no button or key involved.
        platform_end_modal(m, IDRETRY);
        return TRUE;
    };
    s.install();
    EXPECT_EQ(MessageBoxA(owner, "Printer jammed", "Print", MB_RETRYCANCEL), IDRETRY);
    ASSERT_EQ(s.calls.size(), 1u);
    EXPECT_EQ(s.calls[0].kind, PLATFORM_MODAL_MESSAGE_BOX);
    EXPECT_EQ(s.calls[0].owner, owner);
    // Esc on a box with Cancel; Return takes the default button
    s.step = [](PlatformModal*) {
        inject_key(VK_ESCAPE);
        return TRUE;
    };
    EXPECT_EQ(MessageBoxA(nullptr, "Sure?", "Q", MB_OKCANCEL), IDCANCEL);
    s.step = [](PlatformModal*) {
        inject_key(VK_RETURN);
        return TRUE;
    };
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Q", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    // a driver with nothing to do: the default button, as a person pressing Return
    s.step = nullptr;
    // A message box differs here from a dialog, which is cancelled when the driver has nothing to
    // do. The second button of a Yes and No box is No.
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Q", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // the hook answers before any box is made
    size_t calls = s.calls.size();
    platform_set_message_box_hook([](const PlatformMessageBox&, void*) { return IDIGNORE; }, nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_ABORTRETRYIGNORE), IDIGNORE);
    EXPECT_EQ(s.calls.size(), calls);
    // Four boxes went through the driver and one was answered by the hook, so a box is recorded
    // even when it is never made.
    EXPECT_EQ(platform_message_boxes().size(), 5u);
    EXPECT_FALSE(platform_end_modal(&s.calls[0], IDOK));   // not running any more
}

TEST_F(ModalTest, PopupMenusChooseByClickOrKeysAndCloseUnchosen)
{
    // By position the items are First 0, the separator 1, Grey 2 and Third 3.
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 11, "&First"));
    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_GRAYED, 12, "&Grey"));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_CHECKED, 13, "&Third"));
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 3), 13u);
    char text[16];
    // The length counts the ampersand, so "&Third" gives 6.
    EXPECT_EQ(GetMenuStringA(menu, 13, text, sizeof text, MF_BYCOMMAND), 6);
    EXPECT_STREQ(text, "&Third");
    // The return value is the state before the change, here checked.
    EXPECT_EQ(CheckMenuItem(menu, 13, MF_BYCOMMAND | MF_UNCHECKED), (DWORD)MF_CHECKED);
    enum How { ClickItem3, ClickGrey, Keys, LetterT, Esc, ClickOwner, Nothing };
    struct Case {
        const char* name;
        How         how;
        BOOL        answer;
    };
    // Down goes from nothing to First, then over the separator to Grey, then to Third, so three
    // presses and Return give 13. If the separator took a stop, the third press would end on Grey.
    // An answer of 0 means closed without a choice.
    const Case cases[] = {
        {"click", ClickItem3, 13},      {"a grey item takes no click", ClickGrey, 0},
        {"arrows skip the separator", Keys, 13},   {"access key", LetterT, 13},
        {"escape", Esc, 0},             {"a press elsewhere", ClickOwner, 0},
        {"no answer from the driver", Nothing, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Script s;
        s.step = [&](PlatformModal* m) {
            EXPECT_EQ(m->kind, PLATFORM_MODAL_MENU);
            EXPECT_EQ(m->request, (void*)menu);
            RECT r;
            int pos = k.how == ClickGrey ? 2 : 3;
            // The item rectangle is in screen coordinates, while the injected click needs those of
            // the popup window.
            EXPECT_TRUE(GetMenuItemRect(owner, menu, (UINT)pos, &r));
            POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ScreenToClient(m->window, &pt);
            switch (k.how) {
            case ClickItem3:
            case ClickGrey: inject_click(m->window, pt.x, pt.y); break;
            case Keys:
                inject_key(VK_DOWN);
                inject_key(VK_DOWN);
                inject_key(VK_DOWN);
                inject_key(VK_RETURN);
                break;
            case LetterT: inject_key('T'); break;
            case Esc: inject_key(VK_ESCAPE); break;
            case ClickOwner: inject_click(owner, 100, 100); break;
            case Nothing: return FALSE;
            }
            // A click on the grey item leaves the menu open. FALSE then lets it close unchosen,
            // where TRUE would bring the driver back for another round and break the count of one
            // call.
            return k.how != ClickGrey ? TRUE : FALSE;
        };
        s.install();
        notes().clear();
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, 50, 50, 0, owner, nullptr), k.answer);
        EXPECT_EQ(s.calls.size(), 1u);
    }
    // without TPM_RETURNCMD the choice comes as a posted command
    Script s;
    s.step = [&](PlatformModal*) {
        inject_key('F');
        return TRUE;
    };
    s.install();
    notes().clear();
    // The result is only success here, not an item id. The command waits in the queue, so the
    // owner sees nothing until pump, and its notification code is 0.
    EXPECT_EQ(TrackPopupMenu(menu, 0, 50, 50, 0, owner, nullptr), TRUE);
    EXPECT_TRUE(commands_of(11).empty());
    pump();
    EXPECT_EQ(commands_of(11), std::vector<int>{0});
    platform_set_modal_driver(nullptr, nullptr);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    EXPECT_FALSE(GetMenuItemRect(owner, menu, 0, nullptr));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr));
}

TEST_F(ModalTest, MenusSayWhenTheyClose)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 5, "Five");
    std::vector<WPARAM> selects;
    const char* cls = usertest::recording_class("ModalMenuOwner");
    // The owner is a recording window because this test looks at the menu messages themselves and
    // not at commands.
    HWND w = make(cls, WS_VISIBLE, 0, 0, 100, 100);
    usertest::log().clear();
    Script s;
    s.step = [](PlatformModal*) {
        inject_key(VK_DOWN);
        inject_key(VK_ESCAPE);
        return TRUE;
    };
    s.install();
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, w, nullptr), 0);
    for (const usertest::Received& r : usertest::log())
        if (r.wnd == w && r.msg == WM_MENUSELECT)
            selects.push_back(r.wp);
    // Down gives the first message and closing gives the second, with no item and flags of 0xFFFF.
    // An owner can use that pair to drop its help text for the item.
    ASSERT_EQ(selects.size(), 2u);
    EXPECT_EQ(LOWORD(selects[0]), 5);               // the highlight on the item
    EXPECT_EQ(selects[1], MAKEWPARAM(0, 0xFFFF));   // then closed
    EXPECT_EQ(usertest::messages_of(w, {WM_INITMENUPOPUP}).size(), 1u);
    DestroyMenu(menu);
}

TEST_F(ModalTest, AFrameMadeElsewhereRunsTheSameLoop)
{
    // Created as a modeless dialog first. platform_run_modal then takes over the existing window
    // and destroys it at the end.
    HWND frame = CreateDialogIndirectParamA(module, &box, owner, modal_proc, 0);
    ASSERT_TRUE(frame);
    // Only the address matters: the driver must be given the same pointer that the caller passed.
    int request = 42;
    Script s;
    s.step = [&](PlatformModal* m) {
        EXPECT_EQ(m->kind, PLATFORM_MODAL_FRAME);
        EXPECT_EQ(m->request, (void*)&request);
        EXPECT_EQ(m->owner, owner);
        inject_key(VK_RETURN);   // the default button: OK
        return TRUE;
    };
    s.install();
    EXPECT_EQ(platform_run_modal(frame, PLATFORM_MODAL_FRAME, &request), IDOK);
    EXPECT_FALSE(IsWindow(frame));
    // A child control cannot be run as a frame, and -1 reports it.
    EXPECT_EQ(platform_run_modal(GetDlgItem(owner, 9), PLATFORM_MODAL_FRAME, nullptr), -1);
}
