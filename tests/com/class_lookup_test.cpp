// class_lookup_test.cpp - CoCreateInstance over the registry against a
// tiny server module: registered by full path and by bare name (found only
// beside the test program), the error codes of a missing class, library
// and export, unloading, ProgIDs; and the kernel's answers about modules,
// version and folders that registration relies on.
#include "com/com_test_util.h"
#include "common/temp_path.h"
#include "platform/ole.h"
#include "platform/registry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace {

// Creates objects from a small server module through registry entries written by the tests, and
// checks which modules load, stay and unload. The fixture gives a test its own registry file and
// COM initialization; register_server writes the class's module, create asks for the object, and
// CoFreeUnusedLibraries drops modules no longer in use. Objects must be released before teardown,
// which expects no live class module. The last test stands apart from the fixture and checks
// module, version, folder and environment functions directly.
const CLSID kServed = { 0x5E1A2C3B, 0x7D40, 0x4F21, { 0x9A, 0x8B, 0x0C, 0x1D, 0x2E, 0x3F, 0x4A, 0x5B } };
// Differs from kServed in the last byte only, so a lookup or server that compared less than the
// whole identifier would be caught.
const CLSID kOther = { 0x5E1A2C3B, 0x7D40, 0x4F21, { 0x9A, 0x8B, 0x0C, 0x1D, 0x2E, 0x3F, 0x4A, 0x5C } };

std::string clsid_text(REFCLSID c)
{
    char16_t t[39];
    StringFromGUID2(c, t, 39);
    // Leaves out the terminator and narrows each unit to a char, which loses nothing since the
    // text is plain ASCII.
    return std::string(t, t + 38);
}

class ClassLookup : public ComLeakCheck {
protected:
    void SetUp() override
    {
        // The base takes its counts first, so whatever CoInitialize and the test allocate falls
        // inside the leak check.
        ComLeakCheck::SetUp();
        setenv("QEL3D_REGISTRY", test_temp_path("registry.txt").c_str(), 1);
        platform_registry_reset();
        CoInitialize(nullptr);
    }
    void TearDown() override
    {
        // Unloading comes before the count, so a module still live here means that something in
        // the test holds on to it. The base's check runs last, after CoUninitialize has had its
        // chance to let go of objects.
        CoFreeUnusedLibraries();
        EXPECT_EQ(platform_live_class_modules(), 0);
        CoUninitialize();
        unsetenv("QEL3D_REGISTRY");
        platform_registry_reset();
        ComLeakCheck::TearDown();
    }
    // An ASSERT that fails in here leaves only this helper, not the test that called it; the test
    // goes on and fails at its next check.
    static void register_server(REFCLSID c, const std::string& module)
    {
        std::string key = "CLSID\\" + clsid_text(c) + "\\InprocServer32";
        ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, module.c_str(), 0), ERROR_SUCCESS);
    }
    static HRESULT create(REFCLSID c, IPersist** out)
    {
        return CoCreateInstance(c, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist, reinterpret_cast<void**>(out));
    }
};

const char* server_path() { return QEL3D_COM_TEST_SERVER; }
std::string server_name() { return std::filesystem::path(server_path()).filename().string(); }

TEST_F(ClassLookup, FullPathAndBareNameBesideTheProgramBothLoad)
{
    // The second round overwrites the same key with the bare file name. It must load the module
    // anew, as the first round ends with it unloaded.
    for (const std::string& module : { std::string(server_path()), server_name() }) {
        SCOPED_TRACE(module);
        register_server(kServed, module);
        IPersist* p = nullptr;
        ASSERT_EQ(create(kServed, &p), S_OK);
        CLSID got;
        ASSERT_EQ(p->GetClassID(&got), S_OK);
        EXPECT_TRUE(IsEqualCLSID(got, kServed));
        EXPECT_EQ(platform_live_class_modules(), 1);
        CoFreeUnusedLibraries();
        EXPECT_EQ(platform_live_class_modules(), 1) << "an object is alive: the module stays";
        p->Release();
        CoFreeUnusedLibraries();
        EXPECT_EQ(platform_live_class_modules(), 0);
        // RTLD_NOLOAD gives a handle only for a library already in the process, so null shows that
        // the module is really gone and not merely dropped from the platform's count.
        EXPECT_EQ(dlopen(server_path(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "unloaded for real";
    }
}

TEST_F(ClassLookup, ABareNameIsNotSoughtInTheWorkingFolder)
{
    // The same module under another name, in the working folder only.
    std::string planted = test_temp_path("libplanted_server.so");
    std::filesystem::copy_file(server_path(), planted);
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(test_temp_dir().c_str()), 0);
    register_server(kServed, "libplanted_server.so");
    IPersist* p = nullptr;
    EXPECT_EQ(create(kServed, &p), CO_E_DLLNOTFOUND);
    EXPECT_EQ(p, nullptr);
    // As a path it is what it names.
    register_server(kServed, "./libplanted_server.so");
    ASSERT_EQ(create(kServed, &p), S_OK);
    p->Release();
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(ClassLookup, EachMissingPieceHasItsCode)
{
    Dl_info self;
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&SysAllocString), &self), 0);   // the platform: no DllGetClassObject
    // A null module means that nothing is registered for the case.
    struct Case { const char* what; const char* module; const CLSID* clsid; HRESULT want; };
    const Case cases[] = {
        { "no such class", nullptr, &kOther, REGDB_E_CLASSNOTREG },
        { "no such library", "/nonexistent/libnothing.so", &kServed, CO_E_DLLNOTFOUND },
        { "no such library beside the program", "libnothing.so", &kServed, CO_E_DLLNOTFOUND },
        { "not a library", "/etc/hostname", &kServed, CO_E_DLLNOTFOUND },
        { "no DllGetClassObject", self.dli_fname, &kServed, CO_E_ERRORINDLL },
        { "the module serves another class", server_path(), &kOther, CLASS_E_CLASSNOTAVAILABLE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform_registry_reset();
        if (c.module)
            register_server(kServed, c.module);
        // For the wrong-class case kOther is registered to the server too, so the lookup succeeds
        // and the refusal comes from the module itself. The first case has no module and stays
        // unregistered.
        if (c.clsid == &kOther && c.module)
            register_server(kOther, c.module);
        // A non-null marker that must never be followed: finding null afterwards shows that the
        // failing call cleared the result.
        IPersist* p = reinterpret_cast<IPersist*>(1);
        EXPECT_EQ(create(*c.clsid, &p), c.want);
        EXPECT_EQ(p, nullptr);
        CoFreeUnusedLibraries();
    }
    IClassFactory* f = nullptr;
    // The loop's last case registered kServed as an in-process server, yet asking for a local
    // server alone does not find it.
    EXPECT_EQ(CoGetClassObject(kServed, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&f)), REGDB_E_CLASSNOTREG);
}

TEST_F(ClassLookup, ProgIdsLeadToClassesAndBack)
{
    std::string clsid = clsid_text(kServed);
    // The two directions use separate entries: the ProgID's CLSID key leads to the class, and the
    // class's ProgID key leads back.
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "QvTest.Server.1\\CLSID", REG_SZ, clsid.c_str(), 0), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ("CLSID\\" + clsid + "\\ProgID").c_str(), REG_SZ, "QvTest.Server.1", 0),
              ERROR_SUCCESS);
    CLSID got;
    // Asked for in lower case though registered in mixed case: the lookup ignores case.
    ASSERT_EQ(CLSIDFromProgID(u"qvtest.server.1", &got), S_OK);
    EXPECT_TRUE(IsEqualCLSID(got, kServed));
    EXPECT_EQ(CLSIDFromProgID(u"QvTest.Missing", &got), CO_E_CLASSSTRING);
    char16_t* progid = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(kServed, &progid), S_OK);
    EXPECT_EQ(std::u16string(progid), u"QvTest.Server.1");
    CoTaskMemFree(progid);
    EXPECT_EQ(ProgIDFromCLSID(kOther, &progid), REGDB_E_CLASSNOTREG);
}

TEST(KernelForRegistration, ModulesVersionAndFolders)
{
    // A loaded library is a module with its own file name.
    void* lib = dlopen(server_path(), RTLD_NOW);
    ASSERT_NE(lib, nullptr);
    HMODULE m = nullptr;
    // Counted after dlopen and before the handle is taken, so the later comparison measures the
    // handle alone.
    int modules = platform_live_modules();
    // With this flag the name argument is an address inside the module. The call also takes a
    // reference, which FreeLibrary gives back below.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   static_cast<LPCSTR>(dlsym(lib, "DllGetClassObject")), &m));
    char path[PATH_MAX];
    ASSERT_GT(GetModuleFileNameA(m, path, sizeof path), 0u);
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::canonical(server_path()));
    char text[8];
    EXPECT_EQ(LoadStringA(m, 1, text, sizeof text), 0) << "code holds no resources";
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(platform_live_modules(), modules);
    HMODULE prog = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<LPCSTR>(&server_path), &prog));
    EXPECT_EQ(prog, GetModuleHandleA(nullptr)) << "the program's own code";
    dlclose(lib);

    OSVERSIONINFOA v = {};
    EXPECT_FALSE(GetVersionExA(&v)) << "the size field must be set";
    v.dwOSVersionInfoSize = sizeof v;
    ASSERT_TRUE(GetVersionExA(&v));
    EXPECT_EQ(v.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_GE(v.dwMajorVersion, 6u);

    char dir[64];
    unsetenv("QEL3D_WINDOWS_DIR");
    EXPECT_EQ(GetWindowsDirectoryA(dir, sizeof dir), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    setenv("QEL3D_SYSTEM_DIR", "/opt/qel3d/system", 1);
    // On success the length leaves out the terminator, 17 for this path; when the buffer is too
    // small the answer includes it, 18.
    EXPECT_EQ(GetSystemDirectoryA(dir, sizeof dir), 17u);
    EXPECT_STREQ(dir, "/opt/qel3d/system");
    EXPECT_EQ(GetSystemDirectoryA(dir, 4), 18u) << "the size needed";
    unsetenv("QEL3D_SYSTEM_DIR");

    setenv("QEL3D_TEST_HOME", "/home/q", 1);
    char expanded[64];
    // The count includes the terminator: 36 characters and 1. An unset name keeps its percent
    // signs, and a lone percent sign passes through.
    EXPECT_EQ(ExpandEnvironmentStringsA("%QEL3D_TEST_HOME%\\help %NOT_SET_ANYWHERE% 100%", expanded, sizeof expanded),
              37u);
    EXPECT_STREQ(expanded, "/home/q\\help %NOT_SET_ANYWHERE% 100%");
    unsetenv("QEL3D_TEST_HOME");
}

}  // namespace
