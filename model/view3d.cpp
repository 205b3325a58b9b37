// view3d.cpp - CView3D: its description.
#include "model/view3d.h"

namespace {

using M = IView3D_Dual_Members;
// Parent has a row so that it can be asked for, but kOrder leaves it out, so it is neither
// exchanged nor written as code. Only Perspective carries a check: 0.5 is refused, 1.0 accepted.
// The rotations have none in their rows.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Perspective,
      .res = qel_res(PERSPECTIVE_DEPTH),
      .check = qel_at_least(1.0),
      .px = { "Perspective", 2.5 },
      .code = { QelWrite::kDifferent } },
    { .member = M::XRotation, .res = qel_res(XROTATION), .px = { "XRotation", 45.0 }, .code = { QelWrite::kDifferent } },
    { .member = M::YRotation, .res = qel_res(YROTATION), .px = { "YRotation", 0.0 }, .code = { QelWrite::kDifferent } },
    { .member = M::ZRotation, .res = qel_res(ZROTATION), .px = { "ZRotation", 45.0 }, .code = { QelWrite::kDifferent } },
};
// Exchange, IsDefault and code alike.
constexpr QelStep kOrder[] = { M::Perspective, M::XRotation, M::YRotation, M::ZRotation };

}  // namespace

// A property added to kRows takes part in these three lists only once kOrder names it too.
const QelClass CView3D::description = {
    .iface = &qel_sig_IView3D_Dual,
    .type_name = "View3D",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
