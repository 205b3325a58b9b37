// dialog_test.cpp - framework windows: message-map rows with id ranges and
// notification codes, handler failures stopped at dispatch, the shared
// number reader, and a CDialog whose data exchange is worked through the
// modal driver (a bad value keeps the dialog open with its prompt and the
// text selected; good values reach the members).
#include "window_test_util.h"

#include "platform/framework/dialog.h"
#include "platform/framework/stdctrls.h"
#include "platform/jxcontrols.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using fwtest::ModalScript;

// One log serves the handlers of all tests in this file and keeps its entries between them, so a
// test clears it before sending.
std::vector<std::string>& seen()
{
    static std::vector<std::string> v;
    return v;
}

constexpr UINT kBaseMessage = WM_USER + 1;
constexpr UINT kThrowMessage = WM_USER + 2;
constexpr UINT kDefaultMessage = WM_USER + 3;

// Counted by plain_proc. It runs on across tests, so it is set to 0 right before the message that
// should be counted.
int g_class_saw_default = 0;   // messages the window's own procedure got

// This procedure lies beneath the subclassing. It sees a message only when the CWnd object passes
// it on, which makes the counter proof that no row took it.
LRESULT CALLBACK plain_proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == kDefaultMessage)
        g_class_saw_default++;
    return DefWindowProcA(w, m, wp, lp);
}

// Command 10 has a row in the derived map too, while 11 and kBaseMessage have theirs only here.
// The latter two therefore show that the search goes on into the base map.
class CMapBase : public CWnd {
public:
    void OnTen() { seen().push_back("base 10"); }
    void OnEleven() { seen().push_back("base 11"); }
    // Doubling shows both directions at once: 21 sent as wParam must come back as 42.
    LRESULT OnBase(WPARAM wp, LPARAM) { return (LRESULT)wp * 2; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapBase, CWnd)
    ON_COMMAND(10, &CMapBase::OnTen)
    ON_COMMAND(11, &CMapBase::OnEleven)
    ON_MESSAGE(kBaseMessage, &CMapBase::OnBase)
END_MESSAGE_MAP()

class CMapWnd : public CMapBase {
public:
    // The name differs from OnTen and neither is virtual, so the choice between them comes from
    // the order of the maps, not from C++ overriding.
    void OnTenHere() { seen().push_back("derived 10"); }
    void OnRange(UINT id) { seen().push_back("range " + std::to_string(id)); }
    void OnChange() { seen().push_back("change 30"); }
    void OnSelection(UINT id) { seen().push_back("selection " + std::to_string(id)); }
    // The value stored in r must become the return value of SendMessage; 7 cannot be confused with
    // the 0 of an unhandled message.
    void OnTab(NMHDR* h, LRESULT* r)
    {
        seen().push_back("tab " + std::to_string(h->idFrom));
        *r = 7;
    }
    // A range handler gets the id as well, since one function answers for 60 through 69.
    void OnSpin(UINT id, NMHDR*, LRESULT* r)
    {
        seen().push_back("spin " + std::to_string(id));
        *r = 1;
    }
    void OnTimer(UINT_PTR id) { seen().push_back("timer " + std::to_string(id)); }
    // There is no return statement because the throw is the only way out of the handler.
    LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowOleDispatchException(0, "The handler broke."); }
    DECLARE_MESSAGE_MAP()
};

// Naming CMapBase here links the two maps. Ranges include both ends, and id 30 lies just past the
// command range, so it is matched by its EN_CHANGE row and not by OnRange.
BEGIN_MESSAGE_MAP(CMapWnd, CMapBase)
    ON_COMMAND(10, &CMapWnd::OnTenHere)
    ON_COMMAND_RANGE(20, 29, &CMapWnd::OnRange)
    ON_EN_CHANGE(30, &CMapWnd::OnChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 40, 49, &CMapWnd::OnSelection)
    ON_NOTIFY(TCN_SELCHANGE, 50, &CMapWnd::OnTab)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 60, 69, &CMapWnd::OnSpin)
    ON_WM_TIMER()
    ON_MESSAGE(kThrowMessage, &CMapWnd::OnThrow)
END_MESSAGE_MAP()

HWND plain_window()
{
    // Registered once per process, as several tests make this window and a second registration
    // under the same name would fail.
    static const bool registered = [] {
        WNDCLASSA wc = {};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = plain_proc;
        wc.lpszClassName = "FwPlainWindow";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "FwPlainWindow", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

TEST(MessageMap, RowsMatchMessagesCodesAndIdRangesMostDerivedFirst)
{
    HWND w = plain_window();
    ASSERT_TRUE(w);
    CMapWnd obj;
    // From here on messages reach the rows of obj first. The object must stay alive until the
    // window is gone, because destruction sends messages as well.
    ASSERT_TRUE(obj.SubclassWindow(w));
    struct Case {
        const char* name;
        UINT msg;
        UINT id;      // WM_COMMAND low word / NMHDR idFrom
        UINT code;    // WM_COMMAND high word / NMHDR code
        WPARAM wp;    // other messages
        const char* want;   // what a handler recorded, "" for none
        LRESULT result;
    };
    // Rows with an empty want and result 0 must fall through all maps. Most of them differ from a
    // matching row in one point only, the id or the code, so a failure names the part of the match
    // that is too loose.
    const Case cases[] = {
        { "derived row hides the base's", WM_COMMAND, 10, 0, 0, "derived 10", 0 },
        { "base row when derived has none", WM_COMMAND, 11, 0, 0, "base 11", 0 },
        { "command code 1 is no ON_COMMAND", WM_COMMAND, 10, 1, 0, "", 0 },
        { "range: first id", WM_COMMAND, 20, 0, 0, "range 20", 0 },
        { "range: last id", WM_COMMAND, 29, 0, 0, "range 29", 0 },
        { "range: past the end", WM_COMMAND, 30, 0, 0, "", 0 },
        { "control code and id", WM_COMMAND, 30, EN_CHANGE, 0, "change 30", 0 },
        { "control: other code", WM_COMMAND, 30, EN_KILLFOCUS, 0, "", 0 },
        { "control range", WM_COMMAND, 45, CBN_SELCHANGE, 0, "selection 45", 0 },
        { "control range: other code", WM_COMMAND, 45, CBN_SELENDOK, 0, "", 0 },
        { "notify with its answer", WM_NOTIFY, 50, TCN_SELCHANGE, 0, "tab 50", 7 },
        { "notify: other id", WM_NOTIFY, 51, TCN_SELCHANGE, 0, "", 0 },
        { "notify range with its answer", WM_NOTIFY, 66, UDN_DELTAPOS, 0, "spin 66", 1 },
        { "notify range: other code", WM_NOTIFY, 66, TCN_SELCHANGE, 0, "", 0 },
        { "fixed message", WM_TIMER, 0, 0, 42, "timer 42", 0 },
        { "base message row", kBaseMessage, 0, 0, 21, "", 42 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that the first entry belongs to the message about to be sent.
        seen().clear();
        // A bare header is enough for UDN_DELTAPOS too, because OnSpin does not read the
        // structure.
        NMHDR h = { w, c.id, c.code };
        // A command packs the id in the low word and the code in the high word: id 30 with
        // EN_CHANGE (0x0300) is 0x0300001E. Notification codes are full 32-bit values and travel
        // in the header instead.
        LRESULT r = c.msg == WM_COMMAND ? SendMessageA(w, WM_COMMAND, MAKEWPARAM(c.id, c.code), (LPARAM)w)
                    : c.msg == WM_NOTIFY ? SendMessageA(w, WM_NOTIFY, c.id, (LPARAM)&h)
                                         : SendMessageA(w, c.msg, c.wp, 0);
        EXPECT_EQ(seen().empty() ? "" : seen().front(), std::string(c.want));
        // At most one handler may run. Without this check, a base handler running after the
        // derived one for command 10 would go unnoticed.
        EXPECT_LE(seen().size(), 1u);
        EXPECT_EQ(r, c.result);
    }
    // what no row takes reaches the window's own procedure
    g_class_saw_default = 0;
    SendMessageA(w, kDefaultMessage, 0, 0);
    EXPECT_EQ(g_class_saw_default, 1);
    DestroyWindow(w);
    EXPECT_EQ(obj.m_hWnd, nullptr);   // let go with the window
}

TEST(MessageMap, AHandlerFailureIsShownAndStopsAtDispatch)
{
    HWND w = plain_window();
    CMapWnd obj;
    ASSERT_TRUE(obj.SubclassWindow(w));
    // The list of shown boxes is shared by the process, so entries left by earlier tests must go
    // before the count is checked.
    platform_clear_message_boxes();
    // The exception has to end inside the dispatch: the sender gets an ordinary 0 while the text
    // goes to a message box.
    EXPECT_EQ(SendMessageA(w, kThrowMessage, 0, 0), 0);
    ASSERT_EQ(platform_message_boxes().size(), 1u);
    EXPECT_EQ(platform_message_boxes()[0].text, "The handler broke.");
    // the window goes on working
    seen().clear();
    SendMessageA(w, WM_COMMAND, MAKEWPARAM(20, 0), (LPARAM)w);
    EXPECT_EQ(seen(), std::vector<std::string>{ "range 20" });
    platform_clear_message_boxes();
    DestroyWindow(w);
}

TEST(NumberReader, OneReaderForIntegersAndReals)
{
    struct IntCase {
        const char* text;
        // Wide enough to hold the limits of both int and unsigned int, so one reader can serve
        // both.
        long long min, max;
        AfxNumberResult want;
        long long value;
    };
    // Blanks and tabs may surround the number, but a newline may not. 2147483648 is one above
    // INT_MAX and is out of range, while -2147483648 is INT_MIN itself and passes. Twenty nines
    // overflow even long long and must be reported as a range error, not as bad text.
    const IntCase ints[] = {
        { "12", INT_MIN, INT_MAX, afxNumberOk, 12 },
        { "12  \t", INT_MIN, INT_MAX, afxNumberOk, 12 },
        { " \t-7", INT_MIN, INT_MAX, afxNumberOk, -7 },
        { "+7", INT_MIN, INT_MAX, afxNumberOk, 7 },
        { "12a", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "1 2", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "  ", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "+-1", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "0x10", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "1.5", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "12\n", INT_MIN, INT_MAX, afxNumberBad, 0 },
        { "2147483648", INT_MIN, INT_MAX, afxNumberRange, 0 },
        { "-2147483648", INT_MIN, INT_MAX, afxNumberOk, INT_MIN },
        { "-1", 0, UINT_MAX, afxNumberRange, 0 },
        { "99999999999999999999", LLONG_MIN, LLONG_MAX, afxNumberRange, 0 },
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        long long v = 0;
        EXPECT_EQ(AfxParseInteger(c.text, c.min, c.max, &v), c.want);
        // Rows that fail expect 0, so a rejected text must not leave a partial value such as the
        // 12 of "12a" behind.
        EXPECT_EQ(v, c.value);
    }
    struct RealCase {
        const char* text;
        // Limits the magnitude: 1e39 fits a double but exceeds FLT_MAX, about 3.4e38, and is
        // rejected for a float.
        double max_abs;
        AfxNumberResult want;
        double value;
    };
    // Hex notation such as "0x1p3", which strtod accepts, is bad text here, and so is a decimal
    // comma. "inf" and "nan" count as out of range instead of unreadable.
    const RealCase reals[] = {
        { "1.5", DBL_MAX, afxNumberOk, 1.5 },
        { " .5\t ", DBL_MAX, afxNumberOk, 0.5 },
        { "-2e3", DBL_MAX, afxNumberOk, -2000 },
        { "+3", DBL_MAX, afxNumberOk, 3 },
        { "1,5", DBL_MAX, afxNumberBad, 0 },
        { "abc", DBL_MAX, afxNumberBad, 0 },
        { "0x1p3", DBL_MAX, afxNumberBad, 0 },
        { "", DBL_MAX, afxNumberBad, 0 },
        { "inf", DBL_MAX, afxNumberRange, 0 },
        { "nan", DBL_MAX, afxNumberRange, 0 },
        { "1e999", DBL_MAX, afxNumberRange, 0 },
        { "1e39", FLT_MAX, afxNumberRange, 0 },
    };
    for (const RealCase& c : reals) {
        SCOPED_TRACE(c.text);
        double v = 0;
        EXPECT_EQ(AfxParseReal(c.text, c.max_abs, &v), c.want);
        // Exact comparison works because the expected values, such as 0.5 and 1.5, have exact
        // binary forms.
        EXPECT_EQ(v, c.value);
    }
}

// {==== a dialog with data exchange
enum { kCount = 101, kWeight = 102, kName = 103, kRadioA = 104, kRadioB = 105, kRadioC = 106, kCheck = 107 };

// WS_GROUP on the first radio button opens the group and WS_GROUP on the check box closes it.
// Without the second one the group would run on past the third radio button.
const DialogItemTemplate kItems[] = {
    { "EDIT", "", kCount, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 60, 12 },
    { "EDIT", "", kWeight, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 26, 60, 12 },
    { "EDIT", "", kName, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 42, 60, 12 },
    { "BUTTON", "&A", kRadioA, WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 80, 10, 40, 10 },
    { "BUTTON", "&B", kRadioB, WS_VISIBLE | BS_AUTORADIOBUTTON, 80, 22, 40, 10 },
    { "BUTTON", "&C", kRadioC, WS_VISIBLE | BS_AUTORADIOBUTTON, 80, 34, 40, 10 },
    { "BUTTON", "C&heck", kCheck, WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 80, 50, 50, 10 },
    { "BUTTON", "OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 70, 40, 14 },
    { "BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 60, 70, 40, 14 },
};
const DialogTemplate kTemplate = { "Exchange", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 150, 90, kItems,
                                   (int)std::size(kItems) };

// The starting values pass every check below, so pressing OK without an edit would succeed. They
// also differ from what the tests type, which shows whether a transfer took place.
class CExchangeDialog : public CDialog {
public:
    // The address of the template is passed on; it is a constant with static lifetime and so
    // outlives the dialog.
    CExchangeDialog() { InitModalIndirect(&kTemplate); }
    // One function serves both directions: members to controls when the dialog opens, controls to
    // members on OK. Each DDV call comes right after the DDX call of its field, because a failed
    // check puts the focus on the control exchanged last.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, kCount, count);
        DDV_MinMaxInt(dx, count, 1, 10);
        DDX_Text(dx, kWeight, weight);
        DDV_MinMaxDouble(dx, weight, 0, 1);
        DDX_Text(dx, kName, name);
        DDV_MaxChars(dx, name, 5);
        // The member is the index within the group, counted from kRadioA: 1 is the second button,
        // 2 the third.
        DDX_Radio(dx, kRadioA, choice);
        DDX_Check(dx, kCheck, check);
    }
    int count = 3;
    double weight = 0.5;
    CString name = "abc";
    int choice = 1;
    int check = 1;
};

std::string text_of(HWND dlg, int id) { return fwtest::window_text(GetDlgItem(dlg, id)); }

// Replaces the whole text of the control, so nothing from the previous round remains.
void type_into(HWND dlg, int id, const char* text) { SetWindowTextA(GetDlgItem(dlg, id), text); }

TEST(DialogExchange, MembersFillTheControlsAndGoodValuesComeBack)
{
    CExchangeDialog dlg;
    // The script is not passed to DoModal; its existence is what makes it the driver, so it has to
    // be alive during the call.
    ModalScript script;
    script.step = [&](PlatformModal* m) {
        HWND d = m->window;
        // All the work is done in the first round, where the controls still show the members'
        // starting values.
        if (m->round == 0) {
            EXPECT_EQ(text_of(d, kCount), "3");
            EXPECT_EQ(text_of(d, kWeight), "0.5");
            EXPECT_EQ(text_of(d, kName), "abc");
            EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), (UINT)BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), (UINT)BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(d, kCheck), (UINT)BST_CHECKED);
            // The blanks and the tab must be accepted around the digit, giving 7.
            type_into(d, kCount, "  7 \t");
            type_into(d, kWeight, "0.25");
            type_into(d, kName, "xy");
            // Clicks are used because the automatic button styles change state by themselves:
            // choosing C clears B, and the check box goes from 1 to 0.
            fwtest::click(GetDlgItem(d, kRadioC));
            fwtest::click(GetDlgItem(d, kCheck));
            fwtest::click(GetDlgItem(d, IDOK));
        }
        return TRUE;
    };
    // The step runs inside this call, so the checks below see the members after the exchange.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_EQ(dlg.count, 7);
    EXPECT_EQ(dlg.weight, 0.25);
    EXPECT_EQ(dlg.name, "xy");
    EXPECT_EQ(dlg.choice, 2);
    EXPECT_EQ(dlg.check, 0);
    // The window is gone once DoModal returns, while the members remain readable in the object.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DialogExchange, ABadValueShowsItsPromptAndKeepsTheDialogOpenWithTheTextSelected)
{
    struct Case {
        const char* count;
        const char* weight;
        const char* name;
        const char* prompt;
        int focus;
    };
    // Each row has a single bad field. A number too large for an int gets the same prompt as
    // letters, whereas 11 reads well and fails only the check of its range.
    const Case cases[] = {
        { "12a", "0.5", "abc", "Enter an integer.", kCount },
        { "99999999999", "0.5", "abc", "Enter an integer.", kCount },
        { "11", "0.5", "abc", "Enter an integer between 1 and 10.", kCount },
        { "5", "abc", "abc", "Enter a number.", kWeight },
        { "5", "1.5", "abc", "Enter a number between 0 and 1.", kWeight },
        { "5", "0.5", "toolong", "Enter no more than 5 characters.", kName },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // A new dialog for each row, so the members start from their defaults again.
        CExchangeDialog dlg;
        ModalScript script;
        // The checks for the open dialog sit inside the callback and would be skipped silently if
        // no second round came; this flag makes that a failure.
        bool checked = false;
        script.step = [&](PlatformModal* m) {
            HWND d = m->window;
            if (m->round == 0) {
                type_into(d, kCount, c.count);
                type_into(d, kWeight, c.weight);
                type_into(d, kName, c.name);
                // This OK must fail its validation, which leaves the dialog open and leads to the
                // next round.
                fwtest::click(GetDlgItem(d, IDOK));
            } else if (m->round == 1) {
                // still open: the prompt was shown, the offending text is selected
                checked = true;
                EXPECT_TRUE(IsWindowVisible(d));
                EXPECT_EQ(script.boxes, std::vector<std::string>{ c.prompt });
                HWND edit = GetDlgItem(d, c.focus);
                EXPECT_EQ(GetFocus(), edit);
                // Both start with values that cannot be right, so the checks pass only if
                // EM_GETSEL writes them.
                DWORD from = 1, to = 0;
                SendMessageA(edit, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
                EXPECT_EQ(from, 0u);
                // The selection covers the entire text: for "12a" it runs from 0 to 3, so typing
                // would replace it.
                EXPECT_EQ(to, (DWORD)text_of(d, c.focus).size());
                // All three fields are set to valid values, whichever was bad. The weight of 1 is
                // the upper limit itself and must be accepted.
                type_into(d, kCount, "4");
                type_into(d, kWeight, "1");
                type_into(d, kName, "fine");
                fwtest::click(GetDlgItem(d, IDOK));
            }
            return TRUE;
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(checked);
        // Still one box at the end, so the second OK went through without another prompt.
        EXPECT_EQ(script.boxes.size(), 1u);
        EXPECT_EQ(dlg.count, 4);
        EXPECT_EQ(dlg.weight, 1.0);
        EXPECT_EQ(dlg.name, "fine");
    }
}

TEST(DialogExchange, CancelAndAMissingDriverLeaveTheMembers)
{
    for (bool driver : { true, false }) {
        SCOPED_TRACE(driver ? "Cancel pressed" : "no driver");
        CExchangeDialog dlg;
        // A pointer, so that the second pass can run with no script object in existence.
        std::unique_ptr<ModalScript> script;
        if (driver) {
            script = std::make_unique<ModalScript>();
            script->step = [](PlatformModal* m) {
                // 9 would pass the range check, so a Cancel that wrongly exchanged data would show
                // as 9 instead of 3.
                type_into(m->window, kCount, "9");
                fwtest::click(GetDlgItem(m->window, IDCANCEL));
                return TRUE;
            };
        }
        // With no driver the call must return as if cancelled instead of waiting for input.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.count, 3);
        EXPECT_EQ(dlg.name, "abc");
    }
}

TEST(DialogExchange, ATemplateThatIsNotThereMakesNoDialog)
{
    // No template is registered under this id in the test.
    CDialog dlg(4711);
    ModalScript script;
    // Failure to create the dialog gives -1, distinct from IDCANCEL, and the script's zero rounds
    // show that no modal loop began.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(script.rounds, 0);
}
// }====

}  // namespace
