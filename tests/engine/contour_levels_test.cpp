/*
 * Checks how contour levels are computed, looked up, copied, and read from and written to text
 * files. Level tables are borrowed from vectors on the way in and turned back into vectors for
 * comparison, while tables returned by the code under test are given back through its own free
 * function. The file tests put exact bytes into a scratch file that disappears at scope exit, then
 * compare values, return codes and the full message text. Two pieces of process-wide state are
 * changed and put back inside single tests: the locale and the file-size limit.
 */
#include "contour_test_util.h"
#include "core/contour.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The buffer starts out full of -7, a value that no case expects, so a level that is counted but
// not stored shows up in the comparison. The vector is then cut to the returned count, which makes
// "no levels" an empty vector.
std::vector<double> levels_of(double zlo, double zhi, int n)
{
    std::vector<double> v(QEL3D_MAX_LINEAR_LEVELS + 1, -7.0);
    int count = linear_levels(zlo, zhi, n, v.data());
    v.resize(count);
    return v;
}

// The table borrows the vector's storage, so the vector must outlive it and must not grow
// meanwhile. That is also why these tables are not passed to free_distn_table.
Qel3dDistnTable table_of(std::vector<double>& v)
{
    return Qel3dDistnTable{ (int)v.size(), v.empty() ? nullptr : v.data() };
}

// A table with count 0 and null values gives an empty vector, since adding 0 to a null pointer is
// valid in C++. The tests on empty files depend on this.
std::vector<double> values_of(const Qel3dDistnTable* t)
{
    return std::vector<double>(t->values, t->values + t->count);
}

} // namespace

// The ends are rounded as well as the inner levels: 1.2345e-7 to 9.8765e-7 is expected to give
// 1.2e-7 and 9.9e-7, both just outside the range asked for. With 0 to 1 and n = 4 there are three
// steps, so 0.3333 becomes 0.33 and 0.6667 becomes 0.67.
TEST(ContourLevels, LinearLevelsRoundToTheirTellingDigits) {
    struct Case { double zlo, zhi; int n; std::vector<double> want; };
    const Case cases[] = {
        { 0, 100, 11, { 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 } },
        { 0.001, 0.002, 3, { 0.001, 0.0015, 0.002 } },
        { 0.000001, 0.000003, 3, { 1e-6, 2e-6, 3e-6 } },
        { 0, 1, 5, { 0, 0.25, 0.5, 0.75, 1 } },
        { 3.7, 9.2, 1, { 3.7 } },                      // one level: zlo
        { 0, 1, 3, { 0, 0.5, 1 } },
        { 0, 1, 4, { 0, 0.33, 0.67, 1 } },             // step 0.333: two digits
        { 1e6, 1e7, 2, { 1e6, 1e7 } },                 // exponent form
        { 1.2345e-7, 9.8765e-7, 2, { 1.2e-7, 9.9e-7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zlo << ".." << c.zhi << " n=" << c.n);
        std::vector<double> got = levels_of(c.zlo, c.zhi, c.n);
        // A fatal check, because the loop below indexes both vectors by the size of the first.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_DOUBLE_EQ(got[i], c.want[i]) << "level " << i;
    }
}

// Equal ends, infinite or NaN ends, 1e308 as an end and counts of zero or less must all give an
// empty result.
TEST(ContourLevels, DegenerateRangesHaveNoLevels) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double zlo, zhi; int n; };
    const Case cases[] = {
        { 5, 5, 10 },        // empty range
        { 0, 1e308, 10 },    // unset end
        { 1e308, 1e308, 10 },
        { -inf, 1, 10 },
        { 0, inf, 10 },
        { nan, 1, 10 },
        { 0, nan, 10 },
        { 0, 1, 0 },
        { 0, 1, -3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zlo << ".." << c.zhi << " n=" << c.n);
        EXPECT_TRUE(levels_of(c.zlo, c.zhi, c.n).empty());
    }
    // Too large a count is cut down to the maximum, not refused like 0 or -3.
    EXPECT_EQ(levels_of(0, 1, 500).size(), (size_t)QEL3D_MAX_LINEAR_LEVELS);
}

TEST(ContourLevels, LevelsIgnoreTheHostsDecimalComma) {
    // Hosts spell the same locale differently, so the first name that setlocale accepts is used.
    const char* names[] = { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" };
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string old = std::setlocale(LC_ALL, nullptr);
    bool set = false;
    for (const char* n : names)
        if (std::setlocale(LC_ALL, n)) {
            set = true;
            break;
        }
    // Skipping here leaves nothing to restore, as a failed setlocale call does not change the
    // locale.
    if (!set)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Under these locales printf writes 0.25 as 0,25, so any rounding that goes through text has
    // to cope with the comma.
    std::vector<double> got = levels_of(0, 1, 5);
    // Restored before the check, so that neither its output nor later tests in this process run
    // under the foreign locale.
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(got, (std::vector<double>{ 0, 0.25, 0.5, 0.75, 1 }));
}

// The band is the number of levels strictly below the value. For 15 those are 0 and 10, giving 2;
// for 10 it is just 0, giving 1, so a value on a level belongs to the band beneath it. A value
// above the last level gives the level count, here 4, which is one past the last valid index into
// the levels.
TEST(ContourLevels, BandIsTheFirstLevelNotBelowTheValue) {
    const double levels[] = { 0, 10, 20, 30 };
    struct Case { double value; int band; };
    const Case cases[] = {
        { -5, 0 }, { 0, 0 }, { 0.001, 1 }, { 10, 1 }, { 15, 2 }, { 30, 3 }, { 31, 4 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(levels_band(levels, 4, c.value), c.band) << "value " << c.value;
    EXPECT_EQ(levels_band(levels, 0, 5), 0);
}

// Count and pointer must agree: either both are empty or there is a positive count with values.
// Every value must then be finite, so one NaN or infinity makes the whole table invalid.
TEST(ContourDistnTable, ValidityNeedsConsistencyAndFiniteValues) {
    double good[] = { 1, 2 };
    double bad[] = { 1, std::numeric_limits<double>::quiet_NaN() };
    double inf[] = { std::numeric_limits<double>::infinity() };
    struct Case { Qel3dDistnTable t; int valid; };
    const Case cases[] = {
        { { 2, good }, 1 },
        { { 0, nullptr }, 1 },
        { { 3, nullptr }, 0 },  // a count without values
        { { 0, good }, 0 },     // values without a count
        { { -1, good }, 0 },
        { { 2, bad }, 0 },
        { { 1, inf }, 0 },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        EXPECT_EQ(distn_table_valid(&cases[i].t), cases[i].valid) << "case " << i;
    EXPECT_EQ(distn_table_valid(nullptr), 0);
}

// Sorting also drops repeats, so the six values become four and the count shrinks with them. The
// unsorted copy keeps both order and repeats.
TEST(ContourDistnTable, SortedCopyIsAscendingWithoutRepeats) {
    std::vector<double> v = { 3, 1, 2, 2, -4, 3 };
    Qel3dDistnTable t = table_of(v);
    Qel3dDistnTable* unsorted = copy_distn_table(&t, 0);
    Qel3dDistnTable* sorted = copy_distn_table(&t, 1);
    ASSERT_TRUE(unsorted && sorted);
    EXPECT_EQ(values_of(unsorted), v);
    // The copy has storage of its own, so freeing it leaves the vector's data alone.
    EXPECT_NE(unsorted->values, v.data());
    EXPECT_EQ(values_of(sorted), (std::vector<double>{ -4, 1, 2, 3 }));
    free_distn_table(unsorted);
    free_distn_table(sorted);

    // An empty table copies to an empty table, not to null, which keeps it apart from the failures
    // below.
    Qel3dDistnTable empty = { 0, nullptr };
    Qel3dDistnTable* e = copy_distn_table(&empty, 1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->count, 0);
    EXPECT_EQ(e->values, nullptr);
    free_distn_table(e);

    Qel3dDistnTable corrupt = { 3, nullptr };
    EXPECT_EQ(copy_distn_table(&corrupt, 1), nullptr);
    EXPECT_EQ(copy_distn_table(nullptr, 1), nullptr);
    // Freeing null has to be harmless; there is no result to compare, so the call passes by
    // returning.
    free_distn_table(nullptr);
}

// Every ordered comparison with NaN is false, so a plain less-than is no consistent order once NaN
// is present, and plain equality would not merge two NaNs. The expected result puts numbers first
// and a single NaN last: five values become 1, 2, NaN. The copy therefore accepts a table that
// distn_table_valid rejects.
TEST(ContourDistnTable, SortSurvivesNaN) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> v = { nan, 2, nan, 1, 2 };
    Qel3dDistnTable t = table_of(v);
    Qel3dDistnTable* s = copy_distn_table(&t, 1);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->count, 3);
    EXPECT_EQ(s->values[0], 1);
    EXPECT_EQ(s->values[1], 2);
    EXPECT_TRUE(std::isnan(s->values[2]));
    free_distn_table(s);
}

// A number at the start of a line is enough, so "4.5 metres" reads as 4.5. Files holding no
// numbers must still give a table, with count 0, because null is kept for errors.
TEST(ContourLevelsFile, ReadsValuesSortedSkippingComments) {
    struct Case { const char* name; const char* bytes; std::vector<double> want; };
    const Case cases[] = {
        { "plain", "!Contour Levels for x\n3\n1\n2\n2\n\n", { 1, 2, 3 } },
        { "crlf", "!Contour Levels for x\r\n3\r\n1\r\n\r\n2\r\n", { 1, 2, 3 } },
        { "no_final_newline", "1\n25", { 1, 25 } },
        { "blank_comment", "1\n   \t! a remark\n2\n", { 1, 2 } },
        { "blanks_only", "1\n \t \n2\n", { 1, 2 } },
        { "trailing_text", "  4.5 metres\n", { 4.5 } },
        { "exponent", "1e-3\n-2.5E2\n", { -250, 0.001 } },
        { "empty", "", {} },
        { "comments_only", "!a\n!b\n", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourScratch f(std::string("lvl_ok_") + c.name);
        f.write(c.bytes);
        char message[256] = "untouched";
        Qel3dDistnTable* t = read_distn_table(f.path.c_str(), message, sizeof message);
        ASSERT_NE(t, nullptr) << message;
        EXPECT_EQ(values_of(t), c.want);
        free_distn_table(t);
    }
}

// strtod accepts "nan" and "inf" and turns 1e999 into infinity, so parsing alone does not catch
// these lines; the result must be finite too. One bad line fails the whole file, even after good
// ones.
TEST(ContourLevelsFile, MalformedFilesFailWithTheirMessage) {
    const char bad_line[] = "Invalid dataline encountered for distribution table";
    // The bytes are a std::string so that a case can hold a NUL. The one that does passes its
    // length, 5, since construction from the bare literal would stop after "1\n".
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        { "word", "1\nhello\n2\n" },
        { "nan", "1\nnan\n" },
        { "inf", "inf\n" },
        { "huge", "1e999\n" },
        { "comma", ",5\n" },
        { "nul_in_line", std::string("1\n\0x\n", 5) },
        { "long_garbage", "1\n" + std::string(5000, 'x') + "\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourScratch f(std::string("lvl_bad_") + c.name);
        f.write(c.bytes);
        char message[256] = "";
        EXPECT_EQ(read_distn_table(f.path.c_str(), message, sizeof message), nullptr);
        EXPECT_STREQ(message, bad_line);
    }
}

// A reader that takes long lines in pieces could mistake the later nines for a number. Just the 7
// may come through, and a null message buffer is allowed.
TEST(ContourLevelsFile, LongCommentLinesStayComments) {
    ContourScratch f("lvl_long_comment");
    f.write("!" + std::string(5000, '9') + "\n7\n");
    Qel3dDistnTable* t = read_distn_table(f.path.c_str(), nullptr, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(values_of(t), std::vector<double>{ 7 });
    free_distn_table(t);
}

TEST(ContourLevelsFile, MissingFileIsReportedWithItsName) {
    ContourScratch f("lvl_missing");
    char message[256] = "";
    EXPECT_EQ(read_distn_table(f.path.c_str(), message, sizeof message), nullptr);
    EXPECT_EQ(std::string(message), "Unable to read distribution table from " + f.path + "\n");
}

TEST(ContourLevelsFile, MessageIsCutToTheBufferAndGoesToThePrinterWithout) {
    ContourScratch f("lvl_cut");
    char small[12];
    // Filled with Z so that a missing terminator would show. Twelve bytes hold the eleven
    // characters of "Unable to r" and the closing NUL.
    memset(small, 'Z', sizeof small);
    EXPECT_EQ(read_distn_table(f.path.c_str(), small, sizeof small), nullptr);
    EXPECT_STREQ(small, "Unable to r");

    // Hooks the message output from here to the end of the test. Without a buffer the text arrives
    // there with one newline more than the buffered form has.
    ContourMessages log;
    EXPECT_EQ(read_distn_table(f.path.c_str(), nullptr, 0), nullptr);
    EXPECT_EQ(log.all(), "Unable to read distribution table from " + f.path + "\n\n");
}

// The file keeps the table's order and six significant digits, so 123456789 is stored as
// 1.23457e+08. Reading sorts the values, which is why -2 comes first in the table read back.
TEST(ContourLevelsFile, WriteThenReadGivesTheTableAtSixDigits) {
    std::vector<double> v = { 3.14159265, -2, 1e-7, 123456789 };
    Qel3dDistnTable t = table_of(v);
    ContourScratch f("lvl_round_trip");
    char message[256] = "x";
    ASSERT_EQ(write_distn_table(&t, f.path.c_str(), message, sizeof message), 1) << message;
    // The buffer started as "x", so this shows that success clears it.
    EXPECT_STREQ(message, "");
    EXPECT_EQ(f.read(), "!Contour Levels for " + f.path + "\n3.14159\n-2\n1e-07\n1.23457e+08\n\n");
    Qel3dDistnTable* back = read_distn_table(f.path.c_str(), message, sizeof message);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(values_of(back), (std::vector<double>{ -2, 1e-7, 3.14159, 1.23457e8 }));
    free_distn_table(back);
}

// A null table is refused silently, with an empty message, while a corrupt one is named in the
// message. In each case the check must come before the target is opened for writing, or the old
// contents would be lost.
TEST(ContourLevelsFile, RefusedWritesLeaveTheOldFile) {
    ContourScratch f("lvl_refused");
    f.write("old contents\n");
    double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> bad = { 1, nan };
    Qel3dDistnTable corrupt = table_of(bad);
    Qel3dDistnTable inconsistent = { 2, nullptr };
    char message[256] = "x";
    EXPECT_EQ(write_distn_table(nullptr, f.path.c_str(), message, sizeof message), 0);
    EXPECT_STREQ(message, "");
    EXPECT_EQ(write_distn_table(&corrupt, f.path.c_str(), message, sizeof message), 0);
    EXPECT_NE(std::string(message).find("Corrupted distn table"), std::string::npos);
    EXPECT_EQ(write_distn_table(&inconsistent, f.path.c_str(), message, sizeof message), 0);
    EXPECT_EQ(f.read(), "old contents\n");
}

// The parent directory does not exist, so the file cannot be created whatever rights the process
// has.
TEST(ContourLevelsFile, UnwritablePlaceIsReported) {
    std::vector<double> v = { 1 };
    Qel3dDistnTable t = table_of(v);
    const char* path = "/nonexistent-dir/levels.lvl";
    char message[256] = "";
    EXPECT_EQ(write_distn_table(&t, path, message, sizeof message), 0);
    EXPECT_EQ(std::string(message), std::string("Unable to write to ") + path);
}

TEST(ContourLevelsFile, FailedWriteKeepsTheOldFileWhole) {
    ContourScratch f("lvl_fsize");
    f.write("old contents\n");
    // Each value takes four bytes as "1.5" and a newline, about 400000 bytes in all, far beyond
    // the 4096 allowed below.
    std::vector<double> v(100000, 1.5);
    Qel3dDistnTable t = table_of(v);
    char message[256] = "";
    {
        // A file-size limit makes the writes fail part way, as a full disk
        // would.
        ContourFileSizeLimit limit(4096);
        EXPECT_EQ(write_distn_table(&t, f.path.c_str(), message, sizeof message), 0);
    }
    EXPECT_EQ(std::string(message), "Unable to write to " + f.path);
    EXPECT_EQ(f.read(), "old contents\n");
    // Counts files next to the target named after it plus a dot, so a temporary left behind by the
    // failed write would be found.
    EXPECT_EQ(contour_scratch_leftovers(f.path), 0);
}

TEST(ContourLevelsFile, ExampleFileReads) {
    // The path is joined by literal concatenation, so QEL3D_SOURCE_DIR has to be a string literal.
    Qel3dDistnTable* t = read_distn_table(QEL3D_SOURCE_DIR "/examples/data/levels.lvl", nullptr, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(values_of(t), (std::vector<double>{ -2, -1, -0.5, 0, 0.25, 0.5, 1, 2, 4 }));
    free_distn_table(t);
}
