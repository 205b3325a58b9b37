// module_text.cpp - the text description of a module (format in
// platform/kernel_module.h) read into a PlatformModuleDesc.
//
// Line based: each line is cut into tokens (bare words and quoted texts,
// a '#' outside quotes ends the line), then handled by the section it is
// in. Every fault names its line; nothing is half-read into the result.
#include "kernel/kernel_p.h"
#include "platform/kernel_module.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Returns false so that a check can set its message and leave in one return statement. It writes
// through `error` unchecked, so the pointer must not be null; a message set earlier is replaced.
bool fail(std::string* error, const std::string& message)
{
    *error = message;
    return false;
}

// `quoted` keeps "5" apart from 5: texts must come in quotes and numbers must not. A bare word
// holds at least one character, while a quoted token may be empty.
struct Token {
    std::string text;
    bool quoted = false;
};

// Value of one hex digit, or -1 for any other character.
int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'F' (0x46) becomes 'f' (0x66)
    // and gives 15. The digits are already dealt with above.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Cuts a line into tokens; false with a message on a broken quote.
bool tokenize(const std::string& line, std::vector<Token>* out, std::string* error)
{
    size_t i = 0, n = line.size();
    while (i < n) {
        char c = line[i];
        // Counting '\r' as a blank lets files with CRLF line ends through, since only the '\n' is
        // removed when the text is split.
        if (c == ' ' || c == '\t' || c == '\r') {
            i++;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t;
            t.quoted = true;
            // Starts behind the opening quote and stops on the closing one, which the i++ after
            // the loop steps over. Blanks and '#' in between are kept as text. A quoted text
            // cannot run on into the next line, because only one line is given here.
            for (i++;; i++) {
                if (i >= n)
                    return fail(error, "text without its closing quote");
                char q = line[i];
                if (q == '"')
                    break;
                if (q != '\\') {
                    t.text.push_back(q);
                    continue;
                }
                if (++i >= n)
                    return fail(error, "text without its closing quote");
                switch (line[i]) {
                case 'n':  t.text.push_back('\n'); break;
                case 't':  t.text.push_back('\t'); break;
                case '\\': t.text.push_back('\\'); break;
                case '"':  t.text.push_back('"'); break;
                case 'x': {
                    // The bounds are tested before each digit is read, so a line ending in the
                    // middle of an escape yields -1. \x41 gives hi 4 and lo 1, hence byte 0x41,
                    // 'A'. \x00 is refused, so no escape can put a 0 byte into a text.
                    int hi = i + 1 < n ? hex_value(line[i + 1]) : -1;
                    int lo = i + 2 < n ? hex_value(line[i + 2]) : -1;
                    if (hi < 0 || lo < 0 || (hi | lo) == 0)
                        return fail(error, "\\x needs two hex digits of a byte other than 0");
                    t.text.push_back(static_cast<char>(hi << 4 | lo));
                    // Moves to the second digit; the loop's own i++ then passes it.
                    i += 2;
                    break;
                }
                default:
                    return fail(error, std::string("unknown escape \\") + line[i]);
                }
            }
            i++;
            out->push_back(std::move(t));
        } else {
            Token t;
            // The branches above took every character that stops this loop, so at least one is
            // consumed and the outer loop moves on. A quote ends the word without a blank: ab"c"
            // makes two tokens.
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"'
                   && line[i] != '#')
                t.text.push_back(line[i++]);
            out->push_back(std::move(t));
        }
    }
    return true;
}

// A bare unsigned number of at most 32 bits. Base 0 accepts decimal, 0x for hex and a leading 0
// for octal, so 010 is 8. Signs are refused beforehand because strtoull would accept "-1" and wrap
// it round.
bool parse_number(const Token& t, DWORD* out)
{
    if (t.quoted || t.text.empty() || t.text[0] == '-' || t.text[0] == '+')
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure. `*end` catches trailing characters, as in 12ab.
    errno = 0;
    unsigned long long v = std::strtoull(t.text.c_str(), &end, 0);
    if (errno || *end || v > 0xFFFFFFFFull)
        return false;
    *out = static_cast<DWORD>(v);
    return true;
}

// "a.b.c.d", each part below 65536, as the MS and LS words.
bool parse_version(const Token& t, DWORD* ms, DWORD* ls)
{
    DWORD part[4];
    std::string s = t.text;
    for (int i = 0; i < 4; i++) {
        size_t dot = s.find('.');
        // A dot must follow the first three parts and none the fourth: "1.2.3" fails at i == 2,
        // "1.2.3.4.5" at i == 3.
        if ((dot == std::string::npos) != (i == 3))
            return false;
        Token piece{ s.substr(0, dot), false };
        // A part above 0xFFFF would spill into its neighbour when the words are joined. 5.1.2600.0
        // becomes ms 0x00050001 and ls 0x0A280000.
        if (!parse_number(piece, &part[i]) || part[i] > 0xFFFF)
            return false;
        s = dot == std::string::npos ? "" : s.substr(dot + 1);
    }
    *ms = part[0] << 16 | part[1];
    *ls = part[2] << 16 | part[3];
    // A quoted version is refused only here, after the outputs are written, so callers must use
    // them only on true.
    return !t.quoted;
}

// Fields of [version] that take numbers, by name.
struct NumberField { const char* name; DWORD VS_FIXEDFILEINFO::* first; DWORD VS_FIXEDFILEINFO::* second; };
// A null `second` marks a field that takes one number; FileDate takes two, the MS half first.
const NumberField kNumberFields[] = {
    { "FileFlagsMask", &VS_FIXEDFILEINFO::dwFileFlagsMask, nullptr },
    { "FileFlags",     &VS_FIXEDFILEINFO::dwFileFlags,     nullptr },
    { "FileOS",        &VS_FIXEDFILEINFO::dwFileOS,        nullptr },
    { "FileType",      &VS_FIXEDFILEINFO::dwFileType,      nullptr },
    { "FileSubtype",   &VS_FIXEDFILEINFO::dwFileSubtype,   nullptr },
    { "FileDate",      &VS_FIXEDFILEINFO::dwFileDateMS,    &VS_FIXEDFILEINFO::dwFileDateLS },
};

struct VersionField { const char* name; DWORD VS_FIXEDFILEINFO::* ms; DWORD VS_FIXEDFILEINFO::* ls; };
const VersionField kVersionFields[] = {
    { "FileVersion",    &VS_FIXEDFILEINFO::dwFileVersionMS,    &VS_FIXEDFILEINFO::dwFileVersionLS },
    { "ProductVersion", &VS_FIXEDFILEINFO::dwProductVersionMS, &VS_FIXEDFILEINFO::dwProductVersionLS },
};

enum class Section { None, Strings, Version, StringFileInfo, Translation };

// One line of the section `sec`; false with a message.
bool take_line(Section sec, const std::string& table, const std::vector<Token>& t, PlatformModuleDesc* d,
               std::string* error)
{
    // `t` must hold at least one token, since the version case reads t[0] without a size check;
    // the caller skips blank lines.
    DWORD a = 0, b = 0;
    switch (sec) {
    case Section::None:
        return fail(error, "text before the first [section]");
    case Section::Strings:
        if (t.size() != 2 || !parse_number(t[0], &a) || a > 0xFFFF || !t[1].quoted)
            return fail(error, "expected: <id below 65536> \"text\"");
        // emplace leaves an existing entry alone and reports it, so a repeated id is an error and
        // not an overwrite.
        if (!d->strings.emplace(a, t[1].text).second)
            return fail(error, "string " + std::to_string(a) + " given twice");
        return true;
    case Section::Version:
        for (const VersionField& f : kVersionFields)
            if (t[0].text == f.name) {
                if (t.size() != 2 || !parse_version(t[1], &a, &b))
                    return fail(error, std::string("expected: ") + f.name + " a.b.c.d");
                d->fixed.*f.ms = a;
                d->fixed.*f.ls = b;
                return true;
            }
        for (const NumberField& f : kNumberFields)
            if (t[0].text == f.name) {
                // The count includes the field's name: three tokens for FileDate, two for the
                // others.
                size_t want = f.second ? 3 : 2;
                if (t.size() != want || !parse_number(t[1], &a) || (f.second && !parse_number(t[2], &b)))
                    return fail(error, std::string("expected: ") + f.name + (f.second ? " <ms> <ls>" : " <number>"));
                d->fixed.*f.first = a;
                if (f.second)
                    d->fixed.*f.second = b;
                return true;
            }
        return fail(error, "unknown version field " + t[0].text);
    case Section::StringFileInfo:
        if (t.size() != 2 || t[0].quoted || !t[1].quoted)
            return fail(error, "expected: <Name> \"value\"");
        // A name may recur under another table key; only the pair of key and name must be unique.
        // Both are compared with case.
        for (const PlatformVersionString& v : d->version_strings)
            if (v.table == table && v.name == t[0].text)
                return fail(error, t[0].text + " given twice");
        d->version_strings.push_back({ table, t[0].text, t[1].text });
        return true;
    case Section::Translation:
        if (t.size() != 2 || !parse_number(t[0], &a) || !parse_number(t[1], &b) || a > 0xFFFF || b > 0xFFFF)
            return fail(error, "expected: <language> <code page>");
        // Language in the low word, code page in the high one: 0x0409 1252 is stored as
        // 0x04E40409.
        d->translations.push_back(a | b << 16);
        return true;
    }
    return false;
}

// A "[name arg]" line: the section and, for stringfileinfo, its key.
bool take_header(const std::string& line, Section* sec, std::string* table, std::string* error)
{
    // The caller has seen '[' as the first character that is not blank, so `open` is valid and
    // `close` lies behind it.
    size_t open = line.find('['), close = line.find(']');
    std::vector<Token> rest;
    // Tokenizing what follows the bracket allows a '#' comment there but nothing else.
    if (close == std::string::npos || !tokenize(line.substr(close + 1), &rest, error) || !rest.empty())
        return fail(error, "a section line is [name] alone");
    std::vector<Token> t;
    if (!tokenize(line.substr(open + 1, close - open - 1), &t, error) || t.empty())
        return fail(error, "a section line is [name] alone");
    struct Row { const char* name; Section sec; bool takes_key; };
    static const Row rows[] = {
        { "strings", Section::Strings, false },
        { "version", Section::Version, false },
        { "stringfileinfo", Section::StringFileInfo, true },
        { "translation", Section::Translation, false },
    };
    for (const Row& r : rows)
        if (t[0].text == r.name) {
            // `sec` and `table` change only once the header is accepted. The key is taken as
            // written, without a check of its form.
            if (t.size() != (r.takes_key ? 2u : 1u))
                return fail(error, r.takes_key ? "expected: [stringfileinfo 040904E4]" : "this section takes no key");
            *sec = r.sec;
            *table = r.takes_key ? t[1].text : "";
            return true;
        }
    return fail(error, "unknown section [" + t[0].text + "]");
}

}  // namespace

bool platform_parse_module_text(const std::string& text, PlatformModuleDesc* out, std::string* error)
{
    // Everything is gathered in `d` and moved to `out` only after the last line, so a failure
    // leaves `out` as it was. `error` may be null.
    PlatformModuleDesc d;
    Section sec = Section::None;
    std::string table, message;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        size_t first = line.find_first_not_of(" \t\r");
        bool ok;
        if (first != std::string::npos && line[first] == '[') {
            ok = take_header(line, &sec, &table, &message);
            // Any section but [strings] asks for a version block, even when no lines follow its
            // header.
            if (ok && sec != Section::Strings)
                d.has_version = true;
        } else {
            std::vector<Token> t;
            ok = tokenize(line, &t, &message) && (t.empty() || take_line(sec, table, t, &d, &message));
        }
        if (!ok) {
            if (error)
                *error = "line " + std::to_string(number) + ": " + message;
            return false;
        }
    }
    *out = std::move(d);
    return true;
}

bool platform_build_module(const char* description_path, const char* module_path, std::string* error)
{
    std::string text, ignored;
    // fail() needs somewhere to write, so `ignored` stands in when the caller passes no `error`.
    if (!description_path || !plat::read_whole_file(plat::native_path(description_path), size_t(16) << 20, &text))
        return fail(error ? error : &ignored,
                    std::string("cannot read ") + (description_path ? description_path : "(null)"));
    PlatformModuleDesc d;
    // The && keeps a faulty description from reaching the writer, so nothing is written to
    // `module_path` in that case.
    return platform_parse_module_text(text, &d, error) && platform_write_module(module_path, d, error);
}
