// back_buffer.cpp - device contexts of a graph: set-up, the window's
// context, the back buffer and palette realisation.
//
// The graph draws into its current device context; in a window with
// DOUBLE_BUFFER set that is a memory context holding a bitmap of the
// client size, copied to the window when complete. A bitmap made anew
// holds no picture, so it starts invalid and the next repaint draws it
// whole. Invariant: mem_dc and back_buffer are owned by the graph and
// exist only while a window is attached; window_dc is borrowed from the
// window (or a host) and never outlives the call that obtained it.
#include "graph_ops.h"
#include "redraw.h"

#include "platform/user.h"

void setup_dc(Qel3dGraph* graph, HDC dc)
{
    graph->dc = dc;
    if (!dc)
        return;
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE);
    DWORD kind = GetObjectType(dc);
    graph->color_depth =
        (kind == OBJ_METADC || kind == OBJ_ENHMETADC) ? 2 : GetDeviceCaps(dc, BITSPIXEL);
    graph->selected_font = (HFONT)GetStockObject(SYSTEM_FONT);
    SelectObject(dc, graph->selected_font);
    // The device's font is the system font now: the next text selects its
    // own again instead of trusting a selection made on another context.
    graph->draw.font.font = nullptr;
    font_block_free(&graph->scratch_font);
    Qel3dFontBlock* blocks[] = { &graph->header.font, &graph->footer.font, &graph->legend_font,
                                 &graph->axis_font, &graph->axis_title_font };
    for (Qel3dFontBlock* b : blocks)
        font_block_refresh(graph, b);
    for (int i = 0; i < graph->label_count; i++)
        font_block_refresh(graph, &graph->labels[i]->title.font);
}

int create_back_buffer(Qel3dGraph* graph)
{
    if (!graph->window)
        return 0;
    HDC window_dc = graph->window_dc;
    bool obtained = false;
    if (!window_dc) {
        window_dc = GetDC(graph->window);
        obtained = window_dc != nullptr;
    }
    int ok = 1;
    if (graph->double_buffer && window_dc) {
        if (!graph->mem_dc) {
            graph->mem_dc = CreateCompatibleDC(window_dc);
            if (graph->mem_dc) {
                SetBkMode(graph->mem_dc, TRANSPARENT);
                SetTextAlign(graph->mem_dc, TA_BASELINE);
            }
        }
        if (!graph->mem_dc) {
            ok = 0;
        } else {
            // When the bitmap cannot be made, the context keeps the old one.
            HBITMAP bitmap = CreateCompatibleBitmap(window_dc, graph->width, graph->height);
            if (bitmap) {
                SelectObject(graph->mem_dc, bitmap);
                if (graph->back_buffer)
                    DeleteObject(graph->back_buffer);
                graph->back_buffer = bitmap;
                graph->back_buffer_valid = 0;
            }
        }
    }
    if (obtained)
        ReleaseDC(graph->window, window_dc);
    return ok;
}

void delete_back_buffer(Qel3dGraph* graph)
{
    if (graph->mem_dc) {
        if (graph->dc == graph->mem_dc)
            graph->dc = nullptr;
        DeleteDC(graph->mem_dc);
    }
    graph->mem_dc = nullptr;
    if (graph->back_buffer)
        DeleteObject(graph->back_buffer);
    graph->back_buffer = nullptr;
    graph->back_buffer_valid = 0;
}

int get_dc(Qel3dGraph* graph)
{
    if (!graph->dc) {
        // Without a window GetDC answers the screen's context.
        graph->window_dc = GetDC(graph->window);
        graph->dc = graph->window_dc;
    }
    if (graph->dc)
        setup_dc(graph, graph->dc);
    return graph->dc != nullptr;
}

void release_dc(Qel3dGraph* graph)
{
    HDC dc = graph->dc;
    if (dc && dc != graph->mem_dc)
        ReleaseDC(graph->window, dc);
    graph->dc = nullptr;
    graph->window_dc = nullptr;
    graph->selected_font = nullptr;
    graph->draw.font.font = nullptr;
}

void resize_back_buffer(Qel3dGraph* graph, int width, int height)
{
    graph->width = width;
    graph->height = height;
    create_back_buffer(graph);
    // Every region may have moved or been cut: nothing of the old picture
    // can be kept.
    graph->changed = QEL3D_CHANGED_ALL;
}

int back_buffer_ready(Qel3dGraph* graph)
{
    if (!graph->double_buffer)
        return 0;
    if (graph->mem_dc)
        return 1;
    return create_back_buffer(graph);
}

int realize_palette(Qel3dGraph* graph, int in_background)
{
    if (!graph->palette)
        return 0;
    bool obtained = !graph->dc && get_dc(graph);
    HDC dc = graph->window_dc ? graph->window_dc : graph->dc;
    if (!dc)
        return 1;
    HPALETTE before = SelectPalette(dc, graph->palette, in_background);
    UINT changed = RealizePalette(dc);
    if (changed || !in_background) {
        if (graph->double_buffer && graph->mem_dc)
            create_back_buffer(graph);
        if (graph->window)
            InvalidateRect(graph->window, nullptr, TRUE);
    }
    if (before) {
        SelectPalette(dc, before, in_background);
        RealizePalette(dc);
    }
    if (obtained)
        release_dc(graph);
    return 1;
}
