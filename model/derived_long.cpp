// derived_long.cpp - CDerivedLong: its description.
#include "model/derived_long.h"

namespace {

using M = IDerivedLong_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Value,
      .res = qel_res({ { 5, 1, GRAPH_X },       { 5, 2, GRAPH_Y },       { 5, 3, GRAPH_WIDTH },
                       { 5, 4, GRAPH_HEIGHT },  { 2, 1, HEADER_X },      { 2, 2, HEADER_Y },
                       { 2, 3, HEADER_WIDTH },  { 2, 4, HEADER_HEIGHT }, { 3, 1, FOOTER_X },
                       { 3, 2, FOOTER_Y },      { 3, 3, FOOTER_WIDTH },  { 3, 4, FOOTER_HEIGHT },
                       { 4, 1, LEGEND_X },      { 4, 2, LEGEND_Y },      { 4, 3, LEGEND_WIDTH },
                       { 4, 4, LEGEND_HEIGHT } }),
      .px = { "Value", 0 },
      .code = { QelWrite::kAlways },
      .put_res = qel_res({ { 5, 1, GRAPH_X },
                           { 5, 2, GRAPH_Y },
                           { 5, 3, GRAPH_WIDTH },
                           { 5, 4, GRAPH_HEIGHT },
                           { 2, 1, HEADER_X },
                           { 2, 2, HEADER_Y },
                           { 3, 1, FOOTER_X },
                           { 3, 2, FOOTER_Y },
                           { 4, 1, LEGEND_X },
                           { 4, 2, LEGEND_Y } }) },
    { .member = M::_Value, .alias = M::Value },
    { .member = M::IsDefault,
      .res = qel_res({ { 5, 1, GRAPH_X_USE_DEFAULT },
                       { 5, 2, GRAPH_Y_USE_DEFAULT },
                       { 5, 3, GRAPH_WIDTH_USE_DEFAULT },
                       { 5, 4, GRAPH_HEIGHT_USE_DEFAULT },
                       { 2, 1, HEADER_X_USE_DEFAULT },
                       { 2, 2, HEADER_Y_USE_DEFAULT },
                       { 3, 1, FOOTER_X_USE_DEFAULT },
                       { 3, 2, FOOTER_Y_USE_DEFAULT },
                       { 4, 1, LEGEND_X_USE_DEFAULT },
                       { 4, 2, LEGEND_Y_USE_DEFAULT } }),
      .px = { "IsDefault", true } },
};
constexpr QelStep kExchange[] = {
    qel_when<&CDerivedLong::IsWritable>(M::Value),
    qel_when<&CDerivedLong::HasFlag>(M::IsDefault),
};
// A side without a flag (a laid-out size) never keeps its owner from
// being default.
constexpr QelStep kDefaults[] = { qel_when<&CDerivedLong::HasFlag>(M::IsDefault) };
constexpr QelStep kCode[] = { qel_when<&CDerivedLong::IsFixed>(M::Value) };

const QelRow& row(int member) { return *CDerivedLong::description.row_of(member); }

}  // namespace

const QelClass CDerivedLong::description = {
    .iface = &qel_sig_IDerivedLong_Dual,
    .type_name = "DerivedLong",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefaults,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

bool CDerivedLong::IsWritable() const { return row(M::Value).put_res.find(m_nObjectId, m_nIndex) != 0xFFFF; }

bool CDerivedLong::HasFlag() const { return row(M::IsDefault).res.find(m_nObjectId, m_nIndex) != 0xFFFF; }

bool CDerivedLong::IsFixed()
{
    return !HasFlag() || GetLong(row(M::IsDefault).res.find(m_nObjectId, m_nIndex)) == 0;
}
