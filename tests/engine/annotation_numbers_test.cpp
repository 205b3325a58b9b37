// annotation_numbers_test.cpp - round steps, axis ends, formats and the
// printing of axis values, on known axes and on inputs that must not
// overflow a buffer or flood an axis with ticks.
#include "render/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

TEST(AnnotationNumbers, NiceNumberRoundsAndCeils)
{
    struct Case { double value; int mode; double want; };
    const Case cases[] = {
        { 0.0032, QEL3D_NICE_ROUND, 0.005 },   { 0.0032, QEL3D_NICE_CEILING, 0.005 },
        { 140, QEL3D_NICE_ROUND, 100 },        { 140, QEL3D_NICE_CEILING, 200 },
        { -35, QEL3D_NICE_CEILING, 50 },       { -35, QEL3D_NICE_ROUND, 50 },
        { 19.4, QEL3D_NICE_ROUND, 20 },        { 1, QEL3D_NICE_CEILING, 1 },
        { 2, QEL3D_NICE_CEILING, 2 },          { 7, QEL3D_NICE_ROUND, 10 },
        { 0, QEL3D_NICE_ROUND, 0 },            { INFINITY, QEL3D_NICE_ROUND, 0 },
        { NAN, QEL3D_NICE_CEILING, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value=" << c.value << " mode=" << c.mode);
        EXPECT_NEAR(nice_number(c.value, c.mode), c.want, std::fabs(c.want) * 1e-12);
    }
    EXPECT_GE(nice_number(5e-324, QEL3D_NICE_ROUND), 0);
}

TEST(AnnotationNumbers, TicksChooseStepAndEnds)
{
    // Label size 0.25 along an axis of 2 with factor 1.5: n = 6.
    struct Case { double lo, hi, step, min, max; int precision; bool exact; };
    const Case cases[] = {
        { 0, 97, 20, 0, 100, -1, false },      // 100 - 97 is under a quarter step
        { 0.3, 9.7, 2, 0, 10, 0, false },      // both ends round to multiples of 1
        { 5, 5, 2, 4, 6, 0, false },           // equal ends
        { 0, 93, 20, 0, 93, -1, false },       // 100 - 93 is a quarter step or more
        { 0.3, 9.7, 2, 0.3, 9.7, 0, true },    // exact keeps the data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        Qel3dTicks t = axis_ticks(0.25, 2, 1.5, c.lo, c.hi, c.exact);
        EXPECT_NEAR(t.step, c.step, 1e-12);
        EXPECT_NEAR(t.min, c.min, 1e-12);
        EXPECT_NEAR(t.max, c.max, 1e-12);
        EXPECT_EQ(t.precision, c.precision);
    }
}

TEST(AnnotationNumbers, TinyLabelsAreHeldToABoundedTickCount)
{
    const double sizes[] = { 1e-9, 1e-15, 1e-300 };
    for (double w : sizes) {
        SCOPED_TRACE(testing::Message() << "label size " << w);
        Qel3dTicks t = axis_ticks(w, 2, 1.5, 0, 1, false);
        ASSERT_GT(t.step, 0);
        EXPECT_LE((t.max - t.min) / t.step, 2.5 * QEL3D_MAX_AXIS_TICKS);
    }
    Qel3dTicks z = axis_ticks(0, 2, 1.5, 0, 10, false);   // n = 2: one step over the range
    EXPECT_NEAR(z.step, 10, 1e-12);
    Qel3dTicks huge = axis_ticks(0.2, 2, 1.5, -1e308, 1e308, false);
    EXPECT_TRUE(std::isfinite(huge.step) && huge.step > 0);
    EXPECT_LT(huge.min, huge.max);
}

std::string format_value(double v, int precision, int magnitude)
{
    char format[10], out[QEL3D_AXIS_LABEL_SIZE];
    axis_number_format(precision, magnitude, format);
    format_axis_value(out, sizeof out, v, precision, magnitude, format);
    return out;
}

TEST(AnnotationNumbers, FormatsFixedAndExponential)
{
    struct Case { int precision, magnitude; const char* format; double value; const char* text; };
    const Case cases[] = {
        { -1, -2, "%.0f", 40, "40" },
        { 2, 0, "%.2f", 0.25, "0.25" },
        { 0, 0, "%.0f", -0.0, "0" },
        { -5, -6, "%.1E", 600000, "6.0E+05" },
        { 6, 5, "%.1E", 1e-20, "0.0E+00" },            // tiny on an exponential axis
        { 6, 5, "%.1E", 4e-5, "4.0E-05" },
        { -4, -4, "%.0f", 20000, "20000" },            // still fixed at precision -4
        { 400, 0, "%.17f", 0.5, "0.50000000000000000" },   // digits held to what a double has
        { -300, -310, "%.10E", 1e300, "1.0000000000E+300" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P=" << c.precision << " M=" << c.magnitude);
        char format[10];
        axis_number_format(c.precision, c.magnitude, format);
        EXPECT_STREQ(format, c.format);
        EXPECT_EQ(format_value(c.value, c.precision, c.magnitude), c.text);
    }
}

TEST(AnnotationNumbers, PrintingStaysInsideTheBuffer)
{
    char out[QEL3D_AXIS_LABEL_SIZE];
    format_axis_value(out, 4, 600000, -5, -6, "%.1E");   // truncated, never overrun
    EXPECT_EQ(std::string(out).size(), 3u);
}

TEST(AnnotationNumbers, MagnitudeIsTheEndWithFewerPlaces)
{
    EXPECT_EQ(axis_magnitude(0, 1000000), -6);
    EXPECT_EQ(axis_magnitude(-0.00004, 0.00001), 5);
    EXPECT_EQ(axis_magnitude(0, 0.00004), 5);
    EXPECT_EQ(axis_magnitude(0.5, 250), -2);
}

}  // namespace
