// text3d_stroke_test.cpp - the stroke-font data and stroke text: glyph
// extents of every font, widths in size units, and where the text matrix
// puts the strokes (read off the recorded polylines).
#include "recording_device.h"
#include "text3d_test_util.h"

#include "core/enum_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using text3dtest::CanvasGraph;
using text3dtest::frame_matrix;
using text3dtest::use_stroke_font;

namespace {

struct GlyphScan {
    int min_y = INT_MAX, max_y = INT_MIN;
    int longest = 0;          // points of the longest stroke
    int shortest = INT_MAX;   // points of the shortest stroke
    int strokes = 0;
};

GlyphScan scan(const Qel3dStrokeGlyph& g)
{
    GlyphScan s;
    const std::string text = g.strokes;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        int points = (int)(end - start) / 2;
        EXPECT_EQ((end - start) % 2, 0u) << "odd stroke in \"" << text << "\"";
        for (size_t i = start + 1; i < end; i += 2) {
            s.min_y = std::min(s.min_y, text[i] - 'R');
            s.max_y = std::max(s.max_y, text[i] - 'R');
        }
        s.longest = std::max(s.longest, points);
        s.shortest = std::min(s.shortest, points);
        s.strokes++;
        start = end + 1;
    }
    return s;
}

bool small_font(int f)
{
    return f == 5 || f == 8 || f == 11;
}
bool script_font(int f)
{
    return f == 15 || f == 16;
}

}  // namespace

TEST(Text3dStrokeData, EveryFontHasItsNameExtentAndSpace)
{
    const char* names[QEL3D_STROKE_FONT_COUNT] = {
        "SfCyrillicComplex", "SfGothicEnglish", "SfGothicGerman", "SfGothicItalian",
        "SfGreekComplex", "SfGreekComplexSmall", "SfGreekSimplex", "SfItalicComplex",
        "SfItalicComplexSmall", "SfItalicTriplex", "SfRomanComplex", "SfRomanComplexSmall",
        "SfRomanDuplex", "SfRomanSimplex", "SfRomanTriplex", "SfScriptComplex",
        "SfScriptSimplex",
    };
    for (int f = 0; f < QEL3D_STROKE_FONT_COUNT; f++) {
        SCOPED_TRACE(testing::Message() << "font " << f);
        const Qel3dStrokeFont* font = stroke_font(f);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(font->name, names[f]);
        int half = small_font(f) ? 14 : 18;
        EXPECT_EQ(font->min_y, -half);
        EXPECT_EQ(font->max_y, script_font(f) ? 23 : half);
        const Qel3dStrokeGlyph* space = stroke_glyph(font, ' ');
        EXPECT_EQ(space->left, small_font(f) ? -6 : -8);
        EXPECT_EQ(space->right, small_font(f) ? 6 : 8);
        EXPECT_STREQ(space->strokes, "");
    }
    EXPECT_EQ(stroke_font(-1), nullptr);
    EXPECT_EQ(stroke_font(QEL3D_STROKE_FONT_COUNT), nullptr);
}

// Glyphs stay 2 font units inside their font's extent (one Cyrillic
// capital reaches 3 above); strokes have 2..39 points, and the longest of
// all has 39, which the stroke buffer holds with room to spare.
TEST(Text3dStrokeData, GlyphsLieInsideTheExtentWithNoEmptyStroke)
{
    int longest = 0;
    for (int f = 0; f < QEL3D_STROKE_FONT_COUNT; f++) {
        const Qel3dStrokeFont* font = stroke_font(f);
        int lo = font->max_y, hi = font->min_y;
        for (int code = 32; code < 128; code++) {
            SCOPED_TRACE(testing::Message() << "font " << f << " code " << code);
            const Qel3dStrokeGlyph* g = stroke_glyph(font, code);
            EXPECT_LE(g->left, g->right);
            GlyphScan s = scan(*g);
            if (s.strokes == 0)
                continue;
            EXPECT_GE(s.shortest, 2);
            longest = std::max(longest, s.longest);
            bool cyrillic_short_i = f == 0 && code == 'J';
            EXPECT_GE(s.min_y, font->min_y + (cyrillic_short_i ? -1 : 2));
            EXPECT_LE(s.max_y, font->max_y - 2);
            if (!cyrillic_short_i)
                lo = std::min(lo, s.min_y);
            hi = std::max(hi, s.max_y);
        }
        SCOPED_TRACE(testing::Message() << "font " << f);
        EXPECT_EQ(lo, font->min_y + 2);
        EXPECT_EQ(hi, font->max_y - 2);
    }
    EXPECT_EQ(longest, 39);
    EXPECT_LE(longest, QEL3D_STROKE_MAX_POINTS);
}

TEST(Text3dStrokeData, KnownGlyphsAndMendedBearings)
{
    struct Case { int font, code, advance, min_y, max_y; };
    const Case cases[] = {
        { 11, 'A', 14, -7, 6 },     // RomanComplexSmall
        { 10, 'A', 20, -12, 9 },    // RomanComplex
        { 14, 'J', 16, -12, 9 },    // RomanTriplex: the data's zero advance mended
        { 0, 'J', 24, -19, 9 },     // the Cyrillic short I
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << " code " << (char)c.code);
        const Qel3dStrokeGlyph* g = stroke_glyph(stroke_font(c.font), c.code);
        EXPECT_EQ(g->right - g->left, c.advance);
        GlyphScan s = scan(*g);
        EXPECT_EQ(s.min_y, c.min_y);
        EXPECT_EQ(s.max_y, c.max_y);
    }
    // The small Greek font has no glyphs for Y, Z, y and z.
    for (int code : { 'Y', 'Z', 'y', 'z' }) {
        const Qel3dStrokeGlyph* g = stroke_glyph(stroke_font(5), code);
        EXPECT_STREQ(g->strokes, "");
        EXPECT_EQ(g->left, -6);
        EXPECT_EQ(g->right, 6);
    }
    // CyrillicComplex letters are not the Latin ones of RomanComplex.
    EXPECT_STRNE(stroke_glyph(stroke_font(0), 'B')->strokes,
                 stroke_glyph(stroke_font(10), 'B')->strokes);
    EXPECT_STREQ(stroke_glyph(stroke_font(0), '1')->strokes,
                 stroke_glyph(stroke_font(10), '1')->strokes);
}

TEST(Text3dStrokeData, FontNamesAreTheEnumeratedOnes)
{
    for (int f = 0; f < QEL3D_STROKE_FONT_COUNT; f++) {
        const Qel3dEnumName* entry = find_enum_entry(f, TEXT_STROKE_FONT >> 8);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, stroke_font(f)->name);
    }
}

TEST(Text3dStrokeWidth, SumsAdvancesInSizeUnits)
{
    CanvasGraph cg(50, 50);
    Qel3dGraph* g = cg.g;
    g->use_truetype = 0;
    struct Case { int font, size; const char* text; int want; };
    const Case cases[] = {
        { 10, 360, "A", 200 },              // 20 * 360 / 36
        { 10, 360, "AA", 400 },
        { 11, 280, "A", 140 },              // 14 * 280 / 28
        { 13, 100, " ", 44 },               // 16 * 100 / 36 = 44.4
        { 15, 410, " ", 160 },              // script extent 41
        { 13, 360, "", 0 },
        // control and high codes measure as spaces
        { 13, 360, "\x01\x1f", 320 },
        { 13, 360, "\x80\xff", 320 },
        { 99, 360, "A", 0 },                // no such font
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << " \"" << c.text << "\"");
        use_stroke_font(g, c.font, c.size);
        EXPECT_EQ(text_width(g, c.text), c.want);
        EXPECT_EQ(stroke_text_width(g, c.text), c.want);
    }
    EXPECT_EQ(text_width(g, nullptr), 0);
}

// RomanSimplex 'A' is "RFJ[ RFZ[ MTWT" with bearings -9, 9. At size 360
// (f = 0.02 frame units per font unit) and 100 pixels per frame unit a
// font unit is 2 pixels, and the pen starts 9 units right of the origin.
TEST(Text3dStrokeText, MatrixPlacesEachStrokeEndpoint)
{
    CanvasGraph cg(50, 50);
    Qel3dGraph* g = cg.g;
    use_stroke_font(g, 13, 360);
    Qel3dMatrix m = frame_matrix(100, 100, 100, 200);
    RecordingDevice rec(g);
    draw_text(g, &m, "AA");
    auto lines = rec.calls(DevOp::plot_drawlines);
    ASSERT_EQ(lines.size(), 6u) << rec.dump();
    EXPECT_EQ(rec.count(DevOp::drawlines), 0);
    struct Want { int x0, y0, x1, y1; };
    const Want want[3] = {
        { 118, 176, 102, 218 },   // (0,-12) -> (-8,9)
        { 118, 176, 134, 218 },   // (0,-12) -> (8,9)
        { 108, 204, 128, 204 },   // (-5,2) -> (5,2)
    };
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(lines[i].str());
        ASSERT_EQ(lines[i].ints, (std::vector<int>{ 2, 1 }));
        int shift = i < 3 ? 0 : 36;   // the second 'A' one advance (18 units) on
        const Want& w = want[i % 3];
        EXPECT_EQ(lines[i].points[0].x, w.x0 + shift);
        EXPECT_EQ(lines[i].points[0].y, w.y0);
        EXPECT_EQ(lines[i].points[1].x, w.x1 + shift);
        EXPECT_EQ(lines[i].points[1].y, w.y1);
    }
}

// The same glyph through a turned and a perspective matrix: each point is
// (m0 . p) / (m3 . p), rounded.
TEST(Text3dStrokeText, PerspectiveDividesByTheProjectedW)
{
    CanvasGraph cg(50, 50);
    Qel3dGraph* g = cg.g;
    use_stroke_font(g, 13, 360);
    Qel3dMatrix m = frame_matrix(0, 0, 300, 150);
    m.m[0][1] = -100;   // frame y runs to device -x
    m.m[1][0] = 100;    // frame x runs down
    m.m[3][0] = 0.5;    // farther along the baseline
    RecordingDevice rec(g);
    draw_text(g, &m, "A");
    auto lines = rec.calls(DevOp::plot_drawlines);
    ASSERT_EQ(lines.size(), 3u);
    auto expect_point = [&](POINT p, double fx, double fy) {
        double w = 0.5 * fx + 1;
        EXPECT_EQ(p.x, (int)((300 - 100 * fy) / w + 0.5));
        EXPECT_EQ(p.y, (int)((150 + 100 * fx) / w + 0.5));
    };
    expect_point(lines[0].points[0], 0.18, -0.24);
    expect_point(lines[0].points[1], 0.02, 0.18);
    expect_point(lines[2].points[1], 0.28, 0.04);
}

// With x falling as the frame's x grows, the first glyph starts right of
// 32767 and is left out; the second still sits one advance further on.
TEST(Text3dStrokeText, GlyphBeyondTheDeviceRangeIsSkippedButAdvances)
{
    CanvasGraph cg(50, 50);
    Qel3dGraph* g = cg.g;
    use_stroke_font(g, 13, 360);
    Qel3dMatrix m = frame_matrix(-100, 100, 32790, 200);
    RecordingDevice rec(g);
    draw_text(g, &m, "II");
    auto lines = rec.calls(DevOp::plot_drawlines);
    // 'I' is one stroke (bearings -4, 4), at pen 4 and 12 font units: x =
    // 32790 - 8 and 32790 - 24 pixels.
    ASSERT_EQ(lines.size(), 1u) << rec.dump();
    EXPECT_EQ(lines[0].points[0].x, 32790 - 24);
}

TEST(Text3dStrokeText, UnknownCodesDrawAsSpaces)
{
    CanvasGraph cg(50, 50);
    Qel3dGraph* g = cg.g;
    use_stroke_font(g, 13, 360);
    Qel3dMatrix m = frame_matrix(100, 100, 0, 100);
    RecordingDevice rec(g);
    draw_text(g, &m, "\x01\xe9" "A");
    auto lines = rec.calls(DevOp::plot_drawlines);
    ASSERT_EQ(lines.size(), 3u);
    // Two spaces (16 units, 32 px each) before 'A' starts at pen 9 units.
    EXPECT_EQ(lines[0].points[0].x, 64 + 18);
    rec.clear();
    draw_text(g, &m, "");
    draw_text(g, &m, nullptr);
    draw_text(g, nullptr, "A");
    EXPECT_TRUE(rec.calls().empty());
}
