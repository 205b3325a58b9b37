// module_p.h - reading module files and version blocks (the format is
// described in platform/kernel_module.h). Private to platform/kernel.
//
// A module image is checked completely when it is read; afterwards its
// index can be used without further checks. Version blocks are checked
// again on every query, because VerQueryValueA gets them back from the
// caller's memory.
#pragma once

#include "platform/kernel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

constexpr size_t   kModuleMaxBytes    = size_t(16) << 20;   // larger files are refused
constexpr uint16_t kModuleFormat      = 1;
constexpr int      kModuleMaxSections = 16;
constexpr uint32_t kSectionStrings    = 1;
constexpr uint32_t kSectionVersion    = 2;
constexpr size_t   kModuleHeaderBytes = 16;
constexpr size_t   kVersionHeadBytes  = 8 + sizeof(VS_FIXEDFILEINFO);   // magic, size, fixed info

inline uint32_t get_u32(const void* p)
{
    const auto* b = static_cast<const uint8_t*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
inline uint16_t get_u16(const void* p)
{
    const auto* b = static_cast<const uint8_t*>(p);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

struct ModuleString {
    uint32_t id;       // below 65536, ascending in the index
    uint32_t offset;   // of the text in the image [bytes]
    uint32_t length;   // [bytes], a 0 byte follows
};

struct ModuleImage {
    std::string bytes;                   // the whole file
    std::vector<ModuleString> strings;   // the string table's index
    uint32_t version_offset = 0;         // of the version block in `bytes`
    uint32_t version_size = 0;           // [bytes]; 0: no version block
};

// Checks `bytes` and builds the index; false when malformed.
bool module_image_parse(std::string bytes, ModuleImage* out);
// Reads and parses the module file at `path` (already native); false with
// the last error set (file errors, ERROR_BAD_EXE_FORMAT).
bool module_image_load(const std::string& path, ModuleImage* out);
// The string `id`, or null.
const ModuleString* module_find_string(const ModuleImage& m, UINT id);

// True when `size` bytes at `block` form a well-formed version block.
bool version_block_check(const uint8_t* block, size_t size);
// Looks up a value of a well-formed block; false when missing.
bool version_block_query(const uint8_t* block, const char* sub_block, const void** value, UINT* len);

}  // namespace plat
