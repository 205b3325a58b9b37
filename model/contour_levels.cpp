// contour_levels.cpp - CContourLevels: its description, the two modes,
// files and URLs, the archive and code.
#include "model/contour_levels.h"

#include "ctrl.h"
#include "engine/qel3d_contour.h"
#include "model/url_load.h"
#include "platform/framework/propexchange.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoLevel = 1e308;       // the answer for no such level
constexpr size_t kMessageSize = 304;     // the engine's message buffer [characters]

using M = IContourLevels_Dual_Members;
// No row here carries archive or code settings, so nothing is saved or written from this table
// alone. A new member that has to persist also needs handling in ExchangeLevels, LevelsAreDefault
// and WriteLevels.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::IsDefault, .access = qel_prop<&CContourLevels::GetIsDefault, &CContourLevels::SetIsDefault>() },
    { .member = M::NumLevels, .access = qel_prop<&CContourLevels::GetNumLevels, &CContourLevels::SetNumLevels>() },
    { .member = M::Add, .access = qel_method<&CContourLevels::Add>() },
    { .member = M::Remove, .access = qel_method<&CContourLevels::Remove>() },
    { .member = M::CalcIndex, .access = qel_method<&CContourLevels::CalcIndex>() },
    { .member = M::Load, .access = qel_method<&CContourLevels::Load>() },
    { .member = M::Save, .access = qel_method<&CContourLevels::Save>() },
    { .member = M::Value, .access = qel_prop<&CContourLevels::GetValue, &CContourLevels::SetValue>() },
    { .member = M::_Value, .alias = M::Value },
    { .member = M::LoadURL, .access = qel_method<&CContourLevels::LoadURL>() },
};
constexpr QelStep kExchange[] = { qel_step<&CContourLevels::ExchangeLevels>() };
constexpr QelStep kDefault[] = { qel_step<&CContourLevels::LevelsAreDefault>() };
constexpr QelStep kCode[] = { qel_step<&CContourLevels::WriteLevels>() };

// A table the engine hands out, freed however the scope is left.
struct Table {
    // Null when the engine gives no table; LevelsNow and LoadFile test for that before they read
    // any values.
    Qel3dDistnTable* t;
    explicit Table(Qel3dDistnTable* table) : t(table) {}
    ~Table() { Qel3dFreeDistnTable(t); }
    // Two owners of one table would free it twice, hence no copies.
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
};

// NaN and the infinities raise. NaN in particular compares false with every number, so the ordered
// search in Add could find no place for it.
void require_finite(const CQelCmdTarget& o, double v)
{
    if (!std::isfinite(v))
        o.RaiseError(vkErrorInvalidValue);
}

}  // namespace

const QelClass CContourLevels::description = {
    .iface = &qel_sig_IContourLevels_Dual,
    .type_name = "ContourLevels",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefault,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== the two modes
bool CContourLevels::LevelsNow(std::vector<double>* out)
{
    RequireConnected();
    Table copy(Qel3dGetDistnTable(m_pGraph));
    if (!copy.t)
        return false;
    // The values are copied out before the table is freed at the end of the scope. A negative
    // count is held to 0 and gives an empty list instead of a reversed range.
    out->assign(copy.t->values, copy.t->values + std::max(copy.t->count, 0));
    return true;
}

// Counts the levels the engine really hands out, whereas GetNumLevels in computed mode answers the
// number asked for.
LONG CContourLevels::LevelsInUse()
{
    std::vector<double> levels;
    return LevelsNow(&levels) ? (LONG)levels.size() : 0;
}

// The method and the table go to the engine in one call, so table mode is never on with the table
// of an earlier edit. Callers pass count_too when the number of levels may change: with a table of
// 10, adding a new level sets NUM_DISTN_LEVELS to 11, and a later IsDefault True then asks for 11
// computed levels.
void CContourLevels::SetTable(const std::vector<double>& values, bool count_too)
{
    Qel3dDistnTable table = { (int)values.size(), values.empty() ? nullptr : const_cast<double*>(values.data()) };
    Change([&](Qel3dGraph* g) {
        if (count_too)
            Qel3dSetValues(g, DISTN_METHOD, 1, NUM_DISTN_LEVELS, (int)values.size(), DISTN_TABLE, (void*)&table, 0);
        else
            Qel3dSetValues(g, DISTN_METHOD, 1, DISTN_TABLE, (void*)&table, 0);
    });
}

void CContourLevels::SetIsDefault(bool flag)
{
    if (GetIsDefault() == flag)
        return;
    // Read before the mode changes and put back afterwards. SetNumLevels raises in table mode, so
    // it can only follow the call that sets DISTN_METHOD to 0.
    LONG n = GetLong(NUM_DISTN_LEVELS);
    if (flag) {
        Change([](Qel3dGraph* g) { Qel3dSetValues(g, DISTN_METHOD, 0, DISTN_TABLE, (void*)nullptr, 0); });
        SetNumLevels(n);
        return;
    }
    std::vector<double> levels;
    // With a count of 0, or when the engine gives no levels, the mode stays computed and IsDefault
    // still reads True after being put False.
    if (n != 0 && LevelsNow(&levels))
        SetTable(levels, false);
}

LONG CContourLevels::GetNumLevels()
{
    if (!IsTableMode())
        return GetLong(NUM_DISTN_LEVELS);
    // This pointer is only looked at, not freed, unlike the copy that Qel3dGetDistnTable hands
    // out.
    const auto* table = static_cast<const Qel3dDistnTable*>(GetPointer(DISTN_TABLE));
    return table ? table->count : 0;
}

void CContourLevels::SetNumLevels(LONG count)
{
    if (IsTableMode())
        RaiseError(vkErrorReadOnly);
    SetLong(NUM_DISTN_LEVELS, count);
}

double CContourLevels::GetValue(const VARIANT& index)
{
    LONG i = ReadIndexZeroBased(index, true);
    std::vector<double> levels;
    // Value(1) is the first level, so index 1 arrives as 0; with 10 levels index 11 arrives as 10
    // and gets the "no such level" answer. The test for a negative index has to come before the
    // cast to size_t.
    if (i < 0 || !LevelsNow(&levels) || (size_t)i >= levels.size())
        return kNoLevel;
    return levels[(size_t)i];
}

void CContourLevels::SetValue(const VARIANT& index, double value)
{
    LONG i = ReadIndexZeroBased(index, true);
    // Checked before the index, so a value that is not finite raises even where no level exists.
    require_finite(*this, value);
    std::vector<double> levels;
    if (i < 0 || !LevelsNow(&levels) || (size_t)i >= levels.size())
        return;
    levels[(size_t)i] = value;
    // In computed mode this fixes all the other levels at their present values too. The engine
    // sorts afterwards, so a level can move: with 1, 2, 3, putting 5 at index 1 leaves 2, 3, 5,
    // and Value(1) then answers 2.
    SetTable(levels, false);
}

void CContourLevels::Add(double value)
{
    require_finite(*this, value);
    std::vector<double> levels;
    if (!LevelsNow(&levels))
        return;
    // The search relies on the levels being in ascending order: 3 added to 1, 2, 4 lands before
    // the 4. A value that is already a level changes nothing, not even the mode.
    auto at = std::lower_bound(levels.begin(), levels.end(), value);
    if (at != levels.end() && *at == value)
        return;   // already a level
    levels.insert(at, value);
    SetTable(levels, true);
}

void CContourLevels::Remove(double value)
{
    std::vector<double> levels;
    if (!LevelsNow(&levels))
        return;
    // The match is exact, so 0.3 does not remove a level stored as the sum 0.1 + 0.2. Without a
    // match the mode stays as it was.
    auto at = std::find(levels.begin(), levels.end(), value);
    if (at == levels.end())
        return;
    levels.erase(at);
    SetTable(levels, true);
}

LONG CContourLevels::CalcIndex(double value)
{
    RequireConnected();
    return 1 + Qel3dLevelIndex(m_pGraph, value);
}
// }====

// {==== files and URLs
bool CContourLevels::LoadFile(const char* path)
{
    RequireConnected();
    char message[kMessageSize] = {};   // the engine's text is not shown
    Table read(Qel3dReadDistnTable(path, message, sizeof message));
    if (!read.t)
        return false;
    // Reached only after a successful read, so a file that fails leaves the present levels alone.
    SetTable(std::vector<double>(read.t->values, read.t->values + std::max(read.t->count, 0)), true);
    CountChange();
    return true;
}

bool CContourLevels::Load(LPCTSTR file_name)
{
    RequireConnected();
    if (m_pControl->IsUntrustedCaller())
        return false;   // no local file for a page's script
    return LoadFile(file_name);
}

bool CContourLevels::LoadURL(LPCTSTR url)
{
    RequireConnected();
    // The callback is LoadFile and not Load, because Load turns down an untrusted caller, while
    // here that state is handed to qel_load_url.
    return qel_load_url(url, m_pControl->IsUntrustedCaller(), [this](const char* path) { return LoadFile(path); });
}

bool CContourLevels::Save(LPCTSTR file_name)
{
    RequireConnected();
    if (m_pControl->m_bSafeForScripting)
        return false;
    // The engine's copy covers both modes, so computed levels are saved as well.
    Table copy(Qel3dGetDistnTable(m_pGraph));
    char message[kMessageSize] = {};
    return Qel3dWriteDistnTable(copy.t, file_name, message, sizeof message) != 0;
}
// }====

// {==== archive and code
void CContourLevels::ExchangeLevels(CPropExchange* px)
{
    if (!px->IsLoading()) {
        LONG count = GetNumLevels();
        BOOL computed = GetIsDefault();
        PX_Long(px, "NumLevels", count, 10);
        PX_Bool(px, "IsDefault", computed, TRUE);
        if (!computed) {
            std::vector<double> levels;
            LevelsNow(&levels);
            for (LONG i = 0; i < count; i++) {
                // Exactly count values must follow, since loading reads that many. If the count is
                // 3 but only 2 levels come back, the third is written as 1e308 and dropped again
                // on loading.
                double v = (size_t)i < levels.size() ? levels[(size_t)i] : kNoLevel;
                PX_Double(px, "Value", v, 0.0);
            }
        }
        return;
    }
    // Loading starts from computed mode because SetNumLevels below would raise while a table is in
    // use.
    SetIsDefault(true);
    LONG count = 10;
    BOOL computed = TRUE;
    PX_Long(px, "NumLevels", count, 10);
    SetNumLevels(count);
    PX_Bool(px, "IsDefault", computed, TRUE);
    if (!computed) {
        qel_require_bytes(px, count, sizeof(double));
        std::vector<double> levels;
        for (LONG i = 0; i < count; i++) {
            double v = 0;
            PX_Double(px, "Value", v, 0.0);
            // A value passed over has still been read, which keeps the archive in step. NaN must
            // be gone before the sort, which needs a consistent order.
            if (std::isfinite(v) && v != kNoLevel)
                levels.push_back(v);
        }
        std::sort(levels.begin(), levels.end());
        SetTable(levels, true);
    }
    CountChange();
}

// The 10 and the computed mode must match the defaults given in ExchangeLevels.
bool CContourLevels::LevelsAreDefault() { return GetLong(NUM_DISTN_LEVELS) == 10 && GetIsDefault(); }

void CContourLevels::WriteLevels(QelCodeSink& sink)
{
    VARIANT v;
    VariantInit(&v);
    if (!IsTableMode()) {
        v.vt = VT_I4;
        v.lVal = GetNumLevels();
        sink.Put("NumLevels", v, { QelWrite::kDifferent, nullptr, 10 });
        return;
    }
    // One level computed from the data becomes the table, its value the
    // first level; the others are added in ascending order.
    v.vt = VT_I4;
    v.lVal = 1;
    // NumLevels has to come before IsDefault, as it cannot be put once the table is in use. Levels
    // 1, 2, 5 are written as NumLevels 1, IsDefault False, Value(1) = 1, Add 2, Add 5.
    sink.Put("NumLevels", v, { QelWrite::kAlways });
    v.vt = VT_BOOL;
    v.boolVal = VARIANT_FALSE;
    sink.Put("IsDefault", v, { QelWrite::kAlways });
    std::vector<double> levels;
    LevelsNow(&levels);
    for (size_t i = 0; i < levels.size(); i++) {
        v.vt = VT_R8;
        v.dblVal = levels[i];
        if (i == 0) {
            VARIANT first[2];
            first[0].vt = VT_I4;
            first[0].lVal = 1;
            first[1] = v;
            sink.PutIndexed("Value", first, 2);
        } else {
            sink.Call("Add", &v, 1, nullptr);
        }
    }
}
// }====
