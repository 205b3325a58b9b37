// value_text_forms_test.cpp - resource values to text and back, for every
// type with a text form, and malformed texts refused.
#include "core/contour.h"
#include "core/enum_names.h"

#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The text a writer gives, "<refused>" for -1.
template <typename T>
std::string written(int type, const T& value)
{
    // Starts as null so that a refusing writer can be seen to leave it alone.
    char* text = nullptr;
    // The address of the value is passed, so for pointer types the writer gets a pointer to the
    // pointer.
    int n = Qel3dWriteValueText(type, &text, &value);
    if (n < 0) {
        EXPECT_EQ(text, nullptr);
        return "<refused>";
    }
    std::string s = text;
    // The returned count is the length without the terminator.
    EXPECT_EQ(n, (int)s.size());
    // The writer allocates the text, and the caller releases it with free.
    free(text);
    return s;
}

// A pointer value read from text and freed at the end of the scope.
template <typename T>
struct Read {
    int type;
    T*  value = nullptr;
    int size;
    // The reader stores a pointer in value. The size is that of a pointer on success, 1 for a
    // valid text that means "no value", and 0 for a refused one; in the last two cases value stays
    // null.
    Read(int t, const char* text) : type(t) { size = Qel3dReadValueText(t, text, &value, 0); }
    // The type number tells how to release the value, which may be a list with parts of its own.
    ~Read() { Qel3dFreeValueText(type, value); }
};

struct ScalarCase {
    int         type;
    const char* text;
    const char* written;   // after one read
};

}  // namespace

// Reading, writing and reading again gives the same value and text.
TEST(ValueTextForms, ScalarTypesRoundTrip) {
    // Colours keep red in the low byte, so the raw number 0x123456 is written as #563412. Flag
    // names may be read in mixed case, without the "plane" or "Project" part and with blanks
    // around the plus; they are written in full and in a fixed order, whatever the order read.
    const ScalarCase cases[] = {
        { 2, "navyblue", "#000080" }, { 2, "  #ff0000 ", "#ff0000" }, { 2, "", "" },
        { 2, "0x123456", "#563412" }, { 7, "1.5", "1.5" }, { 7, " -0.1 ", "-0.1" },
        { 7, "+2e10", "2e+10" }, { 7, "0.12345678901234567", "0.12345678901234566" },
        { 11, "-42", "-42" }, { 11, " +7 ", "7" }, { 10, "xy + YZ", "xyplane+yzplane" },
        { 10, "  ", "" }, { 10, "xzplane", "xzplane" }, { 13, "Zones+contours", "ProjectContours+ProjectZones" },
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
        if (c.type == 7) {
            // back starts different from v, so a second read that stores nothing would be noticed.
            double v = 0, back = 1;
            ASSERT_EQ(Qel3dReadValueText(7, c.text, &v, 0), (int)sizeof(double));
            std::string w = written(7, v);
            EXPECT_EQ(w, c.written);
            ASSERT_EQ(Qel3dReadValueText(7, w.c_str(), &back, 0), (int)sizeof(double));
            // Exact equality: the written digits must be enough to give back the same double.
            EXPECT_EQ(back, v);
        } else {
            int v = 0, back = 1;
            ASSERT_EQ(Qel3dReadValueText(c.type, c.text, &v, 0), (int)sizeof(int));
            std::string w = written(c.type, v);
            EXPECT_EQ(w, c.written);
            ASSERT_EQ(Qel3dReadValueText(c.type, w.c_str(), &back, 0), (int)sizeof(int));
            EXPECT_EQ(back, v);
        }
    }
}

TEST(ValueTextForms, EveryEnumeratedNameReadsAndWritesItsInternalName) {
    for (int type = 64; type <= 84; type++) {
        const Qel3dEnumName* t = Qel3dTypeEnumNames(type);
        ASSERT_NE(t, nullptr) << type;
        // The table ends at an entry with an empty name.
        for (int i = 0; t[i].name[0]; i++) {
            SCOPED_TRACE(t[i].name);
            // Upper case and surrounding blanks must not matter to the reader.
            std::string upper = t[i].name;
            for (char& ch : upper)
                ch = (char)toupper((unsigned char)ch);
            int v = -99;
            ASSERT_EQ(Qel3dReadValueText(type, (" " + upper + " ").c_str(), &v, 0), (int)sizeof(int));
            EXPECT_EQ(v, t[i].value);
            // Two names may share a value, so the text is compared with the entry the lookup finds
            // for that value and not with t[i].name.
            EXPECT_EQ(written(type, v), find_enum_entry(v, type)->name);
        }
    }
}

TEST(ValueTextForms, BooleansAreTrueUnlessTheyBeginWithNo) {
    struct Case { int type; const char* text; int value; };
    // False comes from n, No, False and a 0 after blanks; an empty text counts as true.
    const Case cases[] = { { 1, "", 1 }, { 1, "n", 0 }, { 1, "yes", 1 }, { 1, "  0", 0 },
                           { 1, "False", 0 }, { 1, "true", 1 }, { 17, "No", 0 }, { 17, "1", 1 } };
    for (const Case& c : cases) {
        int v = -1;
        EXPECT_EQ(Qel3dReadValueText(c.type, c.text, &v, 0), (int)sizeof(int)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    int v = 1;
    EXPECT_EQ(written(1, v), "<refused>");   // booleans have no writer
}

TEST(ValueTextForms, AllocatedNumbersLiveInNewMemory) {
    // With 1 as the last argument the reader allocates the number and stores its address in the
    // slot; with 0 it stores the number itself. The size returned is that of the number either
    // way.
    int* count = nullptr;
    ASSERT_EQ(Qel3dReadValueText(11, "12", &count, 1), (int)sizeof(int));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(*count, 12);
    Qel3dFreeValueText(11, count);
    double* real = nullptr;
    ASSERT_EQ(Qel3dReadValueText(7, "2.25", &real, 1), (int)sizeof(double));
    EXPECT_EQ(*real, 2.25);
    Qel3dFreeValueText(7, real);
}

TEST(ValueTextForms, LineStylesRoundTrip) {
    // Pattern, colour, width. The colour is red, as its low byte is set, and so is written
    // #ff0000.
    Qel3dLineStyle dotted = { 4, 0x0000FF, 2 };
    const Qel3dLineStyle* p = &dotted;
    EXPECT_EQ(written(19, p), "(LpatDotted #ff0000 2)");
    Read<Qel3dLineStyle> back(19, "(LpatDotted #ff0000 2)");
    ASSERT_EQ(back.size, (int)sizeof(void*));
    EXPECT_EQ(back.value->pattern, 4);
    EXPECT_EQ(back.value->color, 0x0000FF);
    EXPECT_EQ(back.value->width, 2);
    // An inherited colour is written quoted so that it stays a part.
    Qel3dLineStyle inherited = { 2, -1, 1 };
    p = &inherited;
    std::string w = written(19, p);
    Read<Qel3dLineStyle> again(19, w.c_str());
    ASSERT_NE(again.value, nullptr) << w;
    EXPECT_EQ(again.value->color, -1);
    // The pattern is also known without its prefix, the colour may be a quoted name, and blanks
    // around the parts are skipped. Navy blue #000080 becomes 0x800000 because blue is the high
    // byte.
    Read<Qel3dLineStyle> named(19, " ( solid \"navyblue\" 3 ) ");
    ASSERT_NE(named.value, nullptr);
    EXPECT_EQ(named.value->color, 0x800000);
    p = nullptr;
    EXPECT_EQ(written(19, p), "()");
    Read<Qel3dLineStyle> none(19, "()");
    // Size 1 with a null value means "none given", which keeps it apart from the 0 of a refusal.
    EXPECT_EQ(none.size, 1);
    EXPECT_EQ(none.value, nullptr);
}

TEST(ValueTextForms, StringListsRoundTrip) {
    char a[] = "a", bc[] = "b,c";
    // A string list is an array of pointers ended by null. A comma inside an item is written with
    // a backslash before it, so "b,c" does not split in two.
    char* list[] = { a, bc, nullptr };
    char** p = list;
    EXPECT_EQ(written(15, p), "a,b\\,c");
    Read<char*> back(15, "a,b\\,c");
    ASSERT_NE(back.value, nullptr);
    EXPECT_STREQ(back.value[0], "a");
    EXPECT_STREQ(back.value[1], "b,c");
    EXPECT_EQ(back.value[2], nullptr);
    // Items the comma form would change are written quoted.
    const char* odd[][3] = { { "x\\", "y", nullptr }, { "", "z", nullptr }, { " lead", "q\"t", nullptr },
                             { "(p", "r", nullptr }, { "a\\,b", "c", nullptr } };
    // Written bare, an item ending in a backslash would turn the separator into an escaped comma,
    // and one starting with a parenthesis would look like the bracketed form. Only the items read
    // back are compared, not the exact text written.
    for (auto& items : odd) {
        char* l[3] = { (char*)items[0], (char*)items[1], nullptr };
        p = l;
        std::string w = written(15, p);
        SCOPED_TRACE(w);
        Read<char*> r(15, w.c_str());
        ASSERT_NE(r.value, nullptr);
        EXPECT_STREQ(r.value[0], items[0]);
        EXPECT_STREQ(r.value[1], items[1]);
        EXPECT_EQ(r.value[2], nullptr);
    }
    // Within quotes, two quote characters stand for one.
    Read<char*> paren(15, " ( \"one\" , \"t\"\"wo\" ) ");
    ASSERT_NE(paren.value, nullptr);
    EXPECT_STREQ(paren.value[1], "t\"wo");
    Read<char*> empty(15, "");
    EXPECT_EQ(empty.size, 1);
    EXPECT_EQ(empty.value, nullptr);
}

// A string is written plain when that reads back, else quoted.
TEST(ValueTextForms, StringsAreQuotedOrTrimmed) {
    // Outer blanks are trimmed unless they stand inside quotes. Quotes count as delimiters only
    // when they enclose the whole text: an unclosed quote, or text after the closing one, makes
    // them ordinary characters, which are then written quoted and doubled.
    struct Case { const char* text; const char* value; const char* written; };
    const Case cases[] = {
        { "  plain text ", "plain text", "plain text" },
        { " \"  kept \"\"x\"\" \" ", "  kept \"x\" ", "\"  kept \"\"x\"\" \"" },
        { "\"open", "\"open", "\"\"\"open\"" },
        { "\"a\" b", "\"a\" b", "\"\"\"a\"\" b\"" },
        { "\"\"", "", "\"\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Read<char> r(14, c.text);
        ASSERT_NE(r.value, nullptr);
        EXPECT_STREQ(r.value, c.value);
        const char* s = r.value;
        std::string w = written(14, s);
        EXPECT_EQ(w, c.written);
        Read<char> back(14, w.c_str());
        ASSERT_NE(back.value, nullptr);
        EXPECT_STREQ(back.value, c.value);
    }
    // A null string is written as nothing, whereas an empty string is written as two quotes, so
    // the texts differ.
    const char* none = nullptr;
    EXPECT_EQ(written(14, none), "");
}

TEST(ValueTextForms, ValueLabelsAndCellColoursRoundTrip) {
    // The value is a null-terminated array of pointers to labels, hence the two levels of
    // indirection when one is checked.
    Read<Qel3dValueLabel*> labels(16, "( (1.5 \"low\") (100 \"say \"\"hi\"\"\") )");
    ASSERT_NE(labels.value, nullptr);
    EXPECT_EQ(labels.value[1]->value, 100);
    EXPECT_STREQ(labels.value[1]->text, "say \"hi\"");
    std::string w = written(16, labels.value);
    EXPECT_EQ(w, "((1.5 \"low\") (100 \"say \"\"hi\"\"\"))");
    Read<Qel3dValueLabel*> labels2(16, w.c_str());
    ASSERT_NE(labels2.value, nullptr);
    EXPECT_EQ(labels2.value[0]->value, 1.5);
    EXPECT_STREQ(labels2.value[0]->text, "low");
    EXPECT_EQ(labels2.value[2], nullptr);

    // Groups may follow one another without a blank; the writer puts one between them and turns
    // the colour name into its # form.
    Read<Qel3dXYColor*> colours(18, "((0 -1 \"red\")(2 3 \"#00ff00\"))");
    ASSERT_NE(colours.value, nullptr);
    w = written(18, colours.value);
    EXPECT_EQ(w, "((0 -1 \"#ff0000\") (2 3 \"#00ff00\"))");
    Read<Qel3dXYColor*> colours2(18, w.c_str());
    ASSERT_NE(colours2.value, nullptr);
    EXPECT_EQ(colours2.value[0]->y, -1);
    EXPECT_EQ(colours2.value[0]->color, 0x0000FF);
    EXPECT_EQ(colours2.value[1]->color, 0x00FF00);
    EXPECT_EQ(colours2.value[2], nullptr);
    Qel3dXYColor** none = nullptr;
    EXPECT_EQ(written(18, none), "()");
}

TEST(ValueTextForms, DataStylesRoundTrip) {
    // The fields are line pattern, colour and width, then symbol shape, colour and size; the text
    // groups them as a line part and a symbol part. A symbol colour of -1 is written as empty
    // quotes.
    Qel3dDataStyle s1 = { 2, 0x0000FF, 1, 3, -1, 5 }, s2 = { 7, 0x123456, 0, 16, 0, 9 };
    Qel3dDataStyle* list[] = { &s1, &s2, nullptr };
    Qel3dDataStyle** p = list;
    std::string w = written(20, p);
    EXPECT_EQ(w, "(((LpatSolid #ff0000 1)(SymbolBox \"\" 5))((LpatDashDot #563412 0)(SymbolOpenInvertTri #000000 9)))");
    Read<Qel3dDataStyle*> back(20, w.c_str());
    ASSERT_NE(back.value, nullptr);
    // Comparing the bytes covers the whole record at once, including the -1 colour.
    EXPECT_EQ(memcmp(back.value[0], &s1, sizeof s1), 0);
    EXPECT_EQ(memcmp(back.value[1], &s2, sizeof s2), 0);
    EXPECT_EQ(back.value[2], nullptr);
    p = nullptr;
    EXPECT_EQ(written(20, p), "()");
    Qel3dDataStyle bad = { 9, 0, 0, 1, 0, 1 };
    // An entry that cannot be written makes the writer refuse the list instead of giving part of
    // it.
    Qel3dDataStyle* badlist[] = { &bad, nullptr };
    p = badlist;
    EXPECT_EQ(written(20, p), "<refused>");
}

TEST(ValueTextForms, FileNamesReadTheirFiles) {
    // For these types the text is a file name, quoted or with blanks around it, and the value is
    // what was read from the file.
    Read<Qel3dContourStyle*> styles(3, "\"" QEL3D_SOURCE_DIR "/examples/data/earth.sty\"");
    EXPECT_NE(styles.value, nullptr);
    Read<Qel3dDistnTable> levels(5, " " QEL3D_SOURCE_DIR "/examples/data/levels.lvl ");
    EXPECT_NE(levels.value, nullptr);
    Read<Qel3dData> data(6, QEL3D_SOURCE_DIR "/examples/data/peaks.dat");
    EXPECT_NE(data.value, nullptr);
    for (int type : { 3, 5, 6 }) {
        // A void pointer lets one loop serve three types; the destructor still releases by type
        // number.
        Read<void> missing(type, QEL3D_SOURCE_DIR "/examples/data/no-such-file");
        EXPECT_EQ(missing.size, 0) << type;
        EXPECT_EQ(missing.value, nullptr);
        // A blank name is valid and means no value, unlike the name of a file that is not there.
        Read<void> empty(type, "  ");
        EXPECT_EQ(empty.size, 1) << type;
    }
}

TEST(ValueTextForms, MalformedTextsAreRefused) {
    // Must outlive the table, which keeps only a pointer to its characters.
    const std::string long_name(1200, 'a');
    struct Case { int type; const char* text; };
    // The reader has to use up the whole text: "12x", "1e" and anything after a closing bracket
    // are refused. So are numbers too large for an int, unknown names, lists with a missing part
    // or bracket, and type numbers outside the known range.
    const Case cases[] = {
        { 4, "12x" }, { 4, "99999999999" }, { 4, "" }, { 4, "+-3" }, { 7, "" }, { 7, "1e" },
        { 7, "1,5" }, { 11, "1.5" }, { 12, "(3)" }, { 2, "#12345" }, { 2, "nocolour" },
        { 10, "xy+" }, { 10, "xy+bogus" }, { 13, "Zones+xy" }, { 64, "Leftish" },
        { 64, long_name.c_str() }, { 19, "(LpatDotted #ff0000)" }, { 19, "(LpatDotted #ff0000 2) x" },
        { 19, "(Bogus red 1)" }, { 19, "(LpatSolid red 1" }, { 16, "((1 a))" }, { 16, "((1 \"a))" },
        { 16, "(1 \"a\")" }, { 16, "((x \"a\"))" }, { 18, "((1 2 red))" }, { 18, "((1 \"red\"))" },
        { 20, "(((LpatSolid red 1)))" }, { 20, "(((LpatSolid red 1)(SymbolBox red 1))" },
        { 15, "(\"a\" b)" }, { 15, "(\"a\") x" }, { 8, "Arial" }, { 9, "f" }, { 21, "a.png" },
        { 0, "1" }, { 85, "x" }, { -1, "x" },
    };
    for (const Case& c : cases) {
        // Only the first 40 characters go into the trace, because one name is 1200 long.
        SCOPED_TRACE(std::to_string(c.type) + " " + std::string(c.text).substr(0, 40));
        // A marker that is neither null nor a likely result, with a second slot so that there is
        // room for a larger value.
        void* slot[2] = { (void*)0x1, (void*)0x1 };
        EXPECT_EQ(Qel3dReadValueText(c.type, c.text, slot, 0), 0);
        EXPECT_EQ(slot[0], (void*)0x1);   // the slot is untouched
    }
    int v = 0;
    EXPECT_EQ(Qel3dReadValueText(11, nullptr, &v, 0), 0);
    EXPECT_EQ(Qel3dReadValueText(11, "1", nullptr, 0), 0);
}

TEST(ValueTextForms, WritersRefuseValuesOutsideTheType) {
    EXPECT_EQ(written(64, 7), "<refused>");
    // Type 10 has three plane flags, so 8 is a bit without a name; 4 is the same for the two flags
    // of type 13.
    EXPECT_EQ(written(10, 8), "<refused>");
    EXPECT_EQ(written(13, 4), "<refused>");
    Qel3dLineStyle bad = { 0, 0, 1 };
    const Qel3dLineStyle* p = &bad;
    EXPECT_EQ(written(19, p), "<refused>");
    // Some of these types can be read but have no writer. The value passed is a plain int, so the
    // refusal must rest on the type number before the value is used as a pointer.
    for (int type : { 1, 3, 4, 5, 6, 8, 9, 12, 17, 21, 0, 85 })
        EXPECT_EQ(written(type, 0), "<refused>") << type;
    // Without a place for the text the writer reports -1, even for a type it can write.
    EXPECT_EQ(Qel3dWriteValueText(2, nullptr, &p), -1);
}
