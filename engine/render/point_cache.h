// point_cache.h - every visible data point projected once per redraw, the
// mesh-line flags, the depth order of point data and the eye code.
//
// The cache is rebuilt by prepare_redraw at the start of every graph-area
// drawing, and by a query that finds it missing; the renderers and the
// picking read it. Rows are X indices of grid data (only the visible
// window is filled, the rest stays zero) or the series of point data.
#pragma once

#include "core/graph.h"

// 1 when the surface data record is usable and not empty.
int  has_surface_data(const Qel3dGraph* graph);
// The visible window clamped to the surface data's grid: rows i0..i1 and
// columns j0..j1. 0 for point data, or when no cell index is visible.
int  visible_window(const Qel3dGraph* graph, int* i0, int* i1, int* j0, int* j1);

// First step of a graph-area drawing: frees the last redraw's structures,
// then makes the eye code, the eye cell, the label queues, the cache and
// the projected contours this one needs.
void prepare_redraw(Qel3dGraph* graph);
// Frees the cache, the mesh flags, the depth order and the label queues.
void free_point_structures(Qel3dGraph* graph);
// Allocates and fills the cache (and the mesh flags of a meshed surface).
// 1 when a cache exists afterwards; 0 without surface data or memory, with
// nothing left allocated.
int  build_point_cache(Qel3dGraph* graph);
// 1 when the cache holds a row and an entry for every point of the
// surface data as it is now (a data set replaced or resized since the
// cache was built makes it stale).
int  point_cache_fits(const Qel3dGraph* graph);
// Projects every cached point through D again (after D changed).
void project_points(Qel3dGraph* graph);
// The device point of (x, y, z), or of (x, y, hole_z) when hole is set.
void project_point(const Qel3dGraph* graph, double x, double y, double z, double hole_z, int hole,
                   Qel3dCachedPoint* entry);
// The screen positions of the traced contour points through D.
void project_contours(Qel3dGraph* graph);
// Sides of the cube the eye sees: 1 x >= xmax, 2 x <= xmin, 4 y >= ymax,
// 8 y <= ymin (normalised axis ends), plus 16 when the XY plane is seen
// from above, 32 from below.
int  eye_code(const Qel3dGraph* graph);
// Every point of point data, far from the eye to near; 1 when the list
// exists afterwards.
int  sort_points_by_depth(Qel3dGraph* graph);
// Mesh-line step along one axis for `visible` indices spread over `span`
// device units: the filter when it is above 0, else a step that keeps
// lines about 10 units apart, in 1..visible.
int  mesh_step(int filter, double span, int visible);
