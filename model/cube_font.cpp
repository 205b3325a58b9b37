// cube_font.cpp - CCubeFont: its description and the TrueType font.
#include "model/cube_font.h"

#include "model/chart_label.h"
#include "versions.h"

#include "platform/framework/propexchange.h"

namespace {

using M = ICubeFont_Dual_Members;
constexpr QelResMap kStrokeFont = qel_res({ { 9, 11, AXIS_STROKE_FONT },
                                            { 10, 11, AXIS_STROKE_FONT },
                                            { 11, 11, AXIS_STROKE_FONT },
                                            { 9, 12, AXIS_TITLE_STROKE_FONT },
                                            { 10, 12, AXIS_TITLE_STROKE_FONT },
                                            { 11, 12, AXIS_TITLE_STROKE_FONT },
                                            { kQelTextObjectId, kQelAny, TEXT_STROKE_FONT } });

// The get and putref go to whichever font is the TrueType one; the order
// lists step into the embedded font (an axis's only, by qel_when).
constexpr QelAccess true_type_access()
{
    QelAccess a = qel_prop<&CCubeFont::GetTrueType, &CCubeFont::SetTrueType, &CCubeFont::SetTrueType>();
    a.child = qel_font<&CCubeFont::m_font>().child;
    return a;
}

constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Type,
      .res = kStrokeFont,
      .check = qel_enum_check(QelEnum::StrokeFontConstants),
      .px = { "Type", 13 } },
    { .member = M::_Type, .alias = M::Type },
    // 0 to 1000; negative values are refused as the values above are.
    { .member = M::Size,
      .res = qel_res({ { 9, 11, AXIS_STROKE_SIZE },
                       { 10, 11, AXIS_STROKE_SIZE },
                       { 11, 11, AXIS_STROKE_SIZE },
                       { 9, 12, AXIS_TITLE_STROKE_SIZE },
                       { 10, 12, AXIS_TITLE_STROKE_SIZE },
                       { 11, 12, AXIS_TITLE_STROKE_SIZE },
                       { kQelTextObjectId, kQelAny, TEXT_STROKE_SIZE } }),
      .check = qel_range(0, 1000),
      .px = { "Size", 80 },
      .code = { QelWrite::kDifferent } },
    // Type again, under the name code is written with.
    { .member = M::Stroke,
      .res = kStrokeFont,
      .check = qel_enum_check(QelEnum::StrokeFontConstants),
      .code = { QelWrite::kEnum, nullptr, 13, QelEnum::StrokeFontConstants } },
    { .member = M::TrueType, .access = true_type_access() },
};
constexpr QelStep kExchange[] = { qel_step<&CCubeFont::ExchangeTrueType>(), M::Type, M::Size };
constexpr QelStep kDefaults[] = { M::Type, M::Size, qel_when<&CCubeFont::IsAxisFont>(M::TrueType) };
constexpr QelStep kCode[] = { M::Stroke, M::Size, qel_when<&CCubeFont::IsAxisFont>(M::TrueType) };

}  // namespace

const QelClass CCubeFont::description = {
    .iface = &qel_sig_ICubeFont_Dual,
    .type_name = "CubeFont",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefaults,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CCubeFont::CCubeFont() { Embed(m_font); }

void CCubeFont::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, index);
    if (IsAxisFont())
        m_font.Init(control, this, graph, object_id, index);
}

CQelFont& CCubeFont::TrueTypeFont()
{
    if (!IsAxisFont())
        if (auto* label = dynamic_cast<CChartLabel*>(GetParentObject()))
            return label->m_font;
    return m_font;
}

IDispatch* CCubeFont::GetTrueType() { return TrueTypeFont().GetFont(); }

void CCubeFont::SetTrueType(IDispatch* font) { TrueTypeFont().SetFont(font); }

void CCubeFont::ExchangeTrueType(CPropExchange* px)
{
    if (!IsAxisFont())
        return;   // the chart label exchanges its Font itself
    if (px->IsLoading() && qel_older(LoadedVersion(), kQelVersion6_0_1)) {
        CResetPropExchange reset;   // an older description has none: the default, as a reset gives it
        m_font.DoPropExchange(&reset);
        return;
    }
    m_font.DoPropExchange(px);
}
