// cstring_test.cpp - CString: clamped substrings, searches, trimming, the
// code page's case rules and the buffer protocol.
#include "platform/framework/cstring.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CString, SubstringsClampLikeTheFramework)
{
    const CString s("abcdef");
    struct Case { const char* what; CString got; const char* want; };
    // Each call runs while the table is built. A negative start moves to 0 and keeps its count, so
    // Mid(-3,2) is "ab"; a count beyond the end is cut, so Mid(4,100) is the two characters left;
    // a start at or past the end gives an empty string.
    const Case cases[] = {
        { "Mid(2)",        s.Mid(2),        "cdef" },
        { "Mid(2,3)",      s.Mid(2, 3),     "cde" },
        { "Mid(-3,2)",     s.Mid(-3, 2),    "ab" },
        { "Mid(4,100)",    s.Mid(4, 100),   "ef" },
        { "Mid(6)",        s.Mid(6),        "" },
        { "Mid(9,2)",      s.Mid(9, 2),     "" },
        { "Mid(1,-1)",     s.Mid(1, -1),    "" },
        { "Left(2)",       s.Left(2),       "ab" },
        { "Left(-1)",      s.Left(-1),      "" },
        { "Left(99)",      s.Left(99),      "abcdef" },
        { "Right(2)",      s.Right(2),      "ef" },
        { "Right(0)",      s.Right(0),      "" },
        { "Right(99)",     s.Right(99),     "abcdef" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ((LPCTSTR)c.got, c.want) << c.what;
}

TEST(CString, FindReplaceAndTrim)
{
    // The commas stand at 1, 3 and 4 and the length is 6. A search may start at the length and
    // finds nothing there, while a negative start is refused, not moved to 0 as Mid does.
    const CString s("a,b,,c");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find(',', 6), -1);
    EXPECT_EQ(s.Find(',', -1), -1);
    EXPECT_EQ(s.Find(",,"), 3);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind(','), 4);

    CString r("&File &Open");
    EXPECT_EQ(r.Replace('&', '!'), 2);
    EXPECT_STREQ(r, "!File !Open");
    CString grow("aXbXc");
    EXPECT_EQ(grow.Replace("X", "XX"), 2);   // the replacement is not searched again
    EXPECT_STREQ(grow, "aXXbXXc");
    // An empty search text counts as no match here, although Find reports it at 0.
    EXPECT_EQ(grow.Replace("", "y"), 0);

    CString t(" \t x y \r\n");
    t.Trim();
    EXPECT_STREQ(t, "x y");
    CString z("00120");
    // Trimming stops at the first other character, so the zero at the end of "120" stays.
    z.TrimLeft('0');
    EXPECT_STREQ(z, "120");
    CString all("    ");
    all.TrimRight();
    EXPECT_TRUE(all.IsEmpty());
}

TEST(CString, CaseFollowsCodePage1252)
{
    struct Case { const char* a; const char* b; int want; };
    const Case cases[] = {
        { "Header", "header", 0 },
        { "HEADER", "heade",  1 },
        { "abc",    "ABD",   -1 },
        { "\xC4rger", "\xE4RGER", 0 },   // A and a with diaeresis
        { "\x8A", "\x9A", 0 },           // S caron
        { "\x9F", "\xFF", 0 },           // Y diaeresis
        { "\xD7", "\xF7", -1 },          // multiplication and division signs are no pair
        { "", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // The exact values -1, 0 and 1 are required, not just the sign. "HEADER" and "heade" agree
        // for five characters, and the longer one is greater.
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.want);
    }
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the e
    // would become part of the escape.
    CString u("stra\xDF" "e \xE9t\xE9");
    u.MakeUpper();
    EXPECT_STREQ(u, "STRA\xDF" "E \xC9T\xC9");   // sharp s has no capital here
    u.MakeLower();
    EXPECT_STREQ(u, "stra\xDF" "e \xE9t\xE9");
}

TEST(CString, ComparisonsFormatAndEmbeddedZeros)
{
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("b") >= "a");
    EXPECT_TRUE(CString() == (LPCTSTR)nullptr);
    EXPECT_EQ(CString("abc").Compare("abd"), -1);

    // The explicit length carries the text past the zero byte; read as a C string it would end
    // after "a".
    CString zeros("a\0b", 3);
    EXPECT_EQ(zeros.GetLength(), 3);
    EXPECT_NE(zeros, CString("a"));   // CString with CString compares every byte
    EXPECT_TRUE(zeros == "a");        // against a C string, up to the first zero

    CString f;
    f.Format("%s,%ld", "Arial", 12L);
    EXPECT_STREQ(f, "Arial,12");
    // 5000 characters plus two brackets make 5002, so a Format that cut its output at a smaller
    // fixed size would fail here.
    std::string big(5000, 'x');
    f.Format("[%s]", big.c_str());
    EXPECT_EQ(f.GetLength(), 5002);
}

TEST(CString, BufferProtocol)
{
    CString s("ab");
    char* p = s.GetBuffer(10);
    EXPECT_EQ(std::strncmp(p, "ab", 2), 0);
    std::strcpy(p, "written");
    // Without an argument the length is taken from the terminator that strcpy wrote, which gives
    // 7.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "written");
    EXPECT_EQ(s.GetLength(), 7);

    // The text is cut to "wri", the write makes it "Xri", and releasing with 2 leaves "Xr". The
    // pointer is fetched again since an earlier one may no longer be valid.
    p = s.GetBufferSetLength(3);
    p[0] = 'X';
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "Xr");

    p = s.GetBuffer(0);   // shorter than the text: the text stays
    s.ReleaseBuffer(-1);
    EXPECT_STREQ(s, "Xr");
}
