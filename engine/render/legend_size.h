// legend_size.h - what the legend shows and how much room it takes, for
// the layout.
//
// The legend's kind (nothing, stepped zones or scatter series, mesh-only
// zones, contour lines, a continuous band horizontal or vertical) is
// chosen anew at every measurement from the chart's drawing switches. The
// size is a grid of equal entries fitted to the window's width (legend at
// the top or bottom) or height (at the east or west side).
#pragma once

#include "core/graph.h"

// Legend kinds.
enum {
    QEL3D_LEGEND_NONE       = 0,
    QEL3D_LEGEND_STEPPED    = 1,   // zone ranges, or the series of a scatter chart
    QEL3D_LEGEND_MESH_ZONES = 2,   // zones of a mesh-only surface, with line samples
    QEL3D_LEGEND_CONTOURS   = 3,   // one entry per contour level
    QEL3D_LEGEND_BAND_H     = 4,   // continuous zones, horizontal
    QEL3D_LEGEND_BAND_V     = 5,   // continuous zones, vertical
};

// The kind the legend has for the current resources and data.
int  legend_kind(const Qel3dGraph* graph);
// Line height (the legend font's height), width and height of the legend
// [pixels]; all 0 when no legend is drawn. Makes the legend font current.
// Any output pointer may be NULL. Defined in legend.cpp with the labels.
void measure_legend(Qel3dGraph* graph, int* line_height, int* width, int* height);
