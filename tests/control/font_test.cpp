// font_test.cpp - the font of a text element on a parent of the test's own
// (a Font member through qel_font): the engine resource it feeds by object
// id and index, or a chart label; its text for the pages; sizes from GDI
// heights; SetFont and SetFromLogFont; a host changing the font it was
// given; the exchange (ambient, the eight values, the older "Font"); its
// default and its eight code puts.
#include "control_test_util.h"

#include "codegen.h"
#include "ctrl.h"
#include "font.h"
#include "platform/framework/propexchange.h"

#include <cstring>

// {==== a parent of the test's own
struct IFontPart_Dual;
constexpr IID IID_IFontPart_Dual = { 0x6C2D9E01, 0x44A7, 0x4B5E, { 0x93, 0x0F, 0x71, 0x2B, 0x58, 0xD4, 0x0A, 0x11 } };
template <> constexpr const IID& qel_iid_of<IFontPart_Dual>() { return IID_IFontPart_Dual; }
#define QEL3D_MEMBERS_IFontPart_Dual(M) M(PROPREF, Font, 1, Dispatch)
QEL3D_DECLARE_INTERFACE_DUAL(IFontPart_Dual, IFontPart_Dual)
QEL_DEFINE_INTERFACE_SIG(IFontPart_Dual, IFontPart_Dual, DUAL)
QEL_DUAL_GLUE(XFontPart_Dual, IFontPart_Dual)
QEL_MEMBER_IDS(IFontPart_Dual)

// As a chart label (object id 7) it keeps its font itself.
class CFontPart : public CQelCmdTarget, public QelFontOwner {
    QEL_AUTOMATION_CLASS(XFontPart_Dual)

public:
    CFontPart() { Embed(m_font); }
    void Init(CQel3dCtrl* control, int object_id, int font_index)
    {
        CQelCmdTarget::Init(control, control, control->GetGraph(), object_id, -1);
        m_font.Init(control, this, control->GetGraph(), object_id, font_index);
    }
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:
    HFONT GetLabelFont() override { return m_label_font; }
    void  SetLabelFont(HFONT font) override
    {
        m_label_font = font;
        m_label_sets++;
    }
    CQelFont m_font;
    HFONT    m_label_font = nullptr;   // what a label would hold
    int      m_label_sets = 0;
};

namespace {
using F = IFontPart_Dual_Members;
constexpr QelRow kRows[] = { { .member = F::Font, .access = qel_font<&CFontPart::m_font>() } };
constexpr QelStep kOrder[] = { F::Font };
}  // namespace

const QelClass CFontPart::description = {
    .iface = &qel_sig_IFontPart_Dual,
    .type_name = "FontPart",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
// }====

namespace {

LOGFONTA logfont(const char* face, LONG height, LONG weight = 400, bool italic = false, bool underline = false,
                 bool strike = false)
{
    LOGFONTA lf = {};
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strike;
    lf.lfCharSet = 1;
    return lf;
}

// A standard font with the given face and size (points).
host::ComPtr<IFont> make_font(const char* face, LONGLONG points)
{
    std::u16string name = host::utf16(face);
    FONTDESC d = CQelFont::DefaultDescription();
    d.lpstrName = name.data();
    d.cySize.int64 = points * 10000;
    host::ComPtr<IFont> f;
    EXPECT_EQ(OleCreateFontIndirect(&d, IID_IFont, f.out_void()), S_OK);
    return f;
}

std::string face_of(HFONT font)
{
    LOGFONTA lf = {};
    if (!font || GetObjectA(font, (int)sizeof lf, &lf) != (int)sizeof lf)
        return "";
    return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctltest::use_control_resources();
        control_ = new CQel3dCtrl;
    }
    void TearDown() override
    {
        for (CFontPart* p : parts_) {
            p->m_font.Detach();
            p->Detach();
            p->InternalRelease();
        }
        control_->InternalRelease();
        SetErrorInfo(0, nullptr);
    }
    CFontPart* part(int object_id = 2, int font_index = -1)
    {
        auto* p = new CFontPart;
        p->Init(control_, object_id, font_index);
        parts_.push_back(p);
        return p;
    }
    HFONT engine_font(int resource)
    {
        void* f = nullptr;
        Qel3dGetValues(control_->GetGraph(), resource, &f, 0);
        return static_cast<HFONT>(f);
    }
    host::Dispatch late(CFontPart* p) { return host::Dispatch(host::ComPtr<IDispatch>::adopt(p->GetIDispatch(TRUE))); }
    std::string saved(CFontPart* p)
    {
        CMemFile f;
        {
            CArchive ar(&f, CArchive::store);
            CArchivePropExchange px(ar);
            p->DoPropExchange(&px);
            ar.Close();
        }
        std::string out((size_t)f.GetLength(), '\0');
        f.SeekToBegin();
        f.Read(out.data(), (UINT)out.size());
        return out;
    }
    void load(CFontPart* p, const std::string& bytes)
    {
        CMemFile f((BYTE*)bytes.data(), (UINT)bytes.size());
        CArchive ar(&f, CArchive::load);
        CArchivePropExchange px(ar);
        p->DoPropExchange(&px);
    }
    CQel3dCtrl*             control_ = nullptr;
    std::vector<CFontPart*> parts_;
};

}  // namespace

TEST_F(FontTest, TheTextOfTheEnginesFont)
{
    struct Case {
        LOGFONTA    lf;
        bool        with_size;
        const char* text;
    };
    const Case cases[] = {
        { logfont("Arial", -16, 700, true), true, "Arial,12,Bold,Italic" },
        { logfont("Arial", -16, 700, true), false, "Arial,Bold,Italic" },
        { logfont("Arial", 16, 500), true, "Arial,12" },                        // 500 is not bold
        { logfont("Arial", -16, 501), true, "Arial,12,Bold" },
        { logfont("Courier New", -13, 400, false, true, true), true, "Courier New,10,Underline,Strikeout" },
        { logfont("Arial", -5000), true, "Arial,3750" },                        // beyond 32-bit arithmetic
        { logfont("Arial", -1), true, "Arial,1" },                              // 0.75 rounds up
    };
    CFontPart* p = part(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        p->m_font.SetFromLogFont(c.lf);
        EXPECT_EQ(std::string(p->m_font.GetFontText(c.with_size)), c.text);
        EXPECT_EQ(p->m_font.GetEngineFont(), engine_font(HEADER_FONT));
        EXPECT_FALSE(p->m_font.IsAmbientFont());
    }
    // The size of a 5000-pixel height, in currency units.
    p->m_font.SetFromLogFont(logfont("Arial", -5000));
    CY size = {};
    host::ComPtr<IFontDisp> disp = host::ComPtr<IFontDisp>::adopt(p->m_font.GetFont());
    ASSERT_EQ(disp.query<IFont>(IID_IFont)->get_Size(&size), S_OK);
    EXPECT_EQ(size.int64, 37500000);

    // A face filling its whole field, with no terminator, is read within it.
    LOGFONTA full = logfont("Arial", -16);
    std::memset(full.lfFaceName, 'Q', LF_FACESIZE);
    p->m_font.SetFromLogFont(full);
    BSTR name = nullptr;
    host::ComPtr<IFontDisp> now = host::ComPtr<IFontDisp>::adopt(p->m_font.GetFont());
    now.query<IFont>(IID_IFont)->get_Name(&name);
    EXPECT_EQ(host::utf8(name), std::string(LF_FACESIZE, 'Q'));
    SysFreeString(name);
}

TEST_F(FontTest, EachElementFeedsItsResourceOrItsLabel)
{
    struct Case {
        int object_id, index;
        int resource;   // 0: none (raises), -1: the chart label
    };
    const Case cases[] = {
        { 2, -1, HEADER_FONT },     { 3, -1, FOOTER_FONT },      { 4, 16, LEGEND_FONT },
        { 9, 11, AXIS_FONT },       { 10, 11, AXIS_FONT },       { 11, 12, AXIS_TITLE_FONT },
        { 9, 7, 0 },                { 5, -1, 0 },                { 7, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object_id << "/" << c.index);
        CFontPart* p = part(c.object_id, c.index);
        host::ComPtr<IFont> times = make_font("Times New Roman", 20);
        if (c.resource == 0) {
            EXPECT_THROW(p->m_font.SetFont(times.get()), COleDispatchException);
            p->m_font.Detach();   // no element of the chart
            continue;
        }
        p->m_font.SetFont(times.get());
        HFONT engine = c.resource > 0 ? engine_font(c.resource) : p->m_label_font;
        EXPECT_EQ(face_of(engine), "Times New Roman");
        EXPECT_EQ(p->m_font.GetEngineFont(), engine);
        EXPECT_EQ(std::string(p->m_font.GetFontText(true)), "Times New Roman,20");
    }
    // The stock font changing reaches every font: a label's anew.
    CFontPart* label = part(7);
    label->m_font.SetFont(make_font("Arial", 9).get());
    int sets = label->m_label_sets;
    control_->OnFontChanged();
    EXPECT_EQ(label->m_label_sets, sets + 1);
    EXPECT_EQ(face_of(label->m_label_font), "Arial");
}

// Each new font reaches the engine, whatever handle value it gets (the
// one handed before is forgotten as soon as it is let go, so a font that
// got the same value again would still be handed over).
TEST_F(FontTest, EveryNewFontReachesTheEngine)
{
    CFontPart* p = part(2);
    const char* faces[] = { "Arial", "Times New Roman", "Courier New", "Arial", "Courier New" };
    for (int round = 0; round < 3; round++)
        for (const char* face : faces) {
            SCOPED_TRACE(face);
            p->m_font.SetFont(make_font(face, 10 + round).get());
            EXPECT_EQ(face_of(engine_font(HEADER_FONT)), face);
            p->m_font.SetFromLogFont(logfont(face, -20));
            EXPECT_EQ(std::string(p->m_font.GetFontText(true)), std::string(face) + ",15");
        }
}

TEST_F(FontTest, TheFontPropertyAsAHostUsesIt)
{
    CFontPart* p = part(3);
    host::Dispatch d = late(p);
    host::Dispatch font = host::Dispatch::from(d.get("Font"));
    // A change made through the font object reaches the engine and makes
    // the font the host's own.
    font.put("Name", host::Variant::from_utf8("Courier New"));
    font.put("Bold", host::Variant::from_bool(true));
    EXPECT_EQ(face_of(engine_font(FOOTER_FONT)), "Courier New");
    EXPECT_EQ(std::string(p->m_font.GetFontText(false)), "Courier New,Bold");
    EXPECT_FALSE(p->IsDefault());

    // A put copies the given font: later changes of the host's object stay out.
    host::ComPtr<IFont> times = make_font("Times New Roman", 14);
    host::ComPtr<IDispatch> times_disp = times.query<IDispatch>(IID_IDispatch);
    d.put_ref("Font", host::Variant::from_dispatch(times_disp.get()));
    BSTR other = SysAllocString(u"Arial");
    times->put_Name(other);
    SysFreeString(other);
    EXPECT_EQ(host::Dispatch::from(d.get("Font")).get("Name").as_utf8(), "Times New Roman");
    EXPECT_EQ(face_of(engine_font(FOOTER_FONT)), "Times New Roman");

    // No font, or something that is no font.
    p->m_font.SetFont(nullptr);
    EXPECT_TRUE(p->IsDefault());
    EXPECT_EQ(std::string(p->m_font.GetFontText(true)), "Arial,12");
    EXPECT_THROW(d.put("Font", host::Variant::from_dispatch(d.ptr())), host::ComError);
    EXPECT_EQ(std::string(p->m_font.GetFontText(true)), "Arial,12");
}

TEST_F(FontTest, ExchangeDefaultsAndCode)
{
    CFontPart* p = part(2);
    // Ambient (as a reset leaves it): one byte, default, no code.
    CResetPropExchange reset;
    p->DoPropExchange(&reset);
    EXPECT_TRUE(p->m_font.IsAmbientFont());
    EXPECT_TRUE(p->IsDefault());
    EXPECT_EQ(saved(p), std::string(1, '\1'));
    EXPECT_TRUE(ctltest::code_lines([&](CCodeGeneratorDriver& d) { p->WriteCode(d); }).empty());

    // Set: not ambient; the eight values, in their order and forms.
    p->m_font.SetFromLogFont(logfont("Courier New", -20, 700, true, false, true));
    EXPECT_FALSE(p->IsDefault());
    std::string bytes = saved(p);
    std::string want = std::string(1, '\0') + '\x0B' + "Courier New";
    LONGLONG size = 150000;
    want.append(reinterpret_cast<const char*>(&size), 8);
    want += std::string("\x01\x01\x00\x01", 4);   // Bold, Italic, Underline, Strikethrough
    short weight = 700, charset = 1;
    want.append(reinterpret_cast<const char*>(&weight), 2);
    want.append(reinterpret_cast<const char*>(&charset), 2);
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(ctltest::code_lines([&](CCodeGeneratorDriver& d) { p->WriteCode(d); }),
              (std::vector<std::string>{ "declare aQelFont QelFont", "aQelFont = control.Font", "begin",
                                         "aQelFont.Bold = True", "aQelFont.Italic = True",
                                         "aQelFont.Underline = False", "aQelFont.Strikethrough = True",
                                         "aQelFont.Name = \"Courier New\"", "aQelFont.Size = 15.0000@",
                                         "aQelFont.Weight = 700", "aQelFont.Charset = 1", "end" }));

    // Loaded into another element: the same font, not ambient.
    CFontPart* q = part(4);
    load(q, bytes);
    EXPECT_FALSE(q->m_font.IsAmbientFont());
    EXPECT_EQ(std::string(q->m_font.GetFontText(true)), "Courier New,15,Bold,Italic,Strikeout");
    EXPECT_EQ(saved(q), bytes);

    // Set back to the default description: default again, though not
    // ambient; it still writes all eight values once set otherwise.
    q->m_font.SetFont(nullptr);
    EXPECT_TRUE(q->IsDefault());
    EXPECT_FALSE(q->m_font.IsAmbientFont());

    // A description older than 1.1.2 holds one "Font" value instead.
    std::string old(1, '\0');
    {
        CFontHolder holder(nullptr);
        holder.SetFont(make_font("Times New Roman", 11).detach());
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        CArchivePropExchange px(ar);
        PX_Font(&px, "Font", holder);
        ar.Close();
        std::string font_bytes((size_t)f.GetLength(), '\0');
        f.SeekToBegin();
        f.Read(font_bytes.data(), (UINT)font_bytes.size());
        old += font_bytes;
    }
    {
        // The control's loaded version becomes 1.1.1.
        const unsigned char v111[] = { 1, 0, 1, 0, 1, 0, 0xAC, 0x14, 0, 0, 0xAC, 0x14, 0, 0, 0, 0, 0, 0 };
        CMemFile f((BYTE*)v111, sizeof v111);
        CArchive ar(&f, CArchive::load);
        CArchivePropExchange px(ar);
        control_->ExchangeHeader(&px, false);
        ASSERT_EQ(control_->GetLoadedVersion().minor, 1);
    }
    load(q, old);
    EXPECT_EQ(std::string(q->m_font.GetFontText(true)), "Times New Roman,11");
    EXPECT_EQ(face_of(engine_font(LEGEND_FONT)), "Times New Roman");
}
