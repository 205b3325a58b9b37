// kernel_modules_test.cpp - loading modules, their string tables, the
// program's instance, the search beside the program, and malformed module
// files refused.
#include "platform/kernel_test_util.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>

namespace {

// Reads a little-endian number whatever the host's byte order, starting from the highest byte. The
// cast to uint8_t stops a byte of 0x80 or more from being sign-extended into the others. The four
// bytes must lie inside s.
uint32_t u32_at(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--)
        v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// The counterpart of u32_at, lowest byte first. It overwrites bytes in place and does not grow the
// string, so at + 4 must not pass its end.
void set_u32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

// Puts back two things the whole process shares, the working folder and the program's module file,
// and checks that each load was matched by a free.
struct KernelModules : testing::Test {
    int live_before = 0;
    char cwd[PATH_MAX] = {};   // some tests move away; other suites may rely on it
    void SetUp() override
    {
        live_before = platform_live_modules();
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(::chdir(cwd), 0);
        platform_set_program_module_file(nullptr);
        EXPECT_EQ(platform_live_modules(), live_before) << "a module stayed loaded";
    }
};

// The size passed to LoadStringA includes the terminator, while the returned length does not.
// "Linear distribution" has 19 characters, so it is whole at size 20 and loses its last letter at
// 19. Cutting is no error; an unknown id is, and leaves an empty string.
TEST_F(KernelModules, StringsByIdAreCutToTheBuffer) {
    std::string path = kernel_tmp("modules_strings.dll");
    kernel_write_module(path, kernel_sample_module());
    HMODULE m = LoadLibraryA(path.c_str());
    ASSERT_NE(m, nullptr) << GetLastError();

    struct Case { UINT id; int size; int want_len; const char* want; DWORD want_error; };
    const Case cases[] = {
        { 6001,  80, 19, "Linear distribution", NO_ERROR },
        { 6001,  20, 19, "Linear distribution", NO_ERROR },   // exactly fits with its terminator
        { 6001,  19, 18, "Linear distributio",  NO_ERROR },   // cut by one
        { 6001,   1,  0, "",                    NO_ERROR },   // room for the terminator only
        { 1,     80,  3, "one",                 NO_ERROR },
        { 65535, 80,  7, "last id",             NO_ERROR },
        { 2,     80,  0, "",                    ERROR_RESOURCE_NAME_NOT_FOUND },
        { 0,     80,  0, "",                    ERROR_RESOURCE_NAME_NOT_FOUND },
        { 70000, 80,  0, "",                    ERROR_RESOURCE_NAME_NOT_FOUND },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id=" << c.id << " size=" << c.size);
        char buf[100];
        // The largest size in the table is 80, so buf[c.size] stays inside these 100 bytes and
        // must still be '#' after the call.
        std::memset(buf, '#', sizeof buf);
        SetLastError(NO_ERROR);
        EXPECT_EQ(LoadStringA(m, c.id, buf, c.size), c.want_len);
        EXPECT_STREQ(buf, c.want);
        EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer";
        if (c.want_error != NO_ERROR) {
            EXPECT_EQ(GetLastError(), c.want_error);
        }
    }
    char buf[8];
    // With no room at all not even a terminator may be written, and the result is 0.
    EXPECT_EQ(LoadStringA(m, 1, buf, 0), 0);
    EXPECT_EQ(LoadStringA(m, 1, nullptr, 8), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(FreeLibrary(m));
}

// Loads of the same file share one handle and raise its count, however the path is spelled. The
// handle keeps answering until as many frees as loads have been made, and is then refused like any
// bad one.
TEST_F(KernelModules, LoadingTwiceCountsAndTheLastFreeEndsTheHandle) {
    std::string path = kernel_tmp("modules_twice.dll");
    kernel_write_module(path, kernel_sample_module());
    HMODULE a = LoadLibraryA(path.c_str());
    // Names the same file as path: kernel_tmp puts "kernel_" before the name, so it is spelled out
    // here, and "/./" makes the text differ.
    std::string roundabout = kernel_tmp_dir() + "/./kernel_modules_twice.dll";
    HMODULE b = LoadLibraryExA(roundabout.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // Counts modules, not loads, so two loads add only one.
    EXPECT_EQ(platform_live_modules(), live_before + 1);
    char buf[16];
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_EQ(LoadStringA(b, 1, buf, sizeof buf), 3);   // one count left
    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_EQ(LoadStringA(b, 1, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(b));
    EXPECT_EQ(GetModuleFileNameA(b, buf, sizeof buf), 0u);
}

// Handles of a memory block, of an open file, and values that are no handle must not pass for
// modules. The block and the file are live, so it is their kind that has to be recognised.
TEST_F(KernelModules, ForeignAndBadHandlesAreRefused) {
    HGLOBAL mem = GlobalAlloc(GHND, 4);
    HANDLE file = CreateFileA(kernel_tmp("modules_foreign.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    const HMODULE bad[] = { (HMODULE)mem, (HMODULE)file, (HMODULE)INVALID_HANDLE_VALUE,
                            (HMODULE)(uintptr_t)0x00010001, (HMODULE)&mem };
    for (HMODULE h : bad) {
        SCOPED_TRACE(testing::Message() << "handle=" << h);
        char buf[16] = "x";
        EXPECT_EQ(LoadStringA(h, 1, buf, sizeof buf), 0);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
        EXPECT_EQ(GetModuleFileNameA(h, buf, sizeof buf), 0u);
        EXPECT_FALSE(FreeLibrary(h));
    }
    // A null module stands for the program when strings are loaded, but there is nothing to free
    // through it.
    EXPECT_FALSE(FreeLibrary(nullptr));
    CloseHandle(file);
    GlobalFree(mem);
}

// Separates a file that is not there from one that is there but is no module, and both from a
// folder.
TEST_F(KernelModules, MissingAndNonModuleFilesDoNotLoad) {
    std::string text = kernel_tmp("modules_text.dll");
    kernel_write_bytes(text, "just some text, no module");
    std::string elf = kernel_tmp("modules_elf.dll");
    // The length of 16 keeps the zero bytes that would otherwise end the string. "\x7f" stands
    // apart because the E after it would be read as another hex digit. With the padding the file
    // has 116 bytes, so it is not refused merely for being tiny.
    kernel_write_bytes(elf, std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16) + std::string(100, '\0'));
    struct Case { std::string path; DWORD error; };
    const Case cases[] = {
        { kernel_tmp("modules_missing.dll"),        ERROR_MOD_NOT_FOUND },
        { kernel_tmp("no_folder/modules_x.dll"),    ERROR_MOD_NOT_FOUND },
        { "kernel_modules_bare_name_nowhere.dll",   ERROR_MOD_NOT_FOUND },
        { "",                                       ERROR_MOD_NOT_FOUND },
        { text,                                     ERROR_BAD_EXE_FORMAT },
        { elf,                                      ERROR_BAD_EXE_FORMAT },
        { kernel_tmp_dir(),                         ERROR_ACCESS_DENIED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LoadLibraryA(c.path.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

// Each case breaks one rule of the format in an image that loads.
TEST_F(KernelModules, MalformedModulesAreRefused) {
    // The offsets below are read out of the good image, not written as constants, so the cases
    // still hit the right fields when the sample's texts change.
    std::string good;
    std::string error;
    ASSERT_TRUE(platform_module_image(kernel_sample_module(), &good, &error)) << error;
    const size_t n = good.size();
    // A 16-byte header is followed by directory entries of 12 bytes: kind, offset, size. The first
    // is at 16 and the second at 28.
    const size_t str_off = u32_at(good, 16 + 4), str_size = u32_at(good, 16 + 8);
    const size_t ver_off = u32_at(good, 28 + 4), ver_size = u32_at(good, 28 + 8);
    // Guards the offsets above: the cases only make sense if the strings (kind 1) come first and
    // the version data (kind 2) second.
    ASSERT_EQ(u32_at(good, 16), 1u);
    ASSERT_EQ(u32_at(good, 28), 2u);
    // The string table is a count followed by 12-byte entries of id, text offset and length, so
    // the first entry's fields are at 4, 8 and 12. Text offsets count from the start of the
    // section.
    const size_t first_text = str_off + u32_at(good, str_off + 8), first_len = u32_at(good, str_off + 12);
    // The version section opens with 4 bytes of magic and its size, then the fixed version block
    // of 52 bytes: 8 + 52 = 60.
    const size_t translations = ver_off + 60;
    // Skips the translation count and its 4-byte entries. With one translation the version strings
    // begin 8 bytes further on.
    const size_t ver_strings = translations + 4 + 4 * u32_at(good, translations);
    const size_t first_key = ver_off + u32_at(good, ver_strings + 4);

    // spoil changes a private copy of the good image in place and may also shorten it.
    struct Case { const char* name; std::function<void(std::string&)> spoil; };
    // Several rows sit right at a limit. "header only" also sets the size field to 16, so the
    // length is not what is wrong. A section size of 0xFFFFFFF0 added to a small offset wraps in
    // 32 bits: 40 would give 24, which looks in range. (str_size - 4) / 12 is the most entries
    // that could fit, so one more cannot.
    const Case cases[] = {
        { "empty file",                 [](std::string& s) { s.clear(); } },
        { "header only",                [](std::string& s) { s.resize(16); set_u32(s, 8, 16); } },
        { "bad magic",                  [](std::string& s) { s[1] = 'X'; } },
        { "unknown format",             [](std::string& s) { s[4] = 2; } },
        { "size field too big",         [&](std::string& s) { set_u32(s, 8, uint32_t(n + 1)); } },
        { "reserved field set",         [](std::string& s) { set_u32(s, 12, 1); } },
        { "huge section count",         [](std::string& s) { s[6] = '\xff'; s[7] = '\xff'; } },
        { "section past the end",       [&](std::string& s) { set_u32(s, 16 + 4, uint32_t(n + 4)); } },
        { "section size past the end",  [&](std::string& s) { set_u32(s, 16 + 8, uint32_t(n)); } },
        { "section size wraps",         [&](std::string& s) { set_u32(s, 16 + 8, 0xFFFFFFF0u); } },
        { "section misaligned",         [&](std::string& s) { set_u32(s, 16 + 4, uint32_t(str_off + 1)); } },
        { "section over the directory", [&](std::string& s) { set_u32(s, 16 + 4, 0); } },
        { "two string tables",          [&](std::string& s) { set_u32(s, 28, 1); } },
        { "huge string count",          [&](std::string& s) { set_u32(s, str_off, 0xFFFFFFFFu); } },
        { "string count one too many",  [&](std::string& s) { set_u32(s, str_off, uint32_t((str_size - 4) / 12 + 1)); } },
        { "string offset past the end", [&](std::string& s) { set_u32(s, str_off + 8, uint32_t(str_size)); } },
        { "string length past the end", [&](std::string& s) { set_u32(s, str_off + 12, 0xFFFFFFF0u); } },
        { "string not terminated",      [&](std::string& s) { s[first_text + first_len] = 'x'; } },
        { "ids out of order",           [&](std::string& s) { set_u32(s, str_off + 4 + 12, 0); } },
        { "id above 65535",             [&](std::string& s) { set_u32(s, str_off + 4, 0x10000); } },
        { "version magic",              [&](std::string& s) { s[ver_off] = 'X'; } },
        { "version size field",         [&](std::string& s) { set_u32(s, ver_off + 4, uint32_t(ver_size + 4)); } },
        { "version signature",          [&](std::string& s) { set_u32(s, ver_off + 8, 0); } },
        { "huge translation count",     [&](std::string& s) { set_u32(s, translations, 0x40000000u); } },
        { "huge version string count",  [&](std::string& s) { set_u32(s, ver_strings, 0x20000000u); } },
        { "version key past the end",   [&](std::string& s) { set_u32(s, ver_strings + 4, uint32_t(ver_size)); } },
        { "version value past the end", [&](std::string& s) { set_u32(s, ver_strings + 12, 0xFFFFFFFFu); } },
        { "version key not hex",        [&](std::string& s) { s[first_key] = 'G'; } },
    };
    std::string path = kernel_tmp("modules_malformed.dll");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row, so damage does not add up.
        std::string bad = good;
        c.spoil(bad);
        kernel_write_bytes(path, bad);
        EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_BAD_EXE_FORMAT);
        // The version query reads the file by its path without a load, so it has to refuse the
        // damage too.
        EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), nullptr), 0u);
    }
    // Every cut of the file is refused (its size field no longer holds).
    for (size_t cut = 0; cut < n; cut++) {
        // Starts at 0 bytes and stops one short of the whole file.
        kernel_write_bytes(path, good.substr(0, cut));
        ASSERT_EQ(LoadLibraryA(path.c_str()), nullptr) << "cut at " << cut;
    }
    // And the good one still loads, so the cases above failed for their reason.
    kernel_write_bytes(path, good);
    HMODULE m = LoadLibraryA(path.c_str());
    EXPECT_NE(m, nullptr);
    FreeLibrary(m);
}

// Random damage must never crash: a module either loads and answers from
// inside itself, or is refused.
TEST_F(KernelModules, RandomDamageLoadsOrIsRefusedCleanly) {
    std::string good, error;
    ASSERT_TRUE(platform_module_image(kernel_sample_module(), &good, &error)) << error;
    std::string path = kernel_tmp("modules_random.dll");
    // A fixed seed makes the rounds repeat exactly, so a crash can be reproduced.
    std::mt19937 rng(20261231);
    for (int round = 0; round < 300; round++) {
        std::string bad = good;
        // Gives 1, 2 or 3 changed bytes in turn. A byte may be drawn twice or replaced by its own
        // value, so some rounds can leave a loadable file.
        int flips = 1 + round % 3;
        for (int i = 0; i < flips; i++)
            bad[rng() % bad.size()] = static_cast<char>(rng());
        kernel_write_bytes(path, bad);
        HMODULE m = LoadLibraryA(path.c_str());
        if (!m)
            continue;
        char buf[64];
        // The results are not compared, because damage inside a text can leave a valid module with
        // other words. What counts is that the lookups stay inside the module.
        for (UINT id : { 0u, 1u, 6000u, 6001u, 65535u })
            LoadStringA(m, id, buf, sizeof buf);
        FreeLibrary(m);
    }
}

TEST_F(KernelModules, FileNamesAreAbsoluteAndCutToTheBuffer) {
    std::string path = kernel_tmp("modules_name.dll");
    kernel_write_module(path, kernel_sample_module());
    // Makes the bare name below resolve through the working folder; the fixture moves back
    // afterwards.
    ASSERT_EQ(::chdir(kernel_tmp_dir().c_str()), 0);
    HMODULE m = LoadLibraryA("kernel_modules_name.dll");   // found in the working folder
    ASSERT_NE(m, nullptr);
    char full[MAX_PATH];
    DWORD n = GetModuleFileNameA(m, full, sizeof full);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(full[0], '/');
    EXPECT_TRUE(std::string(full).ends_with("/kernel_modules_name.dll")) << full;
    EXPECT_EQ(std::strlen(full), n);

    char small[8];
    std::memset(small, '#', sizeof small);
    // In 5 bytes go 4 characters and a terminator. A cut name returns the buffer size itself, 5,
    // with ERROR_INSUFFICIENT_BUFFER, whereas a name that fits returns its length without the
    // terminator.
    EXPECT_EQ(GetModuleFileNameA(m, small, 5), 5u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(small, 5), std::string(full, 4) + '\0');
    EXPECT_EQ(small[5], '#');
    EXPECT_EQ(GetModuleFileNameA(m, small, 0), 0u);

    // Found again by its file name, case ignored, extension optional.
    EXPECT_EQ(GetModuleHandleA("KERNEL_MODULES_NAME.DLL"), m);
    EXPECT_EQ(GetModuleHandleA("kernel_modules_name"), m);
    EXPECT_EQ(GetModuleHandleA("kernel_modules_other.dll"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
    FreeLibrary(m);
    // Lookup by name only finds modules that are loaded; the file is still on disk here.
    EXPECT_EQ(GetModuleHandleA("kernel_modules_name.dll"), nullptr);
}

// The program's handle stays the same for the whole run, while the file it answers for can be
// exchanged. A null module means that same instance in the calls below.
TEST_F(KernelModules, ProgramInstanceStandsForTheNamedModuleFile) {
    HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), program);

    // By default: the executable, which has no resources.
    char name[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(program, name, sizeof name), 0u);
    // Depends on the test executable having "platform_tests" in its path.
    EXPECT_NE(std::string(name).find("platform_tests"), std::string::npos) << name;
    char buf[32];
    EXPECT_EQ(LoadStringA(nullptr, 1, buf, sizeof buf), 0);

    std::string engine = kernel_tmp("modules_engine.dll");
    kernel_write_module(engine, kernel_sample_module());
    // From here on strings and file name come from this module, although LoadLibraryA was not
    // called for it.
    platform_set_program_module_file(engine.c_str());
    EXPECT_EQ(GetModuleHandleA(nullptr), program);   // the same instance, another file
    ASSERT_GT(GetModuleFileNameA(nullptr, name, sizeof name), 0u);
    EXPECT_TRUE(std::string(name).ends_with("/kernel_modules_engine.dll")) << name;
    EXPECT_EQ(LoadStringA(program, 6000, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "probe");
    EXPECT_EQ(LoadStringA(nullptr, 1, buf, sizeof buf), 3);
    // The exchanged file is also found under its own name, and gives the program's handle, not a
    // second one.
    EXPECT_EQ(GetModuleHandleA("kernel_modules_engine"), program);

    // The program's instance is never freed.
    EXPECT_TRUE(FreeLibrary(program));
    EXPECT_EQ(LoadStringA(program, 1, buf, sizeof buf), 3);
}

// A name without a folder is searched for beside the program's module file. Only the folder of
// that file matters here: the test writes kernel_modules_hostDE.dll but not the host module
// itself.
TEST_F(KernelModules, BareNamesAreFoundBesideTheProgramModule) {
    std::string folder = kernel_tmp_dir();
    platform_set_program_module_file((folder + "/kernel_modules_host.dll").c_str());
    kernel_write_module(folder + "/kernel_modules_hostDE.dll", kernel_sample_module());
    // Leaves the folder, so the module cannot be found through the working folder and the search
    // beside the program has to do it. The "./" name at the end fails for the same reason.
    ASSERT_EQ(::chdir("/"), 0);
    HMODULE m = LoadLibraryA("kernel_modules_hostDE.dll");
    ASSERT_NE(m, nullptr);
    char name[MAX_PATH];
    GetModuleFileNameA(m, name, sizeof name);
    // The reported name has symbolic links resolved, so the temporary folder must be resolved too
    // before the two are compared.
    char real_folder[PATH_MAX];
    ASSERT_NE(realpath(folder.c_str(), real_folder), nullptr);
    EXPECT_EQ(std::string(name), std::string(real_folder) + "/kernel_modules_hostDE.dll");
    FreeLibrary(m);
    // A name with a folder is only looked for there.
    EXPECT_EQ(LoadLibraryA("./kernel_modules_hostDE.dll"), nullptr);
}

}  // namespace
