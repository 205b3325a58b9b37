// factory.cpp - class factories, the module exports' framework halves and
// class registration.
//
// Registration is a list of (key, value name, text) writes made in order;
// the first that the registry refuses fails the whole registration, which
// then removes what it wrote, so a class is registered completely or not
// at all.
#include "platform/framework/factory.h"
#include "platform/framework/app.h"
#include "platform/registry.h"

#include <string>
#include <vector>

// {==== factories
COleObjectFactory::COleObjectFactory(AFX_MODULE_STATE* state, REFCLSID clsid, AFX_CREATEFN create, LPCTSTR progid)
    : m_pModuleState(state), m_clsid(clsid), m_pfnCreate(create), m_strProgID(progid)
{
    m_pNextFactory = state->m_pFactoryList;
    state->m_pFactoryList = this;
}

COleObjectFactory::~COleObjectFactory()
{
    for (COleObjectFactory** p = &m_pModuleState->m_pFactoryList; *p; p = &(*p)->m_pNextFactory)
        if (*p == this) {
            *p = m_pNextFactory;
            break;
        }
}

CCmdTarget* COleObjectFactory::OnCreateObject()
{
    if (!m_pfnCreate)
        AfxThrowOleException(E_NOTIMPL);
    return m_pfnCreate();
}

HRESULT COleObjectFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleObjectFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    AFX_MANAGE_STATE(m_pModuleState);
    return AfxComCall([&] {
        CCmdTarget* object = OnCreateObject();
        if (!object)
            return E_OUTOFMEMORY;
        HRESULT hr = object->ExternalQueryInterface(&riid, ppv);
        object->InternalRelease();   // the caller's reference is the only one now
        return hr;
    });
}

HRESULT COleObjectFactory::LockServer(BOOL lock)
{
    AFX_MANAGE_STATE(m_pModuleState);
    if (lock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}

HRESULT AfxDllGetClassObject(AFX_MODULE_STATE* state, REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    AFX_MANAGE_STATE(state);
    if (!AfxModuleStart(state))
        return E_UNEXPECTED;
    for (COleObjectFactory* f = state->m_pFactoryList; f; f = f->m_pNextFactory)
        if (IsEqualCLSID(f->GetClassID(), clsid))
            return f->QueryInterface(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT AfxDllCanUnloadNow(AFX_MODULE_STATE* state) { return state->m_nObjectCount == 0 ? S_OK : S_FALSE; }
// }====

// {==== registration
namespace {

std::string guid_text(REFGUID g)
{
    char16_t w[40];
    StringFromGUID2(g, w, 40);
    std::string s;
    for (int i = 0; w[i]; i++)
        s += (char)w[i];
    return s;
}

CString load_text(HINSTANCE instance, UINT id)
{
    char buf[1024];
    int n = id ? LoadStringA(instance ? instance : AfxGetResourceHandle(), id, buf, sizeof buf) : 0;
    return CString(buf, n > 0 ? n : 0);
}

struct RegWrite {
    std::string key;    // under HKEY_CLASSES_ROOT
    std::string name;   // value name; empty: the default value
    CString     text;   // REG_SZ; a write with `key_only` makes the key alone
    bool        key_only = false;
};

// Writes every entry; on the first refusal removes the `roots` and fails.
BOOL write_all(const std::vector<RegWrite>& writes, const std::vector<std::string>& roots)
{
    for (const RegWrite& w : writes) {
        HKEY key = nullptr;
        LSTATUS rc = RegCreateKeyExA(HKEY_CLASSES_ROOT, w.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_WRITE, nullptr, &key, nullptr);
        if (rc == ERROR_SUCCESS && !w.key_only)
            rc = RegSetValueExA(key, w.name.empty() ? nullptr : w.name.c_str(), 0, REG_SZ,
                                (const BYTE*)(LPCTSTR)w.text, (DWORD)w.text.GetLength() + 1);
        if (key)
            RegCloseKey(key);
        if (rc != ERROR_SUCCESS) {
            for (const std::string& r : roots)
                RegDeleteTreeA(HKEY_CLASSES_ROOT, r.c_str());
            return FALSE;
        }
    }
    return TRUE;
}

CString threading(int reg_flags)
{
    bool apartment = reg_flags & afxRegApartmentThreading, free = reg_flags & afxRegFreeThreading;
    return apartment && free ? "Both" : free ? "Free" : "Apartment";
}

// The class key, its server and (with a ProgID) both ProgID links.
void add_server(std::vector<RegWrite>& w, const std::string& cls, const CString& name, LPCTSTR progid,
                const CString& progid_name, int reg_flags)
{
    CString module = AfxGetModuleState()->m_strModulePath;
    w.push_back({ cls, "", name });
    w.push_back({ cls + "\\InprocServer32", "", module });
    w.push_back({ cls + "\\InprocServer32", "ThreadingModel", threading(reg_flags) });
    if (progid && *progid) {
        w.push_back({ cls + "\\ProgID", "", progid });
        w.push_back({ progid, "", progid_name });
        w.push_back({ std::string(progid) + "\\CLSID", "", CString(cls.substr(6).c_str()) });
    }
}

std::vector<std::string> roots_of(const std::string& cls, LPCTSTR progid)
{
    std::vector<std::string> r = { cls };
    if (progid && *progid)
        r.push_back(progid);
    return r;
}

}  // namespace

BOOL AfxOleRegisterControlClass(HINSTANCE instance, REFCLSID clsid, LPCTSTR progid, UINT type_name_id,
                                UINT bitmap_id, int reg_flags, DWORD misc_status, REFGUID tlid, WORD ver_major,
                                WORD ver_minor)
{
    std::string cls = "CLSID\\" + guid_text(clsid);
    CString name = load_text(instance, type_name_id);
    CString module = AfxGetModuleState()->m_strModulePath;
    std::vector<RegWrite> w;
    add_server(w, cls, name, progid, name, reg_flags);
    w.push_back({ cls + "\\Control", "", "", true });
    if (reg_flags & afxRegInsertable)
        w.push_back({ cls + "\\Insertable", "", "", true });
    CString text;
    w.push_back({ cls + "\\MiscStatus", "", "0" });
    text.Format("%u", (unsigned)misc_status);
    w.push_back({ cls + "\\MiscStatus\\1", "", text });
    text.Format("%s, %u", (LPCTSTR)module, bitmap_id);
    w.push_back({ cls + "\\ToolboxBitmap32", "", text });
    w.push_back({ cls + "\\TypeLib", "", CString(guid_text(tlid)) });
    text.Format("%u.%u", ver_major, ver_minor);
    w.push_back({ cls + "\\Version", "", text });
    return write_all(w, roots_of(cls, progid));
}

BOOL AfxOleRegisterPropertyPageClass(HINSTANCE instance, REFCLSID clsid, UINT type_name_id, int reg_flags)
{
    std::string cls = "CLSID\\" + guid_text(clsid);
    std::vector<RegWrite> w;
    add_server(w, cls, load_text(instance, type_name_id), nullptr, CString(), reg_flags);
    return write_all(w, roots_of(cls, nullptr));
}

BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCTSTR progid, LPCTSTR name, int reg_flags)
{
    std::string cls = "CLSID\\" + guid_text(clsid);
    std::vector<RegWrite> w;
    add_server(w, cls, name, progid, name, reg_flags);
    return write_all(w, roots_of(cls, progid));
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCTSTR progid)
{
    BOOL ok = TRUE;
    for (const std::string& r : roots_of("CLSID\\" + guid_text(clsid), progid)) {
        LSTATUS rc = RegDeleteTreeA(HKEY_CLASSES_ROOT, r.c_str());
        ok = ok && (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND);
    }
    return ok;
}

BOOL AfxOleRegisterTypeLib(HINSTANCE, REFGUID tlid, LPCTSTR path, LPCTSTR help_dir)
{
    CString file = path ? CString(path) : AfxGetModuleState()->m_strModulePath;
    BSTR wfile = file.AllocSysString();
    BSTR wdir = help_dir ? CString(help_dir).AllocSysString() : nullptr;
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLib(wfile, &lib);
    if (SUCCEEDED(hr)) {
        TLIBATTR* attr = nullptr;
        if (SUCCEEDED(lib->GetLibAttr(&attr))) {
            if (!IsEqualGUID(attr->guid, tlid))
                hr = TYPE_E_LIBNOTREGISTERED;   // the file holds another library
            lib->ReleaseTLibAttr(attr);
        }
        if (SUCCEEDED(hr))
            hr = RegisterTypeLib(lib, wfile, wdir);
        lib->Release();
    }
    SysFreeString(wfile);
    SysFreeString(wdir);
    return SUCCEEDED(hr);
}

BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD ver_major, WORD ver_minor, LCID lcid)
{
    return SUCCEEDED(UnRegisterTypeLib(tlid, ver_major, ver_minor, lcid, SYS_WIN64));
}

BOOL COleObjectFactory::UpdateRegistry(BOOL reg)
{
    if (!reg)
        return AfxOleUnregisterClass(m_clsid, m_strProgID.IsEmpty() ? nullptr : (LPCTSTR)m_strProgID);
    return AfxOleRegisterServerClass(m_clsid, m_strProgID.IsEmpty() ? nullptr : (LPCTSTR)m_strProgID,
                                     m_strProgID, afxRegApartmentThreading);
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL reg)
{
    BOOL ok = TRUE;
    for (COleObjectFactory* f = AfxGetModuleState()->m_pFactoryList; f; f = f->m_pNextFactory)
        ok = f->UpdateRegistry(reg) && ok;
    return ok;
}
// }====
