// derived_double.cpp - CDerivedDouble: its description.
#include "model/derived_double.h"

namespace {

using M = IDerivedDouble_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsDefault,
      .res = qel_res({ { 9, 5, XMIN_USE_DEFAULT },
                       { 9, 6, XMAX_USE_DEFAULT },
                       { 10, 5, YMIN_USE_DEFAULT },
                       { 10, 6, YMAX_USE_DEFAULT },
                       { 11, 5, ZMIN_USE_DEFAULT },
                       { 11, 6, ZMAX_USE_DEFAULT } }),
      .px = { "IsDefault", true } },
    { .member = M::Value,
      .res = qel_res({ { 9, 5, XMIN }, { 9, 6, XMAX }, { 10, 5, YMIN }, { 10, 6, YMAX }, { 11, 5, ZMIN },
                       { 11, 6, ZMAX } }),
      .px = { "Value", 0.0 },
      .code = { QelWrite::kAlways } },
    { .member = M::_Value, .alias = M::Value },
};
// Loading sets the value first and the flag after it, so a computed bound
// comes back computed although the value's write cleared the flag.
constexpr QelStep kExchange[] = { M::Value, M::IsDefault };
constexpr QelStep kDefaults[] = { M::IsDefault };
constexpr QelStep kCode[] = { M::Value };

}  // namespace

const QelClass CDerivedDouble::description = {
    .iface = &qel_sig_IDerivedDouble_Dual,
    .type_name = "DerivedDouble",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefaults,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
