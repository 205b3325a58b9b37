// metafile_fuzz.cpp - libFuzzer entry for the metafile readers and players:
// the input is taken as enhanced-metafile bits, then as Windows-metafile
// bits (with or without a placeable header); whatever is accepted is played
// into a small memory context and converted. Nothing may crash, hang or
// read outside the input.
#include "platform/gdi.h"
#include "platform/metafile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(64, 64, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT r = {0, 0, 64, 64};
    if (HENHMETAFILE e = SetEnhMetaFileBits((UINT)size, data)) {
        PlayEnhMetaFile(dc, e, &r);
        PALETTEENTRY pal[256];
        GetEnhMetaFilePaletteEntries(e, 256, pal);
        DeleteEnhMetaFile(e);
    }
    if (HMETAFILE w = SetMetaFileBitsEx((UINT)size, data)) {
        PlayMetaFile(dc, w);
        DeleteMetaFile(w);
        DeleteEnhMetaFile(SetWinMetaFileBits((UINT)size, data, nullptr, nullptr));
    }
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    return 0;
}
