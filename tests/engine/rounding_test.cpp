#include "engine/qel3d_util.h"

#include <gtest/gtest.h>

TEST(Rounding, ForgivesOneRoundingErrorTowardTheInteger) {
    struct Case { double x; double floor, ceil; };
    const Case cases[] = {
        { 2.0,                 2.0,  2.0 },
        { 3.0 - 1e-15,         3.0,  3.0 },   // floor forgives the error below
        { 3.0 + 1e-15,         3.0,  3.0 },   // ceil forgives the error above
        { 2.5,                 2.0,  3.0 },
        { -0.1 * 3 + 0.3,      0.0,  0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x);
        EXPECT_EQ(floor_eps(c.x), c.floor);
        EXPECT_EQ(ceil_eps(c.x), c.ceil);
    }
}

TEST(Rounding, DecimalPlacesOfTheFirstSignificantDigit) {
    EXPECT_EQ(decimal_places(0.05), 2);
    EXPECT_EQ(decimal_places(250.0), -2);
    EXPECT_EQ(decimal_places(1.0), 0);
    EXPECT_EQ(decimal_places(0.1), 1);
    EXPECT_EQ(decimal_places(0.0), 0x3FFFFFFF);
}
