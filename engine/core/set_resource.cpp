// set_resource.cpp - what a new resource value does.
//
// Each resource row names a rule; apply_rule validates or clamps the value,
// compares it with the stored one, stores it, runs the side effects and
// adds the row's change flags to the graph. Validation comes before the
// comparison, so a value clamped to the stored one is no change. Refused
// values (an enumerated value outside its type, a non-finite double, a line
// pattern the dash table lacks, a stale font handle) change nothing at all.
#include "resources.h"

#include "contour.h"
#include "enum_names.h"
#include "graph_ops.h"
#include "lists.h"
#include "list_resources.h"
#include "messages.h"

#include "engine/qel3d_util.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double UNSET_BOUND = QEL3D_UNSET_BOUND;

template <typename T>
T& member(char* base, size_t offset)
{
    return *(T*)(base + offset);
}

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The common rule for an int member.
int store_int(Qel3dGraph* g, int* at, int v, int flags)
{
    if (*at == v)
        return 0;
    *at = v;
    g->changed |= flags;
    return 1;
}

int store_double(Qel3dGraph* g, double* at, double v, int flags)
{
    if (*at == v)
        return 0;
    *at = v;
    g->changed |= flags;
    return 1;
}

// Rules that may put the previous value back still flag the change when the
// given value differed from it.
int store_checked_double(Qel3dGraph* g, double* at, double given, bool valid, double stored,
                         int flags)
{
    double old = *at;
    if (valid)
        *at = stored;
    if (given == old)
        return 0;
    g->changed |= flags;
    return 1;
}

void range_message(Qel3dGraph* g, const char* what, int lo, int hi)
{
    report_message(g, "%s must be between %d and %d", what, lo, hi);
}

// Equal strings (NULL and "" alike) are no change; otherwise the old string
// is replaced by a copy. A copy that cannot be made keeps the old string.
int set_string_resource(Qel3dGraph* g, char** at, const char* s, int flags)
{
    if (str_equal(*at, s))
        return 0;
    char* copy = nullptr;
    if (s && !(copy = str_dup(s)))
        return 0;
    free(*at);
    *at = copy;
    g->changed |= flags;
    return 1;
}

int set_string_list_resource(Qel3dGraph* g, char*** at, char* const* list, int flags, int* count)
{
    int n = 0;
    char** copy = copy_string_list(list, &n);
    if (list && !copy)
        return 0;
    free_pointer_list(*at);
    *at = copy;
    *count = n;
    g->changed |= flags;
    return 1;
}

int set_image_name(Qel3dGraph* g, Qel3dImageBlock* block, const char* name, int flags)
{
    if (!set_string_resource(g, &block->file_name, name, flags))
        return 0;
    release_image(block);
    return 1;
}

int set_value_labels(Qel3dGraph* g, Qel3dValueLabel*** at, Qel3dValueLabel* const* list,
                     int flags, int* count)
{
    // A label at a value that is not a number could never be sorted or found.
    if (list)
        for (int i = 0; list[i]; i++)
            if (!std::isfinite(list[i]->value))
                return 0;
    int n = 0;
    Qel3dValueLabel** copy = copy_value_labels(list, 1, &n);
    if (n < 0)
        return 0;
    free_value_labels(*at);
    *at = copy;
    *count = n;
    g->changed |= flags;
    return 1;
}

int set_xy_colors(Qel3dGraph* g, Qel3dXYColor** const* list, int flags)
{
    Qel3dXYColor* const* items = (Qel3dXYColor* const*)list;
    int n = 0;
    Qel3dXYColor** copy = copy_xy_colors(items, 1, &n);
    if (n < 0)
        return 0;
    free_xy_colors(g->xy_colors);
    g->xy_colors = copy;
    g->xy_color_count = n;
    g->changed |= flags;
    return 1;
}

int set_grid_style(Qel3dGraph* g, Qel3dGridStyle* block, const Qel3dLineStyle* style, int flags)
{
    block->value = &block->current;
    if (!style)
        return 0;
    if (!line_pattern_valid(style->pattern))
        return 0;
    block->current = *style;
    block->use_default = 0;
    g->changed |= flags;
    return 1;
}

int set_grid_style_use_default(Qel3dGraph* g, Qel3dGridStyle* block, int v, int flags)
{
    if (block->use_default == v)
        return 0;
    block->use_default = v;
    if (v) {
        block->current = block->def;
        block->current.color = g->graph_foreground != -1 ? g->graph_foreground : g->foreground;
    }
    g->changed |= flags;
    return 1;
}

int set_data_styles(Qel3dGraph* g, Qel3dDataStyle* const* list, int flags)
{
    Qel3dDataStyles* ds = &g->data_styles;
    if (list)
        for (int i = 0; list[i]; i++)
            if (!line_pattern_valid(list[i]->line_pattern))
                return 0;
    int n = 0;
    void** copy = copy_record_list((void* const*)list, sizeof(Qel3dDataStyle), &n);
    if (list && !copy)
        return 0;
    free_pointer_list(ds->list);
    ds->list = (Qel3dDataStyle**)copy;
    ds->count = n;
    ds->use_default = (!list && ds->use_default == 2) ? 1 : 0;
    g->changed |= flags;
    return 1;
}

int set_data_styles_use_default(Qel3dGraph* g, int v, int flags)
{
    Qel3dDataStyles* ds = &g->data_styles;
    if (ds->use_default == v)
        return 0;
    if (v) {
        // The extension step after the list rebuilds the defaults.
        free_pointer_list(ds->list);
        ds->list = nullptr;
        ds->count = 0;
        ds->use_default = v;
    } else {
        ds->use_default = ds->list ? 0 : 1;
    }
    g->changed |= flags;
    return 1;
}

int set_font_resource(Qel3dGraph* g, Qel3dFontBlock* block, HFONT font, int flags, bool tt_only)
{
    if (!font)
        return 0;
    if (!font_block_take(g, block, font, tt_only))
        return 0;
    g->changed |= flags;
    return 1;
}

// Applies row's rule to the record at base; g receives the change flags.
int apply_rule(Qel3dGraph* g, char* base, const Qel3dResourceRow* row,
               const Qel3dTypeRow* type, const Qel3dResValue& value, const char* setter)
{
    const int flags = row->flags;
    int v = value.i;
    double d = value.d;
    if (type->member == QEL3D_KIND_DOUBLE && !std::isfinite(d))
        return 0;
    if (type->type >= 64 && !enum_value_valid(type->type, v))
        return 0;

    switch (row->rule) {
    case RULE_COMMON:
        if (type->member == QEL3D_KIND_DOUBLE)
            return store_double(g, &member<double>(base, row->offset), d, flags);
        return store_int(g, &member<int>(base, row->offset), v, flags);
    case RULE_COLOR_UNSET:
        return store_int(g, &member<int>(base, row->offset), v == -1 ? row->a : v, flags);
    case RULE_COLOR_RECORD: {
        Qel3dColorRecord& rec = member<Qel3dColorRecord>(base, row->aux);
        if (v == -1)
            v = row->a;
        if (!store_int(g, &rec.color, v, flags))
            return 0;
        rec.light = rec.dark = -1;
        return 1;
    }
    case RULE_BUFFER: {
        int& at = member<int>(base, row->offset);
        if (at == v)
            return 0;
        at = v;
        create_back_buffer(g);
        return 1;
    }
    case RULE_AXIS_STROKE_SIZE:
        if (v > 1000)
            range_message(g, "Illegal stroke font size", 1, 1000);
        if (v < 1 || v > 1000)
            v = 80;
        return store_int(g, &member<int>(base, row->offset), v, flags);
    case RULE_TEXT_STROKE_SIZE:
        if (v < 1 || v > 1000)
            range_message(g, "Illegal stroke font size", 1, 1000);
        v = v < 1 ? 1 : (v > 1000 ? 80 : v);
        return store_int(g, &member<int>(base, row->offset), v, flags);
    case RULE_CLAMP:
        return store_int(g, &member<int>(base, row->offset), clamp_int(v, row->a, row->b), flags);
    case RULE_ABS_SIZE:
        member<int>(base, row->aux) = 0;
        v = v == INT_MIN ? INT_MAX : std::abs(v);
        return store_int(g, &member<int>(base, row->offset), v, flags);
    case RULE_POSITION:
        member<int>(base, row->aux) = 0;
        return store_int(g, &member<int>(base, row->offset), v, flags);
    case RULE_READ_ONLY:
        return 0;
    case RULE_NOT_SETTABLE:
        report_message(g, "Error in %s: Unknown resource", setter);
        return -1;
    case RULE_BAR_SPACING:
        return store_double(g, &member<double>(base, row->offset), d < 0 ? 0 : (d > 100 ? 100 : d),
                            flags);
    case RULE_PERSPECTIVE:
        return store_checked_double(g, &member<double>(base, row->offset), d, d >= 1, d, flags);
    case RULE_VIEW_SCALE:
        return store_checked_double(g, &member<double>(base, row->offset), d,
                                    d >= 1.0 / 30 && d <= 30, d, flags);
    case RULE_XY_SCALE:
        return store_checked_double(g, &member<double>(base, row->offset), d, d > 0,
                                    d < 1 ? 1 : (d > 10000 ? 10000 : d), flags);
    case RULE_Z_SCALE:
        return store_checked_double(g, &member<double>(base, row->offset), d, d > 0, d, flags);
    case RULE_AXIS_BOUND: {
        double& at = member<double>(base, row->offset);
        if (at == d)
            return 0;
        at = d;
        if (d != UNSET_BOUND)
            member<int>(base, row->aux) = 0;
        free_contour_state(g);
        g->changed |= flags;
        return 1;
    }
    case RULE_NUM_LEVELS: {
        if (v < 0 || v > 100)
            range_message(g, "Illegal number of distn levels", 0, 100);
        if (!store_int(g, &member<int>(base, row->offset), clamp_int(v, 0, 100), flags))
            return 0;
        free_contour_state(g);
        return 1;
    }
    case RULE_MASK:
        return store_int(g, &member<int>(base, row->offset), v & row->a, flags);
    case RULE_MESH_FILTER:
        if (v < 0)
            v = 0;
        v = clamp_mesh_filter(g, row->a, v);
        return store_int(g, &member<int>(base, row->offset), v, flags);
    case RULE_BOUND_USE_DEFAULT: {
        int& at = member<int>(base, row->offset);
        if (at == v)
            return 0;
        at = v;
        if (v) {
            free_contour_state(g);
            g->changed |= flags;
        }
        return 1;
    }
    case RULE_GRID_STYLE_USE_DEFAULT:
        return set_grid_style_use_default(g, &member<Qel3dGridStyle>(base, row->aux), v, flags);
    case RULE_GRID_STYLE:
        return set_grid_style(g, &member<Qel3dGridStyle>(base, row->aux),
                              (const Qel3dLineStyle*)value.p, flags);
    case RULE_DATA_STYLES:
        return set_data_styles(g, (Qel3dDataStyle* const*)value.p, flags);
    case RULE_DATA_STYLES_USE_DEFAULT:
        return set_data_styles_use_default(g, v, flags);
    case RULE_STRING:
        return set_string_resource(g, &member<char*>(base, row->offset), (const char*)value.p,
                                   flags);
    case RULE_STRING_LIST:
        return set_string_list_resource(g, &member<char**>(base, row->offset),
                                        (char* const*)value.p, flags, &member<int>(base, row->aux));
    case RULE_VALUE_LABELS:
        return set_value_labels(g, &member<Qel3dValueLabel**>(base, row->offset),
                                (Qel3dValueLabel* const*)value.p, flags,
                                &member<int>(base, row->aux));
    case RULE_XY_COLORS:
        return set_xy_colors(g, (Qel3dXYColor** const*)value.p, flags);
    case RULE_IMAGE:
        return set_image_name(g, &member<Qel3dImageBlock>(base, row->aux), (const char*)value.p,
                              flags);
    case RULE_FONT:
    case RULE_AXIS_FONT:
        return set_font_resource(g, &member<Qel3dFontBlock>(base, row->aux), (HFONT)value.p,
                                 flags, row->rule == RULE_AXIS_FONT);
    case RULE_POINTER: {
        // The member is a typed (function) pointer: copied as bytes.
        const void* old = nullptr;
        memcpy(&old, base + row->offset, sizeof old);
        if (old == value.p)
            return 0;
        memcpy(base + row->offset, &value.p, sizeof value.p);
        g->changed |= flags;
        return 1;
    }
    case RULE_CONTOUR_STYLES:
        if (!set_contour_styles(g, (Qel3dContourStyle* const*)value.p))
            return 0;
        g->changed |= flags;
        return 1;
    case RULE_DISTN_TABLE:
        if (!set_distn_table(g, (const Qel3dDistnTable*)value.p))
            return 0;
        g->changed |= flags;
        return 1;
    case RULE_DATA_SET:
        memcpy(base + row->offset, &value.p, sizeof value.p);
        data_set_changed(g, row->id);
        free_contour_state(g);
        g->changed |= flags;
        return 1;
    case RULE_ZANNO_METHOD:
        return store_int(g, &member<int>(base, row->offset), v == 2 ? 1 : v, flags);
    case RULE_DISCARD_CONTOURS:
        if (!store_int(g, &member<int>(base, row->offset), v, flags))
            return 0;
        free_contour_state(g);
        return 1;
    case RULE_STORE_SILENT:
        member<int>(base, row->offset) = v;
        return 0;
    case RULE_ATTACH_METHOD: {
        int& at = member<int>(base, row->offset);
        return store_int(g, &at, v, (v == 1 || at == 1) ? QEL3D_CHANGED_ALL : flags);
    }
    }
    return 0;
}

}  // namespace

int line_pattern_valid(int pattern)
{
    return pattern >= QEL3D_LPAT_NONE && pattern <= QEL3D_LPAT_DASHDOT;
}

int set_resource(Qel3dGraph* graph, int id, const Qel3dResValue& value)
{
    if (!graph)
        return 0;
    const Qel3dResourceRow* row = find_resource(id);
    const Qel3dTypeRow* type = find_type_row((id >> 8) & 0xFF);
    if (!row || !type) {
        report_message(graph, "Error in set_resource: Unknown resource");
        return -1;
    }
    if (row->record != QEL3D_GRAPH_RECORD) {
        report_message(graph, "set_resource: Not expecting a text resource");
        return 0;
    }
    return apply_rule(graph, (char*)graph, row, type, value, "set_resource");
}

int text_set_resource(Qel3dText* text, int id, const Qel3dResValue& value)
{
    if (!text || !text->graph)
        return 0;
    Qel3dGraph* graph = text->graph;
    const Qel3dResourceRow* row = find_resource(id);
    const Qel3dTypeRow* type = find_type_row((id >> 8) & 0xFF);
    if (!row || !type) {
        report_message(graph, "Error in text_set_resource: Unknown resource");
        return -1;
    }
    if (!is_text_resource(id)) {
        report_message(graph, "text_set_resource: Expecting a text resource");
        return 0;
    }
    return apply_rule(graph, (char*)text, row, type, value, "text_set_resource");
}
