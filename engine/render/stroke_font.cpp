// stroke_font.cpp - stroke fonts: their table and stroke text.
//
// The pen walks the text frame in frame units: each glyph moves it by
// -left first and +right after, scaled by f = size * 0.002 / extent, so a
// text of size s is s * 0.002 frame units high whatever the font's extent.
// Points are projected one by one through the text matrix and handed to
// the plot group's polyline operation in absolute mode, one stroke a call.
#include "stroke_font.h"

#include "core/device_ops.h"
#include "engine/qel3d_util.h"

#include <cmath>

namespace {

// Extents are the glyphs' y range plus 2 font units each side; the script
// fonts reach further down for their descenders.
const Qel3dStrokeFont fonts[QEL3D_STROKE_FONT_COUNT] = {
    { "SfCyrillicComplex",   -18, 18, hershey_glyphs[0] },    // 0
    { "SfGothicEnglish",     -18, 18, hershey_glyphs[1] },    // 1
    { "SfGothicGerman",      -18, 18, hershey_glyphs[2] },    // 2
    { "SfGothicItalian",     -18, 18, hershey_glyphs[3] },    // 3
    { "SfGreekComplex",      -18, 18, hershey_glyphs[4] },    // 4
    { "SfGreekComplexSmall", -14, 14, hershey_glyphs[5] },    // 5
    { "SfGreekSimplex",      -18, 18, hershey_glyphs[6] },    // 6
    { "SfItalicComplex",     -18, 18, hershey_glyphs[7] },    // 7
    { "SfItalicComplexSmall",-14, 14, hershey_glyphs[8] },    // 8
    { "SfItalicTriplex",     -18, 18, hershey_glyphs[9] },    // 9
    { "SfRomanComplex",      -18, 18, hershey_glyphs[10] },   // 10
    { "SfRomanComplexSmall", -14, 14, hershey_glyphs[11] },   // 11
    { "SfRomanDuplex",       -18, 18, hershey_glyphs[12] },   // 12
    { "SfRomanSimplex",      -18, 18, hershey_glyphs[13] },   // 13
    { "SfRomanTriplex",      -18, 18, hershey_glyphs[14] },   // 14
    { "SfScriptComplex",     -18, 23, hershey_glyphs[15] },   // 15
    { "SfScriptSimplex",     -18, 23, hershey_glyphs[16] },   // 16
};

constexpr int LETTER_ZERO = 'R';          // letter of coordinate value 0
constexpr double SIZE_UNIT = 0.002;       // frame units per size unit
constexpr int DEVICE_X_LIMIT = 32767;     // 16-bit device coordinates

// The code of the character at p for stroke text and the next character.
int stroke_code(const char* p, const char** next)
{
    *next = CharNextA(p);
    if (*next == p)   // never stall, whatever the code page answers
        *next = p + 1;
    return *next - p == 1 ? (unsigned char)*p : ' ';
}

// Hands the gathered stroke to the device and empties it.
void flush_stroke(Qel3dGraph* graph, POINT* points, int* count)
{
    if (qel3d_ops.plot_drawlines)
        qel3d_ops.plot_drawlines(graph, points, *count, 1);
    *count = 0;
}

}  // namespace

const Qel3dStrokeFont* stroke_font(int index)
{
    return index >= 0 && index < QEL3D_STROKE_FONT_COUNT ? &fonts[index] : nullptr;
}

const Qel3dStrokeGlyph* stroke_glyph(const Qel3dStrokeFont* font, int code)
{
    if (code < QEL3D_STROKE_FIRST_CODE || code >= QEL3D_STROKE_FIRST_CODE + QEL3D_STROKE_GLYPHS)
        code = ' ';
    return &font->glyphs[code - QEL3D_STROKE_FIRST_CODE];
}

POINT text_to_device(const Qel3dMatrix* m, double x, double y)
{
    double w = m->m[3][0] * x + m->m[3][1] * y + m->m[3][3];
    double dx = (m->m[0][0] * x + m->m[0][1] * y + m->m[0][3]) / w;
    double dy = (m->m[1][0] * x + m->m[1][1] * y + m->m[1][3]) / w;
    return POINT{ round_to_int(dx), round_to_int(dy) };
}

void draw_stroke_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string)
{
    if (!graph || !matrix || !string)
        return;
    const Qel3dStrokeFont* font = stroke_font(graph->scratch_font.stroke_font);
    if (!font)
        return;
    double f = graph->scratch_font.stroke_size * SIZE_UNIT / (font->max_y - font->min_y);
    double pen = 0;
    POINT points[QEL3D_STROKE_MAX_POINTS];
    int count = 0;
    for (const char* p = string; *p;) {
        const Qel3dStrokeGlyph* glyph = stroke_glyph(font, stroke_code(p, &p));
        pen -= glyph->left * f;
        bool stroke_start = true;
        for (const char* s = glyph->strokes; *s;) {
            if (*s == ' ') {
                flush_stroke(graph, points, &count);
                stroke_start = true;
                s++;
                continue;
            }
            if (!s[1])   // a lone letter is no pair; generated data has none
                break;
            POINT q = text_to_device(matrix, (s[0] - LETTER_ZERO) * f + pen,
                                     (s[1] - LETTER_ZERO) * f);
            s += 2;
            if (stroke_start && q.x > DEVICE_X_LIMIT)
                break;
            stroke_start = false;
            if (count == QEL3D_STROKE_MAX_POINTS) {
                // Longer than any stroke of the data: continue it from its
                // last point rather than lose the rest.
                POINT last = points[count - 1];
                flush_stroke(graph, points, &count);
                points[count++] = last;
            }
            points[count++] = q;
        }
        // The glyph's last stroke ends with it; the next glyph starts anew.
        if (count > 0)
            flush_stroke(graph, points, &count);
        pen += glyph->right * f;
    }
}

int stroke_text_width(const Qel3dGraph* graph, const char* string)
{
    if (!graph || !string)
        return 0;
    const Qel3dStrokeFont* font = stroke_font(graph->scratch_font.stroke_font);
    if (!font)
        return 0;
    long advance = 0;
    for (const char* p = string; *p;) {
        const Qel3dStrokeGlyph* glyph = stroke_glyph(font, stroke_code(p, &p));
        advance += glyph->right - glyph->left;
    }
    return round_to_int((double)advance * graph->scratch_font.stroke_size /
                        (font->max_y - font->min_y));
}
