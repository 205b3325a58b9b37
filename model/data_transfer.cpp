// data_transfer.cpp - CData's whole-set methods: arrays in and out, data
// files and URLs, value replacement, the engine's operations that make new
// data objects, and the default data.
//
// Arrays from a caller are not trusted: the element type and size come
// from the array itself and must agree with the VARIANT's type, the
// dimensions and their counts must fit the grid, and only then is memory
// read or written. An array copied in is converted into a buffer first, so
// a value that does not convert leaves the data (and IsBatched) as it was.
#include "model/data.h"
#include "model/url_load.h"

#include "automation/safety.h"
#include "ctrl.h"
#include "engine/qel3d_contour.h"
#include "platform/framework/app.h"
#include "platform/kernel.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int    kContourId = 13;
constexpr size_t kMessageSize = 304;   // the engine's message buffer [characters]

// The default surface: Value(r, c) is row r, column c.
constexpr double kDefaultTable[20][20] = {
    { 1.32608, 1.4186, 1.49956, 1.56597, 1.61531, 1.64596, 1.65744, 1.65057, 1.62746, 1.59126,
      1.54589, 1.49566, 1.44485, 1.39748, 1.35701, 1.32623, 1.3072, 1.30125, 1.30898, 1.33029 },   // row 1
    { 1.34446, 1.43709, 1.5124, 1.56768, 1.60132, 1.61315, 1.6046, 1.57857, 1.53918, 1.49126,
      1.43992, 1.39009, 1.34614, 1.31168, 1.28944, 1.28122, 1.28796, 1.30968, 1.34556, 1.39387 },   // row 2
    { 1.35423, 1.44188, 1.50643, 1.54619, 1.56122, 1.5535, 1.52676, 1.48608, 1.43726, 1.38625,
      1.33859, 1.29905, 1.27134, 1.25811, 1.26089, 1.28013, 1.3152, 1.36441, 1.42497, 1.49303 },   // row 3
    { 1.35162, 1.42936, 1.47896, 1.50055, 1.49657, 1.47151, 1.43144, 1.38317, 1.33357, 1.28885,
      1.25418, 1.23346, 1.22923, 1.24272, 1.27386, 1.32129, 1.38232, 1.45297, 1.52807, 1.60155 },   // row 4
    { 1.33353, 1.39722, 1.42926, 1.43233, 1.41162, 1.37414, 1.3278, 1.28044, 1.23907, 1.20938,
      1.19548, 1.19987, 1.22348, 1.26571, 1.32438, 1.39571, 1.47446, 1.55409, 1.62737, 1.68717 },   // row 5
    { 1.29791, 1.34476, 1.35869, 1.34535, 1.31265, 1.26962, 1.22523, 1.18742, 1.16253, 1.155,
      1.16738, 1.20036, 1.25277, 1.32159, 1.40193, 1.4872, 1.56954, 1.64069, 1.69309, 1.72112 },   // row 6
    { 1.24401, 1.27303, 1.27052, 1.24511, 1.20695, 1.16626, 1.1321, 1.11164, 1.10985, 1.12943,
      1.1709, 1.23261, 1.31068, 1.39908, 1.48986, 1.5739, 1.64204, 1.68658, 1.70265, 1.68927 },   // row 7
    { 1.1725, 1.18468, 1.16946, 1.13801, 1.10187, 1.07145, 1.05498, 1.05816, 1.08403, 1.13308,
      1.20324, 1.28987, 1.38578, 1.48171, 1.56728, 1.63256, 1.66982, 1.6752, 1.64955, 1.59828 },   // row 8
    { 1.0854, 1.08365, 1.06109, 1.03059, 1.00406, 0.9911, 0.998374, 1.02951, 1.08516, 1.163,
      1.25768, 1.36097, 1.46229, 1.55003, 1.61345, 1.64489, 1.64152, 1.60605, 1.54613, 1.47267 },   // row 9
    { 0.985876, 0.974708, 0.951192, 0.928851, 0.918902, 0.929318, 0.964588, 1.02576, 1.11047, 1.21285,
      1.32371, 1.4312, 1.5224, 1.58572, 1.61343, 1.60365, 1.56088, 1.49486, 1.4184, 1.34472 },   // row 10
    { 0.877923, 0.862945, 0.84522, 0.8378, 0.850292, 0.888385, 0.953837, 1.0445, 1.15423, 1.27303,
      1.38783, 1.48434, 1.54989, 1.57647, 1.56291, 1.51527, 1.44528, 1.3675, 1.29632, 1.24367 },   // row 11
    { 0.765941, 0.753317, 0.747894, 0.761231, 0.800587, 0.868783, 0.964217, 1.08077, 1.20788, 1.33134,
      1.43538, 1.50598, 1.53444, 1.51991, 1.46975, 1.3975, 1.31946, 1.2512, 1.2051, 1.18926 },   // row 12
    { 0.654379, 0.650275, 0.662961, 0.701651, 0.770625, 0.869209, 0.991672, 1.12719, 1.2606, 1.37458,
      1.45338, 1.48709, 1.47463, 1.42428, 1.35123, 1.27349, 1.20796, 1.16766, 1.16062, 1.18981 },   // row 13
    { 0.547401, 0.557537, 0.593107, 0.660282, 0.759736, 0.886539, 1.03002, 1.17432, 1.30056, 1.39091,
      1.43356, 1.42653, 1.37844, 1.30588, 1.2287, 1.16531, 1.12962, 1.12987, 1.16851, 1.24226 },   // row 14
    { 0.448651, 0.477959, 0.539942, 0.637087, 0.765728, 0.915823, 1.07123, 1.21165, 1.31686, 1.37243,
      1.37453, 1.33143, 1.26078, 1.18427, 1.12214, 1.08957, 1.09532, 1.1416, 1.22414, 1.33213 },   // row 15
    { 0.361109, 0.413506, 0.504021, 0.630761, 0.784859, 0.95044, 1.10612, 1.22914, 1.30172, 1.31711,
      1.28219, 1.21514, 1.13948, 1.07762, 1.04646, 1.05572, 1.10771, 1.19746, 1.31262, 1.43408 },   // row 16
    { 0.287021, 0.365255, 0.484847, 0.638705, 0.8119, 0.98255, 1.1255, 1.21901, 1.25221, 1.2293,
      1.16811, 1.09379, 1.03124, 0.999653, 1.01022, 1.06585, 1.16125, 1.28283, 1.40952, 1.5161 },   // row 17
    { 0.227894, 0.333408, 0.480853, 0.657027, 0.840394, 1.00391, 1.12164, 1.17737, 1.171, 1.1187,
      1.04676, 0.982802, 0.948919, 0.958443, 1.01544, 1.1148, 1.24216, 1.37469, 1.48502, 1.54862 },   // row 18
    { 0.184493, 0.317285, 0.489383, 0.680664, 0.863184, 1.00702, 1.08972, 1.10504, 1.06568, 0.998017,
      0.932421, 0.894477, 0.900455, 0.956295, 1.0577, 1.19005, 1.32917, 1.44546, 1.51226, 1.51576 },   // row 19
    { 0.156859, 0.315308, 0.506721, 0.703674, 0.873222, 0.986306, 1.02877, 1.00745, 0.947134, 0.88044,
      0.836975, 0.836831, 0.888683, 0.989819, 1.12605, 1.27234, 1.39692, 1.47044, 1.47725, 1.42227 },   // row 20
};
constexpr LONG   kDefaultCount = 20;
constexpr double kDefaultOrigin = 1.571;
constexpr double kDefaultDelta = 0.08268421052631579;   // 1.571 / 19: the grid spans 1.571 to 3.142

size_t element_size(VARTYPE vt)
{
    switch (vt) {
    case VT_I2: return sizeof(SHORT);
    case VT_I4: return sizeof(LONG);
    case VT_R4: return sizeof(float);
    case VT_R8: return sizeof(double);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

// A double truncated toward zero and held to 32 bits; NaN gives 0.
LONG saturated_long(double d)
{
    if (std::isnan(d))
        return 0;
    d = std::trunc(d);
    if (d >= (double)INT32_MAX)
        return INT32_MAX;
    if (d <= (double)INT32_MIN)
        return INT32_MIN;
    return (LONG)d;
}

float single_of(double d)
{
    constexpr double kMax = 3.4028234663852886e38;   // FLT_MAX
    if (d > kMax)
        return INFINITY;
    if (d < -kMax)
        return -INFINITY;
    return (float)d;
}

// The array's data locked for the scope.
class ArrayAccess {
public:
    explicit ArrayAccess(SAFEARRAY* a) : m_a(a)
    {
        HRESULT hr = SafeArrayAccessData(a, &m_data);
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
    ~ArrayAccess() { SafeArrayUnaccessData(m_a); }
    ArrayAccess(const ArrayAccess&) = delete;
    ArrayAccess& operator=(const ArrayAccess&) = delete;
    BYTE* data() const { return static_cast<BYTE*>(m_data); }

private:
    SAFEARRAY* m_a;
    void*      m_data = nullptr;
};

}  // namespace

// {==== arrays in and out
bool CData::CopyZArray(VARIANT array, bool in)
{
    if (m_nLayout == QEL3D_POINT)
        RaiseError(vkErrorTypeMismatch);
    const VARIANT* v = &array;
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        v = v->pvarVal;
        if (!v)
            RaiseError(vkErrorTypeMismatch);
    }
    VARTYPE element = v->vt & VT_TYPEMASK;
    if ((v->vt & ~(VT_TYPEMASK | VT_BYREF)) != VT_ARRAY || element_size(element) == 0)
        RaiseError(vkErrorTypeMismatch);
    SAFEARRAY* a = v->vt & VT_BYREF ? (v->pparray ? *v->pparray : nullptr) : v->parray;
    // The array says what it holds; it must be what the VARIANT says.
    VARTYPE held = VT_EMPTY;
    if (!a || SafeArrayGetDim(a) != 2 || FAILED(SafeArrayGetVartype(a, &held)) || held != element ||
        a->cbElements != element_size(element))
        RaiseError(vkErrorTypeMismatch);
    LONG lower[2], upper[2];
    for (UINT d = 0; d < 2; d++)
        if (FAILED(SafeArrayGetLBound(a, d + 1, &lower[d])) || FAILED(SafeArrayGetUBound(a, d + 1, &upper[d])))
            RaiseError(vkErrorInvalidIndex);
    // Dimension 1 runs over rows, dimension 2 over columns.
    ULONG rows = a->rgsabound[1].cElements, columns = a->rgsabound[0].cElements;
    if (rows > (ULONG)INT_MAX || columns > (ULONG)INT_MAX || (LONG)rows != m_nRowCount ||
        (LONG)columns != m_nColumnCount)
        RaiseError(vkErrorBadArrayDimensions);
    size_t count = (size_t)rows * columns;
    if (count == 0)
        return true;
    if (!m_values.present || !a->pvData)
        RaiseError(vkErrorTypeMismatch);
    ArrayAccess access(a);
    const size_t size = element_size(element);
    // Element (r, c) lies at r + c * rows; the values are row-major.
    auto cell = [&](size_t r, size_t c) { return access.data() + (r + c * rows) * size; };
    if (in) {
        std::vector<double> buffer;
        try {
            buffer.resize(count);
        } catch (const std::bad_alloc&) {
            RaiseError(vkErrorCannotCreateObject);
        }
        for (size_t c = 0; c < columns; c++) {
            for (size_t r = 0; r < rows; r++) {
                const BYTE* p = cell(r, c);
                double& out = buffer[r * columns + c];
                switch (element) {
                case VT_I2: out = *reinterpret_cast<const SHORT*>(p); break;
                case VT_I4: out = *reinterpret_cast<const LONG*>(p); break;
                case VT_R4: out = *reinterpret_cast<const float*>(p); break;
                case VT_R8: out = *reinterpret_cast<const double*>(p); break;
                default: {
                    VARIANT r8;
                    VariantInit(&r8);
                    HRESULT hr = VariantChangeType(&r8, reinterpret_cast<const VARIANT*>(p), 0, VT_R8);
                    if (FAILED(hr))
                        AfxThrowOleException(hr);
                    out = r8.dblVal;
                }
                }
            }
        }
        m_values.v.swap(buffer);
        Rebuild(false);
        return true;
    }
    for (size_t c = 0; c < columns; c++) {
        for (size_t r = 0; r < rows; r++) {
            BYTE* p = cell(r, c);
            double value = m_values.v[r * columns + c];
            switch (element) {
            case VT_I2: *reinterpret_cast<SHORT*>(p) = (SHORT)(saturated_long(value) & 0xFFFF); break;
            case VT_I4: *reinterpret_cast<LONG*>(p) = saturated_long(value); break;
            case VT_R4: *reinterpret_cast<float*>(p) = single_of(value); break;
            case VT_R8: *reinterpret_cast<double*>(p) = value; break;
            default: {
                auto* out = reinterpret_cast<VARIANT*>(p);
                VariantClear(out);
                out->vt = VT_R8;
                out->dblVal = value;
            }
            }
        }
    }
    return true;
}
// }====

// {==== files and URLs
bool CData::LoadFile(const char* path)
{
    char message[kMessageSize] = {};
    Qel3dData* set = Qel3dDataLoad(path, message, sizeof message);
    if (!set)
        RaiseError(vkErrorCannotCreateObject);
    if (m_nObjectId == kContourId && set->kind == QEL3D_POINT) {
        Qel3dDataFree(set, 1);
        RaiseError(vkErrorTypeMismatch);
    }
    AdoptSet(set);
    return true;
}

void CData::AdoptSet(Qel3dData* set)
{
    bool shown = EngineShowsOwnOrNone();
    FreeData();
    CopyFromEngineData(set);
    if (shown) {
        HandOver();
        RedrawNow();
    } else {
        NotifyOwner();
    }
}

Qel3dData* CData::CopySet()
{
    bool temporary = false;
    Qel3dData* set = CurrentSet(&temporary);
    if (!set)
        return nullptr;
    Qel3dData* copy = Qel3dDataCopy(set);
    if (temporary)
        Qel3dDataFree(set, 1);
    return copy;
}

bool CData::Load(LPCTSTR file_name)
{
    if (Untrusted())
        return false;   // no local file for a page's script
    return LoadFile(file_name);
}

bool CData::WriteFile(const char* path)
{
    bool temporary = false;
    Qel3dData* set = CurrentSet(&temporary);
    if (!set)
        return false;
    char message[kMessageSize] = {};
    bool ok = Qel3dDataSave(set, path, message, sizeof message) != 0;
    if (temporary)
        Qel3dDataFree(set, 1);
    return ok;
}

bool CData::Save(LPCTSTR file_name)
{
    if (m_bSafeForScripting || (m_pControl && m_pControl->m_bSafeForScripting))
        return false;
    return WriteFile(file_name);
}

bool CData::SaveDataFile(LPCTSTR file_name) { return WriteFile(file_name); }

bool CData::LoadURL(LPCTSTR url)
{
    return qel_load_url(url, Untrusted(), [this](const char* path) { return LoadFile(path); });
}
// }====

// {==== values and operations
// The values of `set` (built from the arrays, so of their size) back into
// the arrays: grid values, or each point's coordinates.
void CData::CopyValuesBack(const Qel3dData* set)
{
    if (set->kind == QEL3D_POINT) {
        for (size_t s = 0; s < m_series.size() && s < (size_t)set->point.nseries; s++) {
            auto* series = static_cast<CDataCoordCollection*>(m_series.at(s));
            const Qel3dSeries& from = set->point.series[s];
            for (size_t p = 0; p < series->size() && p < (size_t)from.npoints; p++)
                series->at(p)->SetAll(from.points[p].x, from.points[p].y, from.points[p].z);
        }
        return;
    }
    double* const* rows = set->kind == QEL3D_DATA_GRID ? set->grid.values : set->irgrid.values;
    if (!m_values.present)
        return;
    for (LONG r = 0; r < m_nRowCount; r++)
        std::memcpy(m_values.v.data() + (size_t)r * (size_t)m_nColumnCount, rows[r],
                    (size_t)m_nColumnCount * sizeof(double));
}

LONG CData::UpdateDataValue(double old_value, double new_value)
{
    bool temporary = false;
    Qel3dData* set = CurrentSet(&temporary);
    if (!set)
        return 0;
    LONG count = Qel3dDataUpdateDataValue(set, old_value, new_value);
    CopyValuesBack(set);
    if (temporary)
        Qel3dDataFree(set, 1);
    Rebuild(false);
    return count;
}

void CData::Smooth(double weight)
{
    if (!m_pData && !HasArrays())
        return;
    if (m_nLayout == QEL3D_POINT)
        RaiseError(vkErrorTypeMismatch);
    bool temporary = false;
    Qel3dData* set = CurrentSet(&temporary);
    if (!set)
        return;
    Qel3dDataSmooth(set, weight);
    CopyValuesBack(set);
    if (temporary) {
        Qel3dDataFree(set, 1);
        return;
    }
    if (EngineShowsOwnData()) {
        SetPointer(SetResource(), Shown());
        NotifyOwner();
    }
}

IDispatch* CData::NewDataFrom(Qel3dData* set, int object_id)
{
    if (!set)
        RaiseError(vkErrorCannotCreateObject);
    CData* made = nullptr;
    try {
        made = new CData;
    } catch (...) {
        Qel3dDataFree(set, 1);
        throw;
    }
    try {
        if (object_id != -1)
            made->Init(nullptr, nullptr, nullptr, object_id, -1);
        made->CopyFromEngineData(set);
    } catch (...) {
        made->InternalRelease();
        throw;
    }
    return made->GetIDispatch(FALSE);   // the creation's reference goes to the caller
}

// The engine's operation `op` on a set holding the arrays (null when
// there are none); a temporary set is let go after.
template <class F> Qel3dData* CData::MakeFromCurrent(F&& op)
{
    bool temporary = false;
    Qel3dData* set = CurrentSet(&temporary);
    Qel3dData* made = set ? op(set) : nullptr;
    if (temporary)
        Qel3dDataFree(set, 1);
    return made;
}

IDispatch* CData::Copy()
{
    return NewDataFrom(MakeFromCurrent([](const Qel3dData* s) { return Qel3dDataCopy(s); }));
}

IDispatch* CData::CreateShaded(double sweep, double rise, double scale, double ambient, double intensity)
{
    if (m_nLayout == QEL3D_POINT)
        RaiseError(vkErrorTypeMismatch);
    return NewDataFrom(MakeFromCurrent(
        [&](const Qel3dData* s) { return Qel3dDataShade(s, sweep, rise, scale, ambient, intensity); }));
}

IDispatch* CData::CreateSubset(double x_start, double y_start, double x_end, double y_end, LONG num_x, LONG num_y,
                               short method)
{
    if (m_nLayout == QEL3D_POINT)
        RaiseError(vkErrorTypeMismatch);
    if (method != vk3dInterpolateLinearSpline && method != vk3dInterpolateCubicSpline)
        RaiseError(vkErrorCannotCreateObject);
    return NewDataFrom(MakeFromCurrent([&](const Qel3dData* s) {
        return Qel3dDataWindow(s, x_start, y_start, x_end, y_end, num_x, num_y, method);
    }));
}

IDispatch* CData::CreateContours(short first, short last, short filter)
{
    if (first < 1 || last < first || filter < 1)
        RaiseError(vkErrorInvalidValue);
    return NewDataFrom(Qel3dDataContours(m_pGraph, first - 1, last - 1, filter), 12);
}
// }====

// {==== the default data
void CData::SetDefaultData()
{
    // Filled batched, then one rebuild (unless the caller batches).
    bool was = m_bIsBatched;
    m_bIsBatched = true;
    try {
        SetLayout(QEL3D_DATA_GRID);
        SetRowCount(kDefaultCount);
        SetColumnCount(kDefaultCount);
        SetRowOrigin(kDefaultOrigin);
        SetColumnOrigin(kDefaultOrigin);
        SetRowDelta(1, kDefaultDelta);
        SetColumnDelta(1, kDefaultDelta);
        for (LONG r = 0; r < kDefaultCount; r++)
            for (LONG c = 0; c < kDefaultCount; c++)
                m_values.v[(size_t)(r * kDefaultCount + c)] = kDefaultTable[r][c];
    } catch (...) {
        m_bIsBatched = was;
        throw;
    }
    m_bIsBatched = was;
    Rebuild(false);
}

bool CData::HasDefaultValues() const
{
    if (m_nRowCount != kDefaultCount || m_nColumnCount != kDefaultCount || !m_values.present)
        return false;
    for (LONG r = 0; r < kDefaultCount; r++)
        for (LONG c = 0; c < kDefaultCount; c++)
            if (m_values.v[(size_t)(r * kDefaultCount + c)] != kDefaultTable[r][c])
                return false;
    return true;
}
// }====
