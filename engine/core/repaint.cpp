// repaint.cpp - the one way a change reaches the screen.
//
// Every setter ends with a repaint request. The request always adds its
// regions to the pending change flags first, so a request that cannot draw
// now (a batch open with REPAINT 0, an interaction drawing on its own, the
// hold-repaint flag, no window yet) only postpones the drawing. When it may
// draw, the picture goes through the back buffer when there is one: drawn
// there when anything changed or the buffer holds no valid picture, then
// copied to the window. Invariant: the pending flags are cleared only after
// a redraw consumed them.
#include "graph_ops.h"
#include "redraw.h"
#include "win_device.h"

#include "platform/gdi.h"
#include "platform/user.h"

namespace {

// The back buffer's picture into the window context, through the palette
// when the graph has one. Nothing without a window context to copy to.
void show_back_buffer(Qel3dGraph* g)
{
    if (!g->window_dc || !g->mem_dc)
        return;
    HPALETTE before = nullptr;
    if (g->palette) {
        before = SelectPalette(g->window_dc, g->palette, TRUE);
        RealizePalette(g->window_dc);
    }
    BitBlt(g->window_dc, 0, 0, g->width, g->height, g->mem_dc, 0, 0, SRCCOPY);
    if (before)
        SelectPalette(g->window_dc, before, TRUE);
}

void select_stock_objects(HDC dc)
{
    if (!dc)
        return;
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

// Fonts realised on a printer or metafile context would be kept for the
// screen otherwise; each is made again from its description.
void remake_fonts(Qel3dGraph* g)
{
    Qel3dFontBlock* blocks[] = { &g->header.font, &g->footer.font, &g->legend_font,
                                 &g->axis_font, &g->axis_title_font };
    for (Qel3dFontBlock* b : blocks) {
        if (!b->font)
            continue;
        font_block_free(b);
        font_block_realize(b);
    }
    for (int i = 0; i < g->label_count; i++) {
        Qel3dFontBlock* b = &g->labels[i]->title.font;
        font_block_free(b);
        font_block_realize(b);
    }
    font_block_free(&g->scratch_font);
    g->legend_font_copy = g->legend_font;
}

}  // namespace

void repaint(Qel3dGraph* graph, int regions)
{
    if (!graph)
        return;
    graph->changed |= regions;
    if (!graph->repaint) {
        // A batch is open: only the last picture is shown again.
        if (back_buffer_ready(graph) && graph->back_buffer_valid)
            show_back_buffer(graph);
        return;
    }
    // An interaction in progress redraws only through its own requests.
    if (graph->interaction_state && !graph->interaction_redraw)
        return;
    if (graph->hold_repaint && !graph->interaction_redraw && !graph->in_paint)
        return;
    bool obtained = false;
    if (!graph->dc) {
        if (!graph->window)
            return;
        obtained = get_dc(graph) != 0;
    }

    Qel3dPaintedInfo info = {};
    info.dc = graph->window_dc;
    Qel3dChangedArea(graph, &info.changed);

    bool shown = false;
    if (graph->double_buffer && back_buffer_ready(graph)) {
        if (!graph->drawn_once || !graph->back_buffer_valid || graph->changed) {
            HDC current = graph->dc;
            graph->dc = graph->mem_dc;
            if (!graph->back_buffer_valid)
                graph->changed = QEL3D_CHANGED_ALL;
            redraw(graph, graph->changed);
            graph->dc = current;
            graph->back_buffer_valid = 1;
        }
        show_back_buffer(graph);
        shown = graph->window_dc != nullptr;
    } else {
        shown = graph->changed != 0;
        redraw(graph, graph->changed);
    }
    graph->drawn_once = 1;
    graph->changed = 0;

    select_stock_objects(graph->dc);
    select_stock_objects(graph->mem_dc);
    graph->selected_font = (HFONT)GetStockObject(SYSTEM_FONT);
    graph->draw.font.font = nullptr;
    if (shown && graph->notify_window)
        SendMessageA(graph->notify_window, QEL3D_MSG_PAINTED, (WPARAM)graph->window,
                     (LPARAM)&info);
    if (obtained)
        release_dc(graph);
    remake_fonts(graph);
    discard_device_objects(graph);
}
