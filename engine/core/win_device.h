// win_device.h - the standard device: the operations table over the
// platform graphics layer, and the font, message and start-up services
// the rest of the engine calls directly.
//
// Every operation draws on the graph's current device context (graph->dc),
// which may be a window's, the back buffer's, a caller's, a printer's or a
// metafile's; no operation fails visibly, a missing context or a failed
// platform call just draws less. Colours reach the platform with the
// palette-relative flag, and a colour of -1 (inherited) that gets this far
// becomes FOREGROUND_COLOR.
//
// [SECTION] table   [SECTION] operations   [SECTION] pens, brushes, colours
// [SECTION] services
#pragma once

#include "device_ops.h"

// {==== [SECTION] table
// The table every graph installs (device_init); coordinate scale 1.
extern const Qel3dDeviceOps qel3d_win_ops;
// }====

// {==== [SECTION] operations (arguments as in Qel3dDeviceOps)
void qel3d_win_drawline(Qel3dGraph* graph, int x1, int y1, int x2, int y2);
void qel3d_win_drawlines(Qel3dGraph* graph, const POINT* points, int count, int mode);
void qel3d_win_drawrectangle(Qel3dGraph* graph, int x, int y, int w, int h);
void qel3d_win_drawarc(Qel3dGraph* graph, int x, int y, int w, int h, int a1, int a2);
void qel3d_win_fillpolygon(Qel3dGraph* graph, const POINT* points, int count, int shape, int mode);
void qel3d_win_fillrectangle(Qel3dGraph* graph, int x, int y, int w, int h);
void qel3d_win_fillarc(Qel3dGraph* graph, int x, int y, int w, int h, int a1, int a2);
void qel3d_win_drawstring(Qel3dGraph* graph, int x, int y, const char* string);
void qel3d_win_drawstring_aligned(Qel3dGraph* graph, int x, int y, const char* string, int alignment);
void qel3d_win_setclip(Qel3dGraph* graph, const Qel3dRect* rect);
void qel3d_win_setbackground(Qel3dGraph* graph, int color);
void qel3d_win_setdashes(Qel3dGraph* graph, int pattern, int offset, const DWORD* lengths, int count);
void qel3d_win_setfillstyle(Qel3dGraph* graph, int style);
void qel3d_win_setsolidfill(Qel3dGraph* graph, int color);
void qel3d_win_setlinecolor(Qel3dGraph* graph, int color);
void qel3d_win_setfont(Qel3dGraph* graph, Qel3dFontBlock* block);
void qel3d_win_setforeground(Qel3dGraph* graph, int color);
void qel3d_win_setfillcolor(Qel3dGraph* graph, int color);
void qel3d_win_setlineattributes(Qel3dGraph* graph, int width, int style, int cap, int join);
void qel3d_win_setstipple(Qel3dGraph* graph, HBITMAP pattern);
void qel3d_win_setdither(Qel3dGraph* graph, int a, int b, int c);
void qel3d_win_textextents(Qel3dGraph* graph, const char* value, int* a, int* b, int* c);
int  qel3d_win_textwidth(Qel3dGraph* graph, const char* string);
int  qel3d_win_dith_index(Qel3dGraph* graph, int a, int b, int c);
// Lives with the background-image drawing (image_draw.cpp).
int  qel3d_win_drawimage(Qel3dGraph* graph, Qel3dImageBlock* block, int x, int y, int w, int h,
                         int cx, int cy, int cw, int ch);

// A polyline on dc: one Polyline call when the points turn, else (all on
// one horizontal or vertical line, or Polyline failed) segment by segment
// with the current position put back afterwards. count < 2 draws nothing.
void qel3d_win_polyline(HDC dc, const POINT* points, int count);
// }====

// {==== [SECTION] pens, brushes, colours
// True for a context that records rather than rasterises (TECHNOLOGY is
// DT_METAFILE): no clipping, stock dash styles, solid in place of stipple.
bool is_metafile_dc(HDC dc);
// The colour handed to the platform: -1 resolved to FOREGROUND_COLOR (black
// when that is unset too), then the palette-relative flag.
COLORREF device_color(const Qel3dGraph* graph, int color);
// Makes a pen from the graph's pen description, selects it and deletes the
// one it replaces; when no pen can be made the context gets the stock
// black pen, so it never holds a deleted one.
void make_pen(Qel3dGraph* graph);
// The pen of the description in draw.cached_pen_desc; also stored as the
// current and cached pen. NULL when the platform refuses it.
HPEN create_pen(Qel3dGraph* graph);
// The step make_pen creates through; create_pen unless replaced.
extern HPEN (*pen_creation_step)(Qel3dGraph* graph);
// As make_pen, for the brush description.
void make_brush(Qel3dGraph* graph);
// Deletes the cached pen and brush and empties both caches; the graph's
// context and back buffer get stock objects first.
void discard_device_objects(Qel3dGraph* graph);
// Releases what the device layer made for the graph: the cached pen and
// brush and the logical palette. Run when the graph is destroyed.
void free_device_state(Qel3dGraph* graph);
// }====

// {==== [SECTION] services
// Fills the block's ascent, descent, height and character width for the
// graph's current device (the screen's for none or a metafile), making the
// block's font when it has none. Values stay when measuring fails.
void font_metrics(Qel3dGraph* graph, Qel3dFontBlock* block);
// Once at engine start: masks every floating-point exception of the
// thread, so that arithmetic gives infinities and NaNs instead of traps.
void init_device_layer();
// }====
