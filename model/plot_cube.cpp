// plot_cube.cpp - CPlotCube: its description and initialisation.
#include "model/plot_cube.h"

namespace {

using M = IPlotCube_Dual_Members;
// The scales go straight to engine resources and need no accessor. Their default of 100 must match
// what Init puts into the engine, or an untouched cube would no longer count as default and would
// be written as code.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::XScale, .res = qel_res(XSCALE), .px = { "XScale", 100.0 }, .code = { QelWrite::kDifferent } },
    { .member = M::YScale, .res = qel_res(YSCALE), .px = { "YScale", 100.0 }, .code = { QelWrite::kDifferent } },
    { .member = M::Ceiling, .access = qel_child<&CPlotCube::m_ceiling>() },
    { .member = M::Floor, .access = qel_child<&CPlotCube::m_floor>() },
    { .member = M::Interior, .access = qel_child<&CPlotCube::m_interior>() },
};
// The children come before the scales here, the reverse of kOrder, so the two lists cannot be
// merged.
constexpr QelStep kExchange[] = { M::Ceiling, M::Floor, M::Interior, M::XScale, M::YScale };
// IsDefault and code alike.
constexpr QelStep kOrder[] = { M::XScale, M::YScale, M::Ceiling, M::Floor, M::Interior };

// The object id of the data area's interior.
constexpr int kDataAreaId = 8;

}  // namespace

const QelClass CPlotCube::description = {
    .iface = &qel_sig_IPlotCube_Dual,
    .type_name = "PlotCube",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CPlotCube::CPlotCube()
{
    Embed(m_ceiling);
    Embed(m_floor);
    Embed(m_interior);
}

// With a null graph the children are still initialised, but the scales are left alone. The scales
// go in as resource and value pairs, and the closing 0 ends the list.
void CPlotCube::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_ceiling.Init(control, this, graph, object_id);
    m_floor.Init(control, this, graph, object_id);
    // The interior gets id 8 whatever object_id is, because it colours the data area and not the
    // cube itself.
    m_interior.Init(control, this, graph, kDataAreaId);
    // Part of making the chart, not a change of it: no after-step.
    if (graph)
        Qel3dSetValues(graph, (int)XSCALE, 100.0, (int)YSCALE, 100.0, (int)ZSCALE, 100.0, 0);
}
