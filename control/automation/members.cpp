// members.cpp - building a class's dispatch map from its interface
// signature and its rows, and the IsDefault and code loops.
//
// The map is built once per class, at its first use: one entry per
// member of the interface that the dispatch interface answers and a row
// serves, each entry's data a QelBinding (row, signature, class) kept in
// the class's Built record, which lives as long as the class's static
// description. Every put goes through row_put, which checks the value
// before the row's own put runs, so the check of a row is written once
// and holds for the dual interface, IDispatch and loading alike.
#include "automation/members.h"

#include "automation/errors.h"
#include "automation/qel_cmdtarget.h"
#include "platform/framework/propexchange.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

// Defined with CQelCmdTarget: the engine resource of a row.
void qel_resource_get(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT* result);
void qel_resource_put(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT* result);

namespace {

[[noreturn]] void bad_table(const QelClass& cls, const char* what, const char* member)
{
    throw std::logic_error(std::string(cls.type_name ? cls.type_name : "?") + ": " + what + " (" +
                           (member ? member : "?") + ")");
}

// The value a put carries, of the member's declared type.
const VARIANT& put_value(const AFX_DISPMAP_ENTRY& e, VARIANT* args) { return args[e.nParams]; }

double number_in(const VARIANT& v)
{
    switch (v.vt) {
    case VT_BOOL: return v.boolVal ? 1 : 0;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    default: return std::nan("");
    }
}

// Whether a put value passes the row's check.
bool check_passes(const QelCheck& c, const VARIANT& v)
{
    switch (c.kind) {
    case QelCheck::kNone:
        return true;
    case QelCheck::kEnum:
        return v.vt == VT_I2 && qel_enum_valid(c.enumeration, v.iVal);
    case QelCheck::kRange: {
        double d = number_in(v);
        return d >= c.lo && d <= c.hi;   // NaN refused too
    }
    }
    return false;
}

// The row's check on a put value; raises its error.
void check_value(const QelCheck& c, const VARIANT& v, bool with_control)
{
    if (!check_passes(c, v))
        qel_raise_error(c.error, with_control);
}

bool with_control_of(CCmdTarget* self, const QelClass& cls)
{
    return cls.has_control ? cls.has_control(self) : true;
}

// Whether a put of `v` through the row is refused as not finite: doubles
// the engine would drop without a word.
bool refused_as_not_finite(const QelRow& row, const VARIANT& v)
{
    return row.on_engine() && v.vt == VT_R8 && !std::isfinite(v.dblVal);
}

void row_put(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT* result)
{
    const QelBinding& b = qel_binding(e);
    if (refused_as_not_finite(*b.row, put_value(e, args)))
        qel_raise_error(vkErrorInvalidValue, with_control_of(self, *b.cls));
    check_value(b.row->check, put_value(e, args), with_control_of(self, *b.cls));
    AFX_DISPFN put = b.row->access.put ? b.row->access.put : &qel_resource_put;
    put(self, e, args, result);
}

void row_putref(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT* result)
{
    const QelBinding& b = qel_binding(e);
    check_value(b.row->check, put_value(e, args), with_control_of(self, *b.cls));
    b.row->access.putref(self, e, args, result);
}

void build(const QelClass& cls)
{
    auto built = std::make_unique<QelClass::Built>();
    const QelInterfaceSig& sig = *cls.iface;
    for (const QelRow& r : cls.rows) {
        if (r.member < 0 || r.member >= (int)sig.count)
            bad_table(cls, "a row names no member of the interface", nullptr);
        if (r.alias >= (int)sig.count)
            bad_table(cls, "an alias names no member", sig.members[r.member].name);
    }
    built->bindings.reserve(sig.count);
    built->entries.reserve(sig.count);
    for (UINT i = 0; i < sig.count; i++) {
        const QelMemberSig& m = sig.members[i];
        if (!(m.kind & kQelOnDisp) || (m.kind & kQelEvent))
            continue;
        const QelRow* row = cls.row_of((int)i);
        if (!row)
            continue;   // not built yet
        const QelAccess& a = row->access;
        bool engine = row->on_engine();
        if (engine && !cls.has_control)
            bad_table(cls, "an engine resource row outside the object model", m.name);
        if (row->mask && (!engine || m.vt != VT_BOOL))
            bad_table(cls, "a bit mask row that is no Bool member on a resource", m.name);
        if (row->code.how == QelWrite::kEnum && (m.vt != VT_I2 || !qel_has_constant_writer(row->code.enumeration)))
            bad_table(cls, "a constant-name row that is no I2 member of an enumeration with a writer", m.name);
        AFX_DISPMAP_ENTRY e = {};
        e.name = m.name;
        e.dispid = m.dispid;
        e.kind = (m.kind & kQelMethod) ? afxDispMethod : afxDispProperty;
        e.vt = m.vt;
        e.params = m.params;
        e.nParams = m.nparams;
        e.get = (m.kind & kQelGet) || (m.kind & kQelMethod) ? (engine ? &qel_resource_get : a.get) : nullptr;
        e.put = (m.kind & kQelPut) && (engine || a.put) ? &row_put : nullptr;
        e.putref = (m.kind & kQelPutRef) && a.putref ? &row_putref : nullptr;
        if (((m.kind & (kQelGet | kQelMethod)) && !e.get) || ((m.kind & kQelPut) && !e.put))
            bad_table(cls, "a row lacks an accessor its member needs", m.name);
        built->bindings.push_back(QelBinding{ row, &m, &cls });
        e.data = &built->bindings.back();
        built->entries.push_back(e);
    }
    built->map = std::make_unique<AFX_DISPMAP>(cls.base_map, built->entries.data(), built->entries.size());
    cls.built = std::move(built);
}

// The object id the per-id defaults are looked up by; -1 for the control.
int object_id_of(const QelClass& cls, CCmdTarget* self)
{
    return cls.has_control ? static_cast<CQelCmdTarget*>(self)->GetObjectId() : -1;
}

// A member's entry of the class's map; throws when there is none.
const AFX_DISPMAP_ENTRY& entry_of(const QelClass& cls, int member)
{
    const AFX_DISPMAP& map = qel_dispatch_map(cls);
    const AFX_DISPMAP_ENTRY* e = map.Find(cls.iface->members[member].dispid);
    if (!e || !e->data || qel_binding(*e).cls != &cls)
        bad_table(cls, "an order list names a member without a row", cls.iface->members[member].name);
    return *e;
}

}  // namespace

int QelInterfaceSig::index_of(const char* name) const
{
    for (UINT i = 0; i < count; i++)
        if (std::strcmp(members[i].name, name) == 0)
            return (int)i;
    return -1;
}

WORD QelResMap::find(int object_id, int index) const
{
    for (unsigned i = 0; i < count; i++) {
        const QelResEntry& r = entries[i];
        if ((r.object_id == kQelAny || r.object_id == object_id) && (r.index == kQelAny || r.index == index))
            return r.resource;
    }
    return 0xFFFF;
}

const QelRow* QelClass::row_of(int member) const
{
    for (const QelRow& r : rows)
        if (r.member == member)
            return r.alias >= 0 ? row_of(r.alias) : &r;
    return nullptr;
}

const AFX_DISPMAP& qel_dispatch_map(const QelClass& cls)
{
    std::call_once(cls.once, [&] { build(cls); });
    return *cls.built->map;
}

bool QelValue::equals(const VARIANT& v) const
{
    switch (kind) {
    case kNone:
        return true;
    case kNumber:
        if (v.vt == VT_BOOL)
            return (v.boolVal != 0) == (number != 0);
        return number_in(v) == number;   // exact; NaN never equals
    case kText:
        if (v.vt == VT_EMPTY)
            return !text || !*text;
        if (v.vt != VT_BSTR)
            return false;
        return AfxStringFromBSTR(v.bstrVal) == CString(text);
    }
    return false;
}

// {==== accessors
namespace qel_detail {

void type_mismatch() { throw std::logic_error("a row's C++ types do not carry its member's VARTYPE"); }

void child_get(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT*, VARIANT* result)
{
    CQelCmdTarget* child = qel_binding(e).row->access.child(self);
    result->vt = VT_DISPATCH;
    result->pdispVal = child->GetIDispatch(TRUE);
}

}  // namespace qel_detail
// }====

// {==== loops
void qel_read_member(const QelClass& cls, CCmdTarget* self, int member, VARIANT* out)
{
    VariantInit(out);
    const AFX_DISPMAP_ENTRY& e = entry_of(cls, member);
    if (e.get && e.nParams == 0)
        e.get(self, e, nullptr, out);
}

void qel_write_member(const QelClass& cls, CCmdTarget* self, int member, const VARIANT& value)
{
    const AFX_DISPMAP_ENTRY& e = entry_of(cls, member);
    if (!e.put || e.nParams != 0)
        bad_table(cls, "a member written without a put", cls.iface->members[member].name);
    VARIANT arg = value;
    e.put(self, e, &arg, nullptr);
}

bool qel_is_default(const QelClass& cls, CCmdTarget* self)
{
    for (const QelStep& s : cls.default_order) {
        if (s.is_default) {
            if (!s.is_default(self))
                return false;
            continue;
        }
        if (s.member < 0 || !s.holds_for(self))
            continue;
        const QelRow* row = cls.row_of(s.member);
        if (!row)
            bad_table(cls, "a default step names a member without a row", cls.iface->members[s.member].name);
        if (row->access.child) {
            if (!row->access.child(self)->IsDefault())
                return false;
            continue;
        }
        QelOwnedVariant v;
        qel_read_member(cls, self, s.member, &v);
        if (!row->default_for(QelLoop::kIsDefault, self, object_id_of(cls, self)).equals(v))
            return false;
    }
    return true;
}

namespace {

// A default as a VARIANT of the member's type (texts as BSTRs, owned).
void default_variant(const QelValue& def, VARTYPE vt, VARIANT* out)
{
    VariantInit(out);
    if (vt == VT_BSTR) {
        out->vt = VT_BSTR;
        out->bstrVal = platform_bstr_from_text(def.text ? def.text : "");
        return;
    }
    VARIANT d;
    d.vt = VT_R8;
    d.dblVal = def.number;
    if (vt == VT_BOOL) {
        out->vt = VT_BOOL;
        out->boolVal = def.number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (FAILED(VariantChangeType(out, &d, 0, vt))) {
        throw std::logic_error("a default does not fit its member's type");
    }
}

// One property through the exchange: the value is held in the C++ form
// ExchangeProp takes for the member's VARTYPE.
void exchange_property(const QelClass& cls, CCmdTarget* self, CPropExchange* px, int member, const QelRow& row,
                       QelVersion loaded)
{
    const QelMemberSig& m = cls.iface->members[member];
    const QelValue def = row.default_for(QelLoop::kExchange, self, object_id_of(cls, self));
    bool loading = px->IsLoading();
    if (loading && qel_older(loaded, row.px.since)) {
        QelOwnedVariant d;
        default_variant(def, m.vt, &d);
        qel_write_member(cls, self, member, d);
        return;
    }
    QelOwnedVariant now, out;
    if (!loading)
        qel_read_member(cls, self, member, &now);
    switch (m.vt) {
    case VT_BOOL: {
        BOOL v = now.vt == VT_BOOL && now.boolVal, d = def.number != 0;
        px->ExchangeProp(row.px.key, VT_BOOL, &v, &d);
        out.vt = VT_BOOL;
        out.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case VT_I2: {
        short v = now.vt == VT_I2 ? now.iVal : 0, d = (short)def.number;
        px->ExchangeProp(row.px.key, VT_I2, &v, &d);
        out.vt = VT_I2;
        out.iVal = v;
        break;
    }
    case VT_I4: {
        // Colours too: they are saved as PX_Long values.
        LONG v = now.vt == VT_I4 ? now.lVal : 0, d = (LONG)(long long)def.number;
        px->ExchangeProp(row.px.key, VT_I4, &v, &d);
        out.vt = VT_I4;
        out.lVal = v;
        break;
    }
    case VT_R8: {
        double v = now.vt == VT_R8 ? now.dblVal : 0, d = def.number;
        px->ExchangeProp(row.px.key, VT_R8, &v, &d);
        out.vt = VT_R8;
        out.dblVal = v;
        break;
    }
    case VT_BSTR: {
        CString v = now.vt == VT_BSTR ? AfxStringFromBSTR(now.bstrVal) : CString(), d(def.text);
        px->ExchangeProp(row.px.key, VT_BSTR, &v, &d);
        out.vt = VT_BSTR;
        out.bstrVal = v.AllocSysString();
        break;
    }
    default:
        bad_table(cls, "a member of this type cannot be exchanged", m.name);
    }
    if (loading) {
        // A stored double the put would refuse keeps the value as it is,
        // so no description fails for it.
        if (refused_as_not_finite(row, out))
            return;
        if (!check_passes(row.check, out))
            AfxThrowArchiveException(CArchiveException::badFormat);
        // A value the put refuses otherwise (a colour that translates to
        // none, a property the object lacks) is a bad description too.
        try {
            qel_write_member(cls, self, member, out);
        } catch (const COleDispatchException&) {
            AfxThrowArchiveException(CArchiveException::badFormat);
        }
    }
}

}  // namespace

void qel_exchange_member(const QelClass& cls, CCmdTarget* self, CPropExchange* px, int member, QelVersion loaded)
{
    const QelRow* row = cls.row_of(member);
    if (!row || !row->px.key)
        bad_table(cls, "a member exchanged without a key", cls.iface->members[member].name);
    exchange_property(cls, self, px, member, *row, loaded);
}

void qel_require_bytes(CPropExchange* px, double count, double bytes)
{
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badFormat);
    if (count * bytes > (double)px->GetBytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void qel_exchange(const QelClass& cls, CCmdTarget* self, CPropExchange* px, QelVersion loaded)
{
    for (const QelStep& s : cls.exchange_order) {
        if (s.exchange) {
            s.exchange(self, px);
            continue;
        }
        if (s.member < 0 || !s.holds_for(self))
            continue;
        const QelRow* row = cls.row_of(s.member);
        if (!row)
            bad_table(cls, "an exchange step names a member without a row", cls.iface->members[s.member].name);
        if (row->access.child)
            row->access.child(self)->DoPropExchange(px);
        else if (row->px.key)
            exchange_property(cls, self, px, s.member, *row, loaded);
    }
}

void qel_write_code(const QelClass& cls, CCmdTarget* self, QelCodeSink& sink)
{
    for (const QelStep& s : cls.code_order) {
        if (s.write_code) {
            s.write_code(self, sink);
            continue;
        }
        if (s.member < 0 || !s.holds_for(self))
            continue;
        const QelRow* row = cls.row_of(s.member);
        if (!row)
            bad_table(cls, "a code step names a member without a row", cls.iface->members[s.member].name);
        const char* name = row->code.name ? row->code.name : cls.iface->members[s.member].name;
        if (row->access.child) {
            sink.Child(name, row->access.child(self));
            continue;
        }
        if (row->code.how == QelWrite::kNone)
            continue;
        QelOwnedVariant v;
        qel_read_member(cls, self, s.member, &v);
        QelCode rule = row->code;
        rule.def = row->default_for(QelLoop::kCode, self, object_id_of(cls, self));
        sink.Put(name, v, rule);
    }
}
// }====
