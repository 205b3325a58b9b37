// png_export.cpp - PNG images of the chart through libpng.
//
// An 8-bit DIB becomes a palette image; 16, 24 and 32-bit DIBs become
// 8-bit RGB without alpha. libpng's error report must not return: ours
// records the failure and jumps back into write_png through the library's
// own jump buffer; warnings are only recorded.
//
// Charts are large flat areas and hard edges: the rows go unfiltered (the
// prediction filters win little there, and choosing one per row costs five
// trial passes) into zlib's fastest matching that still finds the long
// repeats of a flat area (level 3). Against libpng's defaults this writes
// a chart three to four times faster for files up to about twice as
// large. Invariant: write_png's
// frame holds no C++ object with a destructor, and the one buffer it owns
// is allocated before the jump point, so both ways out free it.
#include "capture.h"
#include "image_export.h"

#include "engine/qel3d_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <png.h>

namespace {

constexpr int kZlibLevel = 3;   // the last of zlib's fast levels: see the header

// What the error and warning reports recorded.
struct PngReports {
    int error;     // a library error ended the export
    int warning;   // a warning came; the export goes on
};

void report_error(png_structp png, png_const_charp)
{
    ((PngReports*)png_get_error_ptr(png))->error = 1;
    png_longjmp(png, 1);
}

void report_warning(png_structp png, png_const_charp)
{
    ((PngReports*)png_get_error_ptr(png))->warning = 1;
}

// Bytes written to memory, or only counted.
struct PngMemory {
    BYTE*  buffer;     // borrowed; NULL when only counting
    size_t capacity;   // of buffer [bytes]
    size_t count;      // bytes the image has so far
};

void write_memory(png_structp png, png_bytep data, png_size_t length)
{
    PngMemory* m = (PngMemory*)png_get_io_ptr(png);
    if (m->buffer) {
        // Once past the end the export has failed; stop compressing.
        if (length > m->capacity - m->count)
            png_error(png, "output does not fit");
        std::memcpy(m->buffer + m->count, data, length);
    }
    m->count += length;
}

void flush_nothing(png_structp) {}

// Entries the PLTE chunk needs: the colour table's, or more when pixels
// index past it (those entries are black, as the colour map has them).
int palette_entries(const Qel3dDibLayout* dib)
{
    int top = 0;
    for (int y = 0; y < dib->height; y++) {
        const BYTE* row = dib_row_from_top(dib, y);
        top = std::max<int>(top, *std::max_element(row, row + dib->width));
    }
    return std::max(std::min(dib->colors, 256), top + 1);
}

// Writes dib as PNG to the stream (when file is given) or to mem. 1 or 0.
int write_png(const Qel3dDibLayout* dib, int interlace, FILE* file, PngMemory* mem)
{
    if (dib_export_refusal(dib))
        return 0;
    bool palette = dib->bits == 8;
    // Converted rows; the palette image writes the DIB's own rows.
    BYTE* rgb = palette ? nullptr : (BYTE*)std::malloc((size_t)dib->width * 3);
    if (!palette && !rgb)
        return 0;
    PngReports reports = { 0, 0 };
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reports, report_error,
                                              report_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::free(rgb);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::free(rgb);
        return 0;
    }
    if (file)
        png_init_io(png, file);
    else
        png_set_write_fn(png, mem, write_memory, flush_nothing);
    png_set_IHDR(png, info, (png_uint_32)dib->width, (png_uint_32)dib->height, 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kZlibLevel);
    if (palette) {
        Qel3dColorMap map;
        dib_color_map(dib, map);
        png_color entries[256];
        int n = palette_entries(dib);
        for (int i = 0; i < n; i++)
            entries[i] = png_color{ map[0][i], map[1][i], map[2][i] };
        png_set_PLTE(png, info, entries, n);
    }
    png_write_info(png, info);
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; pass++) {
        for (int y = 0; y < dib->height; y++) {
            const BYTE* row = dib_row_from_top(dib, y);
            if (!palette) {
                dib_row_to_rgb(dib, nullptr, row, rgb);
                row = rgb;
            }
            png_write_row(png, row);
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::free(rgb);
    return reports.error ? 0 : 1;
}

}  // namespace

size_t png_to_memory(const void* dib, size_t size, int interlace, BYTE* buffer, size_t capacity)
{
    Qel3dDibLayout d;
    if (!dib_layout(dib, size, &d))
        return 0;
    PngMemory mem = { capacity > 0 ? buffer : nullptr, capacity, 0 };
    return write_png(&d, interlace, nullptr, &mem) ? mem.count : 0;
}

namespace {
struct PngFileJob {
    const Qel3dDibLayout* dib;
    int                   interlace;
};
int png_file_job(FILE* f, void* context)
{
    const PngFileJob* job = (const PngFileJob*)context;
    return write_png(job->dib, job->interlace, f, nullptr);
}
}  // namespace

int png_to_file(const void* dib, size_t size, int interlace, const char* file_name)
{
    Qel3dDibLayout d;
    if (!dib_layout(dib, size, &d))
        return 0;
    PngFileJob job = { &d, interlace };
    return output_file_stream(file_name, png_file_job, &job);
}

int Qel3dSavePng(Qel3dGraph* graph, const char* file_name, int interlace)
{
    if (!file_name || !file_name[0])
        return 0;
    Qel3dDib dib;
    if (!capture_dib(graph, &dib))
        return 0;
    int ok = png_to_file(dib.data, dib.size, interlace != 0, file_name);
    free_dib(&dib);
    return ok;
}

int Qel3dSavePngBytes(Qel3dGraph* graph, void* buffer, int size, int interlace)
{
    Qel3dDib dib;
    if (size < 0 || !capture_dib(graph, &dib))
        return 0;
    size_t n = png_to_memory(dib.data, dib.size, interlace != 0, buffer ? (BYTE*)buffer : nullptr,
                             buffer ? (size_t)size : 0);
    free_dib(&dib);
    return n <= INT32_MAX ? (int)n : 0;
}
