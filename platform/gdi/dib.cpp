// dib.cpp - device-independent bitmaps: StretchDIBits, SetDIBitsToDevice,
// GetDIBits, SetDIBits, CreateDIBitmap.
//
// A DIB is described by its BITMAPINFO: rows of 1, 4, 8, 16, 24 or 32 bits
// padded to 4 bytes, bottom-up when biHeight > 0 (scan line 0 is the bottom
// row, and source rectangles have their origin at the lower left), top-down
// when it is negative. Every header is checked before a byte of the bits is
// read, and a biSizeImage smaller than the rows it describes is refused.
#include "blit_p.h"
#include "bitmap_p.h"
#include "record_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

struct DibFormat {
    int      w = 0, h = 0;          // [pixels], h without its sign
    bool     bottom_up = true;
    int      bpp = 0;
    int      stride = 0;            // [bytes]
    uint32_t masks[3] = {};         // 16/32 bpp: red, green, blue
    std::vector<COLORREF> table;    // 1/4/8 bpp colour table
    size_t   table_bytes = 0;       // bytes of the table after the header
};

int mask_shift(uint32_t m)
{
    int s = 0;
    while (m && !(m & 1)) {
        m >>= 1;
        s++;
    }
    return s;
}

uint8_t channel(uint32_t v, uint32_t mask)
{
    if (!mask)
        return 0;
    uint32_t top = mask >> mask_shift(mask);
    return (uint8_t)(((v & mask) >> mask_shift(mask)) * 255u / top);
}

// Checks a BITMAPINFO and reads its table; DIB_PAL_COLORS tables index the
// context's palette. `need_table`: the table must be present (not for
// GetDIBits, which writes it).
bool dib_parse(const BITMAPINFO* info, UINT usage, DC* dc, bool need_table, DibFormat* f)
{
    if (!info || usage > DIB_PAL_COLORS)
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 4096 || h.biPlanes != 1 || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biWidth > kMaxBitmapSide || std::abs(h.biHeight) > kMaxBitmapSide)
        return false;
    f->w = h.biWidth;
    f->h = std::abs(h.biHeight);
    f->bottom_up = h.biHeight > 0;
    f->bpp = h.biBitCount;
    if (f->bpp != 1 && f->bpp != 4 && f->bpp != 8 && f->bpp != 16 && f->bpp != 24 && f->bpp != 32)
        return false;
    f->stride = bitmap_stride(f->w, f->bpp);
    if (h.biCompression == BI_RGB) {
        if (f->bpp == 16) {
            f->masks[0] = 0x7C00;
            f->masks[1] = 0x03E0;
            f->masks[2] = 0x001F;
        } else {
            f->masks[0] = 0xFF0000;
            f->masks[1] = 0x00FF00;
            f->masks[2] = 0x0000FF;
        }
    } else if (h.biCompression == BI_BITFIELDS && (f->bpp == 16 || f->bpp == 32)) {
        // the masks follow a plain header, or sit inside the longer ones
        const uint8_t* m = reinterpret_cast<const uint8_t*>(info) + sizeof(BITMAPINFOHEADER);
        std::memcpy(f->masks, m, sizeof f->masks);
        if (h.biSize == sizeof(BITMAPINFOHEADER))
            f->table_bytes = sizeof f->masks;
    } else {
        return false;
    }
    if (h.biSizeImage != 0 && h.biSizeImage < (size_t)f->stride * f->h && need_table)
        return false;
    if (f->bpp <= 8) {
        size_t n = h.biClrUsed ? h.biClrUsed : 1u << f->bpp;
        if (n > (1u << f->bpp))
            return false;
        f->table_bytes = n * (usage == DIB_PAL_COLORS ? 2 : 4);
        if (!need_table)
            return true;
        const uint8_t* t = reinterpret_cast<const uint8_t*>(info) + h.biSize;
        const Palette* pal = dc ? dc->s.palette : nullptr;
        for (size_t i = 0; i < n; i++) {
            if (usage == DIB_RGB_COLORS) {
                f->table.push_back(RGB(t[4 * i + 2], t[4 * i + 1], t[4 * i]));
                continue;
            }
            WORD k = (WORD)(t[2 * i] | t[2 * i + 1] << 8);
            if (!pal || k >= pal->entries.size())
                f->table.push_back(0);
            else
                f->table.push_back(RGB(pal->entries[k].peRed, pal->entries[k].peGreen, pal->entries[k].peBlue));
        }
    }
    return true;
}

// Colour of pixel x in a row of the DIB's bits.
COLORREF dib_pixel(const DibFormat& f, const uint8_t* row, int x)
{
    uint32_t v;
    switch (f.bpp) {
    case 1: v = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
    case 4: v = (row[x >> 1] >> (x & 1 ? 0 : 4)) & 15; break;
    case 8: v = row[x]; break;
    case 16: v = (uint32_t)row[2 * x] | (uint32_t)row[2 * x + 1] << 8; break;
    case 24: return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: std::memcpy(&v, row + 4 * x, 4); break;
    }
    if (f.bpp <= 8)
        return v < f.table.size() ? f.table[v] : 0;
    return RGB(channel(v, f.masks[0]), channel(v, f.masks[1]), channel(v, f.masks[2]));
}

// Row `r` of the image, counted from the top.
const uint8_t* dib_row(const DibFormat& f, const uint8_t* bits, int r)
{
    return bits + (size_t)f.stride * (size_t)(f.bottom_up ? f.h - 1 - r : r);
}

// Gathers the DIB rectangle [x0, x0 + w) x [top, top + h) (top-down rows)
// in the destination's format; rows whose bits are not given (`have`
// answers false) or that lie outside the DIB stay kNoPixel.
template <class RowFn>
bool gather_dib(const DibFormat& f, RowFn row_of, int x0, int top, int w, int h, Bitmap* db, SourceImage* out)
{
    if ((size_t)w * (size_t)h > kMaxSourcePixels)
        return false;
    out->w = w;
    out->h = h;
    out->px.assign((size_t)w * h, kNoPixel);
    PixelMapper map(db);
    for (int j = 0; j < h; j++) {
        long long r = (long long)top + j;
        const uint8_t* row = r >= 0 && r < f.h ? row_of((int)r) : nullptr;
        if (!row)
            continue;
        for (long long i = std::max(0LL, -(long long)x0); i < w && x0 + i < f.w; i++)
            out->px[(size_t)j * w + (size_t)i] = map(dib_pixel(f, row, (int)(x0 + i)));
    }
    return true;
}

const COLORREF kVga16[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0), RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// The colour table GetDIBits writes for `bpp` from `bm`: the bitmap's own
// when the depths agree, else black/white, the 16 VGA colours, or the
// static colours around a 6x6x6 cube and a grey ramp.
std::vector<RGBQUAD> out_table(const Bitmap* bm, int bpp)
{
    if (bm->bpp == bpp && !bm->colors.empty())
        return bm->colors;
    std::vector<RGBQUAD> t;
    auto add = [&t](COLORREF c) { t.push_back({GetBValue(c), GetGValue(c), GetRValue(c), 0}); };
    if (bpp == 1) {
        add(RGB(0, 0, 0));
        add(RGB(255, 255, 255));
    } else if (bpp == 4) {
        for (COLORREF c : kVga16)
            add(c);
    } else {
        for (int i = 0; i < 10; i++)
            add(RGB(kStaticColors[i].peRed, kStaticColors[i].peGreen, kStaticColors[i].peBlue));
        for (int i = 0; i < 216; i++)
            add(RGB(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51));
        for (int i = 0; i < 20; i++)
            add(RGB(8 + i * 12, 8 + i * 12, 8 + i * 12));
        for (int i = 10; i < 20; i++)
            add(RGB(kStaticColors[i].peRed, kStaticColors[i].peGreen, kStaticColors[i].peBlue));
    }
    return t;
}

// Writes bitmap row `y` as a DIB row.
void encode_row(const Bitmap* bm, int y, const DibFormat& f, const std::vector<RGBQUAD>& table, uint8_t* out)
{
    Bitmap* b = const_cast<Bitmap*>(bm);
    bool same = f.bpp == bm->bpp && table.size() == bm->colors.size();
    COLORREF last = 0xFFFFFFFFu;
    int last_index = 0;
    std::memset(out, 0, (size_t)f.stride);
    for (int x = 0; x < f.w && x < bm->width; x++) {
        uint32_t raw = bitmap_get_pixel(b, x, y);
        COLORREF c = bitmap_pixel_color(bm, raw);
        uint32_t v = 0;
        if (f.bpp <= 8) {
            if (same)
                v = raw;
            else {
                if (c != last) {
                    last = c;
                    last_index = nearest_entry(table.data(), (int)table.size(), c);
                }
                v = (uint32_t)last_index;
            }
        }
        switch (f.bpp) {
        case 1: out[x >> 3] |= (uint8_t)((v & 1) << (7 - (x & 7))); break;
        case 4: out[x >> 1] |= (uint8_t)((v & 15) << (x & 1 ? 0 : 4)); break;
        case 8: out[x] = (uint8_t)v; break;
        case 16: {
            unsigned w = (GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 | GetBValue(c) >> 3;
            out[2 * x] = (uint8_t)w;
            out[2 * x + 1] = (uint8_t)(w >> 8);
            break;
        }
        case 24:
            out[3 * x] = GetBValue(c);
            out[3 * x + 1] = GetGValue(c);
            out[3 * x + 2] = GetRValue(c);
            break;
        default:
            out[4 * x] = GetBValue(c);
            out[4 * x + 1] = GetGValue(c);
            out[4 * x + 2] = GetRValue(c);
            out[4 * x + 3] = 0;
            break;
        }
    }
}

// Bitmap row of scan line k: scan line 0 is the bottom row for bottom-up DIBs.
int scan_to_row(const Bitmap* bm, const DibFormat& f, int k) { return f.bottom_up ? bm->height - 1 - k : k; }

}  // namespace

}  // namespace plat

using namespace plat;

int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    DibFormat f;
    if (!bits || !dib_parse(info, usage, d, true, &f))
        return platform_fail(0);
    if (sw == INT32_MIN || sh == INT32_MIN)
        return platform_fail(0);
    if (d->recorder)
        return rec_dib(d, {x, y, w, h, sx, sy, sw, sh, info, 0, bits, 0, usage, rop}) ? std::abs(sh) : 0;
    POINT p0 = dc_lp_to_dp(d, {x, y}), p1 = dc_lp_to_dp(d, {add_sat(x, w), add_sat(y, h)});
    int aw = std::abs(sw), ah = std::abs(sh);
    if (!rop_uses_source(rop)) {
        blit_to_device(d, p0.x, p0.y, p1.x, p1.y, nullptr, false, false, rop);
        return ah;
    }
    if (aw == 0 || ah == 0 || p0.x == p1.x || p0.y == p1.y || !d->target())
        return ah;
    int x0 = std::min(sx, add_sat(sx, sw)), y0 = std::min(sy, add_sat(sy, sh));
    // bottom-up: the source rectangle's origin is the DIB's lower left
    int top = f.bottom_up ? add_sat(f.h, -add_sat(y0, ah)) : y0;
    const auto* b = static_cast<const uint8_t*>(bits);
    SourceImage img;
    if (!gather_dib(f, [&](int r) { return dib_row(f, b, r); }, x0, top, aw, ah, d->target(), &img))
        return platform_fail(0);
    blit_to_device(d, p0.x, p0.y, p1.x, p1.y, &img, sw < 0, sh < 0, rop);
    return ah;
}

// `bits` holds scan lines [start, start + lines) of the DIB; the source
// rectangle (sx, sy, w, h) is in DIB coordinates, lower left for bottom-up.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage)
{
    DC* d = dc_get(dc);
    if (!d)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    DibFormat f;
    if (!bits || w > (DWORD)kMaxBitmapSide || h > (DWORD)kMaxBitmapSide || !dib_parse(info, usage, d, true, &f))
        return platform_fail(0);
    if (start >= (UINT)f.h)
        return 0;
    lines = std::min<UINT>(lines, (UINT)f.h - start);
    if (w == 0 || h == 0 || lines == 0 || !d->target())
        return (int)lines;
    const auto* b = static_cast<const uint8_t*>(bits);
    auto row_of = [&](int r) -> const uint8_t* {
        int k = f.bottom_up ? f.h - 1 - r : r;   // scan line of image row r
        if (k < (int)start || k >= (int)(start + lines))
            return nullptr;
        return b + (size_t)f.stride * (size_t)(k - (int)start);
    };
    int top = f.bottom_up ? add_sat(f.h, -add_sat(sy, (int)h)) : sy;
    SourceImage img;
    if (!gather_dib(f, row_of, sx, top, (int)w, (int)h, d->target(), &img))
        return platform_fail(0);
    POINT p0 = dc_lp_to_dp(d, {x, y});
    blit_to_device(d, p0.x, p0.y, add_sat(p0.x, (int)w), add_sat(p0.y, (int)h), &img, false, false, SRCCOPY);
    return (int)lines;
}

// With bits NULL: completes the header (all of it when biBitCount is 0,
// else biSizeImage and the colour table) and answers non-zero. With bits:
// copies scan lines [start, start + lines) and answers how many it copied.
int GetDIBits(HDC dc, HBITMAP hbm, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    DC* d = dc_get(dc);
    auto* bm = handle_as<Bitmap>(hbm, Kind::Bitmap);
    if (!d || !bm)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || usage > DIB_PAL_COLORS)
        return platform_fail(0);
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits && h.biBitCount == 0) {
        h.biWidth = bm->width;
        h.biHeight = bm->height;
        h.biPlanes = 1;
        h.biBitCount = (WORD)bm->bpp;
        h.biCompression = BI_RGB;
        h.biSizeImage = (DWORD)((size_t)bitmap_stride(bm->width, bm->bpp) * bm->height);
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        return bm->height;
    }
    if (h.biWidth == 0)
        h.biWidth = bm->width;
    if (h.biHeight == 0)
        h.biHeight = bm->height;
    DibFormat f;
    if (h.biCompression != BI_RGB || !dib_parse(info, usage, d, false, &f))
        return platform_fail(0);
    h.biSizeImage = (DWORD)((size_t)f.stride * f.h);
    std::vector<RGBQUAD> table;
    if (f.bpp <= 8) {
        table = out_table(bm, f.bpp);
        h.biClrUsed = 0;
        size_t n = std::min<size_t>(table.size(), (size_t)1 << f.bpp);
        auto* t = reinterpret_cast<uint8_t*>(info) + h.biSize;
        for (size_t i = 0; i < n; i++) {
            if (usage == DIB_PAL_COLORS) {
                WORD k = (WORD)i;
                std::memcpy(t + 2 * i, &k, 2);
            } else {
                std::memcpy(t + 4 * i, &table[i], 4);
            }
        }
    }
    if (!bits)
        return bm->height;
    if (start >= (UINT)f.h)
        return 0;
    lines = std::min<UINT>(lines, (UINT)f.h - start);
    UINT done = 0;
    for (UINT k = start; k < start + lines; k++) {
        int row = scan_to_row(bm, f, (int)k);
        uint8_t* out = static_cast<uint8_t*>(bits) + (size_t)f.stride * (k - start);
        if (row < 0 || row >= bm->height) {
            std::memset(out, 0, (size_t)f.stride);
            continue;
        }
        encode_row(bm, row, f, table, out);
        done++;
    }
    return (int)done;
}

int SetDIBits(HDC dc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    DC* d = dc_get(dc);
    auto* bm = handle_as<Bitmap>(hbm, Kind::Bitmap);
    if (!bm || bm->stock || (usage == DIB_PAL_COLORS && !d))
        return platform_fail(0, ERROR_INVALID_HANDLE);
    DibFormat f;
    if (!bits || !dib_parse(info, usage, d, true, &f))
        return platform_fail(0);
    if (start >= (UINT)f.h)
        return 0;
    lines = std::min<UINT>(lines, (UINT)f.h - start);
    PixelMapper map(bm);
    UINT done = 0;
    for (UINT k = start; k < start + lines; k++) {
        int row = scan_to_row(bm, f, (int)k);
        if (row < 0 || row >= bm->height)
            continue;
        const uint8_t* in = static_cast<const uint8_t*>(bits) + (size_t)f.stride * (k - start);
        for (int x = 0; x < f.w && x < bm->width; x++)
            bitmap_set_pixel(bm, x, row, map(dib_pixel(f, in, x)));
        done++;
    }
    return (int)done;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* h, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    if (!h)
        return platform_fail(HBITMAP(nullptr));
    HBITMAP bm = CreateCompatibleBitmap(dc, h->biWidth, std::abs(h->biHeight));
    if (bm && (init & CBM_INIT) && bits && info &&
        SetDIBits(dc, bm, 0, (UINT)std::abs(h->biHeight), bits, info, usage) == 0) {
        DeleteObject(bm);
        return platform_fail(HBITMAP(nullptr));
    }
    return bm;
}

// DIB sections whose rows are the layer's own pixel format (1, 8 and 32
// bits, RGB order): the caller's pointer is the bitmap's own memory, so
// drawing and direct writes see each other at once. Other depths, and
// sections in file mappings, are refused.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    DC* d = dc ? dc_get(dc) : nullptr;
    if ((dc && !d) || (usage == DIB_PAL_COLORS && !d))
        return platform_fail(HBITMAP(nullptr), ERROR_INVALID_HANDLE);
    DibFormat f;
    if (section || !dib_parse(info, usage, d, true, &f) || (f.bpp != 1 && f.bpp != 8 && f.bpp != 32) ||
        (f.bpp == 32 && (f.masks[0] != 0xFF0000 || f.masks[1] != 0xFF00 || f.masks[2] != 0xFF)))
        return platform_fail(HBITMAP(nullptr));
    Bitmap* bm = bitmap_new(f.w, f.h, f.bpp);
    if (!bm)
        return platform_fail(HBITMAP(nullptr), ERROR_NOT_ENOUGH_MEMORY);
    bm->dib_section = true;
    bm->bottom_up = f.bottom_up;
    bm->device_palette = false;
    if (f.bpp <= 8) {
        bm->colors.assign((size_t)1 << f.bpp, RGBQUAD{0, 0, 0, 0});
        for (size_t i = 0; i < f.table.size() && i < bm->colors.size(); i++)
            bm->colors[i] = {GetBValue(f.table[i]), GetGValue(f.table[i]), GetRValue(f.table[i]), 0};
    }
    HBITMAP h = handle_register<HBITMAP>(bm);
    if (bits)
        *bits = h ? bm->bits.data() : nullptr;
    return h;
}
