// borders.h - the ten border styles of framed regions and the window's
// outer border.
//
// A border is drawn inside its rectangle: its width eats into the region,
// never out of it. The three-dimensional styles take their light and dark
// shades from the region's background record (computed there on first
// use); the plain lines take the foreground colour. On a device of fewer
// than 2 bits per pixel the light side is a black 50 % halftone and the
// dark side solid black, since shades would all map to one colour.
#pragma once

#include "core/graph.h"

// Border types (BORDER, GRAPH_BORDER, LEGEND_BORDER, HEADER_BORDER,
// FOOTER_BORDER, TEXT_BORDER).
enum {
    QEL3D_BORDER_NONE       = 0,
    QEL3D_BORDER_3D_OUT     = 1,   // raised
    QEL3D_BORDER_3D_IN      = 2,   // sunken
    QEL3D_BORDER_SHADOW     = 3,   // a drop shadow right and below
    QEL3D_BORDER_PLAIN      = 4,
    QEL3D_BORDER_ETCHED_IN  = 5,
    QEL3D_BORDER_ETCHED_OUT = 6,
    QEL3D_BORDER_FRAME_IN   = 7,
    QEL3D_BORDER_FRAME_OUT  = 8,
    QEL3D_BORDER_BEVEL      = 9,
};

// A border of `type` and `width` [pixels] inside rect, shaded from the
// background record (NULL: BACKGROUND_COLOR's) and with plain lines in
// foreground. Nothing when type or width is 0 or less; a type above 9
// draws as 3D in. (Also declared with the redraw steps in
// core/region_seams.h.)
void draw_border(Qel3dGraph* graph, const Qel3dRect& rect, int type, int width,
                 Qel3dColorRecord* background, int foreground);
// True when the rectangle's four edges lie within +-2^30, the range in
// which border and text arithmetic cannot wrap. A region the user placed
// far outside (HEADER_X of INT_MAX) is then left undrawn.
bool rect_drawable(const Qel3dRect& rect);
// BORDER of BORDER_WIDTH around the whole window, shaded from
// BACKGROUND_COLOR; nothing while BORDER_WIDTH is 0.
void draw_outer_border(Qel3dGraph* graph);
