// stroke_font.h - the 17 stroke fonts and stroke text drawn through the
// text matrix.
//
// A stroke font is a vertical extent and 96 glyphs (codes 32..127), each a
// left and right bearing and a stroke string of Hershey coordinate
// letters: value = letter - 'R', x then y, y down, one blank between
// strokes. The glyph data is generated (hershey_data.cpp). Invariant: no
// stroke of the data holds more than QEL3D_STROKE_MAX_POINTS points, and
// every font has an extent (max_y > min_y), so sizes never divide by zero.
//
// [SECTION] font table   [SECTION] stroke text
#pragma once

#include "core/graph.h"

// {==== [SECTION] font table
constexpr int QEL3D_STROKE_FONT_COUNT = 17;   // stroke font numbers 0..16
constexpr int QEL3D_STROKE_FIRST_CODE = 32;   // code of a font's first glyph
constexpr int QEL3D_STROKE_GLYPHS     = 96;   // codes 32..127
// Longest stroke of the data is 39 points; the buffer holds a margin.
constexpr int QEL3D_STROKE_MAX_POINTS = 256;

struct Qel3dStrokeGlyph {
    signed char left, right;   // bearings [font units]; advance = right - left
    const char* strokes;       // module-wide; letters, blank = pen up; "" none
};

struct Qel3dStrokeFont {
    const char*             name;       // "SfRomanSimplex", ...
    int                     min_y;      // top of the extent [font units, y down]
    int                     max_y;      // bottom of the extent
    const Qel3dStrokeGlyph* glyphs;     // module-wide, QEL3D_STROKE_GLYPHS entries
};

// Generated: the glyphs of each font by font number, codes 32..127.
extern const Qel3dStrokeGlyph hershey_glyphs[QEL3D_STROKE_FONT_COUNT][QEL3D_STROKE_GLYPHS];

// The font of a stroke font number; NULL outside 0..16.
const Qel3dStrokeFont*  stroke_font(int index);
// The glyph a character code is drawn with: codes outside 32..127 take
// the space glyph.
const Qel3dStrokeGlyph* stroke_glyph(const Qel3dStrokeFont* font, int code);
// }====

// {==== [SECTION] stroke text
// A frame point through the text matrix, rounded the device way
// (saturated; NaN gives 0): w = m30 x + m31 y + m33.
POINT text_to_device(const Qel3dMatrix* m, double x, double y);

// Draws the string in the current text descriptor's stroke font and size
// (graph->scratch_font) as polylines through the plot group. Characters of
// more than one byte and codes outside 32..127 are drawn as spaces. A stroke
// whose first point lies right of device x 32767 ends its glyph (the pen
// still advances). Nothing for a NULL string or an unknown font.
void draw_stroke_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string);
// Width of the string in size units of the current text descriptor: the
// sum of the advances times size / extent, rounded. 0 for NULL, "" or an
// unknown font.
int  stroke_text_width(const Qel3dGraph* graph, const char* string);
// }====
