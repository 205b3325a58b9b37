// propexchange.h - property exchange: one DoPropExchange serves loading,
// saving and resetting, over an archive, over defaults or over a property
// bag.
//
// Each PX_ call names one value, its type and (optionally) its default:
//
//   archive  the value alone, in call order, no name: loading reads
//            every call unconditionally, so a reader must make exactly the
//            writer's calls. Bool 1 byte (0/1), Short 2, Long/Color 4,
//            Double 8, Currency 8, String the archive's string form, Blob
//            a DWORD count and the bytes, Font the standard font's
//            persistent form (ole.h). A truncated archive throws
//            CArchiveException endOfFile.
//   reset    loading from nothing: every value with a default takes it
//            (one without keeps its value); a font takes its default
//            description, a blob is freed.
//   bag      by name: loading takes the bag's value converted to the
//            type, or the default when the name is missing or does not
//            convert (the call then answers FALSE); saving writes every
//            value, except that a value equal to its default is left out
//            unless the save asks for all properties.
//
// Blobs are global memory blocks (kernel.h) whose content the caller
// defines. Loading frees the block the variable held and stores a new one,
// which is the caller's to GlobalFree.
#pragma once

#include "platform/framework/archive.h"
#include "platform/ole.h"

class CFontHolder;

class CPropExchange {
public:
    virtual ~CPropExchange() = default;
    BOOL  IsLoading() const { return m_bLoading; }
    // The version of the data being exchanged (set by ExchangeVersion).
    DWORD GetVersion() const { return m_dwVersion; }
    // Loading: how many bytes the data still holds, to bound counts read
    // from it before anything is allocated for them; ~0 when there is no
    // such bound (a reset, a property bag).
    virtual ULONGLONG GetBytesLeft() { return ~0ULL; }

    // "_Version": loading reads it (default `default_version`) into
    // `version_loaded` and GetVersion; saving writes `default_version` when
    // `convert`, else `version_loaded`.
    virtual BOOL ExchangeVersion(DWORD& version_loaded, DWORD default_version, BOOL convert);
    // One value: vt VT_BOOL (BOOL), VT_I2 (short), VT_I4 (LONG), VT_UI4
    // (DWORD), VT_R8 (double), VT_CY (CY) or VT_BSTR (CString); `def` of
    // the same type, or NULL for none.
    virtual BOOL ExchangeProp(LPCTSTR name, VARTYPE vt, void* value, const void* def) = 0;
    virtual BOOL ExchangeBlobProp(LPCTSTR name, HGLOBAL* blob, HGLOBAL def) = 0;
    // `def` describes the font a reset (or a missing value) gives; with
    // `ambient` the default is a copy of that font instead.
    virtual BOOL ExchangeFontProp(LPCTSTR name, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient) = 0;

protected:
    BOOL  m_bLoading = FALSE;
    DWORD m_dwVersion = 0;
};

// Over an archive (loading or storing as the archive is).
class CArchivePropExchange : public CPropExchange {
public:
    explicit CArchivePropExchange(CArchive& ar);
    ULONGLONG GetBytesLeft() override { return m_ar.GetRemaining(); }
    BOOL ExchangeProp(LPCTSTR name, VARTYPE vt, void* value, const void* def) override;
    BOOL ExchangeBlobProp(LPCTSTR name, HGLOBAL* blob, HGLOBAL def) override;
    BOOL ExchangeFontProp(LPCTSTR name, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient) override;

private:
    CArchive& m_ar;   // borrowed for the exchange
};

// Every value to its default.
class CResetPropExchange : public CPropExchange {
public:
    CResetPropExchange();
    BOOL ExchangeVersion(DWORD& version_loaded, DWORD default_version, BOOL convert) override;
    BOOL ExchangeProp(LPCTSTR name, VARTYPE vt, void* value, const void* def) override;
    BOOL ExchangeBlobProp(LPCTSTR name, HGLOBAL* blob, HGLOBAL def) override;
    BOOL ExchangeFontProp(LPCTSTR name, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient) override;
};

// Over a property bag. A failing Write throws COleException with its code.
class CPropbagPropExchange : public CPropExchange {
public:
    // `bag` and `log` are borrowed for the exchange; `log` may be NULL.
    CPropbagPropExchange(IPropertyBag* bag, IErrorLog* log, BOOL loading, BOOL save_all = FALSE);
    BOOL ExchangeProp(LPCTSTR name, VARTYPE vt, void* value, const void* def) override;
    BOOL ExchangeBlobProp(LPCTSTR name, HGLOBAL* blob, HGLOBAL def) override;
    BOOL ExchangeFontProp(LPCTSTR name, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient) override;

private:
    // Loading: the bag's value of `name` in `out` (caller clears); FALSE when missing.
    BOOL read(LPCTSTR name, VARIANT* out);
    void write(LPCTSTR name, VARIANT* value);

    IPropertyBag* m_pBag;
    IErrorLog*    m_pLog;
    BOOL          m_bSaveAll;   // saving writes values equal to their defaults too
};

BOOL PX_Bool(CPropExchange* px, LPCTSTR name, BOOL& value);
BOOL PX_Bool(CPropExchange* px, LPCTSTR name, BOOL& value, BOOL def);
BOOL PX_Short(CPropExchange* px, LPCTSTR name, short& value);
BOOL PX_Short(CPropExchange* px, LPCTSTR name, short& value, short def);
BOOL PX_Long(CPropExchange* px, LPCTSTR name, LONG& value);
BOOL PX_Long(CPropExchange* px, LPCTSTR name, LONG& value, LONG def);
BOOL PX_ULong(CPropExchange* px, LPCTSTR name, DWORD& value);
BOOL PX_ULong(CPropExchange* px, LPCTSTR name, DWORD& value, DWORD def);
BOOL PX_Color(CPropExchange* px, LPCTSTR name, OLE_COLOR& value);
BOOL PX_Color(CPropExchange* px, LPCTSTR name, OLE_COLOR& value, OLE_COLOR def);
BOOL PX_Double(CPropExchange* px, LPCTSTR name, double& value);
BOOL PX_Double(CPropExchange* px, LPCTSTR name, double& value, double def);
BOOL PX_Currency(CPropExchange* px, LPCTSTR name, CY& value);
BOOL PX_Currency(CPropExchange* px, LPCTSTR name, CY& value, CY def);
BOOL PX_String(CPropExchange* px, LPCTSTR name, CString& value);
BOOL PX_String(CPropExchange* px, LPCTSTR name, CString& value, const CString& def);
BOOL PX_Blob(CPropExchange* px, LPCTSTR name, HGLOBAL& blob, HGLOBAL def = nullptr);
BOOL PX_Font(CPropExchange* px, LPCTSTR name, CFontHolder& font, const FONTDESC* def = nullptr,
             IFontDisp* ambient = nullptr);
