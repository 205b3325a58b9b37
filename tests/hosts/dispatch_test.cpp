// dispatch_test.cpp - the C++ host drives the test server late-bound, as
// a script would: creation by ProgID and class ID, every property type
// there and back, names in any case, parameterised properties, failures
// with their EXCEPINFO or error object, and collections.
#include "hosts_test_util.h"
#include "hosts/testserver/testserver.h"

#include <cmath>

namespace {

using host::ComError;
using host::Dispatch;
using host::Variant;
using hosttest::ServerTest;

class HostDispatch : public ServerTest {};

Variant two_by_three()
{
    SAFEARRAYBOUND b[2] = { { 2, 0 }, { 3, 0 } };
    SAFEARRAY* a = SafeArrayCreate(VT_I4, 2, b);
    for (LONG i = 0; i < 2; i++)
        for (LONG j = 0; j < 3; j++) {
            LONG at[2] = { i, j };
            LONG v = 10 * i + j;
            SafeArrayPutElement(a, at, &v);
        }
    return Variant::adopt_array(a, VT_I4);
}

TEST_F(HostDispatch, MadeByProgIdOrClassIdAlike)
{
    Dispatch by_progid = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    char16_t text[40];
    StringFromGUID2(CLSID_Qel3dTestServer, text, 40);
    Dispatch by_clsid = Dispatch::create(host::utf8(std::u16string_view(text)));
    by_progid.put("LongValue", Variant::from_i4(5));
    EXPECT_EQ(by_progid.get("LongValue").as_i4(), 5);
    EXPECT_EQ(by_clsid.get("LongValue").as_i4(), 0);   // a separate object

    struct Bad { const char* name; HRESULT hr; };
    const Bad bad[] = {
        { "Qel3dTest.NoSuchClass.1", CO_E_CLASSSTRING },
        { "{00000000-0000-0000-0000-00000000ABCD}", REGDB_E_CLASSNOTREG },
        { "{not a class id}", CO_E_CLASSSTRING },
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        try {
            Dispatch::create(b.name);
            ADD_FAILURE() << "made an object";
        } catch (const ComError& e) {
            EXPECT_EQ(e.hresult, b.hr) << host::hresult_name(e.hresult);
        }
    }
}

TEST_F(HostDispatch, EveryPropertyTypeComesBackAsPut)
{
    Dispatch s = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    Dispatch other = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    struct Case { const char* name; Variant value; VARTYPE back; };
    const Case cases[] = {
        { "ShortValue", Variant::from_i2(-1234), VT_I2 },
        { "LongValue", Variant::from_i4(-2000000000), VT_I4 },
        { "FloatValue", Variant::from_r4(1.5f), VT_R4 },
        { "DoubleValue", Variant::from_r8(-2.5e300), VT_R8 },
        { "CurrencyValue", Variant::from_cy(123456789), VT_CY },
        { "Text", Variant::from_text(std::u16string(u"a\0b \u00e9\u20ac", 6)), VT_BSTR },
        { "Flag", Variant::from_bool(true), VT_BOOL },
        { "Object", Variant::from_dispatch(other.ptr()), VT_DISPATCH },
        { "Anything", Variant::from_utf8("any"), VT_BSTR },
        { "Bytes", Variant::from_bytes("\x00\x01\xFF", 3), VARTYPE(VT_ARRAY | VT_UI1) },
        { "Grid", two_by_three(), VARTYPE(VT_ARRAY | VT_I4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.put(c.name, c.value);
        Variant back = s.get(c.name);
        ASSERT_EQ(back.vt, c.back);
        EXPECT_TRUE(hosttest::same_value(back, c.value));
    }
    // Coercion at the put: text to a number, a number too big for I2.
    s.put("shortvalue", Variant::from_utf8("77"));
    EXPECT_EQ(s.get("SHORTVALUE").vt, VT_I2);
    EXPECT_EQ(s.get("ShortValue").as_i4(), 77);
    try {
        s.put("ShortValue", Variant::from_i4(70000));
        ADD_FAILURE() << "an I2 took 70000";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult, DISP_E_OVERFLOW);
    }
    EXPECT_EQ(s.get("ShortValue").as_i4(), 77);
}

TEST_F(HostDispatch, ParameterisedPropertyAndDefaultMember)
{
    Dispatch s = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    s.put("Cell", Variant::from_r8(4.25), { Variant::from_i4(1), Variant::from_i4(2) });
    EXPECT_EQ(s.get("cell", { Variant::from_i4(1), Variant::from_i4(2) }).as_r8(), 4.25);
    EXPECT_EQ(s.get("Cell", { Variant::from_i4(2), Variant::from_i4(1) }).as_r8(), 0.0);
    try {
        s.get("Cell", { Variant::from_i4(3), Variant::from_i4(0) });
        ADD_FAILURE() << "read outside the cells";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult, DISP_E_BADINDEX);
    }

    Dispatch items = Dispatch::from(s.get("Items"));
    items.call("Add", { Variant::from_utf8("first") });
    items.call("Add", { Variant::from_i4(2) });
    EXPECT_EQ(items.value({ Variant::from_i4(1) }).as_utf8(), "first");
    EXPECT_EQ(items.get("Count").as_i4(), 2);
    std::vector<Variant> all = items.items();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].as_utf8(), "first");
    EXPECT_EQ(all[1].as_i4(), 2);
    // The control answers no _NewEnum: it is no collection.
    EXPECT_THROW(host::enumerate(s.ptr()), ComError);
}

TEST_F(HostDispatch, FailuresCarryTheObjectsDetails)
{
    Dispatch s = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    // Raised as an automation exception: the details come in EXCEPINFO.
    try {
        s.call("RaiseDispatch", { Variant::from_i2(7) });
        ADD_FAILURE() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.hresult), 0x80040200u + 7);
        EXPECT_EQ(e.description, QEL3D_TESTSERVER_DISPATCH_ERROR);
        EXPECT_EQ(e.source, QEL3D_TESTSERVER_SOURCE);
        EXPECT_EQ(e.help_file, QEL3D_TESTSERVER_HELPFILE);
        EXPECT_EQ(e.help_context, 1007u);
    }

    // Raised as a bare HRESULT with an error object: what a dual interface
    // does. Read here through the raw calls, as a C++ client of the object
    // model reads it.
    LPOLESTR name = const_cast<LPOLESTR>(u"raisehresult");
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(s.ptr()->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    Variant arg = Variant::from_i4(static_cast<LONG>(0x800A2712));
    DISPPARAMS params = { &arg, nullptr, 1, 0 };
    EXCEPINFO info = {};
    Variant result;
    HRESULT hr = s.ptr()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &info, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(hr), 0x800A2712u);
    EXPECT_EQ(info.bstrDescription, nullptr);
    IErrorInfo* error = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &error), S_OK);
    BSTR description = nullptr, source = nullptr;
    DWORD context = 0;
    error->GetDescription(&description);
    error->GetSource(&source);
    error->GetHelpContext(&context);
    EXPECT_EQ(host::utf8(description), QEL3D_TESTSERVER_ERRORINFO_TEXT);
    EXPECT_EQ(host::utf8(source), QEL3D_TESTSERVER_SOURCE);
    EXPECT_EQ(context, 2000u);
    SysFreeString(description);
    SysFreeString(source);
    error->Release();
    EXPECT_EQ(GetErrorInfo(0, &error), S_FALSE);   // handed over once

    // The host's own call reports the same from the error object.
    try {
        s.call("RaiseHResult", { Variant::from_i4(static_cast<LONG>(E_ACCESSDENIED)) });
        ADD_FAILURE() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult, E_ACCESSDENIED);
        EXPECT_EQ(e.description, QEL3D_TESTSERVER_ERRORINFO_TEXT);
        EXPECT_EQ(e.help_context, 2000u);
    }
    // A later plain failure does not report the old details.
    try {
        s.get("NoSuchMember");
        ADD_FAILURE() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult, DISP_E_UNKNOWNNAME);
        EXPECT_EQ(e.help_context, 0u);
    }
}

}  // namespace
