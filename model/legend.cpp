// legend.cpp - CLegend: its description and initialisation.
#include "model/legend.h"

#include "versions.h"

#include "platform/framework/propexchange.h"

namespace {

using M = ILegend_Dual_Members;
// Rows with .res name an engine resource, while rows with .access go to a child object or an
// accessor pair. LabelFilter is a resource too, but uses accessors so that a put passes the lower
// limit in SetLabelFilter.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Anchor,
      .res = qel_res(LEGEND_ANCHOR),
      .check = qel_enum_check(QelEnum::AnchorConstants),
      .px = { "Anchor", 1 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::AnchorConstants } },
    { .member = M::Orientation,
      .res = qel_res(LEGEND_ORIENTATION),
      .check = qel_enum_check(QelEnum::OrientationConstants),
      .px = { "Orientation", 1 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::OrientationConstants } },
    { .member = M::IsShowing, .res = qel_res(LEGEND_SHOW), .px = { "IsShowing", true }, .code = { QelWrite::kDifferent } },
    { .member = M::Border, .access = qel_child<&CLegend::m_border>() },
    { .member = M::Location, .access = qel_child<&CLegend::m_location>() },
    { .member = M::Interior, .access = qel_child<&CLegend::m_interior>() },
    { .member = M::_IsShowing, .alias = M::IsShowing },
    { .member = M::Type,
      .res = qel_res(LEGEND_STYLE),
      .check = qel_enum_check(QelEnum::LegendTypeConstants),
      .px = { "Type", 2 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::LegendTypeConstants } },
    { .member = M::Font, .access = qel_font<&CLegend::m_font>() },
    { .member = M::Labels, .access = qel_child<&CLegend::m_labels>() },
    // Not written as code and no part of IsDefault.
    { .member = M::LabelFilter,
      .access = qel_prop<&CLegend::GetLabelFilter, &CLegend::SetLabelFilter>(),
      .px = { "LabelFilter", 1, kQelVersion5_255_0 } },
    { .member = M::DistributionRange,
      .res = qel_res(LEGEND_DISTN_RANGE),
      .check = qel_enum_check(QelEnum::DistributionRangeConstants),
      .px = { "DistributionRange", 1, kQelVersion5_255_0 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::DistributionRangeConstants } },
    { .member = M::Text, .access = qel_child<&CLegend::m_text>() },
};
// Saving and loading both follow this list, and an archive holds its values one after another
// without names. Moving a step would make descriptions already saved load one value as another.
// The title appears as ExchangeTitle rather than as M::Text because reading it depends on the
// format version.
constexpr QelStep kExchange[] = {
    M::Border,      M::Interior, M::Location,    M::Labels,      M::Font, qel_step<&CLegend::ExchangeTitle>(),
    M::IsShowing,   M::Anchor,   M::Orientation, M::Type,        M::LabelFilter,
    M::DistributionRange,
};
// IsDefault and code alike; LabelFilter takes no part.
constexpr QelStep kOrder[] = {
    M::Anchor, M::Orientation, M::IsShowing, M::Type,   M::DistributionRange,
    M::Border, M::Font,        M::Interior,  M::Labels, M::Location,   M::Text,
};

}  // namespace

const QelClass CLegend::description = {
    .iface = &qel_sig_ILegend_Dual,
    .type_name = "Legend",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CLegend::CLegend()
{
    // The children are plain members, so they live exactly as long as the legend. They get their
    // control and graph later, from Init.
    Embed(m_border);
    Embed(m_interior);
    Embed(m_location);
    Embed(m_labels);
    Embed(m_font);
    Embed(m_text);
}

void CLegend::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    // The children share the legend's control, graph and object id, with the legend as their
    // parent. The index is what separates the texts: 17 ties the labels of m_labels to the
    // entries, 16 ties m_text to the title. Exchanging the two would send title text to the entry
    // list.
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_border.Init(control, this, graph, object_id, -1);
    m_interior.Init(control, this, graph, object_id);
    m_location.Init(control, this, graph, object_id);
    m_labels.Init(control, this, graph, object_id, 17);
    m_font.Init(control, this, graph, object_id, -1);
    m_text.Init(control, this, graph, object_id, 16);
}

// Puts of 0 and -3 are both stored as 1, and 5 stays 5, so GetLabelFilter can read back another
// value than the one put.
void CLegend::SetLabelFilter(short every) { SetShort(LEGEND_LABEL_FILTER, every < 1 ? 1 : every); }

void CLegend::ExchangeTitle(CPropExchange* px)
{
    // Only loading looks at the version; saving writes the title each time. An older description
    // has IsShowing next at this point, so reading a title from it would consume data that belongs
    // to the following steps.
    if (px->IsLoading() && qel_older(LoadedVersion(), kQelVersion5_255_0)) {
        // Empties the title explicitly, otherwise the one shown before the load would remain
        // beside the newly loaded values.
        m_text.SetText("");
        return;
    }
    m_text.DoPropExchange(px);
}
