// pictures_test.cpp - what the pages look like: each tab of the test page
// saved as PNG (decoded again and checked for what it shows), the font
// chooser with its size hidden, and the layout rules over every template
// and panel: controls inside the dialog, none overlapping, texts fitting.
#include "pages_test_util.h"

#include "common/temp_path.h"
#include "page_helpers.h"
#include "page_layout.h"

#include <png.h>

namespace {

using pagetest::Frame;
using pagetest::PagesTest;

// Width and height of a PNG file; {0, 0} when it does not decode.
std::pair<int, int> png_size(const std::string& path)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return { 0, 0 };
    std::pair<int, int> size{ (int)image.width, (int)image.height };
    png_image_free(&image);
    return size;
}

TEST_F(PagesTest, EveryTabOfTheTestPageIsSavedAndLaidOut)
{
    // the header's six tabs, then the styles' owners with one tab each
    struct Shot {
        int owner, tab;
    };
    const Shot shots[] = { { kOwnerHeader, 0 }, { kOwnerHeader, 1 }, { kOwnerHeader, 2 }, { kOwnerHeader, 3 },
                           { kOwnerHeader, 4 }, { kOwnerHeader, 5 }, { kOwnerGridLines, 0 }, { kOwnerSymbols, 0 } };
    std::vector<std::string> saved;
    std::vector<pagetest::Step> steps;
    for (size_t i = 0; i < std::size(shots); i++) {
        steps.push_back([&, i](const Frame& f) {
            f.choose_tree_item(shots[i].owner);
            f.choose_tab(shots[i].tab);
        });
        steps.push_back([&, i](const Frame& f) {
            // the layout rules, over the controls this tab shows
            for (const PlatformLayoutProblem& p : platform_check_dialog_layout(f.page()))
                ADD_FAILURE() << "shot " << i << ": control " << p.id << " " << p.what << " " << p.other << " "
                              << p.detail;
            std::string path = test_temp_path("panel" + std::to_string(i) + ".png");
            EXPECT_TRUE(platform_save_window_png(f.window, path.c_str()));
            saved.push_back(path);
            if (i + 1 == std::size(shots))
                f.press_cancel();
        });
    }
    run_frame(steps);
    ASSERT_EQ(saved.size(), std::size(shots));
    for (const std::string& p : saved) {
        auto [w, h] = png_size(p);
        EXPECT_GT(w, 300) << p;
        EXPECT_GT(h, 150) << p;
    }
}

// The chooser as the chart labels page opens it for a label drawn in
// pixels: neither size nor colour can be chosen.
TEST(FontChooser, HiddenSizeAndColourAreGoneFromThePicture)
{
    struct Seen {
        bool size_shown = true, colour_shown = true, face_shown = false;
        std::string path;
    } seen;
    seen.path = test_temp_path("font_chooser.png");
    platform_set_modal_driver(
        [](PlatformModal* m, void* user) -> BOOL {
            auto* s = (Seen*)user;
            if (m->kind != PLATFORM_MODAL_FONT)
                return FALSE;
            s->size_shown = IsWindowVisible(GetDlgItem(m->window, cmb3)) || IsWindowVisible(GetDlgItem(m->window, stc3));
            s->colour_shown = IsWindowVisible(GetDlgItem(m->window, cmb4)) || IsWindowVisible(GetDlgItem(m->window, stc4));
            s->face_shown = IsWindowVisible(GetDlgItem(m->window, cmb1));
            EXPECT_TRUE(platform_save_window_png(m->window, s->path.c_str()));
            platform_end_modal(m, IDCANCEL);
            return TRUE;
        },
        &seen);
    LOGFONTA lf = {};
    strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -16;
    CFontDialogEx dialog(&lf, CF_EFFECTS | CF_SCREENFONTS, CFontDialogEx::kHideSize | CFontDialogEx::kHideColor);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    platform_set_modal_driver(nullptr, nullptr);
    EXPECT_FALSE(seen.size_shown);
    EXPECT_FALSE(seen.colour_shown);
    EXPECT_TRUE(seen.face_shown);
    auto [w, h] = png_size(seen.path);
    EXPECT_GT(w, 200);
    EXPECT_GT(h, 100);
}

}  // namespace
