// legend.cpp - CLegend: its description and initialisation.
#include "model/legend.h"

namespace {

using M = ILegend_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Border, .access = qel_child<&CLegend::m_border>() },
    { .member = M::Location, .access = qel_child<&CLegend::m_location>() },
    { .member = M::Interior, .access = qel_child<&CLegend::m_interior>() },
};
// The archive: Border, Interior, Location, then the entries, the font,
// the title and the legend's own values.
constexpr QelStep kOrder[] = { M::Border, M::Interior, M::Location };

}  // namespace

const QelClass CLegend::description = {
    .iface = &qel_sig_ILegend_Dual,
    .type_name = "Legend",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CLegend::CLegend()
{
    Embed(m_border);
    Embed(m_interior);
    Embed(m_location);
}

void CLegend::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_border.Init(control, this, graph, object_id, -1);
    m_interior.Init(control, this, graph, object_id);
    m_location.Init(control, this, graph, object_id);
}
