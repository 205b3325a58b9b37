// file_prompts_test.cpp - the pages' file prompts as a person answers
// them: a name typed without an extension is saved with the page's own
// (.dat, .lvl, .sty), so the Load prompt's filter finds the file again.
#include "chart_pages_util.h"
#include "common/temp_path.h"

#include <sys/stat.h>

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;

class FilePromptsTest : public ChartPagesTest {};

TEST_F(FilePromptsTest, ANameTypedWithoutAnExtensionTakesThePagesOwn)
{
    struct Case {
        const char* what;
        const CLSID* page;
        int tabs, tab;   // the tab control and the tab to show first (0: none)
        int save;
        const char* extension;
    };
    const Case cases[] = {
        { "chart group data", &CLSID_ChartGroupPage, 310, 1, 331, ".dat" },
        { "contour levels", &CLSID_ContourLevelsPage, 0, 0, 377, ".lvl" },
        { "contour styles", &CLSID_ContourStylePage, 0, 0, 389, ".sty" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string typed = test_temp_path(std::string("typed-") + (c.extension + 1));
        nested_ = chartpages::type_file(PLATFORM_MODAL_SAVE_FILE, typed);
        run_page(*c.page, {
            [c](const Frame& f) {
                if (c.tabs)
                    chartpages::click_tab(f, c.tabs, c.tab);
            },
            [c](const Frame& f) { f.click_item(c.save); },
            [](const Frame& f) { f.press_ok(); },
        });
        EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.front().text);
        struct stat st = {};
        EXPECT_EQ(stat((typed + c.extension).c_str(), &st), 0) << typed << c.extension;
        EXPECT_NE(stat(typed.c_str(), &st), 0) << "saved without the extension";
    }
}

}  // namespace
