// title.cpp - CTitle: its description, initialisation and IsShowing.
#include "model/title.h"

namespace {

using M = ITitle_Dual_Members;
// Adjust picks its resource by object id, the header's for 2 and the footer's for 3. IsShowing has
// no resource and goes through the accessors, and _IsShowing is a second name for the same member.
constexpr QelRow kRows[] = {
    { .member = M::Adjust,
      .res = qel_res({ { 2, kQelAny, HEADER_ADJUST }, { 3, kQelAny, FOOTER_ADJUST } }),
      .check = qel_enum_check(QelEnum::AdjustConstants),
      .px = { "Adjust", 3 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::AdjustConstants } },
    { .member = M::IsShowing,
      .access = qel_prop<&CTitle::GetIsShowing, &CTitle::SetIsShowing>(),
      .px = { "IsShowing", true },
      .code = { QelWrite::kDifferent } },
    qel_parent_row(M::Parent),
    { .member = M::Border, .access = qel_child<&CTitle::m_border>() },
    { .member = M::Interior, .access = qel_child<&CTitle::m_interior>() },
    { .member = M::Location, .access = qel_child<&CTitle::m_location>() },
    { .member = M::Font, .access = qel_font<&CTitle::m_font>() },
    { .member = M::Text, .access = qel_child<&CTitle::m_text>() },
    { .member = M::_IsShowing, .alias = M::IsShowing },
};
// The lines are exchanged before IsShowing, so a hidden title loads them
// into its detached label.
constexpr QelStep kExchange[] = { M::Border, M::Interior, M::Location, M::Text, M::Font, M::IsShowing, M::Adjust };
// The default test, the code and the exchange each have their own order, so a new member needs a
// place in all three lists.
constexpr QelStep kDefaults[] = { M::Adjust, M::IsShowing, M::Text, M::Location, M::Border, M::Interior, M::Font };
constexpr QelStep kCode[] = { M::Adjust, M::IsShowing, M::Border, M::Font, M::Interior, M::Text, M::Location };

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
    // Embedded in the order the members are declared in the header.
    Embed(m_text);
    Embed(m_border);
    Embed(m_interior);
    Embed(m_location);
    Embed(m_font);
}

// The base comes first, then each child gets this title as its parent and the title's object id.
// With id 2 or 3 the location's SizeCounts is false, so its width and height stay out of IsDefault
// and code.
void CTitle::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_text.Init(control, this, graph, object_id, -1);
    m_border.Init(control, this, graph, object_id, -1);
    m_interior.Init(control, this, graph, object_id);
    m_location.Init(control, this, graph, object_id);
    m_font.Init(control, this, graph, object_id, -1);
}

void CTitle::SetIsShowing(BOOL showing)
{
    // GetIsShowing reads this attachment back, so the label is the one place where the title's
    // visibility is kept.
    m_text.SetAttached(showing);
    // The picture has to be told separately, or a hidden title would still be held to its minimum
    // size. A load exchanges Interior before IsShowing, so this call comes after the picture's own
    // exchange.
    m_interior.m_image.SetOwnerShowing(showing);
}
