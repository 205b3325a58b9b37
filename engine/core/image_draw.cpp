// image_draw.cpp - drawing a region's background image through the device:
// the seven layouts, the clip, and one colour made transparent.
//
// Bitmaps go straight to the graph's context with StretchDIBits; metafiles
// are played into an off-screen bitmap first (filled with the graph's
// current brush) and copied from it, so their drawing never escapes the
// laid-out box. A transparent image drops every pixel of the colour of its
// bottom-left pixel, through a mask and an inverse mask. The header and
// rows of a bitmap are checked against each other before they reach the
// platform, whatever put them in the block.
#include "image_draw.h"

#include "device_ops.h"
#include "image_block.h"
#include "win_device.h"
#include "render/image_load.h"

#include "platform/gdi.h"
#include "platform/metafile.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Off-screen bitmaps of metafile images are refused above this many pixels
// (a 32-bit surface of 256 MB): a claimed picture size never makes one.
constexpr long long kMaxOffscreenPixels = 64LL * 1024 * 1024;

// True for a context that records instead of drawing: a Windows metafile's
// (which says so by its technology) or an enhanced metafile's (which
// answers as its reference device, so only its object type tells).
bool records(HDC dc)
{
    DWORD type = GetObjectType(dc);
    return is_metafile_dc(dc) || type == OBJ_ENHMETADC || type == OBJ_METADC;
}

int clamp_int(double v)
{
    if (!(v > INT_MIN))
        return v != v ? 0 : INT_MIN;
    return v < INT_MAX ? (int)v : INT_MAX;
}

int clamp_int(long long v)
{
    return (int)std::clamp<long long>(v, INT_MIN, INT_MAX);
}

// The rows and header of a bitmap image when they agree (an uncompressed
// header whose colour table lies in the header block and whose rows lie in
// the data block); NULL otherwise.
const BITMAPINFO* checked_bitmap(const Qel3dLoadedImage* img)
{
    if (!img || !img->dib_info_bits || !img->data_bits || img->lDibInfo < 40)
        return nullptr;
    const BITMAPINFOHEADER* h = (const BITMAPINFOHEADER*)img->dib_info_bits;
    long long bits = h->biBitCount, w = h->biWidth, ht = h->biHeight;
    if (h->biSize != 40 || h->biCompression != BI_RGB || w < 1 || ht < 1 || w > INT_MAX / 32 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return nullptr;
    long long table = bits <= 8 ? (h->biClrUsed ? h->biClrUsed : 1LL << bits) : 0;
    long long row = (bits * w + 31) / 32 * 4;
    if (40 + 4 * table > img->lDibInfo || row * ht > img->lImageSize)
        return nullptr;
    return (const BITMAPINFO*)h;
}

struct MemSurface {
    HDC     dc = nullptr;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    // A memory context compatible with `like` holding a w x h bitmap:
    // monochrome or like's format.
    MemSurface(HDC like, int w, int h, bool mono)
    {
        if (w < 1 || h < 1 || (long long)w * h > kMaxOffscreenPixels)
            return;
        dc = CreateCompatibleDC(like);
        bm = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(like, w, h);
        if (dc && bm)
            old = SelectObject(dc, bm);
    }
    ~MemSurface()
    {
        if (dc && old)
            SelectObject(dc, old);
        if (bm)
            DeleteObject(bm);
        if (dc)
            DeleteDC(dc);
    }
    MemSurface(const MemSurface&) = delete;
    MemSurface& operator=(const MemSurface&) = delete;
    bool ok() const { return dc && bm && old; }
};

// Copies (sx, sy, w, h) of src to (x, y) of dst except the pixels of the
// colour of the area's bottom-left pixel. The source's pixels of that
// colour become black; keep_source brings back its attributes (not its
// pixels) afterwards.
void transparent_blit(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                      bool keep_source)
{
    int saved = keep_source ? SaveDC(src) : 0;
    MemSurface mask(dst, w, h, true), inverse(dst, w, h, true), work(dst, w, h, false);
    if (mask.ok() && inverse.ok() && work.ok()) {
        SetMapMode(src, GetMapMode(dst));
        COLORREF key = GetPixel(src, sx, sy + h - 1);
        COLORREF old_bk = SetBkColor(src, key);
        BitBlt(mask.dc, 0, 0, w, h, src, sx, sy, SRCCOPY);   // key colour -> 1
        SetBkColor(src, old_bk);
        BitBlt(inverse.dc, 0, 0, w, h, mask.dc, 0, 0, NOTSRCCOPY);
        // Monochrome bits turn into the text colour (0) and the background
        // colour (1) of the context they land in: black and white here, so
        // the masks keep or clear whole pixels.
        COLORREF old_text = SetTextColor(src, RGB(0, 0, 0));
        old_bk = SetBkColor(src, RGB(255, 255, 255));
        SetTextColor(work.dc, RGB(0, 0, 0));
        SetBkColor(work.dc, RGB(255, 255, 255));
        BitBlt(work.dc, 0, 0, w, h, dst, x, y, SRCCOPY);
        BitBlt(work.dc, 0, 0, w, h, mask.dc, 0, 0, SRCAND);
        BitBlt(src, sx, sy, w, h, inverse.dc, 0, 0, SRCAND);
        BitBlt(work.dc, 0, 0, w, h, src, sx, sy, SRCPAINT);
        BitBlt(dst, x, y, w, h, work.dc, 0, 0, SRCCOPY);
        SetTextColor(src, old_text);
        SetBkColor(src, old_bk);
    }
    if (saved)
        RestoreDC(src, saved);
}

// Draws the source rectangle of a DIB into the destination rectangle; a
// transparent one goes through a memory bitmap of the destination size.
void draw_dib(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
              const void* bits, const BITMAPINFO* info, bool transparent)
{
    if (!transparent) {
        StretchDIBits(dc, x, y, w, h, sx, sy, sw, sh, bits, info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    MemSurface mem(dc, w, h, false);
    if (!mem.ok())
        return;
    StretchDIBits(mem.dc, 0, 0, w, h, sx, sy, sw, sh, bits, info, DIB_RGB_COLORS, SRCCOPY);
    transparent_blit(dc, x, y, w, h, mem.dc, 0, 0, false);
}

void draw_dib_image(Qel3dGraph* g, Qel3dImageBlock* block, int x, int y, int w, int h)
{
    const Qel3dLoadedImage* img = block->image;
    const BITMAPINFO* info = checked_bitmap(img);
    if (!info)
        return;
    HDC dc = g->dc;
    int iw = info->bmiHeader.biWidth, ih = info->bmiHeader.biHeight;
    bool transparent = block->transparent != 0;
    if (block->layout == ImageLayoutTiled) {
        if (w < 0 || h < 0)
            return;
        long long right = (long long)x + w, bottom = (long long)y + h;
        for (long long ty = y; ty <= bottom; ty += ih)
            for (long long tx = x; tx <= right; tx += iw) {
                // Partial tiles show the image's left and top parts; DIB
                // source rows count from the bottom.
                int tw = (int)std::min<long long>(iw, right - tx);
                int th = (int)std::min<long long>(ih, bottom - ty);
                if (tw > 0 && th > 0)
                    draw_dib(dc, (int)tx, (int)ty, tw, th, 0, ih - th, tw, th, img->data_bits,
                             info, transparent);
            }
        return;
    }
    double ratio = 1;
    int dx = x, dy = y, dw = w, dh = h;
    switch (image_fit(block->layout, iw, ih, w, h, &ratio)) {
    case ImageLayoutStretched:
        break;
    case ImageLayoutStretchedToWidth:
        dh = clamp_int(std::trunc(w / ratio));
        dy = clamp_int((long long)y + ((long long)h - dh) / 2);
        break;
    case ImageLayoutStretchedToHeight:
        dw = clamp_int(std::trunc(h * ratio));
        dx = clamp_int((long long)x + ((long long)w - dw) / 2);
        break;
    default:   // centred, at natural size whatever the box
        dw = iw;
        dh = ih;
        dx = clamp_int((long long)x + ((long long)w - iw) / 2);
        dy = clamp_int((long long)y + ((long long)h - ih) / 2);
        break;
    }
    int old_mode = SetStretchBltMode(dc, COLORONCOLOR);
    draw_dib(dc, dx, dy, dw, dh, 0, 0, iw, ih, img->data_bits, info, transparent);
    if (old_mode)
        SetStretchBltMode(dc, old_mode);
}

// The off-screen surface a metafile image is played into: a bitmap like the
// graph's context, with its palette and brush, filled as the region is.
struct Offscreen {
    Qel3dGraph* g;
    HDC         dc = nullptr;
    HBITMAP     bm = nullptr;
    HGDIOBJ     old_bm = nullptr, old_brush = nullptr;
    HPALETTE    old_pal = nullptr;

    Offscreen(Qel3dGraph* graph, int w, int h) : g(graph)
    {
        HDC like = g->dc;
        if (w < 1 || h < 1 || (long long)w * h > kMaxOffscreenPixels || !like ||
            !(dc = CreateCompatibleDC(like)))
            return;
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, GetBkColor(like));
        if (!(bm = CreateCompatibleBitmap(like, w, h)))
            return;
        old_bm = SelectObject(dc, bm);
        if (g->palette) {
            old_pal = SelectPalette(dc, g->palette, FALSE);
            RealizePalette(dc);
        }
        if (g->draw.current_brush)
            old_brush = SelectObject(dc, g->draw.current_brush);
        // The fill goes through the device table, as every region's does.
        HDC saved = g->dc;
        g->dc = dc;
        qel3d_ops.fillrectangle(g, 0, 0, w, h);
        g->dc = saved;
    }
    ~Offscreen()
    {
        if (!dc)
            return;
        if (old_brush)
            SelectObject(dc, old_brush);
        if (old_pal)
            SelectPalette(dc, old_pal, FALSE);
        if (old_bm)
            SelectObject(dc, old_bm);
        if (bm)
            DeleteObject(bm);
        DeleteDC(dc);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    bool ok() const { return dc && bm && old_bm; }

    // Copies (sx, sy, w, h) of the surface to (x, y) of the graph's context.
    void copy_to(bool transparent, int x, int y, int w, int h, int sx, int sy)
    {
        if (transparent)
            transparent_blit(g->dc, x, y, w, h, dc, sx, sy, false);
        else
            BitBlt(g->dc, x, y, w, h, dc, sx, sy, SRCCOPY);
    }
};

// Plays the picture so that it fills the device rectangle r of dc.
void play_into(HDC dc, HENHMETAFILE emf, RECT r)
{
    DPtoLP(dc, (POINT*)&r, 2);
    PlayEnhMetaFile(dc, emf, &r);
}

void draw_emf_image(Qel3dGraph* g, Qel3dImageBlock* block, HENHMETAFILE emf, int x, int y,
                    int w, int h)
{
    if (!g->dc || records(g->dc) || w < 1 || h < 1)
        return;
    const Qel3dLoadedImage* img = block->image;
    int iw = img->nImageWidthInPixels, ih = img->nImageDepth;
    int fit;
    double ratio = 1;
    if (iw <= 0 || ih <= 0) {   // no size of its own: the box gives it
        fit = ImageLayoutStretched;
        iw = w;
        ih = h;
    } else {
        fit = block->layout == ImageLayoutTiled ? ImageLayoutTiled
                                                : image_fit(block->layout, iw, ih, w, h, &ratio);
    }
    bool transparent = block->transparent != 0;
    if (fit == ImageLayoutTiled) {
        long long cols = w / iw + 1, rows = h / ih + 1;
        if (cols * iw * rows * ih > kMaxOffscreenPixels)
            return;
        Offscreen off(g, (int)(cols * iw), (int)(rows * ih));
        if (!off.ok())
            return;
        for (long long j = 0; j < rows; j++)
            for (long long i = 0; i < cols; i++)
                play_into(off.dc, emf, { (LONG)(i * iw), (LONG)(j * ih), (LONG)((i + 1) * iw),
                                         (LONG)((j + 1) * ih) });
        off.copy_to(transparent, x, y, w, h, 0, 0);
        return;
    }
    int bw = w, bh = h, sx = 0, sy = 0, dx = x, dy = y, dw = w, dh = h;
    // One side of the picture against one side of the box: a picture
    // smaller than the box is centred in it, a larger one is cut to its
    // middle part.
    auto centre = [](int picture, int box, int* at, int* size, int* from) {
        if (picture < box) {
            *at = clamp_int((long long)*at + (box - picture) / 2);
            *size = picture;
        } else {
            *from = (picture - box) / 2;
        }
    };
    switch (fit) {
    case ImageLayoutStretched:
        break;
    case ImageLayoutStretchedToWidth:
        bh = clamp_int(std::trunc(w / ratio));
        centre(bh, h, &dy, &dh, &sy);
        break;
    case ImageLayoutStretchedToHeight:
        bw = clamp_int(std::trunc(h * ratio));
        centre(bw, w, &dx, &dw, &sx);
        break;
    default:
        bw = iw;
        bh = ih;
        centre(iw, w, &dx, &dw, &sx);
        centre(ih, h, &dy, &dh, &sy);
        break;
    }
    Offscreen off(g, bw, bh);
    if (!off.ok())
        return;
    play_into(off.dc, emf, { 0, 0, bw, bh });
    off.copy_to(transparent, dx, dy, dw, dh, sx, sy);
}

void draw_wmf_image(Qel3dGraph* g, Qel3dImageBlock* block, HMETAFILE mf, int x, int y, int w,
                    int h)
{
    if (!g->dc || records(g->dc))
        return;
    Offscreen off(g, w, h);
    if (!off.ok())
        return;
    SetMapMode(off.dc, MM_ANISOTROPIC);
    SetWindowOrgEx(off.dc, 0, 0, nullptr);
    SetWindowExtEx(off.dc, w, h, nullptr);
    SetViewportOrgEx(off.dc, 0, 0, nullptr);
    SetViewportExtEx(off.dc, w, h, nullptr);
    PlayMetaFile(off.dc, mf);
    off.copy_to(block->transparent != 0, x, y, w, h, 0, 0);
}

}  // namespace

int image_fit(int layout, int iw, int ih, int bw, int bh, double* ratio)
{
    if (layout < ImageLayoutFitted || layout > ImageLayoutCropFitted ||
        layout == ImageLayoutStretched)
        return layout;
    double r = ih ? (double)iw / ih : 1;
    if (r <= 0)   // a picture without a width has no shape to keep
        r = 1;
    *ratio = r;
    if (layout == ImageLayoutStretchedToWidth || layout == ImageLayoutStretchedToHeight)
        return layout;
    double m = std::min(bw, bh);
    int fit = r > 1 ? (m * r > bw ? ImageLayoutStretchedToWidth : ImageLayoutStretchedToHeight)
                    : (m / r > bh ? ImageLayoutStretchedToHeight : ImageLayoutStretchedToWidth);
    if (layout == ImageLayoutCropFitted)
        fit = fit == ImageLayoutStretchedToWidth ? ImageLayoutStretchedToHeight
                                                 : ImageLayoutStretchedToWidth;
    return fit;
}

int qel3d_win_drawimage(Qel3dGraph* graph, Qel3dImageBlock* block, int x, int y, int w, int h,
                        int cx, int cy, int cw, int ch)
{
    if (!graph || !image_has_image(block))
        return 0;
    if (!block->image && !load_image(graph, block))
        return 0;
    HDC dc = graph->dc;
    if (!dc)
        return 0;
    // Metafile contexts record no clip: the picture is recorded whole.
    bool recording = records(dc);
    int saved = 0;
    if (!recording) {
        saved = SaveDC(dc);
        IntersectClipRect(dc, cx, cy, clamp_int((long long)cx + cw), clamp_int((long long)cy + ch));
    }
    const Qel3dLoadedImage* img = block->image;
    const BYTE* bits = (const BYTE*)img->data_bits;
    UINT size = img->data_bits && img->lImageSize > 0 ? (UINT)img->lImageSize : 0;
    switch (img->nType) {
    case QEL3D_IMAGE_BITMAP:
        draw_dib_image(graph, block, x, y, w, h);
        break;
    case QEL3D_IMAGE_PLACEABLE:
    case QEL3D_IMAGE_WMF:
        if (!size)
            break;
        if (HENHMETAFILE emf = SetWinMetaFileBits(size, bits, dc, nullptr)) {
            draw_emf_image(graph, block, emf, x, y, w, h);
            DeleteEnhMetaFile(emf);
        } else if (HMETAFILE mf = SetMetaFileBitsEx(size, bits)) {
            draw_wmf_image(graph, block, mf, x, y, w, h);
            DeleteMetaFile(mf);
        }
        break;
    case QEL3D_IMAGE_EMF:
        if (!size)
            break;
        if (HENHMETAFILE emf = SetEnhMetaFileBits(size, bits)) {
            draw_emf_image(graph, block, emf, x, y, w, h);
            DeleteEnhMetaFile(emf);
        }
        break;
    default:
        break;
    }
    if (saved)
        RestoreDC(dc, saved);
    return 1;
}
