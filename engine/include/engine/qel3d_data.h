// qel3d_data.h - chart data sets: regular grids, irregular grids, point series.
//
// A data set is one record whose first field is its kind; the kind says
// which member of the union is live. Arrays hang off the record by pointer:
// a regular or irregular grid always owns its array of row pointers and a
// point set always owns its series array; whether the rows, positions and
// points go with the record is the deep flag of Qel3dDataFree. A graph holds
// a data set by pointer and never owns or copies it.
//
// [SECTION] Kinds
// [SECTION] Records
// [SECTION] Creating, copying and freeing
// [SECTION] Data files
// [SECTION] Operations on grids
#pragma once

#include <cstddef>

// {==== [SECTION] Kinds ====

enum {
    QEL3D_DATA_GRID   = 1,  // values over evenly spaced x and y positions
    QEL3D_DATA_IRGRID = 2,  // values over explicit x and y positions
    QEL3D_POINT       = 3,  // series of (x, y, z) points
};

// }====

// {==== [SECTION] Records ====

// Value of row i, column j lies at (xorigin + i * xstep, yorigin + j * ystep).
struct Qel3dGridData {
    int      nx;       // x positions (rows), >= 0
    int      ny;       // y positions (columns), >= 0
    double   hole;     // a value equal to this is missing
    double   xstep;    // x distance between rows, > 0 to be drawable
    double   ystep;    // y distance between columns, > 0 to be drawable
    double   xorigin;  // x of row 0
    double   yorigin;  // y of column 0
    double** values;   // max(nx, 1) row pointers, always owned; each row of
                       // ny doubles is owned only by a deep free
};

// Value of row i, column j lies at (x[i], y[j]).
struct Qel3dIrGridData {
    int      nx;       // x positions (rows), >= 0
    int      ny;       // y positions (columns), >= 0
    double   hole;     // a value equal to this is missing
    double*  x;        // nx positions, strictly increasing to be drawable;
                       // owned only by a deep free
    double*  y;        // ny positions, likewise
    double** values;   // as for the regular grid
};

struct Qel3dTriple {
    double x, y, z;
};

struct Qel3dSeries {
    int          npoints;  // points in use, >= 0
    Qel3dTriple* points;   // npoints triples (NULL when 0); owned only by a
                           // deep free; resized by Qel3dDataSetSeriesSize
};

// A point counts as a hole when any of its coordinates equals the hole value.
struct Qel3dPointData {
    int          nseries;  // series, >= 0
    double       hole;     // a coordinate equal to this is missing
    Qel3dSeries* series;   // max(nseries, 1) records, always owned
};

struct Qel3dData {
    int kind;  // QEL3D_DATA_GRID, QEL3D_DATA_IRGRID or QEL3D_POINT
    union {
        Qel3dGridData   grid;    // kind QEL3D_DATA_GRID
        Qel3dIrGridData irgrid;  // kind QEL3D_DATA_IRGRID
        Qel3dPointData  point;   // kind QEL3D_POINT
    };
};

// }====

// {==== [SECTION] Creating, copying and freeing ====
//
// Every creator answers a new zero-filled record owned by the caller (free it
// with Qel3dDataFree, deep when `allocate` was set), or NULL when a size is
// negative, a byte count would overflow, or memory runs out; a failed creator
// leaves nothing allocated. A size of 0 still gets one slot in each array.

// Row-pointer array always; with `allocate`, nx rows of max(ny, 1) zeros.
Qel3dData* Qel3dDataCreateGrid(int nx, int ny, double hole, double xstep, double ystep,
                               double xorigin, double yorigin, int allocate);

// Row-pointer array always; with `allocate`, the positions and the rows.
Qel3dData* Qel3dDataCreateIrGrid(int nx, int ny, double hole, int allocate);

// Series array always; with `allocate`, `npoints` zeroed points per series.
Qel3dData* Qel3dDataCreatePoint(int nseries, int npoints, double hole, int allocate);

// Frees the series' points, then gives it n zeroed points (none for 0).
// 1 on success; 0 for a NULL series or n < 0 (series untouched), or when
// memory runs out (series left empty).
int Qel3dDataSetSeriesSize(Qel3dSeries* series, int n);

// Frees the record and the arrays it always owns; with `deep`, also rows,
// positions and points. Every graph that shows the set as SURFACE_DATA or
// ZONE_DATA lets it go first (the resource becomes empty and the graph
// redraws without it when it next draws), so no graph reads a freed set.
// NULL is ignored.
void Qel3dDataFree(Qel3dData* data, int deep);

// Deep copy owned by the caller; NULL for NULL, for an unrecognised kind
// (reported), for a record with missing arrays, or when memory runs out.
Qel3dData* Qel3dDataCopy(const Qel3dData* data);

// Replaces every grid value (for point data: every coordinate) equal to
// `old_value` by `new_value`; answers how many were replaced. The hole value
// is left alone. 0 for NULL, an unrecognised kind (reported) or missing arrays.
int Qel3dDataUpdateDataValue(Qel3dData* data, double old_value, double new_value);

// }====

// {==== [SECTION] Data files ====
//
// Text files introduced by GRID, IRGRID or POINT. On failure the message is
// copied into `message` (at most `message_size` - 1 characters and a
// terminator) when `message` is not NULL, else it goes to the engine's
// message printer; on success the buffer is not touched. Numbers are read
// and written in the "C" form whatever the process locale.

// New data set owned by the caller, or NULL with a message.
Qel3dData* Qel3dDataLoad(const char* filename, char* message, size_t message_size);

// 1 when the whole file was written, 0 with a message otherwise. The file is
// written beside the target under a temporary name and renamed over it only
// when complete, so a failed save leaves any old file as it was.
int Qel3dDataSave(const Qel3dData* data, const char* filename, char* message,
                  size_t message_size);

// }====

// {==== [SECTION] Operations on grids ====
//
// Grid data sets of either kind only: point data is refused with "Need grid
// or irregular grid data". Holes are missing values and stay missing.

// New data set of the same kind, size and positions holding the brightness
// in [0, 1] of the surface lit from `sweep` degrees around and `rise`
// degrees up; ambient and intensity are held to [0, 1]; scale 0 picks one
// from the mean slope. Cells whose differences touch a hole get -100, the
// result's hole value. NULL for NULL data, point data, a grid under 2 x 2,
// or when memory runs out. Owned by the caller (deep free).
Qel3dData* Qel3dDataShade(const Qel3dData* data, double sweep, double rise, double scale,
                          double ambient, double intensity);

// Replaces every value in place by the mean of its 3 x 3 neighbourhood,
// the centre weighted `weight` and each neighbour inversely to its
// distance (together 1 - weight). Nothing changes for a weight outside
// [0, 1), for grids whose steps or positions give zero distances, or when
// memory runs out.
void Qel3dDataSmooth(Qel3dData* data, double weight);

// New regular grid of nx x ny values resampled from the window between
// (xstart, ystart) and (xend, yend) (either corner order), linearly or, with
// method 2, along cubic splines; positions outside the data are holes.
// NULL for NULL data, nx or ny below 2, point data, a window of no extent,
// or when memory runs out. Owned by the caller (deep free).
Qel3dData* Qel3dDataWindow(const Qel3dData* data, double xstart, double ystart, double xend,
                           double yend, int nx, int ny, int method);

// }====
