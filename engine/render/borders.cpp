// borders.cpp - drawing the border styles of framed regions.
//
// Every style is built from two primitives: a three-dimensional edge (two
// filled bands, upper-left and lower-right, in the light and dark shades)
// and a plain outline stroked with a pen as wide as the border. Etched,
// frame and bevel styles nest these on rectangles shrunk step by step.
// The inner edge of a band never crosses its outer edge, however wide the
// border, so a narrow rectangle gets overlapping bands, not inverted ones.
#include "borders.h"

#include "shades.h"
#include "core/device_ops.h"

#include <algorithm>
#include <cstdint>

namespace {

// Extents of strips and outlines are 16-bit device sizes, never negative.
int size16(int n)
{
    return std::max(0, (int)(int16_t)n);
}

bool monochrome(const Qel3dGraph* g)
{
    return g->color_depth < 2;
}

// The stippled fill as a black 50 % halftone: the stipple is combined
// with what is drawn, its set bits taking the text colour and its clear
// bits the background colour, so those must be black and white.
void halftone_black(Qel3dGraph* g)
{
    qel3d_ops.setforeground(g, 0);
    qel3d_ops.setbackground(g, 0xFFFFFF);
    set_region_foreground(g, QEL3D_FG_STIPPLE, 0);
}

// Fills the points with a shade; on a monochrome device the light side is
// the black halftone and the dark side solid black.
void fill_band(Qel3dGraph* g, const POINT* p, int count, int shade, bool light_side)
{
    if (!monochrome(g))
        qel3d_ops.setsolidfill(g, shade);
    else if (light_side)
        halftone_black(g);
    else
        qel3d_ops.setsolidfill(g, 0);
    qel3d_ops.fillpolygon(g, p, count, 0, 1);
}

// Back to solid fills and one-pixel lines in the foreground colour.
void reset_colours(Qel3dGraph* g, int foreground)
{
    qel3d_ops.setsolidfill(g, foreground);
    qel3d_ops.setlinecolor(g, foreground);
}

// A raised (or sunken) edge of width b inside r.
void draw_3d(Qel3dGraph* g, const Qel3dRect& r, int b, bool raised, Qel3dColorRecord* bg,
             int foreground)
{
    if (b <= 0)
        return;
    compute_shades(g, bg);
    const int x = r.x, y = r.y, w = r.width, h = r.height;
    const int x1 = x + b, y1 = y + b;
    const int x2 = std::max(x + w - b - 1, x1), y2 = std::max(y + h - b - 1, y1);
    const POINT upper_left[6] = {
        { x1, y2 + 1 }, { x, y + h }, { x, y }, { x + w, y }, { x2 + 1, y1 }, { x1, y1 },
    };
    const POINT lower_right[6] = {
        { x1, y2 + 1 }, { x, y + h }, { x + w, y + h }, { x + w, y }, { x2 + 1, y1 },
        { x2 + 1, y2 + 1 },
    };
    fill_band(g, upper_left, 6, raised ? bg->light : bg->dark, raised);
    fill_band(g, lower_right, 6, raised ? bg->dark : bg->light, !raised);
    reset_colours(g, foreground);
}

// An outline of width b inside r in colour c.
void draw_plain(Qel3dGraph* g, const Qel3dRect& r, int b, int c)
{
    if (b <= 0)
        return;
    qel3d_ops.setlinecolor(g, c);
    qel3d_ops.setlineattributes(g, b, 1, 2, 1);   // flat ends, mitred corners
    qel3d_ops.drawrectangle(g, r.x + b / 2, r.y + b / 2, size16(r.width - b),
                            size16(r.height - b));
}

Qel3dRect shrink(const Qel3dRect& r, int by)
{
    return { r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by };
}

void draw_shadow(Qel3dGraph* g, const Qel3dRect& r, int b, Qel3dColorRecord* bg, int fg)
{
    const Qel3dRect box = { r.x, r.y, r.width - b, r.height - b };
    if (!monochrome(g))
        draw_3d(g, box, 1, true, bg, fg);
    halftone_black(g);
    qel3d_ops.fillrectangle(g, r.x + b, r.y + r.height - b, size16(r.width - b), b);
    qel3d_ops.fillrectangle(g, r.x + r.width - b, r.y + b, b, size16(r.height - b));
    reset_colours(g, fg);
    if (monochrome(g))
        qel3d_ops.drawrectangle(g, box.x, box.y, size16(box.width), size16(box.height));
}

// Frame in (raised false) and frame out: an edge, a body in the background
// colour, and one-pixel edges inside the body.
void draw_frame(Qel3dGraph* g, const Qel3dRect& r, int b, bool in, Qel3dColorRecord* bg, int fg)
{
    const int t = b / 2, body = b - t;
    draw_3d(g, r, t, !in, bg, fg);
    const Qel3dRect s = shrink(r, t);
    draw_plain(g, s, body, bg->color);
    if (body < 4) {
        draw_3d(g, s, 1, in, bg, fg);
        return;
    }
    draw_3d(g, shrink(s, 1), 1, true, bg, fg);
    draw_3d(g, shrink(s, body - 1), 1, false, bg, fg);
}

}  // namespace

bool rect_drawable(const Qel3dRect& r)
{
    constexpr int64_t kReach = int64_t(1) << 30;
    const int64_t edges[4] = { r.x, r.y, (int64_t)r.x + r.width, (int64_t)r.y + r.height };
    for (int64_t e : edges)
        if (e < -kReach || e > kReach)
            return false;
    return true;
}

void draw_border(Qel3dGraph* g, const Qel3dRect& r, int type, int b, Qel3dColorRecord* bg,
                 int fg)
{
    if (!g || type == QEL3D_BORDER_NONE || b <= 0 || !rect_drawable(r))
        return;
    if (!bg)
        bg = &g->background;
    qel3d_ops.setlineattributes(g, 0, 1, 2, 3);
    switch (type) {
    case QEL3D_BORDER_3D_OUT:
        draw_3d(g, r, b, true, bg, fg);
        break;
    case QEL3D_BORDER_SHADOW:
        draw_shadow(g, r, b, bg, fg);
        break;
    case QEL3D_BORDER_PLAIN:
        draw_plain(g, r, b, fg);
        break;
    case QEL3D_BORDER_ETCHED_IN:
    case QEL3D_BORDER_ETCHED_OUT: {
        const int t = (b + 1) / 2;
        const bool out = type == QEL3D_BORDER_ETCHED_OUT;
        draw_3d(g, r, t, out, bg, fg);
        draw_3d(g, shrink(r, t), b - t, !out, bg, fg);
        break;
    }
    case QEL3D_BORDER_FRAME_IN:
    case QEL3D_BORDER_FRAME_OUT:
        draw_frame(g, r, b, type == QEL3D_BORDER_FRAME_IN, bg, fg);
        break;
    case QEL3D_BORDER_BEVEL:
        draw_plain(g, r, b, bg->color);
        draw_3d(g, shrink(r, 1), 1, true, bg, fg);
        draw_3d(g, shrink(r, b - 1), 1, false, bg, fg);
        break;
    default:   // 3D in, and any type without a style of its own
        draw_3d(g, r, b, false, bg, fg);
        break;
    }
}

void draw_outer_border(Qel3dGraph* g)
{
    if (!g || g->border_width <= 0)
        return;
    draw_border(g, Qel3dRect{ 0, 0, g->width, g->height }, g->border, g->border_width,
                &g->background, g->foreground);
}
