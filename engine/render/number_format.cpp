// number_format.cpp - round tick steps, axis ends and axis value formats.
//
// All arithmetic forgives a rounding error of 1e-13 (floor_eps, ceil_eps),
// so that 0.3 / 0.1 still counts as 3 ticks. Inputs are not trusted: a
// label size near 0 is held to QEL3D_MAX_AXIS_TICKS, a range that
// overflows to infinity keeps its ends, and digit counts are clamped so
// that no format can outgrow its buffer.
#include "number_format.h"

#include "engine/qel3d_util.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

double nice_number(double value, int mode)
{
    if (value == 0 || !std::isfinite(value))
        return 0;
    double a = std::fabs(value);
    double e = floor_eps(std::log10(a));
    double c = std::pow(10.0, e);
    double f = a / c;
    double factor;
    if (mode == QEL3D_NICE_ROUND)
        factor = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    else
        factor = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    double r = c * factor;
    // A denormal value has no power of ten that a double can hold.
    return std::isfinite(r) ? r : 0;
}

Qel3dTicks axis_ticks(double w, double length, double k, double lo, double hi, bool exact)
{
    double n = 2;
    if (w * k + 1 != 1 && std::isfinite(w * k)) {
        n = std::floor(ceil_eps((w + length) / (w * k)) + 0.5);
        if (!(n >= 2))
            n = 2;
        if (n > QEL3D_MAX_AXIS_TICKS)
            n = QEL3D_MAX_AXIS_TICKS;
    }
    double diff = hi - lo;
    if (diff == 0)
        return { 2, lo - 1, hi + 1, 0 };
    Qel3dTicks t;
    if (!std::isfinite(diff) || diff < 0) {
        // Ends a double cannot subtract: keep them and step by the larger.
        double big = std::fmax(std::fabs(lo), std::fabs(hi));
        t.step = nice_number(big, QEL3D_NICE_ROUND);
        t.min = std::fmin(lo, hi), t.max = std::fmax(lo, hi);
        if (!(t.step > 0))
            t.step = 1;
        t.precision = decimal_places(t.step);
        return t;
    }
    double tol = diff / 2000;
    t.step = nice_number(diff / (n - 1), QEL3D_NICE_ROUND);
    if (t.step > diff)
        t.step = nice_number(diff * 0.5, QEL3D_NICE_ROUND);
    if (!(t.step > 0))
        t.step = diff;   // a denormal range has no rounder step
    t.min = lo, t.max = hi;
    if (!exact) {
        double h = t.step / 2;
        t.min = floor_eps((lo + tol) / h) * h;
        t.max = ceil_eps((hi - tol) / h) * h;
    }
    if (lo - t.min >= t.step / 4)
        t.min = lo;
    if (t.max - hi >= t.step / 4)
        t.max = hi;
    t.precision = decimal_places(t.step);
    return t;
}

int axis_magnitude(double axis_min, double axis_max)
{
    int a = decimal_places(axis_min), b = decimal_places(axis_max);
    int m = a < b ? a : b;
    return m < INT16_MIN ? INT16_MIN : m > INT16_MAX ? INT16_MAX : m;
}

namespace {

bool exponential(int precision, int magnitude) { return precision < -4 || magnitude > 4; }

int clamp_digits(int d)
{
    return d < 0 ? 0 : d > QEL3D_MAX_FORMAT_DIGITS ? QEL3D_MAX_FORMAT_DIGITS : d;
}

}  // namespace

void axis_number_format(int precision, int magnitude, char* out)
{
    if (exponential(precision, magnitude))
        std::snprintf(out, 10, "%%.%dE", clamp_digits(precision - magnitude));
    else
        std::snprintf(out, 10, "%%.%df", clamp_digits(precision));
}

void format_axis_value(char* buffer, size_t size, double value, int precision, int magnitude,
                       const char* format)
{
    if (!buffer || size == 0)
        return;
    bool e = exponential(precision, magnitude);
    if (e && std::fabs(value) < 0.5 * std::pow(10.0, -precision))
        value = 0;
    if (value == 0)
        value = 0;   // drops the sign of negative zero
    // Only our own formats are printed: one double conversion, bounded digits.
    char own[10];
    if (!format || std::strlen(format) > 8 || format[0] != '%') {
        axis_number_format(precision, magnitude, own);
        format = own;
    }
    std::snprintf(buffer, size, format, value);
    size_t n = std::strlen(buffer);
    if (e && n >= 4 && buffer[n - 3] == '0')
        std::memmove(buffer + n - 3, buffer + n - 2, 3);
}
