// chart_area.cpp - CChartArea: its description and initialisation.
#include "model/chart_area.h"

namespace {

using M = IChartArea_Dual_Members;
// Each row answers an embedded child or the parent; the chart area has no engine resource of its
// own. Exchange, IsDefault and code therefore consist entirely of stepping into the children.
constexpr QelRow kRows[] = {
    { .member = M::Border, .access = qel_child<&CChartArea::m_border>() },
    { .member = M::Location, .access = qel_child<&CChartArea::m_location>() },
    { .member = M::Interior, .access = qel_child<&CChartArea::m_interior>() },
    qel_parent_row(M::Parent),
    // Generated code names it "ViewPort"; hosts find members in any case.
    { .member = M::Viewport, .access = qel_child<&CChartArea::m_viewport>(), .code = { QelWrite::kNone, "ViewPort" } },
    { .member = M::PlotCube, .access = qel_child<&CChartArea::m_plotCube>() },
    { .member = M::View3D, .access = qel_child<&CChartArea::m_view3d>() },
    { .member = M::Surface, .access = qel_child<&CChartArea::m_surface>() },
    { .member = M::Axes, .access = qel_child<&CChartArea::m_axes>() },
    { .member = M::Bar, .access = qel_child<&CChartArea::m_bar>() },
};
// Exchange, IsDefault and code alike.
constexpr QelStep kOrder[] = { M::PlotCube, M::Border,  M::Interior, M::Location, M::Axes,
                               M::Bar,      M::Surface, M::Viewport, M::View3D };

}  // namespace

const QelClass CChartArea::description = {
    .iface = &qel_sig_IChartArea_Dual,
    .type_name = "ChartArea",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CChartArea::CChartArea()
{
    // Each child is embedded here, before Init gives it a graph. A new child needs an entry in
    // this list, a row, a step in kOrder and a call in Init.
    for (CQelCmdTarget* c : std::initializer_list<CQelCmdTarget*>{ &m_plotCube, &m_border, &m_location, &m_interior,
                                                                   &m_axes, &m_bar, &m_surface, &m_viewport, &m_view3d })
        Embed(*c);
}

void CChartArea::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    // The base is set up first, then each child with the chart area as its parent and the same
    // object id, by which a border picks its resources. Axes and Bar pass other ids further down:
    // 9 to 11 for the axes and 16 for the bar colours.
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_plotCube.Init(control, this, graph, object_id);
    // The calls ending in -1 pass the index explicitly, in the base's five-value form. Classes
    // such as the axes and the bar hide that form and supply -1 themselves.
    m_border.Init(control, this, graph, object_id, -1);
    m_interior.Init(control, this, graph, object_id);
    m_location.Init(control, this, graph, object_id);
    m_axes.Init(control, this, graph, object_id);
    m_bar.Init(control, this, graph, object_id);
    m_surface.Init(control, this, graph, object_id, -1);
    m_viewport.Init(control, this, graph, object_id, -1);
    m_view3d.Init(control, this, graph, object_id, -1);
}
