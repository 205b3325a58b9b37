// coord.cpp - CCoord: its description and what a change tells.
#include "model/coord.h"

#include "model/data_coord.h"

namespace {

using M = ICoord_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::X, .access = qel_prop<&CCoord::GetX, &CCoord::SetX>(), .px = { "X", 0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::Y, .access = qel_prop<&CCoord::GetY, &CCoord::SetY>(), .px = { "Y", 0 },
      .code = { QelWrite::kDifferent } },
};
// X comes before Y in the archive, the default test and code alike.
constexpr QelStep kOrder[] = { M::X, M::Y };

}  // namespace

const QelClass CCoord::description = {
    .iface = &qel_sig_ICoord_Dual,
    .type_name = "Coord",
    .rows = kRows,
    .exchange_order = kOrder,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

void CCoord::Store(LONG& field, LONG v, int member)
{
    // Stored before the owner is told, because the owner reads the new value from here. Putting an
    // unchanged value tells it again. With any other object id, or a parent that is no
    // QelAttachmentOwner, the value is simply kept.
    field = v;
    if (m_nObjectId == kQelTextObjectId)
        if (auto* owner = dynamic_cast<QelAttachmentOwner*>(GetParentObject()))
            owner->OnAttachmentChanged(description, member);
}
