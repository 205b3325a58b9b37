// automation.h - what a C++ host of the chart control includes: the
// control's identifiers, enumerations and interfaces.
//
// A host creates the control through COM (CoCreateInstance with
// CLSID_Virez3U or the ProgID QEL3D_CONTROL_PROGID) and then calls it only
// through these interfaces, early-bound (QueryInterface for
// IID_IVirez3U_Dual and its typed methods) or late-bound through
// IDispatch. Each interface is declared from its member list
// (automation_members.h): a property Name gives get_Name and put_Name
// (putref_Name for object puts), a method gives Name; parameters come in
// declaration order and a result comes last as [out] pointer. Every
// method answers an HRESULT; a failure's description is in the thread's
// error object (GetErrorInfo), and the interfaces answer
// ISupportErrorInfo for themselves.
//
// Ownership follows COM: [in] BSTRs and VARIANTs stay the caller's,
// [out] ones (and interface pointers, with one reference) become the
// caller's.
#pragma once

#include "qel3d/automation_enums.h"
#include "qel3d/automation_ids.h"
#include "qel3d/automation_macros.h"
#include "qel3d/automation_members.h"

#define QEL3D_DECLARE_MEMBER(kind, name, id, T, ...) QEL_PP_CAT(QEL3D_DECLARE_, kind)(name, T, __VA_ARGS__)
#define QEL3D_DECLARE_GET(name, T, ...) \
    virtual HRESULT STDMETHODCALLTYPE get_##name(QEL_PARAMS_THEN(qelvt::T::dual* out, __VA_ARGS__)) = 0;
#define QEL3D_DECLARE_PUT(name, T, ...) \
    virtual HRESULT STDMETHODCALLTYPE put_##name(QEL_PARAMS_THEN(qelvt::T::dual value, __VA_ARGS__)) = 0;
#define QEL3D_DECLARE_PROP(name, T, ...) QEL3D_DECLARE_GET(name, T, __VA_ARGS__) QEL3D_DECLARE_PUT(name, T, __VA_ARGS__)
#define QEL3D_DECLARE_PROPREF(name, T, ...)            \
    QEL3D_DECLARE_PROP(name, T, __VA_ARGS__)           \
    virtual HRESULT STDMETHODCALLTYPE putref_##name(QEL_PARAMS_THEN(qelvt::T::dual value, __VA_ARGS__)) = 0;
#define QEL3D_DECLARE_GETREF(name, T, ...)             \
    QEL3D_DECLARE_GET(name, T, __VA_ARGS__)            \
    virtual HRESULT STDMETHODCALLTYPE putref_##name(QEL_PARAMS_THEN(qelvt::T::dual value, __VA_ARGS__)) = 0;
#define QEL3D_DECLARE_METHOD(name, T, ...) \
    virtual HRESULT STDMETHODCALLTYPE name(QEL_PARAMS_THEN(qelvt::T::dual* out, __VA_ARGS__)) = 0;
#define QEL3D_DECLARE_CALL(name, T, ...) virtual HRESULT STDMETHODCALLTYPE name(QEL_PARAMS(__VA_ARGS__)) = 0;
#define QEL3D_DECLARE_DISP_GET(name, T, ...)
#define QEL3D_DECLARE_DISP_PROPREF(name, T, ...)
#define QEL3D_DECLARE_EVENT(name, T, ...)

#define QEL3D_DECLARE_INTERFACE(name, list, kind) QEL3D_DECLARE_INTERFACE_##kind(name, list)
#define QEL3D_DECLARE_INTERFACE_DUAL(name, list) \
    struct name : IDispatch {                    \
        QEL3D_MEMBERS_##list(QEL3D_DECLARE_MEMBER) \
    };
#define QEL3D_DECLARE_INTERFACE_DISPATCH(name, list) struct name : IDispatch {};
#define QEL3D_DECLARE_INTERFACE_EVENTS(name, list) struct name : IDispatch {};
QEL3D_TYPELIB_INTERFACES(QEL3D_DECLARE_INTERFACE)
