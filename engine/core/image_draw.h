// image_draw.h - laying out and drawing a background image on the graph's
// device context.
#pragma once

#include "graph.h"

// Image layouts of an image block.
enum {
    ImageLayoutCentered = 1,
    ImageLayoutTiled = 2,
    ImageLayoutFitted = 3,
    ImageLayoutStretched = 4,
    ImageLayoutStretchedToWidth = 5,
    ImageLayoutStretchedToHeight = 6,
    ImageLayoutCropFitted = 7,
};

// The layout an image of iw x ih is drawn with in a box of bw x bh: fitted
// and crop fitted become stretched to width or to height; the others stay.
// *ratio is iw / ih (1 when ih is 0) for the layouts that stretch by one
// side, else left alone.
int image_fit(int layout, int iw, int ih, int bw, int bh, double* ratio);
