// user_edit_test.cpp - edit controls: typed keys, clipboard keys and
// messages against the text, selection, modify flag and notifications.
#include "widget_test_util.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

struct EditTest : testing::Test, WidgetFixture {
    ~EditTest() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};

DWORD sel_of(HWND e) { return (DWORD)SendMessageA(e, EM_GETSEL, 0, 0); }

// One step of a script: a typed text, a key (with a modifier), or a message.
struct Step {
    enum Kind { Type, Key, Msg } kind;
    std::string text;   // Type: the characters; Msg EM_REPLACESEL / WM_SETTEXT: the text
    UINT vk = 0, mod = 0;
    UINT msg = 0;
    WPARAM wp = 0;
    LPARAM lp = 0;
};

Step typed(const char* t) { return Step{Step::Type, t}; }
Step pressed(UINT vk, UINT mod = 0) { return Step{Step::Key, "", vk, mod}; }
Step sent(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return Step{Step::Msg, "", 0, 0, msg, wp, lp}; }
Step sent_text(UINT msg, const char* t, WPARAM wp = 0) { return Step{Step::Msg, t, 0, 0, msg, wp, 0}; }

void run(HWND e, const Step& s)
{
    switch (s.kind) {
    case Step::Type: type(s.text); break;
    case Step::Key: key(s.vk, nullptr, s.mod); break;
    case Step::Msg:
        SendMessageA(e, s.msg, s.wp, s.text.empty() ? s.lp : (LPARAM)s.text.c_str());
        break;
    }
}

}  // namespace

TEST_F(EditTest, ScriptsOfInputGiveTextSelectionFlagAndNotifications)
{
    struct Case {
        const char*       name;
        DWORD             style;
        const char*       initial;
        std::vector<Step> steps;
        const char*       text;
        int               sel_start, sel_end;
        BOOL              modified;
        std::vector<int>  codes;   // the notifications after the focus came
    };
    const int U = EN_UPDATE, C = EN_CHANGE;
    const std::vector<Case> cases = {
        {"typing", ES_AUTOHSCROLL, "", {typed("ab1")}, "ab1", 3, 3, TRUE, {U, C, U, C, U, C}},
        {"set text clears the flag", ES_AUTOHSCROLL, "", {typed("x"), sent_text(WM_SETTEXT, "12")}, "12", 0, 0,
         FALSE, {U, C, U, C}},
        {"multi-line set text is quiet", ES_MULTILINE, "", {sent_text(WM_SETTEXT, "a\r\nb")}, "a\r\nb", 0, 0,
         FALSE, {}},
        {"limit", ES_AUTOHSCROLL, "", {sent(EM_LIMITTEXT, 3), typed("abcd")}, "abc", 3, 3, TRUE,
         {U, C, U, C, U, C, EN_MAXTEXT}},
        {"digits only", ES_NUMBER | ES_AUTOHSCROLL, "", {typed("1a2")}, "12", 2, 2, TRUE, {U, C, U, C}},
        {"read-only", ES_READONLY, "keep", {typed("x"), pressed(VK_BACK), pressed(VK_DELETE)}, "keep", 0, 0,
         FALSE, {}},
        {"backspace and delete", ES_AUTOHSCROLL, "abcd",
         {pressed(VK_END), pressed(VK_BACK), pressed(VK_HOME), pressed(VK_DELETE)}, "bc", 0, 0, TRUE,
         {U, C, U, C}},
        {"shift selects, typing replaces", ES_AUTOHSCROLL, "hello",
         {pressed(VK_END), pressed(VK_LEFT, VK_SHIFT), pressed(VK_LEFT, VK_SHIFT), typed("p")}, "help", 4, 4,
         TRUE, {U, C}},
        {"select all and cut", ES_AUTOHSCROLL, "cut me", {sent(EM_SETSEL, 0, -1), pressed('X', VK_CONTROL)}, "", 0,
         0, TRUE, {U, C}},
        {"copy then paste twice", ES_AUTOHSCROLL, "ab",
         {sent(EM_SETSEL, 0, -1), pressed('C', VK_CONTROL), pressed(VK_END), pressed('V', VK_CONTROL),
          pressed('V', VK_CONTROL)},
         "ababab", 6, 6, TRUE, {U, C, U, C}},
        {"undo and redo", ES_AUTOHSCROLL, "", {typed("abc"), pressed('Z', VK_CONTROL)}, "", 0, 0, TRUE,
         {U, C, U, C, U, C, U, C}},
        {"undo twice redoes", ES_AUTOHSCROLL, "", {typed("ab"), sent(EM_UNDO), sent(EM_UNDO)}, "ab", 2, 2, TRUE,
         {U, C, U, C, U, C, U, C}},
        {"replace selection", ES_AUTOHSCROLL, "one two",
         {sent(EM_SETSEL, 4, 7), sent_text(EM_REPLACESEL, "2", TRUE)}, "one 2", 5, 5, TRUE, {U, C}},
        {"return starts a line", ES_MULTILINE | ES_WANTRETURN, "", {typed("a"), pressed(VK_RETURN), typed("b")},
         "a\r\nb", 4, 4, TRUE, {U, C, U, C, U, C}},
        {"one line keeps one line", ES_AUTOHSCROLL, "", {sent_text(EM_REPLACESEL, "top\r\nbottom")}, "top", 3,
         3, TRUE, {U, C}},
        {"a field that does not scroll is full", 0, "", {typed("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww")}, nullptr, -1,
         -1, TRUE, {}},
    };
    HWND p = parent();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HWND e = control("EDIT", k.initial, k.style | WS_BORDER, 30, 10, 10, 120, 40, p);
        SetFocus(e);
        notes().clear();
        for (const Step& s : k.steps)
            run(e, s);
        if (k.text) {
            EXPECT_EQ(text_of(e), k.text);
            EXPECT_EQ(sel_of(e), (DWORD)MAKELONG(k.sel_start, k.sel_end));
            std::vector<int> codes = commands_of(30);
            EXPECT_EQ(codes, k.codes);
        } else {
            // the narrow field took what fits and then refused, saying so
            std::string t = text_of(e);
            EXPECT_GT(t.size(), 3u);
            EXPECT_LT(t.size(), 32u);
            std::vector<int> codes = commands_of(30);
            EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), (long)(32 - t.size()));
        }
        EXPECT_EQ(SendMessageA(e, EM_GETMODIFY, 0, 0), k.modified);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, FocusAndMessagesOfTheRecord)
{
    HWND p = parent();
    HWND a = control("EDIT", "first", WS_BORDER | ES_AUTOHSCROLL, 1, 10, 10, 100, 20, p);
    HWND b = control("EDIT", "line 1\r\nline 2\r\nline 3", WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, 2, 10, 40,
                     100, 60, p);
    SetFocus(a);
    SetFocus(b);
    EXPECT_EQ(commands_of(1), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
    EXPECT_EQ(commands_of(2), (std::vector<int>{EN_SETFOCUS}));
    // lines of a multi-line edit
    EXPECT_EQ(SendMessageA(b, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(b, EM_LINEINDEX, 2, 0), 16);
    EXPECT_EQ(SendMessageA(b, EM_LINELENGTH, 9, 0), 6);
    EXPECT_EQ(SendMessageA(b, EM_LINEFROMCHAR, 9, 0), 1);
    char line[16] = {};
    *(WORD*)line = sizeof line;
    EXPECT_EQ(SendMessageA(b, EM_GETLINE, 1, (LPARAM)line), 6);
    EXPECT_EQ(std::string(line, 6), "line 2");
    // the caret moves between lines by the arrows
    SendMessageA(b, EM_SETSEL, 2, 2);
    key(VK_DOWN);
    DWORD s = sel_of(b);
    EXPECT_EQ(SendMessageA(b, EM_LINEFROMCHAR, LOWORD(s), 0), 1);
    // the limit and flags as asked
    SendMessageA(a, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(a, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    SendMessageA(a, EM_SETMODIFY, TRUE, 0);
    EXPECT_EQ(SendMessageA(a, EM_GETMODIFY, 0, 0), TRUE);
    SendMessageA(a, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLongA(a, GWL_STYLE) & ES_READONLY);
    EXPECT_FALSE(SendMessageA(a, EM_CANUNDO, 0, 0));
    DWORD from = 9, to = 9;
    SendMessageA(b, EM_SETSEL, 3, 1);
    SendMessageA(b, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
    EXPECT_EQ(from, 1u);
    EXPECT_EQ(to, 3u);
    // a click puts the caret between the letters it hit
    SetWindowTextA(a, "iiiiWWWW");
    click(a, 4, 10);
    EXPECT_EQ(sel_of(a), (DWORD)MAKELONG(0, 0));
    click(a, 97, 10);
    EXPECT_EQ(LOWORD(sel_of(a)), 8);
}

TEST_F(EditTest, WhatAnEditShows)
{
    HWND p = parent();
    HWND e = control("EDIT", "Text", WS_BORDER | ES_AUTOHSCROLL, 1, 10, 10, 100, 22, p);
    Surface plain(e);
    EXPECT_GT(plain.dark(RECT{3, 3, 40, 19}), 10);
    EXPECT_EQ(plain.at(60, 11), rgb_of(GetSysColor(COLOR_WINDOW)));
    SetFocus(e);
    SendMessageA(e, EM_SETSEL, 0, -1);
    Surface selected(e);
    EXPECT_GT(selected.count(RECT{3, 3, 40, 19}, rgb_of(GetSysColor(COLOR_HIGHLIGHT))), 30);
    SendMessageA(e, EM_SETREADONLY, TRUE, 0);
    SetFocus(nullptr);
    EXPECT_EQ(Surface(e).at(60, 11), rgb_of(GetSysColor(COLOR_BTNFACE)));
}
