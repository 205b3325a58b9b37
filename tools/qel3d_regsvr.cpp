// qel3d_regsvr.cpp - registers and unregisters an in-process server
// library, with the platform's usual registration-tool flags:
//
//   qel3d_regsvr [/u] [/i[:CMD]] [/n] [/design] LIBRARY
//
//   (none)     DllRegisterServer
//   /u         DllUnregisterServer
//   /i[:CMD]   also DllInstall(TRUE, CMD) after registering, or
//              DllInstall(FALSE, CMD) before unregistering with /u
//   /n         no DllRegisterServer / DllUnregisterServer (only with /i)
//   /design    DllRegisterServerDesign / DllUnregisterServerDesign instead
//
// Flags may start with "/" or "-" and ignore case; an argument starting
// with "/" that is no flag is the library's absolute path. The registry is the
// file QEL3D_REGISTRY names; without it the registry lives in memory and
// nothing outlasts the run, which the tool says on stderr. Exit codes, as
// the usual tool's: 0 done, 1 bad arguments, 2 COM would not start, 3 the
// library cannot be loaded, 4 it lacks an export, 5 a call failed.
#include "host/error.h"
#include "host/variant.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Exit { kDone = 0, kBadArgs = 1, kNoCom = 2, kNoLoad = 3, kNoExport = 4, kCallFailed = 5 };

typedef HRESULT (*RegisterFn)();
typedef HRESULT (*InstallFn)(BOOL install, const char16_t* command);

struct Options {
    bool unregister = false;
    bool install = false;        // /i given
    bool no_register = false;    // /n
    bool design = false;
    std::u16string command;      // /i:CMD
    std::string library;
};

int usage(const char* why)
{
    std::fprintf(stderr, "qel3d_regsvr: %s\nusage: qel3d_regsvr [/u] [/i[:CMD]] [/n] [/design] LIBRARY\n", why);
    return kBadArgs;
}

bool same_flag(const char* arg, const char* flag)
{
    return strcasecmp(arg + 1, flag) == 0;
}

// False (with the message printed) when the arguments make no command.
bool parse(int argc, char** argv, Options* o, int* exit_code)
{
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        bool flag_like = a[0] == '/' && (same_flag(a, "u") || same_flag(a, "n") || same_flag(a, "design") ||
                                         same_flag(a, "i") || strncasecmp(a + 1, "i:", 2) == 0);
        if ((a[0] == '-' && a[1]) || flag_like) {
            if (same_flag(a, "u")) {
                o->unregister = true;
            } else if (same_flag(a, "n")) {
                o->no_register = true;
            } else if (same_flag(a, "design")) {
                o->design = true;
            } else if (same_flag(a, "i") || strncasecmp(a + 1, "i:", 2) == 0) {
                o->install = true;
                if (a[2] == ':')
                    o->command = host::utf16(a + 3);
            } else {
                *exit_code = usage((std::string("unknown flag ") + a).c_str());
                return false;
            }
        } else if (o->library.empty()) {
            o->library = a;
        } else {
            *exit_code = usage("more than one library named");
            return false;
        }
    }
    if (o->library.empty()) {
        *exit_code = usage("no library named");
        return false;
    }
    if (o->no_register && !o->install) {
        *exit_code = usage("/n needs /i");
        return false;
    }
    return true;
}

int failed(const Options& o, const char* fn, HRESULT hr)
{
    std::fprintf(stderr, "qel3d_regsvr: %s in %s failed: 0x%08X (%s)\n", fn, o.library.c_str(),
                 static_cast<unsigned>(hr), host::hresult_name(hr).c_str());
    return kCallFailed;
}

// Runs what the options ask of the loaded library `lib`.
int run(const Options& o, void* lib)
{
    const char* reg_name = o.design ? (o.unregister ? "DllUnregisterServerDesign" : "DllRegisterServerDesign")
                                    : (o.unregister ? "DllUnregisterServer" : "DllRegisterServer");
    RegisterFn reg = nullptr;
    InstallFn install = nullptr;
    // Every export the command needs must be there before anything runs.
    if (!o.no_register && !(reg = reinterpret_cast<RegisterFn>(dlsym(lib, reg_name)))) {
        std::fprintf(stderr, "qel3d_regsvr: %s has no export %s\n", o.library.c_str(), reg_name);
        return kNoExport;
    }
    if (o.install && !(install = reinterpret_cast<InstallFn>(dlsym(lib, "DllInstall")))) {
        std::fprintf(stderr, "qel3d_regsvr: %s has no export DllInstall\n", o.library.c_str());
        return kNoExport;
    }
    HRESULT hr;
    if (o.unregister && install && FAILED(hr = install(FALSE, o.command.c_str())))
        return failed(o, "DllInstall(FALSE)", hr);
    if (reg && FAILED(hr = reg()))
        return failed(o, reg_name, hr);
    if (!o.unregister && install && FAILED(hr = install(TRUE, o.command.c_str())))
        return failed(o, "DllInstall(TRUE)", hr);
    if (reg)
        std::printf("qel3d_regsvr: %s in %s succeeded.\n", reg_name, o.library.c_str());
    if (install)
        std::printf("qel3d_regsvr: DllInstall(%s, \"%s\") in %s succeeded.\n", o.unregister ? "FALSE" : "TRUE",
                    host::utf8(o.command).c_str(), o.library.c_str());
    return kDone;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    int code = kDone;
    if (!parse(argc, argv, &o, &code))
        return code;
    const char* registry = std::getenv("QEL3D_REGISTRY");
    if (!registry || !*registry)
        std::fprintf(stderr, "qel3d_regsvr: QEL3D_REGISTRY is not set: the registry is in memory only, and "
                             "nothing registered now is kept after this run\n");
    // A bare name means the file in the working folder, never one on the
    // loader's search path.
    std::string path = o.library.find('/') == std::string::npos ? "./" + o.library : o.library;
    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "qel3d_regsvr: COM would not start\n");
        return kNoCom;
    }
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        std::fprintf(stderr, "qel3d_regsvr: cannot load %s: %s\n", o.library.c_str(), why ? why : "unknown reason");
        CoUninitialize();
        return kNoLoad;
    }
    code = run(o, lib);
    dlclose(lib);
    CoUninitialize();
    return code;
}
