// chart_style.cpp - CChartStyle and CChartStyleCollection: descriptions,
// the data style record, and the mirror of DATA_STYLES.
#include "model/chart_style.h"

#include "model/chart_group.h"
#include "model/default_styles.h"
#include "platform/framework/propexchange.h"

namespace {

constexpr int kGroupId = 6;   // the chart group's styles reach the engine

using SM = IChartStyle_Dual_Members;
constexpr QelRow kStyleRows[] = {
    { .member = SM::Line, .access = qel_child<&CChartStyle::m_line>() },
    { .member = SM::Symbol, .access = qel_child<&CChartStyle::m_symbol>() },
    qel_parent_row(SM::Parent),
};
// One list serves the exchange, the default test and the code, so Line comes before Symbol in all
// three.
constexpr QelStep kStyleOrder[] = { SM::Line, SM::Symbol };

using CM = IChartStyleCollection_Dual_Members;
constexpr QelRow kCollectionRows[] = {
    { .member = CM::Count, .access = qel_prop<&CQelCollection::GetCount>() },
    qel_parent_row(CM::Parent),
    { .member = CM::Add, .access = qel_method<&CChartStyleCollection::Add>() },
    { .member = CM::Remove, .access = qel_method<&CChartStyleCollection::Remove>() },
    { .member = CM::Item, .access = qel_prop<&CChartStyleCollection::Item>() },
    { .member = CM::_Item, .alias = CM::Item },
    { .member = CM::RemoveAll, .access = qel_method<&CChartStyleCollection::RemoveAll>() },
    { .member = CM::_NewEnum, .access = qel_prop<&CQelCollection::NewEnum>() },
};
constexpr QelStep kCollectionExchange[] = { qel_step<&CChartStyleCollection::ExchangeItems>() };
constexpr QelStep kCollectionDefault[] = { qel_step<&CChartStyleCollection::ItemsAreDefault>() };
constexpr QelStep kCollectionCode[] = { qel_step<&CChartStyleCollection::WriteItems>() };

// What one style's slice holds at least: Pattern, Color, Width, Shape,
// Color, Size.
constexpr double kStyleBytes = 2 + 4 + 4 + 2 + 4 + 4;

// The inverse of record_of: a field added to one must be added to the other, or it is lost between
// a read and the following write.
Qel3dDataStyle data_style_of(const QelStyleRecord& r)
{
    return { r.line.pattern, r.line.color, r.line.width, r.symbol_shape, r.symbol_color, r.symbol_size };
}

QelStyleRecord record_of(const Qel3dDataStyle& s)
{
    QelStyleRecord r;
    r.line = { s.line_pattern, s.line_color, s.line_width };
    r.symbol_shape = s.symbol_shape;
    r.symbol_color = s.symbol_color;
    r.symbol_size = s.symbol_size;
    return r;
}

// The list ends at a null entry, so { a, b, null } counts as 2; a null list counts as 0.
int engine_count(Qel3dDataStyle* const* list)
{
    int n = 0;
    while (list && list[n])
        n++;
    return n;
}

// The Automation form of an optional argument left out. Passed as `before`, it makes kLookup
// answer "append".
VARIANT omitted()
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

}  // namespace

const QelClass CChartStyle::description = {
    .iface = &qel_sig_IChartStyle_Dual,
    .type_name = "ChartStyle",
    .rows = kStyleRows,
    .exchange_order = kStyleOrder,
    .default_order = kStyleOrder,
    .code_order = kStyleOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CChartStyleCollection::description = {
    .iface = &qel_sig_IChartStyleCollection_Dual,
    .type_name = "ChartStyleCollection",
    .rows = kCollectionRows,
    .exchange_order = kCollectionExchange,
    .default_order = kCollectionDefault,
    .code_order = kCollectionCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== CChartStyle
CChartStyle::CChartStyle()
{
    Embed(m_line);
    Embed(m_symbol);
}

void CChartStyle::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_line.Init(control, this, graph, object_id, kQelChartStyleIndex);
    m_symbol.Init(control, this, graph, object_id, kQelChartStyleIndex);
}

// Fills the record in both cases and returns true only when it came from the engine. Another
// object id, or an index the engine has no entry for, gives the built-in row and false.
bool CChartStyle::ReadStyle(QelStyleRecord* out)
{
    RequireConnected();
    const Qel3dDataStyle* s = m_nObjectId == kGroupId ? Qel3dGetDataStyle(m_pGraph, m_styleIndex) : nullptr;
    *out = s ? record_of(*s) : DefaultStyle();   // copied before the engine reuses its answer
    return s != nullptr;
}

// The whole record is replaced, so changing one value means passing the other five as they were
// read. For other object ids nothing is written and no error is raised.
void CChartStyle::WriteStyle(const QelStyleRecord& record)
{
    if (m_nObjectId != kGroupId)
        return;
    Qel3dDataStyle s = data_style_of(record);
    Change([&](Qel3dGraph* g) { Qel3dSetDataStyle(g, m_styleIndex, &s); });
}

// The default depends on the style's place, so the same object can have another default after
// Renumber.
QelStyleRecord CChartStyle::DefaultStyle() { return record_of(qel_default_data_style(m_styleIndex)); }
// }====

// {==== CChartStyleCollection
void CChartStyleCollection::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
}

CChartGroup* CChartStyleCollection::Group() const { return static_cast<CChartGroup*>(GetParentObject()); }

// No group, no elevation data and zero series all give 1; five series give 5.
LONG CChartStyleCollection::SeriesWanted() const
{
    CChartGroup* group = Group();
    LONG s = group && group->ElevationData() ? group->ElevationData()->GetNumSeries() : 0;
    return s > 0 ? s : 1;
}

// Needed after every insertion or removal, because styleIndex selects the engine entry a style
// reads and writes. With four styles, removing item 1 turns indices 2 and 3 into 1 and 2; left
// stale, they would address a neighbour's entry.
void CChartStyleCollection::Renumber()
{
    for (size_t i = 0; i < m_items.size(); i++)
        StyleAt(i)->SetStyleIndex((int)i);
}

// With three styles, a `before` of 2 inserts at place 1, while an omitted one or 4 appends at
// place 3. Both checks come before the allocation, so a raised error leaves the items unchanged. A
// caller that is not catching up with the engine must insert the matching entry itself.
CChartStyle* CChartStyleCollection::InsertStyleObject(const VARIANT& before)
{
    QelFound f = Lookup(before, kLookup);
    if (f.kind == QelFound::kNothing)
        RaiseError(vkErrorNoSuchItem);
    RequireConnected();
    size_t at = f.kind == QelFound::kItem ? f.index : m_items.size();
    auto* style = new CChartStyle;
    style->Init(m_pControl, this, m_pGraph, m_nObjectId);
    m_items.InsertAt(at, style);
    Renumber();
    return style;
}

IDispatch* CChartStyleCollection::Add(const VARIANT& before)
{
    CChartStyle* style = InsertStyleObject(before);
    int at = style->StyleIndex();
    // The object goes in first because its number is the place the engine needs. If the engine
    // refuses, the object is taken out and the rest renumbered, so both lists match again before
    // the error is raised.
    if (!Change([&](Qel3dGraph* g) { return Qel3dInsertDataStyle(g, at, nullptr); })) {
        m_items.RemoveAt((size_t)at);
        Renumber();
        RaiseError(vkErrorCannotCreateObject);
    }
    return style->GetIDispatch(TRUE);
}

bool CChartStyleCollection::Remove(const VARIANT& index)
{
    size_t at = PositionOf(index, kLookup);
    // The engine is asked first; on refusal the items have not been touched and there is nothing
    // to undo.
    if (!Change([&](Qel3dGraph* g) { return Qel3dRemoveDataStyle(g, (int)at); }))
        return false;
    m_items.RemoveAt(at);
    Renumber();
    return true;
}

// Leaves the collection empty, so the callers must sync afterwards to get back the styles the data
// need.
void CChartStyleCollection::Clear()
{
    m_items.RemoveAll();
    if (m_nObjectId == kGroupId)
        SetPointer(DATA_STYLES, nullptr);
}

void CChartStyleCollection::RemoveAll()
{
    RequireConnected();
    // Holds the clearing and the refill together, so the chart is not repainted in between.
    QelBatchGuard batch(*this);
    Clear();
    Group()->SyncStylesWithEngine(false);
}

// Only adds objects and never drops any: two items against five entries gain three. The count is
// taken once, which is enough because InsertStyleObject leaves the engine's list alone.
void CChartStyleCollection::SyncWithEngine()
{
    if (m_nObjectId != kGroupId || !m_pGraph)
        return;
    auto* const* list = static_cast<Qel3dDataStyle* const*>(GetPointer(DATA_STYLES));
    const VARIANT append = omitted();
    for (int n = engine_count(list); (int)m_items.size() < n;)
        InsertStyleObject(append);
}

void CChartStyleCollection::ExchangeItems(CPropExchange* px)
{
    LONG n = (LONG)m_items.size();
    if (!px->IsLoading()) {
        PX_Long(px, "ChartStyleCount", n, 0);
        for (size_t i = 0; i < m_items.size(); i++)
            StyleAt(i)->DoPropExchange(px);
        return;
    }
    RequireConnected();
    Clear();
    CountChange();
    PX_Long(px, "ChartStyleCount", n, 0);
    // With 20 bytes per style, a count of 3 needs at least 60 bytes left.
    qel_require_bytes(px, n, kStyleBytes);
    // Brings back the default styles before the loop, which loads over them and inserts only what
    // goes beyond. With three styles present and five stored, 0 to 2 are overwritten and 3 and 4
    // inserted; with two stored, the third keeps its default.
    Group()->SyncStylesWithEngine(false);
    const VARIANT append = omitted();
    for (LONG i = 0; i < n; i++) {
        if ((size_t)i >= m_items.size()) {
            CChartStyle* style = InsertStyleObject(append);
            // Here the engine needs its own new entry, since the object alone does not create one.
            // On refusal the object just appended, always the last, is removed and the exception
            // ends the load.
            if (!Change([&](Qel3dGraph* g) { return Qel3dInsertDataStyle(g, style->StyleIndex(), nullptr); })) {
                m_items.RemoveAt(m_items.size() - 1);
                AfxThrowMemoryException();
            }
        }
        StyleAt((size_t)i)->DoPropExchange(px);
    }
}

bool CChartStyleCollection::ItemsAreDefault() { return ItemsAreDefaultFrom(SeriesWanted()); }

void CChartStyleCollection::WriteItems(QelCodeSink& sink) { WriteItemsFrom(sink, SeriesWanted()); }

// An empty string means the mirror holds. Without a graph there is no engine list to compare, so
// only emptiness is checked; otherwise the counts must agree first, then each style's number with
// its place.
std::string CChartStyleCollection::MirrorFault()
{
    if (!m_pGraph)
        return m_items.size() ? "a detached collection holds styles" : "";
    int n = engine_count(static_cast<Qel3dDataStyle* const*>(GetPointer(DATA_STYLES)));
    if ((int)m_items.size() != n)
        return std::to_string(m_items.size()) + " styles for " + std::to_string(n) + " engine entries";
    for (size_t i = 0; i < m_items.size(); i++)
        if (StyleAt(i)->StyleIndex() != (int)i)
            return "style " + std::to_string(i) + " has styleIndex " + std::to_string(StyleAt(i)->StyleIndex());
    return {};
}
// }====
