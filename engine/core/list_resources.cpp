// list_resources.cpp - one item of the legend strings and the data labels.
//
// The string lists are NULL-terminated arrays of owned strings with their
// count in the graph record. Writing past the end grows the list with empty
// strings, so the index of every later item keeps its meaning; a growth
// that cannot get its memory leaves the list untouched.
#include "graph_ops.h"
#include "list_resources.h"

#include "engine/qel3d_util.h"

#include <climits>
#include <cstdlib>

void set_string_list_item(char*** list, int* count, int index, const char* text)
{
    int n = *count;
    if (n < 0 || (n > 0 && !*list) || index < 0 || !text)
        return;
    char* copy = str_dup(text);
    if (!copy)
        return;
    if (index < n) {
        free((*list)[index]);
        (*list)[index] = copy;
        return;
    }
    // index + 2 entries: the new item and the terminator.
    if (index > INT_MAX - 2) {
        free(copy);
        return;
    }
    char** grown = (char**)realloc(*list, sizeof(char*) * ((size_t)index + 2));
    if (!grown) {
        free(copy);
        return;
    }
    *list = grown;
    for (int i = n; i < index; i++) {
        grown[i] = str_dup("");
        if (!grown[i]) {
            // Undo the fillers so that the list ends where it did.
            for (int k = n; k < i; k++)
                free(grown[k]);
            grown[n] = nullptr;
            free(copy);
            return;
        }
    }
    grown[index] = copy;
    grown[index + 1] = nullptr;
    *count = index + 1;
}

namespace {

const char* string_list_item(char* const* list, int count, int index)
{
    if (!list || index < 0 || index >= count)
        return nullptr;
    return list[index];
}

// The data-label list of an axis (0 x, 1 y); false for another axis.
bool data_label_list(Qel3dGraph* graph, int axis, char*** *list, int** count)
{
    switch (axis) {
    case 0:
        *list = &graph->xdata_labels;
        *count = &graph->xdata_label_count;
        return true;
    case 1:
        *list = &graph->ydata_labels;
        *count = &graph->ydata_label_count;
        return true;
    default:
        return false;
    }
}

}  // namespace

const char* Qel3dGetLegendString(Qel3dGraph* graph, int index)
{
    if (!graph)
        return nullptr;
    return string_list_item(graph->legend_strings, graph->legend_string_count, index);
}

void Qel3dSetLegendString(Qel3dGraph* graph, int index, const char* text)
{
    if (!graph)
        return;
    set_string_list_item(&graph->legend_strings, &graph->legend_string_count, index, text);
    repaint(graph, QEL3D_CHANGED_LEGEND);
}

const char* Qel3dGetDataLabel(Qel3dGraph* graph, int axis, int index)
{
    char*** list;
    int* count;
    if (!graph || !data_label_list(graph, axis, &list, &count))
        return nullptr;
    return string_list_item(*list, *count, index);
}

void Qel3dSetDataLabel(Qel3dGraph* graph, int axis, int index, const char* text)
{
    char*** list;
    int* count;
    if (!graph || !data_label_list(graph, axis, &list, &count))
        return;
    set_string_list_item(list, count, index, text);
    if (graph->drawn_once)
        repaint(graph, QEL3D_CHANGED_GRAPH);
}
