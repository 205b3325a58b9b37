// pen.cpp - pens: CreatePen, CreatePenIndirect, ExtCreatePen.
//
// A pen keeps its full style word, its width in logical units and its dash
// entries; how it strokes on a given context (cosmetic or geometric, width
// in device pixels, dashes scaled) is decided at draw time by pen_stroke()
// in draw.cpp, since it depends on the context's mapping.
#include "objects_p.h"

using namespace plat;

namespace {

constexpr DWORD kMaxUserDashes = 16;

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0)
        return platform_fail(HPEN(nullptr));
    auto* p = new Pen;
    p->style = (DWORD)style;
    p->width = width;
    p->color = color;
    return handle_register<HPEN>(p);
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    if (!lp)
        return platform_fail(HPEN(nullptr));
    return CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor);
}

// Cosmetic pens are one pixel wide and solid-coloured; geometric ones take
// a width in logical units, caps and joins. PS_USERSTYLE needs 1 to 16
// entries, not all zero; any other style takes none.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD style_count, const DWORD* style_entries)
{
    if (!lb)
        return platform_fail(HPEN(nullptr));
    DWORD type = style & PS_TYPE_MASK, dash = style & PS_STYLE_MASK;
    DWORD cap = style & PS_ENDCAP_MASK, join = style & PS_JOIN_MASK;
    bool geometric = type == PS_GEOMETRIC;
    bool bad = (type != PS_COSMETIC && type != PS_GEOMETRIC) || dash > PS_ALTERNATE ||
               cap > PS_ENDCAP_FLAT || join > PS_JOIN_MITER || (style & ~0xFFFFFu) != 0 ||
               width > 0x7FFFFFFF;
    if (geometric)
        bad = bad || dash == PS_ALTERNATE ||
              (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL && lb->lbStyle != BS_HATCHED &&
               lb->lbStyle != BS_PATTERN);
    else
        bad = bad || width != 1 || lb->lbStyle != BS_SOLID;
    if (dash == PS_USERSTYLE) {
        bad = bad || style_count == 0 || style_count > kMaxUserDashes || !style_entries;
        bool any = false;
        for (DWORD i = 0; !bad && i < style_count; i++) {
            any = any || style_entries[i] != 0;
            bad = style_entries[i] > 0xFFFF;
        }
        bad = bad || !any;
    } else {
        bad = bad || style_count != 0;
    }
    if (bad)
        return platform_fail(HPEN(nullptr));
    auto* p = new Pen;
    p->style = style;
    p->width = (int)width;
    p->color = lb->lbColor;
    p->brush_style = lb->lbStyle;
    p->extended = true;
    if (dash == PS_USERSTYLE)
        p->dashes.assign(style_entries, style_entries + style_count);
    return handle_register<HPEN>(p);
}
