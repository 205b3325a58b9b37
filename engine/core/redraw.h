// redraw.h - the main redraw, the changed area, and the device contexts and
// back buffer of the engine window.
//
// A redraw turns the pending change flags into drawing: it recomputes, then
// erases and draws exactly the regions a plan names (the flagged regions,
// those that moved, and those their erasing or drawing overlaps). The
// changed area answers from the same plan, so what a host invalidates
// always covers what the next redraw touches. Invariant: the pending flags
// are cleared only by a repaint that has shown its picture.
//
// [SECTION] redraw   [SECTION] device contexts and back buffer
// [SECTION] engine window
#pragma once

#include "graph.h"

#include "platform/user.h"

// {==== [SECTION] redraw (redraw.cpp)
// What a redraw with the given flags erases and draws, in region order
// graph area, header, footer, legend (bits QEL3D_CHANGED_GRAPH ...).
struct Qel3dRedrawPlan {
    int       erased;     // change flags of the regions whose old place is erased
    Qel3dRect erase[4];   // their erase rectangles, in region order
    int       drawn;      // change flags of the regions drawn afterwards
};
// The plan for flags below QEL3D_CHANGED_ALL, from the current and previous
// rectangles; a region is treated when flagged or moved.
Qel3dRedrawPlan plan_redraw(const Qel3dGraph* graph, int flags);

// Directly on a window (no back buffer) and short of a full redraw: fills
// the window with BACKGROUND_COLOR (and IMAGE) inside the device's clip and
// answers flags with every region visible in the clip added, so that what
// was erased is drawn again. Otherwise answers flags unchanged.
int  erase_visible_regions(Qel3dGraph* graph, int flags);
// The main redraw into the current device context; nothing while REPAINT
// is clear. Leaves the flags it drew as the pending flags (the repaint
// clears them once the picture is shown).
void redraw(Qel3dGraph* graph, int flags);
// }====

// {==== [SECTION] device contexts and back buffer (back_buffer.cpp)
// Makes the window's context (the screen's without a window) current and
// the window context when none is current, then sets the current one up;
// 1 when a context is current afterwards.
int  get_dc(Qel3dGraph* graph);
// Releases the current context to the window and forgets the current and
// window contexts.
void release_dc(Qel3dGraph* graph);
// Sets WIDTH and HEIGHT and re-creates the back buffer.
void resize_back_buffer(Qel3dGraph* graph, int width, int height);
// 0 when DOUBLE_BUFFER is clear; else 1 when a memory context exists, or
// what create_back_buffer answers.
int  back_buffer_ready(Qel3dGraph* graph);
// Realises the graph's palette in the window context (as a background
// palette when asked); when entries changed or in the foreground, the back
// buffer is re-created and the window invalidated. 0 without a palette.
int  realize_palette(Qel3dGraph* graph, int in_background);
// }====

// {==== [SECTION] engine window (engine_window.cpp)
// The class name of the engine window.
#define QEL3D_WINDOW_CLASS "QvVirez3US8"
// The procedure of the engine window class; a window without a graph is
// left to DefWindowProcA.
LRESULT CALLBACK graph_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// }====
