// font.cpp - the standard font object (OleCreateFontIndirect): IFont,
// IFontDisp, IPersistStream and change notices through IPropertyNotifySink.
//
// A font is its eight properties; the GDI font is made from them on
// demand (get_hFont) and dropped on every change. GDI fonts carry a count
// in one table of this layer: the font object holds one count on its
// current GDI font, AddRefHfont/ReleaseHfont add and remove others, and
// the GDI font is deleted when its count reaches 0, so a holder that kept
// an old handle keeps a working font. Sizes are CY (points x 10,000); the
// GDI height is -size x LOGPIXELSY / 72 of the screen, or of the ratio a
// caller set with SetRatio (logical units per HIMETRIC).
#include "com/com_p.h"
#include "platform/com_objects.h"
#include "platform/gdi.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

using namespace plat;

namespace {

// {==== counted GDI fonts
struct FontCounts {
    // Guards `counts`, which font objects on different threads share.
    std::mutex           lock;
    // An entry's count is at least 1: hfont_release erases it on reaching 0, so hfont_known need
    // only look for the key.
    std::map<HFONT, int> counts;   // fonts of this layer and their holders
};

// One table for the process, made on first use; a local static is initialised once even when two
// threads arrive together.
FontCounts& font_counts()
{
    static FontCounts f;
    return f;
}

void hfont_hold(HFONT f)
{
    FontCounts& c = font_counts();
    std::lock_guard<std::mutex> g(c.lock);
    // A new key starts at 0, so the first hold of a fresh GDI font makes its count 1.
    c.counts[f]++;
}

// false when `f` is not a font of this layer.
bool hfont_release(HFONT f)
{
    FontCounts& c = font_counts();
    std::unique_lock<std::mutex> g(c.lock);
    auto it = c.counts.find(f);
    if (it == c.counts.end())
        return false;
    if (--it->second == 0) {
        // The entry goes before the GDI font does: once deleted, the handle value may be given to
        // a new font, whose count must not mix with this one. The lock is let go first so that it
        // is not held over the GDI call.
        c.counts.erase(it);
        g.unlock();
        DeleteObject(f);
    }
    return true;
}

bool hfont_known(HFONT f)
{
    FontCounts& c = font_counts();
    std::lock_guard<std::mutex> g(c.lock);
    return c.counts.count(f) != 0;
}
// }====

// The persisted form (see platform/ole.h): version, charset, flags,
// weight, size, name length, name.
constexpr uint8_t kStreamVersion = 1;
// Bits of the flags byte in the stream; Load refuses a byte with any other bit set.
constexpr uint8_t kItalic = 1, kUnderline = 2, kStrike = 4;

// The whole value of a font, without its GDI handle or ratio. The defaults describe 12 point
// Arial: 120000 / 10000 = 12.
struct Props {
    std::u16string name = u"Arial";
    LONGLONG       size = 120000;   // CY units
    SHORT          weight = FW_NORMAL;
    SHORT          charset = DEFAULT_CHARSET;
    bool           italic = false, underline = false, strike = false;
    // Names compare without regard to case, so "ARIAL" equals "Arial"; change() therefore compares
    // the exact name as well.
    bool operator==(const Props& o) const
    {
        return names_equal(name.c_str(), o.name.c_str()) && size == o.size && weight == o.weight &&
               charset == o.charset && italic == o.italic && underline == o.underline && strike == o.strike;
    }
};

// Dispatch names of the properties, with their dispids.
struct DispName { const char16_t* name; DISPID id; };
// "Bold" and "Weight" are two views of the one field `weight`.
const DispName kDispNames[] = {
    { u"Name", DISPID_FONT_NAME },        { u"Size", DISPID_FONT_SIZE },
    { u"Bold", DISPID_FONT_BOLD },        { u"Italic", DISPID_FONT_ITALIC },
    { u"Underline", DISPID_FONT_UNDER },  { u"Strikethrough", DISPID_FONT_STRIKE },
    { u"Weight", DISPID_FONT_WEIGHT },    { u"Charset", DISPID_FONT_CHARSET },
};

// The font object. The property setters go through change(), which stores the value, drops the GDI
// font and tells the sinks; get_hFont makes the GDI font again when next asked.
class StdFont final : public IFont,
                      public IFontDisp,
                      public IPersistStream,
                      public IConnectionPointContainer,
                      private ComRefCounted {
public:
    // notify_ only stores the container pointer here, so passing `this` during construction is
    // fine. points_ keeps a pointer to the member notify_.
    explicit StdFont(const Props& p) : props_(p), notify_(this, IID_IPropertyNotifySink)
    {
        points_.add(&notify_);
    }
    // Gives back only the object's own count; a GDI font that others hold through AddRefHfont
    // outlives the object.
    ~StdFont() override { drop_font(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        // The casts matter: each base has its own address, and the table carries void*. IUnknown
        // is answered with the IFont base each time, since COM compares that pointer for identity.
        // IDispatch goes to IFontDisp, the base that has Invoke.
        return query_table(static_cast<IFont*>(this), riid, ppv,
                           { { &IID_IUnknown, static_cast<IFont*>(this) },
                             { &IID_IFont, static_cast<IFont*>(this) },
                             { &IID_IFontDisp, static_cast<IFontDisp*>(this) },
                             { &IID_IDispatch, static_cast<IFontDisp*>(this) },
                             { &IID_IPersist, static_cast<IPersistStream*>(this) },
                             { &IID_IPersistStream, static_cast<IPersistStream*>(this) },
                             { &IID_IConnectionPointContainer, static_cast<IConnectionPointContainer*>(this) } });
    }
    PLATFORM_COM_REFCOUNT

    // {==== IFont
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        return com_guard([&] {
            *name = bstr_of_u16(props_.name);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override
    {
        // Load refuses an empty name too.
        if (!name || SysStringLen(name) == 0)
            return E_INVALIDARG;
        return com_guard([&] {
            std::u16string n = u16_of_bstr(name);
            return change(DISPID_FONT_NAME, [&](Props& p) { p.name = n; });
        });
    }
    HRESULT STDMETHODCALLTYPE get_Size(CY* size) override { return size ? (size->int64 = props_.size, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE put_Size(CY size) override
    {
        // The upper limit keeps the size within the four bytes that Save writes.
        if (size.int64 <= 0 || size.int64 > 0x7FFFFFFF)
            return E_INVALIDARG;
        return change(DISPID_FONT_SIZE, [&](Props& p) { p.size = size.int64; });
    }
    // Bold is derived from the weight: 550 answers FALSE, 551 TRUE.
    HRESULT STDMETHODCALLTYPE get_Bold(BOOL* b) override { return b ? (*b = props_.weight > 550, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE put_Bold(BOOL b) override
    {
        // Overwrites the exact weight: TRUE turns a weight of 900 into 700, and the sinks hear of
        // Bold, not of Weight.
        return change(DISPID_FONT_BOLD, [&](Props& p) { p.weight = b ? FW_BOLD : FW_NORMAL; });
    }
    HRESULT STDMETHODCALLTYPE get_Italic(BOOL* b) override { return b ? (*b = props_.italic, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE put_Italic(BOOL b) override
    {
        return change(DISPID_FONT_ITALIC, [&](Props& p) { p.italic = b; });
    }
    HRESULT STDMETHODCALLTYPE get_Underline(BOOL* b) override { return b ? (*b = props_.underline, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE put_Underline(BOOL b) override
    {
        return change(DISPID_FONT_UNDER, [&](Props& p) { p.underline = b; });
    }
    HRESULT STDMETHODCALLTYPE get_Strikethrough(BOOL* b) override { return b ? (*b = props_.strike, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE put_Strikethrough(BOOL b) override
    {
        return change(DISPID_FONT_STRIKE, [&](Props& p) { p.strike = b; });
    }
    HRESULT STDMETHODCALLTYPE get_Weight(SHORT* w) override { return w ? (*w = props_.weight, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE put_Weight(SHORT w) override
    {
        if (w < 0 || w > 1000)
            return E_INVALIDARG;
        return change(DISPID_FONT_WEIGHT, [&](Props& p) { p.weight = w; });
    }
    HRESULT STDMETHODCALLTYPE get_Charset(SHORT* c) override { return c ? (*c = props_.charset, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE put_Charset(SHORT c) override
    {
        // LOGFONT and the stream's reader both limit a character set to 0..255.
        if (c < 0 || c > 255)
            return E_INVALIDARG;
        return change(DISPID_FONT_CHARSET, [&](Props& p) { p.charset = c; });
    }
    // The handle comes without a count for the caller. It stays valid until the next change drops
    // it, unless the caller takes a count with AddRefHfont.
    HRESULT STDMETHODCALLTYPE get_hFont(HFONT* font) override
    {
        if (!font)
            return E_POINTER;
        *font = nullptr;
        return com_guard([&] { return make_font(font); });
    }
    HRESULT make_font(HFONT* font)
    {
        // Made once and kept; later calls answer the same handle until drop_font.
        if (!hfont_) {
            LOGFONTA lf = {};
            // A negative height asks GDI for the character height without internal leading. 12
            // points at 96 pixels per inch: 120000 / 10000 * 96 / 72 = 16, so lfHeight is -16.
            lf.lfHeight = -static_cast<LONG>(std::lround(static_cast<double>(props_.size) / 10000.0 * pixels_per_inch() / 72.0));
            lf.lfWeight = props_.weight;
            lf.lfItalic = props_.italic;
            lf.lfUnderline = props_.underline;
            lf.lfStrikeOut = props_.strike;
            lf.lfCharSet = static_cast<BYTE>(props_.charset);
            std::string face = text_of_units(props_.name.data(), props_.name.size());
            // Longer names are cut to 31 bytes; `lf` was zeroed, so the last byte still ends the
            // string.
            std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
            HFONT f = CreateFontIndirectA(&lf);
            if (!f)
                return E_OUTOFMEMORY;
            // The object's own count, given back by drop_font.
            hfont_hold(f);
            hfont_ = f;
        }
        *font = hfont_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IFont** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return com_guard([&] {
            // The copy takes the properties and the ratio. It starts without a GDI font, without
            // sinks and not dirty.
            auto* f = new StdFont(props_);
            f->logical_ = logical_;
            f->himetric_ = himetric_;
            *out = static_cast<IFont*>(f);
            return S_OK;
        });
    }
    // Reads the other font through its interface, as it may be another implementation. S_OK means
    // equal, S_FALSE different; the ratio plays no part.
    HRESULT STDMETHODCALLTYPE IsEqual(IFont* other) override
    {
        if (!other)
            return E_POINTER;
        return com_guard([&] {
            Props p;
            BSTR name = nullptr;
            CY size;
            BOOL italic, underline, strike;
            HRESULT hr = other->get_Name(&name);
            if (SUCCEEDED(hr)) {
                p.name = u16_of_bstr(name);
                // get_Name hands over a new BSTR, so it is freed as soon as its text is copied,
                // before the other getters can fail.
                SysFreeString(name);
                if (FAILED(other->get_Size(&size)) || FAILED(other->get_Weight(&p.weight)) ||
                    FAILED(other->get_Charset(&p.charset)) || FAILED(other->get_Italic(&italic)) ||
                    FAILED(other->get_Underline(&underline)) || FAILED(other->get_Strikethrough(&strike)))
                    return E_FAIL;
                p.size = size.int64;
                p.italic = italic;
                p.underline = underline;
                p.strike = strike;
            }
            return FAILED(hr) ? hr : p == props_ ? S_OK : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE SetRatio(LONG logical, LONG himetric) override
    {
        if (logical <= 0 || himetric <= 0)
            return E_INVALIDARG;
        logical_ = logical;
        himetric_ = himetric;
        // The GDI height depends on the ratio, so the old font no longer fits. The ratio is not a
        // persisted property: neither dirty_ nor the sinks are touched.
        drop_font();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryTextMetrics(TEXTMETRICOLE* tm) override
    {
        if (!tm)
            return E_POINTER;
        HFONT f;
        // The handle is borrowed from this object, so it is not released here.
        HRESULT hr = get_hFont(&f);
        if (FAILED(hr))
            return hr;
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc)
            return E_OUTOFMEMORY;
        HGDIOBJ old = SelectObject(dc, f);
        BOOL ok = GetTextMetricsA(dc, tm);
        // The font must be out of the DC before the DC goes, because GDI does not delete a font
        // that is still selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        return ok ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE AddRefHfont(HFONT f) override
    {
        // Without this check hfont_hold would enter a foreign handle into the table, and its last
        // release would delete a font this layer did not make.
        if (!f || !hfont_known(f))
            return E_INVALIDARG;
        hfont_hold(f);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReleaseHfont(HFONT f) override
    {
        return f && hfont_release(f) ? S_OK : E_INVALIDARG;
    }
    // Accepted without effect: the height follows the screen or SetRatio, not a caller's DC.
    HRESULT STDMETHODCALLTYPE SetHdc(HDC) override { return S_OK; }
    // }====

    // {==== IDispatch (IFontDisp)
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override
    {
        if (out)
            *out = nullptr;
        // Matches the count of 0 above: there is no type information at any index.
        return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (!names || !ids || count == 0)
            return E_INVALIDARG;
        // All ids start as unknown; only names[0] can be a property. Further names would be
        // arguments, and these properties have none.
        for (UINT i = 0; i < count; i++)
            ids[i] = DISPID_UNKNOWN;
        for (const DispName& d : kDispNames)
            if (names_equal(d.name, names[0]))
                ids[0] = d.id;
        // With more than one name the call fails, though ids[0] may still hold a valid id.
        return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* arg_err) override
    {
        if (!params)
            return E_INVALIDARG;
        return com_guard([&] {
            // Tested first, so a call flagged both as method and as property get, as some script
            // engines make, reads the property.
            if (flags & DISPATCH_PROPERTYGET)
                return get_property(id, params, result);
            if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
                return put_property(id, params, arg_err);
            return DISP_E_MEMBERNOTFOUND;
        });
    }
    // }====

    // {==== IPersistStream
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override
    {
        return clsid ? (*clsid = CLSID_StdFont, S_OK) : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    // Reads into a separate Props and takes it over only when everything is read and checked, so a
    // failed Load leaves the font as it was, though the stream has moved.
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override
    {
        if (!stream)
            return E_POINTER;
        return com_guard([&] {
            // Byte 0 version, 1-2 charset, 3 flags, 4-5 weight, 6-9 size, 10 name length; numbers
            // have the low byte first.
            uint8_t head[11];
            if (!read_all(stream, head, sizeof head) || head[0] != kStreamVersion)
                return E_FAIL;
            Props p;
            p.charset = static_cast<SHORT>(head[1] | head[2] << 8);
            p.italic = head[3] & kItalic;
            p.underline = head[3] & kUnderline;
            p.strike = head[3] & kStrike;
            p.weight = static_cast<SHORT>(head[4] | head[5] << 8);
            // Each byte is widened to uint32_t before the shift, as a high byte of 0x80 or more
            // would not fit an int. C0 D4 01 00 gives 0x0001D4C0 = 120000.
            p.size = static_cast<LONGLONG>(uint32_t(head[6]) | uint32_t(head[7]) << 8 | uint32_t(head[8]) << 16 |
                                           uint32_t(head[9]) << 24);
            std::string name(head[10], '\0');
            // The name is read last, after the header has passed, and its bytes must all arrive.
            if ((head[3] & ~(kItalic | kUnderline | kStrike)) || p.size <= 0 || p.weight < 0 || p.weight > 1000 ||
                p.charset > 255 || name.empty() || !read_all(stream, name.data(), name.size()))
                return E_FAIL;
            p.name.clear();
            for (char c : name)
                p.name.push_back(static_cast<char16_t>(cp1252_to_unicode(static_cast<uint8_t>(c))));
            if (!(p == props_)) {
                props_ = p;
                drop_font();
                // DISPID_UNKNOWN tells the sinks that several properties may have changed, so they
                // should read all of them again.
                notify(DISPID_UNKNOWN);
            }
            dirty_ = false;
            return S_OK;
        });
    }
    // Writes the form that Load reads. Characters outside code page 1252 are stored as "?".
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clear_dirty) override
    {
        if (!stream)
            return E_POINTER;
        return com_guard([&] {
            std::string name = text_of_units(props_.name.data(), props_.name.size());
            // The length has a single byte in the header.
            if (name.size() > 255)
                name.resize(255);
            uint32_t size = static_cast<uint32_t>(props_.size);
            uint8_t head[11] = {
                kStreamVersion,
                static_cast<uint8_t>(props_.charset), static_cast<uint8_t>(props_.charset >> 8),
                static_cast<uint8_t>((props_.italic ? kItalic : 0) | (props_.underline ? kUnderline : 0) |
                                     (props_.strike ? kStrike : 0)),
                static_cast<uint8_t>(props_.weight), static_cast<uint8_t>(props_.weight >> 8),
                static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
                static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(name.size()),
            };
            ULONG put = 0;
            HRESULT hr = stream->Write(head, sizeof head, &put);
            if (SUCCEEDED(hr))
                hr = stream->Write(name.data(), static_cast<ULONG>(name.size()), &put);
            // The font stays dirty when either write fails, or when the caller keeps the flag, as
            // for a save of a copy.
            if (SUCCEEDED(hr) && clear_dirty)
                dirty_ = false;
            return hr;
        });
    }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (!size)
            return E_POINTER;
        // The 11 header bytes and the longest name: 266.
        size->QuadPart = 11 + 255;
        return S_OK;
    }
    // }====

    // {==== IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override
    {
        return points_.EnumConnectionPoints(out);
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** out) override
    {
        return points_.FindConnectionPoint(riid, out);
    }
    // }====

private:
    // The common path of the setters: `apply` edits a copy, and a copy that comes out unchanged
    // ends the call without making the font dirty or notifying.
    template <class F> HRESULT change(DISPID id, F&& apply)
    {
        Props p = props_;
        apply(p);
        if (p == props_ && p.name == props_.name)   // nothing changed, not even the name's case
            return S_OK;
        props_ = p;
        dirty_ = true;
        // Dropped before the sinks are told, so a sink that asks for hFont in OnChanged gets a
        // font with the new properties.
        drop_font();
        notify(id);
        return S_OK;
    }
    void notify(DISPID id)
    {
        // The cast holds because Advise stored the pointer that the sink answered for
        // IID_IPropertyNotifySink.
        notify_.for_each_sink([id](IUnknown* u) { static_cast<IPropertyNotifySink*>(u)->OnChanged(id); });
    }
    void drop_font()
    {
        if (hfont_)
            hfont_release(hfont_);
        // Null marks the font as not made, so get_hFont builds a new one and a second drop_font
        // does nothing.
        hfont_ = nullptr;
    }
    // Vertical logical units per inch for the GDI height: from the ratio if set, else from the
    // screen, with 96 as the fallback.
    double pixels_per_inch() const
    {
        // An inch is 2540 HIMETRIC, so SetRatio(96, 2540) gives 96 and SetRatio(192, 2540) doubles
        // the height.
        if (logical_ && himetric_)
            return static_cast<double>(logical_) * 2540.0 / himetric_;
        HDC dc = CreateCompatibleDC(nullptr);
        int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc)
            DeleteDC(dc);
        return dpi > 0 ? dpi : 96;
    }
    static bool read_all(IStream* s, void* buf, size_t n)
    {
        ULONG got = 0;
        // A short read counts as failure: 10 of the 11 header bytes make Load answer E_FAIL.
        return SUCCEEDED(s->Read(buf, static_cast<ULONG>(n), &got)) && got == n;
    }
    HRESULT get_property(DISPID id, DISPPARAMS* params, VARIANT* result)
    {
        if (params->cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        if (!result)
            return E_INVALIDARG;
        // Sets the result empty without freeing what it held, so the caller must not pass a
        // VARIANT that still owns something.
        VariantInit(result);
        switch (id) {
        case DISPID_FONT_NAME: result->vt = VT_BSTR; return get_Name(&result->bstrVal);
        case DISPID_FONT_SIZE: result->vt = VT_CY; result->cyVal.int64 = props_.size; return S_OK;
        // Automation's true is -1, not 1, hence VARIANT_TRUE; the limit of 550 must stay that of
        // get_Bold.
        case DISPID_FONT_BOLD: result->vt = VT_BOOL; result->boolVal = props_.weight > 550 ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
        case DISPID_FONT_ITALIC: result->vt = VT_BOOL; result->boolVal = props_.italic ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
        case DISPID_FONT_UNDER: result->vt = VT_BOOL; result->boolVal = props_.underline ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
        case DISPID_FONT_STRIKE: result->vt = VT_BOOL; result->boolVal = props_.strike ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
        case DISPID_FONT_WEIGHT: result->vt = VT_I2; result->iVal = props_.weight; return S_OK;
        case DISPID_FONT_CHARSET: result->vt = VT_I2; result->iVal = props_.charset; return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
    // Converts the one argument to the property's type and goes through the interface's setter, so
    // range checks, dirty flag and notices are the same as for a direct call.
    HRESULT put_property(DISPID id, DISPPARAMS* params, UINT* arg_err)
    {
        if (params->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        // Indexed by dispid: 0 name, 2 size, 3 to 6 the four switches, 7 weight, 8 charset. Dispid
        // 1 is not a property and is refused below, so its VT_EMPTY is not used.
        static const VARTYPE kTypes[9] = { VT_BSTR, VT_EMPTY, VT_CY, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_I2, VT_I2 };
        if (id < 0 || id > 8 || id == 1)
            return DISP_E_MEMBERNOTFOUND;
        VARIANT v;
        VariantInit(&v);
        // Lets a script pass other types: the integer 14 becomes a CY of 140000, 14 points. The
        // caller's argument is left as it is.
        HRESULT hr = VariantChangeType(&v, &params->rgvarg[0], 0, kTypes[id]);
        if (FAILED(hr)) {
            // The index of the argument that did not convert; there is only one.
            if (arg_err)
                *arg_err = 0;
            return hr;
        }
        switch (id) {
        case DISPID_FONT_NAME: hr = put_Name(v.bstrVal); break;
        case DISPID_FONT_SIZE: hr = put_Size(v.cyVal); break;
        case DISPID_FONT_BOLD: hr = put_Bold(v.boolVal != 0); break;
        case DISPID_FONT_ITALIC: hr = put_Italic(v.boolVal != 0); break;
        case DISPID_FONT_UNDER: hr = put_Underline(v.boolVal != 0); break;
        case DISPID_FONT_STRIKE: hr = put_Strikethrough(v.boolVal != 0); break;
        case DISPID_FONT_WEIGHT: hr = put_Weight(v.iVal); break;
        case DISPID_FONT_CHARSET: hr = put_Charset(v.iVal); break;
        }
        // Needed for the name, whose converted BSTR belongs to `v`; put_Name has made its own
        // copy.
        VariantClear(&v);
        return hr;
    }

    Props                    props_;
    HFONT                    hfont_ = nullptr;   // one count held; null until asked for
    // Both are 0 until SetRatio, which accepts only positive values, so they are set together.
    LONG                     logical_ = 0;       // SetRatio's; 0: the screen
    LONG                     himetric_ = 0;
    bool                     dirty_ = false;     // changed since loaded or saved
    PlatformConnectionPoint  notify_;            // IPropertyNotifySink
    // Points at notify_ and is declared after it, so it is destroyed first.
    PlatformConnectionPoints points_;
};

}  // namespace

// Makes a font from `desc` and answers its `riid` interface; a null `desc` gives the defaults of
// Props.
HRESULT OleCreateFontIndirect(LPFONTDESC desc, REFIID riid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    Props p;
    if (desc) {
        // The same ranges as the setters enforce, since the constructor takes Props unchecked. A
        // structure larger than FONTDESC is accepted.
        if (desc->cbSizeofstruct < sizeof(FONTDESC) || desc->cySize.int64 <= 0 || desc->cySize.int64 > 0x7FFFFFFF ||
            desc->sWeight < 0 || desc->sWeight > 1000 || desc->sCharset < 0 || desc->sCharset > 255)
            return E_INVALIDARG;
        // A null or empty name keeps the default face.
        if (desc->lpstrName && *desc->lpstrName)
            p.name = u16_of(desc->lpstrName);
        p.size = desc->cySize.int64;
        p.weight = desc->sWeight;
        p.charset = desc->sCharset;
        p.italic = desc->fItalic;
        p.underline = desc->fUnderline;
        p.strike = desc->fStrikethrough;
    }
    return com_guard([&] {
        auto* f = new StdFont(p);
        HRESULT hr = f->QueryInterface(riid, out);
        // Gives up the creation reference: after a successful QueryInterface the caller's is the
        // only one left, and after a failed one this deletes the font.
        f->Release();
        return hr;
    });
}
