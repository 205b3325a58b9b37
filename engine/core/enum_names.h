// enum_names.h - the name tables of the enumerated resource types, by type.
#pragma once

#include "names.h"

// The name table of a type, NULL for a type without one.
const Qel3dEnumName* enum_names(int type);
// The first entry with that value; the table's first entry when none has
// it; NULL for a type without a table.
const Qel3dEnumName* find_enum_entry(int value, int type);
// 1 when value is one of the type's values (every type from 64 up has a
// table; a type without one accepts nothing).
int enum_value_valid(int type, int value);
