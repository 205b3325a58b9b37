// cmdtarget.h - CCmdTarget, the framework's COM object: reference counts,
// interface maps and dispatch maps, and the one path from C++ exceptions
// to HRESULTs.
//
// Lifetime: an object starts with one reference, owned by whoever made it
// (a factory queries the interface it hands out, then drops that first
// reference). When the count reaches 0, OnFinalRelease runs; its default
// deletes the object, so such objects are made with new. An object that is
// a member of another (a sub-object) gives its parent as lifetime owner:
// every AddRef and Release of the member then counts on the parent, so a
// host holding the member keeps the whole parent alive and the member is
// never deleted on its own.
//
// Interface map: a table of (IID, getter of the nested object that
// implements it), most derived class first. Nested implementations derive
// from AfxInterface<Outer, I>, which forwards IUnknown to the outer object
// under its module state. Every object that enables automation also
// answers IDispatch from its dispatch map, and a private identity
// interface through which FromIDispatch recognises our own objects.
//
// Dispatch map: a table of AFX_DISPMAP_ENTRY rows (dispmap.h builds them
// from member functions, or a class builds them from its own property
// table). Invoke coerces every argument to the row's declared type before
// the row's function runs, so the functions see exact types.
//
// Exceptions: no C++ exception leaves an interface method. In a
// catch (...) block, AfxHResultFromException gives the HRESULT for the
// exception in flight; AfxComCall wraps a whole body.
//
// [SECTION] exceptions at the COM boundary   [SECTION] interface maps
// [SECTION] dispatch maps   [SECTION] CCmdTarget
#pragma once

#include "platform/com.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/module.h"

#include <memory>
#include <mutex>

class CCmdTarget;
struct AFX_MSGMAP;

// {==== [SECTION] exceptions at the COM boundary
// Call inside catch (...): the HRESULT for the exception in flight.
// Memory (CMemoryException, std::bad_alloc): E_OUTOFMEMORY. COleException:
// its code. COleDispatchException: its code, or 0x80040200 + its 16-bit
// code. Anything else, and a success code where a failure must be:
// E_UNEXPECTED. Never a success code.
HRESULT AfxHResultFromException() noexcept;

// Runs `body` (returning HRESULT); an exception becomes its HRESULT.
template <class F> HRESULT AfxComCall(F&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return AfxHResultFromException();
    }
}

// Fills `info` (when not NULL) from the exception in flight, for a caller
// of IDispatch::Invoke; answers DISP_E_EXCEPTION, or the exception's
// HRESULT when `info` is NULL. Source and help file default to the
// application's name and help file. Call inside catch (...).
HRESULT AfxExcepInfoFromException(EXCEPINFO* info) noexcept;
// }====

// {==== [SECTION] interface maps
struct AFX_INTERFACEMAP_ENTRY {
    const IID* piid;                    // the interface
    IUnknown* (*get)(CCmdTarget* self); // its implementation inside `self`
};

struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* pBaseMap;   // the base class's map; NULL at CCmdTarget
    const AFX_INTERFACEMAP_ENTRY* entries;
    size_t count;
};

template <class Outer, auto Member> IUnknown* afx_nested_interface(CCmdTarget* self)
{
    return &(static_cast<Outer*>(self)->*Member);
}
// One row: the IID and the nested member that implements it.
#define INTERFACE_PART(theClass, iid, member) \
    AFX_INTERFACEMAP_ENTRY{ &(iid), &afx_nested_interface<theClass, &theClass::member> }

// Base of a nested interface implementation inside Outer (a CCmdTarget):
// IUnknown goes to the outer object, under its module state.
template <class Outer, class I> struct AfxInterface : I {
    explicit AfxInterface(Outer* outer) : m_pThis(outer) {}
    AfxInterface(const AfxInterface&) = delete;
    AfxInterface& operator=(const AfxInterface&) = delete;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        AFX_MANAGE_STATE(m_pThis->m_pModuleState);
        return m_pThis->ExternalQueryInterface(&riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pThis->ExternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        AFX_MANAGE_STATE(m_pThis->m_pModuleState);
        return m_pThis->ExternalRelease();
    }
    Outer* m_pThis;   // the object this interface belongs to
};
// }====

// {==== [SECTION] dispatch maps
// A parameter's declared type: a VARTYPE, with VT_BYREF for a pointer the
// member writes through, and VTS_OPTIONAL for a VT_VARIANT parameter the
// caller may leave out (it then arrives as VT_ERROR, DISP_E_PARAMNOTFOUND).
constexpr unsigned VTS_OPTIONAL = 0x10000;

struct AFX_DISPMAP_ENTRY;
// A row's implementation. `args` holds the row's parameters in declared
// order, converted to their declared types (VT_VARIANT ones as the caller
// gave them, by-reference ones as the caller's pointers); a put finds the
// new value after them, at args[nParams]. A get or method stores its
// result into `result` (VT_EMPTY on entry; the caller owns what is put
// there). Failures throw framework exceptions.
typedef void (*AFX_DISPFN)(CCmdTarget* self, const AFX_DISPMAP_ENTRY& entry, VARIANT* args, VARIANT* result);

enum AFX_DISPKIND : BYTE {
    afxDispProperty,   // get/put/putref; params are its index arguments
    afxDispMethod,     // get is the method
};

struct AFX_DISPMAP_ENTRY {
    const char*     name;     // the member's name, matched without regard to case
    DISPID          dispid;   // DISPID_VALUE marks the default member, DISPID_NEWENUM _NewEnum
    AFX_DISPKIND    kind;
    VARTYPE         vt;       // the property's type or the method's result; VT_EMPTY: none
    const unsigned* params;   // nParams declared types, in declared order
    UINT            nParams;
    AFX_DISPFN      get;      // property get or the method; NULL: the property is write-only
    AFX_DISPFN      put;      // property put; NULL: read-only
    AFX_DISPFN      putref;   // property put by reference; NULL: none
    const void*     data;     // for the functions: what the row stands for (may be NULL)
};

// A class's dispatch map: its rows and its base class's map. Lookups by
// name and dispid go through an index built at first use; a row hides a
// base row with the same dispid or name.
class AFX_DISPMAP {
public:
    AFX_DISPMAP(const AFX_DISPMAP* base, const AFX_DISPMAP_ENTRY* entries, size_t count);
    template <size_t N> AFX_DISPMAP(const AFX_DISPMAP* base, const AFX_DISPMAP_ENTRY (&entries)[N])
        : AFX_DISPMAP(base, entries, N) {}
    ~AFX_DISPMAP();
    AFX_DISPMAP(const AFX_DISPMAP&) = delete;
    AFX_DISPMAP& operator=(const AFX_DISPMAP&) = delete;

    const AFX_DISPMAP_ENTRY* Find(DISPID dispid) const;
    const AFX_DISPMAP_ENTRY* Find(const OLECHAR* name) const;   // case ignored
    // Every visible row, most derived class first, in table order.
    const AFX_DISPMAP_ENTRY* const* Rows(size_t* count) const;
    // The rows as the COM layer's type description of a dispatch interface
    // (com_objects.h): one member per get, put, putref and method. Built
    // at the first call; its IID is the one given then. Lives as long as
    // the map.
    const struct PlatformInterfaceDesc* InterfaceDesc(const IID& iid) const;

private:
    struct Index;
    const Index& index() const;

    const AFX_DISPMAP* m_pBaseMap;
    const AFX_DISPMAP_ENTRY* m_entries;
    size_t m_count;
    mutable std::unique_ptr<Index> m_index;   // built once, at the first lookup
    mutable std::once_flag m_once;
    struct TypeDesc;
    mutable std::unique_ptr<TypeDesc> m_typeDesc;   // built once, at the first InterfaceDesc
    mutable std::once_flag m_typeOnce;
};
// }====

// {==== [SECTION] CCmdTarget
class CCmdTarget {
public:
    CCmdTarget();
    virtual ~CCmdTarget();
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Reference counting and interfaces. The External forms are what the
    // object's interfaces call; they count on the lifetime owner if any.
    ULONG   InternalAddRef();
    ULONG   InternalRelease();
    HRESULT InternalQueryInterface(const IID* iid, void** ppv);
    ULONG   ExternalAddRef();
    ULONG   ExternalRelease();
    HRESULT ExternalQueryInterface(const IID* iid, void** ppv);
    // The implementation of `iid` without a reference added; NULL when
    // the object has none. A class answering interfaces known only at run
    // time overrides it (and asks the base for the rest).
    virtual IUnknown* GetInterface(const IID* iid);
    // A member object hands its counting to the object it lives in.
    void SetLifetimeOwner(CCmdTarget* owner) { m_pLifetimeOwner = owner; }

    // Called when the last reference goes; deletes the object.
    virtual void OnFinalRelease();

    // Turns on IDispatch (from the dispatch map).
    void EnableAutomation() { m_bAutomation = true; }
    BOOL IsAutomationEnabled() const { return m_bAutomation; }
    // The object's IDispatch (with a reference when `add_ref`); NULL when
    // automation is off.
    LPDISPATCH GetIDispatch(BOOL add_ref);
    // The framework object behind `disp`, when it is one of ours (of any
    // module in this process); else NULL. No reference is added.
    static CCmdTarget* FromIDispatch(LPDISPATCH disp);

    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
    virtual const AFX_DISPMAP* GetDispatchMap() const;
    // The class's message map (msgmap.h); CCmdTarget has none.
    static const AFX_MSGMAP* GetThisMessageMap() { return nullptr; }
    virtual const AFX_MSGMAP* GetMessageMap() const { return nullptr; }
    // The type information of the dispatch interface, with a reference;
    // the default describes the dispatch map's rows under
    // GetDispatchIID. A class with a type library of its own answers from it.
    virtual HRESULT GetDispatchTypeInfo(LCID lcid, ITypeInfo** out);
    // The IID the dispatch interface is described under (IID_IDispatch).
    virtual const IID& GetDispatchIID() const { return IID_IDispatch; }

    // The IDispatch calls, as the object's IDispatch answers them.
    HRESULT DispGetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
    HRESULT DispInvoke(DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                       UINT* arg_err);

    static const AFX_INTERFACEMAP interfaceMap;   // CCmdTarget's own: empty
    static const AFX_DISPMAP dispatchMap;         // CCmdTarget's own: empty

    AFX_MODULE_STATE* m_pModuleState;   // the module the object belongs to (current at construction)

protected:
    LONG m_dwRef = 1;   // references; see the lifetime rule above

private:
    struct XDispatch : AfxInterface<CCmdTarget, IDispatch> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override;
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                                DISPID* ids) override;
        HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                         VARIANT* result, EXCEPINFO* excep, UINT* arg_err) override;
    };
    struct IAfxIdentity : IUnknown {
        virtual CCmdTarget* STDMETHODCALLTYPE Target() = 0;
    };
    struct XIdentity : AfxInterface<CCmdTarget, IAfxIdentity> {
        using AfxInterface::AfxInterface;
        CCmdTarget* STDMETHODCALLTYPE Target() override { return m_pThis; }
    };

    XDispatch   m_xDispatch{this};
    XIdentity   m_xIdentity{this};
    CCmdTarget* m_pLifetimeOwner = nullptr;   // counts for this object when set; not owned
    bool        m_bAutomation = false;
};

// Declares a class's own interface and dispatch maps (in the class body).
// The rows go in the member arrays the macros declare, which may name the
// class's non-public members:
//   const AFX_INTERFACEMAP_ENTRY CFoo::interfaceEntries[] = { ... };
//   const AFX_INTERFACEMAP CFoo::interfaceMap = { &CBase::interfaceMap, interfaceEntries, std::size(interfaceEntries) };
//   const AFX_DISPMAP_ENTRY CFoo::dispatchEntries[] = { ... };
//   const AFX_DISPMAP CFoo::dispatchMap(&CBase::dispatchMap, dispatchEntries);
#define DECLARE_INTERFACE_MAP() \
    static const AFX_INTERFACEMAP_ENTRY interfaceEntries[]; \
    static const AFX_INTERFACEMAP interfaceMap; \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override { return &interfaceMap; }
#define DECLARE_DISPATCH_MAP() \
    static const AFX_DISPMAP_ENTRY dispatchEntries[]; \
    static const AFX_DISPMAP dispatchMap; \
    const AFX_DISPMAP* GetDispatchMap() const override { return &dispatchMap; }
// }====
