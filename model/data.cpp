// data.cpp - CData: its description, its properties, the arrays and their
// resizing, and the rebuild of the engine set (see data.h).
//
// Every change of the arrays ends in Rebuild, which marks the owned set
// stale and, for a connected unbatched object, builds and hands over a new
// one; a connected batched or a free-standing object keeps the stale set
// until something needs it (CurrentSet) or the batch ends.
#include "model/data.h"

#include "automation/safety.h"
#include "ctrl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int    kContourId = 13;   // a chart group's contour data: no point layout
constexpr double kNoValue = 1e308;  // the hole value a reset gives
// The graph resource a set is shown as, by the object id of its slot.
constexpr QelResMap kSetResource = qel_res({ { 12, kQelAny, SURFACE_DATA }, { 13, kQelAny, ZONE_DATA } });

using M = IVirez3UData_Dual_Members;
// A member with a getter and a setter can be read and put; Parent and PointSeries have a getter
// alone. _Value has no functions of its own and shares the row of Value.
constexpr QelRow kRows[] = {
    { .member = M::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
    { .member = M::IsBatched, .access = qel_prop<&CData::GetIsBatched, &CData::SetIsBatched>() },
    { .member = M::IsSaved, .access = qel_prop<&CData::GetIsSaved, &CData::SetIsSaved>() },
    { .member = M::FileName, .access = qel_prop<&CData::GetFileName, &CData::SetFileName>() },
    { .member = M::Layout, .access = qel_prop<&CData::GetLayout, &CData::SetLayout>() },
    { .member = M::HoleValue, .access = qel_prop<&CData::GetHoleValue, &CData::SetHoleValue>() },
    { .member = M::RowCount, .access = qel_prop<&CData::GetRowCount, &CData::SetRowCount>() },
    { .member = M::ColumnCount, .access = qel_prop<&CData::GetColumnCount, &CData::SetColumnCount>() },
    { .member = M::RowOrigin, .access = qel_prop<&CData::GetRowOrigin, &CData::SetRowOrigin>() },
    { .member = M::ColumnOrigin, .access = qel_prop<&CData::GetColumnOrigin, &CData::SetColumnOrigin>() },
    { .member = M::DataPath, .access = qel_prop<&CData::GetDataPath, &CData::SetDataPath>() },
    { .member = M::RowDelta, .access = qel_prop<&CData::GetRowDelta, &CData::SetRowDelta>() },
    { .member = M::ColumnDelta, .access = qel_prop<&CData::GetColumnDelta, &CData::SetColumnDelta>() },
    { .member = M::Value, .access = qel_prop<&CData::GetValue, &CData::SetValue>() },
    { .member = M::_Value, .alias = M::Value },
    { .member = M::Smooth, .access = qel_method<&CData::Smooth>() },
    { .member = M::Copy, .access = qel_method<&CData::Copy>() },
    { .member = M::CreateShaded, .access = qel_method<&CData::CreateShaded>() },
    { .member = M::CreateSubset, .access = qel_method<&CData::CreateSubset>() },
    { .member = M::Load, .access = qel_method<&CData::Load>() },
    { .member = M::Save, .access = qel_method<&CData::Save>() },
    { .member = M::CopyZArrayIn, .access = qel_method<&CData::CopyZArrayIn>() },
    { .member = M::CopyZArrayOut, .access = qel_method<&CData::CopyZArrayOut>() },
    { .member = M::UpdateDataValue, .access = qel_method<&CData::UpdateDataValue>() },
    { .member = M::LoadURL, .access = qel_method<&CData::LoadURL>() },
    { .member = M::CreateContours, .access = qel_method<&CData::CreateContours>() },
    { .member = M::NumSeries, .access = qel_prop<&CData::GetNumSeries, &CData::SetNumSeries>() },
    { .member = M::PointSeries, .access = qel_prop<&CData::GetPointSeries>() },
};

}  // namespace

// The class's own DoPropExchange, IsDefault and WriteCode override the
// loops; the description serves dispatch and the type name.
const QelClass CData::description = {
    .iface = &qel_sig_IVirez3UData_Dual,
    .type_name = "Data",
    .rows = kRows,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== life
CData::CData()
{
    MEMORYSTATUS status = {};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    // The limit is physical memory in bytes, but at least 16,000,000. It is a double so that sizes
    // worked out from caller-given counts can be compared with it before any integer product could
    // overflow.
    m_dMemoryLimit = std::max(16000000.0, (double)status.dwTotalPhys);
}

CData::~CData()
{
    // The series were initialised with this object as their parent, so they go while it is still
    // whole, before its members are destroyed.
    m_series.RemoveAll();
    Qel3dDataFree(m_pData, 1);
}

IUnknown* CData::GetInterface(const IID* iid)
{
    // The safety interface is a nested member object, so it is answered here; every other id goes
    // to the base.
    if (IsEqualIID(*iid, IID_IObjectSafety))
        return &m_xObjectSafety;
    return CQelCmdTarget::GetInterface(iid);
}

void CData::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index)
{
    // The base takes the new control and graph first; then each series already in the list is
    // moved to the same pair. The cast holds because ResizeSeries, which fills the list, appends
    // nothing but CDataCoordCollection objects.
    CQelCmdTarget::Init(control, parent, graph, object_id, index);
    for (size_t i = 0; i < m_series.size(); i++)
        static_cast<CDataCoordCollection*>(m_series.at(i))->Rewire(control, graph);
}

void CData::Detach()
{
    // Arrays and engine set are left alone, so the values stay readable afterwards; the series
    // lose their control and graph along with this object.
    CQelCmdTarget::Detach();
    for (size_t i = 0; i < m_series.size(); i++)
        static_cast<CDataCoordCollection*>(m_series.at(i))->Rewire(nullptr, nullptr);
}

HRESULT CData::XObjectSafety::GetInterfaceSafetyOptions(REFIID, DWORD* supported, DWORD* enabled)
{
    return qel_get_safety(m_pThis->m_bSafeForScripting, m_pThis->m_bSafeForInitializing, supported, enabled);
}

HRESULT CData::XObjectSafety::SetInterfaceSafetyOptions(REFIID, DWORD mask, DWORD enabled)
{
    return qel_set_safety(&m_pThis->m_bSafeForScripting, &m_pThis->m_bSafeForInitializing, mask, enabled);
}

// The rule holds for the object's own options, and for its control's:
// a data object loading as part of its chart loads while the control does.
bool CData::Untrusted() const
{
    // An untrusted control decides the answer by itself; the object's own options count only when
    // the control raises no objection or there is no control.
    if (m_pControl && m_pControl->IsUntrustedCaller())
        return true;
    return qel_untrusted(m_bSafeForScripting, m_bSafeForInitializing, m_bLoadingProperties);
}
// }====

// {==== properties
void CData::SetIsBatched(bool batched)
{
    // The flag is stored before Rebuild reads it. Turning batching off therefore hands the
    // collected changes to the chart at once, while turning it on just marks the owned set stale
    // and returns.
    m_bIsBatched = batched;
    Rebuild(false);
}

void CData::SetLayout(short layout)
{
    // This early return matters for more than speed: ApplyLayout would turn an irregular grid's
    // deltas 1, 2, 3 into 1, 1, 1 even if the layout stayed the same.
    if (layout == m_nLayout)
        return;
    if (layout < QEL3D_DATA_GRID || layout > QEL3D_POINT)
        RaiseError(vkErrorOutOfRange);
    // A contour slot accepts either grid layout but no point data; SetLayoutFromFile keeps the
    // same rule for descriptions.
    if (layout == QEL3D_POINT && m_nObjectId == kContourId)
        RaiseError(vkErrorTypeMismatch);
    ApplyLayout(layout);
}

void CData::SetLayoutFromFile(short layout)
{
    // Bad input here is a fault of the stored description, so it ends the load as an archive error
    // and not as an automation error.
    if (!ValidateEnum(QelEnum::DataLayoutConstants, layout, false) ||
        (layout == QEL3D_POINT && m_nObjectId == kContourId))
        AfxThrowArchiveException(CArchiveException::badFormat);
    // A change of layout frees all arrays and series, so the layout must be read before any values
    // are stored, or they would be lost.
    if (layout != m_nLayout) {
        m_nLayout = layout;
        Rebuild(true);
    }
}

// Grid and irregular grid keep their values across the change: the
// deltas become one (the first) or count - 1 copies of the first. Any
// other change, or one without deltas, clears the data.
void CData::ApplyLayout(short layout)
{
    // The layout is stored before Rebuild because FreeData leaves it as it is and BuildSet then
    // chooses the kind of set by it.
    if (layout == QEL3D_POINT || !m_rowDeltas.present || !m_columnDeltas.present) {
        m_nLayout = layout;
        Rebuild(true);
        return;
    }
    // An irregular grid with one row or none has deltas that are present but empty; they count as
    // 0 here.
    auto first = [](const Array& a) { return a.v.empty() ? 0.0 : a.v[0]; };
    Array rows, columns;
    rows.present = columns.present = true;
    // The new deltas are built in locals, so running out of memory leaves the layout and the old
    // deltas untouched.
    try {
        if (layout == QEL3D_DATA_GRID) {
            rows.v.assign(1, first(m_rowDeltas));
            columns.v.assign(1, first(m_columnDeltas));
        } else {
            // Four rows with a grid delta of 0.5 become 0.5, 0.5, 0.5. The max keeps a count of 0
            // from giving a size of -1, which would turn huge as a size_t.
            rows.v.assign((size_t)std::max<LONG>(m_nRowCount - 1, 0), first(m_rowDeltas));
            columns.v.assign((size_t)std::max<LONG>(m_nColumnCount - 1, 0), first(m_columnDeltas));
        }
    } catch (const std::bad_alloc&) {
        RaiseError(vkErrorCannotCreateObject);
    }
    m_nLayout = layout;
    std::swap(m_rowDeltas, rows);
    std::swap(m_columnDeltas, columns);
    // Forced, so a connected object shows the new layout even while it is batched.
    Rebuild(false, true);
}

void CData::SetHoleValue(double hole)
{
    // The cells are not rewritten: those that hold the previous hole value keep that number. The
    // new one goes into the next set and into cells that a later Resize adds.
    m_dHoleValue = hole;
    Rebuild(false);
}

void CData::SetRowCount(LONG rows)
{
    // A negative count raises in every layout, as this test comes before the one that ignores puts
    // on point data.
    if (rows < 0)
        RaiseError(vkErrorOutOfRange);
    if (rows == m_nRowCount || m_nLayout == QEL3D_POINT)
        return;
    // Resize either stores everything or raises, so Rebuild runs only on arrays that match the new
    // counts.
    Resize(rows, m_nColumnCount);
    Rebuild(false);
}

void CData::SetColumnCount(LONG columns)
{
    if (columns < 0)
        RaiseError(vkErrorOutOfRange);
    if (columns == m_nColumnCount || m_nLayout == QEL3D_POINT)
        return;
    Resize(m_nRowCount, columns);
    Rebuild(false);
}

void CData::SetRowOrigin(double origin)
{
    // Point sets have no origin, so the put is ignored without an error and the owned set does not
    // go stale.
    if (m_nLayout == QEL3D_POINT)
        return;
    m_dRowOrigin = origin;
    Rebuild(false);
}

void CData::SetColumnOrigin(double origin)
{
    if (m_nLayout == QEL3D_POINT)
        return;
    m_dColumnOrigin = origin;
    Rebuild(false);
}

void CData::SetDataPath(LPCTSTR path)
{
    // The path is no part of the engine set, so storing it needs no Rebuild.
    m_strDataPath = path;
    if (m_pControl)
        AfterSet();
}

// A grid has one delta, read whatever the index; an irregular grid one
// per gap between rows (columns); point data has none.
double CData::GetDelta(bool rows, LONG index)
{
    const Array& d = rows ? m_rowDeltas : m_columnDeltas;
    LONG count = rows ? m_nRowCount : m_nColumnCount;
    switch (m_nLayout) {
    case QEL3D_DATA_GRID:
        return d.present && !d.v.empty() ? d.v[0] : 0.0;
    case QEL3D_DATA_IRGRID:
        // An index below 1 and one past the end raise different errors; GetValue and SetValue make
        // the same distinction.
        if (index < 1)
            RaiseError(vkErrorInvalidIndex);
        // With 4 rows there are 3 gaps, so 1 to 3 are valid and 4 raises. The size test also
        // guards the read if the array is shorter than the count says.
        if (!d.present || index > count - 1 || (size_t)index > d.v.size())
            RaiseError(vkErrorNoSuchItem);
        return d.v[(size_t)index - 1];
    default:
        // Reading a delta of point data gives the hole value and does not raise, whatever the
        // index.
        return m_dHoleValue;
    }
}

void CData::SetDelta(bool rows, LONG index, double delta)
{
    Array& d = rows ? m_rowDeltas : m_columnDeltas;
    LONG count = rows ? m_nRowCount : m_nColumnCount;
    switch (m_nLayout) {
    case QEL3D_DATA_GRID:
        // A grid that has no delta yet gets its single element here, so the put works before any
        // size has been set.
        if (!d.present || d.v.empty()) {
            d.v.assign(1, 0.0);
            d.present = true;
        }
        d.v[0] = delta;
        break;
    case QEL3D_DATA_IRGRID:
        if (index < 1)
            RaiseError(vkErrorInvalidIndex);
        if (!d.present || index > count - 1 || (size_t)index > d.v.size())
            RaiseError(vkErrorNoSuchItem);
        d.v[(size_t)index - 1] = delta;
        break;
    default:
        // Point data ignores the put, and returning here skips the Rebuild below.
        return;
    }
    Rebuild(false);
}

double CData::GetValue(LONG row, LONG column)
{
    if (row < 1 || column < 1)
        RaiseError(vkErrorInvalidIndex);
    if (m_nLayout == QEL3D_POINT || row > m_nRowCount || column > m_nColumnCount || !m_values.present)
        RaiseError(vkErrorNoSuchItem);
    // Indices are 1-based and the array row-major: with 5 columns, row 2, column 3 is element 1 *
    // 5 + 2 = 7. The casts come before the product so that it is not computed as a LONG.
    return m_values.v[(size_t)(row - 1) * (size_t)m_nColumnCount + (size_t)(column - 1)];
}

void CData::SetValue(LONG row, LONG column, double value)
{
    if (row < 1 || column < 1)
        RaiseError(vkErrorInvalidIndex);
    if (m_nLayout == QEL3D_POINT || row > m_nRowCount || column > m_nColumnCount || !m_values.present)
        RaiseError(vkErrorNoSuchItem);
    m_values.v[(size_t)(row - 1) * (size_t)m_nColumnCount + (size_t)(column - 1)] = value;
    // On a connected, unbatched object each put builds a whole new set, so filling many cells one
    // by one is far cheaper while batched.
    Rebuild(false);
}

void CData::SetNumSeries(LONG count)
{
    if (m_nLayout != QEL3D_POINT)
        RaiseError(vkErrorTypeMismatch);
    if (count < 0)
        RaiseError(vkErrorOutOfRange);
    // A series costs an object; a count no memory holds is refused before
    // any is made.
    if ((double)count * sizeof(CDataCoordCollection) > m_dMemoryLimit)
        AfxThrowMemoryException();
    // Added series start without points; the Rebuild at the end of ResizeSeries brings the chart
    // in step.
    ResizeSeries(count, false);
}

bool CData::CanHoldPoints(double count) const
{
    // The count is a double so that a caller can pass a product too large for a LONG. The tests
    // run left to right, and a NaN already fails the first one.
    return count >= 0 && count <= (double)std::numeric_limits<LONG>::max() &&
           count * (double)(sizeof(CDataCoord) + sizeof(Qel3dTriple)) <= m_dMemoryLimit;
}

IDispatch* CData::GetPointSeries(LONG series)
{
    if (m_nLayout != QEL3D_POINT)
        RaiseError(vkErrorTypeMismatch);
    // Series are numbered from 1 here, while GetSeriesCollection counts from 0.
    if (series < 1 || (size_t)series > m_series.size())
        RaiseError(vkErrorOutOfRange);
    // TRUE adds a reference, which the caller releases; the list keeps its own.
    return m_series.at((size_t)series - 1)->GetIDispatch(TRUE);
}
// }====

// {==== arrays
// The irregular grid's deltas for a new count: the kept ones, then (when
// growing) copies of the last old one; shrinking gives every remaining
// delta the old last one. max(count - 1, 0) of them.
static void resize_deltas(const std::vector<double>& old, LONG old_count, LONG count, std::vector<double>* out)
{
    // `out` must not be the same vector as `old`, since assign would overwrite the deltas still to
    // be copied; Resize passes a copy.
    size_t n = (size_t)std::max<LONG>(count - 1, 0);
    // Old deltas 1, 2, 3 (4 rows) grown to 6 rows give 1, 2, 3, 3, 3, and shrunk to 3 rows give 3,
    // 3. With fewer than 2 old rows there is no last delta, so 1.0 is used.
    double fill = old_count >= 2 && old.size() >= (size_t)old_count - 1 ? old[(size_t)old_count - 2] : 1.0;
    out->assign(n, fill);
    if (count > old_count)
        std::copy_n(old.begin(), std::min({ old.size(), n, (size_t)std::max<LONG>(old_count - 1, 0) }),
                    out->begin());
}

void CData::Resize(LONG rows, LONG columns)
{
    // The values, and an irregular grid's deltas.
    double items = (double)rows * columns + (m_nLayout == QEL3D_DATA_IRGRID ? (double)rows + columns : 0.0);
    // The size is computed in double, so two large LONG counts cannot overflow before the
    // comparison.
    if (items * sizeof(double) > m_dMemoryLimit)
        AfxThrowMemoryException();
    Array values, row_deltas = m_rowDeltas, column_deltas = m_columnDeltas;
    try {
        // With no rows or no columns the values stay absent, which is how HasArrays tells that a
        // grid has nothing to show.
        if (rows > 0 && columns > 0) {
            values.present = true;
            // Every cell starts as a hole, so the rows and columns that are added read as missing.
            values.v.assign((size_t)rows * (size_t)columns, m_dHoleValue);
            if (m_values.present) {
                // The part common to both sizes is copied row by row because the row length may
                // change: going from 3 to 5 columns moves the second row from element 3 to element
                // 5.
                size_t keep_rows = (size_t)std::min(rows, m_nRowCount);
                size_t keep_columns = (size_t)std::min(columns, m_nColumnCount);
                for (size_t r = 0; r < keep_rows; r++)
                    std::copy_n(m_values.v.begin() + (ptrdiff_t)(r * (size_t)m_nColumnCount), keep_columns,
                                values.v.begin() + (ptrdiff_t)(r * (size_t)columns));
            }
        }
        if (m_nLayout == QEL3D_DATA_GRID) {
            for (Array* d : { &row_deltas, &column_deltas })
                if (!d->present || d->v.empty()) {
                    d->v.assign(1, 0.0);
                    d->present = true;
                }
        } else if (m_nLayout == QEL3D_DATA_IRGRID) {
            // Deltas are recomputed only along the side whose count changes. The members must
            // still hold the old counts here, which is why the new ones are stored last.
            if (rows != m_nRowCount || !row_deltas.present) {
                resize_deltas(m_rowDeltas.v, m_nRowCount, rows, &row_deltas.v);
                row_deltas.present = true;
            }
            if (columns != m_nColumnCount || !column_deltas.present) {
                resize_deltas(m_columnDeltas.v, m_nColumnCount, columns, &column_deltas.v);
                column_deltas.present = true;
            }
        }
    } catch (const std::bad_alloc&) {
        RaiseError(vkErrorCannotCreateObject);
    }
    // All allocation is done by now and swapping cannot fail, so arrays and counts change
    // together.
    std::swap(m_values, values);
    std::swap(m_rowDeltas, row_deltas);
    std::swap(m_columnDeltas, column_deltas);
    m_nRowCount = m_nPrevRowCount = rows;
    m_nColumnCount = m_nPrevColumnCount = columns;
}

bool CData::HasArrays() const
{
    // Point data counts as having arrays once it has a series, even one without points.
    return m_nLayout == QEL3D_POINT ? m_series.size() > 0 : m_values.present;
}

void CData::FreeData()
{
    m_dHoleValue = kNoValue;
    m_dRowOrigin = m_dColumnOrigin = 0;
    m_rowDeltas = Array();
    m_columnDeltas = Array();
    m_values = Array();
    while (m_series.size() > 0)
        m_series.RemoveAt(m_series.size() - 1);
    // The member is cleared before the set is freed, so the object never points at freed memory.
    Qel3dData* old = m_pData;
    m_pData = nullptr;
    m_bDataCurrent = false;
    Qel3dDataFree(old, 1);
    m_nRowCount = m_nColumnCount = m_nPrevRowCount = m_nPrevColumnCount = 0;
}

CDataCoordCollection* CData::GetSeriesCollection(LONG i)
{
    if (i < 0 || (size_t)i >= m_series.size())
        AfxThrowOleException(E_INVALIDARG);
    return static_cast<CDataCoordCollection*>(m_series.at((size_t)i));
}

void CData::ResizeSeries(LONG count, bool with_point, bool rebuild)
{
    // `count` must not be negative: cast to size_t, -1 would make this loop append without end.
    // SetNumSeries checks it beforehand.
    while (m_series.size() < (size_t)count) {
        auto* series = new CDataCoordCollection;
        // The new series gets this object's current control and graph; later changes of them reach
        // it through Init and Detach.
        series->Init(m_pControl, this, m_pGraph, m_nObjectId, -1);
        m_series.Append(series);
        if (with_point)
            series->Append(m_dHoleValue, m_dHoleValue, m_dHoleValue);
    }
    while (m_series.size() > (size_t)count)
        m_series.RemoveAt(m_series.size() - 1);
    // CopyFromEngineData passes false, because it fills the series afterwards from a set that
    // already exists.
    if (rebuild)
        Rebuild(false);
}
// }====

// {==== engine sets
WORD CData::SetResource() const { return kSetResource.find(m_nObjectId, m_nIndex); }

Qel3dData* CData::BuildSet() const
{
    // Stays null if the engine cannot create the set, which callers take as being out of memory.
    Qel3dData* set = nullptr;
    auto first = [](const Array& a) { return a.present && !a.v.empty() ? a.v[0] : 0.0; };
    // A grid without cells is never shown (Shown) nor saved: its set gets
    // no rows, which would cost memory for nothing (rows without columns).
    const LONG rows = m_values.present ? m_nRowCount : 0;
    const LONG columns = m_values.present ? m_nColumnCount : 0;
    auto copy_values = [&](double** out) {
        // The engine set has a pointer for each row, while the array is one block, so each row is
        // copied on its own.
        for (LONG r = 0; r < rows; r++)
            std::memcpy(out[r], m_values.v.data() + (size_t)r * (size_t)columns, (size_t)columns * sizeof(double));
    };
    switch (m_nLayout) {
    case QEL3D_DATA_GRID:
        set = Qel3dDataCreateGrid(rows, columns, m_dHoleValue, first(m_rowDeltas), first(m_columnDeltas),
                                  m_dRowOrigin, m_dColumnOrigin, 1);
        if (set)
            copy_values(set->grid.values);
        break;
    case QEL3D_DATA_IRGRID: {
        set = Qel3dDataCreateIrGrid(rows, columns, m_dHoleValue, 1);
        if (!set)
            break;
        // Positions run from the origin by the deltas (a missing one counts 0).
        auto positions = [](double* out, LONG count, double origin, const Array& deltas) {
            // Origin 10 with deltas 1, 2, 3 gives the positions 10, 11, 13, 16. CopyFromEngineData
            // does the reverse.
            for (LONG i = 0; i < count; i++)
                out[i] = i == 0 ? origin
                                : out[i - 1] + ((size_t)i - 1 < deltas.v.size() ? deltas.v[(size_t)i - 1] : 0.0);
        };
        positions(set->irgrid.x, rows, m_dRowOrigin, m_rowDeltas);
        positions(set->irgrid.y, columns, m_dColumnOrigin, m_columnDeltas);
        copy_values(set->irgrid.values);
        break;
    }
    case QEL3D_POINT:
        // The series may differ in length, so each one is sized in the loop before its points are
        // written.
        set = Qel3dDataCreatePoint((int)m_series.size(), 0, m_dHoleValue, 0);
        for (size_t s = 0; set && s < m_series.size(); s++) {
            auto* series = static_cast<CDataCoordCollection*>(m_series.at(s));
            Qel3dSeries& out = set->point.series[s];
            if (!Qel3dDataSetSeriesSize(&out, (int)series->size())) {
                // The half-filled set is dropped as a whole; the owned set and the graph are not
                // affected.
                Qel3dDataFree(set, 1);
                return nullptr;
            }
            for (size_t p = 0; p < series->size(); p++) {
                CDataCoord* point = series->at(p);
                out.points[p] = { point->GetX(), point->GetY(), point->GetZ() };
            }
        }
        break;
    }
    return set;
}

void CData::Rebuild(bool reset, bool force)
{
    // The reset happens even while batched; batching holds back just the new set.
    if (reset)
        FreeData();
    // Marked stale before any early return, so that CurrentSet knows it must build from the
    // arrays.
    m_bDataCurrent = false;
    // `force` overrides batching but not a missing connection: a free-standing object stays stale.
    if ((m_bIsBatched && !force) || !IsConnected())
        return;
    WORD resource = SetResource();
    if (resource == 0xFFFF)
        return;
    RequireConnected();
    Qel3dData* built = BuildSet();
    if (!built)
        AfxThrowMemoryException();   // the graph keeps the set it shows
    // The graph is given the new set before the old one is freed. Freeing first would take the old
    // set off the graph and leave it without data in between. Shown reads m_pData, so the member
    // has to be changed before SetPointer.
    Qel3dData* old = m_pData;
    m_pData = built;
    m_bDataCurrent = true;
    SetPointer(resource, Shown());
    Qel3dDataFree(old, 1);
    // The owner is told directly and not through NotifyOwner, which would stay silent on a forced
    // rebuild of a batched object.
    if (QelDataOwner* owner = Owner())
        owner->OnDataChanged();
}

// Data without a value (a grid without cells, no series) is shown as no
// data: the graph then keeps what it holds against the data's size (the
// mesh filters) instead of fitting it to none.
Qel3dData* CData::Shown() const { return HasArrays() ? m_pData : nullptr; }

void CData::HandOver()
{
    // The forced Rebuild points the graph at the new set and tells the owner itself, so nothing is
    // left to do after it.
    if (!m_pData || !m_bDataCurrent) {
        Rebuild(false, true);
        return;
    }
    WORD resource = SetResource();
    if (resource == 0xFFFF)
        return;
    // A current set is given to the graph as it is, without building another from the arrays.
    SetPointer(resource, Shown());
    NotifyOwner();
}

// The parent is a CCmdTarget, which is unrelated to QelDataOwner, so a dynamic_cast is needed; it
// gives null for a parent that is no data owner.
QelDataOwner* CData::Owner() const { return m_pParent && m_pGraph ? dynamic_cast<QelDataOwner*>(m_pParent) : nullptr; }

void CData::NotifyOwner()
{
    if (m_bIsBatched)
        return;
    if (QelDataOwner* owner = Owner())
        owner->OnDataChanged();
}

Qel3dData* CData::GetShownData()
{
    // Without a graph slot to ask, the object's own set stands for the shown one.
    if (!IsConnected() || !m_pControl || !m_pGraph || SetResource() == 0xFFFF)
        return m_pData;
    return static_cast<Qel3dData*>(GetPointer(SetResource()));
}

// For data without values Shown is null, so a graph that holds no data counts as a match.
bool CData::EngineShowsOwnData() { return IsConnected() && m_pData && GetShownData() == Shown(); }

bool CData::EngineShowsOwnOrNone()
{
    if (!IsConnected())
        return false;
    Qel3dData* shown = GetShownData();
    // Unlike EngineShowsOwnData, this also accepts an empty graph when the object does have
    // values.
    return !shown || shown == m_pData;
}

Qel3dData* CData::CurrentSet(bool* temporary)
{
    *temporary = false;
    // This comes before the test for arrays, so a current set is returned even if it has no cells.
    if (m_pData && m_bDataCurrent)
        return m_pData;
    if (!HasArrays())
        return nullptr;
    // Here the new set is wanted on the chart anyway, so Rebuild makes it and it stays owned;
    // `*temporary` remains false.
    if (IsConnected() && !m_bIsBatched) {
        Rebuild(false);
        return m_pData;
    }
    Qel3dData* built = BuildSet();
    if (!built)
        AfxThrowMemoryException();
    if (IsConnected()) {
        *temporary = true;   // the graph keeps showing the last set until the batch ends
        return built;
    }
    // A free-standing object keeps what it built, so the next call returns it without building
    // again.
    Qel3dData* old = m_pData;
    m_pData = built;
    m_bDataCurrent = true;
    Qel3dDataFree(old, 1);
    return built;
}

void CData::CopyFromEngineData(Qel3dData* set)
{
    // The object takes charge of `set` from the start: an unknown kind or a failed allocation of
    // the new arrays frees it before raising, so the caller must not free it again.
    short layout = (short)set->kind;
    Array values, row_deltas, column_deltas;
    LONG rows = m_nRowCount, columns = m_nColumnCount;
    double row_origin = m_dRowOrigin, column_origin = m_dColumnOrigin, hole = m_dHoleValue;
    try {
        // The lambda reads `rows` and `columns` by reference, so each case must set them from the
        // engine set before calling it.
        auto take_values = [&](double* const* source) {
            if (rows <= 0 || columns <= 0)
                return;
            values.present = true;
            values.v.resize((size_t)rows * (size_t)columns);
            for (LONG r = 0; r < rows; r++)
                std::memcpy(values.v.data() + (size_t)r * (size_t)columns, source[r],
                            (size_t)columns * sizeof(double));
        };
        // Positions 10, 11, 13, 16 become origin 10 and deltas 1, 2, 3. A single position gives no
        // deltas, and none at all gives origin 0.
        auto take_positions = [](const double* x, int n, Array* deltas, double* origin) {
            deltas->present = true;
            deltas->v.resize((size_t)std::max(n - 1, 0));
            for (int i = 0; i + 1 < n; i++)
                deltas->v[(size_t)i] = x[i + 1] - x[i];
            *origin = n > 0 ? x[0] : 0.0;
        };
        switch (set->kind) {
        case QEL3D_DATA_GRID: {
            const Qel3dGridData& g = set->grid;
            rows = g.nx;
            columns = g.ny;
            hole = g.hole;
            row_deltas.present = column_deltas.present = true;
            row_deltas.v.assign(1, g.xstep);
            column_deltas.v.assign(1, g.ystep);
            row_origin = g.xorigin;
            column_origin = g.yorigin;
            take_values(g.values);
            break;
        }
        case QEL3D_DATA_IRGRID: {
            const Qel3dIrGridData& g = set->irgrid;
            rows = g.nx;
            columns = g.ny;
            hole = g.hole;
            take_positions(g.x, g.nx, &row_deltas, &row_origin);
            take_positions(g.y, g.ny, &column_deltas, &column_origin);
            take_values(g.values);
            break;
        }
        // The points are not read here; they go straight into the series objects below.
        case QEL3D_POINT:
            hole = set->point.hole;
            break;
        default:
            Qel3dDataFree(set, 1);
            RaiseError(vkErrorCannotCreateObject);
        }
    } catch (const std::bad_alloc&) {
        Qel3dDataFree(set, 1);
        RaiseError(vkErrorCannotCreateObject);
    }
    m_nLayout = layout;
    m_dHoleValue = hole;
    if (layout == QEL3D_POINT) {
        // Series in step with the set's, each given its points (no rebuild:
        // the set is what they will show).
        const Qel3dPointData& p = set->point;
        ResizeSeries(p.nseries, false, false);
        for (int s = 0; s < p.nseries; s++) {
            auto* series = static_cast<CDataCoordCollection*>(m_series.at((size_t)s));
            // Series that were already in the list still hold their old points, so they are
            // emptied before the new ones are appended.
            series->RemoveAll();
            for (int i = 0; i < p.series[s].npoints; i++) {
                const Qel3dTriple& t = p.series[s].points[i];
                series->Append(t.x, t.y, t.z);
            }
        }
    } else {
        m_nRowCount = m_nPrevRowCount = rows;
        m_nColumnCount = m_nPrevColumnCount = columns;
        m_dRowOrigin = row_origin;
        m_dColumnOrigin = column_origin;
        std::swap(m_values, values);
        std::swap(m_rowDeltas, row_deltas);
        std::swap(m_columnDeltas, column_deltas);
    }
    // `set` may be the owned set itself; freeing it then would destroy the data just taken over.
    if (m_pData != set)
        Qel3dDataFree(m_pData, 1);
    m_pData = set;
    // The arrays were read from this very set, so it is current. The graph has not been told yet;
    // HandOver can do that without building anything.
    m_bDataCurrent = true;
}
// }====
