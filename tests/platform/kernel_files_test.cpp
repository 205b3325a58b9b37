// kernel_files_test.cpp - files: open dispositions, reads, writes, seeks,
// error codes, separators, refused kinds of file and a full device.
#include "platform/kernel.h"
#include "common/temp_path.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string tmp_dir() { return test_temp_dir(); }

// The prefix lands on the first part of the name, so "no_such_folder/file" becomes
// "kernel_files_no_such_folder/file" and the folder itself carries it.
std::string tmp_path(const std::string& name) { return tmp_dir() + "/kernel_files_" + name; }

// On failure the result is INVALID_HANDLE_VALUE and the last error is left for the caller to read.
// An opened handle belongs to the caller, who must close it before the fixture counts live files.
HANDLE open_file(const std::string& path, DWORD access, DWORD disposition)
{
    return CreateFileA(path.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Stores the text without its terminator. The ASSERT macros need a void function and leave only
// this helper, so a failure here is reported but the calling test runs on.
void write_text(const std::string& path, const char* text)
{
    HANDLE f = open_file(path, GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(f, text, (DWORD)std::strlen(text), &n, nullptr));
    ASSERT_TRUE(CloseHandle(f));
}

// Returns at most 256 bytes, enough for the short texts used here. The marker tells a missing file
// from an empty one, which gives "". It makes kernel calls of its own, so a last error of interest
// must be read before calling it.
std::string read_text(const std::string& path)
{
    HANDLE f = open_file(path, GENERIC_READ, OPEN_EXISTING);
    if (f == INVALID_HANDLE_VALUE)
        return "<cannot open>";
    char buf[256];
    DWORD n = 0;
    ReadFile(f, buf, sizeof buf, &n, nullptr);
    CloseHandle(f);
    return std::string(buf, n);
}

// Compares the number of open files with the number at the start rather than with zero, so only
// handles this test left open count against it.
struct KernelFiles : testing::Test {
    int live_before = 0;
    void SetUp() override { live_before = platform_live_files(); }
    void TearDown() override { EXPECT_EQ(platform_live_files(), live_before) << "a file stayed open"; }
};

// One handle serves the whole test, so each step starts from the position the step before left
// behind.
TEST_F(KernelFiles, WriteSeekAndReadBack) {
    std::string path = tmp_path("roundtrip.bin");
    HANDLE f = open_file(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(f, "0123456789", 10, &n, nullptr));
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(GetFileSize(f, nullptr), 10u);

    // The rows depend on their order, because each one also reads a byte and so moves the position
    // on by one. The file has 10 bytes, so -1 from the end is 9 and -10 is 0.
    struct Seek { LONG distance; DWORD method; DWORD want_pos; char want_byte; };
    const Seek seeks[] = {
        { 3,  FILE_BEGIN,   3, '3' },
        { 2,  FILE_CURRENT, 6, '6' },   // after reading one byte at 3, position was 4
        { -1, FILE_END,     9, '9' },
        { -10, FILE_END,    0, '0' },
    };
    for (const Seek& s : seeks) {
        SCOPED_TRACE(testing::Message() << "distance=" << s.distance << " method=" << s.method);
        EXPECT_EQ(SetFilePointer(f, s.distance, nullptr, s.method), s.want_pos);
        char c = 0;
        ASSERT_TRUE(ReadFile(f, &c, 1, &n, nullptr));
        EXPECT_EQ(n, 1u);
        EXPECT_EQ(c, s.want_byte);
    }

    // Reading across the end answers what is there; past it, nothing.
    char buf[8];
    // From position 7 of 10 only 3 of the 8 bytes asked for exist. The next read still succeeds,
    // with a count of 0: the end of the file is no error.
    SetFilePointer(f, 7, nullptr, FILE_BEGIN);
    ASSERT_TRUE(ReadFile(f, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 3u);
    ASSERT_TRUE(ReadFile(f, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 0u);

    // A seek before the start fails and leaves the position alone.
    SetFilePointer(f, 5, nullptr, FILE_BEGIN);
    // 5 - 6 would be -1. The seek by zero two lines down moves nothing and so reports the
    // position, which is still 5.
    EXPECT_EQ(SetFilePointer(f, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(f, 0, nullptr, FILE_CURRENT), 5u);

    // With a high part the position is 64 bits wide.
    LONG high = 1;
    // The target is 1 * 2^32 + 16. The low half is returned and the high half goes back through
    // the pointer. It lies far past the 10 bytes of the file, which a seek allows. NO_ERROR
    // matters because a low half can equal the failure value.
    EXPECT_EQ(SetFilePointer(f, 16, &high, FILE_BEGIN), 16u);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(GetLastError(), (DWORD)NO_ERROR);
    EXPECT_TRUE(CloseHandle(f));
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

// Crosses the five dispositions with a present and an absent file, plus one unknown disposition. A
// null content_after means that no file may exist afterwards, while "" means an empty one must.
TEST_F(KernelFiles, DispositionsOnExistingAndMissingFiles) {
    struct Case { const char* name; bool exists; DWORD disposition; bool opens; DWORD error; const char* content_after; };
    const Case cases[] = {
        { "create_new_missing",     false, CREATE_NEW,        true,  NO_ERROR,             "" },
        { "create_new_existing",    true,  CREATE_NEW,        false, ERROR_FILE_EXISTS,    "old" },
        { "create_always_missing",  false, CREATE_ALWAYS,     true,  NO_ERROR,             "" },
        { "create_always_existing", true,  CREATE_ALWAYS,     true,  ERROR_ALREADY_EXISTS, "" },
        { "open_existing_missing",  false, OPEN_EXISTING,     false, ERROR_FILE_NOT_FOUND, nullptr },
        { "open_existing_existing", true,  OPEN_EXISTING,     true,  NO_ERROR,             "old" },
        { "open_always_missing",    false, OPEN_ALWAYS,       true,  NO_ERROR,             "" },
        { "open_always_existing",   true,  OPEN_ALWAYS,       true,  ERROR_ALREADY_EXISTS, "old" },
        { "truncate_missing",       false, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr },
        { "truncate_existing",      true,  TRUNCATE_EXISTING, true,  NO_ERROR,             "" },
        { "bad_disposition",        true,  99,                false, ERROR_INVALID_PARAMETER, "old" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tmp_path(c.name);
        // A file left by an earlier run would turn a "missing" row into an "existing" one.
        DeleteFileA(path.c_str());
        if (c.exists)
            write_text(path, "old");
        HANDLE f = open_file(path, GENERIC_READ | GENERIC_WRITE, c.disposition);
        // Read before CloseHandle and read_text can replace it. The error is judged apart from the
        // handle, since CREATE_ALWAYS and OPEN_ALWAYS succeed on an existing file and still report
        // ERROR_ALREADY_EXISTS.
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(f != INVALID_HANDLE_VALUE, c.opens);
        if (f != INVALID_HANDLE_VALUE)
            CloseHandle(f);
        EXPECT_EQ(read_text(path), c.content_after ? c.content_after : "<cannot open>");
        DeleteFileA(path.c_str());
    }
}

// Writes and deletes through the backslash spelling but reads through the slash one. If
// backslashes were kept as part of a name, the two spellings would reach different files.
TEST_F(KernelFiles, BackslashIsASeparator) {
    std::string path = tmp_path("backslash.txt");
    std::string windows_style = path;
    for (char& ch : windows_style)
        if (ch == '/')
            ch = '\\';
    write_text(windows_style, "via backslashes");
    EXPECT_EQ(read_text(path), "via backslashes");
    EXPECT_TRUE(DeleteFileA(windows_style.c_str()));
    EXPECT_EQ(read_text(path), "<cannot open>");
}

// A missing last part gives "file not found" and a missing folder before it "path not found", with
// either separator. An empty name counts as a missing path. Opening and deleting must agree on the
// code.
TEST_F(KernelFiles, MissingFilesAndFoldersHaveTheirOwnCodes) {
    struct Case { std::string path; DWORD error; };
    const Case cases[] = {
        { tmp_path("no_such_file"),               ERROR_FILE_NOT_FOUND },
        { tmp_path("no_such_folder/file"),        ERROR_PATH_NOT_FOUND },
        { tmp_path("no_such_folder\\deeper\\f"),  ERROR_PATH_NOT_FOUND },
        { "",                                     ERROR_PATH_NOT_FOUND },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(open_file(c.path, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_FALSE(DeleteFileA(c.path.c_str()));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // A null name is a bad argument, unlike the empty name above, which is a path that is not
    // found.
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST_F(KernelFiles, OnlyRegularFilesOpen) {
    std::string fifo = tmp_path("fifo");
    ::unlink(fifo.c_str());
    // mkfifo fails when the name is taken, hence the unlink before it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string paths[] = { tmp_dir(), "/dev/null", "/dev/full", fifo };
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        // A pipe with no writer would block a plain open: this must not hang.
        EXPECT_EQ(open_file(p, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    }
    ::unlink(fifo.c_str());
}

// Holds a reading and a writing handle on one file at the same time and tries the opposite
// operation on each.
TEST_F(KernelFiles, AccessModeIsEnforced) {
    std::string path = tmp_path("access.txt");
    write_text(path, "abc");
    HANDLE r = open_file(path, GENERIC_READ, OPEN_EXISTING);
    HANDLE w = open_file(path, GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(r, INVALID_HANDLE_VALUE);
    ASSERT_NE(w, INVALID_HANDLE_VALUE);
    char c;
    // Starts at 99 so that the zero checked below proves the refused write reset the count.
    DWORD n = 99;
    EXPECT_FALSE(WriteFile(r, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(ReadFile(w, &c, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    // Truncating needs write access.
    EXPECT_EQ(open_file(path, GENERIC_READ, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(read_text(path), "abc");
    CloseHandle(r);
    CloseHandle(w);
    DeleteFileA(path.c_str());
}

// Every file call must turn down a handle that is not an open file: null, the invalid value, one
// already closed, a memory block's, and a made-up number.
TEST_F(KernelFiles, StaleAndForeignHandlesAreRefused) {
    std::string path = tmp_path("stale.txt");
    HANDLE closed = open_file(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_TRUE(CloseHandle(closed));
    // A live handle of another kind. It stays allocated through the loop, so its size afterwards
    // shows whether CloseHandle released it by mistake.
    HGLOBAL mem = GlobalAlloc(GHND, 4);
    const HANDLE bad[] = { nullptr, INVALID_HANDLE_VALUE, closed, mem, (HANDLE)(uintptr_t)0x00010001 };
    for (HANDLE h : bad) {
        SCOPED_TRACE(testing::Message() << "handle=" << h);
        char c = 0;
        // Non-zero, so that the count of 0 after the refused read is known to be written by the
        // call.
        DWORD n = 7;
        EXPECT_FALSE(ReadFile(h, &c, 1, &n, nullptr));
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
        EXPECT_EQ(n, 0u);
        EXPECT_FALSE(WriteFile(h, &c, 1, &n, nullptr));
        EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(GlobalSize(mem), (SIZE_T)4);   // CloseHandle left the block alone
    GlobalFree(mem);
    DeleteFileA(path.c_str());
}

// A file size limit makes the kernel cut a write short and then refuse
// the rest, as a full disk does. Runs in a child: the limit is per process.
void write_past_a_size_limit(const std::string& path)
{
    // The default action of SIGXFSZ ends the process. When it is ignored, the write beyond the
    // limit returns an error that the layer can translate.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = {};
    // Lowering the hard limit as well cannot be undone by an ordinary process, one more reason to
    // do this in a child.
    lim.rlim_cur = lim.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &lim);
    HANDLE f = open_file(path, GENERIC_WRITE, CREATE_ALWAYS);
    static char block[4000];
    DWORD n = 0;
    // Of the 4000 bytes asked for, 1000 fit under the limit. The call must report failure and
    // still count those 1000.
    BOOL ok = WriteFile(f, block, sizeof block, &n, nullptr);
    // Saved at once, since closing and deleting may set another last error.
    DWORD err = GetLastError();
    CloseHandle(f);
    DeleteFileA(path.c_str());
    // The exit status is the only thing the parent looks at, so it carries the three conditions
    // together: 0 if they hold, 1 otherwise.
    std::exit(!ok && err == ERROR_DISK_FULL && n == 1000 ? 0 : 1);
}

// EXPECT_EXIT runs the statement in a child process and checks its status. The suite name ends in
// DeathTest so that GoogleTest runs it ahead of the ordinary suites.
TEST(KernelFilesDeathTest, FullDeviceFailsTheWriteWithDiskFull) {
    EXPECT_EXIT(write_past_a_size_limit(tmp_path("full.bin")), testing::ExitedWithCode(0), "");
}

}  // namespace
