// palette.h - building, comparing and replacing the graph's logical
// palette.
//
// The palette is rebuilt from the chart's colours before every redraw on a
// palette device or metafile. Only a palette that differs from the one in
// force replaces it; a replacement discards the pens and brushes made
// against the old one, marks the whole chart changed (unless a colour
// dialog's sample caused it) and tells the host. Because an identical
// rebuild changes nothing, a redraw that restarts after a replacement
// finds the palette in place the second time: restarts are bounded.
#pragma once

#include "graph.h"

#include <vector>

// Entries the logical palette holds at most.
constexpr int kMaxPaletteEntries = 256;

// Builds the palette when the current context is a metafile or a palette
// device of more than 1 bit per pixel; otherwise does nothing. Answers 1
// when the palette was replaced by a different one (the host was told, and
// without a sample colour every change flag is now pending), else 0: the
// same palette kept, no palette device, or no palette could be made.
int  build_palette(Qel3dGraph* graph);
// Sort order of entries: <0, 0, >0. A pure colour (each component 0x00,
// 0x80 or 0xFF) sorts after one that is not; otherwise by red + 256 green
// + 65536 blue ascending.
int  compare_palette_entries(const PALETTEENTRY& a, const PALETTEENTRY& b);
// 1 when both are NULL, or both hold the same entries (red, green, blue,
// flags); else 0.
int  same_palette(HPALETTE p, HPALETTE q);
// Sorts and drops entries equal in red, green and blue to the one before.
void sort_palette_entries(std::vector<PALETTEENTRY>& entries);
// Appends the colours of the block's loaded bitmap that are not yet among
// the entries, until 256 entries exist. The entries are sorted first.
void add_image_colours(const Qel3dImageBlock* block, std::vector<PALETTEENTRY>& entries);
