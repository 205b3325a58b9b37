// objects_p.h - the graphics objects behind the handles, as the layer sees
// them. Private to platform/.
//
// Every object is reference counted: the handle table holds one reference
// and each device context that has it selected holds one. DeleteObject
// drops the table's reference and makes the handle stale at once; an object
// still selected stays usable by that context until it is deselected, then
// it is freed. Stock objects are never freed (DeleteObject on them is a
// harmless TRUE).
#pragma once

#include "platform/gdi.h"
#include "platform/kernel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

enum class Kind : uint8_t {
    None, Pen, Brush, Font, Bitmap, Palette, Region, DC, MetaFile, EnhMetaFile,
};

struct GdiObject {
    Kind     kind;
    int      refs = 1;        // table's + each selecting context's
    bool     stock = false;   // never freed
    uint32_t handle = 0;      // current handle value, 0 once deleted
    uint32_t name = 0;        // the value it was registered under, kept after
                              // deletion so SelectObject can still return it
    bool     internal = false; // the layer's own (the screen surface): not counted as live
    uint64_t serial;          // unique to this object for the process's life: caches of
                              // what drawing derives from an object key on it, since a
                              // new object may take a freed one's address
    explicit GdiObject(Kind k);
    virtual ~GdiObject();
    // A copy is a new, unregistered object of the same kind (tests copy
    // bitmaps); the table bookkeeping never travels with it.
    GdiObject(const GdiObject& o);
    GdiObject& operator=(const GdiObject& o) { kind = o.kind; return *this; }
};

// A new value of the process-wide serial that objects and clips take:
// never 0, never given twice.
uint64_t new_serial();

// Inline: selecting a pen or brush takes one reference and drops another,
// and fills select their pen around every polygon.
inline void obj_ref(GdiObject* o)
{
    if (o)
        o->refs++;
}
inline void obj_unref(GdiObject* o)   // frees at zero unless stock
{
    if (o && !o->stock && --o->refs == 0)
        delete o;
}
void obj_mark_internal(GdiObject* o);   // leaves it out of platform_live_gdi_objects

// Handle table: value = generation << 16 | slot, both non-zero, below 2^31.
uint32_t  handle_new(GdiObject* o);            // 0 when the table is full or a failure is injected

// The slots as handle_get reads them, owned by handles.cpp: every drawing
// call looks its handles up, so the look-up is a few inline instructions
// into one fixed array of every possible slot (a megabyte of zeroes until
// used). A slot never used has generation 0, which no handle carries, and
// slot 0 is never used, so the null handle finds nothing either.
struct HandleSlot {
    GdiObject* obj;   // borrowed: the table's reference is in obj->refs; null when free
    uint32_t   gen;   // generation of the handle that names obj now (of the next one when free)
};
constexpr uint32_t kHandleSlots = 0x10000;   // the low 16 bits of a handle
extern HandleSlot g_handle_slots[kHandleSlots];

// Null when stale or null.
inline GdiObject* handle_get(const void* h)
{
    const uintptr_t v = reinterpret_cast<uintptr_t>(h);
    if (v >= 0x80000000u)
        return nullptr;
    const HandleSlot& s = g_handle_slots[v & 0xFFFF];
    return s.gen == static_cast<uint32_t>(v >> 16) ? s.obj : nullptr;
}
// Null when stale or of another kind.
inline GdiObject* handle_get(const void* h, Kind k)
{
    GdiObject* o = handle_get(h);
    return o && o->kind == k ? o : nullptr;
}
void      handle_drop(GdiObject* o);           // makes o's handle stale
template <class T> T* handle_as(const void* h, Kind k) { return static_cast<T*>(handle_get(h, k)); }
inline void* to_handle(uint32_t v) { return reinterpret_cast<void*>(static_cast<uintptr_t>(v)); }
// The handle of a new object, registered; NULL (and `o` freed) on failure.
template <class H> H handle_register(GdiObject* o)
{
    uint32_t v = handle_new(o);
    if (!v) {
        delete o;
        return nullptr;
    }
    return static_cast<H>(to_handle(v));
}
// The value an object is known by (its handle, or the stale one once deleted).
inline HGDIOBJ obj_handle(const GdiObject* o) { return o ? to_handle(o->name) : nullptr; }

// Stock objects, made on first use and never freed; null for unknown indexes.
GdiObject* stock_object(int index);
GdiObject* stock_register(GdiObject* o);   // handle without injected failure, marked stock
// The 1x1 monochrome bitmap every new memory context starts with.
struct Bitmap* stock_bitmap();

// Sets the platform's last error and returns `r`: the one place a failing
// call passes through (a breakpoint here finds where a failure starts).
template <class R> R platform_fail(R r, DWORD error = ERROR_INVALID_PARAMETER)
{
    SetLastError(error);
    return r;
}

struct Pen : GdiObject {
    Pen() : GdiObject(Kind::Pen) {}
    DWORD    style = PS_SOLID;   // full style word: type | join | cap | dash style
    int      width = 0;          // [logical units]; 0 and 1 draw one pixel for cosmetic pens
    COLORREF color = 0;
    UINT     brush_style = BS_SOLID;
    std::vector<DWORD> dashes;   // PS_USERSTYLE entries [logical units], on/off alternately
    bool     extended = false;   // made by ExtCreatePen (GetObject answers EXTLOGPEN)
};

struct Bitmap;

struct Brush : GdiObject {
    Brush() : GdiObject(Kind::Brush) {}
    UINT     style = BS_SOLID;
    COLORREF color = 0;
    int      hatch = 0;
    // BS_PATTERN: a private copy of the pattern's top-left 8x8 pixels as
    // colours; for a monochrome pattern, `mono` is set and each bit says
    // whether the pixel takes the background colour (1) or text colour (0).
    bool     mono = false;
    uint8_t  mono_bits[8] = {};       // row y, bit (7 - x)
    COLORREF colors[8][8] = {};       // colour patterns
    uint32_t source_bitmap = 0;       // handle value GetObject reports as lbHatch
};

// Pixels of a bitmap: rows of `stride` bytes, top-down in memory except for
// bottom-up DIB sections (always reach rows through row8/row32). Formats
// are 1, 8 and 32 bits per pixel (other depths are converted on the way in
// and out): 1 bit: MSB first, 1 = colour table entry 1; 8 bits: an index
// into `colors`; 32 bits: 0x00RRGGBB in a uint32 (memory order B, G, R, 0).
// A DIB section's caller holds a pointer to `bits`: it is never resized.
struct Bitmap : GdiObject {
    Bitmap() : GdiObject(Kind::Bitmap) {}
    int      width = 0, height = 0;
    int      bpp = 32;
    int      stride = 0;              // [bytes]
    std::vector<uint8_t> bits;
    std::vector<RGBQUAD> colors;      // 2 entries for 1 bpp, 256 for 8 bpp
    int      selected = 0;            // memory contexts holding it (at most 1)
    bool     device_palette = false;  // 8 bpp in the screen's format: `colors` follows
                                      // the system palette when a palette is realised
    bool     dib_section = false;     // made by CreateDIBSection: the caller sees `bits`
    bool     bottom_up = false;       // row 0 is the last in memory (bottom-up DIB sections)
    uint8_t*  row8(int y) { return bits.data() + (size_t)(bottom_up ? height - 1 - y : y) * stride; }
    uint32_t* row32(int y) { return reinterpret_cast<uint32_t*>(row8(y)); }
};

struct Palette : GdiObject {
    Palette() : GdiObject(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    std::vector<uint8_t> system_index;  // per entry, its system-palette slot once realised
};

// A region is a set of non-overlapping device rectangles in y-x bands.
struct Region : GdiObject {
    Region() : GdiObject(Kind::Region) {}
    std::vector<RECT> rects;
    RECT bounds() const;
    bool contains(int x, int y) const;
};

// Region arithmetic on plain rectangle lists (shared by regions and clips).
// Results are banded again: rows of equal height, each sorted by x, with
// touching rectangles merged. RGN_COPY answers `a`.
std::vector<RECT> rects_combine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode);
std::vector<RECT> rects_intersect_rect(const std::vector<RECT>& a, const RECT& r);
int  rects_complexity(const std::vector<RECT>& a);   // NULLREGION, SIMPLEREGION, COMPLEXREGION
RECT rects_bounds(const std::vector<RECT>& a);       // {0, 0, 0, 0} when empty
RECT rect_normalized(int l, int t, int r, int b);    // left <= right, top <= bottom

// The 20 static colours of an 8-bit palette device: system palette slots
// 0-9 and 246-255. kStaticColors[i] is slot i for i < 10, slot 236 + i after.
extern const PALETTEENTRY kStaticColors[20];
int static_color_slot(int i);   // system palette slot of static colour i

struct FontFace;   // the text module's own state (FreeType face, size)

struct Font : GdiObject {
    Font() : GdiObject(Kind::Font) {}
    LOGFONTA lf = {};
    std::shared_ptr<FontFace> face;   // resolved lazily by the text module
};

}  // namespace plat
