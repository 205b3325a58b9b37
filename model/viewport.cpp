// viewport.cpp - CViewport: its description.
#include "model/viewport.h"

namespace {

using M = IViewport_Dual_Members;
// Only ScaleFactor has a range check; the shifts have none in their rows. The "Scale" key belongs
// to stored descriptions, so renaming it to match the property would leave older ones unread.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsNormalized,
      .res = qel_res(VIEW_NORMALIZED),
      .px = { "IsNormalized", true },
      .code = { QelWrite::kDifferent } },
    // Both limits accepted; 1/30 is the double nearest to it.
    { .member = M::ScaleFactor,
      .res = qel_res(VIEW_SCALE),
      .check = qel_range(1.0 / 30, 30.0),
      .px = { "Scale", 1.0 },
      .code = { QelWrite::kDifferent, "ScaleFactor" } },
    { .member = M::HorizontalShift,
      .res = qel_res(VIEW_XTRANSLATE),
      .px = { "HorizontalShift", 0.0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::VerticalShift,
      .res = qel_res(VIEW_YTRANSLATE),
      .px = { "VerticalShift", 0.0 },
      .code = { QelWrite::kDifferent } },
};
// One list serves the exchange, the default test and the generated code. Parent is absent, being a
// link and not a stored value.
constexpr QelStep kOrder[] = { M::IsNormalized, M::ScaleFactor, M::HorizontalShift, M::VerticalShift };

}  // namespace

// All three orders point at kOrder, so a reordering there changes the stored and the generated
// sequence together.
const QelClass CViewport::description = {
    .iface = &qel_sig_IViewport_Dual,
    .type_name = "Viewport",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
