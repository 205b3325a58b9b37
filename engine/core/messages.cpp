// messages.cpp - the engine's message printer.
//
// Messages are composed only when someone could want them (no graph at
// hand, or the graph's DEBUG on), so that a busy redraw with bad input does
// not format text nobody reads. Nothing is shown: the host learns of
// failures from results, and tests read the composed text through the hook.
#include "messages.h"

#include "graph.h"

#include <cstdarg>
#include <cstdio>

namespace {
Qel3dMessageHook message_hook = nullptr;
}

void qel3d_set_message_hook(Qel3dMessageHook hook) { message_hook = hook; }

void report_message(const Qel3dGraph* graph, const char* format, ...)
{
    if (graph && !graph->debug)
        return;
    if (!format)
        return;
    // Longer messages are cut: a message is a diagnostic, never data.
    char text[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    if (message_hook)
        message_hook(text);
}
