// value_text.cpp - the text form of a value of every resource type.
//
// One reader (text to value) and one writer (value to text) per resource
// type, chosen through one table. A reader stores into the caller's slot of
// the type (int, double or pointer) and answers the value's size, 0 when the
// text is no value of the type; with the allocate flag a number is stored
// in new memory whose address goes into the slot. Pointer types always get
// a new structure (NULL, answer 1, for an empty text). Writers answer the
// length of a new text the caller frees, -1 (text NULL) for a value the type
// cannot hold. Invariant: whatever a writer writes, the reader of the same
// type reads back to an equal value, so texts that the plain forms would
// make ambiguous are written in the quoted forms.
#include "contour.h"
#include "enum_names.h"
#include "lists.h"

#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_names.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Names longer than this are no name of any table.
constexpr size_t MAX_NAME_TEXT = 999;
constexpr size_t MESSAGE_SIZE = 256;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// {==== reading elements
struct Cursor {
    const char* p;

    void skip()
    {
        while (is_blank(*p))
            p++;
    }
    bool take(char c)
    {
        skip();
        if (*p != c)
            return false;
        p++;
        return true;
    }
    bool at_end()
    {
        skip();
        return *p == 0;
    }
};

// An unquoted element: up to a blank, a parenthesis or the end.
std::string bare(Cursor& c)
{
    c.skip();
    const char* start = c.p;
    while (*c.p && !is_blank(*c.p) && *c.p != '(' && *c.p != ')')
        c.p++;
    return std::string(start, c.p);
}

// A text in double quotes, "" standing for one quote; false when the text
// does not start with a quote or its closing quote is missing.
bool quoted(Cursor& c, std::string* out)
{
    c.skip();
    if (*c.p != '"')
        return false;
    out->clear();
    for (const char* q = c.p + 1; *q; q++) {
        if (*q != '"') {
            out->push_back(*q);
        } else if (q[1] == '"') {
            out->push_back('"');
            q++;
        } else {
            c.p = q + 1;
            return true;
        }
    }
    return false;
}

std::string trimmed(const char* text)
{
    while (is_blank(*text))
        text++;
    size_t n = strlen(text);
    while (n > 0 && is_blank(text[n - 1]))
        n--;
    return std::string(text, n);
}

// The whole of s as a number (an optional sign, no other characters), in
// the "C" form whatever the process locale; false on overflow.
template <typename T>
bool parse_number(const std::string& s, T* value)
{
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+' && e - b > 1 && b[1] != '-')
        b++;
    T v{};
    auto [end, err] = std::from_chars(b, e, v);
    if (err != std::errc() || end != e || b == e)
        return false;
    *value = v;
    return true;
}

template <typename T>
bool number_element(Cursor& c, T* value)
{
    return parse_number(bare(c), value);
}

// A colour element: quoted, or bare when quotes_required is false.
bool colour_element(Cursor& c, bool quotes_required, int* color)
{
    std::string text;
    c.skip();
    if (*c.p == '"') {
        if (!quoted(c, &text))
            return false;
    } else if (quotes_required) {
        return false;
    } else {
        text = bare(c);
        if (text.empty())
            return false;
    }
    return Qel3dNameToColor(text.c_str(), color) != 0;
}

bool name_value(const std::string& name, int type, int* value)
{
    return name.size() <= MAX_NAME_TEXT && enum_value_of_name(name.c_str(), type, value) >= 0;
}

// "(name colour number)": a line style's or a symbol style's three parts.
bool style_triple(Cursor& c, int name_type, int* name, int* color, int* number)
{
    return c.take('(') && name_value(bare(c), name_type, name) && colour_element(c, false, color)
           && number_element(c, number) && c.take(')');
}
// }====

// {==== storing results
template <typename T>
int store(T value, void* out, int allocate)
{
    if (allocate) {
        T* p = (T*)malloc(sizeof(T));
        if (!p)
            return 0;
        *p = value;
        *(void**)out = p;
    } else {
        *(T*)out = value;
    }
    return (int)sizeof(T);
}

// A pointer type's answer: its size, or 1 for no value (NULL).
int store_pointer(void* p, void* out)
{
    *(void**)out = p;
    return p ? (int)sizeof p : 1;
}

// A NULL-terminated array of new copies of items; NULL when memory runs out.
template <typename T>
T** new_list(const std::vector<T>& items)
{
    T** list = (T**)calloc(items.size() + 1, sizeof(T*));
    if (!list)
        return nullptr;
    for (size_t i = 0; i < items.size(); i++) {
        list[i] = (T*)malloc(sizeof(T));
        if (!list[i]) {
            free_pointer_list(list);
            return nullptr;
        }
        *list[i] = items[i];
    }
    return list;
}

// A list that closed at the cursor: nothing may follow it; an empty list
// is no value.
template <typename T>
int store_list(Cursor& c, const std::vector<T>& items, void* out)
{
    if (!c.at_end())
        return 0;
    if (items.empty())
        return store_pointer(nullptr, out);
    T** list = new_list(items);
    return list ? store_pointer(list, out) : 0;
}

// "(" then records each in parentheses, read by read_item, then ")".
template <typename T, typename ItemReader>
int read_record_list(const char* text, void* out, ItemReader read_item)
{
    if (trimmed(text).empty())
        return store_pointer(nullptr, out);
    Cursor c{ text };
    std::vector<T> items;
    if (!c.take('('))
        return 0;
    while (!c.take(')')) {
        T e;
        if (!c.take('(') || !read_item(c, &e) || !c.take(')'))
            return 0;
        items.push_back(e);
    }
    return store_list(c, items, out);
}

char** new_string_list(const std::vector<std::string>& items)
{
    char** list = (char**)calloc(items.size() + 1, sizeof(char*));
    if (!list)
        return nullptr;
    for (size_t i = 0; i < items.size(); i++) {
        list[i] = strdup(items[i].c_str());
        if (!list[i]) {
            free_pointer_list(list);
            return nullptr;
        }
    }
    return list;
}
// }====

// {==== readers
int read_boolean(int, const char* text, void* out, int allocate)
{
    Cursor c{ text };
    c.skip();
    bool value = !strchr("0FfNn", *c.p) || *c.p == 0;
    return store<int>(value, out, allocate);
}

int read_colour(int, const char* text, void* out, int allocate)
{
    int color;
    return Qel3dNameToColor(text, &color) ? store(color, out, allocate) : 0;
}

int read_integer(int, const char* text, void* out, int allocate)
{
    Cursor c{ text };
    int v;
    return number_element(c, &v) && c.at_end() ? store(v, out, allocate) : 0;
}

int read_real(int, const char* text, void* out, int allocate)
{
    Cursor c{ text };
    double v;
    return number_element(c, &v) && c.at_end() ? store(v, out, allocate) : 0;
}

// Names of the bit-set type (74 for planes, 13 for projections) joined by
// "+"; a blank text is the empty set.
int bits_table_type(int type)
{
    return type == 10 ? 74 : 13;
}

int read_bits(int type, const char* text, void* out, int allocate)
{
    int bits = 0;
    if (!trimmed(text).empty()) {
        for (const char* item = text;; item++) {
            size_t n = strcspn(item, "+");
            int v;
            if (!name_value(trimmed(std::string(item, n).c_str()), bits_table_type(type), &v))
                return 0;
            bits |= v;
            item += n;
            if (!*item)
                break;
        }
    }
    return store(bits, out, allocate);
}

int read_enum(int type, const char* text, void* out, int allocate)
{
    int v;
    return name_value(trimmed(text), type, &v) ? store(v, out, allocate) : 0;
}

// A text in quotes, else the text without its outer blanks.
std::string text_element(const char* text)
{
    Cursor c{ text };
    std::string s;
    if (quoted(c, &s) && c.at_end())
        return s;
    return trimmed(text);
}

int read_string(int, const char* text, void* out, int)
{
    if (trimmed(text).empty())
        return store_pointer(nullptr, out);
    char* s = strdup(text_element(text).c_str());
    return s ? store_pointer(s, out) : 0;
}

int read_string_list(int, const char* text, void* out, int)
{
    if (trimmed(text).empty())
        return store_pointer(nullptr, out);
    std::vector<std::string> items;
    Cursor c{ text };
    if (c.take('(')) {
        while (!c.take(')')) {
            std::string item;
            if (!quoted(c, &item))
                return 0;
            items.push_back(item);
            c.take(',');
        }
        if (!c.at_end())
            return 0;
    } else {
        std::string item;
        for (const char* p = text;; p++) {
            if (*p == '\\' && p[1] == ',') {
                item.push_back(',');
                p++;
            } else if (*p == ',' || !*p) {
                items.push_back(trimmed(item.c_str()));
                item.clear();
                if (!*p)
                    break;
            } else {
                item.push_back(*p);
            }
        }
    }
    char** list = new_string_list(items);
    return list ? store_pointer(list, out) : 0;
}

int read_value_labels(int, const char* text, void* out, int)
{
    if (trimmed(text).empty())
        return store_pointer(nullptr, out);
    Cursor c{ text };
    std::vector<std::pair<double, std::string>> items;
    if (!c.take('('))
        return 0;
    while (!c.take(')')) {
        double value;
        std::string label;
        if (!c.take('(') || !number_element(c, &value) || !quoted(c, &label) || !c.take(')'))
            return 0;
        items.emplace_back(value, label);
    }
    if (!c.at_end())
        return 0;
    if (items.empty())
        return store_pointer(nullptr, out);
    Qel3dValueLabel** list = (Qel3dValueLabel**)calloc(items.size() + 1, sizeof *list);
    for (size_t i = 0; list && i < items.size(); i++) {
        list[i] = (Qel3dValueLabel*)malloc(sizeof **list);
        char* label = list[i] ? strdup(items[i].second.c_str()) : nullptr;
        if (!label) {
            free(list[i]);
            list[i] = nullptr;
            free_value_labels(list);
            return 0;
        }
        *list[i] = { items[i].first, label };
    }
    return list ? store_pointer(list, out) : 0;
}

int read_xy_colors(int, const char* text, void* out, int)
{
    return read_record_list<Qel3dXYColor>(text, out, [](Cursor& c, Qel3dXYColor* e) {
        return number_element(c, &e->x) && number_element(c, &e->y)
               && colour_element(c, true, &e->color);
    });
}

int read_line_style(int, const char* text, void* out, int)
{
    Cursor c{ text };
    if (trimmed(text).empty() || (c.take('(') && c.take(')') && c.at_end()))
        return store_pointer(nullptr, out);
    c = Cursor{ text };
    Qel3dLineStyle s;
    if (!style_triple(c, 73, &s.pattern, &s.color, &s.width) || !c.at_end())
        return 0;
    Qel3dLineStyle* p = (Qel3dLineStyle*)malloc(sizeof s);
    if (!p)
        return 0;
    *p = s;
    return store_pointer(p, out);
}

int read_data_styles(int, const char* text, void* out, int)
{
    return read_record_list<Qel3dDataStyle>(text, out, [](Cursor& c, Qel3dDataStyle* s) {
        return style_triple(c, 73, &s->line_pattern, &s->line_color, &s->line_width)
               && style_triple(c, 82, &s->symbol_shape, &s->symbol_color, &s->symbol_size);
    });
}

// The files the engine reads, by the type of the value they hold; a
// failure message stays here, the reader's answer says enough.
void* load_file(int type, const char* name)
{
    char message[MESSAGE_SIZE];
    switch (type) {
    case 3: return read_contour_styles(name, message, sizeof message);
    case 5: return read_distn_table(name, message, sizeof message);
    default: return Qel3dDataLoad(name, message, sizeof message);
    }
}

int read_file(int type, const char* text, void* out, int)
{
    std::string name = text_element(text);
    if (name.empty())
        return store_pointer(nullptr, out);
    void* value = load_file(type, name.c_str());
    return value ? store_pointer(value, out) : 0;
}
// }====

// {==== writers
int finish(const std::string& s, char** text)
{
    *text = strdup(s.c_str());
    return *text ? (int)s.size() : -1;
}

std::string real_text(double v)
{
    // Shortest form that reads back to the same double, "C" decimal point.
    char buffer[32];
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return err == std::errc() ? std::string(buffer, end) : std::string();
}

std::string colour_text(int color)
{
    char hex[8];
    return Qel3dColorToHex(color, hex);
}

std::string quote(const std::string& s)
{
    std::string q = "\"";
    for (char ch : s) {
        q.push_back(ch);
        if (ch == '"')
            q.push_back('"');
    }
    return q + "\"";
}

// The internal name of value in the type's table, NULL when it has none.
const char* internal_name(int type, int value)
{
    const Qel3dEnumName* e = find_enum_entry(value, type);
    return e && e->value == value ? e->name : nullptr;
}

// "(name colour number)", the colour quoted when empty so it stays a part.
bool style_text(int name_type, int name, int color, int number, std::string* s)
{
    const char* n = internal_name(name_type, name);
    if (!n)
        return false;
    std::string col = colour_text(color);
    *s += "(" + std::string(n) + " " + (col.empty() ? "\"\"" : col) + " " + std::to_string(number)
          + ")";
    return true;
}

int write_colour(int, char** text, const void* value)
{
    return finish(colour_text(*(const int*)value), text);
}

int write_real(int, char** text, const void* value)
{
    return finish(real_text(*(const double*)value), text);
}

int write_integer(int, char** text, const void* value)
{
    return finish(std::to_string(*(const int*)value), text);
}

int write_bits(int type, char** text, const void* value)
{
    int bits = *(const int*)value;
    std::string s;
    for (int bit = 1; bit <= 4; bit <<= 1) {
        if (!(bits & bit))
            continue;
        const char* n = internal_name(bits_table_type(type), bit);
        if (!n)
            return -1;
        s += (s.empty() ? "" : "+") + std::string(n);
        bits &= ~bit;
    }
    return bits ? -1 : finish(s, text);
}

int write_enum(int type, char** text, const void* value)
{
    const char* n = internal_name(type, *(const int*)value);
    return n ? finish(n, text) : -1;
}

// The plain form reads back only when it is not empty, has no outer blanks
// and does not begin with a quote; other strings are written quoted.
int write_string(int, char** text, const void* value)
{
    const char* s = *(const char* const*)value;
    if (!s)
        return finish("", text);
    size_t n = strlen(s);
    bool plain = n > 0 && !is_blank(s[0]) && !is_blank(s[n - 1]) && s[0] != '"';
    return finish(plain ? std::string(s) : quote(s), text);
}

// The comma form loses items that are empty, start or end with a blank,
// end with a backslash, or (first) start with "(": those lists are
// written in the quoted form instead.
bool needs_quoted_list(char* const* list)
{
    for (int i = 0; list[i]; i++) {
        const char* s = list[i];
        size_t n = strlen(s);
        if (n == 0 || is_blank(s[0]) || is_blank(s[n - 1]) || s[n - 1] == '\\'
            || (i == 0 && s[0] == '('))
            return true;
    }
    return false;
}

int write_string_list(int, char** text, const void* value)
{
    char* const* list = *(char* const* const*)value;
    std::string s;
    if (list && list[0] && needs_quoted_list(list)) {
        s = "(";
        for (int i = 0; list[i]; i++)
            s += (i ? " " : "") + quote(list[i]);
        s += ")";
    } else {
        for (int i = 0; list && list[i]; i++) {
            if (i)
                s += ",";
            for (const char* p = list[i]; *p; p++)
                s += *p == ',' ? std::string("\\,") : std::string(1, *p);
        }
    }
    return finish(s, text);
}

// "(" + items each followed by a blank, the last blank becoming ")".
std::string closed_list(const std::string& items)
{
    return items.empty() ? "()" : "(" + items.substr(0, items.size() - 1) + ")";
}

// Labels and colour texts are quoted, as their reader requires.
int write_value_labels(int, char** text, const void* value)
{
    Qel3dValueLabel* const* list = *(Qel3dValueLabel* const* const*)value;
    std::string items;
    for (int i = 0; list && list[i]; i++)
        items += "(" + real_text(list[i]->value) + " " + quote(list[i]->text ? list[i]->text : "")
                 + ") ";
    return finish(closed_list(items), text);
}

int write_xy_colors(int, char** text, const void* value)
{
    Qel3dXYColor* const* list = *(Qel3dXYColor* const* const*)value;
    std::string items;
    for (int i = 0; list && list[i]; i++)
        items += "(" + std::to_string(list[i]->x) + " " + std::to_string(list[i]->y) + " "
                 + quote(colour_text(list[i]->color)) + ") ";
    return finish(closed_list(items), text);
}

int write_line_style(int, char** text, const void* value)
{
    const Qel3dLineStyle* s = *(const Qel3dLineStyle* const*)value;
    std::string t;
    if (!s)
        t = "()";
    else if (!style_text(73, s->pattern, s->color, s->width, &t))
        return -1;
    return finish(t, text);
}

int write_data_styles(int, char** text, const void* value)
{
    Qel3dDataStyle* const* list = *(Qel3dDataStyle* const* const*)value;
    std::string t = "(";
    for (int i = 0; list && list[i]; i++) {
        const Qel3dDataStyle& s = *list[i];
        t += "(";
        if (!style_text(73, s.line_pattern, s.line_color, s.line_width, &t)
            || !style_text(82, s.symbol_shape, s.symbol_color, s.symbol_size, &t))
            return -1;
        t += ")";
    }
    return finish(t + ")", text);
}
// }====

typedef int (*Reader)(int type, const char* text, void* out, int allocate);
typedef int (*Writer)(int type, char** text, const void* value);

struct TextForm {
    Reader read;    // NULL: the type has no text form to read
    Writer write;   // NULL: values of the type are not written
};

// Types 0 to 21 by position; the enumerations (64 and up) share one form.
const TextForm text_forms[] = {
    { nullptr, nullptr },                       // 0
    { read_boolean, nullptr },                  // 1 boolean
    { read_colour, write_colour },              // 2 colour
    { read_file, nullptr },                     // 3 contour styles
    { read_integer, nullptr },                  // 4 size
    { read_file, nullptr },                     // 5 distribution table
    { read_file, nullptr },                     // 6 data set
    { read_real, write_real },                  // 7 real number
    { nullptr, nullptr },                       // 8 font
    { nullptr, nullptr },                       // 9 function
    { read_bits, write_bits },                  // 10 planes
    { read_integer, write_integer },            // 11 count, level, filter
    { read_integer, nullptr },                  // 12 position
    { read_bits, write_bits },                  // 13 projection
    { read_string, write_string },              // 14 string
    { read_string_list, write_string_list },    // 15 string list
    { read_value_labels, write_value_labels },  // 16 value labels
    { read_boolean, nullptr },                  // 17 use-default flag
    { read_xy_colors, write_xy_colors },        // 18 per-cell colours
    { read_line_style, write_line_style },      // 19 line style
    { read_data_styles, write_data_styles },    // 20 data styles
    { nullptr, nullptr },                       // 21 image
};
const TextForm enum_form = { read_enum, write_enum };

const TextForm* text_form(int type)
{
    if (type >= 0 && type < (int)(sizeof text_forms / sizeof text_forms[0]))
        return &text_forms[type];
    return type >= 64 && enum_names(type) ? &enum_form : nullptr;
}

}  // namespace

int Qel3dReadValueText(int type, const char* text, void* out, int allocate)
{
    const TextForm* form = text_form(type);
    if (!form || !form->read || !text || !out)
        return 0;
    return form->read(type, text, out, allocate);
}

int Qel3dWriteValueText(int type, char** text, const void* value)
{
    if (!text)
        return -1;
    *text = nullptr;
    const TextForm* form = text_form(type);
    if (!form || !form->write || !value)
        return -1;
    int n = form->write(type, text, value);
    if (n < 0) {
        free(*text);
        *text = nullptr;
    }
    return n;
}

void Qel3dFreeValueText(int type, void* value)
{
    switch (type) {
    case 3: free_contour_styles((Qel3dContourStyle**)value); break;
    case 5: free_distn_table((Qel3dDistnTable*)value); break;
    case 6: Qel3dDataFree((Qel3dData*)value, 1); break;
    case 15: case 18: case 20: free_pointer_list(value); break;
    case 16: free_value_labels((Qel3dValueLabel**)value); break;
    default: free(value); break;
    }
}
