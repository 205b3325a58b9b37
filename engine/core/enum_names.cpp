// enum_names.cpp - the name tables of the enumerated resource types.
//
// The setters accept a value of an enumerated type (64 and above) only when
// it stands in the type's table, so these tables are also the validity
// rules of those resources. The internal names come first, so a search by
// value finds the internal name. User names carrying a string id may be
// replaced once per process by texts of the engine's language module; the
// texts live in a fixed pool that is filled completely or not used at all,
// so a table never holds a mix of a failed load and built-in names.
#include "enum_names.h"

#include "graph_ops.h"

#include "engine/qel3d_names.h"
#include "platform/kernel.h"

#include <cstring>

namespace {

// 6: data layout
Qel3dEnumName names_6[] = {
    {1, "Grid", 0}, {2, "IrregularGrid", 0}, {3, "Point", 0},
    {1, "Grid", 6029}, {2, "IrGrid", 6030}, {3, "Point", 6031},
    {1, "", 0},
};
// 13: projection
Qel3dEnumName names_13[] = {
    {1, "ProjectContours", 0}, {2, "ProjectZones", 0},
    {1, "Contours", 0}, {2, "Zones", 0},
    {1, "", 0},
};
// 64: adjust
Qel3dEnumName names_64[] = {
    {1, "AdjustLeft", 0}, {2, "AdjustRight", 0}, {3, "AdjustCenter", 0},
    {1, "Left", 6001}, {2, "Right", 6002}, {3, "Center", 6003},
    {3, "", 0},
};
// 65: orientation
Qel3dEnumName names_65[] = {
    {1, "AlignVertical", 0}, {2, "AlignHorizontal", 0},
    {1, "Vertical", 6004}, {2, "Horizontal", 6005},
    {1, "", 0},
};
// 66: anchor
Qel3dEnumName names_66[] = {
    {16, "AnchorNorth", 0}, {32, "AnchorSouth", 0}, {1, "AnchorEast", 0}, {2, "AnchorWest", 0},
    {17, "AnchorNorthEast", 0}, {18, "AnchorNorthWest", 0}, {33, "AnchorSouthEast", 0}, {34, "AnchorSouthWest", 0},
    {16, "North", 6006}, {32, "South", 6007}, {1, "East", 6008}, {2, "West", 6009},
    {17, "NorthEast", 6010}, {18, "NorthWest", 6011}, {33, "SouthEast", 6012}, {34, "SouthWest", 6013},
    {1, "", 0},
};
// 67: annotation method
Qel3dEnumName names_67[] = {
    {1, "AnnoValues", 0}, {2, "AnnoDataLabels", 0}, {3, "AnnoValueLabels", 0},
    {1, "Values", 6014}, {2, "DataLabels", 6015}, {3, "ValueLabels", 6016},
    {1, "", 0},
};
// 68: attach method
Qel3dEnumName names_68[] = {
    {0, "AttachIndex", 0}, {1, "AttachPixel", 0}, {2, "AttachPoint", 0},
    {0, "Index", 0}, {1, "Pixel", 0}, {2, "Point", 0},
    {0, "", 0},
};
// 69: bar format
Qel3dEnumName names_69[] = {
    {0, "BarFixed", 0}, {1, "BarHistogram", 0},
    {0, "Fixed", 6017}, {1, "Histogram", 6018},
    {0, "", 0},
};
// 70: border
Qel3dEnumName names_70[] = {
    {0, "BorderNone", 0}, {1, "Border3dOut", 0}, {2, "Border3dIn", 0}, {3, "BorderShadow", 0},
    {4, "BorderPlain", 0}, {5, "BorderEtchedIn", 0}, {6, "BorderEtchedOut", 0}, {7, "BorderFrameIn", 0},
    {8, "BorderFrameOut", 0}, {9, "BorderBevel", 0},
    {0, "None", 6019}, {1, "3dOut", 6020}, {2, "3dIn", 6021}, {3, "Shadow", 6022},
    {4, "Plain", 6023}, {5, "EtchedIn", 6024}, {6, "EtchedOut", 6025}, {7, "FrameIn", 6026},
    {8, "FrameOut", 6027}, {9, "Bevel", 6028},
    {0, "", 0},
};
// 71: distribution method
Qel3dEnumName names_71[] = {
    {0, "DistnLinear", 0}, {1, "DistnFromTable", 0},
    {0, "Linear", 0}, {1, "FromTable", 0},
    {0, "", 0},
};
// 72: legend style
Qel3dEnumName names_72[] = {
    {1, "LegendStyleStepped", 0}, {2, "LegendStyleContinuous", 0},
    {1, "Stepped", 6037}, {2, "Continuous", 6038},
    {2, "", 0},
};
// 74: planes (bit set)
Qel3dEnumName names_74[] = {
    {1, "xyplane", 0}, {2, "xzplane", 0}, {4, "yzplane", 0},
    {1, "xy", 6034}, {2, "xz", 6035}, {4, "yz", 6036},
    {1, "", 0},
};
// 75: preview method
Qel3dEnumName names_75[] = {
    {0, "PreviewCube", 0}, {100, "PreviewFull", 0},
    {0, "Cube", 0}, {100, "Full", 0},
    {0, "", 0},
};
// 76: stroke font
Qel3dEnumName names_76[] = {
    {0, "SfCyrillicComplex", 0}, {1, "SfGothicEnglish", 0}, {2, "SfGothicGerman", 0}, {3, "SfGothicItalian", 0},
    {4, "SfGreekComplex", 0}, {5, "SfGreekComplexSmall", 0}, {6, "SfGreekSimplex", 0}, {7, "SfItalicComplex", 0},
    {8, "SfItalicComplexSmall", 0}, {9, "SfItalicTriplex", 0}, {10, "SfRomanComplex", 0}, {11, "SfRomanComplexSmall", 0},
    {12, "SfRomanDuplex", 0}, {13, "SfRomanSimplex", 0}, {14, "SfRomanTriplex", 0}, {15, "SfScriptComplex", 0},
    {16, "SfScriptSimplex", 0},
    {0, "CyrillicComplex", 0}, {1, "GothicEnglish", 0}, {2, "GothicGerman", 0}, {3, "GothicItalian", 0},
    {4, "GreekComplex", 0}, {5, "GreekComplexSmall", 0}, {6, "GreekSimplex", 0}, {7, "ItalicComplex", 0},
    {8, "ItalicComplexSmall", 0}, {9, "ItalicTriplex", 0}, {10, "RomanComplex", 0}, {11, "RomanComplexSmall", 0},
    {12, "RomanDuplex", 0}, {13, "RomanSimplex", 0}, {14, "RomanTriplex", 0}, {15, "ScriptComplex", 0},
    {16, "ScriptSimplex", 0},
    {13, "", 0},
};
// 77: chart type
Qel3dEnumName names_77[] = {
    {0, "TypeSurface", 0}, {1, "TypeBar", 0}, {2, "TypeScatter", 0},
    {0, "Surface", 6039}, {1, "Bar", 6040}, {2, "Scatter", 6041},
    {0, "", 0},
};
// 78: zone method
Qel3dEnumName names_78[] = {
    {0, "ZoneContours", 0}, {1, "ZoneCells", 0},
    {0, "Contours", 6042}, {1, "Cells", 6043},
    {0, "", 0},
};
// 79: label plane
Qel3dEnumName names_79[] = {
    {2, "xzplane", 0}, {4, "yzplane", 0},
    {2, "xz", 6035}, {4, "yz", 6036},
    {2, "", 0},
};
// 80: image layout
Qel3dEnumName names_80[] = {
    {1, "ImageLayoutCentered", 0}, {2, "ImageLayoutTiled", 0}, {3, "ImageLayoutFitted", 0}, {4, "ImageLayoutStretched", 0},
    {5, "ImageLayoutStretchedToWidth", 0}, {6, "ImageLayoutStretchedToHeight", 0}, {7, "ImageLayoutCropFitted", 0},
    {1, "Centered", 6067}, {2, "Tiled", 6068}, {3, "Fitted", 6069}, {4, "Stretched", 6070},
    {5, "StretchedToWidth", 6071}, {6, "StretchedToHeight", 6072}, {7, "CropFitted", 6073},
    {1, "", 0},
};
// 81: distribution range
Qel3dEnumName names_81[] = {
    {1, "DistnRangeData", 0}, {2, "DistnRangeAll", 0},
    {1, "Data", 6032}, {2, "All", 6033},
    {1, "", 0},
};
// 82: symbol shape
Qel3dEnumName names_82[] = {
    {1, "SymbolNone", 0}, {2, "SymbolDot", 0}, {3, "SymbolBox", 0}, {4, "SymbolTri", 0},
    {5, "SymbolDiamond", 0}, {6, "SymbolStar", 0}, {7, "SymbolVertLine", 0}, {8, "SymbolHorizLine", 0},
    {9, "SymbolCross", 0}, {10, "SymbolCircle", 0}, {11, "SymbolSquare", 0}, {12, "SymbolInvertTri", 0},
    {13, "SymbolDiagCross", 0}, {14, "SymbolOpenTri", 0}, {15, "SymbolOpenDiamond", 0}, {16, "SymbolOpenInvertTri", 0},
    {1, "None", 6051}, {2, "Dot", 6052}, {3, "Box", 6053}, {4, "Tri", 6054},
    {5, "Diamond", 6055}, {6, "Star", 6056}, {7, "VertLine", 6057}, {8, "HorizLine", 6058},
    {9, "Cross", 6059}, {10, "Circle", 6060}, {11, "Square", 6061}, {12, "InvertTri", 6062},
    {13, "DiagCross", 6063}, {14, "OpenTri", 6064}, {15, "OpenDiamond", 6065}, {16, "OpenInvertTri", 6066},
    {1, "", 0},
};
// 83: font rotation
Qel3dEnumName names_83[] = {
    {0, "FontRotationNone", 0}, {1, "FontRotation2d", 0}, {2, "FontRotation3d", 0},
    {0, "None", 6077}, {1, "2D", 0}, {2, "3D", 0},
    {0, "", 0},
};
// 84: annotation position
Qel3dEnumName names_84[] = {
    {0, "AnnoPostionBoth", 0}, {1, "AnnoPostionNear", 0}, {2, "AnnoPostionFar", 0}, {3, "AnnoPostionNone", 0},
    {0, "Both", 6074}, {1, "Near", 6075}, {2, "Far", 6076}, {3, "None", 6077},
    {0, "", 0},
};

struct EnumTable {
    int            type;
    Qel3dEnumName* names;   // static; only user names change, when localised
};

EnumTable enum_tables[] = {
    {6, names_6},
    {13, names_13},
    {64, names_64},
    {65, names_65},
    {66, names_66},
    {67, names_67},
    {68, names_68},
    {69, names_69},
    {70, names_70},
    {71, names_71},
    {72, names_72},
    {74, names_74},
    {75, names_75},
    {76, names_76},
    {77, names_77},
    {78, names_78},
    {79, names_79},
    {80, names_80},
    {81, names_81},
    {82, names_82},
    {83, names_83},
    {84, names_84},
};

// {==== localised user names
// Ids of the localised texts; the first one only says the module has them.
constexpr int FIRST_STRING_ID = 6000;
constexpr int LAST_STRING_ID = 6077;
constexpr int STRING_COUNT = LAST_STRING_ID - FIRST_STRING_ID + 1;
// A localised name holds at most this many characters.
constexpr int MAX_NAME = 79;
constexpr size_t POOL_SIZE = 1428;

char        name_pool[POOL_SIZE];            // the loaded texts, each terminated
const char* loaded_names[STRING_COUNT];      // into name_pool; NULL when not loaded
bool        names_loaded;                    // set once; never undone
int         name_users;                      // graphs that asked for the names

// Loads the texts into the pool; false (nothing kept) when they do not fit.
bool fill_pool(HINSTANCE module)
{
    const char* found[STRING_COUNT] = {};
    size_t used = 0;
    for (int i = 0; i < STRING_COUNT; i++) {
        char text[MAX_NAME + 1];
        int n = LoadStringA(module, (UINT)(FIRST_STRING_ID + i), text, sizeof text);
        if (n <= 0)
            continue;
        if (used + (size_t)n + 1 > POOL_SIZE)
            return false;
        memcpy(name_pool + used, text, (size_t)n + 1);
        found[i] = name_pool + used;
        used += (size_t)n + 1;
    }
    memcpy(loaded_names, found, sizeof found);
    return true;
}

void apply_loaded_names(Qel3dEnumName* table)
{
    for (Qel3dEnumName* e = table; e->name[0]; e++) {
        int id = e->string_id;
        if (id > FIRST_STRING_ID && id <= LAST_STRING_ID && loaded_names[id - FIRST_STRING_ID]
            && loaded_names[id - FIRST_STRING_ID][0])
            e->name = loaded_names[id - FIRST_STRING_ID];
    }
}
// }====

}  // namespace

const Qel3dEnumName* enum_names(int type)
{
    // The line patterns live with the other line-pattern code.
    if (type == 73)
        return line_pattern_names();
    for (const EnumTable& t : enum_tables)
        if (t.type == type)
            return t.names;
    return nullptr;
}

const Qel3dEnumName* find_enum_entry(int value, int type)
{
    const Qel3dEnumName* table = enum_names(type);
    return table ? find_enum_value(value, table) : nullptr;
}

int enum_value_valid(int type, int value)
{
    const Qel3dEnumName* e = find_enum_entry(value, type);
    return e && e->value == value;
}

int enum_value_of_name(const char* text, int type, int* value)
{
    const Qel3dEnumName* table = enum_names(type);
    return table && value ? find_enum_name(text, table, value) : -1;
}

const Qel3dEnumName* Qel3dTypeEnumNames(int type)
{
    return enum_names(type);
}

const Qel3dEnumName* Qel3dResourceEnumNames(int id)
{
    return enum_names(id >> 8 & 0xFF);
}

int load_enum_names(Qel3dGraph* graph)
{
    name_users++;
    if (names_loaded)
        return 0;
    HINSTANCE module = Qel3dGetResourceModule(graph);
    char probe[MAX_NAME + 1];
    if (!module || LoadStringA(module, FIRST_STRING_ID, probe, sizeof probe) <= 0)
        return 0;
    if (!fill_pool(module))
        return 1;
    names_loaded = true;
    for (EnumTable& t : enum_tables)
        apply_loaded_names(t.names);
    apply_loaded_names(line_pattern_table());
    return 0;
}

void release_enum_names()
{
    if (name_users > 0)
        name_users--;
}

int enum_names_users()
{
    return name_users;
}
