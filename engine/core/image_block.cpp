// image_block.cpp - the loaded images of the graph's image blocks, and the
// entry points through which the control saves and restores them.
//
// A block names its image by file; the image is loaded at the first need
// (drawing, sizing, saving) and kept until the name changes, the control
// gives the block other contents, or the graph or text record goes. Every
// block of a loaded image stays locked while it is owned, and its count
// field is 0 whenever the block is missing.
#include "image_block.h"

#include "render/image_load.h"

#include "platform/gdi.h"
#include "platform/kernel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

bool image_has_image(const Qel3dImageBlock* block)
{
    return block && (block->image || (block->file_name && block->file_name[0]));
}

Qel3dImageBlock* image_block_by_id(Qel3dGraph* graph, Qel3dText* text, int id)
{
    if (!graph)
        return nullptr;
    switch (id) {
    case IMAGE:        return &graph->image;
    case GRAPH_IMAGE:  return &graph->graph_image;
    case HEADER_IMAGE: return &graph->header.image;
    case FOOTER_IMAGE: return &graph->footer.image;
    case LEGEND_IMAGE: return &graph->legend_image;
    case TEXT_IMAGE:   return text ? &text->title.image : nullptr;
    default:           return nullptr;
    }
}

int image_alloc(HGLOBAL* handle, void** bits, long long bytes)
{
    *handle = nullptr;
    *bits = nullptr;
    if (bytes < 1 || bytes > kMaxImageBlockBytes)
        return 0;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, (SIZE_T)bytes);
    if (!h)
        return 0;
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return 0;
    }
    *handle = h;
    *bits = p;
    return 1;
}

void image_free(HGLOBAL* handle, void** bits)
{
    if (*handle) {
        GlobalUnlock(*handle);
        GlobalFree(*handle);
    }
    *handle = nullptr;
    *bits = nullptr;
}

Qel3dLoadedImage* new_loaded_image()
{
    return (Qel3dLoadedImage*)calloc(1, sizeof(Qel3dLoadedImage));
}

void free_loaded_image(Qel3dLoadedImage* image)
{
    if (!image)
        return;
    image_free(&image->dib_info, &image->dib_info_bits);
    image_free(&image->palette, &image->palette_bits);
    image_free(&image->data, &image->data_bits);
    free(image);
}

void attach_loaded_image(Qel3dImageBlock* block, Qel3dLoadedImage* image)
{
    release_image(block);
    block->image = image;
}

void release_image(Qel3dImageBlock* block)
{
    if (!block)
        return;
    free_loaded_image(block->image);
    block->image = nullptr;
}

HGLOBAL loaded_image_dib(const Qel3dImageBlock* block)
{
    if (!block || !block->image || block->image->nType != QEL3D_IMAGE_BITMAP)
        return nullptr;
    return block->image->dib_info;
}

int loaded_image_palette(const Qel3dImageBlock* block, const PALETTEENTRY** entries)
{
    const Qel3dLoadedImage* img = block ? block->image : nullptr;
    if (!img || img->nType != QEL3D_IMAGE_EMF || !img->palette_bits || img->lPalEntries <= 0) {
        *entries = nullptr;
        return 0;
    }
    *entries = (const PALETTEENTRY*)img->palette_bits;
    return img->lPalEntries;
}

int set_loaded_image_dib(Qel3dImageBlock* block, HGLOBAL dib)
{
    if (!block || !dib)
        return 0;
    SIZE_T size = GlobalSize(dib);
    const BITMAPINFOHEADER* h = size >= sizeof(BITMAPINFOHEADER)
                                    ? (const BITMAPINFOHEADER*)GlobalLock(dib) : nullptr;
    if (!h)
        return 0;
    Qel3dLoadedImage* image = new_loaded_image();
    if (!image) {
        GlobalUnlock(dib);
        return 0;
    }
    // The packed DIB itself is the header block (the palette reads its table
    // only as far as the block goes); the rows are split off into a data
    // block when the header describes an uncompressed bitmap that fits.
    image->nType = QEL3D_IMAGE_BITMAP;
    image->dib_info = dib;
    image->dib_info_bits = (void*)h;
    image->lDibInfo = (int)std::min<SIZE_T>(size, INT_MAX);
    long long w = h->biWidth, ht = h->biHeight, bits = h->biBitCount;
    image->nImageWidthInPixels = w > 0 ? (int)w : 0;
    image->nImageDepth = ht < 0 ? (ht == INT_MIN ? INT_MAX : (int)-ht) : (int)ht;
    image->nColours = bits >= 1 && bits <= 8 ? 1 << bits : 0;
    if (w > 0 && ht > 0 && w <= INT_MAX / 32 && h->biSize == sizeof(BITMAPINFOHEADER) &&
        (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24) &&
        h->biCompression == BI_RGB) {
        long long row = (bits * w + 31) / 32 * 4;
        long long table = sizeof(BITMAPINFOHEADER) + 4LL * image->nColours;
        if (row * ht <= kMaxImageBlockBytes && table + row * ht <= (long long)size &&
            image_alloc(&image->data, &image->data_bits, row * ht)) {
            memcpy(image->data_bits, (const BYTE*)h + table, (size_t)(row * ht));
            image->lImageWidth = (int)row;
            image->nImageWidthInBytes = (int)((bits * w + 15) / 16 * 2);
            image->lImageSize = (int)(row * ht);
        }
    }
    attach_loaded_image(block, image);
    return 1;
}

int Qel3dSetImageFile(Qel3dGraph* graph, Qel3dText* text, int id, const char* file_name)
{
    Qel3dImageBlock* block = image_block_by_id(graph, text, id);
    if (!block)
        return 0;
    char* copy = nullptr;
    if (file_name && !(copy = (char*)malloc(strlen(file_name) + 1)))
        return 0;
    if (copy)
        strcpy(copy, file_name);
    free(block->file_name);
    block->file_name = copy;
    return 1;
}

Qel3dLoadedImage* Qel3dGetImage(Qel3dGraph* graph, Qel3dText* text, int id)
{
    Qel3dImageBlock* block = image_block_by_id(graph, text, id);
    if (!block)
        return nullptr;
    if (!block->image && block->file_name && block->file_name[0])
        load_image(graph, block);
    return block->image;
}

namespace {

// Copies `bytes` from `from` into a new block of the image; 1 when there is
// nothing to copy.
int copy_block(HGLOBAL* handle, void** bits, const void* from, long long bytes)
{
    if (bytes == 0 || !from)
        return 1;
    if (!image_alloc(handle, bits, bytes))
        return 0;
    memcpy(*bits, from, (size_t)bytes);
    return 1;
}

Qel3dLoadedImage* copy_loaded_image(const Qel3dLoadedImage* from)
{
    if (!from)
        return nullptr;
    // The counts come from persisted properties: a colour count that is not
    // a bitmap's, a header too small for its table, or a negative size is
    // refused rather than read past the caller's blocks.
    bool colours_ok = from->nColours == 0 || from->nColours == 2 || from->nColours == 16 ||
                      from->nColours == 256;
    long long header = from->lDibInfo ? 40LL + 4LL * from->nColours : 0;
    if (!colours_ok || from->lDibInfo < 0 || (from->lDibInfo && from->lDibInfo < header) ||
        from->lPalEntries < 0 || from->lPalEntries > 256 || from->lImageSize < 0)
        return nullptr;
    Qel3dLoadedImage* image = new_loaded_image();
    if (!image)
        return nullptr;
    image->nType = from->nType;
    image->nColours = from->nColours;
    image->nImageWidthInPixels = from->nImageWidthInPixels;
    image->nImageWidthInBytes = from->nImageWidthInBytes;
    image->nImageDepth = from->nImageDepth;
    image->lImageWidth = from->lImageWidth;
    image->lDibInfo = from->lDibInfo;
    image->lPalEntries = from->lPalEntries;
    image->lImageSize = from->lImageSize;
    bool ok = true;
    if (from->lDibInfo && from->dib_info_bits) {
        ok = image_alloc(&image->dib_info, &image->dib_info_bits, from->lDibInfo);
        if (ok)
            memcpy(image->dib_info_bits, from->dib_info_bits, (size_t)header);
    }
    ok = ok && copy_block(&image->palette, &image->palette_bits, from->palette_bits,
                          4LL * from->lPalEntries);
    ok = ok && copy_block(&image->data, &image->data_bits, from->data_bits, from->lImageSize);
    if (!ok) {
        free_loaded_image(image);
        return nullptr;
    }
    // A count without its block would promise bytes that are not there.
    if (!image->dib_info)
        image->lDibInfo = 0;
    if (!image->palette)
        image->lPalEntries = 0;
    if (!image->data)
        image->lImageSize = 0;
    return image;
}

}  // namespace

int Qel3dSetImage(Qel3dGraph* graph, Qel3dText* text, int id, const Qel3dLoadedImage* from)
{
    Qel3dImageBlock* block = image_block_by_id(graph, text, id);
    if (!block)
        return 0;
    // The copy is made before the block lets go of its image: `from` may be
    // that very image (as Qel3dGetImage gave it).
    Qel3dLoadedImage* image = copy_loaded_image(from);
    attach_loaded_image(block, image);
    return image != nullptr;
}
