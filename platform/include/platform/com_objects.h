// com_objects.h - reusable COM objects of the platform layer for the
// framework and the hosts: an IEnumVARIANT over a list of values,
// connection points for a container, type information built from tables,
// and an in-memory property bag.
//
// These are not platform calls but building blocks with the same rules:
// no exception crosses an interface, every object counts in
// platform_live_com_objects(), tables handed in are borrowed and must
// outlive every object made from them (static tables of a module stay
// valid until it unloads; a module forgets its type libraries first).
//
// [SECTION] enumerators   [SECTION] connection points
// [SECTION] type information from tables   [SECTION] property bags
#pragma once

#include "platform/com.h"
#include "platform/ole.h"

#include <functional>
#include <memory>
#include <vector>

// {==== [SECTION] enumerators
// An enumerator over copies of `count` values (VariantCopy; E_OUTOFMEMORY
// when one fails, nothing made). Next(n) copies the next values out,
// fetched is set first to 0, S_FALSE when fewer than n were left; a copy
// that fails clears what it made and answers E_OUTOFMEMORY with the
// position unchanged. Clones share the values and start where the source
// stands.
HRESULT  platform_create_enum_variant(const VARIANT* values, ULONG count, IEnumVARIANT** out);
// }====

// {==== [SECTION] connection points
// A connection point that lives inside its container: its AddRef and
// Release are the container's, so a point handed out keeps the container
// (and so itself) alive. Cookies count from 1 and are never reused within
// a point. An advised sink must answer QueryInterface for the point's
// interface (else CONNECT_E_CANNOTCONNECT); the point keeps that
// interface pointer with one reference until Unadvise or its destruction.
class PlatformConnectionPoint final : public IConnectionPoint {
public:
    // `container` is borrowed: the point is a member of the object behind it.
    PlatformConnectionPoint(IConnectionPointContainer* container, REFIID iid);
    ~PlatformConnectionPoint();
    PlatformConnectionPoint(const PlatformConnectionPoint&) = delete;
    PlatformConnectionPoint& operator=(const PlatformConnectionPoint&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG   STDMETHODCALLTYPE AddRef() override;
    ULONG   STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

    const IID& iid() const { return iid_; }
    size_t     count() const { return sinks_.size(); }
    // Calls `fn` with each advised sink (as the point's interface), on a
    // copy of the list with references held, so a sink may unadvise
    // itself or others meanwhile. Exceptions of `fn` are swallowed.
    void       for_each_sink(const std::function<void(IUnknown*)>& fn);
    // Lets every sink go (a control that closes).
    void       unadvise_all();

private:
    struct Sink { DWORD cookie; IUnknown* unk; };   // unk: one reference owned
    IConnectionPointContainer* container_;           // borrowed, the owner
    IID                        iid_;
    std::vector<Sink>          sinks_;                // in cookie order
    DWORD                      next_cookie_ = 1;
};

// The two methods of IConnectionPointContainer over a set of points that
// the container adds (its members, alive as long as itself).
class PlatformConnectionPoints {
public:
    void add(PlatformConnectionPoint* point) { points_.push_back(point); }   // borrowed
    PlatformConnectionPoint* find(REFIID iid) const;                         // null when none
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out);
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** out);        // CONNECT_E_NOCONNECTION
private:
    std::vector<PlatformConnectionPoint*> points_;   // borrowed
};
// }====

// {==== [SECTION] type information from tables
// What hosts read of a class: a type library holds coclasses and
// interfaces; a coclass lists its interfaces with IMPLTYPEFLAG_ flags (the
// default one, the source of events); an interface (TKIND_DISPATCH, or
// TKIND_INTERFACE with TYPEFLAG_FDUAL) lists its members. Names are code
// page 1252 and compare without regard to case. ITypeInfo::Invoke on a
// dispatch interface calls the instance's IDispatch::Invoke.
struct PlatformMemberDesc {
    const char*        name;          // the member's name
    DISPID             id;
    INVOKEKIND         kind;          // INVOKE_FUNC, _PROPERTYGET, _PROPERTYPUT, _PROPERTYPUTREF
    SHORT              params;        // parameters, without the put value / result
    VARTYPE            result;        // VT_EMPTY for none
    const char* const* param_names;   // `params` names, or null
};
struct PlatformInterfaceDesc {
    IID                       iid;
    const char*               name;     // "_DVirez3UEvents", ...
    TYPEKIND                  kind;     // TKIND_DISPATCH or TKIND_INTERFACE
    WORD                      flags;    // TYPEFLAG_...
    const PlatformMemberDesc* members;
    UINT                      count;
};
struct PlatformImplDesc {
    const PlatformInterfaceDesc* iface;
    INT                          flags;   // IMPLTYPEFLAG_...
};
struct PlatformClassDesc {
    CLSID                   clsid;
    const char*             name;
    WORD                    flags;   // TYPEFLAG_FCANCREATE, TYPEFLAG_FCONTROL, ...
    const PlatformImplDesc* impls;
    UINT                    count;
};
struct PlatformTypeLibDesc {
    GUID                                libid;
    const char*                         name;        // the library's name (registry default value)
    const char*                         doc;         // its description, or null
    WORD                                major, minor;
    LCID                                lcid;
    WORD                                flags;       // LIBFLAG_...
    const char*                         help_file;   // or null
    const PlatformClassDesc*            classes;
    UINT                                class_count;
    const PlatformInterfaceDesc* const* interfaces;  // every interface, those of the classes included
    UINT                                interface_count;
};
// A type library over `desc`. With `path` not null the library also
// answers LoadTypeLib(path) in this process until forgotten.
HRESULT  platform_create_type_lib(const PlatformTypeLibDesc* desc, const OLECHAR* path, ITypeLib** out);
void     platform_forget_type_lib(const PlatformTypeLibDesc* desc);
// Type information of one interface or class on its own, outside any
// library (GetContainingTypeLib answers E_NOTIMPL).
HRESULT  platform_create_interface_info(const PlatformInterfaceDesc* desc, ITypeInfo** out);
HRESULT  platform_create_class_info(const PlatformClassDesc* desc, ITypeInfo** out);
// }====

// {==== [SECTION] property bags
// A property bag in memory: values by name, names without regard to
// case; Write keeps a copy, Read answers one (converted to the type asked
// for when *value's vt is not VT_EMPTY; E_INVALIDARG for a missing name).
HRESULT  platform_create_property_bag(IPropertyBag** out);
// }====
