// members_test.cpp - the description machinery every class of the object
// model stands on: one class described by a table, served through its
// dual interface and IDispatch, checked, detached, exchanged, tested for
// defaults and written as code by the same rows.
#include "control_test_util.h"

#include "automation/members.h"
#include "automation/qel_cmdtarget.h"
#include "ctrl.h"
#include "model/axis.h"
#include "model/bar.h"
#include "model/chart_group.h"
#include "model/derived_double.h"
#include "model/line_style.h"
#include "model/mapping_results.h"
#include "platform/framework/propexchange.h"

#include <cmath>

// {==== a class of the test's own
struct ITestPart_Dual;
// The same id is used to query the part for its dual interface and is expected as the guid of the
// error object that a refused put leaves behind.
constexpr IID IID_ITestPart_Dual = { 0x5E1F7A10, 0x0C2B, 0x4D33, { 0x9A, 0x10, 0x22, 0x61, 0x7C, 0x04, 0xB1, 0x3E } };
template <> constexpr const IID& qel_iid_of<ITestPart_Dual>() { return IID_ITestPart_Dual; }

// Each entry gives kind, name, dispid and type. A GET member has no put. _Orientation takes dispid
// 0, which is DISPID_VALUE, so it is the default member of the object. Unbuilt is declared here
// but has no row in kRows, and its getter is expected to answer E_NOTIMPL.
#define QEL3D_MEMBERS_ITestPart_Dual(M)          \
    M(PROP, Flag, 1, Bool)                       \
    M(PROP, Orientation, 2, I2)                  \
    M(PROP, Scale, 3, R8)                        \
    M(PROP, Title, 4, Bstr)                      \
    M(PROP, Tint, 5, Color)                      \
    M(PROP, Count, 6, I4)                        \
    M(GET, Child, 7, Object<ITitle_Dual>)        \
    M(PROP, _Orientation, 0, I2)                 \
    M(GET, Unbuilt, 8, I4)                       \
    M(PROP, Contours, 9, Bool)                   \
    M(PROP, Zones, 10, Bool)
QEL3D_DECLARE_INTERFACE_DUAL(ITestPart_Dual, ITestPart_Dual)
QEL_DEFINE_INTERFACE_SIG(ITestPart_Dual, ITestPart_Dual, DUAL)
QEL_DUAL_GLUE(XTestPart_Dual, ITestPart_Dual)
QEL_MEMBER_IDS(ITestPart_Dual)

class CTestPart : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XTestPart_Dual)

public:
    CTestPart() { Embed(m_child); }
    // The base is set up first, with -1 as its fifth value, and then the child with the part as
    // its parent. The child gets the part's own object id, so a part made with id 3 has a child
    // with id 3.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
    {
        CQelCmdTarget::Init(control, parent, graph, object_id, -1);
        m_child.Init(control, this, graph, object_id);
    }
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:
    // It lives in the object and not in the engine, so get_Count and put_Count still work after
    // Detach, and GetResourceId has no id to give for it.
    LONG   m_count = 0;   // a value of its own
    CTitle m_child;
};

namespace {

using M = ITestPart_Dual_Members;
// A row names where its member's value lives: .res for an engine resource, .access for a field or
// child of the object, .alias for another row. Flag picks its resource by object id, so 2 gives
// the header's, 3 the footer's and 4 none. Contours and Zones share one resource and own bits 1
// and 2 of it.
constexpr QelRow kRows[] = {
    { .member = M::Flag,
      .res = qel_res({ { 2, kQelAny, HEADER_IMAGE_MINIMUM_SIZE }, { 3, kQelAny, FOOTER_IMAGE_MINIMUM_SIZE } }),
      .px = { "Flag", false },
      .code = { QelWrite::kDifferent } },
    { .member = M::Orientation,
      .res = qel_res(LEGEND_ORIENTATION),
      .check = qel_enum_check(QelEnum::OrientationConstants),
      .px = { "Orientation", 1 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::OrientationConstants } },
    { .member = M::Scale,
      .res = qel_res(VIEW_SCALE),
      .check = qel_range(1.0 / 30, 30.0),
      .px = { "Scale", 1.0 },
      .code = { QelWrite::kDifferent, "ScaleFactor", 1.0 } },
    { .member = M::Title, .res = qel_res(XAXIS_TITLE), .px = { "Title", "" }, .code = { QelWrite::kDifferent } },
    { .member = M::Tint,
      .res = qel_res(DATA_AREA_BACKGROUND_COLOR),
      .px = { "Tint", -1 },
      .code = { QelWrite::kDifferent } },
    { .member = M::Count,
      .access = qel_field<&CTestPart::m_count>(),
      .px = { "Count", 0, { 5, 0, 0 } },
      .code = { QelWrite::kAlways } },
    { .member = M::Child, .access = qel_child<&CTestPart::m_child>() },
    { .member = M::_Orientation, .alias = M::Orientation },
    { .member = M::Contours, .res = qel_res(PROJECT_ZMIN), .mask = 1 },
    { .member = M::Zones, .res = qel_res(PROJECT_ZMIN), .mask = 2 },
};
// The archive holds no names, so this order is the layout of the saved bytes, and loading must
// follow the same order. The alias and the two mask rows are not listed and so are not saved.
// Count comes after the child's slice.
constexpr QelStep kExchange[] = { M::Flag, M::Orientation, M::Scale, M::Title, M::Tint, M::Child, M::Count };
// Count is left out here although it is saved and written as code.
constexpr QelStep kDefaults[] = { M::Flag, M::Orientation, M::Scale, M::Title, M::Tint, M::Child };
// Scale comes before Orientation, the reverse of kExchange, so the lines recorded in the test show
// which of the two lists was followed.
constexpr QelStep kCode[] = { M::Scale, M::Orientation, M::Flag, M::Title, M::Tint, M::Count, M::Child };

}  // namespace

const QelClass CTestPart::description = {
    .iface = &qel_sig_ITestPart_Dual,
    .type_name = "TestPart",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefaults,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
// }====

namespace {

// A control and a part of it (object id 2 unless given), made in this
// process; released in order at the end.
class PartTest : public ::testing::Test {
protected:
    // The control comes before the part because the part's Init takes the control and its graph.
    // The error base of 10000 shows up in the codes the tests expect: 0x2713, the low word of
    // 0x800A2713, is 10003.
    void SetUp() override
    {
        ctltest::use_control_resources();
        qel_set_error_base(10000);
        control_ = new CQel3dCtrl;
        part_ = make_part(2);
    }
    // Parts go before the control they point to, each detached and then released. A test may have
    // detached its part already, so Detach can run twice on one object. Clearing the thread's
    // error object keeps an error raised here from being seen by a later test.
    void TearDown() override
    {
        for (CTestPart* p : parts_) {
            p->Detach();
            p->InternalRelease();
        }
        control_->InternalRelease();
        SetErrorInfo(0, nullptr);
    }
    // The part is recorded in parts_, which TearDown releases, so a test must not release what it
    // gets from here.
    CTestPart* make_part(int object_id)
    {
        auto* p = new CTestPart;
        p->Init(control_, control_, control_->GetGraph(), object_id);
        parts_.push_back(p);
        return p;
    }
    // A failed query is reported but does not stop the test, and the returned pointer is then
    // empty.
    host::ComPtr<ITestPart_Dual> dual(CTestPart* p)
    {
        host::ComPtr<ITestPart_Dual> d;
        EXPECT_EQ(p->ExternalQueryInterface(&IID_ITestPart_Dual, d.out_void()), S_OK);
        return d;
    }
    // GetIDispatch(TRUE) adds a reference, which adopt takes over. Sharing the pointer instead
    // would add a second one and leak the part.
    host::Dispatch late(CTestPart* p) { return host::Dispatch(host::ComPtr<IDispatch>::adopt(p->GetIDispatch(TRUE))); }
    // The list of ids and addresses ends with 0. This reads int resources only; Scale is a double
    // and is read by its own call.
    int engine_int(int id)
    {
        int v = 0;
        Qel3dGetValues(control_->GetGraph(), id, &v, 0);
        return v;
    }

    CQel3dCtrl*             control_ = nullptr;
    // This part is in parts_ as well, and it is released through that list.
    CTestPart*              part_ = nullptr;
    std::vector<CTestPart*> parts_;
};

// Each backend (resource by object id, enumerated, double, text, colour,
// field, alias) puts and gets on both paths, and the engine holds what
// the row says.
TEST_F(PartTest, EachRowServesTheDualInterfaceAndIDispatch)
{
    CTestPart* footer = make_part(3);
    struct Case {
        CTestPart*   part;
        const char*  name;
        host::Variant value;
        int          resource;   // the engine value read back as int; 0: none
        LONG         engine;
    };
    // Order matters, since the cases build on each other. Orientation puts 2 and its alias then
    // puts 1 into the same resource, which shows that both names reach one value. Tint ends at -1,
    // and Scale, Title and Count keep the values that are read again after the loop.
    const Case cases[] = {
        { part_, "Flag", host::Variant::from_bool(true), HEADER_IMAGE_MINIMUM_SIZE, 1 },
        { footer, "Flag", host::Variant::from_bool(true), FOOTER_IMAGE_MINIMUM_SIZE, 1 },
        { part_, "Orientation", host::Variant::from_i2(2), LEGEND_ORIENTATION, 2 },
        { part_, "_Orientation", host::Variant::from_i2(1), LEGEND_ORIENTATION, 1 },
        { part_, "Scale", host::Variant::from_r8(2.5), 0, 0 },
        { part_, "Title", host::Variant::from_utf8("X values"), 0, 0 },
        { part_, "Tint", host::Variant::from_i4(0x123456), DATA_AREA_BACKGROUND_COLOR, 0x123456 },
        { part_, "Tint", host::Variant::from_i4(-1), DATA_AREA_BACKGROUND_COLOR, -1 },
        { part_, "Count", host::Variant::from_i4(7), 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Dispatch d = late(c.part);
        d.put(c.name, c.value);
        EXPECT_TRUE(ctltest::same_value(d.get(c.name), c.value));
        if (c.resource) {
            EXPECT_EQ(engine_int(c.resource), c.engine);
        }
    }
    // The engine holds Scale as a double, so the loop skipped its engine value (resource 0) and it
    // is read here with a variable of the right type.
    double scale = 0;
    Qel3dGetValues(control_->GetGraph(), (int)VIEW_SCALE, &scale, 0);
    EXPECT_EQ(scale, 2.5);
    EXPECT_EQ(part_->m_count, 7);

    // The dual interface reads and writes the same rows.
    auto p = dual(part_);
    // It starts as 0, so VARIANT_TRUE can only come from the getter, which reads the value put
    // through IDispatch above.
    VARIANT_BOOL flag = 0;
    EXPECT_EQ(p->get_Flag(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    // Written through the dual interface and read back through IDispatch, the other way round from
    // Flag.
    EXPECT_EQ(p->put_Scale(4.0), S_OK);
    EXPECT_EQ(late(part_).get("Scale").as_r8(), 4.0);
    BSTR title = nullptr;
    EXPECT_EQ(p->get_Title(&title), S_OK);
    EXPECT_EQ(host::utf8(title), "X values");
    SysFreeString(title);
    OLE_COLOR tint = 0;
    EXPECT_EQ(p->put_Tint(0x80000005), S_OK);   // a system colour is stored translated
    EXPECT_EQ(p->get_Tint(&tint), S_OK);
    // The high bit of 0x80000005 marks a system colour and the low byte is its index, 5, so the
    // getter returns the RGB value that GetSysColor gives for that index.
    EXPECT_EQ(tint, (OLE_COLOR)GetSysColor(5));
    host::ComPtr<ITitle_Dual> child;
    EXPECT_EQ(p->get_Child(child.out()), S_OK);
    // Comparing the pointers shows that the getter hands out the embedded child itself and not a
    // copy. GetInterface adds no reference, so only the pointer held by child has to be released.
    EXPECT_EQ(child.get(), part_->m_child.GetInterface(&IID_ITitle_Dual));
    LONG n = 0;
    EXPECT_EQ(p->get_Unbuilt(&n), E_NOTIMPL);
    EXPECT_EQ(p->get_Flag(nullptr), E_POINTER);
}

// A refused value raises before anything changes, with the control's
// codes on both paths; a detached object raises vkErrorNotConnected
// without a control but still answers the values it keeps itself.
TEST_F(PartTest, ChecksAndDetachingRaiseWithTheirCodes)
{
    struct Case {
        const char*   name;
        host::Variant value;
        HRESULT       hr;
        UINT          help;
    };
    // The values lie just outside the limits. 1/30 is 0.03333..., so 0.0333 is too small, and
    // 30.0001 is too large. Tint has no .check in its row and is still refused. In the low words,
    // 0x2712 is 10002, 0x2713 is 10003 and 0x2714 is 10004, all counted from the base of 10000.
    const Case cases[] = {
        { "Orientation", host::Variant::from_i2(3), (HRESULT)0x800A2713, 110 },
        { "Orientation", host::Variant::from_i2(-1), (HRESULT)0x800A2713, 110 },
        { "Scale", host::Variant::from_r8(30.0001), (HRESULT)0x800A2712, 103 },
        { "Scale", host::Variant::from_r8(0.0333), (HRESULT)0x800A2712, 103 },
        // An engine resource takes no NaN (the engine would drop it unseen).
        { "Scale", host::Variant::from_r8(std::nan("")), (HRESULT)0x800A2714, 104 },
        { "Tint", host::Variant::from_i4(0x05000000), (HRESULT)0x800A2714, 104 },
    };
    host::Dispatch d = late(part_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, so the comparison after the refused put shows that the old
        // value is still there.
        host::Variant before = d.get(c.name);
        try {
            d.put(c.name, c.value);
            ADD_FAILURE() << "accepted";
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, c.hr);
            EXPECT_EQ(e.help_context, c.help);
            EXPECT_EQ(e.source, "");   // the process has no application name of the control's here
        }
        EXPECT_TRUE(ctltest::same_value(d.get(c.name), before));
    }
    // Both limits are accepted.
    d.put("Scale", host::Variant::from_r8(30.0));
    // This is the same expression as the row's lower limit, so both are the identical double and
    // no rounding can push the value below the limit.
    d.put("Scale", host::Variant::from_r8(1.0 / 30));

    auto p = dual(part_);
    // The dual path does not throw. It returns the code as an HRESULT and leaves the details in
    // the thread's error object, which is taken before another call can replace it.
    EXPECT_EQ(p->put_Orientation(5), (HRESULT)0x800A2713);
    ctltest::ErrorObject e = ctltest::take_error_object();
    EXPECT_TRUE(e.present);
    EXPECT_EQ(e.description, "Enumerated value not within range.");
    EXPECT_EQ(e.help_context, 110u);
    EXPECT_TRUE(IsEqualGUID(e.guid, IID_ITestPart_Dual));

    // Flag is kept by the engine and needs the control, so its getter now fails. Count is the
    // part's own field and can still be put and read. The low word 0x291C is 10524, again counted
    // from the base of 10000.
    part_->Detach();
    VARIANT_BOOL flag = 0;
    EXPECT_EQ(p->get_Flag(&flag), (HRESULT)0x8004291C);
    EXPECT_EQ(ctltest::take_error_object().description, "The object has been disconnected from its parent.");
    EXPECT_EQ(p->put_Count(3), S_OK);
    LONG count = 0;
    EXPECT_EQ(p->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
}

// Flag's row lists ids 2 and 3 only, so object 4 has no resource for it. Scale's row names no
// object id, so object 4 gets VIEW_SCALE like the others. Count is a field and has no resource on
// any part.
TEST_F(PartTest, ResourceIdsFollowTheObjectId)
{
    CTestPart* footer = make_part(3);
    CTestPart* legend = make_part(4);
    struct Case {
        CTestPart* part;
        int        member;
        WORD       resource;   // 0xFFFF: none, which raises when asked to
    };
    const Case cases[] = {
        { part_, M::Flag, HEADER_IMAGE_MINIMUM_SIZE },
        { footer, M::Flag, FOOTER_IMAGE_MINIMUM_SIZE },
        { legend, M::Flag, 0xFFFF },
        { legend, M::Scale, VIEW_SCALE },
        { part_, M::Count, 0xFFFF },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The last argument chooses what a missing resource does: false returns 0xFFFF, true
        // throws.
        EXPECT_EQ(c.part->GetResourceId(c.member, c.part->GetObjectId(), c.part->GetIndex(), false), c.resource);
        if (c.resource == 0xFFFF) {
            EXPECT_THROW(c.part->GetResourceId(c.member, c.part->GetObjectId(), c.part->GetIndex(), true),
                         COleDispatchException);
        }
    }
    // An object id without a resource fails the get itself.
    try {
        // The low word 0x2715 is 10005, a different code from those for a refused value.
        late(legend).get("Flag");
        ADD_FAILURE() << "read";
    } catch (const host::ComError& e) {
        EXPECT_EQ(e.hresult, (HRESULT)0x800A2715);
        EXPECT_EQ(e.description, "Property does not exist.");
    }
}

// What code generation is told, as a list of "name=value" and "child name".
struct RecordingSink : QelCodeSink {
    std::vector<std::string> lines;
    // Values equal to the rule's default are dropped for kDifferent and kEnum, while kAlways falls
    // through and is recorded. An enumerated value is written by its constant's name and read from
    // iVal, so it must arrive as a short. Other values are turned into text on a copy, because
    // value belongs to the caller.
    void Put(const char* name, const VARIANT& value, const QelCode& rule) override
    {
        if (rule.how == QelWrite::kDifferent && rule.def.equals(value))
            return;
        if (rule.how == QelWrite::kEnum) {
            if (rule.def.equals(value))
                return;
            lines.push_back(std::string(name) + "=" + qel_enum_constant_name(rule.enumeration, value.iVal));
            return;
        }
        host::Variant v;
        VariantCopy(&v, &value);
        v.change_type(VT_BSTR);
        lines.push_back(std::string(name) + "=" + v.as_utf8());
    }
    // A child at its defaults leaves no line, which is why the lists expected below have none for
    // Child.
    void Child(const char* name, CQelCmdTarget* child) override
    {
        if (!child->IsDefault())
            lines.push_back(std::string("child ") + name);
    }
    void Item(const char* name, const VARIANT*, UINT count, CQelCmdTarget* item) override
    {
        if (!item->IsDefault())
            lines.push_back(std::string("item ") + name + "/" + std::to_string(count));
    }
    // Unlike Child and Item, calls and indexed puts are recorded without any test for defaults.
    void Call(const char* name, const VARIANT*, UINT count, CQelCmdTarget*) override
    {
        lines.push_back(std::string("call ") + name + "/" + std::to_string(count));
    }
    void PutIndexed(const char* name, const VARIANT*, UINT count) override
    {
        lines.push_back(std::string("put ") + name + "/" + std::to_string(count));
    }
};

TEST_F(PartTest, DefaultsExchangeAndCodeFollowTheOrderLists)
{
    EXPECT_TRUE(part_->IsDefault());
    RecordingSink fresh;
    part_->WriteCode(fresh);
    // A new part is at its defaults, yet Count is written because its rule is kAlways.
    EXPECT_EQ(fresh.lines, std::vector<std::string>{ "Count=0" });

    host::Dispatch d = late(part_);
    d.put("Scale", host::Variant::from_r8(2.0));
    d.put("Orientation", host::Variant::from_i2(2));
    d.put("Title", host::Variant::from_utf8("Z"));
    d.put("Count", host::Variant::from_i4(4));
    EXPECT_FALSE(part_->IsDefault());
    RecordingSink changed;
    part_->WriteCode(changed);
    // The lines follow kCode and not the order of the puts, and Scale appears under the name its
    // code rule gives, ScaleFactor. Flag and Tint are at their defaults and are dropped.
    EXPECT_EQ(changed.lines, (std::vector<std::string>{ "ScaleFactor=2", "Orientation=vk3dOrientHorizontal",
                                                        "Title=Z", "Count=4" }));

    // Saved in the exchange order, without names: bool, short, double,
    // text, colour, the child's own slice, long.
    auto saved_length = [](CQelCmdTarget* what, CMemFile* file) {
        // The archive buffers what it writes, so it is closed before the length is taken;
        // otherwise the file could still be short of its last bytes.
        CArchive ar(file, CArchive::store);
        CArchivePropExchange px(ar);
        what->DoPropExchange(&px);
        ar.Close();
        return file->GetLength();
    };
    CMemFile child;
    CMemFile file;
    // The title "Z" takes a length byte and one character. The part's own values come to 1 + 2 + 8
    // + 2 + 4 + 4 = 21 bytes, and the child's share is measured by saving it alone into a second
    // file.
    EXPECT_EQ(saved_length(part_, &file), 1u + 2 + 8 + (1 + 1) + 4 + saved_length(&part_->m_child, &child) + 4);

    // Loading into another control's part puts each value through its row.
    CQel3dCtrl* other = new CQel3dCtrl;
    // This part is not in parts_, so the test detaches and releases it itself, before the control
    // it belongs to.
    auto* copy = new CTestPart;
    copy->Init(other, other, other->GetGraph(), 2);
    // Saving left the file at its end, so it has to be rewound before each load.
    file.Seek(0, CFile::begin);
    {
        CArchive ar(&file, CArchive::load);
        CArchivePropExchange px(ar);
        copy->DoPropExchange(&px);
    }
    host::Dispatch c = late(copy);
    for (const char* name : { "Flag", "Orientation", "Scale", "Title", "Tint", "Count" })
        EXPECT_TRUE(ctltest::same_value(c.get(name), d.get(name))) << name;

    // A description older than a value's version leaves it out, and this
    // row then takes its default; a reset gives every default.
    file.Seek(0, CFile::begin);
    {
        CArchive ar(&file, CArchive::load);
        CArchivePropExchange px(ar);
        // 4.9.9 is below the 5.0.0 in Count's row, so Count goes from the 4 loaded before to its
        // default of 0. Count is last in kExchange, so leaving it out does not shift the values
        // read before it.
        qel_exchange(CTestPart::description, copy, &px, QelVersion{ 4, 9, 9 });
    }
    EXPECT_EQ(copy->m_count, 0);
    CResetPropExchange reset;
    copy->DoPropExchange(&reset);
    EXPECT_TRUE(copy->IsDefault());
    copy->Detach();
    copy->InternalRelease();
    other->InternalRelease();
}

// A Bool member standing for bits of a resource writes only when a bit
// changes; object arguments are recognised as ours by class.
TEST_F(PartTest, MaskRowsAndObjectArguments)
{
    host::Dispatch d = late(part_);
    // Batching makes a set mark the control as changed and not repaint it, so IsChanged can tell
    // whether a put wrote anything.
    control_->SetIsBatched(true);
    struct Step {
        const char* name;
        bool        on;
        int         mask;      // PROJECT_ZMIN afterwards
        bool        written;   // the chart was marked changed
    };
    // The mask goes from 0 to 1 with Contours and to 3 with Zones. Putting Zones on again changes
    // no bit and writes nothing. Taking Contours off leaves 2, the bit of Zones, untouched.
    const Step steps[] = {
        { "Contours", true, 1, true },  { "Zones", true, 3, true },  { "Zones", true, 3, false },
        { "Contours", false, 2, true }, { "Contours", false, 2, false },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.name << " " << s.on);
        // Cleared before each put, so the mark seen afterwards belongs to this step alone.
        control_->MarkChanged(FALSE);
        d.put(s.name, host::Variant::from_bool(s.on));
        EXPECT_EQ(engine_int(PROJECT_ZMIN), s.mask);
        EXPECT_EQ(control_->IsChanged() != FALSE, s.written);
        EXPECT_EQ(d.get(s.name).as_bool(), s.on);
    }
    control_->SetIsBatched(false);

    // GetIDispatch(FALSE) adds no reference, so nothing has to be released. A child's or the
    // control's dispatch is not taken for a CTestPart, and a null pointer gives null.
    EXPECT_EQ(qel_object_of<CTestPart>(part_->GetIDispatch(FALSE)), part_);
    EXPECT_EQ(qel_object_of<CTestPart>(part_->m_child.GetIDispatch(FALSE)), nullptr);
    EXPECT_EQ(qel_object_of<CTitle>(part_->m_child.GetIDispatch(FALSE)), &part_->m_child);
    EXPECT_EQ(qel_object_of<CTestPart>(control_->GetIDispatch(FALSE)), nullptr);
    EXPECT_EQ(qel_object_of<CTestPart>(nullptr), nullptr);

    // A guard gives batching back however its scope is left.
    try {
        // Batching was switched off above, so off is what the guard has to restore. RaiseError
        // throws inside the guard's scope, and the guard's destructor runs as the stack unwinds.
        QelBatchGuard batch(*part_);
        EXPECT_TRUE(control_->GetIsBatched());
        part_->RaiseError(vkErrorInvalidValue);
    } catch (const COleDispatchException&) {
    }
    EXPECT_FALSE(control_->GetIsBatched());
}

// A batched control is marked changed by a set and not repainted; an
// unbatched one repaints the engine's dirty area; a held one neither.
class ProbeCtrl : public CQel3dCtrl {
public:
    // Only calls with a rectangle are counted, as those are the repaints of a dirty area. A null
    // rectangle stands for the whole control. The base still does the real work in both cases.
    void InvalidateControl(LPCRECT rect, BOOL erase) override
    {
        if (rect)
            dirty_repaints++;
        CQel3dCtrl::InvalidateControl(rect, erase);
    }
    int dirty_repaints = 0;
};

TEST_F(PartTest, ASetMarksABatchedControlAndRepaintsAnUnbatchedOne)
{
    auto* probe = new ProbeCtrl;
    auto* part = new CTestPart;
    part->Init(probe, probe, probe->GetGraph(), 2);
    // The window's size, until the engine is attached to the window.
    Qel3dSetValues(probe->GetGraph(), (int)WIDTH, 250, (int)HEIGHT, 250, 0);
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    RECT pos = { 0, 0, 250, 250 };
    ASSERT_EQ(Qel3dInitialize(GetModuleHandleA(nullptr)), 1);   // the control's window is of the engine's class
    ASSERT_TRUE(probe->CreateControlWindow(parent, pos));
    struct Step {
        bool batched, held;
        bool marked;    // changed recorded
        bool painted;   // the dirty area invalidated
    };
    // Batched alone marks the control, unbatched repaints it, and holding a batched control
    // suppresses the mark as well.
    const Step steps[] = {
        { true, false, true, false },
        { false, false, false, true },
        { true, true, false, false },
    };
    // Each step adds 1, giving 3, 4 and 5. Every put is thus a real change and stays inside the
    // row's limit of 30.
    double scale = 2.0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "batched " << s.batched << " held " << s.held);
        probe->SetIsBatched(s.batched);
        if (s.held)
            probe->SetHeld(TRUE);
        // Both records are cleared after the batched and held states are set, so any effect of
        // those calls is not taken for an effect of the put.
        probe->MarkChanged(FALSE);
        probe->dirty_repaints = 0;
        late(part).put("Scale", host::Variant::from_r8(scale += 1));
        EXPECT_EQ(probe->IsChanged() != FALSE, s.marked);
        EXPECT_EQ(probe->dirty_repaints > 0, s.painted);
        if (s.held)
            probe->SetHeld(FALSE);
    }
    // The part goes before its control, the control's window before the control's release, and the
    // engine is shut down last, when both windows are gone.
    part->Detach();
    part->InternalRelease();
    probe->DestroyControlWindow();
    probe->InternalRelease();
    DestroyWindow(parent);
    Qel3dTerminate();
}

// Every class's table builds: its rows name members of its interface and
// carry what each member's kind needs.
TEST(ClassTables, EveryClassBuildsItsDispatchMap)
{
    // The list is kept by hand, so a new class is checked here only once it is added.
    const QelClass* classes[] = {
        &CQel3dCtrl::description, &CActionMap::description, &CActionMapCollection::description,
        &CTitle::description,     &CLegend::description,     &CBorder::description,
        &CInterior::description,  &CChartArea::description, &CChartGroupCollection::description,
        &CChartLabelCollection::description, &CTestPart::description,
        &CView3D::description,    &CViewport::description,   &CPlotCube::description,
        &CFloor::description,     &CCeiling::description,    &CProjection::description,
        &CSurface::description,   &CImage::description,      &CDerivedDouble::description,
        &CDerivedLong::description, &CLocation::description,
        &CChartGroup::description, &CData::description, &CDataCoord::description, &CDataIndex::description,
        &CDataCoordCollection::description, &CCoordResult::description, &CDataCoordResult::description,
        &CDataIndexResult::description, &CLineStyle::description, &CFillStyle::description,
        &CSymbolStyle::description, &CLabel::description, &CLabelCollection::description,
        &CCoord::description,     &CCubeFont::description,   &CChartLabel::description,
        &CAxisCollection::description, &CAxis::description, &CGridLines::description,
        &CValueLabelCollection::description, &CValueLabel::description,
        &CElevation::description, &CChartStyle::description, &CChartStyleCollection::description,
        &CContour::description,   &CContourLevels::description, &CContourStyle::description,
        &CContourStyleCollection::description, &CBar::description, &CDataColorCollection::description,
        &CDataColor::description,
    };
    for (const QelClass* c : classes) {
        SCOPED_TRACE(c->iface->name);
        const AFX_DISPMAP* map = nullptr;
        // If building throws, map stays null. The lookup below then gives a null entry, and the
        // assertion ends the test at the first row that is on the dispatch interface.
        EXPECT_NO_THROW(map = &qel_dispatch_map(*c));
        // Each row's member is in the map, under its dispid and name.
        for (const QelRow& r : c->rows) {
            const QelMemberSig& m = c->iface->members[r.member];
            // Members that are not on the dispatch interface have no map entry to look for.
            if (!(m.kind & kQelOnDisp))
                continue;
            const AFX_DISPMAP_ENTRY* e = map ? map->Find(m.dispid) : nullptr;
            ASSERT_TRUE(e) << m.name;
            EXPECT_STREQ(e->name, m.name);
        }
    }
}

}  // namespace
