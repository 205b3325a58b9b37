// data_coord.cpp - CDataCoord, CDataIndex and CDataCoordCollection: their
// descriptions and what a change tells (see data_coord.h).
#include "model/data_coord.h"

#include "model/data.h"
#include "platform/framework/propexchange.h"

#include <limits>

namespace {

constexpr int kLabelId = 7;         // an attachment of a chart label
constexpr int kSeriesId = 12;       // a point of an elevation data series
constexpr int kDataColorId = 16;    // the index of a data colour

using CoordM = IDataCoord_Dual_Members;
// Parent has a getter only, so it takes no part in the exchange, default or code order below.
constexpr QelRow kCoordRows[] = {
    { .member = CoordM::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
    { .member = CoordM::X, .access = qel_prop<&CDataCoord::GetX, &CDataCoord::SetX>(), .px = { "X", 0.0 },
      .code = { QelWrite::kDifferent } },
    { .member = CoordM::Y, .access = qel_prop<&CDataCoord::GetY, &CDataCoord::SetY>(), .px = { "Y", 0.0 },
      .code = { QelWrite::kDifferent } },
    { .member = CoordM::Z, .access = qel_prop<&CDataCoord::GetZ, &CDataCoord::SetZ>(), .px = { "Z", 0.0 },
      .code = { QelWrite::kDifferent } },
};
// CDataCoord::description uses this one list for the exchange, the default test and the written
// code. Values are read back in the order they were written, so changing it here changes all three
// together.
constexpr QelStep kCoordOrder[] = { CoordM::X, CoordM::Y, CoordM::Z };

// A new index reads 1, 1 and is saved against that default, but it counts
// as default (and is written as code) against 0.
using IndexM = IDataIndex_Dual_Members;
// Series and Point store nothing of their own: setting Series 2 and Point 5 leaves Column 2 and
// Row 5, and only those two are exchanged and written.
constexpr QelRow kIndexRows[] = {
    { .member = IndexM::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
    { .member = IndexM::Row, .access = qel_prop<&CDataIndex::GetRow, &CDataIndex::SetRow>(), .px = { "Row", 1 },
      .code = { QelWrite::kDifferent, nullptr, 0 }, .isdef = 0 },
    { .member = IndexM::Column, .access = qel_prop<&CDataIndex::GetColumn, &CDataIndex::SetColumn>(),
      .px = { "Column", 1 }, .code = { QelWrite::kDifferent, nullptr, 0 }, .isdef = 0 },
    { .member = IndexM::Series, .alias = IndexM::Column },
    { .member = IndexM::Point, .alias = IndexM::Row },
};
constexpr QelStep kIndexOrder[] = { IndexM::Row, IndexM::Column };

using ColM = IDataCoordCollection_Dual_Members;
constexpr QelRow kCollectionRows[] = {
    { .member = ColM::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
    { .member = ColM::Count, .access = qel_prop<&CDataCoordCollection::GetCount>() },
    { .member = ColM::Remove, .access = qel_method<&CDataCoordCollection::Remove>() },
    { .member = ColM::Add, .access = qel_method<&CDataCoordCollection::Add>() },
    { .member = ColM::Item, .access = qel_prop<&CDataCoordCollection::Item>() },
    { .member = ColM::_Item, .alias = ColM::Item },
    { .member = ColM::RemoveAll, .access = qel_method<&CDataCoordCollection::RemoveAll>() },
    { .member = ColM::_NewEnum, .access = qel_prop<&CDataCoordCollection::NewEnum>() },
};
// The points are a list of varying length and not rows, so the collection supplies a whole step of
// its own for the exchange, the default test and the code.
constexpr QelStep kCollectionExchange[] = { qel_step<&CDataCoordCollection::ExchangePoints>() };
constexpr QelStep kCollectionDefault[] = { qel_step<&CDataCoordCollection::PointsAreDefault>() };
constexpr QelStep kCollectionCode[] = { qel_step<&CDataCoordCollection::WritePoints>() };

}  // namespace

const QelClass CDataCoord::description = {
    .iface = &qel_sig_IDataCoord_Dual,
    .type_name = "DataCoord",
    .rows = kCoordRows,
    .exchange_order = kCoordOrder,
    .default_order = kCoordOrder,
    .code_order = kCoordOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CDataIndex::description = {
    .iface = &qel_sig_IDataIndex_Dual,
    .type_name = "DataIndex",
    .rows = kIndexRows,
    .exchange_order = kIndexOrder,
    .default_order = kIndexOrder,
    .code_order = kIndexOrder,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CDataCoordCollection::description = {
    .iface = &qel_sig_IDataCoordCollection_Dual,
    .type_name = "DataCoordCollection",
    .rows = kCollectionRows,
    .exchange_order = kCollectionExchange,
    .default_order = kCollectionDefault,
    .code_order = kCollectionCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== CDataCoord
void CDataCoord::Notify(int member)
{
    if (m_nObjectId == kLabelId) {
        // The parent is reached through a second, unrelated base class, hence the dynamic_cast. A
        // null parent, or one that is no attachment owner, gives null and the change passes
        // silently.
        if (auto* owner = dynamic_cast<QelAttachmentOwner*>(m_pParent))
            owner->OnAttachmentChanged(description, member);
    } else if (m_nObjectId == kSeriesId) {
        auto* series = dynamic_cast<CDataCoordCollection*>(m_pParent);
        // Two nulls end here quietly: a parent that is no collection, and a collection that has no
        // data object.
        if (CData* data = series ? series->GetData() : nullptr)
            data->RebuildUnbatched(false);
    }
}

void CDataCoord::Store(double& field, double v, int member)
{
    // The field is stored before anyone is told, so an owner or a rebuild that reads the point
    // back finds the new value.
    field = v;
    Notify(member);
}

void CDataCoord::SetAll(double x, double y, double z)
{
    // The fields are written directly, not through Store, which for a series point would ask for
    // three rebuilds. All three are in place before the first notice, so an owner never sees a new
    // X beside an old Y.
    m_x = x;
    m_y = y;
    m_z = z;
    if (m_nObjectId == kLabelId)
        for (int member : { CoordM::X, CoordM::Y, CoordM::Z })
            Notify(member);
}
// }====

// {==== CDataIndex
void CDataIndex::Store(LONG& field, LONG v, int member)
{
    // The test comes before the store, so a refused put leaves the old value in place.
    if (m_nObjectId == kDataColorId && !m_bLoading)
        RaiseError(vkErrorReadOnly);
    field = v;
    if (m_nObjectId == kLabelId)
        if (auto* owner = dynamic_cast<QelAttachmentOwner*>(m_pParent))
            owner->OnAttachmentChanged(description, member);
}

void CDataIndex::DoPropExchange(CPropExchange* px)
{
    // The earlier value is kept and put back on both ways out. If the flag stayed set after a
    // failed load, a data colour's index would go on accepting puts.
    bool was = m_bLoading;
    m_bLoading = px->IsLoading() != FALSE;
    try {
        CQelCmdTarget::DoPropExchange(px);
    } catch (...) {
        m_bLoading = was;
        throw;
    }
    m_bLoading = was;
}
// }====

// {==== CDataCoordCollection
CData* CDataCoordCollection::GetData() const
{
    // The cast is unchecked: whoever initialises a collection must give it a CData as parent, or
    // none.
    return m_pParent ? static_cast<CData*>(m_pParent) : nullptr;
}

void CDataCoordCollection::Rewire(CQel3dCtrl* control, Qel3dGraph* graph)
{
    CQelCmdTarget::Init(control, m_pParent, graph, m_nObjectId, m_nIndex);
    for (size_t i = 0; i < m_points.size(); i++) {
        CDataCoord* point = at(i);
        // Each point holds its own control and graph, so each is initialised again; its object id
        // and index are passed back in unchanged.
        point->Init(control, this, graph, point->GetObjectId(), point->GetIndex());
    }
}

void CDataCoordCollection::Detach()
{
    // The points go first, while the collection itself is still attached.
    m_points.RemoveAll();
    CQelCmdTarget::Detach();
}

size_t CDataCoordCollection::Find(const VARIANT& index)
{
    // Empty and omitted arguments name nothing; 0 names the first point
    // as 1 does.
    if (index.vt == VT_EMPTY || index.vt == VT_ERROR)
        RaiseError(vkErrorNoSuchItem);
    // -1 stands for not found until one of the two lookups below succeeds.
    int at = -1;
    if (index.vt == VT_DISPATCH || index.vt == (VT_BYREF | VT_DISPATCH)) {
        at = qel_find_item(index, nullptr, {}, m_points.items(), true, HasControl());
    } else {
        LONG n = ReadIndex(index, nullptr, {}, true);
        if (n == 0)
            n = 1;
        // List positions start at 0. With three points, index 0 or 1 gives position 0, index 3
        // gives 2, and index 4 or -1 leaves the lookup failed.
        if (n >= 1 && (size_t)n <= m_points.size())
            at = (int)n - 1;
    }
    if (at < 0)
        RaiseError(vkErrorNoSuchItem);
    return (size_t)at;
}

// The caller receives a counted reference and must release it.
IDispatch* CDataCoordCollection::Item(VARIANT index) { return m_points.at(Find(index))->GetIDispatch(TRUE); }

void CDataCoordCollection::Remove(VARIANT index)
{
    // Find raises its error before anything is removed, so a bad index changes nothing and causes
    // no rebuild.
    m_points.RemoveAt(Find(index));
    if (CData* data = GetData())
        data->RebuildUnbatched(false);
}

CDataCoord* CDataCoordCollection::Append(double x, double y, double z)
{
    auto* point = new CDataCoord;
    // The point inherits the collection's object id, which decides whom its later changes tell.
    // Init must come before SetAll, which reads that id.
    point->Init(m_pControl, this, m_pGraph, m_nObjectId, -1);
    point->SetAll(x, y, z);
    // The list takes over the reference from new; the pointer returned is only borrowed.
    m_points.Append(point);
    return point;
}

void CDataCoordCollection::Truncate(size_t count)
{
    // Points leave from the end, so the remaining ones keep their positions: with five points and
    // a count of 3, positions 4 and 3 go. A count at or above the size does nothing.
    while (m_points.size() > count)
        m_points.RemoveAt(m_points.size() - 1);
}

IDispatch* CDataCoordCollection::Add(double x, double y, double z)
{
    CDataCoord* point = Append(x, y, z);
    // The caller's reference is taken before the rebuild. If the rebuild throws, the caller never
    // gets the pointer, so the reference is released here; the point itself stays in the
    // collection.
    IDispatch* out = point->GetIDispatch(TRUE);
    if (CData* data = GetData()) {
        try {
            data->RebuildUnbatched(false);
        } catch (...) {
            out->Release();
            throw;
        }
    }
    return out;
}

void CDataCoordCollection::ExchangePoints(CPropExchange* px)
{
    LONG count = (LONG)m_points.size();
    if (px->IsLoading()) {
        // Loading replaces the points, it does not add to them.
        m_points.RemoveAll();
        PX_Long(px, "DataCoordCount", count, 0);
        // Each point takes three doubles: a count the data cannot hold is refused.
        constexpr ULONGLONG kPointBytes = 3 * sizeof(double);
        // Checked before the first point is made: a count of 10 needs 240 bytes.
        qel_require_bytes(px, count, kPointBytes);
        for (LONG i = 0; i < count; i++)
            Append(0, 0, 0)->DoPropExchange(px);
        CountChange();
        if (CData* data = GetData())
            data->RebuildUnbatched(false);
        return;
    }
    // The count goes first because loading must know how many points to create.
    PX_Long(px, "DataCoordCount", count, 0);
    for (size_t i = 0; i < m_points.size(); i++)
        at(i)->DoPropExchange(px);
}

// Every point in order, also one at 0, 0, 0: left out, a replay would
// lose it (and shift the points after it).
void CDataCoordCollection::WritePoints(QelCodeSink& sink)
{
    for (size_t i = 0; i < m_points.size(); i++) {
        CDataCoord* p = at(i);
        VARIANT args[3];
        for (VARIANT& a : args)
            a.vt = VT_R8;
        args[0].dblVal = p->GetX();
        args[1].dblVal = p->GetY();
        args[2].dblVal = p->GetZ();
        // Add appends, so replaying the calls in list order restores each position. Points (1, 2,
        // 3) and (0, 0, 0) give two calls.
        sink.Call("Add", args, 3, nullptr);
    }
}
// }====
