// factory_test.cpp - a framework module loaded through COM: registration
// writes and removes the class entries, CoCreateInstance finds the
// factory through them, the module starts at its first export call and
// stops when COM unloads it, and its objects run under its own state;
// and the registration helpers' keys for controls, pages and type libraries.
#include "common/temp_path.h"
#include "dispatch_test_util.h"
#include "module/test_module.h"
#include "platform/com_objects.h"
#include "platform/framework/factory.h"
#include "platform/kernel_module.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The default value (or value `name`) of HKEY_CLASSES_ROOT\`key`;
// "<missing>" without the key, "<unset>" without the value.
std::string reg_text(const std::string& key, const char* name = nullptr)
{
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return "<missing>";
    char buf[1024];
    DWORD size = sizeof buf, type = 0;
    LSTATUS rc = RegQueryValueExA(k, name, nullptr, &type, (BYTE*)buf, &size);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS ? std::string(buf, size ? size - 1 : 0) : "<unset>";
}

DWORD module_count(const char* name)
{
    HKEY k = nullptr;
    DWORD n = 0, size = sizeof n;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kTestModuleKey, 0, KEY_READ, &k) == ERROR_SUCCESS) {
        RegQueryValueExA(k, name, nullptr, nullptr, (BYTE*)&n, &size);
        RegCloseKey(k);
    }
    return n;
}

// Calls one of the module's registration exports, as a registration tool does.
HRESULT call_export(const char* name)
{
    void* h = dlopen(FRAMEWORK_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return E_FAIL;
    auto fn = reinterpret_cast<HRESULT (*)()>(dlsym(h, name));
    HRESULT hr = fn ? fn() : E_FAIL;
    dlclose(h);
    return hr;
}

std::string clsid_key()
{
    char16_t w[40];
    StringFromGUID2(kCounterClsid, w, 40);
    return "CLSID\\" + text(w);
}

}  // namespace

TEST(Factory, RegistersCreatesStartsAndStopsTheModule)
{
    platform_registry_reset();
    ASSERT_EQ(call_export("DllRegisterServer"), S_OK);
    std::string cls = clsid_key();
    char real[4096];
    ASSERT_TRUE(realpath(FRAMEWORK_TEST_MODULE, real));
    struct Entry { std::string key; const char* name; std::string want; };
    const Entry entries[] = {
        { cls, nullptr, kCounterProgId },
        { cls + "\\InprocServer32", nullptr, real },
        { cls + "\\InprocServer32", "ThreadingModel", "Apartment" },
        { cls + "\\ProgID", nullptr, kCounterProgId },
        { std::string(kCounterProgId) + "\\CLSID", nullptr, cls.substr(6) },
    };
    for (const Entry& e : entries)
        EXPECT_EQ(reg_text(e.key, e.name), e.want) << e.key;
    EXPECT_EQ(module_count("Started"), 0u);   // registering does not start the module

    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(u"QelFrameworkTest.Counter.1", &clsid), S_OK);
    IDispatch* counter = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, (void**)&counter), S_OK);
    EXPECT_EQ(module_count("Started"), 1u);

    Call add({ Var::I4(5) });
    EXPECT_EQ(add.invoke(counter, 1, DISPATCH_METHOD), S_OK);
    EXPECT_EQ(describe(add.result), "I4:5");
    Call name({});
    EXPECT_EQ(name.invoke(counter, 2, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(describe(name.result), "BSTR:QelFrameworkTest");   // the module's application, not ours
    Call path({});
    EXPECT_EQ(path.invoke(counter, 3, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(describe(path.result), std::string("BSTR:") + real);

    // A second object shares the started module; aggregation is refused.
    IUnknown* second = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&second), S_OK);
    IUnknown* outer = (IUnknown*)counter;
    IUnknown* none = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, outer, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&none), CLASS_E_NOAGGREGATION);
    // An interface the object lacks: nothing is created and nothing leaks.
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, (void**)&none), E_NOINTERFACE);
    EXPECT_EQ(module_count("Started"), 1u);

    // Objects alive: the module stays.
    CoFreeUnusedLibraries();
    EXPECT_EQ(platform_live_class_modules(), 1);
    counter->Release();
    second->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(platform_live_class_modules(), 0);
    EXPECT_EQ(module_count("Exited"), 1u);

    // A class the registry sends to the module but the module does not make.
    CLSID other = kCounterClsid;
    other.Data1 ^= 1;
    char16_t w[40];
    StringFromGUID2(other, w, 40);
    std::string other_key = "CLSID\\" + text(w) + "\\InprocServer32";
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, other_key.c_str(), REG_SZ, real, (DWORD)strlen(real) + 1), ERROR_SUCCESS);
    EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&none),
              CLASS_E_CLASSNOTAVAILABLE);
    CoFreeUnusedLibraries();

    ASSERT_EQ(call_export("DllUnregisterServer"), S_OK);
    EXPECT_EQ(reg_text(cls), "<missing>");
    EXPECT_EQ(reg_text(kCounterProgId), "<missing>");
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&none), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(platform_live_registry_keys(), 0);
    platform_registry_reset();
}

TEST(Registration, ControlClassesCarryEveryKeyAHostReads)
{
    platform_registry_reset();
    PlatformModuleDesc strings;
    strings.strings[1] = "3D Chart Control";
    strings.strings[2] = "General Page";
    std::string path = test_temp_path("strings.mod");
    std::string error;
    ASSERT_TRUE(platform_write_module(path.c_str(), strings, &error)) << error;
    HMODULE resources = LoadLibraryA(path.c_str());
    ASSERT_NE(resources, nullptr);

    // Registration names the module that registers: here the program's own state.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CString module = AfxGetModuleState()->m_strModulePath;
    ASSERT_FALSE(module.IsEmpty());
    const CLSID page = { 0x02AE1092, 0x7CB1, 0x4F1B, { 0xB1, 0xAD, 0xC1, 0x7D, 0x46, 0x79, 0xAA, 0x11 } };
    const GUID tlid = { 0xAC82DA6D, 0xCD3F, 0x43BF, { 0xAF, 0x2E, 0x56, 0x59, 0x1B, 0x55, 0x85, 0xD8 } };
    ASSERT_TRUE(AfxOleRegisterControlClass(resources, kCounterClsid, "QelTest.Control.1", 1, 1,
                                           afxRegInsertable | afxRegApartmentThreading, 0x20191, tlid, 8, 0));
    ASSERT_TRUE(AfxOleRegisterPropertyPageClass(resources, page, 2, afxRegApartmentThreading));

    std::string cls = clsid_key();
    char16_t w[40];
    StringFromGUID2(tlid, w, 40);
    struct Entry { std::string key; const char* name; std::string want; };
    const Entry entries[] = {
        { cls, nullptr, "3D Chart Control" },
        { cls + "\\InprocServer32", nullptr, (LPCTSTR)module },
        { cls + "\\InprocServer32", "ThreadingModel", "Apartment" },
        { cls + "\\ProgID", nullptr, "QelTest.Control.1" },
        { cls + "\\Control", nullptr, "<unset>" },
        { cls + "\\Insertable", nullptr, "<unset>" },
        { cls + "\\MiscStatus", nullptr, "0" },
        { cls + "\\MiscStatus\\1", nullptr, "131473" },
        { cls + "\\ToolboxBitmap32", nullptr, std::string((LPCTSTR)module) + ", 1" },
        { cls + "\\TypeLib", nullptr, text(w) },
        { cls + "\\Version", nullptr, "8.0" },
        { "QelTest.Control.1", nullptr, "3D Chart Control" },
        { "QelTest.Control.1\\CLSID", nullptr, cls.substr(6) },
        { "CLSID\\{02AE1092-7CB1-4F1B-B1AD-C17D4679AA11}", nullptr, "General Page" },
        { "CLSID\\{02AE1092-7CB1-4F1B-B1AD-C17D4679AA11}\\InprocServer32", nullptr, (LPCTSTR)module },
    };
    for (const Entry& e : entries)
        EXPECT_EQ(reg_text(e.key, e.name), e.want) << e.key << " " << (e.name ? e.name : "");

    // The type library of the module's file, registered with its help folder.
    PlatformTypeLibDesc lib = {};
    lib.libid = tlid;
    lib.name = "Chart";
    lib.major = 8;
    lib.minor = 0;
    BSTR wmodule = module.AllocSysString();
    ITypeLib* tl = nullptr;
    ASSERT_EQ(platform_create_type_lib(&lib, wmodule, &tl), S_OK);
    EXPECT_TRUE(AfxOleRegisterTypeLib(resources, tlid, nullptr, "/opt/help"));
    std::string tl_key = "TypeLib\\" + text(w) + "\\8.0";
    EXPECT_EQ(reg_text(tl_key), "Chart");
    EXPECT_EQ(reg_text(tl_key + "\\HELPDIR"), "/opt/help");
    const GUID other = { 1, 2, 3, { 4, 5, 6, 7, 8, 9, 10, 11 } };
    EXPECT_FALSE(AfxOleRegisterTypeLib(resources, other));   // the file holds another library
    EXPECT_TRUE(AfxOleUnregisterTypeLib(tlid, 8, 0));
    EXPECT_EQ(reg_text(tl_key), "<missing>");
    platform_forget_type_lib(&lib);
    tl->Release();
    SysFreeString(wmodule);

    EXPECT_TRUE(AfxOleUnregisterClass(kCounterClsid, "QelTest.Control.1"));
    EXPECT_TRUE(AfxOleUnregisterClass(kCounterClsid, "QelTest.Control.1"));   // gone already: no error
    EXPECT_EQ(reg_text(cls), "<missing>");
    EXPECT_EQ(reg_text("QelTest.Control.1"), "<missing>");
    FreeLibrary(resources);
    platform_registry_reset();
}
