// axis.cpp - CAxis and CAxisCollection: their descriptions, the origin's
// put, the collection's lookup and its archive slice.
#include "model/axis.h"

#include "versions.h"

#include "platform/com_objects.h"
#include "platform/framework/propexchange.h"

#include <cmath>

namespace {

// {==== Axis
using M = IAxis_Dual_Members;
// The shared fonts: the get answers them, the order lists step into them.
template <CCubeFont CAxisCollection::*Font> CQelCmdTarget* shared_font(CCmdTarget* self)
{
    // Font selects one of the collection's two font members, so this one template serves both
    // rows. It dereferences m_pAxes, which the CAxisCollection constructor sets on each axis; an
    // axis outside a collection has no fonts to answer.
    return &(static_cast<CAxis*>(self)->m_pAxes->*Font);
}
// The other child rows use qel_child with a member of CAxis itself. The fonts belong to the
// collection, so their rows need this access, which reaches the object through shared_font
// instead.
template <CCubeFont CAxisCollection::*Font> constexpr QelAccess shared_font_access()
{
    QelAccess a;
    a.get = &qel_detail::child_get;
    a.child = &shared_font<Font>;
    return a;
}

// A row with .res has no accessor: the axis's object id picks the engine resource. For the Y axis
// (id 10), IsShowing maps to YAXIS_SHOW. A new resource-backed property therefore needs an entry
// for each of the three ids.
constexpr QelRow kAxisRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Name, .access = qel_field<&CAxis::m_strName>(false) },
    { .member = M::IsShowing,
      .res = qel_res({ { kQelXAxisId, kQelAny, XAXIS_SHOW },
                       { kQelYAxisId, kQelAny, YAXIS_SHOW },
                       { kQelZAxisId, kQelAny, ZAXIS_SHOW } }),
      .px = { "IsShowing", true },
      .code = { QelWrite::kDifferent } },
    { .member = M::_IsShowing, .alias = M::IsShowing },
    { .member = M::AnnotationMethod,
      .res = qel_res({ { kQelXAxisId, kQelAny, XANNO_METHOD },
                       { kQelYAxisId, kQelAny, YANNO_METHOD },
                       { kQelZAxisId, kQelAny, ZANNO_METHOD } }),
      .check = qel_enum_check(QelEnum::AnnotationMethodConstants),
      .px = { "AnnotationMethod", 1 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::AnnotationMethodConstants } },
    { .member = M::Origin,
      .access = qel_prop<&CAxis::GetOrigin, &CAxis::SetOrigin>(),
      .px = { "Origin", 0.0 },
      .code = { QelWrite::kDifferent } },
    { .member = M::AnnotationFont, .access = shared_font_access<&CAxisCollection::m_annotationFont>() },
    { .member = M::TitleFont, .access = shared_font_access<&CAxisCollection::m_titleFont>() },
    { .member = M::Title, .access = qel_child<&CAxis::m_title>() },
    { .member = M::ValueLabels, .access = qel_child<&CAxis::m_valueLabels>() },
    { .member = M::Min, .access = qel_child<&CAxis::m_min>() },
    { .member = M::Max, .access = qel_child<&CAxis::m_max>() },
    { .member = M::MajorGrid, .access = qel_child<&CAxis::m_grid>() },
    { .member = M::AnnotationPosition,
      .res = qel_res({ { kQelXAxisId, kQelAny, XANNO_POSITION },
                       { kQelYAxisId, kQelAny, YANNO_POSITION },
                       { kQelZAxisId, kQelAny, ZANNO_POSITION } }),
      .check = qel_enum_check(QelEnum::AnnotationPositionConstants),
      .px = { "AnnotationPosition", 0, kQelVersion8_0_7 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::AnnotationPositionConstants } },
};
// This order is the layout of an axis in a binary archive, where values are read back by position,
// so moving a step would misread saved charts. Origin takes part for Z only; X and Y neither write
// nor expect it.
constexpr QelStep kAxisExchange[] = {
    M::AnnotationFont, M::TitleFont, M::Title, M::Min, M::Max, M::ValueLabels, M::MajorGrid, M::IsShowing,
    M::AnnotationMethod, qel_when<&CAxis::IsZ>(M::Origin), qel_step<&CAxis::ExchangePosition>(),
};
// IsDefault and code alike: the shared fonts once, in X's block.
constexpr QelStep kAxisOrder[] = {
    qel_when<&CAxis::IsZ>(M::Origin),
    M::IsShowing,
    M::AnnotationMethod,
    M::Max,
    M::Min,
    M::Title,
    M::MajorGrid,
    M::ValueLabels,
    qel_when<&CAxis::IsX>(M::TitleFont),
    qel_when<&CAxis::IsX>(M::AnnotationFont),
    M::AnnotationPosition,
};
// }====

// {==== AxisCollection
using CM = IAxisCollection_Dual_Members;
constexpr QelRow kCollectionRows[] = {
    qel_parent_row(CM::Parent),
    { .member = CM::Count, .access = qel_prop<&CAxisCollection::GetCount>() },
    { .member = CM::Item, .access = qel_prop<&CAxisCollection::Item>() },
    { .member = CM::_Item, .alias = CM::Item },
    { .member = CM::_NewEnum, .access = qel_prop<&CAxisCollection::NewEnum>() },
};
constexpr QelStep kCollectionExchange[] = { qel_step<&CAxisCollection::ExchangeAxes>() };
constexpr QelStep kCollectionDefault[] = { qel_step<&CAxisCollection::AxesAreDefault>() };
constexpr QelStep kCollectionCode[] = { qel_step<&CAxisCollection::WriteAxes>() };

// Position ties three things together: the name, the slot in m_axes and the object id (kQelXAxisId
// + i). Item also looks names up in this table, so "Z" at position 2 is item 3.
constexpr const char* kAxisNames[] = { "X", "Y", "Z" };
// }====

}  // namespace

const QelClass CAxis::description = {
    .iface = &qel_sig_IAxis_Dual,
    .type_name = "Axis",
    .rows = kAxisRows,
    .exchange_order = kAxisExchange,
    .default_order = kAxisOrder,
    .code_order = kAxisOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CAxisCollection::description = {
    .iface = &qel_sig_IAxisCollection_Dual,
    .type_name = "AxisCollection",
    .rows = kCollectionRows,
    .exchange_order = kCollectionExchange,
    .default_order = kCollectionDefault,
    .code_order = kCollectionCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== CAxis
CAxis::CAxis()
{
    for (CQelCmdTarget* c : std::initializer_list<CQelCmdTarget*>{ &m_title, &m_min, &m_max, &m_valueLabels, &m_grid })
        Embed(*c);
}

void CAxis::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int axis_id)
{
    // The base comes first, then the children with this axis as their parent. They receive the
    // axis's id, not the collection's, so that their own values resolve to the right axis.
    CQelCmdTarget::Init(control, parent, graph, axis_id, -1);
    m_title.Init(control, this, graph, axis_id, 7);
    m_min.Init(control, this, graph, axis_id, 5);
    m_max.Init(control, this, graph, axis_id, 6);
    m_valueLabels.Init(control, this, graph, axis_id);
    m_grid.Init(control, this, graph, axis_id);
}

double CAxis::GetOrigin()
{
    if (!IsZ())
        RaiseError(vkErrorNoSuchProperty);
    return GetDouble(ZORIGIN);
}

void CAxis::SetOrigin(double origin)
{
    // Refused before the batching, so a refusal leaves the chart as it was.
    if (!IsZ())
        RaiseError(vkErrorNoSuchProperty);
    RequireConnected();
    // Refuses NaN and both infinities. It stands after the Z and connection checks, so an X axis
    // given NaN reports vkErrorNoSuchProperty, not vkErrorInvalidValue.
    if (!std::isfinite(origin))
        RaiseError(vkErrorInvalidValue);
    QelBatchGuard batch(*this);
    SetDouble(ZORIGIN, origin);
}

void CAxis::ExchangePosition(CPropExchange* px)
{
    // Saving takes the ordinary path driven by the row, with its key and version gate. Only
    // loading needs the steps below.
    if (!px->IsLoading()) {
        qel_exchange_member(description, this, px, M::AnnotationPosition, LoadedVersion());
        return;
    }
    short position = 0;   // older descriptions hold none
    if (!qel_older(LoadedVersion(), kQelVersion8_0_7))
        PX_Short(px, "AnnotationPostion", position, 0);
    // The loaded number goes through the member's own write, so the row's enum check applies to it
    // as to a host's put. The write also happens when the description held no position: the 0 then
    // replaces whatever the axis showed before.
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = position;
    try {
        qel_write_member(description, this, M::AnnotationPosition, v);
    } catch (const COleDispatchException&) {
        // A refused value arrives as an automation error, but whoever loads an archive expects an
        // archive error, so it is turned into a bad format.
        AfxThrowArchiveException(CArchiveException::badFormat);
    }
}
// }====

// {==== CAxisCollection
CAxisCollection::CAxisCollection()
{
    Embed(m_annotationFont);
    Embed(m_titleFont);
    // The back pointer is set here and not in Init, so the axes can reach the shared fonts as soon
    // as the collection exists.
    for (CAxis& a : m_axes) {
        Embed(a);
        a.m_pAxes = this;
    }
}

void CAxisCollection::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    for (int i = 0; i < 3; i++) {
        // Relies on the three axis ids being consecutive: i = 2 gives 9 + 2 = 11, the Z axis,
        // named "Z".
        m_axes[i].Init(control, this, graph, kQelXAxisId + i);
        m_axes[i].m_strName = kAxisNames[i];
    }
    m_annotationFont.Init(control, &m_axes[0], graph, kQelXAxisId, 11);
    m_titleFont.Init(control, &m_axes[0], graph, kQelXAxisId, 12);
}

void CAxisCollection::Detach()
{
    for (CAxis& a : m_axes)
        a.Detach();
    CQelCmdTarget::Detach();
}

IDispatch* CAxisCollection::Item(VARIANT index)
{
    LONG n = ReadIndex(index, nullptr, kAxisNames, true);
    // Looks through one level of VARIANT by reference, as script hosts may pass it, to learn
    // whether the index was a string. VT_TYPEMASK drops the by-reference flag, so a BSTR passed by
    // reference counts as a string too.
    const VARIANT* v = index.vt == (VT_BYREF | VT_VARIANT) && index.pvarVal ? index.pvarVal : &index;
    if ((v->vt & VT_TYPEMASK) == VT_BSTR && n < 1)
        return nullptr;   // a name of no axis: Nothing
    // Item(3) answers m_axes[2], while Item(0) and Item(4) raise. A string gets Nothing only when
    // the lookup gave less than 1; with a result above 3 it raises like a number.
    if (n < 1 || n > 3)
        RaiseError(vkErrorNoSuchItem);
    return m_axes[n - 1].GetIDispatch(TRUE);
}

IUnknown* CAxisCollection::NewEnum()
{
    VARIANT axes[3];
    for (int i = 0; i < 3; i++) {
        axes[i].vt = VT_DISPATCH;
        // No reference is added here and the array is never cleared, so the counts balance. Adding
        // one would leak a reference to each axis on every enumeration.
        axes[i].pdispVal = m_axes[i].GetIDispatch(FALSE);   // borrowed: the enumerator copies
    }
    IEnumVARIANT* e = nullptr;
    HRESULT hr = platform_create_enum_variant(axes, 3, &e);
    if (FAILED(hr) || !e)
        AfxThrowOleException(FAILED(hr) ? hr : E_OUTOFMEMORY);
    return e;
}

void CAxisCollection::ExchangeAxes(CPropExchange* px)
{
    LONG count = 3;   // always written as 3
    PX_Long(px, "AxisCount", count, 3);
    // Checked before the loop, because count indexes m_axes: a stored 4 would run past the array.
    // With a count of 2, X and Y are loaded and Z is reset by the second loop. When saving, count
    // stays 3 and that loop does nothing.
    if (px->IsLoading() && (count < 0 || count > 3))
        AfxThrowArchiveException(CArchiveException::badFormat);
    for (LONG i = 0; i < count; i++)
        m_axes[i].DoPropExchange(px);
    // Axes the description leaves out take their defaults, as a reset
    // gives them: a load gives the same chart whatever was shown before.
    for (LONG i = count; i < 3; i++) {
        CResetPropExchange reset;
        m_axes[i].DoPropExchange(&reset);
    }
}

bool CAxisCollection::AxesAreDefault()
{
    // Stops at the first axis that differs. The shared fonts are judged within X's own check, so a
    // changed font makes X, and with it the collection, not default.
    for (CAxis& a : m_axes)
        if (!a.IsDefault())
            return false;
    return true;
}

void CAxisCollection::WriteAxes(QelCodeSink& sink)
{
    for (int i = 0; i < 3; i++) {
        VARIANT n;
        n.vt = VT_I4;
        // Generated code uses the 1-based index that Item takes: m_axes[0] is written as Item(1).
        n.lVal = i + 1;
        sink.Item("Item", &n, 1, &m_axes[i]);
    }
}
// }====
