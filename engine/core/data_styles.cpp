// data_styles.cpp - one data style of the DATA_STYLES list.
//
// A chart draws series i with entry i of the list, or, past its end, with
// row i modulo 8 of the module's default table. Editing past the end fills
// the gap with those defaults, so what is drawn does not change for the
// positions in between. The list never shrinks below the styles the
// surface data needs; any edit that cannot get its memory changes nothing.
#include "graph_ops.h"
#include "list_resources.h"
#include "resources.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MAX_LINE_WIDTH = 100;   // pixels

// The answer of get_data_style, overwritten by each call.
Qel3dDataStyle found_style;

// The default style of position i; false when no table was chosen.
bool default_style(const Qel3dDataStyles* block, int i, Qel3dDataStyle* out)
{
    if (!block->defaults)
        return false;
    *out = block->defaults[i % 8];
    return true;
}

// The style to store: the given one with its width clamped, or the default
// of position index. False for a pattern the drawing cannot use.
bool stored_style(const Qel3dDataStyles* block, int index, const Qel3dDataStyle* style,
                  Qel3dDataStyle* out)
{
    if (!style)
        return default_style(block, index, out);
    if (!line_pattern_valid(style->line_pattern))
        return false;
    *out = *style;
    if (out->line_width < 0)
        out->line_width = 0;
    if (out->line_width > MAX_LINE_WIDTH)
        out->line_width = MAX_LINE_WIDTH;
    return true;
}

Qel3dDataStyle* new_style(const Qel3dDataStyle& value)
{
    Qel3dDataStyle* s = (Qel3dDataStyle*)malloc(sizeof(Qel3dDataStyle));
    if (s)
        *s = value;
    return s;
}

// Room for n styles and the terminator; false with the list unchanged when
// memory runs out.
bool reserve(Qel3dDataStyles* block, int n)
{
    if (n > INT_MAX - 1)
        return false;
    Qel3dDataStyle** grown =
        (Qel3dDataStyle**)realloc(block->list, sizeof(Qel3dDataStyle*) * ((size_t)n + 1));
    if (!grown)
        return false;
    block->list = grown;
    return true;
}

}  // namespace

int data_styles_needed(const Qel3dDerivedData* surface)
{
    if (!surface->usable)
        return 0;
    return surface->kind == QEL3D_POINT ? surface->nseries : 1;
}

int insert_data_style(int index, const Qel3dDataStyle* style, Qel3dDataStyles* block)
{
    int n = block->list ? block->count : 0;
    Qel3dDataStyle value;
    if (index < 0 || index > n || !stored_style(block, index, style, &value))
        return 0;
    Qel3dDataStyle* copy = new_style(value);
    if (!copy || !reserve(block, n + 1)) {
        free(copy);
        return 0;
    }
    Qel3dDataStyle** list = block->list;
    memmove(list + index + 1, list + index, sizeof(Qel3dDataStyle*) * (size_t)(n - index));
    list[index] = copy;
    list[n + 1] = nullptr;
    block->count = n + 1;
    block->use_default = 0;
    return 1;
}

int remove_data_style(int index, const Qel3dDerivedData* surface, Qel3dDataStyles* block)
{
    int n = block->list ? block->count : 0;
    if (index < 0 || index >= n || n <= data_styles_needed(surface))
        return 0;
    Qel3dDataStyle** list = block->list;
    free(list[index]);
    memmove(list + index, list + index + 1, sizeof(Qel3dDataStyle*) * (size_t)(n - index));
    block->count = n - 1;
    if (block->count == 0) {
        free(list);
        block->list = nullptr;
        block->use_default = 1;
    } else {
        block->use_default = 0;
    }
    return 1;
}

void set_data_style(int index, const Qel3dDataStyle* style, Qel3dDataStyles* block)
{
    Qel3dDataStyle value;
    if (index < 0 || !style || !stored_style(block, index, style, &value))
        return;
    int n = block->list ? block->count : 0;
    if (index < n) {
        *block->list[index] = value;
        block->use_default = 0;
        return;
    }
    Qel3dDataStyle filler;
    if ((index > n && !default_style(block, 0, &filler)) || !reserve(block, index + 1))
        return;
    Qel3dDataStyle** list = block->list;
    for (int i = n; i <= index; i++) {
        if (i < index)
            default_style(block, i, &filler);
        list[i] = new_style(i < index ? filler : value);
        if (!list[i]) {
            // All or nothing: drop what this call added.
            for (int k = n; k < i; k++)
                free(list[k]);
            list[n] = nullptr;
            return;
        }
    }
    list[index + 1] = nullptr;
    block->count = index + 1;
    block->use_default = 0;
}

Qel3dDataStyle* get_data_style(int index, const Qel3dDataStyles* block)
{
    if (index < 0)
        return nullptr;
    if (block->list && index < block->count)
        found_style = *block->list[index];
    else if (!default_style(block, index, &found_style))
        return nullptr;
    return &found_style;
}

Qel3dDataStyle* Qel3dGetDataStyle(Qel3dGraph* graph, int index)
{
    return graph ? get_data_style(index, &graph->data_styles) : nullptr;
}

void Qel3dSetDataStyle(Qel3dGraph* graph, int index, const Qel3dDataStyle* style)
{
    if (!graph)
        return;
    set_data_style(index, style, &graph->data_styles);
    repaint(graph, QEL3D_CHANGED_ALL);
}

int Qel3dInsertDataStyle(Qel3dGraph* graph, int index, const Qel3dDataStyle* style)
{
    if (!graph || !insert_data_style(index, style, &graph->data_styles))
        return 0;
    repaint(graph, QEL3D_CHANGED_ALL);
    return 1;
}

int Qel3dRemoveDataStyle(Qel3dGraph* graph, int index)
{
    if (!graph || !remove_data_style(index, &graph->surface_derived, &graph->data_styles))
        return 0;
    repaint(graph, QEL3D_CHANGED_ALL);
    return 1;
}
