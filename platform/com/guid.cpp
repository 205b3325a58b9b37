// guid.cpp - identifiers: their text form, name-based UUIDs, and the
// QueryInterface table every object of the layer uses.
//
// The text form is "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": Data1, Data2
// and Data3 as numbers, then the eight bytes of Data4 in order. Name-based
// UUIDs follow RFC 4122 version 5: SHA-1 over the namespace's bytes in
// network order and the name, then the version and variant bits.
#include "com/com_p.h"

#include <cstring>

namespace plat {

// Rows are tried in order and the first match wins. The pointer handed out is the row's own, so an
// object with several bases can give each interface its proper address, while the reference is
// counted once through `self`. On no match *ppv stays null and no reference is taken.
HRESULT query_table(IUnknown* self, REFIID riid, void** ppv, std::initializer_list<std::pair<const IID*, void*>> rows)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (const auto& r : rows)
        if (IsEqualGUID(riid, *r.first)) {
            *ppv = r.second;
            self->AddRef();
            return S_OK;
        }
    return E_NOINTERFACE;
}

namespace {

// SHA-1 (FIPS 180-4) of a short message, as used by name-based UUIDs.
void sha1(const uint8_t* msg, size_t len, uint8_t out[20])
{
    uint32_t h[5] = { 0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0 };
    std::string m(reinterpret_cast<const char*>(msg), len);
    // Padding is one 0x80 byte, zeros up to 56 modulo 64, then the 8-byte bit length. A 55-byte
    // message needs no zeros and fits one block; a 56-byte one is padded to 120 and becomes two
    // blocks of 64.
    m.push_back(static_cast<char>(0x80));
    while (m.size() % 64 != 56)
        m.push_back(0);
    // Taken from `len`, not m.size(), which already counts padding by now.
    uint64_t bits = uint64_t(len) * 8;
    for (int i = 7; i >= 0; i--)
        m.push_back(static_cast<char>(bits >> (i * 8)));
    // Used only with counts 1, 5 and 30; a count of 0 would shift by 32, which is undefined.
    auto rol = [](uint32_t x, int n) { return x << n | x >> (32 - n); };
    for (size_t off = 0; off < m.size(); off += 64) {
        uint32_t w[80];
        for (int i = 0; i < 16; i++) {
            // Read as unsigned bytes, since a plain char of 0x80 or above may be negative and
            // would smear its sign over the word.
            const auto* p = reinterpret_cast<const uint8_t*>(m.data() + off + i * 4);
            w[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        }
        for (int i = 16; i < 80; i++)
            w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; i++) {
            uint32_t f, k;
            if (i < 20)      { f = (b & c) | (~b & d);          k = 0x5A827999; }
            else if (i < 40) { f = b ^ c ^ d;                   k = 0x6ED9EBA1; }
            else if (i < 60) { f = (b & c) | (b & d) | (c & d); k = 0x8F1BBCDC; }
            else             { f = b ^ c ^ d;                   k = 0xCA62C1D6; }
            uint32_t t = rol(a, 5) + f + e + k + w[i];
            e = d; d = c; c = rol(b, 30); b = a; a = t;
        }
        // Adding to `h` rather than replacing it chains the blocks: each one starts from the sums
        // left by the one before.
        h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e;
    }
    // The shifts put the high byte first on any host, so a word 0x01020304 comes out as 01 02 03
    // 04.
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 4; j++)
            out[i * 4 + j] = static_cast<uint8_t>(h[i] >> (24 - j * 8));
}

// Gives the bytes in the order of the text digits, whatever the host's byte order: Data1
// 0x12345678 becomes 12 34 56 78. A plain memcpy of the GUID would reverse the first three fields
// on a little-endian machine. guid_from_bytes is the exact inverse.
void guid_to_bytes(REFGUID g, uint8_t b[16])
{
    for (int i = 0; i < 4; i++)
        b[i] = static_cast<uint8_t>(g.Data1 >> (24 - i * 8));
    b[4] = static_cast<uint8_t>(g.Data2 >> 8);
    b[5] = static_cast<uint8_t>(g.Data2);
    b[6] = static_cast<uint8_t>(g.Data3 >> 8);
    b[7] = static_cast<uint8_t>(g.Data3);
    std::memcpy(b + 8, g.Data4, 8);
}

GUID guid_from_bytes(const uint8_t b[16])
{
    GUID g;
    g.Data1 = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    g.Data2 = static_cast<uint16_t>(b[4] << 8 | b[5]);
    g.Data3 = static_cast<uint16_t>(b[6] << 8 | b[7]);
    std::memcpy(g.Data4, b + 8, 8);
    return g;
}

int hex_value(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Accepts exactly the braced 38-character form, with digits in either case. *out is cleared first
// and filled only after the last check, so a failure leaves GUID_NULL there.
HRESULT guid_from_text(const char16_t* text, GUID* out)
{
    if (!out)
        return E_INVALIDARG;
    *out = GUID_NULL;
    if (!text)
        return CO_E_CLASSSTRING;
    // Positions of the 32 digits in the 38-character form.
    static const char kShape[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    uint8_t bytes[16] = {};
    int digit = 0;
    for (int i = 0; i < 38; i++) {
        if (kShape[i] != 'X') {
            if (text[i] != static_cast<char16_t>(kShape[i]))
                return CO_E_CLASSSTRING;
            continue;
        }
        // A string that ends early stops here or at the punctuation test, because a zero unit is
        // neither a hex digit nor a shape character. Nothing past its terminator is read.
        int v = hex_value(text[i]);
        if (v < 0)
            return CO_E_CLASSSTRING;
        // Two digits make a byte, high half first: "A5" leaves 0x0A after the first digit and 0xA5
        // after the second.
        bytes[digit / 2] = static_cast<uint8_t>(bytes[digit / 2] << 4 | v);
        digit++;
    }
    if (text[38] != 0)
        return CO_E_CLASSSTRING;
    *out = guid_from_bytes(bytes);
    return S_OK;
}

// The caller owns the text and frees it with CoTaskMemFree. The 39 units are the 38 characters and
// the terminator; *out is null when memory runs out.
HRESULT guid_to_task_text(REFGUID g, char16_t** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = static_cast<char16_t*>(CoTaskMemAlloc(39 * sizeof(char16_t)));
    if (!*out)
        return E_OUTOFMEMORY;
    StringFromGUID2(g, *out, 39);
    return S_OK;
}

}  // namespace
}  // namespace plat

using namespace plat;

// `max` counts units, terminator included. The result is 39, also counting it, or 0 with the
// buffer untouched when that is too small.
int StringFromGUID2(REFGUID g, char16_t* out, int max)
{
    if (!out || max < 39)
        return 0;
    uint8_t b[16];
    guid_to_bytes(g, b);
    static const char kHex[] = "0123456789ABCDEF";
    static const char kShape[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    int digit = 0;
    for (int i = 0; i < 38; i++) {
        if (kShape[i] != 'X') {
            out[i] = static_cast<char16_t>(kShape[i]);
            continue;
        }
        // Even digits take the high half of a byte, odd ones the low half, matching how
        // guid_from_text packs them.
        int v = digit % 2 == 0 ? b[digit / 2] >> 4 : b[digit / 2] & 15;
        out[i] = static_cast<char16_t>(kHex[v]);
        digit++;
    }
    out[38] = 0;
    return 39;
}

HRESULT StringFromCLSID(REFCLSID clsid, char16_t** out) { return guid_to_task_text(clsid, out); }
HRESULT StringFromIID(REFIID iid, char16_t** out) { return guid_to_task_text(iid, out); }
HRESULT CLSIDFromString(const char16_t* text, LPCLSID out) { return guid_from_text(text, out); }
HRESULT IIDFromString(const char16_t* text, LPIID out) { return guid_from_text(text, out); }

GUID platform_name_uuid(REFGUID name_space, const char* name)
{
    // The namespace fills the first 16 bytes and the name follows without its terminator. A null
    // name hashes like an empty one.
    std::string msg(16, '\0');
    guid_to_bytes(name_space, reinterpret_cast<uint8_t*>(msg.data()));
    if (name)
        msg += name;
    uint8_t h[20];
    sha1(reinterpret_cast<const uint8_t*>(msg.data()), msg.size(), h);
    // Only the top bits change: a byte 6 of 0xC3 becomes 0x53, and a byte 8 of 0xFF becomes 0xBF.
    h[6] = static_cast<uint8_t>((h[6] & 0x0F) | 0x50);
    h[8] = static_cast<uint8_t>((h[8] & 0x3F) | 0x80);
    // Uses the first 16 of the 20 hash bytes. The same namespace and name therefore give the same
    // GUID on every run.
    return guid_from_bytes(h);
}
