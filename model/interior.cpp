// interior.cpp - CInterior: its description.
#include "model/interior.h"

namespace {

using M = IInterior_Dual_Members;
// Each colour's resource is looked up by object id. ForegroundColor has no entry for id 8, which
// is why the step lists below guard it with HasForeground. The id_default overrides the -1 for id
// 1 only: a header's background is default at -1, the control's at 0xFFFFFF.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::BackgroundColor,
      .res = qel_res({ { 1, kQelAny, BACKGROUND_COLOR },
                       { 5, kQelAny, GRAPH_BACKGROUND_COLOR },
                       { 8, kQelAny, DATA_AREA_BACKGROUND_COLOR },
                       { 2, kQelAny, HEADER_BACKGROUND_COLOR },
                       { 3, kQelAny, FOOTER_BACKGROUND_COLOR },
                       { 4, kQelAny, LEGEND_BACKGROUND_COLOR },
                       { 7, kQelAny, TEXT_BACKGROUND_COLOR } }),
      .px = { "BackgroundColor", -1 },
      .code = { QelWrite::kDifferent },
      .id_default = { 1, 0xFFFFFF } },
    { .member = M::ForegroundColor,
      .res = qel_res({ { 1, kQelAny, FOREGROUND_COLOR },
                       { 5, kQelAny, GRAPH_FOREGROUND_COLOR },
                       { 2, kQelAny, HEADER_FOREGROUND_COLOR },
                       { 3, kQelAny, FOOTER_FOREGROUND_COLOR },
                       { 4, kQelAny, LEGEND_FOREGROUND_COLOR },
                       { 7, kQelAny, TEXT_FOREGROUND_COLOR } }),
      .px = { "ForegroundColor", -1 },
      .code = { QelWrite::kDifferent },
      .id_default = { 1, 0 } },
    { .member = M::Image, .access = qel_child<&CInterior::m_image>() },
};
constexpr QelStep kExchange[] = {
    M::BackgroundColor,
    qel_when<&CInterior::HasForeground>(M::ForegroundColor),
    M::Image,   // exchanges nothing for the data area
};
// The image is asked under AsksImage, a narrower test than the HasForeground that guards the
// colour.
constexpr QelStep kDefaults[] = {
    qel_when<&CInterior::AsksImage>(M::Image),
    qel_when<&CInterior::HasForeground>(M::ForegroundColor),
    M::BackgroundColor,
};
// HasForeground stands in for "has an image" on the last step, as both are missing for id 8 only.
constexpr QelStep kCode[] = {
    qel_when<&CInterior::HasForeground>(M::ForegroundColor),
    M::BackgroundColor,
    qel_when<&CInterior::HasForeground>(M::Image),
};

}  // namespace

const QelClass CInterior::description = {
    .iface = &qel_sig_IInterior_Dual,
    .type_name = "Interior",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefaults,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

void CInterior::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    // The base comes first, then the image with this interior as its parent. The image needs the
    // same object id because it picks its own resources by it.
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_image.Init(control, this, graph, object_id, -1);
}

bool CInterior::AsksImage() const
{
    // The ids are listed one by one, so an id outside the list answers false here even where
    // HasForeground, which excludes only 8, answers true.
    switch (m_nObjectId) {
    case 1: case 2: case 3: case 4: case 5: case kQelTextObjectId: return true;
    default: return false;
    }
}
