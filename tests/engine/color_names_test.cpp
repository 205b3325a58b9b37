/*
 * Colour values are checked in both directions, from value to name or hex text and from text back
 * to value, with red in the lowest byte and -1 as the automatic colour. The parsers return 1 or 0
 * and write the colour through a pointer; a refused text must leave the pointed-to value as it
 * was. The line pattern lookups follow another rule: they give a fallback when nothing matches.
 * The last test walks the colour table by index and sends each name after the first through the
 * parser, which ties the table and the parser together.
 */
#include "core/names.h"
#include "engine/qel3d_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(ColorNames, ValuesFindTheFirstEntryWithThatValue) {
    struct Case { int color; const char* name; };
    const Case cases[] = {
        { 0x000000, "Black" },        // shared with Gray0, which comes later
        { -1,       "(Automatic)" },
        { 0x123456, "" },
        { 0xBEBEBE, "Gray" },
        { 0x00FF00, "Green" },
        { 0x6030B0, "Maroon" },
        { 0xF020A0, "Purple" },
        { 0x800000, "NavyBlue" },
        { 0xD3D3D3, "LightGray" },
        { 0xFF0000, "Blue" },
        { 0x0000FF, "Red" },
        { 0x32CD9A, "YellowGreen" },  // the last entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "color=" << c.color);
        // A value without a name, such as 0x123456, must give an empty string; a null pointer
        // would fail EXPECT_STREQ.
        EXPECT_STREQ(Qel3dColorToName(c.color), c.name);
    }
}

TEST(ColorNames, GraysFollowTheirNumber) {
    for (int n = 1; n < 100; n++) {
        // The percentage is scaled to 0..255 and rounded: Gray1 is 2.55, so 3 and 0x030303; Gray99
        // is 252.45, so 252 and 0xFCFCFC.
        int level = (int)std::lround(n * 2.55);
        int color = 0;
        std::string name = "Gray" + std::to_string(n);
        SCOPED_TRACE(name);
        ASSERT_EQ(Qel3dNameToColor(name.c_str(), &color), 1);
        EXPECT_EQ(color, level | level << 8 | level << 16);
    }
}

TEST(ColorNames, HexFormIsRedGreenBlueLowerCase) {
    char buffer[8];
    // The low byte FF is red and comes first, then 80 for green and 00 for blue. Seven characters
    // and the terminator fill the buffer exactly.
    EXPECT_STREQ(Qel3dColorToHex(0x0080FF, buffer), "#ff8000");
    EXPECT_STREQ(Qel3dColorToHex(0xFE0000, buffer), "#0000fe");
    EXPECT_STREQ(Qel3dColorToHex(-1, buffer), "");
    EXPECT_EQ(Qel3dColorToHex(0, nullptr), nullptr);
}

TEST(ColorNames, ParsersAcceptTheirFormsAndRefuseOthers) {
    // Each text goes through both parsers: the any_ fields are for Qel3dNameToColor, the hex_
    // fields for Qel3dHexToColor. A single hex digit becomes the high half of its byte, so "#fff"
    // is 0xF0F0F0 and not 0xFFFFFF.
    struct Case { const char* text; int any_ok, any_color, hex_ok, hex_color; };
    const int keep = 0x5A5A5A;  // what a refused parse must leave in place
    const Case cases[] = {
        { "#fff",          1, 0xF0F0F0, 1, 0xF0F0F0 },
        { "#ffffff",       1, 0xFFFFFF, 1, 0xFFFFFF },
        { "#ff1200aaff34", 1, 0xFF00FF, 1, 0xFF00FF },  // first two of each four
        { "#ff800",        0, keep,     0, keep },      // five digits
        { "#ff8000zz",     1, 0x0080FF, 1, 0x0080FF },  // digits end at the first other
        { "#",             0, keep,     0, keep },
        { "  navyblue",    1, 0x800000, 0, keep },
        { "NAVYBLUE",      1, 0x800000, 0, keep },
        { "navy blue",     0, keep,     0, keep },
        { "0xff",          1, 0x0000FF, 0, keep },
        { "0ff",           1, 0x0000FF, 0, keep },
        { "0",             1, 0,        0, keep },
        { "0x",            0, keep,     0, keep },      // a prefix without digits
        { "0xZZ",          0, keep,     0, keep },
        { "0x1FFFFFFFF",   0, keep,     0, keep },      // beyond a colour value
        { "",              1, -1,       1, -1 },
        { "   ",           1, -1,       1, -1 },
        { "(automatic)",   1, -1,       0, keep },
        { "NoSuchColour",  0, keep,     0, keep },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text='" << c.text << "'");
        // Both start at the marker value because 0 and -1 are valid results and could not show
        // that nothing was written.
        int any = keep, hex = keep;
        EXPECT_EQ(Qel3dNameToColor(c.text, &any), c.any_ok);
        EXPECT_EQ(any, c.any_color);
        EXPECT_EQ(Qel3dHexToColor(c.text, &hex), c.hex_ok);
        EXPECT_EQ(hex, c.hex_color);
    }
    int color = keep;
    EXPECT_EQ(Qel3dNameToColor(nullptr, &color), 0);
    EXPECT_EQ(Qel3dNameToColor("Blue", nullptr), 0);
    EXPECT_EQ(color, keep);
}

TEST(ColorNames, LinePatternNamesMatchEitherFormWithoutCase) {
    // The position is the index in the name table, or -1 without a match. Prefixed and short names
    // have their own entries, so "lpatsolid" is found at 1 and "solid" at 8, both with value 2.
    struct Case { const char* text; int position, value; };
    const Case cases[] = {
        { "solid",     8, 2 },
        { "lpatsolid", 1, 2 },
        { "LpatDashDot", 6, 7 },
        { "None",      7, 1 },
        { "dashes",   -1, 2 },  // no name: the fallback value
        { "",         -1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -9, so the check also proves that the fallback is written when the name
        // is unknown.
        int value = -9;
        EXPECT_EQ(find_enum_name(c.text, line_pattern_names(), &value), c.position);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_STREQ(find_enum_value(4, line_pattern_names())->name, "LpatDotted");
    // An unknown value gives an entry too, not a null pointer, so the name can be read directly.
    EXPECT_STREQ(find_enum_value(99, line_pattern_names())->name, "LpatNone");
}

TEST(ColorNames, TableEntriesRunFromAutomaticToYellowGreenAndParseBack) {
    int color = 0;
    EXPECT_STREQ(Qel3dColorTableEntry(0, &color), "(Automatic)");
    EXPECT_EQ(color, -1);
    EXPECT_STREQ(Qel3dColorTableEntry(1, &color), "AliceBlue");
    EXPECT_EQ(color, 0xFFF8F0);
    EXPECT_STREQ(Qel3dColorTableEntry(227, &color), "YellowGreen");
    EXPECT_EQ(Qel3dColorTableEntry(228, &color), nullptr);
    EXPECT_EQ(Qel3dColorTableEntry(-1, &color), nullptr);
    // Starts after the automatic entry. The round trip goes from name to value because names may
    // share a value: Gray0 looked up by value would come back as Black.
    for (int i = 1; i < 228; i++) {
        const char* name = Qel3dColorTableEntry(i, &color);
        int parsed = 0;
        SCOPED_TRACE(name);
        ASSERT_EQ(Qel3dNameToColor(name, &parsed), 1);
        EXPECT_EQ(parsed, color);
    }
}
