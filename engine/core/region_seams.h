// region_seams.h - the steps of the redraw that other modules provide.
//
// The recompute and the redraw call these in their fixed places. Until a
// module provides its step, region_seams.cpp holds a stand-in that draws
// and computes nothing, so the order and the erasing around each step work
// already; a module that lands its step deletes the stand-in there.
#pragma once

#include "graph.h"

// Current rectangles of the header, footer, legend and graph area and the
// positions and sizes the layout computes.
void layout_regions(Qel3dGraph* graph);
// Measures the chart labels and, while ZMAX and ZMIN are chosen by
// default, widens the Z range to make room for them.
void measure_chart_labels(Qel3dGraph* graph);
// The graph area with everything in it (cube, contours, surfaces, bars,
// scatter points, axes, grid lines).
void draw_graph_area(Qel3dGraph* graph);
// The header or the footer.
void draw_title_block(Qel3dGraph* graph, Qel3dTitleBlock* title);
void draw_legend(Qel3dGraph* graph);
void draw_chart_labels(Qel3dGraph* graph);
// A border of type `type` and width `width` around rect, shaded from the
// background record (its shades are cached there) and the foreground.
void draw_border(Qel3dGraph* graph, const Qel3dRect& rect, int type, int width,
                 Qel3dColorRecord* background, int foreground);
// 1 when an action binding matches the mouse or key message.
int  action_binding_matches(Qel3dGraph* graph, UINT message, WPARAM wparam);
// Performs the user action a handled mouse or key message asks for.
void handle_input(Qel3dGraph* graph, UINT message, WPARAM wparam, LPARAM lparam);
