// text_metrics_test.cpp - face matching, font sizes and metrics, extents,
// character widths, outline text metrics and misuse of the text calls.

#include "gdi/font_p.h"
#include "platform/kernel.h"
#include "text_canvas.h"

#include <climits>
#include <cstring>
#include <string>

using namespace text_test;

namespace {

// The canvas takes ownership of f, so a second call on the same canvas frees the font of the
// first; anything else to be measured in that first font has to be measured in between. The
// metrics come back by value and stay valid after that. A null f ends only use_font, not this
// function, so the metrics would then be those of the font still selected.
TEXTMETRICA metrics_of(TextCanvas& c, HFONT f)
{
    c.use_font(f);
    TEXTMETRICA tm = {};
    EXPECT_TRUE(GetTextMetricsA(c.dc(), &tm));
    return tm;
}

// Measures in whatever font the context holds at the time of the call. The size starts at -1 so
// that a call that writes nothing cannot pass for the zero width of an empty string.
SIZE extent_of(HDC dc, const char* s)
{
    SIZE sz = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, s, (int)strlen(s), &sz));
    return sz;
}

}  // namespace

// Asks font_class_of directly, with no font or context made. Rows with a name and a zero pitch
// show the name deciding alone; rows with an empty name show the pitch and family byte deciding,
// with Sans when that is zero too.
TEST(TextFaces, NamesMapToFixedFamilies)
{
    struct Case { const char* name; BYTE pitch; plat::FontClass want; };
    const Case cases[] = {
        {"Arial", 0, plat::FontClass::Sans},
        {"ARIAL", 0, plat::FontClass::Sans},
        {"Helvetica", 0, plat::FontClass::Sans},
        {"MS Sans Serif", 0, plat::FontClass::Sans},
        {"System", 0, plat::FontClass::Sans},
        {"Times New Roman", 0, plat::FontClass::Serif},
        {"times", 0, plat::FontClass::Serif},
        {"Courier New", 0, plat::FontClass::Mono},
        {"Courier", 0, plat::FontClass::Mono},
        {"No Such Face", FIXED_PITCH, plat::FontClass::Sans},   // a name wins over the pitch
        {"", FIXED_PITCH | FF_MODERN, plat::FontClass::Mono},
        {"", FF_ROMAN, plat::FontClass::Serif},
        {"", 0, plat::FontClass::Sans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "face=\"" << c.name << "\" pitch=" << int(c.pitch));
        EXPECT_EQ(plat::font_class_of(c.name, c.pitch), c.want);
    }
}

// FreeType takes the style flags from the font file it opened, so they tell a real bold or italic
// file from a regular one. The FW_HEAVY row shows that weights above FW_BOLD use the bold file as
// well, and the Wingdings row that an unmatched name ends up in the sans family.
TEST(TextFaces, StylesPickTheirOwnFiles)
{
    struct Case { const char* face; int weight; bool italic; const char* family; bool bold_file, italic_file; };
    const Case cases[] = {
        {"Arial", FW_NORMAL, false, "Liberation Sans", false, false},
        {"Arial", FW_BOLD, false, "Liberation Sans", true, false},
        {"Arial", FW_NORMAL, true, "Liberation Sans", false, true},
        {"Arial", FW_BOLD, true, "Liberation Sans", true, true},
        {"Times New Roman", FW_NORMAL, false, "Liberation Serif", false, false},
        {"Times New Roman", FW_HEAVY, false, "Liberation Serif", true, false},
        {"Courier New", FW_NORMAL, true, "Liberation Mono", false, true},
        {"Wingdings", FW_NORMAL, false, "Liberation Sans", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " weight=" << c.weight << " italic=" << c.italic);
        LOGFONTA lf = {};
        lf.lfHeight = -16;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        // lfFaceName holds 32 bytes with the terminator, and the longest name in the table, "Times
        // New Roman", takes 16. A longer name added to the table must still fit.
        strcpy(lf.lfFaceName, c.face);
        auto face = plat::font_face_resolve(lf);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->family, c.family);
        ASSERT_NE(face->ft, nullptr);
        EXPECT_EQ((face->ft->style_flags & FT_STYLE_FLAG_BOLD) != 0, c.bold_file);
        EXPECT_EQ((face->ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0, c.italic_file);
    }
}

TEST(TextMetrics, HeightSignRules)
{
    // Negative heights are the em, positive ones the whole cell, 0 the
    // default em of 12 points at 96 dpi (16 pixels).
    struct Case { int height; const char* face; int want_em; int want_cell; };
    // Exactly one of want_em and want_cell is set in each row; the zero one turns its check off
    // below.
    const Case cases[] = {
        {-16, "Arial", 16, 0},
        {-11, "Arial", 11, 0},
        {-40, "Times New Roman", 40, 0},
        {-13, "Courier New", 13, 0},
        {20, "Arial", 0, 20},
        {33, "Times New Roman", 0, 33},
        {12, "Courier New", 0, 12},
        {0, "Arial", 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " lfHeight=" << c.height);
        TextCanvas canvas(8, 8);
        TEXTMETRICA tm = metrics_of(canvas, make_font(c.height, c.face));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmDescent, 0);
        EXPECT_GE(tm.tmInternalLeading, 0);
        if (c.want_em) {
            // Internal leading is the part of the cell above the em, so taking it off the height
            // gives the em back: 16 for an lfHeight of -16, and also for an lfHeight of 0.
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.want_em);
        }
        if (c.want_cell) {
            EXPECT_EQ(tm.tmHeight, c.want_cell);
        }
        // A TrueType outline font, weight as realised, ANSI characters.
        EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR), TMPF_TRUETYPE | TMPF_VECTOR);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_LE(tm.tmFirstChar, ' ');
        EXPECT_EQ(tm.tmLastChar, 0xFF);
        EXPECT_EQ(tm.tmBreakChar, ' ');
    }
}

TEST(TextMetrics, AbsurdSizesStayBounded)
{
    // Heights and widths at the ends of their range are realised at the
    // largest em the layer supports, never wrapped or refused.
    struct Case { int height, width; };
    // INT_MIN is the awkward one: its magnitude does not fit in an int, so a plain negation to get
    // the em would overflow. The last two rows are the other end, an em, a width or a cell of a
    // single pixel.
    const Case cases[] = {{INT_MIN, 0}, {INT_MAX, 0}, {-16, INT_MIN}, {-16, INT_MAX}, {-1, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height=" << c.height << " width=" << c.width);
        TextCanvas canvas(8, 8);
        canvas.use_font(CreateFontA(c.height, c.width, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
        TEXTMETRICA tm = {};
        ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmHeight, 0);
        // The limit holds for the em, not the cell, which may be taller by the internal leading.
        EXPECT_LE(tm.tmHeight - tm.tmInternalLeading, plat::kMaxPpem);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        SIZE sz = {};
        EXPECT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Wide", 4, &sz));
        EXPECT_GE(sz.cx, 0);
        // Drawing has to cope with these sizes as well as measuring; on an 8 by 8 canvas nearly
        // all of a huge glyph falls outside the bitmap.
        EXPECT_TRUE(TextOutA(canvas.dc(), 0, 0, "Wide", 4));
    }
}

TEST(TextMetrics, AverageWidthWeighsLowerCaseLetters)
{
    // The average width is that of English text, not of every glyph in the
    // font: the weighted lower-case letters and the space.
    static const int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                     56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2, 166};
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        SCOPED_TRACE(face);
        TextCanvas canvas(8, 8);
        // At a 2048-pixel em the rounding of each width to whole pixels is tiny beside the width
        // itself, which is what lets the tolerance below be as small as 3.
        TEXTMETRICA tm = metrics_of(canvas, make_font(-2048, face));
        INT w[256];
        ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 0, 255, w));
        double sum = 0;
        // Indexes 0 to 25 stand for 'a' to 'z' and 26 for the space. The weights add up to 1000,
        // hence the division below; in Courier New, where all 27 widths are equal, the result is
        // simply that width.
        for (int i = 0; i < 27; i++)
            sum += w[i < 26 ? 'a' + i : ' '] * kWeights[i];
        EXPECT_NEAR(tm.tmAveCharWidth, sum / 1000, 3);
    }
}

TEST(TextFonts, DescriptionRoundTrips)
{
    // The numeric fields are all nonzero except those whose constant is zero, so a field dropped
    // on the way shows up in the comparison.
    LOGFONTA lf = {-27, 5, 450, 450, FW_SEMIBOLD, 1, 1, 1, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_LH_ANGLES,
                   PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman"};
    HFONT f = CreateFontIndirectA(&lf);
    ASSERT_NE(f, nullptr);
    // The handle survives a trip through a signed 32-bit int.
    int as_int = static_cast<int>(reinterpret_cast<intptr_t>(f));
    // Widening the int extends its sign, so the handle comes back whole only if its upper half
    // repeats bit 31. A handle whose low half is 0x80000001 would need all ones above it.
    HFONT back = reinterpret_cast<HFONT>(static_cast<intptr_t>(as_int));
    LOGFONTA got = {};
    ASSERT_EQ(GetObjectA(back, sizeof got, &got), (int)sizeof got);
    // This compares the whole name array, not just the text. The bytes of lf after the terminator
    // are zero because the initialiser fills the rest of the array, so the stored copy must keep
    // zeros there too.
    EXPECT_EQ(memcmp(&got, &lf, sizeof lf), 0);
    EXPECT_EQ(GetObjectType(back), (DWORD)OBJ_FONT);
    DeleteObject(f);
}

TEST(TextMetrics, LargerFontHasLargerMetrics)
{
    TextCanvas canvas(8, 8);
    TEXTMETRICA small = metrics_of(canvas, make_font(-12));
    // Taken before the next metrics_of call, which replaces and frees the 12-pixel font.
    SIZE small_ext = extent_of(canvas.dc(), "Sample text");
    TEXTMETRICA large = metrics_of(canvas, make_font(-36));
    SIZE large_ext = extent_of(canvas.dc(), "Sample text");
    // The em grows threefold, 12 to 36; asking only for more than double leaves room for rounding
    // at the small size.
    EXPECT_GT(large.tmHeight, small.tmHeight * 2);
    EXPECT_GT(large.tmAscent, small.tmAscent);
    EXPECT_GT(large.tmAveCharWidth, small.tmAveCharWidth);
    EXPECT_GT(large_ext.cx, small_ext.cx * 2);
    EXPECT_EQ(large_ext.cy, large.tmHeight);
}

TEST(TextMetrics, BoldReportsHeavierWeight)
{
    TextCanvas canvas(8, 8);
    TEXTMETRICA normal = metrics_of(canvas, make_font(-20, "Arial", FW_NORMAL));
    SIZE normal_ext = extent_of(canvas.dc(), "Bold and normal");
    TEXTMETRICA bold = metrics_of(canvas, make_font(-20, "Arial", FW_BOLD));
    SIZE bold_ext = extent_of(canvas.dc(), "Bold and normal");
    EXPECT_EQ(normal.tmWeight, FW_NORMAL);
    EXPECT_EQ(bold.tmWeight, FW_BOLD);
    EXPECT_GT(bold_ext.cx, normal_ext.cx);
    TEXTMETRICA italic = metrics_of(canvas, make_font(-20, "Arial", FW_NORMAL, 0, false, false, true));
    EXPECT_NE(italic.tmItalic, 0);
    EXPECT_EQ(normal.tmItalic, 0);
}

TEST(TextMetrics, FixedPitchFaceHasEqualWidths)
{
    TextCanvas canvas(8, 8);
    TEXTMETRICA tm = metrics_of(canvas, make_font(-15, "Courier New"));
    // The pitch bit set means variable pitch; a fixed-pitch face clears it.
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    // Both ends of the range are inclusive, so 32 to 126 fills 95 entries.
    INT w[95];
    ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 32, 126, w));
    for (int i = 0; i < 95; i++)
        EXPECT_EQ(w[i], w[0]) << "char " << char(32 + i);

    TEXTMETRICA sans = metrics_of(canvas, make_font(-15, "Arial"));
    EXPECT_NE(sans.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    // A range of one character writes one entry, so the first two places of w are reused for 'i'
    // and 'W'.
    ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 'i', 'i', &w[0]));
    ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 'W', 'W', &w[1]));
    EXPECT_LT(w[0], w[1]);
}

TEST(TextMetrics, WidthStretchesTheFace)
{
    TextCanvas canvas(8, 8);
    TEXTMETRICA natural = metrics_of(canvas, make_font(-20));
    SIZE natural_ext = extent_of(canvas.dc(), "Stretch");
    // The width argument asks for an average character width. Twice the natural one should double
    // the text sideways and leave the height alone.
    canvas.use_font(CreateFontA(-20, natural.tmAveCharWidth * 2, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                "Arial"));
    TEXTMETRICA wide = {};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &wide));
    SIZE wide_ext = extent_of(canvas.dc(), "Stretch");
    EXPECT_NEAR(wide.tmAveCharWidth, natural.tmAveCharWidth * 2, 1);
    EXPECT_EQ(wide.tmHeight, natural.tmHeight);
    // Widths are whole pixels, so rounding in the average asked for and in the seven characters
    // adds up; a fifth of the natural width allows for it.
    EXPECT_NEAR(wide_ext.cx, natural_ext.cx * 2, natural_ext.cx / 5);
}

TEST(TextMetrics, MappingModeScalesLogicalSizes)
{
    // 200 logical units of MM_HIENGLISH are 0.2 inch: 19.2 pixels at 96 dpi.
    TextCanvas canvas(8, 8);
    // The mode is still MM_TEXT, where a unit is a pixel, so this font is first realised with a
    // 200-pixel em.
    canvas.use_font(make_font(-200));
    TEXTMETRICA text = {};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &text));
    SIZE text_ext = extent_of(canvas.dc(), "Scale");
    // The font stays selected across the change, so the next call must realise the same lfHeight
    // afresh for the new mapping. A size kept from MM_TEXT would be 200 pixels, or about 2083
    // units, and fail the checks below.
    SetMapMode(canvas.dc(), MM_HIENGLISH);
    TEXTMETRICA hi = {};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &hi));
    SIZE hi_ext = extent_of(canvas.dc(), "Scale");
    SetMapMode(canvas.dc(), MM_TEXT);

    EXPECT_EQ(text.tmHeight - text.tmInternalLeading, 200);
    // In logical units the em stays about 200 (one pixel is ~10.4 units).
    EXPECT_NEAR(hi.tmHeight - hi.tmInternalLeading, 200, 21);
    EXPECT_EQ(hi.tmHeight, hi.tmAscent + hi.tmDescent);
    // The same string in logical units is about as long, so on the device
    // it is about 10 times shorter.
    EXPECT_NEAR(hi_ext.cx, text_ext.cx, text_ext.cx / 8);
    EXPECT_EQ(hi_ext.cy, hi.tmHeight);
}

TEST(TextExtent, GrowsWithTheString)
{
    TextCanvas canvas(8, 8);
    TEXTMETRICA tm = metrics_of(canvas, make_font(-16));
    // No characters means no width, but the height is a property of the font and is still
    // reported.
    SIZE empty = extent_of(canvas.dc(), "");
    SIZE one = extent_of(canvas.dc(), "W");
    SIZE more = extent_of(canvas.dc(), "WWWW");
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, tm.tmHeight);
    EXPECT_GT(one.cx, 0);
    // Exact equality: neighbouring characters are not kerned, so each 'W' adds the same
    // whole-pixel advance.
    EXPECT_EQ(more.cx, one.cx * 4);
    EXPECT_EQ(more.cy, tm.tmHeight);

    // The extent is the sum of the characters' widths.
    const char* s = "Axis title, 42%";
    // The table covers all byte values, so a character's byte is its index.
    INT w[256];
    ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 0, 255, w));
    int sum = 0;
    // The cast matters where char is signed: a byte above 0x7F would otherwise index before the
    // table.
    for (const char* p = s; *p; p++)
        sum += w[(uint8_t)*p];
    EXPECT_EQ(extent_of(canvas.dc(), s).cx, sum);
    // A count shorter than the string measures only that many characters.
    SIZE part = {};
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), s, 4, &part));
    EXPECT_EQ(part.cx, w[(int)'A'] + w[(int)'x'] + w[(int)'i'] + w[(int)'s']);
}

TEST(TextExtent, CharacterExtraAddsPerCharacter)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-16));
    const char* s = "extra";
    SIZE base = extent_of(canvas.dc(), s);
    for (int extra : {1, 3, 7}) {
        SCOPED_TRACE(testing::Message() << "extra=" << extra);
        // Each call replaces the previous extra and does not add to it, which is why base,
        // measured with the default of 0, serves all three rounds.
        SetTextCharacterExtra(canvas.dc(), extra);
        // The extra follows every character, the last one included: for 3, five characters add 15,
        // not 12.
        EXPECT_EQ(extent_of(canvas.dc(), s).cx, base.cx + 5 * extra);
    }
    SetTextCharacterExtra(canvas.dc(), 0);
}

TEST(TextFace, ReportsTheNameAskedFor)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-16, "Arial"));
    char name[LF_FACESIZE] = {};
    // With no buffer the call returns the size needed: five letters and the terminator.
    EXPECT_EQ(GetTextFaceA(canvas.dc(), 0, nullptr), 6);   // with the terminator
    EXPECT_EQ(GetTextFaceA(canvas.dc(), sizeof name, name), 6);
    EXPECT_STREQ(name, "Arial");
    // A short buffer takes what fits, terminated.
    char small[4] = {'x', 'x', 'x', 'x'};
    // The count returned includes the terminator: three letters and a zero make 4. The buffer
    // starts full of 'x', so a missing terminator would not go unnoticed.
    EXPECT_EQ(GetTextFaceA(canvas.dc(), sizeof small, small), 4);
    EXPECT_STREQ(small, "Ari");
    // An empty name reports the family actually used.
    canvas.use_font(CreateFontA(-16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH | FF_MODERN, ""));
    // name still holds "Arial" from above, so a call that wrote nothing would fail the next check.
    GetTextFaceA(canvas.dc(), sizeof name, name);
    // The name is the Windows one, although the mono class itself is backed by the Liberation Mono
    // files that StylesPickTheirOwnFiles sees.
    EXPECT_STREQ(name, "Courier New");
}

TEST(TextFace, LongNamesAreCut)
{
    // CreateFontA takes at most 31 characters of a name.
    HFONT f = CreateFontA(-16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          "A face name that is much longer than thirty-one characters");
    ASSERT_NE(f, nullptr);
    LOGFONTA lf = {};
    ASSERT_EQ(GetObjectA(f, sizeof lf, &lf), (int)sizeof lf);
    // 31 characters and the terminator fill the 32 bytes of lfFaceName exactly.
    EXPECT_EQ(strlen(lf.lfFaceName), 31u);
    // No canvas was given this font, so the test frees it itself.
    DeleteObject(f);
}

TEST(TextOutlineMetrics, SizeQueryThenFill)
{
    TextCanvas canvas(8, 8);
    TEXTMETRICA tm = metrics_of(canvas, make_font(-2048));
    UINT need = GetOutlineTextMetricsA(canvas.dc(), 0, nullptr);
    // Strictly greater, because the four names are stored after the fixed record.
    ASSERT_GT(need, sizeof(OUTLINETEXTMETRICA));
    std::vector<uint8_t> buf(need);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICA*>(buf.data());
    ASSERT_EQ(GetOutlineTextMetricsA(canvas.dc(), need, otm), need);
    EXPECT_EQ(otm->otmSize, need);
    EXPECT_EQ(otm->otmEMSquare, 2048u);
    EXPECT_EQ(memcmp(&otm->otmTextMetrics, &tm, sizeof tm), 0);
    // At an em of 2048 pixels, logical units are font units.
    EXPECT_GT(otm->otmAscent, 0);
    // Here the descent is a signed height from the baseline, y up, so it is negative, unlike
    // tmDescent, which counts rows downwards and is positive.
    EXPECT_LT(otm->otmDescent, 0);
    EXPECT_LT(otm->otmsUnderscorePosition, 0);
    EXPECT_GT(otm->otmsUnderscoreSize, 0);
    EXPECT_GT(otm->otmsStrikeoutPosition, 0);
    EXPECT_GT(otm->otmsStrikeoutSize, 0u);
    EXPECT_GT(otm->otmrcFontBox.top, otm->otmrcFontBox.bottom);
    // The names are offsets into the record, each terminated inside it.
    for (char* off : {otm->otmpFamilyName, otm->otmpFaceName, otm->otmpStyleName, otm->otmpFullName}) {
        // The members are declared as pointers but hold byte offsets from the start of the record,
        // so they are turned into integers and never followed.
        size_t at = reinterpret_cast<size_t>(off);
        ASSERT_GE(at, sizeof(OUTLINETEXTMETRICA));
        ASSERT_LT(at, need);
        // The search is limited to the bytes left in the buffer, so a name without a terminator
        // fails the check and is not read past the end.
        EXPECT_NE(memchr(buf.data() + at, 0, need - at), nullptr);
    }
    EXPECT_STREQ(reinterpret_cast<char*>(buf.data() + reinterpret_cast<size_t>(otm->otmpFamilyName)), "Arial");

    // The record alone, without room for the names, is filled too.
    OUTLINETEXTMETRICA head = {};
    // The value returned is the number of bytes filled, here the bare record, not the full size
    // the query gave.
    EXPECT_EQ(GetOutlineTextMetricsA(canvas.dc(), sizeof head, &head), sizeof head);
    EXPECT_EQ(head.otmEMSquare, 2048u);
}

TEST(TextCharWidths, AbcAddsUpToTheAdvance)
{
    TextCanvas canvas(8, 8);
    canvas.use_font(make_font(-24, "Times New Roman"));
    INT w[96];
    ABC abc[96];
    ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 32, 127, w));
    ASSERT_TRUE(GetCharABCWidthsA(canvas.dc(), 32, 127, abc));
    for (int i = 0; i < 96; i++) {
        SCOPED_TRACE(testing::Message() << "char " << 32 + i);
        // A and C can be negative where a glyph overhangs its cell, and abcB is unsigned; the cast
        // keeps the sum signed. For example -1, 10 and 0 make an advance of 9.
        EXPECT_EQ(abc[i].abcA + (int)abc[i].abcB + abc[i].abcC, w[i]);
    }
    // A range that runs backwards is refused, not swapped.
    EXPECT_FALSE(GetCharWidth32A(canvas.dc(), 66, 65, w));
    EXPECT_FALSE(GetCharWidth32A(canvas.dc(), 65, 66, nullptr));
}

TEST(TextChars, NextAndPrevStepOneByte)
{
    // The array holds three characters and the terminator at s + 3. The byte 0xE9 counts as a
    // character of its own, not as the first half of a pair.
    const char s[] = "ab\xe9";
    EXPECT_EQ(CharNextA(s), s + 1);
    EXPECT_EQ(CharNextA(s + 2), s + 3);
    EXPECT_EQ(CharNextA(s + 3), s + 3);   // never past the terminator
    EXPECT_EQ(CharPrevA(s, s + 3), s + 2);
    EXPECT_EQ(CharPrevA(s, s), s);        // never before the start
    EXPECT_EQ(CharNextA(nullptr), nullptr);
}

TEST(TextChars, CodePageUpperHalfMapsToUnicode)
{
    struct Case { uint8_t byte; uint32_t code; };
    // The rows cover the three cases: bytes below 0x80 and from 0xA0 up keep their value, most
    // between are moved (0x80 becomes 0x20AC), and 0x81, which the code page leaves undefined,
    // maps to itself.
    const Case cases[] = {
        {0x41, 0x41}, {0x80, 0x20AC}, {0x81, 0x81}, {0x8A, 0x160}, {0x92, 0x2019},
        {0x96, 0x2013}, {0x9F, 0x178}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::cp1252_to_unicode(c.byte), c.code) << "byte " << int(c.byte);
}

TEST(TextMisuse, BadHandlesAndArgumentsFailCleanly)
{
    // Counted before anything is made, so the comparison at the end also covers the objects behind
    // the failed calls.
    int live = live_objects();
    TEXTMETRICA tm;
    SIZE sz;
    GLYPHMETRICS gm;
    MAT2 id = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    char name[32];
    INT w[2];
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_FALSE(GetTextMetricsA(nullptr, &tm));
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &sz));
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
    EXPECT_FALSE(ExtTextOutA(nullptr, 0, 0, 0, nullptr, "a", 1, nullptr));
    // Failure here is GDI_ERROR, not 0, since 0 is a valid size for a glyph with no pixels, such
    // as a space.
    EXPECT_EQ(GetGlyphOutlineA(nullptr, 'a', GGO_METRICS, &gm, 0, nullptr, &id), GDI_ERROR);
    EXPECT_EQ(GetOutlineTextMetricsA(nullptr, 0, nullptr), 0u);
    EXPECT_EQ(GetTextFaceA(nullptr, sizeof name, name), 0);
    EXPECT_FALSE(GetCharWidth32A(nullptr, 'a', 'b', w));

    // A font handle is not a context.
    HFONT f = make_font(-16);
    // f has to be alive at this point, so that the call fails because of the handle's kind and not
    // because it is stale.
    EXPECT_FALSE(GetTextMetricsA(reinterpret_cast<HDC>(f), &tm));
    // A deleted font handle cannot be selected; the context keeps its own.
    DeleteObject(f);
    {
        // The inner scope destroys the canvas, with its context and bitmap, before the final
        // count.
        TextCanvas canvas(8, 8);
        EXPECT_EQ(SelectObject(canvas.dc(), f), nullptr);
        EXPECT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
        // Arguments a call cannot use.
        EXPECT_FALSE(GetTextMetricsA(canvas.dc(), nullptr));
        EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "a", 1, nullptr));
        EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), nullptr, 3, &sz));
        EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "a", -1, &sz));
        EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, nullptr, 2));
        // A negative count is an error; it does not mean "up to the terminator".
        EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, "a", -1));
        // With a count of 0 the string is never needed, so a null pointer is accepted and the call
        // succeeds.
        EXPECT_TRUE(TextOutA(canvas.dc(), 0, 0, nullptr, 0));
    }
    // A stale context.
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    EXPECT_FALSE(GetTextMetricsA(dc, &tm));
    EXPECT_FALSE(TextOutA(dc, 0, 0, "a", 1));
    EXPECT_EQ(GetGlyphOutlineA(dc, 'a', GGO_NATIVE, &gm, 0, nullptr, &id), GDI_ERROR);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

TEST(TextMisuse, SelectedFontOutlivesItsHandle)
{
    TextCanvas canvas(8, 8);
    HFONT f = make_font(-30);
    // Selected by hand and not through use_font, because the canvas would delete the font again in
    // its destructor.
    HGDIOBJ old = SelectObject(canvas.dc(), f);
    DeleteObject(f);
    TEXTMETRICA tm = {};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    // An em of 30 shows that the context still uses this font and has not fallen back to the
    // default one.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 30);
    // Puts the first font back before the canvas goes, as the canvas knows nothing of this
    // selection and would not undo it.
    SelectObject(canvas.dc(), old);
}

TEST(TextMisuse, FailedHandleCreationLeaksNothing)
{
    int live = live_objects();
    // The next handle asked for will fail. This has to follow live_objects, whose own canvas
    // creates handles and would use up the failure.
    platform_fail_nth_handle(1);
    EXPECT_EQ(make_font(-16), nullptr);
    // Zero turns the failure off again, so the second make_font, and the tests after this one, get
    // their handles.
    platform_fail_nth_handle(0);
    // The font's object may exist before its handle is refused; an unchanged count shows that it
    // was released.
    EXPECT_EQ(platform_live_gdi_objects(), live);
    HFONT f = make_font(-16);
    EXPECT_NE(f, nullptr);
    DeleteObject(f);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}
