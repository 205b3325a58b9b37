// names.h - name tables of enumerated values.
//
// A name table lists the internal names of all values first (string id 0),
// then one user name per value in the same order, then a terminating entry
// with an empty name whose value is the table's fallback. A search by value
// therefore finds the internal name, a search by name accepts either.
#pragma once

#include "engine/qel3d_names.h"

// The line-pattern table (LpatNone 1 .. LpatDashDot 7, fallback 2).
const Qel3dEnumName* line_pattern_names();
// The same table for the localisation of its user names.
Qel3dEnumName* line_pattern_table();

// Position of the first entry whose name equals text without regard to
// (ASCII) case, storing its value in *value; -1 when none matches, storing
// the table's fallback value. NULL text matches nothing.
int find_enum_name(const char* text, const Qel3dEnumName* table, int* value);

// First entry carrying value; the table's first entry when none does.
const Qel3dEnumName* find_enum_value(int value, const Qel3dEnumName* table);

// True when a and b are equal after ASCII lower-casing; independent of the
// process locale.
bool ascii_iequal(const char* a, const char* b);
