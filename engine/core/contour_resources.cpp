// contour_resources.cpp - the graph's copies of contour styles and of the
// distribution table.
//
// Both are copied on set, so the caller keeps its own. A table is taken
// only when it is consistent (levels with data, or none without) and holds
// only finite values, and is kept sorted without repeated levels; an empty
// or missing style list means the built-in ramp. A list holding a line
// pattern the dash table lacks is refused whole.
#include "graph_ops.h"

#include "contour.h"
#include "messages.h"
#include "resources.h"

int set_contour_styles(Qel3dGraph* graph, Qel3dContourStyle* const* list)
{
    if (!list || !list[0])
        list = builtin_contour_styles();
    // A pattern outside the dash table would be looked up past its end.
    for (int i = 0; list[i]; i++)
        if (!line_pattern_valid(list[i]->line_pattern))
            return 0;
    int n = 0;
    Qel3dContourStyle** copy = copy_contour_styles(list, &n);
    if (!copy)
        return 0;
    free_contour_styles(graph->contour_styles);
    graph->contour_styles = copy;
    graph->contour_style_count = n;
    return 1;
}

int set_distn_table(Qel3dGraph* graph, const Qel3dDistnTable* table)
{
    if (table && !distn_table_valid(table)) {
        report_message(graph, "Corrupted distn table: Not changed");
        return 0;
    }
    Qel3dDistnTable* copy = table ? copy_distn_table(table, 1) : nullptr;
    if (table && !copy)
        return 0;
    free_distn_table(graph->distn_table);
    graph->distn_table = copy;
    free_contour_state(graph);
    return 1;
}

void free_contour_resources(Qel3dGraph* graph)
{
    free_contour_styles(graph->contour_styles);
    graph->contour_styles = nullptr;
    graph->contour_style_count = 0;
    free_distn_table(graph->distn_table);
    graph->distn_table = nullptr;
    free_contour_state(graph);
}
