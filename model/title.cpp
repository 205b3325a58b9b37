// title.cpp - CTitle: its description and initialisation.
#include "model/title.h"

namespace {

using M = ITitle_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Border, .access = qel_child<&CTitle::m_border>() },
    { .member = M::Interior, .access = qel_child<&CTitle::m_interior>() },
    { .member = M::Location, .access = qel_child<&CTitle::m_location>() },
};
// The archive: Border, Interior, Location, then the text, the font,
// "IsShowing" and "Adjust".
constexpr QelStep kExchange[] = { M::Border, M::Interior, M::Location };
constexpr QelStep kDefaults[] = { M::Location, M::Border, M::Interior };
constexpr QelStep kCode[] = { M::Border, M::Interior, M::Location };

}  // namespace

const QelClass CTitle::description = {
    .iface = &qel_sig_ITitle_Dual,
    .type_name = "Title",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefaults,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CTitle::CTitle()
{
    Embed(m_border);
    Embed(m_interior);
    Embed(m_location);
}

void CTitle::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_border.Init(control, this, graph, object_id, -1);
    m_interior.Init(control, this, graph, object_id);
    m_location.Init(control, this, graph, object_id);
}
