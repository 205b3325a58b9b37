// contour_lines.cpp - contour lines in their level's style: whole contours
// as polylines on a flat map or a floor or ceiling projection, and the
// segments of one cell on a 3D surface.
//
// A whole contour is handed to the device in polylines of at most
// QEL3D_CONTOUR_RUN points, each starting at the last point of the one
// before, so a contour of any length draws unbroken from a fixed buffer.
// Dashes are kept for flat views only: on a 3D surface the segments of a
// contour are drawn cell by cell, and a dash pattern restarting in every
// cell would show as noise.
#include "zones.h"

#include "graph_area.h"
#include "core/device_ops.h"

namespace {

// Points per polyline handed to the device.
constexpr int QEL3D_CONTOUR_RUN = 300;

// Makes a style's line current; false (device untouched) when the style
// draws no line.
bool apply_contour_style(Qel3dGraph* g, const Qel3dContourStyle* s)
{
    if (!s || s->line_width <= 0 || s->line_pattern == QEL3D_LPAT_NONE)
        return false;
    qel3d_ops.setforeground(g, s->line_color);
    int w = s->line_width <= 1 ? 0 : s->line_width;
    const Qel3dDashRow* row = dash_row(s->line_pattern);
    bool surface_3d = g->type == 0 && !view_is_flat(g);
    if (!row || surface_3d) {
        qel3d_ops.setlineattributes(g, w, 1, 2, 3);
    } else {
        qel3d_ops.setlineattributes(g, w, 2, 2, 2);
        qel3d_ops.setdashes(g, s->line_pattern, row->offset, row->lengths, row->count);
    }
    return true;
}

}  // namespace

int set_contour_line_style(Qel3dGraph* g, int level)
{
    return g && apply_contour_style(g, contour_style_of(g, level));
}

void draw_cell_contours(Qel3dGraph* g, int i, int j)
{
    Qel3dZoneGrid grid;
    Qel3dZoneCell zc;
    if (!zone_grid(g, &grid) || !zone_cell(grid, i, j, &zc))
        return;
    const Qel3dContourCell& cell = *zc.cell;
    for (int list = 0; list < QEL3D_CELL_LISTS; list++)
        for (int n = 0; n < cell.list_count[list]; n++) {
            const Qel3dCellSegment& s = cell.lists[list][n];
            if (set_contour_line_style(g, s.level))
                qel3d_ops.plot_drawline(g, s.end1->screen_x, s.end1->screen_y, s.end2->screen_x,
                                        s.end2->screen_y);
        }
}

void draw_contour_lines(Qel3dGraph* g)
{
    if (!g || !g->draw_contours)
        return;
    const Qel3dContourState& state = g->contour;
    POINT run[QEL3D_CONTOUR_RUN];
    for (int c = 0; c < state.contour_count; c++) {
        const Qel3dContour& contour = state.contours[c];
        if (!apply_contour_style(g, contour_style_of(g, contour.level)))
            continue;
        int n = 0;
        for (const Qel3dContourPoint* p = contour.first; p; p = p->next) {
            run[n++] = POINT{ p->screen_x, p->screen_y };
            if (n == QEL3D_CONTOUR_RUN) {
                qel3d_ops.plot_drawlines(g, run, n, 1);
                run[0] = run[n - 1];
                n = 1;
            }
        }
        if (n > 1)
            qel3d_ops.plot_drawlines(g, run, n, 1);
    }
}
