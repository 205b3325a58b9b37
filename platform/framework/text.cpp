// text.cpp - code page 1252 for the framework: case mapping and conversion
// from UTF-16.
//
// Both are tables built once from the code page's own mapping, so a letter
// is a letter here exactly when the font module knows it as one.
#include "framework/framework_p.h"

#include <array>

namespace fw {
namespace {

struct CaseTables {
    std::array<unsigned char, 256> lower;
    std::array<unsigned char, 256> upper;
};

// Pairs of code page positions that are one letter in two cases; the rest
// of the case pairs are ASCII and Latin-1 (0xC0-0xDE with 0xE0-0xFE, but
// for the multiplication and division signs).
const CaseTables& case_tables()
{
    static const CaseTables tables = [] {
        CaseTables t;
        for (int c = 0; c < 256; c++)
            t.lower[c] = t.upper[c] = (unsigned char)c;
        auto pair = [&t](int up, int low) {
            t.lower[up] = (unsigned char)low;
            t.upper[low] = (unsigned char)up;
        };
        for (int c = 'A'; c <= 'Z'; c++)
            pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDE; c++)
            if (c != 0xD7)
                pair(c, c + 32);
        pair(0x8A, 0x9A);   // S caron
        pair(0x8C, 0x9C);   // OE
        pair(0x8E, 0x9E);   // Z caron
        pair(0x9F, 0xFF);   // Y diaeresis
        return t;
    }();
    return tables;
}

}  // namespace

unsigned char fold_lower(unsigned char c) { return case_tables().lower[c]; }
unsigned char fold_upper(unsigned char c) { return case_tables().upper[c]; }

char cp1252_from_utf16(uint16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return (char)unit;
    for (int c = 0x80; c <= 0x9F; c++)
        if (plat::cp1252_to_unicode((uint8_t)c) == unit)
            return (char)c;
    return '?';
}

std::string cp1252_from_utf16(const uint16_t* units, size_t count)
{
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; i++) {
        uint16_t u = units[i];
        bool high = u >= 0xD800 && u <= 0xDBFF;
        if (high && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            i++;   // one character outside the code page
        out += cp1252_from_utf16(u);
    }
    return out;
}

}  // namespace fw
