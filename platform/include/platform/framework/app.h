// app.h - the module's framework state: instance and resource handles, the
// wait cursor and the notices of modal dialogs.
//
// One module state per process image: the framework is linked once into
// the platform library, and a control module sets its own instance and
// resource handles at start-up. Single-threaded, like everything the
// control runs (apartment threading on the host's thread).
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
