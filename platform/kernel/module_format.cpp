// module_format.cpp - module files and version blocks: the checking
// reader, the lookups and the writer.
//
// The reader trusts no count, offset or size: each is compared with the
// room left before it is used, in an order that cannot overflow (a count
// is compared with the room divided by the entry size). The writer builds
// exactly what the reader accepts, so a described module always loads.
#include "kernel/kernel_p.h"
#include "kernel/module_p.h"
#include "platform/kernel_module.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace plat {
namespace {

// Looks at s[i] only while every earlier character was a hex digit, so a shorter terminated string
// ends the scan at its 0 byte. The caller must pass a terminated string; version_block_check
// proves that first.
bool is_hex_key(const char* s)
{
    for (int i = 0; i < 8; i++)
        if (!std::isxdigit(static_cast<unsigned char>(s[i])))
            return false;
    return s[8] == 0;
}

// True when a terminated string starts at `offset` inside the block.
bool string_inside(const uint8_t* block, size_t size, uint32_t offset)
{
    // The offset test comes first because size - offset would wrap for an offset past the end.
    return offset < size && std::memchr(block + offset, 0, size - offset) != nullptr;
}

// `a` is terminated, `b` is a slice of b_len characters. Comparing the lengths first keeps a mere
// prefix such as "Trans" from matching "Translation".
bool same_text_nocase(const char* a, const char* b, size_t b_len)
{
    return std::strlen(a) == b_len && strncasecmp(a, b, b_len) == 0;
}

// The string table section at [at, at + size) of the image.
bool parse_strings(const uint8_t* b, uint32_t at, uint32_t size, std::vector<ModuleString>* out)
{
    if (size < 4)
        return false;
    uint32_t count = get_u32(b + at);
    // Dividing the room avoids count * 12 wrapping in 32 bits, and bounds the reserve below. A
    // section of 40 bytes admits at most (40 - 4) / 12 = 3 entries.
    if (count > (size - 4) / 12)
        return false;
    out->reserve(count);
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t* e = b + at + 4 + size_t(i) * 12;
        uint32_t id = get_u32(e), off = get_u32(e + 4), len = get_u32(e + 8);
        // Ids must rise strictly, which also refuses duplicates; the binary search in
        // module_find_string depends on this order.
        if (id > 0xFFFF || (i > 0 && id <= out->back().id))
            return false;
        // With size 40 and off 36, the longest accepted len is 3: its 0 byte then sits at 39, the
        // last byte of the section.
        if (off >= size || len >= size - off || b[at + off + len] != 0)   // room for the 0 byte
            return false;
        // The file counts text offsets from the section start; from here on they count from the
        // image start.
        out->push_back({ id, at + off, len });
    }
    return true;
}

}  // namespace

bool version_block_check(const uint8_t* p, size_t size)
{
    // The size test must stay first, as the reads after it rely on the head being there. The extra
    // 8 bytes are the two counts that are present even when both lists are empty.
    if (size < kVersionHeadBytes + 8 || size > kModuleMaxBytes || std::memcmp(p, "QVER", 4) != 0
        || get_u32(p + 4) != size || get_u32(p + 8) != VS_FFI_SIGNATURE)
        return false;
    size_t at = kVersionHeadBytes;
    uint32_t translations = get_u32(p + at);
    at += 4;
    if (translations > (size - at) / 4)
        return false;
    at += size_t(translations) * 4;
    // The translations may have used up all the room, so the second count needs its own check.
    if (size - at < 4)
        return false;
    uint32_t strings = get_u32(p + at);
    at += 4;
    if (strings > (size - at) / 12)
        return false;
    for (uint32_t i = 0; i < strings; i++, at += 12) {
        uint32_t key = get_u32(p + at), name = get_u32(p + at + 4), value = get_u32(p + at + 8);
        // Offsets count from the start of the block. is_hex_key runs last because it needs the key
        // already proven terminated.
        if (!string_inside(p, size, key) || !string_inside(p, size, name) || !string_inside(p, size, value)
            || !is_hex_key(reinterpret_cast<const char*>(p + key)))
            return false;
    }
    return true;
}

// No bounds are checked here, so `p` must have passed version_block_check. The answer points into
// the block and lives only as long as it does; on false, *value and *len are left alone.
bool version_block_query(const uint8_t* p, const char* sub_block, const void** value, UINT* len)
{
    // Split at '\'; empty parts (leading, doubled, trailing) do not count.
    struct Part { const char* s; size_t n; };
    Part parts[4];
    int count = 0;
    for (const char* s = sub_block; *s;) {
        while (*s == '\\')
            s++;
        const char* e = s;
        while (*e && *e != '\\')
            e++;
        if (e > s) {
            // Four parts match no query below and end in false as well; this test keeps a fifth
            // from being written past the array.
            if (count == 4)
                return false;
            parts[count++] = { s, size_t(e - s) };
        }
        s = e;
    }
    const uint8_t* translations = p + kVersionHeadBytes;
    uint32_t ntrans = get_u32(translations);
    const uint8_t* strings = translations + 4 + size_t(ntrans) * 4;
    uint32_t nstrings = get_u32(strings);

    if (count == 0) {
        *value = p + 8;
        *len = sizeof(VS_FIXEDFILEINFO);
        return true;
    }
    // The length is in bytes, so two translations answer 8. An empty list counts as not found.
    if (count == 2 && same_text_nocase("VarFileInfo", parts[0].s, parts[0].n)
        && same_text_nocase("Translation", parts[1].s, parts[1].n) && ntrans > 0) {
        *value = translations + 4;
        *len = ntrans * 4;
        return true;
    }
    if (count == 3 && same_text_nocase("StringFileInfo", parts[0].s, parts[0].n)) {
        for (uint32_t i = 0; i < nstrings; i++) {
            const uint8_t* e = strings + 4 + size_t(i) * 12;
            const char* key = reinterpret_cast<const char*>(p + get_u32(e));
            const char* name = reinterpret_cast<const char*>(p + get_u32(e + 4));
            const char* text = reinterpret_cast<const char*>(p + get_u32(e + 8));
            // The first match in table order wins. The length includes the 0 byte: "1.0" answers
            // 4.
            if (same_text_nocase(key, parts[1].s, parts[1].n) && same_text_nocase(name, parts[2].s, parts[2].n)) {
                *value = text;
                *len = static_cast<UINT>(std::strlen(text) + 1);
                return true;
            }
        }
    }
    return false;
}

bool module_image_parse(std::string bytes, ModuleImage* out)
{
    size_t n = bytes.size();
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    // The stored file size must equal the real one, so a truncated or extended file is refused
    // before its directory is read.
    if (n < kModuleHeaderBytes || n > kModuleMaxBytes || std::memcmp(b, "QMOD", 4) != 0
        || get_u16(b + 4) != kModuleFormat || get_u32(b + 8) != n || get_u32(b + 12) != 0)
        return false;
    uint32_t sections = get_u16(b + 6);
    size_t directory_end = kModuleHeaderBytes + size_t(sections) * 12;
    if (sections > kModuleMaxSections || directory_end > n)
        return false;
    // Built aside, so `out` changes only when the whole image is accepted.
    ModuleImage m;
    bool seen_strings = false, seen_version = false;
    for (uint32_t i = 0; i < sections; i++) {
        const uint8_t* d = b + kModuleHeaderBytes + size_t(i) * 12;
        uint32_t type = get_u32(d), off = get_u32(d + 4), size = get_u32(d + 8);
        // Comparing with n - off avoids a wrapping sum: with n = 1000, off = 40 and size =
        // 0xFFFFFFF0, off + size would wrap to 24 and pass, while size > 960 refuses it.
        if (off % 4 != 0 || off < directory_end || off > n || size > n - off)
            return false;
        if (type == kSectionStrings) {
            if (seen_strings || !parse_strings(b, off, size, &m.strings))
                return false;
            seen_strings = true;
        } else if (type == kSectionVersion) {
            if (seen_version || !version_block_check(b + off, size))
                return false;
            seen_version = true;
            m.version_offset = off;
            m.version_size = size;
        }
        // Other types are resources this layer does not read yet: skipped.
    }
    // `b` points into `bytes`, so the move waits until parsing is done. The image keeps offsets,
    // not pointers, and these survive the move.
    m.bytes = std::move(bytes);
    *out = std::move(m);
    return true;
}

bool module_image_load(const std::string& path, ModuleImage* out)
{
    std::string bytes;
    if (!read_whole_file(path, kModuleMaxBytes, &bytes, "QMOD")) {
        // Other errors, such as a missing file, reach the caller unchanged.
        if (GetLastError() == ERROR_BAD_FORMAT)   // too big, or of another kind
            SetLastError(ERROR_BAD_EXE_FORMAT);
        return false;
    }
    if (!module_image_parse(std::move(bytes), out))
        return kernel_fail(ERROR_BAD_EXE_FORMAT, false);
    return true;
}

const ModuleString* module_find_string(const ModuleImage& m, UINT id)
{
    // The result points into m.strings and stays valid only while that vector is unchanged.
    auto it = std::lower_bound(m.strings.begin(), m.strings.end(), id,
                               [](const ModuleString& s, UINT v) { return s.id < v; });
    return it != m.strings.end() && it->id == id ? &*it : nullptr;
}

}  // namespace plat

// {==== writer
namespace {

void put_u32(std::string& s, uint32_t v)
{
    // Lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; i++)
        s.push_back(static_cast<char>(v >> (8 * i)));
}

// Overwrites four bytes that must already exist, such as the zero put earlier as a placeholder for
// a size.
void set_u32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

void pad4(std::string& s)
{
    while (s.size() % 4)
        s.push_back('\0');
}

bool fail_with(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

bool has_zero_byte(const std::string& s) { return s.find('\0') != std::string::npos; }

// Entries are written in the order d.strings yields them, and parse_strings accepts them only with
// strictly rising ids.
std::string strings_section(const PlatformModuleDesc& d)
{
    std::string s;
    put_u32(s, static_cast<uint32_t>(d.strings.size()));
    // Texts follow the whole entry table, so their offsets are known in advance. For "Hi" and
    // "Bye" the texts start at 4 + 2 * 12 = 28, giving offsets 28 and 31 and a section of 35 bytes
    // before padding.
    size_t text_at = 4 + d.strings.size() * 12;
    std::string texts;
    for (const auto& [id, text] : d.strings) {
        put_u32(s, id);
        put_u32(s, static_cast<uint32_t>(text_at + texts.size()));
        put_u32(s, static_cast<uint32_t>(text.size()));
        texts += text;
        texts.push_back('\0');
    }
    return s + texts;
}

std::string version_section(const PlatformModuleDesc& d)
{
    std::string s = "QVER";
    put_u32(s, 0);   // block size, set at the end
    // A copy, so that the signature the reader insists on is set whatever the description holds.
    VS_FIXEDFILEINFO f = d.fixed;
    f.dwSignature = VS_FFI_SIGNATURE;
    f.dwStrucVersion = VS_FFI_STRUCVERSION;
    const DWORD* words = &f.dwSignature;
    for (size_t i = 0; i < sizeof f / sizeof(DWORD); i++)
        put_u32(s, words[i]);

    std::vector<DWORD> translations = d.translations;
    // Without explicit translations, one is derived per distinct table key, in order of first
    // appearance. Keys are compared as exact text here, so two spellings differing in case give
    // two entries.
    if (translations.empty()) {
        std::set<std::string> keys;
        for (const PlatformVersionString& v : d.version_strings)
            if (keys.insert(v.table).second) {
                // "040904B0" is read as 0x040904B0 and its halves are swapped to 0x04B00409. stoul
                // cannot throw, as platform_module_image has checked the keys.
                DWORD both = static_cast<DWORD>(std::stoul(v.table, nullptr, 16));
                translations.push_back(both >> 16 | (both & 0xFFFF) << 16);   // lang | cp << 16
            }
    }
    put_u32(s, static_cast<uint32_t>(translations.size()));
    for (DWORD t : translations)
        put_u32(s, t);

    put_u32(s, static_cast<uint32_t>(d.version_strings.size()));
    // Must be taken before the first add(), which makes `s` grow; it is where the pool will start
    // once all entries are written.
    size_t pool_at = s.size() + d.version_strings.size() * 12;
    std::string pool;
    auto add = [&](const std::string& text) {
        put_u32(s, static_cast<uint32_t>(pool_at + pool.size()));
        pool += text;
        pool.push_back('\0');
    };
    for (const PlatformVersionString& v : d.version_strings) {
        add(v.table);
        add(v.name);
        add(v.value);
    }
    s += pool;
    pad4(s);
    // Padding comes first so that the stored size covers it. The caller's own pad4 then adds
    // nothing, and the directory size equals this one, as version_block_check demands.
    set_u32(s, 4, static_cast<uint32_t>(s.size()));
    return s;
}

}  // namespace

bool platform_module_image(const PlatformModuleDesc& d, std::string* image, std::string* error)
{
    for (const auto& [id, text] : d.strings) {
        if (id > 0xFFFF)
            return fail_with(error, "string id " + std::to_string(id) + " is above 65535");
        if (has_zero_byte(text))
            return fail_with(error, "string " + std::to_string(id) + " holds a 0 byte");
    }
    for (const PlatformVersionString& v : d.version_strings) {
        // The length test also refuses a key with a 0 byte after its eighth digit, which
        // is_hex_key alone would accept.
        if (v.table.size() != 8 || !plat::is_hex_key(v.table.c_str()))
            return fail_with(error, "version table key \"" + v.table + "\" is not 8 hex digits");
        if (v.name.empty() || has_zero_byte(v.name) || has_zero_byte(v.value))
            return fail_with(error, "version string \"" + v.name + "\" has an empty name or a 0 byte");
    }

    std::vector<std::pair<uint32_t, std::string>> sections;
    // Written even without strings, as a section holding just a zero count.
    sections.emplace_back(plat::kSectionStrings, strings_section(d));
    if (d.has_version)
        sections.emplace_back(plat::kSectionVersion, version_section(d));

    std::string out = "QMOD";
    out.push_back(static_cast<char>(plat::kModuleFormat));
    out.push_back('\0');
    out.push_back(static_cast<char>(sections.size()));
    out.push_back('\0');
    put_u32(out, 0);   // file size, set at the end
    put_u32(out, 0);
    size_t at = plat::kModuleHeaderBytes + sections.size() * 12;
    for (auto& [type, bytes] : sections) {
        // Each section is padded before its size is recorded, which keeps every offset a multiple
        // of 4. With two sections the first starts at 16 + 24 = 40; if it takes 36 bytes, the next
        // starts at 76.
        pad4(bytes);
        put_u32(out, type);
        put_u32(out, static_cast<uint32_t>(at));
        put_u32(out, static_cast<uint32_t>(bytes.size()));
        at += bytes.size();
    }
    for (const auto& [type, bytes] : sections)
        out += bytes;
    if (out.size() > plat::kModuleMaxBytes)
        return fail_with(error, "the module would be larger than 16 MiB");
    set_u32(out, 8, static_cast<uint32_t>(out.size()));
    *image = std::move(out);
    return true;
}

bool platform_write_module(const char* path, const PlatformModuleDesc& desc, std::string* error)
{
    std::string image;
    // The image is complete before the file is opened, because CREATE_ALWAYS empties an existing
    // file; a refused description leaves that file as it was.
    if (!platform_module_image(desc, &image, error))
        return false;
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return fail_with(error, std::string("cannot create ") + (path ? path : "(null)"));
    DWORD written = 0;
    bool ok = WriteFile(f, image.data(), static_cast<DWORD>(image.size()), &written, nullptr);
    // CloseHandle stands first so that it runs even after a failed write. `written` needs no
    // check, since WriteFile succeeds only when every byte was moved.
    ok = CloseHandle(f) && ok;
    if (!ok) {
        // Removes the partly written file. `path` is not null here, as CreateFileA refuses a null
        // one.
        DeleteFileA(path);
        return fail_with(error, std::string("cannot write ") + path);
    }
    return true;
}
// }====
