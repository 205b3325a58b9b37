// region_seams.cpp - stand-ins for redraw steps whose modules are to come.
//
// Each computes and draws nothing, so a redraw already erases, orders and
// notifies correctly around it; the module that provides a step removes
// its stand-in here.
#include "region_seams.h"

void layout_regions(Qel3dGraph*) {}
void measure_chart_labels(Qel3dGraph*) {}
void draw_title_block(Qel3dGraph*, Qel3dTitleBlock*) {}
void draw_legend(Qel3dGraph*) {}
void draw_chart_labels(Qel3dGraph*) {}
void draw_border(Qel3dGraph*, const Qel3dRect&, int, int, Qel3dColorRecord*, int) {}
int  action_binding_matches(Qel3dGraph*, UINT, WPARAM) { return 0; }
void handle_input(Qel3dGraph*, UINT, WPARAM, LPARAM) {}
