// data_persist.cpp - CData in the chart archive, its default test and its
// generated code.
//
// The archive holds the items in a fixed order without names: IsSaved,
// FileName, DataPath (from 5.0.2), Layout; then, for data saved with the
// chart, RowCount, ColumnCount, HoleValue, the layout's own items (a
// grid's first deltas and origins; an irregular grid's origins and every
// delta; point data's series with their points) and every value row by
// row. Data not saved with the chart lives in the file FileName.
//
// A value a setter would refuse (a layout that is no constant, point data
// as contour data, a negative count) makes the description a bad one
// (CArchiveException badFormat), so nothing gets in by a file that a host
// could not put. Counts read from an archive are trusted no further than
// the bytes it still holds: a count whose items cannot all be there fails
// the load (CArchiveException endOfFile) before anything is allocated for
// it, and both grid counts are read before the one resize.
#include "model/data.h"

#include "ctrl.h"
#include "versions.h"
#include "platform/framework/propexchange.h"

namespace {

constexpr double     kNoValue = 1e308;

// What IsDefault compares with, by object id: the elevation data starts
// as the default surface, the contour data empty.
struct DataDefaults {
    int    object_id;
    bool   test_rows;       // RowCount compared (else only ColumnCount)
    LONG   count;           // RowCount and ColumnCount
    double origin;          // RowOrigin and ColumnOrigin
    bool   test_surface;    // the first deltas, DataPath and the values compared too
    double delta;           // RowDelta(1) and ColumnDelta(1)
};
constexpr DataDefaults kDefaults[] = {
    { 12, true, 20, 1.571, true, 0.08268421052631579 },   // elevation data
    { 13, false, 0, 0.0, false, 0.0 },                     // contour data
};

const DataDefaults* defaults_of(int object_id)
{
    for (const DataDefaults& d : kDefaults)
        if (d.object_id == object_id)
            return &d;
    return nullptr;
}

// A value no setter would take: the description is a bad one.
[[noreturn]] void bad_description() { AfxThrowArchiveException(CArchiveException::badFormat); }

double exchanged(CPropExchange* px, LPCTSTR key, double value, double def)
{
    PX_Double(px, key, value, def);
    return value;
}

LONG exchanged(CPropExchange* px, LPCTSTR key, LONG value, LONG def)
{
    PX_Long(px, key, value, def);
    return value;
}

}  // namespace

// {==== the archive
void CData::DoPropExchange(CPropExchange* px)
{
    QelVersion loaded = m_pControl ? m_pControl->GetLoadedVersion() : kQelCurrentVersion;
    if (!px->IsLoading()) {
        BOOL saved = m_bIsSaved;
        PX_Bool(px, "IsSaved", saved, TRUE);
        PX_String(px, "FileName", m_strFileName, CString());
        PX_String(px, "DataPath", m_strDataPath, CString());
        short layout = m_nLayout;
        PX_Short(px, "Layout", layout, (short)QEL3D_DATA_GRID);
        if (m_bIsSaved) {
            exchanged(px, "RowCount", m_nRowCount, 0);
            exchanged(px, "ColumnCount", m_nColumnCount, 0);
            exchanged(px, "HoleValue", m_dHoleValue, kNoValue);
            if (m_nLayout == QEL3D_POINT)
                ExchangeSeries(px);
            else
                ExchangeGrid(px);
        } else if (!m_strFileName.IsEmpty() && !Save(m_strFileName)) {
            // The chart would be saved without its data: the save fails.
            RaiseError(vkErrorCannotCreateObject);
        }
        return;
    }

    // Loading: batched throughout; one rebuild hands the data over at the end.
    bool was_batched = m_bIsBatched;
    m_bIsBatched = true;
    QelFlagScope<bool> loading(m_bLoadingProperties, true);
    BOOL saved = TRUE;
    PX_Bool(px, "IsSaved", saved, TRUE);
    m_bIsSaved = saved != FALSE;
    PX_String(px, "FileName", m_strFileName, CString());
    if (IsOlderThan(loaded, kQelVersion5_0_2))
        m_strDataPath.Empty();
    else
        PX_String(px, "DataPath", m_strDataPath, CString());
    if (m_pControl)
        AfterSet();
    short layout = QEL3D_DATA_GRID;
    PX_Short(px, "Layout", layout, (short)QEL3D_DATA_GRID);
    SetLayoutFromFile(layout);
    if (m_bIsSaved) {
        LONG rows = exchanged(px, "RowCount", LONG(0), 0);
        LONG columns = exchanged(px, "ColumnCount", LONG(0), 0);
        if (rows < 0 || columns < 0)
            bad_description();
        if (m_nLayout != QEL3D_POINT) {
            // The values follow, and an irregular grid's deltas.
            double items = (double)rows * columns + (m_nLayout == QEL3D_DATA_IRGRID ? rows + columns : 0);
            qel_require_bytes(px, items, sizeof(double));
            Resize(rows, columns);
        }
        m_dHoleValue = exchanged(px, "HoleValue", kNoValue, kNoValue);
        if (m_nLayout == QEL3D_POINT)
            ExchangeSeries(px);
        else
            ExchangeGrid(px);
    } else if (!m_strFileName.IsEmpty()) {
        Load(m_strFileName);
        if (!EngineShowsOwnData())
            HandOver();
    } else {
        m_nRowCount = m_nColumnCount = m_nPrevRowCount = m_nPrevColumnCount = 0;
    }
    if (!m_strDataPath.IsEmpty() && m_pControl && m_pControl->AmbientUserMode())
        LoadURL(m_strDataPath);
    QelDataOwner* owner = m_pControl && m_pControl->m_bResetting ? Owner() : nullptr;
    if (owner && owner->IsElevationData(this))
        SetDefaultData();
    SetIsBatched(false);
    m_bIsBatched = was_batched;
}

// Grid and irregular grid: the layout's items, then the values row by row.
void CData::ExchangeGrid(CPropExchange* px)
{
    bool loading = px->IsLoading() != FALSE;
    auto delta = [&](bool rows, LONG i) {
        Array& d = rows ? m_rowDeltas : m_columnDeltas;
        double now = !loading && d.present && (size_t)i <= d.v.size() ? d.v[(size_t)i - 1] : 0.0;
        double v = exchanged(px, rows ? "RowDelta" : "ColumnDelta", now, 0.0);
        if (loading && (size_t)i <= d.v.size())
            d.v[(size_t)i - 1] = v;
    };
    if (m_nLayout == QEL3D_DATA_GRID) {
        // A grid's one delta of each kind is exchanged whatever its counts,
        // and taken only where the counts are above 0.
        double row_delta = m_nRowCount >= 1 ? GetDelta(true, 1) : 0.0;
        double column_delta = m_nColumnCount >= 1 ? GetDelta(false, 1) : 0.0;
        row_delta = exchanged(px, "RowDelta", row_delta, 0.0);
        column_delta = exchanged(px, "ColumnDelta", column_delta, 0.0);
        if (loading && m_nRowCount > 0)
            m_rowDeltas.v.assign(1, row_delta), m_rowDeltas.present = true;
        if (loading && m_nColumnCount > 0)
            m_columnDeltas.v.assign(1, column_delta), m_columnDeltas.present = true;
        m_dRowOrigin = exchanged(px, "RowOrigin", m_dRowOrigin, 0.0);
        m_dColumnOrigin = exchanged(px, "ColumnOrigin", m_dColumnOrigin, 0.0);
    } else {
        m_dRowOrigin = exchanged(px, "RowOrigin", m_dRowOrigin, 0.0);
        m_dColumnOrigin = exchanged(px, "ColumnOrigin", m_dColumnOrigin, 0.0);
        for (LONG i = 1; i < m_nRowCount; i++)
            delta(true, i);
        for (LONG j = 1; j < m_nColumnCount; j++)
            delta(false, j);
    }
    if (!m_values.present)
        return;
    for (double& v : m_values.v)
        v = exchanged(px, "Value", v, kNoValue);
}

// Point data: the series count, then each series' point count and points.
void CData::ExchangeSeries(CPropExchange* px)
{
    if (!px->IsLoading()) {
        exchanged(px, "NumSeries", (LONG)m_series.size(), 0);
        for (size_t s = 0; s < m_series.size(); s++) {
            auto* series = static_cast<CDataCoordCollection*>(m_series.at(s));
            exchanged(px, "NumPoints", (LONG)series->size(), 0);
            for (size_t p = 0; p < series->size(); p++) {
                CDataCoord* point = series->at(p);
                exchanged(px, "Xval", point->GetX(), kNoValue);
                exchanged(px, "Yval", point->GetY(), kNoValue);
                exchanged(px, "Zval", point->GetZ(), kNoValue);
            }
        }
        return;
    }
    LONG count = exchanged(px, "NumSeries", LONG(0), 0);
    qel_require_bytes(px, count, sizeof(LONG));   // each series' point count follows
    ResizeSeries(count, false, false);
    for (LONG s = 0; s < count; s++) {
        CDataCoordCollection* series = GetSeriesCollection(s);
        series->RemoveAll();
        LONG points = exchanged(px, "NumPoints", LONG(0), 0);
        qel_require_bytes(px, points, 3 * sizeof(double));
        for (LONG p = 0; p < points; p++) {
            double x = exchanged(px, "Xval", kNoValue, kNoValue);
            double y = exchanged(px, "Yval", kNoValue, kNoValue);
            double z = exchanged(px, "Zval", kNoValue, kNoValue);
            series->Append(x, y, z);
        }
    }
}
// }====

// {==== defaults and code
BOOL CData::IsDefault()
{
    const DataDefaults* d = defaults_of(m_nObjectId);
    if (!d)
        return TRUE;
    if ((d->test_rows && m_nRowCount != d->count) || m_nColumnCount != d->count || m_nLayout != QEL3D_DATA_GRID ||
        m_dRowOrigin != d->origin || m_dColumnOrigin != d->origin || !m_strFileName.IsEmpty() || !m_bIsSaved ||
        m_series.size() != 0 || m_dHoleValue != kNoValue)
        return FALSE;
    if (!d->test_surface)
        return TRUE;
    return GetDelta(true, 1) == d->delta && GetDelta(false, 1) == d->delta && m_strDataPath.IsEmpty() &&
           HasDefaultValues();
}

namespace {

VARIANT long_value(LONG v)
{
    VARIANT x;
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}

VARIANT double_value(double v)
{
    VARIANT x;
    x.vt = VT_R8;
    x.dblVal = v;
    return x;
}

VARIANT bool_value(bool v)
{
    VARIANT x;
    x.vt = VT_BOOL;
    x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return x;
}

// A text borrowed for one put (the sink copies what it keeps).
struct TextValue {
    VARIANT v;
    explicit TextValue(const CString& s)
    {
        v.vt = VT_BSTR;
        v.bstrVal = s.AllocSysString();
    }
    ~TextValue() { SysFreeString(v.bstrVal); }
};

constexpr QelCode different(QelValue def) { return { QelWrite::kDifferent, nullptr, def }; }

}  // namespace

// Every layout compares its counts and origins with its own object id's
// defaults (the contour data's are 0), so replayed code rebuilds either
// slot; other ids compare with 0. A grid of another id writes nothing.
void CData::WriteCode(QelCodeSink& sink)
{
    const DataDefaults* d = defaults_of(m_nObjectId);
    if (m_nLayout == QEL3D_DATA_GRID && !d)
        return;
    const LONG count = d ? d->count : 0;
    const double origin = d ? d->origin : 0.0;
    sink.Put("Layout", [&] {
        VARIANT v;
        v.vt = VT_I2;
        v.iVal = m_nLayout;
        return v;
    }(), { QelWrite::kEnum, nullptr, (int)QEL3D_DATA_GRID, QelEnum::DataLayoutConstants });
    auto counts = [&] {
        sink.Put("RowCount", long_value(m_nRowCount), different((int)count));
        sink.Put("ColumnCount", long_value(m_nColumnCount), different((int)count));
    };
    auto common = [&] {
        sink.Put("FileName", TextValue(m_strFileName).v, different(""));
        sink.Put("IsSaved", bool_value(m_bIsSaved), different(true));
        sink.Put("NumSeries", long_value((LONG)m_series.size()), different(0));
        sink.Put("HoleValue", double_value(m_dHoleValue), different(kNoValue));
    };
    if (m_nLayout == QEL3D_POINT) {
        common();
        counts();
        for (size_t b = 0; b < m_series.size(); b++) {
            VARIANT index = long_value((LONG)b + 1);
            sink.Item("PointSeries", &index, 1, static_cast<CQelCmdTarget*>(m_series.at(b)));
        }
        return;
    }
    counts();
    sink.Put("RowOrigin", double_value(m_dRowOrigin), different(origin));
    sink.Put("ColumnOrigin", double_value(m_dColumnOrigin), different(origin));
    common();
    if (m_nLayout == QEL3D_DATA_IRGRID) {
        WriteValuesCode(sink);
        return;
    }
    sink.Put("DataPath", TextValue(m_strDataPath).v, different(""));
    // Default values write no values; their deltas are still written
    // when they differ, or a replay would lose them.
    bool values_default = d->test_surface ? HasDefaultValues() : m_nRowCount == 0 && m_nColumnCount == 0;
    WriteValuesCode(sink, !values_default);
}

// The deltas (a grid's first ones where they differ from the object id's
// default, an irregular grid's all) and, with `values`, every value
// (holes included) batched, so that a replay rebuilds the data once.
void CData::WriteValuesCode(QelCodeSink& sink, bool values)
{
    const DataDefaults* d = defaults_of(m_nObjectId);
    auto put_delta = [&](const char* name, LONG i, double v) {
        VARIANT args[2] = { long_value(i), double_value(v) };
        sink.PutIndexed(name, args, 2);
    };
    if (m_nLayout == QEL3D_DATA_GRID) {
        const double def = d ? d->delta : 0.0;
        for (bool rows : { true, false }) {
            double delta = (rows ? m_nRowCount : m_nColumnCount) >= 1 ? GetDelta(rows, 1) : 0.0;
            if (!(delta == def))
                put_delta(rows ? "RowDelta" : "ColumnDelta", 1, delta);
        }
    } else {
        for (bool rows : { true, false })
            for (LONG i = 1; i < (rows ? m_nRowCount : m_nColumnCount); i++)
                put_delta(rows ? "RowDelta" : "ColumnDelta", i, GetDelta(rows, i));
    }
    if (!values)
        return;
    sink.Put("IsBatched", bool_value(true), { QelWrite::kAlways });
    if (m_values.present)
        for (LONG r = 0; r < m_nRowCount; r++)
            for (LONG c = 0; c < m_nColumnCount; c++) {
                VARIANT args[3] = { long_value(r + 1), long_value(c + 1),
                                    double_value(m_values.v[(size_t)r * (size_t)m_nColumnCount + (size_t)c]) };
                sink.PutIndexed("Value", args, 3);
            }
    sink.Put("IsBatched", bool_value(false), { QelWrite::kAlways });
}
// }====
