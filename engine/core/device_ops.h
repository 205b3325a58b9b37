// device_ops.h - the table of device operations and the engine-side
// drawing attributes built on it.
//
// The rendering code draws only through a Qel3dDeviceOps table: lines,
// areas, text and images, plus the attribute calls that set up pens,
// brushes, fonts and clipping. A table is installed per graph, but the
// engine calls the module-wide slots (qel3d_ops), which hold the last
// non-empty entry ever installed; every graph installs the standard table
// (win_device.h), so from the first graph on no slot is empty. Colours are
// 0x00BBGGRR ints, -1 meaning "inherited"; coordinates are device pixels,
// y downward.
//
// [SECTION] the table   [SECTION] slots and installation
// [SECTION] line patterns and stipple   [SECTION] attribute helpers
#pragma once

#include "graph.h"

// {==== [SECTION] the table
// Entries 0-6 (annotation group) and 7-13 (plot group) are the same seven
// operations: the plot group draws the plot itself (cells, bars, contours,
// symbols, axes, stroke text, the cube); the annotation group the rest.
// Every operation takes the graph first.
struct Qel3dDeviceOps {
    // x2, y2 is not drawn
    void (*drawline)(Qel3dGraph* graph, int x1, int y1, int x2, int y2);                   // 0
    // mode 1 absolute points; mode 2 the first absolute, the rest offsets
    // from the previous point; other modes and count < 2 draw nothing
    void (*drawlines)(Qel3dGraph* graph, const POINT* points, int count, int mode);        // 1
    // outline; nothing when width or height is 0
    void (*drawrectangle)(Qel3dGraph* graph, int x, int y, int width, int height);        // 2
    // angles in 1/64 degree, counter-clockwise from +x; angle2 is the extent
    void (*drawarc)(Qel3dGraph* graph, int x, int y, int width, int height,
                    int angle1, int angle2);                                              // 3
    // current fill, no outline; shape ignored; mode as for drawlines
    void (*fillpolygon)(Qel3dGraph* graph, const POINT* points, int count, int shape,
                        int mode);                                                         // 4
    // fill style 3 combines the stipple with what is drawn
    void (*fillrectangle)(Qel3dGraph* graph, int x, int y, int width, int height);        // 5
    // pie slice: current fill, current line
    void (*fillarc)(Qel3dGraph* graph, int x, int y, int width, int height,
                    int angle1, int angle2);                                              // 6

    void (*plot_drawline)(Qel3dGraph* graph, int x1, int y1, int x2, int y2);              // 7
    void (*plot_drawlines)(Qel3dGraph* graph, const POINT* points, int count, int mode);   // 8
    void (*plot_drawrectangle)(Qel3dGraph* graph, int x, int y, int width, int height);   // 9
    void (*plot_drawarc)(Qel3dGraph* graph, int x, int y, int width, int height,
                         int angle1, int angle2);                                         // 10
    void (*plot_fillpolygon)(Qel3dGraph* graph, const POINT* points, int count, int shape,
                             int mode);                                                    // 11
    void (*plot_fillrectangle)(Qel3dGraph* graph, int x, int y, int width, int height);   // 12
    void (*plot_fillarc)(Qel3dGraph* graph, int x, int y, int width, int height,
                         int angle1, int angle2);                                         // 13

    // y is the baseline; no background
    void (*drawstring)(Qel3dGraph* graph, int x, int y, const char* string);              // 14
    // alignment 1: x is the left end; 2: the right end; else the centre
    void (*drawstring_aligned)(Qel3dGraph* graph, int x, int y, const char* string,
                               int alignment);                                            // 15
    // NULL removes the clip
    void (*setclip)(Qel3dGraph* graph, const Qel3dRect* rect);                            // 16
    void (*setbackground)(Qel3dGraph* graph, int color);                                  // 17
    // lengths are borrowed (the module's dash table) and must outlive the pen
    void (*setdashes)(Qel3dGraph* graph, int pattern, int offset, const DWORD* lengths,
                      int count);                                                          // 18
    // 1 solid, 3 stippled; other values are only remembered
    void (*setfillstyle)(Qel3dGraph* graph, int style);                                   // 19
    void (*setsolidfill)(Qel3dGraph* graph, int color);                                   // 20
    // foreground, then a solid one-pixel line
    void (*setlinecolor)(Qel3dGraph* graph, int color);                                   // 21
    // the block stays the caller's; its font is made when it has none
    void (*setfont)(Qel3dGraph* graph, Qel3dFontBlock* block);                            // 22
    void (*setforeground)(Qel3dGraph* graph, int color);                                  // 23
    void (*setfillcolor)(Qel3dGraph* graph, int color);                                   // 24
    // width 0 and 1 both one pixel; style 1 solid, 2 dashed; cap, join codes
    void (*setlineattributes)(Qel3dGraph* graph, int width, int style, int cap, int join); // 25
    void (*setstipple)(Qel3dGraph* graph, HBITMAP pattern);                               // 26
    // never called by the engine
    void (*setdither)(Qel3dGraph* graph, int a, int b, int c);                            // 27
    // never called by the engine; sets the three outputs to 0
    void (*textextents)(Qel3dGraph* graph, const char* value, int* a, int* b, int* c);    // 28
    // width of the string in the current font [pixels]
    int  (*textwidth)(Qel3dGraph* graph, const char* string);                             // 29
    // never called by the engine; answers 0
    int  (*dith_index)(Qel3dGraph* graph, int a, int b, int c);                           // 30
    // the block's background image laid out in (x, y, w, h), clipped to
    // (cx, cy, cw, ch); 0 when the block has no image
    int  (*drawimage)(Qel3dGraph* graph, Qel3dImageBlock* block, int x, int y, int w, int h,
                      int cx, int cy, int cw, int ch);                                    // 31

    int coordinate_scale;   // factor on plot device coordinates; 1 in the standard table
};
// }====

// {==== [SECTION] slots and installation
// The slots the engine draws through; shared by every graph of the module
// and unguarded (one graph draws at a time, on the host's thread).
extern Qel3dDeviceOps qel3d_ops;

// Records table in the graph and copies each non-empty entry into its slot
// (an empty entry keeps the slot); the coordinate scale is always copied.
// Answers the table the graph had before (NULL at first). A NULL graph or
// table changes nothing and answers NULL.
const Qel3dDeviceOps* install_device_ops(Qel3dGraph* graph, const Qel3dDeviceOps* table);
// }====

// {==== [SECTION] line patterns and stipple
// A row of the module's dash table. The lengths are pixels, alternately
// drawn and skipped, and stay valid for the life of the module.
struct Qel3dDashRow {
    int          offset;    // dash offset, 0 in every row
    const DWORD* lengths;   // module-wide, never freed
    int          count;
};
// The row of a dashed pattern (QEL3D_LPAT_LONGDASH .. QEL3D_LPAT_DASHDOT);
// NULL for every other value.
const Qel3dDashRow* dash_row(int pattern);

// The module's 8 x 8 checkerboard stipple, made on first use; NULL when it
// cannot be made.
HBITMAP stipple_pattern();
// Deletes the stipple (with the module's last engine window); the next use
// makes it again.
void    delete_stipple_pattern();
// }====

// {==== [SECTION] attribute helpers
// Region selectors of set_region_foreground.
enum {
    QEL3D_FG_CHART   = -1,   // FOREGROUND_COLOR
    QEL3D_FG_STIPPLE = -2,   // the stipple fill; the line is untouched
    QEL3D_FG_HEADER  = -3,   // the given colour, else FOREGROUND_COLOR
    QEL3D_FG_FOOTER  = -4,   // the given colour, else FOREGROUND_COLOR
    QEL3D_FG_GRAPH   = -5,   // GRAPH_FOREGROUND_COLOR, else FOREGROUND_COLOR
    QEL3D_FG_LABEL   = -6,   // given, else GRAPH_FOREGROUND_COLOR, else FOREGROUND_COLOR
    QEL3D_FG_LEGEND  = -7,   // given, else LEGEND_FOREGROUND_COLOR, else FOREGROUND_COLOR
};

// Makes a line style current: its colour (or default_color when the
// style's is -1), its width (1 and less: one pixel), solid or the
// pattern's dashes. LpatNone sets only the colour; patterns outside 1..7
// are drawn solid.
void apply_line_style(Qel3dGraph* graph, const Qel3dLineStyle* style, int default_color = -1);
// Line and text colour for drawing in a region, or the stipple fill for
// QEL3D_FG_STIPPLE. Selectors outside -7..-1 do nothing.
void set_region_foreground(Qel3dGraph* graph, int selector, int color);
// Fill colour and device background, before a region's background fill.
void set_fill_and_background(Qel3dGraph* graph, int color);
// {x, y, x + width, y + height}.
RECT rect_to_edges(const Qel3dRect& rect);
// The rectangle inside a border of type border_type (0..9) and width
// border_width; a width or height that would be negative (in 16 bits)
// becomes 0.
Qel3dRect inset_for_border(const Qel3dRect& rect, int border_type, int border_width);
// }====
