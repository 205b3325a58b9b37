// qel3d_contour.h - contour levels, contour styles and traced contours.
//
// A graph draws contour lines and zones at ascending level values: computed
// linearly over the contour value range or taken from a distribution table.
// Levels and bands map onto a list of contour styles by scaling, so any
// number of styles serves any number of levels. Tracing turns the contour
// data into a contour list (chains of points, one level each) and a cell
// table (per grid cell the segments crossing it, sorted counter-clockwise
// along the cell's boundary); both are owned by the graph's contour state.
//
// [SECTION] Distribution table
// [SECTION] Contour styles
// [SECTION] Traced contours
// [SECTION] Contour state of a graph
// [SECTION] Entry points
#pragma once

#include <cstdint>

struct Qel3dGraph;
struct Qel3dData;

// {==== [SECTION] Distribution table

// A caller-supplied list of levels. Consistent when count > 0 and values is
// present, or count == 0 and values is NULL. Tables kept in a graph are
// sorted ascending with no two equal values and hold only finite values.
struct Qel3dDistnTable {
    int     count;   // number of values
    double* values;  // owned; count entries, NULL when count is 0
};

// }====

// {==== [SECTION] Contour styles

// Line patterns a contour style can carry (the values of the line-pattern
// names).
enum {
    QEL3D_LPAT_NONE      = 1,  // line not drawn
    QEL3D_LPAT_SOLID     = 2,
    QEL3D_LPAT_LONGDASH  = 3,
    QEL3D_LPAT_DOTTED    = 4,
    QEL3D_LPAT_SHORTDASH = 5,
    QEL3D_LPAT_LSLDASH   = 6,
    QEL3D_LPAT_DASHDOT   = 7,
};

// Number of styles in the built-in blue-to-red ramp.
#define QEL3D_DEFAULT_CONTOUR_STYLES 100

// Fill colours (0x00BBGGRR) of the built-in styles: blue, cyan (30),
// green (41), yellow (71), red (99), one component moving at a time.
extern const int qel3d_contour_ramp[QEL3D_DEFAULT_CONTOUR_STYLES];

// How one band's zone and one level's line look. A style list is an owned,
// NULL-terminated array of pointers to owned styles.
struct Qel3dContourStyle {
    int fill_color;    // zone fill 0x00BBGGRR; -1 none (no fill, no outline)
    int line_color;    // contour line 0x00BBGGRR; -1 not set
    int line_width;    // [device units]; 0 means the line is not drawn
    int line_pattern;  // QEL3D_LPAT_NONE .. QEL3D_LPAT_DASHDOT
};

// }====

// {==== [SECTION] Traced contours

// One point of a contour, in data coordinates. z is the level value, or with
// zone data the surface height at (x, y), so contours lie on the surface.
struct Qel3dContourPoint {
    Qel3dContourPoint* next;  // next along the contour; NULL ends the chain
    double x, y, z;           // data coordinates
    int    screen_x;          // [device pixels]; written by projection
    int    screen_y;          // [device pixels]; written by projection
};

// One traced contour: an open or closed chain of points at one level. A
// closed contour's last point lies on the edge its first point lies on.
struct Qel3dContour {
    Qel3dContourPoint* first;  // chain in tracing order; the points live in
                               // the contour state's point blocks
    int                level;  // level index, 0 .. level count - 1
};

// The piece of a contour inside one cell. Cell sides: 0 at x(i+1), 1 at
// y(j+1), 2 at x(i), 3 at y(j); corners 0 (i+1,j), 1 (i+1,j+1), 2 (i,j+1),
// 3 (i,j), counter-clockwise. A segment cutting off corner c has end 1 on
// side (c+3)%4 and end 2 on side c; one joining opposite sides has end 1 at
// the smaller coordinate along those sides.
struct Qel3dCellSegment {
    int                level;  // level index
    uint8_t            side1;  // side of end 1, 0..3
    uint8_t            side2;  // side of end 2, 0..3
    Qel3dContourPoint* end1;   // borrowed from the contour list
    Qel3dContourPoint* end2;   // borrowed from the contour list
};

// Lists 0..3 of a cell hold the segments cutting off corner 0..3; list 4 the
// segments joining opposite sides. Counts are ints so that no table of many
// levels wraps them.
enum { QEL3D_CELL_LISTS = 5 };

// One grid cell of the traced window; all zero when created.
struct Qel3dContourCell {
    uint8_t            hole;         // a corner of the cell holds the hole value
    uint8_t            entry_side;   // side where the passing trace entered
    int                segment_count;                  // in all five lists
    int                list_count[QEL3D_CELL_LISTS];    // entries in use
    int                trace_level;  // level of the trace passing through
    Qel3dContourPoint* entry_point;  // borrowed; where that trace entered
    Qel3dCellSegment*  lists[QEL3D_CELL_LISTS];         // owned arrays
};

// }====

// {==== [SECTION] Contour state of a graph

// Storage of contour points, filled block by block; private to tracing.
struct Qel3dPointBlock;

// The contour results a graph owns; the graph record embeds one (zeroed).
// Everything here is derived: freeing it only costs a recompute.
struct Qel3dContourState {
    double*           levels;          // owned; ascending; NULL until computed
    int               level_count;     // levels in use
    Qel3dContour*     contours;        // owned; NULL until traced
    int               contour_count;   // entries in use, tracing order
    int               contour_capacity;  // entries allocated
    Qel3dPointBlock*  point_blocks;    // owned; every contour point
    Qel3dContourCell* cells;           // owned; (NX-1)*(NY-1), cell number
                                       // i*(NY-1)+j; NULL until traced
    int               cell_count;      // entries of cells
    int               grid_nx;         // x values of the traced window
    int               grid_ny;         // y values of the traced window
};

// }====

// {==== [SECTION] Entry points

// The contour points of the graph's levels first, first + step, ... up to
// last, as a point data set owned by the caller (free it deep): one series
// per level in use, series m holding the points of the m-th selected level
// in cell order. first is raised to 0, last lowered to the last level, step
// raised to 1. NULL for a NULL graph, a chart that is not a surface, one
// that draws neither contours nor zones, a range that selects no level, or
// when memory runs out.
Qel3dData* Qel3dDataContours(Qel3dGraph* graph, int first, int last, int step);

// }====
