// tables_test.cpp - the control's tables in units: the VARIANT readers,
// the enumeration validator and names, and the error codes.
#include "control_test_util.h"

#include "automation/enums.h"
#include "automation/errors.h"
#include "automation/members.h"
#include "automation/readers.h"
#include "ctrl.h"

#include <climits>

namespace {

// Names are matched from position 1 and without regard to case: "header" gives 1 here, while
// "legend", which is not in the list, gives -1.
const char* const kNames[] = { "Header", "Footer" };

// The error a reader raised, or -1 when it returned.
template <class F> int raised(F&& read)
{
    // Only COleDispatchException is turned into a number; an exception of another type passes
    // through and fails the test. The value for "returned" is -1 because 0 is a real error code,
    // vkErrorInvalidIndex.
    try {
        read();
    } catch (const COleDispatchException& e) {
        // Takes the error base off again, so the result is a vkError number only while the base is
        // 10000. A test that calls this must set that base first.
        return (int)e.m_wCode - 10000;
    }
    return -1;
}

TEST(Readers, ReadIndexByVariantType)
{
    qel_set_error_base(10000);
    short s = -7;
    LONG l = 123456;
    double d = 2.0;
    BSTR text = SysAllocString(u"header");
    BSTR other = SysAllocString(u"legend");
    VARIANT inner = {};
    inner.vt = VT_I2;
    inner.iVal = 9;
    VARIANT reference = {};
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &inner;
    struct Case {
        const char* what;
        VARIANT     v;
        LONG        result;
        int         error;   // what *error says without raising
    };
    // Builds a zeroed VARIANT of the given type and lets `set` fill the matching union member. The
    // by-reference rows store addresses of the locals above, so those must live as long as the
    // table.
    auto v = [](VARTYPE vt, auto set) {
        VARIANT x = {};
        x.vt = vt;
        set(x);
        return x;
    };
    // Empty input reads as -2, which keeps "nothing given" apart from -1, "no match or not
    // readable". The order of the rows matters: the check after the loop takes the "name" row as
    // cases[5].
    const Case cases[] = {
        { "empty", v(VT_EMPTY, [](VARIANT&) {}), -2, 0 },
        { "short", v(VT_I2, [](VARIANT& x) { x.iVal = -3; }), -3, 0 },
        { "long", v(VT_I4, [](VARIANT& x) { x.lVal = 70000; }), 70000, 0 },
        { "short ref", v(VT_BYREF | VT_I2, [&](VARIANT& x) { x.piVal = &s; }), -7, 0 },
        { "long ref", v(VT_BYREF | VT_I4, [&](VARIANT& x) { x.plVal = &l; }), 123456, 0 },
        { "name", v(VT_BSTR, [&](VARIANT& x) { x.bstrVal = text; }), 1, 0 },
        { "name ref", v(VT_BYREF | VT_BSTR, [&](VARIANT& x) { x.pbstrVal = &text; }), 1, 0 },
        { "unknown name", v(VT_BSTR, [&](VARIANT& x) { x.bstrVal = other; }), -1, 0 },
        { "variant ref", reference, 9, 0 },
        { "double", v(VT_R8, [&](VARIANT& x) { x.dblVal = d; }), -1, vkErrorInvalidValue },
        { "bool", v(VT_BOOL, [](VARIANT& x) { x.boolVal = VARIANT_TRUE; }), -1, vkErrorInvalidValue },
        { "null short ref", v(VT_BYREF | VT_I2, [](VARIANT& x) { x.piVal = nullptr; }), -1, vkErrorInvalidValue },
        { "null name ref", v(VT_BYREF | VT_BSTR, [](VARIANT& x) { x.pbstrVal = nullptr; }), -1,
          vkErrorInvalidValue },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a value no row expects, so a 0 afterwards shows that the reader wrote it.
        int error = -1;
        EXPECT_EQ(qel_read_index(c.v, &error, kNames, false, false), c.result);
        EXPECT_EQ(error, c.error);
        // The same input with `raise` on and no place for the error: rows with an error must raise
        // that code, the others must return, which raised() reports as -1. An unknown name is
        // among those that return.
        EXPECT_EQ(raised([&] { qel_read_index(c.v, nullptr, kNames, true, false); }), c.error ? c.error : -1);
    }
    // Without names a text is no match, not an error.
    int error = -1;
    EXPECT_EQ(qel_read_index(cases[5].v, &error, {}, true, false), -1);
    EXPECT_EQ(error, 0);
    // A reference is followed once; to a reference again, or a null one,
    // it is an invalid value, raised whatever `raise` says.
    VARIANT twice = {};
    // Two steps from a value: `twice` points to `reference`, which points to `inner`. One step
    // alone is the "variant ref" row, which reads 9.
    twice.vt = VT_BYREF | VT_VARIANT;
    twice.pvarVal = &reference;
    VARIANT null_ref = {};
    null_ref.vt = VT_BYREF | VT_VARIANT;
    // A double given directly with `raise` off only reports its error, as the "double" row shows;
    // behind a reference the same type raises.
    VARIANT to_double = {};
    VARIANT dv = {};
    dv.vt = VT_R8;
    to_double.vt = VT_BYREF | VT_VARIANT;
    to_double.pvarVal = &dv;
    for (const VARIANT* bad : { &twice, &null_ref, &to_double })
        EXPECT_EQ(raised([&] { qel_read_index(*bad, nullptr, {}, false, false); }), vkErrorInvalidValue);
    // The VARIANTs only borrow these strings, so they are freed once, after the last read through
    // cases[5].
    SysFreeString(text);
    SysFreeString(other);
}

TEST(Readers, ZeroBasedAndNumberOrIndex)
{
    struct Case {
        VARIANT v;
        LONG    zero_based;
        int     is_number;
        LONG    index;
        double  value;
    };
    auto i2 = [](short n) { VARIANT x = {}; x.vt = VT_I2; x.iVal = n; return x; };
    auto r8 = [](double n) { VARIANT x = {}; x.vt = VT_R8; x.dblVal = n; return x; };
    float f = 1.5f;
    VARIANT fref = {};
    fref.vt = VT_BYREF | VT_R4;
    fref.pfltVal = &f;
    // Position 1 becomes 0 and 0 becomes -1, but values already negative stay as they are: -5
    // remains -5 and the empty -2 remains -2. Floating values, direct or by reference, count as
    // numbers instead of positions.
    const Case cases[] = {
        { i2(1), 0, 0, 0, 0 },
        { i2(0), -1, 0, -1, 0 },
        { i2(-5), -5, 0, -5, 0 },
        { VARIANT{}, -2, 0, -2, 0 },
        { r8(2.0), -1, 1, 0, 2.0 },
        { fref, -1, 1, 0, 1.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zero_based);
        // The floating rows are left out here, so their zero_based of -1 is never compared.
        if (c.v.vt != VT_R8 && c.v.vt != (VT_BYREF | VT_R4)) {
            EXPECT_EQ(qel_read_index_zero_based(c.v, false, false), c.zero_based);
        }
        // No row expects 99, so an index the reader failed to write shows up in the comparison.
        LONG index = 99;
        double value = 0;
        EXPECT_EQ(qel_read_number_or_index(c.v, &index, &value, false, false), c.is_number);
        // Compares only the output that the return value selects. Exact equality works because 2.0
        // and 1.5 have exact float and double forms.
        EXPECT_EQ(c.is_number ? value : (double)index, c.is_number ? c.value : (double)c.index);
    }
}

// An object matches by COM identity, whichever of its interfaces was
// passed; anything else by its 1-based position or name.
TEST(Readers, FindItemByIdentityOrPosition)
{
    ctltest::use_control_resources();
    CQel3dCtrl* control = new CQel3dCtrl;
    // The order here decides the expected results: header 0, footer 1, legend 2.
    CCmdTarget* items[] = { &control->m_header, &control->m_footer, &control->m_legend };
    struct Case {
        VARIANT v;
        int     found;
    };
    auto disp = [](IDispatch* d) { VARIANT x = {}; x.vt = VT_DISPATCH; x.pdispVal = d; return x; };
    auto i4 = [](LONG n) { VARIANT x = {}; x.vt = VT_I4; x.lVal = n; return x; };
    IDispatch* footer_dual = nullptr;
    // Fetches a second interface of the footer, so its row matches only if identity is compared
    // and not the raw pointer. This call adds a reference, unlike GetIDispatch(FALSE), and so
    // needs the Release below.
    control->m_footer.ExternalQueryInterface(&IID_ITitle_Dual, (void**)&footer_dual);
    // Positions are 1-based on input and 0-based in the result: 3 finds item 2, while 0 and 4 fall
    // outside. The control is a live object but not in the list, so it gives -1, as a null object
    // does.
    const Case cases[] = {
        { disp(control->m_legend.GetIDispatch(FALSE)), 2 },
        { disp(footer_dual), 1 },
        { disp(control->GetIDispatch(FALSE)), -1 },
        { disp(nullptr), -1 },
        { i4(1), 0 },
        { i4(3), 2 },
        { i4(4), -1 },
        { i4(0), -1 },
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        int error = -1;
        EXPECT_EQ(qel_find_item(cases[i].v, &error, {}, items, false, true), cases[i].found);
        // Finding nothing is not an error, so this holds for the -1 rows too.
        EXPECT_EQ(error, 0);
    }
    // The footer is a member of the control, so its reference has to go before the control is
    // released.
    footer_dual->Release();
    control->InternalRelease();
}

// Each validator number accepts exactly its enumeration's constants.
TEST(Enumerations, ValidatorAcceptsExactlyTheConstants)
{
    int validators = 0;
    for (const QelEnumInfo& e : qel_enums()) {
        SCOPED_TRACE(e.name);
        if (!e.validator)
            continue;
        validators++;
        // The limits start crossed so that the first constant sets both.
        short lo = SHRT_MAX, hi = SHRT_MIN;
        for (const QelEnumConstant& c : e.constants) {
            EXPECT_TRUE(ValidateEnumValue(e.validator, c.value)) << c.name;
            lo = std::min(lo, c.value);
            hi = std::max(hi, c.value);
        }
        // Every value from below the lowest to above the highest: only
        // constants pass.
        for (int v = lo - 2; v <= hi + 2; v++) {
            // The entry's position in the table is its QelEnum value, so the table must keep the
            // order of that enumeration. `e` must stay a reference, since a copy would make the
            // pointer subtraction meaningless.
            bool constant = qel_enum_constant_name((QelEnum)(&e - qel_enums().data()), (short)v) != nullptr;
            EXPECT_EQ(ValidateEnumValue(e.validator, (short)v), constant) << v;
        }
        bool negatives = std::string(e.name) == "RegionConstants";
        EXPECT_EQ(ValidateEnumValue(e.validator, -96), negatives);
        EXPECT_FALSE(ValidateEnumValue(e.validator, -1));
    }
    // Without this count, an enumeration that lost its validator number would be skipped above
    // unnoticed.
    EXPECT_EQ(validators, 26);
    struct Case {
        int   number;
        short value;
        bool  valid;
    };
    const Case cases[] = {
        { 1, 12, true }, { 1, 13, false }, { 1, 99, false }, { 1, 100, true }, { 1, 104, true }, { 1, 105, false },
        { 17, 0, true }, { 17, 50, false }, { 17, 100, true }, { 3, 17, true }, { 3, 3, false }, { 3, 19, false },
        { 16, 4, true }, { 16, 3, false }, { 18, -100, true }, { 18, -96, true }, { 18, -101, false },
        { 18, -95, false }, { 0, 1, false }, { 27, 1, false }, { -1, 0, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateEnumValue(c.number, c.value), c.valid) << c.number << " " << c.value;
    EXPECT_STREQ(qel_enum_constant_name(QelEnum::BorderTypeConstants, 9), "vk3dBorderBevel");
    EXPECT_STREQ(qel_enum_constant_name(QelEnum::FontRotationConstants, 2), "vk3dFontRotation3D");
    EXPECT_EQ(qel_enum_constant_name(QelEnum::FontRotationConstants, 3), nullptr);
}

TEST(Errors, CodesDescriptionsAndHelpContexts)
{
    ctltest::use_control_resources();
    int count = 0;
    const QelErrorRow* rows = qel_error_table(&count);
    // Stops the test here if the size is wrong, because the codes index `rows` below.
    ASSERT_EQ(count, 16);
    struct Case {
        LONG    base;
        int     code;
        HRESULT with_control, without;
    };
    // The low word is base plus code, cut to 16 bits: 65524 + 12 wraps to 0, and 65535 + 3 to 2.
    // With a control it is joined to 0x800A0000; without one it is added to 0x80040200, so 10000
    // (0x2710) gives 0x80042910.
    const Case cases[] = {
        { 10000, vkErrorInvalidIndex, (HRESULT)0x800A2710, (HRESULT)0x80042910 },
        { 10000, vkErrorSeriesArrayNotOne, (HRESULT)0x800A271F, (HRESULT)0x8004291F },
        { 0, vkErrorNotConnected, (HRESULT)0x800A000C, (HRESULT)0x8004020C },
        { 0, vkErrorInvalidIndex, (HRESULT)0x800A0000, (HRESULT)0x80040200 },
        { 65524, vkErrorNotConnected, (HRESULT)0x800A0000, (HRESULT)0x80040200 },
        { 65535, vkErrorInvalidEnum, (HRESULT)0x800A0002, (HRESULT)0x80040202 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.code);
        qel_set_error_base(c.base);
        EXPECT_EQ(qel_error_hresult(c.code, true), c.with_control);
        EXPECT_EQ(qel_error_hresult(c.code, false), c.without);
        for (bool with_control : { true, false }) {
            try {
                qel_raise_error(c.code, with_control);
            } catch (COleDispatchException& e) {
                // A nonzero m_wCode is reported as an offset from 0x80040200. When it is 0, as
                // after a wrapped sum, the result has to come from m_scError.
                HRESULT reported = e.m_wCode ? (HRESULT)(0x80040200u + e.m_wCode) : e.m_scError;
                EXPECT_EQ(reported, with_control ? c.with_control : c.without);
                EXPECT_TRUE(FAILED(reported));
                EXPECT_EQ(e.m_dwHelpContext, rows[c.code].string_id);
                CString want;
                want.LoadString(rows[c.code].string_id);
                EXPECT_FALSE(want.IsEmpty());
                EXPECT_EQ(e.m_strDescription, want);
            }
        }
    }
    // Puts back the base that raised() subtracts, since the last row leaves it at 65535.
    qel_set_error_base(10000);
}

}  // namespace

namespace {

// The interfaces' identifiers are the name-based UUIDs of their names.
TEST(Identifiers, EveryInterfaceIdIsItsNamesUuid)
{
    struct Row {
        const char* name;
        const IID*  iid;
    };
// The macro's name argument supplies both the text that is hashed and the IID_ symbol, so the two
// cannot drift apart. Further arguments of each list entry are ignored.
#define QEL3D_IID_ROW(name, ...) { #name, &IID_##name },
    const Row rows[] = { QEL3D_INTERFACE_IIDS(QEL3D_IID_ROW) };
#undef QEL3D_IID_ROW
    for (const Row& r : rows)
        EXPECT_TRUE(IsEqualGUID(*r.iid, platform_name_uuid(PLATFORM_UUID_NAMESPACE, r.name))) << r.name;
    // And every interface of the type library has one of them.
    for (const QelInterfaceSig* sig : qel_all_interface_sigs()) {
        // This checks one direction only: an identifier may be in the list without an interface in
        // the type library using it.
        bool listed = false;
        for (const Row& r : rows)
            listed = listed || IsEqualGUID(*r.iid, *sig->iid);
        EXPECT_TRUE(listed) << sig->name;
    }
}

}  // namespace
