// surface.cpp - grid data in the graph area.
//
// The graph area hands grid data (surfaces, bars, scatter over a grid) to
// draw_grid_data once the view, the cache and the axes are ready; the chart
// labels the traversal interleaves are finished right after it, so every
// visible label is drawn exactly once per drawing.
#include "graph_area.h"
#include "label_queues.h"
#include "surface_cells.h"
#include "surface_traversal.h"

void draw_surface_or_bars(Qel3dGraph* graph)
{
    draw_grid_data(graph);
    // Labels whose cells the traversal never completed still show.
    finish_queued_labels(graph);
}
