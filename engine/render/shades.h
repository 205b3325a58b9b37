// shades.h - light and dark shades of region colours, the HSV conversions
// they are made with, and the palette-size estimate.
//
// A colour record caches its two shades; both stay -1 until first needed
// and return to -1 whenever the colour changes, so compute_shades only
// fills in what is missing. HSV here is whole numbers: hue 0..359 degrees,
// saturation and value 0..100 percent; rounding is add 0.5 and truncate.
#pragma once

#include "core/graph.h"

struct Qel3dHsv {
    int hue;          // 0..359 [degrees]
    int saturation;   // 0..100 [percent]
    int value;        // 0..100 [percent]
};

// red, green, blue 0..255 -> HSV.
Qel3dHsv rgb_to_hsv(int red, int green, int blue);
// HSV -> a colour 0x00BBGGRR; hue 360 counts as 0.
int      hsv_to_rgb(int hue, int saturation, int value);
// Fills in the record's dark shade, then its light shade, where they are
// -1. A record whose colour is -1 gets no shades.
void     compute_shades(Qel3dGraph* graph, Qel3dColorRecord* record);
// The number of palette entries the chart is expected to need: a sizing
// hint, not a bound.
int      palette_size_estimate(const Qel3dGraph* graph);
