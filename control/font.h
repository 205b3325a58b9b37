// font.h - CQelFont, the font of one text element of the chart (the
// header, the footer, the legend, an axis's annotation or title, a chart
// label): a standard font kept in a font holder, whose GDI font the
// element's engine resource receives; and qel_font, the row accessor of a
// parent's Font member.
//
// Not an automation object of its own: the parent's Font property answers
// the holder's IFontDisp, and a Font put copies the given font's
// properties (the host's object is not kept). A change a host makes
// through the answered font (Font.Bold = True) reaches the engine at once.
//
// The GDI font last handed to the engine is remembered and held (the
// holder's AddRefHfont) until another one replaces it; it is forgotten
// whenever the holder lets it go, so a later font that happens to get the
// same handle value is still handed over.
//
// Defaults: a font counts as default while it is ambient (the container's
// font, until SetFont or SetFromLogFont, or a change through the font
// object) or equal to the default description: Arial, 12 points, weight
// 400, character set 1, no attributes. A font that is not default writes
// all eight of its values into generated code.
#pragma once

#include "automation/qel_cmdtarget.h"
#include "platform/framework/fontholder.h"
#include "platform/gdi.h"

// What a chart label (object id 7) gives its font: the handle is read
// from and given to the label, which has no engine resource of its own.
class QelFontOwner {
public:
    virtual HFONT GetLabelFont() = 0;
    virtual void  SetLabelFont(HFONT font) = 0;

protected:
    ~QelFontOwner() = default;
};

class CQelFont : public CQelCmdTarget {
public:
    CQelFont();
    ~CQelFont() override;

    // The base's, then a holder filled with the default description when
    // there is none yet.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index) override;
    void Detach() override;
    CString GetTypeName() override { return "QelFont"; }
    // The element's resource: HEADER_FONT (object id 2), FOOTER_FONT (3),
    // LEGEND_FONT (4), AXIS_FONT and AXIS_TITLE_FONT (axes 9 to 11, index
    // 11 and 12); anything else vkErrorNoSuchProperty.
    WORD GetResourceId(int property, int object_id, int index, bool raise) override;

    // {== what the parents and the pages call
    IFontDisp* GetFont();                     // with a reference; null without a holder
    // A copy of `font` (null: the default description); vkErrorInvalidValue
    // for an object that is no font.
    void SetFont(IUnknown* font);
    void SetFromLogFont(const LOGFONTA& lf);  // the pages' font chooser
    HFONT GetEngineFont();                    // what the element draws with now
    // "Arial,12,Bold,Italic" of the engine's font (without the points
    // when `with_size` is false, or when they round to 0).
    CString GetFontText(bool with_size);
    void Reapply();                           // the holder's font to the engine again
    bool IsAmbientFont() const { return m_bAmbient; }
    // }==

    // {== persistence, defaults, code
    void DoPropExchange(CPropExchange* px) override;
    BOOL IsDefault() override;
    void WriteCode(QelCodeSink& sink) override;
    // }==

    // The default description.
    static const FONTDESC& DefaultDescription();

private:
    // Hands the holder's GDI font to the engine, unless it is the one
    // handed last; `ambient` becomes IsAmbientFont.
    void Apply(bool ambient);
    void LetGoOfHandle();                    // the remembered handle released and forgotten
    void FillFromAmbient();                  // the container's font, or the default description
    QelFontOwner* Owner() const;             // the chart label of a label's font

    // The font's change notices (a host changing the font it was given).
    // Uncounted: it lives inside this object and the holder lets go of
    // the font, and with it the connection, before the object goes.
    struct XNotify : AfxInterface<CQelFont, IPropertyNotifySink> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override;
        HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID id) override;
    };
    friend struct AfxInterface<CQelFont, IPropertyNotifySink>;

    XNotify     m_xNotify{ this };
    CFontHolder m_holder{ &m_xNotify };
    bool        m_bAmbient = false;        // the container's font, as it was given
    HFONT       m_hApplied = nullptr;      // the GDI font last handed to the engine; one count held
};

// The row accessor of a parent's Font member (PROPREF Dispatch):
//   { .member = M::Font, .access = qel_font<&CTitle::m_font>() }
// The get answers the font's IFontDisp, a put or putref copies the font
// given; the order lists step into the font as into any child (its
// exchange, its IsDefault, its code as the variable "aQelFont").
namespace qel_detail {
template <auto Member> void font_get(CCmdTarget* self, const AFX_DISPMAP_ENTRY&, VARIANT*, VARIANT* result)
{
    using F = field_traits<decltype(Member)>;
    CQelFont& font = static_cast<typename F::cls*>(self)->*Member;
    result->vt = VT_DISPATCH;
    result->pdispVal = font.GetFont();
}
template <auto Member> void font_put(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT*)
{
    using F = field_traits<decltype(Member)>;
    CQelFont& font = static_cast<typename F::cls*>(self)->*Member;
    const VARIANT& v = args[e.nParams];
    if (v.vt != VT_DISPATCH && v.vt != VT_UNKNOWN && v.vt != VT_EMPTY)
        font.RaiseError(vkErrorInvalidValue);
    font.SetFont(v.vt == VT_EMPTY ? nullptr : v.punkVal);
}
}  // namespace qel_detail
template <auto Member> constexpr QelAccess qel_font()
{
    QelAccess a;
    a.get = &qel_detail::font_get<Member>;
    a.put = &qel_detail::font_put<Member>;
    a.putref = &qel_detail::font_put<Member>;
    a.child = &qel_detail::child_of<Member>;
    return a;
}
