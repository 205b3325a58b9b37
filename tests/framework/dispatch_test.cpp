// dispatch_test.cpp - a CCmdTarget with a dispatch map, driven only
// through its IDispatch as a script host drives it: names in any case,
// argument conversion, optional and by-reference parameters, every
// DISP_E_ failure with its argument position, exceptions turned into
// EXCEPINFO or HRESULTs, and the object's identity and lifetime.
#include "platform/framework/dispmap.h"
#include "dispatch_test_util.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts CDerived objects too, since it changes in the CSample constructor and destructor. The
// fixture expects zero after its last Release, so a leaked reference in a test shows up here.
int g_live_samples = 0;   // CSample objects alive

// What the sample's members do and what they record.
class CSample : public CCmdTarget {
public:
    CSample()
    {
        // Done in the constructor so that SetUp can ask for the IDispatch straight after new.
        EnableAutomation();
        g_live_samples++;
    }
    ~CSample() override { g_live_samples--; }

    LONG    GetCount() { return m_count; }
    void    SetCount(LONG v) { m_count = v; }
    CString GetTitle() { return m_title; }
    void    SetTitle(LPCTSTR v) { m_title = v; }
    bool    GetVisible() { return m_visible; }
    void    SetVisible(bool v) { m_visible = v; }
    double  GetScale() { return m_scale; }
    // Takes a short but stores into m_count, so a value beyond 32767 must be refused by the
    // conversion before this runs.
    void    SetOnlyWrite(short v) { m_count = v; }
    // Row and column weigh differently, so swapped arguments show: (3, 4) gives 304, while (4, 3)
    // would give 403.
    double  GetCell(LONG row, short col) { return row * 100 + col; }
    // Leaves one number that depends on all three arguments: a put of 3 at (1, 2) makes m_count 6.
    void    SetCell(LONG row, short col, double v) { m_count = (LONG)(row + col + v); }
    // TRUE asks for an added reference, which the caller owns and must release. Invoke needs that
    // when it hands the pointer out as a result.
    IDispatch* GetSelf() { return GetIDispatch(TRUE); }
    // The default member: answers its argument's type, or -1 when left out.
    LONG    Item(const VARIANT& index) { return index.vt == VT_ERROR ? -1 : index.vt; }
    // Writes through both pointers, so a test can tell from its own variables whether the method
    // ran.
    void    Twice(double* v, VARIANT_BOOL* ok) { *v *= 2; *ok = VARIANT_TRUE; }
    LONG    Add(LONG a, LONG b) { return a + b; }
    // Every path leaves by an exception, so the cases need no break. The argument is the "how"
    // column of ExceptionsBecomeExcepInfoOrResults, and the two must be kept in step.
    void    Fail(short how)
    {
        switch (how) {
        case 0: AfxThrowOleDispatchException(10004, "Argument is invalid.", 104);
        case 1: {
            // Built by hand because this case needs an SCODE and a source as well. The code passed
            // to the constructor stays 0, so that m_scError alone carries the error.
            COleDispatchException e("Value is not within allowable range.", 103, 0);
            e.m_scError = (SCODE)0x800A2712;
            e.m_strSource = "Sample source";
            throw e;
        }
        case 2: AfxThrowMemoryException();
        case 3: throw std::bad_alloc();
        case 4: AfxThrowOleException(E_ACCESSDENIED);
        case 5: AfxThrowOleException(S_FALSE);   // a success code must not pass as one
        // The file name has to travel with the exception, because the expected description is
        // "chart.vk3 was not found."
        case 6: AfxThrowFileException(CFileException::fileNotFound, 2, "chart.vk3");
        default: throw std::runtime_error("not a framework exception");
        }
    }
    // Returns a newly allocated string that the caller must free; the argument stays with whoever
    // passed it. A slip on either side changes the live BSTR count checked in TearDown.
    BSTR    Echo(BSTR s) { return SysAllocString(s); }

    DECLARE_DISPATCH_MAP()

    LONG    m_count = 7;
    // These starting values are what the get tests expect, so changing one means changing the
    // expected results.
    CString m_title = "start";
    bool    m_visible = true;
    double  m_scale = 1.5;
};

// A property row gives getter, setter, value type and then the types of any index arguments; a
// method row gives the function, result type and parameter types. A nullptr accessor makes the
// property write-only or read-only. The tests pass the ids as plain numbers, so renumbering a row
// breaks them.
const AFX_DISPMAP_ENTRY CSample::dispatchEntries[] = {
    afxdisp::property<&CSample::GetCount, &CSample::SetCount, VT_I4>("Count", 1),
    afxdisp::property<&CSample::GetTitle, &CSample::SetTitle, VT_BSTR>("Title", 2),
    afxdisp::property<&CSample::GetVisible, &CSample::SetVisible, VT_BOOL>("IsVisible", 3),
    afxdisp::property<&CSample::GetScale, nullptr, VT_R8>("Scale", 4),
    afxdisp::property<nullptr, &CSample::SetOnlyWrite, VT_I2>("OnlyWrite", 5),
    afxdisp::property<&CSample::GetCell, &CSample::SetCell, VT_R8, VT_I4, VT_I2>("Cell", 6),
    afxdisp::property<&CSample::GetSelf, nullptr, VT_DISPATCH>("Self", 7),
    afxdisp::method<&CSample::Item, VT_I4, VT_VARIANT | VTS_OPTIONAL>("Item", DISPID_VALUE),
    afxdisp::method<&CSample::Twice, VT_EMPTY, VT_BYREF | VT_R8, VT_BYREF | VT_BOOL>("Twice", 8),
    afxdisp::method<&CSample::Add, VT_I4, VT_I4, VT_I4>("Add", 9),
    afxdisp::method<&CSample::Fail, VT_EMPTY, VT_I2>("Fail", 10),
    afxdisp::method<&CSample::Echo, VT_BSTR, VT_BSTR>("Echo", 11),
};
// Naming the base map first chains the tables: an id or name not found in these rows is looked up
// in the base's.
const AFX_DISPMAP CSample::dispatchMap(&CCmdTarget::dispatchMap, dispatchEntries);

// A derived class adds a row and hides one of its base's.
class CDerived : public CSample {
public:
    // The added 1000 shows which row answered: 1007 came from here, 7 from the base getter.
    LONG GetCount2() { return 1000 + m_count; }
    DECLARE_DISPATCH_MAP()
};
// "Count" repeats the base's name and id but has no setter, which lets the test check that a put
// does not fall through to the base row. "Plus" gives an inherited function a second name under a
// new id.
const AFX_DISPMAP_ENTRY CDerived::dispatchEntries[] = {
    afxdisp::property<&CDerived::GetCount2, nullptr, VT_I4>("Count", 1),
    afxdisp::method<&CSample::Add, VT_I4, VT_I4, VT_I4>("Plus", 20),
};
const AFX_DISPMAP CDerived::dispatchMap(&CSample::dispatchMap, dispatchEntries);

// Gives each test a fresh sample, held by exactly one reference in disp. A test must release
// whatever further references it takes, or the checks in TearDown fail.
struct Dispatch : testing::Test {
    void SetUp() override
    {
        sample = new CSample;
        // FALSE adds no reference, so disp takes over the one the object was created with, and the
        // single Release in TearDown destroys the sample.
        disp = sample->GetIDispatch(FALSE);   // the creator's reference
    }
    void TearDown() override
    {
        // Must come before the two checks, since the sample and its strings are still alive until
        // this call.
        disp->Release();
        EXPECT_EQ(g_live_samples, 0);
        EXPECT_EQ(platform_live_bstrs(), bstrs_before);
    }
    CSample* sample = nullptr;
    IDispatch* disp = nullptr;
    // Taken while the fixture is being constructed, before SetUp creates the sample, so every
    // string made for the test has to be gone again at the end.
    int bstrs_before = platform_live_bstrs();
};

}  // namespace

TEST_F(Dispatch, NamesAreFoundInAnyCase)
{
    struct Case { const char16_t* name; DISPID want; HRESULT hr; };
    // A name must match as a whole: "Counts" fails although it begins with "Count", and the empty
    // name matches nothing. The character U+0100 lies outside ASCII and must make the name
    // unknown, not be folded or cut down to something that matches.
    const Case cases[] = {
        { u"Count", 1, S_OK },
        { u"COUNT", 1, S_OK },
        { u"isvisible", 3, S_OK },
        { u"iTeM", DISPID_VALUE, S_OK },
        { u"Counts", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME },
        { u"", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME },
        { u"Co\u0100nt", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME },
    };
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        // Starts at a value no row expects, so a lookup that fails without writing the id is
        // caught. Failure must store DISPID_UNKNOWN.
        DISPID id = 12345;
        EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), c.hr);
        EXPECT_EQ(id, c.want);
    }
    // Argument names are not known: the member's id comes back, the rest unknown.
    LPOLESTR two[2] = { const_cast<LPOLESTR>(u"add"), const_cast<LPOLESTR>(u"a") };
    DISPID ids[2];
    // One unknown name fails the whole call, yet the ids that were found are still filled in.
    EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, two, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 9);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    DISPID id;
    LPOLESTR name = const_cast<LPOLESTR>(u"Count");
    // The interface id argument is reserved and must be IID_NULL, even when the name itself is
    // good.
    EXPECT_EQ(disp->GetIDsOfNames(IID_IDispatch, &name, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
}

TEST_F(Dispatch, CallsConvertArgumentsOrNameTheOneThatFails)
{
    struct Case {
        const char* what;
        DISPID id;
        WORD flags;
        std::vector<Var> args;   // in call order; the test reverses them
        HRESULT hr;
        // An index into rgvarg, which holds the arguments last first. With two arguments the first
        // one is index 1 and the second is index 0.
        UINT arg_err;            // checked when hr is a conversion failure
        Var want;                // the result (VT_EMPTY: none)
    };
    // Halves round to the even neighbour: 2.5 and 3.5 become 2 and 4, which add up to 6, where
    // rounding up would give 7. VARIANT_TRUE is -1, so adding 1 gives 0. In the last row Self
    // takes no arguments, so the 5 goes on to the default member of the object it returns; Item
    // then answers VT_I2, the type of that argument.
    const Case cases[] = {
        { "get",                  1, DISPATCH_PROPERTYGET, {}, S_OK, 0, Var::I4(7) },
        { "get as method",        1, DISPATCH_METHOD, {}, S_OK, 0, Var::I4(7) },
        { "text to long",         9, DISPATCH_METHOD, { Var::Str(u"40"), Var::I2(2) }, S_OK, 0, Var::I4(42) },
        { "round half to even",   9, DISPATCH_METHOD, { Var::R8(2.5), Var::R8(3.5) }, S_OK, 0, Var::I4(6) },
        { "bool to long",         9, DISPATCH_METHOD, { Var::Bool(true), Var::I4(1) }, S_OK, 0, Var::I4(0) },
        { "overflow, 2nd arg",    9, DISPATCH_METHOD, { Var::I4(1), Var::R8(1e12) }, DISP_E_OVERFLOW, 0, {} },
        { "no number, 1st arg",   9, DISPATCH_METHOD, { Var::Str(u"abc"), Var::I4(1) }, DISP_E_TYPEMISMATCH, 1, {} },
        { "too few",              9, DISPATCH_METHOD, { Var::I4(1) }, DISP_E_BADPARAMCOUNT, 0, {} },
        { "too many",             9, DISPATCH_METHOD, { Var::I4(1), Var::I4(2), Var::I4(3) }, DISP_E_BADPARAMCOUNT, 0, {} },
        { "left out, required",   9, DISPATCH_METHOD, { Var::Missing(), Var::I4(2) }, DISP_E_PARAMNOTOPTIONAL, 1, {} },
        { "optional given",       DISPID_VALUE, DISPATCH_METHOD, { Var::Str(u"x") }, S_OK, 0, Var::I4(VT_BSTR) },
        { "optional left out",    DISPID_VALUE, DISPATCH_METHOD, {}, S_OK, 0, Var::I4(-1) },
        { "optional as missing",  DISPID_VALUE, DISPATCH_METHOD, { Var::Missing() }, S_OK, 0, Var::I4(-1) },
        { "indexed get",          6, DISPATCH_PROPERTYGET, { Var::I4(3), Var::Str(u"4") }, S_OK, 0, Var::R8(304) },
        { "bool result",          3, DISPATCH_PROPERTYGET, {}, S_OK, 0, Var::Bool(true) },
        { "text result",          2, DISPATCH_PROPERTYGET, {}, S_OK, 0, Var::Str(u"start") },
        { "BSTR in and out",      11, DISPATCH_METHOD, { Var::Str(u"echo") }, S_OK, 0, Var::Str(u"echo") },
        { "unknown member",       99, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, 0, {} },
        { "get of write-only",    5, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND, 0, {} },
        { "put of read-only",     4, DISPATCH_PROPERTYPUT, { Var::R8(2) }, DISP_E_MEMBERNOTFOUND, 0, {} },
        { "put of a method",      9, DISPATCH_PROPERTYPUT, { Var::I4(2) }, DISP_E_MEMBERNOTFOUND, 0, {} },
        { "no call kind",         1, 0, {}, DISP_E_MEMBERNOTFOUND, 0, {} },
        { "forwarded to default", 7, DISPATCH_PROPERTYGET, { Var::I2(5) }, S_OK, 0, Var::I4(VT_I2) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call call(c.args);
        EXPECT_EQ(call.invoke(disp, c.id, c.flags), c.hr);
        // The other failures blame no single argument, so their arg_err is left unchecked.
        if (c.hr == DISP_E_OVERFLOW || c.hr == DISP_E_TYPEMISMATCH || c.hr == DISP_E_PARAMNOTOPTIONAL) {
            EXPECT_EQ(call.arg_err, c.arg_err);
        }
        // Compares type as well as value, so a long 6 and a double 6 differ. Rows that fail expect
        // "EMPTY", which means a failed call must leave no result behind.
        EXPECT_EQ(describe(call.result), describe(c.want.v));
    }
}

TEST_F(Dispatch, PutsTakeTheNamedValueAndConvertIt)
{
    struct Case { const char* what; DISPID id; WORD flags; std::vector<Var> args; bool named; HRESULT hr; };
    // The rows share one sample and their order matters for the checks after the loop. Count
    // becomes 12, the indexed put makes it 1 + 2 + 3 = 6, the overflowing 70000 must leave it
    // alone, and the putref sets it to 5.
    const Case cases[] = {
        { "long from text",       1, DISPATCH_PROPERTYPUT, { Var::Str(u"12") }, true, S_OK },
        { "text from number",     2, DISPATCH_PROPERTYPUT, { Var::R8(1.5) }, true, S_OK },
        { "bool from long",       3, DISPATCH_PROPERTYPUT, { Var::I4(0) }, true, S_OK },
        { "indexed",              6, DISPATCH_PROPERTYPUT, { Var::I4(1), Var::I2(2), Var::R8(3) }, true, S_OK },
        { "short overflows",      5, DISPATCH_PROPERTYPUT, { Var::I4(70000) }, true, DISP_E_OVERFLOW },
        { "putref falls to put",  1, DISPATCH_PROPERTYPUTREF, { Var::I4(5) }, true, S_OK },
        { "no value",             1, DISPATCH_PROPERTYPUT, {}, false, DISP_E_BADPARAMCOUNT },
        { "other named argument", 1, DISPATCH_PROPERTYPUT, { Var::I4(1) }, false, DISP_E_NONAMEDARGS },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call call(c.args);
        // A put marks its new value with the name DISPID_PROPERTYPUT. The id 77 stands for some
        // other named argument, which must be refused, and a call without arguments has nothing to
        // name.
        if (c.named)
            call.name_last_as(DISPID_PROPERTYPUT);
        else if (!c.args.empty())
            call.name_last_as(77);
        EXPECT_EQ(call.invoke(disp, c.id, c.flags), c.hr);
    }
    EXPECT_EQ(sample->m_count, 5);            // the last successful put of Count
    // The double was converted to text on its way in, and below the long 0 became false.
    EXPECT_STREQ(sample->m_title, "1.5");
    EXPECT_FALSE(sample->m_visible);
}

TEST_F(Dispatch, ByReferenceParametersWriteBack)
{
    double value = 21;
    // Starts false so that the true seen afterwards can only come from the call.
    VARIANT_BOOL ok = VARIANT_FALSE;
    Call call({ Var::RefR8(&value), Var::RefBool(&ok) });
    // The variants hold the addresses of the two locals, so Twice works on them directly: 21
    // becomes 42.
    EXPECT_EQ(call.invoke(disp, 8, DISPATCH_METHOD), S_OK);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(ok, VARIANT_TRUE);

    // A by-value double, or a reference of another type, is no reference.
    Call by_value({ Var::R8(1), Var::RefBool(&ok) });
    // By-value arguments may be converted, but a reference has to match exactly, because the
    // method writes through the pointer with its own type.
    EXPECT_EQ(by_value.invoke(disp, 8, DISPATCH_METHOD), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(by_value.arg_err, 1u);
    LONG wrong = 0;
    Call wrong_type({ Var::RefR8(&value), Var::RefI4(&wrong) });
    EXPECT_EQ(wrong_type.invoke(disp, 8, DISPATCH_METHOD), DISP_E_TYPEMISMATCH);
    // The second of two arguments, so index 0. The first one was valid, yet the method must not
    // have run with it.
    EXPECT_EQ(wrong_type.arg_err, 0u);
    EXPECT_EQ(value, 42);                      // nothing ran
}

TEST_F(Dispatch, ExceptionsBecomeExcepInfoOrResults)
{
    struct Case {
        short how;
        HRESULT hr;
        WORD code;
        SCODE scode;
        const char16_t* description;   // nullptr: none
        const char16_t* source;
        DWORD help;
    };
    // Dispatch exceptions and file exceptions fill the EXCEPINFO under DISP_E_EXCEPTION; the other
    // exceptions become a plain HRESULT and leave it empty. S_FALSE counts as success, so case 5
    // has to come out as E_UNEXPECTED.
    const Case cases[] = {
        { 0, DISP_E_EXCEPTION, 10004, 0, u"Argument is invalid.", u"", 104 },
        { 1, DISP_E_EXCEPTION, 0, (SCODE)0x800A2712, u"Value is not within allowable range.", u"Sample source", 103 },
        { 2, E_OUTOFMEMORY, 0, 0, nullptr, nullptr, 0 },
        { 3, E_OUTOFMEMORY, 0, 0, nullptr, nullptr, 0 },
        { 4, E_ACCESSDENIED, 0, 0, nullptr, nullptr, 0 },
        { 5, E_UNEXPECTED, 0, 0, nullptr, nullptr, 0 },
        { 6, DISP_E_EXCEPTION, 0, E_UNEXPECTED, u"chart.vk3 was not found.", u"", 0 },
        { 7, E_UNEXPECTED, 0, 0, nullptr, nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Call call({ Var::I2(c.how) });
        // Zeroed first, because the rows that expect no information compare against zeros and null
        // strings.
        EXCEPINFO info = {};
        EXPECT_EQ(call.invoke(disp, 10, DISPATCH_METHOD, &info), c.hr);
        EXPECT_EQ(info.wCode, c.code);
        EXPECT_EQ(info.scode, c.scode);
        // An EXCEPINFO may carry its error in wCode or in scode, but not in both.
        EXPECT_TRUE(info.wCode == 0 || info.scode == 0);
        // text() turns null into an empty string, so this and the next check do not tell a missing
        // string from an empty one.
        EXPECT_EQ(text(info.bstrDescription), text(c.description));
        EXPECT_EQ(text(info.bstrSource), text(c.source));
        EXPECT_EQ(info.dwHelpContext, c.help);
        // The strings in an EXCEPINFO belong to the caller. Left alone, they would still be
        // counted as live in TearDown.
        platform_clear_excepinfo(&info);
        // Without an EXCEPINFO the code itself comes back, never success.
        Call bare({ Var::I2(c.how) });
        HRESULT hr = bare.invoke(disp, 10, DISPATCH_METHOD, nullptr);
        EXPECT_TRUE(FAILED(hr));
        if (c.code) {
            // For code 10004, which is 0x2714, the result is 0x80040200 + 0x2714 = 0x80042914.
            EXPECT_EQ(hr, (HRESULT)(0x80040200u + c.code));
        }
    }
}

TEST_F(Dispatch, DerivedRowsHideBaseRows)
{
    CDerived* d = new CDerived;
    d->EnableAutomation();
    IDispatch* dd = d->GetIDispatch(FALSE);
    Call get({});
    EXPECT_EQ(get.invoke(dd, 1, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(describe(get.result), describe(Var::I4(1007).v));
    Call put({ Var::I4(3) });
    put.name_last_as(DISPID_PROPERTYPUT);
    // The search ends at the first row with this id, even though the base row further down the
    // chain has a setter.
    EXPECT_EQ(put.invoke(dd, 1, DISPATCH_PROPERTYPUT), DISP_E_MEMBERNOTFOUND);   // the derived row is read-only
    Call plus({ Var::I4(3), Var::I4(4) });
    // The derived row reaches a function of the base class, called on the derived object.
    EXPECT_EQ(plus.invoke(dd, 20, DISPATCH_METHOD), S_OK);
    LPOLESTR name = const_cast<LPOLESTR>(u"title");
    DISPID id;
    EXPECT_EQ(dd->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);   // base rows stay visible
    EXPECT_EQ(id, 2);
    // Drops the only reference, so the derived object is gone before TearDown counts.
    dd->Release();
}

TEST_F(Dispatch, IdentityAndLifetime)
{
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    IDispatch* again = nullptr;
    ASSERT_EQ(disp->QueryInterface(IID_IUnknown, (void**)&a), S_OK);
    ASSERT_EQ(disp->QueryInterface(IID_IDispatch, (void**)&again), S_OK);
    ASSERT_EQ(again->QueryInterface(IID_IUnknown, (void**)&b), S_OK);
    // COM identity: asking for IUnknown must give the same pointer whichever interface of the
    // object is asked.
    EXPECT_EQ(a, b);
    EXPECT_EQ(again, disp);
    // Not null to begin with, so the check below proves that a refused query clears the pointer.
    IUnknown* none = (IUnknown*)1;
    EXPECT_EQ(disp->QueryInterface(IID_IClassFactory, (void**)&none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(CCmdTarget::FromIDispatch(disp), sample);
    // Each successful QueryInterface added a reference; the one in disp remains, so the sample
    // must survive these three calls.
    a->Release();
    b->Release();
    again->Release();
    EXPECT_EQ(g_live_samples, 1);

    // An object that is not ours is refused.
    ForeignDispatch foreign;
    EXPECT_EQ(CCmdTarget::FromIDispatch(&foreign), nullptr);
    EXPECT_EQ(CCmdTarget::FromIDispatch(nullptr), nullptr);

    // A member object counts on its owner: holding it keeps the owner alive.
    CSample* owner = new CSample;
    // Lives on the stack, so its own count must never delete it. The owner has to be set before
    // the reference is taken, so that the reference lands on the owner.
    CSample member;
    member.EnableAutomation();
    member.SetLifetimeOwner(owner);
    IDispatch* held = member.GetIDispatch(TRUE);
    owner->GetIDispatch(FALSE)->Release();   // the creator lets go of the owner
    // The fixture's sample, the owner and the member. The owner is now kept alive only through the
    // reference held on its member.
    EXPECT_EQ(g_live_samples, 3);
    held->Release();                         // the last reference: the owner goes
    // The sample and the member are left. The member goes at the end of this scope, before
    // TearDown expects zero.
    EXPECT_EQ(g_live_samples, 2);
}

TEST_F(Dispatch, TypeInformationDescribesTheTable)
{
    UINT count = 0;
    EXPECT_EQ(disp->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ITypeInfo* info = nullptr;
    // There is one type description, so index 0 is the only valid one.
    EXPECT_EQ(disp->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    ASSERT_EQ(disp->GetTypeInfo(0, 0, &info), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
    // Properties count once per accessor: 6 gets, 5 puts, 5 methods.
    EXPECT_EQ(attr->cFuncs, 16);
    // The attributes belong to the type info that handed them out, so they go back before it is
    // released.
    info->ReleaseTypeAttr(attr);
    LPOLESTR name = const_cast<LPOLESTR>(u"CELL");
    MEMBERID id = 0;
    EXPECT_EQ(info->GetIDsOfNames(&name, 1, &id), S_OK);
    EXPECT_EQ(id, 6);
    BSTR names[2] = {};
    UINT got = 0;
    EXPECT_EQ(info->GetNames(9, names, 2, &got), S_OK);
    // Parameter names may follow the member's name, so only the first entry is required.
    ASSERT_GE(got, 1u);
    EXPECT_EQ(text(names[0]), "Add");
    // GetNames gives the caller ownership of each string it stored, and got says how many there
    // are.
    for (UINT i = 0; i < got; i++)
        SysFreeString(names[i]);
    info->Release();
}
