// image_block.h - the loaded images of the graph's image blocks and the
// global memory blocks they are made of.
//
// A loaded image owns up to three movable global blocks (header, palette,
// data), each kept locked from allocation to release; a count of 0 always
// goes with a missing block, so readers never trust a size the block lacks.
#pragma once

#include "graph.h"
#include "engine/qel3d.h"

// Kept as the limit of any one image block [bytes]: a background image
// larger than this is refused instead of allocated from a file's claim.
constexpr int kMaxImageBlockBytes = 256 * 1024 * 1024;

// True when the block has a loaded image or a non-empty file name.
bool image_has_image(const Qel3dImageBlock* block);
// The graph's block for IMAGE .. LEGEND_IMAGE, the text record's for
// TEXT_IMAGE; NULL otherwise.
Qel3dImageBlock* image_block_by_id(Qel3dGraph* graph, Qel3dText* text, int id);
// A zeroed loaded image, owned by the caller (free_loaded_image); NULL when
// memory runs out.
Qel3dLoadedImage* new_loaded_image();
// Frees the image's blocks (unlocking each) and the record. NULL is ignored.
void free_loaded_image(Qel3dLoadedImage* image);
// Allocates a movable, zeroed, shareable block of `bytes` and locks it.
// 0 (both outputs NULL) when bytes is not in 1 .. kMaxImageBlockBytes or
// memory runs out.
int image_alloc(HGLOBAL* handle, void** bits, long long bytes);
// Unlocks and frees a block made by image_alloc; both outputs become NULL.
void image_free(HGLOBAL* handle, void** bits);
// Makes `image` the block's loaded image (the block owns it from then on),
// freeing the one before.
void attach_loaded_image(Qel3dImageBlock* block, Qel3dLoadedImage* image);
