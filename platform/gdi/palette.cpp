// palette.cpp - logical palettes, the system palette of the 8-bit screen
// setting, realisation, and how a COLORREF becomes a device pixel.
//
// The system palette has 256 slots: the 20 static colours at both ends and
// 236 free slots. Realising a logical palette in the foreground frees the
// middle slots and refills them from the palette; in the background it only
// takes slots still free. Either way each entry records the slot it landed
// in (Palette::system_index), which is what palette-relative colours and
// palette indexes draw with, and the target's colour table is brought up to
// date. Plain colours on a palette device map to the nearest static colour.
#include "dc_p.h"
#include "bitmap_p.h"
#include "record_p.h"

#include <cstring>

namespace plat {

namespace {

constexpr int kFirstFree = 10, kEndFree = 246;   // free slots [10, 246)
constexpr size_t kMaxPaletteEntries = 0xFFFF;    // palNumEntries is a WORD

struct SystemPalette {
    RGBQUAD colors[256] = {};
    bool    used[256] = {};    // slot holds a static or realised colour
    SystemPalette()
    {
        for (int i = 0; i < 20; i++) {
            const PALETTEENTRY& e = kStaticColors[i];
            int slot = static_color_slot(i);
            colors[slot] = {e.peBlue, e.peGreen, e.peRed, 0};
            used[slot] = true;
        }
    }
};

SystemPalette& sys()
{
    static SystemPalette s;
    return s;
}

RGBQUAD quad(const PALETTEENTRY& e) { return {e.peBlue, e.peGreen, e.peRed, 0}; }
COLORREF entry_color(const PALETTEENTRY& e) { return RGB(e.peRed, e.peGreen, e.peBlue); }

// Slot of a used colour equal to `q`, or -1.
int find_used(const RGBQUAD& q)
{
    const SystemPalette& s = sys();
    for (int i = 0; i < 256; i++)
        if (s.used[i] && s.colors[i].rgbRed == q.rgbRed && s.colors[i].rgbGreen == q.rgbGreen &&
            s.colors[i].rgbBlue == q.rgbBlue)
            return i;
    return -1;
}

// Nearest used slot to `q`.
int nearest_used(const RGBQUAD& q)
{
    const SystemPalette& s = sys();
    RGBQUAD table[256];
    int slots[256], n = 0;
    for (int i = 0; i < 256; i++)
        if (s.used[i]) {
            table[n] = s.colors[i];
            slots[n++] = i;
        }
    return slots[nearest_entry(table, n, RGB(q.rgbRed, q.rgbGreen, q.rgbBlue))];
}

// Maps every entry of `pal` to a system slot; answers the entries that took
// a slot of their own.
UINT realize(Palette* pal, bool background)
{
    SystemPalette& s = sys();
    if (!background)
        for (int i = kFirstFree; i < kEndFree; i++)
            s.used[i] = false;
    UINT placed = 0;
    pal->system_index.assign(pal->entries.size(), 0);
    int next_free = kFirstFree;
    for (size_t i = 0; i < pal->entries.size(); i++) {
        const PALETTEENTRY& e = pal->entries[i];
        if (e.peFlags & PC_EXPLICIT) {
            pal->system_index[i] = e.peRed;   // low byte of the index word
            continue;
        }
        RGBQUAD q = quad(e);
        int slot = e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE) ? -1 : find_used(q);
        if (slot < 0) {
            while (next_free < kEndFree && s.used[next_free])
                next_free++;
            if (next_free < kEndFree) {
                slot = next_free;
                s.colors[slot] = q;
                s.used[slot] = true;
                placed++;
            } else {
                slot = nearest_used(q);
            }
        }
        pal->system_index[i] = (uint8_t)slot;
    }
    return placed;
}

void refresh_table(Bitmap* bm)
{
    if (bm && bm->bpp == 8 && bm->device_palette)
        bm->colors.assign(sys().colors, sys().colors + 256);
}

// Index of the entry of `pal` nearest to `c`.
int nearest_in_palette(const Palette* pal, COLORREF c)
{
    return nearest_entry(pal->entries.data(), (int)pal->entries.size(), c);
}

}  // namespace

RGBQUAD* system_palette() { return sys().colors; }

uint32_t dc_color_to_pixel_any(DC* dc, COLORREF c)
{
    Bitmap* bm = dc->target();
    if (!bm)
        return 0;
    if (rgb_pixel(bm, c))
        return pixel32_of(c & 0xFFFFFF);
    const Palette* pal = dc->s.palette;
    bool indexed = bm->bpp == 8 && bm->device_palette;
    int entry = -1;
    if ((c >> 24) == 0x01 && pal)   // PALETTEINDEX
        entry = (c & 0xFFFF) < pal->entries.size() ? (int)(c & 0xFFFF) : 0;
    else if ((c >> 24) == 0x02 && pal && indexed && !pal->entries.empty())   // palette-relative
        entry = nearest_in_palette(pal, c & 0xFFFFFF);
    if (entry >= 0 && entry < (int)pal->entries.size()) {
        if (indexed && (size_t)entry < pal->system_index.size())
            return pal->system_index[(size_t)entry];
        return bitmap_nearest_pixel(bm, entry_color(pal->entries[(size_t)entry]));
    }
    if ((c >> 24) == 0x01)
        return bitmap_nearest_pixel(bm, 0);
    return bitmap_nearest_pixel(bm, c & 0xFFFFFF, indexed);
}

COLORREF dc_pixel_to_color(DC* dc, uint32_t pixel)
{
    Bitmap* bm = dc->target();
    return bm ? bitmap_pixel_color(bm, pixel) : 0;
}

}  // namespace plat

using namespace plat;

HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0)
        return platform_fail(HPALETTE(nullptr));
    auto* p = new Palette;
    p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return handle_register<HPALETTE>(p);
}

HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL background)
{
    DC* d = dc_get(dc);
    auto* p = handle_as<Palette>(pal, Kind::Palette);
    if (!d || !p)
        return platform_fail(HPALETTE(nullptr), ERROR_INVALID_HANDLE);
    if (d->recorder)
        d->recorder->select(d, p);
    Palette* old = d->s.palette;
    obj_ref(p);
    d->s.palette = p;
    d->s.palette_background = background != FALSE;
    auto h = static_cast<HPALETTE>(obj_handle(old));
    obj_unref(old);
    return h;
}

// Entries of the selected palette newly placed in the system palette; 0 on
// devices without a palette (there is nothing to map).
UINT RealizePalette(HDC dc)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail((UINT)GDI_ERROR, ERROR_INVALID_HANDLE);
    rec_state(dc, RecOp::RealizePalette, {});
    if (d->recorder || d->depth != 8 || !d->s.palette)
        return 0;
    UINT n = d->s.palette->stock ? 0 : realize(d->s.palette, d->s.palette_background);
    refresh_table(d->target());
    refresh_table(screen_surface());
    return n;
}

UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* out)
{
    auto* p = handle_as<Palette>(pal, Kind::Palette);
    if (!p)
        return platform_fail(0u, ERROR_INVALID_HANDLE);
    size_t n = p->entries.size();
    if (!out)
        return (UINT)n;
    if (start >= n)
        return 0;
    size_t k = std::min<size_t>(count, n - start);
    std::memcpy(out, p->entries.data() + start, k * sizeof(PALETTEENTRY));
    return (UINT)k;
}

UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* in)
{
    auto* p = handle_as<Palette>(pal, Kind::Palette);
    if (!p || p->stock || !in)
        return platform_fail(0u, ERROR_INVALID_HANDLE);
    size_t n = p->entries.size();
    if (start >= n)
        return 0;
    size_t k = std::min<size_t>(count, n - start);
    std::memcpy(p->entries.data() + start, in, k * sizeof(PALETTEENTRY));
    return (UINT)k;
}

BOOL ResizePalette(HPALETTE pal, UINT count)
{
    auto* p = handle_as<Palette>(pal, Kind::Palette);
    if (!p || p->stock || count == 0 || count > kMaxPaletteEntries)
        return platform_fail(FALSE);
    p->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
    if (p->system_index.size() > count)
        p->system_index.resize(count);
    return TRUE;
}

// Changes entries marked PC_RESERVED; their system slots show the new
// colours at once.
BOOL AnimatePalette(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* in)
{
    auto* p = handle_as<Palette>(pal, Kind::Palette);
    if (!p || !in)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    for (UINT i = 0; i < count && (size_t)start + i < p->entries.size(); i++) {
        PALETTEENTRY& e = p->entries[start + i];
        if (!(e.peFlags & PC_RESERVED))
            continue;
        e = {in[i].peRed, in[i].peGreen, in[i].peBlue, e.peFlags};
        if ((size_t)start + i < p->system_index.size())
            sys().colors[p->system_index[start + i]] = quad(e);
    }
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF c)
{
    auto* p = handle_as<Palette>(pal, Kind::Palette);
    if (!p || p->entries.empty())
        return platform_fail((UINT)CLR_INVALID, ERROR_INVALID_HANDLE);
    return (UINT)nearest_in_palette(p, c & 0xFFFFFF);
}

COLORREF GetNearestColor(HDC dc, COLORREF c)
{
    DC* d = dc_get(dc);
    if (!d || !d->target())
        return platform_fail(CLR_INVALID, ERROR_INVALID_HANDLE);
    return dc_pixel_to_color(d, dc_color_to_pixel(d, c));
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* out)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(0u, ERROR_INVALID_HANDLE);
    if (d->depth != 8)
        return 0;
    if (!out)
        return 256;
    UINT k = 0;
    for (; k < count && start + k < 256; k++) {
        const RGBQUAD& q = sys().colors[start + k];
        out[k] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    return k;
}
