// registration_test.cpp - the registry a sequence of registrations leaves,
// done as a user does them (the registration tool), and the control made
// from each form.
#include "control_test_util.h"

#include "platform/registry.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace ctltest;

std::string guid_text(REFGUID g)
{
    char16_t t[40];
    StringFromGUID2(g, t, 40);
    return host::utf8(std::u16string_view(t));
}

// A value of HKEY_CLASSES_ROOT\key (text or DWORD as text); `found` says
// whether it exists.
std::string reg_value(const std::string& key, const char* name, bool* found = nullptr)
{
    HKEY k = nullptr;
    if (found)
        *found = false;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return "";
    char buf[1024];
    DWORD type = 0, size = sizeof buf;
    LSTATUS rc = RegQueryValueExA(k, name, nullptr, &type, (LPBYTE)buf, &size);
    RegCloseKey(k);
    if (rc != ERROR_SUCCESS)
        return "";
    if (found)
        *found = true;
    if (type == REG_DWORD)
        return std::to_string(*(DWORD*)buf);
    return std::string(buf, size && buf[size - 1] == 0 ? size - 1 : size);
}

bool key_exists(const std::string& key)
{
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}

// What the registry says of the control's registration.
struct State {
    bool classes;       // every class with its ProgID
    bool full_path;     // InprocServer32 holds the library's path (else its file name)
    bool type_library;  // the class's TypeLib subkey and the library's own key
    int  references;    // ReferenceCount
};

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry_ = test_temp_path("registry.txt");
        setenv("QEL3D_REGISTRY", registry_.c_str(), 1);
        // The help file where HelpDir says it is.
        help_dir_ = test_temp_dir();
        std::ofstream(help_dir_ + "/zemb3d8p.chm") << "help";
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\Quendravolix\\Chart\\8.0", &k), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(k, "HelpDir", 0, REG_SZ, (const BYTE*)help_dir_.c_str(),
                                 (DWORD)help_dir_.size() + 1),
                  ERROR_SUCCESS);
        RegCloseKey(k);
    }
    void TearDown() override
    {
        CoFreeUnusedLibraries();
        unsetenv("QEL3D_REGISTRY");
    }

    void expect(const State& want, const std::string& step)
    {
        SCOPED_TRACE(step);
        std::string cls = "CLSID\\" + guid_text(CLSID_Virez3U);
        EXPECT_EQ(key_exists(cls), want.classes);
        if (!want.classes) {
            EXPECT_FALSE(key_exists(QEL3D_CONTROL_PROGID));
            EXPECT_FALSE(key_exists("TypeLib\\" + guid_text(LIBID_Virez3U)));
            return;
        }
        EXPECT_EQ(reg_value(cls, ""), "3D Chart Control");
        EXPECT_EQ(reg_value(cls + "\\InprocServer32", "ThreadingModel"), "Apartment");
        EXPECT_EQ(reg_value(cls + "\\MiscStatus\\1", ""), "131473");
        std::string lib = library_path();
        EXPECT_EQ(reg_value(cls + "\\InprocServer32", ""), want.full_path ? lib : lib.substr(lib.rfind('/') + 1));
        EXPECT_EQ(reg_value(cls + "\\InprocServer32", "ReferenceCount"), std::to_string(want.references));
        // Every class, each under its ProgID.
        struct Class { CLSID clsid; const char* progid; };
        std::vector<Class> classes = { { CLSID_Virez3U, QEL3D_CONTROL_PROGID }, { CLSID_Virez3UData, QEL3D_DATA_PROGID } };
#define QEL3D_PAGE_ROW(name, progid, ...) classes.push_back({ CLSID_##name, progid });
        QEL3D_PROPERTY_PAGES(QEL3D_PAGE_ROW)
#undef QEL3D_PAGE_ROW
        for (const Class& c : classes) {
            SCOPED_TRACE(c.progid);
            EXPECT_EQ(reg_value(std::string(c.progid) + "\\CLSID", ""), guid_text(c.clsid));
            std::string server = reg_value("CLSID\\" + guid_text(c.clsid) + "\\InprocServer32", "");
            EXPECT_EQ(server, want.full_path ? lib : lib.substr(lib.rfind('/') + 1));
        }
        bool has_subkey = false;
        std::string tlid = reg_value(cls + "\\TypeLib", "", &has_subkey);
        EXPECT_EQ(has_subkey, want.type_library);
        std::string tl = "TypeLib\\" + guid_text(LIBID_Virez3U) + "\\8.0";
        EXPECT_EQ(key_exists(tl), want.type_library);
        if (want.type_library) {
            EXPECT_EQ(tlid, guid_text(LIBID_Virez3U));
            EXPECT_EQ(reg_value(tl + "\\HELPDIR", ""), help_dir_);
        }
    }

    std::string registry_, help_dir_;
};

TEST_F(RegistrationTest, SequenceOfDesignAndRunTimeRegistrations)
{
    struct Step {
        const char* args;   // the tool's flags before the library
        int         exit;   // 0 done, 5 a call failed
        State       after;
    };
    const Step steps[] = {
        { "/design", 0, { true, true, true, 1 } },
        { "", 0, { true, true, true, 2 } },      // run time again: counted only
        { "", 0, { true, true, true, 3 } },
        { "/u", 0, { true, true, true, 2 } },
        { "/u", 0, { true, true, true, 1 } },
        { "/u", 0, { false, false, false, 0 } },   // the last one removes the classes
        { "/i:RUNTIME /n", 0, { true, false, false, 1 } },
        { "/i:runtime /n", 0, { true, false, false, 2 } },
        { "/i:Design /n", 0, { true, true, true, 1 } },   // design registers fully, count 1
        { "/i /n", 5, { true, true, true, 1 } },          // an empty command fails, nothing changes
        { "/i:side-by-side /u /n", 0, { false, false, false, 0 } },
        { "'/i:not side-by-side' /n", 0, { true, true, true, 1 } },
        { "/u /design", 0, { false, false, false, 0 } },
    };
    for (const Step& s : steps) {
        std::string out;
        std::string args = std::string(s.args) + " " + library_path();
        EXPECT_EQ(run_regsvr(registry_, args, &out), s.exit) << args << "\n" << out;
        expect(s.after, args);
    }
}

// DllInstall's command may be a string resource's number; the control's
// strings hold no command word, so each such command fails, and a number
// without a string reads as an empty command.
TEST_F(RegistrationTest, InstallCommandByStringNumberIsReadNotDereferenced)
{
    void* lib = dlopen(library_path().c_str(), RTLD_NOW);
    ASSERT_TRUE(lib) << dlerror();
    auto install = (HRESULT(*)(BOOL, const char16_t*))dlsym(lib, "DllInstall");
    ASSERT_TRUE(install);
    for (ULONG_PTR number : { 1ul, 7ul, 210ul, 65535ul })
        EXPECT_EQ(install(TRUE, (const char16_t*)number), E_FAIL) << number;
    EXPECT_EQ(install(TRUE, nullptr), E_FAIL);
    expect({ false, false, false, 0 }, "after the refused commands");
    dlclose(lib);
}

// Both forms make a working control: the design form by its full path,
// the run-time form found beside this program.
TEST_F(RegistrationTest, EachFormCreatesTheControl)
{
    for (const char* args : { "/design", "/u /design", "" }) {
        std::string out;
        ASSERT_EQ(run_regsvr(registry_, std::string(args) + " " + library_path(), &out), 0) << out;
        bool registered = std::string(args) != "/u /design";
        host::ComPtr<IVirez3U_Dual> c;
        HRESULT hr = CoCreateInstance(CLSID_Virez3U, nullptr, CLSCTX_INPROC_SERVER, IID_IVirez3U_Dual, c.out_void());
        EXPECT_EQ(hr, registered ? S_OK : REGDB_E_CLASSNOTREG) << args;
        if (c) {
            LONG offset = 0;
            EXPECT_EQ(c->get_ErrorOffset(&offset), S_OK);
            EXPECT_EQ(offset, 10000);
        }
    }
    // The data object is made on its own; a page by its factory.
    host::ComPtr<IVirez3UData_Dual> data;
    EXPECT_EQ(CoCreateInstance(CLSID_Virez3UData, nullptr, CLSCTX_INPROC_SERVER, IID_IVirez3UData_Dual,
                               data.out_void()),
              S_OK);
    host::ComPtr<IUnknown> page;
    EXPECT_EQ(CoCreateInstance(CLSID_TitlePage, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.out_void()),
              S_OK);
}

}  // namespace

namespace {

// The help folder registered with the type library: the first of HelpDir,
// the library's folder, the Windows folder's "help" and the system folder
// that holds the help file; none for the library's folder or nowhere.
TEST_F(RegistrationTest, HelpFolderIsTheFirstPlaceHoldingTheHelpFile)
{
    std::string windows = test_temp_dir() + "/windows", system = test_temp_dir() + "/system";
    std::filesystem::create_directories(windows + "/help");
    std::filesystem::create_directories(system);
    setenv("QEL3D_WINDOWS_DIR", windows.c_str(), 1);
    setenv("QEL3D_SYSTEM_DIR", system.c_str(), 1);
    struct Case {
        const char* what;
        bool        help_dir, in_windows, in_system;   // where the help file lies
        std::string want;                              // the HELPDIR registered, "" none
    };
    const Case cases[] = {
        { "HelpDir first", true, true, true, help_dir_ },
        { "the Windows help folder", false, true, true, windows + "/help" },
        { "the system folder", false, false, true, system },
        { "nowhere", false, false, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto place = [](const std::string& folder, bool there) {
            std::string file = folder + "/zemb3d8p.chm";
            if (there)
                std::ofstream(file) << "help";
            else
                std::filesystem::remove(file);
        };
        place(help_dir_, c.help_dir);
        place(windows + "/help", c.in_windows);
        place(system, c.in_system);
        std::string out;
        ASSERT_EQ(run_regsvr(registry_, "/design " + library_path(), &out), 0) << out;
        bool found = false;
        std::string tl = "TypeLib\\" + guid_text(LIBID_Virez3U) + "\\8.0\\HELPDIR";
        std::string dir = reg_value(tl, "", &found);
        EXPECT_EQ(found, !c.want.empty());
        EXPECT_EQ(dir, c.want);
        ASSERT_EQ(run_regsvr(registry_, "/u /design " + library_path(), &out), 0) << out;
    }
    unsetenv("QEL3D_WINDOWS_DIR");
    unsetenv("QEL3D_SYSTEM_DIR");
}

}  // namespace
