// regsvr_test.cpp - qel3d_regsvr as a user runs it: what each flag writes
// into the registry file, and the exit code and message of each failure.
#include "hosts_test_util.h"
#include "hosts/testserver/testserver.h"

namespace {

using hosttest::read_file;
using hosttest::run_regsvr;
using hosttest::server_path;

std::string clsid_text()
{
    char16_t text[40];
    StringFromGUID2(CLSID_Qel3dTestServer, text, 40);
    return host::utf8(std::u16string_view(text));
}

std::string key_line(const std::string& path) { return "[HKEY_CLASSES_ROOT\\" + path + "]"; }

// The value lines under key `path` in the registry text (up to the next key).
std::string values_of(const std::string& text, const std::string& path)
{
    size_t at = text.find(key_line(path));
    if (at == std::string::npos)
        return "(no key)";
    at = text.find('\n', at) + 1;
    size_t end = text.find("\n[", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

std::string file_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST(Regsvr, EachFormWritesItsEntries)
{
    const std::string inproc = "CLSID\\" + clsid_text() + "\\InprocServer32";
    const std::string progid = std::string(QEL3D_TESTSERVER_PROGID) + "\\CLSID";
    const std::string typelib = "TypeLib\\{4E4DF08D-D9A3-59AD-BC41-B186B9E896A4}\\1.0\\0\\win64";
    struct Case {
        const char* args;          // before the library
        const char* inproc_value;  // "name", "path" or "" (no key)
        bool typelib;
    };
    const Case cases[] = {
        { "", "name", false },
        { "/design", "path", true },
        { "-DESIGN", "path", true },
        { "/i:design", "path", true },
        { "/n /i:DESIGN", "path", true },
        { "/n /i:Runtime", "name", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string registry = test_temp_path(std::string("registry") + std::to_string(&c - cases) + ".txt");
        std::string out;
        ASSERT_EQ(run_regsvr(registry, std::string(c.args) + " " + server_path(), &out), 0) << out;
        std::string text = read_file(registry);
        std::string want = std::string(c.inproc_value) == "name" ? file_name(server_path()) : server_path();
        EXPECT_NE(values_of(text, inproc).find("@=sz:\"" + want + "\""), std::string::npos) << text;
        EXPECT_NE(values_of(text, inproc).find("\"ThreadingModel\"=sz:\"Apartment\""), std::string::npos) << text;
        EXPECT_NE(values_of(text, progid).find("@=sz:\"" + clsid_text() + "\""), std::string::npos) << text;
        EXPECT_EQ(text.find(key_line(typelib)) != std::string::npos, c.typelib) << text;
        if (c.typelib) {
            EXPECT_NE(values_of(text, typelib).find(server_path()), std::string::npos) << text;
        }

        // Unregistering in the same form takes every entry away again.
        std::string undo = std::string(c.args) + " /u";
        ASSERT_EQ(run_regsvr(registry, undo + " " + server_path(), &out), 0) << out;
        text = read_file(registry);
        EXPECT_EQ(text.find(clsid_text()), std::string::npos) << text;
        EXPECT_EQ(text.find(QEL3D_TESTSERVER_PROGID), std::string::npos) << text;
    }
}

TEST(Regsvr, FailuresSayWhatAndExitAsTheUsualTool)
{
    const std::string platform_library = QEL3D_PLATFORM_LIBRARY;   // a library without the exports
    struct Case {
        std::string args;
        int exit_code;
        const char* message;
    };
    const Case cases[] = {
        { "", 1, "no library named" },
        { "-x " + server_path(), 1, "unknown flag -x" },
        { "/n " + server_path(), 1, "/n needs /i" },
        { server_path() + " " + server_path(), 1, "more than one library" },
        { test_temp_path("missing.so"), 3, "cannot load" },
        { platform_library, 4, "has no export DllRegisterServer" },
        { "/design /u " + platform_library, 4, "has no export DllUnregisterServerDesign" },
        { "/n /i:x " + platform_library, 4, "has no export DllInstall" },
        { "/i:bogus " + server_path(), 5, "DllInstall(TRUE) in" },
        { "/n /i " + server_path(), 5, "E_FAIL" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(run_regsvr(test_temp_path("registry.txt"), c.args, &out), c.exit_code) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

TEST(Regsvr, WithoutARegistryFileItSaysNothingIsKept)
{
    std::string out;
    EXPECT_EQ(run_regsvr("", server_path(), &out), 0) << out;
    EXPECT_NE(out.find("QEL3D_REGISTRY is not set"), std::string::npos) << out;
    EXPECT_NE(out.find("memory only"), std::string::npos) << out;
}

}  // namespace
