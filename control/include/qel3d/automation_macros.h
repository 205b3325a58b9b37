// automation_macros.h - the vocabulary of the member lists: value tags
// and the preprocessor loops that expand a list.
//
// A member list (automation_members.h) describes one interface as its
// type library would: a row per member,
//
//   M(kind, Name, dispid, Type, (ParamType, ParamName)...)
//
// kind  GET, PUT, PROP (get + put), PROPREF (get + put + putref),
//       GETREF (get + putref: an object property set only by reference),
//       METHOD (with a result), CALL (without one), and the members only a
//       dispatch interface has: DISP_GET, DISP_PROPREF, EVENT;
// Type  a tag of namespace qelvt (below): Bool, I2, I4, R8, Bstr, Color,
//       Variant, OptVariant, Dispatch, Unknown, Object<IFoo_Dual>, None, and for event
//       parameters Ref<T>.
//
// Each tag names the C++ type of the dual interface (`dual`) and the
// VARTYPE the dispatch interface and the type library give (`vt`). The
// expansions (the interface declarations for hosts, the dual glue, the
// signature tables of the implementation) live beside their users.
//
// [SECTION] value tags   [SECTION] loops over parameters
#pragma once

#include "platform/ole.h"

// {==== [SECTION] value tags
namespace qelvt {
// How a value of a tag is handled beyond its VARTYPE.
enum Form : unsigned char {
    kPlain,    // as its VARTYPE says
    kColor,    // an OLE_COLOR: -1 passes, other values are translated on put
    kObject,   // an object: the dual interface answers the interface of the tag
};
struct None     { using dual = void;         static constexpr VARTYPE vt = VT_EMPTY;    static constexpr Form form = kPlain; };
struct Bool     { using dual = VARIANT_BOOL; static constexpr VARTYPE vt = VT_BOOL;     static constexpr Form form = kPlain; };
struct I2       { using dual = short;        static constexpr VARTYPE vt = VT_I2;       static constexpr Form form = kPlain; };
struct I4       { using dual = LONG;         static constexpr VARTYPE vt = VT_I4;       static constexpr Form form = kPlain; };
struct R8       { using dual = double;       static constexpr VARTYPE vt = VT_R8;       static constexpr Form form = kPlain; };
struct Bstr     { using dual = BSTR;         static constexpr VARTYPE vt = VT_BSTR;     static constexpr Form form = kPlain; };
struct Color    { using dual = OLE_COLOR;    static constexpr VARTYPE vt = VT_I4;       static constexpr Form form = kColor; };
struct Variant  { using dual = VARIANT;      static constexpr VARTYPE vt = VT_VARIANT;  static constexpr Form form = kPlain; };
// A VARIANT parameter a caller may leave out (it then arrives as VT_ERROR
// with DISP_E_PARAMNOTFOUND, an omitted argument).
struct OptVariant { using dual = VARIANT;   static constexpr VARTYPE vt = VT_VARIANT;  static constexpr Form form = kPlain;
                    static constexpr bool optional = true; };
struct Dispatch { using dual = IDispatch*;   static constexpr VARTYPE vt = VT_DISPATCH; static constexpr Form form = kPlain; };
struct Unknown  { using dual = IUnknown*;    static constexpr VARTYPE vt = VT_UNKNOWN;  static constexpr Form form = kPlain; };
// An object property or result: the dispatch interface answers its
// IDispatch, the dual interface the interface I (queried from it).
template <class I> struct Object {
    using dual = I*;
    using iface = I;
    static constexpr VARTYPE vt = VT_DISPATCH;
    static constexpr Form form = kObject;
};
// A by-reference event parameter.
template <class T> struct Ref {
    using dual = typename T::dual*;
    static constexpr VARTYPE vt = (VARTYPE)(T::vt | VT_BYREF);
    static constexpr Form form = kPlain;
};
}  // namespace qelvt
// }====

// {==== [SECTION] loops over parameters
#define QEL_PP_CAT(a, b) QEL_PP_CAT_(a, b)
#define QEL_PP_CAT_(a, b) a##b
#define QEL_PP_COMMA() ,
#define QEL_PP_NOTHING()
// The number of arguments, 0 to 8.
#define QEL_PP_NARG(...) QEL_PP_NARG_(__VA_ARGS__ __VA_OPT__(,) 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define QEL_PP_NARG_(a1, a2, a3, a4, a5, a6, a7, a8, n, ...) n
// F applied to each parenthesised argument, with S() between two of them:
// QEL_PP_EACH(F, QEL_PP_COMMA, (I2, a), (R8, b)) is F(I2, a) , F(R8, b).
#define QEL_PP_EACH(F, S, ...) QEL_PP_CAT(QEL_PP_EACH_, QEL_PP_NARG(__VA_ARGS__))(F, S, __VA_ARGS__)
#define QEL_PP_EACH_0(F, S, ...)
#define QEL_PP_EACH_1(F, S, a) F a
#define QEL_PP_EACH_2(F, S, a, ...) F a S() QEL_PP_EACH_1(F, S, __VA_ARGS__)
#define QEL_PP_EACH_3(F, S, a, ...) F a S() QEL_PP_EACH_2(F, S, __VA_ARGS__)
#define QEL_PP_EACH_4(F, S, a, ...) F a S() QEL_PP_EACH_3(F, S, __VA_ARGS__)
#define QEL_PP_EACH_5(F, S, a, ...) F a S() QEL_PP_EACH_4(F, S, __VA_ARGS__)
#define QEL_PP_EACH_6(F, S, a, ...) F a S() QEL_PP_EACH_5(F, S, __VA_ARGS__)
#define QEL_PP_EACH_7(F, S, a, ...) F a S() QEL_PP_EACH_6(F, S, __VA_ARGS__)
#define QEL_PP_EACH_8(F, S, a, ...) F a S() QEL_PP_EACH_7(F, S, __VA_ARGS__)

// One parameter (Type, Name) as a declaration of the dual interface.
#define QEL_PARAM_DECL(T, name) qelvt::T::dual name
// The parameter list of a member, with `last` (the result or the put
// value) after the parameters, or alone.
#define QEL_PARAMS_THEN(last, ...) QEL_PP_EACH(QEL_PARAM_DECL, QEL_PP_COMMA, __VA_ARGS__) __VA_OPT__(,) last
#define QEL_PARAMS(...) QEL_PP_EACH(QEL_PARAM_DECL, QEL_PP_COMMA, __VA_ARGS__)
// }====
