// module.h - the state of one module that uses the framework: its handles,
// its application object, its class factories and its count of live
// objects; and the application object itself.
//
// The framework is one shared library, but each control module (and each
// program) has its own state, so two modules in one process keep their
// factories, resources and application apart. A module gets its state by
// linking the framework's module part (the framework_module object
// library), which also provides the module's DllGetClassObject and
// DllCanUnloadNow. Code runs "under" a state: the module's entry points
// and every interface method of a framework object make their module's
// state current for the call (AFX_MANAGE_STATE); outside any, the current
// state is the process's own, which programs that are no module use.
//
// Start-up: the module's application object (a static CWinApp) runs its
// InitInstance at the first call of an export, and its ExitInstance when
// the module is unloaded (or the program ends) after a successful start.
//
// [SECTION] module state   [SECTION] application   [SECTION] locks
#pragma once

#include "platform/framework/cstring.h"

class CWinApp;
class COleObjectFactory;

// {==== [SECTION] module state
struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;  // the module's instance; NULL: the program's
    HINSTANCE m_hCurrentResourceHandle = nullptr;  // where strings are loaded from; NULL: the program's
    CWinApp*  m_pCurrentWinApp = nullptr;          // the module's application object, borrowed
    COleObjectFactory* m_pFactoryList = nullptr;   // the module's factories, linked through m_pNextFactory
    LONG      m_nObjectCount = 0;                  // live framework objects and locks of the module
    bool      m_bStarted = false;                  // InitInstance ran and succeeded
    CString   m_strModulePath;                     // the module's file ('/'-separated); empty: unknown
};

// The current state (the innermost AFX_MANAGE_STATE, else the process's).
AFX_MODULE_STATE* AfxGetModuleState();
// This module's own state; defined by the framework's module part that
// each module links, so every module answers its own.
__attribute__((visibility("hidden"))) AFX_MODULE_STATE* AfxGetStaticModuleState();

// Makes `state` current until destroyed (states nest, per thread).
class AFX_MAINTAIN_STATE {
public:
    explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE();
    AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
    AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

private:
    AFX_MODULE_STATE* m_previous;
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE afx_manage_state_(state)

// Runs the application's InitInstance once per load of the module (the
// framework's exports call it first). FALSE when InitInstance failed; it
// is then tried again at the next call.
BOOL AfxModuleStart(AFX_MODULE_STATE* state);
// This module's start as its own exports (DllRegisterServer, ...) need it:
// AfxModuleStart of its state, and the module stopped (ExitInstance) when
// it is unloaded, as DllGetClassObject arranges. Defined by the module part.
__attribute__((visibility("hidden"))) BOOL AfxStartStaticModule();
// Runs ExitInstance when the module started; called as the module goes.
void AfxModuleStop(AFX_MODULE_STATE* state);
// }====

// {==== [SECTION] application
// The module's (or program's) application object; one static instance per
// module, which registers itself with the module's state when made.
class CWinApp {
public:
    // Inline and hidden, so each module's copy names its own state.
    __attribute__((visibility("hidden")))
    explicit CWinApp(LPCTSTR app_name = nullptr) : CWinApp(AfxGetStaticModuleState(), app_name) {}
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Module start-up and shut-down; the bases do nothing and succeed.
    virtual BOOL InitInstance();
    virtual int  ExitInstance();

    // The name used as the source of error objects and in messages. The
    // application may point it elsewhere (keeping its own text alive) and
    // restore the framework's pointer later.
    LPCTSTR   m_pszAppName;
    // The help file reported with errors that have a help context; NULL
    // or empty for none. Same ownership rule as m_pszAppName.
    LPCTSTR   m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;   // the module's instance at start-up

protected:
    CWinApp(AFX_MODULE_STATE* state, LPCTSTR app_name);

private:
    AFX_MODULE_STATE* m_pModuleState;  // the state this object registered with
    CString m_strDefaultName;          // the text m_pszAppName first points at
};

// An in-process server's application object.
class COleControlModule : public CWinApp {
public:
    __attribute__((visibility("hidden")))
    explicit COleControlModule(LPCTSTR app_name = nullptr) : CWinApp(AfxGetStaticModuleState(), app_name) {}
};

// The current state's application object (NULL when it has none).
CWinApp* AfxGetApp();
// Its name, or "" without one.
LPCTSTR  AfxGetAppName();
// }====

// {==== [SECTION] locks
// Keep the current module loaded (DllCanUnloadNow answers S_FALSE while
// any lock or framework object of the module lives).
void AfxOleLockApp();
void AfxOleUnlockApp();
// }====
