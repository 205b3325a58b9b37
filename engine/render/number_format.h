// number_format.h - round tick steps, axis ends and the printf formats of
// axis values.
//
// Steps are 1, 2 or 5 times a power of ten; an axis end moves outward to a
// multiple of half a step only when that costs less than a quarter step.
// Invariant: whatever the inputs, the step is positive and finite and the
// ends are finite with minimum < maximum, so callers can divide by both;
// the format never asks for more digits than a double holds.
#pragma once

#include <cstddef>

// Largest tick count axis_ticks aims at. A label size near 0 would ask for
// billions of ticks (and as many draw calls); far more than a legible axis
// shows.
constexpr int QEL3D_MAX_AXIS_TICKS = 200;
// Most digits a format asks for after the point: beyond this a double has
// nothing left to print, and a buffer of QEL3D_AXIS_LABEL_SIZE always holds
// the result.
constexpr int QEL3D_MAX_FORMAT_DIGITS = 17;
constexpr int QEL3D_AXIS_LABEL_SIZE = 64;

enum {
    QEL3D_NICE_ROUND   = 0,   // nearest of 1, 2, 5, 10
    QEL3D_NICE_CEILING = 1,   // smallest of 1, 2, 5, 10 not below the value
};

// A round magnitude for value: 1, 2, 5 or 10 times a power of ten, sign
// dropped. 0 for 0 and for a value that is not finite.
double nice_number(double value, int mode);

// What axis_ticks chose for one axis.
struct Qel3dTicks {
    double step;        // > 0
    double min, max;    // axis ends, min < max
    int    precision;   // decimal_places of the step
};
// Step and ends of an axis whose labels are label_size long (cube units)
// along an axis length long, spaced by factor; exact keeps the ends at the
// data. Equal ends give step 2 and the ends one either side.
Qel3dTicks axis_ticks(double label_size, double length, double factor, double minimum,
                      double maximum, bool exact);

// The magnitude of an axis: decimal_places of the end with fewer of them
// (the maximum on a tie), kept to a signed 16-bit range.
int axis_magnitude(double axis_min, double axis_max);
// Writes the printf format of an axis into out (at least 10 bytes):
// exponential ("%.1E") when precision < -4 or magnitude > 4, else fixed.
void axis_number_format(int precision, int magnitude, char* out);
// Prints value with format into buffer (size bytes): tiny values of an
// exponential axis and negative zero print as 0, and a three-digit
// exponent with a leading zero loses that zero.
void format_axis_value(char* buffer, size_t size, double value, int precision, int magnitude,
                       const char* format);
