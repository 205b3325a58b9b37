// bars_picture_test.cpp - bar charts drawn through the standard device into
// a bitmap: top and bottom colours, per-cell colours, holes and bands, by
// the pixels where the faces project.
#include "bars_test_util.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

constexpr int kTop = 0x3050D0, kBottom = 0x20A040;

COLORREF as_colorref(int bgr) { return COLORREF(bgr); }   // both are 0x00BBGGRR

}  // namespace

TEST(BarsPicture, TopsShowTheirColourWhereTheBarsStand)
{
    // Bars of one height do not cover each other's tops: every top centre
    // shows the top colour (or, for bars hanging below ZORIGIN, the bottom
    // colour), a holed bar at the far corner leaves the background, and the
    // corner of the picture stays untouched.
    struct Case { double value; int want; const char* what; };
    const Case cases[] = { { 3, kTop, "growing up" }, { -3, kBottom, "hanging down" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        v.g->surface_top_color = kTop, v.g->surface_bottom_color = kBottom;
        v.g->xbar_spacing = v.g->ybar_spacing = 50;
        double value = c.value;
        v.grid(4, 4, 0, 0, 1, 1, [value](int i, int j) { return i == 3 && j == 3 ? -999 : value; });
        v.draw();
        double top = std::max(c.value, 0.0);
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) {
                POINT p = v.top_centre(i, j, top);
                if (i == 3 && j == 3)
                    EXPECT_EQ(v.at(p), kWhite) << "the hole at " << i << "," << j;
                else
                    EXPECT_EQ(v.at(p), as_colorref(c.want)) << "bar " << i << "," << j;
            }
        EXPECT_EQ(GetPixel(v.dc, 1, 1), kWhite);
    }
}

TEST(BarsPicture, PerCellColourPaintsItsBar)
{
    BarChart v;
    v.g->surface_top_color = kTop;
    Qel3dXYColor red = { 1, 2, 0x0000FF };
    Qel3dXYColor* list[] = { &red, nullptr };
    Qel3dSetValues(v.g, XY_COLORS, list, 0);
    v.grid(4, 4, 0, 0, 1, 1, [](int, int) { return 2.0; });
    v.draw();
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            int want = i == 1 && j == 2 ? 0x0000FF : kTop;
            EXPECT_EQ(v.at(v.top_centre(i, j, 2)), as_colorref(want)) << "bar " << i << "," << j;
        }
}

TEST(BarsPicture, ZonedBarShowsItsBandsOnTheSides)
{
    // One bar from 0 to 10 (the others are holes) with levels at 2.5, 5 and
    // 7.5: the middle of each band on the low-Y side, which faces the eye,
    // shows that band's colour, and the top the last band's.
    BarChart v;
    v.g->draw_zones = 1;
    v.levels({ 2.5, 5, 7.5 });
    v.grid(3, 3, 0, 0, 1, 1, [](int i, int j) { return i == 1 && j == 1 ? 10.0 : -999; });
    v.draw();
    ASSERT_LT(v.g->eye.y, 0) << "the low-Y side faces the eye";
    Qel3dBarBox box;
    ASSERT_TRUE(bar_box(v.g, 1, 1, &box));
    const double mids[4] = { 1.25, 3.75, 6.25, 8.75 };
    for (int band = 0; band < 4; band++) {
        POINT p = project_to_device(&v.g->data_to_device, (box.xmin + box.xmax) / 2, box.ymin,
                                    mids[band]);
        EXPECT_EQ(v.at(p), as_colorref(v.band_fill(band))) << "band " << band;
    }
    EXPECT_EQ(v.at(v.top_centre(1, 1, 10)), as_colorref(v.band_fill(3)));
}
