// contour.h - the engine's contour module: levels, styles and tracing.
//
// Pure pieces (tables, style lists, level arithmetic, the files) take their
// inputs explicitly; the graph-level operations read the graph's settings
// and keep their results in the graph's contour state. Everything returned
// as "new" belongs to the caller and is freed with the matching free_.
//
// [SECTION] Distribution tables and the levels file
// [SECTION] Contour levels
// [SECTION] Contour styles and the styles file
// [SECTION] Tracing
#pragma once

#include "engine/qel3d_contour.h"

#include <cstddef>
#include <cstdint>

struct Qel3dGraph;
struct Qel3dData;
struct Qel3dMatrix;

// {==== [SECTION] Distribution tables and the levels file

// 1 when the table is consistent (count > 0 with values, or count 0
// without) and every value is finite; 0 otherwise, and for NULL.
int distn_table_valid(const Qel3dDistnTable* table);

// New table with the same values; sorted and de-duplicated when sort is
// non-zero. NULL for NULL, for an inconsistent table, or when memory runs
// out.
Qel3dDistnTable* copy_distn_table(const Qel3dDistnTable* table, int sort);

// Sorts ascending and drops every value equal to its successor, shrinking
// the array. Tables of fewer than two values are left alone. NaNs, which
// valid tables never hold, sort last instead of breaking the sort.
void sort_distn_table(Qel3dDistnTable* table);

// Frees the values and the table; NULL is ignored.
void free_distn_table(Qel3dDistnTable* table);

// Reads a contour levels file (one value per line, "!" comments). The
// message on failure goes into message (capacity message_size) when given,
// else to the message printer. NULL on failure; nothing of the file is kept.
Qel3dDistnTable* read_distn_table(const char* file_name, char* message, size_t message_size);

// Writes a contour levels file. 1 written; 0 when the table is NULL or not
// valid (the file is not touched) or when a write fails (the old file
// stays). Messages as for read_distn_table.
int write_distn_table(const Qel3dDistnTable* table, const char* file_name, char* message,
                      size_t message_size);

// }====

// {==== [SECTION] Contour levels

// Most levels a linear distribution makes (the largest NUM_DISTN_LEVELS).
enum { QEL3D_MAX_LINEAR_LEVELS = 100 };

// Fills levels (room for n) with n levels spread over [zlo, zhi], each
// rounded to the digits that tell the levels apart. Returns the level
// count: 0 when n < 1, when zlo equals zhi, or when either end is unset
// (1e308), infinite or NaN; n is capped at QEL3D_MAX_LINEAR_LEVELS.
int linear_levels(double zlo, double zhi, int n, double* levels);

// Band of value among count ascending levels: the index of the first level
// not below it, or count when every level is below it.
int levels_band(const double* levels, int count, double value);

// Computes the graph's levels in use from DISTN_METHOD, DISTN_TABLE,
// NUM_DISTN_LEVELS and the contour value range.
void compute_levels(Qel3dGraph* graph);

// Band of value among the graph's levels in use.
int level_band(const Qel3dGraph* graph, double value);

// New table of the levels the graph uses: an unsorted copy of DISTN_TABLE
// with the table method (NULL without a table), else the levels in use
// (computed when missing), empty when there are none.
Qel3dDistnTable* get_distn_table(Qel3dGraph* graph);

// }====

// {==== [SECTION] Contour styles and the styles file

// The built-in ramp of QEL3D_DEFAULT_CONTOUR_STYLES styles, NULL-terminated;
// static, made on first use.
Qel3dContourStyle* const* builtin_contour_styles();

// New list with a copy of every style, NULL-terminated; its length goes to
// *count. NULL with *count 0 for a NULL list or when memory runs out.
Qel3dContourStyle** copy_contour_styles(Qel3dContourStyle* const* list, int* count);

// Frees every style and then the list; NULL is ignored.
void free_contour_styles(Qel3dContourStyle** list);

// Style for level or band k (0 .. level_count) of a list of style_count
// styles: 0 without levels, else ((S-1)*k/n in single precision) + 0.5,
// truncated.
int contour_style_index(int k, int level_count, int style_count);

// Replaces the graph's CONTOUR_STYLES by a copy of the built-in list.
void default_contour_styles(Qel3dGraph* graph);

// Copy of one style in a process-wide record that the next call
// overwrites. scaled: index is a level or band index (0 .. level count),
// else a position in the list. NULL without styles or for a bad index.
Qel3dContourStyle* get_cstyle(Qel3dGraph* graph, int index, int scaled);

// Replaces one style's fields (index rules as get_cstyle); requests a
// redraw of everything when a change is visible on a drawn graph.
void set_cstyle(Qel3dGraph* graph, int index, const Qel3dContourStyle* style, int scaled);

// Reads a contour styles file; the caller owns the list (free with
// free_contour_styles). NULL on failure or when the file holds no style;
// messages as for read_distn_table.
Qel3dContourStyle** read_contour_styles(const char* file_name, char* message,
                                        size_t message_size);

// Writes a contour styles file. 1 written; 0 for a NULL list or a style
// whose pattern has no name (the file is not touched) or when a write fails
// (the old file stays).
int write_contour_styles(Qel3dContourStyle* const* list, const char* file_name, char* message,
                         size_t message_size);

// }====

// {==== [SECTION] Tracing

// One grid as the tracer reads it: value (i, j) of the whole grid is
// values[i][j], at x[i], y[j].
struct Qel3dContourGrid {
    double* const* values;  // borrowed rows, one per x index
    const double*  x;       // borrowed; positions by x index, increasing
    const double*  y;       // borrowed; positions by y index, increasing
    double         hole;    // a value equal to this is missing
};

// What tracing and contour drawing read from a graph, set afresh before
// each pass. The window is NX x NY values from x index X0, y index Y0.
struct Qel3dContourContext {
    Qel3dContourGrid surface;   // the surface data: heights of the chart
    Qel3dContourGrid data;      // the contoured data (zone data, else surface)
    int              has_zone;  // data is the zone data: points take heights
    int              nx, ny;    // values in the window, per direction
    int              x0, y0;    // first indices of the window
};

// Traces the context's window at the given ascending levels into state,
// replacing its contour list and cell table. trace_lines 0 only builds the
// cell table with its hole flags (zones by cells need no lines). 1 on
// success; 0 when memory runs out or the grid is too large to index, with
// no contours and no cell table left.
int trace_grid(const Qel3dContourContext* context, const double* levels, int level_count,
               int trace_lines, Qel3dContourState* state);

// Point data set of the contour points of levels first, first+step, ...
// up to last, after clamping to the levels in use: one series per level in
// use, of which series m holds end 1 of every segment of the m-th selected
// level, in cell order. NULL when the clamped range selects nothing or
// memory runs out. A state without a cell table gives empty series.
Qel3dData* contour_point_data(const Qel3dContourState* state, int first, int last, int step,
                              double hole);

// Screen positions of every contour point: (x, y, z, 1) through the view
// matrix, divided by w, plus 0.5 and truncated. flat_z takes z as 0 (a flat
// view, or a projection onto the floor or ceiling). The graph's
// project_contours hands its current view matrix here.
void project_contour_points(Qel3dContourState* state, const Qel3dMatrix* matrix, int flat_z);

// Frees the contour list and the cell table of a state; counts become 0.
void free_traced_contours(Qel3dContourState* state);

// Frees everything a state holds: contours, cells and the levels in use.
void free_contour_results(Qel3dContourState* state);

// Fills context from the graph's derived data and visible window. 0 (and
// context untouched) when the graph has no usable surface data record or
// the window does not lie inside the data.
int set_contour_context(const Qel3dGraph* graph, Qel3dContourContext* context);

// Makes sure the contour results the graph's settings need exist, tracing
// when they are missing.
void prepare_contours(Qel3dGraph* graph);

// Discards the graph's contour list and cell table and traces them again.
void trace_contours(Qel3dGraph* graph);

// Frees the graph's contour list and cell table.
void free_contour_lists(Qel3dGraph* graph);

// Frees the graph's traced contours and its levels in use; called whenever
// a setting they derive from changes, and when the graph is destroyed.
void free_contour_state(Qel3dGraph* graph);

// }====
