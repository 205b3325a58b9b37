// contour_entry.cpp - the engine entry points through which a host reaches
// contour styles, distribution tables and level bands.
//
// Each one is a thin guard over the contour module: a missing graph gives
// NULL, 0 or nothing, and otherwise the module's own operation answers.
// Lists and tables handed out belong to the caller, who frees them with
// the matching Qel3dFree... entry point.
#include "contour.h"
#include "graph_ops.h"
#include "lists.h"

#include "engine/qel3d.h"

Qel3dContourStyle* Qel3dGetContourStyle(Qel3dGraph* graph, int index, int scaled)
{
    return graph ? get_cstyle(graph, index, scaled) : nullptr;
}

void Qel3dSetContourStyle(Qel3dGraph* graph, int index, const Qel3dContourStyle* style,
                          int scaled)
{
    if (graph)
        set_cstyle(graph, index, style, scaled);
}

Qel3dContourStyle** Qel3dResetContourStyles(Qel3dGraph* graph)
{
    if (!graph)
        return nullptr;
    // The built-in list replaces the old one only once its copy is made, so
    // running out of memory keeps the styles the chart had.
    default_contour_styles(graph);
    repaint(graph, QEL3D_CHANGED_ALL);
    return graph->contour_styles;
}

void Qel3dFreeContourStyles(Qel3dContourStyle** list)
{
    free_pointer_list(list);
}

Qel3dContourStyle** Qel3dReadContourStyles(const char* file_name, char* message,
                                           size_t message_size)
{
    return read_contour_styles(file_name, message, message_size);
}

int Qel3dWriteContourStyles(Qel3dContourStyle* const* list, const char* file_name,
                            char* message, size_t message_size)
{
    return write_contour_styles(list, file_name, message, message_size);
}

Qel3dDistnTable* Qel3dGetDistnTable(Qel3dGraph* graph)
{
    return graph ? get_distn_table(graph) : nullptr;
}

void Qel3dFreeDistnTable(Qel3dDistnTable* table)
{
    free_distn_table(table);
}

Qel3dDistnTable* Qel3dReadDistnTable(const char* file_name, char* message, size_t message_size)
{
    return read_distn_table(file_name, message, message_size);
}

int Qel3dWriteDistnTable(const Qel3dDistnTable* table, const char* file_name, char* message,
                         size_t message_size)
{
    return write_distn_table(table, file_name, message, message_size);
}

int Qel3dLevelIndex(Qel3dGraph* graph, double value)
{
    if (!graph)
        return 0;
    compute_levels(graph);
    return level_band(graph, value);
}
