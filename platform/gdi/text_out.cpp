// text_out.cpp - drawing and measuring strings: TextOutA, ExtTextOutA,
// GetTextExtentPoint32A.
//
// A string is laid out in device pixels along its baseline: each character
// advances by its hinted width plus the context's character extra (or by
// the caller's dx array). The layout lives in a text frame, u along the
// baseline and v across it pointing down, rotated counter-clockwise on the
// device by the font's escapement. The alignment flags place the frame's
// reference point on the text cell (the box from 0 to the total advance
// along u, from ascent above to descent below the baseline); the cell is
// what OPAQUE fills and what GetTextExtentPoint32A measures. Glyphs come
// from the instance's monochrome image cache and go out as spans through
// the rasteriser, under the context's clip and ROP2, so the text colour is
// the only paint and unset bits leave the destination alone.

#include "dc_p.h"
#include "font_p.h"
#include "record_p.h"

#include <cmath>
#include <vector>

namespace plat {

namespace {

// The device advance of each character and their sum.
struct Layout {
    std::vector<double> start;   // pen position of each character along u [device]
    double width = 0;            // total advance [device]
};

void lay_out(FontRealized& r, DC* dc, const uint8_t* s, int n, const INT* dx, Layout* out)
{
    out->start.resize(n);
    double pen = 0;
    // Character extra is logical units along x; the dx array replaces both
    // the advances and the extra.
    double extra = dc->s.char_extra * r.sx;
    for (int i = 0; i < n; i++) {
        out->start[i] = pen;
        pen += dx ? dx[i] * r.sx : font_advance(r.inst.get(), s[i]) + extra;
    }
    out->width = pen;
}

// The text frame on the device: origin at the start of the baseline.
struct Frame {
    double ox = 0, oy = 0;   // device point of u = 0, v = 0
    double ux = 1, uy = 0;   // unit step along the baseline
    double vx = 0, vy = 1;   // unit step down across it
    bool   upright = true;   // escapement 0: axes are the device's
    PointD at(double u, double v) const { return {ox + u * ux + v * vx, oy + u * uy + v * vy}; }
};

// Device coordinates as ints, kept far inside int's range so that glyph
// offsets added later cannot overflow; anything that far out is clipped.
int round_px(double v)
{
    constexpr double kLimit = 1 << 30;
    v = std::floor(v + 0.5);
    return static_cast<int>(!(v >= -kLimit) ? -kLimit : v > kLimit ? kLimit : v);   // NaN gives -kLimit
}

// Fills the frame box [u0, u1] x [v0, v1]: a rectangle when upright, else a
// rotated quadrilateral.
void fill_box(const RasterTarget& t, const Frame& f, double u0, double u1, double v0, double v1, const Paint& p)
{
    if (f.upright) {
        RECT rc = {round_px(f.ox + u0), round_px(f.oy + v0), round_px(f.ox + u1), round_px(f.oy + v1)};
        raster_fill_rect(t, rc, p);
        return;
    }
    PointD q[4] = {f.at(u0, v0), f.at(u1, v0), f.at(u1, v1), f.at(u0, v1)};
    int count = 4;
    raster_fill_polygons(t, q, &count, 1, ALTERNATE, p);
}

// Paints the set bits of a glyph image with its origin at device (x, y).
void draw_glyph(const SpanWriter& w, const GlyphImage& g, int x, int y)
{
    int x0 = x + g.left, y0 = y - g.top;
    const RECT& b = w.bounds();
    if (x0 >= b.right || x0 + g.width <= b.left || y0 >= b.bottom || y0 + g.rows <= b.top)
        return;   // wholly clipped
    for (int row = 0; row < g.rows; row++) {
        const uint8_t* bits = g.bits.data() + (size_t)row * g.pitch;
        int col = 0;
        while (col < g.width) {
            // Skip clear bits a byte at a time where possible, then find the run.
            if ((col & 7) == 0 && bits[col >> 3] == 0) {
                col += 8;
                continue;
            }
            if (!(bits[col >> 3] & (0x80 >> (col & 7)))) {
                col++;
                continue;
            }
            int end = col + 1;
            while (end < g.width && (bits[end >> 3] & (0x80 >> (end & 7))))
                end++;
            w.span(y0 + row, x0 + col, x0 + end);
            col = end;
        }
    }
}

RECT device_rect(DC* dc, const RECT& r)
{
    POINT a = dc_lp_to_dp(dc, {r.left, r.top});
    POINT b = dc_lp_to_dp(dc, {r.right, r.bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Draws a laid-out string whose reference point is the device point `ref`.
// Answers the device displacement the current position takes under
// TA_UPDATECP.
PointD draw_text(DC* dc, FontRealized& r, PointD ref, const uint8_t* s, int n, const Layout& lay,
                 UINT options, const RECT* opaque_rect)
{
    UINT align = dc->s.text_align;
    Frame f;
    int esc = r.escapement;
    if (esc) {
        double a = esc * M_PI / 1800.0;
        f.ux = std::cos(a);
        f.uy = -std::sin(a);   // counter-clockwise on a y-down device
        f.vx = std::sin(a);
        f.vy = std::cos(a);
        f.upright = false;
    }
    // Where the reference point sits on the cell, in frame units.
    double u_ref = 0;
    switch (align & TA_CENTER) {
    case TA_RIGHT:  u_ref = lay.width; break;
    case TA_CENTER: u_ref = lay.width / 2; break;
    default:        break;
    }
    double v_ref = 0;   // from the baseline, down
    switch (align & TA_BASELINE) {
    case TA_BASELINE: v_ref = 0; break;
    case TA_BOTTOM:   v_ref = r.descent; break;
    default:          v_ref = -r.ascent; break;
    }
    f.ox = ref.x - u_ref * f.ux - v_ref * f.vx;
    f.oy = ref.y - u_ref * f.uy - v_ref * f.vy;

    RasterTarget t = dc_raster_target(dc);
    std::vector<RECT> clipped;
    if ((options & ETO_CLIPPED) && opaque_rect) {
        clipped = rects_intersect_rect(*t.clip, device_rect(dc, *opaque_rect));
        t.clip = &clipped;
    }
    if (t.bm && !t.clip->empty()) {
        Paint bk = Paint::solid(dc_color_to_pixel(dc, dc->s.bk_color));
        if ((options & ETO_OPAQUE) && opaque_rect)
            raster_fill_rect(t, device_rect(dc, *opaque_rect), bk);
        if (dc->s.bk_mode == OPAQUE && n > 0)
            fill_box(t, f, 0, lay.width, -r.ascent, r.descent, bk);

        Paint ink = Paint::solid(dc_color_to_pixel(dc, dc->s.text_color));
        // One writer for all glyphs: folding the paint and ROP costs more
        // than a small glyph's spans.
        SpanWriter w(t, ink);
        for (int i = 0; i < n; i++) {
            const GlyphImage* g = font_glyph(r.inst.get(), s[i], esc);
            if (!g)
                continue;   // FreeType refused this glyph: leave its cell empty
            PointD o = f.at(lay.start[i], 0);
            int gx = round_px(o.x), gy = round_px(o.y);
            if (!g->large) {
                draw_glyph(w, *g, gx, gy);
                continue;
            }
            GlyphImage part;
            if (font_render_region(r.inst.get(), s[i], esc, gx, gy, w.bounds(), &part))
                draw_glyph(w, part, gx, gy);
        }

        // Bands, as thick as the font asks but never thinner than a pixel.
        if ((r.lf->lfUnderline || r.lf->lfStrikeOut) && lay.width > 0) {
            FontBands b = font_bands(r.inst->face);
            double k = r.inst->y_ppem / static_cast<double>(r.inst->face->ft->units_per_EM);
            auto band = [&](double pos, double size) {
                double top = std::round(-pos * k);
                fill_box(t, f, 0, lay.width, top, top + std::max(1.0, std::round(size * k)), ink);
            };
            if (r.lf->lfUnderline)
                band(b.under_pos, b.under_size);
            if (r.lf->lfStrikeOut)
                band(b.strike_pos, b.strike_size);
        }
    }

    // The current position moves past the text for left alignment and back
    // before it for right alignment; centred text leaves it where it was.
    double du = 0;
    switch (align & TA_CENTER) {
    case TA_RIGHT:  du = -lay.width; break;
    case TA_CENTER: du = 0; break;
    default:        du = lay.width; break;
    }
    return {du * f.ux, du * f.uy};
}

// The shared body of TextOutA and ExtTextOutA.
BOOL text_out(HDC h, int x, int y, UINT options, const RECT* rect, LPCSTR str, int n, const INT* dx)
{
    if (n < 0 || (n > 0 && !str))
        return platform_fail(FALSE);
    if (DC* rd = recording(h)) {
        rd->recorder->text(rd, x, y, options, rect, str, n, dx);
        return TRUE;
    }
    FontRealized r;
    DC* dc = font_dc(h, &r);
    if (!dc)
        return platform_fail(FALSE);
    const auto* s = reinterpret_cast<const uint8_t*>(str);
    Layout lay;
    lay_out(r, dc, s, n, dx, &lay);
    bool update = (dc->s.text_align & TA_UPDATECP) != 0;
    double lx = update ? dc->s.pos.x : x, ly = update ? dc->s.pos.y : y;
    PointD move = draw_text(dc, r, dc_lp_to_dp_d(dc, lx, ly), s, n, lay, options, rect);
    if (update) {
        // Back to logical units with the signed scale, so flipped axes move
        // the position the way the text went.
        dc->s.pos.x = saturate_to_int(lx + move.x / dc_scale_x(dc));
        dc->s.pos.y = saturate_to_int(ly + move.y / dc_scale_y(dc));
    }
    return TRUE;
}

}  // namespace

}  // namespace plat

using namespace plat;

BOOL TextOutA(HDC dc, int x, int y, LPCSTR s, int len)
{
    return text_out(dc, x, y, 0, nullptr, s, len, nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* r, LPCSTR s, UINT len, const INT* dx)
{
    if (len > 0x7FFFFFFF)
        return platform_fail(FALSE);
    return text_out(dc, x, y, options, r, s, static_cast<int>(len), dx);
}

BOOL GetTextExtentPoint32A(HDC h, LPCSTR str, int len, LPSIZE size)
{
    if (!size || len < 0 || (len > 0 && !str))
        return platform_fail(FALSE);
    FontRealized r;
    DC* dc = font_dc(h, &r);
    if (!dc)
        return platform_fail(FALSE);
    Layout lay;
    lay_out(r, dc, reinterpret_cast<const uint8_t*>(str), len, nullptr, &lay);
    size->cx = r.x_lp(lay.width);
    size->cy = r.y_lp(r.ascent) + r.y_lp(r.descent);
    return TRUE;
}
