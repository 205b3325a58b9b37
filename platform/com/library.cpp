// library.cpp - finding classes: ProgIDs, CoGetClassObject and
// CoCreateInstance over the registry, and the in-process modules they
// load.
//
// A class's module is the default value of CLSID\{clsid}\InprocServer32
// under HKEY_CLASSES_ROOT. A value with a folder in it is loaded as
// given; a bare file name is sought only in the folder of the running
// executable, so a file planted in the working folder, or a folder on the
// loader's search path, is never loaded in its place. Modules are opened
// with dlopen (RTLD_NOW | RTLD_LOCAL) once each and kept in a list until
// their DllCanUnloadNow says S_OK to CoFreeUnusedLibraries.
#include "com/com_p.h"
#include "platform/registry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <vector>

using namespace plat;

namespace {

struct ClassModule {
    std::string        path;          // as loaded (absolute or as registered)
    void*              handle;        // dlopen's
    LPFNGETCLASSOBJECT get;           // DllGetClassObject
    LPFNCANUNLOADNOW   can_unload;    // DllCanUnloadNow; null: never unloaded
};

struct Modules {
    std::mutex               lock;
    std::vector<ClassModule> loaded;
};

Modules& modules()
{
    static Modules m;
    return m;
}

std::string executable_folder()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return std::string();
    std::string p(buf, static_cast<size_t>(n));
    return p.substr(0, p.find_last_of('/') + 1);
}

// A registry text value of `sub` under HKEY_CLASSES_ROOT (the default
// value when `name` is NULL); false when missing or not text.
bool read_text(const std::string& sub, LPCSTR name, std::string* out)
{
    HKEY k;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, sub.c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = 0;
    bool ok = RegQueryValueExA(k, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ);
    if (ok) {
        std::string data(size + 1, '\0');
        ok = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) ==
             ERROR_SUCCESS;
        data.resize(size);
        while (!data.empty() && data.back() == 0)
            data.pop_back();
        if (ok && type == REG_EXPAND_SZ) {
            DWORD need = ExpandEnvironmentStringsA(data.c_str(), nullptr, 0);
            std::string expanded(need, '\0');
            ExpandEnvironmentStringsA(data.c_str(), expanded.data(), need);
            expanded.resize(need ? need - 1 : 0);
            data = expanded;
        }
        *out = data;
    }
    RegCloseKey(k);
    return ok;
}

std::string clsid_key(REFCLSID clsid)
{
    char16_t text[39];
    StringFromGUID2(clsid, text, 39);
    return "CLSID\\" + text_of_units(text, 38);
}

// The module serving `clsid`, loaded when needed.
HRESULT class_module(REFCLSID clsid, LPFNGETCLASSOBJECT* get)
{
    std::string server;
    if (!read_text(clsid_key(clsid) + "\\InprocServer32", nullptr, &server) || server.empty())
        return REGDB_E_CLASSNOTREG;
    for (char& c : server)
        if (c == '\\')
            c = '/';
    std::string path = server.find('/') == std::string::npos ? executable_folder() + server : server;

    Modules& m = modules();
    std::lock_guard<std::mutex> g(m.lock);
    for (const ClassModule& c : m.loaded)
        if (c.path == path) {
            *get = c.get;
            return S_OK;
        }
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<LPFNGETCLASSOBJECT>(::dlsym(h, "DllGetClassObject"));
    if (!fn) {
        ::dlclose(h);
        return CO_E_ERRORINDLL;
    }
    auto can = reinterpret_cast<LPFNCANUNLOADNOW>(::dlsym(h, "DllCanUnloadNow"));
    m.loaded.push_back(ClassModule{ path, h, fn, can });
    *get = fn;
    return S_OK;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    if (!(context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
        return REGDB_E_CLASSNOTREG;
    return com_guard([&] {
        LPFNGETCLASSOBJECT get = nullptr;
        HRESULT hr = class_module(clsid, &get);
        return FAILED(hr) ? hr : get(clsid, riid, ppv);
    });
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    if (!factory)
        return E_UNEXPECTED;
    hr = factory->CreateInstance(outer, riid, ppv);
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries()
{
    Modules& m = modules();
    std::vector<ClassModule> unload;
    {
        std::lock_guard<std::mutex> g(m.lock);
        try {
            unload.reserve(m.loaded.size());
        } catch (...) {
            return;   // nothing is unloaded this time
        }
        for (auto it = m.loaded.begin(); it != m.loaded.end();) {
            if (it->can_unload && it->can_unload() == S_OK) {
                unload.push_back(std::move(*it));
                it = m.loaded.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const ClassModule& c : unload)
        ::dlclose(c.handle);
}

HRESULT CLSIDFromProgID(const char16_t* progid, LPCLSID clsid)
{
    if (!progid || !clsid)
        return E_INVALIDARG;
    *clsid = GUID_NULL;
    return com_guard([&] {
        std::string name = text_of_units(progid, u16_of(progid).size()), text;
        if (name.empty() || !read_text(name + "\\CLSID", nullptr, &text))
            return CO_E_CLASSSTRING;
        std::u16string wide(text.begin(), text.end());
        return CLSIDFromString(wide.c_str(), clsid);
    });
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, char16_t** progid)
{
    if (!progid)
        return E_INVALIDARG;
    *progid = nullptr;
    return com_guard([&] {
        std::string text;
        if (!read_text(clsid_key(clsid) + "\\ProgID", nullptr, &text) || text.empty())
            return REGDB_E_CLASSNOTREG;
        auto* out = static_cast<char16_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
        if (!out)
            return E_OUTOFMEMORY;
        for (size_t i = 0; i < text.size(); i++)
            out[i] = static_cast<char16_t>(cp1252_to_unicode(static_cast<uint8_t>(text[i])));
        out[text.size()] = 0;
        *progid = out;
        return S_OK;
    });
}

int platform_live_class_modules()
{
    Modules& m = modules();
    std::lock_guard<std::mutex> g(m.lock);
    return static_cast<int>(m.loaded.size());
}
