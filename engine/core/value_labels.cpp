// value_labels.cpp - reading and editing one value label of an axis.
//
// An axis's value labels are kept sorted by increasing value with no two
// equal values, every label with a text; the edits below keep that order,
// so reading the nearest label is one pass. A label whose value is not a
// number could be neither placed nor found, so it is refused.
#include "graph_ops.h"
#include "lists.h"

#include "engine/qel3d_util.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The answer of Qel3dGetValueLabel; its text points into the graph's list.
Qel3dValueLabel found_label;

// The value-label list of an axis (0 x, 1 y, 2 z); false for another axis.
bool value_label_list(Qel3dGraph* graph, int axis, Qel3dValueLabel*** *list, int** count)
{
    switch (axis) {
    case 0:
        *list = &graph->xvalue_labels;
        *count = &graph->xvalue_label_count;
        return true;
    case 1:
        *list = &graph->yvalue_labels;
        *count = &graph->yvalue_label_count;
        return true;
    case 2:
        *list = &graph->zvalue_labels;
        *count = &graph->zvalue_label_count;
        return true;
    default:
        return false;
    }
}

// Inserts a copy of label at pos (0 <= pos <= n) of a list of n labels;
// false, with the list unchanged, when memory runs out.
bool insert_label(Qel3dValueLabel*** list, int n, int pos, const Qel3dValueLabel* label)
{
    Qel3dValueLabel* copy = (Qel3dValueLabel*)malloc(sizeof(Qel3dValueLabel));
    char* text = str_dup(label->text);
    Qel3dValueLabel** grown =
        copy && text ? (Qel3dValueLabel**)realloc(*list, sizeof(Qel3dValueLabel*) * ((size_t)n + 2))
                     : nullptr;
    if (!grown) {
        free(copy);
        free(text);
        return false;
    }
    copy->value = label->value;
    copy->text = text;
    memmove(grown + pos + 1, grown + pos, sizeof(Qel3dValueLabel*) * (size_t)(n - pos));
    grown[pos] = copy;
    grown[n + 1] = nullptr;
    *list = grown;
    return true;
}

}  // namespace

Qel3dValueLabel* Qel3dGetValueLabel(Qel3dGraph* graph, int axis, double value)
{
    Qel3dValueLabel*** list;
    int* count;
    if (!graph || std::isnan(value) || !value_label_list(graph, axis, &list, &count) || !*list)
        return nullptr;
    const Qel3dValueLabel* best = nullptr;
    double best_distance = 0;
    for (Qel3dValueLabel** l = *list; *l; l++) {
        double distance = std::fabs((*l)->value - value);
        // Strictly nearer only: the first of equally near labels answers.
        if (!best || distance < best_distance) {
            best = *l;
            best_distance = distance;
        }
    }
    if (!best)
        return nullptr;
    found_label = *best;
    return &found_label;
}

void Qel3dSetValueLabel(Qel3dGraph* graph, int axis, const Qel3dValueLabel* label)
{
    Qel3dValueLabel*** list;
    int* count;
    if (!graph || !label || !std::isfinite(label->value) ||
        !value_label_list(graph, axis, &list, &count))
        return;
    int n = *list ? *count : 0;
    int pos = 0;
    while (pos < n && (*list)[pos]->value < label->value)
        pos++;
    if (pos < n && (*list)[pos]->value == label->value) {
        Qel3dValueLabel* old = (*list)[pos];
        if (label->text) {
            char* text = str_dup(label->text);
            if (!text)
                return;
            free(old->text);
            old->text = text;
        } else {
            free(old->text);
            old->text = nullptr;
            n = tidy_value_labels(*list, 0);
            if (n == 0) {
                free(*list);
                *list = nullptr;
            }
        }
    } else if (label->text) {
        if (!insert_label(list, n, pos, label))
            return;
        n++;
    } else {
        return;   // nothing stands at that value
    }
    *count = n;
    if (graph->drawn_once)
        repaint(graph, QEL3D_CHANGED_GRAPH);
}
