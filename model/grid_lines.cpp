// grid_lines.cpp - CGridLines: its description, the plane mask and the
// line-style record.
#include "model/grid_lines.h"

#include "versions.h"

#include "platform/framework/propexchange.h"

namespace {

// The resources of the axes' grid lines, by object id.
struct AxisGrid {
    int  axis_id;
    WORD planes;   // 16-bit mask of kQelPlane... bits
    WORD style;    // pointer to a Qel3dLineStyle
};
constexpr AxisGrid kGrids[] = {
    { 9, XGRID_LINES, XGRID_LINE_STYLE },
    { 10, YGRID_LINES, YGRID_LINE_STYLE },
    { 11, ZGRID_LINES, ZGRID_LINE_STYLE },
};
const AxisGrid* grid_of(int axis_id)
{
    for (const AxisGrid& g : kGrids)
        if (g.axis_id == axis_id)
            return &g;
    return nullptr;
}

using M = IGridLines_Dual_Members;
// A plane's row: not exchanged of its own (the mask is), false by default.
template <int Bit> constexpr QelRow plane_row(int member)
{
    return { .member = member,
             .access = qel_prop<&CGridLines::GetPlane<Bit>, &CGridLines::SetPlane<Bit>>(),
             .code = { QelWrite::kDifferent, nullptr, false },
             .isdef = false };
}
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    plane_row<kQelPlaneXY>(M::IsOnXYPlane),
    plane_row<kQelPlaneXZ>(M::IsOnXZPlane),
    plane_row<kQelPlaneYZ>(M::IsOnYZPlane),
    { .member = M::Style, .access = qel_child<&CGridLines::m_style>() },
};
constexpr QelStep kExchange[] = { qel_step<&CGridLines::ExchangeStyle>(), qel_step<&CGridLines::ExchangePlanes>() };
// IsDefault and code alike: the planes that contain the axis, then the style.
constexpr QelStep kOrder[] = {
    qel_when<&CGridLines::ContainsXY>(M::IsOnXYPlane),
    qel_when<&CGridLines::ContainsXZ>(M::IsOnXZPlane),
    qel_when<&CGridLines::ContainsYZ>(M::IsOnYZPlane),
    M::Style,
};

}  // namespace

const QelClass CGridLines::description = {
    .iface = &qel_sig_IGridLines_Dual,
    .type_name = "GridLines",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CGridLines::CGridLines() : m_style(*this) { Embed(m_style); }

void CGridLines::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int axis_id)
{
    CQelCmdTarget::Init(control, parent, graph, axis_id, -1);
    m_style.Init(control, this, graph, axis_id, kQelGridLinesIndex);
}

WORD CGridLines::PlanesResource()
{
    const AxisGrid* g = grid_of(m_nObjectId);
    if (!g)
        RaiseError(vkErrorNoSuchProperty);
    return g->planes;
}

WORD CGridLines::StyleResource()
{
    const AxisGrid* g = grid_of(m_nObjectId);
    if (!g)
        RaiseError(vkErrorNoSuchProperty);
    return g->style;
}

bool CGridLines::ReadStyle(QelStyleRecord* out)
{
    *out = DefaultStyle();
    const auto* line = static_cast<const Qel3dLineStyle*>(GetPointer(StyleResource()));
    if (line)
        out->line = *line;
    return true;   // no record in the engine reads as the default one
}

void CGridLines::WriteStyle(const QelStyleRecord& record) { SetPointer(StyleResource(), &record.line); }

QelStyleRecord CGridLines::DefaultStyle()
{
    QelStyleRecord r;
    r.line = { 2, -1, 1 };   // solid, no colour of its own, one pixel
    return r;
}

void CGridLines::ExchangeStyle(CPropExchange* px)
{
    if (px->IsLoading() && qel_older(LoadedVersion(), kQelVersion5_255_0)) {
        CResetPropExchange reset;   // such a description holds no style: the default, as a reset gives it
        m_style.DoPropExchange(&reset);
        return;
    }
    m_style.DoPropExchange(px);
}

void CGridLines::ExchangePlanes(CPropExchange* px)
{
    WORD r = PlanesResource();
    short mask = px->IsLoading() ? 0 : GetShort(r);
    PX_Short(px, "PlaneMask", mask, 0);
    if (px->IsLoading())
        SetShort(r, mask);
}
