// Every resource id: its type, its default, which entry points take it,
// and a set/get round trip where a value set is read back unchanged.
#include "resource_test_util.h"

#include <gtest/gtest.h>

#include <set>

using namespace restest;

namespace {

// Tells whether a resource lives in the graph or in a label, and with that which getter and setter
// a case goes through.
enum Record { GRAPH, TEXT };
// Picks the C type a value has in the variable argument lists: KI an int, KC an unsigned, KD a
// double, KP a pointer. A wrong kind makes the engine read an argument of another type than was
// passed, which is undefined behaviour.
enum Kind { KI, KC, KD, KP };

// UNSET is the default of the int positions and sizes that have not been set, BOUND that of the
// double axis limits. Both are taken from the engine's header, so the table follows if they change
// there.
constexpr double UNSET = QEL3D_UNSET_POSITION;
constexpr double BOUND = QEL3D_UNSET_BOUND;
// Compared with == against the default column, so it must stay a number that no resource really
// has as its default.
constexpr double SKIP = -999.0;   // default checked by its own test

// One row of expectations for one resource. The tests below all walk the same table, so a new
// resource needs a single row here, plus its type in the sets further down if that type is new.
struct Case {
    int    id;
    // Written out by hand although the id contains it, so that the first test can hold the two
    // against each other.
    int    type;
    Record record;
    Kind   kind;
    // A double holds each int and colour in the table exactly, so one column serves all kinds and
    // can be compared with ==. The colour default -1 is read through the int getter and stays -1.
    double def;      // default; NULL pointers as 0
    // Must be a value the engine accepts, which for the choice types means one of their own
    // constants, such as 34 for LEGEND_ANCHOR. The pointer rows hold 0 here, as the tests pass
    // them a null pointer.
    double sample;   // a valid value other than the default
    // 0 leaves the row out of the read-back test. That holds for the pointer rows, for the width
    // and height of header, footer and legend, and for DATA_STYLES_USE_DEFAULT.
    int    round_trip;
};

// Rows are grouped by ascending type. For example, GRAPH_WIDTH has type 4, belongs to the graph,
// is passed as an int, starts as UNSET and must read back as 7 after 7 is set.
const Case cases[] = {
    { DEBUG, 1, GRAPH, KI, 0, 1, 1 },
    { DOUBLE_BUFFER, 1, GRAPH, KI, 1, 0, 1 },
    { DRAW_CONTOURS, 1, GRAPH, KI, 0, 1, 1 },
    { DRAW_HIDDEN_LINES, 1, GRAPH, KI, 0, 1, 1 },
    { DRAW_MESH, 1, GRAPH, KI, 1, 0, 1 },
    { DRAW_SHADED, 1, GRAPH, KI, 0, 1, 1 },
    { DRAW_ZONES, 1, GRAPH, KI, 0, 1, 1 },
    { LEGEND_SHOW, 1, GRAPH, KI, 1, 0, 1 },
    { REPAINT, 1, GRAPH, KI, 1, 0, 1 },
    { SOLID_SURFACE, 1, GRAPH, KI, 0, 1, 1 },
    { TEXT_LINE_SHOW, 1, TEXT, KI, 1, 0, 1 },
    { TEXT_SHOW, 1, TEXT, KI, 1, 0, 1 },
    { VIEW_NORMALIZED, 1, GRAPH, KI, 1, 0, 1 },
    { XAXIS_SHOW, 1, GRAPH, KI, 1, 0, 1 },
    { XMESH_SHOW, 1, GRAPH, KI, 1, 0, 1 },
    { YAXIS_SHOW, 1, GRAPH, KI, 1, 0, 1 },
    { YMESH_SHOW, 1, GRAPH, KI, 1, 0, 1 },
    { ZAXIS_SHOW, 1, GRAPH, KI, 1, 0, 1 },
    { TEXT_IMAGE_MINIMUM_SIZE, 1, TEXT, KI, 0, 1, 1 },
    { HEADER_IMAGE_MINIMUM_SIZE, 1, GRAPH, KI, 0, 1, 1 },
    { FOOTER_IMAGE_MINIMUM_SIZE, 1, GRAPH, KI, 0, 1, 1 },
    { USE_TRUETYPE, 1, GRAPH, KI, 0, 1, 1 },
    { DRAW_DROP_LINES, 1, GRAPH, KI, 0, 1, 1 },
    { IMAGE_TRANSPARENT, 1, GRAPH, KI, 0, 1, 1 },
    { GRAPH_IMAGE_TRANSPARENT, 1, GRAPH, KI, 0, 1, 1 },
    { HEADER_IMAGE_TRANSPARENT, 1, GRAPH, KI, 0, 1, 1 },
    { FOOTER_IMAGE_TRANSPARENT, 1, GRAPH, KI, 0, 1, 1 },
    { LEGEND_IMAGE_TRANSPARENT, 1, GRAPH, KI, 0, 1, 1 },
    { TEXT_IMAGE_TRANSPARENT, 1, TEXT, KI, 0, 1, 1 },
    { BACKGROUND_COLOR, 2, GRAPH, KC, 0xFFFFFF, 0x123456, 1 },
    { DATA_AREA_BACKGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { FOOTER_BACKGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { FOOTER_FOREGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { FOREGROUND_COLOR, 2, GRAPH, KC, 0, 0x123456, 1 },
    { GRAPH_BACKGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { GRAPH_FOREGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { HEADER_BACKGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { HEADER_FOREGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { LEGEND_BACKGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { LEGEND_FOREGROUND_COLOR, 2, GRAPH, KC, -1, 0x123456, 1 },
    { MESH_BOTTOM_COLOR, 2, GRAPH, KC, 0, 0x123456, 1 },
    { MESH_TOP_COLOR, 2, GRAPH, KC, 0, 0x123456, 1 },
    { SURFACE_BOTTOM_COLOR, 2, GRAPH, KC, 0x707070, 0x123456, 1 },
    { SURFACE_TOP_COLOR, 2, GRAPH, KC, 0xD3D3D3, 0x123456, 1 },
    { TEXT_BACKGROUND_COLOR, 2, TEXT, KC, -1, 0x123456, 1 },
    { TEXT_FOREGROUND_COLOR, 2, TEXT, KC, -1, 0x123456, 1 },
    { CONTOUR_STYLES, 3, GRAPH, KP, SKIP, 0, 0 },
    { AXIS_STROKE_SIZE, 4, GRAPH, KI, 80, 7, 1 },
    { AXIS_TITLE_STROKE_SIZE, 4, GRAPH, KI, 80, 7, 1 },
    { BORDER_WIDTH, 4, GRAPH, KI, 0, 7, 1 },
    { FOOTER_BORDER_WIDTH, 4, GRAPH, KI, 2, 7, 1 },
    { FOOTER_HEIGHT, 4, GRAPH, KI, 0, 7, 0 },
    { FOOTER_WIDTH, 4, GRAPH, KI, 0, 7, 0 },
    { GRAPH_BORDER_WIDTH, 4, GRAPH, KI, 2, 7, 1 },
    { GRAPH_HEIGHT, 4, GRAPH, KI, UNSET, 7, 1 },
    { GRAPH_WIDTH, 4, GRAPH, KI, UNSET, 7, 1 },
    { HEADER_BORDER_WIDTH, 4, GRAPH, KI, 2, 7, 1 },
    { HEADER_HEIGHT, 4, GRAPH, KI, 0, 7, 0 },
    { HEADER_WIDTH, 4, GRAPH, KI, 0, 7, 0 },
    { LEGEND_BORDER_WIDTH, 4, GRAPH, KI, 2, 7, 1 },
    { LEGEND_HEIGHT, 4, GRAPH, KI, 0, 7, 0 },
    { LEGEND_WIDTH, 4, GRAPH, KI, 0, 7, 0 },
    { TEXT_BORDER_WIDTH, 4, TEXT, KI, 2, 7, 1 },
    { TEXT_STROKE_SIZE, 4, TEXT, KI, 80, 7, 1 },
    { WIDTH, 4, GRAPH, KI, 0, 7, 1 },
    { HEIGHT, 4, GRAPH, KI, 0, 7, 1 },
    { DISTN_TABLE, 5, GRAPH, KP, 0, 0, 0 },
    { SURFACE_DATA, 6, GRAPH, KP, 0, 0, 0 },
    { ZONE_DATA, 6, GRAPH, KP, 0, 0, 0 },
    { XBAR_SPACING, 7, GRAPH, KD, 80.0, 12.5, 1 },
    { YBAR_SPACING, 7, GRAPH, KD, 80.0, 12.5, 1 },
    { PERSPECTIVE_DEPTH, 7, GRAPH, KD, 2.5, 12.5, 1 },
    { TEXT_ATTACH_POINT_X, 7, TEXT, KD, 0, 12.5, 1 },
    { TEXT_ATTACH_POINT_Y, 7, TEXT, KD, 0, 12.5, 1 },
    { TEXT_ATTACH_POINT_Z, 7, TEXT, KD, 0, 12.5, 1 },
    { VIEW_SCALE, 7, GRAPH, KD, 1.0, 12.5, 1 },
    { VIEW_XTRANSLATE, 7, GRAPH, KD, 0, 12.5, 1 },
    { VIEW_YTRANSLATE, 7, GRAPH, KD, 0, 12.5, 1 },
    { XMAX, 7, GRAPH, KD, BOUND, 12.5, 1 },
    { XMIN, 7, GRAPH, KD, BOUND, 12.5, 1 },
    { XROTATION, 7, GRAPH, KD, 45.0, 12.5, 1 },
    { XSCALE, 7, GRAPH, KD, 1.0, 12.5, 1 },
    { YMAX, 7, GRAPH, KD, BOUND, 12.5, 1 },
    { YMIN, 7, GRAPH, KD, BOUND, 12.5, 1 },
    { YROTATION, 7, GRAPH, KD, 0, 12.5, 1 },
    { YSCALE, 7, GRAPH, KD, 1.0, 12.5, 1 },
    { ZMAX, 7, GRAPH, KD, BOUND, 12.5, 1 },
    { ZMIN, 7, GRAPH, KD, BOUND, 12.5, 1 },
    { ZORIGIN, 7, GRAPH, KD, 0, 12.5, 1 },
    { ZROTATION, 7, GRAPH, KD, 45.0, 12.5, 1 },
    { ZSCALE, 7, GRAPH, KD, 1.0, 12.5, 1 },
    { FOOTER_FONT, 8, GRAPH, KP, SKIP, 0, 0 },
    { HEADER_FONT, 8, GRAPH, KP, SKIP, 0, 0 },
    { LEGEND_FONT, 8, GRAPH, KP, SKIP, 0, 0 },
    { TEXT_FONT, 8, TEXT, KP, SKIP, 0, 0 },
    { AXIS_FONT, 8, GRAPH, KP, SKIP, 0, 0 },
    { AXIS_TITLE_FONT, 8, GRAPH, KP, SKIP, 0, 0 },
    { LEGEND_LABEL_FUNC, 9, GRAPH, KP, 0, 0, 0 },
    { NUM_DISTN_LEVELS, 11, GRAPH, KI, 10, 2, 1 },
    { PROJECT_ZMAX, 11, GRAPH, KI, 0, 2, 1 },
    { PROJECT_ZMIN, 11, GRAPH, KI, 0, 2, 1 },
    { TEXT_ATTACH_INDEX_X, 11, TEXT, KI, 0, 2, 1 },
    { TEXT_ATTACH_INDEX_Y, 11, TEXT, KI, 0, 2, 1 },
    { XGRID_LINES, 11, GRAPH, KI, 0, 2, 1 },
    { XMESH_FILTER, 11, GRAPH, KI, 1, 2, 1 },
    { YGRID_LINES, 11, GRAPH, KI, 0, 2, 1 },
    { YMESH_FILTER, 11, GRAPH, KI, 1, 2, 1 },
    { ZGRID_LINES, 11, GRAPH, KI, 0, 2, 1 },
    { LEGEND_LABEL_FILTER, 11, GRAPH, KI, 1, 2, 1 },
    { TEXT_ATTACH_INDEX_POINT, 11, TEXT, KI, 0, 2, 1 },
    { TEXT_ATTACH_INDEX_SERIES, 11, TEXT, KI, 0, 2, 1 },
    { FOOTER_X, 12, GRAPH, KI, UNSET, 40, 1 },
    { FOOTER_Y, 12, GRAPH, KI, UNSET, 40, 1 },
    { GRAPH_X, 12, GRAPH, KI, UNSET, 40, 1 },
    { GRAPH_Y, 12, GRAPH, KI, UNSET, 40, 1 },
    { HEADER_X, 12, GRAPH, KI, UNSET, 40, 1 },
    { HEADER_Y, 12, GRAPH, KI, UNSET, 40, 1 },
    { LEGEND_X, 12, GRAPH, KI, UNSET, 40, 1 },
    { LEGEND_Y, 12, GRAPH, KI, UNSET, 40, 1 },
    { TEXT_ATTACH_PIXEL_X, 12, TEXT, KI, 0, 40, 1 },
    { TEXT_ATTACH_PIXEL_Y, 12, TEXT, KI, 0, 40, 1 },
    { TEXT_OFFSET_X, 12, TEXT, KI, 0, 40, 1 },
    { TEXT_OFFSET_Y, 12, TEXT, KI, 0, 40, 1 },
    { XAXIS_TITLE, 14, GRAPH, KP, 0, 0, 0 },
    { YAXIS_TITLE, 14, GRAPH, KP, 0, 0, 0 },
    { ZAXIS_TITLE, 14, GRAPH, KP, 0, 0, 0 },
    { TEXT_PRINT_FONT, 14, TEXT, KP, 0, 0, 0 },
    { NAME, 14, GRAPH, KP, 0, 0, 0 },
    { IMAGE_OBSOLETE, 14, GRAPH, KP, 0, 0, 0 },
    { GRAPH_IMAGE_OBSOLETE, 14, GRAPH, KP, 0, 0, 0 },
    { HEADER_IMAGE_OBSOLETE, 14, GRAPH, KP, 0, 0, 0 },
    { FOOTER_IMAGE_OBSOLETE, 14, GRAPH, KP, 0, 0, 0 },
    { LEGEND_IMAGE_OBSOLETE, 14, GRAPH, KP, 0, 0, 0 },
    { TEXT_IMAGE_OBSOLETE, 14, TEXT, KP, 0, 0, 0 },
    { LEGEND_TITLE, 14, GRAPH, KP, 0, 0, 0 },
    { FOOTER_STRINGS, 15, GRAPH, KP, 0, 0, 0 },
    { HEADER_STRINGS, 15, GRAPH, KP, 0, 0, 0 },
    { LEGEND_STRINGS, 15, GRAPH, KP, 0, 0, 0 },
    { TEXT_STRINGS, 15, TEXT, KP, 0, 0, 0 },
    { XDATA_LABELS, 15, GRAPH, KP, 0, 0, 0 },
    { YDATA_LABELS, 15, GRAPH, KP, 0, 0, 0 },
    { XVALUE_LABELS, 16, GRAPH, KP, 0, 0, 0 },
    { YVALUE_LABELS, 16, GRAPH, KP, 0, 0, 0 },
    { ZVALUE_LABELS, 16, GRAPH, KP, 0, 0, 0 },
    { FOOTER_X_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { FOOTER_Y_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { GRAPH_HEIGHT_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { GRAPH_WIDTH_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { GRAPH_X_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { GRAPH_Y_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { HEADER_X_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { HEADER_Y_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { LEGEND_X_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { LEGEND_Y_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { XMAX_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { XMIN_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { YMAX_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { YMIN_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { ZMAX_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { ZMIN_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { DATA_STYLES_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 0 },
    { XGRID_LINE_STYLE_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { YGRID_LINE_STYLE_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { ZGRID_LINE_STYLE_USE_DEFAULT, 17, GRAPH, KI, 1, 0, 1 },
    { XY_COLORS, 18, GRAPH, KP, 0, 0, 0 },
    { XGRID_LINE_STYLE, 19, GRAPH, KP, SKIP, 0, 0 },
    { YGRID_LINE_STYLE, 19, GRAPH, KP, SKIP, 0, 0 },
    { ZGRID_LINE_STYLE, 19, GRAPH, KP, SKIP, 0, 0 },
    { DATA_STYLES, 20, GRAPH, KP, 0, 0, 0 },
    { IMAGE, 21, GRAPH, KP, 0, 0, 0 },
    { GRAPH_IMAGE, 21, GRAPH, KP, 0, 0, 0 },
    { HEADER_IMAGE, 21, GRAPH, KP, 0, 0, 0 },
    { FOOTER_IMAGE, 21, GRAPH, KP, 0, 0, 0 },
    { LEGEND_IMAGE, 21, GRAPH, KP, 0, 0, 0 },
    { TEXT_IMAGE, 21, TEXT, KP, 0, 0, 0 },
    { FOOTER_ADJUST, 64, GRAPH, KI, 3, 1, 1 },
    { HEADER_ADJUST, 64, GRAPH, KI, 3, 1, 1 },
    { TEXT_ADJUST, 64, TEXT, KI, 3, 1, 1 },
    { LEGEND_ORIENTATION, 65, GRAPH, KI, 1, 2, 1 },
    { LEGEND_ANCHOR, 66, GRAPH, KI, 1, 34, 1 },
    { XANNO_METHOD, 67, GRAPH, KI, 1, 3, 1 },
    { YANNO_METHOD, 67, GRAPH, KI, 1, 3, 1 },
    { ZANNO_METHOD, 67, GRAPH, KI, 1, 3, 1 },
    { TEXT_ATTACH_METHOD, 68, TEXT, KI, 0, 2, 1 },
    { XBAR_FORMAT, 69, GRAPH, KI, 0, 1, 1 },
    { YBAR_FORMAT, 69, GRAPH, KI, 0, 1, 1 },
    { BORDER, 70, GRAPH, KI, 0, 5, 1 },
    { FOOTER_BORDER, 70, GRAPH, KI, 0, 5, 1 },
    { GRAPH_BORDER, 70, GRAPH, KI, 0, 5, 1 },
    { HEADER_BORDER, 70, GRAPH, KI, 0, 5, 1 },
    { LEGEND_BORDER, 70, GRAPH, KI, 0, 5, 1 },
    { TEXT_BORDER, 70, TEXT, KI, 0, 5, 1 },
    { DISTN_METHOD, 71, GRAPH, KI, 0, 1, 1 },
    { LEGEND_STYLE, 72, GRAPH, KI, 2, 1, 1 },
    { PREVIEW_METHOD, 75, GRAPH, KI, 0, 100, 1 },
    { AXIS_STROKE_FONT, 76, GRAPH, KI, 13, 4, 1 },
    { AXIS_TITLE_STROKE_FONT, 76, GRAPH, KI, 13, 4, 1 },
    { TEXT_STROKE_FONT, 76, TEXT, KI, 13, 4, 1 },
    { TYPE, 77, GRAPH, KI, 0, 2, 1 },
    { ZONE_METHOD, 78, GRAPH, KI, 0, 1, 1 },
    { TEXT_PLANE, 79, TEXT, KI, 2, 4, 1 },
    { IMAGE_LAYOUT, 80, GRAPH, KI, 1, 6, 1 },
    { GRAPH_IMAGE_LAYOUT, 80, GRAPH, KI, 1, 6, 1 },
    { HEADER_IMAGE_LAYOUT, 80, GRAPH, KI, 1, 6, 1 },
    { FOOTER_IMAGE_LAYOUT, 80, GRAPH, KI, 1, 6, 1 },
    { LEGEND_IMAGE_LAYOUT, 80, GRAPH, KI, 1, 6, 1 },
    { TEXT_IMAGE_LAYOUT, 80, TEXT, KI, 1, 6, 1 },
    { LEGEND_DISTN_RANGE, 81, GRAPH, KI, 1, 2, 1 },
    { FONT_ROTATION, 83, GRAPH, KI, 2, 1, 1 },
    { XANNO_POSITION, 84, GRAPH, KI, 0, 3, 1 },
    { YANNO_POSITION, 84, GRAPH, KI, 0, 3, 1 },
    { ZANNO_POSITION, 84, GRAPH, KI, 0, 3, 1 },
};

// Types each entry point takes; any other type ends its list.
const std::set<int> graph_types = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                    18, 19, 20, 21, 64, 65, 66, 67, 69, 70, 71, 72, 75, 76, 77,
                                    78, 80, 81, 83, 84 };
// Types 68, 74 and 79 are taken only by the label entry points. A type in both sets says nothing
// about the single id: TEXT_SHOW and LEGEND_SHOW share type 1, so both lists go on past either of
// them, yet each record refuses the other's id.
const std::set<int> text_types = { 1, 2, 4, 7, 8, 11, 12, 14, 15, 21, 64, 68, 70, 74, 76, 79,
                                   80, 83 };

// Sets one pair followed by a sentinel pair on the graph; answers whether
// the sentinel was applied (the list went on past the pair).
bool graph_list_goes_on(Qel3dGraph* g, const Case& c)
{
    // Puts the sentinel at a known 10 in a call of its own, so a 20 found afterwards can only come
    // from the list under test and not from the case before.
    Qel3dSetValues(g, XROTATION, 10.0, 0);
    switch (c.kind) {
    case KI: Qel3dSetValues(g, c.id, (int)c.sample, XROTATION, 20.0, 0); break;
    // The value goes through int first because turning a negative double straight into an unsigned
    // is undefined, while int to unsigned simply wraps.
    case KC: Qel3dSetValues(g, c.id, (unsigned)(int)c.sample, XROTATION, 20.0, 0); break;
    case KD: Qel3dSetValues(g, c.id, c.sample, XROTATION, 20.0, 0); break;
    // The cast matters: a plain 0 would travel as an int, which may be narrower than the pointer
    // the callee reads.
    case KP: Qel3dSetValues(g, c.id, (void*)nullptr, XROTATION, 20.0, 0); break;
    }
    // True also when the pair itself was refused, as long as the list went on. For XROTATION as
    // the case, 12.5 is set first and then replaced by 20, so the answer still holds.
    return get_double(g, XROTATION) == 20.0;
}

// The same probe for a label, with TEXT_OFFSET_X as the sentinel that moves from 1 to 2. It has to
// be a label resource, since a label would refuse XROTATION.
bool text_list_goes_on(Qel3dText* t, const Case& c)
{
    Qel3dTextSetValues(t, TEXT_OFFSET_X, 1, 0);
    switch (c.kind) {
    case KI: Qel3dTextSetValues(t, c.id, (int)c.sample, TEXT_OFFSET_X, 2, 0); break;
    case KC: Qel3dTextSetValues(t, c.id, (unsigned)(int)c.sample, TEXT_OFFSET_X, 2, 0); break;
    case KD: Qel3dTextSetValues(t, c.id, c.sample, TEXT_OFFSET_X, 2, 0); break;
    case KP: Qel3dTextSetValues(t, c.id, (void*)nullptr, TEXT_OFFSET_X, 2, 0); break;
    }
    return text_get_int(t, TEXT_OFFSET_X) == 2;
}

// Reads a value by the case's kind from the record it belongs to.
double read_value(Qel3dGraph* g, Qel3dText* t, const Case& c)
{
    // The record chooses the getter family first, because a getter used on the other record's id
    // yields zero and a message instead of the value.
    if (c.record == TEXT) {
        if (c.kind == KD)
            return text_get_double(t, c.id);
        // Pointers are reduced to 0 for null and 1 for anything else, which matches the 0 that
        // stands for a null default in the table.
        if (c.kind == KP)
            return text_get_ptr(t, c.id) == nullptr ? 0 : 1;
        return text_get_int(t, c.id);
    }
    if (c.kind == KD)
        return get_double(g, c.id);
    if (c.kind == KP)
        return get_ptr(g, c.id) == nullptr ? 0 : 1;
    // Colours end up here as well: 0xFFFFFF comes back as 16777215, equal to the table's entry.
    return get_int(g, c.id);
}

// Only for rows with round_trip set. A pointer row would fall into the int branch and pass an int
// where the engine reads a pointer, so such a row must keep its 0.
void set_value(Qel3dGraph* g, Qel3dText* t, const Case& c)
{
    if (c.record == TEXT) {
        if (c.kind == KD)
            Qel3dTextSetValues(t, c.id, c.sample, 0);
        else
            Qel3dTextSetValues(t, c.id, (int)c.sample, 0);
    } else if (c.kind == KD) {
        Qel3dSetValues(g, c.id, c.sample, 0);
    } else {
        Qel3dSetValues(g, c.id, (int)c.sample, 0);
    }
}

}  // namespace

TEST(ResourceEveryId, TableHoldsEachResourceOnceWithItsType) {
    // The same 212 is expected of the engine's own table in the bad input test, so adding a
    // resource means changing both numbers.
    EXPECT_EQ(sizeof cases / sizeof cases[0], 212u);
    std::set<int> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id);
        // Catches a row whose id was moved to another type in the header: an id of type 7, for
        // instance, must lie between 0x700 and 0x7FF.
        EXPECT_EQ(c.id >> 8, c.type);
        // The second member of insert's result is false when the id is already in the set, so a
        // row pasted twice fails here.
        EXPECT_TRUE(seen.insert(c.id).second);
    }
}

TEST(ResourceEveryId, DefaultsOfANewGraphAndLabel) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // The label is made from the graph, and the tests destroy only the graph at the end.
    Qel3dText* t = Qel3dCreateText(g);
    ASSERT_TRUE(g && t);
    for (const Case& c : cases) {
        // The fonts, line styles and contour styles have no simple number to compare with.
        if (c.def == SKIP)
            continue;
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id);
        // Nothing may be set on the graph or the label before this loop, or the values read would
        // no longer be the defaults.
        EXPECT_EQ(read_value(g, t, c), c.def);
    }
    Qel3dDestroyGraph(g);
}

TEST(ResourceEveryId, EachEntryPointTakesExactlyItsTypes) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    ASSERT_TRUE(g && t);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id);
        // The comparison works in both directions: a type missing from the set must stop the list,
        // and a type in it must not. TEXT_PLANE with type 79 leaves XROTATION at 10 here, while
        // the label call below moves its sentinel to 2.
        EXPECT_EQ(graph_list_goes_on(g, c), graph_types.count(c.type) == 1);
        EXPECT_EQ(text_list_goes_on(t, c), text_types.count(c.type) == 1);
        // A getter given a type it does not take stops its list too.
        double after = -1;
        void* slot = nullptr;
        double dslot = 0;
        // The getter writes through an untyped address, so the slot has to fit the kind. The void
        // pointer has room for an int or a pointer, and doubles get a variable of their own.
        void* addr = c.kind == KD ? (void*)&dslot : (void*)&slot;
        // The setter probe above left XROTATION at 10 or 20, so a value other than -1 proves that
        // the getter reached the second pair. The label's sentinel holds 1 or 2 and is read the
        // same way.
        Qel3dGetValues(g, c.id, addr, XROTATION, &after, 0);
        EXPECT_EQ(after != -1, graph_types.count(c.type) == 1);
        int toff = -1;
        Qel3dTextGetValues(t, c.id, addr, TEXT_OFFSET_X, &toff, 0);
        EXPECT_EQ(toff != -1, text_types.count(c.type) == 1);
    }
    Qel3dDestroyGraph(g);
}

TEST(ResourceEveryId, ARecordRefusesTheOtherRecordsIds) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    ASSERT_TRUE(g && t);
    // The refusals are recognised by their messages, so DEBUG is turned on before the log is used.
    Qel3dSetValues(g, DEBUG, 1, 0);
    MessageLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id);
        // TEXT_IMAGE_OBSOLETE is listed as a label resource, but the label getter refuses it too.
        // Counting it as not a label's sends it to the second check, where type 14 is taken and
        // the refusal is expected.
        bool text_resource = c.record == TEXT && c.id != TEXT_IMAGE_OBSOLETE;
        // A type the graph getter does not take would end the list with a different message before
        // the record is looked at, so TEXT_PLANE and TEXT_ATTACH_METHOD are passed over here.
        if (text_resource && graph_types.count(c.type)) {
            log.clear();
            double v = 77;
            // Each kind gets a variable of its own type with a nonzero start, so the zero or null
            // found afterwards must have been written by the getter, and in the right size.
            if (c.kind == KD) {
                Qel3dGetValues(g, c.id, &v, 0);
                EXPECT_EQ(v, 0.0);
            } else if (c.kind == KP) {
                void* p = (void*)1;
                Qel3dGetValues(g, c.id, &p, 0);
                EXPECT_EQ(p, nullptr);
            } else {
                int i = 77;
                Qel3dGetValues(g, c.id, &i, 0);
                EXPECT_EQ(i, 0);
            }
            EXPECT_TRUE(log.contains("get_resource: Not expecting a text resource"));
        }
        if (!text_resource && text_types.count(c.type)) {
            log.clear();
            // One double is large enough for whatever the getter writes. Its value is compared
            // only for KD, since an int or pointer written into it would not read as a meaningful
            // double; for the other kinds the message alone is checked.
            double v = 77;
            Qel3dTextGetValues(t, c.id, &v, 0);
            if (c.kind == KD) {
                EXPECT_EQ(v, 0.0);
            }
            EXPECT_TRUE(log.contains("get_resource: Expecting a text resource"));
        }
    }
    Qel3dDestroyGraph(g);
}

TEST(ResourceEveryId, SettableValuesReadBackUnchanged) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    ASSERT_TRUE(g && t);
    for (const Case& c : cases) {
        if (!c.round_trip)
            continue;
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << c.id);
        // If the sample equalled the default, a setter that did nothing would pass the check
        // below.
        ASSERT_NE(c.sample, c.def);
        set_value(g, t, c);
        // The value is read right after its own set because all rows share one graph and one
        // label. Later rows touch related settings, such as GRAPH_X_USE_DEFAULT after GRAPH_X, so
        // reading everything at the end would mix their effects.
        EXPECT_EQ(read_value(g, t, c), c.sample);
    }
    Qel3dDestroyGraph(g);
}
