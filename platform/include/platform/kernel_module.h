// kernel_module.h - the module file format of the platform layer, its
// writer and the text description the writer reads.
//
// A module is a data file holding resources; LoadLibraryA reads it and
// never runs anything. The file, little-endian, every offset checked on
// load (a file that breaks any rule below does not load):
//
//   header     0 "QMOD"   4 u16 format 1   6 u16 section count (<= 16)
//              8 u32 file size (equal to the file's)   12 u32 0
//   directory  16: per section { u32 type, u32 offset, u32 size }, each
//              inside the file, offset 4-aligned, each type at most once
//   type 1     string table: u32 count, then per string { u32 id (below
//              65536, strictly ascending), u32 offset, u32 length } with
//              offsets from the section start; the text's bytes, then a 0
//              byte, lie inside the section
//   type 2     version block, exactly as GetFileVersionInfoA copies it:
//              0 "QVER"  4 u32 block size (= section size)
//              8 VS_FIXEDFILEINFO (52 bytes, signature 0xFEEF04BD)
//              60 u32 translation count, then the DWORDs lang | cp << 16
//              then u32 string count, then per string { u32 key offset,
//              u32 name offset, u32 value offset }: offsets from the block
//              start of terminated strings inside the block; the key is
//              the table's 8 hex digits, e.g. "040904E4"
//
// The text description (qel3d_mkmodule reads it) is line based; '#'
// outside quotes starts a comment; texts are in double quotes with the
// escapes \n \t \\ \" and \xHH (any byte but 0):
//
//   [strings]                    [version]
//   6000 "probe"                 FileVersion 8.0.7.0      (also ProductVersion)
//                                FileFlagsMask 0x3F       (also FileFlags,
//   [stringfileinfo 040904E4]    FileOS, FileType, FileSubtype, FileDate:
//   ProductName "Chart"          one number each, FileDate two)
//
//   [translation]                (optional: taken from the stringfileinfo
//   0x0409 1252                   keys when absent)
#pragma once

#include "platform/kernel.h"

#include <map>
#include <string>
#include <vector>

struct PlatformVersionString {
    std::string table;   // 8 hex digits: language then code page, e.g. "040904E4"
    std::string name;    // e.g. "ProductVersion"
    std::string value;   // 8-bit text without 0 bytes
};

// What a module file holds.
struct PlatformModuleDesc {
    std::map<UINT, std::string> strings;   // string table: id (below 65536) -> text without 0 bytes
    bool has_version = false;              // write a version block
    VS_FIXEDFILEINFO fixed = {};           // signature and structure version are set by the writer
    std::vector<DWORD> translations;       // lang | code page << 16; empty: from the tables' keys
    std::vector<PlatformVersionString> version_strings;
};

// The bytes of a module file for `desc`; false with a message in *error
// when the description breaks a rule (id out of range, a 0 byte in a text,
// a table key that is not 8 hex digits, a file of more than 16 MiB).
bool platform_module_image(const PlatformModuleDesc& desc, std::string* image, std::string* error);
// Writes platform_module_image to `path` (through CreateFileA).
bool platform_write_module(const char* path, const PlatformModuleDesc& desc, std::string* error);
// Reads a text description; false with "line N: ..." in *error.
bool platform_parse_module_text(const std::string& text, PlatformModuleDesc* desc, std::string* error);
// Reads the description file and writes the module file.
bool platform_build_module(const char* description_path, const char* module_path, std::string* error);
