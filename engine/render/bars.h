// bars.h - bar charts: the box of one bar, its projected faces, which faces
// the eye sees, and how each draw mode paints a bar.
//
// A bar stands on grid point (i, j) (fixed format) or fills grid cell (i, j)
// (histogram format), from ZORIGIN to the value z[i][j]. Its box has the
// corners c0 = (Xmax, Ymin), c1 = (Xmin, Ymin), c2 = (Xmin, Ymax),
// c3 = (Xmax, Ymax); a projected face is those four corners at one height
// through D, plus c0 again (closed). Side face k joins corners (a, b):
// face 0 (1, 2) the low-X side, 1 (2, 3) high Y, 2 (3, 0) high X, 3 (0, 1)
// low Y; face 4 is the upper, face 5 the lower end. Bars are visited far to
// near by the grid traversal (surface_traversal.h), which passes the region
// that tells which side faces turn toward the eye; an end face is drawn only
// when it is seen from outside the box. All drawing goes through the plot
// group of the device slots.
//
// [SECTION] box and faces   [SECTION] painting
#pragma once

#include "core/graph.h"

// {==== [SECTION] box and faces
// Extent of one bar in data units, corners c0..c3 with z left to the user.
struct Qel3dBarBox {
    double     xmin, xmax;   // [data units], xmin <= xmax
    double     ymin, ymax;
    Qel3dPoint corner[4];    // c0..c3 as (x, y, z, 1)
};

// A projected face or ring: corners c0..c3 in device coordinates, then c0
// again.
struct Qel3dBarRing {
    POINT p[5];
};

// Corners (a, b) joined by side face k: a = kBarFaceCorners[k][0].
extern const int kBarFaceCorners[4][2];

// The box of bar (i, j): centred on the grid values with XBAR_SPACING and
// YBAR_SPACING percent of the bar step in fixed format (and for scatter
// charts), the grid interval in histogram format. 0 (box untouched) when
// the graph has no usable grid or (i, j) names no bar.
int  bar_box(const Qel3dGraph* graph, int i, int j, Qel3dBarBox* box);
// The box's corners at height z through the data-to-device transform.
Qel3dBarRing project_box_corners(const Qel3dGraph* graph, const Qel3dBarBox* box, double z);

// Face 0..5 of the box with upper face upper and lower face lower, in
// style 0 (outline in the current line), 1 (current fill), 3 (fill in the
// graph background colour) or 4 (as 3, then an outline in MESH_TOP_COLOR).
// The upper face is drawn only when seen from above the box, the lower one
// only when seen from below; a negative face draws nothing.
void draw_bar_face(Qel3dGraph* graph, const POINT* upper, const POINT* lower, int face,
                   int style);
// The edge of ring along side face k1, then along k2 (negative: none).
void draw_bar_face_edges(Qel3dGraph* graph, const POINT* ring, int k1, int k2);
// Faces 4, 5, k1 and k2 in this order, each in style.
void draw_bar_box(Qel3dGraph* graph, const POINT* upper, const POINT* lower, int k1, int k2,
                  int style);
// Fills the bar's visible faces in the entry's colour, or without an entry
// (or with an entry whose colour is -1) in SURFACE_TOP_COLOR for a bar
// that grows up, SURFACE_BOTTOM_COLOR for one that hangs down. The end face
// nearer ZORIGIN goes first.
void fill_bar_box(Qel3dGraph* graph, const POINT* upper, const POINT* lower, int k1, int k2,
                  int grows_up, const Qel3dXYColor* entry);
// }====

// {==== [SECTION] painting
// The XY_COLORS entry for bar (i, j): the last one in the list whose X and
// Y index are -1 or match. NULL when none matches.
const Qel3dXYColor* bar_color_entry(const Qel3dGraph* graph, int i, int j);
// Paints bar (i, j) in the graph's draw mode with side faces k1 and k2
// (negative: none) seen, from its projected value and base faces.
void draw_bar(Qel3dGraph* graph, int i, int j, int k1, int k2, const Qel3dBarBox* box,
              const Qel3dBarRing* value_face, const Qel3dBarRing* base_face);
// Per-cell function of bar charts: bar (i, j) seen from region 1..9, then
// marked drawn. A bar already drawn, whose value is a hole or not a number,
// or (while VIEW_NORMALIZED is 0) wholly outside the graph area is left
// alone and unmarked.
void draw_bar_cell(Qel3dGraph* graph, int i, int j, int region);
// }====
