// zones.h - zones, band-coloured mesh lines and contour lines drawn from the
// traced contours of a surface chart.
//
// Levels and bands take their look from the graph's contour styles, scaled
// onto the list (contour_style_index): a contour line of level k uses the
// style of k, a zone of band b (values above level b-1 and up to level b)
// the style of b. Cells are given relative to the visible window (0 <= i <
// NX-1, 0 <= j < NY-1); their corners are the cached projected points, their
// crossings the projected contour points. All drawing goes through the
// plot group of the device slots. A style whose fill colour is -1 is neither
// filled nor outlined.
//
// [SECTION] styles   [SECTION] cells   [SECTION] cell drawing
#pragma once

#include "core/contour.h"
#include "core/graph.h"

// {==== [SECTION] styles
// The style of level or band k (0 .. level count), borrowed from the
// graph's list; NULL without styles.
const Qel3dContourStyle* contour_style_of(const Qel3dGraph* graph, int k);
// 1 when the view's z scale is 0: a flat map, or a projection onto the
// floor or ceiling in progress.
int  view_is_flat(const Qel3dGraph* graph);
// Sets the device for the contour segments of a level: line colour, width
// (0 for a style width of 1 or less), solid or dashed. Dashes only on a
// flat view or a chart that is not a surface. 1 when the lines are to be
// drawn; 0 (device untouched) without styles, for width 0 or LpatNone.
int  set_contour_line_style(Qel3dGraph* graph, int level);
// setsolidfill with the fill colour of the band's style. 1 when a fill was
// set; 0 (nothing done) without styles or when the fill colour is -1.
int  set_zone_fill(Qel3dGraph* graph, int band);
// setlinecolor for a mesh line in a band: the band's fill colour on a
// device of more than 1 bit per pixel (nothing without styles), else
// GRAPH_FOREGROUND_COLOR or FOREGROUND_COLOR.
void set_zone_mesh_colour(Qel3dGraph* graph, int band);
// }====

// {==== [SECTION] cells
// What one drawing pass reads: the contour context of the graph, its cell
// table and the projected-point cache, checked once to agree.
struct Qel3dZoneGrid {
    Qel3dContourContext      context;  // window and the contoured values
    const Qel3dContourState* state;    // borrowed; the graph's levels and cells
    Qel3dCachedPoint* const* cache;    // borrowed; projected points by grid index
};
// 1 with grid filled when the graph has a cell table traced over its
// current window and a projected-point cache covering it; 0 otherwise
// (nothing can be drawn by cells).
int zone_grid(const Qel3dGraph* graph, Qel3dZoneGrid* grid);

// One cell ready to draw: corners 0 (i+1, j), 1 (i+1, j+1), 2 (i, j+1),
// 3 (i, j), counter-clockwise in the data plane.
struct Qel3dZoneCell {
    const Qel3dContourCell* cell;       // borrowed from the cell table
    POINT                   corner[4];  // projected corner points
    double                  value[4];   // contoured values at the corners
};
// 1 with out filled for cell (i, j) of the window; 0 outside the window.
int zone_cell(const Qel3dZoneGrid& grid, int i, int j, Qel3dZoneCell* out);
// }====

// {==== [SECTION] cell drawing (called by the surface cell renderers)
// Fills the zone polygons of cell (i, j): at once on a 3D view. 0 for a
// hole cell or a cell that cannot be drawn (nothing drawn), else 1.
int  draw_cell_zones(Qel3dGraph* graph, int i, int j);
// Every contour segment of cell (i, j), each in its level's style.
void draw_cell_contours(Qel3dGraph* graph, int i, int j);
// The cell's mesh lines split at the contour crossings, each piece in the
// mesh colour of its band. 0 for a hole cell (nothing drawn), else 1.
int  draw_cell_zone_mesh(Qel3dGraph* graph, int i, int j);
// }====
