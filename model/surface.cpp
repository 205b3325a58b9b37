// surface.cpp - CSurface: its description.
#include "model/surface.h"

namespace {

using M = ISurface_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsSolid, .res = qel_res(SOLID_SURFACE), .px = { "IsSolid", false }, .code = { QelWrite::kDifferent } },
    { .member = M::IsRowMeshShowing,
      .res = qel_res(XMESH_SHOW),
      .px = { "IsRowMeshShowing", true },
      .code = { QelWrite::kDifferent } },
    { .member = M::IsColumnMeshShowing,
      .res = qel_res(YMESH_SHOW),
      .px = { "IsColumnMeshShowing", true },
      .code = { QelWrite::kDifferent } },
    { .member = M::RowMeshFilter,
      .res = qel_res(XMESH_FILTER),
      .px = { "RowMeshFilter", 1 },
      .code = { QelWrite::kDifferent } },
    { .member = M::ColumnMeshFilter,
      .res = qel_res(YMESH_FILTER),
      .px = { "ColumnMeshFilter", 1 },
      .code = { QelWrite::kDifferent } },
};
constexpr QelStep kOrder[] = { M::IsSolid, M::IsRowMeshShowing, M::IsColumnMeshShowing, M::RowMeshFilter,
                               M::ColumnMeshFilter };

}  // namespace

const QelClass CSurface::description = {
    .iface = &qel_sig_ISurface_Dual,
    .type_name = "Surface",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
