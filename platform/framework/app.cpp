// app.cpp - module handles and the wait cursor.
//
// The wait cursor keeps a depth count; the first one in saves the cursor it
// replaces and the last one out puts it back, so nesting (a download inside
// a load) cannot leave the wait cursor behind.
#include "platform/framework/app.h"
#include "platform/user.h"

namespace {

struct ModuleState {
    HINSTANCE instance = nullptr;    // the control module's instance; NULL: the program's
    HINSTANCE resources = nullptr;   // where strings are loaded from; NULL: the program's
    int       wait_depth = 0;        // live CWaitCursor objects
    HCURSOR   before_wait = nullptr; // the cursor the outermost wait cursor replaced
};

ModuleState& state()
{
    static ModuleState s;
    return s;
}

}  // namespace

HINSTANCE AfxGetResourceHandle() { return state().resources; }
void      AfxSetResourceHandle(HINSTANCE resources) { state().resources = resources; }
HINSTANCE AfxGetInstanceHandle() { return state().instance; }
void      AfxSetInstanceHandle(HINSTANCE instance) { state().instance = instance; }

CWaitCursor::CWaitCursor()
{
    ModuleState& s = state();
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (s.wait_depth++ == 0)
        s.before_wait = previous;
}

CWaitCursor::~CWaitCursor()
{
    ModuleState& s = state();
    if (--s.wait_depth == 0)
        SetCursor(s.before_wait);
}

void CWaitCursor::Restore() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

int framework_wait_cursor_depth() { return state().wait_depth; }
