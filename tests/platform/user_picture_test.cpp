// user_picture_test.cpp - a dialog holding one of each control, composed
// into one picture and saved as PNG: what each control must show is
// checked in the picture and in the decoded file.
#include "widget_test_util.h"

#include "common/temp_path.h"
#include "platform/jxcontrols.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

using namespace widgettest;

namespace {

// Builds dialogs from an in-memory template, has the platform compose each with its controls into
// one picture, and checks the pixels. The first test extends the template with tabs, a tree and an
// owner-drawn button, fills the controls, saves a PNG and decodes it with libpng; the second
// compares two pictures held as bitmaps. Control positions are converted from screen to picture
// coordinates, then dark or exactly coloured pixels are counted inside them. Most checks use
// thresholds, so they don't depend on exact glyph shapes. This same module value must be used to
// register the controls, create the dialogs and unregister.
const HINSTANCE module = (HINSTANCE)(uintptr_t)0x7100;

// The numbers start at 10 to stay clear of IDOK and IDCANCEL, which the same dialog uses. The last
// three belong to items that the first test adds to the template.
enum : int {
    kLabel = 10, kEdit, kCheckOff, kCheckOn, kRadio, kGroup, kList, kCombo, kScroll, kSpin, kSpinEdit,
    kTabs, kTree, kOwner,
};

// Order matters: UDS_AUTOBUDDY makes the up-down control take the window before it as its buddy,
// so the kSpinEdit row has to stay directly ahead of it. The up-down's own position of 0, 0 does
// not matter, as it is placed at the buddy's right edge. The group box is large enough to enclose
// both the list and the scroll bar.
const DialogItemTemplate one_of_each[] = {
    {"STATIC", "&Width:", kLabel, WS_VISIBLE | SS_LEFT, 7, 7, 40, 8},
    {"EDIT", "123", kEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 5, 60, 12},
    {"BUTTON", "Unchecked", kCheckOff, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 22, 60, 10},
    {"BUTTON", "Checked", kCheckOn, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 70, 22, 60, 10},
    {"BUTTON", "Radio", kRadio, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, 140, 22, 50, 10},
    {"BUTTON", "Group", kGroup, WS_VISIBLE | BS_GROUPBOX, 7, 36, 120, 60},
    {"LISTBOX", nullptr, kList, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 12, 48, 60, 40},
    {"COMBOBOX", nullptr, kCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 140, 36, 70, 60},
    {"SCROLLBAR", nullptr, kScroll, WS_VISIBLE | SBS_VERT, 80, 48, 10, 40},
    {"EDIT", "5", kSpinEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 140, 56, 40, 12},
    {UPDOWN_CLASSA, nullptr, kSpin, WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 0, 0, 10, 12},
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 76, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 185, 76, 40, 14},
};

// WS_VISIBLE is left out, so a test can fill the controls first and then show the dialog. The item
// count follows the array by itself.
const DialogTemplate dialog = {"One of each", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 232,
                               100, one_of_each, (int)(sizeof one_of_each / sizeof one_of_each[0])};

struct Decoded {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // Gives 0xRRGGBB, the reverse of the byte order in a COLORREF, so system colours go through
    // rgb_of() before they are compared. Coordinates are not checked against w and h.
    uint32_t at(int x, int y) const
    {
        const uint8_t* p = &rgb[((size_t)y * w + x) * 3];
        return (uint32_t)(p[0] << 16 | p[1] << 8 | p[2]);
    }
};

// Reads an 8-bit RGB PNG with libpng, independent of the writer.
bool decode_png(const std::string& path, Decoded* out)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a read error by jumping back to this point, where the reader and the file are
    // released and the caller gets false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out->w = (int)png_get_image_width(png, info);
    out->h = (int)png_get_image_height(png, info);
    // Removing alpha leaves three bytes a pixel, which the buffer size and at() rely on. The
    // change takes effect with png_read_update_info, so that call has to follow it.
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    out->rgb.resize((size_t)out->w * out->h * 3);
    // libpng wants a pointer for each row. These point into the one packed buffer, w * 3 bytes
    // apart, so the buffer must not be resized after this.
    std::vector<png_bytep> rows((size_t)out->h);
    for (int y = 0; y < out->h; y++)
        rows[(size_t)y] = &out->rgb[(size_t)y * out->w * 3];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return true;
}

struct PictureTest : testing::Test, WidgetFixture {};

// A control's rectangle within the picture (below the caption bar).
RECT in_picture(HWND dlg, HWND c, int caption)
{
    // Both rectangles are in screen coordinates, so subtracting the dialog's corner makes the
    // control's relative to it, and adding the caption height moves it below the bar. With a
    // caption of 20, a control 7 pixels below the dialog's top starts at row 27.
    RECT d, r;
    GetWindowRect(dlg, &d);
    GetWindowRect(c, &r);
    OffsetRect(&r, -d.left, -d.top + caption);
    return r;
}

// Counts a pixel only when red, green and blue are all below limit, so a strong single colour such
// as pure red is not taken for ink. The rectangle must lie inside the picture.
int dark_in(const Decoded& p, RECT r, int limit = 96)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) {
            uint32_t c = p.at(x, y);
            n += (int)(c >> 16) < limit && (int)(c >> 8 & 0xFF) < limit && (int)(c & 0xFF) < limit;
        }
    return n;
}

// Needs an exact match in 0xRRGGBB form, so blended edge pixels are left out.
int count_in(const Decoded& p, RECT r, uint32_t rgb)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            n += p.at(x, y) == rgb;
    return n;
}

}  // namespace

TEST_F(PictureTest, ADialogWithOneOfEachControlShowsWhatEachMust)
{
    // The template below names two of these window classes, so they must exist before the dialog
    // is created.
    ASSERT_TRUE(JXControlsRegister(module));
    std::vector<DialogItemTemplate> items(one_of_each, one_of_each + dialog.item_count);
    items.push_back({"JXTabControl", nullptr, kTabs, WS_VISIBLE | WS_TABSTOP, 7, 100, 120, 40});
    items.push_back({"JXTreeControl", nullptr, kTree, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 130, 100, 95, 40});
    items.push_back({"BUTTON", "...", kOwner, WS_VISIBLE | BS_OWNERDRAW, 200, 5, 25, 12});
    DialogTemplate t = dialog;
    // The added tabs and tree reach down to 140, past the template's height of 100.
    t.cy = 146;
    // Taken after the last push_back, because growing the vector may move its storage and leave an
    // earlier pointer dangling.
    t.items = items.data();
    t.item_count = (int)items.size();
    HWND dlg = CreateDialogIndirectParamA(module, &t, nullptr, recording_dialog_proc, 0);
    made.push_back(dlg);
    ASSERT_TRUE(dlg);
    CheckDlgButton(dlg, kCheckOn, BST_CHECKED);
    for (const char* s : {"Red", "Green", "Blue", "Yellow", "Navy", "Teal"})
        SendDlgItemMessageA(dlg, kList, LB_ADDSTRING, 0, (LPARAM)s);
    SendDlgItemMessageA(dlg, kList, LB_SETCURSEL, 1, 0);
    SendDlgItemMessageA(dlg, kCombo, CB_ADDSTRING, 0, (LPARAM)"Solid");
    SendDlgItemMessageA(dlg, kCombo, CB_SETCURSEL, 0, 0);
    HWND tabs = GetDlgItem(dlg, kTabs), tree = GetDlgItem(dlg, kTree);
    for (const char* s : {"General", "Border", "Font"})
        SendMessageA(tabs, JXTABS_ADDTAB, (WPARAM)-1, (LPARAM)s);
    SendMessageA(tabs, JXTABS_SETCUR, 1, 0);
    SendMessageA(tree, JXTREE_ADDITEM, (WPARAM)-1, (LPARAM)"Titles");
    // The returned value identifies the new item in the two messages that follow.
    int header = (int)SendMessageA(tree, JXTREE_ADDITEM, (WPARAM)-1, (LPARAM)"Header");
    SendMessageA(tree, JXTREE_SETLEVEL, header, 1);
    SendMessageA(tree, JXTREE_SETSEL, header, 0);
    ShowWindow(dlg, SW_SHOW);

    std::string path = test_temp_path("one_of_each.png");
    ASSERT_TRUE(platform_save_window_png(dlg, path.c_str()));
    Decoded p;
    ASSERT_TRUE(decode_png(path, &p));
    int cap = GetSystemMetrics(SM_CYCAPTION);
    RECT client;
    GetClientRect(dlg, &client);
    EXPECT_EQ(p.w, client.right);
    EXPECT_EQ(p.h, client.bottom + cap);
    // the caption bar and its text
    EXPECT_GT(count_in(p, RECT{0, 0, p.w, cap}, rgb_of(GetSysColor(COLOR_ACTIVECAPTION))), p.w * 4);
    EXPECT_GT(dark_in(p, RECT{0, 0, p.w / 2, cap}), 20);

    // text ink inside each text control's rectangle
    for (int id : std::initializer_list<int>{kLabel, kEdit, kCheckOff, kCheckOn, kRadio, kGroup, kList, kCombo, kSpinEdit, IDOK, IDCANCEL,
                   kTabs, kTree}) {
        // Names the control in a failure message, since the loop uses one check for all of them.
        SCOPED_TRACE(id);
        RECT r = in_picture(dlg, GetDlgItem(dlg, id), cap);
        EXPECT_GT(dark_in(p, r), 8);
    }
    // a checked box is darker than an unchecked one
    RECT off = in_picture(dlg, GetDlgItem(dlg, kCheckOff), cap), on = in_picture(dlg, GetDlgItem(dlg, kCheckOn), cap);
    // Just the leftmost 14 pixels are compared, because the labels "Unchecked" and "Checked" have
    // different amounts of ink. The higher limit of 128 lets medium greys count too.
    off.right = off.left + 14;
    on.right = on.left + 14;
    EXPECT_GT(dark_in(p, on, 128), dark_in(p, off, 128) + 6);
    // the list shows its selection in the highlight colour
    uint32_t highlight = rgb_of(GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(count_in(p, in_picture(dlg, GetDlgItem(dlg, kList), cap), highlight), 20);
    EXPECT_GT(count_in(p, in_picture(dlg, tree, cap), highlight), 20);
    // the selected tab differs from the others: it is the white one
    RECT tab_row = in_picture(dlg, tabs, cap);
    RECT first_tab, second_tab;
    SendMessageA(tabs, JXTABS_GETITEMRECT, 0, (LPARAM)&first_tab);
    SendMessageA(tabs, JXTABS_GETITEMRECT, 1, (LPARAM)&second_tab);
    // Tab rectangles are relative to the tab control, so they are shifted by its place in the
    // picture.
    OffsetRect(&first_tab, tab_row.left, tab_row.top);
    OffsetRect(&second_tab, tab_row.left, tab_row.top);
    uint32_t white = rgb_of(GetSysColor(COLOR_WINDOW));
    // The added 20 keeps the check meaningful even if the first tab has no white at all. If it has
    // 100 white pixels, the second needs more than 320.
    EXPECT_GT(count_in(p, second_tab, white), 3 * count_in(p, first_tab, white) + 20);
    // the owner-drawn button was painted by the dialog (WM_DRAWITEM came)
    bool drew = false;
    for (const Note& n : notes())
        drew |= n.msg == WM_DRAWITEM && n.id == kOwner;
    EXPECT_TRUE(drew);
    // the group box shows the list inside it through its middle
    RECT group = in_picture(dlg, GetDlgItem(dlg, kGroup), cap);
    // The list's selection lies inside the group's rectangle, so it would be missing if the group
    // box were drawn over the list.
    EXPECT_GT(count_in(p, group, highlight), 20);
    // The dialog has to go before unregistering, since a class cannot be removed while windows of
    // it exist.
    DestroyWindow(dlg);
    EXPECT_TRUE(JXControlsUnregister(module));
}

TEST_F(PictureTest, DroppedListsAndBadWindows)
{
    HWND dlg = CreateDialogIndirectParamA(module, &dialog, nullptr, recording_dialog_proc, 0);
    made.push_back(dlg);
    ShowWindow(dlg, SW_SHOW);
    HWND combo = GetDlgItem(dlg, kCombo);
    for (const char* s : {"One", "Two", "Three"})
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)s);
    // This picture is a bitmap of the caller's own, deleted at the end of the test. It must be
    // taken before the list drops, to serve as the comparison.
    HBITMAP closed = platform_window_picture(dlg);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HBITMAP open = platform_window_picture(dlg);
    ASSERT_TRUE(closed && open);
    // the dropped list lies below the field, over the dialog
    RECT d, c;
    GetWindowRect(dlg, &d);
    GetWindowRect(combo, &c);
    int cap = GetSystemMetrics(SM_CYCAPTION);
    // Picks the middle of the combo box, 4 pixels below its field, in picture coordinates. With
    // the list closed that spot is bare dialog background, which the check on before confirms.
    int x = (c.left + c.right) / 2 - d.left, y = c.bottom - d.top + cap + 4;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, closed);
    COLORREF before = GetPixel(dc, x, y);
    SelectObject(dc, open);
    COLORREF after = GetPixel(dc, x, y);
    // Takes the open picture out of the context, as a bitmap that is still selected cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(before, GetSysColor(COLOR_3DFACE));
    EXPECT_NE(after, before);
    DeleteObject(closed);
    DeleteObject(open);
    // The made-up value stands for a handle that belongs to no window, and the next line tries a
    // null one. Both must be refused.
    EXPECT_EQ(platform_window_picture((HWND)(uintptr_t)0x40001234), nullptr);
    EXPECT_FALSE(platform_save_window_png(nullptr, test_temp_path("none.png").c_str()));
}
