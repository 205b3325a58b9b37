// label_collection.cpp - CLabelCollection: its description, Add, Remove,
// the exchange and the code.
#include "model/label_collection.h"

#include "platform/framework/propexchange.h"

namespace {

using M = ILabelCollection_Dual_Members;
constexpr QelRow kRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Count, .access = qel_prop<&CQelCollection::GetCount>() },
    { .member = M::Add, .access = qel_method<&CLabelCollection::Add>() },
    { .member = M::Remove, .access = qel_method<&CLabelCollection::Remove>() },
    { .member = M::Item, .access = qel_prop<&CLabelCollection::Item>() },
    { .member = M::_Item, .alias = M::Item },
    { .member = M::RemoveAll, .access = qel_method<&CLabelCollection::RemoveAll>() },
    { .member = M::_NewEnum, .access = qel_prop<&CQelCollection::NewEnum>() },
};
// The labels are the collection's whole stored state, so the exchange, the default test and the
// code each consist of one step that handles them together.
constexpr QelStep kExchange[] = { qel_step<&CLabelCollection::ExchangeLabels>() };
constexpr QelStep kDefault[] = { qel_step<&CLabelCollection::LabelsAreDefault>() };
constexpr QelStep kCode[] = { qel_step<&CLabelCollection::WriteLabels>() };

// The cast relies on the collection holding only labels made by NewLabel. Going through GetText
// means a search by name compares with the text the label has now, not with a copy.
CString text_of(CQelCmdTarget* item) { return static_cast<CLabel*>(item)->GetText(); }

// By text (case ignored), by object, or 1-based with 0 as 1; no index and
// an index past the end name the place after the last label.
constexpr QelLookup kLookup = { .empty = QelLookup::kAppend,
                                .zero_is_first = true,
                                .past_end = QelLookup::kAppend,
                                .strings_are_names = true,
                                .unreadable_raises = false,
                                .name_of = &text_of };

// The fewest bytes a label takes in an archive: its text's length byte.
constexpr ULONGLONG kMinLabelBytes = 1;

}  // namespace

const QelClass CLabelCollection::description = {
    .iface = &qel_sig_ILabelCollection_Dual,
    .type_name = "LabelCollection",
    .rows = kRows,
    .exchange_order = kExchange,
    .default_order = kDefault,
    .code_order = kCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// The label takes the collection's own object id and index, which decide whose list its text
// belongs to. Its Position is still -1 here, so callers set it before they touch the list or the
// text.
CLabel* CLabelCollection::NewLabel()
{
    auto* label = new CLabel;
    label->Init(m_pControl, this, m_pGraph, m_nObjectId, m_nIndex);
    return label;
}

void CLabelCollection::Renumber()
{
    // Needed after each insertion or removal in the middle: taking out the second of three labels
    // leaves the third with Position 2, and this sets it to 1, the place its entry now has.
    for (size_t i = 0; i < m_items.size(); i++)
        at(i)->SetPosition((LONG)i);
}

IDispatch* CLabelCollection::Add(LPCTSTR text, VARIANT before)
{
    RequireConnected();
    QelFound f = Lookup(before, kLookup);
    // Raised before a label exists, so there is nothing to undo.
    if (f.kind == QelFound::kNothing)
        RaiseError(vkErrorNoSuchItem);
    // With three labels, a `before` of 2 gives place 1, 0 gives place 0, and 9 or no index gives
    // place 3, the end.
    size_t place = f.kind == QelFound::kItem ? f.index : m_items.size();
    CLabel* label = NewLabel();
    label->SetPosition((LONG)place);
    // Until InsertAt the label belongs to no collection, so a failed list edit has to detach and
    // release it here before the error goes on to the caller.
    try {
        label->InsertIntoList((LONG)place, text);
    } catch (...) {
        label->Detach();
        label->InternalRelease();
        throw;
    }
    m_items.InsertAt(place, label);
    Renumber();
    // TRUE adds a reference for the caller; the collection keeps its own.
    return label->GetIDispatch(TRUE);
}

void CLabelCollection::Remove(VARIANT index)
{
    size_t place = PositionOf(index, kLookup);
    // The list entry goes first, because the label that removes it is reached through the
    // collection.
    at(place)->RemoveFromList((LONG)place);
    m_items.RemoveAt(place);
    Renumber();
}

IDispatch* CLabelCollection::Item(VARIANT index) { return ItemOf(index, kLookup); }

void CLabelCollection::Clear()
{
    // Taking the front entry each time keeps place 0 right for both the list and the collection,
    // so no renumbering is needed between passes.
    while (m_items.size() > 0) {
        at(0)->RemoveFromList(0);
        m_items.RemoveAt(0);
    }
}

void CLabelCollection::RemoveAll()
{
    RequireConnected();
    QelBatchGuard batch(*this);
    Clear();
}

void CLabelCollection::ExchangeLabels(CPropExchange* px)
{
    LONG count = (LONG)m_items.size();
    if (!px->IsLoading()) {
        PX_Long(px, "LabelCount", count, 0);
        for (size_t i = 0; i < m_items.size(); i++)
            at(i)->DoPropExchange(px);
        return;
    }
    Clear();
    PX_Long(px, "LabelCount", count, 0);
    // At one byte a label, a count of 1000 needs at least 1000 bytes still to read. Clear has
    // already run, so a refused count leaves the collection empty.
    qel_require_bytes(px, count, kMinLabelBytes);
    for (LONG i = 0; i < count; i++) {
        // Added empty at the end, as Add makes it; its text sets the entry.
        CLabel* label = NewLabel();
        // Clear emptied the collection, so i is also the number of labels appended so far and
        // Renumber is not needed.
        label->SetPosition(i);
        m_items.Append(label);
        label->InsertIntoList(i, "");
        label->DoPropExchange(px);
    }
    CountChange();
}

void CLabelCollection::WriteLabels(QelCodeSink& sink)
{
    // Each call passes the text alone, without `before`, so every label is appended and running
    // the calls in order rebuilds the same sequence.
    for (size_t i = 0; i < m_items.size(); i++) {
        QelOwnedVariant text(at(i)->GetText());
        sink.Call("Add", &text, 1, nullptr);
    }
}
