// graph.cpp - creating, attaching and destroying graphs and chart labels.
//
// A graph owns its chart labels through a NULL-terminated array. A label
// freed by the host leaves that array at once, and destroying a graph frees
// exactly the labels still in it, so no label is freed twice and no graph
// keeps a dangling label. Everything else the graph owns is released by
// free_graph_contents.
#include "graph.h"

#include "device_ops.h"
#include "enum_names.h"
#include "graph_ops.h"
#include "lists.h"
#include "messages.h"
#include "resources.h"
#include "win_device.h"
#include "render/labels.h"
#include "render/point_cache.h"

#include "engine/qel3d_util.h"

#include "platform/kernel.h"
#include "platform/user.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

// Every chart label alive, so that a label the host frees after its graph
// is recognised as gone instead of being read.
std::unordered_set<const Qel3dText*>& live_labels()
{
    static std::unordered_set<const Qel3dText*> labels;
    return labels;
}

// Every graph alive, in creation order, so that a data set freed while
// graphs show it can be taken off them first.
std::vector<Qel3dGraph*>& live_graphs()
{
    static std::vector<Qel3dGraph*> graphs;
    return graphs;
}

long record_number(const void* p) { return (long)(intptr_t)p; }

// Adds text at the end of the label list; false when memory runs out.
bool add_label(Qel3dGraph* graph, Qel3dText* text)
{
    Qel3dText** grown = label_list_insert(graph->labels, text, false);
    if (!grown)
        return false;
    graph->labels = grown;
    graph->label_count++;
    return true;
}

// Takes text out of its graph's label list.
void remove_label(Qel3dGraph* graph, Qel3dText* text)
{
    graph->labels = label_list_remove(graph->labels, text);
    int n = 0;
    while (graph->labels && graph->labels[n])
        n++;
    graph->label_count = n;
}

void free_title_contents(Qel3dTitleBlock* title)
{
    free_pointer_list(title->strings);
    title->strings = nullptr;
    title->string_count = 0;
    free(title->image.file_name);
    title->image.file_name = nullptr;
    release_image(&title->image);
}

}  // namespace

void free_text_record(Qel3dText* text)
{
    live_labels().erase(text);
    font_block_free(&text->title.font);
    free_text_contents(text);
    free(text);
}

// WIDTH and HEIGHT become the client size, and NAME the window's text, or
// "Qel3d<n>" for a window without text.
int take_window_geometry(Qel3dGraph* graph)
{
    RECT client = {};
    if (GetClientRect(graph->window, &client)) {
        graph->width = client.right - client.left;
        graph->height = client.bottom - client.top;
    }
    create_back_buffer(graph);
    char text[256];
    int n = GetWindowTextA(graph->window, text, sizeof text);
    if (n <= 0)
        snprintf(text, sizeof text, "Qel3d%d", engine_windows + 1);
    free(graph->name);
    graph->name = str_dup(text);
    return 1;
}

// Forgets the attached window and frees what belongs to it; answers the
// former window or NULL.
HWND detach_window(Qel3dGraph* graph)
{
    HWND window = graph->window;
    if (!window)
        return nullptr;
    report_message(graph, "Detaching window %ld.\n", record_number(window));
    SetWindowLongPtrA(window, 0, 0);
    graph->window = nullptr;
    graph->notify_window = nullptr;
    free_resource_module(graph);
    if (graph->window_dc) {
        if (graph->dc == graph->window_dc)
            graph->dc = nullptr;
        ReleaseDC(window, graph->window_dc);
        graph->window_dc = nullptr;
    }
    delete_back_buffer(graph);
    return window;
}

namespace {

void free_graph_contents(Qel3dGraph* graph)
{
    Qel3dFreeActions(graph);
    free_point_structures(graph);
    Qel3dImageBlock* images[] = { &graph->image, &graph->graph_image, &graph->legend_image };
    for (Qel3dImageBlock* block : images) {
        free(block->file_name);
        block->file_name = nullptr;
        release_image(block);
    }
    free_pointer_list(graph->data_styles.list);
    free_contour_resources(graph);
    free_title_contents(&graph->header);
    free_title_contents(&graph->footer);
    char** strings[] = { &graph->xaxis_title, &graph->yaxis_title, &graph->zaxis_title,
                         &graph->legend_title, &graph->name };
    for (char** s : strings) {
        free(*s);
        *s = nullptr;
    }
    free_pointer_list(graph->legend_strings);
    free_pointer_list(graph->xdata_labels);
    free_pointer_list(graph->ydata_labels);
    free_value_labels(graph->xvalue_labels);
    free_value_labels(graph->yvalue_labels);
    free_value_labels(graph->zvalue_labels);
    free_pointer_list(graph->xy_colors);
    label_list_free(graph->labels, true);
    graph->labels = nullptr;
    graph->label_count = 0;
    data_set_changed(graph, 0);
}

void device_init(Qel3dGraph* graph)
{
    graph->dc = nullptr;
    graph->window_dc = nullptr;
    graph->mem_dc = nullptr;
    graph->back_buffer = nullptr;
    graph->draw = Qel3dDrawState{};
    graph->draw.pen.width = 1;
    // The description of the stock black brush: solid, colour 0.
    graph->draw.brush = { 0, 0, nullptr };
    install_device_ops(graph, &qel3d_win_ops);
    const LOGFONTA* arial = parse_font_text("Arial,12");
    Qel3dFontBlock* blocks[] = { &graph->header.font, &graph->footer.font, &graph->legend_font,
                                 &graph->axis_font, &graph->axis_title_font };
    for (Qel3dFontBlock* b : blocks)
        b->desc = *arial;
    graph->legend_font_copy = graph->legend_font;
}

void graph_init(Qel3dGraph* graph)
{
    report_message(graph, "Creating Quendravolix Chart 3D graph %ld.\n", record_number(graph));
    graph->window = nullptr;
    graph->notify_window = nullptr;
    // The engine's module file: where a host that links the engine into a
    // library of its own keeps its texts, and beside it their translations.
    graph->instance = engine_module();
    device_init(graph);
    // No window yet: the screen stands in as the device the fonts are
    // measured on and the default styles are chosen by.
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    setup_dc(graph, screen);
    choose_default_styles(graph);
    set_graph_defaults(graph);
    init_grid_styles(graph);
    graph->dc = nullptr;
    graph->selected_font = nullptr;
    if (screen)
        DeleteDC(screen);
}

}  // namespace

int text_alive(const Qel3dText* text)
{
    return text && live_labels().count(text) != 0;
}

void free_text_contents(Qel3dText* text)
{
    free(text->print_font);
    text->print_font = nullptr;
    free_title_contents(&text->title);
    free(text->cells);
    text->cells = nullptr;
    text->cell_count = 0;
}

Qel3dGraph* Qel3dCreateGraph()
{
    Qel3dGraph* graph = (Qel3dGraph*)calloc(1, sizeof(Qel3dGraph));
    if (!graph)
        return nullptr;
    // Registered first: a graph the registry cannot hold is not made, since
    // a data set freed later could not be taken off it.
    try {
        live_graphs().push_back(graph);
    } catch (const std::bad_alloc&) {
        free(graph);
        return nullptr;
    }
    graph_init(graph);
    return graph;
}

void Qel3dDestroyGraph(Qel3dGraph* graph)
{
    if (!graph)
        return;
    // The window goes first; its later messages find no graph.
    HWND window = detach_window(graph);
    if (window)
        DestroyWindow(window);
    report_message(graph, "Destroying Quendravolix Chart 3D graph %ld attached to window %ld.\n",
                   record_number(graph), record_number(window));
    Qel3dFontBlock* fonts[] = { &graph->header.font, &graph->footer.font, &graph->legend_font,
                                &graph->axis_font, &graph->axis_title_font, &graph->scratch_font };
    for (Qel3dFontBlock* b : fonts)
        font_block_free(b);
    delete_back_buffer(graph);
    free_device_state(graph);
    release_enum_names();
    free_resource_module(graph);
    free_graph_contents(graph);
    std::vector<Qel3dGraph*>& graphs = live_graphs();
    graphs.erase(std::remove(graphs.begin(), graphs.end(), graph), graphs.end());
    memset(graph, 0, sizeof *graph);
    free(graph);
}

void release_data_set(const Qel3dData* data)
{
    if (!data)
        return;
    const int ids[] = { SURFACE_DATA, ZONE_DATA };
    for (Qel3dGraph* graph : live_graphs())
        for (int id : ids) {
            const Qel3dData* shown = id == SURFACE_DATA ? graph->surface_data : graph->zone_data;
            if (shown == data)
                set_resource(graph, id, Qel3dResValue{ 0, 0, nullptr });
        }
}

int Qel3dAttachWindow(Qel3dGraph* graph, HWND window)
{
    if (!graph || !window || !IsWindow(window))
        return 0;
    if (graph->window == window)
        return 1;
    detach_window(graph);
    report_message(graph, "Attaching window %ld.\n", record_number(window));
    SetWindowLongPtrA(window, 0, (LONG_PTR)graph);
    graph->window = window;
    graph->notify_window = GetParent(window);
    window_resource_module(graph);
    load_enum_names(graph);
    HDC dc = GetDC(window);
    setup_dc(graph, dc);
    take_window_geometry(graph);
    graph->dc = nullptr;
    graph->selected_font = nullptr;
    if (dc)
        ReleaseDC(window, dc);
    return 1;
}

void Qel3dSetNotifyWindow(Qel3dGraph* graph, HWND window)
{
    if (graph)
        graph->notify_window = window;
}

Qel3dText* Qel3dCreateText(Qel3dGraph* graph)
{
    if (!graph)
        return nullptr;
    Qel3dText* text = (Qel3dText*)calloc(1, sizeof(Qel3dText));
    if (!text)
        return nullptr;
    text->graph = graph;
    set_text_defaults(text);
    text->title.font.desc = *parse_font_text("Arial,12");
    font_block_realize(&text->title.font);
    live_labels().insert(text);
    if (!add_label(graph, text)) {
        free_text_record(text);
        return nullptr;
    }
    if (graph->drawn_once)
        repaint(graph, QEL3D_CHANGED_GRAPH);
    return text;
}

void Qel3dFreeText(Qel3dText* text)
{
    // A label freed with its graph is gone: its memory must not be read.
    if (!text_alive(text))
        return;
    Qel3dGraph* graph = text->graph;
    remove_label(graph, text);
    free_text_record(text);
    if (graph->drawn_once)
        repaint(graph, QEL3D_CHANGED_ALL);
}

void Qel3dHoldRepaint(Qel3dGraph* graph, int hold)
{
    if (graph)
        graph->hold_repaint = hold;
}
