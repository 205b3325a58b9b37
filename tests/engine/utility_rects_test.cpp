// Rectangles inside borders.
#include "core/device_ops.h"

#include <gtest/gtest.h>

TEST(UtilityRects, InsetForEachBorderType) {
    // An ordinary border takes its width from all four sides: 100 by 50 with width 2 gives 96 by
    // 46, moved by 2. The shadow of width 3 takes 1 at the left and top and 3 at the right and
    // bottom, also 96 by 46. Width 30 leaves 50 - 60 = -10, stored as 0, while the origin still
    // moves by 30.
    struct Case { Qel3dRect in; int type, width; Qel3dRect want; };
    const Case cases[] = {
        { { 0, 0, 100, 50 }, 3, 3, { 1, 1, 96, 46 } },      // shadow
        { { 0, 0, 100, 50 }, 4, 30, { 30, 30, 40, 0 } },    // too small: height 0
        { { 10, 20, 100, 50 }, 1, 2, { 12, 22, 96, 46 } },
        { { 10, 20, 100, 50 }, 9, 2, { 12, 22, 96, 46 } },
        { { 10, 20, 100, 50 }, 0, 5, { 10, 20, 100, 50 } },  // no border
        { { 10, 20, 100, 50 }, 10, 5, { 10, 20, 100, 50 } }, // unknown type
        { { 0, 0, 5, 5 }, 2, 20, { 20, 20, 0, 0 } },
        // Sizes beyond 16 bits stay: only negative sizes become 0.
        { { 0, 0, 40000, 70000 }, 4, 2, { 2, 2, 39996, 69996 } },
        { { 0, 0, -10, 50 }, 0, 0, { 0, 0, 0, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type=" << c.type << " width=" << c.width
                                        << " w=" << c.in.width);
        Qel3dRect r = inset_for_border(c.in, c.type, c.width);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
}

TEST(UtilityRects, EdgesOfARectangle) {
    // Right and bottom are position plus size: 5 + 10 = 15 and 6 + 20 = 26.
    RECT e = rect_to_edges({ 5, 6, 10, 20 });
    EXPECT_EQ(e.left, 5);
    EXPECT_EQ(e.top, 6);
    EXPECT_EQ(e.right, 15);
    EXPECT_EQ(e.bottom, 26);
}
