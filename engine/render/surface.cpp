// surface.cpp - grid data in the graph area, and what its drawing calls in
// modules that are not built yet.
//
// The graph area hands grid data (surfaces, bars, scatter over a grid) to
// draw_grid_data once the view, the cache and the axes are ready. The seams
// below draw nothing; the module that builds one of them removes its
// definition from this file.
#include "graph_area.h"
#include "surface_cells.h"
#include "surface_traversal.h"

void draw_surface_or_bars(Qel3dGraph* graph)
{
    draw_grid_data(graph);
}

// {==== seams
void flush_outer_label_queues(Qel3dGraph*) {}

void visit_cell_with_labels(Qel3dGraph* graph, int i, int j, int region)
{
    graph->grid_slots.draw_cell(graph, i, j, region);
}
// }====
