// font.cpp - logical fonts and their metrics: CreateFontIndirectA,
// GetTextMetricsA, GetTextFaceA, GetOutlineTextMetricsA, character widths
// and the single-byte character stepping of the code page.
//
// A font object holds only its LOGFONTA; every metric call realises it for
// the context asked (font_dc), so one font reports larger device metrics on
// a context whose mapping enlarges logical units. Answers are in the
// context's logical units, converted once from device pixels. Face names are
// reported as the caller asked for them; the face actually drawn is fixed by
// the family table in font_face.cpp.

#include "dc_p.h"
#include "font_p.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace plat {

DC* font_dc(HDC h, FontRealized* out)
{
    DC* dc = dc_get(h);
    if (!dc)
        return platform_fail<DC*>(nullptr, ERROR_INVALID_HANDLE);
    if (!dc->s.font || !font_realize(dc->s.font, dc_scale_x(dc), dc_scale_y(dc), GetDeviceCaps(h, LOGPIXELSY), out))
        return platform_fail<DC*>(nullptr);
    return dc;
}

namespace {

// The face name of the selected font as GetTextFaceA reports it.
std::string reported_face(const LOGFONTA& lf)
{
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (name.empty())
        name = font_class_face_name(font_class_of("", lf.lfPitchAndFamily));
    return name;
}

void fill_text_metrics(const FontRealized& r, TEXTMETRICA* tm)
{
    const FontFace* face = r.inst->face;
    *tm = TEXTMETRICA{};
    tm->tmAscent = r.y_lp(r.ascent);
    tm->tmDescent = r.y_lp(r.descent);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = r.y_lp(r.internal_leading);
    tm->tmExternalLeading = r.y_lp(r.external_leading);
    tm->tmAveCharWidth = r.x_lp(r.ave_width);
    tm->tmMaxCharWidth = r.x_lp(r.max_width);
    tm->tmWeight = r.weight;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    // The usual range of a TrueType font in this code page.
    tm->tmFirstChar = 0x1E;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = (face->ft->style_flags & FT_STYLE_FLAG_ITALIC) || r.lf->lfItalic ? 1 : 0;
    tm->tmUnderlined = r.lf->lfUnderline ? 1 : 0;
    tm->tmStruckOut = r.lf->lfStrikeOut ? 1 : 0;
    // TMPF_FIXED_PITCH set means variable pitch, as the platform defines it.
    static const BYTE kFamily[] = {
        FF_SWISS | TMPF_FIXED_PITCH,   // Sans
        FF_ROMAN | TMPF_FIXED_PITCH,   // Serif
        FF_MODERN,                     // Mono
    };
    tm->tmPitchAndFamily = kFamily[static_cast<int>(face->cls)] | TMPF_TRUETYPE | TMPF_VECTOR;
    tm->tmCharSet = ANSI_CHARSET;
}

// Copies `text` with its terminator into `buf` at `at`, answering the offset.
size_t put_string(std::vector<uint8_t>& buf, const std::string& text)
{
    size_t at = buf.size();
    buf.insert(buf.end(), text.begin(), text.end());
    buf.push_back(0);
    return at;
}

// The full outline metrics record, names appended, in logical units.
std::vector<uint8_t> outline_metrics(const FontRealized& r)
{
    const FontFace* face = r.inst->face;
    FT_Face ft = face->ft;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HEAD));
    const double em = ft->units_per_EM;
    // Font units to logical units, each direction.
    auto fx = [&](double u) { return static_cast<int>(std::lround(u * r.inst->x_ppem / em / r.sx)); };
    auto fy = [&](double u) { return static_cast<int>(std::lround(u * r.inst->y_ppem / em / r.sy)); };

    OUTLINETEXTMETRICA m = {};
    fill_text_metrics(r, &m.otmTextMetrics);
    if (os2 && os2->version != 0xFFFF) {
        memcpy(&m.otmPanoseNumber, os2->panose, sizeof m.otmPanoseNumber);
        m.otmfsSelection = os2->fsSelection;
        m.otmfsType = os2->fsType;
        m.otmAscent = fy(os2->sTypoAscender);
        m.otmDescent = fy(os2->sTypoDescender);
        m.otmLineGap = static_cast<UINT>(std::max(0, fy(os2->sTypoLineGap)));
        m.otmsCapEmHeight = static_cast<UINT>(std::max(0, fy(os2->version >= 2 ? os2->sCapHeight : 0)));
        m.otmsXHeight = static_cast<UINT>(std::max(0, fy(os2->version >= 2 ? os2->sxHeight : 0)));
        m.otmptSubscriptSize = {fx(os2->ySubscriptXSize), fy(os2->ySubscriptYSize)};
        m.otmptSubscriptOffset = {fx(os2->ySubscriptXOffset), fy(os2->ySubscriptYOffset)};
        m.otmptSuperscriptSize = {fx(os2->ySuperscriptXSize), fy(os2->ySuperscriptYSize)};
        m.otmptSuperscriptOffset = {fx(os2->ySuperscriptXOffset), fy(os2->ySuperscriptYOffset)};
    } else {
        m.otmAscent = fy(ft->ascender);
        m.otmDescent = fy(ft->descender);
    }
    FontBands bands = font_bands(face);
    m.otmsStrikeoutSize = static_cast<UINT>(std::max(1, fy(bands.strike_size)));
    m.otmsStrikeoutPosition = fy(bands.strike_pos);
    m.otmsUnderscoreSize = std::max(1, fy(bands.under_size));
    m.otmsUnderscorePosition = fy(bands.under_pos);
    m.otmEMSquare = ft->units_per_EM;
    m.otmsCharSlopeRise = 1;
    m.otmsCharSlopeRun = 0;
    if (hhea) {
        m.otmsCharSlopeRise = hhea->caret_Slope_Rise;
        m.otmsCharSlopeRun = hhea->caret_Slope_Run;
        m.otmMacAscent = fy(hhea->Ascender);
        m.otmMacDescent = fy(hhea->Descender);
        m.otmMacLineGap = static_cast<UINT>(std::max(0, fy(hhea->Line_Gap)));
    }
    if (post) {
        // 16.16 degrees to tenths of a degree.
        m.otmItalicAngle = static_cast<int>(std::lround(post->italicAngle / 65536.0 * 10.0));
    }
    m.otmrcFontBox = {fx(ft->bbox.xMin), fy(ft->bbox.yMax), fx(ft->bbox.xMax), fy(ft->bbox.yMin)};
    m.otmusMinimumPPEM = head ? head->Lowest_Rec_PPEM : 0;

    std::vector<uint8_t> buf(sizeof m);
    std::string family = reported_face(*r.lf);
    std::string style = face->style.empty() ? "Regular" : face->style;
    size_t fam_at = put_string(buf, family);
    size_t face_at = put_string(buf, style == "Regular" ? family : family + " " + style);
    size_t style_at = put_string(buf, style);
    size_t full_at = put_string(buf, face->family + " " + style);
    // The name fields hold offsets from the record's start, not addresses.
    m.otmpFamilyName = reinterpret_cast<char*>(fam_at);
    m.otmpFaceName = reinterpret_cast<char*>(face_at);
    m.otmpStyleName = reinterpret_cast<char*>(style_at);
    m.otmpFullName = reinterpret_cast<char*>(full_at);
    m.otmSize = static_cast<UINT>(buf.size());
    memcpy(buf.data(), &m, sizeof m);
    return buf;
}

// Calls `fill(realised font, glyph byte, output index)` for each code of
// [first, last] on the context's font. FALSE for a bad context, range or
// output array.
template <class Fill>
BOOL per_char(HDC h, UINT first, UINT last, const void* out, Fill fill)
{
    FontRealized r;
    if (!out || first > last || !font_dc(h, &r))
        return platform_fail(FALSE);
    for (UINT c = first;; c++) {
        // Codes beyond one byte have no glyph in this code page: the default one.
        fill(r, c <= 0xFF ? static_cast<uint8_t>(c) : static_cast<uint8_t>(0x1F), c - first);
        if (c == last)
            break;   // `last` may be UINT's largest value
    }
    return TRUE;
}

}  // namespace

}  // namespace plat

using namespace plat;

HFONT CreateFontIndirectA(const LOGFONTA* lf)
{
    if (!lf)
        return platform_fail<HFONT>(nullptr);
    auto* f = new Font;
    f->lf = *lf;
    return handle_register<HFONT>(f);
}

HFONT CreateFontA(int height, int width, int esc, int orient, int weight, DWORD italic, DWORD underline,
                  DWORD strike, DWORD charset, DWORD out_precis, DWORD clip_precis, DWORD quality,
                  DWORD pitch_family, LPCSTR face)
{
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = esc;
    lf.lfOrientation = orient;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strike);
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfOutPrecision = static_cast<BYTE>(out_precis);
    lf.lfClipPrecision = static_cast<BYTE>(clip_precis);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitch_family);
    if (face)
        strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);   // longer names are cut to fit
    return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsA(HDC h, TEXTMETRICA* tm)
{
    FontRealized r;
    if (!tm || !font_dc(h, &r))
        return platform_fail(FALSE);
    fill_text_metrics(r, tm);
    return TRUE;
}

int GetTextFaceA(HDC h, int size, LPSTR face)
{
    DC* dc = dc_get(h);
    if (!dc || !dc->s.font)
        return platform_fail(0, ERROR_INVALID_HANDLE);
    std::string name = reported_face(dc->s.font->lf);
    int need = static_cast<int>(name.size()) + 1;
    if (!face)
        return need;
    if (size <= 0)
        return platform_fail(0);
    int n = std::min(size - 1, need - 1);
    memcpy(face, name.data(), n);
    face[n] = 0;
    return n + 1;
}

UINT GetOutlineTextMetricsA(HDC h, UINT size, OUTLINETEXTMETRICA* otm)
{
    FontRealized r;
    if (!font_dc(h, &r))
        return platform_fail(0u);
    std::vector<uint8_t> rec = outline_metrics(r);
    if (!otm)
        return static_cast<UINT>(rec.size());
    // A shorter buffer takes the leading part of the record.
    UINT n = std::min<UINT>(size, static_cast<UINT>(rec.size()));
    if (n == 0)
        return platform_fail(0u, ERROR_INSUFFICIENT_BUFFER);
    memcpy(otm, rec.data(), n);
    return n;
}

BOOL GetCharWidth32A(HDC h, UINT first, UINT last, INT* widths)
{
    return per_char(h, first, last, widths, [&](FontRealized& r, uint8_t b, UINT i) {
        widths[i] = r.x_lp(font_advance(r.inst.get(), b));
    });
}

BOOL GetCharABCWidthsA(HDC h, UINT first, UINT last, ABC* abc)
{
    return per_char(h, first, last, abc, [&](FontRealized& r, uint8_t b, UINT i) {
        const GlyphImage* g = font_glyph(r.inst.get(), b, 0);
        ABC& o = abc[i];
        if (!g) {
            o = ABC{0, 0, 0};
        } else if (g->width == 0) {
            // A blank glyph: all of its advance is space after it.
            o = ABC{0, 0, r.x_lp(g->advance)};
        } else {
            o.abcA = r.x_lp(g->left);
            o.abcB = static_cast<UINT>(r.x_lp(g->width));
            o.abcC = r.x_lp(g->advance) - o.abcA - static_cast<int>(o.abcB);
        }
    });
}

LPSTR CharNextA(LPCSTR s)
{
    // One byte per character in this code page; the terminator is never passed.
    if (!s)
        return nullptr;
    return const_cast<LPSTR>(*s ? s + 1 : s);
}

LPSTR CharPrevA(LPCSTR start, LPCSTR s)
{
    if (!start || !s)
        return const_cast<LPSTR>(s);
    return const_cast<LPSTR>(s > start ? s - 1 : start);
}
