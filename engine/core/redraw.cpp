// redraw.cpp - the main redraw and the area it changes.
//
// The window holds four regions (graph area, header, footer, legend), each
// with the rectangle the layout gave it now and the one it had when last
// drawn. A partial redraw erases the old place of every region it treats
// and draws the regions in a fixed order; erasing or drawing one region
// can damage another, which is then drawn too. plan_redraw works that
// cascade out once, and both the redraw and Qel3dChangedArea follow it, so
// the area a host invalidates is never smaller than what is erased.
// Invariant: a region whose pixels are erased is drawn again in the same
// redraw.
#include "redraw.h"

#include "contour.h"
#include "device_ops.h"
#include "graph_ops.h"
#include "palette.h"
#include "region_seams.h"
#include "render/borders.h"

#include "platform/gdi.h"

namespace {

// The regions in drawing order, with their change flags.
constexpr int region_flags[4] = { QEL3D_CHANGED_GRAPH, QEL3D_CHANGED_HEADER,
                                  QEL3D_CHANGED_FOOTER, QEL3D_CHANGED_LEGEND };
constexpr int LEGEND = 3;   // index of the legend in region_flags

struct RegionRects {
    const Qel3dRect* current[4];
    const Qel3dRect* previous[4];
};

RegionRects region_rects(const Qel3dGraph* g)
{
    return { { &g->graph_rect, &g->header.rect, &g->footer.rect, &g->legend_rect },
             { &g->prev_graph_rect, &g->header.prev_rect, &g->footer.prev_rect,
               &g->prev_legend_rect } };
}

// Touching edges do not overlap.
bool overlap(const Qel3dRect& a, const Qel3dRect& b)
{
    return a.x < b.x + b.width && a.y < b.y + b.height && b.x < a.x + a.width &&
           b.y < a.y + a.height;
}

bool moved(const Qel3dRect& a, const Qel3dRect& b)
{
    return a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height;
}

// The slots the redraw itself calls; empty until a table was installed,
// and then nothing can be drawn.
bool device_ready()
{
    return qel3d_ops.setclip && qel3d_ops.setfillstyle && qel3d_ops.setfillcolor &&
           qel3d_ops.setbackground && qel3d_ops.fillrectangle && qel3d_ops.drawimage;
}

bool has_image(const Qel3dImageBlock& block)
{
    return block.image || (block.file_name && block.file_name[0]);
}

bool pixel_attached_label(const Qel3dGraph* g)
{
    for (int i = 0; i < g->label_count; i++)
        if (g->labels[i]->attach_method == 1)
            return true;
    return false;
}

// The legend's old place reaches up by one and a half font heights: the
// legend title is drawn above its rectangle.
Qel3dRect legend_old_place(const Qel3dGraph* g)
{
    Qel3dRect r = g->prev_legend_rect;
    int h = g->legend_font.height;
    int extra = h + h / 2;
    r.y -= extra;
    if (r.y < 0)
        r.y = 0;
    r.height += extra;
    return r;
}

// The fill that erases a rectangle covers its right and bottom edge.
Qel3dRect erase_rect(Qel3dRect r)
{
    r.width += 1;
    r.height += 1;
    return r;
}

void fill_window(Qel3dGraph* g)
{
    qel3d_ops.fillrectangle(g, 0, 0, g->width, g->height);
    if (has_image(g->image))
        qel3d_ops.drawimage(g, &g->image, 0, 0, g->width, g->height, 0, 0, g->width,
                            g->height);
}

void extend(RECT* into, const Qel3dRect& r)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    RECT e = rect_to_edges(r);
    if (into->right <= into->left || into->bottom <= into->top) {
        *into = e;
        return;
    }
    into->left = e.left < into->left ? e.left : into->left;
    into->top = e.top < into->top ? e.top : into->top;
    into->right = e.right > into->right ? e.right : into->right;
    into->bottom = e.bottom > into->bottom ? e.bottom : into->bottom;
}

void extend(RECT* into, const RECT& r)
{
    extend(into, Qel3dRect{ r.left, r.top, r.right - r.left, r.bottom - r.top });
}

// Some chart label reaches outside the inside of the graph area's border.
bool label_outside_graph_area(const Qel3dGraph* g)
{
    Qel3dRect area = inset_for_border(g->graph_rect, g->graph_border, g->graph_border_width);
    for (int i = 0; i < g->label_count; i++) {
        const Qel3dRect& r = g->labels[i]->title.rect;
        if (r.width <= 0 || r.height <= 0)   // hidden or not placed: takes no room
            continue;
        if (r.x < area.x || r.y < area.y || r.x + r.width > area.x + area.width ||
            r.y + r.height > area.y + area.height)
            return true;
    }
    return false;
}

}  // namespace

Qel3dRedrawPlan plan_redraw(const Qel3dGraph* g, int flags)
{
    Qel3dRedrawPlan plan = {};
    RegionRects rects = region_rects(g);
    // Old places as erased; overlap with them is overlap with erased
    // pixels, the one-pixel strips included.
    Qel3dRect old[4];
    for (int i = 0; i < 4; i++)
        old[i] = erase_rect(i == LEGEND ? legend_old_place(g) : *rects.previous[i]);
    for (int i = 0; i < 4; i++) {
        if (!(flags & region_flags[i]) && !moved(*rects.current[i], *rects.previous[i]))
            continue;
        plan.erased |= region_flags[i];
        plan.erase[i] = old[i];
        flags |= region_flags[i];
        for (int j = 0; j < 4; j++)
            if (j != i && overlap(old[i], old[j]))
                flags |= region_flags[j];
    }
    // Drawing a region covers the later regions it overlaps.
    for (int i = 0; i < 4; i++) {
        if (!(flags & region_flags[i]))
            continue;
        for (int j = i + 1; j < 4; j++)
            if (overlap(*rects.current[i], *rects.current[j]))
                flags |= region_flags[j];
    }
    plan.drawn = flags & QEL3D_CHANGED_ALL & ~QEL3D_CHANGED_DATA;
    return plan;
}

int erase_visible_regions(Qel3dGraph* g, int flags)
{
    if ((g->mem_dc && g->dc == g->mem_dc) || g->changed == QEL3D_CHANGED_ALL ||
        flags == QEL3D_CHANGED_ALL || !device_ready())
        return flags;
    RegionRects rects = region_rects(g);
    for (int i = 0; i < 4; i++) {
        RECT r = rect_to_edges(*rects.current[i]);
        if (g->dc && RectVisible(g->dc, &r))
            flags |= region_flags[i];
    }
    set_fill_and_background(g, g->background.color);
    fill_window(g);
    return flags;
}

void redraw(Qel3dGraph* g, int flags)
{
    if (!g || !g->repaint || !device_ready())
        return;
    // A palette that changes asks for everything once more; the second
    // build finds the palette it made, so one restart is enough.
    for (int pass = 0;; pass++) {
        flags |= g->changed;
        qel3d_ops.setclip(g, nullptr);
        if (flags != QEL3D_CHANGED_ALL && pixel_attached_label(g))
            flags = QEL3D_CHANGED_ALL;
        recompute(g, flags);
        prepare_contours(g);
        int before = g->changed;
        build_palette(g);
        if (g->changed == before || pass > 0)
            break;
        flags = g->changed;
    }

    flags = erase_visible_regions(g, flags);
    qel3d_ops.setfillstyle(g, 1);
    int drawn = QEL3D_CHANGED_ALL;
    if (flags == QEL3D_CHANGED_ALL) {
        set_fill_and_background(g, g->background.color);
        fill_window(g);
    } else {
        qel3d_ops.setfillcolor(g, g->background.color);
        Qel3dRedrawPlan plan = plan_redraw(g, flags);
        for (int i = 0; i < 4; i++) {
            if (!(plan.erased & region_flags[i]))
                continue;
            const Qel3dRect& r = plan.erase[i];
            qel3d_ops.fillrectangle(g, r.x, r.y, r.width, r.height);
            if (has_image(g->image))
                qel3d_ops.drawimage(g, &g->image, 0, 0, g->width, g->height, r.x, r.y, r.width,
                                    r.height);
        }
        drawn = plan.drawn;
        flags |= drawn;
    }

    if (drawn & QEL3D_CHANGED_GRAPH)
        draw_graph_area(g);
    if (drawn & QEL3D_CHANGED_HEADER)
        draw_title_block(g, &g->header);
    if (drawn & QEL3D_CHANGED_FOOTER)
        draw_title_block(g, &g->footer);
    if (drawn & QEL3D_CHANGED_LEGEND)
        draw_legend(g);
    draw_chart_labels(g);
    draw_outer_border(g);

    g->prev_graph_rect = g->graph_rect;
    g->prev_legend_rect = g->legend_rect;
    g->header.prev_rect = g->header.rect;
    g->footer.prev_rect = g->footer.rect;
    if (g->dc) {
        // A metafile records no selection state the next text could rely on.
        if (GetDeviceCaps(g->dc, TECHNOLOGY) == DT_METAFILE) {
            g->selected_font = nullptr;
            g->draw.font.font = nullptr;
        }
        SelectObject(g->dc, GetStockObject(WHITE_BRUSH));
        SelectObject(g->dc, GetStockObject(BLACK_PEN));
    }
    g->changed = flags;
}

int Qel3dChangedArea(Qel3dGraph* g, RECT* area)
{
    if (!g || !area)
        return 0;
    bool obtained = false;
    if (!g->dc)
        obtained = get_dc(g) != 0;
    if (g->changed != QEL3D_CHANGED_ALL && label_outside_graph_area(g))
        g->changed = QEL3D_CHANGED_ALL;
    recompute(g, g->changed);
    RegionRects rects = region_rects(g);
    for (int i = 0; i < 4; i++)
        if (moved(*rects.current[i], *rects.previous[i]))
            g->changed |= region_flags[i];

    RECT answer = { 0, 0, 0, 0 };
    if (g->changed == QEL3D_CHANGED_ALL) {
        // The whole window is filled, whether or not it is a window's.
        if (!g->window || !GetClientRect(g->window, &answer))
            answer = RECT{ 0, 0, g->width, g->height };
    } else {
        Qel3dRedrawPlan plan = plan_redraw(g, g->changed);
        for (int i = 0; i < 4; i++) {
            if (plan.erased & region_flags[i])
                extend(&answer, plan.erase[i]);
            if (plan.drawn & region_flags[i])
                extend(&answer, *rects.current[i]);
        }
    }
    if (g->in_paint)
        extend(&answer, g->update_rect);
    if (obtained)
        release_dc(g);
    *area = answer;
    return 1;
}
