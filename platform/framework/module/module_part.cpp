// module_part.cpp - the part of the framework that each module (and each
// program) that uses it links in: the module's own state and its
// DllGetClassObject and DllCanUnloadNow exports.
//
// Linked into every module, so AfxGetStaticModuleState (hidden) answers
// that module's state. The state is a function-local static, made by the
// first static object of the module that asks for it (a factory, the
// application object), so it outlives them all. The module is shut down
// (ExitInstance) by a second function-local static made at the first
// successful start: being made after every static object of the module,
// it is destroyed before them, while the application object still lives.
#include "platform/framework/factory.h"
#include "platform/kernel.h"

namespace {

struct ModuleStop {
    ~ModuleStop() { AfxModuleStop(AfxGetStaticModuleState()); }
};

HRESULT start(AFX_MODULE_STATE* state)
{
    if (!AfxModuleStart(state))
        return E_UNEXPECTED;
    static ModuleStop stop;
    return S_OK;
}

}  // namespace

BOOL AfxStartStaticModule() { return SUCCEEDED(start(AfxGetStaticModuleState())); }

namespace {

// The state with the kernel's handle of this module (counted, and let go
// with the state).
struct StaticState {
    StaticState()
    {
        HMODULE self = nullptr;
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)(void*)&AfxGetStaticModuleState, &self)) {
            char path[MAX_PATH * 4];
            DWORD n = GetModuleFileNameA(self, path, sizeof path);
            state.m_strModulePath = CString(path, (int)n);
            state.m_hCurrentInstanceHandle = self;
            state.m_hCurrentResourceHandle = self;
        }
    }
    ~StaticState()
    {
        if (state.m_hCurrentInstanceHandle)
            FreeLibrary(state.m_hCurrentInstanceHandle);
    }
    AFX_MODULE_STATE state;
};

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    static StaticState s;
    return &s.state;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    HRESULT hr = start(state);
    if (FAILED(hr)) {
        if (ppv)
            *ppv = nullptr;
        return hr;
    }
    return AfxDllGetClassObject(state, clsid, riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return AfxDllCanUnloadNow(AfxGetStaticModuleState());
}
