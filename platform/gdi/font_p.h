// font_p.h - fonts as the text module keeps them: face resolution, faces
// realised at a device size, glyph access. Private to platform/.
//
// A Font (an HFONT) carries only its LOGFONTA; the text module resolves it
// in two steps. First the face: the face name goes through a fixed table to
// one of three families (sans, serif, mono), and fontconfig finds that
// family's file for the weight and slant asked for, so the result is the
// same on every machine that has the fonts. The FontFace is kept on the
// Font. Second the size: a context's mapping turns the logical height and
// width into device pixels, and the pair (file, device size) names one
// FontInstance in a small cache, which owns a FreeType size and the glyphs
// loaded at that size. Everything a text call measures comes from one
// FontRealized record: device metrics plus the context's scale, so metrics
// go back to logical units in one place.
//
// [SECTION] faces   [SECTION] sizes   [SECTION] glyphs   [SECTION] outlines
#pragma once

#include "objects_p.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// {==== [SECTION] faces

// The three families every face name maps to.
enum class FontClass : uint8_t { Sans, Serif, Mono };

// A resolved face: which file serves a LOGFONTA. Independent of any context.
struct FontFace {
    FontClass   cls = FontClass::Sans;
    std::string file;              // font file fontconfig found
    int         index = 0;         // face index inside the file
    std::string family;            // family of that file ("Liberation Sans")
    std::string style;             // its style name ("Bold Italic")
    FT_Face     ft = nullptr;      // borrowed from the file cache, never closed
    double      avg_width = 0;     // average character width [font units], see font_face.cpp
};

// The module's FreeType library; null when FreeType cannot start.
FT_Library font_library();

// The family a face name maps to: the fixed table, case-insensitive; an
// empty name follows the pitch and family byte; anything else is Sans.
FontClass font_class_of(const char* face_name, BYTE pitch_and_family);
// The face name GetTextFaceA reports for a family when none was asked for.
const char* font_class_face_name(FontClass cls);
// The face for a description, shared by every font that resolves the same
// way. Null when no usable font file exists on this machine.
std::shared_ptr<FontFace> font_face_resolve(const LOGFONTA& lf);
// The face of a font object, resolved on first use and kept on it.
const FontFace* font_face_of(Font* f);
// }====

// {==== [SECTION] glyphs

// One glyph at one size and rotation, rendered monochrome.
struct GlyphImage {
    bool     loaded = false;
    bool     large = false;        // too big to keep: box only, no bits (see font_render_region)
    int      advance = 0;          // hinted advance along the baseline [pixels]
    int      left = 0, top = 0;    // bitmap origin from the pen: right, up [pixels]
    int      width = 0, rows = 0;  // bitmap size [pixels]
    int      pitch = 0;            // [bytes] per row
    std::vector<uint8_t> bits;     // rows top-down, MSB = leftmost pixel
};

// The Unicode code point of a Windows-1252 byte.
uint32_t cp1252_to_unicode(uint8_t c);
// }====

// {==== [SECTION] sizes

// Largest device em height the module realises [pixels]: outline points must
// fit 16.16 fixed point after the glyph's extent above the em is added.
constexpr int kMaxPpem = 16384;

// A face at one device size. Owns its FreeType size; activate it (and reset
// the face's transform) through font_instance_activate before any glyph call.
struct FontInstance {
    const FontFace* face = nullptr;  // borrowed; faces live as long as the module
    FT_Size  size = nullptr;         // owned
    int      x_ppem = 0, y_ppem = 0; // [pixels per em]
    std::array<GlyphImage, 256> upright;  // glyphs of code page bytes, escapement 0
    int      rot_esc = 0;                 // escapement the rotated set holds
    std::array<GlyphImage, 256> rotated;  // glyphs of the last other escapement
    ~FontInstance();
};

// A font as one context sees it: the instance plus device metrics and the
// context's scale. Metrics are device pixels; the *_lp helpers convert.
struct FontRealized {
    std::shared_ptr<FontInstance> inst;
    const LOGFONTA* lf = nullptr;    // borrowed from the Font
    double sx = 1.0, sy = 1.0;       // |device pixels per logical unit|
    int    height = 0;               // ascent + descent
    int    ascent = 0, descent = 0;
    int    internal_leading = 0;     // height - em
    int    external_leading = 0;
    int    ave_width = 0, max_width = 0;
    int    escapement = 0;           // tenths of a degree, counter-clockwise on the device
    int    weight = 400;             // of the file used

    int x_lp(double dev) const;      // a horizontal device length in logical units
    int y_lp(double dev) const;      // a vertical one
};

// Underline and strike-out bands of a face [font units, y up]: each
// position is the band's top edge above the baseline (negative: below).
struct FontBands {
    double under_pos = 0, under_size = 0;
    double strike_pos = 0, strike_size = 0;
};
FontBands font_bands(const FontFace* face);

// `v` rounded to the nearest int, held to int's range (NaN gives the
// lowest): logical lengths and positions must never wrap, even for a huge
// string on a context with tiny logical units.
int saturate_to_int(double v);

// Realises a font for a context whose logical units are `sx`, `sy` device
// pixels (signs ignored) and whose device has `dpi_y` pixels per inch (for
// the default size). False when no face can be had.
bool font_realize(Font* f, double sx, double sy, int dpi_y, FontRealized* out);

struct DC;
// The context of `h` with its selected font realised for it; null (and
// `out` untouched) for a stale or null context or a font without a face.
DC* font_dc(HDC h, FontRealized* out);

// Makes the instance's size current on its face and sets the face transform
// (null: none). Every glyph load goes through this first.
void font_instance_activate(FontInstance* inst, const FT_Matrix* m);

// The glyph index of a code page byte (0 when the font lacks it).
FT_UInt font_glyph_index(const FontInstance* inst, uint8_t c);

// The cached mono image of a code page byte at an escapement; null when
// FreeType fails on it.
const GlyphImage* font_glyph(FontInstance* inst, uint8_t c, int escapement);
// Renders the part of a glyph, its origin at device (x, y), that falls in
// `region` into `out` (offsets from the origin as in the cache). False when
// nothing of it is inside or FreeType fails.
bool font_render_region(FontInstance* inst, uint8_t c, int escapement, int x, int y, const RECT& region,
                        GlyphImage* out);
// Renders an outline (placed with its bottom-left corner at 0, 0) into
// `rows` rows of `pitch` bytes, top row first, MSB leftmost.
bool font_render_mono(FT_Outline& o, int width, int rows, int pitch, std::vector<uint8_t>& out);
// The hinted advance of a code page byte [pixels].
int font_advance(FontInstance* inst, uint8_t c);
// }====

// {==== [SECTION] outlines

// Writes a FreeType outline in the platform's packed outline records (one
// TTPOLYGONHEADER per contour, then TTPOLYCURVE records of TT_PRIM_LINE
// and TT_PRIM_QSPLINE, or TT_PRIM_CSPLINE when `bezier`; 16.16 points, y up).
// Appends to `out`; an outline without contours writes nothing.
void outline_to_records(const FT_Outline& o, bool bezier, std::vector<uint8_t>& out);
// }====

}  // namespace plat
