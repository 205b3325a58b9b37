// font_block.cpp - the fonts a graph creates and their metrics.
//
// A font block keeps the description a font is made from, so that a font
// given by the host can be read back, adjusted and re-made as the graph's
// own: the graph never holds on to a caller's handle. Invariant: a block's
// font handle, when set, was created here and is deleted only here.
#include "graph_ops.h"
#include "win_device.h"

void font_block_free(Qel3dFontBlock* block)
{
    if (block->font)
        DeleteObject(block->font);
    block->font = nullptr;
}

int font_block_realize(Qel3dFontBlock* block)
{
    if (!block->font)
        block->font = CreateFontIndirectA(&block->desc);
    return block->font != nullptr;
}

void font_block_refresh(Qel3dGraph* graph, Qel3dFontBlock* block)
{
    font_metrics(graph, block);
}

int font_block_take(Qel3dGraph* graph, Qel3dFontBlock* block, HFONT font, bool tt_only)
{
    LOGFONTA desc;
    if (GetObjectA(font, (int)sizeof desc, &desc) != (int)sizeof desc)
        return 0;
    // TrueType outlines only: the precision is this value, not a flag.
    if (tt_only)
        desc.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT made = CreateFontIndirectA(&desc);
    if (!made)
        return 0;
    if (graph->selected_font == block->font)
        graph->selected_font = nullptr;
    font_block_free(block);
    block->font = made;
    block->desc = desc;
    font_block_refresh(graph, block);
    return 1;
}
