// record_p.h - recording contexts: the hooks the drawing and state calls
// pass to a metafile recorder, and the metafile objects. Private to platform/.
//
// A recording context (DC::recorder set) keeps its state like any context,
// so the Get calls, text measuring and the mapping answer as usual, but it
// has no pixels: each drawing call hands its logical arguments to the
// recorder instead of rasterising, and each state call is recorded after it
// succeeded. Recorders hold a reference on every object in their object
// table, so a table entry never dangles; DeleteObject tells every live
// recorder first (rec_forget), which records the deletion and frees the slot.
#pragma once

#include "dc_p.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace plat {

// The calls a recorder takes; arguments are the call's own, in order.
enum class RecOp : uint8_t {
    None,
    // drawing (logical units)
    LineTo, Rectangle, RoundRect, Ellipse, Arc, Pie, Chord, PatBlt, SetPixel,
    Polyline, PolylineTo, Polygon, PolyPolygon, PolyPolyline,
    // state
    MoveTo, SaveDC, RestoreDC, SetMapMode, SetWindowOrg, SetWindowExt, SetViewportOrg, SetViewportExt,
    IntersectClip, ExcludeClip, ResetClip, SetTextColor, SetBkColor, SetBkMode, SetTextAlign, SetROP2,
    SetPolyFillMode, SetStretchBltMode, SetTextCharExtra, SetArcDirection, SetBrushOrg, RealizePalette,
};

// A device-independent bitmap drawn into a rectangle (StretchDIBits, and
// BitBlt/StretchBlt with their source turned into a DIB).
struct RecDib {
    int x, y, w, h;                 // destination [logical units]
    int sx, sy, sw, sh;             // source [DIB pixels, lower left for bottom-up]
    const BITMAPINFO* info;         // borrowed; header and colour table
    size_t info_size;               // [bytes] of *info in use
    const void* bits;               // borrowed
    size_t bits_size;               // [bytes]
    UINT usage;                     // DIB_RGB_COLORS or DIB_PAL_COLORS
    DWORD rop;
};

struct DcRecorder {
    virtual ~DcRecorder();
    // Drawing and state calls with integer arguments.
    virtual void op(DC* d, RecOp op, const int* a, int n) = 0;
    // Point lists: `n` points in `polys` lists of `counts` points each (one
    // list: polys 1 and counts may be null).
    virtual void points(DC* d, RecOp op, const POINT* pts, int n, const INT* counts, int polys) = 0;
    // A pen, brush, font or palette selected into the context.
    virtual void select(DC* d, GdiObject* o) = 0;
    virtual void text(DC* d, int x, int y, UINT options, const RECT* r, const char* s, int n,
                      const INT* dx) = 0;
    virtual void dib(DC* d, const RecDib& b) = 0;
    // Device capabilities the context answers; false: as the context's own.
    virtual bool caps(int index, int* value) = 0;
    // `o` is being deleted: record it and free its slot, if it has one.
    virtual void forget(GdiObject* o) = 0;
};

// The context behind `h` when it records, else null.
DC*  recording(HDC h);
// Records a call on `h` when it records (state calls: after they succeeded).
void rec_state(HDC h, RecOp op, std::initializer_list<int> a);
// The same for a context already looked up: attribute calls come per
// polygon, and a second look-up would cost as much as the call.
inline void rec_state(DC* d, RecOp op, std::initializer_list<int> a)
{
    if (d->recorder)
        d->recorder->op(d, op, a.begin(), (int)a.size());
}
// Drawing calls on a recording context: record and answer TRUE.
BOOL rec_draw(DC* d, RecOp op, std::initializer_list<int> a);
// `n` < 0: the sum of `counts`, which are checked.
BOOL rec_points(DC* d, RecOp op, const POINT* pts, int n, const INT* counts, int polys);
// Transfers on a recording context: PatBlt-like calls are recorded as they
// are; a source context's pixels become a DIB; FillRect selects the brush
// around a PATCOPY, FrameRect does so for each side (one logical unit wide).
BOOL rec_blt(DC* d, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
int  rec_brush_rect(DC* d, const RECT& r, Brush* b, bool frame);
// A DIB (sizes of the header and bits are taken from the header when 0);
// false when its sizes cannot be had.
bool rec_dib(DC* d, RecDib b);
// Every live recorder forgets `o` (DeleteObject calls it first).
void rec_forget(GdiObject* o);
void rec_register(DcRecorder* r);     // live recorders, for rec_forget
void rec_unregister(DcRecorder* r);

// The object table of a recording: slots in order, the lowest free one
// reused first, as both formats require. Each entry holds a reference.
class RecObjects {
public:
    explicit RecObjects(int first) : first_(first) {}
    ~RecObjects() { clear(); }
    int  find(const GdiObject* o) const;     // slot, or -1
    int  add(GdiObject* o);                  // the slot it went to
    void remove(int slot);
    void clear();
    int  peak() const { return (int)slots_.size(); }   // slots ever used, `first` included
    std::vector<GdiObject*>& slots() { return slots_; }
private:
    int first_;                              // lowest usable slot (EMF 1, WMF 0)
    std::vector<GdiObject*> slots_;          // referenced; null = free
};

// The stock-object index of `o` (GetStockObject), or -1.
int stock_index_of(const GdiObject* o);

// A closed metafile of either kind: its bits, owned.
struct MetaBits : GdiObject {
    explicit MetaBits(Kind k) : GdiObject(k) {}
    std::vector<uint8_t> bytes;
};

// The metafile objects behind the handles; null when stale or of another kind.
MetaBits* metabits_get(const void* h, Kind k);
// A new metafile object of `k` holding `bytes`, registered; null on failure.
void*     metabits_new(Kind k, std::vector<uint8_t> bytes);
// A recording context of `type` with recorder `r` (which it owns from now)
// that will write `file` (NULL: memory); NULL on failure (also when the
// file cannot be created), `r` freed.
HDC       rec_open(DcType type, int depth, DcRecorder* r, const char* file);
// Ends a recording context: its recorder and the context go; `bytes` (the
// metafile, empty when it could not be made) are written to `path` unless
// it is empty and become a metafile object of `k`. NULL on failure.
void*     rec_close(HDC dc, DC* d, Kind k, std::vector<uint8_t> bytes, const std::string& path);
// The calls both kinds of metafile handles share: the bits (size query
// with a NULL buffer), a copy in memory or a file, deletion.
UINT      metabits_bits(const void* h, Kind k, UINT size, void* buf);
void*     metabits_copy(const void* h, Kind k, const char* file);
BOOL      metabits_delete(const void* h, Kind k);
// Reads a whole regular file (at most `limit` bytes); false on failure.
bool      read_file(const char* path, size_t limit, std::vector<uint8_t>* out);
// Writes a whole file through a temporary one renamed into place, so a
// failure leaves no partial file; false on failure.
bool      write_file(const char* path, const std::vector<uint8_t>& bytes);
// Whether a file can be made at `path` (tried beside it, then removed).
bool      file_writable(const char* path);

// Largest metafile the layer reads or plays [bytes]; beyond it a file is
// refused rather than loaded whole.
constexpr size_t kMaxMetafileBytes = size_t(256) << 20;

// Latin-1 bytes to UTF-16 and back (code points above 255 become '?').
std::vector<uint16_t> latin1_to_utf16(const char* s, int n);
std::vector<char>     utf16_to_latin1(const uint16_t* s, size_t n);

// The bytes of a DIB's pixel rows (header plus table at `info`), 0 when the
// header is not one the layer draws.
size_t dib_bits_size(const BITMAPINFOHEADER& h);
size_t dib_info_size(const BITMAPINFOHEADER& h, UINT usage);
// Builds a 32-bit bottom-up DIB of a device rectangle of a context's target
// (BitBlt sources); false when it has none or the rectangle is too large.
bool   dib_of_dc(DC* src, RECT r, std::vector<uint8_t>* info, std::vector<uint8_t>* bits);
// The 8 x 8 pattern of a pattern brush as a bottom-up DIB: 1 bit per pixel
// with the table black, white for monochrome patterns (players paint them
// in the text and background colours), else 32 bits.
void   pattern_dib_of(const Brush* b, std::vector<uint8_t>* info, std::vector<uint8_t>* bits);
// The DIB of a record (header at off_bmi, bits at off_bits), when both lie
// in the record's `size` bytes, it is uncompressed and the bits cover the
// rows its header describes. The copies are aligned.
struct RecordDib {
    std::vector<uint32_t> info, bits;   // owned, aligned copies
    const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};
bool   record_dib(const char* rec, size_t size, uint32_t off_bmi, uint32_t cb_bmi, uint32_t off_bits,
                  uint32_t cb_bits, RecordDib* out);
// A pattern brush of a played DIB; `mono`: a 1-bit pattern paints in the
// text and background colours. NULL on failure.
HBRUSH brush_of_pattern_dib(const BITMAPINFO* info, const void* bits, bool mono);

}  // namespace plat
