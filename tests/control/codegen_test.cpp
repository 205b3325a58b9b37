// codegen_test.cpp - code generation as a design environment meets it:
// the control's statements through IPersistCode and the C++ host's
// recording code generator, the driver's rules on a class of the test's
// own (defaults, NaN, texts, enumerators, child objects and collection
// items), failing host calls, and every constant writer.
#include "control_test_util.h"

#include "codegen.h"
#include "ctrl.h"
#include "host/code_recorder.h"
#include "host/persist.h"

#include <cmath>
#include <functional>

// {==== classes of the test's own: a part with a child and an item
struct ICodeLeaf_Dual;
struct ICodePart_Dual;
constexpr IID IID_ICodeLeaf_Dual = { 0x3A0C5E21, 0x7B14, 0x4F02, { 0x8D, 0x51, 0x0E, 0x6A, 0x13, 0x90, 0xC2, 0x01 } };
constexpr IID IID_ICodePart_Dual = { 0x3A0C5E22, 0x7B14, 0x4F02, { 0x8D, 0x51, 0x0E, 0x6A, 0x13, 0x90, 0xC2, 0x02 } };
template <> constexpr const IID& qel_iid_of<ICodeLeaf_Dual>() { return IID_ICodeLeaf_Dual; }
template <> constexpr const IID& qel_iid_of<ICodePart_Dual>() { return IID_ICodePart_Dual; }

#define QEL3D_MEMBERS_ICodeLeaf_Dual(M) M(PROP, Value, 1, R8)
#define QEL3D_MEMBERS_ICodePart_Dual(M)  \
    M(PROP, Scale, 1, R8)                \
    M(PROP, Title, 2, Bstr)              \
    M(PROP, Orientation, 3, I2)          \
    M(PROP, Flag, 4, Bool)               \
    M(GET, Child, 5, Object<ICodeLeaf_Dual>)
QEL3D_DECLARE_INTERFACE_DUAL(ICodeLeaf_Dual, ICodeLeaf_Dual)
QEL3D_DECLARE_INTERFACE_DUAL(ICodePart_Dual, ICodePart_Dual)
QEL_DEFINE_INTERFACE_SIG(ICodeLeaf_Dual, ICodeLeaf_Dual, DUAL)
QEL_DEFINE_INTERFACE_SIG(ICodePart_Dual, ICodePart_Dual, DUAL)
QEL_DUAL_GLUE(XCodeLeaf_Dual, ICodeLeaf_Dual)
QEL_DUAL_GLUE(XCodePart_Dual, ICodePart_Dual)
QEL_MEMBER_IDS(ICodeLeaf_Dual)
QEL_MEMBER_IDS(ICodePart_Dual)

class CCodeLeaf : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XCodeLeaf_Dual)

public:
    double m_value = 0;
};

class CCodePart : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XCodePart_Dual)

public:
    CCodePart()
    {
        Embed(m_child);
        Embed(m_item);
    }
    void WriteItems(QelCodeSink& sink)
    {
        VARIANT one;
        one.vt = VT_I4;
        one.lVal = 1;
        sink.Item("Item", &one, 1, &m_item);
        if (m_raise)
            RaiseError(vkErrorNotConnected);
    }
    double    m_scale = 1.0;
    CString   m_title;
    short     m_orientation = 1;
    BOOL      m_flag = FALSE;
    bool      m_raise = false;
    CCodeLeaf m_child, m_item;
};

namespace {

constexpr QelRow kLeafRows[] = {
    { .member = ICodeLeaf_Dual_Members::Value,
      .access = qel_field<&CCodeLeaf::m_value>(),
      .px = { "Value", 0.0 },
      .code = { QelWrite::kDifferent } },
};
constexpr QelStep kLeafOrder[] = { ICodeLeaf_Dual_Members::Value };

using P = ICodePart_Dual_Members;
constexpr QelRow kPartRows[] = {
    { .member = P::Scale, .access = qel_field<&CCodePart::m_scale>(), .px = { "Scale", 1.0 },
      .code = { QelWrite::kDifferent, "ScaleFactor" } },
    { .member = P::Title, .access = qel_field<&CCodePart::m_title>(), .px = { "Title", "" },
      .code = { QelWrite::kDifferent } },
    { .member = P::Orientation, .access = qel_field<&CCodePart::m_orientation>(), .px = { "Orientation", 1 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::OrientationConstants } },
    { .member = P::Flag, .access = qel_field<&CCodePart::m_flag>(), .px = { "Flag", false },
      .code = { QelWrite::kAlways } },
    { .member = P::Child, .access = qel_child<&CCodePart::m_child>() },
};
constexpr QelStep kPartCode[] = { P::Scale, P::Title, P::Orientation, P::Flag, P::Child,
                                  qel_step<&CCodePart::WriteItems>() };

}  // namespace

const QelClass CCodeLeaf::description = {
    .iface = &qel_sig_ICodeLeaf_Dual,
    .type_name = "CodeLeaf",
    .rows = kLeafRows,
    .exchange_order = kLeafOrder,
    .default_order = kLeafOrder,
    .code_order = kLeafOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
const QelClass CCodePart::description = {
    .iface = &qel_sig_ICodePart_Dual,
    .type_name = "CodePart",
    .rows = kPartRows,
    .code_order = kPartCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
// }====

namespace {

std::vector<std::string> lines_of(const std::function<void(CCodeGeneratorDriver&)>& write, HRESULT* hr = nullptr)
{
    return ctltest::code_lines(write, hr);
}

using Lines = std::vector<std::string>;

class CodeTest : public ctltest::ControlTest {
protected:
    host::ComPtr<IVirez3U_Dual> made()
    {
        host::ComPtr<IVirez3U_Dual> c = make_control();
        host::init_new(c.get());
        return c;
    }
};

}  // namespace

TEST_F(CodeTest, TheControlWritesBetweenTwoIsBatchedPuts)
{
    host::ComPtr<IVirez3U_Dual> c = made();
    host::CodeRecorder recorder;
    ASSERT_EQ(recorder.generate(c.get()), S_OK);
    EXPECT_EQ(recorder.lines(), (Lines{ "control.IsBatched = True", "control.IsBatched = False" }));

    ASSERT_EQ(c->put_FontRotation(1), S_OK);
    ASSERT_EQ(recorder.generate(c.get()), S_OK);
    EXPECT_EQ(recorder.lines(), (Lines{ "control.IsBatched = True", "control.IsBatched = False",
                                        "control.FontRotation = vk3dFontRotation2D (1)" }));
    ASSERT_EQ(c->put_IsDoubleBuffered(VARIANT_FALSE), S_OK);
    ASSERT_EQ(c->put_UseTrueType(VARIANT_TRUE), S_OK);
    ASSERT_EQ(c->put_FontRotation(0), S_OK);
    ASSERT_EQ(recorder.generate(c.get()), S_OK);
    EXPECT_EQ(recorder.lines(),
              (Lines{ "control.IsBatched = True", "control.IsDoubleBuffered = False", "control.UseTrueType = True",
                      "control.IsBatched = False", "control.FontRotation = vk3dFontRotationNone (0)" }));

    // The enumerator: IUnknown and IEnumerator only, a fresh name each call.
    ASSERT_EQ(recorder.enumerators().size(), 2u);
    host::ComPtr<IEnumerator> e = recorder.enumerators()[1].query<IEnumerator>(IID_IEnumerator);
    ASSERT_TRUE(e);
    EXPECT_FALSE(recorder.enumerators()[1].query<IDispatch>(IID_IDispatch));
    LPOLESTR a = nullptr, b = nullptr;
    ASSERT_EQ(e->GetConstantName(&a), S_OK);
    ASSERT_EQ(e->GetConstantName(&b), S_OK);
    EXPECT_NE(a, b);
    EXPECT_EQ(host::utf8(std::u16string_view(a)), "vk3dFontRotationNone");
    EXPECT_EQ(host::utf8(std::u16string_view(b)), "vk3dFontRotationNone");
    CoTaskMemFree(a);
    CoTaskMemFree(b);
    SHORT value = -1;
    EXPECT_EQ(e->GetConstantValue(&value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(e->GetConstantName(nullptr), E_POINTER);
}

// A failing host call ends the generation with its HRESULT; what was
// written before it stays with the host.
TEST_F(CodeTest, AFailingHostCallEndsTheGenerationWithItsResult)
{
    host::ComPtr<IVirez3U_Dual> c = made();
    ASSERT_EQ(c->put_UseTrueType(VARIANT_TRUE), S_OK);
    ASSERT_EQ(c->put_FontRotation(1), S_OK);
    const HRESULT failures[] = { E_FAIL, E_OUTOFMEMORY, (HRESULT)0x800A0001, E_ACCESSDENIED };
    host::CodeRecorder recorder;
    ASSERT_EQ(recorder.generate(c.get()), S_OK);
    const Lines all = recorder.lines();
    for (size_t n = 1; n <= all.size(); n++) {
        SCOPED_TRACE(n);
        HRESULT hr = failures[n % std::size(failures)];
        recorder.fail_call((int)n, hr);
        EXPECT_EQ(recorder.generate(c.get()), hr);
        EXPECT_EQ(recorder.lines(), Lines(all.begin(), all.begin() + (long)n - 1));
    }
    host::ComPtr<IPersistCode> code = host::ComPtr<IUnknown>::share(c.get()).query<IPersistCode>(IID_IPersistCode);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->GenerateCode(nullptr, c.get()), E_POINTER);
    EXPECT_EQ(code->GenerateCode(recorder.host(), nullptr), E_POINTER);
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(code->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_Virez3U));
}

namespace {

// A control and a part of it made in this process.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctltest::use_control_resources();
        control_ = new CQel3dCtrl;
        part_ = new CCodePart;
        part_->Init(control_, control_, control_->GetGraph(), 2, -1);
        part_->m_child.Init(control_, part_, control_->GetGraph(), 2, -1);
        part_->m_item.Init(control_, part_, control_->GetGraph(), 2, -1);
    }
    void TearDown() override
    {
        part_->Detach();
        part_->InternalRelease();
        control_->InternalRelease();
        SetErrorInfo(0, nullptr);
    }
    Lines part_lines(HRESULT* hr = nullptr)
    {
        return lines_of([&](CCodeGeneratorDriver& d) { part_->WriteCode(d); }, hr);
    }
    CQel3dCtrl* control_ = nullptr;
    CCodePart*  part_ = nullptr;
};

}  // namespace

TEST_F(DriverTest, RulesDefaultsChildrenAndItems)
{
    // Defaults are left out; a property written always is not, and a
    // child or item that is wholly default writes nothing, not even its
    // declaration.
    EXPECT_EQ(part_lines(), Lines{ "control.Flag = False" });

    part_->m_scale = std::nan("");
    part_->m_title = "Q3";
    part_->m_orientation = 2;
    part_->m_child.m_value = 3.5;
    part_->m_item.m_value = -2;
    EXPECT_EQ(part_lines(), (Lines{ "control.ScaleFactor = nan", "control.Title = \"Q3\"",
                                    "control.Orientation = vk3dOrientHorizontal (2)", "control.Flag = False",
                                    "declare aCodeLeaf CodeLeaf", "aCodeLeaf = control.Child", "begin",
                                    "aCodeLeaf.Value = 3.5", "end", "declare aCodeLeaf CodeLeaf",
                                    "aCodeLeaf = control.Item(1)", "begin", "aCodeLeaf.Value = -2", "end" }));

    // Back to the defaults: an equal double and an empty text are left out.
    part_->m_scale = 1.0;
    part_->m_title = "";
    part_->m_orientation = 1;
    part_->m_child.m_value = 0;
    part_->m_item.m_value = 0;
    EXPECT_EQ(part_lines(), Lines{ "control.Flag = False" });

    // An error raised inside the generation is its result.
    part_->m_raise = true;
    HRESULT hr = S_OK;
    part_lines(&hr);
    EXPECT_EQ(hr, qel_error_hresult(vkErrorNotConnected, true));
}

TEST_F(DriverTest, TheDriversOwnOperations)
{
    CY twelve;
    twelve.int64 = 120000;
    Lines lines = lines_of([&](CCodeGeneratorDriver& d) {
        d.PutLong("A", 5, 5);
        d.PutLong("B", 5, 4);
        d.PutDouble("C", 0.25, 0.25);
        d.PutDouble("D", std::nan(""), std::nan(""));
        d.PutBool("E", 7, TRUE);
        d.PutBool("F", 7, FALSE);
        d.PutString("G", "", nullptr);
        d.PutString("H", nullptr, "x");
        d.PutShortAlways("I", -3);
        d.PutCurrencyAlways("J", twelve);
        d.PutStringAlways("K", "");
        d.PutDoubleAlways("L", 1e300);
        d.PutLongAlways("M", 0);
    });
    EXPECT_EQ(lines, (Lines{ "control.B = 5", "control.D = nan", "control.F = True", "control.H = \"\"",
                             "control.I = -3", "control.J = 12.0000@", "control.K = \"\"", "control.L = 1.0000000000000001e+300",
                             "control.M = 0" }));
}

// A host that declares a variable without giving an object for it.
struct EmptyDeclareHost : ICodeGeneratorHost {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DeclareObject(LPCOLESTR, VARTYPE, LPCOLESTR, VARIANT*, IUnknown** object) override
    {
        *object = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(IUnknown*, LPCOLESTR, WORD, DISPPARAMS*, IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginBlock() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndBlock() override { return S_OK; }
};

TEST_F(DriverTest, AHostGivingNoObjectEndsWithEPointer)
{
    part_->m_child.m_value = 1;
    EmptyDeclareHost host;
    IUnknown* control = &host;
    EXPECT_EQ(AfxComCall([&] {
                  CCodeGeneratorDriver driver(&host, control);
                  part_->WriteCode(driver);
                  return S_OK;
              }),
              E_POINTER);
}

// Every constant of every enumeration that generated code names, through
// its writer: nothing for the default, its name for any other.
TEST(ConstantWriters, EachWriterNamesEveryConstantButItsDefault)
{
    int writers = 0;
    for (size_t i = 0; i < qel_enums().size(); i++) {
        QelEnum e = (QelEnum)i;
        const QelEnumInfo& info = qel_enum_info(e);
        SCOPED_TRACE(info.name);
        if (!qel_has_constant_writer(e)) {
            // A table naming such an enumeration is a fault of the table.
            HRESULT hr = S_OK;
            EXPECT_TRUE(lines_of([&](CCodeGeneratorDriver& d) { qel_write_constant(d, e, "P", 0, 1); }, &hr).empty());
            EXPECT_EQ(hr, E_UNEXPECTED);
            continue;
        }
        writers++;
        const short def = info.constants[0].value;
        for (const QelEnumConstant& c : info.constants) {
            Lines lines = lines_of([&](CCodeGeneratorDriver& d) { qel_write_constant(d, e, "P", c.value, def); });
            if (c.value == def)
                EXPECT_TRUE(lines.empty());
            else
                EXPECT_EQ(lines, Lines{ "control.P = " + std::string(c.name) + " (" + std::to_string(c.value) + ")" });
        }
    }
    EXPECT_EQ(writers, 19);
    // A row naming an enumeration without a writer, or a member that is
    // no enumerated value, fails when its class's table is built.
    for (QelRow bad : { QelRow{ .member = P::Orientation, .access = qel_field<&CCodePart::m_orientation>(),
                                .code = { QelWrite::kEnum, nullptr, {}, QelEnum::ActionConstants } },
                        QelRow{ .member = P::Scale, .access = qel_field<&CCodePart::m_scale>(),
                                .code = { QelWrite::kEnum, nullptr, {}, QelEnum::AdjustConstants } } }) {
        const QelRow rows[] = { bad };
        QelClass cls = { .iface = &qel_sig_ICodePart_Dual, .type_name = "Bad", .rows = rows,
                         .base_map = &CCmdTarget::dispatchMap, .has_control = &qel_model_has_control };
        EXPECT_THROW(qel_dispatch_map(cls), std::logic_error);
    }
    // A value that is no constant (only a corrupted one could reach a
    // writer) is written as its number.
    EXPECT_EQ(lines_of([](CCodeGeneratorDriver& d) {
                  qel_write_constant(d, QelEnum::BorderTypeConstants, "Type", 42, 0);
              }),
              Lines{ "control.Type = 42" });
    EXPECT_EQ(lines_of([](CCodeGeneratorDriver& d) {
                  qel_write_constant(d, QelEnum::BorderTypeConstants, "Type", 9, 0);
              }),
              Lines{ "control.Type = vk3dBorderBevel (9)" });
}
