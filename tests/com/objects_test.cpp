// objects_test.cpp - the reusable objects: error objects per thread, the
// IEnumVARIANT, connection points and the property bag.
#include "com/com_test_util.h"
#include "platform/com_objects.h"

#include <thread>

namespace {

// Adds nothing to ComLeakCheck; it gives the tests below their suite name.
class Objects : public ComLeakCheck {};

// The object is filled through ICreateErrorInfo and read back through IErrorInfo, two interfaces
// of one object, so a value set on one must show on the other.
TEST_F(Objects, ErrorObjectsBelongToTheirThread)
{
    ICreateErrorInfo* create = nullptr;
    ASSERT_EQ(CreateErrorInfo(&create), S_OK);
    create->SetGUID(IID_IDispatch);
    Bstr desc("Invalid index is used.");
    create->SetDescription(desc.b);
    create->SetHelpContext(101);
    IErrorInfo* info = nullptr;
    ASSERT_EQ(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
    // The reference taken by QueryInterface keeps the object alive from here. SetErrorInfo then
    // takes its own, so info can be released as well.
    create->Release();
    ASSERT_EQ(SetErrorInfo(0, info), S_OK);
    info->Release();

    // The second thread is joined before this one reads, so a slot shared between threads would
    // show up as S_OK inside the lambda.
    std::thread([] {
        // Starting from a non-null value proves that the call itself writes null when there is
        // nothing to hand out.
        IErrorInfo* none = reinterpret_cast<IErrorInfo*>(1);
        EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
        EXPECT_EQ(none, nullptr);
    }).join();

    IErrorInfo* got = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &got), S_OK);
    Bstr text;
    ASSERT_EQ(got->GetDescription(text.out()), S_OK);
    EXPECT_EQ(text.text(), "Invalid index is used.");
    DWORD context = 0;
    got->GetHelpContext(&context);
    EXPECT_EQ(context, 101u);
    GUID g;
    got->GetGUID(&g);
    EXPECT_TRUE(IsEqualGUID(g, IID_IDispatch));
    got->Release();
    EXPECT_EQ(GetErrorInfo(0, &got), S_FALSE) << "taking it clears it";
}

TEST_F(Objects, EnumeratorHandsOutCopiesAndClonesGoOnFromTheirSource)
{
    VARIANT values[3];
    for (int i = 0; i < 3; i++) {
        VariantInit(&values[i]);
        values[i].vt = VT_BSTR;
        // Each string belongs to its VARIANT until the VariantClear loop, so the enumerator must
        // copy the text and not the pointer.
        values[i].bstrVal = SysAllocString(i == 0 ? u"zero" : i == 1 ? u"one" : u"two");
    }
    IEnumVARIANT* e = nullptr;
    ASSERT_EQ(platform_create_enum_variant(values, 3, &e), S_OK);
    for (VARIANT& v : values)
        VariantClear(&v);   // the enumerator has its own copies

    VARIANT out[5];
    // 99 is a count no call here can return, so a count left unwritten is noticed.
    ULONG fetched = 99;
    ASSERT_EQ(e->Next(1, out, &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    VariantClear(&out[0]);
    // The clone starts where its source stands, after "zero", so its next elements are "one" and
    // "two".
    IEnumVARIANT* clone = nullptr;
    ASSERT_EQ(e->Clone(&clone), S_OK);
    e->Release();   // the clone outlives its source

    // Five are asked for and two are left: S_FALSE means fewer than asked, and only out[0] and
    // out[1] are filled and need clearing.
    ASSERT_EQ(clone->Next(5, out, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(std::u16string(out[0].bstrVal), u"one");
    EXPECT_EQ(std::u16string(out[1].bstrVal), u"two");
    VariantClear(&out[0]);
    VariantClear(&out[1]);
    EXPECT_EQ(clone->Next(1, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(clone->Reset(), S_OK);
    // From position 0 the first skip reaches 2. One element is left, so the second skip of 2 falls
    // short and reports S_FALSE.
    EXPECT_EQ(clone->Skip(2), S_OK);
    EXPECT_EQ(clone->Skip(2), S_FALSE);
    clone->Release();
}

// A sink that counts notices and can unadvise itself on the first one.
struct Sink : IPropertyNotifySink {
    // The count starts at 1 for the local variable itself. Release never deletes, because sinks
    // live on the stack; the tests read refs to see who still holds one.
    int refs = 1, changed = 0;
    DISPID last = 0;
    IConnectionPoint* unadvise_from = nullptr;
    DWORD cookie = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyNotifySink) ? this : nullptr;
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override
    {
        changed++;
        last = id;
        // Runs while for_each_sink is still going through the sinks, so the point must cope with
        // its list changing under the loop.
        if (unadvise_from)
            unadvise_from->Unadvise(cookie);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }
};

// A container of one point, counting its references.
struct Container : IConnectionPointContainer {
    // Starts at 1 for the stack variable; Release only counts and never deletes.
    int refs = 1;
    PlatformConnectionPoint point{ this, IID_IPropertyNotifySink };
    PlatformConnectionPoints points;
    // The members are built in declaration order before this body runs, so both point and points
    // exist when they are joined.
    Container() { points.add(&point); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override
    {
        return points.EnumConnectionPoints(out);
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** out) override
    {
        return points.FindConnectionPoint(riid, out);
    }
};

TEST_F(Objects, ConnectionPointsKeepTheirSinksByCookie)
{
    Container c;
    IConnectionPoint* cp = nullptr;
    ASSERT_EQ(c.FindConnectionPoint(IID_IPropertyNotifySink, &cp), S_OK);
    // One reference of the container's own plus one for the point. It is given back by c.Release()
    // at the end of the test.
    EXPECT_EQ(c.refs, 2) << "a point handed out holds its container";
    EXPECT_EQ(c.FindConnectionPoint(IID_IDispatch, &cp), CONNECT_E_NOCONNECTION);
    // The failed lookup was given the same variable, so cp is set again directly. This adds no
    // reference.
    cp = &c.point;

    Sink a, b;
    DWORD ca = 0, cb = 0;
    ASSERT_EQ(cp->Advise(&a, &ca), S_OK);
    ASSERT_EQ(cp->Advise(&b, &cb), S_OK);
    EXPECT_NE(ca, 0u);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(a.refs, 2);

    IEnumConnections* e = nullptr;
    ASSERT_EQ(cp->EnumConnections(&e), S_OK);
    CONNECTDATA cd[3];
    ULONG n = 0;
    // Room for three and two sinks advised, hence S_FALSE with n = 2, in the order they were
    // advised.
    EXPECT_EQ(e->Next(3, cd, &n), S_FALSE);
    ASSERT_EQ(n, 2u);
    EXPECT_EQ(cd[0].dwCookie, ca);
    EXPECT_EQ(cd[1].pUnk, static_cast<IUnknown*>(&b));
    // Next hands out each pUnk with a reference of its own, which the caller must drop or the
    // final counts of 1 would not come out.
    cd[0].pUnk->Release();
    cd[1].pUnk->Release();
    e->Release();

    // A sink that leaves during a notice does not disturb the others.
    a.unadvise_from = cp;
    a.cookie = ca;
    // Notice 7 reaches both sinks and a leaves during it, so notice 8 reaches only b. That gives a
    // one change, and b two with 8 as the last.
    c.point.for_each_sink([](IUnknown* u) { static_cast<IPropertyNotifySink*>(u)->OnChanged(7); });
    c.point.for_each_sink([](IUnknown* u) { static_cast<IPropertyNotifySink*>(u)->OnChanged(8); });
    EXPECT_EQ(a.changed, 1);
    EXPECT_EQ(b.changed, 2);
    EXPECT_EQ(b.last, 8);
    // a has already removed itself with this cookie, so a second removal finds nothing.
    EXPECT_EQ(cp->Unadvise(ca), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(cp->Unadvise(12345), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(cp->Unadvise(cb), S_OK);
    EXPECT_EQ(a.refs, 1);
    EXPECT_EQ(b.refs, 1);

    // Refuses every interface, so Advise cannot get the one the point needs. It must also reset
    // the cookie, here from 5 to 0.
    struct NotASink : Sink {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override { return (*ppv = nullptr, E_NOINTERFACE); }
    } wrong;
    DWORD cw = 5;
    EXPECT_EQ(cp->Advise(&wrong, &cw), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cw, 0u);

    IEnumConnectionPoints* points = nullptr;
    ASSERT_EQ(c.EnumConnectionPoints(&points), S_OK);
    IConnectionPoint* got = nullptr;
    // A null count is accepted when exactly one element is asked for.
    ASSERT_EQ(points->Next(1, &got, nullptr), S_OK);
    IID iid;
    got->GetConnectionInterface(&iid);
    EXPECT_TRUE(IsEqualIID(iid, IID_IPropertyNotifySink));
    got->Release();
    points->Release();
    c.Release();
    EXPECT_EQ(c.refs, 1);
}

TEST_F(Objects, PropertyBagFindsNamesWithoutCaseAndConverts)
{
    IPropertyBag* bag = nullptr;
    ASSERT_EQ(platform_create_property_bag(&bag), S_OK);
    Var v;
    v.vt = VT_I4;
    v.lVal = 7;
    ASSERT_EQ(bag->Write(u"_Version", &v), S_OK);
    Var s;
    s.vt = VT_BSTR;
    s.bstrVal = SysAllocString(u"12.5");
    ASSERT_EQ(bag->Write(u"DataPath", &s), S_OK);

    Var out;
    // The type of out is not set, so the value comes back in its stored type, VT_I4.
    ASSERT_EQ(bag->Read(u"_VERSION", &out, nullptr), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, 7);
    Var asked;
    // A type set before Read asks for a conversion: the stored string "12.5" comes back as the
    // double 12.5.
    asked.vt = VT_R8;
    ASSERT_EQ(bag->Read(u"datapath", &asked, nullptr), S_OK);
    EXPECT_EQ(asked.dblVal, 12.5);
    Var missing;
    EXPECT_EQ(bag->Read(u"ControlProperties", &missing, nullptr), E_INVALIDARG);
    v.lVal = 8;
    // A spelling that differs only in case hits the same entry, so 7 is replaced by 8 and no
    // second entry appears.
    ASSERT_EQ(bag->Write(u"_version", &v), S_OK);
    Var again;
    ASSERT_EQ(bag->Read(u"_Version", &again, nullptr), S_OK);
    EXPECT_EQ(again.lVal, 8);
    bag->Release();
}

}  // namespace
