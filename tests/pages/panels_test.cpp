// panels_test.cpp - the shared panels as a user works them on the test
// page: each edit reaches its object (read back late-bound, as a script
// reads it) and the drawn chart; Cancel undoes, Apply keeps, a tab switch
// keeps.
#include "pages_test_util.h"

#include "common/temp_path.h"

#include <algorithm>
#include <cstring>

namespace {

using pagetest::Frame;
using pagetest::PagesTest;
using pagetest::Step;
using pagetest::walk;
using host::Dispatch;
using host::Variant;

// Zero-based tab positions, valid for an owner that shows all six panels, as the header does. The
// plot cube, the grid lines and the symbols are worked on their first tab, so their rows below
// pass a plain 0 instead of one of these names.
constexpr int kBorderTab = 0, kInteriorTab = 1, kImageTab = 2, kLocationTab = 3, kLabelTab = 4, kFontTab = 5;

// Brings booleans and integers to one type, so that a single `want` column serves all rows. A true
// VARIANT_BOOL is stored as -1; going through as_bool() turns it into 1, which is what the
// IsTransparent row expects.
long value_of(const Variant& v)
{
    Variant copy = v;
    if (copy.vt == VT_BOOL)
        return copy.as_bool() ? 1 : 0;
    return copy.as_i4();
}

TEST_F(PagesTest, EachPanelEditReachesItsObject)
{
    // One row: `act` is carried out on tab `tab` of tree item `owner`, then `property` of `object`
    // must read `want`.
    struct Case {
        const char* what;
        int owner, tab;
        Step act;
        const char* object;     // path from the control
        const char* property;
        // Colours are in COLORREF order, 0x00BBGGRR, so the typed "#102030" is expected as
        // 0x302010. A three-digit text puts each digit in the high half of its byte and leaves the
        // low half zero: "#abc" is red A0, green B0, blue C0, hence 0xC0B0A0.
        long want;
    };
    // Rows that type text end with Tab, because the edit hands its value over when it loses the
    // focus. Rows that move through a list or click an item have no Tab: the key or the click must
    // be enough by itself.
    const Case cases[] = {
        { "border width", kOwnerHeader, kBorderTab, [](const Frame& f) { f.retype(153, "3"); f.key(VK_TAB); },
          "Header.Border", "Width", 3 },
        { "border type, the list's last entry", kOwnerLegend, kBorderTab,
          [](const Frame& f) { f.focus(149); f.key(VK_END); }, "Legend.Border", "Type", 9 },
        { "background by RGB text", kOwnerHeader, kInteriorTab, [](const Frame& f) { f.retype(171, "#abc"); f.key(VK_TAB); },
          "Header.Interior", "BackgroundColor", 0xC0B0A0 },
        { "background by a name with a blank", kOwnerFooter, kInteriorTab,
          [](const Frame& f) { f.retype(173, "Navy Blue"); f.key(VK_TAB); }, "Footer.Interior", "BackgroundColor", 0x800000 },
        { "foreground by the list: the entry after (Automatic)", kOwnerHeader, kInteriorTab,
          [](const Frame& f) { f.focus(165); f.key(VK_DOWN); }, "Header.Interior", "ForegroundColor", 0xFFF8F0 },
        { "plot cube background by name", kOwnerPlotCube, 0, [](const Frame& f) { f.retype(173, "red"); f.key(VK_TAB); },
          "ChartArea.PlotCube.Interior", "BackgroundColor", 0x0000FF },
        { "location left", kOwnerChartArea, kLocationTab, [](const Frame& f) { f.retype(183, "12"); f.key(VK_TAB); },
          "ChartArea.Location.Left", "Value", 12 },
        { "chart area width", kOwnerChartArea, kLocationTab, [](const Frame& f) { f.retype(185, "200"); f.key(VK_TAB); },
          "ChartArea.Location.Width", "Value", 200 },
        { "image transparency", kOwnerHeader, kImageTab, [](const Frame& f) { f.click_item(490); },
          "Header.Interior.Image", "IsTransparent", 1 },
        { "image layout, the list's second entry", kOwnerControl, kImageTab,
          [](const Frame& f) { f.focus(479); f.key(VK_HOME); f.key(VK_DOWN); }, "Interior.Image", "Layout", 2 },
        { "line width", kOwnerGridLines, 0, [](const Frame& f) { f.retype(511, "4"); f.key(VK_TAB); }, "@", "Width", 4 },
        { "a negative line width is 0", kOwnerGridLines, 0, [](const Frame& f) { f.retype(511, "-3"); f.key(VK_TAB); },
          "@", "Width", 0 },
        { "line pattern, the list's first entry", kOwnerGridLines, 0, [](const Frame& f) { f.focus(510); f.key(VK_HOME); },
          "@", "Pattern", 1 },
        { "line colour by name", kOwnerGridLines, 0, [](const Frame& f) { f.retype(514, "Blue"); f.key(VK_TAB); },
          "@", "Color", 0xFF0000 },
        { "symbol size", kOwnerSymbols, 0, [](const Frame& f) { f.retype(501, "11"); f.key(VK_TAB); }, "@", "Size", 11 },
        { "symbol colour by RGB", kOwnerSymbols, 0, [](const Frame& f) { f.retype(502, "#102030"); f.key(VK_TAB); },
          "@", "Color", 0x302010 },
        { "symbol shape, the list's last entry", kOwnerSymbols, 0, [](const Frame& f) { f.focus(500); f.key(VK_END); },
          "@", "Shape", 16 },
    };
    // All rows work on the same chart and close with OK, so a row starts from whatever the rows
    // before it left behind. Keep that in mind when adding or reordering rows on the same
    // property.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "@": the style the owner's tree item carries
        auto object = [&](const Frame* f) {
            // Any other path is walked from the control and needs no frame, which is why the
            // lambda can be called again after the frame has closed.
            if (strcmp(c.object, "@") != 0)
                return walk(chart_, c.object);
            // The style is reached through the page's tree, so the "@" form works only while a
            // frame is open. The owner constant doubles as the index of the tree item.
            HWND tree = f ? f->item(kTestPageTree) : nullptr;
            return Dispatch(host::ComPtr<IDispatch>::share((IDispatch*)SendMessageA(tree, JXTREE_GETDATA, c.owner, 0)));
        };
        // A value no row wants: if the reading step is never reached, the comparison fails instead
        // of passing by luck.
        long seen = -12345;
        // The order matters: the tree item decides which tabs there are, the tab decides which
        // controls can be worked, and the edit comes after both. Reading in a step of its own
        // looks at the object once the edit's step is over.
        HRESULT hr = run_frame({
            [&](const Frame& f) { f.choose_tree_item(c.owner); },
            [&](const Frame& f) { f.choose_tab(c.tab); },
            [&](const Frame& f) { c.act(f); },
            [&](const Frame& f) {
                // Read before OK is pressed, so the value can only have come from the edit itself
                // and not from closing the frame.
                seen = value_of(object(&f).get(c.property));
                f.press_ok();
            },
        });
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(seen, c.want) << "while the frame is open";
        // The tree went away with the frame, so a style has no second reading; the others are read
        // again to show that OK keeps the edit.
        if (strcmp(c.object, "@") != 0) {
            EXPECT_EQ(value_of(object(nullptr).get(c.property)), c.want) << "after OK";
        }
    }
}

// Follows the file name through three values: "before.bmp" set from outside, "after.bmp" typed,
// and empty after the reset button. No tree item is chosen, since the page opens with the header
// selected.
TEST_F(PagesTest, ImageResetAndFileNameTyped)
{
    Dispatch image = walk(chart_, "Header.Interior.Image");
    // Set before the frame opens, so that the first look at edit 476 checks that the panel loads
    // the object's present value.
    image.put("FileName", Variant::from_utf8("before.bmp"));
    std::string typed, reset;
    run_frame({
        [&](const Frame& f) { f.choose_tab(kImageTab); },
        [&](const Frame& f) {
            char text[64] = {};
            GetWindowTextA(f.item(476), text, sizeof text);
            EXPECT_STREQ(text, "before.bmp");
            f.retype(476, "after.bmp");
            f.key(VK_TAB);
        },
        [&](const Frame& f) {
            // Has to be read before the click on 481, which empties the name again.
            typed = image.get("FileName").as_utf8();
            f.click_item(481);
        },
        [&](const Frame& f) {
            reset = image.get("FileName").as_utf8();
            f.press_ok();
        },
    });
    EXPECT_EQ(typed, "after.bmp");
    EXPECT_EQ(reset, "");
}

TEST_F(PagesTest, TheImageFilePromptNamesItsFilesAndTheChoiceIsTaken)
{
    const std::string chosen = test_temp_path("chosen.bmp");
    // Answers the file prompt that the click on 477 opens inside the running frame. FALSE declines
    // any other kind of modal window, TRUE says this one has been dealt with.
    nested_ = [&](PlatformModal* m) {
        if (m->kind != PLATFORM_MODAL_OPEN_FILE)
            return FALSE;
        auto* ofn = (OPENFILENAMEA*)m->request;
        // The path goes where an open dialog leaves its result, the caller's own lpstrFile buffer,
        // and must be there before the prompt is ended with IDOK.
        strncpy(ofn->lpstrFile, chosen.c_str(), ofn->nMaxFile - 1);
        platform_end_modal(m, IDOK);
        return TRUE;
    };
    run_frame({
        [](const Frame& f) { f.choose_tab(kImageTab); },
        [](const Frame& f) { f.click_item(477); },
        [](const Frame& f) { f.press_ok(); },
    });
    // An ASSERT, not an EXPECT: the next line indexes the list, which must not be empty.
    ASSERT_EQ(platform_common_dialogs().size(), 1u);
    const PlatformCommonDialog& asked = platform_common_dialogs()[0];
    EXPECT_EQ(asked.kind, PLATFORM_MODAL_OPEN_FILE);
    EXPECT_EQ(asked.file, "*.bmp");
    // Masked, so that other flags may be set without failing the test.
    EXPECT_EQ(asked.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), (DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // Compared as exact text and in this order; the blank at the end of each label counts.
    const std::vector<std::pair<std::string, std::string>> filter = {
        { "Bitmap Files (*.bmp) ", "*.bmp" },
        { "Metafile Files (*.wmf) ", "*.wmf" },
        { "Enhanced Metafile Files (*.emf) ", "*.emf" },
        { "All Files (*.*) ", "*.*" },
    };
    EXPECT_EQ(asked.filter, filter);
    // No Tab was sent after the prompt: accepting the file is enough to write it to the object.
    EXPECT_EQ(walk(chart_, "Header.Interior.Image").get("FileName").as_utf8(), chosen);
}

// The plot cube has no border: its border panel stays hidden, and a
// notice of its controls (they exist on the page all the same) does nothing.
TEST_F(PagesTest, APanelWithoutItsObjectDoesNothing)
{
    const char* const borders[] = { "Border", "Header.Border", "Footer.Border", "Legend.Border", "ChartArea.Border" };
    // Reads the borders of all five objects, not just one, so that a notice landing on another
    // owner's border, such as the header's that was selected first, would show up.
    auto widths = [&] {
        std::vector<long> w;
        for (const char* b : borders)
            w.push_back(walk(chart_, b).get("Width").as_i4());
        return w;
    };
    const std::vector<long> before = widths();
    int tabs = -1;
    run_frame({
        [](const Frame& f) { f.choose_tree_item(kOwnerPlotCube); },
        [&](const Frame& f) {
            HWND page = f.page();
            tabs = (int)SendMessageA(f.item(kTestPageTabs), JXTABS_GETCUR, 0, 0);
            SetWindowTextA(f.item(153), "7");
            // Setting text from code does not mark an edit as changed by the user. The flag is
            // raised by hand so that the lost-focus notice below looks like one after real typing.
            SendMessageA(f.item(153), EM_SETMODIFY, TRUE, 0);
            // Hidden controls cannot be reached with keys or the mouse, so their notices are sent
            // straight to the page.
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(153, EN_KILLFOCUS), (LPARAM)f.item(153));
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(149, CBN_SELENDOK), (LPARAM)f.item(149));
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(481, BN_CLICKED), (LPARAM)f.item(481));
            EXPECT_FALSE(IsWindowVisible(f.item(153)));
            f.press_ok();
        },
    });
    EXPECT_EQ(tabs, 0);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(widths(), before);
}

TEST_F(PagesTest, LabelTextAndTheFontChooser)
{
    std::string description;
    int sample_ink = 0;
    // Runs while the step that clicks 240 is still in progress, and plays the user's part in the
    // font chooser.
    nested_ = [&](PlatformModal* m) {
        if (m->kind != PLATFORM_MODAL_FONT)
            return FALSE;
        // the colour controls are hidden, the size stays
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(m->window, cmb4)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(m->window, cmb3)));
        auto* cf = (CHOOSEFONTA*)m->request;
        EXPECT_EQ(cf->Flags & (CF_EFFECTS | CF_SCREENFONTS | CF_PRINTERFONTS),
                  (DWORD)(CF_EFFECTS | CF_SCREENFONTS | CF_PRINTERFONTS));
        EXPECT_STREQ(cf->lpLogFont->lfFaceName, "Arial");   // starts from the font's own
        // The choice is made by changing the LOGFONT the caller passed in; bold and italic are the
        // two traits looked for afterwards in the description and in the Font object.
        cf->lpLogFont->lfWeight = FW_BOLD;
        cf->lpLogFont->lfItalic = TRUE;
        platform_end_modal(m, IDOK);
        return TRUE;
    };
    Dispatch footer = walk(chart_, "Footer");
    // The text is typed before the font is changed and read once more after the frame has closed,
    // so a font change that lost the label's text would be noticed.
    run_frame({
        [](const Frame& f) { f.choose_tree_item(kOwnerFooter); },
        [](const Frame& f) { f.choose_tab(kLabelTab); },
        [](const Frame& f) { f.retype(170, "Made here"); f.key(VK_TAB); },
        [&](const Frame& f) {
            EXPECT_EQ(walk(footer, "Text").get("Text").as_utf8(), "Made here");
            f.choose_tab(kFontTab);
        },
        [](const Frame& f) { f.click_item(240); },
        [&](const Frame& f) {
            char text[128] = {};
            GetWindowTextA(f.item(239), text, sizeof text);
            description = text;
            // the sample draws its letters (dark on the window colour)
            ctltest::Picture sample = ctltest::window_picture(f.item(242));
            // Counts pixels whose top and bottom colour bytes are both below 96: black 0x000000
            // counts, white 0xFFFFFF does not. As both bytes get the same test, it does not matter
            // which is red and which is blue.
            sample_ink = (int)std::count_if(sample.pixels.begin(), sample.pixels.end(),
                                            [](uint32_t p) { return (p >> 16 & 0xFF) < 96 && (p & 0xFF) < 96; });
            f.press_ok();
        },
    });
    // A lower bound rather than an exact count, which would tie the test to how the glyphs are
    // drawn.
    EXPECT_GT(sample_ink, 20);
    EXPECT_EQ(description, "Arial,8,Bold,Italic");   // the container's 8-point font, made bold and italic
    // Fetched after the frame has closed, so it shows what OK left in the object and not what the
    // page displayed.
    Dispatch font = Dispatch::from(footer.get("Font"));
    EXPECT_TRUE(font.get("Bold").as_bool());
    EXPECT_TRUE(font.get("Italic").as_bool());
    EXPECT_EQ(walk(footer, "Text").get("Text").as_utf8(), "Made here");
}

}  // namespace
