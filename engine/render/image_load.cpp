// image_load.cpp - reading BMP, placeable WMF, WMF and EMF files into the
// loaded image of an image block.
//
// The kind is told by the first bytes of the file. Bitmaps are read into a
// 40-byte BITMAPINFOHEADER with the full colour table of their depth and
// uncompressed bottom-up rows (RLE8 is decoded on the way); metafiles are
// kept as their bits, and each is parsed once by the platform while loading
// so that a file which could never play is refused here. Files are outside
// input: no size they claim is allocated before it is checked, no run may
// write past its row, and any failure leaves nothing allocated.
#include "image_load.h"

#include "core/image_block.h"
#include "core/palette.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/metafile.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int  kProbeBytes = 80;     // bytes read to tell the kind
constexpr int  kReaderBlock = 1280;  // bytes the byte reader fetches at a time
constexpr int  kBmpFileHeader = 14;  // "BM", size, reserved, pixel offset
constexpr int  kPlaceableHeader = 22;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// A side of a bitmap longer than this is taken as a corrupt header.
constexpr long long kMaxBitmapSide = 32767;

// {==== file helpers
struct File {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit File(const char* name)
    {
        h = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~File()
    {
        if (ok())
            CloseHandle(h);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
    bool seek(long long at) const
    {
        return at >= 0 && at <= INT32_MAX &&
               SetFilePointer(h, (LONG)at, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
    }
    // Size [bytes], -1 when unknown.
    long long size() const
    {
        DWORD high = 0;
        DWORD low = GetFileSize(h, &high);
        if (low == INVALID_FILE_SIZE && high == 0)
            return -1;
        return (long long)high << 32 | low;
    }
};

// The first bytes of the file, zero beyond its end; `got` the count read.
struct Probe {
    BYTE b[kProbeBytes] = {};
    int  got = 0;
    uint16_t u16(int at) const { return (uint16_t)(b[at] | b[at + 1] << 8); }
    int16_t  s16(int at) const { return (int16_t)u16(at); }
    uint32_t u32(int at) const { return (uint32_t)u16(at) | (uint32_t)u16(at + 2) << 16; }
};

bool read_probe(const File& f, Probe* p)
{
    DWORD got = 0;
    if (!f.seek(0) || !ReadFile(f.h, p->b, kProbeBytes, &got, nullptr))
        return false;
    p->got = (int)got;
    return true;
}
// }====

// {==== byte reader
// Hands out a file's bytes one at a time from a buffer refilled in blocks;
// after the end (or a failed read) every call answers -1.
struct ByteReader {
    HANDLE h;
    BYTE   buf[kReaderBlock];
    int    count = 0;       // bytes in buf
    int    pos = 0;         // next byte of buf
    bool   ended = false;   // no byte will come any more
    bool   last = false;    // buf holds the file's last block

    explicit ByteReader(HANDLE file) : h(file) {}
    void reset()
    {
        count = pos = 0;
        ended = last = false;
    }
    int next()
    {
        if (ended)
            return -1;
        if (pos >= count) {
            DWORD got = 0;
            if (last || !ReadFile(h, buf, kReaderBlock, &got, nullptr) || got == 0) {
                ended = true;
                return -1;
            }
            count = (int)got;
            pos = 0;
            last = got < (DWORD)kReaderBlock;
        }
        int c = buf[pos++];
        if (last && pos >= count)
            ended = true;
        return c;
    }
};
// }====

// {==== bitmaps
// Reads one row into `row` (lImageWidth bytes, zeroed). False when a run
// would pass the row's end: such a file is corrupt.
bool read_bmp_row(ByteReader& r, DWORD compression, BYTE* row, int width)
{
    if (r.ended)
        return true;   // a short file leaves its remaining rows zero
    if (compression == BI_RGB) {
        for (int i = 0; i < width; i++) {
            int c = r.next();
            if (c < 0)
                break;
            row[i] = (BYTE)c;
        }
        return true;
    }
    if (compression != BI_RLE8)
        return true;   // RLE4 and bit fields are not decoded: the rows stay zero
    int at = 0;
    for (;;) {
        int n = r.next();
        if (n < 0)
            return true;
        if (n > 0) {   // a run of one value
            int v = r.next();
            if (at + n > width)
                return false;
            memset(row + at, v < 0 ? 0 : v, (size_t)n);
            at += n;
            continue;
        }
        int code = r.next();
        if (code < 0 || code == 0)
            return true;   // end of line
        if (code == 1) {   // end of bitmap: the rows after it stay zero
            r.ended = true;
            return true;
        }
        if (code == 2) {   // a delta is not followed; its offsets are skipped
            r.next();
            r.next();
            continue;
        }
        if (at + code > width)   // an absolute run of `code` bytes
            return false;
        for (int i = 0; i < code; i++) {
            int c = r.next();
            row[at++] = c < 0 ? 0 : (BYTE)c;
        }
        if (code & 1)
            r.next();   // runs are padded to whole words
    }
}

int read_bmp(const File& f, const Probe& p, Qel3dLoadedImage* img)
{
    long long file_size = f.size();
    long long offset = p.u32(10), header_size = p.u32(14);
    long long width, height, bits;
    DWORD compression = BI_RGB;
    int entry_bytes;
    if (header_size == 12 && p.got >= kBmpFileHeader + 12) {   // OS/2 core header
        width = p.u16(18);
        height = p.u16(20);
        bits = p.u16(24);
        entry_bytes = 3;
    } else if (header_size >= 40 && p.got >= kBmpFileHeader + 40) {
        width = (int32_t)p.u32(18);
        height = (int32_t)p.u32(22);   // negative: top-down, not read
        bits = p.u16(28);
        compression = p.u32(30);
        entry_bytes = 4;
    } else {
        return 0;
    }
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return 0;
    // RLE8 belongs to 8-bit rows only; any other pairing is corrupt.
    if (compression == BI_RLE8 && bits != 8)
        return 0;
    int colours = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : bits == 16 || bits == 24 ? 0 : -1;
    if (colours < 0)
        return 0;
    long long in_bytes = (bits * width + 15) / 16 * 2;
    long long row = (in_bytes + 3) / 4 * 4;
    long long image_size = row * height;
    long long table_at = kBmpFileHeader + header_size;
    if (image_size > kMaxImageBlockBytes || file_size < 0 || table_at > file_size ||
        offset > file_size)
        return 0;
    img->nColours = colours;
    img->nImageWidthInPixels = (int)width;
    img->nImageWidthInBytes = (int)in_bytes;
    img->nImageDepth = (int)height;
    img->lImageWidth = (int)row;
    img->lDibInfo = 40 + 4 * colours;
    img->lImageSize = (int)image_size;
    if (!image_alloc(&img->dib_info, &img->dib_info_bits, img->lDibInfo))
        return 0;
    // The header is written anew from what was checked: the full table of
    // the depth, rows stored uncompressed (the extra fields of longer
    // headers and their colour masks are not kept).
    BITMAPINFOHEADER* bih = (BITMAPINFOHEADER*)img->dib_info_bits;
    *bih = { 40, (LONG)width, (LONG)height, 1, (WORD)bits, BI_RGB, (DWORD)image_size, 0, 0, 0, 0 };
    if (entry_bytes == 4) {
        bih->biXPelsPerMeter = (LONG)p.u32(38);
        bih->biYPelsPerMeter = (LONG)p.u32(42);
    }
    if (!f.seek(table_at))
        return 0;
    ByteReader r(f.h);
    RGBQUAD* table = (RGBQUAD*)(bih + 1);
    for (int i = 0; i < colours; i++) {
        int b = r.next(), g = r.next(), red = r.next();
        table[i] = { (BYTE)(b < 0 ? 0 : b), (BYTE)(g < 0 ? 0 : g), (BYTE)(red < 0 ? 0 : red), 0 };
        if (entry_bytes == 4)
            r.next();
    }
    if (!f.seek(offset))
        return 0;
    r.reset();
    if (!image_alloc(&img->data, &img->data_bits, image_size))
        return 0;
    for (long long i = 0; i < height; i++)
        if (!read_bmp_row(r, compression, (BYTE*)img->data_bits + i * row, (int)row))
            return 0;
    return 1;
}
// }====

// {==== metafiles
// Keeps the metafile bits the platform gives; `size` is what it reported.
int keep_bits(Qel3dLoadedImage* img, long long size)
{
    if (size <= 0 || size > kMaxImageBlockBytes)
        return 0;
    img->lImageSize = (int)size;
    return image_alloc(&img->data, &img->data_bits, size);
}

int read_placeable_wmf(const File& f, const Probe& p, Qel3dLoadedImage* img)
{
    if (p.got < kPlaceableHeader + 18)   // placeable header + metafile header
        return 0;
    long long left = p.s16(6), top = p.s16(8), right = p.s16(10), bottom = p.s16(12);
    long long inch = p.u16(14);
    if (inch == 0)   // a picture without a scale has no size
        return 0;
    // Thousandths of an inch, then device pixels of the display.
    POINT size = { (LONG)((right - left) * 1000 / inch), (LONG)((bottom - top) * 1000 / inch) };
    if (HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr)) {
        SetMapMode(screen, MM_HIENGLISH);
        LPtoDP(screen, &size, 1);
        DeleteDC(screen);
        img->nImageWidthInPixels = size.x < 0 ? -size.x : size.x;
        img->nImageDepth = size.y < 0 ? -size.y : size.y;
    }
    // The metafile's own size in words: a file that holds less is truncated.
    long long bytes = 2LL * p.u32(28);
    long long file_size = f.size();
    if (bytes <= 0 || file_size < 0 || kPlaceableHeader + bytes > file_size)
        return 0;
    if (!keep_bits(img, bytes) || !f.seek(kPlaceableHeader))
        return 0;
    DWORD got = 0;
    if (!ReadFile(f.h, img->data_bits, (DWORD)bytes, &got, nullptr) || got != (DWORD)bytes)
        return 0;
    HMETAFILE mf = SetMetaFileBitsEx((UINT)bytes, (const BYTE*)img->data_bits);
    if (!mf)
        return 0;
    DeleteMetaFile(mf);
    return 1;
}

int read_wmf(const char* name, Qel3dLoadedImage* img)
{
    HMETAFILE mf = GetMetaFileA(name);
    if (!mf)
        return 0;
    long long size = GetMetaFileBitsEx(mf, 0, nullptr);
    int ok = keep_bits(img, size) &&
             GetMetaFileBitsEx(mf, (UINT)size, img->data_bits) == (UINT)size;
    DeleteMetaFile(mf);
    return ok;
}

int read_emf(const char* name, Qel3dLoadedImage* img)
{
    HENHMETAFILE emf = GetEnhMetaFileA(name);
    if (!emf)
        return 0;
    int ok = 0;
    long long size = GetEnhMetaFileBits(emf, 0, nullptr);
    ENHMETAHEADER h{};
    if (keep_bits(img, size) &&
        GetEnhMetaFileBits(emf, (UINT)size, (LPBYTE)img->data_bits) == (UINT)size &&
        GetEnhMetaFileHeader(emf, sizeof h, &h) >= sizeof h) {
        long long w = (long long)h.rclBounds.right - h.rclBounds.left + 1;
        long long ht = (long long)h.rclBounds.bottom - h.rclBounds.top + 1;
        // Empty or inverted bounds give no size: the box decides then.
        img->nImageWidthInPixels = w > 0 && w <= kMaxBitmapSide ? (int)w : 0;
        img->nImageDepth = ht > 0 && ht <= kMaxBitmapSide ? (int)ht : 0;
        UINT n = GetEnhMetaFilePaletteEntries(emf, 0, nullptr);
        ok = 1;
        if (n > 0 && n <= 256) {
            img->lPalEntries = (int)n;
            ok = image_alloc(&img->palette, &img->palette_bits, 4LL * n) &&
                 GetEnhMetaFilePaletteEntries(emf, n, (PALETTEENTRY*)img->palette_bits) == n;
        }
    }
    DeleteEnhMetaFile(emf);
    return ok;
}
// }====

}  // namespace

int load_image(Qel3dGraph* graph, Qel3dImageBlock* block)
{
    if (!block)
        return 0;
    release_image(block);
    if (!block->file_name || !block->file_name[0])
        return 0;
    File f(block->file_name);
    Probe p;
    if (!f.ok() || !read_probe(f, &p))
        return 0;
    Qel3dLoadedImage* img = new_loaded_image();
    if (!img)
        return 0;
    static const BYTE kWmfHeader[6] = { 1, 0, 9, 0, 0, 3 };
    int ok = 0;
    if (p.got >= 2 && p.b[0] == 'B' && p.b[1] == 'M') {
        img->nType = QEL3D_IMAGE_BITMAP;
        ok = read_bmp(f, p, img);
    } else if (p.got >= 6 && memcmp(p.b, kWmfHeader, 6) == 0) {
        img->nType = QEL3D_IMAGE_WMF;
        ok = read_wmf(block->file_name, img);
    } else if (p.got >= 4 && p.u32(0) == kPlaceableKey) {
        img->nType = QEL3D_IMAGE_PLACEABLE;
        ok = read_placeable_wmf(f, p, img);
    } else if (p.got >= 44 && memcmp(p.b + 41, "EMF", 3) == 0) {
        img->nType = QEL3D_IMAGE_EMF;
        ok = read_emf(block->file_name, img);
    }
    if (!ok) {
        free_loaded_image(img);
        return 0;
    }
    block->image = img;
    if (img->nType == QEL3D_IMAGE_BITMAP || img->nType == QEL3D_IMAGE_EMF)
        build_palette(graph);
    return 1;
}
