// projection.cpp - CProjection: its description.
#include "model/projection.h"

namespace {

using M = IProjection_Dual_Members;
// The object id picks the resource, whatever the index: 14 gives PROJECT_ZMIN, 15 gives
// PROJECT_ZMAX.
constexpr QelResMap kMask = qel_res({ { 14, kQelAny, PROJECT_ZMIN }, { 15, kQelAny, PROJECT_ZMAX } });
// Both rows share one resource and differ in their mask. With both switches on it holds 3; turning
// IsContoured off leaves 2, so IsZoned stays on.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsContoured,
      .res = kMask,
      .mask = 1,
      .px = { "IsContoured", false },
      .code = { QelWrite::kDifferent } },
    { .member = M::IsZoned, .res = kMask, .mask = 2, .px = { "IsZoned", false }, .code = { QelWrite::kDifferent } },
};
constexpr QelStep kOrder[] = { M::IsContoured, M::IsZoned };

}  // namespace

const QelClass CProjection::description = {
    .iface = &qel_sig_IProjection_Dual,
    .type_name = "Projection",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
