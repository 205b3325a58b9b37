// strings.cpp - the engine's string helpers.
//
// Strings are 8-bit and owned through malloc/free, like every string the
// graph record holds; NULL and the empty string mean the same "no text"
// wherever a resource compares strings.
#include "engine/qel3d_util.h"

#include <cstdlib>
#include <cstring>

char* str_dup(const char* s)
{
    if (!s)
        return nullptr;
    size_t n = strlen(s) + 1;
    char* copy = (char*)malloc(n);
    if (copy)
        memcpy(copy, s, n);
    return copy;
}

int str_equal(const char* a, const char* b)
{
    if (a == b)
        return 1;
    if (!a)
        return b[0] == '\0';
    if (!b)
        return a[0] == '\0';
    return strcmp(a, b) == 0;
}

void str_lower(const char* source, char* destination)
{
    if (!destination)
        return;
    int i = 0;
    if (source) {
        for (; i < 999 && source[i]; i++) {
            char c = source[i];
            destination[i] = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
        }
    }
    destination[i] = '\0';
}
