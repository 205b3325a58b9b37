// recompute.cpp - derived values that follow from the resources.
//
// The axis scale factors are normalised so that the largest of the scales
// drawn is 1; a flat chart has no Z extent to compare, so only X and Y
// take part there. The effective level count is the table's when levels
// come from the distribution table. The recompute brings the data ranges
// and the contours up to date for the change flags it is given, in the
// order each step needs the one before: the ranges feed the label room,
// both feed the levels, and the layout must be known before the view is
// fitted into the graph area.
#include "graph_ops.h"

#include "contour.h"
#include "region_seams.h"
#include "render/view.h"

void update_axis_scales(Qel3dGraph* graph)
{
    graph->effective_levels = (graph->distn_method == 1 && graph->distn_table)
                                  ? graph->distn_table->count
                                  : graph->num_distn_levels;
    double x = graph->xscale, y = graph->yscale, z = graph->zscale;
    if (graph->type == 1 || graph->draw_mesh || graph->draw_shaded) {
        double m = x > y ? x : y;
        m = m > z ? m : z;
        graph->xscale_norm = x / m;
        graph->yscale_norm = y / m;
        graph->zscale_norm = z / m;
    } else {
        double m = x > y ? x : y;
        graph->xscale_norm = x / m;
        graph->yscale_norm = y / m;
        graph->zscale_norm = 1.0;
    }
}

void recompute(Qel3dGraph* graph, int flags)
{
    if (!graph || !flags)
        return;
    constexpr int DATA_CHANGE = QEL3D_CHANGED_GRAPH | QEL3D_CHANGED_LEGEND | QEL3D_CHANGED_DATA;
    if ((flags & DATA_CHANGE) == DATA_CHANGE)
        compute_data_ranges(graph);
    const Qel3dDerivedData& surface = graph->surface_derived;
    bool point_data = surface.kind == QEL3D_POINT;
    bool drawn = graph->draw_mesh || graph->draw_shaded || graph->draw_contours ||
                 graph->draw_zones;
    graph->contours_needed = drawn && (graph->type == 2 || !point_data);
    if (flags & QEL3D_CHANGED_GRAPH)
        measure_chart_labels(graph);
    if (graph->surface_data && graph->contours_needed && !point_data) {
        compute_levels(graph);
        trace_contours(graph);
    }
    layout_regions(graph);
    if (graph->surface_data)
        setup_view(graph);
    graph->computed = 1;
}
