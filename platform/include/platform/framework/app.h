// app.h - the current module's instance and resource handles, and the wait
// cursor.
//
// The handles belong to the current module state (module.h): a control
// module sets its own at start-up, and code running under its state (its
// exports and its objects' interface methods) reads them. The wait cursor
// is the process's: there is one screen cursor.
//
// [SECTION] module handles   [SECTION] wait cursor
#pragma once

#include "platform/types.h"

// {==== [SECTION] module handles
// The module whose string table CString::LoadString and the framework's
// messages read; NULL (the default) means the program's own instance.
HINSTANCE AfxGetResourceHandle();
void      AfxSetResourceHandle(HINSTANCE resources);
HINSTANCE AfxGetInstanceHandle();
void      AfxSetInstanceHandle(HINSTANCE instance);
// }====

// {==== [SECTION] wait cursor
// Shows the system's wait cursor for its lifetime; nested ones stack and
// the cursor in use before the outermost comes back when it ends.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();   // shows the wait cursor again (after a dialog changed it)
};
// Live wait cursors (0 when none is shown); for hosts and tests.
int framework_wait_cursor_depth();
// }====
