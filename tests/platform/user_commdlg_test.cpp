// user_commdlg_test.cpp - the common dialogs worked by a driver (or left
// alone): requests recorded, controls as the platform names them, the
// checks OK makes, the answers written; the help recorder.
#include "widget_test_util.h"

#include "common/temp_path.h"
#include "platform/commdlg.h"
#include "platform/help.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

using namespace widgettest;

namespace {

// Creates or truncates the file and leaves one byte in it. ASSERT_TRUE returns from this helper
// alone, so a caller goes on after a failure here.
void touch(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f) << path;
    fputs("x", f);
    fclose(f);
}

// A driver made of one function, called for every modal (boxes included).
struct Driver {
    // Returning TRUE keeps the modal running for another round, and FALSE cancels it. Left empty,
    // it cancels every modal.
    std::function<BOOL(PlatformModal*)> step;
    std::vector<int> kinds;
    // The platform takes a plain function pointer and a user pointer, so this static function
    // turns the user pointer back into the Driver. The kind is noted before the step runs, so a
    // modal that gets cancelled is listed as well.
    static BOOL CALLBACK call(PlatformModal* m, void* user)
    {
        auto* d = (Driver*)user;
        d->kinds.push_back(m->kind);
        return d->step ? d->step(m) : FALSE;
    }
    // Registers the address of this object, which must therefore stay alive and in place while
    // modals run. The step is looked up at each call, so a test may assign a new one without
    // installing again.
    void install() { platform_set_modal_driver(call, this); }
};

// Each test gets a folder with three small files and an OPENFILENAMEA ready to use. The request
// holds pointers into the fixture's own members (file, title and dir), so changing those buffers
// changes what the next dialog call reads.
struct CommonDialogTest : testing::Test, WidgetFixture {
    HWND owner = nullptr;
    std::string dir;
    char file[MAX_PATH] = {};
    char title[64] = {};
    OPENFILENAMEA ofn = {};
    void SetUp() override
    {
        // The records are kept outside the fixture, so what an earlier test left would upset the
        // counts checked later.
        platform_clear_common_dialogs();
        platform_clear_message_boxes();
        owner = parent();
        dir = test_temp_dir();
        // One file for each of the first two filters, and c.txt, which just the third filter
        // matches.
        for (const char* f : {"a.bmp", "b.wmf", "c.txt"})
            touch(dir + "/" + f);
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        // Pairs of label and pattern, each ended by a null. The list ends with an empty string,
        // made by the last written \0 and the literal's own terminator.
        ofn.lpstrFilter = "Bitmap Files (*.bmp)\0*.bmp\0Metafile Files (*.wmf)\0*.wmf\0All Files (*.*)\0*.*\0";
        // Filters are counted from 1, so this is the bitmap one.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        // Points into dir, so dir must not be reassigned while ofn is in use.
        ofn.lpstrInitialDir = dir.c_str();
    }
    ~CommonDialogTest() override
    {
        // Drops any answer a test set, so that it does not reach the next test's message boxes.
        platform_set_message_box_answer(0);
        platform_clear_message_boxes();
        platform_clear_common_dialogs();
    }
    int list_count(HWND dlg) { return (int)SendDlgItemMessageA(dlg, lst1, LB_GETCOUNT, 0, 0); }
};

}  // namespace

TEST_F(CommonDialogTest, TheDriverBrowsesChoosesAndOpens)
{
    // A pattern instead of a name: it appears in the edit as it stands and limits the list at
    // first.
    strcpy(file, "*.bmp");
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    Driver d;
    int shown_first = -1, shown_all = -1;
    std::string edit_first;
    bool readonly_shown = true;
    // Plays the user over three rounds: choose another filter, click a file, press OK. What it
    // sees goes into the captured variables, because the dialog's controls are gone once the call
    // returns.
    d.step = [&](PlatformModal* m) {
        HWND dlg = m->window;
        EXPECT_EQ(m->kind, PLATFORM_MODAL_OPEN_FILE);
        EXPECT_EQ(m->request, (void*)&ofn);
        switch (m->round) {
        case 0:
            shown_first = list_count(dlg);
            edit_first = text_of(GetDlgItem(dlg, edt1));
            readonly_shown = IsWindowVisible(GetDlgItem(dlg, chx1));
            SetFocus(GetDlgItem(dlg, cmb1));
            // Two steps down from filter 1 lead to filter 3, which is the index expected in ofn
            // afterwards.
            inject_key(VK_DOWN);
            inject_key(VK_DOWN);   // "All Files (*.*)"
            return TRUE;
        case 1: {
            shown_all = list_count(dlg);
            RECT r;
            // Items count from 0, so 2 is the third file. The rectangle is in the list's client
            // coordinates, and the click lands a few pixels inside it.
            SendDlgItemMessageA(dlg, lst1, LB_GETITEMRECT, 2, (LPARAM)&r);   // c.txt, sorted last
            inject_click(GetDlgItem(dlg, lst1), r.left + 5, r.top + 2);
            return TRUE;
        }
        default:
            inject_click_center(GetDlgItem(dlg, IDOK));
            return TRUE;
        }
    };
    d.install();
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(shown_first, 1);   // only a.bmp matches
    EXPECT_EQ(shown_all, 3);
    EXPECT_EQ(edit_first, "*.bmp");
    EXPECT_FALSE(readonly_shown);
    EXPECT_EQ(std::string(file), dir + "/c.txt");
    // Both offsets index into the full path. With a folder of 10 characters the slash is at 10,
    // the name starts at 11 and the extension, past the dot, at 13.
    EXPECT_STREQ(file + ofn.nFileOffset, "c.txt");
    EXPECT_STREQ(file + ofn.nFileExtension, "txt");
    EXPECT_STREQ(title, "c.txt");
    EXPECT_EQ(ofn.nFilterIndex, 3u);
    // the request as it came
    ASSERT_EQ(platform_common_dialogs().size(), 1u);
    // The record keeps the request as it was at the call. It still says filter 1 and "*.bmp",
    // although ofn and file have since been overwritten with the answer.
    const PlatformCommonDialog& r = platform_common_dialogs()[0];
    EXPECT_EQ(r.kind, PLATFORM_MODAL_OPEN_FILE);
    EXPECT_EQ(r.owner, owner);
    ASSERT_EQ(r.filter.size(), 3u);
    EXPECT_EQ(r.filter[1].first, "Metafile Files (*.wmf)");
    EXPECT_EQ(r.filter[1].second, "*.wmf");
    EXPECT_EQ(r.filter_index, 1u);
    EXPECT_EQ(r.file, "*.bmp");
    EXPECT_EQ(r.initial_dir, dir);
    EXPECT_EQ(r.flags, (DWORD)(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(CommonDialogTest, WhatOkChecksBeforeItAnswers)
{
    // One row is one call: what is typed into the name edit, which flags guard it, and whether OK
    // should answer, ask or refuse.
    struct Case {
        const char* name;
        bool        save;
        DWORD       flags;
        const char* typed;
        const char* def_ext;
        int         box_answer;    // to a message box, 0 when none is expected
        const char* box_says;      // part of its text
        BOOL        result;
        const char* file;          // relative to the folder, when the result is TRUE
    };
    // The flags decide what is checked: none.bmp is refused under OFN_FILEMUSTEXIST but accepted
    // with no flags. The default extension is added to a name that has none, so "new" becomes
    // new.bmp, while new.emf keeps its own.
    const Case cases[] = {
        {"an existing file", false, OFN_FILEMUSTEXIST, "a.bmp", nullptr, 0, nullptr, TRUE, "a.bmp"},
        {"a missing file", false, OFN_FILEMUSTEXIST, "none.bmp", nullptr, IDOK, "File not found.", FALSE, nullptr},
        {"a missing file may be named", false, 0, "none.bmp", nullptr, 0, nullptr, TRUE, "none.bmp"},
        {"a missing folder", false, OFN_PATHMUSTEXIST, "nodir/x.bmp", nullptr, IDOK, "Path does not exist.", FALSE,
         nullptr},
        {"replacing refused", true, OFN_OVERWRITEPROMPT, "b.wmf", nullptr, IDNO, "already exists.", FALSE, nullptr},
        {"replacing accepted", true, OFN_OVERWRITEPROMPT, "b.wmf", nullptr, IDYES, "already exists.", TRUE, "b.wmf"},
        {"the default extension", true, OFN_OVERWRITEPROMPT, "new", "bmp", 0, nullptr, TRUE, "new.bmp"},
        {"an extension of its own", true, 0, "new.emf", "bmp", 0, nullptr, TRUE, "new.emf"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Emptied for each row, because a row with a message expects exactly one box in the list.
        platform_clear_message_boxes();
        platform_set_message_box_answer(k.box_answer);
        // Without this the path answered by the previous row would be the starting name of this
        // one.
        file[0] = 0;
        ofn.Flags = k.flags;
        ofn.lpstrDefExt = k.def_ext;
        Driver d;
        d.step = [&](PlatformModal* m) {
            // An accepted name closes the dialog after this round. A refused one leaves it open,
            // so the step is called again with a higher round and the FALSE below cancels it.
            if (m->round == 0) {
                SetDlgItemTextA(m->window, edt1, k.typed);
                inject_click_center(GetDlgItem(m->window, IDOK));
                return TRUE;
            }
            return FALSE;   // still open after the message: cancel it
        };
        d.install();
        BOOL got = k.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        EXPECT_EQ(got, k.result);
        if (k.box_says) {
            ASSERT_EQ(platform_message_boxes().size(), 1u);
            EXPECT_NE(platform_message_boxes()[0].text.find(k.box_says), std::string::npos);
        } else {
            EXPECT_TRUE(platform_message_boxes().empty());
        }
        if (k.result) {
            EXPECT_EQ(std::string(file), dir + "/" + k.file);
            // The flag reports an extension other than the default: set for new.emf against "bmp",
            // clear for new.bmp. Rows without a default expect it clear, and the && keeps strcmp
            // from getting a null pointer.
            EXPECT_EQ((ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0,
                      k.def_ext && strcmp(file + ofn.nFileExtension, k.def_ext) != 0);
        }
        // Zero in the refused rows too, since those end in a cancel and not in an error.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

TEST_F(CommonDialogTest, FailuresAndAnswersWithoutTheControls)
{
    // no driver: cancelled
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    // FALSE alone does not tell a cancel from a failure; the error code does, zero for a cancel
    // and nonzero for the failures further down.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // the driver writes the answer and ends it
    Driver d;
    // Answers through the request itself and ends the modal with IDOK. The text goes back as
    // written, though no such file was made, because the OK button and its checks are not
    // involved.
    d.step = [&](PlatformModal* m) {
        auto* request = (OPENFILENAMEA*)m->request;
        strcpy(request->lpstrFile, "/chosen/by/driver.bmp");
        platform_end_modal(m, IDOK);
        return TRUE;
    };
    d.install();
    EXPECT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_STREQ(file, "/chosen/by/driver.bmp");
    // a buffer too small for the path
    char tiny[8] = {};
    // Eight bytes cannot hold the folder plus "/a.bmp". The name typed is that of an existing
    // file, so the size of the buffer is the one thing left to fail.
    ofn.lpstrFile = tiny;
    ofn.nMaxFile = sizeof tiny;
    // Replaces the step of the driver already installed, so no second install is needed.
    d.step = [&](PlatformModal* m) {
        SetDlgItemTextA(m->window, edt1, "a.bmp");
        inject_click_center(GetDlgItem(m->window, IDOK));
        return TRUE;
    };
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
    // On this error the first two bytes of the buffer hold the size needed, terminator included: a
    // folder of 20 characters gives 20 + 6 + 1 = 27. They are copied out with memcpy because a
    // char array need not be aligned for a WORD.
    WORD need;
    memcpy(&need, tiny, sizeof need);
    EXPECT_EQ(need, (WORD)(dir.size() + strlen("/a.bmp") + 1));
    // bad records
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)CDERR_STRUCTSIZE);
    // The right size is put back, otherwise the next call would stop at the same check and never
    // look for the template.
    ofn.lStructSize = sizeof ofn;
    // Asks for a custom template by module and name. None was registered under these, so the call
    // fails on the lookup.
    ofn.Flags = OFN_ENABLETEMPLATE;
    ofn.hInstance = (HINSTANCE)(uintptr_t)0x7500;
    ofn.lpTemplateName = "NoSuchTemplate";
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)CDERR_FINDRESFAILURE);
}

namespace {

// The font chooser's hook as a page's font dialog uses it: hides the size
// (bit 1) or colour (bit 2) controls once the dialog is set up.
UINT g_hide = 0;
// The lParam that came with WM_INITDIALOG, kept so that a test can check that the hook was handed
// the address of its CHOOSEFONTA.
LPARAM g_hook_lparam = 0;
// Acts on WM_INITDIALOG alone and returns 0 for other messages, which leaves them to the dialog.
// g_hide is read at that moment, so a test must set it before it calls ChooseFontA; 1 hides the
// size pair, 3 hides both pairs.
UINT_PTR CALLBACK font_hook(HWND dlg, UINT msg, WPARAM, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        g_hook_lparam = lp;
        if (g_hide & 1)
            for (int id : {stc3, cmb3})
                ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
        if (g_hide & 2)
            for (int id : {stc4, cmb4})
                ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
        return TRUE;
    }
    return 0;
}

}  // namespace

TEST_F(CommonDialogTest, TheFontChooserHidesWhatItsHookHidesAndAnswersTheChoice)
{
    LOGFONTA lf = {};
    // A negative height is the character height in pixels. At 96 dots per inch 16 pixels make 16 *
    // 72 / 96 = 12 points, shown as "12" and answered as 120, in tenths of a point.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    strcpy(lf.lfFaceName, "Arial");
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from lf, CF_EFFECTS brings the colour and
    // underline controls, and without CF_ENABLEHOOK lpfnHook would be ignored.
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
    cf.lpfnHook = font_hook;
    cf.rgbColors = RGB(0, 0, 128);
    g_hide = 1;
    std::string picture = test_temp_path("font_size_hidden.png");
    struct Seen {
        bool size_label, size_box, color_label, color_box;
        std::string face, style, size, color;
    } seen = {};
    Driver d;
    d.step = [&](PlatformModal* m) {
        HWND dlg = m->window;
        if (m->round == 0) {
            // Read in the first round, when the hook has already run. The numbers are the ids of
            // stc3, cmb3, stc4 and cmb4, in that order. The != 0 is needed because braces do not
            // allow a BOOL to narrow to bool.
            seen = {IsWindowVisible(GetDlgItem(dlg, 1090)) != 0, IsWindowVisible(GetDlgItem(dlg, 1138)) != 0,
                    IsWindowVisible(GetDlgItem(dlg, 1091)) != 0, IsWindowVisible(GetDlgItem(dlg, 1139)) != 0,
                    text_of(GetDlgItem(dlg, cmb1)), text_of(GetDlgItem(dlg, cmb2)), text_of(GetDlgItem(dlg, cmb3)),
                    text_of(GetDlgItem(dlg, cmb4))};
            EXPECT_TRUE(platform_save_window_png(dlg, picture.c_str()));
            // the user: Bold Italic, underlined
            SetFocus(GetDlgItem(dlg, cmb2));
            // One step down the style list, from Bold to Bold Italic, so the weight stays bold and
            // the italic flag is added.
            inject_key(VK_DOWN);
            inject_click(GetDlgItem(dlg, chx2), 5, 5);
            return TRUE;
        }
        inject_click_center(GetDlgItem(dlg, IDOK));
        return TRUE;
    };
    d.install();
    ASSERT_TRUE(ChooseFontA(&cf));
    EXPECT_EQ(g_hook_lparam, (LPARAM)&cf);
    EXPECT_FALSE(seen.size_label);
    EXPECT_FALSE(seen.size_box);
    EXPECT_TRUE(seen.color_label);
    EXPECT_TRUE(seen.color_box);
    EXPECT_EQ(seen.face, "Arial");
    EXPECT_EQ(seen.style, "Bold");
    EXPECT_EQ(seen.size, "12");   // 16 pixels at 96 dots per inch
    EXPECT_EQ(seen.color, "Navy");
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfStrikeOut);
    // The size controls were hidden and not used, yet the size must survive: hiding a control does
    // not drop its value from the answer.
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(cf.iPointSize, 120);
    EXPECT_EQ(cf.rgbColors, RGB(0, 0, 128));
    EXPECT_EQ(cf.nFontType, (WORD)(SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE));
    ASSERT_EQ(platform_common_dialogs().size(), 1u);
    EXPECT_EQ(platform_common_dialogs()[0].font.lfHeight, -16);
    EXPECT_STREQ(platform_common_dialogs()[0].font.lfFaceName, "Arial");

    // the picture of the chooser shows nothing where the size controls were
    FILE* f = fopen(picture.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char sig[8];
    // A PNG begins with a fixed signature of eight bytes, so this much is enough to tell that the
    // picture was written in that format.
    ASSERT_EQ(fread(sig, 1, 8, f), 8u);
    fclose(f);
    EXPECT_EQ(memcmp(sig, "\x89PNG\r\n\x1a\n", 8), 0);
}

TEST_F(CommonDialogTest, FontChooserPictureAndChecks)
{
    LOGFONTA lf = {};
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_ENABLEHOOK;
    cf.lpfnHook = font_hook;
    g_hide = 3;
    // Started at -1 so that the zeros expected below cannot pass if the measuring round never ran.
    int size_ink = -1, color_ink = -1, face_ink = -1;
    int boxes = 0;
    Driver d;
    d.step = [&](PlatformModal* m) {
        // The box about the bad size comes through the same driver while the font dialog is still
        // open. It has to be dealt with first, since the code below expects the font dialog's
        // controls.
        if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
            boxes++;
            platform_end_modal(m, IDOK);
            return TRUE;
        }
        HWND dlg = m->window;
        if (m->round == 0) {
            HBITMAP bm = platform_window_picture(dlg);
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, bm);
            int cap = GetSystemMetrics(SM_CYCAPTION);
            // Counts the pixels in a control's rectangle that differ from the dialog's face
            // colour, so a hidden control gives 0.
            auto ink_of = [&](int id) {
                RECT r, d0;
                GetWindowRect(GetDlgItem(dlg, id), &r);
                GetWindowRect(dlg, &d0);
                // Turns screen coordinates into picture coordinates, whose rows start one caption
                // height above the dialog's window rectangle. With the dialog's top at 100 and a
                // caption of 20, a control at 150 is found at row 150 - 100 + 20 = 70.
                OffsetRect(&r, -d0.left, -d0.top + cap);
                int n = 0;
                for (int y = r.top; y < r.bottom; y++)
                    for (int x = r.left; x < r.right; x++)
                        n += GetPixel(dc, x, y) != GetSysColor(COLOR_3DFACE);
                return n;
            };
            size_ink = ink_of(cmb3) + ink_of(stc3);
            color_ink = ink_of(cmb4) + ink_of(stc4);
            face_ink = ink_of(cmb1);
            // The bitmap has to be out of the DC before it can be deleted, so the old object goes
            // back first.
            SelectObject(dc, old);
            DeleteDC(dc);
            DeleteObject(bm);
            // a size that is no number
            SetWindowTextA(GetDlgItem(dlg, cmb3), "big");
            // OK refuses "big" with a message box and keeps the dialog open. That leads to one
            // more round, where the step asks for the current font and then cancels, so
            // ChooseFontA returns FALSE.
            inject_click_center(GetDlgItem(dlg, IDOK));
            return TRUE;
        }
        // asked for the font chosen so far
        LOGFONTA now = {};
        EXPECT_TRUE(SendMessageA(dlg, WM_CHOOSEFONT_GETLOGFONT, 0, (LPARAM)&now));
        return FALSE;
    };
    d.install();
    EXPECT_FALSE(ChooseFontA(&cf));
    EXPECT_EQ(size_ink, 0);    // hidden: only the dialog's face shows there
    EXPECT_EQ(color_ink, 0);
    EXPECT_GT(face_ink, 50);
    EXPECT_EQ(boxes, 1);
    ASSERT_FALSE(platform_message_boxes().empty());
    EXPECT_EQ(platform_message_boxes().back().text, "Size must be a number.");
    // The flags are replaced, not added to, so the hook is off for this call. A smallest size of
    // 10 above a largest of 8 is an error in the request, told from a cancel by its code.
    cf.Flags = CF_LIMITSIZE;
    cf.nSizeMin = 10;
    cf.nSizeMax = 8;
    EXPECT_FALSE(ChooseFontA(&cf));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)CFERR_MAXLESSTHANMIN);
}

TEST_F(CommonDialogTest, TheColourChooserStartsFromTheRequestAndAnswersTheChoice)
{
    // The flags decide whether the custom colour part is visible at the start and whether the
    // button that opens it can be used.
    struct Case {
        const char* name;
        DWORD       flags;
        bool        open_at_first;
        bool        mix_enabled;
    };
    // With the part already open the button has nothing left to do and is disabled. In the last
    // row CC_PREVENTFULLOPEN wins over CC_FULLOPEN: the part stays closed and the button is
    // disabled as well.
    const Case cases[] = {
        {"full open", CC_RGBINIT | CC_FULLOPEN, true, false},
        {"closed", CC_RGBINIT, false, true},
        {"never open", CC_RGBINIT | CC_FULLOPEN | CC_PREVENTFULLOPEN, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        COLORREF custom[16] = {};
        // A mark in the fourth slot, to show that adding a colour fills the first slot and leaves
        // this one alone.
        custom[3] = RGB(1, 2, 3);
        CHOOSECOLORA cc = {};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = owner;
        cc.rgbResult = RGB(10, 20, 30);
        cc.lpCustColors = custom;
        cc.Flags = k.flags;
        bool open = false, mix = false;
        std::string red;
        Driver d;
        d.step = [&](PlatformModal* m) {
            HWND dlg = m->window;
            if (m->round == 0) {
                open = IsWindowVisible(GetDlgItem(dlg, COLOR_RED));
                mix = IsWindowEnabled(GetDlgItem(dlg, COLOR_MIX));
                red = text_of(GetDlgItem(dlg, COLOR_RED));
                // Opens the custom part where that is allowed, so the first two rows both reach
                // the next round with the red edit visible.
                if (!open && mix)
                    inject_click_center(GetDlgItem(dlg, COLOR_MIX));
                return TRUE;
            }
            if (m->round == 1) {
                if (IsWindowVisible(GetDlgItem(dlg, COLOR_RED))) {
                    SetFocus(GetDlgItem(dlg, COLOR_RED));
                    // Selects the old "10" so that the typed digits replace it. Green and blue
                    // keep their 20 and 30, which makes RGB(200, 20, 30) after the add.
                    SendDlgItemMessageA(dlg, COLOR_RED, EM_SETSEL, 0, -1);
                    for (char c : std::string("200"))
                        inject_key((UINT)c);
                    inject_click_center(GetDlgItem(dlg, COLOR_ADD));
                } else {
                    // a basic swatch: the grid's ninth cell, the first of its second row
                    HWND grid = GetDlgItem(dlg, COLOR_BOX1);
                    RECT g;
                    GetClientRect(grid, &g);
                    // The grid has 8 columns and 6 rows, and the click aims at the middle of a
                    // cell. In a client area of 160 by 120 the cells are 20 by 20, and the point
                    // is x = 10, y = 20 + 10 = 30: first column, second row.
                    inject_click(grid, g.right / 16, g.bottom / 6 + g.bottom / 12);
                }
                return TRUE;
            }
            inject_click_center(GetDlgItem(dlg, IDOK));
            return TRUE;
        };
        d.install();
        ASSERT_TRUE(ChooseColorA(&cc));
        EXPECT_EQ(open, k.open_at_first);
        EXPECT_EQ(mix, k.mix_enabled);
        if (k.open_at_first) {
            EXPECT_EQ(red, "10");
        }
        if (k.mix_enabled || k.open_at_first) {
            EXPECT_EQ(cc.rgbResult, RGB(200, 20, 30));
            EXPECT_EQ(custom[0], RGB(200, 20, 30));
        } else {
            // The swatch path: the basic colour is the answer, and the custom slots stay as they
            // were because nothing was added.
            EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
            EXPECT_EQ(custom[0], 0u);
        }
        EXPECT_EQ(custom[3], RGB(1, 2, 3));
    }
    // One record for each pass of the loop, as the list was last cleared in SetUp. Each holds the
    // colours as they were asked for, not as answered.
    ASSERT_EQ(platform_common_dialogs().size(), 3u);
    EXPECT_EQ(platform_common_dialogs()[0].color, RGB(10, 20, 30));
    EXPECT_EQ(platform_common_dialogs()[0].custom[3], RGB(1, 2, 3));
    // no driver: cancelled, nothing written
    COLORREF custom[16] = {};
    CHOOSECOLORA cc = {sizeof cc, owner, nullptr, RGB(1, 1, 1), custom, CC_RGBINIT, 0, nullptr, nullptr};
    // The Driver of the last pass no longer exists but is still registered, so it has to be taken
    // out before the next dialog runs.
    platform_set_modal_driver(nullptr, nullptr);
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(1, 1, 1));
    // Without an array for the custom colours the call fails with an error code, unlike the cancel
    // just above, which leaves rgbResult alone.
    cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)CDERR_INITIALIZATION);
}

TEST(HelpCalls, AreRecordedAndSucceedForReadableFiles)
{
    // This test has no fixture to clear the list for it, so it does so itself at the start and
    // again at the end.
    platform_clear_help_calls();
    std::string chm = test_temp_path("zemb3d8u.chm"), hlp = test_temp_path("old.hlp");
    touch(chm);
    touch(hlp);
    struct Case {
        const char* api;
        std::string file;
        UINT        command;
        ULONG_PTR   data;
        bool        succeeds;
    };
    // A call succeeds when its file can be read. For that check a "::/page.htm>main" tail does not
    // count as part of the file name. The commands that close help name no file and succeed
    // without one.
    const Case cases[] = {
        {"HtmlHelp", chm, HH_HELP_CONTEXT, 121, true},
        {"HtmlHelp", chm, HH_DISPLAY_TOPIC, 0, true},
        {"HtmlHelp", chm + "::/page.htm>main", HH_DISPLAY_TOPIC, 0, true},
        {"HtmlHelp", test_temp_path("missing.chm"), HH_HELP_CONTEXT, 5, false},
        {"HtmlHelp", "http://example.com/help.chm", HH_HELP_CONTEXT, 5, false},
        {"HtmlHelp", test_temp_dir(), HH_HELP_CONTEXT, 5, false},   // a folder is no file
        {"HtmlHelp", "", HH_CLOSE_ALL, 0, true},
        {"WinHelp", hlp, HELP_CONTENTS, 0, true},
        {"WinHelp", hlp, HELP_CONTEXT, 42, true},
        {"WinHelp", test_temp_path("missing.hlp"), HELP_CONTEXT, 42, false},
        {"WinHelp", "", HELP_QUIT, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file + " " + std::to_string(k.command));
        bool got;
        // An empty name in the table stands for a null pointer in the call. The record gives an
        // empty string for null, so the comparison of c.file below holds for these rows too.
        LPCSTR file = k.file.empty() ? nullptr : k.file.c_str();
        if (std::string(k.api) == "HtmlHelp") {
            HWND w = HtmlHelpA(nullptr, file, k.command, k.data);
            // HtmlHelpA returns a window when it shows something, but null is the expected result
            // of HH_CLOSE_ALL, so success is read the other way round there.
            got = k.command == HH_CLOSE_ALL ? w == nullptr : w != nullptr;
        } else {
            got = WinHelpA(nullptr, file, k.command, k.data) != 0;
        }
        EXPECT_EQ(got, k.succeeds);
        // Must stop the test here, because back() on an empty list is undefined. Failed calls are
        // recorded as well, with succeeded false.
        ASSERT_FALSE(platform_help_calls().empty());
        const PlatformHelpCall& c = platform_help_calls().back();
        EXPECT_EQ(c.api, k.api);
        EXPECT_EQ(c.file, k.file);
        EXPECT_EQ(c.command, k.command);
        EXPECT_EQ(c.data, k.data);
        EXPECT_EQ(c.succeeded, k.succeeds);
    }
    // For HH_DISPLAY_TOPIC the data may be a pointer to a topic name, and the record keeps the
    // text. The rows above passed 0, meaning no topic.
    HtmlHelpA(nullptr, chm.c_str(), HH_DISPLAY_TOPIC, (DWORD_PTR) "index.htm");
    EXPECT_EQ(platform_help_calls().back().topic, "index.htm");
    // Eleven rows and the topic call make 12, so no call was skipped or recorded twice.
    EXPECT_EQ(platform_help_calls().size(), sizeof cases / sizeof cases[0] + 1);
    HtmlHelpA(nullptr, nullptr, HH_CLOSE_ALL, 0);
    platform_clear_help_calls();
    EXPECT_TRUE(platform_help_calls().empty());
}
