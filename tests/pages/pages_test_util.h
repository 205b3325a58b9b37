// pages_test_util.h - what the pages' tests share: the test server (the
// control with the test page in place of its pages) registered in a
// registry of the test's own, a control hosted in a container, and a
// property frame run the way a user works it: a script of steps, one per
// round of the frame's modal loop, each injecting clicks and keys that the
// loop then handles.
#pragma once

#include "test_page_ids.h"
#include "window_test_util.h"

#include "platform/commdlg.h"
#include "platform/dialogs.h"
#include "platform/framework/propframe.h"
#include "platform/jxcontrols.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pagetest {

using host::Dispatch;
using host::Variant;

// The object at the end of a dotted path of properties ("Header.Interior").
Dispatch walk(const Dispatch& from, const std::string& path);
// The box of the chart's part at `part` ("Header", "ChartArea") as the
// chart laid it out: its Location's sides.
RECT location_box(const Dispatch& chart, const std::string& part);
// Pixels of `rgb` (0x00RRGGBB) in the picture's rectangle (clipped to the picture).
int count_of(const ctltest::Picture& p, RECT r, uint32_t rgb);

// Left clicks, posted for the loop to handle: at the centre of `w`; on
// tab `tab` of the tab control `tabs`; on item `item` of the tree `tree`
// (on its text, away from the expand box).
void click_centre(HWND w);
void click_tab(HWND tabs, int tab);
void click_tree_item(HWND tree, int item);

// What a step sees of the frame while it runs.
struct Frame {
    HWND window = nullptr;                     // the frame
    HWND page() const;                         // the page shown (its dialog)
    HWND item(int id) const { return GetDlgItem(page(), id); }
    HWND button(int id) const { return GetDlgItem(window, id); }
    // Input, posted for the loop to handle.
    void click(HWND w) const;                  // left button at the centre
    void click_item(int id) const { click(item(id)); }
    void focus(int id) const;                  // the focus moved into the control (as Tab would)
    void key(UINT vk, UINT mod = 0) const;     // to the focus, with a modifier held
    void type(const std::string& text) const;  // characters to the focus
    // Replaces the text of edit `id` as a user does: click in, select all, type.
    void retype(int id, const std::string& text) const;
    // The focus in control `id`, its text `text` as the user left it (modified).
    void set_text(int id, const std::string& text) const;
    std::string text_of(int id) const;
    void choose_tab(int tab) const;            // a click on the page's tab
    void choose_tree_item(int item) const;     // a click on the page's tree item
    void press_ok() const { click(button(IDOK)); }
    void press_cancel() const { click(button(IDCANCEL)); }
    void press_apply() const { click(button(PLATFORM_FRAME_APPLY)); }
};

using Step = std::function<void(const Frame&)>;

// The WM_PAINT messages a window handles while it is counted (its window
// procedure subclassed; one counter at a time).
class PaintCounter {
public:
    explicit PaintCounter(HWND window);
    ~PaintCounter();
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    int paints() const { return paints_; }

private:
    static LRESULT CALLBACK proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    HWND    window_;
    WNDPROC previous_ = nullptr;
    int     paints_ = 0;
};
// A modal opened from the frame (a message box, a common dialog):
// answers as a driver does; FALSE ends it cancelled.
using Nested = std::function<BOOL(PlatformModal*)>;

class PagesTest : public ctltest::ControlTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The server registered in place of the test server (its full path),
    // or empty for the test server.
    virtual std::string server_library() const { return {}; }

    // Opens a frame over the control with `pages` and runs `steps`, one
    // per round; after the last the frame must have ended (a step presses
    // OK or Cancel). The frame's HRESULT.
    // The object shown is the control unless `object` is given.
    HRESULT run_frame(std::vector<Step> steps, std::vector<CLSID> pages = { CLSID_TestPanelsPage },
                      IUnknown* object = nullptr);
    // The same through the control's own requests.
    void run_steps(std::vector<Step> steps, const std::function<void()>& open);

    ctltest::Picture chart_picture() const { return ctltest::window_picture(container_->control_window()); }

    std::unique_ptr<host::Container> container_;
    Dispatch chart_;
    Nested nested_;                            // nested modals; default: cancelled
    std::vector<PlatformMessageBox> boxes_;    // message boxes shown meanwhile
};

}  // namespace pagetest
