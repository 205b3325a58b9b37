// cmdtarget.cpp - CCmdTarget: reference counts, interface lookup, and the
// dispatch map behind IDispatch.
//
// Invoke checks before it calls: the member exists and answers the kind
// of call, the argument count fits, no named arguments but the put value,
// and every argument converts to its declared type (VariantChangeType;
// arguments already of that type are passed without a copy). The first
// failure is returned with its position in puArgErr. Only then does the
// row's function run, and whatever it throws becomes an HRESULT and, for a
// dispatch exception, the caller's EXCEPINFO.
#include "platform/framework/cmdtarget.h"
#include "framework/framework_p.h"
#include "platform/com_objects.h"

#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

// {==== exceptions at the COM boundary
namespace {

HRESULT failure_or_unexpected(HRESULT hr) { return FAILED(hr) ? hr : E_UNEXPECTED; }

// 0x80040200 + the 16-bit code, as automation errors without a status report.
HRESULT from_wcode(WORD code) { return (HRESULT)(0x80040200u + code); }

BSTR alloc_or_null(const CString& s) noexcept
{
    try {
        return s.IsEmpty() ? nullptr : s.AllocSysString();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

HRESULT AfxHResultFromException() noexcept
{
    try {
        throw;
    } catch (COleDispatchException& e) {
        if (FAILED(e.m_scError))
            return e.m_scError;
        return e.m_wCode ? from_wcode(e.m_wCode) : E_UNEXPECTED;
    } catch (COleException& e) {
        return failure_or_unexpected(e.m_sc);
    } catch (CMemoryException&) {
        return E_OUTOFMEMORY;
    } catch (std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT AfxExcepInfoFromException(EXCEPINFO* info) noexcept
{
    WORD code = 0;
    SCODE sc = E_UNEXPECTED;
    CString description, source, help_file;
    DWORD help_context = 0;
    try {
        try {
            throw;
        } catch (COleDispatchException& e) {
            code = e.m_wCode;
            sc = code ? 0 : failure_or_unexpected(e.m_scError);
            description = e.m_strDescription;
            source = e.m_strSource;
            help_file = e.m_strHelpFile;
            help_context = e.m_dwHelpContext;
        } catch (COleException& e) {
            return failure_or_unexpected(e.m_sc);
        } catch (CMemoryException&) {
            return E_OUTOFMEMORY;
        } catch (std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (CException& e) {
            description = e.GetErrorText();   // the user learns which file failed, and why
        }
    } catch (...) {
        return E_UNEXPECTED;
    }
    if (!info)
        return code ? from_wcode(code) : sc;
    *info = EXCEPINFO{};
    info->wCode = code;
    info->scode = sc;
    info->dwHelpContext = help_context;
    try {
        CWinApp* app = AfxGetApp();
        if (source.IsEmpty())
            source = AfxGetAppName();
        if (help_file.IsEmpty() && help_context && app && app->m_pszHelpFilePath)
            help_file = app->m_pszHelpFilePath;
    } catch (...) {
    }
    info->bstrDescription = alloc_or_null(description);
    info->bstrSource = alloc_or_null(source);
    info->bstrHelpFile = alloc_or_null(help_file);
    return DISP_E_EXCEPTION;
}
// }====

// {==== dispatch maps
namespace {

// A name folded for comparison; false when it holds a character no
// member name can hold.
bool fold_name(const OLECHAR* name, std::string* out)
{
    out->clear();
    for (; *name; name++) {
        if (*name > 0xFF)
            return false;
        out->push_back((char)fw::fold_lower((unsigned char)*name));
    }
    return true;
}

std::string fold_name(const char* name)
{
    std::string s;
    for (; *name; name++)
        s.push_back((char)fw::fold_lower((unsigned char)*name));
    return s;
}

}  // namespace

struct AFX_DISPMAP::Index {
    std::vector<const AFX_DISPMAP_ENTRY*> rows;                            // visible, derived first
    std::vector<std::pair<DISPID, const AFX_DISPMAP_ENTRY*>> by_id;        // sorted by dispid
    std::unordered_map<std::string, const AFX_DISPMAP_ENTRY*> by_name;     // folded name -> row
};

AFX_DISPMAP::AFX_DISPMAP(const AFX_DISPMAP* base, const AFX_DISPMAP_ENTRY* entries, size_t count)
    : m_pBaseMap(base), m_entries(entries), m_count(count)
{
}

struct AFX_DISPMAP::TypeDesc {
    std::vector<PlatformMemberDesc> members;
    PlatformInterfaceDesc desc;
};

AFX_DISPMAP::~AFX_DISPMAP() = default;

const PlatformInterfaceDesc* AFX_DISPMAP::InterfaceDesc(const IID& iid) const
{
    std::call_once(m_typeOnce, [&] {
        auto t = std::make_unique<TypeDesc>();
        size_t n = 0;
        const AFX_DISPMAP_ENTRY* const* rows = Rows(&n);
        for (size_t i = 0; i < n; i++) {
            const AFX_DISPMAP_ENTRY& e = *rows[i];
            SHORT params = (SHORT)e.nParams;
            if (e.kind == afxDispMethod) {
                t->members.push_back({ e.name, e.dispid, INVOKE_FUNC, params, e.vt, nullptr });
                continue;
            }
            if (e.get)
                t->members.push_back({ e.name, e.dispid, INVOKE_PROPERTYGET, params, e.vt, nullptr });
            if (e.put)
                t->members.push_back({ e.name, e.dispid, INVOKE_PROPERTYPUT, params, VT_EMPTY, nullptr });
            if (e.putref)
                t->members.push_back({ e.name, e.dispid, INVOKE_PROPERTYPUTREF, params, VT_EMPTY, nullptr });
        }
        t->desc = { iid, "IDispatch", TKIND_DISPATCH, TYPEFLAG_FDISPATCHABLE,
                    t->members.empty() ? nullptr : t->members.data(), (UINT)t->members.size() };
        m_typeDesc = std::move(t);
    });
    return &m_typeDesc->desc;
}

const AFX_DISPMAP::Index& AFX_DISPMAP::index() const
{
    std::call_once(m_once, [this] {
        auto ix = std::make_unique<Index>();
        for (const AFX_DISPMAP* map = this; map; map = map->m_pBaseMap) {
            for (size_t i = 0; i < map->m_count; i++) {
                const AFX_DISPMAP_ENTRY* e = &map->m_entries[i];
                std::string key = fold_name(e->name);
                bool hidden = ix->by_name.count(key) != 0;
                for (const auto& r : ix->by_id)
                    hidden = hidden || r.first == e->dispid;
                if (hidden)
                    continue;
                ix->rows.push_back(e);
                ix->by_id.emplace_back(e->dispid, e);
                ix->by_name.emplace(std::move(key), e);
            }
        }
        std::sort(ix->by_id.begin(), ix->by_id.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        m_index = std::move(ix);
    });
    return *m_index;
}

const AFX_DISPMAP_ENTRY* AFX_DISPMAP::Find(DISPID dispid) const
{
    const auto& v = index().by_id;
    auto it = std::lower_bound(v.begin(), v.end(), dispid,
                               [](const auto& r, DISPID id) { return r.first < id; });
    return it != v.end() && it->first == dispid ? it->second : nullptr;
}

const AFX_DISPMAP_ENTRY* AFX_DISPMAP::Find(const OLECHAR* name) const
{
    std::string key;
    if (!name || !fold_name(name, &key))
        return nullptr;
    const auto& m = index().by_name;
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}

const AFX_DISPMAP_ENTRY* const* AFX_DISPMAP::Rows(size_t* count) const
{
    const Index& ix = index();
    *count = ix.rows.size();
    return ix.rows.data();
}
// }====

// {==== CCmdTarget
namespace {

// The private interface through which FromIDispatch knows our objects.
const IID& identity_iid()
{
    static const IID iid = platform_name_uuid(PLATFORM_UUID_NAMESPACE, "framework: CCmdTarget identity");
    return iid;
}

}  // namespace

const AFX_INTERFACEMAP CCmdTarget::interfaceMap = { nullptr, nullptr, 0 };
const AFX_DISPMAP CCmdTarget::dispatchMap(nullptr, nullptr, 0);

CCmdTarget::CCmdTarget() : m_pModuleState(AfxGetModuleState())
{
    ++m_pModuleState->m_nObjectCount;
}

CCmdTarget::~CCmdTarget() { --m_pModuleState->m_nObjectCount; }

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const { return &interfaceMap; }
const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const { return &dispatchMap; }
HRESULT CCmdTarget::GetDispatchTypeInfo(LCID, ITypeInfo** out)
{
    *out = nullptr;
    const AFX_DISPMAP* map = GetDispatchMap();
    if (!map)
        return E_NOTIMPL;
    return platform_create_interface_info(map->InterfaceDesc(GetDispatchIID()), out);
}

ULONG CCmdTarget::InternalAddRef() { return (ULONG)++m_dwRef; }

ULONG CCmdTarget::InternalRelease()
{
    if (m_dwRef <= 0)   // released more often than referenced: ignore
        return 0;
    if (--m_dwRef == 0) {
        OnFinalRelease();
        return 0;
    }
    return (ULONG)m_dwRef;
}

void CCmdTarget::OnFinalRelease() { delete this; }

ULONG CCmdTarget::ExternalAddRef() { return m_pLifetimeOwner ? m_pLifetimeOwner->ExternalAddRef() : InternalAddRef(); }

ULONG CCmdTarget::ExternalRelease()
{
    return m_pLifetimeOwner ? m_pLifetimeOwner->ExternalRelease() : InternalRelease();
}

IUnknown* CCmdTarget::GetInterface(const IID* iid)
{
    // IUnknown is the identity object: one pointer, whatever else is mapped.
    if (IsEqualIID(*iid, IID_IUnknown) || IsEqualIID(*iid, identity_iid()))
        return &m_xIdentity;
    for (const AFX_INTERFACEMAP* map = GetInterfaceMap(); map; map = map->pBaseMap)
        for (size_t i = 0; i < map->count; i++)
            if (IsEqualIID(*iid, *map->entries[i].piid))
                return map->entries[i].get(this);
    if (m_bAutomation && IsEqualIID(*iid, IID_IDispatch))
        return &m_xDispatch;
    return nullptr;
}

HRESULT CCmdTarget::InternalQueryInterface(const IID* iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    IUnknown* p = iid ? GetInterface(iid) : nullptr;
    *ppv = p;
    if (!p)
        return E_NOINTERFACE;
    ExternalAddRef();
    return S_OK;
}

HRESULT CCmdTarget::ExternalQueryInterface(const IID* iid, void** ppv) { return InternalQueryInterface(iid, ppv); }

LPDISPATCH CCmdTarget::GetIDispatch(BOOL add_ref)
{
    if (!m_bAutomation)
        return nullptr;
    if (add_ref)
        ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* CCmdTarget::FromIDispatch(LPDISPATCH disp)
{
    if (!disp)
        return nullptr;
    IAfxIdentity* id = nullptr;
    if (FAILED(disp->QueryInterface(identity_iid(), (void**)&id)) || !id)
        return nullptr;
    CCmdTarget* target = id->Target();
    id->Release();
    return target;
}

HRESULT CCmdTarget::DispGetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids)
{
    if (!names || !ids)
        return E_POINTER;
    if (!count)
        return E_INVALIDARG;
    const AFX_DISPMAP* map = GetDispatchMap();
    const AFX_DISPMAP_ENTRY* e = map ? map->Find(names[0]) : nullptr;
    ids[0] = e ? e->dispid : DISPID_UNKNOWN;
    for (UINT i = 1; i < count; i++)
        ids[i] = DISPID_UNKNOWN;   // arguments are passed by position only
    return e && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

namespace {

bool is_missing(const VARIANT& v) { return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND; }

// Brings caller argument `src` to declared type `declared` in `dst`.
// *owned tells whether `dst` holds a converted copy to clear afterwards
// (else it borrows the caller's value).
HRESULT coerce(const VARIANT& src, unsigned declared, VARIANT* dst, bool* owned)
{
    *owned = false;
    VARTYPE base = (VARTYPE)(declared & VT_TYPEMASK);
    if (declared & VT_BYREF) {
        VARTYPE want = (VARTYPE)(base | VT_BYREF);
        const VARIANT* v = &src;
        if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal && v->pvarVal->vt == want)
            v = v->pvarVal;
        else if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal && !(v->pvarVal->vt & (VT_BYREF | VT_ARRAY)) &&
                 base != VT_VARIANT) {
            // A script's variable passed by reference: it takes the declared
            // type, and the member reads and writes the value it holds.
            VARIANT* inner = v->pvarVal;
            if (inner->vt != base && FAILED(VariantChangeType(inner, inner, 0, base)))
                return DISP_E_TYPEMISMATCH;
            VariantInit(dst);
            dst->vt = want;
            dst->byref = &inner->llVal;
            return S_OK;
        }
        if (v->vt != want || !v->byref)
            return DISP_E_TYPEMISMATCH;
        *dst = *v;
        return S_OK;
    }
    if (is_missing(src) && !(declared & VTS_OPTIONAL))
        return DISP_E_PARAMNOTOPTIONAL;
    if (base == VT_VARIANT || src.vt == base) {
        *dst = src;
        return S_OK;
    }
    VariantInit(dst);
    HRESULT hr = VariantChangeType(dst, const_cast<VARIANT*>(&src), 0, base);
    *owned = SUCCEEDED(hr);
    return hr;
}

// The number of leading parameters a call must give.
UINT required_params(const AFX_DISPMAP_ENTRY& e)
{
    UINT n = e.nParams;
    while (n > 0 && (e.params[n - 1] & VTS_OPTIONAL))
        n--;
    return n;
}

// Converted arguments of one call; clears what it converted.
struct CallArgs {
    static constexpr UINT kInline = 8;
    VARIANT  inline_args[kInline];
    bool     inline_owned[kInline] = {};
    std::vector<VARIANT> heap_args;
    std::vector<char> heap_owned;
    VARIANT* args;
    bool*    owned;
    UINT     n;

    explicit CallArgs(UINT count) : n(count)
    {
        if (count <= kInline) {
            args = inline_args;
            owned = inline_owned;
        } else {
            heap_args.resize(count);
            heap_owned.resize(count);
            args = heap_args.data();
            owned = (bool*)heap_owned.data();
        }
        for (UINT i = 0; i < count; i++)
            VariantInit(&args[i]);
    }
    ~CallArgs()
    {
        for (UINT i = 0; i < n; i++)
            if (owned[i])
                VariantClear(&args[i]);
    }
};

}  // namespace

HRESULT CCmdTarget::DispInvoke(DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                               UINT* arg_err)
{
    const AFX_DISPMAP* map = GetDispatchMap();
    const AFX_DISPMAP_ENTRY* e = map ? map->Find(dispid) : nullptr;
    if (!e)
        return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS none = {};
    if (!params)
        params = &none;
    if ((params->cArgs && !params->rgvarg) || (params->cNamedArgs && !params->rgdispidNamedArgs) ||
        params->cNamedArgs > params->cArgs)
        return E_INVALIDARG;

    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    AFX_DISPFN fn = nullptr;
    UINT given = params->cArgs;   // positional arguments (index or method parameters)
    if (put) {
        if (e->kind != afxDispProperty)
            return DISP_E_MEMBERNOTFOUND;
        fn = (flags & DISPATCH_PROPERTYPUTREF) ? (e->putref ? e->putref : e->put)
                                               : (e->put ? e->put : nullptr);
        if (!fn)
            return DISP_E_MEMBERNOTFOUND;
        if (params->cNamedArgs > 1 ||
            (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
            return DISP_E_NONAMEDARGS;
        if (given == 0)
            return DISP_E_BADPARAMCOUNT;
        given--;   // rgvarg[0] is the value
    } else if (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) {
        fn = e->get;
        if (!fn)
            return DISP_E_MEMBERNOTFOUND;
        if (params->cNamedArgs)
            return DISP_E_NONAMEDARGS;
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }

    // An object-valued property without parameters, read with arguments:
    // the arguments go to the default member of the object it answers
    // (Coll(1) for Coll.Item(1)).
    UINT forwarded = 0;
    if (!put && e->kind == afxDispProperty && e->vt == VT_DISPATCH && e->nParams == 0 && given > 0) {
        forwarded = given;
        given = 0;
    }
    if (given > e->nParams || given < required_params(*e))
        return DISP_E_BADPARAMCOUNT;

    CallArgs call(e->nParams + (put ? 1 : 0));
    for (UINT i = 0; i < e->nParams; i++) {
        if (i >= given) {   // an optional parameter left out
            call.args[i].vt = VT_ERROR;
            call.args[i].scode = DISP_E_PARAMNOTFOUND;
            continue;
        }
        UINT at = params->cArgs - 1 - i;
        HRESULT hr = coerce(params->rgvarg[at], e->params[i], &call.args[i], &call.owned[i]);
        if (FAILED(hr)) {
            if (arg_err)
                *arg_err = at;
            return hr;
        }
    }
    if (put) {
        HRESULT hr = coerce(params->rgvarg[0], e->vt, &call.args[e->nParams], &call.owned[e->nParams]);
        if (FAILED(hr)) {
            if (arg_err)
                *arg_err = 0;
            return hr;
        }
    }

    VARIANT out;
    VariantInit(&out);
    try {
        fn(this, *e, call.args, &out);
    } catch (...) {
        VariantClear(&out);
        return AfxExcepInfoFromException(info);
    }

    if (forwarded) {
        if (out.vt != VT_DISPATCH || !out.pdispVal) {
            VariantClear(&out);
            return DISP_E_BADPARAMCOUNT;
        }
        DISPPARAMS rest = { params->rgvarg, nullptr, forwarded, 0 };
        IDispatch* obj = out.pdispVal;
        HRESULT hr = obj->Invoke(DISPID_VALUE, IID_NULL, 0, flags, &rest, result, info, arg_err);
        obj->Release();
        return hr;
    }
    if (result)
        *result = out;
    else
        VariantClear(&out);
    return S_OK;
}

HRESULT CCmdTarget::XDispatch::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        ITypeInfo* info = nullptr;
        *count = 0;
        if (SUCCEEDED(m_pThis->GetDispatchTypeInfo(0, &info)) && info) {
            info->Release();
            *count = 1;
        }
        return S_OK;
    });
}

HRESULT CCmdTarget::XDispatch::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        HRESULT hr = m_pThis->GetDispatchTypeInfo(lcid, out);
        return SUCCEEDED(hr) && *out ? S_OK : DISP_E_BADINDEX;
    });
}

HRESULT CCmdTarget::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] { return m_pThis->DispGetIDsOfNames(names, count, ids); });
}

HRESULT CCmdTarget::XDispatch::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO* excep, UINT* arg_err)
{
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] { return m_pThis->DispInvoke(id, flags, params, result, excep, arg_err); });
}
// }====
