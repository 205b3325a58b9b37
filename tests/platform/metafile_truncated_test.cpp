// metafile_truncated_test.cpp - every record type the players read, cut
// short at every length its size field can say: the cut record is skipped
// whole (a record that makes an object still takes its slot) or, when only
// an optional tail was cut, plays as the whole record does. Nothing is read
// outside a record; the sanitizer build runs these too, and the inputs the
// fuzzers found are played again here.
#include "gdi_canvas.h"
#include "metafile_scene.h"

extern "C" {
#include <uwmf.h>
}

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t get32(const Bytes& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
void put32(Bytes& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
void put16(Bytes& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }

// A metafile of either kind as bytes, with the framing both kinds share:
// records one after the other, each with its size, from the one after the
// header to the end record.
struct Metafile {
    bool  wmf;
    Bytes bytes;

    size_t   first() const { return wmf ? 18 : get32(bytes, 4); }
    size_t   size_at(size_t at) const { return wmf ? 2 * (size_t)get32(bytes, at) : get32(bytes, at + 4); }
    // WMF types are the function's low byte, as the U_WMR_ names are
    uint32_t type_at(size_t at) const { return wmf ? bytes[at + 4] : get32(bytes, at); }
    bool     is_end(size_t at) const { return wmf ? bytes[at + 4] == 0 && bytes[at + 5] == 0 : type_at(at) == U_EMR_EOF; }

    std::vector<size_t> records() const
    {
        std::vector<size_t> r;
        for (size_t at = first(); at < bytes.size() && !is_end(at); at += size_at(at))
            r.push_back(at);
        return r;
    }
    size_t end_record() const { return records().empty() ? first() : records().back() + size_at(records().back()); }

    // The bytes with `old` bytes at `at` replaced by `rec`, and the header's
    // totals (file size, largest record, record count) made to agree.
    Metafile spliced(size_t at, size_t old, const Bytes& rec) const
    {
        Metafile m = *this;
        m.bytes.erase(m.bytes.begin() + (ptrdiff_t)at, m.bytes.begin() + (ptrdiff_t)(at + old));
        m.bytes.insert(m.bytes.begin() + (ptrdiff_t)at, rec.begin(), rec.end());
        if (wmf) {
            uint32_t largest = 3;
            for (size_t r : m.records())
                largest = std::max(largest, (uint32_t)(m.size_at(r) / 2));
            put32(m.bytes, 6, (uint32_t)(m.bytes.size() / 2));
            put32(m.bytes, 12, largest);
        } else {
            put32(m.bytes, 48, (uint32_t)m.bytes.size());
            put32(m.bytes, 52, (uint32_t)m.records().size() + 2);
        }
        return m;
    }

    // The record at `at` cut to its first `n` bytes, its size field saying so.
    Bytes cut(size_t at, size_t n) const
    {
        Bytes rec(bytes.begin() + (ptrdiff_t)at, bytes.begin() + (ptrdiff_t)(at + n));
        wmf ? put32(rec, 0, (uint32_t)(n / 2)) : put32(rec, 4, (uint32_t)n);
        return rec;
    }

    // The played picture's pixels; empty when the bits are refused.
    std::vector<uint32_t> picture() const
    {
        GdiCanvas c(kSceneW, kSceneH);
        if (wmf) {
            HMETAFILE h = SetMetaFileBitsEx((UINT)bytes.size(), bytes.data());
            if (!h)
                return {};
            PlayMetaFile(c.dc, h);
            DeleteMetaFile(h);
        } else {
            HENHMETAFILE h = SetEnhMetaFileBits((UINT)bytes.size(), bytes.data());
            if (!h)
                return {};
            RECT r = {0, 0, kSceneW, kSceneH};
            PlayEnhMetaFile(c.dc, h, &r);
            DeleteEnhMetaFile(h);
        }
        std::vector<uint32_t> px((size_t)kSceneW * kSceneH);
        GetBitmapBits(c.bm, (LONG)(px.size() * 4), px.data());
        return px;
    }
};

// Draws records of every type the players read that a recording context
// writes, each type's first record leaving a mark of its own where a
// drawing call makes it.
void draw_every_record(HDC dc, bool wmf)
{
    draw_scene(dc, wmf);
    SetROP2(dc, R2_COPYPEN);
    SetPolyFillMode(dc, WINDING);
    SetStretchBltMode(dc, COLORONCOLOR);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetTextCharacterExtra(dc, 1);
    SetArcDirection(dc, AD_CLOCKWISE);
    SetBrushOrgEx(dc, 1, 1, nullptr);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 0));

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 90, 0));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(120, 0, 120));
    HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, hatch);
    RoundRect(dc, 2, 2, 30, 20, 6, 6);
    Arc(dc, 32, 2, 60, 20, 60, 10, 32, 10);
    Chord(dc, 62, 2, 90, 20, 90, 10, 62, 10);
    SetPixel(dc, 95, 5, RGB(1, 2, 3));
    PatBlt(dc, 100, 2, 8, 8, PATCOPY);
    POINT poly[6] = {{2, 104}, {12, 104}, {7, 114}, {20, 104}, {30, 104}, {25, 114}};
    INT counts[2] = {3, 3};
    PolyPolygon(dc, poly, counts, 2);
    DWORD line_counts[2] = {3, 3};
    PolyPolyline(dc, poly, line_counts, 2);
    MoveToEx(dc, 40, 104, nullptr);
    POINT to[2] = {{50, 114}, {60, 104}};
    PolylineTo(dc, to, 2);

    // a palette, and a bitmap copied from a context of its own
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } lp = {{0x300, 2, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}}};
    HPALETTE pal = CreatePalette(&lp.head);
    HPALETTE old_pal = SelectPalette(dc, pal, FALSE);
    RealizePalette(dc);
    HDC src = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(6, 6, 1, 32, nullptr);
    HGDIOBJ old_bm = SelectObject(src, bm);
    PatBlt(src, 0, 0, 6, 6, BLACKNESS);
    BitBlt(dc, 110, 104, 6, 6, src, 0, 0, SRCCOPY);
    SelectObject(src, old_bm);
    DeleteObject(bm);
    DeleteDC(src);

    // opaque text in a clip rectangle, with its own spacing
    RECT box = {120, 2, 158, 20};
    INT dx[3] = {9, 9, 9};
    ExtTextOutA(dc, 122, 4, ETO_OPAQUE | ETO_CLIPPED, &box, "abc", 3, dx);

    // the mapping and the clip, last, so that they move or cut the patterns
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 6, 6, nullptr);
    SetViewportExtEx(dc, 3, 3, nullptr);
    SetWindowOrgEx(dc, -4, -4, nullptr);
    SetViewportOrgEx(dc, 2, 2, nullptr);
    IntersectClipRect(dc, 0, 0, 300, 200);
    ExcludeClipRect(dc, 4, 4, 8, 8);
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, nullptr);
    uint32_t px[64];
    for (int i = 0; i < 64; i++)
        px[i] = i % 3 ? 0x00C08040u : 0x00203040u;
    HBITMAP colour = CreateBitmap(8, 8, 1, 32, px);
    HBRUSH mono_brush = CreatePatternBrush(mono), colour_brush = CreatePatternBrush(colour);
    RECT a = {0, 48, 60, 90}, b = {60, 48, 120, 90};
    FillRect(dc, &a, mono_brush);
    FillRect(dc, &b, colour_brush);
    SelectClipRgn(dc, nullptr);

    SelectPalette(dc, old_pal, FALSE);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    for (HGDIOBJ o : {(HGDIOBJ)pen, (HGDIOBJ)hatch, (HGDIOBJ)pal, (HGDIOBJ)mono_brush, (HGDIOBJ)colour_brush,
                      (HGDIOBJ)mono, (HGDIOBJ)colour})
        DeleteObject(o);
}

// The recording, with the text records recorders do not write added last
// (WMF TEXTOUT; EMF EXTTEXTOUTA, the wide record's bytes read as 8-bit
// text), where reading past one would leave the bits.
Metafile recorded(bool wmf)
{
    Metafile m{wmf, {}};
    if (wmf) {
        HDC dc = CreateMetaFileA(nullptr);
        draw_every_record(dc, wmf);
        HMETAFILE h = CloseMetaFile(dc);
        m.bytes.resize(GetMetaFileBitsEx(h, 0, nullptr));
        GetMetaFileBitsEx(h, (UINT)m.bytes.size(), m.bytes.data());
        DeleteMetaFile(h);
        Bytes text(18);
        put32(text, 0, 9);
        put16(text, 4, 0x0521);
        put16(text, 6, 7);
        std::memcpy(&text[8], "Textout", 7);
        put16(text, 14, 60);   // y
        put16(text, 16, 70);   // x
        return m.spliced(m.end_record(), 0, text);
    }
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    draw_every_record(dc, wmf);
    HENHMETAFILE h = CloseEnhMetaFile(dc);
    m.bytes.resize(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, (UINT)m.bytes.size(), m.bytes.data());
    DeleteEnhMetaFile(h);
    for (size_t at : m.records())
        if (m.type_at(at) == U_EMR_EXTTEXTOUTW) {
            Bytes text(m.bytes.begin() + (ptrdiff_t)at, m.bytes.begin() + (ptrdiff_t)(at + m.size_at(at)));
            put32(text, 0, U_EMR_EXTTEXTOUTA);
            return m.spliced(m.end_record(), 0, text);
        }
    ADD_FAILURE() << "no text in the recording";
    return m;
}

struct Played {
    uint32_t    type;
    const char* name;
    bool        creates;   // makes an object (WMF: takes a slot even when refused)
};

// The types the players read, as the formats name them.
const Played kWmfPlayed[] = {
    {U_WMR_SETBKMODE, "SETBKMODE", false}, {U_WMR_SETMAPMODE, "SETMAPMODE", false},
    {U_WMR_SETROP2, "SETROP2", false}, {U_WMR_SETPOLYFILLMODE, "SETPOLYFILLMODE", false},
    {U_WMR_SETSTRETCHBLTMODE, "SETSTRETCHBLTMODE", false}, {U_WMR_SETTEXTCHAREXTRA, "SETTEXTCHAREXTRA", false},
    {U_WMR_SETTEXTALIGN, "SETTEXTALIGN", false}, {U_WMR_MOVETO, "MOVETO", false}, {U_WMR_LINETO, "LINETO", false},
    {U_WMR_SETWINDOWORG, "SETWINDOWORG", false}, {U_WMR_SETWINDOWEXT, "SETWINDOWEXT", false},
    {U_WMR_SETVIEWPORTORG, "SETVIEWPORTORG", false}, {U_WMR_SETVIEWPORTEXT, "SETVIEWPORTEXT", false},
    {U_WMR_RECTANGLE, "RECTANGLE", false}, {U_WMR_ELLIPSE, "ELLIPSE", false},
    {U_WMR_INTERSECTCLIPRECT, "INTERSECTCLIPRECT", false}, {U_WMR_EXCLUDECLIPRECT, "EXCLUDECLIPRECT", false},
    {U_WMR_ROUNDRECT, "ROUNDRECT", false}, {U_WMR_ARC, "ARC", false}, {U_WMR_PIE, "PIE", false},
    {U_WMR_CHORD, "CHORD", false}, {U_WMR_POLYLINE, "POLYLINE", false}, {U_WMR_POLYGON, "POLYGON", false},
    {U_WMR_POLYPOLYGON, "POLYPOLYGON", false}, {U_WMR_PATBLT, "PATBLT", false}, {U_WMR_SETPIXEL, "SETPIXEL", false},
    {U_WMR_SETTEXTCOLOR, "SETTEXTCOLOR", false}, {U_WMR_SETBKCOLOR, "SETBKCOLOR", false},
    {U_WMR_SAVEDC, "SAVEDC", false}, {U_WMR_RESTOREDC, "RESTOREDC", false}, {U_WMR_TEXTOUT, "TEXTOUT", false},
    {U_WMR_EXTTEXTOUT, "EXTTEXTOUT", false}, {U_WMR_STRETCHDIB, "STRETCHDIB", false},
    {U_WMR_SELECTOBJECT, "SELECTOBJECT", false}, {U_WMR_SELECTPALETTE, "SELECTPALETTE", false},
    {U_WMR_REALIZEPALETTE, "REALIZEPALETTE", false}, {U_WMR_DELETEOBJECT, "DELETEOBJECT", false},
    {U_WMR_CREATEPENINDIRECT, "CREATEPENINDIRECT", true}, {U_WMR_CREATEBRUSHINDIRECT, "CREATEBRUSHINDIRECT", true},
    {U_WMR_DIBCREATEPATTERNBRUSH, "DIBCREATEPATTERNBRUSH", true},
    {U_WMR_CREATEFONTINDIRECT, "CREATEFONTINDIRECT", true}, {U_WMR_CREATEPALETTE, "CREATEPALETTE", true},
};
const Played kEmfPlayed[] = {
    {U_EMR_SETBKMODE, "SETBKMODE", false}, {U_EMR_SETPOLYFILLMODE, "SETPOLYFILLMODE", false},
    {U_EMR_SETROP2, "SETROP2", false}, {U_EMR_SETSTRETCHBLTMODE, "SETSTRETCHBLTMODE", false},
    {U_EMR_SETTEXTALIGN, "SETTEXTALIGN", false}, {U_EMR_SETARCDIRECTION, "SETARCDIRECTION", false},
    {U_EMR_SETTEXTCOLOR, "SETTEXTCOLOR", false}, {U_EMR_SETBKCOLOR, "SETBKCOLOR", false},
    {U_EMR_MOVETOEX, "MOVETOEX", false}, {U_EMR_LINETO, "LINETO", false}, {U_EMR_POLYLINE, "POLYLINE", false},
    {U_EMR_POLYGON, "POLYGON", false}, {U_EMR_POLYLINETO, "POLYLINETO", false},
    {U_EMR_POLYPOLYLINE, "POLYPOLYLINE", false}, {U_EMR_POLYPOLYGON, "POLYPOLYGON", false},
    {U_EMR_RECTANGLE, "RECTANGLE", false}, {U_EMR_ELLIPSE, "ELLIPSE", false}, {U_EMR_ROUNDRECT, "ROUNDRECT", false},
    {U_EMR_ARC, "ARC", false}, {U_EMR_PIE, "PIE", false}, {U_EMR_CHORD, "CHORD", false},
    {U_EMR_SETPIXELV, "SETPIXELV", false}, {U_EMR_BITBLT, "BITBLT", false},
    {U_EMR_STRETCHDIBITS, "STRETCHDIBITS", false}, {U_EMR_EXTTEXTOUTA, "EXTTEXTOUTA", false},
    {U_EMR_EXTTEXTOUTW, "EXTTEXTOUTW", false}, {U_EMR_SAVEDC, "SAVEDC", false},
    {U_EMR_RESTOREDC, "RESTOREDC", false}, {U_EMR_SETMAPMODE, "SETMAPMODE", false},
    {U_EMR_SETWINDOWORGEX, "SETWINDOWORGEX", false}, {U_EMR_SETVIEWPORTORGEX, "SETVIEWPORTORGEX", false},
    {U_EMR_SETWINDOWEXTEX, "SETWINDOWEXTEX", false}, {U_EMR_SETVIEWPORTEXTEX, "SETVIEWPORTEXTEX", false},
    {U_EMR_SETBRUSHORGEX, "SETBRUSHORGEX", false}, {U_EMR_INTERSECTCLIPRECT, "INTERSECTCLIPRECT", false},
    {U_EMR_EXCLUDECLIPRECT, "EXCLUDECLIPRECT", false}, {U_EMR_EXTSELECTCLIPRGN, "EXTSELECTCLIPRGN", false},
    {U_EMR_REALIZEPALETTE, "REALIZEPALETTE", false}, {U_EMR_SELECTOBJECT, "SELECTOBJECT", false},
    {U_EMR_SELECTPALETTE, "SELECTPALETTE", false}, {U_EMR_DELETEOBJECT, "DELETEOBJECT", false},
    {U_EMR_CREATEPEN, "CREATEPEN", true}, {U_EMR_EXTCREATEPEN, "EXTCREATEPEN", true},
    {U_EMR_CREATEBRUSHINDIRECT, "CREATEBRUSHINDIRECT", true},
    {U_EMR_CREATEDIBPATTERNBRUSHPT, "CREATEDIBPATTERNBRUSHPT", true},
    {U_EMR_CREATEMONOBRUSH, "CREATEMONOBRUSH", true},
    {U_EMR_EXTCREATEFONTINDIRECTW, "EXTCREATEFONTINDIRECTW", true},
    {U_EMR_CREATEPALETTE, "CREATEPALETTE", true},
};

// For the first record of each played type, each shorter length its size
// field can give (down to the bare record header): the picture is the one
// with the record skipped, or, for a cut into an optional tail, the whole
// record's. A skipped WMF object record becomes one the player only gives a
// slot (CREATEREGION), an EMF record is taken out.
void check_every_cut(bool wmf, const Played* types, size_t count)
{
    const Metafile m = recorded(wmf);
    const std::vector<uint32_t> whole = m.picture();
    ASSERT_FALSE(whole.empty());
    const size_t unit = wmf ? 2 : 4, header = wmf ? 6 : 8;
    std::set<uint32_t> done;
    int changed_by_a_cut = 0;
    for (size_t at : m.records()) {
        uint32_t type = m.type_at(at);
        const Played* p = std::find_if(types, types + count, [&](const Played& t) { return t.type == type; });
        if (p == types + count || !done.insert(type).second)
            continue;
        SCOPED_TRACE(p->name);
        size_t size = m.size_at(at);
        Bytes skipped;
        if (wmf && p->creates) {
            skipped = m.cut(at, size);
            skipped[4] = U_WMR_CREATEREGION;
            skipped[5] = 0x06;
        }
        const std::vector<uint32_t> without = m.spliced(at, size, skipped).picture();
        ASSERT_FALSE(without.empty());
        for (size_t n = header; n < size; n += unit) {
            SCOPED_TRACE(testing::Message() << "cut to " << n << " of " << size << " bytes");
            const std::vector<uint32_t> got = m.spliced(at, size, m.cut(at, n)).picture();
            ASSERT_FALSE(got.empty()) << "the framing is sound: the bits must be taken";
            EXPECT_TRUE(got == without || got == whole);
            changed_by_a_cut += got != whole;
        }
    }
    for (size_t i = 0; i < count; i++)
        EXPECT_TRUE(done.count(types[i].type)) << types[i].name << " is not in the recording";
    EXPECT_GT(changed_by_a_cut, 0);
}

TEST(MetafileTruncated, WindowsRecordsCutShortAreSkippedWhole)
{
    check_every_cut(true, kWmfPlayed, std::size(kWmfPlayed));
}

TEST(MetafileTruncated, EnhancedRecordsCutShortAreSkippedWhole)
{
    check_every_cut(false, kEmfPlayed, std::size(kEmfPlayed));
}

// The metafile fuzzer's finds, each kept with its fix: taken or refused, and
// when taken played through both players and converted.
TEST(MetafileTruncated, FuzzerFindsPlayCleanly)
{
    const std::filesystem::path dir = std::filesystem::path(QEL3D_SOURCE_DIR) / "fuzz/regressions/metafile";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        files++;
        GdiCanvas c(64, 64);
        RECT r = {0, 0, 64, 64};
        if (HENHMETAFILE e = SetEnhMetaFileBits((UINT)b.size(), b.data())) {
            EXPECT_TRUE(PlayEnhMetaFile(c.dc, e, &r));
            DeleteEnhMetaFile(e);
        }
        if (HMETAFILE w = SetMetaFileBitsEx((UINT)b.size(), b.data())) {
            EXPECT_TRUE(PlayMetaFile(c.dc, w));
            DeleteMetaFile(w);
            DeleteEnhMetaFile(SetWinMetaFileBits((UINT)b.size(), b.data(), nullptr, nullptr));
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
