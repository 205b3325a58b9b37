// factory.h - COleObjectFactory, the class factories of a module, and the
// registration helpers of in-process servers.
//
// A factory is a static object of its module: made when the module
// loads, it joins its module's list (through the module's own state, see
// module.h), and leaves it when the module goes. DllGetClassObject (the
// framework's module part exports it) starts the module (InitInstance) at
// its first call and hands out the factory of the class asked for;
// DllCanUnloadNow answers S_OK once no framework object or lock of the
// module is alive. Factories are not counted: they live as long as the
// module.
//
// Creating: the factory makes the object (its first reference), queries
// the interface asked for and drops that first reference, so the caller
// holds the only one; a failed query deletes the object again.
//
// Registration writes HKEY_CLASSES_ROOT entries (registry.h) naming the
// module's own file (its path, see AFX_MODULE_STATE::m_strModulePath).
#pragma once

#include "platform/framework/cmdtarget.h"

typedef CCmdTarget* (*AFX_CREATEFN)();
// The creation function of class T: new T.
template <class T> CCmdTarget* afx_create_object() { return new T; }

class COleObjectFactory : public IClassFactory {
public:
    // `progid` may be NULL (a class without one).
    __attribute__((visibility("hidden")))
    COleObjectFactory(REFCLSID clsid, AFX_CREATEFN create, LPCTSTR progid)
        : COleObjectFactory(AfxGetStaticModuleState(), clsid, create, progid) {}
    virtual ~COleObjectFactory();
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    REFCLSID GetClassID() const { return m_clsid; }
    LPCTSTR  GetProgID() const { return m_strProgID; }

    // A new object with its first reference, or throws.
    virtual CCmdTarget* OnCreateObject();
    // Registers (TRUE) or removes (FALSE) the class. The default registers
    // an automation class named by its ProgID (CLSID key, InprocServer32
    // with apartment threading, ProgID both ways); FALSE when the registry
    // refuses.
    virtual BOOL UpdateRegistry(BOOL reg);
    // Every factory of the current module; FALSE when one failed.
    static BOOL UpdateRegistryAll(BOOL reg);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG   STDMETHODCALLTYPE AddRef() override { return 2; }    // static: not counted
    ULONG   STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    COleObjectFactory* m_pNextFactory = nullptr;   // the module's list

protected:
    COleObjectFactory(AFX_MODULE_STATE* state, REFCLSID clsid, AFX_CREATEFN create, LPCTSTR progid);

    AFX_MODULE_STATE* m_pModuleState;   // the module the factory belongs to
    CLSID        m_clsid;
    AFX_CREATEFN m_pfnCreate;           // NULL: OnCreateObject is overridden
    CString      m_strProgID;
};

// The framework's halves of a module's exports (its module part calls them).
HRESULT AfxDllGetClassObject(AFX_MODULE_STATE* state, REFCLSID clsid, REFIID riid, void** ppv);
HRESULT AfxDllCanUnloadNow(AFX_MODULE_STATE* state);

// {==== registration
#define afxRegDefault            0x0000
#define afxRegInsertable         0x0001   // the class is offered for insertion
#define afxRegApartmentThreading 0x0002   // ThreadingModel "Apartment"
#define afxRegFreeThreading      0x0004   // ThreadingModel "Free" ("Both" with the above)

// A control class: CLSID\{clsid} (default: the type name string), its
// InprocServer32 (the module's file, ThreadingModel), ProgID, Control,
// Insertable (when asked), MiscStatus (default "0") and MiscStatus\1
// (`misc_status` in decimal), ToolboxBitmap32 ("<module>, <bitmap id>"),
// TypeLib ({tlid}) and Version ("major.minor"); and ProgID (default: the
// type name) with ProgID\CLSID. Strings come from `instance`'s table
// (NULL: the current module's resources).
BOOL AfxOleRegisterControlClass(HINSTANCE instance, REFCLSID clsid, LPCTSTR progid, UINT type_name_id,
                                UINT bitmap_id, int reg_flags, DWORD misc_status, REFGUID tlid, WORD ver_major,
                                WORD ver_minor);
// A property page: CLSID\{clsid} (default: the type name) and InprocServer32.
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE instance, REFCLSID clsid, UINT type_name_id, int reg_flags);
// An automation class named `name`: CLSID\{clsid}, InprocServer32 and,
// with a ProgID, both ProgID links.
BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCTSTR progid, LPCTSTR name, int reg_flags);
// Removes CLSID\{clsid} and, when given, the ProgID key with all below them.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCTSTR progid);
// The module's type library (LoadTypeLib of `path`, NULL: the module's
// file) registered with `help_dir` (may be NULL); and its removal.
BOOL AfxOleRegisterTypeLib(HINSTANCE instance, REFGUID tlid, LPCTSTR path = nullptr, LPCTSTR help_dir = nullptr);
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD ver_major, WORD ver_minor, LCID lcid = 0);
// }====
