// picking.h - which region and which data a pixel shows, and where data
// lands on the screen.
//
// The queries read the surface data record, the visible window and the
// projected-point cache (building it when missing). Pixels are window
// pixels; a query outside the graph area or without surface data answers
// the region with the "no value" markers (1e308 coordinates, row and
// column -1, pixel (-1, -1)).
#pragma once

#include "core/graph.h"
#include "engine/qel3d.h"

#include <cstdint>

// The legend, graph area, footer and header rectangles are tried in this
// order; the first that holds (x, y) answers.
int    pixel_region(const Qel3dGraph* graph, int x, int y);
int    pixel_to_data(Qel3dGraph* graph, int x, int y, Qel3dCoordResult* result);
int    pixel_to_index(Qel3dGraph* graph, int x, int y, Qel3dIndexResult* result);
void   data_to_pixel(Qel3dGraph* graph, double x, double y, double z, Qel3dCoordResult* result);
void   index_to_pixel(Qel3dGraph* graph, int row, int column, Qel3dIndexResult* result);

// Bilinear z at (x, y) in cell (i, j) of the surface grid. A cell at the
// last row or column (one-row or one-column grids) interpolates along the
// other axis only; equal positions give the corner value.
double interpolate_cell_z(const Qel3dGraph* graph, int i, int j, double x, double y);
// 1 when a corner of cell (i, j) that exists is a hole.
int    cell_has_hole(const Qel3dGraph* graph, int i, int j);

// The cached point nearest (x, y) inside the inner graph area, skipping
// holes and points out of range; ties go to the later point in scan order
// (nearer the eye for point data). 1 when one was found.
int    nearest_projected_point(Qel3dGraph* graph, int x, int y, int* row, int* column,
                               int64_t* d2);
// The nearest grid point of a 3D surface that the eye sees, by ray casts
// towards candidates; rejected candidates stay marked until the next
// cache rebuild. 1 when one was found.
int    nearest_visible_grid_point(Qel3dGraph* graph, int x, int y, int* row, int* column,
                                  int64_t* d2);
