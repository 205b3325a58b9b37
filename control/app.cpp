// app.cpp - the control's module: its application object, its class
// factories, its registration and its exports.
//
// Start-up (the first call of an export) loads the module's strings from
// the module file beside the library and hands it to the engine, which
// registers its window class with it; the type library then answers
// LoadTypeLib of the library's own path. A start-up that cannot do either
// fails, and every export fails with it.
//
// Registration has two forms. Design: everything, with full paths and the
// type library, and ReferenceCount 1. Run time: the classes only, each
// InprocServer32 reduced to the bare file name (found beside the host
// program), no type library, once; later run-time registrations only
// count up ReferenceCount, and run-time unregistrations count down until
// the last one (count 1 or less) removes the classes.
#include "control_module.h"

#include "ctrl.h"
#include "model/data.h"
#include "jxgrid.h"
#include "page_kit.h"
#include "platform/framework/app.h"
#include "platform/framework/factory.h"
#include "platform/kernel.h"
#include "platform/registry.h"

#include <filesystem>
#include <iterator>
#include <string>

namespace {

// {==== start-up
const char kAppName[] = "Quendravolix Chart 8.0 3D";   // the source of every error object

std::u16string module_path16()
{
    BSTR b = AfxGetStaticModuleState()->m_strModulePath.AllocSysString();
    std::u16string s(b ? b : u"", SysStringLen(b));
    SysFreeString(b);
    return s;
}

CString module_folder()
{
    const CString& path = AfxGetStaticModuleState()->m_strModulePath;
    return path.Left(path.ReverseFind('/') + 1);
}


class CQel3dApp : public COleControlModule {
public:
    BOOL InitInstance() override
    {
        if (!COleControlModule::InitInstance())
            return FALSE;
        CString file = module_folder() + QEL3D_CONTROL_RESOURCE_FILE;
        HINSTANCE resources = LoadLibraryA(file);
        if (!resources)
            return FALSE;
        if (!Qel3dInitialize(resources)) {
            FreeLibrary(resources);
            return FALSE;
        }
        qel_set_control_resources(resources);
        AfxSetResourceHandle(resources);
        // the pages' dialogs find the kit's classes with the module's
        // instance and their templates with its resources
        if (!qel_register_page_kit(m_hInstance) || !QelPageTemplate::RegisterAll(resources)) {
            stop();
            return FALSE;
        }
        ITypeLib* lib = nullptr;
        if (FAILED(platform_create_type_lib(&qel_type_library(), module_path16().c_str(), &lib))) {
            stop();
            return FALSE;
        }
        lib->Release();
        m_pszKeptAppName = m_pszAppName;
        m_pszAppName = kAppName;
        return TRUE;
    }

    int ExitInstance() override
    {
        platform_forget_type_lib(&qel_type_library());
        stop();
        m_pszAppName = m_pszKeptAppName;
        return COleControlModule::ExitInstance();
    }

private:
    void stop()
    {
        Qel3dTerminate();
        QelPageTemplate::UnregisterAll(qel_control_resources());
        JXGridUnregister(qel_control_resources());
        qel_unregister_page_kit(m_hInstance);
        AfxSetResourceHandle(nullptr);
        FreeLibrary(qel_control_resources());
        qel_set_control_resources(nullptr);
    }

    LPCTSTR m_pszKeptAppName = nullptr;   // the framework's name, given back at exit
};
CQel3dApp theApp;
// }====

// {==== registration
bool g_runtime_registration = false;   // the classes being registered take the bare file name

std::string guid_key(REFGUID g)
{
    char16_t text[40];
    StringFromGUID2(g, text, 40);
    std::string s;
    for (int i = 0; text[i]; i++)
        s += (char)text[i];
    return s;
}

std::string class_key(REFCLSID clsid) { return "CLSID\\" + guid_key(clsid); }

// The run-time form of a class's server: the library's file name alone.
bool reduce_server(REFCLSID clsid)
{
    const CString& path = AfxGetStaticModuleState()->m_strModulePath;
    CString name = path.Mid(path.ReverseFind('/') + 1);
    std::string key = class_key(clsid) + "\\InprocServer32";
    return RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, name, (DWORD)name.GetLength() + 1) == ERROR_SUCCESS;
}

}  // namespace

CCmdTarget* CQel3dClassFactory::OnCreateObject()
{
    if (!m_pfnCreate)
        AfxThrowOleException(CLASS_E_CLASSNOTAVAILABLE);
    return m_pfnCreate();
}

BOOL CQel3dClassFactory::UpdateRegistry(BOOL reg)
{
    CString name;
    if (reg && m_nNameId && name.LoadString(m_nNameId)) {
        if (!AfxOleRegisterServerClass(m_clsid, m_strProgID, name, afxRegApartmentThreading))
            return FALSE;
    } else if (!COleObjectFactory::UpdateRegistry(reg)) {
        return FALSE;
    }
    return !reg || !g_runtime_registration || reduce_server(m_clsid);
}

namespace {

// A data object made by a host is free-standing: no control, no chart.
CCmdTarget* create_data() { return new CData; }

class CQel3dCtrlFactory : public COleObjectFactory {
public:
    CQel3dCtrlFactory() : COleObjectFactory(CLSID_Virez3U, &afx_create_object<CQel3dCtrl>, QEL3D_CONTROL_PROGID) {}
    BOOL UpdateRegistry(BOOL reg) override
    {
        if (!reg)
            return AfxOleUnregisterClass(m_clsid, m_strProgID);
        return AfxOleRegisterControlClass(qel_control_resources(), m_clsid, m_strProgID, 1, 1,
                                          afxRegInsertable | afxRegApartmentThreading, CQel3dCtrl::kMiscStatus,
                                          LIBID_Virez3U, QEL3D_TYPELIB_MAJOR, QEL3D_TYPELIB_MINOR);
    }
};

CQel3dCtrlFactory theControlFactory;
CQel3dClassFactory theDataFactory(CLSID_Virez3UData, QEL3D_DATA_PROGID, &create_data);

// An NT-family system older than version 5 (or one that cannot tell).
bool old_system()
{
    OSVERSIONINFOA v = {};
    v.dwOSVersionInfoSize = sizeof v;
    if (!GetVersionExA(&v))
        return true;
    return v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion < 5;
}

// ReferenceCount of the class behind `progid`: -1 when a key is missing, 0
// without the value.
LONG read_reference_count(LPCTSTR progid)
{
    char clsid[64];
    LONG size = sizeof clsid;
    std::string key = std::string(progid) + "\\CLSID";
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), clsid, &size) != ERROR_SUCCESS)
        return -1;
    HKEY server = nullptr;
    key = std::string("CLSID\\") + clsid + "\\InprocServer32";
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &server) != ERROR_SUCCESS)
        return -1;
    DWORD type = 0, count = 0, bytes = sizeof count;
    LSTATUS rc = RegQueryValueExA(server, "ReferenceCount", nullptr, &type, (LPBYTE)&count, &bytes);
    RegCloseKey(server);
    return rc == ERROR_SUCCESS && type == REG_DWORD ? (LONG)count : 0;
}

bool write_reference_count(LONG count)
{
    std::string key = class_key(CLSID_Virez3U) + "\\InprocServer32";
    HKEY server = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_WRITE, &server) != ERROR_SUCCESS)
        return false;
    DWORD value = (DWORD)count;
    LSTATUS rc = RegSetValueExA(server, "ReferenceCount", 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    RegCloseKey(server);
    return rc == ERROR_SUCCESS;
}

bool is_file(const CString& path)
{
    std::error_code ec;
    return !path.IsEmpty() && std::filesystem::is_regular_file(std::string((LPCTSTR)path), ec);
}

CString joined(CString folder, LPCTSTR file)
{
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    return folder + file;
}

// The help folder given to the type library: the first of the registry's
// HelpDir, the library's folder, the Windows folder's help folder and the
// system folder that holds the help file; none when it is the library's
// folder or no place has it.
CString help_folder()
{
    CString candidates[4];
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Quendravolix\\Chart\\8.0", 0, KEY_READ, &key) ==
        ERROR_SUCCESS) {
        char dir[MAX_PATH + 1];
        DWORD type = 0, size = sizeof dir;
        if (RegQueryValueExA(key, "HelpDir", nullptr, &type, (LPBYTE)dir, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && size < sizeof dir) {
            dir[size] = 0;
            CString value(dir);
            if (type == REG_EXPAND_SZ) {
                char expanded[MAX_PATH + 1];
                DWORD n = ExpandEnvironmentStringsA(dir, expanded, sizeof expanded);
                if (n > 0 && n <= sizeof expanded)
                    value = expanded;
            }
            candidates[0] = joined(value, QEL3D_HELP_FILE);
        }
        RegCloseKey(key);
    }
    candidates[1] = module_folder() + QEL3D_HELP_FILE;
    char dir[MAX_PATH + 1];
    UINT n = GetWindowsDirectoryA(dir, sizeof dir);
    if (n > 0 && n < sizeof dir)
        candidates[2] = joined(joined(CString(dir), "help"), QEL3D_HELP_FILE);
    n = GetSystemDirectoryA(dir, sizeof dir);
    if (n > 0 && n < sizeof dir)
        candidates[3] = joined(CString(dir), QEL3D_HELP_FILE);
    for (int i = 0; i < 4; i++) {
        if (!is_file(candidates[i]))
            continue;
        if (i == 1)
            return CString();
        return candidates[i].Left(candidates[i].GetLength() - (int)std::strlen(QEL3D_HELP_FILE) - 1);
    }
    return CString();
}

HRESULT register_module(bool design)
{
    bool old = old_system();
    LONG count = old ? 0 : read_reference_count(QEL3D_CONTROL_PROGID);
    if (old || count <= 0 || design) {
        CString help = help_folder();
        g_runtime_registration = !(old || design);
        if ((old || design) && !AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_Virez3U, nullptr,
                                                      help.IsEmpty() ? nullptr : (LPCTSTR)help))
            return SELFREG_E_TYPELIB;
        BOOL ok = COleObjectFactory::UpdateRegistryAll(TRUE);
        g_runtime_registration = false;
        if (!ok)
            return SELFREG_E_CLASS;
        if (old)
            return S_OK;
        if (!design) {
            if (!reduce_server(CLSID_Virez3U))
                return SELFREG_E_CLASS;
            RegDeleteTreeA(HKEY_CLASSES_ROOT, (class_key(CLSID_Virez3U) + "\\TypeLib").c_str());
        }
        count = 0;
    }
    return write_reference_count(count + 1) ? S_OK : E_FAIL;
}

HRESULT unregister_module(bool design)
{
    if (!old_system() && !design) {
        LONG count = read_reference_count(QEL3D_CONTROL_PROGID);
        if (count > 1)
            return write_reference_count(count - 1) ? S_OK : E_FAIL;
    }
    if (!AfxOleUnregisterTypeLib(LIBID_Virez3U, QEL3D_TYPELIB_MAJOR, QEL3D_TYPELIB_MINOR))
        return SELFREG_E_TYPELIB;
    return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS;
}

// Runs `body` under the module's state after start-up.
template <class F> HRESULT in_module(F&& body)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AfxStartStaticModule())
        return E_FAIL;
    return AfxComCall([&] { return body(); });
}

// DllInstall's command: a string resource for a pointer value 1 to 65535.
CString command_text(const char16_t* command)
{
    ULONG_PTR p = (ULONG_PTR)command;
    if (p == 0)
        return CString();
    if (p <= 0xFFFF) {
        CString text;
        text.LoadString((UINT)p);
        return text;
    }
    return CString(command);
}
// }====

}  // namespace

// {==== exports
#define QEL3D_EXPORT extern "C" __attribute__((visibility("default")))
QEL3D_EXPORT HRESULT DllRegisterServer() { return in_module([] { return register_module(false); }); }
QEL3D_EXPORT HRESULT DllRegisterServerDesign() { return in_module([] { return register_module(true); }); }
QEL3D_EXPORT HRESULT DllUnregisterServer() { return in_module([] { return unregister_module(false); }); }
QEL3D_EXPORT HRESULT DllUnregisterServerDesign() { return in_module([] { return unregister_module(true); }); }
// "design", "not side-by-side", "iis server": design; "side-by-side",
// "runtime": run time (case ignored); anything else E_FAIL.
QEL3D_EXPORT HRESULT DllInstall(BOOL install, const char16_t* command)
{
    return in_module([&] {
        CString text = command_text(command);
        bool design = false;
        if (!text.CompareNoCase("design") || !text.CompareNoCase("not side-by-side") ||
            !text.CompareNoCase("iis server"))
            design = true;
        else if (text.CompareNoCase("side-by-side") && text.CompareNoCase("runtime"))
            return E_FAIL;
        return install ? register_module(design) : unregister_module(design);
    });
}
// }====
