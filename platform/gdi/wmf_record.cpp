// wmf_record.cpp - Windows-metafile recording contexts and the metafile
// handles: CreateMetaFileA, CloseMetaFile, GetMetaFileBitsEx,
// SetMetaFileBitsEx, GetMetaFileA, CopyMetaFileA, DeleteMetaFile.
//
// Records are made by libUEMF's constructors. The format has no stock
// objects and 16-bit coordinates: every object selected is created into
// the lowest free slot of the object table (a deleted object's slot is
// taken by the next one created, as players expect), and coordinates are
// held to the 16-bit range. What the format cannot say is left out:
// geometric and user-styled pens become plain pens of their width and
// colour, the brush origin, the arc direction and clip resets are not
// recorded. The context answers DT_METAFILE for TECHNOLOGY and 0 for the
// device size (a metafile has no device), the screen's values for the rest
// (the resolution too: callers divide by it).
#include "record_p.h"
#include "platform/metafile.h"

extern "C" {
#include <uwmf.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plat {

namespace {

// Out-of-range values saturate instead of wrapping: 40000 becomes 32767, where a bare cast would
// give -25536 and throw the point to the other side of the drawing.
int16_t s16(int v) { return (int16_t)std::clamp(v, -32768, 32767); }
U_POINT16 p16(int x, int y) { return point16_set(s16(x), s16(y)); }
U_RECT16 r16(int l, int t, int r, int b) { return U_RECT16{s16(l), s16(t), s16(r), s16(b)}; }
// libUEMF's constructor of this record writes the window-extent function
// code (0x020C) into it; the fields are right.
char* viewport_ext_record(U_POINT16 ext)
{
    char* rec = U_WMRSETVIEWPORTEXT_set(ext);
    if (rec) {
        // Bytes 0 to 3 of a record hold its size and bytes 4 and 5 its function code, low byte
        // first, so these two writes make it 0x020E. A null record passes through untouched for
        // put() to notice.
        rec[4] = (char)0x0E;
        rec[5] = (char)0x02;
    }
    return rec;
}

U_COLORREF wcolor(COLORREF c)
{
    U_COLORREF u;
    // Both types are four bytes with red lowest, so the bytes can be copied as they are.
    std::memcpy(&u, &c, sizeof u);
    return u;
}

// Collects finished records in body while objects mirrors the slot table a player will build. The
// two must advance together: a create or delete record without the matching change in objects
// would make later select records name the wrong slot.
struct WmfRecorder final : DcRecorder {
    std::string path;                 // empty: memory
    std::vector<uint8_t> body;        // records after the header
    uint32_t    max_words = 0;        // largest record [16-bit words]
    // Once set it stays set; recording goes on, but wmf_finish() then returns no data.
    bool        failed = false;
    RecObjects  objects{0};

    WmfRecorder() { rec_register(this); }
    ~WmfRecorder() override { rec_unregister(this); }

    bool caps(int index, int* value) override
    {
        switch (index) {
        case TECHNOLOGY: *value = DT_METAFILE; return true;
        case HORZRES: case VERTRES: case HORZSIZE: case VERTSIZE: case PHYSICALWIDTH: case PHYSICALHEIGHT: case PHYSICALOFFSETX: case PHYSICALOFFSETY:
            *value = 0;
            return true;
        default: return false;
        }
    }

    // Takes ownership of a record allocated by libUEMF, appends it to body and frees it. Null
    // means the constructor failed and marks the whole recording as failed.
    void put(char* rec)
    {
        if (!rec) {
            failed = true;
            return;
        }
        uint32_t words;
        // Each record starts with its own length in 16-bit words, which is the only length
        // available here. A LineTo record says 5, so 10 bytes are copied.
        std::memcpy(&words, rec, 4);
        body.insert(body.end(), rec, rec + 2 * (size_t)words);
        max_words = std::max(max_words, words);
        std::free(rec);
    }

    void op(DC* d, RecOp op, const int* a, int n) override;
    void points(DC* d, RecOp op, const POINT* pts, int n, const INT* counts, int polys) override;
    void select(DC* d, GdiObject* o) override;
    void text(DC* d, int x, int y, UINT options, const RECT* r, const char* s, int n, const INT* dx) override;
    void dib(DC* d, const RecDib& b) override;
    void forget(GdiObject* o) override
    {
        // An object that was never selected here has no slot and leaves no trace. Otherwise the
        // delete record is written while the slot number is still held, and the slot is then
        // released for reuse.
        int slot = objects.find(o);
        if (slot >= 0) {
            put(U_WMRDELETEOBJECT_set((uint16_t)slot));
            objects.remove(slot);
        }
    }
    void create(GdiObject* o);
};

// Pairs an operation with a constructor taking a single 16-bit value, so such modes need no case
// of their own in op().
struct ModeRecord {
    RecOp op;
    char* (*make)(uint16_t);
};
const ModeRecord kModeRecords[] = {
    {RecOp::SetMapMode, U_WMRSETMAPMODE_set},
    {RecOp::SetBkMode, U_WMRSETBKMODE_set},
    {RecOp::SetPolyFillMode, U_WMRSETPOLYFILLMODE_set},
    {RecOp::SetROP2, U_WMRSETROP2_set},
    {RecOp::SetStretchBltMode, U_WMRSETSTRETCHBLTMODE_set},
    {RecOp::SetTextAlign, U_WMRSETTEXTALIGN_set},
    {RecOp::SetTextCharExtra, U_WMRSETTEXTCHAREXTRA_set},
};

void WmfRecorder::op(DC*, RecOp op, const int* a, int n)
{
    // The cast keeps the low 16 bits, so a negative character extra such as -1 is stored as
    // 0xFFFF, the same value when read back as signed.
    for (const ModeRecord& m : kModeRecords)
        if (m.op == op && n == 1)
            return put(m.make((uint16_t)a[0]));
    // From here on n is not consulted: the caller must supply as many values as the case reads, up
    // to eight for Arc, Pie and Chord.
    switch (op) {
    case RecOp::LineTo:         return put(U_WMRLINETO_set(p16(a[0], a[1])));
    case RecOp::MoveTo:         return put(U_WMRMOVETO_set(p16(a[0], a[1])));
    case RecOp::Rectangle:      return put(U_WMRRECTANGLE_set(r16(a[0], a[1], a[2], a[3])));
    case RecOp::Ellipse:        return put(U_WMRELLIPSE_set(r16(a[0], a[1], a[2], a[3])));
    // The arguments arrive with the rectangle first and the corner size last; the constructor
    // wants them the other way round.
    case RecOp::RoundRect:      return put(U_WMRROUNDRECT_set(s16(a[4]), s16(a[5]), r16(a[0], a[1], a[2], a[3])));
    case RecOp::Arc:
    case RecOp::Pie:
    case RecOp::Chord: {
        // The three constructors share one signature, so only the function differs; the two radial
        // points precede the bounding rectangle.
        auto make = op == RecOp::Arc ? U_WMRARC_set : op == RecOp::Pie ? U_WMRPIE_set : U_WMRCHORD_set;
        return put(make(p16(a[4], a[5]), p16(a[6], a[7]), r16(a[0], a[1], a[2], a[3])));
    }
    case RecOp::PatBlt:         return put(U_WMRPATBLT_set(p16(a[0], a[1]), p16(a[2], a[3]), (uint32_t)a[4]));
    case RecOp::SetPixel:       return put(U_WMRSETPIXEL_set(wcolor((COLORREF)a[2]), p16(a[0], a[1])));
    case RecOp::SaveDC:         return put(U_WMRSAVEDC_set());
    // The sign has to survive, since negative values count back from the latest save, -1 being the
    // most recent.
    case RecOp::RestoreDC:      return put(U_WMRRESTOREDC_set(s16(a[0])));
    case RecOp::SetWindowOrg:   return put(U_WMRSETWINDOWORG_set(p16(a[0], a[1])));
    case RecOp::SetViewportOrg: return put(U_WMRSETVIEWPORTORG_set(p16(a[0], a[1])));
    case RecOp::SetWindowExt:   return put(U_WMRSETWINDOWEXT_set(p16(a[0], a[1])));
    case RecOp::SetViewportExt: return put(viewport_ext_record(p16(a[0], a[1])));
    case RecOp::IntersectClip:  return put(U_WMRINTERSECTCLIPRECT_set(r16(a[0], a[1], a[2], a[3])));
    case RecOp::ExcludeClip:    return put(U_WMREXCLUDECLIPRECT_set(r16(a[0], a[1], a[2], a[3])));
    case RecOp::SetTextColor:   return put(U_WMRSETTEXTCOLOR_set(wcolor((COLORREF)a[0])));
    case RecOp::SetBkColor:     return put(U_WMRSETBKCOLOR_set(wcolor((COLORREF)a[0])));
    case RecOp::RealizePalette: return put(U_WMRREALIZEPALETTE_set());
    default:                    return;   // not in the format
    }
}

void WmfRecorder::points(DC* d, RecOp op, const POINT* pts, int n, const INT* counts, int polys)
{
    auto shorts = [](const POINT* p, int k) {
        std::vector<U_POINT16> v((size_t)k);
        for (int i = 0; i < k; i++)
            v[(size_t)i] = p16(p[i].x, p[i].y);
        return v;
    };
    // a record holds at most 32767 points
    auto line = [&](const POINT* p, int k) {
        // Neighbouring pieces share a point, hence the step of 32766, or the line would have a
        // gap. With 40000 points the first record holds points 0 to 32766 and the second 32766 to
        // 39999. Fewer than two points write nothing.
        for (int at = 0; at + 1 < k; at += 32766) {
            int m = std::min(k - at, 32767);
            std::vector<U_POINT16> v = shorts(p + at, m);
            put(U_WMRPOLYLINE_set((uint16_t)m, v.data()));
        }
    };
    switch (op) {
    case RecOp::Polyline: return line(pts, n);
    case RecOp::PolylineTo: {
        // The line starts at the current position, so d->s.pos must still hold the value from
        // before this call.
        std::vector<POINT> all(1, d->s.pos);
        all.insert(all.end(), pts, pts + n);
        line(all.data(), (int)all.size());
        // A polyline record leaves the player's current position alone, so a MoveTo carries it to
        // the last point for whatever is drawn next.
        if (n > 0)
            put(U_WMRMOVETO_set(p16(pts[n - 1].x, pts[n - 1].y)));
        return;
    }
    case RecOp::PolyPolyline:
        // The step expression advances pts by the count just drawn before i moves on: with counts
        // 3 and 4, the second line starts at pts + 3.
        for (int i = 0; i < polys; pts += counts[i], i++)
            line(pts, counts[i]);
        return;
    case RecOp::Polygon:
        // Unlike a polyline, a polygon cannot be cut into pieces, as each would be closed and
        // filled by itself. A larger one is skipped without marking the recording as failed.
        if (n <= 32767) {
            std::vector<U_POINT16> v = shorts(pts, n);
            put(U_WMRPOLYGON_set((uint16_t)n, v.data()));
        }
        return;
    case RecOp::PolyPolygon: {
        if (n > 32767 || polys > 32767)
            return;
        std::vector<uint16_t> c(counts, counts + polys);
        std::vector<U_POINT16> v = shorts(pts, n);
        put(U_WMRPOLYPOLYGON_set((uint16_t)polys, c.data(), v.data()));
        return;
    }
    default: return;
    }
}

// Writes only the creation record; select() assigns the slot straight afterwards.
void WmfRecorder::create(GdiObject* o)
{
    switch (o->kind) {
    case Kind::Pen: {
        auto* p = static_cast<Pen*>(o);
        int style = (int)(p->style & PS_STYLE_MASK);
        if (style == PS_USERSTYLE || style == PS_ALTERNATE)
            style = PS_SOLID;
        // An extended pen with a null brush draws nothing, whatever its line style, so it is
        // recorded as a null pen.
        if (p->extended && p->brush_style == BS_NULL)
            style = PS_NULL;
        // Cap and join bits are kept, while the geometric type bit falls away: a geometric dashed
        // pen with flat caps, 0x10201, is stored as 0x0201.
        uint16_t bits = (uint16_t)(style | (p->style & (PS_ENDCAP_MASK | PS_JOIN_MASK)));
        return put(U_WMRCREATEPENINDIRECT_set(U_PEN_set(bits, (uint16_t)std::clamp(p->width, 0, 32767),
                                                        wcolor(p->color))));
    }
    case Kind::Brush: {
        auto* b = static_cast<Brush*>(o);
        if (b->style != BS_PATTERN)
            return put(U_WMRCREATEBRUSHINDIRECT_set(U_WLOGBRUSH_set((uint16_t)b->style, wcolor(b->color),
                                                                    (uint16_t)b->hatch)));
        // The pattern is stored as a device-independent bitmap, header and pixels, so the record
        // carries the whole image and refers to no bitmap handle.
        std::vector<uint8_t> info, bits;
        pattern_dib_of(b, &info, &bits);
        return put(U_WMRDIBCREATEPATTERNBRUSH_set(BS_DIBPATTERNPT, DIB_RGB_COLORS,
                                                  reinterpret_cast<const U_BITMAPINFO*>(info.data()),
                                                  (uint32_t)bits.size(), (const char*)bits.data(), nullptr));
    }
    case Kind::Font: {
        const LOGFONTA& f = static_cast<Font*>(o)->lf;
        char face[LF_FACESIZE] = {};
        // Copying one byte less than the array leaves its last zero in place, so the name is
        // terminated even when lfFaceName fills its field.
        std::memcpy(face, f.lfFaceName, LF_FACESIZE - 1);
        U_FONT* uf = U_FONT_set(s16(f.lfHeight), s16(f.lfWidth), s16(f.lfEscapement), s16(f.lfOrientation),
                                s16(f.lfWeight), f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet,
                                f.lfOutPrecision, f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily, face);
        if (!uf) {
            failed = true;
            return;
        }
        put(U_WMRCREATEFONTINDIRECT_set(uf));
        // put() frees the record only; the font structure it was built from is a separate
        // allocation.
        std::free(uf);
        return;
    }
    case Kind::Palette: {
        const auto& e = static_cast<Palette*>(o)->entries;
        std::vector<U_PLTNTRY> entries;
        // Only the three colour components are carried over; peFlags is not.
        for (const PALETTEENTRY& p : e)
            entries.push_back(U_PLTNTRY_set(wcolor(RGB(p.peRed, p.peGreen, p.peBlue))));
        U_PALETTE* up = U_PLTENTRY_set(0x300, (uint16_t)entries.size(), entries.data());
        if (!up) {
            failed = true;
            return;
        }
        put(U_WMRCREATEPALETTE_set(up));
        std::free(up);
        return;
    }
    default: return;
    }
}

void WmfRecorder::select(DC*, GdiObject* o)
{
    int slot = objects.find(o);
    // The first selection writes a create record and claims a slot; later ones reuse it until
    // forget() drops the object. add() must follow every create record directly, so that its
    // numbering keeps step with the player's.
    if (slot < 0) {
        create(o);
        slot = objects.add(o);
    }
    // Palettes have a select record of their own but share the slot numbering with the other
    // objects.
    put(o->kind == Kind::Palette ? U_WMRSELECTPALETTE_set((uint16_t)slot) : U_WMRSELECTOBJECT_set((uint16_t)slot));
}

void WmfRecorder::text(DC*, int x, int y, UINT options, const RECT* r, const char* s, int n, const INT* dx)
{
    n = std::min(n, 32767);
    std::vector<int16_t> d16;
    if (dx)
        for (int i = 0; i < n; i++)
            d16.push_back(s16(dx[i]));
    // Opaque and clipped both refer to the rectangle, so without one no option is recorded; other
    // options are dropped in either case.
    UINT opts = r ? options & (ETO_OPAQUE | ETO_CLIPPED) : 0;
    U_RECT16 rc = r ? r16(r->left, r->top, r->right, r->bottom) : r16(0, 0, 0, 0);
    // The caller's text is counted and need not end in a zero, whereas c_str() always does.
    std::string str(s, (size_t)n);
    put(U_WMREXTTEXTOUT_set(p16(x, y), (int16_t)n, (uint16_t)opts, str.c_str(), dx ? d16.data() : nullptr, rc));
}

void WmfRecorder::dib(DC*, const RecDib& b)
{
    std::vector<uint8_t> info((const uint8_t*)b.info, (const uint8_t*)b.info + b.info_size);
    // Sizes go through the same clamping as positions and keep their sign, so a mirrored stretch
    // stays mirrored.
    put(U_WMRSTRETCHDIB_set(p16(b.x, b.y), p16(b.w, b.h), p16(b.sx, b.sy), p16(b.sw, b.sh), (uint16_t)b.usage, b.rop,
                            reinterpret_cast<const U_BITMAPINFO*>(info.data()), (uint32_t)b.bits_size,
                            (const char*)b.bits));
}

// Null covers every mismatch at once: no DC, a DC without a recorder, or one with a different kind
// of recorder.
WmfRecorder* wmf_recorder(DC* d) { return d ? dynamic_cast<WmfRecorder*>(d->recorder) : nullptr; }

// Turns the recording into a complete metafile image, or an empty vector on failure. It appends
// the end record to the recorder itself, so it is to be called once per recording.
std::vector<uint8_t> wmf_finish(WmfRecorder& r)
{
    // Comes before the checks below because it can itself set failed, and because its size counts
    // towards the total and the largest record.
    r.put(U_WMREOF_set());
    char* hdr = U_WMRHEADER_set(nullptr, 0);
    std::vector<uint8_t> out;
    if (!hdr || r.failed || (r.body.size() + 18) / 2 > 0xFFFFFFFFu) {
        std::free(hdr);
        return out;
    }
    U_WMRHEADER h = {};   // its fields lie as in the file; the struct has tail padding
    std::memcpy(&h, hdr, 18);
    std::free(hdr);
    // The total includes the 18-byte header: one LineTo (10 bytes) and the end record (6 bytes)
    // give 34 bytes, or 17 words.
    uint32_t words = (uint32_t)((18 + r.body.size()) / 2);
    h.iType = 1;                   // in memory: the type readers expect of a plain metafile
    h.version = 0x0300;
    // The 32-bit size is stored as two halves, low one first: 70000 words become 0x1170 and 1.
    h.Sizew[0] = (uint16_t)(words & 0xFFFF);
    h.Sizew[1] = (uint16_t)(words >> 16);
    // Players size their object table from this, so it is the peak and not the number of objects
    // left at the end.
    h.nObjects = (uint16_t)std::min(r.objects.peak(), 0xFFFF);
    h.maxSize = r.max_words;
    out.resize(18);
    std::memcpy(out.data(), &h, 18);
    out.insert(out.end(), r.body.begin(), r.body.end());
    return out;
}

}  // namespace

}  // namespace plat

using namespace plat;

HDC CreateMetaFileA(LPCSTR file)
{
    auto* r = new WmfRecorder;
    // A null name must not reach std::string; path then stays empty.
    if (file)
        r->path = file;
    return rec_open(DcType::MetaFile, platform_screen_depth(), r, file);
}

HMETAFILE CloseMetaFile(HDC dc)
{
    DC* d = dc_get(dc);
    WmfRecorder* r = wmf_recorder(d);
    // Rejects invalid handles and DCs that are not recording a Windows metafile, before anything
    // is closed.
    if (!r)
        return platform_fail(HMETAFILE(nullptr), ERROR_INVALID_HANDLE);
    // Copied out first, so the name passed to rec_close() does not depend on the recorder staying
    // alive during the call.
    std::string path = r->path;
    return static_cast<HMETAFILE>(rec_close(dc, d, Kind::MetaFile, wmf_finish(*r), path));
}
