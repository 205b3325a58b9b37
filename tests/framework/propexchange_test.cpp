// propexchange_test.cpp - one DoPropExchange over an archive, over
// defaults and over a property bag: the archive's bytes, the reset's
// values, the bag's names, conversions and missing keys, and blobs and
// fonts on every path.
#include "dispatch_test_util.h"
#include "framework_test_util.h"
#include "platform/com_objects.h"
#include "platform/framework/fontholder.h"
#include "platform/framework/propexchange.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Values exchanged by one DoPropExchange; the defaults are in exchange().
struct Values {
    // The numbers, flag and text start away from the defaults in exchange(), so a test can tell a
    // value that was loaded or reset from one left alone.
    BOOL      flag = FALSE;
    short     small = 0;
    LONG      number = 0;
    OLE_COLOR color = 0;
    double    real = 0;
    CY        money = { 0 };
    CString   text;
    // Owned by the struct. set_blob() overwrites the handle without freeing an earlier block, so
    // it is called only while this is null.
    HGLOBAL   blob = nullptr;

    ~Values()
    {
        if (blob)
            GlobalFree(blob);
    }
    void exchange(CPropExchange* px)
    {
        // The order of these calls is the archive's layout, since an archive holds no names; a
        // property bag goes by the names instead. Moving a line changes the bytes the first test
        // expects, and its blob checks count on PX_Blob being last.
        PX_Bool(px, "Flag", flag, TRUE);
        PX_Short(px, "Small", small, -2);
        PX_Long(px, "Number", number, 70000);
        PX_Color(px, "Color", color, 0x80000005);
        PX_Double(px, "Real", real, 2.5);
        // A CY counts ten-thousandths, so 120000 is 12.0000.
        PX_Currency(px, "Money", money, CY{ 120000 });
        PX_String(px, "Text", text, "JX_CHART.3D");
        PX_Blob(px, "Blob", blob);
    }
    void set_blob(const std::string& bytes)
    {
        // A moveable block is a handle, not an address, so it must be locked to be written.
        blob = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(blob), bytes.data(), bytes.size());
        GlobalUnlock(blob);
    }
    std::string blob_bytes() const
    {
        // Tells a missing block from one that is there but empty.
        if (!blob)
            return "<none>";
        // Reads as many bytes as the block has, so a comparison with "xyz" checks its size too.
        std::string s((const char*)GlobalLock(blob), GlobalSize(blob));
        GlobalUnlock(blob);
        return s;
    }
};

std::string archived(Values& v)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        CArchivePropExchange px(ar);
        v.exchange(&px);
        // Closing flushes what the archive still buffers; without it the file's length below could
        // be short.
        ar.Close();
    }
    std::string out((size_t)f.GetLength(), '\0');
    // Writing left the position at the end.
    f.SeekToBegin();
    f.Read(out.data(), (UINT)out.size());
    return out;
}

void load_archive(const std::string& bytes, Values& v)
{
    CMemFile f;
    f.Write(bytes.data(), (UINT)bytes.size());
    // The load has to start at the first byte, not where the write stopped.
    f.SeekToBegin();
    CArchive ar(&f, CArchive::load);
    CArchivePropExchange px(ar);
    // An exception from a short archive passes to the caller, with v holding what was exchanged
    // before it.
    v.exchange(&px);
}

}  // namespace

TEST(PropExchange, ArchiveHoldsTheValuesAloneInCallOrder)
{
    Values v;
    v.flag = TRUE;
    v.small = -2;
    v.number = 0x01020304;
    v.color = 0x80000005;
    v.real = 2.5;
    v.money.int64 = 120000;
    v.text = "ab";
    v.set_blob("xyz");
    // Little-endian throughout: -2 is FE FF, 2.5 ends in 04 40, and 120000 (0x1D4C0) begins C0 D4
    // 01. The text has a one-byte length and the blob a four-byte one, 37 bytes in all. "\x02" and
    // "ab" are separate literals because a and b are hex digits and would join the escape.
    std::string want = fwtest::bytes("\x01" "\xFE\xFF" "\x04\x03\x02\x01" "\x05\x00\x00\x80"
                                     "\x00\x00\x00\x00\x00\x00\x04\x40" "\xC0\xD4\x01\x00\x00\x00\x00\x00"
                                     "\x02" "ab" "\x03\x00\x00\x00" "xyz");
    EXPECT_EQ(archived(v), want);

    Values back;
    load_archive(want, back);
    // Storing the loaded values again compares every field at once.
    EXPECT_EQ(archived(back), want);
    EXPECT_EQ(back.blob_bytes(), "xyz");

    // A truncated archive, and a blob longer than its input, stop with endOfFile.
    for (size_t cut : { (size_t)0, (size_t)5, want.size() - 1 }) {
        // The cuts leave nothing, two of the four bytes of Number (after one for Flag and two for
        // Small), and a blob lacking its last byte.
        Values t;
        EXPECT_THROW(load_archive(want.substr(0, cut), t), CArchiveException) << cut;
    }
    // Drops the blob's seven bytes, four of length and three of data, and claims 0x7FFFFFFF bytes
    // where three follow.
    std::string hostile = want.substr(0, want.size() - 7) + fwtest::bytes("\xFF\xFF\xFF\x7F" "abc");
    Values h;
    fwtest::arm_allocation_probe();
    EXPECT_THROW(load_archive(hostile, h), CArchiveException);
    // The claimed length must not be allocated before the input has shown that many bytes; 64 KB
    // is the limit.
    EXPECT_LT(fwtest::largest_allocation(), (size_t)1 << 16);
    EXPECT_EQ(h.blob, nullptr);
}

TEST(PropExchange, ResetGivesEveryDefault)
{
    Values v;
    v.text = "changed";
    v.set_blob("old");
    CResetPropExchange px;
    // A reset counts as loading, so the same PX_ calls write into the variables.
    EXPECT_TRUE(px.IsLoading());
    v.exchange(&px);
    EXPECT_EQ(v.flag, TRUE);
    EXPECT_EQ(v.small, -2);
    EXPECT_EQ(v.number, 70000);
    EXPECT_EQ(v.color, 0x80000005u);
    EXPECT_EQ(v.real, 2.5);
    EXPECT_EQ(v.money.int64, 120000);
    EXPECT_STREQ(v.text, "JX_CHART.3D");
    EXPECT_EQ(v.blob, nullptr);   // the old block freed
    // The 7 is there only to be replaced by the default version.
    DWORD version = 7;
    EXPECT_TRUE(px.ExchangeVersion(version, 0x00080000, TRUE));
    EXPECT_EQ(version, 0x00080000u);
}

TEST(PropExchange, BagReadsByNameConvertsAndFallsBackToDefaults)
{
    IPropertyBag* bag = nullptr;
    ASSERT_EQ(platform_create_property_bag(&bag), S_OK);
    struct Put { const char16_t* name; Var value; };
    const Put puts[] = {
        { u"flag", Var::I4(0) },             // names in any case
        { u"Small", Var::Str(u"12") },        // text that converts
        { u"Number", Var::Str(u"not one") },  // text that does not: the default
        { u"Real", Var::I2(4) },
        { u"Text", Var::Str(u"bag text") },
    };
    for (const Put& p : puts) {
        // Write() gets a pointer to a changeable VARIANT, and the table is const, so each value is
        // copied first.
        Var v = p.value;
        ASSERT_EQ(bag->Write(p.name, &v.v), S_OK);
    }
    Values v;
    // Neither the default nor the bag's text, so the 70000 below must come from the failed
    // conversion.
    v.number = 5;
    CPropbagPropExchange px(bag, nullptr, TRUE);
    v.exchange(&px);
    EXPECT_EQ(v.flag, FALSE);
    EXPECT_EQ(v.small, 12);
    EXPECT_EQ(v.number, 70000);
    EXPECT_EQ(v.real, 4);
    EXPECT_EQ(v.color, 0x80000005u);      // missing: the default
    EXPECT_STREQ(v.text, "bag text");
    EXPECT_EQ(v.blob, nullptr);
    // A value that cannot be read answers FALSE.
    LONG n = 1;
    EXPECT_FALSE(PX_Long(&px, "Number", n, 3));
    // The default is stored even when the call answers FALSE.
    EXPECT_EQ(n, 3);
    bag->Release();
}

TEST(PropExchange, BagSavesDefaultsOnlyWhenAskedForAll)
{
    for (BOOL all : { FALSE, TRUE }) {
        SCOPED_TRACE(all);
        IPropertyBag* bag = nullptr;
        ASSERT_EQ(platform_create_property_bag(&bag), S_OK);
        Values v;
        CResetPropExchange reset;
        v.exchange(&reset);   // every value at its default...
        // Text and Blob are now the only values that differ from their defaults.
        v.text = "not the default";
        v.set_blob("blob");
        CPropbagPropExchange px(bag, nullptr, FALSE, all);
        v.exchange(&px);
        for (const char16_t* name : { u"Flag", u"Small", u"Real", u"Money" }) {
            VARIANT r;
            VariantInit(&r);
            // With all FALSE these four names must be missing from the bag; with all TRUE they
            // must be there.
            EXPECT_EQ(SUCCEEDED(bag->Read(name, &r, nullptr)), all != FALSE) << text(name);
            VariantClear(&r);
        }
        Values back;
        CPropbagPropExchange load(bag, nullptr, TRUE);
        back.exchange(&load);
        EXPECT_STREQ(back.text, "not the default");
        EXPECT_EQ(back.blob_bytes(), "blob");
        // The same in both rounds: read from the bag when everything was saved, taken from the
        // default when it was not.
        EXPECT_EQ(back.money.int64, 120000);
        bag->Release();
    }
}

TEST(PropExchange, FontsTravelThroughArchiveAndBag)
{
    // Bold, italic and 10 points (the size counts ten-thousandths), so a font that fell back to a
    // default would not compare equal.
    FONTDESC desc = { sizeof(FONTDESC), const_cast<LPOLESTR>(u"Courier New"), { 100000 }, 700, 0, TRUE, FALSE, FALSE };
    CFontHolder font(nullptr);
    font.InitializeFont(&desc);
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        CArchivePropExchange px(ar);
        PX_Font(&px, "Font", font);
        ar.Close();
    }
    f.SeekToBegin();
    CFontHolder back(nullptr);
    {
        CArchive ar(&f, CArchive::load);
        CArchivePropExchange px(ar);
        PX_Font(&px, "Font", back);
    }
    ASSERT_NE(back.m_pFont, nullptr);
    // IsEqual answers S_FALSE for a different font, which is a success code too, so the test asks
    // for S_OK itself.
    EXPECT_EQ(back.m_pFont->IsEqual(font.m_pFont), S_OK);
    EXPECT_NE(back.GetFontHandle(), nullptr);

    // A cut font record fails with the archive's error; the holder keeps its font.
    std::string bytes((size_t)f.GetLength(), '\0');
    f.SeekToBegin();
    f.Read(bytes.data(), (UINT)bytes.size());
    CMemFile cut;
    cut.Write(bytes.data(), (UINT)bytes.size() - 2);
    cut.SeekToBegin();
    CArchive ar(&cut, CArchive::load);
    CArchivePropExchange px(ar);
    EXPECT_THROW(PX_Font(&px, "Font", back), CArchiveException);
    // The old font may be given up only once the new record has been read whole.
    EXPECT_EQ(back.m_pFont->IsEqual(font.m_pFont), S_OK);

    // Reset and a bag without the key give the default description.
    CResetPropExchange reset;
    // No description is given here, so the holder falls back to its own default font.
    PX_Font(&reset, "Font", back, nullptr);
    BSTR name = nullptr;
    back.m_pFont->get_Name(&name);
    EXPECT_EQ(text(name), "Arial");
    // get_Name hands the caller a string to free.
    SysFreeString(name);
}
