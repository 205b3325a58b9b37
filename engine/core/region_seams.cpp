// region_seams.cpp - stand-ins for redraw steps whose modules are to come.
//
// Each computes and draws nothing, so a redraw already erases, orders and
// notifies correctly around it; the module that provides a step removes
// its stand-in here.
#include "region_seams.h"

