// resources.h - setting and reading single resources.
//
// The list entry points (resources.cpp) take each value out of the caller's
// argument list by its type's kind and hand it here; set_resource and
// text_set_resource apply the resource's rule from the resource table.
#pragma once

#include "graph.h"
#include "resource_table.h"

// One value from a set list, taken as its type's kind says.
struct Qel3dResValue {
    int         i;   // ints and colours
    double      d;   // doubles
    const void* p;   // pointers and font handles
};

// Applies one value to a graph resource: 1 changed, 0 nothing changed or
// refused, -1 unknown id. Text-record ids are refused.
int set_resource(Qel3dGraph* graph, int id, const Qel3dResValue& value);
// The same for a chart label; graph ids are refused, and the change flags
// go to the owning graph.
int text_set_resource(Qel3dText* text, int id, const Qel3dResValue& value);

// Line patterns the dash table knows: QEL3D_LPAT_NONE .. QEL3D_LPAT_DASHDOT.
int line_pattern_valid(int pattern);
