// clipboard.cpp - the chart on the clipboard.
//
// The data is made first (a DIB, or a metafile wrapped for its format),
// then handed over. Invariant: every handle made here ends with exactly
// one owner: the clipboard once SetClipboardData took it, else this module,
// which frees it before answering 0.
#include "capture.h"
#include "draw_to_dc.h"
#include "draw_to_file.h"

#include "engine/qel3d_output.h"
#include "platform/kernel.h"
#include "platform/metafile.h"
#include "platform/user.h"

namespace {

// What goes on the clipboard for one output format.
struct ClipData {
    UINT   format;   // CF_DIB, CF_METAFILEPICT or CF_ENHMETAFILE; 0 none
    HANDLE data;     // owned until handed over
};

// A movable METAFILEPICT block around mf, extents 0: the receiver
// chooses the size. NULL (mf untouched) without memory.
HGLOBAL wrap_metafile(HMETAFILE mf)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    METAFILEPICT* pict = block ? (METAFILEPICT*)GlobalLock(block) : nullptr;
    if (!pict) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    *pict = METAFILEPICT{ MM_ANISOTROPIC, 0, 0, mf };
    GlobalUnlock(block);
    return block;
}

ClipData make_clip_data(Qel3dGraph* graph, int format)
{
    switch (format) {
    case QEL3D_FORMAT_BITMAP:
        return { CF_DIB, clipboard_data(graph, CF_DIB) };
    case QEL3D_FORMAT_METAFILE:
    case QEL3D_FORMAT_STANDARD: {
        HANDLE mf = make_metafile(graph, QEL3D_DEST_CLIPBOARD, nullptr, format);
        HGLOBAL pict = mf ? wrap_metafile((HMETAFILE)mf) : nullptr;
        if (mf && !pict)
            delete_metafile(format, mf);
        return { CF_METAFILEPICT, pict };
    }
    case QEL3D_FORMAT_ENHANCED:
        return { CF_ENHMETAFILE, make_metafile(graph, QEL3D_DEST_CLIPBOARD, nullptr, format) };
    default:
        return { 0, nullptr };
    }
}

void free_clip_data(const ClipData& c)
{
    switch (c.format) {
    case CF_METAFILEPICT:
        if (METAFILEPICT* pict = (METAFILEPICT*)GlobalLock(c.data)) {
            DeleteMetaFile(pict->hMF);
            GlobalUnlock(c.data);
        }
        GlobalFree(c.data);
        break;
    case CF_ENHMETAFILE:
        DeleteEnhMetaFile((HENHMETAFILE)c.data);
        break;
    case CF_PALETTE:
        DeleteObject(c.data);
        break;
    default:
        GlobalFree(c.data);
        break;
    }
}

// Hands c to the open clipboard; freed here when refused. 1 or 0.
int hand_over(const ClipData& c)
{
    if (SetClipboardData(c.format, c.data))
        return 1;
    free_clip_data(c);
    return 0;
}

}  // namespace

int Qel3dCopyToClipboard(Qel3dGraph* graph, int format)
{
    if (!graph || !graph->window)
        return 0;
    ClipData c = make_clip_data(graph, format);
    if (!c.data)
        return 0;
    if (!OpenClipboard(graph->window)) {
        free_clip_data(c);
        return 0;
    }
    EmptyClipboard();
    int ok = hand_over(c);
    if (ok && graph->palette) {
        // The palette is extra: the picture is on the clipboard without it.
        ClipData pal = { CF_PALETTE, clipboard_data(graph, CF_PALETTE) };
        if (pal.data)
            hand_over(pal);
    }
    CloseClipboard();
    return ok;
}
