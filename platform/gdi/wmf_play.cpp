// wmf_play.cpp - Windows-metafile bits and playback: SetMetaFileBitsEx,
// GetMetaFileA, GetMetaFileBitsEx, CopyMetaFileA, DeleteMetaFile,
// PlayMetaFile and SetWinMetaFileBits.
//
// Bits are accepted with or without a placeable header (it is dropped:
// a metafile handle holds the plain metafile) when the header is sound and
// the records, each at least three words and inside the bits, reach an
// end record. Playback checks each record it reads against the table
// below, its fixed fields and every count and length among them, before
// libUEMF decodes it: libUEMF's decoders read fields first and check sizes
// after, if at all. It keeps the object table the format defines (each
// created object takes the lowest free slot, also objects the layer does
// not draw or a record too short to make, so later indexes still match) and
// checks every index against it.
#include "record_p.h"
#include "platform/metafile.h"
#include "platform/user.h"

extern "C" {
#include <uwmf.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableSize = 22, kHeaderSize = 18;
constexpr size_t kMaxObjects = 0xFFFF;

const uint8_t* wmf_bytes(HMETAFILE h, size_t* n)
{
    MetaBits* m = metabits_get(h, Kind::MetaFile);
    if (!m)
        return nullptr;
    *n = m->bytes.size();
    return m->bytes.data();
}

uint16_t u16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) { return u16(p) | (uint32_t)u16(p + 2) << 16; }
uint16_t u16(const char* p) { return u16(reinterpret_cast<const uint8_t*>(p)); }

// Where the metafile header starts (0, or after a placeable header), and
// whether the bits are a sound metafile up to an end record. `end` gets
// the byte after the end record.
bool wmf_sound(const uint8_t* b, size_t n, size_t* start, size_t* end)
{
    if (n > kMaxMetafileBytes)
        return false;
    size_t at = n >= 4 && u32(b) == kPlaceableKey ? kPlaceableSize : 0;
    if (n < at + kHeaderSize)
        return false;
    uint16_t type = u16(b + at), header_words = u16(b + at + 2);
    if ((type != 1 && type != 2) || header_words != 9)
        return false;
    *start = at;
    at += kHeaderSize;
    while (at + 6 <= n) {
        uint32_t words = u32(b + at);
        if (words < 3 || words > (n - at) / 2)
            return false;
        uint16_t function = u16(b + at + 4);
        at += 2 * (size_t)words;
        if (function == 0) {
            *end = at;
            return true;
        }
    }
    return false;
}

struct WmfPlayer {
    HDC dc;
    std::vector<HGDIOBJ> objects;     // owned; null with `used` set: an object the layer does not draw
    std::vector<bool> used;

    void add(HGDIOBJ o)
    {
        size_t i = 0;
        while (i < used.size() && used[i])
            i++;
        if (i == used.size()) {
            if (used.size() >= kMaxObjects) {
                if (o)
                    DeleteObject(o);
                return;
            }
            used.push_back(false);
            objects.push_back(nullptr);
        }
        used[i] = true;
        objects[i] = o;
    }

    HGDIOBJ object(uint16_t i) const { return i < objects.size() ? objects[i] : nullptr; }

    void play(const char* rec, const char* limit);
};

struct ModeCall {
    int type;
    void (*call)(HDC dc, uint16_t v);
};
const ModeCall kModeCalls[] = {
    {U_WMR_SETBKMODE, [](HDC dc, uint16_t v) { SetBkMode(dc, v); }},
    {U_WMR_SETMAPMODE, [](HDC dc, uint16_t v) { SetMapMode(dc, v); }},
    {U_WMR_SETROP2, [](HDC dc, uint16_t v) { SetROP2(dc, v); }},
    {U_WMR_SETPOLYFILLMODE, [](HDC dc, uint16_t v) { SetPolyFillMode(dc, v); }},
    {U_WMR_SETSTRETCHBLTMODE, [](HDC dc, uint16_t v) { SetStretchBltMode(dc, v); }},
    {U_WMR_SETTEXTCHAREXTRA, [](HDC dc, uint16_t v) { SetTextCharacterExtra(dc, (int16_t)v); }},
    {U_WMR_SETTEXTALIGN, [](HDC dc, uint16_t v) { SetTextAlign(dc, v); }},
};

// Point calls: one 16-bit point.
struct PointCall {
    int type;
    int (*get)(const char*, U_POINT16*);
    void (*call)(HDC dc, int x, int y);
};
const PointCall kPointCalls[] = {
    {U_WMR_MOVETO, U_WMRMOVETO_get, [](HDC dc, int x, int y) { MoveToEx(dc, x, y, nullptr); }},
    {U_WMR_LINETO, U_WMRLINETO_get, [](HDC dc, int x, int y) { LineTo(dc, x, y); }},
    {U_WMR_SETWINDOWORG, U_WMRSETWINDOWORG_get, [](HDC dc, int x, int y) { SetWindowOrgEx(dc, x, y, nullptr); }},
    {U_WMR_SETWINDOWEXT, U_WMRSETWINDOWEXT_get, [](HDC dc, int x, int y) { SetWindowExtEx(dc, x, y, nullptr); }},
    {U_WMR_SETVIEWPORTORG, U_WMRSETVIEWPORTORG_get,
     [](HDC dc, int x, int y) { SetViewportOrgEx(dc, x, y, nullptr); }},
    {U_WMR_SETVIEWPORTEXT, U_WMRSETVIEWPORTEXT_get,
     [](HDC dc, int x, int y) { SetViewportExtEx(dc, x, y, nullptr); }},
};

// Box calls: one 16-bit rectangle.
struct BoxCall {
    int type;
    int (*get)(const char*, U_RECT16*);
    void (*call)(HDC dc, int l, int t, int r, int b);
};
const BoxCall kBoxCalls[] = {
    {U_WMR_RECTANGLE, U_WMRRECTANGLE_get, [](HDC dc, int l, int t, int r, int b) { Rectangle(dc, l, t, r, b); }},
    {U_WMR_ELLIPSE, U_WMRELLIPSE_get, [](HDC dc, int l, int t, int r, int b) { Ellipse(dc, l, t, r, b); }},
    {U_WMR_INTERSECTCLIPRECT, U_WMRINTERSECTCLIPRECT_get,
     [](HDC dc, int l, int t, int r, int b) { IntersectClipRect(dc, l, t, r, b); }},
    {U_WMR_EXCLUDECLIPRECT, U_WMREXCLUDECLIPRECT_get,
     [](HDC dc, int l, int t, int r, int b) { ExcludeClipRect(dc, l, t, r, b); }},
};

std::vector<POINT> points16(const char* data, size_t n)
{
    std::vector<POINT> p(n);
    for (size_t i = 0; i < n; i++) {
        int16_t xy[2];
        std::memcpy(xy, data + 4 * i, 4);
        p[i] = {xy[0], xy[1]};
    }
    return p;
}

COLORREF color_of(const U_COLORREF& c)
{
    COLORREF v;
    std::memcpy(&v, &c, 4);
    return v;
}

// The header and colour table of the packed DIB at `dib` [bytes], when they
// and its rows lie inside [dib, limit) and it is a DIB the layer draws; 0
// otherwise.
size_t packed_dib_table(const char* dib, const char* limit)
{
    if (!dib || dib >= limit || (size_t)(limit - dib) < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    size_t table = dib_info_size(h, DIB_RGB_COLORS), rows = dib_bits_size(h), size = (size_t)(limit - dib);
    if (!table || !rows || table > size || rows > size - table)
        return 0;
    return table;
}

// A packed DIB at `dib` inside [dib, limit).
bool packed_dib(const char* dib, const char* limit, RecordDib* out)
{
    size_t table = packed_dib_table(dib, limit), size = (size_t)(limit - dib);
    return table && record_dib(dib, size, 0, (uint32_t)table, (uint32_t)table, (uint32_t)(size - table), out);
}

// {==== record checks
// What the player reads of each record type, in bytes from the record's
// start: the header and fixed fields, then what counts and lengths among
// them add. A record the player does not read is not listed.
struct WmfForm {
    int    type;      // U_WMR_...
    size_t fixed;     // [bytes] the header (6) and the fixed fields
    bool   creates;   // makes an object: its slot is taken even when the record is refused
};
const WmfForm kWmfForms[] = {
    {U_WMR_SETBKMODE, 8, false},         {U_WMR_SETMAPMODE, 8, false},
    {U_WMR_SETROP2, 8, false},           {U_WMR_SETPOLYFILLMODE, 8, false},
    {U_WMR_SETSTRETCHBLTMODE, 8, false}, {U_WMR_SETTEXTCHAREXTRA, 8, false},
    {U_WMR_SETTEXTALIGN, 8, false},      {U_WMR_MOVETO, 10, false},
    {U_WMR_LINETO, 10, false},           {U_WMR_SETWINDOWORG, 10, false},
    {U_WMR_SETWINDOWEXT, 10, false},     {U_WMR_SETVIEWPORTORG, 10, false},
    {U_WMR_SETVIEWPORTEXT, 10, false},   {U_WMR_RECTANGLE, 14, false},
    {U_WMR_ELLIPSE, 14, false},          {U_WMR_INTERSECTCLIPRECT, 14, false},
    {U_WMR_EXCLUDECLIPRECT, 14, false},  {U_WMR_ROUNDRECT, 18, false},
    {U_WMR_ARC, 22, false},              {U_WMR_PIE, 22, false},
    {U_WMR_CHORD, 22, false},            {U_WMR_POLYLINE, 8, false},      // + 4 per point
    {U_WMR_POLYGON, 8, false},           {U_WMR_POLYPOLYGON, 8, false},   // + 2 per polygon, 4 per point
    {U_WMR_PATBLT, 18, false},           {U_WMR_SETPIXEL, 14, false},
    {U_WMR_SETTEXTCOLOR, 10, false},     {U_WMR_SETBKCOLOR, 10, false},
    {U_WMR_SAVEDC, 6, false},            {U_WMR_RESTOREDC, 8, false},
    {U_WMR_TEXTOUT, 8, false},           // + the string, padded to words, then y, x
    {U_WMR_EXTTEXTOUT, 14, false},       // + the rectangle when clipped or opaque, + the string
    {U_WMR_STRETCHDIB, 28, false},       // + a packed DIB
    {U_WMR_SELECTOBJECT, 8, false},      {U_WMR_SELECTPALETTE, 8, false},
    {U_WMR_REALIZEPALETTE, 6, false},    {U_WMR_DELETEOBJECT, 8, false},
    {U_WMR_CREATEPENINDIRECT, 16, true}, {U_WMR_CREATEBRUSHINDIRECT, 14, true},
    {U_WMR_DIBCREATEPATTERNBRUSH, 10, true},   // + a packed DIB
    {U_WMR_CREATEFONTINDIRECT, 24, true},      // + the face name, cut at the record's end
    {U_WMR_CREATEPALETTE, 10, true},           // + 4 per entry
    // read no further than their type: they only take a slot
    {U_WMR_CREATEPATTERNBRUSH, 6, true}, {U_WMR_CREATEREGION, 6, true},
    {U_WMR_CREATEBITMAP, 6, true},       {U_WMR_CREATEBITMAPINDIRECT, 6, true},
};

const WmfForm* wmf_form(int type)
{
    for (const WmfForm& f : kWmfForms)
        if (f.type == type)
            return &f;
    return nullptr;
}

// Whether the `size` bytes at `r` hold everything a record of form `f`
// says it holds. Counts are read only once the fixed part is known to fit.
bool wmf_fits(const WmfForm& f, const char* r, size_t size)
{
    if (size < f.fixed)
        return false;
    auto padded = [](size_t n) { return (n + 1) & ~(size_t)1; };
    size_t need = f.fixed;
    switch (f.type) {
    case U_WMR_POLYLINE:
    case U_WMR_POLYGON: need += 4 * (size_t)u16(r + 6); break;
    case U_WMR_POLYPOLYGON: {
        size_t polys = u16(r + 6), points = 0;
        need += 2 * polys;
        if (need > size)
            return false;
        for (size_t i = 0; i < polys; i++)
            points += u16(r + 8 + 2 * i);
        need += 4 * points;
        break;
    }
    case U_WMR_TEXTOUT: {
        int16_t n = (int16_t)u16(r + 6);
        if (n < 0)
            return false;
        need += padded((size_t)n) + 4;
        break;
    }
    case U_WMR_EXTTEXTOUT: {
        int16_t n = (int16_t)u16(r + 10);
        if (n < 0)
            return false;
        // the spacing array after the string is optional: taken only when whole
        need += (u16(r + 12) & (ETO_OPAQUE | ETO_CLIPPED) ? 8 : 0) + padded((size_t)n);
        break;
    }
    case U_WMR_STRETCHDIB: return packed_dib_table(r + need, r + size) != 0;
    case U_WMR_DIBCREATEPATTERNBRUSH:
        // a pattern of the older bitmap form is not drawn
        return u16(r + 6) != BS_PATTERN && packed_dib_table(r + need, r + size) != 0;
    case U_WMR_CREATEPALETTE: need += 4 * (size_t)u16(r + 8); break;
    default: break;
    }
    return need <= size;
}
// }====

void WmfPlayer::play(const char* rec, const char* limit)
{
    int type = (uint8_t)rec[4];
    const WmfForm* form = wmf_form(type);
    if (!form)
        return;   // a record the layer does not draw
    if (!wmf_fits(*form, rec, (size_t)(limit - rec))) {
        if (form->creates)
            add(nullptr);
        return;
    }
    for (const ModeCall& m : kModeCalls)
        if (m.type == type)
            return m.call(dc, u16(rec + 6));
    for (const PointCall& p : kPointCalls)
        if (p.type == type) {
            U_POINT16 q;
            if (p.get(rec, &q))
                p.call(dc, q.x, q.y);
            return;
        }
    for (const BoxCall& b : kBoxCalls)
        if (b.type == type) {
            U_RECT16 r;
            if (b.get(rec, &r))
                b.call(dc, r.left, r.top, r.right, r.bottom);
            return;
        }
    switch (type) {
    case U_WMR_ROUNDRECT: {
        int16_t w, h;
        U_RECT16 r;
        if (U_WMRROUNDRECT_get(rec, &w, &h, &r))
            RoundRect(dc, r.left, r.top, r.right, r.bottom, w, h);
        return;
    }
    case U_WMR_ARC:
    case U_WMR_PIE:
    case U_WMR_CHORD: {
        U_POINT16 s, e;
        U_RECT16 r;
        auto get = type == U_WMR_ARC ? U_WMRARC_get : type == U_WMR_PIE ? U_WMRPIE_get : U_WMRCHORD_get;
        auto call = type == U_WMR_ARC ? Arc : type == U_WMR_PIE ? Pie : Chord;
        if (get(rec, &s, &e, &r))
            call(dc, r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
        return;
    }
    case U_WMR_POLYLINE:
    case U_WMR_POLYGON: {
        uint16_t n;
        const char* data;
        if (!(type == U_WMR_POLYLINE ? U_WMRPOLYLINE_get : U_WMRPOLYGON_get)(rec, &n, &data))
            return;
        std::vector<POINT> p = points16(data, n);
        (type == U_WMR_POLYLINE ? Polyline : Polygon)(dc, p.data(), (int)n);
        return;
    }
    case U_WMR_POLYPOLYGON: {
        uint16_t polys;
        const uint16_t* counts;
        const char* data;
        if (!U_WMRPOLYPOLYGON_get(rec, &polys, &counts, &data))
            return;
        std::vector<INT> c(polys);
        size_t total = 0;
        for (size_t i = 0; i < polys; i++) {
            uint16_t v;
            std::memcpy(&v, reinterpret_cast<const char*>(counts) + 2 * i, 2);
            c[i] = v;
            total += v;
        }
        std::vector<POINT> p = points16(data, total);
        PolyPolygon(dc, p.data(), c.data(), (int)polys);
        return;
    }
    case U_WMR_PATBLT: {
        U_POINT16 d, wh;
        uint32_t rop;
        if (U_WMRPATBLT_get(rec, &d, &wh, &rop))
            PatBlt(dc, d.x, d.y, wh.x, wh.y, rop);
        return;
    }
    case U_WMR_SETPIXEL: {
        U_COLORREF c;
        U_POINT16 p;
        if (U_WMRSETPIXEL_get(rec, &c, &p))
            SetPixelV(dc, p.x, p.y, color_of(c));
        return;
    }
    case U_WMR_SETTEXTCOLOR:
    case U_WMR_SETBKCOLOR: {
        U_COLORREF c;
        if ((type == U_WMR_SETTEXTCOLOR ? U_WMRSETTEXTCOLOR_get : U_WMRSETBKCOLOR_get)(rec, &c))
            (type == U_WMR_SETTEXTCOLOR ? SetTextColor : SetBkColor)(dc, color_of(c));
        return;
    }
    case U_WMR_SAVEDC: SaveDC(dc); return;
    case U_WMR_RESTOREDC: {
        int16_t level;
        if (U_WMRRESTOREDC_get(rec, &level) && level != 0)
            RestoreDC(dc, level);
        return;
    }
    case U_WMR_TEXTOUT:
    case U_WMR_EXTTEXTOUT: {
        U_POINT16 p;
        int16_t n = 0;
        uint16_t opts = 0;
        const char* s = nullptr;
        const int16_t* dx16 = nullptr;
        U_RECT16 r = {0, 0, 0, 0};
        bool ok = type == U_WMR_TEXTOUT ? U_WMRTEXTOUT_get(rec, &p, &n, &s)
                                        : U_WMREXTTEXTOUT_get(rec, &p, &n, &opts, &s, &dx16, &r);
        if (!ok || n < 0 || !s)
            return;
        std::vector<INT> dx;
        if (dx16 && (const char*)dx16 <= limit && (size_t)(limit - (const char*)dx16) >= 2 * (size_t)n) {
            dx.resize((size_t)n);
            for (int i = 0; i < n; i++) {
                int16_t v;
                std::memcpy(&v, reinterpret_cast<const char*>(dx16) + 2 * i, 2);
                dx[(size_t)i] = v;
            }
        }
        RECT clip = {r.left, r.top, r.right, r.bottom};
        opts &= ETO_OPAQUE | ETO_CLIPPED;
        ExtTextOutA(dc, p.x, p.y, opts, opts ? &clip : nullptr, s, (UINT)n, dx.empty() ? nullptr : dx.data());
        return;
    }
    case U_WMR_STRETCHDIB: {
        U_POINT16 d, cd, sp, cs;
        uint16_t usage;
        uint32_t rop;
        const char* at;
        RecordDib dib;
        if (U_WMRSTRETCHDIB_get(rec, &d, &cd, &sp, &cs, &usage, &rop, &at) && packed_dib(at, limit, &dib))
            StretchDIBits(dc, d.x, d.y, cd.x, cd.y, sp.x, sp.y, cs.x, cs.y, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS,
                          rop);
        return;
    }
    case U_WMR_SELECTOBJECT:
    case U_WMR_SELECTPALETTE: {
        uint16_t i;
        if (!(type == U_WMR_SELECTOBJECT ? U_WMRSELECTOBJECT_get : U_WMRSELECTPALETTE_get)(rec, &i))
            return;
        HGDIOBJ o = object(i);
        if (o && GetObjectType(o) == OBJ_PAL)
            SelectPalette(dc, static_cast<HPALETTE>(o), TRUE);
        else if (o)
            SelectObject(dc, o);
        return;
    }
    case U_WMR_REALIZEPALETTE: RealizePalette(dc); return;
    case U_WMR_DELETEOBJECT: {
        uint16_t i;
        if (U_WMRDELETEOBJECT_get(rec, &i) && i < used.size() && used[i]) {
            if (objects[i])
                DeleteObject(objects[i]);
            objects[i] = nullptr;
            used[i] = false;
        }
        return;
    }
    case U_WMR_CREATEPENINDIRECT: {
        U_PEN p;
        if (!U_WMRCREATEPENINDIRECT_get(rec, &p))
            return add(nullptr);
        return add(CreatePen(p.Style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK), (int16_t)p.Widthw[0],
                             color_of(p.Color)));
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        const char* b;
        if (!U_WMRCREATEBRUSHINDIRECT_get(rec, &b))
            return add(nullptr);
        U_WLOGBRUSH lb;
        std::memcpy(&lb, b, sizeof lb);
        LOGBRUSH l = {lb.Style, color_of(lb.Color), lb.Hatch};
        if (l.lbStyle != BS_SOLID && l.lbStyle != BS_NULL && l.lbStyle != BS_HATCHED)
            return add(nullptr);
        return add(CreateBrushIndirect(&l));
    }
    case U_WMR_DIBCREATEPATTERNBRUSH: {
        uint16_t style, usage;
        const char* bm16;
        const char* at;
        RecordDib dib;
        if (!U_WMRDIBCREATEPATTERNBRUSH_get(rec, &style, &usage, &bm16, &at) || !packed_dib(at, limit, &dib))
            return add(nullptr);
        // our writer's monochrome patterns: 1 bit, table black then white
        const BITMAPINFOHEADER& h = dib.bmi()->bmiHeader;
        const auto* t = reinterpret_cast<const uint8_t*>(dib.info.data()) + h.biSize;
        bool mono = h.biBitCount == 1 && dib.info.size() * 4 >= h.biSize + 8 && t[0] == 0 && t[1] == 0 &&
                    t[2] == 0 && t[4] == 255 && t[5] == 255 && t[6] == 255;
        return add(brush_of_pattern_dib(dib.bmi(), dib.bits.data(), mono));
    }
    case U_WMR_CREATEFONTINDIRECT: {
        const char* f;
        if (!U_WMRCREATEFONTINDIRECT_get(rec, &f))
            return add(nullptr);
        U_FONT uf;
        std::memcpy(&uf, f, 18);
        LOGFONTA lf = {};
        lf.lfHeight = uf.Height, lf.lfWidth = uf.Width, lf.lfEscapement = uf.Escapement;
        lf.lfOrientation = uf.Orientation, lf.lfWeight = uf.Weight, lf.lfItalic = uf.Italic;
        lf.lfUnderline = uf.Underline, lf.lfStrikeOut = uf.StrikeOut, lf.lfCharSet = uf.CharSet;
        lf.lfOutPrecision = uf.OutPrecision, lf.lfClipPrecision = uf.ClipPrecision, lf.lfQuality = uf.Quality;
        lf.lfPitchAndFamily = uf.PitchAndFamily;
        size_t room = std::min<size_t>((size_t)(limit - (f + 18)), LF_FACESIZE - 1);
        for (size_t i = 0; i < room && f[18 + i]; i++)
            lf.lfFaceName[i] = f[18 + i];
        return add(CreateFontIndirectA(&lf));
    }
    case U_WMR_CREATEPALETTE: {
        U_PALETTE up;
        const char* e;
        if (!U_WMRCREATEPALETTE_get(rec, &up, &e) || up.NumEntries == 0 || up.NumEntries > 256)
            return add(nullptr);
        std::vector<uint8_t> lp(4 + 4 * (size_t)up.NumEntries);
        LOGPALETTE* l = reinterpret_cast<LOGPALETTE*>(lp.data());
        l->palVersion = 0x300;
        l->palNumEntries = up.NumEntries;
        for (size_t i = 0; i < up.NumEntries; i++) {
            U_PLTNTRY q;
            std::memcpy(&q, e + 4 * i, 4);
            l->palPalEntry[i] = {q.Red, q.Green, q.Blue, 0};
        }
        return add(CreatePalette(l));
    }
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEREGION:
    case U_WMR_CREATEBITMAP:
    case U_WMR_CREATEBITMAPINDIRECT:
        return add(nullptr);   // takes its slot all the same
    default: return;
    }
}

// Plays a sound metafile's records from `start` (its header) to `end`.
void wmf_play(HDC dc, const uint8_t* b, size_t start, size_t end)
{
    WmfPlayer p;
    p.dc = dc;
    const char* base = reinterpret_cast<const char*>(b);
    for (size_t at = start + kHeaderSize; at + 6 <= end;) {
        uint32_t words = u32(b + at);
        if (words < 3 || words > (end - at) / 2)
            break;   // wmf_sound let no such record through; the bits are checked again all the same
        const char* rec = base + at;
        p.play(rec, rec + 2 * (size_t)words);
        if (u16(b + at + 4) == 0)
            break;
        at += 2 * (size_t)words;
    }
    for (HGDIOBJ o : p.objects)
        if (o)
            DeleteObject(o);
}

}  // namespace

}  // namespace plat

using namespace plat;

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* bits)
{
    size_t start, end;
    if (!bits || !wmf_sound(bits, size, &start, &end))
        return platform_fail(HMETAFILE(nullptr), ERROR_BAD_FORMAT);
    return static_cast<HMETAFILE>(metabits_new(Kind::MetaFile, std::vector<uint8_t>(bits + start, bits + end)));
}

HMETAFILE GetMetaFileA(LPCSTR file)
{
    std::vector<uint8_t> b;
    if (!read_file(file, kMaxMetafileBytes, &b))
        return platform_fail(HMETAFILE(nullptr), ERROR_FILE_NOT_FOUND);
    return SetMetaFileBitsEx((UINT)b.size(), b.data());
}

UINT GetMetaFileBitsEx(HMETAFILE mf, UINT size, LPVOID buf)
{
    return metabits_bits(mf, Kind::MetaFile, size, buf);
}

HMETAFILE CopyMetaFileA(HMETAFILE mf, LPCSTR file)
{
    return static_cast<HMETAFILE>(metabits_copy(mf, Kind::MetaFile, file));
}

BOOL DeleteMetaFile(HMETAFILE mf)
{
    return metabits_delete(mf, Kind::MetaFile);
}

BOOL PlayMetaFile(HDC dc, HMETAFILE mf)
{
    size_t n;
    const uint8_t* b = wmf_bytes(mf, &n);
    if (!b || !dc_get(dc))
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    int level = SaveDC(dc);
    wmf_play(dc, b, 0, n);
    RestoreDC(dc, level);
    return TRUE;
}

// The picture is recorded again as an enhanced metafile on `ref`: under the
// picture's mapping mode, and for the scalable modes with a suggested size
// (0.01 mm) a viewport of that size on the reference device.
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bits, HDC ref, const METAFILEPICT* pict)
{
    size_t start, end;
    if (!bits || !wmf_sound(bits, size, &start, &end))
        return platform_fail(HENHMETAFILE(nullptr), ERROR_BAD_FORMAT);
    RECT frame = {};
    bool sized = pict && (pict->mm == MM_ANISOTROPIC || pict->mm == MM_ISOTROPIC) && pict->xExt > 0 && pict->yExt > 0;
    if (sized)
        frame = {0, 0, pict->xExt - 1, pict->yExt - 1};
    HDC emf = CreateEnhMetaFileA(ref, nullptr, sized ? &frame : nullptr, nullptr);
    if (!emf)
        return nullptr;
    if (pict && pict->mm >= MM_TEXT && pict->mm <= MM_ANISOTROPIC) {
        SetMapMode(emf, (int)pict->mm);
        if (sized) {
            double px = (double)GetDeviceCaps(emf, HORZRES) / std::max(1, GetDeviceCaps(emf, HORZSIZE)) / 100;
            double py = (double)GetDeviceCaps(emf, VERTRES) / std::max(1, GetDeviceCaps(emf, VERTSIZE)) / 100;
            SetViewportExtEx(emf, std::max(1, (int)std::lround(pict->xExt * px)),
                             std::max(1, (int)std::lround(pict->yExt * py)), nullptr);
        }
    }
    wmf_play(emf, bits, start, end);
    return CloseEnhMetaFile(emf);
}
