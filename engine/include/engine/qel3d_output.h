// qel3d_output.h - the chart as a picture: bitmaps, BMP, JPEG and PNG
// images, drawing into a host's device context, metafiles, the clipboard
// and the printer.
//
// Every raster output starts from one capture: the chart drawn off-screen
// into the graph's back buffer and read out as a packed DIB. Vector
// outputs run the main redraw on the foreign context under a mapping that
// scales the window-sized chart to the target rectangle. Every entry point
// answers 0 on failure (no chart size, no memory, a refused file) and then
// leaves no file behind; an existing file is replaced only once the new
// one is complete.
//
// [SECTION] constants   [SECTION] images   [SECTION] devices and files
#pragma once

#include "platform/types.h"

struct Qel3dGraph;

// {==== [SECTION] constants
// Output formats (Qel3dDrawToDC, Qel3dDrawToFile, Qel3dCopyToClipboard, Qel3dPrint).
#define QEL3D_FORMAT_BITMAP    1   // packed DIB; a BMP file
#define QEL3D_FORMAT_METAFILE  2   // Windows metafile; a placeable metafile as a file
#define QEL3D_FORMAT_ENHANCED  3   // enhanced metafile
#define QEL3D_FORMAT_STANDARD  4   // plain Windows metafile, also as a file

// Scale modes: how the chart's window-sized picture fills the target.
#define QEL3D_SCALE_NONE       1   // actual chart size at (left, top)
#define QEL3D_SCALE_WIDTH      2   // target width, height by the chart's aspect
#define QEL3D_SCALE_HEIGHT     3   // target height, width by the chart's aspect
#define QEL3D_SCALE_FIT        4   // the largest of the two that fits inside
#define QEL3D_SCALE_MAXIMUM    5   // stretched to the whole target

// The document name of a print job.
#define QEL3D_PRINT_JOB_NAME "Stock graphs"
// }====

// {==== [SECTION] images
// BMP bytes of the chart. Without a buffer (or with size 0) answers the
// size the bytes need; with a buffer of at least that size fills it and
// answers the same count; a smaller buffer gives 0 and stays untouched, as
// does a negative size.
int Qel3dSaveDibBytes(Qel3dGraph* graph, void* buffer, int size);

// JPEG of the chart. quality is limited to 1..100; the booleans take any
// non-zero value as true. 1 or 0.
int Qel3dSaveJpeg(Qel3dGraph* graph, const char* file_name, int quality, int grayscale,
                  int optimize, int progressive);
// The JPEG bytes, by the protocol of Qel3dSaveDibBytes: a size query
// without a buffer or with size 0, else the bytes written; 0 when they do
// not fit.
int Qel3dSaveJpegBytes(Qel3dGraph* graph, void* buffer, int size, int quality, int grayscale,
                       int optimize, int progressive);

// PNG of the chart, Adam7-interlaced when interlace is non-zero. 1 or 0.
int Qel3dSavePng(Qel3dGraph* graph, const char* file_name, int interlace);
// The PNG bytes, by the protocol of Qel3dSaveJpegBytes.
int Qel3dSavePngBytes(Qel3dGraph* graph, void* buffer, int size, int interlace);
// }====

// {==== [SECTION] devices and files
// Draws the chart into dc (format QEL3D_FORMAT_*, scale QEL3D_SCALE_*);
// a zero width or height targets the chart's own size. The context's
// state is saved and restored around the drawing. 1 or 0.
int Qel3dDrawToDC(Qel3dGraph* graph, HDC dc, int format, int scale, int left, int top,
                  int width, int height);
// Writes the chart to file_name: a BMP file (format 1), a placeable
// metafile (2), an enhanced metafile (3) or a plain Windows metafile (4).
int Qel3dDrawToFile(Qel3dGraph* graph, const char* file_name, int format);
// Puts the chart on the clipboard: CF_DIB (format 1), CF_METAFILEPICT (2
// and 4) or CF_ENHMETAFILE (3), with a copy of the graph's palette as
// CF_PALETTE when it has one. Needs the graph's window. 1 or 0.
int Qel3dCopyToClipboard(Qel3dGraph* graph, int format);
// Prints the chart as a one-page job named QEL3D_PRINT_JOB_NAME through the
// print dialog, always as vector drawing. 1 when printed or cancelled
// from the abort dialog; 0 when the dialog was cancelled or a job call
// failed (the job is then aborted), and for a print started while one is
// running.
int Qel3dPrint(Qel3dGraph* graph, int format, int scale, int left, int top, int width,
               int height);
// }====
