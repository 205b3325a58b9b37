// control_module.cpp - the module-wide state of the control's library.
#include "control_module.h"

namespace {
HINSTANCE g_resources = nullptr;   // the strings' module file; set at start-up, cleared at exit
}  // namespace

HINSTANCE qel_control_resources() { return g_resources; }
void      qel_set_control_resources(HINSTANCE resources) { g_resources = resources; }
