// border.cpp - CBorder: its description.
#include "model/border.h"

namespace {

using M = IBorder_Dual_Members;
// One class serves six kinds of owner: the object id given at Init selects the resource, so id 3
// reads FOOTER_BORDER and FOOTER_BORDER_WIDTH. Type and Width must list the same ids, or a border
// would have one property without the other.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Type,
      .res = qel_res({ { 1, kQelAny, BORDER },
                       { 5, kQelAny, GRAPH_BORDER },
                       { 2, kQelAny, HEADER_BORDER },
                       { 3, kQelAny, FOOTER_BORDER },
                       { 4, kQelAny, LEGEND_BORDER },
                       { 7, kQelAny, TEXT_BORDER } }),
      .check = qel_enum_check(QelEnum::BorderTypeConstants),
      .px = { "Type", 0 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::BorderTypeConstants } },
    { .member = M::_Type, .alias = M::Type },
    // A reset gives 2, whatever width the engine starts the control's at.
    { .member = M::Width,
      .res = qel_res({ { 1, kQelAny, BORDER_WIDTH },
                       { 5, kQelAny, GRAPH_BORDER_WIDTH },
                       { 2, kQelAny, HEADER_BORDER_WIDTH },
                       { 3, kQelAny, FOOTER_BORDER_WIDTH },
                       { 4, kQelAny, LEGEND_BORDER_WIDTH },
                       { 7, kQelAny, TEXT_BORDER_WIDTH } }),
      .px = { "Width", 2 },
      .code = { QelWrite::kDifferent } },
};
// Shared by the archive, IsDefault and generated code. Type comes before Width in saved data, so
// swapping them would break reading by position.
constexpr QelStep kOrder[] = { M::Type, M::Width };

}  // namespace

const QelClass CBorder::description = {
    .iface = &qel_sig_IBorder_Dual,
    .type_name = "Border",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
