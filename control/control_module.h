// control_module.h - what the control's module keeps for the whole
// process: its string resources and its type library.
#pragma once

#include "platform/com_objects.h"
#include "platform/types.h"

// The module file beside the control's library that holds its strings,
// loaded at start-up; null before.
HINSTANCE qel_control_resources();
void      qel_set_control_resources(HINSTANCE resources);
// Its file name, in the library's folder.
#define QEL3D_CONTROL_RESOURCE_FILE "qel3d_control.dll"

// The type library, described from the interfaces' member lists.
const PlatformTypeLibDesc& qel_type_library();
// The help file registered with it.
#define QEL3D_HELP_FILE "zemb3d8p.chm"
