// brush.cpp - brushes: solid, null, hatched and pattern brushes, and the
// Paint a brush becomes on a given context.
//
// A pattern brush copies its bitmap's top-left 8x8 pixels when it is made
// (tiling smaller bitmaps), so the bitmap may be deleted afterwards. A
// monochrome pattern keeps its bits, which pick the context's text colour
// (0) or background colour (1) at draw time; hatches are kept the same way
// with the brush colour in place of the text colour.
#include "dc_p.h"
#include "bitmap_p.h"

using namespace plat;

namespace {

// Hatch rows, bit (7 - x) set where the hatch line is.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},   // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},   // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},   // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // HS_DIAGCROSS
};

HBRUSH new_pattern_brush(Bitmap* bm)
{
    if (!bm || bm->width < 1 || bm->height < 1)
        return platform_fail(HBRUSH(nullptr));
    auto* b = new Brush;
    b->style = BS_PATTERN;
    b->source_bitmap = bm->name;
    b->mono = bm->bpp == 1;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            int sx = x % bm->width, sy = y % bm->height;
            if (b->mono)
                b->mono_bits[y] |= (uint8_t)(bitmap_get_pixel(bm, sx, sy) << (7 - x));
            else
                b->colors[y][x] = bitmap_pixel_color(bm, bitmap_get_pixel(bm, sx, sy));
        }
    return handle_register<HBRUSH>(b);
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color)
{
    LOGBRUSH lb = {BS_SOLID, color, 0};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    LOGBRUSH lb = {BS_HATCHED, color, (ULONG_PTR)hatch};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP bm)
{
    return new_pattern_brush(handle_as<Bitmap>(bm, Kind::Bitmap));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return platform_fail(HBRUSH(nullptr));
    switch (lb->lbStyle) {
    case BS_SOLID:
    case BS_NULL: {
        auto* b = new Brush;
        b->style = lb->lbStyle;
        b->color = lb->lbStyle == BS_SOLID ? lb->lbColor : 0;
        return handle_register<HBRUSH>(b);
    }
    case BS_HATCHED: {
        if (lb->lbHatch > HS_DIAGCROSS)
            return platform_fail(HBRUSH(nullptr));
        auto* b = new Brush;
        b->style = BS_HATCHED;
        b->color = lb->lbColor;
        b->hatch = (int)lb->lbHatch;
        return handle_register<HBRUSH>(b);
    }
    case BS_PATTERN:
    case BS_PATTERN8X8:
        return new_pattern_brush(handle_as<Bitmap>(reinterpret_cast<void*>(lb->lbHatch), Kind::Bitmap));
    default:
        return platform_fail(HBRUSH(nullptr));
    }
}

namespace plat {

bool brush_paint(DC* dc, const Brush* b, Paint* out)
{
    if (!b || b->style == BS_NULL)
        return false;
    Paint& p = *out;
    p.org_x = dc->s.brush_org.x;
    p.org_y = dc->s.brush_org.y;
    if (b->style == BS_SOLID) {
        p.pattern = false;
        p.pixel = dc_color_to_pixel(dc, b->color);
        return true;
    }
    p.pattern = true;
    if (b->style == BS_HATCHED || b->mono) {
        // set bits: hatch lines in the brush colour, or the background
        // colour of a monochrome pattern; clear bits: the gaps of a hatch
        // and the text colour of a pattern
        const uint8_t* rows = b->style == BS_HATCHED ? kHatches[b->hatch] : b->mono_bits;
        uint32_t set = dc_color_to_pixel(dc, b->style == BS_HATCHED ? b->color : dc->s.bk_color);
        uint32_t clear = dc_color_to_pixel(dc, b->style == BS_HATCHED ? dc->s.bk_color : dc->s.text_color);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                p.pat[y][x] = (rows[y] >> (7 - x)) & 1 ? set : clear;
    } else {
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                p.pat[y][x] = dc_color_to_pixel(dc, b->colors[y][x]);
    }
    p.pixel = p.pat[0][0];
    return true;
}

}  // namespace plat
