// win_device.cpp - the standard device operations over the platform
// graphics layer.
//
// The graph keeps one pen and one brush (its caches); every attribute
// change makes a new object from the graph's description, selects it and
// deletes the one it replaces, so a graph holds a constant number of
// platform objects however long it draws. Metafile contexts get what a
// recording can replay faithfully: stock dash styles instead of user
// dashes, solid fills instead of the stipple, and no clipping; they also
// record the fills that other contexts pass over as drawing no pixel. The
// clip is a SaveDC level; the stock objects are selected around
// SaveDC/RestoreDC so that a saved state never names a pen, brush or font
// this layer may delete before the restore.
#include "win_device.h"

#include "graph_ops.h"
#include "messages.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr COLORREF kPaletteRelative = 0x02000000;
constexpr DWORD kDestAndPattern = 0x00A000C9;   // DPa
constexpr int kHalfTurn = 11520;
// Mode-2 polygons up to this size are made absolute on the stack.
constexpr int kLocalPolygonPoints = 16;

// The brush geometric pens are made with; only its colour changes.
LOGBRUSH pen_brush = { BS_SOLID, 0, 0 };

// The stock dash kind a metafile records for a line pattern.
int stock_dash_style(int pattern)
{
    switch (pattern) {
    case QEL3D_LPAT_LONGDASH:  return PS_DASH;
    case QEL3D_LPAT_DOTTED:    return PS_DOT;
    case QEL3D_LPAT_SHORTDASH:
    case QEL3D_LPAT_DASHDOT:   return PS_DASHDOT;
    case QEL3D_LPAT_LSLDASH:   return PS_DASHDOTDOT;
    default:                   return PS_SOLID;
    }
}

int end_cap_bits(int cap)
{
    if (cap == 1 || cap == 2)
        return PS_ENDCAP_FLAT;
    if (cap == 3)
        return PS_ENDCAP_ROUND;
    return PS_ENDCAP_SQUARE;   // <= 0 and > 3
}

int join_bits(int join)
{
    if (join == 2)
        return PS_JOIN_ROUND;
    if (join == 3)
        return PS_JOIN_BEVEL;
    return PS_JOIN_MITER;
}

bool same_point(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Running sums of offsets and radial points are formed wide and saturated:
// a wild offset lands far off the surface instead of wrapping around.
int saturate(long long v)
{
    return (int)std::clamp<long long>(v, INT32_MIN, INT32_MAX);
}
POINT offset_point(POINT p, POINT d) { return { saturate((long long)p.x + d.x), saturate((long long)p.y + d.y) }; }
// The box (x + shift, y + shift) to (x + w + shift, y + h + shift).
RECT box(int x, int y, int w, int h, int shift)
{
    return { saturate((long long)x + shift), saturate((long long)y + shift),
             saturate((long long)x + w + shift), saturate((long long)y + h + shift) };
}

// The start and end radial points and whether the extent is a full turn
// or more, for an arc of (x, y, w, h) from a1 over a2 (1/64 degree).
struct ArcPoints {
    POINT start, end;
    bool  full_turn;
};
ArcPoints arc_points(int x, int y, int w, int h, int a1, int a2)
{
    long long sum = (long long)a1 + a2;
    long long s = std::min<long long>(a1, sum), e = std::max<long long>(a1, sum);
    double rs = (double)s * M_PI / kHalfTurn, re = (double)e * M_PI / kHalfTurn;
    long long cx = (long long)x + w / 2, cy = (long long)y + h / 2;
    ArcPoints p;
    p.start = { saturate(cx + (long long)std::trunc(std::cos(rs) * w)),
                saturate(cy - (long long)std::trunc(std::sin(rs) * h)) };
    p.end = { saturate(cx + (long long)std::trunc(std::cos(re) * w)),
              saturate(cy - (long long)std::trunc(std::sin(re) * h)) };
    p.full_turn = e - s > kHalfTurn;
    return p;
}

// The screen context, for measuring where the graph's context cannot.
HDC screen_dc() { return GetDC(nullptr); }
void release_screen_dc(HDC dc)
{
    if (dc)
        ReleaseDC(nullptr, dc);
}

// Device settings that RestoreDC would roll back along with the clip.
struct DeviceSettings {
    int      map_mode;
    SIZE     viewport_ext, window_ext;
    POINT    viewport_org, window_org;
    int      rop2, fill_mode, stretch_mode, char_extra;
    POINT    position;
    COLORREF bk_color, text_color;
    int      bk_mode;
    POINT    brush_org;
};

DeviceSettings read_settings(HDC dc)
{
    DeviceSettings s{};
    s.map_mode = GetMapMode(dc);
    GetViewportExtEx(dc, &s.viewport_ext);
    GetViewportOrgEx(dc, &s.viewport_org);
    GetWindowExtEx(dc, &s.window_ext);
    GetWindowOrgEx(dc, &s.window_org);
    s.rop2 = GetROP2(dc);
    s.fill_mode = GetPolyFillMode(dc);
    s.stretch_mode = GetStretchBltMode(dc);
    s.char_extra = GetTextCharacterExtra(dc);
    GetCurrentPositionEx(dc, &s.position);
    s.bk_color = GetBkColor(dc);
    s.bk_mode = GetBkMode(dc);
    s.text_color = GetTextColor(dc);
    GetBrushOrgEx(dc, &s.brush_org);
    return s;
}

void write_settings(HDC dc, const DeviceSettings& s)
{
    SetMapMode(dc, s.map_mode);
    // Extents only count in the scalable modes; the window extent goes
    // first because setting it may adjust the viewport's.
    SetWindowExtEx(dc, s.window_ext.cx, s.window_ext.cy, nullptr);
    SetViewportExtEx(dc, s.viewport_ext.cx, s.viewport_ext.cy, nullptr);
    SetWindowOrgEx(dc, s.window_org.x, s.window_org.y, nullptr);
    SetViewportOrgEx(dc, s.viewport_org.x, s.viewport_org.y, nullptr);
    SetROP2(dc, s.rop2);
    SetPolyFillMode(dc, s.fill_mode);
    SetStretchBltMode(dc, s.stretch_mode);
    SetTextCharacterExtra(dc, s.char_extra);
    MoveToEx(dc, s.position.x, s.position.y, nullptr);
    SetBkColor(dc, s.bk_color);
    SetBkMode(dc, s.bk_mode);
    SetTextColor(dc, s.text_color);
    SetBrushOrgEx(dc, s.brush_org.x, s.brush_org.y, nullptr);
}

// Selects the stock white brush, black pen and system font, answering what
// they replaced (in that order).
struct Selection {
    HGDIOBJ brush, pen, font;
};
Selection select_stock(HDC dc)
{
    Selection s;
    s.brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    s.pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    s.font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    return s;
}
void reselect(HDC dc, const Selection& s)
{
    for (HGDIOBJ obj : { s.brush, s.pen, s.font })
        if (obj)
            SelectObject(dc, obj);
}

}  // namespace

// {==== pens, brushes, colours

bool is_metafile_dc(HDC dc)
{
    return dc && GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE;
}

COLORREF device_color(const Qel3dGraph* graph, int color)
{
    if (color == -1 && graph)
        color = graph->foreground;
    if (color == -1)
        color = 0;
    return ((COLORREF)color & 0x00FFFFFF) | kPaletteRelative;
}

HPEN create_pen(Qel3dGraph* graph)
{
    const Qel3dPenDesc& d = graph->draw.cached_pen_desc;
    HPEN pen;
    if (is_metafile_dc(graph->dc)) {
        pen = CreatePen(d.style, d.width, device_color(graph, d.color));
    } else {
        pen_brush.lbColor = device_color(graph, d.color);
        bool user = (d.style & PS_STYLE_MASK) == PS_USERSTYLE;
        pen = ExtCreatePen((DWORD)d.style, (DWORD)d.width, &pen_brush,
                           user ? (DWORD)d.dash_count : 0, user ? d.dashes : nullptr);
    }
    graph->draw.current_pen = pen;
    graph->draw.cached_pen = pen;
    return pen;
}

HPEN (*pen_creation_step)(Qel3dGraph* graph) = create_pen;

void make_pen(Qel3dGraph* graph)
{
    Qel3dDrawState& s = graph->draw;
    HPEN old = s.cached_pen;
    s.cached_pen_desc = s.pen;
    s.cached_pen = nullptr;
    HPEN pen = pen_creation_step(graph);
    if (graph->dc) {
        if (pen)
            SelectObject(graph->dc, pen);
        else if (old && GetCurrentObject(graph->dc, OBJ_PEN) == old)
            SelectObject(graph->dc, GetStockObject(BLACK_PEN));
    }
    if (old)
        DeleteObject(old);
}

void make_brush(Qel3dGraph* graph)
{
    Qel3dDrawState& s = graph->draw;
    LOGBRUSH lb = { (UINT)s.brush.style, device_color(graph, s.brush.color),
                    (ULONG_PTR)s.brush.pattern };
    HBRUSH brush = CreateBrushIndirect(&lb);
    HBRUSH old = s.cached_brush;
    s.current_brush = brush;
    if (graph->dc) {
        if (brush)
            SelectObject(graph->dc, brush);
        else if (old && GetCurrentObject(graph->dc, OBJ_BRUSH) == old)
            SelectObject(graph->dc, GetStockObject(WHITE_BRUSH));
    }
    if (old)
        DeleteObject(old);
    s.cached_brush_desc = s.brush;
    s.cached_brush = brush;
}

void discard_device_objects(Qel3dGraph* graph)
{
    Qel3dDrawState& s = graph->draw;
    for (HDC dc : { graph->dc, graph->mem_dc }) {
        if (!dc)
            continue;
        HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
        if (pen && pen != s.cached_pen)
            SelectObject(dc, pen);
        HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        if (brush && brush != s.cached_brush)
            SelectObject(dc, brush);
    }
    if (s.cached_pen)
        DeleteObject(s.cached_pen);
    if (s.cached_brush)
        DeleteObject(s.cached_brush);
    s.cached_pen = s.current_pen = nullptr;
    s.cached_brush = s.current_brush = nullptr;
    s.cached_pen_desc = Qel3dPenDesc{};
    s.cached_brush_desc = Qel3dBrushDesc{};
}

void free_device_state(Qel3dGraph* graph)
{
    if (!graph)
        return;
    discard_device_objects(graph);
    if (graph->palette)
        DeleteObject(graph->palette);
    graph->palette = nullptr;
}
// }====

// {==== lines and areas

void qel3d_win_polyline(HDC dc, const POINT* points, int count)
{
    if (!dc || !points || count < 2)
        return;
    bool dx = false, dy = false;
    for (int i = 1; i < count; i++) {
        dx |= points[i].x != points[i - 1].x;
        dy |= points[i].y != points[i - 1].y;
    }
    if (dx && dy && Polyline(dc, points, count))
        return;
    POINT saved;
    GetCurrentPositionEx(dc, &saved);
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    for (int i = 1; i < count; i++)
        if (!LineTo(dc, points[i].x, points[i].y))
            break;
    MoveToEx(dc, saved.x, saved.y, nullptr);
}

void qel3d_win_drawline(Qel3dGraph* graph, int x1, int y1, int x2, int y2)
{
    if (!graph || !graph->dc)
        return;
    MoveToEx(graph->dc, x1, y1, nullptr);
    LineTo(graph->dc, x2, y2);
}

void qel3d_win_drawlines(Qel3dGraph* graph, const POINT* points, int count, int mode)
{
    if (!graph || !graph->dc || !points || count < 2)
        return;
    if (mode == 1) {
        qel3d_win_polyline(graph->dc, points, count);
    } else if (mode == 2) {
        POINT at = points[0];
        MoveToEx(graph->dc, at.x, at.y, nullptr);
        for (int i = 1; i < count; i++) {
            at = offset_point(at, points[i]);
            LineTo(graph->dc, at.x, at.y);
        }
    }
}

void qel3d_win_drawrectangle(Qel3dGraph* graph, int x, int y, int w, int h)
{
    if (!graph || w == 0 || h == 0)
        return;
    // The segment past the start makes the closing corner pixel appear.
    RECT b = box(x, y, w, h, 0);
    const POINT pts[6] = { { b.left, b.top },    { b.right, b.top }, { b.right, b.bottom },
                           { b.left, b.bottom }, { b.left, b.top },  { saturate((long long)x + 1), b.top } };
    qel3d_ops.drawlines(graph, pts, 6, 1);
}

void qel3d_win_drawarc(Qel3dGraph* graph, int x, int y, int w, int h, int a1, int a2)
{
    if (!graph || !graph->dc)
        return;
    ArcPoints p = arc_points(x, y, w, h, a1, a2);
    // Coinciding radial points mean a full turn (the platform then draws
    // the whole ellipse) or an extent of 0 (nothing).
    if (!same_point(p.start, p.end) || p.full_turn) {
        RECT b = box(x, y, w, h, 1);
        Arc(graph->dc, b.left, b.top, b.right, b.bottom, p.start.x, p.start.y, p.end.x, p.end.y);
    }
}

void qel3d_win_fillarc(Qel3dGraph* graph, int x, int y, int w, int h, int a1, int a2)
{
    if (!graph || !graph->dc)
        return;
    HDC dc = graph->dc;
    ArcPoints p = arc_points(x, y, w, h, a1, a2);
    SetBkMode(dc, OPAQUE);
    if (!same_point(p.start, p.end)) {
        RECT b = box(x, y, w, h, 1);
        Pie(dc, b.left, b.top, b.right, b.bottom, p.start.x, p.start.y, p.end.x, p.end.y);
    } else if (p.full_turn) {
        RECT b = box(x, y, w, h, 0);   // this box is not shifted
        Ellipse(dc, b.left, b.top, b.right, b.bottom);
    }
    SetBkMode(dc, TRANSPARENT);
}

namespace {

// Mode 2 of qel3d_win_fillpolygon, points after the first relative to the
// one before: made absolute, then filled as mode 1. Out of line, so that the
// cells' mode 1 keeps a small frame.
__attribute__((noinline)) void fill_relative_polygon(Qel3dGraph* graph, const POINT* points, int count)
{
    // Any number of points: the small common case stays on the stack.
    POINT local[kLocalPolygonPoints];
    std::vector<POINT> heap;
    POINT* out = local;
    if (count > kLocalPolygonPoints) {
        heap.resize((size_t)count);
        out = heap.data();
    }
    out[0] = points[0];
    for (int i = 1; i < count; i++)
        out[i] = offset_point(out[i - 1], points[i]);
    qel3d_win_fillpolygon(graph, out, count, 0, 1);
}

// A polygon whose points all lie on one row or on one column covers no
// pixel: a fill has no outline, its spans have no length, and the mapping
// to the device, a scale and a shift, keeps a row a row.
bool on_one_row_or_column(const POINT* points, int count)
{
    bool row = true, column = true;
    for (int i = 1; i < count && (row || column); i++) {
        row &= points[i].y == points[0].y;
        column &= points[i].x == points[0].x;
    }
    return row || column;
}

// A metafile context records every call; others draw it.
bool records(HDC dc)
{
    const DWORD type = GetObjectType(dc);
    return type == OBJ_METADC || type == OBJ_ENHMETADC;
}

}  // namespace

void qel3d_win_fillpolygon(Qel3dGraph* graph, const POINT* points, int count, int /*shape*/, int mode)
{
    if (!graph || !graph->dc || !points || count < 1)
        return;
    if (mode != 1) {
        if (mode == 2)
            fill_relative_polygon(graph, points, count);
        return;
    }
    HDC dc = graph->dc;
    // Most triangles of a fine surface have no width or no height: they are
    // passed over, with the background mode a fill leaves. A metafile still
    // records each one.
    if (count >= 3 && on_one_row_or_column(points, count) && !records(dc)) {
        SetBkMode(dc, TRANSPARENT);
        return;
    }
    // Stock objects live as long as the process: looked up once, not per cell.
    static const HGDIOBJ null_pen = GetStockObject(NULL_PEN);
    HGDIOBJ pen = SelectObject(dc, null_pen);
    SetBkMode(dc, OPAQUE);
    Polygon(dc, points, count);
    SetBkMode(dc, TRANSPARENT);
    if (pen)
        SelectObject(dc, pen);
}

void qel3d_win_fillrectangle(Qel3dGraph* graph, int x, int y, int w, int h)
{
    if (!graph || !graph->dc)
        return;
    HDC dc = graph->dc;
    if (graph->draw.fill_style == 3) {
        if (GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT) {
            PatBlt(dc, x, y, w, h, kDestAndPattern);
            return;
        }
        // Pixel by pixel, but only where the context can draw at all.
        HBRUSH brush = graph->draw.current_brush;
        RECT b = box(x, y, w, h, 0), clip;
        if (GetClipBox(dc, &clip) == ERROR)
            return;
        int left = std::max(b.left, clip.left), right = std::min(b.right, clip.right);
        int top = std::max(b.top, clip.top), bottom = std::min(b.bottom, clip.bottom);
        for (int j = top; j < bottom; j++)
            for (int i = left; i < right; i++)
                if ((i ^ j) & 1) {
                    RECT px = { i, j, i + 1, j + 1 };
                    FillRect(dc, &px, brush);
                }
        return;
    }
    RECT r = box(x, y, w, h, 0);
    FillRect(dc, &r, graph->draw.current_brush);
}
// }====

// {==== text

void qel3d_win_drawstring(Qel3dGraph* graph, int x, int y, const char* string)
{
    if (!graph || !graph->dc || !string)
        return;
    TextOutA(graph->dc, x, y, string, (int)strlen(string));
}

void qel3d_win_drawstring_aligned(Qel3dGraph* graph, int x, int y, const char* string, int alignment)
{
    if (!graph || !graph->dc || !string)
        return;
    if (alignment != 1) {
        int w = qel3d_ops.textwidth(graph, string);
        x -= alignment == 2 ? w : w / 2;
    }
    TextOutA(graph->dc, x, y, string, (int)strlen(string));
}

void qel3d_win_setfont(Qel3dGraph* graph, Qel3dFontBlock* block)
{
    if (!graph || !block)
        return;
    if (!block->font)
        block->font = CreateFontIndirectA(&block->desc);
    if (is_metafile_dc(graph->dc)) {
        if (block->font) {
            SelectObject(graph->dc, block->font);
            LOGFONTA desc;
            if (GetObjectA(block->font, (int)sizeof desc, &desc) == (int)sizeof desc)
                block->desc = desc;
            graph->selected_font = block->font;
        }
        return;
    }
    if (block->font && block->font == graph->selected_font)
        return;
    graph->draw.font = *block;
    if (!block->font)
        return;
    if (graph->dc)
        SelectObject(graph->dc, block->font);
    graph->selected_font = block->font;
}

int qel3d_win_textwidth(Qel3dGraph* graph, const char* string)
{
    if (!graph || !string)
        return 0;
    int len = (int)strlen(string);
    SIZE size = { 0, 0 };
    HDC dc = graph->dc;
    if (dc && !is_metafile_dc(dc)) {
        if (!GetTextExtentPoint32A(dc, string, len, &size)) {
            SetLastError(0);
            HDC wdc = graph->window ? GetDC(graph->window) : nullptr;
            BOOL ok = FALSE;
            if (wdc) {
                HGDIOBJ old = graph->selected_font ? SelectObject(wdc, graph->selected_font) : nullptr;
                ok = GetTextExtentPoint32A(wdc, string, len, &size);
                if (old)
                    SelectObject(wdc, old);
                ReleaseDC(graph->window, wdc);
            }
            if (!ok)
                return 0;
        }
        TEXTMETRICA tm;
        if (GetTextMetricsA(dc, &tm) && tm.tmOverhang > 0)
            size.cx += tm.tmOverhang;
        return (int)size.cx;
    }
    HDC screen = screen_dc();
    if (!screen)
        return 0;
    HGDIOBJ old = graph->selected_font ? SelectObject(screen, graph->selected_font) : nullptr;
    BOOL ok = GetTextExtentPoint32A(screen, string, len, &size);
    if (old)
        SelectObject(screen, old);
    release_screen_dc(screen);
    return ok ? (int)size.cx : 0;
}

void qel3d_win_textextents(Qel3dGraph* /*graph*/, const char* /*value*/, int* a, int* b, int* c)
{
    for (int* out : { a, b, c })
        if (out)
            *out = 0;
    report_message(nullptr, "I am in qel3d_win_textextents.  Yipes!!!");
}

void font_metrics(Qel3dGraph* graph, Qel3dFontBlock* block)
{
    if (!graph || !block)
        return;
    HDC window_dc = nullptr;
    HDC dc = graph->dc;
    if (!dc && graph->window)
        dc = window_dc = GetDC(graph->window);
    HDC screen = nullptr;
    if (!dc || is_metafile_dc(dc))
        dc = screen = screen_dc();
    if (dc) {
        LOGFONTA desc;
        if (!block->font)
            block->font = CreateFontIndirectA(&block->desc);
        else if (GetObjectA(block->font, (int)sizeof desc, &desc) == (int)sizeof desc)
            block->desc = desc;
        if (block->font) {
            HGDIOBJ old = SelectObject(dc, block->font);
            TEXTMETRICA tm;
            if (GetTextMetricsA(dc, &tm)) {
                block->ascent = tm.tmAscent;
                block->descent = tm.tmDescent;
                block->height = tm.tmHeight;
                block->char_width = (tm.tmAveCharWidth + tm.tmMaxCharWidth) / 2;
            }
            if (old)
                SelectObject(dc, old);
        }
    }
    release_screen_dc(screen);
    if (window_dc)
        ReleaseDC(graph->window, window_dc);
}
// }====

// {==== attributes

void qel3d_win_setclip(Qel3dGraph* graph, const Qel3dRect* rect)
{
    if (!graph || !graph->dc || is_metafile_dc(graph->dc))
        return;
    HDC dc = graph->dc;
    Qel3dDrawState& s = graph->draw;
    if (s.clip_level != 0) {
        DeviceSettings saved = read_settings(dc);
        Selection sel = select_stock(dc);
        HPALETTE pal = SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
        if (!RestoreDC(dc, s.clip_level))
            SetLastError(0);
        s.clip_level = 0;
        write_settings(dc, saved);
        if (pal) {
            SelectPalette(dc, pal, FALSE);
            RealizePalette(dc);
        }
        reselect(dc, sel);
        if (sel.font)
            graph->selected_font = (HFONT)sel.font;
    }
    if (rect) {
        Selection sel = select_stock(dc);
        int level = SaveDC(dc);
        // A clip that could not be saved could not be removed again either.
        if (level > 0) {
            s.clip_level = level;
            IntersectClipRect(dc, rect->x, rect->y, saturate((long long)rect->x + rect->width),
                              saturate((long long)rect->y + rect->height));
        }
        reselect(dc, sel);
    }
}

void qel3d_win_setbackground(Qel3dGraph* graph, int color)
{
    if (graph && graph->dc)
        SetBkColor(graph->dc, device_color(graph, color));
}

void qel3d_win_setdashes(Qel3dGraph* graph, int pattern, int /*offset*/, const DWORD* lengths, int count)
{
    if (!graph)
        return;
    Qel3dPenDesc& pen = graph->draw.pen;
    if (is_metafile_dc(graph->dc)) {
        pen.style = stock_dash_style(pattern);
    } else {
        pen.style = (pen.style & ~PS_STYLE_MASK) | PS_USERSTYLE | PS_GEOMETRIC;
        pen.dash_count = lengths ? count : 0;
        pen.dashes = lengths;
    }
    make_pen(graph);
}

void qel3d_win_setfillstyle(Qel3dGraph* graph, int style)
{
    if (!graph)
        return;
    graph->draw.fill_style = style;
    if (style == 1) {
        graph->draw.brush.style = BS_SOLID;
        graph->draw.brush.pattern = nullptr;
        make_brush(graph);
    }
}

void qel3d_win_setsolidfill(Qel3dGraph* graph, int color)
{
    qel3d_ops.setfillcolor(graph, color);
    qel3d_ops.setfillstyle(graph, 1);
}

void qel3d_win_setlinecolor(Qel3dGraph* graph, int color)
{
    qel3d_ops.setforeground(graph, color);
    qel3d_ops.setlineattributes(graph, 1, 1, 2, 3);
}

void qel3d_win_setforeground(Qel3dGraph* graph, int color)
{
    if (!graph)
        return;
    if (graph->dc)
        SetTextColor(graph->dc, device_color(graph, color));
    graph->draw.pen.color = color;
    make_pen(graph);
}

void qel3d_win_setfillcolor(Qel3dGraph* graph, int color)
{
    if (!graph)
        return;
    graph->draw.brush.color = color;
    make_brush(graph);
}

void qel3d_win_setlineattributes(Qel3dGraph* graph, int width, int style, int cap, int join)
{
    if (!graph)
        return;
    Qel3dPenDesc& pen = graph->draw.pen;
    if (is_metafile_dc(graph->dc)) {
        pen.width = width;
        if (style == 1 || width > 1)
            pen.style = PS_SOLID;
        make_pen(graph);
        return;
    }
    if (style == 1) {
        pen.style = PS_SOLID;
        pen.dash_count = 0;
        pen.dashes = nullptr;
        if (width <= 1) {
            pen.width = 1;   // a cosmetic one-pixel pen
            make_pen(graph);
            return;
        }
    }
    pen.width = width > 1 ? width : 1;
    // The dash kind stays, so a following setdashes turns this same
    // geometric pen into a user-styled one.
    pen.style = (pen.style & PS_STYLE_MASK) | PS_GEOMETRIC | end_cap_bits(cap) | join_bits(join);
    make_pen(graph);
}

void qel3d_win_setstipple(Qel3dGraph* graph, HBITMAP /*pattern*/)
{
    if (!graph)
        return;
    // Metafiles get a solid fill in place of the stipple.
    if (is_metafile_dc(graph->dc)) {
        graph->draw.brush.style = BS_SOLID;
        graph->draw.brush.pattern = nullptr;
    } else {
        graph->draw.brush.style = BS_PATTERN;
        graph->draw.brush.pattern = stipple_pattern();
    }
    make_brush(graph);
}

void qel3d_win_setdither(Qel3dGraph* graph, int, int, int)
{
    report_message(graph, "I am in qel3d_win_setdither.  Yipes!!!");
}

int qel3d_win_dith_index(Qel3dGraph* graph, int, int, int)
{
    report_message(graph, "I am in qel3d_win_dith_index.  Yipes!!!");
    return 0;
}
// }====

void init_device_layer()
{
    // Traps would turn a degenerate view or an empty data range into a
    // crash; the drawing code expects infinities and NaNs instead.
    fedisableexcept(FE_ALL_EXCEPT);
}

const Qel3dDeviceOps qel3d_win_ops = {
    qel3d_win_drawline, qel3d_win_drawlines, qel3d_win_drawrectangle, qel3d_win_drawarc,
    qel3d_win_fillpolygon, qel3d_win_fillrectangle, qel3d_win_fillarc,
    qel3d_win_drawline, qel3d_win_drawlines, qel3d_win_drawrectangle, qel3d_win_drawarc,
    qel3d_win_fillpolygon, qel3d_win_fillrectangle, qel3d_win_fillarc,
    qel3d_win_drawstring, qel3d_win_drawstring_aligned, qel3d_win_setclip,
    qel3d_win_setbackground, qel3d_win_setdashes, qel3d_win_setfillstyle,
    qel3d_win_setsolidfill, qel3d_win_setlinecolor, qel3d_win_setfont,
    qel3d_win_setforeground, qel3d_win_setfillcolor, qel3d_win_setlineattributes,
    qel3d_win_setstipple, qel3d_win_setdither, qel3d_win_textextents, qel3d_win_textwidth,
    qel3d_win_dith_index, qel3d_win_drawimage,
    1,   // coordinate_scale
};
