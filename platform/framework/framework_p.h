// framework_p.h - helpers shared by the framework's sources. Private to
// platform/.
//
// The framework's 8-bit text is code page 1252; the one table of its upper
// half belongs to the text module (platform/gdi), and the conversions here
// are built on it so there is a single source for the code page.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>

namespace plat {
uint32_t cp1252_to_unicode(uint8_t c);   // owned by platform/gdi/font_size.cpp
}

namespace fw {

// Code page 1252 byte of a UTF-16 unit; '?' for one the code page lacks.
char cp1252_from_utf16(uint16_t unit);
// UTF-16 units (count of them) as 8-bit text; a surrogate pair gives one '?'.
std::string cp1252_from_utf16(const uint16_t* units, size_t count);

// Case mapping of code page 1252 (letters only; everything else unchanged).
unsigned char fold_lower(unsigned char c);
unsigned char fold_upper(unsigned char c);

}  // namespace fw
