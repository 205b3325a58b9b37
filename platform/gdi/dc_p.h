// dc_p.h - device contexts as the layer keeps them. Private to platform/.
//
// A context draws on a Bitmap: the one selected into a memory context, the
// screen's surface, or (later) a window's surface or a printer page. State
// that SaveDC saves lives in DCState; RestoreDC puts a saved copy back,
// selected objects included (their references move with the copies).
// Recording contexts (metafiles) set `recorder` and draw nothing themselves.
#pragma once

#include "objects_p.h"
#include "raster_p.h"

#include <vector>

namespace plat {

struct DcRecorder;   // metafile recorders implement it

enum class DcType : uint8_t { Screen, Memory, Window, Printer, MetaFile, EnhMetaFile, Info };

struct DCState {
    Pen*     pen = nullptr;        // referenced
    Brush*   brush = nullptr;      // referenced
    Font*    font = nullptr;       // referenced
    Bitmap*  bitmap = nullptr;     // referenced; memory contexts only
    Palette* palette = nullptr;    // referenced
    bool     palette_background = false;  // selected with bForceBackground
    COLORREF text_color = 0x000000;
    COLORREF bk_color = 0xFFFFFF;
    int      bk_mode = OPAQUE;
    UINT     text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int      rop2 = R2_COPYPEN;
    int      fill_mode = ALTERNATE;
    int      stretch_mode = BLACKONWHITE;
    int      char_extra = 0;
    int      arc_direction = AD_COUNTERCLOCKWISE;
    int      graphics_mode = GM_COMPATIBLE;
    int      map_mode = MM_TEXT;
    POINT    window_org = {0, 0};
    SIZE     window_ext = {1, 1};
    POINT    viewport_org = {0, 0};
    SIZE     viewport_ext = {1, 1};
    POINT    pos = {0, 0};         // current position [logical]
    POINT    brush_org = {0, 0};   // [device]
    // Set through dc_set_clip only, which gives every new clip its id.
    bool     has_clip = false;     // false: the whole surface
    std::vector<RECT> clip;        // [device], when has_clip
    uint64_t clip_id = 0;          // names this clip (a serial; 0: none set yet)
};

// How the selected pen of a context draws, as the drawing calls work it out.
struct PenDraw {
    bool        visible = false;
    StrokeStyle style;
    Paint       paint;
    Paint       gap;                   // CreatePen dashes in OPAQUE mode: the gaps' background colour
    double      inset = 0;             // PS_INSIDEFRAME: how far closed shapes move inwards [device pixels]
    // What style and inset were made from (pens never change once made):
    // a chart draws thousands of lines with one pen.
    uint64_t    pen_serial = 0;        // 0: nothing made yet
    double      scale = 0;             // length_scale of the context
    int         bk_mode = 0;
    COLORREF    bk_color = 0;
};

struct DC : GdiObject {
    DC() : GdiObject(Kind::DC) {}
    ~DC() override;
    DcType   type = DcType::Memory;
    DCState  s;
    std::vector<DCState> saved;    // SaveDC stack; level n is saved[n - 1]
    Bitmap*  surface = nullptr;    // where pixels go (not for memory contexts: s.bitmap)
    int      depth = 32;           // bits per pixel this context reports
    DcRecorder* recorder = nullptr;  // owned by the recording context's module
    void*    window = nullptr;     // the window a window context belongs to
    int      pretend_technology = -1;  // test knob: TECHNOLOGY answers this when >= 0
    std::vector<RECT> raster_clip; // dc_raster_target's: the clip in force now, cut to the surface
    // What raster_clip was made from, the surface's serial and the clip's
    // id: it is made again only when one changes (a chart draws thousands
    // of cells under one clip). 0: nothing made yet.
    uint64_t raster_surface = 0, raster_clip_id = 0;
    uint64_t raster_made = 0;      // a new serial each time raster_clip is made; 0: never
    // Writers of the solid paint of the last fill and the last line,
    // valid while the raster target (as made then: the writer borrows
    // raster_clip), ROP2 and pixel stay: a chart's cells come by the
    // thousand in a few colours. Only dc_solid_writer and dc_object_writer
    // use them.
    struct SolidWriter {
        uint64_t   made = 0;       // raster_made it was made for; 0: none
        int        rop2 = 0;
        uint32_t   pixel = 0;
        uint64_t   source = 0;     // serial of the pen or brush whose colour is `pixel` on
                                   // this target whatever the palette; 0: none
        SpanWriter w;
    };
    SolidWriter fill_writer, line_writer;
    PenDraw  pen_record;           // draw.cpp's record of the selected pen, kept per context
                                   // (a shared library's thread-local would cost a call a line)
    RECT     device_bounds() const;  // {0, 0, width, height} of the drawing surface

    Bitmap*  target() const { return s.bitmap ? s.bitmap : surface; }
};

// The context the last dc_get found and its handle: drawing calls come in
// runs on one context (a chart's cell is five of them), and a hit skips the
// table look-up. handle_drop empties it when that context's handle goes,
// so it never names a stale handle or a freed context (one thread draws, as
// the handle table assumes). {null, null} when empty.
struct LastDc {
    const void* handle = nullptr;
    DC*         dc = nullptr;
};
extern LastDc g_last_dc;

// Null when stale, null or not a context.
inline DC* dc_get(HDC h)
{
    if (h == g_last_dc.handle)
        return g_last_dc.dc;
    DC* d = static_cast<DC*>(handle_get(h, Kind::DC));
    if (d)
        g_last_dc = {h, d};
    return d;
}
HDC      dc_new(DC* dc);                // registers; NULL on failure (and frees dc)
// A new context of `type` drawing on `surface` (null for memory contexts,
// which get the stock 1x1 monochrome bitmap), with the platform's defaults
// selected (stock pen, brush, font, palette) and reporting `depth` bits per
// pixel. The context takes its own reference on `surface`, dropped when it
// is deleted. Register it with dc_new.
DC*      dc_alloc(DcType type, Bitmap* surface, int depth);
// A new screen context (GetDC(NULL), CreateDCA("DISPLAY")): draws on the
// shared screen surface at the current screen setting. NULL on failure.
HDC      dc_new_screen();
// The shared screen surface at the current screen depth and size, made on
// first use (not referenced for the caller; contexts take their own).
Bitmap*  screen_surface();

// Logical to device coordinates under the context's mapping (rounded), and
// the scale factors for lengths (pen widths, font heights).
POINT    dc_lp_to_dp(const DC* dc, POINT p);
PointD   dc_lp_to_dp_d(const DC* dc, double x, double y);
POINT    dc_dp_to_lp(const DC* dc, POINT p);
double   dc_scale_x(const DC* dc);      // device pixels per logical unit along x (signed)
double   dc_scale_y(const DC* dc);

// The device pixel value a colour becomes on this context's target (handles
// the palette-relative flag and palette indexes; nearest palette entry on
// 8-bit targets, black/white on 1-bit ones), and back.
uint32_t dc_color_to_pixel_any(DC* dc, COLORREF c);
// True for a plain or palette-relative RGB on true colour, the common
// case: its pixel is the RGB itself, whatever palette is selected.
inline bool rgb_pixel(const Bitmap* bm, COLORREF c)
{
    return bm && bm->bpp == 32 && ((c >> 24) == 0 || (c >> 24) == 0x02);
}
// Inline for rgb_pixel colours: no palette is consulted.
inline uint32_t dc_color_to_pixel(DC* dc, COLORREF c)
{
    if (rgb_pixel(dc->target(), c))
        return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c);
    return dc_color_to_pixel_any(dc, c);
}
COLORREF dc_pixel_to_color(DC* dc, uint32_t pixel);

// The raster target for drawing now: the target bitmap, the effective clip
// (intersected with the bitmap), the ROP2. The vector lives in the context.
RasterTarget dc_raster_target_made(DC* dc);   // makes raster_clip again
// The target bitmap of a context that does not record when the raster
// target made last is the one in force (same bitmap, same clip), else null.
inline Bitmap* dc_kept_surface(const DC* dc)
{
    Bitmap* bm = dc->target();
    return bm && bm->serial == dc->raster_surface && dc->s.clip_id == dc->raster_clip_id ? bm : nullptr;
}
inline RasterTarget dc_raster_target(DC* dc)
{
    if (Bitmap* bm = dc->recorder ? nullptr : dc_kept_surface(dc)) {
        RasterTarget t;
        t.bm = bm;
        t.clip = &dc->raster_clip;
        t.rop2 = dc->s.rop2;
        return t;
    }
    return dc_raster_target_made(dc);
}
// A writer of the solid pixel on `t` (which dc_raster_target(dc) gave),
// kept in `slot` (one of dc's) for the next primitive of the same paint.
SpanWriter& dc_solid_writer_made(DC* dc, const RasterTarget& t, uint32_t pixel, DC::SolidWriter& slot);
inline SpanWriter& dc_solid_writer(DC* dc, const RasterTarget& t, uint32_t pixel, DC::SolidWriter& slot)
{
    if (slot.made == dc->raster_made && slot.rop2 == t.rop2 && slot.pixel == pixel && slot.made)
        return slot.w;
    return dc_solid_writer_made(dc, t, pixel, slot);
}
// The same for colour `c` of pen or brush `source`: the pen or brush the
// slot's writer was made for last needs no colour conversion (objects
// never change once made).
// The writer in `slot` when dc_object_writer made it last for `source` on
// the raster target in force (dc_kept_surface found it), else null.
inline const SpanWriter* dc_kept_writer(const DC* dc, const DC::SolidWriter& slot, const GdiObject* source)
{
    return slot.source == source->serial && slot.made == dc->raster_made && slot.rop2 == dc->s.rop2 ? &slot.w
                                                                                                    : nullptr;
}
SpanWriter& dc_object_writer_made(DC* dc, const RasterTarget& t, const GdiObject* source, COLORREF c,
                                  DC::SolidWriter& slot);
inline SpanWriter& dc_object_writer(DC* dc, const RasterTarget& t, const GdiObject* source, COLORREF c,
                                    DC::SolidWriter& slot)
{
    if (slot.source == source->serial && slot.made == dc->raster_made && slot.rop2 == t.rop2 && slot.made)
        return slot.w;
    return dc_object_writer_made(dc, t, source, c, slot);
}
// Sets the clip (has_clip false: none, the whole surface) under a new id.
void     dc_set_clip(DC* dc, bool has_clip, std::vector<RECT> rects);

// The paint a brush gives on this context (patterns aligned to its brush
// origin, monochrome patterns and hatches in its text and background
// colours). False for a null brush: nothing is painted.
bool     brush_paint(DC* dc, const Brush* b, Paint* out);

}  // namespace plat
