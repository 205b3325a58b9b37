// variant.cpp - VARIANTs: clearing, copying and coercion.
//
// Coercion reads the source once into a Value (an exact 128-bit integer,
// a double, a currency amount or a text), then writes the target from it
// with one range check per target: a value never gets cut to fit, it
// gives DISP_E_OVERFLOW. By-reference sources are first flattened into a
// borrowed view of the value they point to. The result is built apart and
// moved into the destination only on success, so a failure leaves the
// destination as it was, and a destination that is the source works.
#include "com/com_p.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace plat;

namespace {

// Sized so that intermediate products cannot wrap: parse_number stops near 2^100, and currency_of
// multiplies by 10000 (below 2^14), which stays under 2^114.
typedef __int128 Wide;   // holds every integer and every currency amount exactly

enum class Kind { Integer, Real, Currency, Boolean };
// Only the member that matches `kind` is meaningful. The defaults spell the integer 0, which is
// how read_value reports VT_EMPTY.
struct Value {
    Kind   kind = Kind::Integer;
    Wide   i = 0;       // Integer, Boolean (-1 / 0)
    double d = 0;       // Real
    Wide   cy = 0;      // Currency [1 / 10000]
};

constexpr double kDateMin = -657434.0;            // 0100-01-01
// The last valid moment is inclusive. The fraction is 86399 / 86400 of a day, so the final second
// of the last day still passes.
constexpr double kDateMax = 2958465.999988426;    // 9999-12-31 23:59:59

// Expects a bare type: with VT_ARRAY or VT_BYREF set no case matches, so callers test those flags
// first. VT_VARIANT counts as known here, and change_type refuses it separately as a target.
bool is_known_type(VARTYPE t)
{
    switch (t) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_VARIANT: case VT_UNKNOWN:
    case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return true;
    default:
        return false;
    }
}

// A borrowed, by-value view of `src`: by-reference forms read through.
HRESULT flatten(const VARIANT* src, VARIANT* view)
{
    *view = *src;
    if (!(src->vt & VT_BYREF))
        return S_OK;
    if (!src->byref)
        return DISP_E_TYPEMISMATCH;
    VARTYPE t = src->vt & ~VT_BYREF;
    view->vt = t;
    if (t & VT_ARRAY) {
        // The pointer is shared with the source, not duplicated. The view owns nothing, so it must
        // not be passed to VariantClear; take a VariantCopy of it to keep the contents.
        view->parray = *src->pparray;
        return S_OK;
    }
    switch (t) {
    // Zeroing all eight bytes first removes what the copied source pointer left above the narrow
    // value. The cases group types by size and move raw bits, which is why VT_R4 can travel
    // through lVal and VT_R8 through llVal.
    case VT_I1: case VT_UI1:   view->llVal = 0; view->bVal = *src->pbVal; break;
    case VT_I2: case VT_UI2: case VT_BOOL: view->llVal = 0; view->iVal = *src->piVal; break;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: case VT_R4:
        view->llVal = 0; view->lVal = *src->plVal; break;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: view->llVal = *src->pllVal; break;
    case VT_BSTR:     view->bstrVal = *src->pbstrVal; break;
    case VT_UNKNOWN:  view->punkVal = *src->ppunkVal; break;
    case VT_DISPATCH: view->pdispVal = *src->ppdispVal; break;
    case VT_VARIANT:
        // Refusing this form bounds the recursion: the inner variant may be a value or a reference
        // to a plain type, so flatten calls itself at most once.
        if ((src->pvarVal->vt & ~VT_BYREF) == VT_VARIANT && (src->pvarVal->vt & VT_BYREF))
            return E_INVALIDARG;   // a variant holding a reference to a variant
        return flatten(src->pvarVal, view);
    default:
        return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// Reads the text of a number in the "C" form: blanks, a sign, digits with
// an optional point, an optional exponent, blanks.
HRESULT parse_number(BSTR b, Value* out)
{
    std::string s;
    for (UINT i = 0, n = SysStringLen(b); i < n; i++) {
        // Rejecting non-ASCII units keeps the narrowing cast exact. Rejecting zero units means
        // text with an embedded terminator fails as a whole instead of being read up to it.
        if (b[i] >= 0x80 || b[i] == 0)
            return DISP_E_TYPEMISMATCH;
        s.push_back(static_cast<char>(b[i]));
    }
    size_t lo = s.find_first_not_of(" \t"), hi = s.find_last_not_of(" \t");
    if (lo == std::string::npos)
        return DISP_E_TYPEMISMATCH;
    s = s.substr(lo, hi - lo + 1);
    size_t p = 0;
    bool negative = false;
    if (s[p] == '+' || s[p] == '-')
        negative = s[p++] == '-';
    // Digits on both sides of the point share one count, so ".5" and "5." are accepted while "."
    // and "-" fail the check for zero digits below.
    size_t digits = 0, start = p;
    bool integral = true;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9')
        p++, digits++;
    if (p < s.size() && s[p] == '.') {
        integral = false;
        p++;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9')
            p++, digits++;
    }
    if (digits == 0)
        return DISP_E_TYPEMISMATCH;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        integral = false;
        p++;
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            p++;
        size_t e = p;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9')
            p++;
        if (p == e)
            return DISP_E_TYPEMISMATCH;
    }
    if (p != s.size())
        return DISP_E_TYPEMISMATCH;
    // Plain digits stay exact instead of passing through a double: "9007199254740993" would lose
    // its last digit there. A point or an exponent makes the value Real even when it is whole, as
    // in "12.0" or "1e3".
    if (integral) {
        Wide v = 0;
        for (size_t k = start; k < s.size(); k++) {
            v = v * 10 + (s[k] - '0');
            // Tested after each digit, so the value multiplied in the next round is at most 2^100
            // and the multiplication cannot wrap. The target's own, tighter range is checked later
            // in write_value.
            if (v > (Wide(1) << 100))
                return DISP_E_OVERFLOW;
        }
        out->kind = Kind::Integer;
        out->i = negative ? -v : v;
        return S_OK;
    }
    // std::from_chars accepts a leading minus but not a plus, so a plus is stepped over here.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double d = 0;
    auto r = std::from_chars(first, s.data() + s.size(), d);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to hold is 0; too large is an overflow.
        size_t e = s.find_first_of("eE");
        if (e != std::string::npos && s[e + 1] == '-')
            d = 0;
        else
            return DISP_E_OVERFLOW;
    } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return DISP_E_TYPEMISMATCH;
    }
    out->kind = Kind::Real;
    out->d = d;
    return S_OK;
}

// Compares without regard to ASCII case by raising only the string's letters, so `word` must be
// given in capitals. A null string has length 0 and matches no non-empty word.
bool text_is(BSTR b, const char* word)
{
    UINT n = SysStringLen(b);
    if (n != std::strlen(word))
        return false;
    for (UINT i = 0; i < n; i++) {
        char16_t c = b[i] >= u'a' && b[i] <= u'z' ? static_cast<char16_t>(b[i] - 32) : b[i];
        if (c != static_cast<char16_t>(word[i]))
            return false;
    }
    return true;
}

HRESULT read_value(const VARIANT& v, USHORT flags, Value* out, int depth);

// The value property of an object, read as a value.
HRESULT object_value(IDispatch* d, USHORT flags, Value* out, int depth)
{
    // An object's value may be another object, and read_value comes back here one level deeper.
    // Depths 0 to 4 are served, so a chain that never ends stops after five Invoke calls.
    if (!d || (flags & VARIANT_NOVALUEPROP) || depth > 4)
        return DISP_E_TYPEMISMATCH;
    VARIANT r;
    VariantInit(&r);
    DISPPARAMS none = { nullptr, nullptr, 0, 0 };
    HRESULT hr = d->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, nullptr, nullptr);
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    // The result belongs to this function. read_value takes only numbers out of it, even from a
    // string, so it can be cleared before returning.
    hr = read_value(r, flags, out, depth + 1);
    VariantClear(&r);
    return hr;
}

HRESULT read_value(const VARIANT& v, USHORT flags, Value* out, int depth)
{
    *out = Value();
    switch (v.vt) {
    case VT_EMPTY: return S_OK;
    case VT_I1:    out->i = v.cVal; return S_OK;
    case VT_UI1:   out->i = v.bVal; return S_OK;
    case VT_I2:    out->i = v.iVal; return S_OK;
    case VT_UI2:   out->i = v.uiVal; return S_OK;
    case VT_I4: case VT_INT: out->i = v.lVal; return S_OK;
    case VT_UI4: case VT_UINT: out->i = v.ulVal; return S_OK;
    case VT_I8:    out->i = v.llVal; return S_OK;
    case VT_UI8:   out->i = v.ullVal; return S_OK;
    // Any nonzero boolVal is normalised to -1, so later code sees just two boolean values.
    case VT_BOOL:  out->kind = Kind::Boolean; out->i = v.boolVal ? -1 : 0; return S_OK;
    case VT_R4:    out->kind = Kind::Real; out->d = v.fltVal; return S_OK;
    case VT_R8: case VT_DATE: out->kind = Kind::Real; out->d = v.dblVal; return S_OK;
    case VT_CY:    out->kind = Kind::Currency; out->cy = v.cyVal.int64; return S_OK;
    case VT_BSTR:
        if (text_is(v.bstrVal, "TRUE") || text_is(v.bstrVal, "FALSE")) {
            out->kind = Kind::Boolean;
            out->i = text_is(v.bstrVal, "TRUE") ? -1 : 0;
            return S_OK;
        }
        return parse_number(v.bstrVal, out);
    case VT_DISPATCH: return object_value(v.pdispVal, flags, out, depth);
    default: return DISP_E_TYPEMISMATCH;
    }
}

// Rounds to an integer, half to even.
HRESULT integer_of(const Value& v, Wide* out)
{
    switch (v.kind) {
    case Kind::Integer: case Kind::Boolean:
        *out = v.i;
        return S_OK;
    case Kind::Currency: {
        // Division truncates toward zero and the remainder takes the sign of the amount, so
        // rounding steps away from zero when needed. 2.5 is 25000: q = 2 is even and stays 2. -1.5
        // is -15000: q = -1 is odd and becomes -2.
        Wide q = v.cy / 10000, r = v.cy % 10000;
        Wide ar = r < 0 ? -r : r;
        if (ar > 5000 || (ar == 5000 && (q & 1)))
            q += r < 0 ? -1 : 1;
        *out = q;
        return S_OK;
    }
    case Kind::Real: {
        // The limit lies just below 2^127, about 1.7014e38, so the cast to Wide stays defined. NaN
        // and the infinities are reported as overflow too.
        if (!std::isfinite(v.d) || std::fabs(v.d) >= 1.7e38)
            return DISP_E_OVERFLOW;
        *out = static_cast<Wide>(std::nearbyint(v.d));   // the default mode rounds half to even
        return S_OK;
    }
    }
    return E_UNEXPECTED;
}

double real_of(const Value& v)
{
    switch (v.kind) {
    case Kind::Real: return v.d;
    case Kind::Currency: return static_cast<double>(v.cy) / 10000.0;
    default: return static_cast<double>(v.i);
    }
}

HRESULT currency_of(const Value& v, LONGLONG* out)
{
    Wide c;
    if (v.kind == Kind::Currency) {
        c = v.cy;
    } else if (v.kind == Kind::Real) {
        // A coarse guard that keeps the scaled value well inside Wide. The largest currency amount
        // is about 9.22e14, so no valid amount is lost, and the exact 64-bit limit is applied to
        // the result below.
        if (!std::isfinite(v.d) || std::fabs(v.d) >= 1e15)
            return DISP_E_OVERFLOW;
        c = static_cast<Wide>(std::nearbyint(v.d * 10000.0));
    } else {
        c = v.i * 10000;
    }
    if (c > INT64_MAX || c < INT64_MIN)
        return DISP_E_OVERFLOW;
    *out = static_cast<LONGLONG>(c);
    return S_OK;
}

bool is_zero(const Value& v)
{
    switch (v.kind) {
    case Kind::Real: return v.d == 0;
    case Kind::Currency: return v.cy == 0;
    default: return v.i == 0;
    }
}

std::string format_real(double d, int precision)
{
    // Also catches negative zero, which would otherwise be written as "-0".
    if (d == 0)
        return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, precision);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    return s;
}

std::string format_wide(Wide w)
{
    bool neg = w < 0;
    std::string s;
    do {
        // The remainder of a negative number is zero or negative, so the digit is negated rather
        // than the whole number, which would overflow for the lowest value. -120 yields 0, 2, 1,
        // and the sign is added last.
        int digit = static_cast<int>(w % 10);
        s.insert(s.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
        w /= 10;
    } while (w != 0);
    return neg ? "-" + s : s;
}

// The "C" text of a value read from a source of type `from`.
std::string format_value(const Value& v, VARTYPE from, USHORT flags)
{
    switch (v.kind) {
    case Kind::Boolean:
        if (flags & VARIANT_ALPHABOOL)
            return v.i ? "True" : "False";
        return v.i ? "-1" : "0";
    case Kind::Integer: return format_wide(v.i);
    // A float was widened to double when read, so its source type decides the precision: 0.1 held
    // as VT_R4 would show its error at 15 digits, but gives "0.1" at 7.
    case Kind::Real: return format_real(v.d, from == VT_R4 ? 7 : 15);
    case Kind::Currency: {
        // Whole and fractional parts are formatted without a sign, which goes on at the end;
        // otherwise -0.5 would lose it, its whole part being 0. For -125000 the parts are "12" and
        // ".5000", trimmed to ".5", giving "-12.5".
        Wide a = v.cy < 0 ? -v.cy : v.cy;
        std::string s = format_wide(a / 10000);
        int frac = static_cast<int>(a % 10000);
        if (frac) {
            char buf[8];
            std::snprintf(buf, sizeof buf, ".%04d", frac);
            std::string f = buf;
            while (f.back() == '0')
                f.pop_back();
            s += f;
        }
        return v.cy < 0 ? "-" + s : s;
    }
    }
    return std::string();
}

// Both bounds are inclusive, and Wide lets the signed and unsigned 64-bit limits share one table.
struct IntRange { VARTYPE vt; Wide lo, hi; };
const IntRange kIntRanges[] = {
    { VT_I1, -128, 127 },
    { VT_UI1, 0, 255 },
    { VT_I2, -32768, 32767 },
    { VT_UI2, 0, 65535 },
    { VT_I4, INT32_MIN, INT32_MAX },
    { VT_INT, INT32_MIN, INT32_MAX },
    { VT_UI4, 0, UINT32_MAX },
    { VT_UINT, 0, UINT32_MAX },
    { VT_I8, INT64_MIN, INT64_MAX },
    { VT_UI8, 0, Wide(UINT64_MAX) },
};

// Writes `v` as type `vt` into `out` (a fresh variant).
HRESULT write_value(const Value& v, VARTYPE from, USHORT flags, VARTYPE vt, VARIANT* out)
{
    out->llVal = 0;
    for (const IntRange& r : kIntRanges)
        if (r.vt == vt) {
            Wide w;
            HRESULT hr = integer_of(v, &w);
            if (FAILED(hr))
                return hr;
            if (w < r.lo || w > r.hi)
                return DISP_E_OVERFLOW;
            if (vt == VT_UI8)
                out->ullVal = static_cast<ULONGLONG>(w);
            else
                out->llVal = static_cast<LONGLONG>(w);
            // The narrower members share the low bytes (little-endian); the
            // bytes above a negative narrow value are cleared.
            ULONG size = element_size(vt);
            // -1 written as a two-byte type leaves 0xFFFF in llVal. Eight-byte types skip the mask
            // because a shift by 64 is undefined.
            if (size < 8)
                out->llVal &= (LONGLONG(1) << (size * 8)) - 1;
            out->vt = vt;
            return S_OK;
        }
    switch (vt) {
    case VT_R8: out->dblVal = real_of(v); break;
    case VT_R4: {
        double d = real_of(v);
        // Only finite values can overflow here; infinities and NaN carry over to the float as they
        // are.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
            return DISP_E_OVERFLOW;
        out->fltVal = static_cast<float>(d);
        break;
    }
    case VT_DATE: {
        double d = real_of(v);
        // Written as a negated range test so that NaN, which fails every comparison, is refused as
        // well.
        if (!(d >= kDateMin && d <= kDateMax))
            return DISP_E_OVERFLOW;
        out->date = d;
        break;
    }
    case VT_CY: {
        HRESULT hr = currency_of(v, &out->cyVal.int64);
        if (FAILED(hr))
            return hr;
        break;
    }
    case VT_BOOL: out->boolVal = is_zero(v) ? VARIANT_FALSE : VARIANT_TRUE; break;
    case VT_BSTR: out->bstrVal = bstr_of_text(format_value(v, from, flags)); break;
    default: return DISP_E_TYPEMISMATCH;
    }
    // The type is set only once the value is in place. After a failure `out` is still VT_EMPTY, so
    // the caller's VariantClear does not treat leftover bytes as a pointer.
    out->vt = vt;
    return S_OK;
}

HRESULT change_type(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt)
{
    if (!dest || !src)
        return E_INVALIDARG;
    if ((vt & (VT_BYREF | VT_RESERVED)) || (!(vt & VT_ARRAY) && !is_known_type(vt)) || vt == VT_VARIANT)
        return DISP_E_BADVARTYPE;
    VARIANT view;
    HRESULT hr = flatten(src, &view);
    if (FAILED(hr))
        return hr;
    if (!(view.vt & VT_ARRAY) && !is_known_type(view.vt))
        return DISP_E_BADVARTYPE;

    VARIANT result;
    VariantInit(&result);
    // Has to come first: arrays, VT_NULL and VT_ERROR are refused by later branches, yet copying
    // them to their own type succeeds here.
    if (vt == view.vt) {
        hr = VariantCopy(&result, &view);
    } else if (vt == VT_EMPTY) {
        hr = S_OK;
    } else if (vt == VT_BSTR && view.vt == VT_EMPTY) {
        // An empty source is handled apart because read_value would turn it into the integer 0 and
        // the text would be "0".
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocString(u"");
        hr = result.bstrVal ? S_OK : E_OUTOFMEMORY;
    } else if ((vt & VT_ARRAY) || (view.vt & VT_ARRAY)) {
        hr = DISP_E_TYPEMISMATCH;
    } else if (vt == VT_NULL) {
        hr = view.vt == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
        result.vt = VT_NULL;
    } else if (view.vt == VT_NULL || view.vt == VT_ERROR || vt == VT_ERROR) {
        hr = DISP_E_TYPEMISMATCH;
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        IUnknown* u = view.vt == VT_UNKNOWN ? view.punkVal : view.vt == VT_DISPATCH ? view.pdispVal : nullptr;
        if (view.vt != VT_UNKNOWN && view.vt != VT_DISPATCH) {
            hr = DISP_E_TYPEMISMATCH;
        } else if (!u) {
            result.vt = vt;
            result.punkVal = nullptr;
            hr = S_OK;
        } else {
            void* p = nullptr;
            // QueryInterface returns a reference already counted for the caller, and `result`
            // takes it over, so no AddRef follows.
            hr = u->QueryInterface(vt == VT_UNKNOWN ? IID_IUnknown : IID_IDispatch, &p);
            if (SUCCEEDED(hr)) {
                result.vt = vt;
                result.punkVal = static_cast<IUnknown*>(p);
            } else {
                hr = DISP_E_TYPEMISMATCH;
            }
        }
    } else {
        Value v;
        hr = read_value(view, flags, &v, 0);
        if (SUCCEEDED(hr))
            hr = write_value(v, view.vt, flags, vt, &result);
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // The old contents go only now, when `result` owns everything it needs, even if the source was
    // `dest` itself. `dest` must hold an initialised variant, since its type decides what is
    // freed. If clearing fails, the new value is released instead.
    hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    return S_OK;
}

}  // namespace

// Overwrites without releasing, so calling it on a variant that still owns a string, array or
// object leaks that content; VariantClear is for those.
void VariantInit(VARIANTARG* v)
{
    if (!v)
        return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->brecVal.pvRecord = nullptr;
    v->brecVal.pRecInfo = nullptr;
}

HRESULT VariantClear(VARIANTARG* v)
{
    if (!v)
        return E_INVALIDARG;
    // A by-reference variant does not own what it points to, so it is merely reset. On the failure
    // paths below the function returns before the reset, leaving the variant's type and pointer in
    // place.
    if (!(v->vt & VT_BYREF)) {
        if (v->vt & VT_ARRAY) {
            HRESULT hr = SafeArrayDestroy(v->parray);
            if (FAILED(hr))
                return hr;
        } else {
            switch (v->vt) {
            case VT_BSTR: SysFreeString(v->bstrVal); break;
            case VT_UNKNOWN: case VT_DISPATCH:
                if (v->punkVal)
                    v->punkVal->Release();
                break;
            default:
                if (!is_known_type(v->vt))
                    return DISP_E_BADVARTYPE;
            }
        }
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    // Without this, a self-copy would go on to clear the source along with the destination.
    if (dest == src)
        return S_OK;
    // Starts as a bitwise copy, then each owning type replaces the shared pointer with its own
    // array, string or reference. By-reference variants keep the pointer and refer to the same
    // target.
    VARIANT copy = *src;
    if (!(src->vt & VT_BYREF)) {
        if (src->vt & VT_ARRAY) {
            HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
            if (FAILED(hr))
                return hr;
        } else if (src->vt == VT_BSTR) {
            if (src->bstrVal) {
                // Copies by byte length, so embedded zeros and an odd trailing byte survive. A
                // null string stays null.
                copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal),
                                                     SysStringByteLen(src->bstrVal));
                if (!copy.bstrVal)
                    return E_OUTOFMEMORY;
            }
        } else if (src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) {
            if (src->punkVal)
                src->punkVal->AddRef();
        } else if (!is_known_type(src->vt)) {
            return DISP_E_BADVARTYPE;
        }
    }
    // The duplicate, or the added reference, exists before the old value is released, so a
    // destination holding the last other reference to the same object cannot destroy it midway.
    HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}

// Unlike VariantCopy, which keeps a reference as a reference, this stores an owned copy of the
// value the reference leads to.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    VARIANT view;
    HRESULT hr = flatten(src, &view);
    if (FAILED(hr))
        return hr;
    if (dest == src) {
        VARIANT tmp;
        VariantInit(&tmp);
        hr = VariantCopy(&tmp, &view);
        if (FAILED(hr))
            return hr;
        *dest = tmp;   // the source was a reference: nothing of it is owned
        return S_OK;
    }
    return VariantCopy(dest, &view);
}

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt)
{
    return com_guard([&] { return change_type(dest, src, flags, vt); });
}

// The locale is ignored, since numbers are parsed and formatted in one fixed form.
HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID, USHORT flags, VARTYPE vt)
{
    return VariantChangeType(dest, src, flags, vt);
}

void platform_clear_excepinfo(EXCEPINFO* e)
{
    if (!e)
        return;
    SysFreeString(e->bstrSource);
    SysFreeString(e->bstrDescription);
    SysFreeString(e->bstrHelpFile);
    // Zeroing the freed pointers lets the structure be cleared again or reused without a double
    // free.
    std::memset(e, 0, sizeof *e);
}
