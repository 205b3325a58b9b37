// helpers_test.cpp - the pages' helpers on their own: enumeration tables
// split into their sections, colour-name entries, texts formatted only
// when their conversions are the built-in ones.
#include "page_helpers.h"

#include "control_test_util.h"

#include <gtest/gtest.h>

namespace {

// A table of the engine's layout: internal names, user names, terminator.
const Qel3dEnumName kTwoSections[] = {
    { 3, "A", 0 }, { 5, "B", 0 }, { 9, "C", 0 }, { 3, "Alpha", 0 }, { 5, "Beta", 0 }, { 9, "Gamma", 0 }, { 7, "", 0 },
};
const Qel3dEnumName kOneSection[] = { { 3, "A", 0 }, { 5, "B", 0 }, { 0, "", 0 } };

TEST(EnumTables, SectionsIndicesAndValues)
{
    QelEnumSections s = qel_enum_sections(kTwoSections);
    EXPECT_EQ(s.count, 3);
    ASSERT_NE(s.display, nullptr);
    EXPECT_STREQ(s.display[0].name, "Alpha");
    EXPECT_EQ(qel_enum_sections(kOneSection).display, nullptr);   // a table without user names lists nothing
    EXPECT_EQ(qel_enum_sections(kOneSection).count, 2);

    struct Case { int value, index; };
    const Case cases[] = { { 3, 0 }, { 9, 2 }, { 4, 0 } };   // a value not in the table selects the first entry
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(EnumIndexOf(kTwoSections, c.value), c.index);
    }
    EXPECT_EQ(EnumValueAt(kTwoSections, 1), 5);
    EXPECT_EQ(EnumValueAt(kTwoSections, 3), 7);    // past the first section: the table's fallback
    EXPECT_EQ(EnumValueAt(kTwoSections, -1), 7);
}

TEST(EnumTables, EngineTablesOfThePanelsHaveBothSections)
{
    for (int type : { 70, 80 }) {
        SCOPED_TRACE(type);
        QelEnumSections s = qel_enum_sections(Qel3dTypeEnumNames(type));
        EXPECT_GT(s.count, 1);
        ASSERT_NE(s.display, nullptr);
        for (int i = 0; i < s.count; i++)
            EXPECT_EQ(s.display[i].value, s.first[i].value);
    }
}

TEST(ColorNameEntries, IndicesWithAndWithoutAutomatic)
{
    struct Case { int index; bool automatic; bool ok; const char* name; int color; };
    const Case cases[] = {
        { 0, true, true, "(Automatic)", -1 },
        { 0, false, true, "AliceBlue", 0xFFF8F0 },
        { 227, true, true, "YellowGreen", 0x32CD9A },
        { 226, false, true, "YellowGreen", 0x32CD9A },
        { 227, false, false, "", 0 },   // one past the named colours
        { 228, true, false, "", 0 },
        { -1, true, false, "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.automatic ? " with" : " without"));
        char buf[64] = "";
        int color = 0;
        ASSERT_EQ(GetColorNameEntry(c.index, buf, sizeof buf, c.automatic, &color), c.ok);
        if (c.ok) {
            EXPECT_STREQ(buf, c.name);
            EXPECT_EQ(color, c.color);
        }
    }
    char small[4];
    ASSERT_TRUE(GetColorNameEntry(1, small, sizeof small, true));
    EXPECT_STREQ(small, "Ali");   // cut to the buffer, terminated
}

TEST(Texts, LoadedTextIsUsedOnlyWithTheBuiltInConversions)
{
    ctltest::use_control_resources();
    // 115 has no conversions: a built-in text with one is formatted instead
    EXPECT_EQ(std::string(FormatText(115, "Row = %ld", { 4L })), "Row = 4");
    EXPECT_EQ(std::string(FormatText(115, "(Undefined)", {})), "(Undefined)");
    EXPECT_EQ(std::string(FormatText(1, "X = %lg, Y = %ld", { 1.5, 2L })), "X = 1.5, Y = 2");
    EXPECT_EQ(std::string(FormatText(1, "X = %ld", { 1.5 })), "");   // arguments that do not fit
    EXPECT_EQ(std::string(FormatText(1, "%d", { 1L })), "");          // a conversion of another kind
    EXPECT_EQ(std::string(FormatText(1, "100%% of %ld", { 3L })), "100% of 3");
    EXPECT_EQ(std::string(LoadText(115)), "(Undefined)");
}

}  // namespace
