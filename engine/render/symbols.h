// symbols.h - the sixteen symbol shapes of scatter points and legends.
//
// A symbol is drawn through the plot group of the device operations with
// the line colour and solid fill the caller made current; the shape
// function chosen by symbol_function sets the line width the shape needs.
// Sizes are device units (pixels times the coordinate scale), (x, y) the
// symbol's centre with y growing downward.
#pragma once

#include "core/graph.h"

// Symbol shapes, the values of a data style's symbol_shape.
enum {
    QEL3D_SYMBOL_NONE = 1,
    QEL3D_SYMBOL_DOT = 2,                  // filled circle
    QEL3D_SYMBOL_BOX = 3,                  // filled square
    QEL3D_SYMBOL_TRI = 4,                  // filled triangle, apex up
    QEL3D_SYMBOL_DIAMOND = 5,              // filled diamond
    QEL3D_SYMBOL_STAR = 6,                 // + and x
    QEL3D_SYMBOL_VERT_LINE = 7,
    QEL3D_SYMBOL_HORIZ_LINE = 8,
    QEL3D_SYMBOL_CROSS = 9,                // +
    QEL3D_SYMBOL_CIRCLE = 10,              // outline
    QEL3D_SYMBOL_SQUARE = 11,              // outline
    QEL3D_SYMBOL_INVERT_TRI = 12,          // filled triangle, apex down
    QEL3D_SYMBOL_DIAG_CROSS = 13,          // x
    QEL3D_SYMBOL_OPEN_TRI = 14,            // outline, apex up
    QEL3D_SYMBOL_OPEN_DIAMOND = 15,        // outline
    QEL3D_SYMBOL_OPEN_INVERT_TRI = 16,     // outline, apex down
};

// Largest symbol size handed to a shape [device units]; larger sizes are
// drawn at this size, so that no corner of a symbol can leave the int range.
constexpr int QEL3D_SYMBOL_MAX_SIZE = 1 << 20;
// Widest line a line shape is drawn with [pixels], the limit of a data
// style's line width.
constexpr int QEL3D_SYMBOL_MAX_LINE_WIDTH = 100;

// Draws one symbol of size `size` [device units] centred on (x, y).
typedef void (*Qel3dSymbolFunc)(Qel3dGraph* graph, int size, int x, int y);

// The drawing function of `shape`, after setting the line width it needs:
// one pixel for the star, circle and square, symbol_size / 7 (at least 1)
// for the vertical and horizontal lines and the two crosses; the filled
// shapes and open outlines keep the line as it is. symbol_size is the data
// style's size in pixels. Shape 1 and values outside 1..16 answer a
// function that draws nothing; the answer is never NULL.
Qel3dSymbolFunc symbol_function(Qel3dGraph* graph, int shape, int symbol_size);
