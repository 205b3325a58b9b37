// jpeg_export.cpp - JPEG images of the chart through libjpeg.
//
// The compressor reads the captured DIB through a source of our own (rows
// handed over top row first, converted to R, G, B) and writes to a stdio
// stream or to memory. libjpeg reports errors by calling error_exit, which
// must not return: ours records the failure and longjmps back into
// compress_jpeg. Invariant: no frame between that setjmp and the library
// holds a C++ object with a destructor, and everything the compression
// allocates lives in libjpeg's pools, so jpeg_destroy_compress after the
// jump releases it all.
#include "capture.h"
#include "image_export.h"

#include "engine/qel3d_output.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// {==== error manager
// Our message, added after the library's own codes: "Problem compressing
// DIB %d" with the reason of dib_export_refusal, or 7 when the image does
// not fit the caller's buffer.
constexpr int jmsg_dib = JMSG_LASTMSGCODE + 1;
const char* const addon_messages[] = { "Problem compressing DIB %d", nullptr };

struct SilentError {
    jpeg_error_mgr pub;      // first: libjpeg sees only this part
    std::jmp_buf   jump;     // where error_exit returns to
    int            failed;   // set by error_exit
};

void silent_exit(j_common_ptr cinfo)
{
    SilentError* e = (SilentError*)cinfo->err;
    e->failed = 1;
    std::longjmp(e->jump, 1);
}

// Warnings and traces go nowhere: an export has no one to show them to.
void silent_output(j_common_ptr) {}

void fail_dib(j_compress_ptr cinfo, int reason)
{
    cinfo->err->msg_code = jmsg_dib;
    cinfo->err->msg_parm.i[0] = reason;
    cinfo->err->error_exit((j_common_ptr)cinfo);
}
// }====

// {==== DIB source
struct DibSource {
    const Qel3dDibLayout* dib;   // borrowed; the caller's capture
    Qel3dColorMap*        map;   // 8-bit DIBs only; in the image pool
    JSAMPARRAY            row;   // one row of width x 3 bytes; in the image pool
    int                   next;  // next picture row to hand out, from the top
};

// Checks the DIB, tells libjpeg the image and allocates the row and map.
void source_start(j_compress_ptr cinfo, DibSource* src)
{
    const Qel3dDibLayout* d = src->dib;
    if (int reason = dib_export_refusal(d))
        fail_dib(cinfo, reason);
    if (d->x_density > 0 && d->y_density > 0) {
        // Pixels per metre to dots per centimetre, within the 16-bit fields;
        // a density below one per centimetre keeps the library's default.
        int x = d->x_density / 100, y = d->y_density / 100;
        if (x > 0 && y > 0) {
            cinfo->density_unit = 2;
            cinfo->X_density = (UINT16)(x > 65535 ? 65535 : x);
            cinfo->Y_density = (UINT16)(y > 65535 ? 65535 : y);
        }
    }
    if (d->bits == 8) {
        src->map = (Qel3dColorMap*)cinfo->mem->alloc_small((j_common_ptr)cinfo, JPOOL_IMAGE,
                                                           sizeof(Qel3dColorMap));
        dib_color_map(d, *src->map);
    }
    src->row = cinfo->mem->alloc_sarray((j_common_ptr)cinfo, JPOOL_IMAGE,
                                        (JDIMENSION)d->width * 3, 1);
    src->next = 0;
    cinfo->in_color_space = JCS_RGB;
    cinfo->input_components = 3;
    cinfo->data_precision = 8;
    cinfo->image_width = (JDIMENSION)d->width;
    cinfo->image_height = (JDIMENSION)d->height;
}

void source_row(DibSource* src)
{
    dib_row_to_rgb(src->dib, src->map, dib_row_from_top(src->dib, src->next), src->row[0]);
    src->next++;
}
// }====

// {==== memory destination
// Output into the caller's buffer, or only counted through a scratch
// block. libjpeg asks for room as soon as the last free byte is filled,
// which is not yet an overflow: the first request on a full buffer moves
// output to the scratch block, and only bytes landing there fail.
constexpr size_t scratch_size = 4096;

struct MemoryDest {
    jpeg_destination_mgr pub;       // first: libjpeg sees only this part
    BYTE*                buffer;    // borrowed; NULL when only counting
    size_t               capacity;  // of buffer [bytes]
    JOCTET*              scratch;   // in the image pool
    size_t               count;     // bytes finished before the current block
    bool                 full;      // buffer filled; the scratch takes overflow
};

void dest_init(j_compress_ptr cinfo)
{
    MemoryDest* d = (MemoryDest*)cinfo->dest;
    d->scratch = (JOCTET*)cinfo->mem->alloc_small((j_common_ptr)cinfo, JPOOL_IMAGE, scratch_size);
    d->count = 0;
    d->full = false;
    d->pub.next_output_byte = d->buffer ? d->buffer : d->scratch;
    d->pub.free_in_buffer = d->buffer ? d->capacity : scratch_size;
}

boolean dest_empty(j_compress_ptr cinfo)
{
    MemoryDest* d = (MemoryDest*)cinfo->dest;
    if (d->buffer) {
        if (d->full)   // a whole scratch block beyond the buffer
            fail_dib(cinfo, 7);
        d->full = true;
        d->count = d->capacity;
    } else {
        d->count += scratch_size;
    }
    d->pub.next_output_byte = d->scratch;
    d->pub.free_in_buffer = scratch_size;
    return TRUE;
}

void dest_term(j_compress_ptr cinfo)
{
    MemoryDest* d = (MemoryDest*)cinfo->dest;
    if (!d->buffer)
        d->count += scratch_size - d->pub.free_in_buffer;
    else if (!d->full)
        d->count = d->capacity - d->pub.free_in_buffer;
    else if (d->pub.free_in_buffer != scratch_size)
        fail_dib(cinfo, 7);
}
// }====

// Compresses dib to the stream (when file is given) or to mem. 1 or 0.
// Plain data only in this frame: error_exit jumps back into it.
int compress_jpeg(const Qel3dDibLayout* dib, const Qel3dJpegOptions* options, FILE* file,
                  MemoryDest* mem)
{
    jpeg_compress_struct cinfo;
    SilentError err;
    DibSource src = { dib, nullptr, nullptr, 0 };
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = silent_exit;
    err.pub.output_message = silent_output;
    err.pub.trace_level = 0;
    err.pub.addon_message_table = addon_messages;
    err.pub.first_addon_message = jmsg_dib;
    err.pub.last_addon_message = jmsg_dib;
    err.failed = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    source_start(&cinfo, &src);
    jpeg_default_colorspace(&cinfo);
    if (options->grayscale)
        jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
    cinfo.optimize_coding = options->optimize ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, options->quality, FALSE);
    if (options->progressive)
        jpeg_simple_progression(&cinfo);
    if (file) {
        jpeg_stdio_dest(&cinfo, file);
    } else {
        mem->pub.init_destination = dest_init;
        mem->pub.empty_output_buffer = dest_empty;
        mem->pub.term_destination = dest_term;
        cinfo.dest = &mem->pub;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        source_row(&src);
        jpeg_write_scanlines(&cinfo, src.row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return err.failed ? 0 : 1;
}

Qel3dJpegOptions make_options(int quality, int grayscale, int optimize, int progressive)
{
    return Qel3dJpegOptions{ quality, grayscale != 0, optimize != 0, progressive != 0 };
}

}  // namespace

size_t jpeg_to_memory(const void* dib, size_t size, const Qel3dJpegOptions* options,
                      BYTE* buffer, size_t capacity)
{
    Qel3dDibLayout d;
    if (!dib_layout(dib, size, &d))
        return 0;
    MemoryDest mem = {};
    mem.buffer = capacity > 0 ? buffer : nullptr;
    mem.capacity = capacity;
    if (!compress_jpeg(&d, options, nullptr, &mem))
        return 0;
    return mem.count;
}

namespace {
struct JpegFileJob {
    const Qel3dDibLayout*   dib;
    const Qel3dJpegOptions* options;
};
int jpeg_file_job(FILE* f, void* context)
{
    const JpegFileJob* job = (const JpegFileJob*)context;
    return compress_jpeg(job->dib, job->options, f, nullptr);
}
}  // namespace

int jpeg_to_file(const void* dib, size_t size, const Qel3dJpegOptions* options,
                 const char* file_name)
{
    Qel3dDibLayout d;
    if (!dib_layout(dib, size, &d))
        return 0;
    JpegFileJob job = { &d, options };
    return output_file_stream(file_name, jpeg_file_job, &job);
}

int Qel3dSaveJpeg(Qel3dGraph* graph, const char* file_name, int quality, int grayscale,
                  int optimize, int progressive)
{
    if (!file_name || !file_name[0])
        return 0;
    Qel3dDib dib;
    if (!capture_dib(graph, &dib))
        return 0;
    Qel3dJpegOptions o = make_options(quality, grayscale, optimize, progressive);
    int ok = jpeg_to_file(dib.data, dib.size, &o, file_name);
    free_dib(&dib);
    return ok;
}

int Qel3dSaveJpegBytes(Qel3dGraph* graph, void* buffer, int size, int quality, int grayscale,
                       int optimize, int progressive)
{
    Qel3dDib dib;
    if (size < 0 || !capture_dib(graph, &dib))
        return 0;
    Qel3dJpegOptions o = make_options(quality, grayscale, optimize, progressive);
    size_t n = jpeg_to_memory(dib.data, dib.size, &o, buffer ? (BYTE*)buffer : nullptr,
                              buffer ? (size_t)size : 0);
    free_dib(&dib);
    return n <= INT32_MAX ? (int)n : 0;
}
