// action_maps.h - the engine's table of input bindings as automation
// objects: CActionMapCollection (the control's ActionMaps) mirrors the
// engine's table in its order, one CActionMap per binding.
//
// The collection changes the engine's table at once (Add, Remove, an
// Action put, RemoveAll, Reset) and rebuilds itself from the table when
// it is initialised and reset. Keys are kept normalised as the engine
// keeps them (Qel3dNormalizeActionKey): a button-down binding holds its
// own button, a button-up binding never does. Bindings are not saved and
// write no code.
//
// Invariant: the maps listed are exactly the engine's bindings, in the
// engine's order, except that Add appends where the engine puts the new
// binding first (the next Reset restores the engine's order). A map that
// leaves the list is detached: its Message, Modifier, Keycode and Action
// still answer, anything that would reach the engine raises
// vkErrorNotConnected.
#pragma once

#include "automation/collection.h"

QEL_DUAL_GLUE(XActionMap_Dual, IActionMap_Dual)
QEL_DUAL_GLUE(XActionMapCollection_Dual, IActionMapCollection_Dual)
QEL_MEMBER_IDS(IActionMap_Dual)
QEL_MEMBER_IDS(IActionMapCollection_Dual)

class CActionMap : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XActionMap_Dual)

public:
    // A map of a binding (already normalised).
    CActionMap(short message, short modifier, short keycode, LONG action);

    short GetMessage() { return m_nMessage; }
    short GetModifier() { return m_nModifier; }
    short GetKeycode() { return m_nKeycode; }
    short GetAction() { return (short)m_nAction; }
    // 0 is refused; any other value is bound in the engine (not checked
    // against ActionConstants). E_OUTOFMEMORY, nothing changed, when the
    // engine cannot store the binding.
    void  SetAction(short action);
    bool  Matches(short message, short modifier, short keycode) const
    {
        return m_nMessage == message && m_nModifier == modifier && m_nKeycode == keycode;
    }

private:
    short m_nMessage;    // WM_... message
    short m_nModifier;   // MK_ flags: 1 left, 2 right, 4 shift, 8 control, 16 middle
    short m_nKeycode;    // virtual key, 0 for mouse messages
    LONG  m_nAction;     // the bound ActionConstants value
};

class CActionMapCollection : public CQelCollection {
    QEL_AUTOMATION_CLASS(XActionMapCollection_Dual)

public:
    // Base initialisation with index -1, then the maps from the engine.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCollection::Init;   // the base's five-value step: callers use the form above
public:

    IDispatch* Add(short message, short modifier, short keycode, short action);
    void       Remove(short message, short modifier, short keycode);
    IDispatch* Item(short message, short modifier, short keycode);
    void       RemoveAll();
    void       Reset();

    // The maps released and made again from the engine's table.
    void Rebuild();
    // The maps and the engine's bindings hold the same keys and actions
    // (each once), whatever their order.
    std::string MirrorFault() override;

private:
    // The position of the map with exactly these values; -1 when none.
    int Find(short message, short modifier, short keycode) const;
    // m_items: the CActionMap objects, in the engine's order
};
