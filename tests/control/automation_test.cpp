// automation_test.cpp - the control as the C++ host drives it: its own
// members through the dual interface and late-bound, its errors on both
// paths, its action maps, what a held object keeps alive, object safety
// and the interfaces an old script host is given.
#include "control_test_util.h"

#include "common/run_command.h"
#include "platform/framework/olecontrol.h"

#include <fstream>

namespace {

using ctltest::ControlTest;

host::Dispatch late(IUnknown* u)
{
    host::ComPtr<IDispatch> d;
    EXPECT_EQ(u->QueryInterface(IID_IDispatch, d.out_void()), S_OK);
    return host::Dispatch(d);
}

// The failure of a late-bound call, or S_OK when it succeeded.
template <class F> host::ComError failure_of(F&& call)
{
    try {
        call();
    } catch (const host::ComError& e) {
        return e;
    }
    return host::ComError(S_OK);
}

// Every own property starts at the value a reset gives it, and what one
// path puts the other reads.
TEST_F(ControlTest, OwnPropertiesRoundTripOnBothPaths)
{
    auto c = make_control();
    host::Dispatch d = late(c.get());
    struct Case {
        const char*   name;
        host::Variant initial, value;
    };
    const Case cases[] = {
        { "IsBatched", host::Variant::from_bool(false), host::Variant::from_bool(true) },
        { "IsDoubleBuffered", host::Variant::from_bool(true), host::Variant::from_bool(false) },
        { "PreviewMethod", host::Variant::from_i2(0), host::Variant::from_i2(100) },
        { "AllowUserChanges", host::Variant::from_bool(true), host::Variant::from_bool(false) },
        { "UseTrueType", host::Variant::from_bool(false), host::Variant::from_bool(true) },
        { "FontRotation", host::Variant::from_i2(2), host::Variant::from_i2(1) },
        { "PropertyPageHelpfile", host::Variant::from_utf8(""), host::Variant::from_utf8("pages.chm") },
        { "ErrorOffset", host::Variant::from_i4(10000), host::Variant::from_i4(10000) },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(ctltest::same_value(d.get(k.name), k.initial));
        d.put(k.name, k.value);
        EXPECT_TRUE(ctltest::same_value(d.get(k.name), k.value));
    }
    // Dual puts, late-bound reads.
    EXPECT_EQ(c->put_IsBatched(VARIANT_FALSE), S_OK);
    EXPECT_EQ(c->put_FontRotation(vk3dFontRotationNone), S_OK);
    BSTR file = SysAllocString(u"x.chm");
    EXPECT_EQ(c->put_PropertyPageHelpfile(file), S_OK);
    SysFreeString(file);
    EXPECT_FALSE(d.get("IsBatched").as_bool());
    EXPECT_EQ(d.get("FontRotation").as_i4(), 0);
    EXPECT_EQ(d.get("PropertyPageHelpfile").as_utf8(), "x.chm");
    // A string argument that is a number names one of the control's strings.
    EXPECT_EQ(c->put_PropertyPageHelpfile((BSTR)(ULONG_PTR)210), S_OK);
    EXPECT_EQ(d.get("PropertyPageHelpfile").as_utf8(), "3D Chart Control");
    // The object members answer the same objects on both paths.
    host::ComPtr<IBorder_Dual> border, cborder;
    EXPECT_EQ(c->get_Border(border.out()), S_OK);
    EXPECT_EQ(c->get_CBorder(cborder.out()), S_OK);
    EXPECT_EQ(border.get(), cborder.get());
    EXPECT_TRUE(ctltest::same_value(d.get("Border"), host::Variant::from_dispatch(border.get())));
    host::ComPtr<IDispatch> self;
    EXPECT_EQ(c->get_ChartDispatch(self.out()), S_OK);
    EXPECT_TRUE(ctltest::same_value(host::Variant::from_dispatch(self.get()), host::Variant::from_unknown(c.get())));
}

TEST_F(ControlTest, ChartEditorElementsAreBitsZeroTo447)
{
    auto c = make_control();
    struct Step {
        short element;
        bool  show;
        VARIANT_BOOL was, visible_after;
    };
    const Step steps[] = {
        { 5, false, VARIANT_TRUE, VARIANT_FALSE },
        { 5, false, VARIANT_FALSE, VARIANT_FALSE },
        { 5, true, VARIANT_FALSE, VARIANT_TRUE },
        { 447, false, VARIANT_TRUE, VARIANT_FALSE },
        { 448, false, VARIANT_FALSE, VARIANT_FALSE },
        { -1, false, VARIANT_FALSE, VARIANT_FALSE },
        { -16, true, VARIANT_FALSE, VARIANT_FALSE },
        { -32768, true, VARIANT_FALSE, VARIANT_FALSE },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.element);
        VARIANT_BOOL was = 1, visible = 1;
        EXPECT_EQ(c->ShowChartEditorElement(s.element, s.show ? VARIANT_TRUE : VARIANT_FALSE, &was), S_OK);
        EXPECT_EQ(was, s.was);
        EXPECT_EQ(c->IsChartEditorElementVisible(s.element, &visible), S_OK);
        EXPECT_EQ(visible, s.visible_after);
    }
    // Elements out of range touched no bit.
    for (short e : { 0, 15, 16, 446 }) {
        VARIANT_BOOL visible = 0;
        c->IsChartEditorElementVisible(e, &visible);
        EXPECT_EQ(visible, VARIANT_TRUE) << e;
    }
}

// An error raised by the control: its code (base 10000), description,
// help context (the string id) and source, on each path; the dual path
// sets an error object and answers ISupportErrorInfo for its interface.
TEST_F(ControlTest, ErrorsReachBothPathsWithTheirDetails)
{
    auto c = make_control();
    host::Dispatch d = late(c.get());
    struct Case {
        const char* name;
        short       value;
    };
    for (const Case& k : { Case{ "PreviewMethod", 50 }, Case{ "FontRotation", 3 }, Case{ "FontRotation", -1 } }) {
        SCOPED_TRACE(k.name);
        host::ComError e = failure_of([&] { d.put(k.name, host::Variant::from_i2(k.value)); });
        EXPECT_EQ(e.hresult, (HRESULT)0x800A2713);
        EXPECT_EQ(e.description, "Enumerated value not within range.");
        EXPECT_EQ(e.help_context, 110u);
        EXPECT_EQ(e.source, "Quendravolix Chart 8.0 3D");
    }
    EXPECT_EQ(c->put_PreviewMethod(50), (HRESULT)0x800A2713);
    ctltest::ErrorObject info = ctltest::take_error_object();
    EXPECT_TRUE(info.present);
    EXPECT_TRUE(IsEqualGUID(info.guid, IID_IVirez3U_Dual));
    EXPECT_EQ(info.description, "Enumerated value not within range.");
    EXPECT_EQ(info.help_context, 110u);
    EXPECT_EQ(info.source, "Quendravolix Chart 8.0 3D");
    short method = -1;
    EXPECT_EQ(c->get_PreviewMethod(&method), S_OK);
    EXPECT_EQ(method, 0);

    host::ComPtr<ISupportErrorInfo> support = c.query<ISupportErrorInfo>(IID_ISupportErrorInfo);
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVirez3U_Dual), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    host::ComPtr<IActionMapCollection_Dual> maps;
    ASSERT_EQ(c->get_ActionMaps(maps.out()), S_OK);
    support = maps.query<ISupportErrorInfo>(IID_ISupportErrorInfo);
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IActionMapCollection_Dual), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVirez3U_Dual), S_FALSE);
}

// The error base is the module's: any control's ErrorOffset changes the
// codes every object reports; the 16-bit number wraps, and an error never
// turns into success.
TEST_F(ControlTest, ErrorOffsetOfAnyControlSetsTheModulesBase)
{
    auto first = make_control();
    auto second = make_control();
    host::ComPtr<IActionMapCollection_Dual> maps;
    ASSERT_EQ(first->get_ActionMaps(maps.out()), S_OK);
    host::ComPtr<IActionMap_Dual> map;
    ASSERT_EQ(maps->get_Item(513, 9, 0, map.out()), S_OK);
    ASSERT_EQ(maps->RemoveAll(), S_OK);   // `map` is detached now: errors without a control
    struct Case {
        LONG    offset;
        HRESULT with_control;      // PreviewMethod 50 on the first control (vkErrorInvalidEnum)
        HRESULT without_control;   // the detached map's put (vkErrorNotConnected)
    };
    const Case cases[] = {
        { 10000, (HRESULT)0x800A2713, (HRESULT)0x8004291C },
        { 0, (HRESULT)0x800A0003, (HRESULT)0x8004020C },
        { 65524, (HRESULT)0x800AFFF7, (HRESULT)0x80040200 },   // 65536: the 16 bits wrap to 0
        { 65533, (HRESULT)0x800A0000, (HRESULT)0x80040209 },
        { -3, (HRESULT)0x800A0000, (HRESULT)0x80040209 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        EXPECT_EQ(second->put_ErrorOffset(k.offset), S_OK);
        EXPECT_EQ(first->put_PreviewMethod(50), k.with_control);
        EXPECT_EQ(map->put_Action(7), k.without_control);
        EXPECT_EQ(ctltest::take_error_object().help_context, 193u);
        LONG own = 0;
        first->get_ErrorOffset(&own);
        EXPECT_EQ(own, 10000);   // only the putting control keeps the value
    }
    EXPECT_EQ(second->put_ErrorOffset(10000), S_OK);
}

// What a host keeps: an embedded member keeps its control (and graph)
// alive; an action map made on its own is let go by the control and
// answers what it keeps, and raises vkErrorNotConnected for the rest.
TEST_F(ControlTest, HeldObjectsOutliveTheirControlSafely)
{
    host::ComPtr<IActionMapCollection_Dual> maps;
    host::ComPtr<ITitle_Dual> header;
    host::ComPtr<IActionMap_Dual> kept, zoom;
    {
        auto c = make_control();
        ASSERT_EQ(c->get_ActionMaps(maps.out()), S_OK);
        ASSERT_EQ(c->get_Header(header.out()), S_OK);
        ASSERT_EQ(maps->get_Item(513, 9, 0, kept.out()), S_OK);
    }
    // The control is released but kept by its members.
    LONG count = 0;
    EXPECT_EQ(maps->get_Count(&count), S_OK);
    EXPECT_EQ(count, 28);
    host::ComPtr<IDispatch> parent;
    EXPECT_EQ(kept->get_Parent(parent.out()), S_OK);
    EXPECT_TRUE(ctltest::same_value(host::Variant::from_dispatch(parent.get()),
                                    host::Variant::from_unknown(maps.get())));
    EXPECT_EQ(late(header.get()).ptr() != nullptr, true);
    // RemoveAll detaches every map it let go.
    EXPECT_EQ(maps->RemoveAll(), S_OK);
    short message = 0;
    EXPECT_EQ(kept->get_Message(&message), S_OK);
    EXPECT_EQ(message, 513);
    EXPECT_EQ(kept->put_Action(8), (HRESULT)0x8004291C);
    EXPECT_EQ(kept->get_Parent(parent.out()), (HRESULT)0x8004291C);
    ctltest::take_error_object();
    // After Reset a new map comes from the engine; the control's end detaches it.
    EXPECT_EQ(maps->Reset(), S_OK);
    ASSERT_EQ(maps->get_Item(513, 9, 0, zoom.out()), S_OK);
    maps.reset();
    header.reset();
    short action = 0;
    EXPECT_EQ(zoom->get_Action(&action), S_OK);
    EXPECT_EQ(action, 7);
    EXPECT_EQ(zoom->put_Action(9), (HRESULT)0x8004291C);
    ctltest::take_error_object();
}

TEST_F(ControlTest, ObjectSafetyHoldsWhatWasAskedOrFails)
{
    struct Step {
        DWORD   mask, enabled;
        HRESULT hr;
        DWORD   now;   // enabled options afterwards
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    const Sequence sequences[] = {
        { "both at once", { { 3, 3, S_OK, 3 } } },
        { "one by one", { { 1, 1, S_OK, 1 }, { 2, 2, S_OK, 3 } } },
        { "asked off while off", { { 3, 1, S_OK, 1 }, { 2, 0, S_OK, 1 } } },
        { "never cleared", { { 1, 1, S_OK, 1 }, { 1, 0, E_FAIL, 1 } } },
        { "nothing or unknown", { { 0, 0, E_FAIL, 0 }, { 4, 4, E_FAIL, 0 }, { 7, 7, E_FAIL, 0 } } },
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        auto c = make_control();
        host::ComPtr<IObjectSafety> safety = c.query<IObjectSafety>(IID_IObjectSafety);
        ASSERT_TRUE(safety);
        for (const Step& st : s.steps) {
            EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, st.mask, st.enabled), st.hr);
            DWORD supported = 0, enabled = 0;
            EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
            EXPECT_EQ(supported, 3u);
            EXPECT_EQ(enabled, st.now);
        }
    }
}

// A program module named like the old script host, with its version,
// gets the framework's interfaces only.
TEST_F(ControlTest, OldScriptHostGetsNoDualOrSafetyInterface)
{
    struct Case {
        const char* file;      // the program's module file
        const char* version;   // its ProductVersion
        bool        old;
    };
    const Case cases[] = {
        { "VB32.EXE", "04.00.2924", true },
        { "myvb32.exe", "04.00", true },
        { "vb32.exe", "05.00.3714", false },
        { "vb32.exe.bak", "04.00.2924", false },
        { "host.exe", "04.00.2924", false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        std::string description = test_temp_path(std::string(k.file) + ".txt");
        std::ofstream(description) << "[version]\nFileVersion 4.0.0.0\nProductVersion 4.0.0.0\n"
                                   << "[stringfileinfo 040904E4]\nProductVersion \"" << k.version << "\"\n";
        std::string module = test_temp_path(k.file);
        std::string out;
        ASSERT_EQ(run_command(std::string(QEL3D_MKMODULE_PROGRAM) + " '" + description + "' '" + module + "'", &out),
                  0) << out;
        platform_set_program_module_file(module.c_str());
        host::ComPtr<IUnknown> c;
        ASSERT_EQ(CoCreateInstance(CLSID_Virez3U, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, c.out_void()), S_OK);
        platform_set_program_module_file(nullptr);
        for (const IID* iid : { &IID_IVirez3U_Dual, &IID_IObjectSafety, &IID_ISupportErrorInfo }) {
            host::ComPtr<IUnknown> i;
            EXPECT_EQ(c->QueryInterface(*iid, i.out_void()), k.old ? E_NOINTERFACE : S_OK);
        }
        // Late binding works either way.
        EXPECT_EQ(late(c.get()).get("ErrorOffset").as_i4(), 10000);
    }
}

}  // namespace

namespace {

using ctltest::ControlTest;

// The collections' enumerator: a snapshot of the items in list order;
// Next answers what is left, a clone goes on from where its source stood
// and outlives it.
TEST_F(ControlTest, EnumeratorStepsThroughTheMapsInOrder)
{
    auto c = make_control();
    host::ComPtr<IActionMapCollection_Dual> maps;
    ASSERT_EQ(c->get_ActionMaps(maps.out()), S_OK);
    host::ComPtr<IUnknown> unk;
    ASSERT_EQ(maps->get__NewEnum(unk.out()), S_OK);
    host::ComPtr<IEnumVARIANT> e = unk.query<IEnumVARIANT>(IID_IEnumVARIANT);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Skip(25), S_OK);
    host::ComPtr<IEnumVARIANT> clone;
    ASSERT_EQ(e->Clone(clone.out()), S_OK);
    VARIANT got[5];
    ULONG fetched = 99;
    EXPECT_EQ(e->Next(5, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 3u);
    for (ULONG i = 0; i < fetched; i++) {
        EXPECT_EQ(got[i].vt, VT_DISPATCH);
        VariantClear(&got[i]);
    }
    EXPECT_EQ(e->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    e.reset();
    unk.reset();
    // The clone stood at 25: the first binding the engine made, (519, 16, 0).
    ASSERT_EQ(clone->Skip(2), S_OK);
    ASSERT_EQ(clone->Next(1, got, &fetched), S_OK);
    host::Dispatch last(host::ComPtr<IDispatch>::share(got[0].pdispVal));
    VariantClear(&got[0]);
    EXPECT_EQ(last.get("Message").as_i4(), 519);
    EXPECT_EQ(last.get("Modifier").as_i4(), 16);
    EXPECT_EQ(clone->Skip(1), S_FALSE);
    EXPECT_EQ(clone->Reset(), S_OK);
    EXPECT_EQ(clone->Skip(28), S_OK);
}

// The framework's 100 x 50 pixels are raised to 200 x 200 at construction.
TEST_F(ControlTest, InitialExtentIsAtLeast200Pixels)
{
    auto c = make_control();
    host::ComPtr<IOleObject> o = c.query<IOleObject>(IID_IOleObject);
    ASSERT_TRUE(o);
    SIZEL size = {};
    ASSERT_EQ(o->GetExtent(DVASPECT_CONTENT, &size), S_OK);
    EXPECT_EQ(size.cx, AfxHimetricFromPixels(200));
    EXPECT_EQ(size.cy, AfxHimetricFromPixels(200));
}

}  // namespace

namespace {

using ctltest::ControlTest;

std::string name_of(ITypeInfo* t, MEMBERID id)
{
    BSTR name = nullptr;
    t->GetDocumentation(id, &name, nullptr, nullptr, nullptr);
    std::string s = host::utf8(name);
    SysFreeString(name);
    return s;
}

// What a host reads of the control's class: its default interface, its
// event interface and their members, from the type library the module
// registers.
TEST_F(ControlTest, ClassInformationComesFromTheTypeLibrary)
{
    auto c = make_control();
    host::ComPtr<IProvideClassInfo> provide = c.query<IProvideClassInfo>(IID_IProvideClassInfo);
    ASSERT_TRUE(provide);
    host::ComPtr<ITypeInfo> cls;
    ASSERT_EQ(provide->GetClassInfo(cls.out()), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(cls->GetTypeAttr(&attr), S_OK);
    EXPECT_TRUE(IsEqualGUID(attr->guid, CLSID_Virez3U));
    WORD impls = attr->cImplTypes;
    cls->ReleaseTypeAttr(attr);
    struct Impl {
        IID  iid;
        INT  flags;
        const char* member;   // one member it must list
        MEMBERID id;
    };
    const Impl want[] = {
        { IID_IVirez3U_Dual, IMPLTYPEFLAG_FDEFAULT, "ShowChartEditorElement", 22 },
        { IID__DVirez3U, 0, "Font", DISPID_FONT },
        { IID__DVirez3UEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, "ViewportModify", 4 },
    };
    ASSERT_EQ(impls, std::size(want));
    for (UINT i = 0; i < impls; i++) {
        SCOPED_TRACE(want[i].member);
        INT flags = -1;
        HREFTYPE ref = 0;
        host::ComPtr<ITypeInfo> iface;
        EXPECT_EQ(cls->GetImplTypeFlags(i, &flags), S_OK);
        EXPECT_EQ(flags, want[i].flags);
        ASSERT_EQ(cls->GetRefTypeOfImplType(i, &ref), S_OK);
        ASSERT_EQ(cls->GetRefTypeInfo(ref, iface.out()), S_OK);
        ASSERT_EQ(iface->GetTypeAttr(&attr), S_OK);
        EXPECT_TRUE(IsEqualGUID(attr->guid, want[i].iid));
        iface->ReleaseTypeAttr(attr);
        EXPECT_EQ(name_of(iface.get(), want[i].id), want[i].member);
    }
}

}  // namespace
