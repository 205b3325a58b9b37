// ray_pick.h - the first surface cell or bar a ray through the view meets.
//
// Everything here is in normalised space (x' = sx x + ox, and so on, the
// data-to-normalised transform N). A ray is an origin O and a direction
// D; distances along it are multiples t of D, and a search keeps the
// nearest t found so far in *nearest, which only ever decreases. The walk
// itself, pick_cell_by_ray, is declared with the other graph-area seams in
// graph_area.h.
#pragma once

#include "core/graph.h"

// 1 when the ray (O, D) meets triangle p0 p1 p2 at a t nearer than
// *nearest (then *nearest = t), else 0. *hit receives the point where the
// ray meets the triangle's plane in front of the origin, even when the
// point then lies outside the triangle or too far. Edges count as inside
// (to 1e-12 in barycentric terms); a ray parallel to the plane never hits.
int    ray_hits_triangle(const Qel3dPoint* o, const Qel3dPoint* d, const Qel3dPoint* p0,
                         const Qel3dPoint* p1, const Qel3dPoint* p2, Qel3dPoint* hit,
                         double* nearest);
// Grid point (i, j) of the surface data in normalised space, into *out;
// returns its z. The indices must name a grid point.
double grid_point_normalized(const Qel3dGraph* graph, int i, int j, Qel3dPoint* out);
// The twelve triangles of bar (i, j), from ZORIGIN to its value; 1 when
// one of them was nearer than *nearest. 0 for an index that names no bar.
int    ray_hits_bar(const Qel3dGraph* graph, const Qel3dPoint* o, const Qel3dPoint* d, int i,
                    int j, Qel3dPoint* hit, double* nearest);
// The four triangles of surface cell (i, j) fanned around its centre and,
// with SOLID_SURFACE, its floor and four walls down to the cube's floor;
// 1 when one was nearer than *nearest. 0 for an index that names no cell.
int    ray_hits_cell(const Qel3dGraph* graph, const Qel3dPoint* o, const Qel3dPoint* d, int i,
                     int j, Qel3dPoint* hit, double* nearest);
// Bar (i, j) of a bar chart or cell (i, j) of a surface chart, skipped
// when it holds a hole; on a hit *hit = O + (*nearest) D and the result
// is 1. Other chart types hit nothing.
int    ray_hits_grid_cell(const Qel3dGraph* graph, const Qel3dPoint* o, const Qel3dPoint* d,
                          int i, int j, Qel3dPoint* hit, double* nearest);
