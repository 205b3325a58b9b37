// metafile.h - Windows metafiles (WMF) and enhanced metafiles (EMF):
// recording contexts, the metafile handles and playback.
//
// A recording context records each drawing and state call as the format's
// records instead of drawing; closing it gives the metafile handle, whose
// bits are genuine WMF or EMF (files open in other programs). Playback
// executes the records on any context; malformed bits are refused when
// they are given (Set...Bits, Get...A) or played as far as they are sound,
// never read beyond their size.
//
// [SECTION] records   [SECTION] enhanced metafiles   [SECTION] Windows metafiles
#pragma once

#include "platform/gdi.h"

struct METAFILEPICT;   // platform/user.h

// {==== [SECTION] records
#define ENHMETA_SIGNATURE 0x464D4520u   // " EMF"

// The first record of an enhanced metafile (108 bytes).
struct ENHMETAHEADER {
    DWORD iType;            // 1 (EMR_HEADER)
    DWORD nSize;            // [bytes] of this record, description included
    RECT  rclBounds;        // inclusive picture bounds [reference device pixels]
    RECT  rclFrame;         // inclusive picture frame [0.01 mm]
    DWORD dSignature;       // ENHMETA_SIGNATURE
    DWORD nVersion;         // 0x10000
    DWORD nBytes;           // [bytes] of the whole metafile
    DWORD nRecords;         // records, header and end included
    WORD  nHandles;         // object table slots, slot 0 (reserved) included
    WORD  sReserved;
    DWORD nDescription;     // UTF-16 units of the description, 0 when none
    DWORD offDescription;   // [bytes] from the record's start
    DWORD nPalEntries;      // entries of the palette in the end record
    SIZE  szlDevice;        // reference device [pixels]
    SIZE  szlMillimeters;   // reference device [mm]
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZE  szlMicrometers;   // reference device [um]
};
// }====

// {==== [SECTION] enhanced metafiles
// A recording context answering GetDeviceCaps as `ref` (the screen when
// NULL), recording into `file` (memory when NULL). `frame` in 0.01 mm, or
// NULL to take it from the bounds of what is drawn. `desc` is the
// application name and picture title, each ended by a NUL, the pair by two.
HDC          CreateEnhMetaFileA(HDC ref, LPCSTR file, const RECT* frame, LPCSTR desc);
HENHMETAFILE CloseEnhMetaFile(HDC dc);
// Size of the bits when `buf` is NULL; else the bytes copied (0 when
// `size` is too small).
UINT         GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, LPBYTE buf);
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bits);
HENHMETAFILE GetEnhMetaFileA(LPCSTR file);
UINT         GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* out);
UINT         GetEnhMetaFilePaletteEntries(HENHMETAFILE emf, UINT count, PALETTEENTRY* out);
// A copy in memory (`file` NULL) or in a file.
HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE emf, LPCSTR file);
BOOL         DeleteEnhMetaFile(HENHMETAFILE emf);
// Plays the picture so that its frame fills `rect` [logical units of dc].
BOOL         PlayEnhMetaFile(HDC dc, HENHMETAFILE emf, const RECT* rect);
// An enhanced metafile of Windows metafile bits; `pict` gives the mapping
// mode and size (MM_ANISOTROPIC with zero extents: the size of `ref`'s
// screen), NULL takes the picture's own extents.
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bits, HDC ref, const METAFILEPICT* pict);
// }====

// {==== [SECTION] Windows metafiles
// A recording context (GetDeviceCaps(TECHNOLOGY) answers DT_METAFILE, the
// device size capabilities 0, the others as the screen), recording into
// `file` or memory (NULL).
HDC          CreateMetaFileA(LPCSTR file);
HMETAFILE    CloseMetaFile(HDC dc);
UINT         GetMetaFileBitsEx(HMETAFILE mf, UINT size, LPVOID buf);
// Accepts bits with or without a placeable header before the metafile header.
HMETAFILE    SetMetaFileBitsEx(UINT size, const BYTE* bits);
HMETAFILE    GetMetaFileA(LPCSTR file);
HMETAFILE    CopyMetaFileA(HMETAFILE mf, LPCSTR file);
BOOL         DeleteMetaFile(HMETAFILE mf);
// Plays the records under the context's own mapping (the metafile's
// window records set its window); the context's state comes back after.
BOOL         PlayMetaFile(HDC dc, HMETAFILE mf);
// }====
