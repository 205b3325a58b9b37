// server_dialog_util.h - running a dialog of the chart server modally
// from a test: an entry of the test server opens it on the control, and
// a script of steps works it, one step per round of its modal loop, by
// keys and clicks the loop then handles. Message boxes shown meanwhile
// are recorded and answered from a list.
#pragma once

#include "platform/dialogs.h"
#include "platform/user.h"

#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

using DialogStep = std::function<void(HWND dialog)>;

struct DialogScript {
    std::vector<DialogStep> steps;      // one per round of the dialog's loop
    std::vector<int>        answers;    // message box answers, in order; past the end: cancelled
    size_t next = 0;                    // the next step
    size_t answered = 0;                // answers used
    std::vector<std::string> boxes;     // texts of the message boxes shown
};

// The test server's entry `name` (the server must be loaded); null, with
// a failure, when it is missing.
void* server_entry(const char* name);
// Runs `open` (which runs the dialog) with `script` driving it; the
// result of `open`. Every step must have run.
int run_script(DialogScript& script, const std::function<int()>& open);

// Input to the focus, posted for the loop to handle.
void chars(const std::string& text);
void key(UINT vk);
// A left click at the centre of control `id` of `dialog`.
void press(HWND dialog, int id);
// The focus into edit `id`, its text selected, then `text` typed.
void retype(HWND dialog, int id, const std::string& text);
std::string text_of(HWND dialog, int id);
// The dialog's data grid, or null.
HWND grid_of(HWND dialog);

}  // namespace dialogtest
