// image_export.cpp - packed DIB layout, row conversion and output files.
//
// The DIB reader trusts nothing in the block: sizes are computed in 64 bits
// and compared with the block's size before any pointer into it is made,
// so the encoders may then walk header, table and rows without checks.
// Output files go through a temporary name in the target's folder, so the
// final rename is atomic and a reader never sees a half-written file.
#include "image_export.h"

#include "platform/kernel.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

uint32_t read_u32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t read_u16(const BYTE* p) { return (uint16_t)(p[0] | p[1] << 8); }

// The largest picture side the readers take; keeps width x bits and the
// row count far inside 64-bit arithmetic whatever the header claims.
constexpr int64_t max_side = 1 << 24;

// Bytes of a stored row; 0 when the bit count has no row format.
size_t row_stride(int bits, int64_t width)
{
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        return (size_t)((bits * width + 31) / 32 * 4);
    default:
        return 0;
    }
}

// Size of a piece written in one call; larger pieces are split.
constexpr size_t write_piece = 32768;

int write_chunked(HANDLE file, const void* bytes, size_t count)
{
    const BYTE* p = (const BYTE*)bytes;
    while (count > 0) {
        DWORD piece = (DWORD)(count < write_piece ? count : write_piece);
        DWORD written = 0;
        if (!WriteFile(file, p, piece, &written, nullptr) || written != piece)
            return 0;
        p += piece;
        count -= piece;
    }
    return 1;
}

}  // namespace

// {==== DIB layout

int dib_color_count(int header_size, int bits, uint32_t colors_used)
{
    if (header_size != 12 && colors_used != 0)
        return colors_used > (uint32_t)INT32_MAX ? INT32_MAX : (int)colors_used;
    return (bits == 1 || bits == 4 || bits == 8) ? 1 << bits : 0;
}

int dib_layout(const void* block, size_t size, Qel3dDibLayout* out)
{
    const BYTE* p = (const BYTE*)block;
    if (!p || size < 12)
        return 0;
    Qel3dDibLayout d = {};
    d.block = p;
    d.block_size = size;
    uint32_t header = read_u32(p);
    int64_t width, height;
    uint32_t colors_used = 0;
    if (header == 12) {
        width = read_u16(p + 4);
        height = read_u16(p + 6);
        d.planes = read_u16(p + 8);
        d.bits = read_u16(p + 10);
        d.entry_size = 3;
    } else if (header >= 40 && header <= size) {
        width = (int32_t)read_u32(p + 4);
        height = (int32_t)read_u32(p + 8);
        d.planes = read_u16(p + 12);
        d.bits = read_u16(p + 14);
        d.compression = (int)read_u32(p + 16);
        d.x_density = (int32_t)read_u32(p + 24);
        d.y_density = (int32_t)read_u32(p + 28);
        colors_used = read_u32(p + 32);
        d.entry_size = 4;
    } else {
        return 0;
    }
    d.header_size = (int)header;
    d.top_down = height < 0;
    if (height < 0)
        height = -height;
    // Compressed rows have no fixed stride; no reader here decodes them.
    if (d.compression != BI_RGB || width < 1 || height < 1 || width > max_side || height > max_side)
        return 0;
    d.stride = row_stride(d.bits, width);
    if (d.stride == 0)
        return 0;
    d.width = (int)width;
    d.height = (int)height;
    d.colors = dib_color_count(d.header_size, d.bits, colors_used);
    uint64_t table_bytes = (uint64_t)d.colors * d.entry_size;
    uint64_t need = header + table_bytes + (uint64_t)d.stride * (uint64_t)height;
    if (need > size)
        return 0;
    d.table = p + header;
    d.rows = d.table + table_bytes;
    *out = d;
    return 1;
}

const BYTE* dib_row_from_top(const Qel3dDibLayout* dib, int y)
{
    int stored = dib->top_down ? y : dib->height - 1 - y;
    return dib->rows + (size_t)stored * dib->stride;
}

void dib_color_map(const Qel3dDibLayout* dib, Qel3dColorMap map)
{
    std::memset(map, 0, sizeof(Qel3dColorMap));
    int n = dib->colors < 256 ? dib->colors : 256;
    for (int i = 0; i < n; i++) {
        const BYTE* e = dib->table + (size_t)i * dib->entry_size;   // blue, green, red
        map[0][i] = e[2];
        map[1][i] = e[1];
        map[2][i] = e[0];
    }
}

void dib_row_to_rgb(const Qel3dDibLayout* dib, const Qel3dColorMap* map, const BYTE* row,
                    BYTE* rgb)
{
    int w = dib->width;
    switch (dib->bits) {
    case 8:
        for (int x = 0; x < w; x++, rgb += 3) {
            BYTE i = row[x];
            rgb[0] = (*map)[0][i];
            rgb[1] = (*map)[1][i];
            rgb[2] = (*map)[2][i];
        }
        break;
    case 16:   // 5-5-5, little-endian, top bit unused
        for (int x = 0; x < w; x++, rgb += 3) {
            unsigned v = read_u16(row + 2 * x);
            rgb[0] = (BYTE)(((v >> 10) & 31) * 255 / 31);
            rgb[1] = (BYTE)(((v >> 5) & 31) * 255 / 31);
            rgb[2] = (BYTE)((v & 31) * 255 / 31);
        }
        break;
    case 24:
    case 32: {
        int step = dib->bits / 8;   // blue, green, red (, unused)
        for (int x = 0; x < w; x++, rgb += 3, row += step) {
            rgb[0] = row[2];
            rgb[1] = row[1];
            rgb[2] = row[0];
        }
        break;
    }
    default:
        break;
    }
}

int dib_export_refusal(const Qel3dDibLayout* dib)
{
    if (dib->bits != 8 && dib->bits != 16 && dib->bits != 24 && dib->bits != 32)
        return 2;
    if (dib->planes != 1)
        return 3;
    if (dib->compression != BI_RGB)
        return 4;
    if (dib->bits == 8 && dib->colors > 256)
        return 5;
    return 0;
}
// }====

// {==== output files

int output_file_begin(Qel3dOutputFile* file, const char* target)
{
    static std::atomic<unsigned> serial{0};
    if (!target || !target[0])
        return 0;
    size_t n = std::strlen(target);
    if (n >= sizeof file->target)
        return 0;
    std::memcpy(file->target, target, n + 1);
    // Beside the target, so that the rename never crosses file systems.
    std::snprintf(file->temp, sizeof file->temp, "%s.part-%ld-%u", target, (long)getpid(),
                  serial.fetch_add(1));
    return 1;
}

int output_file_commit(Qel3dOutputFile* file)
{
    if (std::rename(file->temp, file->target) == 0)
        return 1;
    output_file_discard(file);
    return 0;
}

void output_file_discard(Qel3dOutputFile* file)
{
    std::remove(file->temp);
}

int output_file_stream(const char* target, int (*write)(FILE* stream, void* context),
                       void* context)
{
    Qel3dOutputFile file;
    if (!output_file_begin(&file, target))
        return 0;
    FILE* f = std::fopen(file.temp, "wb");
    if (!f)
        return 0;
    int ok = write(f, context);
    if (std::fclose(f) != 0)
        ok = 0;
    if (!ok) {
        output_file_discard(&file);
        return 0;
    }
    return output_file_commit(&file);
}

int output_file_write(const char* target, const Qel3dBytes* pieces, int count)
{
    Qel3dOutputFile file;
    if (!output_file_begin(&file, target))
        return 0;
    HANDLE h = CreateFileA(file.temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int ok = 1;
    for (int i = 0; i < count && ok; i++)
        ok = write_chunked(h, pieces[i].data, pieces[i].size);
    if (!CloseHandle(h))
        ok = 0;
    if (!ok) {
        output_file_discard(&file);
        return 0;
    }
    return output_file_commit(&file);
}
// }====
