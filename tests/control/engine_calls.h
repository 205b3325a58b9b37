// engine_calls.h - a recorder of the engine calls the model makes on text
// objects, and of the redraws it asks for, for tests that must see the
// order and the hold of a push, and that can make those calls fail. The
// control test program links the engine's Qel3dTextSetValues,
// Qel3dRealizePalette and Qel3dCreateText through wrappers (the linker's
// --wrap) that pass every call on and note it while a recorder is open.
#pragma once

#include "engine/qel3d.h"

#include <vector>

// One Qel3dTextSetValues call: its resources in order, and whether the
// graph drew at the time (REPAINT; 0 while held or batched).
struct EngineTextCall {
    std::vector<int> resources;
    int              repaint = 0;
};

// Open while it lives (one at a time); `graph` is the chart whose REPAINT
// each call notes.
class EngineCallRecorder {
public:
    explicit EngineCallRecorder(Qel3dGraph* graph);
    ~EngineCallRecorder();
    EngineCallRecorder(const EngineCallRecorder&) = delete;
    EngineCallRecorder& operator=(const EngineCallRecorder&) = delete;

    std::vector<EngineTextCall> text_calls;
    int                         redraws = 0;   // Qel3dRealizePalette calls: one per redraw
    Qel3dGraph*                 graph;
    // Faults on demand: the n-th Qel3dTextSetValues call (from 1) throws
    // std::bad_alloc before it reaches the engine, as an allocation
    // failing in the middle of a push would; Qel3dCreateText answers null.
    int  throw_at_call = 0;
    bool refuse_text_objects = false;
    int  calls = 0;   // Qel3dTextSetValues calls seen, the one that threw included
};
