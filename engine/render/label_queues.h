// label_queues.h - the per-drawing geometry of chart labels attached to
// data, and the per-grid-point queues that release them while the surface
// is drawn from far to near.
//
// prepare_label_queues (declared in graph_area.h) places every visible
// label for the drawing in progress: its depth, anchor and foot pixels, box
// outline and the cells its box covers, and queues it at the grid point
// that must release it. The surface traversal then draws a label's line
// when it reaches the attach cell and its text once every covered cell is
// drawn. Invariant: a label's queue entries and covered marks describe the
// current view only; they are rebuilt before each drawing and freed with
// the other per-drawing structures.
#pragma once

#include "core/graph.h"

// Distance from (x, y, z) [data units] to the eye carried into data
// units; 1e308 when a coordinate is the surface data's hole value.
double eye_distance(const Qel3dGraph* graph, double x, double y, double z);
// Queues label at the grid point that releases it for covered cell (i, j),
// chosen by the cell's region around the eye cell, the plane and the
// attachment; 1 when (i, j) lies on an edge of the drawn window the
// traversal finishes with, else 0.
int  queue_label_in_cell(Qel3dGraph* graph, Qel3dText* label, const Qel3dEyeCell* bounds,
                         int i, int j, int plane, int method);
// One queued label at grid point (row, column): draws its line when this
// is its attach cell, and its text when allow_text is set or every covered
// cell has been reached. With sweep only cells marked as window edges act.
void process_label_in_cell(Qel3dGraph* graph, Qel3dText* label, int row, int column, int sweep,
                           int allow_text);
// Every label queued at (row, column); the point is done once all of them
// are complete. Nothing outside the queue table or for a done point.
void process_cell_labels(Qel3dGraph* graph, int row, int column, int sweep);
// Draws what the traversal left of the visible data labels (a label whose
// cells were never all reached still gets its line and text).
void finish_queued_labels(Qel3dGraph* graph);

// {==== finer interleaving
// Whether surface cell (i, j) (clamped into the visible cells) shows its
// underside to the eye, by the turn of its projected corners; 0 when the
// window has no cell along X or Y.
int  label_cell_seen_from_below(const Qel3dGraph* graph, int i, int j);
// The bounds narrowed, along the label's span axis, to the covered cells
// not reached yet, seen from a cell of region 6..9; the bounds unnarrowed
// when that part reaches across the eye's row or column. False when every
// covered cell has been reached (or the label covers none).
bool label_sub_bounds(const Qel3dText* label, const Qel3dEyeCell* bounds, int region,
                      Qel3dEyeCell* out);
// Once per drawing and label: draws, far to near with the drawing's
// traversal, the cells beyond cell (i, j) of region 6..9 that lie behind
// the label's uncovered span (with after clear, not those of i's or j's
// own row or column), so that its text need not wait for them.
void draw_cells_behind_label(Qel3dGraph* graph, Qel3dText* label, int region,
                             const Qel3dEyeCell* bounds, int i, int j, int after);
// }====
