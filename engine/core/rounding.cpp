// rounding.cpp - rounding that forgives a rounding error.
//
// Tick steps and contour levels are computed in doubles; a value one ulp
// below an integer must still round to it, so floor and ceil are taken a
// hair (1e-13) toward the nearer integer.
#include "engine/qel3d_util.h"

#include <cmath>

double floor_eps(double x) { return std::floor(x + 1e-13); }
double ceil_eps(double x) { return std::ceil(x - 1e-13); }

// Decimal places at which the first significant digit of x stands (2 for
// 0.05, -2 for 250); 0x3FFFFFFF for 0, which has none.
int decimal_places(double x)
{
    if (x == 0.0 || !std::isfinite(x))
        return 0x3FFFFFFF;
    return (int)-std::floor(std::log10(std::fabs(x)) + 1e-13);
}
