// object_list.cpp - the item list of list-based collections.
#include "automation/object_list.h"

#include "platform/com_objects.h"

void QelObjectList::RemoveAt(size_t i)
{
    CQelCmdTarget* item = at(i);
    m_items.erase(m_items.begin() + (ptrdiff_t)i);
    item->Detach();
    item->InternalRelease();
}

void QelObjectList::RemoveAll()
{
    // Emptied first, so an item's release cannot find itself still listed.
    std::vector<CCmdTarget*> items;
    items.swap(m_items);
    for (CCmdTarget* c : items) {
        auto* item = static_cast<CQelCmdTarget*>(c);
        item->Detach();
        item->InternalRelease();
    }
}

IUnknown* QelObjectList::ListEnum() const
{
    std::vector<VARIANT> values(m_items.size());
    for (size_t i = 0; i < m_items.size(); i++) {
        values[i].vt = VT_DISPATCH;
        values[i].pdispVal = m_items[i]->GetIDispatch(FALSE);   // borrowed: the enumerator copies
    }
    IEnumVARIANT* e = nullptr;
    HRESULT hr = platform_create_enum_variant(values.data(), (ULONG)values.size(), &e);
    if (FAILED(hr) || !e)
        AfxThrowOleException(FAILED(hr) ? hr : E_OUTOFMEMORY);
    return e;
}
