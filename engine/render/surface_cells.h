// surface_cells.h - drawing one cell of a surface: culling, hole codes, the
// split of twisted cells, the cell renderers and the walls below holes.
//
// A cell (i, j) is the quadrilateral of the cached device points P0 = (i, j),
// P1 = (i, j+1), P2 = (i+1, j+1), P3 = (i+1, j); edge k joins Pk and Pk+1.
// The traversal (surface_traversal.h) visits cells far to near and passes
// each cell's region relative to the eye cell (1 the eye cell, 2..5 the eye
// row and column, 6..9 the quadrants); the region picks the order in which a
// twisted cell's four triangles are painted and the walls that face the eye.
// All drawing goes through the plot group of the device slots; points are
// device coordinates (pixels times the coordinate scale).
//
// [SECTION] geometry   [SECTION] renderers   [SECTION] cells and walls
// [SECTION] seams of the zones module
#pragma once

#include "core/graph.h"

// {==== [SECTION] geometry
// 1 when the closed segments P1P2 and P3P4 meet (touching ends and
// collinear overlaps count); exact for any int coordinates.
int   segments_intersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// The device point of the centre of cell (i, j): mean X, mean Y, mean of
// the four corner values.
POINT cell_centre_point(const Qel3dGraph* graph, int i, int j);
// The device point of grid point (i, j) dropped to the floor of the cube
// (ZMIN).
POINT project_floor_point(const Qel3dGraph* graph, int i, int j);
// Solid fill and default line of a colour for the surface drawing; a
// colour already set since the last forget_surface_colours is not set again.
// Inline: every cell part asks, and the colour is mostly the one set.
void  set_surface_fill(Qel3dGraph* graph, int color);   // sets it whatever was set
void  set_surface_line(Qel3dGraph* graph, int color);
inline void use_surface_fill(Qel3dGraph* graph, int color)
{
    const Qel3dGridSlots& s = graph->grid_slots;
    if (!s.colours_known || s.fill_color != color)
        set_surface_fill(graph, color);
}
inline void use_surface_line(Qel3dGraph* graph, int color)
{
    const Qel3dGridSlots& s = graph->grid_slots;
    if (!s.colours_known || s.line_color != color)
        set_surface_line(graph, color);
}
// Other drawing changed the device's fill or line: set both again next time.
void  forget_surface_colours(Qel3dGraph* graph);
// 1 when grid point (i, j) is a visible hole; points outside the visible
// window or the cache count as no hole.
int   grid_point_is_hole(const Qel3dGraph* graph, int i, int j);
// }====

// {==== [SECTION] renderers
// A renderer draws a whole cell (n = 4, points = P0..P3, P0) or one triangle
// of a split cell (n = 3, points = C, Pa, Pb, C, then a fifth point whose x
// is 1 when the mesh line Pa-Pb is to be drawn). i, j name the cell.
// The renderer for a draw mode (DRAW_MESH 1 + SHADED 2 + ZONES 4 +
// CONTOURS 8) and DRAW_HIDDEN_LINES; NULL for modes without mesh and
// shading (flat maps never draw cells).
Qel3dCellRenderer choose_cell_renderer(int draw_mode, int hidden_lines);

// Fills the polygon of n points in GRAPH_BACKGROUND_COLOR (BACKGROUND_COLOR
// when that is -1): hides what lies behind a mesh.
void fill_background(Qel3dGraph* graph, const POINT* points, int n);
// The mesh edges of a cell (n = 4) or the outer edge of a triangle (n = 3),
// in MESH_TOP_COLOR or, seen from below, MESH_BOTTOM_COLOR.
void draw_cell_mesh_edges(Qel3dGraph* graph, const POINT* points, int n, int i, int j);

// The named renderers, one per row of the draw-mode table.
extern const Qel3dCellRenderer render_mesh, render_mesh_wire, render_shaded, render_mesh_shaded,
    render_mesh_zoned, render_mesh_zoned_wire, render_shaded_zoned, render_mesh_shaded_zoned,
    render_mesh_contoured, render_mesh_contoured_wire, render_shaded_contoured,
    render_mesh_shaded_contoured, render_mesh_zoned_contoured, render_mesh_zoned_contoured_wire,
    render_shaded_zoned_contoured, render_mesh_shaded_zoned_contoured;
// }====

// {==== [SECTION] cells and walls
// Draws cell (i, j) seen from region 1..9 with the graph's chosen renderer
// (grid_slots.renderer), then the SOLID_SURFACE walls of a holed cell, and
// marks it drawn. A cell already drawn, without cache rows, or (while
// VIEW_NORMALIZED is 0) wholly outside the graph area is left alone.
void draw_surface_cell(Qel3dGraph* graph, int i, int j, int region);
// The SOLID_SURFACE wall from the surface down to the floor below the grid
// edge between the neighbouring points (i1, j1) and (i2, j2).
void draw_hole_wall(Qel3dGraph* graph, int i1, int j1, int i2, int j2);
// Edge bits of cell (i, j) whose neighbour across is not drawn (outside the
// visible window or holed): 0x10 edge 0, 0x20 edge 1, 0x40 edge 2, 0x80
// edge 3.
int  mark_missing_neighbours(const Qel3dGraph* graph, int i, int j);
// }====

// {==== [SECTION] seams of the zones module
// Cells are given relative to the visible window. The zones module draws
// the cell's zone polygons, contour segments and band-coloured mesh lines;
// the two int operations answer 0 when they drew nothing (a hole cell).
int  draw_cell_zones(Qel3dGraph* graph, int i, int j);
void draw_cell_contours(Qel3dGraph* graph, int i, int j);
int  draw_cell_zone_mesh(Qel3dGraph* graph, int i, int j);
// }====
