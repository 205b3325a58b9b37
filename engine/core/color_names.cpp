// color_names.cpp - the colour table and the colour text forms.
//
// The table holds "(Automatic)" (-1) and then the colours of the X Window
// System colour database by name, in a fixed order that the property pages
// show. Lookups by value take the first match, so names that share a value
// (Black and Gray0) resolve to the earlier one. Parsing never writes the
// output unless the whole text was understood.
#include "engine/qel3d_names.h"

#include "core/names.h"

#include <cstddef>
#include <iterator>
#include <cstdio>

namespace {

// Converts colours between int values, table names and text. Qel3dNameToColor is the widest
// parser: it picks a form by the first character after the blanks, handing empty and "#" texts to
// parse_hex_forms, texts starting with "0" to parse_number, and looking up the rest in the table.
// Qel3dHexToColor accepts just the empty and "#" forms, which are also what Qel3dColorToHex
// writes. Values hold red in the low byte, while "#" texts put red first, so the two look
// reversed. The code keeps no state beyond the constant table.
struct ColorName {
    int         color;  // 0x00BBGGRR, -1 for none
    const char* name;   // static
};

// The bytes read blue, green, red: Orange, 0x00A5FF, is red 255, green 165, blue 0. The position
// of a row is the index that Qel3dColorTableEntry takes, so inserting or moving a row changes what
// callers get for an index.
const ColorName color_table[] = {
    { -1, "(Automatic)" },
    { 0xFFF8F0, "AliceBlue" }, { 0xD7EBFA, "AntiqueWhite" },
    { 0xD4FF7F, "Aquamarine" }, { 0xFFFFF0, "Azure" }, { 0xDCF5F5, "Beige" },
    { 0xC4E4FF, "Bisque" }, { 0x000000, "Black" },
    { 0xCDEBFF, "BlanchedAlmond" }, { 0xFF0000, "Blue" },
    { 0xE22B8A, "BlueViolet" }, { 0x2A2AA5, "Brown" },
    { 0x87B8DE, "Burlywood" }, { 0xA09E5F, "CadetBlue" },
    { 0x00FF7F, "Chartreuse" }, { 0x1E69D2, "Chocolate" },
    { 0x507FFF, "Coral" }, { 0xED9564, "CornflowerBlue" },
    { 0xDCF8FF, "Cornsilk" }, { 0xFFFF00, "Cyan" },
    { 0x0B86B8, "DarkGoldenrod" }, { 0x006400, "DarkGreen" },
    { 0x6BB7BD, "DarkKhaki" }, { 0x2F6B55, "DarkOliveGreen" },
    { 0x008CFF, "DarkOrange" }, { 0xCC3299, "DarkOrchid" },
    { 0x7A96E9, "DarkSalmon" }, { 0x8FBC8F, "DarkSeaGreen" },
    { 0x8B3D48, "DarkSlateBlue" }, { 0x4F4F2F, "DarkSlateGray" },
    { 0xD1CE00, "DarkTurquoise" }, { 0xD30094, "DarkViolet" },
    { 0x9314FF, "DeepPink" }, { 0xFFBF00, "DeepSkyBlue" },
    { 0xFF901E, "DodgerBlue" }, { 0x2222B2, "Firebrick" },
    { 0xF0FAFF, "FloralWhite" }, { 0x228B22, "ForestGreen" },
    { 0xDCDCDC, "Gainsboro" }, { 0xFFF8F8, "GhostWhite" },
    { 0x00D7FF, "Gold" }, { 0x20A5DA, "Goldenrod" }, { 0xBEBEBE, "Gray" },
    { 0x000000, "Gray0" }, { 0x030303, "Gray1" }, { 0x050505, "Gray2" },
    { 0x080808, "Gray3" }, { 0x0A0A0A, "Gray4" }, { 0x0D0D0D, "Gray5" },
    { 0x0F0F0F, "Gray6" }, { 0x121212, "Gray7" }, { 0x141414, "Gray8" },
    { 0x171717, "Gray9" }, { 0x1A1A1A, "Gray10" }, { 0x1C1C1C, "Gray11" },
    { 0x1F1F1F, "Gray12" }, { 0x212121, "Gray13" }, { 0x242424, "Gray14" },
    { 0x262626, "Gray15" }, { 0x292929, "Gray16" }, { 0x2B2B2B, "Gray17" },
    { 0x2E2E2E, "Gray18" }, { 0x303030, "Gray19" }, { 0x333333, "Gray20" },
    { 0x363636, "Gray21" }, { 0x383838, "Gray22" }, { 0x3B3B3B, "Gray23" },
    { 0x3D3D3D, "Gray24" }, { 0x404040, "Gray25" }, { 0x424242, "Gray26" },
    { 0x454545, "Gray27" }, { 0x474747, "Gray28" }, { 0x4A4A4A, "Gray29" },
    { 0x4D4D4D, "Gray30" }, { 0x4F4F4F, "Gray31" }, { 0x525252, "Gray32" },
    { 0x545454, "Gray33" }, { 0x575757, "Gray34" }, { 0x595959, "Gray35" },
    { 0x5C5C5C, "Gray36" }, { 0x5E5E5E, "Gray37" }, { 0x616161, "Gray38" },
    { 0x636363, "Gray39" }, { 0x666666, "Gray40" }, { 0x696969, "Gray41" },
    { 0x6B6B6B, "Gray42" }, { 0x6E6E6E, "Gray43" }, { 0x707070, "Gray44" },
    { 0x737373, "Gray45" }, { 0x757575, "Gray46" }, { 0x787878, "Gray47" },
    { 0x7A7A7A, "Gray48" }, { 0x7D7D7D, "Gray49" }, { 0x7F7F7F, "Gray50" },
    { 0x828282, "Gray51" }, { 0x858585, "Gray52" }, { 0x878787, "Gray53" },
    { 0x8A8A8A, "Gray54" }, { 0x8C8C8C, "Gray55" }, { 0x8F8F8F, "Gray56" },
    { 0x919191, "Gray57" }, { 0x949494, "Gray58" }, { 0x969696, "Gray59" },
    { 0x999999, "Gray60" }, { 0x9C9C9C, "Gray61" }, { 0x9E9E9E, "Gray62" },
    { 0xA1A1A1, "Gray63" }, { 0xA3A3A3, "Gray64" }, { 0xA6A6A6, "Gray65" },
    { 0xA8A8A8, "Gray66" }, { 0xABABAB, "Gray67" }, { 0xADADAD, "Gray68" },
    { 0xB0B0B0, "Gray69" }, { 0xB3B3B3, "Gray70" }, { 0xB5B5B5, "Gray71" },
    { 0xB8B8B8, "Gray72" }, { 0xBABABA, "Gray73" }, { 0xBDBDBD, "Gray74" },
    { 0xBFBFBF, "Gray75" }, { 0xC2C2C2, "Gray76" }, { 0xC4C4C4, "Gray77" },
    { 0xC7C7C7, "Gray78" }, { 0xC9C9C9, "Gray79" }, { 0xCCCCCC, "Gray80" },
    { 0xCFCFCF, "Gray81" }, { 0xD1D1D1, "Gray82" }, { 0xD4D4D4, "Gray83" },
    { 0xD6D6D6, "Gray84" }, { 0xD9D9D9, "Gray85" }, { 0xDBDBDB, "Gray86" },
    { 0xDEDEDE, "Gray87" }, { 0xE0E0E0, "Gray88" }, { 0xE3E3E3, "Gray89" },
    { 0xE5E5E5, "Gray90" }, { 0xE8E8E8, "Gray91" }, { 0xEBEBEB, "Gray92" },
    { 0xEDEDED, "Gray93" }, { 0xF0F0F0, "Gray94" }, { 0xF2F2F2, "Gray95" },
    { 0xF5F5F5, "Gray96" }, { 0xF7F7F7, "Gray97" }, { 0xFAFAFA, "Gray98" },
    { 0xFCFCFC, "Gray99" }, { 0x00FF00, "Green" },
    { 0x2FFFAD, "GreenYellow" }, { 0xF0FFF0, "Honeydew" },
    { 0xB469FF, "HotPink" }, { 0x5C5CCD, "IndianRed" }, { 0xF0FFFF, "Ivory" },
    { 0x8CE6F0, "Khaki" }, { 0xFAE6E6, "Lavender" },
    { 0xF5F0FF, "LavenderBlush" }, { 0x00FC7C, "LawnGreen" },
    { 0xCDFAFF, "LemonChiffon" }, { 0xE6D8AD, "LightBlue" },
    { 0x8080F0, "LightCoral" }, { 0xFFFFE0, "LightCyan" },
    { 0x82DDEE, "LightGoldenrod" }, { 0xD2FAFA, "LightGoldenrodYellow" },
    { 0xD3D3D3, "LightGray" }, { 0xC1B6FF, "LightPink" },
    { 0x7AA0FF, "LightSalmon" }, { 0xAAB220, "LightSeaGreen" },
    { 0xFACE87, "LightSkyBlue" }, { 0xFF7084, "LightSlateBlue" },
    { 0x998877, "LightSlateGray" }, { 0xDEC4B0, "LightSteelBlue" },
    { 0xE0FFFF, "LightYellow" }, { 0x32CD32, "LimeGreen" },
    { 0xE6F0FA, "Linen" }, { 0xFF00FF, "Magenta" }, { 0x6030B0, "Maroon" },
    { 0xAACD66, "MediumAquamarine" }, { 0xCD0000, "MediumBlue" },
    { 0xD355BA, "MediumOrchid" }, { 0xDB7093, "MediumPurple" },
    { 0x71B33C, "MediumSeaGreen" }, { 0xEE687B, "MediumSlateBlue" },
    { 0x9AFA00, "MediumSpringGreen" }, { 0xCCD148, "MediumTurquoise" },
    { 0x8515C7, "MediumVioletRed" }, { 0x701919, "MidnightBlue" },
    { 0xFAFFF5, "MintCream" }, { 0xE1E4FF, "MistyRose" },
    { 0xB5E4FF, "Moccasin" }, { 0xADDEFF, "NavajoWhite" },
    { 0x800000, "NavyBlue" }, { 0xE6F5FD, "OldLace" },
    { 0x238E6B, "OliveDrab" }, { 0x00A5FF, "Orange" },
    { 0x0045FF, "OrangeRed" }, { 0xD670DA, "Orchid" },
    { 0xAAE8EE, "PaleGoldenrod" }, { 0x98FB98, "PaleGreen" },
    { 0xEEEEAF, "PaleTurquoise" }, { 0x9370DB, "PaleVioletRed" },
    { 0xD5EFFF, "PapayaWhip" }, { 0xB9DAFF, "PeachPuff" },
    { 0x3F85CD, "Peru" }, { 0xCBC0FF, "Pink" }, { 0xDDA0DD, "Plum" },
    { 0xE6E0B0, "PowderBlue" }, { 0xF020A0, "Purple" }, { 0x0000FF, "Red" },
    { 0x8F8FBC, "RosyBrown" }, { 0xE16941, "RoyalBlue" },
    { 0x13458B, "SaddleBrown" }, { 0x7280FA, "Salmon" },
    { 0x60A4F4, "SandyBrown" }, { 0x578B2E, "SeaGreen" },
    { 0xEEF5FF, "Seashell" }, { 0x2D52A0, "Sienna" }, { 0xEBCE87, "SkyBlue" },
    { 0xCD5A6A, "SlateBlue" }, { 0x908070, "SlateGray" },
    { 0xFAFAFF, "Snow" }, { 0x7FFF00, "SpringGreen" },
    { 0xB48246, "SteelBlue" }, { 0x8CB4D2, "Tan" }, { 0xD8BFD8, "Thistle" },
    { 0x4763FF, "Tomato" }, { 0xD0E040, "Turquoise" }, { 0xEE82EE, "Violet" },
    { 0x9020D0, "VioletRed" }, { 0xB3DEF5, "Wheat" }, { 0xFFFFFF, "White" },
    { 0x00FFFF, "Yellow" }, { 0x32CD9A, "YellowGreen" },
};

// Stops at the terminator at the latest, so a text of blanks alone becomes the empty text, which
// the parsers take as -1.
const char* skip_blanks(const char* s)
{
    while (*s == ' ' || *s == '\t')
        s++;
    return s;
}

// The terminator also gives -1, which is what ends the digit loops below at the end of the text.
int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Value of the two hex digits at s (both known to be hex digits).
int hex_byte(const char* s)
{
    // "a5" gives 10 * 16 + 5 = 165.
    return hex_digit(s[0]) * 16 + hex_digit(s[1]);
}

// Components must be 0 to 255, or they would spill into the next byte. rgb(255, 165, 0) gives
// 0x00A5FF.
int rgb(int r, int g, int b)
{
    return r | g << 8 | b << 16;
}

// The "#" forms, s pointing at the "#". A 13-character text is 12 digits,
// four per component, of which the first two of each group count.
bool parse_hash(const char* s, int* color)
{
    const char* d = s + 1;
    // Counts the whole run of digits before choosing a form, so a longer run is not mistaken for a
    // shorter one; a run of 9 matches no form and is refused.
    size_t digits = 0;
    while (hex_digit(d[digits]) >= 0)
        digits++;
    // "#ffff80000000" splits into ffff, 8000 and 0000, giving red 255, green 128, blue 0.
    if (digits == 12 && d[12] == '\0') {
        *color = rgb(hex_byte(d), hex_byte(d + 4), hex_byte(d + 8));
        return true;
    }
    // A single digit is the high half of its component and the low half stays 0: "#f80" gives 240,
    // 128, 0, and "#fff" gives 0xF0F0F0 rather than full white.
    if (digits == 3) {
        *color = rgb(hex_digit(d[0]) * 16, hex_digit(d[1]) * 16, hex_digit(d[2]) * 16);
        return true;
    }
    if (digits == 6) {
        *color = rgb(hex_byte(d), hex_byte(d + 2), hex_byte(d + 4));
        return true;
    }
    return false;
}

// A hex number (0x allowed) taken as the colour value itself; at least one
// digit after the prefix ("0x" alone is no number), and it must fit the 32
// bits of a colour value.
bool parse_number(const char* s, int* color)
{
    // The prefix is optional and the digits are hexadecimal either way: "010" is 16.
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s += 2;
    // Wider than the result, so one more digit can't overflow it before the range check. Checking
    // after each digit bounds the value, not the length, so leading zeros are fine.
    unsigned long long v = 0;
    int digits = 0;
    for (; hex_digit(*s) >= 0; s++, digits++) {
        v = v * 16 + (unsigned)hex_digit(*s);
        if (v > 0xFFFFFFFFull)
            return false;
    }
    if (digits == 0)
        return false;
    *color = (int)(unsigned)v;
    // The digits are not reordered as in the "#" forms: "0x0000ff" is red, "#0000ff" blue.
    // "0xffffffff" becomes -1, the automatic colour.
    return true;
}

// "" and the "#" forms; the text already past its leading blanks.
int parse_hex_forms(const char* s, int* color)
{
    // Counterpart of Qel3dColorToHex, which writes -1 as an empty text.
    if (*s == '\0') {
        *color = -1;
        return 1;
    }
    int c;
    if (*s != '#' || !parse_hash(s, &c))
        return 0;
    *color = c;
    return 1;
}

} // namespace

// Returns null outside the table, so a caller can list the colours by counting up from 0 until
// null. The colour pointer may be null when just the name is wanted.
const char* Qel3dColorTableEntry(int index, int* color)
{
    if (index < 0 || (size_t)index >= std::size(color_table))
        return nullptr;
    if (color)
        *color = color_table[index].color;
    return color_table[index].name;
}

// A colour without a name gives an empty string, not null; -1 gives "(Automatic)".
const char* Qel3dColorToName(int color)
{
    for (const ColorName& e : color_table)
        if (e.color == color)
            return e.name;
    return "";
}

// The buffer must hold 8 characters: "#", six digits and the terminator. 0x00A5FF is written as
// "#ffa500"; bits above the low 24 are dropped.
char* Qel3dColorToHex(int color, char* buffer)
{
    if (!buffer)
        return nullptr;
    // Must come before the masking, which would turn -1 into "#ffffff", the text for white.
    if (color == -1) {
        buffer[0] = '\0';
        return buffer;
    }
    std::snprintf(buffer, 8, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return buffer;
}

// Returns 1 on success; on 0 the caller's colour is untouched. Names and "0x" numbers are refused
// here.
int Qel3dHexToColor(const char* text, int* color)
{
    if (!text || !color)
        return 0;
    return parse_hex_forms(skip_blanks(text), color);
}

int Qel3dNameToColor(const char* text, int* color)
{
    if (!text || !color)
        return 0;
    const char* s = skip_blanks(text);
    if (*s == '\0' || *s == '#')
        return parse_hex_forms(s, color);
    // No table name starts with "0", so this hides none, and a bad number fails without a name
    // lookup. A hex number without a leading 0, such as "ff", is looked up as a name instead.
    if (*s == '0') {
        int c;
        if (!parse_number(s, &c))
            return 0;
        *color = c;
        return 1;
    }
    // "(Automatic)" is a row like the others, so its text gives -1, as the empty text does.
    for (const ColorName& e : color_table) {
        if (ascii_iequal(s, e.name)) {
            *color = e.color;
            return 1;
        }
    }
    return 0;
}
