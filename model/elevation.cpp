// elevation.cpp - CElevation: its description.
#include "model/elevation.h"

#include "versions.h"

namespace {

using M = IElevation_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsMeshed, .res = qel_res(DRAW_MESH), .px = { "IsMeshed", true }, .code = { QelWrite::kDifferent } },
    { .member = M::IsShaded, .res = qel_res(DRAW_SHADED), .px = { "IsShaded", false }, .code = { QelWrite::kDifferent } },
    { .member = M::IsTransparent,
      .res = qel_res(DRAW_HIDDEN_LINES),
      .px = { "IsTransparent", false },
      .code = { QelWrite::kDifferent } },
    { .member = M::MeshTopColor,
      .res = qel_res(MESH_TOP_COLOR),
      .px = { "MeshTopColor", 0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::MeshBottomColor,
      .res = qel_res(MESH_BOTTOM_COLOR),
      .px = { "MeshBottomColor", 0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::ShadedTopColor,
      .res = qel_res(SURFACE_TOP_COLOR),
      .px = { "ShadedTopColor", 0xD3D3D3 },
      .code = { QelWrite::kDifferent } },
    { .member = M::ShadedBottomColor,
      .res = qel_res(SURFACE_BOTTOM_COLOR),
      .px = { "ShadedBottomColor", 0x707070 },
      .code = { QelWrite::kDifferent } },
    { .member = M::HasDropLines,
      .res = qel_res(DRAW_DROP_LINES),
      .px = { "HasDropLines", false, kQelVersion6_0_1 },
      .code = { QelWrite::kDifferent } },
};
constexpr QelStep kExchange[] = { M::IsMeshed,        M::IsShaded,       M::IsTransparent,     M::MeshTopColor,
                                  M::MeshBottomColor, M::ShadedTopColor, M::ShadedBottomColor, M::HasDropLines };
// IsDefault and code: the colours first.
constexpr QelStep kColoursFirst[] = { M::MeshTopColor, M::MeshBottomColor, M::ShadedTopColor, M::ShadedBottomColor,
                                      M::IsMeshed,     M::IsShaded,        M::IsTransparent,  M::HasDropLines };

}  // namespace

const QelClass CElevation::description = {
    .iface = &qel_sig_IElevation_Dual,
    .type_name = "Elevation",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kColoursFirst,
    .code_order = kColoursFirst,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
