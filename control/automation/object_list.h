// object_list.h - the item list of the object model's list-based
// collections: separately made objects in order, one reference each.
//
// Removing an item (one, all, or the list going) detaches it before its
// reference is let go, so a host that still holds the item keeps an
// object that answers vkErrorNotConnected instead of reaching a chart that
// may be gone. Count and _NewEnum of every such collection are ListCount
// and ListEnum.
#pragma once

#include "automation/qel_cmdtarget.h"

#include <vector>

class QelObjectList {
public:
    QelObjectList() = default;
    ~QelObjectList() { RemoveAll(); }
    QelObjectList(const QelObjectList&) = delete;
    QelObjectList& operator=(const QelObjectList&) = delete;

    size_t         size() const { return m_items.size(); }
    CQelCmdTarget* at(size_t i) const { return static_cast<CQelCmdTarget*>(m_items[i]); }
    // The items as the readers take them (qel_find_item).
    std::span<CCmdTarget* const> items() const { return m_items; }

    // Takes over the caller's reference to `item`.
    void Append(CQelCmdTarget* item) { m_items.push_back(item); }
    // The same, before item i (i == size() appends).
    void InsertAt(size_t i, CQelCmdTarget* item) { m_items.insert(m_items.begin() + (ptrdiff_t)i, item); }
    // Item i out of the list, neither detached nor released: its reference
    // goes to the caller.
    void Take(size_t i) { m_items.erase(m_items.begin() + (ptrdiff_t)i); }
    // Detaches item i and lets its reference go.
    void RemoveAt(size_t i);
    void RemoveAll();

    LONG ListCount() const { return (LONG)m_items.size(); }
    // An enumerator over the items' IDispatch, in list order (with its own
    // references); throws on failure.
    IUnknown* ListEnum() const;

private:
    std::vector<CCmdTarget*> m_items;   // CQelCmdTarget objects, one reference each
};
