// gdi.h - the graphics calls of the platform layer: device contexts, pens,
// brushes, fonts, bitmaps, palettes, regions and drawing.
//
// Each call behaves as the platform documents it and fails the same way
// (0, NULL, FALSE, GDI_ERROR, CLR_INVALID) for a null, stale or wrong-kind
// handle. Pixel conventions are the platform's: a line leaves out its last
// pixel, a rectangle's right and bottom edges are exclusive.
//
// [SECTION] constants     [SECTION] records     [SECTION] objects
// [SECTION] device contexts   [SECTION] drawing  [SECTION] bitmaps
// [SECTION] palettes      [SECTION] text        [SECTION] layer settings
#pragma once

#include "platform/types.h"

// {==== [SECTION] constants
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR   0xFFFFFFFFu
// The -1 passes through LONG_PTR so it is sign-extended to pointer width: on a 64-bit build the
// handle has 64 bits set, not just the low 32. It is not NULL, so a null check on a returned
// handle lets it through.
#define HGDI_ERROR  ((HANDLE)(LONG_PTR)-1)
// Red sits in the low byte and blue in the third: RGB(0x12, 0x34, 0x56) is 0x00563412. The BYTE
// casts wrap larger values instead of clamping them, so a red of 300 becomes 44.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
// The top byte 0x01 tags the value as an index, so PALETTEINDEX(5) is 0x01000005. GetRValue would
// return 5 here, which is the index and not an amount of red.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
// The BYTE cast after the shift also drops the tag byte: 0x02563412 >> 16 is 0x0256, which becomes
// 0x56. PALETTERGB colours therefore split the same way as plain RGB ones.
#define GetBValue(c) ((BYTE)((c) >> 16))

// object types (GetObjectType)
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
// A memory context has its own type, so a test for OBJ_DC alone turns down contexts made by
// CreateCompatibleDC.
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// device capabilities
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
// Converts a point size to a font height: 10 points at 96 per inch is 10 * 96 / 72 = 13 after
// rounding, passed as lfHeight -13 in MM_TEXT.
#define LOGPIXELSY 90
// This answer and the next two describe a palette device, so check RC_PALETTE in RASTERCAPS before
// using them.
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6
// The RC_ values are bits to test with & in the RASTERCAPS answer. The DT_ values above are whole
// TECHNOLOGY answers to compare with ==.
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

// background, fill, stretch, mapping, arc and graphics modes
#define TRANSPARENT 1
#define OPAQUE 2
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
// After switching to this mode, set the brush origin again with SetBrushOrgEx, otherwise the
// dither pattern can be misaligned.
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
#define MM_TEXT 1
// From here to MM_TWIPS, y grows upward, while in MM_TEXT it grows downward. Code moved between
// the modes must flip the sign of its heights and y offsets.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
// Set the window extent before the viewport extent in this mode, because the viewport is adjusted
// to keep both axes at the same scale and that needs the window extent.
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2

// text alignment
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the TA_RIGHT bit (6 & 2 is 2), so a plain bit test takes centred text for
// right-aligned. Compare (align & TA_CENTER) with TA_RIGHT or TA_CENTER instead.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
// Contains the TA_BOTTOM bit (24 & 8 is 8), so mask with TA_BASELINE and compare the result, as
// for the horizontal flags.
#define TA_BASELINE 24
#define TA_RTLREADING 256
// Zero cannot signal failure for text alignment, because it is the valid setting TA_LEFT | TA_TOP
// | TA_NOUPDATECP.
#define GDI_TA_ERROR GDI_ERROR
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// binary raster operations (SetROP2)
#define R2_BLACK 1
// Each code is a truth table plus one, where bit (pen * 2 + destination) of the table gives the
// result. R2_XORPEN is 7, so its table is 6 = 0110: set where pen and destination differ. Starting
// at 1 leaves 0 free for failure.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// ternary raster operations (BitBlt, PatBlt, StretchBlt, StretchDIBits)
#define SRCCOPY     0x00CC0020u
// Bits 16 to 23 are a truth table indexed by pattern * 4 + source * 2 + destination. 0xEE is
// 11101110, clear just at indexes 0 and 4, which makes it source OR destination. Pass the whole
// constant, as the low word belongs to the code too.
#define SRCPAINT    0x00EE0086u
#define SRCAND      0x008800C6u
#define SRCINVERT   0x00660046u
#define SRCERASE    0x00440328u
#define NOTSRCCOPY  0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY   0x00C000CAu
#define MERGEPAINT  0x00BB0226u
// The table 0xF0 follows the pattern bit alone, so the code needs no source and suits PatBlt. A
// code whose result depends on the source, such as SRCCOPY, does not.
#define PATCOPY     0x00F00021u
#define PATPAINT    0x00FB0A09u
#define PATINVERT   0x005A0049u
#define DSTINVERT   0x00550009u
#define BLACKNESS   0x00000042u
#define WHITENESS   0x00FF0062u

// pens
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// A pen style packs several fields, so mask before comparing: PS_GEOMETRIC | PS_ENDCAP_FLAT |
// PS_DASH is 0x00010201, and & PS_STYLE_MASK gives PS_DASH.
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
// Being zero, it cannot be found with a bit test; compare (style & PS_TYPE_MASK) with it. The
// round cap and round join are zero as well.
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// brushes
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
#define BS_DIBPATTERN8X8 8
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// regions
#define ERROR 0
// An empty region is a success with a non-zero code, so "if (CombineRgn(...))" is true for it.
// Compare with NULLREGION to find out whether anything is left.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// bitmaps and DIBs
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
// Three DWORD colour masks stand where the colour table would begin, so in a packed DIB with a
// 40-byte header they push the pixels 12 bytes further on.
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
// The colour table then holds WORD indexes into the context's palette instead of RGBQUADs: 256
// entries take 512 bytes, not 1024.
#define DIB_PAL_COLORS 1

// palettes
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
#define SYSPAL_ERROR 0
#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2

// fonts
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64
#define ANSI_CHARSET 0
// This is 1, so a zero-filled LOGFONTA asks for ANSI_CHARSET and not for the default character
// set.
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
// The family occupies the high four bits and the pitch the low ones: VARIABLE_PITCH | FF_SWISS is
// 0x22. Mask with 0xF0 before comparing families.
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
// The bit works against its name: when it is set in tmPitchAndFamily, the font has variable pitch.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08
#define GGO_METRICS 0
#define GGO_BITMAP 1
#define GGO_NATIVE 2
#define GGO_BEZIER 3
#define GGO_GLYPH_INDEX 0x80
#define TT_POLYGON_TYPE 24
#define TT_PRIM_LINE 1
#define TT_PRIM_QSPLINE 2
#define TT_PRIM_CSPLINE 3
// }====

// {==== [SECTION] records
struct LOGPEN {
    UINT     lopnStyle;
    POINT    lopnWidth;    // x is the width [logical units]; y unused
    COLORREF lopnColor;
};
// GetObject fills this for pens made by ExtCreatePen, while CreatePen's pens yield a LOGPEN. Ask
// for the size first, since sizeof covers a single style entry.
struct EXTLOGPEN {
    DWORD     elpPenStyle;
    DWORD     elpWidth;
    UINT      elpBrushStyle;
    COLORREF  elpColor;
    ULONG_PTR elpHatch;
    DWORD     elpNumEntries;
    DWORD     elpStyleEntry[1];  // elpNumEntries entries follow in the full record
};
struct LOGBRUSH {
    UINT      lbStyle;
    COLORREF  lbColor;
    ULONG_PTR lbHatch;     // BS_PATTERN: the HBITMAP; BS_HATCHED: HS_ code
};
struct LOGFONTA {
    LONG lfHeight;         // < 0: em height; > 0: cell height; 0: default [logical units]
    LONG lfWidth;
    LONG lfEscapement;     // tenths of a degree, counter-clockwise
    LONG lfOrientation;    // tenths of a degree
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // The terminator counts, which leaves 31 characters for the name.
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;
struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    // Lies inside tmHeight, while the external leading is extra space between lines. With height
    // 16 and internal leading 3 the em height is 13, matching an lfHeight of -13.
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;
struct PANOSE {
    BYTE bFamilyType, bSerifStyle, bWeight, bProportion, bContrast;
    BYTE bStrokeVariation, bArmStyle, bLetterform, bMidline, bXHeight;
};
struct OUTLINETEXTMETRICA {
    // The full record is longer than this struct because the name strings follow it. Get the byte
    // count from GetOutlineTextMetricsA with a NULL buffer, then allocate that much.
    UINT        otmSize;
    TEXTMETRICA otmTextMetrics;
    BYTE        otmFiller;
    PANOSE      otmPanoseNumber;
    UINT        otmfsSelection;
    UINT        otmfsType;
    int         otmsCharSlopeRise;
    int         otmsCharSlopeRun;
    int         otmItalicAngle;
    UINT        otmEMSquare;
    int         otmAscent;
    int         otmDescent;
    UINT        otmLineGap;
    UINT        otmsCapEmHeight;
    UINT        otmsXHeight;
    RECT        otmrcFontBox;
    int         otmMacAscent;
    int         otmMacDescent;
    UINT        otmMacLineGap;
    UINT        otmusMinimumPPEM;
    POINT       otmptSubscriptSize;
    POINT       otmptSubscriptOffset;
    POINT       otmptSuperscriptSize;
    POINT       otmptSuperscriptOffset;
    UINT        otmsStrikeoutSize;
    int         otmsStrikeoutPosition;
    int         otmsUnderscoreSize;
    int         otmsUnderscorePosition;
    char*       otmpFamilyName;  // offsets from the record's start, as the platform stores them
    // To read a name, add this value to the record's address. Copying the struct alone leaves the
    // strings behind.
    char*       otmpFaceName;
    char*       otmpStyleName;
    char*       otmpFullName;
};
// The fraction is unsigned and is added to the signed whole part, so -1.25 is value -2 with fract
// 0xC000 (0.75).
struct FIXED { WORD fract; short value; };   // 16.16 fixed point
struct POINTFX { FIXED x, y; };
// Curve records follow the header until cb bytes are used up, and the next contour's header starts
// there. The contour closes back to pfxStart, so the closing line must be added when drawing it.
struct TTPOLYGONHEADER {
    DWORD   cb;            // bytes of this contour, header included
    DWORD   dwType;        // TT_POLYGON_TYPE
    POINTFX pfxStart;
};
// Records vary in length: step by 4 + cpfx * 8 bytes, which is 28 for three points. Stepping by
// sizeof, 12 bytes, is right for a single point alone.
struct TTPOLYCURVE {
    WORD    wType;         // TT_PRIM_LINE, TT_PRIM_QSPLINE
    WORD    cpfx;
    POINTFX apfx[1];       // cpfx points follow
};
struct GLYPHMETRICS {
    UINT  gmBlackBoxX;
    UINT  gmBlackBoxY;
    // The y value counts upward from the baseline to the top of the black box, so with y growing
    // downward the box starts at baseline - y.
    POINT gmptGlyphOrigin;
    short gmCellIncX;
    short gmCellIncY;
};
// A zero-filled matrix collapses the glyph. For the identity, set the value part of eM11 and eM22
// to 1.
struct MAT2 { FIXED eM11, eM12, eM21, eM22; };
// The advance width is the sum of the three, and A and C can be negative: -2 + 9 - 1 = 6. Cast
// abcB to int first, or the sum becomes unsigned.
struct ABC { int abcA; UINT abcB; int abcC; };

struct BITMAP {
    LONG   bmType;
    LONG   bmWidth;
    LONG   bmHeight;
    // A DIB row is rounded to 4 bytes instead: 33 pixels at 1 bit need 5 bytes, giving 6 in a
    // CreateBitmap bitmap and 8 in a DIB.
    LONG   bmWidthBytes;   // bytes per row, rounded to an even count
    WORD   bmPlanes;
    WORD   bmBitsPixel;
    LPVOID bmBits;
};
#pragma pack(push, 2)
// The 2-byte packing keeps the header at the 14 bytes found in a file. With natural alignment
// bfSize would move from offset 2 to 4 and the struct would grow to 16.
struct BITMAPFILEHEADER {
    WORD  bfType;          // 'BM'
    DWORD bfSize;
    WORD  bfReserved1;
    WORD  bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG  biWidth;
    LONG  biHeight;        // > 0: bottom-up rows; < 0: top-down
    WORD  biPlanes;
    WORD  biBitCount;
    DWORD biCompression;
    // May be 0 for BI_RGB, so work it out from rows padded to 4 bytes: width 5 at 24 bits is 15
    // bytes, padded to 16, and a height of -3 gives 48. Use the absolute height.
    DWORD biSizeImage;
    LONG  biXPelsPerMeter;
    LONG  biYPelsPerMeter;
    // Zero means a full table at 8 bits or fewer, such as 256 entries at 8 bits, and not an absent
    // one.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
// Blue comes first, the reverse of COLORREF and PALETTEENTRY, so copying the bytes across swaps
// red and blue.
struct RGBQUAD { BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved; };
// Has room for one colour. An 8-bit image needs 40 + 256 * 4 = 1064 bytes, and GetDIBits would
// write its table past the end of a plain BITMAPINFO.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD          bmiColors[1];
};
// BITMAP comes first, so GetObject can fill either record for a DIB section. The returned size
// tells whether the longer one was filled.
struct DIBSECTION {
    BITMAP           dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD            dsBitfields[3];
    HANDLE           dshSection;
    DWORD            dsOffset;
};

struct PALETTEENTRY { BYTE peRed, peGreen, peBlue, peFlags; };
// Allocate sizeof(LOGPALETTE) + (n - 1) * 4 bytes: 8 + 255 * 4 = 1028 for 256 colours.
struct LOGPALETTE {
    WORD         palVersion;     // 0x300
    WORD         palNumEntries;
    PALETTEENTRY palPalEntry[1]; // palNumEntries entries follow
};

struct RGNDATAHEADER { DWORD dwSize, iType, nCount, nRgnSize; RECT rcBound; };
struct RGNDATA { RGNDATAHEADER rdh; char Buffer[1]; };
// }====

// {==== [SECTION] objects
HGDIOBJ  GetStockObject(int index);
// Select the object out of its context first; a pen, brush or bitmap still in use there must not
// be deleted.
BOOL     DeleteObject(HGDIOBJ obj);
int      GetObjectA(HGDIOBJ obj, int size, LPVOID out);
#define  GetObject GetObjectA
DWORD    GetObjectType(HGDIOBJ obj);
// Returns the object that was selected before. Keep it and select it back before deleting yours.
// Regions differ: the answer is a region code, with HGDI_ERROR for failure.
HGDIOBJ  SelectObject(HDC dc, HGDIOBJ obj);
HGDIOBJ  GetCurrentObject(HDC dc, UINT type);

HPEN     CreatePen(int style, int width, COLORREF color);
HPEN     CreatePenIndirect(const LOGPEN* lp);
HPEN     ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD style_count, const DWORD* style_entries);
HBRUSH   CreateSolidBrush(COLORREF color);
HBRUSH   CreateBrushIndirect(const LOGBRUSH* lb);
HBRUSH   CreatePatternBrush(HBITMAP bm);
HBRUSH   CreateHatchBrush(int hatch, COLORREF color);

HRGN     CreateRectRgn(int left, int top, int right, int bottom);
HRGN     CreateRectRgnIndirect(const RECT* r);
// dst must already be a valid region, as its contents are replaced and no new handle is made. It
// may be the same region as a or b.
int      CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int      GetRgnBox(HRGN rgn, LPRECT r);
BOOL     PtInRegion(HRGN rgn, int x, int y);
int      OffsetRgn(HRGN rgn, int dx, int dy);
BOOL     SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// }====

// {==== [SECTION] device contexts
HDC      CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* devmode);
#define  CreateDC CreateDCA
HDC      CreateCompatibleDC(HDC dc);
BOOL     DeleteDC(HDC dc);
int      SaveDC(HDC dc);
// A positive level is a number SaveDC returned, and -1 means the latest save. Restoring an older
// level also discards the saves made after it.
BOOL     RestoreDC(HDC dc, int level);
int      GetDeviceCaps(HDC dc, int index);

COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF GetBkColor(HDC dc);
int      SetBkMode(HDC dc, int mode);
int      GetBkMode(HDC dc);
UINT     SetTextAlign(HDC dc, UINT align);
UINT     GetTextAlign(HDC dc);
int      SetROP2(HDC dc, int rop2);
int      GetROP2(HDC dc);
int      SetPolyFillMode(HDC dc, int mode);
int      GetPolyFillMode(HDC dc);
int      SetStretchBltMode(HDC dc, int mode);
int      GetStretchBltMode(HDC dc);
int      SetTextCharacterExtra(HDC dc, int extra);
int      GetTextCharacterExtra(HDC dc);
int      SetArcDirection(HDC dc, int dir);
int      GetArcDirection(HDC dc);
int      SetGraphicsMode(HDC dc, int mode);
int      GetGraphicsMode(HDC dc);
BOOL     SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL     GetBrushOrgEx(HDC dc, LPPOINT org);
BOOL     GetCurrentPositionEx(HDC dc, LPPOINT pt);

int      SetMapMode(HDC dc, int mode);
int      GetMapMode(HDC dc);
BOOL     SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL     GetWindowOrgEx(HDC dc, LPPOINT org);
// Extents take effect in MM_ISOTROPIC and MM_ANISOTROPIC; the other mapping modes have a fixed
// scale and ignore them. Set the mode first.
BOOL     SetWindowExtEx(HDC dc, int x, int y, LPSIZE old);
BOOL     GetWindowExtEx(HDC dc, LPSIZE ext);
BOOL     SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL     GetViewportOrgEx(HDC dc, LPPOINT org);
BOOL     SetViewportExtEx(HDC dc, int x, int y, LPSIZE old);
BOOL     GetViewportExtEx(HDC dc, LPSIZE ext);
BOOL     OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT old);
BOOL     OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
BOOL     DPtoLP(HDC dc, LPPOINT pts, int count);
BOOL     LPtoDP(HDC dc, LPPOINT pts, int count);

// Can shrink the clip area but not widen it. To get the larger area back, use SaveDC and RestoreDC
// around it or SelectClipRgn with NULL.
int      IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int      ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// Works on a copy of the region, so the caller still owns and deletes rgn. Its coordinates are
// device units, unlike the logical ones of IntersectClipRect.
int      SelectClipRgn(HDC dc, HRGN rgn);
int      ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
int      GetClipBox(HDC dc, LPRECT r);
// Answers 1 when a clip region was copied, 0 when none is set and -1 on failure, not the region
// codes used by its neighbours.
int      GetClipRgn(HDC dc, HRGN rgn);
BOOL     RectVisible(HDC dc, const RECT* r);
BOOL     PtVisible(HDC dc, int x, int y);
// }====

// {==== [SECTION] drawing
BOOL     MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL     LineTo(HDC dc, int x, int y);
BOOL     Polyline(HDC dc, const POINT* pts, int count);
// Starts from the current position and moves it to the last point; Polyline does neither.
BOOL     PolylineTo(HDC dc, const POINT* pts, DWORD count);
BOOL     PolyPolyline(HDC dc, const POINT* pts, const DWORD* counts, DWORD polys);
BOOL     Polygon(HDC dc, const POINT* pts, int count);
BOOL     PolyPolygon(HDC dc, const POINT* pts, const INT* counts, int polys);
BOOL     Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL     RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h);
BOOL     Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL     Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
BOOL     Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
BOOL     Chord(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
int      FillRect(HDC dc, const RECT* r, HBRUSH brush);
int      FrameRect(HDC dc, const RECT* r, HBRUSH brush);
BOOL     InvertRect(HDC dc, const RECT* r);
BOOL     FillRgn(HDC dc, HRGN rgn, HBRUSH brush);
BOOL     PaintRgn(HDC dc, HRGN rgn);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);
BOOL     SetPixelV(HDC dc, int x, int y, COLORREF c);
BOOL     PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);
BOOL     BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
BOOL     StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
int      StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                       const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int      SetDIBitsToDevice(HDC dc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start, UINT lines,
                           const void* bits, const BITMAPINFO* info, UINT usage);
// Call this before touching a DIB section's pixels directly, since earlier drawing may still be
// queued.
BOOL     GdiFlush();
// }====

// {==== [SECTION] bitmaps
HBITMAP  CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits);
HBITMAP  CreateBitmapIndirect(const BITMAP* bm);
// Pass the screen or window context here. A fresh memory context holds a 1 x 1 monochrome bitmap,
// so using it yields a monochrome result.
HBITMAP  CreateCompatibleBitmap(HDC dc, int w, int h);
// The memory behind *bits belongs to the bitmap, so the pointer dies with DeleteObject and must
// not be freed separately.
HBITMAP  CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP  CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* h, DWORD init, const void* bits, const BITMAPINFO* info, UINT usage);
#define  CBM_INIT 0x04
int      GetDIBits(HDC dc, HBITMAP bm, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
int      SetDIBits(HDC dc, HBITMAP bm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
LONG     GetBitmapBits(HBITMAP bm, LONG size, LPVOID bits);
LONG     SetBitmapBits(HBITMAP bm, DWORD size, const void* bits);
// }====

// {==== [SECTION] palettes
HPALETTE CreatePalette(const LOGPALETTE* lp);
// Palettes are selected with this call, not with SelectObject, and RealizePalette must follow
// before the colours take effect.
HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL background);
UINT     RealizePalette(HDC dc);
UINT     GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* out);
UINT     SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* in);
UINT     GetNearestPaletteIndex(HPALETTE pal, COLORREF c);
COLORREF GetNearestColor(HDC dc, COLORREF c);
UINT     GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* out);
BOOL     ResizePalette(HPALETTE pal, UINT count);
// Changes just the entries that were created with PC_RESERVED.
BOOL     AnimatePalette(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* in);
// }====

// {==== [SECTION] text
HFONT    CreateFontIndirectA(const LOGFONTA* lf);
#define  CreateFontIndirect CreateFontIndirectA
HFONT    CreateFontA(int height, int width, int esc, int orient, int weight, DWORD italic, DWORD underline,
                     DWORD strike, DWORD charset, DWORD out_precis, DWORD clip_precis, DWORD quality,
                     DWORD pitch_family, LPCSTR face);
BOOL     TextOutA(HDC dc, int x, int y, LPCSTR s, int len);
#define  TextOut TextOutA
// dx, when given, must hold one advance per character. With ETO_OPAQUE and a length of 0 the call
// simply fills r with the background colour.
BOOL     ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* r, LPCSTR s, UINT len, const INT* dx);
BOOL     GetTextExtentPoint32A(HDC dc, LPCSTR s, int len, LPSIZE size);
#define  GetTextExtentPoint32 GetTextExtentPoint32A
BOOL     GetTextMetricsA(HDC dc, TEXTMETRICA* tm);
#define  GetTextMetrics GetTextMetricsA
int      GetTextFaceA(HDC dc, int size, LPSTR face);
UINT     GetOutlineTextMetricsA(HDC dc, UINT size, OUTLINETEXTMETRICA* otm);
DWORD    GetGlyphOutlineA(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, LPVOID buf, const MAT2* mat);
// widths needs last - first + 1 entries, so 32 to 126 takes 95.
BOOL     GetCharWidth32A(HDC dc, UINT first, UINT last, INT* widths);
BOOL     GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* abc);
// At the terminator it returns the same pointer, so a loop must test for the zero character
// itself. It steps over a double-byte character as a whole, which s + 1 would split.
LPSTR    CharNextA(LPCSTR s);
LPSTR    CharPrevA(LPCSTR start, LPCSTR s);
// }====

// {==== [SECTION] layer settings (not platform calls: knobs for tests and hosts)
// Bits per pixel of the screen device: 32 (default), 8 (palette device with
// 20 static colours) or 1 (monochrome). Takes effect for contexts and
// bitmaps made afterwards.
void     platform_set_screen_depth(int bits_per_pixel);
int      platform_screen_depth();
// Size of the screen device in pixels (default 1280 x 1024).
void     platform_set_screen_size(int width, int height);
// Writes the pixels of a bitmap, or of the surface a context draws on, as
// an 8-bit RGB PNG file. Returns TRUE on success.
BOOL     platform_save_bitmap_png(HBITMAP bm, const char* path);
// For a memory context the surface is the bitmap selected at the time of the call, so save before
// selecting the old bitmap back.
BOOL     platform_save_dc_png(HDC dc, const char* path);
// Counters of live graphics objects, for leak checks in tests.
int      platform_live_gdi_objects();
// Makes GetDeviceCaps(dc, TECHNOLOGY) answer technology (e.g. DT_METAFILE)
// while the context keeps drawing as before; -1 returns to the real
// answer. Lets tests see a drawing layer's rules for other devices on a
// memory context. FALSE for a stale context.
BOOL     platform_dc_pretend_technology(HDC dc, int technology);
// Fails the Nth handle creation from now (1 = the next one); 0 turns it off.
void     platform_fail_nth_handle(int n);
// }====
