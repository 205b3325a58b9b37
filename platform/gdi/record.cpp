// record.cpp - what both metafile formats share: the hooks of recording
// contexts, the object table, metafile objects and their files, and the
// DIB and text conversions the records need.
//
// The hooks are the only way drawing and state calls reach a recorder; a
// context that does not record passes through them untouched. Live
// recorders are listed so that DeleteObject can reach every table holding
// the object before it goes.
#include "record_p.h"
#include "bitmap_p.h"
#include "blit_p.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

// Turns drawing and state calls on a recording context into DcRecorder calls, and turns the
// finished bytes into a metafile object. rec_open ties a recorder to a new context, the hooks feed
// it, and rec_close destroys both and wraps the bytes in a MetaBits that the metabits calls reach
// by handle. Blits with a source read its pixels through dib_of_dc and join the plain DIB path at
// rec_dib. rec_forget walks the shared list kept by rec_register and rec_unregister. record_dib
// and brush_of_pattern_dib go the other way, from record bytes back to a DIB and a brush.
DcRecorder::~DcRecorder() = default;

namespace {

std::vector<DcRecorder*>& live_recorders()
{
    static auto* v = new std::vector<DcRecorder*>;   // outlives static destruction
    return *v;
}

}  // namespace

DC* recording(HDC h)
{
    DC* d = dc_get(h);
    return d && d->recorder ? d : nullptr;
}

// The array behind `a` lasts only for this call, so a recorder must copy any argument it keeps.
void rec_state(HDC h, RecOp op, std::initializer_list<int> a)
{
    if (DC* d = recording(h))
        d->recorder->op(d, op, a.begin(), (int)a.size());
}

BOOL rec_draw(DC* d, RecOp op, std::initializer_list<int> a)
{
    d->recorder->op(d, op, a.begin(), (int)a.size());
    // The position moves only after the recorder ran, so during op() d->s.pos is still the start
    // of the line.
    if (op == RecOp::LineTo)
        d->s.pos = {a.begin()[0], a.begin()[1]};
    return TRUE;
}

BOOL rec_points(DC* d, RecOp op, const POINT* pts, int n, const INT* counts, int polys)
{
    if (!pts || polys < 1 || (n < 0 && !counts))
        return platform_fail(FALSE);
    if (n < 0) {
        // Each count and the sum are capped at 0x10000000, so the 64-bit total cannot overflow and
        // the cast to int below loses nothing. Counts 3 and 4 give n = 7; a count of 0 refuses the
        // whole call.
        long long total = 0;
        for (int i = 0; i < polys; i++) {
            if (counts[i] < 1 || counts[i] > 0x10000000)
                return platform_fail(FALSE);
            total += counts[i];
        }
        if (total > 0x10000000)
            return platform_fail(FALSE);
        n = (int)total;
    }
    d->recorder->points(d, op, pts, n, counts, polys);
    if (op == RecOp::PolylineTo && n > 0)
        d->s.pos = pts[n - 1];
    return TRUE;
}

BOOL rec_blt(DC* d, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    if (!rop_uses_source(rop))
        return rec_draw(d, RecOp::PatBlt, {x, y, w, h, (int)rop});
    DC* s = dc_get(src);
    if (!s)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    // The source rectangle is mapped to device pixels because dib_of_dc reads the bitmap directly.
    // The destination stays in logical units, as the recorder expects.
    POINT q0 = dc_lp_to_dp(s, {sx, sy}), q1 = dc_lp_to_dp(s, {add_sat(sx, sw), add_sat(sy, sh)});
    RECT sr = rect_normalized(q0.x, q0.y, q1.x, q1.y);
    // An empty source or destination draws nothing, so it succeeds without a record.
    if (sr.left == sr.right || sr.top == sr.bottom || w == 0 || h == 0)
        return TRUE;
    std::vector<uint8_t> info, bits;
    if (!dib_of_dc(s, sr, &info, &bits))
        return platform_fail(FALSE);
    int bw = sr.right - sr.left, bh = sr.bottom - sr.top;
    // The DIB holds exactly the wanted rectangle, hence source origin 0, 0. It borrows from `info`
    // and `bits`, which die on return, so the recorder has to finish with them inside dib().
    RecDib b = {x, y, w, h, 0, 0, bw, bh, reinterpret_cast<const BITMAPINFO*>(info.data()), info.size(),
                bits.data(), bits.size(), DIB_RGB_COLORS, rop};
    return rec_dib(d, b) ? TRUE : FALSE;
}

int rec_brush_rect(DC* d, const RECT& r, Brush* b, bool frame)
{
    d->recorder->select(d, b);
    if (!frame) {
        rec_draw(d, RecOp::PatBlt, {r.left, r.top, r.right - r.left, r.bottom - r.top, (int)PATCOPY});
    } else {
        // The left and right sides leave out the rows the top and bottom cover, so corners are not
        // painted twice. For 0, 0, 10, 5 the sides are 10 x 1 at y 0 and y 4, then 1 x 3 at x 0
        // and x 9.
        const RECT sides[4] = {{r.left, r.top, r.right, r.top + 1}, {r.left, r.bottom - 1, r.right, r.bottom},
                               {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                               {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
        for (const RECT& q : sides)
            rec_draw(d, RecOp::PatBlt, {q.left, q.top, q.right - q.left, q.bottom - q.top, (int)PATCOPY});
    }
    // d->s.brush was never changed, only the recorded selection, so selecting it again brings the
    // recording back in step with the context.
    d->recorder->select(d, d->s.brush);
    return 1;
}

bool rec_dib(DC* d, RecDib b)
{
    const BITMAPINFOHEADER& h = b.info->bmiHeader;
    if (!b.info_size)
        b.info_size = dib_info_size(h, b.usage);
    if (!b.bits_size)
        b.bits_size = dib_bits_size(h);
    if (!b.info_size || !b.bits_size)
        return platform_fail(false);
    d->recorder->dib(d, b);
    return true;
}

void rec_forget(GdiObject* o)
{
    // forget() must not register or unregister a recorder, since that would invalidate this loop's
    // iterators.
    for (DcRecorder* r : live_recorders())
        r->forget(o);
}

void rec_register(DcRecorder* r) { live_recorders().push_back(r); }

void rec_unregister(DcRecorder* r)
{
    auto& v = live_recorders();
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}

// {==== object table

int RecObjects::find(const GdiObject* o) const
{
    // Free slots are null, so `o` must be a real object; a null would match the first free slot.
    for (size_t i = 0; i < slots_.size(); i++)
        if (slots_[i] == o)
            return (int)i;
    return -1;
}

// With first_ 1 an empty table grows to one unused slot 0 and the object goes to slot 1. After
// remove(1) the next add takes slot 1 again. Duplicates are not looked for: adding an object twice
// takes two slots and two references, so call find first.
int RecObjects::add(GdiObject* o)
{
    if (slots_.size() < (size_t)first_)
        slots_.resize((size_t)first_, nullptr);
    size_t i = (size_t)first_;
    while (i < slots_.size() && slots_[i])
        i++;
    if (i == slots_.size())
        slots_.push_back(nullptr);
    obj_ref(o);
    slots_[i] = o;
    return (int)i;
}

// Slots out of range or already free are ignored. The vector does not shrink, so peak() still
// counts the slot.
void RecObjects::remove(int slot)
{
    if (slot >= 0 && (size_t)slot < slots_.size() && slots_[(size_t)slot]) {
        obj_unref(slots_[(size_t)slot]);
        slots_[(size_t)slot] = nullptr;
    }
}

void RecObjects::clear()
{
    for (GdiObject*& o : slots_) {
        obj_unref(o);
        o = nullptr;
    }
}

int stock_index_of(const GdiObject* o)
{
    if (!o || !o->stock)
        return -1;
    for (int i = WHITE_BRUSH; i <= DC_PEN; i++)
        if (stock_object(i) == o)
            return i;
    return -1;
}
// }====

// {==== metafile objects and files

MetaBits* metabits_get(const void* h, Kind k) { return handle_as<MetaBits>(h, k); }

void* metabits_new(Kind k, std::vector<uint8_t> bytes)
{
    auto* m = new MetaBits(k);
    m->bytes = std::move(bytes);
    return handle_register<void*>(m);
}

HDC rec_open(DcType type, int depth, DcRecorder* r, const char* file)
{
    // Probing now makes a bad path fail before anything is recorded. The real file is written only
    // in rec_close, so that step can still fail.
    if (file && !file_writable(file)) {
        delete r;
        return platform_fail(HDC(nullptr), ERROR_PATH_NOT_FOUND);
    }
    DC* d = dc_alloc(type, nullptr, depth);
    d->recorder = r;
    HDC h = dc_new(d);
    if (!h)
        delete r;   // dc_new freed the context, which does not delete its recorder
    return h;
}

// `path` is read after the recorder is deleted, so it must not refer to a string the recorder
// owns. The context is gone on return even when the call fails.
void* rec_close(HDC dc, DC* d, Kind k, std::vector<uint8_t> bytes, const std::string& path)
{
    delete d->recorder;
    d->recorder = nullptr;
    DeleteDC(dc);
    if (bytes.empty())
        return platform_fail(nullptr, ERROR_NOT_ENOUGH_MEMORY);
    // the handle first: a file is written only for a metafile that exists
    void* h = metabits_new(k, path.empty() ? std::move(bytes) : bytes);
    // `bytes` is still whole here, because it was moved from only when `path` is empty.
    if (h && !path.empty() && !write_file(path.c_str(), bytes)) {
        metabits_delete(h, k);
        return platform_fail(nullptr, ERROR_WRITE_FAULT);
    }
    return h;
}

UINT metabits_bits(const void* h, Kind k, UINT size, void* buf)
{
    MetaBits* m = metabits_get(h, k);
    if (!m)
        return platform_fail(0u, ERROR_INVALID_HANDLE);
    if (!buf)
        return (UINT)m->bytes.size();
    // A short buffer gets nothing rather than a cut-off metafile: 100 bytes into a buffer of 64
    // returns 0.
    if (size < m->bytes.size())
        return platform_fail(0u);
    std::memcpy(buf, m->bytes.data(), m->bytes.size());
    return (UINT)m->bytes.size();
}

void* metabits_copy(const void* h, Kind k, const char* file)
{
    MetaBits* m = metabits_get(h, k);
    if (!m)
        return platform_fail(nullptr, ERROR_INVALID_HANDLE);
    // Only a null `file` means a copy in memory; an empty name makes write_file fail, and with it
    // the copy.
    if (file && !write_file(file, m->bytes))
        return platform_fail(nullptr, ERROR_WRITE_FAULT);
    return metabits_new(k, m->bytes);
}

BOOL metabits_delete(const void* h, Kind k)
{
    MetaBits* m = metabits_get(h, k);
    if (!m)
        return platform_fail(FALSE, ERROR_INVALID_HANDLE);
    // The handle is dropped while the object surely exists; obj_unref may free it, so it comes
    // last.
    handle_drop(m);
    obj_unref(m);
    return TRUE;
}

bool read_file(const char* path, size_t limit, std::vector<uint8_t>* out)
{
    if (!path)
        return false;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    struct stat st;
    // Only a regular file has a size to rely on, and the limit is checked before memory is
    // allocated. An empty file succeeds with zero bytes.
    bool ok = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && (size_t)st.st_size <= limit;
    if (ok) {
        out->resize((size_t)st.st_size);
        ok = std::fread(out->data(), 1, out->size(), f) == out->size();
    }
    std::fclose(f);
    return ok;
}

// Tries the same temporary name write_file uses, so an existing file at `path` is not touched.
// `path` must not be null.
bool file_writable(const char* path)
{
    std::string tmp = std::string(path) + ".part";
    FILE* f = *path ? std::fopen(tmp.c_str(), "wb") : nullptr;
    if (!f)
        return false;
    std::fclose(f);
    unlink(tmp.c_str());
    return true;
}

bool write_file(const char* path, const std::vector<uint8_t>& bytes)
{
    if (!path || !*path)
        return false;
    std::string tmp = std::string(path) + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes buffered data, so a full disk may show only here. It stands first in the
    // condition so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), path) == 0;
    if (!ok)
        unlink(tmp.c_str());
    return ok;
}
// }====

// {==== conversions

std::vector<uint16_t> latin1_to_utf16(const char* s, int n)
{
    std::vector<uint16_t> w((size_t)std::max(n, 0));
    // Going through uint8_t avoids sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9 where char
    // is signed.
    for (int i = 0; i < n; i++)
        w[(size_t)i] = (uint8_t)s[i];
    return w;
}

std::vector<char> utf16_to_latin1(const uint16_t* s, size_t n)
{
    std::vector<char> c(n);
    // Each 16-bit unit gives one byte, so the length is kept and a surrogate pair becomes two
    // question marks.
    for (size_t i = 0; i < n; i++)
        c[i] = s[i] < 256 ? (char)s[i] : '?';
    return c;
}

size_t dib_bits_size(const BITMAPINFOHEADER& h)
{
    // The length of run-length data cannot be worked out from the dimensions, so the header's own
    // figure is used; 0 there reads as failure to callers.
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
        return h.biSizeImage;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biBitCount == 0 || h.biBitCount > 32)
        return 0;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, so 8 words or 32 bytes. A
    // height of -5 (top-down) counts as 5 rows, 160 bytes in all.
    size_t stride = (((size_t)h.biWidth * h.biBitCount + 31) / 32) * 4;
    size_t rows = (size_t)(h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight);
    if (stride * rows > kMaxBitmapBytes)
        return 0;
    return stride * rows;
}

size_t dib_info_size(const BITMAPINFOHEADER& h, UINT usage)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024)
        return 0;
    // An explicit count wins; otherwise depths up to 8 have a full table, such as 16 entries for 4
    // bits, and deeper ones none.
    size_t colors = h.biClrUsed ? h.biClrUsed : h.biBitCount <= 8 ? (size_t)1 << h.biBitCount : 0;
    if (colors > 256)
        return 0;
    size_t entry = usage == DIB_PAL_COLORS ? 2 : 4;
    // The three colour masks follow only the plain 40-byte header; larger ones hold them inside
    // biSize.
    size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    // The table is rounded up to 4 bytes: three 2-byte palette indices take 8, not 6.
    return h.biSize + masks + ((colors * entry + 3) & ~(size_t)3);
}

// 8 x 8 pattern of a pattern brush as a bottom-up DIB: 1 bit per pixel for
// monochrome patterns (table black, white), else 32.
void pattern_dib_of(const Brush* b, std::vector<uint8_t>* info, std::vector<uint8_t>* bits)
{
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = 8;
    h.biHeight = 8;
    h.biPlanes = 1;
    h.biBitCount = b->mono ? 1 : 32;
    info->assign((const uint8_t*)&h, (const uint8_t*)&h + sizeof h);
    if (b->mono) {
        const RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        info->insert(info->end(), (const uint8_t*)table, (const uint8_t*)table + sizeof table);
        bits->assign(32, 0);
        // A 1-bit row of 8 pixels is one byte plus three of padding. Pattern row 0 goes last, at
        // offset 28.
        for (int y = 0; y < 8; y++)
            (*bits)[(size_t)(7 - y) * 4] = b->mono_bits[y];
        return;
    }
    bits->assign(256, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            COLORREF c = b->colors[y][x];
            uint8_t* p = bits->data() + ((size_t)(7 - y) * 8 + x) * 4;
            p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
        }
}

bool dib_of_dc(DC* src, RECT r, std::vector<uint8_t>* info, std::vector<uint8_t>* bits)
{
    // A recording context has no pixels, so it cannot serve as a source.
    Bitmap* sb = src->recorder ? nullptr : src->target();
    if (!sb)
        return false;
    long long w = (long long)r.right - r.left, h = (long long)r.bottom - r.top;
    if (w <= 0 || h <= 0 || w * h > (long long)kMaxSourcePixels)
        return false;
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = (LONG)w;
    bih.biHeight = (LONG)h;
    bih.biPlanes = 1;
    bih.biBitCount = 32;
    bih.biCompression = BI_RGB;
    info->assign((const uint8_t*)&bih, (const uint8_t*)&bih + sizeof bih);
    bits->assign((size_t)(w * h * 4), 0);
    for (long long y = 0; y < h; y++) {
        uint8_t* row = bits->data() + (size_t)((h - 1 - y) * w * 4);   // bottom-up
        int sy = (int)(r.top + y);
        for (long long x = 0; x < w; x++) {
            int sx = (int)(r.left + x);
            COLORREF c = 0;
            // Pixels outside the bitmap stay black, so a rectangle may hang over its edges.
            if (sx >= 0 && sy >= 0 && sx < sb->width && sy < sb->height)
                c = bitmap_pixel_color(sb, bitmap_get_pixel(sb, sx, sy));
            uint8_t* p = row + x * 4;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    return true;
}
// The DIB of a record (header at offBmi, bits at offBits), when both lie in
// the record and the bits cover the rows the header describes.
bool record_dib(const char* rec, size_t size, uint32_t off_bmi, uint32_t cb_bmi, uint32_t off_bits,
                uint32_t cb_bits, RecordDib* out)
{
    // Each offset is checked before it is subtracted, so the unsigned difference cannot wrap. With
    // size 100, offset 90 and 40 header bytes, 40 > 10 refuses the record.
    if (cb_bmi < sizeof(BITMAPINFOHEADER) || off_bmi > size || cb_bmi > size - off_bmi || off_bits > size ||
        cb_bits > size - off_bits)
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, rec + off_bmi, sizeof h);
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return false;
    size_t need = dib_bits_size(h), table = dib_info_size(h, DIB_RGB_COLORS);
    // The record may carry more than needed; only the computed sizes are copied.
    if (!need || need > cb_bits || !table || table > cb_bmi)
        return false;
    // aligned copies: records need not keep the header's fields aligned
    out->info.assign((table + 3) / 4, 0);
    out->bits.assign((need + 3) / 4, 0);
    std::memcpy(out->info.data(), rec + off_bmi, table);
    std::memcpy(out->bits.data(), rec + off_bits, need);
    return true;
}

HBRUSH brush_of_pattern_dib(const BITMAPINFO* info, const void* bits, bool mono)
{
    // Only the top-left 8 x 8 pixels make the pattern. A monochrome pattern
    // goes into a 1-bit bitmap (its bits then paint in the text and
    // background colours), any other into a 32-bit one.
    const BITMAPINFOHEADER& h = info->bmiHeader;
    mono = mono && h.biBitCount == 1;
    HDC tmp = CreateCompatibleDC(nullptr);
    HBITMAP bm = tmp ? CreateBitmap(h.biWidth, std::abs(h.biHeight), 1, mono ? 1 : 32, nullptr) : nullptr;
    HBRUSH br = nullptr;
    // SetDIBits returns the number of rows set, so 0 means failure. `bits` must cover every row of
    // the header, which record_dib checks for DIBs taken from records.
    if (bm && SetDIBits(tmp, bm, 0, (UINT)std::abs(h.biHeight), bits, info, DIB_RGB_COLORS) > 0)
        br = CreatePatternBrush(bm);
    // CreatePatternBrush takes its own copy of the pattern, so the bitmap can go whether or not a
    // brush was made.
    if (bm)
        DeleteObject(bm);
    if (tmp)
        DeleteDC(tmp);
    return br;
}
// }====

}  // namespace plat
