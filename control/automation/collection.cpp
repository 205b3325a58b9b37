// collection.cpp - finding collection items by their lookup rules.
#include "automation/collection.h"

namespace {

QelFound nothing() { return {}; }
QelFound item_at(size_t i) { return { QelFound::kItem, i }; }
// The index of an append answer is a filler 0; only kind tells it apart from the first item.
QelFound answer(QelLookup::Answer a) { return a == QelLookup::kAppend ? QelFound{ QelFound::kAppend, 0 } : nothing(); }

// A 1-based index under the rule.
QelFound by_position(const QelLookup& rule, size_t count, long long n)
{
    // With 3 items, index 3 gives position 2, 4 gives the past_end answer and -1 gives nothing. In
    // an empty collection a 0 read as 1 is already past the end.
    if (n == 0 && rule.zero_is_first)
        n = 1;
    if (n <= 0)
        return nothing();
    if ((unsigned long long)n <= count)
        return item_at((size_t)(n - 1));
    return answer(rule.past_end);
}

}  // namespace

QelFound qel_lookup(const QelLookup& rule, const QelObjectList& items, const VARIANT& index, bool with_control)
{
    const VARIANT* v = &index;
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        v = v->pvarVal;
        if (!v || v->vt == (VT_BYREF | VT_VARIANT))   // one level only
            return rule.unreadable_raises ? (qel_raise_error(vkErrorInvalidValue, with_control), nothing())
                                          : nothing();
    }
    VARTYPE vt = v->vt;
    bool byref = (vt & VT_BYREF) != 0;
    // VT_NULL has no case below, so a null reference ends at the default branch and none of the
    // pointer reads is reached.
    if (byref && !v->byref)
        vt = VT_NULL;   // a null reference reads as nothing readable
    switch (vt & ~VT_BYREF) {
    case VT_EMPTY:
    case VT_ERROR:
        return answer(rule.empty);
    case VT_DISPATCH: {
        IDispatch* d = byref ? *v->ppdispVal : v->pdispVal;
        // The error code is not looked at: an object that is not in the list simply names nothing,
        // even under a rule that raises for unreadable types.
        int error = 0;
        VARIANT one;
        one.vt = VT_DISPATCH;
        one.pdispVal = d;
        int at = qel_find_item(one, &error, {}, items.items(), false, with_control);
        return at >= 0 ? item_at((size_t)at) : nothing();
    }
    case VT_BSTR: {
        // Returns instead of breaking, so a text never raises, unlike a float without a value
        // rule.
        if (!rule.strings_are_names || !rule.name_of)
            return nothing();
        CString text = AfxStringFromBSTR(byref ? *v->pbstrVal : v->bstrVal);
        for (size_t i = 0; i < items.size(); i++)
            if (rule.name_of(items.at(i)).CompareNoCase(text) == 0)
                return item_at(i);
        return nothing();
    }
    case VT_R4:
    case VT_R8: {
        if (!rule.floats_are_values || !rule.value_of)
            break;
        // A VT_R4 is widened to double before the exact comparison, so a float 0.1 does not match
        // an item whose value is the double 0.1.
        double d = (vt & ~VT_BYREF) == VT_R4 ? (byref ? *v->pfltVal : v->fltVal) : (byref ? *v->pdblVal : v->dblVal);
        for (size_t i = 0; i < items.size(); i++)
            if (rule.value_of(items.at(i)) == d)
                return item_at(i);
        return nothing();
    }
    case VT_I2:
        return by_position(rule, items.size(), byref ? *v->piVal : v->iVal);
    case VT_I4:
        return by_position(rule, items.size(), byref ? *v->plVal : v->lVal);
    default:
        break;
    }
    if (rule.unreadable_raises)
        qel_raise_error(vkErrorInvalidValue, with_control);
    return nothing();
}

IDispatch* CQelCollection::ItemOf(const VARIANT& index, const QelLookup& rule)
{
    return m_items.at(PositionOf(index, rule))->GetIDispatch(TRUE);
}

size_t CQelCollection::PositionOf(const VARIANT& index, const QelLookup& rule)
{
    QelFound f = Lookup(index, rule);
    // An append answer is refused too, as it carries no usable position.
    if (f.kind != QelFound::kItem)
        RaiseError(vkErrorNoSuchItem);
    return f.index;
}

void CQelCollection::WriteItemsFrom(QelCodeSink& sink, LONG start)
{
    LONG count = m_items.ListCount();
    VARIANT at;
    at.vt = VT_I4;
    // At most one of the two loops runs. Starting with 5 items and holding 3, this writes
    // Remove(5) and Remove(4), last first so that each position still exists when the code is
    // replayed; starting with 1 and holding 3, the next loop writes two Adds.
    for (at.lVal = start; at.lVal > count; at.lVal--)
        sink.Call("Remove", &at, 1, nullptr);
    for (LONG i = start; i < count; i++)
        sink.Call("Add", nullptr, 0, nullptr);
    for (size_t i = 0; i < m_items.size(); i++) {
        // Positions in the written code are 1-based, the list's are 0-based.
        at.lVal = (LONG)i + 1;
        sink.Item("Item", &at, 1, m_items.at(i));
    }
}

bool CQelCollection::ItemsAreDefaultFrom(LONG start) const
{
    if (m_items.ListCount() != start)
        return false;
    for (size_t i = 0; i < m_items.size(); i++)
        if (!m_items.at(i)->IsDefault())
            return false;
    return true;
}

void CQelCollection::Detach()
{
    // The items are let go before the base detaches the collection itself, so none stays connected
    // after its owner.
    m_items.RemoveAll();
    CQelCmdTarget::Detach();
}
