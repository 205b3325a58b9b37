// archive_test.cpp - CArchive: the byte layout of every value and of the
// string forms, round trips through small buffers, and refusal of
// truncated or hostile input.
#include "platform/framework/archive.h"
#include "common/temp_path.h"
#include "framework_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `write` on a storing archive over a memory file and returns the bytes that came out. A
// small `buffer` makes the archive pass its data on in several pieces.
std::string stored(const std::function<void(CArchive&)>& write, int buffer = 4096)
{
    CMemFile f;
    CArchive ar(&f, CArchive::store, buffer);
    write(ar);
    // Bytes may still sit in the archive's buffer, so it is closed before the length is taken. The
    // file position is then at the end and has to go back for the read.
    ar.Close();
    std::string out((size_t)f.GetLength(), '\0');
    f.SeekToBegin();
    f.Read(out.data(), (UINT)out.size());
    return out;
}

// A loading archive over a copy of `data` (the memory file owns the copy).
struct Loader {
    explicit Loader(const std::string& data, int buffer = 4096)
    {
        file.Write(data.data(), (UINT)data.size());
        file.SeekToBegin();
        ar = std::make_unique<CArchive>(&file, CArchive::load, buffer);
    }
    // Declared before the archive, so it is destroyed after it: the archive works on a pointer to
    // this file.
    CMemFile file;
    std::unique_ptr<CArchive> ar;
};

// Runs `f` and returns the cause of the archive exception it throws, or -1 when it throws none. An
// exception of another type passes through and fails the test.
int archive_cause(const std::function<void()>& f)
{
    try {
        f();
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

}  // namespace

TEST(Archive, ValuesAreLittleEndianAndExactlyTheirSize)
{
    // Expected texts with zero bytes go through fwtest::bytes, as a plain literal turned into
    // std::string ends at its first zero. 2.5 is 0x4004000000000000, so its last two stored bytes
    // are 04 40.
    struct Case { const char* what; std::function<void(CArchive&)> write; std::string want; };
    const Case cases[] = {
        { "BYTE",   [](CArchive& a) { a << (BYTE)0xAB; },              fwtest::bytes("\xAB") },
        { "char",   [](CArchive& a) { a << 'z'; },                     "z" },
        { "bool",   [](CArchive& a) { a << true << false; },           fwtest::bytes("\x01\x00") },
        { "WORD",   [](CArchive& a) { a << (WORD)0x1234; },            fwtest::bytes("\x34\x12") },
        { "short",  [](CArchive& a) { a << (short)-2; },               fwtest::bytes("\xFE\xFF") },
        { "int",    [](CArchive& a) { a << 7; },                       fwtest::bytes("\x07\x00\x00\x00") },
        { "LONG",   [](CArchive& a) { a << (LONG)-1; },                fwtest::bytes("\xFF\xFF\xFF\xFF") },
        { "DWORD",  [](CArchive& a) { a << (DWORD)0x00080000; },       fwtest::bytes("\x00\x00\x08\x00") },
        { "float",  [](CArchive& a) { a << 1.0f; },                    fwtest::bytes("\x00\x00\x80\x3F") },
        { "double", [](CArchive& a) { a << 2.5; },                     fwtest::bytes("\x00\x00\x00\x00\x00\x00\x04\x40") },
        { "LONGLONG", [](CArchive& a) { a << (LONGLONG)-2; },          fwtest::bytes("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stored(c.write), c.want) << c.what;
}

TEST(Archive, StringLengthFormsAtEachBoundary)
{
    // One byte holds lengths up to 254; 0xFF and a word hold 255 to 65533; 0xFF, 0xFFFF and a
    // double word hold longer ones. 65534 already needs the long form because 0xFFFE in the word
    // marks a wide string. 70000 is 0x00011170, stored as 70 11 01 00.
    struct Case { size_t length; std::string prefix; };
    const Case cases[] = {
        { 0,     fwtest::bytes("\x00") },
        { 254,   fwtest::bytes("\xFE") },
        { 255,   fwtest::bytes("\xFF\xFF\x00") },
        { 65533, fwtest::bytes("\xFF\xFD\xFF") },
        { 65534, fwtest::bytes("\xFF\xFF\xFF\xFE\xFF\x00\x00") },
        { 70000, fwtest::bytes("\xFF\xFF\xFF\x70\x11\x01\x00") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'q');
        for (size_t i = 0; i < c.length; i += 7)
            text[i] = (char)(0x80 + i % 100);   // bytes above 0x7F pass unchanged
        // Apart from the empty one, the texts are longer than this 64-byte buffer, so their bodies
        // cross its end while storing and again while loading.
        std::string got = stored([&](CArchive& a) { a << CString(text); }, 64);
        EXPECT_EQ(got, c.prefix + text);

        Loader l(got, 64);
        CString back;
        *l.ar >> back;
        EXPECT_EQ(back.str(), text);
        EXPECT_EQ(l.ar->Read(&back, 1), 0u);   // nothing left over
    }
}

TEST(Archive, WideStringsAreReadAsCodePage1252)
{
    // The length counts UTF-16 units, not characters: "foreign" has length 4 for U+0430, the pair
    // D83D DE00 and 'z', yet gives three characters, one '?' standing for the pair.
    struct Case { const char* what; std::string data; std::string want; };
    const Case cases[] = {
        // 0xFF 0xFFFE marker, length 3, then UTF-16: 'J', euro sign, 'X'
        { "short",  fwtest::bytes("\xFF\xFE\xFF\x03J\x00\xAC\x20X\x00"), "J\x80X" },
        // a character outside the code page, and a surrogate pair, become '?'
        { "foreign", fwtest::bytes("\xFF\xFE\xFF\x04\x30\x04\x3D\xD8\x00\xDEz\x00"), "??z" },
        { "empty",  fwtest::bytes("\xFF\xFE\xFF\x00"), "" },
        // the length in its word form after the marker
        { "word",   fwtest::bytes("\xFF\xFE\xFF\xFF\x01\x00" "a\x00"), "a" },
        // and in its double-word form
        { "dword",  fwtest::bytes("\xFF\xFE\xFF\xFF\xFF\xFF\x01\x00\x00\x00\xE9\x00"), "\xE9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes after the string show that the reader took exactly two per unit: one more or
        // less would shift "tail".
        Loader l(c.data + "tail");
        CString s;
        *l.ar >> s;
        EXPECT_EQ(s.str(), c.want);
        char rest[4];
        EXPECT_EQ(l.ar->Read(rest, 4), 4u);
        EXPECT_EQ(std::string(rest, 4), "tail");
    }
}

TEST(Archive, TruncatedAndHostileInputIsRefusedWithoutLargeAllocation)
{
    // In the 2 GB case 0x80000000 units take 2^32 bytes, which is 0 when worked out in 32 bits and
    // would pass for an empty string. A double word of 0xFFFFFFFF announces a 64-bit length,
    // refused as a format rather than as missing data.
    struct Case { const char* what; std::string data; int cause; };
    const Case cases[] = {
        { "no length",            "",                                                 CArchiveException::endOfFile },
        { "cut word length",      fwtest::bytes("\xFF\x10"),                           CArchiveException::endOfFile },
        { "short body",           fwtest::bytes("\x05" "abc"),                         CArchiveException::endOfFile },
        { "word length, no body", fwtest::bytes("\xFF\x00\xF0"),                       CArchiveException::endOfFile },
        { "4 GB length",          fwtest::bytes("\xFF\xFF\xFF\xF0\xFF\xFF\xFF" "abc"), CArchiveException::endOfFile },
        { "2 GB wide length",     fwtest::bytes("\xFF\xFE\xFF\xFF\xFF\xFF\x00\x00\x00\x80" "ab"), CArchiveException::endOfFile },
        { "64-bit form",          fwtest::bytes("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01"),   CArchiveException::badFormat },
        { "marker twice",         fwtest::bytes("\xFF\xFE\xFF\xFF\xFE\xFF\x01" "a"),   CArchiveException::badFormat },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l(c.data);
        CString s("before");
        // Armed after the loader and the string exist, so their own memory is not measured. The
        // limit below is 65536 bytes, far less than the gigabytes some of the lengths claim.
        fwtest::arm_allocation_probe();
        EXPECT_EQ(archive_cause([&] { *l.ar >> s; }), c.cause);
        EXPECT_LT(fwtest::largest_allocation(), (size_t)1 << 16);
        EXPECT_STREQ(s, "before");   // the target is untouched on failure
    }
    // Three bytes cannot fill an eight-byte double: a partly present value is end of file too.
    Loader l(fwtest::bytes("\x01\x02\x03"));
    double d = 0;
    EXPECT_EQ(archive_cause([&] { *l.ar >> d; }), CArchiveException::endOfFile);
}

TEST(Archive, RoundTripThroughFilesAndBufferBoundaries)
{
    std::string path = test_temp_path("round.bin");
    std::string long_text(5000, 'L');
    // One round of the loop below writes 1 + 2 + 4 + 8 + 2 + 1 = 18 bytes, so with buffers of 16,
    // 17 and 31 the values fall across the buffer's end at changing places.
    for (int buffer : { 16, 17, 31, 4096 }) {
        SCOPED_TRACE(buffer);
        {
            CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&f, CArchive::store, buffer);
            for (int i = 0; i < 50; i++)
                ar << (BYTE)i << (short)-i << (LONG)(i * 100000) << (double)i / 3 << CString("s") << true;
            ar << CString(long_text.c_str());
            char raw[40];
            for (int i = 0; i < 40; i++)
                raw[i] = (char)i;
            ar.Write(raw, sizeof raw);
            ar.Close();
        }
        CFile f(path.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load, buffer);
        for (int i = 0; i < 50; i++) {
            BYTE b; short s; LONG l; double d; CString str; bool flag;
            ar >> b >> s >> l >> d >> str >> flag;
            ASSERT_EQ(b, (BYTE)i);
            ASSERT_EQ(s, -i);
            ASSERT_EQ(l, i * 100000);
            ASSERT_EQ(d, (double)i / 3);
            ASSERT_STREQ(str, "s");
            ASSERT_TRUE(flag);
        }
        CString text;
        ar >> text;
        EXPECT_EQ(text.GetLength(), 5000);
        // One byte larger than what was written, so the read meets the end of the file and returns
        // 40 of 41.
        char raw[41];
        EXPECT_EQ(ar.Read(raw, sizeof raw), 40u);   // short only at the end
        EXPECT_EQ(raw[39], 39);
    }
    CFile::Remove(path.c_str());
}

TEST(Archive, DirectionMisuseAndClosingPosition)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        // The refused read adds nothing to the file: the length of 12 below is the three LONGs
        // alone.
        EXPECT_EQ(archive_cause([&] { LONG v; ar >> v; }), CArchiveException::writeOnly);
        ar << (LONG)1 << (LONG)2 << (LONG)3;
    }   // the destructor flushes a storing archive
    EXPECT_EQ(f.GetLength(), 12u);

    // A loading archive reads ahead; closing it puts the file just after
    // what was consumed, so a stream holding more than the archive stays usable.
    f.SeekToBegin();
    CArchive ar(&f, CArchive::load);
    EXPECT_EQ(archive_cause([&] { ar << (LONG)9; }), CArchiveException::readOnly);
    LONG v = 0;
    ar >> v;
    ar.Close();
    EXPECT_EQ(f.GetPosition(), 4u);
    // A closed archive reports a cause of its own, neither a wrong direction nor the end of the
    // file.
    EXPECT_EQ(archive_cause([&] { ar >> v; }), CArchiveException::genericException);
}
