// draw_to_dc.cpp - the chart drawn into a foreign device context.
//
// The chart is laid out for its window; an anisotropic mapping takes the
// window's rectangle onto the target rectangle, so every drawing call of
// the redraw lands scaled. The graph borrows the context as its window
// context for the drawing only. Invariant: the graph's current and window
// contexts are what they were before, whatever the drawing did.
#include "draw_to_dc.h"
#include "capture.h"

#include "core/graph_ops.h"
#include "core/redraw.h"
#include "engine/qel3d_output.h"

#include "platform/user.h"

#include <climits>
#include <cmath>

namespace {

int clamp_int(double v)
{
    if (!(v > INT_MIN))   // also NaN
        return INT_MIN;
    return v >= INT_MAX ? INT_MAX : (int)v;
}

int add_clamped(int a, int b)
{
    return clamp_int((double)a + b);
}

RECT box(int left, int top, int w, int h)
{
    return RECT{ left, top, add_clamped(left, w), add_clamped(top, h) };
}

// Runs the main redraw with dc as the graph's window context.
void redraw_into(Qel3dGraph* graph, HDC dc)
{
    HDC dc_before = graph->dc;
    HDC window_before = graph->window_dc;
    graph->window_dc = dc;
    setup_dc(graph, dc);
    redraw(graph, QEL3D_CHANGED_ALL);
    SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), TRUE);
    graph->window_dc = window_before;
    if (dc_before) {
        setup_dc(graph, dc_before);
    } else {
        // Nothing of dc may stay current: its selections are not ours.
        graph->dc = nullptr;
        graph->selected_font = nullptr;
        graph->draw.font.font = nullptr;
    }
}

}  // namespace

int chart_rect(Qel3dGraph* graph, RECT* out)
{
    RECT r = { 0, 0, graph->width, graph->height };
    if (graph->window && !GetClientRect(graph->window, &r))
        return 0;
    *out = r;
    return r.right > r.left && r.bottom > r.top;
}

RECT scaled_target(int scale, int w, int h, int left, int top, int tw, int th)
{
    double aspect = (double)w / h;
    if (scale < QEL3D_SCALE_NONE || scale > QEL3D_SCALE_MAXIMUM || scale == QEL3D_SCALE_FIT) {
        // Whichever side meets the target first decides, so the whole
        // chart stays inside (a square chart in a wide target fits to
        // the height, not to the width).
        scale = std::trunc(tw / aspect) <= th ? QEL3D_SCALE_WIDTH : QEL3D_SCALE_HEIGHT;
    }
    switch (scale) {
    case QEL3D_SCALE_NONE:
        return box(left, top, w, h);
    case QEL3D_SCALE_WIDTH:
        return box(left, top, tw, clamp_int(std::trunc(tw / aspect)));
    case QEL3D_SCALE_HEIGHT:
        return box(left, top, clamp_int(std::trunc(th * aspect)), th);
    default:
        return box(left, top, tw, th);
    }
}

int draw_to_dc(Qel3dGraph* graph, int destination, HDC dc, int format, int scale, int left,
               int top, int width, int height)
{
    RECT chart;
    if (!graph || !dc || width < 0 || height < 0 || !chart_rect(graph, &chart))
        return 0;
    int w = chart.right - chart.left, h = chart.bottom - chart.top;
    int device_w = GetDeviceCaps(dc, HORZRES), device_h = GetDeviceCaps(dc, VERTRES);
    bool device_size = device_w > 0 && device_h > 0;
    if (width == 0 || height == 0) {
        bool page = destination == QEL3D_DEST_PRINTER && device_size;
        width = page ? device_w : w;
        height = page ? device_h : h;
    }
    RECT target = scaled_target(scale, w, h, left, top, width, height);

    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, chart.left, chart.top, nullptr);
    SetWindowExtEx(dc, w, h, nullptr);
    bool recording = destination == QEL3D_DEST_CLIPBOARD || destination == QEL3D_DEST_FILE;
    if (device_size || !recording) {
        SetViewportExtEx(dc, target.right - target.left, target.bottom - target.top, nullptr);
        SetViewportOrgEx(dc, target.left, target.top, nullptr);
    }
    // The printer always gets vectors; a bitmap would print at screen
    // resolution.
    if (format == QEL3D_FORMAT_BITMAP && destination != QEL3D_DEST_PRINTER)
        return draw_dib_to_dc(graph, dc, 0, 0, w, h) > 0;
    redraw_into(graph, dc);
    return 1;
}

int Qel3dDrawToDC(Qel3dGraph* graph, HDC dc, int format, int scale, int left, int top,
                  int width, int height)
{
    if (!graph || !dc)
        return 0;
    int saved = SaveDC(dc);
    if (!saved)
        return 0;
    int ok = draw_to_dc(graph, QEL3D_DEST_DC, dc, format, scale, left, top, width, height);
    RestoreDC(dc, saved);
    return ok;
}
