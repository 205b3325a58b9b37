// kernel_locale_test.cpp - abbreviated language names and the user's
// language from the setting and the environment.
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Folds success and failure into one string so that tables can hold either.
// ERROR_INVALID_PARAMETER is 87, so a refused locale reads "<fail 87>".
std::string abbrev(LCID lcid)
{
    char buf[8] = "?";
    int n = GetLocaleInfoA(lcid, LOCALE_SABBREVLANGNAME, buf, sizeof buf);
    return n > 0 ? std::string(buf) : "<fail " + std::to_string(GetLastError()) + ">";
}

// Sets one environment variable for the life of the object.
struct EnvVar {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one set to an empty string, since both leave old empty.
    bool had;
    // A null value removes the variable for the life of the object instead of setting it.
    EnvVar(const char* n, const char* value) : name(n)
    {
        const char* v = std::getenv(n);
        had = v != nullptr;
        // Copied before the change below, because setenv and unsetenv may invalidate the pointer
        // getenv returned.
        old = v ? v : "";
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~EnvVar()
    {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

// The chosen language is shared by the whole process. Resetting it with 0 lets the next test start
// without a setting, which the environment test relies on.
struct KernelLocale : testing::Test {
    void TearDown() override { platform_set_user_lang_id(0); }
};

// The low ten bits of a language id are the primary language and the bits above them the
// sublanguage. 0x0407 and 0x0807 share primary 0x07 with sublanguages 1 and 2; 0x7C07 is the same
// primary with sublanguage 31, which must fail.
TEST_F(KernelLocale, AbbreviatedNamesByLanguage) {
    struct Case { LANGID lang; const char* want; };
    const Case cases[] = {
        { 0x0409, "ENU" }, { 0x0809, "ENG" }, { 0x0407, "DEU" }, { 0x0807, "DES" },
        { 0x0C07, "DEA" }, { 0x040C, "FRA" }, { 0x0C0C, "FRC" }, { 0x040A, "ESP" },
        { 0x0C0A, "ESN" }, { 0x0410, "ITA" }, { 0x0411, "JPN" }, { 0x0413, "NLD" },
        { 0x0416, "PTB" }, { 0x041D, "SVE" }, { 0x0419, "RUS" },
        { 0x0C09 | 0, "ENA" },
        { 0x7C07, "<fail 87>" },   // no such German
        { 0x03FF, "<fail 87>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "lang=0x" << c.lang);
        EXPECT_EQ(abbrev(MAKELCID(c.lang, SORT_DEFAULT)), c.want);
    }
}

// One setting drives both the user and the system defaults, whether asked for as an id or through
// the default-locale constants. In the last check 0x0807 & 0x3FF is 0x07, and with 0x400 it
// becomes 0x0407, so the Swiss choice falls back to plain German.
TEST_F(KernelLocale, DefaultLocalesFollowTheUserLanguage) {
    platform_set_user_lang_id(0x0807);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0807);
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0807);
    EXPECT_EQ(GetUserDefaultLCID(), 0x0807u);
    EXPECT_EQ(abbrev(LOCALE_USER_DEFAULT), "DES");
    EXPECT_EQ(abbrev(LANG_USER_DEFAULT), "DES");
    EXPECT_EQ(abbrev(LOCALE_SYSTEM_DEFAULT), "DES");
    // The primary language with the default sublanguage, as the engine forms it.
    EXPECT_EQ(abbrev((0x0807 & 0x3FF) | 0x400), "DEU");
}

// The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES, LANG.
// Encoding and modifier after the country are ignored, and a name without a known language gives
// 0x0409. The answer must follow each row's change, so it cannot be kept from one call to the
// next.
TEST_F(KernelLocale, EnvironmentChoosesTheUserLanguage) {
    struct Case { const char* lc_all; const char* lc_messages; const char* lang; LANGID want; };
    const Case cases[] = {
        { nullptr, nullptr, "de_DE.UTF-8",   0x0407 },
        { nullptr, nullptr, "de_CH.UTF-8",   0x0807 },
        { nullptr, nullptr, "fr_CA",         0x0C0C },
        { nullptr, nullptr, "de",            0x0407 },   // language alone: its default country
        { nullptr, nullptr, "de_XX.UTF-8",   0x0407 },   // unknown country: likewise
        { nullptr, nullptr, "en_GB.ISO-8859-1@euro", 0x0809 },
        { nullptr, nullptr, "C",             0x0409 },
        { nullptr, nullptr, "POSIX",         0x0409 },
        { nullptr, nullptr, "xx_YY",         0x0409 },
        { nullptr, nullptr, nullptr,         0x0409 },
        { nullptr, "it_IT", "de_DE",         0x0410 },   // LC_MESSAGES before LANG
        { "ja_JP", "it_IT", "de_DE",         0x0411 },   // LC_ALL before both
        { "",      nullptr, "de_DE",         0x0407 },   // set but empty does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.lc_all ? c.lc_all : "-") << " LC_MESSAGES="
                                        << (c.lc_messages ? c.lc_messages : "-") << " LANG=" << (c.lang ? c.lang : "-"));
        // All three are set or removed in each row so that the environment of the test run cannot
        // leak in. They live inside the loop, so each row ends with the original values restored.
        EnvVar a("LC_ALL", c.lc_all), m("LC_MESSAGES", c.lc_messages), l("LANG", c.lang);
        EXPECT_EQ(GetUserDefaultLangID(), c.want);
    }
    EnvVar l("LANG", "de_DE");
    platform_set_user_lang_id(0x040C);   // the setting wins over the environment
    EXPECT_EQ(GetUserDefaultLangID(), 0x040C);
}

// Null with size 0 asks for the size needed, which is 4: three letters and the terminator. A
// buffer of 4 is therefore just enough and 3 is refused.
TEST_F(KernelLocale, SizeProtocolAndBadArguments) {
    char buf[8];
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SABBREVLANGNAME, nullptr, 0), 4);   // size needed
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SABBREVLANGNAME, buf, 4), 4);
    EXPECT_STREQ(buf, "ENU");
    std::strcpy(buf, "keep");
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SABBREVLANGNAME, buf, 3), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(GetLocaleInfoA(0x0409, 0x7777, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_FLAGS);
    // A null buffer is only a size query when the size is 0 too; with 8 it is a bad argument.
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SABBREVLANGNAME, nullptr, 8), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SABBREVLANGNAME, buf, -1), 0);
}

}  // namespace
