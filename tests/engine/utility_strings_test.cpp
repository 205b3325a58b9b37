// String, path and rounding helpers.
#include "engine/qel3d_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

TEST(UtilityStrings, EqualityTreatsNullAsEmpty) {
    // Gives one case in which both arguments are the very same pointer.
    const char* same = "abc";
    struct Case { const char* a; const char* b; int equal; };
    const Case cases[] = {
        { nullptr, "", 1 }, { "", nullptr, 1 }, { nullptr, nullptr, 1 }, { same, same, 1 },
        { "abc", "abc", 1 }, { "abc", "abd", 0 }, { nullptr, "x", 0 }, { "x", nullptr, 0 },
        { "ab", "abc", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.a ? c.a : "NULL") << " / " << (c.b ? c.b : "NULL"));
        // The result must be exactly 1 or 0, not just non-zero.
        EXPECT_EQ(str_equal(c.a, c.b), c.equal);
    }
}

TEST(UtilityStrings, DuplicateAndLowerCase) {
    EXPECT_EQ(str_dup(nullptr), nullptr);
    char* copy = str_dup("Mixed Case");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Mixed Case");
    // str_lower is not told the size of the buffer, so the caller must provide 1000 bytes: 999
    // characters and the terminator.
    char lower[1000];
    str_lower(copy, lower);
    EXPECT_STREQ(lower, "mixed case");
    free(copy);
    // At most 999 characters are copied; the copy is always terminated.
    std::string long_text(1500, 'A');
    str_lower(long_text.c_str(), lower);
    EXPECT_EQ(std::string(lower), std::string(999, 'a'));
}

TEST(UtilityStrings, RoundToIntAddsAHalfAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    // The sum x + 0.5 is cut toward zero: -0.6 gives -0.1 and so 0, -1.6 gives -1.1 and so -1.
    // That is also why -2147483648.0 ends at INT_MIN + 1. Values beyond int stop at its limits,
    // and NaN gives 0.
    struct Case { double x; int want; };
    const Case cases[] = {
        { 2.4, 2 }, { 2.5, 3 }, { -0.4, 0 }, { -0.6, 0 }, { -1.6, -1 },   // toward zero
        { 1e20, INT_MAX }, { -1e20, INT_MIN }, { inf, INT_MAX }, { -inf, INT_MIN },
        { std::nan(""), 0 }, { 2147483646.0, 2147483646 }, { 2147483647.0, INT_MAX }, { -2147483648.0, INT_MIN + 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x);
        EXPECT_EQ(round_to_int(c.x), c.want);
    }
}

TEST(UtilityStrings, ExpandPathReplacesVariableComponents) {
    setenv("QEL3D_T_HOME", "/u", 1);
    setenv("QEL3D_T_EMPTY", "", 1);
    // Clears a value the surrounding environment might hold; the case relies on an unknown
    // variable staying in the path as written.
    unsetenv("QEL3D_T_UNSET");
    struct Case { const char* path; const char* want; };
    // Doubled and trailing slashes in the path are dropped, but a variable's value goes in
    // unchanged, so "a/" followed by "/u" keeps both slashes.
    const Case cases[] = {
        { "$QEL3D_T_HOME/data/x.dat", "/u/data/x.dat" },
        { "$QEL3D_T_UNSET/data/x.dat", "$QEL3D_T_UNSET/data/x.dat" },
        { "/abs//dir/file", "/abs/dir/file" },
        { "rel/file/", "rel/file" },
        { "/", "/" },
        { "", "" },
        { "a/$QEL3D_T_HOME", "a//u" },
        // An empty value must not move the rest of the path to the root.
        { "$QEL3D_T_EMPTY/data/x.dat", "$QEL3D_T_EMPTY/data/x.dat" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const char* got = expand_path(c.path);
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, c.want);
    }
    EXPECT_EQ(expand_path(nullptr), nullptr);
}

TEST(UtilityStrings, ExpandPathRefusesWhatWouldNotFit) {
    // The limit counts characters without the terminator: exactly that many pass, one more gives
    // null.
    std::string fits(QEL3D_EXPAND_PATH_MAX, 'a');
    ASSERT_NE(expand_path(fits.c_str()), nullptr);
    EXPECT_EQ(std::string(expand_path(fits.c_str())), fits);
    std::string too_long(QEL3D_EXPAND_PATH_MAX + 1, 'a');
    EXPECT_EQ(expand_path(too_long.c_str()), nullptr);
    setenv("QEL3D_T_BIG", std::string(800, 'b').c_str(), 1);
    // The limit applies to the expanded text: a short input grows to 800 + 1 + 800 = 1601
    // characters and is refused, while 802 still fit.
    EXPECT_EQ(expand_path("$QEL3D_T_BIG/$QEL3D_T_BIG"), nullptr);
    EXPECT_NE(expand_path("$QEL3D_T_BIG/x"), nullptr);
}
