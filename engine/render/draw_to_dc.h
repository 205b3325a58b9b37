// draw_to_dc.h - drawing the chart into a context other than its window.
//
// Shared by the host's DrawToDC, the metafile writers, the clipboard and
// the printer: the chart keeps its window-sized layout, and a mapping
// scales it onto the target rectangle.
#pragma once

#include "core/graph.h"

// Where a drawing goes; the printer takes its page size as the default
// target, metafiles without a device size record only the window mapping.
enum Qel3dDestination {
    QEL3D_DEST_DC = 1,          // a context the host gave
    QEL3D_DEST_PRINTER = 2,
    QEL3D_DEST_CLIPBOARD = 3,
    QEL3D_DEST_FILE = 4,
};

// The chart's rectangle: the window's client rectangle, or (0, 0, WIDTH,
// HEIGHT) without a window. 0 when either side is empty.
int chart_rect(Qel3dGraph* graph, RECT* out);

// The target rectangle (x0, y0, x1, y1) of a chart of size w x h for a
// scale mode and a target of tw x th at (left, top); tw and th are > 0.
RECT scaled_target(int scale, int w, int h, int left, int top, int tw, int th);

// Draws the chart into dc (format 1 as a bitmap except on the printer,
// else the main redraw as vectors) scaled by `scale` into the target
// (left, top, width, height); a zero width or height targets the chart's
// size (the page on the printer). 1 or 0.
int draw_to_dc(Qel3dGraph* graph, int destination, HDC dc, int format, int scale, int left,
               int top, int width, int height);
