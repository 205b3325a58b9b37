// capture.h - the chart as a packed DIB, and what is built from it.
//
// Every raster output draws the chart off-screen into the graph's back
// buffer and reads it out in the back buffer's own colour depth as one
// movable global block (info header, colour table, bottom-up rows). The
// writers of the output formats (bmp_export.cpp, jpeg_export.cpp,
// png_export.cpp, draw_to_file.cpp, clipboard.cpp, print.cpp) share these
// operations.
#pragma once

#include "core/graph.h"

#include <cstddef>

// A captured DIB, locked for reading.
struct Qel3dDib {
    HGLOBAL block;   // owned; movable global block, freed by free_dib
    BYTE*   data;    // the block's bytes while locked
    size_t  size;    // [bytes] of the block
};

// Draws the whole chart into the back buffer, with DOUBLE_BUFFER set for
// the duration, obtaining and releasing the window's context when none is
// current. The back buffer stays.
void    render_offscreen(Qel3dGraph* graph);
// The chart as an unlocked packed DIB block owned by the caller, or NULL
// (no window, zero size, no back buffer, no memory, bits refused).
HGLOBAL capture_dib_block(Qel3dGraph* graph);
// capture_dib_block, locked into dib; 1 or 0.
int     capture_dib(Qel3dGraph* graph, Qel3dDib* dib);
// Unlocks and frees a captured DIB.
void    free_dib(Qel3dDib* dib);
// Stretches the captured chart into (x, y, w, h) of dc with the graph's
// palette realised in the foreground; StretchDIBits' answer, 0 without a
// capture.
int     draw_dib_to_dc(Qel3dGraph* graph, HDC dc, int x, int y, int w, int h);
// A new palette owned by the caller with the entries of palette; NULL for
// no palette, one without entries, or no memory.
HPALETTE copy_palette(HPALETTE palette);
// Clipboard data of a format owned by the caller: CF_DIB the captured
// block, CF_PALETTE a copy of the graph's palette; NULL otherwise.
HANDLE  clipboard_data(Qel3dGraph* graph, UINT format);
// Writes the chart as a BMP file; 1 or 0, nothing left behind on failure.
int     write_bmp_file(Qel3dGraph* graph, const char* file_name);
