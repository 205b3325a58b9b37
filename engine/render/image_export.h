// image_export.h - reading packed DIBs, and the encoders that turn one into
// BMP, JPEG and PNG bytes or files.
//
// A packed DIB is one block: an info header (40 bytes, or the 12-byte core
// header), the colour table and the rows, bottom row first unless the
// height is negative. Every encoder reads it through dib_layout, which
// checks that the header, table and rows lie inside the block, so a
// malformed block is refused before any pixel is read. Files are written
// to a temporary name beside the target and renamed over it only when
// complete: a failed export leaves the old file as it was and no new one.
//
// [SECTION] DIB layout   [SECTION] output files   [SECTION] encoders
#pragma once

#include "platform/gdi.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// {==== [SECTION] DIB layout
// Where the parts of a packed DIB are; every pointer borrows the block.
struct Qel3dDibLayout {
    const BYTE* block;        // the whole DIB
    size_t      block_size;   // [bytes]
    int         header_size;  // 40 (info header) or 12 (core header)
    int         width;        // [pixels], > 0
    int         height;       // [rows], > 0 (absolute value of the header's)
    bool        top_down;     // the header's height was negative
    int         planes;
    int         bits;         // bits per pixel
    int         compression;  // BI_RGB 0 for everything the encoders take
    int         x_density;    // pixels per metre, 0 unknown
    int         y_density;
    int         colors;       // colour-table entries
    int         entry_size;   // 4 (RGBQUAD) or 3 (core header)
    const BYTE* table;        // colors entries of entry_size bytes
    const BYTE* rows;         // first stored row
    size_t      stride;       // bytes per stored row, a multiple of 4
};

// Colour-table length of a header: colours-used when non-zero (info
// header), else 2^bits for 1, 4 and 8 bits, else 0.
int  dib_color_count(int header_size, int bits, uint32_t colors_used);
// Fills out from a block of size bytes; 0 when the block is too short for
// its header, colour table and rows, or the header is not a DIB header
// (bad size, zero or huge dimensions, no row size for the bit count).
int  dib_layout(const void* block, size_t size, Qel3dDibLayout* out);
// Row y of the picture, counted from the top.
const BYTE* dib_row_from_top(const Qel3dDibLayout* dib, int y);
// Colour map of an 8-bit DIB: rows red, green, blue of 256 entries each,
// entries past the table black, so that no pixel index reads outside it.
typedef BYTE Qel3dColorMap[3][256];
void dib_color_map(const Qel3dDibLayout* dib, Qel3dColorMap map);
// Converts one stored row of an 8 (through map), 16 (5-5-5), 24 or 32-bit
// DIB into width x 3 bytes red, green, blue. Other depths are refused by
// dib_can_export before rows are read.
void dib_row_to_rgb(const Qel3dDibLayout* dib, const Qel3dColorMap* map, const BYTE* row,
                    BYTE* rgb);
// Why the JPEG and PNG encoders refuse a DIB: 0 it is taken; 2 bits per
// pixel other than 8, 16, 24, 32; 3 planes other than 1; 4 compressed
// (refused by dib_layout already); 5 an 8-bit DIB of more than 256 colours.
int  dib_export_refusal(const Qel3dDibLayout* dib);
// }====

// {==== [SECTION] output files
// The longest file name the writers take, terminator included.
constexpr int QEL3D_OUTPUT_PATH_MAX = 4096;

// A file being written under a temporary name beside its target.
struct Qel3dOutputFile {
    char target[QEL3D_OUTPUT_PATH_MAX];   // the name the file gets when complete
    char temp[QEL3D_OUTPUT_PATH_MAX + 32];// where it is written meanwhile
};
// Chooses the temporary name for target; 0 for an empty, missing or too
// long name.
int  output_file_begin(Qel3dOutputFile* file, const char* target);
// Renames the finished temporary file over the target; 0 (and the
// temporary file removed) when the rename fails.
int  output_file_commit(Qel3dOutputFile* file);
// Removes the temporary file.
void output_file_discard(Qel3dOutputFile* file);
// A piece of a file's content; borrowed.
struct Qel3dBytes {
    const void* data;
    size_t      size;   // [bytes]
};
// Runs write on a binary stream open on the temporary name and commits
// the file when write answers 1 and the stream closes cleanly; 1 or 0,
// with nothing left behind on failure.
int  output_file_stream(const char* target, int (*write)(FILE* stream, void* context),
                        void* context);
// Writes the pieces in order as the whole content of target (created or
// replaced) through its temporary name, in writes of at most 32768 bytes;
// 1 or 0, with nothing left behind on failure.
int  output_file_write(const char* target, const Qel3dBytes* pieces, int count);
// }====

// {==== [SECTION] encoders
// JPEG options as the entry points take them; booleans are any non-zero.
struct Qel3dJpegOptions {
    int quality;        // limited to 1..100 by the library
    int grayscale;
    int optimize;       // optimised Huffman tables
    int progressive;
};

// Size of the BMP bytes of a DIB block (the 14-byte file header and the
// whole block); 0 when the block is not a DIB or too large for the format.
size_t bmp_size(const void* dib, size_t size);
// Writes the BMP bytes into out (of bmp_size bytes).
void   bmp_fill(const void* dib, size_t size, BYTE* out);

// JPEG of a DIB into a file or memory. With a buffer (capacity > 0)
// answers the bytes written, 0 when they do not fit; without a buffer
// answers the bytes needed; 0 on any failure.
size_t jpeg_to_memory(const void* dib, size_t size, const Qel3dJpegOptions* options,
                      BYTE* buffer, size_t capacity);
int    jpeg_to_file(const void* dib, size_t size, const Qel3dJpegOptions* options,
                    const char* file_name);

// PNG of a DIB, by the same protocol.
size_t png_to_memory(const void* dib, size_t size, int interlace, BYTE* buffer, size_t capacity);
int    png_to_file(const void* dib, size_t size, int interlace, const char* file_name);
// }====
