// font_size.cpp - faces realised at device sizes: the metric rules of
// logical fonts, the instance cache and the glyph images drawn by TextOutA.
//
// The size rules are the platform's: a negative height is the em height, a
// positive one the cell height (ascent + descent, from the OS/2 table's
// Windows ascent and descent), 0 the default em of 12 points at the
// device's resolution (16 pixels on the 96-dpi screen); a non-zero width
// asks for that average character width and stretches the face
// horizontally. Ems are realised in whole pixels (hinting needs them) and a
// cell height asked for is kept exactly: the descent is rounded and the
// ascent takes the rest, so tmHeight = tmAscent + tmDescent always holds.
// Instances are kept in a least-recently-used cache of kInstanceCacheSize
// entries; callers hold them by shared_ptr, so eviction never frees one in use.

#include "font_p.h"

#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H
#include FT_BITMAP_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>

namespace plat {

namespace {

// Em height when lfHeight is 0 [points]: 16 pixels at 96 dots per inch.
constexpr double kDefaultPoints = 12;
// Sizes kept realised: the engine re-creates its flat-text fonts per string,
// mostly at a few sizes, so a small cache catches nearly all of them.
constexpr size_t kInstanceCacheSize = 64;
// Largest glyph image kept in a cache [bytes]: about a 700-pixel glyph.
// Larger ones (a huge font on a small context) are rendered clipped to what
// is visible, so their memory is bounded by the target, not the font.
constexpr double kMaxCachedGlyphBytes = 64 * 1024;

struct CacheEntry {
    const FontFace* face;
    int x_ppem, y_ppem;
    std::shared_ptr<FontInstance> inst;
};

// Most recently used first.
std::list<CacheEntry>& instance_cache()
{
    static auto* cache = new std::list<CacheEntry>();
    return *cache;
}

std::shared_ptr<FontInstance> instance_get(const FontFace* face, int x_ppem, int y_ppem)
{
    auto& cache = instance_cache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->face == face && it->x_ppem == x_ppem && it->y_ppem == y_ppem) {
            cache.splice(cache.begin(), cache, it);
            return cache.front().inst;
        }
    }
    auto inst = std::make_shared<FontInstance>();
    inst->face = face;
    inst->x_ppem = x_ppem;
    inst->y_ppem = y_ppem;
    if (FT_New_Size(face->ft, &inst->size) != 0) {
        inst->size = nullptr;
        return nullptr;
    }
    FT_Activate_Size(inst->size);
    if (FT_Set_Pixel_Sizes(face->ft, x_ppem, y_ppem) != 0)
        return nullptr;
    cache.push_front({face, x_ppem, y_ppem, inst});
    if (cache.size() > kInstanceCacheSize)
        cache.pop_back();
    return inst;
}

int round_to_int(double v)
{
    return static_cast<int>(std::lround(v));
}

int clamp_ppem(double v)
{
    if (!(v >= 1.0))   // also NaN
        return 1;
    return v > kMaxPpem ? kMaxPpem : round_to_int(v);
}

// The Windows ascent and descent of a face [font units], from OS/2 when it
// has them, else from the horizontal header.
void win_extent(FT_Face ft, double* asc, double* desc)
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        *asc = os2->usWinAscent;
        *desc = os2->usWinDescent;
    } else {
        *asc = ft->ascender;
        *desc = -ft->descender;
    }
    if (*asc + *desc <= 0) {
        *asc = ft->units_per_EM;
        *desc = 0;
    }
}

// Rotation of `esc` tenths of a degree, counter-clockwise, as a 16.16 matrix
// in FreeType's y-up space (which is counter-clockwise on a y-down device too,
// since bitmaps come out top row first).
FT_Matrix rotation(int esc)
{
    double a = esc * M_PI / 1800.0;
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536.0));
    m.xy = static_cast<FT_Fixed>(std::lround(-std::sin(a) * 65536.0));
    m.yx = -m.xy;
    m.yy = m.xx;
    return m;
}

// Loads a glyph hinted for monochrome output, rotated by `esc`; null when
// FreeType refuses it.
FT_GlyphSlot load_slot(FontInstance* inst, uint8_t c, int esc)
{
    FT_Matrix m = rotation(esc);
    font_instance_activate(inst, esc ? &m : nullptr);
    FT_Face ft = inst->face->ft;
    if (FT_Load_Glyph(ft, font_glyph_index(inst, c), FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0 ||
        ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;
    return ft->glyph;
}

// Copies a rendered FreeType bitmap into `g` (rows top-down).
void copy_bitmap(const FT_Bitmap& bm, GlyphImage* g)
{
    g->width = static_cast<int>(bm.width);
    g->rows = static_cast<int>(bm.rows);
    g->pitch = (g->width + 7) / 8;
    g->bits.assign(static_cast<size_t>(g->pitch) * g->rows, 0);
    for (int y = 0; y < g->rows; y++) {
        // A negative pitch means FreeType stored the rows bottom-up.
        const uint8_t* src = bm.pitch >= 0 ? bm.buffer + (size_t)y * bm.pitch
                                           : bm.buffer + (size_t)(g->rows - 1 - y) * -bm.pitch;
        memcpy(g->bits.data() + (size_t)y * g->pitch, src, g->pitch);
    }
}

bool load_image(FontInstance* inst, uint8_t c, int esc, GlyphImage* g)
{
    FT_GlyphSlot slot = load_slot(inst, c, esc);
    if (!slot)
        return false;
    g->advance = esc ? 0 : static_cast<int>((slot->advance.x + 32) >> 6);
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    double w = std::ceil(box.xMax / 64.0) - std::floor(box.xMin / 64.0);
    double h = std::ceil(box.yMax / 64.0) - std::floor(box.yMin / 64.0);
    if (slot->outline.n_points > 0 && (w / 8 + 1) * h > kMaxCachedGlyphBytes) {
        // Kept as its box only; drawing renders the visible part each time.
        g->large = true;
        g->left = static_cast<int>(std::floor(box.xMin / 64.0));
        g->top = static_cast<int>(std::ceil(box.yMax / 64.0));
        g->width = static_cast<int>(w);
        g->rows = static_cast<int>(h);
        g->loaded = true;
        return true;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return false;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    copy_bitmap(slot->bitmap, g);
    g->loaded = true;
    return true;
}

}  // namespace

FontInstance::~FontInstance()
{
    if (size)
        FT_Done_Size(size);
}

int saturate_to_int(double v)
{
    constexpr double kMax = 2147483647.0;
    return !(v >= -kMax) ? -static_cast<int>(kMax) : v > kMax ? static_cast<int>(kMax) : round_to_int(v);
}

int FontRealized::x_lp(double dev) const
{
    return saturate_to_int(dev / sx);
}

int FontRealized::y_lp(double dev) const
{
    return saturate_to_int(dev / sy);
}

bool font_realize(Font* f, double sx, double sy, int dpi_y, FontRealized* out)
{
    sx = std::fabs(sx);
    sy = std::fabs(sy);
    if (!(sx > 0 && sy > 0 && std::isfinite(sx) && std::isfinite(sy)))
        return false;
    const FontFace* face = font_face_of(f);
    if (!face)
        return false;
    const LOGFONTA& lf = f->lf;
    FT_Face ft = face->ft;
    const double em = ft->units_per_EM;
    double asc_u, desc_u;
    win_extent(ft, &asc_u, &desc_u);
    const double cell_u = asc_u + desc_u;

    // Device em and, when a cell height was asked for, that height.
    int ppem, cell = 0;
    if (lf.lfHeight == 0) {
        ppem = clamp_ppem(kDefaultPoints * (dpi_y > 0 ? dpi_y : 96) / 72.0);
    } else if (lf.lfHeight < 0) {
        ppem = clamp_ppem(-static_cast<double>(lf.lfHeight) * sy);
    } else {
        double h = lf.lfHeight * sy;
        ppem = clamp_ppem(h * em / cell_u);
        // A height beyond the largest em is realised at that em instead.
        cell = ppem < kMaxPpem ? std::max(1, round_to_int(h)) : 0;
    }

    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    double avg_u = face->avg_width;
    int x_ppem = lf.lfWidth == 0 ? ppem : clamp_ppem(std::fabs(static_cast<double>(lf.lfWidth)) * sx * em / avg_u);

    auto inst = instance_get(face, x_ppem, ppem);
    if (!inst)
        return false;

    FontRealized& r = *out;
    r.inst = inst;
    r.lf = &f->lf;
    r.sx = sx;
    r.sy = sy;
    r.height = cell ? cell : std::max(1, round_to_int(cell_u * ppem / em));
    r.descent = std::min(r.height, round_to_int(desc_u * ppem / em));
    r.ascent = r.height - r.descent;
    r.internal_leading = std::max(0, r.height - ppem);
    double gap_u = 0;
    if (hhea)
        gap_u = std::max(0.0, hhea->Line_Gap - (cell_u - (hhea->Ascender - hhea->Descender)));
    r.external_leading = round_to_int(gap_u * ppem / em);
    r.ave_width = std::max(1, round_to_int(avg_u * x_ppem / em));
    r.max_width = hhea ? std::max(r.ave_width, round_to_int(hhea->advance_Width_Max * x_ppem / em))
                       : r.ave_width;
    r.weight = os2 && os2->usWeightClass ? os2->usWeightClass
                                         : (ft->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    r.escapement = ((lf.lfEscapement % 3600) + 3600) % 3600;
    return true;
}

FontBands font_bands(const FontFace* face)
{
    FT_Face ft = face->ft;
    FontBands b;
    auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (post && post->underlineThickness > 0) {
        b.under_pos = post->underlinePosition;
        b.under_size = post->underlineThickness;
    } else {
        // FreeType's position is the band's centre.
        b.under_size = std::max<double>(1, ft->underline_thickness);
        b.under_pos = ft->underline_position + b.under_size / 2;
    }
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        b.strike_pos = os2->yStrikeoutPosition;
        b.strike_size = os2->yStrikeoutSize;
    } else {
        // Without a table entry: across the middle of lower-case letters.
        b.strike_size = b.under_size;
        b.strike_pos = ft->units_per_EM * 0.3 + b.strike_size / 2;
    }
    return b;
}

void font_instance_activate(FontInstance* inst, const FT_Matrix* m)
{
    FT_Activate_Size(inst->size);
    FT_Set_Transform(inst->face->ft, const_cast<FT_Matrix*>(m), nullptr);
}

FT_UInt font_glyph_index(const FontInstance* inst, uint8_t c)
{
    return FT_Get_Char_Index(inst->face->ft, cp1252_to_unicode(c));
}

const GlyphImage* font_glyph(FontInstance* inst, uint8_t c, int escapement)
{
    GlyphImage* g;
    if (escapement == 0) {
        g = &inst->upright[c];
    } else {
        if (inst->rot_esc != escapement) {
            // One rotated set per instance: text at one angle comes in runs.
            for (GlyphImage& old : inst->rotated)
                old = GlyphImage();
            inst->rot_esc = escapement;
        }
        g = &inst->rotated[c];
    }
    if (g->loaded)
        return g;
    return load_image(inst, c, escapement, g) ? g : nullptr;
}

bool font_render_region(FontInstance* inst, uint8_t c, int escapement, int x, int y, const RECT& region,
                        GlyphImage* out)
{
    FT_GlyphSlot slot = load_slot(inst, c, escapement);
    if (!slot || slot->outline.n_points == 0)
        return false;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // The glyph's device box, y down, cut to the region. Coordinates are
    // held in doubles until cut: a glyph may reach far beyond int's range.
    double gx0 = x + std::floor(box.xMin / 64.0), gx1 = x + std::ceil(box.xMax / 64.0);
    double gy0 = y - std::ceil(box.yMax / 64.0), gy1 = y - std::floor(box.yMin / 64.0);
    if (gx0 >= region.right || gx1 <= region.left || gy0 >= region.bottom || gy1 <= region.top)
        return false;
    // A margin around the cut keeps the rasteriser's dropout decisions at
    // its edges the same as in a render of the whole glyph.
    constexpr int kMargin = 4;
    int vx0 = static_cast<int>(std::max<double>(gx0, region.left - kMargin));
    int vx1 = static_cast<int>(std::min<double>(gx1, region.right + kMargin));
    int vy0 = static_cast<int>(std::max<double>(gy0, region.top - kMargin));
    int vy1 = static_cast<int>(std::min<double>(gy1, region.bottom + kMargin));
    // Render only that part: move the outline so the part's bottom-left
    // corner is the bitmap's origin (whole pixels, so the pixels match a
    // render of the whole glyph).
    FT_Outline_Translate(&slot->outline, -static_cast<FT_Pos>(vx0 - x) * 64, static_cast<FT_Pos>(vy1 - y) * 64);
    out->width = vx1 - vx0;
    out->rows = vy1 - vy0;
    out->pitch = (out->width + 7) / 8;
    if (!font_render_mono(slot->outline, out->width, out->rows, out->pitch, out->bits))
        return false;
    out->left = vx0 - x;
    out->top = y - vy0;
    out->loaded = true;
    return true;
}

bool font_render_mono(FT_Outline& o, int width, int rows, int pitch, std::vector<uint8_t>& out)
{
    FT_Bitmap bm;
    FT_Bitmap_Init(&bm);
    bm.width = static_cast<unsigned>(width);
    bm.rows = static_cast<unsigned>(rows);
    bm.pitch = pitch;
    bm.pixel_mode = FT_PIXEL_MODE_MONO;
    bm.num_grays = 2;
    out.assign(static_cast<size_t>(pitch) * rows, 0);
    bm.buffer = out.data();
    return FT_Outline_Get_Bitmap(font_library(), &o, &bm) == 0;
}

int font_advance(FontInstance* inst, uint8_t c)
{
    const GlyphImage* g = font_glyph(inst, c, 0);
    return g ? g->advance : 0;
}

uint32_t cp1252_to_unicode(uint8_t c)
{
    // 0x80-0x9F hold punctuation and letters in this code page; the five
    // bytes it leaves undefined keep their own values, as the platform's
    // conversion does.
    static const uint16_t k80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 0x98
    };
    return c >= 0x80 && c <= 0x9F ? k80[c - 0x80] : c;
}

}  // namespace plat
