// enum_names.h - the name tables of the enumerated resource types, by type.
//
// Tables are process-wide; localised user names replace the built-in ones
// at most once per process and then stay.
#pragma once

#include "names.h"

struct Qel3dGraph;

// The name table of a type, NULL for a type without one.
const Qel3dEnumName* enum_names(int type);
// The first entry with that value; the table's first entry when none has
// it; NULL for a type without a table.
const Qel3dEnumName* find_enum_entry(int value, int type);
// 1 when value is one of the type's values (every type from 64 up has a
// table; a type without one accepts nothing).
int enum_value_valid(int type, int value);
// find_enum_name on the type's table; -1 (value untouched) for a type
// without a table.
int enum_value_of_name(const char* text, int type, int* value);

// Counts one more graph using the names and, the first time the graph's
// resource module has string 6000, replaces the user names by its
// localised texts. 0 normally (also when there are none), 1 when the texts
// did not fit their pool (the built-in names stay).
int load_enum_names(Qel3dGraph* graph);
// Counts one graph less; the names stay loaded.
void release_enum_names();
// Graphs counted by load_enum_names and not yet released.
int enum_names_users();
