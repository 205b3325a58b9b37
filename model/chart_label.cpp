// chart_label.cpp - CChartLabel: its description, the pending record and
// the push.
#include "model/chart_label.h"

#include "ctrl.h"
#include "platform/framework/propexchange.h"

#include <cstdint>
#include <optional>

namespace {

using M = IChartLabel_Dual_Members;
using F = QelLabelField;

// StrokeFont and CubeFont lead to the same child, m_cubeFont; only CubeFont stands in the orders
// below, so the font is exchanged, tested and written once. IsBatched is in none of them: it is a
// passing state and is not saved.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    // Only stored: no repaint and no uniqueness test.
    { .member = M::Name,
      .access = qel_prop<&CChartLabel::GetName, &CChartLabel::SetName>(),
      .px = { "Name", "" },
      .code = { QelWrite::kDifferent } },
    { .member = M::IsShowing, .res = qel_res(TEXT_SHOW), .px = { "IsShowing", true }, .code = { QelWrite::kDifferent } },
    { .member = M::_IsShowing, .alias = M::IsShowing },
    { .member = M::IsBatched, .access = qel_prop<&CChartLabel::GetIsBatched, &CChartLabel::SetIsBatched>() },
    // A new label is connected: code writes the value only when it is not.
    { .member = M::IsConnected,
      .res = qel_res(TEXT_LINE_SHOW),
      .px = { "IsConnected", true },
      .code = { QelWrite::kDifferent } },
    { .member = M::AttachMethod,
      .res = qel_res(TEXT_ATTACH_METHOD),
      .check = qel_enum_check(QelEnum::AttachMethodConstants),
      .px = { "AttachMethod", 0 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::AttachMethodConstants } },
    { .member = M::Adjust,
      .res = qel_res(TEXT_ADJUST),
      .check = qel_enum_check(QelEnum::AdjustConstants),
      .px = { "Adjust", 3 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::AdjustConstants } },
    // 1 (the XY plane) is taken and kept as 2, the plane the engine draws.
    { .member = M::Plane,
      .res = qel_res(TEXT_PLANE),
      .check = qel_enum_check(QelEnum::PlaneConstants),
      .px = { "Plane", 2 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::PlaneConstants } },
    { .member = M::HorizontalOffset,
      .res = qel_res(TEXT_OFFSET_X),
      .px = { "HorizontalOffset", 0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::VerticalOffset,
      .res = qel_res(TEXT_OFFSET_Y),
      .px = { "VerticalOffset", 0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::Border, .access = qel_child<&CChartLabel::m_border>() },
    { .member = M::Interior, .access = qel_child<&CChartLabel::m_interior>() },
    { .member = M::StrokeFont, .access = qel_child<&CChartLabel::m_cubeFont>() },
    { .member = M::AttachCoord, .access = qel_child<&CChartLabel::m_attachCoord>() },
    { .member = M::AttachDataCoord, .access = qel_child<&CChartLabel::m_attachDataCoord>() },
    { .member = M::AttachDataIndex, .access = qel_child<&CChartLabel::m_attachDataIndex>() },
    { .member = M::Font, .access = qel_font<&CChartLabel::m_font>() },
    { .member = M::Text, .access = qel_child<&CChartLabel::m_text>() },
    { .member = M::CubeFont, .access = qel_child<&CChartLabel::m_cubeFont>() },
};
constexpr QelStep kExchange[] = {
    M::Border,          M::Interior, M::Text,      M::CubeFont,     M::AttachCoord, M::AttachDataCoord,
    M::AttachDataIndex, M::Font,     M::Name,      M::IsShowing,    M::AttachMethod, M::Plane,
    M::IsConnected,     M::Adjust,   M::HorizontalOffset, M::VerticalOffset,
};
// IsDefault and code alike: against what Add gives.
constexpr QelStep kOrder[] = {
    M::IsShowing,        M::IsConnected,    M::Name,        M::Adjust,          M::Plane,
    M::AttachMethod,     M::HorizontalOffset, M::VerticalOffset, M::Text,       M::AttachCoord,
    M::AttachDataCoord,  M::AttachDataIndex, M::Border,      M::Interior,        M::Font,
    M::CubeFont,
};

// How a field's value is kept and written.
enum class Form : unsigned char {
    kLong,     // a 32-bit value
    kShort,    // a 16-bit value
    kLines,    // the text, written as its lines
    kString,   // a file name
    kFont,     // a font handle (the Font child's), written as a pointer
    // From here on the pending record holds only the fact that something changed; the values stay
    // in the attachment children and are fetched by WriteField.
    kPixel,    // AttachCoord's X or Y
    kPoint,    // AttachDataCoord's X, Y or Z
    kIndex,    // AttachDataIndex's first or second value, to two resources
};
// A row's position in kFields is its QelLabelField value, and the same number indexes
// m_pending.set and m_pending.number. A row that is out of step with the enumeration would send
// values to the wrong resource.
struct FieldRow {
    WORD resource;
    Form form;
    // With no text object and nothing pending, TEXT_ADJUST answers 3, the same value that the
    // Adjust row loads by default.
    LONG no_text = 0;   // a get's answer while there is no text object
    WORD also = 0;      // kIndex: the second resource the value goes to
};
// By QelLabelField, in push order.
constexpr FieldRow kFields[kQelLabelFields] = {
    { TEXT_SHOW, Form::kLong },                                    // kShow
    { TEXT_LINE_SHOW, Form::kLong },                               // kLineShow
    { TEXT_ATTACH_METHOD, Form::kShort },                          // kAttachMethod
    { TEXT_ADJUST, Form::kShort, 3 },                              // kAdjust
    { TEXT_PLANE, Form::kShort, 2 },                               // kPlane
    { TEXT_OFFSET_X, Form::kLong },                                // kOffsetX
    { TEXT_OFFSET_Y, Form::kLong },                                // kOffsetY
    { TEXT_BORDER, Form::kShort },                                 // kBorder
    { TEXT_BORDER_WIDTH, Form::kLong, 2 },                         // kBorderWidth
    { TEXT_BACKGROUND_COLOR, Form::kLong, -1 },                    // kBackground
    { TEXT_FOREGROUND_COLOR, Form::kLong, -1 },                    // kForeground
    { TEXT_STRINGS, Form::kLines },                                // kText
    { TEXT_STROKE_FONT, Form::kShort, 13 },                        // kStrokeFont
    { TEXT_STROKE_SIZE, Form::kLong, 80 },                         // kStrokeSize
    { TEXT_ATTACH_PIXEL_X, Form::kPixel },                         // kPixelX
    { TEXT_ATTACH_PIXEL_Y, Form::kPixel },                         // kPixelY
    { TEXT_ATTACH_POINT_X, Form::kPoint },                         // kPointX
    { TEXT_ATTACH_POINT_Y, Form::kPoint },                         // kPointY
    { TEXT_ATTACH_POINT_Z, Form::kPoint },                         // kPointZ
    { TEXT_ATTACH_INDEX_X, Form::kIndex, 0, TEXT_ATTACH_INDEX_POINT },    // kIndexFirst
    { TEXT_ATTACH_INDEX_Y, Form::kIndex, 0, TEXT_ATTACH_INDEX_SERIES },   // kIndexSecond
    { TEXT_FONT, Form::kFont },                                    // kFont
    { TEXT_IMAGE, Form::kString },                                 // kImage
    { TEXT_IMAGE_LAYOUT, Form::kShort, 1 },                        // kImageLayout
    { TEXT_IMAGE_MINIMUM_SIZE, Form::kLong },                      // kMinimumSize
    { TEXT_IMAGE_TRANSPARENT, Form::kLong },                       // kTransparent
};

// The field a child names by resource; -1 for one the label keeps no value
// of (the attachments keep their own) and for the font (the Font child's
// own service, QelFontOwner).
int field_of(WORD resource)
{
    for (size_t f = 0; f < kQelLabelFields; f++) {
        Form form = kFields[f].form;
        if (kFields[f].resource == resource && form != Form::kPixel && form != Form::kPoint && form != Form::kIndex &&
            form != Form::kFont)
            return (int)f;
    }
    return -1;
}

// Takes just these three types and converts nothing else: a double, for example, raises a type
// mismatch. VARIANT_TRUE, which is -1, becomes 1.
LONG number_in(const VARIANT& v)
{
    switch (v.vt) {
    case VT_BOOL: return v.boolVal ? 1 : 0;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    default: qel_detail::type_mismatch();
    }
}

}  // namespace

const QelClass CChartLabel::description = {
    .iface = &qel_sig_IChartLabel_Dual,
    .type_name = "ChartLabel",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kOrder,
    .code_order = kOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

CChartLabel::CChartLabel()
{
    for (CQelCmdTarget* child : std::initializer_list<CQelCmdTarget*>{
             &m_border, &m_interior, &m_text, &m_cubeFont, &m_attachCoord, &m_attachDataCoord, &m_attachDataIndex,
             static_cast<CQelCmdTarget*>(&m_font) })
        Embed(*child);
    // The engine's indices are 0-based and pass unchanged: a new label
    // stands at (0, 0), as its text object does.
    m_attachDataIndex.SetRow(0);
    m_attachDataIndex.SetColumn(0);
}

void CChartLabel::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // Without a control or graph no text object is made, and a failed creation is not reported
    // here; Push tries again and raises if it still gets none. A repeated Init keeps the text
    // object it has.
    if (!m_pText && control && graph)
        m_pText = Change([](Qel3dGraph* g) { return Qel3dCreateText(g); });
    m_border.Init(control, this, graph, object_id, -1);
    m_interior.Init(control, this, graph, object_id);
    m_text.Init(control, this, graph, object_id, -1);
    m_cubeFont.Init(control, this, graph, object_id, -1);
    m_attachCoord.Init(control, this, graph, object_id, -1);
    m_attachDataCoord.Init(control, this, graph, object_id, -1);
    m_attachDataIndex.Init(control, this, graph, object_id, -1);
    m_font.Init(control, this, graph, object_id, -1);
}

void CChartLabel::SetBatched(BOOL flag)
{
    // Setting the flag makes the Push below return at once, so changes gather from then on.
    // Clearing it writes all that has gathered in one go.
    m_bSuspended = flag != FALSE;
    Push();
}

// {==== the push
void CChartLabel::Push()
{
    // The pending bits stay set, so nothing is lost: the next Push that is not suspended writes
    // them.
    if (m_bSuspended)
        return;
    RequireConnected();
    // A batched control draws nothing meanwhile anyway; else it is held,
    // and letting go repaints it once.
    std::optional<QelHoldGuard> hold;
    // The qualified call asks the base about the control's batching, not about this label's own
    // flag. The guard lets go when Push ends, also when a write raises.
    if (!CQelCmdTarget::IsBatched())
        hold.emplace(*this);
    if (!m_pText) {
        m_pText = Change([](Qel3dGraph* g) { return Qel3dCreateText(g); });
        // Raises before a single bit is cleared, so every change is still pending for a later
        // attempt.
        if (!m_pText)
            RaiseError(vkErrorCannotCreateObject);
    }
    for (size_t f = 0; f < kQelLabelFields; f++) {
        if (!m_pending.set.test(f))
            continue;
        // The bit is cleared only after its write. If a write raises, that field and the ones
        // after it stay pending, while those already written are not sent again.
        WriteField((F)f);
        m_pending.set.reset(f);
    }
    // The strings are dropped here because no bit refers to them any longer. The numbers can stay:
    // they are read only while their bit is set.
    m_pending.text.Empty();
    m_pending.image.Empty();
}

void CChartLabel::WriteField(QelLabelField field)
{
    const size_t f = (size_t)field;
    const FieldRow& r = kFields[f];
    // Has a meaning only for the kLong and kShort forms; the others take their value from a
    // string, the font handle or a child.
    const LONG n = m_pending.number[f];
    switch (r.form) {
    case Form::kLong:
        SetTextLong(m_pText, r.resource, n);
        break;
    case Form::kShort:
        SetTextShort(m_pText, r.resource, (short)n);
        break;
    case Form::kLines: {
        // The text is pending as one string and split only here; ReadTextValue joins the engine's
        // lines again for the reader.
        QelLines lines(m_pending.text);
        SetTextPointer(m_pText, r.resource, lines.list());
        break;
    }
    case Form::kString:
        SetTextPointer(m_pText, r.resource, (LPCTSTR)m_pending.image);
        break;
    case Form::kFont:
        SetTextPointer(m_pText, r.resource, m_pending.font);
        break;
    case Form::kPixel:
        // The child is asked at push time: if X is set to 10 and then to 20 while the label is
        // batched, a single write of 20 follows.
        SetTextLong(m_pText, r.resource, field == F::kPixelX ? m_attachCoord.GetX() : m_attachCoord.GetY());
        break;
    case Form::kPoint:
        SetTextDouble(m_pText, r.resource,
                      field == F::kPointX   ? m_attachDataCoord.GetX()
                      : field == F::kPointY ? m_attachDataCoord.GetY()
                                            : m_attachDataCoord.GetZ());
        break;
    case Form::kIndex: {
        // One value feeds two resources: a first index of 4 is written to TEXT_ATTACH_INDEX_X and
        // to TEXT_ATTACH_INDEX_POINT. Writing one of them alone would leave the pair different.
        LONG v = field == F::kIndexFirst ? m_attachDataIndex.GetRow() : m_attachDataIndex.GetColumn();
        SetTextLong(m_pText, r.resource, v);
        SetTextLong(m_pText, r.also, v);
        break;
    }
    }
}

void CChartLabel::Touch(QelLabelField field)
{
    // The value must be stored before Touch is called, because Push may write it immediately.
    // Fields still pending from earlier go out in the same push.
    m_pending.set.set((size_t)field);
    Push();
}

void CChartLabel::DestroyTextObject()
{
    // The member is cleared before the engine frees the object, so nothing called meanwhile can
    // find the old pointer in the label. Without a control or graph the pointer is only forgotten.
    Qel3dText* text = m_pText;
    m_pText = nullptr;
    if (text && HasControl() && m_pGraph)
        Change([&](Qel3dGraph*) { Qel3dFreeText(text); });
}

void CChartLabel::Detach()
{
    // Forgets the text object without freeing it. DestroyTextObject does nothing after this, so a
    // label whose text should be freed has to call it first.
    m_pText = nullptr;
    CQelCmdTarget::Detach();
}
// }====

// {==== services for the children
void CChartLabel::ReadTextValue(WORD resource, VARTYPE vt, VARIANT* out)
{
    int f = field_of(resource);
    if (f < 0)
        RaiseError(vkErrorNoSuchProperty);
    const FieldRow& r = kFields[f];
    // A pending value wins over the engine's, so a batched label reads back what was just set
    // although the engine does not have it yet.
    const bool pending = m_pending.set.test((size_t)f);
    if (r.form == Form::kLines || r.form == Form::kString) {
        CString text;
        // The pending text is split and joined once more, so it takes the same path as text that
        // comes from the engine's line list.
        if (r.form == Form::kLines)
            text = pending ? qel_join_lines(QelLines(m_pending.text).list())
                   : m_pText ? qel_join_lines(static_cast<char* const*>(GetTextPointer(m_pText, r.resource)))
                             : CString();
        else
            text = pending ? m_pending.image
                   : m_pText ? CString(static_cast<const char*>(GetTextPointer(m_pText, r.resource)))
                             : CString();
        out->vt = VT_BSTR;
        // Allocates a new BSTR, which the receiver of the VARIANT has to free.
        out->bstrVal = text.AllocSysString();
        return;
    }
    // For TEXT_BORDER_WIDTH this gives 2 while there is no text object, 5 if 5 is pending, and
    // otherwise the engine's own value.
    LONG n = r.no_text;
    if (pending)
        n = m_pending.number[f];
    else if (m_pText)
        n = r.form == Form::kShort ? GetTextShort(m_pText, r.resource) : GetTextLong(m_pText, r.resource);
    // The type is set before the switch; for a type not listed it is put back to VT_EMPTY before
    // raising, so the VARIANT never claims a value it was not given.
    out->vt = vt;
    switch (vt) {
    case VT_BOOL: out->boolVal = n ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_I2: out->iVal = (short)n; break;
    case VT_I4: out->lVal = n; break;
    default: out->vt = VT_EMPTY; qel_detail::type_mismatch();
    }
}

void CChartLabel::WriteTextValue(WORD resource, const VARIANT& value)
{
    int f = field_of(resource);
    if (f < 0)
        RaiseError(vkErrorNoSuchProperty);
    // Stands before the value is stored, so a label that is not connected gathers no pending
    // change from a refused call.
    RequireConnected();
    // A value of the wrong type raises before anything is assigned, which leaves an earlier
    // pending value and its bit as they were.
    switch (kFields[f].form) {
    case Form::kLines:
    case Form::kString:
        if (value.vt != VT_BSTR)
            qel_detail::type_mismatch();
        (kFields[f].form == Form::kLines ? m_pending.text : m_pending.image) = AfxStringFromBSTR(value.bstrVal);
        break;
    default: {
        LONG n = number_in(value);
        // The engine has no XY plane of its own: it draws XZ there.
        if ((F)f == F::kPlane && n == vk3dXYPlane)
            n = vk3dXZPlane;
        m_pending.number[f] = n;
        break;
    }
    }
    Touch((F)f);
}

HFONT CChartLabel::GetLabelFont()
{
    // Same order as in ReadTextValue: the pending font first, then the engine's, and null when
    // there is no text object.
    if (m_pending.set.test((size_t)F::kFont))
        return m_pending.font;
    return m_pText ? (HFONT)GetTextPointer(m_pText, TEXT_FONT) : nullptr;
}

void CChartLabel::SetLabelFont(HFONT font)
{
    RequireConnected();
    // Only the handle is kept, so the font must exist at least until Push has written it, which
    // for a batched label may be much later.
    m_pending.font = font;
    Touch(F::kFont);
}

bool CChartLabel::IsPending(WORD resource)
{
    // A resource that field_of does not know answers false and raises nothing. That includes the
    // font and the attachment values, even while their bits are set.
    int f = field_of(resource);
    return f >= 0 && m_pending.set.test((size_t)f);
}

void CChartLabel::OnAttachmentChanged(const QelClass& cls, int member)
{
    F field;
    // The child's class is told by the address of its description, then the member picks the
    // field. In each class the last field takes every member not named, so a new member there
    // needs its own case. Changes from other classes are ignored.
    if (&cls == &CCoord::description)
        field = member == ICoord_Dual_Members::X ? F::kPixelX : F::kPixelY;
    else if (&cls == &CDataCoord::description)
        field = member == IDataCoord_Dual_Members::X   ? F::kPointX
                : member == IDataCoord_Dual_Members::Y ? F::kPointY
                                                       : F::kPointZ;
    else if (&cls == &CDataIndex::description)
        field = member == IDataIndex_Dual_Members::Row || member == IDataIndex_Dual_Members::Point ? F::kIndexFirst
                                                                                                 : F::kIndexSecond;
    else
        return;
    // No value is passed along: WriteField fetches it from the child, which must therefore hold
    // the new value already.
    Touch(field);
}
// }====

// {==== persistence
void CChartLabel::DoPropExchange(CPropExchange* px)
{
    // Saving changes nothing in the label, so it needs neither the suspension nor a push.
    if (!px->IsLoading()) {
        CQelCmdTarget::DoPropExchange(px);
        return;
    }
    // What is read waits for the one push at the end; Suspended is as it
    // was however the load ends.
    QelFlagScope<BOOL> suspended(m_bSuspended, TRUE);
    CQelCmdTarget::DoPropExchange(px);
    // Cleared by hand because Push returns at once while the flag is set. The scope then restores
    // the earlier value, so a label that was batched before loading is pushed once and is batched
    // again afterwards. If the exchange throws, this push does not happen.
    m_bSuspended = FALSE;
    Push();
}
// }====
