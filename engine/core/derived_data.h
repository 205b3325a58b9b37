// derived_data.h - the graph's own view of its data sets, and the data ranges.
//
// Rendering and contouring never read a data set directly: they read the
// derived record, in which regular and irregular grids alike have explicit
// x and y position arrays. The record shares the data set's value rows (and
// an irregular grid's positions), so the data set must outlive it; a regular
// grid's positions are the record's own. The ranges (axis bounds, derived Z
// range, contour value range, spacings and the visible window) live in the
// graph record and are worked out by compute_data_ranges at a full recompute.
//
// [SECTION] Derived data record
// [SECTION] Validation
// [SECTION] Ranges
// [SECTION] Position helpers
#pragma once

#include "engine/qel3d_data.h"

#include <cstddef>

struct Qel3dGraph;

// {==== [SECTION] Derived data record ====

struct Qel3dDerivedData {
    int          usable;   // 1 once built; each validation replaces it (1 usable, 0 not)
    int          empty;    // 1 when there is no cell (nx or ny <= 0) or, for point
                           // data, no series with a point
    int          kind;     // the data set's kind; 0 while nothing is built
    int          nx, ny;   // positions per axis; 0 for point data
    int          nseries;  // series; 0 for grids
    double       hole;     // the data set's hole value
    double*      x;        // nx positions, increasing; owned for a regular grid,
                           // the data set's own array for an irregular one
    double*      y;        // ny positions, likewise
    double**     values;   // shared: the data set's rows; NULL for point data
    Qel3dSeries* series;   // shared: the data set's series; point data only
};

// Builds `record` from `data` (a freed or zeroed record). Nothing is built
// for NULL data or an unknown kind; when memory runs out the record is left
// unbuilt (kind 0, usable 0).
void build_derived_data(const Qel3dData* data, Qel3dDerivedData* record);

// Frees what the record owns and leaves it unbuilt. NULL is ignored.
void free_derived_data(Qel3dDerivedData* record);

// }====

// {==== [SECTION] Validation ====

// The capacity the validation messages are written for (they are shorter).
constexpr size_t QEL3D_VALIDATE_MESSAGE_SIZE = 112;

// 1 when the data set can be drawn; else 0 with the reason written into
// `message` (at most message_size - 1 characters and a terminator). NULL
// data gives 0 and no message.
int validate_data(const Qel3dData* data, char* message, size_t message_size);

// 1 when zone data may be drawn over the surface data (same kind and grid;
// any zone data over point data); else 0 with the reason. Exact comparisons.
int same_grid(const Qel3dData* surface, const Qel3dData* zone, char* message,
              size_t message_size);

// }====

// {==== [SECTION] Ranges ====

// Validates both data sets and works out the graph's data ranges; clears the
// graph's computed flag. The recompute calls it when the change flags hold
// the graph area, the legend and the data together.
void compute_data_ranges(Qel3dGraph* graph);

// Steps of compute_data_ranges, exposed for the code that shares them.
void compute_visible_window(Qel3dGraph* graph);
void point_data_ranges(Qel3dGraph* graph);
void check_z_range(Qel3dGraph* graph);

// Makes *min < *max: a bound whose flag is 0 takes the data's bound (and
// the flag is set), and when that is not enough both are pushed apart from
// data_min by the first power of ten that changes it.
void fix_range(double* min, double* max, int* min_use_default, int* max_use_default,
               double data_min, double data_max);

// }====

// {==== [SECTION] Position helpers ====

// Index in 0 .. n - 1 of the interval of `value` in the increasing positions:
// an exact match gives its index, else the last position below the value
// (0 below the first, n - 1 beyond the last). 0 for n <= 1.
int lower_index(double value, const double* positions, int n);

// Smallest gap between neighbouring positions; for one position, that
// position itself, or 1 when it is too small for 1 + it to differ from 1.
double smallest_spacing(const double* positions, int n);

// }====
