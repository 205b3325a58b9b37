// default_styles.cpp - the default contour and data style tables.
#include "model/default_styles.h"

#include "qel3d/automation_enums.h"

namespace {

// Fill colours of the ramp (0xBBGGRR), ten per line: blue, cyan, green,
// yellow, red.
constexpr int kRamp[QEL3D_DEFAULT_CONTOUR_STYLES] = {
    0xFF0000, 0xFF0800, 0xFF1100, 0xFF1A00, 0xFF2200, 0xFF2B00, 0xFF3400, 0xFF3D00, 0xFF4500, 0xFF4E00,   // 0
    0xFF5700, 0xFF5F00, 0xFF6800, 0xFF7100, 0xFF7A00, 0xFF8200, 0xFF8B00, 0xFF9400, 0xFF9C00, 0xFFA500,   // 10
    0xFFAE00, 0xFFB700, 0xFFBF00, 0xFFC800, 0xFFD100, 0xFFD900, 0xFFE200, 0xFFEB00, 0xFFF400, 0xFFFC00,   // 20
    0xFFFF00, 0xE9FF00, 0xD2FF00, 0xBCFF00, 0xA6FF00, 0x8FFF00, 0x79FF00, 0x62FF00, 0x4CFF00, 0x35FF00,   // 30
    0x1FFF00, 0x09FF00, 0x09FF08, 0x09FF11, 0x09FF19, 0x09FF22, 0x09FF2A, 0x09FF33, 0x09FF3B, 0x09FF44,   // 40
    0x09FF4D, 0x09FF55, 0x09FF5E, 0x09FF66, 0x09FF6F, 0x09FF77, 0x09FF80, 0x09FF88, 0x09FF91, 0x09FF9A,   // 50
    0x09FFA2, 0x09FFAB, 0x09FFB3, 0x09FFBC, 0x09FFC4, 0x09FFCD, 0x09FFD5, 0x09FFDE, 0x09FFE6, 0x09FFEF,   // 60
    0x09FFF8, 0x09FFFF, 0x09F7FF, 0x09EEFF, 0x09E5FF, 0x09DDFF, 0x09D4FF, 0x09CBFF, 0x09C2FF, 0x09BAFF,   // 70
    0x09B1FF, 0x09A8FF, 0x099FFF, 0x0997FF, 0x098EFF, 0x0985FF, 0x097DFF, 0x0974FF, 0x096BFF, 0x0962FF,   // 80
    0x095AFF, 0x0951FF, 0x0948FF, 0x0940FF, 0x0937FF, 0x092EFF, 0x0925FF, 0x091DFF, 0x0914FF, 0x090BFF,   // 90
};

// The series' rows: line colour, symbol shape, symbol colour (0xBBGGRR).
struct DataRow {
    int line_color, shape, symbol_color;
};
constexpr DataRow kDataRows[8] = {
    { 0x507FFF, vk3dShapeDot, 0xCD0000 },              // 0
    { 0x228B22, vk3dShapeDiamond, 0x0000FF },          // 1
    { 0x00FF32, vk3dShapeStar, 0x00A5FF },             // 2
    { 0xE16941, vk3dShapeTriangle, 0xFF00FF },         // 3
    { 0x8CB4D2, vk3dShapeBox, 0x00FF00 },              // 4
    { 0xFF00FF, vk3dShapeDiagonalCross, 0xCD0000 },   // 5
    { 0x4F4F2F, vk3dShapeDot, 0xFACE87 },              // 6
    { 0xCD0000, vk3dShapeInvertTriangle, 0x00D7FF },  // 7
};

constexpr int kSymbolSize = 7;   // [pixels]

}  // namespace

Qel3dContourStyle qel_default_contour_style(int style_index)
{
    bool ramp = style_index >= 0 && style_index < QEL3D_DEFAULT_CONTOUR_STYLES;
    return { ramp ? kRamp[style_index] : -1, 0x000000, 1, QEL3D_LPAT_SOLID };
}

Qel3dDataStyle qel_default_data_style(int style_index)
{
    const DataRow& r = kDataRows[style_index >= 0 ? style_index % 8 : 0];
    return { QEL3D_LPAT_SOLID, r.line_color, 1, r.shape, r.symbol_color, kSymbolSize };
}
