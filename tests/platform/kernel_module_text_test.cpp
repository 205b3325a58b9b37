// kernel_module_text_test.cpp - the text description of a module: what it
// builds, and descriptions refused with the line at fault.
#include "platform/kernel_test_util.h"

namespace {

// Takes one description through the whole chain: parsed into a PlatformModuleDesc, written as a
// module file, loaded, and asked for its strings.
TEST(KernelModuleText, DescriptionBuildsAModuleThatAnswers) {
    // Backslashes are doubled for C++, so the parser sees \xE9, \t and \" and has to decode them
    // itself. A # starts a comment outside quotes but is plain text inside them, and ids may come
    // in any order.
    const char* text =
        "# a language module\n"
        "[strings]\n"
        "6000 \"probe\"   # the probe string\n"
        "6001 \"Lin\\xE9aire\\t\\\"quoted\\\" # not a comment\"\n"
        "  17   \"\"\n"
        "\n"
        "[version]\n"
        "FileVersion 1.2.3.4\n"
        "ProductVersion 5.6.7.8\n"
        "FileDate 0x10 0x20\n"
        "[stringfileinfo 040C04E4]\n"
        "ProductName \"Graphique\"\n"
        "[translation]\n"
        "0x040C 1252\n";
    PlatformModuleDesc d;
    std::string error;
    ASSERT_TRUE(platform_parse_module_text(text, &d, &error)) << error;
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "aire" is one.
    EXPECT_EQ(d.strings.at(6001), "Lin\xE9" "aire\t\"quoted\" # not a comment");
    EXPECT_EQ(d.strings.at(17), "");
    EXPECT_EQ(d.fixed.dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(d.fixed.dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(d.fixed.dwProductVersionLS, 0x00070008u);
    EXPECT_EQ(d.fixed.dwFileDateMS, 0x10u);
    EXPECT_EQ(d.fixed.dwFileDateLS, 0x20u);
    ASSERT_EQ(d.translations.size(), 1u);
    // The language sits in the low half and the code page in the high half: 1252 is 0x04E4, giving
    // 0x04E4040C. The string table's key above, 040C04E4, has them the other way round.
    EXPECT_EQ(d.translations[0], 0x04E4040Cu);

    std::string path = kernel_tmp("module_text_built.dll");
    kernel_write_module(path, d);
    HMODULE m = LoadLibraryA(path.c_str());
    ASSERT_NE(m, nullptr);
    char buf[64];
    EXPECT_EQ(LoadStringA(m, 6000, buf, sizeof buf), 5);
    EXPECT_EQ(LoadStringA(m, 17, buf, sizeof buf), 0);   // present but empty
    FreeLibrary(m);
}

TEST(KernelModuleText, FaultsNameTheirLine) {
    struct Case { const char* text; const char* want; };
    const Case cases[] = {
        { "1 \"before any section\"\n",               "line 1:" },
        { "[strings]\n1 \"a\"\n1 \"b\"\n",           "line 3: string 1 given twice" },
        { "[strings]\n65536 \"too big\"\n",          "line 2:" },
        { "[strings]\n-1 \"negative\"\n",            "line 2:" },
        { "[strings]\n5 unquoted\n",                 "line 2:" },
        { "[strings]\n5 \"open\n",                   "line 2: text without its closing quote" },
        { "[strings]\n5 \"bad \\q escape\"\n",       "line 2: unknown escape" },
        { "[strings]\n5 \"zero \\x00 byte\"\n",      "line 2:" },
        { "[strings]\n5 \"half \\x4\"\n",            "line 2:" },
        { "[fonts]\n",                               "line 1: unknown section [fonts]" },
        { "[strings] extra\n",                       "line 1:" },
        { "[stringfileinfo]\n",                      "line 1:" },
        { "[version]\nFileVersion 1.2.3\n",          "line 2:" },
        { "[version]\nFileVersion 1.2.3.65536\n",    "line 2:" },
        { "[version]\nFileVersion 1.2.3.4.5\n",      "line 2:" },
        { "[version]\nFileFlags\n",                  "line 2:" },
        { "[version]\nFileDate 1\n",                 "line 2:" },
        { "[version]\nColour 3\n",                   "line 2: unknown version field Colour" },
        { "[stringfileinfo 040904E4]\nName \"a\"\nName \"b\"\n", "line 3: Name given twice" },
        { "[translation]\n0x10000 1252\n",           "line 2:" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlatformModuleDesc d;
        // A value from before the call. Some rows read a good line before the bad one, such as
        // string 1 before its duplicate, so a parser that stored results as it went would be
        // caught.
        d.strings[99] = "untouched";
        std::string error;
        EXPECT_FALSE(platform_parse_module_text(c.text, &d, &error));
        // rfind with position 0 only matches at the very start, so the message must begin with the
        // wanted text.
        EXPECT_EQ(error.rfind(c.want, 0), 0u) << error;
        EXPECT_EQ(d.strings.at(99), "untouched") << "a failed read leaves the result alone";
    }
}

// The writer checks a description built in code, which has not passed the parser's own checks.
TEST(KernelModuleText, WriterRefusesWhatCouldNotLoad) {
    struct Case { const char* name; PlatformModuleDesc d; };
    std::vector<Case> cases(3);
    cases[0].name = "id above 65535";
    cases[0].d.strings[70000] = "x";
    cases[1].name = "zero byte in a text";
    // The explicit length keeps the zero byte; a plain literal would end at "a" and make a valid
    // text.
    cases[1].d.strings[1] = std::string("a\0b", 3);
    cases[2].name = "table key not 8 hex digits";
    cases[2].d.has_version = true;
    cases[2].d.version_strings = { { "0409", "ProductName", "x" } };
    std::string path = kernel_tmp("module_text_refused.dll");
    // A file from an earlier run would hide whether the refused writes created anything.
    DeleteFileA(path.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(platform_write_module(path.c_str(), c.d, &error));
        EXPECT_FALSE(error.empty());
        // ERROR_FILE_NOT_FOUND, as opposed to a format error, shows that not even a partial file
        // was left.
        EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), nullptr), 0u);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND) << "nothing was written";
    }
    std::string error;
    // No step here creates the input text, so building fails on reading before any parsing.
    EXPECT_FALSE(platform_build_module(kernel_tmp("module_text_none.txt").c_str(), path.c_str(), &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
