// qel_cmdtarget.cpp - the automation base: ties, the default operations
// over the class description, the engine wrappers and the engine-resource
// rows of the descriptor tables.
//
// Every wrapper checks the object is connected (a control and a graph)
// before it calls the engine, so a detached object raises
// vkErrorNotConnected instead of touching a graph that may be gone.
#include "automation/qel_cmdtarget.h"

#include "ctrl.h"

// {==== ties and operations
CQelCmdTarget::CQelCmdTarget() { EnableAutomation(); }

// Nothing is detached here. At this point a call to GetClassDescription answers the base's null,
// so the embedded children could not be found any more; an owner calls Detach before it drops its
// reference, as QelObjectList does.
CQelCmdTarget::~CQelCmdTarget() = default;

// Takes no references: control, parent and graph are plain pointers, so Detach has to run before
// any of them goes away.
void CQelCmdTarget::Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index)
{
    m_pControl = control;
    m_pParent = parent;
    m_pGraph = graph;
    m_nObjectId = object_id;
    m_nIndex = index;
}

WORD CQelCmdTarget::MapObjectId(int object_id)
{
    return GetClassDescription() ? (WORD)object_id : (WORD)0xFFFF;
}

WORD CQelCmdTarget::MapIndex(int index) { return GetClassDescription() ? (WORD)index : (WORD)0xFFFF; }

// The casts to short undo the WORD form of the keys: an index of -1 arrives as 0xFFFF and is
// looked up as -1 again. No description and no row for the property both end in 0xFFFF.
WORD CQelCmdTarget::MapResource(int property, WORD row, WORD column)
{
    const QelClass* cls = GetClassDescription();
    const QelRow* r = cls ? cls->row_of(property) : nullptr;
    return r ? r->res.find((short)row, (short)column) : (WORD)0xFFFF;
}

WORD CQelCmdTarget::GetResourceId(int property, int object_id, int index, bool raise)
{
    WORD row = MapObjectId(object_id);
    WORD column = MapIndex(index);
    // A row key of 0xFFFF alone does not end the lookup, because object id -1 turns into the same
    // value in a class that has a description. Only when the description is missing too is
    // MapResource skipped.
    WORD id = row == 0xFFFF && !GetClassDescription() ? (WORD)0xFFFF : MapResource(property, row, column);
    if (id == 0xFFFF && raise)
        RaiseError(vkErrorNoSuchProperty);
    return id;
}

QelVersion CQelCmdTarget::LoadedVersion() const
{
    return m_pControl ? m_pControl->GetLoadedVersion() : kQelCurrentVersion;
}

void CQelCmdTarget::DoPropExchange(CPropExchange* px)
{
    if (const QelClass* cls = GetClassDescription())
        qel_exchange(*cls, this, px, LoadedVersion());
}

BOOL CQelCmdTarget::IsDefault()
{
    const QelClass* cls = GetClassDescription();
    return cls ? qel_is_default(*cls, this) : TRUE;
}

void CQelCmdTarget::WriteCode(QelCodeSink& sink)
{
    if (const QelClass* cls = GetClassDescription())
        qel_write_code(*cls, this, sink);
}

CString CQelCmdTarget::GetTypeName()
{
    const QelClass* cls = GetClassDescription();
    return cls && cls->type_name ? CString(cls->type_name) : CString("<Unknown>");
}

// Reading with reset consumes the count: after three calls of CountChange it answers 3, and the
// next call answers 0. A reader that passes reset therefore takes the changes away from any other
// reader of the same object.
ULONG CQelCmdTarget::GetChangeCount(BOOL reset)
{
    ULONG n = m_nChangeCount;
    if (reset)
        m_nChangeCount = 0;
    return n;
}

void CQelCmdTarget::CountChange() { m_nChangeCount++; }

BOOL CQelCmdTarget::IsBatched() { return m_pControl ? m_pControl->GetIsBatched() : FALSE; }

// Any non-zero flag counts as on. A detached object ignores the call, which lets QelBatchGuard be
// built on one without a raise.
void CQelCmdTarget::SetBatched(BOOL flag)
{
    if (m_pControl)
        m_pControl->SetIsBatched(flag != FALSE);
}

// Tests the parent only, whereas RequireConnected, which guards the engine calls, tests the
// control and the graph.
BOOL CQelCmdTarget::IsConnected() { return m_pParent != nullptr; }

void CQelCmdTarget::Detach()
{
    // The embedded children first: each lets go of what it holds (items of
    // a collection) and answers as detached from now on too.
    if (const QelClass* cls = GetClassDescription())
        for (const QelRow& r : cls->rows)
            if (r.access.child)
                r.access.child(this)->Detach();
    // Object id and index are kept. A detached object with id 7 thus still takes the text route in
    // ReadResource and WriteResource, finds no label above it unless it is one itself, and raises
    // vkErrorNotConnected there.
    m_pControl = nullptr;
    m_pParent = nullptr;
    m_pGraph = nullptr;
}

// The comparison has to come before the cast: the control is a CCmdTarget but not a CQelCmdTarget,
// so casting it down would give an invalid pointer. Walks up the parents rely on the null to stop
// below the control.
CQelCmdTarget* CQelCmdTarget::GetParentObject() const
{
    if (!m_pParent || m_pParent == static_cast<CCmdTarget*>(m_pControl))
        return nullptr;
    return static_cast<CQelCmdTarget*>(m_pParent);
}

// Each level hands the call to the object above it until an override answers; when the chain
// reaches the control or a detached object the answer is false.
bool CQelCmdTarget::NoteContourStyleSet()
{
    CQelCmdTarget* up = GetParentObject();
    return up && up->NoteContourStyleSet();
}

IDispatch* CQelCmdTarget::GetParentDispatch()
{
    if (!m_pParent)
        RaiseError(vkErrorNotConnected);
    return m_pParent->GetIDispatch(TRUE);
}

const IID* CQelCmdTarget::GetDualIID() const
{
    const QelClass* cls = GetClassDescription();
    return cls ? cls->iface->iid : nullptr;
}

// The pointers handed out here get no reference from this function. The dual interface and
// ISupportErrorInfo depend on a description with an IID, while the module's identity interface is
// answered even without one.
IUnknown* CQelCmdTarget::GetInterface(const IID* iid)
{
    const IID* dual = GetDualIID();
    if (dual && IsEqualIID(*iid, *dual))
        return GetDualInterface();
    if (dual && IsEqualIID(*iid, IID_ISupportErrorInfo))
        return &m_xSupportErrorInfo;
    if (IsEqualIID(*iid, IID_IQelModuleObject))
        return &m_xModuleObject;
    return CCmdTarget::GetInterface(iid);
}

// qel_object_of recognises a class by comparing this address with the map of C::description. A
// class that answers another description than its own would no longer be found, and a derived
// class with its own description does not match its base.
const AFX_DISPMAP* CQelCmdTarget::GetDispatchMap() const
{
    const QelClass* cls = GetClassDescription();
    return cls ? &qel_dispatch_map(*cls) : CCmdTarget::GetDispatchMap();
}

const IID& CQelCmdTarget::GetDispatchIID() const
{
    const IID* dual = GetDualIID();
    return dual ? *dual : CCmdTarget::GetDispatchIID();
}

void CQelCmdTarget::RequireConnected() const
{
    if (!m_pControl || !m_pGraph)
        RaiseError(vkErrorNotConnected);
}

bool CQelCmdTarget::ValidateEnum(QelEnum e, short value, bool raise) const
{
    bool ok = qel_enum_valid(e, value);
    if (!ok && raise)
        RaiseError(vkErrorInvalidEnum);
    return ok;
}

COLORREF CQelCmdTarget::TranslateColor(OLE_COLOR color) const
{
    COLORREF c = 0;
    if (FAILED(qel_translate_color(color, nullptr, &c)))
        RaiseError(vkErrorInvalidValue);
    return c;
}

void CQelCmdTarget::RedrawNow()
{
    if (m_pControl)
        m_pControl->RedrawNow();
}

void CQelCmdTarget::SetHeld(BOOL flag)
{
    if (m_pControl)
        m_pControl->SetHeld(flag);
}

// Unlike AfterSet, this accepts a missing control, so a detached object can still change values of
// its own. It also leaves out the batched mark.
void CQelCmdTarget::OnOwnValueChanged()
{
    if (m_pControl)
        m_pControl->SetModifiedFlag(TRUE);
}

// The cast is unchecked, so self must be a model object and not the control.
bool qel_model_has_control(CCmdTarget* self) { return static_cast<CQelCmdTarget*>(self)->HasControl(); }
// }====

// {==== wrappers
void CQelCmdTarget::AfterSet()
{
    if (m_pControl->GetIsBatched() && !m_pControl->IsHeld())
        m_pControl->MarkChanged(TRUE);
    m_pControl->SetModifiedFlag(TRUE);
}

LONG CQelCmdTarget::GetLong(WORD resource)
{
    RequireConnected();
    // The engine takes pairs of resource and address, closed by a 0, and stores through the
    // address. The type of v must fit the resource, which is why there is one wrapper for each
    // kind of value; the starting 0 is the answer if nothing is stored.
    int v = 0;
    Qel3dGetValues(m_pGraph, (int)resource, &v, 0);
    return v;
}

// The cast wraps rather than clamps: 70000 comes back as 4464.
short CQelCmdTarget::GetShort(WORD resource) { return (short)GetLong(resource); }

double CQelCmdTarget::GetDouble(WORD resource)
{
    RequireConnected();
    double v = 0;
    Qel3dGetValues(m_pGraph, (int)resource, &v, 0);
    return v;
}

void* CQelCmdTarget::GetPointer(WORD resource)
{
    RequireConnected();
    void* v = nullptr;
    Qel3dGetValues(m_pGraph, (int)resource, &v, 0);
    return v;
}

// RequireConnected looks at the control and the graph, not at text; the caller must pass a text
// object that exists.
LONG CQelCmdTarget::GetTextLong(Qel3dText* text, WORD resource)
{
    RequireConnected();
    int v = 0;
    Qel3dTextGetValues(text, (int)resource, &v, 0);
    return v;
}

short CQelCmdTarget::GetTextShort(Qel3dText* text, WORD resource) { return (short)GetTextLong(text, resource); }

double CQelCmdTarget::GetTextDouble(Qel3dText* text, WORD resource)
{
    RequireConnected();
    double v = 0;
    Qel3dTextGetValues(text, (int)resource, &v, 0);
    return v;
}

void* CQelCmdTarget::GetTextPointer(Qel3dText* text, WORD resource)
{
    RequireConnected();
    void* v = nullptr;
    Qel3dTextGetValues(text, (int)resource, &v, 0);
    return v;
}

void CQelCmdTarget::SetLong(WORD resource, LONG value)
{
    Change([&](Qel3dGraph* g) { Qel3dSetValues(g, (int)resource, (int)value, 0); });
}

void CQelCmdTarget::SetShort(WORD resource, short value) { SetLong(resource, value); }

void CQelCmdTarget::SetDouble(WORD resource, double value)
{
    Change([&](Qel3dGraph* g) { Qel3dSetValues(g, (int)resource, value, 0); });
}

void CQelCmdTarget::SetPointer(WORD resource, const void* value)
{
    Change([&](Qel3dGraph* g) { Qel3dSetValues(g, (int)resource, value, 0); });
}

// Both values go in one engine call, so a single after-step follows. Two calls of SetLong would
// run it twice, with the chart between the two values after the first.
void CQelCmdTarget::SetTwo(WORD r1, LONG v1, WORD r2, LONG v2)
{
    Change([&](Qel3dGraph* g) { Qel3dSetValues(g, (int)r1, (int)v1, (int)r2, (int)v2, 0); });
}

void CQelCmdTarget::SetThree(WORD r1, LONG v1, WORD r2, LONG v2, WORD r3, LONG v3)
{
    Change([&](Qel3dGraph* g) { Qel3dSetValues(g, (int)r1, (int)v1, (int)r2, (int)v2, (int)r3, (int)v3, 0); });
}

void CQelCmdTarget::SetTextLong(Qel3dText* text, WORD resource, LONG value)
{
    // The graph argument is unused because the text object is the target; going through Change
    // still brings the connection check and the after-step.
    Change([&](Qel3dGraph*) { Qel3dTextSetValues(text, (int)resource, (int)value, 0); });
}

void CQelCmdTarget::SetTextShort(Qel3dText* text, WORD resource, short value) { SetTextLong(text, resource, value); }

void CQelCmdTarget::SetTextDouble(Qel3dText* text, WORD resource, double value)
{
    Change([&](Qel3dGraph*) { Qel3dTextSetValues(text, (int)resource, value, 0); });
}

void CQelCmdTarget::SetTextPointer(Qel3dText* text, WORD resource, const void* value)
{
    Change([&](Qel3dGraph*) { Qel3dTextSetValues(text, (int)resource, value, 0); });
}

void CQelCmdTarget::SetXYColor(int x, int y, int color)
{
    Change([&](Qel3dGraph* g) { Qel3dSetXYColor(g, x, y, color); });
}

void CQelCmdTarget::SetLegendString(int index, LPCTSTR text)
{
    Change([&](Qel3dGraph* g) { Qel3dSetLegendString(g, index, text); });
}

void CQelCmdTarget::SetDataLabel(int axis, int index, LPCTSTR text)
{
    Change([&](Qel3dGraph* g) { Qel3dSetDataLabel(g, axis, index, text); });
}

void CQelCmdTarget::SetContourStyle(int index, const Qel3dContourStyle* style, int scaled)
{
    Change([&](Qel3dGraph* g) { Qel3dSetContourStyle(g, index, style, scaled); });
    // Reached only when Change returned normally, so a raise leaves the collection without a note.
    NoteContourStyleSet();
}
// }====

// {==== engine values and the engine-resource rows
QelTextValues* CQelCmdTarget::GetTextValues()
{
    // Starts at this object, so a label finds itself.
    for (CQelCmdTarget* o = this; o; o = o->GetParentObject())
        if (QelTextValues* t = o->AsTextValues())
            return t;
    return nullptr;
}

// Below a chart label (object id 7) a value lives with the label, which
// keeps pending values for its text object; an object of id 7 that no
// label holds (detached) reaches nothing.
QelTextValues* CQelCmdTarget::RequireTextValues()
{
    QelTextValues* t = GetTextValues();
    if (!t)
        RaiseError(vkErrorNotConnected);
    return t;
}

void CQelCmdTarget::ReadResource(WORD resource, VARTYPE vt, VARIANT* out)
{
    // Must come before the graph wrappers: values below a label may still be pending and are then
    // not in the engine.
    if (m_nObjectId == kQelTextObjectId) {
        RequireTextValues()->ReadTextValue(resource, vt, out);
        return;
    }
    out->vt = vt;
    switch (vt) {
    // Any non-zero engine value becomes VARIANT_TRUE, which is -1; WriteResource turns it back
    // into 1.
    case VT_BOOL: out->boolVal = GetLong(resource) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_I2: out->iVal = GetShort(resource); break;
    case VT_I4: out->lVal = GetLong(resource); break;
    case VT_R8: out->dblVal = GetDouble(resource); break;
    case VT_BSTR: {
        const char* text = static_cast<const char*>(GetPointer(resource));
        // A null text reads as an empty string. The engine's text is copied and not freed here.
        out->bstrVal = platform_bstr_from_text(text ? text : "");
        if (!out->bstrVal) {
            // Set back so that this failure does not leave a VT_BSTR without a string behind.
            out->vt = VT_EMPTY;
            AfxThrowMemoryException();
        }
        break;
    }
    default:
        out->vt = VT_EMPTY;
        qel_detail::type_mismatch();
    }
}

void CQelCmdTarget::WriteResource(WORD resource, const VARIANT& v)
{
    if (m_nObjectId == kQelTextObjectId) {
        RequireTextValues()->WriteTextValue(resource, v);
        return;
    }
    switch (v.vt) {
    case VT_BOOL: SetLong(resource, v.boolVal ? 1 : 0); break;
    case VT_I2: SetShort(resource, v.iVal); break;
    case VT_I4: SetLong(resource, v.lVal); break;
    case VT_R8: SetDouble(resource, v.dblVal); break;
    case VT_BSTR: {
        CString text = AfxStringFromBSTR(v.bstrVal);
        // The buffer belongs to the local CString, so the pointer is good only for the length of
        // this call.
        SetPointer(resource, (LPCTSTR)text);
        break;
    }
    default:
        qel_detail::type_mismatch();
    }
}

namespace {

// The resource of a row for this object (raising when it has none); a
// put takes the row's put resource when it has one.
WORD row_resource(CQelCmdTarget* obj, const QelBinding& b, bool put = false)
{
    // Checked first so that a detached object reports vkErrorNotConnected and not a missing
    // property.
    obj->RequireConnected();
    if (put && b.row->put_res.count > 0) {
        // Uses the plain object id and index, not MapObjectId and MapIndex. A row with put
        // resources does not fall back to its read resource when no entry matches.
        WORD id = b.row->put_res.find(obj->GetObjectId(), obj->GetIndex());
        if (id == 0xFFFF)
            obj->RaiseError(vkErrorNoSuchProperty);
        return id;
    }
    return obj->GetResourceId(b.row->member, obj->GetObjectId(), obj->GetIndex(), true);
}

}  // namespace

void qel_resource_get(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT*, VARIANT* result)
{
    auto* obj = static_cast<CQelCmdTarget*>(self);
    const QelBinding& b = qel_binding(e);
    WORD id = row_resource(obj, b);
    if (b.row->mask) {
        VARIANT bits;
        VariantInit(&bits);
        obj->ReadResource(id, VT_I4, &bits);
        result->vt = VT_BOOL;
        // True only when all bits of the mask are set: with mask 6, a value of 7 gives true and a
        // value of 2 gives false.
        result->boolVal = ((unsigned)bits.lVal & b.row->mask) == b.row->mask ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    }
    obj->ReadResource(id, b.sig->vt, result);
}

void qel_resource_put(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT*)
{
    auto* obj = static_cast<CQelCmdTarget*>(self);
    const QelBinding& b = qel_binding(e);
    WORD id = row_resource(obj, b, true);
    // The new value follows the parameters, so a property without parameters has it in args[0].
    // The copy is shallow: a string still belongs to args and is not cleared here.
    VARIANT v = args[e.nParams];
    if (b.row->mask) {
        VARIANT bits;
        VariantInit(&bits);
        obj->ReadResource(id, VT_I4, &bits);
        unsigned was = (unsigned)bits.lVal;
        // Changes the row's own bits and keeps the others: with 5 stored and mask 2, true gives 7,
        // while false gives 5 again and returns without an engine call or after-step.
        unsigned now = v.boolVal ? was | b.row->mask : was & ~b.row->mask;
        if (now == was)
            return;   // the bits hold already: nothing is written
        bits.lVal = (LONG)now;
        obj->WriteResource(id, bits);
        return;
    }
    // Translated in the local copy before the write, so a bad colour raises with the chart
    // unchanged.
    if (b.sig->form == qelvt::kColor)
        v.lVal = (LONG)obj->TranslateColor((OLE_COLOR)v.lVal);
    obj->WriteResource(id, v);
}
// }====
