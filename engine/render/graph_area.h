// graph_area.h - drawing the graph area, and the seams through which it
// calls the drawing and picking of other modules.
//
// draw_graph_area draws in a fixed order: background, images, border and
// clip; in 3D the axes, the plot cube's back, floor or ceiling projections
// seen from inside, grid lines, the data and then what lies in front; in a
// flat chart the frame fill, zones and contours, axes, grid lines, the
// frame outline, symbols and chart labels. The seams below are defined in
// draw_seams.cpp, which draws and finds nothing; each module that builds
// one replaces its definition there by its own file.
//
// [SECTION] graph area   [SECTION] seams
#pragma once

#include "core/graph.h"

// {==== [SECTION] graph area
// Draws the whole graph area on the graph's current device (declared
// with the other redraw steps in core/region_seams.h).
void draw_graph_area(Qel3dGraph* graph);
// Background colour, window and graph images, border, then the clip to
// the inner area.
void draw_graph_background(Qel3dGraph* graph);
// Contours (bits & 1) and zones (bits & 2) flattened onto the plane z of
// normalised space (-hz the floor, +hz the ceiling).
void draw_cube_projection(Qel3dGraph* graph, int bits, double z);
// }====

// {==== [SECTION] seams
// Surfaces (cells in eye order) or bars of grid data.
void draw_surface_or_bars(Qel3dGraph* graph);
// Scatter symbols: of point data in 3D; of point or grid data on a flat chart.
void draw_scatter_3d(Qel3dGraph* graph);
void draw_scatter_flat(Qel3dGraph* graph);
// Grid lines on the faces behind the data (3D) or the map plane (flat).
void draw_grid_lines(Qel3dGraph* graph);
// Zones and contour lines of a flat map, and zones over the projected cache.
void draw_zones_flat(Qel3dGraph* graph);
void draw_zones_projected(Qel3dGraph* graph);
void draw_contour_lines(Qel3dGraph* graph);
// Chart labels attached to data, drawn over a flat chart.
void draw_data_labels(Qel3dGraph* graph);
// The cell the eye looks down on, for the drawing order of grid data.
void compute_eye_cell(Qel3dGraph* graph);
// The per-cell label queues of a redraw, and their release.
void prepare_label_queues(Qel3dGraph* graph);
void free_label_queues(Qel3dGraph* graph);
// The connecting line and/or the box and text of a chart label attached to
// data, drawn when the depth order reaches it; nothing for a hidden label.
void draw_queued_label(Qel3dGraph* graph, Qel3dText* label, int draw_line, int draw_text);
// Casts a ray in normalised space from `from` through `through`; 1 with the
// hit point, the cell (or bar) and the ray parameter (1 at `through`) when
// it meets the surface or a bar, else 0.
int  pick_cell_by_ray(Qel3dGraph* graph, const Qel3dPoint* from, const Qel3dPoint* through,
                      Qel3dPoint* hit, int* row, int* column, double* t);
// The legend entry of a scatter chart's series at (x, y); 1 when one is hit,
// with row = the series.
struct Qel3dIndexResult;
int  pick_legend_series(Qel3dGraph* graph, int x, int y, Qel3dIndexResult* result);
// }====
