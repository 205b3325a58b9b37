// surface_traversal.h - the far-to-near order in which grid data is drawn,
// and what a solid surface draws around its cells.
//
// There is no depth buffer: the cell under the eye splits the grid into the
// eye cell, its row and column, and four quadrants, and each quadrant is
// walked from its far corner toward the eye, so that nearer cells paint over
// farther ones. The order is index arithmetic alone; drawn marks in the
// projected-point cache keep a cell from being painted twice when a chart
// label pulls cells forward. What draws a visited cell (the renderer, the
// traversal, the per-cell and the visit function) is chosen once per redraw
// into the graph's grid_slots.
//
// [SECTION] eye cell and regions   [SECTION] traversal   [SECTION] driver
// [SECTION] walls, base and the fast mesh
#pragma once

#include "core/graph.h"

// {==== [SECTION] eye cell and regions
// The X index of the cell or bar holding x (data units; normalised units
// converted first when normalized is set), clamped into the visible window.
int  x_cell_index(const Qel3dGraph* graph, double x, int normalized);
int  y_cell_index(const Qel3dGraph* graph, double y, int normalized);
// The last cell index along X (Y): one less than the last grid index where
// cells lie between grid lines (surfaces, histogram bars), the last grid
// index where a cell stands on each grid point (fixed bars, scatter).
int  last_x_cell(const Qel3dGraph* graph);
int  last_y_cell(const Qel3dGraph* graph);
// The eye cell and quadrant bounds of the current view into graph->eye_cell.
// Needs usable grid data and the view; leaves the record alone otherwise.
void compute_eye_cell(Qel3dGraph* graph);
// Region 1..9 of cell (i, j) relative to the eye cell (see surface_cells.h).
int  classify_cell(const Qel3dEyeCell* bounds, int i, int j);
// }====

// {==== [SECTION] traversal
// Visit every (X, Y) of a rectangle of indices with the graph's visit
// function: X from x_start to x_end by x_step (+1 or -1; a start beyond the
// end visits nothing), Y likewise, X outer or Y outer.
void traverse_x_outer(Qel3dGraph* graph, int x_start, int x_end, int x_step, int y_start,
                      int y_end, int y_step, int region);
void traverse_y_outer(Qel3dGraph* graph, int x_start, int x_end, int x_step, int y_start,
                      int y_end, int y_step, int region);
// }====

// {==== [SECTION] driver
// Draws the graph's grid data (surface, bars or scatter over a grid) in eye
// order with the cache, the view and graph->eye_cell prepared. Point data
// and grids too small for the chart type draw nothing.
void draw_grid_data(Qel3dGraph* graph);
// Per-cell function of scatter charts over grid data: the grid point's
// symbol, unless it is a hole, out of range or outside the graph area.
void draw_scatter_cell(Qel3dGraph* graph, int i, int j, int region);
// }====

// {==== [SECTION] walls, base and the fast mesh
// The SOLID_SURFACE side wall along X index border (inner the next index
// inward) over Y indices j_start..j_end; runs of usable points between holes
// each make one wall.
void draw_x_border_wall(Qel3dGraph* graph, int border, int inner, int j_start, int j_end);
// The same along Y index border over X indices i_start..i_end.
void draw_y_border_wall(Qel3dGraph* graph, int border, int inner, int i_start, int i_end);
// The SOLID_SURFACE base plate under every cell without holes, for a surface
// seen from below.
void draw_solid_base(Qel3dGraph* graph, int i_start, int i_end, int j_start, int j_end);
// A wire-frame mesh of one colour as one polyline per run of mesh line,
// through the annotation group; draws the same segments as the cells would.
void draw_mesh_fast(Qel3dGraph* graph);
// Points per polyline of the fast mesh; a longer run continues in the next
// polyline from the last point drawn.
constexpr int QEL3D_FAST_MESH_POINTS = 500;
// }====

// {==== [SECTION] seams of other chart types
// Per-cell function of bar charts (the bars module).
void draw_bar_cell(Qel3dGraph* graph, int i, int j, int region);
// Draws the symbol of grid point (i, j) with the first data style (the
// scatter module).
void draw_grid_point_symbol(Qel3dGraph* graph, int i, int j);
// Visit function of a graph with chart labels: draws the cell with
// grid_slots.draw_cell, with the labels queued at it and the cells they
// must cover before and after it (the chart-label module).
void visit_cell_with_labels(Qel3dGraph* graph, int i, int j, int region);
// Flushes the label queues of the grid points on the outer border of a
// surface before its cells are drawn (the chart-label module).
void flush_outer_label_queues(Qel3dGraph* graph);
// }====
