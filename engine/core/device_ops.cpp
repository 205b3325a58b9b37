// device_ops.cpp - installing device tables and turning resource values
// into device-operation calls.
//
// The slots start empty and are filled entry by entry: installing a table
// with a hole keeps whatever an earlier table put in that slot, so a
// partial table (a recorder of a few calls) can sit over the standard one.
// The dash lengths and the stipple are module-wide because devices keep
// pointers to them rather than copies.
#include "device_ops.h"

#include <cstdint>
#include <cstdlib>

Qel3dDeviceOps qel3d_ops;

namespace {

// Pattern names 3..7 in order; the device keeps pointers into these arrays.
const DWORD long_dash[] = { 10, 8 };
const DWORD dotted[] = { 1, 5 };
const DWORD short_dash[] = { 4, 4 };
const DWORD lsl_dash[] = { 10, 4, 4, 4 };
const DWORD dash_dot[] = { 10, 5, 1, 5 };

const Qel3dDashRow dash_table[] = {
    { 0, long_dash, 2 },    // QEL3D_LPAT_LONGDASH 3
    { 0, dotted, 2 },       // QEL3D_LPAT_DOTTED 4
    { 0, short_dash, 2 },   // QEL3D_LPAT_SHORTDASH 5
    { 0, lsl_dash, 4 },     // QEL3D_LPAT_LSLDASH 6
    { 0, dash_dot, 4 },     // QEL3D_LPAT_DASHDOT 7
};

HBITMAP stipple = nullptr;

// Copies every non-empty function entry of from into to. The table is a
// run of function pointers followed by the scale, so one loop over the
// pointer part keeps this in step with the struct.
template <typename... F>
void copy_entries(Qel3dDeviceOps& to, const Qel3dDeviceOps& from, F Qel3dDeviceOps::*... entry)
{
    ((from.*entry ? (void)(to.*entry = from.*entry) : (void)0), ...);
}

}  // namespace

const Qel3dDeviceOps* install_device_ops(Qel3dGraph* graph, const Qel3dDeviceOps* table)
{
    if (!graph || !table)
        return nullptr;
    const Qel3dDeviceOps* before = graph->device_ops;
    graph->device_ops = table;
    using T = Qel3dDeviceOps;
    copy_entries(qel3d_ops, *table, &T::drawline, &T::drawlines, &T::drawrectangle, &T::drawarc,
                 &T::fillpolygon, &T::fillrectangle, &T::fillarc, &T::plot_drawline,
                 &T::plot_drawlines, &T::plot_drawrectangle, &T::plot_drawarc,
                 &T::plot_fillpolygon, &T::plot_fillrectangle, &T::plot_fillarc, &T::drawstring,
                 &T::drawstring_aligned, &T::setclip, &T::setbackground, &T::setdashes,
                 &T::setfillstyle, &T::setsolidfill, &T::setlinecolor, &T::setfont,
                 &T::setforeground, &T::setfillcolor, &T::setlineattributes, &T::setstipple,
                 &T::setdither, &T::textextents, &T::textwidth, &T::dith_index, &T::drawimage);
    qel3d_ops.coordinate_scale = table->coordinate_scale;
    return before;
}

const Qel3dDashRow* dash_row(int pattern)
{
    if (pattern < QEL3D_LPAT_LONGDASH || pattern > QEL3D_LPAT_DASHDOT)
        return nullptr;
    return &dash_table[pattern - QEL3D_LPAT_LONGDASH];
}

HBITMAP stipple_pattern()
{
    if (!stipple) {
        // Monochrome rows are padded to 16 bits: byte 0 is the pattern,
        // byte 1 padding.
        static const BYTE rows[16] = { 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                       0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0 };
        stipple = CreateBitmap(8, 8, 1, 1, rows);
        // A host that never destroys its last engine window still gets
        // the bitmap back at exit; registered after the graphics layer's
        // own state exists, so it runs before that state goes.
        static bool exit_hook = false;
        if (stipple && !exit_hook) {
            exit_hook = true;
            std::atexit(delete_stipple_pattern);
        }
    }
    return stipple;
}

void delete_stipple_pattern()
{
    if (stipple)
        DeleteObject(stipple);
    stipple = nullptr;
}

void apply_line_style(Qel3dGraph* graph, const Qel3dLineStyle* style, int default_color)
{
    if (!graph || !style)
        return;
    int c = style->color;
    if (c == -1 && default_color != -1)
        c = default_color;
    qel3d_ops.setlinecolor(graph, c);
    int w = style->width > 1 ? style->width : 0;
    if (style->pattern == QEL3D_LPAT_NONE)
        return;
    const Qel3dDashRow* row = dash_row(style->pattern);
    if (!row) {
        // LpatSolid, and any value the dash table has no row for.
        qel3d_ops.setlineattributes(graph, w, 1, 2, 3);
        return;
    }
    qel3d_ops.setlineattributes(graph, w, 2, 2, 3);
    qel3d_ops.setdashes(graph, style->pattern, row->offset, row->lengths, row->count);
}

void set_region_foreground(Qel3dGraph* graph, int selector, int color)
{
    if (!graph)
        return;
    HBITMAP pattern = stipple_pattern();
    // Each fallback applies when the choice before it is -1.
    int chain[3] = { -1, -1, -1 };
    switch (selector) {
    case QEL3D_FG_STIPPLE:
        qel3d_ops.setfillcolor(graph, 0);
        qel3d_ops.setfillstyle(graph, 3);
        qel3d_ops.setstipple(graph, pattern);
        return;
    case QEL3D_FG_CHART:  chain[0] = graph->foreground; break;
    case QEL3D_FG_HEADER:
    case QEL3D_FG_FOOTER: chain[0] = color; chain[1] = graph->foreground; break;
    case QEL3D_FG_GRAPH:  chain[0] = graph->graph_foreground; chain[1] = graph->foreground; break;
    case QEL3D_FG_LABEL:
        chain[0] = color; chain[1] = graph->graph_foreground; chain[2] = graph->foreground;
        break;
    case QEL3D_FG_LEGEND:
        chain[0] = color; chain[1] = graph->legend_foreground; chain[2] = graph->foreground;
        break;
    default:
        return;
    }
    int chosen = -1;
    for (int c : chain)
        if (chosen == -1)
            chosen = c;
    qel3d_ops.setlineattributes(graph, 0, 1, 2, 3);
    qel3d_ops.setforeground(graph, chosen);
}

void set_fill_and_background(Qel3dGraph* graph, int color)
{
    if (!graph)
        return;
    qel3d_ops.setfillcolor(graph, color);
    qel3d_ops.setbackground(graph, color);
}

RECT rect_to_edges(const Qel3dRect& rect)
{
    return RECT{ rect.x, rect.y, rect.x + rect.width, rect.y + rect.height };
}

Qel3dRect inset_for_border(const Qel3dRect& rect, int border_type, int border_width)
{
    Qel3dRect r = rect;
    int b = border_width;
    if (border_type == 1 || border_type == 2 || (border_type >= 4 && border_type <= 9))
        r = { rect.x + b, rect.y + b, rect.width - 2 * b, rect.height - 2 * b };
    else if (border_type == 3)   // shadow: b pixels on the right and at the bottom
        r = { rect.x + 1, rect.y + 1, rect.width - b - 1, rect.height - b - 1 };
    // A rectangle too small for its border is empty, never negative; large
    // sizes stay whole (reading them as 16-bit numbers would empty them).
    if (r.width < 0)
        r.width = 0;
    if (r.height < 0)
        r.height = 0;
    return r;
}
