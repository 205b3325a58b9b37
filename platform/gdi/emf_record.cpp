// emf_record.cpp - enhanced-metafile recording contexts and the
// enhanced-metafile handles: CreateEnhMetaFileA, CloseEnhMetaFile and the
// calls on HENHMETAFILE but playback.
//
// Records are made by libUEMF's constructors and appended to a byte body;
// the header goes in front when the context closes, with the bounds of
// everything drawn (reference-device pixels, from the context's mapping at
// the time of each call), the record count, sizes, the handle count and
// the palette entries of the end record. Objects enter the table on first
// selection (stock objects are selected by their stock index and never
// enter it) and leave it when deleted. The only records built here by
// hand are the two libUEMF cannot carry: a palette (its constructor takes
// the entries by value and copies one) and the clip reset (no region).
#include "record_p.h"
#include "bitmap_p.h"
#include "platform/metafile.h"

extern "C" {
#include <uemf.h>
}

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plat {

namespace {

// The capabilities a recording context copies from its reference device.
constexpr int kCapIndexes[] = {
    DRIVERVERSION, TECHNOLOGY, HORZSIZE, VERTSIZE, HORZRES, VERTRES, BITSPIXEL, PLANES, NUMBRUSHES,
    NUMPENS, NUMFONTS, NUMCOLORS, RASTERCAPS, LOGPIXELSX, LOGPIXELSY, SIZEPALETTE, NUMRESERVED, COLORRES,
    PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY,
};
constexpr size_t kCapCount = sizeof kCapIndexes / sizeof kCapIndexes[0];

U_POINTL upt(int x, int y) { return point32_set(x, y); }
U_RECTL  urect(int l, int t, int r, int b) { return U_RECTL{l, t, r, b}; }
U_COLORREF ucolor(COLORREF c)
{
    U_COLORREF u;
    std::memcpy(&u, &c, sizeof u);   // same byte order: red, green, blue, flags
    return u;
}

struct EmfRecorder final : DcRecorder {
    std::string path;                 // empty: memory
    bool        frame_given = false;
    RECT        frame = {};           // [0.01 mm], when given
    std::vector<uint16_t> desc;       // UTF-16, with its NULs
    int         cap_values[kCapCount] = {};
    std::vector<uint8_t> body;        // records after the header
    uint32_t    records = 0;          // in `body`
    bool        failed = false;       // a record could not be made
    RecObjects  objects{1};           // slot 0 is reserved in EMF
    bool        drawn = false;
    RECT        bounds = {0, 0, -1, -1};   // inclusive [reference pixels]
    std::vector<PALETTEENTRY> palette;     // for the end record: the last own palette selected

    EmfRecorder() { rec_register(this); }
    ~EmfRecorder() override { rec_unregister(this); }

    int cap(int index) const
    {
        for (size_t i = 0; i < kCapCount; i++)
            if (kCapIndexes[i] == index)
                return cap_values[i];
        return 0;
    }

    bool caps(int index, int* value) override
    {
        *value = cap(index);
        return true;
    }

    // Appends a record made by libUEMF (malloc'ed, freed here).
    void put(char* rec)
    {
        if (!rec) {
            failed = true;
            return;
        }
        const auto* e = reinterpret_cast<const U_EMR*>(rec);
        body.insert(body.end(), rec, rec + e->nSize);
        std::free(rec);
        records++;
    }

    void put_raw(const std::vector<uint32_t>& words)
    {
        const auto* b = reinterpret_cast<const uint8_t*>(words.data());
        body.insert(body.end(), b, b + words.size() * 4);
        records++;
    }

    // Adds a device rectangle (inclusive) to the picture's bounds and
    // answers it.
    U_RECTL add(RECT r)
    {
        if (!drawn)
            bounds = r;
        else
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                      std::max(bounds.bottom, r.bottom)};
        drawn = true;
        return urect(r.left, r.top, r.right, r.bottom);
    }

    // A pen wider than a pixel reaches half its extra width beyond the points.
    static double pen_pad(DC* d)
    {
        if (!d->s.pen || (d->s.pen->style & PS_STYLE_MASK) == PS_NULL)
            return 0;
        return std::max(0.0, (std::fabs(d->s.pen->width * dc_scale_x(d)) - 1) / 2);
    }

    // Device bounds of logical points (pixels they touch), with the pen.
    U_RECTL mark(DC* d, const POINT* pts, int n, bool pen = true)
    {
        if (n <= 0)
            return urect(0, 0, -1, -1);
        double pad = pen ? pen_pad(d) : 0;
        long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
        for (int i = 0; i < n; i++) {
            POINT p = dc_lp_to_dp(d, pts[i]);
            x0 = std::min<long long>(x0, p.x), y0 = std::min<long long>(y0, p.y);
            x1 = std::max<long long>(x1, p.x), y1 = std::max<long long>(y1, p.y);
        }
        auto clamp = [](double v) { return (LONG)std::clamp(v, -1e9, 1e9); };
        return add({clamp(std::floor(x0 - pad)), clamp(std::floor(y0 - pad)), clamp(std::ceil(x1 + pad)),
                    clamp(std::ceil(y1 + pad))});
    }

    // A logical box drawn with exclusive right and bottom edges (`pen`: outlined).
    U_RECTL mark_box(DC* d, int l, int t, int r, int b, bool pen = true)
    {
        POINT p0 = dc_lp_to_dp(d, {l, t}), p1 = dc_lp_to_dp(d, {r, b});
        RECT q = rect_normalized(p0.x, p0.y, p1.x, p1.y);
        if (q.right <= q.left || q.bottom <= q.top)
            return urect(0, 0, -1, -1);   // draws nothing
        double pad = pen ? pen_pad(d) : 0;
        auto clamp = [](double v) { return (LONG)std::clamp(v, -1e9, 1e9); };
        return add({clamp(std::floor(q.left - pad)), clamp(std::floor(q.top - pad)),
                    clamp(std::ceil(q.right - 1 + pad)), clamp(std::ceil(q.bottom - 1 + pad))});
    }

    void op(DC* d, RecOp op, const int* a, int n) override;
    void points(DC* d, RecOp op, const POINT* pts, int n, const INT* counts, int polys) override;
    void select(DC* d, GdiObject* o) override;
    void text(DC* d, int x, int y, UINT options, const RECT* r, const char* s, int n, const INT* dx) override;
    void dib(DC* d, const RecDib& b) override;
    void forget(GdiObject* o) override
    {
        int slot = objects.find(o);
        if (slot > 0) {
            put(U_EMRDELETEOBJECT_set((uint32_t)slot));
            objects.remove(slot);
        }
    }
    void create(int slot, GdiObject* o);
};

// Records with one 32-bit mode argument, by call.
struct ModeRecord {
    RecOp op;
    char* (*make)(const uint32_t);
};
const ModeRecord kModeRecords[] = {
    {RecOp::SetMapMode, U_EMRSETMAPMODE_set},
    {RecOp::SetBkMode, U_EMRSETBKMODE_set},
    {RecOp::SetPolyFillMode, U_EMRSETPOLYFILLMODE_set},
    {RecOp::SetROP2, U_EMRSETROP2_set},
    {RecOp::SetStretchBltMode, U_EMRSETSTRETCHBLTMODE_set},
    {RecOp::SetTextAlign, U_EMRSETTEXTALIGN_set},
    {RecOp::SetArcDirection, U_EMRSETARCDIRECTION_set},
};

void EmfRecorder::op(DC* d, RecOp op, const int* a, int n)
{
    for (const ModeRecord& m : kModeRecords)
        if (m.op == op && n == 1)
            return put(m.make((uint32_t)a[0]));
    switch (op) {
    case RecOp::LineTo: {
        POINT seg[2] = {d->s.pos, {a[0], a[1]}};
        mark(d, seg, 2);
        return put(U_EMRLINETO_set(upt(a[0], a[1])));
    }
    case RecOp::MoveTo:         return put(U_EMRMOVETOEX_set(upt(a[0], a[1])));
    case RecOp::Rectangle:
        // without a pen the filled box is one pixel smaller on the right and bottom
        if (d->s.pen && (d->s.pen->style & PS_STYLE_MASK) == PS_NULL)
            mark_box(d, std::min(a[0], a[2]), std::min(a[1], a[3]), std::max(a[0], a[2]) - 1,
                     std::max(a[1], a[3]) - 1);
        else
            mark_box(d, a[0], a[1], a[2], a[3]);
        return put(U_EMRRECTANGLE_set(urect(a[0], a[1], a[2], a[3])));
    case RecOp::Ellipse:
        mark_box(d, a[0], a[1], a[2], a[3]);
        return put(U_EMRELLIPSE_set(urect(a[0], a[1], a[2], a[3])));
    case RecOp::RoundRect:
        mark_box(d, a[0], a[1], a[2], a[3]);
        return put(U_EMRROUNDRECT_set(urect(a[0], a[1], a[2], a[3]), sizel_set(a[4], a[5])));
    case RecOp::Arc:
    case RecOp::Pie:
    case RecOp::Chord: {
        mark_box(d, a[0], a[1], a[2], a[3]);
        auto make = op == RecOp::Arc ? U_EMRARC_set : op == RecOp::Pie ? U_EMRPIE_set : U_EMRCHORD_set;
        return put(make(urect(a[0], a[1], a[2], a[3]), upt(a[4], a[5]), upt(a[6], a[7])));
    }
    case RecOp::PatBlt: {
        U_RECTL b = mark_box(d, std::min(a[0], a[0] + a[2]), std::min(a[1], a[1] + a[3]),
                             std::max(a[0], a[0] + a[2]), std::max(a[1], a[1] + a[3]), false);
        return put(U_EMRBITBLT_set(b, upt(a[0], a[1]), upt(a[2], a[3]), upt(0, 0), xform_set(1, 0, 0, 1, 0, 0),
                                   colorref3_set(0, 0, 0), DIB_RGB_COLORS, (uint32_t)a[4], nullptr, 0, nullptr));
    }
    case RecOp::SetPixel: {
        POINT p = {a[0], a[1]};
        mark(d, &p, 1, false);
        return put(U_EMRSETPIXELV_set(upt(a[0], a[1]), ucolor((COLORREF)a[2])));
    }
    case RecOp::SaveDC:         return put(U_EMRSAVEDC_set());
    case RecOp::RestoreDC:      return put(U_EMRRESTOREDC_set(a[0]));
    case RecOp::SetWindowOrg:   return put(U_EMRSETWINDOWORGEX_set(upt(a[0], a[1])));
    case RecOp::SetViewportOrg: return put(U_EMRSETVIEWPORTORGEX_set(upt(a[0], a[1])));
    case RecOp::SetWindowExt:   return put(U_EMRSETWINDOWEXTEX_set(sizel_set(a[0], a[1])));
    case RecOp::SetViewportExt: return put(U_EMRSETVIEWPORTEXTEX_set(sizel_set(a[0], a[1])));
    case RecOp::SetBrushOrg:    return put(U_EMRSETBRUSHORGEX_set(upt(a[0], a[1])));
    case RecOp::IntersectClip:  return put(U_EMRINTERSECTCLIPRECT_set(urect(a[0], a[1], a[2], a[3])));
    case RecOp::ExcludeClip:    return put(U_EMREXCLUDECLIPRECT_set(urect(a[0], a[1], a[2], a[3])));
    case RecOp::ResetClip:      return put_raw({U_EMR_EXTSELECTCLIPRGN, 16, 0, RGN_COPY});
    case RecOp::SetTextColor:   return put(U_EMRSETTEXTCOLOR_set(ucolor((COLORREF)a[0])));
    case RecOp::SetBkColor:     return put(U_EMRSETBKCOLOR_set(ucolor((COLORREF)a[0])));
    case RecOp::RealizePalette: return put(U_EMRREALIZEPALETTE_set());
    default:                    return;   // no record of its own (character extra: text has its dx)
    }
}

void EmfRecorder::points(DC* d, RecOp op, const POINT* pts, int n, const INT* counts, int polys)
{
    const auto* up = reinterpret_cast<const U_POINTL*>(pts);   // same layout: two int32
    if (op == RecOp::PolylineTo) {
        std::vector<POINT> all(1, d->s.pos);
        all.insert(all.end(), pts, pts + n);
        return put(U_EMRPOLYLINETO_set(mark(d, all.data(), (int)all.size()), (uint32_t)n, up));
    }
    U_RECTL b = mark(d, pts, n);
    switch (op) {
    case RecOp::Polyline: return put(U_EMRPOLYLINE_set(b, (uint32_t)n, up));
    case RecOp::Polygon:  return put(U_EMRPOLYGON_set(b, (uint32_t)n, up));
    case RecOp::PolyPolygon:
    case RecOp::PolyPolyline: {
        std::vector<uint32_t> c(counts, counts + polys);
        auto make = op == RecOp::PolyPolygon ? U_EMRPOLYPOLYGON_set : U_EMRPOLYPOLYLINE_set;
        return put(make(b, (uint32_t)polys, c.data(), (uint32_t)n, up));
    }
    default: return;
    }
}

void EmfRecorder::create(int slot, GdiObject* o)
{
    auto ih = (uint32_t)slot;
    switch (o->kind) {
    case Kind::Pen: {
        auto* p = static_cast<Pen*>(o);
        if (!p->extended) {
            U_POINT w = {(int32_t)p->width, 0};
            return put(U_EMRCREATEPEN_set(ih, logpen_set(p->style, w, ucolor(p->color))));
        }
        std::vector<U_STYLEENTRY> dashes(p->dashes.begin(), p->dashes.end());
        PU_EXTLOGPEN elp = extlogpen_set(p->style, (uint32_t)p->width, p->brush_style, ucolor(p->color), 0,
                                         (U_NUM_STYLEENTRY)dashes.size(), dashes.empty() ? nullptr : dashes.data());
        if (!elp) {
            failed = true;
            return;
        }
        put(U_EMREXTCREATEPEN_set(ih, nullptr, 0, nullptr, elp));
        std::free(elp);
        return;
    }
    case Kind::Brush: {
        auto* b = static_cast<Brush*>(o);
        if (b->style != BS_PATTERN)
            return put(U_EMRCREATEBRUSHINDIRECT_set(ih, logbrush_set(b->style, ucolor(b->color), b->hatch)));
        std::vector<uint8_t> info, bits;
        pattern_dib_of(b, &info, &bits);
        auto* bmi = reinterpret_cast<PU_BITMAPINFO>(info.data());
        return put(b->mono ? U_EMRCREATEMONOBRUSH_set(ih, DIB_RGB_COLORS, bmi, (uint32_t)bits.size(),
                                                      (const char*)bits.data())
                           : U_EMRCREATEDIBPATTERNBRUSHPT_set(ih, DIB_RGB_COLORS, bmi, (uint32_t)bits.size(),
                                                              (const char*)bits.data()));
    }
    case Kind::Font: {
        const LOGFONTA& f = static_cast<Font*>(o)->lf;
        U_LOGFONT lf = {};
        std::memcpy(&lf, &f, offsetof(LOGFONTA, lfFaceName));   // same layout up to the name
        for (int i = 0; i < LF_FACESIZE - 1 && f.lfFaceName[i]; i++)
            lf.lfFaceName[i] = (uint8_t)f.lfFaceName[i];
        return put(U_EMREXTCREATEFONTINDIRECTW_set(ih, reinterpret_cast<const char*>(&lf), nullptr));
    }
    case Kind::Palette: {
        const auto& e = static_cast<Palette*>(o)->entries;
        std::vector<uint32_t> w = {U_EMR_CREATEPALETTE, (uint32_t)(16 + 4 * e.size()), ih,
                                   0x300u | (uint32_t)e.size() << 16};
        for (const PALETTEENTRY& p : e) {
            uint32_t v;
            std::memcpy(&v, &p, 4);
            w.push_back(v);
        }
        return put_raw(w);
    }
    default: return;
    }
}

void EmfRecorder::select(DC*, GdiObject* o)
{
    bool pal = o->kind == Kind::Palette;
    if (pal && !o->stock)
        palette = static_cast<Palette*>(o)->entries;
    int stock = stock_index_of(o);
    if (stock >= 0 && stock != DC_BRUSH && stock != DC_PEN) {
        uint32_t ih = 0x80000000u | (uint32_t)stock;
        return put(pal ? U_EMRSELECTPALETTE_set(ih) : U_EMRSELECTOBJECT_set(ih));
    }
    int slot = objects.find(o);
    if (slot < 0) {
        slot = objects.add(o);
        create(slot, o);
    }
    put(pal ? U_EMRSELECTPALETTE_set((uint32_t)slot) : U_EMRSELECTOBJECT_set((uint32_t)slot));
}

void EmfRecorder::text(DC* d, int x, int y, UINT options, const RECT* r, const char* s, int n, const INT* dx)
{
    // Readers place each character by its advance: take them from the
    // caller, or measure them on this context as TextOutA would lay them out.
    std::vector<uint32_t> adv((size_t)n);
    int prev = 0;
    for (int i = 0; i < n; i++) {
        if (dx) {
            adv[(size_t)i] = (uint32_t)dx[i];
            continue;
        }
        SIZE sz = {};
        GetTextExtentPoint32A(static_cast<HDC>(obj_handle(d)), s, i + 1, &sz);
        adv[(size_t)i] = (uint32_t)(sz.cx - prev);
        prev = sz.cx;
    }
    SIZE all = {};
    GetTextExtentPoint32A(static_cast<HDC>(obj_handle(d)), s, n, &all);
    // the text cell under the alignment (escapement left out)
    UINT ta = d->s.text_align;
    int x0 = (ta & TA_CENTER) == TA_CENTER ? x - all.cx / 2 : (ta & TA_RIGHT) ? x - all.cx : x;
    int y0 = (ta & TA_BASELINE) == TA_BASELINE ? y - all.cy : (ta & TA_BOTTOM) ? y - all.cy : y;
    POINT box[2] = {{x0, y0}, {x0 + all.cx - 1, y0 + all.cy - 1}};
    U_RECTL b = mark(d, box, 2, false);
    if (r && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        POINT rc[2] = {{r->left, r->top}, {r->right, r->bottom}};
        mark(d, rc, 2, false);
    }
    std::vector<uint16_t> w = latin1_to_utf16(s, n);
    U_RECTL rcl = r ? urect(r->left, r->top, r->right, r->bottom) : urect(0, 0, -1, -1);
    char* et = emrtext_set(upt(x, y), (U_NUM_STR)n, 2, w.data(), options, rcl, adv.data());
    if (!et) {
        failed = true;
        return;
    }
    put(U_EMREXTTEXTOUTW_set(b, GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(et)));
    std::free(et);
}

void EmfRecorder::dib(DC* d, const RecDib& b)
{
    U_RECTL bounds = mark_box(d, std::min(b.x, b.x + b.w), std::min(b.y, b.y + b.h), std::max(b.x, b.x + b.w),
                              std::max(b.y, b.y + b.h), false);
    // libUEMF copies the header and table from the info it is given
    std::vector<uint8_t> info((const uint8_t*)b.info, (const uint8_t*)b.info + b.info_size);
    put(U_EMRSTRETCHDIBITS_set(bounds, upt(b.x, b.y), upt(b.w, b.h), upt(b.sx, b.sy), upt(b.sw, b.sh), b.usage,
                               b.rop, reinterpret_cast<PU_BITMAPINFO>(info.data()), (uint32_t)b.bits_size,
                               (char*)b.bits));
}

EmfRecorder* emf_recorder(DC* d) { return d ? dynamic_cast<EmfRecorder*>(d->recorder) : nullptr; }

// The whole metafile: header, body, end record.
std::vector<uint8_t> emf_finish(EmfRecorder& r)
{
    std::vector<uint32_t> eof_pal(r.palette.size());
    if (!r.palette.empty())
        std::memcpy(eof_pal.data(), r.palette.data(), 4 * r.palette.size());
    EMFTRACK et = {};
    char* eof = U_EMREOF_set((U_CBPLENTRIES)r.palette.size(),
                             r.palette.empty() ? nullptr : reinterpret_cast<PU_LOGPLTNTRY>(eof_pal.data()), &et);
    r.put(eof);
    // the frame: given, or the bounds in 0.01 mm of the reference device
    RECT bounds = r.drawn ? r.bounds : RECT{0, 0, -1, -1};
    RECT frame = r.frame;
    int px_w = std::max(1, r.cap(HORZRES)), px_h = std::max(1, r.cap(VERTRES));
    int mm_w = r.cap(HORZSIZE), mm_h = r.cap(VERTSIZE);
    if (!r.frame_given) {
        double fx = 100.0 * mm_w / px_w, fy = 100.0 * mm_h / px_h;
        frame = {(LONG)std::lround(bounds.left * fx), (LONG)std::lround(bounds.top * fy),
                 (LONG)std::lround(bounds.right * fx), (LONG)std::lround(bounds.bottom * fy)};
    }
    char* hdr = U_EMRHEADER_set(urect(bounds.left, bounds.top, bounds.right, bounds.bottom),
                                urect(frame.left, frame.top, frame.right, frame.bottom), nullptr,
                                (U_CBSTR)r.desc.size(), r.desc.empty() ? nullptr : r.desc.data(),
                                sizel_set(px_w, px_h), sizel_set(mm_w, mm_h), 0);
    std::vector<uint8_t> out;
    if (!hdr || r.failed) {
        std::free(hdr);
        return out;
    }
    auto* h = reinterpret_cast<U_EMRHEADER*>(hdr);
    out.assign(hdr, hdr + h->emr.nSize);
    std::free(hdr);
    out.insert(out.end(), r.body.begin(), r.body.end());
    h = reinterpret_cast<U_EMRHEADER*>(out.data());
    h->nBytes = (uint32_t)out.size();
    h->nRecords = r.records + 1;
    h->nHandles = (uint16_t)std::max(1, r.objects.peak());
    h->nPalEntries = (uint32_t)r.palette.size();
    return out;
}

}  // namespace

}  // namespace plat

using namespace plat;

HDC CreateEnhMetaFileA(HDC ref, LPCSTR file, const RECT* frame, LPCSTR desc)
{
    HDC screen = nullptr;
    if (!ref)
        ref = screen = dc_new_screen();
    DC* rd = dc_get(ref);
    if (!rd) {
        if (screen)
            DeleteDC(screen);
        return platform_fail(HDC(nullptr), ERROR_INVALID_HANDLE);
    }
    auto* r = new EmfRecorder;
    for (size_t i = 0; i < kCapCount; i++)
        r->cap_values[i] = GetDeviceCaps(ref, kCapIndexes[i]);
    int depth = rd->depth;
    if (screen)
        DeleteDC(screen);
    if (file)
        r->path = file;
    if (frame) {
        r->frame_given = true;
        r->frame = *frame;
    }
    if (desc) {
        // two NUL-ended strings, the pair ended by another NUL
        size_t a = std::strlen(desc), b = std::strlen(desc + a + 1);
        size_t n = b ? a + b + 3 : a + 2;
        r->desc = latin1_to_utf16(desc, (int)n);
        r->desc.back() = 0;
    }
    return rec_open(DcType::EnhMetaFile, depth, r, file);
}

HENHMETAFILE CloseEnhMetaFile(HDC dc)
{
    DC* d = dc_get(dc);
    EmfRecorder* r = emf_recorder(d);
    if (!r)
        return platform_fail(HENHMETAFILE(nullptr), ERROR_INVALID_HANDLE);
    std::string path = r->path;
    return static_cast<HENHMETAFILE>(rec_close(dc, d, Kind::EnhMetaFile, emf_finish(*r), path));
}
