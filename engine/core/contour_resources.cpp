// contour_resources.cpp - the graph's copies of contour styles and of the
// distribution table.
//
// Both are copied on set, so the caller keeps its own. A table is taken
// only when it is consistent (levels with data, or none without) and holds
// only finite values; anything else would make the level computation read
// garbage or compare NaNs.
#include "graph_ops.h"

#include "contour.h"
#include "lists.h"
#include "messages.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

void discard_contours(Qel3dGraph* graph)
{
    free_contour_lists(&graph->contour);
}

int set_contour_styles(Qel3dGraph* graph, Qel3dContourStyle* const* list)
{
    int n = 0;
    void** copy = copy_record_list((void* const*)list, sizeof(Qel3dContourStyle), &n);
    if (list && list[0] && !copy)
        return 0;
    free_pointer_list(graph->contour_styles);
    graph->contour_styles = (Qel3dContourStyle**)copy;
    graph->contour_style_count = n;
    return 1;
}

int set_distn_table(Qel3dGraph* graph, const Qel3dDistnTable* table)
{
    if (table) {
        bool consistent = (table->count > 0 && table->values) ||
                          (table->count == 0 && !table->values);
        for (int i = 0; consistent && i < table->count; i++)
            consistent = std::isfinite(table->values[i]);
        if (!consistent) {
            report_message(graph, "Corrupted distn table: Not changed");
            return 0;
        }
    }
    Qel3dDistnTable* copy = nullptr;
    if (table) {
        copy = (Qel3dDistnTable*)calloc(1, sizeof(Qel3dDistnTable));
        if (!copy)
            return 0;
        copy->count = table->count;
        if (table->count > 0) {
            copy->values = (double*)malloc(sizeof(double) * (size_t)table->count);
            if (!copy->values) {
                free(copy);
                return 0;
            }
            memcpy(copy->values, table->values, sizeof(double) * (size_t)table->count);
        }
    }
    if (graph->distn_table)
        free(graph->distn_table->values);
    free(graph->distn_table);
    graph->distn_table = copy;
    discard_contours(graph);
    return 1;
}

void free_contour_resources(Qel3dGraph* graph)
{
    free_pointer_list(graph->contour_styles);
    graph->contour_styles = nullptr;
    graph->contour_style_count = 0;
    if (graph->distn_table)
        free(graph->distn_table->values);
    free(graph->distn_table);
    graph->distn_table = nullptr;
    free_contour_results(&graph->contour);
}
