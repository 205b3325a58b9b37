// axes.h - what the view set-up and the plot cube need of the axes: the
// layouts that give the projected box and the data box, the cube's edge
// and face flags, and the axis drawings.
//
// The layouts choose each axis's step, ends and label format, and widen
// the projected box by every label and title (labels that overhang the
// cube's ends grow the data box instead). The drawings then put the ticks,
// labels and titles where the layout measured them.
#pragma once

#include "core/graph.h"

// Unit-cube corners and the corner pairs of the twelve edges (X edges 0-3,
// Y 4-7, Z 8-11) and the four corners of each face (x-, x+, y-, y+,
// floor, ceiling), shared by the cube, the axes and the grid lines.
extern const signed char qel3d_cube_corners[8][3];
extern const unsigned char qel3d_cube_edges[12][2];
extern const unsigned char qel3d_cube_faces[6][4];

// What text drawn through a matrix changes on the graph's context, to be
// put back; active is false without a context or for a metafile, whose
// recorded mapping is left alone. Shared by the axes and the chart labels.
struct DcState {
    HDC     dc = nullptr;
    bool    active = false;
    HGDIOBJ font = nullptr;
    int     map_mode = 0;
    POINT   view_org{}, window_org{};
    SIZE    view_ext{}, window_ext{};
};
// Takes the context over for text (MM_TEXT, zero origins); out (when given)
// becomes the device matrix: base, behind the viewport mapping the context
// had. restore_dc puts back what prepare_dc changed.
DcState prepare_dc(Qel3dGraph* graph, const Qel3dMatrix* base, Qel3dMatrix* out);
void    restore_dc(Qel3dGraph* graph, const DcState& state);

// The x, y and z ranges of the data to be shown: lo[axis], hi[axis].
void axis_data_ranges(const Qel3dGraph* graph, double lo[3], double hi[3]);
// Projects the cube corners for the current rotation and perspective and
// sets the edge and face flags; the flags keep their values when the eye
// lies inside the cube.
void compute_edge_flags(Qel3dGraph* graph);
// 3D layout: box = (left, bottom, width, height) in view space with y up,
// data = (xmin, ymin, zmin, xrange, yrange, zrange).
void layout_axes_3d(Qel3dGraph* graph, double box[4], double data[6]);
// Grows the X and Y ranges of data (the 3D layout's data box) so that
// chart labels attached to data near the ends keep their text inside the
// cube: a label in the YZ plane widens Y, any other X, by its half size.
void fit_chart_labels(Qel3dGraph* graph, double data[6]);
// Flat layout: box in cube units with y up, data as above (z range 0).
void layout_axes_flat(Qel3dGraph* graph, double box[4], double data[6]);
// Ticks, labels and titles in the graph region's colour. The 3D drawing
// goes through the chart matrix, the flat one through the viewport; both
// set each annotated axis's first annotated value for the grid lines.
void draw_axes_3d(Qel3dGraph* graph);
void draw_axes_flat(Qel3dGraph* graph);
// Longest label of each axis in characters (10 for the values method),
// counting only labels inside the axis ends; decides the writing direction.
void axis_label_lengths(Qel3dGraph* graph, int lengths[3]);
