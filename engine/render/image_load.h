// image_load.h - reading a background image file into a loaded image.
//
// Four kinds are read: BMP (uncompressed or RLE8), placeable Windows
// metafiles, plain Windows metafiles and enhanced metafiles. Every size a
// file claims is checked against the file and against kMaxImageBlockBytes
// before anything is allocated from it.
#pragma once

#include "core/graph.h"

// Loads the block's file into a fresh loaded image (releasing the one
// before, keeping the name). 1, or 0 when the file cannot be opened, has an
// unknown signature, is malformed, or memory runs out; the block is then
// left without image. A bitmap or enhanced metafile rebuilds the palette.
int load_image(Qel3dGraph* graph, Qel3dImageBlock* block);
