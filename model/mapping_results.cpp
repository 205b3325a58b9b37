// mapping_results.cpp - the descriptions of the three result objects;
// they answer the base's type name and take part in no exchange, default
// test or code.
#include "model/mapping_results.h"

// Binds the automation members of three small result objects to their inline getters and setters.
// Each class has a table of rows and a description pointing at it; a row names the accessor pair
// of one member, and the pair reads or stores one field of the object itself, without touching the
// engine graph. The classes share no state, and their members can be read or put in any order.
QEL_MEMBER_IDS(IVirez3UCoordResult_Dual)
QEL_MEMBER_IDS(IVirez3UDataCoordResult_Dual)
QEL_MEMBER_IDS(IVirez3UDataIndexResult_Dual)

namespace {

using CoordM = IVirez3UCoordResult_Dual_Members;
// These tables have no parent row and no saved keys, unlike those of the chart's own objects.
constexpr QelRow kCoordRows[] = {
    { .member = CoordM::X, .access = qel_prop<&CCoordResult::GetX, &CCoordResult::SetX>() },
    { .member = CoordM::Y, .access = qel_prop<&CCoordResult::GetY, &CCoordResult::SetY>() },
};

using DataCoordM = IVirez3UDataCoordResult_Dual_Members;
// The coordinates are doubles, so the 1e308 that means no data under the pixel passes through put
// and get unchanged.
constexpr QelRow kDataCoordRows[] = {
    { .member = DataCoordM::Region,
      .access = qel_prop<&CDataCoordResult::GetRegion, &CDataCoordResult::SetRegion>() },
    { .member = DataCoordM::X, .access = qel_prop<&CDataCoordResult::GetX, &CDataCoordResult::SetX>() },
    { .member = DataCoordM::Y, .access = qel_prop<&CDataCoordResult::GetY, &CDataCoordResult::SetY>() },
    { .member = DataCoordM::Z, .access = qel_prop<&CDataCoordResult::GetZ, &CDataCoordResult::SetZ>() },
};

using DataIndexM = IVirez3UDataIndexResult_Dual_Members;
// Distance starts at 0, as Row does, so a distance of 0 alone does not tell a hit from a fresh
// object; Row 0 does, since rows count from 1.
constexpr QelRow kDataIndexRows[] = {
    { .member = DataIndexM::Region,
      .access = qel_prop<&CDataIndexResult::GetRegion, &CDataIndexResult::SetRegion>() },
    { .member = DataIndexM::Row, .access = qel_prop<&CDataIndexResult::GetRow, &CDataIndexResult::SetRow>() },
    { .member = DataIndexM::Column,
      .access = qel_prop<&CDataIndexResult::GetColumn, &CDataIndexResult::SetColumn>() },
    { .member = DataIndexM::Distance,
      .access = qel_prop<&CDataIndexResult::GetDistance, &CDataIndexResult::SetDistance>() },
};

}  // namespace

// Fields not named here keep their defaults; that is how the type name and the three orders stay
// unset.
const QelClass CCoordResult::description = {
    .iface = &qel_sig_IVirez3UCoordResult_Dual,
    .rows = kCoordRows,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CDataCoordResult::description = {
    .iface = &qel_sig_IVirez3UDataCoordResult_Dual,
    .rows = kDataCoordRows,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CDataIndexResult::description = {
    .iface = &qel_sig_IVirez3UDataIndexResult_Dual,
    .rows = kDataIndexRows,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
