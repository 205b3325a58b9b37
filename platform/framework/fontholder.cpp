// fontholder.cpp - CFontHolder over the standard font object.
#include "platform/framework/fontholder.h"

namespace {

// `notify` advised on `font`'s property-change connection point; 0 when
// the font has none.
DWORD connect(IFont* font, IPropertyNotifySink* notify)
{
    IConnectionPointContainer* container = nullptr;
    DWORD cookie = 0;
    if (SUCCEEDED(font->QueryInterface(IID_IConnectionPointContainer, (void**)&container)) && container) {
        IConnectionPoint* point = nullptr;
        if (SUCCEEDED(container->FindConnectionPoint(IID_IPropertyNotifySink, &point)) && point) {
            if (FAILED(point->Advise(notify, &cookie)))
                cookie = 0;
            point->Release();
        }
        container->Release();
    }
    return cookie;
}

void disconnect(IFont* font, DWORD cookie)
{
    IConnectionPointContainer* container = nullptr;
    if (SUCCEEDED(font->QueryInterface(IID_IConnectionPointContainer, (void**)&container)) && container) {
        IConnectionPoint* point = nullptr;
        if (SUCCEEDED(container->FindConnectionPoint(IID_IPropertyNotifySink, &point)) && point) {
            point->Unadvise(cookie);
            point->Release();
        }
        container->Release();
    }
}

}  // namespace

CFontHolder::CFontHolder(IPropertyNotifySink* notify) : m_pNotify(notify) {}

CFontHolder::~CFontHolder() { ReleaseFont(); }

void CFontHolder::InitializeFont(const FONTDESC* desc, IDispatch* ambient)
{
    IFont* font = nullptr;
    if (ambient) {
        IFont* from = nullptr;
        if (SUCCEEDED(ambient->QueryInterface(IID_IFont, (void**)&from)) && from) {
            if (FAILED(from->Clone(&font)))
                font = nullptr;
            from->Release();
        }
    }
    if (!font) {
        FONTDESC copy = {};
        if (desc)
            copy = *desc;
        HRESULT hr = OleCreateFontIndirect(desc ? &copy : nullptr, IID_IFont, (void**)&font);
        if (FAILED(hr) || !font)
            AfxThrowOleException(FAILED(hr) ? hr : E_FAIL);
    }
    SetFont(font);
}

void CFontHolder::SetFont(IFont* font)
{
    ReleaseFont();
    m_pFont = font;
    if (font && m_pNotify)
        m_dwCookie = connect(font, m_pNotify);
}

BOOL CFontHolder::CopyFont(IUnknown* font)
{
    IFont* from = nullptr;
    IFont* copy = nullptr;
    if (!font || FAILED(font->QueryInterface(IID_IFont, (void**)&from)) || !from)
        return FALSE;
    HRESULT hr = from->Clone(&copy);
    from->Release();
    if (FAILED(hr) || !copy)
        return FALSE;
    SetFont(copy);
    return TRUE;
}

void CFontHolder::ReleaseFont()
{
    if (!m_pFont)
        return;
    if (m_dwCookie)
        disconnect(m_pFont, m_dwCookie);
    m_dwCookie = 0;
    IFont* font = m_pFont;
    m_pFont = nullptr;
    font->Release();
}

HFONT CFontHolder::GetFontHandle()
{
    HFONT h = nullptr;
    if (m_pFont && FAILED(m_pFont->get_hFont(&h)))
        h = nullptr;
    return h;
}

IFontDisp* CFontHolder::GetFontDispatch()
{
    IFontDisp* disp = nullptr;
    if (m_pFont && FAILED(m_pFont->QueryInterface(IID_IFontDisp, (void**)&disp)))
        disp = nullptr;
    return disp;
}
