// axis_annotation.h - where axis labels, ticks and titles go on the plot
// cube: the annotation positions, the plane of a cube face that holds an
// edge's annotation, label placement, and drawing one tick, label or title.
//
// Everything here works in the frame of one edge (edge_frame: origin on
// the edge's line, local X along its axis) and in normalised cube units.
// The placement flags (QEL3D_ANNO_...) travel with one axis while it is
// laid out or drawn; annotation_plane is the only writer of the mirrored,
// reversed and turn bits of an edge. Invariant: a label drawn through
// these reads left to right and upright on the device, never mirrored.
//
// [SECTION] flags   [SECTION] positions   [SECTION] placement   [SECTION] drawing
#pragma once

#include "core/graph.h"

// {==== [SECTION] flags
enum {
    QEL3D_ANNO_PLACED   = 0x1,    // set by annotation_plane
    QEL3D_ANNO_NEGATIVE = 0x2,    // labels, ticks and title toward negative local y
    QEL3D_ANNO_TURN     = 0xC,    // (flags >> 2) & 3: 0 along, 1 +90, 2 180, 3 -90 degrees
    QEL3D_ANNO_ACROSS   = 0x10,   // labels written across the axis
    QEL3D_ANNO_MIRRORED = 0x40,   // the plane is seen from behind; text mirrored back
    QEL3D_ANNO_REVERSED = 0x80,   // the edge runs right to left on the screen
};
inline int anno_turn(int flags) { return (flags >> 2) & 3; }
// }====

// {==== [SECTION] positions
// Estimated width (size units of the current text descriptor) of the
// widest value label of an axis over [minimum, maximum].
double annotation_label_width(Qel3dGraph* graph, double minimum, double maximum);
// XANNO_POSITION .. ZANNO_POSITION on the edges' annotation flags: 0 both,
// 1 the nearer edge only, 2 the farther only, 3 none. (ex, ey, ez) is the
// eye in unit-cube coordinates. Unknown positions change nothing.
void apply_annotation_position(Qel3dGraph* graph, int position, int first_edge, int last_edge,
                               double ex, double ey, double ez);
void apply_annotation_positions(Qel3dGraph* graph);
// }====

// {==== [SECTION] placement
// out = a frame whose origin lies on the edge's line (at the cube's half
// extents) and whose local X runs along the edge's axis. Edges outside
// 0..11 give the identity.
void edge_frame(const Qel3dGraph* graph, Qel3dMatrix* out, int edge);
// Chooses the face through the edge that holds its annotation: plane is
// set to the turn into that face, and flags gets PLACED, NEGATIVE, the turn
// and MIRRORED / REVERSED for the current view. ACROSS is read, not set.
void annotation_plane(const Qel3dGraph* graph, Qel3dMatrix* plane, const Qel3dMatrix* frame,
                      int edge, int* flags);
// out = the matrix of a label of text height s and width w (cube units)
// from its tick point; answers how far the label reaches from the axis.
double label_placement(Qel3dMatrix* out, double s, double w, int flags);
// Grows box {min x, max x, min y, max y} by the rectangle of a label of
// height s and width w drawn through matrix.
void extend_label_box(const Qel3dMatrix* matrix, double s, double w, double box[4]);
// }====

// {==== [SECTION] drawing
// One tick at the origin of tick (device matrix x edge frame x position x
// plane x mirror y) and, unless tick_only, its label; a tick without label
// is 0.6 as long.
void draw_axis_label(Qel3dGraph* graph, const Qel3dMatrix* tick, const char* string, int flags,
                     double s, double w, bool tick_only);
// An axis title through matrix, turned so that it reads unmirrored.
void draw_axis_title(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string,
                     int flags, double s, double w);
// }====
