// dispatch.cpp - creation by ProgID or class ID, and late-bound calls.
#include "host/dispatch.h"
#include "platform/ole.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr LCID kLocale = 0x0409;   // the "C"-like locale objects see from us
constexpr size_t kInlineArgs = 8;  // calls with more arguments allocate

}  // namespace

CLSID class_id(std::string_view text)
{
    std::u16string w = utf16(text);
    CLSID clsid = GUID_NULL;
    HRESULT hr = !w.empty() && w[0] == u'{' ? CLSIDFromString(w.c_str(), &clsid) : CLSIDFromProgID(w.c_str(), &clsid);
    if (FAILED(hr))
        throw ComError(hr, "no class \"" + std::string(text) + "\"");
    return clsid;
}

ComPtr<IUnknown> create_object(std::string_view progid_or_clsid)
{
    CLSID clsid = class_id(progid_or_clsid);
    ComPtr<IUnknown> obj;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, obj.out_void());
    if (FAILED(hr))
        throw ComError(hr, "cannot create \"" + std::string(progid_or_clsid) + "\"");
    return obj;
}

void set_safety(IUnknown* obj, DWORD mask, DWORD enabled)
{
    if (!obj)
        throw ComError(E_POINTER, "no object");
    ComPtr<IObjectSafety> safety;
    check(obj->QueryInterface(IID_IObjectSafety, safety.out_void()), "the object has no IObjectSafety");
    check(safety->SetInterfaceSafetyOptions(IID_IDispatch, mask, enabled), "SetInterfaceSafetyOptions");
}

DISPID id_of(IDispatch* d, std::u16string_view name)
{
    if (!d)
        throw ComError(E_POINTER, "no object");
    std::u16string copy(name);
    LPOLESTR names[1] = { copy.data() };
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, kLocale, &id);
    if (FAILED(hr))
        throw ComError(hr, "unknown name \"" + utf8(name) + "\"");
    return id;
}

DISPID id_of(IDispatch* d, std::string_view name)
{
    return id_of(d, std::u16string_view(utf16(name)));
}

Variant invoke(IDispatch* d, DISPID id, WORD flags, const VARIANT* args, size_t count)
{
    if (!d)
        throw ComError(E_POINTER, "no object");
    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (put && count == 0)
        throw ComError(DISP_E_BADPARAMCOUNT, "a put needs a value");
    // Invoke takes the arguments last first; the copies are shallow, the
    // caller keeps owning the values.
    VARIANT inline_args[kInlineArgs];
    std::vector<VARIANT> heap_args;
    VARIANT* rg = inline_args;
    if (count > kInlineArgs) {
        heap_args.resize(count);
        rg = heap_args.data();
    }
    for (size_t i = 0; i < count; i++)
        std::memcpy(&rg[count - 1 - i], &args[i], sizeof(VARIANT));
    DISPID put_id = DISPID_PROPERTYPUT;
    DISPPARAMS params = { rg, put ? &put_id : nullptr, static_cast<UINT>(count), put ? 1u : 0u };
    Variant result;
    EXCEPINFO info = {};
    UINT arg_err = 0;
    SetErrorInfo(0, nullptr);
    HRESULT hr = d->Invoke(id, IID_NULL, kLocale, flags, &params, put ? nullptr : &result, &info, &arg_err);
    if (FAILED(hr))
        throw invoke_error(hr, &info);
    return result;
}

namespace {

// Calls `f(type, funcdesc)` for each function of the object's type
// information; nothing without it.
template <class F> void for_each_function(IDispatch* d, F&& f)
{
    UINT n = 0;
    ComPtr<ITypeInfo> type;
    if (!d || FAILED(d->GetTypeInfoCount(&n)) || n == 0 || FAILED(d->GetTypeInfo(0, kLocale, type.out())) || !type)
        return;
    TYPEATTR* attr = nullptr;
    if (FAILED(type->GetTypeAttr(&attr)) || !attr)
        return;
    WORD funcs = attr->cFuncs;
    type->ReleaseTypeAttr(attr);
    for (UINT i = 0; i < funcs; i++) {
        FUNCDESC* desc = nullptr;
        if (FAILED(type->GetFuncDesc(i, &desc)) || !desc)
            continue;
        f(type.get(), *desc);
        type->ReleaseFuncDesc(desc);
    }
}

}  // namespace

MemberInfo member_info(IDispatch* d, DISPID id)
{
    MemberInfo m;
    for_each_function(d, [&](ITypeInfo*, const FUNCDESC& f) {
        if (f.memid != id)
            return;
        m.known = true;
        if (f.invkind == INVOKE_FUNC) {
            m.method = true;
            m.required = static_cast<UINT>(f.cParams - f.cParamsOpt);
        } else if (f.invkind == INVOKE_PROPERTYGET) {
            m.readable = true;
            m.required = static_cast<UINT>(f.cParams - f.cParamsOpt);
        }
    });
    return m;
}

std::vector<std::string> member_names(IDispatch* d)
{
    std::vector<std::string> names;
    for_each_function(d, [&](ITypeInfo* type, const FUNCDESC& f) {
        BSTR name = nullptr;
        UINT got = 0;
        if (SUCCEEDED(type->GetNames(f.memid, &name, 1, &got)) && got == 1) {
            std::string text = utf8(name);
            if (std::find(names.begin(), names.end(), text) == names.end())
                names.push_back(text);
        }
        SysFreeString(name);
    });
    return names;
}

ComPtr<IEnumVARIANT> new_enum(IDispatch* d)
{
    Variant e = invoke(d, DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, nullptr, 0);
    const VARIANT& v = e.deref();
    IUnknown* unk = v.vt == VT_UNKNOWN ? v.punkVal : v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
    ComPtr<IEnumVARIANT> it;
    if (!unk || FAILED(unk->QueryInterface(IID_IEnumVARIANT, it.out_void())))
        throw ComError(DISP_E_NOTACOLLECTION, "_NewEnum answered no enumerator");
    return it;
}

std::vector<Variant> enumerate(IDispatch* d)
{
    ComPtr<IEnumVARIANT> it = new_enum(d);
    std::vector<Variant> out;
    for (;;) {
        Variant v;
        ULONG fetched = 0;
        HRESULT hr = it->Next(1, &v, &fetched);
        check(hr, "IEnumVARIANT::Next");
        if (hr != S_OK || fetched == 0)
            break;
        out.push_back(std::move(v));
    }
    return out;
}

Dispatch Dispatch::create(std::string_view progid_or_clsid)
{
    ComPtr<IUnknown> obj = create_object(progid_or_clsid);
    ComPtr<IDispatch> d = obj.query<IDispatch>(IID_IDispatch);
    if (!d)
        throw ComError(E_NOINTERFACE, "\"" + std::string(progid_or_clsid) + "\" has no IDispatch");
    return Dispatch(d);
}

namespace {

// The arguments of a call as one array, optionally with a value last.
std::vector<Variant> arguments(std::initializer_list<Variant> args, const Variant* last = nullptr)
{
    std::vector<Variant> all(args.begin(), args.end());
    if (last)
        all.push_back(*last);
    return all;
}

}  // namespace

Variant Dispatch::get(std::string_view name, std::initializer_list<Variant> index) const
{
    std::vector<Variant> a = arguments(index);
    return invoke(d_.get(), id_of(d_.get(), name), DISPATCH_PROPERTYGET, a.data(), a.size());
}

void Dispatch::put(std::string_view name, const Variant& value, std::initializer_list<Variant> index) const
{
    std::vector<Variant> a = arguments(index, &value);
    invoke(d_.get(), id_of(d_.get(), name), DISPATCH_PROPERTYPUT, a.data(), a.size());
}

void Dispatch::put_ref(std::string_view name, const Variant& value) const
{
    invoke(d_.get(), id_of(d_.get(), name), DISPATCH_PROPERTYPUTREF, &value, 1);
}

Variant Dispatch::call(std::string_view name, std::initializer_list<Variant> args) const
{
    std::vector<Variant> a = arguments(args);
    return invoke(d_.get(), id_of(d_.get(), name), DISPATCH_METHOD | DISPATCH_PROPERTYGET, a.data(), a.size());
}

Variant Dispatch::value(std::initializer_list<Variant> args) const
{
    std::vector<Variant> a = arguments(args);
    return invoke(d_.get(), DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, a.data(), a.size());
}

}  // namespace host
