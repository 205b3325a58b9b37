// dc.cpp - device contexts: creation and deletion, selecting objects,
// SaveDC/RestoreDC, device capabilities and the plain attributes.
//
// Each context holds one reference on every object its state selects, and
// each saved state holds its own references too, so objects deleted while
// selected or saved stay alive until no state names them. A bitmap counts
// as selected (Bitmap::selected) only through a context's current state.
#include "dc_p.h"
#include "bitmap_p.h"
#include "print_p.h"
#include "record_p.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace plat {

namespace {

// Takes one reference per selected object. SaveDC calls it for the copy it has just pushed, so the
// copy and the live state can each be released on their own.
void state_ref(const DCState& s)
{
    for (GdiObject* o : {(GdiObject*)s.pen, (GdiObject*)s.brush, (GdiObject*)s.font,
                         (GdiObject*)s.bitmap, (GdiObject*)s.palette})
        obj_ref(o);
}

// Only drops the references: the slots keep their old pointers and Bitmap::selected is left alone.
// The caller must therefore overwrite or discard the state afterwards, and must settle the
// bitmap's count before calling this.
void state_unref(const DCState& s)
{
    for (GdiObject* o : {(GdiObject*)s.pen, (GdiObject*)s.brush, (GdiObject*)s.font,
                         (GdiObject*)s.bitmap, (GdiObject*)s.palette})
        obj_unref(o);
}

// dc_alloc puts the stock bitmap into a memory context without counting it, so the test against
// zero keeps the count from going negative when that first bitmap is swapped out. Null is normal
// here, since contexts of other types have no selected bitmap.
void bitmap_unselect(Bitmap* bm)
{
    if (bm && bm->selected > 0)
        bm->selected--;
}

}  // namespace

DC::~DC()
{
    // The count must go down before state_unref, which may free the bitmap. Saved states were
    // never counted as selected, so they only give back references.
    bitmap_unselect(s.bitmap);
    state_unref(s);
    for (const DCState& st : saved)
        state_unref(st);
    obj_unref(surface);
}

RECT DC::device_bounds() const
{
    // Without a drawing surface the bounds are empty, so a clip intersected with them is empty
    // too.
    const Bitmap* bm = target();
    return bm ? RECT{0, 0, bm->width, bm->height} : RECT{0, 0, 0, 0};
}


HDC dc_new(DC* dc) { return handle_register<HDC>(dc); }

DC* dc_alloc(DcType type, Bitmap* surface, int depth)
{
    auto* dc = new DC;
    dc->type = type;
    dc->depth = depth;
    dc->s.pen = static_cast<Pen*>(stock_object(BLACK_PEN));
    dc->s.brush = static_cast<Brush*>(stock_object(WHITE_BRUSH));
    dc->s.font = static_cast<Font*>(stock_object(SYSTEM_FONT));
    dc->s.palette = static_cast<Palette*>(stock_object(DEFAULT_PALETTE));
    // A memory context ignores `surface` and starts on the stock bitmap. For the other types
    // s.bitmap stays null, which makes DC::target() fall through to `surface`.
    if (type == DcType::Memory)
        dc->s.bitmap = stock_bitmap();
    else if (surface) {
        dc->surface = surface;
        // Balanced by the obj_unref(surface) in ~DC.
        obj_ref(surface);
    }
    return dc;
}

HDC dc_new_screen()
{
    Bitmap* screen = screen_surface();
    if (!screen)
        return platform_fail(HDC(nullptr), ERROR_NOT_ENOUGH_MEMORY);
    return dc_new(dc_alloc(DcType::Screen, screen, screen->bpp));
}

// Slow path of dc_raster_target: rebuilds the clip list cut to the bitmap and notes what it was
// built from. The result points at dc->raster_clip, so it is good only until the next rebuild and
// no longer than the context lives.
RasterTarget dc_raster_target_made(DC* dc)
{
    RasterTarget t;
    t.bm = dc->recorder ? nullptr : dc->target();
    t.rop2 = dc->s.rop2;
    t.clip = &dc->raster_clip;
    // The new serial comes before the early return on purpose: solid writers borrow raster_clip,
    // and any made under an older serial must stop matching even when there is nothing to draw on.
    dc->raster_made = new_serial();
    if (!t.bm) {
        dc->raster_clip.clear();
        dc->raster_surface = 0;
        return t;
    }
    const DCState& s = dc->s;
    dc->raster_clip.clear();
    RECT b = {0, 0, t.bm->width, t.bm->height};
    if (!s.has_clip)
        dc->raster_clip.push_back(b);
    else
        for (const RECT& r : s.clip) {
            // On a 100x100 bitmap, {-5, 10, 50, 200} becomes {0, 10, 50, 100}. {120, 0, 150, 20}
            // becomes {120, 0, 100, 20}, whose left is past its right, so it is dropped below and
            // raster_clip holds no empty rectangles.
            RECT c = {std::max(r.left, b.left), std::max(r.top, b.top), std::min(r.right, b.right),
                      std::min(r.bottom, b.bottom)};
            if (c.left < c.right && c.top < c.bottom)
                dc->raster_clip.push_back(c);
        }
    // These two are the key dc_kept_surface compares. As long as both match, drawing calls reuse
    // raster_clip without coming here.
    dc->raster_surface = t.bm->serial;
    dc->raster_clip_id = s.clip_id;
    return t;
}

// Rebinds the slot's writer and records all it depends on: raster serial, ROP2 and pixel. A change
// in any of them makes dc_solid_writer come back here.
SpanWriter& dc_solid_writer_made(DC* dc, const RasterTarget& t, uint32_t pixel, DC::SolidWriter& slot)
{
    slot.w.reset(t, Paint::solid(pixel));
    slot.made = dc->raster_made;
    slot.rop2 = t.rop2;
    slot.pixel = pixel;
    // This pixel came without a pen or brush, so the slot must not go on claiming the object it
    // served before. dc_object_writer_made fills the field in after this returns.
    slot.source = 0;
    return slot.w;
}

SpanWriter& dc_object_writer_made(DC* dc, const RasterTarget& t, const GdiObject* source, COLORREF c,
                                  DC::SolidWriter& slot)
{
    // Looks the slot up by pixel first, so two brushes of the same colour share one writer: with
    // RGB(255, 0, 0) on a 32-bit target both give 0xFF0000, and only `source` changes hands.
    // `source` has to be set after this call, which may clear it.
    SpanWriter& w = dc_solid_writer(dc, t, dc_color_to_pixel(dc, c), slot);
    // Other colours than these may give another pixel once the palette changes.
    slot.source = rgb_pixel(t.bm, c) ? source->serial : 0;
    return w;
}

// Every call gives a new id, even for an identical clip, and that is what makes dc_kept_surface
// miss and raster_clip get rebuilt. SaveDC copies the id along with the list, so a restored state
// still has the two in step. `rects` is ignored when has_clip is false.
void dc_set_clip(DC* dc, bool has_clip, std::vector<RECT> rects)
{
    dc->s.has_clip = has_clip;
    dc->s.clip = has_clip ? std::move(rects) : std::vector<RECT>{};
    dc->s.clip_id = new_serial();
}

}  // namespace plat

using namespace plat;

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const void*)
{
    // `device` counts only when `driver` is null; a driver other than DISPLAY (in any letter case)
    // fails whatever the device says.
    const char* name = driver ? driver : device;
    if (!name || strcasecmp(name, "DISPLAY") != 0)
        return platform_fail(HDC(nullptr));
    return dc_new_screen();
}

HDC CreateCompatibleDC(HDC dc)
{
    // Only the depth is taken from `dc`; pen, brush, colours, clip and mapping start from the
    // defaults. Null means the screen's depth, while a stale handle is an error.
    int depth = platform_screen_depth();
    if (dc) {
        DC* d = dc_get(dc);
        if (!d)
            return platform_fail(HDC(nullptr), ERROR_INVALID_HANDLE);
        depth = d->depth;
    }
    return dc_new(dc_alloc(DcType::Memory, nullptr, depth));
}

BOOL DeleteDC(HDC dc)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    delete d->recorder;   // a metafile never closed is discarded
    d->recorder = nullptr;
    // Needs the handle, so it runs before handle_drop. The context itself is freed last, when its
    // reference goes and ~DC releases what it selected.
    if (d->type == DcType::Printer)
        printer_dc_deleted(dc);
    handle_drop(d);
    obj_unref(d);
    return TRUE;
}

// {==== selecting objects

namespace {

// Puts `o` into a state slot, moving the context's reference.
template <class T> HGDIOBJ swap_in(T*& slot, T* o)
{
    if (slot == o)   // selected again, as fills around their pen do
        return obj_handle(o);
    // The handle of the old object is read before its reference is dropped, because that may be
    // the last one if the object was deleted while selected.
    T* old = slot;
    obj_ref(o);
    slot = o;
    HGDIOBJ h = obj_handle(old);
    obj_unref(old);
    return h;
}

}  // namespace

namespace {

// Everything SelectObject does but the common pen and brush of a context
// that draws; out of line, so that the common case stays a small leaf.
__attribute__((noinline)) HGDIOBJ select_object(HDC dc, DC* d, HGDIOBJ obj, GdiObject* o)
{
    // SelectObject passes on its two look-ups unchecked, so stale or null handles end up here.
    if (!d || !o)
        return platform_fail(HGDIOBJ(nullptr), ERROR_INVALID_HANDLE);
    // The recorder is told before the slot changes, so d->s still shows the previous selection
    // during the call.
    if (d->recorder && (o->kind == Kind::Pen || o->kind == Kind::Brush || o->kind == Kind::Font))
        d->recorder->select(d, o);
    switch (o->kind) {
    case Kind::Pen:   return swap_in(d->s.pen, static_cast<Pen*>(o));
    case Kind::Brush: return swap_in(d->s.brush, static_cast<Brush*>(o));
    case Kind::Font:  return swap_in(d->s.font, static_cast<Font*>(o));
    case Kind::Bitmap: {
        auto* bm = static_cast<Bitmap*>(o);
        if (d->type != DcType::Memory)
            return platform_fail(HGDIOBJ(nullptr));
        // Must come before the test below, which would otherwise refuse the context its own bitmap
        // because that is already counted as selected.
        if (bm == d->s.bitmap)
            return obj;
        // a bitmap draws for one memory context at a time
        if (bm->selected > 0 && !bm->stock)
            return platform_fail(HGDIOBJ(nullptr));
        // The old bitmap is uncounted while the slot still names it and its reference is held;
        // swap_in ends both.
        bitmap_unselect(d->s.bitmap);
        bm->selected++;
        return swap_in(d->s.bitmap, bm);
    }
    case Kind::Region: {
        // The clip takes a copy of the region's rectangles, so no reference is kept. The answer is
        // the complexity code of the resulting clip, not a previous object.
        int r = SelectClipRgn(dc, static_cast<HRGN>(obj));
        return r == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>((intptr_t)r);
    }
    default:
        return platform_fail(HGDIOBJ(nullptr), ERROR_INVALID_HANDLE);
    }
}

}  // namespace

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj)
{
    DC* d = dc_get(dc);
    // The quick path skips contexts that record, since select_object has to pass their pens and
    // brushes to the recorder.
    GdiObject* o = handle_get(obj);
    // Fills select the null pen and their own again around every cell.
    if (d && o && !d->recorder) {
        if (o->kind == Kind::Pen)
            return swap_in(d->s.pen, static_cast<Pen*>(o));
        if (o->kind == Kind::Brush)
            return swap_in(d->s.brush, static_cast<Brush*>(o));
    }
    return select_object(dc, d, obj, o);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(HGDIOBJ(nullptr), ERROR_INVALID_HANDLE);
    switch (type) {
    case OBJ_PEN:    return obj_handle(d->s.pen);
    case OBJ_BRUSH:  return obj_handle(d->s.brush);
    case OBJ_FONT:   return obj_handle(d->s.font);
    case OBJ_PAL:    return obj_handle(d->s.palette);
    // Answers the selected bitmap only; the surface of a screen or printer context is not
    // reported.
    case OBJ_BITMAP: return obj_handle(d->s.bitmap);
    default:         return platform_fail(HGDIOBJ(nullptr));
    }
}
// }====

// {==== saving and restoring

int SaveDC(HDC dc)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    rec_state(d, RecOp::SaveDC, {});
    // The copy brings raw pointers without references, hence the state_ref after it. The number
    // returned is the new stack depth: 1 for the first save, which is the level RestoreDC expects.
    d->saved.push_back(d->s);
    state_ref(d->s);
    return (int)d->saved.size();
}

// Level n > 0 restores the state SaveDC numbered n; n < 0 counts back from
// the latest (-1 = the latest). The states saved after it are discarded.
BOOL RestoreDC(HDC dc, int level)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    int n = (int)d->saved.size();
    // With three saved states, level -1 gives 3 + 1 - 1 = 3 and level -3 gives 1, while -4 gives 0
    // and fails. Levels 2 and -2 both reach state 2 and are recorded as 2 - 3 - 1 = -2.
    int target = level < 0 ? n + 1 + level : level;
    if (level == 0 || target < 1 || target > n)
        return platform_fail(FALSE);
    rec_state(d, RecOp::RestoreDC, {target - n - 1});   // recorded relative to the latest
    DCState& back = d->saved[(size_t)target - 1];
    // Counts follow the current state only, so the outgoing bitmap loses one and the incoming one
    // gains one. This comes before state_unref, which may free the outgoing bitmap.
    if (back.bitmap != d->s.bitmap) {
        bitmap_unselect(d->s.bitmap);
        if (back.bitmap)
            back.bitmap->selected++;
    }
    state_unref(d->s);
    d->s = std::move(back);   // the saved state's references move with it
    // Starts just past the restored state. With three saved and target 2, only index 2 is
    // released; index 1 still holds the same pointers after the move, but their references now
    // belong to d->s. One state is left on the stack.
    for (int i = target; i < n; i++)
        state_unref(d->saved[(size_t)i]);
    d->saved.resize((size_t)target - 1);
    return TRUE;
}
// }====

// {==== device capabilities

BOOL platform_dc_pretend_technology(HDC dc, int technology)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    // A negative value brings the real answer back.
    d->pretend_technology = technology;
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    // A recorder, then a printer, may answer first; what they decline falls through to the general
    // answers below.
    if (int v = 0; d->recorder && d->recorder->caps(index, &v))
        return v;
    if (int v = 0; d->type == DcType::Printer && printer_caps(d, index, &v))
        return v;
    bool palette = d->depth == 8;
    int w = 0, h = 0;
    // Sizes come from the page only for a printer context that has one. Other contexts report the
    // screen's size, memory contexts included, whatever bitmap they hold.
    const Bitmap* page = d->type == DcType::Printer ? d->target() : nullptr;
    if (page) {
        w = page->width;
        h = page->height;
    } else {
        const Bitmap* scr = screen_surface();
        w = scr ? scr->width : 0;
        h = scr ? scr->height : 0;
    }
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY:
        if (d->pretend_technology >= 0)
            return d->pretend_technology;
        return d->type == DcType::Printer    ? DT_RASPRINTER
               : d->type == DcType::MetaFile ? DT_METAFILE
                                             : DT_RASDISPLAY;
    // Millimetres at the fixed 96 dots per inch that LOGPIXELSX reports: 1920 pixels give 1920 *
    // 25.4 / 96 = 508.
    case HORZSIZE:    return (int)std::lround(w * 25.4 / 96);
    case VERTSIZE:    return (int)std::lround(h * 25.4 / 96);
    case HORZRES:     return w;
    case VERTRES:     return h;
    case PHYSICALWIDTH:  return page ? w : 0;
    case PHYSICALHEIGHT: return page ? h : 0;
    case BITSPIXEL:   return d->depth;
    case PLANES:      return 1;
    case NUMBRUSHES:
    // Depth 1 gives 2 and depth 8 gives 256; deeper contexts answer -1.
    case NUMPENS:     return d->depth > 8 ? -1 : 1 << d->depth;
    case NUMCOLORS:   return d->depth > 8 ? -1 : palette ? 20 : 2;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (palette ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY:  return 96;
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    case COLORRES:    return palette ? 18 : 24;
    default:          return 0;
    }
}
// }====

// {==== attributes

namespace {

// Sets one state field when `ok`, answering its previous value; `fail`
// for a bad context or value.
// Inlined into each setter: fills set their background mode twice a cell.
template <class T>
__attribute__((always_inline)) inline T set_field(HDC dc, RecOp op, T DCState::*field, T value, bool ok, T fail)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(fail, ERROR_INVALID_HANDLE);
    // A refused value leaves the state as it was and records nothing.
    if (!ok)
        return platform_fail(fail);
    T old = d->s.*field;
    d->s.*field = value;
    rec_state(d, op, {(int)value});
    return old;
}

template <class T> T get_field(HDC dc, T DCState::*field, T fail)
{
    DC* d = dc_get(dc);
    return d ? d->s.*field : platform_fail(fail, ERROR_INVALID_HANDLE);
}

// Colours: plain, palette-relative (0x02) or a palette index (0x01).
bool valid_color(COLORREF c) { return (c >> 24) <= 2; }

}  // namespace

// valid_color looks at the top byte only: 0x01000005 passes, 0x03000000 does not. CLR_INVALID has
// 0xFF there, so it can't be mistaken for a stored colour.
COLORREF SetTextColor(HDC dc, COLORREF c) { return set_field(dc, RecOp::SetTextColor, &DCState::text_color, c, valid_color(c), CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return get_field(dc, &DCState::text_color, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF c) { return set_field(dc, RecOp::SetBkColor, &DCState::bk_color, c, valid_color(c), CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return get_field(dc, &DCState::bk_color, CLR_INVALID); }
int SetBkMode(HDC dc, int m) { return set_field(dc, RecOp::SetBkMode, &DCState::bk_mode, m, m == TRANSPARENT || m == OPAQUE, 0); }
int GetBkMode(HDC dc) { return get_field(dc, &DCState::bk_mode, 0); }
UINT SetTextAlign(HDC dc, UINT a) { return set_field(dc, RecOp::SetTextAlign, &DCState::text_align, a, a <= 0x1FF, (UINT)GDI_ERROR); }
UINT GetTextAlign(HDC dc) { return get_field(dc, &DCState::text_align, (UINT)GDI_ERROR); }
int SetROP2(HDC dc, int r) { return set_field(dc, RecOp::SetROP2, &DCState::rop2, r, r >= R2_BLACK && r <= R2_WHITE, 0); }
int GetROP2(HDC dc) { return get_field(dc, &DCState::rop2, 0); }
int SetPolyFillMode(HDC dc, int m) { return set_field(dc, RecOp::SetPolyFillMode, &DCState::fill_mode, m, m == ALTERNATE || m == WINDING, 0); }
int GetPolyFillMode(HDC dc) { return get_field(dc, &DCState::fill_mode, 0); }
int SetStretchBltMode(HDC dc, int m) { return set_field(dc, RecOp::SetStretchBltMode, &DCState::stretch_mode, m, m >= BLACKONWHITE && m <= HALFTONE, 0); }
int GetStretchBltMode(HDC dc) { return get_field(dc, &DCState::stretch_mode, 0); }
// Any int is accepted, negative spacing included, so the failure answer is the lowest int instead
// of 0.
int SetTextCharacterExtra(HDC dc, int e) { return set_field(dc, RecOp::SetTextCharExtra, &DCState::char_extra, e, true, (int)0x80000000); }
int GetTextCharacterExtra(HDC dc) { return get_field(dc, &DCState::char_extra, (int)0x80000000); }
int SetArcDirection(HDC dc, int a) { return set_field(dc, RecOp::SetArcDirection, &DCState::arc_direction, a, a == AD_COUNTERCLOCKWISE || a == AD_CLOCKWISE, 0); }
int GetArcDirection(HDC dc) { return get_field(dc, &DCState::arc_direction, 0); }
int SetGraphicsMode(HDC dc, int m) { return set_field(dc, RecOp::None, &DCState::graphics_mode, m, m == GM_COMPATIBLE || m == GM_ADVANCED, 0); }
int GetGraphicsMode(HDC dc) { return get_field(dc, &DCState::graphics_mode, 0); }

namespace {

__attribute__((always_inline)) inline BOOL set_point(HDC dc, RecOp op, POINT DCState::*field, POINT p, LPPOINT old)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    // The previous point is handed out before the field is overwritten; callers that don't want it
    // pass null.
    if (old)
        *old = d->s.*field;
    d->s.*field = p;
    rec_state(d, op, {p.x, p.y});
    return TRUE;
}

BOOL get_point(HDC dc, POINT DCState::*field, LPPOINT out)
{
    DC* d = dc_get(dc);
    if (!d || !out)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    *out = d->s.*field;
    return TRUE;
}

}  // namespace

// brush_paint reads the origin when it makes a Paint, so a change affects later fills only.
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old) { return set_point(dc, RecOp::SetBrushOrg, &DCState::brush_org, {x, y}, old); }
BOOL GetBrushOrgEx(HDC dc, LPPOINT org) { return get_point(dc, &DCState::brush_org, org); }
BOOL GetCurrentPositionEx(HDC dc, LPPOINT pt) { return get_point(dc, &DCState::pos, pt); }
// Stored in logical units as given, so a later change of mapping moves where the position falls on
// the device.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) { return set_point(dc, RecOp::MoveTo, &DCState::pos, {x, y}, old); }
// }====
