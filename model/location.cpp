// location.cpp - CLocation: its description.
#include "model/location.h"

namespace {

using M = ILocation_Dual_Members;
// Each side is reached as a child object, so these rows name no engine resource, saved key or
// default value.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Left, .access = qel_child<&CLocation::m_left>() },
    { .member = M::Top, .access = qel_child<&CLocation::m_top>() },
    { .member = M::Width, .access = qel_child<&CLocation::m_width>() },
    { .member = M::Height, .access = qel_child<&CLocation::m_height>() },
};
// Width and Height are exchanged for titles and the legend too, although kOrder skips them there.
// Saving and loading both follow this one sequence, so a changed order would misread charts saved
// before.
constexpr QelStep kExchange[] = { M::Left, M::Top, M::Width, M::Height };
// IsDefault and code alike.
constexpr QelStep kOrder[] = {
    qel_when<&CLocation::SizeCounts>(M::Height),
    qel_when<&CLocation::SizeCounts>(M::Width),
    M::Top,
    M::Left,
};

}  // namespace

const QelClass CLocation::description = {
    .iface = &qel_sig_ILocation_Dual,
    .type_name = "Location",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CLocation::CLocation()
{
    for (CDerivedLong* side : { &m_left, &m_top, &m_width, &m_height })
        Embed(*side);
}

void CLocation::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    int index = 1;
    // The list order fixes the indices: Left 1, Top 2, Width 3, Height 4. The object id goes along
    // unchanged, as it does to the base, where SizeCounts reads it.
    for (CDerivedLong* side : { &m_left, &m_top, &m_width, &m_height })
        side->Init(control, this, graph, object_id, index++);
}
