// bstr_guid_test.cpp - BSTR layout (byte-length prefix, terminator,
// embedded zeros), code page 1252 round trips, and identifiers: text
// forms, bad text refused, name-based UUIDs.
#include "com/com_test_util.h"

#include <cstring>

namespace {

// Checks BSTRs and GUIDs through the platform's C functions, comparing raw memory, lengths and
// text with expected values. Both fixtures add nothing to ComLeakCheck, which counts live BSTRs
// and task blocks before and after a test, so whatever a test allocates must be freed in its body
// or by a Bstr. The conversion test sends text both ways through code page 1252. The GUID tests go
// from identifier to text, back again, and from a name to an identifier.
class BstrTest : public ComLeakCheck {};

// Takes a non-null BSTR only: the length sits in the four bytes before the address the pointer
// holds. memcpy reads it without assuming alignment or aliasing.
uint32_t prefix_of(BSTR b)
{
    uint32_t n;
    std::memcpy(&n, reinterpret_cast<const uint8_t*>(b) - 4, 4);
    return n;
}

TEST_F(BstrTest, PrefixHoldsBytesAndZerosAreKept)
{
    // The array has no terminator and a zero in the middle, so it can only be passed with its
    // count, 4.
    const char16_t text[] = { u'a', 0, u'b', u'c' };
    struct Case { const char* what; BSTR b; UINT units; UINT bytes; };
    // Units are the bytes halved and rounded down: "xyz" has 3 bytes and so 1 unit. The strings
    // are allocated as the table is built, and the loop frees them.
    Case cases[] = {
        { "SysAllocString", SysAllocString(u"hello"), 5, 10 },
        { "SysAllocStringLen with a zero", SysAllocStringLen(text, 4), 4, 8 },
        { "SysAllocStringLen of NULL", SysAllocStringLen(nullptr, 3), 3, 6 },
        { "SysAllocStringByteLen odd", SysAllocStringByteLen("xyz", 3), 1, 3 },
        { "empty", SysAllocString(u""), 0, 0 },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops here on null, since prefix_of would read in front of the pointer.
        ASSERT_NE(c.b, nullptr);
        EXPECT_EQ(SysStringLen(c.b), c.units);
        EXPECT_EQ(SysStringByteLen(c.b), c.bytes);
        EXPECT_EQ(prefix_of(c.b), c.bytes);
        const auto* raw = reinterpret_cast<const uint8_t*>(c.b);
        // The terminator is looked for after the last byte, not the last unit. For the odd string
        // that means bytes 3 and 4.
        EXPECT_EQ(raw[c.bytes], 0);
        EXPECT_EQ(raw[c.bytes + 1], 0);
        SysFreeString(c.b);
    }
    BSTR z = SysAllocStringLen(text, 4);
    EXPECT_EQ(z[1], 0);
    EXPECT_EQ(z[3], u'c');
    SysFreeString(z);

    // NULL is the empty string.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(nullptr);
    // Sizes that would overflow the block are refused.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
    // Four bytes of prefix and two of terminator added to 0xFFFFFFFF would wrap to 5 in 32 bits.
    EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFFu), nullptr);

    BSTR r = SysAllocString(u"one");
    ASSERT_TRUE(SysReAllocString(&r, u"three"));
    EXPECT_EQ(SysStringLen(r), 5u);
    // The count decides, not the terminator: one unit of "ab" is kept. Both calls replace the
    // string through the pointer, so only the final r is freed.
    ASSERT_TRUE(SysReAllocStringLen(&r, u"ab", 1));
    EXPECT_EQ(SysStringLen(r), 1u);
    SysFreeString(r);
}

TEST_F(BstrTest, Code1252RoundTripsAndMarksWhatItLacks)
{
    // Every byte but 0 comes back as it went, through UTF-16.
    std::string all;
    // Zero is left out because it would end the C string. Byte c therefore lands at index c - 1,
    // which the checks below rely on.
    for (int c = 1; c < 256; c++)
        all.push_back(static_cast<char>(c));
    Bstr b(platform_bstr_from_text(all.c_str()));
    ASSERT_EQ(SysStringLen(b.b), 255u);
    EXPECT_EQ(b.b[0x80 - 1], u'\u20AC');   // the euro sign
    EXPECT_EQ(b.b[0xE9 - 1], u'\u00E9');
    EXPECT_EQ(b.text(), all);

    struct Case { std::u16string in; const char* out; };
    const Case cases[] = {
        { u"plain", "plain" },
        { u"\u20AC\u2122", "\x80\x99" },
        { u"\u0416\u4E2D", "??" },                // Cyrillic and Han letters
        { u"a\U0001F600b", "a?b" },               // one "?" for a surrogate pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        // The size is passed explicitly; the surrogate pair counts as two units, so the last case
        // has 4 units but gives 3 characters.
        Bstr w(SysAllocStringLen(c.in.data(), static_cast<UINT>(c.in.size())));
        EXPECT_EQ(w.text(), c.out);
        char buf[16];
        BOOL used = FALSE;
        int n = WideCharToMultiByte(CP_ACP, 0, c.in.data(), static_cast<int>(c.in.size()), buf, sizeof buf,
                                    nullptr, &used);
        // With an explicit input length no terminator is written or counted, so the string is
        // built from n.
        EXPECT_EQ(std::string(buf, n), c.out);
        // Works because no input holds a real question mark: one in the expected text means a
        // character was replaced.
        EXPECT_EQ(used != FALSE, std::strchr(c.out, '?') != nullptr);
    }
    char16_t wide[8];
    // A length of -1 takes in the terminator: the euro sign, x and the zero make 3.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80x", -1, wide, 8), 3);
    EXPECT_EQ(wide[0], u'\u20AC');
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 2), 0) << "too small";
    // Cut to the buffer, always terminated; answers the whole length.
    char small[4];
    // Four bytes hold three characters and the terminator, while the result still counts all 255.
    EXPECT_EQ(platform_text_from_bstr(b.b, small, sizeof small), 255u);
    EXPECT_STREQ(small, "\x01\x02\x03");
}

class GuidTest : public ComLeakCheck {};

TEST_F(GuidTest, TextFormsReadBackAndBadTextIsRefused)
{
    // 38 characters, braces included, and the terminator. One unit less is refused with 0 below.
    char16_t text[39];
    ASSERT_EQ(StringFromGUID2(IID_IDispatch, text, 39), 39);
    EXPECT_EQ(std::u16string(text), u"{00020400-0000-0000-C000-000000000046}");
    EXPECT_EQ(StringFromGUID2(IID_IDispatch, text, 38), 0);
    GUID g;
    ASSERT_EQ(CLSIDFromString(u"{1cf2b120-547d-101b-8e65-08002b2bd119}", &g), S_OK);
    EXPECT_TRUE(IsEqualGUID(g, IID_IErrorInfo));

    const char16_t* bad[] = {
        u"", u"1CF2B120-547D-101B-8E65-08002B2BD119", u"{1CF2B120-547D-101B-8E65-08002B2BD11}",
        u"{1CF2B120-547D-101B-8E65-08002B2BD1190}", u"{1CF2B120_547D-101B-8E65-08002B2BD119}",
        u"{1CF2B12G-547D-101B-8E65-08002B2BD119}", u"{1CF2B120-547D-101B-8E65-08002B2BD119} ",
    };
    for (const char16_t* t : bad) {
        SCOPED_TRACE(testing::Message() << "case " << (&t - bad));
        // Starts from a valid identifier, so finding GUID_NULL afterwards shows that the failed
        // call cleared it.
        g = IID_IDispatch;
        EXPECT_EQ(IIDFromString(t, &g), CO_E_CLASSSTRING);
        EXPECT_TRUE(IsEqualGUID(g, GUID_NULL));
    }
    EXPECT_EQ(CLSIDFromString(nullptr, &g), CO_E_CLASSSTRING);

    char16_t* task = nullptr;
    // The text comes in a task block that the caller must free; the fixture would count it
    // otherwise.
    ASSERT_EQ(StringFromCLSID(IID_IErrorInfo, &task), S_OK);
    EXPECT_EQ(std::u16string(task), u"{1CF2B120-547D-101B-8E65-08002B2BD119}");
    CoTaskMemFree(task);
}

TEST_F(GuidTest, NameBasedUuidsMatchTheStandardsExample)
{
    // RFC 4122's DNS namespace and the well-known value of "www.example.com".
    const GUID dns = { 0x6BA7B810, 0x9DAD, 0x11D1, { 0x80, 0xB4, 0x00, 0xC0, 0x4F, 0xD4, 0x30, 0xC8 } };
    GUID g = platform_name_uuid(dns, "www.example.com");
    char16_t text[39];
    StringFromGUID2(g, text, 39);
    EXPECT_EQ(std::u16string(text), u"{2ED6657D-E927-568B-95E1-2665A8AEA6A2}");
    // Stable, and different per name.
    EXPECT_TRUE(IsEqualGUID(platform_name_uuid(PLATFORM_UUID_NAMESPACE, "IPersistHistory"),
                            platform_name_uuid(PLATFORM_UUID_NAMESPACE, "IPersistHistory")));
    // Only the name differs here, so it must take part in the result along with the namespace.
    EXPECT_FALSE(IsEqualGUID(platform_name_uuid(PLATFORM_UUID_NAMESPACE, "a"),
                             platform_name_uuid(PLATFORM_UUID_NAMESPACE, "b")));
}

}  // namespace
