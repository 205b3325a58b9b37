// labels.h - chart labels: where each stands, the room they take on the Z
// axis, the sorted label lists, and their drawing (by pixel, in 3D, flat).
//
// A chart label is a text record of the graph, attached to a grid index or
// a series point (method 0), a window pixel (1) or a data point (2). The
// recompute decides which labels are visible and measures their blocks;
// the queue preparation (label_queues.cpp) then places the data-attached
// ones for each drawing. Invariant: a label is drawn only when `visible`
// was set by the last recompute and TEXT_SHOW is on, and pixel labels are
// drawn only by draw_chart_labels, never through the queues.
//
// [SECTION] placement   [SECTION] lists   [SECTION] drawing
#pragma once

#include "core/graph.h"

// Frame units of one line per stroke-size unit (a label of size s has lines
// s * QEL3D_LABEL_FRAME high), and the gap between cube and label per size
// unit, in the same units.
constexpr double QEL3D_LABEL_FRAME = 0.002;
constexpr double QEL3D_LABEL_GAP = 0.15 * QEL3D_LABEL_FRAME;

// {==== [SECTION] placement
// True when the label is to be drawn, with its attach point (data units)
// and the cell holding it (row = X index or series, column = Y index or
// point; 0, 0 for point data). With reset the below flag is decided anew.
// False for a NULL label, TEXT_SHOW off, pixel attachment, indices outside
// the visible window, a hole, a point outside the axis bounds, or a label
// below a solid surface.
bool label_position(Qel3dGraph* graph, Qel3dText* label, double* x, double* y, double* z,
                    int* row, int* column, bool reset);
// The end of a label's connecting line: (cx, cy) moves from the box centre
// to the edge or corner of the box (half sizes hw, hh) that faces the
// attach pixel (px, py), chosen by the offset's direction (dx, dy) in 30
// degree sectors. False when there is no offset or the attach pixel lies
// within the box's extent on that side: no line is drawn then.
bool clip_label_line(int dx, int dy, int hw, int hh, int px, int py, int* cx, int* cy);
// }====

// {==== [SECTION] lists
// Label lists are NULL-terminated arrays of labels; NULL is the empty list.
// The list with one more entry: appended, or with sorted before the first
// entry of smaller depth (equal depths keep their order). NULL when memory
// runs out; the old list is then unchanged and still the caller's.
Qel3dText** label_list_insert(Qel3dText** list, Qel3dText* label, bool sorted);
// The list without label (later entries move up); NULL, with the array
// freed, when label was its only entry. A list without label, or the empty
// list, comes back unchanged.
Qel3dText** label_list_remove(Qel3dText** list, Qel3dText* label);
// Frees the array and, with free_labels, every label in it (the graph's
// own list); queues hold borrowed labels and free only their arrays.
void        label_list_free(Qel3dText** list, bool free_labels);
// }====

// {==== [SECTION] drawing
// Line colour of a label: TEXT_FOREGROUND_COLOR, else the graph area's,
// else the chart's foreground; one-pixel solid lines.
void set_label_colour(Qel3dGraph* graph, const Qel3dText* label);
// The lines of a label attached to data as 3D text standing over (or
// under) the cube in the label's plane.
void draw_label_3d(Qel3dGraph* graph, Qel3dText* label);
// }====
