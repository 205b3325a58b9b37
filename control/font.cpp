// font.cpp - CQelFont: the holder, the element's resource, applying the
// font to the engine, the pages' LOGFONT forms, the exchange and the code.
//
// Sizes: a font's size is in currency units (points x 10,000); a GDI
// height |h| pixels is |h| x 720,000 / LOGPIXELSY of the screen such units,
// computed in 64 bits (a 5000-pixel height overflows 32), with 96 dots per
// inch when the screen answers none.
#include "font.h"

#include "ctrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const char16_t kArial[] = u"Arial";
const FONTDESC kDefault = { sizeof(FONTDESC), const_cast<LPOLESTR>(kArial), CY{ 120000 }, 400, 1, FALSE, FALSE,
                            FALSE };

// The element's font resource, by the object id and index the parent gave.
constexpr QelResMap kFontResource = qel_res({ { 2, kQelAny, HEADER_FONT },
                                              { 3, kQelAny, FOOTER_FONT },
                                              { 4, kQelAny, LEGEND_FONT },
                                              { 9, 11, AXIS_FONT },
                                              { 10, 11, AXIS_FONT },
                                              { 11, 11, AXIS_FONT },
                                              { 9, 12, AXIS_TITLE_FONT },
                                              { 10, 12, AXIS_TITLE_FONT },
                                              { 11, 12, AXIS_TITLE_FONT } });
constexpr int kLabelObjectId = 7;

int screen_pixels_per_inch()
{
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dc)
        ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// The currency units of a GDI height.
LONGLONG size_of_height(LONG height)
{
    return std::llabs((LONGLONG)height) * 720000 / screen_pixels_per_inch();
}

// The eight values of a font, as the exchange and the code name them.
struct FontValues {
    CString name;
    CY      size = { 0 };
    BOOL    bold = FALSE, italic = FALSE, underline = FALSE, strike = FALSE;
    short   weight = 0, charset = 0;
};

FontValues values_of(IFont* font)
{
    FontValues v;
    BSTR name = nullptr;
    if (SUCCEEDED(font->get_Name(&name)))
        v.name = AfxStringFromBSTR(name);
    SysFreeString(name);
    font->get_Size(&v.size);
    font->get_Bold(&v.bold);
    font->get_Italic(&v.italic);
    font->get_Underline(&v.underline);
    font->get_Strikethrough(&v.strike);
    font->get_Weight(&v.weight);
    font->get_Charset(&v.charset);
    return v;
}

// A standard font of `v`; null when one cannot be made. Throws
// CArchiveException badFormat for values a font refuses.
IFont* font_of(const FontValues& v)
{
    IFont* font = nullptr;
    if (FAILED(OleCreateFontIndirect(const_cast<FONTDESC*>(&kDefault), IID_IFont, (void**)&font)) || !font)
        return nullptr;
    BSTR name = v.name.AllocSysString();
    // Weight after Bold: Bold only picks 700 or 400, the weight read is the one that holds.
    bool ok = name && SUCCEEDED(font->put_Name(name)) && SUCCEEDED(font->put_Size(v.size)) &&
              SUCCEEDED(font->put_Bold(v.bold)) && SUCCEEDED(font->put_Italic(v.italic)) &&
              SUCCEEDED(font->put_Underline(v.underline)) && SUCCEEDED(font->put_Strikethrough(v.strike)) &&
              SUCCEEDED(font->put_Weight(v.weight)) && SUCCEEDED(font->put_Charset(v.charset));
    SysFreeString(name);
    if (!ok) {
        font->Release();
        AfxThrowArchiveException(CArchiveException::badFormat);
    }
    return font;
}

}  // namespace

// {==== life
const FONTDESC& CQelFont::DefaultDescription() { return kDefault; }

CQelFont::CQelFont() = default;

CQelFont::~CQelFont()
{
    LetGoOfHandle();
    if (m_pControl)
        m_pControl->RemoveFont(this);
}

void CQelFont::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index)
{
    if (m_pControl && m_pControl != control)
        m_pControl->RemoveFont(this);
    CQelCmdTarget::Init(control, parent, graph, object_id, index);
    if (control)
        control->AddFont(this);
    if (!m_holder.m_pFont)
        m_holder.InitializeFont(&kDefault);
}

void CQelFont::Detach()
{
    LetGoOfHandle();
    if (m_pControl)
        m_pControl->RemoveFont(this);
    CQelCmdTarget::Detach();
}

WORD CQelFont::GetResourceId(int, int object_id, int index, bool raise)
{
    WORD id = kFontResource.find(object_id, index);
    if (id == 0xFFFF && raise)
        RaiseError(vkErrorNoSuchProperty);
    return id;
}

QelFontOwner* CQelFont::Owner() const { return dynamic_cast<QelFontOwner*>(m_pParent); }

void CQelFont::LetGoOfHandle()
{
    if (m_hApplied && m_holder.m_pFont)
        m_holder.m_pFont->ReleaseHfont(m_hApplied);
    m_hApplied = nullptr;
}
// }====

// {==== applying
void CQelFont::Apply(bool ambient)
{
    HFONT font = m_holder.GetFontHandle();
    if (!font)
        return;
    m_bAmbient = ambient;
    if (font == m_hApplied)
        return;
    // Where it goes first: an element without a font resource raises
    // before anything is held.
    QelFontOwner* owner = m_nObjectId == kLabelObjectId ? Owner() : nullptr;
    WORD resource = owner ? (WORD)0xFFFF : GetResourceId(0, m_nObjectId, m_nIndex, true);
    RequireConnected();
    m_holder.m_pFont->AddRefHfont(font);
    LetGoOfHandle();
    m_hApplied = font;
    if (owner)
        owner->SetLabelFont(font);
    else
        SetPointer(resource, font);
}

void CQelFont::FillFromAmbient()
{
    IFontDisp* ambient = m_pControl ? m_pControl->AmbientFont() : nullptr;
    LetGoOfHandle();
    try {
        m_holder.InitializeFont(&kDefault, ambient);
    } catch (...) {
        if (ambient)
            ambient->Release();
        throw;
    }
    if (ambient)
        ambient->Release();
}

IFontDisp* CQelFont::GetFont() { return m_holder.GetFontDispatch(); }

void CQelFont::SetFont(IUnknown* font)
{
    if (font) {
        IFont* probe = nullptr;
        if (FAILED(font->QueryInterface(IID_IFont, (void**)&probe)) || !probe)
            RaiseError(vkErrorInvalidValue);
        probe->Release();
        LetGoOfHandle();
        if (!m_holder.CopyFont(font))
            RaiseError(vkErrorInvalidValue);
    } else {
        LetGoOfHandle();
        m_holder.ReleaseFont();
        m_holder.InitializeFont(&kDefault);
    }
    Apply(false);
}

void CQelFont::SetFromLogFont(const LOGFONTA& lf)
{
    // The face within its field: a name filling all of it has no terminator.
    CString face(lf.lfFaceName, (int)strnlen(lf.lfFaceName, LF_FACESIZE));
    BSTR wide = face.IsEmpty() ? nullptr : face.AllocSysString();
    FONTDESC desc = kDefault;
    desc.lpstrName = wide;
    desc.cySize.int64 = size_of_height(lf.lfHeight);
    desc.sWeight = (SHORT)lf.lfWeight;
    desc.sCharset = lf.lfCharSet;
    desc.fItalic = lf.lfItalic != 0;
    desc.fUnderline = lf.lfUnderline != 0;
    desc.fStrikethrough = lf.lfStrikeOut != 0;
    LetGoOfHandle();
    try {
        m_holder.InitializeFont(&desc);
    } catch (...) {
        SysFreeString(wide);
        throw;
    }
    SysFreeString(wide);
    Apply(false);
}

HFONT CQelFont::GetEngineFont()
{
    if (m_nObjectId == kLabelObjectId)
        if (QelFontOwner* owner = Owner())
            return owner->GetLabelFont();
    return static_cast<HFONT>(GetPointer(GetResourceId(0, m_nObjectId, m_nIndex, true)));
}

CString CQelFont::GetFontText(bool with_size)
{
    LOGFONTA lf = {};
    HFONT font = GetEngineFont();
    if (!font || GetObjectA(font, (int)sizeof lf, &lf) != (int)sizeof lf)
        return CString();
    CString face(lf.lfFaceName, (int)strnlen(lf.lfFaceName, LF_FACESIZE));
    if (face.IsEmpty())
        return CString();
    LONGLONG points = (size_of_height(lf.lfHeight) + 5000) / 10000;   // half up
    CString text = face;
    if (points != 0 && with_size)
        text += "," + CString(std::to_string(points));
    if (lf.lfWeight > 500)
        text += ",Bold";
    if (lf.lfItalic)
        text += ",Italic";
    if (lf.lfUnderline)
        text += ",Underline";
    if (lf.lfStrikeOut)
        text += ",Strikeout";
    return text;
}

void CQelFont::Reapply()
{
    // A label's font goes through the label, which wants it as a new font.
    if (m_nObjectId == kLabelObjectId) {
        HFONT font = m_holder.GetFontHandle();
        LOGFONTA lf = {};
        if (!font || GetObjectA(font, (int)sizeof lf, &lf) != (int)sizeof lf)
            return;
        bool ambient = m_bAmbient;
        SetFromLogFont(lf);
        m_bAmbient = ambient;
        return;
    }
    Apply(m_bAmbient);
}
// }====

// {==== change notices of the font handed out
HRESULT CQelFont::XNotify::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyNotifySink)) {
        *ppv = static_cast<IPropertyNotifySink*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CQelFont::XNotify::OnChanged(DISPID)
{
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        // A font set through its own properties is no longer the
        // container's: kept as ambient, the change would not be saved.
        if (m_pThis->HasControl())
            m_pThis->Apply(false);
        else
            m_pThis->m_bAmbient = false;
        return S_OK;
    });
}

HRESULT CQelFont::XNotify::OnRequestEdit(DISPID) { return S_OK; }
// }====

// {==== persistence, defaults, code
void CQelFont::DoPropExchange(CPropExchange* px)
{
    BOOL ambient = m_bAmbient;
    PX_Bool(px, "IsAmbientFont", ambient, TRUE);
    if (ambient) {
        FillFromAmbient();
        Apply(true);
        return;
    }
    const bool loading = px->IsLoading() != FALSE;
    if (loading && m_pControl && IsOlderThan(m_pControl->GetLoadedVersion(), kQelVersion1_1_2)) {
        LetGoOfHandle();
        PX_Font(px, "Font", m_holder, &kDefault);
        Apply(false);
        return;
    }
    FontValues v;
    if (!loading && m_holder.m_pFont)
        v = values_of(m_holder.m_pFont);
    PX_String(px, "Name", v.name);
    PX_Currency(px, "Size", v.size);
    PX_Bool(px, "Bold", v.bold);
    PX_Bool(px, "Italic", v.italic);
    PX_Bool(px, "Underline", v.underline);
    PX_Bool(px, "Strikethrough", v.strike);
    PX_Short(px, "Weight", v.weight);
    PX_Short(px, "Charset", v.charset);
    if (!loading)
        return;
    IFont* font = font_of(v);
    if (!font) {
        m_bAmbient = false;   // the values are dropped; the previous font stays
        return;
    }
    LetGoOfHandle();
    m_holder.SetFont(font);
    Apply(false);
}

BOOL CQelFont::IsDefault()
{
    if (m_bAmbient || !m_holder.m_pFont)
        return TRUE;
    FontValues v = values_of(m_holder.m_pFont);
    return v.name == CString(kArial) && v.size.int64 == kDefault.cySize.int64 && v.weight == kDefault.sWeight &&
           v.charset == kDefault.sCharset && !v.italic && !v.underline && !v.strike;
}

void CQelFont::WriteCode(QelCodeSink& sink)
{
    if (!m_holder.m_pFont)
        return;
    FontValues v = values_of(m_holder.m_pFont);
    const QelCode always = { QelWrite::kAlways };
    auto put_bool = [&](const char* name, BOOL b) {
        VARIANT x;
        x.vt = VT_BOOL;
        x.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        sink.Put(name, x, always);
    };
    put_bool("Bold", v.bold);
    put_bool("Italic", v.italic);
    put_bool("Underline", v.underline);
    put_bool("Strikethrough", v.strike);
    VARIANT name;
    name.vt = VT_BSTR;
    name.bstrVal = v.name.AllocSysString();
    if (!name.bstrVal)
        AfxThrowMemoryException();
    try {
        sink.Put("Name", name, always);
    } catch (...) {
        SysFreeString(name.bstrVal);
        throw;
    }
    SysFreeString(name.bstrVal);
    VARIANT size;
    size.vt = VT_CY;
    size.cyVal = v.size;
    sink.Put("Size", size, always);
    for (auto [key, value] : { std::pair<const char*, short>{ "Weight", v.weight }, { "Charset", v.charset } }) {
        VARIANT x;
        x.vt = VT_I2;
        x.iVal = value;
        sink.Put(key, x, always);
    }
}
// }====

// {==== the control's fonts
void CQel3dCtrl::AddFont(CQelFont* font)
{
    if (std::find(m_fonts.begin(), m_fonts.end(), font) == m_fonts.end())
        m_fonts.push_back(font);
}

void CQel3dCtrl::RemoveFont(CQelFont* font) { m_fonts.erase(std::remove(m_fonts.begin(), m_fonts.end(), font), m_fonts.end()); }

void CQel3dCtrl::OnFontChanged()
{
    COleControl::OnFontChanged();
    for (CQelFont* font : std::vector<CQelFont*>(m_fonts))   // a copy: the walk holds whatever a font does
        font->Reapply();
}
// }====
