// resources.cpp - the four list entry points over graph and text resources.
//
// A list is (id, value) pairs ended by id 0, read with va_arg by the kind
// the type table gives for the entry point: reading a pair by any other
// kind would misalign every later pair, so a type the entry point does not
// accept ends the list. Qel3dSetValues keeps REPAINT at 0 while it applies
// a list and puts the remembered value back afterwards: a list that sets
// REPAINT to 0 opens a batch, one that sets it to 1 closes it, and because
// the stored value is 0 during the list, closing always counts as a change
// that marks everything.
#include "resources.h"

#include "graph_ops.h"
#include "messages.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

namespace {

const Qel3dTypeRow* type_of(int id)
{
    return id < 0 ? nullptr : find_type_row(id >> 8);
}

Qel3dResValue take_value(va_list* ap, Qel3dValueKind kind, bool int_handles)
{
    Qel3dResValue v = { 0, 0.0, nullptr };
    switch (kind) {
    case QEL3D_KIND_INT:
        v.i = va_arg(*ap, int);
        // A graph font travels in the int column; the handle fits in 32 bits.
        if (int_handles)
            v.p = (const void*)(intptr_t)v.i;
        break;
    case QEL3D_KIND_COLOR:
        v.i = (int)va_arg(*ap, unsigned);
        break;
    case QEL3D_KIND_DOUBLE:
        v.d = va_arg(*ap, double);
        break;
    case QEL3D_KIND_POINTER:
        v.p = va_arg(*ap, void*);
        break;
    case QEL3D_KIND_NONE:
        break;
    }
    return v;
}

// Stores a member value (or 0 when row is NULL) into the caller's variable
// by the getter's kind.
void store_value(const Qel3dResourceRow* row, const char* base, Qel3dValueKind member,
                 Qel3dValueKind kind, void* address)
{
    if (!address)
        return;
    switch (kind) {
    case QEL3D_KIND_INT:
    case QEL3D_KIND_COLOR:
        *(int*)address = row && member == QEL3D_KIND_INT ? *(const int*)(base + row->offset) : 0;
        break;
    case QEL3D_KIND_DOUBLE:
        *(double*)address =
            row && member == QEL3D_KIND_DOUBLE ? *(const double*)(base + row->offset) : 0.0;
        break;
    case QEL3D_KIND_POINTER: {
        // Members are typed pointers; their bytes are the caller's pointer.
        void* value = nullptr;
        if (row && member == QEL3D_KIND_POINTER)
            memcpy(&value, base + row->offset, sizeof value);
        memcpy(address, &value, sizeof value);
        break;
    }
    case QEL3D_KIND_NONE:
        break;
    }
}

// How a getter entry point reads its list.
struct Getter {
    Qel3dValueKind Qel3dTypeRow::*kind;   // the type table's column for it
    bool        text;                      // reads the text record
    const char* unknown_type;              // message that ends the list
    const char* wrong_record;              // message for the other record's ids
};

const Getter graph_getter = { &Qel3dTypeRow::get_graph, false,
                              "Qel3dGetValues: Unknown resource type",
                              "get_resource: Not expecting a text resource" };
const Getter text_getter = { &Qel3dTypeRow::get_text, true,
                             "Qel3dTextGetValues: Unknown resource type",
                             "get_resource: Expecting a text resource" };

// Reads (id, address) pairs from ap into the record at base; 0 when an
// unaccepted type ended the list. The graph's derived values (default
// ranges, layout sizes) exist only after a recompute, so a getter runs the
// first one itself.
int get_list(Qel3dGraph* graph, const char* base, const Getter& getter, va_list* ap)
{
    if (!graph->computed)
        recompute(graph, graph->changed);
    for (;;) {
        int id = va_arg(*ap, int);
        if (id == 0)
            return 1;
        const Qel3dTypeRow* type = type_of(id);
        if (!type || type->member == QEL3D_KIND_NONE)
            report_message(graph, "get_resource: Unknown resource type");
        Qel3dValueKind kind = type ? type->*getter.kind : QEL3D_KIND_NONE;
        if (kind == QEL3D_KIND_NONE) {
            report_message(graph, "%s", getter.unknown_type);
            return 0;
        }
        void* address = va_arg(*ap, void*);
        const Qel3dResourceRow* row = find_resource(id);
        if (!row) {
            report_message(graph, "get_resource: Unknown resource type");
        } else if (getter.text ? !is_text_resource(id) : row->record != QEL3D_GRAPH_RECORD) {
            report_message(graph, "%s", getter.wrong_record);
            row = nullptr;
        }
        store_value(row, base, type->member, kind, address);
    }
}

}  // namespace

int Qel3dSetValues(Qel3dGraph* graph, ...)
{
    if (!graph)
        return 0;
    int remembered = graph->repaint;
    graph->repaint = 0;
    va_list ap;
    va_start(ap, graph);
    int complete = 1;
    for (;;) {
        int id = va_arg(ap, int);
        if (id == 0)
            break;
        const Qel3dTypeRow* type = type_of(id);
        Qel3dValueKind kind = type ? type->set_graph : QEL3D_KIND_NONE;
        if (kind == QEL3D_KIND_NONE) {
            report_message(graph, "Qel3dSetValues: Unknown resource type");
            complete = 0;
            break;
        }
        Qel3dResValue value = take_value(&ap, kind, type->member == QEL3D_KIND_POINTER);
        set_resource(graph, id, value);
        if (id == REPAINT) {
            remembered = graph->repaint;
            graph->repaint = 0;
        }
    }
    va_end(ap);
    if (!complete) {
        graph->repaint = remembered;
        return 0;
    }
    extend_data_styles(graph);
    graph->repaint = remembered;
    if (graph->changed)
        update_axis_scales(graph);
    repaint(graph, 0);
    return 1;
}

int Qel3dTextSetValues(Qel3dText* text, ...)
{
    if (!text_alive(text))
        return 0;
    Qel3dGraph* graph = text->graph;
    va_list ap;
    va_start(ap, text);
    int complete = 1;
    for (;;) {
        int id = va_arg(ap, int);
        if (id == 0)
            break;
        const Qel3dTypeRow* type = type_of(id);
        Qel3dValueKind kind = type ? type->set_text : QEL3D_KIND_NONE;
        if (kind == QEL3D_KIND_NONE) {
            report_message(graph, "Qel3dTextSetValues: Unknown resource type");
            complete = 0;
            break;
        }
        text_set_resource(text, id, take_value(&ap, kind, false));
    }
    va_end(ap);
    if (complete)
        repaint(graph, 0);
    return complete;
}

int Qel3dGetValues(Qel3dGraph* graph, ...)
{
    if (!graph)
        return 0;
    va_list ap;
    va_start(ap, graph);
    int complete = get_list(graph, (const char*)graph, graph_getter, &ap);
    va_end(ap);
    return complete;
}

int Qel3dTextGetValues(Qel3dText* text, ...)
{
    if (!text_alive(text))
        return 0;
    va_list ap;
    va_start(ap, text);
    int complete = get_list(text->graph, (const char*)text, text_getter, &ap);
    va_end(ap);
    return complete;
}
