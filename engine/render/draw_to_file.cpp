// draw_to_file.cpp - metafiles of the chart, and the chart as a file.
//
// A metafile records the main redraw through draw_to_dc at the chart's own
// size. Files of every format are written under a temporary name and take
// the target's name only when complete, so a failure leaves no file and
// an older file stays. The placeable header keeps its box inside the
// signed 16-bit fields by lowering the units per inch for large charts.
#include "draw_to_file.h"
#include "capture.h"
#include "draw_to_dc.h"
#include "image_export.h"

#include "engine/qel3d_output.h"
#include "platform/kernel.h"
#include "platform/metafile.h"
#include "platform/user.h"

#include <algorithm>
#include <cstring>

namespace {

// Logical units per inch of the placeable header, as other programs expect
// them unless the box would not fit.
constexpr int placeable_inch = 1000;
constexpr int placeable_max = 32767;

void put_u16(BYTE* p, unsigned v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
}

HDC create_metafile_dc(int format, const char* file_name)
{
    if (format == QEL3D_FORMAT_METAFILE || format == QEL3D_FORMAT_STANDARD)
        return CreateMetaFileA(file_name);
    if (format == QEL3D_FORMAT_ENHANCED)
        return CreateEnhMetaFileA(nullptr, file_name, nullptr, nullptr);
    return nullptr;
}

// Closes a recording context into its handle; NULL when it cannot be.
HANDLE close_metafile_dc(int format, HDC dc)
{
    if (format == QEL3D_FORMAT_ENHANCED)
        return CloseEnhMetaFile(dc);
    return CloseMetaFile(dc);
}

// Writes a metafile recorded straight into a file (formats 3 and 4).
int write_recorded_file(Qel3dGraph* graph, const char* file_name, int format)
{
    Qel3dOutputFile file;
    if (!output_file_begin(&file, file_name))
        return 0;
    HANDLE mf = make_metafile(graph, QEL3D_DEST_FILE, file.temp, format);
    if (!mf) {
        output_file_discard(&file);
        return 0;
    }
    delete_metafile(format, mf);   // the file stays
    return output_file_commit(&file);
}

}  // namespace

HANDLE make_metafile(Qel3dGraph* graph, int destination, const char* file_name, int format)
{
    HDC dc = create_metafile_dc(format, file_name);
    if (!dc)
        return nullptr;
    int ok = draw_to_dc(graph, destination, dc, format, QEL3D_SCALE_NONE, 0, 0, 0, 0);
    HANDLE mf = close_metafile_dc(format, dc);
    if (!ok && mf) {
        delete_metafile(format, mf);
        mf = nullptr;
    }
    return mf;
}

void delete_metafile(int format, HANDLE mf)
{
    if (format == QEL3D_FORMAT_ENHANCED)
        DeleteEnhMetaFile((HENHMETAFILE)mf);
    else
        DeleteMetaFile((HMETAFILE)mf);
}

int placeable_header(int w, int h, int dpi_x, int dpi_y, BYTE out[QEL3D_PLACEABLE_SIZE])
{
    if (w < 1 || h < 1)
        return 0;
    // A display that tells no resolution is taken as the usual 96.
    if (dpi_x < 1)
        dpi_x = 96;
    if (dpi_y < 1)
        dpi_y = 96;
    // (w + 1) x inch / dpi must stay within 32767 on both axes.
    int64_t inch = placeable_inch;
    inch = std::min<int64_t>(inch, (int64_t)placeable_max * dpi_x / ((int64_t)w + 1));
    inch = std::min<int64_t>(inch, (int64_t)placeable_max * dpi_y / ((int64_t)h + 1));
    if (inch < 1)
        return 0;
    int64_t right = ((int64_t)w + 1) * inch / dpi_x;
    int64_t bottom = ((int64_t)h + 1) * inch / dpi_y;
    std::memset(out, 0, QEL3D_PLACEABLE_SIZE);
    put_u16(out + 0, 0xCDD7);   // key 0x9AC6CDD7
    put_u16(out + 2, 0x9AC6);
    put_u16(out + 10, (unsigned)right);
    put_u16(out + 12, (unsigned)bottom);
    put_u16(out + 14, (unsigned)inch);
    unsigned sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= out[i] | out[i + 1] << 8;
    put_u16(out + 20, sum);
    return 1;
}

int write_placeable_metafile(Qel3dGraph* graph, HMETAFILE mf, const char* file_name)
{
    RECT chart;
    if (!chart_rect(graph, &chart))
        return 0;
    HDC screen = GetDC(graph->window);
    int dpi_x = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    int dpi_y = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(graph->window, screen);
    BYTE header[QEL3D_PLACEABLE_SIZE];
    if (!placeable_header(chart.right - chart.left, chart.bottom - chart.top, dpi_x, dpi_y, header))
        return 0;
    UINT size = GetMetaFileBitsEx(mf, 0, nullptr);
    if (size == 0)
        return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    BYTE* bits = block ? (BYTE*)GlobalLock(block) : nullptr;
    int ok = 0;
    if (bits && GetMetaFileBitsEx(mf, size, bits) == size) {
        const Qel3dBytes pieces[] = { { header, sizeof header }, { bits, size } };
        ok = output_file_write(file_name, pieces, 2);
    }
    if (bits)
        GlobalUnlock(block);
    if (block)
        GlobalFree(block);
    return ok;
}

int Qel3dDrawToFile(Qel3dGraph* graph, const char* file_name, int format)
{
    if (!graph || !file_name || !file_name[0])
        return 0;
    switch (format) {
    case QEL3D_FORMAT_BITMAP:
        return write_bmp_file(graph, file_name);
    case QEL3D_FORMAT_METAFILE: {
        HANDLE mf = make_metafile(graph, QEL3D_DEST_FILE, nullptr, format);
        if (!mf)
            return 0;
        int ok = write_placeable_metafile(graph, (HMETAFILE)mf, file_name);
        delete_metafile(format, mf);
        return ok;
    }
    case QEL3D_FORMAT_ENHANCED:
    case QEL3D_FORMAT_STANDARD:
        return write_recorded_file(graph, file_name, format);
    default:
        return 0;
    }
}
