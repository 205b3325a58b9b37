// enums.cpp - the enumeration tables expanded from the type library's
// constant lists, and the lookups over them.
#include "automation/enums.h"

#include <algorithm>
#include <iterator>

namespace {

#define QEL_CONSTANT_ROW(name, value) { #name, (short)(value) },
#define QEL_CONSTANT_TABLE(number, name) \
    constexpr QelEnumConstant k##name[] = { QEL3D_ENUM_##name(QEL_CONSTANT_ROW) };
QEL3D_ENUMERATIONS(QEL_CONSTANT_TABLE)
#undef QEL_CONSTANT_TABLE
#undef QEL_CONSTANT_ROW

constexpr QelEnumInfo kEnums[] = {
#define QEL_ENUM_ROW(number, name) { #name, number, k##name },
    QEL3D_ENUMERATIONS(QEL_ENUM_ROW)
#undef QEL_ENUM_ROW
};

// The enumerations of enumerated properties, with the properties.
constexpr QelEnum kWritten[] = {
    QelEnum::BorderTypeConstants,          // Border.Type
    QelEnum::ImageLayoutConstants,         // Image.Layout
    QelEnum::AnchorConstants,              // Legend.Anchor
    QelEnum::AdjustConstants,              // ChartLabel.Adjust, Title.Adjust
    QelEnum::AttachMethodConstants,        // ChartLabel.AttachMethod
    QelEnum::OrientationConstants,         // Legend.Orientation
    QelEnum::ChartTypeConstants,           // ChartGroup.ChartType
    QelEnum::DataLayoutConstants,          // Virez3UData.Layout
    QelEnum::AnnotationMethodConstants,    // Axis.AnnotationMethod
    QelEnum::LinePatternConstants,         // LineStyle.Pattern
    QelEnum::ShapeConstants,               // SymbolStyle.Shape
    QelEnum::BarFormatConstants,           // Bar.RowFormat, Bar.ColumnFormat
    QelEnum::LegendTypeConstants,          // Legend.Type
    QelEnum::PlaneConstants,               // ChartLabel.Plane
    QelEnum::ZoneMethodConstants,          // Contour.ZoneMethod
    QelEnum::DistributionRangeConstants,   // Legend.DistributionRange
    QelEnum::StrokeFontConstants,          // CubeFont.Type
    QelEnum::FontRotationConstants,        // the control's FontRotation
    QelEnum::AnnotationPositionConstants,  // Axis.AnnotationPosition
};

}  // namespace

bool qel_has_constant_writer(QelEnum e)
{
    return std::find(std::begin(kWritten), std::end(kWritten), e) != std::end(kWritten);
}

std::span<const QelEnumInfo> qel_enums() { return kEnums; }

const QelEnumInfo& qel_enum_info(QelEnum e) { return kEnums[(size_t)e]; }

bool qel_enum_valid(QelEnum e, short value) { return qel_enum_constant_name(e, value) != nullptr; }

bool ValidateEnumValue(int number, short value)
{
    if (number <= 0)
        return false;
    for (size_t i = 0; i < std::size(kEnums); i++)
        if (kEnums[i].validator == number)
            return qel_enum_valid((QelEnum)i, value);
    return false;
}

const char* qel_enum_constant_name(QelEnum e, short value)
{
    for (const QelEnumConstant& c : qel_enum_info(e).constants)
        if (c.value == value)
            return c.name;
    return nullptr;
}
