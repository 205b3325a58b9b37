// draw_to_file.h - metafiles of the chart and the placeable metafile file.
#pragma once

#include "core/graph.h"

#include <cstdint>

// Bytes of the placeable header before the metafile bits of a file.
constexpr int QEL3D_PLACEABLE_SIZE = 22;

// A metafile of the chart at its own size: a Windows metafile (formats 2
// and 4, HMETAFILE) or an enhanced one (format 3, HENHMETAFILE), recorded
// into file_name or memory (NULL). Owned by the caller (delete_metafile);
// NULL for another format or when the drawing fails.
HANDLE make_metafile(Qel3dGraph* graph, int destination, const char* file_name, int format);
// Deletes a metafile handle of make_metafile's format; a file stays.
void   delete_metafile(int format, HANDLE metafile);

// The placeable header of a w x h chart on a display of dpi_x x dpi_y
// pixels per inch: a box of (w + 1) x 1000 / dpi_x by (h + 1) x 1000 /
// dpi_y in thousandths of an inch, with fewer units per inch when the box
// would leave the signed 16-bit range. 0 for an empty chart.
int    placeable_header(int w, int h, int dpi_x, int dpi_y, BYTE out[QEL3D_PLACEABLE_SIZE]);
// Writes the placeable header and the bits of mf as file_name; 1 or 0.
int    write_placeable_metafile(Qel3dGraph* graph, HMETAFILE mf, const char* file_name);
