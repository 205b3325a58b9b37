// font_test.cpp - the standard font: its properties through IFont and by
// name through IDispatch, change notices, the GDI font it makes, its
// stream form (and malformed forms refused), Clone and IsEqual, kept
// GDI handles; and OleTranslateColor.
#include "com/com_test_util.h"
#include "platform/com_objects.h"
#include "platform/user.h"

#include <cstring>

namespace {

// Drives the standard font object through its interfaces and compares what they report with one
// another: properties set by name must show in change notices, in values read back and in the GDI
// font. A second test saves a font to a stream, checks the bytes, loads them into another font and
// then feeds it broken streams. Interfaces are released by hand, and ComLeakCheck fails a test
// that leaves one of the layer's objects alive. Colour translation is tested apart, without the
// fixture.
class FontTest : public ComLeakCheck {};

// The caller owns the reference returned. Sizes are currency values in ten-thousandths, so
// FONTSIZE(12) is 120000. EXPECT is used because ASSERT cannot leave a function that returns a
// value.
IFont* arial_12()
{
    FONTDESC d = { sizeof(FONTDESC), const_cast<LPOLESTR>(u"Arial"), FONTSIZE(12), FW_NORMAL, DEFAULT_CHARSET,
                   FALSE, FALSE, FALSE };
    IFont* f = nullptr;
    EXPECT_EQ(OleCreateFontIndirect(&d, IID_IFont, reinterpret_cast<void**>(&f)), S_OK);
    return f;
}

// Records the identifiers of changed properties in order. It lives on the test's stack and its
// counts are constants, so no Release destroys it; the test must unadvise before it goes out of
// scope.
struct Notices : IPropertyNotifySink {
    std::vector<DISPID> seen;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyNotifySink) ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override
    {
        seen.push_back(id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }
};

// Goes the way a script does: name to identifier, then Invoke. A name that is not found returns
// its error without invoking anything.
HRESULT invoke(IDispatch* d, const char16_t* name, WORD flags, VARIANT* arg, VARIANT* result)
{
    LPOLESTR n = const_cast<LPOLESTR>(name);
    DISPID id;
    HRESULT hr = d->GetIDsOfNames(IID_NULL, &n, 1, 0, &id);
    if (FAILED(hr))
        return hr;
    // A property put must pass its value as an argument named DISPID_PROPERTYPUT. For a get, arg
    // is null and both counts are 0.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS p = { arg, arg ? &put : nullptr, arg ? 1u : 0u, arg ? 1u : 0u };
    return d->Invoke(id, IID_NULL, 0, flags, &p, result, nullptr, nullptr);
}

TEST_F(FontTest, PropertiesByNameNotifyAndShapeTheGdiFont)
{
    IFont* f = arial_12();
    ASSERT_NE(f, nullptr);
    IConnectionPointContainer* cpc = nullptr;
    ASSERT_EQ(f->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc)), S_OK);
    IConnectionPoint* cp = nullptr;
    ASSERT_EQ(cpc->FindConnectionPoint(IID_IPropertyNotifySink, &cp), S_OK);
    Notices notices;
    DWORD cookie;
    ASSERT_EQ(cp->Advise(&notices, &cookie), S_OK);
    IFontDisp* disp = nullptr;
    ASSERT_EQ(f->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&disp)), S_OK);

    struct Case { const char16_t* name; VARTYPE vt; LONGLONG value; const char16_t* text; DISPID id; };
    // The names vary in case on purpose, since lookup must ignore it. Each value differs from what
    // arial_12 set, so each put is a real change and must give a notice; 180000 is 18 points.
    const Case cases[] = {
        { u"name", VT_BSTR, 0, u"Times New Roman", DISPID_FONT_NAME },
        { u"Size", VT_CY, 180000, nullptr, DISPID_FONT_SIZE },
        { u"BOLD", VT_BOOL, VARIANT_TRUE, nullptr, DISPID_FONT_BOLD },
        { u"Italic", VT_BOOL, VARIANT_TRUE, nullptr, DISPID_FONT_ITALIC },
        { u"Underline", VT_BOOL, VARIANT_TRUE, nullptr, DISPID_FONT_UNDER },
        { u"Strikethrough", VT_BOOL, VARIANT_TRUE, nullptr, DISPID_FONT_STRIKE },
        { u"Charset", VT_I2, 0, nullptr, DISPID_FONT_CHARSET },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dispid " << c.id);
        Var v;
        // The type is set before the value because Var's destructor goes by it to free the string.
        // Numbers are written through the widest member; on a little-endian machine the 16-bit
        // members read its low half-word.
        v.vt = c.vt;
        if (c.vt == VT_BSTR)
            v.bstrVal = SysAllocString(c.text);
        else
            v.llVal = c.value;
        ASSERT_EQ(invoke(disp, c.name, DISPATCH_PROPERTYPUT, &v, nullptr), S_OK);
        // Must hold before back() is called, which is undefined on an empty vector.
        ASSERT_FALSE(notices.seen.empty());
        EXPECT_EQ(notices.seen.back(), c.id);
        Var got;
        ASSERT_EQ(invoke(disp, c.name, DISPATCH_PROPERTYGET, nullptr, &got), S_OK);
        ASSERT_EQ(got.vt, c.vt);
        if (c.vt == VT_BSTR)
            EXPECT_EQ(std::u16string(got.bstrVal), c.text);
        else if (c.vt == VT_BOOL)
            EXPECT_EQ(got.boolVal, VARIANT_TRUE);
        else if (c.vt == VT_CY)
            EXPECT_EQ(got.cyVal.int64, c.value);
        else
            EXPECT_EQ(got.iVal, c.value);
    }
    // Italic is already on from the loop, so putting TRUE again must leave this count alone.
    size_t count = notices.seen.size();
    ASSERT_EQ(f->put_Italic(TRUE), S_OK);
    EXPECT_EQ(notices.seen.size(), count) << "no notice when nothing changes";
    SHORT weight = 0;
    f->get_Weight(&weight);
    // Nothing set the weight directly: turning bold on raised it from normal.
    EXPECT_EQ(weight, FW_BOLD);
    Var bad;
    bad.vt = VT_BSTR;
    bad.bstrVal = SysAllocString(u"heavy");
    // The property is numeric and "heavy" cannot be converted to a number.
    EXPECT_EQ(invoke(disp, u"Weight", DISPATCH_PROPERTYPUT, &bad, nullptr), DISP_E_TYPEMISMATCH);

    // The GDI font follows: 18 points at the screen's pixels per inch.
    HFONT h = nullptr;
    ASSERT_EQ(f->get_hFont(&h), S_OK);
    LOGFONTA lf;
    ASSERT_EQ(GetObjectA(h, sizeof lf, &lf), int(sizeof lf));
    HDC screen = CreateCompatibleDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    // Adding 36, half of 72, rounds to the nearest pixel. At 96 pixels per inch, 18 * 96 + 36 is
    // 1764, and divided by 72 gives 24, so the height is -24; negative means character height.
    EXPECT_EQ(lf.lfHeight, -(18 * dpi + 36) / 72);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic && lf.lfUnderline && lf.lfStrikeOut);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");

    // A kept handle outlives the change that drops it from the font.
    ASSERT_EQ(f->AddRefHfont(h), S_OK);
    ASSERT_EQ(f->put_Bold(FALSE), S_OK);
    EXPECT_EQ(GetObjectA(h, sizeof lf, &lf), int(sizeof lf));
    HFONT now = nullptr;
    ASSERT_EQ(f->get_hFont(&now), S_OK);
    EXPECT_NE(now, h);
    EXPECT_EQ(f->ReleaseHfont(h), S_OK);
    EXPECT_EQ(GetObjectA(h, sizeof lf, &lf), 0) << "deleted with its last count";
    // Once the last count has gone the font no longer knows the handle, so a second release is an
    // error.
    EXPECT_EQ(f->ReleaseHfont(h), E_INVALIDARG);

    // Ends the connection while notices still exists; the font keeps a pointer to it until then.
    ASSERT_EQ(cp->Unadvise(cookie), S_OK);
    cp->Release();
    cpc->Release();
    disp->Release();
    f->Release();
}

TEST_F(FontTest, StreamFormRoundTripsAndMalformedFormsChangeNothing)
{
    IFont* f = arial_12();
    f->put_Weight(600);
    f->put_Underline(TRUE);
    CY size = { 95000 };
    f->put_Size(size);
    Bstr name("Caf\xE9 Sans");
    f->put_Name(name.b);
    IPersistStream* ps = nullptr;
    ASSERT_EQ(f->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&ps)), S_OK);
    // Being changed since creation makes it dirty; Save with TRUE clears that, and the next check
    // sees S_FALSE.
    EXPECT_EQ(ps->IsDirty(), S_OK);
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    ASSERT_EQ(ps->Save(s, TRUE), S_OK);
    EXPECT_EQ(ps->IsDirty(), S_FALSE);
    HGLOBAL mem;
    // The stream was created to free its memory on release, so mem is only borrowed and must not
    // be freed here.
    GetHGlobalFromStream(s, &mem);
    const uint8_t* b = static_cast<const uint8_t*>(GlobalLock(mem));
    // In order: version 1, character set 1 in two bytes, flags 2 for underline, weight 600 as
    // 0x0258, size 95000 as 0x00017318, name length 9 and the name in code page 1252. Numbers are
    // stored low byte first.
    const uint8_t want[] = { 1, 1, 0, 2, 0x58, 0x02, 0x18, 0x73, 0x01, 0x00, 9,
                             'C', 'a', 'f', 0xE9, ' ', 'S', 'a', 'n', 's' };
    EXPECT_EQ(std::memcmp(b, want, sizeof want), 0);
    GlobalUnlock(mem);

    IFont* g = nullptr;
    ASSERT_EQ(OleCreateFontIndirect(nullptr, IID_IFont, reinterpret_cast<void**>(&g)), S_OK);
    IPersistStream* gs = nullptr;
    g->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&gs));
    // Unequal before loading, so equality afterwards can only come from the stream.
    EXPECT_EQ(g->IsEqual(f), S_FALSE);
    // Save left the position at the end, where Load would find nothing.
    s->Seek(LARGE_INTEGER{ 0 }, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(gs->Load(s), S_OK);
    EXPECT_EQ(g->IsEqual(f), S_OK);

    // Cut, wrong version, bad flags, a name longer than the stream.
    const std::string broken[] = {
        std::string(reinterpret_cast<const char*>(want), 5),
        std::string("\x02", 1) + std::string(reinterpret_cast<const char*>(want) + 1, sizeof want - 1),
        std::string("\x01\x01\x00\x08", 4) + std::string(reinterpret_cast<const char*>(want) + 4, sizeof want - 4),
        std::string(reinterpret_cast<const char*>(want), 10) + "\x40" + "short",
        std::string(reinterpret_cast<const char*>(want), 10) + std::string("\0", 1),
    };
    // A separate copy made before the loop, so a failed Load that altered g would show as a
    // difference.
    IFont* before = nullptr;
    g->Clone(&before);
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes.size());
        IStream* bad = nullptr;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &bad), S_OK);
        ULONG put;
        bad->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &put);
        bad->Seek(LARGE_INTEGER{ 0 }, STREAM_SEEK_SET, nullptr);
        EXPECT_EQ(gs->Load(bad), E_FAIL);
        EXPECT_EQ(g->IsEqual(before), S_OK) << "unchanged";
        bad->Release();
    }
    CLSID c;
    gs->GetClassID(&c);
    EXPECT_TRUE(IsEqualCLSID(c, CLSID_StdFont));
    before->Release();
    gs->Release();
    g->Release();
    s->Release();
    ps->Release();
    f->Release();
}

TEST(OleColor, SystemColoursAndPlainOnesTranslate)
{
    struct Case { OLE_COLOR in; HRESULT hr; COLORREF out; };
    // A high byte of 0x80 selects a system colour by index, and 99 is not one. A high byte of 0x02
    // marks a palette-relative colour, which passes through unchanged. The system rows take their
    // expected values from GetSysColor, so they hold whatever the current colours are.
    const Case cases[] = {
        { 0x00123456, S_OK, 0x00123456 },
        { 0x80000000 | COLOR_WINDOW, S_OK, GetSysColor(COLOR_WINDOW) },
        { 0x80000000 | COLOR_BTNFACE, S_OK, GetSysColor(COLOR_BTNFACE) },
        { 0x80000000 | 99, E_INVALIDARG, 0 },
        { 0xFFFFFFFF, E_INVALIDARG, 0 },   // "no colour" is the caller's to handle
        { 0x01000003, E_INVALIDARG, 0 },   // a palette index without a palette
        { 0x02102030, S_OK, 0x02102030 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.in);
        COLORREF out = 0;
        EXPECT_EQ(OleTranslateColor(c.in, nullptr, &out), c.hr);
        // The result is compared only after success; the 0 in the failing rows is a filler.
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(out, c.out);
        }
    }
}

}  // namespace
