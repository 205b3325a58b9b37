// capture.cpp - drawing the chart off-screen and reading it out as a DIB.
//
// The capture reads the back buffer in its own depth: 32 bits give a DIB
// without colour table, 8 bits one of 256 entries from the graph's palette
// realised into the memory context. The platform completes the header in
// a first GetDIBits call; the block is then grown to hold the rows and
// filled by a second. Invariant: the memory context gets back the palette
// it had, and a block that cannot be completed is freed, never returned.
#include "capture.h"
#include "image_export.h"

#include "core/graph_ops.h"
#include "core/redraw.h"

#include "platform/kernel.h"
#include "platform/user.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT dib_block_flags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE;

HPALETTE palette_or_default(const Qel3dGraph* graph)
{
    return graph->palette ? graph->palette : (HPALETTE)GetStockObject(DEFAULT_PALETTE);
}

// Reads the selected back buffer into a new block; NULL on any failure.
HGLOBAL read_back_buffer(HDC dc, HBITMAP bitmap)
{
    BITMAP bm;
    if (GetObjectA(bitmap, sizeof bm, &bm) != (int)sizeof bm || bm.bmWidth < 1 || bm.bmHeight < 1)
        return nullptr;
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = (WORD)(bm.bmPlanes * bm.bmBitsPixel);
    h.biCompression = BI_RGB;
    int entries = dib_color_count(sizeof h, h.biBitCount, 0);

    size_t head = sizeof h + 4 * (size_t)entries;
    HGLOBAL block = GlobalAlloc(dib_block_flags, head);
    BYTE* p = block ? (BYTE*)GlobalLock(block) : nullptr;
    if (!p) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, &h, sizeof h);
    int ok = GetDIBits(dc, bitmap, 0, (UINT)bm.bmHeight, nullptr, (BITMAPINFO*)p, DIB_RGB_COLORS);
    std::memcpy(&h, p, sizeof h);
    GlobalUnlock(block);
    if (!ok) {
        GlobalFree(block);
        return nullptr;
    }

    uint64_t image = h.biSizeImage;
    if (image == 0)
        image = (uint64_t)((h.biBitCount * (int64_t)h.biWidth + 31) / 32 * 4) *
                (uint64_t)(h.biHeight < 0 ? -(int64_t)h.biHeight : h.biHeight);
    size_t table = 4 * (size_t)dib_color_count(sizeof h, h.biBitCount, h.biClrUsed);
    uint64_t total = sizeof h + table + image;
    HGLOBAL grown = total <= UINT32_MAX ? GlobalReAlloc(block, (SIZE_T)total, dib_block_flags)
                                        : nullptr;
    if (!grown) {
        GlobalFree(block);
        return nullptr;
    }
    block = grown;
    p = (BYTE*)GlobalLock(block);
    ok = p && GetDIBits(dc, bitmap, 0, (UINT)bm.bmHeight, p + sizeof h + table, (BITMAPINFO*)p,
                        DIB_RGB_COLORS) > 0;
    GlobalUnlock(block);
    if (!ok) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

}  // namespace

void render_offscreen(Qel3dGraph* graph)
{
    bool obtained = false;
    if (!graph->dc)
        obtained = get_dc(graph) != 0;
    HDC window_dc = graph->dc;
    int double_buffer = graph->double_buffer;
    graph->double_buffer = 1;
    if (create_back_buffer(graph) && graph->mem_dc) {
        setup_dc(graph, graph->mem_dc);
        redraw(graph, QEL3D_CHANGED_ALL);
    }
    graph->double_buffer = double_buffer;
    setup_dc(graph, window_dc);
    if (obtained)
        release_dc(graph);
}

HGLOBAL capture_dib_block(Qel3dGraph* graph)
{
    // A zero-size chart has no picture to give: refused rather than an
    // image of no pixels.
    if (!graph || !graph->window || graph->width < 1 || graph->height < 1)
        return nullptr;
    render_offscreen(graph);
    if (!graph->mem_dc || !graph->back_buffer)
        return nullptr;
    HPALETTE before = SelectPalette(graph->mem_dc, palette_or_default(graph), FALSE);
    RealizePalette(graph->mem_dc);
    HGLOBAL block = read_back_buffer(graph->mem_dc, graph->back_buffer);
    if (before)
        SelectPalette(graph->mem_dc, before, FALSE);
    return block;
}

int capture_dib(Qel3dGraph* graph, Qel3dDib* dib)
{
    *dib = Qel3dDib{};
    HGLOBAL block = capture_dib_block(graph);
    if (!block)
        return 0;
    BYTE* data = (BYTE*)GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return 0;
    }
    *dib = Qel3dDib{ block, data, GlobalSize(block) };
    return 1;
}

void free_dib(Qel3dDib* dib)
{
    if (dib->block) {
        GlobalUnlock(dib->block);
        GlobalFree(dib->block);
    }
    *dib = Qel3dDib{};
}

int draw_dib_to_dc(Qel3dGraph* graph, HDC dc, int x, int y, int w, int h)
{
    Qel3dDib dib;
    if (!capture_dib(graph, &dib))
        return 0;
    Qel3dDibLayout d;
    int result = 0;
    if (dib_layout(dib.data, dib.size, &d)) {
        HPALETTE before = SelectPalette(dc, palette_or_default(graph), FALSE);
        RealizePalette(dc);
        result = StretchDIBits(dc, x, y, w, h, 0, 0, d.width, d.height, d.rows,
                               (const BITMAPINFO*)dib.data, DIB_RGB_COLORS, SRCCOPY);
        if (before)
            SelectPalette(dc, before, FALSE);
    }
    free_dib(&dib);
    return result;
}

HPALETTE copy_palette(HPALETTE palette)
{
    if (!palette)
        return nullptr;
    UINT n = GetPaletteEntries(palette, 0, 0, nullptr);
    if (n == 0)
        return nullptr;
    size_t bytes = sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY);
    LOGPALETTE* lp = (LOGPALETTE*)std::calloc(1, bytes);
    if (!lp)
        return nullptr;
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)n;
    GetPaletteEntries(palette, 0, n, lp->palPalEntry);
    HPALETTE copy = CreatePalette(lp);
    std::free(lp);
    return copy;
}

HANDLE clipboard_data(Qel3dGraph* graph, UINT format)
{
    switch (format) {
    case CF_DIB:
        return capture_dib_block(graph);
    case CF_PALETTE:
        return copy_palette(graph->palette);
    default:
        return nullptr;
    }
}
