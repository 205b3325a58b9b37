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
    bool     has_clip = false;     // false: the whole surface
    std::vector<RECT> clip;        // [device], when has_clip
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
    std::vector<RECT> raster_clip; // scratch of dc_raster_target: the clip in force now
    RECT     device_bounds() const;  // {0, 0, width, height} of the drawing surface

    Bitmap*  target() const { return s.bitmap ? s.bitmap : surface; }
};

DC*      dc_get(HDC h);                 // null when stale, null or not a context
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
uint32_t dc_color_to_pixel(DC* dc, COLORREF c);
COLORREF dc_pixel_to_color(DC* dc, uint32_t pixel);

// The raster target for drawing now: the target bitmap, the effective clip
// (intersected with the bitmap), the ROP2. The vector lives in the context.
RasterTarget dc_raster_target(DC* dc);

// The paint a brush gives on this context (patterns aligned to its brush
// origin, monochrome patterns and hatches in its text and background
// colours). False for a null brush: nothing is painted.
bool     brush_paint(DC* dc, const Brush* b, Paint* out);

}  // namespace plat
