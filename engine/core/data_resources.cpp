// data_resources.cpp - how the graph follows its data sets.
//
// SURFACE_DATA and ZONE_DATA stay the caller's; the graph keeps only the
// pointers and the records it derives from them.
#include "graph_ops.h"

void data_set_changed(Qel3dGraph* graph, int id)
{
    if (id == 0 || id == SURFACE_DATA) {
        free_derived_data(&graph->surface_derived);
        if (id)
            build_derived_data(graph->surface_data, &graph->surface_derived);
    }
    if (id == 0 || id == ZONE_DATA) {
        free_derived_data(&graph->zone_derived);
        if (id)
            build_derived_data(graph->zone_data, &graph->zone_derived);
    }
}

int clamp_mesh_filter(const Qel3dGraph* graph, int axis, int filter)
{
    (void)graph;
    (void)axis;
    return filter;
}

void extend_data_styles(Qel3dGraph* graph)
{
    (void)graph;
}
