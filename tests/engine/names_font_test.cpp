// names_font_test.cpp - font descriptions to and from their text form.
#include "core/graph_ops.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Parses font texts such as "Arial,12,b" into LOGFONTA records and writes records back as text.
// Sizes are points in the text but pixels in the record, so the expected heights depend on the
// screen's resolution. This helper reads that resolution from a display context, which it deletes
// again.
int screen_ppi()
{
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    return ppi;
}

}  // namespace

TEST(NamesFont, ItemsSetSizeAndStyle) {
    // The heights below hold only at 96 pixels per inch, where 12 points are 12 * 96 / 72 = 16
    // pixels. They are negative because Windows takes a negative lfHeight as character height
    // without internal leading.
    ASSERT_EQ(screen_ppi(), 96);
    const LOGFONTA* f = parse_font_text("  Arial, 12 ,b, i");
    EXPECT_STREQ(f->lfFaceName, "Arial");
    EXPECT_EQ(f->lfHeight, -16);
    EXPECT_EQ(f->lfWeight, FW_BOLD);
    EXPECT_EQ(f->lfItalic, 1);
    EXPECT_EQ(f->lfUnderline, 0);
    EXPECT_EQ(f->lfStrikeOut, 0);
    EXPECT_EQ(f->lfCharSet, ANSI_CHARSET);
    // A plus sign before the size is accepted and 9 points give 12 pixels. Style words work in
    // full as well as by letter, in any order, and the unknown "x" is ignored.
    f = parse_font_text("Times New Roman,+9,Strike,under,x");
    EXPECT_STREQ(f->lfFaceName, "Times New Roman");
    EXPECT_EQ(f->lfHeight, -12);
    EXPECT_EQ(f->lfStrikeOut, 1);
    EXPECT_EQ(f->lfUnderline, 1);
    EXPECT_EQ(f->lfItalic, 0);
    EXPECT_LT(f->lfWeight, FW_BOLD);
}

// Without a size the record takes the height of the font the mapper
// realised, so it never stays at the "any height" 0.
TEST(NamesFont, FaceAloneTakesTheRealisedHeight) {
    const LOGFONTA* f = parse_font_text("Arial");
    EXPECT_STREQ(f->lfFaceName, "Arial");
    EXPECT_LT(f->lfHeight, 0);
    EXPECT_EQ(f->lfItalic, 0);
}

TEST(NamesFont, LongFaceNamesAreCut) {
    std::string face(40, 'F');
    const LOGFONTA* f = parse_font_text((face + ",10").c_str());
    // LF_FACESIZE counts the terminator, so 31 of the 40 letters remain.
    EXPECT_EQ(strlen(f->lfFaceName), (size_t)LF_FACESIZE - 1);
    // Even a null text answers a record that can be read, and it is not bold.
    const LOGFONTA* none = parse_font_text(nullptr);
    EXPECT_EQ(none->lfWeight >= FW_BOLD, false);
}

TEST(NamesFont, TextRoundTrips) {
    // Each size comes to whole pixels, so none is lost to rounding: 7.5 points are 10 pixels and
    // 11.25 are 15. The styles stand in the order in which the writer puts them.
    const char* texts[] = { "Arial,12", "Arial,12,b,i", "Courier New,7.5,s,u", "Arial,30,b,i,s,u",
                            "Symbol,11.25" };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Copied by value, so the comparison does not depend on what the second parse does with
        // the record behind the returned pointer.
        LOGFONTA first = *parse_font_text(text);
        char written[64];
        int n = font_to_text(&first, written, sizeof written);
        // The result is the text length without the terminator.
        EXPECT_EQ(n, (int)strlen(written));
        EXPECT_STREQ(written, text);
        LOGFONTA back = *parse_font_text(written);
        EXPECT_STREQ(back.lfFaceName, first.lfFaceName);
        EXPECT_EQ(back.lfHeight, first.lfHeight);
        EXPECT_EQ(back.lfWeight, first.lfWeight);
        EXPECT_EQ(back.lfItalic, first.lfItalic);
        EXPECT_EQ(back.lfUnderline, first.lfUnderline);
        EXPECT_EQ(back.lfStrikeOut, first.lfStrikeOut);
    }
}

TEST(NamesFont, WriterRefusesWhatDoesNotFit) {
    LOGFONTA f = *parse_font_text("Arial,12,b");
    char small[6] = "zzzzz";
    // "Arial,12,b" needs 11 bytes with its terminator and the buffer has 6. The writer returns 0
    // and empties the buffer instead of leaving a cut text that could be read as another font.
    EXPECT_EQ(font_to_text(&f, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(font_to_text(nullptr, small, sizeof small), 0);
    EXPECT_EQ(font_to_text(&f, nullptr, 10), 0);
    // A comma in a face name would split it when read back.
    LOGFONTA odd = {};
    strcpy(odd.lfFaceName, "Odd,Face");
    odd.lfHeight = -16;
    char text[64];
    EXPECT_GT(font_to_text(&odd, text, sizeof text), 0);
    // The face name ends at its comma, and the height of -16 is written as 12 points.
    EXPECT_STREQ(text, "Odd,12");
}
