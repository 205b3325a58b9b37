// floor_ceiling.cpp - the plot cube's planes: their one table and two
// descriptions.
#include "model/floor_ceiling.h"

namespace {

using M = IFloor_Dual_Members;
using CeilingM = ICeiling_Dual_Members;
// Both descriptions share kRows, which is keyed by the floor's member ids alone. If the ceiling's
// ids were numbered differently, its lookups would land on the wrong row, so a mismatch stops the
// build here.
static_assert((int)M::Parent == (int)CeilingM::Parent && (int)M::Projection == (int)CeilingM::Projection &&
                  (int)M::count_ == (int)CeilingM::count_,
              "the floor's and the ceiling's rows are one table");
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Projection, .access = qel_child<&CPlane::m_projection>() },
};
// Parent stays out of this list, so the projection alone decides IsDefault, the exchange and the
// code.
constexpr QelStep kOrder[] = { M::Projection };

}  // namespace

void CPlane::InitPlane(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int projection_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // The projection's parent is this plane, but it takes its own id, 14 or 15, instead of the
    // plane's object_id.
    m_projection.Init(control, this, graph, projection_id, -1);
}

const QelClass CFloor::description = {
    .iface = &qel_sig_IFloor_Dual,
    .type_name = "Floor",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CCeiling::description = {
    .iface = &qel_sig_ICeiling_Dual,
    .type_name = "Ceiling",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
