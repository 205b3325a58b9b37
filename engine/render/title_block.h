// title_block.h - measuring and drawing text blocks: the header, the
// footer and the chart labels placed by pixel position.
//
// A text block is a rectangle with an optional background fill and image,
// lines of horizontal text in the block's font, and an optional border.
// The border width counts twice on each side of the text (the border and
// a gap as wide), except for the shadow style, which takes one width on
// each side plus the shadow itself. Invariant: a block that measures 0 x 0
// takes no room in the layout and draws nothing.
#pragma once

#include "core/graph.h"

// Line height (the font's height), width and height of the block with its
// border [pixels]; all three 0 when the block has no text and no image
// that sizes it. Makes the block's font current as a side effect. Any
// output pointer may be NULL.
void measure_text_block(Qel3dGraph* graph, Qel3dTitleBlock* block, int* line_height, int* width,
                        int* height);
// Draws the block at its rectangle: background, image, the lines by the
// block's adjust value, then the border. Nothing for an empty rectangle.
void draw_text_block(Qel3dGraph* graph, Qel3dTitleBlock* block);
// The header or the footer (the redraw's step; declared with the other
// steps in core/region_seams.h).
void draw_title_block(Qel3dGraph* graph, Qel3dTitleBlock* title);
// Width and height [pixels] of the block's loaded image; 0 when none is
// loaded or it has no pixel size (a Windows metafile without placeable
// header).
void loaded_image_size(const Qel3dImageBlock* block, int* width, int* height);
