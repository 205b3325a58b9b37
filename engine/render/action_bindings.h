// action_bindings.h - the per-graph list that turns a mouse or key message
// and its modifier state into an action code.
//
// Bindings are stored normalised (normalize_binding), so two requests that
// differ only in what the message implies (a button-down's own button bit,
// a letter's case) name the same binding; no two bindings in a list share
// a normalised triple. The graph owns the list; Qel3dFreeActions empties it.
#pragma once

#include "core/graph.h"

// Action codes of Qel3dCallAction and the bindings.
enum Qel3dActionCode {
    QEL3D_ACTION_NONE          = 0,
    QEL3D_ACTION_MODIFY_START  = 1,
    QEL3D_ACTION_MODIFY_END    = 2,
    QEL3D_ACTION_MODIFY_CANCEL = 3,
    QEL3D_ACTION_ROTATE        = 4,
    QEL3D_ACTION_SCALE         = 5,
    QEL3D_ACTION_TRANSLATE     = 6,
    QEL3D_ACTION_ZOOM_START    = 7,
    QEL3D_ACTION_ZOOM_UPDATE   = 8,   // the rubber band follows the mouse
    QEL3D_ACTION_ZOOM_END      = 9,
    QEL3D_ACTION_ZOOM_CANCEL   = 10,
    QEL3D_ACTION_RESET         = 11,  // undo scaling and moving
    QEL3D_ACTION_PROPERTIES    = 12,
    QEL3D_ACTION_ROTATE_X      = 100,
    QEL3D_ACTION_ROTATE_Y      = 101,
    QEL3D_ACTION_ROTATE_Z      = 102,
    QEL3D_ACTION_ROTATE_EYE    = 103,
    QEL3D_ACTION_ROTATE_FREE   = 104,
};

// Modifier bits of a binding: the mouse-key bits plus alt.
enum {
    QEL3D_MOD_LEFT = 1, QEL3D_MOD_RIGHT = 2, QEL3D_MOD_SHIFT = 4, QEL3D_MOD_CONTROL = 8,
    QEL3D_MOD_MIDDLE = 16, QEL3D_MOD_ALT = 32,
};

// Normalises a triple in place: key messages upper-case a letter key;
// button messages set (down, double click) or clear (up) their own button
// bit and drop the key; every other message is left as it is.
void normalize_binding(int* message, int* modifiers, int* key);
// Binds the normalised triple to action (0 removes it). 0 when memory for
// a new binding runs out, else 1.
int  set_binding(Qel3dGraph* graph, int message, int modifiers, int key, int action);
// The action bound to the normalised triple, or 0.
int  action_for_input(const Qel3dGraph* graph, int message, int modifiers, int key);
// 4 shift, 8 control, 32 alt, as the keyboard state is now.
int  modifier_keys();
// 1 left, 2 right, 16 middle as held now; left and right together give 16.
int  held_buttons();
// Adds the default bindings (existing ones with the same triple take the
// default action).
void set_default_bindings(Qel3dGraph* graph);
