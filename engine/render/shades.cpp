// shades.cpp - shade colours of region backgrounds and the HSV
// conversions behind them.
//
// Shades darken a colour to 65 % of its value and lighten it by a fifth;
// white cannot get lighter, so its light shade is a light grey (value 95)
// instead, and a saturated colour that would pass full value is washed out
// (saturation halved) to read as lighter. No light shade is darker than
// value 50, so that black still gets a visible highlight.
#include "shades.h"

#include <algorithm>

namespace {

int round_half(double v) { return (int)(v + 0.5); }

}  // namespace

Qel3dHsv rgb_to_hsv(int red, int green, int blue)
{
    double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    double max = std::max({ r, g, b }), min = std::min({ r, g, b });
    double delta = max - min;
    Qel3dHsv hsv = { 0, 0, round_half(max * 100) };
    if (max == 0)
        return hsv;
    hsv.saturation = round_half(delta / max * 100);
    if (hsv.saturation == 0)
        return hsv;
    double rc = (max - r) / delta, gc = (max - g) / delta, bc = (max - b) / delta;
    double hue;
    if (r == max)
        hue = (bc - gc) * 60;
    else if (g == max)
        hue = (rc - bc + 2) * 60;
    else
        hue = (gc - rc + 4) * 60;
    // Truncation rounds toward zero, so a negative hue is wrapped after.
    int h = (int)(hue + 0.5);
    hsv.hue = ((h % 360) + 360) % 360;
    return hsv;
}

int hsv_to_rgb(int hue, int saturation, int value)
{
    if (hue == 360)
        hue = 0;
    double s = saturation / 100.0, v = value / 100.0;
    int r, g, b;
    if (saturation == 0) {
        r = g = b = round_half(value * 255 / 100.0);
    } else {
        double h = hue / 60.0;
        int i = (int)h;
        double f = h - i;
        int V = round_half(v * 255), P = round_half((1 - s) * v * 255),
            Q = round_half((1 - f * s) * v * 255), T = round_half((1 - (1 - f) * s) * v * 255);
        // {r, g, b} per sector of 60 degrees; every other sector is 5.
        const int sectors[6][3] = {
            { V, T, P },   // 0
            { Q, V, P },   // 1
            { P, V, T },   // 2
            { P, Q, V },   // 3
            { T, P, V },   // 4
            { V, P, Q },   // 5
        };
        const int* c = sectors[(i >= 0 && i < 5) ? i : 5];
        r = c[0];
        g = c[1];
        b = c[2];
    }
    auto clamp = [](int c) { return std::clamp(c, 0, 255); };
    return clamp(r) | clamp(g) << 8 | clamp(b) << 16;
}

void compute_shades(Qel3dGraph* /*graph*/, Qel3dColorRecord* record)
{
    if (!record || record->color == -1)
        return;
    int c = record->color;
    Qel3dHsv hsv = rgb_to_hsv(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    if (record->dark == -1)
        record->dark = hsv_to_rgb(hsv.hue, hsv.saturation, (int)(hsv.value * 0.65));
    if (record->light == -1) {
        int v = hsv.value * 12 / 10;
        int s = hsv.saturation;
        if (v > 100) {
            if (hsv.value == 100 && s < 2) {
                v = 95;   // white or nearly: a light grey
            } else {
                v = 100;
                s /= 2;
            }
        }
        if (v < 50)
            v = 50;
        record->light = hsv_to_rgb(hsv.hue, s, v);
    }
}

int palette_size_estimate(const Qel3dGraph* graph)
{
    int levels = graph->effective_levels > 0 ? graph->effective_levels : 0;
    return 35 + graph->xy_color_count + 4 * graph->label_count + 2 * graph->data_styles.count +
           2 * levels;
}
