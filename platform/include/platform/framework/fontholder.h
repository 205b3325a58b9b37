// fontholder.h - CFontHolder: one standard font object (ole.h) kept for a
// control or one of its objects, with change notices.
//
// The holder owns one reference to its font. When given a notify sink, it
// connects the sink to the font's IPropertyNotifySink connection point, so
// the owner hears of every change made through the font (a host setting
// Font.Bold); the connection goes when the font does. The GDI font of
// GetFontHandle is the font's own: keep it past the next change only
// through m_pFont->AddRefHfont (and ReleaseHfont).
#pragma once

#include "platform/framework/exceptions.h"
#include "platform/ole.h"

class CFontHolder {
public:
    // `notify` is borrowed and must outlive the holder (may be NULL).
    explicit CFontHolder(IPropertyNotifySink* notify);
    ~CFontHolder();
    CFontHolder(const CFontHolder&) = delete;
    CFontHolder& operator=(const CFontHolder&) = delete;

    // A font as `desc` describes it (NULL: 12-point Arial, weight 400), or a
    // copy of `ambient` when given. Throws COleException when none can be
    // made; the previous font then stays.
    void InitializeFont(const FONTDESC* desc = nullptr, IDispatch* ambient = nullptr);
    // Takes over `font` (one reference, which the holder now owns); NULL
    // leaves the holder empty.
    void SetFont(IFont* font);
    // A copy of `font`'s properties becomes the holder's font (the caller's
    // object is not kept). FALSE when `font` is no font.
    BOOL CopyFont(IUnknown* font);
    void ReleaseFont();

    HFONT GetFontHandle();                        // NULL without a font
    IFontDisp* GetFontDispatch();                 // with a reference; NULL without a font

    IFont* m_pFont = nullptr;   // owned reference; NULL when empty

private:
    IPropertyNotifySink* m_pNotify;   // borrowed
    DWORD m_dwCookie = 0;             // the sink's connection to m_pFont; 0: none
};
