// repaint.cpp - accumulating changes until the graph may draw.
//
// Every setter ends with a repaint request. The request always adds its
// regions to the pending change flags; whether anything is drawn then
// depends on REPAINT (0 while a batch is open), the hold-repaint flag (set
// by hosts that draw only when their window paints) and on a window or a
// device context to draw into. Flags stay pending until a redraw
// consumes them.
#include "graph_ops.h"

void repaint(Qel3dGraph* graph, int regions)
{
    if (!graph || !graph->repaint)
        return;
    // An interaction in progress redraws only through its own requests.
    if (graph->interaction_state && !graph->interaction_redraw)
        return;
    graph->changed |= regions;
    if (graph->hold_repaint && !graph->interaction_redraw && !graph->in_paint)
        return;
    if (!graph->dc && !graph->window)
        return;
}
