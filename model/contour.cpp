// contour.cpp - CContour: its description and initialisation.
#include "model/contour.h"

namespace {

using M = IContour_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsContoured,
      .res = qel_res(DRAW_CONTOURS),
      .px = { "IsContoured", false },
      .code = { QelWrite::kDifferent } },
    { .member = M::IsZoned, .res = qel_res(DRAW_ZONES), .px = { "IsZoned", false }, .code = { QelWrite::kDifferent } },
    { .member = M::ZoneMethod,
      .res = qel_res(ZONE_METHOD),
      .check = qel_enum_check(QelEnum::ZoneMethodConstants),
      .px = { "ZoneMethod", 0 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::ZoneMethodConstants } },
    { .member = M::Levels, .access = qel_child<&CContour::m_levels>() },
    { .member = M::Styles, .access = qel_child<&CContour::m_styles>() },
};
// Levels and Styles come first here but last in kOwnFirst. An archive holds the values by
// position, without names, so changing this order would make stored data read into the wrong
// members.
constexpr QelStep kExchange[] = { M::Levels, M::Styles, M::IsContoured, M::IsZoned, M::ZoneMethod };
// Used for both the default test and the code, where the contour's own three values precede its
// children.
constexpr QelStep kOwnFirst[] = { M::IsContoured, M::IsZoned, M::ZoneMethod, M::Levels, M::Styles };

}  // namespace

const QelClass CContour::description = {
    .iface = &qel_sig_IContour_Dual,
    .type_name = "Contour",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kOwnFirst,
    .code_order = kOwnFirst,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CContour::CContour()
{
    Embed(m_levels);
    Embed(m_styles);
}

// The contour's own base step comes first, since both children receive it as their parent. Levels
// takes the five-value form with index -1, while Styles has a four-value form of its own.
void CContour::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_levels.Init(control, this, graph, object_id, -1);
    m_styles.Init(control, this, graph, object_id);
}
