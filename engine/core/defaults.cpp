// defaults.cpp - the starting values of graph and text records.
//
// Both records start zeroed, so only values other than 0, 0.0 and NULL are
// listed. The defaults are written straight into the members the resource
// table names, not through the setters: setting a default must not run a
// setter's side effects or add change flags.
#include "graph.h"
#include "graph_ops.h"
#include "resource_table.h"

#include "contour.h"
#include "render/action_bindings.h"

namespace {

// One double column serves both member types because a double holds every 32-bit int exactly:
// 0xFFFFFF is kept as 16777215.0 and comes back unchanged from the cast in apply_defaults.
struct DefaultRow {
    int    id;
    double value;   // stored as an int for int members
};

constexpr int UNSET = QEL3D_UNSET_POSITION;
constexpr double UNSET_BOUND = QEL3D_UNSET_BOUND;

// Ids listed here must be ones whose table offset is relative to the graph record, since
// apply_defaults adds that offset to the graph's address. A member missing from this list simply
// keeps the zero it started with.
const DefaultRow graph_defaults[] = {
    { DOUBLE_BUFFER, 1 }, { DRAW_MESH, 1 }, { LEGEND_SHOW, 1 }, { REPAINT, 1 },
    { VIEW_NORMALIZED, 1 }, { XAXIS_SHOW, 1 }, { XMESH_SHOW, 1 }, { YAXIS_SHOW, 1 },
    { YMESH_SHOW, 1 }, { ZAXIS_SHOW, 1 },
    { BACKGROUND_COLOR, 0xFFFFFF }, { SURFACE_TOP_COLOR, 0xD3D3D3 },
    { SURFACE_BOTTOM_COLOR, 0x707070 },
    { DATA_AREA_BACKGROUND_COLOR, -1 }, { GRAPH_BACKGROUND_COLOR, -1 },
    { GRAPH_FOREGROUND_COLOR, -1 }, { HEADER_BACKGROUND_COLOR, -1 },
    { HEADER_FOREGROUND_COLOR, -1 }, { FOOTER_BACKGROUND_COLOR, -1 },
    { FOOTER_FOREGROUND_COLOR, -1 }, { LEGEND_BACKGROUND_COLOR, -1 },
    { LEGEND_FOREGROUND_COLOR, -1 },
    { AXIS_STROKE_SIZE, 80 }, { AXIS_TITLE_STROKE_SIZE, 80 },
    { AXIS_STROKE_FONT, 13 }, { AXIS_TITLE_STROKE_FONT, 13 },
    { GRAPH_BORDER_WIDTH, 2 }, { HEADER_BORDER_WIDTH, 2 }, { FOOTER_BORDER_WIDTH, 2 },
    { LEGEND_BORDER_WIDTH, 2 },
    { GRAPH_WIDTH, UNSET }, { GRAPH_HEIGHT, UNSET }, { GRAPH_X, UNSET }, { GRAPH_Y, UNSET },
    { HEADER_X, UNSET }, { HEADER_Y, UNSET }, { FOOTER_X, UNSET }, { FOOTER_Y, UNSET },
    { LEGEND_X, UNSET }, { LEGEND_Y, UNSET },
    { NUM_DISTN_LEVELS, 10 }, { XMESH_FILTER, 1 }, { YMESH_FILTER, 1 },
    { LEGEND_LABEL_FILTER, 1 },
    { XBAR_SPACING, 80.0 }, { YBAR_SPACING, 80.0 }, { PERSPECTIVE_DEPTH, 2.5 },
    { XROTATION, 45.0 }, { ZROTATION, 45.0 },
    { XSCALE, 1.0 }, { YSCALE, 1.0 }, { ZSCALE, 1.0 }, { VIEW_SCALE, 1.0 },
    { XMAX, UNSET_BOUND }, { XMIN, UNSET_BOUND }, { YMAX, UNSET_BOUND },
    { YMIN, UNSET_BOUND }, { ZMAX, UNSET_BOUND }, { ZMIN, UNSET_BOUND },
    { HEADER_ADJUST, 3 }, { FOOTER_ADJUST, 3 }, { LEGEND_ORIENTATION, 1 },
    { LEGEND_ANCHOR, 1 }, { XANNO_METHOD, 1 }, { YANNO_METHOD, 1 }, { ZANNO_METHOD, 1 },
    { LEGEND_STYLE, 2 }, { LEGEND_DISTN_RANGE, 1 }, { FONT_ROTATION, 2 },
    { IMAGE_LAYOUT, 1 }, { GRAPH_IMAGE_LAYOUT, 1 }, { HEADER_IMAGE_LAYOUT, 1 },
    { FOOTER_IMAGE_LAYOUT, 1 }, { LEGEND_IMAGE_LAYOUT, 1 },
};

// These offsets are taken from the start of a text record, so the rows cannot be mixed with the
// graph's.
const DefaultRow text_defaults[] = {
    { TEXT_STROKE_FONT, 13 }, { TEXT_STROKE_SIZE, 80 },
    { TEXT_BACKGROUND_COLOR, -1 }, { TEXT_FOREGROUND_COLOR, -1 },
    { TEXT_IMAGE_LAYOUT, 1 }, { TEXT_ADJUST, 3 }, { TEXT_BORDER_WIDTH, 2 },
    { TEXT_PLANE, 2 }, { TEXT_LINE_SHOW, 1 }, { TEXT_SHOW, 1 },
};

// The array is passed by reference so that N is deduced from the table; adding or removing a row
// needs no count to be updated. `base` must point to the kind of record the rows' offsets were
// made for, as nothing here can check it.
template <size_t N>
void apply_defaults(char* base, const DefaultRow (&rows)[N])
{
    for (const DefaultRow& d : rows) {
        const Qel3dResourceRow* row = find_resource(d.id);
        // The bits above the low eight of an id are its type code, so an id of 0x1103 would give
        // 0x11, type 17. The type decides the width of the write: storing a double into an int
        // member would overwrite its neighbour.
        const Qel3dTypeRow* type = find_type_row(d.id >> 8);
        if (type->member == QEL3D_KIND_DOUBLE)
            *(double*)(base + row->offset) = d.value;
        else
            *(int*)(base + row->offset) = (int)d.value;
    }
}

// Both shades must be written explicitly, because the zero left by clearing the record is itself a
// colour value (black).
void reset_shades(Qel3dColorRecord* rec)
{
    rec->light = -1;
    rec->dark = -1;
}

}  // namespace

// Gives the three grid blocks the module's default line. `def` is refreshed each time, while
// `current` is replaced only where the block still uses the default, so a style set by the caller
// survives another call.
void init_grid_styles(Qel3dGraph* graph)
{
    Qel3dGridStyle* blocks[] = { &graph->xgrid_style, &graph->ygrid_style, &graph->zgrid_style };
    for (Qel3dGridStyle* b : blocks) {
        b->def = *default_line_style();
        if (b->use_default) {
            b->current = b->def;
            b->current.color = -1;
        }
        // The pointer leads back into the same graph record, so a bytewise copy of the graph would
        // still point at the old one's style.
        b->value = &b->current;
    }
}

// Expects a zeroed graph and fills it directly, table values first and then the fields that no
// table row covers.
void set_graph_defaults(Qel3dGraph* graph)
{
    apply_defaults((char*)graph, graph_defaults);
    // Every use-default flag starts set: the layout and the data choose.
    int rows = 0;
    const Qel3dResourceRow* all = resource_rows(&rows);
    // Type 17 marks the use-default flags, which are ints. Walking the whole resource table means
    // that a flag added there is switched on without an entry in graph_defaults.
    for (int i = 0; i < rows; i++)
        if ((all[i].id >> 8) == 17)
            *(int*)((char*)graph + all[i].offset) = 1;
    Qel3dColorRecord* records[] = { &graph->background, &graph->graph_background,
                                    &graph->legend_background, &graph->data_area_background,
                                    &graph->header.background, &graph->footer.background };
    for (Qel3dColorRecord* rec : records)
        reset_shades(rec);
    graph->header.pick_id = -3;
    graph->footer.pick_id = -4;
    graph->palette_first_color = -1;
    graph->interaction_mode = 3;
    graph->interaction_point = graph->interaction_anchor = { -1, -1 };   // idle
    graph->xscale_norm = graph->yscale_norm = graph->zscale_norm = 1.0;
    for (double& v : graph->reference_box)   // no normalised view taken yet
        v = QEL3D_UNSET_BOUND;
    // These calls take the whole graph, so they stay last, when the table values, flags and scales
    // above are already in place.
    set_default_bindings(graph);
    default_contour_styles(graph);
    update_axis_scales(graph);
}

void set_text_defaults(Qel3dText* text)
{
    apply_defaults((char*)text, text_defaults);
    reset_shades(&text->title.background);
    text->title.pick_id = -6;
    // The type 17 loop in set_graph_defaults writes to graph offsets only, so a text record's
    // position flags are set by hand.
    text->title.x_use_default = 1;
    text->title.y_use_default = 1;
}
