// paths.cpp - expansion of "$NAME" components in file names.
//
// The data and contour files are named by the host, possibly with
// environment variables as whole path components ("$HOME/data/x.dat").
// The result lives in one module-wide buffer, valid until the next call.
// Invariant: the buffer only ever holds a complete expansion; a path that
// would not fit is refused rather than cut, since a cut path names another
// file.
#include "engine/qel3d_util.h"

#include <cstdlib>
#include <cstring>

namespace {

char expanded[QEL3D_EXPAND_PATH_MAX + 1];

// Appends n bytes of text at *len; false when the result would overflow.
bool append(size_t* len, const char* text, size_t n)
{
    if (n > QEL3D_EXPAND_PATH_MAX - *len)
        return false;
    memcpy(expanded + *len, text, n);
    *len += n;
    return true;
}

}  // namespace

const char* expand_path(const char* path)
{
    if (!path)
        return nullptr;
    size_t len = 0;
    bool ok = true;
    if (path[0] == '/')
        ok = append(&len, "/", 1);
    bool first = true;
    for (const char* p = path; ok && *p;) {
        while (*p == '/')
            p++;
        if (!*p)
            break;
        const char* end = strchr(p, '/');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        const char* text = p;
        size_t text_len = n;
        if (p[0] == '$' && n > 1) {
            char var[QEL3D_EXPAND_PATH_MAX + 1];
            if (n - 1 > QEL3D_EXPAND_PATH_MAX) {
                ok = false;
                break;
            }
            memcpy(var, p + 1, n - 1);
            var[n - 1] = '\0';
            const char* value = getenv(var);
            // An empty value stays as written, like an unset one: taking it
            // would move the rest of the path to the root.
            if (value && value[0]) {
                text = value;
                text_len = strlen(value);
            }
        }
        // Separator between components, unless the text already ends in one.
        if (!first && !(len > 0 && expanded[len - 1] == '/'))
            ok = append(&len, "/", 1);
        if (ok)
            ok = append(&len, text, text_len);
        first = false;
        p += n;
    }
    if (!ok)
        return nullptr;
    expanded[len] = '\0';
    return expanded;
}
