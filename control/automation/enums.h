// enums.h - the enumerations of the type library as data: the validator
// every enumerated setter calls, and the constant names generated code
// writes.
//
// Both read the lists of qel3d/automation_enums.h, so an enumeration's
// accepted values are exactly its constants. Values are compared as the
// 16-bit values they travel as.
#pragma once

#include "qel3d/automation_enums.h"

#include <span>

// One enumeration, by its place in the type library's list.
enum class QelEnum : unsigned char {
#define QEL_ENUM_ID(number, name) name,
    QEL3D_ENUMERATIONS(QEL_ENUM_ID)
#undef QEL_ENUM_ID
};

struct QelEnumConstant {
    const char* name;   // as the type library spells it
    short       value;
};

struct QelEnumInfo {
    const char*                     name;        // "ActionConstants"
    int                             validator;   // the validator's number, 0 for none
    std::span<const QelEnumConstant> constants;   // type-library order
};

const QelEnumInfo& qel_enum_info(QelEnum e);
// Every enumeration, in type-library order.
std::span<const QelEnumInfo> qel_enums();

// Whether `value` is one of the enumeration's constants.
bool qel_enum_valid(QelEnum e, short value);
// The validator by number (1 to 26): true when the value belongs to that
// enumeration; an unknown number gives false.
bool ValidateEnumValue(int number, short value);
// The constant's name, or nullptr when the value has none.
const char* qel_enum_constant_name(QelEnum e, short value);
// Whether generated code writes values of `e` as constant names: the
// enumerations of enumerated properties (19), which have a constant writer
// (control/codegen.h); arguments and results (ActionConstants,
// FormatConstants, RegionConstants, ...) have none.
bool qel_has_constant_writer(QelEnum e);
