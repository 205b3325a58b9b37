// chart_group.cpp - CChartGroup: its description, its data slots and the
// mapping methods (see chart_group.h).
#include "model/chart_group.h"

#include "ctrl.h"
#include "model/mapping_results.h"
#include "platform/framework/propexchange.h"
#include "versions.h"

#include <climits>

namespace {

// Same number that CChartGroupCollection::Init hands the group. SyncStylesWithEngine does nothing
// for a group under any other id, so the two must change together.
constexpr int kGroupId = 6;   // the control's chart group

using M = IChartGroup_Dual_Members;

// A data slot: read as a child object, set by reference, and stepped into
// by persistence, IsDefault and code generation.
constexpr QelAccess data_slot(CQelCmdTarget* (*child)(CCmdTarget*), AFX_DISPFN putref)
{
    // The child is given as a function and not as a member pointer, since a slot holds a pointer
    // that PutData can replace: each step asks the function and gets the object now in the slot.
    QelAccess a;
    a.get = &qel_detail::child_get;
    a.putref = putref;
    a.child = child;
    return a;
}

constexpr QelRow kRows[] = {
    { .member = M::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
    { .member = M::ChartType,
      .res = qel_res(TYPE),
      .check = qel_enum_check(QelEnum::ChartTypeConstants),
      .px = { "ChartType", 0 },
      .code = { QelWrite::kEnum, nullptr, {}, QelEnum::ChartTypeConstants } },
    { .member = M::_ChartType, .alias = M::ChartType },
    { .member = M::ElevationData,
      .access = data_slot(&CChartGroup::ElevationChild,
                          qel_prop<nullptr, nullptr, &CChartGroup::PutRefElevationData>().putref) },
    { .member = M::ContourData,
      .access = data_slot(&CChartGroup::ContourChild,
                          qel_prop<nullptr, nullptr, &CChartGroup::PutRefContourData>().putref) },
    { .member = M::ColumnLabels, .access = qel_child<&CChartGroup::m_columnLabels>() },
    { .member = M::RowLabels, .access = qel_child<&CChartGroup::m_rowLabels>() },
    { .member = M::CoordToDataCoord, .access = qel_method<&CChartGroup::CoordToDataCoord>() },
    { .member = M::DataCoordToCoord, .access = qel_method<&CChartGroup::DataCoordToCoord>() },
    { .member = M::CoordToDataIndex, .access = qel_method<&CChartGroup::CoordToDataIndex>() },
    { .member = M::DataIndexToCoord, .access = qel_method<&CChartGroup::DataIndexToCoord>() },
    { .member = M::DragZValue, .access = qel_method<&CChartGroup::DragZValue>() },
    { .member = M::SurfaceValue, .access = qel_method<&CChartGroup::SurfaceValue>() },
    { .member = M::CoordToDataCoordObject, .access = qel_method<&CChartGroup::CoordToDataCoordObject>() },
    { .member = M::DataCoordToCoordObject, .access = qel_method<&CChartGroup::DataCoordToCoordObject>() },
    { .member = M::CoordToDataIndexObject, .access = qel_method<&CChartGroup::CoordToDataIndexObject>() },
    { .member = M::DataIndexToCoordObject, .access = qel_method<&CChartGroup::DataIndexToCoordObject>() },
    { .member = M::Elevation, .access = qel_child<&CChartGroup::m_elevation>() },
    { .member = M::Contour, .access = qel_child<&CChartGroup::m_contour>() },
    { .member = M::Styles, .access = qel_child<&CChartGroup::m_styles>() },
};

// The orders the chart's archive, IsDefault and code give the group.
constexpr QelStep kExchange[] = { M::ElevationData, M::ContourData, M::Elevation, M::Contour, M::RowLabels,
                                  M::ColumnLabels, qel_step<&CChartGroup::ExchangeStyles>(), M::ChartType };
// The styles are a plain child step here and in kCode. Only the exchange goes through
// ExchangeStyles, because only loading has older descriptions to deal with.
constexpr QelStep kDefault[] = { M::ChartType, M::Styles, M::ColumnLabels, M::RowLabels, M::Contour,
                                 M::Elevation, M::ContourData, M::ElevationData };
constexpr QelStep kCode[] = { M::ChartType, M::RowLabels, M::ColumnLabels, M::ContourData, M::ElevationData,
                              M::Contour, M::Elevation, M::Styles };

// A 1-based index for the engine: one less, never below the smallest int
// (which names nothing either way).
int zero_based(LONG i) { return i > INT_MIN ? (int)i - 1 : INT_MIN; }
// An engine index for the model: one more; -1 (nothing) answers 0.
LONG one_based(int i) { return i >= 0 && i < INT_MAX ? (LONG)i + 1 : 0; }

}  // namespace

const QelClass CChartGroup::description = {
    .iface = &qel_sig_IChartGroup_Dual,
    .type_name = "ChartGroup",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefault,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== life and data
CChartGroup::CChartGroup()
{
    // The two data objects are not embedded: they are held by reference and stay null until Init
    // creates them, so GetElevationData, GetContourData and PutData need Init to have run.
    Embed(m_contour);
    Embed(m_elevation);
    Embed(m_rowLabels);
    Embed(m_columnLabels);
    Embed(m_styles);
}

CChartGroup::~CChartGroup()
{
    // A client may hold its own reference, so a data object can outlive the group; it is detached
    // before the group gives up its one reference. A slot is null when Init never ran.
    for (CData* d : { m_pElevationData, m_pContourData })
        if (d) {
            d->Detach();
            d->InternalRelease();
        }
}

void CChartGroup::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // A repeated Init keeps the objects already in the slots and only gives them the new control
    // and graph. A new CData starts with its creation's reference, which is the one the destructor
    // releases.
    for (auto [slot, id] : { std::pair{ &m_pElevationData, kElevationId }, std::pair{ &m_pContourData, kContourId } }) {
        if (!*slot)
            *slot = new CData;
        (*slot)->Init(control, this, graph, id, -1);
    }
    m_elevation.Init(control, this, graph, object_id, -1);
    m_contour.Init(control, this, graph, object_id);
    m_rowLabels.Init(control, this, graph, object_id, 9);
    m_columnLabels.Init(control, this, graph, object_id, 10);
    m_styles.Init(control, this, graph, object_id);
    // Comes after m_styles.Init, since the styles need their graph before they can be matched with
    // the engine; false counts one change instead of resetting the counter.
    SyncStylesWithEngine(false);
}

void CChartGroup::Detach()
{
    // The slots keep their pointers and the group's references, so the destructor still finds both
    // objects and releases them.
    for (CData* d : { m_pElevationData, m_pContourData })
        if (d)
            d->Detach();
    CQelCmdTarget::Detach();
}

// The cast is unchecked: self must be a CChartGroup. The answer is the slot's present pointer
// without an added reference, null before Init.
CQelCmdTarget* CChartGroup::ElevationChild(CCmdTarget* self) { return static_cast<CChartGroup*>(self)->m_pElevationData; }
CQelCmdTarget* CChartGroup::ContourChild(CCmdTarget* self) { return static_cast<CChartGroup*>(self)->m_pContourData; }

// Every test that can refuse the object stands before the first change to the slot, so a refused
// assignment leaves the held object in place. Besides objects that have a parent, the contour slot
// refuses data in the QEL3D_POINT layout.
void CChartGroup::PutData(CData** slot, int object_id, IDispatch* disp)
{
    if (!disp) {
        (*slot)->ResetAndRebuild();
        return;
    }
    CData* data = qel_object_of<CData>(disp);
    if (!data)
        RaiseError(vkErrorInvalidValue);
    // Must come before the parent test: the object already in the slot has this group as its
    // parent and would be refused there.
    if (data == *slot) {
        data->HandOver();
        return;
    }
    // One chart, one slot: a data object another slot holds stays there.
    if (data->GetParent() || (object_id == kContourId && data->GetLayout() == QEL3D_POINT))
        RaiseError(vkErrorInvalidValue);
    RequireConnected();
    // This is the slot's own reference to the new object. The old object's reference is released
    // only after its last Init, as that release may destroy it.
    data->InternalAddRef();
    CData* old = *slot;
    *slot = data;
    // Without a parent the replaced object passes the test above again, so a client that still
    // holds it can put it in a slot later.
    old->Init(m_pControl, nullptr, nullptr, -1, -1);
    old->InternalRelease();
    // The object gets its group, graph and slot id before HandOver, which therefore works on the
    // right graph and for the right slot.
    data->Init(m_pControl, this, m_pGraph, object_id, -1);
    data->HandOver();
}

void CChartGroup::SyncStylesWithEngine(bool reset)
{
    if (m_nObjectId != kGroupId)
        return;
    // The styles are matched first and the counter is touched afterwards. GetChangeCount is called
    // for its TRUE argument alone; the count it returns is dropped.
    m_styles.SyncWithEngine();
    if (reset)
        m_styles.GetChangeCount(TRUE);
    else
        m_styles.CountChange();
}

void CChartGroup::ExchangeStyles(CPropExchange* px)
{
    // For an older description px is not read at all: the reset exchange gives the styles their
    // defaults and the next step, ChartType, goes on with px. A 6.0.1 description is already read
    // normally, and saving never takes this branch.
    if (px->IsLoading() && qel_older(LoadedVersion(), kQelVersion6_0_1)) {
        CResetPropExchange defaults;
        m_styles.DoPropExchange(&defaults);
        return;
    }
    m_styles.DoPropExchange(px);
}

void CChartGroup::CountLevelsChange() { m_contour.m_levels.CountChange(); }

void CChartGroup::OnDataChanged()
{
    // Both collections record the change: the styles count one through the false argument, the
    // contour levels through their own counter.
    SyncStylesWithEngine(false);
    CountLevelsChange();
}
// }====

// {==== mapping
short CChartGroup::CoordToDataCoord(LONG x_pixel, LONG y_pixel, double* x, double* y, double* z)
{
    // The three values start at 1e308, so one the engine does not fill in reaches the caller as
    // 1e308. Each out pointer may be null by itself.
    Qel3dCoordResult r = { x_pixel, y_pixel, 1e308, 1e308, 1e308 };
    short region = (short)Qel3dCoordToDataCoord(m_pGraph, x_pixel, y_pixel, &r);
    for (auto [out, v] : { std::pair{ x, r.x }, std::pair{ y, r.y }, std::pair{ z, r.z } })
        if (out)
            *out = v;
    return region;
}

void CChartGroup::DataCoordToCoord(double x, double y, double z, LONG* x_pixel, LONG* y_pixel)
{
    // Starts at pixel (-1, -1), the answer for a point that the engine gives no pixel.
    Qel3dCoordResult r = { -1, -1, x, y, z };
    Qel3dDataCoordToCoord(m_pGraph, x, y, z, &r);
    if (x_pixel)
        *x_pixel = r.pixel_x;
    if (y_pixel)
        *y_pixel = r.pixel_y;
}

short CChartGroup::CoordToDataIndex(LONG x_pixel, LONG y_pixel, LONG* row, LONG* column, LONG* distance)
{
    // Row and column start at -1, which one_based turns into 0. A hit on engine row 0, column 2
    // answers row 1, column 3; the distance passes unchanged.
    Qel3dIndexResult r = { x_pixel, y_pixel, -1, -1, 0 };
    short region = (short)Qel3dCoordToDataIndex(m_pGraph, x_pixel, y_pixel, &r);
    if (row)
        *row = one_based(r.row);
    if (column)
        *column = one_based(r.column);
    if (distance)
        *distance = r.distance;
    return region;
}

void CChartGroup::DataIndexToCoord(LONG row, LONG column, LONG* x_pixel, LONG* y_pixel)
{
    // Row 1, column 3 goes to the engine as 0 and 2. Row 0 becomes -1, which names nothing, and
    // the pixel then stays at (-1, -1) unless the engine sets it.
    Qel3dIndexResult r = { -1, -1, zero_based(row), zero_based(column), 0 };
    Qel3dDataIndexToCoord(m_pGraph, zero_based(row), zero_based(column), &r);
    if (x_pixel)
        *x_pixel = r.pixel_x;
    if (y_pixel)
        *y_pixel = r.pixel_y;
}

double CChartGroup::DragZValue(LONG row, LONG column, LONG x_pixel, LONG y_pixel)
{
    // Only the indices are shifted to 0-based; the pixels pass as they come.
    return Qel3dComputeZValue(m_pGraph, zero_based(row), zero_based(column), x_pixel, y_pixel);
}

double CChartGroup::SurfaceValue(double x, double y) { return Qel3dZInterpolate(m_pGraph, x, y); }

template <class R> R* CChartGroup::NewResult()
{
    // The object is made with one reference, which belongs to the caller of NewResult. The group
    // becomes its parent.
    auto* r = new R;
    r->Init(m_pControl, this, m_pGraph, -1, -1);
    return r;
}

IDispatch* CChartGroup::CoordToDataCoordObject(LONG x_pixel, LONG y_pixel)
{
    auto* r = NewResult<CDataCoordResult>();
    r->m_nRegion = CoordToDataCoord(x_pixel, y_pixel, &r->m_x, &r->m_y, &r->m_z);
    // FALSE adds no reference: the one from NewResult passes to the client. With TRUE each call
    // would leave an object that nobody releases. The other three object methods end the same way.
    return r->GetIDispatch(FALSE);
}

IDispatch* CChartGroup::DataCoordToCoordObject(double x, double y, double z)
{
    auto* r = NewResult<CCoordResult>();
    // The result's own fields serve as the out parameters, so the object and the plain method
    // cannot give different answers.
    DataCoordToCoord(x, y, z, &r->m_x, &r->m_y);
    return r->GetIDispatch(FALSE);
}

IDispatch* CChartGroup::CoordToDataIndexObject(LONG x_pixel, LONG y_pixel)
{
    auto* r = NewResult<CDataIndexResult>();
    r->m_nRegion = CoordToDataIndex(x_pixel, y_pixel, &r->m_nRow, &r->m_nColumn, &r->m_nDistance);
    return r->GetIDispatch(FALSE);
}

IDispatch* CChartGroup::DataIndexToCoordObject(LONG row, LONG column)
{
    auto* r = NewResult<CCoordResult>();
    DataIndexToCoord(row, column, &r->m_x, &r->m_y);
    return r->GetIDispatch(FALSE);
}
// }====
