// font_text.cpp - the text form of a font description.
//
// The engine's default fonts are written as text ("Arial,12"); this turns
// such a text into a LOGFONT and back. Sizes are in points and become
// pixels at the screen's resolution, as a negative (em) height. A parsed
// description is completed from the font the mapper realises (face, and
// the height when none was given), so what the record says is what draws.
#include "graph_ops.h"

#include "engine/qel3d_util.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

LOGFONTA parsed_font;

// Screen resolution assumed when no screen context can be had.
constexpr int FALLBACK_PIXELS_PER_INCH = 96;

int screen_pixels_per_inch()
{
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        DeleteDC(screen);
    return ppi > 0 ? ppi : FALLBACK_PIXELS_PER_INCH;
}

// Completes parsed_font from the font realised on a screen context: its
// actual face, its height when the text gave none, its style from the
// metrics. Left as parsed when no screen context or font can be had.
void read_back_font()
{
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!screen)
        return;
    HFONT font = CreateFontIndirectA(&parsed_font);
    HGDIOBJ old = font ? SelectObject(screen, font) : nullptr;
    TEXTMETRICA tm;
    char face[LF_FACESIZE];
    if (old && GetTextMetricsA(screen, &tm) && GetTextFaceA(screen, sizeof face, face) > 0) {
        face[LF_FACESIZE - 1] = 0;
        strcpy(parsed_font.lfFaceName, face);
        if (parsed_font.lfHeight == 0)
            parsed_font.lfHeight = -tm.tmHeight;
        parsed_font.lfItalic = tm.tmItalic;
        parsed_font.lfUnderline = tm.tmUnderlined;
        parsed_font.lfStrikeOut = tm.tmStruckOut;
        parsed_font.lfWeight = tm.tmWeight;
    }
    if (old)
        SelectObject(screen, old);
    if (font)
        DeleteObject(font);
    DeleteDC(screen);
}

}  // namespace

int points_to_pixels(double points)
{
    return round_to_int(std::fabs(points) * screen_pixels_per_inch() / 72.0);
}

const LOGFONTA* parse_font_text(const char* text)
{
    memset(&parsed_font, 0, sizeof parsed_font);
    parsed_font.lfCharSet = ANSI_CHARSET;
    parsed_font.lfOutPrecision = OUT_STROKE_PRECIS;
    parsed_font.lfClipPrecision = CLIP_LH_ANGLES;
    if (!text)
        return &parsed_font;
    while (*text == ' ' || *text == '\t')
        text++;
    size_t face = strcspn(text, ",");
    if (face > LF_FACESIZE - 1)
        face = LF_FACESIZE - 1;
    memcpy(parsed_font.lfFaceName, text, face);
    for (const char* item = strchr(text, ','); item; item = strchr(item + 1, ',')) {
        const char* p = item + 1;
        while (*p == ' ' || *p == '\t')
            p++;
        // from_chars ignores the process locale and takes no leading '+'.
        const char* digits = *p == '+' ? p + 1 : p;
        double size = 0;
        auto [end, err] = std::from_chars(digits, digits + strcspn(digits, ","), size);
        if (err == std::errc() && end != digits)
            parsed_font.lfHeight = -points_to_pixels(size);
        else if (*p == 'B' || *p == 'b')
            parsed_font.lfWeight = FW_BOLD;
        else if (*p == 'I' || *p == 'i')
            parsed_font.lfItalic = 1;
        else if (*p == 'S' || *p == 's')
            parsed_font.lfStrikeOut = 1;
        else if (*p == 'U' || *p == 'u')
            parsed_font.lfUnderline = 1;
    }
    read_back_font();
    return &parsed_font;
}

int font_to_text(const LOGFONTA* font, char* buffer, size_t size)
{
    if (!font || !buffer || size == 0)
        return 0;
    // The height in points, written shortest so that parsing gives the
    // same pixels back; a cell height (positive) is taken as its size.
    char points[32] = "";
    if (font->lfHeight != 0) {
        double pt = std::abs((double)font->lfHeight) * 72.0 / screen_pixels_per_inch();
        auto [end, err] = std::to_chars(points, points + sizeof points - 1, pt);
        *end = 0;
        (void)err;
    }
    char face[LF_FACESIZE];
    memcpy(face, font->lfFaceName, LF_FACESIZE - 1);
    face[LF_FACESIZE - 1] = 0;
    // A comma would end the face name when read back.
    face[strcspn(face, ",")] = 0;
    int n = snprintf(buffer, size, "%s%s%s%s%s%s%s", face, points[0] ? "," : "", points,
                     font->lfWeight >= FW_BOLD ? ",b" : "", font->lfItalic ? ",i" : "",
                     font->lfStrikeOut ? ",s" : "", font->lfUnderline ? ",u" : "");
    if (n < 0 || (size_t)n >= size) {
        buffer[0] = 0;
        return 0;
    }
    return n;
}
