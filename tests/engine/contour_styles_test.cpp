/*
 * Checks the built-in contour styles, the mapping from level bands to styles, and the reading and
 * writing of style files. Style lists are arrays of pointers ended by a null pointer; lists the
 * tests receive from a copy or a read go into an owner that frees them, while the built-in list is
 * shared and is not freed here. The file tests read exact bytes from scratch files and compare
 * fields, written text and complete messages. Write failures are judged by the old file being
 * intact as well as by the return value.
 */
#include "contour_test_util.h"
#include "core/contour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Red sits in the lowest byte and blue in the third, the reverse of the order in a "#rrggbb" name:
// rgb(0, 0, 255) is 0xFF0000. The components are not masked, so each must lie in 0 to 255.
int rgb(int r, int g, int b)
{
    return r | g << 8 | b << 16;
}

// Owns a style list for the length of a test.
struct StyleList {
    Qel3dContourStyle** list = nullptr;
    explicit StyleList(Qel3dContourStyle** l) : list(l) {}
    // Also runs with a null list, when a read has failed as expected. Copying a StyleList would
    // free the same list twice, so it is passed around by reference or not at all.
    ~StyleList() { free_contour_styles(list); }
    // Counts up to the closing null pointer; a null list counts as 0, so a failed read fails a
    // size check instead of crashing.
    int size() const
    {
        int n = 0;
        while (list && list[n])
            n++;
        return n;
    }
};

} // namespace

TEST(ContourStyles, BuiltinRampPassesThroughItsHues) {
    Qel3dContourStyle* const* b = builtin_contour_styles();
    struct Case { int index, fill; };
    const Case cases[] = {
        { 0,  rgb(0, 0, 255) },      // blue
        { 30, rgb(0, 255, 255) },    // cyan
        { 41, rgb(0, 255, 9) },      // green
        { 71, rgb(255, 255, 9) },    // yellow
        { 99, rgb(255, 11, 9) },     // red
    };
    for (const Case& c : cases)
        EXPECT_EQ(b[c.index]->fill_color, c.fill) << "style " << c.index;
    // The loop stops at the null pointer, so n also proves that the list is ended after exactly
    // the default number of styles.
    int n = 0;
    for (; b[n]; n++) {
        EXPECT_EQ(b[n]->line_color, 0);
        EXPECT_EQ(b[n]->line_width, 1);
        EXPECT_EQ(b[n]->line_pattern, QEL3D_LPAT_SOLID);
    }
    EXPECT_EQ(n, QEL3D_DEFAULT_CONTOUR_STYLES);
    // The same pointer comes back on a second call, so callers share one list and must not free or
    // alter it.
    EXPECT_EQ(builtin_contour_styles(), b);  // made once
}

// Between the fixed points of the ramp one colour component moves while the other two stand still.
// The steepest stretch is from style 30 to 41, where blue falls from 255 to 9: 246 over 11 steps,
// about 22 each and within the limit of 26.
TEST(ContourStyles, RampMovesOneComponentSteadilyPerStretch) {
    Qel3dContourStyle* const* b = builtin_contour_styles();
    for (int i = 1; i < QEL3D_DEFAULT_CONTOUR_STYLES; i++) {
        int changed = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int d = ((b[i]->fill_color >> shift) & 255) - ((b[i - 1]->fill_color >> shift) & 255);
            if (d != 0)
                changed++;
            EXPECT_LE(std::abs(d), 26) << "style " << i;
        }
        // Exactly one change also means that no two neighbouring styles share a fill colour.
        EXPECT_EQ(changed, 1) << "style " << i;
    }
}

// The expected values fit k * (styles - 1) / levels rounded to the nearest whole number: 4 * 99 /
// 9 is 44, while with two styles and three levels 1/3 gives 0 and 2/3 gives 1. Here k runs from 0
// to levels inclusive, as there is one band more than there are levels, and the last band gets the
// last style. Zero levels would mean dividing by zero, so that case has a fixed answer of 0.
TEST(ContourStyles, ScaledIndexSpreadsLevelsOverTheList) {
    struct Case { int k, levels, styles, want; };
    const Case cases[] = {
        { 0, 9, 100, 0 }, { 1, 9, 100, 11 }, { 4, 9, 100, 44 }, { 9, 9, 100, 99 },
        { 5, 0, 100, 0 },       // no levels: always the first
        { 3, 10, 1, 0 },        // one style serves all
        { 10, 10, 4, 3 },
        { 1, 3, 2, 0 },         // 1/3 rounds down
        { 2, 3, 2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k=" << c.k << " n=" << c.levels << " S=" << c.styles);
        EXPECT_EQ(contour_style_index(c.k, c.levels, c.styles), c.want);
    }
}

TEST(ContourStyles, CopyIsDeepAndCounts) {
    // Starts at -1 so that a count which was not stored cannot pass for a real one.
    int count = -1;
    StyleList copy(copy_contour_styles(builtin_contour_styles(), &count));
    ASSERT_NE(copy.list, nullptr);
    EXPECT_EQ(count, QEL3D_DEFAULT_CONTOUR_STYLES);
    EXPECT_EQ(copy.size(), count);
    // Different pointers show that the styles themselves were duplicated, not just the array that
    // points to them.
    EXPECT_NE(copy.list[0], builtin_contour_styles()[0]);
    EXPECT_EQ(copy.list[41]->fill_color, builtin_contour_styles()[41]->fill_color);
    // Reset so that the 0 below must come from the call: a null list gives a null copy and still
    // stores a count.
    count = -1;
    EXPECT_EQ(copy_contour_styles(nullptr, &count), nullptr);
    EXPECT_EQ(count, 0);
}

// Input is loose and output is fixed. Names are accepted in other letter cases, patterns with or
// without the Lpat prefix, and a colour that has a name is written by it, so 0x00ff00 comes back
// as Green. In the short form each digit becomes the high half of its byte: #123 reads as red
// 0x10, green 0x20, blue 0x30, stored as 0x302010 and written as #102030. (Automatic) is stored as
// -1.
TEST(ContourStylesFile, LinesReadAsTheirFieldsAndWriteBackCanonically) {
    // A null "written" marks a line that must be refused.
    struct Case { const char* line; Qel3dContourStyle want; const char* written; };
    const Case cases[] = {
        { "Blue Black 1 LpatSolid", { 0xFF0000, 0x000000, 1, 2 }, "Blue Black 1 LpatSolid" },
        { "#ff8000 (Automatic) 2 Dotted", { 0x0080FF, -1, 2, 4 },
          "#ff8000 (Automatic) 2 LpatDotted" },
        { "  #0000fe\tred  0 none  ", { 0xFE0000, 0x0000FF, 0, 1 }, "#0000fe Red 0 LpatNone" },
        { "0x00ff00 #123 3 lpatdashdot", { 0x00FF00, 0x302010, 3, 7 },
          "Green #102030 3 LpatDashDot" },
        { "Gray0 gray100x 2Dotted extra", { 0, 0, 0, 0 }, nullptr },  // unknown colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ContourScratch in("sty_line"), out("sty_line_out");
        in.write(std::string("!Contour Styles for x\r\n") + c.line + "\r\n\r\n");
        char message[512] = "";
        StyleList got(read_contour_styles(in.path.c_str(), message, sizeof message));
        if (!c.written) {
            EXPECT_EQ(got.list, nullptr);
            EXPECT_EQ(std::string(message),
                      "Error on line 2 of file " + in.path + " - unknown colour gray100x");
            continue;
        }
        // Fatal, because the code below takes the first style from the list.
        ASSERT_EQ(got.size(), 1) << message;
        const Qel3dContourStyle& s = *got.list[0];
        EXPECT_EQ(s.fill_color, c.want.fill_color);
        EXPECT_EQ(s.line_color, c.want.line_color);
        EXPECT_EQ(s.line_width, c.want.line_width);
        EXPECT_EQ(s.line_pattern, c.want.line_pattern);
        ASSERT_EQ(write_contour_styles(got.list, out.path.c_str(), message, sizeof message), 1);
        EXPECT_EQ(out.read(), "!Contour Styles for " + out.path + "\n" + c.written + "\n\n");
    }
}

TEST(ContourStylesFile, BuiltinListRoundTrips) {
    ContourScratch f("sty_builtin");
    char message[256] = "";
    ASSERT_EQ(write_contour_styles(builtin_contour_styles(), f.path.c_str(), message,
                                   sizeof message), 1) << message;
    StyleList back(read_contour_styles(f.path.c_str(), message, sizeof message));
    // A failed read has size 0 and stops here, before the loop indexes into a null list.
    ASSERT_EQ(back.size(), QEL3D_DEFAULT_CONTOUR_STYLES);
    for (int i = 0; i < QEL3D_DEFAULT_CONTOUR_STYLES; i++) {
        const Qel3dContourStyle* a = builtin_contour_styles()[i];
        const Qel3dContourStyle* b = back.list[i];
        EXPECT_TRUE(a->fill_color == b->fill_color && a->line_color == b->line_color
                    && a->line_width == b->line_width && a->line_pattern == b->line_pattern)
            << "style " << i;
    }
}

TEST(ContourStylesFile, MalformedFilesFailWithTheirMessage) {
    struct Case { const char* name; std::string bytes; std::string message; };
    const std::string header = "!Contour Styles for x\n";
    const std::string good = "Blue Black 1 Solid\n";
    const Case cases[] = {
        { "three_fields", header + good + "Blue Black 1\n", "Error on line 3 of file @ - not enough fields" },
        { "no_width", header + "Blue Black Solid Solid\n", "Error on line 2 of file @ - not enough fields" },
        { "width_overflow", header + "Blue Black 99999999999 Solid\n",
          "Error on line 2 of file @ - not enough fields" },
        { "long_field", header + "Blue " + std::string(112, 'a') + " 1 Solid\n",
          "Error on line 2 of file @ - not enough fields" },
        { "unknown_pattern", header + good + good + "Blue Black 1 Wavy\n",
          "Error on line 4 of file @ - unknown pattern Wavy" },
        { "unknown_fill", header + "Bleu Black 1 Solid\n",
          "Error on line 2 of file @ - unknown colour Bleu" },
        { "bad_hex", "#12345 Black 1 Solid\n", "Error on line 1 of file @ - unknown colour #12345" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourScratch f(std::string("sty_bad_") + c.name);
        f.write(c.bytes);
        char message[512] = "";
        EXPECT_EQ(read_contour_styles(f.path.c_str(), message, sizeof message), nullptr);
        std::string want = c.message;
        // The @ in the expected text stands for the scratch path, which is known only at run time.
        want.replace(want.find('@'), 1, f.path);
        EXPECT_EQ(std::string(message), want);
    }
}

TEST(ContourStylesFile, FieldsUpToTheLimitAreAcceptedAndFilesWithoutStylesGiveNull) {
    ContourScratch f("sty_limits");
    // The comment, the empty line and the line of blanks must not count as styles, and the long
    // run of spaces before the pattern must not break the line that does.
    f.write("!only a header\n\n   \n" "Blue Black 1 " + std::string(111 - 8, ' ') + "Solid\n");
    char message[256] = "";
    StyleList got(read_contour_styles(f.path.c_str(), message, sizeof message));
    EXPECT_EQ(got.size(), 1) << message;

    // A file without styles gives null just as an error does; the empty message is what tells the
    // two apart.
    ContourScratch empty("sty_empty");
    empty.write("!Contour Styles for nothing\n\n");
    // Cleared so that text left by the first read cannot affect the check below.
    message[0] = '\0';
    EXPECT_EQ(read_contour_styles(empty.path.c_str(), message, sizeof message), nullptr);
    EXPECT_STREQ(message, "");

    ContourScratch missing("sty_missing");
    EXPECT_EQ(read_contour_styles(missing.path.c_str(), message, sizeof message), nullptr);
    EXPECT_EQ(std::string(message), "Unable to read data from " + missing.path + "\n");
}

// Pattern 9 has no name to write. The first style is valid, so the intact old file shows that the
// whole list must be formatted before the target is replaced. The message counts styles from 1,
// which makes b number 2.
TEST(ContourStylesFile, StyleWithoutPatternNameLeavesTheFileUntouched) {
    Qel3dContourStyle a = { 0, 0, 1, 2 }, b = { 0, 0, 1, 9 };
    Qel3dContourStyle* list[] = { &a, &b, nullptr };
    ContourScratch f("sty_bad_pattern");
    f.write("old\n");
    char message[256] = "";
    EXPECT_EQ(write_contour_styles(list, f.path.c_str(), message, sizeof message), 0);
    EXPECT_EQ(std::string(message), "Cannot format pattern field -> style - 2 file - " + f.path);
    EXPECT_EQ(f.read(), "old\n");
    // Makes sure the empty message below was set by the call, since a null list is refused without
    // any text.
    message[0] = 'x';
    EXPECT_EQ(write_contour_styles(nullptr, f.path.c_str(), message, sizeof message), 0);
    EXPECT_STREQ(message, "");
    EXPECT_EQ(f.read(), "old\n");
}

TEST(ContourStylesFile, FailedWriteKeepsTheOldFileWhole) {
    std::vector<Qel3dContourStyle> styles(20000, Qel3dContourStyle{ 0x123456, 0, 1, 2 });
    // These pointers lead into the vector above, so it must not grow or go away while the list is
    // in use.
    std::vector<Qel3dContourStyle*> list;
    for (Qel3dContourStyle& s : styles)
        list.push_back(&s);
    // The writer gets no count, so the list needs its closing null pointer.
    list.push_back(nullptr);
    ContourScratch f("sty_fsize");
    f.write("old\n");
    char message[256] = "";
    {
        // The limit holds just for this block; it is lifted again before the checks below and any
        // output they produce.
        ContourFileSizeLimit limit(4096);
        EXPECT_EQ(write_contour_styles(list.data(), f.path.c_str(), message, sizeof message), 0);
    }
    EXPECT_EQ(std::string(message), "Unable to write to " + f.path);
    EXPECT_EQ(f.read(), "old\n");
    EXPECT_EQ(contour_scratch_leftovers(f.path), 0);
}

TEST(ContourStylesFile, ExampleFileReads) {
    char message[256] = "";
    StyleList got(read_contour_styles(QEL3D_SOURCE_DIR "/examples/data/earth.sty", message,
                                      sizeof message));
    // Fatal, because the checks below reach up to index 9.
    ASSERT_EQ(got.size(), 10) << message;
    // Blue is the third byte, so 0x800000 is a blue of 128 with no red or green.
    EXPECT_EQ(got.list[0]->fill_color, 0x800000);  // NavyBlue
    EXPECT_EQ(got.list[3]->line_pattern, QEL3D_LPAT_DOTTED);
    EXPECT_EQ(got.list[9]->fill_color, 0xFFFFFF);
}
