// font_text.cpp - the text form of a font description.
//
// The engine's default fonts are written as text ("Arial,12"); this turns
// such a text into a LOGFONT. Sizes are in points and become pixels at the
// screen's resolution, as a negative (em) height.
#include "graph_ops.h"

#include "engine/qel3d_util.h"

#include <charconv>
#include <cmath>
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
    return &parsed_font;
}
