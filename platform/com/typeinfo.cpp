// typeinfo.cpp - type libraries and type information built from tables,
// LoadTypeLib for the libraries of this process, and type-library
// registration.
//
// A TypeInfo stands for one interface or one coclass of a table. A
// coclass's interfaces are its "implemented types": reference type i + 1
// is its interface i. Descriptions handed out (TYPEATTR, FUNCDESC) are
// allocated per call and freed by the matching Release call. A library
// made with a path is remembered under that path (borrowed tables) until
// platform_forget_type_lib.
#include "com/com_p.h"
#include "platform/com_objects.h"
#include "platform/registry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

using namespace plat;

namespace {

// Null gives an empty string. The cast to uint8_t matters for bytes from 0x80 up: with a signed
// char, 0xE9 would reach the conversion as -23.
std::u16string wide(const char* s)
{
    std::u16string u;
    for (; s && *s; s++)
        u.push_back(static_cast<char16_t>(cp1252_to_unicode(static_cast<uint8_t>(*s))));
    return u;
}

// A null `out` means the caller does not want this string, as the documentation methods allow. A
// null `s` gives a null BSTR; otherwise the caller frees the result with SysFreeString.
HRESULT name_out(const char* s, BSTR* out)
{
    if (!out)
        return S_OK;
    *out = s ? bstr_of_u16(wide(s)) : nullptr;
    return S_OK;
}

// TypeInfo holds a TypeLib pointer and TypeLib creates TypeInfo objects. The TypeInfo methods that
// call into the library are therefore defined after both classes.
class TypeLib;

class TypeInfo final : public ITypeInfo, private ComRefCounted {
public:
    // Exactly one of `iface` and `cls` must be given: the methods test one of them and take the
    // other for granted. `lib` may be null for an info that stands alone.
    TypeInfo(const PlatformInterfaceDesc* iface, const PlatformClassDesc* cls, TypeLib* lib, UINT index);
    ~TypeInfo() override;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return query_table(this, riid, ppv, { { &IID_IUnknown, this }, { &IID_ITypeInfo, this } });
    }
    PLATFORM_COM_REFCOUNT

    HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** out) override
    {
        if (!out)
            return E_INVALIDARG;
        return com_guard([&] {
            // Value-initialised, so fields not set below read as zero. The caller returns it to
            // ReleaseTypeAttr, whose delete matches this new.
            auto* a = new TYPEATTR();
            a->guid = iface_ ? iface_->iid : cls_->clsid;
            a->memidConstructor = a->memidDestructor = DISPID_UNKNOWN;
            a->typekind = iface_ ? iface_->kind : TKIND_COCLASS;
            a->cFuncs = static_cast<WORD>(iface_ ? iface_->count : 0);
            a->cImplTypes = static_cast<WORD>(iface_ ? 0 : cls_->count);
            // A dispatch interface has the 7 slots of IDispatch, 3 from IUnknown and 4 of its own,
            // which is 56 bytes with 8-byte pointers. Other kinds report 0.
            a->cbSizeVft = static_cast<WORD>(sizeof(void*) * (iface_ && iface_->kind == TKIND_DISPATCH ? 7 : 0));
            a->cbAlignment = sizeof(void*);
            a->wTypeFlags = iface_ ? iface_->flags : cls_->flags;
            a->tdescAlias.vt = VT_EMPTY;
            *out = a;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFuncDesc(UINT index, FUNCDESC** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        // A coclass has no functions of its own; they are reached through its interfaces with
        // GetRefTypeInfo.
        if (!iface_ || index >= iface_->count)
            return TYPE_E_ELEMENTNOTFOUND;
        const PlatformMemberDesc& m = iface_->members[index];
        return com_guard([&] {
            auto* f = new FUNCDESC();
            f->memid = m.id;
            f->funckind = FUNC_DISPATCH;
            f->invkind = m.kind;
            f->callconv = CC_STDCALL;
            // Setting a property passes the new value as one more argument than the table counts:
            // a put with 1 index parameter reports 2.
            f->cParams = static_cast<SHORT>(m.params + (m.kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF) ? 1 : 0));
            // Null when there are no parameters; ReleaseFuncDesc deletes the array with delete[],
            // so the two must change together.
            f->lprgelemdescParam = f->cParams ? new ELEMDESC[f->cParams]() : nullptr;
            // Each parameter is described as a VARIANT, whatever the member expects; the result
            // type alone comes from the table.
            for (SHORT i = 0; i < f->cParams; i++)
                f->lprgelemdescParam[i].tdesc.vt = VT_VARIANT;
            f->elemdescFunc.tdesc.vt = m.result;
            *out = f;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetVarDesc(UINT, VARDESC**) override { return TYPE_E_ELEMENTNOTFOUND; }
    HRESULT STDMETHODCALLTYPE GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) override
    {
        if (!names || !count)
            return E_INVALIDARG;
        *count = 0;
        const PlatformMemberDesc* m = member(id);
        if (!m)
            return TYPE_E_ELEMENTNOTFOUND;
        return com_guard([&] {
            UINT n = 0;
            // The member's name takes the first place and parameter names follow while there is
            // room: with 2 parameters and max 2, the caller gets the member and its first
            // parameter. A max of 0 gives S_OK and a count of 0. The caller frees each string.
            if (n < max)
                names[n++] = bstr_of_u16(wide(m->name));
            for (SHORT i = 0; m->param_names && i < m->params && n < max; i++)
                names[n++] = bstr_of_u16(wide(m->param_names[i]));
            *count = n;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override
    {
        if (!ref)
            return E_INVALIDARG;
        // Interfaces have no implemented types here, not even a base interface, so each index
        // fails for them.
        if (!cls_ || index >= cls_->count)
            return TYPE_E_ELEMENTNOTFOUND;
        *ref = index + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetImplTypeFlags(UINT index, INT* flags) override
    {
        if (!flags)
            return E_INVALIDARG;
        if (!cls_ || index >= cls_->count)
            return TYPE_E_ELEMENTNOTFOUND;
        *flags = cls_->impls[index].flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override
    {
        if (!names || !ids || count == 0)
            return E_INVALIDARG;
        return com_guard([&] { return ids_of_names(names, count, ids); });
    }
    HRESULT ids_of_names(LPOLESTR* names, UINT count, MEMBERID* ids)
    {
        // All results start as unknown, so after a failure the caller can see which names were not
        // found.
        for (UINT i = 0; i < count; i++)
            ids[i] = DISPID_UNKNOWN;
        const PlatformMemberDesc* m = nullptr;
        // names[0] is the member, and the first match in the table wins. For a coclass the loop
        // does not run and the name is unknown.
        for (UINT k = 0; iface_ && k < iface_->count && !m; k++)
            if (names_equal(wide(iface_->members[k].name).c_str(), names[0]))
                m = &iface_->members[k];
        if (!m)
            return DISP_E_UNKNOWNNAME;
        ids[0] = m->id;
        HRESULT hr = S_OK;
        // The remaining names are parameters of that member, and their identifiers are their
        // positions from 0. For a member Move with parameters x and y, asking for Move and y gives
        // Move's id and 1. A name that is not found sets the error but the rest are still looked
        // up.
        for (UINT i = 1; i < count; i++) {
            for (SHORT p = 0; m->param_names && p < m->params; p++)
                if (names_equal(wide(m->param_names[p]).c_str(), names[i]))
                    ids[i] = p;
            if (ids[i] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(void* instance, MEMBERID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* arg_err) override
    {
        if (!instance)
            return E_INVALIDARG;
        // The cast below is valid just for a pointer to an IDispatch-based interface, so anything
        // neither dispatch nor dual is refused. The caller must pass that interface's pointer, as
        // a void* cannot be checked.
        if (!iface_ || !(iface_->kind == TKIND_DISPATCH || (iface_->flags & TYPEFLAG_FDUAL)))
            return E_NOTIMPL;
        return static_cast<IDispatch*>(instance)->Invoke(id, IID_NULL, 0, flags, params, result, excep, arg_err);
    }
    HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* help_context,
                                               BSTR* help_file) override
    {
        const char* what = nullptr;
        // DISPID_UNKNOWN asks about the type itself, any other id about a member. A coclass has no
        // members, so other ids fail for it.
        if (id == DISPID_UNKNOWN) {
            what = iface_ ? iface_->name : cls_->name;
        } else if (const PlatformMemberDesc* m = member(id)) {
            what = m->name;
        } else {
            return TYPE_E_ELEMENTNOTFOUND;
        }
        return com_guard([&] {
            name_out(what, name);
            // The tables hold no description or help file for types and members, so these come
            // back null rather than untouched.
            name_out(nullptr, doc);
            name_out(nullptr, help_file);
            if (help_context)
                *help_context = 0;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRefTypeInfo(HREFTYPE ref, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE AddressOfMember(MEMBERID, INVOKEKIND, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_INVALIDARG;
        *ppv = nullptr;
        // An interface cannot be created, just a coclass.
        if (!cls_)
            return TYPE_E_ELEMENTNOTFOUND;
        return CoCreateInstance(cls_->clsid, outer, CLSCTX_INPROC_SERVER, riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE GetMops(MEMBERID, BSTR* mops) override
    {
        if (mops)
            *mops = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** lib, UINT* index) override;
    void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR* a) override { delete a; }
    void STDMETHODCALLTYPE ReleaseFuncDesc(FUNCDESC* f) override
    {
        // The array must go first, while `f` can still be read. A null `f` is accepted.
        if (f)
            delete[] f->lprgelemdescParam;
        delete f;
    }
    // GetVarDesc hands nothing out, so there is nothing to free.
    void STDMETHODCALLTYPE ReleaseVarDesc(VARDESC*) override {}

private:
    const PlatformMemberDesc* member(MEMBERID id) const
    {
        // Searches by id and gives the first match, so where the get and put of a property share
        // an id, the earlier entry answers. GetFuncDesc goes by index and reaches both.
        for (UINT k = 0; iface_ && k < iface_->count; k++)
            if (iface_->members[k].id == id)
                return &iface_->members[k];
        return nullptr;
    }
    const PlatformInterfaceDesc* iface_;   // borrowed; null for a coclass
    const PlatformClassDesc*     cls_;     // borrowed; null for an interface
    TypeLib*                     lib_;     // one reference, or null
    UINT                         index_;   // in the library
};

class TypeLib final : public ITypeLib, private ComRefCounted {
public:
    explicit TypeLib(const PlatformTypeLibDesc* d) : d_(d) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return query_table(this, riid, ppv, { { &IID_IUnknown, this }, { &IID_ITypeLib, this } });
    }
    PLATFORM_COM_REFCOUNT

    // Classes first, then interfaces.
    UINT STDMETHODCALLTYPE GetTypeInfoCount() override { return d_->class_count + d_->interface_count; }
    // One index runs over two tables: with 2 classes and 3 interfaces, index 1 is classes[1] and
    // index 3 is interfaces[1]. GetTypeInfoType, GetTypeInfoOfGuid and index_of follow the same
    // order and must change with it. Each call makes a new object, which holds a reference to the
    // library.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (index >= GetTypeInfoCount())
            return TYPE_E_ELEMENTNOTFOUND;
        return com_guard([&] {
            *out = index < d_->class_count ? new TypeInfo(nullptr, &d_->classes[index], this, index)
                                           : new TypeInfo(d_->interfaces[index - d_->class_count], nullptr, this, index);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT index, TYPEKIND* kind) override
    {
        if (!kind)
            return E_INVALIDARG;
        if (index >= GetTypeInfoCount())
            return TYPE_E_ELEMENTNOTFOUND;
        *kind = index < d_->class_count ? TKIND_COCLASS : d_->interfaces[index - d_->class_count]->kind;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** out) override
    {
        // Matches a class by its clsid and an interface by its iid. The null check of `out` for a
        // match is left to GetTypeInfo.
        for (UINT i = 0; i < GetTypeInfoCount(); i++) {
            const GUID& g = i < d_->class_count ? d_->classes[i].clsid : d_->interfaces[i - d_->class_count]->iid;
            if (IsEqualGUID(g, guid))
                return GetTypeInfo(i, out);
        }
        if (out)
            *out = nullptr;
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE GetLibAttr(TLIBATTR** out) override
    {
        if (!out)
            return E_INVALIDARG;
        return com_guard([&] {
            *out = new TLIBATTR{ d_->libid, d_->lcid, SYS_WIN64, d_->major, d_->minor, d_->flags };
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* help_context,
                                               BSTR* help_file) override
    {
        // A negative index means the library itself; RegisterTypeLib passes -1 for that. An index
        // past the last type fails in GetTypeInfo.
        if (index >= 0) {
            ITypeInfo* info = nullptr;
            HRESULT hr = GetTypeInfo(static_cast<UINT>(index), &info);
            if (FAILED(hr))
                return hr;
            hr = info->GetDocumentation(DISPID_UNKNOWN, name, doc, help_context, help_file);
            // The info was made just for this question; its strings are separate and belong to the
            // caller.
            info->Release();
            return hr;
        }
        return com_guard([&] {
            name_out(d_->name, name);
            name_out(d_->doc, doc);
            name_out(d_->help_file, help_file);
            if (help_context)
                *help_context = 0;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE IsName(LPOLESTR name, ULONG, BOOL* found) override
    {
        if (!name || !found)
            return E_INVALIDARG;
        *found = FALSE;
        return com_guard([&] { return is_name(name, found); });
    }
    // Looks at the names of classes, interfaces and members, but not of parameters or the library.
    // It goes through them all even after a match, as *found is never set back.
    HRESULT is_name(LPOLESTR name, BOOL* found)
    {
        auto check = [&](const char* n) {
            if (names_equal(wide(n).c_str(), name))
                *found = TRUE;
        };
        for (UINT i = 0; i < d_->class_count; i++)
            check(d_->classes[i].name);
        for (UINT i = 0; i < d_->interface_count; i++) {
            check(d_->interfaces[i]->name);
            for (UINT k = 0; k < d_->interfaces[i]->count; k++)
                check(d_->interfaces[i]->members[k].name);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, USHORT* found) override
    {
        // Zeroed although the search is not supported, so that a caller reading the count without
        // checking the result sees no matches.
        if (found)
            *found = 0;
        return E_NOTIMPL;
    }
    void STDMETHODCALLTYPE ReleaseTLibAttr(TLIBATTR* a) override { delete a; }

    const PlatformTypeLibDesc* desc() const { return d_; }
    // Index of the interface `iface` among the library's type infos.
    UINT index_of(const PlatformInterfaceDesc* iface) const
    {
        // Compares table addresses, not identifiers. For an interface reached through a class to
        // be found, the class's entry must point at the same description that the library lists.
        for (UINT i = 0; i < d_->interface_count; i++)
            if (d_->interfaces[i] == iface)
                return d_->class_count + i;
        return 0;
    }

private:
    const PlatformTypeLibDesc* d_;   // borrowed
};

TypeInfo::TypeInfo(const PlatformInterfaceDesc* iface, const PlatformClassDesc* cls, TypeLib* lib, UINT index)
    : iface_(iface), cls_(cls), lib_(lib), index_(index)
{
    // Keeps the library alive as long as any of its infos. The library does not hold its infos in
    // return, so no cycle arises.
    if (lib_)
        lib_->AddRef();
}

TypeInfo::~TypeInfo()
{
    if (lib_)
        lib_->Release();
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE ref, ITypeInfo** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // Reference 0 is not in use: valid ones run from 1 to the interface count, and 1 is taken off
    // for the table. An interface info has none and fails for each value.
    if (!cls_ || ref < 1 || ref > cls_->count)
        return TYPE_E_ELEMENTNOTFOUND;
    const PlatformInterfaceDesc* iface = cls_->impls[ref - 1].iface;
    return com_guard([&] {
        *out = new TypeInfo(iface, nullptr, lib_, lib_ ? lib_->index_of(iface) : 0);
        return S_OK;
    });
}

HRESULT TypeInfo::GetContainingTypeLib(ITypeLib** lib, UINT* index)
{
    // Infos from platform_create_interface_info and platform_create_class_info have no library and
    // end here.
    if (!lib_)
        return E_NOTIMPL;
    if (lib) {
        *lib = lib_;
        // The caller gets a reference of its own and must release it.
        lib_->AddRef();
    }
    if (index)
        *index = index_;
    return S_OK;
}

// Libraries of this process by the path they were made with.
struct Known {
    // Guards by_path; take it for each lookup or change.
    std::mutex                                             lock;
    // Borrowed: a description must stay valid until platform_forget_type_lib removes it, and as
    // long as library or info objects made from it are in use.
    std::map<std::u16string, const PlatformTypeLibDesc*>  by_path;
};

Known& known()
{
    // Made at first use, so it is ready even when a library is created during static
    // initialisation; the language makes that first use thread-safe.
    static Known k;
    return k;
}

std::string guid_text(REFGUID g)
{
    // The text form has 38 characters with braces and hyphens, plus the terminator. The conversion
    // below takes the 38 and leaves the terminator out.
    char16_t t[39];
    StringFromGUID2(g, t, 39);
    return text_of_units(t, 38);
}

std::string version_key(REFGUID libid, WORD major, WORD minor)
{
    char v[32];
    // Version numbers are written in hexadecimal, so version 1.10 has the key 1.a. Loading,
    // registering and unregistering all build their key here and so agree on it.
    std::snprintf(v, sizeof v, "%x.%x", major, minor);
    return "TypeLib\\" + guid_text(libid) + "\\" + v;
}

LSTATUS set_text(const std::string& key, const std::string& value)
{
    // Sets the default value of the key and creates the key if it is missing. The length argument
    // is not used for REG_SZ, as the text ends at its terminator.
    return RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), 0);
}

}  // namespace

HRESULT platform_create_type_lib(const PlatformTypeLibDesc* desc, const OLECHAR* path, ITypeLib** out)
{
    if (!desc || !out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        if (path) {
            Known& k = known();
            std::lock_guard<std::mutex> g(k.lock);
            // Creating a library again under the same path replaces the earlier entry. Paths are
            // compared exactly, so another case or another kind of slash is a different library.
            // Without a path the library is not remembered and LoadTypeLib cannot find it.
            k.by_path[u16_of(path)] = desc;
        }
        *out = new TypeLib(desc);
        return S_OK;
    });
}

void platform_forget_type_lib(const PlatformTypeLibDesc* desc)
{
    Known& k = known();
    std::lock_guard<std::mutex> g(k.lock);
    // One description can be stored under several paths, so the whole map is walked. erase returns
    // the next entry, since the erased iterator can no longer be advanced.
    for (auto it = k.by_path.begin(); it != k.by_path.end();)
        it = it->second == desc ? k.by_path.erase(it) : std::next(it);
}

HRESULT platform_create_interface_info(const PlatformInterfaceDesc* desc, ITypeInfo** out)
{
    if (!desc || !out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        *out = new TypeInfo(desc, nullptr, nullptr, 0);
        return S_OK;
    });
}

HRESULT platform_create_class_info(const PlatformClassDesc* desc, ITypeInfo** out)
{
    if (!desc || !out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        *out = new TypeInfo(nullptr, desc, nullptr, 0);
        return S_OK;
    });
}

HRESULT LoadTypeLib(const OLECHAR* path, ITypeLib** out)
{
    if (!path || !out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        const PlatformTypeLibDesc* d = nullptr;
        {
            // The block ends the lock once the pointer is copied out, so the object below is made
            // without holding it.
            Known& k = known();
            std::lock_guard<std::mutex> g(k.lock);
            auto it = k.by_path.find(u16_of(path));
            if (it != k.by_path.end())
                d = it->second;
        }
        // Nothing is read from disk: a path works just when platform_create_type_lib was called
        // with it in this process.
        if (!d)
            return TYPE_E_CANTLOADLIBRARY;
        *out = new TypeLib(d);
        return S_OK;
    });
}

HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, ITypeLib** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        // Just large enough for the longest case: a backslash, 8 hexadecimal digits, 6 characters
        // for \win64 and the terminator make 16. RegisterTypeLib has the same buffer and must use
        // the same format.
        char sub[16];
        std::snprintf(sub, sizeof sub, "\\%lx\\win64", static_cast<unsigned long>(lcid));
        std::string key = version_key(libid, major, minor) + sub;
        char path[1024];
        LONG size = sizeof path;
        // Asks for exactly this version and language, with no fallback to a near one: language
        // 0x409 looks under 409\win64. A path too long for the buffer also counts as not
        // registered.
        if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), path, &size) != ERROR_SUCCESS || !path[0])
            return TYPE_E_LIBNOTREGISTERED;
        std::u16string wpath;
        for (const char* p = path; *p; p++)
            wpath.push_back(static_cast<char16_t>(cp1252_to_unicode(static_cast<uint8_t>(*p))));
        // Registration alone is not enough: the path must also be known to LoadTypeLib, or the
        // call ends with TYPE_E_CANTLOADLIBRARY.
        return LoadTypeLib(wpath.c_str(), out);
    });
}

HRESULT RegisterTypeLib(ITypeLib* lib, const OLECHAR* path, const OLECHAR* help_dir)
{
    if (!lib || !path)
        return E_INVALIDARG;
    return com_guard([&] {
        TLIBATTR* attr = nullptr;
        HRESULT hr = lib->GetLibAttr(&attr);
        if (FAILED(hr))
            return hr;
        // Copied so that the library's structure can be given back at once, before the steps below
        // that may return or throw.
        TLIBATTR a = *attr;
        lib->ReleaseTLibAttr(attr);
        BSTR name = nullptr;
        lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
        std::string name_text = text_of_bstr(name);
        SysFreeString(name);

        std::string key = version_key(a.guid, a.wMajorVerNum, a.wMinorVerNum);
        char lcid[16];
        std::snprintf(lcid, sizeof lcid, "\\%lx\\win64", static_cast<unsigned long>(a.lcid));
        std::string path_text = text_of_units(path, u16_of(path).size());
        // The chain stops at the first key that cannot be written. The version key holds the name,
        // the language key below it the path that LoadRegTypeLib reads, and FLAGS a decimal
        // number, unlike the hexadecimal key names.
        bool ok = set_text(key, name_text) == ERROR_SUCCESS && set_text(key + lcid, path_text) == ERROR_SUCCESS &&
                  set_text(key + "\\FLAGS", std::to_string(a.wLibFlags)) == ERROR_SUCCESS;
        // The help directory is optional; when it is null no HELPDIR key is written.
        if (ok && help_dir)
            ok = set_text(key + "\\HELPDIR", text_of_units(help_dir, u16_of(help_dir).size())) == ERROR_SUCCESS;
        return ok ? S_OK : REGDB_E_WRITEREGDB;
    });
}

HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID, SYSKIND)
{
    return com_guard([&] {
        std::string key = version_key(libid, major, minor);
        // Removes the version with everything below it, so all its languages go and the language
        // and system arguments play no part.
        LSTATUS st = RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
        if (st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND)
            return REGDB_E_WRITEREGDB;
        // The library's key goes with its last version.
        std::string lib_key = "TypeLib\\" + guid_text(libid);
        HKEY k;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, lib_key.c_str(), 0, KEY_READ, &k) == ERROR_SUCCESS) {
            // Starts at 1 so that a failed query looks like a key still in use, and the library's
            // key is kept. With other versions left, the count is above 0 and the key stays too.
            DWORD subkeys = 1;
            RegQueryInfoKeyA(k, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr);
            // Closed before the deletion below, which goes by name and needs no open handle.
            RegCloseKey(k);
            if (subkeys == 0)
                RegDeleteTreeA(HKEY_CLASSES_ROOT, lib_key.c_str());
        }
        return S_OK;   // a library that was not registered is no error
    });
}
