// chart_pages_util.h - what the tests of the chart's own pages share: the
// control's server registered in place of the test server, so a frame
// shows the pages its factories make; clicks on a page's tabs and trees
// by their control ids.
#pragma once

#include "pages_test_util.h"

#include "qel3d/automation_ids.h"

#include <string>
#include <vector>

namespace chartpages {

using ctltest::ChangeNotices;
using ctltest::Picture;
using pagetest::Frame;
using pagetest::Step;

// A click on tab `tab` of the page's tab control `tabs_id`.
void click_tab(const Frame& f, int tabs_id, int tab);
// A click on item `item` of the page's tree `tree_id`.
void click_tree_item(const Frame& f, int tree_id, int item);
// The captions of the tab control's tabs, in order.
std::vector<std::string> tab_captions(const Frame& f, int tabs_id);
// The texts of a tree's items, in order.
std::vector<std::string> tree_texts(const Frame& f, int tree_id);
// Whether control `id` of the page is visible, enabled.
bool shown(const Frame& f, int id);
bool enabled(const Frame& f, int id);
// The focus left an edit (or list) as Tab would leave it: to `next`.
void leave(const Frame& f, int next);

// The layout rules over the controls the page shows (a failure per
// problem), then the frame saved as PNG under a temporary name made of
// `name`; the file's path.
std::string check_and_save_tab(const Frame& f, const std::string& name);

// Answers the file prompt of `kind` with `path` (OK); other modals are
// left to the loop; a message box is closed with OK.
pagetest::Nested answer_file(int kind, const std::string& path);
// Answers it as a person does: `typed` into the prompt's name box, then
// its OK button (the prompt's own checks and default extension apply).
pagetest::Nested type_file(int kind, const std::string& typed);

class ChartPagesTest : public pagetest::PagesTest {
protected:
    std::string server_library() const override { return QEL3D_CHART_SERVER; }
    // The frame over the control with one page.
    HRESULT run_page(const CLSID& page, std::vector<Step> steps) { return run_frame(std::move(steps), { page }); }
    // The page's button `button` clicked with the file prompt of `kind`
    // answered with `path`, then OK; the texts of tree `tree_id` just
    // before the OK.
    std::vector<std::string> use_file(const CLSID& page, int button, int kind, const std::string& path, int tree_id);
    // Run mode: the container's UserMode ambient true.
    void run_mode();
    // Hides the editor element (in run mode only the visible show).
    void hide_element(short element);
};

}  // namespace chartpages
