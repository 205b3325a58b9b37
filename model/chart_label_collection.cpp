// chart_label_collection.cpp - CChartLabelCollection: its description,
// Add, Remove, the exchange and the code.
#include "model/chart_label_collection.h"

#include "platform/framework/propexchange.h"

namespace {

using M = IChartLabelCollection_Dual_Members;
// The _Item row is an alias, so it has no accessor of its own and resolves to the Item row.
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Count, .access = qel_prop<&CQelCollection::GetCount>() },
    { .member = M::Add, .access = qel_method<&CChartLabelCollection::Add>() },
    { .member = M::Remove, .access = qel_method<&CChartLabelCollection::Remove>() },
    { .member = M::Item, .access = qel_prop<&CChartLabelCollection::Item>() },
    { .member = M::_Item, .alias = M::Item },
    { .member = M::RemoveAll, .access = qel_method<&CChartLabelCollection::RemoveAll>() },
    { .member = M::_NewEnum, .access = qel_prop<&CQelCollection::NewEnum>() },
};
constexpr QelStep kExchange[] = { qel_step<&CChartLabelCollection::ExchangeLabels>() };
constexpr QelStep kDefault[] = { qel_step<&CChartLabelCollection::LabelsAreDefault>() };
constexpr QelStep kCode[] = { qel_step<&CChartLabelCollection::WriteLabels>() };

// The downcast holds because NewLabel appends nothing but CChartLabel objects.
CString name_of(CQelCmdTarget* item) { return static_cast<CChartLabel*>(item)->GetName(); }

constexpr QelLookup kLookup = { .strings_are_names = true, .name_of = &name_of };

// The fewest bytes a chart label takes in an archive: its border (6), the
// interior's colours (8), an empty text (1), its cube font (6), its three
// attachments (8, 24, 8), an ambient font (1), an empty name (1) and its
// own values (16).
constexpr ULONGLONG kMinLabelBytes = 79;

}  // namespace

const QelClass CChartLabelCollection::description = {
    .iface = &qel_sig_IChartLabelCollection_Dual,
    .type_name = "ChartLabelCollection",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefault,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// Shared by Add and by loading. Init runs before the append, so a label enters the list with its
// parent, graph and children already set.
CChartLabel* CChartLabelCollection::NewLabel()
{
    auto* label = new CChartLabel;
    label->Init(m_pControl, this, m_pGraph, kQelTextObjectId);
    m_items.Append(label);
    return label;
}

// The connection is checked before anything is allocated, so a refused call leaves the list as it
// was. GetIDispatch(TRUE) adds a reference for the caller, separate from the collection's own.
IDispatch* CChartLabelCollection::Add()
{
    RequireConnected();
    return NewLabel()->GetIDispatch(TRUE);
}

void CChartLabelCollection::Remove(VARIANT index)
{
    size_t place = PositionOf(index, kLookup);
    // The text object goes while the label is still in the list; after RemoveAt the label may be
    // detached or already freed.
    at(place)->DestroyTextObject();
    m_items.RemoveAt(place);
}

IDispatch* CChartLabelCollection::Item(VARIANT index) { return ItemOf(index, kLookup); }

// Takes labels from the front until none is left, destroying each text object before its label is
// let go, the same order as in Remove.
void CChartLabelCollection::Clear()
{
    while (m_items.size() > 0) {
        at(0)->DestroyTextObject();
        m_items.RemoveAt(0);
    }
}

void CChartLabelCollection::RemoveAll()
{
    RequireConnected();
    QelBatchGuard batch(*this);
    Clear();
}

void CChartLabelCollection::ExchangeLabels(CPropExchange* px)
{
    LONG count = (LONG)m_items.size();
    if (!px->IsLoading()) {
        PX_Long(px, "ChartLabelCount", count, 0);
        for (size_t i = 0; i < m_items.size(); i++)
            at(i)->DoPropExchange(px);
        return;
    }
    // The old labels go before the count is read, so a load that fails later does not bring them
    // back.
    Clear();
    // A missing count loads as 0, which leaves the collection empty.
    PX_Long(px, "ChartLabelCount", count, 0);
    // Checked before the first label is made: a count of 3 needs at least 3 * 79 = 237 bytes.
    qel_require_bytes(px, count, kMinLabelBytes);
    for (LONG i = 0; i < count; i++)
        NewLabel()->DoPropExchange(px);
    CountChange();
}

// Labels are written in list order, so running the generated Add calls, which append, rebuilds the
// same order.
void CChartLabelCollection::WriteLabels(QelCodeSink& sink)
{
    for (size_t i = 0; i < m_items.size(); i++)
        sink.Call("Add", nullptr, 0, at(i));
}
