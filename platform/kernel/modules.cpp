// modules.cpp - loaded modules and their string tables (LoadLibraryA,
// FreeLibrary, GetModuleHandleA, GetModuleFileNameA, LoadStringA).
//
// A module object owns the checked image of its file. Each file loads
// once: its object is found again by its resolved path and counted, and
// goes with its last FreeLibrary. The program's instance is one more
// module object, never freed, whose file is the running executable or the
// one a host named; its image is read on first use, and a file that is
// missing or no module leaves it without resources.
#include "kernel/kernel_p.h"
#include "kernel/module_p.h"

#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {
namespace {

struct ModuleObject : KernelObject {
    ModuleObject() : KernelObject(KKind::Module) {}
    std::string path;            // absolute, '/'-separated
    ModuleImage image;           // resources; empty for a program without them
    int         refs = 1;        // LoadLibrary counts; unused for the program
    bool        program = false; // the program's instance: never freed
    bool        image_read = false;   // program only: `image` was read for `path`
};

struct ModuleState {
    std::vector<ModuleObject*> loaded;   // libraries; owned by the handle table
    ModuleObject* program = nullptr;     // owned by the handle table
    std::string   program_file;          // named by the host; empty: the executable
};

ModuleState& state()
{
    static ModuleState s;
    return s;
}

std::string executable_path()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("/proc/self/exe");
}

// `path` made absolute and resolved; empty when it names nothing.
std::string resolved(const std::string& path)
{
    char* r = ::realpath(path.c_str(), nullptr);
    if (!r)
        return std::string();
    std::string out = r;
    std::free(r);
    return out;
}

std::string program_path()
{
    ModuleState& s = state();
    if (s.program_file.empty())
        return executable_path();
    std::string r = resolved(s.program_file);
    if (!r.empty())
        return r;
    // Not there (yet): still answer an absolute path.
    char cwd[PATH_MAX];
    if (s.program_file[0] != '/' && ::getcwd(cwd, sizeof cwd))
        return std::string(cwd) + "/" + s.program_file;
    return s.program_file;
}

ModuleObject* program_module()
{
    ModuleState& s = state();
    if (!s.program) {
        auto* m = new ModuleObject;
        m->program = true;
        m->path = program_path();
        if (!khandle_new(m))
            return nullptr;
        s.program = m;
    }
    if (!s.program->image_read) {
        s.program->image_read = true;
        if (!module_image_load(s.program->path, &s.program->image))
            s.program->image = ModuleImage();
    }
    return s.program;
}

// NULL stands for the program.
ModuleObject* find_module(HMODULE h)
{
    return h ? khandle_as<ModuleObject>(h, KKind::Module) : program_module();
}

std::string folder_of(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string base_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace
}  // namespace plat

using namespace plat;

HMODULE LoadLibraryExA(LPCSTR name, HANDLE, DWORD)
{
    if (!name)
        return kernel_fail(ERROR_INVALID_PARAMETER, HMODULE(nullptr));
    std::string p = native_path(name);
    if (p.empty())
        return kernel_fail(ERROR_MOD_NOT_FOUND, HMODULE(nullptr));

    // A bare name is looked for as given, then beside the program.
    std::vector<std::string> candidates = { p };
    if (p.find('/') == std::string::npos)
        candidates.push_back(folder_of(program_path()) + p);
    ModuleState& s = state();
    for (const std::string& c : candidates) {
        std::string full = resolved(c);
        if (full.empty())
            continue;
        for (ModuleObject* m : s.loaded)
            if (m->path == full) {
                m->refs++;
                return static_cast<HMODULE>(m->handle);
            }
        auto* m = new ModuleObject;
        m->path = full;
        if (!module_image_load(full, &m->image)) {
            DWORD err = GetLastError();
            delete m;
            bool missing = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
            return kernel_fail(missing ? ERROR_MOD_NOT_FOUND : err, HMODULE(nullptr));
        }
        if (!khandle_new(m))
            return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HMODULE(nullptr));
        s.loaded.push_back(m);
        return static_cast<HMODULE>(m->handle);
    }
    return kernel_fail(ERROR_MOD_NOT_FOUND, HMODULE(nullptr));
}

HMODULE LoadLibraryA(LPCSTR name) { return LoadLibraryExA(name, nullptr, 0); }

BOOL FreeLibrary(HMODULE h)
{
    ModuleObject* m = h ? khandle_as<ModuleObject>(h, KKind::Module) : nullptr;
    if (!m)
        return kernel_fail(ERROR_INVALID_HANDLE, FALSE);
    if (m->program || --m->refs > 0)
        return TRUE;
    std::vector<ModuleObject*>& loaded = state().loaded;
    std::erase(loaded, m);
    khandle_free(m);
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR name)
{
    if (!name) {
        ModuleObject* p = program_module();
        return p ? static_cast<HMODULE>(p->handle) : kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HMODULE(nullptr));
    }
    std::string want = base_name(native_path(name));
    if (want.find('.') == std::string::npos)
        want += ".dll";
    for (ModuleObject* m : state().loaded)
        if (strcasecmp(base_name(m->path).c_str(), want.c_str()) == 0)
            return static_cast<HMODULE>(m->handle);
    ModuleObject* p = program_module();
    if (p && strcasecmp(base_name(p->path).c_str(), want.c_str()) == 0)
        return static_cast<HMODULE>(p->handle);
    return kernel_fail(ERROR_MOD_NOT_FOUND, HMODULE(nullptr));
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module)
{
    if (!module)
        return kernel_fail(ERROR_INVALID_PARAMETER, FALSE);
    *module = nullptr;
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
        HMODULE h = GetModuleHandleA(name);
        if (!h)
            return FALSE;
        if (name && !(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))
            if (ModuleObject* m = khandle_as<ModuleObject>(h, KKind::Module))
                m->refs++;
        *module = h;
        return TRUE;
    }
    Dl_info info;
    if (!name || !::dladdr(name, &info) || !info.dli_fname || !*info.dli_fname)
        return kernel_fail(ERROR_MOD_NOT_FOUND, FALSE);
    std::string path = resolved(info.dli_fname);
    if (path.empty() || path == resolved(executable_path())) {
        ModuleObject* p = program_module();
        if (!p)
            return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, FALSE);
        *module = static_cast<HMODULE>(p->handle);
        return TRUE;
    }
    ModuleState& s = state();
    for (ModuleObject* m : s.loaded)
        if (m->path == path) {
            if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))
                m->refs++;
            *module = static_cast<HMODULE>(m->handle);
            return TRUE;
        }
    // A library of code: a module without resources, named by its path.
    auto* m = new ModuleObject;
    m->path = path;
    if (!khandle_new(m))
        return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, FALSE);
    s.loaded.push_back(m);
    *module = static_cast<HMODULE>(m->handle);
    return TRUE;
}

DWORD GetModuleFileNameA(HMODULE h, LPSTR buf, DWORD size)
{
    ModuleObject* m = find_module(h);
    if (!m)
        return kernel_fail(ERROR_INVALID_HANDLE, DWORD(0));
    if (!buf || size == 0)
        return kernel_fail(size == 0 ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_PARAMETER, DWORD(0));
    size_t n = m->path.size();
    if (n >= size) {
        std::memcpy(buf, m->path.data(), size - 1);
        buf[size - 1] = 0;
        return kernel_fail(ERROR_INSUFFICIENT_BUFFER, size);
    }
    std::memcpy(buf, m->path.c_str(), n + 1);
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(n);
}

int LoadStringA(HINSTANCE h, UINT id, LPSTR buf, int size)
{
    ModuleObject* m = find_module(h);
    if (!m)
        return kernel_fail(ERROR_INVALID_HANDLE, 0);
    if (!buf || size < 1)
        return kernel_fail(ERROR_INVALID_PARAMETER, 0);
    const ModuleString* s = module_find_string(m->image, id);
    if (!s) {
        buf[0] = 0;
        return kernel_fail(ERROR_RESOURCE_NAME_NOT_FOUND, 0);
    }
    size_t n = s->length < size_t(size) - 1 ? s->length : size_t(size) - 1;
    std::memcpy(buf, m->image.bytes.data() + s->offset, n);
    buf[n] = 0;
    return static_cast<int>(n);
}

void platform_set_program_module_file(const char* path)
{
    ModuleState& s = state();
    s.program_file = path ? native_path(path) : std::string();
    if (s.program) {
        s.program->path = program_path();
        s.program->image = ModuleImage();
        s.program->image_read = false;
    }
}

int platform_live_modules() { return static_cast<int>(state().loaded.size()); }
