// testserver.cpp - the hosts' test server: a control on the framework with
// a property per VARTYPE, raising methods, a collection, an event with a
// by-reference argument, persistence and self-registration (testserver.h
// lists what the tests rely on).
//
// Type information comes from the dispatch maps themselves: each
// interface's member table is built once from its map's rows, so the map
// stays the one description of every member. Registration follows the
// run-time and design forms of in-process servers: DllRegisterServer
// registers the classes with the bare file name (found only beside the
// host program), DllRegisterServerDesign the full path and the type
// library.
#include "testserver.h"

#include "platform/com_objects.h"
#include "platform/framework/app.h"
#include "platform/framework/dispmap.h"
#include "platform/framework/factory.h"
#include "platform/framework/olecontrol.h"
#include "platform/registry.h"

#include <string>
#include <vector>

namespace {

// {==== type information from dispatch maps
struct DispInterface {
    std::vector<PlatformMemberDesc> members;
    PlatformInterfaceDesc desc;
};

// The members of `map` as type information reads them: a get, a put and
// a put-by-reference per property half, one function per method.
void describe(const AFX_DISPMAP& map, REFIID iid, const char* name, DispInterface* out)
{
    size_t n = 0;
    const AFX_DISPMAP_ENTRY* const* rows = map.Rows(&n);
    for (size_t i = 0; i < n; i++) {
        const AFX_DISPMAP_ENTRY& e = *rows[i];
        SHORT params = static_cast<SHORT>(e.nParams);
        if (e.kind == afxDispMethod) {
            out->members.push_back({ e.name, e.dispid, INVOKE_FUNC, params, e.vt, nullptr });
            continue;
        }
        if (e.get)
            out->members.push_back({ e.name, e.dispid, INVOKE_PROPERTYGET, params, e.vt, nullptr });
        if (e.put)
            out->members.push_back({ e.name, e.dispid, INVOKE_PROPERTYPUT, params, VT_EMPTY, nullptr });
        if (e.putref)
            out->members.push_back({ e.name, e.dispid, INVOKE_PROPERTYPUTREF, params, VT_EMPTY, nullptr });
    }
    out->desc = { iid, name, TKIND_DISPATCH, TYPEFLAG_FDISPATCHABLE, out->members.data(),
                  static_cast<UINT>(out->members.size()) };
}
// }====

// {==== the collection
class CTestItems : public CCmdTarget {
public:
    CTestItems() { EnableAutomation(); }

    LONG    GetCount() { return static_cast<LONG>(m_items.size()); }
    // Items count from 1, as collections of the object model do.
    VARIANT Item(const VARIANT& index)
    {
        VARIANT i;
        VariantInit(&i);
        if (FAILED(VariantChangeType(&i, const_cast<VARIANT*>(&index), 0, VT_I4)))
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        if (i.lVal < 1 || i.lVal > GetCount())
            AfxThrowOleException(DISP_E_BADINDEX);
        VARIANT out;
        VariantInit(&out);
        if (FAILED(VariantCopy(&out, &m_items[i.lVal - 1])))
            AfxThrowMemoryException();
        return out;
    }
    void Add(const VARIANT& value)
    {
        VARIANT copy;
        VariantInit(&copy);
        if (FAILED(VariantCopyInd(&copy, &value)))
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        m_items.push_back(copy);
    }
    void Clear()
    {
        for (VARIANT& v : m_items)
            VariantClear(&v);
        m_items.clear();
    }
    IUnknown* NewEnum()
    {
        IEnumVARIANT* e = nullptr;
        HRESULT hr = platform_create_enum_variant(m_items.data(), static_cast<ULONG>(m_items.size()), &e);
        if (FAILED(hr))
            AfxThrowOleException(hr);
        return e;
    }
    ~CTestItems() override { Clear(); }

    HRESULT GetDispatchTypeInfo(LCID, ITypeInfo** out) override
    {
        return platform_create_interface_info(&interface_desc().desc, out);
    }
    static const DispInterface& interface_desc()
    {
        static DispInterface d = [] {
            DispInterface x;
            describe(dispatchMap, IID_DQel3dTestItems, "_DQel3dTestItems", &x);
            return x;
        }();
        return d;
    }

    DECLARE_DISPATCH_MAP()

private:
    std::vector<VARIANT> m_items;   // owned copies, in the order added
};

const AFX_DISPMAP_ENTRY CTestItems::dispatchEntries[] = {
    afxdisp::property<&CTestItems::GetCount, nullptr, VT_I4>("Count", 1),
    afxdisp::method<&CTestItems::Item, VT_VARIANT, VT_VARIANT>("Item", DISPID_VALUE),
    afxdisp::method<&CTestItems::Add, VT_EMPTY, VT_VARIANT>("Add", 2),
    afxdisp::method<&CTestItems::Clear, VT_EMPTY>("Clear", 3),
    afxdisp::property<&CTestItems::NewEnum, nullptr, VT_UNKNOWN>("_NewEnum", DISPID_NEWENUM),
};
const AFX_DISPMAP CTestItems::dispatchMap(&CCmdTarget::dispatchMap, CTestItems::dispatchEntries);
// }====

// {==== the control
class CTestServer : public COleControl {
public:
    CTestServer()
    {
        EnableAutomation();
        InitializeIIDs(&IID_DQel3dTestServer, &IID_DQel3dTestServerEvents);
        m_items.SetLifetimeOwner(this);
        VariantInit(&m_anything);
        VariantInit(&m_bytes);
        VariantInit(&m_grid);
    }
    ~CTestServer() override
    {
        VariantClear(&m_anything);
        VariantClear(&m_bytes);
        VariantClear(&m_grid);
        if (m_object)
            m_object->Release();
    }

    void GetClassID(CLSID* clsid) override { *clsid = CLSID_Qel3dTestServer; }

    // {== one property per type
    short   GetShort() { return m_short; }
    void    SetShort(short v) { m_short = v; SetModifiedFlag(); }
    LONG    GetLong() { return m_long; }
    void    SetLong(LONG v) { m_long = v; SetModifiedFlag(); }
    float   GetFloat() { return m_float; }
    void    SetFloat(float v) { m_float = v; SetModifiedFlag(); }
    double  GetDouble() { return m_double; }
    void    SetDouble(double v) { m_double = v; SetModifiedFlag(); }
    CY      GetCurrency() { return m_currency; }
    void    SetCurrency(CY v) { m_currency = v; SetModifiedFlag(); }
    BSTR    GetText() { return SysAllocStringLen(m_text.data(), static_cast<UINT>(m_text.size())); }
    void    SetText(BSTR v) { m_text.assign(v ? v : u"", SysStringLen(v)); SetModifiedFlag(); }
    bool    GetFlag() { return m_flag; }
    void    SetFlag(bool v) { m_flag = v; SetModifiedFlag(); }
    IDispatch* GetObject()
    {
        if (m_object)
            m_object->AddRef();
        return m_object;
    }
    void    SetObject(IDispatch* v)
    {
        if (v)
            v->AddRef();
        if (m_object)
            m_object->Release();
        m_object = v;
    }
    VARIANT GetAnything() { return copy_of(m_anything); }
    void    SetAnything(const VARIANT& v) { store(&m_anything, v); }
    VARIANT GetBytes() { return copy_of(m_bytes); }
    // Only a 1-dimensional byte array is a value of this property.
    void    SetBytes(const VARIANT& v)
    {
        const VARIANT& d = v.vt == (VT_BYREF | VT_VARIANT) ? *v.pvarVal : v;
        if (d.vt != (VT_ARRAY | VT_UI1) || SafeArrayGetDim(d.parray) != 1)
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        store(&m_bytes, d);
    }
    VARIANT GetGrid() { return copy_of(m_grid); }
    // Only a 2-dimensional array is a value of this property.
    void    SetGrid(const VARIANT& v)
    {
        const VARIANT& d = v.vt == (VT_BYREF | VT_VARIANT) ? *v.pvarVal : v;
        if (!(d.vt & VT_ARRAY) || SafeArrayGetDim(d.parray) != 2)
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        store(&m_grid, d);
    }
    LONG    GetColor() { return m_color; }
    void    SetColor(LONG v) { m_color = v; SetModifiedFlag(); InvalidateControl(); }
    // A parameterised property: Cell(row, col), rows and columns 0 to 2.
    double  GetCell(LONG row, LONG col) { return m_cells[cell_index(row, col)]; }
    void    SetCell(LONG row, LONG col, double v) { m_cells[cell_index(row, col)] = v; }
    IDispatch* GetItems() { return m_items.GetIDispatch(TRUE); }
    // }==

    // {== what the container told us
    bool    GetUserMode() { return AmbientUserMode() != FALSE; }
    LONG    GetLocale() { return static_cast<LONG>(AmbientLocaleID()); }
    BSTR    GetAmbientFontName()
    {
        IFontDisp* font = AmbientFont();
        BSTR name = nullptr;
        if (font) {
            IFont* f = nullptr;
            if (SUCCEEDED(font->QueryInterface(IID_IFont, (void**)&f))) {
                f->get_Name(&name);
                f->Release();
            }
            font->Release();
        }
        return name;
    }
    LONG    GetLastKey() { return m_lastKey; }
    LONG    GetKeysSeen() { return m_keysSeen; }
    // }==

    // {== methods
    void RaiseDispatch(short code)
    {
        COleDispatchException e(QEL3D_TESTSERVER_DISPATCH_ERROR, 1000 + static_cast<UINT>(code),
                                static_cast<WORD>(code));
        e.m_strSource = QEL3D_TESTSERVER_SOURCE;
        e.m_strHelpFile = QEL3D_TESTSERVER_HELPFILE;
        throw e;
    }
    // As a dual interface reports: the error object first, then the bare
    // failure, which the dispatch map hands back from Invoke as it is.
    void RaiseHResult(LONG hr)
    {
        ICreateErrorInfo* create = nullptr;
        if (SUCCEEDED(CreateErrorInfo(&create))) {
            create->SetGUID(IID_DQel3dTestServer);
            create->SetSource(const_cast<LPOLESTR>(u"" QEL3D_TESTSERVER_SOURCE));
            create->SetDescription(const_cast<LPOLESTR>(u"" QEL3D_TESTSERVER_ERRORINFO_TEXT));
            create->SetHelpFile(const_cast<LPOLESTR>(u"" QEL3D_TESTSERVER_HELPFILE));
            create->SetHelpContext(2000);
            IErrorInfo* info = nullptr;
            if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, (void**)&info))) {
                SetErrorInfo(0, info);
                info->Release();
            }
            create->Release();
        }
        AfxThrowOleException(hr);
    }
    // Fires Changing(text, value) and answers the value the handlers left.
    LONG Fire(BSTR text, LONG value)
    {
        CString t = AfxStringFromBSTR(text);
        FireEvent(QEL3D_TESTSERVER_EVENT_CHANGING, (LPCTSTR)t, &value);
        return value;
    }
    // The VARTYPE of what the caller passed.
    LONG VarTypeOf(const VARIANT& v)
    {
        return (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) ? v.pvarVal->vt : v.vt;
    }
    // Element (i, j) of a 2-dimensional array, as the array's own indices
    // name it: how the server reads what a host built.
    VARIANT Element(const VARIANT& array, LONG i, LONG j)
    {
        const VARIANT& a = array.vt == (VT_BYREF | VT_VARIANT) ? *array.pvarVal : array;
        if (!(a.vt & VT_ARRAY) || SafeArrayGetDim(a.parray) != 2)
            AfxThrowOleException(DISP_E_TYPEMISMATCH);
        VARTYPE vt = VT_EMPTY;
        SafeArrayGetVartype(a.parray, &vt);
        LONG at[2] = { i, j };
        VARIANT out;
        VariantInit(&out);
        HRESULT hr;
        if (vt == VT_VARIANT) {
            hr = SafeArrayGetElement(a.parray, at, &out);
        } else {
            hr = SafeArrayGetElement(a.parray, at, &out.lVal);
            if (SUCCEEDED(hr))
                out.vt = vt;
        }
        if (FAILED(hr))
            AfxThrowOleException(hr);
        return out;
    }
    VARIANT Echo(const VARIANT& v) { return copy_of(v); }
    // }==

    // {== the framework's calls
    void DoPropExchange(CPropExchange* px) override
    {
        COleControl::DoPropExchange(px);
        double f = m_float;
        CString text = text_8bit();
        BOOL flag = m_flag;
        PX_Short(px, "ShortValue", m_short, 0);
        PX_Long(px, "LongValue", m_long, 0);
        PX_Double(px, "FloatValue", f, 0.0);
        PX_Double(px, "DoubleValue", m_double, 0.0);
        PX_Currency(px, "CurrencyValue", m_currency, CY{ 0 });
        PX_String(px, "Text", text, CString(""));
        PX_Bool(px, "Flag", flag, FALSE);
        PX_Long(px, "Color", m_color, 0x0000FF);
        if (px->IsLoading()) {
            m_float = static_cast<float>(f);
            set_text(text);
            m_flag = flag != FALSE;
        }
    }
    void OnDraw(HDC dc, const RECT& bounds, const RECT&) override
    {
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(m_color));
        FillRect(dc, &bounds, b);
        DeleteObject(b);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN) {
            m_lastKey = static_cast<LONG>(msg->wParam);
            m_keysSeen++;
        }
        return COleControl::PreTranslateMessage(msg);
    }
    HRESULT GetClassTypeInfo(ITypeInfo** out) override;
    HRESULT GetDispatchTypeInfo(LCID, ITypeInfo** out) override;
    static const DispInterface& interface_desc()
    {
        static DispInterface d = [] {
            DispInterface x;
            describe(dispatchMap, IID_DQel3dTestServer, "_DQel3dTestServer", &x);
            return x;
        }();
        return d;
    }
    // }==

    DECLARE_DISPATCH_MAP()

private:
    static VARIANT copy_of(const VARIANT& v)
    {
        VARIANT out;
        VariantInit(&out);
        if (FAILED(VariantCopyInd(&out, const_cast<VARIANT*>(&v))))
            AfxThrowMemoryException();
        return out;
    }
    void store(VARIANT* slot, const VARIANT& v)
    {
        VARIANT copy = copy_of(v);
        VariantClear(slot);
        *slot = copy;
        SetModifiedFlag();
    }
    static size_t cell_index(LONG row, LONG col)
    {
        if (row < 0 || row > 2 || col < 0 || col > 2)
            AfxThrowOleException(DISP_E_BADINDEX);
        return static_cast<size_t>(row * 3 + col);
    }
    // The engine-side form of Text, as the archive keeps texts.
    CString text_8bit() const
    {
        BSTR b = SysAllocStringLen(m_text.data(), static_cast<UINT>(m_text.size()));
        CString s = AfxStringFromBSTR(b);
        SysFreeString(b);
        return s;
    }
    void set_text(const CString& t)
    {
        BSTR b = t.AllocSysString();
        m_text.assign(b ? b : u"", SysStringLen(b));
        SysFreeString(b);
    }

    short   m_short = 0;
    LONG    m_long = 0;
    float   m_float = 0;
    double  m_double = 0;
    CY      m_currency = { 0 };
    std::u16string m_text;              // the Text property, embedded zeros kept
    bool    m_flag = false;
    IDispatch* m_object = nullptr;      // one reference
    VARIANT m_anything;                 // owned
    VARIANT m_bytes;                    // owned: VT_ARRAY | VT_UI1 or empty
    VARIANT m_grid;                     // owned: a 2-dimensional array or empty
    LONG    m_color = 0x0000FF;         // COLORREF the control paints with
    double  m_cells[9] = {};            // Cell(row, col), row-major
    LONG    m_lastKey = 0;              // the last WM_KEYDOWN the host offered us
    LONG    m_keysSeen = 0;
    CTestItems m_items;                 // the Items collection; counts on the control
};

const AFX_DISPMAP_ENTRY CTestServer::dispatchEntries[] = {
    afxdisp::property<&CTestServer::GetShort, &CTestServer::SetShort, VT_I2>("ShortValue", 1),
    afxdisp::property<&CTestServer::GetLong, &CTestServer::SetLong, VT_I4>("LongValue", 2),
    afxdisp::property<&CTestServer::GetFloat, &CTestServer::SetFloat, VT_R4>("FloatValue", 3),
    afxdisp::property<&CTestServer::GetDouble, &CTestServer::SetDouble, VT_R8>("DoubleValue", 4),
    afxdisp::property<&CTestServer::GetCurrency, &CTestServer::SetCurrency, VT_CY>("CurrencyValue", 5),
    afxdisp::property<&CTestServer::GetText, &CTestServer::SetText, VT_BSTR>("Text", 6),
    afxdisp::property<&CTestServer::GetFlag, &CTestServer::SetFlag, VT_BOOL>("Flag", 7),
    afxdisp::property_ref<&CTestServer::GetObject, &CTestServer::SetObject, &CTestServer::SetObject, VT_DISPATCH>(
        "Object", 8),
    afxdisp::property<&CTestServer::GetAnything, &CTestServer::SetAnything, VT_VARIANT>("Anything", 9),
    afxdisp::property<&CTestServer::GetBytes, &CTestServer::SetBytes, VT_VARIANT>("Bytes", 10),
    afxdisp::property<&CTestServer::GetGrid, &CTestServer::SetGrid, VT_VARIANT>("Grid", 11),
    afxdisp::property<&CTestServer::GetColor, &CTestServer::SetColor, VT_I4>("Color", 12),
    afxdisp::property<&CTestServer::GetCell, &CTestServer::SetCell, VT_R8, VT_I4, VT_I4>("Cell", 13),
    afxdisp::property<&CTestServer::GetItems, nullptr, VT_DISPATCH>("Items", 14),
    afxdisp::property<&CTestServer::GetUserMode, nullptr, VT_BOOL>("UserMode", 15),
    afxdisp::property<&CTestServer::GetLocale, nullptr, VT_I4>("LocaleID", 16),
    afxdisp::property<&CTestServer::GetAmbientFontName, nullptr, VT_BSTR>("AmbientFontName", 17),
    afxdisp::property<&CTestServer::GetLastKey, nullptr, VT_I4>("LastKey", 18),
    afxdisp::property<&CTestServer::GetKeysSeen, nullptr, VT_I4>("KeysSeen", 19),
    afxdisp::method<&CTestServer::RaiseDispatch, VT_EMPTY, VT_I2>("RaiseDispatch", 20),
    afxdisp::method<&CTestServer::RaiseHResult, VT_EMPTY, VT_I4>("RaiseHResult", 21),
    afxdisp::method<&CTestServer::Fire, VT_I4, VT_BSTR, VT_I4>("Fire", 22),
    afxdisp::method<&CTestServer::VarTypeOf, VT_I4, VT_VARIANT>("VarTypeOf", 23),
    afxdisp::method<&CTestServer::Element, VT_VARIANT, VT_VARIANT, VT_I4, VT_I4>("Element", 24),
    afxdisp::method<&CTestServer::Echo, VT_VARIANT, VT_VARIANT>("Echo", 25),
    COleControl::StockHwndRow(),
};
const AFX_DISPMAP CTestServer::dispatchMap(&COleControl::dispatchMap, CTestServer::dispatchEntries);
// }====

// {==== the type library
const char* const kChangingParams[] = { "Text", "Value" };
const PlatformMemberDesc kEventMembers[] = {
    { "Changing", QEL3D_TESTSERVER_EVENT_CHANGING, INVOKE_FUNC, 2, VT_EMPTY, kChangingParams },
};
const PlatformInterfaceDesc kEvents = { IID_DQel3dTestServerEvents, "_DQel3dTestServerEvents", TKIND_DISPATCH,
                                        TYPEFLAG_FDISPATCHABLE, kEventMembers, 1 };

const PlatformTypeLibDesc& type_lib()
{
    static const PlatformImplDesc impls[2] = {
        { &CTestServer::interface_desc().desc, IMPLTYPEFLAG_FDEFAULT },
        { &kEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE },
    };
    static const PlatformClassDesc classes[1] = {
        { CLSID_Qel3dTestServer, "Qel3dTestServer", TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL, impls, 2 },
    };
    static const PlatformInterfaceDesc* const interfaces[3] = {
        &CTestServer::interface_desc().desc, &kEvents, &CTestItems::interface_desc().desc,
    };
    static const PlatformTypeLibDesc lib = { LIBID_Qel3dTestServer, "Qel3dTestServerLib", "qel3d hosts' test server",
                                             1, 0, 0, 0, nullptr, classes, 1, interfaces, 3 };
    return lib;
}

HRESULT CTestServer::GetClassTypeInfo(ITypeInfo** out)
{
    return platform_create_class_info(&type_lib().classes[0], out);
}

HRESULT CTestServer::GetDispatchTypeInfo(LCID, ITypeInfo** out)
{
    return platform_create_interface_info(&interface_desc().desc, out);
}
// }====

// {==== module, factory and registration
class CTestServerApp : public COleControlModule {
public:
    CTestServerApp() : COleControlModule("Qel3dTestServer") {}
    // The type library answers LoadTypeLib of the module's own file, as a
    // library kept in the module's resources would.
    BOOL InitInstance() override
    {
        std::u16string path = module_path16();
        ITypeLib* lib = nullptr;
        if (FAILED(platform_create_type_lib(&type_lib(), path.c_str(), &lib)))
            return FALSE;
        lib->Release();
        return TRUE;
    }
    int ExitInstance() override
    {
        platform_forget_type_lib(&type_lib());
        return 0;
    }
    static std::u16string module_path16()
    {
        BSTR b = AfxGetStaticModuleState()->m_strModulePath.AllocSysString();
        std::u16string s(b ? b : u"", SysStringLen(b));
        SysFreeString(b);
        return s;
    }
};
CTestServerApp theApp;

COleObjectFactory theFactory(CLSID_Qel3dTestServer, &afx_create_object<CTestServer>, QEL3D_TESTSERVER_PROGID);

std::string class_key()
{
    char16_t text[40];
    StringFromGUID2(CLSID_Qel3dTestServer, text, 40);
    std::string s = "CLSID\\";
    for (int i = 0; text[i]; i++)
        s += static_cast<char>(text[i]);
    return s;
}

HRESULT register_module(bool design)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AfxModuleStart(AfxGetStaticModuleState()))
        return E_FAIL;
    if (design && !AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_Qel3dTestServer))
        return SELFREG_E_TYPELIB;
    if (!COleObjectFactory::UpdateRegistryAll(TRUE))
        return SELFREG_E_CLASS;
    if (!design) {
        // the run-time form: the file name alone
        const CString& path = AfxGetStaticModuleState()->m_strModulePath;
        int slash = path.ReverseFind('/');
        CString name = path.Mid(slash + 1);
        std::string key = class_key() + "\\InprocServer32";
        if (RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, name, (DWORD)name.GetLength() + 1) != ERROR_SUCCESS)
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT unregister_module()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AfxModuleStart(AfxGetStaticModuleState()))
        return E_FAIL;
    if (!AfxOleUnregisterTypeLib(LIBID_Qel3dTestServer, 1, 0))
        return SELFREG_E_TYPELIB;
    return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS;
}

bool same_text(const char16_t* a, const char* b)
{
    for (; *a && *b; a++, b++) {
        char16_t x = *a >= u'A' && *a <= u'Z' ? char16_t(*a - u'A' + u'a') : *a;
        if (x != static_cast<unsigned char>(*b))
            return false;
    }
    return *a == 0 && *b == 0;
}

}  // namespace

extern "C" HRESULT DllRegisterServer() { return register_module(false); }
extern "C" HRESULT DllRegisterServerDesign() { return register_module(true); }
extern "C" HRESULT DllUnregisterServer() { return unregister_module(); }
extern "C" HRESULT DllUnregisterServerDesign() { return unregister_module(); }
// "design" or "runtime" (any case); any other command is E_FAIL.
extern "C" HRESULT DllInstall(BOOL install, const char16_t* command)
{
    if (!command)
        return E_INVALIDARG;
    bool design = same_text(command, "design");
    if (!design && !same_text(command, "runtime"))
        return E_FAIL;
    return install ? register_module(design) : unregister_module();
}
// }====
