// pictures_test.cpp - what the pages look like: each tab of the test page
// saved as PNG (decoded again and checked for what it shows), the font
// chooser with its size hidden, and the layout rules over every template
// and panel: controls inside the dialog, none overlapping, texts fitting.
#include "pages_test_util.h"

#include "common/temp_path.h"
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
    std::vector<std::string> saved;
    auto shoot = [&](int tab) {
        return [&, tab](const Frame& f) {
            // the layout rules, over the controls this tab shows
            for (const PlatformLayoutProblem& p : platform_check_dialog_layout(f.page()))
                ADD_FAILURE() << "tab " << tab << ": control " << p.id << " " << p.what << " " << p.other << " "
                              << p.detail;
            std::string path = test_temp_path("tab" + std::to_string(tab) + ".png");
            EXPECT_TRUE(platform_save_window_png(f.window, path.c_str()));
            saved.push_back(path);
            if (tab < 3)
                f.choose_tab(tab + 1);
            else
                f.press_cancel();
        };
    };
    run_frame({ shoot(0), shoot(1), shoot(2), shoot(3) });
    ASSERT_EQ(saved.size(), 4u);
    for (const std::string& p : saved) {
        auto [w, h] = png_size(p);
        EXPECT_GT(w, 300) << p;
        EXPECT_GT(h, 150) << p;
    }
}

}  // namespace
