// variant.h - owned VARIANTs and UTF-8 text for host code.
//
// A Variant is a VARIANT (it can be passed wherever a VARIANT* goes) that
// owns its value: copies are deep (VariantCopy), moves hand the value
// over and leave VT_EMPTY behind, and the value is cleared when the
// Variant goes. Hosts speak UTF-8; BSTRs are UTF-16 (char16_t), and the
// two converters here are the one place text changes form. Invalid UTF-8
// bytes and lone surrogates become U+FFFD.
#pragma once

#include "host/com_ptr.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

std::u16string utf16(std::string_view utf8);
std::string    utf8(std::u16string_view utf16);
// A BSTR's text (NULL is the empty string); embedded zeros are kept.
std::string    utf8(BSTR b);

class Variant : public VARIANT {
public:
    Variant() { VariantInit(this); }
    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&& o) noexcept;
    ~Variant() { VariantClear(this); }

    // Values of each kind; the pointer forms add a reference of their own.
    static Variant from_bool(bool b);
    static Variant from_i2(short v);
    static Variant from_i4(LONG v);
    static Variant from_r4(float v);
    static Variant from_r8(double v);
    static Variant from_cy(LONGLONG scaled);   // value x 10,000
    static Variant from_text(std::u16string_view s);
    static Variant from_utf8(std::string_view s);
    static Variant from_dispatch(IDispatch* d);
    static Variant from_unknown(IUnknown* u);
    // A 1-dimensional VT_UI1 array with lower bound 0.
    static Variant from_bytes(const void* data, size_t size);
    // Takes over `a` (of element type `vt`): the array is the Variant's.
    static Variant adopt_array(SAFEARRAY* a, VARTYPE vt);
    // An omitted optional argument (VT_ERROR, DISP_E_PARAMNOTFOUND).
    static Variant missing();

    // Hands the value over into `dest` (which must be empty or cleared).
    void move_into(VARIANT* dest);
    // The VARIANT behind by-reference forms (VT_BYREF | VT_VARIANT), or
    // this one.
    const VARIANT& deref() const;

    // Converts to `vt` (VariantChangeType); the HRESULT when it cannot.
    HRESULT change_type(VARTYPE vt);
    // Readers that coerce a copy; they throw ComError (error.h) when the
    // value cannot become the asked type.
    LONG        as_i4() const;
    double      as_r8() const;
    bool        as_bool() const;
    std::string as_utf8() const;
    std::vector<uint8_t> as_bytes() const;   // a VT_UI1 array's bytes
    ComPtr<IDispatch> as_dispatch() const;
};

}  // namespace host
