// image_draw.cpp - drawing a region's background image through the device.
//
// The device entry answers whether an image was there to draw. Until the
// layout drawing of background images joins this file, a block with an
// image draws nothing and answers 0 as well, so callers fall back to
// their plain background fill.
#include "win_device.h"

int qel3d_win_drawimage(Qel3dGraph* graph, Qel3dImageBlock* block, int /*x*/, int /*y*/,
                        int /*w*/, int /*h*/, int /*cx*/, int /*cy*/, int /*cw*/, int /*ch*/)
{
    if (!graph || !block || !block->image)
        return 0;
    return 0;
}
