// ctrl_properties.cpp - the control's own members: their description
// table and the accessors behind it.
//
// The members themselves (names, dispids, types) are IVirez3U_Dual's list;
// each row here says how one is served, checked, exchanged and written
// into generated code. Members without a row are built by the Parts that
// own them (persistence, output, the window).
#include "ctrl.h"

#include "automation/errors.h"

namespace {

using M = IVirez3U_Dual_Members;
constexpr AFX_DISPMAP_ENTRY kStockFont = COleControl::StockFontRow();
constexpr AFX_DISPMAP_ENTRY kStockHwnd = COleControl::StockHwndRow();

constexpr QelRow kRows[] = {
    { .member = M::IsBatched, .access = qel_prop<&CQel3dCtrl::GetIsBatched, &CQel3dCtrl::SetIsBatched>() },
    { .member = M::IsDoubleBuffered,
      .access = qel_prop<&CQel3dCtrl::GetIsDoubleBuffered, &CQel3dCtrl::SetIsDoubleBuffered>(),
      .px = { "IsDoubleBuffered", true },
      .code = { QelWrite::kDifferent } },
    { .member = M::Header, .access = qel_child<&CQel3dCtrl::m_header>() },
    { .member = M::Footer, .access = qel_child<&CQel3dCtrl::m_footer>() },
    { .member = M::Legend, .access = qel_child<&CQel3dCtrl::m_legend>() },
    { .member = M::Border, .access = qel_child<&CQel3dCtrl::m_border>() },
    { .member = M::Interior, .access = qel_child<&CQel3dCtrl::m_interior>() },
    { .member = M::ChartArea, .access = qel_child<&CQel3dCtrl::m_chartArea>() },
    { .member = M::ChartGroups, .access = qel_child<&CQel3dCtrl::m_chartGroups>() },
    { .member = M::ErrorOffset, .access = qel_prop<&CQel3dCtrl::GetErrorOffset, &CQel3dCtrl::SetErrorOffset>() },
    { .member = M::ChartLabels, .access = qel_child<&CQel3dCtrl::m_chartLabels>() },
    { .member = M::ActionMaps, .access = qel_child<&CQel3dCtrl::m_actionMaps>() },
    { .member = M::PreviewMethod,
      .access = qel_prop<&CQel3dCtrl::GetPreviewMethod, &CQel3dCtrl::SetPreviewMethod>(),
      .check = qel_enum_check(QelEnum::PreviewMethodConstants),
      .px = { "PreviewMethod", 0, kQelVersion1_1_1 } },
    { .member = M::hWnd, .access = { kStockHwnd.get } },
    { .member = M::AllowUserChanges,
      .access = qel_field<&CQel3dCtrl::m_bAllowUserChanges>(),
      .px = { "AllowUserChanges", true, kQelVersion1_1_3 } },
    { .member = M::ChartDispatch, .access = qel_prop<&CQel3dCtrl::GetChartDispatch>() },
    { .member = M::PropertyPageHelpfile,
      .access = qel_field<&CQel3dCtrl::m_strPropertyPageHelpfile>(),
      .px = { "PropertyPageHelpfile", "", kQelVersion8_0_6 } },
    { .member = M::CBorder, .access = qel_child<&CQel3dCtrl::m_border>() },
    { .member = M::ShowChartEditorElement, .access = qel_method<&CQel3dCtrl::ShowChartEditorElement>() },
    { .member = M::IsChartEditorElementVisible, .access = qel_method<&CQel3dCtrl::IsChartEditorElementVisible>() },
    { .member = M::ValidateInstance, .access = qel_method<&CQel3dCtrl::ValidateInstance>() },
    { .member = M::UseTrueType,
      .access = qel_prop<&CQel3dCtrl::GetUseTrueType, &CQel3dCtrl::SetUseTrueType>(),
      .px = { "UseTrueType", false, kQelVersion6_0_1 },
      .code = { QelWrite::kDifferent } },
    { .member = M::FontRotation,
      .access = qel_prop<&CQel3dCtrl::GetFontRotation, &CQel3dCtrl::SetFontRotation>(),
      .check = qel_enum_check(QelEnum::FontRotationConstants),
      .px = { "FontRotation", 2, kQelVersion7_0_2 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::FontRotationConstants } },
    { .member = M::Refresh, .access = qel_method<&CQel3dCtrl::Refresh>() },
    { .member = M::CallAction, .access = qel_method<&CQel3dCtrl::CallAction>() },
    { .member = M::DrawToDC, .access = qel_method<&CQel3dCtrl::DrawToDC>() },
    { .member = M::PrintChart, .access = qel_method<&CQel3dCtrl::PrintChart>() },
    { .member = M::CopyToClipboard, .access = qel_method<&CQel3dCtrl::CopyToClipboard>() },
    { .member = M::DrawToFile, .access = qel_method<&CQel3dCtrl::DrawToFile>() },
    { .member = M::SaveImageAsJpeg, .access = qel_method<&CQel3dCtrl::SaveImageAsJpeg>() },
    { .member = M::SaveImageAsPng, .access = qel_method<&CQel3dCtrl::SaveImageAsPng>() },
    { .member = M::SaveImageAsJpegBytes, .access = qel_method<&CQel3dCtrl::SaveImageAsJpegBytes>() },
    { .member = M::SaveImageAsPngBytes, .access = qel_method<&CQel3dCtrl::SaveImageAsPngBytes>() },
    { .member = M::SaveImageAsDibBytes, .access = qel_method<&CQel3dCtrl::SaveImageAsDibBytes>() },
    { .member = M::Font, .access = { kStockFont.get, kStockFont.put, kStockFont.putref } },
    // persistence (persist.cpp, chart_files.cpp)
    { .member = M::DataPath, .access = qel_prop<&CQel3dCtrl::GetDataPath, &CQel3dCtrl::SetDataPath>() },
    { .member = M::Load, .access = qel_method<&CQel3dCtrl::Load>() },
    { .member = M::Save, .access = qel_method<&CQel3dCtrl::Save>() },
    { .member = M::LoadURL, .access = qel_method<&CQel3dCtrl::LoadURL>() },
    { .member = M::Reset, .access = qel_method<&CQel3dCtrl::Reset>() },
};

// The chart's slice of the archive after the control's header; the
// members' own slices come first, in the archive's order.
constexpr QelStep kExchange[] = {
    M::ChartArea, M::Border,           M::Interior,    M::ChartGroups,  M::Header,       M::Footer,
    M::Legend,    M::ChartLabels,      M::IsDoubleBuffered, M::PreviewMethod, M::AllowUserChanges,
    M::UseTrueType, M::FontRotation,   M::PropertyPageHelpfile,
};

// Generated code draws nothing until the end: everything stands between
// IsBatched true and IsBatched false.
void write_batched(QelCodeSink& sink, bool batched)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = batched ? VARIANT_TRUE : VARIANT_FALSE;
    sink.Put("IsBatched", v, QelCode{ QelWrite::kAlways });
}
void batch_on(CCmdTarget*, QelCodeSink& sink) { write_batched(sink, true); }
void batch_off(CCmdTarget*, QelCodeSink& sink) { write_batched(sink, false); }

constexpr QelStep kCode[] = {
    QelStep(&batch_on), M::IsDoubleBuffered, M::UseTrueType, M::ChartGroups, M::ChartArea, M::Header, M::Footer,
    M::Legend, M::Interior, M::Border, M::ChartLabels, M::ActionMaps, QelStep(&batch_off), M::FontRotation,
};

}  // namespace

const QelClass CQel3dCtrl::description = {
    .iface = &qel_sig_IVirez3U_Dual,
    .type_name = "Virez3U",
    .rows = kRows,
    .exchange_order = kExchange,
    .code_order = kCode,
    .base_map = &COleControl::dispatchMap,
};

// {==== accessors
bool CQel3dCtrl::GetIsBatched() { return GetRepaint() == 0; }

void CQel3dCtrl::SetIsBatched(bool batched)
{
    SetRepaint(batched ? 0 : 1);
    if (!batched) {
        RedrawNow();
        RepaintDirty();
    }
}

bool CQel3dCtrl::GetIsDoubleBuffered() { return EngineInt(DOUBLE_BUFFER) != 0; }

void CQel3dCtrl::SetIsDoubleBuffered(bool on)
{
    SetEngineInt(DOUBLE_BUFFER, on ? 1 : 0);
    SetModifiedFlag(TRUE);
}

void CQel3dCtrl::SetErrorOffset(LONG offset)
{
    m_nErrorOffset = offset;
    qel_set_error_base(offset);
    SetModifiedFlag(TRUE);
}

short CQel3dCtrl::GetPreviewMethod() { return (short)EngineInt(PREVIEW_METHOD); }

// Checked by the row; drawing is not touched.
void CQel3dCtrl::SetPreviewMethod(short method) { SetEngineInt(PREVIEW_METHOD, method); }

bool CQel3dCtrl::GetUseTrueType() { return EngineInt(USE_TRUETYPE) != 0; }

void CQel3dCtrl::SetUseTrueType(bool on)
{
    SetEngineInt(USE_TRUETYPE, on ? 1 : 0);
    SetModifiedFlag(TRUE);
}

short CQel3dCtrl::GetFontRotation() { return (short)EngineInt(FONT_ROTATION); }

void CQel3dCtrl::SetFontRotation(short rotation)
{
    SetEngineInt(FONT_ROTATION, rotation);
    SetModifiedFlag(TRUE);
}

// Elements 0 to 447 are the 448 bits; any other element (a negative one
// included) changes nothing and answers false.
bool CQel3dCtrl::ShowChartEditorElement(short element, bool show)
{
    if (element < 0 || element >= 16 * (int)std::size(m_editorElements))
        return false;
    WORD& word = m_editorElements[element / 16];
    WORD bit = (WORD)(1u << (element % 16));
    bool was = (word & bit) != 0;
    word = show ? (WORD)(word | bit) : (WORD)(word & ~bit);
    return was;
}

bool CQel3dCtrl::IsChartEditorElementVisible(short element)
{
    if (element < 0 || element >= 16 * (int)std::size(m_editorElements))
        return false;
    return (m_editorElements[element / 16] & (1u << (element % 16))) != 0;
}
// }====
