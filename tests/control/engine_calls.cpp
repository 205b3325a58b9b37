// engine_calls.cpp - the wrappers behind EngineCallRecorder.
//
// Qel3dTextSetValues takes (resource, value) pairs ended by 0, each value
// of its resource's type (the resource's high byte): doubles for real
// numbers, pointers for fonts, strings, lists and the other records, ints
// for the rest. The wrapper reads each pair by that rule and passes it on
// alone, so the engine sees what it would have seen.
#include "engine_calls.h"

#include <cstdarg>
#include <new>

namespace {

EngineCallRecorder* g_open = nullptr;

enum class Kind { kInt, kDouble, kPointer };

Kind kind_of(int resource)
{
    switch (resource >> 8) {
    case 7: return Kind::kDouble;
    case 3: case 5: case 6: case 8: case 9: case 14: case 15: case 16: case 18: case 19: case 20: case 21:
        return Kind::kPointer;
    default: return Kind::kInt;
    }
}

}  // namespace

extern "C" {
int __real__Z18Qel3dTextSetValuesP9Qel3dTextz(Qel3dText* text, ...);
void __real__Z19Qel3dRealizePaletteP10Qel3dGraph(Qel3dGraph* graph);
Qel3dText* __real__Z15Qel3dCreateTextP10Qel3dGraph(Qel3dGraph* graph);

int __wrap__Z18Qel3dTextSetValuesP9Qel3dTextz(Qel3dText* text, ...)
{
    EngineTextCall call;
    if (g_open && ++g_open->calls == g_open->throw_at_call)
        throw std::bad_alloc();
    if (g_open) {
        int repaint = 0;
        Qel3dGetValues(g_open->graph, REPAINT, &repaint, 0);
        call.repaint = repaint;
    }
    va_list ap;
    va_start(ap, text);
    int complete = 1;
    for (int id = va_arg(ap, int); id != 0; id = va_arg(ap, int)) {
        call.resources.push_back(id);
        switch (kind_of(id)) {
        case Kind::kDouble: complete &= __real__Z18Qel3dTextSetValuesP9Qel3dTextz(text, id, va_arg(ap, double), 0); break;
        case Kind::kPointer: complete &= __real__Z18Qel3dTextSetValuesP9Qel3dTextz(text, id, va_arg(ap, void*), 0); break;
        case Kind::kInt: complete &= __real__Z18Qel3dTextSetValuesP9Qel3dTextz(text, id, va_arg(ap, int), 0); break;
        }
    }
    va_end(ap);
    if (g_open)
        g_open->text_calls.push_back(std::move(call));
    return complete;
}

void __wrap__Z19Qel3dRealizePaletteP10Qel3dGraph(Qel3dGraph* graph)
{
    if (g_open)
        g_open->redraws++;
    __real__Z19Qel3dRealizePaletteP10Qel3dGraph(graph);
}

Qel3dText* __wrap__Z15Qel3dCreateTextP10Qel3dGraph(Qel3dGraph* graph)
{
    if (g_open && g_open->refuse_text_objects)
        return nullptr;
    return __real__Z15Qel3dCreateTextP10Qel3dGraph(graph);
}
}

EngineCallRecorder::EngineCallRecorder(Qel3dGraph* g) : graph(g) { g_open = this; }

EngineCallRecorder::~EngineCallRecorder() { g_open = nullptr; }
