// font_outline.cpp - GetGlyphOutlineA: glyph metrics, outlines and
// monochrome glyph bitmaps at the selected font's device size.
//
// The glyph is loaded grid-fitted (hinted as TextOutA draws it), then the
// caller's MAT2 is applied to its outline; metrics, outline records and the
// bitmap all come from that one transformed outline, so the black box always
// bounds what GGO_NATIVE and GGO_BITMAP return. Values are device units,
// y up, relative to the glyph origin on the baseline. A query with no
// buffer (or size 0) answers the byte count the data needs; a blank glyph
// needs 0 bytes. Everything that goes wrong answers GDI_ERROR.

#include "dc_p.h"
#include "font_p.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace plat {

namespace {

constexpr UINT kFormatMask = 0x7F;   // GGO_ codes without GGO_GLYPH_INDEX

short clamp_short(FT_Pos v)
{
    return static_cast<short>(std::clamp<FT_Pos>(v, SHRT_MIN, SHRT_MAX));
}

FT_Fixed fixed_value(FIXED f)
{
    return static_cast<FT_Fixed>(f.value) * 65536 + f.fract;
}

// The outline's black box in whole pixels: floor of the minimum, ceiling of
// the maximum [26.6 values]; all zero for an empty outline.
FT_BBox pixel_box(const FT_Outline& o)
{
    FT_BBox b = {0, 0, 0, 0};
    if (o.n_points == 0)
        return b;
    FT_Outline_Get_CBox(&o, &b);
    b.xMin &= ~63;
    b.yMin &= ~63;
    b.xMax = (b.xMax + 63) & ~63;
    b.yMax = (b.yMax + 63) & ~63;
    return b;
}

// Renders the outline (moved so the box's corner is at 0, 0) into rows
// top-down, each padded to 32 bits, MSB leftmost: the platform's format.
bool render_bitmap(FT_Outline& o, const FT_BBox& box, std::vector<uint8_t>& out)
{
    int w = static_cast<int>((box.xMax - box.xMin) >> 6);
    int h = static_cast<int>((box.yMax - box.yMin) >> 6);
    if (w <= 0 || h <= 0)
        return true;
    FT_Outline_Translate(&o, -box.xMin, -box.yMin);
    return font_render_mono(o, w, h, ((w + 31) / 32) * 4, out);
}

}  // namespace

}  // namespace plat

using namespace plat;

DWORD GetGlyphOutlineA(HDC h, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, LPVOID buf, const MAT2* mat)
{
    FontRealized r;
    UINT kind = format & kFormatMask;
    if (!gm || !mat || (kind != GGO_METRICS && kind != GGO_BITMAP && kind != GGO_NATIVE && kind != GGO_BEZIER))
        return platform_fail(GDI_ERROR);
    if (!font_dc(h, &r))
        return platform_fail(GDI_ERROR);
    FontInstance* inst = r.inst.get();
    FT_UInt index;
    if (format & GGO_GLYPH_INDEX)
        index = ch;
    else
        index = ch <= 0xFF ? font_glyph_index(inst, static_cast<uint8_t>(ch)) : 0;   // no glyph beyond one byte

    font_instance_activate(inst, nullptr);
    FT_Face ft = inst->face->ft;
    if (index >= static_cast<FT_UInt>(ft->num_glyphs) ||
        FT_Load_Glyph(ft, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0 ||
        ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return platform_fail(GDI_ERROR);
    FT_GlyphSlot slot = ft->glyph;

    // MAT2 maps (x, y) to (eM11 x + eM21 y, eM12 x + eM22 y).
    FT_Matrix m;
    m.xx = fixed_value(mat->eM11);
    m.xy = fixed_value(mat->eM21);
    m.yx = fixed_value(mat->eM12);
    m.yy = fixed_value(mat->eM22);
    FT_Outline& o = slot->outline;
    FT_Outline_Transform(&o, &m);
    FT_Vector adv = {slot->advance.x, 0};
    FT_Vector_Transform(&adv, &m);

    FT_BBox box = pixel_box(o);
    GLYPHMETRICS g = {};
    // A blank glyph still reports a one-pixel box at its origin.
    g.gmBlackBoxX = static_cast<UINT>(std::max<FT_Pos>(1, (box.xMax - box.xMin) >> 6));
    g.gmBlackBoxY = static_cast<UINT>(std::max<FT_Pos>(1, (box.yMax - box.yMin) >> 6));
    g.gmptGlyphOrigin.x = static_cast<LONG>(box.xMin >> 6);
    g.gmptGlyphOrigin.y = static_cast<LONG>(box.yMax >> 6);
    g.gmCellIncX = clamp_short((adv.x + 32) >> 6);
    g.gmCellIncY = clamp_short((adv.y + 32) >> 6);

    if (kind == GGO_METRICS) {
        *gm = g;
        return 1;   // success without data is any non-zero value
    }
    std::vector<uint8_t> data;
    if (kind == GGO_BITMAP) {
        if (!render_bitmap(o, box, data))
            return platform_fail(GDI_ERROR);
    } else {
        outline_to_records(o, kind == GGO_BEZIER, data);
    }
    DWORD need = static_cast<DWORD>(data.size());
    if (buf && size > 0) {
        if (size < need)
            return platform_fail(GDI_ERROR, ERROR_INSUFFICIENT_BUFFER);
        if (need)
            memcpy(buf, data.data(), need);
    }
    *gm = g;
    return need;
}
