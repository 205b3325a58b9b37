// default_styles.cpp - the default contour and data style tables.
#include "model/default_styles.h"

#include "qel3d/automation_enums.h"

namespace {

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
    return { ramp ? qel3d_contour_ramp[style_index] : -1, 0x000000, 1, QEL3D_LPAT_SOLID };
}

Qel3dDataStyle qel_default_data_style(int style_index)
{
    const DataRow& r = kDataRows[style_index >= 0 ? style_index % 8 : 0];
    return { QEL3D_LPAT_SOLID, r.line_color, 1, r.shape, r.symbol_color, kSymbolSize };
}
