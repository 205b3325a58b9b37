// data_resources.cpp - how the graph follows its data sets.
//
// SURFACE_DATA and ZONE_DATA stay the caller's; the graph keeps only the
// pointers and the records it derives from them. The data decides how
// many data styles the chart needs (one per series of point data, else
// one) and how far the mesh filters can reach.
#include "graph_ops.h"
#include "list_resources.h"

#include <cstdlib>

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
    const Qel3dDerivedData& surface = graph->surface_derived;
    if (!graph->surface_data || surface.kind == QEL3D_POINT || surface.kind == 0)
        return filter;
    int lines = axis == 0 ? surface.nx : surface.ny;
    return filter > lines ? lines : filter;
}

void extend_data_styles(Qel3dGraph* graph)
{
    const Qel3dDerivedData& surface = graph->surface_derived;
    Qel3dDataStyles* ds = &graph->data_styles;
    if (!surface.usable || !ds->defaults)
        return;
    int needed = data_styles_needed(&surface);
    if (ds->count >= needed)
        return;
    Qel3dDataStyle** grown =
        (Qel3dDataStyle**)realloc(ds->list, sizeof(Qel3dDataStyle*) * ((size_t)needed + 1));
    if (!grown)
        return;
    ds->list = grown;
    // Each added style is the default of its position; on running out of
    // memory the list keeps the styles made so far.
    while (ds->count < needed) {
        Qel3dDataStyle* style = (Qel3dDataStyle*)malloc(sizeof(Qel3dDataStyle));
        if (!style)
            break;
        *style = ds->defaults[ds->count % 8];
        ds->list[ds->count++] = style;
    }
    ds->list[ds->count] = nullptr;
}
