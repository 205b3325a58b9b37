// Shade colours of border backgrounds and the whole-number HSV conversions
// they are made with.
#include "render/shades.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int red_of(int c) { return c & 0xFF; }
int green_of(int c) { return (c >> 8) & 0xFF; }
int blue_of(int c) { return (c >> 16) & 0xFF; }

}  // namespace

TEST(BorderShades, RgbToHsvAndBackStaysWithinRounding) {
    // Half a percent of value and of saturation (1.3 steps each) and the
    // hue's rounding: half a degree, or almost a whole one for hues that
    // round toward zero from below 0 (4.25 steps over a 60 degree sector).
    int worst = 0;
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                Qel3dHsv h = rgb_to_hsv(r, g, b);
                ASSERT_GE(h.hue, 0);
                ASSERT_LE(h.hue, 359);
                ASSERT_GE(h.saturation, 0);
                ASSERT_LE(h.saturation, 100);
                ASSERT_GE(h.value, 0);
                ASSERT_LE(h.value, 100);
                int c = hsv_to_rgb(h.hue, h.saturation, h.value);
                int d = std::max({ std::abs(red_of(c) - r), std::abs(green_of(c) - g),
                                   std::abs(blue_of(c) - b) });
                worst = std::max(worst, d);
                ASSERT_LE(d, 7) << r << "," << g << "," << b << " -> " << h.hue << ","
                                << h.saturation << "," << h.value;
            }
    EXPECT_GT(worst, 0);   // the grid does reach rounded values
}

TEST(BorderShades, HsvToRgbAndBackKeepsTheTriple) {
    // Fully saturated, full value colours keep their hue to a degree.
    for (int hue = 0; hue < 360; hue += 7) {
        SCOPED_TRACE(hue);
        int c = hsv_to_rgb(hue, 100, 100);
        Qel3dHsv h = rgb_to_hsv(red_of(c), green_of(c), blue_of(c));
        EXPECT_LE(std::abs(h.hue - hue), 1);
        EXPECT_EQ(h.saturation, 100);
        EXPECT_EQ(h.value, 100);
    }
    // Greys keep their value exactly, with no hue or saturation.
    for (int v = 0; v <= 100; v += 5) {
        int c = hsv_to_rgb(200, 0, v);
        EXPECT_EQ(red_of(c), green_of(c));
        EXPECT_EQ(green_of(c), blue_of(c));
        Qel3dHsv h = rgb_to_hsv(red_of(c), green_of(c), blue_of(c));
        EXPECT_EQ(h.value, v);
        EXPECT_EQ(h.saturation, 0);
        EXPECT_EQ(h.hue, 0);
    }
}

TEST(BorderShades, NegativeHuesWrapAndSectorsFollowTheTable) {
    // Magenta-side reds come out below 0 (-30.1 here); adding 0.5 and
    // truncating rounds that toward zero, to -29, before the wrap.
    Qel3dHsv h = rgb_to_hsv(255, 0, 128);
    EXPECT_EQ(h.hue, 331);
    struct Case { int hue, want; };
    const Case cases[] = {
        { 0, 0x0000FF }, { 60, 0x00FFFF }, { 120, 0x00FF00 },
        { 180, 0xFFFF00 }, { 240, 0xFF0000 }, { 300, 0xFF00FF }, { 360, 0x0000FF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hsv_to_rgb(c.hue, 100, 100), c.want) << c.hue;
}

TEST(BorderShades, LightAndDarkFollowTheValueRules) {
    struct Case {
        const char* name;
        int r, g, b;
    };
    const Case cases[] = {
        { "mid colour", 153, 115, 77 },     // value 60: light 72, dark 39
        { "bright colour", 230, 115, 0 },   // value 90: light passes 100
        { "near white", 255, 255, 252 },    // saturation 1 at full value
        { "dark grey", 51, 51, 51 },        // value 20: light held at 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qel3dHsv h = rgb_to_hsv(c.r, c.g, c.b);
        Qel3dColorRecord rec = { c.r | c.g << 8 | c.b << 16, -1, -1 };
        compute_shades(nullptr, &rec);
        EXPECT_EQ(rec.dark, hsv_to_rgb(h.hue, h.saturation, (int)(h.value * 0.65)));
        int v = h.value * 12 / 10, s = h.saturation;
        if (v > 100 && h.value == 100 && s < 2) {
            v = 95;
        } else if (v > 100) {
            v = 100;
            s /= 2;
        }
        v = std::max(v, 50);
        EXPECT_EQ(rec.light, hsv_to_rgb(h.hue, s, v));
    }
    // The numbers behind the rules, for the bright colour: value 90 goes
    // to 100 with the saturation halved from 100 to 50.
    Qel3dColorRecord bright = { 230 | 115 << 8, -1, -1 };
    compute_shades(nullptr, &bright);
    Qel3dHsv l = rgb_to_hsv(red_of(bright.light), green_of(bright.light), blue_of(bright.light));
    EXPECT_EQ(l.value, 100);
    EXPECT_EQ(l.saturation, 50);
    Qel3dColorRecord near_white = { 0xFCFFFF, -1, -1 };
    compute_shades(nullptr, &near_white);
    EXPECT_EQ(near_white.light & 0xFF, 242);   // value 95
}

TEST(BorderShades, PaletteEstimateCountsWhatTheChartColours) {
    Qel3dGraph g = {};
    EXPECT_EQ(palette_size_estimate(&g), 35);
    g.xy_color_count = 10;
    g.label_count = 2;
    g.data_styles.count = 3;
    g.effective_levels = 20;
    EXPECT_EQ(palette_size_estimate(&g), 35 + 10 + 8 + 6 + 40);
    g.effective_levels = -5;   // never shrinks the estimate
    EXPECT_EQ(palette_size_estimate(&g), 35 + 10 + 8 + 6);
}
