// labels.cpp - chart labels: placement, the room they take on the Z axis,
// the sorted label lists, and the drawing of pixel-attached labels and of
// the lines and boxes of data-attached ones.
//
// Placement is decided in data units (label_position) and measured at the
// recompute (measure_chart_labels), which also widens a default Z range so
// that labels over and under the cube keep inside the graph area. Pixel
// labels are text blocks drawn after the graph area; their rectangle is
// kept in the label's title block, where the redraw looks for labels that
// leave the graph area. Invariant: `visible` is only true for a label that
// label_position accepted at the last recompute.
#include "labels.h"

#include "core/device_ops.h"
#include "core/graph_ops.h"
#include "axes.h"
#include "core/region_seams.h"
#include "graph_area.h"
#include "picking.h"
#include "point_cache.h"
#include "surface_traversal.h"
#include "text.h"
#include "title_block.h"
#include "view.h"

#include "engine/qel3d_data.h"
#include "engine/qel3d_matrix.h"
#include "platform/gdi.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

namespace {

// Lines of gap a label keeps above (or below) the cube.
constexpr int GAP_LINES = 7;

// The label's indices limited to the visible window; false when limiting
// moved them, so that a zoomed-away label is not drawn at the window's edge.
bool grid_label_cell(const Qel3dGraph* g, const Qel3dText* t, int* row, int* column)
{
    int i0, i1, j0, j1;
    if (!visible_window(g, &i0, &i1, &j0, &j1))
        return false;
    *row = t->attach_index_x;
    *column = t->attach_index_y;
    return *row >= i0 && *row <= i1 && *column >= j0 && *column <= j1;
}

// Position of grid index k along positions p (n of them, last visible
// index `last`): the middle to the next one for histogram bars.
double bar_position(const double* p, int k, int last, bool histogram)
{
    if (histogram && k < last)
        return (p[k] + p[k + 1]) * 0.5;
    return p[k];
}

// Attach point of method 0.
bool index_position(Qel3dGraph* g, Qel3dText* t, double* x, double* y, double* z, int* row,
                    int* column)
{
    const Qel3dDerivedData& d = g->surface_derived;
    if (d.kind == QEL3D_POINT) {
        int s = t->attach_index_series, k = t->attach_index_point;
        if (s < 0 || s >= d.nseries || k < 0 || k >= d.series[s].npoints)
            return false;
        const Qel3dTriple& p = d.series[s].points[k];
        *x = p.x;
        *y = p.y;
        *z = p.z;
        *row = *column = 0;
        return p.x != d.hole && p.y != d.hole && p.z != d.hole;
    }
    if (!grid_label_cell(g, t, row, column))
        return false;
    bool bars = g->type == 1;
    int i1 = std::min(g->last_x_index, d.nx - 1), j1 = std::min(g->last_y_index, d.ny - 1);
    *x = bar_position(d.x, *row, i1, bars && g->xbar_format == 1);
    *y = bar_position(d.y, *column, j1, bars && g->ybar_format == 1);
    *z = d.values[*row][*column];
    return *z != d.hole;
}

// Attach point of method 2; the cell is the one holding (x, y).
bool point_position(Qel3dGraph* g, Qel3dText* t, double* x, double* y, double* z, int* row,
                    int* column, bool reset)
{
    *x = t->attach_point_x;
    *y = t->attach_point_y;
    *z = t->attach_point_z;
    if (!(*x >= g->xmin && *x <= g->xmax && *y >= g->ymin && *y <= g->ymax))
        return false;
    if (!is_flat_chart(g) && !(*z >= g->zmin && *z <= g->zmax))
        return false;
    *row = *column = 0;
    const Qel3dDerivedData& d = g->surface_derived;
    if (d.kind == QEL3D_POINT || !has_surface_data(g))
        return true;
    *row = x_cell_index(g, *x, 0);
    *column = y_cell_index(g, *y, 0);
    double height = interpolate_cell_z(g, *row, *column, *x, *y);
    bool known = std::isfinite(height) && height != d.hole;
    if (*z == d.hole)
        *z = known ? height : g->zorigin;
    else if (reset && known && g->type == 0 && height > *z)
        t->below = 1;
    return true;
}

}  // namespace

// {==== placement
bool label_position(Qel3dGraph* g, Qel3dText* t, double* x, double* y, double* z, int* row,
                    int* column, bool reset)
{
    if (!g || !t || !t->show || t->attach_method == 1)
        return false;
    if (reset)
        t->below = 0;
    if (!has_surface_data(g))
        return false;
    bool ok = t->attach_method == 2 ? point_position(g, t, x, y, z, row, column, reset)
                                    : index_position(g, t, x, y, z, row, column);
    if (!ok)
        return false;
    return !(t->below && g->solid_surface);
}

bool clip_label_line(int dx, int dy, int hw, int hh, int px, int py, int* cx, int* cy)
{
    if (dx == 0 && dy == 0)
        return false;
    double a = std::atan2(-(double)dy, (double)dx) * 180.0 / M_PI;
    const int left = *cx - hw, right = *cx + hw, top = *cy - hh, bottom = *cy + hh;
    // Which edges face the attach pixel: -1 the low side, 1 the high side,
    // 0 that coordinate stays at the centre.
    int ex, ey;
    if (a >= -30 && a <= 30)
        ex = -1, ey = 0;
    else if (a > 30 && a < 60)
        ex = -1, ey = 1;
    else if (a >= 60 && a <= 120)
        ex = 0, ey = 1;
    else if (a > 120 && a < 150)
        ex = 1, ey = 1;
    else if (a >= 150 || a <= -150)
        ex = 1, ey = 0;
    else if (a > -150 && a < -120)
        ex = 1, ey = -1;
    else if (a >= -120 && a <= -60)
        ex = 0, ey = -1;
    else
        ex = -1, ey = -1;
    bool draw = false;
    if ((ex < 0 && px < left) || (ex > 0 && px > right)) {
        *cx = ex < 0 ? left : right;
        draw = true;
    }
    if ((ey > 0 && py > bottom) || (ey < 0 && py < top)) {
        *cy = ey > 0 ? bottom : top;
        draw = true;
    }
    return draw;
}
// }====

// {==== lists
Qel3dText** label_list_insert(Qel3dText** list, Qel3dText* label, bool sorted)
{
    size_t n = 0;
    while (list && list[n])
        n++;
    Qel3dText** grown = (Qel3dText**)realloc(list, sizeof(Qel3dText*) * (n + 2));
    if (!grown)
        return nullptr;
    size_t at = n;
    if (sorted)
        for (at = 0; at < n && grown[at]->sort_depth >= label->sort_depth; at++) {
        }
    for (size_t k = n; k > at; k--)
        grown[k] = grown[k - 1];
    grown[at] = label;
    grown[n + 1] = nullptr;
    return grown;
}

Qel3dText** label_list_remove(Qel3dText** list, Qel3dText* label)
{
    if (!list)
        return nullptr;
    size_t at = 0;
    while (list[at] && list[at] != label)
        at++;
    if (!list[at])
        return list;
    do
        list[at] = list[at + 1];
    while (list[at++]);
    if (!list[0]) {
        free(list);
        return nullptr;
    }
    return list;
}

void label_list_free(Qel3dText** list, bool free_labels)
{
    if (free_labels && list)
        for (Qel3dText** p = list; *p; p++)
            free_text_record(*p);
    free(list);
}
// }====

// {==== drawing
void set_label_colour(Qel3dGraph* g, const Qel3dText* t)
{
    int c = t->title.foreground;
    if (c == -1)
        c = g->graph_foreground;
    if (c == -1)
        c = g->foreground;
    qel3d_ops.setlinecolor(g, c);
}

void measure_chart_labels(Qel3dGraph* g)
{
    if (!g || !g->labels)
        return;
    int mode = g->dc ? GetMapMode(g->dc) : 0;
    if (mode && mode != MM_TEXT)
        SetMapMode(g->dc, MM_TEXT);
    double zs = g->zscale_norm > 0 ? g->zscale_norm : 1.0;
    double upper = 0, lower = 0;   // shares of the cube height
    bool any_upper = false, any_lower = false;
    for (Qel3dText** p = g->labels; *p; p++) {
        Qel3dText* t = *p;
        double x, y, z;
        int row, column;
        t->visible = label_position(g, t, &x, &y, &z, &row, &column, true);
        t->block_width = t->block_height = 0;
        if (!t->visible)
            continue;
        double s = t->title.font.stroke_size;
        t->block_height = s * QEL3D_LABEL_FRAME * t->title.string_count;
        double share = (s * QEL3D_LABEL_GAP * GAP_LINES + t->block_height) / (2 * zs);
        if (t->below) {
            lower = std::max(lower, share);
            any_lower = true;
        } else {
            upper = std::max(upper, share);
            any_upper = true;
        }
        set_text_font(g, &t->title.font);
        int widest = 0;
        for (int k = 0; k < t->title.string_count; k++)
            if (t->title.strings[k])
                widest = std::max(widest, text_width(g, t->title.strings[k]));
        t->block_width = widest * QEL3D_LABEL_FRAME;
    }
    if (mode && mode != MM_TEXT)
        SetMapMode(g->dc, mode);
    if (is_flat_chart(g) || (!any_upper && !any_lower))
        return;
    // A default range starts from the data's, so that recomputing the
    // graph area without new data does not widen it again and again.
    double lo = g->zmin, hi = g->zmax;
    if (g->zmax_use_default && g->zmax_derived > lo)
        hi = g->zmax_derived;
    if (g->zmin_use_default && g->zmin_derived < hi)
        lo = g->zmin_derived;
    double e = 1.0 - (any_upper ? upper : 0) - (any_lower ? lower : 0);
    double f = (hi - lo) / std::max(e, 0.01);
    if (g->zmax_use_default && any_upper)
        g->zmax = hi + upper * f;
    if (g->zmin_use_default && any_lower)
        g->zmin = lo - lower * f;
}

void draw_chart_labels(Qel3dGraph* g)
{
    if (!g || !g->labels)
        return;
    for (Qel3dText** p = g->labels; *p; p++) {
        Qel3dText* t = *p;
        if (!t->show || t->attach_method != 1) {
            if (t->attach_method == 1)
                t->title.rect = {};
            continue;
        }
        int width = 0, height = 0;
        measure_text_block(g, &t->title, nullptr, &width, &height);
        // Offsets and attach pixels are ints anywhere in their range; add
        // them wide so that far positions stay far instead of wrapping.
        long long cx = (long long)t->attach_pixel_x + t->offset_x;
        long long cy = (long long)t->attach_pixel_y + t->offset_y;
        long long left = cx - width / 2, top = cy - height / 2;
        if (left < INT_MIN / 2 || left > INT_MAX / 2 || top < INT_MIN / 2 || top > INT_MAX / 2) {
            t->title.rect = {};
            continue;
        }
        t->title.rect = { (int)left, (int)top, width, height };
        draw_text_block(g, &t->title);
        int ex = (int)cx, ey = (int)cy;
        if (t->line_show && clip_label_line(t->offset_x, t->offset_y, width / 2, height / 2,
                                            t->attach_pixel_x, t->attach_pixel_y, &ex, &ey)) {
            set_label_colour(g, t);
            qel3d_ops.drawline(g, t->attach_pixel_x, t->attach_pixel_y, ex, ey);
        }
    }
}
// }====

// {==== data-attached labels
namespace {

// Frame (x along the line, y down) to device: origin o and axes ex, ey in
// normalised space, then the device matrix dm (the chart's, behind the
// context's mapping).
void frame_matrix(const Qel3dMatrix* dm, const Qel3dPoint& o, const Qel3dPoint& ex,
                  const Qel3dPoint& ey, const Qel3dPoint& ez, Qel3dMatrix* out)
{
    Qel3dMatrix f;
    matrix_identity(&f);
    const Qel3dPoint* cols[4] = { &ex, &ey, &ez, &o };
    for (int c = 0; c < 4; c++) {
        f.m[0][c] = cols[c]->x;
        f.m[1][c] = cols[c]->y;
        f.m[2][c] = cols[c]->z;
    }
    matrix_multiply_to(dm, &f, out);
}

Qel3dPoint normalised(const Qel3dGraph* g, double x, double y, double z)
{
    Qel3dPoint p = { x, y, z, 1 }, q;
    transform_point(&g->norm, &p, &q);
    return q;
}

// x offset of a line of width d [frame units] in a block of width w.
double line_offset(int adjust, double w, double d)
{
    return adjust == 1 ? -w / 2 : adjust == 2 ? w / 2 - d : -d / 2;
}

// Calls draw(i, line, width [frame units]) for each line of the label in
// its font and colour.
template <class Draw>
void for_each_label_line(Qel3dGraph* g, Qel3dText* t, Draw draw)
{
    set_text_font(g, &t->title.font);
    set_label_colour(g, t);
    for (int i = 0; i < t->title.string_count; i++)
        if (const char* s = t->title.strings[i])
            draw(i, s, text_width(g, s) * QEL3D_LABEL_FRAME);
}

// The box outline (shifted by dx, dy pixels) filled with the background
// and outlined in the label colour; nothing without a background.
void draw_label_box(Qel3dGraph* g, const Qel3dText* t, int dx, int dy)
{
    if (t->title.background.color == -1)
        return;
    const int k = view_coordinate_scale();
    POINT box[5];
    for (int c = 0; c < 5; c++)
        box[c] = { t->box[c].x + dx * k, t->box[c].y + dy * k };
    qel3d_ops.setsolidfill(g, t->title.background.color);
    qel3d_ops.plot_fillpolygon(g, box, 5, 3, 1);
    set_label_colour(g, t);
    qel3d_ops.plot_drawlines(g, box, 5, 1);
}

// Attach point of a label for drawing, NULL-safe; false when not drawn.
bool drawn_position(Qel3dGraph* g, Qel3dText* t, double* x, double* y, double* z)
{
    int row, column;
    return t && t->show && t->visible && t->attach_method != 1 &&
           label_position(g, t, x, y, z, &row, &column, false);
}

void draw_label_flat(Qel3dGraph* g, Qel3dText* t)
{
    double x, y, z;
    if (!drawn_position(g, t, &x, &y, &z))
        return;
    draw_label_box(g, t, t->offset_x, t->offset_y);
    // Pixel offsets in data units from the pixel extent of the ranges.
    POINT p0 = project_to_device(&g->data_to_device, g->xmin, g->ymin, g->zmin);
    POINT px = project_to_device(&g->data_to_device, g->xmax, g->ymin, g->zmin);
    POINT py = project_to_device(&g->data_to_device, g->xmin, g->ymax, g->zmin);
    const double k = view_coordinate_scale();
    double wx = (px.x - p0.x) / k, wy = (py.y - p0.y) / k;
    double tx = x, ty = y;
    if (wx != 0)
        tx += (g->xmax - g->xmin) / wx * t->offset_x;
    if (wy != 0)
        ty += (g->ymax - g->ymin) / wy * t->offset_y;
    const int n = t->title.string_count;
    const double line = t->title.font.stroke_size * QEL3D_LABEL_FRAME;
    const double r = line * (g->ymax - g->ymin) / (2 * g->yscale_norm);
    // A flat chart's normalised space maps to the device by the viewport.
    Qel3dMatrix dm;
    DcState dcs = prepare_dc(g, &g->viewport, &dm);
    for_each_label_line(g, t, [&](int i, const char* s, double d) {
        // The first line on top, the block centred on y.
        double ly = ty + n * r / 2 - (i + 0.5) * r;
        Qel3dPoint o = normalised(g, tx, ly, g->zmin);
        // ly is the line's middle already, where the text frame's y = 0 lies.
        o.x += line_offset(t->title.adjust, t->block_width, d);
        Qel3dMatrix m;
        frame_matrix(&dm, o, { 1, 0, 0, 0 }, { 0, -1, 0, 0 }, { 0, 0, 1, 0 }, &m);
        draw_text_mode(g, &m, s, 1);
    });
    restore_dc(g, dcs);
    if (t->line_show) {
        int ax = t->anchor.x / (int)k, ay = t->anchor.y / (int)k;
        int cx = ax + t->offset_x, cy = ay + t->offset_y;
        int hw = 0, hh = 0;
        for (int c = 0; c < 4; c++) {
            hw = std::max(hw, std::abs(t->box[c].x / (int)k - ax));
            hh = std::max(hh, std::abs(t->box[c].y / (int)k - ay));
        }
        if (clip_label_line(t->offset_x, t->offset_y, hw, hh, ax, ay, &cx, &cy)) {
            set_label_colour(g, t);
            qel3d_ops.drawline(g, ax, ay, cx, cy);
        }
    }
    t->line_drawn = t->text_drawn = 1;
}

}  // namespace

void draw_label_3d(Qel3dGraph* g, Qel3dText* t)
{
    double x, y, z;
    if (!drawn_position(g, t, &x, &y, &z))
        return;
    const bool yz = t->plane == 4;
    // XZ reads from the low-Y side, YZ from the low-X side; frame y runs
    // down the Z axis.
    Qel3dPoint ex = yz ? Qel3dPoint{ 0, -1, 0, 0 } : Qel3dPoint{ 1, 0, 0, 0 };
    Qel3dPoint ez = yz ? Qel3dPoint{ 1, 0, 0, 0 } : Qel3dPoint{ 0, 1, 0, 0 };
    const Qel3dPoint ey = { 0, 0, -1, 0 };
    // Faces away when the plane's normal points at the eye after rotation.
    Qel3dPoint nr;
    transform_point_sparse(&g->rot, &ez, &nr);
    Qel3dPoint origin = { 0, 0, 0, 1 }, o0;
    transform_point_sparse(&g->rot, &origin, &o0);
    const bool away = nr.z - o0.z > 0;
    if (away) {   // turned half round its vertical axis
        ex = { -ex.x, -ex.y, -ex.z, 0 };
        ez = { -ez.x, -ez.y, -ez.z, 0 };
    }
    const int n = t->title.string_count;
    const double tl = t->title.font.stroke_size * QEL3D_LABEL_FRAME;
    const double zs = g->zscale_norm > 0 ? g->zscale_norm : 1.0;
    const double w = tl * (g->zmax - g->zmin) / (2 * zs);
    int adjust = t->title.adjust;
    if (away && (adjust == 1 || adjust == 2))
        adjust = 3 - adjust;
    Qel3dMatrix dm;
    DcState dcs = prepare_dc(g, &g->chart, &dm);
    for_each_label_line(g, t, [&](int i, const char* s, double d) {
        double lz = t->below ? g->zmin - 0.6 * w - w - i * w : g->zmax + 0.6 * w - w + (n - i) * w;
        double off = line_offset(adjust, t->block_width, d);
        if (away)
            off += d;   // mirrored axis: start at the line's far end
        Qel3dPoint o = normalised(g, x, y, lz);
        // Along the reading direction as seen: the unmirrored axis.
        double sx = away ? -1 : 1;
        o.x += ex.x * sx * off;
        o.y += ex.y * sx * off;
        o.z += -tl / 2 * ey.z;
        Qel3dMatrix m;
        frame_matrix(&dm, o, ex, ey, ez, &m);
        draw_text_mode(g, &m, s, 2);
    });
    restore_dc(g, dcs);
}

void draw_queued_label(Qel3dGraph* g, Qel3dText* t, int draw_line, int draw_text)
{
    if (!g || !t || !t->show || !t->visible || t->attach_method == 1)
        return;
    if (draw_line) {
        if (t->line_show) {
            set_label_colour(g, t);
            qel3d_ops.plot_drawline(g, t->anchor.x, t->anchor.y, t->foot.x, t->foot.y);
        }
        t->line_drawn = 1;
    }
    if (draw_text) {
        draw_label_box(g, t, 0, 0);
        draw_label_3d(g, t);
        t->text_drawn = 1;
    }
}

void draw_data_labels(Qel3dGraph* g)
{
    if (!g || !g->labels || !is_flat_chart(g))
        return;
    for (Qel3dText** p = g->labels; *p; p++)
        draw_label_flat(g, *p);
}
// }====
