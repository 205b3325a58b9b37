// font_face.cpp - from a face name to a font file: the fixed family table,
// fontconfig look-ups and the FreeType faces of the files.
//
// Face names map to three families through one table, so that a chart looks
// the same on every machine: sans-serif names (and any unknown name) give
// Liberation Sans, serif names Liberation Serif, fixed-pitch names
// Liberation Mono. fontconfig is asked only for the file of that fixed
// family with the weight and slant wanted; when the Liberation family is not
// installed the DejaVu family of the same kind stands in, and only when
// neither exists does fontconfig's own choice for the generic name serve.
// Resolved faces and opened FreeType faces live until the process ends
// (there are at most a dozen); the module runs on the host's thread only.

#include "font_p.h"

#include <fontconfig/fontconfig.h>
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cstring>
#include <map>
#include <strings.h>
#include <tuple>

namespace plat {

namespace {

struct ClassName {
    const char* name;   // face name as callers write it, compared without case
    FontClass   cls;
};

// Face names with a family of their own; every other name is Sans.
const ClassName kFaceTable[] = {
    {"Arial", FontClass::Sans},
    {"Helvetica", FontClass::Sans},
    {"MS Sans Serif", FontClass::Sans},
    {"MS Shell Dlg", FontClass::Sans},
    {"MS Shell Dlg 2", FontClass::Sans},
    {"System", FontClass::Sans},
    {"Liberation Sans", FontClass::Sans},
    {"Times New Roman", FontClass::Serif},
    {"Times", FontClass::Serif},
    {"MS Serif", FontClass::Serif},
    {"Liberation Serif", FontClass::Serif},
    {"Courier New", FontClass::Mono},
    {"Courier", FontClass::Mono},
    {"Fixedsys", FontClass::Mono},
    {"Terminal", FontClass::Mono},
    {"Lucida Console", FontClass::Mono},
    {"Liberation Mono", FontClass::Mono},
};

struct ClassFamilies {
    const char* face_name;   // what GetTextFaceA reports when no name was asked for
    const char* preferred;   // the family that fixes the metrics
    const char* fallback;    // when the preferred one is not installed
    const char* generic;     // last resort: fontconfig's own pick
};

const ClassFamilies kFamilies[] = {
    {"Arial", "Liberation Sans", "DejaVu Sans", "sans-serif"},               // Sans
    {"Times New Roman", "Liberation Serif", "DejaVu Serif", "serif"},        // Serif
    {"Courier New", "Liberation Mono", "DejaVu Sans Mono", "monospace"},     // Mono
};

// Opened faces by file and index; never closed (a handful per process).
FT_Face open_face(const std::string& file, int index)
{
    static std::map<std::pair<std::string, int>, FT_Face>* faces =
        new std::map<std::pair<std::string, int>, FT_Face>();
    auto key = std::make_pair(file, index);
    auto it = faces->find(key);
    if (it != faces->end())
        return it->second;
    FT_Library lib = font_library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, file.c_str(), index, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    (*faces)[key] = face;
    return face;
}

// The average character width the platform reports for TrueType faces:
// the advances of the lower-case letters and the space, weighted by how
// often each occurs in English text. Newer fonts store a plain average of
// all their glyphs in OS/2 instead, which for the metric-compatible
// families here is a quarter wider than the faces they stand in for.
double weighted_average_width(FT_Face face)
{
    static const int kWeights[27] = {
        64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,   // a-m
        56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2,     // n-z
        166,                                                 // space
    };
    double sum = 0;
    for (int i = 0; i < 27; i++) {
        FT_UInt g = FT_Get_Char_Index(face, i < 26 ? 'a' + i : ' ');
        FT_Fixed adv = 0;
        if (!g || FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &adv) != 0)
            return 0;   // a face without these letters: use its own figure
        sum += static_cast<double>(adv) * kWeights[i];
    }
    return sum / 1000.0;
}

// fontconfig's file for a family, weight and slant; false when the best
// match is of another family (fontconfig substitutes freely) unless
// `any_family` accepts its pick.
bool find_file(const char* family, int weight, bool italic, bool any_family, FontFace* out)
{
    static bool ready = FcInit() == FcTrue;
    if (!ready)
        return false;
    FcPattern* pat = FcPatternCreate();
    if (!pat)
        return false;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    FcChar8* style = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
              FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetString(match, FC_STYLE, 0, &style);
    if (ok && !any_family && strcasecmp(reinterpret_cast<const char*>(fam), family) != 0)
        ok = false;
    if (ok) {
        out->file = reinterpret_cast<const char*>(file);
        out->index = index;
        out->family = reinterpret_cast<const char*>(fam);
        out->style = style ? reinterpret_cast<const char*>(style) : "";
        out->ft = open_face(out->file, index);
        ok = out->ft != nullptr;
        if (ok) {
            auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(out->ft, FT_SFNT_OS2));
            out->avg_width = weighted_average_width(out->ft);
            if (out->avg_width <= 0)
                out->avg_width = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                                     ? os2->xAvgCharWidth : out->ft->units_per_EM / 2.0;
        }
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

FT_Library font_library()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            return static_cast<FT_Library>(nullptr);
        return l;
    }();
    return lib;
}

FontClass font_class_of(const char* face_name, BYTE pitch_and_family)
{
    if (!face_name || !face_name[0]) {
        // No name: the pitch and family bits are all the caller said.
        if ((pitch_and_family & 0x03) == FIXED_PITCH || (pitch_and_family & 0xF0) == FF_MODERN)
            return FontClass::Mono;
        if ((pitch_and_family & 0xF0) == FF_ROMAN)
            return FontClass::Serif;
        return FontClass::Sans;
    }
    for (const ClassName& row : kFaceTable)
        if (strcasecmp(row.name, face_name) == 0)
            return row.cls;
    return FontClass::Sans;
}

const char* font_class_face_name(FontClass cls)
{
    return kFamilies[static_cast<int>(cls)].face_name;
}

std::shared_ptr<FontFace> font_face_resolve(const LOGFONTA& lf)
{
    // The face name need not be terminated within its 32 bytes.
    char name[LF_FACESIZE + 1];
    memcpy(name, lf.lfFaceName, LF_FACESIZE);
    name[LF_FACESIZE] = 0;
    FontClass cls = font_class_of(name, lf.lfPitchAndFamily);
    // Weights outside 1..1000 (0 is "don't care") count as normal.
    int weight = lf.lfWeight > 0 && lf.lfWeight <= 1000 ? lf.lfWeight : FW_NORMAL;
    bool italic = lf.lfItalic != 0;

    using Key = std::tuple<int, int, bool>;
    static std::map<Key, std::shared_ptr<FontFace>>* resolved =
        new std::map<Key, std::shared_ptr<FontFace>>();
    Key key{static_cast<int>(cls), weight, italic};
    auto it = resolved->find(key);
    if (it != resolved->end())
        return it->second;

    const ClassFamilies& fam = kFamilies[static_cast<int>(cls)];
    auto face = std::make_shared<FontFace>();
    face->cls = cls;
    if (!find_file(fam.preferred, weight, italic, false, face.get()) &&
        !find_file(fam.fallback, weight, italic, false, face.get()) &&
        !find_file(fam.generic, weight, italic, true, face.get()))
        face = nullptr;
    (*resolved)[key] = face;   // a failure is remembered too: fontconfig answers the same
    return face;
}

const FontFace* font_face_of(Font* f)
{
    if (!f->face)
        f->face = font_face_resolve(f->lf);
    return f->face.get();
}

}  // namespace plat

// fontconfig (2.14) drops a few bytes while it parses its configuration
// files, once per process. Sanitizer builds consult this hook for leaks to
// ignore; it lives here, beside the only use of fontconfig, so every program
// that links the layer gets it. Other builds never call it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
