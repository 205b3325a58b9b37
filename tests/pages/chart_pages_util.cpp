// chart_pages_util.cpp - tabs, trees and notices for the chart pages' tests.
#include "chart_pages_util.h"

#include "common/temp_path.h"
#include "platform/commdlg.h"
#include "platform/jxcontrols.h"

#include <functional>

namespace chartpages {

// Reaches a page's controls by id through the frame, then clicks them, reads them with JXTABS and
// JXTREE messages or moves the focus. Modal prompts go another way: answer_file and type_file
// return a handler, which has to be in nested_ before the page runs, because the prompt opens
// while a step's click is still being handled. use_file joins the two: handler first, then the
// button in one step and the tree in the next.
void click_tab(const Frame& f, int tabs_id, int tab) { pagetest::click_tab(f.item(tabs_id), tab); }

void click_tree_item(const Frame& f, int tree_id, int item) { pagetest::click_tree_item(f.item(tree_id), item); }

std::vector<std::string> tab_captions(const Frame& f, int tabs_id)
{
    HWND tabs = f.item(tabs_id);
    JXTABS_INFO info = {};
    // If the message leaves info untouched, count stays 0 from the zeroed structure and the result
    // is an empty list.
    info.size = sizeof info;
    SendMessageA(tabs, JXTABS_GETINFO, 0, (LPARAM)&info);
    std::vector<std::string> out;
    for (int i = 0; i < info.count; i++) {
        char buf[64] = {};
        JXTABS_ITEM item = {};
        item.mask = JXTABS_ITEM_TEXT;
        item.text = buf;
        item.text_max = sizeof buf;
        SendMessageA(tabs, JXTABS_GETITEM, (WPARAM)i, (LPARAM)&item);
        out.push_back(buf);
    }
    return out;
}

std::vector<std::string> tree_texts(const Frame& f, int tree_id)
{
    HWND tree = f.item(tree_id);
    int n = (int)SendMessageA(tree, JXTREE_GETCOUNT, 0, 0);
    std::vector<std::string> out;
    for (int i = 0; i < n; i++) {
        char buf[256] = {};
        SendMessageA(tree, JXTREE_GETTEXT, (WPARAM)i, (LPARAM)buf);
        out.push_back(buf);
    }
    return out;
}

bool shown(const Frame& f, int id) { return IsWindowVisible(f.item(id)) != FALSE; }
bool enabled(const Frame& f, int id) { return IsWindowEnabled(f.item(id)) != FALSE; }

// SetFocus makes the control that had the focus lose it, and that loss is what tells a page the
// edit is finished.
void leave(const Frame& f, int next) { SetFocus(f.item(next)); }

std::string check_and_save_tab(const Frame& f, const std::string& name)
{
    // ADD_FAILURE does not stop the test, so one run lists the problems found and still saves the
    // picture.
    for (const PlatformLayoutProblem& p : platform_check_dialog_layout(f.page()))
        ADD_FAILURE() << name << ": control " << p.id << " " << p.what << " " << p.other << " " << p.detail;
    std::string path = test_temp_path(name + ".png");
    EXPECT_TRUE(platform_save_window_png(f.window, path.c_str()));
    return path;
}

namespace {

// The file prompt of `kind` answered by `answer`; other modals are left
// to the loop; a message box is closed with OK.
pagetest::Nested on_file_prompt(int kind, std::function<void(PlatformModal*)> answer)
{
    // Both captures are copies, because the handler runs after this function has returned. TRUE
    // means the modal was dealt with, FALSE leaves it to the loop.
    return [kind, answer](PlatformModal* m) {
        if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
            platform_end_modal(m, IDOK);
            return TRUE;
        }
        if (m->kind != kind)
            return FALSE;
        answer(m);
        return TRUE;
    };
}

}  // namespace

pagetest::Nested answer_file(int kind, const std::string& path)
{
    return on_file_prompt(kind, [path](PlatformModal* m) {
        auto* ofn = (OPENFILENAMEA*)m->request;
        // Writes the path straight into the caller's buffer, cut to nMaxFile with its terminator,
        // and ends the prompt without using its name box.
        snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", path.c_str());
        platform_end_modal(m, IDOK);
    });
}

pagetest::Nested type_file(int kind, const std::string& typed)
{
    return on_file_prompt(kind, [typed](PlatformModal* m) {
        // A second call for the same prompt means OK did not close it; cancelling then lets the
        // run go on.
        if (m->round == 0) {
            SetDlgItemTextA(m->window, edt1, typed.c_str());
            SendMessageA(m->window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(m->window, IDOK));
        } else {
            platform_end_modal(m, IDCANCEL);   // the prompt refused the name
        }
    });
}

std::vector<std::string> ChartPagesTest::use_file(const CLSID& page, int button, int kind, const std::string& path,
                                                  int tree_id)
{
    nested_ = answer_file(kind, path);
    std::vector<std::string> tree;
    run_page(page, {
        [button](const Frame& f) { f.click_item(button); },
        [&](const Frame& f) {
            // Read before OK, while the page and its tree still exist.
            tree = tree_texts(f, tree_id);
            f.press_ok();
        },
    });
    return tree;
}

void ChartPagesTest::run_mode() { container_->set_ambient(DISPID_AMBIENT_USERMODE, host::Variant::from_bool(true)); }

void ChartPagesTest::hide_element(short element)
{
    chart_.call("ShowChartEditorElement", { host::Variant::from_i2(element), host::Variant::from_bool(false) });
}

}  // namespace chartpages
