// test_module.cpp - a tiny in-process server built on the framework, for
// the framework's tests of factories, registration and module start-up.
//
// Its application object counts its starts and stops in the registry
// (HKEY_CURRENT_USER\Software\QelFrameworkTest), where the test program,
// which shares the registry through the platform library, reads them.
#include "platform/framework/app.h"
#include "platform/framework/dispmap.h"
#include "platform/framework/factory.h"
#include "platform/framework/proppage.h"
#include "platform/registry.h"

#include <cstdio>

#include "test_module.h"

namespace {

// Adds one to a DWORD under the test key, creating the key if needed. A value that does not exist
// yet leaves n at 0, so the first call stores 1. If the key cannot be opened the event simply goes
// uncounted.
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

// A function-local static, so the log exists from its first use, whichever global asks first. It
// lives in the module's memory, unlike the counts in the registry, and is gone once the module is
// unloaded.
std::vector<std::string>& page_log()
{
    static std::vector<std::string> v;
    return v;
}

void note(const std::string& s) { page_log().push_back(s); }

// {==== the pages' templates
enum { kAlphaTemplate = 1001, kBetaTemplate = 1002 };
// The control IDs tie the template to the code: 201 is the edit that CAlphaPage::DoDataExchange
// reads and writes. The label comes right before the edit so that its mnemonic leads there.
const DialogItemTemplate alpha_items[] = {
    { "STATIC", "&Value:", 200, WS_VISIBLE | SS_LEFT, 6, 8, 40, 8 },
    { "EDIT", "", 201, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 6, 60, 12 },
};
const DialogTemplate alpha_template = { "", WS_CHILD, 0, 0, 150, 60, alpha_items, (int)std::size(alpha_items) };
// 302 is the button whose click reaches CBetaPage::OnPick, and 303 the check box that the page
// excludes in OnInitDialog.
const DialogItemTemplate beta_items[] = {
    { "BUTTON", "&Pick", 302, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 6, 6, 50, 14 },
    { "BUTTON", "&Quiet", 303, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 6, 26, 60, 10 },
    { "STATIC", "", 304, WS_VISIBLE | SS_BLACKRECT, 100, 40, 80, 40 },
};
const DialogTemplate beta_template = { "", WS_CHILD, 0, 0, 200, 90, beta_items, (int)std::size(beta_items) };
// }====

class CTestApp : public COleControlModule {
public:
    CTestApp() : COleControlModule("QelFrameworkTest") {}
    // Runs when the module starts, not when it is merely loaded: after DllRegisterServer alone the
    // count is still 0. The templates are registered here under the module's own resource handle,
    // ahead of any page that is created from them.
    BOOL InitInstance() override
    {
        count("Started");
        platform_register_dialog(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAlphaTemplate), &alpha_template);
        platform_register_dialog(AfxGetResourceHandle(), MAKEINTRESOURCEA(kBetaTemplate), &beta_template);
        return TRUE;
    }
    int ExitInstance() override
    {
        count("Exited");
        return 0;
    }
};
// Constructed as the module is loaded; the counts change only when the framework calls
// InitInstance and ExitInstance.
CTestApp theApp;

// A counter that reports which module state it runs under.
class CCounter : public CCmdTarget {
public:
    // Gives the object its IDispatch, through which the table below is reached.
    CCounter() { EnableAutomation(); }
    LONG GetValue() { return m_value; }
    void SetValue(LONG v) { m_value = v; }
    // Returns the new total, so Add(5) on a fresh counter answers 5.
    LONG Add(LONG n) { return m_value += n; }
    // Answers with the name of whichever module state is current. A caller sees "QelFrameworkTest"
    // only if the framework switched to this module's state before the call; the module path works
    // the same way.
    CString GetAppName() { return AfxGetAppName(); }
    CString GetModulePath() { return AfxGetModuleState()->m_strModulePath; }
    DECLARE_DISPATCH_MAP()

private:
    LONG m_value = 0;
};

// Clients call by the numbers given here, so these must stay as they are: the tests use 1, 2 and 3
// directly. A null setter makes a property read-only.
const AFX_DISPMAP_ENTRY CCounter::dispatchEntries[] = {
    afxdisp::property<&CCounter::GetValue, &CCounter::SetValue, VT_I4>("Value", DISPID_VALUE),
    afxdisp::method<&CCounter::Add, VT_I4, VT_I4>("Add", 1),
    afxdisp::property<&CCounter::GetAppName, nullptr, VT_BSTR>("AppName", 2),
    afxdisp::property<&CCounter::GetModulePath, nullptr, VT_BSTR>("ModulePath", 3),
};
const AFX_DISPMAP CCounter::dispatchMap(&CCmdTarget::dispatchMap, dispatchEntries);

// A global factory, so it exists once the module is loaded; UpdateRegistryAll writes and removes
// its entries, and CoCreateInstance gets its counters from it.
COleObjectFactory counter_factory(kCounterClsid, &afx_create_object<CCounter>, kCounterProgId);

// {==== the pages
VARIANT value_of(LPDISPATCH d)
{
    // Starts out as VT_EMPTY. The result of Invoke is not looked at, so callers must check the
    // type before they use the value.
    VARIANT v = {};
    DISPPARAMS none = {};
    d->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
    return v;
}

// Alpha moves the object's Value through its edit; it writes the object
// in Apply, wrapping the framework's interface as a page that adds work
// to it does.
class CAlphaPage : public COlePropertyPage {
public:
    CAlphaPage() : COlePropertyPage(kAlphaTemplate, 0) { SetPageName("Alpha"); }
    void OnSetPageSite() override
    {
        LCID lcid = 0;
        // Logs only for a site that is present and names its locale; locale 0x0409, for example,
        // gives "Alpha site 0409".
        if (GetPageSite() && SUCCEEDED(GetPageSite()->GetLocaleID(&lcid))) {
            char text[32];
            snprintf(text, sizeof text, "Alpha site %04X", (unsigned)lcid);
            note(text);
        }
    }
    void OnObjectsChanged() override
    {
        ULONG n = 0;
        LPDISPATCH* objects = GetObjectArray(&n);
        note("Alpha objects " + std::to_string(n));
        // The page shows the first object's Value, though write() later stores into all of them. A
        // value that is not VT_I4 becomes -1, which lies outside the range the page accepts.
        // Without objects the member keeps what it had.
        if (n) {
            VARIANT v = value_of(objects[0]);
            m_value = v.vt == VT_I4 ? v.lVal : -1;
        }
    }
    BOOL OnInitDialog() override
    {
        note("Alpha init");
        return COlePropertyPage::OnInitDialog();
    }
    BOOL OnHelp(LPCTSTR dir) override
    {
        note(std::string("Alpha help ") + dir);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        // Runs in both directions, filling the edit from m_value and reading it back. The range
        // check has to follow the transfer of the same control, because it applies to the control
        // handled last.
        DDX_Text(dx, 201, m_value);
        DDV_MinMaxInt(dx, m_value, 0, 100);
    }
    // Not an override: it is called through the ON_WM_DESTROY entry of the message map, and passes
    // on to the base class after logging.
    void OnDestroy()
    {
        note("Alpha destroy");
        COlePropertyPage::OnDestroy();
    }
    HRESULT write()
    {
        ULONG n = 0;
        LPDISPATCH* objects = GetObjectArray(&n);
        // Stops at the first object that refuses the value: those before it keep the new one, and
        // no apply is logged.
        for (ULONG i = 0; i < n; i++) {
            VARIANT v = {};
            v.vt = VT_I4;
            v.lVal = m_value;
            // A property put must pass its value as an argument named DISPID_PROPERTYPUT, hence
            // one argument and one name in the parameters.
            DISPID put = DISPID_PROPERTYPUT;
            DISPPARAMS p = { &v, &put, 1, 1 };
            HRESULT hr = objects[i]->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr, nullptr);
            if (FAILED(hr))
                return hr;
        }
        note("Alpha apply " + std::to_string(m_value));
        return S_OK;
    }

    HRESULT OnApply() override
    {
        // Read before the base call, so that nothing this call does to the flag can decide whether
        // the objects are written. A page that was not modified returns the base result and leaves
        // its objects alone.
        BOOL dirty = IsModified();
        HRESULT hr = COlePropertyPage::OnApply();   // the typed values into the members
        return SUCCEEDED(hr) && dirty ? write() : hr;
    }

    DECLARE_MESSAGE_MAP()

    int m_value = 0;
};

BEGIN_MESSAGE_MAP(CAlphaPage, COlePropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// Beta: a button that makes the page dirty by itself, a check box that does not.
class CBetaPage : public COlePropertyPage {
public:
    CBetaPage() : COlePropertyPage(kBetaTemplate, 0)
    {
        SetPageName("Beta");
        SetHelpInfo("Beta doc", "beta.hlp", 77);
    }
    BOOL OnInitDialog() override
    {
        note("Beta init");
        // Takes the check box out of the changes that make the page dirty; 302 is not excluded, so
        // a click on it still counts.
        IgnoreApply(303);
        return COlePropertyPage::OnInitDialog();
    }
    // Only logs; it does not set the modified flag itself.
    void OnPick() { note("Beta pick"); }
    void OnDestroy()
    {
        note("Beta destroy");
        COlePropertyPage::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBetaPage, COlePropertyPage)
    ON_BN_CLICKED(302, &CBetaPage::OnPick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COleObjectFactory alpha_factory(kAlphaPageClsid, &afx_create_object<CAlphaPage>, kAlphaPageProgId);
COleObjectFactory beta_factory(kBetaPageClsid, &afx_create_object<CBetaPage>, kBetaPageProgId);
// }====

}  // namespace

// Exported under its plain C name so that a test can look it up with dlsym. The caller gets the
// live log, not a copy, and may use the pointer only while the module stays loaded.
extern "C" __attribute__((visibility("default"))) std::vector<std::string>* qel_framework_test_page_log()
{
    return &page_log();
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    // Makes this module's state current until the function returns, so that the update covers the
    // factories of this module rather than those of the calling program.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return COleObjectFactory::UpdateRegistryAll(TRUE) ? S_OK : SELFREG_E_CLASS;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The same walk over the factories with FALSE removes the entries that registration wrote.
    return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS;
}
