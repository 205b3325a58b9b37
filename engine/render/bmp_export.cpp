// bmp_export.cpp - BMP files and BMP bytes of the chart.
//
// A BMP is the 14-byte file header followed by the captured DIB block as
// a whole, so the file form, the byte form and the clipboard's CF_DIB data
// share every byte after the file header. The block's size is taken from
// the allocator; the file-size field and the bytes written always agree.
#include "capture.h"
#include "image_export.h"

#include "engine/qel3d_output.h"
#include "platform/kernel.h"

#include <cstring>

namespace {

constexpr size_t file_header_size = 14;

void put_u16(BYTE* p, uint32_t v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
}
void put_u32(BYTE* p, uint32_t v)
{
    put_u16(p, v);
    put_u16(p + 2, v >> 16);
}

// The file header of a DIB block; 0 when the block is no DIB or the file
// would not fit the 32-bit size field.
int file_header(const void* dib, size_t size, BYTE out[file_header_size])
{
    Qel3dDibLayout d;
    if (!dib_layout(dib, size, &d) || size > UINT32_MAX - file_header_size)
        return 0;
    std::memset(out, 0, file_header_size);
    out[0] = 'B';
    out[1] = 'M';
    put_u32(out + 2, (uint32_t)(file_header_size + size));
    put_u32(out + 10, (uint32_t)(file_header_size + (size_t)(d.rows - d.block)));
    return 1;
}

}  // namespace

size_t bmp_size(const void* dib, size_t size)
{
    BYTE header[file_header_size];
    return file_header(dib, size, header) ? file_header_size + size : 0;
}

void bmp_fill(const void* dib, size_t size, BYTE* out)
{
    if (file_header(dib, size, out))
        std::memcpy(out + file_header_size, dib, size);
}

int write_bmp_file(Qel3dGraph* graph, const char* file_name)
{
    Qel3dDib dib;
    if (!capture_dib(graph, &dib))
        return 0;
    BYTE header[file_header_size];
    int ok = 0;
    if (file_header(dib.data, dib.size, header)) {
        const Qel3dBytes pieces[] = { { header, sizeof header }, { dib.data, dib.size } };
        ok = output_file_write(file_name, pieces, 2);
    }
    free_dib(&dib);
    return ok;
}

int Qel3dSaveDibBytes(Qel3dGraph* graph, void* buffer, int size)
{
    Qel3dDib dib;
    if (size < 0 || !capture_dib(graph, &dib))
        return 0;
    size_t need = bmp_size(dib.data, dib.size);
    int answer = 0;
    if (need > 0 && need <= INT32_MAX) {
        answer = (int)need;
        if (buffer && size > 0) {
            if ((size_t)size < need)
                answer = 0;
            else
                bmp_fill(dib.data, dib.size, (BYTE*)buffer);
        }
    }
    free_dib(&dib);
    return answer;
}
