// names.cpp - name tables of enumerated values and their lookups.
//
// Tables are static and ordered internal names, user names, terminator (see
// names.h); lookups walk a table until the empty terminating name. Case is
// folded for ASCII letters only, so a host's locale cannot change matches.
#include "core/names.h"

namespace {

Qel3dEnumName line_patterns[] = {
    { 1, "LpatNone", 0 },       // 0
    { 2, "LpatSolid", 0 },      // 1
    { 3, "LpatLongDash", 0 },   // 2
    { 4, "LpatDotted", 0 },     // 3
    { 5, "LpatShortDash", 0 },  // 4
    { 6, "LpatLslDash", 0 },    // 5
    { 7, "LpatDashDot", 0 },    // 6
    { 1, "None", 6044 },        // 7
    { 2, "Solid", 6045 },       // 8
    { 3, "LongDash", 6046 },    // 9
    { 4, "Dotted", 6047 },      // 10
    { 5, "ShortDash", 6048 },   // 11
    { 6, "LslDash", 6049 },     // 12
    { 7, "DashDot", 6050 },     // 13
    { 2, "", 0 },               // terminator: fallback value
};

char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

} // namespace

bool ascii_iequal(const char* a, const char* b)
{
    for (; *a && *b; a++, b++)
        if (ascii_lower(*a) != ascii_lower(*b))
            return false;
    return *a == *b;
}

const Qel3dEnumName* line_pattern_names()
{
    return line_patterns;
}

Qel3dEnumName* line_pattern_table()
{
    return line_patterns;
}

int find_enum_name(const char* text, const Qel3dEnumName* table, int* value)
{
    int i = 0;
    for (; table[i].name[0]; i++) {
        if (text && ascii_iequal(text, table[i].name)) {
            *value = table[i].value;
            return i;
        }
    }
    *value = table[i].value;
    return -1;
}

const Qel3dEnumName* find_enum_value(int value, const Qel3dEnumName* table)
{
    for (const Qel3dEnumName* e = table; e->name[0]; e++)
        if (e->value == value)
            return e;
    return table;
}
