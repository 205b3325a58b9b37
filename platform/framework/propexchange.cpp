// propexchange.cpp - the three property exchanges and the PX_ calls.
//
// Every PX_ call becomes one ExchangeProp with a VARTYPE that says what
// the value pointer holds; each exchange has one switch over those types.
// The font travels through the font's own IPersistStream, over a stream
// that reads and writes the archive in place.
#include "platform/framework/propexchange.h"
#include "platform/framework/fontholder.h"
#include "platform/kernel.h"

#include <cstring>

namespace {

// {==== helpers
// Copies the value of type `vt` from `from` to `to`.
void copy_value(VARTYPE vt, void* to, const void* from)
{
    // The tag names the C++ type behind the pointer, not the VARIANT member: VT_BOOL means a BOOL,
    // not a VARIANT_BOOL, and VT_BSTR means a CString. The switches in equal_value and in the
    // ExchangeProp methods must keep to the same pairing.
    switch (vt) {
    case VT_BOOL: *(BOOL*)to = *(const BOOL*)from; break;
    case VT_I2:   *(short*)to = *(const short*)from; break;
    case VT_I4:   *(LONG*)to = *(const LONG*)from; break;
    case VT_UI4:  *(DWORD*)to = *(const DWORD*)from; break;
    case VT_R8:   *(double*)to = *(const double*)from; break;
    case VT_CY:   *(CY*)to = *(const CY*)from; break;
    case VT_BSTR: *(CString*)to = *(const CString*)from; break;
    default:      AfxThrowOleException(E_INVALIDARG);
    }
}

// Lets the property bag leave out values that equal their default. An unknown type counts as
// different, so it goes on to the saving switch, which throws for it.
bool equal_value(VARTYPE vt, const void* a, const void* b)
{
    switch (vt) {
    // Compared as truth values, so 1 and -1 are equal.
    case VT_BOOL: return (*(const BOOL*)a != 0) == (*(const BOOL*)b != 0);
    case VT_I2:   return *(const short*)a == *(const short*)b;
    case VT_I4:   return *(const LONG*)a == *(const LONG*)b;
    case VT_UI4:  return *(const DWORD*)a == *(const DWORD*)b;
    case VT_R8:   return *(const double*)a == *(const double*)b;
    case VT_CY:   return ((const CY*)a)->int64 == ((const CY*)b)->int64;
    case VT_BSTR: return *(const CString*)a == *(const CString*)b;
    default:      return false;
    }
}

// The block's bytes as a new moveable block (NULL for none or empty).
HGLOBAL block_from_bytes(const void* data, size_t n)
{
    if (!n)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    // A failed allocation and a failed lock share the exit below, which frees the handle if there
    // is one before it throws.
    void* p = h ? GlobalLock(h) : nullptr;
    if (!p) {
        if (h)
            GlobalFree(h);
        AfxThrowMemoryException();
    }
    std::memcpy(p, data, n);
    GlobalUnlock(h);
    return h;
}

// The result is a separate block that the caller owns; a null source gives null.
HGLOBAL copy_block(HGLOBAL from)
{
    if (!from)
        return nullptr;
    size_t n = GlobalSize(from);
    void* p = GlobalLock(from);
    if (!p)
        return nullptr;
    HGLOBAL h = nullptr;
    // block_from_bytes throws when memory runs out. The source must be unlocked on that way out
    // too, or its lock count would stay raised.
    try {
        h = block_from_bytes(p, n);
    } catch (...) {
        GlobalUnlock(from);
        throw;
    }
    GlobalUnlock(from);
    return h;
}

// Takes ownership of `with` and frees the block held before. The comparison keeps a handle that
// replaces itself from being freed while still in use.
void replace_block(HGLOBAL* blob, HGLOBAL with)
{
    if (*blob && *blob != with)
        GlobalFree(*blob);
    *blob = with;
}

// An IStream over an archive, for objects that persist themselves into
// it. Lives on the stack for one call; archive exceptions are kept and
// rethrown by the caller once the object's method has returned.
struct ArchiveStream : IStream {
    explicit ArchiveStream(CArchive& ar) : m_ar(ar) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IStream) || IsEqualIID(riid, IID_ISequentialStream)) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed and nothing is ever deleted, because the object lives on the stack. For
    // the same reason an object given this stream must not keep the pointer after its Load or Save
    // returns.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(void* buf, ULONG bytes, ULONG* read) override
    {
        try {
            ULONG n = m_ar.Read(buf, bytes);
            if (read)
                *read = n;
            // A short read still returns S_OK, so the object may well report success; m_cause is
            // what records the cut. With 8 bytes asked and 3 left, *read becomes 3, m_cause
            // becomes endOfFile, and ExchangeFontProp throws after Load returns.
            if (n < bytes)   // the object wants more than the archive holds: it was cut
                m_cause = CArchiveException::endOfFile;
            return S_OK;
        } catch (CArchiveException& e) {
            // A C++ exception must not pass through the COM object that called Read, so its cause
            // is stored and the object sees a plain failure code.
            m_cause = e.m_cause;
            return STG_E_READFAULT;
        } catch (...) {
            m_cause = CArchiveException::genericException;
            return STG_E_READFAULT;
        }
    }
    HRESULT STDMETHODCALLTYPE Write(const void* buf, ULONG bytes, ULONG* written) override
    {
        try {
            m_ar.Write(buf, bytes);
            if (written)
                *written = bytes;
            return S_OK;
        } catch (...) {
            m_cause = CArchiveException::genericException;
            return STG_E_WRITEFAULT;
        }
    }
    // The stream is purely sequential: an object that needs to seek, measure or clone it while
    // persisting gets E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

    CArchive& m_ar;
    int m_cause = CArchiveException::none;   // what the archive threw inside Read or Write
};

// The caller owns the string and frees it with SysFreeString.
BSTR wide_name(LPCTSTR name) { return CString(name).AllocSysString(); }
// }====

}  // namespace

// {==== CPropExchange
BOOL CPropExchange::ExchangeVersion(DWORD& version_loaded, DWORD default_version, BOOL convert)
{
    // When loading, the default is both the starting value and the fallback, so an exchange that
    // finds no stored version still leaves a defined one in m_dwVersion and version_loaded.
    if (m_bLoading) {
        DWORD v = default_version;
        BOOL ok = ExchangeProp("_Version", VT_UI4, &v, &default_version);
        version_loaded = m_dwVersion = v;
        return ok;
    }
    // With convert the data is saved in the default version, otherwise in the one it was loaded
    // with. Loaded as 1 with a default of 2, it is written as 2 or as 1 respectively.
    DWORD v = convert ? default_version : version_loaded;
    m_dwVersion = v;
    // The null default matters for the property bag, which skips a value equal to its default
    // unless it saves everything; without a default there is nothing to compare with.
    return ExchangeProp("_Version", VT_UI4, &v, nullptr);   // always written
}
// }====

// {==== CArchivePropExchange
namespace {
// One call serves both directions, so the type written and the type read back cannot drift apart.
template <class T> void transfer(CArchive& ar, bool loading, T& v)
{
    if (loading)
        ar >> v;
    else
        ar << v;
}
}  // namespace

CArchivePropExchange::CArchivePropExchange(CArchive& ar) : m_ar(ar) { m_bLoading = ar.IsLoading(); }

// Name and default are ignored: the archive holds bare values, told apart by their order alone.
// Adding, removing or reordering PX_ calls, or changing a type, therefore changes the format, and
// older data needs a version check around the call.
BOOL CArchivePropExchange::ExchangeProp(LPCTSTR, VARTYPE vt, void* value, const void*)
{
    bool loading = m_bLoading != FALSE;
    switch (vt) {
    case VT_BOOL: {
        // A BOOL takes one byte in the archive. The value is written back in both directions, so
        // saving also normalises the caller's variable: -1 is stored as 1 and becomes 1 in memory.
        BYTE b = *(BOOL*)value ? 1 : 0;
        transfer(m_ar, loading, b);
        *(BOOL*)value = b != 0;
        break;
    }
    case VT_I2:   transfer(m_ar, loading, *(short*)value); break;
    case VT_I4:   transfer(m_ar, loading, *(LONG*)value); break;
    case VT_UI4:  transfer(m_ar, loading, *(DWORD*)value); break;
    case VT_R8:   transfer(m_ar, loading, *(double*)value); break;
    case VT_CY:   transfer(m_ar, loading, ((CY*)value)->int64); break;
    case VT_BSTR: {
        CString& s = *(CString*)value;
        if (loading)
            m_ar >> s;
        else
            m_ar << s;
        break;
    }
    default:
        AfxThrowOleException(E_INVALIDARG);
    }
    return TRUE;
}

BOOL CArchivePropExchange::ExchangeBlobProp(LPCTSTR, HGLOBAL* blob, HGLOBAL)
{
    if (m_bLoading) {
        // The format is a DWORD length followed by that many bytes. The new block is complete
        // before replace_block runs, so an exception up to that point leaves the caller's old
        // block in place. A length of 0 yields a null handle, and the default plays no part.
        DWORD n = 0;
        m_ar >> n;
        std::string bytes;
        m_ar.ReadExact(bytes, n);
        replace_block(blob, block_from_bytes(bytes.data(), bytes.size()));
        return TRUE;
    }
    DWORD n = *blob ? (DWORD)GlobalSize(*blob) : 0;
    void* p = n ? GlobalLock(*blob) : nullptr;
    // Checked before the length is written, so a failed lock does not leave a length in the
    // archive without its bytes.
    if (n && !p)
        AfxThrowMemoryException();
    m_ar << n;
    // The archive may throw while writing; the block must be unlocked on that path as well.
    try {
        m_ar.Write(p, n);
    } catch (...) {
        if (p)
            GlobalUnlock(*blob);
        throw;
    }
    if (p)
        GlobalUnlock(*blob);
    return TRUE;
}

BOOL CArchivePropExchange::ExchangeFontProp(LPCTSTR, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient)
{
    ArchiveStream stream(m_ar);
    IFont* target = nullptr;
    if (m_bLoading) {
        // A fresh font, so that a failed read leaves the holder's font alone.
        HRESULT hr = OleCreateFontIndirect(const_cast<FONTDESC*>(def), IID_IFont, (void**)&target);
        if (FAILED(hr))
            AfxThrowOleException(hr);
    } else {
        // Saving needs a font object to persist, so a holder without one is initialised first,
        // from the default or the ambient font. Saving can thus change the holder.
        if (!font.m_pFont)
            font.InitializeFont(def, ambient);
        target = font.m_pFont;
        // This extra reference gives both directions one to drop, so the failure path below can
        // release target without asking which way the data goes.
        target->AddRef();
    }
    IPersistStream* persist = nullptr;
    HRESULT hr = target->QueryInterface(IID_IPersistStream, (void**)&persist);
    if (SUCCEEDED(hr)) {
        // FALSE tells the font not to clear its dirty flag on saving.
        hr = m_bLoading ? persist->Load(&stream) : persist->Save(&stream, FALSE);
        persist->Release();
    }
    // Both conditions are needed: Load can succeed on a short read, when only m_cause tells that
    // the archive was cut.
    if (FAILED(hr) || stream.m_cause != CArchiveException::none) {
        target->Release();
        // The archive's own cause comes first because hr is then at most a consequence of it.
        if (stream.m_cause != CArchiveException::none)
            AfxThrowArchiveException(stream.m_cause, m_ar.GetFile() ? (LPCTSTR)m_ar.GetFile()->GetFilePath() : nullptr);
        AfxThrowOleException(hr);
    }
    if (m_bLoading)
        font.SetFont(target);   // the holder takes the reference
    else
        target->Release();
    return TRUE;
}
// }====

// {==== CResetPropExchange
CResetPropExchange::CResetPropExchange() { m_bLoading = TRUE; }

// Nothing is stored to read a version from, so the default becomes the loaded version without
// going through ExchangeProp.
BOOL CResetPropExchange::ExchangeVersion(DWORD& version_loaded, DWORD default_version, BOOL)
{
    version_loaded = m_dwVersion = default_version;
    return TRUE;
}

BOOL CResetPropExchange::ExchangeProp(LPCTSTR, VARTYPE vt, void* value, const void* def)
{
    // A property without a default keeps its present value, and the call still returns TRUE.
    if (def)
        copy_value(vt, value, def);
    return TRUE;
}

BOOL CResetPropExchange::ExchangeBlobProp(LPCTSTR, HGLOBAL* blob, HGLOBAL def)
{
    // The default is copied because the property will own and later free its block, while `def`
    // stays with the caller. The copy is made before the old block is freed.
    replace_block(blob, copy_block(def));
    return TRUE;
}

BOOL CResetPropExchange::ExchangeFontProp(LPCTSTR, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient)
{
    font.InitializeFont(def, ambient);
    return TRUE;
}
// }====

// {==== CPropbagPropExchange
CPropbagPropExchange::CPropbagPropExchange(IPropertyBag* bag, IErrorLog* log, BOOL loading, BOOL save_all)
    : m_pBag(bag), m_pLog(log), m_bSaveAll(save_all)
{
    m_bLoading = loading;
}

BOOL CPropbagPropExchange::read(LPCTSTR name, VARIANT* out)
{
    // The bag takes the incoming type as the type wanted. VT_EMPTY lets it return whatever it
    // holds, and the callers convert or check the type themselves.
    VariantInit(out);
    BSTR w = wide_name(name);
    HRESULT hr = m_pBag->Read(w, out, m_pLog);
    SysFreeString(w);
    if (FAILED(hr)) {
        // Leaves the variant empty after a failure, so callers can clear it again without harm.
        VariantClear(out);
        return FALSE;
    }
    return TRUE;
}

// Takes over the contents of `value`: they are cleared whether or not the bag accepts them, and
// before the throw. Callers must not free the string, array or interface they put in.
void CPropbagPropExchange::write(LPCTSTR name, VARIANT* value)
{
    BSTR w = wide_name(name);
    HRESULT hr = m_pBag->Write(w, value);
    SysFreeString(w);
    VariantClear(value);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

BOOL CPropbagPropExchange::ExchangeProp(LPCTSTR name, VARTYPE vt, void* value, const void* def)
{
    VARIANT v;
    if (m_bLoading) {
        // Colours may come back in either 32-bit form; everything else as its own type.
        VARTYPE want = vt == VT_UI4 ? (VARTYPE)VT_I4 : vt;
        bool ok = read(name, &v);
        // Taken as it is, because converting to VT_I4 fails above 0x7FFFFFFF. The system colour
        // 0x80000005 arrives here unchanged as VT_UI4; as VT_I4 it arrives as -2147483643 and the
        // cast below restores the same bits. Returning without VariantClear is fine, as an integer
        // owns nothing.
        if (ok && vt == VT_UI4 && v.vt == VT_UI4) {
            *(DWORD*)value = v.ulVal;
            return TRUE;
        }
        // Converts in place, so a bag that holds the text "12" can still fill a numeric property.
        // A failed conversion is treated like a missing property.
        ok = ok && SUCCEEDED(VariantChangeType(&v, &v, 0, want));
        if (ok) {
            switch (vt) {
            case VT_BOOL: *(BOOL*)value = v.boolVal != 0; break;
            case VT_I2:   *(short*)value = v.iVal; break;
            case VT_I4:   *(LONG*)value = v.lVal; break;
            case VT_UI4:  *(DWORD*)value = (DWORD)v.lVal; break;
            case VT_R8:   *(double*)value = v.dblVal; break;
            case VT_CY:   *(CY*)value = v.cyVal; break;
            case VT_BSTR: *(CString*)value = AfxStringFromBSTR(v.bstrVal); break;
            default:      ok = false;
            }
        }
        VariantClear(&v);
        // FALSE is returned even when the default was filled in, so the result tells whether the
        // bag supplied the value. Without a default the variable stays untouched.
        if (!ok && def)
            copy_value(vt, value, def);
        return ok;
    }
    // A value left out here comes back through the default on loading: 5 with a default of 5 is
    // not written, and the failed read puts 5 back. This works as long as both directions pass the
    // same default.
    if (!m_bSaveAll && def && equal_value(vt, value, def))
        return TRUE;
    VariantInit(&v);
    switch (vt) {
    case VT_BOOL: v.vt = VT_BOOL; v.boolVal = *(BOOL*)value ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_I2:   v.vt = VT_I2; v.iVal = *(short*)value; break;
    case VT_I4:   v.vt = VT_I4; v.lVal = *(LONG*)value; break;
    // Stored as VT_I4 with the same bits; the loading branch casts it back.
    case VT_UI4:  v.vt = VT_I4; v.lVal = (LONG)*(DWORD*)value; break;
    case VT_R8:   v.vt = VT_R8; v.dblVal = *(double*)value; break;
    case VT_CY:   v.vt = VT_CY; v.cyVal = *(CY*)value; break;
    case VT_BSTR: v.vt = VT_BSTR; v.bstrVal = ((CString*)value)->AllocSysString(); break;
    default:      AfxThrowOleException(E_INVALIDARG);
    }
    write(name, &v);
    return TRUE;
}

BOOL CPropbagPropExchange::ExchangeBlobProp(LPCTSTR name, HGLOBAL* blob, HGLOBAL def)
{
    VARIANT v;
    if (m_bLoading) {
        // Accepts nothing but a one-dimensional byte array; anything else counts as missing and
        // leads to the default.
        bool ok = read(name, &v) && v.vt == (VT_ARRAY | VT_UI1) && v.parray && SafeArrayGetDim(v.parray) == 1;
        HGLOBAL h = nullptr;
        if (ok) {
            void* data = nullptr;
            ULONG n = v.parray->rgsabound[0].cElements;
            ok = SUCCEEDED(SafeArrayAccessData(v.parray, &data));
            if (ok) {
                try {
                    h = block_from_bytes(data, n);
                } catch (...) {
                    // The array has to be unlocked before VariantClear, which cannot destroy an
                    // array that is still locked.
                    SafeArrayUnaccessData(v.parray);
                    VariantClear(&v);
                    throw;
                }
                SafeArrayUnaccessData(v.parray);
            }
        }
        VariantClear(&v);
        // An empty array in the bag is a real value: h is then null and the property becomes null,
        // not the default.
        replace_block(blob, ok ? h : copy_block(def));
        return ok;
    }
    // Skipped only when blob and default are both null. A null blob with a non-null default is
    // written as an empty array, otherwise loading would bring the default back.
    if (!m_bSaveAll && !*blob && !def)
        return TRUE;
    ULONG n = *blob ? (ULONG)GlobalSize(*blob) : 0;
    SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, n);
    if (!a)
        AfxThrowMemoryException();
    if (n) {
        void* to = nullptr;
        void* from = GlobalLock(*blob);
        if (from && SUCCEEDED(SafeArrayAccessData(a, &to))) {
            std::memcpy(to, from, n);
            SafeArrayUnaccessData(a);
        }
        if (from)
            GlobalUnlock(*blob);
    }
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = a;
    write(name, &v);
    return TRUE;
}

BOOL CPropbagPropExchange::ExchangeFontProp(LPCTSTR name, CFontHolder& font, const FONTDESC* def, IFontDisp* ambient)
{
    VARIANT v;
    if (m_bLoading) {
        // Bags may hand the font over under either interface type. punkVal serves for both, since
        // the two pointers share the variant's storage and IDispatch derives from IUnknown.
        bool ok = read(name, &v) && (v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) && v.punkVal &&
                  font.CopyFont(v.punkVal);
        // Cleared after CopyFont has run, because this drops the variant's reference to the bag's
        // font.
        VariantClear(&v);
        if (!ok)
            font.InitializeFont(def, ambient);
        return ok;
    }
    if (!font.m_pFont)
        font.InitializeFont(def, ambient);
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    // The variant holds this reference from here on, and write releases it through VariantClear.
    v.pdispVal = font.GetFontDispatch();
    if (!v.pdispVal)
        AfxThrowOleException(E_NOINTERFACE);
    write(name, &v);
    return TRUE;
}
// }====

// {==== PX_ calls
namespace {
// Value and default share the type T, so they cannot disagree with each other, but nothing ties T
// to `vt`: each PX_ call below must pair them as copy_value does.
template <class T> BOOL px(CPropExchange* px, LPCTSTR name, VARTYPE vt, T& value, const T* def)
{
    return px->ExchangeProp(name, vt, &value, def);
}
}  // namespace

// The overloads without a default pass null, which means that a reset leaves the variable alone
// and a property bag writes it every time.
BOOL PX_Bool(CPropExchange* p, LPCTSTR n, BOOL& v) { return px(p, n, VT_BOOL, v, (const BOOL*)nullptr); }
// `d` is a parameter of this call, so its address is good only until the call returns; the
// exchanges copy from it and do not keep it.
BOOL PX_Bool(CPropExchange* p, LPCTSTR n, BOOL& v, BOOL d) { return px(p, n, VT_BOOL, v, &d); }
BOOL PX_Short(CPropExchange* p, LPCTSTR n, short& v) { return px(p, n, VT_I2, v, (const short*)nullptr); }
BOOL PX_Short(CPropExchange* p, LPCTSTR n, short& v, short d) { return px(p, n, VT_I2, v, &d); }
BOOL PX_Long(CPropExchange* p, LPCTSTR n, LONG& v) { return px(p, n, VT_I4, v, (const LONG*)nullptr); }
BOOL PX_Long(CPropExchange* p, LPCTSTR n, LONG& v, LONG d) { return px(p, n, VT_I4, v, &d); }
BOOL PX_ULong(CPropExchange* p, LPCTSTR n, DWORD& v) { return px(p, n, VT_UI4, v, (const DWORD*)nullptr); }
BOOL PX_ULong(CPropExchange* p, LPCTSTR n, DWORD& v, DWORD d) { return px(p, n, VT_UI4, v, &d); }
// Colours travel as VT_UI4, which brings them under the two 32-bit forms that the property bag
// accepts on loading.
BOOL PX_Color(CPropExchange* p, LPCTSTR n, OLE_COLOR& v) { return px(p, n, VT_UI4, v, (const OLE_COLOR*)nullptr); }
BOOL PX_Color(CPropExchange* p, LPCTSTR n, OLE_COLOR& v, OLE_COLOR d) { return px(p, n, VT_UI4, v, &d); }
BOOL PX_Double(CPropExchange* p, LPCTSTR n, double& v) { return px(p, n, VT_R8, v, (const double*)nullptr); }
BOOL PX_Double(CPropExchange* p, LPCTSTR n, double& v, double d) { return px(p, n, VT_R8, v, &d); }
BOOL PX_Currency(CPropExchange* p, LPCTSTR n, CY& v) { return px(p, n, VT_CY, v, (const CY*)nullptr); }
BOOL PX_Currency(CPropExchange* p, LPCTSTR n, CY& v, CY d) { return px(p, n, VT_CY, v, &d); }
BOOL PX_String(CPropExchange* p, LPCTSTR n, CString& v) { return px(p, n, VT_BSTR, v, (const CString*)nullptr); }
BOOL PX_String(CPropExchange* p, LPCTSTR n, CString& v, const CString& d) { return px(p, n, VT_BSTR, v, &d); }
// The default handle remains the caller's: the exchanges that use it store a copy.
BOOL PX_Blob(CPropExchange* p, LPCTSTR n, HGLOBAL& blob, HGLOBAL d) { return p->ExchangeBlobProp(n, &blob, d); }
BOOL PX_Font(CPropExchange* p, LPCTSTR n, CFontHolder& font, const FONTDESC* d, IFontDisp* ambient)
{
    return p->ExchangeFontProp(n, font, d, ambient);
}
// }====
