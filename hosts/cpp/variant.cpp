// variant.cpp - owned VARIANTs and the UTF-8 / UTF-16 converters.
//
// Conversions between types go through VariantChangeType, so a host
// coerces exactly as the objects it talks to do.
#include "host/variant.h"

#include "host/error.h"

#include <cstring>

namespace host {

// {==== text
std::u16string utf16(std::string_view s)
{
    std::u16string out;
    // One unit per byte is enough room: sequences of 1 to 3 bytes give one unit, a 4-byte sequence
    // gives two, and a bad byte gives one U+FFFD.
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned c = p[i];
        // The lead byte alone sets the length. 0 marks a byte that can't start a sequence: a
        // continuation byte (0x80 to 0xBF) or 0xF8 and above.
        unsigned len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = 0xFFFD;
        if (len == 1) {
            cp = c;
        } else if (len > 1 && i + len <= n) {
            // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4
            // bytes. E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after
            // the third.
            cp = c & (0x7F >> len);
            unsigned k = 1;
            for (; k < len && (p[i + k] & 0xC0) == 0x80; k++)
                cp = (cp << 6) | (p[i + k] & 0x3F);
            // a short sequence, an overlong form or a surrogate is no character
            static const char32_t kMin[5] = { 0, 0, 0x80, 0x800, 0x10000 };
            if (k < len || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
                cp = 0xFFFD;
                // Skips only the bytes that matched, so decoding resumes at the byte that broke
                // the sequence: E2 41 42 gives U+FFFD, "A", "B". An overlong form such as C0 80
                // has k == len and becomes a single U+FFFD.
                len = k;
            }
        } else {
            // Also reached when the input ends inside a sequence. Moving on by one byte keeps the
            // loop advancing, so a final E2 82 becomes two U+FFFD.
            len = 1;
        }
        i += len;
        if (cp >= 0x10000) {
            // Above U+FFFF a character takes a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string utf8(std::u16string_view s)
{
    std::string out;
    // Only a lower bound: a single unit can need three bytes, so the string may still grow.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); i++) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            i++;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;   // a lone surrogate
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string utf8(BSTR b)
{
    // A null BSTR is an empty string, and SysStringLen gives 0 for it. The stored length is used,
    // not a terminator, so embedded zero characters survive.
    return utf8(std::u16string_view(b ? b : u"", SysStringLen(b)));
}
// }====

// {==== Variant
Variant::Variant(const Variant& o)
{
    // VariantCopy clears its destination first, so the new storage must already be a valid empty
    // VARIANT.
    VariantInit(this);
    check(VariantCopy(this, &o), "VariantCopy");
}

Variant::Variant(Variant&& o) noexcept
{
    // Takes over the bits without AddRef or allocation. Resetting the source afterwards leaves one
    // owner; otherwise both would free the same string, array or reference.
    std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&o), sizeof(VARIANT));
    VariantInit(&o);
}

Variant& Variant::operator=(const Variant& o)
{
    if (this != &o)
        check(VariantCopy(this, &o), "VariantCopy");
    return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept
{
    if (this != &o) {
        // The old value is released before its bits are overwritten. Without the self test above,
        // a self-move would destroy the value here.
        VariantClear(this);
        std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&o), sizeof(VARIANT));
        VariantInit(&o);
    }
    return *this;
}

Variant Variant::from_bool(bool b)
{
    Variant v;
    v.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a C++ bool can't be stored directly.
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant Variant::from_i2(short x)
{
    Variant v;
    v.vt = VT_I2;
    v.iVal = x;
    return v;
}

Variant Variant::from_i4(LONG x)
{
    Variant v;
    v.vt = VT_I4;
    v.lVal = x;
    return v;
}

Variant Variant::from_r4(float x)
{
    Variant v;
    v.vt = VT_R4;
    v.fltVal = x;
    return v;
}

Variant Variant::from_r8(double x)
{
    Variant v;
    v.vt = VT_R8;
    v.dblVal = x;
    return v;
}

Variant Variant::from_cy(LONGLONG scaled)
{
    Variant v;
    v.vt = VT_CY;
    // The caller passes the amount already multiplied by 10,000: 12.5 is 125000.
    v.cyVal.int64 = scaled;
    return v;
}

Variant Variant::from_text(std::u16string_view s)
{
    Variant v;
    v.bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    if (!v.bstrVal && !s.empty())
        throw ComError(E_OUTOFMEMORY, "no memory for a string");
    // The tag is set only after the allocation check, so the throw above doesn't leave a VT_BSTR
    // half made.
    v.vt = VT_BSTR;
    return v;
}

Variant Variant::from_utf8(std::string_view s)
{
    return from_text(utf16(s));
}

Variant Variant::from_dispatch(IDispatch* d)
{
    Variant v;
    v.vt = VT_DISPATCH;
    v.pdispVal = d;
    // The caller keeps its own reference and the VARIANT holds a second one. A null pointer is
    // allowed and still gives VT_DISPATCH, which differs from an empty value.
    if (d)
        d->AddRef();
    return v;
}

Variant Variant::from_unknown(IUnknown* u)
{
    Variant v;
    v.vt = VT_UNKNOWN;
    v.punkVal = u;
    if (u)
        u->AddRef();
    return v;
}

Variant Variant::from_bytes(const void* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        throw ComError(E_INVALIDARG, "a byte array longer than 4 GiB");
    SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size));
    if (!a)
        throw ComError(E_OUTOFMEMORY, "no memory for a byte array");
    void* p = nullptr;
    if (size && SUCCEEDED(SafeArrayAccessData(a, &p))) {
        std::memcpy(p, data, size);
        SafeArrayUnaccessData(a);
    }
    return adopt_array(a, VT_UI1);
}

Variant Variant::adopt_array(SAFEARRAY* a, VARTYPE element)
{
    // Takes ownership of the array without copying it, so the caller must not destroy it
    // afterwards. `element` has to match the type the array was created with.
    Variant v;
    v.vt = VARTYPE(VT_ARRAY | element);
    v.parray = a;
    return v;
}

Variant Variant::missing()
{
    Variant v;
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

void Variant::move_into(VARIANT* dest)
{
    // Does not clear `dest`: anything it owned would leak, so pass empty or raw storage.
    std::memcpy(dest, static_cast<VARIANT*>(this), sizeof(VARIANT));
    VariantInit(this);
}

const VARIANT& Variant::deref() const
{
    const VARIANT* v = this;
    // Follows only references to whole VARIANTs; a VT_BYREF | VT_I4 comes back as it is. The
    // result may refer to a variable outside this object and lasts only as long as that does.
    while (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal)
        v = v->pvarVal;
    return *v;
}

HRESULT Variant::change_type(VARTYPE to)
{
    // Converts in place and returns the HRESULT, whereas the as_ accessors convert a temporary and
    // leave this value alone.
    return VariantChangeType(this, this, 0, to);
}

namespace {

Variant coerced(const Variant& v, VARTYPE to)
{
    Variant out;
    check(VariantChangeType(&out, const_cast<Variant*>(&v), 0, to), "VariantChangeType");
    return out;
}

}  // namespace

LONG Variant::as_i4() const { return coerced(*this, VT_I4).lVal; }
double Variant::as_r8() const { return coerced(*this, VT_R8).dblVal; }
bool Variant::as_bool() const { return coerced(*this, VT_BOOL).boolVal != VARIANT_FALSE; }
// utf8 copies the text while the temporary still owns the BSTR.
std::string Variant::as_utf8() const { return utf8(coerced(*this, VT_BSTR).bstrVal); }

std::vector<uint8_t> Variant::as_bytes() const
{
    const VARIANT& v = deref();
    if (v.vt != (VT_ARRAY | VT_UI1) || !v.parray || SafeArrayGetDim(v.parray) != 1)
        throw ComError(DISP_E_TYPEMISMATCH, "not a 1-dimensional byte array");
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(v.parray, 1, &lo);
    SafeArrayGetUBound(v.parray, 1, &hi);
    // Both bounds are inclusive and the lower one need not be 0: 1 to 4 is 4 bytes, and 0 to -1 is
    // none.
    std::vector<uint8_t> out(static_cast<size_t>(hi - lo + 1));
    void* p = nullptr;
    if (!out.empty()) {
        check(SafeArrayAccessData(v.parray, &p), "SafeArrayAccessData");
        std::memcpy(out.data(), p, out.size());
        SafeArrayUnaccessData(v.parray);
    }
    return out;
}

ComPtr<IDispatch> Variant::as_dispatch() const
{
    const VARIANT& v = deref();
    // A null VT_DISPATCH is accepted here, but a null VT_UNKNOWN falls through to the type
    // mismatch.
    if (v.vt == VT_DISPATCH)
        return ComPtr<IDispatch>::share(v.pdispVal);
    if (v.vt == VT_UNKNOWN && v.punkVal) {
        ComPtr<IDispatch> d;
        check(v.punkVal->QueryInterface(IID_IDispatch, d.out_void()), "QueryInterface(IDispatch)");
        return d;
    }
    throw ComError(DISP_E_TYPEMISMATCH, "not an object");
}
// }====

}  // namespace host
