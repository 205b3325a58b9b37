// surface.cpp - what the surface drawing calls in modules that are not built
// yet: zone and contour pieces of a cell, bar cells and grid symbols.
//
// Each definition draws nothing and reports nothing drawn, so a zoned
// surface falls back to its plain fill and mesh. The module that builds
// one of them removes its definition from this file.
#include "surface_cells.h"
#include "surface_traversal.h"

int  draw_cell_zones(Qel3dGraph*, int, int) { return 0; }
void draw_cell_contours(Qel3dGraph*, int, int) {}
int  draw_cell_zone_mesh(Qel3dGraph*, int, int) { return 0; }
void draw_bar_cell(Qel3dGraph*, int, int, int) {}
void draw_grid_point_symbol(Qel3dGraph*, int, int) {}
