// value_label.cpp - CValueLabel and CValueLabelCollection: their
// descriptions, the entries they keep in the engine, the lookup, the
// archive slice and the code.
#include "model/value_label.h"

#include "platform/framework/propexchange.h"

#include <cmath>

namespace {

// The engine list of each axis, by axis index.
constexpr WORD kLists[] = { XVALUE_LABELS, YVALUE_LABELS, ZVALUE_LABELS };
// Object id 10 gives axis 1 and 11 gives axis 2; any other id falls back to axis 0.
int axis_index_of(int object_id) { return object_id == 10 ? 1 : object_id == 11 ? 2 : 0; }
// Far from any usual axis value, so that a label at 0 still differs from the default. It is
// finite, so it passes the check in ExchangeValue.
constexpr double kUnsetValue = 1e308;   // what an item's value is saved against

// {==== ValueLabel
using M = IValueLabel_Dual_Members;
// Value has no saved key here because ExchangeValue handles it.
constexpr QelRow kLabelRows[] = {
    qel_parent_row(M::Parent),
    { .member = M::Value, .access = qel_prop<&CValueLabel::GetValue, &CValueLabel::SetValue>() },
    { .member = M::_Value, .alias = M::Value },
    { .member = M::Label, .access = qel_child<&CValueLabel::m_label>() },
};
// The text is read before the value that says where it belongs. It therefore waits in
// m_strLoadedText until ExchangeValue can store both together.
constexpr QelStep kLabelExchange[] = { M::Label, qel_step<&CValueLabel::ExchangeValue>() };
// }====

// {==== ValueLabelCollection
using CM = IValueLabelCollection_Dual_Members;
constexpr QelRow kCollectionRows[] = {
    qel_parent_row(CM::Parent),
    { .member = CM::Count, .access = qel_prop<&CQelCollection::GetCount>() },
    { .member = CM::Add, .access = qel_method<&CValueLabelCollection::Add>() },
    { .member = CM::Remove, .access = qel_method<&CValueLabelCollection::Remove>() },
    { .member = CM::Item, .access = qel_prop<&CValueLabelCollection::Item>() },
    { .member = CM::_Item, .alias = CM::Item },
    { .member = CM::RemoveAll, .access = qel_method<&CValueLabelCollection::RemoveAll>() },
    { .member = CM::_NewEnum, .access = qel_prop<&CQelCollection::NewEnum>() },
};
constexpr QelStep kCollectionExchange[] = { qel_step<&CValueLabelCollection::ExchangeItems>() };
constexpr QelStep kCollectionDefault[] = { qel_step<&CValueLabelCollection::ItemsAreDefault>() };
constexpr QelStep kCollectionCode[] = { qel_step<&CValueLabelCollection::WriteItems>() };

// The cast holds because Append, which creates the items, makes nothing but CValueLabel objects.
double value_of(CQelCmdTarget* item) { return static_cast<CValueLabel*>(item)->GetValue(); }
// An object names itself; a floating-point number the first item of that
// value; else a 1-based position. Nothing found raises vkErrorNoSuchItem,
// whatever the index's type.
constexpr QelLookup kLookup = { .floats_are_values = true, .unreadable_raises = false, .value_of = &value_of };
// }====

}  // namespace

const QelClass CValueLabel::description = {
    .iface = &qel_sig_IValueLabel_Dual,
    .type_name = "ValueLabel",
    .rows = kLabelRows,
    .exchange_order = kLabelExchange,
    .default_order = {},   // always default: its collection writes it
    .code_order = {},
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CValueLabelCollection::description = {
    .iface = &qel_sig_IValueLabelCollection_Dual,
    .type_name = "ValueLabelCollection",
    .rows = kCollectionRows,
    .exchange_order = kCollectionExchange,
    .default_order = kCollectionDefault,
    .code_order = kCollectionCode,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== CValueLabel
CValueLabel::CValueLabel() { Embed(m_label); }

void CValueLabel::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    m_label.Init(control, this, graph, object_id, 8);
}

// Null when the parent is not a value label collection; SetValue allows for that.
CValueLabelCollection* CValueLabel::Collection() const
{
    return dynamic_cast<CValueLabelCollection*>(GetParentObject());
}

int CValueLabel::AxisIndex() const { return axis_index_of(m_nObjectId); }

// The text is not kept in the item but looked up in the engine's list by axis and value. An item
// without an entry answers an empty string.
CString CValueLabel::EntryText(double value)
{
    RequireConnected();
    const Qel3dValueLabel* entry = Qel3dGetValueLabel(m_pGraph, AxisIndex(), value);
    // The engine answers the nearest entry: only one of exactly this value is ours.
    return entry && entry->value == value && entry->text ? CString(entry->text) : CString();
}

CString CValueLabel::GetOwnedText()
{
    // During a load m_value is not yet the value being read, so looking in the engine would find
    // the wrong entry.
    if (m_bLoading)
        return m_strLoadedText;
    return EntryText(m_value);
}

void CValueLabel::SetOwnedText(LPCTSTR text)
{
    if (m_bLoading) {
        m_strLoadedText = text ? text : "";
        return;
    }
    SetEngineValueLabel(m_value, text);
}

// Writes the entry and moves the item to that value. A null or empty text becomes a null entry
// text, which takes the entry away.
void CValueLabel::SetEngineValueLabel(double value, LPCTSTR text)
{
    CString kept(text ? text : "");
    int axis = AxisIndex();
    Change([&](Qel3dGraph* graph) {
        Qel3dValueLabel entry = { value, kept.IsEmpty() ? nullptr : const_cast<char*>((LPCTSTR)kept) };
        Qel3dSetValueLabel(graph, axis, &entry);
    });
    // Set only after the engine call, so if Change throws the item keeps its old value.
    m_value = value;
}

// Moves the item together with its entry: the text is read at the old value, the old entry is
// cleared if nobody else needs it, and the text is written at the new value.
void CValueLabel::SetValue(double value)
{
    if (!std::isfinite(value))
        RaiseError(vkErrorInvalidValue);   // the engine could place no entry there
    // Has to be read before the old entry is cleared, since the engine holds the only copy.
    CString text = EntryText(m_value);
    if (text.IsEmpty()) {
        // No entry to move: an entry at the new value is another item's.
        m_value = value;
        OnOwnValueChanged();
        return;
    }
    CValueLabelCollection* items = Collection();
    // Items of equal value share one entry. With two items at 5, moving one to 7 leaves the entry
    // at 5 for the other and writes the same text at 7. Without a collection there is no other
    // holder to ask about, and the entry is cleared.
    if (value != m_value && !(items && items->IsHeldByAnother(m_value, this)))
        SetEngineValueLabel(m_value, nullptr);
    SetEngineValueLabel(value, text);
}

void CValueLabel::ExchangeValue(CPropExchange* px)
{
    double value = m_value;
    PX_Double(px, "Value", value, kUnsetValue);
    if (!px->IsLoading())
        return;
    // A load applies the same rule as SetValue, but fails as a bad archive instead of raising the
    // automation error.
    if (!std::isfinite(value))
        AfxThrowArchiveException(CArchiveException::badFormat);
    // Text and value are both known now, so reads of the text during the store below go to the
    // engine again.
    m_bLoading = false;
    m_value = value;
    // Stored once, at its value; an empty text leaves another item's entry there.
    if (!m_strLoadedText.IsEmpty())
        SetEngineValueLabel(value, m_strLoadedText);
}

// Brackets the exchange with the loading flag, which sends the label's text to m_strLoadedText
// instead of the engine. The buffer is emptied first, so no text from an earlier load can reach
// this one.
void CValueLabel::DoPropExchange(CPropExchange* px)
{
    m_bLoading = px->IsLoading() != FALSE;
    m_strLoadedText.Empty();
    try {
        CQelCmdTarget::DoPropExchange(px);
    } catch (...) {
        // Without this reset a failed load would leave the item answering the buffered text and
        // never the engine's.
        m_bLoading = false;
        throw;
    }
    m_bLoading = false;
}
// }====

// {==== CValueLabelCollection
void CValueLabelCollection::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    // Derived by the same function the items use, so MirrorFault looks at the list the items write
    // to.
    m_nAxisIndex = axis_index_of(object_id);
}

// The item gets the collection as parent, which CValueLabel::Collection relies on, and its object
// id, which decides the axis.
CValueLabel* CValueLabelCollection::Append()
{
    auto* item = new CValueLabel;
    item->Init(m_pControl, this, m_pGraph, m_nObjectId);
    m_items.Append(item);
    return item;
}

IDispatch* CValueLabelCollection::Add(double value, LPCTSTR text)
{
    if (!std::isfinite(value))
        RaiseError(vkErrorInvalidValue);
    // Both checks come before Append, so a refused call leaves no item behind.
    RequireConnected();
    CValueLabel* item = Append();
    try {
        if (text && *text)
            item->SetEngineValueLabel(value, text);
        else
            item->StandAt(value);   // no text: no entry, and another item's at that value stays
    } catch (...) {
        // The new item is the last one, so dropping the last position undoes Append. RemoveItem is
        // avoided because it could change the engine once more.
        m_items.RemoveAt(m_items.size() - 1);
        throw;
    }
    // TRUE adds a reference for the caller, apart from the collection's own hold on the item.
    return item->GetIDispatch(TRUE);
}

// The index's type matters: a floating-point 2.0 finds the first item whose value is 2, an integer
// 2 the second item.
IDispatch* CValueLabelCollection::Item(VARIANT index) { return ItemOf(index, kLookup); }

// Compares values exactly, as EntryText does. A null except leaves no item out, which is how
// MirrorFault asks whether anybody holds a value.
bool CValueLabelCollection::IsHeldByAnother(double value, const CValueLabel* except) const
{
    for (size_t i = 0; i < m_items.size(); i++)
        if (at(i) != except && at(i)->GetValue() == value)
            return true;
    return false;
}

void CValueLabelCollection::RemoveItem(size_t i)
{
    CValueLabel* item = at(i);
    // The shared entry goes with its last holder: of two items at 3, removing the first leaves the
    // entry and removing the second clears it. This must come before RemoveAt, while the item is
    // still in the list.
    if (!IsHeldByAnother(item->GetValue(), item))
        item->SetEngineValueLabel(item->GetValue(), nullptr);
    m_items.RemoveAt(i);
}

void CValueLabelCollection::Remove(VARIANT index) { RemoveItem(PositionOf(index, kLookup)); }

void CValueLabelCollection::RemoveAll()
{
    QelBatchGuard batch(*this);
    // Each pass shortens the list by one, so taking position 0 until nothing is left visits every
    // item.
    while (m_items.size() > 0)
        RemoveItem(0);
}

void CValueLabelCollection::ExchangeItems(CPropExchange* px)
{
    LONG count = (LONG)m_items.size();
    if (!px->IsLoading()) {
        PX_Long(px, "ValueLabelCount", count, 0);
        for (size_t i = 0; i < m_items.size(); i++)
            at(i)->DoPropExchange(px);
        return;
    }
    // The old items go through RemoveItem, so their engine entries are cleared before new ones are
    // stored.
    while (m_items.size() > 0)
        RemoveItem(0);
    PX_Long(px, "ValueLabelCount", count, 0);
    // Each item takes at least an empty text and a value: a count the
    // description cannot hold would read the next object's bytes.
    constexpr ULONGLONG kItemBytes = 1 + sizeof(double);
    // Dividing the bytes left avoids an overflow from multiplying the count. An item takes at
    // least 9 bytes, so with 90 left a count of 10 passes and 11 is refused; a negative count is
    // refused outright.
    if (count < 0 || (ULONGLONG)count > px->GetBytesLeft() / kItemBytes)
        AfxThrowArchiveException(CArchiveException::badFormat);
    // Each item is in the list before it is read, so if one fails, it and those before it stay in
    // the collection.
    for (LONG i = 0; i < count; i++)
        Append()->DoPropExchange(px);
    CountChange();
}

// Writes one Add call per item, value first and text second as Add takes them. An item without an
// entry gives an empty text, and Add then creates it without touching another item's entry.
void CValueLabelCollection::WriteItems(QelCodeSink& sink)
{
    for (size_t i = 0; i < m_items.size(); i++) {
        QelOwnedVariant args[2];
        args[0].vt = VT_R8;
        args[0].dblVal = at(i)->GetValue();
        args[1].vt = VT_BSTR;
        args[1].bstrVal = at(i)->GetOwnedText().AllocSysString();
        sink.Call("Add", args, 2, nullptr);
    }
}

// Checks the engine's list against the items and describes the first mismatch; an empty string
// means none was found. It goes one way only: an item without an entry is allowed and not
// reported.
std::string CValueLabelCollection::MirrorFault()
{
    const auto* list = static_cast<Qel3dValueLabel* const*>(GetPointer(kLists[m_nAxisIndex]));
    // The list ends at a null pointer, and a null list counts as empty.
    for (size_t i = 0; list && list[i]; i++) {
        const Qel3dValueLabel& e = *list[i];
        std::string at = "entry " + std::to_string(i) + " (" + std::to_string(e.value) + ")";
        if (!e.text || !*e.text)
            return at + " has no text";
        // Values must rise strictly, so two entries of equal value are reported too; the negated
        // form also catches a NaN.
        if (i > 0 && !(list[i - 1]->value < e.value))
            return at + " is out of order";
        if (!IsHeldByAnother(e.value, nullptr))
            return at + " is held by no item";
    }
    return {};
}
// }====
