// text.cpp - the case rules of code page 1252.
//
// One pair of tables, built once: ASCII and Latin-1 letters fold with
// their partners, and the four letters the code page adds in 0x80-0x9F
// (S and Z caron, OE, Y diaeresis) with theirs.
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

}  // namespace fw
