// enums.cpp - the enumeration tables expanded from the type library's
// constant lists, and the lookups over them.
#include "automation/enums.h"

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

}  // namespace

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
