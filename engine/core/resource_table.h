// resource_table.h - the resource and type tables and their lookup.
//
// One row per resource says where its value lives (a member of the graph or
// the text record, found by offset), which change flags a change adds and
// which setting rule applies; set_resource.cpp interprets the rules. The
// type table says, per type, how values of that type travel through each of
// the four entry points. Invariant: a lookup answers a row only for an id
// whose type has rows and whose index is below the type's row count, so no
// id ever reads outside the tables or the records.
#pragma once

#include <cstddef>

// How a value is stored in its member, or travels through a list.
enum Qel3dValueKind {
    QEL3D_KIND_NONE,      // not accepted / no member
    QEL3D_KIND_INT,       // 4 bytes; colours travel as ints too
    QEL3D_KIND_COLOR,     // read from a set list as an unsigned 32-bit value
    QEL3D_KIND_DOUBLE,    // 8 bytes
    QEL3D_KIND_POINTER,   // pointer size
};

// The setting rules; each row's arguments (a, b, aux) are described here.
enum Qel3dSetRule {
    RULE_COMMON,            // store when different
    RULE_COLOR_UNSET,       // -1 becomes a; then common
    RULE_COLOR_RECORD,      // aux: the colour record; -1 becomes a unless a is -1;
                            // a change resets the record's shades
    RULE_BUFFER,            // when changed: store, re-create the back buffer
    RULE_AXIS_STROKE_SIZE,  // below 1 or above 1000 (with a message) become 80
    RULE_TEXT_STROKE_SIZE,  // outside 1..1000: a message; below 1 -> 1, above -> 80
    RULE_CLAMP,             // clamped to a..b
    RULE_ABS_SIZE,          // absolute value; aux: use-default flag, cleared always
    RULE_POSITION,          // aux: use-default flag, cleared always
    RULE_READ_ONLY,         // results of the layout: ignored
    RULE_NOT_SETTABLE,      // unknown to the setter
    RULE_BAR_SPACING,       // clamped to 0..100
    RULE_PERSPECTIVE,       // below 1 keeps the old value; flags when given != old
    RULE_VIEW_SCALE,        // outside 1/30..30 keeps the old value; likewise
    RULE_XY_SCALE,          // 0 or less keeps the old value; then 1..10000; likewise
    RULE_Z_SCALE,           // 0 or less keeps the old value; likewise
    RULE_AXIS_BOUND,        // aux: use-default flag, cleared unless 1e308; discards contours
    RULE_NUM_LEVELS,        // 0..100 with a message; a change discards contours
    RULE_MASK,              // value & a
    RULE_MESH_FILTER,       // negative -> 0; at most the data's grid lines
    RULE_BOUND_USE_DEFAULT, // flags and discards only when changed to non-zero
    RULE_GRID_STYLE_USE_DEFAULT,  // aux: the grid-style block
    RULE_GRID_STYLE,        // aux: the grid-style block
    RULE_DATA_STYLES,
    RULE_DATA_STYLES_USE_DEFAULT,
    RULE_STRING,
    RULE_STRING_LIST,       // aux: the count
    RULE_VALUE_LABELS,      // aux: the count
    RULE_XY_COLORS,         // aux: the count
    RULE_IMAGE,             // aux: the image block
    RULE_FONT,              // aux: the font block
    RULE_AXIS_FONT,         // aux: the font block; TrueType outlines only
    RULE_POINTER,           // compare and store a borrowed pointer
    RULE_CONTOUR_STYLES,
    RULE_DISTN_TABLE,
    RULE_DATA_SET,
    RULE_ZANNO_METHOD,      // data labels become values
    RULE_DISCARD_CONTOURS,  // common, and a change discards contours
    RULE_STORE_SILENT,      // stored, no flags, result 0
    RULE_ATTACH_METHOD,     // all flags when pixel coordinates are involved, else G
};

#define QEL3D_GRAPH_RECORD 1
#define QEL3D_TEXT_RECORD (-1)

struct Qel3dResourceRow {
    int          id;
    int          record;      // QEL3D_GRAPH_RECORD or QEL3D_TEXT_RECORD
    const char*  name;
    size_t       offset;      // the member holding the value
    size_t       aux;         // companion member of the rule (block, count, flag)
    int          flags;       // change flags QEL3D_CHANGED_... a change adds
    Qel3dSetRule rule;
    int          a, b;        // rule arguments
};

struct Qel3dTypeRow {
    int            type;
    Qel3dValueKind member;     // how the members of this type are stored
    Qel3dValueKind set_graph;  // how Qel3dSetValues takes it
    Qel3dValueKind set_text;
    Qel3dValueKind get_graph;
    Qel3dValueKind get_text;
    int            first;      // first row in the resource table, -1 none
    int            count;      // rows of this type
};

// The type row of an id's type (bits 8..15), NULL for a type not in the table.
const Qel3dTypeRow* find_type_row(int type);
// The resource row of an id, NULL when its type has no row at that index.
const Qel3dResourceRow* find_resource(int id);
// 1 for the ids of text-record resources.
int is_text_resource(int id);
// Fills every type's first row and count; runs once (later calls repeat
// nothing). Answers 1.
int index_resource_table();
// Every row, for tests and the text forms of resources.
const Qel3dResourceRow* resource_rows(int* count);
