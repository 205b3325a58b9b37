// qel3d_util.h - small numeric, string and path helpers shared across the
// engine.
//
// Every conversion of a computed double to a device int goes through
// round_to_int, so that NaN, infinities and huge values never reach an
// undefined float-to-int conversion.
#pragma once

#include <climits>
#include <cmath>

double floor_eps(double x);     // floor(x + 1e-13)
double ceil_eps(double x);      // ceil(x - 1e-13)
int    decimal_places(double x);

// x + 0.5 truncated toward zero, saturated to the int range; NaN gives 0.
// Inline: a redraw rounds two coordinates of every projected point.
inline int round_to_int(double x)
{
    if (std::isnan(x))
        return 0;
    double r = x + 0.5;
    if (r >= 2147483647.0)
        return INT_MAX;
    if (r <= -2147483648.0)
        return INT_MIN;
    return (int)r;   // truncates toward zero
}

// A copy owned by the caller (free with free()); NULL for NULL or when
// memory runs out.
char*  str_dup(const char* s);
// 1 when a and b are the same pointer, when one is NULL and the other empty,
// or when they are equal byte by byte; else 0.
int    str_equal(const char* a, const char* b);
// Copies at most 999 characters of source into destination (which must hold
// 1000), lower-casing A..Z, and terminates it.
void   str_lower(const char* source, char* destination);

// The capacity of expand_path's result, without the terminator.
#define QEL3D_EXPAND_PATH_MAX 1024
// The path with "$NAME" components replaced by their environment values,
// rebuilt into a module-wide buffer valid until the next call. NULL for
// NULL, and NULL when the result would not fit: a cut path would name
// another file.
const char* expand_path(const char* path);
