// draw.cpp - the line and shape calls: MoveToEx/LineTo, polylines,
// polygons, rectangles, ellipses, arcs, pies, chords and region fills.
//
// Each call converts its logical coordinates to device pixels (rounded to
// integers, as the platform does), turns the selected pen into a
// StrokeStyle and the brush into a Paint, and hands the shape to the
// rasteriser: first the fill, then the outline. Device points go into a
// per-thread scratch vector, so a drawing call allocates nothing once warm.
// A cosmetic pen is one pixel wide whatever the mapping; a geometric width
// scales with it; a CreatePen pen wider than one pixel draws solid with
// round caps and joins.
#include "dc_p.h"
#include "record_p.h"

#include <cmath>
#include <type_traits>

namespace plat {

namespace {

// Per-thread working records of the drawing calls, reused so that a call
// neither allocates nor clears its (large) paint records once warm.
struct Scratch {
    std::vector<PointD> pts;
    std::vector<POINT>  ipts;          // integer device points of polygons; only ever grows
    std::vector<int>    counts;
    Paint               brush;
};

Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

double length_scale(const DC* d)
{
    return d->s.viewport_ext.cx == d->s.window_ext.cx ? 1.0 : std::fabs(dc_scale_x(d));
}

void make_pen_style(const DC* d, const Pen* p, double scale, PenDraw& pd);

// A pen that draws nothing: the null pen, or a geometric one of the null brush.
bool pen_draws_nothing(const Pen* p)
{
    return (p->style & PS_STYLE_MASK) == PS_NULL || (p->extended && p->brush_style == BS_NULL);
}

// The context's pen record with the style of visible pen p, the selected
// one (its paints are the caller's). Inline: every line asks, and the
// record is mostly as it was.
__attribute__((always_inline)) inline PenDraw& pen_style(DC* d, const Pen* p)
{
    PenDraw& pd = d->pen_record;
    const double scale = length_scale(d);
    if (pd.pen_serial != p->serial || pd.scale != scale || pd.bk_mode != d->s.bk_mode ||
        pd.bk_color != d->s.bk_color)
        make_pen_style(d, p, scale, pd);
    return pd;
}

// Sets up the context's pen record for the selected pen and answers it.
__attribute__((always_inline)) inline const PenDraw& pen_draw(DC* d)
{
    const Pen* p = d->s.pen;
    if (pen_draws_nothing(p)) {
        d->pen_record.visible = false;
        return d->pen_record;
    }
    PenDraw& pd = pen_style(d, p);
    pd.visible = true;
    pd.paint.pattern = false;   // solid: the pattern cells are not read
    pd.paint.pixel = dc_color_to_pixel(d, p->color);
    if (pd.style.gap)
        pd.gap.pixel = dc_color_to_pixel(d, d->s.bk_color);
    return pd;
}

// The style of a visible pen p on d at `scale`, into pd (the colours are
// the caller's).
void make_pen_style(const DC* d, const Pen* p, double scale, PenDraw& pd)
{
    StrokeStyle& s = pd.style;
    pd.pen_serial = p->serial;
    pd.scale = scale;
    pd.bk_mode = d->s.bk_mode;
    pd.bk_color = d->s.bk_color;
    pd.inset = 0;
    s.geometric = false;
    s.width = 1.0;
    s.dash = PS_SOLID;
    s.user.clear();
    s.cap = PS_ENDCAP_ROUND;
    s.join = PS_JOIN_ROUND;
    s.last_pixel = false;
    s.gap = nullptr;
    const int dash = (int)(p->style & PS_STYLE_MASK);
    if (!p->extended) {
        double w = p->width * scale;
        s.geometric = p->width > 0 && std::lround(w) > 1;
        s.width = s.geometric ? w : 1.0;
        // styles hold only for one-pixel pens; PS_INSIDEFRAME lines are solid
        s.dash = !s.geometric && dash >= PS_DASH && dash <= PS_DASHDOTDOT ? dash : PS_SOLID;
        if (s.dash != PS_SOLID && d->s.bk_mode == OPAQUE) {
            pd.gap.pattern = false;
            s.gap = &pd.gap;
        }
    } else {
        s.geometric = (p->style & PS_TYPE_MASK) == PS_GEOMETRIC;
        s.width = s.geometric ? std::max(1.0, p->width * scale) : 1.0;
        s.cap = (int)(p->style & PS_ENDCAP_MASK);
        s.join = (int)(p->style & PS_JOIN_MASK);
        s.dash = dash == PS_INSIDEFRAME ? PS_SOLID : dash;
        // user dashes: logical units for geometric pens, pixels for cosmetic ones
        for (DWORD e : p->dashes)
            s.user.push_back(s.geometric ? e * scale : (double)e);
    }
    if (dash == PS_INSIDEFRAME && s.geometric)
        pd.inset = (s.width - 1) / 2;
}

void stroke(const RasterTarget& t, const PenDraw& pd, const PointD* pts, int n, bool closed)
{
    if (pd.visible && n >= 2)
        raster_stroke(t, pts, n, closed, pd.style, pd.paint);
}

// Device points of n logical ones into `out` (PointD or POINT). Equal
// extents (MM_TEXT and friends) are a pure integer shift; false when a
// shifted point does not fit a POINT (a PointD always holds it).
template <class P>
bool device_points(const DC* d, const POINT* pts, size_t n, P* out)
{
    using Coord = decltype(P::x);
    const DCState& s = d->s;
    if (s.window_ext.cx == s.viewport_ext.cx && s.window_ext.cy == s.viewport_ext.cy) {
        long long dx = (long long)s.viewport_org.x - s.window_org.x;
        long long dy = (long long)s.viewport_org.y - s.window_org.y;
        for (size_t i = 0; i < n; i++) {
            long long x = pts[i].x + dx, y = pts[i].y + dy;
            if constexpr (std::is_same_v<P, POINT>)
                if (x != (LONG)x || y != (LONG)y)
                    return false;
            out[i] = {(Coord)x, (Coord)y};
        }
        return true;
    }
    for (size_t i = 0; i < n; i++) {
        POINT q = dc_lp_to_dp(d, pts[i]);
        out[i] = {(Coord)q.x, (Coord)q.y};
    }
    return true;
}

// MM_TEXT at the origin, as a chart draws: device points are the logical
// points themselves, and the fast paths below use them as they are.
bool identity_mapping(const DC* d)
{
    const DCState& s = d->s;
    return s.window_ext.cx == s.viewport_ext.cx && s.window_ext.cy == s.viewport_ext.cy &&
           s.viewport_org.x == s.window_org.x && s.viewport_org.y == s.window_org.y;
}

// Device points of logical ones, appended to `out`.
void add_device_points(const DC* d, const POINT* pts, size_t n, std::vector<PointD>* out)
{
    const size_t at = out->size();
    out->resize(at + n);
    device_points(d, pts, n, out->data() + at);
}

POINT device(const DC* d, int x, int y) { return dc_lp_to_dp(d, {x, y}); }

// The context, when it can draw now (a live context with a surface).
DC* drawing_dc(HDC dc, RasterTarget* t)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(nullptr, ERROR_INVALID_HANDLE);
    *t = dc_raster_target(d);
    return d;
}

// Polylines, one after another from `pts`: counts[i] points each.
BOOL polylines(HDC dc, const POINT* pts, const DWORD* counts, DWORD polys, bool from_current)
{
    RasterTarget t;
    DC* d = drawing_dc(dc, &t);
    if (!d || !pts || !counts)
        return platform_fail(FALSE);
    for (DWORD i = 0; i < polys; i++)
        if (counts[i] < (from_current ? 1u : 2u) || counts[i] > 0x10000000u)
            return platform_fail(FALSE);
    const PenDraw& pd = pen_draw(d);
    Scratch& s = scratch();
    const POINT* p = pts;
    for (DWORD i = 0; i < polys; i++) {
        s.pts.clear();
        if (from_current)
            add_device_points(d, &d->s.pos, 1, &s.pts);
        add_device_points(d, p, counts[i], &s.pts);
        if (t.bm)
            stroke(t, pd, s.pts.data(), (int)s.pts.size(), false);
        p += counts[i];
    }
    if (from_current)
        d->s.pos = p[-1];
    return TRUE;
}

// LineTo for the common line of a chart, on a context that draws: a solid
// cosmetic pen (or none) and both ends inside one clip rectangle, drawn
// straight from the integer device points with the pixels polylines()
// gives them. False, with nothing drawn and nothing moved, when the line
// does not qualify. Out of line: the lines after the first of a pen take
// the path below.
__attribute__((noinline)) bool line_to_made(DC* d, int x, int y)
{
    const POINT ends[2] = {d->s.pos, {x, y}};
    POINT shifted[2];
    const POINT* dev = ends;
    const bool identity = identity_mapping(d);
    if (!identity) {
        if (!device_points(d, ends, 2, shifted))
            return false;
        dev = shifted;
    }
    const RasterTarget t = dc_raster_target(d);
    const Pen* p = d->s.pen;
    if (t.bm && !pen_draws_nothing(p)) {
        const StrokeStyle& style = pen_style(d, p).style;
        if (style.geometric || style.dash != PS_SOLID)
            return false;
        // Kept for the pen only at scale 1, where line_to_inside finds it:
        // at another scale the same pen may be geometric.
        const SpanWriter& w = identity ? dc_object_writer(d, t, p, p->color, d->line_writer)
                                       : dc_solid_writer(d, t, dc_color_to_pixel(d, p->color), d->line_writer);
        if (!w.empty() && !stroke_segment_inside(w, dev[0], dev[1], style.last_pixel))
            return false;
    }
    d->s.pos = ends[1];
    return true;
}

// line_to_made, straight to the pixels when the pen drew the line before
// on this raster target: the writer kept for it says the pen is visible,
// solid and cosmetic at scale 1, which MM_TEXT at the origin has.
__attribute__((always_inline)) inline bool line_to_inside(DC* d, int x, int y)
{
    if (identity_mapping(d) && dc_kept_surface(d))
        if (const SpanWriter* w = dc_kept_writer(d, d->line_writer, d->s.pen)) {
            // A cosmetic pen leaves out its last point (make_pen_style).
            if (!w->empty() && !stroke_segment_inside(*w, d->s.pos, {x, y}, false))
                return false;
            d->s.pos = {x, y};
            return true;
        }
    return line_to_made(d, x, y);
}

// Most points of a polygon the fast path below takes.
constexpr int kCellPoints = 16;

// Polygon for the common cell of a chart, on a context that draws: a solid
// brush and no outline, few points, all inside one clip rectangle, filled
// straight from the integer device points with the pixels draw_polygons()
// gives them. False, with nothing drawn, when the polygon does not qualify.
// Out of line: the cells after the first of a brush take the path below.
__attribute__((noinline)) bool fill_polygon_made(DC* d, const POINT* pts, int count)
{
    const Brush* b = d->s.brush;
    if (b->style != BS_SOLID)
        return false;
    POINT shifted[kCellPoints];
    const POINT* dev = pts;
    if (!identity_mapping(d)) {
        if (!device_points(d, pts, (size_t)count, shifted))
            return false;
        dev = shifted;
    }
    const RasterTarget t = dc_raster_target(d);
    if (!t.bm)
        return true;   // nowhere to draw, as draw_polygons()
    const SpanWriter& w = dc_object_writer(d, t, b, b->color, d->fill_writer);
    return w.empty() || fill_integer_inside(w, dev, count);
}

// fill_polygon_made, straight to the pixels when the brush filled before on
// this raster target (its kept writer says it is solid) and the points are
// device points (MM_TEXT at the origin).
__attribute__((always_inline)) inline bool fill_polygon_inside(DC* d, const POINT* pts, int count)
{
    if (count < 3 || count > kCellPoints || !pen_draws_nothing(d->s.pen))
        return false;
    if (identity_mapping(d) && dc_kept_surface(d))
        if (const SpanWriter* w = dc_kept_writer(d, d->fill_writer, d->s.brush))
            return w->empty() || fill_integer_inside(*w, pts, count);
    return fill_polygon_made(d, pts, count);
}

// Fills the polygons in scratch (with the brush, under the fill mode) and
// outlines each one closed.
void fill_and_outline(DC* d, const RasterTarget& t, const Scratch& s, int fill_mode)
{
    if (!t.bm)
        return;
    Paint& brush = scratch().brush;
    if (brush_paint(d, d->s.brush, &brush))
        raster_fill_polygons(t, s.pts.data(), s.counts.data(), (int)s.counts.size(), fill_mode, brush);
    const PenDraw& pd = pen_draw(d);
    const PointD* p = s.pts.data();
    for (int n : s.counts) {
        stroke(t, pd, p, n, true);
        p += n;
    }
}

// As fill_and_outline, for integer device points in s.ipts: the
// rasteriser's fast path for small cells.
void fill_and_outline_int(DC* d, const RasterTarget& t, const Scratch& s, int fill_mode)
{
    if (!t.bm)
        return;
    Paint& brush = scratch().brush;
    const bool filled = brush_paint(d, d->s.brush, &brush);
    const PenDraw& pd = pen_draw(d);
    const Paint* fill = filled ? &brush : nullptr;
    const StrokeStyle* pen = pd.visible ? &pd.style : nullptr;
    const Paint* ink = pd.visible ? &pd.paint : nullptr;
    const Paint* first = fill ? fill : ink;
    if (!first)
        return;
    const int polys = (int)s.counts.size();
    if (first->pattern) {
        raster_polygons(t, s.ipts.data(), s.counts.data(), polys, fill_mode, fill, pen, ink);
        return;
    }
    SpanWriter& w = dc_solid_writer(d, t, first->pixel, fill ? d->fill_writer : d->line_writer);
    raster_polygons(t, w, s.ipts.data(), s.counts.data(), polys, fill_mode, fill, pen, ink);
}

// The device box of a logical one, normalised.
RECT device_box(const DC* d, int l, int t, int r, int b)
{
    POINT p0 = device(d, l, t), p1 = device(d, r, b);
    return rect_normalized(p0.x, p0.y, p1.x, p1.y);
}

enum class ArcShape { Arc, Pie, Chord };

BOOL arc_shape(HDC dc, ArcShape shape, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    RasterTarget rt;
    DC* d = drawing_dc(dc, &rt);
    if (!d)
        return FALSE;
    RECT box = device_box(d, l, t, r, b);
    if (box.right <= box.left || box.bottom <= box.top)
        return TRUE;
    if (!rt.bm)
        return TRUE;
    const PenDraw& pd = pen_draw(d);
    double in = pd.inset;
    POINT s = device(d, xs, ys), e = device(d, xe, ye);
    Scratch& sc = scratch();
    sc.pts = raster_arc_points(box.left + in, box.top + in, box.right - in, box.bottom - in, s.x, s.y, e.x, e.y,
                               d->s.arc_direction == AD_CLOCKWISE);
    if (shape == ArcShape::Arc) {
        stroke(rt, pd, sc.pts.data(), (int)sc.pts.size(), false);
        return TRUE;
    }
    if (shape == ArcShape::Pie)
        sc.pts.push_back({((double)box.left + box.right - 1) / 2, ((double)box.top + box.bottom - 1) / 2});
    sc.counts.assign(1, (int)sc.pts.size());
    fill_and_outline(d, rt, sc, ALTERNATE);
    return TRUE;
}

// Fills a region (its rectangles in logical units) with a brush.
BOOL fill_region(HDC dc, HRGN rgn, const Brush* b)
{
    RasterTarget t;
    DC* d = drawing_dc(dc, &t);
    auto* g = handle_as<Region>(rgn, Kind::Region);
    if (!d || !g || !b)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    Paint p;
    if (!t.bm || !brush_paint(d, b, &p))
        return TRUE;
    for (const RECT& r : g->rects)
        raster_fill_rect(t, device_box(d, r.left, r.top, r.right, r.bottom), p);
    return TRUE;
}

// PolyPolygon on a context that draws (null: a stale or wrong handle).
BOOL draw_polygons(DC* d, const POINT* pts, const INT* counts, int polys)
{
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    if (!pts || !counts || polys < 1)
        return platform_fail(FALSE);
    const RasterTarget t = dc_raster_target(d);
    Scratch& s = scratch();
    s.counts.clear();
    size_t total = 0;
    for (int i = 0; i < polys; i++) {
        if (counts[i] < 2 || counts[i] > 0x10000000)
            return platform_fail(FALSE);
        s.counts.push_back(counts[i]);
        total += (size_t)counts[i];
    }
    // Grown, never shrunk or cleared: the counts say how much is in use.
    if (s.ipts.size() < total)
        s.ipts.resize(total);
    if (device_points(d, pts, total, s.ipts.data())) {
        fill_and_outline_int(d, t, s, d->s.fill_mode);
        return TRUE;
    }
    // Far beyond the surface: as PointD, which the general path clips.
    s.pts.clear();
    add_device_points(d, pts, total, &s.pts);
    fill_and_outline(d, t, s, d->s.fill_mode);
    return TRUE;
}

}  // namespace

}  // namespace plat

using namespace plat;

BOOL LineTo(HDC dc, int x, int y)
{
    DC* d = dc_get(dc);
    if (d && d->recorder)
        return rec_draw(d, RecOp::LineTo, {x, y});
    if (d && line_to_inside(d, x, y))
        return TRUE;
    POINT p = {x, y};
    DWORD one = 1;
    return polylines(dc, &p, &one, 1, true);
}

BOOL Polyline(HDC dc, const POINT* pts, int count)
{
    if (count < 2)
        return platform_fail(FALSE);
    if (DC* r = recording(dc))
        return rec_points(r, RecOp::Polyline, pts, count, nullptr, 1);
    DWORD n = (DWORD)count;
    return polylines(dc, pts, &n, 1, false);
}

BOOL PolylineTo(HDC dc, const POINT* pts, DWORD count)
{
    if (DC* r = recording(dc))
        return count <= 0x10000000u ? rec_points(r, RecOp::PolylineTo, pts, (int)count, nullptr, 1) : FALSE;
    return polylines(dc, pts, &count, 1, true);
}

BOOL PolyPolyline(HDC dc, const POINT* pts, const DWORD* counts, DWORD polys)
{
    if (DC* r = recording(dc))
        return polys <= 0x10000000u ? rec_points(r, RecOp::PolyPolyline, pts, -1, (const INT*)counts, (int)polys) : FALSE;
    return polylines(dc, pts, counts, polys, false);
}

BOOL PolyPolygon(HDC dc, const POINT* pts, const INT* counts, int polys)
{
    // One handle lookup serves the recording test and the drawing: cells
    // of a chart come by the thousand.
    DC* d = dc_get(dc);
    if (d && d->recorder)
        return rec_points(d, RecOp::PolyPolygon, pts, -1, counts, polys);
    return draw_polygons(d, pts, counts, polys);
}

BOOL Polygon(HDC dc, const POINT* pts, int count)
{
    DC* d = dc_get(dc);
    if (d && d->recorder)
        return rec_points(d, RecOp::Polygon, pts, count, nullptr, 1);
    if (d && pts && fill_polygon_inside(d, pts, count))
        return TRUE;
    return draw_polygons(d, pts, &count, 1);
}

// The pen draws the border pixels of [l, r) x [t, b); the brush fills what
// is inside it. Without a pen the filled box is one pixel smaller on the
// right and bottom.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (DC* r = recording(dc))
        return rec_draw(r, RecOp::Rectangle, {left, top, right, bottom});
    RasterTarget t;
    DC* d = drawing_dc(dc, &t);
    if (!d)
        return FALSE;
    RECT box = device_box(d, left, top, right, bottom);
    if (!t.bm || box.right <= box.left || box.bottom <= box.top)
        return TRUE;
    const PenDraw& pd = pen_draw(d);
    Paint& brush = scratch().brush;
    if (brush_paint(d, d->s.brush, &brush)) {
        RECT inner = {box.left, box.top, box.right - 1, box.bottom - 1};
        if (pd.visible)
            inner = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        raster_fill_rect(t, inner, brush);
    }
    if (pd.visible) {
        double in = pd.inset, l = box.left + in, tp = box.top + in, r = box.right - 1 - in, b = box.bottom - 1 - in;
        PointD corners[4] = {{l, tp}, {r, tp}, {r, b}, {l, b}};
        stroke(t, pd, corners, 4, true);
    }
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    if (DC* r = recording(dc))
        return rec_draw(r, RecOp::Ellipse, {left, top, right, bottom});
    // start and end on the same ray: the whole ellipse
    int mid = (int)(((long long)top + bottom) / 2);
    return arc_shape(dc, ArcShape::Chord, left, top, right, bottom, right, mid, right, mid);
}

BOOL Arc(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    if (DC* rd = recording(dc))
        return rec_draw(rd, RecOp::Arc, {l, t, r, b, xs, ys, xe, ye});
    return arc_shape(dc, ArcShape::Arc, l, t, r, b, xs, ys, xe, ye);
}

BOOL Pie(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    if (DC* rd = recording(dc))
        return rec_draw(rd, RecOp::Pie, {l, t, r, b, xs, ys, xe, ye});
    return arc_shape(dc, ArcShape::Pie, l, t, r, b, xs, ys, xe, ye);
}

BOOL Chord(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    if (DC* rd = recording(dc))
        return rec_draw(rd, RecOp::Chord, {l, t, r, b, xs, ys, xe, ye});
    return arc_shape(dc, ArcShape::Chord, l, t, r, b, xs, ys, xe, ye);
}

// Quarter ellipses of w x h in each corner, joined by the straight sides.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h)
{
    if (DC* r = recording(dc))
        return rec_draw(r, RecOp::RoundRect, {left, top, right, bottom, w, h});
    RasterTarget t;
    DC* d = drawing_dc(dc, &t);
    if (!d)
        return FALSE;
    RECT box = device_box(d, left, top, right, bottom);
    POINT e = device(d, w, h), o = device(d, 0, 0);
    int ew = (int)std::min<long long>(std::llabs((long long)e.x - o.x), (long long)box.right - box.left);
    int eh = (int)std::min<long long>(std::llabs((long long)e.y - o.y), (long long)box.bottom - box.top);
    if (!t.bm || box.right <= box.left || box.bottom <= box.top)
        return TRUE;
    Scratch& s = scratch();
    s.pts.clear();
    // corner boxes and the rays (from the box centre) bounding each quarter,
    // counter-clockwise from the top right
    struct Corner { int l, t; double xs, ys, xe, ye; };
    const double l = box.left, tp = box.top, r = box.right, b = box.bottom;
    const Corner corners[4] = {
        {(int)r - ew, (int)tp, r + 1, tp + eh / 2.0, r - ew / 2.0, tp - 1},
        {(int)l, (int)tp, l + ew / 2.0, tp - 1, l - 1, tp + eh / 2.0},
        {(int)l, (int)b - eh, l - 1, b - eh / 2.0, l + ew / 2.0, b + 1},
        {(int)r - ew, (int)b - eh, r - ew / 2.0, b + 1, r + 1, b - eh / 2.0},
    };
    for (const Corner& c : corners) {
        std::vector<PointD> q = raster_arc_points(c.l, c.t, c.l + ew, c.t + eh, c.xs, c.ys, c.xe, c.ye, false);
        s.pts.insert(s.pts.end(), q.begin(), q.end());
    }
    s.counts.assign(1, (int)s.pts.size());
    fill_and_outline(d, t, s, ALTERNATE);
    return TRUE;
}

BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush)
{
    return fill_region(dc, rgn, handle_as<Brush>(brush, Kind::Brush));
}

BOOL PaintRgn(HDC dc, HRGN rgn)
{
    DC* d = dc_get(dc);
    return fill_region(dc, rgn, d ? d->s.brush : nullptr);
}
