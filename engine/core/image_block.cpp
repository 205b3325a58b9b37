// image_block.cpp - the loaded images of the graph's image blocks.
//
// A block names its image by file; the image is loaded at the first draw
// that needs it and kept until the name changes or the graph goes.
#include "graph.h"

#include "platform/kernel.h"

#include <cstdlib>

struct Qel3dLoadedImage {
    HGLOBAL dib;   // owned packed DIB, or 0
};

HGLOBAL loaded_image_dib(const Qel3dImageBlock* block)
{
    return block && block->image ? block->image->dib : nullptr;
}

int set_loaded_image_dib(Qel3dImageBlock* block, HGLOBAL dib)
{
    if (!block || !dib)
        return 0;
    Qel3dLoadedImage* image = (Qel3dLoadedImage*)calloc(1, sizeof(Qel3dLoadedImage));
    if (!image)
        return 0;
    release_image(block);
    image->dib = dib;
    block->image = image;
    return 1;
}

void release_image(Qel3dImageBlock* block)
{
    if (!block->image)
        return;
    if (block->image->dib)
        GlobalFree(block->image->dib);
    free(block->image);
    block->image = nullptr;
}
