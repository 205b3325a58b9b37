// actions.h - user actions: rotating, scaling, moving and zooming the chart
// from mouse and key input or from the host.
//
// handle_input (declared with the other window seams in
// core/region_seams.h) turns an input message into an action code through
// the binding list and performs it with Qel3dCallAction. An interaction
// runs idle -> started -> modifying or zooming -> idle; while it runs the
// feedback cube or a full redraw previews the view, and the notify window
// may change or refuse every proposed change.
#pragma once

#include "core/graph.h"

// Interaction states of the graph record.
enum {
    QEL3D_INTERACTION_IDLE      = 0,
    QEL3D_INTERACTION_STARTED   = 1,   // modify start accepted, nothing moved yet
    QEL3D_INTERACTION_ZOOMING   = 2,   // a rubber band is up
    QEL3D_INTERACTION_MODIFYING = 3,   // a drag has changed the view
};

// Rotation modes (interaction_mode).
enum {
    QEL3D_ROTATE_ABOUT_X = 0, QEL3D_ROTATE_ABOUT_Y = 1, QEL3D_ROTATE_ABOUT_Z = 2,
    QEL3D_ROTATE_FREE = 3, QEL3D_ROTATE_ABOUT_EYE = 4,
};

// The limits every proposed and answered VIEW_SCALE is held to.
constexpr double kMinViewScale = 1.0 / 30;
constexpr double kMaxViewScale = 30;

// Draws the rectangle with R2_NOTXORPEN on a context of the engine window,
// so drawing it twice leaves the screen as it was.
void xor_rectangle(Qel3dGraph* graph, int left, int top, int right, int bottom);
