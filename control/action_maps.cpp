// action_maps.cpp - the action-map collection and its maps.
#include "action_maps.h"

#include "ctrl.h"

namespace {

// The key as the engine stores it.
void normalize(short* message, short* modifier, short* keycode)
{
    // The engine call works on int pointers, so the three shorts are widened into locals and
    // narrowed again afterwards. All three go in together because one part of a key can change
    // another: a left button-down given with modifier 0 comes back with modifier 1.
    int m = *message, mod = *modifier, key = *keycode;
    Qel3dNormalizeActionKey(&m, &mod, &key);
    *message = (short)m;
    *modifier = (short)mod;
    *keycode = (short)key;
}

using MapM = IActionMap_Dual_Members;
// Only Action has a setter. Message, Modifier and Keycode are the key by which Find matches a map
// to its binding, so a host may read them but not change them.
constexpr QelRow kMapRows[] = {
    { .member = MapM::Message, .access = qel_prop<&CActionMap::GetMessage>() },
    { .member = MapM::Modifier, .access = qel_prop<&CActionMap::GetModifier>() },
    { .member = MapM::Keycode, .access = qel_prop<&CActionMap::GetKeycode>() },
    { .member = MapM::Action, .access = qel_prop<&CActionMap::GetAction, &CActionMap::SetAction>() },
    { .member = MapM::_Action, .alias = MapM::Action },
    { .member = MapM::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
};

using ColM = IActionMapCollection_Dual_Members;
constexpr QelRow kCollectionRows[] = {
    { .member = ColM::Count, .access = qel_prop<&CQelCollection::GetCount>() },
    { .member = ColM::Parent, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() },
    { .member = ColM::Add, .access = qel_method<&CActionMapCollection::Add>() },
    { .member = ColM::Remove, .access = qel_method<&CActionMapCollection::Remove>() },
    { .member = ColM::Item, .access = qel_prop<&CActionMapCollection::Item>() },
    { .member = ColM::_Item, .alias = ColM::Item },
    { .member = ColM::RemoveAll, .access = qel_method<&CActionMapCollection::RemoveAll>() },
    { .member = ColM::Reset, .access = qel_method<&CActionMapCollection::Reset>() },
    { .member = ColM::_NewEnum, .access = qel_prop<&CQelCollection::NewEnum>() },
};

}  // namespace

// Neither class is saved, tested for defaults or written as code; both
// answer the base's type name.
const QelClass CActionMap::description = {
    .iface = &qel_sig_IActionMap_Dual,
    .rows = kMapRows,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

const QelClass CActionMapCollection::description = {
    .iface = &qel_sig_IActionMapCollection_Dual,
    .rows = kCollectionRows,
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};

// {==== CActionMap
CActionMap::CActionMap(short message, short modifier, short keycode, LONG action)
    : m_nMessage(message), m_nModifier(modifier), m_nKeycode(keycode), m_nAction(action)
{
}

// The engine is changed first and m_nAction last, so a raised error leaves the map still answering
// the action that is really bound.
void CActionMap::SetAction(short action)
{
    // Action 0 is what Remove passes to the engine to drop a binding; accepting it here would
    // leave a listed map with no binding behind it.
    if (action == 0)
        RaiseError(vkErrorInvalidValue);
    RequireConnected();
    if (!Qel3dSetAction(m_pGraph, m_nMessage, m_nModifier, m_nKeycode, action))
        AfxThrowOleException(E_OUTOFMEMORY);
    m_nAction = action;
}
// }====

// {==== CActionMapCollection
void CActionMapCollection::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
{
    // The base step must come first, since Rebuild reads the graph, control and object id that it
    // is given.
    CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    Rebuild();
}

// A linear search for an exact match of all three values. Nothing is normalised here, so a key in
// another form than the stored one is not found.
int CActionMapCollection::Find(short message, short modifier, short keycode) const
{
    for (size_t i = 0; i < m_items.size(); i++)
        if (static_cast<CActionMap*>(m_items.at(i))->Matches(message, modifier, keycode))
            return (int)i;
    return -1;
}

IDispatch* CActionMapCollection::Add(short message, short modifier, short keycode, short action)
{
    ValidateEnum(QelEnum::ActionConstants, action, true);
    // Normalising has to precede the duplicate test. After a left button-down is added with
    // modifier 0 it is stored with 1, so a second Add with either 0 or 1 is refused as a
    // duplicate.
    normalize(&message, &modifier, &keycode);
    if (Find(message, modifier, keycode) >= 0)
        RaiseError(vkErrorDuplicateValue);
    if (action == 0)
        RaiseError(vkErrorInvalidValue);
    RequireConnected();
    // The map is made before the engine is touched, so a failed allocation leaves the table as it
    // was.
    auto* map = new CActionMap(message, modifier, keycode, action);
    map->Init(m_pControl, this, m_pGraph, m_nObjectId, -1);
    if (!Qel3dSetAction(m_pGraph, message, modifier, keycode, action)) {
        // The map is not yet in the list, so nobody else will let go of it: it is detached and its
        // creation reference dropped here before the throw.
        map->Detach();
        map->InternalRelease();
        AfxThrowOleException(E_OUTOFMEMORY);
    }
    // The creation reference passes to the list; the caller gets a separate one from
    // GetIDispatch(TRUE), so the host's release does not take the item away from the collection.
    m_items.Append(map);
    return map->GetIDispatch(TRUE);
}

void CActionMapCollection::Remove(short message, short modifier, short keycode)
{
    normalize(&message, &modifier, &keycode);
    int at = Find(message, modifier, keycode);
    if (at < 0)
        RaiseError(vkErrorNoSuchItem);
    // The search comes before this test, so a detached collection, whose list is empty, answers
    // vkErrorNoSuchItem rather than vkErrorNotConnected.
    RequireConnected();
    Qel3dSetAction(m_pGraph, message, modifier, keycode, 0);
    // Leaving the list detaches the map, so a host still holding it can read its key and action
    // but can no longer bind through it.
    m_items.RemoveAt((size_t)at);
}

IDispatch* CActionMapCollection::Item(short message, short modifier, short keycode)
{
    int at = Find(message, modifier, keycode);
    if (at < 0)
        RaiseError(vkErrorNoSuchItem);
    return m_items.at((size_t)at)->GetIDispatch(TRUE);
}

void CActionMapCollection::RemoveAll()
{
    RequireConnected();
    QelBatchGuard batch(*this);
    m_items.RemoveAll();
    Qel3dFreeActions(m_pGraph);
}

void CActionMapCollection::Reset()
{
    RequireConnected();
    Qel3dResetActions(m_pGraph);
    // The engine's table may now differ in any entry, so every map is made anew. Maps a host held
    // from before are detached, even where the same binding exists again.
    Rebuild();
}

// Checks in two steps: each binding must have a map with the same action, then the totals must
// agree. The second step catches surplus maps: with 3 bindings and 4 maps the loop finds nothing
// wrong, but the counts differ.
std::string CActionMapCollection::MirrorFault()
{
    if (!m_pGraph)
        return m_items.size() ? "a detached collection holds maps" : "";
    size_t bindings = 0;
    for (const Qel3dActionBinding* b = Qel3dGetActions(m_pGraph); b; b = b->next, bindings++) {
        int at = Find((short)b->message, (short)b->modifiers, (short)b->key);
        if (at < 0)
            return "no map for the binding " + std::to_string(b->message) + "/" + std::to_string(b->modifiers) + "/" +
                   std::to_string(b->key);
        // GetAction narrows to short, so the engine's value is narrowed the same way before
        // comparing.
        if (static_cast<CActionMap*>(m_items.at((size_t)at))->GetAction() != (short)b->action)
            return "the map of " + std::to_string(b->message) + "/" + std::to_string(b->modifiers) + "/" +
                   std::to_string(b->key) + " holds another action";
    }
    if (bindings != m_items.size())
        return std::to_string(m_items.size()) + " maps for " + std::to_string(bindings) + " bindings";
    return {};
}

void CActionMapCollection::Rebuild()
{
    // The old maps go first; otherwise each binding would end up listed twice. Appending while
    // walking the engine's list then gives the maps its order.
    m_items.RemoveAll();
    for (const Qel3dActionBinding* b = Qel3dGetActions(m_pGraph); b; b = b->next) {
        auto* map = new CActionMap((short)b->message, (short)b->modifiers, (short)b->key, b->action);
        map->Init(m_pControl, this, m_pGraph, m_nObjectId, -1);
        m_items.Append(map);
    }
}
// }====
