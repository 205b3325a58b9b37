// data_file_test.cpp - reading and writing data files.
//
// Files are real files in the test scratch folder; the malformed-file table
// also goes through the in-memory reader so that the file layer and the
// parser are each shown to give the same answers. Failure paths are worth
// as much as the good ones: each must answer NULL or 0 with the right
// message, and the sanitizer build checks that nothing leaks.

#include "common/temp_path.h"
#include "engine/qel3d_data.h"

#include "core/datafile_p.h"
#include "core/dataset_p.h"
#include "data_test_messages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string scratch_dir() { return test_temp_dir(); }

// The common prefix keeps these files apart from those of other tests and is what
// files_starting_with looks for.
std::string scratch(const std::string& name)
{
    return scratch_dir() + "/data_file_" + name;
}

// Returns nothing because the fatal gtest checks need a void function. A failed check leaves only
// this helper; the calling test goes on.
void write_text(const std::string& path, const std::string& text)
{
    // Binary mode keeps the carriage returns and NUL bytes of the test texts as they are.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(fwrite(text.data(), 1, text.size(), f), text.size());
    // Buffered bytes may reach the disk only at the close, so its result counts as part of the
    // write.
    ASSERT_EQ(fclose(f), 0);
}

std::string read_text(const std::string& path)
{
    // A file that cannot be opened reads as empty text, so a comparison with the expected text
    // fails instead of the helper.
    std::string text;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

// Loads `text` through a real file; `message` gets the reader's message.
Qel3dData* load_text(const std::string& name, const std::string& text, std::string& message)
{
    std::string path = scratch(name);
    write_text(path, text);
    // The filler text shows whether the reader wrote to the buffer: it is still there after a load
    // that succeeded.
    char buf[304] = "untouched";
    Qel3dData* d = Qel3dDataLoad(path.c_str(), buf, sizeof buf);
    message = buf;
    // The file is removed whether the load worked or not; the data set returned does not depend on
    // it.
    unlink(path.c_str());
    return d;
}

// Saves and answers the file's text, or "" when the save failed.
std::string save_text(const Qel3dData* d, const std::string& name)
{
    std::string path = scratch(name);
    char buf[304] = "";
    int ok = Qel3dDataSave(d, path.c_str(), buf, sizeof buf);
    // A non-fatal check, since a function that returns a string cannot use the fatal ones. The
    // failure is recorded with the writer's message and the caller gets "".
    EXPECT_EQ(ok, 1) << buf;
    std::string text = ok ? read_text(path) : "";
    unlink(path.c_str());
    return text;
}

// Files left in the scratch folder whose names begin with `prefix`.
int files_starting_with(const std::string& prefix)
{
    std::string dir = scratch_dir();
    // Repeats the prefix that scratch puts in front of each name, so callers pass the same short
    // name to both. A folder that cannot be opened counts as no files.
    std::string base = "data_file_" + prefix;
    int count = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            count += strncmp(e->d_name, base.c_str(), base.size()) == 0;
        closedir(d);
    }
    return count;
}

// NaN is not equal to itself, so a plain comparison would report a NaN hole that came back
// correctly as a difference.
bool same_number(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Deep equality of two data sets, reported field by field.
void expect_same(const Qel3dData* a, const Qel3dData* b)
{
    // Pointers, kinds and sizes are checked fatally because everything below uses them to reach
    // into both sets. Single values are checked non-fatally, so one run shows all the cells that
    // differ.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->kind, b->kind);
    if (a->kind == QEL3D_POINT) {
        EXPECT_TRUE(same_number(a->point.hole, b->point.hole));
        ASSERT_EQ(a->point.nseries, b->point.nseries);
        for (int s = 0; s < a->point.nseries; s++) {
            const Qel3dSeries& sa = a->point.series[s];
            const Qel3dSeries& sb = b->point.series[s];
            ASSERT_EQ(sa.npoints, sb.npoints) << "series " << s;
            for (int k = 0; k < sa.npoints; k++) {
                EXPECT_TRUE(same_number(sa.points[k].x, sb.points[k].x)) << s << "," << k;
                EXPECT_TRUE(same_number(sa.points[k].y, sb.points[k].y)) << s << "," << k;
                EXPECT_TRUE(same_number(sa.points[k].z, sb.points[k].z)) << s << "," << k;
            }
        }
        // Point data has no rows or positions, so the rest deals with the two grid kinds alone.
        return;
    }
    // Picks which group of fields to read. The kinds are already known to be equal, so one flag
    // serves both sets.
    bool regular = a->kind == QEL3D_DATA_GRID;
    int nx = regular ? a->grid.nx : a->irgrid.nx;
    int ny = regular ? a->grid.ny : a->irgrid.ny;
    ASSERT_EQ(nx, regular ? b->grid.nx : b->irgrid.nx);
    ASSERT_EQ(ny, regular ? b->grid.ny : b->irgrid.ny);
    if (regular) {
        // Holes may be NaN and need same_number. Steps, origins and positions are compared with
        // ==, which means that they must survive the file to the last bit.
        EXPECT_TRUE(same_number(a->grid.hole, b->grid.hole));
        EXPECT_EQ(a->grid.xstep, b->grid.xstep);
        EXPECT_EQ(a->grid.ystep, b->grid.ystep);
        EXPECT_EQ(a->grid.xorigin, b->grid.xorigin);
        EXPECT_EQ(a->grid.yorigin, b->grid.yorigin);
    } else {
        EXPECT_TRUE(same_number(a->irgrid.hole, b->irgrid.hole));
        for (int i = 0; i < nx; i++)
            EXPECT_EQ(a->irgrid.x[i], b->irgrid.x[i]) << "x " << i;
        for (int j = 0; j < ny; j++)
            EXPECT_EQ(a->irgrid.y[j], b->irgrid.y[j]) << "y " << j;
    }
    double** va = regular ? a->grid.values : a->irgrid.values;
    double** vb = regular ? b->grid.values : b->irgrid.values;
    for (int i = 0; i < nx; i++)
        for (int j = 0; j < ny; j++)
            EXPECT_TRUE(same_number(va[i][j], vb[i][j])) << "value " << i << "," << j;
}

// A value of up to 14 significant digits, different per cell: the nearest
// double to such a decimal survives the writer's 14 digits exactly.
double cell_value(int i, int j)
{
    // The LL keeps the product from overflowing int: cell 99,99 gives 3762 * 1234567, about 4.6e9.
    // Cell 2,3 gives 83 * 1234567 - 5000000 = 97469061, hence 97.469061. Whole millionths keep the
    // number of digits well under 14.
    long long k = (i * 31 + j * 7) * 1234567LL - 5000000;
    return (double)k / 1e6;
}

// The order of the fields is keyword and sizes, hole value, the two steps, the two origins, then
// one row for each x with its y values.
const char kSixLines[] = "GRID 2 2\n0\n1 1\n0 0\n1 2\n3 4\n";

}  // namespace

TEST(DataFile, SixLineGridLoadsAndSavesBack)
{
    std::string message;
    Qel3dData* d = load_text("six", kSixLines, message);
    ASSERT_NE(d, nullptr) << message;
    EXPECT_EQ(message, "untouched");  // success leaves the buffer alone
    ASSERT_EQ(d->kind, QEL3D_DATA_GRID);
    EXPECT_EQ(d->grid.nx, 2);
    EXPECT_EQ(d->grid.ny, 2);
    EXPECT_EQ(d->grid.hole, 0);
    EXPECT_EQ(d->grid.xstep, 1);
    EXPECT_EQ(d->grid.ystep, 1);
    EXPECT_EQ(d->grid.xorigin, 0);
    EXPECT_EQ(d->grid.yorigin, 0);
    // The first index is x and the second is y, so the file line "1 2" is values[0], not a column.
    EXPECT_EQ(d->grid.values[0][0], 1);
    EXPECT_EQ(d->grid.values[0][1], 2);
    EXPECT_EQ(d->grid.values[1][0], 3);
    EXPECT_EQ(d->grid.values[1][1], 4);
    // The text is the same but for the space that the writer puts after each value, the last of a
    // row included.
    EXPECT_EQ(save_text(d, "six_saved"), "GRID 2 2\n0\n1 1\n0 0\n1 2 \n3 4 \n");
    Qel3dDataFree(d, 1);
}

TEST(DataFile, ReaderAcceptsTheFreeLayoutOfTheFormat)
{
    struct Case {
        const char* name;
        const char* text;
        int nx, ny;
        double last;  // the last value of the last row
    };
    // Line breaks count as any other blank, except that a comment needs # or ! at the start of a
    // line. Fractional sizes are cut, so 2.9 by 3.7 is 2 by 3 and takes six values. Reading stops
    // once all values are in, which is why trailing text is accepted. Values too small for a
    // double are not an error.
    const Case cases[] = {
        { "one line",          "GRID 2 2 0 1 1 0 0 1 2 3 4\n",                      2, 2, 4 },
        { "comment lines",     "# head\nGRID 2 2\n! note\n0 1 1 0 0\n#\n1 2\n3 4\n", 2, 2, 4 },
        { "comment at end",    "GRID 1 1 0 1 1 0 0 9\n# no line break",            1, 1, 9 },
        { "crlf",              "GRID 2 2\r\n0\r\n1 1\r\n0 0\r\n1 2\r\n3 4\r\n",     2, 2, 4 },
        { "crlf comment",      "GRID 1 1\r\n# c\r\n0 1 1 0 0 9\r\n",                1, 1, 9 },
        { "tabs and feeds",    "GRID\t1\v1\f0 1 1 0 0\t-2.5e+01\n",                1, 1, -25 },
        { "fractional sizes",  "GRID 2.9 3.7 0 1 1 0 0 1 2 3 4 5 6\n",             2, 3, 6 },
        { "number forms",      "GRID 1 4 0 1 1 0 0 .5 5. +5 -5E-1\n",              1, 4, -0.5 },
        { "trailing ignored",  "GRID 1 1 0 1 1 0 0 7\nrubbish after the data",     1, 1, 7 },
        { "below the range",   "GRID 1 2 0 1 1 0 0 1e-400 4.9e-324\n",            1, 2, 4.9e-324 },
        { "signed infinity",   "GRID 1 2 0 1 1 0 0 +inf -inf\n",                  1, 2, -INFINITY },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        Qel3dData* d = load_text("layout", c.text, message);
        ASSERT_NE(d, nullptr) << message;
        EXPECT_EQ(d->grid.nx, c.nx);
        EXPECT_EQ(d->grid.ny, c.ny);
        // The last cell is right only if everything before it was split into the right number of
        // values, so one comparison checks the whole layout.
        EXPECT_EQ(d->grid.values[c.nx - 1][c.ny - 1], c.last);
        Qel3dDataFree(d, 1);
    }
}

TEST(DataFile, IrregularGridAndPointFilesLoad)
{
    std::string message;
    // After the hole value come the x positions, as many as the first size, then the y positions,
    // then the rows. An irregular grid has no steps or origins.
    Qel3dData* ir = load_text("ir", "IRGRID 2 3\n-1\n0 10\n-1 0 1\n1 2 3\n4 5 6\n", message);
    ASSERT_NE(ir, nullptr) << message;
    ASSERT_EQ(ir->kind, QEL3D_DATA_IRGRID);
    EXPECT_EQ(ir->irgrid.hole, -1);
    EXPECT_EQ(ir->irgrid.x[1], 10);
    EXPECT_EQ(ir->irgrid.y[0], -1);
    EXPECT_EQ(ir->irgrid.values[1][2], 6);
    Qel3dDataFree(ir, 1);

    // Each series starts with its own point count. Empty series stand first and last, so the
    // reader must go on after a count of 0 and also accept one as the end of the file.
    Qel3dData* p = load_text("pt", "POINT 3\n0\n0\n2\n1 2 3\n4 5 6\n0\n", message);
    ASSERT_NE(p, nullptr) << message;
    ASSERT_EQ(p->kind, QEL3D_POINT);
    ASSERT_EQ(p->point.nseries, 3);
    EXPECT_EQ(p->point.series[0].npoints, 0);  // a series of no points
    EXPECT_EQ(p->point.series[1].npoints, 2);
    EXPECT_EQ(p->point.series[1].points[1].y, 5);
    EXPECT_EQ(p->point.series[2].npoints, 0);
    Qel3dDataFree(p, 1);
}

// The number of missing values is the size of the grid less what was read before the first bad
// one. A 2 x 3 grid with four values lacks 2; with "x" as the second of four values, 3 are
// missing, since nothing after the bad one counts. A number must be followed by a blank, so one
// that ends with the file is missing too.
TEST(DataFile, MalformedFilesGiveTheirMessage)
{
    // The 150 digits are well within the range of a double, so this number is refused for its
    // length and not its size. The long keyword is quoted up to 255 characters, which with the 24
    // in front is 279 and still fits the 304 byte buffer of load_text.
    const std::string long_number(150, '7');
    const std::string long_keyword(300, 'K');
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // "%s" stands for the file name
    };
    // Sizes are checked twice: 3000000000 does not fit an int and is out of range, while
    // 2000000000 fits but is more than the short file could hold. The second check applies even to
    // 2000000000 x 0, which has no values at all. The "nul in a value" text is given its length of
    // 23, since it would otherwise end at the NUL.
    const Case cases[] = {
        { "empty file",           "",                                   "File %s is empty??" },
        { "only blanks",          " \n\t\r\n",                          "File %s is empty??" },
        { "only comments",        "# a\n! b\n",                         "File %s is empty??" },
        { "keyword, no break",    "POINT",                              "File %s is empty??" },
        { "small letters",        "grid 1 1 0 1 1 0 0 1\n",             "Unrecognized graph type grid" },
        { "wrong keyword",        "SURFACE 2\n",                        "Unrecognized graph type SURFACE" },
        { "number first",         "2 2 GRID\n",                         "Unrecognized graph type 2" },
        { "long keyword",         long_keyword + "\n",
          "Unrecognized graph type " + long_keyword.substr(0, 255) },
        { "no final break",       "GRID 2 2\n0\n1 1\n0 0\n1 2\n3 4",    "Missing 1 grid values" },
        { "values cut short",     "GRID 2 3 0 1 1 0 0 1 2 3 4\n",       "Missing 2 grid values" },
        { "non-numeric value",    "GRID 2 2 0 1 1 0 0 1 x 3 4\n",       "Missing 3 grid values" },
        { "half a number",        "GRID 1 2 0 1 1 0 0 1 2.5.1\n",       "Missing 1 grid values" },
        { "comma decimal",        "GRID 1 1 0 1 1 0 0 2,5\n",           "Missing 1 grid values" },
        { "bare exponent",        "GRID 1 1 0 1 1 0 0 1e\n",            "Missing 1 grid values" },
        { "hex value",            "GRID 1 1 0 1 1 0 0 0x10\n",          "Missing 1 grid values" },
        { "too large a value",    "GRID 1 1 0 1 1 0 0 1e400\n",         "Missing 1 grid values" },
        { "very long number",     "GRID 1 1 0 1 1 0 0 " + long_number + "\n", "Missing 1 grid values" },
        { "indented comment",     "GRID 1 1 0 1 1 0 0\n # c\n5\n",      "Missing 1 grid values" },
        { "comment after value",  "GRID 1 2 0 1 1 0 0 1 # c\n2\n",      "Missing 1 grid values" },
        { "nul in a value",       std::string("GRID 1 1 0 1 1 0 0 1\0 \n", 23), "Missing 1 grid values" },
        { "grid params short",    "GRID 2 2 0 1 1 0\n",                 "Missing grid parameters" },
        { "grid param text",      "GRID 2 2 0 1 one 0 0\n",             "Missing grid parameters" },
        { "missing size",         "GRID\n",                             "Missing grid size" },
        { "size not a number",    "GRID two 2\n",                       "Missing grid size" },
        { "negative size",        "GRID -2 2 0 1 1 0 0\n",              "Grid size out of range" },
        { "size above int",       "GRID 3000000000 1 0 1 1 0 0\n",      "Grid size out of range" },
        { "size infinite",        "GRID 2 inf 0 1 1 0 0\n",             "Grid size out of range" },
        { "size nan",             "GRID nan 2 0 1 1 0 0\n",             "Grid size out of range" },
        { "size beyond file",     "GRID 100000 100000 0 1 1 0 0\n1 2\n",
          "Grid size 100000 x 100000 is more than %s holds" },
        { "rows beyond file",     "GRID 2000000000 0 0 1 1 0 0\n",
          "Grid size 2000000000 x 0 is more than %s holds" },
        { "ir noval",             "IRGRID 2 2\n",                       "Missing noval parameter" },
        { "ir x short",           "IRGRID 3 2 0 1 2\n",                 "Missing 1 xgrid values" },
        { "ir y short",           "IRGRID 3 2 0 1 2 3 x 5\n",           "Missing 2 ygrid values" },
        { "ir values short",      "IRGRID 2 2 0 1 2 1 2 5 6 7\n",       "Missing 1 grid values" },
        { "ir size beyond file",  "IRGRID 60000 60000 0\n",
          "Grid size 60000 x 60000 is more than %s holds" },
        { "point count missing",  "POINT\n",                            "Missing number of series" },
        { "point noval",          "POINT 2\n",                          "Missing noval parameter" },
        { "series negative",      "POINT -1 0\n",                       "Number of series out of range" },
        { "series beyond file",   "POINT 1000000 0\n1\n",
          "1000000 series are more than %s holds" },
        { "points missing",       "POINT 2 0\n1 1 2 3\n",               "Missing number of points in series 1" },
        { "points negative",      "POINT 1 0\n-4\n",                    "Number of points out of range in series 0" },
        { "points huge",          "POINT 1 0\n1e10\n",                  "Number of points out of range in series 0" },
        { "points beyond file",   "POINT 1 0\n500000 1 2 3\n",
          "500000 points in series 0 are more than %s holds" },
        { "point values short",   "POINT 1 0\n2 1 2 3 4 5\n",           "Missing point values" },
        { "point text",           "POINT 1 0\n1 1 y 3\n",               "Missing point values" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be the name passed to load_text below, as the messages quote the path of that file.
        std::string path = scratch("malformed");
        std::string want = c.message;
        if (size_t at = want.find("%s"); at != std::string::npos)
            want.replace(at, 2, path);
        std::string message;
        EXPECT_EQ(load_text("malformed", c.text, message), nullptr);
        EXPECT_EQ(message, want);

        // the same bytes in memory, with the name shown as given
        std::string mem_want = c.message;
        if (size_t at = mem_want.find("%s"); at != std::string::npos)
            mem_want.replace(at, 2, "mem.dat");
        char buf[512] = "";
        // The length is passed on its own, so the bytes after an embedded NUL are part of the text
        // here just as they are in the file.
        EXPECT_EQ(data_parse(c.text.data(), c.text.size(), "mem.dat", buf, sizeof buf), nullptr);
        EXPECT_EQ(std::string(buf), mem_want);
    }
}

TEST(DataFile, NamesAndOpeningFailures)
{
    char buf[304];
    EXPECT_EQ(Qel3dDataLoad(nullptr, buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "Filename is NULL");
    // An empty name is told apart from a null one: it is tried as a name and fails to open, with
    // nothing after the message text.
    EXPECT_EQ(Qel3dDataLoad("", buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "Unable to open ");
    std::string missing = scratch("does_not_exist.dat");
    EXPECT_EQ(Qel3dDataLoad(missing.c_str(), buf, sizeof buf), nullptr);
    EXPECT_EQ(std::string(buf), "Unable to open " + missing);
    // a folder opens but cannot be read; a device would never end
    for (std::string name : { scratch_dir(), std::string("/dev/zero") }) {
        // Both names can be opened, so the message must speak of reading, not of opening.
        EXPECT_EQ(Qel3dDataLoad(name.c_str(), buf, sizeof buf), nullptr);
        EXPECT_EQ(std::string(buf), "Unable to read " + name);
    }
}

TEST(DataFile, MessagesStayInsideTheCallersBuffer)
{
    // a name much longer than any message buffer: shown by its tail
    std::string name = "/nonexistent/" + std::string(2000, 'n') + "/tail_of_the_name.dat";
    char big[304];
    EXPECT_EQ(Qel3dDataLoad(name.c_str(), big, sizeof big), nullptr);
    std::string shown = big;
    EXPECT_LT(shown.size(), sizeof big);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The dots mark the part of the name that was left out.
    EXPECT_EQ(shown.rfind("Unable to open ...", 0), 0u) << shown;
    EXPECT_NE(shown.find("tail_of_the_name.dat"), std::string::npos);

    // a small buffer gets the start of the message, terminated, and not a
    // byte more: the guard bytes after it stay as they were
    char small[16 + 8];
    memset(small, '#', sizeof small);
    EXPECT_EQ(Qel3dDataLoad(name.c_str(), small, 16), nullptr);
    // These are 15 characters, so with the terminator they fill the 16 bytes exactly.
    EXPECT_EQ(std::string(small), "Unable to open ");
    for (size_t k = 16; k < sizeof small; k++)
        EXPECT_EQ(small[k], '#') << k;

    // A size of 0 means that not even a terminator may be written, though the pointer is valid.
    char none = '#';
    EXPECT_EQ(Qel3dDataLoad(name.c_str(), &none, 0), nullptr);
    EXPECT_EQ(none, '#');
}

TEST(DataFile, WithoutBufferTheMessageGoesToThePrinter)
{
    // Must exist before the load, so that the message sent to the printer is caught in its list.
    MessageCapture capture;
    std::string message;
    std::string path = scratch("printer");
    write_text(path, "grid\n");
    EXPECT_EQ(Qel3dDataLoad(path.c_str(), nullptr, 0), nullptr);
    ASSERT_EQ(MessageCapture::messages.size(), 1u);
    // The printed form ends in a line break, which the form written to a buffer does not have.
    EXPECT_EQ(MessageCapture::messages[0], "Unrecognized graph type grid\n");
    unlink(path.c_str());
}

TEST(DataFile, RoundTripsKeepEveryField)
{
    struct Shape {
        int kind, nx, ny;
        double hole, xorigin, yorigin;
        bool holes;  // put hole values into some cells
    };
    // The shapes cover sizes of 0, rows just at and beyond the ten values of an output line, holes
    // of very large, very small and NaN value, and negative origins. For irregular grids and
    // points the origins only seed the coordinates.
    const Shape shapes[] = {
        { QEL3D_DATA_GRID,   1,  1,  0,      0,     0,     false },
        { QEL3D_DATA_GRID,   3,  4,  -1,     -10.5, -3,    true  },
        { QEL3D_DATA_GRID,   2,  10, 1e30,   -1e-7, 2e12,  true  },  // rows of ten
        { QEL3D_DATA_GRID,   5,  23, -99,    -300,  -0.25, true  },
        { QEL3D_DATA_GRID,   0,  0,  0,      0,     0,     false },
        { QEL3D_DATA_GRID,   4,  0,  0,      0,     0,     false },
        { QEL3D_DATA_GRID,   2,  2,  NAN,    0,     0,     false },
        { QEL3D_DATA_IRGRID, 1,  1,  -1,     -5,    -5,    false },
        { QEL3D_DATA_IRGRID, 25, 3,  -1,     -12,   -1,    true  },
        { QEL3D_DATA_IRGRID, 3,  20, 1e-300, 0,     -40,   true  },
        { QEL3D_POINT,       4,  3,  -1,     -2,    -9,    true  },  // nx series of ny points
        { QEL3D_POINT,       1,  0,  0,      0,     0,     false },
        { QEL3D_POINT,       0,  0,  5,      0,     0,     false },
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << "kind " << s.kind << " " << s.nx << "x" << s.ny
                                        << " hole " << s.hole);
        Qel3dData* d = nullptr;
        if (s.kind == QEL3D_DATA_GRID) {
            // A step of 0.1 has no exact binary form, but its 14 digit text reads back as the same
            // double, so it can be compared exactly.
            d = Qel3dDataCreateGrid(s.nx, s.ny, s.hole, 0.1, 2.5, s.xorigin, s.yorigin, 1);
            ASSERT_NE(d, nullptr);
            // Holes go where i + j is a multiple of 3, so they fall at different places in
            // neighbouring rows, the very first value among them.
            for (int i = 0; i < s.nx; i++)
                for (int j = 0; j < s.ny; j++)
                    d->grid.values[i][j] = s.holes && (i + j) % 3 == 0 ? s.hole : cell_value(i, j);
        } else if (s.kind == QEL3D_DATA_IRGRID) {
            d = Qel3dDataCreateIrGrid(s.nx, s.ny, s.hole, 1);
            ASSERT_NE(d, nullptr);
            // Growing by squares gives uneven but rising positions: from an origin of -12 they run
            // -12, -11.63, -10.52. Working in hundredths and dividing once gives the double
            // nearest to a short decimal, which the text form keeps.
            for (int i = 0; i < s.nx; i++)
                d->irgrid.x[i] = (s.xorigin * 100 + i * i * 37) / 100;
            // The same method in tenths: an origin of -1 gives -1, 0.1, 1.2, and so on.
            for (int j = 0; j < s.ny; j++)
                d->irgrid.y[j] = (s.yorigin * 10 + j * 11) / 10;
            for (int i = 0; i < s.nx; i++)
                for (int j = 0; j < s.ny; j++)
                    d->irgrid.values[i][j] = s.holes && (i * j) % 4 == 1 ? s.hole : cell_value(j, i);
        } else {
            // Here the sizes mean series and points per series. A hole goes only into the z of the
            // second point of each series, as x and y are plain coordinates.
            d = Qel3dDataCreatePoint(s.nx, s.ny, s.hole, 1);
            ASSERT_NE(d, nullptr);
            for (int k = 0; k < s.nx; k++)
                for (int p = 0; p < s.ny; p++)
                    d->point.series[k].points[p] = { s.xorigin - k, cell_value(k, p),
                                                     s.holes && p == 1 ? s.hole : s.yorigin * p };
        }
        std::string path = scratch("round_trip");
        char buf[304] = "";
        ASSERT_EQ(Qel3dDataSave(d, path.c_str(), buf, sizeof buf), 1) << buf;
        Qel3dData* back = Qel3dDataLoad(path.c_str(), buf, sizeof buf);
        ASSERT_NE(back, nullptr) << buf;
        // Stops at its own first fatal difference and returns here, so both sets are still freed
        // and the file is still removed.
        expect_same(d, back);
        Qel3dDataFree(back, 1);
        Qel3dDataFree(d, 1);
        unlink(path.c_str());
    }
}

TEST(DataFile, WriterLaysOutLinesOfTen)
{
    Qel3dData* ir = Qel3dDataCreateIrGrid(25, 1, 0, 1);
    ASSERT_NE(ir, nullptr);
    for (int i = 0; i < 25; i++)
        ir->irgrid.x[i] = i;
    ir->irgrid.y[0] = 0.5;
    // The line break comes before each group of ten, the first one too, which leaves an empty line
    // between the hole value and the positions.
    std::string x_lines = "\n0 1 2 3 4 5 6 7 8 9 \n10 11 12 13 14 15 16 17 18 19 \n20 21 22 23 24 ";
    std::string values;
    // With one y position each of the 25 rows holds a single value and ends its own line.
    for (int i = 0; i < 25; i++)
        values += "0 \n";
    EXPECT_EQ(save_text(ir, "irgrid25"), "IRGRID 25 1\n0\n" + x_lines + "\n0.5 \n" + values);
    Qel3dDataFree(ir, 1);

    // a row of a multiple of ten values is followed by an empty line
    Qel3dData* g = Qel3dDataCreateGrid(1, 10, -1, 0.5, 0.25, -2, 3, 1);
    ASSERT_NE(g, nullptr);
    // One third needs more than 14 digits, so the text is a rounded form that would not read back
    // as the same double. The round trip test avoids such values.
    g->grid.values[0][9] = 1.0 / 3;
    EXPECT_EQ(save_text(g, "row10"),
              "GRID 1 10\n-1\n0.5 0.25\n-2 3\n0 0 0 0 0 0 0 0 0 0.33333333333333 \n\n");
    Qel3dDataFree(g, 1);

    Qel3dData* p = Qel3dDataCreatePoint(2, 1, 1e308, 1);
    ASSERT_NE(p, nullptr);
    // The small third number checks the exponent form, with its two digits and no padding zeros
    // before it.
    p->point.series[0].points[0] = { 1.5, -2, 1e-5 };
    // Shrinks the second series to no points, so that its count of 0 must be written with no point
    // line after it.
    ASSERT_EQ(Qel3dDataSetSeriesSize(&p->point.series[1], 0), 1);
    EXPECT_EQ(save_text(p, "points"), "POINT 2\n1e+308\n1\n1.5 -2 1e-05 \n0\n");
    Qel3dDataFree(p, 1);
}

TEST(DataFile, NumbersIgnoreTheProcessLocale)
{
    // Asks for the current locale without changing it. The name is copied at once, because a later
    // setlocale call may overwrite the text returned.
    const char* old = setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    if (!setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    char probe[16];
    snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");  // the locale really is in force

    std::string message;
    // Under this locale the ordinary C conversions expect a comma, so 0.25 would stop at the dot.
    // The file format keeps the dot in both directions.
    Qel3dData* d = load_text("locale", "GRID 1 2 -0.5 0.25 1e-3 1.5 -2.75 3.125 6.5e1\n", message);
    ASSERT_NE(d, nullptr) << message;
    EXPECT_EQ(d->grid.hole, -0.5);
    EXPECT_EQ(d->grid.xstep, 0.25);
    EXPECT_EQ(d->grid.ystep, 0.001);
    EXPECT_EQ(d->grid.xorigin, 1.5);
    EXPECT_EQ(d->grid.values[0][0], 3.125);
    EXPECT_EQ(d->grid.values[0][1], 65);
    EXPECT_EQ(save_text(d, "locale_saved"), "GRID 1 2\n-0.5\n0.25 0.001\n1.5 -2.75\n3.125 65 \n");
    Qel3dDataFree(d, 1);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    setlocale(LC_ALL, saved.c_str());
}

TEST(DataFile, SaveRefusesWhatItCannotWriteWholly)
{
    char buf[304];
    std::string path = scratch("refused.dat");
    EXPECT_EQ(Qel3dDataSave(nullptr, path.c_str(), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "No data set to save");

    // The last argument of 0 leaves the rows out, which the writer has to notice before it touches
    // the disk.
    Qel3dData* d = Qel3dDataCreateGrid(2, 2, 0, 1, 1, 0, 0, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Qel3dDataSave(d, path.c_str(), buf, sizeof buf), 0);  // rows missing
    EXPECT_STREQ(buf, "Data set has missing arrays");
    d->kind = 9;
    EXPECT_EQ(Qel3dDataSave(d, path.c_str(), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "Unrecognized Qel3d Data type 9");
    // The true kind is needed again for the set to be freed as a grid.
    d->kind = QEL3D_DATA_GRID;
    Qel3dDataFree(d, 1);
    EXPECT_NE(access(path.c_str(), F_OK), 0);  // nothing was created

    // A complete set this time, so that only the file name can be the reason for a refusal.
    Qel3dData* ok = Qel3dDataCreateGrid(1, 1, 0, 1, 1, 0, 0, 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(Qel3dDataSave(ok, nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "Filename is NULL");
    EXPECT_EQ(Qel3dDataSave(ok, "", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "Unable to write to ");
    std::string no_dir = scratch("no_such_folder/x.dat");
    EXPECT_EQ(Qel3dDataSave(ok, no_dir.c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf), "Unable to write to " + no_dir);
    Qel3dDataFree(ok, 1);
}

TEST(DataFile, FailedWriteKeepsTheOldFile)
{
    std::string path = scratch("full_disk.dat");
    write_text(path, kSixLines);
    // Ten thousand values take at least two characters each with their blanks, so the text is sure
    // to pass the 4096 byte limit set below.
    Qel3dData* big = Qel3dDataCreateGrid(100, 100, 0, 1, 1, 0, 0, 1);
    ASSERT_NE(big, nullptr);
    for (int i = 0; i < 100; i++)
        for (int j = 0; j < 100; j++)
            big->grid.values[i][j] = cell_value(i, j);

    // a file size limit makes writes fail the way a full disk does
    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Going over the limit raises this signal, which by default ends the process. Ignored, it lets
    // the write return an error instead.
    void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, as an ordinary process could not raise
    // it again afterwards.
    struct rlimit small = { 4096, old_limit.rlim_max };
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    char buf[304] = "";
    int ok = Qel3dDataSave(big, path.c_str(), buf, sizeof buf);
    // Limit and signal handler are restored before any check, because both act on the whole
    // process, including what the test run itself writes.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);

    EXPECT_EQ(ok, 0);
    EXPECT_EQ(std::string(buf), "Unable to write to " + path);
    // The old text must be whole, not cut short, so the new data cannot have been written over it
    // in place.
    EXPECT_EQ(read_text(path), kSixLines);
    EXPECT_EQ(files_starting_with("full_disk.dat.tmp"), 0);  // no temporary left behind

    // without the limit the same save replaces the file
    ASSERT_EQ(Qel3dDataSave(big, path.c_str(), buf, sizeof buf), 1) << buf;
    Qel3dData* back = Qel3dDataLoad(path.c_str(), buf, sizeof buf);
    expect_same(big, back);
    Qel3dDataFree(back, 1);
    Qel3dDataFree(big, 1);
    unlink(path.c_str());
}

TEST(DataFile, SaveKeepsModeAndLinksOfTheTarget)
{
    std::string real = scratch("link_target.dat");
    std::string link = scratch("link.dat");
    write_text(real, "old\n");
    // Set by chmod, so that the mode is exactly this one whatever the umask. It can then be
    // recognised on the file after the save.
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // Removes a link left by an earlier run, since symlink fails when the name already exists.
    unlink(link.c_str());
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);

    Qel3dData* d = Qel3dDataCreateGrid(1, 1, 0, 1, 1, 0, 0, 1);
    ASSERT_NE(d, nullptr);
    char buf[304] = "";
    ASSERT_EQ(Qel3dDataSave(d, link.c_str(), buf, sizeof buf), 1) << buf;
    struct stat st;
    // lstat looks at the link itself and stat at the file behind it. A save that replaced the link
    // by a plain file would fail the first check, and one that created a file with default rights
    // could fail the second.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(read_text(real), "GRID 1 1\n0\n1 1\n0 0\n0 \n");
    Qel3dDataFree(d, 1);
    unlink(link.c_str());
    unlink(real.c_str());
}

TEST(DataFile, ExampleFilesLoadWithTheirKinds)
{
    struct Case { const char* file; int kind; int nx, ny; };  // point data: series, -
    const Case cases[] = {
        { "peaks.dat",  QEL3D_DATA_GRID,   40, 40 },
        { "ripple.dat", QEL3D_DATA_GRID,   31, 31 },
        { "small.dat",  QEL3D_DATA_GRID,   10, 10 },
        { "holes.dat",  QEL3D_DATA_GRID,   16, 20 },
        { "irgrid.dat", QEL3D_DATA_IRGRID, 14, 18 },
        { "points.dat", QEL3D_POINT,       3,  0  },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The source folder is fixed when the test is built, so the examples are found from
        // whatever folder the test runs in.
        std::string path = std::string(QEL3D_SOURCE_DIR) + "/examples/data/" + c.file;
        char buf[304] = "";
        Qel3dData* d = Qel3dDataLoad(path.c_str(), buf, sizeof buf);
        ASSERT_NE(d, nullptr) << buf;
        EXPECT_EQ(d->kind, c.kind);
        if (c.kind == QEL3D_DATA_GRID) {
            EXPECT_EQ(d->grid.nx, c.nx);
            EXPECT_EQ(d->grid.ny, c.ny);
        } else if (c.kind == QEL3D_DATA_IRGRID) {
            EXPECT_EQ(d->irgrid.nx, c.nx);
            EXPECT_EQ(d->irgrid.ny, c.ny);
        } else {
            // For point data the nx column of the table holds the number of series, and ny is not
            // used.
            EXPECT_EQ(d->point.nseries, c.nx);
        }
        Qel3dDataFree(d, 1);
    }
}

TEST(DataFile, NamesGoThroughPathExpansion)
{
    setenv("QEL3D_DATA_TEST_DIR", scratch_dir().c_str(), 1);
    const char* name = "$QEL3D_DATA_TEST_DIR/data_file_expanded.dat";
    Qel3dData* d = Qel3dDataCreateGrid(1, 1, 0, 1, 1, 0, 0, 1);
    ASSERT_NE(d, nullptr);
    char buf[304] = "";
    ASSERT_EQ(Qel3dDataSave(d, name, buf, sizeof buf), 1) << buf;
    // Reads by the real path, which shows that the variable was replaced and not taken as part of
    // the file name.
    EXPECT_EQ(read_text(scratch("expanded.dat")), "GRID 1 1\n0\n1 1\n0 0\n0 \n");
    Qel3dData* back = Qel3dDataLoad(name, buf, sizeof buf);
    expect_same(d, back);
    Qel3dDataFree(back, 1);
    // With the file gone, the same name must now fail, which gives the message for the next check.
    unlink(scratch("expanded.dat").c_str());

    // messages quote the name as it was given
    EXPECT_EQ(Qel3dDataLoad(name, buf, sizeof buf), nullptr);
    EXPECT_EQ(std::string(buf), std::string("Unable to open ") + name);
    // a name too long to expand whole is refused, not cut to another file's
    std::string long_name = scratch_dir() + "/" + std::string(1100, 'a') + ".dat";
    // The set is still a good one, so the length of the name is the only reason to refuse.
    EXPECT_EQ(Qel3dDataSave(d, long_name.c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf).rfind("Unable to write to ...", 0), 0u) << buf;
    Qel3dDataFree(d, 1);
    unsetenv("QEL3D_DATA_TEST_DIR");
}

TEST(DataFile, ReaderOutOfMemoryGivesItsMessageAndFreesThePartialSet)
{
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        { "GRID 2 3 0 1 1 0 0 1 2 3 4 5 6\n",            "Can't allocate space for grid" },
        { "IRGRID 2 2 0 0 1 0 1 1 2 3 4\n",              "Can't allocate space for grid" },
        { "POINT 2 0\n1 1 2 3\n2 1 2 3 4 5 6\n",         "Can't allocate space for point data" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Qel3dData* d = nullptr;
        // Makes the first allocation fail, then the second, and so on, until a run needs fewer
        // than n and succeeds. Each allocation of the reader is thus the failing one once, without
        // the test knowing how many there are. The bound of 100 only stops a reader that never
        // succeeds.
        for (int n = 1; n < 100 && !d; n++) {
            char buf[304] = "";
            data_fail_nth_alloc(n);
            d = data_parse(c.text, strlen(c.text), "mem.dat", buf, sizeof buf);
            // Switched off before the checks, as on the successful run the failure is still
            // waiting for an allocation that never came.
            data_fail_nth_alloc(0);
            if (!d) {
                EXPECT_STREQ(buf, c.message) << "allocation " << n;
            }
        }
        // Shows that the loop ended with a successful read and not at its bound.
        ASSERT_NE(d, nullptr);
        Qel3dDataFree(d, 1);
    }
}
