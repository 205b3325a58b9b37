// app.cpp - module states, the application object, module handles and the
// wait cursor.
//
// The current state is a per-thread pointer that AFX_MAINTAIN_STATE swaps
// in and out; without one the process's own state answers. The wait
// cursor keeps a depth count; the first one in saves the cursor it
// replaces and the last one out puts it back, so nesting (a download
// inside a load) cannot leave the wait cursor behind.
#include "platform/framework/app.h"
#include "platform/framework/wnd.h"
#include "framework_p.h"
#include "platform/framework/module.h"
#include "platform/user.h"

namespace {

AFX_MODULE_STATE& process_state()
{
    static AFX_MODULE_STATE s;
    return s;
}

thread_local AFX_MODULE_STATE* t_current = nullptr;   // innermost managed state, NULL: the process's

struct WaitState {
    int     depth = 0;             // live CWaitCursor objects
    HCURSOR before = nullptr;      // the cursor the outermost one replaced
};

WaitState& wait_state()
{
    static WaitState w;
    return w;
}

}  // namespace

// {==== module state
AFX_MODULE_STATE* AfxGetModuleState() { return t_current ? t_current : &process_state(); }
AFX_MODULE_STATE* fw::process_module_state() { return &process_state(); }

AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state) : m_previous(t_current)
{
    t_current = state;
}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE() { t_current = m_previous; }

BOOL AfxModuleStart(AFX_MODULE_STATE* state)
{
    if (state->m_bStarted)
        return TRUE;
    AFX_MANAGE_STATE(state);
    CWinApp* app = state->m_pCurrentWinApp;
    BOOL ok = TRUE;
    if (app) {
        app->m_hInstance = state->m_hCurrentInstanceHandle;
        try {
            ok = app->InitInstance();
        } catch (...) {
            ok = FALSE;
        }
    }
    state->m_bStarted = ok != FALSE;
    return ok;
}

void AfxModuleStop(AFX_MODULE_STATE* state)
{
    if (!state->m_bStarted)
        return;
    state->m_bStarted = false;
    AFX_MANAGE_STATE(state);
    if (CWinApp* app = state->m_pCurrentWinApp) {
        try {
            app->ExitInstance();
        } catch (...) {
            // The module is going; nothing is left to report to.
        }
    }
    AfxSweepTemporaryWindows();
}
// }====

// {==== application
CWinApp::CWinApp(AFX_MODULE_STATE* state, LPCTSTR app_name) : m_pModuleState(state)
{
    if (app_name) {
        m_strDefaultName = app_name;
    } else {
        CString path = state->m_strModulePath;
        CString base = path.Mid(path.ReverseFind('/') + 1);
        int dot = base.Find('.');
        m_strDefaultName = dot > 0 ? base.Left(dot) : base;
    }
    m_pszAppName = m_strDefaultName;
    state->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    if (m_pModuleState->m_pCurrentWinApp == this)
        m_pModuleState->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int  CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

LPCTSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

void AfxOleLockApp() { ++AfxGetModuleState()->m_nObjectCount; }
void AfxOleUnlockApp() { --AfxGetModuleState()->m_nObjectCount; }
// }====

// {==== module handles
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void      AfxSetResourceHandle(HINSTANCE resources) { AfxGetModuleState()->m_hCurrentResourceHandle = resources; }
HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
void      AfxSetInstanceHandle(HINSTANCE instance) { AfxGetModuleState()->m_hCurrentInstanceHandle = instance; }
// }====

// {==== wait cursor
CWaitCursor::CWaitCursor()
{
    WaitState& w = wait_state();
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (w.depth++ == 0)
        w.before = previous;
}

CWaitCursor::~CWaitCursor()
{
    WaitState& w = wait_state();
    if (--w.depth == 0)
        SetCursor(w.before);
}

void CWaitCursor::Restore() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

int framework_wait_cursor_depth() { return wait_state().depth; }
// }====
