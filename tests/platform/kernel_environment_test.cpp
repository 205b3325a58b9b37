// kernel_environment_test.cpp - environment variables, the temporary
// folder and temporary file names.
#include "platform/kernel_test_util.h"

#include <sys/stat.h>

#include <cstring>
#include <set>

namespace {

TEST(KernelEnvironment, VariablesFollowTheSizeProtocol) {
    setenv("KERNEL_ENV_TEST", "value", 1);
    char buf[16];
    // On success the result is the length without the terminator. When the buffer is too small it
    // is the size needed, terminator included.
    EXPECT_EQ(GetEnvironmentVariableA("KERNEL_ENV_TEST", buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "value");
    std::strcpy(buf, "keep");
    // Five bytes hold the letters but not the terminator, so nothing may be written and "keep"
    // must survive.
    EXPECT_EQ(GetEnvironmentVariableA("KERNEL_ENV_TEST", buf, 5), 6u);   // needs 6 with the terminator
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(GetEnvironmentVariableA("KERNEL_ENV_TEST", nullptr, 0), 6u);
    unsetenv("KERNEL_ENV_TEST");
    EXPECT_EQ(GetEnvironmentVariableA("KERNEL_ENV_TEST", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ENVVAR_NOT_FOUND);
    EXPECT_EQ(GetEnvironmentVariableA(nullptr, buf, sizeof buf), 0u);
}

TEST(KernelEnvironment, TempPathEndsWithASeparator) {
    const char* old = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards old
    // only tells whether the variable was set.
    std::string saved = old ? old : "";
    struct Case { const char* tmpdir; const char* want; };
    const Case cases[] = { { "/var/tmp", "/var/tmp/" }, { "/var/tmp/", "/var/tmp/" }, { "", "/tmp/" }, { nullptr, "/tmp/" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpdir ? c.tmpdir : "(unset)");
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir, 1);
        else
            unsetenv("TMPDIR");
        char buf[MAX_PATH];
        EXPECT_EQ(GetTempPathA(sizeof buf, buf), std::strlen(c.want));
        EXPECT_STREQ(buf, c.want);
        // Two bytes are too few for any case, so the answer counts the terminator: "/tmp/" gives 6
        // here and 5 above.
        EXPECT_EQ(GetTempPathA(2, buf), std::strlen(c.want) + 1);
    }
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(KernelEnvironment, TempFileNamesAreNewFiles) {
    std::string folder = kernel_tmp_dir();
    std::set<std::string> names;
    for (int i = 0; i < 3; i++) {
        char buf[MAX_PATH];
        // The number 0 asks the function to pick a number itself and create the file.
        UINT n = GetTempFileNameA(folder.c_str(), "zemxyz", 0, buf);
        ASSERT_NE(n, 0u);
        std::string name = buf;
        EXPECT_EQ(name.rfind(folder + "/zem", 0), 0u) << name;   // prefix cut to three letters
        EXPECT_TRUE(name.ends_with(".TMP")) << name;
        struct stat st;
        EXPECT_EQ(stat(buf, &st), 0) << "the file is made";
        EXPECT_EQ(st.st_size, 0);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 3u);
    // The files are deleted only after the loop, so each new name had to avoid the ones still on
    // disk.
    for (const std::string& n : names)
        DeleteFileA(n.c_str());

    char buf[MAX_PATH];
    // Only the low 16 bits of the number count, so 0x1ABCD becomes ABCD. The trailing backslash
    // must not lead to a doubled separator.
    EXPECT_EQ(GetTempFileNameA((folder + "\\").c_str(), "k", 0x1ABCD, buf), 0xABCDu);
    EXPECT_EQ(std::string(buf), folder + "/kABCD.TMP");
    // The version query serves as a probe for whether the file exists.
    EXPECT_EQ(GetFileVersionInfoSizeA(buf, nullptr), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND) << "a given number makes no file";

    EXPECT_EQ(GetTempFileNameA((folder + "/no_such_folder").c_str(), "zem", 0, buf), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    // 300 characters are more than MAX_PATH (260), so the length is reported rather than the
    // missing folder.
    EXPECT_EQ(GetTempFileNameA(std::string(300, 'a').c_str(), "zem", 0, buf), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILENAME_EXCED_RANGE);
}

}  // namespace
