// kernel_version_test.cpp - version information: sizes, copies, queries
// of the fixed record, strings and translations, and the engine's own
// module description.
#include "platform/kernel_test_util.h"

#include <cstring>
#include <vector>

namespace {

// The version block of the module at `path`, as a caller gets it.
std::vector<uint8_t> version_block(const std::string& path)
{
    // The handle starts at 99, a value the call must replace, so the zero checked below shows that
    // it was written and not left alone.
    DWORD handle = 99;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    // These checks are EXPECT, not ASSERT, because a fatal assertion needs a void function and
    // this one returns the block. After a failed size query the code goes on with an empty vector.
    EXPECT_GT(size, 0u) << "error " << GetLastError();
    std::vector<uint8_t> block(size);
    EXPECT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    return block;
}

// The version block of the sample module, written under `name`.
std::vector<uint8_t> sample_block(const char* name)
{
    std::string path = kernel_tmp(name);
    // A fatal failure in this helper returns from the helper only, so version_block still runs.
    // Each test passes its own file name, which keeps one test's module from replacing another's.
    kernel_write_module(path, kernel_sample_module());
    return version_block(path);
}

// A failed lookup becomes the text "<missing>", so a table of cases can state hits and misses in
// the same column. The returned string is a copy and may outlive the block that the queried value
// points into.
std::string query_string(const std::vector<uint8_t>& block, const char* sub_block)
{
    void* value = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), sub_block, &value, &len))
        return "<missing>";
    const char* s = static_cast<const char*>(value);
    // For "8.0.7" the expected length is 6: five characters and the terminator.
    EXPECT_EQ(len, std::strlen(s) + 1) << "length counts the terminator";
    return s;
}

TEST(KernelVersion, FixedInformationHasTheSignatureAndNumbers) {
    std::vector<uint8_t> block = sample_block("version_fixed.dll");
    void* value = nullptr;
    UINT len = 0;
    // The sub-block is a single backslash, the root of the block, which selects the fixed record.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &len));
    ASSERT_EQ(len, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO f;
    std::memcpy(&f, value, sizeof f);
    // kernel_sample_module assigns neither the signature nor the structure version, so these two
    // checks cover more than a copy of the sample's numbers.
    EXPECT_EQ(f.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(f.dwStrucVersion, VS_FFI_STRUCVERSION);
    // Each DWORD packs two numbers, the major one in the high word. 0x00080000 gives 8 and 0, and
    // 0x00070001 gives 7 and 1, so the file version reads 8.0.7.1.
    EXPECT_EQ(HIWORD(f.dwFileVersionMS), 8);
    EXPECT_EQ(LOWORD(f.dwFileVersionMS), 0);
    EXPECT_EQ(HIWORD(f.dwFileVersionLS), 7);
    EXPECT_EQ(LOWORD(f.dwFileVersionLS), 1);
    EXPECT_EQ(f.dwFileType, VFT_DLL);
    // The value must point into the caller's own block, and the record must end no later than the
    // block does.
    EXPECT_GE((uint8_t*)value, block.data());
    EXPECT_LE((uint8_t*)value + len, block.data() + block.size());
}

TEST(KernelVersion, StringsAreFoundByTableAndName) {
    std::vector<uint8_t> block = sample_block("version_strings.dll");
    struct Case { const char* sub_block; const char* want; };
    // Only a complete path of three parts gives a string here. A path that stops at the table, or
    // goes on past the name, counts as missing just like a wrong name.
    const Case cases[] = {
        { "\\StringFileInfo\\040904E4\\ProductName",     "Sample Chart" },
        { "\\StringFileInfo\\040904E4\\ProductVersion",  "8.0.7" },
        { "\\StringFileInfo\\040904E4\\LegalCopyright",  "Copyright sample" },
        { "\\StringFileInfo\\040704E4\\ProductName",     "Beispiel" },
        { "\\stringfileinfo\\040904e4\\productname",     "Sample Chart" },   // case ignored
        { "StringFileInfo\\040904E4\\ProductName",       "Sample Chart" },   // leading '\' optional
        { "\\StringFileInfo\\040904E4\\LegalCopyright2", "<missing>" },
        { "\\StringFileInfo\\040904B0\\ProductName",     "<missing>" },      // another code page
        { "\\StringFileInfo\\040904E4\\ProductNam",      "<missing>" },      // no prefix matches
        { "\\StringFileInfo\\040904E4",                  "<missing>" },
        { "\\StringFileInfo",                            "<missing>" },
        { "\\StringFileInfo\\040904E4\\ProductName\\x",  "<missing>" },
        { "\\Nothing\\040904E4\\ProductName",            "<missing>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub_block);
        EXPECT_EQ(query_string(block, c.sub_block), c.want);
    }
}

TEST(KernelVersion, TranslationsComeFromTheTablesWhenNotGiven) {
    std::vector<uint8_t> block = sample_block("version_translation.dll");
    void* value = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &len));
    // The sample has four strings but two distinct tables, 040904E4 and 040704E4. One DWORD for
    // each table makes 8 bytes.
    ASSERT_EQ(len, 8u);
    DWORD pairs[2];
    std::memcpy(pairs, value, sizeof pairs);
    // The table key 040904E4 splits into language 0x0409, kept in the low word, and code page
    // 0x04E4, which is 1252, in the high word. The pairs follow the order of the tables in the
    // description; sorted by language, 0x0407 would come first.
    EXPECT_EQ(LOWORD(pairs[0]), 0x0409);
    EXPECT_EQ(HIWORD(pairs[0]), 1252);
    EXPECT_EQ(LOWORD(pairs[1]), 0x0407);
}

TEST(KernelVersion, SmallBuffersAndMissingBlocksFailCleanly) {
    std::string path = kernel_tmp("version_small.dll");
    kernel_write_module(path, kernel_sample_module());
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    ASSERT_GT(size, 8u);
    // The fill byte is not zero, so a partial copy or a cleared buffer would show up in the check
    // of buf[0].
    std::vector<uint8_t> buf(size, 0xCD);
    EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, size - 1, buf.data()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buf[0], 0xCD) << "nothing is copied into a buffer too small";

    // This module keeps its string table and drops only the version information, so the file is
    // still a valid module and the error must name the absent resource, not a bad format.
    PlatformModuleDesc no_version = kernel_sample_module();
    no_version.has_version = false;
    std::string bare = kernel_tmp("version_none.dll");
    kernel_write_module(bare, no_version);
    std::string text = kernel_tmp("version_text.dll");
    kernel_write_bytes(text, "not a module");
    // The last two cases differ in what is absent. The first names a file missing from an existing
    // folder, the second a file in a folder "kernel_nofolder" that does not exist, and each has
    // its own error code.
    struct Case { std::string path; DWORD error; };
    const Case cases[] = {
        { bare,                              ERROR_RESOURCE_TYPE_NOT_FOUND },
        { text,                              ERROR_BAD_EXE_FORMAT },
        { kernel_tmp("version_missing.dll"), ERROR_FILE_NOT_FOUND },
        { kernel_tmp("nofolder/x.dll"),      ERROR_PATH_NOT_FOUND },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileVersionInfoSizeA(c.path.c_str(), nullptr), 0u);
        EXPECT_EQ(GetLastError(), c.error);
        // The buffer and size are those that fit the sample module, so the refusal here comes from
        // the file and not from a short buffer.
        EXPECT_FALSE(GetFileVersionInfoA(c.path.c_str(), 0, size, buf.data()));
    }
    EXPECT_EQ(GetFileVersionInfoSizeA(nullptr, nullptr), 0u);
}

TEST(KernelVersion, DamagedBlocksAreNotRead) {
    const std::vector<uint8_t> good = sample_block("version_damaged.dll");
    // `at` is a byte offset into the block, and `byte` is the value written over it in a fresh
    // copy of the good block.
    struct Case { const char* name; size_t at; uint8_t byte; };
    const Case cases[] = {
        { "magic",             0, 'X' },
        { "size field",        4, 20 },     // less than the fixed part
        { "signature",         8, 0 },
        { "translation count", 63, 0x40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.byte;
        // The size is stored low byte first, so the next byte must be cleared too. With byte 4
        // alone set to 20, a size of 0x0234 would become 0x0214, or 532, and not 20.
        if (c.at == 4)
            bad[5] = 0;
        // Both outputs start with non-zero values, so the null and zero expected below prove that
        // a failing query resets them.
        void* value = &bad;
        UINT len = 7;
        // The query asks for the fixed record even where the translation count is the damaged
        // part, so the block has to be checked as a whole before a query is answered.
        EXPECT_FALSE(VerQueryValueA(bad.data(), "\\", &value, &len));
        EXPECT_EQ(value, nullptr);
        EXPECT_EQ(len, 0u);
    }
    void* value;
    UINT len;
    EXPECT_FALSE(VerQueryValueA(nullptr, "\\", &value, &len));
    EXPECT_FALSE(VerQueryValueA(good.data(), nullptr, &value, &len));
}

TEST(KernelVersion, EngineModuleDescriptionNamesTheProduct) {
    std::string description = std::string(QEL3D_SOURCE_DIR) + "/engine/resources/qel3d_module.txt";
    std::string module = kernel_tmp("version_engine.dll");
    std::string error;
    // This module is built from the engine's text description, not from a PlatformModuleDesc
    // filled in by the test.
    ASSERT_TRUE(platform_build_module(description.c_str(), module.c_str(), &error)) << error;
    std::vector<uint8_t> block = version_block(module);
    EXPECT_EQ(query_string(block, "\\StringFileInfo\\040904E4\\ProductName"), "Quendravolix Chart 8.0 3D");
    EXPECT_EQ(query_string(block, "\\StringFileInfo\\040904E4\\ProductVersion"), "8.0.7");
    EXPECT_EQ(query_string(block, "\\StringFileInfo\\040904E4\\LegalCopyright"), "Copyright \xA9 Quendravolix");
    void* value = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &len));
    const auto* f = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(f->dwFileVersionMS, 0x00080000u);
    EXPECT_EQ(f->dwFileVersionLS, 0x00070000u);
}

// The build makes the engine's module file in the build folder; a host
// names it as the program's module.
TEST(KernelVersion, BuiltEngineModuleServesAsTheProgramModule) {
    std::string built = std::string(QEL3D_BINARY_DIR) + "/qel3d.dll";
    // Only an absent file skips the test. A file that exists but cannot be read as a module gives
    // another error, and the test goes on and fails.
    if (GetFileVersionInfoSizeA(built.c_str(), nullptr) == 0 && GetLastError() == ERROR_FILE_NOT_FOUND)
        GTEST_SKIP() << "the module file is made by the full build";
    platform_set_program_module_file(built.c_str());
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(GetModuleHandleA(nullptr), path, sizeof path), 0u);
    EXPECT_TRUE(std::string(path).ends_with("/qel3d.dll")) << path;
    // The path used is the one GetModuleFileNameA returned, so this follows a host's route from
    // program module to product name.
    std::vector<uint8_t> block = version_block(path);
    EXPECT_EQ(query_string(block, "\\StringFileInfo\\040904E4\\ProductName"), "Quendravolix Chart 8.0 3D");
    // The setting belongs to the process and would otherwise carry over into tests that run later.
    // The skip above returns before it is made.
    platform_set_program_module_file(nullptr);
}

}  // namespace
