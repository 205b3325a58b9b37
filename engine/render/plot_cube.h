// plot_cube.h - the plot cube: back faces and edges behind the data, the
// edges in front, the flat chart's frame, and the rotation feedback cube.
//
// Which edges and faces lie behind the data is decided by the axes
// (compute_edge_flags); this module only reads the flags. The feedback
// cube is kept per graph, so two charts rotating in turn never paint over
// each other's feedback.
#pragma once

#include "core/graph.h"

// Back faces (filled with DATA_AREA_BACKGROUND_COLOR unless -1) and the
// edges behind the data.
void draw_plot_cube(Qel3dGraph* graph);
// Edges in front of the data whose axis is shown.
void draw_front_edges(Qel3dGraph* graph);
// fill 1 projects the frame and fills the data area; fill 0 outlines the
// frame projected by the last fill 1.
void draw_frame_2d(Qel3dGraph* graph, int fill);
// reset 1 forgets the feedback on screen (end of an interaction); reset 0
// paints the old feedback over in the background colour (unless
// painted_over says it is gone already) and draws the current one.
void draw_feedback_cube(Qel3dGraph* graph, int painted_over, int reset);
// The feedback cube of a chart with surface data.
void draw_feedback(Qel3dGraph* graph, int painted_over);
// The graph region's line colour: GRAPH_FOREGROUND_COLOR, else FOREGROUND_COLOR.
int  graph_foreground(const Qel3dGraph* graph);
// The graph region's background: GRAPH_BACKGROUND_COLOR, else BACKGROUND_COLOR.
Qel3dColorRecord* graph_background(Qel3dGraph* graph);
