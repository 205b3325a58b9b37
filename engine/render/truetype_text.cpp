// truetype_text.cpp - TrueType text in 3D: glyph outlines read from the
// graphics layer, flattened, projected through the text matrix and filled.
//
// Outlines are read at the identity transform, in the font's own units
// (set_text_font makes the font at its em square when text may turn), and
// scaled into the frame by d = size * 0.002 / cell height. Quadratic
// splines are cut into chords by their projected length, so a glyph keeps
// its shape under any perspective. Invariant: every polygon handed to the
// device is closed (ends on its start point) and has no two equal
// neighbouring points; a glyph whose records cannot be read is skipped
// whole, never drawn in part.
#include "text.h"

#include "core/device_ops.h"
#include "core/win_device.h"
#include "engine/qel3d_util.h"
#include "platform/user.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double SIZE_UNIT = 0.002;     // frame units per size unit
constexpr int FIRST_POINTS = 500;       // glyph point buffer: first size,
constexpr int MORE_POINTS = 100;        //   then grown by this much
constexpr int FIRST_COUNTS = 50;        // polygon count buffer likewise
constexpr int MORE_COUNTS = 10;
constexpr int MAX_HALF_CHORDS = 32;     // a spline segment gets 2..64 chords

const MAT2 identity = { { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1 } };

// The context glyph and metric calls use: the drawing context, or the
// screen's with the device layer's font selected for the call.
struct GlyphContext {
    HDC     dc;
    HDC     screen;   // released by end_glyph_context; NULL when dc is the drawing one
    HGDIOBJ old_font;
};

GlyphContext begin_glyph_context(const Qel3dGraph* graph)
{
    GlyphContext c = { graph->dc, nullptr, nullptr };
    if (!c.dc || is_metafile_dc(c.dc)) {
        c.dc = c.screen = GetDC(nullptr);
        if (c.dc && graph->selected_font)
            c.old_font = SelectObject(c.dc, graph->selected_font);
    }
    return c;
}

void end_glyph_context(GlyphContext* c)
{
    if (!c->screen)
        return;
    if (c->old_font)
        SelectObject(c->screen, c->old_font);
    ReleaseDC(nullptr, c->screen);
}

double fixed_value(FIXED f)
{
    return f.value + f.fract / 65536.0;
}

struct FontPoint {
    double x, y;
};

FontPoint font_point(const POINTFX& p)
{
    return FontPoint{ fixed_value(p.x), fixed_value(p.y) };
}

POINT place_point(const Qel3dGlyphPlacement* place, FontPoint p)
{
    return text_to_device(place->matrix, p.x * place->scale + place->pen,
                          place->yoff - p.y * place->scale);
}

// Grows a buffer of elements by step when it is full; false when memory
// runs out (the buffer is kept as it was).
template <typename T>
bool reserve_one(T** buffer, int used, int* capacity, int first, int step)
{
    if (used < *capacity)
        return true;
    int want = *capacity ? *capacity + step : first;
    T* grown = (T*)realloc(*buffer, (size_t)want * sizeof(T));
    if (!grown)
        return false;
    *buffer = grown;
    *capacity = want;
    return true;
}

// Stores a device point unless it repeats the previous one of the same
// polygon; force stores a polygon's start point in any case.
bool store_point(Qel3dGlyphPolygons* out, int polygon_first, POINT p, bool force)
{
    if (!force && out->point_count > polygon_first) {
        const POINT& last = out->points[out->point_count - 1];
        if (last.x == p.x && last.y == p.y)
            return true;
    }
    if (!reserve_one(&out->points, out->point_count, &out->point_capacity, FIRST_POINTS,
                     MORE_POINTS))
        return false;
    out->points[out->point_count++] = p;
    return true;
}

double device_distance(POINT a, POINT b)
{
    return std::hypot((double)b.x - a.x, (double)b.y - a.y);
}

// One quadratic segment p0 -> (p1) -> p2 as chords: 2K of them, K from the
// device length of the control polygon. Points are computed in font units
// and projected, so perspective bends the curve as it bends the glyph.
bool store_spline_segment(Qel3dGlyphPolygons* out, int polygon_first,
                          const Qel3dGlyphPlacement* place, FontPoint p0, FontPoint p1,
                          FontPoint p2)
{
    POINT d0 = place_point(place, p0), d1 = place_point(place, p1), d2 = place_point(place, p2);
    double length = device_distance(d0, d1) + device_distance(d1, d2);
    int k = length < MAX_HALF_CHORDS ? round_to_int(length) : MAX_HALF_CHORDS;
    if (k < 1)
        k = 1;
    for (int i = 1; i <= 2 * k; i++) {
        double t = (double)i / (2 * k);
        FontPoint q = { p0.x + 2 * t * (p1.x - p0.x) + t * t * (p0.x - 2 * p1.x + p2.x),
                        p0.y + 2 * t * (p1.y - p0.y) + t * t * (p0.y - 2 * p1.y + p2.y) };
        if (!store_point(out, polygon_first, place_point(place, q), false))
            return false;
    }
    return true;
}

// The curve records of one polygon, [at, end), after its start point.
bool store_curves(Qel3dGlyphPolygons* out, int polygon_first, const Qel3dGlyphPlacement* place,
                  const unsigned char* at, const unsigned char* end, FontPoint current)
{
    constexpr size_t CURVE_HEAD = offsetof(TTPOLYCURVE, apfx);
    while (at < end) {
        if ((size_t)(end - at) < CURVE_HEAD)
            return false;
        TTPOLYCURVE curve;
        memcpy(&curve, at, CURVE_HEAD);
        size_t bytes = CURVE_HEAD + (size_t)curve.cpfx * sizeof(POINTFX);
        if ((size_t)(end - at) < bytes)
            return false;
        const unsigned char* pts = at + CURVE_HEAD;
        auto point_at = [pts](int i) {
            POINTFX p;
            memcpy(&p, pts + (size_t)i * sizeof p, sizeof p);
            return font_point(p);
        };
        if (curve.wType == TT_PRIM_LINE) {
            for (int i = 0; i < curve.cpfx; i++) {
                current = point_at(i);
                if (!store_point(out, polygon_first, place_point(place, current), false))
                    return false;
            }
        } else if (curve.wType == TT_PRIM_QSPLINE) {
            if (curve.cpfx < 2)
                return false;
            // Between two control points lies an implied on-curve point,
            // their midpoint; the spline's last point is on the curve.
            for (int i = 0; i + 1 < curve.cpfx; i++) {
                FontPoint p1 = point_at(i), next = point_at(i + 1);
                FontPoint p2 = i + 2 == curve.cpfx
                                   ? next
                                   : FontPoint{ (p1.x + next.x) / 2, (p1.y + next.y) / 2 };
                if (!store_spline_segment(out, polygon_first, place, current, p1, p2))
                    return false;
                current = p2;
            }
        } else {
            return false;
        }
        at += bytes;
    }
    return true;
}

}  // namespace

UINT truetype_code(const char* p, const char** next)
{
    *next = CharNextA(p);
    if (*next == p)   // never stall, whatever the code page answers
        *next = p + 1;
    switch (*next - p) {
    case 1:  return (unsigned char)p[0];
    case 2:  return (unsigned char)p[0] * 256u + (unsigned char)p[1];
    default: return ' ';
    }
}

DWORD get_glyph_outline(Qel3dGraph* graph, UINT code, UINT format, GLYPHMETRICS* metrics,
                        DWORD size, void* buffer)
{
    if (!graph)
        return GDI_ERROR;
    GlyphContext c = begin_glyph_context(graph);
    DWORD got = c.dc ? GetGlyphOutlineA(c.dc, code, format, metrics, size, buffer, &identity)
                     : GDI_ERROR;
    bool on_drawing_dc = c.dc && !c.screen;
    end_glyph_context(&c);
    if (got != GDI_ERROR || !on_drawing_dc || !graph->window)
        return got;
    // The drawing context may be one that cannot read glyphs (a printer's,
    // say); the window's own context always can.
    HDC wdc = GetDC(graph->window);
    if (!wdc)
        return got;
    HGDIOBJ old = graph->selected_font ? SelectObject(wdc, graph->selected_font) : nullptr;
    got = GetGlyphOutlineA(wdc, code, format, metrics, size, buffer, &identity);
    if (old)
        SelectObject(wdc, old);
    ReleaseDC(graph->window, wdc);
    return got;
}

UINT get_outline_metrics(Qel3dGraph* graph, OUTLINETEXTMETRICA* metrics)
{
    if (!graph || !metrics)
        return 0;
    GlyphContext c = begin_glyph_context(graph);
    UINT got = c.dc ? GetOutlineTextMetricsA(c.dc, (UINT)sizeof *metrics, metrics) : 0;
    end_glyph_context(&c);
    return got;
}

int outline_text_width(Qel3dGraph* graph, const char* string)
{
    if (!graph || !string || graph->scratch_font.height <= 0)
        return 0;
    long advance = 0;
    for (const char* p = string; *p;) {
        UINT code = truetype_code(p, &p);
        GLYPHMETRICS gm;
        if (get_glyph_outline(graph, code, GGO_METRICS, &gm, 0, nullptr) != GDI_ERROR)
            advance += gm.gmCellIncX;
    }
    return round_to_int((double)advance * graph->scratch_font.stroke_size /
                        graph->scratch_font.height);
}

void glyph_polygons_free(Qel3dGlyphPolygons* polygons)
{
    free(polygons->points);
    free(polygons->counts);
    *polygons = Qel3dGlyphPolygons{};
}

int build_glyph_polygons(const void* outline, DWORD size, const Qel3dGlyphPlacement* place,
                         Qel3dGlyphPolygons* out)
{
    out->point_count = out->polygon_count = 0;
    if (!outline || !place || !place->matrix)
        return 0;
    const unsigned char* at = (const unsigned char*)outline;
    const unsigned char* end = at + size;
    while (at < end) {
        TTPOLYGONHEADER head;
        if ((size_t)(end - at) < sizeof head)
            break;
        memcpy(&head, at, sizeof head);
        if (head.dwType != TT_POLYGON_TYPE || head.cb < sizeof head ||
            head.cb > (size_t)(end - at))
            break;
        int first = out->point_count;
        FontPoint start = font_point(head.pfxStart);
        POINT start_device = place_point(place, start);
        if (!store_point(out, first, start_device, true) ||
            !store_curves(out, first, place, at + sizeof head, at + head.cb, start))
            break;
        // Close the polygon, unless its last point already is its start.
        const POINT& last = out->points[out->point_count - 1];
        bool closed = out->point_count - first >= 2 && last.x == start_device.x &&
                      last.y == start_device.y;
        if ((!closed && !store_point(out, first, start_device, true)) ||
            !reserve_one(&out->counts, out->polygon_count, &out->count_capacity, FIRST_COUNTS,
                         MORE_COUNTS))
            break;
        out->counts[out->polygon_count++] = out->point_count - first;
        at += head.cb;
    }
    if (at != end) {
        out->point_count = out->polygon_count = 0;
        return 0;
    }
    return 1;
}

int fill_glyph_outline(Qel3dGraph* graph, const void* outline, DWORD size,
                       const Qel3dGlyphPlacement* place, Qel3dGlyphPolygons* buffers)
{
    if (!build_glyph_polygons(outline, size, place, buffers)) {
        glyph_polygons_free(buffers);
        return 0;
    }
    if (graph->dc && buffers->polygon_count > 0)
        PolyPolygon(graph->dc, buffers->points, buffers->counts, buffers->polygon_count);
    return 1;
}

void fill_text_band(Qel3dGraph* graph, const Qel3dGlyphPlacement* place, double x0, double y0,
                    double x1, double y1, HPEN edge_pen)
{
    if (!graph->dc)
        return;
    const FontPoint corners[4] = { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    POINT band[5];
    for (int i = 0; i < 4; i++)
        band[i] = place_point(place, corners[i]);
    band[4] = band[0];
    Polygon(graph->dc, band, 5);
    HGDIOBJ old = edge_pen ? SelectObject(graph->dc, edge_pen) : nullptr;
    POINT position;
    MoveToEx(graph->dc, band[0].x, band[0].y, &position);
    LineTo(graph->dc, band[1].x, band[1].y);
    MoveToEx(graph->dc, position.x, position.y, nullptr);
    if (old)
        SelectObject(graph->dc, old);
}

void draw_outline_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string)
{
    const Qel3dFontBlock* font = graph ? &graph->scratch_font : nullptr;
    if (!font || !matrix || !string || !graph->dc || font->height <= 0)
        return;
    HGDIOBJ old_pen = SelectObject(graph->dc, GetStockObject(NULL_PEN));
    // Glyphs are filled in the text's colour (the line colour set for it),
    // not with whatever fill the chart drew last: that is often the
    // background, and the text would not show.
    HBRUSH ink = CreateSolidBrush(device_color(graph, graph->draw.pen.color));
    HGDIOBJ old_brush = ink ? SelectObject(graph->dc, ink) : nullptr;
    Qel3dGlyphPlacement place = { matrix, font->stroke_size * SIZE_UNIT / font->height, 0,
                                  0 };
    place.yoff = (font->ascent - (font->height + 1) / 2) * place.scale;
    void* outline = nullptr;      // one buffer for every glyph of the string
    DWORD outline_capacity = 0;
    Qel3dGlyphPolygons buffers = {};
    for (const char* p = string; *p;) {
        UINT code = truetype_code(p, &p);
        GLYPHMETRICS gm;
        DWORD size = get_glyph_outline(graph, code, GGO_NATIVE, &gm, 0, nullptr);
        if (size == GDI_ERROR)
            continue;
        if (size > 0) {   // a blank glyph has no outline, only its advance
            if (size > outline_capacity) {
                void* grown = realloc(outline, size);
                if (!grown)
                    continue;
                outline = grown;
                outline_capacity = size;
            }
            if (get_glyph_outline(graph, code, GGO_NATIVE, &gm, size, outline) != size)
                continue;
            fill_glyph_outline(graph, outline, size, &place, &buffers);
        }
        place.pen += gm.gmCellIncX * place.scale;
    }
    free(outline);
    glyph_polygons_free(&buffers);

    const LOGFONTA& desc = font->desc;
    OUTLINETEXTMETRICA otm;
    if (place.pen > 0 && (desc.lfUnderline || desc.lfStrikeOut) &&
        get_outline_metrics(graph, &otm)) {
        double x1 = round_to_int(place.pen / place.scale);
        Qel3dGlyphPlacement band = { matrix, place.scale, 0, place.yoff };
        struct Band { bool asked; int position, size; };
        const Band bands[] = {
            { desc.lfUnderline != 0, otm.otmsUnderscorePosition, otm.otmsUnderscoreSize },   // underline
            { desc.lfStrikeOut != 0, otm.otmsStrikeoutPosition, (int)otm.otmsStrikeoutSize },  // strike-out
        };
        for (const Band& b : bands)
            if (b.asked)
                fill_text_band(graph, &band, 0, b.position, x1, b.position - b.size,
                               (HPEN)old_pen);
    }
    SelectObject(graph->dc, old_pen);
    if (old_brush)
        SelectObject(graph->dc, old_brush);
    if (ink)
        DeleteObject(ink);
}
