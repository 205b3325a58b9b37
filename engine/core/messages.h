// messages.h - the engine's message printer.
//
// Every engine message (the "QEL/3d: " warnings and errors, the lifecycle
// lines) goes through report_message with a printf-style format. A message
// is composed only when no graph is given or the graph's DEBUG resource is
// on, and is then shown nowhere: hosts learn of failures from results.
// Tests see composed messages through the hook.
#pragma once

struct Qel3dGraph;

void report_message(const Qel3dGraph* graph, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Receives each composed message (without a trailing newline added); null
// stops it. A test seam, not an output channel.
typedef void (*Qel3dMessageHook)(const char* text);
void qel3d_set_message_hook(Qel3dMessageHook hook);
