// draw_seams.cpp - the drawing and picking of modules not built yet.
//
// Each definition here draws nothing and finds nothing, so that the graph
// area can be drawn in its full order today. A module that builds one of
// them removes its definition from this file.
#include "graph_area.h"
