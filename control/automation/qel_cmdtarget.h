// qel_cmdtarget.h - CQelCmdTarget, the base of every automation object
// below the control: its ties to the control, its parent and the engine
// graph, the operations every object overrides, and the set and get
// wrappers over the engine with the one after-step.
//
// An object is constructed detached and becomes live with Init (control,
// parent, graph, object id, index). The object id selects which engine
// resources its properties stand for (each row's QelResMap), the index is
// the second key a parent gives its members.
//
// Lifetimes: a member embedded in its parent hands its reference counting
// to the parent (Embed), so a host holding the member keeps the parent,
// and finally the control, alive. An object made on its own (a collection
// item) is held by its owner with one reference and detached (Detach:
// control, parent and graph cleared) when it is removed, when its owner is
// rebuilt or goes, and when the control is destroyed; a detached object
// answers its own values and raises vkErrorNotConnected for anything that
// needs the chart. Every wrapper checks for a control first.
//
// After-step of every set wrapper: when the control is batched (REPAINT 0)
// and not held, the control is marked changed; then the control's
// SetModifiedFlag (TRUE), which repaints the engine's dirty area when the
// control is not batched.
//
// [SECTION] CQelCmdTarget   [SECTION] class boilerplate
#pragma once

#include "automation/dual.h"
#include "automation/errors.h"
#include "automation/members.h"
#include "automation/module_object.h"
#include "automation/readers.h"
#include "engine/qel3d.h"

class CQel3dCtrl;

// The object id of a chart label and of everything below it.
constexpr int kQelTextObjectId = 7;

// What a chart label offers the objects below it (object id 7: its
// border, interior, image, text, fonts and coordinates): its values by
// text resource id, pending or already in its engine text object, and the
// text object itself (for the image's embedded picture). Implemented by
// the chart label; its children reach it through GetTextValues.
class QelTextValues {
public:
    // `out` (empty on entry) gets the value of `resource` as `vt`, as
    // CQelCmdTarget::ReadResource gives it. A font (TEXT_FONT) travels as
    // VT_I4, its handle's value, as graph fonts do.
    virtual void ReadTextValue(WORD resource, VARTYPE vt, VARIANT* out) = 0;
    // Stores `value` (of the member's type) for `resource`.
    virtual void WriteTextValue(WORD resource, const VARIANT& value) = 0;
    // The engine text object; null while the label has none.
    virtual Qel3dText* GetTextObject() = 0;
    // Whether a value of `resource` waits for the label's push (the text
    // object still holds the one before).
    virtual bool IsPending(WORD resource)
    {
        (void)resource;
        return false;
    }

protected:
    ~QelTextValues() = default;
};

// {==== [SECTION] CQelCmdTarget
class CQelCmdTarget : public CCmdTarget {
public:
    CQelCmdTarget();
    ~CQelCmdTarget() override;

    // {== the operations every object may override
    // Stores the five values; classes with members initialise them after.
    virtual void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index);
    // The engine resource of member `property` for (object id, index):
    // MapObjectId, MapIndex, then MapResource; 0xFFFF when there is none,
    // which raises vkErrorNoSuchProperty when `raise`.
    virtual WORD GetResourceId(int property, int object_id, int index, bool raise);
    virtual WORD MapObjectId(int object_id);                      // the row key; 0xFFFF: no table
    virtual WORD MapIndex(int index);                             // the column key
    virtual WORD MapResource(int property, WORD row, WORD column);
    // Persistence, default test and code generation: the loops over the
    // class's order lists; without a description nothing, true, nothing.
    virtual void DoPropExchange(CPropExchange* px);
    virtual BOOL IsDefault();
    virtual void WriteCode(QelCodeSink& sink);
    // The automation type name; "<Unknown>" without a description.
    virtual CString GetTypeName();
    // The change counter (reset to 0 after reading when `reset`).
    virtual ULONG GetChangeCount(BOOL reset);
    virtual void  CountChange();
    // The version of the description being (or last) loaded; the current
    // one without a control.
    QelVersion LoadedVersion() const;
    // The control's IsBatched and its put (false and nothing when detached).
    virtual BOOL IsBatched();
    virtual void SetBatched(BOOL flag);
    virtual BOOL IsConnected();
    // Clears control, parent and graph, after detaching every embedded
    // child (by the description's child rows); collections release their
    // items too.
    virtual void Detach();
    // The class's description (members.h); null for a class without one.
    virtual const QelClass* GetClassDescription() const { return nullptr; }
    // The engine value behind a resource row: `out` (empty on entry) gets
    // the value of resource `resource` as `vt` (VT_BOOL, VT_I2, VT_I4,
    // VT_R8 or VT_BSTR); a write gets the value of the member's type. The
    // default reads and writes the graph with the wrappers below; an
    // object of id 7 reads and writes through the chart label above it
    // (GetTextValues), vkErrorNotConnected without one.
    virtual void ReadResource(WORD resource, VARTYPE vt, VARIANT* out);
    virtual void WriteResource(WORD resource, const VARIANT& value);
    // The chart label's services when this object is one (the label
    // answers itself); null for every other class.
    virtual QelTextValues* AsTextValues() { return nullptr; }
    // Walking up from SetContourStyle: the contour-style collection answers
    // true (having noted the change); others pass it to their parent.
    virtual bool NoteContourStyleSet();
    // }==

    // {== ties
    CQel3dCtrl*    GetControl() const { return m_pControl; }
    // The object above: another object of the model, or the control for
    // the control's own members.
    CCmdTarget*    GetParent() const { return m_pParent; }
    // The parent when it is an object of the model; null for the control
    // (or when detached).
    CQelCmdTarget* GetParentObject() const;
    Qel3dGraph*    GetGraph() const { return m_pGraph; }
    int            GetObjectId() const { return m_nObjectId; }
    int            GetIndex() const { return m_nIndex; }
    bool           HasControl() const { return m_pControl != nullptr; }
    // A member object embedded in this one: its references count on this.
    void Embed(CQelCmdTarget& member) { member.SetLifetimeOwner(this); }
    // The parent's IDispatch with a reference; vkErrorNotConnected when detached.
    IDispatch* GetParentDispatch();
    // The nearest chart label at or above this object; null when none.
    QelTextValues* GetTextValues();
    // The same, raising vkErrorNotConnected when there is none.
    QelTextValues* RequireTextValues();
    // }==

    // {== errors and readers, with this object's error path
    [[noreturn]] void RaiseError(int code) const { qel_raise_error(code, HasControl()); }
    // Raises vkErrorNotConnected unless the object has a control and a graph.
    void RequireConnected() const;
    bool ValidateEnum(QelEnum e, short value, bool raise) const;
    LONG ReadIndex(const VARIANT& v, int* error, std::span<const char* const> names, bool raise) const
    {
        return qel_read_index(v, error, names, raise, HasControl());
    }
    LONG ReadIndexZeroBased(const VARIANT& v, bool raise) const
    {
        return qel_read_index_zero_based(v, raise, HasControl());
    }
    // An OLE_COLOR as the engine takes it (-1 passes); vkErrorInvalidValue
    // for a value that names no colour.
    COLORREF TranslateColor(OLE_COLOR color) const;
    int ReadNumberOrIndex(const VARIANT& v, LONG* index, double* value, bool raise) const
    {
        return qel_read_number_or_index(v, index, value, raise, HasControl());
    }
    // }==

    // {== the control's services
    void RedrawNow();
    void SetHeld(BOOL flag);
    // A value of the object's own changed: the control's SetModifiedFlag (TRUE).
    void OnOwnValueChanged();
    // }==

    // {== get wrappers (one resource; the 16-bit forms answer the low 16 bits)
    LONG   GetLong(WORD resource);
    short  GetShort(WORD resource);
    double GetDouble(WORD resource);
    void*  GetPointer(WORD resource);
    LONG   GetTextLong(Qel3dText* text, WORD resource);
    short  GetTextShort(Qel3dText* text, WORD resource);
    double GetTextDouble(Qel3dText* text, WORD resource);
    void*  GetTextPointer(Qel3dText* text, WORD resource);
    // }==

    // {== set wrappers: one engine call, then the after-step
    void SetLong(WORD resource, LONG value);
    void SetShort(WORD resource, short value);
    void SetDouble(WORD resource, double value);
    void SetPointer(WORD resource, const void* value);
    void SetTwo(WORD r1, LONG v1, WORD r2, LONG v2);
    void SetThree(WORD r1, LONG v1, WORD r2, LONG v2, WORD r3, LONG v3);
    void SetTextLong(Qel3dText* text, WORD resource, LONG value);
    void SetTextShort(Qel3dText* text, WORD resource, short value);
    void SetTextDouble(Qel3dText* text, WORD resource, double value);
    void SetTextPointer(Qel3dText* text, WORD resource, const void* value);
    void SetXYColor(int x, int y, int color);
    void SetLegendString(int index, LPCTSTR text);
    void SetDataLabel(int axis, int index, LPCTSTR text);
    void SetContourStyle(int index, const Qel3dContourStyle* style, int scaled);
    // Any other engine operation that changes the chart: `op` runs on the
    // graph (connected checked first), then the after-step.
    template <class F> auto Change(F&& op)
    {
        RequireConnected();
        if constexpr (std::is_void_v<decltype(op(m_pGraph))>) {
            op(m_pGraph);
            AfterSet();
        } else {
            auto r = op(m_pGraph);
            AfterSet();
            return r;
        }
    }
    // }==

    // The class's dual interface: its IID (null without a description)
    // and its glue object (QEL_AUTOMATION_CLASS).
    const IID* GetDualIID() const;
    virtual IUnknown* GetDualInterface() { return nullptr; }
    IUnknown* GetInterface(const IID* iid) override;
    const AFX_DISPMAP* GetDispatchMap() const override;
    const IID& GetDispatchIID() const override;

protected:
    void AfterSet();

    ULONG          m_nChangeCount = 0;       // changes a collection or parent must notice
    CQel3dCtrl*    m_pControl = nullptr;     // the owning control; null while detached
    CCmdTarget*    m_pParent = nullptr;      // the object above (or the control); null: not connected
    Qel3dGraph*    m_pGraph = nullptr;       // the engine record the resources live in; borrowed
    int            m_nObjectId = -1;         // which part of the chart the object stands for
    int            m_nIndex = -1;            // role or position inside the parent; -1: none

public:
    // The identity answer (module_object.h): the object's control.
    CQel3dCtrl* GetOwningControl() const { return m_pControl; }
    QelSupportErrorInfo<CQelCmdTarget> m_xSupportErrorInfo{ this };
    QelModuleObject<CQelCmdTarget> m_xModuleObject{ this };
};
// }====

// Batching switched on for a scope when it was off, and back as it was on
// every way out (a raise included).
class QelBatchGuard {
public:
    explicit QelBatchGuard(CQelCmdTarget& owner) : m_owner(owner), m_was(owner.IsBatched())
    {
        if (!m_was)
            m_owner.SetBatched(TRUE);
    }
    ~QelBatchGuard()
    {
        if (!m_was)
            m_owner.SetBatched(FALSE);
    }
    QelBatchGuard(const QelBatchGuard&) = delete;
    QelBatchGuard& operator=(const QelBatchGuard&) = delete;

private:
    CQelCmdTarget& m_owner;
    BOOL           m_was;   // batched before
};

// The control held for a scope, released on every way out.
class QelHoldGuard {
public:
    explicit QelHoldGuard(CQelCmdTarget& owner) : m_owner(owner) { m_owner.SetHeld(TRUE); }
    ~QelHoldGuard() { m_owner.SetHeld(FALSE); }
    QelHoldGuard(const QelHoldGuard&) = delete;
    QelHoldGuard& operator=(const QelHoldGuard&) = delete;

private:
    CQelCmdTarget& m_owner;
};

// The object of class C behind `disp` when it is one of ours (recognised
// through the framework's private identity interface and the class's own
// dispatch map, never by casting a foreign pointer); null otherwise. The
// caller checks that it belongs to the right control.
template <class C> C* qel_object_of(IDispatch* disp)
{
    CCmdTarget* t = CCmdTarget::FromIDispatch(disp);
    return t && t->GetDispatchMap() == &qel_dispatch_map(C::description) ? static_cast<C*>(t) : nullptr;
}

// {==== [SECTION] class boilerplate
// In the class body of an automation class with dual interface I and glue
// class X (defined with QEL_DUAL_GLUE(X, I)):
//     QEL_AUTOMATION_CLASS(X)
// and in its source file the description:
//     const QelClass CView3D::description = { .iface = &qel_sig_IView3D_Dual, ... };
// The class then answers I, ISupportErrorInfo and IDispatch from it.
#define QEL_AUTOMATION_CLASS(glue)                                                 \
public:                                                                            \
    static const QelClass description;                                             \
    const QelClass* GetClassDescription() const override { return &description; } \
    IUnknown* GetDualInterface() override { return &m_xDual; }                     \
    glue m_xDual{ this };

// Whether a model object has a control (its error path); QelClass::has_control.
bool qel_model_has_control(CCmdTarget* self);
// The row of a Parent member: the parent's IDispatch, vkErrorNotConnected
// once detached.
constexpr QelRow qel_parent_row(int member)
{
    return { .member = member, .access = qel_prop<&CQelCmdTarget::GetParentDispatch>() };
}
// }====
