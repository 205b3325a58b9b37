// collection.h - CQelCollection, the base of the object model's list-based
// collections: the owned item list, the Count and _NewEnum every such
// collection shares, and finding an item by a VARIANT index under the
// collection's own lookup rule.
//
// The collections read their index arguments differently on purpose (one
// takes 0 for the first item, another answers "append" past the end, one
// finds a number by value, another a text by name); each states its rule
// once as a QelLookup, and qel_lookup applies it. Items are separately made
// objects with one reference each, detached when they leave the list, when
// the collection is detached (its owner going) and when the control goes.
//
// A collection that mirrors an engine list (action maps, value labels,
// styles) answers MirrorFault: the tests check after every operation that
// the items still stand for exactly the engine's entries.
#pragma once

#include "automation/object_list.h"
#include "automation/qel_cmdtarget.h"

#include <string>

// How an index VARIANT names an item. An object (VT_DISPATCH) always names
// the item that is that object; a VARIANT by reference is read through.
struct QelLookup {
    enum Answer : unsigned char {
        kNothing,   // no item
        kAppend,    // no item, but the place after the last one (Add's Before)
    };
    Answer empty = kNothing;          // VT_EMPTY or VT_ERROR (an omitted argument)
    bool   zero_is_first = false;     // index 0 names the first item; else nothing
    Answer past_end = kNothing;       // an index after the last item
    // VT_R4 or VT_R8: the first item whose value_of equals it exactly;
    // otherwise a floating-point index is of an unreadable type.
    bool   floats_are_values = false;
    // VT_BSTR: the first item whose name_of equals it without regard to
    // case; otherwise a text names nothing.
    bool   strings_are_names = false;
    // Any other type: vkErrorInvalidValue; else it names nothing.
    bool   unreadable_raises = true;
    CString (*name_of)(CQelCmdTarget* item) = nullptr;
    double (*value_of)(CQelCmdTarget* item) = nullptr;
};

// What a lookup found.
struct QelFound {
    enum Kind : unsigned char { kNothing, kItem, kAppend };
    Kind   kind = kNothing;
    size_t index = 0;   // kItem: the item's position (0-based)
};

// Applies `rule` to `index` over `items`; raising (vkErrorInvalidValue,
// with the caller's error path) only as the rule says.
QelFound qel_lookup(const QelLookup& rule, const QelObjectList& items, const VARIANT& index, bool with_control);

class CQelCollection : public CQelCmdTarget {
public:
    // The shared Count and _NewEnum (an enumerator over the items'
    // IDispatch, in list order, holding its own references).
    LONG      GetCount() { return m_items.ListCount(); }
    IUnknown* NewEnum() { return m_items.ListEnum(); }

    QelFound Lookup(const VARIANT& index, const QelLookup& rule) const
    {
        return qel_lookup(rule, m_items, index, HasControl());
    }
    // The item `index` names (one reference added); vkErrorNoSuchItem
    // when it names none (the append answer included).
    IDispatch* ItemOf(const VARIANT& index, const QelLookup& rule);
    // Its position; vkErrorNoSuchItem when none.
    size_t PositionOf(const VARIANT& index, const QelLookup& rule);

    // The code of a collection that starts with `start` items: Remove
    // calls of the last positions down to the count (or Add calls up to
    // it), then each item that is not default reached by Item(position).
    void WriteItemsFrom(QelCodeSink& sink, LONG start);
    // Whether it holds `start` items, each default: what WriteItemsFrom
    // writes nothing for.
    bool ItemsAreDefaultFrom(LONG start) const;

    // Releases the items (detached) and then detaches the collection.
    void Detach() override;

    // Empty when the items stand for exactly the engine entries they
    // mirror; else what differs first. Collections without an engine list
    // have nothing to differ.
    virtual std::string MirrorFault() { return {}; }

protected:
    QelObjectList m_items;   // the items, one reference each
};
