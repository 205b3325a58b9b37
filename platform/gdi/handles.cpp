// handles.cpp - the graphics handle table, object lifetimes and the calls
// that work on any object (DeleteObject, GetObjectType, GetObjectA).
//
// A handle is generation << 16 | slot, both non-zero and the whole below
// 2^31, so it survives a trip through a signed 32-bit int. A slot's
// generation moves on each time it is freed, so an old handle to a reused
// slot is recognised as stale. The table holds one reference on each
// object; deleting drops it and frees the slot at once, while contexts that
// still select the object keep it alive through their own references.
// The table and the reference counts are not locked: graphics objects are
// made, used and deleted on one thread (the engine's), as the chart does.
#include "dc_p.h"
#include "record_p.h"

#include <cstring>

namespace plat {

namespace {

constexpr uint32_t kMaxSlots = 0xFFFF;       // slot is the low 16 bits, 0 unused
constexpr uint32_t kMaxGeneration = 0x7FFF;  // keeps handles below 2^31

// The slots are g_handle_slots; a free slot keeps the generation its next
// handle gets, so a stale handle never matches it.
struct HandleTable {
    uint32_t used = 1;                 // slots handed out so far; slot 0 is never used
    std::vector<uint32_t> free_slots;
    int fail_countdown = 0;    // > 0: the creation that brings it to 0 fails
    bool no_injection = false; // stock objects are made without injected failures
};

// Never destroyed: objects still alive at exit (module-wide ones the
// program keeps) stay reachable instead of dangling from a freed table.
HandleTable& table()
{
    static HandleTable& t = *new HandleTable;
    return t;
}

int g_live = 0;    // objects constructed and not yet destroyed
int g_stock = 0;   // of those, stock objects (never destroyed)
uint64_t g_serial = 0;   // the last serial given to an object

}  // namespace

HandleSlot g_handle_slots[kHandleSlots];
LastDc g_last_dc;

uint64_t new_serial() { return ++g_serial; }

GdiObject::GdiObject(Kind k) : kind(k), serial(new_serial()) { g_live++; }
GdiObject::GdiObject(const GdiObject& o) : kind(o.kind), serial(new_serial()) { g_live++; }
GdiObject::~GdiObject()
{
    if (!internal)
        g_live--;
}

void obj_mark_internal(GdiObject* o)
{
    if (o && !o->internal) {
        o->internal = true;
        g_live--;
    }
}

uint32_t handle_new(GdiObject* o)
{
    HandleTable& t = table();
    if (!t.no_injection && t.fail_countdown > 0 && --t.fail_countdown == 0)
        return platform_fail(0u, ERROR_NOT_ENOUGH_MEMORY);
    uint32_t slot;
    if (!t.free_slots.empty()) {
        slot = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        if (t.used > kMaxSlots)
            return platform_fail(0u, ERROR_NOT_ENOUGH_MEMORY);
        slot = t.used++;
        g_handle_slots[slot].gen = 1;
    }
    HandleSlot& s = g_handle_slots[slot];
    s.obj = o;
    o->handle = (uint32_t)s.gen << 16 | slot;
    o->name = o->handle;
    return o->handle;
}

void handle_drop(GdiObject* o)
{
    if (!o || !o->handle)
        return;
    if (o == g_last_dc.dc)
        g_last_dc = {};
    HandleTable& t = table();
    uint32_t slot = o->handle & 0xFFFF;
    HandleSlot& s = g_handle_slots[slot];
    s.obj = nullptr;
    s.gen = s.gen >= kMaxGeneration ? 1 : s.gen + 1;
    t.free_slots.push_back(slot);
    o->handle = 0;
}

// Registers a stock object: exempt from injected failures, never freed.
GdiObject* stock_register(GdiObject* o)
{
    HandleTable& t = table();
    t.no_injection = true;
    handle_new(o);
    t.no_injection = false;
    o->stock = true;
    g_stock++;
    return o;
}

}  // namespace plat

using namespace plat;

int platform_live_gdi_objects() { return g_live - g_stock; }

void platform_fail_nth_handle(int n) { table().fail_countdown = n > 0 ? n : 0; }

BOOL DeleteObject(HGDIOBJ obj)
{
    GdiObject* o = handle_get(obj);
    if (!o || o->kind == Kind::DC)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    if (o->stock)
        return TRUE;
    rec_forget(o);
    handle_drop(o);
    obj_unref(o);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ obj)
{
    GdiObject* o = handle_get(obj);
    if (!o)
        return platform_fail(0u, ERROR_INVALID_HANDLE);
    switch (o->kind) {
    case Kind::Pen:         return static_cast<Pen*>(o)->extended ? OBJ_EXTPEN : OBJ_PEN;
    case Kind::Brush:       return OBJ_BRUSH;
    case Kind::Font:        return OBJ_FONT;
    case Kind::Bitmap:      return OBJ_BITMAP;
    case Kind::Palette:     return OBJ_PAL;
    case Kind::Region:      return OBJ_REGION;
    case Kind::MetaFile:    return OBJ_METAFILE;
    case Kind::EnhMetaFile: return OBJ_ENHMETAFILE;
    case Kind::DC:
        switch (static_cast<DC*>(o)->type) {
        case DcType::Memory:      return OBJ_MEMDC;
        case DcType::MetaFile:    return OBJ_METADC;
        case DcType::EnhMetaFile: return OBJ_ENHMETADC;
        default:                  return OBJ_DC;
        }
    case Kind::None:        break;
    }
    return platform_fail(0u, ERROR_INVALID_HANDLE);
}

namespace {

// Copies `n` bytes of `rec` when the caller's buffer holds them; the size
// needed when `out` is null; 0 when the buffer is too small.
int copy_out(const void* rec, int n, int size, void* out)
{
    if (!out)
        return n;
    if (size < n)
        return platform_fail(0, ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(out, rec, (size_t)n);
    return n;
}

int get_pen(const Pen* p, int size, void* out)
{
    if (!p->extended) {
        LOGPEN lp = {p->style, {p->width, 0}, p->color};
        return copy_out(&lp, (int)sizeof lp, size, out);
    }
    int n = (int)offsetof(EXTLOGPEN, elpStyleEntry) + 4 * (int)p->dashes.size();
    n = n < (int)sizeof(EXTLOGPEN) ? (int)sizeof(EXTLOGPEN) : n;
    std::vector<uint8_t> buf((size_t)n);
    auto* e = reinterpret_cast<EXTLOGPEN*>(buf.data());
    e->elpPenStyle = p->style;
    e->elpWidth = (DWORD)p->width;
    e->elpBrushStyle = p->brush_style;
    e->elpColor = p->color;
    e->elpHatch = 0;
    e->elpNumEntries = (DWORD)p->dashes.size();
    if (!p->dashes.empty())
        std::memcpy(buf.data() + offsetof(EXTLOGPEN, elpStyleEntry), p->dashes.data(), 4 * p->dashes.size());
    return copy_out(buf.data(), n, size, out);
}

// BITMAP, or DIBSECTION for a DIB section when the buffer holds one.
int get_bitmap(const Bitmap* b, int size, void* out)
{
    DIBSECTION ds = {};
    BITMAP& bm = ds.dsBm;
    bm.bmWidth = b->width;
    bm.bmHeight = b->height;
    bm.bmWidthBytes = b->dib_section ? b->stride : ((b->width * b->bpp + 15) / 16) * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = (WORD)b->bpp;
    if (!b->dib_section)
        return copy_out(&bm, (int)sizeof bm, size, out);
    bm.bmBits = const_cast<uint8_t*>(b->bits.data());
    if (size < (int)sizeof ds || !out)
        return copy_out(&bm, (int)sizeof bm, size, out);
    BITMAPINFOHEADER& h = ds.dsBmih;
    h.biSize = sizeof h;
    h.biWidth = b->width;
    h.biHeight = b->bottom_up ? b->height : -b->height;
    h.biPlanes = 1;
    h.biBitCount = (WORD)b->bpp;
    h.biCompression = BI_RGB;
    h.biSizeImage = (DWORD)((size_t)b->stride * b->height);
    h.biClrUsed = (DWORD)b->colors.size();
    return copy_out(&ds, (int)sizeof ds, size, out);
}

}  // namespace

int GetObjectA(HGDIOBJ obj, int size, LPVOID out)
{
    GdiObject* o = handle_get(obj);
    if (!o)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    if (out && size < 0)
        return platform_fail(0);
    switch (o->kind) {
    case Kind::Pen:
        return get_pen(static_cast<Pen*>(o), size, out);
    case Kind::Brush: {
        auto* b = static_cast<Brush*>(o);
        LOGBRUSH lb = {b->style, b->color,
                       b->style == BS_PATTERN ? (ULONG_PTR)b->source_bitmap : (ULONG_PTR)b->hatch};
        return copy_out(&lb, (int)sizeof lb, size, out);
    }
    case Kind::Font:
        return copy_out(&static_cast<Font*>(o)->lf, (int)sizeof(LOGFONTA), size, out);
    case Kind::Bitmap:
        return get_bitmap(static_cast<Bitmap*>(o), size, out);
    case Kind::Palette: {
        WORD n = (WORD)static_cast<Palette*>(o)->entries.size();
        return copy_out(&n, (int)sizeof n, size, out);
    }
    default:
        return platform_fail(0, ERROR_INVALID_HANDLE);
    }
}
