// test_module.cpp - a tiny in-process server built on the framework, for
// the framework's tests of factories, registration and module start-up.
//
// Its application object counts its starts and stops in the registry
// (HKEY_CURRENT_USER\Software\QelFrameworkTest), where the test program,
// which shares the registry through the platform library, reads them.
#include "platform/framework/dispmap.h"
#include "platform/framework/factory.h"
#include "platform/registry.h"

#include "test_module.h"

namespace {

void count(const char* name)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kTestModuleKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        return;
    DWORD n = 0, size = sizeof n;
    RegQueryValueExA(key, name, nullptr, nullptr, (BYTE*)&n, &size);
    n++;
    RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE*)&n, sizeof n);
    RegCloseKey(key);
}

class CTestApp : public COleControlModule {
public:
    CTestApp() : COleControlModule("QelFrameworkTest") {}
    BOOL InitInstance() override
    {
        count("Started");
        return TRUE;
    }
    int ExitInstance() override
    {
        count("Exited");
        return 0;
    }
};
CTestApp theApp;

// A counter that reports which module state it runs under.
class CCounter : public CCmdTarget {
public:
    CCounter() { EnableAutomation(); }
    LONG GetValue() { return m_value; }
    void SetValue(LONG v) { m_value = v; }
    LONG Add(LONG n) { return m_value += n; }
    CString GetAppName() { return AfxGetAppName(); }
    CString GetModulePath() { return AfxGetModuleState()->m_strModulePath; }
    DECLARE_DISPATCH_MAP()

private:
    LONG m_value = 0;
};

const AFX_DISPMAP_ENTRY CCounter::dispatchEntries[] = {
    afxdisp::property<&CCounter::GetValue, &CCounter::SetValue, VT_I4>("Value", DISPID_VALUE),
    afxdisp::method<&CCounter::Add, VT_I4, VT_I4>("Add", 1),
    afxdisp::property<&CCounter::GetAppName, nullptr, VT_BSTR>("AppName", 2),
    afxdisp::property<&CCounter::GetModulePath, nullptr, VT_BSTR>("ModulePath", 3),
};
const AFX_DISPMAP CCounter::dispatchMap(&CCmdTarget::dispatchMap, dispatchEntries);

COleObjectFactory counter_factory(kCounterClsid, &afx_create_object<CCounter>, kCounterProgId);

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return COleObjectFactory::UpdateRegistryAll(TRUE) ? S_OK : SELFREG_E_CLASS;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS;
}
