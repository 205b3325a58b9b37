// emf_play.cpp - enhanced-metafile bits and playback: SetEnhMetaFileBits,
// GetEnhMetaFileA/Bits/Header/PaletteEntries, CopyEnhMetaFileA,
// DeleteEnhMetaFile, PlayEnhMetaFile.
//
// Bits are accepted only when the header is sound and the records tile the
// bytes exactly up to the end record (emf_walk); playing walks them again
// and checks each record it reads against the table below (its fixed
// fields, then every count, offset and length among them) before reading
// anything else of it, so a record is read only inside itself; libUEMF
// gives the layouts only. Object indexes are checked against the table the
// header sizes. The picture is placed by composing three axis maps: the
// metafile's own mapping (kept on a private shadow context, so SaveDC and
// the map modes behave as on any context), the frame-to-rectangle map and
// the target's mapping at the start; the target gets the composition as
// one MM_ANISOTROPIC mapping.
#include "record_p.h"
#include "platform/metafile.h"

extern "C" {
#include <uemf.h>
}

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace plat {

namespace {

// Upper limit for the object table. It also keeps an index with the high bit set, which names a
// stock object, beyond the end of the table.
constexpr uint32_t kMaxHandles = 0xFFFF;
// GetEnhMetaFileHeader copies raw metafile bytes over this struct, so padding or a wider field
// would shift what the caller reads.
static_assert(sizeof(ENHMETAHEADER) == 108, "the header's layout is the file's");

// Gives a view into the bytes the metafile object holds, without a copy, so the pointer must not
// be used after the metafile is deleted. On a handle of another kind the result is null and *n is
// left untouched.
const uint8_t* emf_bytes(HENHMETAFILE h, size_t* n)
{
    MetaBits* m = metabits_get(h, Kind::EnhMetaFile);
    if (!m)
        return nullptr;
    *n = m->bytes.size();
    return m->bytes.data();
}

// Calls `f` with each record (type, bytes, size) while it answers true.
// False when the bits are not a sound enhanced metafile: a header record
// first, every record at least 8 bytes, a multiple of 4 and inside the
// bits, and an end record last.
template <class F> bool emf_walk(const uint8_t* b, size_t n, F f)
{
    // 88 bytes is the shortest header form, so anything smaller can't hold the fields tested next.
    if (n < 88 || n > kMaxMetafileBytes)
        return false;
    // Zeroed first because the bits may be shorter than the full struct; the fields a short header
    // lacks then read as 0.
    U_EMRHEADER h = {};
    std::memcpy(&h, b, std::min(n, sizeof h));
    if (h.emr.iType != U_EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE || h.emr.nSize < 88)
        return false;
    size_t at = 0;
    // `at` stays at or below n, since a size is added after it was checked against n - at; the
    // subtraction therefore can't wrap. Fewer than 8 bytes left without an end record ends the
    // loop and yields false.
    while (at + 8 <= n) {
        U_EMR e;
        std::memcpy(&e, b + at, sizeof e);
        // The multiple-of-4 rule also keeps every record 4-byte aligned relative to the start of
        // the bits, which the casts in as() depend on. The minimum of 8 makes the walk advance
        // each time, so a size of 0 can't loop forever.
        if (e.nSize < 8 || e.nSize % 4 || e.nSize > n - at)
            return false;
        // A callback that stops the walk early gets true, so true alone doesn't prove that an end
        // record was reached. The header record is handed to the callback like the others.
        if (!f(e.iType, b + at, (size_t)e.nSize))
            return true;
        at += e.nSize;
        // The walk finishes at the first end record, after the callback has seen it.
        if (e.iType == U_EMR_EOF)
            return true;
    }
    return false;
}

// Runs the walk with a callback that doesn't stop it, so every record size up to the end record is
// checked. The other functions here read sizes from stored bits on the strength of this check.
bool emf_sound(const uint8_t* b, size_t n)
{
    bool eof = false;
    return emf_walk(b, n, [&](uint32_t type, const uint8_t*, size_t) {
               eof = type == U_EMR_EOF;
               return true;
           }) && eof;
}

// One axis of an affine map: device = a * logical + b.
struct Axis {
    double a = 1, b = 0;
};

// State for one playback. Mapping records change `shadow`, drawing and attribute records go to
// `dc`, and remap() carries the mapping from the first to the second. The metafile's own mapping
// can't be kept on `dc`, because that context holds the composed map, from which the single parts
// can't be read back.
struct Player {
    HDC     dc;                       // the target
    HDC     shadow;                   // the metafile's own mapping state
    Axis    outer_x, outer_y;         // reference pixels -> target logical
    Axis    t0_x, t0_y;               // target logical -> device at the start
    std::vector<HGDIOBJ> objects;     // owned; index = the metafile's slot

    // The target's mapping: the composition of the three maps.
    void remap()
    {
        // The shadow's map is read back as scale and offset: the image of logical 0 is the offset
        // b. This works the same for every map mode the metafile may have chosen.
        DC* s = dc_get(shadow);
        PointD o = dc_lp_to_dp_d(s, 0, 0);
        Axis mx = {dc_scale_x(s), o.x}, my = {dc_scale_y(s), o.y};
        // Applies m, then outer, then t0. With m = {1, 3}, outer = {2, 5} and t0 = {1, 10} the
        // result is a = 2, b = 1 * (2 * 3 + 5) + 10 = 21. Logical 4 goes 4 -> 7 -> 19 -> 29 step
        // by step, and 2 * 4 + 21 = 29 in one.
        auto compose = [](Axis t0, Axis outer, Axis m) {
            return Axis{t0.a * outer.a * m.a, t0.a * (outer.a * m.b + outer.b) + t0.b};
        };
        Axis cx = compose(t0_x, outer_x, mx), cy = compose(t0_y, outer_y, my);
        // whole scales are exact with unit window extents; others get 16 fraction bits
        auto ext = [](double a, int* we, int* ve) {
            double r = std::round(a);
            bool whole = std::fabs(a - r) < 1e-9 && r != 0 && std::fabs(r) < 1e6;
            *we = whole ? 1 : 65536;
            *ve = whole ? (int)r : (int)std::clamp(std::lround(a * 65536), -2000000000L, 2000000000L);
            // A tiny scale can round to 0, which is no valid extent; the smallest step with the
            // same sign stands in for it.
            if (*ve == 0)
                *ve = a < 0 ? -1 : 1;
        };
        int wex, vex, wey, vey;
        ext(cx.a, &wex, &vex);
        ext(cy.a, &wey, &vey);
        // The mode has to come first: GDI ignores extents set while a fixed-scale mode is
        // selected.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetWindowExtEx(dc, wex, wey, nullptr);
        SetViewportExtEx(dc, vex, vey, nullptr);
        // With the window origin at 0, the viewport origin is exactly the offset b, rounded to a
        // whole device unit. The clamp keeps a far-off origin within an int.
        SetViewportOrgEx(dc, (int)std::lround(std::clamp(cx.b, -1e9, 1e9)), (int)std::lround(std::clamp(cy.b, -1e9, 1e9)),
                         nullptr);
    }

    // Resolves an object index from a record. With the high bit set, the rest is a stock object
    // number; otherwise it is a slot. Empty slots and indexes past the table give null, and so
    // does slot 0, which store() refuses to fill.
    HGDIOBJ object(uint32_t ih) const
    {
        if (ih & 0x80000000u)
            return GetStockObject((int)(ih & 0x7FFFFFFFu));
        return ih < objects.size() ? objects[ih] : nullptr;
    }

    // Puts a new object into slot `ih`, replacing (and deleting) what was there.
    void store(uint32_t ih, HGDIOBJ o)
    {
        // store() takes ownership in every case, so an object with no usable slot is deleted here;
        // otherwise it would leak.
        if (ih == 0 || ih >= objects.size()) {
            if (o)
                DeleteObject(o);
            return;
        }
        if (objects[ih])
            DeleteObject(objects[ih]);
        // `o` may be null when the create call failed. The slot is then empty and a later select
        // of it does nothing, rather than picking up the previous object.
        objects[ih] = o;
    }

    void play(uint32_t type, const char* rec, size_t size);
};

// Reads a record in place, with no check of its own. emf_fits() must have accepted the record
// first, and the record must be 4-byte aligned.
template <class T> const T& as(const char* rec) { return *reinterpret_cast<const T*>(rec); }

// Mode records: one 32-bit argument after the record header.
struct ModeCall {
    uint32_t type;
    void (*call)(HDC dc, uint32_t v);
};
// play() looks here before its switch. A type added to this table also needs a row in kEmfForms,
// or play() returns before reaching it.
const ModeCall kModeCalls[] = {
    {U_EMR_SETBKMODE, [](HDC dc, uint32_t v) { SetBkMode(dc, (int)v); }},
    {U_EMR_SETPOLYFILLMODE, [](HDC dc, uint32_t v) { SetPolyFillMode(dc, (int)v); }},
    {U_EMR_SETROP2, [](HDC dc, uint32_t v) { SetROP2(dc, (int)v); }},
    {U_EMR_SETSTRETCHBLTMODE, [](HDC dc, uint32_t v) { SetStretchBltMode(dc, (int)v); }},
    {U_EMR_SETTEXTALIGN, [](HDC dc, uint32_t v) { SetTextAlign(dc, v); }},
    {U_EMR_SETARCDIRECTION, [](HDC dc, uint32_t v) { SetArcDirection(dc, (int)v); }},
    {U_EMR_SETTEXTCOLOR, [](HDC dc, uint32_t v) { SetTextColor(dc, v); }},
    {U_EMR_SETBKCOLOR, [](HDC dc, uint32_t v) { SetBkColor(dc, v); }},
};

// {==== record checks
// The record types the player executes (the mode calls above and the cases
// below), each with the bytes of its header and fixed fields; what counts
// and offsets among them add is checked by emf_fits.
struct EmfForm {
    uint32_t type;    // U_EMR_...
    size_t   fixed;   // [bytes]
};
// This table decides what gets played: a type without a row is skipped even if play() has a case
// for it. Where a type has counts or offsets, its row covers just the part before them, and
// emf_fits() needs a case for the rest.
const EmfForm kEmfForms[] = {
    {U_EMR_SETBKMODE, sizeof(U_EMRSETBKMODE)},
    {U_EMR_SETPOLYFILLMODE, sizeof(U_EMRSETPOLYFILLMODE)},
    {U_EMR_SETROP2, sizeof(U_EMRSETROP2)},
    {U_EMR_SETSTRETCHBLTMODE, sizeof(U_EMRSETSTRETCHBLTMODE)},
    {U_EMR_SETTEXTALIGN, sizeof(U_EMRSETTEXTALIGN)},
    {U_EMR_SETARCDIRECTION, sizeof(U_EMRSETARCDIRECTION)},
    {U_EMR_SETTEXTCOLOR, sizeof(U_EMRSETTEXTCOLOR)},
    {U_EMR_SETBKCOLOR, sizeof(U_EMRSETBKCOLOR)},
    {U_EMR_MOVETOEX, sizeof(U_EMRMOVETOEX)},
    {U_EMR_LINETO, sizeof(U_EMRLINETO)},
    {U_EMR_POLYLINE, offsetof(U_EMRPOLYLINE, aptl)},              // + 8 per point
    {U_EMR_POLYGON, offsetof(U_EMRPOLYGON, aptl)},
    {U_EMR_POLYLINETO, offsetof(U_EMRPOLYLINETO, aptl)},
    {U_EMR_POLYPOLYLINE, offsetof(U_EMRPOLYPOLYLINE, aPolyCounts)},   // + 4 per list, 8 per point
    {U_EMR_POLYPOLYGON, offsetof(U_EMRPOLYPOLYGON, aPolyCounts)},
    {U_EMR_RECTANGLE, sizeof(U_EMRRECTANGLE)},
    {U_EMR_ELLIPSE, sizeof(U_EMRELLIPSE)},
    {U_EMR_ROUNDRECT, sizeof(U_EMRROUNDRECT)},
    {U_EMR_ARC, sizeof(U_EMRARC)},
    {U_EMR_PIE, sizeof(U_EMRPIE)},
    {U_EMR_CHORD, sizeof(U_EMRCHORD)},
    {U_EMR_SETPIXELV, sizeof(U_EMRSETPIXELV)},
    {U_EMR_BITBLT, sizeof(U_EMRBITBLT)},                         // + a DIB by offsets
    {U_EMR_STRETCHDIBITS, sizeof(U_EMRSTRETCHDIBITS)},
    {U_EMR_EXTTEXTOUTA, sizeof(U_EMREXTTEXTOUTA)},               // + rectangle, dx offset, string, dx
    {U_EMR_EXTTEXTOUTW, sizeof(U_EMREXTTEXTOUTW)},
    {U_EMR_SAVEDC, sizeof(U_EMRSAVEDC)},
    {U_EMR_RESTOREDC, sizeof(U_EMRRESTOREDC)},
    {U_EMR_SETMAPMODE, sizeof(U_EMRSETMAPMODE)},
    {U_EMR_SETWINDOWORGEX, sizeof(U_EMRSETWINDOWORGEX)},
    {U_EMR_SETVIEWPORTORGEX, sizeof(U_EMRSETVIEWPORTORGEX)},
    {U_EMR_SETWINDOWEXTEX, sizeof(U_EMRSETWINDOWEXTEX)},
    {U_EMR_SETVIEWPORTEXTEX, sizeof(U_EMRSETVIEWPORTEXTEX)},
    {U_EMR_SETBRUSHORGEX, sizeof(U_EMRSETBRUSHORGEX)},
    {U_EMR_INTERSECTCLIPRECT, sizeof(U_EMRINTERSECTCLIPRECT)},
    {U_EMR_EXCLUDECLIPRECT, sizeof(U_EMREXCLUDECLIPRECT)},
    {U_EMR_EXTSELECTCLIPRGN, offsetof(U_EMREXTSELECTCLIPRGN, RgnData)},   // + the region's bytes
    {U_EMR_REALIZEPALETTE, sizeof(U_EMRREALIZEPALETTE)},
    {U_EMR_SELECTOBJECT, sizeof(U_EMRSELECTOBJECT)},
    {U_EMR_SELECTPALETTE, sizeof(U_EMRSELECTPALETTE)},
    {U_EMR_DELETEOBJECT, sizeof(U_EMRDELETEOBJECT)},
    {U_EMR_CREATEPEN, sizeof(U_EMRCREATEPEN)},
    {U_EMR_EXTCREATEPEN, offsetof(U_EMREXTCREATEPEN, elp.elpStyleEntry)},   // + 4 per dash, a DIB
    {U_EMR_CREATEBRUSHINDIRECT, sizeof(U_EMRCREATEBRUSHINDIRECT)},
    {U_EMR_CREATEDIBPATTERNBRUSHPT, sizeof(U_EMRCREATEDIBPATTERNBRUSHPT)},   // + a DIB by offsets
    {U_EMR_CREATEMONOBRUSH, sizeof(U_EMRCREATEMONOBRUSH)},
    // the older form ends after the logical font
    {U_EMR_EXTCREATEFONTINDIRECTW, offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(U_LOGFONT)},
    {U_EMR_CREATEPALETTE, offsetof(U_EMRCREATEPALETTE, lgpl.palPalEntry)},   // + 4 per entry
};

const EmfForm* emf_form(uint32_t type)
{
    for (const EmfForm& f : kEmfForms)
        if (f.type == type)
            return &f;
    return nullptr;
}

// Whether [off, off + n) lies inside a record of `size` bytes.
bool inside(size_t size, uint64_t off, uint64_t n) { return off <= size && n <= size - off; }

// Whether the `size` bytes at `rec` hold everything a record of form `f`
// says it holds. DIBs are checked by offsets and sizes here, their headers
// where they are read (record_dib).
bool emf_fits(const EmfForm& f, const char* rec, size_t size)
{
    // Must come before the switch, whose cases read counts and offsets out of the fixed part.
    if (size < f.fixed)
        return false;
    switch (f.type) {
    // The three types share one layout, so one struct reads them all. Three points need 24 bytes
    // after the fixed part. The limit on the count also keeps it positive when play() casts it to
    // int.
    case U_EMR_POLYLINE:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINETO: {
        const auto& r = as<U_EMRPOLYLINE>(rec);
        return r.cptl <= 0x10000000u && inside(size, f.fixed, 8 * (uint64_t)r.cptl);
    }
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON: {
        const auto& r = as<U_EMRPOLYPOLYLINE>(rec);
        if (r.nPolys > 0x1000000u || r.cptl > 0x10000000u ||
            !inside(size, f.fixed, 4 * (uint64_t)r.nPolys + 8 * (uint64_t)r.cptl))
            return false;
        // the counts must add up to the points the record holds
        uint64_t total = 0;
        for (uint32_t i = 0; i < r.nPolys; i++)
            total += r.aPolyCounts[i];
        return total == r.cptl;
    }
    case U_EMR_BITBLT: {
        const auto& r = as<U_EMRBITBLT>(rec);
        // A size of 0 means the record has no source bitmap; play() then fills with PatBlt and
        // doesn't read the offsets, so they aren't checked.
        return r.cbBmiSrc == 0 || (inside(size, r.offBmiSrc, r.cbBmiSrc) && inside(size, r.offBitsSrc, r.cbBitsSrc));
    }
    case U_EMR_STRETCHDIBITS: {
        const auto& r = as<U_EMRSTRETCHDIBITS>(rec);
        return inside(size, r.offBmiSrc, r.cbBmiSrc) && inside(size, r.offBitsSrc, r.cbBitsSrc);
    }
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT: {
        const auto& r = as<U_EMRCREATEDIBPATTERNBRUSHPT>(rec);
        return inside(size, r.offBmi, r.cbBmi) && inside(size, r.offBits, r.cbBits);
    }
    case U_EMR_EXTCREATEPEN: {
        const auto& r = as<U_EMREXTCREATEPEN>(rec);
        // The dashes follow the fixed part directly, 4 bytes each. The offsets of a brush bitmap
        // count only when the matching size isn't 0.
        return r.elp.elpNumEntries <= 16 && inside(size, f.fixed, 4 * (uint64_t)r.elp.elpNumEntries) &&
               (r.cbBmi == 0 || inside(size, r.offBmi, r.cbBmi)) && (r.cbBits == 0 || inside(size, r.offBits, r.cbBits));
    }
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW: {
        // The A and W records have the same layout up to the string, so the W struct serves both
        // and only the character size differs.
        const U_EMRTEXT& t = as<U_EMREXTTEXTOUTW>(rec).emrtext;
        uint64_t unit = f.type == U_EMR_EXTTEXTOUTW ? 2 : 1;
        // the rectangle unless ETO_NO_RECT, then the offset of the spacing array
        size_t tail = (t.fOptions & U_ETO_NO_RECT ? 0 : sizeof(U_RECTL)) + 4;
        if (t.nChars > 0x100000u || !inside(size, f.fixed, tail) || !inside(size, t.offString, unit * t.nChars))
            return false;
        uint32_t off_dx;
        std::memcpy(&off_dx, rec + f.fixed + tail - 4, 4);
        // Offset 0 means that no spacing array is given; otherwise one 32-bit advance per
        // character must lie inside the record.
        return off_dx == 0 || inside(size, off_dx, 4 * (uint64_t)t.nChars);
    }
    case U_EMR_EXTSELECTCLIPRGN: return inside(size, f.fixed, as<U_EMREXTSELECTCLIPRGN>(rec).cbRgnData);
    case U_EMR_CREATEPALETTE: {
        // This count sizes both the copy in play() and the entries CreatePalette reads, so it has
        // to be covered by the record's bytes before either happens.
        uint16_t count;
        std::memcpy(&count, rec + offsetof(U_EMRCREATEPALETTE, lgpl.palNumEntries), 2);
        return count >= 1 && count <= 256 && inside(size, f.fixed, 4 * (uint64_t)count);
    }
    default: return true;
    }
}
// }====

void Player::play(uint32_t type, const char* rec, size_t size)
{
    // records the layer does not draw are skipped unread, as are those
    // that do not hold what they say
    const EmfForm* form = emf_form(type);
    // Everything below relies on this test: the cases cast the record and follow its offsets
    // without testing them again. A record that fails is dropped and playback goes on with the
    // next.
    if (!form || !emf_fits(*form, rec, size))
        return;
    for (const ModeCall& m : kModeCalls)
        if (m.type == type) {
            uint32_t v;
            std::memcpy(&v, rec + 8, 4);
            return m.call(dc, v);
        }
    // The library's point and the platform's POINT are both two 32-bit integers, so the arrays can
    // be passed on without a copy.
    auto pts = [](const U_POINTL* p) { return reinterpret_cast<const POINT*>(p); };
    switch (type) {
    case U_EMR_MOVETOEX: MoveToEx(dc, as<U_EMRMOVETOEX>(rec).ptl.x, as<U_EMRMOVETOEX>(rec).ptl.y, nullptr); return;
    case U_EMR_LINETO:   LineTo(dc, as<U_EMRLINETO>(rec).ptl.x, as<U_EMRLINETO>(rec).ptl.y); return;
    case U_EMR_POLYLINE:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINETO: {
        const auto& r = as<U_EMRPOLYLINE>(rec);
        if (type == U_EMR_POLYLINE)
            Polyline(dc, pts(r.aptl), (int)r.cptl);
        else if (type == U_EMR_POLYGON)
            Polygon(dc, pts(r.aptl), (int)r.cptl);
        else
            PolylineTo(dc, pts(r.aptl), r.cptl);
        return;
    }
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON: {
        const auto& r = as<U_EMRPOLYPOLYLINE>(rec);
        // The points start right after the last count: with 2 lists, 8 bytes after the start of
        // the counts.
        const auto* p = reinterpret_cast<const POINT*>(r.aPolyCounts + r.nPolys);
        if (type == U_EMR_POLYPOLYGON)
            PolyPolygon(dc, p, reinterpret_cast<const INT*>(r.aPolyCounts), (int)r.nPolys);
        else
            PolyPolyline(dc, p, r.aPolyCounts, r.nPolys);
        return;
    }
    case U_EMR_RECTANGLE:
    case U_EMR_ELLIPSE: {
        const U_RECTL& b = as<U_EMRRECTANGLE>(rec).rclBox;
        (type == U_EMR_RECTANGLE ? Rectangle : Ellipse)(dc, b.left, b.top, b.right, b.bottom);
        return;
    }
    case U_EMR_ROUNDRECT: {
        const auto& r = as<U_EMRROUNDRECT>(rec);
        RoundRect(dc, r.rclBox.left, r.rclBox.top, r.rclBox.right, r.rclBox.bottom, r.szlCorner.cx, r.szlCorner.cy);
        return;
    }
    case U_EMR_ARC:
    case U_EMR_PIE:
    case U_EMR_CHORD: {
        const auto& r = as<U_EMRARC>(rec);
        auto f = type == U_EMR_ARC ? Arc : type == U_EMR_PIE ? Pie : Chord;
        f(dc, r.rclBox.left, r.rclBox.top, r.rclBox.right, r.rclBox.bottom, r.ptlStart.x, r.ptlStart.y, r.ptlEnd.x,
          r.ptlEnd.y);
        return;
    }
    case U_EMR_SETPIXELV: {
        const auto& r = as<U_EMRSETPIXELV>(rec);
        COLORREF c;
        std::memcpy(&c, &r.crColor, 4);
        SetPixelV(dc, r.ptlPixel.x, r.ptlPixel.y, c);
        return;
    }
    case U_EMR_BITBLT: {
        const auto& r = as<U_EMRBITBLT>(rec);
        RecordDib dib;
        if (r.cbBmiSrc == 0)
            PatBlt(dc, r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y, r.dwRop);
        else if (record_dib(rec, size, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, &dib))
            StretchDIBits(dc, r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cDest.x, r.cDest.y,
                          dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, r.dwRop);
        return;
    }
    case U_EMR_STRETCHDIBITS: {
        const auto& r = as<U_EMRSTRETCHDIBITS>(rec);
        RecordDib dib;
        // emf_fits() has only placed the two byte ranges inside the record; record_dib() looks at
        // the bitmap header itself, and if it refuses, nothing is drawn.
        if (record_dib(rec, size, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, &dib))
            StretchDIBits(dc, r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y,
                          dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, r.dwRop);
        return;
    }
    case U_EMR_EXTTEXTOUTW:
    case U_EMR_EXTTEXTOUTA: {
        const auto& r = as<U_EMREXTTEXTOUTW>(rec);
        const U_EMRTEXT& t = r.emrtext;
        size_t unit = type == U_EMR_EXTTEXTOUTW ? 2 : 1;
        std::vector<char> s;
        if (unit == 2) {
            std::vector<uint16_t> w(t.nChars);
            // Copied out first because the string offset comes from the record and needn't be
            // even. ExtTextOutA below gets nChars as the length, so the code counts on one
            // converted byte per UTF-16 unit.
            std::memcpy(w.data(), rec + t.offString, t.nChars * 2);
            s = utf16_to_latin1(w.data(), w.size());
        } else {
            s.assign(rec + t.offString, rec + t.offString + t.nChars);
        }
        // the dx offset follows the clip rectangle unless ETO_NO_RECT
        const char* after = reinterpret_cast<const char*>(&t) + sizeof(U_EMRTEXT);
        U_RECTL rc = {0, 0, 0, 0};
        if (!(t.fOptions & U_ETO_NO_RECT)) {
            std::memcpy(&rc, after, sizeof rc);
            after += sizeof rc;
        }
        uint32_t off_dx;
        std::memcpy(&off_dx, after, 4);
        std::vector<INT> dx;
        if (off_dx) {
            dx.resize(t.nChars);
            // Also copied because its offset may be unaligned. When the offset is 0 the vector
            // stays empty, and null is passed so that the font's own advances apply.
            std::memcpy(dx.data(), rec + off_dx, 4 * (size_t)t.nChars);
        }
        RECT clip = {rc.left, rc.top, rc.right, rc.bottom};
        // Only these two flags are passed on, and they are also the ones that give the rectangle a
        // meaning, so without them no rectangle is passed.
        UINT opts = t.fOptions & (ETO_OPAQUE | ETO_CLIPPED);
        ExtTextOutA(dc, t.ptlReference.x, t.ptlReference.y, opts, opts ? &clip : nullptr, s.data(), t.nChars,
                    dx.empty() ? nullptr : dx.data());
        return;
    }
    case U_EMR_SAVEDC:
        // Both contexts are saved together so that their levels stay in step and one relative
        // restore fits both.
        SaveDC(dc);
        SaveDC(shadow);
        return;
    case U_EMR_RESTOREDC: {
        int rel = as<U_EMRRESTOREDC>(rec).iRelative;
        // The shadow goes first as a guard. Its stack holds just the metafile's own saves, so it
        // refuses a restore that goes deeper than those, and the target then keeps the state
        // PlayEnhMetaFile saved before the first record. Positive values name absolute levels,
        // which differ between the two contexts, and are not carried out.
        if (rel < 0 && RestoreDC(shadow, rel))
            RestoreDC(dc, rel);
        remap();
        return;
    }
    case U_EMR_SETMAPMODE:
        // Mapping records go to the shadow, which applies the usual rules, such as ignoring
        // extents in fixed-scale modes; remap() then brings the target into line. Setting them on
        // `dc` would lose the placement in the rectangle.
        SetMapMode(shadow, (int)as<U_EMRSETMAPMODE>(rec).iMode);
        return remap();
    case U_EMR_SETWINDOWORGEX:
        SetWindowOrgEx(shadow, as<U_EMRSETWINDOWORGEX>(rec).ptlOrigin.x, as<U_EMRSETWINDOWORGEX>(rec).ptlOrigin.y,
                       nullptr);
        return remap();
    case U_EMR_SETVIEWPORTORGEX:
        SetViewportOrgEx(shadow, as<U_EMRSETVIEWPORTORGEX>(rec).ptlOrigin.x,
                         as<U_EMRSETVIEWPORTORGEX>(rec).ptlOrigin.y, nullptr);
        return remap();
    case U_EMR_SETWINDOWEXTEX:
        SetWindowExtEx(shadow, as<U_EMRSETWINDOWEXTEX>(rec).szlExtent.cx, as<U_EMRSETWINDOWEXTEX>(rec).szlExtent.cy,
                       nullptr);
        return remap();
    case U_EMR_SETVIEWPORTEXTEX:
        SetViewportExtEx(shadow, as<U_EMRSETVIEWPORTEXTEX>(rec).szlExtent.cx,
                         as<U_EMRSETVIEWPORTEXTEX>(rec).szlExtent.cy, nullptr);
        return remap();
    case U_EMR_SETBRUSHORGEX:
        SetBrushOrgEx(dc, as<U_EMRSETBRUSHORGEX>(rec).ptlOrigin.x, as<U_EMRSETBRUSHORGEX>(rec).ptlOrigin.y, nullptr);
        return;
    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_EXCLUDECLIPRECT: {
        const U_RECTL& c = as<U_EMRINTERSECTCLIPRECT>(rec).rclClip;
        (type == U_EMR_INTERSECTCLIPRECT ? IntersectClipRect : ExcludeClipRect)(dc, c.left, c.top, c.right, c.bottom);
        return;
    }
    case U_EMR_EXTSELECTCLIPRGN: {
        const auto& r = as<U_EMREXTSELECTCLIPRGN>(rec);
        // No region data together with RGN_COPY is the record's way of removing the clip region.
        if (r.cbRgnData == 0 && r.iMode == RGN_COPY)
            SelectClipRgn(dc, nullptr);
        return;
    }
    case U_EMR_REALIZEPALETTE: RealizePalette(dc); return;
    case U_EMR_SELECTOBJECT:
        if (HGDIOBJ o = object(as<U_EMRSELECTOBJECT>(rec).ihObject))
            SelectObject(dc, o);
        return;
    case U_EMR_SELECTPALETTE:
        // The slot number comes from the record and could name a pen or a brush, so the type is
        // checked before the cast to a palette.
        if (HGDIOBJ o = object(as<U_EMRSELECTPALETTE>(rec).ihPal); o && GetObjectType(o) == OBJ_PAL)
            SelectPalette(dc, static_cast<HPALETTE>(o), TRUE);
        return;
    case U_EMR_DELETEOBJECT: {
        uint32_t ih = as<U_EMRDELETEOBJECT>(rec).ihObject;
        // Stock object indexes have the high bit set and so fall outside the table, which leaves
        // them alone. The slot is cleared so that the cleanup after playback doesn't delete the
        // same handle twice.
        if (ih && ih < objects.size() && objects[ih]) {
            DeleteObject(objects[ih]);
            objects[ih] = nullptr;
        }
        return;
    }
    case U_EMR_CREATEPEN: {
        const auto& r = as<U_EMRCREATEPEN>(rec);
        COLORREF c;
        // The library's colour is a struct of four bytes, hence the copy instead of an assignment.
        // The pen width is taken from x; y has no meaning for a pen.
        std::memcpy(&c, &r.lopn.lopnColor, 4);
        return store(r.ihPen, CreatePen((int)r.lopn.lopnStyle, r.lopn.lopnWidth.x, c));
    }
    case U_EMR_EXTCREATEPEN: {
        const auto& r = as<U_EMREXTCREATEPEN>(rec);
        const U_EXTLOGPEN& e = r.elp;
        LOGBRUSH lb = {e.elpBrushStyle, 0, e.elpHatch};
        std::memcpy(&lb.lbColor, &e.elpColor, 4);
        // At most 16 entries, as checked by emf_fits(). With none, a null pointer goes along with
        // the count of 0, as ExtCreatePen requires.
        std::vector<DWORD> dashes(e.elpStyleEntry, e.elpStyleEntry + e.elpNumEntries);
        return store(r.ihPen, ExtCreatePen(e.elpPenStyle, e.elpWidth, &lb, (DWORD)dashes.size(),
                                           dashes.empty() ? nullptr : dashes.data()));
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        const auto& r = as<U_EMRCREATEBRUSHINDIRECT>(rec);
        LOGBRUSH lb = {r.lb.lbStyle, 0, (ULONG_PTR)r.lb.lbHatch};
        std::memcpy(&lb.lbColor, &r.lb.lbColor, 4);
        // For these styles lbHatch is a handle or a pointer, and a number read from a metafile is
        // neither, so it must not reach CreateBrushIndirect.
        if (lb.lbStyle == BS_PATTERN || lb.lbStyle == BS_DIBPATTERN || lb.lbStyle == BS_DIBPATTERNPT)
            return;   // these come as their own records
        return store(r.ihBrush, CreateBrushIndirect(&lb));
    }
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT: {
        const auto& r = as<U_EMRCREATEDIBPATTERNBRUSHPT>(rec);
        RecordDib dib;
        if (!record_dib(rec, size, r.offBmi, r.cbBmi, r.offBits, r.cbBits, &dib))
            return;
        store(r.ihBrush, brush_of_pattern_dib(dib.bmi(), dib.bits.data(), type == U_EMR_CREATEMONOBRUSH));
        return;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        const auto& r = as<U_EMREXTCREATEFONTINDIRECTW>(rec);
        // Zeroed so that the face name stays terminated: at most LF_FACESIZE - 1 characters are
        // converted, which leaves the last byte 0. The fields before the name are laid out alike
        // in the wide and narrow structs and are copied as one block.
        LOGFONTA lf = {};
        std::memcpy(&lf, &r.elfw.elfLogFont, offsetof(LOGFONTA, lfFaceName));
        std::vector<char> face = utf16_to_latin1(r.elfw.elfLogFont.lfFaceName, LF_FACESIZE - 1);
        std::memcpy(lf.lfFaceName, face.data(), face.size());
        return store(r.ihFont, CreateFontIndirectA(&lf));
    }
    case U_EMR_CREATEPALETTE: {
        // Words 0 and 1 are the type and size, word 2 is the slot, and word 3 holds the palette
        // version in its low half and the entry count in its high half. With w[3] = 0x00020300 the
        // count is 2, and 4 + 4 * 2 = 12 bytes are copied from offset 12, where the LOGPALETTE
        // begins.
        uint32_t w[4];
        std::memcpy(w, rec, 16);
        uint32_t count = w[3] >> 16;
        std::vector<uint8_t> lp(4 + 4 * (size_t)count);
        std::memcpy(lp.data(), rec + 12, lp.size());
        return store(w[2], CreatePalette(reinterpret_cast<const LOGPALETTE*>(lp.data())));
    }
    default: return;   // records the layer does not draw are skipped
    }
}

}  // namespace

}  // namespace plat

using namespace plat;

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bits)
{
    // This is where bits are checked before a metafile is made from them. The later calls take the
    // header size and record chain as sound without testing them again, so other ways of creating
    // an EnhMetaFile object must do the same check.
    if (!bits || !emf_sound(bits, size))
        return platform_fail(HENHMETAFILE(nullptr), ERROR_BAD_FORMAT);
    return static_cast<HENHMETAFILE>(metabits_new(Kind::EnhMetaFile, std::vector<uint8_t>(bits, bits + size)));
}

HENHMETAFILE GetEnhMetaFileA(LPCSTR file)
{
    std::vector<uint8_t> b;
    // A file that can't be read and a file with bad contents report different errors: this one
    // here, ERROR_BAD_FORMAT from SetEnhMetaFileBits.
    if (!read_file(file, kMaxMetafileBytes, &b))
        return platform_fail(HENHMETAFILE(nullptr), ERROR_FILE_NOT_FOUND);
    return SetEnhMetaFileBits((UINT)b.size(), b.data());
}

UINT GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, LPBYTE buf)
{
    return metabits_bits(emf, Kind::EnhMetaFile, size, buf);
}

UINT GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* out)
{
    size_t n;
    const uint8_t* b = emf_bytes(emf, &n);
    if (!b)
        return platform_fail(0u, ERROR_INVALID_HANDLE);
    // The header record may be the shorter, older form, so its own size limits the copy; without
    // that, bytes of the next record would appear as header fields.
    UINT have = (UINT)std::min<size_t>(sizeof(ENHMETAHEADER), std::min<size_t>(n, as<U_EMR>((const char*)b).nSize));
    if (!out)
        return have;
    UINT copy = std::min(size, have);
    // Clears the caller's buffer first, within the size given. With an 88-byte header and a
    // 108-byte buffer, the last 20 bytes read as 0 and the result is 88.
    std::memset(out, 0, std::min<size_t>(size, sizeof *out));
    std::memcpy(out, b, copy);
    return copy;
}

UINT GetEnhMetaFilePaletteEntries(HENHMETAFILE emf, UINT count, PALETTEENTRY* out)
{
    size_t n;
    const uint8_t* b = emf_bytes(emf, &n);
    if (!b)
        return platform_fail((UINT)GDI_ERROR, ERROR_INVALID_HANDLE);
    UINT got = 0;
    // The palette is kept in the end record, so the walk passes over everything before it. If that
    // record is too short for its fields, or its entries don't fit, the result stays 0.
    emf_walk(b, n, [&](uint32_t type, const uint8_t* rec, size_t size) {
        if (type != U_EMR_EOF || size < sizeof(U_EMREOF))
            return true;
        U_EMREOF e;
        std::memcpy(&e, rec, sizeof e);
        // The offset is tested before it is subtracted from size, so the subtraction can't wrap.
        if (e.cbPalEntries > 256 || e.offPalEntries > size || 4 * (size_t)e.cbPalEntries > size - e.offPalEntries)
            return false;
        // Without a buffer the full number of entries is returned, so the caller can size one.
        // With 16 entries stored and room for 4, 16 bytes are copied and 4 is returned.
        got = e.cbPalEntries;
        if (out)
            std::memcpy(out, rec + e.offPalEntries, 4 * (size_t)std::min(got, count));
        if (out)
            got = std::min(got, count);
        return false;
    });
    return got;
}

HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE emf, LPCSTR file)
{
    return static_cast<HENHMETAFILE>(metabits_copy(emf, Kind::EnhMetaFile, file));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE emf)
{
    return metabits_delete(emf, Kind::EnhMetaFile);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE emf, const RECT* rect)
{
    size_t n = 0;
    const uint8_t* b = emf_bytes(emf, &n);
    DC* d = dc_get(dc);
    if (!b || !d || !rect)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    U_EMRHEADER h = {};
    std::memcpy(&h, b, std::min<size_t>(as<U_EMR>((const char*)b).nSize, sizeof h));   // older headers are shorter
    // frame -> whole reference pixels, inclusive like the bounds
    double fx = h.szlMillimeters.cx > 0 ? h.szlDevice.cx / (h.szlMillimeters.cx * 100.0) : 0;
    double fy = h.szlMillimeters.cy > 0 ? h.szlDevice.cy / (h.szlMillimeters.cy * 100.0) : 0;
    double px0 = std::round(h.rclFrame.left * fx), py0 = std::round(h.rclFrame.top * fy);
    double pw = std::round(h.rclFrame.right * fx) - px0 + 1, ph = std::round(h.rclFrame.bottom * fy) - py0 + 1;
    if (!(pw > 0) || !(ph > 0))
        return TRUE;   // an empty picture
    Player p;
    p.dc = dc;
    p.shadow = CreateCompatibleDC(nullptr);
    if (!p.shadow)
        return FALSE;
    // Puts pixel px0 on the left edge and px0 + pw on the right. For a rectangle from 10 to 212,
    // px0 = 0 and pw = 101, the scale is 2 and the offset 10; pixel 101 lands on 212. A rectangle
    // with swapped edges gives a negative scale and mirrors the picture.
    p.outer_x = {(rect->right - rect->left) / pw, rect->left - px0 * (rect->right - rect->left) / pw};
    p.outer_y = {(rect->bottom - rect->top) / ph, rect->top - py0 * (rect->bottom - rect->top) / ph};
    // The target's mapping has to be taken before the first remap(), which overwrites it. Later
    // calls compose with these saved values, so the placement doesn't pile up from one to the
    // next.
    PointD o = dc_lp_to_dp_d(d, 0, 0);
    p.t0_x = {dc_scale_x(d), o.x};
    p.t0_y = {dc_scale_y(d), o.y};
    // There is at least one slot even if the header says 0. Slot 0 stays empty, as index 0 stands
    // for the metafile itself.
    p.objects.assign(std::min<uint32_t>(h.nHandles ? h.nHandles : 1, kMaxHandles), nullptr);
    int level = SaveDC(dc);
    // Needed before the first record, since a metafile need not contain any mapping record.
    p.remap();
    emf_walk(b, n, [&](uint32_t type, const uint8_t* rec, size_t size) {
        p.play(type, reinterpret_cast<const char*>(rec), size);
        return true;
    });
    // Going back to the absolute level also drops the saves the metafile left open. It must come
    // before the deletions below, because it deselects the metafile's pens, brushes and fonts, and
    // GDI doesn't delete an object that is still selected.
    RestoreDC(dc, level);
    for (HGDIOBJ o2 : p.objects)
        if (o2)
            DeleteObject(o2);
    DeleteDC(p.shadow);
    return TRUE;
}
