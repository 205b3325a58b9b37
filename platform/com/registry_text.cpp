// registry_text.cpp - the registry file's text form: writing a tree and
// reading one back, refusing any text that breaks the format.
//
// The reader is strict and bounded: a header it does not know, a line it
// cannot read, a root it does not know, a value before the first key,
// bad escapes or hex digits, a name or value over its limit, or a key
// nested deeper than kRegistryMaxDepth make the whole text malformed.
// Nothing is half-read: the caller gets an empty tree and false.
#include "com/registry_p.h"
#include "platform/registry.h"

#include <cstdio>
#include <cstring>

namespace plat {

// Entry r names RegTree::roots[r] for both the writer and the reader, so the two arrays must keep
// the same order. parse_key() compares these names exactly, case included, unlike the names of
// subkeys.
const char* const kRegistryRootNames[4] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
};

namespace {

constexpr char kHeader[] = "QEL3D-REGISTRY 1";

// Upper-cases one byte by fixed code page 1252 rules, so the result does not depend on the process
// locale. A byte with no matching rule, such as 0xDF, comes back unchanged.
unsigned char fold(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // 0xF7 is the division sign, sitting among the letters; folding it would make it equal to the
    // multiplication sign at 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)   // 1252's accented small letters
        return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E)   // s, oe, z with caron / ligature
        return static_cast<unsigned char>(c - 0x10);
    // The capital of this letter is not 32 below it: 0xFF - 0x20 is 0xDF, the sharp s, so it needs
    // a case of its own.
    if (c == 0xFF)
        return 0x9F;
    return c;
}

// Three-way order over folded bytes. Both registry_names_equal() and RegNameLess rest on it, so
// equality and map order cannot disagree. When one name is a prefix of the other the shorter sorts
// first: "ab" comes before "ABC", since two bytes fold alike and 2 < 3.
int compare(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        unsigned char x = fold(static_cast<unsigned char>(a[i])), y = fold(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The bytes the line syntax keeps for itself, plus control characters, which could split a line.
// The backslash is reserved only in names, where it separates the parts of a key path; in value
// text it stays as it is. Bytes from 0x80 up pass through unescaped.
bool needs_escape(unsigned char c, bool name)
{
    return c < 0x20 || c == 0x7F || c == '%' || c == '"' || c == '[' || c == ']' || (name && c == '\\');
}

std::string escape(const std::string& s, bool name)
{
    std::string out;
    for (unsigned char c : s) {
        if (needs_escape(c, name)) {
            // Holds the percent sign, two digits and the terminator; a newline becomes "%0A".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes escape(); false on a bad escape or a byte that must have been
// escaped.
bool unescape(const std::string& s, bool name, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < s.size(); i++) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits must lie inside the string: for "%4" at i = 0, 0 + 2 reaches the size of
            // 2 and the text is refused.
            if (i + 2 >= s.size())
                return false;
            int h = hex_digit(s[i + 1]), l = hex_digit(s[i + 2]);
            if (h < 0 || l < 0)
                return false;
            out->push_back(static_cast<char>(h * 16 + l));
            i += 2;
        } else if (needs_escape(c, name)) {
            return false;
        } else {
            out->push_back(static_cast<char>(c));
        }
    }
    return true;
}

std::string hex_of(const std::string& bytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

bool bytes_of_hex(const std::string& hex, std::string* out)
{
    // Two digits make a byte, so an odd count is malformed. An empty string is valid and gives
    // empty data, which lets a value with no bytes survive the round trip.
    if (hex.size() % 2)
        return false;
    out->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int h = hex_digit(hex[i]), l = hex_digit(hex[i + 1]);
        if (h < 0 || l < 0)
            return false;
        out->push_back(static_cast<char>(h * 16 + l));
    }
    return true;
}

// The text of a REG_SZ / REG_EXPAND_SZ whose data is text and one 0.
bool plain_text(const RegValue& v, std::string* text)
{
    // Data that is empty, lacks the final 0, or holds another 0 inside is not plain text.
    // format_key() then writes it as hex, so an empty REG_SZ becomes "=type1:" and is not confused
    // with an empty string.
    if ((v.type != REG_SZ && v.type != REG_EXPAND_SZ) || v.data.empty() || v.data.back() != 0)
        return false;
    *text = v.data.substr(0, v.data.size() - 1);
    return text->find('\0') == std::string::npos;
}

// Writes this key's values directly after its header, before any child, because the reader gives a
// value to the last header it met. Children follow recursively, each with its full path.
void format_key(const RegKey& k, const std::string& path, std::string* out)
{
    *out += "[" + path + "]\n";
    for (const RegValue& v : k.values) {
        *out += v.name.empty() ? "@" : "\"" + escape(v.name, true) + "\"";
        std::string text;
        if (plain_text(v, &text)) {
            *out += (v.type == REG_SZ ? "=sz:\"" : "=expand:\"") + escape(text, false) + "\"\n";
        } else if (v.type == REG_DWORD && v.data.size() == 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(v.data.data());
            char buf[16];
            // Builds the number from little-endian bytes: 78 56 34 12 gives 0x12345678. The top
            // byte is made unsigned before its shift, as a value of 0x80 or more shifted by 24
            // does not fit an int.
            std::snprintf(buf, sizeof buf, "0x%08X", unsigned(b[0] | b[1] << 8 | b[2] << 16) | unsigned(b[3]) << 24);
            *out += std::string("=dword:") + buf + "\n";
        } else if (v.type == REG_BINARY) {
            *out += "=bin:" + hex_of(v.data) + "\n";
        } else {
            *out += "=type" + std::to_string(v.type) + ":" + hex_of(v.data) + "\n";
        }
    }
    for (const auto& c : k.children)
        format_key(*c.second, path + "\\" + escape(c.second->name, true), out);
}

// Reads `"text"` at the start of `s` (escaped); the rest after the quote
// goes to *rest.
bool quoted(const std::string& s, bool name, std::string* text, std::string* rest)
{
    if (s.empty() || s[0] != '"')
        return false;
    // The next quote must be the closing one, because a quote inside the text is written as %22.
    size_t close = s.find('"', 1);
    if (close == std::string::npos)
        return false;
    *rest = s.substr(close + 1);
    // The limit applies to the decoded text: a name of 255 escaped bytes takes 765 characters here
    // and still fits.
    return unescape(s.substr(1, close - 1), name, text) && text->size() <= kRegistryMaxName * (name ? 1 : 4096);
}

// `line` must not be empty, which registry_parse() ensures by skipping blank lines. On failure `v`
// may be partly filled and has to be discarded.
bool parse_value(const std::string& line, RegValue* v)
{
    std::string rest;
    if (line[0] == '@') {
        v->name.clear();
        rest = line.substr(1);
    } else if (!quoted(line, true, &v->name, &rest) || v->name.empty()) {
        // An empty quoted name is refused too, so "@" is the one spelling of the default value.
        return false;
    }
    if (rest.empty() || rest[0] != '=')
        return false;
    rest = rest.substr(1);
    // The first colon ends the kind; later ones belong to the data, as in a path with a drive
    // letter.
    size_t colon = rest.find(':');
    if (colon == std::string::npos)
        return false;
    std::string kind = rest.substr(0, colon), data = rest.substr(colon + 1);
    if (kind == "sz" || kind == "expand") {
        std::string text, after;
        if (!quoted(data, false, &text, &after) || !after.empty())
            return false;
        v->type = kind == "sz" ? REG_SZ : REG_EXPAND_SZ;
        // Puts back the final 0 that plain_text() took off, so an empty quoted string gives one
        // byte of data.
        v->data = text + std::string(1, '\0');
    } else if (kind == "dword") {
        if (data.size() != 10 || data[0] != '0' || data[1] != 'x')
            return false;
        uint32_t n = 0;
        for (size_t i = 2; i < 10; i++) {
            int d = hex_digit(data[i]);
            if (d < 0)
                return false;
            n = n << 4 | uint32_t(d);
        }
        v->type = REG_DWORD;
        v->data.assign(reinterpret_cast<const char*>(&n), 4);   // little-endian host
    } else if (kind == "bin") {
        v->type = REG_BINARY;
        if (!bytes_of_hex(data, &v->data))
            return false;
    } else if (kind.size() > 4 && kind.compare(0, 4, "type") == 0 && kind.size() <= 14) {
        uint64_t t = 0;
        for (size_t i = 4; i < kind.size(); i++) {
            if (kind[i] < '0' || kind[i] > '9')
                return false;
            t = t * 10 + uint64_t(kind[i] - '0');
        }
        if (t > 0xFFFFFFFFu)
            return false;
        v->type = static_cast<DWORD>(t);
        if (!bytes_of_hex(data, &v->data))
            return false;
    } else {
        return false;
    }
    return v->data.size() <= kRegistryMaxValue;
}

// Finds or makes the key a "[...]" line names.
RegKey* parse_key(const std::string& inside, RegTree* tree)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t sep = inside.find('\\', start);
        // The path is split before its parts are unescaped, so a backslash within a name, written
        // %5C, does not start a new part.
        parts.push_back(inside.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
        if (sep == std::string::npos)
            break;
        start = sep + 1;
    }
    // The extra one is the root's own part, so up to 513 parts are accepted.
    if (parts.size() > kRegistryMaxDepth + 1)
        return nullptr;
    RegKey* k = nullptr;
    for (int r = 0; r < 4; r++)
        if (parts[0] == kRegistryRootNames[r])
            k = &tree->roots[r];
    if (!k)
        return nullptr;
    for (size_t i = 1; i < parts.size(); i++) {
        std::string name;
        if (parts[i].empty() || !unescape(parts[i], true, &name) || name.size() > kRegistryMaxName)
            return nullptr;
        // The lookup ignores case, so a header spelled differently reaches the existing key, which
        // keeps its first spelling. Missing parents are made on the way: a header for A\B alone
        // also creates A.
        auto it = k->children.find(name);
        if (it == k->children.end()) {
            auto child = std::make_unique<RegKey>();
            child->name = name;
            it = k->children.emplace(name, std::move(child)).first;
        }
        k = it->second.get();
    }
    return k;
}

}  // namespace

bool registry_names_equal(const std::string& a, const std::string& b) { return compare(a, b) == 0; }
bool RegNameLess::operator()(const std::string& a, const std::string& b) const { return compare(a, b) < 0; }

std::string registry_format(const RegTree& tree)
{
    std::string out = std::string(kHeader) + "\n";
    for (int r = 0; r < 4; r++) {
        const RegKey& root = tree.roots[r];
        // An empty root needs no header, since the reader starts with all four roots in place.
        if (!root.values.empty() || !root.children.empty())
            format_key(root, kRegistryRootNames[r], &out);
    }
    return out;
}

bool registry_parse(const std::string& text, RegTree* tree)
{
    *tree = RegTree();
    RegKey* current = nullptr;
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            first = false;
            // This must be the very first line; blank lines and # comments are skipped only after
            // it.
            if (line != kHeader)
                return (*tree = RegTree(), false);
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        bool ok;
        if (line[0] == '[') {
            ok = line.size() > 2 && line.back() == ']';
            // `current` carries over to the following lines as the key that receives their values.
            current = ok ? parse_key(line.substr(1, line.size() - 2), tree) : nullptr;
            ok = current != nullptr;
        } else {
            RegValue v;
            ok = current && parse_value(line, &v);
            if (ok) {
                bool replaced = false;
                for (RegValue& old : current->values)
                    if (registry_names_equal(old.name, v.name)) {
                        // A repeated name, compared without case, takes the later spelling, type
                        // and data but keeps its earlier place in the order.
                        old = v;
                        replaced = true;
                    }
                if (!replaced)
                    current->values.push_back(std::move(v));
            }
        }
        // Earlier lines, or the first parts of a bad path, may already have added keys, so the
        // tree is reset here.
        if (!ok)
            return (*tree = RegTree(), false);
    }
    return true;   // an empty file is an empty registry
}

}  // namespace plat
