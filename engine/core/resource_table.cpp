// resource_table.cpp - the resource table, the type table and the lookup.
//
// Rows stand grouped by type, in index order, so a type's rows are found
// from its first row; index_resource_table fills the first rows and counts
// in one pass. The lookup checks the index against the type's own count,
// so an id of a type without rows or an index past the type's rows finds
// nothing instead of a neighbouring row.
#include "resource_table.h"

#include "graph.h"

#include <cstddef>

namespace {

// Short aliases for the change flags, so that a table row stays on one line. A row may join
// several with |, and 0 means that the row itself marks no region as changed, as with WIDTH and
// HEIGHT.
constexpr int CG = QEL3D_CHANGED_GRAPH;
constexpr int CH = QEL3D_CHANGED_HEADER;
constexpr int CF = QEL3D_CHANGED_FOOTER;
constexpr int CL = QEL3D_CHANGED_LEGEND;
// In the table this flag stands only together with CG and CL: on the axis bounds and their
// use-default flags, the drop lines, and the data styles with their use-default flag.
constexpr int CD = QEL3D_CHANGED_DATA;
// The full redraw, as opposed to a set of single regions. The repaint also falls back to this
// value when the back buffer holds no valid picture.
constexpr int ALL = QEL3D_CHANGED_ALL;

// Builds one row. The offsets are taken at compile time and may reach into nested members, such as
// header.image.transparent, so one row form serves plain fields and fields of embedded blocks
// alike. The name is made with #id after G or one of its siblings has passed id on. An id that was
// itself a macro would therefore arrive already expanded, and the row would carry its value as
// text instead of its name. The ids have to be enumerators or constants for the names to come out
// right.
#define ROW_(id, rec, type, member, aux, flags, rule, a, b) \
    { id, rec, #id, offsetof(type, member), aux, flags, rule, a, b }
// A graph value that needs nothing but its own member. The aux offset is 0, which is also the
// offset of a record's first member, so the number alone does not tell whether a row has a
// companion member; that depends on the rule.
#define G(id, m, f, r)             ROW_(id, QEL3D_GRAPH_RECORD, Qel3dGraph, m, 0, f, r, 0, 0)
// As G, with two numbers for the rule. What they mean depends on the rule: the RULE_CLAMP rows
// pass 0 and 20, while the RULE_MASK rows pass 3 or 7 in the first and leave the second 0.
#define GX(id, m, f, r, a, b)      ROW_(id, QEL3D_GRAPH_RECORD, Qel3dGraph, m, 0, f, r, a, b)
// As G, with the offset of a second member that belongs to the value. For XMAX that is the flag
// xmax_use_default, for FOOTER_STRINGS the count footer.string_count, and for HEADER_FONT the
// whole block header.font that contains the value. Both offsets count from the start of
// Qel3dGraph.
#define GA(id, m, x, f, r)         ROW_(id, QEL3D_GRAPH_RECORD, Qel3dGraph, m, offsetof(Qel3dGraph, x), f, r, 0, 0)
// Companion member and rule numbers together. The graph's background colours use it: the value is
// the color field and aux is the record around it. BACKGROUND_COLOR passes 0xFFFFFF where the
// other colour records pass -1.
#define GAX(id, m, x, f, r, a, b)  ROW_(id, QEL3D_GRAPH_RECORD, Qel3dGraph, m, offsetof(Qel3dGraph, x), f, r, a, b)
// The same forms for a chart label. These offsets count from the start of a Qel3dText, so a row is
// meaningful only together with its record field; added to a graph's address, the offset would
// land on an unrelated member.
#define T(id, m, f, r)             ROW_(id, QEL3D_TEXT_RECORD, Qel3dText, m, 0, f, r, 0, 0)
#define TX(id, m, f, r, a, b)      ROW_(id, QEL3D_TEXT_RECORD, Qel3dText, m, 0, f, r, a, b)
// Here the companion offset is taken within Qel3dText too, so the value and its aux member always
// lie in the same record.
#define TA(id, m, x, f, r)         ROW_(id, QEL3D_TEXT_RECORD, Qel3dText, m, offsetof(Qel3dText, x), f, r, 0, 0)
#define TAX(id, m, x, f, r, a, b)  ROW_(id, QEL3D_TEXT_RECORD, Qel3dText, m, offsetof(Qel3dText, x), f, r, a, b)

// The position of a row is part of its identity. The upper byte of an id is the type and the lower
// byte the index within that type's group, so a new row belongs at the end of its group, with the
// next index. A row put in the middle shifts the ones behind it, and find_resource then refuses
// their ids. For the same reason the RULE_NOT_SETTABLE rows among the strings have to stay:
// LEGEND_TITLE stands behind them and is found by its place.
const Qel3dResourceRow resource_table[] = {
    // type 1: booleans
    G(DEBUG, debug, ALL, RULE_COMMON),
    G(DOUBLE_BUFFER, double_buffer, 0, RULE_BUFFER),
    G(DRAW_CONTOURS, draw_contours, ALL, RULE_COMMON),
    G(DRAW_HIDDEN_LINES, draw_hidden_lines, CG, RULE_COMMON),
    G(DRAW_MESH, draw_mesh, ALL, RULE_COMMON),
    G(DRAW_SHADED, draw_shaded, ALL, RULE_COMMON),
    G(DRAW_ZONES, draw_zones, ALL, RULE_COMMON),
    G(LEGEND_SHOW, legend_show, CL, RULE_COMMON),
    G(REPAINT, repaint, ALL, RULE_COMMON),
    G(SOLID_SURFACE, solid_surface, CG, RULE_COMMON),
    T(TEXT_LINE_SHOW, line_show, CG, RULE_COMMON),
    T(TEXT_SHOW, show, CG, RULE_COMMON),
    G(VIEW_NORMALIZED, view_normalized, CG, RULE_COMMON),
    G(XAXIS_SHOW, xaxis_show, CG, RULE_COMMON),
    G(XMESH_SHOW, xmesh_show, CG, RULE_COMMON),
    G(YAXIS_SHOW, yaxis_show, CG, RULE_COMMON),
    G(YMESH_SHOW, ymesh_show, CG, RULE_COMMON),
    G(ZAXIS_SHOW, zaxis_show, CG, RULE_COMMON),
    T(TEXT_IMAGE_MINIMUM_SIZE, title.image.minimum_size, CG, RULE_COMMON),
    G(HEADER_IMAGE_MINIMUM_SIZE, header.image.minimum_size, CG, RULE_COMMON),
    G(FOOTER_IMAGE_MINIMUM_SIZE, footer.image.minimum_size, CG, RULE_COMMON),
    G(USE_TRUETYPE, use_truetype, CG, RULE_COMMON),
    G(DRAW_DROP_LINES, draw_drop_lines, CG | CL | CD, RULE_COMMON),
    G(IMAGE_TRANSPARENT, image.transparent, ALL, RULE_COMMON),
    G(GRAPH_IMAGE_TRANSPARENT, graph_image.transparent, CG, RULE_COMMON),
    G(HEADER_IMAGE_TRANSPARENT, header.image.transparent, CH, RULE_COMMON),
    G(FOOTER_IMAGE_TRANSPARENT, footer.image.transparent, CF, RULE_COMMON),
    G(LEGEND_IMAGE_TRANSPARENT, legend_image.transparent, CL, RULE_COMMON),
    T(TEXT_IMAGE_TRANSPARENT, title.image.transparent, CG, RULE_COMMON),
    // type 2: colours
    GAX(BACKGROUND_COLOR, background.color, background, ALL, RULE_COLOR_RECORD, 0xFFFFFF, 0),
    GAX(DATA_AREA_BACKGROUND_COLOR, data_area_background.color, data_area_background, CG, RULE_COLOR_RECORD, -1, 0),
    GAX(FOOTER_BACKGROUND_COLOR, footer.background.color, footer.background, CF, RULE_COLOR_RECORD, -1, 0),
    G(FOOTER_FOREGROUND_COLOR, footer.foreground, CF, RULE_COMMON),
    GX(FOREGROUND_COLOR, foreground, ALL, RULE_COLOR_UNSET, 0, 0),
    GAX(GRAPH_BACKGROUND_COLOR, graph_background.color, graph_background, CG, RULE_COLOR_RECORD, -1, 0),
    G(GRAPH_FOREGROUND_COLOR, graph_foreground, CG, RULE_COMMON),
    GAX(HEADER_BACKGROUND_COLOR, header.background.color, header.background, CH, RULE_COLOR_RECORD, -1, 0),
    G(HEADER_FOREGROUND_COLOR, header.foreground, CH, RULE_COMMON),
    GAX(LEGEND_BACKGROUND_COLOR, legend_background.color, legend_background, CL, RULE_COLOR_RECORD, -1, 0),
    G(LEGEND_FOREGROUND_COLOR, legend_foreground, CL, RULE_COMMON),
    GX(MESH_BOTTOM_COLOR, mesh_bottom_color, CG, RULE_COLOR_UNSET, 0, 0),
    GX(MESH_TOP_COLOR, mesh_top_color, CG, RULE_COLOR_UNSET, 0, 0),
    GX(SURFACE_BOTTOM_COLOR, surface_bottom_color, CG, RULE_COLOR_UNSET, 0x707070, 0),
    GX(SURFACE_TOP_COLOR, surface_top_color, CG, RULE_COLOR_UNSET, 0xD3D3D3, 0),
    TAX(TEXT_BACKGROUND_COLOR, title.background.color, title.background, CG, RULE_COLOR_RECORD, -1, 0),
    T(TEXT_FOREGROUND_COLOR, title.foreground, CG, RULE_COMMON),
    // type 3: contour styles
    GA(CONTOUR_STYLES, contour_styles, contour_style_count, ALL, RULE_CONTOUR_STYLES),
    // type 4: sizes in pixels
    GA(AXIS_STROKE_SIZE, axis_font.stroke_size, axis_font, CG, RULE_AXIS_STROKE_SIZE),
    GA(AXIS_TITLE_STROKE_SIZE, axis_title_font.stroke_size, axis_title_font, CG, RULE_AXIS_STROKE_SIZE),
    GX(BORDER_WIDTH, border_width, ALL, RULE_CLAMP, 0, 20),
    GX(FOOTER_BORDER_WIDTH, footer.border_width, CF, RULE_CLAMP, 0, 20),
    G(FOOTER_HEIGHT, footer.rect.height, 0, RULE_READ_ONLY),
    G(FOOTER_WIDTH, footer.rect.width, 0, RULE_READ_ONLY),
    GX(GRAPH_BORDER_WIDTH, graph_border_width, CG, RULE_CLAMP, 0, 20),
    GA(GRAPH_HEIGHT, graph_height, graph_height_use_default, CG, RULE_ABS_SIZE),
    GA(GRAPH_WIDTH, graph_width, graph_width_use_default, CG, RULE_ABS_SIZE),
    GX(HEADER_BORDER_WIDTH, header.border_width, CH, RULE_CLAMP, 0, 20),
    G(HEADER_HEIGHT, header.rect.height, 0, RULE_READ_ONLY),
    G(HEADER_WIDTH, header.rect.width, 0, RULE_READ_ONLY),
    GX(LEGEND_BORDER_WIDTH, legend_border_width, CL, RULE_CLAMP, 0, 20),
    G(LEGEND_HEIGHT, legend_rect.height, 0, RULE_READ_ONLY),
    G(LEGEND_WIDTH, legend_rect.width, 0, RULE_READ_ONLY),
    TX(TEXT_BORDER_WIDTH, title.border_width, ALL, RULE_CLAMP, 0, 20),
    TA(TEXT_STROKE_SIZE, title.font.stroke_size, title.font, CG, RULE_TEXT_STROKE_SIZE),
    G(WIDTH, width, 0, RULE_BUFFER),
    G(HEIGHT, height, 0, RULE_BUFFER),
    // type 5: distribution table
    G(DISTN_TABLE, distn_table, ALL, RULE_DISTN_TABLE),
    // type 6: data sets
    G(SURFACE_DATA, surface_data, ALL, RULE_DATA_SET),
    G(ZONE_DATA, zone_data, ALL, RULE_DATA_SET),
    // type 7: real numbers
    G(XBAR_SPACING, xbar_spacing, CG, RULE_BAR_SPACING),
    G(YBAR_SPACING, ybar_spacing, CG, RULE_BAR_SPACING),
    G(PERSPECTIVE_DEPTH, perspective_depth, CG, RULE_PERSPECTIVE),
    T(TEXT_ATTACH_POINT_X, attach_point_x, CG, RULE_COMMON),
    T(TEXT_ATTACH_POINT_Y, attach_point_y, CG, RULE_COMMON),
    T(TEXT_ATTACH_POINT_Z, attach_point_z, CG, RULE_COMMON),
    G(VIEW_SCALE, view_scale, CG, RULE_VIEW_SCALE),
    G(VIEW_XTRANSLATE, view_xtranslate, CG, RULE_COMMON),
    G(VIEW_YTRANSLATE, view_ytranslate, CG, RULE_COMMON),
    GA(XMAX, xmax, xmax_use_default, CG | CL | CD, RULE_AXIS_BOUND),
    GA(XMIN, xmin, xmin_use_default, CG | CL | CD, RULE_AXIS_BOUND),
    G(XROTATION, xrotation, CG, RULE_COMMON),
    G(XSCALE, xscale, CG, RULE_XY_SCALE),
    GA(YMAX, ymax, ymax_use_default, CG | CL | CD, RULE_AXIS_BOUND),
    GA(YMIN, ymin, ymin_use_default, CG | CL | CD, RULE_AXIS_BOUND),
    G(YROTATION, yrotation, CG, RULE_COMMON),
    G(YSCALE, yscale, CG, RULE_XY_SCALE),
    GA(ZMAX, zmax, zmax_use_default, CG | CL | CD, RULE_AXIS_BOUND),
    GA(ZMIN, zmin, zmin_use_default, CG | CL | CD, RULE_AXIS_BOUND),
    G(ZORIGIN, zorigin, CG, RULE_COMMON),
    G(ZROTATION, zrotation, CG, RULE_COMMON),
    G(ZSCALE, zscale, CG, RULE_Z_SCALE),
    // type 8: fonts
    GA(FOOTER_FONT, footer.font.font, footer.font, CF, RULE_FONT),
    GA(HEADER_FONT, header.font.font, header.font, CH, RULE_FONT),
    GA(LEGEND_FONT, legend_font.font, legend_font, CL, RULE_FONT),
    TA(TEXT_FONT, title.font.font, title.font, CG, RULE_FONT),
    GA(AXIS_FONT, axis_font.font, axis_font, CG, RULE_AXIS_FONT),
    GA(AXIS_TITLE_FONT, axis_title_font.font, axis_title_font, CG, RULE_AXIS_FONT),
    // type 9: functions
    G(LEGEND_LABEL_FUNC, legend_label_func, CL, RULE_POINTER),
    // type 11: counts, levels and filters
    G(NUM_DISTN_LEVELS, num_distn_levels, ALL, RULE_NUM_LEVELS),
    GX(PROJECT_ZMAX, project_zmax, CG | CL, RULE_MASK, 3, 0),
    GX(PROJECT_ZMIN, project_zmin, CG | CL, RULE_MASK, 3, 0),
    T(TEXT_ATTACH_INDEX_X, attach_index_x, CG, RULE_COMMON),
    T(TEXT_ATTACH_INDEX_Y, attach_index_y, CG, RULE_COMMON),
    GX(XGRID_LINES, xgrid_lines, CG, RULE_MASK, 7, 0),
    GX(XMESH_FILTER, xmesh_filter, CG, RULE_MESH_FILTER, 0, 0),
    GX(YGRID_LINES, ygrid_lines, CG, RULE_MASK, 7, 0),
    GX(YMESH_FILTER, ymesh_filter, CG, RULE_MESH_FILTER, 1, 0),
    GX(ZGRID_LINES, zgrid_lines, CG, RULE_MASK, 7, 0),
    G(LEGEND_LABEL_FILTER, legend_label_filter, CL, RULE_COMMON),
    T(TEXT_ATTACH_INDEX_POINT, attach_index_point, CG, RULE_COMMON),
    T(TEXT_ATTACH_INDEX_SERIES, attach_index_series, CG, RULE_COMMON),
    // type 12: positions in pixels
    GA(FOOTER_X, footer.x, footer.x_use_default, CF, RULE_POSITION),
    GA(FOOTER_Y, footer.y, footer.y_use_default, CF, RULE_POSITION),
    GA(GRAPH_X, graph_x, graph_x_use_default, CG, RULE_POSITION),
    GA(GRAPH_Y, graph_y, graph_y_use_default, CG, RULE_POSITION),
    GA(HEADER_X, header.x, header.x_use_default, CH, RULE_POSITION),
    GA(HEADER_Y, header.y, header.y_use_default, CH, RULE_POSITION),
    GA(LEGEND_X, legend_x, legend_x_use_default, CL, RULE_POSITION),
    GA(LEGEND_Y, legend_y, legend_y_use_default, CL, RULE_POSITION),
    T(TEXT_ATTACH_PIXEL_X, attach_pixel_x, ALL, RULE_COMMON),
    T(TEXT_ATTACH_PIXEL_Y, attach_pixel_y, ALL, RULE_COMMON),
    T(TEXT_OFFSET_X, offset_x, ALL, RULE_COMMON),
    T(TEXT_OFFSET_Y, offset_y, ALL, RULE_COMMON),
    // type 14: strings
    G(XAXIS_TITLE, xaxis_title, CG, RULE_STRING),
    G(YAXIS_TITLE, yaxis_title, CG, RULE_STRING),
    G(ZAXIS_TITLE, zaxis_title, CG, RULE_STRING),
    T(TEXT_PRINT_FONT, print_font, CG, RULE_STRING),
    G(NAME, name, CG, RULE_STRING),
    G(IMAGE_OBSOLETE, image.file_name, 0, RULE_NOT_SETTABLE),
    G(GRAPH_IMAGE_OBSOLETE, graph_image.file_name, 0, RULE_NOT_SETTABLE),
    G(HEADER_IMAGE_OBSOLETE, header.image.file_name, 0, RULE_NOT_SETTABLE),
    G(FOOTER_IMAGE_OBSOLETE, footer.image.file_name, 0, RULE_NOT_SETTABLE),
    G(LEGEND_IMAGE_OBSOLETE, legend_image.file_name, 0, RULE_NOT_SETTABLE),
    T(TEXT_IMAGE_OBSOLETE, title.image.file_name, 0, RULE_NOT_SETTABLE),
    G(LEGEND_TITLE, legend_title, CL, RULE_STRING),
    // type 15: string lists
    GA(FOOTER_STRINGS, footer.strings, footer.string_count, CF, RULE_STRING_LIST),
    GA(HEADER_STRINGS, header.strings, header.string_count, CH, RULE_STRING_LIST),
    GA(LEGEND_STRINGS, legend_strings, legend_string_count, CL, RULE_STRING_LIST),
    TA(TEXT_STRINGS, title.strings, title.string_count, ALL, RULE_STRING_LIST),
    GA(XDATA_LABELS, xdata_labels, xdata_label_count, CG, RULE_STRING_LIST),
    GA(YDATA_LABELS, ydata_labels, ydata_label_count, CG, RULE_STRING_LIST),
    // type 16: value labels
    GA(XVALUE_LABELS, xvalue_labels, xvalue_label_count, CG, RULE_VALUE_LABELS),
    GA(YVALUE_LABELS, yvalue_labels, yvalue_label_count, CG, RULE_VALUE_LABELS),
    GA(ZVALUE_LABELS, zvalue_labels, zvalue_label_count, CG, RULE_VALUE_LABELS),
    // type 17: use-default flags
    G(FOOTER_X_USE_DEFAULT, footer.x_use_default, CF, RULE_COMMON),
    G(FOOTER_Y_USE_DEFAULT, footer.y_use_default, CF, RULE_COMMON),
    G(GRAPH_HEIGHT_USE_DEFAULT, graph_height_use_default, CG, RULE_COMMON),
    G(GRAPH_WIDTH_USE_DEFAULT, graph_width_use_default, CG, RULE_COMMON),
    G(GRAPH_X_USE_DEFAULT, graph_x_use_default, CG, RULE_COMMON),
    G(GRAPH_Y_USE_DEFAULT, graph_y_use_default, CG, RULE_COMMON),
    G(HEADER_X_USE_DEFAULT, header.x_use_default, CH, RULE_COMMON),
    G(HEADER_Y_USE_DEFAULT, header.y_use_default, CH, RULE_COMMON),
    G(LEGEND_X_USE_DEFAULT, legend_x_use_default, CL, RULE_COMMON),
    G(LEGEND_Y_USE_DEFAULT, legend_y_use_default, CL, RULE_COMMON),
    G(XMAX_USE_DEFAULT, xmax_use_default, CG | CL | CD, RULE_BOUND_USE_DEFAULT),
    G(XMIN_USE_DEFAULT, xmin_use_default, CG | CL | CD, RULE_BOUND_USE_DEFAULT),
    G(YMAX_USE_DEFAULT, ymax_use_default, CG | CL | CD, RULE_BOUND_USE_DEFAULT),
    G(YMIN_USE_DEFAULT, ymin_use_default, CG | CL | CD, RULE_BOUND_USE_DEFAULT),
    G(ZMAX_USE_DEFAULT, zmax_use_default, CG | CL | CD, RULE_BOUND_USE_DEFAULT),
    G(ZMIN_USE_DEFAULT, zmin_use_default, CG | CL | CD, RULE_BOUND_USE_DEFAULT),
    G(DATA_STYLES_USE_DEFAULT, data_styles.use_default, CG | CL | CD, RULE_DATA_STYLES_USE_DEFAULT),
    GA(XGRID_LINE_STYLE_USE_DEFAULT, xgrid_style.use_default, xgrid_style, CG, RULE_GRID_STYLE_USE_DEFAULT),
    GA(YGRID_LINE_STYLE_USE_DEFAULT, ygrid_style.use_default, ygrid_style, CG, RULE_GRID_STYLE_USE_DEFAULT),
    GA(ZGRID_LINE_STYLE_USE_DEFAULT, zgrid_style.use_default, zgrid_style, CG, RULE_GRID_STYLE_USE_DEFAULT),
    // type 18: per-cell colours
    GA(XY_COLORS, xy_colors, xy_color_count, CG, RULE_XY_COLORS),
    // type 19: line styles
    GA(XGRID_LINE_STYLE, xgrid_style.value, xgrid_style, CG, RULE_GRID_STYLE),
    GA(YGRID_LINE_STYLE, ygrid_style.value, ygrid_style, CG, RULE_GRID_STYLE),
    GA(ZGRID_LINE_STYLE, zgrid_style.value, zgrid_style, CG, RULE_GRID_STYLE),
    // type 20: data styles
    GA(DATA_STYLES, data_styles.list, data_styles, CG | CL | CD, RULE_DATA_STYLES),
    // type 21: image file names
    GA(IMAGE, image.file_name, image, ALL, RULE_IMAGE),
    GA(GRAPH_IMAGE, graph_image.file_name, graph_image, CG, RULE_IMAGE),
    GA(HEADER_IMAGE, header.image.file_name, header.image, CH, RULE_IMAGE),
    GA(FOOTER_IMAGE, footer.image.file_name, footer.image, CF, RULE_IMAGE),
    GA(LEGEND_IMAGE, legend_image.file_name, legend_image, CL, RULE_IMAGE),
    TA(TEXT_IMAGE, title.image.file_name, title.image, CG, RULE_IMAGE),
    // type 64: adjust
    G(FOOTER_ADJUST, footer.adjust, CF, RULE_COMMON),
    G(HEADER_ADJUST, header.adjust, CH, RULE_COMMON),
    T(TEXT_ADJUST, title.adjust, CG, RULE_COMMON),
    // types 65 to 67: orientation, anchor, annotation method
    G(LEGEND_ORIENTATION, legend_orientation, CL, RULE_COMMON),
    G(LEGEND_ANCHOR, legend_anchor, CL, RULE_COMMON),
    G(XANNO_METHOD, xanno_method, CG, RULE_COMMON),
    G(YANNO_METHOD, yanno_method, CG, RULE_COMMON),
    G(ZANNO_METHOD, zanno_method, CG, RULE_ZANNO_METHOD),
    // type 68: attach method
    T(TEXT_ATTACH_METHOD, attach_method, CG, RULE_ATTACH_METHOD),
    // type 69: bar format
    G(XBAR_FORMAT, xbar_format, CG, RULE_COMMON),
    G(YBAR_FORMAT, ybar_format, CG, RULE_COMMON),
    // type 70: borders
    G(BORDER, border, ALL, RULE_COMMON),
    G(FOOTER_BORDER, footer.border, CF, RULE_COMMON),
    G(GRAPH_BORDER, graph_border, CG, RULE_COMMON),
    G(HEADER_BORDER, header.border, CH, RULE_COMMON),
    G(LEGEND_BORDER, legend_border, CL, RULE_COMMON),
    T(TEXT_BORDER, title.border, ALL, RULE_COMMON),
    // types 71, 72, 75: distribution method, legend style, preview method
    G(DISTN_METHOD, distn_method, ALL, RULE_DISCARD_CONTOURS),
    G(LEGEND_STYLE, legend_style, CL, RULE_COMMON),
    G(PREVIEW_METHOD, preview_method, 0, RULE_STORE_SILENT),
    // type 76: stroke fonts
    G(AXIS_STROKE_FONT, axis_font.stroke_font, CG, RULE_COMMON),
    G(AXIS_TITLE_STROKE_FONT, axis_title_font.stroke_font, CG, RULE_COMMON),
    T(TEXT_STROKE_FONT, title.font.stroke_font, CG, RULE_COMMON),
    // types 77 to 79: chart type, zone method, label plane
    G(TYPE, type, ALL, RULE_COMMON),
    G(ZONE_METHOD, zone_method, CG, RULE_COMMON),
    T(TEXT_PLANE, plane, CG, RULE_COMMON),
    // type 80: image layouts
    G(IMAGE_LAYOUT, image.layout, ALL, RULE_COMMON),
    G(GRAPH_IMAGE_LAYOUT, graph_image.layout, CG, RULE_COMMON),
    G(HEADER_IMAGE_LAYOUT, header.image.layout, CH, RULE_COMMON),
    G(FOOTER_IMAGE_LAYOUT, footer.image.layout, CF, RULE_COMMON),
    G(LEGEND_IMAGE_LAYOUT, legend_image.layout, CL, RULE_COMMON),
    T(TEXT_IMAGE_LAYOUT, title.image.layout, ALL, RULE_COMMON),
    // types 81, 83, 84: distribution range, font rotation, annotation positions
    G(LEGEND_DISTN_RANGE, legend_distn_range, CL, RULE_COMMON),
    G(FONT_ROTATION, font_rotation, ALL, RULE_COMMON),
    G(XANNO_POSITION, xanno_position, CG, RULE_COMMON),
    G(YANNO_POSITION, yanno_position, CG, RULE_COMMON),
    G(ZANNO_POSITION, zanno_position, CG, RULE_COMMON),
};

#undef ROW_
#undef G
#undef GX
#undef GA
#undef GAX
#undef T
#undef TX
#undef TA
#undef TAX

// Taken from the array itself, so adding a row needs no second edit. The cast to int matches the
// loop counter and the int that resource_rows hands out.
constexpr int RESOURCE_COUNT = (int)(sizeof resource_table / sizeof resource_table[0]);

// One-letter kinds that keep the type table in columns. N in a column means that the function of
// that column takes no value of the type: contour styles have N in both chart label columns, while
// the attach method has N in both graph columns.
constexpr Qel3dValueKind N = QEL3D_KIND_NONE;
constexpr Qel3dValueKind I = QEL3D_KIND_INT;
// Used only in the two set columns of the colour type. Its member and both get columns are I, so a
// colour is passed in as its own kind but stored and handed back as an int.
constexpr Qel3dValueKind C = QEL3D_KIND_COLOR;
constexpr Qel3dValueKind D = QEL3D_KIND_DOUBLE;
constexpr Qel3dValueKind P = QEL3D_KIND_POINTER;

// Per type: member kind, then how Qel3dSetValues, Qel3dTextSetValues,
// Qel3dGetValues and Qel3dTextGetValues take its values. A graph font
// travels as an int handle (sign-extended back); a chart label's font as a
// full pointer. Types 0 to 21 stand at their own position, 64 to 84 after.
Qel3dTypeRow type_table[] = {
    {  0, N, N, N, N, N, -1, 0 },
    {  1, I, I, I, I, I, -1, 0 },   // booleans
    {  2, I, C, C, I, I, -1, 0 },   // colours
    {  3, P, P, N, P, N, -1, 0 },   // contour styles
    {  4, I, I, I, I, I, -1, 0 },   // sizes
    {  5, P, P, N, P, N, -1, 0 },   // distribution table
    {  6, P, P, N, P, N, -1, 0 },   // data sets
    {  7, D, D, D, D, D, -1, 0 },   // real numbers
    {  8, P, I, P, P, P, -1, 0 },   // fonts
    {  9, P, P, N, P, N, -1, 0 },   // functions
    { 10, I, I, N, I, N, -1, 0 },
    { 11, I, I, I, I, I, -1, 0 },   // counts, levels, filters
    { 12, I, I, I, I, I, -1, 0 },   // positions
    { 13, I, I, N, I, N, -1, 0 },
    { 14, P, P, P, P, P, -1, 0 },   // strings
    { 15, P, P, P, P, P, -1, 0 },   // string lists
    { 16, P, P, N, P, N, -1, 0 },   // value labels
    { 17, I, I, N, I, N, -1, 0 },   // use-default flags
    { 18, P, P, N, P, N, -1, 0 },   // per-cell colours
    { 19, P, P, N, P, N, -1, 0 },   // line styles
    { 20, P, P, N, P, N, -1, 0 },   // data styles
    { 21, P, P, P, P, P, -1, 0 },   // image file names
    { 64, I, I, I, I, I, -1, 0 },   // adjust
    { 65, I, I, N, I, N, -1, 0 },   // orientation
    { 66, I, I, N, I, N, -1, 0 },   // anchor
    { 67, I, I, N, I, N, -1, 0 },   // annotation method
    { 68, I, N, I, N, I, -1, 0 },   // attach method
    { 69, I, I, N, I, N, -1, 0 },   // bar format
    { 70, I, I, I, I, I, -1, 0 },   // border type
    { 71, I, I, N, I, N, -1, 0 },   // distribution method
    { 72, I, I, N, I, N, -1, 0 },   // legend style
    { 73, N, N, N, N, N, -1, 0 },   // line pattern (no resources)
    { 74, I, N, I, N, I, -1, 0 },   // planes (no resources)
    { 75, I, I, N, I, N, -1, 0 },   // preview method
    { 76, I, I, I, I, I, -1, 0 },   // stroke font
    { 77, I, I, N, I, N, -1, 0 },   // chart type
    { 78, I, I, N, I, N, -1, 0 },   // zone method
    { 79, I, N, I, N, I, -1, 0 },   // label plane
    { 80, I, I, I, I, I, -1, 0 },   // image layout
    { 81, I, I, N, I, N, -1, 0 },   // distribution range
    { 82, N, N, N, N, N, -1, 0 },   // symbol shape (no resources)
    { 83, I, I, I, I, I, -1, 0 },   // font rotation
    { 84, I, I, N, I, N, -1, 0 },   // annotation position
};

// 43 rows: 22 for types 0 to 21 and 21 for types 64 to 84.
constexpr int TYPE_COUNT = (int)(sizeof type_table / sizeof type_table[0]);
// Types 22 to 63 do not exist. This constant and the next two close that gap, so that the table
// needs no filler rows.
constexpr int FIRST_ENUM_TYPE = 64;
// Has to equal the number of rows standing before type 64. Adding a type 22 behind type 21 would
// move this to 23; otherwise type_row would look one row too early for the types from 64 up, find
// another type number there and answer NULL.
constexpr int FIRST_ENUM_ROW = 22;   // the row of type 64
constexpr int LAST_TYPE = 84;

// Set once by index_resource_table and never cleared. It keeps the counts in type_table from being
// added up a second time.
bool indexed = false;

// Turns a type number into its place in type_table without searching. Types below 64 stand at
// their own number; the later ones are moved down, so type 70 is at 70 - 64 + 22 = 28. The result
// is writable because index_resource_table fills in first and count through it; other code gets
// the const view from find_type_row.
Qel3dTypeRow* type_row(int type)
{
    int at;
    if (type >= 0 && type < FIRST_ENUM_TYPE)
        at = type;
    else if (type >= FIRST_ENUM_TYPE && type <= LAST_TYPE)
        at = type - FIRST_ENUM_TYPE + FIRST_ENUM_ROW;
    else
        return nullptr;
    // Catches the numbers in the gap, which pass the first branch above. Type 50 lies past the 43
    // rows, and type 30 lands on the row of type 72, whose number differs. The bound has to be
    // tested first, since the second test reads the row.
    if (at >= TYPE_COUNT || type_table[at].type != type)
        return nullptr;
    return &type_table[at];
}

}  // namespace

// Completes type_table from resource_table on the first call; later calls return at once. There is
// no failing path, so the answer is always 1. find_type_row calls it by itself, so a lookup needs
// no preparation by its caller.
int index_resource_table()
{
    if (indexed)
        return 1;
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        // The upper part of the id is the type: 0x0204 gives 2. A row whose type has no entry in
        // type_table is skipped; resource_rows still lists it, but find_resource cannot reach it.
        Qel3dTypeRow* t = type_row(resource_table[i].id >> 8);
        if (!t)
            continue;
        // The table sets first to -1 because 0 is a real position: the booleans start at row 0.
        // With 29 booleans in front, the colours get 29. Only the first row met sets it, so later
        // rows of the type leave it alone.
        if (t->first < 0)
            t->first = i;
        // The count serves as the upper limit for an index, which holds only while the rows of a
        // type stand together. A row strayed into another group would raise the count here without
        // being reachable from first.
        t->count++;
    }
    // Set only after the whole pass, when the first rows and counts of all types are complete.
    indexed = true;
    return 1;
}

// The type row with first and count filled in. NULL means an unknown type; a known type without
// resources, such as 10 or 73, gives a row whose first is still -1 and whose count is 0, so a
// caller has to check first before using it as a position.
const Qel3dTypeRow* find_type_row(int type)
{
    // Has to come before the row is handed out; until the pass has run, every type looks as if it
    // had no resources.
    index_resource_table();
    return type_row(type);
}

// Finds a row by arithmetic, without a search: 0x0204 is type 2, index 4, and with the colours
// starting at row 29 that is row 33, FOREGROUND_COLOR. NULL for any id without a row. The result
// points into the static table, so it stays valid and is not to be freed.
const Qel3dResourceRow* find_resource(int id)
{
    // The mask keeps the type within one byte even for a negative or oversized id. Such an id may
    // still hit a real type here, as 0x10204 hits type 2, and is turned away by the test of its
    // upper bits below.
    const Qel3dTypeRow* t = find_type_row((id >> 8) & 0xFF);
    // Bits above 15 name no resource; neither does an index past the rows.
    if (!t || (id & ~0xFFFF) || t->first < 0)
        return nullptr;
    // The lower byte, 0 to 255, so one type can hold at most 256 resources and the index is never
    // negative.
    int index = id & 0xFF;
    // Keeps the access below inside the table. Type 84 has three rows at the very end, so its
    // index 3 would already read past the array.
    if (index >= t->count)
        return nullptr;
    const Qel3dResourceRow* row = &resource_table[t->first + index];
    // Compares the id found with the id asked for. While the table is in index order they are
    // equal; should a row be missing or misplaced, the lookup answers NULL instead of another
    // resource's offsets.
    return row->id == id ? row : nullptr;
}

// 1 when the id names a value of a chart label that can be set. Unknown ids and ids of graph
// resources give 0.
int is_text_resource(int id)
{
    const Qel3dResourceRow* row = find_resource(id);
    // The record field decides, not the type, because most types mix graph and label rows. The
    // last test leaves out TEXT_IMAGE_OBSOLETE, which is a label row but cannot be set.
    return row && row->record == QEL3D_TEXT_RECORD && row->rule != RULE_NOT_SETTABLE;
}

// The whole table in its stored order, for callers that walk all rows. It does not need the index
// pass, because it uses neither first nor count.
const Qel3dResourceRow* resource_rows(int* count)
{
    // The count is optional; a caller that passes NULL gets just the table.
    if (count)
        *count = RESOURCE_COUNT;
    return resource_table;
}
