// bstr.cpp - BSTRs, code page 1252 conversion and the text helpers of the
// COM layer.
//
// A BSTR's block is { uint32 byte length, the bytes, two 0 bytes }; the
// BSTR points just past the length, so the length is read at b - 4.
// Lengths are limited so that the block size never overflows a uint32.
// Code page 1252 maps each byte to one character; the five bytes the code
// page leaves undefined keep their own values both ways, as gdi does.
#include "com/com_p.h"
#include "platform/kernel.h"

#include <cstdlib>
#include <cstring>

namespace plat {

// Allocates, measures and frees BSTRs and converts them to and from code page 1252 and UTF-8 text.
// Every block comes from bstr_alloc and goes back through SysFreeString, and those two keep this
// counter of live strings. The helpers in plat report lack of memory by throwing std::bad_alloc,
// while the Sys functions return null or FALSE and the platform_ text functions catch whatever is
// thrown. Both code page converters build the whole result first and then copy it, so a buffer
// that is too small is left untouched.
std::atomic<int> g_live_bstrs{0};

namespace {

constexpr UINT kMaxBstrBytes = 0xFFFFFFFFu - 16;   // the block size stays a uint32

uint32_t* block_of(BSTR b) { return reinterpret_cast<uint32_t*>(b) - 1; }

// A BSTR of `bytes` bytes copied from `src` (NULL: zeroed); NULL when too
// long or out of memory.
BSTR bstr_alloc(const void* src, UINT bytes)
{
    if (bytes > kMaxBstrBytes)
        return nullptr;
    // An odd byte count gets one more pad byte: 3 bytes take 4 + 3 + 2 + 1 = 10, and 6 bytes take
    // 4 + 6 + 2 = 12. The sum is done in size_t.
    size_t total = sizeof(uint32_t) + size_t(bytes) + sizeof(char16_t) + (bytes & 1);
    auto* block = static_cast<uint32_t*>(std::malloc(total));
    if (!block)
        return nullptr;
    block[0] = bytes;
    auto* chars = reinterpret_cast<uint8_t*>(block + 1);
    if (src)
        std::memcpy(chars, src, bytes);
    else
        std::memset(chars, 0, bytes);
    // With an odd count the pad is zeroed as well, so a reader going by 16-bit units still meets a
    // whole zero unit: after 3 bytes, the unit at offset 4 is zero.
    std::memset(chars + bytes, 0, sizeof(char16_t) + (bytes & 1));
    g_live_bstrs++;
    return reinterpret_cast<BSTR>(chars);
}

size_t units_of(const OLECHAR* s)
{
    size_t n = 0;
    while (s[n])
        n++;
    return n;
}

char16_t fold(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 32);
    // 1252's accented lower-case letters lie 0x20 above their capitals
    // (0xE0-0xFE but 0xF7, the division sign); 0xFF folds to 0x178.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 32);
    if (c == 0xFF)
        return 0x178;
    // These three have their capital one below, so 0x161 folds to 0x160.
    if (c == 0x161 || c == 0x153 || c == 0x17E)
        return static_cast<char16_t>(c - 1);
    return c;
}

}  // namespace

int cp1252_from_unit(char16_t u)
{
    // Outside 0x80-0x9F the byte and the character have the same value. The loop below searches
    // that range, finding the euro sign 0x20AC at 0x80; -1 means the code page has no such
    // character.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int c = 0x80; c <= 0x9F; c++)
        if (cp1252_to_unicode(static_cast<uint8_t>(c)) == u)
            return c;
    return -1;
}

std::u16string u16_of(const OLECHAR* s) { return s ? std::u16string(s, units_of(s)) : std::u16string(); }
// Takes the stored length, so zeros inside the string are kept, where u16_of stops at the first
// one.
std::u16string u16_of_bstr(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

std::string text_of_units(const char16_t* s, size_t n)
{
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; i++) {
        char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
            i++;   // one "?" for the pair
        int c = cp1252_from_unit(u);
        out.push_back(c < 0 ? '?' : static_cast<char>(c));
    }
    return out;
}

std::string text_of_bstr(BSTR b) { return b ? text_of_units(b, SysStringLen(b)) : std::string(); }

BSTR bstr_of_u16(const std::u16string& s)
{
    // Tested before the cast to UINT, which would cut a larger size down to a wrong length.
    if (s.size() > kMaxBstrBytes / 2)
        throw std::bad_alloc();
    BSTR b = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    if (!b)
        throw std::bad_alloc();
    return b;
}

BSTR bstr_of_text(const std::string& s)
{
    std::u16string u;
    u.reserve(s.size());
    for (char c : s)
        u.push_back(static_cast<char16_t>(cp1252_to_unicode(static_cast<uint8_t>(c))));
    return bstr_of_u16(u);
}

bool names_equal(const char16_t* a, const char16_t* b)
{
    if (!a || !b)
        return a == b;
    for (; *a && *b; a++, b++)
        if (fold(*a) != fold(*b))
            return false;
    // At least one string has ended here, so they match only if both have: "ab" against "abc"
    // compares 0 with 'c' and fails.
    return *a == *b;
}

}  // namespace plat

using namespace plat;

BSTR SysAllocString(const OLECHAR* s)
{
    if (!s)
        return nullptr;
    size_t n = units_of(s);
    return n > kMaxBstrBytes / 2 ? nullptr : bstr_alloc(s, static_cast<UINT>(n * 2));
}

BSTR SysAllocStringLen(const OLECHAR* s, UINT units)
{
    // The limit on `units` keeps units * 2 from wrapping. A null `s` gives a zeroed string of that
    // length.
    return units > kMaxBstrBytes / 2 ? nullptr : bstr_alloc(s, units * 2);
}

// The length may be odd; SysStringLen then rounds down, so 5 bytes count as 2 units.
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT len) { return bstr_alloc(bytes, len); }

INT SysReAllocStringLen(BSTR* b, const OLECHAR* s, UINT units)
{
    if (!b)
        return FALSE;
    // The new string is made before the old one is freed, so `s` may point into *b, and on failure
    // *b stays as it was.
    BSTR n = SysAllocStringLen(s, units);
    if (!n)
        return FALSE;
    SysFreeString(*b);
    *b = n;
    return TRUE;
}

INT SysReAllocString(BSTR* b, const OLECHAR* s)
{
    if (!b)
        return FALSE;
    // A null `s` is a success that leaves *b null, unlike a failed allocation, which returns
    // FALSE.
    if (!s) {
        SysFreeString(*b);
        *b = nullptr;
        return TRUE;
    }
    return SysReAllocStringLen(b, s, static_cast<UINT>(units_of(s)));
}

void SysFreeString(BSTR b)
{
    if (!b)
        return;
    std::free(block_of(b));
    g_live_bstrs--;
}

UINT SysStringByteLen(BSTR b) { return b ? *block_of(b) : 0; }
UINT SysStringLen(BSTR b) { return b ? *block_of(b) / 2 : 0; }

BSTR platform_bstr_from_text(LPCSTR text, int len)
{
    if (!text)
        return nullptr;
    try {
        // A negative `len` reads up to the terminator; otherwise exactly `len` bytes are taken,
        // zeros included.
        return bstr_of_text(len < 0 ? std::string(text) : std::string(text, static_cast<size_t>(len)));
    } catch (...) {
        return nullptr;
    }
}

UINT platform_text_from_bstr(BSTR b, LPSTR out, UINT size)
{
    std::string t;
    try {
        t = text_of_bstr(b);
    } catch (...) {
        if (out && size)
            out[0] = 0;
        return 0;
    }
    if (out && size) {
        // Cuts the text to leave room for the terminator, yet the full length is returned:
        // "Header" into 4 bytes stores "Hea" and returns 6, which tells the caller it was cut.
        size_t n = t.size() < size - 1 ? t.size() : size - 1;
        std::memcpy(out, t.data(), n);
        out[n] = 0;
    }
    return static_cast<UINT>(t.size());
}

int MultiByteToWideChar(UINT cp, DWORD, LPCSTR text, int bytes, LPWSTR out, int units)
{
    if (!text || units < 0 || (cp != CP_ACP && cp != CP_OEMCP && cp != CP_THREAD_ACP && cp != CP_1252 &&
                               cp != CP_UTF8))
        return (SetLastError(ERROR_INVALID_PARAMETER), 0);
    // A negative `bytes` counts the terminator too, so the output then ends in a zero and the
    // returned count includes it.
    size_t n = bytes < 0 ? std::strlen(text) + 1 : static_cast<size_t>(bytes);
    std::u16string u;
    if (cp == CP_UTF8) {
        const auto* s = reinterpret_cast<const uint8_t*>(text);
        for (size_t i = 0; i < n;) {
            // `need` is the number of bytes that follow the lead byte, with 9 marking a byte that
            // cannot lead.
            uint32_t c = s[i], need = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
            if (need == 9 || i + need >= n) {   // a bad lead byte or a cut sequence
                u.push_back(0xFFFD);
                i++;
                continue;
            }
            // Keeps the lead byte's own bits: for E2 82 AC `need` is 2, the mask 0x0F leaves 2,
            // and the two following bytes bring it to 0x20AC.
            c &= need ? (0x3F >> need) : 0x7F;
            bool ok = true;
            for (uint32_t k = 1; k <= need; k++) {
                if ((s[i + k] & 0xC0) != 0x80)
                    ok = false;
                c = c << 6 | (s[i + k] & 0x3F);
            }
            // Only the lead byte is skipped, so the bytes after it are looked at again and a good
            // character among them is not lost.
            if (!ok || c > 0x10FFFF) {
                u.push_back(0xFFFD);
                i++;
                continue;
            }
            i += need + 1;
            if (c >= 0x10000) {
                // Splits into a surrogate pair: 0x1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
                c -= 0x10000;
                u.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
                u.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
            } else {
                u.push_back(static_cast<char16_t>(c));
            }
        }
    } else {
        for (size_t i = 0; i < n; i++)
            u.push_back(static_cast<char16_t>(cp1252_to_unicode(static_cast<uint8_t>(text[i]))));
    }
    // Zero `units` asks for the size needed; `out` is not touched.
    if (units == 0)
        return static_cast<int>(u.size());
    if (!out || u.size() > static_cast<size_t>(units))
        return (SetLastError(ERROR_INSUFFICIENT_BUFFER), 0);
    std::memcpy(out, u.data(), u.size() * 2);
    return static_cast<int>(u.size());
}

int WideCharToMultiByte(UINT cp, DWORD, LPCWSTR text, int units, LPSTR out, int bytes, LPCSTR default_char,
                        BOOL* used_default)
{
    if (!text || bytes < 0 || (cp != CP_ACP && cp != CP_OEMCP && cp != CP_THREAD_ACP && cp != CP_1252 &&
                               cp != CP_UTF8))
        return (SetLastError(ERROR_INVALID_PARAMETER), 0);
    size_t n = units < 0 ? units_of(text) + 1 : static_cast<size_t>(units);
    std::string s;
    bool used = false;
    for (size_t i = 0; i < n; i++) {
        uint32_t c = text[i];
        bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (cp == CP_UTF8) {
            // Joins the pair into one code point and steps past its second half; a lone surrogate
            // becomes 0xFFFD instead.
            if (pair)
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            else if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD;
            if (c < 0x80) {
                s.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                s.push_back(static_cast<char>(0xC0 | c >> 6));
                s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                s.push_back(static_cast<char>(0xE0 | c >> 12));
                s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                s.push_back(static_cast<char>(0xF0 | c >> 18));
                s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
            continue;
        }
        // A pair has no 1252 byte, so skipping its second half yields one default character, not
        // two.
        if (pair)
            i++;
        int b = cp1252_from_unit(static_cast<char16_t>(c));
        if (b < 0) {
            used = true;
            s.push_back(default_char ? *default_char : '?');
        } else {
            s.push_back(static_cast<char>(b));
        }
    }
    // Stays FALSE for UTF-8, where `used` is not set even if a lone surrogate was replaced.
    if (used_default)
        *used_default = used ? TRUE : FALSE;
    if (bytes == 0)
        return static_cast<int>(s.size());
    if (!out || s.size() > static_cast<size_t>(bytes))
        return (SetLastError(ERROR_INSUFFICIENT_BUFFER), 0);
    std::memcpy(out, s.data(), s.size());
    return static_cast<int>(s.size());
}

int platform_live_bstrs() { return g_live_bstrs.load(); }
