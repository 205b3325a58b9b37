// scatter.h - scatter points: one symbol per point, with its drop line.
//
// Point data is drawn series by series with data style i for series i, grid
// data with data style 0. In 3D the points go from the farthest to the
// nearest (the depth order of point_cache.h), interleaved with the chart
// labels attached to them, so that nearer symbols cover farther ones; a
// flat chart draws them in data order and without drop lines. Symbols are
// drawn at the device points of the projected-point cache, which must fit
// the surface data (point_cache_fits) before any of these runs; only a
// drop line's foot is projected per point.
#pragma once

#include "core/graph.h"

// The data style of series `index`: the graph's DATA_STYLES entry, or,
// past the end of the list (or for a negative index), the module's default
// style of that position (index modulo 8). NULL only when the graph has
// neither.
const Qel3dDataStyle* series_data_style(const Qel3dGraph* graph, int index);

// One point: its symbol and its drop line, in the order the eye sees them
// (the line over the symbol when the data is seen from below and the eye
// is over its X and Y range or beside one side only), then marks the entry
// drawn, also when nothing was drawn. (x, y) is the point's data position,
// for the drop line's foot.
void draw_point(Qel3dGraph* graph, const Qel3dDataStyle* style, Qel3dCachedPoint* entry,
                double x, double y);
// The drop line from the entry's device point down (or up) to ZORIGIN, or
// to ZMIN for a hole. Only in a 3D chart with DRAW_DROP_LINES, and only for
// a style whose line is visible (width above 0, pattern not none).
void draw_drop_line(Qel3dGraph* graph, const Qel3dDataStyle* style,
                    const Qel3dCachedPoint* entry, double x, double y);

// Point data in a flat chart: every point that is not drawn, a hole or out
// of range, series by series.
void draw_points_flat(Qel3dGraph* graph);
// Grid data in a flat chart: every grid point of the visible window that
// is not drawn or a hole, column by column.
void draw_grid_points_flat(Qel3dGraph* graph);
