// data_resources.cpp - how the graph follows its data sets.
//
// SURFACE_DATA and ZONE_DATA stay the caller's; the graph keeps only the
// pointers and the records it derives from them.
#include "graph_ops.h"

void data_set_changed(Qel3dGraph* graph, int id)
{
    (void)graph;
    (void)id;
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
