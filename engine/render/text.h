// text.h - text placed in the chart space: stroke, TrueType outline and
// flat text, measured in one unit.
//
// A caller places a string by a text matrix that maps the text frame (x
// along the baseline from the string's start, y down, the line y = 0
// through the middle of the text) to device pixels. A text of size s (the
// stroke size of its font block) is s * 0.002 frame units high, and widths
// come back in size units: width * 0.002 is the string's length in the
// frame. Invariant: everything draws and measures with the current text
// descriptor (graph->scratch_font), which only set_text_font changes; its
// font handle is owned by the graph.
//
// [SECTION] entry points   [SECTION] TrueType outlines   [SECTION] flat text
#pragma once

#include "core/graph.h"
#include "stroke_font.h"

// {==== [SECTION] entry points
// Makes block (a font resource's block; it stays the caller's) the current
// text descriptor. Without USE_TRUETYPE only its stroke font and size are
// taken. With it the whole block is copied and a font of its own made;
// when text may be turned (FONT_ROTATION not 0, or a chart that is not
// flat) that font is made at the face's design size (the em square), from
// which outline text is scaled. Nothing for a NULL graph or block.
void set_text_font(Qel3dGraph* graph, Qel3dFontBlock* block);
// Width of the string in size units: the outline width with USE_TRUETYPE,
// else the stroke width. 0 for NULL or "".
int  text_width(Qel3dGraph* graph, const char* string);
// Draws the string through the text matrix: stroke text without
// USE_TRUETYPE; outline text with it when FONT_ROTATION is 2 and the chart
// is not flat; flat text otherwise.
void draw_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string);
// draw_text with rotation standing in for FONT_ROTATION for this call
// (1 forces flat, 2 allows 3D); FONT_ROTATION is put back afterwards.
void draw_text_mode(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string,
                    int rotation);
// The device layer's font set-up for the current text descriptor: makes
// block's font from its description when it has none and reads its
// metrics on the graph's device.
void create_text_font(Qel3dGraph* graph, Qel3dFontBlock* block);
// }====

// {==== [SECTION] TrueType outlines (truetype_text.cpp)
// The code GetGlyphOutlineA is asked for at p, and the next character: a
// one-byte character is its byte, a two-byte one lead * 256 + trail, a
// longer one the space.
UINT truetype_code(const char* p, const char** next);

// A glyph call on the graph's device (the screen's with the device
// layer's font when there is no context or it records a metafile); a
// failed call on the graph's own context is repeated on its window's.
// Answers what GetGlyphOutlineA answers (GDI_ERROR on failure).
DWORD get_glyph_outline(Qel3dGraph* graph, UINT code, UINT format, GLYPHMETRICS* metrics,
                        DWORD size, void* buffer);
// GetOutlineTextMetricsA of the device layer's font on the same device;
// 0 when the font has no outline metrics.
UINT  get_outline_metrics(Qel3dGraph* graph, OUTLINETEXTMETRICA* metrics);

// Sum of the characters' cell advances (their metrics at the identity
// transform, 0 for a character without) times size / height of the
// current descriptor, rounded. 0 for NULL, "" or a zero height.
int  outline_text_width(Qel3dGraph* graph, const char* string);
// Fills the glyph outlines of the string with the context's brush, no
// outline, and the underline and strike-out bands its font asks for.
void draw_outline_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string);

// Device polygons of one glyph's outline. Points and counts are owned by
// the record (free with glyph_polygons_free); both grow on demand.
struct Qel3dGlyphPolygons {
    POINT* points;          // owned; every polygon closed by its start point
    int    point_count;     // points in use
    int    point_capacity;
    INT*   counts;          // owned; points per polygon, closing point included
    int    polygon_count;
    int    count_capacity;
};
// Where a glyph lies in the frame: font point (fx, fy) becomes frame point
// (fx * scale + pen, yoff - fy * scale).
struct Qel3dGlyphPlacement {
    const Qel3dMatrix* matrix;   // borrowed text matrix
    double             scale;    // frame units per font unit
    double             pen;      // frame x of the glyph origin
    double             yoff;     // frame y of the font's y = 0
};
// Converts a GGO_NATIVE outline of size bytes into device polygons,
// flattening quadratic splines into 2..64 chords by their device length.
// 0, with the polygons emptied, for an unknown record type, a spline of
// fewer than 2 points, records running past size, or memory running out.
int  build_glyph_polygons(const void* outline, DWORD size, const Qel3dGlyphPlacement* place,
                          Qel3dGlyphPolygons* out);
void glyph_polygons_free(Qel3dGlyphPolygons* polygons);
// Builds and fills one glyph with a single PolyPolygon on the drawing
// context (its fill mode makes the holes); 0 when the glyph is skipped.
int  fill_glyph_outline(Qel3dGraph* graph, const void* outline, DWORD size,
                        const Qel3dGlyphPlacement* place, Qel3dGlyphPolygons* buffers);
// Fills the band [x0, x1] x [y0, y1] (font units, y up) placed like glyph
// points, then strokes its first edge so that a band thinner than a pixel
// still shows.
void fill_text_band(Qel3dGraph* graph, const Qel3dGlyphPlacement* place, double x0, double y0,
                    double x1, double y1, HPEN edge_pen);
// }====

// {==== [SECTION] flat text (text.cpp)
// The string drawn by the device's drawstring with a font whose height and
// escapement follow the projected frame, centred on its baseline line
// around the middle of the string; never upside down.
void draw_flat_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string);
// }====
