// xy_colors.cpp - colours of single cells, rows and columns of a bar chart.
//
// XY_COLORS is searched from its last entry back, so a later entry wins
// over an earlier one that also covers the cell; -1 as row or column
// covers every row or column. Each (x, y) appears at most once: setting it
// again moves its entry to the end, which is what makes it the latest.
#include "graph_ops.h"
#include "list_resources.h"
#include "lists.h"
#include "messages.h"

#include <cstdlib>
#include <cstring>

namespace {

// -1 or a real index.
bool index_ok(const Qel3dGraph* graph, int x, int y, const char* caller)
{
    if ((x < 0 && x != -1) || (y < 0 && y != -1)) {
        report_message(graph, "%s: Negative x or y index not equal to -1\n", caller);
        return false;
    }
    return true;
}

}  // namespace

void free_xy_colors(Qel3dXYColor** list)
{
    free_pointer_list(list);
}

int tidy_xy_colors(Qel3dXYColor** list)
{
    if (!list)
        return 0;
    int kept = 0;
    for (int i = 0; list[i]; i++) {
        Qel3dXYColor* e = list[i];
        // An earlier entry of the same cell gives way to this one.
        for (int k = 0; k < kept; k++)
            if (list[k]->x == e->x && list[k]->y == e->y) {
                free(list[k]);
                memmove(list + k, list + k + 1, sizeof(Qel3dXYColor*) * (size_t)(kept - k - 1));
                kept--;
                break;
            }
        list[kept++] = e;
    }
    list[kept] = nullptr;
    return kept;
}

Qel3dXYColor** copy_xy_colors(Qel3dXYColor* const* list, int tidy, int* count)
{
    *count = 0;
    if (!list)
        return nullptr;
    int n = 0;
    Qel3dXYColor** copy =
        (Qel3dXYColor**)copy_record_list((void* const*)list, sizeof(Qel3dXYColor), &n);
    if (!copy) {
        *count = -1;
        return nullptr;
    }
    if (tidy) {
        n = tidy_xy_colors(copy);
        if (n == 0) {
            free(copy);
            return nullptr;
        }
    }
    *count = n;
    return copy;
}

int Qel3dGetXYColor(Qel3dGraph* graph, int x, int y)
{
    if (!graph || !index_ok(graph, x, y, "Qel3dGetXYColor") || !graph->xy_colors)
        return -1;
    for (int i = list_length((void* const*)graph->xy_colors) - 1; i >= 0; i--) {
        const Qel3dXYColor* e = graph->xy_colors[i];
        if ((e->x == -1 || e->x == x) && (e->y == -1 || e->y == y))
            return e->color;
    }
    return -1;
}

void Qel3dSetXYColor(Qel3dGraph* graph, int x, int y, int color)
{
    if (!graph || !index_ok(graph, x, y, "Qel3dSetXYColor"))
        return;
    Qel3dXYColor** list = graph->xy_colors;
    int n = list_length((void* const*)list);
    int found = -1;
    for (int i = n - 1; i >= 0 && found < 0; i--)
        if (list[i]->x == x && list[i]->y == y)
            found = i;
    if (found >= 0) {
        Qel3dXYColor* e = list[found];
        memmove(list + found, list + found + 1, sizeof(Qel3dXYColor*) * (size_t)(n - found));
        if (color == -1) {
            free(e);
            n--;
            if (n == 0) {
                free(list);
                graph->xy_colors = nullptr;
            }
        } else {
            // The entry itself moves to the end: no memory is needed.
            e->color = color;
            list[n - 1] = e;
            list[n] = nullptr;
        }
    } else if (color != -1) {
        Qel3dXYColor* e = (Qel3dXYColor*)malloc(sizeof(Qel3dXYColor));
        Qel3dXYColor** grown =
            e ? (Qel3dXYColor**)realloc(list, sizeof(Qel3dXYColor*) * ((size_t)n + 2)) : nullptr;
        if (!grown) {
            free(e);
            return;
        }
        *e = { x, y, color };
        grown[n] = e;
        grown[n + 1] = nullptr;
        graph->xy_colors = grown;
        n++;
    } else {
        return;   // nothing to remove
    }
    graph->xy_color_count = n;
    if (graph->drawn_once)
        repaint(graph, QEL3D_CHANGED_GRAPH);
}
