// members.h - one description per member: the rows of an automation
// class and what dispatch, the dual interfaces, IsDefault, persistence
// and code generation make of them.
//
// What a member IS (name, dispid, kind, types) is its interface's member
// list (qel3d/automation_members.h), expanded into a QelInterfaceSig.
// What a member DOES is a row of its class's table (QelRow): the member
// it serves, how its value is reached (an engine resource by object id and
// index, a field, typed accessors, a child object), its validation, its
// exchange key with PX type, default and version gate, its IsDefault
// default and its code writer with default. A class is a QelClass: its
// interface, its rows and three order lists (exchange, IsDefault, code),
// which the Parts give separately because they differ.
//
// From a QelClass, qel_dispatch_map builds the class's AFX_DISPMAP (the
// framework's IDispatch and the dual glue both call its rows), and the
// loops over the order lists are IsDefault, DoPropExchange and WriteCode.
// Hand code is left for algorithms: a row's accessor, or a hand-written
// step in an order list.
//
// Invariants: a member without a row is not built yet (E_NOTIMPL on the
// dual interface, DISP_E_MEMBERNOTFOUND late-bound); a row's accessor
// types must carry the member's declared VARTYPEs (checked when the map is
// built, which the class-table test does for every class); tables and
// lists are static and outlive every object.
//
// How to add a class: see control/automation/HOWTO.md.
//
// [SECTION] signatures   [SECTION] values, checks, persistence, code
// [SECTION] accessors    [SECTION] rows and classes   [SECTION] loops
#pragma once

#include "automation/enums.h"
#include "platform/framework/cmdtarget.h"
#include "qel3d/automation.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>
#include <type_traits>
#include <vector>

class CPropExchange;
class CQelCmdTarget;
struct QelClass;

// {==== [SECTION] signatures
// Member kinds, as bits.
enum : unsigned char {
    kQelGet      = 0x01,   // a property get (or the method itself)
    kQelPut      = 0x02,
    kQelPutRef   = 0x04,
    kQelMethod   = 0x08,   // a method; with kQelGet it has a result
    kQelOnDual   = 0x10,   // declared on the dual interface
    kQelOnDisp   = 0x20,   // answered by the dispatch interface
    kQelEvent    = 0x40,
};

struct QelMemberSig {
    const char*        name;
    DISPID             dispid;
    unsigned char      kind;          // kQel... bits
    VARTYPE            vt;            // the property's type or the result; VT_EMPTY: none
    unsigned char      form;          // qelvt::Form of the type
    const IID*         iface;         // kObject: the dual interface a dual caller gets
    const unsigned*    params;        // nparams declared VARTYPEs, declaration order
    UINT               nparams;
    const char* const* param_names;   // nparams names
};

struct QelInterfaceSig {
    const IID*          iid;
    const char*         name;
    unsigned char       kind;      // kQelOnDual: a dual interface; kQelOnDisp: a dispatch
                                   // interface; kQelEvent: an event interface
    const QelMemberSig* members;   // in member-list order
    UINT                count;
    // The index of the member named `name` (exact spelling); -1 when none.
    int index_of(const char* name) const;
};

// The signature of an interface from its member list `list`:
// QEL_DEFINE_INTERFACE_SIG(IView3D_Dual, IView3D_Dual, DUAL) defines
// qel_sig_IView3D_Dual (kind DUAL, DISPATCH or EVENTS). Each interface
// gets a namespace of its own holding, per member, its parameters'
// VARTYPEs and names, and the member table.
namespace qel_detail {
constexpr unsigned char kSigGET = kQelGet | kQelOnDual | kQelOnDisp;
constexpr unsigned char kSigPUT = kQelPut | kQelOnDual | kQelOnDisp;
constexpr unsigned char kSigPROP = kQelGet | kQelPut | kQelOnDual | kQelOnDisp;
constexpr unsigned char kSigPROPREF = kQelGet | kQelPut | kQelPutRef | kQelOnDual | kQelOnDisp;
constexpr unsigned char kSigGETREF = kQelGet | kQelPutRef | kQelOnDual | kQelOnDisp;
constexpr unsigned char kSigMETHOD = kQelMethod | kQelGet | kQelOnDual | kQelOnDisp;
constexpr unsigned char kSigCALL = kQelMethod | kQelOnDual | kQelOnDisp;
constexpr unsigned char kSigDISP_GET = kQelGet | kQelOnDisp;
constexpr unsigned char kSigDISP_PROPREF = kQelGet | kQelPut | kQelPutRef | kQelOnDisp;
constexpr unsigned char kSigEVENT = kQelEvent | kQelMethod | kQelOnDisp;
constexpr unsigned char kIfaceDUAL = kQelOnDual;
constexpr unsigned char kIfaceDISPATCH = kQelOnDisp;
constexpr unsigned char kIfaceEVENTS = kQelEvent;
// A parameter's declared type as the dispatch map takes it (optional ones marked).
template <class T> constexpr unsigned param_vt()
{
    if constexpr (requires { T::optional; })
        return (unsigned)T::vt | VTS_OPTIONAL;
    else
        return (unsigned)T::vt;
}
template <class T> constexpr const IID* iid_of_tag()
{
    if constexpr (T::form == qelvt::kObject)
        return &qel_iid_of<typename T::iface>();
    else
        return nullptr;
}
}  // namespace qel_detail
#define QEL_SIG_PARAM_VT(T, name) qel_detail::param_vt<qelvt::T>()
#define QEL_SIG_PARAM_NAME(T, name) #name
#define QEL_SIG_ARRAYS(kind, name, id, T, ...)                                                                    \
    constexpr unsigned vts_##name[] = { QEL_PP_EACH(QEL_SIG_PARAM_VT, QEL_PP_COMMA, __VA_ARGS__) __VA_OPT__(, ) 0u }; \
    constexpr const char* names_##name[] = { QEL_PP_EACH(QEL_SIG_PARAM_NAME, QEL_PP_COMMA, __VA_ARGS__)          \
                                             __VA_OPT__(, ) nullptr };
#define QEL_SIG_ROW(kind, name, id, T, ...)                                                                 \
    QelMemberSig{ #name, id, qel_detail::kSig##kind, qelvt::T::vt, qelvt::T::form,                         \
                  qel_detail::iid_of_tag<qelvt::T>(), vts_##name, QEL_PP_NARG(__VA_ARGS__), names_##name },
#define QEL_DEFINE_INTERFACE_SIG(iface, list, kind)                                                  \
    namespace qel_sig_rows_##iface {                                                                 \
    QEL3D_MEMBERS_##list(QEL_SIG_ARRAYS)                                                             \
    constexpr QelMemberSig rows[] = { QEL3D_MEMBERS_##list(QEL_SIG_ROW) QelMemberSig{} };            \
    }                                                                                                \
    const QelInterfaceSig qel_sig_##iface = { &IID_##iface, #iface, qel_detail::kIface##kind,          \
                                              qel_sig_rows_##iface::rows,                            \
                                              (UINT)std::size(qel_sig_rows_##iface::rows) - 1 };

// Every interface of the type library: qel_sig_IVirez3U_Dual, ...
#define QEL_DECLARE_SIG(name, list, kind) extern const QelInterfaceSig qel_sig_##name;
QEL3D_TYPELIB_INTERFACES(QEL_DECLARE_SIG)
#undef QEL_DECLARE_SIG
std::span<const QelInterfaceSig* const> qel_all_interface_sigs();

// A class's member indices: QEL_MEMBER_IDS(IView3D_Dual) declares
// struct IView3D_Members { enum { Parent, Perspective, ... }; } for its rows.
#define QEL_MEMBER_ID(kind, name, ...) name,
#define QEL_MEMBER_IDS(iface)                                  \
    struct iface##_Members {                                   \
        enum : int { QEL3D_MEMBERS_##iface(QEL_MEMBER_ID) count_ }; \
    };
// }====

// {==== [SECTION] values, checks, persistence, code
// A default value as a table states it: a number (booleans as 1 and 0) or
// a text.
struct QelValue {
    enum Kind : unsigned char { kNone, kNumber, kText };
    Kind        kind = kNone;
    double      number = 0;
    const char* text = nullptr;
    constexpr QelValue() = default;
    constexpr QelValue(bool b) : kind(kNumber), number(b ? 1 : 0) {}
    constexpr QelValue(int n) : kind(kNumber), number(n) {}
    constexpr QelValue(double d) : kind(kNumber), number(d) {}
    constexpr QelValue(const char* s) : kind(kText), text(s) {}
    // Whether `v` (of a member's type) equals this default exactly: numbers
    // as doubles (booleans by truth), texts byte for byte, a missing text
    // equal to "".
    bool equals(const VARIANT& v) const;
};

// What a put checks before anything changes.
struct QelCheck {
    enum Kind : unsigned char { kNone, kEnum, kRange };
    Kind    kind = kNone;
    QelEnum enumeration{};             // kEnum: vkErrorInvalidEnum unless a constant
    double  lo = 0, hi = 0;            // kRange: lo <= value <= hi, else `error`
    int     error = vkErrorOutOfRange;
};
constexpr QelCheck qel_enum_check(QelEnum e) { return { QelCheck::kEnum, e, 0, 0, vkErrorInvalidEnum }; }
constexpr QelCheck qel_range(double lo, double hi, int error = vkErrorOutOfRange)
{
    return { QelCheck::kRange, QelEnum{}, lo, hi, error };
}
constexpr QelCheck qel_at_least(double lo, int error = vkErrorOutOfRange) { return qel_range(lo, 1.0e308, error); }

// A saved-format version triple.
struct QelVersion {
    WORD major = 0, minor = 0, revision = 0;
};
// The version every save writes.
constexpr QelVersion kQelCurrentVersion = { 8, 0, 7 };
constexpr bool qel_older(QelVersion a, QelVersion b)
{
    return a.major != b.major ? a.major < b.major : a.minor != b.minor ? a.minor < b.minor : a.revision < b.revision;
}

// How a member is exchanged. The PX type follows the member's type (Bool
// PX_Bool, I2 PX_Short, I4 and Color PX_Long, R8 PX_Double, Bstr
// PX_String). Loading puts the value through the member's put; a value
// its check refuses makes the description a bad one (CArchiveException
// badFormat), so nothing a setter would refuse gets in by a file. A
// description older than `since` lacks the value, which then takes its
// default, as a reset gives it: a load gives the same chart whatever was
// shown before.
struct QelPersist {
    const char* key = nullptr;    // null: not exchanged
    QelValue    def = {};         // the default; also what a reset gives
    QelVersion  since = {};       // loaded only from this version on
};

// How a member is written into generated code.
enum class QelWrite : unsigned char {
    kNone,        // not written
    kDifferent,   // when it differs from its default
    kAlways,
    kEnum,        // as the constant's name, when it differs from its default
};
struct QelCode {
    QelWrite    how = QelWrite::kNone;
    const char* name = nullptr;   // null: the member's name
    QelValue    def = {};         // kNone: the exchange's default
    QelEnum     enumeration{};    // kEnum
};
// }====

// {==== [SECTION] accessors
// How a row reaches its value: the functions its dispatch entry calls
// (AFX_DISPFN: arguments in declaration order, already of their declared
// types, a put's value after them), and for a child object the child.
struct QelAccess {
    AFX_DISPFN get = nullptr;
    AFX_DISPFN put = nullptr;
    AFX_DISPFN putref = nullptr;
    CQelCmdTarget* (*child)(CCmdTarget* self) = nullptr;
};

namespace qel_detail {

template <class F> struct fn_traits;
template <class C, class R, class... A> struct fn_traits<R (C::*)(A...)> {
    using cls = C;
    using ret = R;
    using args = std::tuple<A...>;
};
template <class C, class R, class... A> struct fn_traits<R (C::*)(A...) const> : fn_traits<R (C::*)(A...)> {};
template <class M> struct field_traits;
template <class C, class T> struct field_traits<T C::*> {
    using cls = C;
    using type = T;
};

// A parameter of C++ type P from argument `v` (of its declared type).
// Holds a converted text for the call.
template <class P> struct ArgOf {
    using U = std::remove_cvref_t<P>;
    CString text;
    P get(VARIANT& v);
};
// A result of C++ type R stored as declared type `vt`.
template <class R> void store_result(R&& r, VARTYPE vt, VARIANT* out);
// The value of `v` for the numeric C++ type T.
template <class T> T number_of(const VARIANT& v);

[[noreturn]] void type_mismatch();   // a row whose C++ types cannot carry its member's

template <class P> P ArgOf<P>::get(VARIANT& v)
{
    if constexpr (std::is_same_v<U, VARIANT>) {
        return v;
    } else if constexpr (std::is_same_v<U, VARIANT*>) {
        return v.vt == (VT_BYREF | VT_VARIANT) ? v.pvarVal : &v;
    } else if constexpr (std::is_pointer_v<U> && !std::is_same_v<U, BSTR> && !std::is_same_v<U, LPCTSTR> &&
                         !std::is_same_v<U, IDispatch*> && !std::is_same_v<U, IUnknown*>) {
        return static_cast<U>(v.byref);   // a by-reference parameter
    } else if constexpr (std::is_same_v<U, BSTR>) {
        return v.vt == VT_BSTR ? v.bstrVal : (type_mismatch(), nullptr);
    } else if constexpr (std::is_same_v<U, CString> || std::is_same_v<U, LPCTSTR>) {
        if (v.vt != VT_BSTR)
            type_mismatch();
        text = AfxStringFromBSTR(v.bstrVal);
        if constexpr (std::is_same_v<U, CString>)
            return text;
        else
            return (LPCTSTR)text;
    } else if constexpr (std::is_same_v<U, IDispatch*>) {
        return v.vt == VT_DISPATCH ? v.pdispVal : (type_mismatch(), nullptr);
    } else if constexpr (std::is_same_v<U, IUnknown*>) {
        return v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH ? v.punkVal : (type_mismatch(), nullptr);
    } else {
        static_assert(std::is_arithmetic_v<U>, "no conversion from a VARIANT to this parameter type");
        return number_of<U>(v);
    }
}

template <class T> T number_of(const VARIANT& v)
{
    switch (v.vt) {
    case VT_BOOL: return (T)(v.boolVal != 0);
    case VT_I2: return (T)v.iVal;
    case VT_I4: return (T)v.lVal;
    case VT_UI1: return (T)v.bVal;
    case VT_UI4: return (T)v.ulVal;
    case VT_R4: return (T)v.fltVal;
    case VT_R8: return (T)v.dblVal;
    default: type_mismatch();
    }
}

template <class R> void store_result(R&& r, VARTYPE vt, VARIANT* out)
{
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<U, VARIANT>) {
        *out = r;   // handed over
    } else if constexpr (std::is_same_v<U, CString>) {
        out->vt = VT_BSTR;
        out->bstrVal = r.AllocSysString();
    } else if constexpr (std::is_same_v<U, BSTR>) {
        out->vt = VT_BSTR;
        out->bstrVal = r;   // handed over
    } else if constexpr (std::is_same_v<U, IDispatch*>) {
        out->vt = VT_DISPATCH;
        out->pdispVal = r;   // handed over with its reference
    } else if constexpr (std::is_same_v<U, IUnknown*>) {
        out->vt = VT_UNKNOWN;
        out->punkVal = r;
    } else {
        static_assert(std::is_arithmetic_v<U>, "no conversion of this result type to a VARIANT");
        out->vt = vt;
        switch (vt) {
        case VT_BOOL: out->boolVal = r ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_I2: out->iVal = (SHORT)r; break;
        case VT_I4: out->lVal = (LONG)r; break;
        case VT_R8: out->dblVal = (double)r; break;
        case VT_R4: out->fltVal = (float)r; break;
        default: out->vt = VT_EMPTY; type_mismatch();
        }
    }
}

// Calls member function Fn with the entry's arguments; a put's value is
// its last parameter, so the same thunk serves gets, puts and methods.
template <auto Fn> void call_thunk(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT* result)
{
    using T = fn_traits<decltype(Fn)>;
    using Args = typename T::args;
    auto* obj = static_cast<typename T::cls*>(self);
    [&]<size_t... I>(std::index_sequence<I...>) {
        std::tuple<ArgOf<std::tuple_element_t<I, Args>>...> holders;
        if constexpr (std::is_void_v<typename T::ret>)
            (obj->*Fn)(std::get<I>(holders).get(args[I])...);
        else
            store_result((obj->*Fn)(std::get<I>(holders).get(args[I])...), e.vt, result);
    }(std::make_index_sequence<std::tuple_size_v<Args>>());
}

template <auto Field> void field_get(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT*, VARIANT* result)
{
    using F = field_traits<decltype(Field)>;
    auto* obj = static_cast<typename F::cls*>(self);
    if constexpr (std::is_same_v<typename F::type, CString>) {
        CString copy = obj->*Field;
        store_result(copy, e.vt, result);
    } else {
        store_result(obj->*Field, e.vt, result);
    }
}
template <auto Field> void field_put(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT*)
{
    using F = field_traits<decltype(Field)>;
    auto* obj = static_cast<typename F::cls*>(self);
    ArgOf<typename F::type> value;
    obj->*Field = value.get(args[e.nParams]);
    obj->OnOwnValueChanged();
}

template <auto Member> CQelCmdTarget* child_of(CCmdTarget* self)
{
    using F = field_traits<decltype(Member)>;
    return &(static_cast<typename F::cls*>(self)->*Member);
}
void child_get(CCmdTarget* self, const AFX_DISPMAP_ENTRY& e, VARIANT* args, VARIANT* result);

}  // namespace qel_detail

// Typed accessors: `bool GetX()` and `void SetX(bool)`, either may be
// nullptr. Parameters of indexed properties come first; booleans may be
// bool or BOOL, texts CString, LPCTSTR or BSTR (borrowed), objects
// IDispatch* (results with a reference).
template <auto Get, auto Set = nullptr, auto SetRef = nullptr> constexpr QelAccess qel_prop()
{
    QelAccess a;
    if constexpr (!std::is_same_v<decltype(Get), std::nullptr_t>)
        a.get = &qel_detail::call_thunk<Get>;
    if constexpr (!std::is_same_v<decltype(Set), std::nullptr_t>)
        a.put = &qel_detail::call_thunk<Set>;
    if constexpr (!std::is_same_v<decltype(SetRef), std::nullptr_t>)
        a.putref = &qel_detail::call_thunk<SetRef>;
    return a;
}
// A method: `R Fn(params...)`.
template <auto Fn> constexpr QelAccess qel_method() { return qel_prop<Fn>(); }
// A value the object keeps itself; a put stores it and then calls the
// class's OnOwnValueChanged (which sets the control's modified flag).
template <auto Field> constexpr QelAccess qel_field(bool writable = true)
{
    QelAccess a;
    a.get = &qel_detail::field_get<Field>;
    if (writable)
        a.put = &qel_detail::field_put<Field>;
    return a;
}
// An embedded child object: the get answers its IDispatch (one reference
// added); the order lists reach the child itself.
template <auto Member> constexpr QelAccess qel_child()
{
    QelAccess a;
    a.get = &qel_detail::child_get;
    a.child = &qel_detail::child_of<Member>;
    return a;
}
// }====

// {==== [SECTION] rows and classes
// The engine resource of a member, by the object id of the object and the
// index its parent gave it; kQelAny matches every id or index.
constexpr short kQelAny = -32768;
struct QelResEntry {
    short object_id = kQelAny;
    short index = kQelAny;
    WORD  resource = 0xFFFF;
};
struct QelResMap {
    QelResEntry entries[16] = {};
    unsigned char count = 0;
    // The resource for (object id, index); 0xFFFF when none is listed.
    WORD find(int object_id, int index) const;
};
// The same resource for every object of the class.
constexpr QelResMap qel_res(WORD resource)
{
    QelResMap m;
    m.entries[0] = QelResEntry{ kQelAny, kQelAny, resource };
    m.count = 1;
    return m;
}
// Per object id (and index): qel_res({ { 2, kQelAny, HEADER_ADJUST }, { 3, kQelAny, FOOTER_ADJUST } }).
constexpr QelResMap qel_res(std::initializer_list<QelResEntry> rows)
{
    QelResMap m;
    for (const QelResEntry& r : rows)
        if (m.count < std::size(m.entries))
            m.entries[m.count++] = r;
    return m;
}

// A default that holds for one object id only (the control's own
// interior is white on black where every other is "no colour").
struct QelIdDefault {
    short    object_id = kQelAny;   // kQelAny: none
    QelValue value = {};
};

// The loop a default is asked for.
enum class QelLoop : unsigned char { kExchange, kIsDefault, kCode };
// A default that depends on the object itself (a style's row of its
// default table); answering kNone leaves the row's own defaults.
using QelObjectDefault = QelValue (*)(CCmdTarget* self, QelLoop loop);

// One member's behaviour. Fields in declaration order, so tables use
// designated initializers: { .member = M::Perspective, .res = qel_res(PERSPECTIVE_DEPTH), ... }.
// A row without accessors but with a resource map reads and writes the
// engine resource through the object's ReadResource and WriteResource
// (CQelCmdTarget only; by default the graph's): the value form follows
// the member's type (Bool and I4 as 32-bit values, I2 as 16-bit, R8 as a
// double, Bstr as a string, Color translated). Such a row refuses a NaN
// or infinite double with vkErrorInvalidValue (the engine would drop it
// without a word), and loading skips a stored one.
struct QelRow {
    int        member = -1;   // index in the interface's member list
    int        alias = -1;    // another member whose row this one shares (default members)
    QelAccess  access = {};
    QelResMap  res = {};
    // With a resource: a Bool member standing for these bits of the
    // resource's value; a put sets or clears them and writes only when
    // that changes the value.
    unsigned   mask = 0;
    QelCheck   check = {};
    QelPersist px = {};
    QelCode    code = {};
    QelValue   isdef = {};    // what IsDefault compares with; kNone: px.def
    // With res: the resource a put writes when it is not the one a get
    // reads (a location's side); an object id it lacks refuses the put
    // with vkErrorNoSuchProperty.
    QelResMap  put_res = {};
    // For this object id, the default of the exchange, the reset,
    // IsDefault and code alike.
    QelIdDefault id_default = {};
    // For some objects the default depends on the object (object_default).
    QelObjectDefault object_default = nullptr;
    // The default `loop` compares with for `self` (of `object_id`): the
    // object's own, else the object id's, else the loop's, else the
    // exchange's.
    QelValue default_for(QelLoop loop, CCmdTarget* self, int object_id) const
    {
        if (object_default) {
            QelValue v = object_default(self, loop);
            if (v.kind != QelValue::kNone)
                return v;
        }
        if (id_default.object_id == object_id)
            return id_default.value;
        const QelValue& own = loop == QelLoop::kCode ? code.def : loop == QelLoop::kIsDefault ? isdef : px.def;
        return own.kind != QelValue::kNone ? own : px.def;
    }
    // Whether the value is an engine resource (no accessors of its own).
    bool on_engine() const { return !access.get && !access.put && res.count > 0; }
};

// One step of an order list: a member (a property, or a child object,
// which takes the step itself), or a hand-written function. A member step
// may hold only for some objects of the class (`when`: the plot cube's
// interior has no foreground colour, a title's location no size); the
// loops pass over it for the others.
struct QelStep {
    int member = -1;
    void (*exchange)(CCmdTarget* self, CPropExchange* px) = nullptr;
    bool (*is_default)(CCmdTarget* self) = nullptr;
    void (*write_code)(CCmdTarget* self, struct QelCodeSink& sink) = nullptr;
    bool (*when)(CCmdTarget* self) = nullptr;   // null: always
    constexpr QelStep(int m) : member(m) {}
    constexpr QelStep(int m, bool (*w)(CCmdTarget*)) : member(m), when(w) {}
    constexpr QelStep(void (*f)(CCmdTarget*, CPropExchange*)) : exchange(f) {}
    constexpr QelStep(bool (*f)(CCmdTarget*)) : is_default(f) {}
    constexpr QelStep(void (*f)(CCmdTarget*, QelCodeSink&)) : write_code(f) {}
    bool holds_for(CCmdTarget* self) const { return !when || when(self); }
};
// A hand step from a member function of the class: qel_step<&CFoo::ExchangeItems>().
template <auto Fn> constexpr QelStep qel_step()
{
    using T = qel_detail::fn_traits<decltype(Fn)>;
    using C = typename T::cls;
    if constexpr (std::is_same_v<typename T::args, std::tuple<CPropExchange*>>)
        return QelStep(+[](CCmdTarget* s, CPropExchange* px) { (static_cast<C*>(s)->*Fn)(px); });
    else if constexpr (std::is_same_v<typename T::ret, bool>)
        return QelStep(+[](CCmdTarget* s) { return (static_cast<C*>(s)->*Fn)(); });
    else
        return QelStep(+[](CCmdTarget* s, QelCodeSink& k) { (static_cast<C*>(s)->*Fn)(k); });
}

// A member step that holds when the object's `Pred` (`bool () const` or
// `bool ()`) answers true: qel_when<&CInterior::HasForeground>(M::ForegroundColor).
template <auto Pred> constexpr QelStep qel_when(int member)
{
    using C = typename qel_detail::fn_traits<decltype(Pred)>::cls;
    return QelStep(member, +[](CCmdTarget* s) { return (bool)(static_cast<C*>(s)->*Pred)(); });
}

// What the dispatch entry of a row points at.
struct QelBinding {
    const QelRow*       row;
    const QelMemberSig* sig;
    const QelClass*     cls;
};

struct QelClass {
    const QelInterfaceSig*   iface = nullptr;
    const char*              type_name = nullptr;   // GetTypeName; also the code's "a" + name
    std::span<const QelRow>  rows = {};
    std::span<const QelStep> exchange_order = {};
    std::span<const QelStep> default_order = {};
    std::span<const QelStep> code_order = {};
    const AFX_DISPMAP*       base_map = nullptr;    // the base class's dispatch map
    // For an object of the model (a CQelCmdTarget): whether it has a
    // control (the error path), and engine-resource rows are allowed.
    // Null for the control itself, which reports with a control always.
    bool (*has_control)(CCmdTarget* self) = nullptr;

    // Built at first use: the entries and their bindings (never
    // reallocated after building) and the map over them.
    struct Built {
        std::vector<QelBinding>        bindings;
        std::vector<AFX_DISPMAP_ENTRY> entries;
        std::unique_ptr<AFX_DISPMAP>   map;
    };
    mutable std::unique_ptr<Built> built = {};
    mutable std::once_flag once = {};

    // The row serving member `member` (aliases followed); null when none.
    const QelRow* row_of(int member) const;
};

// The class's dispatch map: one entry per member of its interface that
// the dispatch interface answers and a row serves. Throws std::logic_error
// (at the first call) when a row names no member or its accessors lack a
// function the member's kind needs.
const AFX_DISPMAP& qel_dispatch_map(const QelClass& cls);
// The binding behind a dispatch entry of such a map.
inline const QelBinding& qel_binding(const AFX_DISPMAP_ENTRY& e) { return *static_cast<const QelBinding*>(e.data); }
// }====

// {==== [SECTION] loops
// A member's current value through its row (a get without parameters);
// VT_EMPTY when the row has no get.
void qel_read_member(const QelClass& cls, CCmdTarget* self, int member, VARIANT* out);
// Puts `value` through the member's row (checks included).
void qel_write_member(const QelClass& cls, CCmdTarget* self, int member, const VARIANT& value);

// IsDefault over the default order: each property equals its default
// (row.isdef, else row.px.def), each child is default, each hand step
// answers true. Stops at the first that is not.
bool qel_is_default(const QelClass& cls, CCmdTarget* self);

// DoPropExchange over the exchange order, for a description of version
// `loaded` (loading) or the current one (saving, resetting): each property
// by its key, PX type and default, a child by its own DoPropExchange, a
// hand step as it is. A property gated to a later version than `loaded`
// is not read and takes its default.
void qel_exchange(const QelClass& cls, CCmdTarget* self, CPropExchange* px, QelVersion loaded);
// One property's exchange as qel_exchange makes it, for hand steps that
// exchange some rows around an algorithm of their own.
void qel_exchange_member(const QelClass& cls, CCmdTarget* self, CPropExchange* px, int member, QelVersion loaded);

// Fails a load when a `count` read from an archive cannot be right: a
// negative one with CArchiveException badFormat, one whose values of
// `bytes` each cannot all follow in what is left to read with endOfFile.
// A count from an archive never makes the reader allocate more than the
// archive holds.
void qel_require_bytes(CPropExchange* px, double count, double bytes);

// What code generation is written to (the code generator's driver,
// CCodeGeneratorDriver of control/codegen.h): one property value with its
// rule, or a child object by the child step, reached by a property get of
// `name` (Child) or of `name` with arguments (Item: a collection's item,
// e.g. "Item" with the VT_I4 index, arguments in call order). A child that
// is wholly default writes nothing, not even its declaration.
struct QelCodeSink {
    virtual ~QelCodeSink() = default;
    virtual void Put(const char* name, const VARIANT& value, const QelCode& rule) = 0;
    virtual void Child(const char* name, CQelCmdTarget* child) = 0;
    virtual void Item(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item) = 0;
    // A method call of `name` with `args` (in call order) on the current
    // object: with `item`, its result goes into a variable "a" + the
    // item's type name for the item's code, default or not (a collection's
    // Add); without, it goes nowhere.
    virtual void Call(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item) = 0;
    // An indexed put of `name`, always written: `args` are the indices in
    // call order, then the value ("Value" with row, column, value).
    virtual void PutIndexed(const char* name, const VARIANT* args, UINT count) = 0;
};
// WriteCode over the code order.
void qel_write_code(const QelClass& cls, CCmdTarget* self, QelCodeSink& sink);
// }====
