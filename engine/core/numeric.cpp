// numeric.cpp - the saturating double-to-int conversion.
//
// Geometry is computed in doubles, and the engine masks floating-point
// traps, so infinities and NaNs do reach the points where a value becomes a
// device int. Converting those (or anything beyond the int range) with a
// plain cast is undefined; here they saturate instead.
#include "engine/qel3d_util.h"

#include <climits>
#include <cmath>

int round_to_int(double x)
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
